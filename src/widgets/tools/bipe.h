#pragma once

#include <QAudioFormat>
#include <QByteArray>

// The checkout's confirmation beeps: a tone of a frequency (hertz) and a duration
// (milliseconds) made as sound samples and played on the default audio output.

// The format of the tone: mono, 16-bit signed samples.
QAudioFormat FormatoBipe(int amostrasPorSegundo = 44100);
// The samples of a sine tone, faded in and out over a few milliseconds so the speaker does not
// click. A frequency at or above half the sample rate, or a duration of zero or less, gives
// nothing.
QByteArray GerarTomBipe(int frequencia, int duracaoMs, const QAudioFormat& formato = FormatoBipe());
// Plays the tone on the default audio output and returns at once; false when there is no output
// or no tone to play.
bool TocarBipe(int frequencia, int duracaoMs);
