#include "till_fixture.h"

#include "till/fechamento_relatorio.h"
#include "till/relatorio_movimento.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "till/sql_caixa.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <utility>

// The cash closing report's work table and its numbered queries over seeded cash rows and sales.

class FechamentoRelatorioTest : public TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        if (IsSkipped())
            return;
        tabelaFechamento();
        tabelas({"danfe", "formapag"});
        db->exec("delete from formapag");
        f.empresa = "LOJA";
        f.operador = "ana";
        f.maquina = "A0";
        f.inicio = em("00:00");
        f.fim = em("23:59");
    }
    // One column of the work table's rows of a kind, "text=value" joined by "|", in insertion order.
    QString linhas(const QString& tipo, const QString& coluna = "Forma", const QString& valor = "Valor")
    {
        const ResultSet r =
            QvDbGlobal().Tmp.query("select " + coluna + "," + valor + " from " + TabelaFechamentoCaixa() +
                                   " where tipo='" + tipo + "' order by recno");
        QStringList l;
        for (const auto& row : r.rows)
            l << row.at(0).value_or(QString()) + "=" + QString::number(row.at(1).value_or("0").toDouble());
        return l.join('|');
    }
    // The listed documents as the report's query gives them, in its order: the named columns of
    // each row joined by "/" (null as "~", today's date left out of the moments), "=" its total.
    QString documentos(const QStringList& colunas)
    {
        const ResultSet r = QvDbGlobal().Tmp.query(
            ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name()).at(2));
        const auto coluna = [&r](const QString& nome) {
            for (size_t i = 0; i < r.columns.size(); ++i)
                if (r.columns[i].name.compare(nome, Qt::CaseInsensitive) == 0)
                    return i;
            ADD_FAILURE() << "no column " << nome.toStdString();
            return size_t(0);
        };
        QStringList l;
        for (const auto& row : r.rows) {
            QStringList celulas;
            for (const QString& nome : colunas)
                celulas << row.at(coluna(nome)).value_or("~").remove(hoje.toString("yyyy-MM-dd") + " ");
            l << celulas.join('/') + "=" + QString::number(row.at(coluna("total")).value_or("0").toDouble());
        }
        return l.join('|');
    }
    // The first value of numbered query `n` (from 1).
    QString consulta(int n, int coluna = 0)
    {
        const ResultSet r = QvDbGlobal().Tmp.query(
            ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name()).at(n - 1));
        if (r.rows.empty())
            return "(nada)";
        const QString v = r.rows.front().at(coluna).value_or("null");
        bool numero = false;
        const double x = v.toDouble(&numero);
        return numero ? QString::number(x) : v;
    }
    FiltroFechamentoCaixa f;
};

TEST_F(FechamentoRelatorioTest, TotaisPorFormaEVendedorSoDoCaixaFiltrado)
{
    struct Caso
    {
        const char* forma;
        double valor;
        const char* vendedor;
        const char* operador;
        const char* caixa;
        const char* documento;
    };
    const Caso casos[] = {
        {" CAIXA INICIAL", 100, "DINHEIRO", "ANA", "a0", "CI-1"},
        {"( + ) REFORCO", 0, "DINHEIRO", "ANA", "a0", "ENT-1"},   // nothing to its payment form
        {"( - ) SANGRIA", -50, "DINHEIRO", "ANA", "a0", "SAI-1"}, // a withdrawal counts whatever its sign
        {"DINHEIRO", 500, "JOAO", "ANA", "a0", "VN-00000001/a0"},
        {"( - ) Troco", -20, "", "ANA", "a0", "VN-00000001/a0"}, // change is already deducted
        {"CARTAO", 70, "JOAO", "ANA", "a0", "TR-1"},             // transfers stay out
        {"CARTAO", 71, "JOAO", "ANA", "a0", "CV(1)"},
        {"CARTAO", 72, "JOAO", "ANA", "a0", "CV -1"},            // cancelled sales stay out
        {"CARTAO", 80, "JOAO", "ANA", "b1", "VN-00000002/b1"}, // another till
        {"CARTAO", 90, "JOAO", "BIA", "a0", "VN-00000003/a0"}, // another operator
    };
    for (const Caso& c : casos)
        linha(c.forma, c.valor, c.vendedor, "10:00:00", c.operador, c.caixa, "LOJA", c.documento);
    linha("PIX", 5, "JOAO", "10:00:00", "ANA", "a0", "FILIAL", "VN-00000004/a0"); // another company

    EXPECT_EQ(PreencherFechamentoCaixa(f, QvDbGlobal().Tmp), 4);
    EXPECT_EQ(linhas("C"), " CAIXA INICIAL=100|DINHEIRO=550|( + ) REFORCO=0|( - ) SANGRIA=-50");
    EXPECT_EQ(linhas("E"), "DINHEIRO=100|JOAO=500");
    EXPECT_EQ(consulta(6), "100");  // cash entries and the opening float
    EXPECT_EQ(consulta(19), "-50"); // withdrawals
    EXPECT_EQ(consulta(13), "550"); // the payment forms without the tagged rows
    // The heading and the rows show the till as it was typed; the operator as compared.
    EXPECT_EQ(consulta(17, 0) + "/" + consulta(17, 1) + "/" + consulta(17, 2), "A0/ANA/LOJA");
    EXPECT_EQ(linhas("C", "concat(Maquina,'/',Operador)", "count(*) over ()"), "A0/ANA=4|A0/ANA=4|A0/ANA=4|A0/ANA=4");

    // Run again: the table is emptied first, never added to.
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(linhas("C"), " CAIXA INICIAL=100|DINHEIRO=550|( + ) REFORCO=0|( - ) SANGRIA=-50");

    // No filters: every till, operator and company, and the labels of "all".
    FiltroFechamentoCaixa todos;
    todos.inicio = f.inicio;
    todos.fim = f.fim;
    f = todos;
    EXPECT_EQ(PreencherFechamentoCaixa(f, QvDbGlobal().Tmp), 7);
    EXPECT_EQ(consulta(17, 0) + "/" + consulta(17, 1) + "/" + consulta(17, 2), "TD/TD/Todas as empresas");
    EXPECT_EQ(consulta(13), "725"); // 550 + 80 + 90 + 5

    // A period without cash rows leaves the first query empty, whatever else is listed.
    f.inicio = f.fim = QDateTime(QDate(2001, 1, 1), QTime(0, 0));
    f.vendas = true;
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(consulta(1), "(nada)");
}

TEST_F(FechamentoRelatorioTest, PeriodoDoDiaVaiDaMeiaNoiteAoUltimoSegundo)
{
    // The default period, today 00:00 to 23:59, takes every second of today and none of the days
    // around it.
    struct Caso
    {
        int dia; // days from today
        const char* hora;
        double valor;
    };
    const Caso casos[] = {
        {-1, "23:59:59", 1},   {0, "00:00:00", 10},    {0, "23:59:00", 100},
        {0, "23:59:30", 1000}, {0, "23:59:59", 10000}, {1, "00:00:00", 100000},
    };
    for (const Caso& c : casos)
        linha("DINHEIRO", c.valor, "JOAO", c.hora, "ANA", "a0", "LOJA", "VN-00000001/a0", hoje.addDays(c.dia));
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(linhas("C"), "DINHEIRO=11110");
}

// A payment form or salesperson written in other letters (or with blanks after it) is the same row
// of the work table, as the table finds it: a cash entry's form in small letters adds to the
// sales' form, and one salesperson typed two ways is one total.
TEST_F(FechamentoRelatorioTest, FormaEVendedorDeOutrasLetrasSaoUmaLinha)
{
    linha("DINHEIRO", 50, "JOAO", "09:00:00");
    linha("Dinheiro", 30, "MARIA", "09:10:00");
    linha("CARTAO", 20, "Joao ", "09:20:00");
    linha("( + ) REFORCO", 10, "dinheiro", "09:30:00");
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(linhas("C"), "DINHEIRO=90|CARTAO=20|( + ) REFORCO=10");
    EXPECT_EQ(linhas("E"), "JOAO=70|MARIA=30|dinheiro=10");

    // Each total carries its first cash row's company, also when no company is chosen.
    f.empresa.clear();
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(QvDbGlobal()
                  .Tmp
                  .query("select group_concat(distinct empresa) from " + TabelaFechamentoCaixa() +
                         " where tipo in ('C','E')")
                  .rows.front()
                  .at(0)
                  .value_or("~"),
              "LOJA");
}

// How the totals group their texts, pinned on rows that differ only in accents, letters, blanks
// after them or nothing at all: which rows make one total, the text each total shows (that of its
// first row in the period's order, by moment and document, the row entered first at a tie; a row
// entered later with an earlier moment gives its text), the order of the totals (by their earliest
// moment, then document) and the cents of each sum. A cash row without a payment form is no
// payment form's: the period's query leaves it out as it leaves the change given out.
TEST_F(FechamentoRelatorioTest, TextosDeUmTotalPorAcentoLetraBrancoENulo)
{
    struct Caso
    {
        const char* forma;
        double valor;
        const char* vendedor;
        const char* hora;
        const char* documento;
    };
    const Caso casos[] = {
        {"Cartão", 10.01, "José", "09:30:00", "VN-00000003/a0"},
        {"CARTAO", 20.02, "JOSE ", "09:40:00", "VN-00000004/a0"},
        {"cartão  ", 0.03, "jose", "08:50:00", "VN-00000005/a0"}, // entered later, earlier moment
        {"PIX", 1.10, "Ana Lúcia", "08:50:00", "VN-00000001/a0"}, // the same moment: by document
        {"pix", 2.20, "ANA LUCIA", "11:00:00", "VN-00000006/a0"},
        {"DINHEIRO", 3.33, "", "08:50:00", "VN-00000002/a0"}, // no salesperson: no salesperson's total
        {"DINHEIRO", 4.44, "BIA", "08:00:00", "VN-00000007/a0"},
        {"boleto", 1.00, "", "07:30:00", "VN-00000010/a0"}, // one moment and document: entered first
        {"BOLETO", 2.00, "", "07:30:00", "VN-00000010/a0"},
    };
    for (const Caso& c : casos)
        linha(QString::fromUtf8(c.forma), c.valor, QString::fromUtf8(c.vendedor), c.hora, "ANA", "a0", "LOJA",
              c.documento);
    // A row without a payment form or salesperson at all.
    linha("SEM-FORMA", 5.55, "JOAO", "08:10:00", "ANA", "a0", "LOJA", "VN-00000008/a0");
    linha("PIX", 6.66, "SEM-VENDEDOR", "12:00:00", "ANA", "a0", "LOJA", "VN-00000009/a0");
    db->exec("update caixa set FormaPagamento=null where FormaPagamento='SEM-FORMA'");
    db->exec("update caixa set Vendedor=null where Vendedor='SEM-VENDEDOR'");

    EXPECT_EQ(PreencherFechamentoCaixa(f, QvDbGlobal().Tmp), 10);
    EXPECT_EQ(linhas("C"), QString::fromUtf8("boleto=3|DINHEIRO=7.77|PIX=9.96|cartão  =30.06"));
    EXPECT_EQ(linhas("E"), QString::fromUtf8("BIA=4.44|Ana Lúcia=3.3|jose=30.06"));
    EXPECT_EQ(consulta(13), "50.79");
}

// Only the register's own marker, written exactly so, keeps a cash row out of the salespeople's
// totals: a customer named in other letters is a customer.
TEST_F(FechamentoRelatorioTest, SoAMarcaExataDoCaixaFicaForaDosVendedores)
{
    linha("DINHEIRO", 50, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000001/a0");
    linha("PIX", 7, "JOAO", "09:10:00", "ANA", "a0", "LOJA", "VN-00000002/a0");
    linha("PIX", 5, "JOAO", "09:20:00", "ANA", "a0", "LOJA", "VN-00000003/a0");
    db->exec("update caixa set Cliente='Pramvex Plus' where Documento='VN-00000002/a0'");
    db->exec("update caixa set Cliente='PRAMVEX PLUS' where Documento='VN-00000003/a0'");
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(linhas("C"), "DINHEIRO=50|PIX=12");
    EXPECT_EQ(linhas("E"), "JOAO=55");
}

// A cash row without a document is no transfer nor cancelled sale: it counts.
TEST_F(FechamentoRelatorioTest, LinhaSemDocumentoEntraNosTotais)
{
    linha("DINHEIRO", 50, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000001/a0");
    linha("DINHEIRO", 20, "JOAO", "09:10:00", "ANA", "a0", "LOJA", "SEM-DOC");
    db->exec("update caixa set Documento=null where Documento='SEM-DOC'");
    EXPECT_EQ(PreencherFechamentoCaixa(f, QvDbGlobal().Tmp), 2);
    EXPECT_EQ(linhas("C"), "DINHEIRO=70");
    EXPECT_EQ(linhas("E"), "JOAO=70");
}

// Every fill starts from an empty work table, whatever the last one left there (a few rows or
// many), and numbers its documents as on a table just made.
TEST_F(FechamentoRelatorioTest, CadaPreenchimentoComecaDaTabelaVazia)
{
    db->exec("insert into venda (empresa,numero,data,nf,tipo,total,cliente,vendedor,operador,maquina) values "
             "('LOJA','VN-00000001/a0','" +
             hoje.toString("yyyy-MM-dd") + "','10','1',100,'MARIA','JOAO','ANA','a0')");
    linha("DINHEIRO", 100, "JOAO", "09:15:00");
    f.vendas = true;
    const QString t = TabelaFechamentoCaixa();
    const auto tabela = [&t] {
        QStringList l;
        for (const auto& r :
             QvDbGlobal()
                 .Tmp.query("select recno,tipo,forma,valor,vendedor,total from " + t + " order by recno")
                 .rows) {
            QStringList celulas;
            for (const auto& v : r)
                celulas << v.value_or("~");
            l << celulas.join('/');
        }
        return l.join('|').toStdString();
    };
    QvDbGlobal().Tmp.execute("truncate table " + t);
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    const std::string esperada = tabela();
    ASSERT_NE(esperada.find("/G/"), std::string::npos) << esperada; // a document the table numbers
    for (const int deixadas : {0, 3, 2000}) {
        // The last fill's rows and as many more, numbered by the table after them.
        QStringList linhas;
        for (int i = 0; i < deixadas; ++i)
            linhas << "('X','deixada')";
        if (!linhas.isEmpty())
            QvDbGlobal().Tmp.execute("insert into " + t + " (Tipo,Forma) values " + linhas.join(','));
        PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
        EXPECT_EQ(tabela(), esperada) << deixadas;
    }
}

TEST_F(FechamentoRelatorioTest, VendasItensEAvisosNfce)
{
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec(
        "insert into venda (empresa,numero,data,nf,cupomfiscal,tipo,total,descontototal,cliente,vendedor,"
        "operador,maquina) values "
        "('LOJA','VN-00000001/a0'," +
        d +
        ",'10','','1',100,5,'MARIA','JOAO','ANA','a0'),"
        "('LOJA','VN-00000002/a0'," +
        d +
        ",'','77','7',30,0,'JOSE','JOAO','ANA','a0'),"
        "('LOJA','VN-00000003/b1'," +
        d +
        ",'12','','1',999,0,'X','JOAO','ANA','b1'),"
        "('LOJA','VN-00000005/a0'," +
        d + ",'13','','C',888,0,'X','JOAO','ANA','a0')");
    db->exec("insert into vendadet (empresa,numero,maquina,data,tipo,codigo,descricao,qtde,qtderelacionada,"
             "precovenda,total,vldesconto) values "
             "('LOJA','VN-00000001/a0','a0'," +
             d +
             ",'1','1','DIPIRONA',2,6,10,60,1),"
             "('LOJA','VN-00000001/a0','a0'," +
             d +
             ",'1','2','GAZE',4,0,10,40,0),"
             "('LOJA','VN-00000001/a0','a0'," +
             d +
             ",'X','3','CANCELADO',1,0,1,1,0),"
             "('LOJA','VN-00000003/b1','b1'," +
             d + ",'1','1','DIPIRONA',1,0,999,999,0)");
    db->exec("insert into danfe (empresa,numero,maquina,autorizacao,tiponfcnfe,ambiente) values "
             "('LOJA','VN-00000001/a0','a0','NFCEOFFLINE','NFC','2'),"
             "('LOJA','VN-00000002/a0','a0','Pendente Autorização','NFC','1'),"
             "('LOJA','VN-00000003/b1','b1','NFCEOFFLINE','NFC','2')");
    linha("DINHEIRO", 100, "JOAO", "09:15:00");
    // A row whose document only begins with the sale's number still gives its moment.
    linha("( - ) Troco", -1, "", "09:40:00", "ANA", "a0", "LOJA", "VN-00000002/a0-T");
    f.vendas = f.itens = f.avisosNfce = true;
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);

    // Sales and returns of this till, the cash row's moment as their issue, then the paid total.
    EXPECT_EQ(documentos({"numero", "cupomfiscal", "vendedor", "mesa", "emissao"}),
              "VN-00000001/a0/10/JOAO/0/09:15:00=100|VN-00000002/a0/77/JOAO/0/09:40:00=30|"
              "~/~/Total com Pag/0/~=130");
    // Each listed sale carries the till as it was typed.
    EXPECT_EQ(documentos({"numero", "maquina"}), "VN-00000001/a0/A0=100|VN-00000002/a0/A0=30|~/~=130");
    // Items of the listed documents (quantities by their relation), none of another till or cancelled.
    EXPECT_EQ(linhas("I", "concat(numero,':',descricao,':',qtde)", "TotalProdutos"),
              "VN-00000001/a0:DIPIRONA:12.0000=60|VN-00000001/a0:GAZE:4.0000=40");
    EXPECT_EQ(consulta(14), "16"); // items sold
    EXPECT_EQ(consulta(15), "130");
    EXPECT_EQ(consulta(10, 1), "2"); // sales counted
    // The period's discounts: the first sale's 5,00 once, whatever its item rows, and 1,00 on an item.
    EXPECT_EQ(linhas("D", "Tipo", "VlDesconto"), "D=6");
    // The NFC-e not authorised reach the report's last query, this till's only.
    const ResultSet avisos =
        QvDbGlobal().Tmp.query(ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name()).last());
    QStringList vistos;
    for (const auto& row : avisos.rows)
        vistos << row.at(0).value_or(QString());
    EXPECT_EQ(vistos, (QStringList{"NFCe(2) OFF LINE - VN-00000001/a0",
                                   "NFCe(1) Pendente Autorização - VN-00000002/a0"}));
    // ... and stay out of the totals of the payment forms.
    EXPECT_EQ(consulta(13), "100");

    // A company name that would end the quoted text reaches the statements quoted.
    f.empresa = "LOJA' or '1'='1";
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(linhas("C"), "");
    EXPECT_EQ(consulta(17, 2), "LOJA' or '1'='1");
}

// In the shipping edition a document of kind "E" lists every item with the presumed profit as its
// quantity and the rest as its products' total, the plate as the supplier's code, whatever its till;
// another kind's items keep to the till and to the kinds 1 and 7.
TEST_F(FechamentoRelatorioTest, ItensDaExpedicaoPeloLucroPresumido)
{
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec("delete from estoque");
    db->exec("insert into estoque (empresa,codigo,descricao,tipoproduto,fornecedor) values "
             "('LOJA','1','DIPIRONA','Produto','LAB UM')");
    db->exec("insert into venda (empresa,numero,data,tipo,total,cliente,vendedor,operador,maquina,placa) values "
             "('LOJA','VN-00000001/b1'," +
             d + ",'E',90,'MARIA','CARLOS','ANA','b1','ABC1234'),('LOJA','VN-00000002/b1'," + d +
             ",'1',20,'JOSE','JOAO','ANA','b1',''),('LOJA','VN-00000003/a0'," + d +
             ",'1',30,'RUI','JOAO','ANA','a0','')");
    db->exec("insert into vendadet (empresa,numero,maquina,data,tipo,codigo,descricao,qtde,lucropresumido,"
             "precovenda,total) values ('LOJA','VN-00000001/b1','b1'," +
             d + ",'E','1','DIPIRONA',10,4,9,90),('LOJA','VN-00000002/b1','b1'," + d +
             ",'E','1','DIPIRONA',2,0,10,20),('LOJA','VN-00000003/a0','a0'," + d +
             ",'1','1','DIPIRONA',3,0,10,30),('LOJA','VN-00000003/a0','a0'," + d +
             ",'E','1','DIPIRONA',1,0,10,10)");
    linha("DINHEIRO", 30, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000003/a0");
    f.vendas = f.itens = true;
    const char* colunas = "concat(numero,':',qtde,':',totalprodutos,':',coalesce(codigofornecedor,'~'),':',"
                          "coalesce(fornecedor,'~'),':',coalesce(vendedor,'~'))";
    f.edicao = QString::fromUtf8("Expedição");
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(linhas("I", colunas, "Total"),
              "VN-00000001/b1:4.0000:6.0000:ABC1234:LAB UM:CARLOS=90|VN-00000003/a0:3.0000:30.0000::LAB UM:~=30");
    // Only the sale of this till is listed; the kind "E" is not a sale of the list.
    EXPECT_EQ(documentos({"numero"}), "VN-00000003/a0=30|~=30");

    f.edicao.clear();
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(linhas("I", colunas, "Total"), "VN-00000003/a0:3.0000:30.0000::LAB UM:~=30");
}

// Service and production orders with a receivable, the payments of the listed documents in
// detail and in summary, and the documents without payment from their own start day on.
TEST_F(FechamentoRelatorioTest, OrdensPagamentosESemPagamento)
{
    tabelas({"producao", "produtos"});
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    const QString amanha = "'" + hoje.addDays(1).toString("yyyy-MM-dd") + "'";
    db->exec("insert into venda (empresa,numero,data,tipo,total,cliente,vendedor,operador,maquina) values "
             "('LOJA','VN-00000001/a0'," +
             d + ",'1',100,'MARIA','JOAO','ANA','a0'),('LOJA','VN-00000002/a0'," + d +
             ",'1',30,'JOSE','JOAO','ANA','a0'),('LOJA','VN-00000007/a0'," + amanha +
             ",'1',40,'RUI','JOAO','ANA','a0')");
    db->exec("insert into os (empresa,numero,data,tipo,total,cliente,vendedor,operador,maquina) values "
             "('LOJA','OS-00000001/a0'," +
             d + ",'0',50,'ANA PAULA','PEDRO','ANA','a0'),('LOJA','OS-00000002/a0'," + d +
             ",'0',80,'SEM CONTA','PEDRO','ANA','a0'),('LOJA','OS-00000003/a0'," + d +
             ",'C',60,'CANCELADA','PEDRO','ANA','a0')");
    db->exec(
        "insert into osdet (empresa,numero,maquina,data,tipo,codigo,descricao,qtde,precovenda,total) values "
        "('LOJA','OS-00000001/a0','a0'," +
        d + ",'1','9','APLICACAO',1,50,50)");
    db->exec("insert into producao (empresa,numero,data,tipo,total,cliente,vendedor,maquina) values "
             "('LOJA','OP-00000001/a0'," +
             d + ",'Z',70,'LUCAS','PEDRO','a0')");
    db->exec("insert into produtos (empresa,numero,maquina,data,tipo,codigo,descricao,qtde,precovenda,total) "
             "values ('LOJA','OP-00000001/a0','a0'," +
             d + ",'1','5','BOLO',2,35,70)");
    db->exec("insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto,"
             "datadocumento,datavencimento) values "
             "('LOJA','VN-00000001/a0-1','2','DINHEIRO',60,60," +
             d + "," + d + "),('LOJA','VN-00000001/a0-2','2','DINHEIRO',40,40," + d + "," + d +
             "),('LOJA','OS-00000001/a0-1','2','PIX',50,50," + d + "," + d +
             "),('LOJA','OP-00000001/a0-1','2','PIX',70,70," + d + "," + d +
             "),('LOJA','OS-00000003/a0-1','2','PIX',60,60," + d + "," + d + ")");
    linha("DINHEIRO", 100, "JOAO", "09:15:00");
    linha("DINHEIRO", 50, "PEDRO", "10:00:00", "ANA", "a0", "LOJA", "OS-00000001/a0");
    linha("PIX", 40, "PEDRO", "11:00:00", "ANA", "a0", "LOJA", "OP-00000001/a0");
    linha("PIX", 30, "PEDRO", "11:05:00", "ANA", "a0", "LOJA", "OP-00000001/a0"); // paid in two
    f.vendas = f.itens = f.ordensServico = f.ordensProducao = f.semPagamento = f.pagamentos = true;
    f.inicioSemPagamento = hoje.addDays(-1);
    std::set<int> etapas;
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp, [&etapas](int etapa, int, int) { etapas.insert(etapa); });
    EXPECT_EQ(etapas, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // The listed sale without a receivable moves to the unpaid group and leaves the paid total;
    // the unpaid sale after the period is listed too; the order without a receivable is not, nor
    // the cancelled order ("C") whatever its receivable.
    EXPECT_EQ(documentos({"numero", "cliente", "vendedor", "mesa"}),
              "VN-00000001/a0/MARIA/JOAO/0=100|OS-00000001/a0/ANA PAULA/PEDRO/0=50|"
              "OP-00000001/a0/LUCAS/PEDRO/0=70|~/~/Total com Pag/0=220|VN-00000002/a0/JOSE/JOAO/1=30|"
              "VN-00000007/a0/RUI/JOAO/1=40|OS-00000002/a0/SEM CONTA/PEDRO/1=80|~/~/Total sem Pag/1=150");
    EXPECT_EQ(linhas("I", "concat(numero,':',descricao)", "TotalProdutos"),
              "OS-00000001/a0:APLICACAO=50|OP-00000001/a0:BOLO=70");
    EXPECT_EQ(consulta(8), "150"); // the unpaid documents
    EXPECT_EQ(linhas("D"), "");    // every kind listed: the discounts come from the listed rows
    const auto pagamentos = [this] {
        QStringList r;
        for (const auto& row :
             QvDbGlobal()
                 .Tmp.query(ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name()).at(15))
                 .rows)
            r << row.at(0).value_or("-") + "/" + row.at(2).value_or("") + "/" + row.at(1).value_or("") + "=" +
                     QString::number(row.at(5).value_or("0").toDouble());
        return r.join('|');
    };
    // empresa, formapagamento, documento, datadocumento, datavencimento, valorprevisto: the listed
    // documents' receivables each, then their total.
    EXPECT_EQ(pagamentos(), "LOJA/VN-00000001/a0-1/DINHEIRO=60|LOJA/VN-00000001/a0-2/DINHEIRO=40|"
                            "LOJA/OS-00000001/a0-1/PIX=50|LOJA/OP-00000001/a0-1/PIX=70|LOJA/Total/=220");
    // In summary: one line per document and payment form.
    f.pagamentoDetalhado = false;
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(pagamentos(), "LOJA/VN-00000001/a0/DINHEIRO=100|LOJA/OS-00000001/a0/PIX=50|"
                            "LOJA/OP-00000001/a0/PIX=70|LOJA/Total/=220");
    // The orders' payments without the sales listed; a form written in other letters is the same
    // line of its document.
    db->exec("insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto) values "
             "('LOJA','OS-00000001/a0-2','2','pix ',25,25)");
    f.vendas = f.semPagamento = false;
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(pagamentos(), "LOJA/OS-00000001/a0/PIX=75|LOJA/OP-00000001/a0/PIX=70|LOJA/Total/=145");
    DescartarPagamentosFechamento(QvDbGlobal().Tmp);
    EXPECT_EQ(QvDbGlobal().Tmp.query("show tables like '" + TabelaPagamentosFechamento() + "'").rows.size(),
              0u);
}

// A listed sale takes the earliest of its own company's cash rows for its number as its issue
// moment, whichever was written first; a sale without any cash row is listed without one.
TEST_F(FechamentoRelatorioTest, MomentoDaVendaPelasLinhasDoCaixaDaSuaEmpresa)
{
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec("insert into venda (empresa,numero,data,tipo,total,cliente,vendedor,operador,maquina) values "
             "('LOJA','VN-00000001/a0'," +
             d + ",'1',10,'MARIA','JOAO','ANA','a0'),('LOJA','VN-00000002/a0'," + d +
             ",'1',20,'JOSE','JOAO','ANA','a0')");
    linha("DINHEIRO", 5, "JOAO", "11:00:00");
    linha("CARTAO", 5, "JOAO", "10:30:00");
    linha("DINHEIRO", 5, "JOAO", "08:00:00", "ANA", "a0", "FILIAL"); // the same number in another company
    f.vendas = true;
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(documentos({"numero", "emissao"}), "VN-00000001/a0/10:30:00=10|VN-00000002/a0/~=20|~/~=30");
}

// A sale or service order without a cash row of its own number with a moment takes the moment of
// the first row, by document and then moment, whose document begins with its number: in its own
// company, with the number's letters compared as the server compares texts and its '%', '_' and
// backslashes as letters, not wildcards. The report's query and the whole read agree on each.
TEST_F(FechamentoRelatorioTest, MomentoPelaLinhaQueComecaPeloNumero)
{
    struct Linha
    {
        const char* empresa;
        const char* documento;
        const char* hora; // null: a row without a moment
    };
    struct Caso
    {
        const char* numero;
        std::vector<Linha> linhas;
        const char* esperado; // the moment's time, "~" for none
    };
    const Caso casos[] = {
        {"VN-00000002/a0",
         {{"LOJA", "VN-00000002/a0-T", "10:00:00"}, {"LOJA", "VN-00000002/a0-1", "09:30:00"}},
         "09:30:00"},
        {"VN-00000004/a0", {}, "~"},
        // One number the beginning of another's: the first document in order, not the earliest row.
        {"12", {}, "11:00:00"},
        {"123", {{"LOJA", "123", "11:00:00"}, {"LOJA", "1234", "08:00:00"}}, "11:00:00"},
        {"VN%1", {{"LOJA", "VN%01", "12:00:00"}, {"LOJA", "VN%1-B", "13:00:00"}}, "13:00:00"},
        {"VN_2", {{"LOJA", "VNA2", "14:00:00"}}, "~"},
        {"VN\\3", {{"LOJA", "VN3-D", "15:30:00"}, {"LOJA", "VN\\3-C", "15:00:00"}}, "15:00:00"},
        // Its own rows, one without a moment: that row is the first of its number either way.
        {"VN-00000005/a0",
         {{"LOJA", "VN-00000005/a0", "08:00:00"},
          {"LOJA", "VN-00000005/a0", nullptr},
          {"LOJA", "VN-00000005/a0-T", "09:00:00"}},
         "~"},
        {"VN-00000006/a0", {{"FILIAL", "VN-00000006/a0-T", "10:00:00"}}, "~"},
        {"vn-00000007/a0", {{"LOJA", "VN-00000007/A0-T", "10:45:00"}}, "10:45:00"},
    };
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    const auto caixa = [&](const Linha& l) {
        db->exec(
            "insert into caixa (Empresa,DataEmissao,DataHoraEmissao,Cliente,FormaPagamento,Documento,Valor,"
            "Vendedor,Operador,NumeroCaixa) values (" +
            ColocarAspas(l.empresa) + "," + d + "," +
            (l.hora ? d + "+interval time_to_sec(" + ColocarAspas(l.hora) + ") second" : QString("null")) +
            ",'CONSUMIDOR','DINHEIRO'," + ColocarAspas(l.documento) + ",1,'JOAO','ANA','a0')");
    };
    std::map<QString, QString> esperados;
    for (const Caso& c : casos) {
        db->exec(
            "insert into venda (empresa,numero,data,tipo,total,cliente,vendedor,operador,maquina) values "
            "('LOJA'," +
            ColocarAspas(c.numero) + "," + d + ",'1',10,'MARIA','JOAO','ANA','a0')");
        for (const Linha& l : c.linhas)
            caixa(l);
        esperados[c.numero] = c.esperado;
    }
    // Service orders with a receivable, written by the fill itself.
    db->exec(
        "insert into os (empresa,numero,data,nf,tipo,total,descontototal,cliente,vendedor,operador,maquina) "
        "values ('LOJA','OS-00000009/a0'," +
        d + ",'','0',50,0,'ANA PAULA','PEDRO','ANA','a0'),('LOJA','OS_8/a0'," + d +
        ",'','0',60,0,'RITA','PEDRO','ANA','a0')");
    db->exec(
        "insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto,valorreal,"
        "datadocumento,datavencimento,datapagamento) values ('LOJA','OS-00000009/a0-1','2','PIX',50,50,50," +
        d + "," + d + "," + d + "),('LOJA','OS_8/a0-1','2','PIX',60,60,60," + d + "," + d + "," + d + ")");
    caixa({"LOJA", "OS-00000009/a0-T", "16:00:00"});
    caixa({"LOJA", "OSX8/a0-T", "17:00:00"});
    esperados["OS-00000009/a0"] = "16:00:00";
    esperados["OS_8/a0"] = "~";
    f.vendas = f.ordensServico = true;

    // Each listed document's number and the time of its moment, "number=time" joined by "|" in
    // the numbers' order.
    const auto texto = [](const std::map<QString, QString>& m) {
        QStringList l;
        for (const auto& [numero, hora] : m)
            l << numero + "=" + hora;
        return l.join('|').toStdString();
    };
    const auto momentos = [&texto](const ResultSet& r) {
        std::map<QString, QString> m;
        for (const auto& row : r.rows)
            if (row.at(4))
                m[*row.at(4)] = row.at(8) ? row.at(8)->mid(11) : QString("~");
        return texto(m);
    };
    const FechamentoCaixaLido lido = LerFechamentoCaixa(f, QvDbGlobal().Tmp, db->name());
    EXPECT_EQ(momentos(lido.consultas.at(2)), texto(esperados));
    EXPECT_EQ(momentos(QvDbGlobal().Tmp.query(
                  ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name()).at(2))),
              texto(esperados));
}

// A service order of the period is listed when a receivable of its company begins with its
// number, or with its note's number when it has one; a production order paid at the till when
// one begins with either followed by "-". The numbers' letters are compared as the server
// compares texts, their '%', '_' and backslashes as letters, not wildcards.
TEST_F(FechamentoRelatorioTest, OrdensPeloRecebimentoQueComecaPeloNumero)
{
    tabelas({"producao", "produtos"});
    struct Caso
    {
        const char* tabela;
        const char* numero;
        const char* nf;
        const char* empresaRecebimento;
        const char* recebimento;
    };
    const Caso casos[] = {
        {"os", "OS-00000001/a0", "", "LOJA", "OS-00000001/a0-1"},
        {"os", "OS-00000002/a0", "", "LOJA", nullptr},
        {"os", "OS_3/a0", "", "LOJA", "OSX3/a0-1"},
        {"os", "OS%4/a0", "", "LOJA", "OS%4/a0-1"},
        {"os", "OS-00000005/a0", "NF5", "LOJA", "NF5-1"},
        {"os", "OS-00000006/a0", " ", "LOJA", " -1"},
        {"os", "os-00000007/A0", "", "LOJA", "OS-00000007/a0-1"},
        {"os", "OS-00000008/a0", "", "FILIAL", "OS-00000008/a0-1"},
        {"os", "OS\\9/a0", "", "LOJA", "OS\\9/a0"},
        {"producao", "OP-00000001/a0", "", "LOJA", "OP-00000001/a0-1"},
        {"producao", "OP-00000002/a0", "", "LOJA", "OP-00000002/a0X"},
        {"producao", "OP-00000003/a0", "NF3", "LOJA", "NF3-1"},
        {"producao", "OP_00000004/a0", "", "LOJA", "OPX00000004/a0-1"},
    };
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    int total = 1;
    for (const Caso& c : casos) {
        const bool os = QString(c.tabela) == "os";
        db->exec("insert into " + QString(c.tabela) +
                 " (empresa,numero,data,nf,tipo,total,cliente,vendedor," + (os ? "operador," : "") +
                 "maquina) values ('LOJA'," + ColocarAspas(c.numero) + "," + d + "," + ColocarAspas(c.nf) +
                 "," + (os ? "'0'" : "'Z'") + "," + QString::number(total) + ",'CLIENTE','PEDRO'," +
                 (os ? "'ANA'," : "") + "'a0')");
        total *= 2;
        if (c.recebimento)
            db->exec("insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto,"
                     "valorreal,datadocumento,datavencimento,datapagamento) values (" +
                     ColocarAspas(c.empresaRecebimento) + "," + ColocarAspas(c.recebimento) +
                     ",'2','PIX',1,1,1," + d + "," + d + "," + d + ")");
        if (!os)
            db->exec(
                "insert into caixa (Empresa,DataEmissao,DataHoraEmissao,Cliente,FormaPagamento,Documento,"
                "Valor,Vendedor,Operador,NumeroCaixa) values ('LOJA'," +
                d + "," + d + "+interval 10 hour,'CONSUMIDOR','PIX'," + ColocarAspas(c.numero) +
                ",1,'PEDRO','ANA','a0')");
    }
    f.ordensServico = f.ordensProducao = true;
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(
        linhas("G", "Numero", "Total").toStdString(),
        "OS%4/a0=8|OS-00000001/a0=1|OS-00000005/a0=16|os-00000007/A0=64|OS\\9/a0=256|OP-00000001/a0=512|"
        "OP-00000003/a0=2048|=2905");
}

// A sale goes to the documents without payment when no receivable of its company begins with its
// number (its first instalment or any other), the number's letters compared as the server
// compares texts and its '%', '_' and backslashes as letters, not wildcards: a listed sale and
// one of a later day alike, and the report's query, the whole read and the unpaid total agree.
TEST_F(FechamentoRelatorioTest, SemPagamentoPeloRecebimentoQueComecaPeloNumero)
{
    tabelas({"producao", "produtos"});
    struct Caso
    {
        const char* numero;
        int dia;
        const char* empresaRecebimento;
        const char* recebimento;
        const char* mesa; // the group it is listed in, "-" for none
    };
    const Caso casos[] = {
        {"VN-00000001/a0", 0, "LOJA", "VN-00000001/a0-1", "0"},
        {"VN-00000002/a0", 0, "LOJA", "VN-00000002/a0-2", "0"},
        {"VN-00000003/a0", 0, "LOJA", nullptr, "1"},
        {"12", 0, "LOJA", "123-1", "0"},
        {"VN_4", 0, "LOJA", "VNX4-1", "1"},
        {"VN\\5", 0, "LOJA", "VN\\5-1", "0"},
        {"VN-00000006/a0", 0, "FILIAL", "VN-00000006/a0-1", "1"},
        {"vn-00000007/a0", 0, "LOJA", "VN-00000007/A0-1", "0"},
        {"VN%8", 0, "LOJA", "VN%8-1", "0"},
        {"VN-00000009/a0", 1, "LOJA", nullptr, "1"},
        {"VN-00000010/a0", 1, "LOJA", "VN-00000010/a0-1", "-"},
    };
    const auto dia = [this](int n) { return "'" + hoje.addDays(n).toString("yyyy-MM-dd") + "'"; };
    std::map<QString, QString> esperados;
    int total = 1, semPagar = 0;
    for (const Caso& c : casos) {
        db->exec(
            "insert into venda (empresa,numero,data,tipo,total,cliente,vendedor,operador,maquina) values "
            "('LOJA'," +
            ColocarAspas(c.numero) + "," + dia(c.dia) + ",'1'," + QString::number(total) +
            ",'MARIA','JOAO','ANA','a0')");
        if (c.recebimento)
            db->exec("insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto,"
                     "valorreal,datadocumento,datavencimento,datapagamento) values (" +
                     ColocarAspas(c.empresaRecebimento) + "," + ColocarAspas(c.recebimento) +
                     ",'2','PIX',1,1,1," + dia(0) + "," + dia(0) + "," + dia(0) + ")");
        if (QString(c.mesa) != "-")
            esperados[c.numero] = c.mesa;
        if (QString(c.mesa) == "1")
            semPagar += total;
        total *= 2;
    }
    f.vendas = f.semPagamento = true;
    f.inicioSemPagamento = hoje;

    // Each listed document's number and group, "number=group" joined by "|" in the numbers' order.
    const auto grupos = [](const ResultSet& r) {
        std::map<QString, QString> m;
        for (const auto& row : r.rows)
            if (row.at(4))
                m[*row.at(4)] = row.at(2).value_or("~");
        QStringList l;
        for (const auto& [numero, mesa] : m)
            l << numero + "=" + mesa;
        return l.join('|').toStdString();
    };
    QStringList l;
    for (const auto& [numero, mesa] : esperados)
        l << numero + "=" + mesa;
    const std::string esperado = l.join('|').toStdString();
    const FechamentoCaixaLido lido = LerFechamentoCaixa(f, QvDbGlobal().Tmp, db->name());
    EXPECT_EQ(grupos(lido.consultas.at(2)), esperado);
    EXPECT_EQ(grupos(QvDbGlobal().Tmp.query(
                  ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name()).at(2))),
              esperado);
    // And in the same order, each group in the order of the sales' day and number.
    const auto ordem = [](const ResultSet& r) {
        QStringList l;
        for (const auto& row : r.rows)
            l << row.at(4).value_or("~") + "=" + row.at(2).value_or("~");
        return l.join('|').toStdString();
    };
    EXPECT_EQ(ordem(lido.consultas.at(2)),
              ordem(QvDbGlobal().Tmp.query(
                  ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name()).at(2))));
    EXPECT_EQ(lido.consultas.at(7).rows.at(0).at(0).value_or("~").toDouble(), semPagar);
    EXPECT_EQ(consulta(8), QString::number(semPagar));

    // The listed documents' receivables by the same rule, in the documents' order.
    f.pagamentos = true;
    const FechamentoCaixaLido comPagamentos = LerFechamentoCaixa(f, QvDbGlobal().Tmp, db->name());
    QStringList recebimentos;
    for (const auto& row : comPagamentos.consultas.at(15).rows)
        recebimentos << row.at(2).value_or("~");
    EXPECT_EQ(recebimentos.join('|').toStdString(),
              "123-1|VN%8-1|VN-00000001/a0-1|VN-00000002/a0-2|VN-00000007/A0-1|VN\\5-1|Total");
    DescartarPagamentosFechamento(QvDbGlobal().Tmp);
}

// The till is chosen on the server: its case does not matter, another till's rows stay out.
TEST_F(FechamentoRelatorioTest, CaixaEscolhidoPeloServidor)
{
    const std::pair<const char*, double> linhasCaixa[] = {{"a0", 1}, {"A0", 2}, {"b1", 4}, {"a1", 8}};
    for (const auto& [caixa, valor] : linhasCaixa)
        linha("DINHEIRO", valor, "", "10:00:00", "ANA", caixa);
    const std::tuple<const char*, int, const char*> casos[] = {
        {" A0 ", 2, "DINHEIRO=3"}, {"b1", 1, "DINHEIRO=4"}, {"", 4, "DINHEIRO=15"}, {"c9", 0, ""}};
    for (const auto& [caixa, usadas, totais] : casos) {
        f.maquina = caixa;
        EXPECT_EQ(PreencherFechamentoCaixa(f, QvDbGlobal().Tmp), usadas) << caixa;
        EXPECT_EQ(linhas("C"), totais) << caixa;
    }
}

// The report's single figures, each by its own condition over the listed rows: returned and sold
// items, discounts, orders, tagged movements, withdrawals and a salesperson named as a payment
// form of the shop.
TEST_F(FechamentoRelatorioTest, FigurasDoResumo)
{
    tabelas({"producao", "produtos"});
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec("insert into venda (empresa,numero,data,tipo,total,descontototal,cliente,vendedor,operador,"
             "maquina) values ('LOJA','VN-00000001/a0'," +
             d + ",'1',100,5,'MARIA','JOAO','ANA','a0'),('LOJA','DV-00000001/a0'," + d +
             ",'7',20,0,'MARIA','JOAO','ANA','a0')");
    db->exec("insert into vendadet (empresa,numero,maquina,data,tipo,codigo,descricao,qtde,qtderelacionada,"
             "precovenda,total,desconto,vldesconto) values ('LOJA','VN-00000001/a0','a0'," +
             d + ",'1','1','DIPIRONA',2,0,30,60,1.5,1),('LOJA','VN-00000001/a0','a0'," + d +
             ",'1','2','GAZE',1,0,40,40,0,0),('LOJA','DV-00000001/a0','a0'," + d +
             ",'7','1','DIPIRONA',3,0,10,20,0,0)");
    db->exec("insert into os (empresa,numero,data,tipo,total,cliente,vendedor,operador,maquina) values "
             "('LOJA','OS-00000001/a0'," +
             d + ",'0',50,'ANA PAULA','PEDRO','ANA','a0')");
    db->exec("insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto) values "
             "('LOJA','OS-00000001/a0-1','2','PIX',50,50)");
    db->exec("insert into formapag (descricao) values ('PIX')");
    linha(" CAIXA INICIAL", 100, "DINHEIRO", "08:00:00", "ANA", "a0", "LOJA", "CI-1");
    linha("DINHEIRO", 100, "JOAO", "09:00:00");
    linha("( # ) AJUSTE", 7, "", "09:30:00", "ANA", "a0", "LOJA", "AJ-1");
    linha("PIX", 15, "PIX", "10:00:00", "ANA", "a0", "LOJA", "OS-00000001/a0");
    linha("( - ) SANGRIA", -30, "DINHEIRO", "11:00:00", "ANA", "a0", "LOJA", "SAI-1");
    // The return's cash rows, the later one written first: its issue is the earlier moment.
    linha("DINHEIRO", 0, "", "10:30:00", "ANA", "a0", "LOJA", "DV-00000001/a0");
    linha("DINHEIRO", 0, "", "10:20:00", "ANA", "a0", "LOJA", "DV-00000001/a0");
    f.vendas = f.itens = f.ordensServico = true;
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);

    struct Figura
    {
        int consulta;
        int coluna;
        const char* esperado;
    };
    const Figura figuras[] = {
        {5, 0, "1.5"},                     // the items' discount rates
        {6, 0, "100"},                     // the opening float
        {8, 0, "50"},                      // the service orders
        {8, 1, "OS / OP R$"}, {9, 0, "3"}, // returned items
        {10, 0, "6"},                      // every listed discount: the sale's 5 and the item's 1
        {10, 1, "1"},                      // sales counted, the return left out
        {11, 0, "-30"},                    // withdrawals
        {12, 0, "200"},                    // salespeople, without the one named as a payment form
        {13, 0, "185"},                    // payment forms, without the tagged movements
        {14, 0, "3"},                      // items sold
        {15, 0, "100"},                    // sales
        {18, 0, "3"},         {19, 0, "-30"},
    };
    for (const Figura& x : figuras)
        EXPECT_EQ(consulta(x.consulta, x.coluna), x.esperado) << "query " << x.consulta;
    EXPECT_EQ(linhas("E"), "DINHEIRO=100|JOAO=100|PIX=15");
    EXPECT_EQ(documentos({"numero", "emissao"}),
              "DV-00000001/a0/10:20:00=20|VN-00000001/a0/09:00:00=100|OS-00000001/a0/10:00:00=50|~/~=170");
    // The listings keep every row of their kind, in the order written.
    EXPECT_EQ(consulta(2), "DINHEIRO");
    EXPECT_EQ(linhas("I", "concat(numero,':',descricao)", "qtde"),
              "DV-00000001/a0:DIPIRONA=3|VN-00000001/a0:DIPIRONA=2|VN-00000001/a0:GAZE=1");
    const ResultSet itens =
        QvDbGlobal().Tmp.query(ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name()).at(3));
    ASSERT_EQ(itens.rows.size(), 3u);
    EXPECT_EQ(itens.rows.front().at(0).value_or(QString()), "DV-00000001/a0");
    EXPECT_EQ(consulta(7), "-30");

    // Without the orders the discounts come from the period's sales (the header's 5,00 once, the
    // item's 1,00), and the unpaid documents' figure replaces the orders' one.
    f.ordensServico = false;
    f.semPagamento = true;
    f.inicioSemPagamento = hoje;
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(consulta(8, 1), "OP sem pag");
    EXPECT_EQ(consulta(8), "120");
    EXPECT_EQ(consulta(10), "6");
}

// Without a company filter, two companies' sales may carry one number: the one without any
// receivable moves to the documents without payment, the other stays paid.
TEST_F(FechamentoRelatorioTest, SemPagamentoPelaEmpresaENumero)
{
    tabelas({"producao"});
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec("insert into venda (empresa,numero,data,tipo,total,cliente,vendedor,operador,maquina) values "
             "('LOJA','VN-00000001/a0'," + d + ",'1',100,'MARIA','JOAO','ANA','a0'),"
             "('FILIAL','VN-00000001/a0'," + d + ",'1',7,'JOSE','JOAO','ANA','a0')");
    db->exec("insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto) values "
             "('LOJA','VN-00000001/a0-1','2','DINHEIRO',100,100)");
    linha("DINHEIRO", 100, "JOAO", "09:15:00");
    linha("DINHEIRO", 7, "JOAO", "09:20:00", "ANA", "a0", "FILIAL");
    f.empresa.clear();
    f.vendas = f.semPagamento = true;
    f.inicioSemPagamento = hoje;
    for (int vez = 0; vez < 2; ++vez) { // the order the sales were posted in does not matter
        PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
        EXPECT_EQ(documentos({"empresa", "numero", "vendedor", "mesa"}),
                  "LOJA/VN-00000001/a0/JOAO/0=100|~/~/Total com Pag/0=100|FILIAL/VN-00000001/a0/JOAO/1=7|"
                  "~/~/Total sem Pag/1=7");
        EXPECT_EQ(consulta(8), "7");
        EXPECT_EQ(consulta(15), "107");
        db->exec("update venda set recno=recno+10 where empresa='LOJA'");
    }
}

// The closing report's work over 100,000 cash rows and 20,000 sales against one aggregate query
// over the same rows (goal: at most 2 s and 5 times the query). Prints the medians of five runs.
// The whole report read at once (the listed sales on a connection of their own while the fill
// runs) gives every query's columns and rows as reading each query after the fill does, over
// paid and unpaid sales and orders; a sale posted once the fill has begun is neither listed nor
// counted, and a failed read of the sales fails the whole read with the server's own error.
TEST_F(FechamentoRelatorioTest, LeituraInteiraIgualAsConsultasEmSequencia)
{
    tabelas({"producao", "produtos"});
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec("insert into venda (empresa,numero,data,emissao,nf,cupomfiscal,tipo,total,descontototal,cliente,"
             "vendedor,operador,maquina) values "
             "('LOJA','VN-00000002/a0'," +
             d + "," + d +
             ",'10','','1',100,5,'MARIA','JOAO','ANA','a0'),"
             "('LOJA','VN-00000001/a0'," +
             d + "," + d +
             ",'','77','7',30,0,'JOSE','JOAO','ANA','a0'),"
             "('LOJA','VN-00000003/a0'," +
             d + "," + d +
             ",'123456789012','','1',45.5,1.25,'SEM RECEBER',"
             "'BIA','ANA','a0'),"
             "('LOJA','VN-00000004/b1'," +
             d + "," + d + ",'12','','1',999,0,'X','JOAO','ANA','b1')");
    db->exec(
        "insert into os (empresa,numero,data,nf,tipo,total,descontototal,cliente,vendedor,operador,maquina) "
        "values ('LOJA','OS-00000001/a0'," +
        d +
        ",'','0',50,0,'ANA PAULA','PEDRO','ANA','a0'),"
        "('LOJA','OS-00000002/a0'," +
        d + ",'','0',80,0,'SEM CONTA','PEDRO','ANA','a0')");
    db->exec(
        "insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto,valorreal,"
        "datadocumento,datavencimento,datapagamento) values "
        "('LOJA','VN-00000002/a0-1','2','DINHEIRO',100,100,100," +
        d + "," + d + "," + d +
        "),"
        "('LOJA','VN-00000001/a0-1','2','PIX',30,30,30," +
        d + "," + d + "," + d +
        "),"
        "('LOJA','OS-00000001/a0-1','2','PIX',50,50,50," +
        d + "," + d + "," + d + ")");
    linha("DINHEIRO", 100, "JOAO", "09:15:00", "ANA", "a0", "LOJA", "VN-00000002/a0");
    linha("PIX", 30, "JOAO", "08:00:00", "ANA", "a0", "LOJA", "VN-00000001/a0-1");
    linha("PIX", 50, "PEDRO", "13:00:00", "ANA", "a0", "LOJA", "OS-00000001/a0");
    f.vendas = f.itens = f.ordensServico = f.semPagamento = f.pagamentos = true;
    f.inicioSemPagamento = hoje;

    // A paid sale of this till and day, posted on another connection as soon as the fill tells
    // its first stage: after the last sale the read counts.
    bool postada = false;
    const auto postarVenda = [&](int, int, int) {
        if (std::exchange(postada, true))
            return;
        db->exec(
            "insert into venda (empresa,numero,data,emissao,tipo,total,cliente,vendedor,operador,maquina) "
            "values ('LOJA','VN-00000009/a0'," +
            d + "," + d + ",'1',7,'TARDE','JOAO','ANA','a0')");
        db->exec("insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto,"
                 "valorreal,datadocumento,datavencimento,datapagamento) values "
                 "('LOJA','VN-00000009/a0-1','2','PIX',7,7,7," +
                 d + "," + d + "," + d + ")");
    };
    const FechamentoCaixaLido lido = LerFechamentoCaixa(f, QvDbGlobal().Tmp, db->name(), postarVenda);
    ASSERT_TRUE(postada);
    const QStringList consultas = ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name());
    ASSERT_EQ(lido.consultas.size(), size_t(consultas.size()));
    const auto texto = [](const ResultSet& r) {
        QStringList linhas;
        QStringList colunas;
        for (const auto& c : r.columns)
            colunas << c.name + ":" + QString::number(c.type) + ":" + QString::number(c.length);
        linhas << colunas.join(',');
        for (const auto& row : r.rows) {
            QStringList celulas;
            for (const auto& v : row)
                celulas << v.value_or("~");
            linhas << celulas.join(';');
        }
        return linhas.join(" | ").toStdString();
    };
    for (int i = 0; i < consultas.size(); ++i)
        EXPECT_EQ(texto(lido.consultas[size_t(i)]), texto(QvDbGlobal().Tmp.query(consultas.at(i)))) << i + 1;
    const std::string lista = texto(lido.consultas[2]);
    EXPECT_NE(lista.find("VN-00000003/a0"), std::string::npos); // the unpaid sale, in the second group
    EXPECT_NE(lista.find("OS-00000002/a0"), std::string::npos);
    EXPECT_EQ(lista.find("VN-00000009/a0"), std::string::npos) << lista;
    const auto vendasContadas = [](const FechamentoCaixaLido& l) {
        return l.consultas.at(9).rows.at(0).at(1).value_or(QString()).toInt();
    };
    DescartarPagamentosFechamento(QvDbGlobal().Tmp);

    // Read again, the sale is there and counted: it was one the list would show.
    const FechamentoCaixaLido depois = LerFechamentoCaixa(f, QvDbGlobal().Tmp, db->name());
    EXPECT_NE(texto(depois.consultas[2]).find("VN-00000009/a0"), std::string::npos);
    EXPECT_EQ(vendasContadas(depois), vendasContadas(lido) + 1);
    DescartarPagamentosFechamento(QvDbGlobal().Tmp);

    // The sales read from a database that is not there: the same error as the list's own query.
    QString esperado;
    try {
        QvDbGlobal().Tmp.query(ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), "semtal").at(2));
    } catch (const SqlError& e) {
        esperado = e.message();
    }
    ASSERT_FALSE(esperado.isEmpty());
    try {
        LerFechamentoCaixa(f, QvDbGlobal().Tmp, "semtal");
        ADD_FAILURE() << "read without its sales";
    } catch (const SqlError& e) {
        EXPECT_EQ(e.message(), esperado);
    }
    DescartarPagamentosFechamento(QvDbGlobal().Tmp);
}

// The benchmarks' day: 100,000 cash rows of 20,000 documents (four forms, a withdrawal among
// them) and the sales asked for, numbered as the cash rows' documents.
class FechamentoRelatorioBenchmark : public FechamentoRelatorioTest
{
protected:
    QString diaSql() const { return "'" + hoje.toString("yyyy-MM-dd") + "'"; }
    // The numbers 0 to 99,999 as the rows of a derived table `s`, column `n`.
    static QString numeros()
    {
        const QString digitos = "(select 0 d union all select 1 union all select 2 union all select 3 union "
                                "all select 4 union all select 5 union all select 6 union all select 7 union "
                                "all select 8 union all select 9)";
        return "(select a.d + 10*b.d + 100*c.d + 1000*e.d + 10000*g.d n from " + digitos + " a," + digitos +
               " b," + digitos + " c," + digitos + " e," + digitos + " g) s";
    }
    void linhasDoCaixa()
    {
        db->exec("insert into caixa (Empresa,DataEmissao,DataHoraEmissao,Cliente,FormaPagamento,Documento,"
                 "Valor,Vendedor,Operador,NumeroCaixa) select 'LOJA'," +
                 diaSql() + ",timestamp(" + diaSql() +
                 ") + interval (n % 86000) second,'CONSUMIDOR',elt(1 + n % 4,'DINHEIRO','CARTAO','PIX','( - "
                 ") SANGRIA'),concat('VN-',lpad(n % 20000,8,'0'),'/a0'),1 + n % 50,elt(1 + n % "
                 "3,'JOAO','BIA','DINHEIRO'),'ANA','a0' from " +
                 numeros());
    }
    // The sales whose number `n` satisfies `onde`.
    void vendas(const QString& onde)
    {
        db->exec("insert into venda (empresa,numero,data,nf,tipo,total,cliente,vendedor,operador,maquina) "
                 "select 'LOJA',concat('VN-',lpad(n,8,'0'),'/a0')," +
                 diaSql() + ",'1','1',10 + n % 90,'MARIA','JOAO','ANA','a0' from " + numeros() + " where " +
                 onde);
    }
    static qint64 mediana(std::vector<qint64> v)
    {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    // The report's period and company, as the comparison's aggregate query reads the cash rows.
    QString periodo() const
    {
        return " where c.DataHoraEmissao>=" + Momento(f.inicio) +
               " and c.DataHoraEmissao<=" + Momento(f.fim) + " and c.empresa='LOJA'";
    }
};

TEST_F(FechamentoRelatorioBenchmark, DISABLED_BenchmarkFechamentoSobreCemMilLinhas)
{
    linhasDoCaixa();
    vendas("n < 20000");
    ASSERT_EQ(count("select count(*) from caixa"), 100000);
    f.vendas = f.itens = true;
    // The comparison reads the same rows as the report, the cash rows and the sales, in one
    // aggregate query; the cash rows alone are timed too.
    const QString periodo = this->periodo(), dia = diaSql();
    // The report as the window reads it (the listed sales beside the fill); then the same fill and
    // queries one after the other, split into the fill, the list of documents (the third query)
    // and the rest, so that a run shows where the time goes and what reading beside saves.
    std::vector<qint64> relatorio, emSequencia, consulta, soCaixa, preenchimento, documentos;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t, parte;
        t.start();
        const FechamentoCaixaLido lido = LerFechamentoCaixa(f, QvDbGlobal().Tmp, db->name());
        relatorio.push_back(t.elapsed());
        ASSERT_EQ(lido.consultas.at(2).rows.size(), size_t(20001));
        t.restart();
        parte.start();
        PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
        preenchimento.push_back(parte.restart());
        const QStringList consultas = ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name());
        for (int n = 0; n < consultas.size(); ++n) {
            if (n == 2)
                parte.restart();
            QvDbGlobal().Tmp.query(consultas.at(n));
            if (n == 2)
                documentos.push_back(parte.elapsed());
        }
        emSequencia.push_back(t.elapsed());
        t.restart();
        db->value(
            "select c.formapagamento,sum(c.valor),(select sum(v.total) from venda v where v.empresa='LOJA' "
            "and v.data=" +
            dia + ") from caixa c" + periodo + " group by c.formapagamento");
        consulta.push_back(t.elapsed());
        t.restart();
        db->value("select sum(c.valor) from caixa c" + periodo + " group by c.formapagamento");
        soCaixa.push_back(t.elapsed());
    }
    const qint64 r = mediana(relatorio), q = std::max<qint64>(1, mediana(consulta)),
                 c = std::max<qint64>(1, mediana(soCaixa));
    std::printf("closing report: %lld ms; aggregate query over the cash rows and the sales: %lld ms, ratio "
                "%.1f; over the cash rows alone: %lld ms, ratio %.1f\n",
                (long long)r, (long long)q, double(r) / double(q), (long long)c, double(r) / double(c));
    std::printf("goal: the report at most 1.5 times the aggregate query over the cash rows and the sales\n");
    std::printf("in sequence: %lld ms, ratio %.1f (the fill %lld ms, the list of documents %lld ms)\n",
                (long long)mediana(emSequencia), double(mediana(emSequencia)) / double(q),
                (long long)mediana(preenchimento), (long long)mediana(documentos));
}

// The listed sales of the benchmark above with a few sales on credit among them, which have no
// cash row of their own number: each such sale looks for a cash row whose document only begins
// with its number, over the company's cash rows. The report is timed without and with them,
// beside the same aggregate query, so that a run shows what those few sales cost.
TEST_F(FechamentoRelatorioBenchmark, DISABLED_BenchmarkFechamentoComVendasSemLinhaDoCaixa)
{
    linhasDoCaixa();
    vendas("n < 20000");
    f.vendas = f.itens = true;
    const QString periodo = this->periodo(), dia = diaSql();
    const auto medir = [&](size_t listadas) {
        std::vector<qint64> relatorio, consulta;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            const FechamentoCaixaLido lido = LerFechamentoCaixa(f, QvDbGlobal().Tmp, db->name());
            relatorio.push_back(t.elapsed());
            EXPECT_EQ(lido.consultas.at(2).rows.size(), listadas + 1);
            t.restart();
            db->value("select c.formapagamento,sum(c.valor),(select sum(v.total) from venda v where "
                      "v.empresa='LOJA' and v.data=" +
                      dia + ") from caixa c" + periodo + " group by c.formapagamento");
            consulta.push_back(t.elapsed());
        }
        return std::pair{mediana(relatorio), std::max<qint64>(1, mediana(consulta))};
    };
    const auto [sem, q1] = medir(20000);
    vendas("n >= 30000 and n < 30200");
    const auto [com, q2] = medir(20200);
    std::printf("closing report over 20,000 sales with their own cash rows: %lld ms, ratio %.1f to the "
                "aggregate query (%lld ms)\n",
                (long long)sem, double(sem) / double(q1), (long long)q1);
    std::printf("with 200 more sales on credit, without a cash row of their own number: %lld ms, ratio %.1f "
                "(%lld ms); %.2f ms more for each such sale\n",
                (long long)com, double(com) / double(q2), (long long)q2, double(com - sem) / 200.0);
}

// The documents without payment asked for over the benchmarks' cash rows, with the last 2,000 of
// 20,000 sales of the company listed and a receivable for each of the 20,000 but one in a hundred:
// a listed sale is without payment when no receivable of its company begins with its number. The
// report is timed beside the same aggregate query, with what it costs for each listed sale, and
// then with the listed documents' receivables asked for too.
TEST_F(FechamentoRelatorioBenchmark, DISABLED_BenchmarkFechamentoSemPagamentoSobreVinteMilRecebimentos)
{
    tabelas({"producao", "produtos"});
    linhasDoCaixa();
    vendas("n >= 18000 and n < 20000");
    const QString dia = diaSql();
    db->exec(
        "insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto,valorreal,"
        "datadocumento,datavencimento,datapagamento) select 'LOJA',concat('VN-',lpad(n,8,'0'),'/a0-1'),'2',"
        "'PIX',1,1,1," +
        dia + "," + dia + "," + dia + " from " + numeros() + " where n < 20000 and n % 100 <> 0");
    ASSERT_EQ(count("select count(*) from recpag"), 19800);
    f.vendas = f.itens = f.semPagamento = true;
    f.inicioSemPagamento = hoje;
    const QString periodo = this->periodo();
    const auto medir = [&](size_t recebimentos) {
        std::vector<qint64> relatorio, consulta;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            const FechamentoCaixaLido lido = LerFechamentoCaixa(f, QvDbGlobal().Tmp, db->name());
            relatorio.push_back(t.elapsed());
            EXPECT_EQ(lido.consultas.at(2).rows.size(), size_t(2002)); // and the two totals
            EXPECT_EQ(lido.consultas.at(15).rows.size(), recebimentos);
            DescartarPagamentosFechamento(QvDbGlobal().Tmp);
            t.restart();
            db->value("select c.formapagamento,sum(c.valor),(select sum(v.total) from venda v where "
                      "v.empresa='LOJA' "
                      "and v.data=" +
                      dia + ") from caixa c" + periodo + " group by c.formapagamento");
            consulta.push_back(t.elapsed());
        }
        return std::pair{mediana(relatorio), std::max<qint64>(1, mediana(consulta))};
    };
    const auto [r, q] = medir(0);
    std::printf(
        "closing report with the documents without payment over 2,000 listed sales and 19,800 "
        "receivables: %lld ms, ratio %.1f to the aggregate query (%lld ms); %.3f ms for each listed sale\n",
        (long long)r, double(r) / double(q), (long long)q, double(r) / 2000.0);
    f.pagamentos = true;
    const auto [rp, qp] = medir(1980 + 1); // and their total
    std::printf("and with the listed documents' receivables: %lld ms, ratio %.1f (%lld ms); %.3f ms for each "
                "listed sale\n",
                (long long)rp, double(rp) / double(qp), (long long)qp, double(rp) / 2000.0);
}

// The movement report over 2,000 sales of the day among 100,000 receivables of 20,000 documents
// (five each, two types in three counted), beside a plain aggregate of the same receivables.
TEST_F(FechamentoRelatorioBenchmark, DISABLED_BenchmarkMovimentoXSobreCemMilRecebimentos)
{
    vendas("n < 2000");
    db->exec("insert into recpag (empresa,documento,tipo,tipolancamento,formapagamento,valororiginal) "
             "select 'LOJA',concat('VN-',lpad(n % 20000,8,'0'),'/a0-',1 + n div 20000),elt(1 + n % "
             "3,'2','4','1'),'NORMAL',elt(1 + n % 4,'DINHEIRO','CARTAO','PIX','BOLETO'),1 + n % 50 + 0.25 "
             "from " +
             numeros());
    ASSERT_EQ(count("select count(*) from recpag"), 100000);
    const QString dia = hoje.toString("dd/MM/yyyy");
    std::vector<qint64> relatorio, consulta;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const QStringList l =
            RelatorioMovimentoX("LOJA", dia, dia, "ANA", "a0", QDateTime(hoje, QTime(18, 5)));
        relatorio.push_back(t.elapsed());
        const qsizetype meios = l.indexOf("------------MEIOS DE PAGAMENTOS-----------");
        ASSERT_GE(meios, 0);
        EXPECT_EQ(l.size() - meios - 4, 6); // four forms and the total
        t.restart();
        db->value("select formapagamento,sum(coalesce(valororiginal,0)) from recpag where empresa='LOJA' and "
                  "locate(tipo,'2,4')>0 group by formapagamento order by formapagamento");
        consulta.push_back(t.elapsed());
    }
    const qint64 r = mediana(relatorio);
    const qint64 q = std::max<qint64>(1, mediana(consulta));
    std::printf("movement report over 2,000 sales and 100,000 receivables: %lld ms, ratio %.1f to the "
                "aggregate of the receivables (%lld ms); %.3f ms for each sale\n",
                (long long)r, double(r) / double(q), (long long)q, double(r) / 2000.0);
}

// Every dataset of the report, row by row as the server gives it (dates as D-1, D and D+1), over
// one seeded day and three sets of options: how the report is built may change, what it shows
// may not.
TEST_F(FechamentoRelatorioTest, CadaConsultaMantemSeuConteudo)
{
    tabelas({"producao", "produtos"});
    db->exec("delete from estoque");
    const auto dia = [this](int n) { return "'" + hoje.addDays(n).toString("yyyy-MM-dd") + "'"; };
    const QString d = dia(0);
    db->exec("insert into venda (empresa,numero,data,emissao,nf,cupomfiscal,tipo,total,descontototal,cliente,"
             "vendedor,operador,maquina) values "
             "('LOJA','VN-00000001/a0'," +
             d + "," + d +
             "+interval 9 hour,'10','','1',100,5,'MARIA','JOAO','ANA','a0'),"
             "('LOJA','VN-00000002/a0'," +
             d + "," + d +
             "+interval 10 hour,'','77','7',30,0,'JOSE','JOAO','ANA','a0'),"
             "('LOJA','VN-00000003/b1'," +
             d + "," + d +
             ",'12','','1',999,0,'X','JOAO','ANA','b1'),"
             "('LOJA','VN-00000005/a0'," +
             d + "," + d +
             ",'13','','C',888,0,'X','JOAO','ANA','a0'),"
             "('LOJA','VN-00000006/a0'," +
             d + "," + d +
             "+interval 11 hour,'123456789012','','1',45.5,1.25,"
             "'SEM RECEBER','BIA','ANA','a0'),"
             "('LOJA','VN-00000007/a0'," +
             dia(1) + "," + dia(1) +
             ",'','','1',40,0,'RUI','JOAO','ANA','a0'),"
             "('FILIAL','VN-00000001/a0'," +
             d + "," + d +
             "+interval 8 hour,'','','1',70,2,'OUTRA','JOAO','ANA','a0'),"
             "('LOJA','VN-00000008/a0'," +
             d + "," + d +
             "+interval 12 hour,'','','1',12,0,'LIA','JOAO','BIA','a0'),"
             "('LOJA','VN-00000009/a0'," +
             dia(-1) + "," + d + "+interval 1 hour,'','','1',15,0,'ONTEM','JOAO','ANA','a0')");
    db->exec("insert into vendadet (empresa,numero,maquina,data,tipo,codigo,descricao,qtde,qtderelacionada,"
             "precovenda,total,desconto,vldesconto,codigofornecedor) values "
             "('LOJA','VN-00000001/a0','a0'," + d + ",'1','1','DIPIRONA',2,6,10,60,1.5,1,'F1'),"
             "('LOJA','VN-00000001/a0','a0'," + d + ",'1','2','GAZE',4,0,10,40,0,0,''),"
             "('LOJA','VN-00000001/a0','a0'," + d + ",'X','3','CANCELADO',1,0,1,1,0,0,''),"
             "('LOJA','VN-00000002/a0','a0'," + d + ",'7','1','DIPIRONA',3,0,10,30,0,0,''),"
             "('LOJA','VN-00000003/b1','b1'," + d + ",'1','1','DIPIRONA',1,0,999,999,0,0,''),"
             "('LOJA','VN-00000006/a0','a0'," + d + ",'1','2','GAZE',5,0,9.1,45.5,0,0.25,''),"
             "('FILIAL','VN-00000001/a0','a0'," + d + ",'1','2','GAZE',7,0,10,70,0,0,'')");
    db->exec("insert into estoque (empresa,codigo,descricao,tipoproduto,fornecedor) values "
             "('LOJA','1','DIPIRONA','0','LAB UM'),('LOJA','2','GAZE','0','LAB DOIS')");
    db->exec("insert into os (empresa,numero,data,nf,tipo,total,descontototal,cliente,vendedor,operador,maquina) "
             "values ('LOJA','OS-00000001/a0'," + d + ",'','0',50,0,'ANA PAULA','PEDRO','ANA','a0'),"
             "('LOJA','OS-00000002/a0'," + d + ",'','0',80,0,'SEM CONTA','PEDRO','ANA','a0'),"
             "('LOJA','OS-00000003/a0'," + d + ",'','C',60,0,'CANCELADA','PEDRO','ANA','a0'),"
             "('LOJA','OS-00000004/a0'," + d + ",'NF44','0',33,3,'PELA NOTA','PEDRO','ANA','a0')");
    db->exec("insert into osdet (empresa,numero,maquina,data,tipo,codigo,descricao,qtde,precovenda,total) values "
             "('LOJA','OS-00000001/a0','a0'," + d + ",'1','9','APLICACAO',1,50,50)");
    db->exec("insert into producao (empresa,numero,data,tipo,total,cliente,vendedor,maquina) values "
             "('LOJA','OP-00000001/a0'," + d + ",'Z',70,'LUCAS','PEDRO','a0'),"
             "('LOJA','OP-00000002/a0'," + d + ",'Z',25,'SEM PAGAR','PEDRO','a0')");
    db->exec("insert into produtos (empresa,numero,maquina,data,tipo,codigo,descricao,qtde,precovenda,total) "
             "values ('LOJA','OP-00000001/a0','a0'," + d + ",'1','5','BOLO',2,35,70)");
    db->exec("insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto,valorreal,"
             "datadocumento,datavencimento,datapagamento) values "
             "('LOJA','VN-00000001/a0-1','2','DINHEIRO',60,60,60," + d + "," + d + "," + d + "),"
             "('LOJA','VN-00000001/a0-2','2','DINHEIRO',40,40,0," + d + "," + dia(30) + ",null),"
             "('LOJA','VN-00000001/a0-3','2','CARTAO',0.5,0.5,0," + d + "," + dia(30) + ",null),"
             "('LOJA','VN-00000002/a0-1','2','DINHEIRO',30,30,30," + d + "," + d + "," + d + "),"
             "('LOJA','VN-00000003/b1-1','2','PIX',999,999,999," + d + "," + d + "," + d + "),"
             "('LOJA','VN-00000008/a0-1','2','PIX',12,12,12," + d + "," + d + "," + d + "),"
             "('LOJA','VN-00000009/a0-1','2','PIX',15,15,15," + d + "," + d + "," + d + "),"
             "('FILIAL','VN-00000001/a0-1','2','PIX',70,70,70," + d + "," + d + "," + d + "),"
             "('LOJA','OS-00000001/a0-1','2','PIX',50,50,50," + d + "," + d + "," + d + "),"
             "('LOJA','NF44-1','2','PIX',33,33,33," + d + "," + d + "," + d + "),"
             "('LOJA','OP-00000001/a0-1','2','PIX',70,70,70," + d + "," + d + "," + d + ")");
    db->exec("insert into danfe (empresa,numero,maquina,autorizacao,tiponfcnfe,ambiente) values "
             "('LOJA','VN-00000001/a0','a0','NFCEOFFLINE','NFC','2'),"
             "('LOJA','VN-00000006/a0','a0','Pendente Autorização','NFC','1'),"
             "('LOJA','VN-00000003/b1','b1','NFCEOFFLINE','NFC','2')");
    db->exec("insert into formapag (descricao) values ('PIX')");
    linha(" CAIXA INICIAL", 100, "DINHEIRO", "07:00:00", "ANA", "a0", "LOJA", "CI-1");
    linha("( + ) REFORCO", 20, "CARTAO", "07:30:00", "ANA", "a0", "LOJA", "ENT-1");
    linha("DINHEIRO", 8, "JOAO", "08:00:00", "ANA", "a0", "FILIAL", "VN-00000001/a0");
    linha("DINHEIRO", 100.5, "JOAO", "09:15:00");
    linha("CARTAO", 0.5, "JOAO", "09:14:00");
    linha("( - ) Troco", -1, "", "09:16:00");
    linha("DINHEIRO", 30, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "VN-00000002/a0-T");
    linha("PIX", 12, "JOAO", "12:00:00", "BIA", "a0", "LOJA", "VN-00000008/a0");
    linha("PIX", 999, "JOAO", "12:30:00", "ANA", "b1", "LOJA", "VN-00000003/b1");
    linha("PIX", 15, "PIX", "01:00:00", "ANA", "a0", "LOJA", "VN-00000009/a0");
    linha("DINHEIRO", 50, "PEDRO", "13:00:00", "ANA", "a0", "LOJA", "OS-00000001/a0");
    linha("PIX", 40, "PEDRO", "14:00:00", "ANA", "a0", "LOJA", "OP-00000001/a0");
    linha("PIX", 30, "PEDRO", "14:05:00", "ANA", "a0", "LOJA", "OP-00000001/a0");
    linha("( # ) AJUSTE", 7, "", "15:00:00", "ANA", "a0", "LOJA", "AJ-1");
    linha("CARTAO", 70, "JOAO", "15:30:00", "ANA", "a0", "LOJA", "TR-1");
    linha("( - ) SANGRIA", -30, "DINHEIRO", "16:00:00", "ANA", "a0", "LOJA", "SAI-1");
    db->exec("update caixa set Cliente='Pramvex Plus' where Documento='ENT-1'");

    // Every query's rows, "a;b;c" joined by " | ", null as "~", the seeded days by their names.
    const auto conteudo = [this] {
        const QStringList consultas = ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name());
        QStringList r;
        for (int i = 0; i < consultas.size(); ++i) {
            QStringList linhas;
            for (const auto& row : QvDbGlobal().Tmp.query(consultas.at(i)).rows) {
                QStringList celulas;
                for (const auto& v : row)
                    celulas << v.value_or("~");
                linhas << celulas.join(';');
            }
            r << QString::number(i + 1) + ": " + linhas.join(" | ");
        }
        QString texto = r.join('\n');
        for (int n : {-1, 0, 1, 30})
            texto.replace(hoje.addDays(n).toString("yyyy-MM-dd"), "D" + (n ? QString("%1").arg(n, 0, 10).prepend(n > 0 ? "+" : "") : QString()));
        return texto;
    };
    struct Caso
    {
        const char* nome;
        std::function<void(FiltroFechamentoCaixa&)> opcoes;
        const char* esperado;
    };
    const Caso casos[] = {
        {"all listed, this till and operator",
         [this](FiltroFechamentoCaixa& x) {
             x.vendas = x.itens = x.ordensServico = x.ordensProducao = x.semPagamento = x.pagamentos = true;
             x.avisosNfce = true;
             x.inicioSemPagamento = hoje;
         },
         "1: PIX;85.0000 |  CAIXA INICIAL;100.0000 | DINHEIRO;250.5000 | ( + ) REFORCO;20.0000 | "
         "CARTAO;20.5000 | ( # ) AJUSTE;7.0000 | ( - ) SANGRIA;-30.0000\n"
         "2: DINHEIRO;100.0000 | JOAO;131.0000 | PEDRO;120.0000\n"
         "3: LOJA;A0;0;ANA;VN-00000001/a0;MARIA;JOAO;D;D 09:14:00;5.0000;10;100.0000;~ | "
         "LOJA;A0;0;ANA;VN-00000002/a0;JOSE;JOAO;D;D 10:00:00;0.0000;77;30.0000;~ | "
         "LOJA;A0;0;ANA;OS-00000001/a0;ANA PAULA;PEDRO;D;D 13:00:00;0.0000;~;50.0000;~ | "
         "LOJA;A0;0;ANA;OP-00000001/a0;LUCAS;PEDRO;D;D 14:00:00;~;~;70.0000;~ | "
         "~;~;0;~;~;~;Total com Pag;~;~;~;~;250.0000;~ | "
         "LOJA;A0;1;ANA;VN-00000006/a0;SEM RECEBER;BIA;D;~;1.2500;12345678;45.5000;~ | "
         "LOJA;A0;1;ANA;OS-00000004/a0;PELA NOTA;PEDRO;D;~;3.0000;NF44;33.0000;~ | "
         "LOJA;A0;1;ANA;VN-00000007/a0;RUI;JOAO;D+1;D+1 00:00:01;0.0000;;40.0000;~ | "
         "LOJA;A0;1;ANA;OS-00000002/a0;SEM CONTA;PEDRO;D;D 00:00:01;0.0000;;80.0000;~ | "
         "LOJA;A0;1;ANA;OP-00000002/a0;SEM PAGAR;PEDRO;D;D 00:00:01;0.0000;;25.0000;~ | "
         "~;~;1;~;~;~;Total sem Pag;~;~;~;~;223.5000;~\n"
         "4: VN-00000001/a0;1;DIPIRONA;12.0000;1.5000;0.0000;60.0000;LAB UM;F1;1.0000;0.0000 | "
         "VN-00000001/a0;2;GAZE;4.0000;0.0000;0.0000;40.0000;LAB DOIS;;0.0000;0.0000 | "
         "VN-00000002/a0;1;DIPIRONA;3.0000;0.0000;0.0000;30.0000;LAB UM;;0.0000;0.0000 | "
         "VN-00000006/a0;2;GAZE;5.0000;0.0000;0.0000;45.5000;LAB DOIS;;0.2500;0.0000 | "
         "OS-00000001/a0;9;APLICACAO;1.0000;0.0000;0.0000;50.0000;;;0.0000;0.0000 | "
         "OP-00000001/a0;5;BOLO;2.0000;0.0000;0.0000;70.0000;;;0.0000;0.0000\n"
         "5: 1.5000\n"
         "6: 120.0000\n"
         "7: -30.0000\n"
         "8: 223.5000;OP sem pag\n"
         "9: 0.0000\n"
         "10: 10.5;4\n"
         "11: -30.0000\n"
         "12: 351.0000\n"
         "13: 356.0000\n"
         "14: 24.0000\n"
         "15: 215.5000\n"
         "16: LOJA;DINHEIRO;VN-00000001/a0-1;D;D;60.0000;D;60.0000;1 | "
         "LOJA;DINHEIRO;VN-00000001/a0-2;D;D+30;40.0000;~;0.0000;2 | "
         "LOJA;CARTAO;VN-00000001/a0-3;D;D+30;0.5000;~;0.0000;3 | "
         "LOJA;DINHEIRO;VN-00000002/a0-1;D;D;30.0000;D;30.0000;4 | "
         "LOJA;PIX;OS-00000001/a0-1;D;D;50.0000;D;50.0000;5 | "
         "LOJA;PIX;OP-00000001/a0-1;D;D;70.0000;D;70.0000;6 | LOJA;;Total;~;~;250.5000;~;~;7\n"
         "17: A0;ANA;LOJA\n"
         "18: 0.0000\n"
         "19: -30.0000\n"
         "20: NFCe(2) OFF LINE - VN-00000001/a0 | NFCe(1) Pendente Autorização - VN-00000006/a0"},
        {"no filters, by issue moment, payments in summary",
         [](FiltroFechamentoCaixa& x) {
             x.empresa = x.operador = x.maquina = QString();
             x.vendas = x.itens = x.porEmissao = x.pagamentos = true;
             x.pagamentoDetalhado = false;
         },
         "1: PIX;1096.0000 |  CAIXA INICIAL;100.0000 | DINHEIRO;258.5000 | "
         "( + ) REFORCO;20.0000 | CARTAO;20.5000 | ( # ) AJUSTE;7.0000 | ( - ) SANGRIA;-30.0000\n"
         "2: DINHEIRO;100.0000 | JOAO;1150.0000 | PEDRO;120.0000\n"
         "3: LOJA;Todos;0;Todos;VN-00000009/a0;ONTEM;JOAO;D-1;D 01:00:00;0.0000;;15.0000;~ | "
         "LOJA;Todos;0;Todos;VN-00000001/a0;MARIA;JOAO;D;D 09:14:00;5.0000;10;100.0000;~ | "
         "FILIAL;Todos;0;Todos;VN-00000001/a0;OUTRA;JOAO;D;D 08:00:00;2.0000;;70.0000;~ | "
         "LOJA;Todos;0;Todos;VN-00000002/a0;JOSE;JOAO;D;D 10:00:00;0.0000;77;30.0000;~ | "
         "LOJA;Todos;0;Todos;VN-00000003/b1;X;JOAO;D;D 12:30:00;0.0000;12;999.0000;~ | "
         "LOJA;Todos;0;Todos;VN-00000006/a0;SEM RECEBER;BIA;D;~;1.2500;12345678;45.5000;~ | "
         "LOJA;Todos;0;Todos;VN-00000008/a0;LIA;JOAO;D;D 12:00:00;0.0000;;12.0000;~ | "
         "~;~;0;~;~;~;Total com Pag;~;~;~;~;1271.5000;~\n"
         "4: VN-00000001/a0;1;DIPIRONA;12.0000;1.5000;0.0000;60.0000;LAB UM;F1;1.0000;0.0000 | "
         "VN-00000001/a0;2;GAZE;4.0000;0.0000;0.0000;40.0000;LAB DOIS;;0.0000;0.0000 | "
         "VN-00000001/a0;2;GAZE;7.0000;0.0000;0.0000;70.0000;;;0.0000;0.0000 | "
         "VN-00000002/a0;1;DIPIRONA;3.0000;0.0000;0.0000;30.0000;LAB UM;;0.0000;0.0000 | "
         "VN-00000003/b1;1;DIPIRONA;1.0000;0.0000;0.0000;999.0000;LAB UM;;0.0000;0.0000 | "
         "VN-00000006/a0;2;GAZE;5.0000;0.0000;0.0000;45.5000;LAB DOIS;;0.2500;0.0000\n"
         "5: 1.5000\n"
         "6: 120.0000\n"
         "7: -30.0000\n"
         "8: 0.0000;OS / OP R$\n"
         "9: 0.0000\n"
         "10: 9.5;7\n"
         "11: -30.0000\n"
         "12: 1370.0000\n"
         "13: 1375.0000\n"
         "14: 32.0000\n"
         "15: 1271.5000\n"
         "16: LOJA;PIX;VN-00000009/a0;~;~;15.0000;~;~;1 | "
         "LOJA;DINHEIRO;VN-00000001/a0;~;~;100.0000;~;~;2 | "
         "LOJA;CARTAO;VN-00000001/a0;~;~;0.5000;~;~;4 | "
         "FILIAL;PIX;VN-00000001/a0;~;~;70.0000;~;~;5 | "
         "LOJA;DINHEIRO;VN-00000002/a0;~;~;30.0000;~;~;6 | "
         "LOJA;PIX;VN-00000003/b1;~;~;999.0000;~;~;7 | "
         "LOJA;PIX;VN-00000008/a0;~;~;12.0000;~;~;8 | LOJA;;Total;~;~;1226.5000;~;~;9\n"
         "17: TD;TD;Todas as empresas\n"
         "18: 0.0000\n"
         "19: -30.0000\n"
         "20: "},
        {"sales and the unpaid without the orders",
         [this](FiltroFechamentoCaixa& x) {
             x.operador.clear();
             x.maquina = "a0";
             x.vendas = x.semPagamento = true;
             x.inicioSemPagamento = hoje.addDays(-1);
         },
         "1: PIX;97.0000 |  CAIXA INICIAL;100.0000 | DINHEIRO;250.5000 | ( + ) REFORCO;20.0000 | "
         "CARTAO;20.5000 | ( # ) AJUSTE;7.0000 | ( - ) SANGRIA;-30.0000\n"
         "2: DINHEIRO;100.0000 | JOAO;143.0000 | PEDRO;120.0000\n"
         "3: LOJA;a0;0;Todos;VN-00000001/a0;MARIA;JOAO;D;D 09:14:00;5.0000;10;100.0000;~ | "
         "LOJA;a0;0;Todos;VN-00000002/a0;JOSE;JOAO;D;D 10:00:00;0.0000;77;30.0000;~ | "
         "LOJA;a0;0;Todos;VN-00000008/a0;LIA;JOAO;D;D 12:00:00;0.0000;;12.0000;~ | "
         "~;~;0;~;~;~;Total com Pag;~;~;~;~;142.0000;~ | "
         "LOJA;a0;1;Todos;VN-00000006/a0;SEM RECEBER;BIA;D;~;1.2500;12345678;45.5000;~ | "
         "LOJA;a0;1;Todos;VN-00000007/a0;RUI;JOAO;D+1;D+1 00:00:01;0.0000;;40.0000;~ | "
         "LOJA;a0;1;Todos;OS-00000002/a0;SEM CONTA;PEDRO;D;D 00:00:01;0.0000;;80.0000;~ | "
         "LOJA;a0;1;Todos;OS-00000004/a0;PELA NOTA;PEDRO;D;D 00:00:01;3.0000;NF44;33.0000;~ | "
         "LOJA;a0;1;Todos;OP-00000002/a0;SEM PAGAR;PEDRO;D;D 00:00:01;0.0000;;25.0000;~ | "
         "~;~;1;~;~;~;Total sem Pag;~;~;~;~;223.5000;~\n"
         "4: \n"
         "5: ~\n"
         "6: 120.0000\n"
         "7: -30.0000\n"
         "8: 223.5000;OP sem pag\n"
         "9: 0.0000\n"
         "10: 7.5;5\n"
         "11: -30.0000\n"
         "12: 363.0000\n"
         "13: 368.0000\n"
         "14: 0.0000\n"
         "15: 227.5000\n"
         "16: \n"
         "17: a0;TD;LOJA\n"
         "18: 0.0000\n"
         "19: -30.0000\n"
         "20: "},
    };
    const FiltroFechamentoCaixa base = f;
    for (const Caso& c : casos) {
        f = base;
        c.opcoes(f);
        PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
        EXPECT_EQ(conteudo().toStdString(), std::string(c.esperado)) << c.nome;
    }
    DescartarPagamentosFechamento(QvDbGlobal().Tmp);
}
