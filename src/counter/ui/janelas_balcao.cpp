// The counter's windows in the registry: the counter itself, and the dialogs the cash desk opens by
// name (exchange, quote capture, quick search) over the sale open at the cash desk.

#include "counter/orcamento_balcao.h"
#include "counter/ui/dialogos_balcao.h"
#include "counter/ui/tela_balcao.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/troca_mercadoria.h"
#include "checkout/ui/tela_caixa.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"

#include <QApplication>

namespace {
// The cash desk's screen with its sale, when one is open (the program keeps one at a time).
TBalcao* TelaCaixaDoBalcao()
{
    if (auto* ativa = qobject_cast<TBalcao*>(QApplication::activeWindow()))
        return ativa;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TBalcao*>(w); t && !t->isHidden())
            return t;
    return nullptr;
}
} // namespace

void RegistrarJanelasBalcao()
{
    RegistrarJanela("TCaixaBalcao", [] { TCaixaBalcao::FormaAtende(); });
    RegistrarJanela("TCaixaTroca", [] {
        TBalcao* caixa = TelaCaixaDoBalcao();
        if (!caixa)
            return;
        TCaixaDb& db = caixa->caixa();
        if (const QString recusa = RecusaTrocaCaixa(); !recusa.isEmpty()) {
            MostrarMensagem(ComUsuario(recusa), "Operação Incorreta", "OK", {.cor = Vermelho});
            return;
        }
        TCxTrocarProduto::executar(db.venda.cliente, db.venda.vendedor, db.venda.empresa, caixa,
                                   db.venda.tipoPreco);
        caixa->RecarregarItens();
    });
    RegistrarJanela("TCaixaCapturaOrcamento", [] {
        TBalcao* caixa = TelaCaixaDoBalcao();
        if (!caixa)
            return;
        // Nothing to capture is said before the capture opens.
        if (!ExisteOrcamentoPendente(caixa->caixa().venda.empresa)) {
            MostrarMensagem(ComUsuario(", não existe orçamento pendente para capturar !!!"), "Atenção", "OK",
                            {.cor = Amarelo});
            return;
        }
        if (TCaixaCapturarOrcamento::CapturarOrcamento(caixa->caixa(), caixa->caixa().venda.empresa, caixa,
                                                       QStringLiteral("caixa")))
            caixa->RecarregarItens();
    });
    RegistrarJanela("TCaixaBuscaRapida", [] {
        TBalcao* caixa = TelaCaixaDoBalcao();
        if (!caixa)
            return;
        const QString codigo =
            TBuscaProduto::VerProduto(caixa->caixa().venda.cliente, caixa->caixa().venda.empresa, caixa);
        if (!codigo.isEmpty())
            caixa->EntrarTexto(codigo);
    });
}
