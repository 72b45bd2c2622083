#pragma once

#include "shell/main/frame_menu.h"

class QToolButton;

// The reports area: the report module and the income statement.
class TFrameMenuRelato : public TFrameMenu
{
    Q_OBJECT
public:
    explicit TFrameMenuRelato(TMenuPrincipal* principal);
    void MontaMenu() override;
    void RelatorioClick();
    void BtDreClick();

    QToolButton* Relatorio;
    QToolButton* BtDre;
};
