/*
 * Weighs the stock balance on the network database against what this machine's open sale already
 * holds, and tells the user when a request does not fit. VerificarSaldoDisponivel reads the
 * product row, subtracts QuantidadeNoCaixa and either lets the item pass, warns, or refuses after
 * one optional recount. The row it read can travel in EstoqueLidoNoSaldo to AvisarEstoqueMinimo,
 * which then skips its own query. ContarNfcePendente is independent of the rest and only builds a
 * panel text.
 */
#include "checkout/saldo_caixa.h"

#include "checkout/consultas_caixa.h"

#include "core/config/config_flags.h"
#include "core/documents/stock_checks.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"

#include <QLocale>

namespace {
QString QuantidadeTexto(double q)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q, 'g', 10);
}
} // namespace

double QuantidadeNoCaixa(const QString& empresa, const QString& codigo, const QString& linhaIgnorada)
{
    Connection* local = ConexaoCaixaLocal();
    const QString tabela = TabelaItensCaixa();
    // What is sold of the product in this company and what of it came back (in any company), in
    // one pass over the product's items.
    QString vendidos =
        "empresa=" + ColocarAspas(empresa) + " and ifnull(imprimiu,'')<>'E' and ifnull(tipo,'')<>'D'";
    // A blank or "0" row number means that no item is being edited, so nothing is left out. The
    // exclusion applies to the sold sum; the returned sum below does not use it.
    if (!linhaIgnorada.trimmed().isEmpty() && linhaIgnorada.trimmed() != "0")
        vendidos += " and recno<>" + ColocarAspas(linhaIgnorada.trimmed());
    // A row sold in a related unit holds its quantity times the units one of them contains: a box
    // of 12 takes 12 from the balance, as its write-off does.
    const QString unidades = "qtde*if(ifnull(qtderelacionada,0)>0,qtderelacionada,1)";
    const QStringList somas = LinhaCaixa("select sum(case when " + vendidos + " then " + unidades +
                                             " end),sum(case when tipo='D' then " + unidades + " end) from " +
                                             tabela + " where codigo=" + ColocarAspas(codigo),
                                         local);
    // Two boxes of 12 sold and 3 loose units returned give 24 - 3 = 21 units held by the checkout.
    // The result goes below zero when more came back than was sold, which raises what the caller
    // sees as available.
    return NumeroCaixa(somas.value(0)) - NumeroCaixa(somas.value(1));
}

bool VerificarSaldoDisponivel(const QString& origemTexto, const QString& empresa, const QString& codigo,
                              const QString& linhaIgnorada, double quantidade, EstoqueLidoNoSaldo* lido)
{
    // Cleared before any exit, so a path that does not go through `passou` leaves `lido` false and
    // AvisarEstoqueMinimo reads the row itself.
    if (lido)
        *lido = {};
    const QString origem = origemTexto.toLower();
    const bool negativo = ConfigAtiva("EstoqueNegativo");
    const bool negativoOrcamento = ConfigAtiva("estoquenegativoorcamento");
    if (negativo && negativoOrcamento) {
        // The sale may take the balance below zero; a workstation whose option "AlertaSaldoNegativo"
        // is on is told when it does (off, the minimum-stock warning speaks instead).
        if (ConfigLocalAtiva("AlertaSaldoNegativo")) {
            const QStringList produto =
                LinhaCaixa("select tipoproduto,saldo from estoque where codigo=" + ColocarAspas(codigo) +
                               " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                           ConexaoCaixaRede());
            if (!produto.isEmpty() && (produto.at(0) == "Produto" || produto.at(0) == "Matéria Prima")) {
                const double saldo = NumeroCaixa(produto.at(1));
                const double noCaixa = QuantidadeNoCaixa(empresa, codigo, linhaIgnorada);
                // With a balance of 10, 4 already in the checkout and 7 requested, 10 < 11
                // triggers the warning and it shows 6 as available. The sale passes either way.
                if (saldo < quantidade + noCaixa)
                    MostrarMensagem(ComUsuario(", Solicitado [ " + QuantidadeTexto(quantidade) +
                                               " ] Disponível [ " + QuantidadeTexto(saldo - noCaixa) +
                                               " ] !!!"),
                                    "Alerta Saldo", "OK", {.cor = Amarelo});
            }
        }
        return true;
    }
    // Limits the loop to two passes: the first may end in a recount, and the second reads the
    // balance again and decides without asking.
    bool recontou = false;
    for (;;) {
        const QStringList produto =
            LinhaCaixa("select tipoproduto,saldo,minimo from estoque where codigo=" + ColocarAspas(codigo) +
                           " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                       ConexaoCaixaRede());
        // Hands the row over in the order minimum, balance, kind, the reverse of this select and
        // the order AvisarEstoqueMinimo expects. After a recount nothing is handed over. An empty
        // list with `lido` true records that the product has no row here.
        const auto passou = [&] {
            if (lido && !recontou)
                *lido = {.lido = true,
                         .minimoSaldoTipo = produto.isEmpty()
                                                ? QStringList()
                                                : QStringList{produto.at(2), produto.at(1), produto.at(0)}};
            return true;
        };
        // A product without a row, or of a kind other than these two, has no balance to control
        // and passes.
        if (produto.isEmpty() || (produto.at(0) != "Produto" && produto.at(0) != "Matéria Prima"))
            return passou();
        const double saldo = NumeroCaixa(produto.at(1));
        const double noCaixa = QuantidadeNoCaixa(empresa, codigo, linhaIgnorada);
        if (saldo >= quantidade + noCaixa)
            return passou();
        const QString texto = ComUsuario(", Solicitado [ " + QuantidadeTexto(quantidade) +
                                         " ] Disponível [ " + QuantidadeTexto(saldo - noCaixa) + " ] !!!");
        if (origem == "balcao" && negativoOrcamento) {
            MostrarMensagem(texto, "Alerta Saldo", "OK", {.cor = Amarelo});
            return true;
        }
        MostrarMensagem(texto, "Saldo insuficiente", "OK", {.cor = Vermelho});
        // For "balcao" with estoquenegativoorcamento on, the warning above has already returned,
        // so what remains here is a refusal. Another `origem` value gets no recount offer.
        const bool recontavel =
            (origem == "caixa" && !negativo) || (origem == "balcao" && !negativoOrcamento);
        if (recontou || !recontavel)
            return false;
        // An answer other than "SIM" keeps the refusal the user has just been shown.
        if (MostrarMensagem(ComUsuario(", Deseja que reconte o código [" + codigo + "] ?"), "Responda-me",
                            "?", {.cor = Amarelo}) != "SIM")
            return false;
        {
            // The inner block destroys the notice as soon as the recount ends, before the loop
            // reads the balance again and perhaps shows another message.
            const AlertaAberto aviso("Recontando Produto código=" + codigo + " Empresa:" + empresa);
            RecontarSaldo(codigo, empresa, false, false, nullptr);
        }
        recontou = true;
    }
}

void AvisarEstoqueMinimo(const QString& codigo, const QString& empresa, const EstoqueLidoNoSaldo& lido)
{
    if (ConfigLocalAtiva("AlertaSaldoNegativo"))
        return;
    const QStringList p =
        lido.lido
            ? lido.minimoSaldoTipo
            : LinhaCaixa("select minimo,saldo,tipoproduto from estoque where codigo=" + ColocarAspas(codigo) +
                             " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                         ConexaoCaixaRede());
    // Also reached when the earlier check found no row: its empty list is trusted and no second
    // query is made.
    if (p.isEmpty())
        return;
    const double minimo = NumeroCaixa(p.at(0));
    const double saldo = NumeroCaixa(p.at(1));
    // A minimum of 0 means no warning, and a balance equal to the minimum does not warn either.
    // The balance is the stored one; items still in the checkout are not subtracted from it.
    if (minimo > 0 && (p.at(2) == "Produto" || p.at(2) == "Matéria Prima") && minimo > saldo)
        MostrarMensagem(ComUsuario(", estoque abaixo do mínimo. Saldo [ " + QuantidadeTexto(saldo) +
                                   " ] Estoque Mínimo [ " + QuantidadeTexto(minimo) + " ] !!!"),
                        "Atenção", "OK", {.cor = Amarelo});
}

QString ContarNfcePendente(const QString& empresa)
{
    const AlertaAberto aviso("Verificando NFce pendente de emissão");
    const int pendentes =
        ValorCaixa("select count(*) from danfe where empresa=" + ColocarAspas(empresa) +
                       " and tiponfcnfe='NFC' and autorizacao in ('NFCEOFFLINE','Pendente Autorização') and "
                       "(datahora is null or datahora>=now()-interval 30 day)",
                   ConexaoCaixaRede())
            .toInt();
    return pendentes > 0
               ? " NFce contingência/pendente autorização = " + QString::number(pendentes) + " (click aqui)"
               : QString();
}
