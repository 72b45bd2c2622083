#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// METROPOLIS: an ABRASF 1.0 member whose provider takes every message in an "nfseDadosMsg"
// element (the print pointer files and the print register read the lote there). Its cancellation
// is unsigned, named "IdPedidoCancelamento" and the NFS-e number without its first four
// characters (the year the provider puts before it), code "0" sent as "2", the city's
// municipality when none is given. The proxy road signs as the 2.x layout does and refuses the
// NFS-e query and the cancellation. Line break "&#xd;".

namespace {

// The request's identifier: the number without the four characters of its year.
QString idPedidoMetropolis(TznCustomNFSe&, TznItemDescrito& item, const QString& xml)
{
    const QString numero = EscaparTextoXml(
        dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("NumeroNFSe")));
    const QString id = QStringLiteral("id=\"IdPedidoCancelamento");
    return QString(xml).replace(id + numero + QLatin1Char('"'), id + numero.mid(4) + QLatin1Char('"'));
}

} // namespace

TznDescricaoLayout LayoutMetropolis()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("METROPOLIS");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto envio = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Herdar);
    envio.xpathIdentificador = "(//*[local-name()=\"NumeroLote\"]|//*[local-name()=\"Numero\"])";
    ops.push_back(envio);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento", "Extras"};
    cancelar.template_ = "CancelarNfseEnvio.xml";
    cancelar.argumentos = std::vector<TznArgumento>{Txt("NumeroNFSe!"),
                                                    Txt("NumeroNFSe!"),
                                                    Frag("@DocumentoCNPJ"),
                                                    Txt("@InscricaoMunicipal"),
                                                    Txt("CodigoMunicipioIBGE=@CodigoIBGE"),
                                                    Txt("CodigoCancelamento!")};
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    cancelar.prepararEnvio = &idPedidoMetropolis;
    cancelar.envoltorio = "CancelarNfse.xml";
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    cancelar.extracao = TznExtracao::CorpoSoap;
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&#xd;")));
    TznDescricaoOperacao assinar =
        OperacaoDoLayout(QStringLiteral("ABRASF22"), QStringLiteral("AssinarXML_ViaProxy"));
    ops.push_back(assinar);
    ops.push_back(OperacaoRecusada("CancelarNota_ViaProxy", {"ChaveNota", "Extras"}));
    ops.push_back(OperacaoRecusada("ConsultarNota_ViaProxy", {"NumeroNota", "Extras"}));
    return l;
}
