/*
 * Joins the request that manages the codes, reads the answer in XmlRetorno into a list of codes,
 * and masks codes in message text. Request and answer objects share no state; XmlRetorno must be
 * set before LerXml.
 */
#include "fiscal/nfe/messages/csc.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"

#include <QRegularExpression>

QString TAdmCSCNFCe::GerarXML() const
{
    QString r = QStringLiteral("<admCscNFCe ") + AtributoNamespace(kNamespaceNFe) +
                QStringLiteral(" versao=\"") + EscaparXml(versao) + QStringLiteral("\"><tpAmb>") +
                mensagem::AmbienteTexto(tpAmb) + QStringLiteral("</tpAmb><indOp>") +
                QString::fromStdString(nfe::indOpToStr(indOp)) + QStringLiteral("</indOp><raizCNPJ>") +
                EscaparXml(raizCNPJ) + QStringLiteral("</raizCNPJ>");
    // Only a revocation names a code. The id is padded to six digits, 7 becoming 000007, and a
    // longer number is kept whole.
    if (indOp == nfe::ioRevogaCSC)
        r += QStringLiteral("<dadosCsc><idCsc>") +
             QString::number(idCsc).rightJustified(6, QLatin1Char('0')) +
             QStringLiteral("</idCsc><codigoCsc>") + EscaparXml(codigoCsc) +
             QStringLiteral("</codigoCsc></dadosCsc>");
    return r + QStringLiteral("</admCscNFCe>");
}

bool TRetAdmCSCNFCe::LerXml()
{
    return mensagem::LerResposta(XmlRetorno, [&](const TZEDiXmlNode* r) {
        versao = mensagem::Atributo(r, "versao");
        tpAmb = mensagem::Ambiente(r);
        bool ok = true;
        indOp = nfe::StrToindOp(ok, mensagem::Texto(r, "indOp").toStdString());
        cStat = int(mensagem::Inteiro(r, "cStat"));
        xMotivo = mensagem::Texto(r, "xMotivo");
        // Emptied first, so a second reading does not add to the codes of the first.
        dadosCsc.Clear();
        for (const TZEDiXmlNode* d : mensagem::Filhos(r, "dadosCsc")) {
            TRetdadosCscCollectionItem& item = dadosCsc.New();
            item.idCsc = int(mensagem::Inteiro(d, "idCsc"));
            item.codigoCsc = mensagem::Texto(d, "codigoCsc");
        }
    });
}

QString OcultarCodigosCsc(const QString& xml)
{
    // Accepts a namespace prefix and an empty value. The mask is always eight asterisks, so it
    // does not show the code's length.
    static const QRegularExpression codigo(QStringLiteral("(<(?:\\w+:)?codigoCsc>)[^<]*(</)"));
    return QString(xml).replace(codigo, QStringLiteral("\\1********\\2"));
}
