#include "fiscal/dfe/messages/cadastro.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"

namespace {

// The register answers carry CNPJ and CPF without their leading zeros at some authorities.
QString completarZeros(const QString& v, int tamanho, int ateTamanho)
{
    return !v.isEmpty() && v.size() <= ateTamanho ? v.rightJustified(tamanho, QLatin1Char('0')) : v;
}

QDate data(const TZEDiXmlNode* pai, const char* tag)
{
    return mensagem::DataHora(pai, tag).date();
}

} // namespace

QString TConsCad::GerarXML() const
{
    QString r = QStringLiteral("<ConsCad ") + AtributoNamespace(kNamespaceNFe) +
                QStringLiteral(" versao=\"") + EscaparXml(versao) +
                QStringLiteral("\"><infCons><xServ>CONS-CAD</xServ>") + mensagem::Campo("UF", UF);
    if (!IE.isEmpty())
        r += mensagem::Campo("IE", IE);
    else if (!CNPJ.isEmpty())
        r += mensagem::Campo("CNPJ", CNPJ);
    else
        r += mensagem::Campo("CPF", CPF);
    return r + QStringLiteral("</infCons></ConsCad>");
}

bool TRetConsCad::LerXml()
{
    return mensagem::LerResposta(XmlRetorno, [&](const TZEDiXmlNode* r) {
        versao = mensagem::Atributo(r, "versao");
        const TZEDiXmlNode* inf = mensagem::Filho(r, "infCons");
        if (!inf)
            return;
        CNPJ = completarZeros(mensagem::Texto(inf, "CNPJ"), 14, 13);
        CPF = completarZeros(mensagem::Texto(inf, "CPF"), 11, 10);
        verAplic = mensagem::Texto(inf, "verAplic");
        cStat = int(mensagem::Inteiro(inf, "cStat"));
        xMotivo = mensagem::Texto(inf, "xMotivo");
        UF = mensagem::Texto(inf, "UF");
        IE = mensagem::Texto(inf, "IE");
        dhCons = mensagem::DataHora(inf, "dhCons");
        cUF = int(mensagem::Inteiro(inf, "cUF"));
        InfCad.Clear();
        for (const TZEDiXmlNode* c : mensagem::Filhos(inf, "infCad")) {
            TInfCadCollectionItem& i = InfCad.New();
            i.CNPJ = completarZeros(mensagem::Texto(c, "CNPJ"), 14, 13);
            i.CPF = completarZeros(mensagem::Texto(c, "CPF"), 11, 10);
            i.IE = mensagem::Texto(c, "IE");
            i.UF = mensagem::Texto(c, "UF");
            i.cSit = int(mensagem::Inteiro(c, "cSit"));
            i.indCredNFe = int(mensagem::Inteiro(c, "indCredNFe"));
            i.indCredCTe = int(mensagem::Inteiro(c, "indCredCTe"));
            i.xNome = mensagem::Texto(c, "xNome");
            i.xFant = mensagem::Texto(c, "xFant");
            i.xRegApur = mensagem::Texto(c, "xRegApur");
            i.CNAE = int(mensagem::Inteiro(c, "CNAE"));
            i.dIniAtiv = data(c, "dIniAtiv");
            i.dUltSit = data(c, "dUltSit");
            i.dBaixa = data(c, "dBaixa");
            i.IEUnica = mensagem::Texto(c, "IEUnica");
            i.IEAtual = mensagem::Texto(c, "IEAtual");
            if (const TZEDiXmlNode* e = mensagem::Filho(c, "ender")) {
                i.xLgr = mensagem::Texto(e, "xLgr");
                i.nro = mensagem::Texto(e, "nro");
                i.xCpl = mensagem::Texto(e, "xCpl");
                i.xBairro = mensagem::Texto(e, "xBairro");
                i.cMun = int(mensagem::Inteiro(e, "cMun"));
                i.xMun = mensagem::Texto(e, "xMun");
                i.CEP = mensagem::Texto(e, "CEP");
            }
        }
    });
}
