// The customer window's clickable labels: the editors of the lookup tables behind its coded
// fields, the professionals, the salespeople, the CNPJ lookup, the contract, the activity
// table, and the e-mail confirmations.

#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/cadastro_cliente.h"
#include "registries/ui/consulta_cnpj.h"
#include "registries/ui/professionals/tabela_dentista.h"
#include "registries/ui/staff/cadastro_vendedor.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/net/internet.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Connects the customer window's labels to the editors of the tables behind its fields. Each row
// names a label, the customer column it serves and the table to edit. montarRotulos walks the rows
// to create and wire the buttons, and abrirTabelaLigada finds the row again by label name on a
// click, so a label name may appear here only once. Rows marked 'R' have the list read again once
// abrirLink returns. The other handlers work on the current row of principal(), and changes to it
// wait for editarCliente.
constexpr LinkTabela Links[] = {
    {"LbCidade", "cidade", "cidade", "cidadever"},
    {"ImPais", "pais", "pais", "paisver"},
    {"LbEstado", "estado", "estado", "estadover"},
    {"ImLogradouro", "logradouro", "logradouro", "logradourover"},
    {"LbBairro", "bairro", "bairro", "bairrover"},
    {"LbCep", "cep", "cep", "cepver"},
    {"LbIndicacao", "indicacao", "indicacao", "indicacaover"},
    {"LbCivil", "civil", "civil", "civilver", 'R'},
    {"ImTipoCliente", "tipocli", "tipocli", "tipocliver", 'R'},
    {"LbOrigemIndicacao", "ciente", "origemindicacao", "origemindicacaover", 'R'},
    {"LbPLanoSaude", "planosaude", "planosaude", "conveniover", 'R'},
    {"LbProfissao", "profissao", "funcao", "parlenkorganizerfuncaover", 'R'},
    {"ImPergunta1", "email1pergunta1", "emailpergunta", "sitetaldexemailperguntaver"},
    {"ImPergunta2", "email1pergunta2", "emailpergunta", "sitetaldexemailperguntaver"},
    {"ImPergunta3", "email1pergunta3", "emailpergunta", "sitetaldexemailperguntaver"},
    {"L20", "tabelapreco", "estoquepreco", "estoquemultiplover", 'M'},
    {"L21", "id_convenio", "descconvenio", "conveniodescontover", 'M'},
    {"LbFormaPagamento", "formapagamento", "FormaPag", "formapagamentover", 'M', ""},
};

} // namespace

// The pages and their boxes must exist before this runs: labels are attached to boxes found by
// column, and the layout of "Complemento" is used without a null check.
void TCadastroCliente::montarRotulos()
{
    // rotuloClicavel may return null, in which case nothing is stored and the caller skips its
    // connect. The buttons that do exist are kept in rotulos_ under their object name, which is
    // how the icon loop below finds them.
    const auto trocar = [this](const QString& objeto, QWidget* caixa, const QString& dica) {
        QPushButton* b = rotuloClicavel(objeto, caixa, dica);
        if (b)
            rotulos_.insert(objeto, b);
        return b;
    };
    for (const auto& l : Links) {
        const QString coluna = l.coluna;
        // The default hint ends in the table's name, so "LbCidade" gets "Click aqui para Editar a
        // Tabela de cidade". The exceptions test the column, not the table: the profession's
        // column is "profissao" while its table is "funcao".
        QString dica = "Click aqui para Editar a Tabela de " + QString(l.tabela);
        if (coluna == "planosaude")
            dica = "Click aqui para Editar a Tabela de Plano de Saúde";
        else if (coluna == "profissao")
            dica = "Click aqui para Editar a Tabela de Profissão";
        else if (coluna == "tipocli")
            dica = "Click aqui para Editar a Tabela de qualificação de Cliente";
        else if (coluna.startsWith("email1pergunta"))
            dica = "Click aqui para editar a tabela de perguntas";
        // The health plan and the profession have their own member widgets; every other column's
        // box is looked up with campo(). The casts give the three branches one common pointer
        // type.
        QWidget* caixa = coluna == "planosaude"  ? static_cast<QWidget*>(CbPlanoSaude)
                         : coluna == "profissao" ? static_cast<QWidget*>(DbTipo)
                                                 : static_cast<QWidget*>(campo(coluna));
        if (QPushButton* b = trocar(l.objeto, caixa, dica)) {
            const QString objeto = l.objeto;
            connect(b, &QPushButton::clicked, this, [this, objeto] { abrirTabelaLigada(objeto); });
        }
        // The district also opens from the food-service page.
        if (coluna == "bairro")
            if (QPushButton* b = trocar("LbBairroTarvel", campoNaPagina("PgTarvel", "bairro"), dica))
                connect(b, &QPushButton::clicked, this, [this] { abrirTabelaLigada("LbBairro"); });
    }
    // The health plan's, the profession's and the questions' pictures show a folder.
    for (const char* objeto : {"LbPLanoSaude", "LbProfissao", "ImPergunta1", "ImPergunta2", "ImPergunta3"})
        if (QPushButton* b = rotulos_.value(objeto))
            b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // No hint is passed here because it is built from the button's own caption, which can be read
    // only once the button exists.
    if (QPushButton* b = trocar("LbDoutor", CbDentista, {})) {
        b->setToolTip("Click aqui para Editar a Tabela de " + b->text().trimmed());
        connect(b, &QPushButton::clicked, this, [this] { LbDoutorClick(); });
    }
    // Both salesperson labels share one handler, so either opens the staff registry on the
    // "vendedor" value of the current row.
    for (auto [objeto, caixa] : {std::pair<QString, QWidget*>{"LbVendedor", campo("vendedor")},
                                 std::pair<QString, QWidget*>{"LbVendedorTarvel", CbVendedorTarvel}})
        if (QPushButton* b = trocar(objeto, caixa, "Click aqui para Editar a Tabela de Vendedor"))
            connect(b, &QPushButton::clicked, this, [this] { LbVendedorClick(); });
    // "Pesquisar CNPJ" stands under the CNPJ box.
    auto* complemento = qobject_cast<QFormLayout*>(pagina("Complemento")->layout());
    // getWidgetPosition sets the row to -1 when the box is not directly in this form layout. The
    // button then goes in at row 0, the top; with the box at row 4 it goes in at row 5.
    int linha = -1;
    QFormLayout::ItemRole papel;
    complemento->getWidgetPosition(campo("cgc"), &linha, &papel);
    auto* cnpj = new QPushButton("Pesquisar CNPJ", pagina("Complemento"));
    cnpj->setObjectName("LbCnpj");
    cnpj->setFlat(true);
    cnpj->setFocusPolicy(Qt::NoFocus);
    cnpj->setToolTip("Pesquisar CNPJ na Sefaz");
    complemento->insertRow(linha + 1, QString(), cnpj);
    // This button is made without trocar, so it has to be entered in rotulos_ by hand.
    rotulos_.insert("LbCnpj", cnpj);
    connect(cnpj, &QPushButton::clicked, this, [this] { LbCnpjClick(); });
}

void TCadastroCliente::abrirTabelaLigada(const QString& objeto)
{
    const LinkTabela* link = nullptr;
    for (const auto& l : Links)
        if (objeto == l.objeto)
            link = &l;
    if (!link)
        return;
    const QString coluna = link->coluna;
    QWidget* caixa = controle(coluna);
    // Taken before the editor opens, because the refresh further down may move the current row. It
    // stays empty when there is no row, and then no locate is tried.
    const QString recno = principal().active() && !principal().isEmpty()
                              ? principal().fieldByName("recno").asString()
                              : QString();
    abrirLink(*link, caixa);
    // Rows without a mark, such as "cidade", and those marked 'M', such as "tabelapreco", end here
    // with nothing read again.
    if (link->depois != 'R')
        return;
    // A value changed in the table shows in the row: the list is read again on the same customer.
    if (principal().state() == Dataset::State::Browse && principal().active()) {
        // Reached only in Browse state, so a pending edit or insertion is not disturbed by the
        // refresh. The drop-downs below are refilled either way.
        principal().refresh();
        if (!recno.isEmpty())
            principal().locate({"recno"}, {recno}, true);
    }
    // Three of the 'R' columns have a drop-down to refill. The others, "civil" and "ciente", get
    // just the refresh above and mostrarListas.
    Connection* rede = &QvDbGlobal().Rede;
    if (coluna == "tipocli")
        CarregarListaDistinta(TipoClienteGourmet, rede, "tipocli", "tipo", {}, true);
    else if (coluna == "planosaude")
        CarregarListaDistinta(CbPlanoSaude, rede, "convenio", "planosaude", {}, true);
    else if (coluna == "profissao")
        CarregarListaDistinta(DbTipo, rede, "funcao", "descricao", {}, true);
    mostrarListas();
}

void TCadastroCliente::LbDoutorClick()
{
    const QString recno = principal().active() && !principal().isEmpty()
                              ? principal().fieldByName("recno").asString()
                              : QString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An open professionals' window is only brought up.
    bool aberta = false;
    // topLevelWidgets also returns hidden windows, so without the isVisible test a hidden
    // professionals' window would count as open and no new one would be created.
    for (QWidget* j : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TTabelaDentista*>(j); d && d->isVisible()) {
            d->showMaximized();
            d->raise();
            aberta = true;
        }
    if (aberta) {
        // This path does not wait for the open window: the list and the drop-down show what is
        // stored at this moment.
        relerDoutores(recno);
        CursorPadrao();
        return;
    }
    // The customer waits for the professionals: a name changed there shows in the list and in
    // the drop-down once their window closes.
    auto* dentistas = new TTabelaDentista;
    // Set before EditarDentista because Qt does not apply a modality change to a window that is
    // already visible until it is hidden and shown again.
    dentistas->setWindowModality(Qt::ApplicationModal);
    // Runs when the window object is deleted, not when it is merely hidden. With this as context,
    // Qt drops the connection if the customer window goes first. The recno is captured by value,
    // so it is still the row that was current at the click.
    connect(dentistas, &QObject::destroyed, this, [this, recno] { relerDoutores(recno); });
    dentistas->EditarDentista();
    CursorPadrao();
}

// Callers pass the recno they noted at the click, or an empty string for no row. During an edit or
// insertion the row is left alone and just the drop-down is refilled.
void TCadastroCliente::relerDoutores(const QString& recno)
{
    if (principal().state() == Dataset::State::Browse && principal().active()) {
        principal().refresh();
        if (!recno.isEmpty())
            principal().locate({"recno"}, {recno}, true);
    }
    CarregarListaDistinta(CbDentista, &QvDbGlobal().Rede, "dentista", "nome", {}, true);
    mostrarListas();
}

void TCadastroCliente::LbVendedorClick()
{
    if (!TemDireito("vendedorver", false)) {
        MostrarMensagem(NomeUsuario + ", Você não tem direito a ver a tabela de vendedor !!!", "Atenção",
                        "Erro", {.cor = Vermelho, .foco = DbgPrincipal});
        return;
    }
    // An open staff registry is only brought up.
    if (ProcurarFormPorTitulo("Funcionário(s)", 2, false, {}))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* janela = new TCadastroVendedor;
    // With no current customer row the registry is opened with an empty string.
    janela->EditarFuncionario(principal().active() && !principal().isEmpty()
                                  ? principal().fieldByName("vendedor").asString()
                                  : QString());
    CursorPadrao();
}

void TCadastroCliente::LbCnpjClick()
{
    // Tested before lerCampos, so without a connection the click leaves the record as it was.
    if (!TestarInternet(true)) {
        MostrarMensagem(
            NomeUsuario + ", podemos pesquisar no site na Receita Federal os dados desse cliente a partir do "
                          "CNPJ, mas você precisa estar conectado a internet !!!",
            "Atenção", "OK", {.cor = Vermelho, .foco = campo("cgc")});
        return;
    }
    // The label takes no focus: what the user typed last is still in its box. It goes into the
    // record first, so the lookup asks for the CNPJ as typed and its address replaces the one typed.
    lerCampos();
    // A listed customer is changed only as typing would change it: its alter right and question.
    ConsultarCnpj(principal().fieldByName("cgc").asString(), &principal(), "cliente",
                  [this] { return editarCliente(); });
}

void TCadastroCliente::BtContratoClick()
{
    // The contract window belongs to the customer account, which minimises this screen meanwhile.
    PedidoDocumento pedido;
    // An empty registro means there is no current customer; the contract window is requested all
    // the same.
    pedido.registro = principal().active() && !principal().isEmpty()
                          ? principal().fieldByName("recno").asString()
                          : QString();
    pedido.formulario = this;
    // The window is requested by its registered name, and a false result is answered with the
    // "unavailable" notice.
    if (!AbrirDocumentoRegistrado("TNivaroContrato", pedido))
        FuncaoIndisponivel("Impressão de contrato");
}

void TCadastroCliente::BtAtividadeClick()
{
    AbrirCadastroTabela("atividad", {}, "clienteveratividadetipocli", DbgPrincipal);
}

void TCadastroCliente::ConfirmarEmail(bool alternativo)
{
    // The prefix selects a pair of columns: true gives "email1confirmadoquem" and
    // "email1confirmadoquando", false gives "emailconfirmadoquem" and "emailconfirmadoquando".
    const QString prefixo = alternativo ? "email1" : "email";
    if (!principal().active() || principal().isEmpty())
        return;
    // The name alone marks an address as confirmed; the date is not looked at, and a name of only
    // spaces counts as unconfirmed. Testing this before editarCliente keeps a repeated click from
    // putting the row into edit.
    if (!principal().fieldByName(prefixo + "confirmadoquem").asString().trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + (alternativo ? ", esse email alternativo já foi confirmado !!!"
                                                   : ", esse email já foi confirmado !!!"),
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    if (!editarCliente())
        return;
    // Must come before DataHoraServidorValor is read below. If that value is not valid, the
    // workstation's clock supplies the time.
    DataHoraServidor(&QvDbGlobal().Rede);
    principal().fieldByName(prefixo + "confirmadoquem").setAsString(NomeUsuario);
    principal()
        .fieldByName(prefixo + "confirmadoquando")
        .setAsDateTime(DataHoraServidorValor.isValid() ? DataHoraServidorValor
                                                       : QDateTime::currentDateTime());
    // Name and time go out in one save, together with any other change already pending on this
    // customer.
    GravarClick();
}
