/*
 * Collects the period and filters of a cash report on a modal screen and runs the report whose
 * radio button is ticked. executar sets the defaults and asks for the release before the dialog is
 * shown, and AjustarOpcao resets masks, dates and visible filters whenever the option changes.
 * SangriaSigaClick validates the dates and then tests the options one after another; each branch
 * returns, so the old closing model is what remains when none of the others is ticked. The long
 * reports call back into MostrarProgresso while they read.
 */
#include "till/ui/relatorio_caixa_tela.h"

#include "till/relatorio_movimento.h"
#include "till/sql_caixa.h"
#include "till/ui/demonstrativo_venda_relatorio.h"
#include "till/ui/fechamento_antigo_relatorio.h"
#include "till/ui/fechamento_caixa_relatorio.h"
#include "till/ui/recebimento_detalhado_relatorio.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/files/ajuda.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/date_texts.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/printer_choice.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/screen_helpers.h"
#include "printing/ui/show_memo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TCaixaGeralRelatorio::TCaixaGeralRelatorio(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCaixaGeralRelatorio");
    setWindowTitle("Relatório caixa");
    auto* raiz = new QVBoxLayout(this);
    // The creating lambdas take the member pointer by reference and fill it, so each member is set
    // before the connections further down read it. Every object name equals its member's name.
    auto opcao = [&](QRadioButton*& r, const char* nome, const QString& texto) {
        r = new QRadioButton(texto, this);
        r->setObjectName(nome);
        raiz->addWidget(r);
    };
    opcao(CkCaixaFast, "CkCaixaFast", "&0 Fechamento de Caixa");
    opcao(CkDemonstrativoVenda, "CkDemonstrativoVenda", "&1 Demonstrativo de Venda");
    opcao(CkDetalheRecebimento, "CkDetalheRecebimento", "&2 Pagamentos e Recebimentos detalhados");
    opcao(CkSintetico, "CkSintetico", "&3 Relatório sintético em impressora térmica");
    opcao(CkRelatorioX, "CkRelatorioX", "&4 Relatório movimentação");
    opcao(CkCaixaTela, "CkCaixaTela", "&5 Fechamento de Caixa modelo antigo");
    // Ticked before the toggled signals are connected, so AjustarOpcao does not run here, while
    // the date and filter fields do not exist yet. executar makes the first call.
    CkCaixaFast->setChecked(true);
    auto* form = new QFormLayout;
    // Kept because rotulo asks this layout for the caption it created for a field.
    form_ = form;
    raiz->addLayout(form);
    auto campo = [&](QLineEdit*& e, const char* nome, const QString& rotulo) {
        e = new QLineEdit(this);
        e->setObjectName(nome);
        form->addRow(rotulo, e);
    };
    campo(DataInicioSangria, "DataInicioSangria", "Início");
    campo(DataFimSangria, "DataFimSangria", "Fim");
    campo(EdCaixa, "EdCaixa", "Número Caixa");
    campo(CbOperador, "CbOperador", "Usuário");
    CkOperador = new QCheckBox("Todos os usuários", this);
    CkOperador->setObjectName("CkOperador");
    form->addRow(CkOperador);
    campo(CbEmpresa, "CbEmpresa", "Empresa Específica");
    auto marca = [&](QCheckBox*& c, const char* nome, const QString& texto) {
        c = new QCheckBox(texto, this);
        c->setObjectName(nome);
        form->addRow(c);
    };
    marca(CkVendas, "CkVendas", "Mostre as vendas");
    marca(CkOs, "CkOs", QString::fromUtf8("Mostre as Ordem de Serviço com pagamento"));
    marca(CkOp, "CkOp", QString::fromUtf8("Mostre as Ordem de Produção com pagamento"));
    marca(CkProdutos, "CkProdutos", "Mostre os Produtos e Serviços");
    marca(CkMostrePagamento, "CkMostrePagamento", "Mostre pagamentos referentes Os,Op,Vn ");
    marca(CkSemPagamento, "CkSemPagamento", "Mostre OS,OP,VN sem pagamento");
    campo(DataSemPagamento, "DataSemPagamento", QString::fromUtf8(" Início sem pagamento"));
    marca(CkPagamentoResumido, "CkPagamentoResumido", "Pagamento resumido");
    marca(CkEmVendasUsarEmissao, "CkEmVendasUsarEmissao", "Período de emissão das vendas");
    marca(CkDiretoImpressora, "CkDiretoImpressora", "Direto na impressora");
    // Starts hidden; AjustarOpcao shows it for the sales statement only, the one report that reads
    // it.
    CkDiretoImpressora->hide();
    PnProgresso = new QFrame(this);
    PnProgresso->setObjectName("PnProgresso");
    auto* progresso = new QVBoxLayout(PnProgresso);
    Etapa = new QProgressBar(PnProgresso);
    Etapa->setObjectName("Etapa");
    Progresso = new QProgressBar(PnProgresso);
    Progresso->setObjectName("Progresso");
    progresso->addWidget(Etapa);
    progresso->addWidget(Progresso);
    PnProgresso->hide();
    raiz->addWidget(PnProgresso);
    auto* botoes = new QHBoxLayout;
    BtSangriaSiga = new QPushButton("&Siga", this);
    BtSangriaSiga->setObjectName("BtSangriaSiga");
    BtSangriaSiga->setToolTip("Executar  (Alt + S)");
    BtSangriaSaida = new QPushButton("Esc", this);
    BtSangriaSaida->setObjectName("BtSangriaSaida");
    BtSangriaSaida->setToolTip("Saída");
    BtDefineImpressora = new QPushButton("&Impressora", this);
    BtDefineImpressora->setObjectName("BtDefineImpressora");
    BtDefineImpressora->setToolTip("Escolher Impressora  (Alt + I)");
    botoes->addWidget(BtSangriaSiga);
    botoes->addWidget(BtDefineImpressora);
    botoes->addWidget(BtSangriaSaida);
    raiz->addLayout(botoes);
    // With autoDefault off a focused button does not take Enter itself, so the key reaches
    // keyPressEvent and moves the focus on instead of starting a report.
    for (QPushButton* b : {BtSangriaSiga, BtDefineImpressora, BtSangriaSaida}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(BtSangriaSiga, &QPushButton::clicked, this, &TCaixaGeralRelatorio::SangriaSigaClick);
    connect(BtSangriaSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtDefineImpressora, &QPushButton::clicked, this, [] { EscolherImpressora(); });
    for (QRadioButton* r :
         {CkCaixaFast, CkDemonstrativoVenda, CkDetalheRecebimento, CkSintetico, CkRelatorioX, CkCaixaTela})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            // A change of option fires toggled twice, for the button that loses the tick and for
            // the one that gains it. Reacting to the second alone resets the screen once per
            // change.
            if (marcado)
                AjustarOpcao();
        });
    // All users: the operator emptied; back to the user's own when unticked with none typed.
    connect(CkOperador, &QCheckBox::toggled, this, [this](bool todos) {
        // This handler and the textChanged one below call each other without looping. Ticking
        // clears the edit, and an empty text leaves the box alone. Typing a user unticks the box,
        // which comes back here, finds the edit filled and keeps what was typed.
        if (todos)
            CbOperador->clear();
        else if (CbOperador->text().trimmed().isEmpty())
            CbOperador->setText(NomeUsuario);
    });
    // The till is typed in lower case, the company in upper case, as they are stored.
    for (auto [campo, maiusculas] : {std::pair{EdCaixa, false}, std::pair{CbEmpresa, true}})
        connect(campo, &QLineEdit::textEdited, campo, [campo, maiusculas](const QString& t) {
            // textEdited comes only from the user's typing, so the setText below does not enter
            // this handler again. It does move the cursor to the end, hence the saved position: a
            // letter inserted in the middle of the code leaves the cursor right after it.
            const QString certo = maiusculas ? t.toUpper() : t.toLower();
            if (certo == t)
                return;
            const int cursor = campo->cursorPosition();
            campo->setText(certo);
            campo->setCursorPosition(cursor);
        });
    // textChanged also answers to text set by code, such as a choice written by the user list, so
    // picking a user unticks the box just as typing does.
    connect(CbOperador, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (!texto.trimmed().isEmpty())
            CkOperador->setChecked(false);
    });
    for (QLineEdit* e : {DataInicioSangria, DataFimSangria, EdCaixa, CbOperador, CbEmpresa, DataSemPagamento})
        e->installEventFilter(this);
    // A click on a date's caption drops the calendar for that date.
    for (QLineEdit* e : {DataInicioSangria, DataFimSangria, DataSemPagamento})
        if (QWidget* r = rotulo(e))
            r->installEventFilter(this);
}

// Returns null for a widget without a caption of its own, as the check boxes are, since they are
// added as whole rows. Callers have to test the result.
QWidget* TCaixaGeralRelatorio::rotulo(QWidget* campo) const
{
    return form_ ? form_->labelForField(campo) : nullptr;
}

// Puts both dates back to today on each call, so a period already typed is lost when the option
// changes. Filters are only shown or hidden here: their ticks and texts stay as they were.
void TCaixaGeralRelatorio::AjustarOpcao()
{
    const bool x = CkRelatorioX->isChecked();
    const bool demonstrativo = CkDemonstrativoVenda->isChecked();
    const bool fechamento = CkCaixaFast->isChecked() || CkCaixaTela->isChecked();
    const QString hoje = AgoraTill().toString("dd/MM/yyyy");
    // The mask goes in before the text because setText is fitted to the mask in force. The
    // movement report works on whole days, with ten characters such as dd/MM/yyyy; the others take
    // sixteen, with the hour, and start at 00:00 and end at 23:59 of today.
    if (x) {
        DataInicioSangria->setInputMask("99/99/9999");
        DataFimSangria->setInputMask("99/99/9999");
        DataInicioSangria->setText(hoje);
        DataFimSangria->setText(hoje);
    } else {
        DataInicioSangria->setInputMask("99/99/9999 99:99");
        DataFimSangria->setInputMask("99/99/9999 99:99");
        DataInicioSangria->setText(hoje + " 00:00");
        DataFimSangria->setText(hoje + " 23:59");
    }
    // The caption is a separate widget and would stay behind on the form if only the field were
    // hidden.
    auto mostrar = [this](QWidget* w, bool visivel) {
        w->setVisible(visivel);
        if (QWidget* r = rotulo(w))
            r->setVisible(visivel);
    };
    for (QWidget* w : std::initializer_list<QWidget*>{CkMostrePagamento, CkOp, CkSemPagamento,
                                                      CkPagamentoResumido, DataSemPagamento})
        mostrar(w, !x);
    // Shown for the first option alone, whose filter is the only one with a field for the emission
    // period.
    mostrar(CkEmVendasUsarEmissao, CkCaixaFast->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{CkVendas, CkProdutos, CkOs, CkOperador})
        mostrar(w, fechamento);
    mostrar(CbOperador, !demonstrativo);
    mostrar(EdCaixa, true);
    mostrar(CkDiretoImpressora, demonstrativo);
}

void TCaixaGeralRelatorio::AbrirLista(QLineEdit* campo)
{
    // The lower left corner of the field in the dialog's coordinates: the list opens there, as
    // wide as the field and eight times its height.
    const QPoint baixo = campo->mapTo(this, QPoint(0, campo->height()));
    try {
        // The user list leaves out sellers with no direitosenha and those with a demissao filled
        // in; the company list has no condition.
        if (campo == CbOperador)
            AbrirComboF3("vendedor", "rede", "Apelido",
                         " where direitosenha is not null and direitosenha<>'' and (demissao is null or "
                         "demissao=0)",
                         campo->width(), baixo.x(), baixo.y(), campo->height() * 8, campo, true, {},
                         campo->font().pointSize(), nullptr, {}, {}, nullptr, false);
        else
            AbrirComboF3("empresa", "rede", "descricao", {}, campo->width(), baixo.x(), baixo.y(),
                         campo->height() * 8, campo, true, {}, campo->font().pointSize(), nullptr, {}, {},
                         nullptr, false);
    } catch (const SilentAbort&) {
        // The list is open under the field and writes the choice into it.
    }
}

bool TCaixaGeralRelatorio::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only captions are labels with this filter installed, and each is compared with the caption
    // of the three dates to find which edit the calendar serves.
    if (evento->type() == QEvent::MouseButtonPress && qobject_cast<QLabel*>(objeto)) {
        for (QLineEdit* e : {DataInicioSangria, DataFimSangria, DataSemPagamento})
            if (rotulo(e) == objeto) {
                // The calendar is placed at the caption for the two period dates, but at the edit
                // itself for the date without payment. The position is in screen coordinates,
                // passed as top and then left.
                QWidget* onde = e == DataSemPagamento ? static_cast<QWidget*>(e) : rotulo(e);
                const QPoint p = onde->mapToGlobal(QPoint(0, 0));
                MostrarCalendario(e, {}, p.y(), p.x());
                return true;
            }
    }
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    if (!campo)
        return QDialog::eventFilter(objeto, evento);
    // Gaining the focus colours the edit, selects its text so that typing replaces it, and opens
    // the list at once for user and company. A company disabled by executar opens no list.
    if (evento->type() == QEvent::FocusIn) {
        CorEntradaSaida("1", campo, CorEntrada, palette().color(QPalette::Window), CorEntrada,
                        palette().color(QPalette::Window));
        campo->selectAll();
        if ((campo == CbOperador || campo == CbEmpresa) && campo->isEnabled())
            AbrirLista(campo);
    } else if (evento->type() == QEvent::FocusOut) {
        // A disabled edit is left out so that the silver palette executar gave the company is not
        // painted over.
        if (campo->isEnabled())
            CorEntradaSaida("0", campo, CorEntrada, palette().color(QPalette::Base), CorEntrada,
                            palette().color(QPalette::Base));
    } else if (evento->type() == QEvent::KeyPress && campo == DataFimSangria) {
        // A period other than the single day is everybody's.
        if (DataFimSangria->text() != DataInicioSangria->text())
            CkOperador->setChecked(true);
    }
    return QDialog::eventFilter(objeto, evento);
}

void TCaixaGeralRelatorio::keyPressEvent(QKeyEvent* evento)
{
    const int k = evento->key();
    if (k == Qt::Key_F1) {
        AbrirAjuda({}, {});
        return;
    }
    // The shortcuts go through click(), so they do what the button does and have no effect while
    // it is disabled.
    if (evento->modifiers() & Qt::AltModifier) {
        if (k == Qt::Key_I) {
            BtDefineImpressora->click();
            return;
        }
        if (k == Qt::Key_S) {
            BtSangriaSiga->click();
            return;
        }
    }
    // Enter walks through the fields and is not passed on to QDialog, which could press a default
    // button with it.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (k == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Prepares the screen in order: dates, masks and filters, company, user, till, and then the
// release. The dialog appears only if the release is given.
void TCaixaGeralRelatorio::executar()
{
    const QString hoje = AgoraTill().toString("dd/MM/yyyy");
    // Sales without payment are looked for from sixty days back unless the user types another
    // date.
    DataSemPagamento->setText(AgoraTill().date().addDays(-60).toString("dd/MM/yyyy"));
    AjustarOpcao();
    CbEmpresa->setText(EmpresaPadrao.trimmed());
    // Without the right the report is the current company's only: silver, the company still read
    // in dark grey (the disabled text's own grey would vanish on the silver).
    if (!TemDireito("relatoriocaixaalterarempresa", false)) {
        CbEmpresa->setEnabled(false);
        QPalette p = CbEmpresa->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x40, 0x40, 0x40));
        CbEmpresa->setPalette(p);
    }
    {
        const QSignalBlocker semEfeito(CbOperador);
        CbOperador->setText(NomeUsuario);
    }
    // Lowered here by hand, because the handler that lowers the till's code answers only to
    // typing.
    EdCaixa->setText(CodigoMaquina.toLower());
    // The release window shows in every case, the right's holder too: the report is asked for.
    if (!PedirLiberacao("Autorização para Relatório", "RelatorioCaixaTela",
                        "Liberação de para emitir relatório de caixa, local caixa [" + CodigoMaquina + "]",
                        true, EstadoVariaveis().CorSolida, 0, {}))
        return;
    Executar();
}

void TCaixaGeralRelatorio::Executar()
{
    ExecModal(*this);
}

// Receives the stage, the current row and the number of rows from the running report, and moves
// the two bars of the panel.
void TCaixaGeralRelatorio::MostrarProgresso(int etapa, int atual, int maximo)
{
    Etapa->setMaximum(8);
    Etapa->setValue(etapa);
    // A maximum of 0 would turn the bar into Qt's busy indicator, so an empty stage counts as one
    // row. The value is cut to the maximum because QProgressBar ignores a value outside its range:
    // row 12 of 10 shows as 10, where it would otherwise leave the bar unmoved.
    Progresso->setMaximum(std::max(maximo, 1));
    Progresso->setValue(std::min(atual, Progresso->maximum()));
}

// Runs the ticked report and leaves the dialog open afterwards, so another one can be asked for
// with the same filters.
void TCaixaGeralRelatorio::SangriaSigaClick()
{
    // The validators leave by SilentAbort on a bad date, so nothing is logged or read from the
    // database before the dates hold. The date without payment is checked only when its box is
    // ticked, since it may be empty otherwise.
    try {
        ValidarDataHoraEdit(DataInicioSangria->text(), "a data início ", DataInicioSangria);
        ValidarDataHoraEdit(DataFimSangria->text(), "a data fim ", DataFimSangria);
        if (CkSemPagamento->isChecked())
            ValidarDataEdit(DataSemPagamento->text(), "a data início sem pagamento", DataSemPagamento);
    } catch (const SilentAbort&) {
        return; // told, the edit focused
    }
    GravarLog("RELATÓRIO", "Relatório de Caixa");
    // An empty operator stands for all users, whether the box is ticked or the edit was simply
    // left blank.
    const QString operador = CkOperador->isChecked() ? QString() : CbOperador->text().trimmed();
    // The progress panel shows while a report is read and is hidden however the report ends; a
    // report that minimised this window while it was shown gives it back.
    struct ProgressoDoRelatorio
    {
        TCaixaGeralRelatorio& janela;
        explicit ProgressoDoRelatorio(TCaixaGeralRelatorio& j) : janela(j) { janela.PnProgresso->show(); }
        // Removes the minimised bit alone, so a maximised window comes back maximised.
        ~ProgressoDoRelatorio()
        {
            janela.PnProgresso->hide();
            janela.setWindowState(janela.windowState() & ~Qt::WindowMinimized);
        }
    };
    // This report and the synthetic one return lines of text and are shown with MostrarMemo at the
    // paper set in "CaixaPapel". They give no progress, so they return without raising the panel.
    if (CkRelatorioX->isChecked()) {
        const QStringList linhas = RelatorioMovimentoX(
            CbEmpresa->text().trimmed(), DataInicioSangria->text().left(10), DataFimSangria->text().left(10),
            operador, EdCaixa->text().trimmed(), AgoraTill());
        MostrarMemo(linhas, {}, "C", "RELATORIO MOVIMENTO X", Settings().text("CaixaPapel"), {}, {}, {});
        return;
    }
    if (CkSintetico->isChecked()) {
        const QStringList linhas =
            RelatorioGeralCaixa(CbEmpresa->text().trimmed(), operador, EdCaixa->text().trimmed(),
                                DataInicioSangria->text(), DataFimSangria->text(), true, AgoraTill());
        MostrarMemo(linhas, {}, "C", "Fechamento de caixa", Settings().text("CaixaPapel"), {}, {}, {});
        return;
    }
    if (CkCaixaFast->isChecked()) {
        FiltroFechamentoCaixa f;
        f.empresa = CbEmpresa->text().trimmed();
        f.operador = operador;
        f.maquina = EdCaixa->text().trimmed();
        // The format has to match the mask AjustarOpcao sets for this option; a text that does not
        // fit it would give an invalid QDateTime.
        f.inicio = QDateTime::fromString(DataInicioSangria->text(), "dd/MM/yyyy hh:mm");
        f.fim = QDateTime::fromString(DataFimSangria->text(), "dd/MM/yyyy hh:mm");
        f.edicao = EstadoVariaveis().SistemaAtivo;
        f.vendas = CkVendas->isChecked();
        f.itens = CkProdutos->isChecked();
        f.porEmissao = CkEmVendasUsarEmissao->isChecked();
        f.avisosNfce = ConfigLocalAtiva("emitirnfcefinalvenda");
        f.ordensServico = CkOs->isChecked();
        f.ordensProducao = CkOp->isChecked();
        f.semPagamento = CkSemPagamento->isChecked();
        // Null when the edit is empty, which the validation lets through only while the box is
        // unticked.
        f.inicioSemPagamento = QDate::fromString(DataSemPagamento->text(), "dd/MM/yyyy");
        f.pagamentos = CkMostrePagamento->isChecked();
        // The box asks for the summary and the filter for the detail, hence the negation.
        f.pagamentoDetalhado = !CkPagamentoResumido->isChecked();
        // The guard needs a name to live until the return; an unnamed temporary would hide the
        // panel again before the report began.
        const ProgressoDoRelatorio progresso(*this);
        RelatorioFechamentoCaixaFast(f, this, {}, [this](int etapa, int atual, int maximo) {
            MostrarProgresso(etapa, atual, maximo);
        });
        return;
    }
    // Shared by the two reports below. Unlike the filter above, it carries the dates as the typed
    // text, not as QDateTime.
    const FiltroRelatorioCaixa filtro{.empresa = CbEmpresa->text().trimmed(),
                                      .operador = operador,
                                      .caixa = EdCaixa->text().trimmed(),
                                      .inicio = DataInicioSangria->text().trimmed(),
                                      .fim = DataFimSangria->text().trimmed()};
    if (CkDetalheRecebimento->isChecked()) {
        const ProgressoDoRelatorio progresso(*this);
        RelatorioDetalheRecebimento(filtro, this, [this](int etapa, int atual, int maximo) {
            MostrarProgresso(etapa, atual, maximo);
        });
        return;
    }
    if (CkDemonstrativoVenda->isChecked()) {
        const ProgressoDoRelatorio progresso(*this);
        // "Direto na impressora" skips the preview: the statement goes to the printer chosen
        // with "Impressora" (or this user's default).
        RelatorioDemonstrativoVenda(
            filtro, this,
            [this](int etapa, int atual, int maximo) { MostrarProgresso(etapa, atual, maximo); },
            CkDiretoImpressora->isChecked());
        return;
    }
    // The old model: what it does not list is cleared on the screen first.
    CkOp->setChecked(false);
    CkSemPagamento->setChecked(false);
    CkPagamentoResumido->setChecked(false);
    // The date stays empty after this report. The box was unticked with it, so the next run skips
    // its validation; ticking the box again requires a new date.
    DataSemPagamento->clear();
    const ProgressoDoRelatorio progresso(*this);
    RelatorioFechamentoCaixa(
        {.empresa = CbEmpresa->text().trimmed(),
         .operador = operador,
         .caixa = EdCaixa->text().trimmed(),
         .inicio = DataInicioSangria->text().trimmed(),
         .fim = DataFimSangria->text().trimmed(),
         .edicao = EstadoVariaveis().SistemaAtivo,
         .vendas = CkVendas->isChecked(),
         .produtos = CkProdutos->isChecked(),
         .ordensServico = CkOs->isChecked()},
        this, [this](int etapa, int atual, int maximo) { MostrarProgresso(etapa, atual, maximo); });
}
