#include "core/net/peers.h"
#include "support/zefra_test.h"

#include "admin/intercambio_operacoes.h"
#include "admin/intercambio_pacote.h"
#include "admin/ui/backup_tabelas.h"
#include "admin/ui/captura_disco.h"
#include "admin/ui/tela_antena.h"
#include "admin/ui/janelas_admin.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/trava_codigo_produto.h"
#include "core/db/trava_nomeada.h"
#include "core/documents/stock_postings.h"
#include "core/files/ajuda.h"
#include "core/files/file_routines.h"
#include "core/net/ftp_routines.h"
#include "core/net/servicos_rede.h"
#include "core/net/transferencia_ftp.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/net/net_options.h"
#include "platform/ui/progress_service.h"
#include "support/disco_cheio.h"
#include "support/sessao_esperando.h"
#include "support/unidade_com_trava.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

namespace {

// The stock count's engine belongs to the stock screens: while this stands, a stand-in that
// leaves the balances as they are lets the recount of the merged products run.
struct ContagemQueNadaMuda
{
    ContagemQueNadaMuda()
    {
        InstalarContagemSaldo([](const QString&, const QString&, const QString&, const QString&,
                                 const QString&, ProgressService*) { return true; });
    }
    ~ContagemQueNadaMuda() { InstalarContagemSaldo({}); }
};

class IntercambioPacoteTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        RestaurarServicosRede();
        tabelas({"caixa", "recpag", "cliente", "fornec", "venda", "vendadet", "estoque", "vendedor",
                 "formapag", "grupo", "subgrupo"});
        for (const char* t :
             {"caixa", "recpag", "cliente", "fornec", "venda", "vendadet", "estoque", "vendedor"})
            db->exec(QString("delete from ") + t);
    }
    void TearDown() override
    {
        RestaurarServicosRede();
        ZefraTest::TearDown();
    }
    Connection& rede() { return QvDbGlobal().Rede; }
    // The log's entries of a company, in their order, each without its version line, the company
    // and period ("Contando" for a recount's text) and a duration's figure ("N"). The detail is a
    // byte column: read back one byte per letter, its UTF-8 decoded here.
    QStringList entradasDoLog(const QString& log, const QString& empresa)
    {
        QStringList entradas;
        for (const auto& linha : rede()
                                     .query("select detalhe from " + log +
                                            " where detalhe like '%Empresa=" + empresa + "%' order by recno")
                                     .rows) {
            QString d = QString::fromUtf8(linha.at(0).value_or(QString()).toLatin1());
            d = d.mid(d.indexOf("\r\n") + 2);
            d.replace(QRegularExpression("Captura da Empresa=" + empresa + " In\\S+ Fim=\\S+ Arquivo \\["),
                      "");
            d.replace(QRegularExpression("Contando Estoque da Empresa=" + empresa + " In\\S+ Fim=\\S+"),
                      "Contando");
            d.replace(QRegularExpression("Dura\\S+=[0-9]+"), "N");
            entradas << d;
        }
        return entradas;
    }
    QTemporaryDir pasta;
};

// The branch's movement goes as one package through the FTP server and is merged at the head
// office: the branch's rows of the period replace the head office's copies, a receivable the
// head office has settled stays, other companies are not touched.
TEST_F(IntercambioPacoteTest, TheBranchMovementTravelsAndMerges)
{
    db->exec(
        "insert into venda (empresa,numero,data,tipo,cliente) values ('FILIAL','1','2026-12-10','0','ANA'),"
        "('FILIAL','2','2026-11-10','0','ANA'),('MATRIZ','1','2026-12-10','0','BIA')");
    db->exec(
        "insert into vendadet (empresa,numero,data,codigo,qtde) values ('FILIAL','1','2026-12-10','P1',2),"
        "('FILIAL','1','2026-12-10','P2',3)");
    db->exec("insert into cliente (empresa,fantasia,nome) values ('FILIAL','ANA','Ana O''Hara')");
    db->exec("insert into recpag (empresa,documento,cliente,datadocumento,valorprevisto,historico) values "
             "('FILIAL','D1','ANA','2026-12-05',10,'h'),('FILIAL','D2','ANA','2026-12-06',20,'h')");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    const QString zip = pasta.filePath("Filial.zip");
    ASSERT_EQ(MontarPacote(rede(), TabelasMovimentoFilial("FILIAL", inicio, fim), zip), "");

    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    ASSERT_TRUE(EnviarArquivoFtp(pasta.path() + "/", "/", "Filial.zip", ftp.address(), "loja", "segredo"));
    ASSERT_EQ(ResultadoTransferencia, "S");
    QTemporaryDir recebido;
    ASSERT_TRUE(
        ReceberArquivoFtp(recebido.path() + "/", "/", "Filial.zip", ftp.address(), "loja", "segredo"));

    // At the head office: its copies differ, and it has settled D2.
    db->exec("update venda set cliente='ERRADO' where empresa='FILIAL' and numero='1'");
    db->exec("delete from vendadet where codigo='P2'");
    db->exec("delete from cliente");
    db->exec("update recpag set datapagamento='2026-12-20', valorreal=20 where documento='D2'");
    db->exec("update recpag set valorprevisto=99 where documento='D1'");

    QString erro;
    const QStringList carregadas = CarregarPacote(rede(), recebido.filePath("Filial.zip"), erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(carregadas.contains("venda") && carregadas.contains("vendadet") &&
                carregadas.contains("recpag"));
    EXPECT_EQ(count("select count(*) from ftpvenda"), 1) << "only the period's sales travel";

    const QStringList feitos = IncorporarMovimentoFilial(rede(), "FILIAL", inicio, fim, carregadas, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(feitos.contains("Vendas") && feitos.contains("Financeiro") && feitos.contains("Clientes"));
    EXPECT_EQ(value("select cliente from venda where empresa='FILIAL' and numero='1'"), "ANA");
    EXPECT_EQ(count("select count(*) from venda where empresa='FILIAL' and numero='1'"), 1);
    EXPECT_EQ(count("select count(*) from vendadet where empresa='FILIAL' and numero='1'"), 2);
    EXPECT_EQ(count("select count(*) from venda where empresa='FILIAL' and numero='2'"), 1)
        << "outside the period";
    EXPECT_EQ(value("select cliente from venda where empresa='MATRIZ'"), "BIA");
    EXPECT_EQ(value("select nome from cliente where fantasia='ANA'"), "Ana O'Hara");
    EXPECT_EQ(count("select count(*) from recpag where documento='D1' and valorprevisto=10"), 1);
    EXPECT_EQ(count("select count(*) from recpag where documento='D2'"), 1);
    EXPECT_EQ(count("select count(*) from recpag where documento='D2' and valorreal=20"), 1)
        << "the settled receivable is kept";
}

// The branch's receivables and payables travel by their dates alone, another company's
// included; the head office merges those of the branch documented or paid in the period, the
// capture from disk those documented in it. An open shop twin of a document left out stays open,
// and a document the shop holds settled keeps all its rows, its open ones too.
TEST_F(IntercambioPacoteTest, TheReceivablesOfThePackageAndOfTheCaptureAreThoseOfThePeriod)
{
    db->exec("insert into recpag (empresa,documento,cliente,datadocumento,datapagamento,valorreal) values "
             "('FILIAL','R1','ANA','2026-12-03',null,0),('OUTRA','R2','ZE','2026-11-01','2026-12-10',5),"
             "('OUTRA','R3','ZE','2026-10-01',null,0)");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    const QString zip = pasta.filePath("Filial.zip");
    ASSERT_EQ(MontarPacote(rede(), TabelasMovimentoFilial("FILIAL", inicio, fim), zip), "");
    QString erro;
    ASSERT_TRUE(CarregarPacote(rede(), zip, erro).contains("recpag")) << erro.toStdString();
    EXPECT_EQ(value("select group_concat(documento order by documento) from ftprecpag"), "R1,R2");

    struct Caso
    {
        QuitacaoRecPag quitacao;
        const char* pagos;
    };
    for (const Caso& caso :
         {Caso{QuitacaoRecPag::PorDataPagamento, "D1,D2,V1"}, Caso{QuitacaoRecPag::PorValorPago, "V1"}}) {
        // D1 and D2 were documented before the period and paid in it; the shop holds D1 open.
        // D3 is of the period. V1 has two rows, the shop has settled one of them.
        db->exec("delete from recpag");
        db->exec(
            "insert into recpag (empresa,documento,cliente,datadocumento,datapagamento,valorreal) values "
            "('FILIAL','D1','ANA','2026-11-20',null,0),('FILIAL','V1','ANA','2026-12-04','2026-12-04',7),"
            "('FILIAL','V1','ANA','2026-12-04',null,0)");
        db->exec("delete from ftprecpag");
        db->exec(
            "insert into ftprecpag (empresa,documento,cliente,datadocumento,datapagamento,valorreal) values "
            "('FILIAL','D1','ANA','2026-11-20','2026-12-10',30),"
            "('FILIAL','D2','ANA','2026-11-25','2026-12-05',40),"
            "('FILIAL','D3','ANA','2026-12-03',null,0),('FILIAL','V1','ANA','2026-12-04',null,0),"
            "('FILIAL','V1','ANA','2026-12-04',null,0)");
        const QStringList feitos =
            IncorporarMovimentoFilial(rede(), "FILIAL", inicio, fim, {"recpag"}, erro, caso.quitacao);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(feitos, QStringList{"Financeiro"});
        EXPECT_EQ(value("select coalesce(group_concat(documento order by documento),'') from recpag "
                        "where valorreal>0"),
                  QString::fromUtf8(caso.pagos));
        EXPECT_EQ(count("select count(*) from recpag where documento='D1'"), 1);
        EXPECT_EQ(count("select count(*) from recpag where documento='D3'"), 1);
        EXPECT_EQ(count("select count(*) from recpag where documento='V1'"), 2) << "the open row is kept";
    }
}

// The rest of a branch's movement: service orders with their items (a number received
// replaces the head office's order of that number, items dated otherwise travel with it),
// fiscal documents and the activity log of the period, and cash closings replaced with their
// details; another company's rows stay as they are.
TEST_F(IntercambioPacoteTest, ServiceOrdersFiscalDocumentsClosingsAndTheLogMerge)
{
    tabelas({"os", "osdet", "danfe", "apurado", "apuradodet"});
    for (const char* t : {"os", "osdet", "danfe", "apurado", "apuradodet"})
        db->exec(QString("delete from ") + t);
    db->exec("drop table if exists lg122026");
    db->exec("create table lg122026 (recno int auto_increment primary key, sistema varchar(20), data "
             "datetime, usuario varchar(40), operacao varchar(30), detalhe blob, empresa varchar(15))");
    db->exec("insert into os (empresa,numero,data,cliente) values ('FILIAL','5','2026-12-03','ANA'),"
             "('OUTRA','5','2026-12-03','ZE')");
    db->exec("insert into osdet (empresa,numero,data,codigo,qtde) values ('FILIAL','5','2026-11-28','P9',1),"
             "('FILIAL','5','2026-12-03','P8',2),('OUTRA','5','2026-12-03','P7',1)");
    db->exec("insert into danfe (empresa,numero,datahora) values ('FILIAL','100','2026-12-04 10:00:00'),"
             "('FILIAL','101','2026-11-04 10:00:00')");
    db->exec("insert into apurado (empresa,operador,data,numerocaixa,saldosistema) values "
             "('FILIAL','LIA','2026-12-05','01',150)");
    db->exec(
        "insert into apuradodet (empresa,operador,data,numerocaixa,formapagamento,valorsistema) values "
        "('FILIAL','LIA','2026-12-05','01','DINHEIRO',100),('FILIAL','LIA','2026-12-05','01','CARTAO',50)");
    db->exec("insert into lg122026 (data,operacao,empresa) values ('2026-12-05 08:00:00','Venda','FILIAL'),"
             "('2026-12-05 09:00:00','Venda','MATRIZ')");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    const QString zip = pasta.filePath("Filial.zip");
    // Each step of the branch's package says what it prepares, in the order it has always
    // prepared them; the merge announces each table it takes.
    const auto avisos = [](const ScriptedProgress& p) {
        QStringList a;
        for (const ScriptedProgress::Report& r : p.reports)
            if (r.kind == "alert")
                a << r.text;
        return a;
    };
    {
        ScopedScriptedProgress progresso;
        ASSERT_EQ(MontarPacote(rede(), TabelasMovimentoFilial("FILIAL", inicio, fim, "lg122026"), zip), "");
        EXPECT_EQ(avisos(*progresso.operator->()),
                  (QStringList{"1/7 - Preparando Vendas para Enviar para Matriz",
                               "2/7 - Preparando Contas a Receber para Enviar para Matriz",
                               "3/7 - Preparando Cliente para Enviar para Matriz",
                               "4/7 - Preparando Apuração de Caixa para Enviar para Matriz",
                               "Preparando Danfe para Enviar para Matriz",
                               "5/7 - Preparando Detalhe da Apuração de Caixa para Enviar para Matriz",
                               "6/7 - Preparando Movimento do Caixa para Enviar para Matriz",
                               "7/7 - Preparando Ordem de Serviço para Enviar para Matriz",
                               "Preparando Produtos Vendidos para Enviar para Matriz",
                               "Preparando Serviços para Enviar para Matriz", "Comprimindo Arquivos"}));
    }

    // The head office's copies: an older order 5, a closing counted otherwise by a supervisor,
    // its own log line of the branch lost, the branch's fiscal document missing.
    db->exec("update os set cliente='VELHO' where empresa='FILIAL'");
    db->exec("delete from osdet where empresa='FILIAL'");
    db->exec("insert into osdet (empresa,numero,data,codigo,qtde) values ('FILIAL','5','2026-12-03','P0',9)");
    db->exec("update apurado set saldosistema=1, operadorsupervisor='CHEFE'");
    db->exec("delete from apuradodet where formapagamento='CARTAO'");
    db->exec("delete from lg122026 where empresa='FILIAL'");
    db->exec("delete from danfe where numero='100'");

    QString erro;
    const QStringList carregadas = CarregarPacote(rede(), zip, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(count("select count(*) from ftpdanfe"), 1) << "only the period's fiscal documents travel";
    EXPECT_EQ(count("select count(*) from ftposdet"), 2) << "an order's items travel with it";
    ScopedScriptedProgress progresso;
    const QStringList feitos = IncorporarMovimentoFilial(rede(), "FILIAL", inicio, fim, carregadas, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(feitos, (QStringList{"lg122026", "Danfe", "Ordem de Serviço", "Apuração de Caixa"}));
    EXPECT_EQ(avisos(*progresso.operator->()),
              (QStringList{"Incorporando Log [lg122026]", "Incorporando Danfe",
                           "Incorporando Ordem de Serviço", "Incorporando Apuração de Caixa"}));

    EXPECT_EQ(value("select cliente from os where empresa='FILIAL' and numero='5'"), "ANA");
    EXPECT_EQ(count("select count(*) from os where numero='5'"), 2);
    EXPECT_EQ(value("select group_concat(codigo order by codigo) from osdet where empresa='FILIAL'"),
              "P8,P9");
    EXPECT_EQ(count("select count(*) from osdet where empresa='OUTRA'"), 1);
    EXPECT_EQ(count("select count(*) from danfe where empresa='FILIAL'"), 2);
    EXPECT_EQ(count("select count(*) from apurado"), 1) << "the closing is replaced, not doubled";
    EXPECT_EQ(count("select count(*) from apurado where saldosistema=150 and operadorsupervisor is null"), 1);
    EXPECT_EQ(value("select group_concat(formapagamento order by formapagamento) from apuradodet"),
              "CARTAO,DINHEIRO");
    EXPECT_EQ(count("select count(*) from lg122026"), 2);

    const auto produtos = ProdutosMovimentados(rede(), "FILIAL", inicio, fim, carregadas);
    EXPECT_EQ(produtos, (QList<QPair<QString, QString>>{{"FILIAL", "P8"}, {"FILIAL", "P9"}}));
}

// One unit per company: a statement the server refuses part of the way undoes the deletes
// already made, so no row is lost.
TEST_F(IntercambioPacoteTest, AFailedMergeLosesNoRow)
{
    db->exec("insert into caixa (empresa,dataemissao,cliente) values ('FILIAL','2026-12-10','NOVO')");
    db->exec("insert into cliente (empresa,fantasia,nome) values ('FILIAL','ANA','Ana')");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    const QString zip = pasta.filePath("Filial.zip");
    ASSERT_EQ(MontarPacote(rede(), TabelasMovimentoFilial("FILIAL", inicio, fim), zip), "");
    db->exec("update caixa set cliente='ANTIGO'");
    QString erro;
    const QStringList carregadas = CarregarPacote(rede(), zip, erro);
    ASSERT_TRUE(erro.isEmpty());
    // The customers' insert is refused: a unique name the package repeats.
    db->exec("insert into ftpcliente (empresa,fantasia,nome) values ('FILIAL','ANA','Outra Ana')");
    db->exec("alter table cliente add unique key fantasia_unica_teste (fantasia)");
    const QStringList feitos = IncorporarMovimentoFilial(rede(), "FILIAL", inicio, fim, carregadas, erro);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(feitos.isEmpty());
    EXPECT_EQ(value("select cliente from caixa"), "ANTIGO") << "the cash rows' replacement was undone";
    EXPECT_EQ(count("select count(*) from cliente where fantasia='ANA'"), 1);
}

// The branch takes the head office's registries whole, products and salespeople only of its
// own company, in one unit.
TEST_F(IntercambioPacoteTest, TheBranchReplacesItsRegistries)
{
    db->exec("insert into estoque (empresa,codigo,descricao) values "
             "('FILIAL','1','DIPIRONA'),('OUTRA','2','SORO')");
    db->exec("insert into cliente (empresa,fantasia) values ('MATRIZ','ANA')");
    const QString zip = pasta.filePath("Matriz.zip");
    ASSERT_EQ(MontarPacote(rede(), TabelasCadastroMatriz({"Estoque", "Cliente"}), zip), "");
    db->exec("delete from estoque");
    db->exec("insert into estoque (empresa,codigo,descricao) values ('FILIAL','9','VELHO')");
    db->exec("delete from cliente");
    QString erro;
    const QStringList carregadas = CarregarPacote(rede(), zip, erro);
    ASSERT_TRUE(erro.isEmpty());
    const QStringList recebidos = SubstituirCadastrosFilial(rede(), "FILIAL", carregadas, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(recebidos, (QStringList{"[Estoque]", "[Cliente]"}));
    EXPECT_EQ(count("select count(*) from estoque"), 1);
    EXPECT_EQ(value("select descricao from estoque"), "DIPIRONA");
    EXPECT_EQ(count("select count(*) from cliente where fantasia='ANA'"), 1);

    // A package without a product of this branch's company leaves the branch's products whole.
    const QStringList outra =
        SubstituirCadastrosFilial(rede(), "LOJA2", CarregarPacote(rede(), zip, erro), erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(outra, (QStringList{"[Cliente]"}));
    EXPECT_EQ(value("select group_concat(descricao) from estoque"), "DIPIRONA");
}

// The period's dates are not checked as typed: a date that is no date bounds nothing, so the
// package carries no movement and the merge replaces none of the head office's rows.
TEST_F(IntercambioPacoteTest, APeriodWithADateThatIsNoneMovesNothing)
{
    db->exec("insert into venda (empresa,numero,data,tipo) values ('FILIAL','1','2026-12-10','0')");
    db->exec("insert into caixa (empresa,dataemissao,cliente) values ('FILIAL','2026-12-10','NOVO')");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    for (const auto& [de, ate] : {std::pair{QDate(), fim}, std::pair{inicio, QDate()}}) {
        SCOPED_TRACE(de.isValid() ? "no end" : "no start");
        const QString zip = pasta.filePath("Sem.zip");
        ASSERT_EQ(MontarPacote(rede(), TabelasMovimentoFilial("FILIAL", de, ate), zip), "");
        QString erro;
        CarregarPacote(rede(), zip, erro);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(count("select count(*) from ftpvenda"), 0);
        EXPECT_EQ(count("select count(*) from ftpcaixa"), 0);
    }
    // A package of the whole month merged under a period without its start.
    const QString zip = pasta.filePath("Mes.zip");
    ASSERT_EQ(MontarPacote(rede(), TabelasMovimentoFilial("FILIAL", inicio, fim), zip), "");
    db->exec("insert into caixa (empresa,dataemissao,cliente) values ('FILIAL','2026-11-10','ANTIGO')");
    QString erro;
    const QStringList carregadas = CarregarPacote(rede(), zip, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    IncorporarMovimentoFilial(rede(), "FILIAL", QDate(), fim, carregadas, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(value("select group_concat(cliente order by dataemissao) from caixa"), "ANTIGO,NOVO");
}

// A customer's picture and notes are kept in byte columns: they reach the other shop byte for
// byte, the picture's bytes not read as text and the notes' accents not written twice over.
TEST_F(IntercambioPacoteTest, TheBytesOfAPackagesByteColumnsArriveUnchanged)
{
    db->exec("insert into cliente (empresa,fantasia,foto,historico) values "
             "('FILIAL','ANA',x'FFD8FFE000104A46C3A900',x'4F62736572766163CCA76FC3A3')");
    const QString zip = pasta.filePath("Filial.zip");
    ASSERT_EQ(
        MontarPacote(rede(), TabelasMovimentoFilial("FILIAL", QDate(2026, 12, 1), QDate(2026, 12, 31)), zip),
        "");
    QString erro;
    const QStringList carregadas = CarregarPacote(rede(), zip, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(value("select hex(foto) from ftpcliente"), "FFD8FFE000104A46C3A900");
    EXPECT_EQ(value("select hex(historico) from ftpcliente"), "4F62736572766163CCA76FC3A3");
    db->exec("delete from cliente");
    IncorporarMovimentoFilial(rede(), "FILIAL", QDate(2026, 12, 1), QDate(2026, 12, 31), carregadas, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(value("select hex(foto) from cliente where fantasia='ANA'"), "FFD8FFE000104A46C3A900");
}

// A package is named after the company's first 8 characters; a separator among them names no
// other folder, here or on the FTP server, on either side of the exchange.
TEST_F(IntercambioPacoteTest, APackagesNameStaysInItsFolder)
{
    const struct
    {
        const char* empresa;
        const char* pacote;
    } casos[] = {
        {"FILIAL", "filial.zip"}, {"Loja Centro", "loja cen.zip"},
        {"Loja/1", "loja_1.zip"}, {"../../etc", ".._.._et.zip"},
        {"a\\b", "ab.zip"}, // the capitalising drops a backslash
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomePacote(c.empresa), c.pacote) << c.empresa;
}

// A disk that fills while a table's rows are written is no package: the rows cut short would go
// to the other shop as if they were all.
TEST_F(IntercambioPacoteTest, APackageWhoseRowsCannotBeWrittenWholeIsNotMade)
{
    db->exec("insert into estoque (empresa,codigo,descricao) with recursive n(i) as "
             "(select 1 union all select i+1 from n where i<300) select 'FILIAL',i,'DIPIRONA' from n");
    const QString zip = pasta.filePath("Matriz.zip");
    QString erro;
    {
        DiscoCheio disco(64 * 1024);
        erro = MontarPacote(rede(), TabelasCadastroMatriz({"Estoque"}), zip);
    }
    EXPECT_TRUE(erro.contains("não foi possível gravar")) << erro.toStdString();
    ASSERT_EQ(MontarPacote(rede(), TabelasCadastroMatriz({"Estoque"}), zip), "");
    EXPECT_GT(QFileInfo(zip).size(), 0);
}

// A package carries table rows only: a file of another kind refuses it.
TEST_F(IntercambioPacoteTest, APackageWithOtherFilesIsRefused)
{
    WriteFile(pasta.filePath("script.sh"), "rm -rf /");
    const QString zip = pasta.filePath("Mau.zip");
    CompactarArquivo(pasta.filePath("script.sh"), zip);
    QString erro;
    EXPECT_TRUE(CarregarPacote(rede(), zip, erro).isEmpty());
    EXPECT_TRUE(erro.contains("não é de tabela")) << erro.toStdString();
}

// The counts of a table's file come from outside: one the file cannot hold (no columns with
// rows to add, more column names than bytes, a negative row count) refuses the package before a
// row is loaded or memory is reserved for it.
TEST_F(IntercambioPacoteTest, APackageWithImpossibleCountsIsRefused)
{
    struct Caso
    {
        quint32 colunas;
        qint64 linhas;
    };
    for (const Caso c : {Caso{0, 1'000'000'000}, Caso{0xFFFFFFF0u, 1}, Caso{1, -1}}) {
        QByteArray linhas;
        QDataStream out(&linhas, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(0x5a465831) << c.colunas;
        if (c.colunas == 1)
            out << QString("fantasia");
        out << c.linhas;
        const QString arquivo = pasta.filePath("cliente.linhas");
        WriteFile(arquivo, linhas);
        const QString zip = pasta.filePath("Mau.zip");
        QFile::remove(zip);
        CompactarArquivo(arquivo, zip);
        QString erro;
        EXPECT_TRUE(CarregarPacote(rede(), zip, erro).isEmpty()) << c.colunas << " " << c.linhas;
        EXPECT_TRUE(erro.contains("não está no formato do sistema")) << erro.toStdString();
    }
}

} // namespace

namespace {

// The exchange panel end to end: the branch sends its movement through the FTP server, the head
// office receives the branch it ticks and merges it; without settings the panel refuses.
class TelaAntenaTest : public IntercambioPacoteTest
{
protected:
    void SetUp() override
    {
        IntercambioPacoteTest::SetUp();
        tabelas({"empresa", "empresaftp"});
        db->exec("delete from empresa");
        db->exec("delete from empresaftp");
        db->exec("insert into empresa (descricao) values ('MATRIZ'),('FILIAL')");
        PastaSistema = pasta.path() + "/";
    }
    void configurar(const FtpPeer& ftp)
    {
        Settings().set("enderecoftp", ftp.address());
        Settings().set("usuarioftp", "loja");
        Settings().set("senhaftp", "segredo");
        Settings().set("matrizftp", "MATRIZ");
    }
};

// The head office's package: the receivables and payables whose document, due or payment date
// falls in the period; with no sale in the period it asks before sending an empty sales file.
TEST_F(TelaAntenaTest, TheHeadOfficeSendsThePeriodsReceivablesAndAsksBeforeAnEmptySalesFile)
{
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    configurar(ftp);
    Settings().set("filialftp", "MATRIZ");
    db->exec(
        "insert into recpag (empresa,documento,cliente,datadocumento,datavencimento,datapagamento) values "
        "('MATRIZ','R1','ANA','2026-11-01','2027-01-10','2026-12-15'),"
        "('MATRIZ','R2','ANA','2026-10-01','2026-10-30',null),"
        "('FILIAL','R3','BIA','2026-12-02','2026-12-20',null)");
    db->exec("insert into venda (empresa,numero,data,tipo) values ('FILIAL','1','2026-11-10','0')");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    const QStringList escolhas{"Movimento de Estoque", "Movimento Financeiro"};

    mensagens->answer("NAO");
    const ResultadoIntercambio recusado = MatrizEnviarFilial(escolhas, inicio, fim);
    EXPECT_FALSE(recusado.ok);
    EXPECT_TRUE(mensagens->saw("Gostaria de Enviar o Arquivo para a Matriz em Branco?"));
    EXPECT_FALSE(QFile::exists(ftp.file("matriz.zip")));

    mensagens->answer("SIM");
    const ResultadoIntercambio enviado = MatrizEnviarFilial(escolhas, inicio, fim);
    ASSERT_TRUE(enviado.ok) << enviado.mensagem.toStdString();
    ASSERT_TRUE(QFile::exists(ftp.file("matriz.zip")));
    QString erro;
    const QStringList carregadas = CarregarPacote(rede(), ftp.file("matriz.zip"), erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(value("select group_concat(documento order by documento) from ftprecpag"), "R1,R3");
    EXPECT_EQ(count("select count(*) from ftpvenda"), 0);
    // The log names the tables sent by their labels, in packing order.
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLogDe(DataHoje()) +
                    " where operacao='Matriz Enviar' and detalhe like " +
                    ColocarAspas("%Enviando Início=01/12/2026 Fim=31/12/2026 Arquivos FTP "
                                 "[RecPag][Moviemento de Estoque]")),
              1);
}

// The head office's period with a start that is no date sends no sale: the empty sales file is
// asked about.
TEST_F(TelaAntenaTest, TheHeadOfficeSendsNoSaleForAPeriodWithoutItsStart)
{
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    configurar(ftp);
    Settings().set("filialftp", "MATRIZ");
    db->exec("insert into venda (empresa,numero,data,tipo) values ('FILIAL','1','2026-12-10','0')");
    mensagens->answer("SIM");
    const ResultadoIntercambio r = MatrizEnviarFilial({"Movimento de Estoque"}, QDate(), QDate(2026, 12, 31));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(mensagens->saw("Não existe Movimento no Arquivo de Vendas"));
    QString erro;
    CarregarPacote(rede(), ftp.file("matriz.zip"), erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(count("select count(*) from ftpvenda"), 0);
}

TEST_F(TelaAntenaTest, TheBranchSendsAndTheHeadOfficeMerges)
{
    {
        TAntena tela("MATRIZ");
        tela.BtAntena("MATRIZ-RECEBER-FILIAL");
        EXPECT_TRUE(mensagens->saw("É necessário Configurar os Dados referentes a Conexão com a Internet"));
        EXPECT_EQ(tela.Paineis->currentIndex(), 0);
    }
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    configurar(ftp);
    db->exec(
        "insert into venda (empresa,numero,data,tipo,cliente) values ('FILIAL','7','2026-12-10','0','ANA')");
    {
        Settings().set("filialftp", "FILIAL");
        TAntena filial("FILIAL");
        filial.BtAntena("FILIAL-ENVIAR-MATRIZ");
        ASSERT_EQ(filial.Paineis->currentIndex(), 1);
        filial.Inicio->setText("01/12/2026");
        filial.Fim->setText("31/12/2026");
        filial.SigaPeriodoClick();
    }
    ASSERT_TRUE(QFile::exists(ftp.file("filial.zip")))
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    db->exec("delete from venda");
    db->exec("insert into empresa (descricao) values ('LOJA2')");
    // The branches offered are the companies this user sees, the head office left out; with the
    // head office alone, that company is offered.
    const QString visiveis = "tempempresav" + CodigoMaquina;
    tabelas({visiveis});
    db->exec("delete from " + visiveis);
    db->exec("insert into " + visiveis + " (descricao) values ('MATRIZ')");
    {
        Settings().set("filialftp", "MATRIZ");
        TAntena matriz("MATRIZ");
        matriz.BtAntena("MATRIZ-RECEBER-FILIAL");
        matriz.SigaPeriodoClick();
        ASSERT_EQ(matriz.BoxFilial->count(), 1);
        EXPECT_EQ(matriz.BoxFilial->item(0)->text(), "MATRIZ");
        EXPECT_EQ(matriz.BoxFilial->item(0)->checkState(), Qt::Checked);
    }
    db->exec("insert into " + visiveis + " (descricao) values ('FILIAL')");
    {
        Settings().set("filialftp", "MATRIZ");
        TAntena matriz("MATRIZ");
        matriz.BtAntena("MATRIZ-RECEBER-FILIAL");
        matriz.Inicio->setText("01/12/2026");
        matriz.Fim->setText("31/12/2026");
        matriz.SigaPeriodoClick();
        ASSERT_EQ(matriz.BoxFilial->count(), 1) << "LOJA2 of the shop is not among this user's companies";
        EXPECT_EQ(matriz.BoxFilial->item(0)->text(), "FILIAL");
        matriz.EscolhaSigaClick();
    }
    EXPECT_TRUE(mensagens->saw("Captura Internet concluída com Sucesso"))
        << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select cliente from venda where empresa='FILIAL' and numero='7'"), "ANA");
    EXPECT_EQ(
        count("select count(*) from " + NomeTabelaLogDe(DataHoje()) + " where operacao='Filial Enviar'"), 0)
        << "the branch's sending writes no log entry";
}

} // namespace

namespace {

// A package the FTP server does not take is told as a plain notice, red, and the form closes.
TEST_F(TelaAntenaTest, ASendingTheServerRefusesIsToldAsANotice)
{
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    configurar(ftp);
    Settings().set("senhaftp", "errada");
    Settings().set("filialftp", "FILIAL");
    db->exec("insert into venda (empresa,numero,data,tipo) values ('FILIAL','7','2026-12-10','0')");
    TAntena filial("FILIAL");
    filial.BtAntena("FILIAL-ENVIAR-MATRIZ");
    filial.Inicio->setText("01/12/2026");
    filial.Fim->setText("31/12/2026");
    filial.SigaPeriodoClick();
    EXPECT_FALSE(QFile::exists(ftp.file("filial.zip")));
    bool visto = false;
    for (const MessageRequest& m : mensagens->shown)
        if (m.text == "Não foi possível enviar, verifique!") {
            visto = true;
            EXPECT_EQ(m.title, "Atenção");
            EXPECT_EQ(m.kind, "OK");
            EXPECT_EQ(m.colour, Vermelho);
        }
    EXPECT_TRUE(visto);
    EXPECT_EQ(filial.result(), QDialog::Accepted);
}

// The exchange over FTPS: the server's certificate is checked against the authorities the
// program trusts, so a server it cannot verify gets no package; the head office works through
// its list of branches, one missing package reported and the next branch still merged, and the
// list is empty at the end.
TEST_F(TelaAntenaTest, TheExchangeOverFtpsVerifiesTheServerAndWorksThroughTheBranchList)
{
    db->exec("insert into empresa (descricao) values ('LOJA2')");
    TestCa ca;
    FtpsPeer ftps(ca);
    ASSERT_GT(ftps.port, 0);
    Settings().set("enderecoftp", ftps.address());
    Settings().set("usuarioftp", "loja");
    Settings().set("senhaftp", "segredo");
    Settings().set("matrizftp", "MATRIZ");
    Settings().set("filialftp", "FILIAL");
    db->exec(
        "insert into venda (empresa,numero,data,tipo,cliente) values ('FILIAL','8','2026-12-10','0','ANA')");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);

    NetOptions::setCaFile({}); // the system's store does not know the test authority
    EXPECT_FALSE(FilialEnviarMatriz(inicio, fim).ok);
    EXPECT_FALSE(QFile::exists(ftps.file("filial.zip"))) << "an unverified server gets nothing";

    NetOptions::setCaFile(ca.ca());
    const ResultadoIntercambio enviado = FilialEnviarMatriz(inicio, fim);
    ASSERT_TRUE(enviado.ok) << enviado.mensagem.toStdString();
    ASSERT_TRUE(QFile::exists(ftps.file("filial.zip")));

    db->exec("delete from venda");
    Settings().set("filialftp", "MATRIZ");
    mensagens->shown.clear();
    const ResultadoIntercambio recebido = MatrizReceberFilial({"LOJA2", "FILIAL"}, inicio, fim);
    NetOptions::setCaFile({});
    // The missing package is told in its turn, red; the receiving goes on and ends as it always
    // does, with its closing message.
    const auto faltou =
        std::find_if(mensagens->shown.begin(), mensagens->shown.end(), [](const MessageRequest& m) {
            return m.text == "Arquivo da Filial [ LOJA2 ] não encontrado.";
        });
    ASSERT_NE(faltou, mensagens->shown.end());
    EXPECT_EQ(faltou->colour, Vermelho);
    EXPECT_TRUE(recebido.ok);
    EXPECT_TRUE(recebido.mensagem.startsWith("Captura Internet concluída com Sucesso Duracao = "))
        << recebido.mensagem.toStdString();
    EXPECT_EQ(value("select cliente from venda where empresa='FILIAL' and numero='8'"), "ANA")
        << "the branch after the missing one is merged";
    EXPECT_EQ(count("select count(*) from empresaftp"), 0);
    // The package brought no cash entry, receivable or customer of the branch: the log says so.
    const QString log = NomeTabelaLogDe(DataHoje());
    for (const char* rotulo : {"Caixa", "Financeiro", "Cliente"})
        EXPECT_EQ(count("select count(*) from " + log +
                        " where detalhe like '%Arquivo Origem Vazio, Captura da Empresa=Filial%Arquivo [" +
                        rotulo + "]%'"),
                  1)
            << rotulo;
    EXPECT_TRUE(QFile::exists(PastaSistema + "internet/recebido/MATRIZ.db"));
}

// The staging tables hold a package's copy of another shop's rows: a receiving, at the head
// office and at the branch, leaves none behind, nor does a package that stops loading halfway.
TEST_F(TelaAntenaTest, NoStagingTableOutlivesAReceiving)
{
    auto staging = [&] {
        return value("select group_concat(table_name order by table_name) from information_schema.tables "
                     "where table_schema=database() and table_name like 'ftp%'");
    };
    for (const QString& t : staging().split(',', Qt::SkipEmptyParts))
        db->exec("drop table " + t);
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    configurar(ftp);
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    db->exec(
        "insert into venda (empresa,numero,data,tipo,cliente) values ('FILIAL','7','2026-12-10','0','ANA')");
    db->exec("insert into estoque (empresa,codigo,descricao) values ('FILIAL','1','DIPIRONA')");
    Settings().set("filialftp", "FILIAL");
    ASSERT_TRUE(FilialEnviarMatriz(inicio, fim).ok);
    Settings().set("filialftp", "MATRIZ");
    const ResultadoIntercambio matriz = MatrizReceberFilial({"FILIAL"}, inicio, fim);
    ASSERT_TRUE(matriz.ok) << matriz.mensagem.toStdString();
    EXPECT_EQ(staging(), "") << "at the head office";

    ASSERT_TRUE(MatrizEnviarFilial({"Estoque", "Cliente"}, inicio, fim).ok);
    Settings().set("filialftp", "FILIAL");
    const ResultadoIntercambio filial = FilialReceberMatriz(inicio, fim);
    ASSERT_TRUE(filial.ok) << filial.mensagem.toStdString();
    EXPECT_EQ(value("select descricao from estoque"), "DIPIRONA");
    EXPECT_EQ(staging(), "") << "at the branch";

    // A table whose rows end before their count: its staging table was begun.
    QByteArray linhas;
    QDataStream out(&linhas, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x5a465831) << quint32(1) << QString("fantasia") << qint64(2) << false << QString("ANA");
    WriteFile(pasta.filePath("cliente.linhas"), linhas);
    const QString zip = pasta.filePath("Curto.zip");
    CompactarArquivo(pasta.filePath("cliente.linhas"), zip);
    QString erro;
    EXPECT_TRUE(CarregarPacote(rede(), zip, erro).isEmpty());
    EXPECT_TRUE(erro.contains("incompleto")) << erro.toStdString();
    EXPECT_EQ(staging(), "") << "a package that stops loading";
}

// The list of branches to receive is written whole or not at all: a list the server refuses
// halfway leaves the one before in place, and nothing is received.
TEST_F(TelaAntenaTest, TheBranchListIsWrittenInOneUnit)
{
    db->exec("insert into empresaftp (descricao) values ('VELHA')");
    db->exec("create trigger empresaftp_recusa before insert on empresaftp for each row begin "
             "if new.descricao='RECUSADA' then signal sqlstate '45000' set message_text='recusada'; "
             "end if; end");
    const ResultadoIntercambio r =
        MatrizReceberFilial({"FILIAL", "RECUSADA"}, QDate(2026, 12, 1), QDate(2026, 12, 31));
    db->exec("drop trigger empresaftp_recusa");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains("recusada")) << r.mensagem.toStdString();
    EXPECT_EQ(value("select group_concat(descricao) from empresaftp"), "VELHA");
}

// Opening the panel empties the folders of packages to send and received, so a package left
// by an earlier opening is not taken for a new one; the capture's folder is kept.
TEST_F(TelaAntenaTest, OpeningThePanelEmptiesThePackageFolders)
{
    const QStringList velhos{"internet/enviar/filial.zip", "internet/recebido/matriz.zip",
                             "internet/recebido/Sucesso.db"};
    const QString guardado = "internet/local/estoque.zip";
    for (const QString& a : velhos + QStringList{guardado}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(PastaSistema + a).absolutePath()));
        WriteFile(PastaSistema + a, "velho");
    }
    int aberta = 0;
    dialogos.whenOpened<TAntena>([&](TAntena& t) {
        ++aberta;
        for (const QString& a : velhos)
            EXPECT_FALSE(QFile::exists(PastaSistema + a)) << a.toStdString();
        t.reject();
    });
    EXPECT_FALSE(TAntena::MostraAntena("FILIAL"));
    EXPECT_EQ(aberta, 1);
    EXPECT_TRUE(QFile::exists(PastaSistema + guardado));
}

// The utilities frame's "FTP" opens the panel as head office: once a capture from disk has
// brought another company's data the balances are counted again at once, and the program folder
// is the current one again; a panel left with nothing captured counts nothing.
TEST_F(TelaAntenaTest, TheHeadOfficePanelCountsTheStockAfterACapture)
{
    RegistrarJanelasAdmin();
    int contagens = 0;
    QString pastaNaContagem;
    RegistrarJanela("ContagemEstoqueRapida", [&] {
        ++contagens;
        pastaNaContagem = QDir::currentPath();
    });
    const QString antes = QDir::currentPath();
    for (const bool capturou : {false, true}) {
        SCOPED_TRACE(capturou ? "captured" : "nothing captured");
        ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
        dialogos.whenOpened<TAntena>([&](TAntena& t) {
            t.Resultado = capturou;
            t.reject();
        });
        AbrirJanela("TAutoria.MostraAntena.MATRIZ", "FTP");
        EXPECT_EQ(contagens, capturou ? 1 : 0);
    }
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
              QFileInfo(UnidadeSistema + PastaSistema).canonicalFilePath());
    EXPECT_EQ(pastaNaContagem, QDir::tempPath()) << "the count runs before the folder changes";
    QDir::setCurrent(antes);
    LimparJanelasRegistradas();
}

// The period and the choice list are driven by their keys: Enter in "Início" stays on the
// period, Enter in "Fim" goes on, Enter in the list runs its "(Enter) Siga"; Esc in each goes
// back to the exchange buttons, and the period opens again on today's dates.
TEST_F(TelaAntenaTest, ThePeriodAndTheListAnswerEnterAndEsc)
{
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    configurar(ftp);
    Settings().set("filialftp", "MATRIZ");
    const QString hoje = DataHoje().toString("dd/MM/yyyy");
    TAntena tela("MATRIZ");
    tela.BtAntena("MATRIZ-ENVIAR-FILIAL");
    ASSERT_EQ(tela.Paineis->currentIndex(), 1);
    tela.Inicio->setText("01/12/2026");
    QTest::keyClick(tela.Inicio, Qt::Key_Return);
    EXPECT_EQ(tela.Paineis->currentIndex(), 1) << "Enter in Início only moves on";
    QTest::keyClick(tela.Fim, Qt::Key_Escape);
    EXPECT_EQ(tela.Paineis->currentIndex(), 0);
    EXPECT_EQ(tela.result(), 0) << "Esc leaves the period, not the panel";

    tela.BtAntena("MATRIZ-ENVIAR-FILIAL");
    EXPECT_EQ(tela.Inicio->text(), hoje);
    EXPECT_EQ(tela.Fim->text(), hoje);
    QTest::keyClick(tela.Fim, Qt::Key_Return);
    ASSERT_EQ(tela.Paineis->currentIndex(), 2);
    EXPECT_EQ(tela.windowTitle(), "Escolha os Arquivos");
    QTest::keyClick(tela.BoxFilial, Qt::Key_Escape);
    EXPECT_EQ(tela.Paineis->currentIndex(), 0);

    tela.BtAntena("MATRIZ-ENVIAR-FILIAL");
    QTest::keyClick(tela.Fim, Qt::Key_Enter);
    ASSERT_EQ(tela.Paineis->currentIndex(), 2);
    QTest::keyClick(tela.BoxFilial, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(ftp.file("matriz.zip"))) << "Enter in the list sends the ticked files";
    EXPECT_EQ(tela.result(), QDialog::Accepted);
}

// In every role the exchange panel has its own exit, "Esc" with the hint "Saída", which closes the
// form without a result.
TEST_F(TelaAntenaTest, ThePanelsExitButtonClosesTheFormInEveryRole)
{
    for (const char* papel : {"MATRIZ", "FILIAL", "LOCAL"}) {
        SCOPED_TRACE(papel);
        TAntena tela(papel);
        tela.show();
        ASSERT_EQ(tela.Paineis->currentIndex(), 0);
        ASSERT_TRUE(tela.AntenaSaida->isVisibleTo(&tela));
        EXPECT_EQ(tela.AntenaSaida->text(), "Esc");
        EXPECT_EQ(tela.AntenaSaida->toolTip(), "Saída");
        QTest::mouseClick(tela.AntenaSaida, Qt::LeftButton);
        EXPECT_FALSE(tela.isVisible());
        EXPECT_EQ(tela.result(), QDialog::Rejected);
        EXPECT_FALSE(tela.Resultado);
    }
}

// The exchange panel opens with the focus on its role's sending button.
TEST_F(TelaAntenaTest, ThePanelOpensOnItsRolesSendingButton)
{
    for (const auto& [papel, botao] :
         {std::pair{"MATRIZ", "BtMatrizEnviarFilial"}, std::pair{"FILIAL", "BtFilialEnviarMatriz"}}) {
        SCOPED_TRACE(papel);
        TAntena tela(papel);
        tela.show();
        ASSERT_NE(tela.findChild<QPushButton*>(botao), nullptr);
        EXPECT_EQ(tela.focusWidget(), tela.findChild<QPushButton*>(botao));
    }
}

// A right-button press on an exchange button or a control of the capture page opens the help
// for that control, and runs nothing.
TEST_F(TelaAntenaTest, TheRightButtonOpensTheHelpOfAControl)
{
    ASSERT_TRUE(QDir().mkpath(CaminhoSistema("help")));
    WriteFile(CaminhoSistema("help/help_nivaro_operacional.chm"), "ajuda");
    const auto abridorAntes = AbridorAjuda;
    QStringList abertos;
    AbridorAjuda = [&](const QString& caminho, int) {
        abertos << QFileInfo(caminho).fileName();
        return true;
    };
    for (const char* papel : {"MATRIZ", "FILIAL"}) {
        SCOPED_TRACE(papel);
        TAntena tela(papel);
        tela.show();
        const QString botao = QString(papel) == "MATRIZ" ? "BtMatrizEnviarFilial" : "BtFilialEnviarMatriz";
        for (QWidget* w : {static_cast<QWidget*>(tela.findChild<QPushButton*>(botao)),
                           static_cast<QWidget*>(tela.SigaCapturar)}) {
            ASSERT_NE(w, nullptr) << botao.toStdString();
            abertos.clear();
            QTest::mousePress(w, Qt::RightButton);
            QTest::mouseRelease(w, Qt::RightButton);
            EXPECT_EQ(abertos, QStringList{"help_nivaro_operacional.chm"}) << w->objectName().toStdString();
        }
        EXPECT_EQ(tela.Paineis->currentIndex(), 0);
        EXPECT_TRUE(tela.isVisible());
    }
    AbridorAjuda = abridorAntes;
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
}

// The head office's receiving logs each table it merges twice, as it opens it and with its
// duration as it closes it, and tells a branch's fiscal documents apart: none of the period
// (yellow) and none sent at all (red), besides the documents merged.
TEST_F(TelaAntenaTest, TheHeadOfficeLogsEachTableAndTellsTheBranchsFiscalDocuments)
{
    tabelas({"danfe"});
    db->exec("delete from danfe");
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    configurar(ftp);
    Settings().set("filialftp", "MATRIZ");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    const QString log = NomeTabelaLogDe(DataHoje());
    const QString texto = "Captura da Empresa=Filial Início=01/12/2026 Fim=31/12/2026 Arquivo [";
    GravarLog("Teste", "o mês tem a sua tabela de log"); // each case clears its entries there
    const struct
    {
        const char* danfe; // the branch's fiscal document's date and time, "" for none
        bool levaDanfe;    // the package holds the fiscal documents' table
        const char* aviso; // the message about them, "" for none
        QColor cor;
    } casos[] = {
        {"2026-12-04 10:00:00", true, "", {}},
        {"2026-11-04 10:00:00", true, "Arquivo Movimento de danfe da empresa [Filial] está vazio !!!",
         Amarelo},
        {"2026-12-04 10:00:00", false,
         "Arquivo [ ftpdanfe ] da empresa [Filial] não encontrado na pasta [ captura ] !!!", Vermelho},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.danfe) + (c.levaDanfe ? " with" : " without"));
        db->exec("delete from venda");
        db->exec("delete from danfe");
        db->exec("insert into venda (empresa,numero,data,tipo,cliente) values "
                 "('FILIAL','9','2026-12-10','0','ANA')");
        db->exec(QString("insert into danfe (empresa,numero,datahora) values ('FILIAL','100','") + c.danfe +
                 "')");
        db->exec("delete from fornec");
        db->exec("insert into fornec (empresa,fantasia) values ('FILIAL','DA FILIAL')");
        std::vector<TabelaPacote> tabelas = TabelasMovimentoFilial("FILIAL", inicio, fim);
        if (!c.levaDanfe)
            std::erase_if(tabelas, [](const TabelaPacote& t) { return t.tabela == "danfe"; });
        ASSERT_EQ(MontarPacote(rede(), tabelas, pasta.filePath("filial.zip")), "");
        ASSERT_TRUE(
            EnviarArquivoFtp(pasta.path() + "/", "/", "filial.zip", ftp.address(), "loja", "segredo"));
        // The head office has lost its copies; its suppliers are its own.
        db->exec("update fornec set fantasia='DA MATRIZ'");
        db->exec("delete from venda");
        db->exec("delete from danfe");
        db->exec("delete from " + log + " where detalhe like '%Captura da Empresa=Filial%'");
        mensagens->shown.clear();

        const ResultadoIntercambio r = MatrizReceberFilial({"FILIAL"}, inicio, fim);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        EXPECT_EQ(value("select cliente from venda where empresa='FILIAL' and numero='9'"), "ANA");
        const bool danfeDoPeriodo = c.levaDanfe && QString(c.danfe).startsWith("2026-12");
        EXPECT_EQ(count("select count(*) from danfe"), danfeDoPeriodo ? 1 : 0);
        // The log's entries with exactly this detail (after the version and workstation line).
        // (compared letter for letter: the fiscal documents' label changes case between entries)
        auto entradas = [&](const QString& detalhe, const QString& operacao = "Capturar Internet") {
            return count("select count(*) from " + log + " where operacao=" + ColocarAspas(operacao) +
                         " and detalhe like binary " + ColocarAspas("%]\r\n" + detalhe));
        };
        EXPECT_EQ(value("select fantasia from fornec"), "DA MATRIZ") << "a branch sends no supplier";
        EXPECT_EQ(entradas(texto + "Vendas]"), 1);
        EXPECT_EQ(entradas(texto + "Venda] ( Duração=%)"), 1);
        // The fiscal documents' opening entry goes under the disk capture's operation.
        EXPECT_EQ(entradas(texto + "Danfe]", "Capturar HD"), danfeDoPeriodo ? 1 : 0);
        EXPECT_EQ(entradas(texto + "Danfe]"), 0);
        EXPECT_EQ(entradas(texto + "danfe] ( Duração=%)"), danfeDoPeriodo ? 1 : 0);
        EXPECT_EQ(entradas("Arquivo Origem Vazio, " + texto + "danfe]"),
                  c.levaDanfe && !danfeDoPeriodo ? 1 : 0);
        bool visto = false;
        for (const MessageRequest& m : mensagens->shown)
            if (m.text.contains("danfe")) {
                EXPECT_EQ(m.text, c.aviso);
                EXPECT_EQ(m.colour, c.cor);
                visto = true;
            }
        EXPECT_EQ(visto, QString(c.aviso) != "");
        EXPECT_TRUE(r.mensagem.startsWith("Captura Internet concluída com Sucesso"));
    }
}

// The head office's log tells a branch's tables in the order they are merged, each merged one
// opened and closed with its duration, each empty one in its place among them; the stock is
// recounted after the sales and again after the service orders, each between its documents'
// entries.
TEST_F(TelaAntenaTest, TheHeadOfficesLogFollowsTheOrderOfTheMerge)
{
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    configurar(ftp);
    Settings().set("filialftp", "MATRIZ");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    const QString log = NomeTabelaLogDe(DataHoje());
    GravarLog("Teste", "o mês tem a sua tabela de log");
    tabelas({"os", "osdet"});
    db->exec("delete from os");
    db->exec("delete from osdet");
    db->exec("insert into caixa (empresa,dataemissao,cliente) values ('FILIAL','2026-12-03','ANA')");
    db->exec(
        "insert into venda (empresa,numero,data,tipo,cliente) values ('FILIAL','9','2026-12-10','0','ANA')");
    db->exec(
        "insert into vendadet (empresa,numero,data,codigo,qtde) values ('FILIAL','9','2026-12-10','P1',1)");
    db->exec("insert into os (empresa,numero,data,cliente) values ('FILIAL','5','2026-12-03','ANA')");
    db->exec("insert into osdet (empresa,numero,data,codigo,qtde) values ('FILIAL','5','2026-12-03','P8',2)");
    std::vector<TabelaPacote> pacote;
    for (const TabelaPacote& t : TabelasMovimentoFilial("FILIAL", inicio, fim))
        if (QStringList{"caixa", "recpag", "cliente", "venda", "vendadet", "os", "osdet"}.contains(t.tabela))
            pacote.push_back(t);
    ASSERT_EQ(MontarPacote(rede(), pacote, pasta.filePath("filial.zip")), "");
    ASSERT_TRUE(EnviarArquivoFtp(pasta.path() + "/", "/", "filial.zip", ftp.address(), "loja", "segredo"));
    for (const char* t : {"caixa", "venda", "vendadet", "os", "osdet"})
        db->exec(QString("delete from ") + t);
    db->exec("delete from " + log + " where detalhe like '%Empresa=Filial%'");
    const ContagemQueNadaMuda semContagem;

    const ResultadoIntercambio r = MatrizReceberFilial({"FILIAL"}, inicio, fim);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(count("select count(*) from osdet where empresa='FILIAL' and numero='5'"), 1);
    const QStringList entradas = entradasDoLog(log, "Filial");
    EXPECT_EQ(entradas, (QStringList{"Caixa]", "Caixa] ( N)", "Arquivo Origem Vazio, Financeiro]",
                                     "Arquivo Origem Vazio, Cliente]", "Vendas]", "Contando", "Contando ( N)",
                                     "Venda] ( N)", "Ordem de Serviço]", "Contando", "Contando ( N)",
                                     "Ordem de Serviço] ( N)"}))
        << entradas.join(" | ").toStdString();
}

} // namespace

namespace {

// The capture from disk: per-table backup archives of "internet/local" give back one company's
// rows of the period. Choices that cannot go together, or lack their archive, are unchecked with
// their message; the purchases-and-entries kind takes only those movement types; the archives
// merged are consumed and no staging table is left behind.
TEST_F(TelaAntenaTest, TheCaptureFromDiskTakesTheCompanysRowsFromTableArchives)
{
    db->exec(
        "insert into venda (empresa,numero,data,tipo,cliente) values ('FILIAL','3','2026-12-10','2','FORN'),"
        "('FILIAL','4','2026-12-10','0','ANA')");
    db->exec(
        "insert into vendadet (empresa,numero,data,codigo,qtde) values ('FILIAL','3','2026-12-10','P1',5),"
        "('FILIAL','4','2026-12-10','P1',1)");
    db->exec(
        "insert into estoque (empresa,codigo,descricao) values ('FILIAL','P1','NOVO'),('OUTRA','P2','SORO')");
    db->exec("insert into cliente (empresa,fantasia,nome) values ('FILIAL','ANA','Ana')");
    db->exec("insert into recpag (empresa,documento,cliente,datadocumento,valorprevisto,historico) values "
             "('FILIAL','D1','ANA','2026-12-05',10,'h'),('FILIAL','D2','ANA','2026-12-06',20,'h')");
    tabelas({"danfe"});
    db->exec("delete from danfe");
    db->exec("update venda set emissao='2026-12-10 10:00:00'");
    db->exec("insert into danfe (empresa,numero,datahora,danfe) values ('FILIAL','3','2026-12-10 "
             "10:00:00','NOVA'),"
             "('FILIAL','9','2026-12-10 10:00:00','SEM VENDA')");
    db->exec("drop table if exists lg122026");
    db->exec("create table lg122026 (recno int auto_increment primary key, sistema varchar(20), data "
             "datetime, usuario varchar(40), operacao varchar(30), detalhe blob, empresa varchar(15))");
    db->exec("insert into lg122026 (data,operacao,empresa) values ('2026-12-05 08:00:00','Venda','FILIAL')");
    QList<LinhaCatalogoBackup> linhas;
    for (const char* t : {"venda", "vendadet", "estoque", "cliente", "recpag", "danfe", "lg122026"})
        linhas << LinhaCatalogoBackup{t, t, 'R'};
    const QString local = pasta.filePath("internet/local");
    QDir().mkpath(local);
    QTemporaryDir trabalho;
    const ResultadoTabelas salvo = SalvarTabelas(linhas, local, trabalho.path());
    ASSERT_TRUE(salvo.completo()) << salvo.falhas.join("; ").toStdString();
    db->exec("delete from venda");
    db->exec("delete from vendadet");
    db->exec("update estoque set descricao='VELHO'");
    db->exec("delete from cliente");
    db->exec("update danfe set danfe='VELHA'");
    db->exec("delete from lg122026");
    // The shop has since been paid D2 (with no payment date written) and changed D1, still open.
    db->exec("update recpag set valorreal=20 where documento='D2'");
    db->exec("update recpag set valorprevisto=99 where documento='D1'");

    TAntena tela("LOCAL");
    EXPECT_EQ(tela.CbEmpresaWinchester->count(), 2) << "the companies of the shop";
    tela.CbEmpresaWinchester->setCurrentText("FILIAL");
    ASSERT_EQ(tela.CbEmpresaWinchester->currentText(), "FILIAL");
    tela.InicioWinchester->setText("01/12/2026");
    tela.FimWinchester->setText("31/12/2026");
    auto marcar = [&](const QStringList& escolhas) {
        for (int i = 0; i < tela.CbCaptura->count(); ++i)
            tela.CbCaptura->item(i)->setCheckState(
                escolhas.contains(tela.CbCaptura->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    };
    struct Caso
    {
        QStringList marcadas;
        QStringList ficam;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{"Cadastro de Estoque", "Produtos com Alterações Cadastrais"},
         {"Cadastro de Estoque"},
         "Não tem sentido capturar"},
        {{"Movimento de Estoque", "Movimento de Estoque ( Entrada Interna + Compra )"},
         {},
         "escolha apenas (1)"},
        {{"Ordem de Serviço e Orçamento"}, {}, "os.zip não será possível capturar"},
        {{"Cliente", "Movimento de Estoque ( Entrada Interna + Compra )"},
         {"Cliente", "Movimento de Estoque ( Entrada Interna + Compra )"},
         ""},
    };
    for (const Caso& c : casos) {
        marcar({});
        mensagens->shown.clear();
        marcar(c.marcadas);
        EXPECT_EQ(tela.EscolhasMarcadas(), c.ficam) << c.mensagem;
        EXPECT_EQ(mensagens->saw(c.mensagem) && !mensagens->shown.empty(), QString(c.mensagem) != "")
            << c.mensagem;
    }
    marcar({"Cadastro de Estoque", "Cliente", "Movimento de Estoque ( Entrada Interna + Compra )",
            "Movimento Financeiro", "Danfe", "Log de Atividades"});
    // A wrong date is told first, with its box in focus, and nothing is captured.
    struct Recusa
    {
        const char* inicio;
        const char* fim;
        const char* empresa;
        const char* mensagem;
    };
    for (const Recusa& r : {Recusa{"31/02/2026", "31/12/2026", "FILIAL", "a data de Início  está Incorreta"},
                            Recusa{"01/12/2026", "", "FILIAL", "a data Fim  está Incorreta"},
                            Recusa{"99/12/2026", "31/12/2026", "", "a data de Início  está Incorreta"},
                            Recusa{"01/12/2026", "31/12/2026", "", "Defina a Empresa a Capturar !!!"}}) {
        tela.InicioWinchester->setText(r.inicio);
        tela.FimWinchester->setText(r.fim);
        if (*r.empresa)
            tela.CbEmpresaWinchester->setCurrentText(r.empresa);
        else
            tela.CbEmpresaWinchester->setCurrentIndex(-1);
        mensagens->shown.clear();
        QTest::mouseClick(tela.SigaCapturar, Qt::LeftButton);
        EXPECT_TRUE(mensagens->saw(r.mensagem)) << r.mensagem;
        EXPECT_EQ(mensagens->count(), 1) << r.mensagem;
        EXPECT_FALSE(tela.Resultado) << r.mensagem;
        EXPECT_EQ(count("select count(*) from venda"), 0) << r.mensagem;
    }
    tela.InicioWinchester->setText("01/12/2026");
    tela.FimWinchester->setText("31/12/2026");
    tela.CbEmpresaWinchester->setCurrentText("FILIAL");
    GravarLog("Teste", "o mês tem a sua tabela de log");
    db->exec("delete from " + NomeTabelaLogDe(DataHoje()) + " where operacao like 'Capturar HD%'");
    ScopedScriptedProgress progresso;
    const ContagemQueNadaMuda semContagem;
    tela.SigaCapturarClick();
    EXPECT_TRUE(tela.Resultado);
    // Each table taken is announced, in the order taken, then the recount of the company.
    {
        QStringList avisos;
        for (const ScriptedProgress::Report& r : progresso->reports)
            if (r.kind == "alert" && !r.text.isEmpty())
                avisos << r.text;
        EXPECT_EQ(avisos, (QStringList{"Incorporando Estoque", "Incorporando Log [lg122026]",
                                       "Incorporando Financeiro", "Incorporando Clientes",
                                       "Incorporando Entrada Interna e Compra", "Incorporando Dafe",
                                       "Contando Estoque de [FILIAL]"}));
        EXPECT_TRUE(progresso->reports.back().kind == "alert" && progresso->reports.back().text.isEmpty())
            << "the notice is closed at the end";
    }
    ASSERT_TRUE(mensagens->saw("Captura concluída com Sucesso")) << mensagens->last().text.toStdString();
    EXPECT_EQ(mensagens->last().colour, Amarelo) << "the capture ends on its yellow message";
    EXPECT_EQ(value("select group_concat(numero) from venda"), "3") << "only purchases and internal entries";
    EXPECT_EQ(value("select group_concat(numero) from vendadet"), "3");
    EXPECT_EQ(value("select descricao from estoque where empresa='FILIAL'"), "NOVO");
    EXPECT_EQ(value("select descricao from estoque where empresa='OUTRA'"), "VELHO")
        << "another company's row";
    EXPECT_EQ(value("select nome from cliente where fantasia='ANA'"), "Ana");
    EXPECT_EQ(count("select count(*) from recpag where documento='D1' and valorprevisto=10"), 1)
        << "an open receivable is replaced";
    EXPECT_EQ(count("select count(*) from recpag where documento='D2' and valorreal=20"), 1)
        << "a paid one is kept";
    EXPECT_EQ(count("select count(*) from recpag"), 2);
    EXPECT_EQ(value("select group_concat(danfe order by numero) from danfe"), "NOVA,VELHA")
        << "only the fiscal documents of sales the shop holds";
    EXPECT_EQ(count("select count(*) from lg122026 where empresa='FILIAL'"), 1) << "the month's log";
    // Each table merged is logged on its own: the entry that opens it and the one that closes it
    // with its duration (sales and fiscal documents close under the singular name, the fiscal
    // documents under operations of their own); no entry joins the tables.
    {
        const QString log = NomeTabelaLogDe(DataHoje());
        const QString texto = "Captura da Empresa=FILIAL Início=01/12/2026 Fim=31/12/2026 Arquivo [";
        auto entradas = [&](const QString& operacao, const QString& detalhe) {
            return count("select count(*) from " + log + " where operacao=" + ColocarAspas(operacao) +
                         " and detalhe like " + ColocarAspas("%]\r\n" + detalhe));
        };
        const struct
        {
            const char* operacao;
            const char* abre;
            const char* fecha;
        } tabelasLog[] = {
            {"Capturar HD", "Estoque", "Estoque"},
            {"Capturar HD", "Clientes", "Clientes"},
            {"Capturar HD", "Financeiro", "Financeiro"},
            {"Capturar HD", "lg122026", "lg122026"},
            {"Capturar HD", "Entrada Interna e Compra", "Entrada Interna e Compra"},
        };
        for (const auto& t : tabelasLog) {
            EXPECT_EQ(entradas(t.operacao, texto + t.abre + "]"), 1) << t.abre;
            EXPECT_EQ(entradas(t.operacao, texto + t.fecha + "] ( Duração=%)"), 1) << t.fecha;
        }
        EXPECT_EQ(entradas("Capturar HD Danfe início", texto + "Danfe]"), 1);
        EXPECT_EQ(entradas("Capturar HD Danfe fim", texto + "danfe] ( Duração=%)"), 1);
        EXPECT_EQ(entradas("Capturar HD", texto + "%][%"), 0) << "one entry per table";
    }
    EXPECT_FALSE(QFile::exists(local + "/venda.zip"));
    EXPECT_FALSE(QFile::exists(local + "/estoque.zip"));
    EXPECT_EQ(count("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name like 'ftp%'"),
              0);
}

// The capture of purchases and internal entries takes only the documents of those two types: a
// document without a type is none of them.
TEST_F(TelaAntenaTest, TheCaptureOfPurchasesAndEntriesLeavesADocumentWithoutAType)
{
    db->exec(
        "insert into venda (empresa,numero,data,tipo) values ('FILIAL','3','2026-12-10','2'),"
        "('FILIAL','5','2026-12-10','4'),('FILIAL','6','2026-12-10',null),('FILIAL','7','2026-12-10','1')");
    db->exec(
        "insert into vendadet (empresa,numero,data,codigo,qtde) values ('FILIAL','3','2026-12-10','P1',5),"
        "('FILIAL','5','2026-12-10','P1',1),('FILIAL','6','2026-12-10','P1',2),"
        "('FILIAL','7','2026-12-10','P1',3)");
    QList<LinhaCatalogoBackup> linhas;
    for (const char* t : {"venda", "vendadet"})
        linhas << LinhaCatalogoBackup{t, t, 'R'};
    const QString local = pasta.filePath("internet/local");
    QDir().mkpath(local);
    QTemporaryDir trabalho;
    ASSERT_TRUE(SalvarTabelas(linhas, local, trabalho.path()).completo());
    db->exec("delete from venda");
    db->exec("delete from vendadet");

    const ResultadoIntercambio r =
        CapturarArquivosDisco("FILIAL", QDate(2026, 12, 1), QDate(2026, 12, 31),
                              {"Movimento de Estoque ( Entrada Interna + Compra )"});
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(value("select group_concat(numero order by numero) from venda"), "3,5");
    EXPECT_EQ(value("select group_concat(numero order by numero) from vendadet"), "3,5");
}

// The missing archives are told in the order the capture has always looked for them: the whole
// stock first, then the cash closings, the customers and the rest.
TEST_F(TelaAntenaTest, TheMissingArchivesAreToldInTheirOrder)
{
    const QString local = CaminhoSistema("internet/local") + "/";
    const AjusteCaptura a = ConferirEscolhasCaptura(
        {"Ordem de Serviço e Orçamento", "Cliente", "Apuração de Caixa", "Cadastro de Estoque"}, "lg122026");
    EXPECT_TRUE(a.marcadas.isEmpty()) << a.marcadas.join(", ").toStdString();
    QStringList esperadas;
    for (const char* t : {"estoque", "apurado", "cliente", "os"})
        esperadas << "Não foi encontrado o Arquivo [" + local + t + ".zip não será possível capturar !!!";
    EXPECT_EQ(a.mensagens, esperadas);
}

// A capture of a company the archives hold no row of leaves the shop's rows of that company as
// they are (its products are not replaced by nothing), and each empty table is logged and told.
TEST_F(TelaAntenaTest, ACaptureOfACompanyTheArchivesDoNotHoldKeepsItsRows)
{
    db->exec("delete from estoque");
    db->exec("delete from cliente");
    db->exec("insert into estoque (empresa,codigo,descricao) values ('FILIAL','P1','NOVO')");
    db->exec("insert into cliente (empresa,fantasia,nome) values ('FILIAL','ANA','Ana')");
    QList<LinhaCatalogoBackup> linhas;
    for (const char* t : {"estoque", "cliente"})
        linhas << LinhaCatalogoBackup{t, t, 'R'};
    const QString local = pasta.filePath("internet/local");
    QDir().mkpath(local);
    QTemporaryDir trabalho;
    ASSERT_TRUE(SalvarTabelas(linhas, local, trabalho.path()).completo());
    db->exec("insert into estoque (empresa,codigo,descricao) values ('MATRIZ','M1','DA MATRIZ')");
    db->exec("insert into cliente (empresa,fantasia,nome) values ('MATRIZ','BIA','Bia')");

    mensagens->shown.clear();
    const ResultadoIntercambio r = CapturarArquivosDisco("MATRIZ", QDate(2026, 12, 1), QDate(2026, 12, 31),
                                                         {"Cadastro de Estoque", "Cliente"});
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(value("select group_concat(codigo order by codigo) from estoque"), "M1,P1");
    EXPECT_EQ(value("select group_concat(fantasia order by fantasia) from cliente"), "ANA,BIA");
    // Each empty table is told in a yellow message of its own, in the order of the choices; the
    // capture's closing message stays its own, yellow too.
    QStringList ditas;
    for (const MessageRequest& m : mensagens->shown) {
        ditas << m.text;
        EXPECT_EQ(m.colour, Amarelo) << m.text.toStdString();
    }
    EXPECT_EQ(ditas, (QStringList{"Arquivo Estoque da empresa [MATRIZ] está vazio !!!",
                                  "Arquivo Clientes da empresa [MATRIZ] está vazio !!!"}));
    EXPECT_TRUE(r.mensagem.startsWith("Captura concluída com Sucesso Duracao = "))
        << r.mensagem.toStdString();
    EXPECT_EQ(r.cor, Amarelo);
    const QString log = NomeTabelaLogDe(DataHoje());
    for (const char* rotulo : {"Estoque", "Cliente"})
        EXPECT_EQ(count("select count(*) from " + log +
                        " where detalhe like '%Arquivo Origem Vazio, Captura da Empresa=MATRIZ "
                        "Início=01/12/2026 Fim=31/12/2026 Arquivo [" +
                        rotulo + "]%'"),
                  1)
            << rotulo;
}

// The capture's log tells the chosen tables in the order of the choices, an empty one in its
// place after the merged one before it, the service orders' recount between their entries.
TEST_F(TelaAntenaTest, TheCapturesLogFollowsTheOrderOfTheChoices)
{
    db->exec("delete from estoque");
    db->exec("delete from cliente");
    db->exec("insert into estoque (empresa,codigo,descricao) values ('FILIAL','P1','NOVO')");
    db->exec("insert into cliente (empresa,fantasia,nome) values ('MATRIZ','BIA','Bia')");
    tabelas({"os", "osdet"});
    db->exec("delete from os");
    db->exec("delete from osdet");
    db->exec("insert into os (empresa,numero,data,cliente) values ('FILIAL','5','2026-12-03','ANA')");
    db->exec("insert into osdet (empresa,numero,data,codigo,qtde) values ('FILIAL','5','2026-12-03','P8',2)");
    QList<LinhaCatalogoBackup> linhas;
    for (const char* t : {"estoque", "cliente", "os", "osdet"})
        linhas << LinhaCatalogoBackup{t, t, 'R'};
    const QString local = pasta.filePath("internet/local");
    QDir().mkpath(local);
    QTemporaryDir trabalho;
    ASSERT_TRUE(SalvarTabelas(linhas, local, trabalho.path()).completo());
    const QString log = NomeTabelaLogDe(DataHoje());
    GravarLog("Teste", "o mês tem a sua tabela de log");
    db->exec("delete from " + log + " where detalhe like '%Empresa=FILIAL%'");
    db->exec("delete from os");
    db->exec("delete from osdet");
    const ContagemQueNadaMuda semContagem;

    const ResultadoIntercambio r =
        CapturarArquivosDisco("FILIAL", QDate(2026, 12, 1), QDate(2026, 12, 31),
                              {"Cadastro de Estoque", "Cliente", "Ordem de Serviço e Orçamento"});
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(value("select group_concat(codigo) from osdet"), "P8");
    EXPECT_EQ(value("select descricao from estoque where empresa='FILIAL'"), "NOVO");
    const QStringList entradas = entradasDoLog(log, "FILIAL");
    // The service orders' stock recount goes between their two entries.
    EXPECT_EQ(entradas,
              (QStringList{"Estoque]", "Estoque] ( N)", "Arquivo Origem Vazio, Cliente]", "Ordem de Serviço]",
                           "Contando", "Contando ( N)", "Ordem de Serviço] ( N)"}))
        << entradas.join(" | ").toStdString();
}

// The panel reads the capture's period as its check reads it: a two-digit year the check lets
// through is the same date, not a "Verifique a data" the user cannot mend.
TEST_F(TelaAntenaTest, TheDiskCaptureReadsItsPeriodAsItsCheckDoes)
{
    db->exec("delete from estoque");
    db->exec("insert into estoque (empresa,codigo,descricao) values ('FILIAL','P1','NOVO')");
    const QList<LinhaCatalogoBackup> linhas{LinhaCatalogoBackup{"estoque", "estoque", 'R'}};
    const QString local = pasta.filePath("internet/local");
    ScopedScriptedProgress progresso;
    const ContagemQueNadaMuda semContagem;
    struct Caso
    {
        const char* inicio;
        const char* fim;
    };
    for (const Caso& c :
         {Caso{"01/12/2026", "31/12/2026"}, Caso{"01/12/26", "31/12/26"}, Caso{"01/12/2026", "31/12/26"}}) {
        QDir(local).removeRecursively();
        QDir().mkpath(local);
        QTemporaryDir trabalho;
        ASSERT_TRUE(SalvarTabelas(linhas, local, trabalho.path()).completo()) << c.inicio;
        db->exec("update estoque set descricao='VELHO'");
        TAntena tela("LOCAL");
        tela.CbEmpresaWinchester->setCurrentText("FILIAL");
        ASSERT_EQ(tela.CbEmpresaWinchester->currentText(), "FILIAL");
        tela.InicioWinchester->setText(c.inicio);
        tela.FimWinchester->setText(c.fim);
        for (int i = 0; i < tela.CbCaptura->count(); ++i)
            tela.CbCaptura->item(i)->setCheckState(
                tela.CbCaptura->item(i)->text() == "Cadastro de Estoque" ? Qt::Checked : Qt::Unchecked);
        mensagens->shown.clear();
        tela.SigaCapturarClick();
        EXPECT_FALSE(mensagens->saw("Verifique a data")) << c.inicio << " " << c.fim;
        EXPECT_TRUE(tela.Resultado) << c.inicio << " " << c.fim;
        EXPECT_EQ(value("select descricao from estoque where codigo='P1'"), "NOVO")
            << c.inicio << " " << c.fim;
    }
}

// An archive that cannot be unpacked stays where it is and is told: a document's header archive
// by the kind of document, the cash closings' archives by name.
TEST_F(TelaAntenaTest, AnArchiveThatCannotBeUnpackedIsToldByWhatItHolds)
{
    const QString local = pasta.filePath("internet/local");
    QDir().mkpath(local);
    const struct
    {
        const char* escolha;
        const char* cabecalho;
        const char* itens;
        const char* mensagem;
    } casos[] = {
        {"Ordem de Serviço e Orçamento", "os", "osdet",
         "Não foi possível descompactar o arquivo de Ordem de Serviço. Verifique !!!"},
        {"Movimento de Estoque", "venda", "vendadet",
         "Não foi possível descompactar o arquivo de Vendas. Verifique !!!"},
        {"Apuração de Caixa", "apurado", "apuradodet",
         "Não foi possível descompactar o arquivo de [Apurado]. Verifique !!!"},
    };
    for (const auto& c : casos) {
        for (const char* t : {c.cabecalho, c.itens})
            WriteFile(local + "/" + t + ".zip", "isto não é um zip");
        mensagens->shown.clear();
        const ResultadoIntercambio r =
            CapturarArquivosDisco("FILIAL", QDate(2026, 12, 1), QDate(2026, 12, 31), {c.escolha});
        EXPECT_FALSE(r.ok) << c.escolha;
        // Told in its own yellow message as the archive fails.
        ASSERT_FALSE(mensagens->shown.empty()) << c.escolha;
        EXPECT_TRUE(mensagens->shown.back().text.startsWith(c.mensagem))
            << mensagens->shown.back().text.toStdString();
        EXPECT_EQ(mensagens->shown.back().colour, Amarelo) << c.escolha;
        EXPECT_TRUE(QFile::exists(local + "/" + c.cabecalho + ".zip")) << c.escolha;
        for (const char* t : {c.cabecalho, c.itens})
            QFile::remove(local + "/" + t + ".zip");
    }
}

// A choice whose items' archive cannot be unpacked merges nothing: its headers, unpacked first,
// would otherwise replace the shop's documents of their numbers and take their items with them.
TEST_F(TelaAntenaTest, AChoiceWhoseItemsCannotBeUnpackedKeepsTheShopsDocumentsWhole)
{
    const struct
    {
        const char* escolha;
        const char* cabecalho;
        const char* itens;
        const char* linhaCabecalho;
        const char* linhaItens;
    } casos[] = {
        {"Ordem de Serviço e Orçamento", "os", "osdet",
         "insert into os (empresa,numero,data,cliente) values ('FILIAL','5','2026-12-03','ANA')",
         "insert into osdet (empresa,numero,data,codigo,qtde) values ('FILIAL','5','2026-12-03','P8',2)"},
        {"Movimento de Estoque", "venda", "vendadet",
         "insert into venda (empresa,numero,data,tipo,cliente) values ('FILIAL','4','2026-12-10','0','ANA')",
         "insert into vendadet (empresa,numero,data,codigo,qtde) values ('FILIAL','4','2026-12-10','P1',1)"},
        {"Apuração de Caixa", "apurado", "apuradodet",
         "insert into apurado (empresa,operador,data,numerocaixa,saldosistema) values "
         "('FILIAL','JOAO','2026-12-05','1',10)",
         "insert into apuradodet (empresa,operador,data,numerocaixa) values "
         "('FILIAL','JOAO','2026-12-05','1')"},
    };
    tabelas({"os", "osdet", "apurado", "apuradodet"});
    const QString local = pasta.filePath("internet/local");
    QDir().mkpath(local);
    for (const auto& c : casos) {
        for (const char* t : {c.cabecalho, c.itens})
            db->exec(QString("delete from ") + t);
        db->exec(c.linhaCabecalho);
        db->exec(c.linhaItens);
        QTemporaryDir trabalho;
        ASSERT_TRUE(
            SalvarTabelas({LinhaCatalogoBackup{c.cabecalho, c.cabecalho, 'R'}}, local, trabalho.path())
                .completo())
            << c.escolha;
        WriteFile(local + "/" + c.itens + ".zip", "isto não é um zip");
        const ResultadoIntercambio r =
            CapturarArquivosDisco("FILIAL", QDate(2026, 12, 1), QDate(2026, 12, 31), {c.escolha});
        EXPECT_EQ(count(QString("select count(*) from ") + c.cabecalho), 1) << c.escolha;
        EXPECT_EQ(count(QString("select count(*) from ") + c.itens), 1)
            << c.escolha << ": the shop's items are kept";
        EXPECT_TRUE(mensagens->saw("Não foi possível descompactar")) << r.mensagem.toStdString();
        for (const char* t : {c.cabecalho, c.itens}) {
            EXPECT_TRUE(QFile::exists(local + "/" + t + ".zip")) << t << " stays for another try";
            QFile::remove(local + "/" + t + ".zip");
        }
    }
}

// An archive made before the table had all its columns is not captured: the company's rows would
// come back with those columns emptied. It is told, and stays for another try.
TEST_F(TelaAntenaTest, AnArchiveOfAnOlderTableIsNotCapturedOverTheShopsRows)
{
    db->exec("delete from estoque");
    db->exec("insert into estoque (empresa,codigo,descricao) values ('FILIAL','P1','SORO')");
    db->exec("rename table estoque to estoque_vivo");
    db->exec("create table estoque like estoque_vivo");
    db->exec("alter table estoque drop column descricao");
    db->exec("insert into estoque (empresa,codigo) values ('FILIAL','P1'),('FILIAL','P2')");
    const QString local = pasta.filePath("internet/local");
    QDir().mkpath(local);
    QTemporaryDir trabalho;
    const ResultadoTabelas salvo =
        SalvarTabelas({LinhaCatalogoBackup{"estoque", "estoque", 'R'}}, local, trabalho.path());
    db->exec("drop table estoque");
    db->exec("rename table estoque_vivo to estoque");
    ASSERT_TRUE(salvo.completo()) << salvo.falhas.join("; ").toStdString();

    const ResultadoIntercambio r =
        CapturarArquivosDisco("FILIAL", QDate(2026, 12, 1), QDate(2026, 12, 31), {"Cadastro de Estoque"});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(mensagens->saw("faltam as colunas (descricao)")) << r.mensagem.toStdString();
    EXPECT_EQ(value("select group_concat(codigo,'=',descricao order by codigo) from estoque"), "P1=SORO");
    EXPECT_TRUE(QFile::exists(local + "/estoque.zip"));
    EXPECT_EQ(count("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name='ftpestoque'"),
              0);
    QFile::remove(local + "/estoque.zip");
}

// Two workstations of the head office capture at once: the other one holds the exchange's lock,
// with its own rows in the shared staging table, when this one captures a branch's customers from
// disk. This one waits for the other's merge to end, then loads and merges its own: the other's
// staging rows are not replaced under it.
TEST_F(TelaAntenaTest, DuasEstacoesCapturandoNaoTrocamAsTabelasDeTrabalho)
{
    db->exec("insert into cliente (empresa,fantasia,nome) values ('FILIAL','ANA','Ana')");
    const QString local = pasta.filePath("internet/local");
    QDir().mkpath(local);
    QTemporaryDir trabalho;
    ASSERT_TRUE(
        SalvarTabelas({LinhaCatalogoBackup{"cliente", "cliente", 'R'}}, local, trabalho.path()).completo());
    db->exec("delete from cliente");

    const QString sessao = rede().query("select connection_id()").rows.at(0).at(0).value_or(QString());
    std::promise<void> pronta;
    std::atomic<bool> terminou{false}, esperou{false};
    QString daOutra;
    // Joined however the case ends, so a failure on this side is reported, never a terminate.
    std::jthread outra([&] {
        bool avisada = false;
        try {
            const auto c = db->connect();
            TravaNomeada trava(*c, AssuntoTravaIntercambio());
            c->execute("drop table if exists ftpcliente");
            c->execute("create table ftpcliente like cliente");
            c->execute("insert into ftpcliente (empresa,fantasia,nome) values ('LOJA2','BETO','Beto')");
            pronta.set_value();
            avisada = true;
            // Its merge ends once this workstation stands 200 ms in a statement, which here only
            // the wait for the lock makes, or once this one is done without waiting.
            esperou = SessaoEsperando(*db, sessao, terminou);
            daOutra = c->query("select group_concat(fantasia) from ftpcliente")
                          .rows.at(0)
                          .at(0)
                          .value_or(QString());
            c->execute("drop table if exists ftpcliente");
        } catch (const std::exception& e) {
            daOutra = QString::fromUtf8(e.what());
            if (!avisada)
                pronta.set_value();
        }
    });
    // Ends the other's watch also when this side throws, before the thread is joined.
    const struct Fim
    {
        std::atomic<bool>& terminou;
        ~Fim() { terminou = true; }
    } fim{terminou};
    pronta.get_future().wait();
    const ResultadoIntercambio r =
        CapturarArquivosDisco("FILIAL", QDate(2026, 12, 1), QDate(2026, 12, 31), {"Cliente"});
    terminou = true;
    outra.join();
    EXPECT_TRUE(esperou);
    EXPECT_EQ(daOutra, "BETO");
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(value("select nome from cliente where fantasia='ANA'"), "Ana");
}

// Another workstation saves a product of a code the branch's archive holds, its code checked free
// before the capture replaced the company's products: the capture waits for it and replaces it,
// leaving one row of the code.
TEST_F(TelaAntenaTest, ProdutoQueOutraEstacaoGravaNaCapturaNaoFicaDuplicado)
{
    db->exec("insert into estoque (empresa,codigo,descricao) values ('FILIAL','P1','NOVO')");
    const QString local = pasta.filePath("internet/local");
    QDir().mkpath(local);
    QTemporaryDir trabalho;
    ASSERT_TRUE(
        SalvarTabelas({LinhaCatalogoBackup{"estoque", "estoque", 'R'}}, local, trabalho.path()).completo());
    db->exec("delete from estoque");
    const QString sessao = rede().query("select connection_id()").rows.at(0).at(0).value_or(QString());
    ResultadoIntercambio r;
    {
        UnidadeComTrava outra(*db, AssuntoTravaCodigoProduto("FILIAL", "P1"), sessao, {},
                              {"insert into estoque (empresa,codigo,descricao) values "
                               "('FILIAL','P1','OUTRA ESTACAO')"});
        r = CapturarArquivosDisco("FILIAL", QDate(2026, 12, 1), QDate(2026, 12, 31), {"Cadastro de Estoque"});
        EXPECT_EQ(outra.terminar(), "");
    }
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(value("select group_concat(descricao) from estoque where empresa='FILIAL' and codigo='P1'"),
              "NOVO");
}

} // namespace

namespace {

// The package's round trip on a month of a busy branch: building, loading and merging, each the
// median of five runs, with the rows per second.
TEST_F(IntercambioPacoteTest, DISABLED_BenchmarkPackageRoundTrip)
{
    constexpr int vendas = 3000, itensPorVenda = 5;
    QStringList cabecalhos, itens;
    for (int n = 1; n <= vendas; ++n) {
        const QString data = QString("'2026-12-%1'").arg(1 + n % 28, 2, 10, QChar('0'));
        cabecalhos << QString("('FILIAL','%1',%2,'0','CLIENTE %3')").arg(n).arg(data).arg(n % 97);
        for (int i = 0; i < itensPorVenda; ++i)
            itens << QString("('FILIAL','%1',%2,'P%3',%4)").arg(n).arg(data).arg(i + n % 50).arg(i + 1);
    }
    db->exec("insert into venda (empresa,numero,data,tipo,cliente) values " + cabecalhos.join(','));
    db->exec("insert into vendadet (empresa,numero,data,codigo,qtde) values " + itens.join(','));
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    const QString zip = pasta.filePath("Filial.zip");
    std::vector<double> montar, carregar, incorporar;
    for (int vez = 0; vez < 5; ++vez) {
        QElapsedTimer t;
        t.start();
        ASSERT_EQ(MontarPacote(rede(), TabelasMovimentoFilial("FILIAL", inicio, fim), zip), "");
        montar.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        QString erro;
        const QStringList carregadas = CarregarPacote(rede(), zip, erro);
        ASSERT_TRUE(erro.isEmpty());
        carregar.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        IncorporarMovimentoFilial(rede(), "FILIAL", inicio, fim, carregadas, erro);
        ASSERT_TRUE(erro.isEmpty());
        incorporar.push_back(t.nsecsElapsed() / 1e6);
    }
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double linhas = vendas * (1 + itensPorVenda);
    for (const auto& [etapa, tempos] : {std::pair<const char*, std::vector<double>&>{"build", montar},
                                        {"load", carregar},
                                        {"merge", incorporar}})
        std::printf("package %-5s %8.1f ms median  %9.0f rows/s  (%d rows)\n", etapa, mediana(tempos),
                    linhas / (mediana(tempos) / 1000), int(linhas));
    std::printf("merge/load ratio %.2f\n", mediana(incorporar) / mediana(carregar));
}

} // namespace
