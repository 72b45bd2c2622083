#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>

// The filter of the payables and receivables list: the panel's fields as plain values, and what
// they make of the list query (the condition appended to the kind's base condition) and of the
// printed headers (the summary). Every value reaches the SQL through the quoting helper, and a
// related table (customer, sale, document of a sale) is asked through an exists condition of
// its own: filters used together never join a table twice, and a customer with many sales is
// still one entry in the count and the sum.
struct CamposFiltro
{
    // Company, payment form and account: the free text and the ticked items of each list.
    QString empresaLivre, formaLivre, contaLivre;
    QStringList empresas, formas, contas;
    // Dates as typed ("dd/mm/yyyy"; the updated pair may carry a time): a text whose first
    // character is blank is empty.
    QString inicioAtualizado, fimAtualizado;
    QString inicioPrevisto, fimPrevisto;
    QString inicioRealizado, fimRealizado;
    QString inicioEmissao, fimEmissao;
    QString operador, principal, lote, secundario, cliente, projeto, cheque, historico, documento;
    QString registro, notaFiscal, docAuxiliar;
    // The value range: lower ("Maior que") and upper ("Menor que") bounds as typed.
    QString menorValor, maiorValor;
    // Filters shown only in some kinds or settings: taken only while shown.
    QString atividade, indicacao, vendedorVenda, vendedorCliente, operadorVenda;
    bool projetoVisivel = false, atividadeVisivel = false, indicacaoVisivel = false,
         vendedorVendaVisivel = false, vendedorClienteVisivel = false, operadorVendaVisivel = false;
    // The ticked special types ("Normal", "Distribuidor", "Distribuído", "Sem Lote", ...).
    QStringList tiposEspeciais;
    bool chequeBranco = false;
    // "Cliente Razão Social": the customer text is a legal name.
    bool razao = false;
};

struct FiltroMontado
{
    QString condicao;   // conditions each beginning with " and "; empty when none
    QString resumo;     // "Todo o Arquivo" when nothing narrows the list
    bool ativo = false; // field conditions exist: the filter button shows the active picture
    // The legal name of the first customer found by "Cliente Razão Social" (for the receipts).
    QString nomeRazao;
    // A date or value that cannot be read stops the filter: the field and its caption, and
    // whether the field is a value bound (else a date).
    QString campoInvalido, legendaInvalida;
    bool valorInvalido = false;
};

// Builds the filter for the screen's kind ("1" to "8"), on `hstconta` in the history view.
// `documentoAtual` is the document of the entry under the cursor, which picks the document
// table of the sale-operator filter. `conexao` answers the legal-name lookup.
FiltroMontado MontarFiltro(const CamposFiltro& campos, const QString& tipo, bool historico,
                           const QString& documentoAtual, Connection* conexao);

// A LIKE pattern of typed text between quotes: the text's backslashes stand for themselves
// (LIKE reads a backslash as its escape), then `%` where the caller asks for it.
QString PadraoLike(const QString& texto, bool inicio, bool fim);
