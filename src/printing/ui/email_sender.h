#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Sends one e-mail through the shop's SMTP server: HTML body with embedded pictures (the
// HTML names picture n "cid:IMAGEn"), a plain-text alternative and attached files, over
// implicit TLS or STARTTLS when asked, always verifying the server's certificate. The
// caller waits with the screens still answering until the server has accepted the message,
// the exchange failed, the caller cancelled or the time limit passed; the outcome is left
// in EnvioFalhou and StatusMsg.
class TInternetEnviarEmail : public QObject
{
    Q_OBJECT
public:
    explicit TInternetEnviarEmail(QObject* owner = nullptr);

    struct Mensagem
    {
        QStringList anexos;
        QStringList imagens;
        int tempoLimite = 60; // seconds
        int modoSsl = 0;      // 0 none, 1 implicit TLS, 2 STARTTLS
        QString servidor;
        QString porta = "25";
        QString remetente; // envelope sender (MAIL FROM)
        QString de;        // From
        QString responderPara;
        QString para;
        QString copia;
        QString assunto;
        QString usuario;
        QString senha;
        QString referencia1;
        QString referencia2;
        QStringList html;
        QStringList texto;
    };

    void EnviarEmail(const Mensagem& mensagem);

    bool EnvioCompleto = false;
    bool EnvioFalhou = false;
    bool CancelarEnvio = false;
    qint64 BytesEnviados = 0;
    QString StatusMsg;
    // Certificate authorities that sign the server's certificate; empty: the system's store
    // (or the program-wide file below, when one is set).
    QString ArquivoAutoridades;
    static QString ArquivoAutoridadesPadrao;
    // Files attached before those of the message (the e-mail window's attachment list).
    QStringList anexosJanela;

    // The envelope recipients of the To and Cc texts: addresses separated by "," or ";"
    // outside double quotes (a quote after "\" does not count), trimmed, empty ones skipped.
    static QStringList Destinatarios(const QString& para, const QString& copia);

private:
    void falhouAntesDoEnvio(const Mensagem& m, const QString& status);
};

// A rejected e-mail becomes an organizer activity ("EMAIL REJEITADO") for its To address,
// unless one for that address is still open in `atendcli`.
void RegistrarEmailRejeitado(const QString& para, const QString& referencia1, const QString& referencia2);
