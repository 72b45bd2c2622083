/*
 * Reads and sets the state of a company, kept in empresa.siglaestado as a code that the estado
 * table ties to a description. The two readers go from company to code and from code to
 * description; GravarEstadoEmpresa goes the other way, from description to code, stores the code
 * and then updates the session's description.
 */
#include "core/session/estado_empresa.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"

QString& DescricaoEstadoEmpresa = SessaoDoPrograma.sessao.DescricaoEstadoEmpresa;

QString SiglaEstadoEmpresa(const QString& empresa)
{
    return PrimeiroCampoSql("select siglaestado from empresa  where descricao=" + ColocarAspas(empresa),
                            &QvDbGlobal().Rede)
        .trimmed();
}

QString DescricaoDoEstado(const QString& codigo)
{
    return PrimeiroCampoSql("select descricao from estado where codigo=" + ColocarAspas(codigo),
                            &QvDbGlobal().Rede)
        .trimmed();
}

// Both failures return false and leave DescricaoEstadoEmpresa as it was. An empty description runs
// no query and takes the same path as a state without a code.
bool GravarEstadoEmpresa(const QString& empresa, const QString& descricaoEstado)
{
    Connection* rede = &QvDbGlobal().Rede;
    const QString codigo =
        descricaoEstado.isEmpty()
            ? QString()
            : PrimeiroCampoSql("select codigo from estado where descricao=" + ColocarAspas(descricaoEstado),
                               rede)
                  .trimmed();
    if (codigo.isEmpty()) {
        OpcoesMensagem o;
        o.cor = Vermelho;
        MostrarMensagem(
            NomeUsuario + " o código do estado [" + descricaoEstado +
                "] está em branco será necessário entrar na tabela de estados e definir o código para "
                "então prosseguir com sua atividade !!!",
            "Atenção", "OK", o);
        return false;
    }
    // A state the server did not store is no state: the statement routine has shown why, and the
    // work that needs it does not go on as if it were set.
    if (!ExecutaSql("update empresa set siglaestado=" + ColocarAspas(codigo) +
                        " where descricao=" + ColocarAspas(empresa),
                    rede, true))
        return false;
    // Set last, so the session never shows a state whose update was reported as failed.
    DescricaoEstadoEmpresa = descricaoEstado;
    return true;
}
