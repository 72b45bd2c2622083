/*
 * Lets the user filter the activity log, browse the result in a grid and print it. A filter is
 * checked, then built into the work table TabelaTrabalho over the window's own connection; Mostrar
 * and ImprimirClick both read that table, so neither has rows before the first filter. Mostrar
 * stores the order, direction and row limit it was given, and the printed list repeats them to
 * match the grid. Abrir is the way in: it reuses a window already open or asks for the right
 * before making one.
 */
#include "admin/ui/cadastro_log.h"

#include "admin/console_sql.h"
#include "admin/ui/ajuda_controles.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "platform/ui/wait_cursor.h"
#include "printing/generico01.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The chosen text goes into the filter as it stands, so these spellings, uneven accents included,
// work as search values and not just as captions.
const QStringList OperacoesFixasLog = {"Agenda Visita Exclusão",
                                       "Altera Data",
                                       "Altera Valor",
                                       "Alteração",
                                       "Alteração Arquivo",
                                       "Arquivamento",
                                       "Ativamento",
                                       "Aviso",
                                       "Backup",
                                       "Backup Programado",
                                       "Baixa Multipla",
                                       "Baixa Pagamento",
                                       "Capturar HD",
                                       "Capturar Internet",
                                       "Capturar Preço",
                                       "Cheque Multiplo",
                                       "Cheque Simples",
                                       "Comando Sql",
                                       "Config",
                                       "Contagem",
                                       "Conversão",
                                       "Data Antiga",
                                       "Desconto Liberação",
                                       "Desfragmentação",
                                       "Desoficialização",
                                       "Direitos",
                                       "Distribuir",
                                       "Doc",
                                       "Duplicação Autorizada",
                                       "Email",
                                       "Email Inexistente",
                                       "Entrada Automática",
                                       "Erro",
                                       "Excluir Ítem",
                                       "Exclusão",
                                       "Exclusão Caixa",
                                       "Exclusão de Movimento",
                                       "Exclusão Devolução",
                                       "Expedição",
                                       "Filial Receber",
                                       "Fiscal",
                                       "Fragmento",
                                       "Fundos Perdidos Ativado",
                                       "Fundos Perdidos Envio",
                                       "Dezoviv",
                                       "Graficos",
                                       "Impressora",
                                       "Inatividade",
                                       "Inclusão",
                                       "Inclusão a Pagar",
                                       "Inclusão a Receber",
                                       "Inclusão Com Pagar",
                                       "Inclusão Com Pagas",
                                       "Inclusão de Clientes",
                                       "Inclusão Pagas",
                                       "Indexa Sql",
                                       "Informativo Ignorado",
                                       "Informativo Recebido",
                                       "Liberação Atendimento",
                                       "Liberação Forma Pagamento",
                                       "Liberação Remota",
                                       "Marcação Dentista Diferente",
                                       "Matriz Enviar",
                                       "Matriz Receber",
                                       "Memória Fiscal",
                                       "Númeração de Envelope",
                                       "Númeração de Nota Fiscal",
                                       "Oficialização Anulada",
                                       "Oficializar",
                                       "Ponto Ocorrência",
                                       "Preço Abaixo do Mínimo",
                                       "Produto Desativado",
                                       "Projeçao de Multa",
                                       "Prorrogação",
                                       "Prorrogação Impressão",
                                       "Reimpressão de Nota Fiscal",
                                       "Reimpressão de Produto",
                                       "Restauração",
                                       "Retroativo",
                                       "Saída",
                                       "Senha",
                                       "Senha Alterar",
                                       "Senha Email",
                                       "Senha Errada",
                                       "System Comando",
                                       "System Open",
                                       "TEF Confirmação",
                                       "Tempo Relatório"};

// Indexed by the grid's column number: a click on column 2 orders by "data". The first five must
// keep the order of the grid's headers; "detalhe" has no column of its own, so no header click
// reaches it.
const char* const CamposGradeLog[] = {"empresa", "sistema", "data", "operacao", "usuario", "detalhe"};

} // namespace

TCadastroLog::TCadastroLog(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("CadastroLog");
    setWindowTitle("Log de Atividades");
    // Closing destroys the window, and with it the connection. A pointer returned by Abrir is good
    // only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    BtPreview = new QPushButton("Preview", this);
    BtPreview->setObjectName("BtPreview");
    BtCalculadora = new QPushButton("Calculadora", this);
    BtCalculadora->setObjectName("BtCalculadora");
    barra->addWidget(BtPreview);
    barra->addWidget(BtCalculadora);
    barra->addStretch();
    raiz->addLayout(barra);
    auto* filtro = new QGridLayout;
    LogFiltroOperacao = new QComboBox(this);
    // Editable, so an operation absent from the list can still be typed and filtered.
    LogFiltroOperacao->setEditable(true);
    LogFiltroOperacao->addItem({});
    LogFiltroOperacao->addItems(OperacoesFixasLog);
    LogFiltroUsuario = new QLineEdit(this);
    LogFiltroEmpresa = new QLineEdit(this);
    LogFiltroSistema = new QComboBox(this);
    LogFiltroSistema->setEditable(true);
    LogFiltroSistema->addItems({"", "Pramvex Plus", "Frente de Caixa"});
    LogFiltroInicio = new QLineEdit(this);
    LogFiltroFim = new QLineEdit(this);
    // The mask only demands digits in their places: 31/02/2024 10:00 can be typed, and it is
    // SigaFiltroLogClick that refuses it.
    for (QLineEdit* e : {LogFiltroInicio, LogFiltroFim})
        e->setInputMask("99/99/9999 99:99;_");
    LogFiltroInicio->setText(QDate::currentDate().toString("dd/MM/yyyy") + " 00:01");
    LogFiltroFim->setText(QDate::currentDate().toString("dd/MM/yyyy") + " 23:59");
    // The labels of the period pop the calendar up beside them.
    LbInicio = new QPushButton("Data início", this);
    LbInicio->setObjectName("LbInicio");
    LbFim = new QPushButton("Data fim", this);
    LbFim->setObjectName("LbFim");
    for (QPushButton* b : {LbInicio, LbFim}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
    }
    LogFiltroTexto = new QLineEdit(this);
    // The order here is the order of the rows on the screen. The two period captions are also
    // compared by text in the loop below to put the clickable buttons in place of plain labels, so
    // a caption changed here must be changed there too.
    const std::pair<const char*, QWidget*> campos[] = {
        {"Operação", LogFiltroOperacao}, {"Usuário", LogFiltroUsuario},    {"Empresa", LogFiltroEmpresa},
        {"Sistema", LogFiltroSistema},   {"Data início", LogFiltroInicio}, {"Data fim", LogFiltroFim},
        {"Texto", LogFiltroTexto},
    };
    int linha = 0;
    for (const auto& [rotulo, campo] : campos) {
        const QString texto = QString::fromUtf8(rotulo);
        QWidget* titulo = texto == "Data início" ? static_cast<QWidget*>(LbInicio)
                          : texto == "Data fim"  ? static_cast<QWidget*>(LbFim)
                                                 : new QLabel(texto, this);
        filtro->addWidget(titulo, linha, 0);
        // The row advances only after the field is placed, so caption and field share it. After
        // the seven fields linha is 7, the row the buttons take.
        filtro->addWidget(campo, linha++, 1);
    }
    SigaFiltroLog = new QPushButton("Filtrar", this);
    SigaFiltroLog->setObjectName("SigaFiltroLog");
    CancelarFiltro = new QPushButton("Cancelar", this);
    CancelarFiltro->setObjectName("CancelarFiltro");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    auto* botoesFiltro = new QHBoxLayout;
    for (QPushButton* b : {SigaFiltroLog, CancelarFiltro, BtSaida})
        botoesFiltro->addWidget(b);
    filtro->addLayout(botoesFiltro, linha, 0, 1, 2);
    raiz->addLayout(filtro);
    DbgLog = new QTableWidget(this);
    DbgLog->setObjectName("DbgLog");
    // Five columns for six fields read: the detail is kept inside the row's first item and shown
    // in the box below the grid.
    DbgLog->setColumnCount(5);
    DbgLog->setHorizontalHeaderLabels({"Empresa", "Sistema", "Data", "Operação", "Usuário"});
    DbgLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(DbgLog, 1);
    raiz->addWidget(new QLabel("Descrição Detalhada da Atividade", this));
    Detalhe = new QPlainTextEdit(this);
    Detalhe->setReadOnly(true);
    raiz->addWidget(Detalhe);
    connect(SigaFiltroLog, &QPushButton::clicked, this, &TCadastroLog::SigaFiltroLogClick);
    connect(BtSaida, &QPushButton::clicked, this, &QWidget::close);
    connect(CancelarFiltro, &QPushButton::clicked, this, &TCadastroLog::CancelarFiltroClick);
    connect(BtPreview, &QPushButton::clicked, this, &TCadastroLog::ImprimirClick);
    connect(BtCalculadora, &QPushButton::clicked, this, [] { AbrirCalculadora("N"); });
    connect(LbInicio, &QPushButton::clicked, this, &TCadastroLog::LbInicioClick);
    connect(LbFim, &QPushButton::clicked, this, &TCadastroLog::LbFimClick);
    // A header click always sorts ascending and shows at most the first 500 rows; a second click
    // on the same header does not reverse it. The column also stays as the order for the next
    // filter.
    connect(DbgLog->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { Mostrar(CamposGradeLog[coluna], 500, false); });
    // Only the current row is taken from the signal's arguments. It is -1 when the grid has no
    // current cell, and then the detail box is emptied and loses its red.
    connect(DbgLog, &QTableWidget::currentCellChanged, this, [this](int l) {
        const QTableWidgetItem* item = l >= 0 ? DbgLog->item(l, 0) : nullptr;
        Detalhe->setPlainText(item ? item->data(Qt::UserRole).toString() : QString());
        // An error row's detail in red.
        const bool erro = l >= 0 && DbgLog->item(l, 4) && DbgLog->item(l, 4)->text() == "ERRO";
        Detalhe->setStyleSheet(erro ? "background: red; color: white;" : QString());
    });
    // One name for the window's whole life: each filter builds into it, and the grid and the
    // printed list read from it.
    TabelaTrabalho = NomeTabelaTemporaria();
    // The window works on its own copy of the shared connection, which the destructor can close
    // without touching the shared one. It must be ready before the month's operations are read
    // through it just below.
    CopiarConexao(Conexao, QvDbGlobal().Rede);
    // This month's operations join the fixed ones.
    for (const QString& o : OperacoesDoMes(Conexao, QDate::currentDate(), CodigoMaquina))
        if (LogFiltroOperacao->findText(o) < 0)
            LogFiltroOperacao->addItem(o);
    // The list is sorted: the month's operations take their places among the fixed ones (the
    // blank item, no operation, stays first).
    LogFiltroOperacao->model()->sort(0);
    AjustarTela(this);
    // Enter in "Data fim" runs the filter instead of moving on, as the other fields do.
    LogFiltroFim->setProperty("enterProprio", true);
    // The property is only a mark on the field; the filter is started by eventFilter, which needs
    // this installation to see the field's keys.
    LogFiltroFim->installEventFilter(this);
    InstalarAjudaControles(this);
    resize(820, 600);
}

TCadastroLog::~TCadastroLog()
{
    Conexao.disconnect();
}

TCadastroLog* TCadastroLog::Abrir()
{
    // Looking through the open windows avoids a stored pointer that would dangle once the viewer
    // closes and deletes itself. A viewer found is just brought forward, with its filter and rows
    // untouched. The result is null when the right is denied, so a caller must test it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* aberto = qobject_cast<TCadastroLog*>(w)) {
            aberto->show();
            aberto->raise();
            return aberto;
        }
    // The log holds every user's actions: its right is asked however the viewer is reached.
    if (!TemDireito("verlog", true))
        return nullptr;
    auto* viewer = new TCadastroLog;
    viewer->show();
    // A viewer just opened shows nothing until it is filtered: it says so once.
    MostrarMensagem("Defina no Filtro o que deseja Ver !!!", "Atenção", "OK");
    viewer->LogFiltroOperacao->setFocus();
    return viewer;
}

FiltroLog TCadastroLog::Filtro() const
{
    // The values fill the structure by position, and its order is not the screen's: the text comes
    // before the system. All are strings, so two swapped would still compile. Only user and
    // company are put in capitals: " maria " becomes "MARIA".
    return {LogFiltroOperacao->currentText().trimmed(),
            LogFiltroUsuario->text().trimmed().toUpper(),
            LogFiltroEmpresa->text().trimmed().toUpper(),
            LogFiltroTexto->text().trimmed(),
            LogFiltroSistema->currentText().trimmed(),
            LogFiltroInicio->text(),
            LogFiltroFim->text()};
}

void TCadastroLog::SigaFiltroLogClick()
{
    const FiltroLog f = Filtro();
    // Both ends must be real moments in exactly this format; a half-filled field fails as well. On
    // refusal the work table and the grid stay as they were.
    if (!QDateTime::fromString(f.inicio, "dd/MM/yyyy HH:mm").isValid() ||
        !QDateTime::fromString(f.fim, "dd/MM/yyyy HH:mm").isValid()) {
        MostrarMensagem(NomeUsuario + ", data inválida no período do filtro !!!", "Atenção", "OK");
        return;
    }
    WaitCursor espera;
    // Kept for the printed list's title, which thus names the filter last run and not what the
    // fields hold at printing time.
    DescricaoFiltro = MontarCondicaoLog(f).descricao;
    try {
        MontarArquivoLog(Conexao, TabelaTrabalho, f);
    } catch (const SqlError& e) {
        // The wait cursor goes before the message, which waits for the user. Returning here keeps
        // Mostrar from running after a failed build.
        espera.release();
        MostrarMensagem(NomeUsuario + ", " + e.message(), "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    espera.release();
    // The column last chosen keeps the order; by date, a filter shows the newest first.
    Mostrar(Ordem, 0, Ordem == "data");
}

// `ordem` is joined to the SQL as it is, so it must be a column name of the work table, never
// typed text. A `limite` of 0 means all rows: ("data", 500, false) gives "order by data limit
// 0,500", while ("data", 0, true) gives "order by data desc".
void TCadastroLog::Mostrar(const QString& ordem, int limite, bool descendente)
{
    Ordem = ordem;
    Limite = limite;
    Descendente = descendente;
    // Cleared before the query, so one that fails leaves an empty grid and not rows in another
    // order.
    DbgLog->setRowCount(0);
    ResultSet r;
    try {
        // The formatted date has no alias here on purpose of the sort: "order by data" then means
        // the real date column. Named "data", it would sort as text, with 02/01/25 before
        // 31/12/24.
        r = Conexao.query("select empresa,sistema,date_format(data,'%d/%m/%y "
                          "%H:%i:%s'),operacao,usuario,convert(detalhe using utf8mb4) from " +
                          TabelaTrabalho + " order by " + ordem + (descendente ? " desc" : "") +
                          (limite > 0 ? " limit 0," + QString::number(limite) : QString()));
    } catch (const SqlError&) {
        return; // before the first filter there is nothing to show
    }
    // The rows must exist before setItem, which does not place an item outside the grid's size.
    DbgLog->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i) {
        const auto& l = r.rows[size_t(i)];
        // The indexes follow the select list: 4 is the user, 5 the detail. An error is known by
        // the user "ERRO", not by the operation, and the detail box makes the same test.
        const bool erro = l[4].value_or(QString()) == "ERRO";
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(l[size_t(c)].value_or(QString()));
            // The error colour wins over the striping: an error in row 3, which would be light
            // blue, is dark red.
            if (erro) {
                item->setBackground(QColor(128, 0, 0));
                item->setForeground(Qt::white);
            } else if (i % 2 == 1) {
                item->setBackground(QColor(223, 239, 255)); // every second row
            }
            DbgLog->setItem(i, c, item);
        }
        // The handler of the current cell reads the detail from column 0 under this same role;
        // both places must change together.
        DbgLog->item(i, 0)->setData(Qt::UserRole, l[5].value_or(QString()));
    }
    // Counts the rows shown, not those found: with 1200 in the work table, a header click gives
    // "500 Evento(s)".
    setWindowTitle(QString::number(r.rows.size()) + " Evento(s)");
}

void TCadastroLog::LbInicioClick()
{
    // The field's corner is turned into screen coordinates, and the calendar receives the vertical
    // one first. A field 120 wide at x 200, y 150 passes 150 and 320, its right edge.
    const QPoint p = LogFiltroInicio->mapToGlobal(QPoint(0, 0));
    MostrarCalendario(LogFiltroInicio, {}, p.y(), p.x() + LogFiltroInicio->width());
}

void TCadastroLog::LbFimClick()
{
    const QPoint p = LogFiltroFim->mapToGlobal(QPoint(0, 0));
    MostrarCalendario(LogFiltroFim, {}, p.y(), p.x() + LogFiltroFim->width());
}

void TCadastroLog::ImprimirClick()
{
    WaitCursor espera;
    // Declared before the list built on it, so it is destroyed after it.
    Dataset dados;
    // Runs on the connection that built the work table. The aliases "data" and "detalhe" are the
    // field names the columns and the detail line ask for below. The company is not printed, yet
    // the grid may be ordered by it: the qualified column name works without being selected.
    const bool aberto = AbrirSql(
        dados, &Conexao,
        // The order names the table's column: the formatted date's alias would sort as text.
        "select sistema,date_format(data,'%d/%m/%y %H:%i:%s') data,usuario,operacao,"
        "convert(detalhe using utf8mb4) detalhe from " +
            TabelaTrabalho + " order by " + TabelaTrabalho + "." + Ordem + (Descendente ? " desc" : "") +
            (Limite > 0 ? " limit 0," + QString::number(Limite) : QString()));
    if (!aberto) {
        espera.release();
        return; // before the first filter there is nothing to list
    }
    TGenerico01 lista(dados);
    lista.Imagem = EstadoVariaveis().EmpresaLogo;
    lista.TituloPrincipal = "Log de Atividades ";
    lista.TituloSecundario = EstadoVariaveis().EmpresaRazaoSocial;
    lista.TituloTerciario =
        "(" + (DescricaoFiltro.isEmpty() ? QString("Todo o Arquivo") : DescricaoFiltro) + ")";
    lista.Colunas.push_back({.cabecalho = "Sistema", .largura = 70, .campo = "sistema"});
    lista.Colunas.push_back(
        {.cabecalho = "Data", .largura = 60, .alinhamento = Qt::AlignHCenter, .campo = "data"});
    lista.Colunas.push_back({.cabecalho = "Usuário", .largura = 80, .campo = "usuario"});
    lista.Colunas.push_back({.cabecalho = "Operação", .largura = 80, .campo = "operacao"});
    // The activity's text runs the page's width under its row, as long as it is.
    lista.MbDetalhada = "detalhe";
    report::Report r = lista.Montar();
    espera.release();
    ImprimirRelatorioFortes(nullptr, r, {}, "V");
    DbgLog->setFocus();
}

void TCadastroLog::CancelarFiltroClick()
{
    // Works on the table already built: no field is cleared and no new filter runs. It lifts the
    // 500-row limit a header click set and goes back to ascending, keeping the column.
    Mostrar(Ordem, 0, false);
}

bool TCadastroLog::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == LogFiltroFim && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Return is the main key, Enter the one on the numeric pad. The true below ends the key's
        // journey here; other keys go on to the field as usual.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            SigaFiltroLogClick();
            DbgLog->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
