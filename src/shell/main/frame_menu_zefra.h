#pragma once

#include "shell/main/frame_menu.h"

class QToolButton;

// The pharmacy's area "Zefra": the cash desk, the counter, the retained prescriptions and the
// price-list update. Each button opens the window its subsystem registered.
class TFrameMenuZefra : public TFrameMenu
{
    Q_OBJECT
public:
    explicit TFrameMenuZefra(TMenuPrincipal* principal);
    void MontaMenu() override;

    QToolButton* ImMenuCaixa;
    QToolButton* ImMenuBalcao;
    QToolButton* ImMenuReceita;
    QToolButton* ImMenuPreco;
};
