#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>

// Curitiba: the ABRASF 1.0 layout whose provider writes its identifiers as "Id" and answers its
// invoices as "tcCompNfse" elements (a query by RPS inside "ConsultarNfsePorRpsResult"); CR LF
// line breaks, the proxy road's document signed through the signer, and no synchronous send.

namespace {

// A provider's "tcCompNfse" and "ConsultarNfsePorRpsResult" read as the "CompNfse" the ABRASF
// readers look for (a prefix kept).
QString compNfseCuritiba(const QString& xml)
{
    static const QRegularExpression elemento(
        QStringLiteral("<(/?)([A-Za-z_][\\w.-]*:)?(tcCompNfse|ConsultarNfsePorRpsResult)(?=[\\s/>])"));
    QString r = xml;
    return r.replace(elemento, QStringLiteral("<\\1\\2CompNfse"));
}

// The conversion as the base does it, then every lower-case " id=\"" becomes " Id=\"".
TznDescricaoOperacao conversaoCuritiba(const QString& apelido)
{
    auto tx2 = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    tx2.prepararEnvio = [apelido](TznCustomNFSe& c, TznItemDescrito& item, const QString& xml) {
        QString r = xml;
        for (const TznDescricaoOperacao& base : OperacoesDoLayout(QStringLiteral("ABRASF")))
            if (base.apelido == apelido && base.prepararEnvio)
                r = base.prepararEnvio(c, item, r);
        return r.replace(QStringLiteral(" id=\""), QStringLiteral(" Id=\""));
    };
    return tx2;
}

} // namespace

TznDescricaoLayout LayoutCuritiba()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Curitiba");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;
    ops.push_back(conversaoCuritiba(QStringLiteral("GerarXMLPorTX2")));

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] { return CriarItemRegistroImpressao(&compNfseCuritiba); };
    ops.push_back(registro);

    auto campo = OperacaoAbrasf("RetornaCampoComum", TznTipoItem::Proprio);
    campo.fabrica = [] {
        const TznDescricaoOperacao base = OperacaoCampoComumAbrasf();
        return CriarItemReescrito(base.fabrica(), &compNfseCuritiba, {});
    };
    ops.push_back(campo);

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));
    ops.push_back(conversaoCuritiba(QStringLiteral("GerarXMLPorTX2_ViaProxy")));
    ops.push_back(OperacaoSincronoRecusado());

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    // A lote reply without invoices or codes says nothing of the lote: its state is asked of the
    // provider's situation query, which wraps it in the operation's result element.
    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.xpathSituacao = "//*[local-name()=\"ConsultarSituacaoLoteRpsResult\"]/*[local-name()=\"Situacao\"]";
    lote.situacaoPelaConsulta = true;
    ops.push_back(lote);
    return l;
}
