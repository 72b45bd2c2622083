#include "fiscal/nfse/providers/abrasf_comum.h"

// WebIss: an ABRASF 1.0 member whose cancellation goes unsigned with the city's municipality and
// the code of the Extras list, whose query replies carry carriage-return entities to drop, and
// whose lote states partly come as texts ("Protocolo Inv...", a fault saying the lote is not
// processed yet). CR LF line breaks, the proxy road's document signed through the signer, no
// synchronous send.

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

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.textosSituacaoLote = QStringList{"3:Protocolo Inv", "2!:Lote de RPS ainda n"};
    ops.push_back(lote);
    return l;
}
