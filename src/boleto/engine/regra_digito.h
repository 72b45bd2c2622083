#pragma once

#include <QString>
#include <vector>

namespace boleto {

// A check-digit rule as data. The digits are weighted from the right: the weights run from
// pesoInicial to pesoFinal (downwards when the final weight is the smaller) and start over; the
// first weight is pesoAtual when it lies between the two, else pesoInicial. With somarAlgarismos
// a product above 9 counts as the sum of its digits (the módulo-10 habit). The remainder r of the
// weighted sum by the modulus gives the digit: the complement (modulus − r) or r itself, and a
// substitution keyed by r replaces it ("P" for Bradesco's 1, "X" for a remainder of 10, ...).
struct RegraDigito
{
    enum Resultado { Complemento, Resto };
    struct Substituicao
    {
        int resto;
        const char* texto;
    };

    int modulo = 11;
    int pesoInicial = 2;
    int pesoFinal = 9;
    int pesoAtual = 0;
    bool somarAlgarismos = false;
    Resultado resultado = Complemento;
    std::vector<Substituicao> substituicoes;
    // A character that is not a digit takes its weight and adds nothing; otherwise it counts as
    // its code minus 48, as the calculator always has.
    bool naoDigitoSoOcupaPeso = false;
};

struct DigitoCalculado
{
    int soma = 0;
    int resto = 0;
    QString texto;
};

DigitoCalculado CalcularDigito(const RegraDigito& regra, QStringView digitos);
// The same with the weights given in place of the rule's own (a bank's settings replacing them),
// with no copy of the rule.
DigitoCalculado CalcularDigito(const RegraDigito& regra, QStringView digitos, int pesoInicial, int pesoFinal,
                               int pesoAtual);

// The rules most banks share.
namespace regras {
// Módulo 11, weights 2 to 9, 11 − r, and 0 for a remainder of 0 or 1: the nosso-número digit of
// the base and the calculator's standard set-up.
const RegraDigito& Modulo11Padrao();
// The general digit of the bar code: módulo 11, weights 2 to 9, "1" where the digit would be 0.
const RegraDigito& DigitoCodigoBarras();
// Módulo 10, weights 2, 1, 2, 1 from the right: the digits of the digitable line's fields.
const RegraDigito& Modulo10();
// Módulo 11, weights 9 down to 2, the remainder itself, "X" for 10.
const RegraDigito& Modulo11RestoX();
} // namespace regras

} // namespace boleto
