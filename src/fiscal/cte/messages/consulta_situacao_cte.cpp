/*
 * Builds the status query of one CT-e as text and reads the reply back into an object. The caller
 * puts the reply in XmlRetorno and calls LerXml, which copies the values out of the parsed tree
 * inside a callback. The general cStat is read before the protocol and the cancellation because it
 * decides whether those two are read at all. Two converters carry date-times between Qt and the
 * model, one in each direction.
 */
#include "fiscal/cte/messages/consulta_situacao_cte.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"

namespace cte {

using namespace mensagem;

dfe::DataHora DataHoraDoModelo(const QDateTime& d)
{
    if (!d.isValid())
        return {};
    dfe::DataHora r{d.date().year(), d.date().month(),  d.date().day(),
                    d.time().hour(), d.time().minute(), d.time().second()};
    // Qt gives the offset in seconds and the model keeps minutes: -10800 becomes -180.
    // DataHoraDaResposta multiplies by 60 to go back.
    return r.comOffset(d.offsetFromUtc() / 60);
}

QDateTime DataHoraDaResposta(const dfe::DataHora& d)
{
    if (!d.temData())
        return {};
    const QDate data(d.ano, d.mes, d.dia);
    const QTime hora(d.hora, d.minuto, d.segundo);
    return d.temOffset ? QDateTime(data, hora, Qt::OffsetFromUTC, d.offsetMinutos * 60) : QDateTime(data, hora);
}

QString TConsSitCTe::GerarXML() const
{
    return QStringLiteral("<consSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"") + Versao +
           QStringLiteral("\">") + Campo("tpAmb", AmbienteTexto(tpAmb)) +
           QStringLiteral("<xServ>CONSULTAR</xServ>") + Campo("chCTe", chCTe) +
           QStringLiteral("</consSitCTe>");
}

bool TRetConsSitCTe::LerXml()
{
    if (XmlRetorno.isEmpty())
        return false;
    // The callback can be given a null root, so the result of LerResposta is not enough alone:
    // temRaiz records that there was something to read.
    bool temRaiz = false;
    const bool lido = LerResposta(XmlRetorno, [this, &temRaiz](const TZEDiXmlNode* raiz) {
        if (!raiz)
            return;
        temRaiz = true;
        Versao = Atributo(raiz, "versao");
        verAplic = Texto(raiz, "verAplic");
        tpAmb = Ambiente(raiz);
        cUF = int(Inteiro(raiz, "cUF"));
        nRec = Texto(raiz, "nRec");
        cStat = int(Inteiro(raiz, "cStat"));
        xMotivo = Texto(raiz, "xMotivo");
        dhRecbto = mensagem::DataHora(raiz, "dhRecbto");
        chCTe = Texto(raiz, "chCTe");
        // A protCTe under any other cStat is passed over. With 101 both this block and the infCanc
        // one below can run, with 100 only this one.
        static const int comProtocolo[] = {100, 101, 104, 150, 151, 155};
        const TZEDiXmlNode* prot = Filho(raiz, "protCTe");
        if (prot &&
            std::find(std::begin(comProtocolo), std::end(comProtocolo), cStat) != std::end(comProtocolo)) {
            // The element's text is kept even when there is no infProt to take values from.
            XMLprotCTe = Elemento(prot);
            if (const TZEDiXmlNode* inf = Filho(prot, "infProt")) {
                protCTe.tpAmb = Ambiente(inf);
                protCTe.verAplic = Texto(inf, "verAplic").toStdString();
                protCTe.chCTe = Texto(inf, "chCTe").toStdString();
                protCTe.dhRecbto = DataHoraDoModelo(mensagem::DataHora(inf, "dhRecbto"));
                protCTe.nProt = Texto(inf, "nProt").toStdString();
                protCTe.digVal = Texto(inf, "digVal").toStdString();
                protCTe.cStat = int(Inteiro(inf, "cStat"));
                protCTe.xMotivo = Texto(inf, "xMotivo").toStdString();
                // The authority's message: beside infProt, where the reply layout puts it, or inside.
                const TZEDiXmlNode* fisco = Filho(prot, "infFisco");
                if (!fisco)
                    fisco = Filho(inf, "infFisco");
                if (fisco) {
                    protCTe.cMsg = int(Inteiro(fisco, "cMsg"));
                    protCTe.xMsg = Texto(fisco, "xMsg").toStdString();
                }
            }
        }
        // Reset on each read, so a cancellation status from an earlier reply does not survive in
        // the same object.
        retCancCTe.cStat = 0;
        const TZEDiXmlNode* canc = Filho(raiz, "infCanc");
        if (canc && (cStat == 101 || cStat == 151 || cStat == 155)) {
            retCancCTe.tpAmb = Ambiente(canc);
            retCancCTe.verAplic = Texto(canc, "verAplic");
            retCancCTe.cStat = int(Inteiro(canc, "cStat"));
            retCancCTe.xMotivo = Texto(canc, "xMotivo");
            retCancCTe.cUF = int(Inteiro(canc, "cUF"));
            retCancCTe.chCTe = Texto(canc, "chCTe");
            retCancCTe.dhRecbto = mensagem::DataHora(canc, "dhRecbto");
            retCancCTe.nProt = Texto(canc, "nProt");
        }
        // Emptied first, or a second read would add its events to those of the first. Each entry
        // receives its element's text before its own LerXml runs.
        procEventoCTe.Clear();
        for (const TZEDiXmlNode* ev : Filhos(raiz, "procEventoCTe")) {
            TRetEventoCTe& r = procEventoCTe.New();
            r.Leitor = Elemento(ev);
            r.XmlProcessado = r.Leitor;
            r.LerXml();
        }
    });
    return lido && temRaiz;
}

} // namespace cte
