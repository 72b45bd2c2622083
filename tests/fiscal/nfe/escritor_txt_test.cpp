/*
 * Runs TNFeW, the writer that gives a note's XML and, when asked, its TXT, over the sample notes
 * and checks what comes out. Tests fill a TNFe, change the fields or options under test, call
 * GerarXml and then read the results from the writer's Gerador: the XML, the TXT and the list of
 * alerts. Options and note changes must be in place before GerarXml, since that call produces the
 * output. A TXT record ends in a lone carriage return, so tests that look at single records split
 * on it.
 */
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/nfe/legacy/nfe_w.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace nfe;

namespace {

// The text is returned by value, so it outlives the local note and writer. The result of GerarXml
// is dropped: a note that raises alerts still gives its TXT for comparison.
QString txtDe(void (*preencher)(TNFe&), double versao)
{
    TNFe nota;
    preencher(nota);
    // Set after the filler, because the sample brings a version of its own that would otherwise
    // replace the one asked for.
    nota.infNFe.versao = versao;
    TNFeW w(nota);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    return w.Gerador.ArquivoFormatoTXT;
}

} // namespace

// The TXT of whole notes against their golden copies (NFE_ATUALIZAR_GOLDEN=1 writes them anew).
TEST(EscritorTXT, NotasIguaisAosArquivosDeReferencia)
{
    const struct
    {
        const char* nome;
        void (*preencher)(TNFe&);
        double versao;
    } casos[] = {
        {"medicamento_4.00", exemplo::Medicamento, 4.00},
        {"venda_regime_normal_st_4.00", exemplo::VendaRegimeNormalComST, 4.00},
        {"venda_simples_nacional_3.10", exemplo::VendaSimplesNacional, 3.10},
        {"importacao_2.00", exemplo::Importacao, 2.00},
    };
    for (const auto& c : casos) {
        // The golden files hold CR LF line ends: "A|4.00\rB|" is compared, and saved, as
        // "A|4.00\r\nB|".
        const std::string txt = txtDe(c.preencher, c.versao).replace(QLatin1Char('\r'), "\r\n").toStdString();
        const std::string golden = std::string(NFE_TEST_DIR) + "/golden/" + c.nome + ".txt";
        // Only the variable's presence counts, not its value. The comparison below then reads back
        // the text just saved, so an updating run doesn't check the writer against the earlier
        // copy.
        if (std::getenv("NFE_ATUALIZAR_GOLDEN"))
            esquema::GravarArquivo(golden, txt);
        EXPECT_EQ(esquema::LerArquivo(golden), txt) << golden;
    }
}

TEST(EscritorTXT, CabecalhoDaVersao200EVersaoSemLayout)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    nota.infNFe.versao = 2.00;
    TNFeW w(nota);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    // Skipping empty parts drops the empty piece after the last record's carriage return.
    const QStringList linhas = w.Gerador.ArquivoFormatoTXT.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    // Stops the test here when records are missing, as the indexes 0 to 2 below need three of
    // them.
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[0], "NOTA FISCAL|1");
    EXPECT_EQ(linhas[1], "A|2.00|" + QString::fromStdString(nota.infNFe.Id));
    EXPECT_TRUE(linhas[2].startsWith("B|35|")) << linhas[2].toStdString();

    // A version without a TXT layout gives no TXT at all, not even the header records.
    EXPECT_TRUE(txtDe(exemplo::Medicamento, 3.00).isEmpty());
}

// vIPI stands in the rate and the quantity records alike: only the form the note used is kept.
TEST(EscritorTXT, SoAFormaUsadaDoIPIFica)
{
    const QString txt = txtDe(exemplo::VendaRegimeNormalComST, 4.00);
    // The carriage returns at both ends pin whole records, and the one between shows O10 coming
    // straight after O07. The numbers agree: 5% of 450.00 is 22.50, the same value O07 carries.
    EXPECT_TRUE(txt.contains("\rO07|50|22.50\rO10|450.00|5.0000|22.50\r")) << txt.toStdString();
    EXPECT_FALSE(txt.contains("O11|")) << txt.toStdString();
}

TEST(EscritorTXT, OpcoesPadraoDaoSoOXmlSemDeclaracao)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    TNFeW w(nota);
    const bool ok = w.GerarXml();
    // GerarXml returns true exactly when it left no alert, so this holds whether or not the sample
    // raises one.
    EXPECT_EQ(ok, w.Gerador.ListaDeAlertas.isEmpty());
    // Matching from the first character also proves that no XML declaration comes before the root.
    EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.startsWith("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"))
        << w.Gerador.ArquivoFormatoXML.left(80).toStdString();
    EXPECT_TRUE(w.Gerador.ArquivoFormatoTXT.isEmpty());
    EXPECT_EQ(w.VersaoTexto, "4.00");
    EXPECT_EQ(w.ChaveNFe.size(), 44u);
}

// The text options of this writer's generator shape the XML it writes, as they shape every field
// the generator writes itself.
TEST(EscritorTXT, OpcoesDoGeradorValemParaOXml)
{
    const struct
    {
        const char* nome;
        void (*ajustar)(TGeradorOpcoes&);
        const char* presente;
        // Text that must not appear in the XML; when empty, only the presence of the other text is
        // checked.
        const char* ausente;
    } casos[] = {
        {"padrão", [](TGeradorOpcoes&) {}, "<xNome>Drogaria Sao Joao &amp; Filhos Ltda</xNome>", "\n"},
        {"acentos mantidos", [](TGeradorOpcoes& o) { o.RetirarAcentos = false; },
         "<xNome>Drogaria São João &amp; Filhos Ltda</xNome>", "Sao Joao"},
        {"espaços mantidos", [](TGeradorOpcoes& o) { o.RetirarEspacos = false; },
         "<xFant>Loja  Centro</xFant>", "<xFant>Loja Centro</xFant>"},
        {"identado", [](TGeradorOpcoes& o) { o.IdentarXML = true; }, "\n", ""},
        {"decimais suprimidos", [](TGeradorOpcoes& o) { o.SuprimirDecimais = true; }, "<qCom>2</qCom>",
         "<qCom>2.0000</qCom>"},
        {"vírgula decimal", [](TGeradorOpcoes& o) { o.DecimalChar = QLatin1Char(','); },
         "<qCom>2,0000</qCom>", "<qCom>2.0000</qCom>"},
        {"só validar", [](TGeradorOpcoes& o) { o.SomenteValidar = true; }, "<emit>", "<xNome>"},
        {"tag vazia resumida", [](TGeradorOpcoes&) {}, "<IE/>", "<IE></IE>"},
        {"tag vazia por extenso", [](TGeradorOpcoes& o) { o.TagVaziaNoFormatoResumido = false; }, "<IE></IE>",
         "<IE/>"},
    };
    for (const auto& c : casos) {
        TNFe nota;
        exemplo::Medicamento(nota);
        // The two spaces are deliberate: with one, keeping and collapsing spaces would give the
        // same XML.
        nota.Emit.xFant = "Loja  Centro";
        nota.Emit.IE.clear();
        // A whole number shows each decimal option: 2.0000 by default, 2 with decimals suppressed
        // and 2,0000 with the comma.
        nota.Det[0].Prod.qCom = exemplo::D("2");
        TNFeW w(nota);
        // These are the options of the inner generator, apart from the writer's own Opcoes, which
        // holds the TXT switch.
        c.ajustar(w.Gerador.Opcoes);
        w.GerarXml();
        const QString xml = w.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.presente))) << c.nome << "\n"
                                                                 << xml.left(1500).toStdString();
        // Every string contains the empty string, so without this guard a case with nothing to
        // exclude would fail.
        if (*c.ausente) {
            EXPECT_FALSE(xml.contains(QString::fromUtf8(c.ausente))) << c.nome << "\n"
                                                                     << xml.left(1500).toStdString();
        }
    }
}

// The code and the text go together: either one filled writes both elements, the other as 0 or
// empty. Only when both are unset are they left out.
TEST(EscritorTXT, MensagemDoProtocoloSoQuandoHa)
{
    const struct
    {
        int cMsg;
        const char* xMsg;
        const char* esperado; // empty: neither element
    } casos[] = {
        {0, "", ""},
        {123, "", "<cMsg>123</cMsg><xMsg></xMsg>"},
        {0, "Aviso <a> & b", "<cMsg>0</cMsg><xMsg>Aviso &lt;a&gt; &amp; b</xMsg>"},
    };
    for (const auto& c : casos) {
        TNFe nota;
        exemplo::Medicamento(nota);
        nota.procNFe.nProt = "135250000000001";
        nota.procNFe.cStat = 100;
        nota.procNFe.cMsg = c.cMsg;
        nota.procNFe.xMsg = c.xMsg;
        TNFeW w(nota);
        w.GerarXml();
        const QString xml = w.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(xml.startsWith("<nfeProc")) << xml.left(60).toStdString();
        // The closing tag added to the expected text pins the pair as the last elements inside
        // infProt.
        if (*c.esperado)
            EXPECT_TRUE(xml.contains(QString::fromUtf8(c.esperado) + "</infProt>")) << xml.toStdString();
        else
            EXPECT_FALSE(xml.contains("<cMsg>")) << xml.toStdString();
    }
}

TEST(EscritorTXT, TamanhoDoQRCodeDesteEscritor)
{
    const struct
    {
        int tamanho;
        const char* alerta; // empty: none about the QR text
    } casos[] = {{80, "Tamanho menor que o mínimo permitido"},
                 {300, ""},
                 {700, "Tamanho maior que o máximo permitido"}};
    for (const auto& c : casos) {
        TNFe nota;
        exemplo::NFCeComCartao(nota);
        nota.infNFeSupl.qrCode =
            "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + std::string(c.tamanho - 57, '1');
        TNFeW w(nota);
        w.GerarXml();
        // Keeps only the alerts for the QR text, so others raised by the sample don't affect the
        // count.
        const QStringList doQR = w.Gerador.ListaDeAlertas.filter("ID:ZX02/");
        if (*c.alerta) {
            ASSERT_EQ(doQR.size(), 1) << c.tamanho;
            EXPECT_TRUE(doQR[0].contains(QString::fromUtf8(c.alerta))) << doQR[0].toStdString();
        } else {
            EXPECT_TRUE(doQR.isEmpty()) << doQR.join('\n').toStdString();
        }
    }
}

TEST(EscritorTXT, GruposDaReformaNaoSaoEscritos)
{
    TNFe nota;
    exemplo::ReformaTributaria(nota);
    TNFeXmlWriter novo(nota);
    novo.GerarXml();
    // Proves that the sample does carry the reform's groups; without it, their absence below could
    // come from a note that never had them.
    ASSERT_NE(novo.SaveToString().find("<IBSCBS>"), std::string::npos);
    TNFeW w(nota);
    w.GerarXml();
    // Each name keeps its closing bracket, so "<IS>" can't match a longer tag that begins with the
    // same letters.
    for (const char* tag : {"<IBSCBS>", "<IBSCBSTot>", "<cMunFGIBS>", "<vNFTot>", "<vItem>", "<IS>"})
        EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(tag)) << tag;
    EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains("<ICMSTot>"));
}

// The NCM passes with eight digits or two, and seven raise one alert. The Anvisa code passes with
// thirteen digits or as ISENTO, and six digits raise one.
TEST(EscritorTXT, NCMECodigoDaAnvisaConferidosPorEsteEscritor)
{
    const struct
    {
        const char* ncm;
        const char* anvisa;
        int alertasNCM;
        int alertasAnvisa;
    } casos[] = {
        {"30041019", "1234567890123", 0, 0},
        {"30", "ISENTO", 0, 0},
        {"3004101", "1234567890123", 1, 0},
        {"30041019", "123456", 0, 1},
    };
    for (const auto& c : casos) {
        TNFe nota;
        exemplo::Medicamento(nota);
        nota.Det.Items(0).Prod.NCM = c.ncm;
        nota.Det.Items(0).Prod.med.Items(0).cProdANVISA = c.anvisa;
        TNFeW w(nota);
        const bool ok = w.GerarXml();
        EXPECT_EQ(ok, w.Gerador.ListaDeAlertas.isEmpty());
        const QStringList ncm = w.Gerador.ListaDeAlertas.filter("ID:I05/NCM(Código NCM) - Conteúdo inválido");
        const QStringList anvisa = w.Gerador.ListaDeAlertas.filter("ID:K01a/cProdANVISA");
        EXPECT_EQ(ncm.size(), c.alertasNCM) << c.ncm << "\n"
                                            << w.Gerador.ListaDeAlertas.join('\n').toStdString();
        EXPECT_EQ(anvisa.filter("Valor inválido.").size(), c.alertasAnvisa) << c.anvisa;
        if (c.alertasNCM) {
            EXPECT_TRUE(ncm[0].startsWith("TAG:<det nItem=\"1\"><prod>")) << ncm[0].toStdString();
        }
    }
}

// The records the 4.00 layout names by ids no group opens still reach the TXT, each with its own
// values: the referenced key, the authorised reader's CPF (not the delivery place's) and NVE/CEST.
TEST(EscritorTXT, RegistrosRealinhadosChegamAoTXT)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    nota.Ide.NFref.New().refNFe = "35250311222333000181550010000015191123456780";
    // Eleven digits make this a CPF, which goes to GA03; a CNPJ of fourteen would go to GA02.
    nota.autXML.New().CNPJCPF = "12345678909";
    nota.Det.Items(0).Prod.CEST = "1300100";
    TNFeW w(nota);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const QStringList linhas = w.Gerador.ArquivoFormatoTXT.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    EXPECT_TRUE(linhas.contains("BA02|35250311222333000181550010000015191123456780"))
        << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains("GA03|12345678909")) << linhas.join('\n').toStdString();
    // The pattern ends at the separator, so it matches whole record ids and the expected GA03
    // isn't caught.
    EXPECT_TRUE(linhas.filter(QRegularExpression("^(G|G02|G02a|GA02)\\|")).isEmpty())
        << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains("I05c|1300100")) << linhas.join('\n').toStdString();
    // Record B follows A, and the reference comes after B as in the layout's order of groups.
    EXPECT_LT(linhas.indexOf(QRegularExpression("^B\\|.*")),
              linhas.indexOf(QRegularExpression("^BA02\\|.*")));
}

// A value fills only its own group's records: the first item, without an EXTIPI or NVE, keeps
// them empty when the second has them, and the authorised readers keep their own documents.
TEST(EscritorTXT, ValorNaoPreencheORegistroDeOutroGrupo)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    auto& segundo = nota.Det.New();
    // Starts from a default product, so the second item holds just the fields set below.
    segundo.Prod = {};
    segundo.Prod.nItem = 2;
    segundo.Prod.cProd = "5002";
    segundo.Prod.xProd = "Segundo";
    segundo.Prod.NCM = "30041019";
    segundo.Prod.CFOP = "5102";
    segundo.Prod.EXTIPI = "01";
    segundo.Prod.NVE.New().NVE = "AA0001";
    nota.autXML.New().CNPJCPF = "11444777000161";
    nota.autXML.New().CNPJCPF = "12345678909";
    TNFeW w(nota);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const QStringList linhas = w.Gerador.ArquivoFormatoTXT.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    const QStringList itens = linhas.filter(QRegularExpression("^I\\|"));
    ASSERT_EQ(itens.size(), 2) << linhas.join('\n').toStdString();
    // Section 0 is the record id, so section 5 is the record's fifth field, the EXTIPI.
    EXPECT_EQ(itens[0].section('|', 5, 5).toStdString(), "") << itens[0].toStdString();
    EXPECT_EQ(itens[1].section('|', 5, 5).toStdString(), "01") << itens[1].toStdString();
    // All I05a records are joined, so an extra one from the first item, even an empty one, would
    // break the equality.
    EXPECT_EQ(linhas.filter(QRegularExpression("^I05a\\|")).join(' ').toStdString(), "I05a|AA0001");
    // The readers keep the order they were added in, and the length of each document picks its
    // record.
    EXPECT_EQ(linhas.filter(QRegularExpression("^GA0[23]\\|")).join(' ').toStdString(),
              "GA02|11444777000161 GA03|12345678909");
}
