#pragma once

#include "platform/report/report_model.h"
#include "production/folha_producao.h"
#include "production/ordem_impressa.h"

// The three A4 sheets of one order: the production-order sheet for a destination, the cost
// sheet (normal, or for one production company) and the quote (or its service RPS).

report::Report NotaA4ProducaoNova(const OrdemImpressa& ordem, const DestinoImpressao& destino,
                                  const OpcoesFolhaProducao& opcoes);

// `empresaBaixa` empty: the normal cost sheet with the payment lines; a production company's
// name: only that company's raw materials, without costs and memo, the company as the title.
report::Report NotaA4ProducaoLucro(const OrdemImpressa& ordem, const DestinoImpressao& destino,
                                   const OpcoesFolhaProducao& opcoes, const QString& empresaBaixa = {});

struct OrcamentoImpresso
{
    bool financeiro = false;    // the destination's flag: the payment lines are printed
    bool tipoOrcamento = false; // printed as kind "Orçamento" (the payment lines too)
    bool rps = false;           // the service RPS: its number and the RPS text as the memo
    QString textoRps{};         // `configgeral.nfesrps`
};
report::Report NotaA4OrcamentoNovo(const OrdemImpressa& ordem, const OpcoesFolhaProducao& opcoes,
                                   const OrcamentoImpresso& como);

// The item's description with its filled characteristics: " (<title>=<value>)" each.
QString DetalhadaComCaracteristicas(const LinhaImpressa& item, const OpcoesFolhaProducao& opcoes);
// A cost sheet's unit cost: cost over quantity with 2 decimals, "0,00" for no quantity.
QString CustoUnitarioProducao(double precoCusto, double qtde);
