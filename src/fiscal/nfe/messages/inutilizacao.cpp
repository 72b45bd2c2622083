/*
 * Writes the request that voids a range of note numbers and reads its answer. GerarXML builds the
 * identifier first, because infInut carries it as an attribute, and then joins the XML as text.
 * LerXml takes XmlRetorno, which the caller fills beforehand, and copies the answer into the
 * fields.
 */
#include "fiscal/nfe/messages/inutilizacao.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"

namespace {

QString zeros(qint64 n, int tamanho)
{
    // Pads but never cuts: 7 in three places is "007", while 1234 stays "1234" and would lengthen
    // the identifier.
    return QString::number(n).rightJustified(tamanho, QLatin1Char('0'));
}

} // namespace

QString TinutNFe::GerarXML()
{
    // An issuer's alphanumeric CNPJ keeps its letters.
    const QString digitos = DigitosCNPJ(CNPJ);
    // Mato Grosso voids the numbers of a producer by CPF; the identifier then carries it in 14.
    const bool cpf = cUF == 51 && digitos.size() == 11;
    const QString doIdentificador = cpf ? QStringLiteral("000") + digitos : digitos;
    // With a 14-character CNPJ the Id has 43 characters: 2+2+2+14+2+3+9+9. Padding the year to
    // four places before taking the last two makes 2024 and 24 both give "24".
    Id = QStringLiteral("ID") + zeros(cUF, 2) + zeros(ano, 4).right(2) + doIdentificador + zeros(mod, 2) +
         zeros(serie, 3) + zeros(nNFIni, 9) + zeros(nNFFin, 9);
    // The element takes the short year as a number: 2024 becomes 24, and a year given as 24 stays
    // as it is.
    const int anoElemento = ano > 2000 ? ano - 2000 : ano;
    return QStringLiteral("<inutNFe ") + AtributoNamespace(kNamespaceNFe) + QStringLiteral(" versao=\"") +
           EscaparXml(versao) + QStringLiteral("\"><infInut Id=\"") + EscaparXml(Id) + QStringLiteral("\">") +
           mensagem::Campo("tpAmb", mensagem::AmbienteTexto(tpAmb)) +
           mensagem::Campo("xServ", QStringLiteral("INUTILIZAR")) +
           mensagem::Campo("cUF", QString::number(cUF)) +
           mensagem::Campo("ano", QString::number(anoElemento)) +
           mensagem::Campo(cpf ? "CPF" : "CNPJ", digitos) + mensagem::Campo("mod", QString::number(mod)) +
           mensagem::Campo("serie", QString::number(serie)) +
           mensagem::Campo("nNFIni", QString::number(nNFIni)) +
           mensagem::Campo("nNFFin", QString::number(nNFFin)) + mensagem::Campo("xJust", xJust) +
           QStringLiteral("</infInut></inutNFe>");
}

bool TRetInutNFe::LerXml()
{
    // The fields are filled inside the callback, and versao comes from the root element, whichever
    // of the two forms was read.
    return mensagem::LerResposta(XmlRetorno, [&](const TZEDiXmlNode* r) {
        versao = mensagem::Atributo(r, "versao");
        // A stored procInutNFe carries the request first: the answer is in retInutNFe.
        const TZEDiXmlNode* base = mensagem::Filho(r, "retInutNFe");
        const TZEDiXmlNode* inf = mensagem::Filho(base ? base : r, "infInut");
        // Without an infInut only versao has changed; the other fields keep the values they had
        // before the call.
        if (!inf)
            return;
        Id = mensagem::Atributo(inf, "Id");
        tpAmb = mensagem::Ambiente(inf);
        verAplic = mensagem::Texto(inf, "verAplic");
        cStat = int(mensagem::Inteiro(inf, "cStat"));
        xMotivo = mensagem::Texto(inf, "xMotivo");
        cUF = int(mensagem::Inteiro(inf, "cUF"));
        ano = int(mensagem::Inteiro(inf, "ano"));
        CNPJ = mensagem::CNPJouCPF(inf);
        mod = int(mensagem::Inteiro(inf, "mod"));
        serie = int(mensagem::Inteiro(inf, "serie"));
        nNFIni = int(mensagem::Inteiro(inf, "nNFIni"));
        nNFFin = int(mensagem::Inteiro(inf, "nNFFin"));
        dhRecbto = mensagem::DataHora(inf, "dhRecbto");
        nProt = mensagem::Texto(inf, "nProt");
        xJust = mensagem::Texto(inf, "xJust");
    });
}
