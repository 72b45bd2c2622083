#include "account/conta_fixture.h"

#include "account/lista_clientes.h"

namespace {

QStringList NomesListados(const ResultSet& r)
{
    QStringList nomes;
    for (const auto& linha : r.rows)
        nomes << linha[0].value_or(QString());
    return nomes;
}

} // namespace

// The lists the search boxes read: the typed text a value only, the inactive customers left out
// (the prospects have no such filter), the row cap, and no column but the searchable ones.
TEST_F(ContaClienteTest, ListasDaBuscaDeClientes)
{
    db->exec("insert into cliente (fantasia,nome,empresa,ativo,cpf) values "
             "('ANA_1','A','LOJA','S','1'),('ANAX1','B','LOJA',null,'12'),('ANA%2','C','LOJA','N','123'),"
             "('O''NEIL \\\\ X','D','LOJA','S','')");
    tabelasVazias({"clipot"});
    db->exec("insert into clipot (fantasia,nome,cpf) values ('ANA POT','E','9'),('BETO POT','F','')");
    ListaClientes clientes, prospectos;
    prospectos.tabela = "clipot";
    prospectos.somenteAtivos = false;
    struct Caso
    {
        const ListaClientes* lista;
        const char* coluna;
        const char* texto;
        int limite;
        QStringList nomes;
    };
    const std::vector<Caso> casos{
        {&clientes, "fantasia", "ANA", 0, {"ANAX1", "ANA_1"}}, // in the collation's order
        {&clientes, "fantasia", "ANA_", 0, {"ANA_1"}},
        {&clientes, "fantasia", "ANA%", 0, {}},
        {&clientes, "fantasia", "ANA", 1, {"ANAX1"}},
        {&clientes, "fantasia", "O'NEIL \\", 0, {"O'NEIL \\ X"}},
        {&clientes, "fantasia", "' or 1=1 -- ", 0, {}},
        {&clientes, "cpf", "12", 0, {"ANAX1"}},
        {&clientes, "fantasia;drop table cliente", "A", 0, {}},
        {&prospectos, "fantasia", "ANA", 0, {"ANA POT"}},
        {&prospectos, "cpf", "9", 10, {"ANA POT"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.texto);
        EXPECT_EQ(NomesListados(ClientesComecando(rede(), *c.lista, c.coluna, c.texto, c.limite)), c.nomes);
    }
    // The opening: the name whole, else the names containing it; no name, five named rows.
    EXPECT_EQ(NomesListados(ClientesDaAbertura(rede(), clientes, "anax1")), QStringList{"ANAX1"});
    EXPECT_EQ(NomesListados(ClientesDaAbertura(rede(), clientes, "NEIL \\")), QStringList{"O'NEIL \\ X"});
    EXPECT_EQ(NomesListados(ClientesDaAbertura(rede(), prospectos, "")).size(), 2);
    EXPECT_EQ(NomesListados(ClientesIguais(rede(), clientes, "cpf", "12")), QStringList{"ANAX1"});
    EXPECT_EQ(NomesListados(ClientesIguais(rede(), clientes, "cpf", "1' or '1'='1")), QStringList{});
    EXPECT_EQ(value("select count(*) from cliente"), "5"); // the four and MARIA
    // The code box's code: digits and slashes zero-padded to 10, anything else in capitals.
    const std::vector<std::pair<QString, QString>> codigos{
        {"42", "0000000042"}, {" 4/2\\ ", "0000000042"}, {"ab-1", "AB-1"}, {"", ""}, {"o'x", "OX"}};
    for (const auto& [digitado, codigo] : codigos)
        EXPECT_EQ(CodigoBuscaCliente(digitado), codigo) << digitado.toStdString();
}

// The financial-document box: the customers holding a receivable (kind 2) whose document begins
// with the text, each once; a paid entry's or a payable's document finds nobody, and the text is a
// value only.
TEST_F(ContaClienteTest, ClientesPeloDocumentoFinanceiro)
{
    db->exec("insert into cliente (fantasia,nome,empresa,ativo) values ('JOAO','J','LOJA','S'),"
             "('PEDRO','P','LOJA','S')");
    db->exec("delete from recpag");
    db->exec("insert into recpag (cliente,documento,tipo,empresa) values ('JOAO','VN-1/a0','2','LOJA'),"
             "('JOAO','VN-1/a0-2','2','LOJA'),('MARIA','VN-12/a0','2','LOJA'),('PEDRO','VN-1/a0','1','LOJA'),"
             "('PEDRO','VN_9','4','LOJA')");
    ListaClientes clientes;
    const struct
    {
        const char* documento;
        QStringList nomes;
    } casos[]{
        {"VN-1", {"JOAO", "MARIA"}},
        {"VN-1/", {"JOAO"}},
        {"VN_", {}},
        {"' or 1=1 -- ", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        EXPECT_EQ(NomesListados(ClientesDoDocumento(rede(), clientes, c.documento)), c.nomes);
    }
}
