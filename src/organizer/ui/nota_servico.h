#pragma once

#include "organizer/atividade_regras.h"
#include "platform/report/report_model.h"

#include <QDateTime>
#include <QString>

// The service note of an activity, two copies on one page (the lower one without the contact),
// for the technician to take to the customer.
struct DadosNotaServico
{
    QString numero, cliente, contato, endereco, telefone, criador, responsavel, problema, solucao;
    QDateTime dataVisita;
    double total = 0;
};

// The note's values from the activity and the party it names: the customer of that name, else
// the prospect (whose contact is its own column); blank contact, address and phones when neither.
DadosNotaServico DadosNotaServicoAtividade(Connection& conexao, const Atividade& atividade);

// The page of the note; `emissao` is the emission date text both copies print.
report::Report NotaServico(const DadosNotaServico& dados, const QString& emissao);

// The external service order, our own layout under the template name "kembro.fr3": the customer
// (the template data module's query 1), the activity (query 2) and its progress entries (query 3),
// with the company's name and its two address lines as the titles.
inline const QString ModeloOrdemServicoExterna = "kembro.fr3";
void RegistrarOrdemServicoExterna();
// Opens the three queries for the activity: by customer name, by the open table's record number
// and by number (an archived activity finds no header and no entries there).
void AbrirOrdemServicoExterna(Connection& conexao, const QString& cliente, qint64 recno,
                              const QString& numero);
