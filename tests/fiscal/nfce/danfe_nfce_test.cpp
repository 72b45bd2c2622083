/*
 * Checks how the state of an NFC-e becomes a danfe row and how it is read back from SEFAZ replies,
 * backup files and earlier rows. Most tests put a note in the shared component, set the global
 * context (emission form, environment, number, recipient), call one writer and compare the row
 * through SQL. The component and the context must both be set before the writer runs, since it
 * takes the note from them and not from its arguments. Both outlive a test, so the fixture resets
 * them on each side. The restore tests start from files in nfe/backup instead.
 */
#include "nfce_fixture.h"

#include "../../support/saques_concorrentes.h"
#include "core/db/qv_db.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/sql/connection.h"

#include <QDateTime>
#include <QFile>

#include <atomic>
#include <functional>

namespace {

// The parts of the key matter to the backup search further down: it holds the CNPJ 11222333000181,
// the model 65 and the note number 000000123, which agrees with the number 123 given to the
// component and the context.
const QString Chave = "29260511222333000181650010000001231000001234";

// The shared component holding one note of the sale, as after a send.
void NotaNoComponente(int cStat, const QString& motivo)
{
    // Taken by reference, because the writers read this same component. Clearing it first leaves
    // exactly one note, so nothing from an earlier call in the same test can be recorded in its
    // place.
    TZEDiNFe& c = ComponenteNFCe();
    c.NotasFiscais.Clear();
    nfe::TNFe& n = c.NotasFiscais.Add().NFe;
    // The id carries the "NFe" prefix, while the rows are expected to hold the bare key followed
    // by "-nfe". The writers therefore have to convert between the two forms.
    n.infNFe.Id = ("NFe" + Chave).toStdString();
    n.Ide.nNF = 123;
    // A cStat of 0 with an empty reason stands for a note that SEFAZ has not confirmed; 100 and
    // 150 are its authorisation codes.
    n.procNFe.cStat = cStat;
    n.procNFe.xMotivo = motivo.toStdString();
}

class DanfeNfceTest : public NfceTest
{
protected:
    void SetUp() override
    {
        NfceTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this body would go
        // on without what the base prepares unless it checks here.
        if (IsSkipped())
            return;
        // Starting from a fresh context gives normal emission and the production environment,
        // which the expected rows below rely on.
        ContextoNFCeGlobal() = ContextoNFCe{};
        ContextoNFCeGlobal().FantasiaDestinatario = "CONSUMIDOR";
        ContextoNFCeGlobal().NumeroNFCe = "123";
        // Ends up in the maquina column of the pending row, unless a writer is given another
        // machine as an argument.
        CodigoMaquina = "a1";
    }
    void TearDown() override
    {
        // Emptied before the base tears down, so that no note or emission form reaches the next
        // test in the process.
        ComponenteNFCe().NotasFiscais.Clear();
        ContextoNFCeGlobal() = ContextoNFCe{};
        NfceTest::TearDown();
    }
    // Joins the states in insertion order with commas, so an unexpected second row shows up as a
    // longer text and a single word also proves there is a single row.
    QString estados() { return value("select group_concat(autorizacao order by recno) from danfe"); }
};

} // namespace

// The expected state is "0" when the reply settles nothing. Cancellation outranks authorisation
// wherever both appear: 151 followed by 150 gives "Cancelada", and so does a cancellation event
// beside an authorised reason. In the last case the 100 sits in cMsg, not in cStat, so it must not
// count as an authorisation.
TEST_F(DanfeNfceTest, SituacaoDaRespostaDaSefaz)
{
    struct Caso
    {
        const char* texto;
        const char* estado;
        // True when the reply's reason is to be shown to the user, which happens only in an
        // interactive call. An unsettled reply with no xMotivo shows nothing even then.
        bool mostra;
    } casos[] = {
        {"<xEvento>Cancelamento Homologado</xEvento><xMotivo>Autorizado o uso da NF-e</xMotivo>", "Cancelada",
         false},
        {"<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>", "Autorizado", false},
        {"<cStat>539</cStat><xMotivo> Rejeição: Duplicidade de NF-e </xMotivo>", "0", true},
        {"sem motivo algum", "0", false},
        // The codes decide, whatever the message says; the note's protocol after the batch's code.
        {"<cStat>104</cStat><cStat>150</cStat><xMotivo>Lote processado</xMotivo>", "Autorizado", false},
        {"<cStat>135</cStat><cStat>420</cStat><xMotivo>Rejeição: Cancelamento para NF-e já "
         "cancelada</xMotivo>",
         "Cancelada", false},
        {"<cStat>110</cStat><xMotivo>Uso Denegado</xMotivo>", "Denegada", false},
        // Denied for the issuer's or the recipient's irregularity, as the send records it: the
        // query's answer leaves it denied, never pending to be sent again.
        {"<cStat>104</cStat><protNFe><cStat>301</cStat><xMotivo>Uso Denegado: Irregularidade fiscal do "
         "emitente</xMotivo></protNFe>",
         "Denegada", false},
        {"<cStat>302</cStat><xMotivo>Uso Denegado: Irregularidade fiscal do destinatario</xMotivo>",
         "Denegada", false},
        // A cancelled note's query: the reply's 101, then the note's own protocol and the event.
        {"<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><protNFe><cStat>100</cStat>"
         "<xMotivo>Autorizado o uso da NF-e</xMotivo></protNFe><retEvento><cStat>135</cStat></retEvento>",
         "Cancelada", false},
        {"<cStat>104</cStat><cStat>151</cStat><cStat>150</cStat>", "Cancelada", false},
        {"<cStat>225</cStat><cMsg>100</cMsg>", "0", false},
    };
    for (const Caso& c : casos)
        for (const bool interativo : {false, true}) {
            // Messages pile up over the whole loop, so each call is measured by the difference it
            // makes.
            const int antes = mensagens->count();
            EXPECT_EQ(SituacaoAutorizacaoNFCe(c.texto, interativo), c.estado) << c.texto;
            EXPECT_EQ(mensagens->count() - antes, c.mostra && interativo ? 1 : 0) << c.texto;
        }
    // Only the 539 case shows a message, so it is still the last one here. Its reason had blanks
    // at both ends in the reply and arrives trimmed, after the user's name.
    EXPECT_EQ(mensagens->last().text, "ANA, Rejeição: Duplicidade de NF-e");
    // A backup file's code reads the same way.
    for (const char* denegada : {"110", "205", "301", "302"})
        EXPECT_EQ(SituacaoDoCodigoBackup("NFC", denegada), DanfeDenegada) << denegada;
}

// Follows one row through its life: written as pending before the send, left alone while
// unconfirmed, then updated in place once authorised.
TEST_F(DanfeNfceTest, PendenteAntesDoEnvioESituacaoDepois)
{
    NotaNoComponente(0, {});
    GravarDanfePendenteNFCe("LOJA", "VN0001", {"<xMotivo>Lote em processamento</xMotivo>"});
    // The number 123 is stored padded to eight digits, and the recipient comes from the context
    // because the call does not pass one.
    EXPECT_EQ(
        value("select concat_ws('|',empresa,cliente,notafiscal,tiponfcnfe,danfe,numero,ambiente,autorizacao,"
              "maquina) from danfe"),
        "LOJA|CONSUMIDOR|00000123|NFC|" + Chave + "-nfe|VN0001|Produção|Pendente Autorização|a1");
    // An unconfirmed note in normal emission writes nothing.
    GravarSituacaoDanfeNFCe("LOJA", "CONSUMIDOR", "VN0001");
    EXPECT_EQ(estados(), "Pendente Autorização");
    NotaNoComponente(100, "Autorizado o uso da NF-e");
    GravarSituacaoDanfeNFCe("LOJA", "CONSUMIDOR", "VN0001");
    EXPECT_EQ(estados(), "Autorizado");
    // Offline contingency records the note whatever its protocol says; a new one is appended.
    ContextoNFCeGlobal().FormaEmissaoNFCe = teOffLine;
    // The context counts environments differently from the XML: 1 here is "Homologação", while a
    // tpAmb of 1 in a backup file means "Produção".
    ContextoNFCeGlobal().AmbienteNFCe = 1;
    NotaNoComponente(0, {});
    // With the table empty the offline writer has no row to update and must insert one.
    db->exec("delete from danfe");
    GravarSituacaoDanfeNFCe("LOJA", "CONSUMIDOR", "VN0002");
    EXPECT_EQ(value("select concat_ws('|',numero,notafiscal,ambiente,autorizacao) from danfe"),
              "VN0002|00000123|Homologação|NFCEOFFLINE");
}

TEST_F(DanfeNfceTest, DuasEstacoesGravandoAMesmaNotaDeixamUmaLinha)
{
    NotaNoComponente(0, {});
    std::atomic<int> n = 0;
    // The counter is atomic because both connections run this function at the same time. Halving
    // it gives two consecutive calls the same movement: calls 0 and 1 get VN0000, calls 28 and 29
    // get VN0014.
    const auto linhas = SacarEmDuasConexoes(*db, 15, [&n](Connection& c) -> qint64 {
        // Both workstations record the same movements, one after the other, at once.
        const QString numero = QString("VN%1").arg(n++ / 2, 4, 10, QChar('0'));
        // The connection is passed on so that each call works in its own session. The pending
        // writer itself has to keep the row single, since RemoverDanfeDuplicado leaves two pending
        // rows as they are.
        GravarDanfePendenteNFCe("LOJA", numero, {}, &c);
        RemoverDanfeDuplicado("LOJA", numero, &c);
        return 0;
    });
    // Fifteen rounds on each of two connections; a smaller count would mean that some calls did
    // not finish and the check below proves less.
    EXPECT_EQ(linhas.size(), 30u);
    EXPECT_EQ(value("select count(*) from (select numero from danfe group by numero having count(*)>1) d"),
              "0");
}

// The last cStat in the file decides, so 100 followed by 101 restores a cancelled note. A code
// that settles nothing, such as 539, makes the row pending, whereas a file with no code at all
// leaves the old state "Antes".
TEST_F(DanfeNfceTest, RestaurarDoArquivoDeBackup)
{
    QDir().mkpath(pasta.filePath("nfe/backup"));
    struct Caso
    {
        const char* linhas;
        const char* estado;
        // Empty both when the file has no tpAmb and when its value is neither 1 nor 2.
        const char* ambiente;
    } casos[] = {
        {"<tpAmb>2</tpAmb>\n<cStat>150</cStat>", "Autorizado", "Homologação"},
        {"<cStat>100</cStat>\n<tpAmb>1</tpAmb>\n<cStat>101</cStat>", "Cancelada", "Produção"},
        {"<cStat>102</cStat>", "Inutilizada", ""},
        {"<cStat>205</cStat>", "Denegada", ""},
        // Denied for the issuer's irregularity, as the send records it.
        {"<cStat>301</cStat><tpAmb>9</tpAmb>", "Denegada", ""},
        {"<cStat>539</cStat><tpAmb>9</tpAmb>", "Pendente Autorização", ""},
        {"<semcodigo/>", "Antes", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        db->exec("delete from danfe");
        db->exec("insert into danfe (empresa,numero,tiponfcnfe,autorizacao,datahora) "
                 "values ('LOJA','VN0009','NFC','Antes','2026-01-02 03:04:05')");
        // Opening for writing truncates the file, so each case is read without the lines of the
        // one before.
        QFile f(pasta.filePath("nfe/backup/" + Chave + "-nfe.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.linhas);
        f.close();
        // The name comes with a relative folder and an extension, and the danfe column must end up
        // with neither.
        RestaurarDanfeNFCeDoBackup("../backup/" + Chave + "-nfe.xml", "LOJA", "CLIENTE", "a2", "VN0009",
                                   "123");
        // concat_ws skips nulls, so the empty place expected for ambiente holds only if the column
        // has an empty string. The date must be the one the row had before the restore.
        EXPECT_EQ(
            value("select concat_ws('|',danfe,notafiscal,autorizacao,ambiente,maquina,datahora) from danfe"),
            Chave + "-nfe|00000123|" + c.estado + "|" + c.ambiente + "|a2|2026-01-02 03:04:05");
        EXPECT_EQ(value("select xmlx from danfe"), c.linhas);
    }
}

// A backup file that cannot be read (gone since the folder was listed, or not a file) raises the
// file's error naming it, and the movement's row stays as it was.
TEST_F(DanfeNfceTest, BackupQueNaoSeLeLevantaOErroDoArquivo)
{
    // A folder with an .xml name exists on disk but cannot be opened as a file, which is a
    // different failure from the missing name.
    QDir().mkpath(pasta.filePath("nfe/backup/" + Chave + "-pasta.xml"));
    for (const QString& nome : {Chave + "-sumiu.xml", Chave + "-pasta.xml"}) {
        SCOPED_TRACE(nome.toStdString());
        db->exec("delete from danfe");
        db->exec("insert into danfe (empresa,numero,tiponfcnfe,autorizacao) values "
                 "('LOJA','VN0009','NFC','Antes')");
        try {
            RestaurarDanfeNFCeDoBackup(nome, "LOJA", "CLIENTE", "a2", "VN0009", "123");
            ADD_FAILURE() << "no error raised";
        } catch (const EZEDiException& e) {
            EXPECT_TRUE(e.Mensagem().startsWith("Não foi possível abrir o arquivo ")) << e.what();
            EXPECT_TRUE(e.Mensagem().contains(nome)) << e.what();
        }
        // Without coalesce a null danfe would be skipped together with its separator, and the text
        // would be "Antes" instead of "|Antes".
        EXPECT_EQ(value("select concat_ws('|',coalesce(danfe,''),autorizacao) from danfe"), "|Antes");
    }
}

// A row is dated by the database server's clock, the one every workstation shares (in this
// machine's time), whichever writer adds it; so is the moment the movement and its rows are
// stamped with.
TEST_F(DanfeNfceTest, LinhaDatadaPeloRelogioDoServidor)
{
    QDir().mkpath(pasta.filePath("nfe/backup"));
    QFile f(pasta.filePath("nfe/backup/" + Chave + "-nfe.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<cStat>100</cStat>");
    f.close();
    const qint64 instante = 1583298367; // 04/03/2020 05:06:07 UTC
    // The fixed instant is converted to this machine's zone, so the test does not depend on where
    // it runs.
    const QString esperado =
        QDateTime::fromSecsSinceEpoch(instante).toLocalTime().toString("yyyy-MM-dd hh:mm:ss");
    const struct
    {
        const char* escritor;
        std::function<void()> gravar;
    } casos[] = {
        {"pending row",
         [] {
             NotaNoComponente(0, {});
             GravarDanfePendenteNFCe("LOJA", "VN0001", {});
         }},
        {"authorised row",
         [] {
             NotaNoComponente(100, "Autorizado o uso da NF-e");
             AtualizarDanfeAutorizadoNFCe("LOJA", "b2", "MARIA", "Homologação", "VN0001");
         }},
        {"backup row",
         [] { RestaurarDanfeNFCeDoBackup(Chave + "-nfe.xml", "LOJA", "MARIA", "b2", "VN0001", "123"); }},
        {"stamp",
         [this] {
             // The text from AgoraSqlNFCe goes into the statement without added quotes, so it has
             // to be a complete SQL value by itself.
             db->exec("insert into danfe (empresa,numero,datahora) values ('LOJA','VN0001'," +
                      AgoraSqlNFCe() + ")");
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escritor);
        db->exec("delete from danfe");
        // Setting timestamp freezes now() for this session alone, so it must be done on the
        // connection the writers use. A row dated by the workstation's clock would show today's
        // date and fail.
        QvDbGlobal().Rede.execute("set timestamp=" + QString::number(instante));
        c.gravar();
        // Gives the session its running clock back before the next case, as the setting would
        // otherwise last as long as the connection.
        QvDbGlobal().Rede.execute("set timestamp=default");
        EXPECT_EQ(value("select date_format(datahora,'%Y-%m-%d %H:%i:%s') from danfe"), esperado);
    }
}

// An authorised row displaces the others, and an offline row displaces a pending one. Rows of
// equal standing all stay: two pending ones are both kept.
TEST_F(DanfeNfceTest, DuplicadosDeUmMovimento)
{
    struct Caso
    {
        QStringList estados;
        // True only where an authorised row displaced others. False does not mean that nothing was
        // deleted: pending plus offline returns false and still loses the pending row.
        bool resultado;
        const char* ficam;
    } casos[] = {
        {{"Autorizado", "Pendente Autorização", "NFCEOFFLINE"}, true, "Autorizado"},
        {{"Pendente Autorização", "NFCEOFFLINE"}, false, "NFCEOFFLINE"},
        {{"Pendente Autorização", "Pendente Autorização"},
         false,
         "Pendente Autorização,Pendente Autorização"},
        {{"Autorizado"}, false, "Autorizado"},
    };
    for (const Caso& c : casos) {
        db->exec("delete from danfe");
        for (const QString& e : c.estados)
            db->exec("insert into danfe (empresa,numero,autorizacao) values ('LOJA','VN0001','" + e + "')");
        db->exec(
            "insert into danfe (empresa,numero,autorizacao) values ('LOJA','VN0002','Pendente Autorização')");
        EXPECT_EQ(RemoverDanfeDuplicado("LOJA", "VN0001"), c.resultado) << c.ficam;
        EXPECT_EQ(value("select group_concat(autorizacao order by recno) from danfe where numero='VN0001'"),
                  c.ficam);
        EXPECT_EQ(count("select count(*) from danfe where numero='VN0002'"), 1) << "another movement is left";
    }
}

TEST_F(DanfeNfceTest, TagsEArquivosDeBackup)
{
    EXPECT_EQ(ExtrairEntreTags("x<chNFe>123</chNFe>", "<chNFe>", "</chNFe>"), "123");
    EXPECT_EQ(ExtrairEntreTags("<A>um</a><a>dois</a>", "<a>", "</A>"), "um") << "first occurrences, any case";
    // A closing tag that comes before the opening one, or is missing as in the next line, yields
    // the fallback text rather than a partial cut.
    EXPECT_EQ(ExtrairEntreTags("</b><b>", "<b>", "</b>", "antes"), "antes");
    EXPECT_EQ(ExtrairEntreTags("<b>", "<b>", "</b>", "antes"), "antes");

    QDir().mkpath(pasta.filePath("nfe/backup"));
    // Each decoy misses on one point: the note number is 124, the CNPJ is another company's, or
    // the extension is not .xml.
    for (const QString& nome :
         QStringList{"29260511222333000181650010000001241000001234-nfe.xml",
                     "29260599999999000191650010000001231000001234-nfe.xml", Chave + "-nfe.txt"})
        QFile(pasta.filePath("nfe/backup/" + nome)).open(QIODevice::WriteOnly);
    EXPECT_EQ(LocalizarXmlBackup("11222333000181", 123, "65"), "");
    // Creates an empty file, so the match that follows can come only from its name.
    QFile(pasta.filePath("nfe/backup/" + Chave + "-nfe.xml")).open(QIODevice::WriteOnly);
    EXPECT_EQ(LocalizarXmlBackup("11222333000181", 123, "65"), Chave + "-nfe.xml");
    EXPECT_EQ(LocalizarXmlBackup("11222333000181", 123, "55"), "");

    QDir().mkpath(pasta.filePath("nfe/autotemp"));
    SalvarXmlTemporario({"<a/>"}, false);
    SalvarXmlTemporario({"<b/>"}, true);
    // The flag selects the destination, and between them the two calls must fill both places
    // without one replacing the other.
    EXPECT_TRUE(QFile::exists(pasta.filePath("nfe/autotemp/temp.xml")));
    EXPECT_TRUE(QFile::exists(pasta.filePath("temp.xml")));
    ApagarXmlsPasta("nfe/backup");
    // Only the .xml files go; the .txt with the same key stays.
    EXPECT_EQ(QDir(pasta.filePath("nfe/backup")).entryList(QDir::Files), QStringList{Chave + "-nfe.txt"});
}

TEST_F(DanfeNfceTest, NotaReenviadaDaContingenciaEChaveDoMovimento)
{
    EXPECT_EQ(ChaveDanfeDocumentoNFCe("LOJA", "VN0005"), "");
    // Unconfirmed in normal emission: nothing written.
    NotaNoComponente(0, {});
    AtualizarDanfeAutorizadoNFCe("LOJA", "b2", "MARIA", "Homologação", "VN0005");
    EXPECT_EQ(count("select count(*) from danfe"), 0);
    // Confirmed, no row of its key yet: one is added with the machine and environment given.
    NotaNoComponente(100, "Autorizado o uso da NF-e");
    AtualizarDanfeAutorizadoNFCe("LOJA", "b2", "MARIA", "Homologação", "VN0005");
    EXPECT_EQ(value("select concat_ws('|',cliente,notafiscal,danfe,numero,ambiente,autorizacao,maquina,"
                    "datahora is not null) from danfe"),
              "MARIA|00000123|" + Chave + "-nfe|VN0005|Homologação|Autorizado|b2|1");
    // The state is appended in capitals, although the row stores it as "Autorizado".
    EXPECT_EQ(ChaveDanfeDocumentoNFCe("LOJA", "VN0005"), Chave + "-nfe(AUTORIZADO)");
    // The row of its key is brought up to date; a first date it had is kept, a blank one is set.
    struct Caso
    {
        // An SQL literal with its own quotes, because null has to reach the statement unquoted.
        const char* datahora;
        int forma;
        int cStat;
        const char* motivo;
        const char* estado;
        bool mesmaData;
    } casos[] = {
        {"'2026-01-02 03:04:05'", teNormal, 100, "Autorizado o uso da NF-e", "Autorizado", true},
        {"null", teNormal, 150, "Cancelamento de NF-e homologado", "Cancelada", false},
        {"'2026-01-02 03:04:05'", teOffLine, 0, "", "NFCEOFFLINE", true},
        // A blank date another writer left as '' (the zero date on the lenient server) is set too.
        {"''", teNormal, 100, "Autorizado o uso da NF-e", "Autorizado", false},
    };
    // The existing row already carries the note's key, so the writer must update it: the count
    // stays at 1 and ambiente changes from "Produção" to the one passed in. In the second case the
    // reason speaks of a cancellation and prevails over the code 150.
    for (const Caso& c : casos) {
        db->exec("delete from danfe");
        db->exec(QString("insert into danfe (empresa,numero,tiponfcnfe,danfe,autorizacao,datahora,ambiente) "
                         "values ('LOJA','VN0006','NFC','%1-nfe','Pendente Autorização',%2,'Produção')")
                     .arg(Chave, c.datahora));
        ContextoNFCeGlobal().FormaEmissaoNFCe = c.forma;
        NotaNoComponente(c.cStat, c.motivo);
        AtualizarDanfeAutorizadoNFCe("LOJA", "b2", "MARIA", "Homologação", "VN0006");
        EXPECT_EQ(count("select count(*) from danfe"), 1) << c.estado;
        EXPECT_EQ(value("select concat_ws('|',autorizacao,ambiente) from danfe"),
                  QString(c.estado) + "|Homologação");
        EXPECT_EQ(value("select datahora='2026-01-02 03:04:05' from danfe"), c.mesmaData ? "1" : "0");
        // The lower limit rejects the zero date, which is not null and would pass the first
        // condition alone.
        EXPECT_EQ(value("select datahora is not null and datahora>'2000-01-01' from danfe"), "1");
    }
}

// The SVC contingencies have no state word of their own in the NFC-e's rows: a note the SVC service
// authorised is recorded "Autorizado", as every reader of the rows knows an issued note; one it did
// not confirm stays pending (or cancelled by its reason), never recorded as issued. The forms
// issued here without SEFAZ keep their own words.
TEST_F(DanfeNfceTest, NotaDaContingenciaSvcRegistradaPeloQueASefazDisse)
{
    struct Caso
    {
        int forma;
        int cStat;
        const char* motivo;
        const char* estado;
    } casos[] = {
        {teSVCAN, 100, "Autorizado o uso da NF-e", "Autorizado"},
        {teSVCAN, 0, "", "Pendente Autorização"},
        {teSVCAN, 0, "Rejeicao: Cancelamento fora de prazo", "Cancelada"},
        {teSVCRS, 150, "Autorizado o uso da NF-e, autorizacao fora de prazo", "Autorizado"},
        {teFSDA, 0, "", "FSDA"},
        {teDPEC, 0, "", "DPEC"},
    };
    // Both writers go through the same table, because they must agree on the state word for a
    // given form and protocol.
    const struct
    {
        const char* escritor;
        std::function<void()> gravar;
    } escritores[] = {
        {"status row", [] { GravarSituacaoDanfeNFCe("LOJA", "CONSUMIDOR", "VN0007"); }},
        {"re-sent row", [] { AtualizarDanfeAutorizadoNFCe("LOJA", "b2", "MARIA", "Produção", "VN0007"); }},
    };
    for (const auto& e : escritores)
        for (const Caso& c : casos) {
            // The form is part of the trace because several cases expect the same word.
            SCOPED_TRACE(std::string(e.escritor) + " " + c.estado + " " + std::to_string(c.forma));
            // Starting without a row shows that the SVC forms do write an unconfirmed note, as
            // pending, where normal emission would write nothing.
            db->exec("delete from danfe");
            ContextoNFCeGlobal().FormaEmissaoNFCe = c.forma;
            NotaNoComponente(c.cStat, c.motivo);
            e.gravar();
            EXPECT_EQ(estados(), QString(c.estado));
        }
}
