#pragma once

#include "printing/listagem_plana.h"

// The portrait flat listing: 14 column slots, detail text and footer lines.
class TGenerico01 : public ListagemPlana
{
public:
    explicit TGenerico01(const Dataset& dados);

    // The text a text slot (1-based) writes for a field's text, by the slot's order of tests.
    static QString TextoSlot(int slot, const QString& marcador, const QString& origem, const QString& texto,
                             bool& centralizar);
};
