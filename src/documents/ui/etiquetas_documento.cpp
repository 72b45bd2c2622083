// The labels of the documents screen: "Etiqueta" fills this machine's product-label list with
// the current document's items and opens the label screen; the print list's "Etiqueta" makes
// the address labels of the listed documents' customers.

#include "documents/ui/estoque_saida.h"

#include "core/session/globais.h"
#include "documents/etiquetas_movimento.h"

#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/text/conversoes.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QTableView>

namespace {

// The static is built on the first call, so a function can be installed from any start-up code
// without depending on the order of initialisation.
EtiquetasEnderecoMovimento& EtiquetasEnderecoGuardadas()
{
    static EtiquetasEnderecoMovimento etiquetas;
    return etiquetas;
}

} // namespace

// A later call replaces the function installed before it; with an empty one MontaEtiqueta reports
// "Mala direta" as unavailable.
void InstalarEtiquetasEnderecoMovimento(EtiquetasEnderecoMovimento etiquetas)
{
    EtiquetasEnderecoGuardadas() = std::move(etiquetas);
}

EtiquetasEnderecoMovimento& EtiquetasEnderecoInstaladas()
{
    return EtiquetasEnderecoGuardadas();
}

// With no machine table name the code falls back to the plain prefix plus CodigoMaquina, so a code
// of "07" gives "tempdetalhe07".
QString TabelaEtiquetasProdutos()
{
    return PrimeiroNaoVazio(NomeTabelaMaquina("tempdetalhe"), "tempdetalhe" + CodigoMaquina);
}

void TEstoqueSaida::BtEtiquetaClick()
{
    TEstoqueArq& a = arq();
    Dataset& v = a.Venda;
    if (!v.active() || v.isEmpty())
        return;
    WaitCursor espera;
    MontarEtiquetasProdutos(QvDbGlobal().Rede, QvDbGlobal().Tmp, TabelaEtiquetasProdutos(), a.TabelaDetalhe,
                            v.fieldByName("empresa").asString(), v.fieldByName("Numero").asString(),
                            Settings().text("Empresa"));
    // The wait cursor ends before the label window opens, so the user does not work there under a
    // busy cursor.
    espera.release();
    AbrirJanela("TCodigoBarra", "Etiquetas de produtos");
    update();
}

void TEstoqueSaida::MontaEtiqueta()
{
    Dataset& v = arq().Venda;
    if (!v.active())
        return;
    // The label texts are read through the screen's own dataset, so the current record is noted
    // first and located again afterwards. An empty dataset has no record to return to.
    const QString recno = v.isEmpty() ? QString() : v.fieldByName("recno").asString();
    const QStringList textos = TextosEtiquetasEndereco(QvDbGlobal().Rede, v);
    if (!recno.isEmpty())
        v.locate({"recno"}, {recno}, false);
    if (const auto& mostrar = EtiquetasEnderecoInstaladas())
        mostrar(textos, this);
    else
        FuncaoIndisponivel("Mala direta");
    DbgVenda->viewport()->update();
}
