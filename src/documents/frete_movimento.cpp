// The freight view of a purchase or an internal entry: the header's freight alone, typed apart
// from the header. Saving it spreads the freight into the products' costs in the same unit.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"

#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

void TEstoqueArq::AbrirFrete()
{
    if (TipoAtual != "2" && TipoAtual != "4")
        return;
    const QString recno = Venda.active() && !Venda.isEmpty() ? Venda.fieldByName("recno").asString() : "0";
    Frete.setSql("select recno,frete,empresa,numero,cliente from venda where recno=" + Q(recno));
    Frete.open();
    if (Field* frete = Frete.findField("frete"))
        frete->onSetText = [](Field& campo, const QString& texto) {
            const double valor = TextoParaValor(texto);
            if (valor < 0)
                Abort();
            campo.setAsFloat(valor);
        };
}

void TEstoqueArq::FreteBeforeEdit()
{
    ChecarFreteLancado(Frete.fieldByName("numero").asString());
}

void TEstoqueArq::FreteAfterPost()
{
    const QString recno = Frete.fieldByName("recno").asString();
    RecalcularCusto(Frete.fieldByName("empresa").asString(), Frete.fieldByName("numero").asString(), recno);
}

void TEstoqueArq::FreteGravado()
{
    const QString recno = Frete.fieldByName("recno").asString();
    Venda.refresh();
    Venda.locate({"recno"}, {recno}, false);
    if (form.lancarFrete)
        form.lancarFrete();
}
