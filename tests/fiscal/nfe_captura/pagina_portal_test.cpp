#include "compra_fixture.h"

#include "core/net/peers.h"
#include "fiscal/nfe_captura/pagina_portal.h"
#include "fiscal/nfe_captura/ui/consulta_portal.h"
#include "platform/net/net_options.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace {

QString LerPagina(const QString& nome)
{
    QFile f(QStringLiteral(ZEFRA_NFE_CAPTURA_TEST_DIR "/paginas/") + nome);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The result page of a supplier's note in the portal's layout, with `itens` product rows.
QString PaginaResultado(const QString& chave, int itens)
{
    QString espacada;
    for (int i = 0; i < chave.size(); i += 4)
        espacada += chave.mid(i, 4) + " ";
    QString linhas;
    for (int i = 1; i <= itens; ++i)
        linhas += LerPagina("item.html")
                      .replace("{N}", QString::number(i))
                      .replace("{CODIGO}", QString::number(8999 + i));
    return LerPagina("resultado_nfe.html")
        .replace("{CHAVE_ESPACADA}", espacada.trimmed())
        .replace("{NUMERO}", QString::number(chave.mid(25, 9).toInt()))
        .replace("{ITENS}", linhas);
}

// Receives the addresses the program hands to the desktop's browser.
class NavegadorTeste : public QObject
{
    Q_OBJECT
public:
    NavegadorTeste() { QDesktopServices::setUrlHandler("https", this, "abrir"); }
    ~NavegadorTeste() override { QDesktopServices::unsetUrlHandler("https"); }
    QStringList abertos;
public slots:
    void abrir(const QUrl& url) { abertos << url.toString(); }
};

} // namespace

// The label readers take the value that follows the label in its cell, case aside.
TEST(PaginaPortalRotulos, ValoresPorRotulo)
{
    const QString t = "Dados|&|CNPJ11.222.333/0001-81|&|Município3550308 - SAO PAULO|&|UFSP|&|";
    EXPECT_EQ(ValorDoRotulo(t, "cnpj", 0), "11.222.333/0001-81");
    EXPECT_EQ(ValorDoRotulo(t, "Município", 7), "3550308");
    EXPECT_EQ(ValorDoRotulo(t, "Inexistente", 0), "");
    EXPECT_EQ(ValorDosRotulos(t, {"Fone", "|&|UF"}, 0), "SP");
    EXPECT_DOUBLE_EQ(LerValorPortal("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(LerValorPortal("4.00", true), 4.0);
    EXPECT_DOUBLE_EQ(LerValorPortal("abc"), 0);
}

// The result page becomes the note it shows: key, parties, totals, installments, items with their
// taxes and the protocol; read back by the purchase entry like any supplier XML, and posted.
TEST_F(CompraXmlTest, PaginaDoPortalViraNotaELancada)
{
    const NotaFornecedor origem = GerarNotaFornecedor(pasta, 2);
    const QString xml = ConverterPaginaNFeEmXml(PaginaResultado(origem.chave, 2));
    TZEDiNFe componente;
    QString erro;
    ASSERT_TRUE(CarregarNotaCompraTexto(componente, xml, erro)) << erro.toStdString() << xml.toStdString();
    const nfe::TNFe& n = componente.NotasFiscais[0].NFe;
    EXPECT_EQ(ChaveDaNota(n), origem.chave);
    EXPECT_EQ(n.Ide.nNF, 1520);
    EXPECT_EQ(n.Emit.CNPJCPF, "11222333000181");
    EXPECT_EQ(n.Emit.xNome, "DROGARIA O'BRIEN & FILHOS LTDA");
    EXPECT_EQ(n.Emit.EnderEmit.xLgr, "RUA DAS ACACIAS");
    EXPECT_EQ(n.Emit.EnderEmit.nro, "120");
    EXPECT_EQ(n.Emit.EnderEmit.cMun, 3550308);
    EXPECT_EQ(n.Emit.EnderEmit.xMun, "SAO PAULO");
    EXPECT_EQ(n.Dest.CNPJCPF, "11444777000161");
    EXPECT_EQ(TextoNota(n.Total.ICMSTot.vNF), "62");
    ASSERT_EQ(n.Det.Count(), 2u);
    EXPECT_EQ(n.Det[1].Prod.cProd, "9001");
    EXPECT_EQ(TextoNota(n.Det[1].Prod.qCom), "3");
    EXPECT_EQ(TextoNota(n.Det[1].Imposto.ICMS.vICMS), "5,58");
    EXPECT_EQ(n.Det[1].Imposto.PIS.CST, nfe::pis07);
    ASSERT_EQ(n.Cobr.dup.Count(), 1u);
    EXPECT_EQ(n.Cobr.dup[0].dVenc.data(), "2025-04-10");
    // The writer leaves accents out, as every note it writes.
    EXPECT_EQ(n.InfAdic.infCpl, "Pedido 77; entregar pela manha");
    EXPECT_EQ(n.procNFe.nProt, "135250000000001");
    EXPECT_EQ(n.procNFe.cStat, 100);

    produtos(2);
    const ResultadoCompraXml r = LancarCompraXml(componente, PedidoCompraXml{"LOJA", {}, false});
    ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << r.mensagem.toStdString();
    EXPECT_EQ(value("select nome from fornec"), "DROGARIA O'BRIEN & FILHOS LTDA");
}

// A key whose numeric parts are not numbers ends the conversion; the page read says so and
// writes no file.
TEST_F(CompraXmlTest, ChaveInvalidaNaPaginaEncerraAConversao)
{
    const QString pagina = PaginaResultado("3525031122233300018155001000001520ABCDEFGH0", 1);
    EXPECT_THROW(ConverterPaginaNFeEmXml(pagina), ErroConversaoPortal);
    const PaginaPortal lida =
        LerPaginaPortal(pagina, "3525031122233300018155001000001520ABCDEFGH0", pasta.path());
    EXPECT_TRUE(lida.resultado);
    EXPECT_FALSE(lida.sucesso);
    EXPECT_TRUE(lida.mensagem.startsWith("Erro ao recuperar dados: ")) << lida.mensagem.toStdString();
    EXPECT_TRUE(QDir(pasta.path()).entryList({"*.XML"}).isEmpty());
}

// The consultation page is fetched over verified TLS: the result page is converted and saved under
// the key; the captcha page is not a result, and the form opens it in the browser, then reads
// back the page the user saved there.
TEST_F(CompraXmlTest, PaginaBuscadaPorHttpsOuSalvaNoNavegador)
{
    TestCa ca;
    HttpsPeer https{ca};
    ASSERT_GT(https.port, 0);
    const QString caAntes = NetOptions::caFile();
    NetOptions::setCaFile(ca.ca());
    const NotaFornecedor origem = GerarNotaFornecedor(pasta, 1);
    WriteFile(https.file("portal/consultaRecaptcha.aspx"), PaginaResultado(origem.chave, 1).toUtf8());
    const QString destino = pasta.filePath("XmlCompra");
    const PaginaPortal buscada = BuscarPaginaPortal(https.address(), origem.chave, destino);
    EXPECT_TRUE(buscada.resultado && buscada.sucesso) << buscada.mensagem.toStdString();
    EXPECT_EQ(buscada.arquivo, destino + "/" + origem.chave + ".XML");
    EXPECT_TRUE(QFile::exists(buscada.arquivo));

    // Now the portal asks for a person.
    WriteFile(https.file("portal/consultaRecaptcha.aspx"),
              "<html><body><div id=\"g-recaptcha-response\"></div></body></html>");
    QFile::remove(buscada.arquivo);
    Settings().set("portalnfeendereco", https.address());
    NavegadorTeste navegador;
    const QString salva = pasta.filePath("salva.html");
    WriteFile(salva, PaginaResultado(origem.chave, 1).toUtf8());
    dialogos.answerFile(salva);
    dialogos.whenOpened<TFSCConsultaNFe>([](TFSCConsultaNFe& janela) {
        janela.BtBuscar->click();
        EXPECT_TRUE(janela.isVisible());
        janela.BtLerPagina->click();
    });
    const TFSCConsultaNFeResposta resposta = RecuperarXmlPortal(origem.chave, destino);
    EXPECT_TRUE(resposta.sucesso) << resposta.mensagem.toStdString();
    ASSERT_EQ(navegador.abertos.size(), 1);
    EXPECT_TRUE(navegador.abertos[0].startsWith(https.address() +
                                                "/portal/consultaRecaptcha.aspx?tipoConsulta=completa"))
        << navegador.abertos[0].toStdString();
    EXPECT_TRUE(navegador.abertos[0].endsWith("nfe=" + origem.chave));
    EXPECT_TRUE(QFile::exists(destino + "/" + origem.chave + ".XML"));
    Settings().set("portalnfeendereco", QString());
    NetOptions::setCaFile(caAntes);
}

#include "pagina_portal_test.moc"
