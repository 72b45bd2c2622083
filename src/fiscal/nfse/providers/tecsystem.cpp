#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>

// TECSYSTEM: a member of METROPOLIS whose cancellation is signed on its "CancelarNfseEnvio" (the
// signature inside it) and goes in the provider's header template, code "0" sent as "1"; the
// proxy road signs the whole "EnviarLoteRpsEnvio" the same way, and its lote query with the
// header asks the lote's situation in a second request; the provider escapes "<" and ">" twice
// in its replies. The synchronous send, the query by RPS and the NFS-e query of the proxy road are
// refused. Line break "&lt;BR&gt;".

namespace {

// The element of `tag` signed with the signature inside it, on an empty reference.
QString assinarTecSystem(TznCustomNFSe& c, const QString& xml, int tag)
{
    try {
        return AssinarComAssinadorProprio(c, xml, tag, 1, QStringLiteral("Id"), QString());
    } catch (const EznNFSeSignatureException&) {
        throw;
    } catch (const std::exception& e) {
        Lancar<EznNFSeSignatureException>(MensagemDe(e));
    }
}

// The lote query of the proxy road (its "<" and ">" escaped twice repaired by the base's hook);
// with the header, the lote's situation from the provider's situation query of the same protocol.
class TznConsultarLoteTecSystem : public TznCollectionItem
{
public:
    explicit TznConsultarLoteTecSystem(const TznDescricaoOperacao& proxy) : base_(CriarItemProxy(proxy))
    {
        base_->Inicializar();
    }
    QString NomeClasse() const override { return QStringLiteral("TznConsultarLote_ProxyNFSeTecSystem"); }
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("Protocolo"));
        Parametros().RegisterParam(QStringLiteral("Extras"));
    }
    void Execute(TznCustomNFSe& c) override
    {
        const QString protocolo = Parametros().GetParamValue(QStringLiteral("Protocolo"));
        const QString extras = Parametros().GetParamValue(QStringLiteral("Extras"));
        base_->Parametros().SetParamValue(QStringLiteral("Protocolo"), protocolo);
        base_->Parametros().SetParamValue(QStringLiteral("Extras"), extras);
        base_->Execute(c);
        QString r = base_->Response();
        if (ObterParametroExtra(extras, QStringLiteral("Cabecalho"), false)
                .trimmed()
                .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
            TznCollectionItem& situacao = c.ObterItem(QStringLiteral("ConsultarSituacaoLoteRPS"));
            situacao.Parametros().SetParamValue(QStringLiteral("Protocolo"), protocolo);
            const QString resposta =
                ExtrairConteudoEscapado(c.ExecutarComando(QStringLiteral("ConsultarSituacaoLoteRPS")));
            QString valor;
            if (XmlBemFormado(resposta))
                ObterValorXPath(resposta,
                                QStringLiteral("//*[local-name()=\"ConsultarSituacaoLoteRpsResposta\"]/"
                                               "*[local-name()=\"Situacao\"]"),
                                valor);
            static const QRegularExpression campo(QStringLiteral("<SituacaoLote>[^<]*</SituacaoLote>"));
            r.replace(campo, QStringLiteral("<SituacaoLote>") + EscaparTextoXml(valor.trimmed()) +
                                 QStringLiteral("</SituacaoLote>"));
        }
        SetResponse(r);
    }

private:
    std::unique_ptr<TznCollectionItem> base_;
};

} // namespace

TznDescricaoLayout LayoutTecSystem()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("TECSYSTEM");
    l.base = QStringLiteral("METROPOLIS");
    auto& ops = l.operacoes;

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento", "Extras"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("NumeroNFSe!"), Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal"),
                                  Txt("CodigoMunicipioIBGE=@CodigoIBGE"), Txt("CodigoCancelamento!")};
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>1"};
    cancelar.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return assinarTecSystem(c, xml, 12);
    };
    cancelar.envoltorio = "CabecalhoCancelamentoNFSe.xml";
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    cancelar.extracao = TznExtracao::CorpoSoap;
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&lt;BR&gt;")));

    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Resposta);
    assinar.parametros = QStringList{"XML", "Extras"};
    assinar.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    assinar.extrairRetorno = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return assinarTecSystem(c, xml, 27);
    };
    ops.push_back(assinar);

    ops.push_back(OperacaoRecusada("EnviarSincrono_ViaProxy", {"XML", "Extras"}));
    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));
    ops.push_back(OperacaoRecusada("ConsultarNota_ViaProxy", {"NumeroNota", "Extras"}));

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Proprio);
    lote.parametros = QStringList{"Protocolo", "Extras"};
    lote.fabrica = [] {
        TznDescricaoOperacao base =
            OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("ConsultarLote_ViaProxy"));
        // The "<" and ">" escaped twice are repaired before the header reads the reply's line
        // breaks ("&lt;BR&gt;").
        base.extrairRetorno = [](TznCustomNFSe&, TznItemDescrito&, const QString& texto) {
            return QString(texto)
                .replace(QStringLiteral("&amp;lt;"), QStringLiteral("&lt;"))
                .replace(QStringLiteral("&amp;gt;"), QStringLiteral("&gt;"));
        };
        return std::make_unique<TznConsultarLoteTecSystem>(base);
    };
    ops.push_back(lote);

    // The 2.x proxy cancellation: its Extras go along to the cancellation.
    TznDescricaoOperacao cancelarProxy =
        OperacaoDoLayout(QStringLiteral("ABRASF22"), QStringLiteral("CancelarNota_ViaProxy"));
    ops.push_back(cancelarProxy);
    return l;
}
