#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/saatri_comum.h"

// INTERSOL: an ABRASF 1.0 member on the provider's own schemas (each message in a namespace of
// its own, the types in "tipos_v1.xsd"). Nothing is signed: the lote goes without accents whatever
// the component says, the cancellation is its own template filled directly (the city's IBGE code
// when the caller gives none) and the proxy road's signing gives the document back as it came. The
// invoice query names the provider's CNPJ as it is and the taker's and the intermediary's CPF or
// CNPJ element by the document's digits. A lote query answered "E221" is a lote still being
// processed. CR LF line breaks, no synchronous send.

namespace {

QString loteSemAcentosIntersol(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    return TznXMLItem::TratarAcentos(xml, true);
}

// An empty municipal registration is left out: the provider's schema wants none rather than "".
const QString kImVazioIntersol = QStringLiteral("<tipos:InscricaoMunicipal></tipos:InscricaoMunicipal>");

} // namespace

TznDescricaoLayout LayoutIntersol()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("INTERSOL");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Herdar);
    enviar.prepararEnvio = &loteSemAcentosIntersol;
    // A lote names the logs by its number; an RPS alone, by the RPS's.
    enviar.xpathIdentificador = "(//*[local-name()=\"NumeroLote\"]|//*[local-name()=\"Numero\"])";
    ops.push_back(enviar);

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Herdar);
    porRps.xpathIdentificador = "(//*[local-name()=\"Numero\"])[1] + (//*[local-name()=\"Serie\"])[1] + "
                                "(//*[local-name()=\"Tipo\"])[1]";
    porRps.argumentos = std::vector<TznArgumento>{Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS"),
                                                  Txt("@CNPJ"), Txt("@InscricaoMunicipal")};
    ops.push_back(porRps);

    for (const char* alias : {"ConsultarSituacaoLoteRPS", "ConsultarLoteRPS"}) {
        auto protocolo = OperacaoAbrasf(alias, TznTipoItem::Herdar);
        protocolo.argumentos =
            std::vector<TznArgumento>{Txt("@CNPJ"), Txt("@InscricaoMunicipal"), Txt("Protocolo!")};
        ops.push_back(protocolo);
    }

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Herdar);
    consulta.argumentos =
        std::vector<TznArgumento>{Txt("@CNPJ"),     Txt("@InscricaoMunicipal"), Frag("#Numero"),
                                  Frag("#Periodo"), Frag("#Tomador"),           Frag("#Intermediario")};
    // The base's blocks, the taker's and the intermediary's document in its CPF or CNPJ element.
    consulta.blocos = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("ConsultarNFSe")).blocos;
    for (TznBloco& bloco : consulta.blocos.value()) {
        // The blocks of the layout's own "Cnpj.xml" and "Cpf.xml", in the provider's namespace.
        for (TznArgumento& arg : bloco.argumentos)
            if (arg.origem.startsWith(QStringLiteral("&TomadorCPFCNPJ")) ||
                arg.origem.startsWith(QStringLiteral("&IntermediarioCPFCNPJ")))
                arg = Frag(arg.origem.section(QLatin1Char('>'), 0, 0));
        bloco.remover = QStringList{kImVazioIntersol};
    }
    ops.push_back(consulta);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("NumeroNFSe!"), Txt("@CNPJ"), Txt("@InscricaoMunicipal"),
                                  Txt("CodigoMunicipioIBGE=@CodigoIBGE"), Txt("CodigoCancelamento")};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\r\n")));
    ops.push_back(OperacaoSincronoRecusado());
    ops.push_back(OperacaoAssinaturaSaatri());

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.repasse = QStringList{"NumeroNota!>NumeroNFSe"};
    for (const char* extra : {"DataInicial", "DataFinal", "TomadorCPFCNPJ", "TomadorIM",
                              "IntermediarioRazaoSocial", "IntermediarioCPFCNPJ", "IntermediarioIM"})
        nota.repasse->append(QStringLiteral("Extras:%1>%1").arg(QLatin1String(extra)));
    ops.push_back(nota);

    auto consultaLote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    consultaLote.errosEmProcessamento = QStringList{"E221"};
    ops.push_back(consultaLote);
    return l;
}
