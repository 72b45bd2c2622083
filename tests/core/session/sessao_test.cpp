/*
 * Proves that the values a running program changes live in one session object, so that assigning a
 * new TSessao brings them back to their starting state. A table pairs each change with a test for
 * the fresh value, and one test runs the whole table before and after the assignment. The other
 * compares addresses to show that the global names refer to the session's own members.
 */
#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/local_server.h"
#include "core/db/machine_tables.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "support/zefra_test.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class SessaoTest : public ZefraTestBase
{
};

// A value of each kind the session keeps, changed as the program changes it, and how a freshly
// started program holds it.
struct ValorDaSessao
{
    const char* nome;
    std::function<void()> mudar;
    // True while the value is as a new program has it; it is asked before the change, after it and
    // after the reset.
    std::function<bool()> comoNovo;
};

// Adds nothing to its base: its type alone lets a dynamic_cast tell the test's hooks from those of
// a new program.
class GanchosDeTeste : public GanchosNegocio
{
};

// Some rows change a value through one name and read it through another: IdUsuario is written and
// IdVendedorUsuario read, CnpjEmpresa is set and cnpjempresa looked up.
const ValorDaSessao ValoresDaSessao[] = {
    {"login", [] { NomeUsuario = "ANA"; }, [] { return NomeUsuario.isEmpty(); }},
    {"workstation", [] { CodigoMaquina = "b7"; }, [] { return CodigoMaquina == "a0"; }},
    {"alias of the login", [] { IdUsuario = "12"; }, [] { return IdVendedorUsuario.isEmpty(); }},
    {"server date", [] { DataServidor = QDate(2026, 1, 2); }, [] { return !DataServidor.isValid(); }},
    {"lookup slots", [] { RetornoBuscarCampo[3] = "x"; },
     [] { return RetornoBuscarCampo == QStringList(16); }},
    {"settings store", [] { Settings().set("CnpjEmpresa", "1"); },
     [] { return !Settings().contains("cnpjempresa"); }},
    {"typed setting", [] { TiposSaidaEstoque = "0"; }, [] { return TiposSaidaEstoque == "01568AHLPU"; }},
    {"machine table name", [] { NomeTabelaConfigGrl = "configgrlb7"; },
     [] { return NomeTabelaConfigGrl == "configgrla0"; }},
    {"plain state", [] { EstadoVariaveis().NomeModulo = "Nivaro Rerazaz Zefra"; },
     [] { return EstadoVariaveis().NomeModulo.isEmpty() && !EstadoVariaveis().ConfigBase.isEmpty(); }},
    {"printer chosen", [] { SessaoAtual().IndiceImpressora = "3"; },
     [] { return SessaoAtual().IndiceImpressora == "0"; }},
    {"business hooks", [] { GanchosNegocio::instalar(std::make_shared<GanchosDeTeste>()); },
     [] { return !dynamic_cast<GanchosDeTeste*>(&GanchosNegocio::atual()); }},
    {"table declaration", [] { AdicionarCampo("codigo", "varchar", "11", "S"); },
     [] { return SessaoAtual().DefinicaoTabela.empty(); }},
    {"own server", [] { DefinirServidorProprio(false); }, [] { return ServidorProprio(); }},
    {"progress hook", [] { ProgressoEstruturacao = [](const QString&, const QString&) {}; },
     [] { return !ProgressoEstruturacao; }},
    {"indexing screen",
     [] {
         // The callbacks do nothing, since what counts is that they are set. The row is fresh
         // again when both are gone and the indexing flag is off.
         IndexacaoEstruturacao = [](const QString&) {};
         MaximoIndexacao = [](int) {};
         IniciarIndexacao(10);
     },
     [] { return !IndexacaoEstruturacao && !MaximoIndexacao && !SessaoAtual().IndexandoEstrutura; }},
};

} // namespace

// Each value the program changes while it runs goes back to a fresh program's with the one
// assignment of a new session, whichever area owns its name.
TEST_F(SessaoTest, NovaSessaoDevolveCadaValorAoDeUmProgramaNovo)
{
    for (const ValorDaSessao& v : ValoresDaSessao) {
        SCOPED_TRACE(v.nome);
        ASSERT_TRUE(v.comoNovo());
        v.mudar();
        // Shows that the check notices the change; one that always said yes would make the last
        // loop pass for nothing.
        EXPECT_FALSE(v.comoNovo());
    }
    // The values have all been changed by now, so a single assignment must undo them together. It
    // writes into the existing object, so its members keep their addresses.
    SessaoAtual() = TSessao{};
    for (const ValorDaSessao& v : ValoresDaSessao) {
        SCOPED_TRACE(v.nome);
        EXPECT_TRUE(v.comoNovo());
    }
}

// The system's names are the session's values themselves, not copies taken at start-up.
TEST_F(SessaoTest, OsNomesDoSistemaSaoOsValoresDaSessao)
{
    // Addresses are compared because an equal copy would pass a comparison of values.
    EXPECT_EQ(&NomeUsuario, &SessaoAtual().NomeUsuario);
    EXPECT_EQ(&IdUsuario, &SessaoAtual().IdVendedorUsuario);
    EXPECT_EQ(&TipoUsuarioAtual, &SessaoAtual().TipoUsuarioAtivo);
    EXPECT_EQ(&Settings(), &SessaoAtual().Configuracoes);
    EXPECT_EQ(&EstadoVariaveis(), &SessaoAtual().Estado);
    SessaoAtual().EmpresaPadrao = "LOJA";
    EXPECT_EQ(EmpresaPadrao, "LOJA");
}
