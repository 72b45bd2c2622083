#pragma once

#include "platform/report/report_model.h"

#include <QImage>
#include <QString>
#include <memory>

// The assembly note the fitter takes to the customer: the shop's heading, the delivery's
// company, document number, fitter and planned date, the customer's address block, the items to
// assemble (code, description, quantity, price, discount, total) with their total, and the
// lines the customer and the fitter sign.
struct DadosNotaMontagem
{
    QString loja; // the shop's full name
    QImage logo;
    QString empresa, numero, montador, data;
    QString cliente, telefone, endereco, bairro, cep, referencia;
};

// The items' source has the columns codigo, detalhada, qtde, precovenda, vldesconto and total.
report::Report NotaMontagem(const DadosNotaMontagem& dados, std::shared_ptr<const report::ReportSource> itens);
