#pragma once

#include <QString>
#include <array>

// The five shortcut buttons of the utilities area: each workstation names, in its own
// configuration row, a caption and a program to start from each button.
struct AtalhoUtilitario
{
    QString dica;    // HintBotao<N>
    QString comando; // ExecBotao<N>
};

struct AtalhosUtilitarios
{
    bool lidos = false; // false when the workstation's configuration could not be read
    std::array<AtalhoUtilitario, 5> botoes;
};

// Reads HintBotao1..5 and ExecBotao1..5 of this workstation's configuration table.
AtalhosUtilitarios LerAtalhosUtilitarios();

// Starts a shortcut's command line as a process of its own, without waiting for it. The line is
// split into the program and its arguments (double quotes keep blanks inside one argument) and
// the program is started directly, never through a shell, so nothing in the line is read as
// another command. False when the line is empty or the program could not be started.
bool IniciarAtalho(const QString& linhaComando);
