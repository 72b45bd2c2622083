#include "fiscal/nfse/engine/proxy_nfse.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"
#include "support/servidor_nfse.h"

#include <QDirIterator>
#include <tuple>

// Bauru (a member of SIGISS) against the provider stand-in: the print pointer file named by the
// authenticity code of the reply, with safe characters only whatever the provider writes, and the
// print register of invoices finding each one's RPS through it.

namespace {

QString rpsBauru(const QString& numero)
{
    return QStringLiteral("<DescricaoRps><ccm>99887</ccm><cnpj>11222333000181</cnpj><senha></senha>"
                          "<rps_num>%1</rps_num><descricaoNF>Banho</descricaoNF></DescricaoRps>")
        .arg(numero);
}

QJsonObject rotaBauru(const QString& corpo)
{
    QJsonObject r = RotaProvedor(corpo, QStringLiteral("xml"));
    r.insert("resultado", "GerarNotaResult");
    return r;
}

} // namespace

class ProvedorBauruTest : public NFSeTeste
{
protected:
    inline static const std::vector<CidadeProvedor> kCidades{{"BAURU", "BAURU", "Id"}};

    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever("nfseLocais.ini", LocaisDasCidades(kCidades));
    }
    std::unique_ptr<TznNFSe> ComponenteBauru()
    {
        auto c = Componente(QStringLiteral("BAURU"));
        c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
        // The print folder without a final "/": the files still go inside it.
        TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
        return c;
    }
    void Rotas(const ServidorNFSe& s)
    {
        const QString t = ServidoresDasCidades(kCidades, {{"NFSeRecepcionarLoteRps", s.Url("/lote")}});
        Escrever("nfseServidoresHom.ini", t);
        Escrever("nfseServidoresProd.ini", t);
    }
    QStringList ArquivosDaPasta() const
    {
        QStringList r;
        for (QDirIterator it(pasta_.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            r << QDir(pasta_.path()).relativeFilePath(it.next());
        return r;
    }
};

// Table: the provider's reply, the pointer files then in the print folder, whether the exception
// log tells of a missing code. A code with "/" and ".." names a file inside the print folder.
TEST_F(ProvedorBauruTest, PonteiroPeloCodigoDeAutenticidade)
{
    const std::vector<std::tuple<const char*, QString, QStringList, bool>> casos{
        {"nota sem número",
         "<Resultado>1</Resultado><Nota>0</Nota><autenticidade>ZZ</autenticidade>",
         {},
         false},
        {"código com caminho",
         "<Resultado>1</Resultado><Nota>42</Nota><autenticidade>../../fora/AB:1</autenticidade>",
         {".._.._fora_AB_1.txt"},
         false},
        {"nota sem código", "<Resultado>1</Resultado><Nota>43</Nota>", {".._.._fora_AB_1.txt"}, true},
    };
    for (const auto& [nome, resposta, ponteiros, semCodigo] : casos) {
        SCOPED_TRACE(nome);
        ServidorNFSe servidor({{"/lote", rotaBauru(resposta)}});
        Rotas(servidor);
        auto c = ComponenteBauru();
        TznProxyNFSe proxy(c.get());
        const QString r = proxy.EnviarSincrono(rpsBauru("77"), "senha=x;Cabecalho=true");
        EXPECT_TRUE(r.contains("<TipoRetorno>LoteNotas</TipoRetorno>")) << r.toStdString();
        EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files | QDir::Hidden), ponteiros);
        const QStringList arquivos = ArquivosDaPasta();
        EXPECT_FALSE(arquivos.join('\n').contains("fora/")) << arquivos.join('\n').toStdString();
        const QString excecoes = LogsDoComponente(pasta_.path());
        EXPECT_EQ(excecoes.contains("não foi possível encontrar o código de autenticidade"), semCodigo);
    }
    for (const QString& arquivo : ArquivosDaPasta())
        EXPECT_FALSE(arquivo.startsWith("..")) << arquivo.toStdString();
}

// The register of invoices: the RPS of the first through its pointer file, an empty "Rps" for one
// without a code, the RPS of the caller's log when one is given; print mode 2 lists the RPS.
TEST_F(ProvedorBauruTest, RegistroDeImpressaoPeloCodigo)
{
    ServidorNFSe servidor(
        {{"/lote",
          rotaBauru("<Resultado>1</Resultado><Nota>42</Nota><autenticidade>AB/12</autenticidade>")}});
    Rotas(servidor);
    auto c = ComponenteBauru();
    TznProxyNFSe proxy(c.get());
    proxy.EnviarSincrono(rpsBauru("77"), "senha=Se<gr>edo");

    const QString consulta =
        "<ConsultarNotaResult xmlns=\"urn:sigiss_ws\"><NFe><ChaveNFe><CodigoVerificacao>AB/12"
        "</CodigoVerificacao></ChaveNFe><Numero>42</Numero></NFe><NFe><ChaveNFe>"
        "<CodigoVerificacao/></ChaveNFe><Numero>43</Numero></NFe></ConsultarNotaResult>";
    TznParams& p = c->ObterItem("GerarRegisterXml").Parametros();
    p.SetParamValue("XML", consulta);
    p.SetParamValue("RpsLogEnvio", QString());
    const QString registro = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(registro.startsWith("<Impressao><Registro><Rps><DescricaoRps><ccm>99887</ccm>"))
        << registro.toStdString();
    EXPECT_TRUE(registro.contains("<rps_num>77</rps_num>")) << registro.toStdString();
    EXPECT_TRUE(registro.contains("<senha>********</senha>")) << registro.toStdString();
    EXPECT_TRUE(registro.contains("<Registro><Rps></Rps><Nfse><NFe>")) << registro.toStdString();
    EXPECT_FALSE(registro.contains("urn:sigiss_ws")) << registro.toStdString();

    p.SetParamValue("RpsLogEnvio", "<GerarNota>" + rpsBauru("88") + "</GerarNota>");
    EXPECT_TRUE(c->ExecutarComando("GerarRegisterXml").contains("<rps_num>88</rps_num>"));
    p.SetParamValue("RpsLogEnvio", "<GerarNota/>");
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }),
              "Não foi possível encontrar o RPS no arquivo de log");

    const int modo = c->ConfiguracoesImpressao.ModoImpressao;
    c->ConfiguracoesImpressao.ModoImpressao = 2;
    p.SetParamValue("XML", "<GerarNota>" + rpsBauru("1") + "</GerarNota>");
    const QString rps = c->ExecutarComando("GerarRegisterXml");
    c->ConfiguracoesImpressao.ModoImpressao = modo;
    EXPECT_TRUE(rps.contains("<Registro><DescricaoRps>")) << rps.toStdString();
    // Only the two print modes have a register.
    for (const int outro : {0, 1}) {
        c->ConfiguracoesImpressao.ModoImpressao = outro;
        EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }),
                  "Modo não suportado para essa rotina")
            << outro;
    }
    c->ConfiguracoesImpressao.ModoImpressao = modo;

    // The plain TX2 conversion SIGISS lacks; the rest is SIGISS's.
    EXPECT_TRUE(MensagemDaFalha([&] { c->ObterItem("GerarXMLPorTX2"); }).isEmpty());
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "|");
}
