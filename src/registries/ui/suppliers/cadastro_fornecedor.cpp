/*
 * Runs the supplier registry window on top of TCadastroBase: the list, its pages and filters, the
 * checks before saving and deleting, a printed listing and mailing labels. The constructor opens
 * the main dataset, builds the pages and hangs input rules on the fields. Scroll saves pending
 * contacts and evaluations, then reloads both for the current supplier. VerificarAntesGravar keeps
 * the accepted trade name in nomeNovo_, which CascataGravacao later uses for the rename. A refusal
 * leaves by exception, so a step placed after one must not be relied on to run.
 */
#include "registries/ui/suppliers/cadastro_fornecedor.h"

#include "registries/suppliers/fornecedor_regras.h"

#include "registries/cliente_campos.h"
#include "registries/endereco_cep.h"
#include "registries/ui/consulta_cnpj.h"
#include "registries/ui/mala_direta.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/net/internet.h"
#include "core/services/mensagem.h"
#include "core/session/estado_empresa.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/imp_generico.h"
#include "widgets/form_routines.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/window_helpers.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Gives the base class what it needs to serve this table: the fields it works by, the captions and
// the names of the rights. The field names must match columns of fornec.
OpcoesCadastro OpcoesFornecedor()
{
    OpcoesCadastro o;
    o.tabela = "fornec";
    o.campoNome = "Fantasia";
    o.campoCodigo = "id_fornecedor";
    o.campoEmail = "Email";
    o.campoInativo = "inatividade";
    o.titulo = "Fornecedores";
    o.plural = "Fornecedore(s)";
    o.pluralTodos = "Fornecedores";
    o.tituloInclusao = "Inclusão de Fornecedor";
    o.moduloImpressao = "Cadastro Fornecedor";
    o.tituloFiltro = "Filtrar fornecedor";
    o.tituloImprimir = "Imprimir Fornecedor";
    o.dicaBusca = "Localizar fornecedor ( Alt +B )";
    o.dicaFiltro = "Selecionar fornecedores ( Alt + F )";
    o.direitoIncluir = "AeiIncluirFornec";
    o.direitoAlterar = "AeiAlterarFornec";
    o.direitoExcluir = "AeiExcluirFornec";
    o.direitoImprimir = "AeiImprimirFornec";
    o.camposDecimais = {"desconto"};
    return o;
}

} // namespace

// The order in the body matters: abrir() precedes colunasGrade() and montarPaginas(), which work
// with fields of the main dataset. The two detail datasets are made in the initialiser list
// because gradeDetalhe binds them while the pages are built.
TCadastroFornecedor::TCadastroFornecedor(QWidget* parent)
    : TCadastroBase(OpcoesFornecedor(), parent),
      contatos_(std::make_unique<Dataset>(&QvDbGlobal().Rede, "forneccontato")),
      avaliacoes_(std::make_unique<Dataset>(&QvDbGlobal().Rede, "fornecavaliacao"))
{
    setObjectName("CadastroFornecedor");
    montarFiltros();
    abrir();
    // The list shows who the supplier is; the rest of the row is on the pages.
    colunasGrade({"id_fornecedor", "empresa", "fantasia", "nome", "contato", "atividade", "desconto"},
                 {"Registro", "Empresa (F3)", "Nome Fantasia", "Razão Social", "Nome do Contato",
                  "Atividade [ F3 ]", "Desconto"});
    montarPaginas();
    // Recipient labels only: a supplier has no sender, billing or contact options.
    PnMalaDireta = new TPainelMalaDireta(
        this, principal(),
        [](const ValorColuna& valor, bool, bool) { return TextoEtiquetaFornecedor(valor); }, false,
        DbgPrincipal);
    // Mailing labels follow the print button: whoever finds that one disabled finds this one
    // disabled too.
    BtMalaDireta->setEnabled(BtImprimir->isEnabled());
}

namespace {

// The supplier's coded fields whose captions open their lookup tables; the state refocuses the
// list grid when refused.
struct LinkFornecedor
{
    // Its objeto names the caption and its coluna the page field; an empty coluna marks the
    // state's entry.
    LinkTabela link;
    const char* nomeTabela; // in the hint
};

// The click handlers keep a reference to their entry, so this table needs static storage and must
// not become a local of montarRotulos.
constexpr LinkFornecedor LinksFornecedor[] = {
    {{"LbCidade", "cidade", "cidade", "cidadever"}, "Cidade"},
    {{"LbLogradouro", "logradouro", "logradouro", "logradourover"}, "Logradouro"},
    {{"LbBairro", "bairro", "bairro", "bairrover"}, "Bairro"},
    {{"LbCep", "cep", "cep", "cepver"}, "CEP"},
    {{"LbPais", "pais", "pais", "paisver"}, "País"},
    {{"LbAtividade", "atividade", "atividad", "clienteveratividadetipocli"}, "Atividade"},
    {{"LbEstado", "", "estado", "estadover"}, "Estado"},
};

// The supplier's qualification is one of these; older rows may hold another text.
const QStringList QualificacoesFornecedor = {"ATRASA", "BOM", "OTIMO", "REGULAR", "RUIM"};

} // namespace

// Turns the captions of the coded fields into buttons that open the lookup tables. It needs the
// page boxes, so it runs after the last page is added.
void TCadastroFornecedor::montarRotulos()
{
    for (const auto& l : LinksFornecedor) {
        const QString coluna = l.link.coluna;
        // The state's entry has no column, so its box is asked for by the fixed name "estado".
        QLineEdit* caixa = campoPagina(coluna.isEmpty() ? QStringLiteral("estado") : coluna);
        QPushButton* b = rotuloClicavel(
            l.link.objeto, caixa, "Click aqui para Editar a Tabela de " + QString::fromUtf8(l.nomeTabela));
        // A caption that yields no button is passed over and the others are still connected.
        if (!b)
            continue;
        QWidget* foco = coluna.isEmpty() ? static_cast<QWidget*>(DbgPrincipal) : caixa;
        connect(b, &QPushButton::clicked, this, [this, &l, foco] { abrirLink(l.link, foco); });
    }
}

// Adds the tabs in the order they appear, then sets the field rules. The rules and the drop-down
// lists reach their boxes through campoPagina, so they must come after the pages that create them.
void TCadastroFornecedor::montarPaginas()
{
    QWidget* complemento =
        adicionarPagina("Complemento",
                        {{"tipocli", "Qualificação", Rotina::Maiusculas, QualificacoesFornecedor},
                         {"atividade", "Atividade [ F3 ]", Rotina::Maiusculas},
                         {"fonecomercial", "Fone comercial"},
                         {"foneresidencial", "Fone res / celular"},
                         {"fax", "Fax"},
                         {"cgc", "CNPJ"},
                         {"inscricaoestadual", "Insc. Estadual"},
                         {"cpf", "C.P.F."},
                         {"clientedesde", "Fornecedor Desde", Rotina::DataNula},
                         {"fundacao", "Fundação", Rotina::DataNula},
                         {"email", "E-Mail"},
                         {"historico", "Obs.:"},
                         {"contato", "Nome do Contato"},
                         {"logradouro", "Logradouro"},
                         {"endereco", "Endereço"},
                         {"numero", "Número"},
                         {"bairro", "Bairro"},
                         {"cidade", "Cidade"},
                         {"cep", "CEP"},
                         {"inatividade", "Desativado", Rotina::DataNula},
                         {"estado", "UF - Estado"},
                         {"pais", "País"}},
                        principal());
    // "Pesquisar CNPJ" stands under the CNPJ box.
    if (auto* form = qobject_cast<QFormLayout*>(complemento->layout())) {
        // getWidgetPosition leaves linha untouched when the box is not in this form, so -1 would
        // put the button on row 0. For a box on row 5 the button goes to row 6.
        int linha = -1;
        QFormLayout::ItemRole papel;
        form->getWidgetPosition(campoPagina("cgc"), &linha, &papel);
        auto* cnpj = new QPushButton("Pesquisar CNPJ", complemento);
        cnpj->setObjectName("LbCnpj");
        cnpj->setFlat(true);
        // Without focus the button does not make the CNPJ box lose its own, which is why
        // LbCnpjClick has to read the boxes itself.
        cnpj->setFocusPolicy(Qt::NoFocus);
        cnpj->setToolTip("Pesquisar CNPJ na Sefaz");
        form->insertRow(linha + 1, QString(), cnpj);
        connect(cnpj, &QPushButton::clicked, this, [this] { LbCnpjClick(); });
    }
    adicionarPagina("Condições Comerciais",
                    {{"desconto", "Desconto"},
                     {"diaspagar1", "P1"},
                     {"diaspagar2", "P2"},
                     {"diaspagar3", "P3"},
                     {"diaspagar4", "P4"},
                     {"diaspagar5", "P5"},
                     {"diaspagar6", "P6"},
                     {"diaspagar7", "P7"},
                     {"identificaestrangeiro", "Identificação estrangeiro"},
                     {"contribuinte", "Contibuinte que paga ICMS"},
                     {"dadosbancarios", "Dados Bancários"},
                     {"pix", "Pix"}},
                    principal());
    tituloDeGrupo(campoPagina("diaspagar1"), " Dias  para Pagamento a Prazo ");
    // gradeDetalhe adds its tab at once, so the place of this call puts Contato between the
    // commercial and the fiscal page; the evaluation grid below works the same way.
    DbgContato = gradeDetalhe(
        *contatos_, "forneccontato", "Contato",
        {"cargo", "contato", "aniversario", "telefone", "email", "endereco", "bairro", "cep"},
        {"Cargo", "Nome contato", "Aniversário", "Telefone", "Email", "Endereço", "Bairro", "Cep"});
    adicionarPagina("Fiscal",
                    {{"suframa", "Suframa"},
                     {"codigoparticipante", "Identificação do Participante"},
                     {"reteriss", "Fornecedor de serviço com retenção de ISS"}},
                    principal());
    DbgAvaliacao = gradeDetalhe(
        *avaliacoes_, "fornecavaliacao", "Avaliação",
        {"ocorrenciaquando", "ocorrenciaquem", "registradoquando", "registroquem", "descricao", "pontuacao"},
        {"Quando", "Responsável [ F3 ]", "Registrado", "Quem digitou", "Descrição", "Nota"});
    adicionarPagina("Extra", {{"extra1", "Extra 1"}, {"extra2", "Extra 2"}}, principal());
    // Brings the first tab to the front, whichever became current while the pages were added.
    Pagina->setCurrentIndex(0);
    montarRotulos();

    Dataset& f = principal();
    // The names typed in the list lose what breaks the system's SQL text; the letters stay as typed.
    for (const char* coluna : {"empresa", "fantasia", "nome"})
        f.fieldByName(coluna).onSetText = [](Field& campo, const QString& texto) {
            campo.setAsString(TextoMaiusculas(texto, false));
        };
    // A trade name also fills a blank legal name, while one already there is kept.
    // EditarFornecedor takes this rule off for a moment, so it must stay in onValidate.
    f.fieldByName("fantasia").onValidate = [this](Field& campo) {
        Field& nome = principal().fieldByName("nome");
        if (nome.asString().trimmed().isEmpty())
            nome.setAsString(campo.asString());
    };
    // CPF and CNPJ are checked as typed; a refused value is not stored.
    f.fieldByName("cpf").onSetText = [this](Field& campo, const QString& texto) {
        const QString motivo = VerificarCpfFornecedor(texto, principal().fieldByName("fantasia").asString(),
                                                      principal().fieldByName("nome").asString());
        // A reason that begins with "CPF" is shown as "ERRO", another as "OK". The value is stored
        // right below with no else, which holds because recusar does not return.
        if (!motivo.isEmpty())
            recusar(motivo, campoPagina("cpf"), {}, motivo.startsWith("CPF") ? "ERRO" : "OK");
        campo.setAsString(texto);
    };
    f.fieldByName("cgc").onSetText = [this](Field& campo, const QString& texto) {
        // The check sees the text as typed; upper case is applied afterwards, to the stored value.
        if (!CnpjDigitadoAceito(texto))
            recusar("dígito verificador do CNPJ incorreto. Verifique !!!", campoPagina("cgc"));
        // The letters of an alphanumeric CNPJ are stored in upper case.
        campo.setAsString(texto.toUpper());
    };
    // A CEP typed into its box brings its address; one the CNPJ lookup writes is stored as it is.
    connect(campoPagina("cep"), &QLineEdit::textEdited, this, [this] { cepDigitado_ = true; });
    f.fieldByName("cep").onSetText = [this](Field& campo, const QString& texto) {
        // exchange reads and clears the mark in one step, and it stands first so that an emptied
        // box clears it too. textEdited fires for the user's typing and not for setText, so one
        // typed CEP brings one lookup.
        if (!std::exchange(cepDigitado_, false) || texto.trimmed().isEmpty()) {
            campo.setAsString(texto);
            return;
        }
        // This path does not store the text itself: AplicarCep receives the field along with the
        // record. The focus then goes to the number, which the user still has to type.
        AplicarCep(principal(), campo, texto.trimmed(), "assim que puder");
        mostrarPagina("Complemento");
        if (QLineEdit* numero = campoPagina("numero"))
            numero->setFocus();
    };
    montarSuspensas();
    f.fieldByName("codigoparticipante").onSetText = [this](Field& campo, const QString& texto) {
        bool ok = false;
        const QString t = texto.trimmed();
        // An empty text passes and is stored empty. "15" is accepted; "0", "-5", "12a" and a
        // number too large for 64 bits are refused, since a failed conversion gives 0.
        if (!t.isEmpty() && (t.toLongLong(&ok) <= 0 || !ok)) {
            // The field is cleared before recusar because nothing after that call runs.
            campo.clear();
            recusar("o código do participante só pode ser numerico inteiro !!!",
                    campoPagina("codigoparticipante"));
        }
        campo.setAsString(t);
    };
}

// Adds the one-pixel box that saves the record when it gains focus, then the drop-down lists of
// the coded fields. The box comes first because the table below copies its pointer.
void TCadastroFornecedor::montarSuspensas()
{
    // The state's hidden companion follows it in the tab order (a box too small to see).
    QLineEdit* estado = campoPagina("estado");
    DbEstadoApoio = new QLineEdit(estado->parentWidget());
    DbEstadoApoio->setObjectName("DbEstadoApoio");
    DbEstadoApoio->setFixedSize(1, 1);
    DbEstadoApoio->installEventFilter(this);
    // The cast is unchecked: the page that holds the state must keep a QFormLayout.
    static_cast<QFormLayout*>(estado->parentWidget()->layout())->addRow(DbEstadoApoio);
    // Tab goes from the state to the hidden box and on to the country, so leaving the state
    // forwards passes through the save in DbEstadoApoioEnter.
    QWidget::setTabOrder(estado, DbEstadoApoio);
    QWidget::setTabOrder(DbEstadoApoio, campoPagina("pais"));

    // One drop-down: the page field, the table and column it lists, the number of lines and the
    // widget that comes next. The next links run from country to city, to state, to DbEstadoApoio,
    // so filling the address in that order ends in a save.
    const struct
    {
        const char* coluna;
        const char* tabela;
        const char* listada;
        int linhas;
        QWidget* proximo;
    } suspensas[] = {
        {"bairro", "bairro", "bairro", 7, campoPagina("numero")},
        {"logradouro", "logradouro", "logradouro", 7, campoPagina("bairro")},
        {"atividade", "atividad", "Atividade", 9, campoPagina("foneresidencial")},
        {"estado", "estado", "descricao", 5, DbEstadoApoio},
        {"cidade", "cidade", "cidade", 5, estado},
        {"pais", "pais", "pais", 5, campoPagina("cidade")},
    };
    // The braces leave one option of the list at its default, between the listed column and the
    // line count.
    for (const auto& s : suspensas)
        adicionarSuspensa(campoPagina(s.coluna), {s.tabela, s.listada, {}, s.linhas, s.proximo});
}

// Completes the record from the state and saves it as soon as the hidden box gains focus.
void TCadastroFornecedor::DbEstadoApoioEnter()
{
    Dataset& f = principal();
    // When nothing is being edited, tabbing through the box must not write or save.
    if (f.state() != Dataset::State::Edit && f.state() != Dataset::State::Insert)
        return;
    // The boxes are read into the record first, so the abbreviation is derived from the state as
    // it now stands in its box.
    lerCampos();
    f.fieldByName("uf").setAsString(UfDoEstado(f.fieldByName("estado").asString().trimmed()));
    // The focus leaves the hidden box before the save; a refused save may then move it to the
    // field at fault.
    DbgPrincipal->setFocus();
    GravarClick();
}

bool TCadastroFornecedor::eventFilter(QObject* objeto, QEvent* event)
{
    if (objeto == DbEstadoApoio && event->type() == QEvent::FocusIn) {
        // The save runs inside Qt's event delivery, which an exception must not cross, so the
        // abort ends here.
        try {
            DbEstadoApoioEnter();
        } catch (const SilentAbort&) {
            // A refused save has told why and focused the field to mend.
        }
        // False lets the box handle its own focus event as usual.
        return false;
    }
    return TCadastroBase::eventFilter(objeto, event);
}

bool TCadastroFornecedor::TeclaF3(const QString& coluna)
{
    return F3AtividadeEmpresa(coluna);
}

// Builds one detail page: a tab with an editable grid over the given dataset, registered with the
// base class under its table name. The returned grid is kept by the caller, since
// VerificarAntesGravar needs it to point at a refused cell.
ctrlTDBGrid* TCadastroFornecedor::gradeDetalhe(Dataset& ds, const QString& tabela, const QString& legenda,
                                               const QStringList& campos, const QStringList& titulos)
{
    auto* pagina = new QWidget(Pagina);
    auto* l = new QVBoxLayout(pagina);
    auto* grade = new ctrlTDBGrid(pagina);
    // The name comes from the caption: "Contato" gives "DbgContato" and "Avaliação" gives
    // "DbgAvaliação", accents included.
    grade->setObjectName("Dbg" + legenda);
    grade->setProperty("tag", 118);
    // The grid is the model's parent, so the two are destroyed together; the dataset stays with
    // the window.
    auto* modelo = new ModeloGradeEditavel(ds, grade);
    modelo->setColumns(campos, titulos);
    grade->setModel(modelo);
    // setModel gives the grid a new selection model, so the model can follow it only from here on.
    modelo->followSelection(grade->selectionModel());
    // The detail grids' titles are grey with white letters, apart from the list's.
    FormatarTitulosGrade(grade, QColor(92, 92, 92), Qt::white, -1);
    l->addWidget(grade);
    Pagina->addTab(pagina, legenda);
    registrarDetalhe(ds, grade, tabela, pagina);
    return grade;
}

// Creates the filter edits and files them in filtros_ under their object names.
void TCadastroFornecedor::montarFiltros()
{
    const std::pair<const char*, const char*> textos[] = {
        {"EdNomeCliente", "Nome do Fornecedor"},
        {"EdTipoCliente", "Qualidade"},
        {"EdEmpresa", "Empresa"},
        {"EdCGC", "CNPJ"},
        {"FiltroBairro", "Bairro"},
        {"EdAtividade", "Atividade"},
        {"EdCidade", "Cidade"},
        {"EdUF", "Sigla do Estado "},
        {"InicioFiltro", "Dia / mês Início fundação"},
        {"FimFiltro", "Dia / mês fim fundação"},
    };
    for (const auto& [nome, rotulo] : textos) {
        // The window builds the conditions itself (MontarFiltro); the column only names the edit.
        QLineEdit* e = adicionarFiltro(QString::fromUtf8(rotulo), nome, FiltroCadastro::Modo::Igual);
        e->setObjectName(nome);
        // MontarFiltro fetches the edits by these names and uses the pointer unchecked, so a name
        // changed here must be changed there as well.
        filtros_.insert(nome, e);
    }
    filtros_.value("InicioFiltro")->setInputMask("99/99");
    filtros_.value("FimFiltro")->setInputMask("99/99");
}

// Gathers the edits into one set of criteria and leaves the making of the conditions to
// MontarFiltroFornecedor.
void TCadastroFornecedor::MontarFiltro(FiltroCadastro& filtro)
{
    const auto t = [this](const char* nome) { return filtros_.value(nome)->text().trimmed(); };
    CriteriosFornecedor k;
    k.fantasia = t("EdNomeCliente");
    k.qualidade = t("EdTipoCliente");
    k.empresa = t("EdEmpresa");
    k.cgc = t("EdCGC");
    k.bairro = t("FiltroBairro");
    k.atividade = t("EdAtividade");
    k.cidade = t("EdCidade");
    k.uf = t("EdUF");
    // displayText keeps the blanks of the mask: an untouched edit gives two blanks, a slash and
    // two blanks, and a half-filled one keeps its digits in their places. The trimmed text used
    // above would lose those positions.
    k.inicioFundacao = filtros_.value("InicioFiltro")->displayText();
    k.fimFundacao = filtros_.value("FimFiltro")->displayText();
    MontarFiltroFornecedor(k, filtro);
}

// Fills a new row according to the dataset it belongs to, told apart by address: the supplier gets
// its defaults, a contact or an evaluation gets its link.
void TCadastroFornecedor::PreencherPadroes(Dataset& ds)
{
    if (&ds == &principal()) {
        PreencherPadroesFornecedor(ds, EmpresaUsuario, DescricaoEstadoEmpresa);
        mostrarPagina("Complemento");
        return;
    }
    // Contacts and evaluations name their supplier by its number.
    ds.fieldByName("registro").setAsString(principal().fieldByName("id_fornecedor").asString());
    // An evaluation also records when and by whom it was entered. The server's time is used when
    // valid, the workstation's otherwise.
    if (&ds == avaliacoes_.get()) {
        DataHoraServidor(&QvDbGlobal().Rede);
        const QDateTime agora =
            DataHoraServidorValor.isValid() ? DataHoraServidorValor : QDateTime::currentDateTime();
        ds.fieldByName("registradoquando").setAsDateTime(agora);
        ds.fieldByName("registroquem").setAsString(NomeUsuario);
    }
}

// Last check before a row is written, for the supplier and for both details. Returning lets the
// save go on; recusar and Abort stop it.
void TCadastroFornecedor::VerificarAntesGravar(Dataset& ds)
{
    if (&ds != &principal()) {
        // The recusa holds a field and a message when the row is refused and tests false when it
        // is accepted.
        const auto recusa =
            &ds == contatos_.get() ? VerificarContatoFornecedor(ds) : VerificarAvaliacaoFornecedor(ds);
        if (recusa) {
            ctrlTDBGrid* grade = &ds == contatos_.get() ? DbgContato : DbgAvaliacao;
            const int c = IndiceColuna(grade, recusa->campo);
            // The grid moves to the refused column on the current row. If that column is not
            // shown, or no cell is current, just the grid is focused.
            if (c >= 0 && grade->currentIndex().isValid())
                grade->setCurrentIndex(grade->model()->index(grade->currentIndex().row(), c));
            recusar(recusa->mensagem, grade);
        }
        // Detail rows end here, so they skip the supplier's checks and leave nomeNovo_ as it was.
        return;
    }
    // A CNPJ another supplier holds may be kept: the user is asked, among the checks in their order.
    const auto duplicar = [](const QString& cgc, const QString& outro) {
        // Any answer other than "SIM" counts as a no to the duplicate.
        return MostrarMensagem(NomeUsuario + ", CNPJ de número [ " + cgc +
                                   " ] já existe para o fornecedor [" + outro +
                                   "] deseja realmente duplicar ?",
                               "Atenção", "?", {.cor = Amarelo}) == "SIM";
    };
    // The rules receive the settings lookup and the question as functions, so they can use both
    // without knowing this window.
    if (const auto recusa = VerificarFornecedor(
            ds, EstadoVariaveis().EmpresaVisivel, [](const QString& chave) { return ConfigAtiva(chave); },
            duplicar)) {
        // The page must be in front before its box can usefully take the focus.
        if (!recusa->pagina.isEmpty())
            mostrarPagina(recusa->pagina);
        // A refusal without a page belongs to no page box; foco stays null and recusar is given
        // the field's name instead.
        QLineEdit* foco = recusa->pagina.isEmpty() ? nullptr : campoPagina(recusa->campo);
        // A refusal without a message shows nothing: the box gets the focus, if there is one, and
        // Abort stops the save.
        if (recusa->mensagem.isEmpty()) {
            if (foco)
                foco->setFocus();
            Abort();
        }
        recusar(recusa->mensagem, foco, foco ? QString() : recusa->campo);
    }
    // Taken after the checks have passed, so CascataGravacao works with an accepted name.
    nomeNovo_ = ds.fieldByName("fantasia").asString().trimmed();
}

void TCadastroFornecedor::CascataGravacao(const QString& recno, const QString& nomeAntigo)
{
    (void)recno;
    // Passes the old and the new trade name on, for the files that hold the supplier by name and
    // not by number.
    RenomearNosArquivos("fornecedor", nomeAntigo, nomeNovo_, RenomearFornecedor, "Alteração Fornecedor",
                        "Alterado Nome Fantasia");
}

void TCadastroFornecedor::VerificarExclusao()
{
    // An empty reason allows the deletion; otherwise it is shown and Abort keeps the row.
    const QString motivo = VerificarExclusaoFornecedor(principal().fieldByName("fantasia").asString());
    if (!motivo.isEmpty()) {
        MostrarMensagem(motivo, "Atenção", "ERRO", {.cor = Vermelho, .foco = DbgPrincipal});
        Abort();
    }
}

void TCadastroFornecedor::Scroll()
{
    // A contact or an evaluation typed for the supplier left is saved before the pages follow.
    for (Dataset* detalhe : {contatos_.get(), avaliacoes_.get()})
        GravarDetalhePendente(*detalhe);
    // With the list closed or empty the key becomes "0", so both queries still open and the grids
    // keep their columns. The key is read after the pending rows are saved.
    const QString registro = ColocarAspas(principal().active() && !principal().isEmpty()
                                              ? principal().fieldByName("id_fornecedor").asString()
                                              : QString("0"));
    // Both queries select by registro, the number that PreencherPadroes writes into a new detail
    // row; the two must stay in step.
    AbrirSql(*contatos_, &QvDbGlobal().Rede,
             "select * from forneccontato where registro=" + registro + " order by contato");
    AbrirSql(*avaliacoes_, &QvDbGlobal().Rede,
             "select * from fornecavaliacao where registro=" + registro + " order by recno");
}

void TCadastroFornecedor::MontaImpressao(TImpGenerico03& c)
{
    // With no filter described, the heading says that the whole file is listed.
    const QString descricao = descricaoFiltro().isEmpty() ? QString("Todo o Arquivo") : descricaoFiltro();
    c.TituloPrincipal = "Cadastro de Fornecedor Analítico";
    // The company's full name, as every listing's heading has it.
    c.TituloSecundario = Settings().text("Empresa");
    c.Imagem = EstadoVariaveis().EmpresaLogo;
    c.TituloTerciario =
        "(" + descricao + ") (Total de Fornecedores " + QString::number(principal().recordCount()) + ")";
    // The band holds five lines of text, with tops at 2, 18, 33, 49 and 65; the height must cover
    // the last one.
    c.AlturaBanda = 83;
    // One labelled value: the left edge and width of the label, the field, then the left edge and
    // width of the value and the top both share. "Bairro:" starts at 369 and is 32 wide, so it
    // ends at 401, and its value starts at 403.
    const struct
    {
        const char* rotulo;
        double esquerda, largura;
        const char* campo;
        double esquerdaCampo, larguraCampo, topo;
    } posicoes[] = {
        {"Nome", 5, 8, "nome", 38, 323, 2},
        {"Contato:", 369, 40, "Contato", 413, 169, 2},
        {"FAX:", 587, 24, "Fax", 618, 115, 2},
        {"Endereço:", 5, 50, "Endereco", 58, 311, 18},
        {"Bairro:", 369, 32, "Bairro", 403, 177, 18},
        {"CEP:", 587, 21, "Cep", 616, 115, 18},
        {"Cidade:", 5, 35, "Cidade", 47, 111, 33},
        {"Estado:", 161, 35, "Estado", 200, 166, 33},
        {"CNPJ:", 369, 35, "Cgc", 410, 124, 33},
        {"Insc.Est:", 587, 40, "InscricaoEstadual", 630, 101, 33},
        {"Fone Comercial:", 5, 80, "FoneComercial", 85, 163, 49},
        {"Fornec. Desde:", 243, 62, "ClienteDesde", 308, 55, 49},
        {"Email:", 369, 27, "Email", 400, 179, 49},
        {"Qualidade:", 587, 44, "TipoCli", 638, 96, 49},
        {"Fone Residêncial:", 5, 90, "FoneResidencial", 97, 181, 65},
        {"Historico:", 267, 45, "Historico", 313, 275, 65},
        {"D.Bancários:", 587, 70, "dadosbancarios", 655, 120, 65},
    };
    // Entries fill Colunas from 0 without a bounds check, so it must have room for all 17.
    size_t i = 0;
    for (const auto& s : posicoes)
        c.Colunas[i++] = {.cabecalho = QString::fromUtf8(s.rotulo),
                          .esquerda = s.esquerda,
                          .largura = s.largura,
                          .campo = s.campo,
                          .topo = s.topo,
                          .topoCelula = s.topo,
                          .esquerdaCelula = s.esquerdaCampo,
                          .larguraCelula = s.larguraCampo};
}

void TCadastroFornecedor::MalaDiretaClick()
{
    // Tested here as well, so a call that does not come from the button obeys the same permission.
    if (BtMalaDireta->isEnabled())
        PnMalaDireta->Mostrar();
}

// Opens the window in one of three ways: the whole list for an empty name, the one supplier for a
// known trade name, or a new row already filled in for an unknown one. The window is shown without
// waiting for the user.
void TCadastroFornecedor::EditarFornecedor(const QString& empresa, const QString& nomeDado, QWidget* controle,
                                           const QString& modo)
{
    // The right is checked before any query; without it the window closes unseen.
    if (!TemDireito("FornecedorVer", false)) {
        MostrarMensagem(NomeUsuario +
                            " Você não tem Direito a Ver o Arquivo de Fornecedores, operação Abortada !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        close();
        return;
    }
    const QString nome = nomeDado.trimmed();
    if (nome.isEmpty()) {
        abrir();
        setWindowTitle(QString::number(principal().recordCount()) + " Fornecedore(s)");
    } else if (!BuscarCampo("fornec", &QvDbGlobal().Rede, "fantasia", nome, "recno").isEmpty()) {
        // Selects by trade name and not by number, so all rows with that name are listed.
        abrir("where Fantasia=" + ColocarAspas(nome));
        setWindowTitle(opcoes().tituloInclusao);
        somenteInclusao = true;
    } else {
        // No row matches, yet the dataset opens with its fields, which is what the insertion below
        // needs.
        abrir("where 1=0");
        // The trade-name rule stays out while the row is set up from the name given.
        Field& fantasia = principal().fieldByName("fantasia");
        // A moved-from function has no guaranteed state, so the rule is also set to null; it is
        // put back once the names are in.
        auto regra = std::move(fantasia.onValidate);
        fantasia.onValidate = nullptr;
        IncluirClick();
        Dataset& f = principal();
        if (!empresa.isEmpty())
            f.fieldByName("empresa").setAsString(empresa);
        fantasia.setAsString(nome);
        // The legal name is set by hand to the same text, since the rule that would have copied it
        // is off.
        f.fieldByName("nome").setAsString(nome);
        fantasia.onValidate = std::move(regra);
        setWindowTitle(opcoes().tituloInclusao);
        somenteInclusao = true;
    }
    // With a control given the window is non-modal, even for modo "M". Without one, either modo
    // "M" or a name given makes it application-modal.
    setWindowModality(!controle && modo == "M" ? Qt::ApplicationModal : Qt::NonModal);
    if (!nome.isEmpty() && !controle)
        setWindowModality(Qt::ApplicationModal);
    // Modality must be settled before this point: Qt does not apply a change to a window already
    // visible.
    show();
    if (controle)
        controle->setFocus();
    else
        DbgPrincipal->setFocus();
}

void AbrirCadastroFornecedor(const QString& empresa, const QString& nome, QWidget* controle,
                             const QString& modo)
{
    // Made on the heap because show() returns at once, even for a modal window, and the window
    // outlives this call.
    auto* janela = new TCadastroFornecedor;
    janela->EditarFornecedor(empresa, nome, controle, modo);
}

void TCadastroFornecedor::LbCnpjClick()
{
    // Without a connection the user is told and the click ends before any box is read or the
    // record touched.
    if (!TestarInternet(true)) {
        MostrarMensagem(NomeUsuario +
                            ", podemos pesquisar no site na Receita Federal os dados desse fornecedor a "
                            "partir do CNPJ, mas você precisa estar conectado a internet !!!",
                        "Atenção", "OK", {.cor = Vermelho, .foco = campoPagina("cgc")});
        return;
    }
    // The label takes no focus: what the user typed last is still in its box. It goes into the
    // record first, so the lookup asks for the CNPJ as typed and its address replaces the one typed.
    lerCampos();
    // A listed supplier is changed only as typing would change it: its alter right and question.
    ConsultarCnpj(principal().fieldByName("cgc").asString(), &principal(), "fornec", [this] {
        // Runs when the lookup asks for leave to edit; what PedirEdicao returns is the answer it
        // gets.
        DbgEnter(DbgPrincipal);
        return PedirEdicao();
    });
}
