#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/soap_item.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// Consist: a provider that issues synchronously only ("EmiteNFe"), reads a password placed after
// the municipal registration of every request (masked in every log), signs nothing and answers
// with a return code ("ax21:retorno", "0" when taken). A send it refuses goes again to its
// validation service ("ValidaNFe"), whose answer is the one returned. The NFS-e is asked by its
// number and printed through its link; the lote query, the query by RPS and the print register
// are refused.

namespace {

const QString kSemSenhaConsist = QStringLiteral("Parâmetro Senha é obrigatório.");

QString senhaConsist(const TznParams& p)
{
    const QString senha =
        ObterParametroExtra(p.GetParamValue(QStringLiteral("Extras")), QStringLiteral("Senha"), false)
            .trimmed();
    if (senha.isEmpty())
        Lancar<EznNFSeCheckParams>(kSemSenhaConsist);
    return senha;
}

// The document with the password after every municipal registration, without accents.
QString documentoComSenhaConsist(TznCustomNFSe&, TznItemDescrito& item, const QString& xml)
{
    const QString senha = senhaConsist(dynamic_cast<TznCollectionItem&>(item).Parametros());
    return TznXMLItem::TratarAcentos(
        QString(xml).replace(QStringLiteral("</InsMunicipal>"), QStringLiteral("</InsMunicipal><senha>") +
                                                                    EscaparTextoXml(senha) +
                                                                    QStringLiteral("</senha>")),
        true);
}

QString semAcentosConsist(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    return TznXMLItem::TratarAcentos(xml, true);
}

QString codigoRetornoConsist(const QString& resposta)
{
    return ExtrairValorTag(QStringLiteral("ax21:retorno"), resposta).trimmed();
}

// The synchronous send of the proxy road: the document as it is to the lote item; one the
// provider refuses goes again, as a validation, to "ValidarNFSe".
class TznEnviarSincronoConsist : public TznCollectionItem
{
public:
    QString NomeClasse() const override { return QStringLiteral("TznEnviarSincronoConsist"); }
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("Extras"));
        Parametros().MarcarCredencial(QStringLiteral("Extras:Senha"));
    }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = Parametros().GetParamValue(QStringLiteral("XML"));
        const QString extras = Parametros().GetParamValue(QStringLiteral("Extras"));
        TznCollectionItem& envio = executar(c, QStringLiteral("EnviarLoteRPS"), xml, extras);
        QString resultado = resultadoDe(c, envio, extras);
        if (codigoRetornoConsist(envio.Response()) != QStringLiteral("0")) {
            TznCollectionItem& validacao = executar(
                c, QStringLiteral("ValidarNFSe"),
                QString(xml).replace(QStringLiteral("EmiteNFe"), QStringLiteral("ValidaNFe")), extras);
            resultado = resultadoDe(c, validacao, extras);
        }
        SetResponse(resultado);
    }

private:
    static TznCollectionItem& executar(TznCustomNFSe& c, const QString& apelido, const QString& xml,
                                       const QString& extras)
    {
        TznCollectionItem& item = c.ObterItem(apelido);
        item.Parametros().SetParamValue(QStringLiteral("XML"), xml);
        item.Parametros().SetParamValue(QStringLiteral("Extras"), extras);
        c.ExecutarComando(apelido);
        return item;
    }

    static QString tratar(const QString& resposta)
    {
        if (resposta.contains(QStringLiteral("</faultstring>"), Qt::CaseInsensitive))
            return resposta;
        QString r = resposta;
        if (r.contains(QStringLiteral("soapenv:Envelope")))
            r = ExtrairCorpoSoap(r);
        return TznCustomNFSe::ExtrairRetornoEscapado(r);
    }

    // Code "0": the reply (with the header when asked); any other code, and a reply without one
    // (a fault among them): "-1;" and the reply's log.
    static QString resultadoDe(TznCustomNFSe& c, TznCollectionItem& item, const QString& extras)
    {
        const QString texto = tratar(item.Response());
        QString codigo;
        ObterValorXPath(texto, QStringLiteral("//*[local-name()=\"retorno\"]"), codigo);
        if (codigo.trimmed() != QStringLiteral("0")) {
            auto* soap = dynamic_cast<TznSOAPItem*>(&item);
            return soap ? QStringLiteral("-1;") + soap->GetArquivoRetorno() : QStringLiteral("-1");
        }
        if (ObterParametroExtra(extras, QStringLiteral("Cabecalho"), false)
                .trimmed()
                .compare(QStringLiteral("true"), Qt::CaseInsensitive) != 0)
            return texto;
        QString corpo = texto;
        const QString quebra = c.ExecutarComando(QStringLiteral("RetornaStringQuebraDeLinha"));
        const QString delimitador = c.ConfiguracoesImpressao.LineDelimiter;
        if (!quebra.trimmed().isEmpty() && !delimitador.isEmpty())
            corpo.replace(quebra, delimitador, Qt::CaseInsensitive);
        try {
            corpo = RemoverDeclaracaoXml(corpo);
        } catch (const std::exception&) {
        }
        const QString tipo = codigoRetornoConsist(item.Response()) == QStringLiteral("0")
                                 ? QStringLiteral("LoteNotas")
                                 : QStringLiteral("ListaErros");
        return QStringLiteral("<EnviarLoteSincrono><Header><TipoRetorno>%1</TipoRetorno></Header>"
                              "<EnvioLoteSincrono>%2</EnvioLoteSincrono></EnviarLoteSincrono>")
            .arg(tipo, corpo);
    }
};

// The print link of a query's reply: the "urlNota" element, or in a text that does not parse
// the first "ax21:urlNota" tag.
QString linkImpressaoConsist(TznCustomNFSe&, TznItemDescrito&, const QString& texto)
{
    return LinkDaResposta(texto, QStringLiteral("urlNota"), QStringLiteral("ax21:urlNota"));
}

} // namespace

TznDescricaoLayout LayoutConsist()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Consist");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;

    auto nota = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Soap);
    nota.parametros =
        QStringList{"NumeroNFSe",           "DataInicial",     "DataFinal", "CompetenciaDataInicial",
                    "CompetenciaDataFinal", "TomadorCPFCNPJ",  "TomadorIM", "IntermediarioRazaoSocial",
                    "IntermediarioCPFCNPJ", "IntermediarioIM", "Pagina",    "Extras",
                    "*Extras:Senha"};
    nota.template_ = "ConsultarNfse.xml";
    nota.argumentos =
        std::vector<TznArgumento>{Txt("@InscricaoMunicipal"), Txt("Extras:Senha!"), Txt("NumeroNFSe!")};
    nota.mensagemExtras = kSemSenhaConsist;
    nota.tipoServico = 4;
    nota.nomeServico = "ConsultarNFSe";
    nota.prefixoLog = "consultar_nfse_";
    nota.xpathIdentificador = "//*[local-name()=\"numeroNFSe\"]";
    ops.push_back(nota);

    // Unsigned, without a code or a municipality, without accents; its reply as it came.
    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"Extras", "MotivoCancelamento", "NumeroNFSe", "*Extras:Senha"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("@InscricaoMunicipal"), Txt("Extras:Senha!"), Txt("NumeroNFSe!"),
                                  Txt("MotivoCancelamento=NFSe cancelada a pedido do prestador.")};
    cancelar.mensagemExtras = kSemSenhaConsist;
    cancelar.prepararEnvio = &semAcentosConsist;
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"numeroNFSe\"]";
    ops.push_back(cancelar);

    TznDescricaoOperacao envio = OperacaoEnvioLoteAbrasf22();
    envio.parametros = QStringList{"XML", "EnvioSincrono", "Extras", "*Extras:Senha"};
    envio.prepararEnvio = &documentoComSenhaConsist;
    envio.xpathIdentificador = "//*[local-name()=\"numeroRps\"]";
    ops.push_back(OperacaoEnvioLoteSincronoDescrito(envio, QStringLiteral("GerarNfse")));

    auto validar = OperacaoAbrasf("ValidarNFSe", TznTipoItem::Soap);
    validar.parametros = QStringList{"XML", "Extras", "*Extras:Senha"};
    validar.prepararEnvio = &documentoComSenhaConsist;
    validar.tipoServico = 6;
    validar.nomeServico = "ValidarNFSe";
    validar.acaoSoap = "urn:ValidaNFe";
    validar.prefixoLog = "validar_nfse_";
    validar.xpathIdentificador = "//*[local-name()=\"numeroRps\"]";
    ops.push_back(validar);

    auto link = OperacaoAbrasf("ObterLinkImpressaoNfse", TznTipoItem::Resposta);
    link.parametros = QStringList{"XML"};
    link.argumentos = std::vector<TznArgumento>{Frag("XML")};
    link.extrairRetorno = &linkImpressaoConsist;
    ops.push_back(link);

    ops.push_back(
        OperacaoRecusada("GerarRegisterXml", {"XML", "RpsLogEnvio"},
                         QStringLiteral("Impressão de RPS não suportada. Para impressão de NFSe utilize o "
                                        "comando auxiliar ObterLinkImpressaoNfse")));

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Proprio);
    sincrono.parametros = QStringList{"XML", "Extras"};
    sincrono.fabrica = [] { return std::make_unique<TznEnviarSincronoConsist>(); };
    ops.push_back(sincrono);

    auto consultaNota = OperacaoConsultaNotaProxyAbrasf10();
    consultaNota.repasse = QStringList{"NumeroNota!>NumeroNFSe", "Extras>Extras"};
    ops.push_back(consultaNota);

    // The key goes whole as the number; the reason comes from the Extras list.
    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.parametros = QStringList{"Extras", "ChaveNota", "MotivoCancelamento"};
    cancelarProxy.repasse =
        QStringList{"ChaveNota!>NumeroNFSe", "Extras:MotivoCancelamento>MotivoCancelamento"};
    ops.push_back(cancelarProxy);

    // Nothing is signed.
    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Resposta);
    assinar.parametros = QStringList{"XML", "Extras"};
    assinar.argumentos = std::vector<TznArgumento>{Frag("XML")};
    ops.push_back(assinar);

    ops.push_back(
        OperacaoRecusada("Enviar_ViaProxy", {"XML", "Extras"},
                         QStringLiteral("Envio Assíncrono de NFS-e não disponível para este padrão.")));
    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));
    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));
    return l;
}
