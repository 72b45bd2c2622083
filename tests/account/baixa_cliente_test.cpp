#include "conta_fixture.h"

#include "core/text/conversoes.h"
#include "support/unidade_pendente.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

struct CasoAtualizado
{
    const char* nome;
    int diasAtraso; // negative: not yet due
    int carencia;
    double multa, juros, esperado;
};

// clang-format off
const CasoAtualizado CasosAtualizado[] = {
    {"VenceHojeSemEncargos", 0, 0, 2, 0.1, 100},
    {"AVencerSemEncargos", -5, 0, 2, 0.1, 100},
    {"DentroDaCarencia", 3, 3, 2, 0.1, 100},
    {"UmDiaAlemDaCarenciaCobraTodos", 4, 3, 2, 0.1, 102.4},
    {"DezDiasSemCarencia", 10, 0, 2, 0.1, 103},
    {"SemTaxas", 10, 0, 0, 0, 100},
};
// clang-format on

} // namespace

class ValorAtualizadoTest : public ::testing::TestWithParam<CasoAtualizado>
{
};

TEST_P(ValorAtualizadoTest, MultaUmaVezEJurosPorDia)
{
    const auto& c = GetParam();
    const QDate hoje(2024, 6, 12);
    EXPECT_DOUBLE_EQ(Centavos(ValorAtualizadoEntrada(100, hoje.addDays(-c.diasAtraso), hoje, c.multa, c.juros,
                                                     c.carencia)),
                     c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, ValorAtualizadoTest, ::testing::ValuesIn(CasosAtualizado),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(CasoBaixa, EscolhidoNaOrdemDescontoProrrogacaoTotalParcial)
{
    BaixaCliente b;
    b.valorAtualizado = 103;
    b.valorRecebido = 102.99;
    EXPECT_EQ(EscolherCasoBaixa(b), CasoBaixa::Total); // a cent short settles in full
    b.valorRecebido = 102.98;
    EXPECT_EQ(EscolherCasoBaixa(b), CasoBaixa::Parcial);
    b.prorrogacao = true;
    EXPECT_EQ(EscolherCasoBaixa(b), CasoBaixa::Prorrogacao);
    b.desconto = 3;
    EXPECT_EQ(EscolherCasoBaixa(b), CasoBaixa::Desconto);
    EXPECT_EQ(BaseDocumentoBaixa("123-F02"), "123");
    EXPECT_EQ(BaseDocumentoBaixa("VENDA9"), "VENDA9");
}

class BaixaClienteTest : public ContaClienteTest
{
protected:
    BaixaCliente baixa(const QString& recno, double valor, const QString& forma = "DINHEIRO")
    {
        BaixaCliente b;
        b.contexto = contexto();
        b.recno = recno;
        b.valorRecebido = valor;
        b.valorAtualizado = valor;
        b.dataPagamento = Hoje;
        b.forma = forma;
        return b;
    }
    int caixas() { return count("select count(*) from caixa"); }
};

TEST_F(BaixaClienteTest, RecusasNaoGravamNada)
{
    const QString recno = receber("V1", 100, Hoje);
    struct Recusa
    {
        const char* nome;
        std::function<void(BaixaCliente&)> mudar;
        const char* trecho;
    };
    const Recusa recusas[] = {
        {"forma em branco", [](BaixaCliente& b) { b.forma = ""; },
         "forma de pagamento não pode ficar em branco"},
        {"forma desconhecida", [](BaixaCliente& b) { b.forma = "CHEQUE"; },
         "Forma de Pagamento [CHEQUE] não"},
        {"parcelas", [](BaixaCliente& b) { b.qtde = 0; }, "maior ou igual a 1"},
        {"valor zero", [](BaixaCliente& b) { b.valorRecebido = 0; }, "pago não pode ficar zerado"},
        {"pagamento futuro", [this](BaixaCliente& b) { b.dataPagamento = Hoje.addDays(1); },
         "não pode ser maior que a data de hoje [12/06/2024]"},
        {"sem conta", [](BaixaCliente& b) { b.contexto.contaVenda = ""; }, "não existe conta corrente"},
        {"diferenca sem forma",
         [](BaixaCliente& b) {
             b.valorRecebido = 40;
             b.valorAtualizado = 100;
         },
         "forma de pagamento da diferença"},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.nome);
        BaixaCliente b = baixa(recno, 100);
        r.mudar(b);
        const auto res = ExecutarBaixaCliente(rede(), b);
        EXPECT_TRUE(res.recusa.startsWith("ANA, ")) << res.recusa.toStdString();
        EXPECT_TRUE(res.recusa.contains(r.trecho)) << res.recusa.toStdString();
    }
    EXPECT_EQ(value("select tipo from recpag where recno=" + recno), "2");
    EXPECT_EQ(caixas(), 0);
}

TEST_F(BaixaClienteTest, TotalEmCartaoParcelaNoDiasDaForma)
{
    const QString recno = receber("VX", 300, Hoje);
    BaixaCliente b = baixa(recno, 300, "CARTAO");
    b.qtde = 3;
    const auto res = ExecutarBaixaCliente(rede(), b);
    ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
    EXPECT_EQ(res.caso, CasoBaixa::Total);
    EXPECT_EQ(
        linhas(
            "select documento,tipo,datapagamento,cast(valorreal as decimal(12,2)),clienteconta from recpag "
            "order by recno"),
        QStringList({"VX|4|2024-07-12|95.00|BANCO", "VXDF02|4|2024-08-11|95.00|BANCO",
                     "VXDF03|4|2024-09-10|95.00|BANCO"}));
    // The cash row holds what was received, the receipt what the customer paid.
    EXPECT_EQ(
        linhas("select formapagamento,numerodocumento,vendedor,cast(valor as decimal(12,2)) from caixa"),
        QStringList({"( + ) MARIA (VX)|VX|CARTAO|300.00"}));
    ASSERT_EQ(res.recibo.size(), 1u);
    EXPECT_EQ(res.recibo[0].tipo, "NORMAL");
    GravarLinhasRecibo(QvDbGlobal().Tmp, "a7", res.recibo);
    EXPECT_EQ(QvDbGlobal().Tmp.query("select documento,tipolancamento from temprecpaga7").rows.size(), 1u);
}

TEST_F(BaixaClienteTest, TotalEmParcelasSomaORecebidoAoCentavo)
{
    struct Caso
    {
        const char* forma;
        double valor;
        int qtde;
        const char* partes;  // valorreal of the entry and of its new parts, in order
        const char* liquido; // their sum
        const char* taxas;   // the card-fee rows (kind 3), in order
    };
    // clang-format off
    const Caso casos[] = {
        {"DINHEIRO", 100, 3, "33.33|33.33|33.34", "100.00", ""},
        {"DINHEIRO", 20, 3, "6.67|6.67|6.66", "20.00", ""},
        {"DINHEIRO", 50, 1, "50.00", "50.00", ""},
        {"CARTAO", 100, 3, "31.67|31.67|31.66", "95.00", "1.67|1.67|1.66"},
        {"CARTAO", 10, 3, "3.17|3.17|3.16", "9.50", "0.17|0.17|0.16"},
        // The net is cut to the cent; the fee takes the cent the cut leaves.
        {"CARTAO", 100.01, 1, "95.00", "95.00", "5.01"},
        {"CARTAO", 100.01, 3, "31.67|31.67|31.66", "95.00", "1.67|1.67|1.67"},
    };
    // clang-format on
    tabelasVazias({"cfblob"}); // the card fee reads its options there
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.forma) + " " + std::to_string(caso.valor) + " em " +
                     std::to_string(caso.qtde));
        db->exec("delete from recpag");
        const QString recno = receber("PX", caso.valor, Hoje);
        BaixaCliente b = baixa(recno, caso.valor, caso.forma);
        b.qtde = caso.qtde;
        b.contexto.cartaoPrincipal = true;
        const auto res = ExecutarBaixaCliente(rede(), b);
        ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
        ASSERT_EQ(res.caso, CasoBaixa::Total);
        // The entry and its new parts; the fee rows are "DISTRIBUIDO".
        const QString partes = " from recpag where tipo='4' and coalesce(tipolancamento,'')<>'DISTRIBUIDO'";
        EXPECT_EQ(linhas("select cast(valorreal as decimal(12,2))" + partes + " order by recno")
                      .join('|')
                      .toStdString(),
                  caso.partes);
        EXPECT_EQ(value("select cast(sum(valorreal) as decimal(12,2))" + partes).toStdString(), caso.liquido);
        EXPECT_EQ(linhas("select cast(valorreal as decimal(12,2)) from recpag where tipo='3' order by recno")
                      .join('|')
                      .toStdString(),
                  caso.taxas);
        // What the entry's parts and the fees' complements record as received is the cash row.
        EXPECT_EQ(value("select cast(sum(valorreal) as decimal(12,2)) from recpag where tipo='4'"),
                  value("select cast(sum(valor) as decimal(12,2)) from caixa"));
        db->exec("delete from caixa");
    }
}

// The form is read with the entry: an unknown form is refused first, whether the entry is open,
// settled already or gone; and a form's texts and numbers come whole, quotes and accents too.
TEST_F(BaixaClienteTest, FormaLidaComAEntrada)
{
    const QString aberta = receber("FA", 100, Hoje);
    const QString baixada = receber("FB", 100, Hoje, "4");
    for (const QString& recno : {aberta, baixada, QString("999999")}) {
        SCOPED_TRACE(recno.toStdString());
        const auto res = ExecutarBaixaCliente(rede(), baixa(recno, 100, "VALE D'OURO"));
        EXPECT_EQ(res.recusa, "ANA, Forma de Pagamento [VALE D'OURO] não encontrada !!!");
    }
    EXPECT_TRUE(ExecutarBaixaCliente(rede(), baixa(baixada, 100)).recusa.contains("outra estação"));
    EXPECT_EQ(caixas(), 0);
    db->exec("insert into formapag (descricao,ativo,clienteconta,dias,administracao,qtdediv) values "
             "('VALE D\\'OURO','S','CX\\\\1 \\'É\\\"',2,0,1)");
    const auto res = ExecutarBaixaCliente(rede(), baixa(aberta, 100, "VALE D'OURO"));
    ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
    EXPECT_EQ(
        linhas("select tipo,clienteconta,formapagamento,datapagamento from recpag where recno=" + aberta),
        QStringList({"4|CX\\1 'É\"|VALE D'OURO|2024-06-14"}));
}

// The entry's texts reach what the settlement writes whole: quotes, backslashes, control
// characters, accents (the history, a blob, keeps its bytes) and a character beyond the basic
// plane; a day left empty is none.
TEST_F(BaixaClienteTest, TextosDaEntradaChegamInteiros)
{
    db->exec("insert into recpag (empresa,tipo,documento,datadocumento,cliente,datavencimento,valorprevisto,"
             "historico,custoprincipal,custosecundario) values ('L\"J\\\\1','2','D\\'O\"C\\\\é\\t\\n😀',null,"
             "'MARIA','2024-06-10',33.3333,'VENDA é','A\\r\\nB\\Z',concat('x',char(1),'y/z'))");
    const QString recno = db->value("select max(recno) from recpag");
    BaixaCliente b = baixa(recno, 100);
    b.qtde = 2;
    const auto res = ExecutarBaixaCliente(rede(), b);
    ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
    // The new part copies the entry's texts: both rows read the same, and as written.
    const QString colunas = "hex(empresa),hex(custoprincipal),hex(custosecundario),hex(historico),"
                            "cast(valorreal as decimal(12,2))";
    const QStringList partes = linhas("select " + colunas + " from recpag order by recno");
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[0], partes[1]);
    EXPECT_EQ(partes[0],
              value("select concat_ws('|',hex('L\"J\\\\1'),hex('A\\r\\nB\\Z'),hex(concat('x',char(1),"
                    "'y/z')),hex('VENDA é [12/06/2024]'),'50.00')"));
    EXPECT_EQ(value("select hex(numerodocumento) from caixa"), value("select hex(documento) from recpag "
                                                                     "where recno=" +
                                                                     recno));
    EXPECT_EQ(value("select documento from recpag where recno<>" + recno).toStdString(),
              "D'O\"C\\é\t\n😀DF02");
    ASSERT_EQ(res.recibo.size(), 1u);
    EXPECT_FALSE(res.recibo[0].emissao.isValid());
    EXPECT_EQ(res.recibo[0].vencimento, QDate(2024, 6, 10));
}

TEST_F(BaixaClienteTest, TotalBaixaMesmoDocumentoEValorDoCliente)
{
    const QString a = receber("DUP", 50, Hoje);
    receber("DUP", 50, Hoje.addDays(30));
    receber("DUP", 70, Hoje.addDays(60));
    // Another customer's entry of the same document and amount is not this customer's debt.
    db->exec("insert into recpag (empresa,tipo,documento,cliente,datavencimento,valorprevisto) values "
             "('LOJA','2','DUP','JOSE','2024-06-12',50)");
    const auto res = ExecutarBaixaCliente(rede(), baixa(a, 50));
    ASSERT_TRUE(res.recusa.isEmpty());
    EXPECT_EQ(linhas("select tipo from recpag order by recno"), QStringList({"4", "4", "2", "2"}));
}

// The cash row's mark is the settlement's time, two digits each, followed by a random number,
// whether the settlement goes in full or in part.
TEST_F(BaixaClienteTest, CaixaMarcadoPelaHoraDaBaixa)
{
    const QString total = receber("M1", 50, Hoje);
    const QString parte = receber("M2", 50, Hoje);
    BaixaCliente b = baixa(total, 50);
    b.contexto.agora = QDateTime(Hoje, QTime(9, 5, 7));
    ASSERT_TRUE(ExecutarBaixaCliente(rede(), b).recusa.isEmpty());
    b = baixa(parte, 20);
    b.valorAtualizado = 50;
    b.formaDiferenca = "DINHEIRO";
    b.dataDiferenca = Hoje.addDays(30);
    b.contexto.agora = QDateTime(Hoje, QTime(23, 59, 0));
    ASSERT_TRUE(ExecutarBaixaCliente(rede(), b).recusa.isEmpty());
    const QStringList marcas = linhas("select documento from caixa order by recno");
    ASSERT_EQ(marcas.size(), 2);
    EXPECT_TRUE(QRegularExpression("^09:05:07\\d{1,5}$").match(marcas[0]).hasMatch())
        << marcas[0].toStdString();
    EXPECT_TRUE(QRegularExpression("^23:59:00\\d{1,5}$").match(marcas[1]).hasMatch())
        << marcas[1].toStdString();
}

// A settlement in full writes its log row with the rest of its unit; a month's table not made yet
// refuses that row alone: the settlement is written and the row waits for the next one outside a unit.
TEST_F(BaixaClienteTest, TotalGravaOLogOuOGuardaSemATabela)
{
    DescartarLogPendente();
    for (const bool semTabela : {false, true}) {
        SCOPED_TRACE(semTabela ? "sem a tabela do mês" : "com a tabela do mês");
        const QString recno = receber(semTabela ? "LG2" : "LG1", 100, Hoje);
        if (semTabela)
            db->exec("drop table " + NomeTabelaLog);
        const auto res = ExecutarBaixaCliente(rede(), baixa(recno, 100));
        ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
        EXPECT_EQ(value("select tipo from recpag where recno=" + recno), "4");
        EXPECT_EQ(LinhasLogPendentes(), semTabela ? 1 : 0);
        if (!semTabela) {
            EXPECT_EQ(linhas("select operacao,detalhe like '%\\r\\nDocumento LG1 Pagamento=12/06/2024 Valor "
                             "Pago=100.00  Cliente:MARIA',data is not null from " +
                             NomeTabelaLog),
                      QStringList({"Baixa Pagamento|1|1"}));
        }
    }
    EXPECT_EQ(caixas(), 2);
    DescartarLogPendente();
}

// An entry without a document settles with the customer's open entries of an empty document and
// the same amount, as the condition reads; the other entries without a document stay open.
TEST_F(BaixaClienteTest, TotalSemDocumentoBaixaOsDeDocumentoVazio)
{
    db->exec("insert into recpag (empresa,tipo,documento,cliente,datavencimento,valorprevisto) values "
             "('LOJA','2',null,'MARIA','2024-06-12',50),('LOJA','2','','MARIA','2024-06-12',50),"
             "('LOJA','2',null,'MARIA','2024-06-12',50),('LOJA','2','','MARIA','2024-06-12',70),"
             "('LOJA','2','','JOSE','2024-06-12',50),('LOJA','4','','MARIA','2024-06-12',50)");
    const QString a = db->value("select min(recno) from recpag");
    const auto res = ExecutarBaixaCliente(rede(), baixa(a, 50));
    ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
    EXPECT_EQ(
        linhas("select tipo,coalesce(documento,'null'),datapagamento from recpag order by recno"),
        QStringList({"4|null|2024-06-12", "4||2024-06-12", "2|null|null", "2||null", "2||null", "4||null"}));
    EXPECT_EQ(linhas("select numerodocumento,cast(valor as decimal(12,2)) from caixa"),
              QStringList({"|50.00"}));
}

// The remainder of a partial payment is a receivable under the settlement's base text: the
// entry's document followed by "D", cut at 20 characters.
TEST_F(BaixaClienteTest, ParcialGeraReceberDaDiferenca)
{
    struct Caso
    {
        const char* documento;
        const char* resto;
    };
    for (const Caso c : {Caso{"P1-F01", "P1-F01D"}, Caso{"VENDA-000012345-F03", "VENDA-000012345-F03D"},
                         Caso{"SEM-PARCELA", "SEM-PARCELAD"}}) {
        SCOPED_TRACE(c.documento);
        db->exec("delete from recpag");
        const QString recno = receber(c.documento, 100, Hoje.addDays(-10));
        BaixaCliente b = baixa(recno, 60);
        b.valorAtualizado = ValorAtualizadoEntrada(100, Hoje.addDays(-10), Hoje, 2, 0.1, 0);
        b.formaDiferenca = "DINHEIRO";
        b.dataDiferenca = Hoje.addDays(15);
        const auto res = ExecutarBaixaCliente(rede(), b);
        ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
        EXPECT_EQ(res.caso, CasoBaixa::Parcial);
        EXPECT_DOUBLE_EQ(res.diferenca, 43);
        EXPECT_EQ(res.documentoDiferenca, c.resto);
        const QString historico = QString("Diferença Doc:") + c.documento + " [12/06/2024]";
        EXPECT_EQ(
            linhas("select documento,tipo,cast(valorprevisto as decimal(12,2)),cast(valorreal as "
                   "decimal(12,2)),datavencimento,convert(historico using utf8mb4) from recpag order by "
                   "recno"),
            QStringList({QString(c.documento) + "|4|100.00|60.00|2024-06-02|" + historico,
                         QString(c.resto) + "|2|43.00|null|2024-06-27|" + historico}));
        ASSERT_EQ(res.recibo.size(), 1u);
        EXPECT_EQ(res.recibo[0].tipo, "DISTRIBUIDO");
    }
}

TEST_F(BaixaClienteTest, DescontoPrecedeHistoricoEProrrogacaoNaoLancaCaixa)
{
    const QString d = receber("DS", 100, Hoje);
    BaixaCliente b = baixa(d, 95);
    b.desconto = 5;
    ASSERT_TRUE(ExecutarBaixaCliente(rede(), b).recusa.isEmpty());
    EXPECT_EQ(linhas("select tipo,cast(valorreal as decimal(12,2)),historico from recpag where recno=" + d),
              QStringList({"4|95.00|[ 12/06/2024 10:30:00 - ANA ] desconto de R$ 5.00\r\nVENDA"}));

    const QString p = receber("PR", 100, Hoje.addDays(-10));
    BaixaCliente e = baixa(p, 103);
    e.valorAtualizado = 103;
    e.prorrogacao = true;
    e.novoVencimento = Hoje.addDays(20);
    e.dataPagamento = {};
    const auto res = ExecutarBaixaCliente(rede(), e);
    ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
    EXPECT_EQ(res.caso, CasoBaixa::Prorrogacao);
    EXPECT_EQ(
        linhas("select tipo,datavencimento,cast(valorprevisto as decimal(12,2)),clienteconta from recpag "
               "where recno=" +
               p),
        QStringList({"2|2024-07-02|103.00|CAIXA"}));
    EXPECT_EQ(caixas(), 1); // the discounted payment's only
}

// A failure in the middle undoes the cash row and the entry, and reaches the caller.
TEST_F(BaixaClienteTest, FalhaDesfazTudo)
{
    const QString recno = receber("F1", 100, Hoje);
    db->exec("create trigger recpag_recusa before insert on recpag for each row "
             "signal sqlstate '45000' set message_text='recusado'");
    BaixaCliente b = baixa(recno, 40);
    b.valorAtualizado = 100;
    b.formaDiferenca = "DINHEIRO";
    b.dataDiferenca = Hoje.addDays(10);
    EXPECT_THROW(ExecutarBaixaCliente(rede(), b), SqlError);
    db->exec("drop trigger recpag_recusa");
    EXPECT_EQ(caixas(), 0);
    EXPECT_EQ(linhas("select tipo,valorreal,historico from recpag"), QStringList({"2|null|VENDA"}));
}

// Two workstations settle the same receivable at once: one settles it, the other is told and
// writes nothing.
TEST_F(BaixaClienteTest, DuasEstacoesNaMesmaEntrada)
{
    const QString recno = receber("C1", 100, Hoje);
    BaixaCliente b = baixa(recno, 100);
    ResultadoBaixa r1, r2;
    const auto rodar = [&](ResultadoBaixa& saida) {
        const auto conexao = db->connect();
        saida = ExecutarBaixaCliente(*conexao, b);
    };
    std::thread a(rodar, std::ref(r1));
    std::thread c(rodar, std::ref(r2));
    a.join();
    c.join();
    EXPECT_NE(r1.recusa.isEmpty(), r2.recusa.isEmpty());
    EXPECT_TRUE((r1.recusa + r2.recusa).contains("outra estação"));
    EXPECT_EQ(caixas(), 1);
    EXPECT_EQ(count("select count(*) from recpag where tipo='4'"), 1);
}

// A part payment gives back from today's cash row of its sale while another workstation moves
// the same row: both movements stay on it.
TEST_F(BaixaClienteTest, ParcialComOutraEstacaoNoMesmoCaixa)
{
    const QString recno = receber("P2-F01", 100, Hoje);
    db->exec("insert into caixa (dataemissao,empresa,documento,valor) values ('2024-06-12','LOJA','P2',200)");
    const QString caixa = db->value("select max(recno) from caixa");
    BaixaCliente b = baixa(recno, 60);
    b.valorAtualizado = 100;
    b.formaDiferenca = "DINHEIRO";
    b.dataDiferenca = Hoje.addDays(10);
    UnidadePendente outra(*db, {"update caixa set valor=valor-5 where recno=" + caixa});
    const auto res = ExecutarBaixaCliente(rede(), b);
    const QString erro = outra.terminar();
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
    EXPECT_EQ(value("select cast(valor as decimal(12,2)) from caixa where recno=" + caixa), "135.00");
}

// A part payment gives back only from the sale's own cash row of today: never from a row of
// another document because the entry has none, nor from a receipt row the account wrote (its
// documento is the time it was written, which a short document's base can match), nor from its
// own cash row. Each of these rows lost the amount just received.
TEST_F(BaixaClienteTest, ParcialSoDevolveDoCaixaDaVenda)
{
    struct Caso
    {
        const char* nome;
        const char* documento;
        const char* outroDocumento; // a cash row of today that is not the sale's
        const char* outraForma;
    };
    const Caso casos[] = {
        {"entrada sem documento", "", "V9", "DINHEIRO"},
        {"recibo anterior de base curta", "1-F01", "10:30:0512345", "( + ) MARIA (1-F02)"},
        {"sem caixa da venda hoje", "P7-F01", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        db->exec("delete from caixa");
        if (c.outroDocumento)
            db->exec(QString("insert into caixa (dataemissao,empresa,documento,formapagamento,valor) values "
                             "('2024-06-12','LOJA','") +
                     c.outroDocumento + "','" + c.outraForma + "',200)");
        const QString recno = receber(c.documento, 100, Hoje);
        BaixaCliente b = baixa(recno, 60);
        b.valorAtualizado = 100;
        b.formaDiferenca = "DINHEIRO";
        b.dataDiferenca = Hoje.addDays(10);
        const auto res = ExecutarBaixaCliente(rede(), b);
        ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
        ASSERT_EQ(res.caso, CasoBaixa::Parcial);
        EXPECT_EQ(linhas("select cast(valor as decimal(12,2)) from caixa order by recno"),
                  c.outroDocumento ? QStringList({"200.00", "60.00"}) : QStringList({"60.00"}));
    }
}

// Settles a thousand single instalments through the account's settlement and the same rows by
// bare updates, and prints both medians.
TEST_F(BaixaClienteTest, DISABLED_BaixaDeMilParcelas)
{
    constexpr int n = 1000;
    db->exec("insert into recpag (empresa,tipo,documento,cliente,datavencimento,valorprevisto) "
             "select 'LOJA','2',concat('B',seq),'MARIA','2024-06-12',10 from seq_1_to_2000");
    const QStringList recnos = [&] {
        QStringList r;
        for (const auto& l : rede().query("select recno from recpag order by recno").rows)
            r << l[0].value_or("");
        return r;
    }();
    std::vector<double> baixa, nua;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        ExecutarBaixaCliente(rede(), this->baixa(recnos[i], 10));
        baixa.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        rede().execute(
            "update recpag set tipo='4',valorreal=valorprevisto,datapagamento='2024-06-12' where recno=" +
            recnos[n + i]);
        nua.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(baixa.begin(), baixa.end());
    std::sort(nua.begin(), nua.end());
    std::printf("baixa da conta: mediana %.3f ms; update nu: mediana %.3f ms; razão %.1f (objetivo: razão "
                "<= 3)\n",
                baixa[n / 2], nua[n / 2], baixa[n / 2] / nua[n / 2]);
    // The figures move with what else the machine runs: its load beside them.
    std::ifstream carga("/proc/loadavg");
    std::string load;
    std::getline(carga, load);
    std::printf("carga: %s\n", load.c_str());
}

// The receipts read their rows by due date, whatever the order they were written in; writing
// again replaces them, and nothing empties the table.
TEST_F(BaixaClienteTest, LinhasDoReciboPorVencimento)
{
    Connection& tmp = QvDbGlobal().Tmp;
    GravarLinhasRecibo(tmp, "a7",
                       {{"O'B-2", Hoje, Hoje.addDays(60), 20.5, "DISTRIBUIDOR"},
                        {"O'B-1", Hoje.addDays(-3), Hoje.addDays(30), 10, "NORMAL"}});
    const auto linhas = LerLinhasRecibo(tmp, "a7");
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].documento, "O'B-1");
    EXPECT_EQ(linhas[0].emissao, Hoje.addDays(-3));
    EXPECT_EQ(linhas[0].tipo, "NORMAL");
    EXPECT_EQ(linhas[1].documento, "O'B-2");
    EXPECT_DOUBLE_EQ(linhas[1].valor, 20.5);
    EXPECT_EQ(linhas[1].tipo, "DISTRIBUIDOR");
    GravarLinhasRecibo(tmp, "a7", {});
    EXPECT_TRUE(LerLinhasRecibo(tmp, "a7").empty());
}
