#include "till_fixture.h"

#include "till/rules/fechamento_relatorio.h"

#include "platform/sql/connection.h"
#include "till/rules/sql_caixa.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <set>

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
    EXPECT_EQ(consulta(17, 0) + "/" + consulta(17, 1) + "/" + consulta(17, 2), "a0/ANA/LOJA");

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
    EXPECT_EQ(linhas("G",
                     "concat_ws('/',coalesce(numero,''),cupomfiscal,vendedor,mesa,"
                     "coalesce(date_format(emissao,'%H:%i'),''))",
                     "Total"),
              "VN-00000001/a0/10/JOAO/0/09:15=100|VN-00000002/a0/77/JOAO/0/09:40=30|/Total com Pag/0/=130");
    // Items of the listed documents (quantities by their relation), none of another till or cancelled.
    EXPECT_EQ(linhas("I", "concat(numero,':',descricao,':',qtde)", "TotalProdutos"),
              "VN-00000001/a0:DIPIRONA:12.0000=60|VN-00000001/a0:GAZE:4.0000=40");
    EXPECT_EQ(consulta(14), "16"); // items sold
    EXPECT_EQ(consulta(15), "130");
    EXPECT_EQ(consulta(10, 1), "2"); // sales counted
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
    EXPECT_EQ(
        linhas("G", "concat_ws('/',coalesce(numero,''),cliente,vendedor,mesa)", "Total"),
        "VN-00000001/a0/MARIA/JOAO/0=100|VN-00000002/a0/JOSE/JOAO/1=30|OS-00000001/a0/ANA PAULA/PEDRO/0=50|"
        "OP-00000001/a0/LUCAS/PEDRO/0=70|/Total com Pag/0=220|VN-00000007/a0/RUI/JOAO/1=40|"
        "OS-00000002/a0/SEM CONTA/PEDRO/1=80|/Total sem Pag/1=150");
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
    EXPECT_EQ(linhas("G", "concat_ws('/',coalesce(numero,''),coalesce(time(emissao),'-'))", "Total"),
              "VN-00000001/a0/10:30:00=10|VN-00000002/a0/-=20|/-=30");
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
    EXPECT_EQ(linhas("G", "concat_ws('/',numero,time(emissao))", "total"),
              "DV-00000001/a0/10:20:00=20|VN-00000001/a0/09:00:00=100|OS-00000001/a0/10:00:00=50|=170");
    // The listings keep every row of their kind, in the order written.
    EXPECT_EQ(consulta(2), "DINHEIRO");
    EXPECT_EQ(linhas("I", "concat(numero,':',descricao)", "qtde"),
              "DV-00000001/a0:DIPIRONA=3|VN-00000001/a0:DIPIRONA=2|VN-00000001/a0:GAZE=1");
    const ResultSet itens =
        QvDbGlobal().Tmp.query(ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name()).at(3));
    ASSERT_EQ(itens.rows.size(), 3u);
    EXPECT_EQ(itens.rows.front().at(0).value_or(QString()), "DV-00000001/a0");
    EXPECT_EQ(consulta(7), "-30");

    // Without the orders the discounts come from the period's sales (the header's once per item),
    // and the unpaid documents' figure replaces the orders' one.
    f.ordensServico = false;
    f.semPagamento = true;
    f.inicioSemPagamento = hoje;
    PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
    EXPECT_EQ(consulta(8, 1), "OP sem pag");
    EXPECT_EQ(consulta(8), "120");
    EXPECT_EQ(consulta(10), "11");
}

// The closing report's work over 100,000 cash rows and 20,000 sales against one aggregate query
// over the same rows (goal: at most 2 s and 5 times the query). Prints the medians of five runs.
TEST_F(FechamentoRelatorioTest, DISABLED_BenchmarkFechamentoSobreCemMilLinhas)
{
    const QString digitos = "(select 0 d union all select 1 union all select 2 union all select 3 union all "
                            "select 4 union all select 5 union all select 6 union all select 7 union all "
                            "select 8 union all select 9)";
    const QString dia = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec("insert into caixa (Empresa,DataEmissao,DataHoraEmissao,Cliente,FormaPagamento,Documento,Valor,"
             "Vendedor,Operador,NumeroCaixa) select 'LOJA'," +
             dia + ",timestamp(" + dia +
             ") + interval (n % 86000) second,'CONSUMIDOR',elt(1 + n % 4,'DINHEIRO','CARTAO','PIX','( - ) "
             "SANGRIA'),concat('VN-',lpad(n % 20000,8,'0'),'/a0'),1 + n % 50,elt(1 + n % "
             "3,'JOAO','BIA','DINHEIRO'),"
             "'ANA','a0' from (select a.d + 10*b.d + 100*c.d + 1000*e.d + 10000*g.d n from " +
             digitos + " a," + digitos + " b," + digitos + " c," + digitos + " e," + digitos + " g) s");
    db->exec("insert into venda (empresa,numero,data,nf,tipo,total,cliente,vendedor,operador,maquina) select "
             "'LOJA',concat('VN-',lpad(n,8,'0'),'/a0')," +
             dia +
             ",'1','1',10 + n % 90,'MARIA','JOAO','ANA','a0' from (select a.d + 10*b.d + 100*c.d + "
             "1000*e.d + 10000*g.d n from " +
             digitos + " a," + digitos + " b," + digitos + " c," + digitos + " e," + digitos +
             " g) s where n < 20000");
    ASSERT_EQ(count("select count(*) from caixa"), 100000);
    f.vendas = f.itens = true;
    const auto mediana = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // The comparison reads the same rows as the report, the cash rows and the sales, in one
    // aggregate query; the cash rows alone are timed too.
    const QString periodo = " where c.DataHoraEmissao>=" + Momento(f.inicio) +
                            " and c.DataHoraEmissao<=" + Momento(f.fim) + " and c.empresa='LOJA'";
    std::vector<qint64> relatorio, consulta, soCaixa;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        PreencherFechamentoCaixa(f, QvDbGlobal().Tmp);
        for (const QString& sql : ConsultasFechamentoCaixa(f, TabelaFechamentoCaixa(), db->name()))
            QvDbGlobal().Tmp.query(sql);
        relatorio.push_back(t.elapsed());
        t.restart();
        db->value("select c.formapagamento,sum(c.valor),(select sum(v.total) from venda v where v.empresa='LOJA' "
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
}
