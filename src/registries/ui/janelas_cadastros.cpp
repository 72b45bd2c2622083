#include "registries/ui/janelas_cadastros.h"

#include "fiscal/dfe/ui/certificado_digital.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/agenda/agenda.h"
#include "registries/ui/cadastro_cliente.h"
#include "registries/ui/companies/tabela_empresa.h"
#include "registries/ui/professionals/tabela_dentista.h"
#include "registries/ui/staff/cadastro_vendedor.h"
#include "registries/ui/staff/despesas_funcionario.h"
#include "registries/ui/suppliers/cadastro_fornecedor.h"
#include "registries/ui/timeclock/ponto_eletronico.h"

#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QApplication>
#include <QWidget>

namespace {

// The F3 lookup's Editar and Aceite open the table's own editor over the lookup, which is modal:
// an editor that opens without waiting comes up modal above it, and the lookup waits until the
// user closes it before it lists the table again.
void AbrirEditorSobreJanelaModal(const QString& tabela, const QString& modo, const QString& direito,
                                 QWidget* controle, const QString& registro)
{
    const QWidgetList antes = QApplication::topLevelWidgets();
    AbrirCadastroTabela(tabela, modo, direito, controle, registro);
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (antes.contains(janela) || !janela->isVisible())
            continue;
        if (!janela->isModal()) {
            janela->hide();
            janela->setWindowModality(Qt::ApplicationModal);
            janela->show();
        }
        DialogService::current().waitUntilClosed(*janela);
        return;
    }
}

} // namespace

void RegistrarJanelasCadastros()
{
    RegistrarJanela("TCadastroCliente", [] { AbrirCadastroCliente({}, EmpresaUsuario, {}, {}, nullptr); });
    TF3AjudaSql::EditorTabela() = AbrirEditorSobreJanelaModal;
    RegistrarJanela("TCadastroFornecedor", [] { AbrirCadastroFornecedor(EmpresaUsuario, {}, nullptr, {}); });
    // A party's registry opened on it by another screen (the NF-e form's registry checks).
    RegistrarAbridorDocumento("TCadastroCliente", [](const PedidoDocumento& p) {
        AbrirCadastroCliente(p.cliente, p.empresa.isEmpty() ? EmpresaUsuario : p.empresa, {}, {}, p.formulario);
    });
    RegistrarAbridorDocumento("TCadastroFornecedor", [](const PedidoDocumento& p) {
        AbrirCadastroFornecedor(p.empresa.isEmpty() ? EmpresaUsuario : p.empresa, p.cliente, p.formulario, {});
    });
    RegistrarJanela("TTabelaDentista", [] { (new TTabelaDentista)->EditarDentista(); });
    RegistrarJanela("TTabelaEmpresa", [] {
        auto* janela = new TTabelaEmpresa;
        janela->setWindowModality(Qt::ApplicationModal);
        janela->showMaximized();
    });
    // The company's certificate and fiscal settings: the company registry's "Definir
    // Certificado" opens it after the company chooser; by name, for the user's company.
    RegistrarJanela("TCertificadoDigital", [] { ConfigurarCertificadoEmpresa(EmpresaUsuario, nullptr); });
    RegistrarJanela("TAgenda", [] { AbrirAgenda(); });
    RegistrarJanela("TPontoEletronico", [] { AbrirPontoEletronico(); });
    RegistrarJanelasVendedor();
    RegistrarModeloDespesasFuncionario();
}
