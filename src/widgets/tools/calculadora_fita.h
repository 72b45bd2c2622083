#pragma once

#include <QString>
#include <QStringList>

// The tape calculator's arithmetic, without a window: a printing adding machine where every
// operator key applies itself at once to the number shown and each step is written on the tape.
// One instance lives as long as the program, so a reopened calculator goes on where it was.
class FitaCalculadora
{
public:
    // One key: a digit, "," or one of "+", "-", "*", "/", "=", "%".
    void MostraDisplay(const QString& tecla);
    // A key typed on the keyboard: Enter is "=", "." is ",", Backspace goes back one
    // character; a second comma in one number and keys that are not the calculator's are
    // dropped. False for Esc (the window closes).
    bool Digitar(int tecla, const QString& texto);

    void HpClear();
    void HpRetrocede();
    void HpMaisMenos();

    QString display = "0"; // the number shown
    QString operacao;      // the last operator key shown beside it
    QStringList bobina;    // the tape's lines

    double acumulador = 0;
    double ultimoNumero = 0; // the number last typed
    double acumuladorSalvo = 0;
    QString ultimaTecla;
    QString ultimaOperacao;
    bool novoNumero = false;

private:
    void HpSoma();
    void HpSubtracao();
    void HpProduto();
    // False when the division by zero was refused (the key's handling ends there).
    bool HpDivisao();
    // An operator key: the tape's first number starts the total, the next ones combine with it.
    // False when it was refused.
    bool Operar(const QString& tecla, double (*primeiro)(double),
                double (*combinar)(double acumulado, double valor));
    // False when a percentage total ended the key's handling.
    bool HpTotal();
    bool HpPercentual();
    double ValorDisplay() const;
    void MostrarAcumulador();
};

// The calculator's state for the whole program.
FitaCalculadora& EstadoCalculadora();
