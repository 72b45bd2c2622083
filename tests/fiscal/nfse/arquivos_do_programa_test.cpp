#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/municipios.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "nfse_teste.h"

#include <QRegularExpression>

// The locals and servers files shipped with the program: a shop whose program folder holds none
// of its own runs its city on the first day, with the layout the city-to-layout list gives it.

class ArquivosDoProgramaTest : public NFSeTeste
{
protected:
    void SetUp() override
    {
        NFSeTeste::SetUp();
        // Only the shipped copies are left to be found.
        for (const char* nome : {"nfseLocais.ini", "nfseServidoresHom.ini", "nfseServidoresProd.ini"})
            QFile::remove(Caminho(QString::fromLatin1(nome)));
        GarantirLayoutsNFSe();
    }
};

TEST_F(ArquivosDoProgramaTest, CadaCidadeDaListaTemSeuPadraoESeusServidores)
{
    IniFile locais(QDir(PastaDadosNFSe()).filePath("nfseLocais.ini"));
    ASSERT_TRUE(locais.Carregar());
    IniFile producao(QDir(PastaDadosNFSe()).filePath("nfseServidoresProd.ini"));
    IniFile homologacao(QDir(PastaDadosNFSe()).filePath("nfseServidoresHom.ini"));
    ASSERT_TRUE(producao.Carregar());
    ASSERT_TRUE(homologacao.Carregar());
    const QStringList listadas = locais.Chaves("LOCAIS");
    const QStringList lista = ListaLayoutsPadrao();
    ASSERT_FALSE(lista.isEmpty());
    for (const QString& linha : lista) {
        const QString cidade = linha.section('=', 0, 0);
        SCOPED_TRACE(cidade.toStdString());
        EXPECT_TRUE(listadas.contains(cidade));
        const QString colecao = locais.LerTexto(cidade, "CollectionName");
        // The layout the program carries for the city's mapping folder.
        EXPECT_NE(DescricaoDoLayout(colecao), nullptr) << colecao.toStdString();
        EXPECT_TRUE(producao.SecaoExiste(cidade));
        EXPECT_TRUE(homologacao.SecaoExiste(cidade));
    }
}

// The component reads the shipped files through its relative names: the city's layout, and the
// address the shop has not typed yet named by its entry, never a default city or address.
TEST_F(ArquivosDoProgramaTest, ComponenteSemArquivosDaLojaUsaOsDoPrograma)
{
    struct Caso
    {
        const char* cidade;
        const char* colecao;
    };
    const Caso casos[] = {
        {"BARREIRASBA", "SAATRI"},   {"GUARULHOS", "GINFES"},   {"PONTAGROSSA", "PontaGrossa"},
        {"SAOPAULO", "SaoPaulo"},    {"CAMPINAS", "DSF"},       {"SAOMATEUSES", "El"},
        {"IPIGUASP", "MAKERPLANET"}, {"JOAOPESSOA", "ABRASF22"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cidade);
        TznNFSe c;
        c.CarregarCidade();
        c.setCidade(QString::fromLatin1(k.cidade));
        c.CarregarCidade();
        EXPECT_EQ(c.Cidade(), QString::fromLatin1(k.cidade));
        EXPECT_EQ(c.ConfiguracoesWebService.CollectionName.toUpper(),
                  QString::fromLatin1(k.colecao).toUpper());
        try {
            c.ObterUrlServico(0, QString());
            ADD_FAILURE() << "an address nobody typed";
        } catch (const EznNFSeAddressException& e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("nfseServidoresHom.ini (seção [%1], chave "
                                                             "NFSeRecepcionarLoteRps ou NFSe)")
                                                  .arg(QString::fromLatin1(k.cidade))))
                << e.Mensagem().toStdString();
        }
    }
}

// Rio de Janeiro's own schema of its types (Nota Carioca, shipped with the official schemas) names
// the identifier of the RPS, the lote and the cancellation "Id": the shipped city settings give
// the signer that name, so the signed lote refers to elements the city's schema accepts.
TEST_F(ArquivosDoProgramaTest, RioDeJaneiroIdentificaPeloAtributoDoEsquemaDaCidade)
{
    const QString relativo = QStringLiteral("nfse-municipal/CARIOCA/tipos_nfse_v01.xsd");
    QFile esquema(QDir(PastaSchemasCom(relativo)).filePath(relativo));
    ASSERT_TRUE(esquema.open(QIODevice::ReadOnly)) << esquema.fileName().toStdString();
    const QString tipos = QString::fromUtf8(esquema.readAll());
    for (const char* tipo : {"tcInfRps", "tcLoteRps", "tcInfPedidoCancelamento"}) {
        const QRegularExpression declarado(
            QStringLiteral("<xsd:complexType name=\"%1\">.*?<xsd:attribute name=\"([^\"]+)\"")
                .arg(QLatin1String(tipo)),
            QRegularExpression::DotMatchesEverythingOption);
        const auto m = declarado.match(tipos);
        ASSERT_TRUE(m.hasMatch()) << tipo;
        EXPECT_EQ(m.captured(1), "Id") << tipo;
    }
    auto c = Componente(QStringLiteral("RIODEJANEIRO"));
    c->CarregarCidade();
    EXPECT_EQ(c->ConfiguracoesWebService.CollectionName, "RioDeJaneiro");
    EXPECT_EQ(c->ConfiguracoesWebService.IdTag, "Id");
    TznProxyNFSe proxy(c.get());
    const QString lote = proxy.AssinarXML(proxy.GerarXMLPorTX2(Tx2DaTela(), QString()), QString());
    EXPECT_TRUE(lote.contains(QRegularExpression("<InfRps Id=\"[^\"]+\""))) << lote.toStdString();
    EXPECT_TRUE(lote.contains(QRegularExpression("<LoteRps Id=\"[^\"]+\""))) << lote.toStdString();
    EXPECT_FALSE(lote.contains(" id=\"")) << lote.toStdString();
    EXPECT_TRUE(lote.contains("<Reference URI=\"#")) << lote.toStdString();
}
