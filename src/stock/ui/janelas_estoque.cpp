/*
 * Registers the stock windows under the names other code opens them by, and installs the function
 * that counts a product's balance. Each entry creates its window when it is opened, while the
 * count runs in a worker thread, passes its steps to the caller's progress display and reports a
 * count that did not run.
 */
#include "stock/ui/janelas_estoque.h"

#include "core/documents/stock_postings.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/ui/progress_service.h"
#include "stock/ui/contagem_estoque_tela.h"
#include "stock/ui/transferencia_tela.h"

void RegistrarJanelasEstoque()
{
    RegistrarJanela("TFrmContagemEstoque", [] { (new TFrmContagemEstoque)->MostraContagem(false, "M"); });
    // Shown without waiting, so the quick count can start at once.
    RegistrarJanela("ContagemEstoqueRapida", [] {
        auto* tela = new TFrmContagemEstoque;
        tela->MostraContagem(false, {});
        tela->BtSigaClick(false);
    });
    RegistrarJanela("TEstoqueTransferencia", [] { (new TEstoqueTransferencia)->MostraTransfere(); });
    InstalarContagemSaldo([](const QString& tabela, const QString& dataFinal, const QString& codigo,
                             const QString& condicao, const QString&, ProgressService* andamento) {
        // The captures by reference hold because this call returns after the worker has ended.
        // `ocupada` is tested first, so a count held by another station gets its own message.
        const ResultadoContagem r = ContagemEmSegundoPlano(
            [&](Connection& c, const StatusContagem& s) {
                return ContagemSaldo(c, tabela, dataFinal, codigo, condicao, s);
            },
            [andamento](const QString& texto) {
                if (andamento)
                    andamento->show({}, texto, 0, 0, 0);
            });
        if (r.ocupada)
            MostrarMensagem(NomeUsuario +
                                ", outra estação está fazendo a contagem de estoque agora, aguarde ela "
                                "terminar e tente novamente !!!",
                            "Atenção", "OK", {.cor = Vermelho});
        else if (!r.executada)
            MostrarMensagem(NomeUsuario + ", a contagem do produto não foi concluída: " + r.erro, "Atenção",
                            "OK", {.cor = Vermelho});
        return r.executada;
    });
}
