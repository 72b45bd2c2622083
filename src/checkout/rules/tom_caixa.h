#pragma once

#include <QByteArray>
#include <functional>

// The beep after each item: a sine tone generated here (16-bit signed mono samples) and handed to
// the player the screens install (Qt Multimedia's audio output); without one it stays silent, so
// the rules need no sound device.
inline constexpr int TaxaTomCaixa = 22050;

// The samples of a tone of `frequencia` hertz lasting `duracao` milliseconds; empty when either
// is not above 0. The first and last 5 ms fade in and out, so the speaker does not click.
QByteArray GerarTom(int frequencia, int duracao);

using TocadorTom = std::function<void(const QByteArray& amostras, int taxa)>;
// Installs the player (empty: silent) and returns the one it replaces.
TocadorTom InstalarTocadorTom(TocadorTom tocador);
// Plays the tone through the installed player.
void TocarTom(int frequencia, int duracao);
