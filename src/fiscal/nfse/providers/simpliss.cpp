#include "fiscal/nfse/providers/abrasf_comum.h"

// SIMPLISS: the login-in-the-body requests of CSM (its templates too), with the provider's own
// message for a missing login, and a synchronous issue ("GerarNfse", the request
// "GerarNovaNfseEnvio") whose wrapper carries the login beside the document. A synchronous request
// gets its own namespace correction: the root prefixed with the service's namespace, the provider
// and the invoice data in the schema's.

namespace {

// Each replacement on the first occurrence only, as the provider's documents need it once.
QString trocarPrimeiroSimpliss(const QString& texto, const QString& de, const QString& para)
{
    QString r = texto;
    const qsizetype i = r.indexOf(de);
    if (i >= 0)
        r.replace(i, de.size(), para);
    return r;
}

QString corrigirXmlSimpliss(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    if (!xml.contains(QStringLiteral("GerarNovaNfseEnvio")))
        return CorrigirNamespacesLoginNoCorpo(xml);
    const QString servico = NamespaceServicoLoginNoCorpo();
    const QString esquema = NamespaceEsquemaLoginNoCorpo();
    QString r =
        trocarPrimeiroSimpliss(xml, QStringLiteral("<GerarNovaNfseEnvio xmlns=\"%1\">").arg(esquema),
                               QStringLiteral("<sis:GerarNovaNfseEnvio  xmlns:sis=\"%1\">").arg(servico));
    r = trocarPrimeiroSimpliss(r, QStringLiteral("</GerarNovaNfseEnvio>"),
                               QStringLiteral("</sis:GerarNovaNfseEnvio>"));
    r = trocarPrimeiroSimpliss(r, QStringLiteral("<Prestador>"),
                               QStringLiteral("<Prestador xmlns=\"%1\">").arg(esquema));
    return trocarPrimeiroSimpliss(r, QStringLiteral("<InformacaoNfse id="),
                                  QStringLiteral("<InformacaoNfse xmlns=\"%1\" id=").arg(esquema));
}

} // namespace

TznDescricaoLayout LayoutSimpliss()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("SIMPLISS");
    l.base = QStringLiteral("CSM");
    l.operacoes = OperacoesLoginNoCorpo(QStringLiteral("SIMPLISS"));
    auto& ops = l.operacoes;

    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Herdar);
    corrigir.corrigir = corrigirXmlSimpliss;
    ops.push_back(corrigir);

    // The synchronous issue: the wrapped document as it comes, to the provider's own service.
    auto gerar = OperacaoAbrasf("GerarNfse", TznTipoItem::Soap);
    gerar.parametros = QStringList{"XML", "Extras", "*Extras:Login", "*Extras:Senha"};
    gerar.tipoServico = 6;
    gerar.nomeServico = "GerarNfse";
    gerar.acaoSoap = "GerarNfse";
    gerar.prefixoLog = "gerar_nfse_";
    gerar.xpathMensagens = "//*[local-name()=\"MensagemRetorno\"]";
    ops.push_back(gerar);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::ProxyEnviarSincrono);
    sincrono.parametros = QStringList{"XML", "Extras", "EnvioSincrono"};
    sincrono.alvo = "GerarNfse";
    sincrono.envoltorio = "GerarNovaNfseEnvio.xml";
    sincrono.argumentos = std::vector<TznArgumento>{Txt("Extras:Login!"), Txt("Extras:Senha!")};
    for (const TznDescricaoOperacao& o : ops)
        if (!o.mensagemExtras.isEmpty())
            sincrono.mensagemExtras = o.mensagemExtras;
    sincrono.validacaoProxy = TznValidacaoProxy::Envio;
    sincrono.xpathErro = "//*[local-name()=\"MensagemRetorno\"]/*[local-name()=\"Codigo\"]";
    sincrono.xpathNumeroNfse = "//*[local-name()=\"InfNfse\"]/*[local-name()=\"Numero\"]";
    ops.push_back(sincrono);

    // The print register also reads the synchronous issue: its request ("GerarNovaNfseEnvio") and
    // its reply's "NovaNfse".
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Herdar);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.xpathRps = [](const QString& xml) {
            return xml.contains(QStringLiteral("GerarNovaNfseEnvio>"), Qt::CaseInsensitive)
                       ? QStringLiteral("//*[local-name()=\"GerarNovaNfseEnvio\"]")
                       : QString();
        };
        opcoes.xpathNotas = [](const QString& xml) {
            return xml.contains(QStringLiteral("GerarNfseResult>"), Qt::CaseInsensitive)
                       ? QStringLiteral("//*[local-name()=\"NovaNfse\"]")
                       : QString();
        };
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);
    return l;
}
