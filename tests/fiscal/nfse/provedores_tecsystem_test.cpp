#include "fiscal/nfse/engine/proxy_nfse.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <tuple>

// TECSYSTEM's lote query against the stand-in: a message the provider escapes twice ("&amp;lt;"
// once its reply is unescaped) comes back as one escaped "<" and ">", with or without the header,
// and the facade's unescaping keeps that reply whole (it once cut it to "<Numero> invalido").

class ProvedorTecSystemTest : public NFSeTeste
{
};

TEST_F(ProvedorTecSystemTest, ConsultaDoLoteReparaOEscapeDuplo)
{
    const std::vector<CidadeProvedor> cidades{{"MATIASBARBOSAMG", "TECSYSTEM", "id"}};
    Escrever("nfseLocais.ini", LocaisDasCidades(cidades));
    const QString ns = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
    // Escaped by the stand-in as the provider's reply: its message is escaped once more inside.
    ServidorNFSe servidor(
        {{"/lote-consulta",
          RotaProvedor(
              QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                             "<MensagemRetorno><Codigo>E4</Codigo><Mensagem>Campo &amp;lt;Numero&amp;gt; "
                             "invalido</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                             "</ConsultarLoteRpsResposta>")
                  .arg(ns))},
         {"/situacao",
          RotaProvedor(QStringLiteral("<ConsultarSituacaoLoteRpsResposta xmlns=\"%1\"><Situacao>3"
                                      "</Situacao></ConsultarSituacaoLoteRpsResposta>")
                           .arg(ns))}});
    const QString t =
        ServidoresDasCidades(cidades, {{"NFSeConsultarLoteRps", servidor.Url("/lote-consulta")},
                                       {"NFSeConsultarSituacaoLoteRps", servidor.Url("/situacao")}});
    Escrever("nfseServidoresHom.ini", t);
    Escrever("nfseServidoresProd.ini", t);
    auto c = Componente(QStringLiteral("MATIASBARBOSAMG"));
    TznProxyNFSe proxy(c.get());
    // Table: the Extras, what the answer holds.
    const std::vector<std::tuple<const char*, QString, QString>> casos{
        {"sem cabeçalho", QString(), "Campo &lt;Numero&gt; invalido"},
        {"com cabeçalho", "Cabecalho=true", "Campo &lt;Numero&gt; invalido"},
    };
    for (const auto& [nome, extras, contem] : casos) {
        SCOPED_TRACE(nome);
        const QString r = proxy.ConsultarLote("TS-9", extras);
        EXPECT_TRUE(r.contains(contem)) << r.toStdString();
        EXPECT_FALSE(r.contains("&amp;lt;")) << r.toStdString();
        EXPECT_FALSE(r.contains("&amp;gt;")) << r.toStdString();
    }
}
