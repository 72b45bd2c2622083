#pragma once

class TEstoqueCadastro;

// Puts the price formation commands on the registry's tab "6 - Calcular preço / promoção" and
// the custom formula editor on "9 - Fórmula Personalizada".
void MontarAbasPreco(TEstoqueCadastro& cadastro);

// The label of the sale price on tab 1: the custom sale formula's result becomes the product's
// sale price (a result of 0 or below changes nothing).
void LbVendaClick(TEstoqueCadastro& cadastro);
