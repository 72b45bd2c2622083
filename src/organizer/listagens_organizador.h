#pragma once

#include "platform/report/report_model.h"
#include "platform/sql/dataset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The printed lists of the prospect registry and of the visit agenda.

// "Cadastro de Clientes Potenciais Sintético": the prospects of the list, with the filter's
// description (or "Todo o Arquivo") and their number in the third title.
report::Report ListagemProspectos(const Dataset& lista, const QString& descricao);

// The two layouts of the agenda's print panel.
inline const QString ListagemAgendados = "Listagem Sintética de Clientes Agendados";
inline const QString ListagemAgendadosObservacao = "Listagem Sintética de Clientes - com observação";

// The open bookings of the staff member in the period, oldest first, as the listing's rows
// (`vendedor`, `data`, `cliente`, `endereco`, `bairro`, `telefone`, `observacao`): the visited
// party's address and phone from the customer of that name, else the prospect; with the
// observation layout, the document in `endereco` and the observation. An invalid date leaves
// that end of the period open.
QString SqlListagemAgenda(const QString& vendedor, const QDateTime& inicio, const QDateTime& fim,
                          bool comObservacao);
// The staff member's group row: `vendedor` and `qtde`.
QString SqlGrupoListagemAgenda(const QString& vendedor, const QDateTime& inicio, const QDateTime& fim);

// "Clientes Agendados", grouped by staff member, in the layout chosen.
report::Report ListagemAgenda(const Dataset& grupos, const Dataset& detalhes, bool comObservacao);

// The organizer's three listings of the activities the filter lists ("Listagem Sintética", "...
// com assunto", "... com Resumo da Atividade"): the statement over the activity table of the view
// with the tree's clause, and the report with the filter's summary as third title.
inline const QStringList ListagensAtividade = {"Listagem Sintética", "Listagem Sintética com assunto",
                                               "Listagem Sintética com Resumo da Atividade"};
// The activities kept in the tree though the clause now leaves them out (`mantidas`) are listed
// too, after the clause's own rows.
QString SqlListagemAtividades(const QString& tipo, const QString& tabela, const QString& condicao,
                              const QList<qint64>& mantidas = {});
report::Report ListagemAtividades(const Dataset& lista, const QString& tipo, const QString& resumo);
