#include "fiscal/nfse/providers/abrasf_comum.h"

// PUBLICA: an ABRASF 1.0 member whose provider wants every query signed (on the provider's "P1")
// and the cancellation signed on "C1" inside its request, each request then put into the
// operation's element. The cancellation may carry a reason and names the city's municipality
// when none is given; the proxy cancellation's default code is "C001". The lote also goes
// synchronously ("GerarNfse"). CR LF line breaks.

namespace {

// A query: its message from `mensagem` with the signature beside the provider, in the operation's
// own element.
TznDescricaoOperacao consultaPublica(const QString& apelido, const QString& mensagem,
                                     std::vector<TznArgumento> argumentos, const QString& operacao)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    o.template_ = mensagem;
    o.argumentos = std::move(argumentos);
    o.assinar = true;
    o.idAssinatura = "'Ass_P1";
    o.referenciaAssinatura = "'#P1";
    o.envoltorio = operacao;
    return o;
}

} // namespace

TznDescricaoLayout LayoutPUBLICA()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("PUBLICA");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    const std::vector<TznArgumento> prestador{Txt("@CNPJ"), Txt("@InscricaoMunicipal"), Frag("$assinatura")};
    auto comProtocolo = prestador;
    comProtocolo.push_back(Txt("Protocolo!"));
    auto situacao = consultaPublica("ConsultarSituacaoLoteRPS", "ConsultarSituacaoLoteRpsEnvio.xml",
                                    comProtocolo, "ConsultarSituacaoLoteRps.xml");
    situacao.extracao = TznExtracao::Escapada;
    ops.push_back(situacao);
    // The lote query reads its protocol as "PROTOCOLO", the name it refuses a blank one by.
    auto comPROTOCOLO = prestador;
    comPROTOCOLO.push_back(Txt("PROTOCOLO!"));
    ops.push_back(consultaPublica("ConsultarLoteRPS", "ConsultarLoteRpsEnvio.xml", comPROTOCOLO,
                                  "ConsultarLoteRPS.xml"));
    ops.push_back(consultaPublica("ConsultarNFSePorRPS", "ConsultarNfsePorRpsEnvio.xml",
                                  {Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS"), Txt("@CNPJ"),
                                   Txt("@InscricaoMunicipal"), Frag("$assinatura")},
                                  "ConsultarNfsePorRps.xml"));
    // The number as the first and the last of the range.
    auto numeroDuasVezes = prestador;
    numeroDuasVezes.push_back(Txt("NumeroNFSe"));
    numeroDuasVezes.push_back(Txt("NumeroNFSe"));
    ops.push_back(
        consultaPublica("ConsultarNFSe", "ConsultarNfseEnvio.xml", numeroDuasVezes, "ConsultarNfse.xml"));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.parametros =
        QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento", "MotivoCancelamento"};
    cancelar.template_ = "CancelarNfseEnvio.xml";
    cancelar.argumentos = std::vector<TznArgumento>{Frag("#Pedido"), Frag("$assinatura")};
    cancelar.blocos = std::vector<TznBloco>{
        {"Pedido",
         "PedidoCancelamento.xml",
         {Txt("NumeroNFSe!"), Txt("@CNPJ"), Txt("CodigoMunicipioIBGE=@CodigoIBGE"), Txt("CodigoCancelamento"),
          Frag("#Motivo")},
         {},
         {}},
        {"Motivo", "MotivoCancelamento.xml", {Txt("MotivoCancelamento")}, {"MotivoCancelamento"}, {}}};
    cancelar.idAssinatura = "'Ass_C1";
    cancelar.referenciaAssinatura = "'#C1";
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.envoltorio = "GerarNfse.xml";
    ops.push_back(sincrono);

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.repasse = QStringList{"Extras:CodigoMunicipioIBGE>CodigoMunicipioIBGE",
                                        "Extras:CodigoCancelamento='C001>CodigoCancelamento",
                                        "Extras:MotivoCancelamento>MotivoCancelamento"};
    ops.push_back(cancelarProxy);
    return l;
}
