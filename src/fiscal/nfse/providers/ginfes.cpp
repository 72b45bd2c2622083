#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// GINFES: an ABRASF 1.0 member whose provider takes its own v03 schemas (a types namespace of
// its own), wants every query and cancellation signed whole (the signature the last child of the
// request's root, over the whole document), has one wrapper per environment (the "V3" operations
// with the version header as their first argument) and answers with escaped text.

TznDescricaoLayout LayoutABRASF();

namespace {

// The signer of the whole request: `tag` names its root element.
TznGancho assinarRequisicaoGinfes(int tag)
{
    return [tag](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return AssinarComAssinadorProprio(c, xml, tag, 3, c.ConfiguracoesWebService.IdTag, QString());
    };
}

QString retornoEscapadoGinfes(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    return TznCustomNFSe::ExtrairRetornoEscapado(resposta);
}

// A query or the cancellation: signed whole, then wrapped for the environment.
TznDescricaoOperacao requisicaoGinfes(const QString& apelido, int tag, const QString& envoltorio)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    o.prepararEnvio = assinarRequisicaoGinfes(tag);
    o.envoltorio = envoltorio + QStringLiteral("Hom.xml");
    o.envoltorioProducao = envoltorio + QStringLiteral("Prod.xml");
    o.extracao = TznExtracao::Bruta;
    o.extrairRetorno = retornoEscapadoGinfes;
    return o;
}

// The provider's query replies may hold bare "ns4:InfNfse" invoices.
QString completarCompNfseGinfes(const QString& xml)
{
    return CompletarCompNfse(xml, QStringLiteral("ns4"));
}

// A provider with a CPF writes it into the CNPJ fields, after "CPF": the provider's and the lote's.
QString cpfDoPrestadorGinfes(const QString& xml)
{
    TznXPath doc(xml);
    bool mudou = false;
    for (xmlNode* cpf :
         doc.Selecionar(QStringLiteral("//*[local-name()=\"Prestador\"]//*[local-name()=\"Cpf\"]|"
                                       "//*[local-name()=\"LoteRps\"]/*[local-name()=\"Cpf\"]"))) {
        const QString valor = ValorDoNo(cpf).trimmed();
        if (valor.isEmpty())
            continue;
        xmlNodeSetName(cpf, BAD_CAST "Cnpj");
        xmlNodeSetContent(cpf, BAD_CAST EscaparTextoXml(QStringLiteral("CPF") + valor).toUtf8().constData());
        mudou = true;
    }
    return mudou ? doc.GetXML() : xml;
}

QString tx2Ginfes(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    return cpfDoPrestadorGinfes(AjustarXmlDoTx2Abrasf(c, xml, false));
}

} // namespace

TznDescricaoLayout LayoutGINFES()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("GINFES");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    for (const char* apelido : {"GerarXMLPorTX2", "GerarXMLPorTX2_ViaProxy"}) {
        auto tx2 = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
        tx2.prepararEnvio = tx2Ginfes;
        ops.push_back(tx2);
    }

    auto assinar = OperacaoAbrasf("AssinarXML", TznTipoItem::Herdar);
    assinar.tipoAssinatura = 3;
    assinar.modoAssinatura = 0;
    assinar.envoltorio = "RecepcionarLoteRpsHom.xml";
    assinar.envoltorioProducao = "RecepcionarLoteRpsProd.xml";
    ops.push_back(assinar);

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Herdar);
    enviar.extrairRetorno = retornoEscapadoGinfes;
    ops.push_back(enviar);

    ops.push_back(requisicaoGinfes("ConsultarSituacaoLoteRPS", 8, "ConsultarSituacaoLoteRpsEnv"));
    ops.push_back(requisicaoGinfes("ConsultarNFSePorRPS", 10, "ConsultarNfsePorRpsEnv"));
    ops.push_back(requisicaoGinfes("ConsultarLoteRPS", 9, "ConsultarLoteRpsEnv"));
    // The taker with no municipal registration goes without the element: the provider's schema
    // refuses it empty.
    auto consulta = requisicaoGinfes("ConsultarNFSe", 11, "ConsultarNfseEnv");
    for (const TznDescricaoOperacao& o : LayoutABRASF().operacoes)
        if (o.apelido == QLatin1String("ConsultarNFSe"))
            consulta.blocos = o.blocos;
    for (TznBloco& bloco : consulta.blocos.value())
        if (bloco.nome == QLatin1String("Tomador"))
            bloco.remover << QStringLiteral("<tipos:InscricaoMunicipal></tipos:InscricaoMunicipal>");
    ops.push_back(consulta);

    // The cancellation names the provider and the NFS-e only: no code, no municipality.
    auto cancelar = requisicaoGinfes("CancelarNFSe", 12, "CancelarNfseEnv");
    cancelar.tipo = TznTipoItem::Soap;
    cancelar.parametros = QStringList{"NumeroNFSe"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("@CNPJFortaleza"), Txt("@InscricaoMunicipal"), Txt("NumeroNFSe!")};
    cancelar.assinar = false;
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"NumeroNfse\"]";
    ops.push_back(cancelar);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Herdar);
    registro.fabrica = [] { return CriarItemRegistroImpressao(&completarCompNfseGinfes); };
    ops.push_back(registro);

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    // The proxy road's document signed as the lote is: its RPS and its lote, each signature the
    // last child of the signed element's parent.
    auto assinarProxy = OperacaoAssinaturaPeloAssinador();
    assinarProxy.tipoAssinatura = 3;
    assinarProxy.modoAssinatura = 0;
    ops.push_back(assinarProxy);

    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.envoltorio = "RecepcionarLoteRpsHom.xml";
    enviarProxy.envoltorioProducao = "RecepcionarLoteRpsProd.xml";
    ops.push_back(enviarProxy);

    ops.push_back(OperacaoSincronoRecusado());

    auto loteProxy = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    loteProxy.errosEmProcessamento = QStringList{"A02"};
    ops.push_back(loteProxy);

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.xpathSucesso = "//*[local-name()=\"Sucesso\" and text()=\"true\"]";
    cancelarProxy.xpathFalha = "//*[local-name()=\"Sucesso\" and text()=\"false\"]";
    ops.push_back(cancelarProxy);
    return l;
}
