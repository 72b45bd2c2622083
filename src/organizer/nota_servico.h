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
