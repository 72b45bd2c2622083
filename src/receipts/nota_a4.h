#pragma once

#include "platform/report/report_model.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The non-fiscal A4 note of the cash desk (`TCaixaSimplesA4`): the company heading, the
// customer rows, one line per item, the totals and the signature area. The same sheet serves
// the delivery ("Expedição") and custody ("Custódia") notes, which print no prices.
struct ItemNotaA4
{
    QString codigo, codigoFornecedor, detalhada, unidade;
    double qtde = 0, precoVenda = 0, acrescimo = 0, desconto = 0, total = 0;
};

struct NotaCaixaA4
{
    QString EmpresaVenda, QrDados, QrMensagem;
    QImage Imagem;
    QString QrTipoNota, QrNumero, Emissao;
    int tamanhoTitulo = 12;
    // The customer rows.
    QString Nome, RSocial, DataVenda, CpfCnpj, InscricaoEstadual, FoneComercial, FoneResidencial, Fax,
        Endereco, NumeroEndereco, Cidade, Bairro, Estado, Cep, NF, Referencia;
    bool razaoSocialVisivel = true; // `ImprimeRazaoSocial`
    // The consumer typed at the checkout, in a bold box over the customer rows; empty: no box
    // (the heading keeps its whole height).
    QStringList QrCpf;
    // The country's labels: Angola names the tax number by its own label, the post code "C.P.",
    // drops the state registration and shows the amount in dollars.
    QString rotuloCpf = "CPF/CNPJ:", rotuloCep = "CEP:";
    bool inscricaoVisivel = true;
    QString moeda = "R$";
    QList<ItemNotaA4> itens;
    bool semPrecos = false; // the delivery and custody notes
    QString QtdeItens, Soma, Desconto, Liquido;
    QString Dolar; // empty: the dollar line is not shown
    QString Peso;  // empty: no weight line
    QString responsavel = "Vendedor:", vendedor, clienteAceite, visto = "Data Recebimento:";
    QStringList QrMemo1;
    // The A5 sheet: the fiscal note number shown, the memo's and the footer's heights.
    bool nfVisivel = true;
    double alturaMemo = 0, alturaRodape = 0;
};

class Dataset;

// What the sheet notes share: the company heading, the moment, the salesperson and the customer
// rows of the header's customer (`cab` the document's header, `cli` its customer's row), and the
// country's labels.
void PreencherCabecalhoNotaA4(NotaCaixaA4& n, const QString& empresa, Dataset& cab, Dataset& cli,
                              const QDateTime& momento);

// The items of an open item statement, the text from `campoTexto`.
QList<ItemNotaA4> ItensNotaA4(Dataset& itens, const QString& campoTexto = "detalhada");

// One receivable of the sale as the payments memo prints it.
struct RecebimentoA4
{
    QString documento, vencimento, forma, numeroDocumento, dataPagamento;
    double valorPrevisto = 0, valorReal = 0;
};

// The memo line of a receivable: the amount grossed up by the payment form's administration
// fee (`taxa` percent), "Doc.:" before the form's document number when there is a fee, and
// the paid part when something was paid. A fee of 100 or more leaves the amount as it is.
QString LinhaRecebimentoA4(const RecebimentoA4& r, double taxa, const QString& moeda);

// The A4 note of a sale (`venda`/`vendadet`) or service order (`os`/`osdet`): the customer of
// the header, the receivables with their fees, the checkout's consumer box, the weight for
// the "PERSONALIZADO" paper. A document that is not found keeps its header and totals empty.
NotaCaixaA4 MontarNotaA4Venda(const QString& tabelaCabecalho, const QString& tabelaItens,
                              const QString& empresa, const QString& numero, const QString& titulo,
                              const QDateTime& momento);

// The A4 note of a quote (`os`/`osdet`): the gross total as given, the observation and the quote
// observation in the memo, no payments, the weight when `pesoItens` (the "Personalizado" paper).
NotaCaixaA4 MontarNotaA4Orcamento(const QString& empresa, const QString& numero, const QString& titulo,
                                  double totalBruto, const QString& observacao, const QString& obsOrcamento,
                                  bool pesoItens, const QDateTime& momento);

// The A4 note of a pre-sale the counter sent (`transito`/`ittrans`): the header's total and its
// discount, the counter's payment lines and the quote observation in the memo, the weight when
// `pesoItens` (the "Personalizado" paper).
NotaCaixaA4 MontarNotaA4Balcao(const QString& empresa, const QString& numero, const QString& titulo,
                               const QStringList& memo, bool pesoItens, const QDateTime& momento);

// The delivery or custody note over the caller's header and item statements: no prices, the
// volumes as the item count, the kind and number as the title ("Expedição " + number without a
// kind), the observation and the kind's own closing text in the memo.
NotaCaixaA4 MontarNotaExpedicao(const QString& sqlCabecalho, const QString& sqlItens, double volumes,
                                const QString& numeroMostrar, const QString& tipoNota,
                                const QDateTime& momento);

// The sheet: A4, 5 mm side margins, a 756-pixel band.
report::Report RelatorioCaixaSimplesA4(const NotaCaixaA4& nota);

// The A5 note of the cash desk (`TNSimplesA5`), on the left half of a landscape A4 sheet: a
// sale or service order with its receivables in the memo and the item discounts in the totals.
NotaCaixaA4 MontarNotaA5Venda(const QString& tabelaCabecalho, const QString& tabelaItens,
                              const QString& empresa, const QString& numero, const QString& titulo,
                              const QDateTime& momento);
// The A5 note of a quote: no fiscal note, the description column, the observation and the quote
// observation in the memo.
NotaCaixaA4 MontarNotaA5Orcamento(const QString& empresa, const QString& numero, const QString& titulo,
                                  const QString& observacao, const QString& obsOrcamento,
                                  const QDateTime& momento);
// The A5 note of a pre-sale the counter sent: no fiscal note, the description column, the header's
// total and discount, the counter's payment lines and the quote observation in the memo.
NotaCaixaA4 MontarNotaA5Balcao(const QString& empresa, const QString& numero, const QString& titulo,
                               const QStringList& memo, const QDateTime& momento);
report::Report RelatorioNotaA5(const NotaCaixaA4& nota);
