#include "fiscal/dfe/ini_file.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/layout.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <memory>

// DBSeller: an ABRASF 1.0 member whose SOAP envelope declares a namespace prefix of its own per
// environment ("hom" or "prod", the URI from the city's section of the locais file) and whose
// operation element takes that prefix; the cancellation key is a 15-character number and the
// request is signed whole on "CancelarNfseEnvio"; only the asynchronous send exists.

namespace {

// The envelope's namespace and the operation's prefix, on every request as it leaves (the
// correction step each send runs).
QString namespaceDBSeller(TznCustomNFSe& c, const QString& requisicao)
{
    if (!requisicao.contains(QStringLiteral("##NAMESPACE##")))
        return requisicao;
    const bool producao = c.Ambiente == akProducao;
    IniFile locais(c.ArquivoLocais());
    locais.Carregar();
    const QString uri = locais.LerTexto(c.Cidade(), producao ? QStringLiteral("NamespaceCidadeProducao")
                                                             : QStringLiteral("NamespaceCidadeHomologacao"));
    if (uri.trimmed().isEmpty())
        Lancar<EznNFSeLocaisIniException>(
            producao ? QStringLiteral("Namespace de Produção não informado no arquivo nfseLocais.ini")
                     : QStringLiteral("Namespace de Homologação não informado no arquivo nfseLocais.ini"));
    const QString prefixo = producao ? QStringLiteral("prod") : QStringLiteral("hom");
    QString r = requisicao;
    r.replace(QStringLiteral("##NAMESPACE##"),
              QStringLiteral("xmlns:%1=\"%2\"").arg(prefixo, EscaparTextoXml(uri)));
    for (const char* operacao : {"RecepcionarLoteRps", "ConsultarLoteRps"}) {
        r.replace(QStringLiteral("<%1>").arg(QLatin1String(operacao)),
                  QStringLiteral("<%1:%2>").arg(prefixo, QLatin1String(operacao)));
        r.replace(QStringLiteral("</%1>").arg(QLatin1String(operacao)),
                  QStringLiteral("</%1:%2>").arg(prefixo, QLatin1String(operacao)));
    }
    for (const char* operacao : {"ConsultarSituacaoLoteRps", "ConsultarNfsePorRps", "CancelarNfse"}) {
        r.replace(QStringLiteral("<%1><xml>").arg(QLatin1String(operacao)),
                  QStringLiteral("<%1:%2><xml>").arg(prefixo, QLatin1String(operacao)));
        r.replace(QStringLiteral("</xml></%1>").arg(QLatin1String(operacao)),
                  QStringLiteral("</xml></%1:%2>").arg(prefixo, QLatin1String(operacao)));
    }
    return r;
}

// "CancelarNFSe": the key is the year and the number, 15 characters, refused otherwise before
// any template is loaded.
class TznCancelarNFSeDBSeller : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznCancelarNFSeDBSeller"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        if (Parametros().ReadParamValue(QStringLiteral("NumeroNFSe"), true).size() != 15)
            Lancar<EznNFSeCheckParams>(QStringLiteral(
                "Chave de cancelamento deve conter 15 caracteres no formato:\rAno + Número da nota "
                "preenchido com 0's à esquerda\rEx: 201700000000001"));
        return TznItemSoapDescrito::MontarXMLEnvio(c);
    }
};

TznDescricaoOperacao envelopeDBSeller(const QString& apelido)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    o.envelope = "envelope_dbseller.xml";
    return o;
}

} // namespace

TznDescricaoLayout LayoutDBSeller()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("DBSeller");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Herdar);
    corrigir.corrigir = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return namespaceDBSeller(c, xml);
    };
    ops.push_back(corrigir);

    // Its RPS are named by CNPJ, number and type: the pointer files the send leaves and the print
    // register's look-up.
    auto enviar = envelopeDBSeller("EnviarLoteRPS");
    enviar.rpsSemSerie = true;
    ops.push_back(enviar);
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Herdar);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.rpsSemSerie = true;
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);
    ops.push_back(envelopeDBSeller("ConsultarSituacaoLoteRPS"));
    ops.push_back(envelopeDBSeller("ConsultarNFSePorRPS"));

    // Its reply carries escaped entities and a declaration of its own.
    auto lote = envelopeDBSeller("ConsultarLoteRPS");
    lote.tratarRetorno = [](TznCustomNFSe&, TznItemDescrito&, const QString& resposta) {
        QString r = resposta;
        r.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r.remove(QStringLiteral("&lt;?xml version=\"1.0\"?&gt;"));
        return DecodificarEntidadesNFSe(r);
    };
    ops.push_back(lote);

    // The request is signed whole.
    auto cancelar = envelopeDBSeller("CancelarNFSe");
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento", "Extras"};
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("NumeroNFSe!"), Txt("@CNPJ"), Txt("@InscricaoMunicipal"),
                                  Txt("CodigoMunicipioIBGE=@CodigoIBGE"), Txt("CodigoCancelamento=2")};
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    cancelar.assinar = false;
    cancelar.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& pedido) {
        return AssinarComAssinadorProprio(c, pedido, 12, 3, QString(), QString());
    };
    // The ABRASF cancellation with these changes, built by an item that checks the key first.
    auto cancelamento =
        MesclarOperacao(OperacaoDoLayout(QStringLiteral("ABRASF"), cancelar.apelido), cancelar);
    cancelamento.tipo = TznTipoItem::Proprio;
    cancelamento.fabrica = [cancelamento] { return std::make_unique<TznCancelarNFSeDBSeller>(cancelamento); };
    ops.push_back(cancelamento);

    ops.push_back(OperacaoQuebraDeLinha("&#xD;"));

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    // Refused before the TX2 is read at all.
    tx2.prepararTx2 = [](TznCustomNFSe&, TznItemDescrito& item, const QString& tx2) {
        auto* colecao = dynamic_cast<TznCollectionItem*>(&item);
        if (colecao && ObterParametroExtra(colecao->Parametros().GetParamValue(QStringLiteral("Extras")),
                                           QStringLiteral("EnvioSincrono"), false)
                               .trimmed()
                               .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            Lancar<EznNFSeOperacaoIndisponivelException>(
                QStringLiteral("Geração de XML Síncrono não disponível para o padrão DBSeller."));
        return tx2;
    };
    tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return AjustarXmlDoTx2Abrasf(c, xml, false);
    };
    ops.push_back(tx2);

    // A protocol beside an error code is no protocol.
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.xpathRetorno = "//*[local-name()=\"Protocolo\"][not(//*[local-name()=\"MensagemRetorno\"]/"
                               "*[local-name()=\"Codigo\"])]";
    ops.push_back(enviarProxy);

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    ops.push_back(OperacaoSincronoRecusado("Envio Síncrono de NFS-e não disponível para o padrão DBSeller"));

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Recusado);
    nota.parametros = QStringList{"NumeroNota", "Extras"};
    nota.recusa = TznRecusa::OperacaoIndisponivel;
    ops.push_back(nota);
    return l;
}
