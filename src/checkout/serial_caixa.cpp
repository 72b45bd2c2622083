/*
 * Moves serial numbers from the scanner into the sale in two stages. ColetarSerial checks a serial
 * against the stock and parks it in the machine's work table, and LancarSeriaisColetados later
 * groups the parked ones by product and enters them through the normal item entry. The `lancado`
 * column separates the stages: blank means parked, and a mark means the serial belongs to an item,
 * whose number is kept in `registro`.
 */
#include "checkout/serial_caixa.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/entrada_caixa.h"

#include "core/services/mensagem.h"
#include "core/text/conversoes.h"

namespace {
const QString NaoLancadoSerial = QStringLiteral(" where (lancado is null or lancado='')");
}

QString ColetarSerial(TCaixaDb& caixa, const QString& serialDigitado)
{
    const QString serial = serialDigitado.trimmed();
    Connection* tmp = ConexaoCaixaTmp();
    // Shows the refusal and returns the same text, so the caller can tell failure from the empty
    // string of success. The returned text is the raw one, without what ComUsuario adds.
    auto recusar = [](const QString& texto) {
        MostrarMensagem(ComUsuario(texto), "Atenção", "OK", {.cor = Vermelho});
        return texto;
    };
    // The duplicate test runs on the serial alone and also finds serials already entered into the
    // sale, so one serial cannot be collected twice while its row stays in the work table.
    if (ExisteCaixa("select recno from " + TabelaSerialCaixa() +
                        " where codigofornecedor=" + ColocarAspas(serial) + " limit 0,1",
                    tmp))
        return recusar(", sérial já foi lançado, verifique !!!");
    const QString codigo =
        ValorCaixa("select codigo from serie where Empresa=" + ColocarAspas(caixa.venda.empresa) +
                       " and CodigoBarra=" + ColocarAspas(serial) + " limit 0,1",
                   ConexaoCaixaRede());
    if (codigo.isEmpty())
        return recusar(", serial não encontrado, verifique !!!");
    const QStringList produto =
        LinhaCaixa("select descricao,unidade from estoque where Codigo=" + ColocarAspas(codigo) +
                       " and Empresa=" + ColocarAspas(caixa.venda.empresa) + " limit 0,1",
                   ConexaoCaixaRede());
    if (produto.isEmpty())
        return recusar(", serial não encontrado, verifique !!!");
    // The quantity is fixed at 1 per serial, which makes sum(qtde) in LancarSeriaisColetados equal
    // to the number of serials of the product. The description is cut to 65 characters.
    ExecutarCaixa("insert into " + TabelaSerialCaixa() +
                      " (codigofornecedor,codigo,descricao,unidade,qtde,empresa) "
                      "values (" +
                      ListaAspas({serial, codigo, produto.at(0).left(65), produto.at(1)}) + ",1," +
                      ColocarAspas(caixa.venda.empresa) + ")",
                  tmp);
    return {};
}

int SeriaisColetados()
{
    return ValorCaixa("select count(*) from " + TabelaSerialCaixa() + NaoLancadoSerial, ConexaoCaixaTmp())
        .toInt();
}

bool LancarSeriaisColetados(TCaixaDb& caixa, TEntradaCaixa& entrada, const QString& marca)
{
    Connection* tmp = ConexaoCaixaTmp();
    const ResultSet grupos = tmp->query("select codigo,sum(qtde) from " + TabelaSerialCaixa() +
                                        NaoLancadoSerial + " group by codigo order by codigo");
    if (grupos.rows.empty())
        return false;
    for (const auto& linha : grupos.rows) {
        const QString codigo = linha.at(0).value_or(QString());
        // Replays what a cashier would type: three serials of product 10 are entered as "*3" and
        // then "10", giving one item with quantity 3.
        entrada.Entrar("*" + linha.at(1).value_or(QStringLiteral("1")), true);
        if (!entrada.Entrar(codigo, true)) {
            // The count of this product's serials was the panel's own multiplier, not the
            // cashier's: refused, it must not multiply the next item typed.
            caixa.venda.multiplicador = 1;
            if (caixa.tela.qtdeDisplay)
                caixa.tela.qtdeDisplay(QStringLiteral("1"));
            // The refused product's serials keep a blank `lancado`, so they still count in
            // SeriaisColetados and can be entered or discarded later. The function returns true
            // even if this happens to the whole list.
            continue;
        }
        // The highest recno is taken as the item Entrar has just added, so nothing may insert into
        // the items table between the two.
        const QString recno = ValorCaixa("select max(recno) from " + TabelaItensCaixa(), ConexaoCaixaLocal());
        // The item carries its first serial where the removal looks for it.
        const QString primeiro = ValorCaixa("select min(codigofornecedor) from " + TabelaSerialCaixa() +
                                                NaoLancadoSerial + " and codigo=" + ColocarAspas(codigo),
                                            tmp);
        ExecutarCaixa("update " + TabelaItensCaixa() + " set codigofornecedor=" + ColocarAspas(primeiro) +
                          " where recno=" + ColocarAspas(recno),
                      ConexaoCaixaLocal());
        // Must follow the search for the first serial, which looks at unmarked rows and would find
        // none once this has run. The test on `registro` leaves serials linked to earlier items of
        // the same product alone.
        ExecutarCaixa("update " + TabelaSerialCaixa() + " set lancado=" + ColocarAspas(marca) +
                          ",registro=" + ColocarAspas(recno) + " where codigo=" + ColocarAspas(codigo) +
                          " and registro is null",
                      tmp);
    }
    caixa.AbrirItens();
    caixa.Scroll();
    return true;
}

void DescartarSeriaisColetados()
{
    ExecutarCaixa("delete from " + TabelaSerialCaixa() + NaoLancadoSerial, ConexaoCaixaTmp());
}

QString ExcluirSerialColetado(const QString& serial)
{
    Connection* tmp = ConexaoCaixaTmp();
    if (ValorCaixa("select lancado from " + TabelaSerialCaixa() +
                       " where codigofornecedor=" + ColocarAspas(serial) + " limit 0,1",
                   tmp) == "S") {
        const QString texto =
            QStringLiteral("Não é possível excluir um Serial já lançado na Venda, será necessário "
                           "fazer a exclusão do ítem na Venda !!!");
        MostrarMensagem(texto, "Atenção", "ERRO", {.cor = Vermelho});
        return texto;
    }
    ExecutarCaixa("delete from " + TabelaSerialCaixa() + " where codigofornecedor=" + ColocarAspas(serial),
                  tmp);
    return {};
}
