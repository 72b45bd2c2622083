#pragma once

#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/custom_nfse.h"

#include <QStringList>

// The base of every operation that talks to a provider's web service. Execute builds the request
// (MontarXMLEnvio) and runs Enviar: correction by the collection's "CorrigirXml", request log,
// SOAP call, TratarRetorno, reply log, ExtrairRetorno into Response. Each step is a virtual
// operation a layout's item answers.
class TznSOAPItem : public TznXMLItem
{
public:
    void Execute(TznCustomNFSe& componente) override;
    QString NomeClasse() const override { return QStringLiteral("TznSOAPItem"); }

    QString GetXMLEnvio() const { return xmlEnvio_; }
    void SetXMLEnvio(const QString& xml) { xmlEnvio_ = xml; }
    QString GetArquivoEnvio() const { return arquivoEnvio_; }
    QString GetArquivoRetorno() const { return arquivoRetorno_; }

    virtual void ValidarEsquemaEnvio(TznCustomNFSe& componente, const QString& requisicao);
    virtual void LimparXml(TznCustomNFSe& componente, QString& requisicao);
    virtual void EscaparXmlEnvio(TznCustomNFSe& componente, QString& requisicao);
    virtual QString RetornaNomeServico() const = 0;
    virtual QString RetornaPrefixoArquivo() const = 0;
    virtual QString RetornaSoapActionName() const { return {}; }
    virtual QString RetornaNomeTemplate() const { return {}; }
    virtual TznVersaoSoap RetornaVersaoSoap() const { return TznVersaoSoap::Soap11; }
    virtual QString MontarXMLEnvio(TznCustomNFSe& componente);
    virtual int RetornaTipoServico() const = 0;
    virtual QString PrepararXMLEnvio(TznCustomNFSe& componente, const QString& xml);
    virtual QString ExtrairRetorno(TznCustomNFSe& componente, const QString& resposta);
    virtual QString EnviarSoap(TznCustomNFSe& componente, const QString& requisicao);
    virtual void Enviar(TznCustomNFSe& componente, const QString& requisicao);
    virtual void ListarRpsDoLote(const QString& xml, QStringList& lista);
    // One pointer file per RPS key in the print folder, holding the path of the request log.
    virtual void GerarXmlImpressao(const QString& arquivoEnvio, const QStringList& identificadores);
    virtual QString Envelopar(TznCustomNFSe& componente, const QString& requisicao);
    virtual QString ObterIdentificadorEnvio(const QString& requisicao);
    virtual QString TratarRetorno(TznCustomNFSe& componente, const QString& resposta);
    virtual QString ExtrairConteudoRetorno(const QString& texto);

    // The request put into the item's template: the template's "%s" take `xml`, escaped first
    // when the city's settings ask for escaped bodies.
    QString FormatarComTemplate(TznCustomNFSe& componente, const QString& xml,
                                const QString& arquivoTemplate);

private:
    QString xmlEnvio_, arquivoEnvio_, arquivoRetorno_;
};

// The reason of a SOAP fault in a reply (1.1 faultstring or 1.2 Reason), or empty.
QString MotivoFalhaSoap(const QString& resposta);
