#include "financeiro_fixture.h"

#include "finance/listagens_contas.h"
#include "finance/ui/arq_pr.h"

#include "core/config/settings.h"
#include "core/text/conversoes.h"
#include "core/text/valor_extenso.h"
#include "platform/ui/progress_service.h"
#include "schema/table_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The listings' rules against the test server: the export's lines, the work rows with their
// parties, the totals by party and month, the invoice and the deposit letter.
class ListagensContasTest : public FinanceiroTest
{
protected:
    void SetUp() override
    {
        FinanceiroTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"empresa"});
        db->exec("insert into recpag (recno,empresa,tipo,cliente,documento,datadocumento,datavencimento,"
                 "valorprevisto,valorreal,tipolancamento,conciliado,nf,id_recpag) values "
                 "(11,'LOJA','2','MARIA','R-1','2024-06-01','2024-06-10',100,0,'NORMAL','NÃO','77',501),"
                 "(12,'LOJA','2','MARIA','R-2','2024-06-01','2024-07-10',50.5,0,'NORMAL','NÃO','',502),"
                 "(13,'LOJA','2','JOSE','R;3','2024-06-01','2024-07-15',10,0,'NORMAL','NÃO','',503)");
    }
    Connection& rede() { return QvDbGlobal().Rede; }
    std::unique_ptr<Dataset> lista(const QString& sql = "select * from recpag order by recno")
    {
        auto d = std::make_unique<Dataset>(&rede());
        d->setSql(sql);
        d->open();
        return d;
    }
};

TEST_F(ListagensContasTest, ListagensPorTipoEDaLoja)
{
    EXPECT_FALSE(ListagensDoTipo("7").contains("Gerar Arquivo TXT"));
    EXPECT_FALSE(ListagensDoTipo("7").contains("Listagem Fr3"));
    for (const char* t : {"1", "3", "4", "5", "6", "7", "8"})
        EXPECT_FALSE(ListagensDoTipo(t).contains("Fatura Completa")) << t;
    EXPECT_TRUE(ListagensDoTipo("2").contains(QStringLiteral(u"Romaneio de Cobrança")));
    EXPECT_EQ(ListagensDoTipo("4").last(), "Total por cliente");
    db->exec("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
             "('Minha Lista','minha.fr3','Financeiro','S'),('Inativa','x.fr3','Financeiro','N'),"
             "('Outra','y.fr3','Estoque','S')");
    EXPECT_EQ(ListagensDaLoja(rede()), QStringList{"Minha Lista"});
}

// The export writes the fixed fields, then the others not named inside the fixed list's text;
// only the marked rows when asked, and an empty file when nothing is marked.
TEST_F(ListagensContasTest, ExportacaoLinhasEMarcados)
{
    auto pd = lista();
    Dataset& d = *pd;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("receber.txt");
    ASSERT_EQ(ExportarLista(d, arquivo, {}, false), 3);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3);
    const QStringList valores = linhas[0].split(';');
    EXPECT_EQ(valores.mid(0, 12), (QStringList{"11", "LOJA", "2", "", "", "", "R-1", "01/06/2024", "MARIA",
                                               "10/06/2024", "100,00", ""}));
    // The fixed 23, the others, and the empty text after the last ";".
    EXPECT_TRUE(linhas[0].endsWith(";"));
    EXPECT_TRUE(valores.contains("77"));
    EXPECT_TRUE(valores.contains("501"));
    EXPECT_FALSE(linhas[0].contains(QString::fromUtf8("Histórico")));
    EXPECT_EQ(ExportarLista(d, arquivo, {"12"}, true), 1);
    EXPECT_EQ(ExportarLista(d, arquivo, {}, true), 0);
    EXPECT_TRUE(QFile::exists(arquivo));
}

// A file that cannot be written whole is no export: a missing folder refuses it at once, a full
// disk only when the lines reach it; either way the screen must not tell it as generated.
TEST_F(ListagensContasTest, ExportacaoQueNaoGravaNaoContaLinhas)
{
    auto pd = lista();
    QTemporaryDir pasta;
    for (const QString& arquivo : {pasta.filePath("falta/receber.txt"), QString("/dev/full")})
        EXPECT_EQ(ExportarLista(*pd, arquivo, {}, false), -1) << arquivo.toStdString();
}

TEST_F(ListagensContasTest, TrabalhoComParteEMediaDeAtraso)
{
    db->exec(
        "update cliente set fonecomercial='',foneresidencial='3333-0000',enderecocob='',endereco='RUA B' "
        "where fantasia='MARIA'");
    // Paid 10 and 20 days late within 180 days count, across a month's end as within it; 3 days late,
    // too old or not received do not.
    db->exec(
        "insert into recpag (empresa,tipo,cliente,datavencimento,datapagamento,valorprevisto) values "
        "('LOJA','4','MARIA','2024-04-25','2024-05-05',1),('LOJA','4','MARIA','2024-05-01','2024-05-21',1),"
        "('LOJA','4','MARIA','2024-05-01','2024-05-04',1),('LOJA','4','MARIA','2023-01-01','2023-03-01',1),"
        "('LOJA','3','MARIA','2024-05-01','2024-06-01',1)");
    EXPECT_DOUBLE_EQ(MediaAtraso(rede(), "MARIA", Hoje), 15);
    EXPECT_DOUBLE_EQ(MediaAtraso(rede(), "JOSE", Hoje), 0);
    Connection& tmp = QvDbGlobal().Tmp;
    ASSERT_TRUE(CriarTabelaRegistrada("CriaTmpRecPag", &tmp));
    tmp.execute("drop table if exists listagem_teste");
    tmp.execute("create table listagem_teste like temprecpag" + CodigoMaquina);
    auto pd = lista("select * from recpag where recno in (11,13) order by recno");
    Dataset& d = *pd;
    ASSERT_EQ(PreencherTrabalhoListagem(rede(), tmp, "listagem_teste", d, "2", {}, false, true, Hoje), 2);
    const ResultSet r =
        tmp.query("select cliente,telefone,endereco,ate7 from listagem_teste order by cliente");
    ASSERT_EQ(r.rows.size(), 2u);
    // The party in no registry leaves both empty, whatever the row before it had.
    EXPECT_EQ(r.rows[0][0].value_or(""), "JOSE");
    EXPECT_EQ(r.rows[0][1].value_or(""), "");
    EXPECT_EQ(r.rows[1][1].value_or(""), "3333-0000");
    EXPECT_EQ(r.rows[1][2].value_or(""), "RUA B");
    EXPECT_EQ(r.rows[1][3].value_or(""), "15.0000");
    EXPECT_EQ(PreencherTrabalhoListagem(rede(), tmp, "listagem_teste", d, "2", {}, true, false, Hoje), 0);
    tmp.execute("drop table listagem_teste");
}

// The work rows' corrected value: the shop's fine once and its daily interest for the days past
// due; an entry due today or later keeps its planned value.
TEST_F(ListagensContasTest, TrabalhoCorrigeSoOsVencidos)
{
    Settings().set("MultaAtraso", 2.0);
    Settings().set("JurosMora", 0.1);
    db->exec("update recpag set valorprevisto=100,cliente='MARIA'");
    db->exec("update recpag set datavencimento='2024-06-02' where recno=11");
    db->exec("update recpag set datavencimento='2024-06-12' where recno=12");
    db->exec("update recpag set datavencimento='2024-06-15' where recno=13");
    Connection& tmp = QvDbGlobal().Tmp;
    ASSERT_TRUE(CriarTabelaRegistrada("CriaTmpRecPag", &tmp));
    tmp.execute("drop table if exists listagem_teste");
    tmp.execute("create table listagem_teste like temprecpag" + CodigoMaquina);
    auto pd = lista();
    ASSERT_EQ(PreencherTrabalhoListagem(rede(), tmp, "listagem_teste", *pd, "2", {}, false, false, Hoje), 3);
    const struct
    {
        const char* recno;
        const char* corrigido;
    } casos[] = {
        {"11", "103.0000"}, // 10 days late: 100 + 2% + 10 × 0,1%
        {"12", "100.0000"}, // due today
        {"13", "100.0000"}, // not yet due
    };
    for (const auto& c : casos)
        EXPECT_EQ(
            tmp.query("select corrigido from listagem_teste where recno=" + QString::fromLatin1(c.recno))
                .rows.at(0)[0]
                .value_or(""),
            c.corrigido)
            << c.recno;
    tmp.execute("drop table listagem_teste");
    Settings().set("MultaAtraso", 0.0);
    Settings().set("JurosMora", 0.0);
}

TEST_F(ListagensContasTest, TotaisPorParteAteTrezeColunas)
{
    const QString sql = "select * from recpag where recpag.tipo='2' order by recpag.datavencimento";
    const QString condicao = CondicaoDaLista(sql);
    EXPECT_EQ(condicao.trimmed(), "recpag.tipo='2'");
    const TotaisPorParte t = TotalizarPorParte(rede(), condicao);
    ASSERT_FALSE(t.excede);
    ASSERT_EQ(t.partes.size(), 2);
    ASSERT_EQ(t.meses.size(), 2u);
    const int maria = int(t.partes.indexOf("MARIA")), jose = int(t.partes.indexOf("JOSE"));
    EXPECT_DOUBLE_EQ(t.meses[0].valores[maria].value_or(-1), 100);
    EXPECT_FALSE(t.meses[0].valores[jose].has_value());
    EXPECT_DOUBLE_EQ(t.meses[1].valores[jose].value_or(-1), 10);
    Connection& tmp = QvDbGlobal().Tmp;
    GravarTotaisPorParte(tmp, t, "tot_nomes", "tot_meses");
    EXPECT_EQ(tmp.query("select count(*) from tot_meses").rows[0][0].value_or(""), "2");
    tmp.execute("drop table tot_nomes");
    tmp.execute("drop table tot_meses");

    for (int i = 0; i < 10; ++i)
        db->exec(
            "insert into recpag (empresa,tipo,cliente,datavencimento,valorprevisto) values ('LOJA','2','C" +
            QString::number(i) + "','2024-06-01',1)");
    EXPECT_FALSE(TotalizarPorParte(rede(), condicao).excede); // 12 parties
    db->exec("insert into recpag (empresa,tipo,cliente,datavencimento,valorprevisto) values "
             "('LOJA','2','D13','2024-06-01',1)");
    EXPECT_FALSE(TotalizarPorParte(rede(), condicao).excede); // 13
    db->exec("insert into recpag (empresa,tipo,cliente,datavencimento,valorprevisto) values "
             "('LOJA','2','D14','2024-06-01',1)");
    EXPECT_TRUE(TotalizarPorParte(rede(), condicao).excede); // 14
}

TEST_F(ListagensContasTest, FaturaDeUmCliente)
{
    EXPECT_TRUE(VerificarFatura(rede(), {}).recusa.contains("selecione primeiro"));
    db->exec("update recpag set cliente='maria',valorprevisto=49.995 where recno=12");
    const FaturaCompleta f = VerificarFatura(rede(), {"11", "12"});
    EXPECT_TRUE(f.recusa.isEmpty());
    EXPECT_TRUE(VerificarFatura(rede(), {"11", "13"}).recusa.contains("clientes diferentes"));
    GravarFatura(rede(), "fatura_teste", f.recnos);
    const auto r = linhas("select documento,valorprevisto,valorextenso from fatura_teste order by documento");
    db->exec("drop table fatura_teste");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][1], "100.0000");
    EXPECT_TRUE(r[0][2].startsWith("cem", Qt::CaseInsensitive)) << r[0][2].toStdString();
    // 49,995 is written out as the 50,00 it is to the cent, not as the double's 49,99.
    EXPECT_EQ(r[1][1], "49.9950");
    EXPECT_EQ(r[1][2], ValorPorExtenso(50)) << r[1][2].toStdString();
}

// The marked entries join the selection's condition: never after its order clause, and a value
// holding the words stays a value.
TEST_F(ListagensContasTest, CompromissoMarcasNaCondicaoEValores)
{
    struct Caso
    {
        const char* sql;
        const char* esperado;
    };
    const Caso casos[] = {
        {"select * from recpag where cliente='MARIA' order by datavencimento",
         "select * from recpag where (cliente='MARIA') or recpag.recno in ('13') order by datavencimento"},
        {"select * from recpag where documento=' order by x' ORDER BY recno",
         "select * from recpag where (documento=' order by x') or recpag.recno in ('13') ORDER BY recno"},
        {"select * from recpag", "select * from recpag where recpag.recno in ('13')"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SelecaoComMarcas(c.sql, {"13"}), c.esperado);
    const QString selecao = SelecaoComMarcas(casos[0].sql, {"13"});
    Connection& tmp = QvDbGlobal().Tmp;
    ScopedScriptedProgress progresso;
    EXPECT_EQ(GravarCompromisso(rede(), tmp, "compromisso_teste", selecao, Hoje, 2, 0.1), 3);
    // The letter's data tells its steps and closes its progress.
    QStringList passos;
    for (const ScriptedProgress::Report& p : progresso->reports)
        passos << p.title + "/" + p.text;
    EXPECT_EQ(passos, (QStringList{"Gerando Compromisso de depósito/Lançando valores",
                                   "Gerando Compromisso de depósito/Atualizando empresa",
                                   "Gerando Compromisso de depósito/Atualizando cliente", "fechar/fechar"}));
    const ResultSet r = tmp.query("select documento,valorprevisto from compromisso_teste order by documento");
    tmp.execute("drop table compromisso_teste");
    ASSERT_EQ(r.rows.size(), 3u);
    // Due on 10/06, unpaid on 12/06: 2 % fine and two days at 0,1 %.
    EXPECT_EQ(r.rows[0][1].value_or(""), "102.2000");
    EXPECT_EQ(r.rows[1][1].value_or(""), "50.5000");
    EXPECT_EQ(r.rows[2][0].value_or(""), "R;3");
    EXPECT_DOUBLE_EQ(ValorCompromisso(100, Hoje, {}, Hoje, 2, 0.1), 100);
    EXPECT_DOUBLE_EQ(ValorCompromisso(100, Hoje.addDays(-1), {}, Hoje, 2, 0.1), 102.1);
    EXPECT_DOUBLE_EQ(ValorCompromisso(100, Hoje.addDays(-9), Hoje, Hoje, 2, 0.1), 100);
    // 6,10 with 2 % and 30 days at 0,1 % is 6,405 exactly: the half cent goes up.
    EXPECT_DOUBLE_EQ(ValorCompromisso(6.10, Hoje.addDays(-30), {}, Hoje, 2, 0.1), 6.41);
    EXPECT_DOUBLE_EQ(CorrigidoPorAtraso(6.10, 30, 2, 0.1), 6.41);
    EXPECT_DOUBLE_EQ(CorrigidoPorAtraso(6.10, 29, 2, 0.1), 6.40);
}
