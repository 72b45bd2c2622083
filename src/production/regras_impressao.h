#pragma once

#include "production/ordem_impressa.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The texts the production prints share.

// "Entrega:" and the delivery deadline moved `dias` earlier for a destination, when that still
// falls on or after `hoje`; otherwise the deadline itself. Empty deadline: "Entrega:" alone.
QString TextoEntregaProducao(const QDate& prazo, int dias, const QDate& hoje);
// The customer's document: the CPF as stored when its digits are not blank, else the CNPJ.
QString DocumentoClienteProducao(const LinhaImpressa& cliente);
// The document the quotes and the order with photo show: the customer's, else the prospect's of
// that name, else none.
QString DocumentoClienteOuProspecto(const OrdemImpressa& o);
// A number in its shortest plain form with a decimal comma ("2,5", "12").
QString NumeroSimplesProducao(double valor);
// A quantity total cut (not rounded) at two decimals, as a plain number: 1,159 shows 1,15.
QString QtdeItensProducao(double qtde);
// An amount with thousands separator and 2 decimals ("1.234,50").
QString ValorProducao(double valor);
// A stored date (or date-time) as dd/mm/yyyy; empty when blank.
QString DataProducao(const QString& valor);

// The payment lines of the cost sheet and the quote: one per receivable, paid or to fall due
// (a card payment shows its foreseen amount as paid).
QStringList LinhasPagamentoProducao(const std::vector<LinhaImpressa>& receber, const QString& moeda);
// The shorter payment lines of the order with photo.
QStringList LinhasPagamentoFotoProducao(const std::vector<LinhaImpressa>& receber, const QString& moeda);
// The order's observation, then the destination's when it is not blank.
QString ObservacaoComDestino(const QString& observacao, const DestinoImpressao& destino);
