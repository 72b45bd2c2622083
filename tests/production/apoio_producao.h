/*
 * Gives the production printing tests a database filled with a small, consistent set of orders,
 * and reads finished reports back as text. The setup runs the base fixture first, creates the
 * tables and then inserts rows that refer to each other by company, order number and record
 * number. A test prints from those rows and passes the report to one of the text helpers, which
 * writes a PDF and extracts its words. Amounts and names are chosen so that a wrong join or a
 * wrong column changes the output.
 */
#pragma once

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "support/zefra_test.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

// Orders to print: two companies with an order of the same number each, a quote, products with
// raw materials, receivables, a customer, a prospect, grids and a product picture.
class ProducaoImpressaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    QString hint() const override { return "p"; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // The base setup may skip the test, and nothing below may then touch the database.
        if (IsSkipped())
            return;
        NomeUsuario = "ANA";
        CodigoMaquina = "a0";
        tabelas({"producao",       "produtos",      "matprima",       "recpag",     "hstconta",
                 "cliente",        "clipot",        "vendedor",       "empresa",    "tipoimp",
                 "grademovimento", "grade",         "gradedesc1",     "gradedesc2", "configgeral",
                 "cfblob",         "impressaotipo", "tempvendadeta0", "contador",   "estoque"});
        // Only the structure is copied, into the companion database whose name ends in tmp; the
        // new table starts empty.
        db->exec("create table " + db->name() + "tmp.tempvendadeta0 like " + db->name() + ".tempvendadeta0");
        db->exec("insert into empresa (descricao,empresanomecompleto) values ('LOJA','Loja Central Ltda'),"
                 "('FABRICA','Fábrica de Placas Ltda')");
        // One customer is identified by cpf and the other by cgc. The second one's cpf holds
        // punctuation only, so it is not an empty string although it carries no digits.
        db->exec(
            "insert into cliente (fantasia,nome,cpf,cgc,fonecomercial,endereco,numero,cidade,estado) values "
            "('Maria d''Ávila','Maria de Ávila Souza','123.456.789-01','','7133330000','Rua A','12',"
            "'Salvador','BA'),"
            "('Gráfica Sol','Gráfica Sol Ltda','..-','12345678000199','7144440000','Av B','1','Feira','BA')");
        // This name is not among the customers above, so the quote made out to it finds its party
        // only in this table.
        db->exec("insert into clipot (fantasia,nome,cpf,cgc) values ('Prospecto Lua','Lua "
                 "Ltda','','99888777000166')");
        db->exec("insert into vendedor (nome,apelido,fonecomercial) values ('JOAO','JOAO','7155550000')");
        // The first two orders differ in company but not in number, so a query by number alone
        // would mix them. The third row is the quote, told apart by its type 3 against Z.
        db->exec(
            "insert into producao (empresa,numero,tipo,cliente,titulo,data,prazoentrega,vendedor,total,"
            "descontototal,observacao,destino,ocorrencia,nf) values "
            "('LOJA','OP-00000001/26','Z','Maria d''Ávila','Banner da "
            "feira','2026-12-01','2099-01-20','JOAO',"
            "230,10,'Entregar pela manhã','Balcão','Em produção','000123'),"
            "('FABRICA','OP-00000001/26','Z','Gráfica Sol','Placa da fábrica','2026-12-02','2099-02-01',"
            "'JOAO',50,0,'','','Aberta',''),"
            "('LOJA','OR-00000002/26','3','Prospecto Lua','Orçamento de placas','2026-12-03','2026-12-10',"
            "'JOAO',200,0,'Validade 10 dias','','Orçamento','')");
        // Items "2" and "10" of the order: item 10 comes after item 2.
        db->exec(
            "insert into produtos (recno,empresa,numero,item,codigo,descricao,detalhada,unidade,qtde,qtdeun,"
            "altura,largura,precovenda,precocusto,desconto,total,ipi,dataentrega,caracteristica01,tipo) "
            "values "
            "(11,'LOJA','OP-00000001/26','10','P10','Adesivo','Adesivo vinil','UN',4,4,0,0,30,60,0,120,0,"
            "'2099-01-19 10:00:00','','Z'),"
            "(12,'LOJA','OP-00000001/26','2','P02','Banner','Banner lona 2x1','M2',2,1,2,1,50,40,0,100,10,"
            "'2099-01-18 10:00:00','Azul','Z'),"
            "(13,'FABRICA','OP-00000001/26','1','P99','Placa','Placa de aço','UN',0,0,0,0,50,0,0,50,0,"
            "null,'','Z'),"
            "(14,'LOJA','OR-00000002/26','1','P02','Banner','Banner orçado','M2',1,1,1,1,200,0,0,200,10,"
            "null,'','3')");
        // Materials point to their item by the record numbers fixed above. Their totals agree with
        // the items' costs: item 12 has 20 + 20 = 40 for one unit, and item 11 has 15 for each of
        // four units, which is 60. The ink is drawn from the other company, so the company of the
        // stock differs from that of the order.
        db->exec("insert into matprima "
                 "(id_produto,sequencia,empresa,numero,codigorelacao,codigo,descricao,unidade,"
                 "qtde,precovenda,altura,largura,total,observacao,empresabaixa) values "
                 "(12,'1','LOJA','OP-00000001/26','P02','M01','Lona','M2',2,10,2,1,20,'','LOJA'),"
                 "(12,'2','LOJA','OP-00000001/26','P02','M02','Tinta','L',0.5,40,0,0,20,'Tinta azul escura',"
                 "'FABRICA'),"
                 "(11,'1','LOJA','OP-00000001/26','P10','M03','Vinil','M2',1,15,0,0,15,'','LOJA')");
        // A document is the order number plus a suffix, and it repeats across the two companies.
        // The three rows of the first order add up to its total: 100 + 80 + 50 = 230. The card row
        // expects 80 but records 1, which shows which of the two amounts a report took. Rows still
        // open have no payment date.
        db->exec("insert into recpag (empresa,documento,cliente,tipo,valorprevisto,valorreal,datavencimento,"
                 "datapagamento,formapagamento,numerodocumento) values "
                 "('LOJA','OP-00000001/26-01','Maria "
                 "d''Ávila','4',100,100,'2026-12-01','2026-12-01','DINHEIRO','D1'),"
                 "('LOJA','OP-00000001/26-02','Maria d''Ávila','4',80,1,'2026-12-05','2026-12-05','CARTÃO "
                 "CRÉDITO',"
                 "'C1'),"
                 "('LOJA','OP-00000001/26-03','Maria d''Ávila','2',50,0,'2027-01-05',null,'BOLETO','B1'),"
                 "('FABRICA','OP-00000001/26-01','Gráfica Sol','2',50,0,'2027-02-05',null,'PIX','X1')");
        // An update, so it relies on a Silk row already being in the table.
        db->exec("update tipoimp set diasentrega=5,observacao='Conferir cores' where tipo='Silk'");
    }

    // A picture of one colour, as a stored photo's bytes.
    static QByteArray FotoDeCor(QColor cor)
    {
        // PNG keeps colours exactly, so a test can look for this very colour in a printed page.
        QImage imagem(60, 40, QImage::Format_RGB32);
        imagem.fill(cor);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "PNG");
        return bytes;
    }
    void guardarFoto(int recno, QColor cor)
    {
        // The picture goes in as a hexadecimal literal, beginning 0x89504e47 for a PNG, so its
        // binary bytes need no quoting. The record number is one of the items inserted by the
        // setup.
        db->exec("update produtos set fotoproduto=0x" + QString::fromLatin1(FotoDeCor(cor).toHex()) +
                 " where recno=" + QString::number(recno));
    }
};

// The text of a prepared report as pdftotext reads it back from its PDF, blanks run together.
inline QString TextoPdfProducao(const report::PreparedReport& relatorio)
{
    // The folder lasts until the function returns, which is after pdftotext has finished reading
    // the file.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("producao.pdf");
    // A failed write gives empty text, so a search for expected words fails in the test.
    if (!report::WritePdf(relatorio, pdf))
        return {};
    QProcess leitor;
    leitor.start("pdftotext", {"-layout", pdf, "-"});
    leitor.waitForFinished();
    // Line ends become single blanks too: a search may span lines, but the text no longer shows
    // where a line ended.
    return QString::fromUtf8(leitor.readAllStandardOutput()).simplified();
}

// Lays out a copy of the report and passes the result to the overload above. The copy still shares
// its data source with the caller's report, as that is held by a shared pointer.
inline QString TextoPdfProducao(report::Report relatorio)
{
    return TextoPdfProducao(report::Prepare(relatorio));
}
