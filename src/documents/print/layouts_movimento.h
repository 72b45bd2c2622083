#pragma once

#include "documents/print/despacho_impressao.h"
#include "platform/report/report_model.h"

#include <QString>

// The layout routines the dispatcher hands the current document to, one per family; each reads
// the document from the screen's data module in `ctx`.

// Plain text straight to the printer (texto_movimento.h has the lines).
void Bobina10(ImpressaoMovimento& ctx);
void Bobina12(ImpressaoMovimento& ctx);
void CartaRapido(ImpressaoMovimento& ctx);
void CartaRapidaComprimida(ImpressaoMovimento& ctx);

// The half-sheet notes: "Nota Simples A5" (without prices and payments for "Nota Simples A5 sem
// Preço") and "Nota Simples A5 Letter".
void NotaA5(ImpressaoMovimento& ctx, const QString& layout);
void NotaA5Letter(ImpressaoMovimento& ctx);
// The A5 title of a type.
QString TituloNotaA5(const QString& tipoNome, bool letter);

// The full-page notes.
void NotaA4(ImpressaoMovimento& ctx, const QString& layout);
void NotaA4Foto(ImpressaoMovimento& ctx);
void NotaA4Locacao(ImpressaoMovimento& ctx);
void NotaA4UnidadeRelacionada(ImpressaoMovimento& ctx);
void GerarOrcamentoModeloNovo(ImpressaoMovimento& ctx);
void FaturaCompleta(ImpressaoMovimento& ctx);

// The complete invoice's withholdings and net amount, from the panel's percentages.
struct RetencoesFatura
{
    double csll = 0, pis = 0, cofins = 0, liquido = 0;
};
RetencoesFatura CalcularRetencoes(double total, double icmsFrete, const QString& csll, const QString& pis,
                                  const QString& cofins);
// The invoice number and the invoice shown for a receivable's `Documento`.
struct NumeroFatura
{
    QString numero, fatura;
};
NumeroFatura NumerosFatura(const QString& documento, const QString& tipoNome);

// The report templates: a built-in one by its file name, a shop's own (`nomeformulario`), the
// products listing of the listed quotes, the contracts of the "Zuzuverida" edition and the
// consignment contract.
void ImprimirModeloMovimento(ImpressaoMovimento& ctx, const QString& modelo);
void ImprimirModeloPersonalizado(ImpressaoMovimento& ctx, const QString& modelo);
void ListagemProdutosMovimento(ImpressaoMovimento& ctx);
void ContratosKav(ImpressaoMovimento& ctx, const QString& layout);
void ImprimirContrato3(ImpressaoMovimento& ctx);
// Gives the template names of the documents screen their layouts (once per process).
void RegistrarModelosMovimento();
// The supplier types of the templates.
bool TipoFornecedorModelo(const QString& tipoNome);
