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
    // Asked when the customer's debt passes a positive credit limit; false stops the conversion.
    std::function<bool(const QString& texto)> liberarLimite;
};

struct ResultadoConversao
{
    bool convertido = false;
    QString numeroNovo;
    QString mensagem; // the refusal, or the success text ("Orçamento (OR-...) convertido para (VN-...)")
};

// Draws the new document's number of an option for a company, from the atomic counter.
QString NumeroConversao(const OpcaoConversao& opcao, const QString& empresa);

// Runs a conversion. Nothing is written unless all of it is; a refusal says why.
ResultadoConversao ConverterMovimento(Connection& conexao, const PedidoConversao& pedido);
