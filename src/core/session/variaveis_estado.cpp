/*
 * Keeps the values that rules and screens read in common and decides which object holds them at a
 * given moment. EstadoVariaveis gives the newest object on the session's list, or the session's
 * plain state when the list is empty. Installing copies the current values into the newcomer;
 * retiring the newest copies them back to its predecessor. The list holds bare pointers and owns
 * nothing, so an object has to be retired before it is destroyed. The hooks of the settings
 * loaders have a fallback too, a do-nothing object.
 */
#include "core/session/variaveis_estado.h"

#include "core/config/config_flags.h"
#include "core/documents/catalogo_impressao.h"
#include "core/session/familias_modulos.h"
#include "core/session/sessao.h"

#include <algorithm>
#include <utility>
#include <vector>

QString& ModulosFiscais = SessaoDoPrograma.sessao.ModulosFiscais;
QString& ModulosFinanceiros = SessaoDoPrograma.sessao.ModulosFinanceiros;
QString& ModulosComerciais = SessaoDoPrograma.sessao.ModulosComerciais;
QString& VersaoCurta = SessaoDoPrograma.sessao.VersaoCurta;
QString& PastaDoWindows = SessaoDoPrograma.sessao.PastaDoWindows;
QString& HostDownload = SessaoDoPrograma.sessao.HostDownload;
QString& UsuarioDownload = SessaoDoPrograma.sessao.UsuarioDownload;
QString& SenhaDownload = SessaoDoPrograma.sessao.SenhaDownload;
QString& LegendaInicio = SessaoDoPrograma.sessao.LegendaInicio;

namespace {
// Pairs each prefix with each word, prefix first: prefixes A and B with words x and y give "(A
// x),(A y),(B x),(B y)". The extras follow, bracketed but unpaired.
QString FamiliaModulos(const QStringList& prefixos, const QStringList& palavras,
                       const QStringList& extras = {})
{
    QStringList nomes;
    for (const QString& prefixo : prefixos)
        for (const QString& palavra : palavras)
            nomes << "(" + prefixo + " " + palavra + ")";
    for (const QString& extra : extras)
        nomes << "(" + extra + ")";
    return nomes.join(',');
}
} // namespace

void DefinirFamiliasModulos()
{
    const QStringList palavras{"Caixa", "Tarvel", "Zefra", "Oficina",  "Estoque",
                               "Ótica", "Vantos", "Pet",   "Produção", "Clínica"};
    ModulosFiscais = FamiliaModulos({"Nivaro Rerazaz", "Nivaro Aerovo"}, {"Sped", "Pis Cofins", "Sintegra"});
    ModulosFinanceiros =
        FamiliaModulos({"Nivaro Rerazaz", "Nivaro Aerovo"}, {"Financeiro", "Cobrança", "Relatório"});
    ModulosComerciais = FamiliaModulos({"Nivaro Rerazaz", "Nivaro Aerovo"}, palavras,
                                       {"Nivaro Aerovo Zuzuverida", "Nivaro Aerovo Dolmex"});
}

namespace {

// The plain state is the session's, which lives until the end of the process: the global-state
// form may hand its values back to it while the program closes.
TEstadoVariaveis& Proprio()
{
    return SessaoAtual().Estado;
}

// The states handed in, the newest last; an empty list reads the plain state.
std::vector<TEstadoVariaveis*>& Instalados()
{
    return SessaoAtual().EstadosInstalados;
}

} // namespace

TEstadoVariaveis::TEstadoVariaveis()
    : ConfigBase(CatalogoConfigRede()), ConfigBaseLocal(CatalogoConfigMaquina()),
      ListaModulos(
          QString("PRAMVEX PLUS,ESTOQUE,FRENTE DE CAIXA,OFICINA,PRODUCAO,GOURMET,BEAUTY,MARNELO,COBRANCA,"
                  "TELVANI,SELETOR,SINDICATO,DENTAL NIVARO,TELEMARKETING,NIVARO FISCAL,BENS,VENDEDOR "
                  "MOVEL,TALDEX ERP,ZEFRA,TROPPER,RELATO,NFE SERVICO,VANTOS,CORVANTI,ESTOQUE ERP,OTICA,"
                  "PET CLINICA,OTICAPAF,FRENTE DE CAIXA PAF,MARNELO PAF,GOURMET PAF,OFICINA PAF,DOLMEX,"
                  "SPED,SINTEGRA,NFESQL,NFESSQL,TABLET GOURMET,NOTA FISCAL ELETRONICA,SPEDPISCOFINS,"
                  "CONTROL ERP,CLEAN")
              .split(','))
{
    TotalImpressao = CatalogoImpressao();
}

// The change is reported after the assignment, so TextoAlterado already reads the new value;
// assigning an equal text reports nothing.
void TEstadoVariaveis::AlterarTexto(QString TEstadoVariaveis::*texto, const QString& valor)
{
    if (this->*texto == valor)
        return;
    this->*texto = valor;
    TextoAlterado(texto);
}

bool TEstadoVariaveis::FiltrarEmpresa(const QString& empresa) const
{
    return EmpresaVisivel.contains(empresa);
}

TEstadoVariaveis& EstadoVariaveis()
{
    return Instalados().empty() ? Proprio() : *Instalados().back();
}

void InstalarEstadoVariaveis(TEstadoVariaveis* estado)
{
    if (!estado || &EstadoVariaveis() == estado)
        return;
    *estado = EstadoVariaveis();
    // An object installed before moves to the newest place instead of standing twice in the list,
    // where one retirement would leave a pointer behind.
    std::erase(Instalados(), estado);
    Instalados().push_back(estado);
}

// The values go back to the state that was read before this one was handed in, so a second
// state handed in and back for a while never leaves the first one behind with stale values.
void RetirarEstadoVariaveis(TEstadoVariaveis* estado)
{
    auto& instalados = Instalados();
    const auto posicao = std::find(instalados.begin(), instalados.end(), estado);
    if (!estado || posicao == instalados.end())
        return;
    // Read before the erase, which changes the last element. An older object leaves without
    // copying its values, because the newest one holds the current ones.
    const bool vigente = estado == instalados.back();
    instalados.erase(posicao);
    if (vigente)
        EstadoVariaveis() = *estado;
}

bool EstadoVariaveisInstalado(const TEstadoVariaveis* estado)
{
    return std::find(Instalados().begin(), Instalados().end(), estado) != Instalados().end();
}

GanchosConfiguracao& GanchosConfiguracao::atual()
{
    static GanchosConfiguracao nenhum;
    const auto& ganchos = SessaoAtual().GanchosDeConfiguracao;
    // The shared pointer is looked up on each call, so hooks installed later take effect at once;
    // while none are set, the static do-nothing object answers.
    return ganchos ? *ganchos : nenhum;
}

std::shared_ptr<GanchosConfiguracao>
GanchosConfiguracao::instalar(std::shared_ptr<GanchosConfiguracao> ganchos)
{
    // The caller can keep the returned hooks and install them again later to restore them.
    return std::exchange(SessaoAtual().GanchosDeConfiguracao, std::move(ganchos));
}
