/*
 * Writes the query for a batch's receipt and reads the answer to it. The request is built in
 * Gerador, whose alert list decides the result. The answer goes through Leitor from the outside
 * in: the root, then each protocol group, then the infProt inside it, so each extraction has to
 * come before the fields that depend on it. The protocols end up as items of ProtDFe.
 */
#include "fiscal/dfe/messages/recibo.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"

bool TConsReciDFe::GerarXML()
{
    // Alerts and text of an earlier call are dropped first, or an old alert would make this call
    // return false.
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("consReci") + sufixo_ + QLatin1Char(' ') + atributoNamespace_ +
                   QStringLiteral(" versao=\"") + EscaparXml(versao) + QLatin1Char('"'));
    Gerador.wCampo(ctTexto, QStringLiteral("BP03"), QStringLiteral("tpAmb"), 1, 1, 1,
                   mensagem::AmbienteTexto(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(ctDigitos, QStringLiteral("BP04"), QStringLiteral("nRec"), 15, 15, 1, nRec,
                   QStringLiteral("Numero do recibo"));
    Gerador.wGrupo(QStringLiteral("/consReci") + sufixo_);
    return Gerador.ListaDeAlertas.isEmpty();
}

namespace {
// The 64-bit conversion gives 0 for a value that is not a number; the result is then narrowed to
// int.
int inteiroDoLeitor(TLeitor& l, const QString& tag)
{
    return int(l.rCampo(ctInteiro, tag).toLongLong());
}
} // namespace

// False means that the root was not found or that reading raised; fields read before the exception
// keep their new values.
bool TRetConsReciDFe::LerXml()
{
    try {
        if (Leitor.rExtrai(1, QStringLiteral("retConsReci") + SufixoTag).isEmpty())
            return false;
        versao = Leitor.rAtributo(QStringLiteral("versao"), QStringLiteral("retConsReci") + SufixoTag);
        tpAmb = mensagem::AmbienteDoTexto(Leitor.rCampo(ctTexto, QStringLiteral("tpAmb")).toString());
        verAplic = Leitor.rCampo(ctTexto, QStringLiteral("verAplic")).toString();
        nRec = Leitor.rCampo(ctTexto, QStringLiteral("nRec")).toString();
        cStat = inteiroDoLeitor(Leitor, QStringLiteral("cStat"));
        xMotivo = Leitor.rCampo(ctTexto, QStringLiteral("xMotivo")).toString();
        cUF = inteiroDoLeitor(Leitor, QStringLiteral("cUF"));
        cMsg = inteiroDoLeitor(Leitor, QStringLiteral("cMsg"));
        xMsg = Leitor.rCampo(ctTexto, QStringLiteral("xMsg")).toString();
        // Protocols count only in a processed batch: an answer still "in process" may carry
        // groups of a previous state.
        if (cStat != 104)
            return true;
        const QString grupoProt = QStringLiteral("prot") + SufixoTag;
        // `n` is the occurrence wanted, counted from 1. With two protocols, 1 and 2 return groups
        // and 3 returns an empty text, which ends the loop.
        for (int n = 1;; ++n) {
            const QString grupo = Leitor.rExtrai(2, grupoProt, {}, n);
            if (grupo.isEmpty())
                break;
            TProtDFeCollectionItem& p = ProtDFe.New();
            p.XmlProtocolo = grupo;
            // A group without infProt still leaves an item, with its text in XmlProtocolo and the
            // other fields at their defaults, cStat 0 among them.
            if (Leitor.rExtrai(3, QStringLiteral("infProt")).isEmpty())
                continue;
            p.Id = Leitor.rAtributo(QStringLiteral("Id"), QStringLiteral("infProt"));
            p.tpAmb = mensagem::AmbienteDoTexto(Leitor.rCampo(ctTexto, QStringLiteral("tpAmb")).toString());
            p.verAplic = Leitor.rCampo(ctTexto, QStringLiteral("verAplic")).toString();
            p.chDFe = Leitor.rCampo(ctTexto, QStringLiteral("ch") + SufixoTag).toString();
            p.dhRecbto =
                mensagem::SemDataZero(Leitor.rCampo(ctDataHora, QStringLiteral("dhRecbto")).toDateTime());
            p.nProt = Leitor.rCampo(ctTexto, QStringLiteral("nProt")).toString();
            p.digVal = Leitor.rCampo(ctTexto, QStringLiteral("digVal")).toString();
            p.cStat = inteiroDoLeitor(Leitor, QStringLiteral("cStat"));
            p.xMotivo = Leitor.rCampo(ctTexto, QStringLiteral("xMotivo")).toString();
            p.cMsg = inteiroDoLeitor(Leitor, QStringLiteral("cMsg"));
            p.xMsg = Leitor.rCampo(ctTexto, QStringLiteral("xMsg")).toString();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
