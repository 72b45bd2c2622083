#pragma once

#include <QList>
#include <QString>
#include <utility>

// What a drop-down of the product registry lists: one column of one table, with a condition.
struct ListaConsulta
{
    QString tabela, coluna, filtro;
};

// The subgroups offered for a group: those `grusub` allows for it, or every subgroup when the
// group is empty or has no list of its own.
ListaConsulta ListaSubgrupos(const QString& grupo);

// The condition of the tax situation search: the situations of the product's company and those
// of no company.
QString FiltroSituacaoTributaria(const QString& empresa);

// Before the NCM table opens: the approximate-tax table of the company's state is loaded into
// this machine's `ibptax` when it has no row. False after a message when the company has no
// state (then nothing is loaded).
bool PrepararTabelaNcm(const QString& empresa);

// Before the CEST table opens: an empty `tabcest` is filled from "tabcest.sql" of the program
// folder, downloaded from the maker's area when missing. Only inserts into `tabcest` are run.
void PrepararTabelaCest();

// The captions of the taxes tab the fiscal settings name: label name and caption; an empty
// caption hides the label.
QList<std::pair<QString, QString>> LegendasImposto();
