#pragma once

#include <QProcess>
#include <QString>
#include <memory>

// A local HTTPS server on 127.0.0.1 with the test CA's server certificate (started for the life
// of the object). With `exigirCliente` it asks for a client certificate of the test CA; with
// `oferecerHttp2` its TLS offers HTTP/2 as well as HTTP/1.1 (it speaks only the latter).
class ServidorTeste
{
public:
    explicit ServidorTeste(bool exigirCliente, bool http = false, bool oferecerHttp2 = false);
    ~ServidorTeste();
    int Porta() const { return porta_; }
    qint64 Pid() const { return processo_->processId(); }
    QString Url(const QString& caminho) const;

private:
    std::unique_ptr<QProcess> processo_;
    int porta_ = 0;
    bool http_ = false;
};
