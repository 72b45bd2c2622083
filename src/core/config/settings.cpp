#include "core/config/settings.h"

#include "core/session/sessao.h"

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
    return SessaoAtual().Configuracoes;
}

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
