#include "shell/startup/janelas_financeiro_programa.h"

#include "core/files/ajuda.h"
#include "finance/ganchos_financeiro.h"
#include "finance/janelas_financeiro.h"
#include "registries/abrir_cadastro.h"
#include "registries/cadastro_cliente.h"
#include "registries/staff/cadastro_vendedor.h"
#include "registries/staff/complementar_memo.h"
#include "registries/suppliers/cadastro_fornecedor.h"
#include "shell/startup/support_files.h"

void RegistrarJanelasFinanceiroPrograma()
{
    RegistrarJanelasFinanceiro();
    GanchosFinanceiro g;
    g.EditarCliente = [](const QString& nome, const QString& empresa) {
        AbrirCadastroCliente(nome, empresa, {}, {}, nullptr);
    };
    g.EditarFornecedor = [](const QString& empresa, const QString& nome) {
        AbrirCadastroFornecedor(empresa, nome, nullptr, {});
    };
    g.EditarFuncionario = [](const QString& nome) { (new TCadastroVendedor)->EditarFuncionario(nome); };
    g.AbrirCadastroTabela = [](const QString& tabela, const QString& direito, QWidget* controle) {
        AbrirCadastroTabela(tabela, "M", direito, controle);
    };
    g.ComplementarMemo = [](const QString& tabela, const QString& coluna, const QString& titulo,
                            const QString& recno) {
        TFrmComplementarMemo janela;
        return janela.Ativar(tabela, coluna, recno, titulo);
    };
    g.AbrirAjuda = [](const QString& topico) { AbrirAjuda(topico, {}); };
    // The customer account and the organizer's linked modules come with their own areas: their
    // hooks stay empty and show the notice naming them.
    InstalarGanchosFinanceiro(std::move(g));
}
