#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/saatri_comum.h"

// ISSSIMPLES: the ABRASF 2.x layout whose provider only receives RPS synchronously, in the SAATRI
// login envelope: the lote always goes as "RecepcionarLoteRps" (service kind 0), the synchronous
// one wrapped in "EnviarRpsSincrono.xml"; nothing is signed. The proxy road offers the TX2
// conversion (its lote without the ABRASF default namespace) and the synchronous send only; the
// asynchronous send, the queries and the cancellation are refused before anything is built. The
// print register reads the RPS in the 1.0 shape ("InfRps") and the NFS-e from "Rps" elements.

namespace {

const QString kNamespaceArquivosIssSimples = QStringLiteral(" xmlns=\"http://www.abrasf.org.br/nfse.xsd\">");

} // namespace

TznDescricaoLayout LayoutIssSimples()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ISSSIMPLES");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;

    // Synchronous or not, the provider's one reception service.
    TznDescricaoOperacao envio = OperacaoEnvioLoteComLoginSaatri();
    envio.tipo = TznTipoItem::Soap;
    envio.tipoServico = 0;
    envio.nomeServico = "RecepcionarLoteRps";
    envio.acaoSoap = "RecepcionarLoteRps";
    ops.push_back(envio);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.xpathRps = [](const QString&) {
            // Every RPS once: the ABRASF 1.0 shape, and the list entry of the 2.x lote the layout's
            // own conversion writes (not the Rps inside its declaration).
            return QStringLiteral("//*[local-name()=\"Rps\"][*[local-name()=\"InfRps\" or "
                                  "local-name()=\"InfDeclaracaoPrestacaoServico\"]]");
        };
        opcoes.xpathNotas = [](const QString&) { return QStringLiteral("//*[local-name()=\"Rps\"]"); };
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    // The provider refuses the lote that declares the ABRASF namespace on its root.
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return AjustarXmlDoTx2Abrasf(c, xml, true).replace(kNamespaceArquivosIssSimples, QStringLiteral(">"));
    };
    ops.push_back(tx2);

    ops.push_back(OperacaoRecusada("Enviar_ViaProxy", {"XML", "Extras"},
                                   QStringLiteral("Envio Assíncrono não disponível.\rUse o serviço de "
                                                  "Envio Síncrono.")));
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.envoltorio = "EnviarRpsSincrono.xml";
    ops.push_back(sincrono);
    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));
    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));
    ops.push_back(OperacaoRecusada("ConsultarNota_ViaProxy", {"NumeroNota", "Extras"}));
    ops.push_back(OperacaoAssinaturaSaatri());
    ops.push_back(OperacaoRecusada("CancelarNota_ViaProxy", {"ChaveNota", "Extras"}));
    return l;
}
