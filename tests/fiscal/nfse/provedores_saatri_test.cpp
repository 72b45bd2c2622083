#include "fiscal/nfse/engine/proxy_nfse.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QDate>
#include <QJsonArray>
#include <tuple>

// SAATRI's NFS-e query by period through the proxy road against the stand-in (which checks the
// envelope's login): a period goes whole or not at all; the request proper valid against the
// ABRASF 2.02 schema.

class ProvedorSaatriTest : public NFSeTeste
{
};

// Table: the dates the caller gives, the period the request asks.
TEST_F(ProvedorSaatriTest, PeriodoDaConsultaInteiroOuODesdeOInicio)
{
    const std::vector<CidadeProvedor> cidades{{"BARREIRASBA", "SAATRI", "Id"}};
    Escrever("nfseLocais.ini", LocaisDasCidades(cidades));
    QJsonObject rota = RotaProvedor(QStringLiteral("<ConsultarNfseServicoPrestadoResposta "
                                                   "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/>"),
                                    QStringLiteral("xml"));
    rota.insert("login", QJsonArray{"u", "s"});
    ServidorNFSe servidor({{"/consulta", rota}});
    const QString t = ServidoresDasCidades(cidades, {{"ConsultarNFSe", servidor.Url("/consulta")}});
    Escrever("nfseServidoresHom.ini", t);
    Escrever("nfseServidoresProd.ini", t);
    auto c = Componente(QStringLiteral("BARREIRASBA"));
    TznProxyNFSe proxy(c.get());
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString desdeOInicio = "<PeriodoEmissao><DataInicial>2014-01-01</DataInicial><DataFinal>" + hoje +
                                 "</DataFinal></PeriodoEmissao>";
    const std::vector<std::tuple<const char*, QString, QString>> casos{
        {"sem datas", QString(), desdeOInicio},
        {"só a inicial", ";DataInicial=2026-01-01", desdeOInicio},
        {"só a final", ";DataFinal=2026-01-31", desdeOInicio},
        {"as duas", ";DataInicial=2026-01-01;DataFinal=2026-01-31",
         "<PeriodoEmissao><DataInicial>2026-01-01</DataInicial><DataFinal>2026-01-31</DataFinal></"
         "PeriodoEmissao>"},
        {"só a inicial de novo, depois das duas", ";DataInicial=2026-02-01", desdeOInicio},
    };
    for (const auto& [nome, extras, periodo] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(
            proxy.ConsultarNota("15", "login=u;senha=s" + extras).contains("ConsultarNfseServicoPrestado"));
        const QString pedido =
            ElementoDaRequisicao(servidor.Requisicoes().last(), "ConsultarNfseServicoPrestadoEnvio");
        EXPECT_TRUE(pedido.contains(periodo)) << pedido.toStdString();
        ValidarContraEsquemaOficial(pedido, QStringLiteral("nfse-municipal/ABRASF/nfse_v2_02.xsd"));
    }
    EXPECT_EQ(servidor.Requisicoes().size(), qsizetype(std::size(casos)));

    // The proxy entry run without a number (the facade asks for one, the entry does not): the NFS-e
    // of the period, the request naming none.
    TznParams& semNumero = c->ObterItem("ConsultarNota_ViaProxy").Parametros();
    semNumero.SetParamValue("NumeroNota", QString());
    semNumero.SetParamValue("Extras", "login=u;senha=s;DataInicial=2026-03-01;DataFinal=2026-03-31");
    EXPECT_TRUE(c->ExecutarComando("ConsultarNota_ViaProxy").contains("ConsultarNfseServicoPrestado"));
    ASSERT_EQ(servidor.Requisicoes().size(), qsizetype(std::size(casos)) + 1);
    const QString periodo =
        ElementoDaRequisicao(servidor.Requisicoes().last(), "ConsultarNfseServicoPrestadoEnvio");
    EXPECT_TRUE(periodo.contains("<PeriodoEmissao><DataInicial>2026-03-01</DataInicial><DataFinal>2026-03-31"
                                 "</DataFinal></PeriodoEmissao>"))
        << periodo.toStdString();
    EXPECT_FALSE(periodo.contains("NumeroNfse")) << periodo.toStdString();
    ValidarContraEsquemaOficial(periodo, QStringLiteral("nfse-municipal/ABRASF/nfse_v2_02.xsd"));
}

// The provider has no direct signing, situation query, NFS-e query, common field or direct TX2
// conversion: those aliases fail as unknown ones, while its own (and the 2.x ones it keeps) run.
TEST_F(ProvedorSaatriTest, SoAsOperacoesDoProvedor)
{
    Escrever("nfseLocais.ini", LocaisDasCidades({{"BARREIRASBA", "SAATRI", "Id"}}));
    auto c = Componente(QStringLiteral("BARREIRASBA"));
    for (const char* ausente :
         {"AssinarXML", "ConsultarSituacaoLoteRPS", "ConsultarNFSe", "RetornaCampoComum", "GerarXMLPorTX2"}) {
        SCOPED_TRACE(ausente);
        try {
            c->ObterItem(QLatin1String(ausente));
            ADD_FAILURE() << "alias present";
        } catch (const EznNFSeCollectionException& e) {
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("Comando \"%1\" não foi encontrado").arg(QLatin1String(ausente)));
        }
    }
    for (const char* presente : {"EnviarLoteRPS", "ConsultarNFSeServicoPrestado", "GerarRegisterXml",
                                 "GerarXMLPorTX2_ViaProxy", "AssinarXML_ViaProxy", "CancelarNota_ViaProxy"})
        EXPECT_NO_THROW(c->ObterItem(QLatin1String(presente))) << presente;
    c->ObterItem("AssinarXML_ViaProxy").Parametros().SetParamValue("XML", "<a>x</a>");
    EXPECT_EQ(c->ExecutarComando("AssinarXML_ViaProxy"), "<a>x</a>");
}
