#pragma once

#include <QString>

// The arithmetic of the item discount and surcharge dialog, without its window.

// The discount amount of a percentage on price × quantity, and back.
double ValorDescontoItem(double preco, double qtde, double percentual);
double PercentualDescontoItem(double preco, double qtde, double valor);
// The surcharge amount of a percentage.
double ValorAcrescimoItem(double preco, double qtde, double percentual);

// An item measured by height, width, thickness and count: its quantity and the description with
// the measures appended (" [L=W A=H E=T Q=C]", the count left out when it is 1). All four at 1
// change nothing (`alterado` false).
struct MedidasItem
{
    double qtde = 0;
    QString descricao;
    bool alterado = false;
};
MedidasItem MedirItem(const QString& descricao, double altura, double largura, double espessura,
                      double quantidade);

// A product typed into an item that has no code: a grid cell's code gives its product; with
// serial control in use a serial's barcode gives the product of that serial (no activity check
// then); otherwise the code, the code with up to four leading zeros, or the supplier's code.
struct ProdutoItemDigitado
{
    QString recusa;         // the message to show (with the user's name); empty when found
    bool vermelho = false;  // an inactive product (red); a missing one is yellow
    bool esvaziar = false;  // the code field is emptied with the refusal
    QString codigoMostrado; // what the code field shows afterwards
    QString grade;          // the grid cell's code typed, when it was one
    bool porSerie = false;  // found by a serial's barcode
    bool semSerie = false;  // serial control not in use, or a grid cell's code: the chooser opens
                            // at once; otherwise the customer's price is tried first
    QString codigo, empresa, codigoFornecedor, descricao, detalhada, tributaria, cobrarIcms, unidade, recno;
    double precoVenda = 0, precoPromocao = 0, precoRevenda = 0, precoPromocaoRevenda = 0, icms = 0;
};
ProdutoItemDigitado LocalizarProdutoItem(const QString& codigoDigitado, const QString& empresa);

// The price choice of a typed product, without the machine option "PagamentoPrecoPercentual":
// a product with a promotional or resale price (and not found by a serial's barcode) takes a
// chosen price. Without serial control, or by a grid cell's code, the chooser opens; otherwise
// the customer's price for the sale's price type (`PrecoVendaProduto` on a base price of 0) is
// taken when it is not 0, and the chooser opens only when it is.
struct EscolhaPrecoItemDigitado
{
    bool escolher = false;     // a chosen price replaces the sale price
    bool abrirEscolha = false; // the price choice opens (the product's recno, the price type)
    double preco = 0;          // the chosen price when the chooser does not open
};
EscolhaPrecoItemDigitado EscolherPrecoItemDigitado(const ProdutoItemDigitado& p, const QString& cliente,
                                                   const QString& tipoPreco);
