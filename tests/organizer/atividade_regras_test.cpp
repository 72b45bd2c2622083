/*
 * Runs the activity rules against a test database and checks both the refusal text they return and
 * the rows they leave. An inclusion writes a header in `atendcli` and one entry per role in
 * `andamat`; forwarding, comments, capture and conclusion then change those entries, and a
 * finished activity moves to `concluid` and `andamhs`. An empty refusal means the operation was
 * accepted. The rules take the current time as an argument, so expected dates are computed from
 * the fixture's `agora`. The logged-in user's code and the list of rights are global state, so a
 * test must set them before the call that reads them.
 */
#include "organizer/atividade_regras.h"
#include "organizer/listagens_organizador.h"

#include "core/config/settings_files.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/ui/progress_service.h"
#include "support/unidade_pendente.h"
#include "support/zefra_test.h"

#include <QRegularExpression>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The floating notices shown, in order; an empty text closes the notice.
QStringList Avisos(ScopedScriptedProgress& progresso)
{
    QStringList avisos;
    // Reports of other kinds are skipped, so a comparison with this list checks the notices alone
    // and their order. A notice that was opened but not closed shows up as a missing empty text.
    for (const ScriptedProgress::Report& r : progresso->reports)
        if (r.kind == "alert")
            avisos << r.text;
    return avisos;
}

// Seeds the staff and fixes the clock for the tests below. The helpers build an acceptable
// activity, include it as a given user and find one person's entry, so that a test states only
// what differs from the ordinary case.
class AtividadeTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        // The base set-up has to run first: `tabelas` and `db`, used right after it, come from the
        // base class.
        ZefraTest::SetUp();
        tabelas({"atendcli", "andamat", "concluid", "andamhs", "contador", "vendedor", "empresa", "recpag",
                 "hstconta"});
        // Each row stands for a case of the staff lists: ANA and BRUNO are ordinary users, CARLA
        // is a supervisor, DAVI is on vacation from the 10th to the 20th, DOLMEXROBO is an
        // automatic sender, SEMSENHA has no password and SEMSETOR has no sector. Some tests
        // compare whole name lists, so a new row here, or a changed sector, changes their expected
        // values.
        db->exec(
            "insert into vendedor "
            "(id_vendedor,nome,apelido,setor,direitosenha,tipousuario,feriasinicio,feriasfim) values "
            "(41,'Ana','ANA','SUPORTE','x','',null,null),(42,'Bruno','BRUNO','SUPORTE','x','',null,null),"
            "(43,'Carla','CARLA','VENDAS','x','SUPERVISOR',null,null),"
            "(44,'Davi','DAVI','VENDAS','x','','2026-12-10','2026-12-20'),"
            "(45,'Robo','DOLMEXROBO','SUPORTE','x','',null,null),"
            "(46,'Sem','SEMSENHA','VENDAS',null,'',null,null),(47,'Nulo','SEMSETOR','','x','',null,null)");
        // Several expected values hang on this instant: it falls inside DAVI's vacation, gives the
        // `/26` at the end of the activity numbers, and is the base of literal times such as
        // 10:01:00 after a comment made 60 seconds later.
        agora = QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0));
    }
    // The rules receive their connection as an argument, which lets the two-workstation test hand
    // them `outra` instead of this one.
    Connection& rede() { return QvDbGlobal().Rede; }
    // Logs the nickname's row in, as the login does (by its code), and asks the system's test.
    bool supervisor(const QString& apelido)
    {
        // The code stays set after the call. When this helper is used as an argument of a rule,
        // the rule therefore already runs with that user logged in.
        IdVendedorUsuario = value("select id_vendedor from vendedor where apelido=" + ColocarAspas(apelido));
        return UsuarioLogadoSupervisor(rede());
    }
    // Every field the inclusion demands is filled here, with a deadline two days ahead (17/12/2026
    // 10:00). A refusal test can then spoil a single field and know that the text it gets back is
    // about that field.
    NovaAtividade nova(const QString& responsavel = "BRUNO")
    {
        NovaAtividade n;
        n.cliente = "Farmácia Central";
        n.contato = "Zé";
        n.prioridade = "NORMAL";
        n.assunto = "Balcão";
        n.resumoProblema = "Instalação";
        n.prazo = agora.addDays(2);
        n.problema = "instalar o leitor";
        n.responsavel = responsavel;
        return n;
    }
    QString incluir(const QString& usuario = "ANA", NovaAtividade n = {})
    {
        // A blank responsible is read as "no activity given" and the whole of `n` is replaced by
        // the default. The refusal of a blank responsible therefore can't be tested through this
        // helper, and that test calls `IncluirAtividade` directly.
        if (n.responsavel.isEmpty())
            n = nova();
        // The creator is the logged-in user, known by his code (the installation's own staff rows
        // hold the lowest codes, below the fixture's).
        IdVendedorUsuario = value("select id_vendedor from vendedor where apelido='" + usuario + "'");
        const ResultadoAtividade r = IncluirAtividade(rede(), n, usuario, agora, true);
        // The check is an EXPECT because ASSERT macros need a function returning void. After an
        // unexpected refusal the test goes on with whatever number came back, so the first failure
        // reported is the one to look at.
        EXPECT_EQ(r.recusa, QString());
        return r.numero;
    }
    // Gives the record number that the entry rules take as their key. It suits a person with a
    // single entry in the activity: someone who is both creator and follower has two, and the
    // query doesn't choose between them.
    qint64 entrada(const QString& numero, const QString& pessoa, const QString& tabela = "andamat")
    {
        return value("select recno from " + tabela + " where numero='" + numero + "' and atendente='" +
                     pessoa + "'")
            .toLongLong();
    }
    QDateTime agora;
};

TEST_F(AtividadeTest, InclusaoGravaCabecalhoEEntradasDeCadaPapel)
{
    // Three roles are checked at once. ANA's creation record (R) is born seen and concluded,
    // BRUNO's entry as responsible (S) and CARLA's as follower (A) are born unseen and open, and
    // all three carry the deadline. So `ANA:R:1:1:1` reads as person, role, seen, concluded, has
    // deadline. The 50-character contact comes back cut to 40.
    NovaAtividade n = nova();
    n.acompanhantes = {"CARLA", "BRUNO"}; // the responsible ticked as follower too: one entry only
    n.contato = QString(50, 'x');
    const QString numero = incluir("ANA", n);
    // The number is `AT-`, eight digits, a slash and the two-digit year. The listings test relies
    // on this layout when it cuts out the digits by position.
    EXPECT_TRUE(QRegularExpression("^AT-\\d{8}/26$").match(numero).hasMatch()) << numero.toStdString();
    EXPECT_EQ(value("select concat(setor,'|',empresa,'|',atendente,'|',responsavel,'|',length(contato)) from "
                    "atendcli "
                    "where numero='" +
                    numero + "'"),
              "SUPORTE|SUPORTE|ANA|BRUNO|40");
    EXPECT_EQ(
        value("select group_concat(concat(atendente,':',tipo,':',lido is not null,':',fim is not null,':',"
              "prazo is not null) order by atendente) from andamat where numero='" +
              numero + "'"),
        "ANA:R:1:1:1,BRUNO:S:0:0:1,CARLA:A:0:0:1");
    // Two inclusions never share a number.
    EXPECT_NE(incluir(), numero);
}

// The activity's company is the creator's own sector: the logged-in user's row by his code, not the
// first row of his nickname; a user whose row is gone gives the current company.
TEST_F(AtividadeTest, EmpresaDaInclusaoEDaLinhaDoCodigoDoUsuario)
{
    // This gives the nickname ANA two rows, code 41 in SUPORTE and code 90 in FILIAL, so a search
    // by nickname could land on the wrong sector. Code 91 has no row at all and must fall back to
    // `EmpresaUsuario`.
    db->exec("insert into vendedor (id_vendedor,nome,apelido,setor,direitosenha,tipousuario) values "
             "(90,'Ana Paula','ANA','FILIAL','x','')");
    EmpresaUsuario = "LOJA";
    const struct
    {
        const char* id;
        const char* empresa;
    } casos[] = {{"90", "FILIAL"}, {"91", "LOJA"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // The code is set by hand and the rule called directly, because `incluir` would look the
        // code up again from the nickname and undo the case.
        IdVendedorUsuario = c.id;
        const ResultadoAtividade r = IncluirAtividade(rede(), nova(), "ANA", agora, true);
        ASSERT_EQ(r.recusa, QString());
        EXPECT_EQ(value("select empresa from atendcli where numero='" + r.numero + "'"), c.empresa);
    }
}

// Followers ticked by sector are the sector's staff the name list offers: nobody on vacation today,
// no automatic sender, nobody dismissed or without a password; the responsible only once.
TEST_F(AtividadeTest, AcompanhantesPorSetorSaoOsDaListaDeNomes)
{
    // SUPORTE holds ANA, BRUNO and the automatic sender: ANA gets a follower entry besides her
    // creation record, BRUNO keeps only the one he has as responsible, and the sender gets none.
    // VENDAS holds CARLA, DAVI and SEMSENHA: with ANA as user only CARLA is added, since DAVI is
    // on vacation and SEMSENHA has no password.
    const struct
    {
        QStringList setores;
        QString usuario;
        QString entradas;
    } casos[] = {
        {{"SUPORTE"}, "ANA", "ANA:R,ANA:A,BRUNO:S"},
        {{"VENDAS"}, "ANA", "ANA:R,BRUNO:S,CARLA:A"},
        // The user on vacation is in his own name list, so his sector ticks him.
        {{"VENDAS"}, "DAVI", "BRUNO:S,CARLA:A,DAVI:R,DAVI:A"},
    };
    for (const auto& c : casos) {
        NovaAtividade n = nova();
        n.acompanhantes = {"SEMSETOR"}; // replaced by the sectors' staff
        n.setores = c.setores;
        const QString numero = incluir(c.usuario, n);
        // Ordering by record number within a person puts the creation record before the follower
        // entry, so a creator who also follows reads as `ANA:R,ANA:A`.
        EXPECT_EQ(value("select group_concat(concat(atendente,':',tipo) order by atendente,recno) from "
                        "andamat where numero='" +
                        numero + "'"),
                  c.entradas)
            << c.setores.join(',').toStdString() << " " << c.usuario.toStdString();
    }
}

TEST_F(AtividadeTest, InclusaoRecusadaNaoGravaNada)
{
    // A case is one change to an acceptable activity and the refusal it must bring. The texts are
    // compared whole, including the leading comma or space with which the rule returns them.
    struct Caso
    {
        std::function<void(NovaAtividade&)> mudar;
        QString recusa;
    };
    const Caso casos[] = {
        {[](NovaAtividade& n) { n.contato = " "; }, ", Nome do Contato não pode ficar em branco !!!"},
        {[](NovaAtividade& n) { n.prioridade.clear(); }, ", Prioridade não pode ficar em branco !!!"},
        {[](NovaAtividade& n) { n.assunto.clear(); }, ", Assunto não pode ficar em branco !!!"},
        {[](NovaAtividade& n) { n.resumoProblema.clear(); }, ", Atividade não pode ficar em branco !!!"},
        {[](NovaAtividade& n) { n.prazo = {}; }, " a data do Prazo está Incorreta, por favor Verifique."},
        {[](NovaAtividade& n) { n.problema = "  "; },
         ", Descrição da Atividade não pode ficar em branco !!!"},
        {[](NovaAtividade& n) { n.responsavel.clear(); }, ", Responsável não pode ficar em branco !!!"},
    };
    // Each round starts again from a fresh `nova()`, so the faults don't add up and the order in
    // which the rule tests its fields doesn't matter here. Contact and description are given as
    // spaces, not as empty texts, to show that blanks count as not filled.
    for (const Caso& c : casos) {
        NovaAtividade n = nova();
        c.mudar(n);
        EXPECT_EQ(IncluirAtividade(rede(), n, "ANA", agora, true).recusa, c.recusa);
    }
    // Here the responsible is filled in and exists, but his staff row has no sector. The header
    // stores the responsible's sector, so the inclusion is refused with a text that names him.
    EXPECT_EQ(IncluirAtividade(rede(), nova("SEMSETOR"), "ANA", agora, true).recusa,
              ", o setor do responsável está vazio no arquivo de senhas e direitos do usuário, não será "
              "possível definir [SEMSETOR] como Responsável !!!");
    // Counting whole tables is enough because no inclusion in this test is accepted: one row in
    // either table would mean a refusal came after a write.
    EXPECT_EQ(value("select count(*) from atendcli"), "0");
    EXPECT_EQ(value("select count(*) from andamat"), "0");
}

TEST_F(AtividadeTest, InclusaoQueFalhaNoMeioNaoDeixaCabecalhoSemEntradas)
{
    // The entries' insert fails (their table is gone): the header goes back with it.
    db->exec("rename table andamat to andamat_fora");
    // A database failure leaves the rule as an exception, unlike a refused field, which comes back
    // as text in `recusa`. The header and its entries must be written as one unit, or the activity
    // would remain with nobody in charge of it.
    EXPECT_ANY_THROW(IncluirAtividade(rede(), nova(), "ANA", agora, true));
    EXPECT_EQ(value("select count(*) from atendcli"), "0");
}

TEST_F(AtividadeTest, EquipeSemFeriasDemitidosNemRobos)
{
    // DAVI, on vacation, is only in the inclusion's lists, and there only as the user.
    const EquipeOrganizador e = CarregarEquipeOrganizador(rede(), "DAVI", QDate(2026, 12, 15));
    // The inclusion list keeps DAVI because he is the user asking, while the general list leaves
    // him out for his vacation. SEMSETOR appears among the names but adds nothing to the sectors.
    // The automatic sender and the person without a password are in neither list.
    EXPECT_EQ(e.inclusao, QStringList({"ANA", "BRUNO", "CARLA", "DAVI", "SEMSETOR"}));
    EXPECT_EQ(e.nomes, QStringList({"ANA", "BRUNO", "CARLA", "SEMSETOR"}));
    EXPECT_EQ(e.setores, QStringList({"SUPORTE", "VENDAS"}));
    EXPECT_FALSE(CarregarEquipeOrganizador(rede(), "ANA", QDate(2026, 12, 15)).nomes.contains("DAVI"));
    // The last vacation day is the 20th, so on the 21st DAVI is offered again, to other users as
    // well.
    EXPECT_TRUE(CarregarEquipeOrganizador(rede(), "ANA", QDate(2026, 12, 21)).nomes.contains("DAVI"));
}

TEST_F(AtividadeTest, FiltroMontaClausulaComPrivacidade)
{
    const TabelasAtividade abertas;
    // The condition is the tail of a query, appended as it stands to `select ... from atendcli`.
    // That is why it starts with a space and brings its own `where`, `order by` and `limit`. The
    // description is the text shown to the user, with one bracket per criterion.
    struct Caso
    {
        const char* nome;
        FiltroAtividade filtro;
        bool supervisor;
        QString condicao;
        QString descricao;
    };
    FiltroAtividade vazio;
    // The limit of 50 is on by default. A supervisor who turns it off with no other criterion gets
    // an empty condition, without even an order; the date filter below also turns it off but keeps
    // its `order by`, because it has criteria.
    FiltroAtividade sem50;
    sem50.exibir50 = false;
    FiltroAtividade numero;
    numero.numero = "123";
    numero.cliente = "Far";
    FiltroAtividade datas;
    datas.inicioAbertura = QDate(2026, 12, 1);
    datas.fimAbertura = QDate(2026, 12, 31);
    datas.exibir50 = false;
    // What is added for a user who isn't a supervisor. An activity with no private mark, or with
    // 'F', is open to everyone; one marked 'T' is shown only to its creator and its responsible.
    // The outer parentheses keep the `or` terms together when further criteria are joined with
    // `and`.
    const QString priv =
        "(Privado is null or Privado='' or Privado='F' or (Privado='T' and (atendcli.Atendente='ANA' or "
        "Responsavel='ANA')))";
    // The customer is matched from its beginning and the number anywhere: "Far" becomes `'Far%'`
    // and "123" becomes `'%123%'`. The last day of a period is stretched to 23:59:59, otherwise
    // activities opened during that day would be left out.
    const Caso casos[] = {
        {"supervisor sem nada", vazio, true, " order by atendcli.inicio desc limit 0,50", ""},
        {"supervisor sem 50", sem50, true, "", ""},
        {"usuario sem nada", vazio, false, " where " + priv + " order by atendcli.inicio desc limit 0,50",
         ""},
        {"numero em qualquer parte", numero, true,
         " where Cliente like 'Far%' and atendcli.Numero like '%123%' order by atendcli.inicio desc limit "
         "0,50",
         "[Cliente = Far][Número = 123]"},
        {"abertura ate o fim do dia", datas, true,
         " where atendcli.Inicio>='2026-12-01 00:00:00' and atendcli.Inicio<='2026-12-31 23:59:59' order by "
         "atendcli.inicio desc",
         "[Abertura >= 01/12/2026][Abertura <= 31/12/2026]"},
    };
    for (const Caso& c : casos) {
        const CondicaoAtividade r = MontarFiltroAtividade(c.filtro, abertas, "ANA", c.supervisor, agora);
        EXPECT_EQ(r.condicao, c.condicao) << c.nome;
        EXPECT_EQ(r.descricao, c.descricao) << c.nome;
    }
}

TEST_F(AtividadeTest, FiltroPorDiasPegaDaMeiaNoiteAoUltimoSegundo)
{
    // Each activity is opened at `inicio` with its deadline at `prazo`; the filter asks for December.
    struct Caso
    {
        QDateTime inicio;
        QDateTime prazo;
        bool noFiltro;
    };
    const QDate dia1(2026, 12, 1), dia31(2026, 12, 31);
    // The cases sit on the edges of the period. The first instant of 1 December and the last
    // minute of the 31st are inside; midnight of 1 January and the last second of 30 November are
    // outside. Two of the four numbers are therefore expected.
    const Caso casos[] = {
        {QDateTime(dia1, QTime(0, 0, 0)), QDateTime(dia1, QTime(0, 0, 0)), true},
        {QDateTime(dia31, QTime(23, 59, 30)), QDateTime(dia31, QTime(23, 59, 59)), true},
        {QDateTime(dia31.addDays(1), QTime(0, 0, 0)), QDateTime(dia31.addDays(1), QTime(0, 0, 0)), false},
        {QDateTime(dia1.addDays(-1), QTime(23, 59, 59)), QDateTime(dia1.addDays(-1), QTime(23, 59, 59)),
         false},
    };
    QStringList esperadas;
    for (const Caso& c : casos) {
        // The opening time comes from the `agora` given to the inclusion, so moving the fixture's
        // clock is how each activity gets its start. The clock stays at the last case's time for
        // the rest of the test.
        agora = c.inicio;
        NovaAtividade n = nova();
        n.prazo = c.prazo;
        const QString numero = incluir("ANA", n);
        if (c.noFiltro)
            esperadas << numero;
    }
    esperadas.sort();
    const TabelasAtividade abertas;
    FiltroAtividade abertura;
    abertura.inicioAbertura = dia1;
    abertura.fimAbertura = dia31;
    abertura.exibir50 = false;
    FiltroAtividade prazo;
    prazo.inicioPrazo = dia1;
    prazo.fimPrazo = dia31;
    prazo.exibir50 = false;
    for (const FiltroAtividade& f : {abertura, prazo}) {
        const QString condicao = MontarFiltroAtividade(f, abertas, "ANA", true, agora).condicao;
        const QString sql = "select group_concat(numero order by numero) from atendcli" + condicao;
        // The final ordering is cut off because the query returns one aggregated row. The search
        // is for ` order by atendcli`, so the `order by numero` inside `group_concat` isn't
        // touched. Were the ordering absent, `indexOf` would give -1 and `left(-1)` would return
        // the whole text.
        EXPECT_EQ(value(sql.left(sql.indexOf(" order by atendcli"))), esperadas.join(','))
            << qPrintable(condicao);
    }
}

TEST_F(AtividadeTest, PrivadaSoParaEnvolvidosMesmoComTextoMalicioso)
{
    // In the private activity ANA is the creator, BRUNO the responsible and SEMSETOR only a
    // follower. CARLA has no part in it, so when she sees it that can only come from being a
    // supervisor.
    NovaAtividade privada = nova("BRUNO");
    privada.privado = true;
    privada.acompanhantes = {"SEMSETOR"};
    const QString numPrivada = incluir("ANA", privada);
    const QString numPublica = incluir("CARLA", nova("CARLA"));
    const TabelasAtividade abertas;
    // Takes the same path as a screen would: tests whether the user is a supervisor, builds the
    // condition with that answer, loads the tree with the condition and flattens sectors and
    // responsibles into a sorted list of numbers. Privacy is thus checked on the rows that come
    // out, not on the text of the condition.
    auto listadas = [&](const FiltroAtividade& f, const QString& usuario) {
        const bool sup = supervisor(usuario);
        const ArvoreAtividade a = MontarArvoreAtividade(
            rede(), abertas, MontarFiltroAtividade(f, abertas, usuario, sup, agora).condicao, agora);
        QStringList numeros;
        for (const SetorArvore& s : a.setores)
            for (const ResponsavelArvore& r : s.responsaveis)
                for (const NoAtividade& n : r.atividades)
                    numeros << n.numero;
        numeros.sort();
        return numeros;
    };
    FiltroAtividade f;
    QStringList ambas = {numPrivada, numPublica};
    ambas.sort();
    EXPECT_EQ(listadas(f, "ANA"), ambas);                        // the creator
    EXPECT_EQ(listadas(f, "BRUNO"), ambas);                      // the responsible
    EXPECT_EQ(listadas(f, "CARLA"), ambas);                      // a supervisor
    EXPECT_EQ(listadas(f, "SEMSETOR"), QStringList{numPublica}); // a follower only
    // With the person filter and no radio, a follower sees what he has an entry in.
    f.acompanhamento = "SEMSETOR";
    EXPECT_EQ(listadas(f, "SEMSETOR"), QStringList{numPrivada});
    // Typed text that tries to end its value and open the privacy condition finds nothing.
    for (const QString& texto :
         {QString("x' or '1'='1"), QString("x\\' or 1=1 -- "), QString("%' or Privado='T' or '")}) {
        FiltroAtividade m;
        m.cliente = texto;
        // The expected list is empty, not merely without the private activity: the whole text is
        // looked for as a customer name, and none begins with it. The second text puts a backslash
        // before its quote, so the backslash has to be escaped too, or it would cancel the escape
        // of the quote.
        EXPECT_EQ(listadas(m, "SEMSETOR"), QStringList()) << texto.toStdString();
        // The filter is emptied so that the number is tried alone; with the customer still filled,
        // the result would be empty whatever the number did.
        m = {};
        m.numero = texto;
        EXPECT_EQ(listadas(m, "SEMSETOR"), QStringList()) << texto.toStdString();
    }
}

TEST_F(AtividadeTest, PrivadaEscondidaComFiltroDePessoaEmQualquerVisaoEEstado)
{
    // The same private and public activity, with an unseen entry of BRUNO, in both views.
    NovaAtividade privada = nova("BRUNO");
    privada.privado = true;
    const QString numPrivada = incluir("ANA", privada);
    const QString numPublica = incluir("ANA", nova("BRUNO"));
    // The rows are copied straight into the archive tables, without concluding anything, so that
    // both views hold the same two activities and the expected result is the same in either.
    db->exec(
        "insert into concluid (numero,cliente,atendente,responsavel,setor,privado,inicio,prazoconclusao) "
        "select numero,cliente,atendente,responsavel,setor,privado,inicio,prazoconclusao from atendcli");
    // Only four columns are copied, which leaves the seen, acknowledged and concluded times of the
    // archived entries unset. BRUNO's entry therefore matches each of the andamento states tried
    // below.
    db->exec(
        "insert into andamhs (numero,atendente,inicio,andamento) select numero,atendente,inicio,andamento "
        "from andamat");
    using A = FiltroAtividade::Andamento;
    struct Caso
    {
        TabelasAtividade tabelas;
        A andamento;
    };
    const Caso casos[] = {
        {TabelasAtividade::Abertas(), A::Nenhum},       {TabelasAtividade::Abertas(), A::NaoVisto},
        {TabelasAtividade::Abertas(), A::NaoCiente},    {TabelasAtividade::Abertas(), A::NaoConcluido},
        {TabelasAtividade::Arquivadas(), A::Nenhum},    {TabelasAtividade::Arquivadas(), A::NaoVisto},
        {TabelasAtividade::Arquivadas(), A::NaoCiente}, {TabelasAtividade::Arquivadas(), A::NaoConcluido},
    };
    for (const Caso& c : casos) {
        FiltroAtividade f;
        f.acompanhamento = "BRUNO";
        f.andamento = c.andamento;
        // The user asking is SEMSETOR, who has no part in either activity, while the person filter
        // names BRUNO. Filtering by someone who is involved must not lend his access to the one
        // who asks. In the previous test the private activity was shown because the person
        // filtered was the user himself.
        const QString condicao = MontarFiltroAtividade(f, c.tabelas, "SEMSETOR", false, agora).condicao;
        QStringList numeros;
        for (const SetorArvore& s : MontarArvoreAtividade(rede(), c.tabelas, condicao, agora).setores)
            for (const ResponsavelArvore& r : s.responsaveis)
                for (const NoAtividade& n : r.atividades)
                    numeros << n.numero;
        // The public activity has to be found in every combination. Without it, an empty result
        // could come from a filter that matches nothing and would say nothing about privacy.
        EXPECT_EQ(numeros, QStringList{numPublica})
            << c.tabelas.atividade.toStdString() << " " << int(c.andamento) << " " << qPrintable(condicao);
        EXPECT_FALSE(numeros.contains(numPrivada));
    }
}

TEST_F(AtividadeTest, ListagensTrazemAsAtividadesDaArvore)
{
    const QString a = incluir();
    const QString b = incluir();
    const qint64 recnoA = value("select recno from atendcli where numero='" + a + "'").toLongLong();
    const qint64 recnoB = value("select recno from atendcli where numero='" + b + "'").toLongLong();
    const TabelasAtividade abertas;
    FiltroAtividade f;
    // Takes the eight digits after `AT-`: from a number such as `AT-00000012/26` it gives
    // `00000012`. The number filter matches anywhere in the number, so this part is enough to
    // select `a` and leave `b` out.
    f.numero = a.mid(3, 8);
    const QString condicao = MontarFiltroAtividade(f, abertas, "ANA", true, agora).condicao;
    // `mantidas` holds records that stay in the result although the filter doesn't select them.
    // With the filter on `a`, keeping `b` gives both, and keeping `a` itself must not list it
    // twice.
    const struct
    {
        QList<qint64> mantidas;
        QStringList numeros;
    } casos[] = {{{}, {a}}, {{recnoB}, {a, b}}, {{recnoA}, {a}}, {{recnoA, recnoB}, {a, b}}};
    for (const auto& c : casos) {
        QStringList daArvore;
        for (const SetorArvore& s :
             MontarArvoreAtividade(rede(), abertas, condicao, agora, c.mantidas).setores)
            for (const ResponsavelArvore& r : s.responsaveis)
                for (const NoAtividade& n : r.atividades)
                    daArvore << n.numero;
        daArvore.sort();
        EXPECT_EQ(daArvore, c.numeros);
        // Each listing receives the same condition and the same kept records as the tree, and must
        // bring the same activities. A kept record honoured by only one of them would make the
        // printed list differ from the screen.
        for (const QString& tipo : ListagensAtividade) {
            const QString sql = SqlListagemAtividades(tipo, "atendcli", condicao, c.mantidas);
            QStringList listadas;
            // The listing's query is wrapped as a subquery so that the numbers can be read and
            // ordered without depending on its own columns and order. MySQL requires the alias `x`
            // on such a subquery.
            for (const auto& l : rede().query("select numero from (" + sql + ") x order by numero").rows)
                listadas << *l[0];
            EXPECT_EQ(listadas, c.numeros) << qPrintable(tipo) << " " << c.mantidas.size();
        }
    }
}

// Each of the three listings lays out its own columns: caption, width and field, the dates
// centred.
TEST_F(AtividadeTest, ListagensTemColunasProprias)
{
    incluir();
    const struct
    {
        const char* tipo;
        QStringList colunas;
    } casos[] = {
        {"Listagem Sintética",
         {"Número 72", "Responsável 64", "Setor 56", "início 64 c", "Criador 78", "Cliente 150", "Contato 90",
          "Tipo 80", "Prazo 52 c"}},
        {"Listagem Sintética com Resumo da Atividade",
         {"Número 74", "Responsável 60", "Setor 60", "início 54 c", "Criador 80", "Cliente 150",
          "Contato 102", "Tipo 80", "Prazo 60 c"}},
        {"Listagem Sintética com assunto",
         {"Assunto 126", "Responsável 70", "Número 70", "Setor 64", "início 50 c", "Cliente 150",
          "Contato 102", "Prazo 80 c"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Dataset lista(&rede());
        lista.setSql(SqlListagemAtividades(c.tipo, "atendcli", {}));
        lista.open();
        const report::Report r = ListagemAtividades(lista, c.tipo, "Todo o Arquivo");
        // Each column is turned into one text made of caption, width and a final " c" when it is
        // centred, as in `Prazo 52 c`. Elements are taken in the order of the detail band, so a
        // column out of place fails as well as one with another width. Elements without a caption
        // are skipped.
        QStringList colunas;
        for (const report::Band& b : r.bands)
            if (b.kind == report::BandKind::Detail)
                for (const report::ReportElement& e : b.elements)
                    if (e.kind == report::ElementKind::Text && !e.caption.isEmpty())
                        colunas << e.caption + " " + QString::number(e.rect.width()) +
                                       ((e.alignment & Qt::AlignHCenter) ? " c" : "");
        EXPECT_EQ(colunas, c.colunas);
    }
}

TEST_F(AtividadeTest, ArvoreAgrupaPorSetorAtrasoEResponsavel)
{
    const QString atrasada = incluir("ANA", nova("BRUNO"));
    NovaAtividade semPrazo = nova("BRUNO");
    semPrazo.prazo = {};
    // An ordinary inclusion refuses an empty deadline, so the last argument turns that requirement
    // off for this activity.
    const QString livre = IncluirAtividade(rede(), semPrazo, "ANA", agora, true, {.prazo = false}).numero;
    // The deadline is moved back two weeks directly in the table, and the same activity is marked
    // private, so that two conditions compete for its image.
    db->exec("update atendcli set prazoconclusao='2026-12-01 00:00:00', privado='T' where numero='" +
             atrasada + "'");
    const ArvoreAtividade vazia = MontarArvoreAtividade(rede(), {}, " where 1=0", agora);
    EXPECT_EQ(vazia.total, 0);
    EXPECT_TRUE(vazia.setores.isEmpty());
    // The tree is built 3725 seconds after the opening, which is 1 h, 2 min and 5 s and gives the
    // `01h 02m 05s` expected in the node's text.
    const ArvoreAtividade a = MontarArvoreAtividade(rede(), {}, "", agora.addSecs(3725));
    ASSERT_EQ(a.total, 2);
    ASSERT_EQ(a.setores.size(), 1);
    const SetorArvore& s = a.setores.front();
    EXPECT_EQ(s.setor, "SUPORTE");
    // The late activity is listed twice in its sector, under the late ones and under its
    // responsible, but counted once: the sector's quantity is 2, not 3.
    EXPECT_EQ(s.qtde, 2);
    ASSERT_EQ(s.atrasadas.size(), 1);
    EXPECT_EQ(s.atrasadas.front().numero, atrasada);
    EXPECT_EQ(s.atrasadas.front().imagem, 8); // private wins over late
    ASSERT_EQ(s.responsaveis.size(), 1);
    // The node shows the name from the staff row, "Bruno", while the activity itself stores the
    // nickname "BRUNO".
    EXPECT_EQ(s.responsaveis.front().nome, "Bruno");
    ASSERT_EQ(s.responsaveis.front().atividades.size(), 2);
    const NoAtividade& semPrazoNo = s.responsaveis.front().atividades.back();
    EXPECT_EQ(semPrazoNo.numero, livre);
    EXPECT_EQ(semPrazoNo.imagem, 6);
    EXPECT_EQ(semPrazoNo.texto(agora.addSecs(3725)), livre + " - Farmácia Central ( 01h 02m 05s )");
    // The tree's text must lead back to the activity, so `NumeroDoNo` has to recover the number
    // whatever the elapsed time shown. A grouping node has no number and gives an empty text,
    // which callers can tell from an activity.
    EXPECT_EQ(NumeroDoNo(semPrazoNo.texto(agora)), livre);
    EXPECT_EQ(NumeroDoNo("Atrasado ( 1 )"), QString());
}

TEST_F(AtividadeTest, DoisUsuariosEncaminhamCientificamEConcluem)
{
    // The second workstation: its own connection to the same database.
    Connection outra("Outra");
    {
        // The connection data is copied from the main one, so both sessions reach the same tables,
        // and what one writes is visible to the other only through the database.
        Connection& r = rede();
        outra.hostName = r.hostName;
        outra.database = r.database;
        outra.user = r.user;
        outra.password = r.password;
        outra.port = r.port;
        outra.connect();
    }
    const QString numero = incluir("ANA", nova("BRUNO"));
    // ANA forwards to CARLA with a follower; BRUNO's share ends.
    EXPECT_EQ(EncaminharAtividade(rede(), numero, "ANA", "CARLA", {"SEMSETOR", "CARLA"}, "veja isto",
                                  agora.addDays(1), agora),
              QString());
    // Forwarding changes the sector of the activity along with the responsible: CARLA belongs to
    // VENDAS, so the activity leaves SUPORTE.
    EXPECT_EQ(value("select concat(responsavel,'|',setor) from atendcli where numero='" + numero + "'"),
              "CARLA|VENDAS");
    EXPECT_EQ(
        value("select fim is not null from andamat where recno=" + QString::number(entrada(numero, "BRUNO"))),
        "1");
    // CARLA was named both as the new responsible and among the followers. As in the inclusion,
    // she gets a single entry.
    EXPECT_EQ(value("select count(*) from andamat where numero='" + numero + "' and atendente='CARLA'"), "1");
    // CARLA, on her own connection, sees and acknowledges with an alert bounded by her deadline.
    const qint64 dela = entrada(numero, "CARLA");
    EXPECT_TRUE(MarcarVisto(outra, dela, "CARLA", agora));
    // The first viewing is the one that counts: a second call finds the entry already seen and
    // returns false.
    EXPECT_FALSE(MarcarVisto(outra, dela, "CARLA", agora));
    // The forwarding gave her a deadline one day ahead. An alert at three days passes it and one
    // 60 seconds ago is already past, so both are refused. An alert at exactly the current time is
    // still accepted, and setting it is what marks the entry as acknowledged.
    EXPECT_NE(DefinirAlerta(outra, dela, agora.addDays(3), agora), QString());
    EXPECT_NE(DefinirAlerta(outra, dela, agora.addSecs(-60), agora), QString());
    EXPECT_EQ(DefinirAlerta(outra, dela, agora, agora), QString());
    EXPECT_EQ(value("select ciente is not null from andamat where recno=" + QString::number(dela)), "1");
    // Her conclusion needs the solution; with it the activity is concluded but stays open while
    // SEMSETOR's entry is open.
    EXPECT_EQ(ConcluirAndamento(outra, dela, "  ", agora, agora),
              " necessário preencher solução da atividade !!!");
    EXPECT_EQ(value("select fim is null from andamat where recno=" + QString::number(dela)), "1");
    EXPECT_EQ(ConcluirAndamento(outra, dela, "troquei o cabo", agora, agora), QString());
    EXPECT_EQ(value("select count(*) from atendcli where numero='" + numero + "'"), "1");
    // Her entry concluded, she reviews the solution: an empty text is accepted, then rewritten.
    EXPECT_EQ(ConcluirAndamento(outra, dela, "  ", {}, agora), QString());
    // On an entry already concluded the call comes without a conclusion time and only rewrites the
    // solution. That is why a blank text, refused a few lines above, is accepted here.
    EXPECT_EQ(value("select trim(solucao) from atendcli where numero='" + numero + "'"), "");
    EXPECT_EQ(ConcluirAndamento(outra, dela, "troquei o cabo", {}, agora), QString());
    // The last open entry concluded: the activity moves whole to the archive.
    const qint64 seguidor = entrada(numero, "SEMSETOR");
    EXPECT_EQ(DefinirAlerta(rede(), seguidor, agora.addSecs(60), agora), QString());
    EXPECT_EQ(ConcluirAndamento(rede(), seguidor, {}, {}, agora), QString());
    EXPECT_EQ(value("select count(*) from atendcli where numero='" + numero + "'"), "0");
    EXPECT_EQ(value("select count(*) from andamat where numero='" + numero + "'"), "0");
    // The follower concluded without a solution of his own, and the activity must still reach the
    // archive with CARLA's text.
    EXPECT_EQ(value("select concat(responsavel,'|',solucao) from concluid where numero='" + numero + "'"),
              "CARLA|troquei o cabo");
    // The four archived entries are ANA's creation record, BRUNO's, CARLA's and SEMSETOR's.
    // BRUNO's was concluded by the forwarding, not by him, but it is kept as part of the history.
    EXPECT_EQ(value("select count(*) from andamhs where numero='" + numero + "'"), "4");
}

// The new entry forwarding writes for the user himself: born seen and acknowledged when he takes
// the responsibility, new like any other follower's when he ticks his own name.
TEST_F(AtividadeTest, EntradaNovaDoProprioUsuarioAoEncaminhar)
{
    const struct
    {
        const char* caso;
        QString responsavel;
        QStringList acompanhantes;
        const char* vistaCiente;
    } casos[] = {
        {"responsible", "CARLA", {}, "1|1"},
        {"follower", {}, {"CARLA"}, "0|0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new activity is made for each case, so that CARLA has exactly one entry and the query
        // below can find it by her nickname alone.
        const QString numero = incluir("ANA", nova("BRUNO"));
        EXPECT_EQ(
            EncaminharAtividade(rede(), numero, "CARLA", c.responsavel, c.acompanhantes, "comigo", {}, agora),
            QString());
        EXPECT_EQ(value("select concat(lido is not null,'|',ciente is not null) from andamat where numero='" +
                        numero + "' and atendente='CARLA'"),
                  c.vistaCiente);
    }
}

TEST_F(AtividadeTest, ComentarioReabreEntradaECopiaNaPropria)
{
    const QString numero = incluir("ANA", nova("BRUNO"));
    const qint64 dele = entrada(numero, "BRUNO");
    // The entry is marked as seen first, so that there is a state for the comment to undo.
    MarcarVisto(rede(), dele, "BRUNO", agora);
    ComentarAndamento(rede(), numero, dele, "ANA", "falta o 'cabo'; urgente", agora.addDays(5),
                      agora.addSecs(60));
    // The expected text is three flags glued to the dates: `111` says that seen, acknowledged and
    // concluded are all unset, and it runs straight into the new start, 2026-12-15 10:01:00. After
    // the bar comes the deadline sent with the comment, five days after `agora`.
    EXPECT_EQ(value("select concat(lido is null,ciente is null,fim is null,inicio,'|',prazo) from andamat "
                    "where recno=" +
                    QString::number(dele)),
              "1112026-12-15 10:01:00|2026-12-20 10:00:00");
    // The apostrophes and the semicolon typed in the comment are dropped when the block is stored:
    // `falta o 'cabo'; urgente` ends as `falta o cabo urgente`.
    EXPECT_TRUE(value("select andamento from andamat where recno=" + QString::number(dele))
                    .endsWith("falta o cabo urgente"));
    EXPECT_TRUE(value("select andamento from andamat where recno=" + QString::number(entrada(numero, "ANA")))
                    .contains(" <- Comentário -> ANA - 15/12/2026 10:01:00)"));
    // ANA's deadline is kept here for comparison after BRUNO's complement. `coalesce` turns an
    // unset deadline into a text, so the comparison holds in either case.
    const QString prazoAna = value("select coalesce(prazo,'') from andamat where recno=" +
                                   QString::number(entrada(numero, "ANA")));
    {
        ScopedScriptedProgress progresso;
        ComplementarAtividade(rede(), numero, "ANA", "mais um", {}, agora);
        EXPECT_EQ(Avisos(progresso), QStringList({"Gravando Registro", ""}));
    }
    // A complement concerns everyone in the activity, so both entries are unseen again, including
    // ANA's, which had been born seen.
    EXPECT_EQ(value("select count(*) from andamat where numero='" + numero + "' and lido is null"), "2");
    EXPECT_TRUE(value("select problema from atendcli where numero='" + numero + "'")
                    .contains(" <- Complemento -> ANA"));
    // The deadline typed by the responsible with his complement lands on his own entry only.
    ComplementarAtividade(rede(), numero, "BRUNO", "e o outro", agora.addDays(9), agora);
    EXPECT_EQ(value("select prazo from andamat where recno=" + QString::number(dele)), "2026-12-24 10:00:00");
    EXPECT_EQ(value("select coalesce(prazo,'') from andamat where recno=" +
                    QString::number(entrada(numero, "ANA"))),
              prazoAna);
    EXPECT_TRUE(value("select problema from atendcli where numero='" + numero + "'")
                    .contains(" <- Complemento -> BRUNO"));
}

// Another workstation adds a complement to every entry of the activity while this one writes a
// block into BRUNO's entry: the entry ends with both, the complement not lost under a rewrite of
// the text read before it.
TEST_F(AtividadeTest, BlocoNaEntradaGuardaOComplementoDeOutraEstacao)
{
    // One operation that writes into BRUNO's entry, together with the mark its block leaves there.
    // Four different rules are tried because each of them adds its text to the same column.
    struct Caso
    {
        const char* nome;
        std::function<void(const QString& numero, qint64 dele)> escrever;
        const char* bloco;
    };
    const std::vector<Caso> casos = {
        {"comment",
         [&](const QString& numero, qint64 dele) {
             ComentarAndamento(rede(), numero, dele, "ANA", "veja o cabo", {}, agora);
         },
         " <- Comentário -> ANA"},
        {"seen", [&](const QString&, qint64 dele) { EXPECT_TRUE(MarcarVisto(rede(), dele, "BRUNO", agora)); },
         "-- Visto --> BRUNO"},
        {"forward",
         [&](const QString& numero, qint64) {
             EXPECT_EQ(EncaminharAtividade(rede(), numero, "ANA", {}, {"BRUNO"}, "veja isto", {}, agora), "");
         },
         "<- Novo Andamento -> "},
        {"capture",
         [&](const QString& numero, qint64) {
             EXPECT_EQ(CapturarAtividade(rede(), {}, numero, "CARLA", agora), "");
         },
         "<- Capturado por CARLA ->"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString numero = incluir("ANA", nova("BRUNO"));
        const qint64 dele = entrada(numero, "BRUNO");
        {
            // The order here is the point of the test: the other workstation's update is started
            // before `escrever` and finished after it. An operation that wrote back the text it
            // had read earlier would lose that complement.
            UnidadePendente outra(*db, {"update andamat set andamento=concat(coalesce(andamento,''),"
                                        "'<- Complemento -> DAVI') where numero='" +
                                        numero + "'"});
            c.escrever(numero, dele);
            EXPECT_EQ(outra.terminar(), "");
        }
        // The entry is read once both writers are done. Looking for both marks catches a loss on
        // either side, the complement or the block just written.
        const QString texto = value("select andamento from andamat where recno=" + QString::number(dele));
        EXPECT_TRUE(texto.contains("<- Complemento -> DAVI")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.bloco))) << texto.toStdString();
    }
}

TEST_F(AtividadeTest, CapturaEExclusao)
{
    const QString numero = incluir("ANA", nova("BRUNO"));
    EXPECT_EQ(CapturarAtividade(rede(), {}, numero, "BRUNO", agora),
              " você já é Responsavel por essa atividade !!!");
    EXPECT_EQ(CapturarAtividade(rede(), {}, numero, "CARLA", agora), QString());
    EXPECT_EQ(value("select responsavel from atendcli where numero='" + numero + "'"), "CARLA");
    // BRUNO loses the responsibility but not his entry: `11` says that it is unseen again, so he
    // notices the change, and still open. The entry of CARLA, who made the capture, is born seen
    // and open.
    EXPECT_EQ(value("select concat(lido is null,fim is null) from andamat where recno=" +
                    QString::number(entrada(numero, "BRUNO"))),
              "11");
    EXPECT_EQ(value("select concat(lido is not null,fim is null) from andamat where recno=" +
                    QString::number(entrada(numero, "CARLA"))),
              "11");
    // An activity with entries is never deleted; the refusal is known before any question.
    const QString comAndamento =
        ", Não é possível excluir atendimento enquanto houver andamento associado. Verifique !!!";
    // The first call only asks and the second would delete. Both must give the same refusal, since
    // the deletion repeats the test itself and doesn't depend on the caller having asked before.
    EXPECT_EQ(RecusaExcluirAtividade(rede(), {}, numero), comAndamento);
    EXPECT_EQ(ExcluirAtividade(rede(), {}, numero), comAndamento);
    // The text of a grouping node can arrive in place of a number when no activity is selected; it
    // is answered with a request to choose one.
    EXPECT_EQ(RecusaExcluirAtividade(rede(), {}, "Setor"),
              ", Você precisar focar primeiro a Atividade que quer Excluir !!!");
    db->exec("delete from andamat where numero='" + numero + "'");
    // Without entries the right alone deletes it: no supervisor is asked for.
    EXPECT_EQ(RecusaExcluirAtividade(rede(), {}, numero), QString());
    EXPECT_EQ(ExcluirAtividade(rede(), {}, numero), QString());
    EXPECT_EQ(value("select count(*) from atendcli"), "0");
}

// The return to the customer archives an activity whose entries are all concluded, its conclusion
// time copied as it stands; the archive copies the activity's own duration text, and only an
// activity without one gets the time from its start.
TEST_F(AtividadeTest, ArquivoPeloRetornoCopiaADuracaoDaAtividade)
{
    const QString comDuracao = incluir("ANA", nova("BRUNO"));
    const QString semDuracao = incluir("ANA", nova("BRUNO"));
    // Without a `where`, this concludes the entries of both activities, creation records included.
    // A single open entry would keep its activity out of the archive.
    db->exec("update andamat set fim='2026-12-15 09:00:00'");
    db->exec("update atendcli set inicio='2026-12-15 08:00:00',retornocliente='2026-12-15 09:30:00'");
    db->exec("update atendcli set duracao='01h 05m 00s' where numero='" + comDuracao + "'");
    db->exec("update atendcli set fim='2026-12-15 09:10:00' where numero='" + semDuracao + "'");
    EXPECT_TRUE(ArquivarSeConcluida(rede(), comDuracao, agora));
    EXPECT_TRUE(ArquivarSeConcluida(rede(), semDuracao, agora));
    EXPECT_EQ(value("select count(*) from atendcli"), "0");
    EXPECT_EQ(value("select concat(duracao,'|',fim is null) from concluid where numero='" + comDuracao + "'"),
              "01h 05m 00s|1");
    // The time runs from the start at 08:00 to `agora` at 10:00, which gives the two hours
    // expected. Neither the conclusion at 09:10 nor the return at 09:30 enters the calculation,
    // and the conclusion time is copied unchanged.
    EXPECT_EQ(value("select concat(duracao,'|',fim) from concluid where numero='" + semDuracao + "'"),
              SegundosParaTexto(2 * 3600) + "|2026-12-15 09:10:00");
    // Not returned: nothing moves.
    const QString aberta = incluir("ANA", nova("BRUNO"));
    // All the entries are concluded here, so the missing return to the customer is the only thing
    // left to hold the activity back.
    db->exec("update andamat set fim=now() where numero='" + aberta + "'");
    EXPECT_FALSE(ArquivarSeConcluida(rede(), aberta, agora));
    EXPECT_EQ(value("select count(*) from atendcli"), "1");
}

TEST_F(AtividadeTest, RetornoAoClienteSoComSolucaoEConclusao)
{
    const QString numero = incluir("ANA", nova("BRUNO"));
    // The conditions are met one at a time, in the order the rule tests them: who asks, then the
    // solution, then the conclusion. Each call shows the next refusal.
    EXPECT_EQ(RetornarAoCliente(rede(), numero, "SEMSETOR", false, agora),
              "A Baixa da Atividade só pode ser feita pelo Criador ou Responsável da pendência ou pelo "
              "SUPERVISOR !!!");
    // A nickname that is only part of the creator's or the responsible's is someone else.
    for (const char* outro : {"BRU", "AN"})
        EXPECT_EQ(RetornarAoCliente(rede(), numero, outro, false, agora),
                  "A Baixa da Atividade só pode ser feita pelo Criador ou Responsável da pendência ou pelo "
                  "SUPERVISOR !!!")
            << outro;
    EXPECT_EQ(RetornarAoCliente(rede(), numero, "ANA", false, agora),
              "O Campo de Solução deve ser Preenchido antes da Baixa da Atividade !!!");
    db->exec("update atendcli set solucao='feito' where numero='" + numero + "'");
    EXPECT_EQ(RetornarAoCliente(rede(), numero, "ANA", false, agora),
              "Não é possível Retornar ao cliente sem ter concluído a Atividade !!!");
    db->exec("update atendcli set fim='2026-12-15 09:00:00' where numero='" + numero + "'");
    // CARLA is neither the creator nor the responsible; the `true` passed for a supervisor is what
    // lets her make the return.
    EXPECT_EQ(RetornarAoCliente(rede(), numero, "CARLA", true, agora), QString());
    // BRUNO's entry is open: returned, but not archived yet.
    EXPECT_EQ(value("select retornocliente is not null from atendcli where numero='" + numero + "'"), "1");
}

TEST_F(AtividadeTest, ConclusaoPeloCampoPedeSolucaoEPagamento)
{
    const QString numero = incluir("ANA", nova("BRUNO"));
    Atividade a = LerAtividade(rede(), {}, numero);
    using C = RecusaConclusao::Campo;
    // A case combines the solution, the value and a launched receivable with the expected message
    // and the field it concerns. An activity with value zero needs no receivable; one with value
    // 10 needs a document that begins with its number, such as the number followed by `-1`.
    struct Caso
    {
        QString solucao;
        double total;
        QString documento; // a receivable launched, or none
        QString mensagem;
        C campo;
    } casos[] = {
        {"   ", 0, {}, "Não é possível concluir uma Atividade sem a descrição da Solução  !!!", C::Solucao},
        {"feito", 10, {}, "é necessário lançar o Pagamento antes de concluir a Atividade  !!!", C::Valor},
        // A receivable of another number sharing no prefix does not count.
        {"feito", 10, "AT-99999999/99-1",
         "é necessário lançar o Pagamento antes de concluir a Atividade  !!!", C::Valor},
        {"feito", 10, numero + "-1", {}, C::Nenhum},
        {"feito", 0, {}, {}, C::Nenhum},
        // A quote in the number is a value, never SQL.
        {"feito", 10, "x' or '1'='1", "é necessário lançar o Pagamento antes de concluir a Atividade  !!!",
         C::Valor},
    };
    for (const Caso& caso : casos) {
        // The table is emptied at each round, or the matching receivable of one case would satisfy
        // the cases after it.
        db->exec("delete from recpag");
        if (!caso.documento.isEmpty())
            db->exec("insert into recpag (documento) values (" + ColocarAspas(caso.documento) + ")");
        a.solucao = caso.solucao;
        a.total = caso.total;
        // For the last case the activity's number is also replaced by a text with quotes, so the
        // search itself is put to the test. The real number is put back at the end of the round.
        if (caso.documento.startsWith("x'"))
            a.numero = "' or '1'='1";
        const RecusaConclusao r = RecusaConcluirAtividade(rede(), a);
        EXPECT_EQ(r.mensagem, caso.mensagem) << caso.documento.toStdString() << " " << caso.total;
        EXPECT_TRUE(r.campo == caso.campo) << caso.documento.toStdString() << " " << caso.total;
        a.numero = numero;
    }
}

TEST_F(AtividadeTest, RecebiveisPeloNumeroClienteEEmpresa)
{
    const QString numero = incluir("ANA", nova("BRUNO"));
    Atividade a = LerAtividade(rede(), {}, numero);
    EXPECT_EQ(RecusaPagamento(a, false), " não é possível gerar pagamento com Valor zerado !!!");
    // With the second argument true the refusal is another one, which names the activity and sends
    // the user to the financial module; it comes even before the value is looked at.
    EXPECT_TRUE(RecusaPagamento(a, true).contains("[" + numero + "] no Módulo Financeiro."));
    a.total = 10;
    EXPECT_EQ(RecusaPagamento(a, false), QString());
    EXPECT_TRUE(CarregarRecebiveis(rede(), a).linhas.rows.empty());
    // Only the activity's customer and company, by the number as a prefix; the history when the
    // open table has none.
    db->exec("insert into hstconta (empresa,cliente,documento,valorprevisto) values ('SUPORTE','Farmácia "
             "Central','" +
             numero + "-01',5)");
    // The open table is still empty at this point, so the row comes from `hstconta`.
    EXPECT_EQ(CarregarRecebiveis(rede(), a).linhas.rows.size(), 1u);
    db->exec("insert into recpag (empresa,cliente,documento,valorprevisto) values "
             "('SUPORTE','Farmácia Central','" +
             numero + "-01',5),('SUPORTE','Farmácia Central','" + numero + "-02',5),('SUPORTE','Outra','" +
             numero + "-03',5),('LOJA','Farmácia Central','" + numero +
             "-04',5),('SUPORTE','Farmácia Central','X" + numero + "',5)");
    // Of the five rows added, two qualify: `-03` belongs to another customer, `-04` to another
    // company, and the last has an X before the number, so it contains the number without
    // beginning with it. The history row isn't added to them, because the open table now has its
    // own.
    const RecebiveisAtividade r = CarregarRecebiveis(rede(), a);
    ASSERT_EQ(r.linhas.rows.size(), 2u);
    EXPECT_EQ(*r.linhas.rows[1][1], numero + "-02");
    EXPECT_TRUE(r.sql.contains("from recpag"));

    // After a launch the description gains one line naming the first receivable, however many.
    db->exec("update recpag set valorprevisto=1234.5,datavencimento='2026-12-20' where documento='" + numero +
             "-01'");
    db->exec("update recpag set datavencimento='2027-01-20' where documento='" + numero + "-02'");
    const QString antes = value("select problema from atendcli");
    AnotarPagamentoNaAtividade(rede(), {}, a, CarregarRecebiveis(rede(), a), "ANA");
    EXPECT_EQ(value("select problema from atendcli"),
              antes + "\r\nPagamento " + numero + "-01 R$ 1.234,50  Usuário:ANA");
    // An empty set of receivables must leave the description alone; the count below would find a
    // second payment line if one had been written.
    AnotarPagamentoNaAtividade(rede(), {}, a, RecebiveisAtividade{}, "ANA");
    EXPECT_EQ(value("select count(*) from atendcli where problema like '%Pagamento%Pagamento%'"), "0");
}

} // namespace

// Saving the header edited on the activity's page: the refusals in order, one statement, and the
// archive move once the activity was returned and nothing is open.
TEST_F(AtividadeTest, CabecalhoEditadoGravaOuRecusa)
{
    tabelas({"priori"});
    db->exec("insert into priori (prioridade) values ('NORMAL'),('URGENTE')");
    const QString numero = incluir("ANA", nova("BRUNO"));
    const Atividade original = LerAtividade(rede(), {}, numero);
    // Each case edits a copy of the same original as a given user. The rule receives both versions
    // and works out from their differences which fields were changed, and so which permissions to
    // ask for.
    const struct
    {
        const char* nome;
        const char* usuario;
        std::function<void(Atividade&)> mudar;
        QString recusa;
    } casos[] = {
        {"prioridade sem cadastro", "ANA", [](Atividade& a) { a.prioridade = "QUALQUER'"; },
         "Tipo de Prioridade não Cadastrado !!!"},
        {"prazo movido por quem não criou", "BRUNO", [this](Atividade& a) { a.prazo = agora.addDays(9); },
         "BRUNO, você não tem direito a alterar este campo !!!"},
        {"conclusão sem solução", "BRUNO", [this](Atividade& a) { a.fim = agora; },
         "Não é possível concluir uma Atividade sem a descrição da Solução  !!!"},
        {"conclusão com valor sem recebível", "ANA",
         [this](Atividade& a) {
             a.fim = agora;
             a.solucao = "feito";
             a.total = 50;
         },
         "é necessário lançar o Pagamento antes de concluir a Atividade  !!!"},
        // The customer, contact, priority and value are the creator's or a supervisor's.
        {"cliente pelo responsável", "BRUNO", [](Atividade& a) { a.cliente = "Outra"; },
         "BRUNO, esse campo só pode ser alterado por [ANA] ou por um Supervisor !!!"},
        {"contato por quem só acompanha", "DAVI", [](Atividade& a) { a.contato = "Rui"; },
         "DAVI, esse campo só pode ser alterado por [ANA] ou por um Supervisor !!!"},
        {"prioridade pelo responsável", "BRUNO", [](Atividade& a) { a.prioridade = "URGENTE"; },
         "BRUNO, esse campo só pode ser alterado por [ANA] ou por um Supervisor !!!"},
        {"valor pelo responsável", "BRUNO", [](Atividade& a) { a.total = 10; },
         "BRUNO, esse campo só pode ser alterado por [ANA] ou por um Supervisor !!!"},
        {"nome da atividade por quem só acompanha", "DAVI", [](Atividade& a) { a.resumoProblema = "Outra"; },
         "DAVI, esse campo só pode ser alterado pelo Criador, Responsável ou com direitos especiais !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Atividade editada = original;
        c.mudar(editada);
        EXPECT_EQ(GravarAtividade(rede(), {}, original, editada, c.usuario, supervisor(c.usuario), agora),
                  c.recusa);
        // After each refusal the stored row must still have its first values. This matters most in
        // the case that changes conclusion, solution and value together, where a partial save
        // would be visible here.
        EXPECT_EQ(
            value("select count(*) from atendcli where fim is null and total=0 and prioridade='NORMAL'"),
            "1");
    }
    // A supervisor changes the creator's fields; with the right "parlenkalterarprazo" the
    // responsible moves the deadline.
    {
        // The list of rights is global, so a copy is kept and put back after each use. A right
        // left behind would make the later checks pass for the wrong reason.
        const QStringList direitos = EstadoVariaveis().ListaDireitos;
        Atividade editada = original;
        editada.prioridade = "URGENTE";
        editada.total = 25;
        EXPECT_EQ(GravarAtividade(rede(), {}, original, editada, "CARLA", supervisor("CARLA"), agora),
                  QString());
        // The value is compared inside the query, which gives 1 or 0, so the expected text doesn't
        // depend on how many decimals the column prints.
        EXPECT_EQ(value("select concat(prioridade,'|',total=25) from atendcli"), "URGENTE|1");
        // The row is read again because the save compares against the version the user opened.
        // With the older `original`, the supervisor's changes would look like edits made by BRUNO.
        const Atividade pelaSupervisora = LerAtividade(rede(), {}, numero);
        Atividade adiada = pelaSupervisora;
        adiada.prazo = agora.addDays(5);
        EstadoVariaveis().ListaDireitos << "parlenkalterarprazo";
        EXPECT_EQ(GravarAtividade(rede(), {}, pelaSupervisora, adiada, "BRUNO", supervisor("BRUNO"), agora),
                  QString());
        EstadoVariaveis().ListaDireitos = direitos;
        EXPECT_EQ(value("select prazoconclusao from atendcli"),
                  agora.addDays(5).toString("yyyy-MM-dd hh:mm:ss"));
        // Priority and value return to what `original` holds, since that version is used again
        // further down as the starting point of another edit.
        db->exec("update atendcli set prioridade='NORMAL',total=0");
        // The activity's name: its responsible renames it; anyone else with the right too.
        const Atividade lida = LerAtividade(rede(), {}, numero);
        Atividade renomeada = lida;
        renomeada.resumoProblema = "Troca do leitor";
        EXPECT_EQ(GravarAtividade(rede(), {}, lida, renomeada, "BRUNO", supervisor("BRUNO"), agora),
                  QString());
        EXPECT_EQ(value("select resumoproblema from atendcli"), "Troca do leitor");
        renomeada = LerAtividade(rede(), {}, numero);
        renomeada.resumoProblema = "Instalação";
        EstadoVariaveis().ListaDireitos << "parlenkalteraratividade";
        EXPECT_EQ(GravarAtividade(rede(), {}, LerAtividade(rede(), {}, numero), renomeada, "DAVI",
                                  supervisor("DAVI"), agora),
                  QString());
        // The last argument tells whether the activity is in the archive. With the right still in
        // the list, DAVI may rename it even there; once the right is removed, the creator herself
        // is refused in the archive and accepted only while the activity is open.
        EXPECT_EQ(RecusaAlterarNomeAtividade(lida, "DAVI", true), QString());
        EstadoVariaveis().ListaDireitos = direitos;
        EXPECT_EQ(value("select resumoproblema from atendcli"), "Instalação");
        // In the archive not even the creator renames it.
        EXPECT_EQ(RecusaAlterarNomeAtividade(lida, "ana", true),
                  ", registros concluídos não podem ser alterados !!!");
        EXPECT_EQ(RecusaAlterarNomeAtividade(lida, "ANA", false), QString());
    }
    // The creator moves the deadline and changes the texts, apostrophes kept in their values.
    Atividade editada = original;
    editada.cliente = "Farmácia d'Oeste";
    editada.prioridade = "URGENTE";
    editada.prazo = agora.addDays(9);
    editada.solucao = "trocado o cabo";
    EXPECT_EQ(GravarAtividade(rede(), {}, original, editada, "ANA", supervisor("ANA"), agora), QString());
    EXPECT_EQ(value("select concat(cliente,'|',prioridade,'|',solucao,'|',prazoconclusao) from atendcli"),
              "Farmácia d'Oeste|URGENTE|trocado o cabo|" + agora.addDays(9).toString("yyyy-MM-dd hh:mm:ss"));
    // Every entry removed from the grid: the next save writes the creation record again.
    const Atividade gravada = LerAtividade(rede(), {}, numero);
    for (const EntradaAndamento& e : EntradasDaAtividade(rede(), {}, numero))
        ASSERT_EQ(ExcluirAndamento(rede(), {}, gravada, e, "CARLA", true), QString());
    ASSERT_TRUE(EntradasDaAtividade(rede(), {}, numero).isEmpty());
    // The same version is passed as original and edited, so no field has changed. The save must
    // still notice that the activity has no entries and write the creation record.
    EXPECT_EQ(GravarAtividade(rede(), {}, gravada, gravada, "ANA", supervisor("ANA"), agora), QString());
    {
        const QList<EntradaAndamento> criacao = EntradasDaAtividade(rede(), {}, numero);
        ASSERT_EQ(criacao.size(), 1);
        EXPECT_TRUE(criacao.front().criacao(gravada.atendente));
        EXPECT_EQ(criacao.front().andamento.trimmed(), "<- Criação ->");
    }
    // A second save finds the record already there and must not add another.
    EXPECT_EQ(GravarAtividade(rede(), {}, gravada, gravada, "ANA", supervisor("ANA"), agora), QString());
    EXPECT_EQ(EntradasDaAtividade(rede(), {}, numero).size(), 1);
    // Concluded and returned, with every entry concluded: the save moves it to the archive.
    db->exec("update andamat set fim=now()");
    db->exec("update atendcli set retornocliente=now()");
    const Atividade devolvida = LerAtividade(rede(), {}, numero);
    Atividade concluida = devolvida;
    // The conclusion time is the only thing changed. The solution was stored by an earlier save
    // and the value is zero, so nothing refuses it, and the return and the concluded entries are
    // already in the table.
    concluida.fim = agora;
    ScopedScriptedProgress progresso;
    EXPECT_EQ(GravarAtividade(rede(), {}, devolvida, concluida, "BRUNO", supervisor("BRUNO"), agora),
              QString());
    // The save and the move are announced while they run.
    EXPECT_EQ(Avisos(progresso), QStringList({"Gravando Registro", "Arquivando em Concluídos", "", ""}));
    EXPECT_EQ(value("select count(*) from atendcli"), "0");
    EXPECT_EQ(value("select count(*) from concluid where numero='" + numero + "'"), "1");
}

// What the inclusion proposes from the catalogue and learns of the party typed.
TEST_F(AtividadeTest, PrazoPropostoEParteDaInclusao)
{
    tabelas({"icatividade", "cliente"});
    // The catalogue gives the usual number of days for each activity: 3 days from 15/12/2026 10:00
    // propose 18/12/2026 10:00. Zero and null both mean that no deadline is proposed.
    db->exec("insert into icatividade (nomeatividade,prazo) values ('Instalação',3),('Visita',0),('Sem "
             "prazo',null)");
    const struct
    {
        const char* nome;
        QDateTime prazo;
    } prazos[] = {
        {"Instalação", agora.addDays(3)},
        {" Instalação ", agora.addDays(3)},
        {"Visita", {}},
        {"Sem prazo", {}},
        {"Outra' or '1'='1", {}},
    };
    // Spaces around the typed name don't prevent the match, while a name that isn't in the
    // catalogue, quotes included, gives an invalid date.
    for (const auto& c : prazos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(PrazoProposto(rede(), c.nome, agora), c.prazo);
    }
    db->exec("insert into cliente (fantasia,apelido,fonecomercial,historico) values "
             "('Farmácia Central','Zé','7133330000','paga só à vista'),('Drogaria d''Ávila','Rui','',null)");
    const ParteDaInclusao central = ConsultarParteInclusao(rede(), "Farmácia Central");
    EXPECT_TRUE(central.cliente);
    // The contact proposed joins the customer's nickname and business phone with a hyphen.
    EXPECT_EQ(central.contato, "Zé-7133330000");
    EXPECT_EQ(central.historico, "paga só à vista");
    EXPECT_FALSE(central.jaAberta);
    incluir("ANA", nova("BRUNO")); // for "Farmácia Central"
    // The same customer is asked about before and after an inclusion in its name, so the change in
    // the answer can only come from the new open activity.
    EXPECT_TRUE(ConsultarParteInclusao(rede(), "Farmácia Central").jaAberta);
    const ParteDaInclusao avila = ConsultarParteInclusao(rede(), "Drogaria d'Ávila");
    EXPECT_TRUE(avila.cliente);
    EXPECT_TRUE(avila.historico.isEmpty());
    EXPECT_FALSE(ConsultarParteInclusao(rede(), "Ninguém").cliente);

    // A registered party: a customer, a prospect, a reseller or a supplier, by its name.
    tabelas({"clipot", "revenda", "fornec"});
    db->exec("insert into clipot (fantasia) values ('Prospecto Novo')");
    db->exec("insert into revenda (fantasia) values ('Revenda Norte')");
    db->exec("insert into fornec (fantasia) values ('Distribuidora Sul')");
    // One name is registered in each of the four tables, so a table left out of the search would
    // fail in its own case. The last two are in none of them.
    const struct
    {
        const char* parte;
        bool cadastrada;
    } partes[] = {{"Farmácia Central", true},  {"Prospecto Novo", true}, {"Revenda Norte", true},
                  {"Distribuidora Sul", true}, {"Ninguém", false},       {"x' or '1'='1", false}};
    for (const auto& c : partes) {
        SCOPED_TRACE(c.parte);
        EXPECT_EQ(ParteCadastrada(rede(), c.parte), c.cadastrada);
    }
}

// A progress entry is removed with the right "parlenkexcluir", or by the creator or the responsible
// while it is open, and never from the archive.
TEST_F(AtividadeTest, ExclusaoDeAcompanhamentoPorQuemPode)
{
    NovaAtividade n = nova("BRUNO");
    // DAVI is named directly, so he gets his entry in spite of the vacation, which only affects
    // lists taken by sector.
    n.acompanhantes = {"DAVI"};
    const QString numero = incluir("ANA", n);
    const Atividade a = LerAtividade(rede(), {}, numero);
    // Each case sets who asks, whether he has the right, which view he is in and whether the entry
    // is concluded. The lower-case `bruno` shows that the responsible is recognised whatever the
    // case of the letters.
    const struct
    {
        const char* usuario;
        bool direito;
        TabelasAtividade tabelas;
        bool concluida;
        bool remove;
    } casos[] = {
        {"CARLA", false, TabelasAtividade::Abertas(), false, false}, // a supervisor without the right
        {"DAVI", false, TabelasAtividade::Abertas(), false, false},  // a follower, even of his own entry
        {"ANA", false, TabelasAtividade::Arquivadas(), false, false},
        {"bruno", false, TabelasAtividade::Abertas(), false, true},
        {"bruno", false, TabelasAtividade::Abertas(), true, false}, // a concluded entry
        {"CARLA", true, TabelasAtividade::Abertas(), true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        // Ordered by person, the entries are ANA, BRUNO and DAVI, so the last is the follower's.
        // The ASSERT below stops the test if that changes, before another person's entry is
        // removed.
        const QList<EntradaAndamento> antes = EntradasDaAtividade(rede(), {}, numero, "atendente");
        EntradaAndamento davi = antes.back();
        ASSERT_EQ(davi.atendente, "DAVI");
        // The conclusion is set only in the copy handed to the rule, not in the table, so the
        // decision is taken from the entry as the caller has it.
        if (c.concluida)
            davi.fim = agora;
        const QString recusa = ExcluirAndamento(rede(), c.tabelas, a, davi, c.usuario, c.direito);
        EXPECT_EQ(recusa.isEmpty(), c.remove) << recusa.toStdString();
        EXPECT_EQ(EntradasDaAtividade(rede(), {}, numero).size(), antes.size() - (c.remove ? 1 : 0));
        // The removed entry is put back so that the following cases again find DAVI last. Only
        // person and number are needed for that.
        if (c.remove)
            db->exec("insert into andamat (atendente,numero) values ('DAVI','" + numero + "')");
    }
}
