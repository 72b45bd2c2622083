#pragma once

#include "core/config/linha_lista.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// On/off options. Network options are rows of `cfblob` (shared database); this machine's are
// rows of `cfgrlblob` + machine code (local database). The program carries the catalogue of
// every option it knows, one line per option:
//   [principal]<secundario>(terciario)|quaternario!{key}/default\   &mobile
// The parts in <>, () and |! and the mobile tag are optional.

// The catalogues of the network options and of the machine options, in catalogue order.
const QStringList& CatalogoConfigRede();
const QStringList& CatalogoConfigMaquina();

// Revision dates of the two catalogues (dd/mm/yyyy): a table whose rows are older is refreshed.
inline const QString DataRevisaoConfigBase = "02/01/2025";
inline const QString DataRevisaoConfigMaquina = "01/09/2025";

// Brings `cfblob` in line with the network catalogue when some row is older than the revision
// date (or forced): new keys get their default, keys that left the catalogue go, the tree
// placement is corrected, and the user's on/off choice of an existing key stays.
void SincronizarConfigBase(bool forcar);
// The same for this machine's `cfgrlblob` + machine code.
void SincronizarConfigMaquina();

// Is the network option on: the `cfblob` row of the key has status "T"; with a company, the
// column of that name in the company's `empresa` row is "T".
bool ConfigAtiva(const QString& nome, const QString& empresa = {});
// A network option's status as ConfigAtiva reads it (its first `cfblob` row), as an expression a
// reading of other rows can carry among its columns: "T" when on.
QString SqlStatusConfigRede(const QString& nome);
// The network option as the reads of LeituraConfigRede alive on this thread give it, the latest
// first; none when none of them read it (ConfigAtiva then asks the table).
std::optional<bool> ConfigLidaRede(const QString& nome);

// The network options `nomes` read in one statement, each as ConfigAtiva reads it (its first
// `cfblob` row): while the object lives, ConfigAtiva answers them on this thread without a company
// from that read. A step that asks the same few options over and over (each item rung up) reads
// them once. Another option, or all of them when that read failed, asks the table as before.
class LeituraConfigRede
{
public:
    explicit LeituraConfigRede(const QStringList& nomes);
    ~LeituraConfigRede();
    LeituraConfigRede(const LeituraConfigRede&) = delete;
    LeituraConfigRede& operator=(const LeituraConfigRede&) = delete;

    // The option as read; none when it was not among `nomes` (or the read failed).
    std::optional<bool> ativa(const QString& nome) const;
    const LeituraConfigRede* anterior() const { return anterior_; }

private:
    QHash<QString, bool> lidas_;
    LeituraConfigRede* anterior_;
};
