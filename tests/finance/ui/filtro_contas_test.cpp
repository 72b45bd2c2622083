/*
 * Checks the SQL condition and the readable summary that MontarFiltro builds from filled-in filter
 * fields, and its refusal of dates and values it cannot read. A table of cases feeds one
 * parameterized test, which compares both texts exactly and then runs the condition on the server.
 * The remaining tests insert rows and count what the condition selects, or pass no database and
 * look at which field is reported as invalid. They all start from the tables and session that
 * FinanceiroTest prepares in SetUp.
 */
#include "financeiro_fixture.h"

#include "finance/filtro_contas.h"

#include "core/db/qv_db.h"

namespace {

struct CasoFiltro
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only ASCII
    // letters, digits or underscores, as GoogleTest requires.
    const char* nome;
    // Receives a fresh CamposFiltro and sets just what the case is about; the other fields keep
    // their defaults.
    std::function<void(CamposFiltro&)> preencher;
    const char* tipo;
    bool historico;
    const char* condicao; // the whole condition expected
    const char* resumo;
};

const CasoFiltro CasosFiltro[] = {
    {"EmpresasETiposDaAbertura",
     [](CamposFiltro& c) {
         c.empresas = {"FILIAL", "LOJA"};
         // The condition does not follow this order: DISTRIBUIDO comes out before DISTRIBUIDOR, in
         // capitals and without the accent. The summary cuts company names to three letters,
         // FILIAL becoming FIL.
         c.tiposEspeciais = {"Normal", "Distribuidor", "Distribuído"};
     },
     "1", false,
     " and (recpag.Empresa='FILIAL' or recpag.Empresa='LOJA') and  ( tipoLancamento='NORMAL' or  "
     "tipoLancamento='DISTRIBUIDO' or  tipoLancamento='DISTRIBUIDOR')",
     "(Emp=FIL)(Emp=LOJ) (Tipo=Normal) (Tipo=Distribuido) (Tipo=Distribuidor)"},
    {"EmpresaLivreComMarcadas",
     [](CamposFiltro& c) {
         // The typed company widens the ticked ones instead of narrowing them: X, A and B are
         // joined by "or" inside one outer pair of parentheses, so later "and" terms apply to the
         // whole group.
         c.empresaLivre = "X";
         c.empresas = {"A", "B"};
     },
     "2", false, " and ((recpag.empresa='X') or (recpag.Empresa='A' or recpag.Empresa='B'))",
     "(Emp=X)(Emp=A)(Emp=B)"},
    {"FaixaDeValorNoTipoPago", [](CamposFiltro& c) { c.menorValor = "100"; }, "3", false,
     " and  ValorReal>='100'", "Todo o Arquivo (Real R$ >=100)"},
    {"FaixaDeValorNoTipoAPagar", [](CamposFiltro& c) { c.menorValor = "100"; }, "1", false,
     " and  ValorPrevisto>='100'", "Todo o Arquivo (Previsto R$ >=100)"},
    {"HistoricoEmTresGrafias", [](CamposFiltro& c) { c.historico = "juros"; }, "2", false,
     " and  (Historico like '%juros%' or Historico like '%JUROS%' or Historico like '%juros%' or Historico "
     "like "
     "'Juros%')",
     "Todo o Arquivo (Histórico=juros)"},
    {"ConciliadoSimENaoJuntosNaoFiltram",
     [](CamposFiltro& c) {
         // Opposite choices together cover both states, so the condition stays empty and the
         // summary reads as if nothing were chosen.
         c.tiposEspeciais = {"Conciliado SIM", "Conciliado NÃO"};
     },
     "2", false, "", "Todo o Arquivo"},
    {"VencimentoNoHistorico",
     [](CamposFiltro& c) {
         // The date is typed day first and must reach the SQL as 2024-06-01, while the summary
         // keeps the typed form. With historico set, the customer column is qualified by hstconta
         // instead of recpag.
         c.inicioPrevisto = "01/06/2024";
         c.cliente = "MARIA";
     },
     "4", true, " and  hstconta.Cliente like 'MARIA%' and  DataVencimento>='2024-06-01'",
     "Todo o Arquivo (Cliente=MARIA) (Venc>=01/06/2024)"},
    {"AspasEBarraSaoSoTexto",
     [](CamposFiltro& c) {
         // The text ends in one backslash, which becomes four in the SQL: the string literal
         // halves them to two, and the LIKE pattern reads those two as one literal backslash. A
         // quote needs just one backslash before it.
         c.cliente = "D'ÁVILA\\";
         c.documento = "x' or '1'='1";
     },
     "2", false,
     " and  recpag.Cliente like 'D\\'ÁVILA\\\\\\\\%' and  Documento like '%x\\' or \\'1\\'=\\'1%'",
     "Todo o Arquivo (Cliente=D'ÁVILA\\) (Doc=x' or '1'='1)"},
    {"FiltrosDoClienteNumaSoConsulta",
     [](CamposFiltro& c) {
         // Activity and seller must hold for the same customer row, so both go inside a single
         // exists; the activity is matched whole, the seller by its beginning.
         c.atividade = "FARMACIA";
         c.atividadeVisivel = true;
         c.vendedorCliente = "JOAO";
         c.vendedorClienteVisivel = true;
     },
     "2", false,
     " and  exists (select 1 from cliente where cliente.fantasia=recpag.cliente and "
     "cliente.atividade='FARMACIA' "
     "and cliente.vendedor like 'JOAO%')",
     "Todo o Arquivo (Atividade=FARMACIA) (Vendedor=JOAO)"},
};

class FiltroContasTest : public FinanceiroTest, public ::testing::WithParamInterface<CasoFiltro>
{
};

} // namespace

TEST_P(FiltroContasTest, MontaCondicaoEResumoQueOServidorAceita)
{
    const CasoFiltro& c = GetParam();
    CamposFiltro campos;
    c.preencher(campos);
    const FiltroMontado f = MontarFiltro(campos, c.tipo, c.historico, {}, &QvDbGlobal().Rede);
    EXPECT_EQ(f.condicao.toStdString(), std::string(c.condicao));
    EXPECT_EQ(f.resumo.toStdString(), std::string(c.resumo));
    // The statement runs as written, whatever the typed text held.
    const QString tabela = c.historico ? "hstconta" : "recpag";
    // "where true" lets the condition be appended whether it is empty or starts with " and".
    // Running it catches what the text comparison cannot, such as a column the chosen table lacks.
    EXPECT_NO_THROW(QvDbGlobal().Rede.query("select count(*) from " + tabela + " where true" + f.condicao));
}

INSTANTIATE_TEST_SUITE_P(Casos, FiltroContasTest, ::testing::ValuesIn(CasosFiltro),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FinanceiroTest, FiltroAchaOTextoDigitadoComAspasEBarra)
{
    db->exec("insert into cliente (fantasia,nome) values ('D\\'ÁVILA\\\\','D\\'ÁVILA COMERCIO')");
    // The second entry, of customer D, must stay out: a pattern cut short at the quote would match
    // both rows and count 2.
    db->exec("insert into recpag (tipo,cliente,valorprevisto) values ('2','D\\'ÁVILA\\\\',10),('2','D',20)");
    CamposFiltro campos;
    campos.cliente = "D'ÁVILA\\";
    FiltroMontado f = MontarFiltro(campos, "2", false, {}, &QvDbGlobal().Rede);
    EXPECT_EQ(count("select count(*) from recpag where true" + f.condicao), 1);
    // By legal name: the customers' trade names, and the legal name read from the row.
    campos.cliente = "D'ÁVILA COM";
    // The entry stores just the trade name, so the typed start of the legal name can match it only
    // by way of the cliente row.
    campos.razao = true;
    f = MontarFiltro(campos, "2", false, {}, &QvDbGlobal().Rede);
    EXPECT_EQ(f.nomeRazao, "D'ÁVILA COMERCIO");
    EXPECT_EQ(count("select count(*) from recpag where true" + f.condicao), 1);
}

TEST_F(FinanceiroTest, FiltrosQueOlhamVendasNaoDuplicamAsContas)
{
    // Two sales rows share one number on purpose: a plain join to venda would return the entry
    // twice, giving a count of 2 and a sum of 20.
    db->exec("insert into venda (numero,cliente,vendedor,empresa,operador) values "
             "('VC-00000000001','MARIA','JOAO',"
             "'LOJA','BIA'),('VC-00000000001','MARIA','JOAO','LOJA','BIA')");
    // The document is the sale's number followed by -F01, so the filter has to get from one to the
    // other to find the seller and operator.
    db->exec("insert into recpag (tipo,cliente,empresa,documento,valorprevisto) values "
             "('2','MARIA','LOJA','VC-00000000001-F01',10)");
    CamposFiltro campos;
    campos.vendedorVenda = "JOAO";
    campos.vendedorVendaVisivel = true;
    campos.operadorVenda = "BIA";
    campos.operadorVendaVisivel = true;
    const FiltroMontado f = MontarFiltro(campos, "2", false, "VC-00000000001-F01", &QvDbGlobal().Rede);
    EXPECT_EQ(count("select count(recpag.recno) from recpag where true" + f.condicao), 1);
    EXPECT_EQ(value("select sum(valorprevisto) from recpag where true" + f.condicao).toDouble(), 10.0);
}

TEST_F(FinanceiroTest, DataInvalidaParaOFiltro)
{
    CamposFiltro campos;
    // February has no 31st, so the text has the shape of a date but names no real day.
    campos.fimRealizado = "31/02/2024";
    const FiltroMontado f = MontarFiltro(campos, "3", false, {}, nullptr);
    EXPECT_EQ(f.campoInvalido, "FimRealizado");
    EXPECT_EQ(f.legendaInvalida, "a data Fim Pagamento");
    EXPECT_TRUE(f.condicao.isEmpty());
}

// A value bound that counts is read as the system writes values: one with thousands points (or
// any other text that is not a value) stops the filter on its field; a bound that reads as 0
// adds nothing and is not checked.
TEST_F(FinanceiroTest, ValorInvalidoParaOFiltro)
{
    // An empty campo marks a pair that must be accepted. The third pair shows that a good lower
    // bound does not hide a bad upper one, and the fourth that a decimal comma is fine without
    // thousands points.
    const struct
    {
        const char *menor, *maior, *campo, *legenda;
    } casos[] = {{"1.500,00", "", "FtMenorValor", ", o menor Valor"},
                 {"", "2.000", "FtMaiorValor", ", o maior Valor"},
                 {"10", "2.000,5", "FtMaiorValor", ", o maior Valor"},
                 {"1500,50", "2000", "", ""},
                 {"abc", "", "", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.menor) + " / " + c.maior);
        CamposFiltro campos;
        campos.menorValor = QString::fromLatin1(c.menor);
        campos.maiorValor = QString::fromLatin1(c.maior);
        const FiltroMontado f = MontarFiltro(campos, "3", false, {}, nullptr);
        EXPECT_EQ(f.campoInvalido, QString::fromLatin1(c.campo));
        EXPECT_EQ(f.legendaInvalida, QString::fromLatin1(c.legenda));
        EXPECT_EQ(f.valorInvalido, *c.campo != 0);
        // A refused bound must leave no partial condition, not even from the valid 10 in the third
        // pair.
        if (*c.campo) {
            EXPECT_TRUE(f.condicao.isEmpty());
        }
    }
}
