#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The NFC-e menu's counts and the sales that hold an NFC-e number (model 65) but no `danfe` row
// (issuing stopped half-way), and the voiding of those numbers at SEFAZ, sale by sale.

// The legend of the NFC-e menu for a company: its NFC-e rows by state, the pending ones counted
// with the company's sales without a row since 2021.
struct LegendasNFCe
{
    int Contingencia = 0, Pendente = 0, Emitida = 0, Cancelada = 0, Denegada = 0;
};
LegendasNFCe ContarLegendasNFCe(const QString& empresa);

// The list of the sales without a row, every company's, since 2020-01-01 (recno, numero,
// empresa, data, nf, modelo, serie).
QString SqlVendasSemNFCe();

struct PedidoInutilizacaoVendas
{
    QStringList Recnos; // the sales (`venda.recno`) whose numbers are voided
    QString Motivo;
    std::function<void(int feitos, int total)> Progresso;
};

struct ResultadoInutilizacaoVendas
{
    QStringList Inutilizadas; // the recnos freed of their number
    QStringList Erros;        // "empresa[..] documento[..] " + what went wrong, one per sale
};

// Voids each sale's number with its own company's CNPJ (year, model, series and number of the
// sale); a voided sale keeps its row with `nf` and `tiponota` null. A refusal is listed and the
// run goes on; the sale keeps its number. A blank reason is refused at once (the user told).
ResultadoInutilizacaoVendas InutilizarVendasSemNFCe(const PedidoInutilizacaoVendas& pedido);
