#pragma once

#include <functional>

// The beep after each item: a tone of a frequency (hertz) and a duration (milliseconds), played
// by the player the screens install (the widgets' generated tone on the audio output); without
// one it stays silent, so the rules need no sound device.
using TocadorTom = std::function<void(int frequencia, int duracao)>;
// Installs the player (empty: silent) and returns the one it replaces.
TocadorTom InstalarTocadorTom(TocadorTom tocador);
// Plays the tone; a frequency or duration not above 0 is silence.
void TocarTom(int frequencia, int duracao);
