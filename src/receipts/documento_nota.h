#pragma once

#include <QList>
#include <QString>

// One document (a sale of `venda`/`vendadet` or a service order of `os`/`osdet`) as the notes
// print it, read from the shop's database with this workstation's checkout record.
struct ItemNota
{
    QString codigo, codigoFornecedor, descricao, unidade, qtdeTexto;
    double qtde = 0, precoVenda = 0, vlDesconto = 0, total = 0;
    QString detalhada{};
    double ipi = 0;                // the sale item's IPI rate (service orders have none)
    QString data{}, localizacao{}; // the item row's date; the stock location (LerLocalizacoesItens)
    QString tipo{};                // "R" cancelled, "D" returned, "X" exchanged
};

struct PagamentoNota
{
    QString forma, vencimento;
    double valorPrevisto = 0;
    bool quitado = false; // valorreal above 0: a settled payment, otherwise an instalment
    double valorOriginal = 0;
    bool distribuido = false; // tipolancamento "DISTRIBUIDO"
    QString documento{}, dataPagamento{};
    double valorReal = 0;
};

struct DocumentoNota
{
    QString tabelaCabecalho, tabelaItens, empresa, numero;
    bool encontrado = false;
    QString cliente, vendedor, nf, codigoCliente;
    // The registry row of the sale's customer (by trade name).
    QString clienteEndereco, clienteNumero, clienteBairro, clienteCidade, clienteFoneResidencial,
        clienteFoneComercial;
    QString clienteReferencia, clienteUf, clienteCep, clienteEstado, clienteApelido;
    bool clienteEncontrado = false;
    QString clienteNome, clienteFantasia, clienteCpf, clienteCgc, clienteInscricao;
    double descontoTotal = 0, total = 0;
    QList<ItemNota> itens;
    // The receivables whose `documento` begins with the number, of the sale's customer.
    QList<PagamentoNota> recebimentos;
    // Every receivable whose `documento` begins with the number, whoever the customer, by document.
    QList<PagamentoNota> recebimentosDocumento;
    // The consumer identification typed at the checkout and its payment amounts.
    QString consumidorCpf, consumidorNome, consumidorEndereco, codigoConsumidor;
    double pagamentos[4] = {0, 0, 0, 0};
    QString formas[4]; // formas[0] unused: the first amount is cash
};

// Table names come from the callers' code, never from typed input: only `venda`, `vendadet`,
// `os`, `osdet` and the counter's `transito` and `ittrans` are read.
bool TabelaNotaValida(const QString& tabela);
// The column a note's items are listed by: a counter sale's (`ittrans`) follow the workstation's
// `OrdemImpressao` ("CÓDIGO INTERNO", "DESCRIÇÃO", "CÓDIGO DE FÁBRICA"; "CRONOLÓGICA", blank or
// anything else: as entered); every other document's items as entered.
QString OrdemItensNota(const QString& tabelaItens);

// Reads the document, its items, receivables and the checkout record (`cfbalcao` plus the
// machine code on this machine's database). A document that is not found comes back with
// `encontrado` false, empty header fields and no items.
DocumentoNota CarregarDocumentoNota(const QString& tabelaCabecalho, const QString& tabelaItens,
                                    const QString& empresa, const QString& numero);

// Fills each item's stock location (`estoque.localizacao` by code), read only by the layouts
// that print it. With `daEmpresa` only the stock rows of the document's company count: a code
// the company does not stock has no location, whatever another company keeps under it.
void LerLocalizacoesItens(DocumentoNota& doc, bool daEmpresa = false);
