/*
 * Runs the data exchanges and the disk capture from a stack of three pages: the buttons with the
 * capture tab, the period, and a check list. A button stores its operation word in Operacao, and
 * the later steps read that word to pick the exchange function. The branch's two operations run
 * straight from the period page, while the head office's two go on to the list. Terminar shows the
 * outcome and closes the dialog. The disk capture alone sets Resultado, so an FTP exchange that
 * went well still leaves it false.
 */
#include "admin/ui/tela_antena.h"

#include "admin/intercambio_operacoes.h"
#include "admin/ui/captura_disco.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/files/ajuda.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/date_texts.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_lists.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Read as ValidarDataEdit reads it: a two-digit year it lets through is a date of 20yy.
QDate DataDaAntena(const QLineEdit* e)
{
    return LerDataEdit(e->text());
}

QLineEdit* CampoDataAntena(const char* nome, QWidget* pai)
{
    // The mask fixes the slashes and admits digits only, but not a real calendar date: 31/02 can
    // still be typed, so the boxes are read through DataDaAntena and not taken as they stand.
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask("99/99/9999");
    e->setText(DataHoje().toString("dd/MM/yyyy"));
    return e;
}

} // namespace

TAntena::TAntena(const QString& papel, QWidget* parent) : QDialog(parent)
{
    setObjectName("Antena");
    // Any role other than "LOCAL" gets the FTP caption. BtAntena and SigaPeriodoClick replace it
    // as the steps go on.
    setWindowTitle(papel == "LOCAL" ? "Capturar Dados" : "Capturar Dados FTP");
    Paineis = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Paineis);

    PgAntena = new QTabWidget;
    PgAntena->setObjectName("PgAntena");
    struct BotaoAntena
    {
        const char* nome;
        const char* legenda;
        const char* operacao;
    };
    // Builds one tab of exchange buttons. Each button's object name is also the name its help is
    // opened with, which is why the button joins ajudaPorControle here.
    auto pagina = [&](const char* titulo, std::initializer_list<BotaoAntena> botoes) {
        auto* p = new QWidget;
        auto* l = new QVBoxLayout(p);
        for (const auto& [nome, legenda, operacao] : botoes) {
            auto* b = new QPushButton(QString::fromUtf8(legenda), p);
            b->setObjectName(nome);
            ajudaPorControle << b;
            // Copied into the connection by value, because the click comes long after the loop
            // variables are gone.
            const QString op = QString::fromUtf8(operacao);
            connect(b, &QPushButton::clicked, this, [this, op] { BtAntena(op); });
            l->addWidget(b);
        }
        PgAntena->addTab(p, QString::fromUtf8(titulo));
        return p;
    };
    // The head office page also carries the two branch operations, under object names ending in 1
    // but with the same operation words, so BtAntena handles both pages alike. "LOCAL" gets
    // neither page, only the disk tab that is added for all roles.
    if (papel == "MATRIZ")
        pagina("1 - Pertinente a Matriz",
               {{"BtMatrizEnviarFilial", "Enviar Arquivos para Filial", "MATRIZ-ENVIAR-FILIAL"},
                {"BtMatrizReceberFilial", "Receber dados das Filiais", "MATRIZ-RECEBER-FILIAL"},
                {"BtFilialEnviarMatriz1", "Enviar Movimento para Matriz", "FILIAL-ENVIAR-MATRIZ"},
                {"BtFilialReceberMatriz1", "Receber dados da Matriz", "FILIAL-RECEBER-MATRIZ"}});
    else if (papel == "FILIAL")
        pagina("2 -  Pertinentes a Filial",
               {{"BtFilialEnviarMatriz", "&1 - Enviar Movimento para Matriz", "FILIAL-ENVIAR-MATRIZ"},
                {"BtFilialReceberMatriz", "&2 - Receber dados da Matriz", "FILIAL-RECEBER-MATRIZ"}});
    auto* disco = new QWidget;
    auto* fd = new QFormLayout(disco);
    CbEmpresaWinchester = new QComboBox(disco);
    CbEmpresaWinchester->setObjectName("CbEmpresaWinchester");
    InicioWinchester = CampoDataAntena("InicioWinchester", disco);
    // Replaces the default of today with the first day of the month: opened on the 17th, the
    // capture proposes the 1st to the 17th.
    InicioWinchester->setText(QDate(DataHoje().year(), DataHoje().month(), 1).toString("dd/MM/yyyy"));
    FimWinchester = CampoDataAntena("FimWinchester", disco);
    SigaCapturar = new QPushButton("Siga", disco);
    SigaCapturar->setObjectName("SigaCapturar");
    CbCaptura = new QListWidget(disco);
    CbCaptura->setObjectName("CbCaptura");
    QStringList escolhas;
    for (const EscolhaCaptura& e : EscolhasCaptura({}))
        escolhas << e.escolha;
    // Sorting is for display only. EscolhasMarcadas and CbCapturaClickCheck work with the item
    // texts and not with row numbers, so the order can change freely but the texts cannot.
    escolhas.sort();
    for (const QString& e : escolhas) {
        auto* item = new QListWidgetItem(e, CbCaptura);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Connected after the list is filled: setting the check state of each new item would otherwise
    // run the check while the page is still being built.
    connect(CbCaptura, &QListWidget::itemChanged, this, [this] { CbCapturaClickCheck(); });
    fd->addRow("Empresa para Capturar", CbEmpresaWinchester);
    fd->addRow("Início", InicioWinchester);
    fd->addRow("Fim", FimWinchester);
    fd->addRow(CbCaptura);
    fd->addRow(SigaCapturar);
    PgAntena->addTab(disco, "3 - Capturar Hard Disk");
    if (papel == "LOCAL") {
        // The company list is loaded here for the "LOCAL" role alone; SigaCapturarClick refuses to
        // start with a blank company.
        CarregarCombo(CbEmpresaWinchester, &QvDbGlobal().Rede, "empresa", "Descricao", {}, {}, false, true);
        PgAntena->setCurrentWidget(disco);
    }
    connect(SigaCapturar, &QPushButton::clicked, this, &TAntena::SigaCapturarClick);
    // The exchange panel: its pages and its own exit, which closes the form.
    auto* antena = new QWidget;
    antena->setObjectName("PnAntena");
    auto* fa = new QVBoxLayout(antena);
    fa->addWidget(PgAntena);
    AntenaSaida = new QPushButton("Esc", antena);
    AntenaSaida->setObjectName("AntenaSaida");
    AntenaSaida->setToolTip("Saída");
    fa->addWidget(AntenaSaida, 0, Qt::AlignRight);
    connect(AntenaSaida, &QPushButton::clicked, this, &QDialog::reject);
    // The order in which the pages join the stack gives the indexes used by setCurrentIndex: 0 for
    // the buttons, 1 for the period, 2 for the list. A page inserted before these would shift
    // them.
    Paineis->addWidget(antena);

    auto* periodo = new QWidget;
    auto* fp = new QFormLayout(periodo);
    Inicio = CampoDataAntena("Inicio", periodo);
    Fim = CampoDataAntena("Fim", periodo);
    SigaPeriodo = new QPushButton("(Enter) Siga", periodo);
    auto* saidaPeriodo = new QPushButton("(Esc) Saída", periodo);
    fp->addRow("Início", Inicio);
    fp->addRow("Fim", Fim);
    fp->addRow(SigaPeriodo, saidaPeriodo);
    connect(SigaPeriodo, &QPushButton::clicked, this, &TAntena::SigaPeriodoClick);
    connect(saidaPeriodo, &QPushButton::clicked, this, &TAntena::SaidaPeriodoClick);
    Paineis->addWidget(periodo);

    auto* escolha = new QWidget;
    auto* fe = new QVBoxLayout(escolha);
    BoxFilial = new QListWidget(escolha);
    BoxFilial->setObjectName("BoxFilial");
    EscolhaSiga = new QPushButton("(Enter) Siga", escolha);
    auto* saidaFilial = new QPushButton("(Esc) Saída", escolha);
    fe->addWidget(BoxFilial);
    fe->addWidget(EscolhaSiga);
    fe->addWidget(saidaFilial);
    connect(EscolhaSiga, &QPushButton::clicked, this, &TAntena::EscolhaSigaClick);
    connect(saidaFilial, &QPushButton::clicked, this, &TAntena::SaidaPeriodoClick);
    Paineis->addWidget(escolha);
    for (QWidget* w : std::initializer_list<QWidget*>{Inicio, Fim, BoxFilial})
        w->installEventFilter(this);
    // The list's viewport is added beside the list itself because mouse presses inside a scroll
    // area are delivered to the viewport.
    ajudaPorControle << CbEmpresaWinchester << InicioWinchester << FimWinchester << CbCaptura
                     << CbCaptura->viewport() << SigaCapturar;
    for (QWidget* w : std::as_const(ajudaPorControle))
        w->installEventFilter(this);
    // Each role opens on its sending button.
    if (auto* enviar =
            findChild<QPushButton*>(papel == "MATRIZ" ? "BtMatrizEnviarFilial" : "BtFilialEnviarMatriz"))
        enviar->setFocus();
}

bool TAntena::eventFilter(QObject* objeto, QEvent* evento)
{
    // A right-button press asks for the help of the control it is on.
    if (evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton &&
        ajudaPorControle.contains(static_cast<QWidget*>(objeto))) {
        // A press on the viewport is mapped back to the list, since the list carries the object
        // name the help is asked for.
        const QObject* controle = objeto == CbCaptura->viewport() ? CbCaptura : objeto;
        AbrirAjuda(controle->objectName(), {});
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Escape) {
        SaidaPeriodoClick();
        // The key is consumed: passed on from the period or the list, Esc would reach QDialog,
        // which rejects on it and would close the whole panel instead of going back one page.
        return true;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, evento);
    if (objeto == Inicio)
        Fim->setFocus();
    else if (objeto == Fim)
        SigaPeriodoClick();
    else
        EscolhaSigaClick();
    // Consumed as well, so that the dialog does not also press its default button for the same
    // Enter.
    return true;
}

// Operacao and the typed dates keep their values here; the next BtAntena overwrites them before
// they are used again.
void TAntena::SaidaPeriodoClick()
{
    Paineis->setCurrentIndex(0);
}

bool TAntena::MostraAntena(const QString& papel)
{
    // Packages of an earlier opening are not taken for this one's.
    LimparPastasIntercambio();
    TAntena tela(papel);
    // Blocks until the panel closes, so Resultado is read in its final state. Leaving by the exit
    // button keeps its initial false.
    ExecModal(tela);
    return tela.Resultado;
}

void TAntena::BtAntena(const QString& operacao)
{
    // An empty text means the configuration is complete. Otherwise the text is itself the message,
    // and the panel stays on the buttons with Operacao unchanged.
    if (const QString falta = FaltaConfiguracaoIntercambio(); !falta.isEmpty()) {
        MostrarMensagem(falta, "Falta de Configuração", "ERRO", {.cor = Vermelho});
        return;
    }
    Operacao = operacao;
    setWindowTitle("Defina o Período");
    // Each opening of the period starts from today.
    Inicio->setText(DataHoje().toString("dd/MM/yyyy"));
    Fim->setText(DataHoje().toString("dd/MM/yyyy"));
    Paineis->setCurrentIndex(1);
    Inicio->setFocus();
}

// Goes on from the period page. The branch operations need nothing more and run at once; the head
// office's two words fall into the last branch, which prepares the list and leaves the run to
// EscolhaSigaClick.
void TAntena::SigaPeriodoClick()
{
    if (Operacao == "FILIAL-ENVIAR-MATRIZ") {
        const ResultadoIntercambio r = FilialEnviarMatriz(DataDaAntena(Inicio), DataDaAntena(Fim));
        Terminar(r.ok, r.mensagem, r.tipo);
    } else if (Operacao == "FILIAL-RECEBER-MATRIZ") {
        const ResultadoIntercambio r = FilialReceberMatriz(DataDaAntena(Inicio), DataDaAntena(Fim));
        Terminar(r.ok, r.mensagem, r.tipo);
    } else {
        // The user can go back with Esc and come through here again, so the earlier entries are
        // dropped; without this, file kinds and branches would pile up in one list.
        BoxFilial->clear();
        QStringList itens;
        if (Operacao == "MATRIZ-ENVIAR-FILIAL") {
            setWindowTitle("Escolha os Arquivos");
            itens = {"Cliente",
                     "Estoque",
                     "Forma de Pagamento",
                     "Grupo de Estoque",
                     "Movimento de Estoque",
                     "Sub-Grupo de Estoque",
                     "Vendedor",
                     "Movimento Financeiro",
                     "Fornecedor",
                     "Alteração de Preço"};
        } else {
            // The branches are the companies this user sees (the login's work list), the head
            // office left out; a list with the head office alone offers its first company.
            const QString matriz = Settings().text("matrizftp").left(8);
            // Only the first eight characters of the setting count, and the comparison below is
            // exact: a setting of "MATRIZ01-SP" leaves out a company called "MATRIZ01" but keeps
            // "MATRIZ01B".
            QStringList visiveis;
            // The table name ends in this machine's code. A failed query leaves `visiveis` empty,
            // and the list then opens without entries.
            try {
                const ResultSet r = QvDbGlobal().Tmp.query("select descricao from tempempresav" +
                                                           CodigoMaquina + " order by descricao");
                for (const auto& linha : r.rows)
                    visiveis << linha[0].value_or(QString());
            } catch (const SqlError&) {
            }
            // With "FILIAL02" and "MATRIZ01" visible and "MATRIZ01" as head office, only
            // "FILIAL02" is listed. With "MATRIZ01" alone the loop yields nothing, and the step
            // after it puts that company back.
            for (const QString& e : visiveis)
                if (e != matriz)
                    itens << e;
            if (itens.isEmpty() && !visiveis.isEmpty())
                itens << visiveis.first();
        }
        for (const QString& i : itens) {
            auto* item = new QListWidgetItem(i, BoxFilial);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Receiving starts with all the branches checked, sending with "Estoque" alone, so
            // pressing Enter straight away sends just the stock file.
            const bool marcado = Operacao != "MATRIZ-ENVIAR-FILIAL" || i == "Estoque";
            item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        }
        Paineis->setCurrentIndex(2);
        BoxFilial->setFocus();
    }
}

// Collects the checked texts and runs the operation. The texts are the values handed to the
// exchange, so the names listed in SigaPeriodoClick are more than captions. The period is read
// from page 1, whose boxes keep their content while the list is shown.
void TAntena::EscolhaSigaClick()
{
    QStringList marcados;
    for (int i = 0; i < BoxFilial->count(); ++i)
        if (BoxFilial->item(i)->checkState() == Qt::Checked)
            marcados << BoxFilial->item(i)->text();
    const ResultadoIntercambio r =
        Operacao == "MATRIZ-ENVIAR-FILIAL"
            ? MatrizEnviarFilial(marcados, DataDaAntena(Inicio), DataDaAntena(Fim))
            : MatrizReceberFilial(marcados, DataDaAntena(Inicio), DataDaAntena(Fim));
    Terminar(r.ok, r.mensagem, r.tipo);
}

QStringList TAntena::EscolhasMarcadas() const
{
    QStringList marcadas;
    for (int i = 0; i < CbCaptura->count(); ++i)
        if (CbCaptura->item(i)->checkState() == Qt::Checked)
            marcadas << CbCaptura->item(i)->text();
    return marcadas;
}

// Runs after each change in the capture list. It passes all the checked texts to
// ConferirEscolhasCaptura, unchecks whatever is not in the list that comes back, and then shows
// the messages that came with it.
void TAntena::CbCapturaClickCheck()
{
    // The log table's name depends on the start date; while that date is incomplete or invalid,
    // today's stands in, so a choice can be checked before the period is typed.
    const QDate inicio = DataDaAntena(InicioWinchester);
    const AjusteCaptura ajuste =
        ConferirEscolhasCaptura(EscolhasMarcadas(), NomeTabelaLogDe(inicio.isValid() ? inicio : DataHoje()));
    {
        // Unchecking an item emits itemChanged, which would call this slot again from inside its
        // own loop. The inner braces end the blocking before the messages appear, so later clicks
        // are noticed again.
        const QSignalBlocker bloqueio(CbCaptura);
        for (int i = 0; i < CbCaptura->count(); ++i)
            if (!ajuste.marcadas.contains(CbCaptura->item(i)->text()))
                CbCaptura->item(i)->setCheckState(Qt::Unchecked);
    }
    for (const QString& m : ajuste.mensagens)
        MostrarMensagem(m, "Atenção", "OK", {.cor = Vermelho});
}

void TAntena::SigaCapturarClick()
{
    // The dates are checked first: a wrong one is told with its box in focus.
    ValidarDataEdit(InicioWinchester->text(), "a data de Início ", InicioWinchester);
    ValidarDataEdit(FimWinchester->text(), "a data Fim ", FimWinchester);
    // A company made of blanks counts as none. The panel stays open with the focus on the box to
    // be filled.
    if (CbEmpresaWinchester->currentText().trimmed().isEmpty()) {
        MostrarMensagem("Defina a Empresa a Capturar !!!", "Atenção", "ERRO", {.cor = Vermelho});
        CbEmpresaWinchester->setFocus();
        return;
    }
    const ResultadoIntercambio r =
        CapturarArquivosDisco(CbEmpresaWinchester->currentText(), DataDaAntena(InicioWinchester),
                              DataDaAntena(FimWinchester), EscolhasMarcadas());
    // A refusal over the date keeps the panel open so the period can be corrected; other failures
    // go on to Terminar and close it. The two are told apart by the opening words of the message,
    // so rewording that text where it is produced changes what happens here.
    if (!r.ok && (r.mensagem.startsWith("Verifique a data"))) {
        MostrarMensagem(r.mensagem, "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    Resultado = r.ok;
    Terminar(r.ok, r.mensagem, r.tipo, r.cor);
}

// Closes the panel after failures as well as successes; an empty message closes it without a word.
// A valid `cor` wins, otherwise `ok` decides: the exchanges pass no colour, so they end in green
// or red.
void TAntena::Terminar(bool ok, const QString& mensagem, const QString& tipo, const QColor& cor)
{
    if (!mensagem.isEmpty())
        MostrarMensagem(mensagem, "Atenção", tipo, {.cor = cor.isValid() ? cor : ok ? Verde : Vermelho});
    accept();
}
