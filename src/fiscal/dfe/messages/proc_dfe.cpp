/*
 * Joins a document with its authorisation protocol into one processed text. GerarXML reads the
 * document file, takes the key from its Id attribute and lets one of three private methods fill
 * XmlProtocolo: from a receipt answer, from a query answer or from the values the caller set. The
 * answer file that is named decides which one runs; with both named none does, and the result is
 * empty. The methods share the object's public fields, so chDFe has to be taken before the
 * protocol is built.
 */
#include "fiscal/dfe/messages/proc_dfe.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/texto_xml.h"

#include <QFile>
#include <QFileInfo>

namespace {

// An empty path and a file that cannot be opened raise the same message; a file that opens but
// holds nothing gives an empty text.
QString lerTexto(const QString& arquivo)
{
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw EZEDiDFeException(QStringLiteral("Arquivo não encontrado"));
    return QString::fromUtf8(f.readAll());
}

// The text between the first `de` and the next `ate` after it; empty when either is missing.
QString trecho(const QString& s, const QString& de, const QString& ate)
{
    const qsizetype i = s.indexOf(de);
    if (i < 0)
        return {};
    const qsizetype inicio = i + de.size();
    const qsizetype fim = s.indexOf(ate, inicio);
    return fim < 0 ? QString() : s.mid(inicio, fim - inicio);
}

// Matches only a start tag without prefix or attributes and takes its first occurrence in `s`. The
// text comes back as it stands, entities still escaped, so it can be written into another element
// without escaping it again.
QString conteudo(const QString& s, const QString& tag)
{
    return trecho(s, QLatin1Char('<') + tag + QLatin1Char('>'),
                  QStringLiteral("</") + tag + QLatin1Char('>'));
}

// The state of an IBGE code; the national environment's codes (90, 91) answer for the capital.
QString ufDoCodigo(int codigo)
{
    return codigo == 90 || codigo == 91 ? QStringLiteral("DF") : CUFtoUF(codigo);
}

// Writes `valor` as given: the caller escapes it, or passes text copied from an answer. An empty
// value still yields both tags.
QString elemento(const QString& tag, const QString& valor)
{
    return QLatin1Char('<') + tag + QLatin1Char('>') + valor + QStringLiteral("</") + tag + QLatin1Char('>');
}

} // namespace

// Relies on chDFe already holding the document's key. When no protocol carries that key,
// XmlProtocolo stays empty and GerarXML returns an empty text.
void TProcDFe::protocoloDoRecibo()
{
    if (!QFileInfo::exists(ArquivoRetornoRecibo))
        throw EZEDiDFeException(QStringLiteral("Arquivo não encontrado"));
    const auto doc = mensagem::Ler(lerTexto(ArquivoRetornoRecibo));
    if (!doc)
        return; // an answer that does not parse gives no protocol
    // With TagDocumento "NFe" these are "protNFe" and "chNFe". They are named locals because the
    // loop uses their constData pointers.
    const QByteArray prot = ("prot" + TagDocumento).toLatin1();
    const QByteArray ch = ("ch" + TagDocumento).toLatin1();
    // A batch's receipt lists one protocol per note, in any order: the document is joined only with
    // the protocol that carries its own key, never with another note's.
    for (const TZEDiXmlNode* p : mensagem::Filhos(doc->RootNode(), prot.constData())) {
        const TZEDiXmlNode* inf = mensagem::Filho(p, "infProt");
        if (mensagem::Texto(inf, ch.constData()) != chDFe)
            continue;
        nProt = mensagem::Texto(inf, "nProt");
        // A matching protocol without a number is not joined, and the search ends there all the
        // same.
        if (!nProt.trimmed().isEmpty())
            XmlProtocolo = mensagem::Elemento(p);
        return;
    }
}

void TProcDFe::protocoloDaConsulta()
{
    const QString t = lerTexto(ArquivoRetornoConsulta);
    const QString status = conteudo(t, QStringLiteral("cStat")).trimmed();
    // These three statuses take the number and the date from the cancellation group, any other
    // from the protocol group. The opening marker has no ">" so that it also matches a tag with
    // attributes, such as <infProt Id="...">.
    const QString parte =
        status == QStringLiteral("101") || status == QStringLiteral("151") || status == QStringLiteral("155")
            ? trecho(t, QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"))
            : trecho(t, QStringLiteral("<infProt"), QStringLiteral("</infProt>"));
    nProt = conteudo(parte, QStringLiteral("nProt"));
    const QString ch = QStringLiteral("ch") + TagDocumento;
    XmlProtocolo = QStringLiteral("<prot") + TagDocumento + QStringLiteral(" versao=\"") +
                   EscaparXml(Versao) + QStringLiteral("\"><infProt Id=\"ID") + EscaparXml(nProt) +
                   QStringLiteral("\">");
    for (const char* tag : {"tpAmb", "verAplic"})
        XmlProtocolo += elemento(QLatin1String(tag), conteudo(t, QLatin1String(tag)));
    XmlProtocolo += elemento(ch, conteudo(t, ch));
    for (const char* tag : {"dhRecbto", "nProt"})
        XmlProtocolo += elemento(QLatin1String(tag), conteudo(parte, QLatin1String(tag)));
    // Searched in the whole answer, where the first occurrence wins: cStat is the value tested
    // above, not one further down.
    for (const char* tag : {"digVal", "cStat", "xMotivo", "cMsg", "xMsg"})
        XmlProtocolo += elemento(QLatin1String(tag), conteudo(t, QLatin1String(tag)));
    XmlProtocolo += QStringLiteral("</infProt></prot") + TagDocumento + QLatin1Char('>');
}

void TProcDFe::protocoloDosValores()
{
    // A virtual authoriser ("SV…") speaks for the state of the key.
    QString uf = verAplic.left(2);
    if (uf == QStringLiteral("SV"))
        uf = ufDoCodigo(chDFe.left(2).toInt());
    // The state serves only to choose the offset: verAplic "SP..." gives SP, while "SV..." with a
    // key starting "35" looks up code 35. Without a valid date dhRecbto is written empty.
    const int codigoUF = UFtoCUF(uf);
    const QString recebimento = dhRecbto.isValid()
                                    ? dhRecbto.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                                          OffsetDoFuso(TimeZoneConf, codigoUF, dhRecbto)
                                    : QString();
    const QString ch = QStringLiteral("ch") + TagDocumento;
    XmlProtocolo = QStringLiteral("<prot") + TagDocumento + QStringLiteral(" versao=\"") +
                   EscaparXml(Versao) + QStringLiteral("\"><infProt Id=\"ID") + EscaparXml(nProt) +
                   QStringLiteral("\">") + elemento(QStringLiteral("tpAmb"), mensagem::AmbienteTexto(tpAmb)) +
                   elemento(QStringLiteral("verAplic"), EscaparXml(verAplic)) +
                   elemento(ch, EscaparXml(chDFe)) + elemento(QStringLiteral("dhRecbto"), recebimento) +
                   elemento(QStringLiteral("nProt"), EscaparXml(nProt)) +
                   elemento(QStringLiteral("digVal"), EscaparXml(digVal)) +
                   elemento(QStringLiteral("cStat"), QString::number(cStat)) +
                   elemento(QStringLiteral("xMotivo"), EscaparXml(xMotivo)) +
                   elemento(QStringLiteral("cMsg"), QString::number(cMsg)) +
                   elemento(QStringLiteral("xMsg"), EscaparXml(xMsg)) + QStringLiteral("</infProt></prot") +
                   TagDocumento + QLatin1Char('>');
}

QString TProcDFe::GerarXML()
{
    // The files are read only when both texts are empty. A caller that sets both skips the files;
    // with only one set, the result is empty.
    if (XmlDocumento.isEmpty() && XmlProtocolo.isEmpty()) {
        nProt = SomenteNumeros(nProt);
        const QString documento = lerTexto(ArquivoDocumento);
        // The key comes from the document and replaces what the caller put in chDFe:
        // Id="NFe3525..." gives "3525...".
        chDFe = trecho(documento, QStringLiteral("Id=\"") + TagDocumento, QStringLiteral("\""));
        if (chDFe.trimmed().isEmpty())
            throw EZEDiDFeException(QStringLiteral("Numero da chave da DFe:Nenhum valor informado"));
        const bool recibo = !ArquivoRetornoRecibo.isEmpty();
        const bool consulta = !ArquivoRetornoConsulta.isEmpty();
        if (!recibo && !consulta)
            protocoloDosValores();
        else if (recibo && !consulta)
            protocoloDoRecibo();
        else if (consulta && !recibo)
            protocoloDaConsulta();
        // Set after the protocol step, so an exception there leaves both texts empty and a later
        // call reads the files again.
        XmlDocumento = documento;
    }
    if (XmlDocumento.isEmpty() || XmlProtocolo.isEmpty())
        return {};
    // The document element from its start tag (name, one blank, its namespace) to its end tag.
    const qsizetype inicio = XmlDocumento.indexOf(QLatin1Char('<') + TagDocumento + QStringLiteral(" xmlns"));
    const QString fim = QStringLiteral("</") + TagDocumento + QLatin1Char('>');
    const qsizetype final_ = inicio < 0 ? -1 : XmlDocumento.indexOf(fim, inicio);
    if (final_ < 0)
        return {};
    // Whatever precedes the document element, such as an XML declaration, is left out, since it
    // could not stand inside another element. The length includes the end tag: start at 38,
    // "</NFe>" found at 500, 500 + 6 - 38 = 468 characters. DeclaracaoNamespace is a whole
    // attribute already and goes in unescaped.
    return QLatin1Char('<') + TagProcessado + QLatin1Char(' ') + DeclaracaoNamespace +
           QStringLiteral(" versao=\"") + EscaparXml(Versao) + QStringLiteral("\">") +
           XmlDocumento.mid(inicio, final_ + fim.size() - inicio) + XmlProtocolo + QStringLiteral("</") +
           TagProcessado + QLatin1Char('>');
}
