/*
 * Fills the common capture dialog for two kinds of document, service orders and counter pre-sales,
 * and hands the chosen one to the sale in caixa_. Both forms list the waiting documents on
 * opening, and Pesquisar runs the query again with the filters: no row gives a message, one row
 * goes straight on towards capture, several leave the choice to the grid. Siga then calls the
 * capture function and closes the form only when that returns true. The forms differ in where they
 * ask for confirmation: service orders in Siga, pre-sales in Pesquisar.
 */
#include "checkout/ui/captura_os_tela.h"

#include "checkout/caixa_db.h"
#include "checkout/captura_balcao.h"
#include "checkout/consultas_caixa.h"

#include "core/services/mensagem.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/ui/silent_abort.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>

namespace {
// A filter date typed as "dd/mm/yyyy": none when its day is blank or 0; `valida` false when it
// is filled but is no date.
QDate DataDoFiltroOs(const QString& texto, bool& valida)
{
    valida = true;
    // An untouched box reads "//", which toInt turns into 0, so it counts as blank just as a day
    // of "00" does.
    if (texto.left(2).trimmed().toInt() == 0)
        return {};
    // "15/03/24" fails the four-digit pattern; the second one reads it as 1924, and the added 100
    // years make it 2024.
    QDate data = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
    if (!data.isValid()) // a two-digit year is of this century
        data = QDate::fromString(texto.trimmed(), "dd/MM/yy").addYears(100);
    valida = data.isValid();
    return data;
}

// The question before a document is captured; true on "SIM".
bool ConfirmarCaptura(const QString& inicio, Dataset& documento)
{
    // Reads the dataset's current row, so the list must be open and not empty. Any answer other
    // than "SIM" counts as a no.
    return MostrarMensagem(ComUsuario(inicio + documento.fieldByName("numero").asString() + "] Pertence a [" +
                                      documento.fieldByName("cliente").asString() + "] no valor de [" +
                                      ValorTela(documento.fieldByName("total").asFloat()) + "] ?"),
                           "Responda-me", "?", {.cor = Amarelo}) == "SIM";
}

void NadaEncontradoCaptura()
{
    MostrarMensagem(ComUsuario(", não foram encontrados registros para os dados solicitados verifique !!!"),
                    "Atenção", "OK", {.cor = Amarelo});
}

void VariosEncontradosCaptura()
{
    MostrarMensagem(
        ComUsuario(", foram encontrados mais de 1 resultado na pesquisa duplo click sobre o número "
                   "desejado para continuar."),
        "Atenção", "OK", {.cor = Amarelo});
}
} // namespace

// The boxes are created in the order Enter visits them. The date format is set before the first
// Listar, which runs without filters so that the form opens with the company's orders already
// shown.
TCaixaCapturarOrdemServico::TCaixaCapturarOrdemServico(TCaixaDb& caixa, QWidget* parent)
    : TCapturaCaixa(caixa, "CapturarOs", "CaixaCapturar Ordem Serviço",
                    "Escolha o orçamento para capturar e tecle ( enter )",
                    {"numero", "maquina", "data", "cliente", "vendedor", "total"},
                    {"Número", "Cx", "Data", "Nome do Cliente", "Vendedor", "Total"}, parent)
{
    OrdemServicoNumero = NovaCaixa("OrdemServicoNumero", "Apenas números");
    OrdemServicoCliente = NovaCaixa("OrdemServicoCliente", "Cliente");
    OrdemServicoInicio = NovaCaixa("OrdemServicoInicio", "Data Início", true);
    OrdemServicoFim = NovaCaixa("OrdemServicoFim", "Data Fim", true);
    formatoData_ = QStringLiteral("dd/MM/yy");
    corTitulos_ = QColor(128, 0, 64);
    LargurasDaLista({104, 31, 0, 196, 117, 79});
    nomeSiga_ = QStringLiteral("CapturarOrdemSiga");
    nomeSaida_ = QStringLiteral("CapturarOrdemSaida");
    dicaSiga_ = QStringLiteral("Capturar Agora");
    dicaSaida_ = QStringLiteral("Saída");
    Listar(SqlOrdensServicoCaptura(caixa_.venda.empresa, {}, {}));
}

void TCaixaCapturarOrdemServico::Pesquisar()
{
    const QString numero = OrdemServicoNumero->text().trimmed();
    const QString cliente = OrdemServicoCliente->text().trimmed();
    // A number or a customer is required; the dates only narrow such a search and cannot start one
    // on their own.
    if (numero.isEmpty() && cliente.isEmpty()) {
        MostrarMensagem(ComUsuario(", é necessário definir um número ou o nome do Cliente !!!"), "Atenção",
                        "OK");
        OrdemServicoNumero->setFocus();
        return;
    }
    // A filled date that is no date is refused by the common date check, its message and focus;
    // the search does not run.
    bool valida = true;
    const QDate inicio = DataDoFiltroOs(OrdemServicoInicio->text(), valida);
    const QDate fim = DataDoFiltroOs(OrdemServicoFim->text(), valida);
    try {
        // The same day test as in DataDoFiltroOs, so a box left blank skips the check and its null
        // date goes to the query as no limit given by the user.
        if (OrdemServicoInicio->text().left(2).trimmed().toInt() != 0)
            ValidarDataEdit(OrdemServicoInicio->text(), "a data Início", OrdemServicoInicio);
        if (OrdemServicoFim->text().left(2).trimmed().toInt() != 0)
            ValidarDataEdit(OrdemServicoFim->text(), "a data Fim", OrdemServicoFim);
    } catch (const SilentAbort&) {
        // The list keeps the rows of the previous search.
        return;
    }
    Listar(SqlOrdensServicoCaptura(caixa_.venda.empresa, numero, cliente, inicio, fim));
    if (lista_.isEmpty()) {
        NadaEncontradoCaptura();
        OrdemServicoNumero->setFocus();
    } else if (lista_.recordCount() == 1) {
        // The cashier is still asked, because Siga confirms before it captures.
        Siga();
    } else {
        VariosEncontradosCaptura();
        Grade->setFocus();
    }
}

// Reached from the button, Enter or a double click on the grid, and a search with one result, so
// it checks for itself that there is a row with a number.
void TCaixaCapturarOrdemServico::Siga()
{
    if (!lista_.active() || lista_.isEmpty() || lista_.fieldByName("numero").asString().trimmed().isEmpty()) {
        MostrarMensagem(
            ComUsuario(", defina o filtro da ordem de serviço a capturar depois Tecle Enter sobre ela "
                       "!!!"),
            "Atenção", "OK");
        OrdemServicoNumero->setFocus();
        return;
    }
    // The order matters: the capture runs only after a "SIM". A no and a refused capture end
    // alike, with the form open and the focus back on the number. The company comes from the
    // listed row here, whereas the pre-sale form passes the sale's own.
    if (!ConfirmarCaptura(", o documento a ser capturado [", lista_) ||
        !CapturarOrdemServico(caixa_, lista_.fieldByName("empresa").asString(),
                              lista_.fieldByName("numero").asString().trimmed())) {
        OrdemServicoNumero->setFocus();
        return;
    }
    Capturado();
}

// With only one filter box, Enter in it searches at once. The given customer is just kept here;
// Siga puts it into the sale.
TCaixaCapturar::TCaixaCapturar(TCaixaDb& caixa, const QString& cliente, QWidget* parent)
    : TCapturaCaixa(caixa, "CapturarBalcao", "Capturar Balcão",
                    "Escolha a pré-venda de balcão para capturar e tecle ( enter )",
                    {"numero", "maquina", "DATA", "cliente", "vendedor", "TOTAL"},
                    {"Número", "Cx", "Data", "Cliente", "Vendedor", "Total"}, parent),
      cliente_(cliente)
{
    BalcaoNumero = NovaCaixa("BalcaoNumero", "Apenas números");
    QFont negrito = BalcaoNumero->font();
    negrito.setBold(true);
    BalcaoNumero->setFont(negrito);
    // The line under the list: white on green.
    QPalette faixa = Faixa->palette();
    faixa.setColor(QPalette::Window, QColor(0, 128, 0));
    faixa.setColor(QPalette::WindowText, Qt::white);
    Faixa->setPalette(faixa);
    // Without this the label would not paint the Window colour set above, leaving white text on
    // the form's own background.
    Faixa->setAutoFillBackground(true);
    LargurasDaLista({124, 28, 0, 199, 83, 83});
    Listar(SqlPreVendasCaptura(caixa_.venda.empresa));
}

// A blank number is not refused, unlike in the service order form: the query runs with the box's
// text as it stands.
void TCaixaCapturar::Pesquisar()
{
    Listar(SqlPreVendasCaptura(caixa_.venda.empresa, BalcaoNumero->text()));
    if (lista_.isEmpty()) {
        NadaEncontradoCaptura();
        BalcaoNumero->setFocus();
    } else if (lista_.recordCount() == 1) {
        // The question belongs to the search that picked the row by itself. A row chosen in the
        // grid goes directly to Siga, which does not ask it.
        if (ConfirmarCaptura(", a nota de Balcão a ser capturada [", lista_))
            Siga();
        else
            BalcaoNumero->setFocus();
    } else {
        VariosEncontradosCaptura();
        Grade->setFocus();
    }
}

void TCaixaCapturar::Siga()
{
    if (!lista_.active() || lista_.isEmpty())
        return;
    // The customer the caller gave goes with the capture: a pre-sale of another customer is
    // refused over pending items. An empty sale gives none and keeps the customer it has, which
    // a refused capture must not lose.
    if (!cliente_.isEmpty())
        caixa_.venda.cliente = cliente_;
    // While this is set, eventFilter swallows Enter in the boxes and the grid, so a key handled
    // during the capture cannot start a second one. It must be cleared before the form goes on, or
    // Enter would stay dead after a refusal.
    capturando_ = true;
    const bool capturou =
        CapturarPreVenda(caixa_, caixa_.venda.empresa, lista_.fieldByName("numero").asString());
    capturando_ = false;
    if (capturou)
        Capturado();
    else
        Grade->setFocus();
}
