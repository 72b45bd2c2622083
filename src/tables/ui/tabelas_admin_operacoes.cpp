/*
 * Builds the clone and price adjustment panels, wires their buttons, and carries out each
 * operation on the current master row of Tabela.TabGen. A handler checks its preconditions, asks
 * the user, calls the database operation on the table's own connection, then rereads the changed
 * data. The buttons and the two adjustment edits reach their handlers through TratarOperacao, so a
 * refusal deep inside a handler can end it with Abort. The price operations and the stock import
 * also report through one shared progress window, which a scope guard closes on every way out.
 */
#include "tables/operacoes_kit_preco.h"
#include "tables/ui/tabelas_admin.h"

#include "tables/impressao_tabela.h"

#include "core/db/query_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/painel_flutuante.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <cmath>

// The kit clone panel and the price list's adjustment panel of the lookup-table screen: they read
// their edits and call the operations of operacoes_kit_preco, which run without a window.

namespace {

QLineEdit* EdicaoOperacao(QWidget* pai, const char* nome, const QString& texto = {})
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// Runs a handler and swallows SilentAbort alone: by then the user has already been told why the
// operation stopped. Any other exception passes through. Handlers that may call RecusarOperacao
// need this wrapper when they are started from a Qt signal, since Qt does not support exceptions
// thrown out of a slot.
template <typename F> void TratarOperacao(F&& f)
{
    try {
        f();
    } catch (const SilentAbort&) {
    }
}

// Shows the refusal and leaves the calling handler by exception, so the code after a call to it
// runs only when the check passed. The focus is placed before Abort because nothing after that
// call is reached.
[[noreturn]] void RecusarOperacao(const QString& texto, const QString& titulo, QWidget* foco)
{
    MostrarMensagem(NomeUsuario + texto, titulo, "ERRO", {.cor = Vermelho});
    if (foco)
        foco->setFocus();
    Abort();
}

// Any answer but "SIM" counts as a no, including whatever a dialog closed without a choice
// returns.
bool PerguntarOperacao(const QString& texto)
{
    return MostrarMensagem(NomeUsuario + texto, "Responda-me", "?") == "SIM";
}

// The progress window through each pass, closed at its end.
ProgressoOperacao ProgressoTabela(const QString& titulo)
{
    // The title is captured by copy: the callback is called after this function has returned, when
    // a reference to the argument could be dangling.
    return [titulo](int passo, int total) { MostrarProgresso(titulo, {}, 0, total, passo); };
}

void FecharProgressoTabela()
{
    // "fechar" in the place of the title is the request to close; the other values carry nothing.
    MostrarProgresso("fechar", {}, 0, 0, 0);
}

// Closes the progress window when the pass ends, also when the server refuses a row half way
// (nothing changed then): no window is left over the list.
struct ProgressoDaPassagem
{
    ~ProgressoDaPassagem() { FecharProgressoTabela(); }
};

} // namespace

// Must run after BtClonar, BtValidar and PgQuery exist: they are used here but not created here.
// Both panels start hidden.
void TTabelasAdmin::montarOperacoes(QBoxLayout* geral)
{
    PnClonar = new QFrame(this);
    PnClonar->setObjectName("PnClonar");
    PnClonar->setFrameShape(QFrame::Box);
    auto* k = new QGridLayout(PnClonar);
    k->addWidget(new QLabel("Código do produto que deve clonar todos os itens do kit", PnClonar), 0, 0, 1, 3);
    k->addWidget(EdClonarCodigo = EdicaoOperacao(PnClonar, "EdClonarCodigo"), 1, 0);
    auto* pesquisa = new QHBoxLayout;
    BtClonePesquisa = BotaoTabela(PnClonar, pesquisa, "BtClonePesquisa", "Pesquisar", "Pesquisar produto");
    k->addLayout(pesquisa, 1, 1);
    k->addWidget(new QLabel("Empresa", PnClonar), 2, 0);
    k->addWidget(EdClonarEmpresa = EdicaoOperacao(PnClonar, "EdClonarEmpresa"), 3, 0);
    k->addWidget(new QLabel("Descrição do produto", PnClonar), 4, 0);
    k->addWidget(EdClonarDescricao = EdicaoOperacao(PnClonar, "EdClonarDescricao"), 5, 0, 1, 3);
    EdClonarDescricao->setReadOnly(true);
    auto* botoes = new QHBoxLayout;
    BtSigaClonar = BotaoTabela(PnClonar, botoes, "BtSigaClonar", "Siga", "Clonar");
    BtSaidaClonar = BotaoTabela(PnClonar, botoes, "BtSaidaClonar", "Esc", "Sair");
    k->addLayout(botoes, 6, 0, 1, 3);
    PnClonar->hide();
    geral->insertWidget(1, PnClonar);
    ArrastarPeloFundo(PnClonar);

    // The adjustment panel sits on the detail page, above the items.
    PnAjustarPreco = new QFrame(PgQuery);
    PnAjustarPreco->setObjectName("PnAjustarPreco");
    auto* a = new QHBoxLayout(PnAjustarPreco);
    a->addWidget(new QLabel("% ajuste preço", PnAjustarPreco));
    a->addWidget(EdAjustePrecoSinal = EdicaoOperacao(PnAjustarPreco, "EdAjustePrecoSinal", "+"));
    EdAjustePrecoSinal->setMaximumWidth(30);
    a->addWidget(EdAjustePreco = EdicaoOperacao(PnAjustarPreco, "EdAjustePreco", "0,00"));
    CkMargemLucro = new QCheckBox(PnAjustarPreco);
    CkMargemLucro->setObjectName("CkMargemLucro");
    a->addWidget(CkMargemLucro);
    LbMargemLucro = new QLabel("em função da margem de lucro", PnAjustarPreco);
    LbMargemLucro->setObjectName("LbMargemLucro");
    // QLabel has no clicked signal, so the label's mouse events go through the screen's
    // eventFilter. The check box itself has no text; this label is its caption.
    LbMargemLucro->installEventFilter(this);
    a->addWidget(LbMargemLucro);
    BtAjusteSiga = BotaoTabela(PnAjustarPreco, a, "BtAjusteSiga", "Siga",
                               "Ajusta o preço de venda pelo % x Preço de custo");
    BtImportarAux =
        BotaoTabela(PnAjustarPreco, a, "BtImportarAux", "Importar", "Importar cadastro de estoque");
    a->addStretch();
    PnAjustarPreco->hide();
    // The panel takes a place in the page only when the page has a box layout; with another kind
    // of layout it stays a child of PgQuery that no layout positions.
    if (auto* pagina = qobject_cast<QBoxLayout*>(PgQuery->layout()))
        pagina->insertWidget(1, PnAjustarPreco);

    // One table pairs each button with its handler, so all of them get the same SilentAbort
    // treatment. BtSaidaClonar has no handler of its own and shares the filter panel's exit.
    const std::pair<QToolButton*, void (TTabelasAdmin::*)()> acoes[] = {
        {BtClonar, &TTabelasAdmin::BtClonarClick},
        {BtValidar, &TTabelasAdmin::BtValidarClick},
        {BtClonePesquisa, &TTabelasAdmin::BtClonePesquisaClick},
        {BtSigaClonar, &TTabelasAdmin::BtSigaClonarClick},
        {BtSaidaClonar, &TTabelasAdmin::SaidaFiltrarClick},
        {BtAjusteSiga, &TTabelasAdmin::BtAjusteSigaClick},
        {BtImportarAux, &TTabelasAdmin::BtImportarAuxClick},
    };
    // The init-capture copies the member pointer into the lambda, because the loop's binding is
    // gone by the time the button is clicked. The inner lambda may capture by reference, as it
    // runs before the outer one returns.
    for (const auto& [botao, acao] : acoes)
        connect(botao, &QToolButton::clicked, this,
                [this, acao = acao] { TratarOperacao([&] { (this->*acao)(); }); });
    connect(EdAjustePrecoSinal, &QLineEdit::editingFinished, this,
            [this] { TratarOperacao([&] { EdAjustePrecoSinalExit(); }); });
    connect(EdAjustePreco, &QLineEdit::editingFinished, this,
            [this] { TratarOperacao([&] { EdAjustePrecoExit(); }); });
}

// An empty table is answered with a message whatever the table is; a table other than "kitprima"
// is left without one. The destination starts as the current kit's company with a blank code, so
// nothing remains from an earlier clone.
void TTabelasAdmin::BtClonarClick()
{
    Dataset& t = Tabela.TabGen;
    if (t.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", nao existem itens nesta tabela para clonar !!!", "Informativo",
                        "OK");
        Grid1->setFocus();
        return;
    }
    if (Tabela.NomeTabela() != "kitprima")
        return;
    EdClonarEmpresa->setText(t.fieldByName("empresa").asString());
    EdClonarCodigo->clear();
    EdClonarDescricao->clear();
    PnClonar->show();
    EdClonarCodigo->setFocus();
}

// Searches only the company typed in the panel, among three product types. A cancelled search
// leaves the code and description as they were.
void TTabelasAdmin::BtClonePesquisaClick()
{
    const QString empresa = EdClonarEmpresa->text();
    const QString escolhido = AbrirAjudaF3(
        "estoque", "rede", "descricao", "codigo", {}, "Tabela de Produtos", 300, 120, 0, 500, CampoAlvo{},
        "codigo",
        "where empresa=" + ColocarAspas(empresa) +
            " and (tipoproduto='Matéria Prima' or tipoproduto='Serviço' or tipoproduto='Produto')",
        nullptr, {}, true, {}, {});
    if (escolhido.isEmpty())
        return;
    // Only the code is compared, not the company: the kit's own code is refused whatever company
    // the panel holds.
    if (escolhido == Tabela.TabGen.fieldByName("codigoproduto").asString())
        RecusarOperacao(", não é possivel clonar um produto para ele mesmo !!!", "Atenção", EdClonarCodigo);
    EdClonarCodigo->setText(escolhido);
    EdClonarDescricao->setText(BuscarCampo("estoque", Tabela.TabGen.connection(), "codigo", escolhido,
                                           "descricao", " and empresa=" + ColocarAspas(empresa)));
}

// The checks run from the source to the destination: the kit must have detail rows in AuxGen, then
// a destination code must be given. An empty destination company is accepted and passed on empty;
// the question then shows it as "Todas".
void TTabelasAdmin::BtSigaClonarClick()
{
    if (Tabela.NomeTabela() != "kitprima")
        return;
    Dataset& t = Tabela.TabGen;
    const QString kit = t.isEmpty() ? QString() : t.fieldByName("descricaovirtual").asString();
    if (!Tabela.AuxGen.active() || Tabela.AuxGen.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", não existem itens relacionado a [ " + kit + " ] para clonar !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        SaidaFiltrarClick();
        DbgQuery->setFocus();
        return;
    }
    const QString destino = EdClonarCodigo->text().trimmed();
    if (destino.isEmpty())
        RecusarOperacao(", defina primeiro o produto destino !!!", "Atenção", EdClonarCodigo);
    const QString empresaDestino = EdClonarEmpresa->text();
    if (!PerguntarOperacao(", deseja clonar [ " + kit + " ] para [ " +
                           (empresaDestino.isEmpty() ? QStringLiteral("Todas") : empresaDestino) + " ] ?"))
        return;
    // Hidden only after the yes, so a no leaves the panel open with what was typed. A failed clone
    // therefore puts the focus on the grid, not on the hidden panel.
    PnClonar->hide();
    // Kept before the clone because the refresh at the end may move the cursor; the locate then
    // returns to the kit the user was on.
    const QString recno = t.fieldByName("recno").asString();
    try {
        ClonarKit(*t.connection(), t.fieldByName("empresa").asString(),
                  t.fieldByName("codigoproduto").asString(), empresaDestino, destino);
    } catch (const SqlError& e) {
        // Turns the server's error into a refusal, which also skips the success message and the
        // refresh below.
        RecusarOperacao(", não foi possível clonar o kit, nada foi alterado [" + e.message() + "] !!!",
                        "Atenção", Grid1);
    }
    MostrarMensagem(NomeUsuario + ", clonagem para o produto realizada com sucesso!!!", "Atenção", "ERRO",
                    {.cor = Verde});
    t.refresh();
    t.locate({"recno"}, {recno});
}

// The sign is compared after trimming, so " - " is accepted as minus while "x" or an empty box
// becomes "+". The focus then goes on to the percentage.
void TTabelasAdmin::EdAjustePrecoSinalExit()
{
    const QString sinal = EdAjustePrecoSinal->text().trimmed();
    if (sinal != "+" && sinal != "-")
        EdAjustePrecoSinal->setText("+");
    EdAjustePreco->setFocus();
}

void TTabelasAdmin::LbMargemLucroClick()
{
    CkMargemLucro->setChecked(!CkMargemLucro->isChecked());
}

// Never returns false: a failed check leaves through RecusarOperacao, which is why the callers
// ignore the result. The company is checked before the code, so a table without rows is refused
// with the company's message. `selecionar` also reports the refused column through
// aoRecusarColuna, when one is set.
bool TTabelasAdmin::listaDePrecoPronta(bool selecionar)
{
    Dataset& t = Tabela.TabGen;
    for (const auto& [coluna, texto] :
         {std::pair<QString, QString>{"empresa", ", empresa não pode ficar em branco !!!"},
          {"tabelacodigo", ", código da tabela não pode ficar em branco !!!"}}) {
        if (!t.isEmpty() && !t.fieldByName(coluna).asString().trimmed().isEmpty())
            continue;
        if (selecionar && Tabela.aoRecusarColuna)
            Tabela.aoRecusarColuna(coluna);
        RecusarOperacao(texto, "Atenção", Grid1);
    }
    return true;
}

// Runs when the percentage edit is finished, without a button. With "-10" typed and "+" in the
// sign box, the value becomes 10 and the prices go up, not down. The box is rewritten first, so
// the user sees the value that the question and the update are about.
void TTabelasAdmin::EdAjustePrecoExit()
{
    // A negative percentage is taken as its size; the sign edit says up or down.
    const double percentual = std::abs(TextoParaValor(EdAjustePreco->text()));
    EdAjustePreco->setText(TextoFixo(percentual, 2, 15));
    listaDePrecoPronta(false);
    if (!ReducaoPrecoAceita(percentual, EdAjustePrecoSinal->text().trimmed()))
        RecusarOperacao(", uma redução de " + TextoFixo(percentual, 2, 15).trimmed() +
                            " % deixaria os preços desta tabela zerados ou negativos, verifique !!!",
                        "Atenção", EdAjustePreco);
    if (PerguntarOperacao(", deseja ajustar preço de venda em todos os produtos desta tabela ?")) {
        // Lives only inside this block, so the progress window is closed before the focus moves to
        // the detail grid.
        const ProgressoDaPassagem fechar;
        AjustarPrecoPercentual(*Tabela.TabGen.connection(),
                               Tabela.TabGen.fieldByName("tabelacodigo").asString(), percentual,
                               EdAjustePrecoSinal->text().trimmed(), ProgressoTabela("Ajustando preços"));
        Tabela.AbrirDetalhe();
    }
    DbgQuery->setFocus();
}

// The check box chooses the source: ticked, the items' margins; unticked, the list's own
// "ajustepercentual" over the cost. The percentage typed in the panel is not used by either.
void TTabelasAdmin::BtAjusteSigaClick()
{
    listaDePrecoPronta(true);
    Dataset& t = Tabela.TabGen;
    const QString codigo = t.fieldByName("tabelacodigo").asString();
    const ProgressoDaPassagem fechar;
    if (CkMargemLucro->isChecked()) {
        if (!PerguntarOperacao(", deseja ajustar preço de venda em todos os produtos em função da margem de "
                               "lucro x o preço de custo ?"))
            return;
        AjustarPrecoMargem(*t.connection(), codigo, ProgressoTabela("Ajustando preços"));
    } else {
        if (!PerguntarOperacao(", deseja ajustar preço de venda em todos os produtos calculando o preço de "
                               "custo x % de ajuste ?"))
            return;
        const Field& campoAjuste = t.fieldByName("ajustepercentual");
        // A null adjustment counts as 0 and so meets the same refusal as a zero or negative one;
        // 12.5 would go on.
        const double ajuste = campoAjuste.isNull() ? 0 : campoAjuste.asFloat();
        if (ajuste <= 0) {
            if (Tabela.aoRecusarColuna)
                Tabela.aoRecusarColuna("ajustepercentual");
            MostrarMensagem(NomeUsuario + ", % de ajuste não pode ficar em branco !!!", "Responda-me", "ERRO",
                            {.cor = Vermelho});
            return;
        }
        QStringList semCusto;
        AjustarPrecoPeloAjuste(*t.connection(), codigo, ajuste, ProgressoTabela("Ajustando preços"),
                               &semCusto);
        if (!semCusto.isEmpty()) {
            // The guard closes the window only when the handler ends, so it is closed here by hand
            // to keep it from standing behind the message. The guard's later close is then a
            // repeated one.
            FecharProgressoTabela();
            MostrarMensagem(NomeUsuario + ", os produtos [" + semCusto.join(", ") +
                                "] estão sem preço de custo e ficaram com o preço que tinham !!!",
                            "Atenção", "OK", {.cor = Vermelho});
        }
    }
    Tabela.AbrirDetalhe();
    DbgQuery->setFocus();
}

// Needs the company as well as the list code, since both are passed to the import. Refusing the
// question changes nothing and returns to the items.
void TTabelasAdmin::BtImportarAuxClick()
{
    listaDePrecoPronta(false);
    if (!PerguntarOperacao(", deseja importar o cadastro de estoque para essa tabela ?")) {
        DbgQuery->setFocus();
        return;
    }
    Dataset& t = Tabela.TabGen;
    const ProgressoDaPassagem fechar;
    ImportarEstoqueTabelaPreco(*t.connection(), t.fieldByName("empresa").asString(),
                               t.fieldByName("tabelacodigo").asString(),
                               ProgressoTabela("Importando estoque"));
    Tabela.AbrirDetalhe();
    DbgQuery->setFocus();
}

void TTabelasAdmin::BtValidarClick()
{
    if (!PerguntarOperacao(", deseja validar os arquivos ?"))
        return;
    // The validation is an installable function: the first call fetches it and tests whether one
    // is set, and the second pair of parentheses below runs it. The test must come first, as
    // calling an empty one would fail.
    if (!ValidacaoFiscalTabelaInstalada()) {
        FuncaoIndisponivel("PreValidarEmissaoFiscal");
        return;
    }
    ValidacaoFiscalTabelaInstalada()();
    Tabela.TabGen.refresh();
}
