/*
 * Keeps a running total and a paper tape as keys come in. Keyboard input enters through Digitar,
 * which maps it to key texts for MostraDisplay; that either builds up the number shown or runs the
 * operator's method. Operators read the display, change acumulador, add to bobina and then put the
 * total back on the display. The rules hang on shared state: operacao is the pending operation,
 * ultimaTecla the previous key, and novoNumero says that the next digit replaces the display.
 */
#include "widgets/tools/calculadora_fita.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include <Qt>

namespace {
bool Operador(const QString& tecla)
{
    // The length test matters: contains is also true for an empty text and for a pair such as
    // "+=".
    return tecla.size() == 1 && QString("+=-*/%").contains(tecla);
}
bool Digito(const QString& tecla)
{
    return tecla.size() == 1 && tecla.at(0).isDigit();
}
// A division by zero is refused and said: the running total and the tape stay as they were,
// and the user types another divisor.
bool DivisorAceito(double divisor)
{
    if (divisor != 0)
        return true;
    MostrarMensagem(NomeUsuario + ", não é possível dividir por zero !!!", "Atenção", "OK",
                    {.cor = Vermelho});
    return false;
}
} // namespace

FitaCalculadora& EstadoCalculadora()
{
    static FitaCalculadora estado;
    return estado;
}

// The display shows thousands points after a total; the lenient reader takes them.
double FitaCalculadora::ValorDisplay() const
{
    return TextoParaValor(display);
}

void FitaCalculadora::MostrarAcumulador()
{
    display = TextoGeral(acumulador);
}

void FitaCalculadora::MostraDisplay(const QString& tecla)
{
    if (Operador(tecla)) {
        if (tecla == "=") {
            // A false answer skips the updates below, so a refused division stays pending and a
            // finished percentage keeps the "=" that HpTotal has set.
            if (!HpTotal())
                return;
        } else if (tecla == "%") {
            if (!HpPercentual())
                return;
        } else {
            ultimaOperacao = tecla;
            if (tecla == "+")
                HpSoma();
            else if (tecla == "-")
                HpSubtracao();
            else if (tecla == "*")
                HpProduto();
            else if (!HpDivisao())
                return;
        }
        operacao = tecla;
    } else {
        if (display == "0" || novoNumero) {
            display.clear();
            novoNumero = false;
        }
        display += tecla;
    }
    if (Digito(tecla) || tecla == ",")
        ultimoNumero = ValorDisplay();
    // Updated last, because the operator methods compare the arriving key with the one before it.
    if (Digito(tecla) || tecla == "," || Operador(tecla))
        ultimaTecla = tecla;
}

bool FitaCalculadora::Digitar(int tecla, const QString& texto)
{
    switch (tecla) {
    case Qt::Key_Escape:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MostraDisplay("=");
        return true;
    case Qt::Key_Backspace:
        HpRetrocede();
        return true;
    default:
        break;
    }
    QString t = texto;
    if (t == ".")
        t = ",";
    if (t == ",") {
        // A number being typed holds one comma; a new number starts without one.
        if (display.contains(',') && !novoNumero && display != "0")
            return true;
        MostraDisplay(t);
        return true;
    }
    if (Digito(t) || Operador(t))
        MostraDisplay(t);
    // Dropped keys also answer true, since false means Esc.
    return true;
}

void FitaCalculadora::HpSoma()
{
    // A repeated "+" adds nothing. After "=" the total is already in acumulador, so the key only
    // becomes the pending operation.
    if (ultimaTecla == "+" || operacao == "=")
        return;
    novoNumero = true;
    acumulador += ValorDisplay();
    bobina << (bobina.isEmpty() ? "   " : " + ") + display;
    MostrarAcumulador();
}

bool FitaCalculadora::Operar(const QString& tecla, double (*primeiro)(double),
                             double (*combinar)(double acumulado, double valor))
{
    if (ultimaTecla == tecla || operacao == "=")
        return true;
    const double x = ValorDisplay();
    // The first number on an empty tape only starts the total and divides nothing, so zero is
    // accepted there. The check precedes every change below.
    if (tecla == "/" && !bobina.isEmpty() && !DivisorAceito(x))
        return false;
    novoNumero = true;
    // The key pressed after a number decides how that number joins the total: 10 "-" 4 "-" gives
    // 10, then 6.
    if (bobina.isEmpty()) {
        acumulador = primeiro(x);
        bobina << "   " + display;
    } else {
        acumulador = combinar(acumulador, x);
        bobina << " " + tecla + " " + display;
    }
    MostrarAcumulador();
    return true;
}

void FitaCalculadora::HpSubtracao()
{
    // A difference keeps whole cents at every step.
    Operar(
        "-", [](double x) { return Truncar2(x); }, [](double a, double x) { return Truncar2(a - x); });
}

void FitaCalculadora::HpProduto()
{
    Operar(
        "*", [](double x) { return x; }, [](double a, double x) { return x * a; });
}

bool FitaCalculadora::HpDivisao()
{
    return Operar(
        "/", [](double x) { return x; }, [](double a, double x) { return a / x; });
}

bool FitaCalculadora::HpTotal()
{
    if (ultimaTecla == "=")
        return true;
    const double p = Truncar2(ValorDisplay());
    const auto fechar = [this, p](const QString& sinal) {
        novoNumero = true;
        // Half up from the decimal the total stands for: 4,02 / 4 shows 1,01, as an adding
        // machine prints it, not 1,00 from the binary just under 1,005.
        display = TextoFixoDecimal(acumulador, 2, 15);
        bobina << " " + sinal + " " + TextoGeral(p) << " = " + display << "   ";
    };
    // HpPercentual has left the percentage in acumulador and the earlier total in acumuladorSalvo.
    // For 200 + 10 % these are 20 and 200, so the total becomes 220; with "*" the 20 itself is the
    // result.
    if (operacao == "%") {
        if (ultimaOperacao == "-" || ultimaOperacao == "+" || ultimaOperacao == "*") {
            if (ultimaOperacao == "-")
                acumulador = acumuladorSalvo - acumulador;
            else if (ultimaOperacao == "+")
                acumulador = acumuladorSalvo + acumulador;
            acumuladorSalvo = 0;
            fechar("%");
            operacao = "=";
            ultimaOperacao.clear();
            // The percentage was a total: a following "=" does not add it again.
            ultimaTecla = "=";
            return false;
        }
        return true;
    }
    if (operacao.isEmpty())
        return true;
    if (operacao == "/" && !DivisorAceito(ultimoNumero))
        return false;
    // Without a new number the last one typed is used again: 5 * = multiplies the total 5 by
    // ultimoNumero 5 and shows 25,00.
    if (operacao == "=" || operacao == "+")
        acumulador += p;
    else if (operacao == "-")
        acumulador -= ultimoNumero;
    else if (operacao == "*")
        acumulador *= ultimoNumero;
    else if (operacao == "/")
        acumulador /= ultimoNumero;
    fechar(operacao);
    return true;
}

bool FitaCalculadora::HpPercentual()
{
    // The total is saved before being overwritten, and operacao must be "%" before HpTotal runs,
    // because that selects its percentage branch.
    acumuladorSalvo = acumulador;
    operacao = "%";
    acumulador = acumulador / 100 * ultimoNumero;
    if (!HpTotal())
        return false;
    operacao = "=";
    return true;
}

void FitaCalculadora::HpMaisMenos()
{
    if (display == "0")
        return;
    const int menos = int(display.indexOf('-'));
    display = menos >= 0 ? display.mid(menos + 1) : "-" + display;
}

void FitaCalculadora::HpRetrocede()
{
    // The display is never left empty; a lone "0" is replaced by the next digit, not extended.
    if (display.size() <= 1)
        display = "0";
    else
        display.chop(1);
}

void FitaCalculadora::HpClear()
{
    // The empty tape lets the next operator start a fresh total, and without a pending operation
    // "=" has nothing to compute.
    display = "0";
    acumulador = 0;
    bobina.clear();
    operacao.clear();
}
