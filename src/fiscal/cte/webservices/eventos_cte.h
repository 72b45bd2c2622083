#pragma once

// The event service (sign, check against the event schema and the detail's own schema, send, and
// turn a registered event into a processed event file) and the national distribution of the
// documents and events of interest to a taxpayer.

#include "fiscal/cte/messages/retorno_evento_cte.h"
#include "fiscal/cte/webservices/cte_web_service.h"
#include "fiscal/dfe/messages/distribuicao.h"

#include <QStringList>
#include <memory>

class TCTeEnvEvento : public TCTeWebService
{
public:
    TCTeEnvEvento(TZEDiCTe& componente, cte::TEventoCTe& evento);
    QString NomeClasse() const override { return QStringLiteral("TCTeEnvEvento"); }

    qint64 idLote = 0;
    // The event of the batch this request carries (the layout sends one event per request);
    // -1: the batch's last one.
    int Indice = -1;
    QString CNPJ, IE;
    cte::TRetEventoCTe& Retorno() { return *retorno_; }

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    int indiceEnviado() const;
    cte::TEventoCTe& evento_;
    std::unique_ptr<cte::TRetEventoCTe> retorno_;
    const cte::TipoEventoCTe* tipoDetalhe_ = nullptr;
};

class TDistribuicaoDFeCTe : public TCTeWebService
{
public:
    explicit TDistribuicaoDFeCTe(TZEDiCTe& componente);
    QString NomeClasse() const override { return QStringLiteral("TDistribuicaoDFe"); }

    int cUFAutor = 0;
    QString CNPJCPF, ultNSU, NSU, chCTe;
    QString NomeArq;
    QStringList ListaArqs;
    TRetDistDFeInt& RetDistDFeInt() { return *retorno_; }

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgFalha(const std::exception&) override;

private:
    std::unique_ptr<TRetDistDFeInt> retorno_;
};
