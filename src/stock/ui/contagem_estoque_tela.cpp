/*
 * Runs the stock count on a worker thread with its own database connection while the window stays
 * responsive and shows the progress. BtSigaClick picks the full or the quick count and hands it to
 * executar, which prepares the bars and passes it to ContagemEmSegundoPlano; that one waits in a
 * nested event loop and returns the result once the thread has ended. Status texts travel back as
 * queued calls, so the widgets are updated on the window's own thread. Reservations, customer ids
 * and messages are dealt with there after the count.
 */
#include "stock/ui/contagem_estoque_tela.h"

#include "core/config/settings_files.h"
#include "core/db/activity_log.h"
#include "core/db/record_utilities.h"
#include "core/documents/customer_helpers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "schema/table_registry.h"
#include "widgets/glyphs.h"
#include "widgets/screen_helpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

// Blocks its caller but not the event loop: clicks, repaints and timers still run during the wait,
// so callers must expect re-entry. The callback andamento runs on the calling thread, trabalho on
// the worker.
ResultadoContagem
ContagemEmSegundoPlano(const std::function<ResultadoContagem(Connection&, const StatusContagem&)>& trabalho,
                       const std::function<void(const QString&)>& andamento)
{
    auto conexao = std::make_unique<Connection>("Contagem");
    CopiarConexaoRede(*conexao);
    QEventLoop espera;
    // Lives on the calling thread, so calls queued to it run there. Being separate from espera, it
    // lets the status texts be flushed alone at the end.
    QObject receptor;
    ResultadoContagem resultado;
    std::atomic<bool> fim{false};
    const StatusContagem status = [&](const QString& texto) {
        // The text is captured by copy because the worker may have moved on when the call runs;
        // andamento can be a reference, since the queue is flushed before this function returns.
        QMetaObject::invokeMethod(
            &receptor,
            [&andamento, texto] {
                if (andamento)
                    andamento(texto);
            },
            Qt::QueuedConnection);
    };
    std::thread worker([&] {
        try {
            resultado = trabalho(*conexao, status);
        } catch (const std::exception& e) {
            // An exception leaving the thread's function would end the process, so its text goes
            // into the result, whose other fields keep their defaults.
            resultado.erro = QString::fromUtf8(e.what());
        }
        conexao->disconnect();
        fim = true;
        // Posted, not called directly: if the worker ends between the test of fim and exec(), the
        // quit waits in the queue and ends the loop once it starts. A direct quit() before exec()
        // would be lost.
        QMetaObject::invokeMethod(
            &espera, [&espera] { espera.quit(); }, Qt::QueuedConnection);
    });
    if (!fim)
        espera.exec();
    worker.join();
    // The last status texts still queued are shown before returning.
    QCoreApplication::sendPostedEvents(&receptor);
    return resultado;
}

namespace {

// The full count reads and writes the history table: a database that lacks it, or holds it
// without its recno, gets it made or brought up to its layout first. That comes before the
// count's unit of work, which a table's creation would end.
void GarantirSaldoHst(Connection& c)
{
    // Two ways lead to the creation: no recno column, or a missing-table error. Any other SqlError
    // goes on to the worker's handler and ends the job before the count starts.
    try {
        if (!c.query("show columns from saldohst like 'recno'").rows.empty())
            return;
    } catch (const SqlError& e) {
        if (!e.isMissingTable())
            throw;
    }
    (void)CriarTabelaRegistrada("CriaSaldoHst", &c);
}

} // namespace

TFrmContagemEstoque::TFrmContagemEstoque(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmContagemEstoque");
    setWindowTitle("Contagem de Estoque");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    LbProgresso = new QLabel(this);
    LbProgresso->setWordWrap(true);
    QFont negrito = LbProgresso->font();
    negrito.setBold(true);
    LbProgresso->setFont(negrito);
    PnProgresso = new QFrame(this);
    PnProgresso->setObjectName("PnProgresso");
    auto* andamento = new QVBoxLayout(PnProgresso);
    andamento->setContentsMargins(0, 0, 0, 0);
    Etapa = new QProgressBar(PnProgresso);
    Etapa->setObjectName("Etapa");
    // A successful full count takes four of the ten steps from BtSigaClick itself; further ones
    // come from empty status texts.
    Etapa->setRange(0, 10);
    Etapa->setValue(0);
    Progresso = new QProgressBar(PnProgresso);
    Progresso->setObjectName("Progresso");
    andamento->addWidget(Etapa);
    andamento->addWidget(Progresso);
    PnProgresso->setVisible(false);
    CkContarHistorico = new QCheckBox("Contar histórico", this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->appendPlainText(
        "1 - só é necessário contar histórico se foi enviado dados para arquivo morto ou já existirem "
        "dados lá.");
    Memo1->appendPlainText(
        "2 - checagem de integridade de arquivos de rede só é feito no servidor ou se só existir uma "
        "única máquina.");
    BtSiga = new QPushButton("Siga", this);
    BtSiga->setToolTip("Executar ( Alt + S )");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setToolTip("Saída ( esc )");
    for (QWidget* w :
         std::initializer_list<QWidget*>{LbProgresso, PnProgresso, CkContarHistorico, Memo1, BtSiga, BtSaida})
        layout->addWidget(w);
    resize(434, 246);
    BtSiga->setIcon(QIcon(QPixmap::fromImage(DesenharGlifo("siga32"))));
    BtSaida->setIcon(QIcon(QPixmap::fromImage(DesenharGlifo("saida32"))));
    connect(BtSiga, &QPushButton::clicked, this, [this] { BtSigaClick(true); });
    TempoSaida = new QTimer(this);
    TempoSaida->setSingleShot(true);
    TempoSaida->setInterval(20000);
    connect(TempoSaida, &QTimer::timeout, this, &QDialog::reject);
    connect(BtSaida, &QPushButton::clicked, this, [this] {
        TempoSaida->stop();
        reject();
    });
    AjustarTela(this);
}

// Alt+S runs the quick count (balances only); the full count is the button's.
void TFrmContagemEstoque::keyPressEvent(QKeyEvent* evento)
{
    // executar disables BtSiga while it waits, so this test also keeps the shortcut from starting
    // a second count inside the first.
    if (evento->key() == Qt::Key_S && evento->modifiers() == Qt::AltModifier && BtSiga->isEnabled()) {
        evento->accept();
        BtSigaClick(false);
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Either mode frees the window by itself, so it has to be created with new.
void TFrmContagemEstoque::MostraContagem(bool contarHistorico, const QString& modo)
{
    CkContarHistorico->setChecked(contarHistorico);
    if (modo == "M") {
        // Run modally, then freed once the service has let go of it.
        setAttribute(Qt::WA_DeleteOnClose, false);
        ExecModal(*this);
        deleteLater();
    } else {
        show();
    }
}

ResultadoContagem TFrmContagemEstoque::executar(
    const std::function<ResultadoContagem(Connection&, const StatusContagem&)>& trabalho)
{
    PnProgresso->setVisible(true);
    // One step per status text the count gives; the bar fills as they come. An empty text ends a
    // stage of the full count.
    Progresso->setRange(0, 40);
    Progresso->setValue(0);
    BtSiga->setEnabled(false);
    passos_ = 0;
    // Closing the window during the wait may free it; the pointer then turns null, and neither the
    // callback nor the lines after the wait touch its widgets.
    QPointer<TFrmContagemEstoque> eu(this);
    const ResultadoContagem r = ContagemEmSegundoPlano(trabalho, [eu](const QString& texto) {
        if (!eu)
            return;
        if (texto.isEmpty()) {
            eu->AvancarEtapa();
            return;
        }
        eu->LbProgresso->setText(texto);
        eu->Progresso->setValue(std::min(eu->Progresso->maximum(), ++eu->passos_));
    });
    if (!eu)
        return r;
    Progresso->setValue(Progresso->maximum());
    BtSiga->setEnabled(true);
    return r;
}

void TFrmContagemEstoque::AvancarEtapa()
{
    Etapa->setValue(std::min(Etapa->maximum(), Etapa->value() + 1));
}

ResultadoContagem TFrmContagemEstoque::BtSigaClick(bool completa)
{
    QElapsedTimer relogio;
    relogio.start();
    // Read before the worker starts and captured by value: the thread must not touch widgets.
    const bool historico = CkContarHistorico->isChecked();
    Etapa->setValue(0);
    if (completa) {
        AvancarEtapa();
        GravarLog("Contagem", "Contagem de Estoque");
    }
    const ResultadoContagem r = executar([completa, historico](Connection& c, const StatusContagem& s) {
        if (!completa)
            return ContagemRapida(c, historico, s);
        GarantirSaldoHst(c);
        return ContagemCompleta(c, historico, s);
    });
    // Taken before any result message opens, so the time a dialog waits for the user is not
    // counted.
    const QString duracao = DuracaoContagem(relogio.elapsed());
    if (r.ocupada) {
        MostrarMensagem(NomeUsuario +
                            ", outra estação está fazendo a contagem de estoque agora, aguarde ela terminar "
                            "e tente novamente !!!",
                        "Atenção", "OK", {.cor = Vermelho});
    } else if (!r.executada) {
        MostrarMensagem(NomeUsuario +
                            ", a contagem de estoque não foi concluída e nada foi alterado: " + r.erro,
                        "Atenção", "OK", {.cor = Vermelho});
    } else {
        RecalcularReservas();
        for (const QString& f : r.fragmentos)
            GravarLog("Fragmento", f);
        if (completa) {
            CorrigirIdCliente();
            AvancarEtapa();
            if (r.perdidos > 0)
                AvisarRegistrosPerdidos(r.perdidos, duracao);
            else
                LbProgresso->setText(NomeUsuario +
                                     ", contagem concluída com sucesso !!! duração da contagem = " + duracao);
            AvancarEtapa();
            GravarLog("Contagem Saldo", "Duração da Contagem = " + duracao);
            AvancarEtapa();
            // The result stays on screen for a while, then the window closes by itself.
            TempoSaida->start();
        }
    }
    // The quick count closes the window whatever the outcome. After a full one it closes by timer
    // on success and stays open on failure.
    if (!completa)
        close();
    return r;
}
