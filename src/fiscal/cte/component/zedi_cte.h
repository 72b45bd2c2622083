#pragma once

// The component through which the CT-e form issues CT-e (model 57), CT-e OS (67), GTV-e (64) and
// the simplified CT-e: it owns the documents, the event batch, the voiding record and the set of
// SEFAZ services, and answers them: the services-table lookups, the schema files, the status
// tests, the QR code and the DACTE's contingency key. Failures of its batch operations are logged
// with "ERRO: " and raised unless the log handler takes them.

#include "fiscal/cte/component/configuracoes_cte.h"
#include "fiscal/cte/component/conhecimentos.h"
#include "fiscal/cte/component/dacte_link.h"
#include "fiscal/cte/messages/evento_cte.h"
#include "fiscal/cte/messages/inutilizacao_cte.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/dfe_exception.h"

#include <QHash>

#include <memory>
#include <string_view>

class TWebServicesCTe;

class EZEDiCTeException : public EZEDiDFeException
{
public:
    using EZEDiDFeException::EZEDiDFeException;
};

class TZEDiCTe : public TZEDiDFe
{
public:
    TZEDiCTe();
    ~TZEDiCTe() override;

    TConfiguracoesCTe& Configuracoes() { return static_cast<TConfiguracoesCTe&>(TZEDiDFe::Configuracoes()); }

    TConhecimentos Conhecimentos{*this};
    cte::TEventoCTe EventoCTe;
    cte::TinutCTe InutCTe;
    TWebServicesCTe& WebServices() { return *webServices_; }
    unsigned char Status() const { return status_; }
    void SetStatus(unsigned char codigo);

    TZEDiCTeDACTEClass* DACTE() const { return dacte_; }
    // Links both sides: the DACTE prints for this component from then on, and the one linked
    // before, when it still printed for this component, prints for none.
    void SetDACTE(TZEDiCTeDACTEClass* dacte);

    QString NomeModelo() const;
    QString GetNomeModeloDFe() override { return NomeModelo(); }
    QString GetNameSpaceURI() override;
    QString ObterNomeArquivoSchema(const QString& servico) override;
    // The services table's UF for the status service (the contingency authorisers by form).
    QString UFServico() const;
    void LerServicoDeParams(const QString& servico, double& versao, QString& url);
    QString LerVersaoDeParams(const QString& servico);
    QString ArquivoSchema(const QString& servico, double versao);
    static cte::TSchemaCTe SchemaDoModal(const QString& xml);
    // The schema of a modal element ("rodo", "aereo", ...); schErro for any other.
    static cte::TSchemaCTe SchemaDaTagModal(std::string_view tag);
    QString ArquivoSchemaModal(const QString& xml, double versao);
    QString ArquivoSchemaEvento(cte::TSchemaCTe schema, double versao);
    static bool StatusAutorizado(int cStat) { return cStat == 100 || cStat == 150; }
    static bool StatusProcessado(int cStat) { return cStat == 100 || cStat == 150; }
    static bool StatusCancelado(int cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }
    QString GetURLQRCode(const cte::TCTe& cte);

    bool EnviarLote(qint64 lote, bool imprimir = true, bool sincrono = false);
    bool Enviar(const QString& lote, bool imprimir = true, bool sincrono = false);
    bool EnviarEvento(qint64 idLote);
    void ImprimirEvento();
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     const QStringList* sCC = nullptr, const QStringList* anexos = nullptr,
                     const QByteArray* streamNFe = nullptr, const QString& nomeArq = {},
                     const QStringList* sReplyTo = nullptr, const QStringList* sBCC = nullptr) override;

private:
    unsigned char status_ = 0;
    // The QR-code addresses read from the services table, by table, state and environment.
    QHash<QString, QString> enderecosQRCode_;
    TZEDiCTeDACTEClass* dacte_ = nullptr;
    std::unique_ptr<TWebServicesCTe> webServices_;
};

// The 36-character contingency key the DACTE prints: digits, with the letters of a taker's
// alphanumeric CNPJ.
QString DefinirUFDACTE(const cte::TCTe& cte);
