#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// This machine's settings tables: "configgrl" + CodigoMaquina and "cfgrlblob" + CodigoMaquina.
extern QString& NomeTabelaConfigGrl;
extern QString& NomeTabelaCfgrlblob;
// This machine's checkout table, "cfbalcao" + CodigoMaquina (set by the global settings loader).
extern QString& NomeTabelaCfBalcao;

// Names this machine's two settings tables after CodigoMaquina as it stands.
void NomearTabelasConfiguracao();

// The words that name the per-machine tables (word + machine code), in the order they are named.
const QStringList& PrefixosTabelasMaquina();
// The current name of the per-machine table of a word ("tempmoviment" gives "tempmovimenta0"),
// as set by the last MontarNomesTabelasTemporarias; empty for an unknown word.
QString NomeTabelaMaquina(const QString& prefixo);

// The workstation-code chooser of the administration screens: true when a code was chosen (it is
// then in CodigoMaquina). Empty until that screen registers itself.
extern std::function<bool()> EscolherCodigoMaquina;

// Makes sure this machine has a code and its settings tables exist; asks for a code when there
// is none, and ends the program when the user declines.
void DefinirCodigoMaquina();
// Lower-cases CodigoMaquina and names every per-machine table after it; creates this machine's
// empty copy of the shared grid-movement table when missing.
void MontarNomesTabelasTemporarias();
// Drops the per-machine tables of a machine code being removed (prefix: e.g. "database." or empty).
void ApagarTabelasTemporarias(const QString& prefixo, const QString& codigo);
