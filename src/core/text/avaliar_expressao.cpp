/*
 * Turns a typed formula into a number, or into an error code with the place in the text where it
 * went wrong. AvaliarExpressao makes one Avaliador per call, whose constructor drops blanks and
 * upper-cases letters. From there avaliar descends through expressao, termo, potenciaLista and
 * fator, which goes back to expressao inside brackets and to funcao for names. The descent shares
 * the current character and one error slot: the first failure is kept, and the levels above return
 * 0. Callers have to test the error code, since 0 is also a valid result.
 */
#include "core/text/avaliar_expressao.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Limite = 1e37;  // beyond it a result is an overflow
constexpr double LimiteExp = 85; // e^85 is the largest power the formulas need
// Both expressao and fator count a level, so a bracket costs two: a number inside 99 brackets
// reaches 200 and passes, inside 100 it fails.
constexpr int ProfundidadeMaxima = 200;
// Stands for the place past the last character; Permitido accepts it, so reaching the end raises
// no error by itself.
constexpr QChar Fim = u'\r';

// The function names, in the order they are tried: a longer name comes before its prefixes.
enum class Funcao {
    PI,
    ABS,
    SQRT,
    SQR,
    LNG,
    LOG,
    EXP,
    FACT,
    SINH,
    COSH,
    TANH,
    SECH,
    CSCH,
    COTH,
    SIN,
    COS,
    TAN,
    SEC,
    CSC,
    COT,
    ASIN,
    ACOS,
    ATAN
};
struct NomeFuncao
{
    const char* nome;
    Funcao funcao;
};
constexpr NomeFuncao Funcoes[] = {
    {"PI", Funcao::PI},     {"ABS", Funcao::ABS},   {"SQRT", Funcao::SQRT}, {"SQR", Funcao::SQR},
    {"LNG", Funcao::LNG},   {"LOG", Funcao::LOG},   {"EXP", Funcao::EXP},   {"FACT", Funcao::FACT},
    {"SINH", Funcao::SINH}, {"COSH", Funcao::COSH}, {"TANH", Funcao::TANH}, {"SECH", Funcao::SECH},
    {"CSCH", Funcao::CSCH}, {"COTH", Funcao::COTH}, {"SIN", Funcao::SIN},   {"COS", Funcao::COS},
    {"TAN", Funcao::TAN},   {"SEC", Funcao::SEC},   {"CSC", Funcao::CSC},   {"COT", Funcao::COT},
    {"ASIN", Funcao::ASIN}, {"ACOS", Funcao::ACOS}, {"ATAN", Funcao::ATAN}};

bool Digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool Letra(QChar c)
{
    return c >= u'A' && c <= u'Z';
}
bool Abre(QChar c)
{
    return c == u'(' || c == u'[' || c == u'{';
}
bool Fecha(QChar c)
{
    return c == u')' || c == u']' || c == u'}';
}
// The comma is not on the list, so 1,5 ends with an error; decimals are written with a point.
bool Permitido(QChar c)
{
    return Digito(c) || Letra(c) || Abre(c) || Fecha(c) || c == Fim || c == u'.' || c == u'!' || c == u'+' ||
           c == u'-' || c == u'*' || c == u'/' || c == u'^';
}

// One evaluation: a recursive-descent parser over the formula without its blanks, each
// character keeping its place in the typed text for the error position.
class Avaliador
{
public:
    explicit Avaliador(const QString& formula) : tamanho_(int(formula.size()))
    {
        // Positions count from 1 in the typed text. Dropping blanks joins what they separate, so
        // "1 2" reads as 12.
        for (int i = 0; i < formula.size(); ++i) {
            QChar c = formula[i];
            if (c == u' ')
                continue;
            if (c >= u'a' && c <= u'z')
                c = c.toUpper();
            texto_.push_back({c, i + 1});
        }
    }

    double avaliar(int& erro, int& posicao)
    {
        avancar();
        double v = expressao();
        // A complete expression has to use up the text: in 2(3) the parser stops at the opening
        // bracket, which starts no implicit product, and reports it.
        if (!erro_ && ch_ != Fim)
            falhar(ExpressaoInesperado);
        erro = erro_;
        if (erro_ == 0) {
            posicao = 0;
            return v;
        }
        posicao = posicaoErro_;
        // These errors show up after the parser has stepped past the operand, so the position goes
        // one back: 1/0 fails with the parser at 4 and reports 3. The range test depends on the
        // numeric order of the codes.
        if (erro_ == ExpressaoNumeroInvalido ||
            (erro_ >= ExpressaoFatorialInvalido && erro_ <= ExpressaoDivisaoZero))
            posicao = std::max(0, posicao - 1);
        return 0;
    }

private:
    struct Caractere
    {
        QChar c;
        int posicao;
    };

    QChar em(int indice) const { return indice < int(texto_.size()) ? texto_[indice].c : Fim; }
    int posicaoAtual() const { return indice_ < int(texto_.size()) ? texto_[indice_].posicao : tamanho_ + 1; }

    void avancar()
    {
        ++indice_;
        ch_ = em(indice_);
        if (!Permitido(ch_))
            falhar(ExpressaoCaractereInvalido);
    }

    void falhar(int codigo)
    {
        if (erro_)
            return;
        erro_ = codigo;
        posicaoErro_ = posicaoAtual();
    }

    // Guards the recursion: a formula nested deeper than any price needs ends with an error
    // instead of exhausting the stack.
    struct Nivel
    {
        explicit Nivel(Avaliador& a) : a_(a)
        {
            if (++a_.profundidade_ > ProfundidadeMaxima)
                a_.falhar(ExpressaoProfundaDemais);
        }
        ~Nivel() { --a_.profundidade_; }
        Avaliador& a_;
    };

    double soma(double a, double b)
    {
        const double r = a + b;
        if (std::fabs(r) > Limite)
            falhar(ExpressaoEstouro);
        return r;
    }

    double produto(double a, double b)
    {
        // Divides the limit instead of multiplying first, so the test itself cannot overflow: with
        // a = 1E20, a b above 1E17 in size fails.
        if (std::fabs(a) > 1 && std::fabs(b) > Limite / std::fabs(a))
            falhar(ExpressaoEstouro);
        return a * b;
    }

    double quociente(double a, double b)
    {
        if (b == 0) {
            falhar(ExpressaoDivisaoZero);
            return 0;
        }
        if (std::fabs(a) > 1 && std::fabs(a) > Limite * std::fabs(b)) {
            falhar(ExpressaoEstouro);
            return 0;
        }
        return a / b;
    }

    // Computes e^(exponent * ln|base|), so results can differ from exact multiplication in the
    // last digits. A zero base has no logarithm and is refused with any exponent; a negative one
    // needs a whole exponent.
    double potencia(double base, double expoente)
    {
        const bool inteiro = expoente == std::floor(expoente);
        if (base == 0 || (base < 0 && !inteiro)) {
            falhar(ExpressaoForaDominio);
            return 0;
        }
        const double ln = std::log(std::fabs(base));
        // The first half keeps the product itself in range, the second the result: 10^36 needs
        // e^82.9 and passes, 10^37 needs e^85.2 and fails.
        if ((std::fabs(expoente) > 1 && std::fabs(ln) > Limite / std::fabs(expoente)) ||
            expoente * ln > LimiteExp) {
            falhar(ExpressaoEstouro);
            return 0;
        }
        double r = std::exp(expoente * ln);
        // The logarithm took the size alone, so an odd exponent gives the sign back: (-2)^3 comes
        // out as 8 and becomes -8.
        if (base < 0 && std::fmod(std::fabs(expoente), 2) == 1)
            r = -r;
        return r;
    }

    double fatorial(double x)
    {
        if (x < 0 || x != std::floor(x)) {
            falhar(ExpressaoFatorialInvalido);
            return 0;
        }
        // 32! is about 2.6E35 and the largest one computed. The test also keeps the conversion to
        // int below in range.
        if (x >= 33) {
            falhar(ExpressaoEstouro);
            return 0;
        }
        double r = 1;
        for (int i = 2; i <= int(x); ++i)
            r *= i;
        return r;
    }

    // A quotient of two function values, as the hyperbolic and circular ratios are computed.
    // Only the hyperbolic tangent and cotangent hold their quotient to the limit; the secants,
    // cosecants, tangent and cotangent fail on a zero divisor alone (CSC(1E-38) is 1E38).
    double razao(double a, double b, bool limitada = false)
    {
        if (b == 0) {
            falhar(ExpressaoDivisaoZero);
            return 0;
        }
        const double r = a / b;
        if (limitada && std::fabs(r) > Limite)
            falhar(ExpressaoEstouro);
        return r;
    }

    double aplicar(Funcao f, double x)
    {
        constexpr double pi = std::numbers::pi;
        auto senoH = [&](double v) { return (std::exp(v) - std::exp(-v)) / 2; };
        auto cossenoH = [&](double v) { return (std::exp(v) + std::exp(-v)) / 2; };
        const bool hiperbolica = f == Funcao::SINH || f == Funcao::COSH || f == Funcao::TANH ||
                                 f == Funcao::SECH || f == Funcao::CSCH || f == Funcao::COTH;
        // Tested before the exponentials are taken; e^85 is about 8.2E36, still under Limite.
        if (hiperbolica && std::fabs(x) > LimiteExp) {
            falhar(ExpressaoEstouro);
            return 0;
        }
        switch (f) {
        case Funcao::PI:
            return pi;
        case Funcao::ABS:
            return std::fabs(x);
        case Funcao::SQRT:
            if (x < 0) {
                falhar(ExpressaoForaDominio);
                return 0;
            }
            return std::sqrt(x);
        case Funcao::SQR:
            if (std::fabs(x) >= 1e19) {
                falhar(ExpressaoEstouro);
                return 0;
            }
            return x * x;
        case Funcao::LNG:
        case Funcao::LOG:
            if (x < 0) {
                falhar(ExpressaoForaDominio);
                return 0;
            }
            // The logarithm falls without bound towards zero, hence an overflow rather than a
            // domain error. LNG is the natural logarithm, LOG the decimal one.
            if (x == 0) {
                falhar(ExpressaoEstouro);
                return 0;
            }
            return f == Funcao::LNG ? std::log(x) : std::log(x) / std::log(10.0);
        case Funcao::EXP:
            // Too small a result is not an error: EXP(-100) gives 0, while EXP(100) overflows.
            if (std::fabs(x) >= LimiteExp) {
                if (x > 0)
                    falhar(ExpressaoEstouro);
                return 0;
            }
            return std::exp(x);
        case Funcao::FACT:
            return fatorial(x);
        case Funcao::SINH:
            return senoH(x);
        case Funcao::COSH:
            return cossenoH(x);
        case Funcao::TANH:
            return razao(senoH(x), cossenoH(x), true);
        case Funcao::COTH:
            return razao(cossenoH(x), senoH(x), true);
        case Funcao::SECH:
            return razao(1, cossenoH(x));
        case Funcao::CSCH:
            return razao(1, senoH(x));
        case Funcao::SIN:
            return std::sin(x);
        case Funcao::COS:
            return std::cos(x);
        case Funcao::TAN:
            // Angles are in radians. Only an exact zero cosine fails: TAN(PI/2) gives about
            // 1.6E16, because PI is rounded and its cosine is not quite zero.
            return razao(std::sin(x), std::cos(x));
        case Funcao::COT:
            return razao(std::cos(x), std::sin(x));
        case Funcao::SEC:
            return razao(1, std::cos(x));
        case Funcao::CSC:
            return razao(1, std::sin(x));
        case Funcao::ASIN:
            if (std::fabs(x) > 1) {
                falhar(ExpressaoForaDominio);
                return 0;
            }
            // At 1 and -1 the root below is zero and the quotient has no finite value, so the
            // result is given directly.
            if (std::fabs(x) == 1)
                return x * pi / 2;
            return std::atan(x / std::sqrt(1 - x * x));
        case Funcao::ACOS:
            if (std::fabs(x) > 1) {
                falhar(ExpressaoForaDominio);
                return 0;
            }
            if (x == 0)
                return pi / 2;
            if (x == -1)
                return pi;
            if (x == 1)
                return 0;
            // The arctangent is negative for a negative x, and adding pi brings it into the range
            // of an arc cosine: ACOS(-0.5) is -1.047 + 3.142 = 2.094. An x of 0 would be a zero
            // divisor here, so it is answered above.
            return std::atan(std::sqrt(1 - x * x) / x) + (x < 0 ? pi : 0);
        case Funcao::ATAN:
            return std::atan(x);
        }
        return 0;
    }

    // expression: an optional sign for the first term, then terms joined by + and -.
    double expressao()
    {
        Nivel nivel(*this);
        if (erro_)
            return 0;
        // This sign covers the entire first term, so -2^2 is -4. A sign after an operator belongs
        // to its factor, read in fatorComSinal, so 3*-2^2 is 3*4 = 12.
        bool negativo = false;
        if (ch_ == u'+') {
            avancar();
        } else if (ch_ == u'-') {
            negativo = true;
            avancar();
        }
        double v = termo();
        if (negativo)
            v = -v;
        while (!erro_ && (ch_ == u'+' || ch_ == u'-')) {
            const bool menos = ch_ == u'-';
            avancar();
            const double t = termo();
            if (erro_)
                return 0;
            v = soma(v, menos ? -t : t);
        }
        return erro_ ? 0 : v;
    }

    // term: powers joined by * and /; a power directly followed by a number or a name is
    // multiplied by it (2PI, 3X, (2)3).
    double termo()
    {
        double v = potenciaLista();
        while (!erro_) {
            if (ch_ == u'*' || ch_ == u'/') {
                const bool divide = ch_ == u'/';
                avancar();
                const double p = potenciaLista();
                if (erro_)
                    return 0;
                v = divide ? quociente(v, p) : produto(v, p);
            } else if (Digito(ch_) || ch_ == u'.' || Letra(ch_)) {
                // Ranks with * and / from left to right: 1/2PI is (1/2)*PI, about 1.57.
                const double p = potenciaLista();
                if (erro_)
                    return 0;
                v = produto(v, p);
            } else {
                break;
            }
        }
        return erro_ ? 0 : v;
    }

    // power: signed factors joined by ^, left to right (2^3^2 is 64).
    double potenciaLista()
    {
        double v = fatorComSinal();
        while (!erro_ && ch_ == u'^') {
            avancar();
            const double e = fatorComSinal();
            if (erro_)
                return 0;
            v = potencia(v, e);
        }
        return erro_ ? 0 : v;
    }

    double fatorComSinal()
    {
        // Takes one sign at most and applies it after the factorial, so 2*-3! is -12.
        if (ch_ == u'-') {
            avancar();
            return -fator(false);
        }
        return fator(false);
    }

    // The flag marks the operand of a function, which leaves a following ! to the function's
    // result: SQR3! is 9!, 362880, not the square of 6.
    double fator(bool argumento)
    {
        Nivel nivel(*this);
        if (erro_)
            return 0;
        double v = 0;
        if (Digito(ch_) || ch_ == u'.') {
            v = numero();
        } else if (Abre(ch_)) {
            avancar();
            v = expressao();
            if (erro_)
                return 0;
            // The kinds of bracket need not match; (1+2] is accepted.
            if (!Fecha(ch_)) {
                falhar(ExpressaoFaltaFechar);
                return 0;
            }
            avancar();
        } else if (Letra(ch_)) {
            v = funcao();
        } else {
            falhar(ExpressaoInesperado);
            return 0;
        }
        // One factorial at most: the second ! in 3!! is left over and ends as an unexpected
        // character.
        if (!erro_ && !argumento && ch_ == u'!') {
            avancar();
            v = fatorial(v);
        }
        return erro_ ? 0 : v;
    }

    double funcao()
    {
        // The first match wins, so SINH has to be tried before SIN, which would leave the H to be
        // read as an unknown name.
        for (const NomeFuncao& f : Funcoes) {
            const QLatin1String nome(f.nome);
            bool igual = true;
            for (int k = 0; k < nome.size() && igual; ++k)
                igual = em(indice_ + k) == QChar(nome[k]);
            if (!igual)
                continue;
            for (int k = 0; k < nome.size(); ++k)
                avancar();
            if (f.funcao == Funcao::PI)
                return aplicar(f.funcao, 0);
            // The argument is a single factor, with or without brackets: SQRT9+1 is 4. A signed
            // argument needs brackets, as in ABS(-3), because fator takes no sign.
            const double x = fator(true);
            if (erro_)
                return 0;
            return aplicar(f.funcao, x);
        }
        falhar(ExpressaoFuncaoDesconhecida);
        return 0;
    }

    double numero()
    {
        QString digitos;
        auto lerDigitos = [&] {
            while (!erro_ && Digito(ch_)) {
                digitos += ch_;
                avancar();
            }
        };
        lerDigitos();
        if (!erro_ && ch_ == u'.') {
            digitos += ch_;
            avancar();
            lerDigitos();
        }
        // "E" followed by "X" is the name EXP after the number (2EXP(1) is 2e).
        if (!erro_ && ch_ == u'E' && em(indice_ + 1) != u'X') {
            digitos += ch_;
            avancar();
            if (!erro_ && (ch_ == u'+' || ch_ == u'-')) {
                digitos += ch_;
                avancar();
            }
            // An exponent mark needs a digit after it: 2E and 2E+ fail, 2E3 is 2000.
            if (!erro_ && !Digito(ch_)) {
                falhar(ExpressaoNumeroInvalido);
                return 0;
            }
            lerDigitos();
        }
        if (erro_)
            return 0;
        bool ok = false;
        const double v = digitos.toDouble(&ok);
        if (!ok) {
            falhar(std::isinf(v) ? ExpressaoEstouro : ExpressaoNumeroInvalido);
            return 0;
        }
        return v;
    }

    std::vector<Caractere> texto_;
    int tamanho_;
    int indice_ = -1;
    QChar ch_ = Fim;
    int erro_ = 0;
    int posicaoErro_ = 0;
    int profundidade_ = 0;
};

} // namespace

// A new parser for each formula, because avaliar starts from the fields' initial values and resets
// none of them.
double AvaliarExpressao(const QString& formula, int& erro, int& posicao)
{
    Avaliador avaliador(formula);
    return avaliador.avaliar(erro, posicao);
}

QString TextoErroExpressao(int erro)
{
    switch (erro) {
    case ExpressaoSemErro:
        return {};
    case ExpressaoCaractereInvalido:
        return "caractere não permitido na fórmula";
    case ExpressaoInesperado:
        return "caractere inesperado ou texto sobrando na fórmula";
    case ExpressaoFaltaFechar:
        return "falta fechar um parêntese na fórmula";
    case ExpressaoNumeroInvalido:
        return "número mal escrito na fórmula";
    case ExpressaoFuncaoDesconhecida:
        return "função desconhecida na fórmula";
    case ExpressaoFatorialInvalido:
        return "fatorial de número negativo ou fracionário";
    case ExpressaoEstouro:
        return "valor grande demais na fórmula";
    case ExpressaoForaDominio:
        return "valor fora do domínio da função";
    case ExpressaoDivisaoZero:
        return "divisão por zero na fórmula";
    case ExpressaoProfundaDemais:
        return "fórmula com parênteses ou sinais demais";
    }
    // A code outside the list still gets a text; ExpressaoSemErro gives an empty one.
    return "fórmula inválida";
}
