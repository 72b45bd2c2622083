#pragma once

class TEstoqueCadastro;

// Puts the price formation commands on the registry's tab "6 - Calcular preço / promoção" and
// the custom formula editor on "9 - Fórmula Personalizada".
void MontarAbasPreco(TEstoqueCadastro& cadastro);
