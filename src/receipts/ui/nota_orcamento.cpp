#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "receipts/balcao_texto.h"
#include "receipts/config_caixa.h"
#include "receipts/documento_nota.h"
#include "receipts/escolha_layout.h"
#include "receipts/nota_a4.h"
#include "receipts/texto_nota.h"
#include "receipts/ui/caixa_impressao.h"
#include "receipts/ui/consultas_fast.h"
#include "receipts/ui/modelos_caixa.h"

bool TCaixaImpressao::NotaOrcamento(const QString& numero, const QString& cliente, const QString& vendedor,
                                    const QString& titulo, const QString& empresa, double totalBruto,
                                    const QString& observacao)
{
    const QString papel = Settings().text("BalcaoPapel");
    const LayoutOrcamento layout = EscolherLayoutOrcamento(papel);
    const ConfigNotaCaixa cfg = LerConfigNotaCaixa();
    ContextoNota ctx = ContextoNotaCaixa(cfg, 0, momento);
    ctx.titulo = SemControles(cfg.tituloBalcao);
    const QString obs = SemControlesLinhas(observacao);
    bool impresso = false;
    // The counter layouts read the quote of the checkout's current company.
    auto balcao = [&](LayoutBalcao l, const QString& tituloLayout) {
        if (!TituloImprimeBalcao(l, tituloLayout))
            return false;
        DocumentoNota doc = CarregarDocumentoNota("os", "osdet", EmpresaPadrao, numero);
        if (l == LayoutBalcao::Bobina12cmLocalizacao)
            LerLocalizacoesItens(doc, true);
        OpcoesBalcao o;
        o.memoVenda = SemControles(Settings().text("VendaMemo"));
        o.obsOrcamento = obsOrcamento_;
        o.dadosCliente = ConfigLocalAtiva("ImprimeDadosClienteMI");
        o.assinatura = ConfigLocalAtiva("imprimeassinaturaclientecaixa");
        return ImprimirCruPadrao(LinhasBalcao(l, doc, ctx, tituloLayout, obs, o), "Orçamento");
    };
    switch (layout) {
    case LayoutOrcamento::A4: {
        report::Report r = RelatorioCaixaSimplesA4(MontarNotaA4Orcamento(
            empresa, numero, titulo, totalBruto, obs, obsOrcamento_, papel == "Personalizado", momento));
        // A sheet the printer refused is not reported as printed.
        impresso = ImprimirRelatorioFortes(nullptr, r, "N",
                                           ConfigLocalAtiva("PerguntaImprimeSimples") ? "V" : "P", 1);
        break;
    }
    case LayoutOrcamento::Fr3: {
        PrepararFast("1");
        const QString chave =
            " where Empresa=" + ColocarAspas(EmpresaPadrao) + " and numero=" + ColocarAspas(numero);
        AbrirZq(1, "select * from os" + chave);
        // An item without a type is an item: only the cancelled ones ("R") are left out.
        AbrirZq(2, "select * from osdet" + chave + " and coalesce(tipo,'')<>" + ColocarAspas("R"));
        AbrirZq(3, "select * from cliente where fantasia=" + ColocarAspas(cliente));
        AbrirZq(4, "select * from recpag where Empresa=" + ColocarAspas(EmpresaPadrao) +
                       " and documento like " + ColocarAspas(numero + "%") +
                       " and cliente=" + ColocarAspas(cliente) + " order by datavencimento");
        AbrirZq(5, "select * from empresa where descricao=" + ColocarAspas(EmpresaPadrao));
        AbrirZq(6, "select * from vendedor where nome=" + ColocarAspas(vendedor));
        RegistrarModelosCaixa();
        // On the printer current at start-up, whatever a receipt selected since; the template
        // exit prints at once, one copy; the data module stays for later reports.
        SelecionarImpressora(NomeImpressoraInicial, -1);
        impresso = ImprimirFast(ModeloOrcamentoBalcao, ctx.empresaNome, ctx.mensagemVenda, ctx.empresaDados,
                                nullptr, "I");
        break;
    }
    case LayoutOrcamento::TermicaFr3:
        impresso =
            BalcaoFastReportImp("Orçamento", "os", "osdet", empresa, numero, "nao", TirarAcentos(obs), 1, 1);
        break;
    case LayoutOrcamento::Termica48:
        impresso = TermicaBobina48("Orçamento", CarregarDocumentoNota("os", "osdet", empresa, numero), "nao",
                                   TirarAcentos(obs), 0);
        break;
    case LayoutOrcamento::Bobina:
        impresso = balcao(LayoutBalcao::Bobina, "Balcão");
        break;
    case LayoutOrcamento::Bobina16:
        impresso = balcao(LayoutBalcao::Bobina16, "Balcão");
        break;
    case LayoutOrcamento::Bobina12:
        impresso = balcao(LayoutBalcao::Bobina12cm, "BalcãoVenda");
        break;
    case LayoutOrcamento::Bobina12SemBarra:
        impresso = balcao(LayoutBalcao::Bobina12cmSemBarra, "BalcãoVenda");
        break;
    case LayoutOrcamento::Bobina7:
        impresso = balcao(LayoutBalcao::Bobina7cm, "BalcãoVenda");
        break;
    case LayoutOrcamento::A5: {
        // Always previewed: the quote is shown before anything is printed.
        report::Report r =
            RelatorioNotaA5(MontarNotaA5Orcamento(empresa, numero, titulo, obs, obsOrcamento_, momento));
        ImprimirRelatorioQR(nullptr, r, {}, {}, {}, "V");
        impresso = true;
        break;
    }
    case LayoutOrcamento::CartaRapido:
        impresso = balcao(LayoutBalcao::CartaRapido, "Balcão");
        break;
    case LayoutOrcamento::CartaRapidoComprimida:
        impresso = balcao(LayoutBalcao::CartaRapidoComprimida, "Balcão");
        break;
    case LayoutOrcamento::Bobina12Localizacao:
        impresso = balcao(LayoutBalcao::Bobina12cmLocalizacao, "BalcãoVendaLocalização");
        break;
    case LayoutOrcamento::PerfilMI:
        impresso = balcao(LayoutBalcao::Bobina12cmMI, "BalcãoVendaMI");
        break;
    case LayoutOrcamento::Nenhum:
        break;
    }
    if (const int mp4200 = Mp4200Orcamento(papel))
        impresso =
            balcao(mp4200 == 1 ? LayoutBalcao::Bobina4200 : LayoutBalcao::Bobina4200TotItem, "orcamento");
    return impresso;
}
