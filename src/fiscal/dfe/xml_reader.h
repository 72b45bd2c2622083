#pragma once

#include "fiscal/dfe/tipo_campo.h"
#include "fiscal/dfe/tipos_dfe.h"
#include "fiscal/dfe/xml_document.h"

#include <QVariant>
#include <memory>

class TSignature;

// The conversions shared by the DOM-based readers. Date kinds give a QDateTime (the zero date
// when empty), hour kinds a QTime, integers a qint64, decimals a double, booleans a bool.
QVariant ObterConteudoTag(const TZEDiXmlNode* no, TpcnTipoCampo tipo);
QString ObterConteudoAtributo(const TZEDiXmlAttribute* atributo);
QString ObterCNPJCPF(const TZEDiXmlNode* no);
QString TipoAmbienteToStr(TpcnTipoAmbiente ambiente);
TpcnTipoAmbiente StrToTipoAmbiente(bool& ok, const QString& texto);
// Fills a signature from a Signature element (nothing when there is none).
void LerSignature(const TZEDiXmlNode* no, TSignature& assinatura);

// The base of the DOM-based fiscal readers.
class TZEDiXmlReader
{
public:
    TZEDiXmlReader() : documento_(std::make_unique<TZEDiXmlDocument>()) {}
    virtual ~TZEDiXmlReader() = default;

    TZEDiXmlDocument& Documento() { return *documento_; }
    QString LerCNPJCPF(const TZEDiXmlNode* no) const { return ObterCNPJCPF(no); }
    QVariant ObterConteudo(const TZEDiXmlNode* no, TpcnTipoCampo tipo) const
    {
        return ObterConteudoTag(no, tipo);
    }
    virtual bool LerXml() = 0;

private:
    std::unique_ptr<TZEDiXmlDocument> documento_;
};
