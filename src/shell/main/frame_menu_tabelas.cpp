#include "shell/main/frame_menu_tabelas.h"

#include "core/services/janelas_registradas.h"
#include "core/session/rights_checks.h"
#include "platform/ui/wait_cursor.h"
#include "shell/main/menu_principal.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QPointer>
#include <QToolButton>

namespace {
// A window found open by its caption is shown instead of opening a second one.
void AbrirPorTitulo(const QString& titulo, const QString& janela, const QString& funcao)
{
    if (ProcurarFormPorTitulo(titulo, wsNormal, false, "N"))
        return;
    AbrirJanela(janela, funcao);
}
} // namespace

TFrameMenuTabelas::TFrameMenuTabelas(TMenuPrincipal* principal) : TFrameMenu(principal, "FrameMenuTabelas")
{
    const struct
    {
        QToolButton*& botao;
        const char* nome;
        const char* legenda;
        const char* dica;
        const char* glifo;
        std::function<void()> acao;
    } botoes[] = {
        {Cliente, "Cliente", "Cliente", "Tabela de clientes", "Cliente48",
         [] { AbrirOuMostrar("CadastroCliente", wsMaximized, "TCadastroCliente", "Cliente"); }},
        {BtClientePotencial, "BtClientePotencial", "Client Potêncial", "Cliente Potencial", "Clipot48",
         [] { AbrirOuMostrar("ClientePotencial", wsNormal, "TClientePotencial", "Cliente Potencial"); }},
        {Setor, "Setor", "Setor", "Setores da Empresa", "Setor48",
         [] { AbrirJanela("EditarSetor", "Setor"); }},
        {Fornecedor, "Fornecedor", "Fornecedor", "Fornecedores", "Fornecedor48",
         [] { AbrirOuMostrar("CadastroFornecedor", wsNormal, "TCadastroFornecedor", "Fornecedor"); }},
        {Vendedor, "Vendedor", "Vendedor / Funcionário", "Vendedores", "Vendedor48",
         [principal] {
             if (!JanelaRegistrada("TCadastroVendedor")) {
                 AbrirPorTitulo("Funcionário(s)", "TCadastroVendedor", "Vendedor / Funcionário");
                 return;
             }
             // The main window steps aside while the staff registry is open and comes back, as
             // it was, when the registry goes.
             const Qt::WindowStates estado = principal->windowState() & ~Qt::WindowMinimized;
             principal->showMinimized();
             AbrirPorTitulo("Funcionário(s)", "TCadastroVendedor", "Vendedor / Funcionário");
             QPointer<QWidget> volta = principal;
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (w->inherits("TCadastroVendedor") && !w->property("restauraPrincipal").toBool()) {
                     w->setProperty("restauraPrincipal", true);
                     QObject::connect(w, &QObject::destroyed, principal, [volta, estado] {
                         if (volta) {
                             volta->setWindowState(estado);
                             volta->show();
                         }
                     });
                 }
         }},
        {OrigemIndicacao, "OrigemIndicacao", "Origem Indicação", "Tabela de origem da indicação",
         "Indicacao48", [] { AbrirPorTitulo("Mídia de Indicação", "EditarCiente", "Origem Indicação"); }},
        {Empresa, "Empresa", "empresa", "Relação de empresas do grupo", "empresa48",
         [] { AbrirOuMostrar("TabelaEmpresa", wsMaximized, "TTabelaEmpresa", "Empresa"); }},
        {FormaPagamento, "FormaPagamento", "Forma Pagam", "Forma de Pagamento", "FormaPag48",
         [] { AbrirPorTitulo("Forma de Pagamento", "EditarFormaPag", "Forma de Pagamento"); }},
        {Dolar, "Dolar", "Dolar", "Tabela de dolar diário", "dolar48",
         [] { AbrirPorTitulo("Dolar diário", "EditarDolar", "Dolar"); }},
        {Estado, "Estado", "Estado", "Tabela de estados", "Estado48",
         [] { AbrirJanela("EditarEstado", "Estado"); }},
        {Cidade, "Cidade", "Cidade", "Tabela de cidades", "Cidade48",
         [] { AbrirJanela("EditarCidade", "Cidade"); }},
    };
    for (const auto& b : botoes) {
        b.botao = Botao(b.nome, QString::fromUtf8(b.legenda), QString::fromUtf8(b.dica), b.glifo);
        connect(b.botao, &QToolButton::clicked, this, [acao = b.acao] {
            WaitCursor espera;
            acao();
        });
    }
}

void TFrameMenuTabelas::MontaMenu()
{
    LiberarAtivacao();
    AplicarTema({
        {{"Pet"}, "Pet", "BaseVerde2"},
        {{"Estoque"}, nullptr, "BaseMarrom2"},
        {{"Caixa"}, "Frente de Caixa", "BaseAzul2"},
        {{"Financeiro"}, nullptr, "BaseAzul2"},
        {{"Zefra"}, "Zefra", "BaseAmarelo1"},
        {{"Oficina"}, nullptr, "BaseAmarelo2"},
        {{"Tarvel", "Sindicato", "Vantos"}, nullptr, "BaseMarrom2"},
        {{"Produção"}, "Producao", "BaseCinza2"},
    });
    const std::pair<QToolButton*, QStringList> direitos[] = {
        {FormaPagamento, {"FormaPagamentoVer"}},
        {Estado, {"estadover"}},
        {Cidade, {"cidadever"}},
        {Cliente, {"AeiVerCliente"}},
        {Fornecedor, {"FornecedorVer"}},
        {Vendedor, {"VendedorVer"}},
        {Empresa, {"EmpresaVer"}},
        {Dolar, {"DolarVer"}},
        {Setor, {"parlenkorganizersetorver"}},
        {BtClientePotencial, {"clientepotencialver"}},
        {OrigemIndicacao, {"origemindicacaover"}},
    };
    for (const auto& [botao, chaves] : direitos)
        botao->setEnabled(TemDireito(chaves.first(), false));
    // The strip is as wide as its row of buttons.
    const QToolButton* ultimo = Botoes.last();
    Dispor(ultimo->x() + ultimo->width() + 20);
}
