#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

class Connection;

// The glazing calculator's rules: pieces of glass, stone or similar sheet goods measured in
// metres, the area charged after the product's rounding and the minimum charged height, the
// piece's price, the measurement sheet, and the hand-over of the pieces to the counter's sale
// or to an open document.

// A length raised to the next 0.1 m (Arredonda100) or 0.05 m (Arredonda50); lengths from 0.001
// to 0.009 and from 1.001 to 1.009 stay as they are.
double Arredonda100(double valor);
double Arredonda50(double valor);
// The smallest multiple of 10 not below the value cut to two decimals.
double Arredonda10(double valor);

enum class ArredondamentoVidro { Nenhum, Decimo, Meio };
// The product's rounding by its `EstoqueExtra3`: exactly "10" the tenth of a metre; a text that
// reads as 5 (" 5", "05") the twentieth; anything else none.
ArredondamentoVidro ArredondamentoProduto(const QString& estoqueExtra3);
double AplicarArredondamento(ArredondamentoVidro modo, double valor);
// The height charged: up to 1.91 m as typed; above it and up to 2.20 m, 2.20 m; above, as typed.
double AlturaCobrada(double altura);

struct PecaVidro
{
    QString recno;
    QString codigo;
    QString descricao;
    double qtde = 1;
    double altura = 0;
    double largura = 0;
    double cortar = 0;   // m² cut: height × width × quantity
    double cobrar = 0;   // m² charged
    double unitario = 0; // price per m²
    double base = 0;     // price of one piece
    double total = 0;    // price of the line
};

// The areas and the piece's price from its measures, price and the product's rounding.
void CalcularPecaVidro(PecaVidro& peca, ArredondamentoVidro modo);
// What the box "Centro" shows after the height (or the width) changed.
double CentroVidro(const PecaVidro& peca, ArredondamentoVidro modo, bool alturaAlterada);

// Who opened the calculator: the salesperson, the origin ("B" the counter, "M" the documents
// form) and, from the documents form, the document; the price type of the sale the pieces are
// priced by ("1" to "4" one price list, empty or "0" every price, chosen per product); and the
// sale's customer for the measurement sheet (empty: the document's, or the counter's header
// row's).
struct ChamadaVidracaria
{
    QString vendedor;
    QString origem;
    QString empresa;
    QString numero;
    QString maquina;
    QString tipo;
    QString tipoPreco = QStringLiteral("1");
    QString cliente = {};
    bool documento() const { return !numero.isEmpty(); }
};

class Vidracaria
{
public:
    // `pecas` the scratch connection of this machine's pieces table, `rede` the shared one,
    // `balcao` the connection of the counter's work table.
    Vidracaria(ChamadaVidracaria chamada, Connection& pecas, Connection& rede, Connection& balcao);

    // This machine's pieces table and counter work table.
    static QString TabelaPecas();
    static QString TabelaBalcao();

    // The pieces table made when this machine does not have it yet.
    void GarantirTabelaPecas();

    const ChamadaVidracaria& chamada() const { return chamada_; }
    std::vector<PecaVidro> Pecas() const;

    // The product of a code for this workstation's company: its description and price per m²
    // (the price choice). Empty when found, else the refusal.
    QString ProdutoPeca(PecaVidro& peca, const QString& tipoPreco) const;
    // The rounding of a piece's product; nothing when the product is gone from the registry, and
    // then the piece keeps the areas it was last computed with.
    std::optional<ArredondamentoVidro> ArredondamentoPeca(const QString& codigo) const;
    // Checks a piece and stores it (a new row, or the row of its recno); its areas computed again
    // while its product is in the registry. Empty when stored, else
    // the refusal, which stores nothing. A piece without a price per m² is refused: its counter
    // line's quantity would be its total divided by that price.
    QString Gravar(PecaVidro& peca);
    void Excluir(const QString& recno);
    void Limpar();

    // Hands the pieces on: into the document given (items and stock, one unit of work; the
    // pieces table is then emptied), or into the counter's sale ("&Cortar" replaces a line of
    // the same product, `orcamento` always appends). Empty when done, else the refusal, which
    // changed nothing.
    QString Transferir(bool orcamento);

    // The measurement sheet as the raw printer's lines (the printer's Latin-1, no control code
    // inside the data; the condensed print code opens the company's line).
    QList<QByteArray> FolhaMedicoes(const QString& empresa, const QString& cliente, const QString& vendedor,
                                    const QString& entrega) const;

    // Why a piece cannot be stored (no code, no height, no width, no price per m²), empty when
    // it can.
    QString RecusaPeca(const PecaVidro& peca) const;

private:
    void TransferirDocumento(const std::vector<PecaVidro>& pecas);
    void TransferirBalcao(const std::vector<PecaVidro>& pecas, bool orcamento);

    ChamadaVidracaria chamada_;
    Connection& pecas_;
    Connection& rede_;
    Connection& balcao_;
};
