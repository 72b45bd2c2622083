/*
 * Drives the receipt code from rows in the database to the places where a user sees the result:
 * the computed amounts, the rows after settlement, the text of a PDF and the widgets of the
 * dialog. A typical test inserts entries with lancar, passes their recnos to MontaRecibo, and
 * hands the filled Recibo on to BaixarRecibo, CompletarRecibo or PrepararRecibo, so MontaRecibo
 * has to succeed first. The dialog tests pass the selection through a marks table in the Tmp
 * database instead of a recno list. State shared beyond a single test body includes the database
 * tables, the global currency symbol, the list of user rights and the installed report dialogs.
 */
#include "movimento_fixture.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "documents/recibo.h"
#include "documents/ui/recibo_impresso.h"
#include "documents/ui/recibo_novo.h"
#include "platform/report/report_dialogs.h"
#include "platform/report/report_output.h"
#include "support/imagens_teste.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The receipt of selected entries, against the private server: amounts with fine and
// interest, the sentence by the kind of entry, the settlement of all the entries or none, and
// the printed receipt read back as a person's PDF reader would.
class ReciboTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first because it provides db. A skip raised inside it only
        // returns from that function, so the check that follows is what keeps the statements below
        // from running in a skipped test.
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        // Several tests aggregate over the whole of recpag with no where clause, so a leftover row
        // would change their expected strings and counts.
        db->exec("delete from recpag");
        db->exec("delete from cliente");
        db->exec("delete from formapag");
        db->exec("insert into cliente (fantasia,cpf) values ('JOSE','111.222.333-44')");
        // The customer carries a cpf and the supplier a cgc, which lets a test tell from the
        // receipt's document line which of the two tables was read.
        db->exec("insert into fornec (fantasia,cgc) values ('DISTRIBUIDORA','12.345.678/0001-90')");
        // administracao is the fee in percent. BOLETO leaves an amount as it is; CARTAO at 4 turns
        // a stored 96 back into 96 / 0.96 = 100.
        db->exec("insert into formapag (descricao,administracao) values ('BOLETO',0),('CARTAO',4)");
    }
    // Inserts one entry and returns its recno as text. The customer is JOSE and the document
    // VN1-F01 whatever the tipo, so a supplier case built with it still has JOSE in the row.
    // Leaving pago empty makes an open entry; giving a date makes a settled one whose valorreal
    // equals valor.
    QString lancar(const QString& tipo, double valor, const QString& vencimento,
                   const QString& forma = "BOLETO", const QString& pago = {})
    {
        // QString::number keeps six significant digits by default. The amounts used here, such as
        // 10.005 and 9.6048, arrive whole, but 12345.67 would be stored as 12345.7.
        db->exec(
            "insert into recpag (empresa,cliente,documento,tipo,valorprevisto,datavencimento,formapagamento,"
            "historico,datapagamento,valorreal) values ('LOJA','JOSE','VN1-F01'," +
            ColocarAspas(tipo) + "," + QString::number(valor) + "," + ColocarAspas(vencimento) + "," +
            ColocarAspas(forma) + ",'Venda VN1'," +
            (pago.isEmpty() ? "null,null" : ColocarAspas(pago) + "," + QString::number(valor)) + ")");
        // The highest recno is the row just inserted, as long as nothing else inserts into recpag
        // at the same time.
        return value("select max(recno) from recpag");
    }
    // A fixed day keeps the arithmetic stable: an entry due on 2025-03-01 is ten days late and one
    // due on 2025-03-20 is nine days early. The dialog takes no date argument, so tests that
    // depend on lateness there count from the current date instead.
    const QDate hoje{2025, 3, 11};
};

// The table runs customer receipts of a single entry; the part after the loop covers a supplier's
// receipt of two entries and a name that is not registered.
TEST_F(ReciboTest, MontaOsValoresEAFraseDoRecibo)
{
    struct Caso
    {
        const char* nome;
        const char* tipo;
        double valor;
        const char* vencimento;
        const char* forma;
        const char* pago;
        // Expected amounts. With a 2% fine and 0.1% interest a day, 100 that is ten days late
        // gives 2 of fine and 100 x 0.001 x 10 = 1 of interest, so the sentence states 103,00.
        double principal, multa, juros;
        // True when fine and interest may no longer be changed. It holds for an entry already
        // settled, and also for the supplier's receipt checked after the loop, whose entries are
        // still open.
        bool travado;
        const char* inicio;
    };
    const Caso casos[] = {
        {"vencido há dez dias", "2", 100, "2025-03-01", "BOLETO", "", 100, 2, 1, false,
         "Recebemos de JOSE a importância de R$ 103,00 ("},
        {"ainda a vencer", "2", 100, "2025-03-20", "BOLETO", "", 100, 0, 0, false,
         "Recebemos de JOSE a importância de R$ 100,00"},
        {"a forma com taxa devolve o bruto", "2", 96, "2025-03-20", "CARTAO", "", 100, 0, 0, false,
         "Recebemos de JOSE"},
        {"já baixado trava os acréscimos", "4", 50, "2025-03-01", "BOLETO", "2025-03-05", 50, 0, 0, true,
         "Recebemos de JOSE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        const QString recno = lancar(c.tipo, c.valor, c.vencimento, c.forma, c.pago);
        Recibo r;
        // MontaRecibo reports through its return value: an empty text is success, anything else is
        // the message for the user. The last two numbers are the fine in percent and the interest
        // in percent a day.
        ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "JOSE", c.tipo, {recno}, hoje, 2, 0.1, r), "");
        // The tolerance is half a cent, so a value that would differ in the cents fails while
        // floating point noise passes.
        EXPECT_NEAR(r.principal, c.principal, 0.005);
        EXPECT_NEAR(r.multa, c.multa, 0.005);
        EXPECT_NEAR(r.juros, c.juros, 0.005);
        EXPECT_EQ(r.travado, c.travado);
        EXPECT_TRUE(r.corpo().startsWith(QString::fromUtf8(c.inicio))) << r.corpo().toStdString();
        EXPECT_EQ(r.linhaDocumento, "CPF:111.222.333-44");
    }
    db->exec("delete from recpag");
    const QString a = lancar("1", 30, "2025-03-01"), b = lancar("1", 20, "2025-03-01");
    Recibo r;
    // The rows name JOSE but the receipt is asked for DISTRIBUIDORA. The document line then comes
    // from the supplier's record, while the sentence is written in the first person of the name
    // JOSE and says the money came from the company LOJA.
    ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "DISTRIBUIDORA", "1", {a, b}, hoje, 2, 0.1, r), "");
    EXPECT_TRUE(r.fornecedor);
    EXPECT_TRUE(r.travado);
    EXPECT_EQ(r.linhaDocumento, "CNPJ:12.345.678/0001-90");
    EXPECT_TRUE(r.corpo().startsWith("Eu, JOSE, Recebi de LOJA a importância de R$ "))
        << r.corpo().toStdString();
    EXPECT_EQ(r.linhaPagamento(), "Pagamento:11/03/2025");
    // An unknown name gives a message instead of a receipt. Only its beginning is compared, so the
    // rest of the wording may change freely.
    EXPECT_TRUE(MontaRecibo(QvDbGlobal().Rede, "NINGUEM", "2", {a}, hoje, 2, 0.1, r)
                    .startsWith(", Cliente [NINGUEM]"));
}

// A receipt of two entries settles both, or none when another workstation settled one of them
// in between; without the automatic settlement only the cheque number is stored.
TEST_F(ReciboTest, BaixaTodosOsLancamentosOuNenhum)
{
    // The table name is derived from the real current date, not from hoje, so the log rows are
    // looked up under today's table even though the payments are dated 2025-03-11.
    db->exec("create table if not exists " + NomeTabelaLogDe(DataHoje()) +
             " (recno int auto_increment primary key,Sistema varchar(30),Data datetime,Usuario varchar(30),"
             "Operacao varchar(60),Detalhe text,Empresa varchar(30))");
    const QString a = lancar("2", 100, "2025-03-01"), b = lancar("2", 40, "2025-03-20");
    Recibo r;
    ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "JOSE", "2", {a, b}, hoje, 2, 0.1, r), "");
    // The false argument turns the automatic settlement off: tipo stays 2 and the payment date
    // stays null, and only numerodocumento changes.
    ASSERT_TRUE(BaixarRecibo(QvDbGlobal().Rede, r, false, "CHQ9", "ANA"));
    // concat gives null as soon as one part is null, and group_concat drops null rows, so without
    // the coalesce an open entry would vanish from the string instead of showing a dash.
    EXPECT_EQ(value("select group_concat(concat(tipo,':',numerodocumento,':',coalesce(datapagamento,'-')) "
                    "order by recno) from recpag"),
              "2:CHQ9:-,2:CHQ9:-");

    // Plays the other workstation: the receipt r was built while b was open, and b is settled
    // behind its back.
    db->exec("update recpag set datapagamento='2025-03-10',valorreal=40,tipo='4' where recno=" + b);
    EXPECT_FALSE(BaixarRecibo(QvDbGlobal().Rede, r, true, "CHQ9", "ANA"));
    // The one open row left is a. Had the refused call settled a before it reached b, the count
    // would be 0.
    EXPECT_EQ(count("select count(*) from recpag where datapagamento is null"), 1);

    // Reopens b so that the same Recibo, unchanged since the refusal, can be settled whole.
    db->exec("update recpag set datapagamento=null,valorreal=null,tipo='2' where recno=" + b);
    // The charges stay with the late entry: a is settled at 100 + 2 + 1 = 103 and b, not yet due,
    // at its plain 40. Both take hoje as the payment date and the given operator.
    ASSERT_TRUE(BaixarRecibo(QvDbGlobal().Rede, r, true, "CHQ9", "ANA"));
    EXPECT_EQ(value("select group_concat(concat(tipo,':',valorreal,':',datapagamento,':',operador) order by "
                    "recno) from recpag"),
              "4:103.0000:2025-03-11:ANA,4:40.0000:2025-03-11:ANA");
    // Each settlement is logged; the refused try above logged none.
    const QString log = NomeTabelaLogDe(DataHoje());
    EXPECT_EQ(count("select count(*) from " + log + " where operacao='Baixa Pagamento'"), 2);
    for (const QString& recno : {a, b})
        EXPECT_EQ(count("select count(*) from " + log +
                        " where operacao='Baixa Pagamento' and detalhe like " +
                        ColocarAspas("%Baixa via Recibo, Registro=" + recno + " Cliente=JOSE")),
                  1)
            << recno.toStdString();
}

// An open entry is one without a payment date, also when the date column holds the zero date
// that older screens and imported data leave in it: the receipt settles it, or stores its
// cheque number, as it does an entry whose date is null.
TEST_F(ReciboTest, EntryWithTheZeroDateIsOpenToTheReceipt)
{
    db->exec("create table if not exists " + NomeTabelaLogDe(DataHoje()) +
             " (recno int auto_increment primary key,Sistema varchar(30),Data datetime,Usuario varchar(30),"
             "Operacao varchar(60),Detalhe text,Empresa varchar(30))");
    // Each kind of open date is tried with and without settlement. In the last row the zero date
    // must survive, because storing a cheque number is not meant to touch the payment date.
    const struct
    {
        const char* pagamento; // as the entry holds it
        bool baixar;
        const char* depois; // tipo:valorreal:datapagamento:numerodocumento
    } casos[] = {
        {"null", true, "4:103.0000:2025-03-11:CHQ7"},
        {"'0000-00-00'", true, "4:103.0000:2025-03-11:CHQ7"},
        {"null", false, "2:-:-:CHQ7"},
        {"'0000-00-00'", false, "2:-:0000-00-00:CHQ7"},
    };
    for (const auto& c : casos) {
        db->exec("delete from recpag");
        const QString recno = lancar("2", 100, "2025-03-01");
        // The date is pasted in as SQL text, which is why the table holds null bare and the zero
        // date already in quotes.
        db->exec(QString("update recpag set datapagamento=") + c.pagamento + " where recno=" + recno);
        Recibo r;
        ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "JOSE", "2", {recno}, hoje, 2, 0.1, r), "");
        EXPECT_NEAR(r.total(), 103, 0.005) << c.pagamento;
        ASSERT_TRUE(BaixarRecibo(QvDbGlobal().Rede, r, c.baixar, "CHQ7", "ANA")) << c.pagamento;
        // concat_ws skips nulls, so a missing value would shift the later fields to the left; the
        // coalesce keeps each one in its place.
        EXPECT_EQ(value("select concat_ws(':',tipo,coalesce(valorreal,'-'),coalesce(datapagamento,'-'),"
                        "numerodocumento) from recpag where recno=" +
                        recno),
                  c.depois)
            << c.pagamento << " " << c.baixar;
    }
}

// A fine that falls between cents: the receipt says 34,00 and the entry is settled with 34,00.
TEST_F(ReciboTest, SettlementIsTheAmountTheReceiptShows)
{
    db->exec("create table if not exists " + NomeTabelaLogDe(DataHoje()) +
             " (recno int auto_increment primary key,Sistema varchar(30),Data datetime,Usuario varchar(30),"
             "Operacao varchar(60),Detalhe text,Empresa varchar(30))");
    const QString a = lancar("2", 33.33, "2025-03-01");
    Recibo r;
    // The fine is 33.33 x 0.02 = 0.6666 and the interest rate is zero, so the unrounded sum is
    // 33.9966.
    ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "JOSE", "2", {a}, hoje, 2, 0, r), "");
    EXPECT_TRUE(r.corpo().startsWith("Recebemos de JOSE a importância de R$ 34,00 ("))
        << r.corpo().toStdString();
    ASSERT_TRUE(BaixarRecibo(QvDbGlobal().Rede, r, true, "", "ANA"));
    // The column has four decimals, and comparing its text exactly would expose an unrounded
    // 33.9966 that a check within half a cent would let through.
    EXPECT_EQ(value("select valorreal from recpag where recno=" + a), "34.0000");
}

// The printed receipt: the amounts, the amount in words, the fine and the interest.
TEST_F(ReciboTest, ReciboImpressoTrazValoresEExtenso)
{
    const QString a = lancar("2", 100, "2025-03-01");
    Recibo r;
    ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "JOSE", "2", {a}, hoje, 2, 0.1, r), "");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("recibo.pdf");
    ASSERT_TRUE(report::WritePdf(PrepararRecibo(r, "000123", "SALVADOR, 11 de Março de 2025", "RUA A"), pdf));
    QProcess leitor;
    // Reading the PDF needs the pdftotext program on the path. The final dash sends the text to
    // standard output, and simplified() folds line breaks and column gaps into single spaces, so
    // the expected phrases do not depend on the layout.
    leitor.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(leitor.waitForFinished());
    const QString texto = QString::fromUtf8(leitor.readAllStandardOutput()).simplified();
    for (const char* esperado :
         {"Valor: R$ 103,00", "Multa: R$ 2,00", "Juros: R$ 1,00", "Principal: R$ 100,00",
          "(CENTO E TRES REAIS)", "Ocorrendo devolução do cheque 000123", "Pagamento:11/03/2025",
          "CPF:111.222.333-44"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado), Qt::CaseInsensitive)) << esperado << "\n"
                                                                                      << texto.toStdString();
}

namespace {

// Returns the text of a PDF with its whitespace folded. If the program cannot run the result is
// empty, which fails a check for a phrase but satisfies a check for its absence, so pair each
// absence check with one that expects some text.
QString TextoPdf(const QString& pdf)
{
    QProcess leitor;
    leitor.start("pdftotext", {"-layout", pdf, "-"});
    leitor.waitForFinished();
    return QString::fromUtf8(leitor.readAllStandardOutput()).simplified();
}

} // namespace

// One note per instalment of the document, with its own due date and amount in words; another
// document whose number begins with this one's (VN77 for VN7) keeps its own.
TEST_F(ReciboTest, NotasPromissoriasUmaPorParcela)
{
    // The note names the company by razaosocial, so it is set to something different from the
    // descricao LOJA by which the entries are found.
    db->exec("update empresa set razaosocial='LOJA LTDA',cnpj='11.111.111/0001-11' where descricao='LOJA'");
    for (const char* linha :
         {"('LOJA','JOSE','VN7-F01',50,'2024-03-10')", "('LOJA','JOSE','VN7-F02',60,'2024-04-10')",
          "('LOJA','JOSE','VN7-F03',70,'2024-05-10')", "('LOJA','JOSE','VN77-F01',9,'2024-05-10')",
          "('FILIAL','JOSE','VN7-F04',80,'2024-06-10')"})
        db->exec(
            QString("insert into recpag (empresa,cliente,documento,valorprevisto,datavencimento) values ") +
            linha);
    const auto notas = MontarNotasPromissorias(QvDbGlobal().Rede, "LOJA", "VN7");
    ASSERT_EQ(notas.size(), 3u);
    // The notes come in the order of the instalments, and the month is already a word in the
    // note's data, not only in print.
    EXPECT_EQ(notas[0].dia + "/" + notas[0].mes + "/" + notas[0].ano, "10/Março/2024");
    EXPECT_EQ(notas[2].valorExtenso, "SETENTA REAIS");
    EXPECT_EQ(notas[1].emitenteCpf, "111.222.333-44");
    EXPECT_EQ(notas[1].empresaNome, "LOJA LTDA");

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("notas.pdf");
    ASSERT_TRUE(report::WritePdf(PrepararNotasPromissorias(notas), pdf));
    const QString texto = TextoPdf(pdf);
    for (const char* esperado : {"NOTA PROMISSÓRIA Nº VN7-F01 Vencimento: 10 de Março de 2024",
                                 "R$ 50,00 (CINQUENTA REAIS)", "R$ 70,00 (SETENTA REAIS)", "Emitente: JOSE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("VN77-F01"));
}

// An amount that falls on half a cent (an instalment stored with four decimals, a due amount
// grossed up by the card's fee) is the same cent in the figure and in the words: on the
// receipt's sentence, on every printed line and on the promissory note.
TEST_F(ReciboTest, FigureAndWordsAgreeToTheCent)
{
    // A second form with the same 4% fee. 9.6048 / 0.96 = 10.005, so this half cent arises from
    // the division and is not stored in the row.
    db->exec("insert into formapag (descricao,administracao) values ('CARTAO4',4)");
    const struct
    {
        const char* nome;
        double valor;
        const char* forma;
        const char* figura;
        const char* extenso;
    } casos[] = {
        {"dez reais e meio centavo", 10.005, "BOLETO", "10,01", "DEZ REAIS E UM CENTAVO"},
        {"meio centavo abaixo de um real", 0.995, "BOLETO", "1,00", "UM REAL"},
        {"o bruto da taxa cai no meio centavo", 9.6048, "CARTAO4", "10,01", "DEZ REAIS E UM CENTAVO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Besides isolating the cases, this leaves a single VN1 entry, so the note printed below
        // can only be the current one.
        db->exec("delete from recpag");
        // Due after hoje, so no fine or interest is added and the figure tested is the amount
        // itself.
        const QString a = lancar("2", c.valor, "2025-03-20", c.forma);
        Recibo r;
        ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "JOSE", "2", {a}, hoje, 2, 0.1, r), "");
        const QString valor = QString("R$ ") + c.figura + " (" + c.extenso + ")";
        EXPECT_TRUE(r.corpo().contains(valor)) << r.corpo().toStdString();
        QTemporaryDir pasta;
        const QString recibo = pasta.filePath("recibo.pdf"), notas = pasta.filePath("notas.pdf");
        ASSERT_TRUE(report::WritePdf(PrepararRecibo(r, {}, "SALVADOR", "RUA A"), recibo));
        const QString impresso = TextoPdf(recibo);
        for (const QString& linha : {"Valor: R$ " + QString(c.figura), "Principal: R$ " + QString(c.figura),
                                     "Total Geral: R$ " + QString(c.figura), valor})
            EXPECT_TRUE(impresso.contains(linha)) << linha.toStdString() << "\n" << impresso.toStdString();
        // The card case is left out because its row stores 9.6048; only the BOLETO rows store the
        // very amount whose figure is expected on the note.
        if (QString(c.forma) == "BOLETO") {
            ASSERT_TRUE(report::WritePdf(
                PrepararNotasPromissorias(MontarNotasPromissorias(QvDbGlobal().Rede, "LOJA", "VN1")), notas));
            const QString nota = TextoPdf(notas);
            EXPECT_TRUE(nota.contains("a quantia de " + valor)) << nota.toStdString();
        }
        // The dialog shows the same cent.
        const QString marcas = "marca" + CodigoMaquina;
        // The dialog is given only a name and a kind, so the chosen entries reach it through this
        // table, whose name ends in the machine's code. It is rebuilt for each case because the
        // recno changes with every insert.
        QvDbGlobal().Tmp.execute("drop table if exists " + marcas);
        QvDbGlobal().Tmp.execute("create table " + marcas +
                                 " (recno int auto_increment primary key,marca varchar(200))");
        QvDbGlobal().Tmp.execute("insert into " + marcas + " (marca) values (" + ColocarAspas(a) + ")");
        TReciboNovo dialogo;
        ASSERT_TRUE(dialogo.MontaRecibo("JOSE", "2"));
        EXPECT_EQ(dialogo.RcTotal->text(), c.figura);
        EXPECT_TRUE(dialogo.RcCorpo->toPlainText().contains(valor))
            << dialogo.RcCorpo->toPlainText().toStdString();
    }
}

// The receipt and the notes speak the configured currency: the sentence, the dialog's amounts,
// every printed amount and the note's promise.
TEST_F(ReciboTest, ReceiptAndNotesInTheConfiguredCurrency)
{
    const QString antes = SimboloMoeda;
    // The symbol is a global read while texts are composed, so it must be set before the receipt,
    // the PDFs and the dialog are produced.
    SimboloMoeda = "Kz";
    const QString a = lancar("2", 100, "2025-03-01");
    Recibo r;
    ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "JOSE", "2", {a}, hoje, 2, 0.1, r), "");
    EXPECT_TRUE(r.corpo().startsWith("Recebemos de JOSE a importância de Kz 103,00 ("))
        << r.corpo().toStdString();
    QTemporaryDir pasta;
    const QString recibo = pasta.filePath("recibo.pdf"), notas = pasta.filePath("notas.pdf");
    ASSERT_TRUE(report::WritePdf(PrepararRecibo(r, {}, "LUANDA", "RUA A"), recibo));
    ASSERT_TRUE(report::WritePdf(
        PrepararNotasPromissorias(MontarNotasPromissorias(QvDbGlobal().Rede, "LOJA", "VN1")), notas));
    {
        // The dialog's seven amounts carry the symbol beside them.
        TReciboNovo dialogo;
        // The labels are found by object name, so an amount label added or renamed in the dialog
        // has to keep the LbMoeda prefix and the count here has to follow.
        const QList<QLabel*> moedas = dialogo.findChildren<QLabel*>(QRegularExpression("^LbMoeda"));
        EXPECT_EQ(moedas.size(), 7);
        for (const QLabel* l : moedas)
            EXPECT_EQ(l->text(), "Kz") << l->objectName().toStdString();
    }
    // The PDFs are already written with their symbol in them, so the global can go back before
    // they are read.
    SimboloMoeda = antes;
    const struct
    {
        QString pdf;
        const char* esperado;
    } casos[] = {{recibo, "Valor: Kz 103,00"},         {recibo, "Principal: Kz 100,00"},
                 {recibo, "Multa: Kz 2,00"},           {recibo, "Total Geral: Kz 103,00"},
                 {recibo, "importância de Kz 103,00"}, {notas, "a quantia de Kz 100,00"}};
    for (const auto& c : casos) {
        const QString texto = TextoPdf(c.pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.esperado))) << c.esperado << "\n"
                                                                   << texto.toStdString();
        // Catches a symbol written as a constant anywhere on the page, including amounts the table
        // does not list.
        EXPECT_FALSE(texto.contains("R$")) << texto.toStdString();
    }
}

// The customer's lines: above the sentence on the dialog when asked, and on the printed
// receipt with the collection contact and the CPF; the company's logo heads the print (the
// shop's when the company has none); a supplier's receipt carries neither.
TEST_F(ReciboTest, ReciboComDadosDoClienteELogomarca)
{
    db->exec("update cliente set endereco='RUA DAS FLORES 10',bairro='CENTRO',enderecocob='AV SETE 99',"
             "bairrocob='BARRA',nome='JOSE DA SILVA',foneresidencial='7133330000',fonecomercial='7144440000' "
             "where fantasia='JOSE'");
    tabelas({"configgeral"});
    const QByteArray png = ImagemCodificada({40, 20}, Qt::red);
    // With no logo on the company, the one in configgeral has to be used. The picture goes into
    // the SQL as a hexadecimal literal, which needs no quoting of its bytes.
    db->exec("update empresa set logomarca=null");
    db->exec("update configgeral set logomarca=0x" + QString::fromLatin1(png.toHex()));
    const QString a = lancar("2", 100, "2025-03-11");
    Recibo r;
    ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "JOSE", "2", {a}, hoje, 0, 0, r), "");
    // CompletarRecibo adds the customer's lines and the logo to a receipt that MontaRecibo has
    // already filled, so it comes second.
    CompletarRecibo(QvDbGlobal().Rede, r);
    EXPECT_EQ(r.corpoCompleto(false), r.corpo());
    // The leading empty string is a blank first line. The two addresses are distinct so that the
    // home and collection ones cannot be swapped unnoticed, and the sentence must come last and in
    // one piece.
    EXPECT_EQ(r.corpoCompleto(true).split('\n'),
              (QStringList{"", "Endereço:RUA DAS FLORES 10 Bairro:CENTRO", "Nome :JOSE DA SILVA",
                           "Endereço:AV SETE 99 Bairro:BARRA", "Tel. Res:7133330000", "Tel. Com:7144440000",
                           r.corpo()}));
    EXPECT_EQ(r.logo, png);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("recibo.pdf");
    // corpoImpresso reworks the dialog's text for paper. One visible effect is the commercial
    // number appearing as Tel. right after the collection name.
    ASSERT_TRUE(report::WritePdf(
        PrepararRecibo(r, {}, "SALVADOR", "RUA A", r.corpoImpresso(r.corpoCompleto(true), true)), pdf));
    const QString texto = TextoPdf(pdf);
    for (const char* esperado :
         {"Endereço:RUA DAS FLORES 10 Bairro:CENTRO", "Nome :JOSE DA SILVA Tel.:7144440000",
          "Tel. Res:7133330000", "Recebemos de JOSE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    QProcess imagens;
    imagens.start("pdfimages", {"-list", pdf});
    ASSERT_TRUE(imagens.waitForFinished());
    // The listing has a heading even when there are no pictures; the word image comes from the
    // type column of an actual picture's row.
    EXPECT_TRUE(QString::fromUtf8(imagens.readAllStandardOutput()).contains("image")) << "no logo in the PDF";

    // The same row becomes a supplier's entry, so asking for the customer's lines must now give
    // the bare sentence.
    db->exec("update recpag set tipo='1',cliente='DISTRIBUIDORA'");
    Recibo f;
    ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "DISTRIBUIDORA", "1", {a}, hoje, 0, 0, f), "");
    CompletarRecibo(QvDbGlobal().Rede, f);
    EXPECT_EQ(f.corpoCompleto(true), f.corpo());
}

// The rates typed in the dialog are the receipt's: the interest a day on the one overdue entry,
// the fine on the principal, and the automatic settlement charges what the receipt shows. "Esc"
// leaves without a word written.
TEST_F(ReciboTest, TaxasDigitadasValemNaTelaENaBaixa)
{
    const QString marcas = "marca" + CodigoMaquina;
    QvDbGlobal().Tmp.execute("drop table if exists " + marcas);
    QvDbGlobal().Tmp.execute("create table " + marcas +
                             " (recno int auto_increment primary key,marca varchar(200))");
    // Ten days late counted from the real date, so the interest checked below is the same on
    // whatever day the test runs.
    const QString a = lancar("2", 100, QDate::currentDate().addDays(-10).toString(Qt::ISODate));
    QvDbGlobal().Tmp.execute("insert into " + marcas + " (marca) values (" + ColocarAspas(a) + ")");
    // The right is granted before the dialogs are created, and the automatic settlement box is
    // later required to be enabled.
    EstadoVariaveis().ListaDireitos << "recibobaixafinanceiro";

    {
        TReciboNovo saida;
        ASSERT_TRUE(saida.MontaRecibo("JOSE", "2"));
        saida.BtSaida->click();
        EXPECT_EQ(saida.result(), QDialog::Rejected);
    }
    TReciboNovo recibo;
    ASSERT_TRUE(recibo.MontaRecibo("JOSE", "2"));
    recibo.EdJuros->setText("0,2");
    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to make the
    // dialog recalculate as it would when the user leaves the field.
    emit recibo.EdJuros->editingFinished();
    EXPECT_EQ(recibo.RcJuros->text(), "2,00"); // 0,2% a day over ten days of 100,00
    recibo.EdMulta->setText("3");
    emit recibo.EdMulta->editingFinished();
    EXPECT_EQ(recibo.RcMulta->text(), "3,00");
    // 100,00 of principal, 2,00 of interest and 3,00 of fine: changing the second rate must keep
    // the result of the first.
    EXPECT_EQ(recibo.RcTotal->text(), "105,00");

    // Stands in for the preview window and notes that it was called and with what caption, so the
    // click on the preview button opens nothing that waits for a user.
    struct Guardado : report::ReportDialogs
    {
        bool visto = false;
        QString titulo;
        void preview(const report::PreparedReport&, const report::PreviewRequest& pedido) override
        {
            visto = true;
            titulo = pedido.caption;
        }
    };
    // The preview is titled with the shop's name.
    ConfigGeralTemporaria empresa("Empresa", "FARMACIA BOA SAUDE");
    auto guardado = std::make_unique<Guardado>();
    // Ownership moves to the installed dialogs, and this plain pointer is kept only to read the
    // results. It is good while that object stays installed, so the checks come before the reset
    // to nullptr.
    Guardado* previa = guardado.get();
    report::InstallReportDialogs(std::move(guardado));
    ASSERT_TRUE(recibo.CkBaixaAutomatica->isEnabled());
    recibo.CkBaixaAutomatica->setChecked(true);
    recibo.BtPreview->click();
    EXPECT_TRUE(previa->visto);
    EXPECT_EQ(previa->titulo, "FARMACIA BOA SAUDE");
    report::InstallReportDialogs(nullptr);
    // The preview click also settled the entry, at the total with the typed rates. The rounding
    // only trims the column's four decimals to two.
    EXPECT_EQ(value("select concat(tipo,':',round(valorreal,2)) from recpag where recno=" + a), "4:105.00");

    // With several entries the rate goes once over the principal.
    Recibo dois;
    ASSERT_EQ(MontaRecibo(QvDbGlobal().Rede, "JOSE", "2",
                          {lancar("2", 100, "2025-03-01"), lancar("2", 50, "2025-03-20")}, hoje, 0, 0, dois),
              "");
    // 1% of 150 is 1.5. The days late do not count here: a daily rate on the late entry alone
    // would give 100 x 0.01 x 10 = 10.
    EXPECT_NEAR(dois.jurosPelaTaxa(1), 1.5, 0.0001);
    EXPECT_EQ(dois.jurosPelaTaxa(0), 0);
}

// Before it prints, the dialog shows what the receipt carries besides the amounts: the entry's
// document and note, the base value, the place and date, and the company's footer lines.
TEST_F(ReciboTest, DialogShowsTheDocumentBaseValuePlaceAndFooter)
{
    const QString marcas = "marca" + CodigoMaquina;
    QvDbGlobal().Tmp.execute("drop table if exists " + marcas);
    QvDbGlobal().Tmp.execute("create table " + marcas +
                             " (recno int auto_increment primary key,marca varchar(200))");
    // Due five days ahead of the real date, so no charges mix with the base value.
    const QString a = lancar("2", 100, QDate::currentDate().addDays(5).toString(Qt::ISODate));
    db->exec("update recpag set nf='000123' where recno=" + a);
    QvDbGlobal().Tmp.execute("insert into " + marcas + " (marca) values (" + ColocarAspas(a) + ")");
    ConfigGeralTemporaria cidade("CidadeEmpresa", "CAMPINAS");
    ConfigGeralTemporaria rodape1("EnderecoEmpresa1", "RUA DAS FLORES, 10");
    ConfigGeralTemporaria rodape2("EnderecoEmpresa2", "FONE 3333-4444");
    TReciboNovo recibo;
    ASSERT_TRUE(recibo.MontaRecibo("JOSE", "2"));
    EXPECT_EQ(recibo.RcNumero->text(), "VN1-F01");
    EXPECT_EQ(recibo.RcNotaFiscal->text(), "000123");
    EXPECT_EQ(recibo.RcValor->text(), "R$ 100,00");
    // Only the place is compared, since the date after it changes with the day of the run.
    EXPECT_TRUE(recibo.RcData->text().startsWith("CAMPINAS, ")) << recibo.RcData->text().toStdString();
    // The second configured line stands above the first.
    EXPECT_EQ(recibo.RcRodape->toPlainText(), "FONE 3333-4444\nRUA DAS FLORES, 10");
    ASSERT_TRUE(recibo.findChild<QLabel*>("Rc2"));
    EXPECT_EQ(recibo.findChild<QLabel*>("Rc2")->text(), "Faça a presente quitação Totalmente nula.");
    EXPECT_TRUE(recibo.Foto->pixmap().isNull()) << "no logo, no picture";
    recibo.BtSaida->click();

    // The company's logo shows on the dialog as the receipt prints it.
    const QByteArray png = ImagemCodificada({40, 20}, Qt::red);
    db->exec("update empresa set logomarca=0x" + QString::fromLatin1(png.toHex()));
    // A new dialog is built because the logo was stored after the first one had loaded its data.
    TReciboNovo comLogo;
    ASSERT_TRUE(comLogo.MontaRecibo("JOSE", "2"));
    ASSERT_FALSE(comLogo.Foto->pixmap().isNull());
    // The source picture is plain red, so its centre stays exactly red however the dialog scales
    // it, while a pixel at the edge could be blended.
    EXPECT_EQ(comLogo.Foto->pixmap().toImage().pixelColor(comLogo.Foto->pixmap().width() / 2,
                                                          comLogo.Foto->pixmap().height() / 2),
              QColor(Qt::red));
    comLogo.BtSaida->click();
}
