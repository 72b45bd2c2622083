#pragma once

#include <QString>

// Keeping the user informed without a window of one's own: the reports go to the installed
// progress service (the progress window and the floating alert in the program).

// A call with the caption or the text "fechar" (any case) closes the progress window.
void MostrarProgresso(const QString& titulo, const QString& texto, int topo, int maximo, int etapa);
// Commands "fechar", "remontar", "criar" and "andamento" (any case); errors are ignored.
void ControlarProgresso(const QString&, const QString& comando, const QString&, int maximo, int);
// An empty text closes the alert; seconds below 1 keep it until it is closed.
void MostrarAlerta(const QString& texto, int segundos);

// The floating alert shown for as long as this lives: it closes however the work under it ends.
// Without a text it shows nothing and only closes, at its end, what the work under it showed.
class AlertaAberto
{
public:
    explicit AlertaAberto(const QString& texto)
    {
        if (!texto.isEmpty())
            MostrarAlerta(texto, 0);
    }
    ~AlertaAberto() { MostrarAlerta({}, 0); }
    AlertaAberto(const AlertaAberto&) = delete;
    AlertaAberto& operator=(const AlertaAberto&) = delete;
};
