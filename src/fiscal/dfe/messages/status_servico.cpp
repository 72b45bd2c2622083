/*
 * Builds the service-status request directly as text and reads the answer through
 * mensagem::LerResposta into the fields of the answer object.
 */
#include "fiscal/dfe/messages/status_servico.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"

QString TConsStatServ::GerarXML() const
{
    const QString raiz = QStringLiteral("consStatServ") + sufixo_;
    QString r = QLatin1Char('<') + raiz + QLatin1Char(' ') + atributoNamespace_ +
                QStringLiteral(" versao=\"") + EscaparXml(versao) + QStringLiteral("\"><tpAmb>") +
                mensagem::AmbienteTexto(tpAmb) + QStringLiteral("</tpAmb>");
    // The state code has its place between tpAmb and xServ, as the layout is a fixed sequence.
    if (comCUF_)
        r += QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
    return r + QStringLiteral("<xServ>STATUS</xServ></") + raiz + QLatin1Char('>');
}

// The fields are assigned only once the text has parsed, so an unreadable answer leaves the values
// of an earlier reading; check the result before using them.
bool TRetConsStatServ::LerXml()
{
    return mensagem::LerResposta(XmlRetorno, [&](const TZEDiXmlNode* r) {
        versao = mensagem::Atributo(r, "versao");
        tpAmb = mensagem::Ambiente(r);
        verAplic = mensagem::Texto(r, "verAplic");
        cStat = int(mensagem::Inteiro(r, "cStat"));
        xMotivo = mensagem::Texto(r, "xMotivo");
        cUF = int(mensagem::Inteiro(r, "cUF"));
        dhRecbto = mensagem::DataHora(r, "dhRecbto");
        tMed = int(mensagem::Inteiro(r, "tMed"));
        dhRetorno = mensagem::DataHora(r, "dhRetorno");
        xObs = mensagem::Texto(r, "xObs");
    });
}
