#pragma once

#include <QString>

class Dataset;

// This machine's label list (tempdetalhe + machine code) and print table (tempcodbarra + machine
// code), both in its scratch database.
QString TabelaListaEtiquetas();
// The name of this machine's table of a word ("tempmoviment" -> "tempmovimenta0"), also before the
// per-machine names were made.
QString TabelaDaMaquina(const QString& prefixo);
QString TabelaCodBarra();

// The columns of the label list the label screen reads, in its order.
extern const char* const CamposEtiqueta;

// Removes the rows that have no description (they print nothing).
void ApagarEtiquetasSemDescricao();

// Fills a label row from the product of the typed internal code (or, with `porFabrica`, factory
// code) in the row's company: quantity 1, description, codes and the four prices. False, with
// "<user> código não encontrado !!!" (or "código fornecedor") shown, when there is no such product;
// the row keeps what it had.
bool PreencherEtiquetaPorCodigo(Dataset& linha, const QString& codigo, bool porFabrica);

// Puts the related unit chosen for the row's product (its `recno`) into the label row: its
// factory code and four prices, and its description when it has one. False when the product has
// no such unit; the row keeps what it had.
bool CopiarUnidadeParaEtiqueta(Dataset& linha, const QString& idEstoque, const QString& unidade);

// Refuses a label row whose quantity, rounded to a whole number, is below 1: the message is shown
// and the result is false.
bool QuantidadeEtiquetaValida(double qtde);

// Turns every row that came from a document into one row per serial number of that document
// (quantity 1, code and factory code the serial number, marked "Serie"); rows already made from
// serial numbers and rows of documents without serial numbers stay as they are. Returns the
// number of serial rows written.
int GerarEtiquetasSerial();

// The font size of the label screen's size box on leaving it: its whole number, at least 4.
QString TamanhoFonteEtiqueta(const QString& texto);
