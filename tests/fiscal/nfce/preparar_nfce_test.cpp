/*
 * Prepares the NFC-e component from rows of the database and reads the outcome back in three
 * places: the global context, the component's configuration and the rows themselves. A typical
 * test inserts a movement, calls PrepararComponenteNFCe and compares; the logo and
 * unregistered-company tests call LerConfigFiscalNFCe directly. Context and component are globals
 * that outlive a single test, so the fixture resets the context before and after, and drops the
 * component's notes at the end. Tests that prepare twice depend on their order, as the second call
 * must replace what the first one left.
 */
#include "nfce_fixture.h"

#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

class PrepararNfceTest : public NfceTest
{
protected:
    void SetUp() override
    {
        NfceTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the statements below would run on a fixture that was not set up.
        if (IsSkipped())
            return;
        ContextoNFCeGlobal() = ContextoNFCe{};
        // The accents, the ampersand and the dots are deliberate: DestinatarioDaVenda expects them
        // cleaned, "Farmácia Ação & Cia" becoming "Farmacia Acao   Cia" (the ampersand turns into
        // a space between two others) and "12.345.678" becoming "12345678".
        db->exec("update empresa set cnpj='11222333000181',RazaoSocial='Farmácia Ação & Cia',"
                 "InscricaoEstadual='12.345.678',Cidade='Salvador'");
        db->exec("insert into cliente (fantasia,nome,cpf,cgc,uf,cidade) values "
                 "('JOAO & FILHOS','João da Silva','111.444.777-35','','BA','Salvador')");
        db->exec("insert into fornec (fantasia,nome,cgc,pais) values ('DISTRIBUIDORA','Distribuidora Ltda',"
                 "'44555666000100','Brasil')");
    }
    void TearDown() override
    {
        ComponenteNFCe().NotasFiscais.Clear();
        ContextoNFCeGlobal() = ContextoNFCe{};
        NfceTest::TearDown();
    }
};

} // namespace

// Each case leaves exactly one row in venda, which is why the later select needs no where clause.
// The purchase comes last on purpose: the checks after the loop read the context it left,
// including the supplier's country.
TEST_F(PrepararNfceTest, DestinatarioDaVenda)
{
    struct Caso
    {
        const char* nome;
        const char* numero;
        const char* destinatario; // the movement's recipient document
        const char* edicao;
        VendaCaixaNFCe venda;
        const char* cpf;
        const char* cnpj;
        const char* fantasia;
        // Only the recorded or typed document is expected on the row. The typed "529.982.247-25"
        // is stored as bare digits while the context keeps its punctuation, and a CPF taken from
        // the customer's registration leaves the column empty.
        const char* gravado; // the movement's destinatario afterwards
    } casos[] = {
        // The document recorded on the sale reaches the first preparation.
        {"recorded CPF, first preparation",
         "VN1",
         "52998224725",
         "Drogaria",
         {"CONSUMIDOR", ""},
         "52998224725",
         "",
         "",
         "52998224725"},
        {"registered customer",
         "VN1",
         "",
         "Drogaria",
         {"JOAO & FILHOS", ""},
         "111.444.777-35",
         "",
         "JOAO   FILHOS",
         ""},
        {"CPF typed at the cash desk",
         "VN1",
         "",
         "Zefra",
         {"JOAO & FILHOS", "529.982.247-25"},
         "529.982.247-25",
         "",
         "JOAO & FILHOS",
         "52998224725"},
        {"a purchase names the supplier",
         "CP1",
         "",
         "Zefra",
         {"", ""},
         "",
         "44555666000100",
         "DISTRIBUIDORA",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from venda");
        // The purchase case carries a blank cash-desk customer, so its supplier can only be found
        // through the name written on the row here.
        db->exec(QString("insert into venda (empresa,numero,cliente,destinatario,nf) values "
                         "('LOJA','%1','%2','%3','')")
                     .arg(c.numero, c.numero == QString("CP1") ? "DISTRIBUIDORA" : c.venda.cliente,
                          c.destinatario));
        EstadoVariaveis().SistemaAtivo = c.edicao;
        // Without a fresh context, a recipient left by the previous case could pass for this
        // one's.
        ContextoNFCeGlobal() = ContextoNFCe{};
        PrepararComponenteNFCe("LOJA", c.numero, c.venda);
        const ContextoNFCe& ctx = ContextoNFCeGlobal();
        EXPECT_EQ(ctx.CpfDestinatario, c.cpf);
        EXPECT_EQ(ctx.CnpjDestinatario, c.cnpj);
        EXPECT_EQ(ctx.FantasiaDestinatario, c.fantasia);
        EXPECT_EQ(value("select destinatario from venda"), c.gravado);
    }
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    EXPECT_EQ(ctx.RazaoSocialEmitente, "Farmacia Acao   Cia");
    EXPECT_EQ(ctx.IeEmitente, "12345678");
    EXPECT_EQ(ctx.PaisDestinatario, "BRASIL") << "a supplier's country upper-cased";
}

// A quote the cash desk names "DAV" is read from `os`, the table its note is issued from: its
// recipient document and its row reach the preparation.
TEST_F(PrepararNfceTest, DavLidoDeOs)
{
    tabelas({"osdet"});
    db->exec("insert into os (empresa,numero,cliente,destinatario,nf) values "
             "('LOJA','DAV0000000001','CONSUMIDOR','52998224725','')");
    EstadoVariaveis().SistemaAtivo = "Drogaria";
    PrepararComponenteNFCe("LOJA", "DAV0000000001", {"CONSUMIDOR", ""});
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    EXPECT_EQ(ctx.CpfDestinatario, "52998224725");
    // The record number must be that of the os row, which shows that the movement itself was read
    // there and not just its recipient.
    EXPECT_EQ(QString::number(ctx.RecnoMovimento), value("select recno from os"));
}

// Where the component finds its schemas and whom it trusts: the schemas downloaded beside the
// program once they are there, else the set the program ships with; the authorities' chain the
// shop put beside the program, else the system's.
TEST_F(PrepararNfceTest, SchemasECadeiaDasAutoridadesDaInstalacao)
{
    db->exec("insert into venda (empresa,numero,cliente,nf) values ('LOJA','VN7','CONSUMIDOR','')");
    auto& conf = ComponenteNFCe().Configuracoes();
    // The component may still hold a path from an earlier preparation; cleared, the empty value
    // expected below speaks for this installation.
    conf.WebServices().setArquivoCAs({});
    PrepararComponenteNFCe("LOJA", "VN7", {});
    // A missing file has size 0 in QFileInfo, so this covers both existence and content.
    EXPECT_TRUE(QFileInfo(QDir(conf.Arquivos().PathSchemas()).filePath("leiauteNFe_v4.00.xsd")).size() > 0)
        << conf.Arquivos().PathSchemas().toStdString();
    EXPECT_EQ(conf.WebServices().ArquivoCAs(), "");

    const QString baixados = PastaSistema + "/schemas/ve400";
    ASSERT_TRUE(QDir().mkpath(baixados));
    // The source is the folder the first preparation chose, so the copy has to happen before the
    // second one points PathSchemas at the new folder.
    ASSERT_TRUE(QFile::copy(QDir(conf.Arquivos().PathSchemas()).filePath("leiauteNFe_v4.00.xsd"),
                            baixados + "/leiauteNFe_v4.00.xsd"));
    ASSERT_TRUE(QFile::copy(certs().ca, PastaSistema + "/ZEDiNFeCAs.pem"));
    PrepararComponenteNFCe("LOJA", "VN7", {});
    EXPECT_EQ(QDir(conf.Arquivos().PathSchemas()).canonicalPath(), QDir(baixados).canonicalPath());
    EXPECT_EQ(QFileInfo(conf.WebServices().ArquivoCAs()).canonicalFilePath(),
              QFileInfo(PastaSistema + "/ZEDiNFeCAs.pem").canonicalFilePath());
    // The component survives this test, so the path into its folder is taken out again.
    conf.WebServices().setArquivoCAs({});
}

// The company's logo is written beside the program for the printers while the company has one;
// taken away, the file of the earlier load goes too.
TEST_F(PrepararNfceTest, LogoDaEmpresaSoEnquantoElaTem)
{
    const QString arquivo = pasta.filePath("LogoNFdLOJA.bmp");
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));
    struct Caso
    {
        bool comLogo;
        bool arquivo;
    };
    // The order matters: the first pass creates the file, so its absence in the second shows a
    // removal and not just that nothing was written.
    for (const Caso c : {Caso{true, true}, Caso{false, false}}) {
        SCOPED_TRACE(c.comLogo);
        // MySQL reads a 0x literal as a binary string, so the image bytes need no quoting or
        // escaping.
        db->exec("update empresa set logomarca=" +
                 (c.comLogo ? "0x" + QString::fromLatin1(bytes.toHex()) : QStringLiteral("null")));
        LerConfigFiscalNFCe("LOJA");
        EXPECT_EQ(QFile::exists(arquivo), c.arquivo);
        EXPECT_EQ(ContextoNFCeGlobal().Crt, "3") << "no settings row: regime normal";
    }
}

TEST_F(PrepararNfceTest, ConfiguracaoFiscalNoContextoENoComponente)
{
    db->exec("insert into venda (empresa,numero,cliente,nf) values ('LOJA','VN7','CONSUMIDOR','')");
    db->exec(
        "insert into danfe (empresa,numero,tiponfcnfe,notafiscal) values ('LOJA','VN7','NFC','00000123')");
    PrepararComponenteNFCe("LOJA", "VN7", {});
    EXPECT_EQ(ContextoNFCeGlobal().Crt, "3") << "no settings row: regime normal";
    // The eight digits "00000123" of the danfe row become the six of "000123", and the movement's
    // blank nf is filled with the same number.
    EXPECT_EQ(ContextoNFCeGlobal().NumeroNFCe, "000123") << "the movement follows its NFC-e row";
    EXPECT_EQ(value("select nf from venda"), "000123");

    GravacaoPaginaFiscal g;
    // In order, "0" comes back as taProducao, "8" as teOffLine and "1" as TipoDanfeNFCe 1.
    g.pagina = {"0", "8", "1", "05/05/2026 10:00:00", "Sem internet"};
    g.crt = "1";
    ASSERT_EQ(GravarPaginaConfigFiscal(idLoja, ModeloConfigFiscal::NFCe, g, {}), "");
    ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().clientePfx, certs().senha), "");
    PrepararComponenteNFCe("LOJA", "VN7", {});
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    EXPECT_EQ(ctx.Crt, "1");
    EXPECT_EQ(ctx.FormaEmissao(), teOffLine);
    EXPECT_EQ(ctx.TipoDanfeNFCe, 1);
    const auto& conf = ComponenteNFCe().Configuracoes();
    EXPECT_EQ(conf.Geral().FormaEmissao, teOffLine);
    EXPECT_EQ(conf.WebServices().Ambiente, taProducao);
    EXPECT_EQ(conf.WebServices().UF(), "BA");
    EXPECT_EQ(conf.Certificados().ArquivoPFX(), certs().clientePfx);
    EXPECT_EQ(ComponenteNFCe().NotasFiscais.Count(), 0) << "the preparation leaves no note behind";
    EXPECT_TRUE(conf.Arquivos().PathNFe.endsWith("nfe/autotemp/")) << "issuing driven by code";

    // One NFC-e column at a time, in the row and the context; no other column.
    EXPECT_TRUE(GravarConfigFiscalNFCe(idLoja, "NfceFormaEmissao", "0"));
    // ctx refers to the global context, so it shows the new value without another preparation.
    EXPECT_EQ(ctx.FormaEmissaoNFCe, 0);
    EXPECT_EQ(value("select nfceformaemissao from configfiscal"), "0");
    EXPECT_FALSE(GravarConfigFiscalNFCe(idLoja, "senha", "x"));
    // The column argument must be one permitted name: a text that carries a second assignment is
    // refused whole, and the stored password keeps its prefix.
    EXPECT_FALSE(GravarConfigFiscalNFCe(idLoja, "crt='1',senha", "x"));
    EXPECT_TRUE(value("select senha from configfiscal").startsWith("aesgcm$"));
}

// At the counter the certificate's end is near or far by the database server's clock, not by this
// workstation's: ten days or less before it the clerk is warned, twenty days before it nothing.
TEST_F(PrepararNfceTest, VencimentoDoCertificadoPeloRelogioDoServidor)
{
    db->exec("insert into venda (empresa,numero,cliente,nf) values ('LOJA','VN8','CONSUMIDOR','')");
    ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().clientePfx, certs().senha), "");
    ContextoNFCeGlobal().EmissaoInterativa = true;
    PrepararComponenteNFCe("LOJA", "VN8", {});
    const QDateTime vence = ComponenteNFCe().SSL().GetCertDataVenc();
    ASSERT_TRUE(vence.isValid());
    // The first preparation ran without a set server time, so its silence is only meaningful if
    // the certificate has more than ten days left.
    ASSERT_GT(vence, QDateTime::currentDateTime().addDays(10)) << "the test certificate is near its end";
    EXPECT_FALSE(mensagens->saw("Verifique o vencimento do certificado selecionado!"));
    const struct
    {
        int diasAntes;
        bool avisa;
    } casos[] = {{5, true}, {20, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.diasAntes);
        // Messages accumulate, so the warning of the five-day case would otherwise be found again
        // in the twenty-day one.
        mensagens->shown.clear();
        // Only the server's time moves: five days before the end falls within the ten-day limit,
        // twenty falls outside it, and the workstation's clock is the same for both.
        DataHoraServidorValor = vence.addDays(-c.diasAntes);
        PrepararComponenteNFCe("LOJA", "VN8", {});
        EXPECT_EQ(mensagens->saw("Verifique o vencimento do certificado selecionado!"), c.avisa);
    }
}

TEST_F(PrepararNfceTest, EmpresaNaoCadastradaLeConfiguracaoEmBrancoENaoGravaNaAnterior)
{
    GravacaoPaginaFiscal g;
    // Values other than the blank defaults, so that the zeros and the "3" expected later can only
    // come from a reset.
    g.pagina = {"1", "8", "1", "05/05/2026 10:00:00", "Sem internet"};
    g.crt = "1";
    ASSERT_EQ(GravarPaginaConfigFiscal(idLoja, ModeloConfigFiscal::NFCe, g, {}), "");
    LerConfigFiscalNFCe("LOJA");
    ContextoNFCe& ctx = ContextoNFCeGlobal();
    ASSERT_EQ(ctx.IdEmpresa, idLoja);
    ASSERT_EQ(ctx.FormaEmissaoNFCe, 8);

    // ctx still refers to the same global object, now read for a company without a row: its id
    // becomes 0 and nothing of the shop's settings remains.
    LerConfigFiscalNFCe("FILIAL SEM CADASTRO");
    EXPECT_EQ(ctx.IdEmpresa, 0);
    EXPECT_EQ(ctx.Crt, "3");
    EXPECT_EQ(ctx.AmbienteNFCe, 0);
    EXPECT_EQ(ctx.TipoDanfeNFCe, 0);
    EXPECT_EQ(ctx.FormaEmissaoNFCe, 0);
    EXPECT_EQ(ctx.MotivoContingencia, "");
    // Leaving contingency for the unknown company does not take the shop's own row out of it.
    GravarConfigFiscalNFCe(ctx.IdEmpresa, "nfceformaemissao", "0");
    // The write above went out with id 0, so the shop's row must still hold the 8 saved at the
    // start.
    EXPECT_EQ(value("select nfceformaemissao from configfiscal where id_empresa=" + QString::number(idLoja)),
              "8");
}
