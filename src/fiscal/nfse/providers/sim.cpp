#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// SIM: the ABRASF 2.x documents with the 1.0 queries of a lote and by RPS, the synchronous lote
// sent to "RecepcionarLoteRpsSincrono", an NFS-e query of the last eleven months when no dates are
// given, the cancellation code "2" for none, the RPS signed by the signer's way 3, a lote's state
// as the provider writes it in "Situacao" (its errors in "ListaMensagemRetornoLote"), and the
// taken-services query under the provider's alias "ConsultarNnfseServicoTomado". The layout offers
// its provider's twenty aliases only: no "AssinarXML" (the RPS are signed by the proxy's way 3), no
// situation query, no "ConsultarNFSe", no "ConsultarNfseServicoTomado", no "RetornaCampoComum".

TznDescricaoLayout LayoutABRASF();
TznDescricaoLayout LayoutABRASF22();

TznDescricaoLayout LayoutSIM()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("SIM");
    l.base = QStringLiteral("ABRASF22");
    l.apelidos = QStringList{"ConsultarLoteRPS",
                             "CorrigirXml",
                             "EnviarLoteRPS",
                             "GerarXMLPorTX2",
                             "CancelarNFSe",
                             "RetornaChave",
                             "ConsultarNFSePorRPS",
                             "ConsultarNFSeServicoPrestado",
                             "ConsultarNnfseServicoTomado",
                             "ExtractEscapedContent",
                             "GerarRegisterXml",
                             "AssinarXML_ViaProxy",
                             "ConsultarLote_ViaProxy",
                             "ConsultarNFSePorRPS_ViaProxy",
                             "ConsultarNota_ViaProxy",
                             "Enviar_ViaProxy",
                             "EnviarSincrono_ViaProxy",
                             "GerarXMLPorTX2_ViaProxy",
                             "RetornaStringQuebraDeLinha",
                             "CancelarNota_ViaProxy"};
    auto& ops = l.operacoes;
    const TznDescricaoLayout abrasf10 = LayoutABRASF(), abrasf22 = LayoutABRASF22();

    ops.push_back(OperacaoDaDescricao(abrasf10, "ConsultarLoteRPS"));
    ops.push_back(OperacaoEnvioLoteSincronoProprio(QStringLiteral("RecepcionarLoteRpsSincrono")));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    ops.push_back(cancelar);

    auto porRps = OperacaoDaDescricao(abrasf10, "ConsultarNFSePorRPS");
    porRps.xpathIdentificador = "(//*[local-name()=\"Numero\"])[1] + (//*[local-name()=\"Serie\"])[1] + "
                                "(//*[local-name()=\"Tipo\"])[1]";
    ops.push_back(porRps);

    // Eleven months back to today when the caller gives no dates.
    auto prestado = OperacaoAbrasf("ConsultarNFSeServicoPrestado", TznTipoItem::Herdar);
    prestado.blocos = OperacaoDaDescricao(abrasf22, "ConsultarNFSeServicoPrestado").blocos;
    for (TznBloco& bloco : *prestado.blocos)
        if (bloco.nome == QLatin1String("Periodo"))
            bloco.argumentos = {Txt("DataInicial=@OnzeMesesAtras"), Txt("DataFinal=@Hoje")};
    ops.push_back(prestado);

    auto tomado = OperacaoDaDescricao(abrasf22, "ConsultarNfseServicoTomado");
    tomado.apelido = "ConsultarNnfseServicoTomado";
    ops.push_back(tomado);
    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Herdar);
    assinar.tipoAssinatura = 3;
    ops.push_back(assinar);

    auto lote = OperacaoDaDescricao(abrasf10, "ConsultarLote_ViaProxy");
    lote.xpathErro = "//*[local-name()=\"ListaMensagemRetornoLote\"]/*[local-name()=\"Codigo\"]";
    lote.xpathSituacao = "//*[local-name()=\"Situacao\"]";
    lote.situacaoDaResposta = true;
    ops.push_back(lote);

    ops.push_back(OperacaoDaDescricao(abrasf10, "ConsultarNFSePorRPS_ViaProxy"));

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.xpathErro = "//*[local-name()=\"ListaMensagemRetorno\"]/*[local-name()=\"MensagemRetorno\"]/"
                         "*[local-name()=\"Codigo\"]";
    ops.push_back(sincrono);
    return l;
}
