#pragma once

#include "shell/main/frame_menu.h"

class QToolButton;

// The stock area: the product registry, the commercial documents, balance and price
// adjustments, kits, union of sales, price tables, MDF-e and CT-e in the first row; the product
// tables, the transfer between companies, promotions and the recount in the second. Each button
// opens its screen through the window registry; a user without its right sees it disabled.
class TFrameMenuEstoque : public TFrameMenu
{
    Q_OBJECT
public:
    explicit TFrameMenuEstoque(TMenuPrincipal* principal);
    void MontaMenu() override;

    // The collector file a stock adjustment may leave: when present it is deleted and the quick
    // recount runs.
    static void RecontarAposColetor();
};
