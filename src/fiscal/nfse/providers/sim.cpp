#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// SIM: the ABRASF 2.x documents with the 1.0 queries of a lote and by RPS, the synchronous lote
// sent to "RecepcionarLoteRpsSincrono", an NFS-e query of the last eleven months when no dates are
// given, the cancellation code "2" for none, the RPS signed by the signer's way 3, a lote's state
// as the provider writes it in "Situacao" (its errors in "ListaMensagemRetornoLote"), and the
// taken-services query under the provider's alias "ConsultarNnfseServicoTomado". The layout has
// no "ConsultarNfseServicoTomado" and no "RetornaCampoComum".

TznDescricaoLayout LayoutABRASF();
TznDescricaoLayout LayoutABRASF22();

namespace {

// An alias the layout does not have: it fails as an alias no collection registered.
class TznAliasAusenteSim : public TznCollectionItem
{
public:
    explicit TznAliasAusenteSim(QString apelido) : apelido_(std::move(apelido)) {}
    QString NomeClasse() const override { return QStringLiteral("TznAliasAusenteSim"); }
    void Execute(TznCustomNFSe&) override
    {
        Lancar<EznNFSeCollectionException>(QStringLiteral("Comando \"%1\" não foi encontrado").arg(apelido_));
    }

private:
    QString apelido_;
};

} // namespace

TznDescricaoLayout LayoutSIM()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("SIM");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;
    const TznDescricaoLayout abrasf10 = LayoutABRASF(), abrasf22 = LayoutABRASF22();

    ops.push_back(OperacaoDaDescricao(abrasf10, "ConsultarLoteRPS"));
    ops.push_back(OperacaoEnvioLoteSincronoProprio(QStringLiteral("RecepcionarLoteRpsSincrono")));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    ops.push_back(cancelar);

    auto porRps = OperacaoDaDescricao(abrasf10, "ConsultarNFSePorRPS");
    porRps.xpathIdentificador = "(//*[local-name()=\"Numero\"])[1] + (//*[local-name()=\"Serie\"])[1] + "
                                "(//*[local-name()=\"Tipo\"])[1]";
    ops.push_back(porRps);

    // Eleven months back to today when the caller gives no dates.
    auto prestado = OperacaoAbrasf("ConsultarNFSeServicoPrestado", TznTipoItem::Herdar);
    prestado.blocos = OperacaoDaDescricao(abrasf22, "ConsultarNFSeServicoPrestado").blocos;
    for (TznBloco& bloco : *prestado.blocos)
        if (bloco.nome == QLatin1String("Periodo"))
            bloco.argumentos = {Txt("DataInicial=@OnzeMesesAtras"), Txt("DataFinal=@Hoje")};
    ops.push_back(prestado);

    auto tomado = OperacaoDaDescricao(abrasf22, "ConsultarNfseServicoTomado");
    tomado.apelido = "ConsultarNnfseServicoTomado";
    ops.push_back(tomado);
    for (const char* ausente : {"ConsultarNfseServicoTomado", "RetornaCampoComum"}) {
        auto o = OperacaoAbrasf(QLatin1String(ausente), TznTipoItem::Proprio);
        o.parametros = QStringList{};
        o.fabrica = [apelido = QString::fromLatin1(ausente)] {
            return std::make_unique<TznAliasAusenteSim>(apelido);
        };
        ops.push_back(o);
    }

    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Herdar);
    assinar.tipoAssinatura = 3;
    ops.push_back(assinar);

    auto lote = OperacaoDaDescricao(abrasf10, "ConsultarLote_ViaProxy");
    lote.xpathErro = "//*[local-name()=\"ListaMensagemRetornoLote\"]/*[local-name()=\"Codigo\"]";
    lote.xpathSituacao = "//*[local-name()=\"Situacao\"]";
    lote.situacaoDaResposta = true;
    ops.push_back(lote);

    ops.push_back(OperacaoDaDescricao(abrasf10, "ConsultarNFSePorRPS_ViaProxy"));

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.xpathErro = "//*[local-name()=\"ListaMensagemRetorno\"]/*[local-name()=\"MensagemRetorno\"]/"
                         "*[local-name()=\"Codigo\"]";
    ops.push_back(sincrono);
    return l;
}
