/*
 * Gathers the activity figures of a period from the database and derives averages and a ranking
 * from them in memory. One helper turns a query's rows into counts per name, another turns a list
 * of durations into averages per chosen field. The main function fills one result step by step:
 * first the counts, then the durations and their averages, and last the ranking, which is built
 * from the counts and so must come after them. People are matched between the lists by a
 * normalised key, not by the spelling shown.
 */
#include "organizer/estatistica_atividade.h"

#include "organizer/sql_organizador.h"

#include "core/services/progresso.h"
#include "core/text/conversoes.h"

#include <QMap>
#include <algorithm>

namespace {

// Null, empty and zero dates ("0000...") give an invalid QDateTime, which callers test with
// isValid(). Only the first 19 characters are parsed, so "2024-05-10 08:30:00.000" loses its
// fraction and still fits the format.
QDateTime DataHoraEstatistica(const std::optional<QString>& v)
{
    if (!v || v->isEmpty() || v->startsWith("0000"))
        return {};
    return QDateTime::fromString(v->left(19), "yyyy-MM-dd hh:mm:ss");
}

// People (and companies) are one whatever the case or the blanks around the name they were typed
// with, as the database's own grouping and comparison take them; the first spelling met is shown.
QString ChavePessoa(const QString& nome)
{
    return MaiusculasSql(nome);
}

// Counts of the first column, most first (ties in name order); the second column's sum as points.
QList<ContagemAtividade> ContarEstatistica(Connection& conexao, const QString& sql, bool capitalizar = false)
{
    QMap<QString, ContagemAtividade> grupos;
    for (const auto& l : conexao.query(sql).rows) {
        QString nome = l[0].value_or(QString());
        if (capitalizar)
            nome = PrimeiraMaiuscula(nome);
        // With `capitalizar` the capitalised name itself is the key; otherwise the normalised one
        // is. A missing key creates a group with qtde 0, and that zero is how the next test knows
        // to store the first spelling.
        ContagemAtividade& c = grupos[capitalizar ? nome : ChavePessoa(nome)];
        if (c.qtde == 0)
            c.nome = nome;
        ++c.qtde;
        if (l.size() > 1)
            c.pontuacao += l[1].value_or("0").toInt();
    }
    // QMap hands its values over in key order, and the stable sort keeps that order among equal
    // counts; a plain sort could shuffle the ties.
    QList<ContagemAtividade> lista = grupos.values();
    std::stable_sort(lista.begin(), lista.end(),
                     [](const ContagemAtividade& a, const ContagemAtividade& b) { return a.qtde > b.qtde; });
    return lista;
}

// Groups by whichever text field `campo` points to, so one routine serves both the company and the
// responsible averages.
QList<MediaAtividade> MediasPor(const QList<DuracaoAtividade>& duracoes, QString DuracaoAtividade::*campo)
{
    QMap<QString, MediaAtividade> grupos;
    for (const DuracaoAtividade& d : duracoes) {
        MediaAtividade& m = grupos[ChavePessoa(d.*campo)];
        if (m.qtde == 0)
            m.nome = d.*campo;
        ++m.qtde;
        m.aberto += d.aberto ? 1 : 0;
        m.duracao += d.duracao;
    }
    QList<MediaAtividade> lista = grupos.values();
    // Until here `duracao` holds the group's sum; now it becomes the average in whole seconds.
    // Durations of 300 and 601 give 901 / 2 = 450.
    for (MediaAtividade& m : lista)
        m.duracao = m.qtde > 0 ? m.duracao / m.qtde : 0;
    std::stable_sort(lista.begin(), lista.end(),
                     [](const MediaAtividade& a, const MediaAtividade& b) { return a.duracao > b.duracao; });
    return lista;
}

} // namespace

int EstatisticaAtividade::Total(const QList<ContagemAtividade>& lista)
{
    int total = 0;
    for (const ContagemAtividade& c : lista)
        total += c.qtde;
    return total;
}

EstatisticaAtividade CalcularEstatisticaAtividade(Connection& conexao, const QDateTime& inicio,
                                                  const QDateTime& fim, const QDateTime& agora)
{
    EstatisticaAtividade e;
    const QString de = DataHoraSqlOrganizador(inicio);
    const QString ate = DataHoraSqlOrganizador(fim);
    // Both ends are included. The first three counts below do not use this condition: they
    // describe the tables as they stand now, whatever period was asked for.
    const QString periodo = "inicio>=" + de + " and inicio<=" + ate;
    // Each statistic is announced while it is made; the notice closes however the run ends.
    const AlertaAberto avisos({});
    MostrarAlerta("Gerando Statistica Não Ciente", 0);
    e.naoCiente = ContarEstatistica(conexao, "select atendente from andamat where ciente is null");
    MostrarAlerta("Gerando Statistica Não Visto", 0);
    e.naoVisto = ContarEstatistica(conexao, "select atendente from andamat where (lido='' or lido is null)");
    MostrarAlerta("Gerando Statistica Pendente", 0);
    e.pendente = ContarEstatistica(conexao, "select responsavel from atendcli");
    MostrarAlerta("Gerando Statistica Concluido", 0);
    // The subquery reduces the activity types to one row per name with the highest points; without
    // it, a name registered twice would make the join count a concluded activity twice. A type
    // without points adds 0 through the coalesce.
    e.concluido = ContarEstatistica(
        conexao,
        "select c.responsavel,coalesce(i.pontuacao,0) from concluid c left join (select nomeatividade,"
        "max(pontuacao) as pontuacao from icatividade where pontuacao is not null group by nomeatividade) i "
        "on i.nomeatividade=c.resumoproblema where c.retornocliente>=" +
            de + " and c.retornocliente<=" + ate + " and c.responsavel not like 'DOLMEX%'");
    // `union all` keeps equal rows, which the counting depends on: a plain union would fold a
    // person's activities into one. The two-argument arg() fills both placeholders in a single
    // pass, so the percent sign inside the inserted pattern is left alone.
    const QString ambas = "select %1 from atendcli where " + periodo +
                          " and %2 union all select %1 from concluid where " + periodo + " and %2";
    MostrarAlerta("Gerando Statistica Criação", 0);
    e.criacao = ContarEstatistica(conexao, ambas.arg("atendente", "atendente not like 'DOLMEX%'"));
    MostrarAlerta("Gerando Statistica Atividades", 0);
    e.atividades =
        ContarEstatistica(conexao, ambas.arg("resumoproblema", "responsavel not like 'DOLMEX%'"), true);
    MostrarAlerta("Gerando Statistica Atividades Dolmex", 0);
    e.dolmex = ContarEstatistica(conexao, ambas.arg("resumoproblema", "responsavel like 'DOLMEX%'"), true);

    MostrarAlerta("Calculando Tempo Médio", 0);
    // Average times: archived activities of the period and every open one (ending now).
    auto duracoes = [&](const QString& sql, bool aberta) {
        for (const auto& l : conexao.query(sql).rows) {
            DuracaoAtividade d;
            d.numero = l[0].value_or(QString());
            d.cliente = l[1].value_or(QString());
            d.empresa = l[2].value_or(QString());
            d.responsavel = l[3].value_or(QString());
            d.inicio = DataHoraEstatistica(l[4]);
            d.fim = DataHoraEstatistica(l[5]);
            d.ativa = aberta;
            // Must be decided before the missing end is filled in below, since afterwards `fim` is
            // valid for open activities too. An open activity that already has a return date ends
            // at that date and is not counted as open.
            d.aberto = aberta && !d.fim.isValid();
            if (!d.fim.isValid())
                d.fim = agora;
            // An unreadable start gives 0, and an end before the start gives a negative value; the
            // limit below drops both. Exactly 120 seconds is dropped, 121 is kept.
            d.duracao = d.inicio.isValid() ? d.inicio.secsTo(d.fim) : 0;
            // Two minutes or less, or no company value: left out.
            if (d.duracao <= 120 || d.empresa.trimmed().isEmpty() || d.empresa.trimmed() == "0")
                continue;
            e.duracoes << d;
        }
    };
    const QString colunas = "select numero,cliente,empresa,responsavel,inicio,retornocliente from ";
    duracoes(colunas + "concluid where " + periodo +
                 " and responsavel not like 'DOLMEX%' and resumoproblema<>'Informativo'",
             false);
    // The open activities are taken whatever their start. The coalesce keeps those without a type,
    // because comparing null with <> would not be true.
    duracoes(colunas + "atendcli where coalesce(resumoproblema,'')<>'Informativo'", true);
    e.porEmpresa = MediasPor(e.duracoes, &DuracaoAtividade::empresa);
    e.porResponsavel = MediasPor(e.duracoes, &DuracaoAtividade::responsavel);
    qint64 soma = 0;
    for (const DuracaoAtividade& d : e.duracoes)
        soma += d.duracao;
    e.mediaGeral = e.duracoes.isEmpty() ? -1 : soma / e.duracoes.size();

    MostrarAlerta("Gerando Média / Ranking", 0);
    // Ranking: points per day of the period; a period within one day ranks nobody.
    QMap<QString, RankingAtividade> pessoas;
    // Merges one list of counts into the people map, `gravar` saying which fields to set.
    // Assigning instead of adding is enough because the four lists used here were grouped by this
    // same key, so a person occurs at most once in each. The nickname comes from the first list
    // that has the person.
    auto somar = [&](const QList<ContagemAtividade>& lista, auto&& gravar) {
        for (const ContagemAtividade& c : lista)
            if (!c.nome.trimmed().isEmpty()) {
                RankingAtividade& r = pessoas[ChavePessoa(c.nome)];
                if (r.apelido.isEmpty())
                    r.apelido = c.nome;
                gravar(r, c);
            }
    };
    somar(e.criacao, [](RankingAtividade& r, const ContagemAtividade& c) { r.criacao = c.qtde; });
    somar(e.naoCiente, [](RankingAtividade& r, const ContagemAtividade& c) { r.naoCiente = c.qtde; });
    somar(e.concluido, [](RankingAtividade& r, const ContagemAtividade& c) {
        r.concluido = c.qtde;
        r.pontuacao = c.pontuacao;
    });
    somar(e.pendente, [](RankingAtividade& r, const ContagemAtividade& c) { r.pendente = c.qtde; });
    // Counts midnights between the two dates, not calendar days touched: the 1st to the 31st gives
    // 30, so 60 points make an average of 2.0. A reversed period gives a negative number and also
    // leaves the ranking empty.
    const qint64 dias = inicio.date().daysTo(fim.date());
    if (dias > 0)
        for (RankingAtividade r : pessoas) {
            r.mediaGeral = double(r.pontuacao) / double(dias);
            // People without points stay out, so they do not lower the ranking's average either.
            if (r.mediaGeral > 0)
                e.ranking << r;
        }
    std::stable_sort(
        e.ranking.begin(), e.ranking.end(),
        [](const RankingAtividade& a, const RankingAtividade& b) { return a.mediaGeral > b.mediaGeral; });
    double total = 0;
    // Positions follow the sorted list, so equal averages still get consecutive numbers, in the
    // key order of the map.
    for (int i = 0; i < e.ranking.size(); ++i) {
        e.ranking[i].posicao = i + 1;
        total += e.ranking[i].mediaGeral;
    }
    e.mediaRanking = e.ranking.isEmpty() ? 0 : total / e.ranking.size();
    return e;
}
