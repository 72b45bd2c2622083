#include "organizer/estatistica_atividade.h"

#include "core/db/qv_db.h"
#include "platform/ui/progress_service.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

namespace {

class EstatisticaAtividadeTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"atendcli", "andamat", "concluid", "icatividade"});
        db->exec("insert into icatividade (nomeatividade,pontuacao) values ('Instalação',10),('Visita',4)");
        // Archived: two of ANA's (one returned outside the period), one of BIA's, one robot's.
        db->exec("insert into concluid "
                 "(numero,empresa,responsavel,atendente,resumoproblema,inicio,retornocliente) values "
                 "('AT-1','LOJA','ANA','BIA','Instalação','2026-12-02 08:00:00','2026-12-02 10:00:00'),"
                 "('AT-2','LOJA','ANA','BIA','Visita','2026-12-03 08:00:00','2026-11-03 10:00:00'),"
                 "('AT-3','','BIA','ANA','Visita','2026-12-04 08:00:00','2026-12-04 08:30:00'),"
                 "('AT-4','LOJA','DOLMEXR','DOLMEXR','Aviso','2026-12-04 08:00:00','2026-12-04 09:00:00'),"
                 "('AT-5','LOJA','BIA','ANA','Informativo','2026-12-05 08:00:00','2026-12-05 08:01:00')");
        db->exec("insert into atendcli (numero,empresa,responsavel,atendente,resumoproblema,inicio) values "
                 "('AT-6','FILIAL','BIA','ANA','Visita','2026-12-14 10:00:00'),"
                 "('AT-7','FILIAL','ANA','ANA','Visita','2026-12-15 09:59:00')");
        db->exec("insert into andamat (numero,atendente,lido,ciente) values ('AT-6','BIA',null,null),"
                 "('AT-6','ANA','2026-12-14 10:00:00',null),('AT-7','ANA','2026-12-15 10:00:00','2026-12-15 "
                 "10:00:00')");
    }
    Connection& rede() { return QvDbGlobal().Rede; }
    const QDateTime inicio{QDate(2026, 12, 1), QTime(0, 0, 1)};
    const QDateTime agora{QDate(2026, 12, 15), QTime(10, 0, 0)};
};

TEST_F(EstatisticaAtividadeTest, ContagensMediasERanking)
{
    ScopedScriptedProgress progresso;
    const EstatisticaAtividade e = CalcularEstatisticaAtividade(rede(), inicio, agora, agora);
    // Each statistic announces itself in turn, and the notice is closed at the end.
    QStringList avisos;
    for (const ScriptedProgress::Report& r : progresso->reports)
        if (r.kind == "alert")
            avisos << r.text;
    EXPECT_EQ(avisos, (QStringList{"Gerando Statistica Não Ciente", "Gerando Statistica Não Visto",
                                   "Gerando Statistica Pendente", "Gerando Statistica Concluido",
                                   "Gerando Statistica Criação", "Gerando Statistica Atividades",
                                   "Gerando Statistica Atividades Dolmex", "Calculando Tempo Médio",
                                   "Gerando Média / Ranking", ""}));
    auto texto = [](const QList<ContagemAtividade>& lista) {
        QStringList partes;
        for (const ContagemAtividade& c : lista)
            partes << c.nome + "=" + QString::number(c.qtde);
        return partes.join(',');
    };
    EXPECT_EQ(texto(e.naoCiente), "ANA=1,BIA=1");
    EXPECT_EQ(texto(e.naoVisto), "BIA=1");
    EXPECT_EQ(texto(e.pendente), "ANA=1,BIA=1");
    EXPECT_EQ(texto(e.concluido), "BIA=2,ANA=1"); // returned in the period, robots left out
    EXPECT_EQ(texto(e.criacao), "ANA=4,BIA=2");
    EXPECT_EQ(texto(e.atividades), "Visita=4,Informativo=1,Instalação=1");
    EXPECT_EQ(texto(e.dolmex), "Aviso=1");
    // Average times: AT-1 (2h), AT-2 (returned before it began: left out), AT-3 (no company),
    // AT-5 (Informativo), AT-6 (open, 24h until now); AT-7 (one minute) left out.
    QStringList numeros;
    for (const DuracaoAtividade& d : e.duracoes)
        numeros << d.numero;
    EXPECT_EQ(numeros, QStringList({"AT-1", "AT-6"}));
    EXPECT_EQ(e.mediaGeral, (7200 + 86400) / 2);
    ASSERT_EQ(e.porEmpresa.size(), 2);
    EXPECT_EQ(e.porEmpresa[0].nome, "FILIAL");
    EXPECT_EQ(e.porEmpresa[0].aberto, 1);
    // Ranking: points of the concluded activities per day of the period (14 days).
    ASSERT_EQ(e.ranking.size(), 2);
    EXPECT_EQ(e.ranking[0].apelido, "ANA");
    EXPECT_EQ(e.ranking[0].posicao, 1);
    EXPECT_DOUBLE_EQ(e.ranking[0].mediaGeral, 10.0 / 14.0);
    EXPECT_EQ(e.ranking[0].criacao, 4);
    EXPECT_EQ(e.ranking[1].apelido, "BIA");
    EXPECT_DOUBLE_EQ(e.ranking[1].mediaGeral, 4.0 / 14.0);
    EXPECT_DOUBLE_EQ(e.mediaRanking, 7.0 / 14.0);
}

TEST_F(EstatisticaAtividadeTest, PeriodoDeUmDiaOuVazioNaoDivide)
{
    // Start and end on one date: nobody ranked, no division by zero.
    const EstatisticaAtividade mesmoDia =
        CalcularEstatisticaAtividade(rede(), QDateTime(QDate(2026, 12, 2), QTime(0, 0)),
                                     QDateTime(QDate(2026, 12, 2), QTime(23, 0)), agora);
    EXPECT_TRUE(mesmoDia.ranking.isEmpty());
    EXPECT_EQ(mesmoDia.mediaRanking, 0);
    // Nothing left to average: no overall average instead of a division by zero.
    db->exec("delete from atendcli");
    const EstatisticaAtividade vazio = CalcularEstatisticaAtividade(
        rede(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QDateTime(QDate(2020, 1, 9), QTime(0, 0)), agora);
    EXPECT_EQ(vazio.mediaGeral, -1);
    EXPECT_TRUE(vazio.porEmpresa.isEmpty());
    // A second run over another period keeps nothing of the first.
    EXPECT_TRUE(vazio.ranking.isEmpty());
}

// A person typed in another case, or with a blank after the name, is the same person: the counts,
// the averages and the ranking take them as one.
TEST_F(EstatisticaAtividadeTest, PessoaEscritaEmOutraCaixaEUmaSo)
{
    db->exec("update concluid set responsavel='ana ' where numero='AT-1'");
    db->exec(
        "insert into concluid (numero,empresa,responsavel,atendente,resumoproblema,inicio,retornocliente) "
        "values ('AT-8','LOJA','Ana','bia','Visita','2026-12-06 08:00:00','2026-12-06 09:00:00')");
    db->exec("update atendcli set responsavel='Ana' where numero='AT-7'");
    const EstatisticaAtividade e = CalcularEstatisticaAtividade(rede(), inicio, agora, agora);
    auto nomes = [](const QList<ContagemAtividade>& lista) {
        QStringList partes;
        for (const ContagemAtividade& c : lista)
            partes << MaiusculasSql(c.nome) + "=" + QString::number(c.qtde);
        return partes.join(',');
    };
    EXPECT_EQ(nomes(e.concluido), "ANA=2,BIA=2");
    EXPECT_EQ(nomes(e.criacao), "ANA=4,BIA=3");
    ASSERT_EQ(e.porResponsavel.size(), 2);
    EXPECT_EQ(MaiusculasSql(e.porResponsavel[0].nome), "BIA"); // the open AT-6, 24 hours
    EXPECT_EQ(MaiusculasSql(e.porResponsavel[1].nome), "ANA");
    EXPECT_EQ(e.porResponsavel[1].qtde, 2) << "AT-1 and AT-8";
    ASSERT_EQ(e.ranking.size(), 2);
    EXPECT_EQ(MaiusculasSql(e.ranking[0].apelido), "ANA");
    EXPECT_EQ(e.ranking[0].pontuacao, 14);
    EXPECT_EQ(e.ranking[0].concluido, 2);
    EXPECT_EQ(e.ranking[0].pendente, 1);
    EXPECT_EQ(e.ranking[0].criacao, 4);
}

} // namespace
