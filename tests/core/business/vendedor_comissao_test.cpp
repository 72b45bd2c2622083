/*
 * Checks the rules around the salesperson against real tables: the commission of an item, the
 * official codes of states and cities, who is the current salesperson at the counter and the cash
 * desk, and the work table of active salespeople; a last test converts dates without a database.
 * The functions share state through globals such as VendedorAtual and ClienteAtual and through the
 * tables of machine a0, so SetUp resets both before each case. The lookup dialog is replaced by
 * scripted hooks.
 */
#include "core/business/codigos_endereco.h"
#include "core/business/comissao.h"
#include "core/business/ganchos_negocio.h"
#include "core/business/vendedor_padrao.h"
#include "core/config/settings.h"
#include "core/core_db_fixture.h"
#include "core/db/machine_tables.h"
#include "core/documents/customer_helpers.h"
#include "core/session/company_lists.h"
#include "core/session/variaveis_estado.h"
#include "core/text/date_texts.h"
#include "platform/ui/silent_abort.h"
#include "schema/structuring.h"
#include "schema/table_registry.h"

namespace {

// Stands in for the lookup dialog, answering as a user would.
class GanchosRoteiro : public GanchosNegocio
{
public:
    // Left empty, it stands for a lookup closed without a choice.
    QString escolha;
    QString titulo, condicao;
    QString EscolherVendedor(const QString& t, const QString& c, const ControlRef&) override
    {
        titulo = t;
        condicao = c;
        return escolha;
    }
};

} // namespace

class VendedorComissaoTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it touches the tables.
        if (IsSkipped())
            return;
        tabelas({"estoque", "vendedorcom", "vendedor", "revenda", "cliente", "cidade", "cfblob"});
        // The names are set before the two creation calls below; the deletes and the tests then
        // address this machine's tables directly, as configgrla0 and cfbalcaoa0.
        CodigoMaquina = "a0";
        NomeTabelaConfigGrl = "configgrla0";
        NomeTabelaCfgrlblob = "cfgrlbloba0";
        NomeTabelaCfBalcao = "cfbalcaoa0";
        QvDbGlobal().CriaConfigMaq();
        CriarConfiguracaoBalcao(&QvDbGlobal().Local);
        for (const char* t : {"estoque", "vendedorcom", "vendedor", "revenda", "cliente", "cidade", "cfblob",
                              "configgrla0", "cfbalcaoa0"})
            db->exec(QString("delete from ") + t);
        VendedorAtual.clear();
        ClienteAtual.clear();
        FormaPagamentoAtual.clear();
    }
    void TearDown() override
    {
        // Hooks outlive the case that installed them; without this a later case would find a
        // lookup where it expects none.
        GanchosNegocio::instalar(nullptr);
        CoreDbTest::TearDown();
    }
};

TEST_F(VendedorComissaoTest, CommissionComesFromProductTableSalespersonOrReseller)
{
    db->exec("insert into estoque (codigo,empresa,comissaoproduto,ComissaoValorProduto) values "
             "('P1','LOJA',5,0),('P2','LOJA',-1,0),('P3','LOJA',0,1.5),('P4','LOJA',0,0)");
    db->exec("insert into vendedorcom (codigo,empresa,nome,ComPer,comval) values ('P1','LOJA','ANA',0,2),"
             "('P2','LOJA','ANA',9,0),('P4','LOJA','ANA',7,0)");
    db->exec("insert into vendedor (nome,percentual,demissao) values ('ANA',3,null),('EX','4','2025-01-01')");
    db->exec("insert into revenda (nome,percentual) values ('REV',6)");
    // In the expected texts the number after [ is a percentage and the one after ( a value per
    // unit, with a decimal comma. P1 gives 5 % itself and takes the value 2 from ANA's row in
    // vendedorcom, hence [5(2; P3 has its own value of 1.5, so ANA's general 3 % is not added.
    const struct
    {
        const char* vendedor;
        const char* produto;
        const char* comissao;
    } casos[] = {
        {"ANA", "P1", "[5(2"}, // the product's percentage and the salesperson's value per unit
        {"ANA", "P2", "0"},    // a negative product commission: none, whatever else says
        {"ANA", "P3", "(1,5"}, // the product's value per unit
        {"ANA", "P4", "[7"},   // the salesperson's table
        {"ANA", "", "[3"},     // no product: the salesperson
        {"ANA", "P9", "[3"},   // a product unknown here
        {"EX", "", "0"},       // dismissed
        {"REV", "", "[6"},     // the reseller
        {"NINGUEM", "", ""},   {"", "", ""},
    };
    // A commission that is ruled out reads 0, while a name found in neither list gives an empty
    // text. The row without a salesperson passes an empty company as well.
    for (const auto& c : casos)
        EXPECT_EQ(ComissaoItem(c.vendedor, c.produto, c.vendedor[0] ? "LOJA" : ""), c.comissao)
            << c.vendedor << " " << c.produto;
}

TEST_F(VendedorComissaoTest, StateAndCityCodes)
{
    // The first two digits of a city's code are those of its state: 35 for SP, 43 for RS. They
    // tell the two cities called Campinas apart, and BA (29) finds neither, which empties the
    // code.
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Campinas','3509502'),('Campinas','4303509'),"
             "('Salvador','2927408')");
    QString codigo = "antes";
    CodigoIbgeCidade("SP", "Campinas", codigo);
    EXPECT_EQ(codigo, "3509502");
    CodigoIbgeCidade("RS", "Campinas", codigo);
    EXPECT_EQ(codigo, "4303509");
    CodigoIbgeCidade("BA", "Campinas", codigo);
    EXPECT_EQ(codigo, "");
    // A state that is not recognised, here because of its lower case, leaves the argument
    // untouched; the preset text makes that visible, where an emptied code would mean a city not
    // found.
    codigo = "antes";
    CodigoIbgeCidade("sp", "Campinas", codigo);
    EXPECT_EQ(codigo, "antes");
    EXPECT_EQ(CodigoIbgeEstado("EX"), "99");
    EXPECT_EQ(CodigoIbgeEstado("DF"), "53");

    QString sigla;
    for (const char* aceita : {"SP", "EX", "A", "SP+TO"}) {
        ValidarSiglaEstado(aceita, sigla);
        EXPECT_EQ(sigla, aceita);
    }
    EXPECT_EQ(mensagens->count(), 0);
    for (const char* recusada : {"", "XX", "sp"}) {
        ValidarSiglaEstado(recusada, sigla);
        EXPECT_EQ(sigla, "");
    }
    EXPECT_EQ(mensagens->count(), 3);
    EXPECT_EQ(
        mensagens->last().text,
        "ANA, a sigla do estado (sp) está incorreta,entre na tabela de estados e coloque a sigla correta.");

    ValidarCodigoCidade("Salvador", codigo);
    EXPECT_EQ(codigo, "2927408");
    ValidarCodigoCidade("Atlântida'", codigo);
    EXPECT_EQ(codigo, "");
    EXPECT_TRUE(
        mensagens->saw("ANA, código da cidade (Atlântida') está incorreto,entre na tabela de cidades"));
}

// The city's code as the server reads it beside a state and a city, as a column and as a join,
// read plainly and as a kept reading: the state as the column's collation compares it, none for a
// state the list does not know.
TEST_F(VendedorComissaoTest, CityCodesAsTheServerReadsThem)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Campinas','3509502'),('Campinas','4303509'),"
             "('Brasilia','5300108'),('Exterior','9999999')");
    db->exec("create table enderecos (id int primary key, uf varchar(2), cidade varchar(30))");
    db->exec("insert into enderecos values (1,'SP','Campinas'),(2,'rs','Campinas'),(3,'DF','Brasilia'),"
             "(4,'EX','Exterior'),(5,'XX','Campinas'),(6,null,'Campinas'),(7,'BA','Campinas')");
    // Row 2 matches although its state is in lower case, unlike in CodigoIbgeCidade, because here
    // the server compares. Rows 5, 6 and 7 have an unknown state, a null one and one without a
    // Campinas; they must still appear, so the join may not drop addresses that find no city.
    const QString esperado = "1=3509502,2=4303509,3=5300108,4=9999999,5=-,6=-,7=-";
    const QString coluna = "select group_concat(concat(e.id,'=',coalesce(" +
                           ColunaCodigoIbgeCidade("e.uf", "e.cidade") +
                           ",'-')) order by e.id) from enderecos e where e.cidade<>'nenhuma'";
    const QString juncao = "select group_concat(concat(e.id,'=',coalesce(c.cidadecodigo,'-')) order by e.id) "
                           "from enderecos e" +
                           JuncaoCodigoIbgeCidade("c", "e.uf", "e.cidade") + " where e.cidade<>'nenhuma'";
    Connection& rede = QvDbGlobal().Rede;
    for (const QString& sql : {coluna, juncao}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(rede.query(sql).rows.at(0).at(0).value_or(QString()), esperado);
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_EQ(rede.queryKept(sql).rows.at(0).at(0).value_or(QString()), esperado);
    }
}

TEST_F(VendedorComissaoTest, SalespersonOfTheCounterAndCashDesk)
{
    // Of the two rows only the first counts: ZE in the second must not become the counter's
    // salesperson in the first call below.
    db->exec("insert into configgrla0 (balcaovendedor,caixavendedor) values ('',''),('ZE','')");
    db->exec("insert into cfbalcaoa0 (vendedor,cliente,FormaPagamento) values ('','JOAO','CREDIARIO')");
    db->exec("insert into cliente (fantasia,vendedor) values ('JOAO','LIA')");
    const auto guardado = [this] { return db->value("select vendedor from cfbalcaoa0"); };

    DefinirVendedorPadrao("Balcão", "Start", nullptr);
    EXPECT_EQ(VendedorAtual, "");
    db->exec("update configgrla0 set caixavendedor='BETO'");
    DefinirVendedorPadrao("Caixa", "Start", nullptr);
    EXPECT_EQ(VendedorAtual, "BETO");

    // With no salesperson configured, the local option makes the user's full name the salesperson
    // of the cash desk, and the choice is also written to cfbalcaoa0.
    db->exec("update configgrla0 set caixavendedor=''");
    NomeCompletoUsuario = "Ana Maria";
    EstadoVariaveis().ListaConfigLocal << "caixaoperadorvendedor";
    DefinirVendedorPadrao("Caixa", "Start", nullptr);
    EXPECT_EQ(VendedorAtual, "Ana Maria");
    EXPECT_EQ(guardado(), "Ana Maria");
    EstadoVariaveis().ListaConfigLocal.clear();

    // The option lets the customer's own salesperson replace the current one: JOAO is registered
    // with LIA, so Ana Maria gives way.
    db->exec("insert into cfblob (nome,status) values ('caixausarvendedorcliente','T')");
    ClienteAtual = "JOAO";
    DefinirVendedorPadrao("Balcão", "Start", nullptr);
    EXPECT_EQ(VendedorAtual, "LIA");
    EXPECT_EQ(guardado(), "LIA");

    // Limpar leaves the salesperson alone at the counter and empties it at the cash desk, both in
    // the global and in the table.
    DefinirVendedorPadrao("Balcão", "Limpar", nullptr);
    EXPECT_EQ(VendedorAtual, "LIA");
    DefinirVendedorPadrao("Caixa", "Limpar", nullptr);
    EXPECT_EQ(VendedorAtual, "");
    EXPECT_EQ(guardado(), "");

    // Desligado restores the state from cfbalcaoa0. Limpar emptied the stored salesperson, so the
    // row gets one again, and ClienteAtual is cleared so that finding JOAO afterwards shows he was
    // read from the table.
    db->exec("update cfbalcaoa0 set vendedor='LIA'");
    ClienteAtual.clear();
    DefinirVendedorPadrao("Caixa", "Desligado", nullptr);
    EXPECT_EQ(VendedorAtual, "LIA");
    EXPECT_EQ(ClienteAtual, "JOAO");
    EXPECT_EQ(FormaPagamentoAtual, "CREDIARIO");
}

TEST_F(VendedorComissaoTest, ChoosingTheSalespersonAlwaysEndsTheHandler)
{
    db->exec("insert into cfbalcaoa0 (vendedor) values ('LIA')");
    Settings().set("titulovendedor", "Atendente");
    VendedorAtual = "LIA";
    EmpresaPadrao = "LOJA";

    // Without the lookup: the notice, the stored salesperson stays, the handler ends.
    EXPECT_THROW(DefinirVendedorPadrao("Caixa", "F3", nullptr), SilentAbort);
    EXPECT_TRUE(mensagens->saw("não está disponível"));
    EXPECT_EQ(VendedorAtual, "LIA");

    // instalar takes ownership, so a plain pointer is kept to reach the script; it is valid only
    // while these hooks stay installed.
    auto ganchos = std::make_unique<GanchosRoteiro>();
    GanchosRoteiro* roteiro = ganchos.get();
    GanchosNegocio::instalar(std::move(ganchos));
    EXPECT_THROW(DefinirVendedorPadrao("Caixa", "F3", nullptr), SilentAbort);
    EXPECT_EQ(VendedorAtual, "LIA");
    EXPECT_EQ(roteiro->titulo, "Definição do Atendente atual [LIA ]");
    EXPECT_EQ(roteiro->condicao,
              " where (Demissao='' or Demissao is null) and (tipo='vendedor' or tipo='' or "
              "tipo is null) and Empresa='LOJA'");
    roteiro->escolha = "BETO";
    EXPECT_THROW(DefinirVendedorPadrao("Caixa", "F3", nullptr), SilentAbort);
    EXPECT_EQ(VendedorAtual, "BETO");
    EXPECT_EQ(db->value("select vendedor from cfbalcaoa0"), "BETO");

    db->exec("insert into cfblob (nome,status) values ('caixabalcaovendedorclientefixo','T')");
    mensagens->shown.clear();
    roteiro->escolha = "OUTRO";
    EXPECT_THROW(DefinirVendedorPadrao("Caixa", "F3", nullptr), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA, não é possível alterar o vendedor, definido em configuração !!!");
    EXPECT_EQ(VendedorAtual, "BETO");
}

TEST_F(VendedorComissaoTest, SalespeopleWorkTableHoldsTheActiveOnes)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp));
    db->exec("insert into revenda (id_revenda,nome,demissao) values (1,'REVENDA SUL',null),(2,'',null),"
             "(3,'ANTIGA','2024-01-01'),(0,'SEM ID',null)");
    db->exec(
        "insert into vendedor (id_vendedor,nome,demissao,empresa) values (7,'MARIA DA SILVA',null,'LOJA'),"
        "(8,'JOSE D''AVILA',null,'FILIAL'),(9,'DEMITIDO','2025-02-01','LOJA')");
    const auto tabela = [this] {
        return db->value("select group_concat(concat(id,':',nome) order by id separator '|') from " +
                         db->name() + "tmp.ventpa0");
    };
    MontarTabelaVendedores("");
    EXPECT_EQ(tabela(), "1:Revenda Sul|7:Maria da Silva|8:Jose Davila");
    // Refilled, not appended to; the extra condition narrows both lists.
    MontarTabelaVendedores(" and nome like 'M%'");
    EXPECT_EQ(tabela(), "7:Maria da Silva");
    // A refill that fails is told and leaves the list as it was.
    FaultInjection::add({"insert into ventpa0", "The table 'ventpa0' is full", 1114, 1});
    // Without a condition a successful refill would bring three names, so the single row found
    // afterwards is the old content.
    MontarTabelaVendedores("");
    EXPECT_TRUE(mensagens->saw("The table 'ventpa0' is full"));
    EXPECT_EQ(tabela(), "7:Maria da Silva");
}

TEST(DataIso, DayFirstDatesBecomeSqlDates)
{
    // 31/04 falls back to the last day of April and the year 24 becomes 2024, while a day of zero,
    // an empty text or a blank date mask gives the bare word null.
    const struct
    {
        const char* texto;
        const char* iso;
    } casos[] = {{"05/01/2024", "2024-01-05"},
                 {"31/04/2023", "2023-04-30"},
                 {"05/01/24", "2024-01-05"},
                 {"00/01/2024", "null"},
                 {"", "null"},
                 {"  /  /    ", "null"}};
    for (const auto& c : casos)
        EXPECT_EQ(DataIso(c.texto), c.iso) << c.texto;
}
