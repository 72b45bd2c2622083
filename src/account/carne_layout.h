#pragma once

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

// The pre-printed booklet's layout of this workstation (`configcarne`, one row) and its print
// table `impcarne`: one band of four coupons, coupons 1 and 2 one instalment, 3 and 4 the next.

// One of the seven fields of a coupon: the stem of its layout columns, the stem of its print
// column, the editor's caption, and how the report writes it.
struct CampoCarne
{
    const char* stemLayout;    // "cli": cli1Left, cli1Top, cli1Width ...
    const char* stemImpressao; // "Cli": Cli1 .. Cli4
    const char* legenda;
    int alinhamento; // Qt alignment flags
    bool valor;      // a number written "#,##0.00"
};
inline constexpr int CamposPorCupom = 7;
inline constexpr int CuponsCarne = 4;
inline constexpr int CamposCarne = CamposPorCupom * CuponsCarne;
const std::array<CampoCarne, CamposPorCupom>& CamposDoCupom();

// Field `indice` (0..27): the fields in the layout's column order (stem, then coupon).
const CampoCarne& CampoDoIndice(int indice);
int CupomDoIndice(int indice);                                // 1..4
QString ColunaLayoutCarne(int indice, const QString& medida); // "End3Left"
QString ColunaImpressaoCarne(int indice);                     // "end3"

struct PosicaoCarne
{
    int left = 0, top = 0, width = 0;
    bool operator==(const PosicaoCarne&) const = default;
};

struct LayoutCarne
{
    bool existe = false; // the row is there
    double papelAlt = 0;
    int papelLargura = 0;
    QDateTime atualizado;
    std::array<PosicaoCarne, CamposCarne> campos{};
};

// The stored layout; without a row every field at 0, 0 with width 0.
LayoutCarne LerLayoutCarne(Connection& local);
// Stores the layout with `agora` as its save time: an update of the row, or the first row.
void GravarLayoutCarne(Connection& local, const LayoutCarne& layout, const QDateTime& agora);

// --- Moving and widening a field in the editor ---------------------------------------------

// Within the 3 rightmost pixels a press widens or narrows the field instead of moving it.
bool NaBordaDeLargura(int x, int largura);
// One drag-over event of a resize over the field itself: one pixel narrower while the mouse
// lies more than 3 pixels left of the right edge.
int LarguraSobreCampo(int x, int largura);
// One drag-over event of a resize over the coupon area: one pixel wider while the mouse (in
// the area's coordinates) is at or past the right edge.
int LarguraSobreArea(int xArea, int left, int largura);
