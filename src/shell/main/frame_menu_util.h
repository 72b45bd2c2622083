#pragma once

#include "admin/atalhos_utilitarios.h"
#include "shell/main/frame_menu.h"

class QFrame;
class QLabel;
class QToolButton;

// The utilities area: sixteen buttons opening the administration screens (two rows of eight,
// each enabled by its right) and, below them, the workstation's five shortcut buttons, which
// start the programs this workstation's configuration names.
class TFrameMenuUtil : public TFrameMenu
{
    Q_OBJECT
public:
    explicit TFrameMenuUtil(TMenuPrincipal* principal);
    void MontaMenu() override;

    QFrame* Pn2;
    QLabel* ImBase1;
    QToolButton* BtMenuBotao[5];
    // The command lines read when the menu was built.
    AtalhosUtilitarios Atalhos;

    // The shortcut N (0 to 4): starts its command line when there is one.
    void BtMenuBotaoClick(int n);
};
