#pragma once

#include "fiscal/dfe/dfe_ssl.h"

#include <atomic>

// The HTTP provider of the fiscal web services, on libcurl over OpenSSL: the certificate as
// client certificate, proxy, time-outs and cancellation. Peers are always verified against the
// CA bundle (the system's store unless the settings name a file) with TLS 1.2 or later, and a
// redirect is followed only to the same server.
class TDFeHttpOpenSSL : public TDFeSSLHttpClass
{
public:
    explicit TDFeHttpOpenSSL(TDFeSSL& ssl);
    QString NomeClasse() const override { return QStringLiteral("TDFeHttpOpenSSL"); }
    std::unique_ptr<TDFeSSLHttpClass> NovaInstancia() const override;

    void ConfigurarConexao() override;
    QString DescricaoUltimoErro() override;
    void Executar() override;
    void Abortar() override { abortado_ = true; }

    // Fails with "<library version>, não suporta <choice>" for a protocol the library does not
    // offer or that is shut for safety (SSL 2 and 3, TLS 1.0 and 1.1).
    void VerificarVersaoTLS(TSSLType tipo);

    // The code libcurl's time-out is reported with, the one the web-service layer recognises.
    static constexpr int kCodigoTimeOut = 10060;
    // Whether a failure with this internal code came after the request had gone in whole: the
    // connection dropped before any answer, or the answer came too late. The authority may then
    // have taken the request; a failure to reach it (no connection, no handshake) never.
    static bool RespostaPerdida(int internalErrorCode);

private:
    QString erro_;
    std::atomic<bool> abortado_{false};
};
