#pragma once

#include "core/session/rights_checks.h"

#include "platform/report/report_model.h"

#include <QImage>
#include <array>
#include <vector>

class Dataset;

// A slot of the listings whose columns the caller places: the header's caption, left and
// width (and top, for the cards), and the cell's field; a cell whose field is empty or its own
// component name ("Db04") prints nothing and hides its header.
struct SlotPosicionado
{
    QString cabecalho{};
    double esquerda = 0;
    double largura = 0;
    QString campo{};
    int alinhamento = Qt::AlignLeft;
    double topo = 0;       // cards: the label's top
    double topoCelula = 0; // cards: the value's top, left and width
    double esquerdaCelula = 0;
    double larguraCelula = 0;
};

// A sum of a listing: the field summed and where it stands.
struct SomaPosicionada
{
    QString campo{};
    double esquerda = 0;
    double largura = 90;
};

// A caption of the totals, "Total....:" until the caller clears it.
struct RotuloSoma
{
    QString texto = "Total....:";
    double esquerda = 0;
};

// What the three listings share: the page, the heading (logo, titles, page, date, time and
// version of printing) and the totals.
class ImpGenericoBase
{
public:
    QImage Imagem;
    QString TituloPrincipal;
    QString TituloSecundario;
    QString TituloTerciario;
    // Alternate row colours: this machine's option "ImprimeAmarelo", read when the listing is made.
    bool ImprimeAmarelo = ConfigLocalAtiva("ImprimeAmarelo");

protected:
    report::Report novoRelatorio() const;
};

// The flat listing: 14 placed slots, a formula cell at the right end, totals and a note.
class TImpGenerico01 : public ImpGenericoBase
{
public:
    explicit TImpGenerico01(const Dataset& dados);
    std::array<SlotPosicionado, 14> Colunas;
    QString F01;                         // field (or empty) of the right-end cell
    std::array<SomaPosicionada, 5> Soma; // Soma1 .. Soma5
    std::array<RotuloSoma, 4> SomaLabel; // SomaLabel1 .. SomaLabel4
    QString Observacao;                  // the note under the totals; empty: none
    report::Report Montar() const;

private:
    const Dataset& dados_;
};

// The grouped listing: a group line per row of the groups (with its column header row), the
// detail rows of the group, the group's subtotal read from the group row, totals.
class TImpGenerico02 : public ImpGenericoBase
{
public:
    TImpGenerico02(const Dataset& grupos, const Dataset& detalhes, QString campoGrupo, QString campoDetalhe);
    QString MasterLabel = "Grupo";
    QString MasterDb;    // field of the group row
    QString DbSubTotal1; // field of the group row printed after its rows
    QString LbSubTotal1 = "Total:";
    std::array<SlotPosicionado, 12> Colunas;
    std::array<SomaPosicionada, 5> Soma;
    std::array<RotuloSoma, 5> SomaLabel;
    report::Report Montar() const;

private:
    const Dataset& grupos_;
    const Dataset& detalhes_;
    QString campoGrupo_, campoDetalhe_;
};

// The cards: each record is a band of label and value pairs the caller places, closed by a
// dotted rule at its bottom; an optional summary.
class TImpGenerico03 : public ImpGenericoBase
{
public:
    explicit TImpGenerico03(const Dataset& dados);
    std::array<SlotPosicionado, 22> Colunas;
    double AlturaBanda = 93;
    std::array<QString, 3> QrTotal; // summary captions; all empty: no summary
    std::array<SomaPosicionada, 2> QrExpressao;
    report::Report Montar() const;
    // Where the card's closing rule stands for a band height.
    static double PosicaoLinha(double alturaBanda) { return alturaBanda - 1; }

private:
    const Dataset& dados_;
};
