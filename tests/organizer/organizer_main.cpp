// The organizer's test program. Run with "--estacao <database> <nickname>" it is the second
// workstation of the messenger's cases: logged in as that user on the test's database, it waits
// for a message, opens the conversation from the alert, prints what it read and answers it.

#include "organizer/mensageiro_regras.h"
#include "organizer/troper_janelas.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/sql/clock.h"
#include "platform/ui/silent_abort.h"
#include "support/test_database.h"
#include "support/test_program.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <iostream>

namespace {

int EstacaoTroper(const QString& banco, const QString& apelido)
{
    Connection& rede = QvDbGlobal().Rede;
    rede.hostName = "localhost";
    rede.user = "root";
    rede.database = banco;
    rede.connect();
    NomeUsuario = apelido;
    AbrirJanelaTropper();
    // The alert names the sender; a click on it opens the conversation, whose read loop shows the
    // message; the answer goes back through the same table.
    QDeadlineTimer limite(120000);
    QPointer<TTroperDialogo> conversa;
    bool alertado = false;
    while (!limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        TTroperDisplay& alerta = JanelaTroperDisplay();
        if (!alertado && alerta.LbDisplay->text().startsWith("Mensagem")) {
            alertado = true;
            std::cout << "ALERTA " << alerta.LbDisplay->text().replace('\n', '|').toStdString() << std::endl;
            alerta.Abrir();
            if (JanelaTropper())
                conversa =
                    TTropperUsuario::Conversa(JanelaTropper()->Tree->topLevelItem(alerta.Indice)->text(0));
        }
        if (conversa && !conversa->rich->toPlainText().trimmed().isEmpty()) {
            const QStringList linhas = conversa->rich->toPlainText().split('\n');
            const QString texto = linhas.value(1);
            std::cout << "LIDA " << texto.toStdString() << std::endl;
            conversa->MemoDigitacao->setPlainText("recebido: " + texto);
            conversa->BtEnviarClick();
            conversa->close();
            FecharJanelaTropper();
            return 0;
        }
    }
    std::cout << "SEM MENSAGEM" << std::endl;
    FecharJanelaTropper();
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && QString::fromUtf8(argv[1]) == "--estacao") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        Application app(argc, argv);
        Clock::setInstant(true);
        TestServer::configureConnections();
        return EstacaoTroper(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]));
    }
    return ZefraTestMain(argc, argv);
}
