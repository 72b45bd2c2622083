#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// NEA: the ABRASF 2.x layout whose provider works asynchronously only (no synchronous send, no
// synchronous conversion), answers an NFS-e query by number as a range of one with the company's
// municipal registration, reads the RPS delimiter also from "DelimitadorRPS", and tells a lote's
// state by its "Situacao": "2" still in process, anything else refused. Line break "&#xd;".

TznDescricaoLayout LayoutNEA()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("NEA");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;

    auto nota = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Soap);
    nota.parametros = QStringList{"NumeroNFSe"};
    nota.template_ = "ConsultarNfse.xml";
    nota.argumentos = std::vector<TznArgumento>{Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal"),
                                                Txt("NumeroNFSe!"), Txt("NumeroNFSe!")};
    nota.tipoServico = 4;
    nota.nomeServico = "ConsultarNFSe";
    nota.prefixoLog = "consultar_nfse_";
    nota.xpathIdentificador = "//*[local-name()=\"NumeroNfseInicial\"]";
    ops.push_back(nota);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&#xd;")));

    // The 2.x conversion, refused for a synchronous request; the delimiter by the list's text.
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.delimitarListaRps = true;
    tx2.extrasDelimitador = QStringList{"Delimitador", "DelimitadorRPS"};
    // Refused before the TX2 is read at all.
    tx2.prepararTx2 = [](TznCustomNFSe&, TznItemDescrito& item, const QString& tx2) {
        const QString extras =
            dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras"));
        if (ObterParametroExtra(extras, QStringLiteral("EnvioSincrono"), false)
                .trimmed()
                .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            Lancar<EznNFSeOperacaoIndisponivelException>(
                QStringLiteral("Geração de XML Síncrono não disponível para o padrão NEA."));
        return tx2;
    };
    tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return AjustarXmlDoTx2Abrasf(c, xml, true);
    };
    ops.push_back(tx2);

    auto sincrono = OperacaoSincronoRecusado(
        QStringLiteral("Envio Síncrono não disponível.\rUtilize o serviço de Envio Assíncrono."));
    sincrono.recusa = TznRecusa::OperacaoIndisponivel;
    ops.push_back(sincrono);

    // "Situacao" read as the error code: "2" a lote in process, any other a refusal.
    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.xpathErro = "//*[local-name()=\"Situacao\"]";
    lote.errosEmProcessamento = QStringList{"2"};
    lote.textosSituacaoLote = QStringList{"3://*"};
    ops.push_back(lote);

    ops.push_back(OperacaoConsultaNotaProxyAbrasf10());
    return l;
}
