#include "products/ui/registry/janelas_produtos.h"

#include "products/record/cascata_codigo.h"
#include "products/ui/documents/nota_fiscal_unica.h"
#include "products/ui/pricing/estoque_ajuste_preco.h"
#include "products/ui/promotions/promocoes_tela.h"
#include "products/ui/registry/estoque_cadastro.h"
#include "products/ui/stock/estoque_ajuste.h"
#include "products/ui/units/unidade_relacionada_escolha.h"

#include "core/business/produtos_captura.h"
#include "core/services/janelas_registradas.h"

#include <QPointer>

namespace {
// The registry window the purchase capture completes its new products in; the window may have
// gone (freed with the program's windows) before the capture is done with it.
class CadastroNaCaptura : public CadastroProdutosCaptura
{
public:
    CadastroNaCaptura() : cadastro_(new TEstoqueCadastro) { cadastro_->IniciarImportacaoXml(); }
    void MostrarProduto(const QString& codigo, const QString& empresa) override
    {
        if (cadastro_)
            cadastro_->MostrarProdutoXml(codigo, empresa);
    }
    void Encerrar() override
    {
        if (cadastro_)
            cadastro_->EncerrarImportacaoXml();
    }

private:
    QPointer<TEstoqueCadastro> cadastro_;
};
} // namespace

void InstalarProdutosNaCaptura()
{
    InstalarProdutosCaptura({
        .sugerirCodigo =
            [](const QString& empresa) {
                int largura = 0;
                return SugerirCodigoProduto(empresa, largura);
            },
        .escolherUnidade =
            [](const QString& recnoProduto, const QString& empresa) {
                AbrirUnidadeRelacionada(recnoProduto, {}, {}, empresa);
                return UnidadeRelacionadaEscolhida{UnidadeEscolhida, QtdeUnidadeEscolhida};
            },
        .abrirCadastro = []() -> std::unique_ptr<CadastroProdutosCaptura> {
            return std::make_unique<CadastroNaCaptura>();
        },
    });
}

void RegistrarJanelasProdutos()
{
    RegistrarJanela("TEstoqueCadastro", [] { AbrirCadastroEstoque(); });
    // A system message about a product opens the registry on it (the lookup tables' double click).
    RegistrarAbridorDocumento("TEstoqueCadastro",
                              [](const PedidoDocumento& p) { AbrirCadastroNoRegistroFiscal(p.registro); });
    // Another screen's item (the documents screen's "Estoque"): the registry on it until closed.
    RegistrarAbridorDocumento("TEstoqueCadastro.Item", [](const PedidoDocumento& p) {
        AbrirCadastroNoItem(p.registro, p.empresa, p.pagina);
    });
    RegistrarJanela("TEstoqueAjuste", [] { (new TEstoqueAjuste)->MostraAjuste(); });
    RegistrarJanela("TEstoqueAjustePreco", [] { AbrirAjustePreco(); });
    RegistrarJanela("TPromocoesTela", [] { AbrirPromocoes(); });
    RegistrarJanela("TNotaFiscalUnica", [] { AbrirNotaFiscalUnica(); });
    InstalarProdutosNaCaptura();
}
