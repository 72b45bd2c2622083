#include "support/zefra_test.h"

#include "admin/arquivamento.h"
#include "admin/ui/tela_arquivamento.h"
#include "core/db/activity_log.h"
#include "core/session/globais.h"
#include "core/text/date_texts.h"
#include "platform/ui/progress_service.h"
#include "widgets/dialogs/calendario.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <atomic>
#include <thread>
#include <tuple>

namespace {

PedidoArquivamento Pedido(SentidoArquivo s, const char* pagina, QStringList marcados, QString empresa = {})
{
    PedidoArquivamento p;
    p.sentido = s;
    p.pagina = pagina;
    p.marcados = std::move(marcados);
    p.empresa = std::move(empresa);
    p.inicio = QDate(2026, 1, 1);
    p.fim = QDate(2026, 1, 31);
    return p;
}

TEST(CondicaoArquivamentoTest, TheTermsOfTheTickedKindsDatesAndCompany)
{
    const auto A = SentidoArquivo::Arquivar;
    const auto T = SentidoArquivo::Ativar;
    const struct
    {
        PedidoArquivamento pedido;
        const char* condicao;
    } casos[] = {
        {Pedido(A, "Financeiro", {"Contas Pagas", "Contas Recebidas", "Comissões Pagas"}),
         "(Tipo=3 or Tipo=4 or Tipo=6) and DataPagamento>='2026-01-01' and DataPagamento<='2026-01-31'"},
        {Pedido(T, "Financeiro", {"Contas Pagas", "Comissões Pagas"}, "LOJA"),
         "(((Tipo=3 or Tipo=1) or (Tipo=6 or Tipo=5)) and DataPagamento>='2026-01-01' and "
         "DataPagamento<='2026-01-31' or DataPagamento is null) and Empresa='LOJA'"},
        {Pedido(A, "Financeiro", {"Contas Recebidas", "Apenas Conciliado"}),
         "(Tipo=4) and Conciliado='SIM' and DataPagamento>='2026-01-01' and DataPagamento<='2026-01-31'"},
        {Pedido(A, "Estoque", {"Venda", "Nota Cancelada", "Ordem de Serviço"}, "O'HARA"),
         "(Tipo=0 or Tipo=1 or Tipo='C') and Data>='2026-01-01' and Data<='2026-01-31' and "
         "Empresa='O\\'HARA'"},
        {Pedido(A, "Dental", {"Tratamentos", "Laudo"}),
         "((Tipo=2) or (Tipo=4)) and Data>='2026-01-01' and Data<='2026-01-31' and conclusao>='2026-01-01 "
         "00:00:01' and conclusao<='2026-01-31 23:59:59'"},
        {Pedido(A, "PgDanfe", {"Danfe NFce + Danfe NFe"}),
         " datahora is not null and Datahora>='2026-01-01 00:00:01' and Datahora<='2026-01-31 23:59:59'"},
        {Pedido(A, "Financeiro", {}), ""},
        {Pedido(A, "Caixa", {}), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CondicaoArquivamento(c.pedido).toStdString(), c.condicao) << c.pedido.pagina.toStdString();
}

class ArquivamentoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"recpag", "hstconta"});
    }
    void conta(const QString& doc, int tipo, const QString& pagamento, const QString& empresa = "LOJA")
    {
        db->exec("insert into recpag (empresa,tipo,documento,datapagamento) values ('" + empresa + "','" +
                 QString::number(tipo) + "','" + doc + "'," +
                 (pagamento.isEmpty() ? "null" : "'" + pagamento + "'") + ")");
    }
    // Both tables emptied and made of the engine.
    void motorDasContas(const char* motor)
    {
        for (const char* t : {"recpag", "hstconta"}) {
            db->exec(QString("truncate table ") + t);
            db->exec(QString("alter table ") + t + " engine=" + motor);
        }
    }
    QString documentos(const QString& tabela)
    {
        return value("select group_concat(documento order by documento) from " + tabela);
    }
};

TEST_F(ArquivamentoTest, ArchivingAndActivation_MoveTheChosenRowsBothWays)
{
    conta("A1", 3, "2026-01-10");
    conta("A2", 4, "2026-01-20");
    conta("A3", 3, "2026-02-01");
    conta("A4", 3, "2026-01-15", "OUTRA");
    const ResultadoArquivamento r = ExecutarArquivamento(
        Pedido(SentidoArquivo::Arquivar, "Financeiro", {"Contas Pagas"}, "LOJA"), QvDbGlobal().Rede);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(documentos("hstconta"), "A1");
    EXPECT_EQ(documentos("recpag"), "A2,A3,A4");

    const ResultadoArquivamento volta = ExecutarArquivamento(
        Pedido(SentidoArquivo::Ativar, "Financeiro", {"Contas Pagas"}), QvDbGlobal().Rede);
    ASSERT_TRUE(volta.erro.isEmpty()) << volta.erro.toStdString();
    EXPECT_EQ(documentos("recpag"), "A1,A2,A3,A4");
    EXPECT_TRUE(documentos("hstconta").isEmpty());

    // Activation for one company brings back that company's rows only, those without a payment
    // date too.
    ASSERT_TRUE(ExecutarArquivamento(Pedido(SentidoArquivo::Arquivar, "Financeiro", {"Contas Pagas"}),
                                     QvDbGlobal().Rede)
                    .erro.isEmpty());
    db->exec("insert into hstconta (empresa,tipo,documento,datapagamento) values "
             "('LOJA','1','A5',null),('OUTRA','1','A6',null)");
    ASSERT_TRUE(ExecutarArquivamento(Pedido(SentidoArquivo::Ativar, "Financeiro", {"Contas Pagas"}, "LOJA"),
                                     QvDbGlobal().Rede)
                    .erro.isEmpty());
    EXPECT_EQ(documentos("recpag"), "A1,A2,A3,A5");
    EXPECT_EQ(documentos("hstconta"), "A4,A6");

    const ResultadoArquivamento nada =
        ExecutarArquivamento(Pedido(SentidoArquivo::Arquivar, "Financeiro", {}), QvDbGlobal().Rede);
    EXPECT_TRUE(nada.recusa.startsWith("Defina primeiro o tipo de dados a Enviar para o Histórico"));
}

// The full recount that follows a move logs each lost item it drops, rebuilds the reserved
// quantities and tells how many it dropped, as the recount window does.
TEST_F(ArquivamentoTest, TheRecountAfterAMoveLogsTheLostItemsAndTheReservations)
{
    tabelasVazias(
        {"estoque", "venda", "vendadet", "produtos", "matprima", "producao", "saldohst", "validade"});
    // The tables the full recount reads and repairs.
    tabelasVazias({"movihst", "dethst",   "unidade",  "os",      "osdet",    "oshst",   "osdethst",
                   "prodhst", "prodthst", "matphst",  "seriecp", "serievn",  "serie",   "contador",
                   "empresa", "cliente",  "vendedor", "extra1",  "extra2",   "extra3",  "funcao",
                   "grupo",   "subgrupo", "kitprima", "danfe",   "atendcli", "andamat", "radiog"});
    db->exec("insert into estoque (empresa,codigo,unidade,tipoproduto,reservado) values "
             "('LOJA','P1','UN','Produto',9)");
    db->exec("insert into venda (empresa,numero,tipo,data,pedidofim) values "
             "('LOJA','RS-1','H','2026-01-10','2026-01-20')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,precovenda) values "
             "('LOJA','RS-1','H','P1','UN',2,5),('LOJA','VN-9','1','P1','UN',3,7)"); // VN-9 has no header
    // Bringing sales back from the archive (none there) is followed by the full recount.
    const ResultadoArquivamento r =
        ExecutarArquivamento(Pedido(SentidoArquivo::Ativar, "Estoque", {"Venda"}, "LOJA"), QvDbGlobal().Rede);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(value("select group_concat(numero) from vendadet"), "RS-1");
    EXPECT_EQ(value("select count(*) from " + NomeTabelaLog +
                    " where Operacao='Fragmento' and Detalhe like '%Cod:P1  Empresa:LOJA   Numero:VN-9%'"),
              "1");
    EXPECT_EQ(value("select concat(round(saldo,2),'/',round(reservado,2)) from estoque"), "-2.00/2.00");
    // The user is told, as by the recount window, how many lost records were dropped.
    ASSERT_GT(mensagens->count(), 0);
    EXPECT_TRUE(mensagens->last().text.contains(", foram detectados registros perdidos em seus arquivos, "
                                                "estes registros foram colocados no arquivo de "
                                                "Log, Qtde=1 !!! Duração da Contagem = "))
        << mensagens->last().text.toStdString();
}

// The installation's tables are MyISAM unless its settings name another engine: the move keeps
// its promises on both kinds.
const char* const MotoresArquivamento[] = {"InnoDB", "MyISAM"};

// A failing copy moves nothing from its table: the rows stay where they were, and the
// connection is left free for the next statement.
TEST_F(ArquivamentoTest, MoverLinhas_AFailedCopyLeavesTheRowsInPlace)
{
    db->exec("create table outra_tabela (x int)");
    db->exec("alter table hstconta add column somentehistorico int not null default 0");
    for (const char* motor : MotoresArquivamento) {
        motorDasContas(motor);
        conta("B1", 3, "2026-01-10");
        EXPECT_THROW(MoverLinhas(QvDbGlobal().Rede, "recpag", "hstconta", "Tipo=3"), SqlError) << motor;
        EXPECT_EQ(documentos("recpag"), "B1") << motor;
        EXPECT_TRUE(documentos("hstconta").isEmpty()) << motor;
        EXPECT_NO_THROW(QvDbGlobal().Rede.query("select count(*) from outra_tabela"))
            << motor << ": nothing left locked";
    }
}

// Another workstation keeps writing rows that meet the condition while the archive runs: each of
// them ends in exactly one of the two tables, none lost, none copied twice.
TEST_F(ArquivamentoTest, MoverLinhas_RowsWrittenMeanwhileAreNeitherLostNorDeletedUncopied)
{
    for (const char* motor : MotoresArquivamento) {
        motorDasContas(motor);
        for (int i = 0; i < 200; ++i)
            conta("P" + QString::number(i).rightJustified(4, '0'), 3, "2026-01-10");
        auto outra = db->connect();
        std::atomic<bool> parar = false;
        std::atomic<int> escritas = 0;
        std::thread estacao([&] {
            while (!parar && escritas < 400) {
                outra->execute(
                    "insert into recpag (empresa,tipo,documento,datapagamento) values ('LOJA','3','N" +
                    QString::number(escritas).rightJustified(4, '0') + "','2026-01-10')");
                ++escritas;
            }
        });
        // The archive runs again and again for as long as the other station writes.
        int movidas = 0;
        QString erro;
        try {
            for (int vez = 0; vez < 5 || (escritas < 400 && vez < 2000); ++vez)
                movidas += MoverLinhas(QvDbGlobal().Rede, "recpag", "hstconta",
                                       "Tipo=3 and DataPagamento<='2026-01-31'");
        } catch (const SqlError& e) {
            erro = e.message();
        }
        parar = true;
        estacao.join();
        EXPECT_TRUE(erro.isEmpty()) << motor << ": " << erro.toStdString();

        EXPECT_EQ(count("select count(*) from hstconta"), movidas) << motor;
        EXPECT_EQ(count("select count(*) from recpag") + movidas, 200 + escritas) << motor;
        EXPECT_EQ(count("select count(*) from (select documento from (select documento from recpag union all "
                        "select documento from hstconta) t group by documento having count(*)>1) d"),
                  0)
            << motor;
    }
}

// A page's moves are one unit: when one of its tables cannot be moved, the tables it had already
// moved come back, so no document is left split between the active and the history tables.
TEST_F(ArquivamentoTest, AFailedMoveOfAPageLeavesEveryTableOfThePageAsItWas)
{
    const struct
    {
        const char* pagina;
        QStringList marcados;
        const char* cabecalho; // active, history
        const char* cabecalhoHst;
        const char* itens; // the table whose move fails, and its history
        const char* itensHst;
        const char* linhaCabecalho; // the columns and values of a row of the period
        const char* linhaItem;
    } casos[] = {
        {"Estoque",
         {"Venda"},
         "venda",
         "movihst",
         "vendadet",
         "dethst",
         "(empresa,numero,tipo,data) values ('LOJA','V1','1','2026-01-10')",
         "(empresa,numero,tipo,data) values ('LOJA','V1','1','2026-01-10')"},
        {"Producao",
         {},
         "produtos",
         "prodthst",
         "producao",
         "prodhst",
         "(empresa,numero,tipo,data) values ('LOJA','P1','Z','2026-01-10')",
         "(empresa,numero,tipo,data) values ('LOJA','P1','Z','2026-01-10')"},
    };
    const QStringList tabelas = {"venda",    "movihst", "vendadet", "dethst", "produtos", "prodthst",
                                 "producao", "prodhst", "os",       "oshst",  "osdet",    "osdethst",
                                 "matprima", "matphst", "processo", "prochst"};
    tabelasVazias(tabelas);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pagina);
        for (const QString& t : tabelas)
            db->exec("delete from " + t);
        db->exec(QString("insert into ") + c.cabecalho + " " + c.linhaCabecalho);
        db->exec(QString("insert into ") + c.itens + " " + c.linhaItem);
        // The history of the second table asks for a column its active table lacks: its copy fails.
        db->exec(QString("alter table ") + c.itensHst + " add column somentehistorico int");
        PedidoArquivamento p = Pedido(SentidoArquivo::Arquivar, c.pagina, c.marcados, "LOJA");
        const ResultadoArquivamento r = ExecutarArquivamento(p, QvDbGlobal().Rede);
        db->exec(QString("alter table ") + c.itensHst + " drop column somentehistorico");
        EXPECT_FALSE(r.erro.isEmpty());
        EXPECT_TRUE(r.movidas.isEmpty())
            << "an undone move is not told as made: " << r.movidas.join("; ").toStdString();
        EXPECT_EQ(count(QString("select count(*) from ") + c.cabecalho), 1);
        EXPECT_EQ(count(QString("select count(*) from ") + c.cabecalhoHst), 0);
        EXPECT_EQ(count(QString("select count(*) from ") + c.itens), 1);
        EXPECT_EQ(count(QString("select count(*) from ") + c.itensHst), 0);
    }
}

// The dental page moves the agenda and then the treatments. When the treatments fail, a page in
// one unit takes the agenda back too, and its success is not told; without transactions the
// agenda stays moved and is told as done.
TEST_F(ArquivamentoTest, Dental_AFailedTreatmentMoveTellsTheAgendaOnlyWhenItStayedMoved)
{
    const QStringList tabelas = {"agnhst", "domingo", "segunda", "terca", "quarta",
                                 "quinta", "sexta",   "sabado",  "radiog"};
    tabelasVazias(tabelas);
    db->exec("create table if not exists radioghst like radiog");
    for (const char* t : {"radiogdt", "radiogdthst", "fotorad", "fotoradhst"})
        db->exec(QString("create table if not exists ") + t +
                 " (recno int auto_increment primary key, numero varchar(20), empresa varchar(15), tipo "
                 "varchar(1))");
    const QStringList todas =
        tabelas + QStringList{"radioghst", "radiogdt", "radiogdthst", "fotorad", "fotoradhst"};
    const struct
    {
        const char* motor;
        bool agendaMovida;
    } casos[] = {{"innodb", false}, {"myisam", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motor);
        for (const QString& t : todas) {
            db->exec("delete from " + t);
            db->exec("alter table " + t + " engine=" + c.motor);
        }
        db->exec("insert into quinta (paciente,data,empresa) values ('ANA','2026-01-08 10:00:00','LOJA')");
        db->exec("insert into radiog (empresa,numero,tipo,data,conclusao) values "
                 "('LOJA','T1','2','2026-01-08','2026-01-09 10:00:00')");
        // The treatments' history asks for a column the active table lacks: their copy fails.
        db->exec("alter table radioghst add column somentehistorico int");
        const ResultadoArquivamento r = ExecutarArquivamento(
            Pedido(SentidoArquivo::Arquivar, "Dental", {"Agenda Concluída", "Tratamentos"}, "LOJA"),
            QvDbGlobal().Rede);
        db->exec("alter table radioghst drop column somentehistorico");
        EXPECT_FALSE(r.erro.isEmpty());
        QStringList sucessos;
        for (const ResultadoArquivamento::Sucesso& s : r.sucessos)
            sucessos << s.texto;
        EXPECT_EQ(sucessos, c.agendaMovida
                                ? QStringList{"Arquivamento de Agendamento Concluído com Sucesso!!!"}
                                : QStringList{});
        EXPECT_EQ(count("select count(*) from quinta"), c.agendaMovida ? 0 : 1);
        EXPECT_EQ(count("select count(*) from agnhst"), c.agendaMovida ? 1 : 0);
        EXPECT_EQ(count("select count(*) from radiog"), 1);
    }
    for (const QString& t : todas)
        db->exec("alter table " + t + " engine=innodb");
}

// A row moves by the destination's columns, so each history table holds every column of its
// active table, at least as wide: a column missing there would be lost on archiving and fail the
// activation, a narrower one would cut its texts for good.
TEST_F(ArquivamentoTest, EveryHistoryTableHoldsTheColumnsOfItsActiveTable)
{
    const char* pares[][2] = {{"recpag", "hstconta"},  {"caixa", "caixahst"},   {"os", "oshst"},
                              {"osdet", "osdethst"},   {"venda", "movihst"},    {"vendadet", "dethst"},
                              {"matprima", "matphst"}, {"processo", "prochst"}, {"produtos", "prodthst"},
                              {"producao", "prodhst"}, {"segunda", "agnhst"},   {"danfe", "danfehst"}};
    for (const auto& [ativo, historico] : pares) {
        if (ativo != QString("recpag")) // the fixture's own pair
            tabelasVazias({ativo, historico});
        EXPECT_EQ(value(QString("select group_concat(column_name order by column_name) from "
                                "information_schema.columns a where a.table_schema=database() and "
                                "a.table_name='") +
                        ativo +
                        "' and not exists (select 1 from information_schema.columns h where "
                        "h.table_schema=database() and h.table_name='" +
                        historico +
                        "' and h.column_name=a.column_name and coalesce(h.character_maximum_length,0)>="
                        "coalesce(a.character_maximum_length,0))"),
                  "")
            << ativo << " -> " << historico;
    }
}

// Every step says what it is doing while it runs, the log opens and closes each part under its
// own subject, and each part that ends says so: a table of runs over the same rows, each run
// moving them one way and the next bringing them back.
TEST_F(ArquivamentoTest, EachStepAnnouncesItselfInTurnAndEachPartIsLogged)
{
    tabelasVazias({"caixa", "caixahst", "producao", "prodhst", "produtos", "prodthst", "matprima", "matphst",
                   "processo", "prochst", "agnhst", "domingo", "segunda", "terca", "quarta", "quinta",
                   "sexta", "sabado", "radiog"});
    // The treatments' details and histories belong to the clinic's edition: made here like the
    // treatments' own table, as that edition makes them.
    db->exec("create table radioghst like radiog");
    for (const char* t : {"radiogdt", "radiogdthst", "fotorad", "fotoradhst"})
        db->exec(QString("create table ") + t +
                 " (recno int auto_increment primary key, numero varchar(20), empresa varchar(15), tipo "
                 "varchar(1))");
    conta("D1", 3, "2026-01-10");
    db->exec("insert into caixa (empresa,dataemissao) values ('LOJA','2026-01-12')");
    db->exec("insert into producao (empresa,numero,tipo,data) values ('LOJA','P1','Z','2026-01-05')");
    db->exec("insert into matprima (empresa,numero) values ('LOJA','P1')");
    // Tuesday and Sunday appointments; the other week days hold none.
    db->exec("insert into terca (paciente,data) values ('ANA','2026-01-06 10:00:00')");
    db->exec("insert into domingo (paciente,data) values ('BIA','2026-01-04 09:00:00')");
    db->exec("insert into radiog (empresa,numero,tipo,data,conclusao) values "
             "('LOJA','T1','2','2026-01-08','2026-01-09 10:00:00')");
    db->exec("insert into radiogdt (empresa,numero,tipo) values ('LOJA','T1','2')");

    const auto A = SentidoArquivo::Arquivar;
    const auto T = SentidoArquivo::Ativar;
    const QString n = " ( Não Interrompa !!! )";
    const struct
    {
        PedidoArquivamento pedido;
        QStringList avisos;
        QStringList log;
        QStringList sucessos;
    } casos[] = {
        {Pedido(A, "Financeiro", {"Contas Pagas"}),
         {"Enviando Lançamento de Contas para Histórico - 1/2" + n,
          "Apagando Lançamento de Contas do Ativo - 2/2" + n},
         {"Começo do Arquivamento Financeiro", "Fim do Arquivamento Financeiro"},
         {"Arquivamento de Contas Realizado com Sucesso !!!"}},
        {Pedido(T, "Financeiro", {"Contas Pagas"}),
         {"Ativando Lançamento de Contas - 1/2" + n, "Apagando Lançamento de Contas do Histórico - 2/2" + n},
         {"Começo do Ativamento Financeiro", "Fim do Ativamento Financeiro"},
         {"Ativamento de Contas Realizado com Sucesso !!!"}},
        {Pedido(A, "Caixa", {"Movimento de Caixa"}),
         {"Enviando Movimento de Caixa para Histórico - 1/2" + n,
          "Apagando Movimento de Caixa Ativo - 2/2" + n},
         {"Começo do Arquivamento Caixa", "Fim do Arquivamento Caixa"},
         {"Arquivamento de Caixa Realizado com Sucesso !!!"}},
        {Pedido(T, "Caixa", {"Movimento de Caixa"}),
         {"Ativando Movimento de Caixa - 1/2" + n, "Apagando Movimento de Caixa do Histórico - 2/2" + n},
         {"Começo do Ativamento Caixa", "Fim do Ativamento Caixa"},
         {"Ativamento de Caixa Realizado com Sucesso !!!"}},
        {Pedido(A, "Producao", {}),
         {"Arquivando Ordem de Produção - 1/3" + n, "Arquivando Ordem de Produção - 2/3" + n,
          "Arquivando Ordem de Produção - 3/3" + n},
         {"Começo do Arquivamento de Ordem de Produção.", "Fim do Arquivamento de Produção."},
         {"Arquivamento de Produção Realizada com Sucesso !!!"}},
        {Pedido(T, "Producao", {}),
         {"Ativamento Ordem de Produção - 1/3" + n, "Ativamento Ordem de Produção - 2/3" + n,
          "Ativamento Ordem de Produção - 3/3" + n},
         {"Começo do Ativamento de Ordem de Produção.", "Fim do Ativamento de Produção."},
         {"Ativamento de Produção Realizada com Sucesso !!!"}},
        // The agenda goes Monday first and skips the empty week days; the treatments follow.
        {Pedido(A, "Dental", {"Agenda Concluída", "Tratamentos"}),
         {"Arquivando Agenda - terca" + n, "Arquivando Agenda - domingo" + n,
          "Arquivando Tratamento - 1/2" + n, "Arquivando Tratamento - 2/2" + n},
         {"Começo do Arquivamento de Agendamento.", "Fim do Arquivamento de Agendamento.",
          "Começo do Arquivamento de Tratamento.", "Fim do Arquivamento de Tratamento."},
         {"Arquivamento de Agendamento Concluído com Sucesso!!!",
          "Arquivamento de Tratamento Concluído com Sucesso!!!"}},
        {Pedido(T, "Dental", {"Agenda Concluída", "Tratamentos"}),
         {"Ativando Agenda - 1/7" + n, "Ativando Agenda - 2/7" + n, "Ativando Agenda - 3/7" + n,
          "Ativando Agenda - 4/7" + n, "Ativando Agenda - 5/7" + n, "Ativando Agenda - 6/7" + n,
          "Ativando Agenda - 7/7" + n, "Artivamento Tratamento - 1/2" + n,
          "Artivamento Tratamento - 2/2" + n},
         {"Começo do Ativamento de Agendamento.", "Começo do Artivamento de Tratamento.",
          "Fim do Artivamento de Tratamento."},
         {"Ativamento de Agendamento Concluído com Sucesso!!!",
          "Artivamento de Tratamento Concluído com Sucesso !!!"}},
    };
    const QString log = NomeTabelaLogDe(DataHoje());
    GravarLog("Aviso", "a tabela do mês existe"); // each run below starts by emptying its lines
    for (const auto& c : casos) {
        const std::string nome =
            c.pedido.pagina.toStdString() + (c.pedido.sentido == A ? " arquivar" : " ativar");
        db->exec("delete from " + log + " where operacao in ('Arquivamento','Ativamento')");
        ScopedScriptedProgress progresso;
        const ResultadoArquivamento r = ExecutarArquivamento(c.pedido, QvDbGlobal().Rede);
        ASSERT_TRUE(r.erro.isEmpty()) << nome << ": " << r.erro.toStdString();
        QStringList avisos;
        for (const ScriptedProgress::Report& a : progresso->reports)
            if (a.kind == "alert" && !a.text.isEmpty())
                avisos << a.text;
        EXPECT_EQ(avisos, c.avisos) << nome;
        ASSERT_FALSE(progresso->reports.empty()) << nome;
        EXPECT_TRUE(progresso->reports.back().kind == "alert" && progresso->reports.back().text.isEmpty())
            << nome << ": the last notice is closed";
        QStringList linhas;
        for (const QString& d : value("select group_concat(detalhe order by recno separator '|') from " +
                                      log + " where operacao in ('Arquivamento','Ativamento')")
                                    .split('|', Qt::SkipEmptyParts))
            linhas << d.section('\n', 1); // after the line of the version and the machine
        ASSERT_EQ(linhas.size(), c.log.size()) << nome << ": " << linhas.join(" | ").toStdString();
        for (int i = 0; i < linhas.size(); ++i)
            EXPECT_TRUE(linhas[i].startsWith(c.log[i])) << nome << ": " << linhas[i].toStdString();
        QStringList sucessos;
        for (const auto& s : r.sucessos)
            sucessos << s.texto;
        EXPECT_EQ(sucessos, c.sucessos) << nome;
    }
    // Every row came back where it started.
    EXPECT_EQ(count("select count(*) from terca"), 1);
    EXPECT_EQ(count("select count(*) from domingo"), 1);
    EXPECT_EQ(count("select count(*) from agnhst"), 0);
    EXPECT_EQ(count("select count(*) from radiog") + count("select count(*) from radiogdt"), 2);
    EXPECT_EQ(count("select count(*) from producao") + count("select count(*) from matprima"), 2);
}

// The agenda's bounds run from one second past midnight of the first day to the last second of
// the last; a chosen company binds the agenda as it binds every other table, both ways.
TEST_F(ArquivamentoTest, Agenda_MovesTheCompanysAppointmentsOfThePeriodOnly)
{
    tabelasVazias({"agnhst", "domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"});
    db->exec("insert into quinta (paciente,data,empresa) values ('ANA','2026-01-01 00:00:00','LOJA'),"
             "('BIA','2026-01-01 00:00:01','LOJA'),('CAIO','2026-01-01 10:00:00','OUTRA')");
    db->exec("insert into sabado (paciente,data,empresa) values ('DUDA','2026-01-31 23:59:59','LOJA'),"
             "('EVA','2026-01-31 10:00:00','OUTRA')");
    const auto pacientes = [this](const char* tabela) {
        return value(QString("select group_concat(paciente order by paciente) from ") + tabela);
    };
    const ResultadoArquivamento r = ExecutarArquivamento(
        Pedido(SentidoArquivo::Arquivar, "Dental", {"Agenda Concluída"}, "LOJA"), QvDbGlobal().Rede);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(pacientes("agnhst"), "BIA,DUDA");
    EXPECT_EQ(pacientes("quinta"), "ANA,CAIO");
    EXPECT_EQ(pacientes("sabado"), "EVA");

    // The other company's appointments archived too; bringing back one company's leaves the
    // other's in the history.
    ASSERT_TRUE(ExecutarArquivamento(Pedido(SentidoArquivo::Arquivar, "Dental", {"Agenda Concluída"}),
                                     QvDbGlobal().Rede)
                    .erro.isEmpty());
    EXPECT_EQ(pacientes("agnhst"), "BIA,CAIO,DUDA,EVA");
    ASSERT_TRUE(ExecutarArquivamento(Pedido(SentidoArquivo::Ativar, "Dental", {"Agenda Concluída"}, "OUTRA"),
                                     QvDbGlobal().Rede)
                    .erro.isEmpty());
    EXPECT_EQ(pacientes("agnhst"), "BIA,DUDA");
    EXPECT_EQ(pacientes("quinta"), "ANA,CAIO");
    EXPECT_EQ(pacientes("sabado"), "EVA");
}

TEST_F(ArquivamentoTest, Tela_AsksFirstAndNaoMovesNothing)
{
    conta("C1", 4, "2026-01-10");
    TArquivamento tela;
    tela.Preparar("Enviar para Histórico");
    tela.HistoricoInicio->setText("01/01/2026");
    tela.HistoricoFim->setText("31/01/2026");
    tela.Listas.value("Financeiro")->item(1)->setCheckState(Qt::Checked);
    mensagens->answer("NAO");
    tela.SigaHistoricoClick();
    EXPECT_TRUE(mensagens->last().text.contains("do Ativo para o Histórico. Posso Continuar ?"));
    EXPECT_EQ(documentos("recpag"), "C1");

    mensagens->answer("SIM");
    tela.SigaHistoricoClick();
    EXPECT_EQ(documentos("hstconta"), "C1");
    EXPECT_TRUE(mensagens->saw("Arquivamento de Contas Realizado com Sucesso"));
    // The success names how long the run took.
    EXPECT_TRUE(mensagens->last().title.startsWith("Sucesso (Duração="))
        << mensagens->last().title.toStdString();
    EXPECT_TRUE(mensagens->last().title.endsWith(")"));
}

// The period is read as its check reads it: a year of two digits, which the check takes for
// 20yy, bounds the run just like the full year.
TEST_F(ArquivamentoTest, Tela_ThePeriodIsReadAsItsCheckReadsIt)
{
    const struct
    {
        const char* inicio;
        const char* fim;
    } casos[] = {{"01/01/2026", "31/01/2026"}, {"01/01/26", "31/01/26"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio);
        db->exec("delete from hstconta");
        db->exec("delete from recpag");
        conta("C1", 4, "2026-01-10");
        conta("C2", 4, "2026-02-10");
        TArquivamento tela;
        tela.Preparar("Enviar para Histórico");
        tela.HistoricoInicio->setText(c.inicio);
        tela.HistoricoFim->setText(c.fim);
        tela.Listas.value("Financeiro")->item(1)->setCheckState(Qt::Checked);
        mensagens->answer("SIM");
        tela.SigaHistoricoClick();
        EXPECT_EQ(documentos("hstconta"), "C1");
        EXPECT_EQ(documentos("recpag"), "C2");
    }
}

// The captions of the period pick each date from the calendar, into its own box.
TEST_F(ArquivamentoTest, Tela_ThePeriodCaptionsPickTheDatesFromTheCalendar)
{
    TArquivamento tela;
    tela.Preparar("Enviar para Histórico");
    for (const auto& [nome, campo, dia] : {std::tuple{"LbInicio", tela.HistoricoInicio, QDate(2026, 2, 1)},
                                           std::tuple{"LbFim", tela.HistoricoFim, QDate(2026, 2, 28)}}) {
        SCOPED_TRACE(nome);
        auto* rotulo = tela.findChild<QPushButton*>(nome);
        ASSERT_NE(rotulo, nullptr);
        dialogos.whenOpened<TCalendario>([dia](TCalendario& calendario) {
            calendario.CalendarioData->setSelectedDate(dia);
            QTest::mouseClick(calendario.BtOk, Qt::LeftButton);
        });
        QTest::mouseClick(rotulo, Qt::LeftButton);
        EXPECT_EQ(campo->text(), dia.toString("dd/MM/yyyy"));
    }
}

// A failed run says what it left moved: nothing when the page moved in one unit, the pairs
// already moved when its tables have no transactions and could not be taken back.
TEST_F(ArquivamentoTest, Tela_AFailedRunTellsWhatStayedMoved)
{
    const QStringList tabelas = {"os",    "oshst",   "osdet",    "osdethst",
                                 "venda", "movihst", "vendadet", "dethst"};
    tabelasVazias(tabelas);
    const struct
    {
        const char* motor;
        const char* movidas; // what the message tells as moved, or null for nothing
        int vendasHst;
    } casos[] = {{"innodb", nullptr, 0}, {"myisam", "venda -> movihst: 1", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motor);
        for (const QString& t : tabelas) {
            db->exec("delete from " + t);
            db->exec("alter table " + t + " engine=" + c.motor);
        }
        db->exec("insert into venda (empresa,numero,tipo,data) values ('LOJA','V1','1','2026-01-10')");
        db->exec("insert into vendadet (empresa,numero,tipo,data) values ('LOJA','V1','1','2026-01-10')");
        db->exec("alter table dethst add column somentehistorico int");
        TArquivamento tela;
        tela.Preparar("Enviar para Histórico");
        tela.PageArquivar->setCurrentWidget(tela.PageArquivar->findChild<QWidget*>("Estoque"));
        tela.HistoricoInicio->setText("01/01/2026");
        tela.HistoricoFim->setText("31/01/2026");
        QListWidget* lista = tela.Listas.value("Estoque");
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text() == "Venda")
                lista->item(i)->setCheckState(Qt::Checked);
        mensagens->answer("SIM");
        tela.SigaHistoricoClick();
        db->exec("alter table dethst drop column somentehistorico");
        const QString texto = mensagens->last().text;
        EXPECT_TRUE(texto.contains("nada foi movido da tabela que falhou")) << texto.toStdString();
        EXPECT_EQ(texto.contains("já movidas antes da falha"), c.movidas != nullptr) << texto.toStdString();
        if (c.movidas) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.movidas))) << texto.toStdString();
        }
        EXPECT_EQ(count("select count(*) from movihst"), c.vendasHst);
        EXPECT_EQ(count("select count(*) from vendadet"), 1);
    }
    for (const QString& t : tabelas)
        db->exec("alter table " + t + " engine=innodb");
}

} // namespace
