#include "organizer/agenda_visita_regras.h"
#include "organizer/listagens_organizador.h"

#include "core/db/qv_db.h"
#include "core/db/trava_nomeada.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/fault_injection.h"
#include "support/trava_na_mensagem.h"
#include "support/unidade_com_trava.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

namespace {

TEST(SegundaDaSemanaTest, DomingoMostraASemanaSeguinte)
{
    struct Caso
    {
        QDate dia;
        QDate segunda;
    };
    const Caso casos[] = {
        {{2026, 12, 14}, {2026, 12, 14}}, // Monday
        {{2026, 12, 16}, {2026, 12, 14}}, // Wednesday
        {{2026, 12, 19}, {2026, 12, 14}}, // Saturday
        {{2026, 12, 20}, {2026, 12, 21}}, // Sunday
        {{2027, 1, 1}, {2026, 12, 28}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SegundaDaSemana(c.dia), c.segunda) << c.dia.toString().toStdString();
}

class AgendaVisitaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"agenda", "vendedor", "cliente", "clipot", "recpag", "atendcli", "andamat", "contador",
                 "concluid", "icatividade", "empresa", "setor"});
        db->exec("insert into vendedor (nome,apelido,empresa) values ('JOÃO SILVA','JOAO','LOJA'),"
                 "('MARIA LIMA','MARIA','LOJA')");
        agora = QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0));
    }
    Connection& rede() { return QvDbGlobal().Rede; }
    QString sessao() { return rede().query("select connection_id()").rows.at(0).at(0).value_or(QString()); }
    Visita visita(const QString& fantasia, const QDateTime& inicio, const QString& documento = "OS-1")
    {
        Visita v;
        v.fantasia = fantasia;
        v.vendedor = "JOÃO SILVA";
        v.inicio = inicio;
        v.observacao = "apresentar o catálogo";
        v.documento = documento; // a typed document: no organizer activity needed
        return v;
    }
    QDateTime agora;
};

TEST_F(AgendaVisitaTest, HorarioReservadoUmaSoVez)
{
    const QDateTime inicio(QDate(2026, 12, 15), QTime(14, 30, 0));
    auto segunda = db->connect();
    Visita a = visita("Padaria D'Ouro", inicio);
    {
        // Another workstation is booking this slot right now: its claim holds, this one is refused.
        const TravaNomeada reserva(*segunda, AssuntoReservaAgenda("JOÃO SILVA", inicio), 0);
        ASSERT_TRUE(reserva.obtida());
        EXPECT_TRUE(AgendarVisita(rede(), a, "ANA", agora).contains("não é possível Duplicar"));
        EXPECT_EQ(count("select count(*) from agenda"), 0);
    }

    // Booked by one, the same slot is refused to the other.
    EXPECT_EQ(AgendarVisita(rede(), a, "ANA", agora), "");
    Visita b = visita("Mercado Azul", inicio);
    EXPECT_TRUE(AgendarVisita(*segunda, b, "BIA", agora).contains("não é possível Duplicar"));
    EXPECT_EQ(value("select concat(count(*),'|',max(fantasia),'|',max(quemmarcou)) from agenda"),
              QString::fromUtf8("1|Padaria D'Ouro|ANA"));
    // The claim was released: the slot of another time books at once.
    Visita c = visita("Mercado Azul", inicio.addSecs(3600));
    EXPECT_EQ(AgendarVisita(*segunda, c, "BIA", agora), "");
}

TEST_F(AgendaVisitaTest, VisitaMovidaParaHorarioQueOutraEstacaoReservaERecusada)
{
    const QDateTime antes(QDate(2026, 12, 15), QTime(9, 0, 0));
    const QDateTime inicio(QDate(2026, 12, 15), QTime(14, 30, 0));
    Visita a = visita("Padaria D'Ouro", antes);
    ASSERT_EQ(AgendarVisita(rede(), a, "ANA", agora), "");
    a.inicio = inicio;
    {
        // Another workstation is booking 14:30 for the same staff member right now.
        UnidadeComTrava outra(*db, AssuntoReservaAgenda("JOÃO SILVA", inicio), sessao(),
                              {"insert into agenda (fantasia,vendedor,datainicio,quemmarcou) values "
                               "('Mercado Azul','JOÃO SILVA','2026-12-15 14:30:00','BIA')"});
        EXPECT_TRUE(AlterarVisita(rede(), a, "ANA", agora).contains("não é possível Duplicar"));
        EXPECT_EQ(outra.terminar(), "");
    }
    EXPECT_EQ(value("select group_concat(concat(fantasia,'|',time(datainicio)) order by recno) from agenda"),
              QString::fromUtf8("Padaria D'Ouro|09:00:00,Mercado Azul|14:30:00"));
}

// A visit handed to another salesperson from the prospect screen keeps its start: refused, and
// left as it was, when the salesperson already has a visit then; moved otherwise.
TEST_F(AgendaVisitaTest, VisitaPassadaAOutroVendedorSoSeOHorarioDeleEstiverLivre)
{
    struct Caso
    {
        const char* caso;
        QTime joao;       // the start of JOÃO's own visit that day
        const char* para; // the salesperson chosen
        const char* recusa;
    };
    const QString ocupado = QString::fromUtf8(", já existe visita para [JOÃO SILVA] no dia e horário "
                                              "[15/12/2026 14:30:00] não é possível Duplicar !!!");
    const Caso casos[] = {
        {"horário tomado", QTime(14, 30), "JOÃO SILVA", ", já existe visita"},
        {"tomado, escrito em minúsculas", QTime(14, 30), "joão silva", ", já existe visita"},
        {"outro horário", QTime(9, 0), "JOÃO SILVA", ""},
        {"o mesmo vendedor", QTime(14, 30), "MARIA LIMA", ""},
    };
    const QDateTime inicio(QDate(2026, 12, 15), QTime(14, 30, 0));
    for (const Caso& c : casos) {
        db->exec("delete from agenda");
        Visita joao = visita("Mercado Azul", QDateTime(inicio.date(), c.joao));
        Visita maria = visita("Padaria D'Ouro", inicio);
        maria.vendedor = "MARIA LIMA";
        ASSERT_EQ(AgendarVisita(rede(), joao, "ANA", agora), "") << c.caso;
        ASSERT_EQ(AgendarVisita(rede(), maria, "ANA", agora), "") << c.caso;
        const QString recusa = TrocarVendedorVisita(rede(), maria.recno, QString::fromUtf8(c.para));
        const QString esperada = QString::fromUtf8(c.recusa);
        if (esperada.isEmpty())
            EXPECT_EQ(recusa, "") << c.caso;
        else
            EXPECT_EQ(recusa, QString(ocupado).replace("JOÃO SILVA", QString::fromUtf8(c.para))) << c.caso;
        EXPECT_EQ(value("select concat(vendedor,'|',datainicio) from agenda where recno=" +
                        QString::number(maria.recno)),
                  QString::fromUtf8(esperada.isEmpty() ? c.para : "MARIA LIMA") + "|2026-12-15 14:30:00")
            << c.caso;
        EXPECT_EQ(count("select count(*) from agenda"), 2) << c.caso;
    }
}

TEST_F(AgendaVisitaTest, VisitaPassadaAOutroVendedorNoHorarioQueOutraEstacaoReservaERecusada)
{
    const QDateTime inicio(QDate(2026, 12, 15), QTime(14, 30, 0));
    Visita maria = visita("Padaria D'Ouro", inicio);
    maria.vendedor = "MARIA LIMA";
    ASSERT_EQ(AgendarVisita(rede(), maria, "ANA", agora), "");
    {
        // Another workstation is booking 14:30 for JOÃO right now.
        UnidadeComTrava outra(*db, AssuntoReservaAgenda("JOÃO SILVA", inicio), sessao(),
                              {"insert into agenda (fantasia,vendedor,datainicio,quemmarcou) values "
                               "('Mercado Azul','JOÃO SILVA','2026-12-15 14:30:00','BIA')"});
        EXPECT_TRUE(
            TrocarVendedorVisita(rede(), maria.recno, "JOÃO SILVA").contains("não é possível Duplicar"));
        EXPECT_EQ(outra.terminar(), "");
    }
    EXPECT_EQ(value("select group_concat(concat(fantasia,'|',vendedor) order by recno) from agenda"),
              QString::fromUtf8("Padaria D'Ouro|MARIA LIMA,Mercado Azul|JOÃO SILVA"));
}

TEST_F(AgendaVisitaTest, AlteracaoDeTelaAntigaNaoDesfazAConclusaoDeOutraEstacao)
{
    Visita a = visita("Padaria D'Ouro", QDateTime(QDate(2026, 12, 15), QTime(9, 0, 0)));
    ASSERT_EQ(AgendarVisita(rede(), a, "ANA", agora), "");
    const Visita lida = LerVisita(rede(), a.recno);
    // Another workstation concludes the visit while this screen holds it open.
    db->exec("update agenda set datafim='2026-12-15 10:00:00',conclusao='pedido fechado' where recno=" +
             QString::number(a.recno));
    Visita editada = lida;
    editada.observacao = "levar amostras";
    EXPECT_EQ(AlterarVisita(rede(), editada, "ANA", agora, &lida),
              ", a visita foi alterada em outra estação, abra-a de novo !!!");
    EXPECT_EQ(value("select concat(datafim,'|',conclusao,'|',observacao) from agenda"),
              "2026-12-15 10:00:00|pedido fechado|apresentar o catálogo");
    // Read again, the change goes through and the conclusion stays.
    const Visita relida = LerVisita(rede(), a.recno);
    editada = relida;
    editada.observacao = "levar amostras";
    EXPECT_EQ(AlterarVisita(rede(), editada, "ANA", agora, &relida), "");
    EXPECT_EQ(value("select concat(datafim,'|',conclusao,'|',observacao) from agenda"),
              "2026-12-15 10:00:00|pedido fechado|levar amostras");
}

TEST_F(AgendaVisitaTest, RecusasAntesDeGravar)
{
    struct Caso
    {
        Visita v;
        const char* recusa;
    };
    Visita semVendedor = visita("A", agora);
    semVendedor.vendedor.clear();
    Visita semObservacao = visita("A", agora);
    semObservacao.observacao = " ";
    Visita longe = visita("A", agora.addYears(3));
    Visita semConclusao = visita("A", agora);
    semConclusao.fim = agora;
    Caso casos[] = {{semVendedor, "Funcionário"},
                    {semObservacao, "Observação"},
                    {longe, "1 ano"},
                    {semConclusao, "Conclusão"}};
    // The report of a booking entered concluded is asked while the visit activity is active.
    db->exec("delete from icatividade where nomeatividade='Agendamento de Visita'");
    db->exec("insert into icatividade (nomeatividade,ativo) values ('Agendamento de Visita','S')");
    for (Caso& c : casos)
        EXPECT_TRUE(AgendarVisita(rede(), c.v, "ANA", agora).contains(QString::fromUtf8(c.recusa)))
            << c.recusa;
    EXPECT_EQ(count("select count(*) from agenda"), 0);

    // Without it in use the concluded booking is written as typed.
    db->exec("update icatividade set ativo='N' where nomeatividade='Agendamento de Visita'");
    EXPECT_EQ(AgendarVisita(rede(), semConclusao, "ANA", agora), "");
    EXPECT_EQ(count("select count(*) from agenda where datafim is not null"), 1);

    // Several refusals at once: the taken slot before the year, the year before the observation.
    {
        Visita tomada = visita("C", agora); // the slot of the concluded booking above
        tomada.observacao.clear();
        EXPECT_TRUE(AgendarVisita(rede(), tomada, "ANA", agora).contains("Duplicar"));
        Visita distante = visita("C", agora.addYears(3));
        distante.observacao.clear();
        EXPECT_TRUE(AgendarVisita(rede(), distante, "ANA", agora).contains("1 ano"));
        EXPECT_TRUE(VisitaDuplicada(rede(), tomada.vendedor, tomada.inicio).contains("Duplicar"));
        EXPECT_EQ(VisitaDuplicada(rede(), tomada.vendedor, tomada.inicio.addSecs(1)), "");
    }

    // A change may not move the visit more than a year ahead either; nothing is written.
    Visita aberta = visita("B", agora.addDays(1));
    ASSERT_EQ(AgendarVisita(rede(), aberta, "ANA", agora), "");
    Visita adiada = LerVisita(rede(), aberta.recno);
    adiada.inicio = agora.addYears(3);
    EXPECT_TRUE(AlterarVisita(rede(), adiada, "ANA", agora).contains("1 ano"));
    EXPECT_EQ(value("select datainicio from agenda where recno=" + QString::number(aberta.recno)),
              agora.addDays(1).toString("yyyy-MM-dd hh:mm:ss"));
}

TEST_F(AgendaVisitaTest, SemanaComUmaLinhaPorFuncionarioEHora)
{
    const QDate segunda(2026, 12, 14);
    Visita a = visita("Cliente A", QDateTime(segunda, QTime(10, 0)));
    Visita b = visita("Cliente B", QDateTime(segunda.addDays(2), QTime(10, 0)));
    Visita fora = visita("Fora", QDateTime(segunda, QTime(0, 0, 0)));
    for (Visita* v : {&a, &b, &fora})
        ASSERT_EQ(AgendarVisita(rede(), *v, "ANA", agora), "");
    ConfirmarVisita(rede(), b.recno, "ANA", agora);
    const QList<LinhaSemana> semana = MontarSemana(rede(), segunda, {}, {"JOÃO SILVA", "MARIA LIMA"});
    ASSERT_EQ(semana.size(), 2);
    EXPECT_EQ(semana[0].hora, "10:00:00");
    EXPECT_EQ(semana[0].clientes[0], "Cliente A");
    EXPECT_EQ(semana[0].clientes[2], "Cliente B");
    EXPECT_TRUE(semana[0].confirmado[2]);
    EXPECT_FALSE(semana[0].confirmado[0]);
    EXPECT_EQ(semana[1].vendedor, "MARIA LIMA");
    EXPECT_TRUE(semana[1].hora.isEmpty());
    EXPECT_EQ(MontarSemana(rede(), segunda, "JOÃO SILVA", {"JOÃO SILVA", "MARIA LIMA"}).size(), 1);
}

TEST_F(AgendaVisitaTest, ConcluirECancelar)
{
    db->exec("insert into cliente (fantasia,endereco,bairro,fonecomercial) values ('Cliente A','Rua "
             "1','Centro','555')");
    Visita a = visita("Cliente A", QDateTime(QDate(2026, 12, 15), QTime(8, 0)), "AT-00000009/26");
    Visita b = visita("Desconhecido", QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
    ASSERT_EQ(AgendarVisita(rede(), a, "ANA", agora), "");
    ASSERT_EQ(AgendarVisita(rede(), b, "ANA", agora), "");

    // The listing's rows: the customer's address, else nothing for a party nobody knows.
    auto linhas = [&](bool comObservacao, const QDateTime& inicio = {}) {
        QStringList r;
        for (const auto& l : rede().query(SqlListagemAgenda("JOÃO SILVA", inicio, {}, comObservacao)).rows)
            r << QStringList({l[2].value_or(""), l[3].value_or(""), l[4].value_or(""), l[5].value_or("")})
                     .join('|');
        return r;
    };
    EXPECT_EQ(linhas(false, QDateTime(QDate(2026, 12, 1), QTime(0, 0, 1))),
              QStringList({"Cliente A|Rua 1|Centro|555", "Desconhecido|||"}));
    EXPECT_EQ(linhas(false, QDateTime(QDate(2026, 12, 16), QTime(0, 0, 1))),
              QStringList({"Desconhecido|||"}));
    EXPECT_EQ(linhas(true).first(), "Cliente A|AT-00000009/26||");
    EXPECT_EQ(rede().query(SqlGrupoListagemAgenda("JOÃO SILVA", {}, {})).rows.front()[1], "2");

    Visita concluida = LerVisita(rede(), b.recno);
    concluida.fim = agora;
    EXPECT_FALSE(AlterarVisita(rede(), concluida, "ANA", agora).isEmpty());
    concluida.conclusao = "pedido fechado";
    EXPECT_EQ(AlterarVisita(rede(), concluida, "ANA", agora), "");
    // A concluded booking leaves the listing.
    EXPECT_EQ(linhas(false).size(), 1);

    // With no document typed, an open booking keeps the number of the organizer activity it opened;
    // a second booking of that customer on that day opens none.
    if (count("select count(*) from contador") == 0)
        db->exec("insert into contador (dolmex) values (0)");
    Visita comAtividade = visita("Cliente A", QDateTime(QDate(2026, 12, 17), QTime(8, 0)), {});
    ASSERT_EQ(AgendarVisita(rede(), comAtividade, "ANA", agora), "");
    EXPECT_TRUE(comAtividade.documento.startsWith("AT-")) << comAtividade.documento.toStdString();
    EXPECT_EQ(value("select concat(resumoproblema,'|',cliente) from atendcli where numero=" +
                    ColocarAspas(comAtividade.documento)),
              "Agendamento de Visita|Cliente A");

    db->exec("insert into recpag (documento,tipo) values ('AT-00000009/26-1',2),('AT-00000009/26-2',2)");
    EXPECT_TRUE(CancelarVisita(rede(), a.recno));
    EXPECT_EQ(count("select count(*) from recpag"), 1);
    EXPECT_EQ(count("select count(*) from agenda"), 2);
}

// The listing's address, district and phone come whole from the customer of the visited name, else
// whole from the prospect: a customer's empty column is never filled from a prospect of that name.
TEST_F(AgendaVisitaTest, ListagemTomaOEnderecoDeUmaSoParte)
{
    db->exec(
        "insert into cliente (fantasia,endereco,bairro,fonecomercial) values ('Ambos','Rua 1',null,'555')");
    db->exec("insert into clipot (fantasia,endereco,bairro,fonecomercial) values ('Ambos','Rua 9','Vila',"
             "'999'),('Prospecto','Rua 7','Sul','777')");
    const struct
    {
        const char* fantasia;
        const char* linha;
    } casos[] = {
        {"Ambos", "Ambos|Rua 1||555"},
        {"Prospecto", "Prospecto|Rua 7|Sul|777"},
        {"Ninguém", "Ninguém|||"},
    };
    int dia = 1;
    for (const auto& c : casos) {
        Visita v = visita(c.fantasia, QDateTime(QDate(2026, 12, dia++), QTime(8, 0)));
        ASSERT_EQ(AgendarVisita(rede(), v, "ANA", agora), "");
    }
    const ResultSet r = rede().query(SqlListagemAgenda("JOÃO SILVA", {}, {}, false));
    ASSERT_EQ(r.rows.size(), std::size(casos));
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const auto& l = r.rows[i];
        EXPECT_EQ(QStringList({l[2].value_or(""), l[3].value_or(""), l[4].value_or(""), l[5].value_or("")})
                      .join('|'),
                  casos[i].linha);
    }
}

// Cancelling a booking of an organizer activity takes the first open receivable of its document with
// it; a received one is the record of money taken in and stays.
TEST_F(AgendaVisitaTest, CancelarVisitaLevaSoOFinanceiroEmAberto)
{
    struct Caso
    {
        const char* nome;
        QStringList receber; // documento|datapagamento ("" for never paid, null for none)
        bool financeiro;
        QStringList ficam;
    };
    const QString doc = "AT-00000009/26";
    const Caso casos[] = {
        {"em aberto", {doc + "-1|null", doc + "-2|null"}, true, {doc + "-2"}},
        {"data vazia", {doc + "-1|"}, true, {}},
        {"pago", {doc + "-1|2026-12-10"}, false, {doc + "-1"}},
        {"pago antes do aberto", {doc + "-1|2026-12-10", doc + "-2|null"}, true, {doc + "-1"}},
        {"sem financeiro", {}, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        for (const QString& r : c.receber) {
            const QStringList p = r.split('|');
            db->exec("insert into recpag (documento,tipo,datapagamento) values (" + ColocarAspas(p[0]) +
                     ",2," + (p[1] == "null" ? QString("null") : ColocarAspas(p[1])) + ")");
        }
        db->exec("insert into agenda (fantasia,vendedor,datainicio,vendagerada) values ('Cliente A',"
                 "'JOÃO SILVA','2026-12-17 08:00:00'," +
                 ColocarAspas(doc) + ")");
        const qint64 recno = value("select max(recno) from agenda").toLongLong();
        EXPECT_EQ(CancelarVisita(rede(), recno), c.financeiro);
        QStringList ficam;
        for (const auto& l : rede().query("select documento from recpag order by recno").rows)
            ficam << l[0].value_or("");
        EXPECT_EQ(ficam, c.ficam);
        EXPECT_EQ(count("select count(*) from agenda"), 0);
    }
}

// An open booking with no document draws the activity's number, opens the activity and writes the
// booking as one: a refusal of any of them leaves no booking, no activity and the counter where it
// was, and the same booking then goes through.
TEST_F(AgendaVisitaTest, AgendamentoComAtividadeGravaTudoOuNada)
{
    // The statement the server refuses.
    const char* const recusadas[] = {"insert into agenda", "insert into atendcli", "insert into andamat"};
    db->exec("insert into contador (dolmex) values (0)");
    auto contadores = [&] {
        QStringList r;
        for (const auto& l : rede().query("select * from contador").rows)
            for (const auto& c : l)
                r << c.value_or("null");
        return r.join('|');
    };
    for (const char* recusada : recusadas) {
        const QString antes = contadores();
        Visita v = visita("Cliente A", QDateTime(QDate(2026, 12, 17), QTime(8, 0)), {});
        FaultInjection::add({recusada, "Table is marked as crashed and should be repaired", 1194});
        EXPECT_THROW(AgendarVisita(rede(), v, "ANA", agora), SqlError) << recusada;
        FaultInjection::clear();
        EXPECT_EQ(count("select count(*) from agenda"), 0) << recusada;
        EXPECT_EQ(count("select count(*) from atendcli"), 0) << recusada;
        EXPECT_EQ(count("select count(*) from andamat"), 0) << recusada;
        EXPECT_EQ(contadores(), antes) << recusada;
        EXPECT_TRUE(v.documento.isEmpty()) << recusada;
        EXPECT_EQ(v.recno, 0) << recusada;

        ASSERT_EQ(AgendarVisita(rede(), v, "ANA", agora), "") << recusada;
        EXPECT_TRUE(v.documento.startsWith("AT-")) << recusada;
        EXPECT_EQ(value("select concat(a.vendagerada,'|',t.resumoproblema) from agenda a join atendcli t on "
                        "t.numero=a.vendagerada where a.recno=" +
                        QString::number(v.recno)),
                  v.documento + "|Agendamento de Visita")
            << recusada;
        db->exec("delete from agenda");
        db->exec("delete from atendcli");
        db->exec("delete from andamat");
    }
}

// The message of a refused activity waits for the user only after the booking's unit has ended:
// while the box is open every other workstation can draw its document numbers.
TEST_F(AgendaVisitaTest, AtividadeRecusadaAvisaDepoisDeLiberarOContador)
{
    db->exec("insert into contador (dolmex) values (0)");
    const std::unique_ptr<Connection> outraEstacao = db->connect();
    for (const char* recusada : {"insert into atendcli", "insert into andamat"}) {
        auto servico = std::make_unique<TravaNaMensagem>(*outraEstacao, "select * from contador");
        TravaNaMensagem& mensagens = *servico;
        auto anterior = MessageService::install(std::move(servico));
        Visita v = visita("Cliente A", QDateTime(QDate(2026, 12, 17), QTime(8, 0)), {});
        FaultInjection::add({recusada, "Table is marked as crashed and should be repaired", 1194});
        EXPECT_THROW(AgendarVisita(rede(), v, "ANA", agora), SqlError) << recusada;
        FaultInjection::clear();
        const QStringList vistas = mensagens.vistas;
        MessageService::install(std::move(anterior));
        ASSERT_EQ(vistas.size(), 1) << recusada;
        EXPECT_TRUE(vistas.front().contains("não foi possível registrar a atividade [Agendamento de Visita], "
                                            "nada foi gravado !!!"))
            << vistas.front().toStdString();
        EXPECT_FALSE(vistas.front().contains("[travado]")) << recusada;
        EXPECT_EQ(count("select count(*) from agenda") + count("select count(*) from atendcli"), 0);
    }
}

} // namespace

namespace {

// A sale or order number must be a sale, a service order or quote number a service order; an
// activity number or an empty document is not looked up. The number is quoted, not pasted.
TEST_F(AgendaVisitaTest, DocumentoDaCelulaDigitadaPrecisaExistir)
{
    tabelas({"venda", "os"});
    db->exec("insert into venda (numero) values ('VN-10'),('PD-3')");
    db->exec("insert into os (numero) values ('OS-7'),('OR-2')");
    const struct
    {
        const char* documento;
        bool aceito;
    } casos[] = {
        {"", true},      {"AT-5", true},  {"VN-10", true},          {"PD-3", true},
        {"OS-7", true},  {"OR-2", true},  {"VN-11", false},         {"PD-9", false},
        {"OS-8", false}, {"OR-9", false}, {"VN' or '1'='1", false},
    };
    for (const auto& c : casos) {
        const QString recusa = ConferirDocumentoAgenda(rede(), QString::fromUtf8(c.documento));
        EXPECT_EQ(recusa.isEmpty(), c.aceito) << c.documento;
        if (!c.aceito) {
            EXPECT_EQ(recusa,
                      ", não foi encontrado Movimento com o número [" + QString::fromUtf8(c.documento) + "]");
        }
    }
}

} // namespace
