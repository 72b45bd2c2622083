#include "products/labels/janelas_etiquetas.h"

#include "core/db/statement_routines.h"
#include "core/services/janelas_registradas.h"
#include "products/labels/codigo_barra.h"
#include "products/labels/config_etiqueta.h"
#include "products/labels/painel_codigo_barra.h"
#include "products/labels/tabela_etiquetas.h"
#include "products/listings/estoque_impressao.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Opened by name, the label panel and the listings see every product in code order: the caller
// that holds a list of its own hands it over through their entries instead.
const QString TodosOsProdutos = "select * from estoque order by codigo";

} // namespace

void RegistrarJanelasEtiquetas()
{
    RegistrarJanela("TEstoqueConfigEtiqueta", [] {
        // The test print fills the label list with samples: it starts empty.
        ExecutaSqlTmp("delete from " + TabelaListaEtiquetas(), false, true);
        TEstoqueConfigEtiqueta tela(QApplication::activeWindow());
        tela.FormShow();
        tela.exec();
    });
    RegistrarJanela("TCodigoBarra", [] {
        TCodigoBarra tela(QApplication::activeWindow());
        tela.MostraCpEtiqueta();
    });
    RegistrarJanela("TEstoqueCodigoBarra", [] {
        QDialog janela(QApplication::activeWindow());
        janela.setWindowTitle("Geração de Código de Barras");
        auto* painel = new TPainelCodigoBarra(&janela);
        (new QVBoxLayout(&janela))->addWidget(painel);
        painel->consultaLista = [] { return TodosOsProdutos; };
        painel->campoOrdem = [] { return QString("codigo"); };
        QObject::connect(painel->SaidaBarra, &QPushButton::clicked, &janela, &QDialog::accept);
        painel->BtCodigoBarraClick();
        janela.exec();
    });
    RegistrarJanela("TEstoqueImpressao", [] {
        TEstoqueImpressao tela(QApplication::activeWindow());
        tela.Executar(TodosOsProdutos, {}, "codigo");
    });
}
