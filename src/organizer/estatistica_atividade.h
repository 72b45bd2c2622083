#pragma once

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The organizer's statistics without a window: counts per person and per activity name, the
// average times per company value and per responsible, and the ranking of the responsibles by
// the points of what they concluded per day. Computed fresh at every run, so nobody keeps the
// figures of an earlier period, and no average divides by zero.

struct ContagemAtividade
{
    QString nome;
    int qtde = 0;
    int pontuacao = 0; // the concluded activities' points
};

struct MediaAtividade
{
    QString nome; // company value or responsible
    int qtde = 0;
    int aberto = 0;
    qint64 duracao = 0; // average seconds
};

struct RankingAtividade
{
    int posicao = 0;
    QString apelido;
    int criacao = 0, naoCiente = 0, pendente = 0, concluido = 0, pontuacao = 0;
    double mediaGeral = 0;
};

struct DuracaoAtividade
{
    QString numero, cliente, empresa, responsavel;
    bool aberto = false; // open and not yet returned to the customer (the "Aberto" count)
    bool ativa = false;  // still among the open activities, returned or not
    QDateTime inicio, fim;
    qint64 duracao = 0;
};

struct EstatisticaAtividade
{
    QList<ContagemAtividade> naoCiente, naoVisto, pendente, concluido, criacao, atividades, dolmex;
    QList<DuracaoAtividade> duracoes; // the activities of the average times
    QList<MediaAtividade> porEmpresa, porResponsavel;
    qint64 mediaGeral = -1; // -1 when no activity is left to average
    QList<RankingAtividade> ranking;
    double mediaRanking = 0;
    static int Total(const QList<ContagemAtividade>& lista);
};

EstatisticaAtividade CalcularEstatisticaAtividade(Connection& conexao, const QDateTime& inicio,
                                                  const QDateTime& fim, const QDateTime& agora);
