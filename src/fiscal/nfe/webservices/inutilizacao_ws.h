#pragma once

// The voiding of a range of NF-e or NFC-e numbers that will never be used: the signed request,
// the answer, and the processed voiding (request and answer joined) saved when the range is voided
// or was voided before.

#include "fiscal/nfe/webservices/nfe_web_service.h"

class TNFeInutilizacao : public TNFeWebService
{
public:
    explicit TNFeInutilizacao(TZEDiNFe& componente);
    QString NomeClasse() const override { return QStringLiteral("TNFeInutilizacao"); }

    QString CNPJ;
    int Modelo = 55, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
    const QString& Justificativa() const { return justificativa_; }
    // Trimmed; refused when empty or shorter than 15 characters (false when the log handler
    // took the refusal, and no justification is kept).
    bool setJustificativa(const QString& texto);

    QString ID, Protocolo, versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString XMLProcInutNFe, NomeArquivo;

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    QString justificativa_;
};
