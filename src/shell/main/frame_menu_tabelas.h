#pragma once

#include "shell/main/frame_menu.h"

class QToolButton;

// The tables area: the registries and small tables every module keeps.
class TFrameMenuTabelas : public TFrameMenu
{
    Q_OBJECT
public:
    explicit TFrameMenuTabelas(TMenuPrincipal* principal);
    void MontaMenu() override;

    QToolButton* Cliente;
    QToolButton* BtClientePotencial;
    QToolButton* Setor;
    QToolButton* Fornecedor;
    QToolButton* Vendedor;
    QToolButton* OrigemIndicacao;
    QToolButton* Empresa;
    QToolButton* FormaPagamento;
    QToolButton* Dolar;
    QToolButton* Estado;
    QToolButton* Cidade;
};
