/*
 * Forwards the finance screens' requests to other areas through one shared set of std::function
 * slots. Each wrapper looks up its slot at the moment of the call, so a newly installed set
 * applies from the next call on.
 */
#include "finance/ganchos_financeiro.h"

#include "core/services/funcao_indisponivel.h"

GanchosFinanceiro& GanchosDoFinanceiro()
{
    // Built on the first call with its slots empty, so it can be used even during static
    // initialisation.
    static GanchosFinanceiro ganchos;
    return ganchos;
}

GanchosFinanceiro InstalarGanchosFinanceiro(GanchosFinanceiro ganchos)
{
    // The whole set is exchanged, not merged: a slot empty in the argument becomes empty here too,
    // even if it was filled before.
    std::swap(ganchos, GanchosDoFinanceiro());
    return ganchos;
}

void FinanceiroEditarCliente(const QString& nome, const QString& empresa, const QString& modo,
                             const QString& texto)
{
    // The slot is tested first because calling an empty std::function throws
    // std::bad_function_call.
    if (const auto& f = GanchosDoFinanceiro().EditarCliente)
        f(nome, empresa, modo, texto);
    else
        FuncaoIndisponivel("TCadastroCliente.EditarCliente");
}

void FinanceiroEditarFornecedor(const QString& empresa, const QString& nome)
{
    if (const auto& f = GanchosDoFinanceiro().EditarFornecedor)
        f(empresa, nome);
    else
        FuncaoIndisponivel("TCadastroFornecedor.EditarFornecedor");
}

void FinanceiroEditarFuncionario(const QString& nome)
{
    if (const auto& f = GanchosDoFinanceiro().EditarFuncionario)
        f(nome);
    else
        FuncaoIndisponivel("TCadastroVendedor.EditarFuncionario");
}

void FinanceiroAbrirCadastroTabela(const QString& tabela, const QString& direito, QWidget* controle)
{
    // The right is not checked here, only handed to the hook.
    if (const auto& f = GanchosDoFinanceiro().AbrirCadastroTabela)
        f(tabela, direito, controle);
    else
        FuncaoIndisponivel("AbrirCadastroTabela(" + tabela + ")");
}

bool FinanceiroComplementarMemo(const QString& tabela, const QString& coluna, const QString& titulo,
                                const QString& recno)
{
    if (const auto& f = GanchosDoFinanceiro().ComplementarMemo)
        return f(tabela, coluna, titulo, recno);
    // The caller gets the same false as when the hook added nothing.
    FuncaoIndisponivel("TFrmComplementarMemo.Ativar");
    return false;
}

void FinanceiroAbrirAjuda(const QString& topico)
{
    if (const auto& f = GanchosDoFinanceiro().AbrirAjuda)
        f(topico);
    else
        FuncaoIndisponivel("AbrirAjuda");
}

void FinanceiroVerificarModulos(const QString& documento, const QString& empresa, QWidget* formulario,
                                QPoint posicao)
{
    if (const auto& f = GanchosDoFinanceiro().VerificarModulos)
        f(documento, empresa, formulario, posicao);
    else
        FuncaoIndisponivel("TQvAcessoModulo.VerificarModulos");
}

void FinanceiroAbrirOrdemServico(const QString& numero, bool adesao)
{
    // The notice is the same for either value of adesao.
    if (const auto& f = GanchosDoFinanceiro().AbrirOrdemServico)
        f(numero, adesao);
    else
        FuncaoIndisponivel("TEstoqueSaida");
}
