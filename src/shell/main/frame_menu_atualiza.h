#pragma once

#include "shell/main/frame_menu.h"

class QToolButton;

// The update area: one button for the program update dialog.
class TFrameMenuAtualiza : public TFrameMenu
{
    Q_OBJECT
public:
    explicit TFrameMenuAtualiza(TMenuPrincipal* principal);
    void MontaMenu() override;
    void BtAtualizaClick();

    QToolButton* BtAtualiza;
};
