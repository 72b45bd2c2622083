#pragma once

#include "shell/main/frame_menu.h"

class QToolButton;

// The video lessons area.
class TFrameMenuVideoAula : public TFrameMenu
{
    Q_OBJECT
public:
    explicit TFrameMenuVideoAula(TMenuPrincipal* principal);
    void MontaMenu() override;
    void BtVideoAulaClick();

    QToolButton* BtVideoAula;
};
