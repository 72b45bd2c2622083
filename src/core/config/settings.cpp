#include "core/config/settings.h"

void SettingsStore::set(const QString& name, const QVariant& value)
{
    values_.insert(name.toLower(), value);
}

bool SettingsStore::contains(const QString& name) const
{
    return values_.contains(name.toLower());
}

QVariant SettingsStore::value(const QString& name) const
{
    return values_.value(name.toLower());
}

QString SettingsStore::text(const QString& name) const
{
    return value(name).toString();
}

qint64 SettingsStore::integer(const QString& name) const
{
    bool ok = false;
    const qint64 n = value(name).toLongLong(&ok);
    return ok ? n : 0;
}

double SettingsStore::number(const QString& name) const
{
    bool ok = false;
    const double n = value(name).toDouble(&ok);
    return ok ? n : 0.0;
}

bool SettingsStore::flag(const QString& name) const
{
    return value(name).toBool();
}

void SettingsStore::clear()
{
    values_.clear();
}

SettingsStore& Settings()
{
    static SettingsStore store;
    return store;
}

QString TiposEntradaEstoque = "247BFZ";
QString TiposSaidaEstoque = "01568AHLPU";
QString TiposSemEstoque = "39CDEGISNMRTXVYKJW";
QString PerfilSupervisor = "Supervisor";
bool NumeracaoMultiEmpresa = false;
QString EmpresaLocal;
QString IdEmpresaLocal;
QString Pais = "BRASIL";
QString NomeMoeda = "REAL";
QString NomeMoedaPlural = "REAIS";
QString ModuloAuxiliar;
QString PrefixoTmp;
QString NomeBancoSistema;
