#pragma once

#include "shell/main/frame_menu.h"

// The menu frames of areas that have no buttons in this edition (the workshop, the optician,
// the restaurant, ...): MontaMenu builds nothing. The borderless ones of those editions show
// their plain blue client area; the others stay hidden.
class TFrameMenuVazio : public TFrameMenu
{
    Q_OBJECT
public:
    TFrameMenuVazio(TMenuPrincipal* principal, const QString& nome, int largura);
    void MontaMenu() override {}
};

// The frame class name of each empty area, by its caption in the module list.
struct AreaVazia
{
    const char* area;
    const char* frame;
    int largura; // the blue client area's width; 0 for a hidden frame
};
extern const AreaVazia AreasVazias[];
extern const int QuantidadeAreasVazias;
