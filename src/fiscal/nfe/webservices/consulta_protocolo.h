#pragma once

// The situation of one NF-e or NFC-e by its access key: authorised, cancelled (by the older
// cancellation answer or by an event), denied or unknown. A note of the component with that key is
// repaired: its protocol, its processed document, the note joined with its events and the events
// one file each.

#include "fiscal/nfe/messages/consulta_situacao.h"
#include "fiscal/nfe/webservices/nfe_web_service.h"

#include <memory>

class TNotasFiscais;

class TNFeConsulta : public TNFeWebService
{
public:
    TNFeConsulta(TZEDiNFe& componente, TNotasFiscais& notas);
    QString NomeClasse() const override { return QStringLiteral("TNFeConsulta"); }

    const QString& NFeChave() const { return chave_; }
    // Refuses a text whose digits are not a valid access key: "Chave "<text>" inválida.".
    void setNFeChave(const QString& chave);
    bool ExtrairEventos = false;

    QString Protocolo;
    QDateTime dhRecbto;
    QString xMotivo, versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString XMLNFeDFe;
    TProcDFe& procNFe() { return *procNFe_; }
    TRetCancNFe retCancNFe;
    ColecaoDFe<TRetEventoNFeCollectionItem>& procEventoNFe() { return *eventos_; }

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarUFSoap() override;
    QString GerarPrefixoArquivo() override;

private:
    void salvarEventos(const QString& eventos);
    TNotasFiscais& notas_;
    QString chave_;
    std::unique_ptr<TProcDFe> procNFe_;
    std::unique_ptr<ColecaoDFe<TRetEventoNFeCollectionItem>> eventos_;
};
