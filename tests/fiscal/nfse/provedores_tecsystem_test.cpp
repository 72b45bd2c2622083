#include "fiscal/nfse/engine/proxy_nfse.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <tuple>

// TECSYSTEM's lote query against the stand-in: a message the provider escapes twice ("&amp;lt;"
// once its reply is unescaped) comes back as one escaped "<" and ">", with or without the header,
// and the facade's unescaping keeps that reply whole (it once cut it to "<Numero> invalido").

namespace {

const QString kNsTecSystem = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

// The provider's lote query answered with one message, escaped by the stand-in as the provider's
// reply; its situation query answers 3.
QJsonObject RotasTecSystem(const QString& mensagem)
{
    return QJsonObject{
        {"/lote-consulta",
         RotaProvedor(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                     "<MensagemRetorno><Codigo>E4</Codigo><Mensagem>%2</Mensagem>"
                                     "</MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>")
                          .arg(kNsTecSystem, mensagem))},
        {"/situacao", RotaProvedor(QStringLiteral("<ConsultarSituacaoLoteRpsResposta xmlns=\"%1\"><Situacao>3"
                                                  "</Situacao></ConsultarSituacaoLoteRpsResposta>")
                                       .arg(kNsTecSystem))}};
}

} // namespace

class ProvedorTecSystemTest : public NFSeTeste
{
protected:
    std::unique_ptr<TznNFSe> ComponenteTecSystem(const ServidorNFSe& servidor)
    {
        const std::vector<CidadeProvedor> cidades{{"MATIASBARBOSAMG", "TECSYSTEM", "id"}};
        Escrever("nfseLocais.ini", LocaisDasCidades(cidades));
        const QString t =
            ServidoresDasCidades(cidades, {{"NFSeConsultarLoteRps", servidor.Url("/lote-consulta")},
                                           {"NFSeConsultarSituacaoLoteRps", servidor.Url("/situacao")}});
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
        return Componente(QStringLiteral("MATIASBARBOSAMG"));
    }
};

TEST_F(ProvedorTecSystemTest, ConsultaDoLoteReparaOEscapeDuplo)
{
    // Escaped by the stand-in as the provider's reply: its message is escaped once more inside.
    ServidorNFSe servidor(RotasTecSystem(QStringLiteral("Campo &amp;lt;Numero&amp;gt; invalido")));
    auto c = ComponenteTecSystem(servidor);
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

// A line break the provider writes escaped twice ("&amp;lt;BR&amp;gt;" once its reply is
// unescaped) is repaired first, so the header reads it as the layout's break and gives the
// printout's delimiter in its place; without the header it stays the repaired break.
TEST_F(ProvedorTecSystemTest, QuebraDeLinhaEscapadaDuasVezesViraODelimitador)
{
    ServidorNFSe servidor(RotasTecSystem(QStringLiteral("linha um&amp;lt;BR&amp;gt;linha dois")));
    auto c = ComponenteTecSystem(servidor);
    c->ConfiguracoesImpressao.LineDelimiter = QStringLiteral("@@");
    TznProxyNFSe proxy(c.get());
    const QString comCabecalho = proxy.ConsultarLote("TS-9", "Cabecalho=true");
    EXPECT_TRUE(comCabecalho.contains("<Mensagem>linha um@@linha dois</Mensagem>"))
        << comCabecalho.toStdString();
    EXPECT_TRUE(comCabecalho.contains("<TipoRetorno>ListaErros</TipoRetorno><SituacaoLote>3</SituacaoLote>"))
        << comCabecalho.toStdString();
    const QString semCabecalho = proxy.ConsultarLote("TS-9", QString());
    EXPECT_TRUE(semCabecalho.contains("linha um&lt;BR&gt;linha dois", Qt::CaseInsensitive))
        << semCabecalho.toStdString();
}
