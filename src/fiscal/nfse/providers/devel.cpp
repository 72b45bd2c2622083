#include "fiscal/nfse/providers/abrasf_comum.h"

// DEVEL: a member of GINFES (its wrappers per environment, its templates and replies) whose lote
// is signed the Fiorilli way and whose four queries go out unsigned; the cancellation stays
// signed as GINFES signs it.

TznDescricaoLayout LayoutDEVEL()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("DEVEL");
    l.base = QStringLiteral("GINFES");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoAssinaturaFiorilli("AssinarXML"));
    ops.push_back(OperacaoAssinaturaFiorilli("AssinarXML_ViaProxy"));

    // The query as built, straight into its wrapper: no signature.
    for (const char* apelido :
         {"ConsultarSituacaoLoteRPS", "ConsultarNFSePorRPS", "ConsultarLoteRPS", "ConsultarNFSe"}) {
        auto consulta = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
        consulta.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) { return xml; };
        ops.push_back(consulta);
    }
    return l;
}
