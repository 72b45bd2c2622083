#pragma once

#include "platform/report/prepared_report.h"

#include <QDateTime>
#include <QImage>
#include <QString>

namespace report {
class ReportSource;
}

// The customer's purchase history (`TRelVidaCliente`, "Histórico de Compras do Cliente") over
// the four work tables the customer account fills: each document of `Sangria` with its items
// (`Moviment`, linked by `documento`) and its receivables (`ReceTmp`, linked by
// `custoprincipal`), the document's totals of receivables, then the summary by payment form
// (`FPagar`) and the totals by kind of document. The rows are read where they are: an open
// dataset goes in as a `report::DatasetSource`, rows built in code as a `report::TableSource`;
// nothing is copied. Column names are compared without case, as the work tables write them.
struct FontesHistoricoCliente
{
    const report::ReportSource* Sangria = nullptr;  // Documento, Data, Vendedor, Descontos, Acrescimo, Total,
                                                    // TotalPagamentosPrevisto, TotalPagamentosRealizado
    const report::ReportSource* Moviment = nullptr; // Documento, Codigo, Descricao, QtdeEntrada, Desconto,
                                                    // Acrescimo, ValorEntrada, ValorSaida
    const report::ReportSource* ReceTmp = nullptr;  // CustoPrincipal, FormaPagamento, ClienteConta, Data,
                                                    // ValorPrevisto, DataPagamento, ValorReal
    const report::ReportSource* FPagar = nullptr;   // FormaPagamento, Entrada, Saida
};

// The captions the caller sets. Totals by kind left empty print "0,00". Without a picture the
// logo (and, when `Empresa` is empty, the name) of the company `codigoEmpresa` is read.
struct LegendasHistoricoCliente
{
    QString Titulo = "Histórico de Compras do Cliente";
    QString Empresa, SubTitulo;
    QString QrVendas, QrOs, QrPedidos, QrTratamento, QrOrcamento, QrDevolucao;
    QImage Imagem;
    QString codigoEmpresa;
    QDateTime momento; // the date and time of the heading; invalid: now
};

// The banded layout on Letter paper. The payment bands are light yellow while this machine's
// option "ImprimeAmarelo" is on, white otherwise. The report points at the sources: they must
// outlive it. A source missing from `fontes` counts as empty; a source without its link column
// or without a column its band prints throws std::out_of_range when the report is prepared.
report::Report RelatorioHistoricoCliente(const FontesHistoricoCliente& fontes,
                                         const LegendasHistoricoCliente& legendas);

// The laid-out pages, for the preview (`TPreImprime::PrepararPreImpressao`), the printer
// (`despacho::Imprimir`) or a PDF (`report::WritePdf`).
report::PreparedReport PrepararHistoricoCliente(const FontesHistoricoCliente& fontes,
                                                const LegendasHistoricoCliente& legendas);

// Through the exit of the listings: a mode beginning with "V" previews, any other prints at once.
void ImprimirHistoricoCliente(const FontesHistoricoCliente& fontes, const LegendasHistoricoCliente& legendas,
                              const QString& modo = "V");
