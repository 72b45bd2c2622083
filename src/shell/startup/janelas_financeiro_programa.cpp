#include "shell/startup/janelas_financeiro_programa.h"

#include "account/ui/janelas_conta.h"
#include "core/files/ajuda.h"
#include "documents/ui/estoque_saida.h"
#include "finance/ganchos_financeiro.h"
#include "finance/ui/emissao_boletos.h"
#include "finance/ui/janelas_financeiro.h"
#include "organizer/ui/acesso_modulo.h"
#include "platform/sql/clock.h"
#include "platform/ui/dialog_service.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/cadastro_cliente.h"
#include "registries/ui/staff/cadastro_vendedor.h"
#include "registries/ui/staff/complementar_memo.h"
#include "registries/ui/suppliers/cadastro_fornecedor.h"
#include "shell/startup/support_files.h"

#include <QApplication>
#include <QLineEdit>

void RegistrarJanelasFinanceiroPrograma()
{
    RegistrarJanelasFinanceiro();
    RegistrarJanelasConta();
    GanchosFinanceiro g;
    g.EditarCliente = [](const QString& nome, const QString& empresa, const QString& modo,
                         const QString& texto) { AbrirCadastroCliente(nome, empresa, modo, texto, nullptr); };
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
    // The commercial documents screen on the receivable's service order, shown until closed. A
    // documents screen already open goes first (it may hold the same order in edition), and the
    // new one comes after a pause that lets its closing settle.
    g.AbrirOrdemServico = [](const QString& numero, bool adesao) {
        bool fechou = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* aberta = qobject_cast<TEstoqueSaida*>(w); aberta && aberta->isVisible())
                fechou = aberta->close() || fechou;
        if (fechou)
            Clock::pause(2000);
        auto* janela = new TEstoqueSaida;
        janela->DocumentoFiltro->setText(numero);
        janela->MontaTelaEspecial(numero, adesao ? "Adesão" : "Ordem de Serviço");
        janela->setWindowModality(Qt::ApplicationModal);
        janela->show();
        DialogService::current().waitUntilClosed(*janela);
    };
    // The commercial documents issue their receivables' boletos through the receivables' routine.
    InstalarBoletoMovimento([](const QString& sql, QWidget* tela) { GerarBoletoContasMarcadas(sql, tela); });
    // The "vinculado" button: the organizer's menu of the documents the entry's reference designates.
    g.VerificarModulos = [](const QString& documento, const QString& empresa, QWidget* formulario,
                            QPoint posicao) {
        VerificarModulosMenu(documento, empresa, formulario, posicao);
    };
    InstalarGanchosFinanceiro(std::move(g));
}
