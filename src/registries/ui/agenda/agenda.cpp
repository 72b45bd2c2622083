/*
 * Shows one directory window over several sources of people, one at a time, with a list on top and
 * pages of detail boxes below. DefineSource switches the source: it reopens the shared dataset
 * lista_, then sets the columns, boxes, pages and buttons from the tables in agenda_regras. Moving
 * in the list calls mostrarLinha through the dataset's afterScroll hook, which refills the boxes
 * and, for customers, reads the contacts and the referrer. Typing in a box passes a rights check
 * held in linhaLiberada_, and SalvarClick writes the row. Partners ("amigo") are the one source
 * whose rows are added, deleted and typed in the list itself.
 */
#include "registries/ui/agenda/agenda.h"

#include "registries/agenda/agenda_regras.h"
#include "registries/ui/cadastro_cliente.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

// The three datasets share the network connection and exist before the models that refer to them.
// The order in the body matters too: every button, box and page is made first, then the dataset
// hooks are set, and only then does DefineSource open the first source, since it touches all of
// them.
TAgenda::TAgenda(QWidget* parent)
    : QDialog(parent), lista_(std::make_unique<Dataset>(&QvDbGlobal().Rede)),
      contatos_(std::make_unique<Dataset>(&QvDbGlobal().Rede)),
      indicador_(std::make_unique<Dataset>(&QvDbGlobal().Rede))
{
    setObjectName("Agenda");
    setWindowTitle("Agenda ");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    auto* fontes = new QHBoxLayout;
    // Each source button says which people it lists.
    const QHash<QString, QString> dicas = {{"cliente", "Clientes Especiais"},
                                           {"fornec", "Fornecedores"},
                                           {"vendedor", "Vendedores"},
                                           {"amigo", "Parceiros"},
                                           {"clipot", "Cliente Potencial"},
                                           {"indicador", "Indicador de Cliente"},
                                           {"revenda", "Revendas"}};
    for (const FonteAgenda& f : FontesAgenda()) {
        auto* b = new QPushButton(f.botao, this);
        b->setToolTip(dicas.value(f.tipo));
        // A source without a right is open to everyone; otherwise the button stays disabled. The
        // enabled state of the "cliente" and "fornec" buttons is read again below to choose the
        // first source.
        b->setEnabled(f.direito.isEmpty() || TemDireito(f.direito, false));
        // The type is copied into the lambda, so the click does not depend on the loop's
        // reference.
        connect(b, &QPushButton::clicked, this, [this, t = f.tipo] { DefineSource(t); });
        fontes->addWidget(b);
        Botoes.insert(f.tipo, b);
    }
    l->addLayout(fontes);
    auto* busca = new QFormLayout;
    NomePesquisa = new QLineEdit(this);
    // textEdited fires on the user's typing and not on setText, so filling a box from code starts
    // no search and, for the detail boxes below, no rights check.
    connect(NomePesquisa, &QLineEdit::textEdited, this, [this](const QString& t) { NomePesquisaMudou(t); });
    busca->addRow(" Nome para Pesquisa:", NomePesquisa);
    EdEmail = new QLineEdit(this);
    auto* siga = new QPushButton("Siga", this);
    connect(siga, &QPushButton::clicked, this, [this] { SigaEmailClick(); });
    auto* linhaEmail = new QHBoxLayout;
    linhaEmail->addWidget(EdEmail);
    linhaEmail->addWidget(siga);
    busca->addRow(" A quem pertence esse email ? ", linhaEmail);
    l->addLayout(busca);
    NomePesquisa->installEventFilter(this);
    EdEmail->installEventFilter(this);
    DbgLista = new ctrlTDBGrid(this);
    DbgLista->setObjectName("DbgLista");
    // The list only browses, but for the partners, whose names are typed in it: a typed name
    // is saved at once, a blank one refused; Esc drops the row's pending edit.
    modelo_ = new ModeloGradeEditavel(*lista_, DbgLista);
    DbgLista->setModel(modelo_);
    DbgLista->setItemDelegate(new EditoresGrade(DbgLista));
    modelo_->followSelection(DbgLista->selectionModel());
    DbgLista->installEventFilter(this);
    l->addWidget(DbgLista);
    Paginas = new QTabWidget(this);
    Paginas->setObjectName("Paginas");
    using Rotulos = std::vector<std::pair<const char*, const char*>>;
    // A page of boxes, one labelled row per column, kept by column in `caixas`.
    const auto paginaDeCaixas = [this](const QString& prefixo, const Rotulos& rotulos,
                                       QMap<QString, QLineEdit*>& caixas, QFormLayout*& form) {
        auto* pagina = new QWidget(Paginas);
        form = new QFormLayout(pagina);
        for (const auto& [coluna, rotulo] : rotulos) {
            auto* e = new QLineEdit(pagina);
            e->setObjectName(prefixo + coluna);
            // The maps are case-sensitive, which keeps the two pages apart: "Email" is the box of
            // the main page and "EMAIL" that of the referrer page. The spelling must match the one
            // ColunasAgenda returns.
            caixas.insert(coluna, e);
            connect(e, &QLineEdit::textEdited, this, [this] { caixaEditada(); });
            e->installEventFilter(this);
            form->addRow(QString::fromUtf8(rotulo), e);
        }
        return pagina;
    };
    QWidget* dados = paginaDeCaixas("Db",
                                    {{"nome", "Nome"},
                                     {"FoneComercial", "Fone Comercial"},
                                     {"FoneResidencial", "Fone Residencial"},
                                     {"Endereco", "Endereço"},
                                     {"Cidade", "Cidade"},
                                     {"Email", "Email"},
                                     {"Fax", "Fax"},
                                     {"Bairro", "Bairro"},
                                     {"CEP", "Cep"},
                                     {"UF", "UF"},
                                     {"Apelido", "Contato"},
                                     {"Contato", "Contato"},
                                     {"Nascimento", "Nascimento"}},
                                    caixas_, formDados_);
    Paginas->addTab(dados, "Dados Cadastrais");

    auto* contato = new QWidget(Paginas);
    auto* lc = new QVBoxLayout(contato);
    DbgContato = new ctrlTDBGrid(contato);
    DbgContato->setObjectName("DbgContato");
    auto* modeloContato = new DatasetModel(*contatos_, DbgContato);
    modeloContato->setColumns({"contato", "telefone", "email", "aniversario"},
                              {"Nome", "Telefone", "Email", "Aniversário"});
    DbgContato->setModel(modeloContato);
    DbgContato->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lc->addWidget(DbgContato);
    Paginas->addTab(contato, "Contato Comercial");

    QWidget* indica = paginaDeCaixas("DbIndicador",
                                     {{"INDICACAO", "Nome"},
                                      {"TELEFONE", "Telefone"},
                                      {"EMAIL", "Email"},
                                      {"ANIVERSARIO", "Aniversário Mês / Ano"}},
                                     caixasIndicador_, formIndicador_);
    Paginas->addTab(indica, "Indicador");
    l->addWidget(Paginas);
    auto* acoes = new QHBoxLayout;
    BtSalvar = new QPushButton("&Salvar", this);
    BtIncluir = new QPushButton("&Incluir", this);
    BtExcluir = new QPushButton("&Excluir", this);
    auto* saida = new QPushButton("( Esc )", this);
    BtSalvar->setToolTip("Gravar");
    BtIncluir->setToolTip("Incluir Novo");
    BtExcluir->setToolTip("Excluir");
    saida->setToolTip("Saída");
    for (QPushButton* b : {BtSalvar, BtIncluir, BtExcluir, saida})
        acoes->addWidget(b);
    connect(BtSalvar, &QPushButton::clicked, this, [this] { SalvarClick(); });
    connect(BtIncluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    connect(saida, &QPushButton::clicked, this, &QDialog::reject);
    l->addLayout(acoes);
    // Each move in the list refills the boxes, so code that only moves the cursor, such as the
    // search by name, need not call mostrarLinha.
    lista_->afterScroll = [this](Dataset&) { mostrarLinha(); };
    // The check sits in the hook so that a post started by the grid meets it as well as one from
    // the buttons. Abort leaves the post with a SilentAbort, which SalvarClick and IncluirClick
    // catch, and the row stays pending.
    lista_->beforePost = [this](Dataset& ds) {
        if (tipo_ == "amigo" && ds.fieldByName("nome").asString().trimmed().isEmpty()) {
            MostrarMensagem("O Nome não pode Ficar em Branco !!!", "Atenção...", "ERRO", {.cor = Vermelho});
            Abort();
        }
    };
    lista_->afterPost = [this](Dataset&) { mostrarLinha(); };
    DefineSource(
        FonteInicialAgenda(Botoes.value("cliente")->isEnabled(), Botoes.value("fornec")->isEnabled()));
    // The system's common look: the box being typed in stands out in pale yellow.
    AjustarTela(this);
}

// Defined here, where Dataset is a complete type, because the unique_ptr members need that to
// delete it.
TAgenda::~TAgenda() = default;

// Switches the whole window to another source. tipo_ is set first because mostrarLinha, the hooks
// and the save all branch on it.
void TAgenda::DefineSource(const QString& tipo)
{
    const FonteAgenda& f = FonteAgendaDoTipo(tipo);
    tipo_ = f.tipo;
    const bool parceiro = tipo_ == "amigo";
    BtIncluir->setVisible(parceiro);
    BtExcluir->setVisible(parceiro);
    // A row still being typed belongs to the old source, so it is dropped before the dataset is
    // closed and reused.
    lista_->cancel();
    lista_->close();
    AbrirSql(*lista_, &QvDbGlobal().Rede, f.sqlInicial);
    // An empty set leaves the partners' name editable in the list; the other sources get their
    // shown columns locked, with the names in lower case.
    modelo_->somenteLeitura =
        parceiro ? QSet<QString>{} : QSet<QString>{f.campoNome.toLower(), QStringLiteral("razaosocial")};
    modelo_->setColumns(tipo_ == "revenda" ? QStringList{f.campoNome, "razaosocial"}
                                           : QStringList{f.campoNome},
                        tipo_ == "revenda"          ? QStringList{"Nome Fantasia", "Razão Social"}
                        : f.campoNome == "fantasia" ? QStringList{"Nome Fantasia"}
                                                    : QStringList{"Nome"});
    const bool referente = tipo_ == "indicador";
    const QStringList colunas = ColunasAgenda(tipo_);
    // Hides the whole form row, label included, for a column the source does not have. The hidden
    // box stays in caixas_ and is still filled by mostrarLinha, with an empty text when the field
    // is missing.
    for (auto it = caixas_.begin(); it != caixas_.end(); ++it)
        formDados_->setRowVisible(it.value(), colunas.contains(it.key()));
    // The referrers' own list shows its row on the page "Indicador", without the name the list
    // already has; a customer's referrer is shown there as it stands.
    formIndicador_->setRowVisible(caixasIndicador_.value("INDICACAO"), !referente);
    for (QLineEdit* e : caixasIndicador_)
        e->setReadOnly(!referente);
    // Pages are matched by their visible caption, so renaming a tab in the constructor needs the
    // same change in the names PaginasAgenda returns.
    const QStringList paginas = PaginasAgenda(tipo_);
    for (int i = 0; i < Paginas->count(); ++i)
        Paginas->setTabVisible(i, paginas.contains(Paginas->tabText(i)));
    // The page current under the former source may now be hidden, so the first visible one is
    // chosen.
    for (int i = 0; i < Paginas->count(); ++i)
        if (Paginas->isTabVisible(i)) {
            Paginas->setCurrentIndex(i);
            break;
        }
    setWindowTitle(f.titulo);
    mostrarLinha();
    NomePesquisa->setFocus();
}

// Looks in the main page first and then in the referrer page, and returns null when neither has
// the column. SalvarClick uses the result directly, so each column ColunasAgenda lists needs a box
// on one of the pages.
QLineEdit* TAgenda::caixa(const QString& coluna) const
{
    if (QLineEdit* e = caixas_.value(coluna))
        return e;
    return caixasIndicador_.value(coluna);
}

QStringList TAgenda::paginasVisiveis() const
{
    QStringList r;
    for (int i = 0; i < Paginas->count(); ++i)
        if (Paginas->isTabVisible(i))
            r << Paginas->tabText(i);
    return r;
}

// Refills all boxes from the current row, or blanks them when the list is closed or empty.
// Clearing linhaLiberada_ makes the first keystroke on the row ask for the rights again.
void TAgenda::mostrarLinha()
{
    linhaLiberada_ = false;
    const bool temLinha = lista_->active() && !lista_->isEmpty();
    for (auto it = caixas_.begin(); it != caixas_.end(); ++it) {
        // A column the source's query does not return gives a null field and so an empty box, not
        // an error.
        Field* f = temLinha ? lista_->findField(it.key()) : nullptr;
        it.value()->setText(f ? f->asString() : QString());
    }
    if (tipo_ == "cliente")
        lerDadosCliente();
    // The referrers' page shows the list's own row; a customer's, the referrer read for it.
    Dataset& fonte = tipo_ == "indicador" ? *lista_ : *indicador_;
    // indicador_ may still be open from a customer viewed earlier, as only the customer source
    // closes and rereads it. The test on tipo_ keeps that old referrer out of the boxes under
    // other sources.
    const bool temIndicador =
        fonte.active() && !fonte.isEmpty() && (tipo_ == "indicador" || tipo_ == "cliente");
    for (auto it = caixasIndicador_.begin(); it != caixasIndicador_.end(); ++it) {
        Field* f = temIndicador ? fonte.findField(it.key()) : nullptr;
        it.value()->setText(f ? f->asString() : QString());
    }
}

// Both datasets are closed before the row is tested, so an empty customer list leaves no contacts
// or referrer of the previous customer behind.
void TAgenda::lerDadosCliente()
{
    const bool temLinha = lista_->active() && !lista_->isEmpty();
    contatos_->close();
    indicador_->close();
    if (!temLinha)
        return;
    AbrirSql(*indicador_, &QvDbGlobal().Rede,
             SqlIndicadorCliente(lista_->fieldByName("indicacao").asString()));
    AbrirSql(*contatos_, &QvDbGlobal().Rede, SqlContatosCliente(lista_->fieldByName("fantasia").asString()));
}

void TAgenda::NomePesquisaMudou(const QString& texto)
{
    const QString t = texto.toUpper();
    // A search leaves a partner row not yet written (a new one, or a refused name) as stored.
    lista_->cancel();
    // An empty SQL text means the source is searched within the rows already loaded; otherwise the
    // list is replaced by the query's result.
    const QString sql = SqlBuscaAgenda(tipo_, t);
    if (sql.isEmpty()) {
        if (!lista_->active())
            return;
        // A name nobody has leaves the person shown where it was.
        const int antes = lista_->recNo();
        // Stops at the first name with the typed prefix, ignoring case: "jo" becomes "JO" and
        // matches "João". An empty text matches the first row. The cursor is left there and
        // afterScroll fills the boxes.
        for (lista_->first(); !lista_->eof(); lista_->next())
            if (lista_->fieldByName("nome").asString().toUpper().startsWith(t))
                return;
        lista_->setRecNo(antes);
        return;
    }
    lista_->close();
    AbrirSql(*lista_, &QvDbGlobal().Rede, sql);
    mostrarLinha();
}

// An e-mail that leads to no customer ends quietly; a found one opens the customer's registry only
// after the user answers "SIM".
void TAgenda::SigaEmailClick()
{
    const QString fantasia = ClienteDoEmail(EdEmail->text());
    if (fantasia.isEmpty())
        return;
    if (MostrarMensagem(NomeUsuario + " foi encontrado esse email em [" + fantasia +
                            "] deseja acessar o cliente ?",
                        "Responda-me...", "?", {.cor = Amarelo}) == "SIM")
        AbrirCadastroCliente(fantasia, {}, {}, {}, nullptr);
}

// An empty text means the edit is allowed. It is asked both at the first keystroke and at the
// save, so saving does not rely on linhaLiberada_.
QString TAgenda::recusaEdicao() const
{
    return RecusaEdicaoAgenda(tipo_, TemDireito("AeiAlterarCliente", false),
                              TemDireito("AeiAlterarFornec", false), TemDireito("VendedorAlterar", false));
}

// Runs after the keystroke has already changed the box. The first one on a row asks for the
// rights; when granted, linhaLiberada_ lets the following ones through until mostrarLinha runs
// again.
void TAgenda::caixaEditada()
{
    if (linhaLiberada_ || !lista_->active() || lista_->isEmpty())
        return;
    const QString recusa = recusaEdicao();
    if (recusa.isEmpty()) {
        linhaLiberada_ = true;
        return;
    }
    // Puts the stored values back in the boxes before the message, so the refused character is
    // gone when it appears.
    mostrarLinha();
    MostrarMensagem(recusa, "Atenção...", "ERRO", {.cor = Vermelho});
}

// Saves in one of two ways: a row pending in the dataset is posted through it, while a row only
// changed in the boxes is written by GravarLinhaAgenda and then read again.
void TAgenda::SalvarClick()
{
    if (!lista_->active() || lista_->isEmpty())
        return;
    const QString recusa = recusaEdicao();
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção...", "ERRO", {.cor = Vermelho});
        return;
    }
    // A partner still being typed into the list (a new one, or a refused name) is written with
    // its boxes through the list's own post, which refuses a blank name.
    if (lista_->state() == Dataset::State::Insert || lista_->state() == Dataset::State::Edit) {
        for (const QString& c : ColunasAgenda(tipo_)) {
            const QString v = caixa(c)->text().trimmed();
            if (Field* f = lista_->findField(c)) {
                // A blank date box clears the field, since an empty text is not a date; other
                // types take the empty text.
                if (v.isEmpty() && f->type() == FieldType::Date)
                    f->clear();
                else
                    f->setAsString(v);
            }
        }
        try {
            lista_->post();
        } catch (const SilentAbort&) {
            // The hook has already told the user why, so the row simply stays pending with what
            // was typed.
            return;
        }
        return;
    }
    // The two lists run in parallel: the value at a position belongs to the column at the same
    // position.
    QStringList colunas, valores;
    for (const QString& c : ColunasAgenda(tipo_)) {
        colunas << c;
        valores << caixa(c)->text();
    }
    const QString motivo =
        GravarLinhaAgenda(tipo_, lista_->fieldByName("recno").asString(), colunas, valores);
    if (!motivo.isEmpty()) {
        MostrarMensagem(motivo, "Atenção...", "ERRO", {.cor = Vermelho});
        return;
    }
    // The key is read before the refresh, which reloads the rows, so that the cursor can be put
    // back on the person just saved.
    const QString recno = lista_->fieldByName("recno").asString();
    lista_->refresh();
    lista_->locate({"recno"}, {recno}, true);
}

void TAgenda::IncluirClick()
{
    if (tipo_ != "amigo" || !lista_->active())
        return;
    // A row still being typed is written before a new one is started; a blank name stops here, and
    // no second row is added.
    try {
        lista_->post();
    } catch (const SilentAbort&) {
        return; // the row being typed keeps its refused name for the user to mend
    }
    lista_->last();
    lista_->append();
    mostrarLinha();
    DbgLista->setFocus();
    // recNo counts from 1 and the model's rows from 0, so record 5 is row 4.
    DbgLista->setCurrentIndex(modelo_->index(lista_->recNo() - 1, 0));
}

void TAgenda::ExcluirClick()
{
    if (tipo_ != "amigo" || !lista_->active() || lista_->isEmpty())
        return;
    if (lista_->state() == Dataset::State::Insert) {
        lista_->cancel(); // a partner not yet written is only dropped
        DbgLista->setFocus();
        return;
    }
    // Drops a half-typed change first, so the question and the deletion use the name as stored.
    lista_->cancel();
    const QString nome = lista_->fieldByName("nome").asString();
    if (MostrarMensagem(NomeUsuario + ", Deseja Excluir [" + nome + "] ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    try {
        ExcluirParceiro(lista_->fieldByName("recno").asString(), nome);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", não foi possível excluir [" + nome + "] (" + erro.message() +
                            ") !!!",
                        "Atenção", "OK", {.cor = Vermelho});
    }
    // Runs after a failed deletion too, so the list shows what the database really holds.
    lista_->refresh();
    DbgLista->setFocus();
}

// Returning true consumes the key, so neither the control nor the dialog sees it; whatever is not
// handled goes on to QDialog, which closes the window on Esc.
bool TAgenda::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool busca = objeto == NomePesquisa || objeto == EdEmail;
    // Enter moves to the next control, as Tab does, on the list and in every box: it never
    // presses a button of the window.
    if ((objeto == DbgLista || qobject_cast<QLineEdit*>(objeto)) &&
        (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        focusNextChild();
        return true;
    }
    // The arrows go between the search boxes and the list.
    if (busca && tecla == Qt::Key_Down) {
        DbgLista->setFocus();
        return true;
    }
    // Up leaves the list only from its first row, or when recNo is below 1; on lower rows the grid
    // moves as usual.
    if (objeto == DbgLista && tecla == Qt::Key_Up && lista_->active() && lista_->recNo() <= 1) {
        NomePesquisa->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// show returns at once, so the caller goes on while the window is open. The window has no parent
// and is freed by WA_DeleteOnClose when it closes; it is made modal before it is shown because Qt
// applies modality on showing.
void AbrirAgenda()
{
    auto* janela = new TAgenda;
    janela->setModal(true);
    janela->show();
}
