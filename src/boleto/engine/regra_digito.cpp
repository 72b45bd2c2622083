#include "boleto/engine/regra_digito.h"

#include "boleto/engine/texto_cnab.h"

#include <algorithm>
#include <array>

namespace boleto {

DigitoCalculado CalcularDigito(const RegraDigito& regra, QStringView digitos)
{
    return CalcularDigito(regra, digitos, regra.pesoInicial, regra.pesoFinal, regra.pesoAtual);
}

namespace {

// A substitution's text: one character of ASCII (the usual "0", "1", "P", "X") is a text made once
// and shared, so a digit costs no allocation.
QString textoDaSubstituicao(const char* texto)
{
    static const std::array<QString, 128> um = [] {
        std::array<QString, 128> t;
        for (char16_t c = 1; c < 128; ++c)
            t[c] = QString(QChar(c));
        return t;
    }();
    const auto c = static_cast<unsigned char>(texto[0]);
    if (c != 0 && c < 128 && texto[1] == '\0')
        return um[c];
    return QString::fromLatin1(texto);
}

// The weighted sum of the characters from the right (each counting as its code minus 48), the
// weight starting at `peso` and running towards pesoFinal, then starting over at pesoInicial: the
// rule's choices fixed at compile time, so the loop per character has none to make.
template <bool SomarAlgarismos, bool Sobe>
int somaPonderada(const char16_t* p, qsizetype n, int peso, int pesoInicial, int pesoFinal)
{
    int soma = 0;
    for (qsizetype i = n - 1; i >= 0; --i) {
        int produto = (int(p[i]) - '0') * peso;
        if constexpr (SomarAlgarismos) {
            if (produto > 9)
                produto = produto / 10 + produto % 10;
        }
        soma += produto;
        if constexpr (Sobe) {
            if (++peso > pesoFinal)
                peso = pesoInicial;
        } else {
            if (--peso < pesoFinal)
                peso = pesoInicial;
        }
    }
    return soma;
}

} // namespace

DigitoCalculado CalcularDigito(const RegraDigito& regra, QStringView digitos, int pesoInicial, int pesoFinal,
                               int pesoAtual)
{
    const bool sobe = pesoFinal >= pesoInicial;
    const int menor = std::min(pesoInicial, pesoFinal);
    const int maior = std::max(pesoInicial, pesoFinal);
    int peso = (pesoAtual >= menor && pesoAtual <= maior) ? pesoAtual : pesoInicial;
    int soma = 0;
    const char16_t* p = digitos.utf16();
    const qsizetype n = digitos.size();
    if (!regra.naoDigitoSoOcupaPeso) {
        soma = regra.somarAlgarismos
                   ? (sobe ? somaPonderada<true, true>(p, n, peso, pesoInicial, pesoFinal)
                           : somaPonderada<true, false>(p, n, peso, pesoInicial, pesoFinal))
                   : (sobe ? somaPonderada<false, true>(p, n, peso, pesoInicial, pesoFinal)
                           : somaPonderada<false, false>(p, n, peso, pesoInicial, pesoFinal));
    } else {
        for (qsizetype i = n - 1; i >= 0; --i) {
            const int valor = p[i] - '0';
            if (valor >= 0 && valor <= 9) {
                int produto = valor * peso;
                if (regra.somarAlgarismos && produto > 9)
                    produto = produto / 10 + produto % 10;
                soma += produto;
            }
            peso += sobe ? 1 : -1;
            if ((sobe && peso > pesoFinal) || (!sobe && peso < pesoFinal))
                peso = pesoInicial;
        }
    }
    DigitoCalculado r;
    r.soma = soma;
    r.resto = soma % regra.modulo;
    for (const auto& s : regra.substituicoes)
        if (s.resto == r.resto) {
            r.texto = textoDaSubstituicao(s.texto);
            return r;
        }
    // The digit's text as QString::number writes it: the usual 0 to 9 are the shared one-digit
    // texts (no allocation per digit).
    const int digito = regra.resultado == RegraDigito::Complemento ? regra.modulo - r.resto : r.resto;
    r.texto = digito >= 0 && digito <= 9 ? ZerosEsquerda(digito, 1) : QString::number(digito);
    return r;
}

namespace regras {

const RegraDigito& Modulo11Padrao()
{
    static const RegraDigito r{.substituicoes = {{0, "0"}, {1, "0"}}};
    return r;
}

const RegraDigito& DigitoCodigoBarras()
{
    static const RegraDigito r{.substituicoes = {{0, "1"}, {1, "1"}}};
    return r;
}

const RegraDigito& Modulo10()
{
    static const RegraDigito r{
        .modulo = 10, .pesoInicial = 2, .pesoFinal = 1, .somarAlgarismos = true, .substituicoes = {{0, "0"}}};
    return r;
}

const RegraDigito& Modulo11RestoX()
{
    static const RegraDigito r{
        .pesoInicial = 9, .pesoFinal = 2, .resultado = RegraDigito::Resto, .substituicoes = {{10, "X"}}};
    return r;
}

} // namespace regras

} // namespace boleto
