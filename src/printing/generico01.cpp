/*
 * Configures ListagemPlana with this listing's margins, text slots and text function, and picks
 * for each text slot the ordered tests handed to listagem::TextoFormatado.
 */
#include "printing/generico01.h"

namespace {

// Slots that the form writes itself; the others are bound to their field.
bool SlotDeTexto01(int slot)
{
    // These are the slots for which the switch in TextoSlot() sets an order; the two lists have to
    // stay in step.
    return slot == 1 || slot == 2 || slot == 3 || slot == 4 || slot == 5 || slot == 8 || slot == 10 ||
           slot == 12;
}

} // namespace

// The profile points to a static, so one amarelo value is shared by every listing of this class
// and outlives them.
TGenerico01::TGenerico01(const Dataset& dados)
    : ListagemPlana(dados, 14, [] {
          static bool amarelo = true;
          Perfil p;
          p.margens = QMarginsF(8, 5, 3, 7);
          p.deTexto = SlotDeTexto01;
          p.textoSlot = &TGenerico01::TextoSlot;
          p.amarelo = &amarelo;
          return p;
      }())
{}

QString TGenerico01::TextoSlot(int slot, const QString& marcador, const QString& origem, const QString& texto,
                               bool& centralizar)
{
    using enum listagem::Teste;
    std::vector<listagem::Teste> ordem;
    switch (slot) {
    case 1:
        ordem = {Dinheiro, Tres, Hora, DataHora, DataCurta};
        break;
    case 2:
        ordem = {Dinheiro, Tres, Hora, DataCurta};
        break;
    case 3:
        ordem = {Dinheiro, Tres, Hora};
        break;
    case 4:
    case 5:
        ordem = {Dinheiro, Tres, DataCurtaK, Hora};
        break;
    case 8:
    case 10:
        ordem = {DataCurta, Dinheiro, Tres, Hora};
        break;
    case 12:
        ordem = {Dinheiro, Tres, DataLonga, Hora};
        break;
    default:
        break;
    }
    // Slots 4, 5 and 12 have a date test too, but pass false here.
    const bool centraData = slot == 1 || slot == 2 || slot == 8 || slot == 10;
    return listagem::TextoFormatado(ordem, centraData, marcador, origem, texto, centralizar);
}
