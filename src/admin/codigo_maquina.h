#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The register of workstation codes (`maquinarede`, shared): each code, a lower-case letter and
// a digit, belongs to one computer, known by its serial.

// This computer's serial: the SHA-256 of the system's machine id (/etc/machine-id, or D-Bus's
// copy), in hexadecimal, cut to 40 characters. The id itself is never stored: it is meant to stay
// private to the machine. Empty when neither file can be read.
QString SerialDesteMicro(const QStringList& arquivos = {"/etc/machine-id", "/var/lib/dbus/machine-id"});

// Takes the code letter+digit for the computer of `serial`, registering it on the shared
// connection. Empty when taken (or already this computer's); otherwise the message that tells
// why not (without the user's name in front). Two computers asking for one free code at the
// same moment cannot both get it: the register's unique index refuses the second.
struct EscolhaMaquina
{
    QString codigo;     // the code asked for, lower case
    QString recusa;     // why it was not taken; empty when it was
    bool jaEra = false; // the code was this computer's already
};
EscolhaMaquina TomarCodigoMaquina(const QString& letra, const QString& numero, const QString& serial,
                                  const QString& empresa, const QString& operador, Connection& rede);

// Whether a user may delete a registration made by `operador`: a supervisor any, everybody else
// only his own (names compared in the database's upper-case form).
bool PodeExcluirMaquina(const QString& tipoUsuario, const QString& usuario, const QString& operador);

// The shared tables whose rows carry the workstation's code in `maquina`.
const QStringList& TabelasComMaquina();

// Makes the code this workstation's: stores it in the local `maq` and the workstation's
// configuration, names the per-machine tables after it, stamps it on the rows of the shared
// tables that carry no code yet and structures the per-machine and scratch tables. Without
// `tomar` (re-creating another registration's tables) the program works under the code until
// it ends, but neither `maq` nor the shared rows change.
void AplicarCodigoMaquina(const QString& codigo, bool tomar = true);
