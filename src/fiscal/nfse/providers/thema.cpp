#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// THEMA: an ABRASF 1.0 member whose invoice query needs the number and the period and always
// names a taker (its CPF or CNPJ element made from the document's digits), whose cancellation is
// signed by a signer of its own with code "E506" by default, and whose proxy road fills the query
// period when the Extras give none and names the city's municipality in a cancellation, judged
// taken by what the city's provider answers. In Montenegro an invoice query given a lote's
// protocol is answered from that lote. A lote query without the header answers the reply as it
// came. CR LF line breaks, no synchronous send.

namespace {

// Cities whose provider confirms a cancellation with an empty message list and its date (Lajeado,
// Venâncio Aires).
bool cancelaComDataThema(const TznCustomNFSe& c)
{
    const int codigo = c.CodigoIBGEDaCidade().trimmed().toInt();
    return codigo == 4311403 || codigo == 4322608;
}

xmlNode* ancestralThema(xmlNode* no, int niveis)
{
    for (; no && niveis > 0; --niveis)
        no = no->parent;
    return no && no->type == XML_ELEMENT_NODE ? no : nullptr;
}

QString filhoThema(xmlNode* no, const char* nome)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && NomeLocal(f) == QLatin1String(nome))
            return ValorDoNo(f).trimmed();
    return {};
}

// Montenegro's invoice of a lote: the lote query run with the protocol, the invoice whose number
// (or whose RPS) the caller gave cut from its reply (compared in code), in the reply the query
// would give, escaped.
QString notaDoLoteThema(TznCustomNFSe& c, const TznParams& p, const QString& protocolo, bool porRps)
{
    try {
        TznCollectionItem& lote = c.ObterItem(QStringLiteral("ConsultarLote_ViaProxy"));
        lote.Parametros().SetParamValue(QStringLiteral("Protocolo"), protocolo);
        lote.Parametros().SetParamValue(QStringLiteral("Extras"), p.GetParamValue(QStringLiteral("Extras")));
        lote.Execute(c);
        QString texto = ExtrairConteudoEscapado(ExtrairCorpoSoap(lote.Response()));
        texto = RemoverDeclaracaoXml(texto);
        QString valor;
        if (XmlBemFormado(texto)) {
            TznXPath doc(texto);
            if (porRps) {
                for (xmlNode* ident : doc.Selecionar(QStringLiteral(
                         "//*[local-name()=\"Nfse\"]//*[local-name()=\"IdentificacaoRps\"]"))) {
                    if (filhoThema(ident, "Numero") ==
                            p.GetParamValue(QStringLiteral("NumeroRPS")).trimmed() &&
                        filhoThema(ident, "Serie") == p.GetParamValue(QStringLiteral("SerieRPS")).trimmed() &&
                        filhoThema(ident, "Tipo") == p.GetParamValue(QStringLiteral("TipoRPS")).trimmed()) {
                        if (xmlNode* n = ancestralThema(ident, 3))
                            valor = XmlDoElemento(n);
                        break;
                    }
                }
            } else {
                for (xmlNode* inf : doc.Selecionar(QStringLiteral("//*[local-name()=\"InfNfse\"]"))) {
                    if (filhoThema(inf, "Numero") ==
                        p.GetParamValue(QStringLiteral("NumeroNota")).trimmed()) {
                        if (xmlNode* n = ancestralThema(inf, 2))
                            valor = XmlDoElemento(n);
                        break;
                    }
                }
            }
        }
        const QString namespaces =
            QStringLiteral("xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\" "
                           "xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"");
        const QString resposta =
            porRps ? QStringLiteral("<ConsultarNfseRpsResposta %1>%2</ConsultarNfseRpsResposta>")
                         .arg(namespaces, valor)
                   : QStringLiteral(
                         "<ConsultarNfseResposta %1><ListaNfse>%2</ListaNfse></ConsultarNfseResposta>")
                         .arg(namespaces, valor);
        return EscaparTextoXml(resposta);
    } catch (const EznNFSeException&) {
        throw;
    } catch (const EznException& e) {
        Lancar<EznNFSeException>(e.Mensagem());
    } catch (const std::exception& e) {
        Lancar<EznNFSeException>(MensagemDe(e));
    }
}

// A proxy entry of the ABRASF road with THEMA's changes, built at each call: what the call's city
// decides goes into it then, and Montenegro's invoice queries given a protocol answer from the lote.
class TznItemProxyThema : public TznCollectionItem
{
public:
    TznItemProxyThema(TznDescricaoOperacao descricao,
                      std::function<void(const TznCustomNFSe&, TznDescricaoOperacao&)> daCidade,
                      int consultaDoLote)
        : descricao_(std::move(descricao)), daCidade_(std::move(daCidade)), consultaDoLote_(consultaDoLote)
    {}
    QString NomeClasse() const override { return QStringLiteral("TznItemProxyThema"); }
    void RegisterParams() override
    {
        for (const QString& nome : descricao_.parametros.value_or(QStringList{}))
            Parametros().RegisterParam(nome);
    }
    void Execute(TznCustomNFSe& c) override
    {
        const QString protocolo = ObterParametroExtra(Parametros().GetParamValue(QStringLiteral("Extras")),
                                                      QStringLiteral("Protocolo"), false)
                                      .trimmed();
        if (consultaDoLote_ >= 0 && !protocolo.isEmpty() &&
            c.Cidade().compare(QStringLiteral("Montenegro"), Qt::CaseInsensitive) == 0) {
            SetResponse(notaDoLoteThema(c, Parametros(), protocolo, consultaDoLote_ == 1));
            return;
        }
        TznDescricaoOperacao d = descricao_;
        if (daCidade_)
            daCidade_(c, d);
        auto item = CriarItemProxy(d);
        item->Inicializar();
        for (const QString& nome : descricao_.parametros.value_or(QStringList{}))
            item->Parametros().SetParamValue(nome, Parametros().GetParamValue(nome));
        item->Execute(c);
        SetResponse(item->Response());
    }

private:
    TznDescricaoOperacao descricao_;
    std::function<void(const TznCustomNFSe&, TznDescricaoOperacao&)> daCidade_;
    int consultaDoLote_; // -1 none, 0 by invoice number, 1 by RPS
};

// The entry of `apelido` as the ABRASF road describes it, with THEMA's changes, run by the item
// above.
TznDescricaoOperacao
operacaoProxyThema(const QString& apelido, const TznDescricaoOperacao& mudancas,
                   std::function<void(const TznCustomNFSe&, TznDescricaoOperacao&)> daCidade,
                   int consultaDoLote)
{
    TznDescricaoOperacao descricao;
    for (const TznDescricaoOperacao& o : OperacoesProxyAbrasf())
        if (o.apelido == apelido)
            descricao = MesclarOperacao(o, mudancas);
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Proprio);
    o.parametros = descricao.parametros;
    o.fabrica = [descricao, daCidade, consultaDoLote] {
        return std::make_unique<TznItemProxyThema>(descricao, daCidade, consultaDoLote);
    };
    return o;
}

} // namespace

TznDescricaoLayout LayoutTHEMA()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("THEMA");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Herdar);
    consulta.argumentos =
        std::vector<TznArgumento>{Txt("@CNPJ"),     Txt("@InscricaoMunicipal"), Frag("#Numero"),
                                  Frag("#Periodo"), Frag("#Tomador"),           Frag("#Intermediario")};
    consulta.blocos = std::vector<TznBloco>{
        {"Numero", "NumeroNfse.xml", {Txt("NumeroNFSe!")}, {}, {}},
        {"Periodo", "PeriodoEmissao.xml", {Txt("DataInicial!"), Txt("DataFinal!")}, {}, {}},
        {"Tomador", "Tomador.xml", {Frag("&TomadorCPFCNPJ"), Frag("#TomadorIM")}, {}, {}},
        {"TomadorIM", "InscricaoMunicipal.xml", {Txt("TomadorIM")}, {"TomadorIM"}, {}},
        {"Intermediario",
         "IntermediarioServico.xml",
         {Txt("IntermediarioRazaoSocial"), Frag("&IntermediarioCPFCNPJ"), Txt("IntermediarioIM")},
         {"IntermediarioCPFCNPJ"},
         {}}};
    ops.push_back(consulta);

    // Code "E506" when none (or "0") is given; signed on "Cancelamento_" and the number.
    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.argumentos = std::vector<TznArgumento>{
        Txt("'Cancelamento_{NumeroNFSe}"), Txt("NumeroNFSe!"),          Txt("@CNPJ"),
        Txt("@InscricaoMunicipal"),        Txt("CodigoMunicipioIBGE!"), Frag("#Codigo")};
    cancelar.blocos =
        std::vector<TznBloco>{{"Codigo", "CodigoCancelamento.xml", {Txt("CodigoCancelamento=E506")}, {}, {}}};
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>E506"};
    cancelar.assinar = false;
    cancelar.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& pedido) {
        auto* colecao = dynamic_cast<TznCollectionItem*>(&item);
        const QString numero =
            colecao ? colecao->Parametros().GetParamValue(QStringLiteral("NumeroNFSe")) : QString();
        return AssinarComAssinadorProprio(c, pedido, 5, 3, QStringLiteral("id"),
                                          QStringLiteral("Cancelamento_") + numero);
    };
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    ops.push_back(OperacaoSincronoRecusado());

    // A reply with an error code holds no protocol, whatever else it holds: any element whose
    // name begins with "Codigo", in any letter case ("codigo", "CodigoErro").
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.xpathRetorno =
        "//*[local-name()=\"Protocolo\"][not(//*[starts-with(translate(local-name(),\"CODIG\",\"codig\"),"
        "\"codigo\")])]";
    ops.push_back(enviarProxy);

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.repasse = QStringList{"NumeroNota>NumeroNFSe"};
    for (const char* extra : {"TomadorCPFCNPJ", "TomadorIM", "IntermediarioRazaoSocial",
                              "IntermediarioCPFCNPJ", "IntermediarioIM"})
        nota.repasse->append(QStringLiteral("Extras:%1>%1").arg(QLatin1String(extra)));
    nota.repasse->append("Extras:DataInicial='2012-01-01>DataInicial");
    nota.repasse->append("Extras:DataFinal=@Hoje>DataFinal");
    ops.push_back(operacaoProxyThema("ConsultarNota_ViaProxy", nota, {}, 0));
    ops.push_back(operacaoProxyThema("ConsultarNFSePorRPS_ViaProxy",
                                     OperacaoAbrasf("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::Herdar), {},
                                     1));

    // Taken when the city's provider answers so: Lajeado's and Venâncio Aires's confirm with an
    // empty message list and the cancellation's date, the others with the "OK" message and the
    // number.
    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.repasse = QStringList{"@CodigoIBGE>CodigoMunicipioIBGE"};
    ops.push_back(operacaoProxyThema(
        "CancelarNota_ViaProxy", cancelarProxy,
        [](const TznCustomNFSe& c, TznDescricaoOperacao& d) {
            d.xpathSucesso =
                cancelaComDataThema(c)
                    ? "//*[local-name()=\"ListaMensagemRetorno\"]/*[local-name()=\"MensagemRetorno\" and "
                      "not(node())]/../..//*[local-name()=\"DataHoraCancelamento\"]"
                    : "//*[local-name()=\"Mensagem\" and text()= \"OK\"]/../../..//"
                      "*[local-name()=\"InfPedidoCancelamento\"]//*[local-name()=\"Numero\" and text() != "
                      "\"\"]";
        },
        -1));

    // Without the header, the reply as it came; with it, the reply unescaped and its entities as
    // the provider wrote them.
    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.loteComoVeio = true;
    lote.loteSemEscaparEComercial = true;
    ops.push_back(lote);
    return l;
}
