#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>
#include <array>
#include <utility>

// ISSDIGITAL: the ABRASF 2.x layout whose provider reads a password and a secret phrase (the login
// when there is no phrase) inside the provider element of the lote and of its queries, all three
// masked in every log. Every RPS declaration of a lote gets "Producao" (2 in homologation, 1 in
// production) and the whole request goes without accents; the replies lose theirs too, then get
// back the letters a UTF-8 reply read as Windows-1252 had lost. The cancellation is unsigned, its
// number prefixed with "T" in homologation; the synchronous send has its own SOAP action; the
// proxy road reads the lote codes "999" (in process) and "888", and refuses the NFS-e query.
// Line break "|?|".

namespace {

// Windows-1252 from 0x80 to 0x9F (the rest is Latin-1); the five bytes the code page leaves
// undefined keep their C1 code, as Windows reads them.
QString deWindows1252IssDigital(const QByteArray& bytes)
{
    static constexpr std::array<char16_t, 32> kAltos = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString r;
    r.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        r += (u >= 0x80 && u <= 0x9F) ? QChar(kAltos[u - 0x80]) : QChar(u);
    }
    return r;
}

bool doCodigoWindows1252IssDigital(QChar c)
{
    static const QString altos = deWindows1252IssDigital(
        QByteArray::fromHex("808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f"));
    return altos.contains(c);
}

// The accents removed as the provider's conversion does: a letter with a diacritic becomes its
// base letter; the punctuation of Windows-1252's upper block stays as it is.
QString semAcentosIssDigital(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        r += doCodigoWindows1252IssDigital(c) ? QString(c) : TznXMLItem::TratarAcentos(QString(c), true);
    return r;
}

// A UTF-8 "ÇÃ" or "ÓVÃ" read as Windows-1252 and stripped of accents comes back as it was; the
// byte 81 such a reading leaves goes.
QString repararRetornoIssDigital(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    static const std::array<std::pair<QString, QString>, 3> kReparos = {{
        {deWindows1252IssDigital("\x41\x87\x41\x83"), deWindows1252IssDigital("\xC7\xC3")},
        {deWindows1252IssDigital("\x41\x93\x56\x41\x83"), deWindows1252IssDigital("\xD3\x56\xC3")},
        {deWindows1252IssDigital("\x81"), QString()},
    }};
    QString r = semAcentosIssDigital(resposta);
    for (const auto& [de, para] : kReparos)
        r.replace(de, para);
    return r;
}

QString extrasIssDigital(TznItemDescrito& item)
{
    return dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras"));
}

// The lote: the credentials before every end of a provider element, "Producao" at the end of
// every RPS declaration, no accents and no line breaks.
QString loteIssDigital(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    const TznParams& p = dynamic_cast<TznCollectionItem&>(item).Parametros();
    const auto valor = [&](const QString& origem) { return item.ValorDe(c, p, origem); };
    const QString senha =
        c.FormatarTemplate(QStringLiteral("Senha.xml"), {EscaparTextoXml(valor("Senha=Extras:Senha"))});
    const QString frase =
        c.FormatarTemplate(QStringLiteral("FraseSecreta.xml"),
                           {EscaparTextoXml(valor("FraseSecreta=Extras:FraseSecreta=Login=Extras:Login"))});
    QString r = xml;
    r.replace(QStringLiteral("</Prestador>"), senha + frase + QStringLiteral("</Prestador>"));
    r.replace(QStringLiteral("</InfDeclaracaoPrestacaoServico>"),
              QStringLiteral("<Producao>%1</Producao></InfDeclaracaoPrestacaoServico>")
                  .arg(c.Ambiente == akHomologacao ? 2 : 1));
    return TznCustomNFSe::RemoverQuebrasDeLinha(semAcentosIssDigital(r));
}

// In homologation the provider knows its invoices by a "T" before the number.
QString numeroDeTesteIssDigital(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    if (c.Ambiente != akHomologacao)
        return xml;
    static const QRegularExpression numero(QStringLiteral("(<IdentificacaoNfse><Numero>)(?!T)"));
    return QString(xml).replace(numero, QStringLiteral("\\1T"));
}

// The proxy road asks the Extras list for the password, and for the login when there is no phrase,
// and hands them to the item it drives: what a direct call left on that item never outlives the
// credentials the proxy call names.
TznGancho exigirCredenciaisIssDigital(const QString& alvo)
{
    return [alvo](TznCustomNFSe& c, TznItemDescrito& item, const QString& xml) {
        const QString extras = extrasIssDigital(item);
        TznParams& destino = c.ObterItem(alvo).Parametros();
        destino.SetParamValue(QStringLiteral("Senha"), ObterParametroExtra(extras, QStringLiteral("Senha"), true));
        const QString frase = ObterParametroExtra(extras, QStringLiteral("FraseSecreta"), false);
        destino.SetParamValue(QStringLiteral("FraseSecreta"), frase);
        if (frase.isEmpty())
            destino.SetParamValue(QStringLiteral("Login"),
                                  ObterParametroExtra(extras, QStringLiteral("Login"), true));
        return xml;
    };
}

const QStringList kCredenciaisIssDigital{"*Senha",        "*FraseSecreta",        "*Login",
                                         "*Extras:Senha", "*Extras:FraseSecreta", "*Extras:Login"};

} // namespace

TznDescricaoLayout LayoutIssDigital()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ISSDIGITAL");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;
    const TznGancho reparar = &repararRetornoIssDigital;

    TznDescricaoOperacao envio = OperacaoEnvioLoteAbrasf22();
    envio.parametros = QStringList{"XML", "EnvioSincrono", "Extras"} + kCredenciaisIssDigital;
    envio.prepararEnvio = &loteIssDigital;
    envio.tratarRetorno = reparar;
    ops.push_back(OperacaoEnvioLoteSincronoDescrito(
        envio, QStringLiteral("GerarNfse"),
        QStringLiteral("urn:uWebServiceIssDigitalIntf-IuWebServiceIssDigital#GerarNfse")));

    // The provider block of the queries carries the credentials; a company without a CNPJ sends none.
    const TznBloco prestador{
        "Prestador",
        "PrestadorComSenha.xml",
        {Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal"), Frag("#Senha"), Frag("#Frase")},
        {"@CNPJ"},
        {}};
    const TznBloco senha{"Senha", "Senha.xml", {Txt("Senha=Extras:Senha")}, {}, {}};
    const TznBloco frase{
        "Frase", "FraseSecreta.xml", {Txt("FraseSecreta=Extras:FraseSecreta=Login=Extras:Login")}, {}, {}};

    auto lote = OperacaoAbrasf("ConsultarLoteRPS", TznTipoItem::Herdar);
    lote.parametros = QStringList{"Protocolo", "Extras"} + kCredenciaisIssDigital;
    lote.argumentos = std::vector<TznArgumento>{Frag("#Prestador"), Txt("Protocolo!")};
    lote.blocos = std::vector<TznBloco>{prestador, senha, frase};
    lote.tratarRetorno = reparar;
    ops.push_back(lote);

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Herdar);
    porRps.parametros = QStringList{"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"} + kCredenciaisIssDigital;
    porRps.argumentos =
        std::vector<TznArgumento>{Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS"), Frag("#Prestador")};
    porRps.blocos = std::vector<TznBloco>{prestador, senha, frase};
    porRps.tratarRetorno = reparar;
    ops.push_back(porRps);

    // Unsigned, without an identifier; the municipality the parameter's, else the Extras', else
    // the city's.
    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.argumentos = std::vector<TznArgumento>{
        Txt("NumeroNFSe!"), Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal"),
        Txt("CodigoMunicipioIBGE=Extras:CodigoMunicipio=@CodigoIBGE"), Txt("CodigoCancelamento!")};
    cancelar.assinar = false;
    cancelar.prepararEnvio = &numeroDeTesteIssDigital;
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("|?|")));

    for (const auto& [apelido, alvo] : {std::pair{"Enviar_ViaProxy", "EnviarLoteRPS"},
                                         {"EnviarSincrono_ViaProxy", "EnviarLoteRPS"},
                                         {"ConsultarLote_ViaProxy", "ConsultarLoteRPS"},
                                         {"ConsultarNFSePorRPS_ViaProxy", "ConsultarNFSePorRPS"}}) {
        auto o = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Herdar);
        o.prepararEnvio = exigirCredenciaisIssDigital(QLatin1String(alvo));
        if (o.apelido == QLatin1String("EnviarSincrono_ViaProxy")) {
            o.envoltorio = "GerarNfse.xml";
            o.xpathErro = "//*[local-name()=\"ListaMensagemRetorno\"]/*[local-name()=\"Codigo\"]";
        } else if (o.apelido == QLatin1String("ConsultarLote_ViaProxy")) {
            // "999" a lote in process; "888" and a reply without codes tell no verdict; any other
            // code is an error list.
            o.xpathErro = "//*[local-name()=\"ListaMensagemRetorno\"]/*[local-name()=\"Codigo\"]"
                          "[normalize-space(.)!=\"888\"]";
            o.errosEmProcessamento = QStringList{"999"};
            o.textosSituacaoLote = QStringList{
                "1?://*[local-name()=\"ListaMensagemRetorno\"]/*[local-name()=\"Codigo\"]", "3?:"};
        } else if (o.apelido == QLatin1String("ConsultarNFSePorRPS_ViaProxy")) {
            o.repasse =
                QStringList{"NumeroRPS>NumeroRPS", "SerieRPS>SerieRPS", "TipoRPS>TipoRPS", "Extras>Extras"};
        }
        ops.push_back(o);
    }

    ops.push_back(OperacaoRecusada("ConsultarNota_ViaProxy", {"NumeroNota", "Extras"}));
    return l;
}
