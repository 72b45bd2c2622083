/*
 * Builds and runs the staff registry window: a list of people with identity boxes, tabbed pages, a
 * photo strip, a filter, listings and the tree of usage rights. The constructor opens the list of
 * active people, builds the boxes and pages over it, ties rules to the fields and then lets Scroll
 * refresh what depends on the current row. From then on a move in the list runs Scroll and
 * paginaVendedorMudou, which load the page on display; atividades_, empresas_ and fotos_ are side
 * datasets for links and pictures. VerificarAntesGravar leaves its findings in members that
 * CascataGravacao uses once the row is written. Tabs are found by caption and grids by object
 * name, so those strings are part of the logic.
 */
#include "registries/ui/staff/cadastro_vendedor.h"

#include "registries/staff/direitos_editor.h"
#include "registries/staff/listagens_vendedor.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/staff/complementar_memo.h"
#include "registries/ui/staff/icones_pessoa.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/estado_empresa.h"
#include "core/session/globais.h"
#include "core/session/liberacao.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/password_transform.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/db_fast_report.h"
#include "printing/generico01.h"
#include "printing/imp_generico.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/report_dispatch.h"
#include "schema/direitos_usuario.h"
#include "widgets/dialogs/alvo_texto.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/form_routines.h"
#include "widgets/glyphs.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/password_style.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"
#include "widgets/tools/qv_foto.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// The titles of the activities and companies grids: white on this blue.
const QColor AzulTitulosDetalhe(0, 84, 168);

// Gathers the tables, texts and rights with which the base registry is configured. The result goes
// to the base class in the constructor's initialiser list, before any member of the window exists,
// which is why this is a free function that reads nothing but the session's rights.
OpcoesCadastro OpcoesVendedor()
{
    OpcoesCadastro o;
    o.tabela = "vendedor";
    o.campoNome = "Nome";
    // New numbers are drawn on the server when the row is saved (ProximoIdVendedor).
    o.campoCodigo = {};
    // The right to the release formula shapes the column list here, once. The remote password page
    // later looks for the `algoritimo` field to learn whether it may bind its box, so the two stay
    // in step without asking the right a second time.
    o.colunas = ColunasListaVendedor(TemDireito(DireitoFormulaLiberacao, false));
    o.titulo = "Vendedor e Direitos";
    o.plural = "Funcionário(s)";
    o.pluralTodos = "Funcionários";
    o.tituloFiltro = " Filtrar Funcionário";
    o.tituloImprimir = "  Imprimir Funcionário";
    o.dicaFiltro = "Selecionar funcionário ( Alt + F )";
    o.direitoIncluir = "VendedorIncluir";
    o.direitoAlterar = "VendedorAlterar";
    o.direitoExcluir = "VendedorExcluir";
    o.direitoImprimir = "VendedorImprimir";
    o.perguntaAlterar = ", Deseja Realmente alterar este Arquivo ?";
    o.mensagemSemDireitoAlterar = " Você não tem Direito a Alterar este arquivo, operação Abortada !!!";
    o.perguntaExclusao = ", Deseja Excluir este Registro ?";
    o.mensagemData = ", data invalida !!!";
    o.mensagemNomeLista = "você deve colocar um nome da Lista que será Gerada !!!";
    o.camposDecimais = {"percentual"};
    o.teclasAlt = "EFLPS"; // the bar's own letters: it has no search (Alt+R is the refresh's)
    // A title click orders the people listed, all of them: the staff list has no row limit.
    o.limiteOrdem = 0;
    // Dropping the filter shows everybody, up to 500 people.
    o.limiteCancelar = 500;
    return o;
}

// The field routine of a box, as the registry cycle knows them.
enum class R { Nenhuma, Maiusculas, DataNula, HoraCerta, CampoNulo };

// One box of a page: the column it edits, its caption, the routine run on its text and an optional
// mask. The routine is handed over as Rotina(int(c.rotina)), a cast by number, so the enumerators
// above must keep the order of the base's own Rotina; a value inserted in one of them alone would
// silently give boxes the wrong routine.
struct CampoPagina
{
    // Serves three uses at once: the field of principal(), the key in campos_ that campo() looks
    // up, and the tail of the object name. "cpf" gives the box named "Dbcpf".
    const char* coluna;
    const char* rotulo;
    R rotina = R::Nenhuma;
    // Null leaves the box without a mask; the builders test it before they call mascararCampo.
    const char* mascara = nullptr; // the column's edit mask
};

// The pages in their order, the right that shows each tab and the one that enables it.
struct PaginaVendedor
{
    // More than a title. montarPaginas picks a page's fields and special parts by comparing this
    // text, and paginaVendedorMudou, pagina and mostrarPagina find the tab by it. A caption
    // changed here has to be changed in those comparisons too, or the page comes up without its
    // content.
    const char* legenda;
    const char* direitoVer;     // empty: always shown
    const char* direitoAlterar; // empty: enabled with the page
};
// The order is a rule: montarPaginas adds one tab per entry in this sequence and
// aplicarDireitosPaginas pairs tab i with entry i. A tab added to Pagina elsewhere, ahead of
// these, would shift the rights onto the wrong pages.
const PaginaVendedor Paginas[] = {
    {"Complemento", "vendedorcomplementover", "vendedorcomplementoalterar"},
    {"Operacional", "vendedoroperacionalver", "vendedoroperacionalalterar"},
    {"Salário", "vendedorsalariover", ""},
    {"Ponto Eletrônico", "vendedorpontoeletronicover", "vendedorpontoeletronicoalterar"},
    {"Observações", "vendedorobservacaover", ""},
    {"Atividades", "vendedoratividadeacesso", ""},
    {"Rotinas de Trabalho", "vendedorrotinaver", ""},
    {"Internet", "vendedorinternetver", "vendedorinternetalterar"},
    {"Direitos de uso no sistema", "utilitariodireitos", ""},
    {"Empresa Acessível", "vendedorempresaver", ""},
    {"Senha Remota", "", ""},
    {"Parlenk", "vendedorparlenkver", "vendedorparlenkalterar"},
    {"Tablet / Smartphone", "", ""},
    {"Zefra Farmácia", "", ""},
};

// Makes a button, names it and puts it in the layout, then returns it so that the caller can
// connect it in the same expression. The parent widget owns it, and the object name matters
// because later code finds some of these buttons with findChild.
QPushButton* Botao(QWidget* pai, QLayout* layout, const QString& nome, const QString& legenda,
                   const QString& dica = {})
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    layout->addWidget(b);
    return b;
}

// A page's Incluir, Alterar, Salvar and Excluir buttons ("BtIncluir" + what, ...), each enabled by
// its right (`chave` + "incluir", "alterar", "excluir"); Salvar by either of the first two.
struct BotoesPagina
{
    QPushButton *incluir, *alterar, *salvar, *excluir;
};
// Asks the rights once, while the page is built. With `chave` "vendedoratividade" the three keys
// are "vendedoratividadeincluir", "vendedoratividadealterar" and "vendedoratividadeexcluir"; a
// right granted afterwards shows when the window is built anew.
BotoesPagina BotoesComDireitos(QWidget* pagina, QLayout* linha, const QString& nome, const QString& chave)
{
    BotoesPagina b{Botao(pagina, linha, "BtIncluir" + nome, "Incluir", "Incluir Novo ( Insert )"),
                   Botao(pagina, linha, "BtAlterar" + nome, "Alterar", "Alterar"),
                   Botao(pagina, linha, "BtSalvar" + nome, "&Salvar", "Salvar"),
                   Botao(pagina, linha, "BtExcluir" + nome, "&Excluir", "Excluir")};
    b.incluir->setEnabled(TemDireito(chave + "incluir", false));
    b.alterar->setEnabled(TemDireito(chave + "alterar", false));
    b.excluir->setEnabled(TemDireito(chave + "excluir", false));
    // Saving ends either an insertion or an alteration, so one of the two rights is enough.
    // Someone who may delete but neither add nor alter gets Salvar disabled.
    b.salvar->setEnabled(b.incluir->isEnabled() || b.alterar->isEnabled());
    return b;
}

// The granted and withheld pictures of the rights trees' leaves.
QIcon IconeDireito(bool concedido)
{
    QPixmap p(13, 13);
    p.fill(concedido ? QColor(0, 160, 0) : QColor(200, 0, 0));
    return QIcon(p);
}

// Turns the number kept on each node into its picture. A node without a number reads as 0 and
// stays bare, an odd number is painted red (withheld) and an even one green (granted), which
// agrees with the 1 and 2 that ArvoreDireitosDblClick writes. It has to run after the tree is
// filled.
void PintarArvore(QTreeWidget* arvore)
{
    for (QTreeWidgetItemIterator it(arvore); *it; ++it) {
        const int imagem = (*it)->data(0, PapelImagemArvore).toInt();
        if (imagem > 0)
            (*it)->setIcon(0, IconeDireito(imagem % 2 == 0));
    }
}

// Ctrl+Delete deletes nothing anywhere in the staff window: not a row of a grid, nor a word of a
// box.
class RecusaCtrlDeleteVendedor : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // Qt sends ShortcutOverride ahead of the key press to ask whether a widget wants the key
        // for itself. Both events are stopped, so that the combination reaches neither a box's own
        // editing nor a grid's deletion.
        if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The mask keeps the three modifiers that matter and drops others such as the keypad flag,
        // so Ctrl with the keypad's Delete is refused as well. Ctrl+Shift+Delete does not equal
        // plain Ctrl and passes through.
        const auto mods = tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
        return mods == Qt::ControlModifier && tecla->key() == Qt::Key_Delete;
    }
};

// Column prefixes of the time-clock days, in the same order as the names in NomesDias. The page
// builder walks both arrays with one index, so a change to one needs the same change to the other.
const char* const DiasVendedor[] = {"seg", "ter", "qua", "qui", "sex", "sab", "dom"};
const char* const NomesDias[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};

} // namespace

// The order of the steps below counts. The filter boxes and the open list come first, then the
// identity strip and pages that bind to its fields, then the field rules and the rights of the
// tabs. montado_ turns true after that, which keeps Scroll from touching widgets that do not exist
// yet.
TCadastroVendedor::TCadastroVendedor(QWidget* parent) : TCadastroBase(OpcoesVendedor(), parent)
{
    setObjectName("CadastroVendedor");
    // No time-clock password is left null: the clock compares it as text.
    ExecutaSql("update vendedor set senha=" + ColocarAspas("") + " where senha is null", nullptr, true);
    // The links are held in a dataset apart from the people's list and are read again for the
    // person on display by abrirAtividades.
    atividades_ = std::make_unique<Dataset>(&QvDbGlobal().Rede, "vendedoratividade");
    // Moving through the links shows each one's routine description.
    atividades_->afterScroll = [this](Dataset&) { MostrarRotinaAtividade(); };
    empresas_ = std::make_unique<Dataset>(&QvDbGlobal().Rede, "visiemp");
    // The companies a person may see are what the person's logins reach: changing them is a
    // right of its own, apart from seeing the page.
    const auto direitoEmpresas = [](Dataset&) {
        // Abort leaves by exception, so the insertion, edit or deletion that triggered the hook
        // does not go on.
        if (!TemDireito(DireitoEmpresaAlterar, true))
            Abort();
    };
    // The same check sits on all three hooks, so a change is refused whichever way it starts: a
    // button, F3 or typing in the grid.
    empresas_->beforeInsert = empresas_->beforeEdit = empresas_->beforeDelete = direitoEmpresas;
    // A second dataset over the people's table, used for the pictures alone. CarregarFoto can put
    // this one in edit without putting the person's record in the list into edit.
    fotos_ = std::make_unique<Dataset>(&QvDbGlobal().Rede, "vendedor");

    // The internal messenger steps aside while the staff registry is open.
    if (ConfigLocalAtiva("troperativo"))
        FormAbertoPorNome("TropperUsuario", wsMinimized, true);
    BtClonar = new QPushButton("Clonar", PnIconis);
    BtClonar->setObjectName("BtClonar");
    BtClonar->setToolTip("Clonar direito");
    BtClonar->setFocusPolicy(Qt::NoFocus);
    // The position is counted among the buttons that the base class has already placed on the bar,
    // so it depends on their number and order.
    static_cast<QHBoxLayout*>(PnIconis->layout())->insertWidget(7, BtClonar);
    auto* perfis = new QMenu(BtClonar);
    connect(perfis->addAction("Copiar perfil de um usuário existente"), &QAction::triggered, this,
            [this] { CopiarPerfilClick(); });
    connect(perfis->addAction("Criar direito a tudo"), &QAction::triggered, this,
            [this] { CriarDireitosClick(true); });
    connect(perfis->addAction("Criar sem direito nenhum para definir depois"), &QAction::triggered, this,
            [this] { CriarDireitosClick(false); });
    perfis->addAction("Copiar perfil da base de perfis pré-definida")->setEnabled(false);
    BtClonar->setMenu(perfis);
    // The staff bar has no search nor labels; it re-reads the list instead.
    BtBusca->hide();
    BtMalaDireta->hide();
    BtRefresh = new QPushButton("&Refresh", PnIconis);
    BtRefresh->setObjectName("BtRefresh");
    // The "&" in the caption gives a button the shortcut Alt+R by itself. It is cleared here
    // because eventFilter handles Alt+R; with both in place the key would have two owners.
    BtRefresh->setShortcut({});
    BtRefresh->setFocusPolicy(Qt::NoFocus);
    static_cast<QHBoxLayout*>(PnIconis->layout())
        ->insertWidget(PnIconis->layout()->indexOf(BtCancelar) + 1, BtRefresh);
    connect(BtRefresh, &QPushButton::clicked, this, [this] { RefreshClick(); });

    montarFiltros();
    // The first load shows active people, which matches the "Funcionário Ativo" box that
    // montarFiltros has just ticked. The fields exist from here on, and the building steps that
    // follow bind to them.
    abrir("where " + CondicaoVendedoresAtivos());
    FormatarValoresSalario(principal());
    montarIdentidade();
    montarPaginas();
    // Field rules are attached to the fields of the open dataset, so this cannot move above
    // abrir().
    ligarRegrasCampos();
    aplicarDireitosPaginas();

    if (auto* saida = PnListaEmail->findChild<QPushButton*>("SaidaListaEmail"))
        saida->setToolTip("Saída");
    // The staff listings replace the registry's generic kinds.
    if (auto* siga = PnImprimir->findChild<QPushButton*>("SigaImprimir")) {
        // Drops every connection the button's signals had, so that a click runs the staff listings
        // and not the generic printing as well. SigaImprimirVendedor still falls back to the
        // generic routine for a kind of listing it does not know.
        siga->disconnect();
        connect(siga, &QPushButton::clicked, this, [this] { SigaImprimirVendedor(); });
    }
    // The observations grow only through the memo editor: a click or a key opens it.
    if (DbObservacao) {
        // Mouse presses on a text box arrive at its viewport while keys arrive at the box itself,
        // so the filter is installed on both.
        DbObservacao->installEventFilter(this);
        DbObservacao->viewport()->installEventFilter(this);
    }
    const std::pair<const char*, const char*> datasParlenk[] = {
        {"parlenkiniciodesativar", "LbDesativarParlenkInicio"},
        {"parlenkfimdesativar", "LbDesativarParlenkFim"}};
    // A click on either caption opens the calendar for its column. rotuloClicavel may give null,
    // in which case the box is left with typing as its way of entry.
    for (const auto& [coluna, objeto] : datasParlenk)
        if (QPushButton* rotulo = rotuloClicavel(objeto, campo(coluna), "Calendário")) {
            const QString nome = coluna;
            // The column name is copied into a QString because the handler outlives this loop.
            connect(rotulo, &QPushButton::clicked, this,
                    [this, nome, rotulo] { CalendarioParlenk(nome, rotulo); });
        }
    // The name column shows each person's kind, explained by the legend under the grid.
    if (const int coluna = IndiceColuna(DbgPrincipal, "nome"); coluna >= 0)
        DbgPrincipal->setItemDelegateForColumn(coluna, new IconePessoaDelegate(principal(), DbgPrincipal));
    // From here Scroll does its work. The call that follows makes up for the moves it ignored
    // during construction and fills the legend, photos and page of the first person.
    montado_ = true;
    Scroll();
    // Comes last for two reasons: findChildren sees just the widgets that exist by now, and Qt
    // asks the filter installed last before the others, so Ctrl+Delete is stopped ahead of the
    // registry's own key handling. Widgets created later are not covered.
    auto* ctrlDelete = new RecusaCtrlDeleteVendedor(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(ctrlDelete);
}

// C++ destroys this class's members, the datasets among them, before the QObject base deletes the
// child widgets. Without this step the two grids would live a moment longer than the data their
// models point to. Each model is a child of its grid and goes with it.
TCadastroVendedor::~TCadastroVendedor()
{
    // The detail grids' models watch datasets this class owns: they go before the datasets.
    for (const char* nome : {"DbgAtividade", "DbgEmpresa"})
        delete findChild<ctrlTDBGrid*>(nome);
}

// --- Building -------------------------------------------------------------------------------

void TCadastroVendedor::montarIdentidade()
{
    auto* painel = new QWidget(this);
    painel->setObjectName("PnIdentidade");
    // Five pairs of caption and box fill a row. Box number i goes to row i / 5, with its caption
    // in column 2 * (i % 5): "apelido" is number 6, so it lands in row 1, caption in column 2 and
    // box in column 3.
    auto* grade = new QGridLayout(painel);
    const CampoPagina campos[] = {{"empresa", "Empresa"},
                                  {"id_vendedor", "Número"},
                                  {"nome", "Nome"},
                                  {"codigo", "Código", R::Nenhuma, "9999"},
                                  {"ctps", "CTPS", R::Nenhuma, "AAAAAAAAA-AAAAAA-AA;1;_"},
                                  {"sexo", "Sexo", R::Maiusculas},
                                  {"apelido", "Apelido"},
                                  {"percentual", "Comissão %"},
                                  {"valorfixo", "Valor Fixo"}};
    int i = 0;
    for (const auto& c : campos) {
        auto* edit = new QLineEdit(painel);
        edit->setObjectName(QString("Db") + c.coluna);
        grade->addWidget(new QLabel(c.rotulo, painel), i / 5, 2 * (i % 5));
        grade->addWidget(edit, i / 5, 2 * (i % 5) + 1);
        campos_.insert(c.coluna, edit);
        // Binding comes before masking, so the box already belongs to its column when the mask is
        // set.
        ligarCampo(edit, principal(), c.coluna, Rotina(int(c.rotina)));
        if (c.mascara)
            mascararCampo(edit, c.mascara);
        ++i;
    }
    // The number is drawn by verificarVendedor when a new person is saved, so nobody types it.
    campo("id_vendedor")->setReadOnly(true);
    LbLegenda = new QLabel(painel);
    LbLegenda->setObjectName("LbLegenda");
    // The legend takes the third row across all ten columns. The nine boxes fill the first two
    // rows; with more than ten the next box would land on top of it.
    grade->addWidget(LbLegenda, 2, 0, 1, 10);
    // Places the strip by index in the window's layout. The photo strip is inserted later at index
    // 4, a count that already includes this panel.
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, painel);
}

void TCadastroVendedor::montarPaginas()
{
    // The plain boxes of the pages, in the order they appear. The key must equal a caption of
    // Paginas letter by letter, because a page that finds no entry here is built without plain
    // boxes and raises no error.
    const std::map<QString, std::vector<CampoPagina>> camposPagina = {
        {"Complemento",
         {{"identidade", "Identidade"},
          {"cpf", "CPF", R::CampoNulo, "999.999.999-99;1;_"},
          {"pis", "PIS"},
          {"aniversario", "Nascimento", R::DataNula},
          {"endereco", "Endereço"},
          {"bairro", "Bairro"},
          {"cep", "CEP"},
          {"cidade", "Cidade"},
          {"estado", "Estado"},
          {"zona", "Zona"},
          {"email", "Email"},
          {"fonecomercial", "Fone Comercial", R::Nenhuma, "(##)####-####;0; "},
          {"foneresidencial", "Fone Residencial", R::Nenhuma, "(##)####-####;0; "},
          {"fonecelular", "Fone Celular", R::Nenhuma, "(##)#####-####;0; "},
          {"situacaosaude", "Situação de Saúde"},
          {"dataperiodico", "Exame Periódico", R::DataNula},
          {"dadosbancarios", "Dados Bancários"},
          {"pix", "PIX"}}},
        {"Operacional",
         {{"loginrede", "Login Rede"},
          {"admissao", "Admissão", R::DataNula},
          {"demissao", "Demissão", R::DataNula},
          {"feriasinicio", "Férias Início", R::DataNula},
          {"feriasfim", "Férias Fim", R::DataNula},
          {"tipo", "Função na Empresa"},
          {"profissao", "Profissão"},
          {"setor", "Setor"},
          {"exibiragendavisita", "Agenda de Visitas (S/N)", R::Maiusculas},
          {"emailempresa", "Email da Empresa"},
          {"descontopercentual", "Desconto Máximo %"},
          {"crfnum", "Número do CRF"},
          {"crfuf", "UF do CRF", R::Maiusculas},
          {"ramal", "Ramal"}}},
        {"Salário",
         {{"salario", "Salário"},
          {"valorhora", "Valor Hora"},
          {"fgts", "FGTS"},
          {"decimoterceiro", "13 salário"},
          {"saude", "Médico"},
          {"ferias", "Férias"},
          {"inss", "Inss"},
          {"dentista", "Dentista"},
          {"alimentacao", "Alimentação"},
          {"bonificacao", "Bonificação"},
          {"transporte", "Transporte"},
          {"anuenio", "Anuênio"},
          {"bonustecnico", "Bônus Técnico"}}},
        {"Internet",
         {{"emailassinatura", "Assinatura de Email"},
          {"emailusuario", "Conta de Email"},
          {"homepage", "Sites acessíveis pelo Nivaro ® Web Browser  [ Defina Sites Seguros ] "}}},
        {"Parlenk",
         {{"parlenkiniciodesativar", "Início não receber Parlenk", R::DataNula},
          {"parlenkfimdesativar", "Fim não receber Parlenk", R::DataNula}}},
        {"Tablet / Smartphone", {{"tabletemailrelatorio", "Email para Relatórios"}}},
    };
    // Secrets the program hands to peers: typed to change them, never shown back.
    const std::map<QString, std::vector<std::pair<const char*, const char*>>> segredos = {
        {"Ponto Eletrônico", {{"senha", "Senha pocket / Ponto"}}},
        {"Internet", {{"emailsenha", "Senha do Email"}, {"senharede", "Senha Rede"}}},
        {"Tablet / Smartphone", {{"tabletsenha", "Senha Tablet"}}},
        {"Zefra Farmácia", {{"farmaciasenha", "Senha Farmácia popular"}}},
    };

    // One pass per page: first the plain boxes, then the secret ones, then the buttons to lookup
    // tables, then whatever is particular to the caption. Later statements count on the boxes of
    // every page, so they wait until the loop has ended.
    for (const auto& p : Paginas) {
        const QString legenda = QString::fromUtf8(p.legenda);
        auto* pagina = new QWidget(Pagina);
        // Blanks and slashes are taken out of the object name: "Tablet / Smartphone" becomes
        // "PgTabletSmartphone".
        pagina->setObjectName("Pg" + QString(legenda).remove(' ').remove('/'));
        auto* vertical = new QVBoxLayout(pagina);
        auto* form = new QFormLayout;
        vertical->addLayout(form);
        // Remembers the last plain box of the page, to be tied back to the grid at the end of the
        // pass. It stays null on pages without plain boxes.
        QLineEdit* ultimo = nullptr;
        if (auto it = camposPagina.find(legenda); it != camposPagina.end()) {
            for (const auto& c : it->second) {
                QLineEdit* edit = nullptr;
                if (QString(c.coluna) == "setor") {
                    // The sector is chosen among those of table `setor` (or typed).
                    CbSetor = new QComboBox(pagina);
                    CbSetor->setObjectName("CbSetor");
                    CbSetor->setEditable(true);
                    CbSetor->setInsertPolicy(QComboBox::NoInsert);
                    // The editable part of the combo box is treated as the field's box, so
                    // binding, mask and lookup by campo("setor") work as for a simple line.
                    // Choosing from the list needs a handler of its own, connected after the loop.
                    edit = CbSetor->lineEdit();
                    form->addRow(QString::fromUtf8(c.rotulo), CbSetor);
                } else if (QString(c.coluna) == "situacaosaude") {
                    // The kinds of disability the labour records know.
                    CbSituacaoSaude = new QComboBox(pagina);
                    CbSituacaoSaude->setObjectName("CbSituacaoSaude");
                    CbSituacaoSaude->setEditable(true);
                    CbSituacaoSaude->setInsertPolicy(QComboBox::NoInsert);
                    CbSituacaoSaude->addItems(
                        {"NORMAL", "AUDITIVO", "FISICO", "MENTAL", "MULTIPLO", "VISUAL"});
                    edit = CbSituacaoSaude->lineEdit();
                    form->addRow(QString::fromUtf8(c.rotulo), CbSituacaoSaude);
                } else {
                    edit = new QLineEdit(pagina);
                    form->addRow(QString::fromUtf8(c.rotulo), edit);
                }
                edit->setObjectName(QString("Db") + c.coluna);
                campos_.insert(c.coluna, edit);
                ligarCampo(edit, principal(), c.coluna, Rotina(int(c.rotina)));
                if (c.mascara)
                    mascararCampo(edit, c.mascara);
                ultimo = edit;
            }
        }
        if (auto it = segredos.find(legenda); it != segredos.end()) {
            for (const auto& [coluna, rotulo] : it->second) {
                // These boxes are not bound to the dataset; they hold just what is typed. Segredos
                // keeps them by column name, CascataGravacao writes the filled ones after the
                // record is saved, and Scroll empties them so that text typed for one person
                // cannot go to another.
                auto* edit = new QLineEdit(pagina);
                edit->setObjectName(QString("Ed") + coluna);
                edit->setEchoMode(QLineEdit::Password);
                edit->setPlaceholderText("(digite para alterar)");
                form->addRow(QString::fromUtf8(rotulo), edit);
                Segredos.insert(coluna, edit);
                // Typing has to put the record in edit, because the secret is written in the
                // course of saving that record. textEdited comes from the user's typing and not
                // from clear(), so emptying the boxes on a move does not start an edit.
                connect(edit, &QLineEdit::textEdited, this, [this] { PedirEdicao(); });
            }
        }
        // The lookup labels open the auxiliary table behind the box.
        const struct
        {
            const char* pagina;
            const char* rotulo;
            const char* tabela;
            const char* direito;
        } tabelas[] = {{"Operacional", "Setor", "setor", "parlenkorganizersetorver"},
                       {"Operacional", "Função na Empresa", "funcao", "parlenkorganizerfuncaover"},
                       {"Operacional", "Profissão", "profissao", "secundariaprofissaover"},
                       {"Salário", "Grupo salarial", "vendedorgruposalario", "vendedorgruposalariover"}};
        // Created at the first lookup that belongs to the page, so the other pages get no empty
        // row.
        QHBoxLayout* consultas = nullptr;
        for (const auto& t : tabelas) {
            if (legenda != QString::fromUtf8(t.pagina))
                continue;
            if (!consultas) {
                consultas = new QHBoxLayout;
                vertical->addLayout(consultas);
            }
            // Copied into strings that the click handler keeps.
            const QString tabela = t.tabela, direito = t.direito;
            connect(Botao(pagina, consultas, "Im" + tabela, QString::fromUtf8(t.rotulo)),
                    &QPushButton::clicked, this,
                    [this, tabela, direito] { ImAcessoTabela(tabela, direito); });
        }
        if (legenda == "Salário") {
            // Shows a sum, not a column: paginaVendedorMudou fills it when the page is opened or
            // the person changes.
            LbTotalMensal = new QLabel("0,00", pagina);
            LbTotalMensal->setObjectName("LbTotalMensal");
            form->addRow("Total Mensal", LbTotalMensal);
        } else if (legenda == "Ponto Eletrônico") {
            // Built by hand since it stands above the table of hours and is not listed among the
            // plain boxes. It is entered in campos_ like the others, so campo() finds it.
            auto* edit = new QLineEdit(pagina);
            edit->setObjectName("Dbregistrapontoeletronico");
            form->addRow("Registra Ponto Eletrônico", edit);
            campos_.insert("registrapontoeletronico", edit);
            ligarCampo(edit, principal(), "registrapontoeletronico", Rotina::Maiusculas);
            auto* horas = new QGridLayout;
            const char* colunas[] = {"entradaturnoum", "saidaturnoum", "entradaturnodois", "saidaturnodois"};
            const char* titulos[] = {"Entrada Manhã", "Saída Manhã", "Entrada Tarde", "Saída Tarde"};
            for (int c = 0; c < 4; ++c)
                horas->addWidget(new QLabel(QString::fromUtf8(titulos[c]), pagina), 0, c + 1);
            // Seven days by four times give 28 boxes. The column is the day's prefix followed by
            // the turn: "seg" and "entradaturnoum" give "segentradaturnoum", at row 1, column 1.
            // Row 0 and column 0 hold the titles.
            for (int d = 0; d < 7; ++d) {
                horas->addWidget(new QLabel(QString::fromUtf8(NomesDias[d]), pagina), d + 1, 0);
                for (int c = 0; c < 4; ++c) {
                    const QString coluna = QString(DiasVendedor[d]) + colunas[c];
                    auto* hora = new QLineEdit(pagina);
                    hora->setObjectName("Db" + coluna);
                    horas->addWidget(hora, d + 1, c + 1);
                    campos_.insert(coluna, hora);
                    ligarCampo(hora, principal(), coluna, Rotina::HoraCerta);
                    mascararCampo(hora, "99:99;1;_");
                }
            }
            vertical->addLayout(horas);
        } else if (legenda == "Observações") {
            DbObservacao = new QPlainTextEdit(pagina);
            DbObservacao->setObjectName("DbObservacao");
            // The text is shown and not edited here. Additions go through BtIncluirObsClick, and
            // Scroll copies the column into this box because it is not bound to the dataset.
            DbObservacao->setReadOnly(true);
            vertical->addWidget(DbObservacao);
            auto* edit = new QLineEdit(pagina);
            edit->setObjectName("Dbhistorico");
            form->addRow("Histórico", edit);
            campos_.insert("historico", edit);
            ligarCampo(edit, principal(), "historico");
            auto* linha = new QHBoxLayout;
            vertical->addLayout(linha);
            // Who may read the notes may not add to them by that alone: adding is the notes'
            // own right.
            auto* incluirObs = Botao(pagina, linha, "BtIncluirObs", "Incluir", "Incluir Novo ( Insert )");
            // eventFilter finds this button by name and looks at its enabled state before a click
            // on the text opens the editor, so the state set here rules that path as well.
            incluirObs->setEnabled(TemDireito(DireitoObservacaoAlterar, false));
            connect(incluirObs, &QPushButton::clicked, this, [this] { BtIncluirObsClick(); });
        } else if (legenda == "Atividades") {
            auto* grade = new ctrlTDBGrid(pagina);
            grade->setObjectName("DbgAtividade");
            // The model is a child of the grid and watches *atividades_, which is what obliges the
            // destructor to delete the grid early. The buttons, the filter and the destructor find
            // the grid by its object name.
            auto* modelo = new ModeloGradeEditavel(*atividades_, grade);
            modelo->setColumns({"nomeatividade"}, {"Nome Atividade [ F3 ]"});
            grade->setModel(modelo);
            modelo->followSelection(grade->selectionModel());
            FormatarTitulosGrade(grade, AzulTitulosDetalhe, Qt::white, -1);
            vertical->addWidget(grade);
            // Tells the base that this grid and its dataset are a detail of the registry.
            // VerificarAntesGravar and PreencherPadroes then recognise the dataset by its address.
            registrarDetalhe(*atividades_, grade, "vendedoratividade", pagina);
            // The column shows a name that comes from a joined table, so a link is changed by
            // choosing an activity and not by typing the name.
            connect(grade, &QAbstractItemView::doubleClicked, this, [this] { EscolherAtividade(); });
            auto* linha = new QHBoxLayout;
            vertical->addLayout(linha);
            const BotoesPagina b = BotoesComDireitos(pagina, linha, "Atividade", "vendedoratividade");
            BtIncluirAtividade = b.incluir;
            BtAlterarAtividade = b.alterar;
            BtSalvarAtividade = b.salvar;
            BtExcluirAtividade = b.excluir;
            connect(BtIncluirAtividade, &QPushButton::clicked, this, [this] { BtIncluirAtividadeClick(); });
            connect(BtAlterarAtividade, &QPushButton::clicked, this, [this] { BtAlterarAtividadeClick(); });
            connect(BtSalvarAtividade, &QPushButton::clicked, this, [this] { BtSalvarAtividadeClick(); });
            connect(BtExcluirAtividade, &QPushButton::clicked, this, [this] { BtExcluirAtividadeClick(); });
            // Importing links the sector's activities: it adds links as "Incluir" does, under its right.
            auto* importar =
                Botao(pagina, linha, "BtImportarSetor", "Importar setor", "Importar procedimentos do setor");
            importar->setEnabled(BtIncluirAtividade->isEnabled());
            connect(importar, &QPushButton::clicked, this, [this] { BtImportarSetorClick(); });
        } else if (legenda == "Rotinas de Trabalho") {
            vertical->addWidget(new QLabel("Descrição da Rotina", pagina));
            MemoRotina = new QPlainTextEdit(pagina);
            MemoRotina->setObjectName("MemoRotina");
            MemoRotina->setReadOnly(true);
            vertical->addWidget(MemoRotina);
            // The routines are not kept yet: the buttons only show what the user may do with them.
            auto* linha = new QHBoxLayout;
            vertical->addLayout(linha);
            const BotoesPagina b = BotoesComDireitos(pagina, linha, "Rotina", "vendedorrotina");
            BtIncluirRotina = b.incluir;
            BtAlterarRotina = b.alterar;
            BtSalvarRotina = b.salvar;
            BtExcluirRotina = b.excluir;
        } else if (legenda == "Direitos de uso no sistema") {
            montarDireitos(pagina);
        } else if (legenda == "Empresa Acessível") {
            auto* grade = new ctrlTDBGrid(pagina);
            grade->setObjectName("DbgEmpresa");
            // Same arrangement as the activities grid, over the companies a nickname may see.
            auto* modelo = new ModeloGradeEditavel(*empresas_, grade);
            modelo->setColumns({"Descricao"}, {"Empresa Acessível (F3)"});
            grade->setModel(modelo);
            modelo->followSelection(grade->selectionModel());
            FormatarTitulosGrade(grade, AzulTitulosDetalhe, Qt::white, -1);
            vertical->addWidget(grade);
            registrarDetalhe(*empresas_, grade, "visiemp", pagina);
            // The buttons follow the companies' own right; the dataset asks it again on any change.
            auto* linha = new QHBoxLayout;
            vertical->addLayout(linha);
            connect(Botao(pagina, linha, "BtIncluirEmpresa", "Incluir", "Incluir Novo ( Insert )"),
                    &QPushButton::clicked, this, [this] { BtIncluirEmpresaClick(); });
            connect(Botao(pagina, linha, "BtAlterarEmpresa", "Alterar", "Alterar"), &QPushButton::clicked,
                    this, [this] { BtAlterarEmpresaClick(); });
            connect(Botao(pagina, linha, "BtSalvarEmpresa", "&Salvar", "Salvar"), &QPushButton::clicked, this,
                    [this] { BtSalvarEmpresaClick(); });
            connect(Botao(pagina, linha, "BtExcluirEmpresa", "&Excluir", "Excluir"), &QPushButton::clicked,
                    this, [this] { BtExcluirEmpresaClick(); });
            const bool mudaEmpresas = TemDireito(DireitoEmpresaAlterar, false);
            // The buttons are looked up by the names given just above and used without a null
            // test, so a name changed in one place must be changed in the other.
            for (const char* b :
                 {"BtIncluirEmpresa", "BtAlterarEmpresa", "BtSalvarEmpresa", "BtExcluirEmpresa"})
                pagina->findChild<QPushButton*>(b)->setEnabled(mudaEmpresas);
            vertical->addWidget(
                new QLabel("Se esta tabela estiver em Branco\nsignifica que o  usuário tem acesso \n"
                           "a todas as Empresas do Grupo .",
                           pagina));
        } else if (legenda == "Senha Remota") {
            EdFormula = new QLineEdit(pagina);
            EdFormula->setObjectName("DbAlgoritimo");
            form->addRow("Monte a Fórmula", EdFormula);
            EdTransformado = new QLineEdit(pagina);
            EdTransformado->setObjectName("EdTransformado");
            EdTransformado->setReadOnly(true);
            form->addRow("Transformado", EdTransformado);
            EdTransformado->setStyleSheet("background-color: silver");
            LbNumero = new QLabel(pagina);
            LbNumero->setObjectName("LbNumero");
            LbSenha = new QLabel(pagina);
            LbSenha->setObjectName("LbSenha");
            for (QLabel* valor : {LbNumero, LbSenha}) {
                valor->setAutoFillBackground(true);
                valor->setStyleSheet("background-color: yellow");
            }
            form->addRow("Número:", LbNumero);
            form->addRow("Senha:", LbSenha);
            auto* linha = new QHBoxLayout;
            vertical->addLayout(linha);
            connect(Botao(pagina, linha, "TestarFormula", "Testar"), &QPushButton::clicked, this,
                    [this] { TestarFormulaClick(); });
            vertical->addWidget(new QLabel(
                "\n   Considere que o sistema sempre informará um número de 5 dígitos \n"
                "e que ( A é o primeiro número, B é o segundo, C é o terceiro e assim por diante ). \n"
                "Dessa forma monte diretamente na fórmula de calculo como quer que seja \n"
                "verificada a senha. Tipo (A+B*C*D) ou (A+B+C+D+E*10)*2, não use divisão \n"
                "pois pode gerar números não inteiros.",
                pagina));
            // Only who may change the formula reads it: it answers the release challenge.
            if (principal().findField("algoritimo")) {
                // The field is in the list when OpcoesVendedor asked for it, that is, when the
                // user has the right to the formula. Otherwise the box stays unbound and disabled,
                // and there is nothing of the formula in it to read.
                EdFormula->setMaxLength(40);
                campos_.insert("algoritimo", EdFormula);
                ligarCampo(EdFormula, principal(), "algoritimo", Rotina::Maiusculas);
            } else {
                EdFormula->setEnabled(false);
                EdFormula->setPlaceholderText("(sem direito de ver a fórmula)");
            }
        } else if (legenda == "Parlenk") {
            auto* tituloAssinatura = new QLabel("Assinatura", pagina);
            tituloAssinatura->setObjectName("LbAssinatura");
            vertical->addWidget(tituloAssinatura);
            ImAssinatura = new QLabel(pagina);
            ImAssinatura->setObjectName("ImAssinatura");
            ImAssinatura->setToolTip("Assinatura");
            ImAssinatura->setMinimumSize(200, 60);
            ImAssinatura->setScaledContents(true);
            vertical->addWidget(ImAssinatura);
            auto* linha = new QHBoxLayout;
            vertical->addLayout(linha);
            // No camera is driven: the camera button takes the picture a capture program left on
            // the clipboard, into the signature the page shows.
            auto* camera = Botao(pagina, linha, "ColarAssinatura", "Capturar Foto de Câmera");
            camera->setIcon(QIcon(QPixmap::fromImage(DesenharGlifo("camera"))));
            connect(camera, &QPushButton::clicked, this, [this] { ColarAssinaturaClick(); });
            auto* apagar = Botao(pagina, linha, "LimparAssinatura", "Apagar Foto");
            apagar->setIcon(QIcon(QPixmap::fromImage(DesenharGlifo("del"))));
            connect(apagar, &QPushButton::clicked, this, [this] { LimparAssinaturaClick(); });
            auto* arquivo = Botao(pagina, linha, "CapturarAssinatura", "Pegar Foto de Arquivo");
            arquivo->setIcon(pagina->style()->standardIcon(QStyle::SP_DirOpenIcon));
            connect(arquivo, &QPushButton::clicked, this, [this] { CapturarAssinaturaClick(); });
        } else if (legenda == "Tablet / Smartphone") {
            TreeTablet = new QTreeWidget(pagina);
            TreeTablet->setObjectName("TreeTablet");
            TreeTablet->setHeaderHidden(true);
            vertical->addWidget(TreeTablet);
            GaugeTablet = new QProgressBar(pagina);
            GaugeTablet->hide();
            vertical->addWidget(GaugeTablet);
            // A double click here uses the same routine as the big rights tree, so both trees
            // change rights under the same check and with the same pictures.
            connect(TreeTablet, &QTreeWidget::itemDoubleClicked, this,
                    [this](QTreeWidgetItem* no) { ArvoreDireitosDblClick(no); });
        }
        // The last box is tied back to the main grid, except on the Internet page, where the
        // secret boxes come after the last plain one.
        if (ultimo && legenda != "Internet")
            VoltaDbgrid(ultimo);
        // Added at the end of the pass, with the tab's text taken from the caption. This is what
        // keeps tab i and Paginas[i] together.
        Pagina->addTab(pagina, legenda);
    }

    // The picture strip beside the pages.
    auto* tira = new QWidget(this);
    tira->setObjectName("PnFotos");
    tira->setToolTip("Click para alterar foto");
    auto* linhaFotos = new QHBoxLayout(tira);
    // The four sizes the table stores, in pixels per side. The number is the key in Fotos, the
    // argument of CarregarFoto and the source of the column's name, so a new size needs a column
    // and an entry in abrirFotos too.
    for (int lado : {100, 48, 32, 22}) {
        auto* caixa = new QVBoxLayout;
        auto* foto = new QLabel(tira);
        foto->setObjectName(QString("ImFoto%1").arg(lado));
        foto->setFixedSize(lado, lado);
        foto->setFrameShape(QFrame::Box);
        // A QLabel has no click signal, so eventFilter catches the press and finds the size by
        // searching Fotos.
        foto->installEventFilter(this);
        Fotos.insert(lado, foto);
        auto* legenda = new QPushButton(QString("Jpg %1 x %1").arg(lado), tira);
        legenda->setObjectName(QString("BtFoto%1").arg(lado));
        legenda->setFlat(true);
        // Marks the caption for eventFilter, which uses the presence of this property to recognise
        // it when a button other than the left one is pressed. The left click is the connection
        // below.
        legenda->setProperty("ladoFoto", lado);
        legenda->installEventFilter(this);
        connect(legenda, &QPushButton::clicked, this, [this, lado] { CarregarFoto(lado); });
        caixa->addWidget(foto);
        caixa->addWidget(legenda);
        linhaFotos->addLayout(caixa);
    }
    linhaFotos->addStretch();
    // The index counts the identity panel already inserted at position 2, so montarIdentidade has
    // to run first.
    static_cast<QVBoxLayout*>(layout())->insertWidget(4, tira);

    connect(Pagina, &QTabWidget::currentChanged, this, [this] { paginaVendedorMudou(); });
    Pagina->setCurrentIndex(0);

    // Stands after the loop because CbSetor is created inside it. `activated` comes from a choice
    // by the user, so text set by CarregarSetores or by a move in the list does not come back as
    // an edit.
    connect(CbSetor, &QComboBox::activated, this, [this](int indice) {
        if (principal().isEmpty() || !PedirEdicao())
            return;
        // Written through the field, whose onValidate rule then looks up and stores the sector's
        // number in id_setor.
        principal().fieldByName("setor").setAsString(CbSetor->itemText(indice));
    });
    connect(CbSituacaoSaude, &QComboBox::activated, this, [this](int indice) {
        if (principal().isEmpty() || !PedirEdicao())
            return;
        // The list offers fixed words, while the box stays editable and its line is bound to the
        // same column for typed text.
        principal().fieldByName("situacaosaude").setAsString(CbSituacaoSaude->itemText(indice));
    });
    // The coded boxes drop their lookup table's values down.
    adicionarSuspensa(campo("estado"), {"estado", "descricao", {}, 5, campo("zona")});
    // Each call names the box whose values drop down and the control that follows it. The control
    // may be on another page, as campo("salario") is for the function, so all pages must exist by
    // now.
    adicionarSuspensa(campo("tipo"), {"funcao", "descricao", {}, 8, campo("salario")});
    adicionarSuspensa(campo("profissao"), {"profissao", "descricao", {}, 8, CbSetor});
}

// Fills the sector list from its table and puts back the text of the current person, since
// reloading the list would otherwise leave the box with another value. setEditText changes what is
// shown and leaves the record alone.
void TCadastroVendedor::CarregarSetores()
{
    const QString atual = principal().active() && !principal().isEmpty()
                              ? principal().fieldByName("setor").asString()
                              : QString();
    CarregarListaDistinta(CbSetor, &QvDbGlobal().Rede, "setor", "Descricao", {}, true);
    CbSetor->setEditText(atual);
}

// Builds the rights page in three parts: the password and user type, the search for who holds a
// right, and the group list beside the tree. Choosing a group draws its tree, so the connections
// come after both widgets exist.
void TCadastroVendedor::montarDireitos(QWidget* pagina)
{
    auto* vertical = static_cast<QVBoxLayout*>(pagina->layout());
    auto* internas = new QTabWidget(pagina);
    internas->setObjectName("PgDireitosInternas");
    vertical->addWidget(internas);

    auto* senha = new QWidget(internas);
    auto* fs = new QFormLayout(senha);
    auto* botoes = new QHBoxLayout;
    BtDireitoTotal = Botao(senha, botoes, "DireitoTotal", "&Direito a Tudo...");
    BtNenhumDireito = Botao(senha, botoes, "NenhumDireito", "Nenhum Direito");
    fs->addRow(botoes);
    CbTipoUsuario = new QComboBox(senha);
    CbTipoUsuario->setObjectName("CbTipoUsuario");
    CbTipoUsuario->addItems({"NORMAL", "SUPERVISOR", "MODELO"});
    fs->addRow("Tipo Usuário", CbTipoUsuario);
    EdSenhaDireito = new QLineEdit(senha);
    EdSenhaDireito->setObjectName("EdSenhaDireito");
    EdSenhaDireito->setEchoMode(QLineEdit::Password);
    auto* estilo = new EstiloSenha;
    // setStyle does not take ownership of the style. Making it a child of the box gives it the
    // same lifetime and avoids a leak.
    estilo->setParent(EdSenhaDireito);
    EdSenhaDireito->setStyle(estilo);
    EdSenhaDireito->setPlaceholderText("(digite a nova senha)");
    // Passwords are handled in capitals, so the box turns them as they are typed. setText does not
    // emit textEdited, which is why this does not call itself again.
    connect(EdSenhaDireito, &QLineEdit::textEdited, EdSenhaDireito,
            [this](const QString& t) { EdSenhaDireito->setText(t.toUpper()); });
    fs->addRow("Senha", EdSenhaDireito);
    BtSalvarSenha = new QPushButton("Salvar", senha);
    BtSalvarSenha->setObjectName("BtSalvarSenha");
    BtSalvarSenha->setToolTip("Salvar Senha");
    fs->addRow(BtSalvarSenha);
    internas->addTab(senha, "Senha");

    auto* quem = new QWidget(internas);
    auto* fq = new QFormLayout(quem);
    EdDireitoFiltrar = new QLineEdit(quem);
    EdDireitoFiltrar->setObjectName("EdDireitoFiltrar");
    EdDireitoFiltrar->setReadOnly(true);
    BtFiltrarDireito = new QPushButton("&Filtrar", quem);
    BtFiltrarDireito->setObjectName("BtFiltrarDireito");
    BtFiltrarDireito->setToolTip("Filtrar Usuário");
    fq->addRow("Direito Filtrar", EdDireitoFiltrar);
    fq->addRow(BtFiltrarDireito);
    EdLocalizarDireito = new QLineEdit(quem);
    EdLocalizarDireito->setObjectName("EdLocalizarDireito");
    BtLocalizar = new QPushButton("Localizar", quem);
    BtLocalizar->setObjectName("BtLocalizar");
    BtLocalizar->setToolTip("Localizar Configuração");
    fq->addRow("Direito Localizar", EdLocalizarDireito);
    fq->addRow(BtLocalizar);
    internas->addTab(quem, "Quem tem esse direito ?");

    auto* corpo = new QHBoxLayout;
    vertical->addLayout(corpo, 1);
    LbTree = new QListWidget(pagina);
    LbTree->setObjectName("LbTree");
    // The row number in this list is the index into GruposDireitos that MontarArvoreGrupo uses, so
    // the items must stay in the function's order.
    LbTree->addItems(GruposDireitos());
    corpo->addWidget(LbTree);
    TreeDir = new QTreeWidget(pagina);
    TreeDir->setObjectName("TreeDir");
    TreeDir->setHeaderHidden(true);
    corpo->addWidget(TreeDir, 3);
    GaugeDireitos = new QProgressBar(pagina);
    GaugeDireitos->setObjectName("GaugeDireitos");
    GaugeDireitos->hide();
    vertical->addWidget(GaugeDireitos);

    // A child of the window and not of the rights page, because the menu of BtClonar opens it
    // whichever page is on display.
    PnCopiarPerfil = new QFrame(this);
    PnCopiarPerfil->setObjectName("PnCopiarPerfil");
    PnCopiarPerfil->setFrameShape(QFrame::Panel);
    PnCopiarPerfil->setAutoFillBackground(true);
    auto* fc = new QVBoxLayout(PnCopiarPerfil);
    fc->addWidget(new QLabel(" Copiar perfil existente", PnCopiarPerfil));
    fc->addWidget(new QLabel("Nome do Funcionário", PnCopiarPerfil));
    EdPerfilOrigem = new QLineEdit(PnCopiarPerfil);
    EdPerfilOrigem->setObjectName("EdPerfilOrigem");
    fc->addWidget(EdPerfilOrigem);
    auto* bc = new QHBoxLayout;
    fc->addLayout(bc);
    BtEscolherVendedorSiga =
        Botao(PnCopiarPerfil, bc, "BtEscolherVendedorSiga", "Siga", "Executar ( Alt + S )");
    connect(Botao(PnCopiarPerfil, bc, "BtEscolherVendedorSaida", "Esc", "Saída ( esc )"),
            &QPushButton::clicked, PnCopiarPerfil, &QWidget::hide);
    PnCopiarPerfil->hide();

    connect(BtDireitoTotal, &QPushButton::clicked, this, [this] { DireitoTotalClick(); });
    connect(BtNenhumDireito, &QPushButton::clicked, this, [this] { NenhumDireitoClick(); });
    connect(BtSalvarSenha, &QPushButton::clicked, this, [this] { BtSalvarSenhaClick(); });
    connect(BtLocalizar, &QPushButton::clicked, this, [this] { BtLocalizarClick(); });
    connect(EdLocalizarDireito, &QLineEdit::returnPressed, this, [this] { BtLocalizarClick(); });
    connect(BtFiltrarDireito, &QPushButton::clicked, this, [this] { BtFiltrarDireitoClick(); });
    connect(BtEscolherVendedorSiga, &QPushButton::clicked, this, [this] { BtEscolherVendedorSigaClick(); });
    connect(EdPerfilOrigem, &QLineEdit::returnPressed, this, [this] { BtEscolherVendedorSigaClick(); });
    // Lets eventFilter notice a click on an empty tree, which emits no item signal, and tell the
    // user how to create the rights.
    TreeDir->viewport()->installEventFilter(this);
    connect(LbTree, &QListWidget::currentRowChanged, this, [this](int i) { MontarArvoreGrupo(i); });
    connect(TreeDir, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* no) { ArvoreDireitosDblClick(no); });
    // A group or subject node gives no number and leaves the search box as it was. A right's node
    // carries its key in the data role read here.
    connect(TreeDir, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* no) {
        if (const auto n = NumeroDireitoNo(no->text(0)))
            EdDireitoFiltrar->setText(no->data(0, Qt::UserRole + 2).toString());
    });
    // As with the other lists, `activated` separates the user's choice from the setCurrentText
    // that Scroll makes, so browsing people does not start edits.
    connect(CbTipoUsuario, &QComboBox::activated, this, [this](int) {
        if (!principal().isEmpty() && PedirEdicao())
            principal().fieldByName("tipousuario").setAsString(CbTipoUsuario->currentText());
    });
}

// Creates the criteria boxes and keeps the text ones in filtros_ by object name. MontarFiltro
// reads them back under the same names with value(name)->text(), so a name missing here would be a
// null pointer there.
void TCadastroVendedor::montarFiltros()
{
    const std::pair<const char*, const char*> textos[] = {
        {"EdFiltroNome", "Nome"},
        {"EdFiltroFuncao", "Função"},
        {"EdFiltroCpf", "CPF"},
        {"EdFiltroIdentidade", "Identidade"},
        {"EdFiltroSetor", "Setor"},
        {"EdFiltroEmpresa", "Empresa"},
        {"EdFiltroApelido", "Apelido"},
        {"EdAdmissaoInicio", "Admissão Início"},
        {"EdAdmissaoFim", "Admissão Fim"},
        {"EdAniversarioInicio", "Aniversário dia/mês"},
        {"EdAniversarioFim", "Aniversário dia/mês"},
    };
    for (const auto& [nome, rotulo] : textos) {
        QLineEdit* e = adicionarFiltro(QString::fromUtf8(rotulo), nome, FiltroCadastro::Modo::Igual);
        e->setObjectName(nome);
        filtros_.insert(nome, e);
    }
    // Ticked from the start, in line with the list of active people that the constructor opens
    // right after this.
    FiltroAtivo = new QCheckBox("Funcionário Ativo", PnFiltro);
    FiltroAtivo->setChecked(true);
    FiltroDemitido = new QCheckBox("Funcionário Demitido", PnFiltro);
    FiltroSalario = new QCheckBox("Salário definido", PnFiltro);
    FiltroMesAdmissao = new QComboBox(PnFiltro);
    FiltroMesAdmissao->setObjectName("FiltroMesAdmissao");
    FiltroMesAdmissao->addItem({});
    // Months are written with two digits, "01" to "12", after a first empty entry that means no
    // month. MontarFiltro takes the text and not the index.
    for (int m = 1; m <= 12; ++m)
        FiltroMesAdmissao->addItem(QString("%1").arg(m, 2, 10, QChar('0')));
    auto* rotuloMes = new QLabel("Mês admissão", PnFiltro);
    rotuloMes->setBuddy(FiltroMesAdmissao);
    for (QWidget* w : std::initializer_list<QWidget*>{FiltroAtivo, FiltroDemitido, FiltroSalario, rotuloMes,
                                                      FiltroMesAdmissao})
        PnFiltro->layout()->addWidget(w);
    // The base clears the text boxes; these extra controls are known to this class alone and have
    // to be reset here. Ticking both states asks for active and dismissed people alike, so
    // clearing does not go back to the active ones only.
    connect(LimparFiltro, &QPushButton::clicked, this, [this] {
        FiltroMesAdmissao->setCurrentIndex(0);
        FiltroSalario->setChecked(false);
        FiltroAtivo->setChecked(true);
        FiltroDemitido->setChecked(true);
    });
    // Cancelling the filter lists everybody, so both boxes are ticked to agree with what the grid
    // then shows.
    connect(CancelaFiltro, &QPushButton::clicked, this, [this] {
        FiltroAtivo->setChecked(true);
        FiltroDemitido->setChecked(true);
    });
}

// Sets what can be seen and what can be used, tab by tab. An empty key for seeing means the tab is
// shown; an empty key for altering leaves the page's enabled state untouched, to be ruled by its
// own buttons or datasets.
void TCadastroVendedor::aplicarDireitosPaginas()
{
    for (int i = 0; i < Pagina->count(); ++i) {
        // Paired by position, which holds as long as the tabs are exactly those montarPaginas
        // added from this table.
        const auto& p = Paginas[i];
        const bool ver = !*p.direitoVer || TemDireito(p.direitoVer, false);
        Pagina->setTabVisible(i, ver);
        if (*p.direitoAlterar)
            Pagina->widget(i)->setEnabled(TemDireito(p.direitoAlterar, false));
    }
    // The activities and companies take their rights from their own keys.
    if (QWidget* atividadesPagina = pagina("Atividades"))
        atividadesPagina->setEnabled(TemDireito("vendedoratividadeincluir", false) ||
                                     TemDireito("vendedoratividadealterar", false) ||
                                     TemDireito("vendedoratividadeexcluir", false));
    BtClonar->setEnabled(TemDireito("utilitariodireitos", false));
}

// Attaches the rules that act while a value enters a field. onSetText changes or refuses text
// before it is stored, and onValidate checks what was stored and may stop with Abort.
void TCadastroVendedor::ligarRegrasCampos()
{
    Dataset& v = principal();
    for (const char* c : {"empresa", "nome", "apelido"})
        v.fieldByName(c).onSetText = [](Field& f, const QString& t) {
            f.setRaw(PrimeiraMaiuscula(t).trimmed());
        };
    // The rules store with setRaw, which puts the value in the field without passing through the
    // rule again.
    v.fieldByName("sexo").onSetText = [](Field& f, const QString& t) {
        f.setRaw(MaiusculasSql(t.trimmed()));
    };
    v.fieldByName("codigo").onSetText = [this](Field& f, const QString& t) {
        // The text is first brought to the form in which codes are kept, so the value checked for
        // use is the very one that setRaw stores.
        const QString codigo = CodigoVendedor(t);
        if (CodigoVendedorEmUso(codigo, principal().fieldByName("recno").asString())) {
            MostrarMensagem("Código já Cadastrado !!!", "Atenção", "ERRO", {.cor = Vermelho});
            return; // the field keeps its former value
        }
        f.setRaw(codigo);
    };
    v.fieldByName("cpf").onValidate = [this](Field& f) {
        // The check gets the company and recno beside the CPF, and whether the country is Brazil.
        // It answers with a refusal that carries its message and type, or with nothing when the
        // number is accepted.
        const auto recusa = VerificarCpfVendedor(f.asString(), principal().fieldByName("empresa").asString(),
                                                 principal().fieldByName("recno").asString(),
                                                 Pais.trimmed().toUpper() == "BRASIL");
        if (recusa) {
            // The box is on this page, and the page is shown before the message so that the focus
            // can go to the box afterwards. If the tab is hidden by rights, mostrarPagina does
            // nothing.
            mostrarPagina("Complemento");
            MostrarMensagem(NomeUsuario + recusa->mensagem, "Atenção", recusa->tipo,
                            {.cor = recusa->tipo == "ERRO" ? Amarelo : Vermelho, .foco = campo("cpf")});
            Abort();
        }
    };
    // Keeps id_setor in step with the sector's name, whether it was typed or chosen from the list.
    // BtImportarSetorClick later links activities by that number and not by the name.
    v.fieldByName("setor").onValidate = [this](Field& f) {
        const QString setor = f.asString().trimmed();
        if (setor.isEmpty())
            return;
        principal()
            .fieldByName("id_setor")
            .setAsString(BuscarCampo("setor", nullptr, "descricao", setor, "recno"));
    };
}

// --- Opening and moving ---------------------------------------------------------------------

void TCadastroVendedor::EditarFuncionario(const QString& nome, QWidget* controle, const QString& modo)
{
    // The kinds are compared as text in SigaImprimirVendedor, so these words and those comparisons
    // go together. Clearing first avoids repeated entries when the window is opened again.
    CbTipoListagem->clear();
    CbTipoListagem->addItems({"Listagem Analítica", "Listagem Sintética", "Despesas trabalhistas mensal",
                              "Despesas trabalhistas com funcionário"});
    CarregarSetores();
    // A name given by the caller goes into the filter box and the list opens on that person.
    // Without a name the criteria already in the boxes apply.
    if (!nome.trimmed().isEmpty())
        filtro("EdFiltroNome")->setText(nome.trimmed());
    aplicarFiltroLista();
    // "senha" opens the Internet page, where the e-mail and network secrets are typed. Any other
    // mode starts at the first page.
    mostrarPagina(modo == "senha" ? "Internet" : Paginas[0].legenda);
    // The window blocks the application when it is opened for a given person and no control is
    // named to take the focus. With a control, or without a name, the user can go on working
    // elsewhere.
    const bool espera = !nome.trimmed().isEmpty() && !controle;
    // Set before show() because Qt applies a change of modality to a window that is not yet
    // visible.
    setWindowModality(espera ? Qt::ApplicationModal : Qt::NonModal);
    show();
    if (controle)
        controle->setFocus();
    else
        DbgPrincipal->setFocus();
}

// Finds a page by its caption, hidden ones included, and gives null when no tab has it.
// mostrarPagina, by contrast, skips hidden tabs.
QWidget* TCadastroVendedor::pagina(const QString& legenda) const
{
    for (int i = 0; i < Pagina->count(); ++i)
        if (Pagina->tabText(i) == legenda)
            return Pagina->widget(i);
    return nullptr;
}

// Does nothing when the caption is unknown or the tab is hidden by the rights, so callers can ask
// for a page without checking whether the user may see it.
void TCadastroVendedor::mostrarPagina(const QString& legenda)
{
    for (int i = 0; i < Pagina->count(); ++i)
        if (Pagina->tabText(i) == legenda && Pagina->isTabVisible(i))
            Pagina->setCurrentIndex(i);
}

// Gives the number of the person on display, or an empty text when the list is closed or has no
// rows. The callers treat empty as having nobody to act on and return.
QString TCadastroVendedor::idAtual() const
{
    // principal() is not a const method; the cast serves to read it, and nothing is changed here.
    auto& v = const_cast<TCadastroVendedor*>(this)->principal();
    return v.active() && !v.isEmpty() ? v.fieldByName("id_vendedor").asString() : QString();
}

// Counts the rows of the open dataset, or 0 when it is closed. It runs after the filter, the
// refresh and each move in the list.
void TCadastroVendedor::atualizarTitulo()
{
    setWindowTitle(QString::number(principal().active() ? principal().recordCount() : 0) + " Funcionário(s)");
}

// Runs when the current person changes and brings the rest of the window to that person: title,
// legend, user type, observations, secrets, photos and the page on display. What is bound with
// ligarCampo is not repeated here.
void TCadastroVendedor::Scroll()
{
    // While the constructor is still building, the legend, the rights boxes and the observations
    // may not exist. The constructor calls this method itself once montado_ is true.
    if (!montado_)
        return;
    // The count follows additions and deletions, not only the filter.
    atualizarTitulo();
    Dataset& v = principal();
    if (v.active() && !v.isEmpty()) {
        // The kind is worked out from name, dismissal date, salary, sector and whether there is a
        // password. The list brings that last fact as the number `temsenha`, passed on as "S" or
        // empty, so the password itself is not needed.
        const auto tipo = TipoDaPessoa(v.fieldByName("nome").asString(), v.fieldByName("demissao").asString(),
                                       v.fieldByName("salario").asFloat(), v.fieldByName("setor").asString(),
                                       v.fieldByName("temsenha").asInteger() ? "S" : "");
        LbLegenda->setText(LegendaTipoPessoa(tipo));
        LbLegenda->setToolTip(DicaTipoPessoa(tipo));
        CbTipoUsuario->setCurrentText(v.fieldByName("tipousuario").asString());
        DbObservacao->setPlainText(v.fieldByName("observacao").asString());
    }
    // What was typed for one person must not be saved into the next one.
    for (QLineEdit* s : Segredos)
        s->clear();
    EdSenhaDireito->clear();
    abrirFotos();
    // The tab has not changed, so its signal does not come. This direct call reloads the page for
    // the new person.
    paginaVendedorMudou();
}

// Loads the page on display and leaves the others alone, so browsing the list does not query
// links, companies and rights that nobody is looking at. It is called by the tab signal and by
// Scroll.
void TCadastroVendedor::paginaVendedorMudou()
{
    if (!montado_ || principal().isEmpty())
        return;
    const QString legenda = Pagina->tabText(Pagina->currentIndex());
    // The total is rounded to cents and written the Brazilian way: 1234.5 shows as "1.234,50".
    if (legenda == "Salário")
        LbTotalMensal->setText(
            QLocale(QLocale::Portuguese, QLocale::Brazil)
                .toString(TotalMensalVendedor(principal()).emCentavos().paraDouble(), 'f', 2));
    else if (legenda == "Atividades")
        abrirAtividades();
    else if (legenda == "Empresa Acessível")
        abrirEmpresas();
    else if (legenda == "Tablet / Smartphone")
        MontarArvoreTablet();
    else if (legenda == "Direitos de uso no sistema")
        MostrarDireitos();
}

// Reads the person's links again from the server. The activity's name comes from the join, so it
// is right after a reopening and not while a link is being changed; a link with no matching
// activity is left out by the inner join.
void TCadastroVendedor::abrirAtividades()
{
    atividades_->close();
    AbrirSql(*atividades_, &QvDbGlobal().Rede,
             "select vendedoratividade.recno,icatividade.nomeatividade as nomeatividade,"
             "vendedoratividade.id_vendedor,vendedoratividade.id_atividade from vendedoratividade "
             "join icatividade on icatividade.recno=vendedoratividade.id_atividade "
             "where vendedoratividade.id_vendedor=" +
                 ColocarAspas(idAtual()));
    // Called directly so that the memo is also emptied when the person has no links.
    MostrarRotinaAtividade();
}

// Shows the routine of the current link on the "Rotinas de Trabalho" page. It is fed by the
// movement in the activities dataset, which is why paginaVendedorMudou has no case for that page.
void TCadastroVendedor::MostrarRotinaAtividade()
{
    if (!MemoRotina)
        return;
    // Emptied before the tests, so that a closed or empty list leaves no text of the previous
    // link.
    MemoRotina->clear();
    if (!atividades_->active() || atividades_->isEmpty())
        return;
    Dataset q(&QvDbGlobal().Rede);
    if (AbrirSql(q, &QvDbGlobal().Rede,
                 "select recno,DescricaoAtividade from icatividade where recno=" +
                     ColocarAspas(atividades_->fieldByName("id_atividade").asString())) &&
        !q.isEmpty())
        MemoRotina->setPlainText(q.fieldByName("DescricaoAtividade").asString());
}

// The companies are tied to the nickname and not to the person's number, which is also why
// CascataGravacao has to carry a changed nickname into this table.
void TCadastroVendedor::abrirEmpresas()
{
    empresas_->close();
    AbrirSql(*empresas_, &QvDbGlobal().Rede,
             "select * from visiemp where apelido=" +
                 ColocarAspas(principal().fieldByName("apelido").asString()) + " order by Descricao");
}

// Reads the four pictures of the current person, and of nobody else, by recno. The boxes are
// cleared first, so a column without a readable image leaves its box blank and not with the
// previous face.
void TCadastroVendedor::abrirFotos()
{
    fotos_->close();
    for (QLabel* f : Fotos)
        f->clear();
    const QString recno = principal().isEmpty() ? QString() : principal().fieldByName("recno").asString();
    if (recno.isEmpty())
        return;
    try {
        fotos_->setSql("select recno,foto,foto48x48,foto32x32,foto22x22 from vendedor where recno=" +
                       ColocarAspas(recno));
        fotos_->open();
    } catch (const SqlError&) {
        return; // a record without photos simply shows none
    }
    // Size and column go in pairs, with "foto" as the name for the 100-pixel one. CarregarFoto
    // builds the same names.
    const std::pair<int, const char*> colunas[] = {
        {100, "foto"}, {48, "foto48x48"}, {32, "foto32x32"}, {22, "foto22x22"}};
    for (const auto& [lado, coluna] : colunas) {
        QImage imagem;
        if (!fotos_->isEmpty() && imagem.loadFromData(fotos_->fieldByName(coluna).asBytes()))
            Fotos.value(lado)->setPixmap(QPixmap::fromImage(imagem));
    }
    // The signature comes from the record in the list, not from fotos_, since gravarAssinatura
    // saves it along with the record.
    QImage assinatura;
    if (ImAssinatura && !principal().isEmpty() &&
        assinatura.loadFromData(principal().fieldByName("assinatura").asBytes()))
        ImAssinatura->setPixmap(QPixmap::fromImage(assinatura));
    else if (ImAssinatura)
        ImAssinatura->clear();
}

// --- Saving and deleting --------------------------------------------------------------------

void TCadastroVendedor::PreencherPadroes(Dataset& ds)
{
    // Called for three datasets, told apart by address: a new activity link, a new company or a
    // new person. Each detail returns early, so the defaults of a person are not written into a
    // link.
    if (&ds == atividades_.get()) {
        ds.fieldByName("id_vendedor").setAsString(idAtual());
        // Zero stands for an activity not yet chosen. VerificarAntesGravar drops a link still at
        // 0, and EscolherAtividade replaces it with the number picked.
        ds.fieldByName("id_atividade").setAsInteger(0);
        return;
    }
    if (&ds == empresas_.get()) {
        // Links the new row to the person through the nickname, the column by which abrirEmpresas
        // reads the companies.
        ds.fieldByName("apelido").setAsString(principal().fieldByName("apelido").asString());
        return;
    }
    // Starting values of a new person; the user may change them before saving. The first page is
    // shown last, to begin the typing there.
    ds.fieldByName("estado").setAsString(DescricaoEstadoEmpresa);
    ds.fieldByName("descontopercentual").setAsFloat(0.01);
    // The login's company as it is written: the name rule is for what the user types.
    ds.fieldByName("empresa").setRaw(EmpresaUsuario);
    mostrarPagina(Paginas[0].legenda);
}

void TCadastroVendedor::VerificarAntesGravar(Dataset& ds)
{
    // The check before writing any of the three tables. A detail is judged and returns; a person
    // goes on to verificarVendedor with the notice open. Refusals end in Abort, which keeps the
    // row from being written.
    if (&ds == empresas_.get()) {
        if (ds.fieldByName("descricao").asString().trimmed().isEmpty()) {
            MostrarMensagem("Nome da Empresa não pode ficar em Branco !!! !!!", "Atenção...", "ERRO",
                            {.cor = Vermelho, .foco = gradeAtual()});
            Abort();
        }
        return;
    }
    if (&ds == atividades_.get()) {
        const QString atividade = ds.fieldByName("id_atividade").asString();
        // An empty or non-numeric text is taken as 0 too, so it counts as no activity.
        if (TextoParaInteiro(atividade) == 0) {
            ds.cancel(); // a link without its activity is dropped, not saved
            Abort();
        }
        // Looks for another row with the same person and activity. A new link that would repeat
        // one is refused; a link saved again without change is not.
        if (!PrimeiroCampoSql(
                 "select recno from vendedoratividade where id_vendedor=" + ColocarAspas(idAtual()) +
                     " and id_atividade=" + ColocarAspas(atividade) +
                     // the link being saved is no duplicate of itself
                     " and recno<>" + ColocarAspas(ds.fieldByName("recno").asString()) + " limit 0,1",
                 nullptr)
                 .isEmpty()) {
            MostrarMensagem(NomeUsuario +
                                ", já existe essa atividade associada a este funcionário verifique !!!",
                            "Atenção", "ERRO", {.cor = Vermelho, .foco = gradeAtual()});
            Abort();
        }
        return;
    }
    // The notice stands while the record is checked and written; a refusal closes it.
    salvando_.reset();
    // The old notice is let go before the new one is made. A plain assignment would build the
    // second while the first is still open. CascataGravacao closes it after the writing.
    salvando_ = std::make_unique<AlertaAberto>("salvando informações...");
    // Any exception, Abort included, closes the notice and travels on. Without this a refused
    // record would leave the notice open over the window.
    try {
        verificarVendedor(ds);
    } catch (...) {
        salvando_.reset();
        throw;
    }
    MostrarAlerta("salvando informações...2", 0);
}

// Checks a person and prepares what the cascade needs. On a refusal it shows the page and box
// concerned and does not return. Otherwise it stores the user type, new name and former nickname
// in members and draws the number for a new person.
void TCadastroVendedor::verificarVendedor(Dataset& ds)
{
    // The check gets the visible companies, a way to read the configuration and today's date as
    // arguments, so it depends on no widget. The result is empty when the record is accepted.
    const auto recusa = VerificarVendedor(
        ds, EstadoVariaveis().EmpresaVisivel, [](const QString& chave) { return ConfigAtiva(chave); },
        QDate::currentDate());
    if (recusa) {
        if (!recusa->pagina.isEmpty())
            mostrarPagina(recusa->pagina);
        // The box is focused at this point when the refusal names a page. For a refusal without a
        // page it is looked up further down, and there only if a message is still to be shown.
        QLineEdit* foco = recusa->pagina.isEmpty() ? nullptr : campo(recusa->campo);
        if (recusa->mensagem.isEmpty()) { // the check has shown its own message
            FocarControle(foco, {});
            Abort();
        }
        if (!foco && campo(recusa->campo))
            foco = campo(recusa->campo);
        // The first two characters of the message are cut off before it goes to recusar. The other
        // messages of this window put ", " after the user's name, and the user's name is not added
        // here.
        recusar(recusa->mensagem.mid(2), foco, {}, recusa->tipo);
    }
    // Kept for CascataGravacao, which receives just the recno and the old name and cannot ask this
    // dataset about the state before the save.
    modelo_ = ds.fieldByName("tipousuario").asString() == "MODELO";
    nomeNovo_ = ds.fieldByName("nome").asString().trimmed();
    // The dataset already holds the new nickname, so the former one is read from the table while
    // the row there is still unwritten. A new person has none, and the empty text tells the
    // cascade that there is nothing to carry along.
    apelidoGravado_ = ds.state() == Dataset::State::Insert
                          ? QString()
                          : BuscarCampo("vendedor", &QvDbGlobal().Rede, "recno",
                                        ds.fieldByName("recno").asString(), "apelido")
                                .trimmed();
    // The number is drawn as late as this, for new rows without one, so an insertion given up
    // halfway uses none. A person being altered keeps the number.
    if (ds.state() == Dataset::State::Insert &&
        TextoParaInteiro(ds.fieldByName("id_vendedor").asString()) == 0) {
        // Zero means that no number could be obtained; the save is refused and can be tried again
        // with the data still in the boxes.
        const qint64 id = ProximoIdVendedor(QvDbGlobal().Rede);
        if (id == 0)
            recusar("não foi possível obter o número do novo funcionário, tente outra vez !!!", DbgPrincipal);
        ds.fieldByName("id_vendedor").setAsInteger(id);
    }
}

// Runs once the person's row is written and updates what hangs on it: the secrets, the tables tied
// to the nickname and the files that keep the name. It relies on modelo_, nomeNovo_ and
// apelidoGravado_ from the check of this same save.
void TCadastroVendedor::CascataGravacao(const QString& recno, const QString& nomeAntigo)
{
    Connection& rede = QvDbGlobal().Rede;
    const QString onde = " where recno=" + ColocarAspas(recno);
    // A model user is a profile to copy: it never logs in.
    if (modelo_)
        rede.execute("update vendedor set direitosenha=" + ColocarAspas("") + onde);
    // The key is the column's name. A box left empty is skipped, so saving other data keeps the
    // stored value; an empty box does not erase it.
    for (auto it = Segredos.constBegin(); it != Segredos.constEnd(); ++it) {
        const QString texto = it.value()->text();
        if (texto.isEmpty())
            continue;
        // The time clock checks its password as the login does: a salted hash of what its
        // upper-case box types.
        const QString valor = it.key() == "senha" ? GerarHashSenha(texto.trimmed().toUpper()) : texto;
        rede.execute("update vendedor set " + it.key() + "=" + ColocarAspas(valor) + onde);
    }
    // The companies a user may see and the time clock's days hang on the nickname (compared as
    // the server compares it): a new nickname takes them along, or the user would see every
    // company of the group from the next login and his timesheet would lose its punches.
    const QString apelido = principal().fieldByName("apelido").asString().trimmed();
    // Three conditions must hold: there was a nickname, there still is one, and they differ in
    // more than capitals. "ana" changed to "ANA" updates nothing, while "ana" changed to "ana2"
    // moves the rows of both tables. A table without the column is passed over.
    if (!apelidoGravado_.isEmpty() && !apelido.isEmpty() &&
        apelido.compare(apelidoGravado_, Qt::CaseInsensitive) != 0)
        for (const auto& [tabela, coluna] : {std::pair{"visiemp", "apelido"}, std::pair{"ponto", "usuario"}})
            if (ExisteFieldMySql(&rede, tabela, coluna))
                rede.execute(QString("update ") + tabela + " set " + coluna + "=" + ColocarAspas(apelido) +
                             " where " + coluna + "=" + ColocarAspas(apelidoGravado_));
    // The name was copied into other tables, so a change is carried there. The old name comes from
    // the caller and the new one from the check before the save.
    RenomearNosArquivos("funcionário", nomeAntigo, nomeNovo_, RenomearVendedor, "Alteração Vendedor",
                        "Alterado Nome");
    EncerrarLoginsSemAcesso(QDate::currentDate());
    // Closes the notice opened in VerificarAntesGravar; up to here it covered the writing and the
    // updates.
    salvando_.reset();
}

void TCadastroVendedor::VerificarExclusao()
{
    // Asks for a reason not to delete. An empty text lets the deletion go on; any other text is
    // shown and Abort stops it before a row is touched.
    Dataset& v = principal();
    const QString motivo = VerificarExclusaoVendedor(v.fieldByName("nome").asString());
    if (!motivo.isEmpty()) {
        // The commissions are told in red, the stock documents in yellow.
        const bool movimento = motivo.contains("Movimento de Estoque");
        MostrarMensagem(motivo, "Atenção", "ERRO",
                        {.cor = movimento ? Amarelo : Vermelho, .foco = DbgPrincipal});
        Abort();
    }
    // The person, the companies the nickname sees and the rights go together; the registry's
    // own delete of the row that follows finds nothing left.
    ExcluirVendedor(v.fieldByName("recno").asString(), v.fieldByName("apelido").asString(),
                    v.fieldByName("id_vendedor").asString());
}

// --- Filter and listings --------------------------------------------------------------------

void TCadastroVendedor::MontarFiltro(FiltroCadastro& filtro)
{
    // Copies the boxes into a plain structure and lets MontarFiltroVendedor write the condition,
    // so the rules of the filter do not depend on widgets.
    CriteriosVendedor k;
    const auto t = [this](const char* nome) { return filtros_.value(nome)->text(); };
    k.nome = t("EdFiltroNome");
    k.funcao = t("EdFiltroFuncao");
    k.cpf = t("EdFiltroCpf");
    k.identidade = t("EdFiltroIdentidade");
    k.setor = t("EdFiltroSetor");
    k.empresa = t("EdFiltroEmpresa");
    k.apelido = t("EdFiltroApelido");
    k.admissaoInicio = t("EdAdmissaoInicio");
    k.admissaoFim = t("EdAdmissaoFim");
    k.aniversarioInicio = t("EdAniversarioInicio");
    k.aniversarioFim = t("EdAniversarioFim");
    k.mesAdmissao = FiltroMesAdmissao->currentText();
    k.ativo = FiltroAtivo->isChecked();
    k.demitido = FiltroDemitido->isChecked();
    k.salarioDefinido = FiltroSalario->isChecked();
    // A user who sees only some companies sees only their people.
    const TEstadoVariaveis& estado = EstadoVariaveis();
    // Compares the number of visible companies with the number in the group. With 3 in the group
    // and 2 visible the list of visible ones enters the condition; with 3 and 3 no restriction by
    // company is added.
    if (estado.EmpresaVisivel.size() != estado.EmpresaGrupo.size())
        k.empresasVisiveis = estado.EmpresaVisivel;
    const FiltroVendedorMontado m = MontarFiltroVendedor(k);
    // The hint on the button tells whether a filter is in force, and it follows each new assembly
    // of the condition.
    BtFiltro->setToolTip(m.condicao.isEmpty() ? "Filtrar" : "Filtro ativo");
    // The parentheses keep the condition whole when the base joins it to others: an "or" inside it
    // cannot loosen what stands outside.
    if (!m.condicao.isEmpty())
        filtro.adicionarCondicao("(" + m.condicao + ")", m.descricao);
}

// Applies the filter and brings the title's count up to date. If the rights page was showing, the
// first page takes its place during the work and the rights page returns at the end, which loads
// the rights once for the person finally on display.
void TCadastroVendedor::aplicarFiltroLista()
{
    // The rights tree is not rebuilt for every record the filter passes over.
    const bool direitos = Pagina->tabText(Pagina->currentIndex()) == "Direitos de uso no sistema";
    if (direitos)
        Pagina->setCurrentIndex(0);
    SigaFiltroClick();
    atualizarTitulo();
    if (direitos)
        mostrarPagina("Direitos de uso no sistema");
}

void TCadastroVendedor::MontaImpressao(TImpGenerico03& cartoes)
{
    // Lays out one card per person: four lines with four pairs of caption and value each. The
    // positions fit a band 70 high, so a further line needs a taller band.
    cartoes.TituloPrincipal = "Cadastro de Vendedores";
    // The company's full name, as every listing's heading has it.
    cartoes.TituloSecundario = Settings().text("Empresa");
    cartoes.Imagem = EstadoVariaveis().EmpresaLogo;
    struct Par
    {
        // An empty caption is used where a second value follows the first under one title, as the
        // home phone does after the business phone.
        const char* rotulo;
        const char* campo;
        // The caption's left edge, the value's left edge and the value's width. The caption's
        // width is not given; it is what lies between the two edges: 36 - 5 = 31 for "Nome".
        double esquerda, esquerdaCampo, largura;
    };
    const std::pair<double, std::vector<Par>> linhas[] = {
        {2,
         {{"Nome", "nome", 5, 36, 295},
          {"Identidade", "Identidade", 337, 392, 113},
          {"CPF:", "Cpf", 513, 540, 103},
          {"Nascimento", "Aniversario", 647, 702, 33}}},
        {18,
         {{"Endereço:", "Endereco", 5, 52, 279},
          {"Bairro:", "Bairro", 337, 372, 135},
          {"Estado:", "Estado", 513, 548, 93},
          {"CEP:", "Cep", 647, 672, 63}}},
        {34,
         {{"Cidade:", "Cidade", 5, 42, 133},
          {"Email:", "Email", 179, 208, 160},
          {"Telefones", "FoneComercial", 370, 458, 145},
          {"", "FoneResidencial", 513, 590, 145}}},
        {49,
         {{"Histórico:", "Historico", 5, 46, 283},
          {"% Comissão:", "Percentual", 337, 394, 45},
          {"Valor Fixo:", "ValorFixo", 513, 564, 41},
          {"Admissão:", "Admissao", 647, 690, 60}}},
    };
    // One counter runs through the four lines, so the pairs take the columns 0 to 15 in reading
    // order. The test against the size stops the filling if the report offers fewer columns.
    size_t i = 0;
    for (const auto& [topo, pares] : linhas)
        for (const Par& p : pares)
            if (i < cartoes.Colunas.size())
                cartoes.Colunas[i++] = {.cabecalho = QString::fromUtf8(p.rotulo),
                                        .esquerda = p.esquerda,
                                        .largura = p.esquerdaCampo - p.esquerda,
                                        .campo = p.campo,
                                        .topo = topo,
                                        .topoCelula = topo,
                                        .esquerdaCelula = p.esquerdaCampo,
                                        .larguraCelula = p.largura};
    cartoes.AlturaBanda = 70;
}

// Chooses the report by the text selected in the list that EditarFuncionario filled. The known
// kinds end by returning to the grid and hiding the panel, while an unknown one is handed to the
// base's printing and returns at once.
void TCadastroVendedor::SigaImprimirVendedor()
{
    const QString tipo = CbTipoListagem->currentText();
    if (tipo == "Listagem Analítica") {
        TImpGenerico03 cartoes(principal());
        MontaImpressao(cartoes);
        cartoes.TituloTerciario =
            "(" + (descricaoFiltro().isEmpty() ? QString("Todo o Arquivo") : descricaoFiltro()) +
            ") (Total de Vendedores " + QString::number(principal().recordCount()) + ")";
        report::Report relatorio = cartoes.Montar();
        ImprimirRelatorioQR(this, relatorio, cartoes.TituloPrincipal, cartoes.TituloSecundario,
                            cartoes.TituloTerciario, "V");
    } else if (tipo == "Listagem Sintética") {
        TGenerico01 lista(principal());
        lista.Imagem = EstadoVariaveis().EmpresaLogo;
        lista.TituloPrincipal = "Listagem Sintética de Funcionário";
        lista.TituloSecundario = Settings().text("Empresa");
        // The same rule for the heading as in the analytic listing, without the count.
        lista.TituloTerciario = descricaoFiltro().isEmpty() ? "Todo o Arquivo" : descricaoFiltro();
        // Only supervisors see salaries.
        ColunasListagemSintetica(lista, TipoUsuarioAtivo.toUpper() == "SUPERVISOR");
        report::Report relatorio = lista.Montar();
        ImprimirRelatorioFortes(this, relatorio, "N", "V");
    } else if (tipo.startsWith("Despesas trabalhistas")) {
        // The template's preview brings this window back when it goes; once it has, no later
        // preview of another screen is to bring it up again.
        FormRetornoRelatorio = this;
        // The window is minimised to leave the preview in view and maximised again at the end.
        showMinimized();
        PrepararFast("1");
        // Both expense listings use the same template; what differs is the query, chosen by
        // whether the selected text ends in "mensal". The query is opened between the two
        // PrepararFast calls, into the dataset the template reads.
        AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Rede, SqlDespesasTrabalhistas(tipo.endsWith("mensal")));
        ImprimirFast("despesafuncionario23022016.fr3", "Despesas com Funcionarios", {}, {}, CbTipoListagem,
                     {});
        PrepararFast("0");
        // Cleared only if it still points to this window, so that a value set meanwhile by another
        // one is not lost.
        if (FormRetornoRelatorio == this)
            FormRetornoRelatorio = nullptr;
        showMaximized();
    } else {
        SigaImprimirClick();
        return;
    }
    DbgPrincipal->setFocus();
    PnImprimir->hide();
}

// --- Rights ---------------------------------------------------------------------------------

void TCadastroVendedor::MostrarDireitos()
{
    // Shows the rights of the current person. The stored list is first brought up to date if it is
    // behind, and then the chosen group is drawn.
    EdSenhaDireito->clear(); // a stored password or its hash is never shown
    BtFiltrarDireito->setEnabled(true);
    const QString id = idAtual();
    if (id.isEmpty())
        return;
    if (DireitosDesatualizados(id)) {
        GaugeDireitos->show();
        // The callback moves the bar as the synchronisation reports its progress. Bringing the
        // rights up to date comes before drawing, or the tree would lack the ones just added.
        SincronizarDireitosUsuario(id, 0, [this](int atual, int total) {
            GaugeDireitos->setRange(0, total);
            GaugeDireitos->setValue(atual);
        });
        GaugeDireitos->hide();
    }
    // Selecting the first row emits currentRowChanged, which draws the tree. When a row is already
    // selected nothing would be emitted, so the tree is drawn by a direct call; doing both would
    // draw it twice.
    if (LbTree->currentRow() < 0)
        LbTree->setCurrentRow(0);
    else
        MontarArvoreGrupo(LbTree->currentRow());
}

// Draws the rights of one group for the current person. The index comes from the list and may be
// -1 when nothing is selected, so it is checked against the groups before use.
void TCadastroVendedor::MontarArvoreGrupo(int indice)
{
    if (indice < 0 || indice >= GruposDireitos().size() || idAtual().isEmpty())
        return;
    MontarArvoreConfig(TreeDir, GaugeDireitos, nullptr, &QvDbGlobal().Rede,
                       SqlArvoreDireitos(GruposDireitos().at(indice), idAtual()), true, false, {});
    // Has to follow the filling, as it reads the picture numbers left on the nodes.
    PintarArvore(TreeDir);
    TreeDir->show();
    // Leaves the first group current, so that the search for holders of a right starts from a
    // defined node.
    if (TreeDir->topLevelItemCount() > 0)
        TreeDir->setCurrentItem(TreeDir->topLevelItem(0));
}

// The smaller tree for mobile devices. It has no groups to choose from and is rebuilt whole each
// time its page is loaded.
void TCadastroVendedor::MontarArvoreTablet()
{
    if (idAtual().isEmpty())
        return;
    WaitCursor espera;
    MontarArvoreConfig(TreeTablet, GaugeTablet, nullptr, &QvDbGlobal().Rede, SqlArvoreTablet(idAtual()),
                       false, false, {});
    PintarArvore(TreeTablet);
    TreeTablet->show();
}

// Turns one right on or off, in either tree. The node's text gives the number of the right and its
// picture number the present state; the opposite is stored first and then shown.
void TCadastroVendedor::ArvoreDireitosDblClick(QTreeWidgetItem* no)
{
    if (!no)
        return;
    const auto numero = NumeroDireitoNo(no->text(0));
    if (!numero)
        return; // a group, module or subject node holds no right of its own
    if (!TemDireito(DireitoEditarDireitos, true))
        return;
    // 2 is granted and 1 is withheld. A granted right goes from 2 to 1 and turns red; a withheld
    // one goes to 2 and turns green.
    const bool concedido = no->data(0, PapelImagemArvore).toInt() == 2;
    AlterarDireito(idAtual(), *numero, !concedido);
    // The node alone is updated, since rebuilding the tree would close its branches and lose the
    // user's place.
    no->setData(0, PapelImagemArvore, concedido ? 1 : 2);
    no->setIcon(0, IconeDireito(!concedido));
}

void TCadastroVendedor::DireitoTotalClick()
{
    if (idAtual().isEmpty() || !TemDireito(DireitoEditarDireitos, true))
        return;
    // Changes every right at once, so the tree is drawn again afterwards instead of node by node.
    DefinirTodosDireitos(idAtual(), principal().fieldByName("apelido").asString(),
                         principal().fieldByName("nome").asString(), true);
    MontarArvoreGrupo(LbTree->currentRow());
}

void TCadastroVendedor::NenhumDireitoClick()
{
    if (idAtual().isEmpty() || !TemDireito(DireitoEditarDireitos, true))
        return;
    DefinirTodosDireitos(idAtual(), principal().fieldByName("apelido").asString(),
                         principal().fieldByName("nome").asString(), false);
    MontarArvoreGrupo(LbTree->currentRow());
}

void TCadastroVendedor::CriarDireitosClick(bool conceder)
{
    // The menu is enabled by the right to the page, while changing rights asks for
    // DireitoEditarDireitos; hence the check here as well.
    if (idAtual().isEmpty() || !TemDireito(DireitoEditarDireitos, true))
        return;
    RecriarDireitos(idAtual(), principal().fieldByName("apelido").asString(), conceder);
}

// Opens the panel where the name of the source person is typed; the copy itself is done by
// BtEscolherVendedorSigaClick.
void TCadastroVendedor::CopiarPerfilClick()
{
    if (!BtClonar->isEnabled())
        return;
    // The panel takes its final size before it is centred, as the position is worked out from that
    // size.
    PnCopiarPerfil->adjustSize();
    CentralizarPainel(PnCopiarPerfil, EdPerfilOrigem, width(), height(), true, {});
}

// Copies the rights of the person named in the panel to the person on display. It passes through
// the right, the name and a confirmation before anything is written, and the panel stays open on a
// refusal so that the name can be corrected.
void TCadastroVendedor::BtEscolherVendedorSigaClick()
{
    if (!TemDireito(DireitoEditarDireitos, true))
        return;
    const QString origem = EdPerfilOrigem->text().trimmed();
    if (origem.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", nome do usuário do perfil origem não pode ficar em branco  !!!",
                        "Atenção", "OK", {.cor = Vermelho, .foco = EdPerfilOrigem});
        Abort();
    }
    const QString destino = principal().fieldByName("apelido").asString();
    if (MostrarMensagem(NomeUsuario + ", o perfil de direitos de [" + destino +
                            "] será substituído pelo perfil de [" + origem + "] confirma ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
        MostrarMensagem(NomeUsuario + ", Operação não efetivada, cancelada pelo usuário  !!!", "Atenção",
                        "OK", {.cor = Vermelho, .foco = EdPerfilOrigem});
        Abort();
    }
    // Two ways of failing end in one message: a text returned by the copy and a database error
    // caught here. Empty means that the copy was done.
    QString recusa;
    try {
        recusa = CopiarPerfilDireitos(origem, idAtual());
    } catch (const SqlError& e) {
        recusa = ", a cópia do perfil falhou e nada foi alterado !!! " + e.message();
    }
    if (!recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho, .foco = EdPerfilOrigem});
        Abort();
    }
    MostrarMensagem(NomeUsuario + ", Operação de clonagem de direito concluída  !!!", "Atenção", "OK",
                    {.cor = Verde});
    PnCopiarPerfil->hide();
}

void TCadastroVendedor::BtLocalizarClick()
{
    // The tree is closed up first, so that after the search the branch opened for the match stands
    // out. An empty search therefore just collapses the tree.
    TreeDir->collapseAll();
    // Both sides are put in capitals by the same function, so the search does not depend on how
    // the text was typed.
    const QString busca = MaiusculasSql(EdLocalizarDireito->text().trimmed());
    if (busca.isEmpty())
        return;
    // The loop does not stop at the first match; each later one replaces it, so the last matching
    // node in tree order becomes current. Type more of the text to reach a particular one.
    QTreeWidgetItem* achado = nullptr;
    for (QTreeWidgetItemIterator it(TreeDir); *it; ++it)
        if (MaiusculasSql((*it)->text(0)).contains(busca))
            achado = *it;
    if (!achado) {
        MostrarMensagem(NomeUsuario + ", não foi encontrado nenhum direito com o texto parecido com [" +
                            EdLocalizarDireito->text().trimmed() + "] !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    TreeDir->setCurrentItem(achado);
    TreeDir->scrollToItem(achado);
}

// Lists the people who hold the right selected in the tree. A group or subject node has no number
// and ends the method without a message.
void TCadastroVendedor::BtFiltrarDireitoClick()
{
    QTreeWidgetItem* no = TreeDir->currentItem();
    const auto numero = no ? NumeroDireitoNo(no->text(0)) : std::nullopt;
    if (!numero)
        return;
    // The tree gives a number, while the search for holders works by the key, so the key is read
    // from the table of rights and also shown in the box.
    const QString chave =
        PrimeiroCampoSql("select nome from vensenblob where id_cfblob=" + QString::number(*numero), nullptr);
    EdDireitoFiltrar->setText(chave);
    const QStringList usuarios = UsuariosComDireito(chave);
    MostrarMensagem(NomeUsuario + ", usuários com o direito [" + chave +
                        "]: " + (usuarios.isEmpty() ? QString("nenhum") : usuarios.join(", ")) + " !!!",
                    "Atenção", "OK", {.cor = Verde});
}

// Stores the login password apart from the record's own save. It needs the right to edit rights
// and a person who already exists in the table.
void TCadastroVendedor::BtSalvarSenhaClick()
{
    if (!TemDireito(DireitoEditarDireitos, true))
        return;
    Dataset& v = principal();
    // A person being inserted has no stored row yet to receive a password.
    if (v.state() == Dataset::State::Insert || idAtual().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", salve primeiro os dados do vendedor !!!", "Atenção", "OK",
                        {.cor = Amarelo, .foco = DbgPrincipal});
        Abort();
    }
    const QString senha = EdSenhaDireito->text();
    // Saving an empty password is allowed, but it shuts the person out of the system, so it is
    // confirmed first. Any answer other than "SIM" leaves the stored password as it was.
    if (senha.isEmpty() &&
        MostrarMensagem(NomeUsuario + ", a senha está em branco: [" + v.fieldByName("apelido").asString() +
                            "] não poderá mais entrar no sistema, confirma ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return;
    GravarSenhaDireitos(idAtual(), senha);
    EdSenhaDireito->clear();
    // The number is kept before the refresh, which may leave another row current; locate then
    // brings the same person back. The refresh also updates the mark that tells whether there is a
    // password.
    const QString id = idAtual();
    v.refresh();
    v.locate({"id_vendedor"}, {id}, true);
}

// --- Other pages ----------------------------------------------------------------------------

void TCadastroVendedor::TestarFormulaClick()
{
    // Tries the formula as typed, saved or not, against a number made for the test. Both the
    // formula with its digits in place and the resulting password are shown, so the user can
    // compare them.
    const QString numero = NumeroDesafio();
    LbNumero->setText(numero);
    QString transformado = EdFormula->text().toUpper();
    const QString letras = "ABCDE";
    // A is the first digit, B the second, up to E. With the number 12345, (A+B*C*D) is shown as
    // (1+2*3*4). The number must have at least five digits for at(i) to be valid.
    for (int i = 0; i < 5; ++i)
        transformado.replace(letras.at(i), numero.at(i));
    EdTransformado->setText(transformado);
    // The calculation receives the formula with its letters and the number, not the text shown
    // above, which is there for reading. The result is shown as a whole number.
    LbSenha->setText(QString::number(TextoParaInteiro(RespostaDesafio(EdFormula->text().toUpper(), numero))));
}

void TCadastroVendedor::BtIncluirObsClick()
{
    Dataset& v = principal();
    if (v.isEmpty() || !TemDireito(DireitoObservacaoAlterar, true))
        return;
    // A pending change is saved first, because the refresh after the memo reads the record from
    // the server again. For a new person this also gives the row that the note will be written to.
    if (v.state() == Dataset::State::Edit || v.state() == Dataset::State::Insert)
        GravarClick();
    // Read after the save, so that a record just inserted already has its own.
    const QString recno = v.fieldByName("recno").asString();
    TFrmComplementarMemo memo(this);
    // The editor writes to the table by itself. If it reports success the list is read again and
    // the same person found, which puts the new text on the page.
    if (memo.Ativar("vendedor", "observacao", recno, "Observação")) {
        v.refresh();
        v.locate({"recno"}, {recno}, true);
        DbObservacao->setFocus();
    }
}

void TCadastroVendedor::BtIncluirAtividadeClick()
{
    if (principal().isEmpty())
        return;
    auto* grade = findChild<ctrlTDBGrid*>("DbgAtividade");
    DbgEnter(grade);
    Dataset& a = *atividades_;
    // A link already being typed is left as it is; a second insertion would disturb it.
    if (a.state() != Dataset::State::Browse)
        return;
    a.append();
    // append gives an empty row; the person's number and the zero activity are filled in here so
    // that the link belongs to someone from the start.
    PreencherPadroes(a);
    grade->setFocus();
}

void TCadastroVendedor::BtAlterarAtividadeClick()
{
    Dataset& a = *atividades_;
    DbgEnter(findChild<ctrlTDBGrid*>("DbgAtividade"));
    // Editing starts only from rest and on an existing row; in any other state the click changes
    // nothing.
    if (a.active() && !a.isEmpty() && a.state() == Dataset::State::Browse)
        a.edit();
}

void TCadastroVendedor::BtSalvarAtividadeClick()
{
    Dataset& a = *atividades_;
    if (!a.active())
        return;
    // With nothing pending the current link is put in edit, so that the save passes through the
    // checks like any other. An empty list has nothing to save.
    if (a.state() == Dataset::State::Browse) {
        if (a.isEmpty())
            return;
        a.edit();
    }
    // The activities grid is made the active one before GravarClick, which takes no argument to
    // say what should be saved.
    DbgEnter(findChild<ctrlTDBGrid*>("DbgAtividade"));
    GravarClick();
    // The grid shows the activity's name, which only the reopened links carry.
    if (a.state() == Dataset::State::Browse)
        abrirAtividades();
}

void TCadastroVendedor::BtExcluirAtividadeClick()
{
    Dataset& a = *atividades_;
    if (!a.active() || a.isEmpty())
        return;
    // A half-typed change is dropped first, so the question and the deletion refer to a stored
    // link.
    if (a.state() != Dataset::State::Browse)
        a.cancel();
    const QString nome = a.fieldByName("nomeatividade").asString();
    // The question depends on the configuration "confirmaexclusao"; when it is off the link goes
    // without asking.
    if (ConfigAtiva("confirmaexclusao") && MostrarMensagem(NomeUsuario + ", deseja excluir [" + nome + "] ?",
                                                           "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return;
    a.remove();
}

void TCadastroVendedor::BtIncluirEmpresaClick()
{
    if (principal().isEmpty())
        return;
    auto* grade = findChild<ctrlTDBGrid*>("DbgEmpresa");
    DbgEnter(grade);
    Dataset& e = *empresas_;
    // The companies may not have been read yet, so they are opened for this person before the
    // state is tested.
    if (!e.active())
        abrirEmpresas();
    if (e.state() != Dataset::State::Browse)
        return;
    // beforeInsert asks for the companies' own right at this point and leaves by Abort if it is
    // missing, so nothing is added.
    e.append();
    PreencherPadroes(e);
    grade->setFocus();
}

void TCadastroVendedor::BtAlterarEmpresaClick()
{
    Dataset& e = *empresas_;
    DbgEnter(findChild<ctrlTDBGrid*>("DbgEmpresa"));
    if (e.active() && !e.isEmpty() && e.state() == Dataset::State::Browse)
        e.edit();
}

void TCadastroVendedor::BtSalvarEmpresaClick()
{
    Dataset& e = *empresas_;
    if (!e.active())
        return;
    // Same course as for the activities: at rest, the current row goes into edit and is saved with
    // its checks. No reopening is needed afterwards, as the name shown is a column of the table
    // itself.
    if (e.state() == Dataset::State::Browse) {
        if (e.isEmpty())
            return;
        e.edit();
    }
    DbgEnter(findChild<ctrlTDBGrid*>("DbgEmpresa"));
    GravarClick();
}

void TCadastroVendedor::BtExcluirEmpresaClick()
{
    Dataset& e = *empresas_;
    if (!e.active() || e.isEmpty())
        return;
    if (e.state() != Dataset::State::Browse)
        e.cancel();
    // Cancelling an insertion may leave the list empty, so it is tested again before the removal.
    if (!e.isEmpty())
        e.remove();
}

// Opens the calendar for one of the two dates of the Parlenk page, with the field as its target.
void TCadastroVendedor::CalendarioParlenk(const QString& coluna, QWidget* rotulo)
{
    Dataset& v = principal();
    if (!v.active() || v.isEmpty())
        return;
    // The date is the record's: its edit is asked for as typing asks (the alter right, the
    // question); a refused one opens no calendar.
    DbgEnter(DbgPrincipal);
    if (v.state() == Dataset::State::Browse && !PedirEdicao())
        return;
    // The picker opens at the caption's right edge, level with its top.
    const QPoint canto = rotulo ? rotulo->mapToGlobal(QPoint(rotulo->width(), 0)) : QPoint();
    // The point is handed over as top and then left, the reverse of the usual x and y. Without a
    // caption the picker opens at the corner of the screen.
    MostrarCalendario(nullptr, CampoAlvo{&v, coluna}, canto.y(), canto.x());
}

// Links the person to the activities of his sector that he does not have yet. The database does it
// in one statement, and `not exists` lets it be repeated: with activities 3, 5 and 8 in the sector
// and 5 already linked, 3 and 8 are added, and a second run adds nothing.
void TCadastroVendedor::BtImportarSetorClick()
{
    const QString id = idAtual();
    // Importing adds links, so it follows the state of the "Incluir" button and also holds when
    // the method is reached by another way than its own button.
    if (id.isEmpty() || !BtIncluirAtividade || !BtIncluirAtividade->isEnabled())
        return;
    const QString setor = principal().fieldByName("id_setor").asString();
    RunInTransaction(QvDbGlobal().Rede, [&] {
        QvDbGlobal().Rede.execute(
            "insert into vendedoratividade (id_vendedor,id_atividade) select " + ColocarAspas(id) +
            ",a.recno from icatividade a where a.id_setor=" + ColocarAspas(setor) +
            " and not exists (select 1 from vendedoratividade v where v.id_vendedor=" + ColocarAspas(id) +
            " and v.id_atividade=a.recno)");
    });
    // The rows were written behind the dataset's back, so it is opened again to show them.
    abrirAtividades();
    MostrarMensagem(NomeUsuario + " captura de atividades realizada com sucesso !!!", "Sucesso", "OK",
                    {.cor = Verde});
    if (auto* grade = findChild<ctrlTDBGrid*>("DbgAtividade"))
        grade->setFocus();
}

// Replaces one of the four pictures of the current person. The picture is edited through fotos_,
// and the strip is read again afterwards, so what is shown is what was stored, even if the choice
// was cancelled.
void TCadastroVendedor::CarregarFoto(int lado)
{
    if (principal().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", arquivo vazio. Verifique !!!", "Atenção", "OK",
                        {.cor = Vermelho, .foco = DbgPrincipal});
        return;
    }
    // The photos are the person's picture everywhere else: changing them is a right of its own.
    if (!TemDireito(DireitoFotoAlterar, true))
        return;
    // A pending change of the person is saved before the same row is edited through the second
    // dataset.
    if (principal().state() != Dataset::State::Browse)
        GravarClick();
    if (fotos_->isEmpty())
        return;
    // 100 uses the plain column "foto"; for the others both marks take the size, so 48 gives
    // "foto48x48".
    const QString coluna = lado == 100 ? "foto" : QString("foto%1x%1").arg(lado);
    fotos_->edit();
    TFrmQvFoto foto(this);
    foto.SalvarFotoBanco(this, Qt::WindowMaximized, fotos_.get(), coluna, lado, lado, {}, true);
    abrirFotos();
}

void TCadastroVendedor::CapturarAssinaturaClick()
{
    if (principal().isEmpty())
        return;
    const FotoEscolhida escolha =
        TFrmQvFoto::EscolherFoto()("JPEG Image File (*.jpg *.jpeg);;Bitmap (*.bmp)");
    // Covers both ways of having nothing to save: the choice was given up, or the file could not
    // be read as an image.
    if (!escolha.escolhida || escolha.imagem.isNull())
        return;
    gravarAssinatura(escolha.imagem);
}

// Common end of the file and clipboard ways. The picture is turned into JPEG in memory, the record
// is put in edit, and the bytes go into the column and are saved with the record.
void TCadastroVendedor::gravarAssinatura(const QImage& imagem)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPG", 100);
    // The picture is saved with the record and its rules, together with what else was typed.
    DbgEnter(DbgPrincipal);
    // When the edit is refused the method ends here, with neither the record nor the picture on
    // the page changed.
    if (!PedirEdicao(true))
        return;
    principal().fieldByName("assinatura").setAsBytes(jpeg);
    if (ImAssinatura)
        ImAssinatura->setPixmap(QPixmap::fromImage(imagem));
    GravarClick();
}

void TCadastroVendedor::ColarAssinaturaClick()
{
    if (principal().isEmpty())
        return;
    const QImage imagem = QApplication::clipboard()->image();
    if (imagem.isNull()) {
        MostrarMensagem(NomeUsuario + ", não existe imagem na área de transferência !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    gravarAssinatura(imagem);
}

void TCadastroVendedor::LimparAssinaturaClick()
{
    if (principal().isEmpty())
        return;
    DbgEnter(DbgPrincipal);
    if (!PedirEdicao(true))
        return;
    // Deleting goes through the same edit and save as a new signature; the column is left null or
    // empty by the field's clear and the page follows.
    principal().fieldByName("assinatura").clear();
    if (ImAssinatura)
        ImAssinatura->clear();
    GravarClick();
}

void TCadastroVendedor::ImAcessoTabela(const QString& tabela, const QString& direito)
{
    // Opens the auxiliary table under its own right. Just the sector needs work afterwards,
    // because its names are kept in a list of this window.
    AbrirCadastroTabela(tabela, {}, direito, DbgPrincipal, {}, {});
    if (tabela != "setor")
        return;
    // A sector renamed or added there shows at once; the person stays the current row.
    if (!principal().isEmpty()) {
        const QString recno = principal().fieldByName("recno").asString();
        principal().refresh();
        principal().locate({"recno"}, {recno}, true);
    }
    // Fills the sector list again and puts the current person's sector back in the box, so it
    // comes after the record was read anew.
    CarregarSetores();
}

// Order matters here: the observations are treated first, then mouse presses on photos and on an
// empty tree, then the keys. Returning true stops the event at this point; whatever is not treated
// goes on to the base, which has key rules of its own.
bool TCadastroVendedor::eventFilter(QObject* objeto, QEvent* event)
{
    if (DbObservacao && (objeto == DbObservacao || objeto == DbObservacao->viewport())) {
        auto* incluir = findChild<QPushButton*>("BtIncluirObs");
        // A click opens the editor when the user may add notes. Without that right the event goes
        // on, so the text can still be selected and copied.
        if (event->type() == QEvent::MouseButtonPress && incluir && incluir->isEnabled()) {
            BtIncluirObsClick();
            return true;
        }
        if (event->type() == QEvent::KeyPress && objeto == DbObservacao) {
            const auto* tecla = static_cast<QKeyEvent*>(event);
            // Modifier chords and the keys that only move through the text leave it alone.
            static const QSet<int> navegacao{
                Qt::Key_Clear,      Qt::Key_Pause, Qt::Key_CapsLock, Qt::Key_PageUp,
                Qt::Key_PageDown,   Qt::Key_End,   Qt::Key_Home,     Qt::Key_Left,
                Qt::Key_Up,         Qt::Key_Right, Qt::Key_Down,     Qt::Key_NumLock,
                Qt::Key_ScrollLock, Qt::Key_Shift, Qt::Key_Control,  Qt::Key_Alt};
            // Letting chords through keeps copying with Ctrl+C possible, and the movement keys let
            // the user scroll the text.
            if (tecla->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier) ||
                navegacao.contains(tecla->key()))
                return false;
            BtIncluirObsClick();
            return true;
        }
    }
    // A click on a photo box loads its size as a click on its caption does; the right button
    // posts a pending change and opens the help menu.
    // Its caption does the same; its left click is the button's own.
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton botao = static_cast<QMouseEvent*>(event)->button();
        // Any button but the left one, on a photo box or its caption.
        const auto outroBotao = [&](QWidget* alvo) {
            // With no person there is nothing to save and no photo to speak of, so the message
            // comes before the other steps.
            if (principal().isEmpty()) {
                MostrarMensagem(NomeUsuario + ", arquivo vazio. Verifique !!!", "Atenção", "OK",
                                {.cor = Vermelho, .foco = DbgPrincipal});
                return;
            }
            if (principal().state() != Dataset::State::Browse)
                GravarClick();
            if (botao == Qt::RightButton)
                HelpVisual(alvo, botao);
        };
        // The left button is left out because the caption is a push button whose clicked signal
        // already loads the photo; treating it here would load it twice.
        if (objeto->property("ladoFoto").isValid() && botao != Qt::LeftButton) {
            outroBotao(static_cast<QWidget*>(objeto));
            return true;
        }
        for (auto it = Fotos.constBegin(); it != Fotos.constEnd(); ++it)
            if (objeto == it.value()) {
                // A photo box has no clicked signal, so the left button is served here, with the
                // size taken from the map's key.
                if (botao == Qt::LeftButton)
                    CarregarFoto(it.key());
                else
                    outroBotao(it.value());
                return true;
            }
    }
    // An empty tree means that the person has no rights recorded yet. The user is told how to
    // create them and the focus goes back to the list.
    if (TreeDir && objeto == TreeDir->viewport() && event->type() == QEvent::MouseButtonPress &&
        TreeDir->topLevelItemCount() == 0) {
        MostrarMensagem(
            NomeUsuario +
                ", esse funcionário ainda não tem nenhum direito definido click no botão (copiar) para "
                "criar o perfil de direitos !!!",
            "Atenção", "OK", {.cor = Amarelo});
        DbgPrincipal->setFocus();
        return true;
    }
    // Plain Alt+R, with neither Ctrl nor Shift. The button's own shortcut was removed in the
    // constructor so that this is the one place that answers.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_R &&
        (static_cast<QKeyEvent*>(event)->modifiers() &
         (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier)) == Qt::AltModifier) {
        RefreshClick();
        return true;
    }
    // Insert in the activities grid is that page's "Incluir", under its own right.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
        objeto == findChild<ctrlTDBGrid*>("DbgAtividade")) {
        // The key is consumed even when the button is disabled; otherwise the base could start an
        // insertion that this page's right does not allow.
        if (BtIncluirAtividade && BtIncluirAtividade->isEnabled())
            BtIncluirAtividadeClick();
        return true;
    }
    // In the two detail grids F3 opens their own choosers. For the main grid the key goes on to
    // the base, which comes back through TeclaF3.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (objeto == findChild<ctrlTDBGrid*>("DbgEmpresa")) {
            EscolherEmpresaAcessivel();
            return true;
        }
        if (objeto == findChild<ctrlTDBGrid*>("DbgAtividade")) {
            EscolherAtividade();
            return true;
        }
    }
    return TCadastroBase::eventFilter(objeto, event);
}

bool TCadastroVendedor::TeclaF3(const QString& coluna)
{
    // The list's company column chooses among the companies the user sees. The choice is the
    // company's description as the group writes it: the name rule is for what the user types.
    if (coluna.compare("empresa", Qt::CaseInsensitive) != 0)
        return false;
    // The field's rule is set aside while the chosen name is stored, so its capitals stay as the
    // group writes them. The guard puts the rule back on every way out, an exception included;
    // without it typed names would no longer be adjusted.
    Field& empresa = principal().fieldByName("empresa");
    auto regra = std::move(empresa.onSetText);
    empresa.onSetText = nullptr;
    const auto devolver = qScopeGuard([&] { empresa.onSetText = std::move(regra); });
    return F3AtividadeEmpresa(coluna);
}

void TCadastroVendedor::closeEvent(QCloseEvent* event)
{
    // Brings back the messenger that the constructor minimised, under the same configuration key,
    // so the two calls have to be kept as a pair.
    if (ConfigLocalAtiva("troperativo"))
        FormAbertoPorNome("TropperUsuario", wsNormal, true);
    TCadastroBase::closeEvent(event);
}

// Reads the list again and returns to the same person. It works only from rest, with an open
// dataset and no pending change.
void TCadastroVendedor::RefreshClick()
{
    // A pending change is the user's to save or cancel first: reading again would drop it.
    Dataset& v = principal();
    if (!v.active() || v.state() != Dataset::State::Browse)
        return;
    const QString recno = v.isEmpty() ? QString() : v.fieldByName("recno").asString();
    v.refresh();
    // If the person was deleted meanwhile, locate finds nobody and the list stays on the row where
    // the refresh left it.
    if (!recno.isEmpty())
        v.locate({"recno"}, {recno}, true);
    atualizarTitulo();
    // Called directly because the contents of the row may have changed even if the position has
    // not; it renews the legend, the photos and the page on display.
    Scroll();
}

// Chooses a company of the group for the current row of the companies grid. The choice is put in
// the field and waits for "Salvar", where an empty name is refused.
void TCadastroVendedor::EscolherEmpresaAcessivel()
{
    if (principal().isEmpty())
        return;
    const QString escolhida = AbrirAjudaF3("Empresa", "rede", "Descricao", {}, {}, "Empresas do Grupo", 150,
                                           0, 0, 300, {}, "Descricao", {}, nullptr, {}, true, {}, {});
    if (escolhida.isEmpty())
        return;
    Dataset& e = *empresas_;
    if (!e.active())
        abrirEmpresas();
    // At rest, an empty list receives a new row and a filled one has its current row changed. If a
    // row is already being inserted or edited, the choice goes into that one; to add a company to
    // a filled list, "Incluir" comes first.
    if (e.state() == Dataset::State::Browse) {
        if (e.isEmpty()) {
            e.append();
            PreencherPadroes(e);
        } else {
            e.edit();
        }
    }
    e.fieldByName("descricao").setAsString(escolhida);
}

// Same course as for the companies, with one difference: the chooser gives the activity's number
// and not its name, since the link stores the number.
void TCadastroVendedor::EscolherAtividade()
{
    if (principal().isEmpty())
        return;
    const QString recno =
        AbrirAjudaF3("icatividade", "rede", "NomeAtividade", {}, {}, "Relação de Atividades", 300, 0, 0, 450,
                     {}, "recno", {}, nullptr, {}, true, {}, "parlenkatividadever");
    // Nothing chosen, or a text that is no number, counts as 0 and leaves the link as it is.
    if (TextoParaInteiro(recno) == 0)
        return;
    Dataset& a = *atividades_;
    if (a.state() == Dataset::State::Browse) {
        if (a.isEmpty()) {
            a.append();
            PreencherPadroes(a);
        } else {
            a.edit();
        }
    }
    // The name in the grid comes from the join, so it shows after BtSalvarAtividadeClick has saved
    // the link and opened the list again.
    a.fieldByName("id_atividade").setAsString(recno);
}

// Makes the window known by its class name, so that it can be opened without the caller knowing
// the class. Has to run before anyone asks for that name.
void RegistrarJanelasVendedor()
{
    // The function stored here builds a new window at each call and opens it without a name, which
    // gives the non-blocking form with the focus on the list.
    RegistrarJanela("TCadastroVendedor", [] {
        auto* janela = new TCadastroVendedor;
        janela->EditarFuncionario();
    });
}
