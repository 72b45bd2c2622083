#pragma once

// The component through which the screens issue and manage NF-e (model 55) and NFC-e (model 65):
// it owns the notes, the event list, the voiding request and the set of the authorities'
// services, and answers them: the services-table lookups, schema files, the authorisation-service
// choice, the status tests, the DANFE contingency data and the NFC-e QR code and consultation
// address. Failures of its batch operations are logged with "ERRO: " and raised unless the log
// handler takes them.

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/nfe/component/configuracoes_nfe.h"
#include "fiscal/nfe/component/danfe_report.h"
#include "fiscal/nfe/component/nota_fiscal.h"
#include "fiscal/nfe/messages/evento_nfe.h"
#include "fiscal/nfe/messages/inutilizacao.h"

#include <memory>
#include <optional>

class TWebServices;

struct TCartaCorrecao
{
    nfe::TEventoNFe Evento;
};

class TZEDiNFe : public TZEDiDFe
{
public:
    TZEDiNFe();
    ~TZEDiNFe() override;

    TConfiguracoesNFe& Configuracoes() { return static_cast<TConfiguracoesNFe&>(TZEDiDFe::Configuracoes()); }

    TNotasFiscais NotasFiscais{*this};
    TCartaCorrecao CartaCorrecao;
    nfe::TEventoNFe EventoNFe;
    TinutNFe InutNFe;
    unsigned char Status() const { return status_; }
    TWebServices& WebServices() { return *webServices_; }

    TZEDiDFeDANFeReport* DANFE() const { return danfe_; }
    void setDANFE(TZEDiDFeDANFeReport* danfe);

    // Batches: signed, checked against the schema, sent; printed when asked and authorised.
    bool Enviar(qint64 lote, bool imprimir = true, bool sincrono = false, bool zipado = false);
    bool EnviarLote(const QString& lote, bool imprimir = true, bool sincrono = false, bool zipado = false);
    bool EnviarEvento(qint64 idLote);
    // The protocol query, for the key or for every loaded note. True when every query was made,
    // whatever SEFAZ answered; false when a failure the log handler took stopped one.
    bool Consultar(const QString& chave = {}, bool extrairEventos = false);
    bool DistribuicaoDFe(int cUFAutor, const QString& cnpjCpf, const QString& ultNSU, const QString& nsu,
                         const QString& chave = {});
    bool DistribuicaoDFeCompleta(int cUFAutor, const QString& cnpjCpf, const QString& ultNSU,
                                 const QString& nsu, const QString& chave = {});
    bool DistribuicaoDFePorChave(int cUFAutor, const QString& cnpjCpf, const QString& chave);

    static bool CStatDeAutorizacao(int cStat) { return cStat == 100 || cStat == 150; }
    static bool CStatDeProcessamento(int cStat) { return cStat == 100 || cStat == 150; }
    static bool CStatDeCancelamento(int cStat)
    {
        return cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155;
    }
    static bool UsaAutorizacao(nfe::TpcnVersaoDF versao, nfe::TpcnModeloDF modelo, int cUF);
    QString VersaoDoServico(nfe::TLayOutNFe layout);
    // The services-table entry of a layout for this component's model and settings.
    void EnderecoDoServico(nfe::TLayOutNFe layout, double& versao, QString& url, QString& servico,
                           QString& soapAction);
    // The UF key of the services table: the contingency authoriser under its emission forms.
    QString ChaveUFServico(const QString& uf);
    QString ArquivoSchema(nfe::TLayOutNFe layout, double versao);
    QString ArquivoSchemaEvento(nfe::TSchemaNFe schema, double versao);
    void MudarStatus(unsigned char status);
    QString DadosContingenciaDANFE(const nfe::TNFe& nota) const;

    // The NFC-e QR code and consultation address.
    static nfe::TpcnVersaoQrCode VersaoQRCodeEfetiva(nfe::TpcnVersaoQrCode configurada,
                                                     nfe::TpcnVersaoDF layout);
    QString GetURLQRCode(const nfe::TNFe& nota);
    QString GetURLQRCodePorParametros(int cUF, TpcnTipoAmbiente ambiente, const QString& chave,
                                      const QString& destinatario, const QDateTime& emissao, double vNF,
                                      double vICMS, const QString& digestValue, double versaoLayout);
    QString GetURLConsultaNFCe(int cUF, TpcnTipoAmbiente ambiente, double versaoLayout);

    QString GetNomeModeloDFe() override;
    QString GetNameSpaceURI() override;
    QString ObterNomeArquivoSchema(const QString& servico) override;
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     const QStringList* sCC = nullptr, const QStringList* anexos = nullptr,
                     const QByteArray* streamNFe = nullptr, const QString& nomeArq = {},
                     const QStringList* sReplyTo = nullptr, const QStringList* sBCC = nullptr) override;

private:
    QString urlQRCode(int cUF, TpcnTipoAmbiente ambiente, nfe::TpcnVersaoQrCode versao);
    QString cscParaQRCode() const;
    unsigned char status_ = 0;
    TZEDiDFeDANFeReport* danfe_ = nullptr;
    std::unique_ptr<TWebServices> webServices_;
};

// The words a form's status bar shows for the component's status (0 idle to 7 receipt query);
// none for another status, which leaves the bar as it is.
std::optional<QString> TextoStatusNFe(int status);
