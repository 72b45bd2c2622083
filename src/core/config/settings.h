#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <mutex>

// The settings copied from the settings tables after login (configgeral, configgrl + machine,
// cfgrlblob + machine, cfblob, configdolmex, configpramvex, ...).
//
// Every column read there is a program-wide setting named after the column, and every option
// key tested while loading is a boolean setting named after the key. That is several hundred
// names, spelt by the tables and by the callers in mixed case (CnpjEmpresa, cnpjempresa), and
// the tables grow a column now and then. So they live in one keyed store whose names compare
// without regard to case: a reader asks by the column's or key's own name and a new column needs
// no new declaration. The few values that the core's own rules compute with (the stock type
// lists, per-company numbering, the per-machine table names) are also typed globals below, so
// those rules read them without a lookup and a typo there is a compile error.
//
// The program's thread sets them while a worker (the background re-send of notes) may be reading
// them: every access takes the store's lock.
class SettingsStore
{
public:
    SettingsStore() = default;
    SettingsStore(const SettingsStore& other);
    SettingsStore& operator=(const SettingsStore& other);

    void set(const QString& name, const QVariant& value);
    bool contains(const QString& name) const;
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;   // empty when absent
    qint64 integer(const QString& name) const; // 0 when absent or not a number
    double number(const QString& name) const;  // 0 when absent or not a number
    bool flag(const QString& name) const;      // false when absent
    void clear();

private:
    mutable std::mutex lock_;
    QHash<QString, QVariant> values_; // keyed by the lower-cased name
};

// The one store of the process (main thread only, as every setting).
SettingsStore& Settings();

// Document-type codes of the movement table, one character per type.
extern QString& TiposEntradaEstoque; // types that add stock, "247BFZ"
extern QString& TiposSaidaEstoque;   // types that subtract stock, "01568AHLPU"
extern QString& TiposSemEstoque;     // types that do not move stock, "39CDEGISNMRTXVYKJW"
extern QString& PerfilSupervisor;

// Per-company document numbering (the network option "numeracaomultiempresa").
extern bool& NumeracaoMultiEmpresa;

// This machine's company and the company's id, from configgrl + machine.
extern QString& EmpresaLocal;
extern QString& IdEmpresaLocal;

// Country and currency names ("BRASIL", "REAL", "REAIS" by default).
extern QString& Pais;
extern QString& NomeMoeda;
extern QString& NomeMoedaPlural;

// "S" when the running module is one of the auxiliary modules (sped, sintegra, ...).
extern QString& ModuloAuxiliar;
// The scratch database's name + "." and the shop database's name, set by each group load.
extern QString& PrefixoTmp;
extern QString& NomeBancoSistema;
