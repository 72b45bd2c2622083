/*
 * Runs the time clock: one tab registers an employee's punch after his password, the other lists a
 * period's days, with expected times and adjustments that can be typed in two grids. On the first
 * tab the punch worked out by SenhaAcessoEnter waits in batida_ until SigaClick writes it. On the
 * second, BtMontarFolhaPontoClick has the period's days built and listarFolha then refills both
 * grids from the `ponto` table. Row n of both grids and item n of recnos_, detalhes_ and usuarios_
 * are the same day, so these must be filled and emptied together. Typed cells come back through
 * cellChanged, which is ignored while preenchendo_ is set.
 */
#include "registries/ui/timeclock/ponto_eletronico.h"

#include "registries/timeclock/folha_ponto.h"

#include "registries/ui/cores_grade.h"

#include "core/business/ponto.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "printing/generico01.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// DataHoraServidor is called before the shared DataServidor is read, so the day follows the
// server's clock; the workstation's own date serves when that value is not valid.
QDate Hoje()
{
    DataHoraServidor(&QvDbGlobal().Rede);
    return DataServidor.isValid() ? DataServidor : QDate::currentDate();
}

// Same order and same fallback as Hoje, with the time included; punches are worked out from this
// moment.
QDateTime Agora()
{
    DataHoraServidor(&QvDbGlobal().Rede);
    return DataHoraServidorValor.isValid() ? DataHoraServidorValor : QDateTime::currentDateTime();
}

// Reads strictly as day, month and year. A half-typed masked box or an impossible day such as
// "31/02/2024" gives an invalid QDate, which the callers pass on without testing it here.
QDate LerDataPonto(const QString& t)
{
    return QDate::fromString(t.trimmed(), "dd/MM/yyyy");
}

// Indexed by QDate::dayOfWeek() - 1, where Monday is 1: a Sunday is 7 and takes entry 6, "Dom".
// The text is UTF-8, so it goes through fromUtf8, and paint compares column 0 with "Dom".
const char* const DiasSemana[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};

// Paints the timesheet's cells (CorCelulaFolha) as the registry grids paint theirs: the row's
// balance and weekday come from its "Saldo" and "Dia" cells.
class CoresFolhaPonto : public CoresGrade
{
public:
    // The flag is held by reference, so it must outlive the delegate; the window passes its own
    // alteraPrevisto_.
    CoresFolhaPonto(QTableWidget* grade, const bool& previstoEditavel)
        : CoresGrade(grade, {}, {}), grade_(grade), previstoEditavel_(previstoEditavel)
    {}
    // Colours are worked out again at each paint from the texts in the row, so changing the
    // balance or the weekday cell is enough to recolour the whole row. The row number is handed
    // over counted from 1.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A cell may have no item yet, since listarFolha inserts a row first and sets its items
        // one by one; such a cell counts as empty text.
        const auto texto = [&](int coluna) {
            const QTableWidgetItem* i = grade_->item(index.row(), coluna);
            return i ? i->text() : QString();
        };
        // The current cell counts as focused just while the grid itself has the keyboard, so the
        // highlight goes away when the focus moves to another box.
        const bool focada = grade_->hasFocus() && grade_->currentIndex() == index;
        const CorFolha c = CorCelulaFolha(index.row() + 1, index.column(), texto(13), texto(0) == "Dom",
                                          previstoEditavel_, focada);
        pintar(painter, option, index, {c.fundo, c.fonte}, focada);
    }

private:
    QTableWidget* grade_;
    const bool& previstoEditavel_;
};

} // namespace

// The order matters: both pages must exist before carregarNomes, which fills a box on each of
// them, and the timesheet's signals are connected after the names and the period are set, so that
// filling them lists nothing.
TPontoEletronico::TPontoEletronico(QWidget* parent) : QDialog(parent)
{
    setObjectName("PontoEletronico");
    setWindowTitle("Ponto Eletrônico");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    Pg = new QTabWidget(this);
    l->addWidget(Pg);
    Pg->addTab(montarRegistro(), "Registro de Ponto");
    Pg->addTab(montarFolha(), "Acesso Completo");
    carregarNomes();
    const QDate hoje = Hoje();
    // The period starts as the whole current month: on 15 February 2024 the boxes get "02/2024",
    // "01/02/2024" and "29/02/2024".
    DataPonto->setText(hoje.toString("MM/yyyy"));
    DataInicio->setText("01/" + DataPonto->text());
    DataFim->setText(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).toString("dd/MM/yyyy"));
    // A workstation outside the time-clock list offers only the timesheet: the registration page
    // is not shown at all there.
    const QString lista = EstadoVariaveis().ListPontoSerial.join('\n').trimmed();
    // An empty list restricts no workstation; the check applies once at least one name is
    // registered.
    if (!lista.isEmpty() && !lista.contains(NomeMaquinaLocal)) {
        MostrarMensagem(NomeUsuario + ", Este Micro não está Cadastrado para Lançamento de Ponto !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        // The change of tab happens before currentChanged is connected below, so here the
        // timesheet opens empty and waits for "Montar" or for a choice of employee.
        Pg->setTabVisible(0, false);
        Pg->setCurrentIndex(1);
    }
    // Another employee chosen: his days of the period, as they stand ("Montar" builds the missing
    // ones). Without the administration right the box goes back to the user himself.
    connect(CbFuncionario, &QComboBox::currentTextChanged, this, [this](const QString& escolhido) {
        // Putting the name back raises this same signal again, now with the permitted name, and
        // that inner call lists the days; the outer one returns so that they are not listed twice.
        if (escolhido.trimmed() != funcionario()) {
            if (CbFuncionario->findText(funcionario()) < 0)
                CbFuncionario->addItem(funcionario());
            // The box is not editable, so setCurrentText ignores a name that is not among its
            // items; that is why the user is added first when he is missing from the list.
            CbFuncionario->setCurrentText(funcionario());
            return;
        }
        listarFolha();
    });
    // Opening the timesheet tab builds the period at once. With no employee the build is skipped,
    // because it would stop with the blank name message.
    connect(Pg, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && !funcionario().isEmpty())
            BtMontarFolhaPontoClick();
    });
    mostrarFoto(DbFoto, CbNome->currentText().trimmed());
    // Focus colours, Enter to the next box and Esc to leave, as every form of the system.
    AjustarTela(this);
}

// Bytes that are empty or not an image make loadFromData fail, and the box is then cleared so that
// the previous employee's photo does not stay beside another name.
void TPontoEletronico::mostrarFoto(QLabel* caixa, const QString& apelido)
{
    QPixmap foto;
    if (foto.loadFromData(FotoFuncionarioPonto(apelido)))
        caixa->setPixmap(foto);
    else
        caixa->clear();
}

// Builds the punch tab. The name's signal is connected before the boxes it clears are created,
// which works because the names are added later, by carregarNomes; nothing may be put in CbNome
// while this page is still being built.
QWidget* TPontoEletronico::montarRegistro()
{
    auto* pagina = new QWidget(this);
    auto* f = new QFormLayout(pagina);
    CbNome = new QComboBox(pagina);
    CbNome->setObjectName("CbNome");
    CbNome->installEventFilter(this);
    SenhaAcesso = new QLineEdit(pagina);
    SenhaAcesso->setObjectName("SenhaAcesso");
    SenhaAcesso->setEchoMode(QLineEdit::Password);
    // textEdited is raised by typing and not by setText, so writing the upper-case text back does
    // not call this handler again.
    connect(SenhaAcesso, &QLineEdit::textEdited, this,
            [this](const QString& t) { SenhaAcesso->setText(t.toUpper()); });
    connect(SenhaAcesso, &QLineEdit::returnPressed, this, [this] {
        // Abort() leaves SenhaAcessoEnter by an exception after its message has been shown. It has
        // to end here, since Qt does not support exceptions passing through its signal delivery.
        try {
            SenhaAcessoEnter();
        } catch (const SilentAbort&) {
        }
    });
    SenhaAcesso->setProperty("enterProprio", true);
    connect(CbNome, &QComboBox::currentTextChanged, this, [this] {
        mostrarFoto(DbFoto, CbNome->currentText().trimmed());
        // The waiting punch belongs to the employee whose password was accepted. Another name
        // drops it and disables Siga, so the new employee has to give his own password before
        // anything is written.
        batida_.reset();
        for (QLineEdit* b : Batidas)
            b->clear();
        for (QLineEdit* b : Previstas)
            b->clear();
        DiaBatida->clear();
        Siga->setEnabled(false);
    });
    DbFoto = new QLabel(pagina);
    DbFoto->setObjectName("DbFoto");
    DbFoto->setFixedSize(100, 100);
    DbFoto->setScaledContents(true);
    f->addRow(DbFoto);
    f->addRow("Nome", CbNome);
    f->addRow("Senha", SenhaAcesso);
    DiaBatida = new QLineEdit(pagina);
    DiaBatida->setObjectName("DiaBatida");
    DiaBatida->setReadOnly(true);
    f->addRow("Data", DiaBatida);
    // Each punch beside the time it is expected at.
    const char* const rotulos[] = {" Manhã  Entrada", " Manhã  Saída", " Tarde  Entrada", " Tarde  Saída"};
    // The index has one meaning throughout the window: 0 first entry, 1 first exit, 2 second
    // entry, 3 second exit. ColunaBatida, mostrarDiaBatida and the captions above follow this
    // order.
    for (int i = 0; i < 4; ++i) {
        Batidas[i] = new QLineEdit(pagina);
        Batidas[i]->setReadOnly(true);
        Batidas[i]->setObjectName(QString("Batida%1").arg(i));
        Previstas[i] = new QLineEdit(pagina);
        Previstas[i]->setReadOnly(true);
        Previstas[i]->setObjectName(QString("Prevista%1").arg(i));
        Previstas[i]->setToolTip("Previsto");
        auto* linha = new QHBoxLayout;
        linha->addWidget(Batidas[i]);
        linha->addWidget(Previstas[i]);
        f->addRow(QString::fromUtf8(rotulos[i]), linha);
    }
    Siga = new QPushButton("&Siga", pagina);
    // Stays disabled until SenhaAcessoEnter has a punch waiting in batida_.
    Siga->setEnabled(false);
    connect(Siga, &QPushButton::clicked, this, [this] { SigaClick(); });
    auto* esc = new QPushButton("Esc", pagina);
    connect(esc, &QPushButton::clicked, this, &QDialog::reject);
    f->addRow(Siga, esc);
    return pagina;
}

// Builds the timesheet tab: the bar with employee and period, the grid of real and expected times,
// the adjustments grid with its detail line, and the totals. The rights are read once here and
// kept in alteraPrevisto_ and alteraAjuste_, so a right changed later takes effect when the window
// is opened again.
QWidget* TPontoEletronico::montarFolha()
{
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    auto* barra = new QHBoxLayout;
    CbFuncionario = new QComboBox(pagina);
    CbFuncionario->setObjectName("CbFuncionario");
    CbFuncionario->installEventFilter(this);
    DataPonto = new QLineEdit(pagina);
    DataPonto->setInputMask("99/9999");
    DataInicio = new QLineEdit(pagina);
    DataInicio->setInputMask("99/99/9999");
    DataFim = new QLineEdit(pagina);
    DataFim->setInputMask("99/99/9999");
    auto* montar = new QPushButton("Montar", pagina);
    auto* imprimir = new QPushButton("Imprimir", pagina);
    for (auto [rotulo, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Nome", CbFuncionario}, {"Mês / Ano", DataPonto}}) {
        barra->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina));
        barra->addWidget(w);
    }
    // A click on a period's caption pops the calendar up for its date.
    barra->addWidget(RotuloCalendario(pagina, "ImInicio", "   Início", DataInicio));
    barra->addWidget(DataInicio);
    barra->addWidget(RotuloCalendario(pagina, "ImFim", "    Fim", DataFim));
    barra->addWidget(DataFim);
    barra->addWidget(montar);
    barra->addWidget(imprimir);
    auto* cancelar = new QPushButton("Cance&Lar", pagina);
    cancelar->setObjectName("Cancelar");
    // Dialog buttons are auto-default unless told otherwise, and Enter in a box could then press
    // this one and discard entries still waiting.
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    barra->addWidget(cancelar);
    auto* saida = new QPushButton("Esc", pagina);
    saida->setObjectName("Saida");
    saida->setAutoDefault(false);
    connect(saida, &QPushButton::clicked, this, &QWidget::close);
    barra->addWidget(saida);
    BtOcorrencia = new QPushButton("Ocorrência", pagina);
    BtOcorrencia->setObjectName("BtOcorrencia");
    // The right decides the button's state here, and BtOcorrenciaClick tests that state again
    // instead of reading the right a second time.
    BtOcorrencia->setEnabled(TemDireito("pontoeletronicoocorrenciaver", false));
    barra->addWidget(BtOcorrencia);
    connect(BtOcorrencia, &QPushButton::clicked, this, [this] { BtOcorrenciaClick(); });
    FotoFolha = new QLabel(pagina);
    FotoFolha->setObjectName("FotoFolha");
    FotoFolha->setFixedSize(48, 48);
    FotoFolha->setScaledContents(true);
    barra->addWidget(FotoFolha);
    l->addLayout(barra);
    connect(montar, &QPushButton::clicked, this, [this] {
        // A refused name or period has already been shown in a message when the exception arrives,
        // so there is nothing left to do but stop it before it reaches Qt.
        try {
            BtMontarFolhaPontoClick();
        } catch (const SilentAbort&) {
        }
    });
    connect(imprimir, &QPushButton::clicked, this, [this] {
        try {
            PreviewClick();
        } catch (const SilentAbort&) {
        }
    });
    l->addWidget(new QLabel("Registro de Frequência Real", pagina));
    DbgPonto = new QTableWidget(pagina);
    DbgPonto->setObjectName("DbgPonto");
    // The expected times are typed in the grid by those who may change them; the rest is read.
    alteraPrevisto_ = TemDireito("pontoeletronicoalterarprevisto", false);
    // The triggers hold for the whole grid; what limits typing to the expected times is the
    // editable flag, which listarFolha removes from the cells outside columns 6 to 9.
    DbgPonto->setEditTriggers(alteraPrevisto_
                                  ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    DbgPonto->setItemDelegate(new CoresFolhaPonto(DbgPonto, alteraPrevisto_));
    DbgPonto->installEventFilter(this);
    // cellChanged is also raised when the program fills a cell. Without the preenchendo_ test each
    // refill would be taken as typing and stored again.
    connect(DbgPonto, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (!preenchendo_)
            PrevistoAlterado(linha, coluna);
    });
    DbgPonto->setColumnCount(14);
    DbgPonto->setHorizontalHeaderLabels({"Dia", "Data", "Entrada 1", "Saída 1", "Entrada 2", "Saída 2",
                                         "Prev - Ent 1", "Prev - Saí 1", "Prev - Ent  2", "Prev - Saí 2",
                                         "Prev.", "Real", "Fora hor", "Saldo"});
    l->addWidget(DbgPonto);
    l->addWidget(new QLabel("Horários Ajustados", pagina));
    // Adjustments are typed by those who administer the time clock and hold the right to change
    // them; the rest only read them (without administration a user would adjust his own days).
    alteraAjuste_ = TemDireito("pontoeletronicoadministracao", false) &&
                    TemDireito("pontoeletronicoadministracaoalterar", false);
    DbgAjustado = new QTableWidget(pagina);
    DbgAjustado->setObjectName("DbgAjustado");
    DbgAjustado->setColumnCount(7);
    DbgAjustado->setHorizontalHeaderLabels(
        {"Dia", "Data", "Entrada 1", "Saída 1", "Entrada 2", "Saída 2", "Motivo Ocorrência [ F3 ]"});
    // As in the grid above, the day and date columns are closed cell by cell in listarFolha, while
    // these triggers open or close the grid as a whole.
    DbgAjustado->setEditTriggers(alteraAjuste_
                                     ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    // Striped rows, the columns nobody types here in silver, the focused cell in yellow.
    DbgAjustado->setItemDelegate(
        new CoresGrade(DbgAjustado, {}, [this](int coluna) { return coluna < 2 || !alteraAjuste_; }));
    DbgAjustado->installEventFilter(this);
    // Typing here checks and tidies the cell; nothing reaches the database until
    // GravarAjusteClick.
    connect(DbgAjustado, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (!preenchendo_)
            AjusteAlterado(linha, coluna);
    });
    connect(DbgAjustado, &QTableWidget::currentCellChanged, this,
            [this](int linha, int, int, int) { mostrarOcorrencia(linha); });
    l->addWidget(DbgAjustado);
    auto* ajuste = new QHBoxLayout;
    DbOcorrencia = new QLineEdit(pagina);
    DbOcorrencia->setObjectName("DbOcorrencia");
    // The detail is kept in detalhes_ under its row, so it survives moving to another day and
    // back. It is not stored yet: a new listing replaces it with the stored text.
    connect(DbOcorrencia, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int linha = DbgAjustado->currentRow();
        if (linha >= 0 && linha < detalhes_.size())
            detalhes_[linha] = t;
    });
    UsuarioOcorrencia = new QLineEdit(pagina);
    UsuarioOcorrencia->setObjectName("UsuarioOcorrencia");
    UsuarioOcorrencia->setReadOnly(true);
    ajuste->addWidget(new QLabel(" Detalhe Ocorrência :", pagina));
    ajuste->addWidget(DbOcorrencia);
    ajuste->addWidget(new QLabel(" Usuário Ocorrência :", pagina));
    ajuste->addWidget(UsuarioOcorrencia);
    GravarAjuste = new QPushButton("&Salvar", pagina);
    ajuste->addWidget(GravarAjuste);
    l->addLayout(ajuste);
    DbOcorrencia->setReadOnly(!alteraAjuste_);
    GravarAjuste->setEnabled(alteraAjuste_);
    connect(GravarAjuste, &QPushButton::clicked, this, [this] {
        try {
            GravarAjusteClick();
        } catch (const SilentAbort&) {
        }
    });
    auto* totais = new QGridLayout;
    int c = 0;
    // Each pair holds a caption and the address of the member that will point to its value label,
    // so one loop creates both and fills the members; listarFolha writes to these labels later.
    for (auto [rotulo, lb] :
         std::initializer_list<std::pair<const char*, QLabel**>>{{"Previsto", &LbPrevisto},
                                                                 {"Realizado", &LbRealizado},
                                                                 {"Débito", &LbDebito},
                                                                 {"Crédito", &LbCredito},
                                                                 {"Fora horário", &LbDescartado},
                                                                 {"Ajustes", &QtAjuste},
                                                                 {"Faltas", &LbFalta},
                                                                 {"", &PerAJuste}}) {
        totais->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina), 0, c);
        *lb = new QLabel(" 00:00", pagina);
        totais->addWidget(*lb, 1, c++);
    }
    // These are counts and not times, so they replace the " 00:00" that the loop gave to each
    // label.
    QtAjuste->setText("0");
    PerAJuste->setText("0");
    LbFalta->clear();
    l->addLayout(totais);
    return pagina;
}

// Fills both name boxes with the employees who register punches and have no dismissal date, or one
// before 1867-10-01. Blank names are skipped and repeated ones enter once; if the query fails the
// loop does not run and the boxes stay empty.
void TPontoEletronico::carregarNomes()
{
    Dataset v;
    AbrirSql(v, &QvDbGlobal().Rede,
             "select apelido from vendedor where (Demissao<" + ColocarAspas("1867-10-01") +
                 " or demissao is null) and registrapontoeletronico=" + ColocarAspas("S") +
                 " order by apelido");
    for (v.first(); v.active() && !v.eof(); v.next()) {
        const QString apelido = v.fieldByName("apelido").asString().trimmed();
        if (!apelido.isEmpty() && CbNome->findText(apelido) < 0) {
            CbNome->addItem(apelido);
            CbFuncionario->addItem(apelido);
        }
    }
    // When the user is not in the list this changes nothing and the first name stays selected;
    // funcionario() still answers with the user himself if he lacks the administration right.
    CbNome->setCurrentText(NomeUsuario);
    CbFuncionario->setCurrentText(NomeUsuario);
}

// Listing, building, printing and saving ask this method for the employee instead of reading the
// box, so the rule about rights is kept in one place.
QString TPontoEletronico::funcionario() const
{
    // Without the administration right a user sees only his own timesheet.
    if (!TemDireito("pontoeletronicoadministracao", false))
        return NomeUsuario;
    return CbFuncionario->currentText().trimmed();
}

// Checks the password, works out the punch that is due and shows it in its box without storing it.
// Abort() leaves by exception, so the refused cases do not run into the next ones.
void TPontoEletronico::SenhaAcessoEnter()
{
    const QString nome = CbNome->currentText().trimmed();
    switch (ConferirSenhaPonto(nome, SenhaAcesso->text())) {
    case SenhaPonto::Branca:
        MostrarMensagem("Senha em Branco !!!", "Atenção", "OK", {.cor = Vermelho, .foco = SenhaAcesso});
        Abort();
    case SenhaPonto::Incorreta:
        MostrarMensagem("Senha Incorreta para [" + nome + "] !!!", "Atenção", "OK",
                        {.cor = Vermelho, .foco = SenhaAcesso});
        Abort();
    case SenhaPonto::Aceita:
        break;
    }
    QString erro;
    // The answer has three outcomes: a reason in erro, which is shown and stops here; a punch to
    // confirm; or neither, when no punch is due and the day is just displayed.
    batida_ =
        ProximaBatida(nome, Agora(), LerDataPonto(DataInicio->text()), LerDataPonto(DataFim->text()), &erro);
    if (!erro.isEmpty()) {
        MostrarMensagem(erro, "Atenção", "OK", {.cor = Vermelho, .foco = CbNome});
        Abort();
    }
    // Must come before the new time is written below, because it clears the punch boxes and
    // refills them with what is stored.
    mostrarDiaBatida(nome);
    if (!batida_) {
        CbNome->setFocus();
        return;
    }
    // Finds the box by the column the punch goes to: if it equals ColunaBatida(2), the time
    // appears in the third box, the afternoon entry, and that box gets the focus.
    for (int i = 0; i < 4; ++i)
        if (ColunaBatida(i) == batida_->coluna) {
            Batidas[i]->setText(batida_->hora);
            Batidas[i]->setFocus();
        }
    Siga->setEnabled(true);
}

// Relies on batida_ having been set by the caller: with a punch waiting the row is found by its
// recno, otherwise by employee and today's date.
void TPontoEletronico::mostrarDiaBatida(const QString& nome)
{
    // The row the punch goes to (yesterday's for a night shift), or today's when none is due.
    Dataset p;
    const QString onde = batida_ ? "recno=" + ColocarAspas(batida_->recno)
                                 : "usuario=" + ColocarAspas(nome) +
                                       " and data=" + ColocarAspas(Agora().date().toString("yyyy-MM-dd"));
    // Cleared before the query, so that a failed query or a day without a row leaves blank boxes
    // instead of the former day's times.
    DiaBatida->clear();
    for (int i = 0; i < 4; ++i) {
        Previstas[i]->clear();
        Batidas[i]->clear();
    }
    if (!AbrirSql(p, &QvDbGlobal().Rede, "select * from ponto where " + onde) || p.isEmpty())
        return;
    const DiaPonto d = LerDiaPonto(p);
    DiaBatida->setText(d.data.toString("dd/MM/yy"));
    const QString previstas[] = {d.entradaPrevista[0], d.saidaPrevista[0], d.entradaPrevista[1],
                                 d.saidaPrevista[1]};
    const QString feitas[] = {d.entrada[0], d.saida[0], d.entrada[1], d.saida[1]};
    for (int i = 0; i < 4; ++i) {
        Previstas[i]->setText(previstas[i]);
        Batidas[i]->setText(feitas[i]);
    }
}

void TPontoEletronico::SigaClick()
{
    // Siga may be called with nothing waiting; then nothing is written and the window stays open.
    if (!batida_)
        return;
    // Writes the punch as it was worked out when the password was accepted; it is not worked out
    // again on the click.
    GravarBatida(*batida_);
    batida_.reset();
    // Closes the window after one punch, and WA_DeleteOnClose then destroys it, so members must
    // not be used after this.
    accept();
}

// Checks the employee and the period, has the days built and lists them. It leaves by Abort() when
// either is refused, so callers that are Qt slots have to catch SilentAbort, and the steps after
// it in a caller run just when the period was accepted.
void TPontoEletronico::BtMontarFolhaPontoClick()
{
    const QString nome = funcionario();
    if (CbFuncionario->currentText() != nome)
        CbFuncionario->setCurrentText(nome);
    if (nome.isEmpty()) {
        MostrarMensagem("Nome não pode ficar em branco !!!", "Atenção", "OK",
                        {.cor = Vermelho, .foco = CbFuncionario});
        Abort();
    }
    const QDate inicio = LerDataPonto(DataInicio->text()), fim = LerDataPonto(DataFim->text());
    // VerificarPeriodoFolha answers with the reason for a refusal, and an empty text means the
    // period is accepted. Unreadable dates reach it as invalid QDates.
    if (const QString motivo = VerificarPeriodoFolha(inicio, fim); !motivo.isEmpty()) {
        MostrarMensagem(motivo, "Atenção", "OK", {.cor = Vermelho, .foco = DataInicio});
        Abort();
    }
    MontarArquivoPonto(nome, "1", inicio, fim);
    listarFolha();
}

// Reloads both grids, the parallel lists and the totals from the table. It builds no days, so it
// can be called to throw away what was typed and show what is stored.
void TPontoEletronico::listarFolha()
{
    const QString nome = funcionario();
    const QDate inicio = LerDataPonto(DataInicio->text()), fim = LerDataPonto(DataFim->text());
    mostrarFoto(FotoFolha, nome);
    Dataset p;
    AbrirSql(p, &QvDbGlobal().Rede,
             "select * from ponto where usuario=" + ColocarAspas(nome) +
                 " and data>=" + ColocarAspas(inicio.toString("yyyy-MM-dd")) +
                 " and data<=" + ColocarAspas(fim.toString("yyyy-MM-dd")) + " order by data");
    // Indexed directly by the day of the month, 1 to 31, hence 32 places with index 0 unused. Days
    // without a row stay at zero minutes.
    std::array<int, 32> previstos{}, trabalhados{};
    const QDate hoje = Hoje();
    // Read before the rows are removed, because emptying the grid loses the current cell.
    const int linhaAjuste = DbgAjustado->currentRow(), colunaAjuste = DbgAjustado->currentColumn();
    // Stays set during the whole refill, since each setItem below raises cellChanged; an early
    // return added in between would leave typing ignored afterwards.
    preenchendo_ = true;
    DbgPonto->setRowCount(0);
    DbgAjustado->setRowCount(0);
    recnos_.clear();
    detalhes_.clear();
    usuarios_.clear();
    int ajustados = 0, total = 0;
    for (p.first(); p.active() && !p.eof(); p.next()) {
        const DiaPonto d = LerDiaPonto(p);
        recnos_ << d.recno;
        ++total;
        // Adjusted days against listed days give the two texts of TextoAjustes at the end.
        ajustados += DiaAjustado(d) ? 1 : 0;
        const int prev = MinutosPrevistos(d), real = MinutosTrabalhados(d);
        // The order must match the grid's headings, because other code uses the numbers: 6 to 9
        // are the expected times that may be typed and 13 is the balance that paint reads. Column
        // 12 is left blank here.
        QStringList celulas{QString::fromUtf8(DiasSemana[d.data.dayOfWeek() - 1]),
                            d.data.toString("dd/MM/yy"),
                            d.entrada[0],
                            d.saida[0],
                            d.entrada[1],
                            d.saida[1],
                            d.entradaPrevista[0],
                            d.saidaPrevista[0],
                            d.entradaPrevista[1],
                            d.saidaPrevista[1],
                            prev ? MinutosParaHora(prev) : QString(),
                            real ? MinutosParaHora(real) : QString(),
                            QString(),
                            QString()};
        // Days still to come show their expected times but have no balance and stay out of the
        // totals. For a past day with 480 minutes expected and 450 worked the balance is -30
        // minutes; with both at zero the cell is left empty.
        if (d.data <= hoje) {
            if (prev || real)
                celulas[13] = MinutosParaHora(real - prev);
            previstos[d.data.day()] = prev;
            trabalhados[d.data.day()] = real;
        }
        const int linha = DbgPonto->rowCount();
        DbgPonto->insertRow(linha);
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            // Leaves columns 6 to 9 open to typing, and just for those who may change the expected
            // times.
            if (c < 6 || c > 9 || !alteraPrevisto_)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DbgPonto->setItem(linha, c, item);
        }
        // The adjustments grid lists the same days with what was adjusted on each.
        const QStringList ajuste{celulas[0],
                                 celulas[1],
                                 d.correcaoEntrada[0],
                                 d.correcaoSaida[0],
                                 d.correcaoEntrada[1],
                                 d.correcaoSaida[1],
                                 p.fieldByName("motivo").asString()};
        detalhes_ << p.fieldByName("ocorrencia").asString();
        usuarios_ << p.fieldByName("usuarioocorrencia").asString();
        DbgAjustado->insertRow(linha);
        for (int c = 0; c < ajuste.size(); ++c) {
            auto* item = new QTableWidgetItem(ajuste[c]);
            if (c < 2 || !alteraAjuste_)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DbgAjustado->setItem(linha, c, item);
        }
    }
    preenchendo_ = false;
    // Puts the cursor back where it was, within the new list: row 30 with 28 days listed becomes
    // row 27, and no former cell (-1) becomes row 0, column 2, the first adjustable time.
    if (DbgAjustado->rowCount() > 0)
        DbgAjustado->setCurrentCell(std::clamp(linhaAjuste, 0, DbgAjustado->rowCount() - 1),
                                    colunaAjuste < 0 ? 2 : colunaAjuste);
    // With no day listed the current row is -1, and both occurrence boxes are emptied.
    mostrarOcorrencia(DbgAjustado->currentRow());
    // The current month sums up to today; any other month all its days.
    const QDate mes = QDate::fromString("01/" + DataPonto->text(), "dd/MM/yyyy");
    // A month that cannot be read counts as 31 days, the highest index the two arrays hold.
    const int dias = hoje.month() == DataPonto->text().left(2).toInt() ? hoje.day()
                     : mes.isValid()                                   ? mes.daysInMonth()
                                                                       : 31;
    const TotaisFolha t = Totalizar(previstos, trabalhados, dias);
    LbPrevisto->setText(t.previsto);
    LbRealizado->setText(t.realizado);
    LbDebito->setText(t.debito);
    LbCredito->setText(t.credito);
    LbDescartado->setText(t.descartado);
    const auto [qt, per] = TextoAjustes(ajustados, total);
    QtAjuste->setText(qt);
    PerAJuste->setText(per);
}

// Prints the period on screen. It is built again first because the printed totals are taken from
// the window's labels; if the name or the period is refused, the exception leaves before anything
// is printed.
void TPontoEletronico::PreviewClick()
{
    BtMontarFolhaPontoClick();
    const QString nome = funcionario();
    // The listing does not read `ponto` directly: it reads the table named in imp.tabela, one line
    // for each day in date order.
    const ImpressaoPonto imp =
        MontarImpressaoPonto(nome, LerDataPonto(DataInicio->text()), LerDataPonto(DataFim->text()), Hoje());
    Dataset dados;
    if (!AbrirSql(dados, &QvDbGlobal().Rede, "select * from " + imp.tabela + " order by data"))
        return;
    TGenerico01 lista(dados);
    lista.Imagem = EstadoVariaveis().EmpresaLogo;
    lista.TituloPrincipal = "Horas Trabalhadas de " + nome + " Mês/Ano=" + DataPonto->text().left(2) + "/" +
                            DataPonto->text().mid(3, 4);
    lista.TituloSecundario = Settings().text("Empresa");
    lista.TituloTerciario = "Pv=Previsto Re=Real (1)=Turno";
    // The fields carry the formats the listing reads: the day as "DD/MM/AA", the times as "hh:mm"
    // (the server gives them with their seconds).
    for (int c = 0; c < dados.fieldCount(); ++c) {
        Field& campo = dados.field(c);
        if (campo.name().compare("data", Qt::CaseInsensitive) == 0)
            campo.origin = "DD/MM/AA";
        else if (campo.type() == FieldType::Time)
            campo.origin = "hh:mm";
    }
    // Cuts "08:00:00" to "08:00". The field name is captured by copy because the formula stays in
    // the column and is run when the report is assembled, after the loop that made it has ended.
    const auto horaDoCampo = [](const QString& nome) {
        return [nome](const report::ReportRow& linha) { return linha.value(nome).left(5); };
    };
    const struct
    {
        const char* cabecalho;
        const char* campo;
        int alinhamento;
        bool ligado; // bound to its field; the others are the listing's text slots
    } slots_[] = {
        {"Data", "data", Qt::AlignLeft, false},
        {"Ent.Pv(1)", "entradaprevistaturnoum", Qt::AlignLeft, false},
        {"Ent.Re(1)", "entradaturnoum", Qt::AlignLeft, false},
        {"Sai.Pv(1)", "saidaprevistaturnoum", Qt::AlignLeft, false},
        {"Sai.Re(1)", "saidaturnoum", Qt::AlignLeft, false},
        {"Ent.Pv(2)", "entradaprevistaturnodois", Qt::AlignHCenter, true},
        {"Ent.Re(2)", "entradaturnodois", Qt::AlignHCenter, true},
        {"Sai.Pv(2)", "saidaprevistaturnodois", Qt::AlignLeft, false},
        {"Sai.Re(2)", "saidaturnodois", Qt::AlignHCenter, true},
        {"Fora Hor", "impdescartado", Qt::AlignHCenter, false},
        {"Total Hr", "imptrab", Qt::AlignHCenter, true},
        {"Saldo", "impsaldo", Qt::AlignHCenter, false},
    };
    // Each column in its slot: the listing's slots exist already, and a text slot writes its
    // field by the field's format.
    size_t slot = 0;
    // The twelve entries take slots 0 to 11 in the order written, so adding or removing one moves
    // the following columns. Colunas.at throws if the listing has fewer slots than are asked for.
    for (const auto& s : slots_) {
        SlotListagem& coluna = lista.Colunas.at(slot++);
        // The whole slot is replaced, so settings not named here go back to their defaults instead
        // of keeping what the listing had in them.
        coluna = {.cabecalho = s.cabecalho,
                  .largura = 50,
                  .alinhamento = s.alinhamento,
                  .campo = s.campo,
                  .fonte = 7};
        // A bound time shows its hours and minutes, as its field's display format would.
        if (s.ligado && QString(s.campo) != "imptrab")
            coluna.formula = horaDoCampo(s.campo);
    }
    // After the loop slot is 12, the place following the balance column.
    lista.Colunas.at(slot) = {
        .cabecalho = "Ocorrência", .largura = 100, .campo = "ocorrencia", .ajustar = true, .fonte = 7};
    lista.Soma = {"devida", "devida", "devida", {}, {}};
    lista.SomasSemValor = true;
    // The totals are the texts already on screen. The balance shows the debit when there is one
    // and the credit when the debit label is blank.
    lista.SomaLabel = {"Horas Devidas = " + LbPrevisto->text(),
                       "Horas Trabalhadas = " + LbRealizado->text(),
                       "Saldo = " +
                           (LbDebito->text().trimmed().isEmpty() ? LbCredito->text() : LbDebito->text()),
                       {}};
    // The positions leave room for the label width below: 50 + 195 = 245, which ends before the
    // next label at 250. The fourth position goes with the empty fourth label.
    lista.EsquerdaSomaLabel = {50, 250, 450, 0};
    lista.LarguraSomaLabel = 195;
    lista.QrMemo1 = {"Ass: " + nome + "__________________           Ass: Gerente ______________________"};
    report::Report relatorio = lista.Montar();
    ImprimirRelatorioFortes(this, relatorio, "N", {});
}

// The row is tested against the list because the grid also reports a change of current cell while
// it is being refilled, when the lists are empty or shorter than before.
void TPontoEletronico::mostrarOcorrencia(int linha)
{
    const bool valida = linha >= 0 && linha < detalhes_.size();
    DbOcorrencia->setText(valida ? detalhes_.at(linha) : QString());
    UsuarioOcorrencia->setText(valida ? usuarios_.at(linha) : QString());
}

// Handles the four adjusted times, columns 2 to 5; the reason in column 6 is free text and passes
// untouched.
void TPontoEletronico::AjusteAlterado(int linha, int coluna)
{
    if (coluna < 2 || coluna > 5 || linha < 0 || linha >= recnos_.size())
        return;
    QTableWidgetItem* item = DbgAjustado->item(linha, coluna);
    if (!item)
        return;
    const auto hora = HoraDigitadaPonto(item->text());
    // Writing the tidied time back raises cellChanged again, so the flag keeps this method from
    // calling itself. A refused time becomes an empty cell.
    preenchendo_ = true;
    item->setText(hora.value_or(QString()));
    preenchendo_ = false;
    if (!hora) {
        try {
            MostrarMensagem("Horário Invalido !!!", "Atenção", "OK", {.cor = Vermelho, .foco = DbgAjustado});
        } catch (const SilentAbort&) {
            // Told; the box is left empty.
        }
    }
}

// Stores the adjustment of the current row and then lists the period again. The other rows are
// reloaded from the table too, so each day is saved before going on to the next.
void TPontoEletronico::GravarAjusteClick()
{
    const int linha = DbgAjustado->currentRow();
    if (!GravarAjuste->isEnabled() || linha < 0 || linha >= recnos_.size())
        return;
    const auto celula = [this, linha](int coluna) {
        const QTableWidgetItem* i = DbgAjustado->item(linha, coluna);
        return i ? i->text() : QString();
    };
    AjustePonto a;
    // Cells 2 to 5 become horarios 0 to 3: first entry, first exit, second entry, second exit.
    for (int i = 0; i < 4; ++i)
        a.horarios[i] = celula(2 + i);
    a.motivo = celula(6);
    // Taken from the list and not from the box, which just displays the current row's item.
    a.ocorrencia = detalhes_.at(linha);
    QString campo;
    // An empty answer means accepted. Otherwise campo names what was refused, which decides where
    // the cursor goes.
    if (const QString recusa = VerificarAjustePonto(a, &campo); !recusa.isEmpty()) {
        if (campo == "ocorrencia") {
            MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho, .foco = DbOcorrencia});
            Abort();
        }
        // For a time, the last digit of campo is its index: a name ending in 3 leads to column 5,
        // the second exit.
        DbgAjustado->setCurrentCell(linha, campo == "motivo" ? 6 : 2 + campo.right(1).toInt());
        // A refusal that starts with a comma is the rest of a sentence that opens with the user's
        // name; other texts are shown as they are.
        MostrarMensagem(recusa.startsWith(',') ? NomeUsuario + recusa : recusa, "Atenção", "OK",
                        {.cor = Vermelho, .foco = DbgAjustado});
        Abort();
    }
    // An adjustment with no time at all is accepted after a confirmation; any answer but "SIM"
    // goes back to the first time with nothing stored.
    if (AjusteSemHorario(a) && MostrarMensagem(NomeUsuario + ", não foi definido nenhum horário, confirma ?",
                                               "Atenção", "?", {.cor = Amarelo}) != "SIM") {
        DbgAjustado->setCurrentCell(linha, 2);
        DbgAjustado->setFocus();
        return;
    }
    GravarAjustePonto(recnos_.at(linha), funcionario(), a);
    BtMontarFolhaPontoClick();
}

// Stores an expected time as soon as it is typed. A refused entry is kept in pendentes_ and tried
// again when another time of the same day is accepted. In both cases the grid is refilled
// afterwards from what is stored.
void TPontoEletronico::PrevistoAlterado(int linha, int coluna)
{
    if (coluna < 6 || coluna > 9 || linha < 0 || linha >= recnos_.size() || !alteraPrevisto_)
        return;
    const QTableWidgetItem* item = DbgPonto->item(linha, coluna);
    const QString recno = recnos_.at(linha);
    // Waiting entries belong to one day; typing in another day drops those of the former one.
    if (recno != pendenteRecno_) {
        pendenteRecno_ = recno;
        pendentes_.clear();
    }
    // Columns 6 to 9 become 0 to 3, so entries are even and exits are odd.
    const int indice = coluna - 6;
    const QString hora = item ? item->text() : QString();
    // Receives the index of the time that caused the refusal, and stays at -1 when no particular
    // time did.
    int recusada = -1;
    QString recusa = GravarPrevistoPonto(recno, indice, hora, &recusada);
    // What has just been typed takes the place of an older text waiting in the same cell.
    pendentes_.remove(indice);
    // An entry typed before its exit waits in its cell for the exit, as the day's row would wait
    // in edit: typing the two in either order stores both.
    const bool esperaSaida = !recusa.isEmpty() && recusada >= 0;
    if (esperaSaida && indice % 2 == 0) {
        pendentes_.insert(indice, hora);
    } else if (recusa.isEmpty()) {
        // Suppose 13:00 typed in column 8 (index 2) was refused and is waiting. Once 17:00 in
        // column 9 (index 3) is stored, index 2 is tried again: if accepted it leaves the map,
        // otherwise it goes on waiting. Erasing while looping is sound because erase returns the
        // next element.
        for (auto p = pendentes_.begin(); p != pendentes_.end();)
            p = GravarPrevistoPonto(recno, p.key(), p.value()).isEmpty() ? pendentes_.erase(p) : std::next(p);
    }
    // The grid shows what is stored, with the day's figures and the totals worked out again; it
    // is refilled once the cell's own signal is over, the entries still waiting put back.
    const int foco = recusa.isEmpty() || recusada < 0 ? coluna : 6 + recusada;
    QTimer::singleShot(0, this, [this, linha, foco] {
        try {
            BtMontarFolhaPontoClick();
        } catch (const SilentAbort&) {
        }
        // Building the period may change which day is on this row, so the waiting entries are put
        // back just when the row still holds their day.
        if (linha < recnos_.size() && recnos_.at(linha) == pendenteRecno_) {
            // Without the flag, putting the texts back would run PrevistoAlterado again for each
            // of them.
            preenchendo_ = true;
            for (auto p = pendentes_.cbegin(); p != pendentes_.cend(); ++p)
                if (QTableWidgetItem* i = DbgPonto->item(linha, 6 + p.key()))
                    i->setText(p.value());
            preenchendo_ = false;
        }
        DbgPonto->setCurrentCell(linha, foco);
    });
    if (recusa.isEmpty())
        return;
    try {
        MostrarMensagem(recusa, "Atenção", "OK", {.cor = Vermelho, .foco = DbgPonto});
    } catch (const SilentAbort&) {
        // Told; the refused time is not stored and the grid shows the stored one again.
    }
}

// Reads the stored days without building the period, so adjustments typed but not saved are
// dropped as well.
void TPontoEletronico::CancelarClick()
{
    // The expected entries still waiting for their exits are dropped; the grid shows what is stored.
    pendenteRecno_.clear();
    pendentes_.clear();
    // With no row listed there is nothing on screen to restore.
    if (!recnos_.isEmpty())
        listarFolha();
}

void TPontoEletronico::BtOcorrenciaClick()
{
    if (!BtOcorrencia->isEnabled())
        return;
    AbrirJanela("TTabelasAdmin.EditarPontoOco", "TTabelasAdmin.EditarPontoOco");
}

// Offers the table of occurrences and puts the chosen description in the reason cell. Like the
// adjusted times, it is stored just by GravarAjusteClick.
void TPontoEletronico::EscolherMotivo()
{
    const int linha = DbgAjustado->currentRow();
    if (!alteraAjuste_ || linha < 0 || linha >= recnos_.size())
        return;
    const QString escolhido = AbrirAjudaF3("pontooco", "rede", "Descricao", {}, {}, "Tabela de Ocorrências",
                                           250, 0, 0, 450, {}, "Descricao", {}, nullptr, {}, true, {}, {});
    // An empty answer means nothing was chosen, and the reason already in the cell stays.
    if (!escolhido.isEmpty())
        DbgAjustado->item(linha, 6)->setText(escolhido);
}

// Sees the keys of the two grids and the two name boxes before they do. Returning true consumes
// the key; whatever is not handled here goes on to QDialog.
bool TPontoEletronico::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Just Alt, Ctrl and Shift are compared. Enter on the numeric keypad carries a modifier of
        // its own and would otherwise not count as a plain key.
        const auto mods = tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
        // No day row is ever deleted from the timesheet.
        if ((objeto == DbgPonto || objeto == DbgAjustado) && mods == Qt::ControlModifier &&
            tecla->key() == Qt::Key_Delete)
            return true;
        // Enter goes from the name to the password, and from the timesheet's employee to its month.
        if ((objeto == CbNome || objeto == CbFuncionario) && mods == Qt::NoModifier &&
            (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            (objeto == CbNome ? static_cast<QWidget*>(SenhaAcesso) : DataPonto)->setFocus();
            // Consumed, so the same Enter does not go on to the dialog and press one of its
            // buttons.
            return true;
        }
        // F3 opens the list just on the reason column; elsewhere in the grid the key follows its
        // normal course.
        if (objeto == DbgAjustado && DbgAjustado->currentColumn() == 6 && mods == Qt::NoModifier &&
            tecla->key() == Qt::Key_F3) {
            EscolherMotivo();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Returns at once, with the window still open: show() does not wait as exec() would. The window
// has no parent and is freed by its own WA_DeleteOnClose, so no pointer to it is kept.
void AbrirPontoEletronico()
{
    auto* janela = new TPontoEletronico;
    janela->setModal(true);
    janela->show();
}
