/*
 * Builds and drives the window where activities are listed by sector and responsible, edited,
 * forwarded, concluded and printed. The filter panel becomes Condicao, MontaTree fills the tree
 * with it, and the current node's activity is read into Atual, which feeds the header, the
 * progress grid, the receivables and the attachments. Floating panels collect the input of an
 * operation and hand it to organizer routines, after which the tree or the activity is read again.
 * Rebuilding the tree empties Atual, so a number needed later is copied first. Tabelas tells
 * whether open or archived activities are in use.
 */
#include "organizer/ui/gestao_atividade.h"

#include "organizer/cores_andamento.h"
#include "organizer/listagens_organizador.h"
#include "organizer/sql_organizador.h"
#include "organizer/ui/acesso_modulo.h"
#include "organizer/ui/agenda_visita.h"
#include "organizer/ui/nota_servico.h"
#include "organizer/ui/velocidade_atividade.h"

#include "core/business/ganchos_negocio.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/files/file_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "finance/ganchos_financeiro.h"
#include "finance/ui/emissao_boletos.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "printing/db_fast_report.h"
#include "printing/ui/email_enviar_regras.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/report_dispatch.h"
#include "tables/ui/tabelas_organizador.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCompleter>
#include <QCursor>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QPolygon>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returned by reference so that Instancia can both test the pointer and store a new window in it.
// The QPointer turns null by itself when the window is destroyed, so no closing code has to reset
// it and a closed window is not handed out again.
QPointer<TParlenkOrganizerGestaoAtividade>& InstanciaGestaoAtividade()
{
    static QPointer<TParlenkOrganizerGestaoAtividade> instancia;
    return instancia;
}

// An edit of the activity page that answers a double click (the conclusion's field).
class CampoAtividadeDuploClique : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // When this is empty the edit keeps Qt's own double click; when it is set, the callback
    // replaces that behaviour entirely, so the word under the mouse is not selected.
    std::function<void()> duploClique;

protected:
    void mouseDoubleClickEvent(QMouseEvent* evento) override
    {
        if (duploClique)
            duploClique();
        else
            QLineEdit::mouseDoubleClickEvent(evento);
    }
};

Connection& RedeGestao()
{
    return QvDbGlobal().Rede;
}

// The frame is a child of the window, not a window of its own: it starts hidden and abrirPainel
// centres and shows it. The form comes back through `formulario`, which is overwritten, so the
// caller adds its rows right after the call and before asking for the next panel.
QFrame* PainelFlutuante(QWidget* pai, const QString& nome, const QString& titulo, QFormLayout*& formulario)
{
    auto* painel = new QFrame(pai);
    painel->setObjectName(nome);
    painel->setFrameShape(QFrame::Panel);
    painel->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(painel);
    auto* rotulo = new QLabel(titulo, painel);
    // The title's name is derived from the panel's: "PnConclusao" gives "TituloPnConclusao". The
    // constructor finds three of the titles again by that name with findChild, to change their
    // text later, so the prefix and the panel names must change together.
    rotulo->setObjectName("Titulo" + nome);
    v->addWidget(rotulo);
    // The title ignores the mouse, so a press on it drags the panel.
    ArrastarPeloFundo(painel);
    formulario = new QFormLayout;
    v->addLayout(formulario);
    painel->hide();
    return painel;
}

// The calendar picture beside a date edit of a form: the edit and the picture share its row.
QToolButton* BotaoCalendario(QWidget* pai, const char* nome, QFormLayout& formulario, QLineEdit* edicao)
{
    auto* botao = new QToolButton(pai);
    botao->setObjectName(nome);
    botao->setIcon(pai->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    botao->setToolTip("Calendário");
    // The edit must already be a row of this form. Its row is read before the edit is taken out,
    // since afterwards the form no longer knows it; the side layout then takes the field cell of
    // that same row, and the row's label stays where it was.
    int linha = -1;
    QFormLayout::ItemRole papel;
    formulario.getWidgetPosition(edicao, &linha, &papel);
    auto* lado = new QHBoxLayout;
    formulario.removeWidget(edicao);
    lado->addWidget(edicao);
    lado->addWidget(botao);
    formulario.setLayout(linha, QFormLayout::FieldRole, lado);
    return botao;
}

QListWidget* ListaMarcavel(QWidget* pai, const QString& nome, const QStringList& itens)
{
    auto* lista = new QListWidget(pai);
    lista->setObjectName(nome);
    for (const QString& texto : itens) {
        auto* item = new QListWidgetItem(texto, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return lista;
}

// The ticked texts come in the list's order, and an empty result means nothing is ticked. The
// callers pass the texts on as nicknames or sector names, so what an item shows is also its key.
QStringList Marcados(const QListWidget* lista)
{
    QStringList marcados;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            marcados << lista->item(i)->text();
    return marcados;
}

void Desmarcar(QListWidget* lista)
{
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(Qt::Unchecked);
}

// The priorities of their table, the one chosen kept.
void CarregarPrioridadesAtividade(QComboBox& lista)
{
    // The text is remembered before clear() drops it. A list that cannot be typed into ignores a
    // text it does not hold, so the choice comes back when the priority is still in the table and
    // not when it was removed there.
    const QString atual = lista.currentText();
    lista.clear();
    for (const auto& l : RedeGestao().query("select prioridade from priori order by prioridade").rows)
        lista.addItem(l[0].value_or(QString()));
    lista.setCurrentText(atual);
}

// The role pictures of the progress grid's person column: the creator's and the responsible's.
QIcon FiguraPapelAndamento(CoresAndamento::Figura figura)
{
    QPixmap desenho(14, 14);
    desenho.fill(Qt::transparent);
    QPainter pintor(&desenho);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::black);
    // Green stands for the creator and red for whatever else is asked. The caller therefore has to
    // leave out Figura::Nenhuma itself, as CarregarAndamentos does before it sets the icon.
    pintor.setBrush(figura == CoresAndamento::Figura::Criador ? QColor(60, 160, 90) : QColor(210, 40, 40));
    pintor.drawEllipse(1, 1, 12, 12);
    return QIcon(desenho);
}

// The legend's mark of a concluded entry.
QIcon FiguraConcluidoAndamento()
{
    QPixmap desenho(14, 14);
    desenho.fill(Qt::transparent);
    QPainter pintor(&desenho);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0, 64, 0), 2));
    pintor.drawPolyline(QPolygon({QPoint(2, 7), QPoint(6, 11), QPoint(12, 3)}));
    return QIcon(desenho);
}

// An unset moment becomes an empty text instead of a placeholder. The default format has no year
// and suits the narrow grid columns; the header and the panels pass the format with the year,
// which is the one LerDataHora can read back.
QString TextoHora(const QDateTime& d, const QString& formato = "dd/MM hh:mm")
{
    return d.isValid() ? d.toString(formato) : QString();
}

// Tries the longest format first and takes the first one that matches the whole text, so a day
// without an hour gives midnight. Blank text, a mask with nothing typed and a day that does not
// exist all give an invalid value; a caller that must tell blank from wrong has to look at the
// text as well.
QDateTime LerDataHora(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* formato : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, formato);
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

// There is one window at a time: it is created on the first call and handed out again while it
// lives. Callers must not keep the pointer, because closing the window deletes it and the next
// call builds a new one with fresh fields and an empty filter.
TParlenkOrganizerGestaoAtividade* TParlenkOrganizerGestaoAtividade::Instancia()
{
    auto& instancia = InstanciaGestaoAtividade();
    if (!instancia) {
        instancia = new TParlenkOrganizerGestaoAtividade;
        instancia->setAttribute(Qt::WA_DeleteOnClose);
    }
    return instancia;
}

// The order matters in three places. The team is loaded before the lists that are filled from it,
// each field is put in its form before a side button is added to its row, and the row visibility
// is applied last, when the rows it looks for exist.
TParlenkOrganizerGestaoAtividade::TParlenkOrganizerGestaoAtividade(QWidget* parent) : QWidget(parent)
{
    setObjectName("ParlenkOrganizerGestaoAtividade");
    setWindowTitle("Registro de Atividades");
    // An input with the focus turns light yellow; a read-only one stays light grey.
    setStyleSheet(
        "QLineEdit:focus,QPlainTextEdit:focus,QComboBox:focus,QDateTimeEdit:focus{background:#FFFF80}"
        "QLineEdit[readOnly=\"true\"]{background:#E8E8E8}");
    Connection& rede = RedeGestao();
    // The team's names and sectors are copied into the combos and tick lists further down. It is
    // read with the server's date, so a workstation with a wrong clock gets the same team as the
    // others.
    Equipe = CarregarEquipeOrganizador(rede, NomeUsuario, agora().date());
    setMouseTracking(true);
    ReiniciarMensageiroAoMover(this);

    auto* raiz = new QVBoxLayout(this);
    auto* icones = new QHBoxLayout;
    auto botao = [&](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        icones->addWidget(b);
        return b;
    };
    Incluir = botao("Incluir", "Insert");
    Excluir = botao("Excluir", "&Excluir");
    FiltroOff = botao("FiltroOff", "&Filtro");
    // Shown in place of FiltroOff while a filter is in force.
    FiltroOn = botao("FiltroOn", "&Filtro");
    FiltroOn->setStyleSheet("QPushButton{color:#C00000;font-weight:bold}");
    FiltroOn->hide();
    BtAtivo = botao("BtAtivo", "Atendimento");
    BtRefresh = botao("BtRefresh", "&Refresh");
    BtEncaminhar = botao("BtEncaminhar", "Responsabilizar");
    BtNovoAcompanhamento = botao("BtNovoAcompanhamento", "Acompanhamento");
    BtCapturar = botao("BtCapturar", "Capturar");
    BtEncaminhar->setToolTip("Encaminha o Atendimento para outro Responsável");
    BtNovoAcompanhamento->setToolTip("Novo Acompanhamento");
    BtCapturar->setToolTip("Capturar a Responsabilidade do Atendimento");
    BtRetorno = botao("BtRetorno", "Retorno ao Cliente");
    BtRelacao = botao("BtRelacao", "Relação");
    Velocidade = botao("Velocidade", "Rapidez");
    BtAgenda = botao("BtAgenda", "Telefone");
    BtVisita = botao("BtVisita", "Visita");
    BtPreview = botao("BtPreview", "&Preview");
    BtPreview->setToolTip("Preview de Impressão");
    BtSair = botao("BtSair", "Esc");
    raiz->addLayout(icones);
    Excluir->setEnabled(TemDireito("parlenkexcluir", false));
    BtVisita->setEnabled(TemDireito("agendavisitaver", false));

    auto* divisor = new QSplitter(Qt::Horizontal, this);
    TreeAtividade = new QTreeWidget(divisor);
    TreeAtividade->setObjectName("TreeAtividade");
    TreeAtividade->setHeaderHidden(true);
    auto* direita = new QSplitter(Qt::Vertical, divisor);
    PgEsquerdo = new QTabWidget(direita);
    PgEsquerdo->setObjectName("PgEsquerdo");
    auto* paginaAtividade = new QWidget(PgEsquerdo);
    auto* vAtividade = new QVBoxLayout(paginaAtividade);
    LbAtividade = new QLabel(paginaAtividade);
    LbAtividade->setObjectName("LbAtividade");
    LbAtividade->setWordWrap(true);
    vAtividade->addWidget(LbAtividade);
    auto* cabecalho = new QFormLayout;
    const auto campoCabecalho = [&](const char* nome, const QString& rotulo) {
        auto* e = new CampoAtividadeDuploClique(paginaAtividade);
        e->setObjectName(nome);
        // A double click on any of the header's edits records the return to the customer.
        e->duploClique = [this] { DbRetornoClienteDblClick(); };
        cabecalho->addRow(rotulo, e);
        return e;
    };
    DbCliente = campoCabecalho("DbCliente", "Cliente Fantasia");
    DbContato = campoCabecalho("DbContato", "Contato / N.Venda");
    DbAssunto = campoCabecalho("DbAssunto", "Assunto");
    // The subject picture picks the subject from its table.
    CapturarAssunto = BotaoCalendario(paginaAtividade, "CapturarAssunto", *cabecalho, DbAssunto);
    // BotaoCalendario is used here for its placing of a button beside an edit; the calendar icon
    // and hint it sets are replaced. The activity's button below does the same.
    CapturarAssunto->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    CapturarAssunto->setToolTip("Relação de Assunto");
    connect(CapturarAssunto, &QToolButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::CapturarAssuntoClick);
    DbResumoProblema = campoCabecalho("DbResumoProblema", "Atividade");
    // The activity-name picture picks the name from the catalogue's visible activities.
    CapturarAtividade = BotaoCalendario(paginaAtividade, "CapturarAtividade", *cabecalho, DbResumoProblema);
    CapturarAtividade->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    CapturarAtividade->setToolTip("Relação de Atividades");
    connect(CapturarAtividade, &QToolButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::CapturarAtividadeClick);
    DbPrioridade = campoCabecalho("DbPrioridade", "Prioridade");
    DbValor = campoCabecalho("DbValor", "R$ Valor");
    DbPrazo = campoCabecalho("DbPrazo", "Prazo");
    Image12 = BotaoCalendario(paginaAtividade, "Image12", *cabecalho, DbPrazo);
    connect(Image12, &QToolButton::clicked, this, &TParlenkOrganizerGestaoAtividade::Image12Click);
    // The local variable keeps the derived type, which has the callback; it is needed because
    // campoCabecalho has already given this edit the return to the customer, and the conclusion
    // must replace it.
    auto* concluido = campoCabecalho("DbConcluido", "Concluído");
    DbConcluido = concluido;
    // The conclusion is set by a double click, never typed; emptying it reopens the activity.
    concluido->duploClique = [this] { DbConcluidoDblClick(); };
    // textEdited comes from the user's typing and not from setText, so filling the field when an
    // activity is read does not run the handler that restores or reopens.
    connect(DbConcluido, &QLineEdit::textEdited, this, &TParlenkOrganizerGestaoAtividade::DbConcluidoEdited);
    vAtividade->addLayout(cabecalho);
    BtSalvar = new QPushButton("Salvar", paginaAtividade);
    BtSalvar->setObjectName("BtSalvar");
    vAtividade->addWidget(BtSalvar, 0, Qt::AlignRight);
    PgEsquerdo->addTab(paginaAtividade, "&1 Atividade");
    connect(BtSalvar, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::BtSalvarClick);
    DbProblema = new QPlainTextEdit(PgEsquerdo);
    // The description grows by complements (a double click), never by typing over it.
    DbProblema->setReadOnly(true);
    PgEsquerdo->addTab(DbProblema, "&2 Descrição da Atividade");
    RicAndamento = new QPlainTextEdit(PgEsquerdo);
    RicAndamento->setReadOnly(true);
    PgEsquerdo->addTab(RicAndamento, "&3 Acompanhamento");
    DbSolucao = new QPlainTextEdit(PgEsquerdo);
    PgEsquerdo->addTab(DbSolucao, "&4 Solução");
    // The page is hidden by position: index 3 is the solution, the fourth page added. A hidden
    // page keeps its index, so the pages added afterwards do not shift, but inserting one before
    // this point would hide the wrong page.
    if (!ConfigAtiva("parlenksolucaovisivel"))
        PgEsquerdo->setTabVisible(3, false);
    PgSub = new QTabWidget(direita);
    PgSub->setObjectName("PgSub");
    auto* paginaAcompanhamento = new QWidget(PgSub);
    auto* vAcompanhamento = new QVBoxLayout(paginaAcompanhamento);
    DbgAcompanhamento = new QTableWidget(0, 8, paginaAcompanhamento);
    DbgAcompanhamento->setObjectName("DbgAcompanhamento");
    // These eight positions are used by number elsewhere: the texts built in CarregarAndamentos,
    // the ordering names of the title click and of the bold title, and the cases of
    // DbgAcompanhamentoDblClick. Moving a column means changing all of them together.
    DbgAcompanhamento->setHorizontalHeaderLabels(
        {"Responsável", "Ínicio", "Visto", "Ciente", "Conclusão", "Alerta", "Prazo", "Tempo"});
    DbgAcompanhamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgAcompanhamento->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgAcompanhamento->setStyleSheet("QTableWidget{selection-background-color:yellow;selection-color:black}");
    vAcompanhamento->addWidget(DbgAcompanhamento);
    // Ctrl with a key would select or copy the whole grid: the keys are dropped there.
    DbgAcompanhamento->installEventFilter(this);
    TreeAtividade->installEventFilter(this);
    auto* rodapeAcompanhamento = new QHBoxLayout;
    Panel17 = new QWidget(paginaAcompanhamento);
    Panel17->setObjectName("Panel17");
    auto* legenda = new QHBoxLayout(Panel17);
    legenda->setContentsMargins(0, 0, 0, 0);
    const auto itemLegenda = [&](const char* nome, const QIcon& figura, const QString& texto) {
        auto* rotulo = new QLabel(Panel17);
        rotulo->setObjectName(nome);
        rotulo->setPixmap(figura.pixmap(14, 14));
        legenda->addWidget(rotulo);
        legenda->addWidget(new QLabel(texto, Panel17));
    };
    itemLegenda("BtResponsavel", FiguraPapelAndamento(CoresAndamento::Figura::Responsavel), "Responsável");
    itemLegenda("BtCriador", FiguraPapelAndamento(CoresAndamento::Figura::Criador), "Criador");
    itemLegenda("Image7", FiguraConcluidoAndamento(), "Concluído");
    rodapeAcompanhamento->addWidget(Panel17);
    rodapeAcompanhamento->addStretch();
    BtExcluir = new QPushButton("Excluir", paginaAcompanhamento);
    BtExcluir->setObjectName("BtExcluir");
    rodapeAcompanhamento->addWidget(BtExcluir);
    vAcompanhamento->addLayout(rodapeAcompanhamento);
    PgSub->addTab(paginaAcompanhamento, "Acompanhamento");
    RicCompleto = new QPlainTextEdit(PgSub);
    RicCompleto->setReadOnly(true);
    PgSub->addTab(RicCompleto, "Acompanhamento Completo");
    auto* pagamento = new QWidget(PgSub);
    auto* vPagamento = new QVBoxLayout(pagamento);
    DbgRecPag = new QTableWidget(0, 5, pagamento);
    DbgRecPag->setObjectName("DbgRecPag");
    DbgRecPag->setHorizontalHeaderLabels({"Documento", "Vencimento", "Valor R$", "Pagou", "Valor R$"});
    DbgRecPag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vPagamento->addWidget(DbgRecPag);
    auto* botoesPagamento = new QHBoxLayout;
    BtPagamento = new QPushButton("Pagamento", pagamento);
    BtPagamento->setToolTip("Associar Pagamento no Financeiro");
    BtBoleto = new QPushButton("Boleto", pagamento);
    BtBoleto->setToolTip("Emitir Boleto Bancário");
    botoesPagamento->addWidget(BtPagamento);
    botoesPagamento->addWidget(BtBoleto);
    vPagamento->addLayout(botoesPagamento);
    // The payment page has index 2 and the complete text index 1. The page-change handler and
    // TreeAtividadeChange compare with those numbers, so the order of these addTab calls must
    // hold.
    PgSub->addTab(pagamento, "Pagamento");
    PgAtendAnexo = new QWidget(PgEsquerdo);
    PgAtendAnexo->setObjectName("PgAtendAnexo");
    auto* hAnexo = new QHBoxLayout(PgAtendAnexo);
    auto* vAnexo = new QVBoxLayout;
    DbgAtendAnexo = new QTableWidget(0, 3, PgAtendAnexo);
    DbgAtendAnexo->setObjectName("DbgAtendAnexo");
    DbgAtendAnexo->setHorizontalHeaderLabels({"Usuário", "Nome", "Atualizado"});
    DbgAtendAnexo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgAtendAnexo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgAtendAnexo->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgAtendAnexo->setStyleSheet("QTableWidget{color:black;selection-background-color:yellow;"
                                 "selection-color:black}");
    vAnexo->addWidget(DbgAtendAnexo);
    auto* botoesAnexo = new QHBoxLayout;
    BtAtendAnexoEnviar = new QPushButton("Enviar", PgAtendAnexo);
    BtAtendAnexoEnviar->setToolTip("Enviar arquivo para area aerovo");
    BtAtendAnexoTrazer = new QPushButton("Trazer", PgAtendAnexo);
    BtAtendAnexoTrazer->setToolTip("Trazer arquivos das aerovo");
    BtAtendAnexoExcluir = new QPushButton("Remover", PgAtendAnexo);
    BtAtendAnexoExcluir->setToolTip("Apagar arquivo das aerovo");
    for (QPushButton* b : {BtAtendAnexoEnviar, BtAtendAnexoTrazer, BtAtendAnexoExcluir})
        botoesAnexo->addWidget(b);
    vAnexo->addLayout(botoesAnexo);
    hAnexo->addLayout(vAnexo, 2);
    MemoObsAnexo = new QPlainTextEdit(PgAtendAnexo);
    MemoObsAnexo->setObjectName("MemoObsAnexo");
    hAnexo->addWidget(MemoObsAnexo, 1);
    // The activity's alert time, typed and shown here; "Salvar" writes it with the header.
    auto* paginaPrazos = new QWidget(PgEsquerdo);
    paginaPrazos->setObjectName("PgPrazos");
    auto* prazos = new QFormLayout(paginaPrazos);
    DbAlerta = new QLineEdit(paginaPrazos);
    DbAlerta->setObjectName("DbAlerta");
    DbAlerta->setPlaceholderText("dd/mm/aaaa hh:mm");
    prazos->addRow("Hora Alertar", DbAlerta);
    PgEsquerdo->addTab(paginaPrazos, "&5 Prazos e Tempos");
    PgEsquerdo->addTab(PgAtendAnexo, "&6 Anexos");
    raiz->addWidget(divisor, 1);
    // Both tab sets stay hidden until TreeAtividadeChange has an activity to show. MontaTree hides
    // them again before it refills the tree, so they do not display an activity that is no longer
    // current.
    PgEsquerdo->hide();
    PgSub->hide();

    // One pointer serves all panels: each PainelFlutuante call points it at the new panel's form.
    // The lambdas `campo` and `periodo` capture it by reference and also create their widgets
    // inside PnFiltro, so they may be called only while the filter's form is the current one.
    QFormLayout* f = nullptr;
    // Inclusion.
    PnInclusao = PainelFlutuante(this, "PnInclusao", "Inclusão de Atividade", f);
    IncluirCliente = new QLineEdit(PnInclusao);
    CkPrivado = new QCheckBox("Privado - Apenas envolvidos", PnInclusao);
    IncluirContato = new QLineEdit(PnInclusao);
    IncluirPrioridade = new QComboBox(PnInclusao);
    CarregarPrioridadesAtividade(*IncluirPrioridade);
    IncluirAssunto = new QLineEdit(PnInclusao);
    IncluirProblema = new QLineEdit(PnInclusao);
    IncluirDocumento = new QLineEdit(PnInclusao);
    IncluirDocumento->setReadOnly(true);
    IncluirPrazo = new QDateTimeEdit(PnInclusao);
    IncluirPrazo->setDisplayFormat("dd/MM/yyyy hh:mm");
    // Disabled with the edit while the deadline comes from the activity's catalogue.
    IncluirPrazo->setCalendarPopup(true);
    // The deadline starts empty: its lowest value shows blank and stands for no deadline typed.
    IncluirPrazo->setMinimumDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    // A single space and not an empty text: Qt takes an empty special text as none and would then
    // display the minimum date itself.
    IncluirPrazo->setSpecialValueText(" ");
    IncluirValor = new QLineEdit("0,00", PnInclusao);
    // The values take a comma for the point typed and two decimals on leaving.
    IncluirValor->installEventFilter(this);
    DbValor->installEventFilter(this);
    IncluirDescricaoProblema = new QPlainTextEdit(PnInclusao);
    IncluirResponsavel = new QComboBox(PnInclusao);
    IncluirResponsavel->addItem({});
    IncluirResponsavel->addItems(Equipe.inclusao);
    IncluirAcompanhamentoNome = ListaMarcavel(PnInclusao, "IncluirAcompanhamentoNome", Equipe.inclusao);
    IncluirAcompanhamentoSetor = ListaMarcavel(PnInclusao, "IncluirAcompanhamentoSetor", Equipe.setores);
    SigaInclusao = new QPushButton("&Siga", PnInclusao);
    f->addRow("Atividade ou [F3-Cliente] [F4-Cliente Potencial] [F5-Revenda] [F6-Fornecedor]",
              IncluirCliente);
    f->addRow(CkPrivado);
    f->addRow("Contato :", IncluirContato);
    LbPrioridade = new QPushButton("Prioridade :", PnInclusao);
    LbPrioridade->setFlat(true);
    LbAssunto = new QPushButton("Assunto :", PnInclusao);
    LbAssunto->setFlat(true);
    LbAssunto->setToolTip("Click aqui para Editar a Tabela de Assunto");
    f->addRow(LbPrioridade, IncluirPrioridade);
    f->addRow(LbAssunto, IncluirAssunto);
    f->addRow("Atividade:", IncluirProblema);
    f->addRow("Documento :", IncluirDocumento);
    f->addRow("Prazo :", IncluirPrazo);
    f->addRow("Valor :", IncluirValor);
    f->addRow("Descrição da Atividade", IncluirDescricaoProblema);
    f->addRow("Responsável :", IncluirResponsavel);
    f->addRow("Por Nome", IncluirAcompanhamentoNome);
    f->addRow("Por Setor", IncluirAcompanhamentoSetor);
    MarcarTodosInclusao = new QPushButton("Todos", PnInclusao);
    DesmarcarTodosInclusao = new QPushButton("Nenhum", PnInclusao);
    {
        auto* marcas = new QHBoxLayout;
        marcas->addWidget(MarcarTodosInclusao);
        marcas->addWidget(DesmarcarTodosInclusao);
        f->addRow(marcas);
    }
    SaidaInclusao = new QPushButton("Esc", PnInclusao);
    SaidaInclusao->setObjectName("SaidaInclusao");
    f->addRow(SigaInclusao, SaidaInclusao);

    // Filter.
    PnFiltro = PainelFlutuante(this, "PnFiltro", "  Filtrar Atividade", f);
    auto campo = [&](const QString& rotulo) {
        auto* e = new QLineEdit(PnFiltro);
        f->addRow(rotulo, e);
        return e;
    };
    FtCliente = campo("  Cliente / Assunto :");
    FtContato = campo("Contato");
    FtDocumento = campo("Documento");
    FtPrioridade = campo("Prioridade");
    FtNumero = campo("Número");
    FtOperador = campo("Criador");
    FtAviso = campo("Avisos");
    CbTecnico = new QComboBox(PnFiltro);
    CbTecnico->addItem({});
    CbTecnico->addItems(Equipe.nomes);
    f->addRow("Responsável", CbTecnico);
    FtResumoProblema = campo("          Atividade :");
    FtAssunto = campo("          Assunto :");
    // Adds the two edits of a period as two rows and returns them through the references. The
    // edits and their buttons are captured by value in the click handler because the local
    // pointers are gone by the time the user presses the button, while the widgets live as long as
    // the panel.
    auto periodo = [&](const QString& rotulo, const char* nomeInicio, const char* nomeFim, QLineEdit*& inicio,
                       QLineEdit*& fim, const QString& mascara) {
        auto data = [&](const QString& r, const char* nome) {
            auto* e = campo(r);
            e->setObjectName(nome);
            e->setInputMask(mascara);
            // The button's name comes from the edit's, so "InicioAbertura" gets
            // "CalInicioAbertura". The temporary byte array lives until the call ends, which is
            // long enough because the name is stored as an object name inside the call.
            QToolButton* b = BotaoCalendario(PnFiltro, (QByteArray("Cal") + nome).constData(), *f, e);
            connect(b, &QToolButton::clicked, this, [e, b] {
                const QPoint canto = b->mapToGlobal(QPoint(b->width(), 0));
                MostrarCalendario(e, {}, canto.y(), canto.x());
            });
            return e;
        };
        inicio = data(rotulo + "  Início :", nomeInicio);
        fim = data(" Fim :", nomeFim);
    };
    periodo(" Período da Abertura ", "InicioAbertura", "FimAbertura", InicioAbertura, FimAbertura,
            "99/99/9999");
    periodo(" Período da Conclusão ", "InicioConclusao", "FimConclusao", InicioConclusao, FimConclusao,
            "99/99/9999");
    periodo(" Período do Prazo", "InicioPrazo", "FimPrazo", InicioPrazo, FimPrazo, "99/99/9999");
    FtSetor = campo("Setor Responsável");
    FtEmpresa = campo(" Empresa:");
    FtAcompanhamento = new QComboBox(PnFiltro);
    FtAcompanhamento->addItem({});
    // The openers preset the user here, so he is in this list even on vacation.
    FtAcompanhamento->addItems(Equipe.inclusao);
    f->addRow("Acompanhamento", FtAcompanhamento);
    FtRadio = new QComboBox(PnFiltro);
    // The position in this list is converted directly into FiltroAtividade::Andamento by
    // BtFiltroSigaClick. A new choice has to be placed where the enumeration has its value, and
    // the blank first item is the one that LimparCamposClick goes back to.
    FtRadio->addItems({"", "Não Visto", "Pendente de Conclusão", "Não Ciente", "Concluído", "Não Concluído"});
    f->addRow(" Andamento ", FtRadio);
    Inicioalerta = new QLineEdit(PnFiltro);
    FimAlerta = new QLineEdit(PnFiltro);
    for (QLineEdit* e : {Inicioalerta, FimAlerta})
        e->setInputMask("99/99/9999 99:99");
    f->addRow("  Início alerta :", Inicioalerta);
    f->addRow(" Fim alerta :", FimAlerta);
    CkAtraso = new QCheckBox("Atraso na Execução", PnFiltro);
    CkNaoConcluido = new QCheckBox("Não Concluído", PnFiltro);
    // Called once the edits that receive suggestions exist, since it attaches a completer to each.
    // FiltroOffClick calls it again at each opening, when it refreshes the completers made here.
    CarregarListasFiltro();
    CkFiltrar50 = new QCheckBox("Exibir 50", PnFiltro);
    CkFiltrar50->setChecked(true);
    f->addRow(CkAtraso);
    f->addRow(CkNaoConcluido);
    f->addRow(CkFiltrar50);
    BtFiltroSiga = new QPushButton("&Filtrar", PnFiltro);
    CancelaFiltro = new QPushButton("&Anular", PnFiltro);
    LimpaCampos = new QPushButton("&Limpar", PnFiltro);
    BtFiltroEsc = new QPushButton("Esc", PnFiltro);
    f->addRow(BtFiltroSiga, CancelaFiltro);
    f->addRow(LimpaCampos, BtFiltroEsc);

    // Forwarding.
    PnNovoAndamento = PainelFlutuante(this, "PnNovoAndamento", "Encaminhar", f);
    CbResponsavel = new QComboBox(PnNovoAndamento);
    CbResponsavel->addItem({});
    CbResponsavel->addItems(Equipe.nomes);
    MemoAndamento = new QPlainTextEdit(PnNovoAndamento);
    PgEncaminhar = new QTabWidget(PnNovoAndamento);
    PgEncaminhar->setObjectName("PgEncaminhar");
    CbAcompanhamentoNome = ListaMarcavel(PgEncaminhar, "CbAcompanhamentoNome", Equipe.nomes);
    CbAcompanhamentoSetor = ListaMarcavel(PgEncaminhar, "CbAcompanhamentoSetor", Equipe.setores);
    PgEncaminhar->addTab(CbAcompanhamentoNome, "Por Nome");
    PgEncaminhar->addTab(CbAcompanhamentoSetor, "Por Setor");
    PrazoAcompanhamento = new QLineEdit(PnNovoAndamento);
    PrazoAcompanhamento->setInputMask("99/99/9999 99:99");
    SigaNovoAndamento = new QPushButton("Siga", PnNovoAndamento);
    LbResponsavel = new QLabel("Responsável", PnNovoAndamento);
    f->addRow(LbResponsavel, CbResponsavel);
    f->addRow("Descreva", MemoAndamento);
    f->addRow(PgEncaminhar);
    MarcarTodosNovoAndamento = new QPushButton("Todos", PnNovoAndamento);
    DesmarcarTodosNovoAndamento = new QPushButton("Nenhum", PnNovoAndamento);
    MarcarAndamentoEnvolvido = new QPushButton("Envolvidos", PnNovoAndamento);
    {
        auto* marcas = new QHBoxLayout;
        for (QPushButton* b :
             {MarcarTodosNovoAndamento, DesmarcarTodosNovoAndamento, MarcarAndamentoEnvolvido})
            marcas->addWidget(b);
        f->addRow(marcas);
    }
    f->addRow("  Novo Prazo :", PrazoAcompanhamento);
    ImPrazoAndamento = BotaoCalendario(PnNovoAndamento, "ImPrazoAndamento", *f, PrazoAcompanhamento);
    // The calendar opens at the panel's bottom right corner.
    connect(ImPrazoAndamento, &QToolButton::clicked, this, [this] {
        const QPoint canto =
            PnNovoAndamento->mapToGlobal(QPoint(PnNovoAndamento->width(), PnNovoAndamento->height()));
        MostrarCalendario(PrazoAcompanhamento, {}, canto.y(), canto.x());
    });
    SaidaNovoAndamento = new QPushButton("Esc", PnNovoAndamento);
    SaidaNovoAndamento->setObjectName("SaidaNovoAndamento");
    f->addRow(SigaNovoAndamento, SaidaNovoAndamento);

    // Comments.
    PnAndamento = PainelFlutuante(this, "PnAndamento", "Comentários", f);
    PnTitulo = PnAndamento->findChild<QLabel*>("TituloPnAndamento");
    DadosAndamento = new QPlainTextEdit(PnAndamento);
    EdNovoPrazo = new QLineEdit(PnAndamento);
    EdNovoPrazo->setInputMask("99/99/9999 99:99");
    SigaAndamento = new QPushButton("Siga", PnAndamento);
    f->addRow(DadosAndamento);
    f->addRow("  Novo Prazo :", EdNovoPrazo);
    // The calendar of the new deadline, below its picture and beside the edit.
    ImNovoPrazo = BotaoCalendario(PnAndamento, "ImNovoPrazo", *f, EdNovoPrazo);
    connect(ImNovoPrazo, &QToolButton::clicked, this, [this] {
        const QPoint canto =
            PnAndamento->mapToGlobal(QPoint(EdNovoPrazo->x() + ImNovoPrazo->x(), ImNovoPrazo->y() + 10));
        MostrarCalendario(EdNovoPrazo, {}, canto.y(), canto.x());
    });
    SaidaAndamento = new QPushButton("Esc", PnAndamento);
    SaidaAndamento->setObjectName("SaidaAndamento");
    f->addRow(SigaAndamento, SaidaAndamento);

    // Alert.
    PnPrimeiroLembrete = PainelFlutuante(this, "PnPrimeiroLembrete", "Data Hora do Próximo Alerta", f);
    PnDisplayAlerta = PnPrimeiroLembrete->findChild<QLabel*>("TituloPnPrimeiroLembrete");
    LbAlerta = new QLabel("Prazo", PnPrimeiroLembrete);
    EdPrazoAtividade = new QLabel(PnPrimeiroLembrete);
    EdPrazoAtividade->setObjectName("EdPrazoAtividade");
    AlertaData = new QLineEdit(PnPrimeiroLembrete);
    SigaPrevisaoAlerta = new QPushButton("&Siga", PnPrimeiroLembrete);
    SigaPrevisaoAlerta->setEnabled(false); // each opening enables it, "Esc" disables it again
    f->addRow(LbAlerta, EdPrazoAtividade);
    f->addRow("Alerte-me na data", AlertaData);
    Image1 = BotaoCalendario(PnPrimeiroLembrete, "Image1", *f, AlertaData);
    connect(Image1, &QToolButton::clicked, this, [this] {
        const QPoint canto = Image1->mapToGlobal(QPoint(Image1->width(), 0));
        MostrarCalendario(AlertaData, {}, canto.y(), canto.x());
    });
    SaidaPrevisaoAlerta = new QPushButton("Esc", PnPrimeiroLembrete);
    SaidaPrevisaoAlerta->setObjectName("SaidaPrevisaoAlerta");
    f->addRow(SigaPrevisaoAlerta, SaidaPrevisaoAlerta);

    // Conclusion.
    PnConclusao = PainelFlutuante(this, "PnConclusao", "Conclusão", f);
    LbConclusaoAtividade = PnConclusao->findChild<QLabel*>("TituloPnConclusao");
    DadosConclusao = new QPlainTextEdit(PnConclusao);
    DBEdit4 = new QLineEdit(PnConclusao);
    DBEdit4->setReadOnly(true);
    DbRetorno = new QLineEdit(PnConclusao);
    DbRetorno->setInputMask("99/99/9999 99:99");
    SigaConclusao = new QPushButton("Siga", PnConclusao);
    f->addRow(DadosConclusao);
    f->addRow("Concluído", DBEdit4);
    f->addRow("Retorno ao Cliente", DbRetorno);
    SaidaConclusao = new QPushButton("Esc", PnConclusao);
    SaidaConclusao->setObjectName("SaidaConclusao");
    f->addRow(SigaConclusao, SaidaConclusao);

    PnImprimir = PainelFlutuante(this, "PnImprimir", "   Impressão", f);
    CbTipoListagem = new QComboBox(PnImprimir);
    CbTipoListagem->addItems(ListagensAtividade);
    // SigaImprimirClick tells listings from documents by text: what is not in ListagensAtividade
    // is printed for the activity in focus and needs one to be current, while a listing covers the
    // filtered activities. An item added here must therefore also get its own handling there.
    CbTipoListagem->addItem("Nota de Serviço");
    // The external order is offered where its template is installed.
    if (QFileInfo::exists(CaminhoArquivo("\\fastreport\\" + ModeloOrdemServicoExterna)))
        CbTipoListagem->addItem("Ordem de serviço externa");
    SigaImprimir = new QPushButton("Siga", PnImprimir);
    f->addRow(CbTipoListagem);
    SaidaImprimir = new QPushButton("Esc", PnImprimir);
    SaidaImprimir->setObjectName("SaidaImprimir");
    f->addRow(SigaImprimir, SaidaImprimir);
    connect(BtPreview, &QPushButton::clicked, this, [this] { abrirPainel(PnImprimir, CbTipoListagem); });
    connect(SigaImprimir, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::SigaImprimirClick);
    // The panels' "Esc": the comment and print panels share theirs.
    for (QPushButton* b : {SaidaImprimir, SaidaAndamento})
        connect(b, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::SaidaImprimirClick);
    connect(SaidaInclusao, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::SaidaInclusaoClick);
    connect(SaidaNovoAndamento, &QPushButton::clicked, this, [this] {
        PnNovoAndamento->hide();
        DbgAcompanhamento->setFocus();
    });
    connect(SaidaConclusao, &QPushButton::clicked, this, [this] {
        PnConclusao->hide();
        DbgAcompanhamento->setFocus();
    });
    connect(SaidaPrevisaoAlerta, &QPushButton::clicked, this, [this] {
        SigaPrevisaoAlerta->setEnabled(false);
        PnPrimeiroLembrete->hide();
        DbgAcompanhamento->setFocus();
    });
    // Insert opens the inclusion in the open view; an inclusion being typed is left as it is.
    AtalhoTecla(this, QKeySequence(Qt::Key_Insert), [this] {
        if (!PnInclusao->isVisible())
            IncluirClick();
    });
    // Esc closes the filter, else the inclusion, else the forwarding panel, else the form.
    AtalhoTecla(this, QKeySequence(Qt::Key_Escape), [this] {
        if (PnFiltro->isVisible())
            BtFiltroEscClick();
        else if (PnInclusao->isVisible())
            SaidaInclusaoClick();
        else if (PnNovoAndamento->isVisible()) {
            PnNovoAndamento->hide();
            DbgAcompanhamento->setFocus();
        } else
            close();
    });

    ModuloVinculado = new QMenu(this);
    ModuloVinculado->setObjectName("ModuloVinculado");
    connect(Incluir, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::IncluirClick);
    connect(SigaInclusao, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::SigaInclusaoClick);
    connect(Excluir, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::ExcluirClick);
    connect(FiltroOff, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::FiltroOffClick);
    connect(FiltroOn, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::FiltroOffClick);
    connect(LimpaCampos, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::LimparCamposClick);
    connect(BtFiltroEsc, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::BtFiltroEscClick);
    connect(BtFiltroSiga, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::BtFiltroSigaClick);
    connect(CancelaFiltro, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::BtAnulaFiltroClick);
    connect(BtAtivo, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::BtAtivoClick);
    // Refresh queries again with the condition already built. Values changed in the filter panel
    // since then do not count until "Filtrar" is pressed, and the activity that was current is not
    // selected again.
    connect(BtRefresh, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::MontaTree);
    connect(BtEncaminhar, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::BtEncaminharClick);
    connect(BtNovoAcompanhamento, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::BtNovoAcompanhamentoClick);
    connect(SigaNovoAndamento, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::SigaNovoAndamentoClick);
    connect(BtCapturar, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::BtCapturarClick);
    connect(BtRetorno, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::DbRetornoClienteClick);
    connect(BtRelacao, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::LancaModulo);
    connect(Velocidade, &QPushButton::clicked, this,
            [] { AbrirJanela("TQvVelocidade", "Estatística das atividades"); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    connect(BtExcluir, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::BtExcluirClick);
    connect(LbAssunto, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::AssuntoClick);
    connect(LbPrioridade, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::LbPrioridadeClick);
    connect(BtAgenda, &QPushButton::clicked, this, [] { AbrirJanela("TAgenda", "Agenda telefônica"); });
    // The visit agenda opens once: an open one is brought forward.
    connect(BtVisita, &QPushButton::clicked, this, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* agenda = qobject_cast<TAgendaVisita*>(w); agenda && agenda->isVisible()) {
                agenda->showNormal();
                agenda->raise();
                agenda->activateWindow();
                return;
            }
        AbrirJanela("TAgendaVisita", "Agenda de visitas");
    });
    connect(MarcarTodosInclusao, &QPushButton::clicked, this, [this] { MarcarTodosClick(true); });
    connect(MarcarTodosNovoAndamento, &QPushButton::clicked, this, [this] { MarcarTodosClick(false); });
    for (QPushButton* b : {DesmarcarTodosInclusao, DesmarcarTodosNovoAndamento})
        connect(b, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::DesmarcarTodosClick);
    connect(MarcarAndamentoEnvolvido, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::MarcarAndamentoEnvolvidoClick);
    DbgAcompanhamento->horizontalHeader()->setSectionsClickable(true);
    connect(DbgAcompanhamento->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // One ordering name for each of the first seven columns. The eighth, the elapsed time, is
        // calculated on screen and has no name here, so a click on its title has index 7, fails
        // the range test below and leaves the order as it was.
        static const char* const colunas[] = {"atendente", "inicio", "lido", "ciente",
                                              "fim",       "alerta", "prazo"};
        if (coluna < 0 || coluna >= int(std::size(colunas)))
            return;
        OrdemAndamento = QString::fromLatin1(colunas[coluna]);
        CarregarAndamentos();
    });
    // A text area receives its mouse events in its viewport, so the filter has to be installed
    // there for the double click to arrive. The filter compares with the same viewport pointers.
    DbProblema->viewport()->installEventFilter(this);
    RicAndamento->viewport()->installEventFilter(this);
    // Enter reaches this check indirectly: eventFilter swallows the key and moves the focus on,
    // and losing the focus is what ends the editing. Leaving with Tab or the mouse comes the same
    // way.
    connect(IncluirCliente, &QLineEdit::editingFinished, this,
            &TParlenkOrganizerGestaoAtividade::IncluirClienteExit);
    // textChanged and not textEdited, so a name set by code also brings its deadline. The clear()
    // in IncluirClick fires it too, which is why the deadline is reset after the edits are cleared
    // there.
    connect(IncluirProblema, &QLineEdit::textChanged, this,
            &TParlenkOrganizerGestaoAtividade::IncluirProblemaChange);
    // activated is sent for a choice by the user and not for setCurrentIndex, so opening a blank
    // inclusion does not run the check of the responsible.
    connect(IncluirResponsavel, &QComboBox::activated, this,
            &TParlenkOrganizerGestaoAtividade::IncluirResponsavelChange);
    IncluirCliente->installEventFilter(this);
    DbCliente->installEventFilter(this);
    // Enter moves on from every edit and list of the form (the memos keep it for their lines).
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w))
            w->installEventFilter(this);
    // The loop above has already reached these edits. Qt moves a filter that is installed again
    // instead of running it twice, so they still get each event once.
    for (QLineEdit* e : {IncluirProblema, IncluirAssunto, DbAssunto})
        e->installEventFilter(this);
    // This also fires when the tree is cleared with an item current: the current item becomes
    // null, and the handler empties Atual and hides the pages. Code that rebuilds the tree and
    // wants to come back to the same activity must save its number first.
    connect(TreeAtividade, &QTreeWidget::currentItemChanged, this,
            &TParlenkOrganizerGestaoAtividade::TreeAtividadeChange);
    connect(DbgAcompanhamento, &QTableWidget::cellDoubleClicked, this,
            &TParlenkOrganizerGestaoAtividade::DbgAcompanhamentoDblClick);
    connect(DbgAcompanhamento, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // Grid rows and Entradas run in parallel, so the row is the index. The range test also
        // covers -1, which CarregarAndamentos sets on purpose to leave no entry current.
        const EntradaAndamento* e = linha >= 0 && linha < Entradas.size() ? &Entradas[linha] : nullptr;
        if (!e)
            return;
        // The entry's buttons follow the entry: removing it takes the right, or the creator or
        // responsible on an entry still open; forwarding takes the creator on an open entry, or
        // the responsible.
        const bool criador = usuarioE(Atual.atendente), responsavel = usuarioE(Atual.responsavel);
        BtExcluir->setEnabled(TemDireito("parlenkexcluir", false) ||
                              ((criador || responsavel) && !e->fim.isValid()));
        BtEncaminhar->setEnabled((criador && !e->fim.isValid()) || responsavel);
        // While the forwarding panel is open, moving over the entries stamps none seen.
        if (!PnNovoAndamento->isVisible() && MarcarVisto(RedeGestao(), e->recno, NomeUsuario, agora()))
            Entradas[linha].lido = agora();
        // The activity's description is repeated above the entry's own text, so the page can be
        // read without going back to the description.
        RicAndamento->setPlainText("  Descrição da Atividade  \n" + Atual.problema +
                                   "\n------------------------------------\n" + e->andamento);
    });
    connect(BtPagamento, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::BtPagamentoClick);
    connect(BtBoleto, &QPushButton::clicked, this, &TParlenkOrganizerGestaoAtividade::BtBoletoClick);
    connect(BtAtendAnexoEnviar, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::BtAtendAnexoEnviarClick);
    connect(BtAtendAnexoTrazer, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::BtAtendAnexoTrazerClick);
    connect(BtAtendAnexoExcluir, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::BtAtendAnexoExcluirClick);
    connect(DbgAtendAnexo, &QTableWidget::currentCellChanged, this, [this] {
        // The note is saved before anything else because obsDoAnexo_ still names the attachment
        // being left. Once it is changed, the text typed would be written to the newly focused
        // one.
        gravarObsAnexo();
        const AnexoAtividade* a = anexoAtual();
        obsDoAnexo_ = a ? a->recno : 0;
        MemoObsAnexo->setPlainText(a ? a->obs : QString());
        // The text just loaded counts as unmodified, so gravarObsAnexo writes after the user has
        // typed and not after each move between attachments.
        MemoObsAnexo->document()->setModified(false);
    });
    // The attachments are read when their page is shown.
    connect(PgEsquerdo, &QTabWidget::currentChanged, this, [this] {
        if (PgEsquerdo->currentWidget() == PgAtendAnexo)
            CarregarAnexos();
    });
    connect(PgSub, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 2)
            Debitos();
        if (pagina != 1)
            return;
        // The complete text is put together at each opening of the page, by reading the entries
        // again. No ordering is passed here, so the column chosen in the grid's title has no say
        // in this text.
        QStringList textos;
        for (const EntradaAndamento& e : EntradasDaAtividade(RedeGestao(), Tabelas, Atual.numero))
            textos << e.andamento;
        RicCompleto->setPlainText(textos.join("\n"));
    });
    connect(SigaAndamento, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::SigaAndamentoClick);
    connect(SigaPrevisaoAlerta, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::SigaPrevisaoAlertaClick);
    connect(SigaConclusao, &QPushButton::clicked, this,
            &TParlenkOrganizerGestaoAtividade::SigaConclusaoClick);
    AplicarVisibilidade();
}

// The database's clock is preferred, so moments written from different workstations can be
// compared. The first 19 characters cut off fractions of a second: "14:30:07.25" is read as
// 14:30:07. When the answer cannot be parsed, the workstation's own clock is used, so the result
// is a valid moment in either case.
QDateTime TParlenkOrganizerGestaoAtividade::agora() const
{
    const QDateTime d = QDateTime::fromString(PrimeiroValorOrganizador(RedeGestao(), "select now()").left(19),
                                              "yyyy-MM-dd hh:mm:ss");
    return d.isValid() ? d : QDateTime::currentDateTime();
}

// Both nicknames go through the same upper-casing, so a difference of case does not make the user
// a stranger to his own activity. The rights of creator, responsible and follower on this screen
// rest on this comparison.
bool TParlenkOrganizerGestaoAtividade::usuarioE(const QString& apelido) const
{
    return MaiusculasSql(apelido) == MaiusculasSql(NomeUsuario);
}

// Nothing is kept between calls: the routine is asked each time with the connection, so a caller
// that needs the answer more than once should hold it in a variable.
bool TParlenkOrganizerGestaoAtividade::supervisor() const
{
    return UsuarioLogadoSupervisor(RedeGestao());
}

// The text is joined to the user's name with nothing between them, which is why the callers' texts
// start with a space or a comma. A text without one would run into the name.
void TParlenkOrganizerGestaoAtividade::aviso(const QString& texto, const QString& tipo)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", tipo, {.cor = Vermelho});
}

// Only the answer "SIM" is a yes. Whatever else the message returns counts as a no, so the
// operation behind the question is not carried out.
bool TParlenkOrganizerGestaoAtividade::pergunta(const QString& texto)
{
    return MostrarMensagem(NomeUsuario + texto, "Responda-me", "?", {.cor = Amarelo}) == "SIM";
}

// Gives null when no row is current. The pointer leads into Entradas and is good until
// CarregarAndamentos replaces that list, so whoever reloads the grid has to copy the record number
// first, as SigaPrevisaoAlertaClick does.
const EntradaAndamento* TParlenkOrganizerGestaoAtividade::entradaAtual() const
{
    const int linha = DbgAcompanhamento->currentRow();
    return linha >= 0 && linha < Entradas.size() ? &Entradas[linha] : nullptr;
}

// The size is settled before the position is calculated from it. In a window 800 wide a panel of
// 300 goes to (800 - 300) / 2 = 250; one of 900 would give -50 and is held at 0, so its title
// stays reachable. Raising it puts it above the other panels, and the focus comes last, when the
// panel is on screen.
void TParlenkOrganizerGestaoAtividade::abrirPainel(QFrame* painel, QWidget* foco)
{
    painel->adjustSize();
    painel->move(qMax(0, (width() - painel->width()) / 2), qMax(0, (height() - painel->height()) / 2));
    painel->show();
    painel->raise();
    foco->setFocus();
}

// Brings the window up on the open activities whatever it showed before. Both branches end in
// BtFiltroSigaClick, so values set in the filter fields just before this call, as the window
// registration does, take effect here.
void TParlenkOrganizerGestaoAtividade::MostraTela()
{
    PgSub->setCurrentIndex(0);
    // Each activity's unseen entries first.
    OrdemAndamento = "Lido";
    PnFiltro->hide();
    // True on the first opening, when the caption is still "Atendimento", and whenever the archive
    // is listed. The caption is then forced so that the toggle below has one possible outcome.
    if (Tabelas.arquivo() || BtAtivo->text() != "Concluído") {
        BtAtivo->setText("Atendimento"); // the switch below goes to the open activities
        BtAtivoClick();
    } else
        BtFiltroSigaClick();
    show();
    raise();
}

// The caption names the list that a click leads to and is also the state that is tested.
// "Atendimento" means the archive is on screen: a click lists the open activities and the caption
// becomes "Concluído"; the next click goes back. Inclusion is enabled with the open activities
// alone.
void TParlenkOrganizerGestaoAtividade::BtAtivoClick()
{
    if (BtAtivo->text() != "Concluído") {
        BtAtivo->setText("Concluído");
        Incluir->setEnabled(true);
        Tabelas = TabelasAtividade::Abertas();
    } else {
        CkFiltrar50->setChecked(true);
        BtAtivo->setText("Atendimento");
        Incluir->setEnabled(false);
        Tabelas = TabelasAtividade::Arquivadas();
    }
    // The condition is built for the tables in use, so a switch has to build it again from the
    // filter fields; redrawing the tree alone would apply the other list's condition.
    BtFiltroSigaClick();
}

// Both filter buttons are disabled while the panel is open and "Filtrar" is enabled.
// BtFiltroEscClick does the reverse, so each way of closing the panel should go through it.
void TParlenkOrganizerGestaoAtividade::FiltroOffClick()
{
    FiltroOn->setEnabled(false);
    FiltroOff->setEnabled(false);
    BtFiltroSiga->setEnabled(true);
    // The lists offer what their tables hold now, after any of their editors.
    CarregarListasFiltro();
    abrirPainel(PnFiltro, FtCliente);
}

// Serves as "Esc" and also as the last step of a filter that ran. It looks at Condicao and not at
// the fields, so text typed but not applied does not make the button show a filter in force.
void TParlenkOrganizerGestaoAtividade::BtFiltroEscClick()
{
    PnFiltro->hide();
    BtFiltroSiga->setEnabled(false);
    // The two buttons tell at a glance whether a filter is in force.
    const bool filtrado = !Condicao.condicao.isEmpty();
    FiltroOn->setVisible(filtrado);
    FiltroOn->setEnabled(true);
    FiltroOff->setVisible(!filtrado);
    FiltroOff->setEnabled(true);
    TreeAtividade->setFocus();
}

namespace {

// A date of the filter counts when its day is filled; one that names no real day is refused
// rather than left out, so the list never looks filtered by it when it is not.
bool LerDataFiltro(const QLineEdit* e, QDate& data, QString& recusa)
{
    data = {};
    const QString t = e->text();
    // With nothing typed the mask leaves just its separators, the first two characters are no
    // number, and the bound is left open with an invalid date and no refusal. With 31 typed for
    // February the day is positive, the conversion fails and the refusal text is set.
    if (t.left(2).trimmed().toInt() <= 0)
        return true;
    data = QDate::fromString(t.left(10), "dd/MM/yyyy");
    if (!data.isValid())
        recusa = " data inválida [" + t.trimmed() + "] !!!";
    return data.isValid();
}

bool LerDataHoraFiltro(const QLineEdit* e, QDateTime& momento, QString& recusa)
{
    momento = {};
    const QString t = e->text();
    if (t.left(2).trimmed().toInt() <= 0)
        return true;
    const QDate d = QDate::fromString(t.left(10), "dd/MM/yyyy");
    // The hour starts after the ten characters of the date and one space. A date with no hour
    // typed leaves only ":" there and counts from midnight, whereas a half-typed "14:" is no time
    // and is refused along with its date.
    QTime h = QTime::fromString(t.mid(11, 5), "hh:mm");
    if (t.mid(11, 5).trimmed().remove(':').isEmpty())
        h = QTime(0, 0);
    momento = QDateTime(d, h);
    if (!d.isValid() || !h.isValid())
        recusa = " data inválida [" + t.trimmed() + "] !!!";
    return d.isValid() && h.isValid();
}

} // namespace

// Collects the fields, turns them into a condition for the tables in use and shows the result.
// Besides "Filtrar", the switch between the lists, the cancelling of the filter and the opening of
// the window all come through here, so the fields are the one source of the condition.
void TParlenkOrganizerGestaoAtividade::BtFiltroSigaClick()
{
    FiltroAtividade f;
    f.cliente = FtCliente->text();
    f.contato = FtContato->text();
    f.documento = FtDocumento->text();
    f.prioridade = FtPrioridade->text();
    f.numero = FtNumero->text();
    f.criador = FtOperador->text();
    f.avisos = FtAviso->text();
    f.responsavel = CbTecnico->currentText();
    f.resumoProblema = FtResumoProblema->text();
    f.assunto = FtAssunto->text();
    f.setor = FtSetor->text();
    f.empresa = FtEmpresa->text();
    f.atraso = CkAtraso->isChecked();
    f.naoConcluido = CkNaoConcluido->isChecked();
    f.exibir50 = CkFiltrar50->isChecked();
    f.acompanhamento = FtAcompanhamento->currentText();
    f.andamento = FiltroAtividade::Andamento(FtRadio->currentIndex());
    QString recusa;
    // The chain stops at the first bound it cannot read, so the message speaks of that one.
    // Nothing has been changed by then: the previous condition and tree stay, and the panel
    // remains open for the correction.
    const bool datas = LerDataFiltro(InicioAbertura, f.inicioAbertura, recusa) &&
                       LerDataFiltro(FimAbertura, f.fimAbertura, recusa) &&
                       LerDataFiltro(InicioConclusao, f.inicioConclusao, recusa) &&
                       LerDataFiltro(FimConclusao, f.fimConclusao, recusa) &&
                       LerDataFiltro(InicioPrazo, f.inicioPrazo, recusa) &&
                       LerDataFiltro(FimPrazo, f.fimPrazo, recusa) &&
                       LerDataHoraFiltro(Inicioalerta, f.inicioAlerta, recusa) &&
                       LerDataHoraFiltro(FimAlerta, f.fimAlerta, recusa);
    if (!datas) {
        aviso(recusa);
        return;
    }
    // The whole object is replaced, and the old one is not passed in. The records that
    // BtSalvarClick added to `mantidas` to keep them listed therefore count until the next time a
    // filter is applied.
    Condicao = MontarFiltroAtividade(f, Tabelas, NomeUsuario, supervisor(), agora());
    MontaTree();
    BtFiltroEscClick();
}

void TParlenkOrganizerGestaoAtividade::LimparCamposClick()
{
    // The sector, the company, the deadline period, the alert bounds and the check boxes keep
    // their values.
    for (QLineEdit* e : {FtAviso, FtOperador, FtAssunto, FtPrioridade, FtResumoProblema, FtCliente, FtContato,
                         InicioConclusao, FimConclusao, FtDocumento, InicioAbertura, FimAbertura, FtNumero})
        e->clear();
    // Index 0 is the blank first item that each of these three lists was given, so the criterion
    // no longer applies.
    CbTecnico->setCurrentIndex(0);
    FtAcompanhamento->setCurrentIndex(0);
    FtRadio->setCurrentIndex(0);
}

// The filter is run again instead of merely dropping the condition. The fields that
// LimparCamposClick leaves alone, such as the sector or the deadline period, still take part in
// the new condition.
void TParlenkOrganizerGestaoAtividade::BtAnulaFiltroClick()
{
    LimparCamposClick();
    Condicao = {};
    BtFiltroSigaClick();
}

// Clears the tree, queries with the current condition and rebuilds it by sector, with the late
// activities of a sector first and then its responsibles. No activity is current at the end, so
// callers that want one follow with selecionar. One moment is used for the query and for all node
// texts, so the lateness and the times shown agree with each other.
void TParlenkOrganizerGestaoAtividade::MontaTree()
{
    const QDateTime momento = agora();
    TreeAtividade->clear();
    PgEsquerdo->hide();
    PgSub->hide();
    const ArvoreAtividade arvore =
        MontarArvoreAtividade(RedeGestao(), Tabelas, Condicao.condicao, momento, Condicao.mantidas);
    setWindowTitle(" " + QString::number(arvore.total) + " Atividade(s) " + Condicao.descricao);
    // Each node carries its picture's index: 4 root and sectors, 5 responsibles, 7 "Atrasado".
    auto galho = [](QTreeWidgetItem* item, int imagem) {
        item->setData(0, Qt::UserRole, imagem);
        return item;
    };
    auto* raiz = galho(new QTreeWidgetItem(TreeAtividade, {"Setor"}), 4);
    // The node's text is the only link back to the activity: NumeroDoNo takes the number out of it
    // in selecionar, TreeAtividadeChange and ExcluirClick. A change in how the text is composed
    // has to keep that reading possible.
    auto no = [&](QTreeWidgetItem* pai, const NoAtividade& a) {
        galho(new QTreeWidgetItem(pai, {a.texto(momento)}), a.imagem);
    };
    for (const SetorArvore& s : arvore.setores) {
        auto* setor = galho(new QTreeWidgetItem(raiz, {s.setor + " ( " + QString::number(s.qtde) + " )"}), 4);
        auto* atrasadas = galho(
            new QTreeWidgetItem(setor, {"Atrasado ( " + QString::number(s.atrasadas.size()) + " )"}), 7);
        for (const NoAtividade& a : s.atrasadas)
            no(atrasadas, a);
        for (const ResponsavelArvore& r : s.responsaveis) {
            auto* resp =
                galho(new QTreeWidgetItem(setor, {r.nome + " ( " + QString::number(r.qtde) + " )"}), 5);
            for (const NoAtividade& a : r.atividades)
                no(resp, a);
        }
    }
    TreeAtividade->expandAll();
}

// Takes the first node with that number and makes it current, which loads the activity through
// TreeAtividadeChange. When the filter no longer lists the number nothing is selected: Atual stays
// as MontaTree left it, and the pages on the right remain hidden.
void TParlenkOrganizerGestaoAtividade::selecionar(const QString& numero)
{
    for (QTreeWidgetItemIterator i(TreeAtividade); *i; ++i)
        if (NumeroDoNo((*i)->text(0)) == numero) {
            TreeAtividade->setCurrentItem(*i);
            return;
        }
}

// Reads the current node's activity and refills what depends on it. Operations that changed the
// activity but not its place in the tree also call it directly as a reload. A sector, a
// responsible or no node at all has no number, and then Atual is emptied and the pages are hidden.
void TParlenkOrganizerGestaoAtividade::TreeAtividadeChange()
{
    QTreeWidgetItem* item = TreeAtividade->currentItem();
    const QString numero = item ? NumeroDoNo(item->text(0)) : QString();
    if (numero.isEmpty()) {
        Atual = {};
        PgEsquerdo->hide();
        PgSub->hide();
        return;
    }
    Atual = LerAtividade(RedeGestao(), Tabelas, numero);
    LbAtividade->setText("Número: " + Atual.numero + "\nCliente: " + Atual.cliente +
                         "\nContato / N.Venda: " + Atual.contato + "\nCriador: " + Atual.atendente +
                         "\nResponsável: " + Atual.responsavel + "\nPrioridade: " + Atual.prioridade +
                         "\nAssunto: " + Atual.assunto + "\nAtividade: " + Atual.resumoProblema +
                         "\nPrazo: " + TextoHora(Atual.prazo, "dd/MM/yyyy hh:mm") +
                         "\nRelação: " + Atual.objeto);
    DbProblema->setPlainText(Atual.problema);
    DbSolucao->setPlainText(Atual.solucao);
    DbCliente->setText(Atual.cliente);
    DbContato->setText(Atual.contato);
    DbAssunto->setText(Atual.assunto);
    DbResumoProblema->setText(Atual.resumoProblema);
    DbPrioridade->setText(Atual.prioridade);
    DbValor->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Atual.total, 'f', 2));
    DbPrazo->setText(TextoHora(Atual.prazo, "dd/MM/yyyy hh:mm"));
    DbConcluido->setText(TextoHora(Atual.fim, "dd/MM/yyyy hh:mm"));
    DbAlerta->setText(TextoHora(Atual.alerta, "dd/MM/yyyy hh:mm"));
    // The pending conclusion starts equal to the stored one, so a conclusion marked on another
    // activity and not saved is not carried over to this one.
    fimEditado_ = Atual.fim;
    TreeAtividadeEnter();
    PgEsquerdo->show();
    PgSub->show();
    // No entry is current yet: the entry buttons follow the activity until one is.
    const bool envolvido = usuarioE(Atual.responsavel) || usuarioE(Atual.atendente);
    // Set before the entries are loaded, because loading them may make the user's own entry
    // current, and the grid's handler then sets the same buttons by that entry. In the other order
    // this broader rule would overwrite the narrower one.
    BtEncaminhar->setEnabled(envolvido);
    BtExcluir->setEnabled(TemDireito("parlenkexcluir", false) || envolvido);
    CarregarAndamentos();
    // The receivables are queried here only when their page is in front; otherwise the change to
    // that page reads them.
    if (PgSub->currentIndex() == 2)
        Debitos();
    if (PgEsquerdo->currentWidget() == PgAtendAnexo)
        CarregarAnexos();
}

// Saves the note still being edited before the list it belongs to is replaced, then reads the
// attachments and goes to the last one. An activity without a record number gives an empty list.
// Zero in obsDoAnexo_ means that no note may be written.
void TParlenkOrganizerGestaoAtividade::CarregarAnexos()
{
    gravarObsAnexo();
    obsDoAnexo_ = 0;
    Anexos = Atual.recno ? ListarAnexos(RedeGestao(), Tabelas, Atual.recno) : QList<AnexoAtividade>();
    // Without the block, filling the rows and choosing one would run the cell handler in the
    // middle of the reload. The note of the chosen row is therefore loaded by hand at the end,
    // with the same steps as that handler.
    const QSignalBlocker bloqueio(DbgAtendAnexo);
    DbgAtendAnexo->setRowCount(int(Anexos.size()));
    for (int i = 0; i < Anexos.size(); ++i) {
        const AnexoAtividade& a = Anexos[i];
        // Rows by their record number: white for odd, light blue for even.
        const QColor fundo = a.recno % 2 ? QColor(Qt::white) : QColor(0xDF, 0xF0, 0xFF);
        const QStringList textos = {a.atendente, a.nome, TextoHora(a.atualizado, "dd/MM/yyyy hh:mm")};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setBackground(fundo);
            DbgAtendAnexo->setItem(i, c, item);
        }
    }
    if (!Anexos.isEmpty())
        DbgAtendAnexo->setCurrentCell(int(Anexos.size()) - 1, 0);
    const AnexoAtividade* a = anexoAtual();
    obsDoAnexo_ = a ? a->recno : 0;
    MemoObsAnexo->setPlainText(a ? a->obs : QString());
    MemoObsAnexo->document()->setModified(false);
}

// The pointer leads into Anexos and stops being good when CarregarAnexos replaces the list. The
// callers use it before they reload.
const AnexoAtividade* TParlenkOrganizerGestaoAtividade::anexoAtual() const
{
    const int linha = DbgAtendAnexo->currentRow();
    return linha >= 0 && linha < Anexos.size() ? &Anexos[linha] : nullptr;
}

// Writes when an attachment owns the text and the text was modified, and is otherwise a cheap call
// that can be made before each change of attachment. It relies on obsDoAnexo_ and not on the
// grid's current row, which may already be the next one.
void TParlenkOrganizerGestaoAtividade::gravarObsAnexo()
{
    if (!obsDoAnexo_ || !MemoObsAnexo->document()->isModified())
        return;
    GravarObsAnexo(RedeGestao(), Tabelas, obsDoAnexo_, MemoObsAnexo->toPlainText());
    MemoObsAnexo->document()->setModified(false);
    // The copy in memory follows the table, so going back to this attachment shows the new note
    // without another query.
    for (AnexoAtividade& a : Anexos)
        if (a.recno == obsDoAnexo_)
            a.obs = MemoObsAnexo->toPlainText();
}

// Hands out a complete configuration or nothing. The message about an incomplete one is shown
// here, so the callers simply leave when they get no value.
std::optional<FtpAnexos> TParlenkOrganizerGestaoAtividade::ftpAnexos()
{
    const FtpAnexos ftp = FtpAnexos::Configurado();
    if (ftp.completo())
        return ftp;
    MostrarMensagem(NomeUsuario + AvisoFtpAnexos(), "Atenção", "OK", {.cor = Vermelho});
    DbgAtendAnexo->setFocus();
    return std::nullopt;
}

void TParlenkOrganizerGestaoAtividade::BtAtendAnexoEnviarClick()
{
    const std::optional<FtpAnexos> ftp = ftpAnexos();
    if (!ftp || !Atual.recno)
        return;
    showMinimized();
    const QString arquivo =
        ChooseOpenFile(this, "Informe o arquivo anexo que deseja enviar para aerovo", PastaPrograma());
    if (!arquivo.isEmpty()) {
        const QString recusa = EnviarAnexo(RedeGestao(), Tabelas, Atual, arquivo, NomeUsuario, agora(), *ftp);
        if (!recusa.isEmpty()) {
            MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho});
            DbgAtendAnexo->setFocus();
        }
        // The list is read again after a refusal as well, so the grid shows what the table holds
        // and not what the sending was expected to add. With no file chosen it is left alone.
        CarregarAnexos();
    }
    showMaximized();
    // The working folder goes back to the program's even when the choice was cancelled, so paths
    // used later do not depend on where the user browsed.
    MudarPasta(PastaPrograma());
}

void TParlenkOrganizerGestaoAtividade::BtAtendAnexoTrazerClick()
{
    const std::optional<FtpAnexos> ftp = ftpAnexos();
    const AnexoAtividade* anexo = anexoAtual();
    if (!ftp || !anexo)
        return;
    const QString pasta = TrazerAnexo(Atual, *anexo, *ftp);
    if (!pasta.isEmpty()) {
        MudarPasta(pasta);
        // The user opens the fetched files from the box; the choice itself is his.
        showMinimized();
        // Folder, name and ".zip" are joined with no separator added, so the folder returned by
        // TrazerAnexo has to end with one. An empty folder means nothing was fetched, and the box
        // is not opened.
        ChooseOpenFile(this, "Acessar arquivo baixado", pasta + anexo->nome + ".zip");
    }
    MudarPasta(PastaPrograma());
    showMaximized();
}

void TParlenkOrganizerGestaoAtividade::BtAtendAnexoExcluirClick()
{
    const AnexoAtividade* anexo = anexoAtual();
    if (!anexo) {
        MostrarMensagem(NomeUsuario + " arquivo vazio !!!", "Atenção", "OK", {.cor = Vermelho});
        DbgAtendAnexo->setFocus();
        return;
    }
    const std::optional<FtpAnexos> ftp = ftpAnexos();
    if (!ftp)
        return;
    // The rule on who may remove is asked after the transfer settings are known to be complete and
    // before anything is deleted. `anexo` still points into the current list at this stage, since
    // the reload comes last.
    if (const QString recusa = RecusaRemoverAnexo(Atual, *anexo, NomeUsuario); !recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho});
        DbgAtendAnexo->setFocus();
        return;
    }
    RemoverAnexo(RedeGestao(), Tabelas, *anexo, *ftp);
    CarregarAnexos();
}

// Starts from the activity as read, so what the screen does not edit, such as the record number,
// the company and the creator, keeps its stored value. Nothing is written here: the result is
// compared and saved by BtSalvarClick, and checked by the double click on the conclusion.
Atividade TParlenkOrganizerGestaoAtividade::AtividadeEditada() const
{
    Atividade a = Atual;
    a.cliente = DbCliente->text().trimmed();
    a.contato = DbContato->text().trimmed();
    a.assunto = DbAssunto->text().trimmed();
    a.resumoProblema = DbResumoProblema->text().trimmed();
    a.prioridade = DbPrioridade->text().trimmed();
    a.total = TextoParaValor(DbValor->text());
    // An empty field and an unreadable one both give an invalid moment. BtSalvarClick tells them
    // apart by looking at the text: empty means no deadline, anything else is refused.
    a.prazo = DbPrazo->text().trimmed().isEmpty() ? QDateTime() : LerDataHora(DbPrazo->text());
    a.alerta = DbAlerta->text().trimmed().isEmpty() ? QDateTime() : LerDataHora(DbAlerta->text());
    a.problema = DbProblema->toPlainText();
    a.solucao = DbSolucao->toPlainText();
    a.fim = fimEditado_;
    return a;
}

void TParlenkOrganizerGestaoAtividade::DbConcluidoDblClick()
{
    if (Atual.numero.isEmpty() || fimEditado_.isValid())
        return;
    // The moment is set before the check because AtividadeEditada copies fimEditado_ into the
    // activity being judged. A refusal empties it again, so nothing is left pending, and the focus
    // goes to the solution or to the value, as the refusal says.
    fimEditado_ = agora();
    Atividade editada = AtividadeEditada();
    const RecusaConclusao r = RecusaConcluirAtividade(RedeGestao(), editada);
    if (!r.mensagem.isEmpty()) {
        fimEditado_ = {};
        MostrarMensagem(r.mensagem, "Atenção", "Ok");
        if (r.campo == RecusaConclusao::Campo::Solucao) {
            PgEsquerdo->setCurrentWidget(DbSolucao);
            DbSolucao->setFocus();
        } else {
            DbValor->setFocus();
        }
        return;
    }
    // Pending until "Salvar" writes it.
    DbConcluido->setText(TextoHora(fimEditado_, "dd/MM/yyyy hh:mm"));
}

// The one change accepted is emptying the field of an open-list activity. Any text typed, and any
// change at all in the archive, is answered with a warning and the previous conclusion is put
// back.
void TParlenkOrganizerGestaoAtividade::DbConcluidoEdited(const QString& texto)
{
    if (Atual.numero.isEmpty())
        return;
    if (!texto.trimmed().isEmpty() || Tabelas.arquivo()) {
        aviso(" os Campos em Cinza não podem ser Alterados !!!");
        DbConcluido->setText(TextoHora(fimEditado_, "dd/MM/yyyy hh:mm"));
        return;
    }
    // A conclusion not saved yet is only dropped; a saved one is cleared at once.
    fimEditado_ = {};
    DbConcluido->clear();
    if (!Atual.fim.isValid())
        return;
    ReabrirAtividade(RedeGestao(), Atual.recno);
    // The number is copied because rebuilding the tree empties Atual. Handing Atual.numero to
    // selecionar after MontaTree would look for an empty number.
    const QString numero = Atual.numero;
    MontaTree();
    selecionar(numero);
}

// Checks, saves, then rebuilds the tree and returns to the same activity. A refusal at any step
// leaves the typed values on the screen. It is also run when a follower concludes his entry in the
// grid, so it has to work without the button having been pressed.
void TParlenkOrganizerGestaoAtividade::BtSalvarClick()
{
    if (Atual.numero.isEmpty())
        return;
    if (Tabelas.arquivo() && !TemDireito("parlenkalterarconcluido", false)) {
        aviso(" Atendimentos Concluídos não podem ser alterados !!!");
        TreeAtividade->setFocus();
        return;
    }
    const Atividade editada = AtividadeEditada();
    if (!DbPrazo->text().trimmed().isEmpty() && !editada.prazo.isValid()) {
        aviso(" a data do Prazo está Incorreta, por favor Verifique.");
        DbPrazo->setFocus();
        return;
    }
    if (!DbAlerta->text().trimmed().isEmpty() && !editada.alerta.isValid()) {
        aviso(" a data do Alerta está Incorreta, por favor Verifique.");
        // DbAlerta sits on a page of its own; its parent widget is that page, and it must be
        // brought to the front before the edit can usefully take the focus.
        PgEsquerdo->setCurrentWidget(DbAlerta->parentWidget());
        DbAlerta->setFocus();
        return;
    }
    // Both versions are passed: the one read from the table and the one on the screen, so the
    // routine can tell what was changed and by whom.
    const QString recusa =
        GravarAtividade(RedeGestao(), Tabelas, Atual, editada, NomeUsuario, supervisor(), agora());
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    // An open activity saved without its return stays listed, even when the change leaves it out
    // of the filter; a listing by progress person is left as it is.
    if (!Tabelas.arquivo() && !editada.retornoCliente.isValid() &&
        FtAcompanhamento->currentText().isEmpty() && Atual.recno && !Condicao.mantidas.contains(Atual.recno))
        Condicao.mantidas << Atual.recno;
    const QString numero = Atual.numero;
    MontaTree();
    selecionar(numero);
    TreeAtividade->setFocus();
}

// Reads the activity's receivables into RecPag, which the payment and boleto buttons then work
// from, and shows them. The first column of each row is not displayed: the grid's five columns
// come from positions 1 to 5.
void TParlenkOrganizerGestaoAtividade::Debitos()
{
    RecPag = CarregarRecebiveis(RedeGestao(), Atual);
    const auto& linhas = RecPag.linhas.rows;
    DbgRecPag->setRowCount(int(linhas.size()));
    auto data = [](const std::optional<QString>& v) {
        const QDate d = QDate::fromString(v.value_or(QString()).left(10), "yyyy-MM-dd");
        return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
    };
    // A missing amount gives an empty cell and not zero, so an unpaid instalment can be told from
    // one paid with 0,00. The point-decimal text 1234.5 is shown as 1.234,50.
    auto valor = [](const std::optional<QString>& v) {
        return v ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v->toDouble(), 'f', 2) : QString();
    };
    for (int i = 0; i < int(linhas.size()); ++i) {
        const auto& l = linhas[i];
        const QStringList textos = {l[1].value_or(QString()), data(l[2]), valor(l[3]), data(l[4]),
                                    valor(l[5])};
        for (int c = 0; c < textos.size(); ++c)
            DbgRecPag->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
}

void TParlenkOrganizerGestaoAtividade::BtPagamentoClick()
{
    // The receivables are read again first, so the refusal is decided by what the table holds now
    // and not by what the page last showed.
    Debitos();
    if (const QString recusa = RecusaPagamento(Atual, !RecPag.linhas.rows.empty()); !recusa.isEmpty()) {
        aviso(recusa);
        return;
    }
    // The instalments are launched by the point of sale's payment-plan screen, told it serves the
    // organizer so it reads the activity's header and offers the pre-dated tab.
    PedidoDocumento pedido;
    pedido.registro = Atual.numero;
    pedido.empresa = Atual.empresa;
    pedido.cliente = Atual.cliente;
    pedido.vendedor = Atual.atendente;
    pedido.periodo = QStringLiteral("organizador");
    pedido.formulario = this;
    if (!AbrirDocumentoRegistrado(QStringLiteral("TPagamentoVenda"), pedido)) {
        FuncaoIndisponivel("Plano de pagamento da venda");
        return;
    }
    // The receivables come first, because the note added to the activity is made from them. The
    // activity is then read again, since its description may have been extended, and the copy in
    // Atual would otherwise be older than the table.
    Debitos();
    AnotarPagamentoNaAtividade(RedeGestao(), Tabelas, Atual, RecPag, NomeUsuario);
    const QString numero = Atual.numero;
    Atual = LerAtividade(RedeGestao(), Tabelas, numero);
    DbProblema->setPlainText(Atual.problema);
}

void TParlenkOrganizerGestaoAtividade::BtBoletoClick()
{
    Debitos();
    const BoletosAtividade boletos = RecebiveisParaBoleto(RedeGestao(), RecPag);
    // The warning appears once for each receivable whose customer was not found: two such
    // receivables give two messages. The others still go on, and the routine stops here only when
    // none is left to issue.
    for (int i = 0; i < boletos.semCadastro; ++i)
        aviso(", Cliente [" + Atual.cliente + "] não encontrado no arquivo de clientes !!!", "OK");
    if (boletos.recnos.isEmpty() && boletos.semCadastro > 0)
        return;
    // The boletos are the activity's listed receivables, handed over as the marked ones: the marks
    // another screen left in the session are not this activity's, and come back afterwards.
    struct MarcasDaSessao
    {
        QStringList antes = EstadoVariaveis().CbMarca;
        ~MarcasDaSessao() { EstadoVariaveis().CbMarca = antes; }
    } marcas;
    // The previous marks were copied when `marcas` was created, so this assignment has to come
    // after it. The destructor puts them back on every way out of the function, an exception
    // included.
    EstadoVariaveis().CbMarca = boletos.recnos;
    GerarBoletoContasMarcadas(RecPag.sql, this, false);
    Debitos();
}

// Reads the entries in the chosen order, fills the grid and then places the cursor. Its signals
// are blocked meanwhile, as filling would otherwise stamp entries as seen and switch buttons for
// rows the user has not reached.
void TParlenkOrganizerGestaoAtividade::CarregarAndamentos()
{
    const QDateTime momento = agora();
    QSignalBlocker bloqueio(DbgAcompanhamento);
    Entradas = EntradasDaAtividade(RedeGestao(), Tabelas, Atual.numero, OrdemAndamento);
    DbgAcompanhamento->setRowCount(int(Entradas.size()));
    for (int i = 0; i < Entradas.size(); ++i) {
        const EntradaAndamento& e = Entradas[i];
        // A concluded entry counts from its start to its end, an open one up to now, and one
        // without a start counts zero. From 09:00 to 10:30 this is 5400 seconds, which
        // SegundosParaTexto turns into the text of the last column.
        const qint64 segundos = e.inicio.isValid() ? e.inicio.secsTo(e.fim.isValid() ? e.fim : momento) : 0;
        const QStringList textos = {e.atendente,         TextoHora(e.inicio),        TextoHora(e.lido),
                                    TextoHora(e.ciente), TextoHora(e.fim),           TextoHora(e.alerta),
                                    TextoHora(e.prazo),  SegundosParaTexto(segundos)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // The focused cell's yellow is the grid's selection colour.
            const CoresAndamento cores =
                CoresDoAndamento(e, Atual, NomeUsuario, FtAcompanhamento->currentText(), c == 0, false);
            item->setBackground(cores.fundo);
            item->setForeground(cores.texto);
            if (cores.figura != CoresAndamento::Figura::Nenhuma)
                item->setIcon(FiguraPapelAndamento(cores.figura));
            DbgAcompanhamento->setItem(i, c, item);
        }
    }
    // The ordering column's title stands out.
    static const char* const ordens[] = {"atendente", "inicio", "lido", "ciente", "fim", "alerta", "prazo"};
    for (int c = 0; c < int(std::size(ordens)); ++c)
        if (QTableWidgetItem* titulo = DbgAcompanhamento->horizontalHeaderItem(c)) {
            QFont fonte = titulo->font();
            // The comparison ignores case because the order may be "Lido", set when the window is
            // opened, or "lido", set by a click on the title.
            fonte.setBold(OrdemAndamento.compare(QLatin1String(ordens[c]), Qt::CaseInsensitive) == 0);
            titulo->setFont(fonte);
        }
    // The current cell is cleared while signals are still blocked, so the choice made after
    // unblocking is a real change and runs the handler even when it falls on the same row as
    // before. If the user has no entry here, none becomes current and the buttons keep the state
    // set for the activity.
    DbgAcompanhamento->setCurrentCell(-1, -1);
    // The cursor goes to the user's own entry, as a move onto it does (seen stamp, buttons, text).
    bloqueio.unblock();
    for (int i = 0; i < Entradas.size(); ++i)
        if (usuarioE(Entradas[i].atendente)) {
            DbgAcompanhamento->setCurrentCell(i, 0);
            break;
        }
}

// The form that holds a field in one of its rows.
static QFormLayout* FormularioDoCampo(QWidget* campo)
{
    for (QFormLayout* form : campo->parentWidget()->findChildren<QFormLayout*>())
        if (form->indexOf(campo) >= 0)
            return form;
    return nullptr;
}

// The whole row is switched, label included, so no caption is left without its field. A field for
// which no form is found is left as it is.
static void MostrarLinhaDoCampo(QWidget* campo, bool visivel)
{
    if (QFormLayout* form = FormularioDoCampo(campo))
        form->setRowVisible(campo, visivel);
}

// Gives null also when the row's label is not a plain label, as with the priority and the subject
// of the inclusion, whose captions are buttons. The caller has to test the result.
static QLabel* RotuloDoCampo(QWidget* campo)
{
    QFormLayout* form = FormularioDoCampo(campo);
    return form ? qobject_cast<QLabel*>(form->labelForField(campo)) : nullptr;
}

// Applied at construction and again at each inclusion, so a changed setting is followed without
// reopening the window. Hiding a row also hides its field, and DestinoDoEnter uses that to skip it
// when Enter moves on.
void TParlenkOrganizerGestaoAtividade::AplicarVisibilidade()
{
    const bool contato = ConfigAtiva("parlenkcontatovisivel");
    const bool prioridade = ConfigAtiva("parlenkprioridadevisivel");
    const bool assunto = ConfigAtiva("parlenkassuntoespecificovisivel");
    const bool valor = ConfigAtiva("parlenkvalorvisivel");
    // Without the solution shown, neither the conclusion nor the return to the customer is.
    const bool solucao = ConfigAtiva("parlenksolucaovisivel");
    BtRetorno->setVisible(solucao);
    const struct
    {
        QWidget* campo;
        bool visivel;
    } linhas[] = {
        {IncluirContato, contato},
        {DbContato, contato},
        {IncluirPrioridade, prioridade},
        {DbPrioridade, prioridade},
        {IncluirAssunto, assunto},
        {DbAssunto, assunto},
        {FtAssunto, assunto},
        {IncluirDocumento, ConfigAtiva("parlenkrelacionadovisivel")},
        {IncluirValor, valor},
        {DbValor, valor},
        {IncluirPrazo, ConfigAtiva("parlenkprazovisivel")},
        {DbConcluido, solucao},
    };
    for (const auto& l : linhas)
        MostrarLinhaDoCampo(l.campo, l.visivel);
}

void TParlenkOrganizerGestaoAtividade::CarregarListasFiltro()
{
    // A field that already has its completer gets new words in the same model. Creating another at
    // each opening of the panel would leave the old ones alive as children of the field.
    const auto lista = [](QLineEdit* campo, const QStringList& itens) {
        if (auto* modelo =
                campo->completer() ? qobject_cast<QStringListModel*>(campo->completer()->model()) : nullptr) {
            modelo->setStringList(itens);
            return;
        }
        auto* completador = new QCompleter(itens, campo);
        completador->setCaseSensitivity(Qt::CaseInsensitive);
        campo->setCompleter(completador);
    };
    // A lookup table this installation lacks offers nothing; the failure is logged.
    const auto coluna = [](const QString& sql, bool capitalizar) {
        // The failure is caught for each table by itself, so one missing table leaves its own
        // field without suggestions and the panel still opens with the rest. Null names become
        // empty texts.
        QStringList itens;
        try {
            for (const auto& l : RedeGestao().query(sql).rows) {
                const QString v = l[0].value_or(QString());
                itens << (capitalizar ? PrimeiraMaiuscula(v) : v);
            }
        } catch (const SqlError& e) {
            GravarLog("Executa Sql Rede", sql + "\r\n" + e.message());
        }
        return itens;
    };
    lista(FtResumoProblema, coluna("select nomeatividade from icatividade", true));
    lista(FtAssunto, coluna("select assunto from assunto", false));
    lista(FtPrioridade, coluna("select prioridade from priori", false));
    lista(FtSetor, Equipe.setores);
    lista(FtOperador, Equipe.nomes);
}

void TParlenkOrganizerGestaoAtividade::IncluirClick()
{
    // The Insert key calls this directly, and the button is disabled while the archive is listed,
    // so the button's state is tested here as well.
    if (!Incluir->isEnabled())
        return;
    // Kept in a member because the checks on leaving the party's edit and on confirming need the
    // same answer that the label was written for.
    ClienteObrigatorio = ConfigAtiva("parlenkclienteobrigatorio");
    if (auto* rotulo = RotuloDoCampo(IncluirCliente))
        rotulo->setText(
            ClienteObrigatorio
                ? "[F3] Cliente ou Cliente Potencial, [F4] Fornecedor, [F5] Revenda"
                : "Atividade ou [F3-Cliente] [F4-Cliente Potencial] [F5-Revenda] [F6-Fornecedor]");
    AplicarVisibilidade();
    for (QLineEdit* e : {IncluirCliente, IncluirContato, IncluirAssunto, IncluirProblema, IncluirDocumento})
        e->clear();
    IncluirValor->setText("0,00");
    IncluirDescricaoProblema->clear();
    // No priority is proposed: the clerk chooses one, or none when the row is hidden.
    IncluirPrioridade->setCurrentIndex(-1);
    IncluirResponsavel->setCurrentIndex(0);
    // This comes after the edits are cleared: emptying the activity's name runs
    // IncluirProblemaChange, which sets the deadline too. The minimum is the value that stands for
    // no deadline.
    IncluirPrazo->setDateTime(IncluirPrazo->minimumDateTime());
    IncluirPrazo->setEnabled(true);
    Desmarcar(IncluirAcompanhamentoNome);
    Desmarcar(IncluirAcompanhamentoSetor);
    abrirPainel(PnInclusao, IncluirCliente);
}

void TParlenkOrganizerGestaoAtividade::AssuntoClick()
{
    if (!TemDireito("parlenkassuntover", false)) {
        aviso(", você não tem direito a ver a tabela de assuntos, fale com seu SUPERVISOR !!!");
        return;
    }
    // Opened on the subject of the inclusion, when one is typed.
    AbrirEditorAssunto(IncluirAssunto->text());
}

void TParlenkOrganizerGestaoAtividade::LbPrioridadeClick()
{
    if (!TemDireito("parlenkprioridadever", false)) {
        aviso(", Você não tem Direito de Ver a Tabela de Prioridade !!!");
        IncluirPrioridade->setFocus();
        return;
    }
    AbrirJanela("TTabelasAdmin.EditarPriori", "Tabela de Prioridades");
    // The list offers what the table holds after the editor.
    CarregarPrioridadesAtividade(*IncluirPrioridade);
}

// The user's right is passed along, and ExcluirAndamento decides with it and the activity whether
// the entry may go. On success the grid alone is read again, as the activity's place in the tree
// is not recalculated here.
void TParlenkOrganizerGestaoAtividade::BtExcluirClick()
{
    const EntradaAndamento* e = entradaAtual();
    if (!e)
        return;
    if (!pergunta(", Deseja Excluir este o acompanhamento de [" + e->atendente + "] Acompanhamento ?"))
        return;
    const QString recusa =
        ExcluirAndamento(RedeGestao(), Tabelas, Atual, *e, NomeUsuario, TemDireito("parlenkexcluir", false));
    if (!recusa.isEmpty()) {
        aviso(recusa);
        return;
    }
    CarregarAndamentos();
}

void TParlenkOrganizerGestaoAtividade::IncluirClienteExit()
{
    // Hiding the panel takes the focus from this edit and so ends its editing too. The test keeps
    // "Esc" from answering with a warning about a blank name.
    if (!PnInclusao->isVisible())
        return;
    const QString parte = IncluirCliente->text().trimmed();
    if (parte.isEmpty()) {
        aviso(", nome do cliente não pode ficar em branco !!!");
        IncluirCliente->setFocus();
        return;
    }
    if (ClienteObrigatorio && !ParteCadastrada(RedeGestao(), parte)) {
        aviso(RecusaParteNaoCadastrada(parte));
        IncluirCliente->setFocus();
        return;
    }
    // One lookup answers three things: whether the name is a customer, with the contact to
    // propose, whether a warning is recorded for him, and whether he already has an open activity.
    // The warning has to be answered with "SIM" before the clerk goes on, and that acknowledgement
    // is logged.
    const ParteDaInclusao p = ConsultarParteInclusao(RedeGestao(), parte);
    if (p.cliente) {
        IncluirContato->setText(p.contato);
        if (!p.historico.isEmpty()) {
            if (MostrarMensagem(NomeUsuario + ", " + p.historico + ", Tecle em (SIM) para estar Ciente !!!",
                                "Aviso Importante, Responda !!!", "?", {.cor = Amarelo}) != "SIM") {
                IncluirCliente->setFocus();
                return;
            }
            GravarLog("Aviso", p.historico);
        }
    }
    // Answering no to a second activity empties the party, so the inclusion cannot go on with this
    // name by accident; the blank name has to be filled again.
    if (p.jaAberta &&
        !pergunta(", já existe atendimento aberta para este cliente gostaria de criar mesmo assim ?")) {
        IncluirCliente->clear();
        IncluirCliente->setFocus();
    }
}

// Runs at each change of the text, so the catalogue is asked while the name is being typed, and
// the deadline follows the latest text, not the first match.
void TParlenkOrganizerGestaoAtividade::IncluirProblemaChange()
{
    const QDateTime prazo = PrazoProposto(RedeGestao(), IncluirProblema->text(), agora());
    // A name without days in the catalogue empties the deadline it may have proposed.
    IncluirPrazo->setDateTime(prazo.isValid() ? prazo : IncluirPrazo->minimumDateTime());
    // A deadline the activity fixes is not typed.
    IncluirPrazo->setEnabled(!prazo.isValid());
}

// A blank choice is not questioned at this point; IncluirAtividade has its own refusal for the
// responsible, which SigaInclusaoClick turns into focus on this same list.
void TParlenkOrganizerGestaoAtividade::IncluirResponsavelChange()
{
    const QString nome = IncluirResponsavel->currentText();
    if (nome.trimmed().isEmpty())
        return;
    if (const QString recusa = RecusaResponsavelSemSetor(RedeGestao(), nome); !recusa.isEmpty()) {
        aviso(recusa);
        IncluirResponsavel->setFocus();
    }
}

void TParlenkOrganizerGestaoAtividade::SigaInclusaoClick()
{
    // The party typed is checked again here: the button may be pressed without leaving its edit.
    if (ClienteObrigatorio && !ParteCadastrada(RedeGestao(), IncluirCliente->text().trimmed())) {
        aviso(RecusaParteNaoCadastrada(IncluirCliente->text().trimmed()));
        IncluirCliente->setFocus();
        return;
    }
    NovaAtividade n;
    n.cliente = IncluirCliente->text();
    n.privado = CkPrivado->isChecked();
    n.contato = IncluirContato->text();
    n.prioridade = IncluirPrioridade->currentText();
    n.assunto = IncluirAssunto->text();
    n.resumoProblema = IncluirProblema->text();
    n.documento = IncluirDocumento->text();
    // A deadline still at the minimum was not typed, so `n.prazo` is left unset; passing the
    // minimum on would record it as a real and long expired deadline.
    if (IncluirPrazo->dateTime() != IncluirPrazo->minimumDateTime())
        n.prazo = IncluirPrazo->dateTime();
    n.total = TextoParaValor(IncluirValor->text());
    n.problema = IncluirDescricaoProblema->toPlainText();
    n.responsavel = IncluirResponsavel->currentText();
    n.acompanhantes = Marcados(IncluirAcompanhamentoNome);
    n.setores = Marcados(IncluirAcompanhamentoSetor);
    // IncluirAtividade is told which rows the user could see, from the same settings that
    // AplicarVisibilidade uses, so its checks can take a hidden field into account.
    VisibilidadeInclusao visivel;
    visivel.contato = ConfigAtiva("parlenkcontatovisivel");
    visivel.prioridade = ConfigAtiva("parlenkprioridadevisivel");
    visivel.assunto = ConfigAtiva("parlenkassuntoespecificovisivel");
    visivel.prazo = ConfigAtiva("parlenkprazovisivel");
    const ResultadoAtividade r =
        IncluirAtividade(RedeGestao(), n, NomeUsuario, agora(), ConfigAtiva("parlenkreplicarprazo"), visivel);
    if (!r.recusa.isEmpty()) {
        aviso(r.recusa, "ERRO");
        using Campo = ResultadoAtividade::Campo;
        // Translates the field named by the refusal into its widget. A refusal that names a field
        // not in this map, or none, gives a null pointer and just shows its message. The panel
        // stays open with everything typed.
        const QMap<Campo, QWidget*> campos = {
            {Campo::Contato, IncluirContato},
            {Campo::Prioridade, IncluirPrioridade},
            {Campo::Assunto, IncluirAssunto},
            {Campo::Atividade, IncluirProblema},
            {Campo::Prazo, IncluirPrazo},
            {Campo::Descricao, IncluirDescricaoProblema},
            {Campo::Responsavel, IncluirResponsavel},
        };
        if (QWidget* campo = campos.value(r.campo))
            campo->setFocus();
        return;
    }
    PnInclusao->hide();
    MontaTree();
    selecionar(r.numero);
}

void TParlenkOrganizerGestaoAtividade::ExcluirClick()
{
    QTreeWidgetItem* item = TreeAtividade->currentItem();
    const QString numero = item ? NumeroDoNo(item->text(0)) : QString();
    // The right alone opens the deletion; the button follows it, and so does a call from elsewhere.
    if (!TemDireito("parlenkexcluir", false))
        return;
    if (numero.isEmpty()) {
        aviso(", Você precisar focar primeiro a Atividade que quer Excluir !!!");
        TreeAtividade->setFocus();
        return;
    }
    // An activity with progress entries is refused before the question.
    QString recusa = RecusaExcluirAtividade(RedeGestao(), Tabelas, numero);
    if (!recusa.isEmpty()) {
        aviso(recusa);
        DbgAcompanhamento->setFocus();
        return;
    }
    if (!pergunta(", Deseja Excluir [" + numero + "] [" + Atual.cliente + "] ?"))
        return;
    // The deletion can still refuse although the question was preceded by a check, because entries
    // may have been added while the question was open. Both refusals are shown in the same way,
    // and the tree is rebuilt only after a deletion that was accepted.
    recusa = ExcluirAtividade(RedeGestao(), Tabelas, numero);
    if (!recusa.isEmpty()) {
        aviso(recusa);
        DbgAcompanhamento->setFocus();
        return;
    }
    MontaTree();
}

// Opens the panel that BtNovoAcompanhamentoClick also uses. What distinguishes the two is whether
// CbResponsavel is hidden: creator and responsible see it and must choose a new responsible, while
// anyone else can only add followers. SigaNovoAndamentoClick reads the mode from that visibility.
void TParlenkOrganizerGestaoAtividade::BtEncaminharClick()
{
    if (Atual.numero.isEmpty())
        return;
    const bool envolvido = usuarioE(Atual.responsavel) || usuarioE(Atual.atendente);
    CbResponsavel->setVisible(envolvido);
    LbResponsavel->setVisible(envolvido);
    CbResponsavel->setCurrentIndex(0);
    MemoAndamento->clear();
    Desmarcar(CbAcompanhamentoNome);
    Desmarcar(CbAcompanhamentoSetor);
    PgEncaminhar->setCurrentIndex(0);
    abrirPainel(PnNovoAndamento, envolvido ? static_cast<QWidget*>(CbResponsavel) : MemoAndamento);
}

// The same panel with the responsible hidden for everyone, so that SigaNovoAndamentoClick asks for
// at least one follower and forwards the activity without a change of responsible.
void TParlenkOrganizerGestaoAtividade::BtNovoAcompanhamentoClick()
{
    if (Atual.numero.isEmpty())
        return;
    CbResponsavel->hide();
    LbResponsavel->hide();
    CbResponsavel->setCurrentIndex(0);
    MemoAndamento->clear();
    PrazoAcompanhamento->clear();
    Desmarcar(CbAcompanhamentoNome);
    Desmarcar(CbAcompanhamentoSetor);
    PgEncaminhar->setCurrentIndex(0);
    abrirPainel(PnNovoAndamento, MemoAndamento);
}

void TParlenkOrganizerGestaoAtividade::SigaNovoAndamentoClick()
{
    if (!CbResponsavel->isHidden() && CbResponsavel->currentText().isEmpty()) {
        aviso(", defina o Responsável !!!", "Ok");
        CbResponsavel->setFocus();
        return;
    }
    // The page in front decides which list counts. Names ticked on the page behind do not satisfy
    // the check for a follower while the sectors are shown.
    QListWidget* mostrada =
        PgEncaminhar->currentWidget() == CbAcompanhamentoSetor ? CbAcompanhamentoSetor : CbAcompanhamentoNome;
    if (CbResponsavel->isHidden() && Marcados(mostrada).isEmpty()) {
        aviso(", defina o Acompanhamento !!!", "Ok");
        mostrada->setFocus();
        return;
    }
    // The text is asked before the sectors' members replace the names ticked.
    if (MemoAndamento->toPlainText().trimmed().isEmpty()) {
        aviso(", defina o Descrição do Andamento !!!", "Ok");
        MemoAndamento->setFocus();
        return;
    }
    // Followers by sector: the sectors' members are ticked by name in place of any name ticked.
    if (mostrada == CbAcompanhamentoSetor) {
        const QStringList setores = Marcados(CbAcompanhamentoSetor);
        // With sectors ticked, each name is ticked or unticked by membership, so someone chosen by
        // hand who belongs to none of the sectors is dropped. Without any sector ticked, possible
        // when a responsible was chosen, the names stay as they are.
        if (!setores.isEmpty()) {
            const QStringList membros = ApelidosDosSetores(RedeGestao(), setores, Equipe.nomes);
            for (int i = 0; i < CbAcompanhamentoNome->count(); ++i) {
                QListWidgetItem* item = CbAcompanhamentoNome->item(i);
                item->setCheckState(membros.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
            }
        }
        // The names page is brought forward, so if the forwarding is refused the user sees whom
        // the sectors stood for, and pressing the button again works from those names.
        PgEncaminhar->setCurrentWidget(CbAcompanhamentoNome);
    }
    const QString responsavel = CbResponsavel->isHidden() ? QString() : CbResponsavel->currentText();
    const QString recusa = EncaminharAtividade(RedeGestao(), Atual.numero, NomeUsuario, responsavel,
                                               Marcados(CbAcompanhamentoNome), MemoAndamento->toPlainText(),
                                               LerDataHora(PrazoAcompanhamento->text()), agora());
    if (!recusa.isEmpty()) {
        aviso(recusa, "Ok");
        return;
    }
    PnNovoAndamento->hide();
    TreeAtividadeChange();
    TreeAtividade->setFocus();
}

// Refuses a concluded activity and one the user already answers for before asking. After the
// attempt the activity is read again even if it was refused, so the screen shows who is
// responsible now.
void TParlenkOrganizerGestaoAtividade::BtCapturarClick()
{
    if (Atual.numero.isEmpty())
        return;
    if (Atual.fim.isValid()) {
        aviso(" não é possível Capturar a Responsabilidade de uma Atividade Concluída !!!", "OK");
        TreeAtividade->setFocus();
        return;
    }
    if (usuarioE(Atual.responsavel)) {
        aviso(" você já é Responsavel por essa atividade !!!", "OK");
        TreeAtividade->setFocus();
        return;
    }
    if (!pergunta(", Deseja Ficar Responsável por esta atividade [" + Atual.numero + "] ?"))
        return;
    // The leading :: is required: the class has a member of the same name, the picture button
    // beside the activity's name, and inside this method it would hide the free function.
    const QString recusa = ::CapturarAtividade(RedeGestao(), Tabelas, Atual.numero, NomeUsuario, agora());
    if (!recusa.isEmpty())
        aviso(recusa, "OK");
    TreeAtividadeChange();
}

// The column decides the action, and whether the entry is the user's own decides between acting on
// it and commenting on it. On "Ciente" an own entry that is already acknowledged does nothing, and
// neither do the start, seen and elapsed columns. The archive takes no action from here.
void TParlenkOrganizerGestaoAtividade::DbgAcompanhamentoDblClick(int linha, int coluna)
{
    // The clicked cell is made current first, because entradaAtual and DbAndamentoDblClick read
    // the grid's current row and column and not these parameters.
    DbgAcompanhamento->setCurrentCell(linha, coluna);
    const EntradaAndamento* e = entradaAtual();
    if (!e || Tabelas.arquivo())
        return;
    // The deadline that applies to the entry: its own, else the activity's.
    const QDateTime prazo = e->prazo.isValid() ? e->prazo : Atual.prazo;
    EdPrazoAtividade->setText(TextoHora(prazo, "dd/MM/yyyy hh:mm"));
    if (e->criacao(Atual.atendente)) {
        aviso(" não é possível alterar um lançamento original da criação da Atividade !!!");
        return;
    }
    const bool propria = usuarioE(e->atendente);
    auto comentar = [this] { DbAndamentoDblClick(); };
    auto alerta = [&](const QString& titulo) {
        PnDisplayAlerta->setText(titulo);
        const bool vencido = prazo.isValid() && prazo < agora();
        LbAlerta->setText(vencido ? "Prazo Vencido" : "Prazo");
        LbAlerta->setStyleSheet(vencido ? "background:red;color:white" : "background:#004000;color:white");
        // An expired deadline cannot serve as a proposal for the next alert, so the day three days
        // from now is offered at the present hour. A deadline still ahead is proposed as it is,
        // and without any deadline the edit starts empty.
        AlertaData->setText(vencido ? agora().addDays(3).toString("dd/MM/yyyy hh:mm")
                                    : TextoHora(prazo, "dd/MM/yyyy hh:mm"));
        SigaPrevisaoAlerta->setEnabled(true);
        abrirPainel(PnPrimeiroLembrete, AlertaData);
    };
    switch (coluna) {
    case 0: // Responsável
    case 6: // Prazo
        comentar();
        break;
    case 5: // Alerta
        propria ? alerta("Definição do Alerta") : comentar();
        break;
    case 3: // Ciente
        if (!propria)
            comentar();
        else if (!e->ciente.isValid())
            alerta("Data Hora do Primeiro Alerta");
        break;
    case 4: // Conclusão
        // An entry not yet acknowledged is refused first, whoever's it is, and the grid goes to
        // its "Ciente" column.
        if (!e->ciente.isValid()) {
            aviso(" só pode dar conclusão depois de dar Ciente !!!");
            DbgAcompanhamento->setCurrentCell(DbgAcompanhamento->currentRow(), 3);
            DbgAcompanhamento->setFocus();
        } else if (!propria)
            comentar();
        else if (!usuarioE(Atual.responsavel)) {
            // A follower concludes only his entry, at once; the activity is saved as "Salvar"
            // does, which moves it to the archive when it was the last open entry.
            ConcluirAndamento(RedeGestao(), e->recno, {}, {}, agora());
            BtSalvarClick();
        } else if (e->fim.isValid()) {
            // The responsible's entry is concluded: a review of the solution.
            LbConclusaoAtividade->setText("Reativação da Atividade " + Atual.numero);
            DadosConclusao->setPlainText(Atual.solucao.trimmed());
            DBEdit4->setText(TextoHora(Atual.fim, "dd/MM/yyyy hh:mm"));
            DbRetorno->setText(TextoHora(Atual.retornoCliente, "dd/MM/yyyy hh:mm"));
            abrirPainel(PnConclusao, DadosConclusao);
        } else {
            const QDateTime momento = agora();
            LbConclusaoAtividade->setText("Conclusão da Atividade " + Atual.numero);
            DadosConclusao->clear();
            // Shown for information: SigaConclusaoClick asks for the time again when the user
            // confirms, so the stored conclusion is the moment of the confirmation and not that of
            // the opening.
            DBEdit4->setText(TextoHora(momento, "dd/MM/yyyy hh:mm"));
            DbRetorno->setText(
                TextoHora(ConfigAtiva("parlenksolucaodataretorno") ? momento : Atual.retornoCliente,
                          "dd/MM/yyyy hh:mm"));
            abrirPainel(PnConclusao, DadosConclusao);
        }
        break;
    default:
        break;
    }
}

// Each key opens a different lookup, and the name chosen replaces the one in the edit. Leaving a
// lookup without a choice, or one that could not open, keeps the party and the contact as they
// were.
void TParlenkOrganizerGestaoAtividade::EscolherParte(int tecla, QLineEdit* parte, QLineEdit* contato)
{
    QString escolhida;
    QString tabela = "cliente";
    try {
        switch (tecla) {
        case Qt::Key_F3: {
            // A customer in arrears is released here by whoever may see the software contracts.
            struct Liberacao
            {
                // The right is changed for the duration of the lookup alone: the destructor sets
                // it back to "Supervisor" at the end of this case, and also when the lookup leaves
                // by an exception.
                Liberacao() { DireitoLiberacaoCliente = "contratosoftwarever"; }
                ~Liberacao() { DireitoLiberacaoCliente = "Supervisor"; }
            } liberacao;
            showMinimized();
            escolhida = GanchosNegocio::atual().VidaMostrar(parte->text().trimmed(), EmpresaUsuario);
            showMaximized();
            break;
        }
        case Qt::Key_F4:
            tabela = "clipot";
            escolhida = AbrirAjudaF3("clipot", "rede", "Fantasia", {}, {}, "Relação de Clientes Potenciais",
                                     250, 0, 0, 300, {}, "Fantasia", {}, parte, {}, true, {}, {});
            break;
        case Qt::Key_F5:
            escolhida = AbrirAjudaF3("Revenda", "rede", "Fantasia", {}, {}, "Relação de Revendedor", 250, 0,
                                     0, 300, {}, "Fantasia", " where Demissao='' or Demissao is null", parte,
                                     {}, true, {}, {});
            break;
        case Qt::Key_F6:
            escolhida = AbrirAjudaF3("fornec", "rede", "Fantasia", {}, {}, "Relação de Fornecedores", 250, 0,
                                     0, 300, {}, "Fantasia", {}, parte, {}, true, {}, {});
            break;
        default:
            return;
        }
    } catch (const SilentAbort&) {
        // The lookup told why it opened nothing.
    }
    if (escolhida.isEmpty())
        return;
    parte->setText(escolhida);
    // The contact is fetched for customers and prospects alone. For a dealer or a supplier
    // `tabela` still says "cliente", so going on would take the contact of a customer who happens
    // to have the same name.
    if (!contato || (tecla != Qt::Key_F3 && tecla != Qt::Key_F4))
        return;
    const ResultSet r = RedeGestao().query("select apelido,fonecomercial from " + tabela +
                                           " where fantasia=" + ColocarAspas(escolhida) + " limit 1");
    if (r.rows.empty())
        return;
    const QString apelido = r.rows.front()[0].value_or(QString());
    // A customer's contact is his telephone and nickname joined by a hyphen: 555 and JO give
    // "555-JO". A prospect's is the nickname alone.
    contato->setText(tecla == Qt::Key_F3 ? r.rows.front()[1].value_or(QString()) + "-" + apelido : apelido);
}

void TParlenkOrganizerGestaoAtividade::TreeAtividadeEnter()
{
    // The first page of an activity: the activity itself, or its description, by the setting.
    PgEsquerdo->setCurrentIndex(ConfigAtiva("parlenkdireitaatividade") ? 0 : 1);
}

// Names the exceptions to the tab order for Enter; null means the next field in that order. Where
// a row can be hidden by a setting, the following field is given instead, so the focus does not go
// to something that is not on the screen.
QWidget* TParlenkOrganizerGestaoAtividade::DestinoDoEnter(QWidget* campo) const
{
    auto visivel = [](QWidget* w) { return !w->isHidden(); };
    if (campo == IncluirProblema)
        return visivel(IncluirAssunto) ? static_cast<QWidget*>(IncluirAssunto) : IncluirDescricaoProblema;
    if (campo == IncluirCliente)
        return IncluirProblema;
    if (campo == DbCliente)
        return DbProblema;
    if (campo == IncluirPrioridade)
        return visivel(IncluirContato) ? static_cast<QWidget*>(IncluirContato) : IncluirResponsavel;
    // The system and version inputs stay hidden on this screen: the value goes on to the deadline.
    if (campo == IncluirValor)
        return IncluirPrazo;
    if (campo == IncluirAssunto)
        return IncluirDescricaoProblema;
    if (campo == IncluirContato)
        return IncluirResponsavel;
    if (campo == IncluirResponsavel)
        return IncluirAcompanhamentoNome;
    if (campo == CbResponsavel)
        return MemoAndamento;
    return nullptr;
}

// One filter serves all watched widgets, so each block tests both the object and the event.
// Returning true swallows the event; blocks that only react to the focus fall through, and the
// widget still handles it. Enter is treated first, for every edit and list alike, before the keys
// of particular fields.
bool TParlenkOrganizerGestaoAtividade::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // The edit inside a list or a date input answers for its owner.
            auto* campo = qobject_cast<QWidget*>(objeto);
            if (campo && campo->parentWidget() &&
                (qobject_cast<QComboBox*>(campo->parentWidget()) ||
                 qobject_cast<QAbstractSpinBox*>(campo->parentWidget())))
                campo = campo->parentWidget();
            // The list that a combo drops down is a window of its own. Testing the window leaves
            // Enter to it, where it chooses the item instead of moving the focus.
            if (campo && campo->window() == this) {
                if (QWidget* destino = DestinoDoEnter(campo))
                    destino->setFocus();
                else
                    focusNextPrevChild(true);
                return true;
            }
        }
    }
    if (objeto == TreeAtividade && evento->type() == QEvent::FocusIn)
        TreeAtividadeEnter();
    // Entering the follow-up grid shows the entry's page and stamps the user's own entry seen.
    if (objeto == DbgAcompanhamento && evento->type() == QEvent::FocusIn) {
        // Focus can reach the grid without a change of row, and then the cell handler does not
        // run. The seen stamp is therefore repeated here, under the same condition that the
        // forwarding panel is closed.
        PgEsquerdo->setCurrentWidget(RicAndamento);
        const int linha = DbgAcompanhamento->currentRow();
        if (linha >= 0 && linha < Entradas.size() && !PnNovoAndamento->isVisible() &&
            MarcarVisto(RedeGestao(), Entradas[linha].recno, NomeUsuario, agora()))
            Entradas[linha].lido = agora();
    }
    if ((objeto == IncluirCliente || objeto == DbCliente) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // The activity's own party takes a customer or a prospect only.
        const bool propria = objeto == DbCliente;
        if (tecla == Qt::Key_F3 || tecla == Qt::Key_F4 ||
            (!propria && (tecla == Qt::Key_F5 || tecla == Qt::Key_F6))) {
            EscolherParte(tecla, propria ? DbCliente : IncluirCliente, propria ? DbContato : IncluirContato);
            return true;
        }
    }
    if (objeto == IncluirValor || objeto == DbValor) {
        auto* valor = static_cast<QLineEdit*>(objeto);
        // A point would be read as a thousands separator (12.50 as 1250): it is typed as a comma.
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->text() == "." &&
            !valor->isReadOnly()) {
            valor->insert(",");
            return true;
        }
        // A text that is no number stays as typed, for the clerk to mend.
        double v = 0;
        // Thousands points are dropped before reading: "1.234,5" becomes 1234.5 and is shown as
        // "1234,50", without the point. Text that cannot be read leaves the field untouched.
        if (evento->type() == QEvent::FocusOut && !valor->isReadOnly() &&
            LerValor(QString(valor->text()).remove('.'), v))
            valor->setText(QString::number(v, 'f', 2).replace('.', ','));
    }
    if (evento->type() == QEvent::FocusIn &&
        (objeto == IncluirProblema || objeto == IncluirAssunto || objeto == DbAssunto)) {
        // Entering by the keyboard or the mouse opens the list of what the table holds.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        // Focus given by code carries another reason and opens nothing, so a refusal that returns
        // to the field does not cover it with a list.
        if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason)
            AbrirListaDoCampo(static_cast<QLineEdit*>(objeto));
    }
    if (objeto == DbgAcompanhamento && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->modifiers() == Qt::ControlModifier)
        return true;
    if (objeto == DbProblema->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        DbProblemaDblClick();
        return true;
    }
    if (objeto == RicAndamento->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        RicAndamentoDblClick();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// The comment panel for the current entry's person; the new deadline is the creator's on the
// deadline column, the responsible's elsewhere.
void TParlenkOrganizerGestaoAtividade::DbAndamentoDblClick()
{
    const EntradaAndamento* e = entradaAtual();
    if (!e)
        return;
    // The panel serves two purposes, and this flag tells SigaAndamentoClick which one was opened.
    // Each opener sets it, since the panel may have been closed with "Esc" in the other mode.
    complemento_ = false;
    PnTitulo->setText("Comentários para " + e->atendente);
    DadosAndamento->clear();
    EdNovoPrazo->clear();
    EdNovoPrazo->setVisible(
        usuarioE(DbgAcompanhamento->currentColumn() == 6 ? Atual.atendente : Atual.responsavel));
    // isHidden and not isVisible: the panel is still closed at this point, and a child of a hidden
    // panel is not visible even when it will be shown with it.
    ImNovoPrazo->setVisible(!EdNovoPrazo->isHidden());
    abrirPainel(PnAndamento, DadosAndamento);
}

// A double click on the entry's text comments the entry the grid shows, as one on its person does;
// the record of the creation takes no comment from here either.
void TParlenkOrganizerGestaoAtividade::RicAndamentoDblClick()
{
    const EntradaAndamento* e = entradaAtual();
    if (!e || Tabelas.arquivo())
        return;
    if (e->criacao(Atual.atendente)) {
        aviso(" não é possível alterar um lançamento original da criação da Atividade !!!");
        DbgAcompanhamento->setFocus();
        return;
    }
    DbAndamentoDblClick();
}

// Opens the comment panel to add to the activity's description. It takes an open activity and its
// creator or responsible; anyone else gets the reason and stays in the tree. The new deadline is
// offered to the responsible.
void TParlenkOrganizerGestaoAtividade::DbProblemaDblClick()
{
    if (Atual.numero.isEmpty())
        return;
    if (Atual.fim.isValid() || !(usuarioE(Atual.responsavel) || usuarioE(Atual.atendente))) {
        aviso(Atual.fim.isValid()
                  ? ", Esse Atendimento já foi Concluído não é possível Alterar !!!"
                  : ", Só quem pode alterar a descrição dessa atividade é o Criador ou o Responsável !!!");
        TreeAtividade->setFocus();
        return;
    }
    complemento_ = true;
    PnTitulo->setText("Complemento Atividade");
    DadosAndamento->clear();
    EdNovoPrazo->clear();
    EdNovoPrazo->setVisible(usuarioE(Atual.responsavel));
    ImNovoPrazo->setVisible(!EdNovoPrazo->isHidden());
    abrirPainel(PnAndamento, DadosAndamento);
}

// The inclusion ticks names; the forwarding panel ticks the list of the page in front. In a list
// of names the user himself is left out, so with four names, his among them, three are ticked.
// Sectors are all ticked, his own included.
void TParlenkOrganizerGestaoAtividade::MarcarTodosClick(bool inclusao)
{
    QListWidget* lista = inclusao                                                 ? IncluirAcompanhamentoNome
                         : PgEncaminhar->currentWidget() == CbAcompanhamentoSetor ? CbAcompanhamentoSetor
                                                                                  : CbAcompanhamentoNome;
    const bool nomes = lista != CbAcompanhamentoSetor;
    for (int i = 0; i < lista->count(); ++i)
        if (!nomes || !usuarioE(lista->item(i)->text()))
            lista->item(i)->setCheckState(Qt::Checked);
}

// Empties the tick lists of both panels, whichever button was pressed.
void TParlenkOrganizerGestaoAtividade::DesmarcarTodosClick()
{
    for (QListWidget* lista :
         {IncluirAcompanhamentoNome, IncluirAcompanhamentoSetor, CbAcompanhamentoNome, CbAcompanhamentoSetor})
        Desmarcar(lista);
}

// Replaces the ticks with the people who already have an entry in the activity, read from the
// table and not from the grid. The user's own entry is passed over. Names are matched whole and
// without regard to case, and someone who is no longer in the list is simply not ticked.
void TParlenkOrganizerGestaoAtividade::MarcarAndamentoEnvolvidoClick()
{
    DesmarcarTodosClick();
    for (const EntradaAndamento& e :
         EntradasDaAtividade(RedeGestao(), Tabelas, Atual.numero, OrdemAndamento)) {
        if (e.atendente.toUpper().contains("DOLMEX") || usuarioE(e.atendente))
            continue;
        for (QListWidgetItem* item : CbAcompanhamentoNome->findItems(e.atendente, Qt::MatchFixedString))
            item->setCheckState(Qt::Checked);
    }
}

// Confirms the comment panel in either of its modes: an addition to the description when
// complemento_ is set, otherwise a comment on the current entry, which is skipped if no entry is
// current. Both end by reading the activity again.
void TParlenkOrganizerGestaoAtividade::SigaAndamentoClick()
{
    if (complemento_) {
        complemento_ = false;
        PnAndamento->hide();
        // The panel was hidden just before, so isVisible would be false for the edit in any case.
        // isHidden still tells whether the opener offered a new deadline to this user, and one not
        // offered is passed on as unset.
        const QDateTime prazo = !EdNovoPrazo->isHidden() ? LerDataHora(EdNovoPrazo->text()) : QDateTime();
        ComplementarAtividade(RedeGestao(), Atual.numero, NomeUsuario, DadosAndamento->toPlainText(), prazo,
                              agora());
        TreeAtividadeChange();
        return;
    }
    const EntradaAndamento* e = entradaAtual();
    PnAndamento->hide();
    if (!e)
        return;
    const QDateTime prazo = !EdNovoPrazo->isHidden() ? LerDataHora(EdNovoPrazo->text()) : QDateTime();
    ComentarAndamento(RedeGestao(), Atual.numero, e->recno, NomeUsuario, DadosAndamento->toPlainText(), prazo,
                      agora());
    TreeAtividadeChange();
}

void TParlenkOrganizerGestaoAtividade::SigaPrevisaoAlertaClick()
{
    const EntradaAndamento* e = entradaAtual();
    if (!e)
        return;
    const QString recusa = DefinirAlerta(RedeGestao(), e->recno, LerDataHora(AlertaData->text()), agora());
    if (!recusa.isEmpty()) {
        aviso(recusa, "OK");
        AlertaData->setFocus();
        return;
    }
    // Back on the same entry once reloaded.
    const qint64 recno = e->recno;
    const int coluna = qMax(0, DbgAcompanhamento->currentColumn());
    CarregarAndamentos();
    for (int i = 0; i < Entradas.size(); ++i)
        if (Entradas[i].recno == recno)
            DbgAcompanhamento->setCurrentCell(i, coluna);
    // Pressing the "Esc" button by code reuses its handler, which disables the confirm button,
    // closes the panel and returns the focus to the grid.
    SaidaPrevisaoAlerta->click();
}

void TParlenkOrganizerGestaoAtividade::SigaConclusaoClick()
{
    const EntradaAndamento* e = entradaAtual();
    if (!e)
        return;
    const QString numero = Atual.numero;
    // The return time stays as the panel shows it; one typed there counts once it is a date.
    const QDateTime retorno = LerDataHora(DbRetorno->text());
    QString digitado = DbRetorno->text();
    // Without the separators of the mask, an untouched field is empty and means no return to the
    // customer. A half-typed date leaves digits behind although it cannot be read, and that is
    // what gets refused.
    digitado.remove('/').remove(':').remove(' ');
    if (!digitado.isEmpty() && !retorno.isValid()) {
        aviso(" a data do Retorno ao Cliente está Incorreta, por favor Verifique.");
        DbRetorno->setFocus();
        return;
    }
    const QString recusa =
        ConcluirAndamento(RedeGestao(), e->recno, DadosConclusao->toPlainText(), retorno, agora());
    if (!recusa.isEmpty()) {
        aviso(recusa);
        DadosConclusao->setFocus();
        return;
    }
    // The activity may have changed its place or left the list with the conclusion, so the whole
    // tree is rebuilt and not just the activity. The number saved at the start brings it back when
    // it is still listed.
    PnConclusao->hide();
    MontaTree();
    selecionar(numero);
    DbgAcompanhamento->setFocus();
}

// Changes the text on the screen only; "Salvar" writes it with the rest of the header. The lookup
// leaves out activities marked 'N' in `visivel`, while a null there counts as visible. Closing it
// without a choice keeps the name.
void TParlenkOrganizerGestaoAtividade::CapturarAtividadeClick()
{
    if (Atual.numero.isEmpty())
        return;
    QString escolhida;
    try {
        escolhida = AbrirAjudaF3("icatividade", "rede", "nomeatividade", {}, {}, "Relação de Atividades", 250,
                                 0, 0, 300, {}, "nomeatividade", " where visivel is null or visivel<>'N'",
                                 DbResumoProblema, {}, true, {}, {});
    } catch (const SilentAbort&) {
        // The lookup told why it opened nothing.
    }
    if (!escolhida.isEmpty())
        DbResumoProblema->setText(escolhida);
    DbResumoProblema->setFocus();
}

// As with the activity's name, the chosen subject waits in the field for "Salvar", and the focus
// goes back to the field whether or not something was chosen.
void TParlenkOrganizerGestaoAtividade::CapturarAssuntoClick()
{
    if (Atual.numero.isEmpty())
        return;
    QString escolhido;
    try {
        escolhido = AbrirAjudaF3("assunto", "rede", "assunto", {}, {}, "Relação de Assunto", 250, 0, 0, 300,
                                 {}, "assunto", {}, DbAssunto, {}, true, {}, {});
    } catch (const SilentAbort&) {
        // The lookup told why it opened nothing.
    }
    if (!escolhido.isEmpty())
        DbAssunto->setText(escolhido);
    DbAssunto->setFocus();
}

void TParlenkOrganizerGestaoAtividade::Image12Click()
{
    if (Atual.numero.isEmpty())
        return;
    // The same rule as a typed deadline: the creator alone moves it.
    if (!usuarioE(Atual.atendente)) {
        aviso(" só quem pode alterar o prazo é o criador [" + Atual.atendente + "] !!!");
        DbgAcompanhamento->setFocus();
        return;
    }
    const QPoint canto = Image12->mapToGlobal(QPoint(Image12->width(), 0));
    MostrarCalendario(DbPrazo, {}, canto.y(), canto.x());
}

// Each row ties an edit to the table and column that feed it and to the field that follows. The
// list opens at the edit's lower left corner, as wide as the edit and ten times as high: 25 pixels
// give 250. A read-only edit opens nothing.
void TParlenkOrganizerGestaoAtividade::AbrirListaDoCampo(QLineEdit* campo)
{
    struct Lista
    {
        QLineEdit* campo;
        const char* tabela;
        const char* coluna;
        QWidget* depois;
    };
    const Lista listas[] = {{IncluirProblema, "icatividade", "nomeatividade", IncluirAssunto},
                            {IncluirAssunto, "assunto", "assunto", IncluirDescricaoProblema},
                            {DbAssunto, "assunto", "assunto", DbPrioridade}};
    for (const Lista& l : listas) {
        if (l.campo != campo || campo->isReadOnly())
            continue;
        const QPoint baixo = campo->mapToGlobal(QPoint(0, campo->height()));
        try {
            AbrirComboF3(l.tabela, "rede", l.coluna, {}, campo->width(), baixo.x(), baixo.y(),
                         campo->height() * 10, campo, false, CampoAlvo{}, campo->font().pointSize(), l.depois,
                         {}, {}, nullptr, true);
        } catch (const SilentAbort&) {
            // The list is open (or told why not).
        }
    }
}

// The header's double click tests the conditions first and explains each one, taking the user to
// the place where it can be met. It then does the same as the "Retorno ao Cliente" button.
void TParlenkOrganizerGestaoAtividade::DbRetornoClienteDblClick()
{
    // The return is offered only where the conclusion and its solution are shown.
    if (Atual.numero.isEmpty() || !ConfigAtiva("parlenksolucaovisivel"))
        return;
    if (!supervisor() && !usuarioE(Atual.responsavel) && !usuarioE(Atual.atendente)) {
        aviso(", só é possível dar Retorno ao Cliente o Responsável, Criador ou Supervisor !!!");
        PgSub->setCurrentIndex(0);
        DbgAcompanhamento->setFocus();
        return;
    }
    if (!Atual.fim.isValid()) {
        aviso(", Não é possível dar Retorno ao Cliente sem Concluir Primeiro !!!");
        DbConcluido->setFocus();
        return;
    }
    DbRetornoClienteClick();
}

// The button comes straight here, so the decision rests with RetornarAoCliente, which receives the
// user and whether he is a supervisor; its refusal is shown as it comes. On success the tree is
// rebuilt, since the activity may no longer belong to the list.
void TParlenkOrganizerGestaoAtividade::DbRetornoClienteClick()
{
    if (Atual.numero.isEmpty() || Tabelas.arquivo())
        return;
    const QString recusa = RetornarAoCliente(RedeGestao(), Atual.numero, NomeUsuario, supervisor(), agora());
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    const QString numero = Atual.numero;
    MontaTree();
    selecionar(numero);
}

void TParlenkOrganizerGestaoAtividade::LancaModulo()
{
    if (Atual.objeto.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + " não existem documentos associados a esta atividade !!!", "Atenção",
                        "ERRO", {.cor = Vermelho});
        return;
    }
    if (!MontarMenuModulos(*ModuloVinculado, Atual.objeto, Atual.empresa, this)) {
        MostrarMensagem(NomeUsuario + " não foi encontrado nenhum documento relacionado a [" + Atual.objeto +
                            "] !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    // popup returns at once and leaves the menu open, so the menu is a member of the window; a
    // local one would be destroyed before the user could choose.
    ModuloVinculado->popup(QCursor::pos());
}

// Closes the print and comment panels, whichever is open, and enables the print button again,
// which SigaImprimirClick turns off while a listing is prepared. That method also ends with this
// call, so the state is the same after printing and after "Esc".
void TParlenkOrganizerGestaoAtividade::SaidaImprimirClick()
{
    PnAndamento->hide();
    PnImprimir->hide();
    SigaImprimir->setEnabled(true);
    DbgAcompanhamento->setFocus();
}

void TParlenkOrganizerGestaoAtividade::SaidaInclusaoClick()
{
    PnInclusao->hide();
    TreeAtividade->setFocus();
}

// Two paths: a document of the activity in focus, which needs one to be current, or a listing of
// the activities under the filter. The panel closes first, so a refusal sends the user to the tree
// to choose an activity and open the panel again.
void TParlenkOrganizerGestaoAtividade::SigaImprimirClick()
{
    PnImprimir->hide();
    const QString tipo = CbTipoListagem->currentText();
    if (!ListagensAtividade.contains(tipo)) {
        if (Atual.numero.isEmpty()) {
            MostrarMensagem(NomeUsuario + " você precisa entrar no Atendimento que quer imprimir !!!",
                            "Atenção", "OK", {.cor = Vermelho});
            TreeAtividade->setFocus();
            return;
        }
        // The report window's e-mail option addresses the activity's customer.
        ClienteEmFoco = Atual.cliente;
        if (tipo == "Ordem de serviço externa") {
            PrepararFast("1");
            AbrirOrdemServicoExterna(RedeGestao(), Atual.cliente, Atual.recno, Atual.numero);
            showMinimized();
            ImprimirFast(ModeloOrdemServicoExterna, Settings().text("Empresa"),
                         Settings().text("EnderecoEmpresa1"), Settings().text("EnderecoEmpresa2"),
                         TreeAtividade, "");
            PrepararFast("0");
            showMaximized();
            SaidaImprimirClick();
            return;
        }
        report::Report nota =
            NotaServico(DadosNotaServicoAtividade(RedeGestao(), Atual), DataHoraServidorTexto);
        ImprimirRelatorioFortes(nullptr, nota, {}, "V");
        SaidaImprimirClick();
        return;
    }
    SigaImprimir->setEnabled(false);
    ClienteEmFoco = Atual.cliente;
    Dataset lista;
    // The listing is queried with the tree's own condition, tables and kept records, so it covers
    // what the filter covers and not just the activity in focus.
    AbrirSql(lista, &RedeGestao(),
             SqlListagemAtividades(tipo, Tabelas.atividade, Condicao.condicao, Condicao.mantidas));
    report::Report relatorio = ListagemAtividades(lista, tipo, Condicao.resumo);
    SigaImprimir->setEnabled(true);
    ImprimirRelatorioFortes(nullptr, relatorio, {}, "V");
    SaidaImprimirClick();
}

// Ties the window names to the code that opens them. The button "Rapidez" opens "TQvVelocidade" by
// name, so this has to run before that button is used, and the name must be spelled the same in
// both places.
void RegistrarJanelasGestaoAtividade()
{
    RegistrarOrdemServicoExterna();
    RegistrarJanela("TQvVelocidade", [] {
        auto* estatistica = new TQvVelocidade;
        estatistica->setAttribute(Qt::WA_DeleteOnClose);
        estatistica->showMaximized();
    });
    RegistrarJanela("TParlenkOrganizerGestaoAtividade", [] {
        // The follower is set in the filter field before MostraTela, because that call reads the
        // fields and runs the filter. In the other order the list would appear for everyone until
        // the next filter.
        TParlenkOrganizerGestaoAtividade* tela = TParlenkOrganizerGestaoAtividade::Instancia();
        // The sub-menu and the messenger open it on the user's own entries.
        tela->FtAcompanhamento->setCurrentText(NomeUsuario);
        tela->MostraTela();
    });
}
