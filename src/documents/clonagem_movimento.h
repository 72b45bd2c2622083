#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

// Copies of a stored document, header and items, under a new number of its type: once on
// demand, or a series of service orders on chosen weekdays. A clone moves no stock and posts no
// receivables; each is one unit of work, so a failure leaves no header without its items.

// The number kind of a type's clones; empty for a type that draws none.
QString ContadorClonagem(const QString& tipoNome);

struct ResultadoClonagem
{
    bool clonado = false;
    QString numeroNovo;
    QString mensagem;
};

// One clone of document `numero` of `empresa` in `cabecalho`/`itens`; an invalid `data` keeps the
// source's date.
ResultadoClonagem ClonarMovimento(Connection& conexao, const QString& tipoNome, const QString& empresa,
                                  const QString& numero, const QString& cabecalho, const QString& itens,
                                  const QDate& data, const QString& operador, const QString& maquina);

enum class RitmoClonagem { Nenhum, Semanal, Quinzenal, Mensal };

// The days of a repeat run: from `inicio` to `fim`, the chosen weekdays (Qt numbering, Monday 1)
// at the rhythm. `recusa` is set (and no day given) when no weekday is chosen or when an end
// date comes without a start date.
std::vector<QDate> DiasClonagem(const QDate& inicio, const QDate& fim, const std::vector<int>& diasSemana,
                                RitmoClonagem ritmo, const QString& operador, QString& recusa);

// A repeat run: one service-order clone of document `numero` of `empresa` (in `os`/`osdet`) per
// day, all in one unit: a failure or a refusal on any day leaves none of them.
ResultadoClonagem ClonarSerie(Connection& conexao, const QString& empresa, const QString& numero,
                              const std::vector<QDate>& dias, const QString& operador,
                              const QString& maquina);
