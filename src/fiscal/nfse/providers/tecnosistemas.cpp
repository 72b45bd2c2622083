#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <algorithm>

// TecnoSistemas: the ABRASF 2.x layout whose provider wraps every RPS declaration of a lote in a
// "tcDeclaracaoPrestacaoServico" element, names the company ("RazaoSocial" of the Extras list) in
// the provider element of its queries, and knows the lote and each RPS by identifiers made of the
// lote number or RPS number, the issue year and the CNPJ: only the RPS are signed. The
// cancellation is signed and goes in an envelope of its template, for the city's municipality; the
// synchronous send of the proxy road is refused.

namespace {

// The company name may come in the Extras list with its ampersand written as "&amp;", whose ";"
// would cut the list: read as a plain "&", it goes into the request escaped once.
class TznConsultaTecnoSistemas : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznConsultaTecnoSistemas"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const QString extras = Parametros().GetParamValue(QStringLiteral("Extras"));
        Parametros().SetParamValue(QStringLiteral("Extras"),
                                   QString(extras).replace(QStringLiteral("&amp;"), QStringLiteral("&")));
        try {
            const QString r = TznItemSoapDescrito::MontarXMLEnvio(c);
            Parametros().SetParamValue(QStringLiteral("Extras"), extras);
            return r;
        } catch (...) {
            Parametros().SetParamValue(QStringLiteral("Extras"), extras);
            throw;
        }
    }
};

TznDescricaoOperacao consultaTecnoSistemas(const TznDescricaoOperacao& descricao)
{
    auto o = OperacaoAbrasf(descricao.apelido, TznTipoItem::Proprio);
    o.parametros = descricao.parametros;
    o.fabrica = [descricao] { return std::make_unique<TznConsultaTecnoSistemas>(descricao); };
    return o;
}

QString primeiroValorTecnoSistemas(TznXPath& doc, const QString& xpath)
{
    const auto nos = doc.Selecionar(xpath);
    return nos.empty() ? QString() : ValorDoNo(nos.front()).trimmed();
}

bool raizTecnoSistemasConhecida(const TznXPath& doc)
{
    static const QStringList raizes{"EnviarLoteRpsEnvio", "GerarNfseEnvio", "EnviarLoteRpsSincronoEnvio",
                                    "SubstituirNfseEnvio", "RecepcionarLoteRps"};
    return raizes.contains(NomeLocal(doc.Raiz()), Qt::CaseInsensitive);
}

// A document of another root (a caller's RPS on its own, a ListaRps) gets no RPS identifiers and
// is still signed: every RPS declaration in turn, by its identifier when it has one, else by the
// empty reference (the document it stands in, which an enveloped signature allows), the
// signature beside it as the other signatures of this layout are.
QString assinarRpsSemRaizDeLote(TznCustomNFSe& c, const QString& xml)
{
    TznSignerX assinador;
    assinador.RemoverAcentos = c.RemoverAcentos;
    assinador.SetTagAssinatura(3);
    assinador.TipoAssinatura = 3;
    const QString atributo =
        c.ConfiguracoesWebService.IdTag.isEmpty() ? QStringLiteral("Id") : c.ConfiguracoesWebService.IdTag;
    TznXPath doc(assinador.TratarTexto(RemoverQuebrasDeLinhaXml(xml)));
    const auto declaracoes =
        doc.Selecionar(QStringLiteral("//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]"));
    // The empty reference covers the whole document, the other RPS's signatures included: of two
    // such RPS the first signature would no longer hold once the second is made.
    const auto semId = std::count_if(declaracoes.begin(), declaracoes.end(),
                                     [&](xmlNode* n) { return AtributoDoNo(n, atributo).isEmpty(); });
    if (semId > 1)
        Lancar<EznNFSeSignatureException>(
            QStringLiteral(
                "O documento tem %1 RPS sem o atributo \"%2\": cada um precisa do seu para ser assinado")
                .arg(semId)
                .arg(atributo));
    for (xmlNode* rps : declaracoes)
        assinador.AssinarElemento(c, doc, rps, AtributoDoNo(rps, atributo));
    return doc.GetXML();
}

// The lote's identifier ("1", the year of the first issue, the CNPJ and the lote number) when it
// has none; with the RPS signed, each RPS declaration's ("1", the CNPJ and its RPS number) when
// the document is one the provider takes.
QString identificarTecnoSistemas(TznCustomNFSe& c, const QString& xml)
{
    const QString atributo =
        c.ConfiguracoesWebService.IdTag.isEmpty() ? QStringLiteral("Id") : c.ConfiguracoesWebService.IdTag;
    const QString cnpj = c.CNPJ.rightJustified(14, QLatin1Char('0'));
    TznXPath doc(xml);
    if (!xml.contains(QStringLiteral("<LoteRps Id="), Qt::CaseInsensitive)) {
        const auto lote = doc.Selecionar(QStringLiteral("//*[local-name()=\"LoteRps\"]"));
        if (!lote.empty())
            DefinirAtributoNo(
                lote.front(), atributo,
                QStringLiteral("1") + ExtrairValorTag(QStringLiteral("DataEmissao"), xml).left(4) + cnpj +
                    primeiroValorTecnoSistemas(doc, QStringLiteral("//*[local-name()=\"NumeroLote\"]"))
                        .rightJustified(16, QLatin1Char('0')));
    }
    if (!c.ConfiguracoesWebService.GerarAssinaturaRps)
        return doc.GetXML();
    if (raizTecnoSistemasConhecida(doc)) {
        const auto declaracoes =
            doc.Selecionar(QStringLiteral("//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]"));
        for (size_t i = 0; i < declaracoes.size(); ++i) {
            QString numero;
            const auto rps = doc.Selecionar(QStringLiteral("//*[local-name()=\"Rps\"][%1]").arg(i + 1));
            if (!rps.empty()) {
                TznXPath deste(XmlDoElemento(rps.front()));
                numero = primeiroValorTecnoSistemas(deste, QStringLiteral("//*[local-name()=\"Numero\"]"));
            }
            DefinirAtributoNo(declaracoes[i], atributo,
                              QStringLiteral("1") + cnpj + numero.rightJustified(16, QLatin1Char('0')));
        }
    }
    return doc.GetXML();
}

// The proxy road's signing: the identifiers first, then each RPS declaration signed (never the
// lote); with the city's RPS signing off, the document goes with its identifiers only.
class TznAssinarTecnoSistemas : public TznCollectionItem
{
public:
    TznAssinarTecnoSistemas()
    {
        auto d = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::ProxyAssinar);
        d.parametros = QStringList{"XML", "Extras"};
        d.elementosAssinados = QStringList{"InfDeclaracaoPrestacaoServico"};
        assinador_ = CriarItemProxy(d);
        assinador_->Inicializar();
    }
    QString NomeClasse() const override { return QStringLiteral("TznAssinarTecnoSistemas"); }
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("Extras"));
    }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = identificarTecnoSistemas(
            c, c.CorrigirXml(Parametros().ReadParamValue(QStringLiteral("XML"), true)));
        if (!c.ConfiguracoesWebService.GerarAssinaturaRps) {
            SetResponse(xml);
            return;
        }
        if (!raizTecnoSistemasConhecida(TznXPath(xml))) {
            SetResponse(assinarRpsSemRaizDeLote(c, xml));
            return;
        }
        assinador_->Parametros().SetParamValue(QStringLiteral("XML"), xml);
        assinador_->Execute(c);
        SetResponse(assinador_->Response());
    }

private:
    std::unique_ptr<TznCollectionItem> assinador_;
};

} // namespace

TznDescricaoLayout LayoutTecnoSistemas()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("TecnoSistemas");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;
    const QString mensagemRazao =
        QStringLiteral("Parâmetros Extras para Consulta: RazaoSocial=Razao Social Prestador");

    auto lote = OperacaoAbrasf("ConsultarLoteRPS", TznTipoItem::Soap);
    lote.parametros = QStringList{"Protocolo", "Extras"};
    lote.template_ = "ConsultarLoteRPS.xml";
    lote.argumentos = std::vector<TznArgumento>{Frag("#Prestador"), Txt("Protocolo!")};
    lote.blocos = std::vector<TznBloco>{
        {"Prestador",
         "PrestadorRazaoSocial.xml",
         {Frag("@DocumentoCNPJ"), Txt("Extras:RazaoSocial!"), Txt("@InscricaoMunicipal")},
         {},
         {}}};
    lote.mensagemExtras = mensagemRazao;
    lote.extrasFaltandoNaColecao = true;
    lote.tipoServico = 2;
    lote.nomeServico = "ConsultarLoteRps";
    lote.prefixoLog = "consultar_lote_rps_";
    lote.xpathIdentificador = "//*[local-name()=\"Protocolo\"]";
    ops.push_back(consultaTecnoSistemas(lote));

    auto prestado = OperacaoAbrasf("ConsultarNFSeServicoPrestado", TznTipoItem::Soap);
    prestado.parametros = QStringList{"NumeroNFSe", "Extras"};
    prestado.template_ = "consultarNfseServicoPrestado.xml";
    prestado.argumentos = std::vector<TznArgumento>{Frag("#Prestador"), Frag("#Numero"), Txt("'0")};
    prestado.blocos = std::vector<TznBloco>{
        {"Prestador",
         "PrestadorRazaoSocial.xml",
         {Frag("@DocumentoCNPJ"), Txt("Extras:RazaoSocial"), Txt("@InscricaoMunicipal")},
         {"@CNPJ"},
         {}},
        {"Numero", "NumeroNfse.xml", {Txt("NumeroNFSe"), Txt("NumeroNFSe")}, {"NumeroNFSe"}, {}}};
    prestado.tipoServico = 4;
    prestado.nomeServico = "ConsultarNFSe";
    prestado.prefixoLog = "consultar_nfse_";
    prestado.xpathIdentificador = "//*[local-name()=\"NumeroNfseInicial\"]";
    prestado.extracao = TznExtracao::CorpoSoap;
    ops.push_back(consultaTecnoSistemas(prestado));

    // Signed, for the city's municipality; "CancelarNfse.xml" is the whole envelope.
    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.argumentos = std::vector<TznArgumento>{
        Txt("'C1"),         Txt("NumeroNFSe!"),         Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal"),
        Txt("@CodigoIBGE"), Txt("CodigoCancelamento!"), Frag("$assinatura")};
    ops.push_back(cancelar);

    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Proprio);
    assinar.parametros = QStringList{"XML", "Extras"};
    assinar.fabrica = [] { return std::make_unique<TznAssinarTecnoSistemas>(); };
    ops.push_back(assinar);

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.repasse = QStringList{"NumeroNota!>NumeroNFSe", "Extras>Extras"};
    ops.push_back(nota);

    // The RPS of a lote to print: the element that wraps each declaration's own wrapper.
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.xpathRps = [](const QString&) {
            return QStringLiteral("//*[local-name()=\"tcDeclaracaoPrestacaoServico\"]/..");
        };
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    ops.push_back(OperacaoSincronoRecusado());
    return l;
}
