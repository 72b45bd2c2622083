#pragma once

#include "shell/main/frame_menu.h"

class QToolButton;

// The modules area: the finance, collection and stock modules and the report module.
// Each module is an area of this program, opened by the window its subsystem registers.
class TFrameMenuModulos : public TFrameMenu
{
    Q_OBJECT
public:
    explicit TFrameMenuModulos(TMenuPrincipal* principal);
    void MontaMenu() override;
    void ImBaseClick() override; // the report module

    QToolButton* BtFinanceiro;
    QToolButton* BtCobranca;
    QToolButton* BtEstoque;
    QToolButton* Relatorio;
};

// Opens a module of the program by its name ("Financeiro", "Relatório", "Sped", ...).
void AbrirModulo(const QString& modulo, const QString& legenda);
