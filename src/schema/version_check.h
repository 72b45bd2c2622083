#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Bringing the database up to the running program before anybody logs in: the comparison of
// the program's version with the stored one, the unattended structuring run it calls for, and
// the fixed list of upgrade probes of recent versions.

// The program's version as one number (5.0.1-3 gives 501003), set by VerificarVersao.
extern int& VersaoNumerica;

// 5.0.1-3 gives 5.0.1-003; a text without "-" gets "-000"; empty stays empty.
QString NormalizarVersao(const QString& versao);
// The digits of the normalised text read as one number; 0 when there are none.
int NumeroVersao(const QString& versao);

// The stamp file of an installation that the structuring run has been through at least once.
QString ArquivoMarcaEstrutura();

// Compares the program's version with this machine's stored one and runs the structuring when
// the stored one is older, absent or a run is forced ("S", or any command-line parameter).
// False only when a workstation finds no version row on the shared database.
bool VerificarVersao(const QString& Versao, const QString& TabelaLocal, const QString& ColunaLocal,
                     const QString& TabelaRede, const QString& ColunaRede, int Reservado,
                     const QString& Forcar);

// What an unattended structuring run covers: the shared database with this machine's and the
// scratch tables (rede), this machine only (local), the scratch tables (tmp), or only the
// upgrade probes and the stamps (estrutura, which excludes the others).
struct OpcoesIndexacao
{
    bool rede = false;
    bool local = false;
    bool tmp = false;
    bool estrutura = false;
    // Told the name of each step the screen shows ("4/5 Cest pelo NCM"); may be empty.
    std::function<void(const QString&)> etapa;
};
// Runs the first ticked work in the order estrutura, rede, local, tmp, writing the version
// stamps (this machine's column; the shared one except for a local run) and the stamp file.
void IndexarArquivos(const OpcoesIndexacao& opcoes, const QString& tabelaLocal, const QString& colunaLocal,
                     const QString& colunaRede, const QString& versao);

// The integrity screen of the administration, once it installs itself: the version check's
// unattended run is shown on it (its work ticked, its buttons hidden), `rodar` doing the work with
// the options it is given. Empty: the run goes without the screen.
extern std::function<void(const OpcoesIndexacao& opcoes,
                          const std::function<void(const OpcoesIndexacao&)>& rodar)>
    IndexacaoNaTela;

// Fills the network's print-layout list when it is empty.
void GarantirTiposImpressao();

// The upgrade probes of recent versions; runs once per revision date of the list: the date is
// stamped only when every step ran. False when a step could not run.
bool EstruturarArquivos();
// The creation routines the upgrade probes name, once each.
QStringList NomesRotinasSondas();
