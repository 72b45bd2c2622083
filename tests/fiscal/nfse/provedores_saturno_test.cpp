#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <tuple>

// Saturno's TX2 conversion: the screen's TX2 onto the provider's document of notes through the
// shipped mapping (no schema of the provider ships: the golden text of the document, and the
// program's own schema of it), the caller's delimiter around each note, and the document as the
// send then carries it to the stand-in.

namespace {

const QString kNotaSaturno77 = QStringLiteral(
    "<nota><inscricao>12345</inscricao><numero>77</numero><serie>1</serie><data_emissao>2026-12-14 10:20:30"
    "</data_emissao><valor_servicos>150,00</valor_servicos><valor_deducoes>0,00</"
    "valor_deducoes><aliquota>2,00"
    "</aliquota><iss_retido>2</iss_retido><item_servico>0502</item_servico><discriminacao>Banho&amp;lt;br "
    "/&amp;gt;Tosa"
    "</discriminacao><tomador_cpfcnpj>99.888.777/0001-66</tomador_cpfcnpj><tomador_razao_social>Cliente "
    "Teste "
    "Ltda</tomador_razao_social></nota>");

} // namespace

class ProvedorSaturnoTest : public NFSeTeste
{
protected:
    inline static const std::vector<CidadeProvedor> kCidades{{"CACERESMT", "Saturno", "Id"}};

    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever("nfseLocais.ini", LocaisDasCidades(kCidades));
    }
    // Two RPS: the screen's one, and a second of another number, taker and description.
    static QString Tx2DuasNotas()
    {
        QString segunda = Tx2DaTela(QStringLiteral("12345678909"), QStringLiteral("Tosa & banho"));
        segunda = segunda.mid(segunda.indexOf(QStringLiteral("INCLUIRRPS")))
                      .replace("NumeroRps=77", "NumeroRps=78");
        return Tx2DaTela() + segunda;
    }
};

// Table: the TX2, the Extras, the golden document.
TEST_F(ProvedorSaturnoTest, Tx2ViraODocumentoDeNotas)
{
    ServidorNFSe servidor({{"/sincrono", RotaProvedor("<GerarNfseResposta><notas><nota><numero>77</numero>"
                                                      "</nota></notas></GerarNfseResposta>",
                                                      "xml")}});
    const QString t = ServidoresDasCidades(kCidades, {{"GerarNfse", servidor.Url("/sincrono")}});
    Escrever("nfseServidoresHom.ini", t);
    Escrever("nfseServidoresProd.ini", t);
    auto c = Componente(QStringLiteral("CACERESMT"));
    TznProxyNFSe proxy(c.get());
    const QString nota78 = QString(kNotaSaturno77)
                               .replace("<numero>77", "<numero>78")
                               .replace("Banho&amp;lt;br /&amp;gt;Tosa", "Tosa &amp; banho")
                               .replace("99.888.777/0001-66", "12345678909");
    const std::vector<std::tuple<const char*, QString, QString, QString>> casos{
        {"uma nota", Tx2DaTela(), QString(), "<notas>" + kNotaSaturno77 + "</notas>"},
        {"uma nota, delimitada", Tx2DaTela(), "Delimitador=|", "<notas>|" + kNotaSaturno77 + "|</notas>"},
        {"síncrono sem mapping próprio", Tx2DaTela(), "EnvioSincrono=true",
         "<notas>" + kNotaSaturno77 + "</notas>"},
        {"duas notas, delimitadas", Tx2DuasNotas(), "Delimitador=###",
         "<notas>###" + kNotaSaturno77 + "###" + nota78 + "###</notas>"},
    };
    for (const auto& [nome, tx2, extras, dourado] : casos) {
        SCOPED_TRACE(nome);
        const QString xml = proxy.GerarXMLPorTX2(tx2, extras);
        EXPECT_EQ(RemoverDeclaracaoXml(xml.trimmed()).toStdString(), dourado.toStdString());
    }

    // The document is what the program's schema of it describes, and the send carries it with the
    // password after the registration, the note's wrapper dropped.
    const QString documento = proxy.GerarXMLPorTX2(Tx2DaTela(), QString());
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(documento.toUtf8(), Caminho("Esquemas/Saturno/saturno_notas.xsd"), erros))
        << erros.join('\n').toStdString();
    EXPECT_TRUE(proxy.EnviarSincrono(documento, "senha=x").contains("<numero>77</numero>"));
    const QString enviado = servidor.Requisicoes().last();
    EXPECT_TRUE(enviado.contains("<notas><inscricao>12345</inscricao><chave>x</chave><numero>77</numero>"))
        << enviado.toStdString();

    // While the city checks before sending, a document the schema refuses (a note without its
    // number) stops before anything leaves; without the check it goes as it is.
    const QString semNumero = QString(documento).remove(QStringLiteral("<numero>77</numero>"));
    for (const bool conferir : {true, false}) {
        SCOPED_TRACE(conferir ? "conferindo o esquema" : "sem conferir");
        c->ValidarEsquemaAntesEnvio = conferir;
        const qsizetype antes = servidor.Requisicoes().size();
        if (conferir) {
            const QString falha = MensagemDaFalha([&] { proxy.EnviarSincrono(semNumero, "senha=x"); });
            EXPECT_TRUE(falha.startsWith("O arquivo contém 1 ou mais erros na validação de esquema"))
                << falha.toStdString();
            EXPECT_EQ(servidor.Requisicoes().size(), antes);
            EXPECT_TRUE(proxy.EnviarSincrono(documento, "senha=x").contains("<numero>77</numero>"));
            EXPECT_EQ(servidor.Requisicoes().size(), antes + 1);
        } else {
            proxy.EnviarSincrono(semNumero, "senha=x");
            EXPECT_EQ(servidor.Requisicoes().size(), antes + 1);
        }
    }
}
