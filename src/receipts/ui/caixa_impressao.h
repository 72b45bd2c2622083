#pragma once

#include "receipts/documento_nota.h"
#include "receipts/escolha_layout.h"
#include "receipts/nota_fast_food.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QWidget;

// The one component through which a finished sale, quote or service order becomes a customer
// note, and through which the cash drawer opens. It has no window: every caller creates a fresh
// instance, calls one public operation and drops it. The layout is the one the workstation's
// settings name; a name that matches no layout prints nothing.
class TCaixaImpressao
{
public:
    // Reads the workstation's `ObsOrcamento` and `caixaviasvenda` (copies, at least one).
    TCaixaImpressao();

    // Prints the document (`venda`/`vendadet` or `os`/`osdet`) in the layout of `CaixaPapel`
    // (the override first for the rows that take one), the configured number of copies, on the
    // consumer-note printer when one is set, else on the default destination. `tipoDocumento`
    // is the documents screen's kind of document, the thermal two-line receipt's title (the
    // machine's `TituloCaixa` when empty). True when something was printed.
    bool NotaVenda(const QString& tabelaCabecalho, const QString& tabelaItens, const QString& empresa,
                   const QString& numero, const QString& modo, double troco,
                   const QString& layoutSubstituto = {}, const QString& tipoDocumento = {});

    // The order note of a food-service sale of the current company, by printer model: the
    // 41-column text page for the thermal models, the 48-column raw note for "Genérica". Each
    // call draws its own pickup ticket when `senhaAleatoria`. True when something was printed.
    bool NotaFastFood(const QString& numero, const QString& modelo, bool senhaAleatoria, int copias,
                      double troco, double total, double contraVale);
    // The ticket the last NotaFastFood printed.
    const QString& senhaFastFood() const { return senha_; }

    // The 46-column thermal receipt as a text page on the MP-4200 TH class: "caixa" and
    // "balcao" (any case) take the machine's titles, any other title prints as given. A listed
    // payment form adds the acknowledgement of debt as a second page.
    bool TermicaBobina48(const QString& titulo, const DocumentoNota& doc, const QString& fontePagamentos,
                         const QString& observacoes, double troco, bool quarentaUma = false);

    // The 48-column receipts with the description on its own line ("Genérica ..." raw,
    // "Térmica ..." as a text page); an empty title takes the machine's cash-desk title. A listed
    // payment form puts the acknowledgement of debt after the receipt and prints it all twice.
    bool DescricaoDuasLinhas(const QString& titulo, const DocumentoNota& doc, const QString& fontePagamentos,
                             bool generica, double troco);

    // The A4 note of the document (`venda`/`vendadet` or `os`/`osdet`): printed at once with
    // its copies when there is more than one, else previewed.
    void ImprimirNotaA4(const QString& tabelaCabecalho, const QString& tabelaItens, const QString& empresa,
                        const QString& numero);
    // The delivery note, or the note of the kind given ("Custódia"), of the caller's header and
    // item statements, without prices: in `modo` with one copy, printed at once with more.
    void ImpNotaExpedicao(const QString& sqlCabecalho, const QString& sqlItens, const QString& modo,
                          double volumes, int copias, const QString& numeroMostrar, const QString& tipoNota);

    // The note of a posted counter sale by printer `modelo`: "Genérica" shows the 31-column text
    // in the text viewer; a thermal model prints it once per copy (at least one) in one page
    // job; "Térmica Fast" prints the counter template; "Ingresso" prints one admission ticket
    // per unit sold (not on the "BEMATECH - MP2100TH"); any other model prints nothing.
    // `impressora` is selected when this machine has it.
    bool NotaBalcao(const QString& modelo, const QString& impressora, const QString& numero,
                    const QString& empresa, double troco, int copias);

    // The 48-column receipt template of a document: the title by `tipo` ("caixa" and "balcao"
    // take the machine's titles), the payment text by `fontePagamentos` ("nao": the observation
    // instead; "recpag": receivables only; else receivables or the checkout's amounts), the
    // consumer-note printer, then the template acknowledgement when a listed form was paid.
    bool BalcaoFastReportImp(const QString& tipo, const QString& tabelaCabecalho, const QString& tabelaItens,
                             const QString& empresa, const QString& numero, const QString& fontePagamentos,
                             const QString& observacao, double troco, int copias);
    // The acknowledgement of debt through its template, one copy printed at once.
    bool FastReconhecimentoDivida(const QString& numero, const QString& cliente, const QString& vencimento,
                                  const QString& valor, const QString& limite, const QString& impressora);
    // The cash desk's extra document: the template `modelo` over the document, its items with their
    // products, customer, receivables, company and salesperson, on the machine's local printer.
    bool ImpressaoExtraCaixa(const QString& modelo, const QString& tabelaCabecalho,
                             const QString& tabelaItens, const QString& empresa, const QString& numero,
                             QWidget* foco);
    // The 42-column service voucher of a service order, as a text page on the raw model.
    bool BobinaComprovanteServico(const QString& numero, const QString& empresa);

    // A quote (`os`/`osdet`) in the layout of the counter's `BalcaoPapel`: the A4 note, the
    // receipt and quote templates, the 48-column thermal page or a counter-style raw layout,
    // then the 42-column members of "Bematech - MP4200" whatever the row printed. `totalBruto`
    // is the total before discounts (the A4 note's); `observacao` the quote's observation.
    // True when something was printed.
    bool NotaOrcamento(const QString& numero, const QString& cliente, const QString& vendedor,
                       const QString& titulo, const QString& empresa, double totalBruto,
                       const QString& observacao);

    // The delivery notes of a posted food-service sale through their templates, in `modo` ("P"
    // prints, empty or "S" previews), on `impressora` when this machine has it: the full note
    // with the customer's address, both payments, the change, the courier and the expected time
    // (now plus `minutos`), and the simplified note with the distinct items and a `local` text.
    bool DeliveryTermica(const QString& empresa, const QString& numero, const QString& modo,
                         const QString& impressora, const QString& cliente, const QString& motoboy,
                         const QString& valorPago1, const QString& valorPago2, const QString& troco,
                         const QString& forma1, const QString& forma2, int copias, int minutos);
    bool DeliverySimples(const QString& empresa, const QString& numero, const QString& modo,
                         const QString& impressora, const QString& cliente, const QString& local, int copias);

    // The change receipt on the default destination.
    bool ImprimirTroco(const QString& valor);
    // The credit voucher: its `caixa` row and log first (nothing prints when the server refuses
    // them, the user is told), then the voucher on the named printer when this machine has it.
    bool ImprimirContraVale(const QString& layout, const QString& impressora, const QString& numeroVenda,
                            const QString& valor, const QString& cliente, const QString& vendedor,
                            const QString& numeroDocumento);
    // The acknowledgement of debt: appended to the scratch memo for the text-page layouts,
    // printed at once for "BEMATECH - MP20MI", nothing for any other layout.
    void ImprimirReconhecimentoDivida(const QString& numero, const QString& cliente,
                                      const QString& vencimento, const QString& valor,
                                      const QString& creditoRestante, const QString& layout);

    // Opens the drawer for the cash desk's receipt layout: a layout of an Epson printer gets
    // the drawer pulse twice (two jobs); any other prints one empty-line document, on which the
    // printer's driver opens its drawer.
    void AbrirGavetaNaoFiscal(const QString& layout);
    // One ESC/POS drawer pulse (ESC p 0, 20 ms on, 200 ms off) as a raw job to the default
    // destination, whatever printer the receipts use.
    static bool AbrirGavetaEpsonRede();

    // The device of the parallel-port roll ("BOBINA DIRETO NA IMPRESSORA"): the machine's
    // setting `PortaImpressoraDireta`, "/dev/lp0" when empty.
    QString portaDireta;

    // The moment printed on the notes; the current one when not set.
    QDateTime momento;

    int copias() const { return copias_; }
    const QString& observacaoOrcamento() const { return obsOrcamento_; }
    // The layout the last NotaVenda chose.
    const EscolhaLayoutNota& escolha() const { return escolha_; }

private:
    // The fast-food note through its template ("Térmica Fast").
    bool NotaFastFoodTemplate(const PedidoFastFood& pedido, const ContextoNota& ctx, const QString& numero,
                              int copias, double total, double contraVale);

    int copias_ = 1;
    QString obsOrcamento_;
    EscolhaLayoutNota escolha_;
    QString senha_;
};

// Alt+G of the cash desk: with the machine's option `GavetaNaoFiscal` on, records "Gaveta de
// dinheiro Aberta" in the activity log and opens the drawer for the machine's `CaixaPapel`.
// False, with nothing done, when the option is off.
bool AbrirGavetaCaixa();

// Sends the lines as one raw job to the default destination: an empty line first, then each
// line ended by LF CR. A printer that cannot take the job is told to the user; false then.
bool ImprimirLinhasCru(const QList<QByteArray>& linhas);
// The same on the printer named, the default destination when the name is blank.
bool ImprimirLinhasCru(const QList<QByteArray>& linhas, const QString& impressora);
