#pragma once

// The component through which the MDF-e screen issues and manages cargo manifests (model 58): it
// owns the manifests, the event batch and the set of the authorities' services, and answers them:
// the services-table lookups, the schema files of the manifest, its modals and events, the status
// tests and the QR code. Failures of its operations are logged with "ERRO: " and raised unless
// the log handler takes them.

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/mdfe/component/configuracoes_mdfe.h"
#include "fiscal/mdfe/component/manifestos.h"
#include "fiscal/mdfe/messages/evento_mdfe.h"

#include <QHash>
#include <memory>

class TWebServicesMDFe;
class TZEDiMDFe;

// The DAMDFE printer the component is linked to (the printouts build on it); the link is kept on
// both sides.
class TZEDiMDFeDAMDFeClass
{
public:
    virtual ~TZEDiMDFeDAMDFeClass();
    // None: every manifest of the component's list.
    virtual void ImprimirDAMDFe(const mdfe::TMDFe* mdfe) = 0;
    virtual void ImprimirEVENTO(const mdfe::TMDFe* mdfe) = 0;
    TZEDiMDFe* ZEDiMDFe() const { return componente_; }

    // The layout the caller asks for; our printer lays out the portrait form whatever it holds.
    TpcnTipoImpressao TipoDAMDFe = tiSemGeracao;

private:
    friend class TZEDiMDFe;
    TZEDiMDFe* componente_ = nullptr;
};

class TZEDiMDFe : public TZEDiDFe
{
public:
    TZEDiMDFe();
    ~TZEDiMDFe() override;

    TConfiguracoesMDFe& Configuracoes()
    {
        return static_cast<TConfiguracoesMDFe&>(TZEDiDFe::Configuracoes());
    }

    TManifestos Manifestos{*this};
    mdfe::TEventoMDFe EventoMDFe;
    TWebServicesMDFe& WebServices() { return *webServices_; }
    unsigned char Status() const { return status_; }
    void SetStatus(unsigned char status);

    TZEDiMDFeDAMDFeClass* DAMDFE() const { return damdfe_; }
    void setDAMDFE(TZEDiMDFeDAMDFeClass* damdfe);

    // The one manifest of the list, signed, checked and sent (always synchronously); printed when
    // asked and confirmed.
    bool Enviar(qint64 lote, bool imprimir = true, bool sincrono = true);
    bool Enviar(const QString& lote, bool imprimir = true, bool sincrono = true);
    // The one event of the batch, completed from the loaded manifest where it lacks what it needs.
    bool EnviarEvento(qint64 idLote);
    void ImprimirEvento();
    QString GetURLQRCode(const mdfe::TMDFe& mdfe);

    static bool cStatConfirmado(int c) { return c == 100 || c == 150; }
    static bool cStatProcessado(int c) { return c == 100 || c == 110 || c == 150 || c == 301 || c == 302; }
    static bool cStatCancelado(int c) { return c == 101 || c == 151 || c == 155; }

    static mdfe::TSchemaMDFe IdentificaSchemaModal(const QString& xml);
    QString GerarNomeArqSchemaModal(const QString& xml, double versao);
    QString GerarNomeArqSchemaModal(mdfe::TModalMDFe modal, double versao);
    QString GerarNomeArqSchemaEvento(mdfe::TSchemaMDFe schema, double versao);
    QString GerarNomeArqSchema(mdfe::TLayOutMDFe layout, double versao);
    using TZEDiDFe::LerServicoDeParams;
    using TZEDiDFe::LerVersaoDeParams;
    // The version of a service for the settings' state and environment ("3.00").
    QString LerVersaoDeParams(mdfe::TLayOutMDFe layout);
    void LerServicoDeParams(mdfe::TLayOutMDFe layout, const QString& uf, TpcnTipoAmbiente ambiente,
                            double& versao, QString& url);

    QString GetNomeModeloDFe() override { return QStringLiteral("MDFe"); }
    QString GetNameSpaceURI() override;
    QString ObterNomeArquivoSchema(const QString& servico) override;
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     const QStringList* sCC = nullptr, const QStringList* anexos = nullptr,
                     const QByteArray* streamNFe = nullptr, const QString& nomeArq = {},
                     const QStringList* sReplyTo = nullptr, const QStringList* sBCC = nullptr) override;

private:
    QString arquivoSchema(const QString& pasta, const QString& nome);
    unsigned char status_ = 0;
    // The schema folder's files and the QR-code addresses, looked up once.
    QString pastaListada_;
    QStringList arquivosDaPasta_;
    QHash<QString, QString> urlsQRCode_;
    TZEDiMDFeDAMDFeClass* damdfe_ = nullptr;
    std::unique_ptr<TWebServicesMDFe> webServices_;
};
