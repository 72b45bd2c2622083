#include "fiscal/nfse/providers/abrasf_comum.h"

// BETHA: an ABRASF 1.0 member. Its cancellation names the municipality of the company's city
// whatever the caller passes, a lote still waiting ("E92", exactly) is a lote state, line breaks
// are CR LF, and there is no synchronous send.

TznDescricaoLayout LayoutBETHA()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("BETHA");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.argumentos = std::vector<TznArgumento>{Txt("?UsarIdCancelamento:'Cancelamento_{NumeroNFSe}"),
                                                    Txt("NumeroNFSe!"),
                                                    Txt("@CNPJ"),
                                                    Txt("@InscricaoMunicipal"),
                                                    Txt("@CodigoIBGE"),
                                                    Txt("CodigoCancelamento"),
                                                    Frag("$assinatura")};
    ops.push_back(cancelar);

    auto quebra = OperacaoAbrasf("RetornaStringQuebraDeLinha", TznTipoItem::Herdar);
    quebra.mensagem = "\r\n";
    ops.push_back(quebra);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Recusado);
    sincrono.parametros = QStringList{"XML", "Extras"};
    sincrono.recusa = TznRecusa::SincronoInexistente;
    ops.push_back(sincrono);

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.errosEmProcessamento = QStringList{"E92"};
    ops.push_back(lote);
    return l;
}
