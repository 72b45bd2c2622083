#pragma once

#include "platform/ui/control_ref.h"

#include <QColor>
#include <QString>

class Dataset;

// The system's colours of messages: refusals and errors red, questions yellow, success green.
inline const QColor Vermelho{255, 0, 0};
inline const QColor Amarelo{255, 255, 0};
inline const QColor Verde{0, 128, 0};
inline const QColor Preto{0, 0, 0};

// The optional arguments of the message box, after text, title and kind.
struct OpcoesMensagem
{
    int codigo = 0;             // special layout code (-1, 1234, 5000, other positive)
    QColor cor = Preto;         // text colour, or the status heading's background
    int tempo = 0;              // countdown in seconds; 0: none
    int largura = 0;            // window width; 0: automatic
    ControlRef foco{};          // control focused afterwards; with any kind but "?" the caller is aborted
    bool registrar = false;     // also write the message to the activity log
    ControlRef frente{};        // control brought to the front afterwards
    Dataset* dataset = nullptr; // dataset closed afterwards
    int topo = 0;               // top edge of the window when > 0
    QString padrao = "SIM";     // has no effect
};

// The one message and question box of the system. Returns the answer: "SIM" or "NAO" for a
// question, "NAO" for an OK box, empty for a status box.
QString MostrarMensagem(const QString& texto, const QString& titulo, const QString& tipo,
                        const OpcoesMensagem& opcoes = {});
