#pragma once

#include "till/progresso_relatorio.h"

#include <QDate>
#include <QString>

class Connection;

// The filters of the cash reports as the selection window gives them: texts as typed, an empty
// company, cashier or till meaning all; start and end "dd/mm/yyyy hh:mm", of which only the day
// filters.
struct FiltroRelatorioCaixa
{
    QString empresa{};
    QString operador{};
    QString caixa{};
    QString inicio{};
    QString fim{};
};

// The day of a typed "dd/mm/yyyy hh:mm" (the reports filter by day); invalid when not one.
QDate DiaRelatorioCaixa(const QString& texto);

// The cash rows' condition (change given always left out) and the filter summary the reports
// print under their titles. Every value is quoted.
struct CondicaoRelatorioCaixa
{
    QString condicao{};
    QString resumo{};
};
CondicaoRelatorioCaixa MontarCondicaoRelatorioCaixa(const FiltroRelatorioCaixa& filtro);

// The detailed receipts' work tables on this machine's scratch database: one row per payment
// form ("tempmovitot" + machine code: Descricao, ValorEntrada) and one per listed cash row
// ("tempmoviment" + machine code: Descricao, Data, Nome, Grupo, ValorSaida, Desconto).
QString TabelaGruposRecebimento();
QString TabelaLancamentosRecebimento();

// Empties and refills both work tables, in one unit, from the period's cash rows: a sale's
// receipt under its payment form, a cash in or out under the form the money moved in (its
// marker and purpose as the name, the document cut to 8 characters); cancelled sales' rows,
// change given, exchanges and other marked rows are left out. The gauge runs over every cash row
// read, skipped ones too. Returns the rows listed.
int PreencherRecebimentoDetalhado(const FiltroRelatorioCaixa& filtro, Connection& trabalho,
                                  const ProgressoRelatorio& progresso = {});
