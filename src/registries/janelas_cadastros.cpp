/*
 * Registers, under text names, the functions that open the registry windows. No window is created
 * during registration; each lambda builds its own when it is called.
 */
#include "registries/janelas_cadastros.h"

#include "registries/agenda/agenda.h"
#include "registries/companies/tabela_empresa.h"
#include "registries/professionals/tabela_dentista.h"
#include "registries/staff/cadastro_vendedor.h"
#include "registries/staff/despesas_funcionario.h"
#include "registries/suppliers/cadastro_fornecedor.h"
#include "registries/timeclock/ponto_eletronico.h"

#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"

void RegistrarJanelasCadastros()
{
    // EmpresaUsuario is read when the lambda runs, so the window opens for the company in use at
    // that moment.
    RegistrarJanela("TCadastroFornecedor", [] { AbrirCadastroFornecedor(EmpresaUsuario, {}, nullptr, {}); });
    RegistrarJanela("TTabelaDentista", [] { (new TTabelaDentista)->EditarDentista(); });
    RegistrarJanela("TTabelaEmpresa", [] {
        auto* janela = new TTabelaEmpresa;
        // Modality must be set before the window is shown, because Qt does not apply a change to a
        // visible window.
        janela->setWindowModality(Qt::ApplicationModal);
        janela->showMaximized();
    });
    RegistrarJanela("TAgenda", [] { AbrirAgenda(); });
    RegistrarJanela("TPontoEletronico", [] { AbrirPontoEletronico(); });
    RegistrarJanelasVendedor();
    RegistrarModeloDespesasFuncionario();
}
