/*
 * Shows a week of visits per staff member and hour, and lets the user book, change, confirm,
 * conclude, cancel and print them. BtMontarClick loads the week into Semana and draws it;
 * AbrirCelula turns a cell into a booking held in Atual, with Lida as the copy just read, and
 * fills the panel. The panel's buttons act on Atual and, after a successful write, hide the panel
 * and draw the week again. Segunda and Semana must therefore match the table on screen, since
 * cells are translated into dates and names through them. The database clock supplies the moments
 * recorded.
 */
#include "organizer/ui/agenda_visita.h"
#include "organizer/ui/gestao_atividade.h"

#include "organizer/mensageiro_regras.h"

#include "admin/ui/visualizar.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "organizer/listagens_organizador.h"
#include "organizer/sql_organizador.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/janela_retorno_estoque.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// The week's day cells typed into: the window says when one opens and keeps (or refuses) it.
class DelegadoCelulaAgenda : public QStyledItemDelegate
{
public:
    explicit DelegadoCelulaAgenda(TAgendaVisita* agenda) : QStyledItemDelegate(agenda), agenda_(agenda) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override
    {
        // Columns 0 and 1 hold the staff member and the hour; returning no editor keeps them from
        // being typed over.
        if (indice.column() < 2)
            return nullptr;
        agenda_->Status->setText("Alteração");
        return QStyledItemDelegate::createEditor(pai, opcao, indice);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        const auto* campo = qobject_cast<QLineEdit*>(editor);
        // The model receives the text only after the window accepts it, so a refused edit leaves
        // the cell as it was.
        if (campo && agenda_->GravarCelula(indice.row(), indice.column(), campo->text()))
            QStyledItemDelegate::setModelData(editor, modelo, indice);
    }

private:
    TAgendaVisita* agenda_;
};

Connection& RedeAgenda()
{
    return QvDbGlobal().Rede;
}
// Monday comes first, in step with Segunda: index 0 is the Monday itself and index 6 the Sunday.
const char* const DiasAgenda[] = {"Seg ", "Ter ", "Qua ", "Qui ", "Sex ", "Sáb ", "Dom "};
// A confirmed visit's cell is blue with white text, a concluded one lime with black text; the top
// bar's colour key shows the same.
const QColor FundoConfirmadoAgenda(Qt::blue), TextoConfirmadoAgenda(Qt::white);
const QColor FundoConcluidoAgenda(0, 255, 0), TextoConcluidoAgenda(Qt::black);

QLabel* LegendaAgenda(const QString& texto, const QColor& fundo, const QColor& letra, QWidget* pai)
{
    auto* rotulo = new QLabel(texto, pai);
    // A label does not paint its own background by default, so without this the palette's window
    // colour would not show.
    rotulo->setAutoFillBackground(true);
    QPalette cores = rotulo->palette();
    cores.setColor(QPalette::Window, fundo);
    cores.setColor(QPalette::WindowText, letra);
    rotulo->setPalette(cores);
    return rotulo;
}
} // namespace

// Builds the bar, the week table, the status line and four panels that start hidden. The staff and
// sector lists stay empty here and no week is loaded; AgendaExecutar does both, so the window
// should be created through it.
TAgendaVisita::TAgendaVisita(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("AgendaVisita");
    // The window owns itself once shown: closing it destroys it together with its child widgets,
    // and pointers kept elsewhere must not outlive that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(" Agendamento");
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    BtSaida = new QPushButton("Esc", this);
    BtIncluirAgenda = new QPushButton("Incluir", this);
    BtIncluirAgenda->setToolTip("Incluir novo agendamento");
    BtMontar = new QPushButton("Montar", this);
    CbVendedor = new QComboBox(this);
    DataInicial = new QDateEdit(QDate::currentDate(), this);
    DataInicial->setDisplayFormat("dd/MM/yyyy");
    BtImprimir = new QPushButton("&Imprimir", this);
    BtFiltro = new QPushButton("Filtro", this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BtSaida, BtIncluirAgenda, BtImprimir, BtMontar, BtFiltro})
        barra->addWidget(w);
    CbSetor = new QComboBox(this);
    LbSetor = new QLabel("Setor", this);
    barra->addWidget(LbSetor);
    barra->addWidget(CbSetor);
    LbFuncionario = new QLabel("Funcionário", this);
    barra->addWidget(LbFuncionario);
    barra->addWidget(CbVendedor);
    barra->addWidget(new QLabel("Escolher dia", this));
    barra->addWidget(DataInicial);
    BtRefresh = new QPushButton("Refresh", this);
    BtRefresh->setToolTip("Atualizar Arquivo");
    barra->addWidget(BtRefresh);
    LbConfirmado = LegendaAgenda("Confirmado", FundoConfirmadoAgenda, TextoConfirmadoAgenda, this);
    LbConcluido = LegendaAgenda("Concluído", FundoConcluidoAgenda, TextoConcluidoAgenda, this);
    barra->addWidget(LbConfirmado);
    barra->addWidget(LbConcluido);
    layout->addLayout(barra);
    DbgAgenda = new QTableWidget(this);
    // A double click opens the booking panel; a key typed on a day cell edits it in place.
    DbgAgenda->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The view does not take ownership of a delegate; it is the window, passed as its parent, that
    // deletes it.
    DbgAgenda->setItemDelegate(new DelegadoCelulaAgenda(this));
    layout->addWidget(DbgAgenda, 1);
    Status = new QLabel(this);
    Status->setObjectName("Status");
    layout->addWidget(Status);

    PnDados = new QWidget(this);
    auto* dados = new QFormLayout(PnDados);
    TituloDados = new QLabel("Dados da Marcação", PnDados);
    dados->addRow(TituloDados);
    EdCliente = new QLineEdit(PnDados);
    EdClientePotencial = new QLineEdit(PnDados);
    EdVendedor = new QLineEdit(PnDados);
    EdContato = new QLineEdit(PnDados);
    VendaGerada = new QLineEdit(PnDados);
    LbDocumento = new QPushButton("Documento Associado", PnDados);
    LbDocumento->setFlat(true);
    DbHoraInicio = new QDateTimeEdit(PnDados);
    DbHoraInicio->setDisplayFormat("dd/MM/yyyy hh:mm:ss");
    Observacao = new QPlainTextEdit(PnDados);
    Conclusao = new QPlainTextEdit(PnDados);
    dados->addRow("Digite nome Cliente + (Enter)", EdCliente);
    dados->addRow("Digite o nome do Cliente Potencial + (Enter)", EdClientePotencial);
    dados->addRow("Funcionário", EdVendedor);
    dados->addRow("Data / Hora Ínicio", DbHoraInicio);
    dados->addRow("Contato", EdContato);
    LbMarcou = new QLabel(PnDados);
    LbMarcou->setObjectName("LbMarcou");
    LbConfirmou = new QLabel(PnDados);
    LbConfirmou->setObjectName("LbConfirmou");
    EdValor = new QLineEdit(PnDados);
    EdValor->setObjectName("EdValor");
    EdLocal = new QLineEdit(PnDados);
    EdLocal->setObjectName("EdLocal");
    dados->addRow("Marcou", LbMarcou);
    dados->addRow("Confirmou", LbConfirmou);
    dados->addRow("Valor", EdValor);
    dados->addRow("Local", EdLocal);
    dados->addRow(LbDocumento, VendaGerada);
    dados->addRow("Observação", Observacao);
    dados->addRow("Conclusão da Visita", Conclusao);
    BtAmpliarObservacao = new QPushButton("Ampliar", PnDados);
    BtAmpliarConclusao = new QPushButton("Ampliar", PnDados);
    for (QPushButton* b : {BtAmpliarObservacao, BtAmpliarConclusao})
        b->setToolTip("Visualizar ampliado");
    dados->addRow(BtAmpliarObservacao, BtAmpliarConclusao);
    connect(BtAmpliarObservacao, &QPushButton::clicked, this,
            [this] { AmpliarTexto(Observacao, "Observações do agendamento"); });
    connect(BtAmpliarConclusao, &QPushButton::clicked, this,
            [this] { AmpliarTexto(Conclusao, "Conclusão do agendamento"); });
    // The chosen customer's or prospect's data, read-only.
    GbDadosCliente = new QGroupBox(AgendaMedica() ? " Dados do Paciente " : " Dados do Cliente ", PnDados);
    GbDadosCliente->setObjectName("GbDadosCliente");
    // The group starts with an empty form layout, which MostrarDadosCliente looks up and refills
    // for each name.
    new QFormLayout(GbDadosCliente);
    dados->addRow(GbDadosCliente);
    // editingFinished comes on Enter and also when the field loses focus, so the data shown follow
    // the name even if the user leaves with the mouse.
    for (QLineEdit* nome : {EdCliente, EdClientePotencial})
        connect(nome, &QLineEdit::editingFinished, this,
                [this, nome] { MostrarDadosCliente(nome->text().trimmed()); });
    // Enter in the customer's name goes to the start with a name, else to the prospect's name.
    EdCliente->setProperty("enterProprio", true);
    // Entering a field out of turn leads back: the prospect's name is skipped once a customer is
    // chosen, the staff member needs a name first, the start a staff member.
    for (QWidget* campo :
         std::initializer_list<QWidget*>{EdCliente, EdClientePotencial, EdVendedor, DbHoraInicio})
        campo->installEventFilter(this);
    // The medical edition books consultations of doctors: only the texts change.
    if (AgendaMedica()) {
        setWindowTitle(" Marcação Consulta");
        LbSetor->setText("Especialidade");
        LbFuncionario->setText("Médico");
        const std::pair<QWidget*, const char*> Textos[] = {
            {EdCliente, "Digite nome do paciente + (Enter)"},
            {EdClientePotencial, "Digite nome do paciente potencial + (Enter)"},
            {EdVendedor, "Médico"},
            {Observacao, "Objetivo"},
            {Conclusao, "Receituário"},
        };
        // Captions are found through the field they belong to, so this has to run after the rows
        // have been added.
        for (const auto& [campo, texto] : Textos)
            if (auto* rotulo = qobject_cast<QLabel*>(dados->labelForField(campo)))
                rotulo->setText(QString::fromUtf8(texto));
    }
    auto* botoes = new QHBoxLayout;
    BtConfirmado = new QPushButton("&Confirmado", PnDados);
    BtConfirmado->setToolTip("Confirmar agendamento");
    BtIncluirNovo = new QPushButton("&Incluir Novo", PnDados);
    BtIncluirNovo->setToolTip("Incluir Novo Horário");
    BtGravar = new QPushButton("&Gravar", PnDados);
    BtGravar->setToolTip("Salvar Registro");
    BtConcluir = new QPushButton(
        AgendaMedica() ? "Fim consulta ( Duplo click )" : "Fim Visita ( Duplo Click )", PnDados);
    BtExcluir = new QPushButton("&Excluir", PnDados);
    DbDataConclusao = new QLineEdit(PnDados);
    DbDataConclusao->setObjectName("DbDataConclusao");
    DbDataConclusao->setReadOnly(true);
    for (QPushButton* b : {BtConfirmado, BtIncluirNovo, BtGravar, BtConcluir})
        botoes->addWidget(b);
    botoes->addWidget(DbDataConclusao);
    botoes->addWidget(BtExcluir);
    dados->addRow(botoes);
    layout->addWidget(PnDados);
    PnDados->hide();

    // The comments panel: Enter in an observation that holds text asks for a comment to add.
    PnComentario = new QWidget(this);
    auto* comentario = new QFormLayout(PnComentario);
    comentario->addRow(new QLabel(AgendaMedica() ? "Objetivo" : "Observação", PnComentario));
    EdComentario = new QPlainTextEdit(PnComentario);
    comentario->addRow(EdComentario);
    SigaComentario = new QPushButton("Siga", PnComentario);
    auto* saidaComentario = new QPushButton("Esc", PnComentario);
    comentario->addRow(SigaComentario, saidaComentario);
    layout->addWidget(PnComentario);
    PnComentario->hide();
    // Both memos need the filter: the observation to catch Enter and open the panel, the comment
    // to catch Esc and close it.
    Observacao->installEventFilter(this);
    EdComentario->installEventFilter(this);
    connect(SigaComentario, &QPushButton::clicked, this, &TAgendaVisita::SigaComentarioClick);
    connect(saidaComentario, &QPushButton::clicked, PnComentario, &QWidget::hide);

    // The filter panel keeps its criteria; the week is not narrowed by them.
    PnFiltro = new QWidget(this);
    auto* filtro = new QFormLayout(PnFiltro);
    filtro->addRow(new QLabel(" Filtrar Agenda", PnFiltro));
    static const char* const CamposFiltroAgenda[] = {"Funcionário",
                                                     "Atividade",
                                                     "Nome do Cliente",
                                                     "Bairro",
                                                     "Cidade",
                                                     "Situação",
                                                     "Início Período Agendado",
                                                     "Fim Período Agendado",
                                                     "Início Período Visitado",
                                                     "Fim Período Visitado"};
    for (const char* rotulo : CamposFiltroAgenda) {
        auto* campo = new QLineEdit(PnFiltro);
        // The order of this list is the order Enter follows in eventFilter, and index 2, the
        // customer's name, is where it wraps to.
        CamposFiltro << campo;
        filtro->addRow(QString::fromUtf8(rotulo), campo);
    }
    AgendaSemVendedor = new QCheckBox(AgendaMedica() ? "Agenda sem médico" : "Agenda sem Vendedor", PnFiltro);
    filtro->addRow(AgendaSemVendedor);
    auto* siga = new QPushButton("Siga", PnFiltro);
    auto* limpar = new QPushButton("Limpar Campos", PnFiltro);
    auto* cancelar = new QPushButton("Cancelar Filtro", PnFiltro);
    auto* saidaFiltro = new QPushButton("Esc", PnFiltro);
    auto* botoesFiltro = new QHBoxLayout;
    for (QPushButton* b : {siga, limpar, cancelar, saidaFiltro})
        botoesFiltro->addWidget(b);
    filtro->addRow(botoesFiltro);
    layout->addWidget(PnFiltro);
    PnFiltro->hide();
    for (QLineEdit* campo : CamposFiltro)
        campo->installEventFilter(this);
    connect(limpar, &QPushButton::clicked, this, [this] {
        for (QLineEdit* campo : CamposFiltro)
            campo->clear();
        AgendaSemVendedor->setChecked(false);
    });
    for (QPushButton* b : {cancelar, saidaFiltro})
        connect(b, &QPushButton::clicked, PnFiltro, &QWidget::hide);

    PnImprimir = new QWidget(this);
    auto* imprimir = new QFormLayout(PnImprimir);
    imprimir->addRow(new QLabel("Imprimir Agenda", PnImprimir));
    CbVendedorImpressao = new QComboBox(PnImprimir);
    const QDate hoje = QDate::currentDate();
    // The proposed period runs from one second past midnight on the first of the current month to
    // the last second of today.
    DataInicioImp = new QLineEdit("01/" + hoje.toString("MM/yyyy") + " 00:00:01", PnImprimir);
    DataFimImp = new QLineEdit(hoje.toString("dd/MM/yyyy") + " 23:59:59", PnImprimir);
    CbTipoListagem = new QComboBox(PnImprimir);
    // SigaImprimirClick compares the chosen text with these same constants, so the items must be
    // added unchanged.
    CbTipoListagem->addItems({ListagemAgendados, ListagemAgendadosObservacao});
    SigaImprimir = new QPushButton("Siga", PnImprimir);
    SaidaImprimir = new QPushButton("Esc", PnImprimir);
    imprimir->addRow("Funcionário", CbVendedorImpressao);
    // The captions pop the date picker up for their box.
    imprimir->addRow(RotuloCalendario(PnImprimir, "LbDataInicioImp", "Início", DataInicioImp), DataInicioImp);
    imprimir->addRow(RotuloCalendario(PnImprimir, "LbDataFimImp", "Fim", DataFimImp), DataFimImp);
    imprimir->addRow(CbTipoListagem);
    imprimir->addRow(SigaImprimir, SaidaImprimir);
    layout->addWidget(PnImprimir);
    PnImprimir->hide();
    connect(BtImprimir, &QPushButton::clicked, this, [this] {
        PnImprimir->show();
        CbVendedorImpressao->setFocus();
    });
    connect(SigaImprimir, &QPushButton::clicked, this, &TAgendaVisita::SigaImprimirClick);
    connect(SaidaImprimir, &QPushButton::clicked, PnImprimir, &QWidget::hide);
    connect(BtFiltro, &QPushButton::clicked, this, [this] {
        PnFiltro->show();
        CamposFiltro.first()->setFocus();
    });
    connect(BtSaida, &QPushButton::clicked, this, &QWidget::close);
    connect(BtMontar, &QPushButton::clicked, this, &TAgendaVisita::BtMontarClick);
    // With no cell selected the row and column are -1, which AbrirCelula accepts for a new
    // booking.
    connect(BtIncluirAgenda, &QPushButton::clicked, this,
            [this] { AbrirCelula(DbgAgenda->currentRow(), DbgAgenda->currentColumn(), true); });
    connect(DbgAgenda, &QTableWidget::cellDoubleClicked, this,
            [this](int l, int c) { AbrirCelula(l, c, false); });
    connect(LbDocumento, &QPushButton::clicked, this, &TAgendaVisita::LbDocumentoClick);
    // Both buttons share one handler; the flag decides whether the panel's data replace the
    // booking shown or become another one.
    connect(BtGravar, &QPushButton::clicked, this, [this] { SigaDadosClick(false); });
    connect(BtIncluirNovo, &QPushButton::clicked, this, [this] { SigaDadosClick(true); });
    connect(BtConfirmado, &QPushButton::clicked, this, &TAgendaVisita::BtConfirmadoClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TAgendaVisita::BtExcluirClick);
    // Concluding a booking being changed asks its right; a new one may be entered already done.
    connect(BtConcluir, &QPushButton::clicked, this, [this] {
        if (Atual.recno && !direitoAlterar())
            return;
        // The end is set in memory and shown; it reaches the database when the booking is saved
        // with "&Gravar".
        Atual.fim = AgoraServidor(RedeAgenda());
        DbDataConclusao->setText(Atual.fim.toString("dd/MM/yyyy hh:mm:ss"));
    });
    resize(1100, 700);
    // A right click on a control opens the help at its name.
    AjudaPeloBotaoDireito(this, true);
}

// Creates the window, fills its lists, selects the given staff member and shows the current week.
// The caller receives a window that deletes itself on closing.
TAgendaVisita* TAgendaVisita::AgendaExecutar(const QString& vendedor)
{
    auto* janela = new TAgendaVisita;
    // The blank first item lets the agenda be opened with no staff member chosen, which is also
    // what remains when the name given is not found.
    janela->CbVendedor->addItem(QString());
    janela->CbVendedor->addItems(EquipeAgenda(RedeAgenda(), {}, AgendaMedica()));
    janela->CbSetor->addItems(SetoresAgenda(RedeAgenda(), AgendaMedica()));
    // The print list is a copy in the same order, so one index selects the same person in both
    // lists.
    for (int i = 0; i < janela->CbVendedor->count(); ++i)
        janela->CbVendedorImpressao->addItem(janela->CbVendedor->itemText(i));
    // MatchFixedString compares whole texts without regard to case.
    if (const int i = janela->CbVendedor->findText(vendedor, Qt::MatchFixedString); i >= 0) {
        janela->CbVendedor->setCurrentIndex(i);
        janela->CbVendedorImpressao->setCurrentIndex(i);
    }
    // The server's day replaces the workstation's one set in the constructor, and it must be in
    // place before the week is built from it.
    janela->DataInicial->setDate(AgoraServidor(RedeAgenda()).date());
    janela->show();
    janela->BtMontarClick();
    return janela;
}

// Reads the week again and redraws the whole table. It is called after each successful write from
// the panel, so that rows and cells again correspond to Semana.
void TAgendaVisita::BtMontarClick()
{
    // Whatever day is picked, the week starts on its Monday. AbrirCelula later adds the column's
    // offset to this date, so it must change together with the table.
    Segunda = SegundaDaSemana(DataInicial->date());
    Semana = MontarSemana(RedeAgenda(), Segunda, CbVendedor->currentText(),
                          EquipeAgenda(RedeAgenda(), CbSetor->currentText(), AgendaMedica()));
    DbgAgenda->clear();
    // Two fixed columns plus seven days. Day d sits in column d + 2: column 4 is d = 2, the
    // Wednesday.
    DbgAgenda->setColumnCount(9);
    QStringList titulos{AgendaMedica() ? "Médico" : "Vendedor / Funcionário", "Hora"};
    for (int d = 0; d < 7; ++d)
        titulos << QString::fromUtf8(DiasAgenda[d]) + Segunda.addDays(d).toString("dd/MM/yyyy");
    // Header texts are applied to columns that exist, so the column count has to be set before
    // them.
    DbgAgenda->setHorizontalHeaderLabels(titulos);
    DbgAgenda->setRowCount(int(Semana.size()));
    for (int i = 0; i < int(Semana.size()); ++i) {
        const LinhaSemana& l = Semana[i];
        DbgAgenda->setItem(i, 0, new QTableWidgetItem(l.vendedor));
        DbgAgenda->setItem(i, 1, new QTableWidgetItem(l.hora));
        for (int d = 0; d < 7; ++d) {
            auto* celula = new QTableWidgetItem(l.clientes[size_t(d)]);
            // Concluded visits are lime, confirmed ones blue.
            if (l.concluido[size_t(d)]) {
                celula->setBackground(FundoConcluidoAgenda);
                celula->setForeground(TextoConcluidoAgenda);
            } else if (l.confirmado[size_t(d)]) {
                celula->setBackground(FundoConfirmadoAgenda);
                celula->setForeground(TextoConfirmadoAgenda);
            }
            DbgAgenda->setItem(i, d + 2, celula);
        }
    }
}

// Accepts or refuses a text typed straight into a day cell; the delegate changes the cell only on
// true.
bool TAgendaVisita::GravarCelula(int linha, int coluna, const QString& texto)
{
    // An empty answer means the document raises no objection; otherwise the answer is the text
    // shown to the user.
    if (const QString recusa = ConferirDocumentoAgenda(RedeAgenda(), VendaGerada->text().trimmed());
        !recusa.isEmpty()) {
        recusar(recusa);
        return false;
    }
    // The name is kept in Semana as well because AbrirCelula takes it from there, not from the
    // table's item.
    if (linha >= 0 && linha < Semana.size() && coluna >= 2 && coluna < 9)
        Semana[linha].clientes[size_t(coluna - 2)] = texto;
    Status->setText("Gravado");
    return true;
}

// Opens the panel on the booking of a cell, or on a blank one when `novo` is set or the cell holds
// no name. It sets Atual and Lida before filling the fields, and the buttons are enabled according
// to Atual.
void TAgendaVisita::AbrirCelula(int linha, int coluna, bool novo)
{
    // A double click on the staff or hour column names no day and is ignored; a new booking is
    // allowed from there.
    if (!novo && coluna < 2)
        return;
    // A new booking started outside the day columns falls on the Monday of the week shown.
    const int dia = coluna >= 2 ? coluna - 2 : 0;
    const LinhaSemana vazia;
    // The blank row stands in when no valid row is selected, so the reads below need no test of
    // their own. It must live as long as the reference to it.
    const LinhaSemana& l = linha >= 0 && linha < Semana.size() ? Semana[linha] : vazia;
    const QDateTime agora = AgoraServidor(RedeAgenda());
    const QString nome = novo ? QString() : l.clientes[size_t(dia)];
    if (!nome.isEmpty()) {
        TituloDados->setText(AgendaMedica() ? "  Alteração de Consulta" : "  Alteração de Visita");
        // The booking is identified by staff member, name and moment: column 4 in a row of
        // 14:30:00 asks for the Wednesday at 14:30.
        Atual = LerVisita(RedeAgenda(), l.vendedor, nome,
                          QDateTime(Segunda.addDays(dia), QTime::fromString(l.hora, "hh:mm:ss")));
        // Saving overwrites Atual with the panel's contents, so the state as read is kept apart
        // and handed to AlterarVisita.
        Lida = Atual;
    } else {
        TituloDados->setText(AgendaMedica() ? "  Inclusão de Consulta" : "  Inclusão de agenda");
        Atual = {};
        Lida = {};
        // An empty cell proposes its row's staff member, while the "Incluir" button leaves the
        // choice open.
        Atual.vendedor = novo ? QString() : l.vendedor;
        // The proposed start is the chosen day at the server's present time, not at the hour of
        // the row.
        Atual.inicio = QDateTime(Segunda.addDays(dia), agora.time());
    }
    // A customer's name goes to its field, a prospect's to the other.
    const bool cliente =
        Atual.fantasia.isEmpty() ||
        !PrimeiroValorOrganizador(RedeAgenda(), "select recno from cliente where fantasia=" +
                                                    ColocarAspas(Atual.fantasia) + " limit 0,1")
             .isEmpty();
    EdCliente->setText(cliente ? Atual.fantasia : QString());
    EdClientePotencial->setText(cliente ? QString() : Atual.fantasia);
    MostrarDadosCliente(Atual.fantasia);
    VendaGerada->setText(Atual.documento);
    // The document is typed only with its own right.
    VendaGerada->setReadOnly(!TemDireito("agendavisitaalteradoc", false));
    EdVendedor->setText(Atual.vendedor);
    EdContato->setText(Atual.contato);
    LbMarcou->setText(Atual.marcou);
    LbConfirmou->setText(Atual.confirmou);
    // Written the Brazilian way, so 1234.5 appears as 1.234,50; saving turns the text back into a
    // number with TextoParaValor.
    EdValor->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Atual.valor, 'f', 2));
    EdLocal->setText(Atual.local);
    DbHoraInicio->setDateTime(Atual.inicio);
    Observacao->setPlainText(Atual.observacao);
    Conclusao->setPlainText(Atual.conclusao);
    DbDataConclusao->setText(Atual.fim.isValid() ? Atual.fim.toString("dd/MM/yyyy hh:mm:ss") : QString());
    // A booking counts as concluded when it is stored and has an end. The widgets listed below are
    // then disabled, while copying to a new booking, and deletion for those with the right, stay
    // available.
    const bool concluida = Atual.fim.isValid() && Atual.recno;
    for (QWidget* w :
         std::initializer_list<QWidget*>{EdCliente, EdVendedor, EdContato, EdValor, EdLocal, DbHoraInicio,
                                         Observacao, Conclusao, BtGravar, BtConcluir, BtConfirmado})
        w->setEnabled(!concluida);
    BtExcluir->setEnabled(Atual.recno != 0 && TemDireito("agendavisitaexcluir", false));
    BtConfirmado->setEnabled(Atual.recno != 0 && !concluida);
    // A booking shown may be copied to a new time; an inclusion panel saves by "&Gravar".
    BtIncluirNovo->setEnabled(Atual.recno != 0);
    PnDados->show();
    // A booking shown opens on its end (the visit's conclusion), a new one on the customer's name.
    if (!Atual.recno)
        EdCliente->setFocus();
    else if (BtConcluir->isEnabled())
        BtConcluir->setFocus();
}

void TAgendaVisita::MostrarDadosCliente(const QString& fantasia)
{
    auto* form = qobject_cast<QFormLayout*>(GbDadosCliente->layout());
    while (form->rowCount() > 0)
        form->removeRow(0);
    for (const auto& [rotulo, valor] : DadosClienteAgenda(RedeAgenda(), fantasia)) {
        auto* campo = new QLabel(valor, GbDadosCliente);
        campo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(rotulo, campo);
    }
}

void TAgendaVisita::recusar(const QString& texto)
{
    // The user's name is put directly before the text, so messages passed here begin with their
    // own space or comma.
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
}

// Saves the panel, either over the booking shown or as a new one. Each refusal returns with the
// panel still open, so what was typed can be corrected and sent again.
void TAgendaVisita::SigaDadosClick(bool incluirNovo)
{
    // This right is asked for both kinds of saving; changing a stored booking asks the alteration
    // right in addition.
    if (!TemDireito("agendavisitaincluir", false))
        return recusar(" você não tem direito a inluir Agendamento !!!");
    // A record number of zero marks a booking not stored yet, so "&Gravar" on an inclusion panel
    // also takes the insertion path.
    const bool nova = incluirNovo || !Atual.recno;
    if (!nova && !direitoAlterar())
        return;
    // With "&Incluir Novo" the booking shown stays as it is: the panel's data go as a new one.
    Visita copia;
    // The copy starts from the defaults and receives just the fields below, so the end held in
    // Atual does not pass to the new booking. When saving over Atual, or storing a first booking,
    // its end is kept.
    Visita& visita = incluirNovo ? copia : Atual;
    // The customer's name takes precedence; the prospect's is used when the first field is blank.
    visita.fantasia = EdCliente->text().trimmed().isEmpty() ? EdClientePotencial->text() : EdCliente->text();
    visita.documento = VendaGerada->text();
    visita.vendedor = EdVendedor->text();
    visita.contato = EdContato->text();
    visita.valor = TextoParaValor(EdValor->text());
    visita.local = EdLocal->text().trimmed();
    visita.inicio = DbHoraInicio->dateTime();
    visita.observacao = Observacao->toPlainText();
    visita.conclusao = Conclusao->toPlainText();
    Connection& rede = RedeAgenda();
    QString recusa;
    if (!nova)
        recusa = AlterarVisita(rede, visita, NomeUsuario, AgoraServidor(rede),
                               Lida.recno == Atual.recno ? &Lida : nullptr);
    else {
        // A slot already booked is refused before the question.
        if (!visita.vendedor.trimmed().isEmpty())
            if (const QString duplicada = VisitaDuplicada(rede, visita.vendedor, visita.inicio);
                !duplicada.isEmpty())
                return recusar(duplicada);
        // Closing the question or answering no writes nothing and leaves the panel as it was.
        if (MostrarMensagem(NomeUsuario + ", deseja incluir Novo Agendamento de [" + visita.fantasia + "] ?",
                            "Responda-me", "?", {.cor = Amarelo}) != "SIM")
            return;
        recusa = AgendarVisita(rede, visita, NomeUsuario, AgoraServidor(rede));
    }
    if (!recusa.isEmpty())
        return recusar(recusa);
    PnDados->hide();
    BtMontarClick();
}

// Guides the focus through the booking panel and handles Enter and Esc in the memos and filter
// fields. Returning true consumes a key; everything else goes on to the widget.
bool TAgendaVisita::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        const bool semNome =
            EdCliente->text().trimmed().isEmpty() && EdClientePotencial->text().trimmed().isEmpty();
        QWidget* destino = nullptr;
        if (objeto == EdClientePotencial && !EdCliente->text().trimmed().isEmpty())
            destino = EdVendedor;
        else if (objeto == EdVendedor && semNome)
            destino = EdCliente;
        else if (objeto == DbHoraInicio && EdVendedor->text().trimmed().isEmpty())
            destino = EdVendedor;
        // The move is queued so that it runs after the focus change in progress has finished. A
        // disabled target, as in a concluded booking, is left alone, otherwise the focus would be
        // sent to a field that cannot take it.
        if (destino && destino->isEnabled())
            QMetaObject::invokeMethod(
                destino, [destino] { destino->setFocus(); }, Qt::QueuedConnection);
        return QWidget::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == EdCliente && enter) {
        MostrarDadosCliente(EdCliente->text().trimmed());
        (EdCliente->text().trimmed().isEmpty() ? static_cast<QWidget*>(EdClientePotencial) : DbHoraInicio)
            ->setFocus();
        return true;
    }
    // While the observation is empty Enter stays an ordinary line break, so the first text can be
    // typed directly.
    if (objeto == Observacao && enter && !Observacao->toPlainText().isEmpty()) {
        EdComentario->clear();
        PnComentario->show();
        EdComentario->setFocus();
        return true;
    }
    if (objeto == EdComentario && tecla == Qt::Key_Escape) {
        PnComentario->hide();
        return true;
    }
    // In the filter's fields Enter moves on (from the last back to the customer's name) and Esc
    // leaves the panel.
    if (const auto i = CamposFiltro.indexOf(qobject_cast<QLineEdit*>(objeto)); i >= 0) {
        if (tecla == Qt::Key_Escape) {
            PnFiltro->hide();
            return true;
        }
        if (enter) {
            // With ten fields, Enter on index 8 goes to 9, and on 9 the next would be 10, out of
            // range, so it goes to 2.
            CamposFiltro[i + 1 < CamposFiltro.size() ? i + 1 : 2]->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TAgendaVisita::AmpliarTexto(QPlainTextEdit* memo, const QString& titulo)
{
    // The viewer saves into a copy of the memo's text held here, never into the table: the
    // booking is written by "&Gravar" as always. A concluded booking's text is only shown.
    ResultSet linha =
        RedeAgenda().query("select convert(observacao using utf8mb4) as texto from agenda where 1=0");
    linha.rows.push_back({memo->toPlainText()});
    Dataset copia(&RedeAgenda());
    // Edits stay in the dataset's memory instead of being sent to the table.
    copia.cachedUpdates = true;
    copia.open(std::move(linha));
    VisualizarTexto(memo->toPlainText(), titulo, memo, memo->isEnabled() ? &copia : nullptr, {}, "texto");
    const QString texto = copia.fieldByName("texto").asString();
    // Setting the text resets the cursor and the undo history, so it is done only when the viewer
    // changed something.
    if (texto != memo->toPlainText())
        memo->setPlainText(texto);
}

void TAgendaVisita::SigaComentarioClick()
{
    // Adding a comment to a booking not stored yet needs no alteration right.
    if (Atual.recno && !direitoAlterar())
        return;
    // The comment goes on a new line after the existing text, and is stored when the booking is
    // saved.
    Observacao->setPlainText(Observacao->toPlainText() + "\n" + EdComentario->toPlainText());
    PnComentario->hide();
    Observacao->setFocus();
}

// Answers whether the user may change bookings; on refusal it has already shown the message and
// moved the focus, so callers just return.
bool TAgendaVisita::direitoAlterar()
{
    if (TemDireito("agendavisitaalterar", false))
        return true;
    recusar(" você não tem direito a alterar Agendanento !!!");
    DbHoraInicio->setFocus();
    return false;
}

void TAgendaVisita::BtConfirmadoClick()
{
    if (!Atual.recno || !direitoAlterar())
        return;
    // The confirmation works on the stored record by its number; values typed in the panel and not
    // saved are not sent with it.
    ConfirmarVisita(RedeAgenda(), Atual.recno, NomeUsuario, AgoraServidor(RedeAgenda()));
    PnDados->hide();
    BtMontarClick();
}

void TAgendaVisita::BtExcluirClick()
{
    if (!Atual.recno)
        return;
    if (MostrarMensagem(NomeUsuario + ", tem certeza que deseja cancelar o Agendamento de [" +
                            Atual.fantasia + "] ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return;
    // The notice of a booking of an organizer activity is red, with or without its receivable.
    const bool financeiro = CancelarVisita(RedeAgenda(), Atual.recno);
    GravarLog("Agenda Visita Exclusão", "Exclusão do Agendamento para Cliente " + Atual.fantasia +
                                            (financeiro ? " inclusive Financeiro associado." : QString()));
    MostrarMensagem(NomeUsuario + ", Exclusão de Agendamento realizado com sucesso" +
                        (financeiro ? " inclusive Financeiro associado." : "."),
                    "Atenção", "OK", {.cor = Atual.documento.contains("AT") ? Vermelho : Amarelo});
    PnDados->hide();
    BtMontarClick();
}

// Prints the bookings of one staff member in a period, optionally with their observations.
void TAgendaVisita::SigaImprimirClick()
{
    const QString vendedor = CbVendedorImpressao->currentText();
    if (vendedor.isEmpty()) {
        recusar(", é necessário definir o nome do Vendedor !!!");
        CbVendedorImpressao->setFocus();
        return;
    }
    // A period bound with digits is read with or without its seconds; one that is no moment is
    // refused rather than dropped, which would list every open booking.
    auto momento = [](QLineEdit* campo, const QString& legenda) {
        const QString texto = campo->text().trimmed();
        // A field without digits gives an invalid moment, which stands for no bound on that side.
        if (SomenteNumeros(texto).isEmpty())
            return QDateTime();
        ValidarDataHoraEdit(texto, legenda, campo);
        return DecodificarDataHora(TextoParaDataHora(texto));
    };
    const QDateTime inicio = momento(DataInicioImp, "a data Início");
    const QDateTime fim = momento(DataFimImp, "a data Fim");
    // The panel closes only after both bounds have been read.
    PnImprimir->hide();
    const bool comObservacao = CbTipoListagem->currentText() == ListagemAgendadosObservacao;
    Dataset grupos, detalhes;
    // Groups and details are opened with the same staff member and period, so the report can join
    // them; different criteria would leave groups without their lines.
    AbrirSql(grupos, &RedeAgenda(), SqlGrupoListagemAgenda(vendedor, inicio, fim));
    AbrirSql(detalhes, &RedeAgenda(), SqlListagemAgenda(vendedor, inicio, fim, comObservacao));
    report::Report r = ListagemAgenda(grupos, detalhes, comObservacao);
    ImprimirRelatorioFortes(nullptr, r, {}, "V");
}

void TAgendaVisita::LbDocumentoClick()
{
    const QString documento = VendaGerada->text().trimmed();
    if (documento.contains("AT")) {
        // The activity opens in the organizer's screen, filtered by its number.
        TParlenkOrganizerGestaoAtividade* tela = TParlenkOrganizerGestaoAtividade::Instancia();
        // The filter takes up to 14 characters from AT onwards, dropping what comes before it, and
        // must be set before the screen is shown.
        tela->FtNumero->setText(documento.mid(documento.indexOf("AT"), 14));
        tela->MostraTela();
        return;
    }
    if (documento.isEmpty())
        return;
    ExigirNumeroCaixa();
    // The agenda waits minimised; the documents screen brings it back when it closes. A documents
    // screen already open comes to the front rather than a second one.
    showMinimized();
    // The window to bring back is recorded before the documents screen opens or comes forward, so
    // it is already known when that screen closes.
    JanelaRetornoEstoque = this;
    if (!FormAbertoPorNome("TEstoqueSaida", wsMaximized, true))
        AbrirJanela("TEstoqueSaida", "Movimento de estoque");
}
