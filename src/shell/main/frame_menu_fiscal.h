#pragma once

#include "shell/main/frame_menu.h"

class QToolButton;

// The fiscal area: the Sped Pis Cofins, Sped Fiscal and Sintegra files.
class TFrameMenuFiscal : public TFrameMenu
{
    Q_OBJECT
public:
    explicit TFrameMenuFiscal(TMenuPrincipal* principal);
    void MontaMenu() override;

    QToolButton* BtSpedPisCofins;
    QToolButton* BtSped;
    QToolButton* BtSintegra;
};
