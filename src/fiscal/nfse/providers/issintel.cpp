#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// ISSIntel: an ABRASF 1.0 member whose proxy cancellation always names the company's city, whose
// lote errors stand in a lower-case "codigo", with CR LF line breaks and no synchronous send.
// Print files are listed from the request as it was sent (the base does so when the request
// holds the lote as XML). The print register carries each invoice with its cancellation and the
// substitution record that follows it.

namespace {

xmlNode* filhoIssIntel(xmlNode* no, const char* nome)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && NomeLocal(f) == QLatin1String(nome))
            return f;
    return nullptr;
}

// The cancellation whose invoice number is the invoice's (compared in code: the number comes from
// the reply), and a substitution record standing right after the invoice.
std::vector<xmlNode*> acompanhantesIssIntel(TznXPath& doc, xmlNode* nota)
{
    std::vector<xmlNode*> r;
    const QString numero = ValorDoNo(filhoIssIntel(filhoIssIntel(nota, "InfNfse"), "Numero")).trimmed();
    if (!numero.isEmpty())
        for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"NfseCancelamento\"]//"
                                                        "*[local-name()=\"IdentificacaoNfse\"]/"
                                                        "*[local-name()=\"Numero\"]")))
            if (ValorDoNo(n).trimmed() == numero) {
                // Numero < IdentificacaoNfse < InfPedidoCancelamento < Pedido < Confirmacao <
                // NfseCancelamento
                xmlNode* cancelamento = n;
                for (int nivel = 0; nivel < 5 && cancelamento; ++nivel)
                    cancelamento = cancelamento->parent;
                if (cancelamento && cancelamento->type == XML_ELEMENT_NODE)
                    r.push_back(cancelamento);
                break;
            }
    xmlNode* seguinte = nota->next;
    while (seguinte && seguinte->type != XML_ELEMENT_NODE)
        seguinte = seguinte->next;
    if (seguinte && NomeLocal(seguinte) == QLatin1String("NfseSubstituicao"))
        r.push_back(seguinte);
    return r;
}

} // namespace

TznDescricaoLayout LayoutISSIntel()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ISSIntel");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    auto cancelar = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelar.repasse = QStringList{"@CodigoIBGE>CodigoMunicipioIBGE"};
    ops.push_back(cancelar);

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.xpathErro = "//*[local-name()=\"MensagemRetorno\"]/*[local-name()=\"codigo\"]";
    ops.push_back(lote);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Herdar);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.xpathNotas = [](const QString&) {
            return QStringLiteral("//*[local-name()=\"Nfse\"][*[local-name()=\"InfNfse\"]]");
        };
        opcoes.acompanhantes = &acompanhantesIssIntel;
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    ops.push_back(OperacaoSincronoRecusado());
    return l;
}
