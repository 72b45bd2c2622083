#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// ISSNETONLINE: an ABRASF 1.0 member whose lote goes inside its request element as the caller
// built it (the proxy road neither checks, escapes nor wraps it), signed on the lote alone; the
// cancellation key carries the municipality ("999" in homologation), which Cascavel's city hall
// does not take through the web service; replies hold "tc:InfNfse" invoices; its line break is
// an escaped "<br>".

TznDescricaoLayout LayoutISSNETONLINE()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ISSNETONLINE");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    // The lote is checked against the city's schema, as every ABRASF 1.0 lote is (while the city
    // checks before sending), not against the provider's own lote schema: that one declares its own
    // namespace and a provider under "CpfCnpj", and the lote the TX2 conversion builds is in the
    // ABRASF 1.0 namespace, so it would refuse every lote the program writes.
    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Herdar);
    enviar.envoltorio = "RecepcionarLoteRps.xml";
    ops.push_back(enviar);

    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.validacaoProxy = TznValidacaoProxy::Nenhuma;
    ops.push_back(enviarProxy);

    // The lote signed, its RPS not, whatever the city's settings.
    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Herdar);
    assinar.elementosAssinados = QStringList{"LoteRps"};
    ops.push_back(assinar);

    auto situacao = OperacaoAbrasf("ConsultarSituacaoLoteRPS", TznTipoItem::Herdar);
    situacao.extracao = TznExtracao::Escapada;
    ops.push_back(situacao);

    auto chave = OperacaoAbrasf("RetornaChave", TznTipoItem::Herdar);
    chave.argumentos = std::vector<TznArgumento>{Frag("NumeroNFSe!"), Frag("'_"),
                                                 Frag("?Producao:@CodigoIBGE"), Frag("?!Producao:'999")};
    ops.push_back(chave);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Herdar);
    registro.fabrica = [] {
        return CriarItemRegistroImpressao(
            [](const QString& xml) { return CompletarCompNfse(xml, QStringLiteral("tc")); });
    };
    ops.push_back(registro);

    // The provider's document may be a CPF, deeper under "CpfCnpj".
    ops.push_back(OperacaoCampoComumAbrasf(
        "//*[local-name()=\"Rps\" or local-name()=\"CompNfse\"][%d]//*[local-name()=\"Prestador\" or "
        "local-name()=\"IdentificacaoPrestador\"]//*[local-name()=\"Cpf\" or local-name()=\"Cnpj\"]|"
        "//*[local-name()=\"ConsultarSituacaoLoteRpsEnvio\" or local-name()=\"ConsultarNfseRpsEnvio\" or "
        "local-name()=\"ConsultarNfseEnvio\" or local-name()=\"ConsultarLoteRpsEnvio\"]//*[local-name()="
        "\"Cpf\" or local-name()=\"Cnpj\"]"));

    ops.push_back(OperacaoQuebraDeLinha("&lt;br&gt;"));

    ops.push_back(OperacaoSincronoRecusado());

    // Any fault answering a lote query is an error list: the lote is refused ("ListaErros", "3").
    auto consultaLote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    consultaLote.textosSituacaoLote = QStringList{"3!:"};
    consultaLote.loteComoVeio = true;
    // The line breaks inside the reply's values come doubly escaped: they go, before the reply is
    // unescaped.
    consultaLote.tratarRetorno = [](TznCustomNFSe&, TznItemDescrito&, const QString& resposta) {
        return QString(resposta).remove(QStringLiteral("&amp;lt;br&amp;gt;"), Qt::CaseInsensitive);
    };
    ops.push_back(consultaLote);

    // The municipality is the key's second part.
    auto cancelar = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelar.repasse = QStringList{"Chave:1!>CodigoMunicipioIBGE"};
    cancelar.mensagemExtras = "Não foi encontrado o código IBGE do município na chave. Favor verificar a "
                              "documentação sobre como montar a chave para cancelamento de NFSe";
    cancelar.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& chave) {
        if (c.Cidade().compare(QStringLiteral("Cascavel"), Qt::CaseInsensitive) == 0)
            Lancar<EznNFSeOperacaoIndisponivelException>(QStringLiteral(
                "Cancelamento indisponível pois a Prefeitura não aceita cancelamento via WebService. "));
        return chave;
    };
    ops.push_back(cancelar);
    return l;
}
