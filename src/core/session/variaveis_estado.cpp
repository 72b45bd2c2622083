#include "core/session/variaveis_estado.h"

#include "core/config/config_flags.h"
#include "core/documents/catalogo_impressao.h"

QString ModulosFiscais;
QString ModulosFinanceiros;
QString ModulosComerciais;
QString VersaoCurta;
QString PastaDoWindows;
QString HostDownload, UsuarioDownload, SenhaDownload;
QString LegendaInicio;

namespace {

// The plain state lives until the end of the process: the global-state form may hand its
// values back to it while the program closes.
TEstadoVariaveis& Proprio()
{
    static TEstadoVariaveis* proprio = new TEstadoVariaveis();
    return *proprio;
}

TEstadoVariaveis* Atual = nullptr;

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
    return Atual ? *Atual : Proprio();
}

void InstalarEstadoVariaveis(TEstadoVariaveis* estado)
{
    if (!estado || estado == Atual)
        return;
    *estado = EstadoVariaveis();
    Atual = estado;
}

void RetirarEstadoVariaveis(TEstadoVariaveis* estado)
{
    if (!estado || estado != Atual)
        return;
    Proprio() = *estado;
    Atual = nullptr;
}

namespace {
std::unique_ptr<GanchosConfiguracao>& GanchoInstalado()
{
    static std::unique_ptr<GanchosConfiguracao> ganchos = std::make_unique<GanchosConfiguracao>();
    return ganchos;
}
} // namespace

GanchosConfiguracao& GanchosConfiguracao::atual()
{
    return *GanchoInstalado();
}

std::unique_ptr<GanchosConfiguracao>
GanchosConfiguracao::instalar(std::unique_ptr<GanchosConfiguracao> ganchos)
{
    if (!ganchos)
        ganchos = std::make_unique<GanchosConfiguracao>();
    GanchoInstalado().swap(ganchos);
    return ganchos;
}
