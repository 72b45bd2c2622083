#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;

// Turning one commercial document into one of another type: a quote into a sale, an order, a
// service order..., a supplier order into a purchase, a reservation into a sale in place. The
// options are data walked by one routine; the whole conversion (new header, new items, their
// stock, the source reduced or deleted, the payments renumbered) is one unit of work on the
// given connection, with the source's rows locked, so two workstations converting the same
// document at once cannot both succeed.

struct OpcaoConversao
{
    QString origem;           // the source type's caption, "Orçamento"
    QString texto;            // "Orçamento -> Venda"
    QString tipoNovo;         // the new `tipo` code
    QString contador;         // number kind of ProximoNumeroDocumento, "VN"
    QString tabelaNova;       // "venda" or "os"; empty: the source is renumbered and retyped in place
    bool consignacao = false; // handled by the consignment conversions
};

// Every option, in the order of the dialog's full list.
const std::vector<OpcaoConversao>& OpcoesConversao();
// The option of a text; null for an unknown one.
const OpcaoConversao* OpcaoPorTexto(const QString& texto);
// The options the dialog offers a source type: the enabled lines of the shop's set-up (lines
// "[Orçamento] Orçamento -> Venda") when it has any, else the full list.
QStringList OpcoesDoTipo(const QString& tipoOrigem, const QString& conversoesHabilitadas);

// The state of a source document as the user saw it: its header's number, type and nf and each
// item's quantities and flags. A conversion refuses a source that changed since.
QString AssinaturaOrigem(Connection& conexao, const QString& tabelaOrigem, const QString& recnoOrigem);

struct PedidoConversao
{
    QString opcao;        // an option text
    QString tabelaOrigem; // "venda" or "os"
    QString recnoOrigem;
    QString tipoOrigem;           // the source type's caption
    QString natureza;             // chosen CFOP; empty keeps the source's
    QString numeroNovo;           // drawn from the counter before the unit starts (a refusal leaves a gap)
    QString assinatura;           // AssinaturaOrigem when the dialog opened
    bool manterOrigem = false;    // "Manter Orçamento Original" / pre-order / supplier order
    bool estoqueNegativo = false; // the network option: no stock checks
    QString operador;
    QString maquina;
    int diasReserva = 0; // days until a new reservation ends
    // The shop's options the conversion follows, read by the caller (the rule runs on any
    // connection): a quote turned into a service order orders what the stock cannot cover
    // (converterorcamentopedidofornecedor); a purchase names its supplier in the products
    // (CompraAlteraEstoqueFornecedor) and takes its price as their purchase price
    // (compramudavalor); the withheld ICMS of the new document replaces the item sum
    // (calcularicmsretido of the company).
    bool pedidoFornecedorAutomatico = false;
    bool compraAlteraFornecedor = false;
    bool compraMudaValor = false;
    bool icmsRetido = false;
    // Asked when the customer's debt passes a positive credit limit; false stops the conversion.
    std::function<bool(const QString& texto)> liberarLimite;
};

struct ResultadoConversao
{
    bool convertido = false;
    QString numeroNovo;
    QString pedidoFornecedor; // the supplier order written for a service order's shortfall
    QString mensagem; // the refusal, or the success text ("Orçamento (OR-...) convertido para (VN-...)")
    // The title and kind a refusal is shown with.
    QString titulo = "Atenção", tipo = "ERRO";
    // One notice per item left out for lack of balance while the items were written; each was
    // also logged.
    QStringList avisos;
};

// Draws the new document's number of an option for a company, from the atomic counter. With
// `numeracaoSimilar` (the network option NumeracaoSimilar) a quote turned into a service order or
// an adhesion keeps its number's digits, "OS-" and the source number from its fourth character,
// unless a service order of the company already has that number.
QString NumeroConversao(const OpcaoConversao& opcao, const QString& empresa, const QString& numeroOrigem = {},
                        bool numeracaoSimilar = false);

// Runs a conversion. Nothing is written unless all of it is; a refusal says why. The items'
// PIS and COFINS, a purchase's product costs, the new document's withheld ICMS and the
// reservations' recount run on the shared connection: on it (as the program runs) they join the
// unit.
ResultadoConversao ConverterMovimento(Connection& conexao, const PedidoConversao& pedido);

// What the documents screen checks before it opens a conversion. A consigned sale or rental
// with a return in progress cannot be converted: the refusal, or empty.
QString RecusaAbrirConversao(const QString& tipoNome, const QString& destinatario, const QString& operador);
// A quote's customer must be registered: found as a customer, only as a prospect, or neither.
enum class ClienteConversao { Cadastrado, Prospecto, Desconhecido };
ClienteConversao SituacaoClienteConversao(const QString& cliente);
// Turns the prospect of that name into a customer and removes the prospect, in one unit of work;
// false, after the customer checks' messages, when they refuse it.
bool ConverterProspectoDaConversao(const QString& cliente);
