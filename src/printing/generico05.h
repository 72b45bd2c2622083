#pragma once

#include "printing/listagem_plana.h"

// The landscape flat listing: 15 column slots and a detail text.
class TGenerico05 : public ListagemPlana
{
public:
    explicit TGenerico05(const Dataset& dados);

    static QString TextoSlot(int slot, const QString& marcador, const QString& origem, const QString& texto,
                             bool& centralizar);
};
