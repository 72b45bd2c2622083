/*
 * Checks the staff rules by seeding rows, calling a rule and comparing what it returns or leaves
 * in the tables. Tests on StaffTest add people with pessoa, whose optional last argument sets
 * extra columns, and read back through value, count or a Dataset from Abrir. Rules that only build
 * text or classify a person, such as MontarFiltroVendedor and TipoDaPessoa, are tested without the
 * fixture. Inside a test the steps often build on each other, so rows left by one step can be the
 * starting point of the next.
 */
#include "printing/generico01.h"
#include "registries/staff/listagens_vendedor.h"
#include "registries/staff/vendedor_regras.h"
#include "registries/ui/staff_fixture.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "support/saques_concorrentes.h"

#include <QSet>

namespace {

// Opens one person as the registry's list does, for the checks that read a row.
std::unique_ptr<Dataset> Abrir(const QString& condicao)
{
    // The condition is pasted into the SQL as it stands, so callers pass complete SQL text such as
    // "id_vendedor=3", or "1=1" for the whole table.
    auto ds = std::make_unique<Dataset>(&QvDbGlobal().Rede, "vendedor");
    AbrirSql(*ds, &QvDbGlobal().Rede,
             "select " + ColunasListaVendedor(true) + " from vendedor where " + condicao);
    return ds;
}

} // namespace

TEST_F(StaffTest, NumerosNovosPassamDeVendedoresERevendasSemRepetirEntreEstacoes)
{
    pessoa(40, "Bia", "BIA");
    // The reseller number 57 is above person 40, so the next number is 58: both tables share one
    // range. Person 90 then moves it to 91, although the previous draw gave only 58.
    db->exec("insert into revenda (id_revenda) values (57)");
    EXPECT_EQ(ProximoIdVendedor(QvDbGlobal().Rede), 58) << "past the greatest reseller number";
    pessoa(90, "Caio", "CAIO");
    EXPECT_EQ(ProximoIdVendedor(QvDbGlobal().Rede), 91) << "past a number written by an older program";

    constexpr int Saques = 60;
    QSet<qint64> todos;
    // No row holds 91, yet each new number must be above it, because drawing a number uses it up.
    // Each connection draws 60, and the set drops duplicates, so a size of 120 proves there was no
    // repeat.
    for (qint64 n : SacarEmDuasConexoes(*db, Saques, [](Connection& c) { return ProximoIdVendedor(c); })) {
        EXPECT_GT(n, 91);
        todos.insert(n);
    }
    EXPECT_EQ(todos.size(), 2 * Saques) << "two workstations never draw the same number";
}

TEST_F(StaffTest, GravacaoRecusaNaOrdemComApelidoUnico)
{
    pessoa(1, "Ana Maria", "ANA");
    pessoa(2, "Beto Antigo", "BETO", "demissao='2020-01-01'");
    struct Caso
    {
        QString ajuste; // "col=val" set on the row under test
        QString chave;  // setting switched on ("" none)
        // Expected start of the refusal text; empty means the row must be accepted.
        QString mensagem;
        // Field the refusal must point to.
        QString campo;
    };
    const Caso casos[] = {
        {"empresa=''", "", ", empresa não pode ficar em branco !!!", "empresa"},
        {"empresa='OUTRA'", "",
         ", nome da empresa não encontrada na tabela de empresas visiveis por você !!!", "empresa"},
        {"nome=''", "", ", o nome do funcionário não pode ficar em branco. Verifique !!!", "nome"},
        {"sexo='X'", "", ", o sexo deve ser (M=Masculino ou F=Feminino). Verifique !!!", "sexo"},
        {"apelido=''", "", ", o apelido não pode ficar em branco", "apelido"},
        {"apelido='ana'", "", ", já existe funcionário com este apelido !!!", "apelido"},  // an active holder
        {"apelido='BETO'", "", ", já existe funcionário com este apelido !!!", "apelido"}, // a dismissed one
        {"apelido='',demissao='2024-05-02'", "", "", ""}, // a dismissed person may have no nickname
        {"cpf=''", "vendedorobrigacpf", ", Obrigatório preencher CPF !!!", "cpf"},
        {"tipo=''", "", ", Defina a função !!!", "tipo"},
        {"setor=''", "vendedorobrigasetor", ", Obrigatório preencher Setor !!!", "setor"},
        {"", "", "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ajuste.toStdString());
        // Person 3 and the settings are rebuilt for each case, so a fault or a switch from one
        // case cannot decide the next. Persons 1 and 2 stay, as the holders of the nicknames ANA
        // and BETO.
        db->exec("delete from vendedor where id_vendedor=3");
        db->exec("delete from cfblob");
        pessoa(3, "Caio Souza", "CAIO", k.ajuste);
        if (!k.chave.isEmpty())
            ligar(k.chave);
        auto ds = Abrir("id_vendedor=3");
        // The check gets the list of visible companies, a function that answers whether a setting
        // is on, and the date to use. 'OUTRA' is refused because only LOJA is in that list.
        const auto recusa = VerificarVendedor(
            *ds, {"LOJA"}, [](const QString& c) { return ConfigAtiva(c); }, QDate(2025, 3, 1));
        // A mismatch here ends the whole test, so the remaining cases do not run; the trace above
        // names the case by its adjustment.
        ASSERT_EQ(recusa.has_value(), !k.mensagem.isEmpty())
            << (recusa ? recusa->mensagem.toStdString() : "");
        if (recusa) {
            EXPECT_TRUE(recusa->mensagem.startsWith(k.mensagem)) << recusa->mensagem.toStdString();
            EXPECT_EQ(recusa->campo, k.campo);
        }
    }
}

TEST_F(StaffTest, FuncionarioVirtualRecebeOQueFaltaSemRecusa)
{
    pessoa(5, "Robo Dolmex", "", "sexo='',tipo='',email=''");
    auto ds = Abrir("id_vendedor=5");
    // The check writes the missing values into this same row, so the dataset goes into edit state
    // first and the fields are read from it afterwards.
    ds->edit();
    // Every required-field setting of the people's own data is on: a virtual employee skips them.
    const auto ligada = [](const QString& c) {
        // These two settings stay off, so the test does not settle what happens to a virtual
        // employee when they are on.
        return c != "vendedorobrigaadmissao" && c != "vendedorobrigaemailempresa";
    };
    const auto recusa = VerificarVendedor(*ds, {"LOJA"}, ligada, QDate(2025, 3, 1));
    // The streamed text is evaluated only when the expectation fails, which is just when there is
    // a refusal to read.
    EXPECT_FALSE(recusa) << recusa->mensagem.toStdString();
    EXPECT_EQ(ds->fieldByName("tipo").asString(), "Funcionario virtual");
    EXPECT_EQ(ds->fieldByName("profissao").asString(), "Funcionario virtual");
    EXPECT_EQ(ds->fieldByName("setor").asString(), "LOJA");
    // The birthday is filled with the date handed to the check, not with one read from the clock.
    EXPECT_EQ(ds->fieldByName("aniversario").asDate(), QDate(2025, 3, 1));
    EXPECT_FALSE(ds->fieldByName("email").asString().isEmpty());
}

TEST_F(StaffTest, RenomearPercorreAsTabelasNumaSoUnidade)
{
    db->exec("insert into venda (numero,vendedor) values ('VN-1','Ana')");
    db->exec("insert into os (numero,vendedor) values ('OS-1','Ana')");
    db->exec("insert into cliente (fantasia,vendedor) values ('CLI','Ana')");
    // Both rows carry the name 'Ana' in cliente, but only type 5 is a commission. Type 2 belongs
    // to a customer who happens to have the same name and must keep it.
    db->exec("insert into recpag (documento,cliente,tipo) values ('C5','Ana',5),('C2','Ana',2)");
    {
        // The block ends the life of the scripted progress after the first rename; the failing
        // rename further down runs without it.
        ScopedScriptedProgress progresso;
        RenomearVendedor("Ana", "Ana Paula");
        // Every table is told while it runs.
        const QStringList avisos = AvisosDaRenomeacao(progresso);
        EXPECT_EQ(avisos.first(), "Alterando Vendedor no Movimento de Estoque. Aguarde um Instante !!!");
        EXPECT_TRUE(avisos.contains("Alterando Vendedor em Comissões. Aguarde um Instante !!!"));
        EXPECT_TRUE(avisos.contains("Alterando Vendedor em Clientes potencial. Aguarde um Instante !!!"));
        // The last notice is an empty text, so no table's message is left as the final one.
        EXPECT_EQ(avisos.last(), "");
    }
    EXPECT_EQ(count("select count(*) from venda where vendedor='Ana Paula'"), 1);
    EXPECT_EQ(count("select count(*) from os where vendedor='Ana Paula'"), 1);
    EXPECT_EQ(count("select count(*) from cliente where vendedor='Ana Paula'"), 1);
    EXPECT_EQ(value("select group_concat(concat(documento,':',cliente) order by documento) from recpag"),
              "C2:Ana,C5:Ana Paula")
        << "only commissions follow the name";

    // A table that refuses the change undoes every rename before it.
    db->exec("create trigger recusa_clipot before update on clipot for each row "
             "signal sqlstate '45000' set message_text='recusado'");
    // The trigger fires per updated row, so clipot needs a row with the old name for the rename to
    // fail there.
    db->exec("insert into clipot (vendedor) values ('Ana Paula')");
    EXPECT_THROW(RenomearVendedor("Ana Paula", "Ana P"), SqlError);
    EXPECT_EQ(count("select count(*) from venda where vendedor='Ana Paula'"), 1);
    EXPECT_EQ(count("select count(*) from cliente where vendedor='Ana Paula'"), 1);
}

TEST_F(StaffTest, LoginsDeQuemNaoPodeEntrarSaoEncerrados)
{
    pessoa(1, "Ativo", "ATIVO", "direitosenha='h'");
    pessoa(2, "Demitido", "DEMITIDO", "direitosenha='h',demissao='2024-01-01'");
    pessoa(3, "Sem Senha", "SEMSENHA", "direitosenha=''");
    // On 1 March 2025 this holiday, 20 February to 10 March, is still running, so the login is
    // closed. The next person's ended on 31 January, so that login stays. With the dismissed
    // person and the one without a password, three logins go.
    pessoa(4, "Em Ferias", "FERIAS", "direitosenha='h',feriasinicio='2025-02-20',feriasfim='2025-03-10'");
    pessoa(5, "Voltou", "VOLTOU", "direitosenha='h',feriasinicio='2025-01-01',feriasfim='2025-01-31'");
    for (const char* u : {"ATIVO", "DEMITIDO", "SEMSENHA", "FERIAS", "VOLTOU"})
        db->exec(QString("insert into usuario (usuario) values ('%1')").arg(u));
    EXPECT_EQ(EncerrarLoginsSemAcesso(QDate(2025, 3, 1)), 3);
    EXPECT_EQ(value("select group_concat(usuario order by usuario) from usuario"), "ATIVO,VOLTOU");
}

TEST_F(StaffTest, ExclusaoRecusadaPorComissoesEDocumentosEDepoisApagaTudoDaPessoa)
{
    pessoa(1, "Ana", "ANA");
    pessoa(2, "Bia", "BIA");
    for (const QString tipo : {"1", "3", "5", "6"}) {
        // The table is emptied in each turn so that the document named in the message can only
        // come from the type being tried.
        db->exec("delete from recpag");
        db->exec("insert into recpag (documento,cliente,tipo) values ('D" + tipo + "','Ana'," + tipo + ")");
        EXPECT_TRUE(VerificarExclusaoVendedor("Ana").contains("Comissões Pagar / Pagas [D" + tipo + "]"))
            << tipo.toStdString();
    }
    db->exec("delete from recpag");
    db->exec("insert into recpag (documento,cliente,tipo) values ('R2','Ana',2)");
    // An empty text means that nothing stands in the way of the deletion.
    EXPECT_EQ(VerificarExclusaoVendedor("Ana"), "")
        << "a receivable of a customer of that name is no commission";
    db->exec("insert into venda (numero,vendedor) values ('VN-9','Ana')");
    EXPECT_TRUE(VerificarExclusaoVendedor("Ana").contains("Movimento de Estoque [VN-9]"));

    db->exec("insert into visiemp (descricao,apelido) values ('LOJA','ANA'),('LOJA','BIA')");
    db->exec("insert into vensenblob (id_vendedor,nome,status) values (1,'vendaver','T'),(2,'vendaver','T')");
    // The three arguments are three keys to the same person: recno for vendedor, the nickname for
    // visiemp and the number for vensenblob. The sale VN-9 is still there and the deletion goes
    // through, so ExcluirVendedor does not repeat the check; callers must run
    // VerificarExclusaoVendedor first.
    ExcluirVendedor(value("select recno from vendedor where id_vendedor=1"), "ANA", "1");
    EXPECT_EQ(value("select group_concat(apelido) from vendedor"), "BIA");
    EXPECT_EQ(value("select group_concat(apelido) from visiemp"), "BIA");
    EXPECT_EQ(value("select group_concat(id_vendedor) from vensenblob"), "2");
}

TEST(FiltroVendedorTest, CondicaoEDescricaoCrescemOuRecomecamComoOPainel)
{
    struct Caso
    {
        CriteriosVendedor k;
        QString condicao;
        QString descricao;
    };
    // Only active people are wanted by default, which is why this filter gains the demissao
    // condition without asking for it. Its description also starts over at "(Ativos)" and drops
    // the name.
    CriteriosVendedor nome;
    nome.nome = "Jo";
    CriteriosVendedor ambos;
    // Active and dismissed together mean everybody, so neither a condition nor a description is
    // left.
    ambos.demitido = true;
    CriteriosVendedor funcaoApelido;
    funcaoApelido.funcao = "VEND";
    funcaoApelido.apelido = "O'BRIEN";
    CriteriosVendedor curinga;
    curinga.ativo = false;
    // A typed % or _ must match itself, while the % added at the end stays a wildcard. The
    // backslash is doubled in the SQL text because the string literal consumes one level before
    // LIKE reads the other.
    curinga.nome = "50%";
    curinga.setor = "A_B";
    CriteriosVendedor aniversario;
    aniversario.ativo = false;
    aniversario.aniversarioInicio = "10/03";
    aniversario.aniversarioFim = "20/04";
    // A date mask with nothing typed in counts as no date, so no admission range may appear in the
    // condition.
    aniversario.admissaoInicio = "  /  /    ";
    aniversario.mesAdmissao = "03";
    CriteriosVendedor empresas;
    empresas.demitido = true;
    empresas.empresasVisiveis = {"LOJA", "D'AVILA"};
    // Birthdays are compared as month*100+day: 10/03 becomes 310 and 20/04 becomes 420. The
    // visible companies narrow the condition but are not mentioned in the description.
    const Caso casos[] = {
        {empresas, "empresa in ('LOJA','D\\'AVILA')", ""},
        {nome, "Nome like 'Jo%' and (demissao is null or demissao='')", "(Ativos)"},
        {ambos, "", ""},
        {funcaoApelido,
         "(demissao is null or demissao='') and Tipo like 'VEND%' and apelido like 'O\\'BRIEN%'",
         "(Apelido=O'BRIEN)"},
        {curinga, "Nome like '50\\\\%%' and setor like 'A\\\\_B%'", "(Nome=50%)(Setor=A_B)"},
        {aniversario,
         "(month(aniversario)*100+dayofmonth(aniversario)) between 310 and 420 and month(admissao)='03'",
         "(Aniversário>=10/03)(Aniversario<=20/04)(Mês Admissão<=03)"},
    };
    for (const Caso& c : casos) {
        const FiltroVendedorMontado m = MontarFiltroVendedor(c.k);
        EXPECT_EQ(m.condicao, c.condicao);
        EXPECT_EQ(m.descricao, c.descricao);
    }
}

TEST_F(StaffTest, FiltroDeAniversarioPegaOsDiasEntreAsDuasDatas)
{
    pessoa(1, "Ana", "ANA", "aniversario='1990-03-25'");
    pessoa(2, "Bia", "BIA", "aniversario='1992-02-29'");
    pessoa(3, "Caio", "CAIO", "aniversario='1985-12-31'");
    pessoa(4, "Dani", "DANI", "aniversario='1980-01-05'");
    pessoa(5, "Edu", "EDU", "aniversario='1991-03-09'");
    pessoa(6, "Fabi", "FABI", "aniversario='1993-04-20'");
    struct Caso
    {
        const char* de;
        const char* ate;
        const char* apelidos;
    };
    // As month*100+day, Ana is 325 and Fabi 420, inside 310 to 420, while Edu at 309 falls just
    // outside. In the range from 1220 to 110 the start is above the end, so it must take Caio at
    // 1231 and Dani at 105 from either side of the new year.
    const Caso casos[] = {
        {"10/03", "20/04", "ANA,FABI"},  // a later day of the first month, the last day itself
        {"28/02", "01/03", "BIA"},       // 29 February
        {"20/12", "10/01", "CAIO,DANI"}, // across the turn of the year
        {"09/03", "09/03", "EDU"},       // one day
        {"01/05", "30/11", ""},          // nobody
    };
    for (const Caso& c : casos) {
        CriteriosVendedor k;
        k.ativo = false;
        k.aniversarioInicio = c.de;
        k.aniversarioFim = c.ate;
        const FiltroVendedorMontado m = MontarFiltroVendedor(k);
        // group_concat over no rows gives null; coalesce turns it into the empty text that the
        // last case expects.
        EXPECT_EQ(value("select coalesce(group_concat(apelido order by apelido),'') from vendedor where " +
                        m.condicao),
                  QString(c.apelidos))
            << c.de << "-" << c.ate;
    }
}

TEST_F(StaffTest, DespesasTrabalhistasSomamSoOsAtivosComSalario)
{
    pessoa(1, "Ana", "ANA", "salario=1000,fgts=80,alimentacao=200");
    pessoa(2, "Bia", "BIA", "salario=3000,inss=300");
    pessoa(3, "Caio", "CAIO", "salario=9000,demissao='2024-01-01'");
    pessoa(4, "Dani", "DANI", "salario=0,alimentacao=500");
    // Ana costs 1000+80+200=1280 and Bia 3000+300=3300. Caio is dismissed and Dani has no salary,
    // so both are left out, even with Dani's 500 for food.
    EXPECT_EQ(
        value("select group_concat(concat(nome,':',round(total)) order by total desc separator ' ') from (" +
              SqlDespesasTrabalhistas(false) + ") t"),
        "Bia:3300 Ana:1280");
    // With true the charges are left out: Ana falls to 1000+200=1200, Bia to 3000, and the fgts
    // column reads 0.
    EXPECT_EQ(value("select group_concat(concat(nome,':',round(total),':',round(fgts)) order by total desc "
                    "separator ' ') from (" +
                    SqlDespesasTrabalhistas(true) + ") t"),
              "Bia:3000:0 Ana:1200:0");
}

TEST(TipoPessoaTest, DecideNaOrdemDaLegenda)
{
    // The order decides: the virtual name wins over a dismissal date, and a dismissal date wins
    // over the arguments after it.
    EXPECT_EQ(TipoDaPessoa("Robo Dolmex", "01/01/2020", 10, "", "h"), TipoPessoa::Virtual);
    EXPECT_EQ(TipoDaPessoa("Ana", "01/01/2020", 10, "", "h"), TipoPessoa::Demitido);
    EXPECT_EQ(TipoDaPessoa("Ana", "", 10, "Analise", "h"), TipoPessoa::FuncionarioUsuario);
    EXPECT_EQ(TipoDaPessoa("Ana", "", 10, "", ""), TipoPessoa::Funcionario);
    // "Analise" makes a freelancer only when the number before it is 0; with 10, as above, the
    // same text changes nothing.
    EXPECT_EQ(TipoDaPessoa("Ana", "", 0, "Analise", "h"), TipoPessoa::Freelancer);
    EXPECT_EQ(TipoDaPessoa("Ana", "", 0, "", "h"), TipoPessoa::FuncionarioUsuario);
    EXPECT_EQ(CodigoVendedor("7"), "0007");
    // A blank number gives an empty code, not "0000".
    EXPECT_EQ(CodigoVendedor(" "), "");
}

TEST_F(StaffTest, ListagemSinteticaMostraSalarioSoAoSupervisor)
{
    pessoa(1, "Ana", "ANA", "salario=1500,admissao='2024-02-01'");
    auto ds = Abrir("1=1");
    for (const bool supervisor : {false, true}) {
        // A new listing is built in each turn over the same dataset, so columns of the first turn
        // cannot show up in the second.
        TGenerico01 lista(*ds);
        ColunasListagemSintetica(lista, supervisor);
        QStringList cabecalhos;
        for (const auto& c : lista.Colunas)
            cabecalhos << c.cabecalho;
        EXPECT_EQ(cabecalhos.contains("Salário"), supervisor);
        EXPECT_NO_THROW(lista.Montar()) << "every column is a field of the list";
    }
}
