#include "tables/detalhe_tabela.h"
#include "tables/modulo_tabela.h"
#include "tables/pintura_grade.h"
#include "tables/ui/grade_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/qv_db.h"
#include "core/session/company_lists.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"
#include "support/espera_nos_comandos.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QAbstractItemDelegate>
#include <QBrush>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The result centres with their accounts, as the finance editor opens them.
const DescricaoTabela CentrosDeResultado{.editor = "EditarCentrosDeResultado",
                                         .tabela = "ccustop",
                                         .sql = "select * from ccustop order by descricao",
                                         .titulo = "Centro de Resultado",
                                         .ligados = "EIA",
                                         .ligadosDetalhe = "IEA"};

// Whether the wait cursor was up when each statement changing a kit's materials ran.
class EsperaNosComandosDoKit : public EsperaNosComandos
{
public:
    EsperaNosComandosDoKit() : EsperaNosComandos("kitprima") {}
};

class DetalheTabelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; } // this workstation's visible companies
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"ccustop", "ccustos", "prisec", "kitprima", "kitprocesso", "estoque", "estoquepreco",
                       "pesquisaper", "pesquisaperdet"});
        NomeUsuario = "ANA";
        QvDbGlobal().Tmp.execute("create table " + TabelaEmpresasVisiveis() + " (Descricao varchar(15))");
        QvDbGlobal().Tmp.execute("insert into " + TabelaEmpresasVisiveis() + " values ('LOJA'),('MATRIZ')");
    }
    void TearDown() override
    {
        delete tela.data();
        QvDbGlobal().Tmp.execute("drop table if exists " + TabelaEmpresasVisiveis());
        ZefraTest::TearDown();
    }
    Connection& rede() { return QvDbGlobal().Rede; }
    // A master table opened on the data module, with every right.
    void abrir(TTabela& t, const QString& tabela, const QString& sql)
    {
        descricao = {.editor = "Editar" + tabela, .tabela = tabela, .sql = sql, .titulo = tabela};
        t.PodeIncluir = t.PodeAlterar = t.PodeExcluir = t.PodeIncluirDetalhe = true;
        t.Abrir(descricao);
        t.AbrirDetalhe();
    }
    static bool recusado(const std::function<void()>& passo)
    {
        try {
            passo();
        } catch (const SilentAbort&) {
            return true;
        }
        return false;
    }
    DescricaoTabela descricao;
    QPointer<TTabelasAdmin> tela;
};

TEST_F(DetalheTabelaTest, ContasDoCentroAtualEmQualquerOrdem)
{
    db->exec("insert into ccustop (descricao,id_centroresultado) values ('Loja d''Ávila',4),('Fábrica',5)");
    db->exec("insert into ccustos (descricao,codigo) values ('Luz','3.0'),('Água','3.1'),('Aluguel','3.3')");
    db->exec("insert into prisec (principal,secundario) values ('Loja d''Ávila','Luz'),"
             "('Loja d''Ávila','Água'),('Fábrica','Aluguel')");
    TTabela t;
    abrir(t, "ccustop", CentrosDeResultado.sql);
    ASSERT_TRUE(t.TabGen.locate({"descricao"}, {"Loja d'Ávila"}));
    t.AbrirDetalhe();
    struct Caso
    {
        const char* ordem;
        QStringList contas;
        QStringList codigos;
    };
    for (const Caso& c :
         {Caso{"", {"Água", "Luz"}, {"3.1", "3.0"}}, Caso{"secundario", {"Água", "Luz"}, {"3.1", "3.0"}},
          // Ordered by the accounts' codes, still the current centre's only.
          Caso{"codigocontabil", {"Luz", "Água"}, {"3.0", "3.1"}}}) {
        SCOPED_TRACE(c.ordem);
        t.OrdemDetalhe = c.ordem;
        t.AbrirDetalhe();
        QStringList contas, codigos;
        for (t.AuxGen.first(); !t.AuxGen.eof(); t.AuxGen.next()) {
            contas << t.AuxGen.fieldByName("secundario").asString();
            codigos << t.AuxGen.fieldByName("codigocontabil").asString();
        }
        EXPECT_EQ(contas, c.contas);
        EXPECT_EQ(codigos, c.codigos);
    }

    // A new account is linked to the centre and saved by itself.
    t.OrdemDetalhe.clear();
    t.AbrirDetalhe();
    t.IncluirDetalhe();
    EXPECT_EQ(t.AuxGen.fieldByName("principal").asString(), "Loja d'Ávila");
    EXPECT_EQ(t.AuxGen.fieldByName("id_centroresultado").asString(), "4");
    t.AuxGen.fieldByName("secundario").setValue(QString("Aluguel"));
    t.GravarDetalhe();
    EXPECT_EQ(
        count("select count(*) from prisec where principal='Loja d''Ávila' and secundario='Aluguel' and "
              "id_centroresultado=4"),
        1);
    EXPECT_EQ(t.AuxGen.fieldByName("secundario").asString(), "Aluguel");
    EXPECT_EQ(t.AuxGen.fieldByName("codigocontabil").asString(), "3.3");
    EXPECT_EQ(t.AuxGen.recordCount(), 3);

    // An account the chart does not have, or none, is refused and nothing is written.
    for (const auto& [conta, mensagem] :
         std::vector<std::pair<QString, QString>>{{"", "ANA, não pode ficar em branco !!!"},
                                                  {"Gás", "ANA, plano de contas [Gás] não encontrado !!!"}}) {
        t.IncluirDetalhe();
        t.AuxGen.fieldByName("secundario").setValue(conta);
        EXPECT_TRUE(recusado([&] { t.GravarDetalhe(); })) << conta.toStdString();
        EXPECT_EQ(mensagens->last().text, mensagem);
        EXPECT_EQ(count("select count(*) from prisec"), 4);
        t.AuxGen.cancel();
    }

    // Without the detail insert right nothing starts.
    t.PodeIncluirDetalhe = false;
    EXPECT_TRUE(recusado([&] { t.IncluirDetalhe(); }));
    EXPECT_EQ(t.AuxGen.state(), Dataset::State::Browse);
}

TEST_F(DetalheTabelaTest, ConferenciaDasLinhasDeDetalhe)
{
    db->exec("insert into estoque (codigo,empresa,descricao,tipoproduto,precocusto) values "
             "('M1','LOJA','Frasco','Matéria Prima',2),('S1','LOJA','Embalar','Serviço',0),"
             "('K1','LOJA','Kit','Kit',0),('M1','FILIAL','Frasco','Matéria Prima',2)");
    db->exec("insert into estoquepreco (tabelacodigo,empresa,codigo,preco) values (1,'LOJA','M1',5)");
    struct Caso
    {
        const char* mestre;
        const char* linha; // column=value pairs of the detail row
        const char* mensagem;
        const char* coluna;
    };
    const Caso casos[] = {
        {"kitprima", "empresabaixa=|codigo=M1", ", empresa baixa não pode ficar em branco, verifique !!!",
         "empresabaixa"},
        {"kitprima", "empresabaixa=FILIAL|codigo=M1",
         ", empresa baixa não encontrada na relação de empresas visiveis por você, verifique !!!",
         "empresabaixa"},
        {"kitprima", "empresabaixa=LOJA|codigo=", ", código não pode ficar em branco, verifique !!!",
         "codigo"},
        {"kitprima", "empresabaixa=LOJA|codigo=X9", ", código não encontrado, verifique !!!", "codigo"},
        {"kitprima", "empresabaixa=LOJA|codigo=K1",
         ", o código escolhido não é de uma Matéria Prima / Serviço / Produto , Verifique !!!", "codigo"},
        {"kitprima", "empresabaixa=LOJA|codigo=S1", "", ""},
        {"kitprocesso", "qtde=0.5|id_prodativ=3", ", quantidade não pode ser menor que 1, verifique !!!",
         "qtde"},
        {"kitprocesso", "qtde=1|id_prodativ=0", ", a atividade tem que ser preenchida, verifique !!!",
         "atividade"},
        {"kitprocesso", "qtde=2|id_prodativ=3", "", ""},
        {"estoquepreco", "tabelacodigo=1|codigo=Z|preco=3",
         ", código de produto não encontrado, verifique !!!", "codigo"},
        {"estoquepreco", "tabelacodigo=1|codigo=S1|preco=0",
         ", valor do código [S1] não pode ser menor ou igual a zero !!!", "preco"},
        {"estoquepreco", "tabelacodigo=1|codigo=M1|preco=3|recno=999",
         ", código já [M1] cadastrado, verifique !!!", "codigo"},
        {"pesquisaper", "pergunta=  ", ", descrição da pergunta não pode ficar em branco !!!", "pergunta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mestre) + " " + c.linha);
        const DetalheTabela* d = DetalheDe(c.mestre);
        ASSERT_NE(d, nullptr);
        Dataset mestre(&rede());
        mestre.setSql("select 'LOJA' as empresa, 'P1' as codigoproduto");
        mestre.open();
        QStringList colunas, valores;
        for (const QString& par : QString(c.linha).split('|')) {
            colunas << par.section('=', 0, 0);
            valores << ColocarAspas(par.section('=', 1));
        }
        if (!colunas.contains("recno")) {
            colunas << "recno";
            valores << "0";
        }
        QStringList selecao;
        for (int i = 0; i < colunas.size(); ++i)
            selecao << valores.at(i) + " as " + colunas.at(i);
        Dataset linha(&rede());
        linha.setSql("select " + selecao.join(','));
        linha.open();
        const RecusaDetalhe r = ConferirDetalhe(rede(), *d, mestre, linha);
        EXPECT_EQ(r.mensagem, c.mensagem);
        if (!r.mensagem.isEmpty()) {
            EXPECT_EQ(r.coluna, c.coluna);
        }
    }
    // The price table's own row saved again is no duplicate of itself.
    const QString recno = value("select recno from estoquepreco");
    Dataset mestre(&rede());
    mestre.setSql("select 'LOJA' as empresa");
    mestre.open();
    Dataset linha(&rede());
    linha.setSql("select 1 as tabelacodigo,'M1' as codigo,3 as preco," + recno + " as recno");
    linha.open();
    EXPECT_TRUE(ConferirDetalhe(rede(), *DetalheDe("estoquepreco"), mestre, linha).mensagem.isEmpty());
}

TEST_F(DetalheTabelaTest, MateriaisDoKitGravamCustoERemovemLinhasSemCodigo)
{
    db->exec(
        "insert into estoque (codigo,empresa,descricao,tipoproduto,precocusto,precocompra,precovenda) values "
        "('M1','LOJA','Frasco','Matéria Prima',0,0,7),('M2','MATRIZ','Tampa','Matéria Prima',1.5,0,0)");
    // The master row, one material with its own cost and one without.
    db->exec("insert into kitprima (codigoproduto,empresa,empresabaixa,codigo,qtde,precocusto) values "
             "('P1','LOJA','LOJA','M1',2,3),('P1','LOJA','MATRIZ','M2',4,0),('P9','LOJA','LOJA','',1,0)");
    // A row's own cost is its line's, counted once (3, for 2 units of M1); a row without one
    // counts qtde × the product's cost in the supplying company (4 × 1,5); a material with no
    // product adds nothing.
    EXPECT_EQ(CustoKit(rede(), "P1", "LOJA"), Dinheiro::deCentavos(900));
    db->exec("insert into kitprima (codigoproduto,empresa,empresabaixa,codigo,qtde,precocusto) values "
             "('P1','LOJA','LOJA','X',5,0)");
    EXPECT_EQ(CustoKit(rede(), "P1", "LOJA"), Dinheiro::deCentavos(900));
    db->exec("delete from kitprima where codigo='X'");

    db->exec("insert into estoque (codigo,empresa,descricao,precovenda,precopromocao) values "
             "('P1','LOJA','Kit banho',20,0)");
    TTabela t;
    abrir(t, "kitprima", "select * from kitprima where codigo='M1'");
    ASSERT_EQ(t.AuxGen.recordCount(), 2);
    // The master row: the kit's cost, its product and the prices above 0.
    EXPECT_EQ(t.TabGen.fieldByName("custo").asString().toDouble(), 9.0);
    EXPECT_EQ(t.TabGen.fieldByName("descricaovirtual").asString(), "Kit banho");
    EXPECT_EQ(t.TabGen.fieldByName("precovenda").asString().toDouble(), 20.0);
    EXPECT_TRUE(t.TabGen.fieldByName("precopromocao").asString().isEmpty());
    // The supplying company's cost falls back to the sale price; the row's total is its own
    // (line) cost, else qtde × the product's.
    ASSERT_TRUE(t.AuxGen.locate({"codigo"}, {"M1"}));
    EXPECT_EQ(t.AuxGen.fieldByName("descricaorelacionada").asString(), "Frasco");
    EXPECT_EQ(t.AuxGen.fieldByName("custoestoque").asString().toDouble(), 7.0);
    EXPECT_EQ(t.AuxGen.fieldByName("totalcusto").asString().toDouble(), 3.0);
    ASSERT_TRUE(t.AuxGen.locate({"codigo"}, {"M2"}));
    EXPECT_EQ(t.AuxGen.fieldByName("descricaorelacionada").asString(), "Tampa");
    EXPECT_EQ(t.AuxGen.fieldByName("totalcusto").asString().toDouble(), 6.0);
    ASSERT_TRUE(t.AuxGen.locate({"codigo"}, {"M1"}));
    // A quantity of 0 or below is refused and not stored.
    t.AuxGen.edit();
    EXPECT_TRUE(recusado([&] { t.DigitarQuantidadeDetalhe("0"); }));
    EXPECT_TRUE(recusado([&] { t.AuxGen.fieldByName("qtde").setAsString("-1"); }));
    EXPECT_EQ(t.AuxGen.fieldByName("qtde").asString().toDouble(), 2.0);
    t.DigitarQuantidadeDetalhe("3");
    t.AuxGen.fieldByName("precocusto").setAsFloat(4);
    try {
        t.GravarDetalhe();
    } catch (const SilentAbort&) {
        FAIL() << mensagens->shown.back().text.toStdString();
    }
    // The row without a code is gone and the master row holds the sum of the costs.
    EXPECT_EQ(count("select count(*) from kitprima where codigo=''"), 0);
    EXPECT_EQ(value("select qtde from kitprima where codigo='M1'").toDouble(), 3.0);
    // An installation whose kits keep the cost in a column gets the sum of the costs there.
    db->exec("alter table kitprima add custo double(16,4)");
    t.AuxGen.edit();
    t.GravarDetalhe();
    EXPECT_EQ(value("select custo from kitprima where codigo='M1'").toDouble(), 4.0 + 0.0);

    // The next material starts with the supplying company of the last one saved.
    t.IncluirDetalhe();
    EXPECT_EQ(t.AuxGen.fieldByName("empresabaixa").asString(), "LOJA");
    EXPECT_EQ(t.AuxGen.fieldByName("codigoproduto").asString(), "P1");
    t.AuxGen.cancel();
    // A material whose supplying company is empty stops the next insert.
    db->exec("update kitprima set empresabaixa='' where codigo='M2'");
    t.AbrirDetalhe();
    ASSERT_TRUE(t.AuxGen.locate({"codigo"}, {"M2"}));
    EXPECT_TRUE(recusado([&] { t.IncluirDetalhe(); }));
    EXPECT_EQ(mensagens->shown.back().text, "ANA empresa não pode ficar em branco !!!");
}

// A kit's cost is summed exactly and rounded once at the cent, halves up: costs whose binary
// form lies just under a half cent still round up.
TEST_F(DetalheTabelaTest, CustoDoKitSomadoExatoAteOCentavo)
{
    db->exec("insert into estoque (codigo,empresa,descricao,tipoproduto,precocusto) values "
             "('M1','LOJA','Essencia','Matéria Prima',1.335),('M2','LOJA','Frasco','Matéria Prima',0.1)");
    struct Caso
    {
        const char* kit;
        const char* linhas; // (empresabaixa,codigo,qtde,precocusto) of its materials
        qint64 centavos;
    };
    const Caso casos[] = {
        // Two line costs adding up to a half cent.
        {"K1", "('LOJA','M2',1,0.7),('LOJA','M2',1,0.305)", 101},
        // One line cost on a half cent.
        {"K2", "('LOJA','M2',1,2.675)", 268},
        // No line cost: 3 × the product's 1,335.
        {"K3", "('LOJA','M1',3,0)", 401},
        // Both kinds: 0,005 of its own and 10 × 0,1 of the product's.
        {"K4", "('LOJA','M1',1,0.005),('LOJA','M2',10,0)", 101},
        // A material without a product adds nothing.
        {"K5", "('LOJA','X9',4,0)", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.kit);
        QString linhas = QString::fromUtf8(c.linhas);
        linhas.replace("('", QString("('%1','LOJA','").arg(c.kit));
        db->exec("insert into kitprima (codigoproduto,empresa,empresabaixa,codigo,qtde,precocusto) values " +
                 linhas);
        EXPECT_EQ(CustoKit(rede(), c.kit, "LOJA"), Dinheiro::deCentavos(c.centavos));
    }
    // The kits' list shows the same cost on each master row.
    TTabela t;
    abrir(t, "kitprima", "select * from kitprima group by empresa,codigoproduto order by codigoproduto");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.kit);
        ASSERT_TRUE(t.TabGen.locate({"codigoproduto"}, {QString(c.kit)}));
        EXPECT_DOUBLE_EQ(t.TabGen.fieldByName("custo").asString().toDouble(), double(c.centavos) / 100);
    }
}

// Saving or deleting a kit's material shows the wait cursor while the row and the kit's totals are
// written, and takes it back however the save ends.
TEST_F(DetalheTabelaTest, GravarOuExcluirUmItemMostraAEspera)
{
    db->exec("insert into estoque (codigo,empresa,descricao,tipoproduto,precocusto) values "
             "('M1','LOJA','Frasco','Matéria Prima',2),('M2','LOJA','Tampa','Matéria Prima',1)");
    db->exec("insert into kitprima (codigoproduto,empresa,empresabaixa,codigo,qtde,precocusto) values "
             "('P1','LOJA','LOJA','M1',2,4),('P1','LOJA','LOJA','M2',1,1)");
    TTabela t;
    abrir(t, "kitprima", "select * from kitprima where codigo='M1'");
    ASSERT_TRUE(t.AuxGen.locate({"codigo"}, {"M1"}));
    struct Caso
    {
        const char* nome;
        std::function<void()> passo;
        bool escreve; // the kit's rows are written
    };
    const Caso casos[] = {
        {"a saved material",
         [&] {
             t.AuxGen.edit();
             t.DigitarQuantidadeDetalhe("3");
             t.GravarDetalhe();
         },
         true},
        {"a refused material",
         [&] {
             t.AuxGen.edit();
             t.AuxGen.fieldByName("empresabaixa").setValue(QString());
             EXPECT_TRUE(recusado([&] { t.GravarDetalhe(); }));
             t.AuxGen.cancel();
         },
         false},
        {"a material the server does not take",
         [&] {
             t.AuxGen.edit();
             t.DigitarQuantidadeDetalhe("5");
             FaultInjection::add(
                 {.sqlContains = "update kitprima", .message = "Erro de teste", .errorNumber = 1105});
             EXPECT_TRUE(recusado([&] { t.GravarDetalhe(); }));
             FaultInjection::clear();
             EXPECT_TRUE(mensagens->shown.back().text.startsWith("ANA, não foi possível gravar"));
             t.AuxGen.cancel();
         },
         false},
        {"a deleted material",
         [&] {
             ASSERT_TRUE(t.AuxGen.locate({"codigo"}, {"M2"}));
             t.ExcluirDetalhe();
             EXPECT_EQ(count("select count(*) from kitprima where codigo='M2'"), 0);
         },
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EsperaNosComandosDoKit espera;
        c.passo();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor stays";
        EXPECT_EQ(!espera.comandos.empty(), c.escreve);
        for (const auto& [sql, esperando] : espera.comandos)
            EXPECT_TRUE(esperando) << sql.toStdString();
    }
    EXPECT_EQ(value("select qtde from kitprima where codigo='M1'").toDouble(), 3.0);
}

TEST_F(DetalheTabelaTest, ProcessosDoKitDeixamOTotalNaLinhaMestre)
{
    db->exec("insert into kitprocesso (codigoproduto,empresa,id_prodativ,qtde,custo) values "
             "('P1','LOJA',1,2,10),('P1','LOJA',2,null,5),('P2','LOJA',1,1,1)");
    TTabela t;
    abrir(t, "kitprocesso", "select * from kitprocesso where codigoproduto='P1' and qtde=2");
    ASSERT_EQ(t.AuxGen.recordCount(), 1);
    t.IncluirDetalhe();
    EXPECT_EQ(t.AuxGen.fieldByName("qtde").asString(), "1");
    t.AuxGen.fieldByName("qtde").setAsFloat(3);
    t.AuxGen.fieldByName("id_prodativ").setAsInteger(2);
    t.AuxGen.fieldByName("custo").setAsFloat(4);
    EXPECT_NE(t.Status, "Gravado");
    t.GravarDetalhe();
    // The status bar tells the item saved.
    EXPECT_EQ(t.Status, "Gravado");
    // The incomplete process is gone; the other kits keep theirs.
    EXPECT_EQ(count("select count(*) from kitprocesso where qtde is null"), 0);
    EXPECT_EQ(count("select count(*) from kitprocesso where codigoproduto='P2'"), 1);
    EXPECT_EQ(count("select count(*) from kitprocesso where codigoproduto='P1'"), 2);
    // The master row waits in edit with 2 × 10 + 3 × 4.
    EXPECT_EQ(t.TabGen.state(), Dataset::State::Edit);
    EXPECT_DOUBLE_EQ(t.TabGen.fieldByName("custototal").asFloat(), 32.0);
}

// Deleting a kit's material or process keeps the kit's totals in step, as saving one does: the
// stored cost of the materials is summed again and the processes' total waits on the master row.
TEST_F(DetalheTabelaTest, ExcluirUmItemDoKitAcertaOsSeusTotais)
{
    db->exec("insert into kitprima (codigoproduto,empresa,empresabaixa,codigo,qtde,precocusto) values "
             "('P1','LOJA','LOJA','M1',2,3),('P1','LOJA','LOJA','M2',1,6),('P9','LOJA','LOJA','',1,0)");
    db->exec("insert into kitprocesso (codigoproduto,empresa,id_prodativ,qtde,custo) values "
             "('P1','LOJA',1,2,10),('P1','LOJA',2,3,4),('P2','LOJA',1,1,1)");
    {
        TTabela t;
        t.ConfirmaExclusao = true;
        abrir(t, "kitprima", "select * from kitprima where codigo='M1'");
        ASSERT_EQ(t.AuxGen.recordCount(), 2);
        // An installation whose kits keep the cost in a column.
        db->exec("alter table kitprima add custo double(16,4)");
        db->exec("update kitprima set custo=9");
        ASSERT_TRUE(t.AuxGen.locate({"codigo"}, {"M2"}));
        // Declined: nothing goes.
        mensagens->answer("NAO");
        t.ExcluirDetalhe();
        EXPECT_EQ(count("select count(*) from kitprima where codigo='M2'"), 1);
        mensagens->answer("SIM");
        t.ExcluirDetalhe();
        EXPECT_EQ(count("select count(*) from kitprima where codigo='M2'"), 0);
        // The kit's stored cost is the sum of what is left; the row without a code is gone.
        EXPECT_EQ(value("select custo from kitprima where codigo='M1'").toDouble(), 3.0);
        EXPECT_EQ(count("select count(*) from kitprima where codigo=''"), 0);
        EXPECT_EQ(t.AuxGen.recordCount(), 1);
    }
    TTabela t;
    abrir(t, "kitprocesso", "select * from kitprocesso where codigoproduto='P1' and qtde=2");
    ASSERT_EQ(t.AuxGen.recordCount(), 2);
    ASSERT_TRUE(t.AuxGen.locate({"id_prodativ"}, {"2"}));
    EXPECT_NE(t.Status, "Gravado");
    t.ExcluirDetalhe();
    EXPECT_EQ(t.Status, "Gravado");
    EXPECT_EQ(count("select count(*) from kitprocesso where codigoproduto='P1'"), 1);
    EXPECT_EQ(count("select count(*) from kitprocesso where codigoproduto='P2'"), 1);
    // The master row waits in edit with 2 × 10 alone.
    EXPECT_EQ(t.TabGen.state(), Dataset::State::Edit);
    EXPECT_DOUBLE_EQ(t.TabGen.fieldByName("custototal").asFloat(), 20.0);
    t.TabGen.cancel();
}

TEST_F(DetalheTabelaTest, GradeDeDetalheDaTela)
{
    db->exec(
        "insert into ccustop (descricao,id_centroresultado,tipox) values ('Loja',1,'A'),('Fábrica',2,'A')");
    db->exec("insert into ccustos (descricao,codigo,id_planoconta) values ('Luz','3.2',76),('Água','3.1',77),"
             "('Luz 2','3.4',78)");
    db->exec(
        "insert into prisec (principal,secundario) values ('Loja','Luz'),('Loja','Água'),('Fábrica','Luz')");
    tela = new TTabelasAdmin;
    tela->Editar(CentrosDeResultado, "1");
    TTabelasAdmin& t = *tela;
    EXPECT_TRUE(t.Pg->isTabVisible(t.Pg->indexOf(t.PgQuery)));
    EXPECT_EQ(t.Pg->tabText(t.Pg->indexOf(t.PgQuery)), "Plano de Contas");
    EXPECT_TRUE(t.MemoAux1->isHidden());
    ModeloGradeTabela& m = *t.ModeloDetalhe();
    ASSERT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Plano de Contas [F3]");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Código contabil");
    // The first centre is Fábrica; moving to Loja reads Loja's accounts.
    EXPECT_EQ(t.Tabela.AuxGen.recordCount(), 1);
    t.Grid1->setCurrentIndex(t.Modelo()->index(1, 0));
    EXPECT_EQ(t.Tabela.TabGen.fieldByName("descricao").asString(), "Loja");
    EXPECT_EQ(t.Tabela.AuxGen.recordCount(), 2);
    // A click on the code's title orders the accounts by it.
    t.DbgQueryTitleClick(1);
    EXPECT_EQ(t.Tabela.OrdemDetalhe, "codigocontabil");
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), "Água");

    // A master row being edited is saved when the detail grid takes the focus.
    t.Tabela.Alterar();
    t.Tabela.TabGen.fieldByName("ativo").setValue(QString("S"));
    t.DbgQueryEnter();
    EXPECT_EQ(t.Tabela.TabGen.state(), Dataset::State::Browse);
    EXPECT_EQ(value("select ativo from ccustop where descricao='Loja'"), "S");

    // Insert on the detail grid starts a linked row; Up drops it.
    QTest::keyClick(t.DbgQuery, Qt::Key_Insert);
    EXPECT_EQ(t.Tabela.AuxGen.state(), Dataset::State::Insert);
    EXPECT_EQ(t.Tabela.AuxGen.fieldByName("principal").asString(), "Loja");
    QTest::keyClick(t.DbgQuery, Qt::Key_Up);
    EXPECT_EQ(t.Tabela.AuxGen.state(), Dataset::State::Browse);
    EXPECT_EQ(t.Tabela.AuxGen.recordCount(), 2);
    t.BtIncluirAux->click();
    EXPECT_EQ(t.Tabela.AuxGen.state(), Dataset::State::Insert);
    // F3 on the account column: the chosen account and its chart id go into the new row.
    t.DbgQuery->setCurrentIndex(m.index(t.Tabela.AuxGen.recNo() - 1, 0));
    QString titulo;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulo = f.windowTitle();
        f.Query.locate({"descricao"}, {"Água"});
        f.DbgF3DblClick();
    });
    QTest::keyClick(t.DbgQuery, Qt::Key_F3);
    EXPECT_EQ(titulo, "Plano de Contas");
    EXPECT_EQ(t.Tabela.AuxGen.fieldByName("secundario").asString(), "Água");
    EXPECT_EQ(t.Tabela.AuxGen.fieldByName("id_planoconta").asString(), "77");
    t.Tabela.AuxGen.fieldByName("secundario").setValue(QString("Luz 2"));
    // Enter in the last column saves the row and starts the next one.
    t.DbgQuery->setCurrentIndex(m.index(t.Tabela.AuxGen.recNo() - 1, m.columnCount() - 1));
    QTest::keyClick(t.DbgQuery, Qt::Key_Return);
    EXPECT_EQ(count("select count(*) from prisec where principal='Loja'"), 3);
    EXPECT_EQ(t.Tabela.AuxGen.state(), Dataset::State::Insert);
    QTest::keyClick(t.DbgQuery, Qt::Key_Up);
    // A delete asked for confirmation goes ahead on "SIM" only.
    t.Tabela.ConfirmaExclusao = true;
    mensagens->answer("NAO");
    t.BtExcluirAux->click();
    EXPECT_EQ(count("select count(*) from prisec where principal='Loja'"), 3);
    mensagens->answer("SIM");
    t.BtExcluirAux->click();
    EXPECT_EQ(mensagens->shown.back().text, "ANA, deseja excluir este registro ?");
    // Without the detail edit right F3 does not change a saved row.
    t.BtAlterarAux->setEnabled(false);
    t.DbgQuery->setCurrentIndex(m.index(0, 0));
    QTest::keyClick(t.DbgQuery, Qt::Key_F3);
    EXPECT_EQ(mensagens->shown.back().text, "você não tem direito a alterar essa tabela !!!");
    EXPECT_EQ(t.Tabela.AuxGen.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from prisec where principal='Loja'"), 2);
    EXPECT_EQ(t.Tabela.AuxGen.recordCount(), 2);
}

TEST_F(DetalheTabelaTest, CelulasDoDetalhePintadasPelaRegraDaGradeDeDetalhe)
{
    db->exec("insert into ccustop (descricao,id_centroresultado,tipox) values ('Loja',1,'A')");
    db->exec(
        "insert into ccustos (descricao,codigo,id_planoconta) values ('Luz','3.2',76),('Água','3.1',77)");
    db->exec("insert into prisec (principal,secundario) values ('Loja','Luz'),('Loja','Água')");
    tela = new TTabelasAdmin;
    tela->Editar(CentrosDeResultado, "1");
    ModeloGradeTabela& m = *tela->ModeloDetalhe();
    ASSERT_EQ(m.columnCount(), 2);
    ASSERT_EQ(tela->Tabela.AuxGen.recordCount(), 2);
    const QColor azul(223, 239, 255), amarelo(Qt::yellow), cinza(200, 200, 200);
    // Column 0 is the account (typed), column 1 its code (read-only); row 2 is even.
    struct Caso
    {
        int linha, coluna;
        bool focada;
        QColor fundo;
    };
    for (const Caso& c : {Caso{1, 0, false, azul}, Caso{0, 0, true, amarelo}, Caso{1, 0, true, amarelo},
                          Caso{0, 1, false, cinza}, Caso{1, 1, false, cinza}, Caso{0, 1, true, cinza},
                          Caso{1, 1, true, cinza}}) {
        SCOPED_TRACE(testing::Message() << c.linha << "," << c.coluna << (c.focada ? " focada" : ""));
        const CoresCelula cores = m.cores(m.index(c.linha, c.coluna), c.focada);
        ASSERT_TRUE(cores.fundo.has_value());
        EXPECT_EQ(*cores.fundo, c.fundo);
        EXPECT_EQ(cores.texto.value_or(Qt::white), c.fundo == azul ? QColor(Qt::white) : QColor(Qt::black));
    }
    EXPECT_FALSE(m.cores(m.index(0, 0), false).fundo.has_value());
}

TEST_F(DetalheTabelaTest, PerguntasDoQuestionarioPeloMemoDaPagina)
{
    db->exec("insert into pesquisaper (nomepesquisa,tipo,id_criador) values ('Satisfação','Cliente',1)");
    const DescricaoTabela questionarios{.editor = "EditarPesquisaPerguntas",
                                        .tabela = "pesquisaper",
                                        .sql = "select * from pesquisaper",
                                        .titulo = "Pesquisas",
                                        .ligados = "EIA",
                                        .ligadosDetalhe = "IEA"};
    tela = new TTabelasAdmin;
    tela->Editar(questionarios, "1");
    TTabelasAdmin& t = *tela;
    EXPECT_EQ(t.Pg->tabText(t.Pg->indexOf(t.PgQuery)), "Perguntas");
    EXPECT_FALSE(t.MemoAux1->isHidden());
    EXPECT_FALSE(t.LbMemoAux1->isHidden());
    EXPECT_EQ(t.LbMemoAux1->text(), "Descrição da pergunta");
    // The question's text is the memo's; the grid shows the number only.
    EXPECT_EQ(t.ModeloDetalhe()->columnCount(), 1);
    t.BtIncluirAux->click();
    EXPECT_EQ(t.Tabela.AuxGen.fieldByName("id_pergunta").asString(),
              t.Tabela.TabGen.fieldByName("recno").asString());
    // A question without text is refused and stays pending.
    t.MemoAux1->setPlainText("  ");
    t.BtSalvarAux->click();
    EXPECT_EQ(mensagens->shown.back().text, "ANA, descrição da pergunta não pode ficar em branco !!!");
    EXPECT_EQ(t.Tabela.AuxGen.state(), Dataset::State::Insert);
    t.MemoAux1->setPlainText("Voltaria a comprar?");
    t.BtSalvarAux->click();
    EXPECT_EQ(value("select pergunta from pesquisaperdet"), "Voltaria a comprar?");
    EXPECT_EQ(t.MemoAux1->toPlainText(), "Voltaria a comprar?");
}

// The bar's Salvar on the detail page saves the detail row typed there, under its own checks.
TEST_F(DetalheTabelaTest, SalvarDaBarraGravaALinhaDoDetalhe)
{
    db->exec("insert into pesquisaper (nomepesquisa,tipo,id_criador) values ('Satisfação','Cliente',1)");
    const DescricaoTabela questionarios{.editor = "EditarPesquisaPerguntas",
                                        .tabela = "pesquisaper",
                                        .sql = "select * from pesquisaper",
                                        .titulo = "Pesquisas",
                                        .ligados = "EIA",
                                        .ligadosDetalhe = "IEA"};
    tela = new TTabelasAdmin;
    tela->Editar(questionarios, "1");
    TTabelasAdmin& t = *tela;
    t.Pg->setCurrentWidget(t.PgQuery);
    t.BtIncluirAux->click();
    // Refused by the question's own check: the row stays pending.
    t.MemoAux1->setPlainText(" ");
    t.BtGravar->click();
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_EQ(mensagens->shown.back().text, "ANA, descrição da pergunta não pode ficar em branco !!!");
    EXPECT_EQ(t.Tabela.AuxGen.state(), Dataset::State::Insert);
    t.MemoAux1->setPlainText("Indicaria a loja?");
    t.BtGravar->click();
    EXPECT_EQ(t.Tabela.AuxGen.state(), Dataset::State::Browse);
    EXPECT_EQ(value("select pergunta from pesquisaperdet"), "Indicaria a loja?");
    // On another page the bar's Salvar leaves a pending detail row alone.
    t.BtIncluirAux->click();
    t.MemoAux1->setPlainText("Voltaria?");
    t.Pg->setCurrentIndex(t.Pg->indexOf(t.PgQuery) == 0 ? 1 : 0);
    t.BtGravar->click();
    EXPECT_EQ(count("select count(*) from pesquisaperdet"), 1);
    EXPECT_EQ(t.Tabela.AuxGen.state(), Dataset::State::Insert);
}

// A process typed while the kit's row waits with its new total is not lost by the bar's Salvar:
// the kit's row is saved and read again, and the process typed is saved after it.
TEST_F(DetalheTabelaTest, SalvarOKitGuardaOProcessoQueEstaSendoDigitado)
{
    db->exec(
        "insert into estoque (codigo,empresa,descricao,tipoproduto) values ('P1','LOJA','Mesa','Produto')");
    db->exec("insert into kitprocesso (codigoproduto,empresa,id_prodativ,qtde,custo) values "
             "('P1','LOJA',1,2,10)");
    const DescricaoTabela processos{.editor = "EditarKitProcesso",
                                    .tabela = "kitprocesso",
                                    .sql = "select * from kitprocesso group by empresa,codigoproduto "
                                           "order by codigoproduto",
                                    .titulo = "Kit de Processos",
                                    .ligados = "EIA",
                                    .ligadosDetalhe = "IEA"};
    tela = new TTabelasAdmin;
    tela->Editar(processos, "1");
    TTabelasAdmin& t = *tela;
    t.Pg->setCurrentWidget(t.PgQuery);
    Dataset& itens = t.Tabela.AuxGen;
    const auto digitar = [&](int atividade, double qtde, double custo) {
        t.BtIncluirAux->click();
        ASSERT_EQ(itens.state(), Dataset::State::Insert);
        itens.fieldByName("id_prodativ").setAsInteger(atividade);
        itens.fieldByName("qtde").setAsFloat(qtde);
        itens.fieldByName("custo").setAsFloat(custo);
    };
    digitar(2, 3, 4);
    t.BtSalvarAux->click();
    // The kit's row waits in edit with its total; a second process is typed.
    ASSERT_EQ(t.Tabela.TabGen.state(), Dataset::State::Edit);
    digitar(3, 1, 1);
    t.BtGravar->click();
    EXPECT_EQ(count("select count(*) from kitprocesso where codigoproduto='P1' and id_prodativ=3"), 1);
    EXPECT_EQ(itens.state(), Dataset::State::Browse);
    EXPECT_EQ(itens.recordCount(), 3);
}

// A saved item is typed into only under the detail edit right: without it the cell keeps what is
// stored and says why; the insert right alone still starts new items.
TEST_F(DetalheTabelaTest, ItemGravadoSoSeDigitaComODireitoDeAlterar)
{
    db->exec("insert into ccustop (descricao,id_centroresultado,tipox) values ('Loja',1,'A')");
    db->exec(
        "insert into ccustos (descricao,codigo,id_planoconta) values ('Luz','3.2',76),('Água','3.1',77)");
    db->exec("insert into prisec (principal,secundario) values ('Loja','Luz')");
    struct Caso
    {
        const char* ligados;
        bool aceito;
    };
    for (const Caso& c : {Caso{"I", false}, Caso{"IA", true}}) {
        SCOPED_TRACE(c.ligados);
        DescricaoTabela d = CentrosDeResultado;
        d.ligadosDetalhe = c.ligados;
        delete tela.data();
        tela = new TTabelasAdmin;
        tela->Editar(d, "1");
        TTabelasAdmin& t = *tela;
        EXPECT_TRUE(t.BtSalvarAux->isEnabled());
        ModeloGradeTabela& m = *t.ModeloDetalhe();
        ASSERT_EQ(t.Tabela.AuxGen.recordCount(), 1);
        // The clerk types the other account over the saved one and leaves the cell: without the
        // right no box opens on it.
        const QModelIndex celula = m.index(0, 0);
        t.DbgQuery->setCurrentIndex(celula);
        QAbstractItemDelegate* delegado = t.DbgQuery->itemDelegate();
        const size_t antes = mensagens->shown.size();
        QWidget* editor = delegado->createEditor(t.DbgQuery->viewport(), QStyleOptionViewItem(), celula);
        if (c.aceito) {
            auto* caixa = qobject_cast<QLineEdit*>(editor);
            ASSERT_TRUE(caixa);
            delegado->setEditorData(caixa, celula);
            caixa->clear();
            QTest::keyClicks(caixa, "Água");
            delegado->setModelData(caixa, &m, celula);
            EXPECT_EQ(mensagens->shown.size(), antes);
        } else {
            EXPECT_EQ(editor, nullptr);
            ASSERT_EQ(mensagens->shown.size(), antes + 1);
            EXPECT_EQ(mensagens->shown.back().text, "você não tem direito a alterar essa tabela !!!");
            // Nor does a value reach the row another way.
            EXPECT_FALSE(m.setData(celula, QString("Água"), Qt::EditRole));
        }
        delete editor;
        EXPECT_EQ(t.Tabela.AuxGen.state(), c.aceito ? Dataset::State::Edit : Dataset::State::Browse);
        t.BtSalvarAux->click();
        EXPECT_EQ(value("select secundario from prisec where principal='Loja'"), c.aceito ? "Água" : "Luz");
        db->exec("update prisec set secundario='Luz'");
    }
}

// The price lists and the process kits open with their detail grid's first title painted as the
// sort column; the raw-material kits leave theirs plain. Each detail page carries its editor's
// caption.
TEST_F(DetalheTabelaTest, PrimeiroTituloDoDetalhePintadoNasListasEProcessos)
{
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,preco) values ('LOJA','1','',0),"
             "('LOJA','1','P1',10)");
    db->exec("insert into kitprocesso (empresa,codigoproduto,qtde) values ('LOJA','P1',1)");
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa) values "
             "('LOJA','P1','M1',1,'LOJA')");
    struct Caso
    {
        const char* editor;
        bool pintado;
        const char* pagina;
    };
    for (const Caso& c : {Caso{"EditarEstoquePreco", true, "Itens relacionados"},
                          Caso{"EditarKitProcesso", true, "Relação de processos"},
                          Caso{"EditarKitPrima", false, "Itens relacionados"}}) {
        SCOPED_TRACE(c.editor);
        DescricaoTabela d = *DescricaoDoEditor(c.editor);
        d.modo = ModoEditor::SemEspera;
        delete tela.data();
        tela = new TTabelasAdmin;
        tela->Editar(d, {});
        ModeloGradeTabela& m = *tela->ModeloDetalhe();
        ASSERT_TRUE(tela->Tabela.AuxGen.active());
        ASSERT_GT(m.columnCount(), 1);
        const QVariant fundo = m.headerData(0, Qt::Horizontal, Qt::BackgroundRole);
        EXPECT_EQ(fundo.isValid(), c.pintado);
        if (c.pintado) {
            EXPECT_EQ(fundo.value<QBrush>().color(), FundoTituloOrdem);
        }
        EXPECT_FALSE(m.headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());
        EXPECT_EQ(tela->Pg->tabText(tela->Pg->indexOf(tela->PgQuery)), QString::fromUtf8(c.pagina));
    }
}

} // namespace
