/*
 * Keeps the program's settings in one hash and binds the typed globals to fields of the program's
 * session. set(), contains() and value() lower the name before they take the lock, so the lock
 * covers little more than the hash operation. The typed readers all go through value() and turn an
 * absent or unconvertible setting into an empty text, 0 or false. Settings() gives the store of
 * the current session, while the globals at the end refer to SessaoDoPrograma.
 */
#include "core/config/settings.h"

#include "core/session/sessao.h"
#include "core/text/conversoes.h"

SettingsStore::SettingsStore(const SettingsStore& other)
{
    // Only the values are copied: a mutex cannot be, so the new store starts with its own.
    const std::lock_guard lock(other.lock_);
    values_ = other.values_;
}

SettingsStore& SettingsStore::operator=(const SettingsStore& other)
{
    if (this == &other)
        return *this;
    // The values are copied under the other store's lock and swapped in under this one's. The two
    // locks are never held together, so two stores assigned to each other at once cannot deadlock.
    QHash<QString, QVariant> values;
    {
        const std::lock_guard lock(other.lock_);
        values = other.values_;
    }
    const std::lock_guard lock(lock_);
    values_.swap(values);
    return *this;
}

void SettingsStore::set(const QString& name, const QVariant& value)
{
    const QString key = name.toLower();
    const std::lock_guard lock(lock_);
    values_.insert(key, value);
}

bool SettingsStore::contains(const QString& name) const
{
    const QString key = name.toLower();
    const std::lock_guard lock(lock_);
    return values_.contains(key);
}

QVariant SettingsStore::value(const QString& name) const
{
    // A setting is read many times a post; its name, plain ASCII, is lowered without the case tables.
    const QString key = MinusculasNome(name);
    const std::lock_guard lock(lock_);
    return values_.value(key);
}

QString SettingsStore::text(const QString& name) const
{
    return value(name).toString();
}

qint64 SettingsStore::integer(const QString& name) const
{
    bool ok = false;
    const qint64 n = value(name).toLongLong(&ok);
    // A text such as "12,5" does not convert and gives 0, just as an absent setting does.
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
    // For a text, QVariant takes empty, "0" and "false" as false and anything else as true, so a
    // column holding "N" reads as true.
    return value(name).toBool();
}

void SettingsStore::clear()
{
    // Declared before the lock, so the old values are destroyed after the lock is released.
    QHash<QString, QVariant> old;
    const std::lock_guard lock(lock_);
    values_.swap(old);
}

SettingsStore& Settings()
{
    return SessaoAtual().Configuracoes;
}

// These references write straight into the session's fields. A set() under the same name does not
// reach them, so code that keeps a value in both places has to write both.
QString& TiposEntradaEstoque = SessaoDoPrograma.sessao.TiposEntradaEstoque;
QString& TiposSaidaEstoque = SessaoDoPrograma.sessao.TiposSaidaEstoque;
QString& TiposSemEstoque = SessaoDoPrograma.sessao.TiposSemEstoque;
QString& PerfilSupervisor = SessaoDoPrograma.sessao.PerfilSupervisor;
bool& NumeracaoMultiEmpresa = SessaoDoPrograma.sessao.NumeracaoMultiEmpresa;
QString& EmpresaLocal = SessaoDoPrograma.sessao.EmpresaLocal;
QString& IdEmpresaLocal = SessaoDoPrograma.sessao.IdEmpresaLocal;
QString& Pais = SessaoDoPrograma.sessao.Pais;
QString& NomeMoeda = SessaoDoPrograma.sessao.NomeMoeda;
QString& NomeMoedaPlural = SessaoDoPrograma.sessao.NomeMoedaPlural;
QString& ModuloAuxiliar = SessaoDoPrograma.sessao.ModuloAuxiliar;
QString& PrefixoTmp = SessaoDoPrograma.sessao.PrefixoTmp;
QString& NomeBancoSistema = SessaoDoPrograma.sessao.NomeBancoSistema;
