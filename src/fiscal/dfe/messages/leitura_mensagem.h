#pragma once

// How the answers of the authorities' services are read: the text is parsed safely, the root is
// taken whatever its name and namespace, children are found by local name in any namespace (the
// first one wins), texts are trimmed, integers come from the digits of the text (none: 0; a letter makes the
// answer unreadable), dates
// through the shared date reader (empty: no date) and the environment from "1"/"2".

#include "fiscal/dfe/tipos_dfe.h"
#include "fiscal/dfe/xml_document.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace mensagem {

// The answer parsed; none when the text is empty or not well-formed XML.
std::unique_ptr<TZEDiXmlDocument> Ler(const QString& texto);
// Reads an answer through `ler`, given its root: false when the text is empty, not well formed,
// or when reading raised; never raises itself.
bool LerResposta(const QString& texto, const std::function<void(const TZEDiXmlNode* raiz)>& ler);
// A request's element with its value escaped.
QString Campo(const char* tag, const QString& valor);

const TZEDiXmlNode* Filho(const TZEDiXmlNode* pai, const char* nome);
std::vector<const TZEDiXmlNode*> Filhos(const TZEDiXmlNode* pai, const char* nome);
QString Texto(const TZEDiXmlNode* pai, const char* nome);
qint64 Inteiro(const TZEDiXmlNode* pai, const char* nome);
double Decimal(const TZEDiXmlNode* pai, const char* nome);
// No date (a null date-time) for an empty or absent element.
QDateTime DataHora(const TZEDiXmlNode* pai, const char* nome);
TpcnTipoAmbiente Ambiente(const TZEDiXmlNode* pai, const char* nome = "tpAmb");
QString Atributo(const TZEDiXmlNode* no, const char* nome);
// The element's whole text, as it stands in the answer.
QString Elemento(const TZEDiXmlNode* no);
// The CNPJ child, else the CPF one.
QString CNPJouCPF(const TZEDiXmlNode* pai);

// The content of the first element of that local name (any prefix) in a SOAP answer, as it stands
// between its tags; an escaped or CDATA content comes back as XML. Empty when absent.
QString ConteudoDoElemento(const QString& texto, const QString& nome);

// "1" or "2" of the environment; text that is neither reads as production.
QString AmbienteTexto(TpcnTipoAmbiente ambiente);
TpcnTipoAmbiente AmbienteDoTexto(const QString& texto);
// The date-time of a log line, "DD/MM/YYYY hh:nn:ss"; empty for no date.
QString DataHoraLog(const QDateTime& d);
// A date read by the text reader (the zero date when absent) as no date.
QDateTime SemDataZero(const QDateTime& d);

} // namespace mensagem

// The namespace attribute of a model's layout ("xmlns=\"…/nfe\""), as the callers pass it.
inline const QString kNamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
inline const QString kNamespaceCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");
inline const QString kNamespaceMDFe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
inline QString AtributoNamespace(const QString& uri)
{
    return QStringLiteral("xmlns=\"") + uri + QLatin1Char('"');
}
