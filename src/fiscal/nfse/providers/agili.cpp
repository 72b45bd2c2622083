#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/postagem_http.h"
#include "fiscal/nfse/providers/saatri_comum.h"
#include "fiscal/nfse/providers/sem_homologacao.h"

// Agili: an ABRASF 1.0 member whose provider takes its documents by a plain HTTPS POST, without
// SOAP. Every request carries the municipality's own CNPJ ("UnidadeGestora", from the table of
// the two cities the provider serves) and the company's access key ("ChaveDigital", the Extras key
// "Senha", masked in every log): the lote is the caller's document with both put in, the query and
// the cancellation are templates. Nothing is signed; the send is synchronous and production only;
// the lote query and the query by RPS are refused. Line break "&#xD;&#xA;".

namespace {

QString cnpjUnidadeGestoraAgili(const QString& cidade)
{
    static const std::pair<const char*, const char*> kUnidades[] = {{"ItambePE", "10150050000109"},
                                                                    {"AriquemesRO", "04104816000116"}};
    for (const auto& [nome, cnpj] : kUnidades)
        if (cidade.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(cnpj);
    Lancar<EznNFSeCollectionException>(QStringLiteral("CNPJ da Prefeitura de ") + cidade +
                                       QStringLiteral(" não encontrado."));
}

QString chaveDigitalAgili(const TznParams& p)
{
    const QString chave =
        ObterParametroExtra(p.GetParamValue(QStringLiteral("Extras")), QStringLiteral("Senha"), false)
            .trimmed();
    if (chave.isEmpty())
        Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro Senha é obrigatório."));
    return chave;
}

// The key and the municipality's CNPJ, given to the request's arguments.
void credenciaisAgili(TznCustomNFSe& c, TznParams& p)
{
    p.SetParamValue(QStringLiteral("ChaveDigital"), chaveDigitalAgili(p));
    p.SetParamValue(QStringLiteral("UnidadeGestora"), cnpjUnidadeGestoraAgili(c.Cidade()));
}

// The lote: the municipality before every declaration, the key inside every provider's
// identification (both escaped as text).
QString loteAgili(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    const TznParams& p = dynamic_cast<TznCollectionItem&>(item).Parametros();
    const QString chave = EscaparTextoXml(chaveDigitalAgili(p));
    const QString unidade = EscaparTextoXml(cnpjUnidadeGestoraAgili(c.Cidade()));
    QString r = xml;
    r.replace(QStringLiteral("<DeclaracaoPrestacaoServico>"),
              QStringLiteral("<UnidadeGestora>") + unidade +
                  QStringLiteral("</UnidadeGestora><DeclaracaoPrestacaoServico>"));
    r.replace(QStringLiteral("<IdentificacaoPrestador>"),
              QStringLiteral("<IdentificacaoPrestador><ChaveDigital>") + chave +
                  QStringLiteral("</ChaveDigital>"));
    return r;
}

TznCorpoPostagem documentoAgili(TznCustomNFSe&, TznParams&, const QString& requisicao)
{
    return {requisicao.toUtf8(), QStringLiteral("text/xml; charset=utf-8")};
}

const QString kFalhaAgili = QStringLiteral("Ocorreu um problema durante a comunicação com o Webservice: ");

// A query or a cancellation: its failures while the request is built are the engine's general one.
std::unique_ptr<TznCollectionItem> itemModeloAgili(const TznDescricaoOperacao& op)
{
    return CriarItemPostagemNFSe(op, &documentoAgili, kFalhaAgili, [](TznCustomNFSe& c, TznParams& p) {
        try {
            credenciaisAgili(c, p);
        } catch (const EznException& e) {
            Lancar<EznNFSeException>(e.Mensagem());
        }
    });
}

} // namespace

TznDescricaoLayout LayoutAgili()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Agili");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto envio = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    envio.parametros = QStringList{"XML", "Extras", "*Extras:Senha"};
    envio.prepararEnvio = &loteAgili;
    envio.tipoServico = 0;
    envio.prefixoLog = "enviar_lote_rps_";
    envio.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    envio.fabrica = [envio] { return CriarItemPostagemNFSe(envio, &documentoAgili, kFalhaAgili); };
    ops.push_back(envio);

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Proprio);
    consulta.parametros =
        QStringList{"XML", "NumeroNFSe", "Extras", "*Extras:Senha", "*ChaveDigital", "UnidadeGestora"};
    consulta.template_ = "ConsultarNfse.xml";
    consulta.argumentos =
        std::vector<TznArgumento>{Txt("UnidadeGestora"),      Txt("ChaveDigital"), Txt("@CNPJ"),
                                  Txt("@InscricaoMunicipal"), Txt("NumeroNFSe!"),  Txt("NumeroNFSe!")};
    consulta.tipoServico = 4;
    consulta.nomeServico = "ConsultarNFSe";
    consulta.prefixoLog = "consultar_nfse_";
    consulta.xpathIdentificador = "//*[local-name()=\"NumeroNfseInicial\"]";
    consulta.fabrica = [consulta] { return itemModeloAgili(consulta); };
    ops.push_back(consulta);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Proprio);
    cancelar.parametros = QStringList{"NumeroNFSe",    "CodigoCancelamento", "MotivoCancelamento", "Extras",
                                      "*Extras:Senha", "*ChaveDigital",      "UnidadeGestora"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("UnidadeGestora"),
                                  Txt("NumeroNFSe!"),
                                  Txt("ChaveDigital"),
                                  Txt("@CNPJ"),
                                  Txt("@InscricaoMunicipal"),
                                  Txt("CodigoCancelamento=27"),
                                  Txt("MotivoCancelamento=NFSe cancelada à pedido do prestador.")};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    cancelar.fabrica = [cancelar] { return itemModeloAgili(cancelar); };
    ops.push_back(cancelar);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.xpathRps = [](const QString&) {
            return QStringLiteral("//*[local-name()=\"DeclaracaoPrestacaoServico\"]");
        };
        opcoes.xpathNotas = [](const QString&) { return QStringLiteral("//*[local-name()=\"Nfse\"]"); };
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&#xD;&#xA;")));

    ops.push_back(
        OperacaoRecusada("Enviar_ViaProxy", {"XML", "Extras"},
                         QStringLiteral("Envio Assíncrono de NFS-e não disponível para este padrão.")));

    // The caller's document and Extras go to the send as they are.
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.validacaoProxy = TznValidacaoProxy::Nenhuma;
    sincrono.prepararEnvio = &RecusarHomologacaoNFSe;
    ops.push_back(sincrono);

    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));
    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.repasse = QStringList{"NumeroNota!>NumeroNFSe", "Extras>Extras"};
    ops.push_back(nota);

    // The whole key is the number; the code and the reason from the Extras (the item's defaults
    // when blank).
    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.repasse =
        QStringList{"ChaveNota!>NumeroNFSe", "Extras:CodigoCancelamento>CodigoCancelamento",
                    "Extras:MotivoCancelamento>MotivoCancelamento"};
    ops.push_back(cancelarProxy);

    ops.push_back(OperacaoAssinaturaSaatri());
    // The provider names the service's item of the list "ItemLeiComplementar"; the rest of its
    // declaration is read as ABRASF's.
    l.impressao =
        TznImpressaoLayout{{}, {}, {{"ItemListaServico", XPathCampoImpressao({"ItemLeiComplementar"})}}};
    return l;
}
