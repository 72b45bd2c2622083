/*
 * Configures the flat listing base for a landscape page with 15 slots and gives it the text
 * formatting of six of them. The predicate says which slots are text, and TextoSlot picks their
 * tests, so both must name the same slots.
 */
#include "printing/generico05.h"

namespace {

bool SlotDeTexto05(int slot)
{
    return slot == 2 || slot == 3 || slot == 4 || slot == 5 || slot == 8 || slot == 12;
}

} // namespace

TGenerico05::TGenerico05(const Dataset& dados)
    : ListagemPlana(dados, 15, [] {
          // The profile keeps this flag's address, so it has to be static; listings of this type
          // therefore share one colour alternation.
          static bool amarelo = true;
          Perfil p;
          p.margens = QMarginsF(8, 5, 4, 7);
          p.orientacao = QPageLayout::Landscape;
          p.faixaCabecalho = 22;
          p.separador = 5;
          p.deTexto = SlotDeTexto05;
          p.textoLivre = true;
          p.textoSlot = &TGenerico05::TextoSlot;
          p.amarelo = &amarelo;
          return p;
      }())
{
    // The shop's A4 model is the portrait listings' option; this one takes the printer's paper.
    UsarPapelA4 = false;
}

QString TGenerico05::TextoSlot(int slot, const QString& marcador, const QString& origem, const QString& texto,
                               bool& centralizar)
{
    using enum listagem::Teste;
    // The sequence matters: it is the order handed to the formatter, and other slots pass an empty
    // list.
    std::vector<listagem::Teste> ordem;
    switch (slot) {
    case 2:
        ordem = {Dinheiro, Hora, DataCurta};
        break;
    case 3:
    case 5:
    case 8:
        ordem = {Dinheiro, Hora};
        break;
    case 4:
        ordem = {Dinheiro, DataCurtaK, Hora};
        break;
    case 12:
        ordem = {Dinheiro, DataLonga, Hora};
        break;
    default:
        break;
    }
    // The landscape listing never centres its short dates.
    return listagem::TextoFormatado(ordem, false, marcador, origem, texto, centralizar);
}
