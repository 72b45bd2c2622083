#include "shell/main/frame_menu_estoque.h"

#include "core/services/janelas_registradas.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "shell/startup/support_files.h"
#include "shell/startup/variaveis.h"
#include "widgets/janela_retorno_estoque.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QToolButton>

namespace {

struct BotaoEstoque
{
    const char* nome;
    const char* legenda;
    const char* dica;
    const char* direito; // empty: always enabled
    const char* glifo;
    const char* janela; // the registered window (a table by its plain editor name: the menu's mode is empty)
    const char* funcao; // what the notice names while the window is not built
    bool exigeMaquina;
};

// clang-format off
const BotaoEstoque BotoesEstoque[] = {
    {"BtEstoque", "Estoque", "Cadastro de Produtos, Serviços, Mat Prima e Locação", "estverestoque", "Estoque48", "TEstoqueCadastro", "Estoque", false},
    {"BtMovimento", "Movimento", "Movimentação de Produtos, Serviços, Mat Prima e Locação", "MovimentoVer", "Movimento48", "TEstoqueSaida", "Documentos Comerciais", true},
    {"Ajuste", "Ajuste saldo", "Ajuste de saldo de Estoque", "verajusteestoque", "Ajuste48", "TEstoqueAjuste", "Ajuste de saldo", true},
    {"Sintegra60", "Sintegra 60A", "Sintegra Tipo 60A", "versintegra", "Sintegra48", "EditarSint60A", "TTabelasAdmin.EditarSint60A", false},
    {"AjustePreco", "Ajuste preço", "Ajuste de preço de produtos", "verajusteprecoestoque", "AjuPreco48", "TEstoqueAjustePreco", "Ajuste de preço", true},
    {"Kit", "Kit", "Cadastro de Produtos, Serviços, Mat Prima e Locação", "VerKit", "kit48", "EditarKit", "TTabelasAdmin.EditarKit", false},
    {"UnirVenda", "Unir venda", "Gera uma única Nota Fiscal em Pré-pedido de Varias vendas,Ordem Serviço,Pedido...", "estoqueunirvendas", "Unirvenda48", "TNotaFiscalUnica", "Unir venda", true},
    {"TabelaPreco", "Tabela Preço", "Tabela de multiplos preços de produto", "estoquemultiplover", "TabPreco48", "EditarEstoquePreco", "TTabelasAdmin.EditarEstoquePreco", false},
    {"btnMDFe", "MDFE", "Manifesto de Transporte", "", "Mdfe48", "TFrmMDFe", "MDF-e", false},
    {"btnCTe", "CTE", "CTe", "", "Cte48", "TFormCTe", "CT-e", false},
    {"BtGrupo", "Grupo", "Grupo de Produtos, Mat Prima, Serviço e Locação", "vergrupo", "Grupo48", "EditarGrupo", "TTabelasAdmin.EditarGrupo", false},
    {"BtSubGrupo", "Sub Grupo", "Sub-Grupo de Produtos, Mat Prima, Serviço e Locação", "versubgrupo", "Subgrupo48", "EditarSubGrupo", "TTabelasAdmin.EditarSubGrupo", false},
    {"GrupoxSubGrupo", "Grupo x Sub", "Relação Grupo x SubGrupo", "grusubver", "GrupoSub48", "EditarGruSub", "TTabelasAdmin.EditarGruSub", false},
    {"Tributo", "Tributo", "Tabela de Tributos", "vertributo", "Tributo48", "EditarTributo", "TTabelasAdmin.EditarTributo", false},
    {"Natureza", "Natureza", "Natureza da Operação", "vernatureza", "Natureza48", "EditarNatureza", "TTabelasAdmin.EditarNatureza", false},
    {"Unidade", "Unidade", "Tabela de unidade", "verunidade", "Unidade48", "EditarUnidade", "TTabelasAdmin.EditarUnidade", false},
    {"Transporte", "Transporte", "Tabela de Transportadora", "transportesver", "caminhao48", "EditarTransportadora", "TTabelasAdmin.EditarTransportadora", false},
    {"ImMenuTransferencia", "Transferência", "Transferência de produtos entre empresas", "estoquetransfere", "Transferencia48", "TEstoqueTransferencia", "Transferência", true},
    {"ImMenuPromocao", "Promoção", "Tabela de promoção", "tabelaestoquepromocao", "Promocao48", "TPromocoesTela", "Promoção", false},
    {"BtContagem", "Contagem", "Contagem de Estoque", "contagemver", "contar48", "TFrmContagemEstoque", "Contagem de Estoque", false},
};
// clang-format on

// The price tables open without waiting: a second click brings the open one forward.
bool TrazerTabelaPrecos()
{
    for (QWidget* w : FormulariosAbertos())
        if (w->isVisible() && w->windowTitle().contains("Multiplos Preços de produto"))
            return FormAberto(w, w->isMaximized() ? wsMaximized : wsNormal, 1);
    return false;
}

// The documents screen takes the desktop: the main window is minimised and left to the screen,
// which brings it back maximised when it closes. An open documents screen comes to the front
// rather than a second one.
void AbrirMovimento(QWidget* principal, const QString& janela, const QString& funcao)
{
    // A build without the screen shows its notice over the main window, left as it is.
    if (principal && JanelaRegistrada(janela)) {
        principal->showMinimized();
        JanelaRetornoEstoque = principal;
    }
    if (!FormAbertoPorNome(janela, wsMaximized, true))
        AbrirJanela(janela, funcao);
}

} // namespace

TFrameMenuEstoque::TFrameMenuEstoque(TMenuPrincipal* principal) : TFrameMenu(principal, "FrameMenuEstoque")
{
    int i = 0;
    for (const BotaoEstoque& b : BotoesEstoque) {
        QToolButton* botao = Botao(b.nome, b.legenda, b.dica, b.glifo);
        botao->move(10 + (i % 10) * 116, 8 + (i / 10) * 90);
        ++i;
        connect(botao, &QToolButton::clicked, this, [this, b, botao] {
            // The transfer checks the machine code in every module; the others not in Zuzuverida.
            if (b.exigeMaquina && (QString(b.nome) == "ImMenuTransferencia" ||
                                   !VariaveisGlobais().NomeModulo.contains("Zuzuverida")))
                ExigirNumeroCaixa();
            // The screen opened may outlive this frame (the main window rebuilds its area).
            QPointer<QToolButton> vivo(botao);
            botao->setEnabled(false);
            // The CT-e screen validates against its schemas: they are fetched while the main
            // one is missing.
            if (QString(b.nome) == "btnCTe" &&
                !QFileInfo::exists(UnidadeSistema + PastaSistema + "/cte/Schemas/cte_v3.00.xsd"))
                BaixarSchemasCte();
            if (QString(b.nome) == "BtMovimento")
                AbrirMovimento(principal_, b.janela, b.funcao);
            else if (QString(b.nome) != "TabelaPreco" || !TrazerTabelaPrecos())
                AbrirJanela(b.janela, b.funcao);
            if (vivo)
                vivo->setEnabled(true);
            if (QString(b.nome) == "Ajuste")
                RecontarAposColetor();
        });
    }
}

void TFrameMenuEstoque::MontaMenu()
{
    AplicarTema({
        {{"Estoque"}, nullptr, "BaseMarrom2"},
        {{"Caixa"}, nullptr, "BaseAzul2"},
        {{"Produção"}, "Producao", "BaseCinza2"},
        {{"Financeiro"}, nullptr, "BaseAzul2"},
        {{"Oficina"}, nullptr, "BaseAmarelo2"},
        {{"Zefra"}, nullptr, "BaseAmarelo2"},
        {{"Tarvel"}, nullptr, "BaseMarrom2"},
        {{"Pet"}, nullptr, "BaseVerde2"},
    });
    // The rights are read once, when the frame is built.
    int i = 0;
    for (const BotaoEstoque& b : BotoesEstoque) {
        Botoes[i]->setEnabled(!*b.direito || TemDireito(b.direito, false));
        ++i;
    }
    // Two rows of ten: the registry and document screens above, the tables and stock tools below.
    Dispor(10 + 10 * 116 + 20, 10);
    Pn1->setFixedHeight(std::max(Pn1->height(), 8 + 2 * 90 + 10));
}

void TFrameMenuEstoque::RecontarAposColetor()
{
    QFile coletor(PastaSistema + "/sigaajuste.db");
    if (!coletor.exists())
        return;
    coletor.remove();
    AbrirJanela("ContagemEstoqueRapida", "Contagem de Estoque");
}
