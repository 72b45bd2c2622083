/*
 * Gives the product dataset its calculated columns: the real margin, the tax descriptions and the
 * taxes in money. Declaring and filling walk the same table of pairs, so a tax added there gets
 * both its field and its value. A separate guard asks the user before the first edit of the
 * product's satellite data.
 */
#include "products/record/campos_calculados.h"

#include "products/record/precos_margens.h"
#include "products/record/produto_padroes.h"

#include "core/business/dinheiro.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"

#include <cmath>

// `percentual` is in whole percent: 200 at 18 gives 36. Figures that are not finite or reach 1e12
// skip the exact arithmetic and are rounded from the double.
double ValorImposto(double precoVenda, double percentual)
{
    // Exactly, rounded once at the fourth place with the halves up (1,26 × 9,25 % is 0,11655:
    // 0,1166, where the double of it lies below the half); a figure beyond millionths is worked
    // on as its double.
    if (!std::isfinite(precoVenda) || !std::isfinite(percentual) || std::abs(precoVenda) >= 1e12 ||
        std::abs(percentual) >= 1e12)
        return Arredondar4(precoVenda * percentual / 100);
    return RazaoMeioAcima(Dinheiro::deDouble(precoVenda), Dinheiro::deDouble(percentual),
                          Dinheiro::deInteiro(100), 4)
        .paraDouble();
}

void DeclararCamposCalculados(Dataset& estoque)
{
    estoque.addCalculatedField("margemreal", FieldType::String, 8);
    estoque.addCalculatedField("tributodescricao", FieldType::String, 70);
    estoque.addCalculatedField("tributodescricaoconsumidor", FieldType::String, 70);
    for (const auto& [campo, percentual] : ImpostosCalculados) {
        (void)percentual;
        estoque.addCalculatedField(campo, FieldType::Float);
    }
}

void CalcularCamposProduto(Dataset& estoque, bool impostos)
{
    const double venda = estoque.fieldByName("precovenda").asFloat();
    // findField lets a dataset without this calculated field pass through; only `precovenda` is
    // needed in every case.
    if (Field* margem = estoque.findField("margemreal"))
        margem->setAsString(MargemReal(venda, estoque.fieldByName("precocusto").asFloat()));
    const QString empresa =
        estoque.findField("empresa") ? estoque.fieldByName("empresa").asString() : QString();
    for (const auto& [descricao, codigo] : {std::pair{"tributodescricao", "tributaria"},
                                            std::pair{"tributodescricaoconsumidor", "tributariaconsumidor"}})
        if (Field* d = estoque.findField(descricao); d && estoque.findField(codigo))
            d->setAsString(DescricaoTributo(empresa, estoque.fieldByName(codigo).asString()));
    for (const auto& [campo, percentual] : ImpostosCalculados) {
        Field* valor = estoque.findField(campo);
        Field* taxa = estoque.findField(percentual);
        if (!valor)
            continue;
        // Clearing makes the field null, so an amount not worked out differs from a computed 0 and
        // none stays from an earlier fill.
        if (impostos && taxa)
            valor->setAsFloat(ValorImposto(venda, taxa->asFloat()));
        else
            valor->clear();
    }
}

void ConfirmarPrimeiraEdicao(bool& confirmado, bool editarHabilitado)
{
    // Only SIM sets `confirmado`; after a refusal the next attempt asks again. With the edit
    // command disabled nothing is asked and the flag stays as it was.
    if (confirmado || !editarHabilitado)
        return;
    if (MostrarMensagem(NomeUsuario + ", deseja realmente alterar este arquivo ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        Abort();
    confirmado = true;
}
