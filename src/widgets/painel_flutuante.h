#pragma once

#include <functional>
#include <initializer_list>

class QWidget;

// The small behaviours of the floating panels of the screens (filters, prints): a label that
// acts when clicked, and a panel the user drags about by its background.

// Runs `acao` when the left button is pressed on `rotulo` (a label with a picture or a caption
// that stands for a button). The label owns what this installs.
void AoClicarRotulo(QWidget* rotulo, std::function<void()> acao);

// Lets the user drag `painel` by its background, or by one of `pegas` (its title), with the left
// button: a rectangle of the panel's size follows the mouse on the screen, and on release the
// panel moves by the distance the mouse travelled, out of its parent's layout from then on.
// Presses on the panel's controls stay theirs.
void ArrastarPeloFundo(QWidget* painel, std::initializer_list<QWidget*> pegas = {});
