/*
 * Checks the rules for sales prospects against database tables: numbering, conversion into a
 * customer, stand-by, filtering, text import, the e-mail list, validation and saving. A shared
 * fixture prepares the tables, a list of the user's companies and a fixed clock, and adds helpers
 * that insert prospects by plain SQL. Cases put rows in place, call a rule on the shared
 * connection and compare both its return value and the rows left in the tables. Refusals are
 * tested with their side effects, so a rule that reports an error but has already written
 * something fails.
 */
#include "organizer/cliente_potencial_regras.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "support/zefra_test.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test starts from the tables and the clock set here, and the rows it adds are its own to
// prepare. Values such as the inclusion time expected after a save depend on this clock, so
// changing it means changing those expectations too.
class ProspectoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; } // the user's companies and salespeople lists
    // The base set-up comes first and the fixture's own statements follow; TearDown goes the
    // opposite way, dropping the company table before the base class finishes.
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"clipot", "clistdby", "cliente", "venda", "os"});
        tabelasVazias({"cfblob"}); // every setting off unless a case turns it on
        // A fixed moment instead of the real clock, so that stored times can be compared exactly,
        // as with '2026-12-14 10:00:00' in the saving test.
        agora = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
        // The companies this workstation's user may work for: one.
        QvDbGlobal().Tmp.execute("create table " + EmpresasDoUsuario() + " (Descricao varchar(15))");
        // LOJA is the one company that validation accepts in these tests; 'OUTRA' is refused
        // because it is not in this table.
        QvDbGlobal().Tmp.execute("insert into " + EmpresasDoUsuario() + " values ('LOJA')");
    }
    void TearDown() override
    {
        QvDbGlobal().Tmp.execute("drop table if exists " + EmpresasDoUsuario());
        ZefraTest::TearDown();
    }
    // The machine code at the end of the name keeps workstations apart. SetUp and TearDown both
    // take the name from here, so the table created is the table dropped.
    static QString EmpresasDoUsuario() { return "tempempresav" + CodigoMaquina; }
    Connection& rede() { return QvDbGlobal().Rede; }
    qint64 prospecto(const QString& fantasia, const QString& extra = {})
    {
        db->exec("insert into clipot (fantasia,nome,id_cliente,fonecomercial,celular" +
                 QString(extra.isEmpty() ? "" : ",") + extra.section('=', 0, 0) + ") values (" +
                 ColocarAspas(fantasia) + "," + ColocarAspas(fantasia) + ",7,'1111','2222'" +
                 (extra.isEmpty() ? "" : "," + extra.section('=', 1)) + ")");
        // The highest recno identifies the row just inserted, since the test is the only one
        // adding prospects at that moment.
        return value("select max(recno) from clipot").toLongLong();
    }
    QDateTime agora;
};

// The second call runs on another connection and no prospect is inserted between the two, so the
// first number has to be taken by the call itself. With 41 as the highest id_cliente, the answers
// are 42 and then 43.
TEST_F(ProspectoTest, NumeroNovoVemDoContadorAtomico)
{
    prospecto("Padaria Sol");
    db->exec("update clipot set id_cliente=41");
    auto segunda = db->connect();
    const qint64 a = NovoIdProspecto(rede());
    const qint64 b = NovoIdProspecto(*segunda);
    EXPECT_EQ(a, 42);
    EXPECT_EQ(b, 43);
}

// An empty return means converted. The prospect must leave clipot and appear in cliente with its
// e-mail, active and with a number of its own; the apostrophe in the name shows that it survives
// the quoting on the way.
TEST_F(ProspectoTest, ConverterEmClienteNumaSoUnidade)
{
    const qint64 recno = prospecto("D'Ávila Ltda", "email='contato@davila.com'");
    // Conversion refuses a blank company, and the helper does not fill that column.
    db->exec("update clipot set empresa='LOJA'");
    EXPECT_EQ(ConverterEmCliente(rede(), recno, agora), "");
    EXPECT_EQ(count("select count(*) from clipot"), 0);
    EXPECT_EQ(value("select concat(fantasia,'|',email,'|',ativo) from cliente where fantasia like 'D%'"),
              QString::fromUtf8("D'Ávila Ltda|contato@davila.com|S"));
    EXPECT_GT(value("select id_cliente from cliente where fantasia like 'D%'").toInt(), 0);

    // A customer of that name already exists: nothing is written, the prospect stays.
    const qint64 outro = prospecto("D'Ávila Ltda");
    EXPECT_FALSE(ConverterEmCliente(rede(), outro, agora).isEmpty());
    EXPECT_EQ(count("select count(*) from clipot"), 1);
    EXPECT_EQ(count("select count(*) from cliente where fantasia like 'D%'"), 1);
}

// The customer registry's demands on the new customer are tested before the conversion: a refused
// prospect stays where it is and no customer is written.
TEST_F(ProspectoTest, ConversaoRecusadaPelasExigenciasDoCadastroDeClientes)
{
    // Deleting before inserting leaves a single row per setting name, whatever earlier cases
    // switched on.
    auto opcao = [this](const QString& nome, bool ligada) {
        db->exec("delete from cfblob where nome='" + nome + "'");
        db->exec("insert into cfblob (nome,status) values ('" + nome + "','" + (ligada ? "T" : "F") + "')");
    };
    // One customer has a CPF and a null CNPJ, the other an empty CPF and a CNPJ. Prospects without
    // either document must still convert, so blanks in the registry may not count as duplicates.
    db->exec("insert into cliente (fantasia,cpf,cgc) values ('JA CLIENTE','529.982.247-25',null),"
             "('OUTRO','','11.222.333/0001-81')");
    // Each case fills one prospect, switches on at most one setting and gives the exact message
    // expected. An empty opcao means that no setting is touched.
    const struct
    {
        const char* nome;
        const char* colunas; // the prospect's columns "name=value,..."
        const char* opcao;   // the setting switched on for the case
        QString recusa;      // empty: converted
    } casos[] = {
        {"CPF or CNPJ required", "empresa='LOJA'", "ClienteCpfObriga",
         "CPF não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório "
         "!!!"},
        {"no company", "empresa=''", "", "empresa não pode ficar em branco !!!"},
        {"address required", "empresa='LOJA'", "ClienteEnderecoObriga",
         "Endereço não pode ficar em Branco, você pode definir na configuração se este campo deve ser "
         "Obrigatório !!!"},
        {"state registration asked only with a CNPJ", "empresa='LOJA'", "clienteinscricaoestadualobriga", ""},
        {"state registration of a company", "empresa='LOJA',cgc='45.997.418/0001-53'",
         "clienteinscricaoestadualobriga",
         "Inscrição Estadual não pode ficar em Branco, você pode definir na configuração se este campo deve "
         "ser Obrigatório !!!"},
        {"origin of referral required", "empresa='LOJA'", "clienteorigemindicacaoobriga",
         "Origem de Indicação não pode ficar em Branco, você pode definir na configuração se este campo deve "
         "ser Obrigatório !!!"},
        {"CPF of a customer", "empresa='LOJA',cpf='529.982.247-25'", "",
         "[529.982.247-25] já cadastrado em cliente !!!"},
        {"CNPJ of a customer", "empresa='LOJA',cgc='11.222.333/0001-81'", "",
         "[11.222.333/0001-81] já cadastrado em cliente !!!"},
        {"CPF of a customer where repeated ones are allowed", "empresa='LOJA',cpf='529.982.247-25'",
         "clientepermitecpfigual", ""},
    };
    // Numbers the prospects so that no name repeats: a converted one stays in cliente, and a later
    // case with the same name would be refused for that reason instead of its own.
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Turns off in the table whatever the previous case had switched on. The copy held by
        // Settings() is reset separately at the end of each turn.
        db->exec("update cfblob set status='F'");
        if (*caso.opcao) {
            opcao(caso.opcao, true);
            Settings().set(caso.opcao, true);
        }
        const QString fantasia = "PROSPECTO " + QString::number(++n);
        // Inserted without the helper because a case may set several columns, which the update
        // below applies as one list.
        db->exec("insert into clipot (fantasia,nome) values (" + ColocarAspas(fantasia) + "," +
                 ColocarAspas(fantasia) + ")");
        const QString recno = value("select max(recno) from clipot");
        db->exec("update clipot set " + QString::fromUtf8(caso.colunas) + " where recno=" + recno);
        // Counted anew in each turn, because the customers created by accepted cases remain for
        // the following ones.
        const int clientes = count("select count(*) from cliente");
        EXPECT_EQ(ConverterEmCliente(rede(), recno.toLongLong(), agora), caso.recusa);
        EXPECT_EQ(count("select count(*) from cliente"), clientes + (caso.recusa.isEmpty() ? 1 : 0));
        EXPECT_EQ(count("select count(*) from clipot where recno=" + recno), caso.recusa.isEmpty() ? 0 : 1);
        // Without this the setting would stay on in memory and the next case could be refused by
        // the wrong demand.
        if (*caso.opcao)
            Settings().set(caso.opcao, false);
    }
    // A customer of the same Nome Fantasia.
    const qint64 mesmoNome = prospecto("JA CLIENTE", "empresa='LOJA'");
    EXPECT_EQ(ConverterEmCliente(rede(), mesmoNome, agora), "[JA CLIENTE] já cadastrado em cliente !!!");
}

// A prospect named in a sale cannot go to stand-by. The free one moves to clistdby with its two
// phones joined as 1111/2222; the used one is refused with the number of the sale in the message,
// and must neither be copied nor leave clipot.
TEST_F(ProspectoTest, StandByRecusadoNaoDeixaCopia)
{
    const qint64 livre = prospecto("Mercado Azul");
    const qint64 usado = prospecto("Bar do Zé");
    db->exec("insert into venda (numero,cliente) values ('VN-00000001/a0','Bar do Zé')");

    EXPECT_EQ(ColocarEmStandBy(rede(), livre, agora), "");
    EXPECT_EQ(value("select concat(fantasia,'|',fonecomercial) from clistdby"), "Mercado Azul|1111/2222");

    EXPECT_TRUE(ColocarEmStandBy(rede(), usado, agora).contains("VN-00000001/a0"));
    EXPECT_EQ(count("select count(*) from clistdby"), 1);
    // The query needs no condition: the free prospect has left the table, so the refused one is
    // the only row.
    EXPECT_EQ(value("select fantasia from clipot"), "Bar do Zé");
    EXPECT_TRUE(ProspectoEmUso(rede(), "Mercado Azul").isEmpty());
}

// Runs the condition built from each filter against two prospects, checking both the rows found
// and the description shown for the filter.
TEST_F(ProspectoTest, FiltroComValoresEscapados)
{
    prospecto("O'Neil Pet");
    prospecto("Ótica Centro");
    // Birthdays are kept as day/month text. Only the second prospect gets a CNPJ, and a mere '12'
    // is enough for the filter to take it as a company.
    db->exec("update clipot set cidade='Niterói', aniversario='05/03', historico='cliente antigo' where "
             "fantasia='O''Neil Pet'");
    db->exec("update clipot set aniversario='31/12', cgc='12' where fantasia='Ótica Centro'");
    // The inclusion times sit at 09:00 on 1 December and 10:00 on 15 December, on either side of
    // the bounds used in the cases.
    db->exec("update clipot set inclusao='2026-12-01 09:00:00' where fantasia='O''Neil Pet'");
    db->exec("update clipot set inclusao='2026-12-15 10:00:00' where fantasia='Ótica Centro'");
    struct Caso
    {
        FiltroProspecto filtro;
        QString descricao;
        QStringList achados;
    };
    // Builds a filter with only the fields the case sets; the others keep their defaults and must
    // not restrict the search.
    auto filtro = [](auto preencher) {
        FiltroProspecto f;
        preencher(f);
        return f;
    };
    // Text with quotes is searched literally: "x' or '1'='1" finds nobody, yet the description
    // repeats it as typed. An upper bound of 01/12/2026 still finds the row of 09:00 that day,
    // also when the time part holds only an empty mask, while 08:59 leaves it out. A lower bound
    // of 09:30 on the same day excludes it as well.
    const Caso casos[] = {
        {{}, "", {"O'Neil Pet", "Ótica Centro"}},
        {filtro([](auto& f) { f.fantasia = "O'Ne"; }), "(Nome=O'Ne)", {"O'Neil Pet"}},
        {filtro([](auto& f) { f.fantasia = "x' or '1'='1"; }), "(Nome=x' or '1'='1)", {}},
        {filtro([](auto& f) { f.observacao = "antigo"; }), "(Obs=antigo)", {"O'Neil Pet"}},
        {filtro([](auto& f) { f.tipoPessoa = "Juridica"; }), "(Pessoa Jurídica)", {"Ótica Centro"}},
        // Inclusion bounds with and without their time: a date alone is the whole day.
        {filtro([](auto& f) { f.inicioInclusao = "10/12/2026"; }),
         "(Inclusão>=10/12/2026)",
         {"Ótica Centro"}},
        {filtro([](auto& f) { f.fimInclusao = "01/12/2026"; }), "(Inclusão<=01/12/2026)", {"O'Neil Pet"}},
        {filtro([](auto& f) { f.fimInclusao = "01/12/2026   :  "; }),
         "(Inclusão<=01/12/2026   :  )",
         {"O'Neil Pet"}},
        {filtro([](auto& f) { f.inicioInclusao = "01/12/2026 09:30"; }),
         "(Inclusão>=01/12/2026 09:30)",
         {"Ótica Centro"}},
        {filtro([](auto& f) { f.fimInclusao = "01/12/2026 08:59"; }), "(Inclusão<=01/12/2026 08:59)", {}},
        {filtro([](auto& f) {
             // 05/03 falls between 1 March and 10 April and 31/12 does not. Birthday bounds leave
             // the description empty.
             f.inicioAniversario = "01/03";
             f.fimAniversario = "10/04";
         }),
         "",
         {"O'Neil Pet"}},
        // A range across the turn of the year.
        {filtro([](auto& f) {
             // The start comes later in the year than the end, so the range covers 20 to 31
             // December plus 1 to 5 January: 31/12 is in, 05/03 is out.
             f.inicioAniversario = "20/12";
             f.fimAniversario = "05/01";
         }),
         "",
         {"Ótica Centro"}},
    };
    for (const Caso& c : casos) {
        // The condition is appended straight after the table name, so it has to bring its own
        // "where", or be empty when nothing is filtered. The ordering by fantasia fixes the
        // sequence that achados is compared in.
        const CondicaoProspecto r = MontarFiltroProspecto(c.filtro);
        SCOPED_TRACE(r.condicao.toStdString());
        EXPECT_EQ(r.descricao, c.descricao);
        QStringList achados;
        for (const auto& l :
             rede().query("select fantasia from clipot " + r.condicao + " order by fantasia").rows)
            achados << *l[0];
        EXPECT_EQ(achados, c.achados);
    }
}

TEST_F(ProspectoTest, ImportaArquivoDeTexto)
{
    struct Caso
    {
        QString linha;
        QString nome;
        QString fone;
    };
    // The line is cut at the first semicolon only, so "Casa;1;2" keeps "1;2" as the phone. Without
    // a semicolon the whole text becomes the phone and the name stays empty.
    const Caso linhas[] = {
        {"Farmácia D'Oeste;(21) 2222-3333", "Farmácia D'Oeste", "(21) 2222-3333"},
        {"Casa;1;2", "Casa", "1;2"},
        {"sem separador", "", "sem separador"},
        {"", "", ""},
    };
    for (const Caso& c : linhas) {
        const LinhaProspecto p = LerLinhaProspecto(c.linha);
        EXPECT_EQ(p.nome, c.nome);
        EXPECT_EQ(p.fone, c.fone);
    }
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath("prospectos.txt"));
    // The literal written below is split after \xe1 because a hexadecimal escape takes in every
    // hex digit that follows, and the "c" of "cia" is one.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // Written on a Windows machine: "á" and the curly quote of its code page (0x92).
    arquivo.write("Farm\xe1"
                  "cia D\x92Oeste;(21) 2222-3333\r\nPadaria Sol;3333\r\n\r\n");
    // Closing flushes the bytes to disk before the import opens the file by its name.
    arquivo.close();
    QString erro;
    QStringList progresso;
    // Three prospects come from three line ends: the blank line counts as one, and the last line
    // end does not start a fourth. The progress callback counts from 0.
    EXPECT_EQ(ImportarProspectos(
                  rede(), arquivo.fileName(), "Farmácia", "JOÃO", agora, erro,
                  [&](int n, const QString& nome) { progresso << QString::number(n) + " - " + nome; }),
              3);
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(progresso.first(), QString::fromUtf8("0 - Farmácia D’Oeste"));
    // The blank line is stored with empty strings, not nulls; a null would make its concat null
    // and drop it from the list. The customer numbers follow the order of the lines.
    EXPECT_EQ(value("select group_concat(concat(fantasia,'|',fonecomercial,'|',vendedor,'|',id_cliente) "
                    "order by recno)"
                    " from clipot"),
              QString::fromUtf8("Farmácia D’Oeste|(21) 2222-3333|JOÃO|1,Padaria Sol|3333|JOÃO|2,||JOÃO|3"));
    // A file that cannot be opened gives 0 and a message in erro, which is how it differs from a
    // file without lines.
    EXPECT_EQ(ImportarProspectos(rede(), pasta.filePath("falta.txt"), "a", "b", agora, erro), 0);
    EXPECT_FALSE(erro.isEmpty());

    // A file whose lines end with a lone CR gives one prospect a line.
    db->exec("delete from clipot");
    QFile so(pasta.filePath("so_cr.txt"));
    ASSERT_TRUE(so.open(QIODevice::WriteOnly));
    so.write("Loja Um;1111\rLoja Dois;2222\r");
    so.close();
    // The failed import above left a message here, and the next check needs to see that this call
    // adds none.
    erro.clear();
    EXPECT_EQ(ImportarProspectos(rede(), so.fileName(), "a", "b", agora, erro), 2);
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(value("select group_concat(concat(fantasia,'|',fonecomercial) order by recno) from clipot"),
              "Loja Um|1111,Loja Dois|2222");
}

// Entries take the form name<address>; and prospects without an e-mail are passed over, so Loja B
// never appears.
TEST_F(ProspectoTest, ListaDeEmail)
{
    prospecto("Loja A", "email='a@x.com'");
    prospecto("Loja B");
    prospecto("Loja C", "email='c@x.com'");
    EXPECT_EQ(ConteudoListaEmail(rede(), {}, "recno"), "Loja A<a@x.com>;Loja C<c@x.com>;");
    EXPECT_EQ(ConteudoListaEmail(rede(), " where fantasia='Loja B'"), "");
    // A list cut to its first rows gives the e-mails of those rows only.
    EXPECT_EQ(ConteudoListaEmail(rede(), {}, "recno", 2), "Loja A<a@x.com>;");
    // The limit counts prospects before those without e-mail are skipped: the first two by recno
    // are Loja A and Loja B, which leaves one entry. Here the descending order puts Loja C first.
    EXPECT_EQ(ConteudoListaEmail(rede(), {}, "fantasia desc", 1), "Loja C<c@x.com>;");
    // The extension is added only when missing. A blank name, or one that leads out of the folder,
    // gives an empty path.
    EXPECT_EQ(ArquivoListaEmail("/loja/txt", "clientes"), "/loja/txt/clientes.txt");
    EXPECT_EQ(ArquivoListaEmail("/loja/txt", "lista.txt"), "/loja/txt/lista.txt");
    EXPECT_EQ(ArquivoListaEmail("/loja/txt", "../../etc/x"), "");
    EXPECT_EQ(ArquivoListaEmail("/loja/txt", "  "), "");
}

} // namespace

namespace {

// Validation answers with nothing when the record is accepted, or else with the column at fault
// and a message for the user.
TEST_F(ProspectoTest, GravarConfereNaOrdemDoCadastro)
{
    tabelas({"agenda"});
    const qint64 existente = prospecto("Pet Feliz");
    struct Caso
    {
        RegistroProspecto p;
        // 0 stands for a new prospect. With the recno of an existing one, its own name is not a
        // duplicate: "Pet Feliz" is refused for 0 and accepted for existente.
        qint64 recno;
        const char* campo; // empty: accepted
        const char* trecho;
    };
    // A record that passes every check, so that a case built from it can fail only through the one
    // column it changes.
    const RegistroProspecto base{{"fantasia", "Casa Nova"}, {"nome", "Casa Nova Ltda"}, {"empresa", "LOJA"}};
    auto com = [&base](const QString& coluna, const QString& valor) {
        RegistroProspecto p = base;
        p[coluna] = valor;
        return p;
    };
    // In the CNPJ cases, "isento" is accepted in place of a number and letters are allowed in
    // either case, but the check digits still count: 01de-35 passes and 01DE-53 does not. An empty
    // trecho checks only the column, since any message contains the empty string.
    const Caso casos[] = {
        {base, 0, "", ""},
        {com("empresa", ""), 0, "empresa", "Empresa não pode ficar em branco"},
        {com("empresa", "OUTRA"), 0, "empresa", "Nome da empresa não cadastrado"},
        {com("nome", "Casa D'Ouro"), 0, "nome", ""},
        {com("nome", ""), 0, "nome", "Razão Social"},
        {com("fantasia", ""), 0, "fantasia", "Nome Fantasia"},
        {com("fantasia", "Pet Feliz"), 0, "fantasia", "impossível duplicar"},
        {com("fantasia", "Pet Feliz"), existente, "", ""},
        {com("cpf", "111.111.111-12"), 0, "cpf", "CPF Incorreto"},
        {com("cgc", "11.222.333/0001-00"), 0, "cgc", "CNPJ Incorreto"},
        {com("cgc", "11.222.333/0001-81"), 0, "", ""},
        {com("cgc", "isento"), 0, "", ""},
        {com("cgc", "12.abc.345/01de-35"), 0, "", ""},
        {com("cgc", "12.ABC.345/01DE-53"), 0, "cgc", "CNPJ Incorreto"},
        {com("email", "sem arroba"), 0, "email", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringList(c.p.values()).join('|').toStdString());
        const auto recusa = ValidarProspecto(rede(), c.p, c.recno);
        if (QString(c.campo).isEmpty()) {
            EXPECT_FALSE(recusa) << recusa->mensagem.toStdString();
            // An accepted case has no refusal to look into.
            continue;
        }
        // An assertion, not an expectation, because the lines below dereference the result.
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->campo, c.campo);
        EXPECT_TRUE(recusa->mensagem.contains(QString::fromUtf8(c.trecho))) << recusa->mensagem.toStdString();
    }
}

// Follows one prospect through its creation with recno 0, a rename and later changes that pass
// only some columns.
TEST_F(ProspectoTest, GravarNovoERenomearLevaAgendaEOrcamentos)
{
    tabelas({"agenda"});
    db->exec("update clipot set id_cliente=0");
    // Three stored values differ from what is given here: "isento" becomes a null CNPJ, the
    // birthday 05/03 is derived from the birth date, and the inclusion time is taken from agora.
    RegistroProspecto p{{"fantasia", "Casa D'Ouro"},
                        {"nome", "Casa"},
                        {"empresa", "LOJA"},
                        {"cgc", "isento"},
                        {"nascimento", "05/03/1980"}};
    const qint64 recno = GravarProspecto(rede(), p, 0, agora);
    EXPECT_EQ(
        value("select concat(fantasia,'|',coalesce(cgc,'nulo'),'|',aniversario,'|',id_cliente,'|',inclusao)"
              " from clipot where recno=" +
              QString::number(recno)),
        QString::fromUtf8("Casa D'Ouro|nulo|05/03|1|2026-12-14 10:00:00"));

    // The rename must reach the entry still to come, which has no end, and leave the finished one
    // of 1 December under the old name. Likewise the os row of tipo 3 follows the new name, while
    // the one of tipo 1 and the sale keep the name they were made with.
    db->exec("insert into agenda (fantasia,datainicio) values ('Casa D''Ouro','2026-12-15 10:00:00')");
    db->exec("insert into agenda (fantasia,datainicio,datafim) values ('Casa D''Ouro','2026-12-01 10:00:00',"
             "'2026-12-01 11:00:00')");
    db->exec("insert into os (numero,cliente,tipo) values ('OR-1','Casa D''Ouro','3'),('OS-2','Casa "
             "D''Ouro','1')");
    db->exec("insert into venda (numero,cliente) values ('VN-1','Casa D''Ouro')");
    GravarProspecto(rede(), {{"fantasia", "Casa Dourada"}}, recno, agora);
    EXPECT_EQ(value("select group_concat(fantasia order by recno) from agenda"), "Casa Dourada,Casa D'Ouro");
    EXPECT_EQ(value("select group_concat(cliente order by numero) from os"), "Casa Dourada,Casa D'Ouro");
    EXPECT_EQ(value("select cliente from venda"), "Casa D'Ouro");
    EXPECT_EQ(value("select fantasia from clipot where recno=" + QString::number(recno)), "Casa Dourada");
    // A CNPJ, date or value emptied in a change is stored as none, not kept nor refused by the server.
    db->exec("update clipot set cgc='11.222.333/0001-81',concorrentevalor=5 where recno=" +
             QString::number(recno));
    // The coalesce calls make each null visible as a word; without them concat_ws would silently
    // skip it.
    GravarProspecto(rede(), {{"cgc", "isento"}, {"nascimento", " "}, {"concorrentevalor", ""}}, recno, agora);
    EXPECT_EQ(value("select concat_ws('|',coalesce(cgc,'nulo'),coalesce(nascimento,'nula'),"
                    "coalesce(concorrentevalor,'nulo')) from clipot where recno=" +
                    QString::number(recno)),
              "nulo|nula|nulo");
    // An alphanumeric CNPJ typed in lower case is stored as the Receita writes it.
    GravarProspecto(rede(), {{"cgc", "12.abc.345/01de-35"}}, recno, agora);
    EXPECT_EQ(value("select cgc from clipot where recno=" + QString::number(recno)), "12.ABC.345/01DE-35");
}

// A change writes and logs only the columns whose value changed, each with its old and new value.
TEST_F(ProspectoTest, AlteracaoGravaERegistraSoOQueMudou)
{
    tabelas({"agenda"});
    // The log table is created for the real current date, not for agora, and NomeTabelaLog is
    // pointed at it before saving so that the entries land where the test reads them.
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(log);
    NomeTabelaLog = log;
    const qint64 recno = prospecto("Casa Azul", "cidade='Niterói'");
    db->exec(
        "update clipot set concorrentevalor=12.5,nascimento='1980-03-05',aniversario='05/03' where recno=" +
        QString::number(recno));
    // Only bairro really changes. "12,50" and 05/03/1980 are the stored 12.5 and 1980-03-05
    // written the way a user types them, so the comparison has to go by value and not by text.
    GravarProspecto(rede(),
                    {{"fantasia", "Casa Azul"},
                     {"cidade", "Niterói"},
                     {"bairro", "Icaraí"},
                     {"concorrentevalor", "12,50"},
                     {"nascimento", "05/03/1980"}},
                    recno, agora);
    EXPECT_EQ(value("select bairro from clipot where recno=" + QString::number(recno)), "Icaraí");
    const QString detalhe =
        value("select group_concat(detalhe) from " + log + " where operacao='Alteração Arquivo'");
    // The helper left bairro unset, and such an old value is logged as empty parentheses.
    EXPECT_TRUE(detalhe.contains("Campo [bairro] () ==>  (Icaraí)")) << detalhe.toStdString();
    EXPECT_TRUE(detalhe.contains("Alteração Clipot (Registro=" + QString::number(recno) + ")"))
        << detalhe.toStdString();
    // The birthday is in the list although it was not passed: being derived from an unchanged
    // birth date, it must not be logged either.
    for (const char* igual :
         {"[fantasia]", "[cidade]", "[concorrentevalor]", "[nascimento]", "[aniversario]"})
        EXPECT_FALSE(detalhe.contains(igual)) << igual << "\n" << detalhe.toStdString();
    // Nothing changed: nothing is logged.
    const int linhas = count("select count(*) from " + log);
    GravarProspecto(rede(), {{"cidade", "Niterói"}}, recno, agora);
    EXPECT_EQ(count("select count(*) from " + log), linhas);
}

} // namespace
