#include "fiscal/nfe/messages/inutilizacao.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"

namespace {

QString campoInut(const char* tag, const QString& valor)
{
    return QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>') + EscaparXml(valor) +
           QStringLiteral("</") + QLatin1String(tag) + QLatin1Char('>');
}

QString zeros(qint64 n, int tamanho)
{
    return QString::number(n).rightJustified(tamanho, QLatin1Char('0'));
}

} // namespace

QString TinutNFe::GerarXML()
{
    const QString digitos = SomenteNumeros(CNPJ);
    // Mato Grosso voids the numbers of a producer by CPF; the identifier then carries it in 14.
    const bool cpf = cUF == 51 && digitos.size() == 11;
    const QString doIdentificador = cpf ? QStringLiteral("000") + digitos : digitos;
    Id = QStringLiteral("ID") + zeros(cUF, 2) + zeros(ano, 4).right(2) + doIdentificador + zeros(mod, 2) +
         zeros(serie, 3) + zeros(nNFIni, 9) + zeros(nNFFin, 9);
    const int anoElemento = ano > 2000 ? ano - 2000 : ano;
    return QStringLiteral("<inutNFe ") + AtributoNamespace(kNamespaceNFe) + QStringLiteral(" versao=\"") +
           EscaparXml(versao) + QStringLiteral("\"><infInut Id=\"") + EscaparXml(Id) + QStringLiteral("\">") +
           campoInut("tpAmb", mensagem::AmbienteTexto(tpAmb)) +
           campoInut("xServ", QStringLiteral("INUTILIZAR")) + campoInut("cUF", QString::number(cUF)) +
           campoInut("ano", QString::number(anoElemento)) + campoInut(cpf ? "CPF" : "CNPJ", digitos) +
           campoInut("mod", QString::number(mod)) + campoInut("serie", QString::number(serie)) +
           campoInut("nNFIni", QString::number(nNFIni)) + campoInut("nNFFin", QString::number(nNFFin)) +
           campoInut("xJust", xJust) + QStringLiteral("</infInut></inutNFe>");
}

bool TRetInutNFe::LerXml()
{
    try {
        const auto doc = mensagem::Ler(XmlRetorno);
        if (!doc)
            return false;
        const TZEDiXmlNode* r = doc->RootNode();
        versao = mensagem::Atributo(r, "versao");
        // A stored procInutNFe carries the request first: the answer is in retInutNFe.
        const TZEDiXmlNode* base = mensagem::Filho(r, "retInutNFe");
        const TZEDiXmlNode* inf = mensagem::Filho(base ? base : r, "infInut");
        if (!inf)
            return true;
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
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
