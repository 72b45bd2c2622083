#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TCaixaDb;

// The counter's quotes (`os` of type "3" and `osdet`, numbers of kind "OR") and the capture of a
// pre-sale sent from a counter back into the counter.

struct OrcamentoBalcao
{
    QString numeroAtual; // the number of the document the sale came from; empty for a new quote
    QString tipoPreco;
    QString cliente;
    QString vendedor;
    QString empresa;
    bool novoNumero = false;      // option "convorcsemapagar": a captured quote gets a new number
    bool comissaoProduto = false; // option "ComissaoProduto"
};

// Writes the counter's items (less the cancelled lines) as a quote, its header, its total and the
// grid quantities under its number, in one unit of work; a reused number replaces the old quote
// within the same unit. Refused (empty, after its message) while the sale holds returned goods.
QString GerarOrcamentoBalcao(const OrcamentoBalcao& orcamento);
// True (after its message) when the counter holds returned goods: such a sale is sent to the
// cash desk, never made a quote.
bool RecusarOrcamentoComDevolucao();

// The commission of a salesperson on the counter total: its `Percentual` of the total, rounded.
double ComissaoOrcamento(const QString& empresa, const QString& vendedor, double total,
                         double* percentual = nullptr);

// The pre-sale number as typed at the counter's capture: "123" gives "OR-00000123/" + the suffix
// (the till number, or the year's last two digits); "123/24" gives "OR-00000123/24"; a text holding
// "OR" stays as typed.
QString NormalizarNumeroPreVenda(const QString& digitado, const QString& numeroCaixa, const QDate& hoje);

// Captures a pre-sale sent from a counter back into this counter: the cash desk's capture (claimed
// by this machine, pending items of another customer refused) with each line taken back as the
// counter sent it, then the pre-sale leaves the shared tables in one unit of work, so the next send
// writes it again under the same number.
bool CapturarPreVendaNoBalcao(TCaixaDb& caixa, const QString& empresa, const QString& numero);

// The product of the quick search: by internal code, else by supplier code, else by a reference
// barcode of the company; its price on the customer's price list (1 when the customer has none or
// a list below 2), and the picture of its group. `codigo` empty when nothing matched;
// `referencia` the typed text when the product was found through a reference barcode.
struct ProdutoBuscaRapida
{
    QString codigo;
    QString descricao;
    double preco = 0;
    QByteArray fotoGrupo;
    QString referencia;
};
ProdutoBuscaRapida BuscarProdutoRapido(const QString& digitado, const QString& empresa,
                                       const QString& cliente);

// A product transferred from the quick search through a reference barcode uses that barcode up,
// as a choice in the product search list does. A failure leaves the row and is not shown.
void UsarReferenciaBuscada(const QString& referencia);

// A serial number typed at the counter stands for its product: the product's code, or the text as
// typed when no serial of the company has it.
QString CodigoPorNumeroSerie(const QString& digitado, const QString& empresa);

// True when a pre-sale of that number is already waiting for the cash desks.
bool NumeroBalcaoExiste(const QString& numero);

// True when the company has a quote ("OR") waiting to be captured.
bool ExisteOrcamentoPendente(const QString& empresa);

// True when one of the methods, with an amount above 0, is listed in the setting's text (the
// methods that need a release, or a private person's).
bool FormaListadaComValor(const QString& lista, const QStringList& formas, const QList<double>& valores);

// True when the customer counts as a private person: no company tax number (`cliente.cgc`).
bool ClientePessoaFisica(const QString& cliente);

// The customer's price list (`cliente.preco`, 0 for none) and credit (limit and what is still
// available), as the counter applies them when the customer is set.
struct ClienteBalcao
{
    int preco = 0;
    double limite = 0;
    double disponivel = 0;
};
ClienteBalcao LerClienteBalcao(const QString& cliente);

// The customer chosen for the sale under way: this machine's pre-sale row takes it and the sale's
// salesperson, which is the customer's own (`cliente.vendedor`) when the network option
// "caixausarvendedorcliente" is on and the customer has one, else `vendedor` unchanged. Returns
// the salesperson; a failing statement passes on as SqlError.
QString GravarClienteBalcao(const QString& cliente, const QString& vendedor);
