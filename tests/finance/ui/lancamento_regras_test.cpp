#include "financeiro_fixture.h"

#include "finance/campos_lancamento.h"
#include "finance/gravacao_lancamento.h"
#include "finance/identidade_recpag.h"

#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"
#include "support/saques_concorrentes.h"
#include "support/unidade_pendente.h"

#include <set>

namespace {

struct CasoInclusao
{
    const char* nome;
    const char* tela;
    const char* previsto;
    const char* pagamento; // typed payment date, empty: open
    const char* tipoGravado;
    double realGravado;
};

// clang-format off
const CasoInclusao CasosInclusao[] = {
    {"PagarAberto", "1", "100,00", "", "1", 0},
    {"PagarPagoViraPaga", "1", "100,00", "12/06/2024", "3", 100},
    {"ReceberRecebidoViraRecebida", "2", "250,50", "10/06/2024", "4", 250.5},
};
// clang-format on

} // namespace

class InclusaoLancamentoTest : public FinanceiroTest, public ::testing::WithParamInterface<CasoInclusao>
{
};

TEST_P(InclusaoLancamentoTest, GravaComIdentidadeTipoPeloPagamentoELog)
{
    const CasoInclusao& c = GetParam();
    db->exec("insert into hstconta (id_recpag,tipo) values (700,'3')");
    TelaTeste tela;
    tela.tipoTela = c.tela;
    tela.grade = false;
    auto arq = modulo(tela);
    abrir(*arq, "false");
    arq->guardaInclusao = false;
    arq->RecPag.append();
    Dataset& ds = arq->RecPag;
    lancamento::Definir(ds, "tipo", c.tela);
    lancamento::Definir(ds, "tipolancamento", "NORMAL");
    ds.fieldByName("Empresa").setAsString("loja");
    ds.fieldByName("Cliente").setAsString(c.tela == QString("1") ? "ACME" : "MARIA");
    ds.fieldByName("DATAVENCIMENTO").setAsString("20/06/2024");
    ds.fieldByName("VALORPREVISTO").setAsString(c.previsto);
    if (*c.pagamento) {
        ds.fieldByName("Clienteconta").setAsString("CAIXA");
        ds.fieldByName("DATAPAGAMENTO").setAsString(c.pagamento);
    }
    ds.post();
    ASSERT_EQ(count("select count(*) from recpag"), 1);
    EXPECT_EQ(value("select tipo from recpag"), c.tipoGravado);
    EXPECT_EQ(value("select empresa from recpag"), "LOJA");
    EXPECT_DOUBLE_EQ(value("select valorreal from recpag").toDouble(), c.realGravado);
    EXPECT_EQ(value("select valororiginal from recpag").toDouble(), TextoParaValor(c.previsto));
    EXPECT_EQ(value("select datacompetencia from recpag"), "2024-06-20");
    // The identity is above every identity of the history too.
    EXPECT_EQ(value("select id_recpag from recpag"), "701");
    EXPECT_EQ(value("select operador from recpag"), "ANA");
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog + " where operacao='Inclusão de Financeiro'"), 1);
    // The log row is dated by the moment the entry was written.
    EXPECT_EQ(value("select cast(data as datetime) from " + NomeTabelaLog +
                    " where operacao='Inclusão de Financeiro'"),
              value("select cast(datahoraatualizado as datetime) from recpag"));
    EXPECT_EQ(tela.eventos, 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, InclusaoLancamentoTest, ::testing::ValuesIn(CasosInclusao),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FinanceiroTest, PostagemAbandonadaNaoGravaNemOParDoDocumento)
{
    // A paid/received pair and another receivable with the same boleto number on the account.
    db->exec(
        "insert into recpag (tipo,empresa,cliente,documentoauxiliar,valorprevisto,valorreal,datapagamento,"
        "datadocumento,datavencimento,clienteconta,numerodocumento,conciliado,tipolancamento) values "
        "('4','LOJA','MARIA','DOC-1',50,50,'2024-06-10','2024-06-10','2024-06-10','CAIXA','B1','NÃO','NORMAL'"
        "),"
        "('3','LOJA','ACME','DOC-1',50,50,'2024-06-10','2024-06-10','2024-06-10','CAIXA','','NÃO','NORMAL'),"
        "('2','LOJA','MARIA','',10,0,null,'2024-06-10','2024-06-10','CAIXA','B1','NÃO','NORMAL')");
    Settings().set("recebermensagemexisteboleto", true);
    EstadoVariaveis().ListaDireitos << "cprmudavalorrecebido";
    TelaTeste tela;
    tela.tipoTela = "4";
    auto arq = modulo(tela);
    abrir(*arq, "tipo='4'");
    Dataset& ds = arq->RecPag;
    ds.edit();
    ds.fieldByName("VALORREAL").setAsString("80,00");
    // The duplicated number is questioned after the pair was seen: "NAO" abandons the post.
    mensagens->answer("NAO");
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("já existe no registro"));
    EXPECT_EQ(count("select count(*) from recpag where documentoauxiliar='DOC-1' and valorprevisto=50 and "
                    "valorreal=50"),
              2);
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog + " where operacao like 'Dupl%'"), 0);
    // Confirmed, the entry, its pair and the log row are written together.
    mensagens->answer("SIM");
    ds.post();
    EXPECT_EQ(count("select count(*) from recpag where documentoauxiliar='DOC-1' and valorprevisto=80 and "
                    "valorreal=80"),
              2);
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog + " where operacao='Duplicação Autorizada'"), 1);
}

TEST_F(FinanceiroTest, DuasEstacoesIncluindoAoMesmoTempoNuncaRepetemAIdentidade)
{
    db->exec("insert into hstconta (id_recpag,tipo) values (900,'4')");
    db->exec("insert into recpag (id_recpag,tipo,valorprevisto) values (850,'2',1)");
    PrepararIdRecpag(QvDbGlobal().Rede);
    const std::vector<qint64> ids = SacarEmDuasConexoes(*db, 40, [](Connection& c) {
        return RunInTransaction(c, [&c] {
            GravacaoLancamento g;
            g.inclusao = true;
            g.operador = "ANA";
            g.colunas = {{"tipo", QString("2")}, {"valorprevisto", QString("1")}};
            return EscreverLancamento(c, g).idRecpag;
        });
    });
    const std::set<qint64> unicos(ids.begin(), ids.end());
    EXPECT_EQ(unicos.size(), ids.size());
    EXPECT_GT(*unicos.begin(), 900);
    EXPECT_EQ(count("select count(distinct id_recpag) from recpag"), 81);
}

// Two workstations edit one entry in the grid: the edit written second is refused when the other
// changed one of its columns since it began, and written when the other changed other columns or
// already wrote the same values.
TEST_F(FinanceiroTest, EdicaoRecusadaQuandoOutraEstacaoMudouOsMesmosCampos)
{
    struct Caso
    {
        const char* nome;
        const char* outra;     // %1: the entry
        const char* realAntes; // the paid value when the edit began, as the grid holds it
        bool recusada;
        const char* entrada; // tipo, valorreal, datapagamento, numerodocumento afterwards
    };
    // clang-format off
    const Caso casos[] = {
        {"BaixadaNaOutra",
         "update recpag set tipo='4',valorreal=40,datapagamento='2024-06-11' where recno=%1", "0.0000",
         true, "4|40.0000|2024-06-11|"},
        {"OutroCampoNaOutra", "update recpag set numerodocumento='CHQ-7' where recno=%1", "0",
         false, "4|50.0000|2024-06-12|CHQ-7"},
        {"MesmaBaixaNaOutra",
         "update recpag set tipo='4',valorreal=50,datapagamento='2024-06-12' where recno=%1", "0.0000",
         false, "4|50.0000|2024-06-12|"},
    };
    // clang-format on
    Connection& rede = QvDbGlobal().Rede;
    PrepararIdRecpag(rede);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        db->exec("insert into recpag (tipo,empresa,documento,valorprevisto,valorreal,datavencimento,"
                 "numerodocumento) values ('2','LOJA','DC-1',50,0,'2024-06-20','')");
        const QString recno = value("select recno from recpag");
        GravacaoLancamento g;
        g.recno = recno;
        g.operador = "ANA";
        g.colunas = {{"tipo", QString("4")},
                     {"valorreal", QString("50"), FieldType::Float},
                     {"datapagamento", QString("2024-06-12"), FieldType::Date}};
        g.antes = {QString("2"), QString::fromUtf8(c.realAntes), std::nullopt};
        UnidadePendente outra(*db, {QString::fromUtf8(c.outra).arg(recno)});
        bool recusada = false;
        try {
            RunInTransaction(rede, [&] { EscreverLancamento(rede, g); });
        } catch (const LancamentoAlterado&) {
            recusada = true;
        }
        const QString erro = outra.terminar();
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(recusada, c.recusada);
        EXPECT_EQ(linhas("select tipo,valorreal,datapagamento,numerodocumento from recpag")[0].join('|'),
                  QString::fromUtf8(c.entrada));
    }
}

// On the screen: the same entry edited twice in a row (the grid keeps the values as it wrote
// them, "60" where the server has "60.0000") is written both times; an edit of a value another
// workstation changed meanwhile is refused, its value kept and the list read again.
TEST_F(FinanceiroTest, EdicaoNaTelaRecusaSoOQueOutraEstacaoMudou)
{
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datadocumento,"
             "datavencimento,clienteconta,numerodocumento,conciliado,tipolancamento) values "
             "('2','LOJA','MARIA','DC-1',50,0,'2024-06-10','2024-06-20','CAIXA','','NÃO','NORMAL')");
    EstadoVariaveis().ListaDireitos << "cprmudavalorreceber";
    TelaTeste tela;
    tela.tipoTela = "2";
    auto arq = modulo(tela);
    abrir(*arq, "tipo='2'");
    Dataset& ds = arq->RecPag;
    for (const char* valor : {"60,00", "70,00"}) {
        ds.edit();
        ds.fieldByName("VALORPREVISTO").setAsString(valor);
        ds.post();
        EXPECT_DOUBLE_EQ(value("select valorprevisto from recpag").toDouble(), TextoParaValor(valor));
    }
    ds.edit();
    ds.fieldByName("VALORPREVISTO").setAsString("80,00");
    db->exec("update recpag set valorprevisto=65");
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("foi alterado em outra estação"));
    EXPECT_DOUBLE_EQ(value("select valorprevisto from recpag").toDouble(), 65);
    EXPECT_EQ(tela.cancelamentos, 1);
}

TEST_F(FinanceiroTest, RateioAutomaticoRefazAsPartesACadaGravacao)
{
    db->exec(
        "insert into ccustos (descricao,tipox) values ('ALUGUEL','D'),('ALUGUEL A','D'),('ALUGUEL B','D')");
    db->exec("insert into rateio (secundario,empresa,percentual,principalratiar,secundarioratiar) values "
             "('ALUGUEL','LOJA',60,'LOJA','ALUGUEL A'),('ALUGUEL','FILIAL',40,'FILIAL','ALUGUEL B')");
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datadocumento,"
             "datavencimento,custosecundario,conciliado,tipolancamento) values "
             "('1','LOJA','ACME','DC-9',1000,0,'2024-06-10','2024-06-20','ALUGUEL','NÃO','NORMAL')");
    EstadoVariaveis().ListaDireitos << "cprmudavalorpagar";
    TelaTeste tela;
    tela.rateio = true;
    auto arq = modulo(tela);
    abrir(*arq, "tipo='1'");
    Dataset& ds = arq->RecPag;
    ds.edit();
    ds.post();
    const auto partes = [this] {
        return linhas("select documento,valorprevisto,valorreal,tipo,conciliado from recpag where "
                      "tipolancamento='DISTRIBUIDO' order by documento");
    };
    auto p = partes();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0][0].endsWith("-001/002")) << p[0][0].toStdString();
    EXPECT_TRUE(p[1][0].endsWith("-002/002"));
    EXPECT_DOUBLE_EQ(p[0][1].toDouble(), 600);
    EXPECT_DOUBLE_EQ(p[1][2].toDouble(), 400);
    EXPECT_EQ(p[0][3], "3");
    EXPECT_EQ(p[0][4], "SIM");
    EXPECT_EQ(value("select tipolancamento from recpag where documento='DC-9'"), "DISTRIBUIDOR");
    // The same entry at 2.000,00 keeps exactly two parts, at the new values.
    abrir(*arq, "documento='DC-9'");
    ds.edit();
    ds.fieldByName("VALORPREVISTO").setAsString("2000,00");
    ds.post();
    p = partes();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_DOUBLE_EQ(p[0][1].toDouble(), 1200);
    EXPECT_DOUBLE_EQ(p[1][1].toDouble(), 800);

    // Deleting the apportioned entry takes its parts with it.
    mensagens->answer("SIM");
    ds.remove();
    EXPECT_EQ(count("select count(*) from recpag"), 0);
}

// Rules that name a company hold for that company's entries only: an entry of a company without
// rules is left as it is, one of a company with rules gets a part per rule of its company; an
// entry that is itself a part is never apportioned.
TEST_F(FinanceiroTest, RateioAutomaticoPelasRegrasDaEmpresaDoLancamento)
{
    db->exec(
        "insert into rateio (secundario,empresarateio,empresa,percentual,principalratiar,secundarioratiar) "
        "values ('FRETE','LOJA','LOJA',70,'LOJA','FRETE A'),('FRETE','LOJA','CENTRO',30,'CENTRO','FRETE B'),"
        "('FRETE','FILIAL','FILIAL',100,'FILIAL','FRETE C')");
    struct Caso
    {
        const char* empresa;
        const char* tipolancamento;
        const char* partes; // empresa:valorprevisto of each part, in order
    };
    const Caso casos[] = {{"LOJA", "NORMAL", "LOJA:700.0000-001/002,CENTRO:300.0000-002/002"},
                          {"OUTRA", "NORMAL", ""},
                          {"LOJA", "DISTRIBUIDO", ""}};
    Connection& rede = QvDbGlobal().Rede;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + " " + c.tipolancamento);
        db->exec("delete from recpag");
        db->exec(
            QString(
                "insert into recpag (tipo,empresa,documento,valorprevisto,valorreal,datavencimento,"
                "custosecundario,tipolancamento) values ('1','%1','DC-7',1000,0,'2024-06-20','FRETE','%2')")
                .arg(c.empresa, c.tipolancamento));
        const QString recno = value("select recno from recpag where documento='DC-7'");
        PrepararIdRecpag(rede);
        RunInTransaction(rede, [&] { return RatearLancamento(rede, recno, "ANA", nullptr); });
        EXPECT_EQ(value("select coalesce(group_concat(concat(empresa,':',valorprevisto,right(documento,8)) "
                        "order by recno),'') from recpag where recno<>" +
                        recno),
                  c.partes);
        // The entry: marked as apportioned under its new number, or left as it was.
        const QString entrada = value(
            "select concat(tipolancamento,'|',coalesce(documentoauxiliar,'')) from recpag where recno=" +
            recno);
        if (*c.partes) {
            EXPECT_TRUE(entrada.startsWith("DISTRIBUIDOR|RTA-")) << entrada.toStdString();
        } else {
            EXPECT_EQ(entrada, QString(c.tipolancamento) + "|");
        }
    }
}

TEST_F(FinanceiroTest, PartesDeUmLancamentoForaDosTiposUmASeisLevamOTipoDoLancamento)
{
    db->exec("insert into rateio (secundario,empresa,percentual,principalratiar,secundarioratiar) values "
             "('PERDAS','LOJA',100,'LOJA','PERDAS')");
    db->exec(
        "insert into recpag (tipo,empresa,documento,valorprevisto,valorreal,datavencimento,custosecundario,"
        "tipolancamento) values ('8','LOJA','DC-1',300,0,'2024-06-20','PERDAS','NORMAL'),"
        "('2','LOJA','DC-2',300,0,'2024-06-20','PERDAS','NORMAL')");
    Connection& rede = QvDbGlobal().Rede;
    PrepararIdRecpag(rede);
    for (const char* doc : {"DC-1", "DC-2"}) {
        const QString recno = value(QString("select recno from recpag where documento='%1'").arg(doc));
        EXPECT_EQ(RunInTransaction(rede, [&] { return RatearLancamento(rede, recno, "ANA", nullptr); }), 1);
    }
    EXPECT_EQ(
        value("select group_concat(tipo order by recno) from recpag where tipolancamento='DISTRIBUIDO'"),
        "8,4");
}

// The automatic apportionment re-runs over its own auxiliary document (of kind "RTA", or the
// "RT" of a manual apportionment it replaces) but never takes over another link's: the parts of
// a "DOC" pair's entry would be set to the pair's whole value at its next post.
TEST_F(FinanceiroTest, RateioAutomaticoSoSobreODocumentoAuxiliarDeUmRateio)
{
    struct Caso
    {
        const char* auxiliar;
        int partes;
        const char* lancamento; // the entry's posting type afterwards
    };
    const Caso casos[] = {
        {"", 2, "DISTRIBUIDOR"},
        {"RTA-00007/a0", 2, "DISTRIBUIDOR"},
        {"RT-00000003/a0", 2, "DISTRIBUIDOR"},
        {"DOC-000012", 0, "NORMAL"},
        {"OS000123", 0, "NORMAL"},
        {"DT-00000004/a0", 0, "NORMAL"},
    };
    db->exec("insert into rateio (secundario,empresa,percentual,principalratiar,secundarioratiar) values "
             "('ALUGUEL','LOJA',60,'LOJA','ALUGUEL A'),('ALUGUEL','LOJA',40,'FILIAL','ALUGUEL B')");
    Connection& rede = QvDbGlobal().Rede;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.auxiliar);
        db->exec("delete from recpag");
        db->exec("insert into recpag (tipo,empresa,documento,valorprevisto,valorreal,datavencimento,"
                 "custosecundario,tipolancamento,documentoauxiliar) values ('3','LOJA','DC-1',500,500,"
                 "'2024-06-20','ALUGUEL','NORMAL','" +
                 QString(c.auxiliar) + "')");
        PrepararIdRecpag(rede);
        const QString recno = value("select recno from recpag");
        EXPECT_EQ(RunInTransaction(rede, [&] { return RatearLancamento(rede, recno, "ANA", nullptr); }),
                  c.partes);
        EXPECT_EQ(count("select count(*) from recpag where tipolancamento='DISTRIBUIDO'"), c.partes);
        EXPECT_EQ(value("select tipolancamento from recpag where recno=" + recno), QString(c.lancamento));
        if (c.partes == 0)
            EXPECT_EQ(value("select documentoauxiliar from recpag where recno=" + recno),
                      QString(c.auxiliar));
        else
            EXPECT_DOUBLE_EQ(
                value("select sum(valorreal) from recpag where tipolancamento='DISTRIBUIDO'").toDouble(),
                500);
    }
}

// Each part of an apportionment is a whole number of cents, halves up; when the shares make the
// whole entry the last part takes what the cents leave, so the parts add up to the entry.
TEST_F(FinanceiroTest, PartesDoRateioEmCentavosSomamOLancamento)
{
    struct Caso
    {
        double previsto, real;
        std::vector<double> percentuais;
        const char* previstos; // the parts in order, four decimals
        const char* reais;
    };
    const Caso casos[] = {
        {100.01, 0, {50, 50}, "50.0100;50.0000", "50.0100;50.0000"},
        {200.03, 200.03, {60, 40}, "120.0200;80.0100", "120.0200;80.0100"},
        {10.00, 0, {33.33, 33.33, 33.33}, "3.3300;3.3300;3.3300", "3.3300;3.3300;3.3300"},
        {0.05, 0.05, {50, 50}, "0.0300;0.0200", "0.0300;0.0200"},
    };
    Connection& rede = QvDbGlobal().Rede;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.previsto);
        db->exec("delete from recpag");
        db->exec("delete from rateio");
        for (double pc : c.percentuais)
            db->exec("insert into rateio (secundario,empresa,percentual,principalratiar,secundarioratiar) "
                     "values ('ALUGUEL','LOJA'," +
                     QString::number(pc) + ",'LOJA','ALUGUEL A')");
        db->exec("insert into recpag (tipo,empresa,documento,valorprevisto,valorreal,datavencimento,"
                 "custosecundario,tipolancamento) values ('1','LOJA','DC-1'," +
                 QString::number(c.previsto) + "," + QString::number(c.real) +
                 ",'2024-06-20','ALUGUEL','NORMAL')");
        PrepararIdRecpag(rede);
        const QString recno = value("select recno from recpag");
        ASSERT_EQ(RunInTransaction(rede, [&] { return RatearLancamento(rede, recno, "ANA", nullptr); }),
                  int(c.percentuais.size()));
        // Stored to the cent: a fraction of a cent would show in the fourth decimal.
        EXPECT_EQ(value("select group_concat(format(valorprevisto,4) order by recno separator ';') from "
                        "recpag where tipolancamento='DISTRIBUIDO'"),
                  c.previstos)
            << "planned";
        EXPECT_EQ(value("select group_concat(format(valorreal,4) order by recno separator ';') from recpag "
                        "where tipolancamento='DISTRIBUIDO'"),
                  c.reais)
            << "paid";
    }
}

// A receivable whose payment form keeps an administration fee is lowered by it to the cent, halves
// up, when the user agrees.
TEST_F(FinanceiroTest, AbaterAdministracaoDaFormaEmCentavos)
{
    struct Caso
    {
        const char* previsto;
        const char* administracao;
        const char* liquido; // as the server holds it, four decimals
    };
    const Caso casos[] = {
        {"10,10", "5", "9.6000"},     // 9,595: the half goes up
        {"33,33", "2.75", "32.4100"}, // 32,413425
        {"100,00", "3.5", "96.5000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.previsto);
        db->exec("delete from recpag");
        db->exec("delete from formapag where descricao='CARTAO'");
        db->exec(QString("insert into formapag (descricao,ativo,administracao) values ('CARTAO','S',%1)")
                     .arg(c.administracao));
        TelaTeste tela;
        tela.tipoTela = "2";
        tela.grade = false;
        auto arq = modulo(tela);
        abrir(*arq, "false");
        arq->guardaInclusao = false;
        arq->RecPag.append();
        Dataset& ds = arq->RecPag;
        lancamento::Definir(ds, "tipo", "2");
        lancamento::Definir(ds, "tipolancamento", "NORMAL");
        ds.fieldByName("Empresa").setAsString("LOJA");
        ds.fieldByName("Cliente").setAsString("MARIA");
        ds.fieldByName("Formapagamento").setAsString("CARTAO");
        ds.fieldByName("DATAVENCIMENTO").setAsString("20/06/2024");
        ds.fieldByName("VALORPREVISTO").setAsString(c.previsto);
        mensagens->answer("SIM");
        ds.post();
        EXPECT_EQ(value("select format(valorprevisto,4) from recpag"), c.liquido);
    }
}

TEST_F(FinanceiroTest, ExcluirUmDocDoParExcluiOAssociadoConciliadoSoComDireito)
{
    db->exec(
        "insert into recpag "
        "(tipo,empresa,documentoauxiliar,valorprevisto,valorreal,datadocumento,conciliado) "
        "values ('3','LOJA','DOC-7',50,50,'2024-06-10','NÃO'),('4','LOJA','DOC-7',50,50,'2024-06-10','SIM'),"
        "('4','LOJA','DOC-7',50,50,'2024-06-11','NÃO')");
    TelaTeste tela;
    tela.tipoTela = "3";
    auto arq = modulo(tela);
    abrir(*arq, "tipo='3'");
    // The associated entry is reconciled: without the right the deletion is refused.
    EXPECT_THROW(arq->RecPag.remove(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("excluir DOC conciliado"));
    EXPECT_EQ(count("select count(*) from recpag"), 3);
    EstadoVariaveis().ListaDireitos << "cprdocexcluir";
    mensagens->answer("SIM");
    arq->RecPag.remove();
    // The associated entry of the same issue date and value went with it; the other stays.
    EXPECT_EQ(value("select group_concat(datadocumento) from recpag"), "2024-06-11");
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog + " where operacao='Exclusão de Financeiro'"), 1);
}

namespace {

struct CasoCorrigido
{
    int diasAtraso;
    double corrigido;
};

// One entry of 1000 of `tipo` for `parte` per case, due `diasAtraso` days before `hoje`.
void LancarCasos(TestDatabase& db, const QDate& hoje, const char* tipo, const char* parte,
                 std::initializer_list<CasoCorrigido> casos)
{
    for (const CasoCorrigido& c : casos)
        db.exec(
            QString(
                "insert into recpag (tipo,cliente,valorprevisto,datavencimento) values ('%1','%2',1000,'%3')")
                .arg(tipo, parte, hoje.addDays(-c.diasAtraso).toString("yyyy-MM-dd")));
}

// The list's rows, in the order of the cases, show each case's days late and corrected amount.
void ConferirCorrigidos(Dataset& recPag, std::initializer_list<CasoCorrigido> casos)
{
    for (const CasoCorrigido& c : casos) {
        SCOPED_TRACE(c.diasAtraso);
        EXPECT_EQ(recPag.fieldByName("DiasAtraso").asInteger(), c.diasAtraso);
        EXPECT_NEAR(recPag.fieldByName("Corrigido").asFloat(), c.corrigido, 0.005);
        recPag.next();
    }
}

} // namespace

TEST_F(FinanceiroTest, MultaEJurosPeloAtraso)
{
    Settings().set("MultaAtraso", 2.0);
    Settings().set("JurosMora", 0.033);
    const std::initializer_list<CasoCorrigido> casos = {{10, 1023.30}, {0, 1020.00}, {-1, 1000.00}};
    LancarCasos(*db, Hoje, "2", "MARIA", casos);
    TelaTeste tela;
    tela.tipoTela = "2";
    auto arq = modulo(tela);
    abrir(*arq);
    ConferirCorrigidos(arq->RecPag, casos);
    // With the filter active the customer's own rates apply, after its days of grace.
    db->exec("update cliente set multa=2,juros=0.1,diasjuros=5 where fantasia='MARIA'");
    db->exec("update recpag set datavencimento='" + Hoje.addDays(-6).toString("yyyy-MM-dd") + "'");
    tela.filtro = true;
    abrir(*arq);
    EXPECT_NEAR(arq->RecPag.fieldByName("Corrigido").asFloat(), 1000 + 20 + 6, 0.005);
    db->exec("update recpag set datavencimento='" + Hoje.addDays(-5).toString("yyyy-MM-dd") + "'");
    abrir(*arq);
    EXPECT_EQ(arq->RecPag.fieldByName("DiasAtraso").asInteger(), 0);
    EXPECT_NEAR(arq->RecPag.fieldByName("Corrigido").asFloat(), 1000, 0.005);
}

// With the filter active, a party that is no customer (a supplier of a payable) has no rates of its
// own and no days of grace: due today it shows its planned value, late the shop's fine and interest.
TEST_F(FinanceiroTest, MultaEJurosComFiltroDeQuemNaoECliente)
{
    Settings().set("MultaAtraso", 2.0);
    Settings().set("JurosMora", 0.033);
    const std::initializer_list<CasoCorrigido> casos = {{10, 1023.30}, {0, 1000.00}, {-1, 1000.00}};
    LancarCasos(*db, Hoje, "1", "ACME", casos);
    TelaTeste tela;
    tela.filtro = true;
    auto arq = modulo(tela);
    abrir(*arq);
    ConferirCorrigidos(arq->RecPag, casos);
}

// One read answers whether any of the tables holds the name, as asking each in turn does; a
// table (or column) that cannot be read counts as holding no row, and the others are still asked.
TEST_F(FinanceiroTest, ExisteEmAlgumaRespondeComoCadaTabelaPorVez)
{
    db->exec("insert into vendedor (nome,empresa) values ('JOAO','LOJA')");
    db->exec("insert into revenda (fantasia) values ('REV''S')");
    using lancamento::TabelaColuna;
    const std::initializer_list<TabelaColuna> listas[] = {
        {{"vendedor", "nome"}, {"revenda", "fantasia"}, {"cliente", "fantasia"}},
        {{"tabelaquenaoexiste", "nome"},
         {"vendedor", "nome"},
         {"revenda", "fantasia"},
         {"cliente", "fantasia"}},
        {{"vendedor", "nome"},
         {"revenda", "colunaquenaoexiste"},
         {"revenda", "fantasia"},
         {"cliente", "fantasia"}},
    };
    const struct
    {
        const char* nome;
        bool existe;
    } casos[] = {{"MARIA", true}, {"JOAO", true}, {"REV'S", true},
                 {"ACME", false}, {"", false},    {"MAR%", false}};
    Connection* rede = &QvDbGlobal().Rede;
    for (const auto& lista : listas)
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + " over " + lista.begin()->tabela);
            bool cadaUma = false;
            for (const TabelaColuna& t : lista)
                cadaUma = cadaUma || lancamento::Existe(rede, t.tabela, t.coluna, c.nome);
            EXPECT_EQ(cadaUma, c.existe);
            EXPECT_EQ(lancamento::ExisteEmAlguma(rede, lista, c.nome), c.existe);
        }
}

// A payment more than 5 days back needs the entry kind's right, or a release (none can be given
// here: no user may release, so the post stops); one more than 10 days back is logged.
TEST_F(FinanceiroTest, PagamentoRetroativoPedeLiberacaoSemODireitoDoTipo)
{
    struct Caso
    {
        const char* tipo;
        const char* direito;
    };
    const Caso casos[] = {{"1", "cprpagamentoretroativopagar"},    {"3", "cprpagamentoretroativopago"},
                          {"2", "cprpagamentoretroativoreceber"},  {"4", "cprpagamentoretroativorecebido"},
                          {"5", "cprpagamentoretroativocompagar"}, {"6", "cprpagamentoretroativocompagas"}};
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    for (const Caso& c : casos) {
        for (const int dias : {5, 6, 10, 11}) {
            for (const bool comDireito : {false, true}) {
                SCOPED_TRACE(QString("tipo %1, %2 dias, direito %3")
                                 .arg(c.tipo)
                                 .arg(dias)
                                 .arg(comDireito)
                                 .toStdString());
                db->exec("delete from recpag");
                db->exec("delete from " + NomeTabelaLog);
                EstadoVariaveis().ListaDireitos = direitos;
                if (comDireito)
                    EstadoVariaveis().ListaDireitos << c.direito;
                const int antes = mensagens->count();
                TelaTeste tela;
                tela.tipoTela = c.tipo;
                tela.grade = false;
                tela.lista = false;
                auto arq = modulo(tela);
                abrir(*arq, "false");
                arq->guardaInclusao = false;
                Dataset& ds = arq->RecPag;
                ds.append();
                lancamento::Definir(ds, "tipo", c.tipo);
                lancamento::Definir(ds, "tipolancamento", "NORMAL");
                ds.fieldByName("Empresa").setAsString("loja");
                ds.fieldByName("Cliente").setAsString("ACME");
                ds.fieldByName("DATAVENCIMENTO").setAsString("20/06/2024");
                ds.fieldByName("VALORPREVISTO").setAsString("100,00");
                ds.fieldByName("Clienteconta").setAsString("CAIXA");
                ds.fieldByName("DATAPAGAMENTO").setAsString(Hoje.addDays(-dias).toString("dd/MM/yyyy"));
                const bool pedida = dias > 5 && !comDireito;
                if (pedida) {
                    EXPECT_THROW(ds.post(), SilentAbort);
                    EXPECT_EQ(count("select count(*) from recpag"), 0);
                    ASSERT_EQ(mensagens->count(), antes + 1);
                    EXPECT_TRUE(mensagens->last().text.contains("[Data Retroativa"))
                        << mensagens->last().text.toStdString();
                    ds.cancel();
                    continue;
                }
                ds.post();
                EXPECT_EQ(mensagens->count(), antes);
                EXPECT_EQ(count("select count(*) from recpag"), 1);
                EXPECT_EQ(count("select count(*) from " + NomeTabelaLog + " where operacao='Retroativo'"),
                          dias > 10 ? 1 : 0);
            }
        }
    }
}

// The posting rules where a question or a default decides what is stored.
TEST_F(FinanceiroTest, RegrasDaGravacaoNosCasosDeBorda)
{
    db->exec("insert into revenda (fantasia) values ('REV')");
    TelaTeste tela;
    auto arq = modulo(tela);
    Dataset& ds = arq->RecPag;
    // A new open payable of ACME, due on the given date, posted from the list.
    const auto novo = [&](const QString& tipo, const QString& cliente, const QDate& vencimento) {
        tela.tipoTela = tipo;
        abrir(*arq, "false");
        arq->guardaInclusao = false;
        tela.grade = false;
        ds.append();
        lancamento::Definir(ds, "tipo", tipo);
        lancamento::Definir(ds, "tipolancamento", "NORMAL");
        ds.fieldByName("Empresa").setAsString("LOJA");
        ds.fieldByName("Cliente").setAsString(cliente);
        ds.fieldByName("DATAVENCIMENTO").setAsString(vencimento.toString("dd/MM/yyyy"));
        ds.fieldByName("VALORPREVISTO").setAsString("100,00");
    };

    // A due date in another year is questioned from February to November only.
    for (const QDate hoje : {QDate(2024, 1, 15), QDate(2024, 2, 15), QDate(2024, 6, 12), QDate(2024, 11, 29),
                             QDate(2024, 12, 2)}) {
        SCOPED_TRACE(hoje.toString("dd/MM").toStdString());
        db->exec("delete from recpag");
        arq->hojeFixo = hoje;
        const int antes = mensagens->count();
        novo("1", "ACME", QDate(2025, 1, 10));
        const bool perguntado = hoje.month() != 1 && hoje.month() != 12;
        if (perguntado) {
            mensagens->answer("NAO");
            EXPECT_THROW(ds.post(), SilentAbort);
            EXPECT_TRUE(mensagens->saw("O Ano da data de vencimento está diferente do ano atual"));
            EXPECT_TRUE(mensagens->last().text.contains("Data Vencimento em Branco"));
            ds.cancel();
        } else {
            ds.post();
            EXPECT_EQ(mensagens->count(), antes);
            EXPECT_EQ(value("select datavencimento from recpag"), "2025-01-10");
        }
    }
    arq->hojeFixo = Hoje;

    // Under "mudadiautil" a Saturday and a Sunday move to the Monday after.
    Settings().set("mudadiautil", true);
    for (const QDate fimDeSemana : {QDate(2024, 6, 15), QDate(2024, 6, 16)}) {
        db->exec("delete from recpag");
        novo("1", "ACME", fimDeSemana);
        mensagens->answer("SIM");
        ds.post();
        EXPECT_EQ(value("select datavencimento from recpag"), "2024-06-17");
    }
    Settings().set("mudadiautil", false);

    // Planned 100,00 and paid 90,00: the difference of 10,00 is asked once; declined, it is marked.
    db->exec("delete from recpag");
    novo("1", "ACME", Hoje);
    ds.fieldByName("Clienteconta").setAsString("CAIXA");
    ds.fieldByName("DATAPAGAMENTO").setAsString(Hoje.toString("dd/MM/yyyy"));
    ds.fieldByName("VALORREAL").setAsString("90,00");
    const int antesDiferenca = mensagens->count();
    mensagens->answer("NAO");
    ds.post();
    ASSERT_EQ(mensagens->count(), antesDiferenca + 1);
    EXPECT_TRUE(mensagens->last().text.contains("Existe uma diferença de ( 10,00 )"));
    EXPECT_EQ(value("select concat(tipo,'|',numeroprotocolo) from recpag"), "3|D");
    ds.edit();
    lancamento::Definir(ds, "historico", "outra vez");
    ds.post();
    EXPECT_EQ(mensagens->count(), antesDiferenca + 1);

    // Reconciled with nothing paid is stored as not reconciled.
    db->exec("delete from recpag");
    novo("1", "ACME", Hoje);
    lancamento::Definir(ds, "conciliado", "SIM");
    ds.post();
    EXPECT_EQ(value("select concat(conciliado,'|',coalesce(datapagamento,'-')) from recpag"),
              QString::fromUtf8("NÃO|-"));

    // A commission to someone who is neither an employee nor a reseller, from a user who may not
    // register employees, is taken as it is.
    db->exec("delete from recpag");
    novo("5", "FULANO", Hoje);
    const int antesComissao = mensagens->count();
    ds.post();
    EXPECT_EQ(mensagens->count(), antesComissao);
    EXPECT_EQ(value("select concat(tipo,'|',cliente) from recpag"), "5|FULANO");
}

// However a pending row is given up (the screen's cancel, the grid's Esc, a rule that takes the
// edit back), the status bar no longer shows the action that was under way.
TEST_F(FinanceiroTest, CancelarUmaLinhaPendenteLimpaOStatus)
{
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datavencimento,"
             "tipolancamento,conciliado) values ('1','LOJA','ACME','P1',100,0,'2024-06-20','NORMAL','NÃO')");
    TelaTeste tela;
    tela.grade = false;
    auto arq = modulo(tela);
    abrir(*arq, "false");
    Dataset& ds = arq->RecPag;
    arq->guardaInclusao = false;
    ds.append();
    EXPECT_EQ(tela.status0, "Inclusão");
    ds.cancel();
    EXPECT_EQ(tela.status0, "");

    abrir(*arq, "tipo='1'");
    ds.edit();
    ds.fieldByName("VALORPREVISTO").setAsString("120,00");
    tela.status0 = "Alteração";
    ds.cancel();
    EXPECT_EQ(tela.status0, "");
    EXPECT_DOUBLE_EQ(value("select valorprevisto from recpag").toDouble(), 100);
}

// A lookup of the posting that fails because an older database lacks its column counts as no row
// found: the entry is posted as if the form had no fee or the employee no company of their own. Any
// other failure of that lookup (the connection lost) stops the post: the entry is not written as if
// the form had no fee, and the clerk can post it again.
TEST_F(FinanceiroTest, ConsultaQueFalhaContaComoNenhumaLinhaSoSeFaltaAColuna)
{
    db->exec("insert into formapag (descricao,ativo,administracao) values ('CARTAO','S',5)");
    db->exec("insert into vendedor (nome,empresa) values ('JOAO','FILIAL')");
    TelaTeste tela;
    tela.grade = false;
    std::unique_ptr<TArqPr> arq;
    // A new entry of the screen's kind, typed up to its post.
    const auto novaEntrada = [&](const char* tipo, const char* cliente, const char* forma) -> Dataset& {
        tela.tipoTela = tipo;
        arq = modulo(tela);
        abrir(*arq, "false");
        arq->guardaInclusao = false;
        Dataset& ds = arq->RecPag;
        ds.append();
        lancamento::Definir(ds, "tipo", tipo);
        lancamento::Definir(ds, "tipolancamento", "NORMAL");
        ds.fieldByName("Empresa").setAsString("LOJA");
        ds.fieldByName("Cliente").setAsString(cliente);
        lancamento::Definir(ds, "formapagamento", forma);
        ds.fieldByName("DATAVENCIMENTO").setAsString("20/06/2024");
        ds.fieldByName("VALORPREVISTO").setAsString("100,00");
        return ds;
    };

    FaultInjection::add({.sqlContains = "select administracao from formapag",
                         .message = "Lost connection to server during query",
                         .errorNumber = 2013});
    EXPECT_THROW(novaEntrada("2", "MARIA", "CARTAO").post(), SqlError);
    FaultInjection::clear();
    EXPECT_EQ(value("select count(*) from recpag"), "0");

    const struct
    {
        const char* nome;
        const char* tela;
        const char* cliente;
        const char* forma;
        const char* semColuna;
    } casos[] = {
        {"TaxaDaForma", "2", "MARIA", "CARTAO", "alter table formapag drop column administracao"},
        {"EmpresaDoFuncionario", "5", "JOAO", "", "alter table vendedor drop column empresa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        db->exec(c.semColuna);
        Dataset& ds = novaEntrada(c.tela, c.cliente, c.forma);
        const int antes = mensagens->count();
        ds.post();
        EXPECT_EQ(mensagens->count(), antes);
        EXPECT_EQ(value("select concat(tipo,'|',empresa,'|',valorprevisto) from recpag"),
                  QString(c.tela) + "|LOJA|100.0000");
    }
}

// The insertion's log row goes to the server with the commit: the server refusing it leaves
// nothing written (the entry, its posting key and the row), with the post's message; the month's
// table not made yet lets the entry be written and keeps the row, which is written with the
// table at the next row outside a unit.
TEST_F(FinanceiroTest, LogDaInclusaoVaiComAConfirmacao)
{
    TelaTeste tela;
    auto arq = moduloReceber(tela);
    const auto incluir = [&](const QString& documento) { incluirReceber(*arq, documento); };

    db->exec("create trigger recusa_log before insert on " + NomeTabelaLog +
             " for each row signal sqlstate '45000' set message_text='log recusado'");
    EXPECT_THROW(incluir("DC-1"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("o lançamento não foi gravado"));
    EXPECT_TRUE(mensagens->saw("log recusado"));
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_EQ(count("select count(*) from postagem"), 0);
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog), 0);
    db->exec("drop trigger recusa_log");
    arq->RecPag.cancel();

    // Written whole: the record shows the number and identity the server gave the entry.
    incluir("DC-0");
    EXPECT_EQ(arq->RecPag.fieldByName("recno").asString(), value("select recno from recpag"));
    EXPECT_EQ(arq->RecPag.fieldByName("id_recpag").asString(), value("select id_recpag from recpag"));
    EXPECT_EQ(value("select referencia from postagem"), value("select recno from recpag"));
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog + " where operacao='Inclusão de Financeiro'"), 1);
    db->exec("delete from recpag");
    db->exec("delete from postagem");

    db->exec("drop table " + NomeTabelaLog);
    incluir("DC-2");
    EXPECT_EQ(value("select documento from recpag"), "DC-2");
    EXPECT_EQ(value("select referencia from postagem"), value("select recno from recpag"));
    // The record shows the number and identity written.
    EXPECT_EQ(arq->RecPag.fieldByName("recno").asString(), value("select recno from recpag"));
    EXPECT_EQ(arq->RecPag.fieldByName("id_recpag").asString(), value("select id_recpag from recpag"));
    GravarLog("Teste", "depois da inclusão");
    EXPECT_EQ(value("select detalhe like '%Documento=DC-2%' from " + NomeTabelaLog +
                    " where operacao='Inclusão de Financeiro'"),
              "1");
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog), 2);
}

// A new entry's empty columns are stored empty (null) whatever their defaults: a text (even the
// text NULL), a moment on update, a null, or a column added after the program's own.
TEST_F(FinanceiroTest, InclusaoGuardaVaziasComoNulasQualquerQueSejaOPadrao)
{
    db->exec("alter table recpag alter column nf set default 'S/N', alter column projeto set default 'NULL'");
    db->exec("alter table recpag add column revisado datetime null on update current_timestamp, add column "
             "conferido varchar(10) null default null, add column visto varchar(10) null default ''");
    QvDbGlobal().Rede.disconnect();
    TelaTeste tela;
    auto arq = moduloReceber(tela);
    incluirReceber(*arq, "DC-1");
    EXPECT_EQ(
        value("select concat_ws('|',documento,cast(valorprevisto as decimal(9,2)),nf is null,projeto is "
              "null,revisado is null,conferido is null,visto is null,loteconta is null,historico is null) "
              "from recpag"),
        "DC-1|25.00|1|1|1|1|1|1|1");
}

// New entries posted one after the other on one session store their texts and history bytes as
// written, whatever the history holds (none, empty, accents, quotes and backslashes, a mark the
// statement itself uses), and each its own identity, the one the record shows.
TEST_F(FinanceiroTest, InclusoesSeguidasGuardamTextosEHistoricoComoEscritos)
{
    TelaTeste tela;
    auto arq = moduloReceber(tela);
    struct Caso
    {
        const char* documento;
        std::optional<QString> historico;
    };
    const Caso casos[] = {
        {"DC-1", std::nullopt},
        {"DC-2", QString("MENSALIDADE")},
        {"DC-3", QString()},
        {"DC-4", QString("Ação nº 1 — café")},
        {"DC-5", QString("aspas ' e \" e \\ barra; ?")},
        {"D'C-6", QString("linha\r\noutra\tfim")},
        {"DÇ-7", std::nullopt},
        {"DC-8", QString("Ação nº 1 — café")},
    };
    Dataset& ds = arq->RecPag;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        ds.append();
        lancamento::Definir(ds, "tipo", "2");
        lancamento::Definir(ds, "tipolancamento", "NORMAL");
        lancamento::Definir(ds, "empresa", "LOJA");
        lancamento::Definir(ds, "cliente", "MARIA");
        lancamento::Definir(ds, "documento", QString::fromUtf8(c.documento));
        if (c.historico)
            lancamento::DefinirHistorico(ds, *c.historico);
        ds.fieldByName("datavencimento").setAsDate(Hoje.addDays(3));
        ds.fieldByName("valorprevisto").setAsFloat(25);
        ds.post();
        const QString onde = " from recpag where recno=" + ds.fieldByName("recno").asString();
        EXPECT_EQ(value("select documento" + onde), QString::fromUtf8(c.documento));
        EXPECT_EQ(value("select coalesce(hex(historico),'nulo')" + onde),
                  c.historico ? QString::fromLatin1(c.historico->toUtf8().toHex().toUpper()) : "nulo");
        EXPECT_EQ(value("select id_recpag" + onde), ds.fieldByName("id_recpag").asString());
        EXPECT_EQ(value("select referencia from postagem order by recno desc limit 1"),
                  ds.fieldByName("recno").asString());
    }
    EXPECT_EQ(count("select count(distinct id_recpag) from recpag"), int(std::size(casos)));
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog + " where operacao='Inclusão de Financeiro'"),
              int(std::size(casos)));
}
