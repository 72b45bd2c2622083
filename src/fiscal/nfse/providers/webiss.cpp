#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// WebIss: an ABRASF 1.0 member whose cancellation goes unsigned with the city's municipality and
// the code of its own Extras list, whose query replies carry carriage-return entities to drop, and
// whose lote states partly come as texts ("Protocolo Inv...", a fault saying the lote is not
// processed yet). Its documents are in the provider's namespace (its own templates; the screen's
// lote moved into it), and the proxy send checks the lote against the provider's lote schema.
// CR LF line breaks, the proxy road's document signed through the signer, no synchronous send.

namespace {

QString semRetornoDeCarroWebIss(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    return QString(resposta).remove(QStringLiteral("&#xD;"));
}

TznDescricaoOperacao consultaWebIss(const QString& apelido)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    o.extrairRetorno = semRetornoDeCarroWebIss;
    return o;
}

const QString kNamespaceWebIss = QStringLiteral("http://www.abrasf.org.br/nfse");

// The screen's TX2 in the provider's namespace (its templates' too), not the ABRASF template's.
QString tx2WebIss(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    QString r = AjustarXmlDoTx2Abrasf(c, xml, false);
    r.replace(QStringLiteral(" xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\""),
              QStringLiteral(" xmlns=\"%1\"").arg(kNamespaceWebIss));
    return r;
}

// The proxy lote against the provider's lote schema (while the city checks before sending). The
// provider's own wording of a refusal: the first error after a blank, without the colon and the
// line break of the other layouts.
QString validarLoteWebIss(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    static const TznGancho validar = ValidacaoNoEsquemaDoProvedor(
        kNamespaceWebIss, QStringLiteral("nfse-municipal/WEBISS/servico_enviar_lote_rps_envio.xsd"));
    static const QString prefixo =
        QStringLiteral("O arquivo contém 1 ou mais erros na validação de esquema:\r\n");
    try {
        return validar(c, item, xml);
    } catch (const EznException& e) {
        if (!e.Mensagem().startsWith(prefixo))
            throw;
        throw EznException(QStringLiteral("O arquivo contém 1 ou mais erros na validação de esquema %1")
                               .arg(e.Mensagem().mid(prefixo.size())));
    }
}

} // namespace

TznDescricaoLayout LayoutWebIss()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("WebIss");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.parametros = QStringList{"NumeroNFSe", "Extras", "CodigoMunicipioIBGE", "CodigoCancelamento"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos = std::vector<TznArgumento>{Frag("#Pedido")};
    cancelar.blocos = std::vector<TznBloco>{
        {"Pedido",
         "PedidoCancelamento.xml",
         {Txt("'Cancelamento_{NumeroNFSe}"), Txt("NumeroNFSe!"), Txt("@CNPJ"), Txt("@InscricaoMunicipal"),
          Txt("@CodigoIBGE"), Txt("Extras:CodigoCancelamento='0")},
         {},
         {}}};
    cancelar.assinar = false;
    cancelar.envoltorio = "";
    ops.push_back(cancelar);

    for (const char* apelido : {"ConsultarLoteRPS", "ConsultarNFSe", "ConsultarSituacaoLoteRps"})
        ops.push_back(consultaWebIss(apelido));
    // The by-RPS logs are named by the RPS's number, series and type.
    auto porRps = consultaWebIss("ConsultarNFSePorRPS");
    porRps.xpathIdentificador = "(//*[local-name()=\"Numero\"])[1] + (//*[local-name()=\"Serie\"])[1] + "
                                "(//*[local-name()=\"Tipo\"])[1]";
    ops.push_back(porRps);
    // The lote's logs by its number, else by the first number the request holds.
    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Herdar);
    enviar.xpathIdentificador = "(//*[local-name()=\"NumeroLote\"]|//*[local-name()=\"Numero\"])[1]";
    ops.push_back(enviar);

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    ops.push_back(OperacaoSincronoRecusado());

    for (const char* apelido : {"GerarXMLPorTX2", "GerarXMLPorTX2_ViaProxy"}) {
        auto tx2 = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
        tx2.prepararEnvio = tx2WebIss;
        ops.push_back(tx2);
    }

    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.validacaoProxy = TznValidacaoProxy::DoLayout;
    enviarProxy.prepararEnvio = validarLoteWebIss;
    ops.push_back(enviarProxy);

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    // An invalid protocol is a refused lote whether the provider says so in its reply or in a
    // fault; a lote not processed yet it tells only in a fault.
    lote.textosSituacaoLote = QStringList{"3*:Protocolo Inv", "2!:Lote de RPS ainda n"};
    ops.push_back(lote);

    // The proxy cancellation fills the item's number and codes, not its Extras: the code sent is
    // the one of the item's own Extras ("0" until a caller sets it there).
    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.cancelamentoSemExtras = true;
    ops.push_back(cancelarProxy);
    return l;
}
