#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// SEMFAZONLINE: an ABRASF 1.0 member whose provider takes the 2.x documents for the lote, its
// signing, the queries of a lote, of services rendered and by RPS, and the proxy road, while the
// cancellation, the NFS-e query and the situation query stay the 1.0 ones. The synchronous lote
// goes to "RecepcionarLoteRpsSincrono"; the proxy road cancels nothing (the provider's portal
// does).

TznDescricaoLayout LayoutABRASF22();

TznDescricaoLayout LayoutSemfazOnline()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("SEMFAZONLINE");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;
    const TznDescricaoLayout abrasf22 = LayoutABRASF22();
    const auto do22 = [&abrasf22](const QString& apelido) { return OperacaoDaDescricao(abrasf22, apelido); };

    ops.push_back(do22("GerarXMLPorTX2"));
    auto assinar = do22("AssinarXML_ViaProxy");
    assinar.apelido = "AssinarXML";
    ops.push_back(assinar);
    ops.push_back(OperacaoEnvioLoteSincronoProprio(QStringLiteral("RecepcionarLoteRpsSincrono")));
    ops.push_back(do22("ConsultarLoteRPS"));
    // The 1.0 NFS-e query stays beside it with its own taker and intermediary blocks (a CNPJ as
    // text): this one's take the CPF-or-CNPJ block, from templates of their own names.
    auto prestado = do22("ConsultarNFSeServicoPrestado");
    for (TznBloco& bloco : *prestado.blocos)
        if (bloco.nome == QLatin1String("Intermediario"))
            bloco.template_ = "Intermediario.xml";
        else if (bloco.nome == QLatin1String("Tomador"))
            bloco.template_ = "TomadorCpfCnpj.xml";
    ops.push_back(prestado);
    ops.push_back(do22("ConsultarNFSePorRPS"));
    ops.push_back(do22("GerarRegisterXml"));
    ops.push_back(do22("RetornaStringQuebraDeLinha"));
    for (const char* apelido :
         {"GerarXMLPorTX2_ViaProxy", "AssinarXML_ViaProxy", "Enviar_ViaProxy", "EnviarSincrono_ViaProxy",
          "ConsultarLote_ViaProxy", "ConsultarNota_ViaProxy"})
        ops.push_back(do22(QLatin1String(apelido)));

    auto cancelar = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Recusado);
    cancelar.parametros = QStringList{"ChaveNota", "Extras"};
    cancelar.recusa = TznRecusa::OperacaoIndisponivel;
    cancelar.mensagem =
        QStringLiteral("Cancelamento se NFSe não disponível via WEBSERVICE.\rUse o serviço de "
                       "cancelamento de NFSe disponível no portal.");
    ops.push_back(cancelar);
    return l;
}
