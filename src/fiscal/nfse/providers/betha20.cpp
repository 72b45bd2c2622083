#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include "fiscal/nfse/engine/xml_utils.h"

// Betha20: the ABRASF 2.x layout with an NFS-e query by number (a range of one), the cancellation
// code "2" when none is given, an escaped HTML line break, "E92" read by the proxy road as a lote
// still being processed, and the substitution of an NFS-e signed three times: the cancellation,
// the RPS (its identifier made of its identification when it has none) and the substitution whole.

QString AssinarSubstituicaoPorRps(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    TznXPath doc(xml);
    // A substitution template without its RPS has nothing to sign: said, not read past its end.
    const auto declaracoes =
        doc.Selecionar(QStringLiteral("//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]"));
    if (declaracoes.empty())
        Lancar<EznNFSeSignatureException>(QStringLiteral(
            "Não foi possível encontrar o elemento \"InfDeclaracaoPrestacaoServico\" da substituição para "
            "efetuar a assinatura"));
    xmlNode* rps = declaracoes.front();
    QString atributo = QStringLiteral("Id");
    QString referencia = AtributoDoNo(rps, atributo);
    if (referencia.isEmpty() && !AtributoDoNo(rps, QStringLiteral("id")).isEmpty()) {
        atributo = QStringLiteral("id");
        referencia = AtributoDoNo(rps, atributo);
    }
    if (referencia.isEmpty()) {
        QStringList partes;
        const auto ident = doc.Selecionar(
            QStringLiteral("//*[local-name()=\"Rps\"][1]//*[local-name()=\"IdentificacaoRps\"]"));
        for (xmlNode* f = ident.empty() ? nullptr : ident.front()->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE)
                partes << ValorDoNo(f).trimmed();
        referencia = partes.join(QLatin1Char('_'));
        DefinirAtributoNo(rps, atributo, referencia);
    }
    QString r = AssinarComAssinadorProprio(c, doc.GetXML(), 3, 3, atributo, referencia);
    // The substitution whole, by a signature placed after it.
    const qsizetype fim = r.lastIndexOf(QStringLiteral("</"));
    r.insert(fim, c.FormatarTemplate(QStringLiteral("signature_info.xml"),
                                     {QStringLiteral("Ass_S1"), QStringLiteral("#S1")}));
    // The line breaks stay: one inside a value (a CR LF line break in a description) is part of
    // what the RPS signature covers.
    return c.AssinarXml(r, QStringLiteral("Ass_S1"));
}

TznDescricaoLayout LayoutBetha20()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Betha20");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    ops.push_back(cancelar);

    ops.push_back(OperacaoConsultaFaixaAbrasf2x());
    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&lt;br /&gt;")));
    ops.push_back(OperacaoConsultaNotaProxyAbrasf10());

    ops.push_back(OperacaoSubstituicaoAbrasf2x(
        QStringLiteral("2"), false, QStringLiteral("SubstituirNfseEnvio"), &AssinarSubstituicaoPorRps));

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.errosEmProcessamento = QStringList{"E92"};
    ops.push_back(lote);

    // The RPS delimiter goes by the list's text, so an RPS's own "Rps" is not split.
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.delimitarListaRps = true;
    ops.push_back(tx2);
    return l;
}
