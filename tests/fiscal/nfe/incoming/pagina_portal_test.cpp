#include "compra_fixture.h"

#include "core/net/peers.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/nfe/incoming/pagina_portal.h"
#include "fiscal/nfe/incoming/ui/consulta_portal.h"
#include "platform/net/net_options.h"
#include "support/arquivo_que_nao_grava.h"

#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QUrl>
#include <functional>

namespace {

QString LerPagina(const QString& nome)
{
    QFile f(QStringLiteral(ZEFRA_NFE_CAPTURA_TEST_DIR "/paginas/") + nome);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The result page of a supplier's note in the portal's layout, with `itens` product rows; with
// `adicional`, each row ends with the product's additional information ("{N}" its number).
QString PaginaResultado(const QString& chave, int itens, const QString& adicional = {})
{
    QString espacada;
    for (int i = 0; i < chave.size(); i += 4)
        espacada += chave.mid(i, 4) + " ";
    QString linhas;
    for (int i = 1; i <= itens; ++i)
        linhas += LerPagina("item.html")
                      .replace("{N}", QString::number(i))
                      .replace("{CODIGO}", QString::number(8999 + i))
                      .replace("{LOTE}", "L" + QString::number(i - 1))
                      .replace("</table>", adicional.isEmpty()
                                               ? QString("</table>")
                                               : "<tr><td>Informações adicionais do produto</td></tr>"
                                                 "<tr><td><label>Descrição</label><span>" +
                                                     QString(adicional).replace("{N}", QString::number(i)) +
                                                     "</span></td></tr></table>");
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
    // No number the page writes, though they read as doubles: a version of "nan" would write the
    // note's unit values with four decimals instead of ten.
    EXPECT_DOUBLE_EQ(LerValorPortal("nan", true), 0);
    EXPECT_DOUBLE_EQ(LerValorPortal("inf"), 0);
}

// The page's texts come with their entities read: the supplier's name is the name, not its HTML.
TEST(PaginaPortalRotulos, EntidadesDoTextoLidas)
{
    const QString pagina =
        "<html><body><table><tr><td>Nome / Razão SocialDROGARIA O&#39;BRIEN &amp; FILHOS</td>"
        "<td>Nome Fantasia&quot;ZEFRA&quot; &lt;CENTRO&gt;&nbsp;</td>"
        "<td>Marca&#x41;&#66;&amp;lt;&#10;X&#1114112;</td></tr></table></body></html>";
    EXPECT_EQ(AchatarPaginaPortal(pagina),
              QString("Nome / Razão SocialDROGARIA O'BRIEN & FILHOS|&|"
                      "Nome Fantasia\"ZEFRA\" <CENTRO>|&|MarcaAB&lt; X&#1114112;"));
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
    EXPECT_EQ(TextoNota(n.Total.ICMSTot.vNF), "69,18");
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

// Each item's additional information reaches the purchase as the item's detailed description, the
// first item's as the last one's.
TEST_F(CompraXmlTest, InformacoesDoItemChegamACompra)
{
    const NotaFornecedor origem = GerarNotaFornecedor(pasta, 2);
    const QString xml =
        ConverterPaginaNFeEmXml(PaginaResultado(origem.chave, 2, "USO SOB PRESCRICAO, ITEM {N}"));
    TZEDiNFe componente;
    QString erro;
    ASSERT_TRUE(CarregarNotaCompraTexto(componente, xml, erro)) << erro.toStdString();
    const nfe::TNFe& n = componente.NotasFiscais[0].NFe;
    ASSERT_EQ(n.Det.Count(), 2u);
    EXPECT_EQ(n.Det[0].infAdProd, "USO SOB PRESCRICAO, ITEM 1");
    EXPECT_EQ(n.Det[1].infAdProd, "USO SOB PRESCRICAO, ITEM 2");
    produtos(2);
    const ResultadoCompraXml r = LancarCompraXml(componente, PedidoCompraXml{"LOJA", {}, false});
    ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << r.mensagem.toStdString();
    EXPECT_EQ(value("select group_concat(detalhada order by codigo separator ';') from vendadet"),
              "USO SOB PRESCRICAO, ITEM 1;USO SOB PRESCRICAO, ITEM 2");
}

// The page's texts reach the written XML escaped, the protocol's as the note's: a "&" in the
// application's version still gives a document the purchase entry reads.
TEST_F(CompraXmlTest, TextosDaPaginaEscapadosNoXml)
{
    const NotaFornecedor origem = GerarNotaFornecedor(pasta, 1);
    const QString pagina = PaginaResultado(origem.chave, 1).replace("Zefra 1.0", "Zefra &amp; Cia 1.0");
    TZEDiNFe componente;
    QString erro;
    ASSERT_TRUE(CarregarNotaCompraTexto(componente, ConverterPaginaNFeEmXml(pagina), erro))
        << erro.toStdString();
    const nfe::TNFe& n = componente.NotasFiscais[0].NFe;
    EXPECT_EQ(n.Ide.verProc, "Zefra & Cia 1.0");
    EXPECT_EQ(n.procNFe.verAplic, "Zefra & Cia 1.0");
    EXPECT_EQ(n.procNFe.nProt, "135250000000001");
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

// The result page is the one with an element of class "aba_container" in its body: a captcha page
// whose styles or scripts name the class (the portal's pages share them) is no result, and its load
// does nothing; the class is told with any case and quoting.
TEST_F(CompraXmlTest, PaginaDeResultadoPeloElementoDaClasse)
{
    struct Caso
    {
        const char* html;
        bool resultado;
    } casos[] = {
        {"<html><head><style>.aba_container{display:none}</style></head><body><div "
         "id=\"g-recaptcha-response\"></div></body></html>",
         false},
        {"<html><body><div id=\"g-recaptcha-response\"></div><script>var c = "
         "document.getElementsByClassName('aba_container');</script></body></html>",
         false},
        {"<html><body><div data-aba=\"aba_container\" class=\"aba_container_fechada\"></div></body></html>",
         false},
        {"<html><body><div class=\"aba_container\"></div></body></html>", true},
        {"<HTML><BODY><DIV ID=x CLASS='ABA_CONTAINER'></DIV></BODY></HTML>", true},
        {"<html><body><div class=aba_container></div></body></html>", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(PaginaResultadoPortal(c.html), c.resultado);
        const PaginaPortal lida = LerPaginaPortal(c.html, "35250311222333000181550010000015201000000150",
                                                  pasta.filePath("XmlCompra"));
        EXPECT_EQ(lida.resultado, c.resultado);
        if (!c.resultado) {
            EXPECT_TRUE(lida.mensagem.isEmpty()) << lida.mensagem.toStdString();
        }
    }
}

// The key the page shows is the key of the note it becomes: a letter or a digit more in it, or a
// number that reads otherwise than the key says, ends the conversion instead of filing the
// purchase under another key; a key whose code is eight zeros keeps them.
TEST_F(CompraXmlTest, ChaveDaPaginaEADaNotaLida)
{
    const NotaFornecedor origem = GerarNotaFornecedor(pasta, 1);
    const QString pagina = PaginaResultado(origem.chave, 1);
    QString comLetra = origem.chave;
    comLetra[30] = 'O';
    const QStringList erradas = {
        PaginaResultado(comLetra, 1),
        PaginaResultado(origem.chave + "7", 1),
        QString(pagina).replace("<label>Número</label><span>1520</span>",
                                "<label>Número</label><span>1.52O</span>"),
    };
    for (const QString& p : erradas)
        EXPECT_THROW(ConverterPaginaNFeEmXml(p), ErroConversaoPortal);

    const QString zeros = GerarChaveAcesso(35, QDate(2025, 3, 10), "11222333000181", 1, 1520, 1, -2, 55);
    ASSERT_EQ(zeros.mid(35, 8), "00000000");
    TZEDiNFe componente;
    QString erro;
    ASSERT_TRUE(CarregarNotaCompraTexto(componente, ConverterPaginaNFeEmXml(PaginaResultado(zeros, 1)), erro))
        << erro.toStdString();
    EXPECT_EQ(ChaveDaNota(componente.NotasFiscais[0].NFe), zeros);
}

// A supplier with an alphanumeric CNPJ: the page's CNPJ keeps its letters, so the note it becomes
// has the key the page shows and is read by the purchase entry.
TEST_F(CompraXmlTest, PaginaDeFornecedorComCnpjAlfanumerico)
{
    const NotaFornecedor origem =
        GerarNotaFornecedorMudada(pasta, 1, [](nfe::TNFe& n) { n.Emit.CNPJCPF = "12ABC34501DE35"; });
    const QString pagina =
        PaginaResultado(origem.chave, 1).replace("11.222.333/0001-81", "12.ABC.345/01DE-35");
    TZEDiNFe componente;
    QString erro;
    ASSERT_TRUE(CarregarNotaCompraTexto(componente, ConverterPaginaNFeEmXml(pagina), erro))
        << erro.toStdString();
    const nfe::TNFe& n = componente.NotasFiscais[0].NFe;
    EXPECT_EQ(ChaveDaNota(n), origem.chave);
    EXPECT_EQ(Texto(n.Emit.CNPJCPF), "12ABC34501DE35");
    EXPECT_EQ(Texto(n.Dest.CNPJCPF), "11444777000161");

    // The page read for that key is asked by the key and saved under it, letters and all: the
    // purchase entry reads folder + key + ".XML" back.
    EXPECT_TRUE(
        EnderecoConsultaPortal("https://portal", origem.chave.toLower()).endsWith("&nfe=" + origem.chave));
    const QString destino = pasta.filePath("XmlCompra");
    const PaginaPortal lida = LerPaginaPortal(pagina, origem.chave, destino);
    ASSERT_TRUE(lida.sucesso) << lida.mensagem.toStdString();
    EXPECT_EQ(lida.arquivo, destino + "/" + origem.chave + ".XML");
    ASSERT_TRUE(CarregarNotaCompra(componente, destino + "/" + origem.chave + ".XML", erro))
        << erro.toStdString();
    EXPECT_EQ(ChaveDaNota(componente.NotasFiscais[0].NFe), origem.chave);
}

// A saved result page that cannot be converted closes the form with the reason, and the reason is
// told before the entry goes on to the file it names, which no longer says why it is missing.
TEST_F(CompraXmlTest, PaginaSalvaQueNaoConverteDizPorque)
{
    const QString chave = "3525031122233300018155001000001520ABCDEFGH0";
    const QString salva = pasta.filePath("salva.html");
    WriteFile(salva, PaginaResultado(chave, 1).toUtf8());
    const QString destino = pasta.filePath("XmlCompra");
    const int antes = mensagens->count();
    dialogos.answerFile(salva);
    dialogos.whenOpened<TFSCConsultaNFe>([](TFSCConsultaNFe& janela) { janela.BtLerPagina->click(); });
    const TFSCConsultaNFeResposta resposta = RecuperarXmlPortal(chave, destino);
    EXPECT_FALSE(resposta.sucesso);
    EXPECT_TRUE(resposta.mensagem.startsWith("Erro ao recuperar dados: ")) << resposta.mensagem.toStdString();
    ASSERT_EQ(mensagens->count(), antes + 1);
    EXPECT_EQ(mensagens->last().text, resposta.mensagem);
    EXPECT_TRUE(QDir(destino).entryList({"*.XML"}).isEmpty());
}

// The XML of a result page that cannot be written, at once (a folder in its place) or only when its
// bytes reach the disk (a full one), is told with the folder; the page still reads as a success.
TEST_F(CompraXmlTest, PaginaQueNaoGravaAvisaAPasta)
{
    const NotaFornecedor origem = GerarNotaFornecedor(pasta, 1);
    const QString pagina = PaginaResultado(origem.chave, 1);
    const QString destino = pasta.filePath("XmlCompra");
    for (const ArquivoQueNaoGrava& c : ArquivosQueNaoGravam) {
        SCOPED_TRACE(c.nome);
        QDir(destino).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(destino));
        ASSERT_TRUE(c.bloquear(destino + "/" + origem.chave + ".XML"));
        const PaginaPortal lida = LerPaginaPortal(pagina, origem.chave, destino);
        EXPECT_TRUE(lida.resultado && lida.sucesso);
        EXPECT_EQ(lida.mensagem, "Verifique o Diretório de Dowload do XML!\r" + destino);
        EXPECT_TRUE(lida.arquivo.isEmpty()) << lida.arquivo.toStdString();
    }
    QDir(destino).removeRecursively();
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

namespace {

std::string T(const nfe::Decimal& d)
{
    return d.formatar(4);
}
std::string T(const nfe::DataHora& d)
{
    return d.data();
}
std::string T(const std::string& s)
{
    return s;
}
std::string T(int v)
{
    return std::to_string(v);
}

// A field of the note, as text, under its name.
struct Campo
{
    const char* nome;
    std::function<std::string(const nfe::TNFe&)> valor;
};
#define CAMPO(expr)                                                                                          \
    Campo                                                                                                    \
    {                                                                                                        \
#expr, [](const nfe::TNFe& n) { return T(n.expr); }                                                  \
    }

// The fields the portal's page shows, one item's included for each of the first two items.
std::vector<Campo> CamposDaPagina()
{
    std::vector<Campo> c = {
        CAMPO(Ide.nNF),
        CAMPO(Ide.serie),
        CAMPO(Ide.mod),
        CAMPO(Ide.cNF),
        CAMPO(Ide.cUF),
        CAMPO(Ide.dEmi),
        CAMPO(Ide.natOp),
        CAMPO(Ide.tpNF),
        CAMPO(Ide.tpEmis),
        CAMPO(Ide.finNFe),
        CAMPO(Ide.procEmi),
        CAMPO(Ide.verProc),
        CAMPO(Ide.cMunFG),
        CAMPO(Emit.CNPJCPF),
        CAMPO(Emit.xNome),
        CAMPO(Emit.xFant),
        CAMPO(Emit.EnderEmit.xLgr),
        CAMPO(Emit.EnderEmit.nro),
        CAMPO(Emit.EnderEmit.xBairro),
        CAMPO(Emit.EnderEmit.CEP),
        CAMPO(Emit.EnderEmit.cMun),
        CAMPO(Emit.EnderEmit.xMun),
        CAMPO(Emit.EnderEmit.UF),
        CAMPO(Emit.EnderEmit.fone),
        CAMPO(Emit.IE),
        CAMPO(Emit.CRT),
        CAMPO(Dest.CNPJCPF),
        CAMPO(Dest.xNome),
        CAMPO(Dest.EnderDest.xLgr),
        CAMPO(Dest.EnderDest.nro),
        CAMPO(Dest.EnderDest.xBairro),
        CAMPO(Dest.EnderDest.CEP),
        CAMPO(Dest.EnderDest.cMun),
        CAMPO(Dest.EnderDest.xMun),
        CAMPO(Dest.EnderDest.UF),
        CAMPO(Dest.email),
        CAMPO(Retirada.CNPJCPF),
        CAMPO(Retirada.xLgr),
        CAMPO(Retirada.nro),
        CAMPO(Retirada.xBairro),
        CAMPO(Retirada.cMun),
        CAMPO(Retirada.xMun),
        CAMPO(Retirada.UF),
        CAMPO(Entrega.CNPJCPF),
        CAMPO(Entrega.xLgr),
        CAMPO(Entrega.nro),
        CAMPO(Entrega.xBairro),
        CAMPO(Entrega.cMun),
        CAMPO(Entrega.xMun),
        CAMPO(Entrega.UF),
        CAMPO(Total.ICMSTot.vBC),
        CAMPO(Total.ICMSTot.vICMS),
        CAMPO(Total.ICMSTot.vBCST),
        CAMPO(Total.ICMSTot.vST),
        CAMPO(Total.ICMSTot.vFCP),
        CAMPO(Total.ICMSTot.vFCPST),
        CAMPO(Total.ICMSTot.vProd),
        CAMPO(Total.ICMSTot.vFrete),
        CAMPO(Total.ICMSTot.vIPI),
        CAMPO(Total.ICMSTot.vNF),
        CAMPO(Transp.modFrete),
        CAMPO(Transp.transporta.CNPJCPF),
        CAMPO(Transp.transporta.xNome),
        CAMPO(Transp.transporta.IE),
        CAMPO(Transp.transporta.xEnder),
        CAMPO(Transp.transporta.xMun),
        CAMPO(Transp.transporta.UF),
        CAMPO(Transp.veicTransp.placa),
        CAMPO(Transp.veicTransp.UF),
        CAMPO(Transp.vol.Count()),
        CAMPO(Transp.vol[0].qVol),
        CAMPO(Transp.vol[0].esp),
        CAMPO(Transp.vol[0].marca),
        CAMPO(Transp.vol[0].nVol),
        CAMPO(Transp.vol[0].pesoL),
        CAMPO(Transp.vol[0].pesoB),
        CAMPO(Transp.vol[0].lacres.Count()),
        CAMPO(Transp.vol[0].lacres[0].nLacre),
        CAMPO(Transp.vol[1].qVol),
        CAMPO(Transp.vol[1].esp),
        CAMPO(Transp.vol[1].pesoB),
        CAMPO(Transp.vol[1].lacres.Count()),
        CAMPO(Cobr.fat.nFat),
        CAMPO(Cobr.fat.vOrig),
        CAMPO(Cobr.fat.vLiq),
        CAMPO(Cobr.dup.Count()),
        CAMPO(Cobr.dup[0].nDup),
        CAMPO(Cobr.dup[0].dVenc),
        CAMPO(Cobr.dup[0].vDup),
        CAMPO(pag.Count()),
        CAMPO(pag[0].tPag),
        CAMPO(pag[0].vPag),
        CAMPO(procNFe.nProt),
        CAMPO(procNFe.cStat),
        CAMPO(Det.Count()),
    };
    for (int i = 0; i < 2; ++i) {
        const auto item = [i](const char* nome,
                              std::function<std::string(const nfe::TDetCollectionItem&)> f) {
            return Campo{nome, [i, f](const nfe::TNFe& n) {
                             return "item " + std::to_string(i + 1) + ": " + f(n.Det[i]);
                         }};
        };
#define ITEM(expr) item(#expr, [](const nfe::TDetCollectionItem& d) { return T(d.expr); })
        const std::vector<Campo> itens = {
            ITEM(Prod.nItem),
            ITEM(Prod.cProd),
            ITEM(Prod.xProd),
            ITEM(Prod.NCM),
            ITEM(Prod.CFOP),
            ITEM(Prod.cEAN),
            ITEM(Prod.uCom),
            ITEM(Prod.qCom),
            ITEM(Prod.vUnCom.formatar(10)),
            ITEM(Prod.vProd),
            ITEM(Prod.cEANTrib),
            ITEM(Prod.uTrib),
            ITEM(Prod.qTrib),
            ITEM(Prod.vUnTrib.formatar(10)),
            ITEM(Prod.indEscala),
            ITEM(Prod.med.Count()),
            ITEM(Prod.med[0].cProdANVISA),
            ITEM(Prod.med[0].vPMC),
            ITEM(Prod.rastro.Count()),
            ITEM(Prod.rastro[0].nLote),
            ITEM(Prod.rastro[0].qLote),
            ITEM(Prod.rastro[0].dFab),
            ITEM(Prod.rastro[0].dVal),
            ITEM(Imposto.ICMS.orig),
            ITEM(Imposto.ICMS.CST),
            ITEM(Imposto.ICMS.modBC),
            ITEM(Imposto.ICMS.vBC),
            ITEM(Imposto.ICMS.pICMS),
            ITEM(Imposto.ICMS.vICMS),
            ITEM(Imposto.ICMS.vBCFCP),
            ITEM(Imposto.ICMS.pFCP),
            ITEM(Imposto.ICMS.vFCP),
            ITEM(Imposto.ICMS.modBCST),
            ITEM(Imposto.ICMS.pMVAST),
            ITEM(Imposto.ICMS.vBCST),
            ITEM(Imposto.ICMS.pICMSST),
            ITEM(Imposto.ICMS.vICMSST),
            ITEM(Imposto.ICMS.vBCFCPST),
            ITEM(Imposto.ICMS.pFCPST),
            ITEM(Imposto.ICMS.vFCPST),
            ITEM(Imposto.IPI.cEnq),
            ITEM(Imposto.IPI.CST),
            ITEM(Imposto.IPI.vBC),
            ITEM(Imposto.IPI.pIPI),
            ITEM(Imposto.IPI.vIPI),
            ITEM(Imposto.PIS.CST),
            ITEM(Imposto.COFINS.CST),
        };
#undef ITEM
        c.insert(c.end(), itens.begin(), itens.end());
    }
    return c;
}
#undef CAMPO

} // namespace

// The page of a note and the same note's XML give the purchase entry the same note, field by
// field, and post the same purchase: items, taxes and payables.
TEST_F(CompraXmlTest, PaginaDoPortalEXmlDaMesmaNotaLancamIgual)
{
    const NotaFornecedor origem = GerarNotaFornecedorCompleta(pasta, 2);
    TZEDiNFe daPagina, doXml;
    QString erro;
    const QString xmlPagina = ConverterPaginaNFeEmXml(PaginaResultado(origem.chave, 2));
    ASSERT_TRUE(CarregarNotaCompraTexto(daPagina, xmlPagina, erro)) << erro.toStdString();
    ASSERT_TRUE(CarregarNotaCompraTexto(doXml, origem.xml, erro)) << erro.toStdString();
    const nfe::TNFe& p = daPagina.NotasFiscais[0].NFe;
    const nfe::TNFe& x = doXml.NotasFiscais[0].NFe;
    ASSERT_EQ(ChaveDaNota(p), origem.chave);
    ASSERT_EQ(p.Det.Count(), 2u);
    ASSERT_EQ(p.Transp.vol.Count(), 2u);
    ASSERT_EQ(x.Transp.vol.Count(), 2u);
    ASSERT_FALSE(p.Cobr.dup.empty() || p.pag.empty() || p.Det[0].Prod.med.empty() ||
                 p.Det[0].Prod.rastro.empty() || p.Transp.vol[0].lacres.empty());
    for (const Campo& c : CamposDaPagina())
        EXPECT_EQ(c.valor(p), c.valor(x)) << c.nome;
    // What the page cannot tell: the payment's card data is "not integrated".
    EXPECT_EQ(p.pag[0].tpIntegra, tiPagNaoIntegrado);

    // The purchase rows a posting left: the items and the payables, without the numbers the
    // counters give each posting.
    const auto linhasDaCompra = [this]() {
        const auto linhas = [this](const QString& tabela, const QStringList& colunas) {
            QStringList c;
            for (const QString& nome : colunas)
                c << "ifnull(" + nome + ",'null')";
            return QString(value("select group_concat(concat_ws('|'," + c.join(',') + ") order by " +
                                 colunas[0] + " separator ';') from " + tabela))
                .split(';');
        };
        return linhas("vendadet", {"codigo", "qtde", "precovenda", "total", "icms", "ipi", "vlipi",
                                   "icmssubstituicao", "mva", "sittrib", "valorbcicms", "valoricms",
                                   "valorbcicmsst", "valoricmsst", "valorfrete"}) +
               linhas("recpag", {"datavencimento", "valorprevisto", "nf", "cliente"}) +
               linhas("venda", {"danfe", "total"});
    };
    produtos(2);
    PedidoCompraXml pedido{"LOJA", {}, true};
    ASSERT_EQ(LancarCompraXml(daPagina, pedido).desfecho, DesfechoCompraXml::Lancada);
    const QStringList pelaPagina = linhasDaCompra();
    for (const char* t : {"venda", "vendadet", "recpag", "estoque"})
        db->exec(QString("delete from ") + t);
    produtos(2);
    ASSERT_EQ(LancarCompraXml(doXml, pedido).desfecho, DesfechoCompraXml::Lancada);
    const QStringList peloXml = linhasDaCompra();
    EXPECT_EQ(pelaPagina.size(), 4);
    EXPECT_EQ(pelaPagina, peloXml);
}
