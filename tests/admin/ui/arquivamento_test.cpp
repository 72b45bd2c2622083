#include "support/zefra_test.h"

#include "admin/arquivamento.h"
#include "admin/ui/tela_arquivamento.h"
#include "core/session/globais.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <atomic>
#include <thread>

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
    EXPECT_TRUE(mensagens->last().title.startsWith("Sucesso (Duração=")) << mensagens->last().title.toStdString();
    EXPECT_TRUE(mensagens->last().title.endsWith(")"));
}

} // namespace
