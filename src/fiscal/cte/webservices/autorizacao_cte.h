#pragma once

// Authorisation of the loaded documents: the send (synchronous in 4.00, the document compressed
// with gzip and sent as Base64; a batch with a receipt in the older layouts), the receipt polling
// with its waits and retries, and the single receipt query.

#include "fiscal/cte/messages/consulta_situacao_cte.h"
#include "fiscal/cte/webservices/cte_web_service.h"
#include "fiscal/dfe/messages/recibo.h"
#include "fiscal/dfe/messages/retorno_envio.h"

#include <memory>

class TConhecimentos;

class TCTeRecepcao : public TCTeWebService
{
public:
    TCTeRecepcao(TZEDiCTe& componente, TConhecimentos& conhecimentos);
    QString NomeClasse() const override { return QStringLiteral("TCTeRecepcao"); }

    QString Lote;
    bool Sincrono = false;
    QString Recibo, Protocolo;
    QDateTime dhRecbto;
    int tMed = 0;

    void Clear() override;
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    cte::TModeloCTe kind() const;
    TConhecimentos& conhecimentos_;
    cte::TVersaoCTe versaoEnvio_ = cte::ve400;
    std::unique_ptr<TretEnvDFe> retornoLote_;
    std::unique_ptr<cte::TRetConsSitCTe> retornoSinc_;
};

// The receipt query both receipt services make: the request, the reading of the reply.
class TCTeConsultaRecibo : public TCTeWebService
{
public:
    TCTeConsultaRecibo(TZEDiCTe& componente, TConhecimentos& conhecimentos, unsigned char status);

    QString Recibo;
    int cMsg = 0;
    QString xMsg;
    const TRetConsReciDFe& Retorno() const { return *retorno_; }

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;

protected:
    // Reads the reply into the service; the status it says.
    int lerRecibo();
    QString linhasDoRecibo();
    TConhecimentos& conhecimentos_;
    std::unique_ptr<TRetConsReciDFe> retorno_;

private:
    unsigned char status_;
};

class TCTeRetRecepcao : public TCTeConsultaRecibo
{
public:
    TCTeRetRecepcao(TZEDiCTe& componente, TConhecimentos& conhecimentos);
    QString NomeClasse() const override { return QStringLiteral("TCTeRetRecepcao"); }

    QString Protocolo, ChaveCTe;
    // Reads of the receipt made by the last run.
    int Consultas = 0;

    void Clear() override;
    bool TratarResposta() override;
    void FinalizarServico() override {}
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;
    bool Executar() override;

private:
    bool finalizar();
};

class TCTeRecibo : public TCTeConsultaRecibo
{
public:
    TCTeRecibo(TZEDiCTe& componente, TConhecimentos& conhecimentos);
    QString NomeClasse() const override { return QStringLiteral("TCTeRecibo"); }

    bool TratarResposta() override;
    QString GerarMsgLog() override;
};
