#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// TIPLAN: the ABRASF 1.0 layout whose provider has no test servers, and whose city of Recife
// also issues one NFS-e synchronously ("GerarNfse", the 2.x send) but answers no NFS-e query.
// CR LF line breaks; the cancellation key is the number and the code.

namespace {

bool recifeTiplan(const TznCustomNFSe& c)
{
    return c.Cidade().compare(QStringLiteral("Recife"), Qt::CaseInsensitive) == 0;
}

// The provider answers in production only: the operations of the proxy road that reach it refuse
// the test environment before anything is built.
TznGancho semHomologacaoTiplan(TznGancho depois = {})
{
    return [depois](TznCustomNFSe& c, TznItemDescrito& item, const QString& texto) {
        if (c.Ambiente == akHomologacao)
            Lancar<EznNFSeProxyException>(
                QStringLiteral("Não existem servidores de Homologação para esse município.\r\nPara testar a "
                               "comunicação, utilize as seguintes configurações:\r\nComponente NFSe: "
                               "Ambiente=1 ou NFSe.Ambiente = akProducao"));
        return depois ? depois(c, item, texto) : texto;
    };
}

} // namespace

TznDescricaoLayout LayoutTIPLAN()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("TIPLAN");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));
    ops.push_back(OperacaoEnvioLoteSincronoProprio(QStringLiteral("GerarNfse")));

    auto chave = OperacaoAbrasf("RetornaChave", TznTipoItem::Herdar);
    chave.parametros = QStringList{"NumeroNFSe", "CodigoCancelamento"};
    chave.argumentos =
        std::vector<TznArgumento>{Frag("NumeroNFSe!"), Frag("'_"), Frag("CodigoCancelamento!")};
    ops.push_back(chave);

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    for (const char* apelido :
         {"Enviar_ViaProxy", "ConsultarLote_ViaProxy", "ConsultarNFSePorRPS_ViaProxy"}) {
        auto o = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Herdar);
        o.prepararEnvio = semHomologacaoTiplan();
        ops.push_back(o);
    }

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.prepararEnvio = semHomologacaoTiplan([](TznCustomNFSe& c, TznItemDescrito&, const QString& texto) {
        if (recifeTiplan(c))
            Lancar<EznNFSeOperacaoIndisponivelException>(QStringLiteral(
                "Consulta de NFSe indisponível para Recife. Utilize a Consulta de NFSe por RPS."));
        return texto;
    });
    ops.push_back(nota);

    // The code is the key's second part; the municipality the city's.
    auto cancelar = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelar.repasse = QStringList{"@CodigoIBGE>CodigoMunicipioIBGE", "Chave:1!>CodigoCancelamento"};
    cancelar.mensagemExtras = "Não foi encontrado o código de cancelamento na chave. Favor verificar a "
                              "documentação sobre como montar a chave para cancelamento de NFSe";
    cancelar.prepararEnvio = semHomologacaoTiplan();
    ops.push_back(cancelar);

    // Recife only, in either environment: the 2.x synchronous send of one RPS.
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.parametros = QStringList{"XML", "Extras", "EnvioSincrono"};
    sincrono.alvo = "EnviarLoteRPS";
    sincrono.envoltorio = "RecepcionarRpsSincrono.xml";
    sincrono.parametroSincrono = "EnvioSincrono";
    sincrono.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        if (!recifeTiplan(c))
            Lancar<EznNFSeEnvioSincronoInexistente>(
                QStringLiteral("Envio Síncrono de NFS-e não disponível para este padrão"));
        return xml;
    };
    ops.push_back(sincrono);
    return l;
}
