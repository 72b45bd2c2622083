/*
 * Saves database tables to a folder of archives, or writes them back from one. Modo 2 restores and
 * any other value saves. Preparar sets the mode and the folders, MontarLista fills Linhas and Box
 * row for row, and ExecutaBackupClick checks the selection before it goes to Salvar or Restaurar.
 * Both runs report through Andamento, which lets events through, so they hold MarcaExecucao and
 * disable their buttons meanwhile. A restore that wrote back at least one table ends the program.
 */
#include "admin/ui/tela_backup.h"

#include "admin/ui/ajuda_controles.h"
#include "admin/ui/backup_arq.h"
#include "admin/ui/backup_tabelas.h"
#include "core/db/activity_log.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "core/session/rights_checks.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/wait_cursor.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <utility>

TBackupArq::TBackupArq(QWidget* parent) : QDialog(parent)
{
    setObjectName("BackupArq");
    setWindowTitle("Backup / Restaura");
    auto* raiz = new QGridLayout(this);
    TituloArquivos = new QLabel("Selecione os Arquivos", this);
    TituloArquivos->setObjectName("TituloArquivos");
    raiz->addWidget(TituloArquivos, 0, 0);
    Marcar = new QPushButton("Marcar Tudo", this);
    Marcar->setObjectName("Marcar");
    raiz->addWidget(Marcar, 0, 1);
    Box = new QListWidget(this);
    Box->setObjectName("Box");
    raiz->addWidget(Box, 1, 0, 1, 2);
    raiz->setColumnStretch(0, 2);
    raiz->setColumnStretch(2, 1);
    auto* pasta = new QHBoxLayout;
    pasta->addWidget(new QLabel("Diretório:", this));
    NomeDiretorio = new QLabel(this);
    NomeDiretorio->setObjectName("NomeDiretorio");
    pasta->addWidget(NomeDiretorio, 1);
    BtPasta = new QPushButton("Drive e o Diretório", this);
    BtPasta->setObjectName("BtPasta");
    pasta->addWidget(BtPasta);
    // Shown only when saving.
    CkReparar = new QCheckBox("Reparar Arquivo Local", this);
    CkReparar->setObjectName("CkReparar");
    CkReparar->setChecked(true);
    pasta->addWidget(CkReparar);
    raiz->addLayout(pasta, 2, 0, 1, 2);
    ListaArquivo = new QTableWidget(0, 3, this);
    ListaArquivo->setObjectName("ListaArquivo");
    ListaArquivo->setHorizontalHeaderLabels({"Nome", "Data", "Tamanho"});
    ListaArquivo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaArquivo->verticalHeader()->hide();
    ListaArquivo->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(ListaArquivo, 1, 2);
    PnStatus = new QWidget(this);
    PnStatus->setObjectName("PnStatus");
    auto* status = new QHBoxLayout(PnStatus);
    status->setContentsMargins(0, 0, 0, 0);
    Atuando = new QLabel(PnStatus);
    Atuando->setObjectName("Atuando");
    Progresso = new QProgressBar(PnStatus);
    Progresso->setObjectName("Progresso");
    status->addWidget(Atuando, 1);
    status->addWidget(Progresso);
    // The status row takes no part in the screen until IniciarStatus shows it at the start of a
    // run.
    PnStatus->hide();
    raiz->addWidget(PnStatus, 4, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    ExecutaBackup = new QPushButton("&Siga", this);
    ExecutaBackup->setObjectName("ExecutaBackup");
    ExecutaBackup->setToolTip("Executar");
    Saida = new QPushButton("Esc", this);
    Saida->setObjectName("Saida");
    Saida->setToolTip("Saída");
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; a backup or
    // restore should start only from a deliberate click or its shortcut.
    for (QPushButton* b : {Marcar, BtPasta, ExecutaBackup, Saida})
        b->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(ExecutaBackup);
    botoes->addWidget(Saida);
    raiz->addLayout(botoes, 3, 0, 1, 2);
    connect(Marcar, &QPushButton::clicked, this, &TBackupArq::MarcarClick);
    connect(BtPasta, &QPushButton::clicked, this, &TBackupArq::EscolherPastaClick);
    connect(ExecutaBackup, &QPushButton::clicked, this, &TBackupArq::ExecutaBackupClick);
    connect(Saida, &QPushButton::clicked, this, &QDialog::reject);
    AjustarTela(this);
    InstalarAjudaControles(this);
    resize(900, 520);
}

// `pedirDireito` governs saving only. Restaurar asks for its own right whatever the value is.
void TBackupArq::Abrir(int modo, const QString& pasta, bool pedirDireito)
{
    TBackupArq tela;
    tela.PedirDireito = pedirDireito;
    tela.Preparar(modo, pasta);
    ExecModal(tela);
}

// Sets the state that the rest of the screen reads. Modo, PastaBase and PastaAtual must be in
// place before MontarLista, which chooses its source by the mode and, for a restore, looks into
// the folder.
void TBackupArq::Preparar(int modo, const QString& pasta)
{
    Modo = modo;
    PastaBase = pasta;
    // One folder per day, named by the date as yyyyMMdd: a second save on the same day goes into
    // the same folder.
    const QString hoje = PastaBase + "/backup/" + QDate::currentDate().toString("yyyyMMdd");
    // Parents stand before their children in this list, so the folder above has had its turn when
    // a subfolder is made.
    for (const QString& p : {PastaBase + "/backup", hoje, PastaBase + "/tmp", PastaBase + "/tmp/copia"})
        CriarPastaPrivada(p);
    CkReparar->setVisible(Modo != 2);
    // The button's caption must agree with how MontarLista leaves the items: a restore starts with
    // none checked and offers "Marcar Tudo", a save starts with all checked and offers "Desmarcar
    // Tudo".
    if (Modo == 2) {
        setWindowTitle("Restaurar BackUp");
        PastaAtual = PastaBase + "/backup";
        Marcar->setText("Marcar Tudo");
    } else {
        setWindowTitle("Backup de Arquivos");
        PastaAtual = hoje;
        Marcar->setText("Desmarcar Tudo");
    }
    MontarLista();
}

// Rebuilds the table list and the file list. Row i of Box stands for Linhas[i], and Marcadas
// depends on that, so Box must not be sorted or filtered on its own.
void TBackupArq::MontarLista()
{
    WaitCursor espera;
    NomeDiretorio->setText(PastaAtual);
    Box->clear();
    const bool soLocais = ServidorEmOutraMaquina();
    // Filled only by the query for saving. The text is held until the lists are done and the wait
    // cursor is released, and is then shown.
    QString erro;
    Linhas = Modo == 2 ? TabelasParaRestaurar(PastaAtual, soLocais, MesesDeLog(QDate::currentDate()))
                       : TabelasParaBackup(soLocais, MesesDeLog(QDate::currentDate()), &erro);
    for (const LinhaCatalogoBackup& l : Linhas) {
        auto* item = new QListWidgetItem(l.descricao + "   [" + l.tabela + "]", Box);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Modo == 2 ? Qt::Unchecked : Qt::Checked);
    }
    // The total counts the rows offered, not those checked.
    TituloArquivos->setText("Selecione os Arquivos Total = " + QString::number(Linhas.size()));
    ListarArquivos();
    espera.release();
    if (!erro.isEmpty())
        MostrarMensagem(NomeUsuario + ", não foi possível ler as tabelas (" + erro + ") !!!", "Atenção", "OK",
                        {.cor = Vermelho});
}

void TBackupArq::MarcarClick()
{
    // The caption doubles as the state: it names what the next click will do, so its text is
    // compared here and must be changed in all places together.
    const bool marcar = Marcar->text() == "Marcar Tudo";
    Marcar->setText(marcar ? "Desmarcar Tudo" : "Marcar Tudo");
    for (int i = 0; i < Box->count(); ++i)
        Box->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

void TBackupArq::EscolherPastaClick()
{
    const QString pasta = ChooseFolder(this, "Drive e o Diretório", PastaAtual);
    // An empty path means the choice was cancelled; the folder and the lists stay as they were.
    if (pasta.isEmpty())
        return;
    PastaAtual = pasta;
    // For a restore the folder decides which tables can be offered, so everything is rebuilt. For
    // a save the tables do not depend on the folder: only the label and the file list change, and
    // the user's marks survive.
    if (Modo == 2) {
        MontarLista();
    } else {
        NomeDiretorio->setText(PastaAtual);
        ListarArquivos();
    }
}

void TBackupArq::ListarArquivos()
{
    const QList<ArquivoZipListado> arquivos = ListarArquivosZip(PastaAtual);
    // The rows must exist before setItem can place anything in them. The table owns its items and
    // deletes those that are replaced or cut off.
    ListaArquivo->setRowCount(int(arquivos.size()));
    for (int i = 0; i < int(arquivos.size()); ++i) {
        const ArquivoZipListado& a = arquivos[i];
        ListaArquivo->setItem(i, 0, new QTableWidgetItem(a.nome));
        ListaArquivo->setItem(i, 1, new QTableWidgetItem(a.data));
        auto* tamanho = new QTableWidgetItem(a.tamanho);
        tamanho->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ListaArquivo->setItem(i, 2, tamanho);
    }
}

void TBackupArq::IniciarStatus(int total)
{
    // A range of 0 to 0 turns a QProgressBar into an endless busy bar, so an empty run gets a
    // maximum of 1.
    Progresso->setRange(0, std::max(total, 1));
    Progresso->setValue(0);
    Atuando->clear();
    PnStatus->show();
}

// Returns the callback that a run calls with a table name and the number done. It holds `this`, so
// the dialog must outlive the run; both runs are called from the dialog itself and finish before
// it closes.
AndamentoTabelas TBackupArq::Andamento(const QString& acao)
{
    return [this, acao](const QString& tabela, int feitas) {
        Atuando->setText(acao + tabela);
        Progresso->setValue(feitas);
        // Repaints the label and the bar during the long run. Clicks and keys are held back, but
        // timers still fire, which is why a run also needs MarcaExecucao.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

QList<LinhaCatalogoBackup> TBackupArq::Marcadas() const
{
    QList<LinhaCatalogoBackup> marcadas;
    // Pairs the two lists by index; the second bound keeps the access inside Linhas should the
    // lengths ever differ.
    for (int i = 0; i < Box->count() && i < Linhas.size(); ++i)
        if (Box->item(i)->checkState() == Qt::Checked)
            marcadas << Linhas[i];
    return marcadas;
}

// Checks in order: something selected, a folder given, then the mode. Neither refusal closes the
// screen, so the user can complete the choice and press again.
void TBackupArq::ExecutaBackupClick()
{
    if (Marcadas().isEmpty()) {
        MostrarMensagem(NomeUsuario +
                            ", não existe arquivos selecionados, impossível continuar, operação não "
                            "concluída !!!",
                        "Arquivo não Selecionado", "OK");
        return;
    }
    if (PastaAtual.trimmed().isEmpty()) {
        MostrarMensagem(
            Modo == 2 ? NomeUsuario + ", Você precisa me Dizer onde estão os Arquivos que quer Restaurar !!!"
                      : NomeUsuario + ", Você precisa Escolher o Local de Destino do Backup !!!",
            "Atenção", "OK");
        return;
    }
    if (Modo == 2) {
        Restaurar();
        return;
    }
    // When PedirDireito is false the right is not asked at all, because the second operand is not
    // evaluated.
    if (PedirDireito && !TemDireito("utilitariofazerbackup", true))
        return;
    Salvar();
}

namespace {

// Marks a run of the screen for its whole length: the clock starts no backup of its own while the
// run lets events through.
struct MarcaExecucao
{
    // Sets the flag and keeps its former value in one step. If it was already true, `antes` is
    // true and the end of this run leaves it true, so an inner run does not clear the mark of an
    // outer one.
    bool antes = std::exchange(BackupEmAndamento, true);
    ~MarcaExecucao() { BackupEmAndamento = antes; }
    MarcaExecucao() = default;
    // A copy would put the old value back when it is destroyed, ending the mark while the run
    // still goes on.
    MarcaExecucao(const MarcaExecucao&) = delete;
    MarcaExecucao& operator=(const MarcaExecucao&) = delete;
};

} // namespace

void TBackupArq::Salvar()
{
    const MarcaExecucao marca;
    ExecutaBackup->setEnabled(false);
    Saida->setEnabled(false);
    WaitCursor espera;
    // Taken before the first table is copied: the recorded time is the start of the backup, so
    // records changed during the run count as later than it.
    const QDateTime momento = QDateTime::currentDateTime();
    const QList<LinhaCatalogoBackup> marcadas = Marcadas();
    IniciarStatus(int(marcadas.size()));
    // Gets the destination, a work folder under `tmp`, the progress callback and the repair
    // choice. The outcome comes back as the tables done and the failures, which are judged below.
    const ResultadoTabelas r = SalvarTabelas(marcadas, PastaAtual, PastaBase + "/tmp/copia",
                                             Andamento("Salvando "), CkReparar->isChecked());
    Progresso->setValue(Progresso->maximum());
    espera.release();
    ExecutaBackup->setEnabled(true);
    Saida->setEnabled(true);
    if (!r.completo()) {
        // A backup with a table missing is no backup: the last-backup date stays as it was.
        GravarLog("Backup", "Backup de Arquivos incompleto: " + r.falhas.join("; "));
        MostrarMensagem(NomeUsuario + ", o backup não foi concluído, estas tabelas não foram salvas:\r\n" +
                            r.falhas.join("\r\n"),
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    // Reached only when no table is missing. The dialog then closes, whereas an incomplete backup
    // leaves it open with the marks kept for another try.
    GravarUltimoBackup(momento);
    GravarLog("Backup",
              "Backup de Arquivos em " + PastaAtual + ": " + QString::number(r.feitas.size()) + " tabelas");
    MostrarMensagem(NomeUsuario + ", backup de " + QString::number(r.feitas.size()) +
                        " tabela(s) gravado em " + PastaAtual + " !!!",
                    "Atenção", "OK", {.cor = Verde});
    accept();
}

// Kept as a replaceable function, so a different ending can be put in its place; Restaurar tests
// it for being empty before the call.
std::function<void()> TBackupArq::EncerrarPrograma = [] { QCoreApplication::exit(0); };

// Asks for the right and two confirmations before it touches anything, then stops the timers,
// writes the tables back, logs the result and ends the program if any table was restored. Each
// "NAO" leaves with the timers still running.
void TBackupArq::Restaurar()
{
    // Writing the whole database back is the technician's right, not every backup maker's.
    if (!TemDireito("utilitariorestaurarbackup", true))
        return;
    if (MostrarMensagem(NomeUsuario +
                            ", Você está realizando uma operação Considerada Perigosa, pois os dados do "
                            "Back-up vão sobrepor os dados dos seus arquivos atuais, não há com o que se "
                            "preocupar desde que esteja certo do que vai fazer, portanto confirma "
                            "recuperação de Arquivos ?",
                        "Operação Perigosa", "ERRO1", {.cor = Vermelho, .padrao = "SIM"}) == "NAO")
        return;
    if (MostrarMensagem(NomeUsuario +
                            ", Para Realizar a Restauração será necessário seguir os passos abaixo: \r\n"
                            "1 - Se você está em Rede todos os usuários tem que sair do sistema. \r\n"
                            "2 - Ao final da Restauração o Sistema será desligado automaticamente.",
                        "Atenção", "?", {.cor = Amarelo, .padrao = "SIM"}) == "NAO")
        return;
    // No background work of this workstation while tables are written back: the clock would
    // start its backup (over the day's archives) in the middle of the restore.
    QList<QTimer*> emMarcha;
    // QvTempo may be null, and then there is nothing to remember. Only running timers are noted,
    // so that one which was already off is not switched on afterwards.
    if (QvTempo)
        for (QTimer* t : QvTempo->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (t->isActive())
                emMarcha << t;
    // Has to follow the loop above: a stopped timer no longer reports isActive, and the list of
    // those to start again would come out empty.
    PararTimers();
    const MarcaExecucao marca;
    ExecutaBackup->setEnabled(false);
    Saida->setEnabled(false);
    WaitCursor espera;
    const QList<LinhaCatalogoBackup> marcadas = Marcadas();
    IniciarStatus(int(marcadas.size()));
    const ResultadoTabelas r =
        RestaurarTabelas(marcadas, PastaAtual, PastaBase + "/tmp/copia", Andamento("Restaurando "));
    Progresso->setValue(Progresso->maximum());
    espera.release();
    ExecutaBackup->setEnabled(true);
    Saida->setEnabled(true);
    // Written for every outcome, with the failures added after the restored tables when there are
    // some.
    GravarLog("Restauração",
              "Restaurado de " + PastaAtual + ": " + r.feitas.join(", ") +
                  (r.falhas.isEmpty() ? QString() : " | não restaurado: " + r.falhas.join("; ")));
    if (!r.feitas.isEmpty()) {
        // Opening for writing creates the file, or empties an existing one, and nothing is written
        // into it. This `marca` hides the run's mark only inside these braces, and the file is
        // closed at their end.
        QFile marca(PastaBase + "/restaura.txt");
        marca.open(QIODevice::WriteOnly);
    }
    if (!r.falhas.isEmpty())
        MostrarMensagem(NomeUsuario + ", estas tabelas não foram restauradas e continuam como estavam:\r\n" +
                            r.falhas.join("\r\n"),
                        "Atenção", "OK", {.cor = Vermelho});
    // Nothing restored: the data are as they were and the screen stays for another try. Any
    // table restored ends the program, also when others failed: settings, rights and counters
    // read at login would otherwise go on beside the restored ones.
    if (r.feitas.isEmpty()) {
        // Starting without an argument keeps the interval each timer had before it was stopped.
        for (QTimer* t : emMarcha)
            t->start();
        return;
    }
    // With three tables restored and one failed, the user sees the red list of failures, not this
    // message, and then the notice of the shutdown.
    if (r.falhas.isEmpty())
        MostrarMensagem(NomeUsuario + ", " + QString::number(r.feitas.size()) + " tabela(s) restaurada(s) !!!",
                        "Atenção", "OK", {.cor = Verde});
    MostrarMensagem(NomeUsuario +
                        " O Sistema será Desligado agora, depois pode reativa-lo !!! Tecle (Enter).",
                    "Atenção", "ERRO", {.cor = Amarelo});
    // The dialog is accepted first, so its modal loop is already told to end when the program is
    // asked to exit.
    accept();
    if (EncerrarPrograma)
        EncerrarPrograma();
}
