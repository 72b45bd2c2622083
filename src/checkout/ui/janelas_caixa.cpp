// The cash desk's windows in the registry, and the dialogs and sound its rules ask for.

#include "checkout/ui/tela_caixa.h"
#include "checkout/ui/telas_farmacia.h"
#include "checkout/ui/validade_tela.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/tom_caixa.h"

#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"
#include "products/ui/grid/grade_lancamento.h"
#include "widgets/tools/bipe.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QString EscolherLoteNoDialogo(const QString& codigo, const QString& empresa, double qtde)
{
    TGeralValidade dialogo(codigo, empresa, qtde);
    ExecModal(dialogo);
    return dialogo.escolhido;
}

void RegistrarJanelasCaixa()
{
    RegistrarJanela("TBalcao", [] { TBalcao::Abrir(); });
    RegistrarJanela("TGeralInfoSistema", [] { (new TGeralInfoSistema)->MostrarInfo(); });
    RegistrarJanela("TRelImportFarmacia", [] { (new TRelImportFarmacia)->show(); });
    RegistrarJanela("TZefraReceitaRetida", [] { (new TZefraReceitaRetida)->showMaximized(); });
    RegistrarJanela("TGeralValidade.ExecutarValidade", [] {
        // Opened by name without an item, it says that a batch is needed first.
        TGeralValidade::ExecutarValidade({}, {}, {}, {});
    });
    // The optics measurements registry of the optics module closes as soon as it opens.
    RegistrarJanela("TCadOtica", [] {});
    InstalarEscolhaLote(EscolherLoteNoDialogo);
    InstalarEscolhaGrade([](const QString& item, const QString& codigo, const QString& empresa, double qtde,
                            const QString& tipo) {
        return TGradeLancamento::AbrirCamposGrade(item, codigo, empresa, {}, QString::number(qtde, 'g', 10),
                                                  tipo, "caixa");
    });
    InstalarTocadorTom([](int frequencia, int duracao) { TocarBipe(frequencia, duracao); });
}
