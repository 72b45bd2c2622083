#pragma once

#include "platform/report/report_model.h"

#include <QStringList>
#include <functional>
#include <optional>

class Dataset;
struct DescricaoTabela;

// The listing kinds of the lookup-table screen's print button ("Estado", "ContaBancaria"): the
// columns each lays out over the grid's rows or over the packed lines of the print work table.
// The kind's listing over `dados`; nothing when the kind is not one of them. `legendaTela`: the
// screen's caption, the third title of the kinds that print it.
std::optional<report::Report> MontarListagemDoTipo(const Dataset& dados, const DescricaoTabela& descricao,
                                                   const QString& tipo, const QString& subtitulo = {},
                                                   const QString& legendaTela = {},
                                                   const QString& titulo = {}, const QStringList& rodape = {},
                                                   const QString& tituloSecundario = {});

// A date column of the screen's rows written as the shop reads it (dd/mm/yyyy, with the time for
// a date and time); nothing for a column of another kind.
std::function<QString(const report::ReportRow&)> DataDoCampo(const Dataset& dados, const QString& campo);
