#pragma once

#include <QString>

// Updating the running module and its companion programs from the maker's download server
// (folder "/public/rerazaz/"). Nothing downloaded is unpacked or started unless its SHA-256
// matches the digest published beside it (package + ".sha256").

inline constexpr const char* PastaAtualizacoes = "/public/rerazaz/";
inline constexpr const char* ProgramaAtualizador = "nivarodesktopatualiza2022.exe";
inline constexpr const char* PacoteAtualizador = "nivarodesktopatualiza2022.zip";

// True when the cloud's version is above the installed one. No cloud version (the connection
// already told why) is nothing newer; a version text that is not a.b.c-d is told and is nothing
// newer either, so a bad row never starts an update.
bool VersaoNuvemMaisNova(const QString& instalada, const QString& nuvem);

// Downloads `remoto` into `pasta` + `arquivo` (always afresh) and checks its digest. A digest
// that is missing or does not match deletes the file and tells the user; false then, as for a
// failed download (whose message BaixarArquivo shows).
bool BaixarPacoteConferido(const QString& pasta, const QString& remoto, const QString& arquivo);

// Makes sure the updater program is in the installation folder, fetching and unpacking its
// package when it is missing. False when it could not be had.
bool GarantirAtualizador();

// The newest version of a module package in the cloud table `modulos` (empty when unknown).
QString VersaoNuvem(const QString& nomeDownload);

// Fetches and unpacks the module's package into "dsk/" and starts the updater with the
// installation folder and the package name. False when any step failed.
bool InstalarPacoteModulo(const QString& pacote);

// The login's update check: when the cloud lists a newer version of `modulo` than
// `versaoInstalada`, the package is fetched and the updater started; then the companion
// programs are brought up to date. A failed download or unpacking ends the program.
void BaixarAtualizacaoModulo(const QString& modulo, const QString& versaoInstalada, const QString& pacote);

// Starts the updater (not waited for); true when it started. Replaceable by tests.
bool IniciarAtualizador(const QString& pacote);
