#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// ABACO: the ABRASF 1.0 layout whose provider takes every request as the message element of an
// operation of its own ("...Env.xml", escaped when the city asks) and answers it escaped, which
// the items decode. The lote goes as the caller signed it (no ABRASF wrapper), the cancellation
// is built and signed here (code "MC01" for none), a cancelled NFS-e is told by a note in its
// "OutrasInformacoes", two cities are known to the provider by a municipality code of their
// own, and there is no synchronous send. Line break "#BR#".

namespace {

QString decodificadoAbaco(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    return TznCustomNFSe::DecodificarXml(resposta);
}

// A query of the ABRASF road wrapped in the provider's operation, its reply decoded.
TznDescricaoOperacao consultaAbaco(const char* apelido, const char* envoltorio)
{
    auto o = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Herdar);
    o.envoltorio = QLatin1String(envoltorio);
    o.extrairRetorno = &decodificadoAbaco;
    return o;
}

// A request reduced to the provider's message element, read with its entities decoded (the escaped
// header beside it is no lote); the request as it is when it has none.
QString mensagemAbaco(const QString& requisicao)
{
    const QString decodificada = DesescaparTextoXml(requisicao);
    if (XmlBemFormado(decodificada)) {
        TznXPath doc(decodificada);
        const auto mensagem = doc.Selecionar(QStringLiteral("//*[local-name()=\"Nfsedadosmsg\"]"));
        if (!mensagem.empty())
            return XmlDoElemento(mensagem.front());
    }
    return requisicao;
}

// The lote send: its pointer files list the RPS of the provider's message element, read with the
// request's entities decoded (the escaped header beside it is no lote).
class TznEnviarLoteRPSAbaco : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPS"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        requisicao_ = TznItemSoapDescrito::MontarXMLEnvio(c);
        return requisicao_;
    }
    void ListarRpsDoLote(const QString&, QStringList& lista) override
    {
        lista = ChavesRpsDoLote(mensagemAbaco(requisicao_));
    }

private:
    QString requisicao_;
};

// The cancellation: the number is the request's identifier and the signature's reference.
class TznCancelarNFSeAbaco : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznCancelarNFSeAbaco"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const TznParams& p = Parametros();
        const QString numero = p.ReadParamValue(QStringLiteral("NumeroNFSe"), true);
        QString municipio = p.ReadParamValue(QStringLiteral("CodigoMunicipioIBGE"), false).trimmed();
        QString codigo = p.ReadParamValue(QStringLiteral("CodigoCancelamento"), false).trimmed();
        try {
            if (codigo.isEmpty() || codigo == QStringLiteral("0"))
                codigo = QStringLiteral("MC01");
            if (municipio.isEmpty())
                municipio = QStringLiteral("0");
            QString pedido = TznCustomNFSe::RemoverQuebrasDeLinha(
                c.FormatarTemplate(QStringLiteral("PedidoCancelamento.xml"),
                                   {EscaparTextoXml(numero), EscaparTextoXml(numero), EscaparTextoXml(c.CNPJ),
                                    EscaparTextoXml(c.InscricaoMunicipal), EscaparTextoXml(municipio),
                                    EscaparTextoXml(codigo), QString()}));
            TznSignerX assinador;
            TznAssinarXML().ConfigurarAssinador(assinador, c);
            assinador.SetTagAssinatura(5);
            pedido = assinador.Assinar(c, pedido, numero);
            pedido = c.FormatarTemplate(QStringLiteral("CancelarNfse.xml"), {pedido});
            return Envelopar(c, FormatarComTemplate(c, pedido, QStringLiteral("CancelarNfseEnv.xml")));
        } catch (const EznNFSeException&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
};

// The provider knows two cities by a code of its own, whatever the municipality list says.
QString municipioAbaco(const TznCustomNFSe& c)
{
    if (c.Cidade().compare(QStringLiteral("PrimaveraDoLeste"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("5107040");
    if (c.Cidade().compare(QStringLiteral("Canoas"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("4304606");
    return c.CodigoIBGEDaCidade();
}

const QString kMunicipioAbaco = QStringLiteral("CodigoMunicipioAbaco");

} // namespace

TznDescricaoLayout LayoutABACO()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ABACO");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto assinar = OperacaoAbrasf("AssinarXML", TznTipoItem::Proprio);
    assinar.fabrica = [] { return std::make_unique<TznAssinarXML>(); };
    ops.push_back(assinar);

    auto enviarLote = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    enviarLote.fabrica = [] {
        const TznDescricaoOperacao d =
            MesclarOperacao(OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("EnviarLoteRPS")),
                            consultaAbaco("EnviarLoteRPS", "EnviarLoteRpsEnvioEnv.xml"));
        return std::make_unique<TznEnviarLoteRPSAbaco>(d);
    };
    ops.push_back(enviarLote);
    ops.push_back(consultaAbaco("ConsultarSituacaoLoteRPS", "ConsultarSituacaoLoteRpsEnv.xml"));
    ops.push_back(consultaAbaco("ConsultarNFSePorRPS", "ConsultarNfsePorRpsEnv.xml"));
    ops.push_back(consultaAbaco("ConsultarLoteRPS", "ConsultarLoteRPSEnv.xml"));
    ops.push_back(consultaAbaco("ConsultarNFSe", "ConsultarNFSeEnv.xml"));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Proprio);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento"};
    cancelar.fabrica = [] {
        TznDescricaoOperacao d = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("CancelarNFSe"));
        d.extrairRetorno = &decodificadoAbaco;
        return std::make_unique<TznCancelarNFSeAbaco>(d);
    };
    ops.push_back(cancelar);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.tratarLog = &mensagemAbaco;
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("#BR#")));
    ops.push_back(OperacaoAssinaturaPeloAssinador());

    // The caller's signed lote goes to the send as it is: the provider's wrapper is the send's.
    auto enviar = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviar.validacaoProxy = TznValidacaoProxy::Nenhuma;
    ops.push_back(enviar);

    ops.push_back(OperacaoSincronoRecusado());

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.xpathNotaCancelada =
        "//*[local-name()=\"CompNfse\"]//*[local-name()=\"InfNfse\"]/*[local-name()=\"OutrasInformacoes\" "
        "and contains(text(),\"NOTA CANCELADA EM:\")]/../*[local-name()=\"Numero\"]";
    ops.push_back(lote);

    // The proxy cancellation of the ABRASF road, told the municipality through its Extras list
    // (first, so an older value further on is never read).
    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Proprio);
    cancelarProxy.parametros = QStringList{"ChaveNota", "Extras"};
    cancelarProxy.fabrica = [parametros = *cancelarProxy.parametros] {
        TznDescricaoOperacao d =
            OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("CancelarNota_ViaProxy"));
        d.repasse = QStringList{QStringLiteral("Extras:%1>CodigoMunicipioIBGE").arg(kMunicipioAbaco)};
        std::vector<std::unique_ptr<TznCollectionItem>> itens;
        itens.push_back(CriarItemProxy(d));
        return CriarItemEscolhido(parametros, std::move(itens), [](TznCustomNFSe& c, TznParams& p) {
            p.SetParamValue(QStringLiteral("Extras"), kMunicipioAbaco + QLatin1Char('=') + municipioAbaco(c) +
                                                          QLatin1Char(';') +
                                                          p.GetParamValue(QStringLiteral("Extras")));
            return 0;
        });
    };
    ops.push_back(cancelarProxy);
    return l;
}
