/*
 * Moves a document waiting at another desk (a pre-sale in `transito`, a service order or a quote
 * in `os`) into the sale open on this machine. A capture claims the document on the network
 * connection by writing this machine into `CapturaMaquina`, then copies header data to the local
 * checkout record and the lines to the local sale items, and ends with `AbrirItens` followed by
 * `SomaCaixa`. The shared state is `caixa.venda`, which remembers the number, machine and origin
 * of what was captured. The network and local connections run separate transactions, so a claim is
 * already committed when the local copy starts and has to be undone by an explicit update if that
 * copy fails. The query builders supply the lists a document is picked from, leaving out those
 * claimed by other machines.
 */
#include "checkout/captura_balcao.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/lancamento_venda.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/busca_sql.h"
#include "core/documents/movement_writers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"

namespace {
// Starts with " and ", so it has to be appended to a condition that already exists. Null and empty
// both count as free, and this machine's own claims stay listed, so a capture that was interrupted
// can be picked again at the same desk. This just narrows a list: ownership is decided later,
// under a row lock, by `ReservarParaCaixa`.
QString CondicaoLivreCaptura()
{
    return " and (CapturaMaquina is null or CapturaMaquina='' or CapturaMaquina=" +
           ColocarAspas(CodigoMaquina) + ")";
}
} // namespace

// Lists the pre-sales of one company that this machine may take, oldest first. With no digit in
// `numero` the number filter is dropped and the whole free queue comes back.
QString SqlPreVendasCaptura(const QString& empresa, const QString& numero)
{
    // Keeps the digits alone, so the operator may type the number with or without its prefix and
    // zeros: "PV-123" gives "123", is padded to "00000123" and searched as "%00000123%". A number
    // longer than eight digits isn't cut by the padding. Digits too many for a 64-bit integer
    // convert to 0 and search for "%00000000%".
    QString digitos;
    for (const QChar c : numero)
        if (c.isDigit())
            digitos += c;
    QString sql = "select * from transito where empresa=" + ColocarAspas(empresa) + CondicaoLivreCaptura();
    if (!digitos.isEmpty())
        sql += " and numero like " +
               ColocarAspas("%" + QString::number(digitos.toLongLong()).rightJustified(8, '0') + "%");
    return sql + " order by DATA,NUMERO";
}

namespace {
// Claims a row of `tabela` (the pre-sales or the service orders) for this machine in one unit
// of work: the row is locked while its owner is read, so two desks never both take it.
bool ReservarParaCaixa(const QString& tabela, const QString& empresa, const QString& numero, QString& dono,
                       bool& existe)
{
    Connection& rede = *ConexaoCaixaRede();
    // The select for update and the update must share this transaction: the row lock lasts until
    // it ends, so a second desk asking for the same row waits and then reads the owner written
    // here. Run apart, both could read an empty owner.
    Transaction unidade(rede);
    const QString chave = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    const QStringList linha = LinhaCaixa(
        "select ifnull(CapturaMaquina,'') from " + tabela + chave + " limit 0,1 for update", &rede);
    // `existe` and `dono` are filled before any return, because callers use them after a false
    // result to tell a missing document from one held by another desk.
    existe = !linha.isEmpty();
    dono = existe ? linha.at(0).trimmed() : QString();
    // A free row or one this machine already holds can be claimed, so claiming twice from the same
    // desk succeeds. The comparison ignores case: owner "cx01" matches machine "CX01". On refusal
    // nothing has been written, so the unit is left without a commit.
    if (!existe || !(dono.isEmpty() || dono.compare(CodigoMaquina, Qt::CaseInsensitive) == 0))
        return false;
    ExecutarCaixa("update " + tabela + " set CapturaMaquina=" + ColocarAspas(CodigoMaquina) + chave, &rede);
    unidade.commit();
    return true;
}
// This machine's checkout record has its one row.
// A fractional quantity of a whole-only unit among the lines to capture: the message naming the
// first one, and the document freed for capture again (`tabela` holds its header). The columns
// are the lines' positions of the code, the description, the unit and the quantity.
struct ColunasCaptura
{
    // Zero-based positions in the caller's select list. They differ between the pre-sale and the
    // quote queries (quantity is 13 in one and 6 in the other), so a column inserted into either
    // select means changing the positions passed with it.
    int codigo, descricao, unidade, qtde;
};
// Returns true when the capture must stop, in which case the operator has been told and the claim
// is already released. The claim has to be held before the call, since the release clears
// `CapturaMaquina` by company and number without looking at who owns it.
bool RecusarQuantidadeFracionada(const ResultSet& itens, ColunasCaptura c, const QString& tabela,
                                 const QString& empresa, const QString& numero, Connection* rede)
{
    // An empty `UnidadeInteira` setting switches the check off, and no line is examined.
    if (Settings().text("UnidadeInteira").trimmed().isEmpty())
        return false;
    for (const auto& linha : itens.rows) {
        // A null column is read as an empty string, which then converts to quantity 0 instead of
        // failing on an empty optional.
        const auto v = [&linha](int i) { return linha.at(i).value_or(QString()); };
        const QString qtde = TextoGeral(v(c.qtde).toDouble());
        if (ValidarQuantidadeInteira(empresa, v(c.codigo), qtde))
            continue;
        MostrarMensagem(ComUsuario(", não é permitido quantidade fracionada [" + qtde + "] para a unidade [" +
                                   v(c.unidade) + "], usada no produto " + v(c.descricao) + " de código [" +
                                   v(c.codigo) + "] !"),
                        "Atenção", "OK");
        ExecutarCaixa("update " + tabela + " set CapturaMaquina='' where empresa=" + ColocarAspas(empresa) +
                          " and numero=" + ColocarAspas(numero),
                      rede);
        return true;
    }
    return false;
}

// The captures write the header with an update that has no where clause. On an empty table that
// update would change no row and raise no error, losing the payment plan or the discount, so this
// runs first in the same transaction.
void GarantirRegistroCaixa(Connection* local)
{
    if (!ExisteCaixa("select recno from " + TabelaRegistroCaixa() + " limit 0,1", local))
        ExecutarCaixa("insert into " + TabelaRegistroCaixa() + " (cliente) values ('')", local);
}
} // namespace

// Claims a pre-sale and tells the operator why when it can't: not found, or held by the desk named
// in the message. Callers can therefore return on false without a message of their own.
bool ReservarPreVenda(const QString& empresa, const QString& numero)
{
    QString dono;
    bool existe = false;
    if (ReservarParaCaixa("transito", empresa, numero, dono, existe))
        return true;
    if (!existe)
        MostrarMensagem(
            ComUsuario(", não foram encontrados registros para os dados solicitados verifique !!!"),
            "Atenção", "OK", {.cor = Amarelo});
    else
        MostrarMensagem(ComUsuario(", a pré-venda [" + numero + "] já está sendo capturada pelo caixa [" +
                                   dono + "] e não pode ser capturada outra vez !!!"),
                        "Operação Incorreta !!!", "OK", {.cor = Vermelho});
    return false;
}

// Gives back every claim this machine holds, in pre-sales and service orders alike, without
// touching the sale's items. Both tables are updated in one transaction, so other desks see the
// two releases together. Quotes are released too, as they live in `os`.
void LiberarPreVendas()
{
    Connection& rede = *ConexaoCaixaRede();
    Transaction unidade(rede);
    for (const char* tabela : {"transito", "os"})
        ExecutarCaixa(QString("update ") + tabela +
                          " set CapturaMaquina='' where CapturaMaquina=" + ColocarAspas(CodigoMaquina),
                      &rede);
    unidade.commit();
}

// Copies a pre-sale into the current sale, either at the cash desk or, with `deVoltaAoBalcao`,
// back at the counter that edits it again. True means the capture ran to its end, even if lines
// were left out for balance or refused at the cash desk. False means it was refused or stopped
// with the operator told. Any other exception undoes the local work and is thrown on to the
// caller.
bool CapturarPreVenda(TCaixaDb& caixa, const QString& empresa, const QString& numero, bool deVoltaAoBalcao)
{
    Connection* rede = ConexaoCaixaRede();
    Dataset transito(rede);
    transito.setSql("select * from transito where empresa=" + ColocarAspas(empresa) +
                    " and numero=" + ColocarAspas(numero) + " limit 0,1");
    transito.open();
    if (transito.isEmpty()) {
        MostrarMensagem(
            ComUsuario(", não foram encontrados registros para os dados solicitados verifique !!!"),
            "Atenção", "OK", {.cor = Amarelo});
        return false;
    }
    // Reads the header as it was when the dataset was opened, before the claim. That is why
    // `CapturaMaquina` read through it later still shows the previous owner and not the one this
    // capture writes.
    auto h = [&transito](const char* nome) { return transito.fieldByName(nome).asString(); };
    const QString cliente = h("cliente");
    // Captures may add to a sale in progress, but not mix customers. The refusal needs all of
    // these together: a customer in the sale, a different one in the pre-sale, and an open,
    // non-empty item list. It comes before the claim, so nothing has to be released here.
    if (!caixa.venda.cliente.isEmpty() && caixa.venda.cliente != cliente && caixa.BalcaoMaq.active() &&
        !caixa.BalcaoMaq.isEmpty()) {
        // The counter says it in its own words, the cash desk names both customers.
        const QString texto =
            deVoltaAoBalcao
                ? QStringLiteral(
                      ", não é possivel capturar este balcão pois existem Itens Pendentes no seu "
                      "Caixa e estes são para outro Cliente. Conclua primeiro a venda em seu caixa e "
                      "então volte a capturar o Balcão.")
                : ", não é possivel capturar este balcão pois existem itens pendentes no seu Caixa para o "
                  "cliente [" +
                      caixa.venda.cliente + "] e essa nova captura é para o cliente [" + cliente +
                      "]. Conclua primeiro a venda em seu caixa e então volte a capturar o Balcão.";
        MostrarMensagem(ComUsuario(texto), "Operação Incorreta !!!", "OK");
        return false;
    }
    // Held already by this desk (captured into this sale before), a capture cut short keeps it.
    const bool jaReservada = !h("CapturaMaquina").trimmed().isEmpty();
    // From here on the pre-sale is claimed and committed on the network side. A later exit that
    // doesn't complete the capture has to deal with that claim itself.
    if (!ReservarPreVenda(empresa, numero))
        return false;
    // A copy of the whole sale context, taken before the first change, so that a failure can put
    // every field back at once.
    const ContextoVenda antes = caixa.venda;
    caixa.venda.numeroCapturado = numero;
    caixa.venda.maquinaCapturada = h("maquina");
    caixa.venda.origemCapturada = "balcao";
    GravarLog("Capturar Balcão", "ORÇAMENTO NÚMERO = " + numero);
    caixa.venda.formaUsualCliente.clear();

    // The lines are read once, after the claim, and addressed by position from here on. The
    // numbers passed to `v` below follow this select list, so a new column belongs at the end
    // unless every index after it is changed.
    const ResultSet itens = rede->query(
        "select "
        "codigo,codigofornecedor,descricao,detalhada,qtderelacionada,unidade,icms,basereducao,precovenda,"
        "lote,vldesconto,vlacrescimo,classificacaofiscal,qtde,sittrib,tipo,desconto,acrescimo,comissao,"
        "vlcomissao,vendedor,tipoproduto,empresabaixa,formapagamento,empresa,total,tipopreco "
        "from ittrans where empresa=" +
        ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero) + " order by recno");
    auto v = [](const std::vector<std::optional<QString>>& linha, int i) {
        return linha.at(i).value_or(QString());
    };
    // The cash desk refuses the whole pre-sale before copying anything; the counter leaves a
    // fractional quantity to its item rules, which refuse that line as it is posted.
    // Refused, the sale is not the pre-sale's: the payment takes a captured number for the
    // counter's plan, so the sale keeps the number (and machine) it had.
    if (!deVoltaAoBalcao &&
        RecusarQuantidadeFracionada(itens, {.codigo = 0, .descricao = 2, .unidade = 5, .qtde = 13},
                                    "transito", empresa, numero, rede)) {
        caixa.venda.numeroCapturado = antes.numeroCapturado;
        caixa.venda.maquinaCapturada = antes.maquinaCapturada;
        caixa.venda.origemCapturada = antes.origemCapturada;
        return false;
    }

    // The payment plan and the lines are one unit of work: a capture the server cuts short leaves
    // neither the plan nor part of the lines in the sale, and the pre-sale free for the next one.
    Connection* local = ConexaoCaixaLocal();
    // The products left out for their balance are told once the unit has ended: a message read
    // while it holds its rows would keep the other desks waiting on them.
    QStringList semSaldo;
    // Shared by the normal end and by the counter's early stop, and called after the commit in
    // both. It captures the list by reference, so it reports the names gathered up to the moment
    // of the call.
    const auto avisarSemSaldo = [&semSaldo, &numero] {
        for (const QString& descricao : semSaldo) {
            MostrarMensagem(ComUsuario(", Saldo insuficiente no Produto [" + descricao +
                                       "] não será lançado na Venda !!!"),
                            "Atenção", "OK", {.cor = Amarelo});
            GravarLog("CAPTURA BALCÃO", "Informado ao Operador que Produto [" + descricao +
                                            "] não foi lançado na venda por motivo de saldo insuficiente "
                                            "documento número [" +
                                            numero + "]!!!");
        }
    };
    try {
        // Declared inside the try block so that an exception destroys it before the handler below
        // runs. The handler then cleans up and reopens the items with the local transaction
        // already ended.
        Transaction captura(*local);
        // The payment plan of the counter goes to this machine's checkout record.
        GarantirRegistroCaixa(local);
        // The assignments are built in groups by type: texts are quoted, numbers go through
        // `ValorSql`, and dates are quoted or written as null. A new column has to join the list
        // of its type, and must exist under the same name in `transito` and in the checkout
        // record.
        QStringList atribuicoes{"cliente=" + ColocarAspas(cliente),
                                "vendedor=" + ColocarAspas(h("vendedor"))};
        for (const char* coluna :
             {"TipoVenda", "Observacoes", "Forma2", "Forma3", "Forma4", "Banco", "Agencia", "NumeroCartao"})
            atribuicoes << QString(coluna) + "=" + ColocarAspas(h(coluna));
        for (const char* coluna :
             {"Desconto", "Pagamento1", "Pagamento2", "Pagamento3", "Pagamento4", "Q2", "Q3", "Q4",
              "NumeroCheque", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"})
            atribuicoes << QString(coluna) + "=" + ValorSql(transito.fieldByName(coluna).asFloat());
        for (const char* coluna : {"Data2", "Data3", "Data4"}) {
            // An absent or invalid due date becomes null, not an empty string, which would not be
            // a date.
            const QDate d = transito.fieldByName(coluna).asDate();
            atribuicoes << QString(coluna) + "=" +
                               (d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : "null");
        }
        ExecutarCaixa("update " + TabelaRegistroCaixa() + " set " + atribuicoes.join(','), local);
        // Set after the checkout record was updated and before the lines are posted, so the sale
        // already carries the pre-sale's customer, seller and price list when the item rules run.
        caixa.venda.cliente = cliente;
        caixa.venda.vendedor = h("vendedor");
        caixa.venda.memoPagamento = h("FormaPagamento");
        caixa.venda.tipoPrecoCapturado = h("tipopreco");

        // The loop appends to this dataset, so it has to be open. One that is already active is
        // used as it is, with the lines of an earlier capture still in it.
        if (!caixa.BalcaoMaq.active())
            caixa.AbrirItens();
        // The counter's shortages answer to its own setting, the cash desk's to negative stock.
        const bool negativo = ConfigAtiva(deVoltaAoBalcao ? "estoquenegativoorcamento" : "EstoqueNegativo");
        for (const auto& linha : itens.rows) {
            const QString codigo = v(linha, 0);
            const QString descricao = v(linha, 2);
            // A null or unreadable quantity becomes 0 and is never above a balance of zero or
            // more, so the stock check doesn't hold such a line back.
            const double qtde = v(linha, 13).toDouble();
            const QString tipoOrigem = v(linha, 15);
            // Goods the customer brought back add to the stock: a short balance never keeps a return
            // (and the customer's credit) out of the sale.
            const bool devolvido = tipoOrigem == "T" || tipoOrigem == "D";
            // Stock is looked up for lines that are neither returns nor covered by a setting
            // allowing negative balance. A balance equal to the quantity is enough: with 5 in
            // stock a line of 5 goes in and a line of 6 is left out.
            if (!negativo && !devolvido) {
                // The balance is read in the company the goods leave from, and a blank one means
                // the company of the pre-sale. The fallback serves this lookup alone: the item is
                // stored further down with the column as it came.
                const QString empresaBaixa = v(linha, 22).trimmed().isEmpty() ? empresa : v(linha, 22);
                const QStringList p =
                    LinhaCaixa("select saldo,tipoproduto from estoque where codigo=" + ColocarAspas(codigo) +
                                   " and empresa=" + ColocarAspas(empresaBaixa) + " limit 0,1",
                               rede);
                // A product missing from `estoque` passes this test and is left to the item rules,
                // and services pass because they have no balance to run short of. The skip happens
                // before `append`, so no half-made row remains.
                if (!p.isEmpty() && p.at(1) != "Serviço" && p.at(0).toDouble() < qtde) {
                    semSaldo << descricao;
                    continue;
                }
            }
            Dataset& d = caixa.BalcaoMaq;
            // One try per line, so that a refusal by the item rules can be handled for that row
            // alone. Other exceptions go past this handler to the outer one and end the whole
            // capture.
            try {
                d.append();
                auto f = [&d](const char* nome) -> Field& { return d.fieldByName(nome); };
                f("numero").setRaw(numero);
                // Codes and texts are written raw and figures as numbers. `descricao` is the value
                // already read above, the same text the shortage and removal messages show.
                f("codigo").setRaw(codigo);
                f("codigofornecedor").setRaw(v(linha, 1));
                f("descricao").setRaw(descricao);
                f("detalhada").setRaw(v(linha, 3));
                f("qtderelacionada").setAsFloat(v(linha, 4).toDouble());
                f("unidade").setRaw(v(linha, 5));
                f("ICMS").setAsFloat(v(linha, 6).toDouble());
                f("reducaobase").setAsFloat(v(linha, 7).toDouble());
                f("precovenda").setAsFloat(v(linha, 8).toDouble());
                f("lote").setRaw(v(linha, 9));
                // Discount and surcharge amounts are rounded to two decimals on the way in, while
                // `precovenda` and `total` are copied with the decimals they have.
                f("vldesconto").setAsFloat(Arredondar2(v(linha, 10).toDouble()));
                f("VLACRESCIMO").setAsFloat(Arredondar2(v(linha, 11).toDouble()));
                f("classificacaofiscal").setRaw(v(linha, 12));
                f("qtde").setAsFloat(qtde);
                f("sittrib").setRaw(v(linha, 14));
                if (deVoltaAoBalcao) {
                    // The send wrote the item's `imprimiu` into `tipo` when it had one: the counter
                    // takes every line back as its own "B" (returns stay "D", removed lines "E") and
                    // the sent kind back into `imprimiu`.
                    f("tipo").setRaw(tipoOrigem == "T" || tipoOrigem == "D" ? QStringLiteral("D")
                                     : tipoOrigem == "E"                    ? QStringLiteral("E")
                                                                            : QStringLiteral("B"));
                    f("imprimiu").setRaw(tipoOrigem);
                } else {
                    // The cash desk translates two kinds and keeps the rest: "T" becomes "D", "B"
                    // becomes "C", and a "D" or "E" stays as it is. An "E" is also marked in
                    // `imprimiu`, which other lines leave untouched here.
                    f("tipo").setRaw(tipoOrigem == "T"   ? QStringLiteral("D")
                                     : tipoOrigem == "B" ? QStringLiteral("C")
                                                         : tipoOrigem);
                    if (tipoOrigem == "E")
                        f("imprimiu").setRaw(QStringLiteral("E"));
                }
                f("DESCONTO").setAsFloat(Arredondar2(v(linha, 16).toDouble()));
                // The cash desk keeps the surcharge percent to two decimals; the counter takes it back
                // as it sent it.
                f("ACRESCIMO")
                    .setAsFloat(deVoltaAoBalcao ? v(linha, 17).toDouble()
                                                : Arredondar2(v(linha, 17).toDouble()));
                f("COMISSAO").setAsFloat(v(linha, 18).toDouble());
                f("VLCOMISSAO").setAsFloat(v(linha, 19).toDouble());
                f("vendedor").setRaw(v(linha, 20));
                f("tipoproduto").setRaw(v(linha, 21));
                f("empresabaixa").setRaw(v(linha, 22));
                f("formapagamento").setRaw(v(linha, 23));
                f("empresa").setRaw(v(linha, 24));
                f("total").setAsFloat(v(linha, 25).toDouble());
                // The price list the item was sold at: resale and promotion prices take no discount.
                f("tipopreco").setRaw(v(linha, 26));
                // The line belongs to the machine that captured it, not to the one that wrote the
                // pre-sale. That one is kept in `venda.maquinaCapturada`.
                f("maquina").setRaw(CodigoMaquina);
                // The item rules act when the row is posted, so every field has to be filled
                // before this call.
                d.post();
            } catch (const SilentAbort&) {
                // The item rules refused the row and said why. The cash desk goes on with the next
                // item; the counter stops here, keeping the lines posted so far, and leaves the
                // pre-sale whole and free in the queue, so that no line of it is lost.
                if (d.state() == Dataset::State::Insert)
                    d.cancel();
                if (!deVoltaAoBalcao)
                    continue;
                // The release goes through the network connection and isn't part of the local
                // transaction, so it takes effect whatever happens to the commit that follows.
                ExecutarCaixa("update transito set CapturaMaquina='' where empresa=" + ColocarAspas(empresa) +
                                  " and numero=" + ColocarAspas(numero),
                              rede);
                // Without this commit the early return would leave the unit unfinished and the
                // lines posted so far would not be kept. The shortage messages wait until after
                // it, as on the normal path.
                captura.commit();
                avisarSemSaldo();
                caixa.AbrirItens();
                caixa.SomaCaixa();
                return false;
            }
            // At the cash desk an item the counter removed is offered for removal as any item of the
            // screen: asked, with the right to remove it, logged. Back at the counter it stays a
            // removed line, as the counter left it, and goes with the pre-sale when it is sent again.
            if (tipoOrigem == "E" && !deVoltaAoBalcao) {
                // The screen's own removal routine is preferred when one is set. Without it the
                // question is asked here, and any answer other than "SIM" keeps the line. Both act
                // on the current row, so this has to come right after the post.
                if (caixa.tela.excluirItemAtual)
                    caixa.tela.excluirItemAtual();
                else if (MostrarMensagem(ComUsuario(", deseja excluir o ítem [ " + descricao + " ] ?"),
                                         "Responda-me", "?", {.cor = Amarelo}) == "SIM")
                    d.remove();
            }
        }
        captura.commit();
    } catch (...) {
        // A row still being inserted is dropped first, because the failure may have come between
        // `append` and `post`, and the dataset is reopened further down.
        if (caixa.BalcaoMaq.state() == Dataset::State::Insert)
            caixa.BalcaoMaq.cancel();
        caixa.venda = antes;
        // The claim is released if this call created it. A pre-sale this desk held beforehand
        // stays held, since lines from the earlier capture may still be in the sale.
        if (!jaReservada)
            ExecutarCaixa("update transito set CapturaMaquina='' where empresa=" + ColocarAspas(empresa) +
                              " and numero=" + ColocarAspas(numero),
                          rede);
        // The rows posted before the failure are gone from the local table, so the items are read
        // again and the sale totalled before the exception goes on to the caller.
        caixa.AbrirItens();
        caixa.SomaCaixa();
        throw;
    }
    avisarSemSaldo();
    caixa.AbrirItens();
    caixa.SomaCaixa();
    return true;
}

// Rebuilds the captured-document part of the sale context from what is stored, for a sale whose
// items survived but whose context in memory did not. Returns false, changing nothing, when no
// item number matches a pre-sale still claimed by this machine.
bool RetomarPreVendaCapturada(TCaixaDb& caixa)
{
    // Each distinct number comes once, ordered by its earliest item. If a sale holds lines of
    // numbers 12, 15 and 12 again, 12 is tried first and 15 after it.
    const ResultSet numeros = ConexaoCaixaLocal()->query("select numero from " + TabelaItensCaixa() +
                                                         " where ifnull(numero,'')<>'' group by numero "
                                                         "order by min(recno)");
    for (const auto& linha : numeros.rows) {
        const QString numero = linha.at(0).value_or(QString());
        // Items and pre-sales sit on different connections, so the match is made by one lookup per
        // number instead of a join. Requiring this machine's claim skips numbers already released,
        // taken by another desk, or belonging to orders and quotes, which are not in `transito`.
        const QStringList preVenda =
            LinhaCaixa("select numero,ifnull(maquina,''),ifnull(tipopreco,'') from transito where numero=" +
                           ColocarAspas(numero) + " and CapturaMaquina=" + ColocarAspas(CodigoMaquina) +
                           " limit 0,1",
                       ConexaoCaixaRede());
        if (preVenda.isEmpty())
            continue;
        // The first match wins and the rest aren't looked up. Customer, seller and payment text
        // are left as they are in the context.
        caixa.venda.numeroCapturado = preVenda.at(0);
        caixa.venda.maquinaCapturada = preVenda.at(1);
        caixa.venda.origemCapturada = "balcao";
        caixa.venda.tipoPrecoCapturado = preVenda.at(2);
        return true;
    }
    return false;
}

// Lists the service orders without a fiscal coupon and not marked "OK" that this machine may take.
// All filters add up, unlike in `SqlOrcamentosCaptura`, where a number overrides the others. A
// blank text or an invalid date leaves its filter out.
QString SqlOrdensServicoCaptura(const QString& empresa, const QString& numero, const QString& cliente,
                                const QDate& inicio, const QDate& fim)
{
    QString c =
        "empresa=" + ColocarAspas(empresa) +
        " and (cupomfiscal is null or cupomfiscal='') and Tipo='0' and (situacao<>'OK' or situacao is null)" +
        CondicaoLivreCaptura();
    // The digits are padded to eight and tied to the prefix: "45" searches "%OS-00000045%". The
    // prefix keeps the number from matching in the middle of a longer run of digits.
    QString digitos;
    for (const QChar ch : numero)
        if (ch.isDigit())
            digitos += ch;
    if (!digitos.isEmpty())
        c += " and numero like " +
             ColocarAspas("%OS-" + QString::number(digitos.toLongLong()).rightJustified(8, '0') + "%");
    // Matches the start of the customer's name. The percent sign is added after the typed text has
    // gone through `EscaparCuringas`, so it still works as the wildcard.
    if (!cliente.trimmed().isEmpty())
        c += " and cliente like " + ColocarAspas(EscaparCuringas(cliente.trimmed()) + "%");
    if (inicio.isValid())
        c += " and data>=" + ColocarAspas(inicio.toString("yyyy-MM-dd"));
    if (fim.isValid())
        c += " and data<=" + ColocarAspas(fim.toString("yyyy-MM-dd"));
    // Typing a number or a customer sorts by number. A search by dates alone, or with no filter,
    // keeps the order of `recno`.
    return "select "
           "recno,empresa,numero,maquina,cliente,data,vendedor,total,descontototal,observacao,tiposervico "
           "from os where " +
           c +
           (numero.trimmed().isEmpty() && cliente.trimmed().isEmpty() ? " order by recno"
                                                                      : " order by numero");
}

// Follows the same path as the pre-sale capture, with two differences: each line goes through
// `LancarItemVenda` instead of being posted to the dataset here, and the customer comes from the
// order without a comparison with the one in the sale.
bool CapturarOrdemServico(TCaixaDb& caixa, const QString& empresa, const QString& numero)
{
    Connection* rede = ConexaoCaixaRede();
    // Read before the claim, so position 7 holds the owner from before this capture. The positions
    // used below (0 machine, 1 customer, 2 seller, 3 date, 4 discount, 5 note, 7 owner) follow
    // this select.
    const QStringList os =
        LinhaCaixa("select maquina,cliente,vendedor,data,descontototal,observacao,tiposervico,"
                   "ifnull(CapturaMaquina,'') from os where empresa=" +
                       ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero) + " limit 0,1",
                   rede);
    // An order without items is refused before it is claimed, so this exit has nothing to release.
    // The missing order shares the same message.
    if (os.isEmpty() || !ExisteCaixa("select recno from osdet where Numero=" + ColocarAspas(numero) +
                                         " and Empresa=" + ColocarAspas(empresa) + " limit 0,1",
                                     rede)) {
        MostrarMensagem(ComUsuario(", não existem itens na Ordem de Serviço Número = [" + numero + "] !!!"),
                        "Atenção !!!", "OK");
        return false;
    }
    QString dono;
    bool existe = false;
    if (!ReservarParaCaixa("os", empresa, numero, dono, existe)) {
        MostrarMensagem(ComUsuario(", a ordem de serviço [" + numero +
                                   "] já está sendo capturada pelo caixa [" + dono +
                                   "] e não pode ser capturada outra vez !!!"),
                        "Operação Incorreta !!!", "OK", {.cor = Vermelho});
        return false;
    }
    const QString maquina = os.at(0);
    // True when the order was already held before the claim above. As that claim succeeded, the
    // holder was this machine, and a failure must then leave the order held.
    const bool jaReservada = !os.at(7).trimmed().isEmpty();
    const ContextoVenda antes = caixa.venda;
    caixa.venda.numeroCapturado = numero;
    caixa.venda.maquinaCapturada = maquina;
    caixa.venda.origemCapturada = "os";
    // Keeps the first ten characters, so a value with a time after the date still parses, and
    // turns it into day/month/year. A null or unreadable date ends up as an empty string.
    caixa.venda.dataCapturada = QDate::fromString(os.at(3).left(10), "yyyy-MM-dd").toString("dd/MM/yyyy");
    caixa.venda.cliente = os.at(1);
    caixa.venda.vendedor = os.at(2);
    GravarLog("Captura Ordem Serviço", "Orçamento Serviço = " + numero + " máquina = " + maquina);
    // The lines are also filtered by the machine stored in the order's header, so lines of the
    // same number written by a different machine aren't taken. Positions 0 to 27 are used by index
    // in the loop below.
    const ResultSet itens = rede->query(
        "select Codigo,Empresa,CodigoFornecedor,Descricao,Detalhada,Unidade,Qtde,precovenda,total,"
        "VlDesconto,VlAcrescimo,Tipo,SitTrib,Icms,ReducaoBase,ClassificacaoFiscal,lote,Vendedor,Comissao,"
        "VlComissao,EmpresaBaixa,QtdeRelacionada,Desconto,Acrescimo,Altura,Largura,precounitario,"
        "MetroQuadrado from osdet where Empresa=" +
        ColocarAspas(empresa) + " and Numero=" + ColocarAspas(numero) +
        " and maquina=" + ColocarAspas(maquina) + " order by recno");
    auto v = [](const std::vector<std::optional<QString>>& linha, int i) {
        return linha.at(i).value_or(QString());
    };
    Connection* local = ConexaoCaixaLocal();
    // Cut short by the server, the capture leaves the sale as it was and the order free.
    try {
        Transaction unidade(*local);
        GarantirRegistroCaixa(local);
        // The note is cut to 80 characters before it is written to the checkout record. The update
        // has no where clause and relies on the row ensured just above.
        ExecutarCaixa("update " + TabelaRegistroCaixa() + " set vendedor=" + ColocarAspas(os.at(2)) +
                          ",desconto=" + ValorSql(os.at(4).toDouble()) +
                          ",observacoes=" + ColocarAspas(os.at(5).left(80)),
                      local);
        // Each line is checked and written by the sale's item routine; a refused one is left out,
        // its reason logged there.
        for (const auto& linha : itens.rows) {
            ItemVendaCaixa item;
            item.codigo = v(linha, 0);
            item.Empresa = v(linha, 1);
            item.codigofornecedor = v(linha, 2);
            item.descricao = v(linha, 3).left(70);
            item.detalhada = v(linha, 4);
            item.unidade = v(linha, 5);
            item.qtde = v(linha, 6).toDouble();
            item.precovenda = v(linha, 7).toDouble();
            item.total = TruncarCasasFormatado(2, v(linha, 8).toDouble());
            item.vldesconto = TruncarCasasFormatado(2, v(linha, 9).toDouble());
            item.vlacrescimo = TruncarCasasFormatado(2, v(linha, 10).toDouble());
            // A line stored as "R" enters the sale with `imprimiu` set to "E", and other lines
            // leave it empty. The quote capture treats the same "R" differently and skips the
            // line.
            item.imprimiu = v(linha, 11) == "R" ? QStringLiteral("E") : QString();
            item.SitTrib = v(linha, 12);
            item.icms = v(linha, 13).toDouble();
            item.ReducaoBase = v(linha, 14).toDouble();
            item.ClassificacaoFiscal = v(linha, 15);
            item.lote = v(linha, 16);
            item.Vendedor = v(linha, 17);
            item.Comissao = v(linha, 18).toDouble();
            item.VlComissao = v(linha, 19).toDouble();
            item.EmpresaBaixa = v(linha, 20);
            item.QtdeRelacionada = v(linha, 21).toDouble();
            item.Desconto = v(linha, 22).toDouble();
            item.Acrescimo = v(linha, 23).toDouble();
            item.Altura = v(linha, 24).toDouble();
            item.Largura = v(linha, 25).toDouble();
            item.precounitario = v(linha, 26).toDouble();
            item.MetroQuadrado = v(linha, 27).toDouble();
            item.tipo = QStringLiteral("C");
            // Product kind is taken from the product record, not from the order's line, and
            // reduced to its first letter: "Serviço" becomes "S". If the product isn't found or
            // has no kind, "P" is used.
            item.tipoproduto =
                ValorCaixa("select TipoProduto from estoque where Codigo=" + ColocarAspas(item.codigo) +
                               " and Empresa=" + ColocarAspas(item.Empresa) + " limit 0,1",
                           rede)
                    .left(1);
            if (item.tipoproduto.isEmpty())
                item.tipoproduto = QStringLiteral("P");
            item.numero = numero;
            // The customer comes from the sale context, which was set from the order's header
            // above. Moving that assignment below this loop would send the items with the previous
            // customer.
            item.cliente = caixa.venda.cliente;
            QString erro;
            LancarItemVenda(QStringLiteral("capturaos"), QStringLiteral("captura"), false, item, erro);
        }
        unidade.commit();
    } catch (...) {
        // Reached after the local unit has been destroyed without a commit. The context goes back
        // whole, the order is released if this call claimed it, and the items are reread before
        // the exception goes on.
        caixa.venda = antes;
        if (!jaReservada)
            ExecutarCaixa("update os set CapturaMaquina='' where empresa=" + ColocarAspas(empresa) +
                              " and numero=" + ColocarAspas(numero),
                          rede);
        caixa.AbrirItens();
        caixa.SomaCaixa();
        throw;
    }
    caixa.AbrirItens();
    caixa.SomaCaixa();
    return true;
}

// Takes the order's receivables out of `recpag` and returns them as text lines, one for each part,
// in document order. With `devolver` set it also appends the insert statements that would put the
// rows back, without clearing what the list already holds. With null, no copy is made and the
// removal has no way back from here.
QStringList AssumirRecebimentosOrdemServico(const QString& empresa, const QString& cliente,
                                            const QString& numero, QStringList* devolver)
{
    Connection* rede = ConexaoCaixaRede();
    // Documents are matched by prefix, because the parts of one order share its number at the
    // start. Company and customer narrow the match further.
    const ResultSet partes = rede->query(
        "select recno,formapagamento,ValorReal,valorprevisto,datavencimento from recpag where Empresa=" +
        ColocarAspas(empresa) + " and Cliente=" + ColocarAspas(cliente) + " and Documento like " +
        ColocarAspas(EscaparCuringas(numero) + "%") + " order by Documento");
    // The form padded with dots to 20 characters, the amount with blanks to 15.
    auto linha = [](const QString& rotulo, const QString& forma, double valor) {
        // Builds fixed columns so that the amounts line up: "Dinheiro" gets 12 dots to reach 20
        // characters, followed by a blank and the amount aligned right in 15. A longer payment
        // name is cut at 20.
        return rotulo + forma.trimmed().left(20).leftJustified(20, '.') + " " +
               ValorTela(valor).rightJustified(15, ' ');
    };
    QStringList linhas;
    // All the deletions are one unit: if one fails, the receivables are not left partly removed.
    Transaction unidade(*rede);
    for (const auto& p : partes.rows) {
        auto t = [&p](int i) { return p.at(size_t(i)).value_or(QString()); };
        // The amount actually received decides the kind of line. With `ValorReal` 80 the part is
        // shown as paid with 80. With `ValorReal` 0 or null and `valorprevisto` 150 it is shown as
        // due, with 150 and its due date.
        const double pago = t(2).toDouble();
        if (pago > 0)
            linhas << linha(" A Vista => ", t(1), pago);
        else
            linhas << linha(" A Prazo => ", t(1), t(3).toDouble()) + "   Data = " +
                          QDate::fromString(t(4).left(10), "yyyy-MM-dd").toString("dd/MM/yyyy");
        if (devolver) {
            // The whole row, every column as stored, to be written back unchanged.
            const ResultSet inteira = rede->query("select * from recpag where recno=" + ColocarAspas(t(0)));
            if (!inteira.rows.empty()) {
                // The two lists grow together, one entry per column, so name and value stay paired
                // by position. Naming the columns in the insert means it doesn't depend on their
                // order in the table.
                QStringList colunas, valores;
                for (size_t i = 0; i < inteira.columns.size(); ++i) {
                    const ColumnInfo& coluna = inteira.columns.at(i);
                    const std::optional<QString>& valor = inteira.rows.front().at(i);
                    colunas << coluna.name;
                    // Null is written as null so that it doesn't come back as an empty string.
                    // Binary content is written as a hex literal, the bytes 0A and FF becoming
                    // x'0aff', because quoting it as text could alter it.
                    if (!valor)
                        valores << QStringLiteral("null");
                    else if (coluna.binary) // bytes, one char each
                        valores << "x'" + QString::fromLatin1(valor->toLatin1().toHex()) + "'";
                    else
                        valores << ColocarAspas(*valor);
                }
                devolver->append("insert into recpag (" + colunas.join(',') + ") values (" +
                                 valores.join(',') + ")");
            }
        }
        // Deletes by `recno`, the exact row that was listed, and after the full copy was read.
        // Reversing the two steps would leave nothing to copy.
        ExecutarCaixa("delete from recpag where recno=" + ColocarAspas(t(0)), rede);
    }
    unidade.commit();
    return linhas;
}

// Lists the quotes this machine may take, newest first and by number within a day. Quotes share
// the table `os` with the service orders and are told apart by `Tipo` '3' and a number starting
// with "OR".
QString SqlOrcamentosCaptura(const QString& empresa, const QString& numero, const QString& cliente,
                             const QDate& inicio)
{
    QString c = "empresa=" + ColocarAspas(empresa) + " and Tipo='3' and substring(numero,1,2)='OR'" +
                CondicaoLivreCaptura();
    QString digitos;
    for (const QChar ch : numero)
        if (ch.isDigit())
            digitos += ch;
    // A number with digits replaces the date and customer filters, so a quote is found by number
    // even if it is older than the start date on the screen. "77" searches "%OR-00000077%".
    // Without digits the other two filters apply together.
    if (!digitos.isEmpty()) {
        c += " and numero like " +
             ColocarAspas("%OR-" + QString::number(digitos.toLongLong()).rightJustified(8, '0') + "%");
    } else {
        if (inicio.isValid())
            c += " and data>=" + ColocarAspas(inicio.toString("yyyy-MM-dd"));
        if (!cliente.trimmed().isEmpty())
            c += " and cliente like " + ColocarAspas(EscaparCuringas(cliente.trimmed()) + "%");
    }
    return "select recno,empresa,numero,maquina,data,cliente,vendedor,total,descontototal,observacao,"
           "tiposervico from os where " +
           c + " order by data desc,numero";
}

// Chooses the price used in the total of a quote line. With an area of 1.5 and a unit price of 40
// it returns 40, whatever the sale price. If the area or the unit price is zero or negative, the
// sale price is returned.
double PrecoCapturado(double precoVenda, double precoUnitario, double metroQuadrado)
{
    return metroQuadrado > 0 && precoUnitario > 0 ? precoUnitario : precoVenda;
}

// Unlike the other captures, this one needs an empty sale and takes the quote off the shared
// tables at the end, unless `manterOrcamento` asks to keep it. `origem` is passed to the product
// check. True is returned even if single lines were left out, each with its message.
bool CapturarOrcamento(TCaixaDb& caixa, const QString& empresa, const QString& numero, bool manterOrcamento,
                       const QString& origem)
{
    Connection* rede = ConexaoCaixaRede();
    Connection* local = ConexaoCaixaLocal();
    // Checks the stored items and not the open dataset, so pending lines are found even when the
    // screen's list is closed. Nothing is claimed yet at this point.
    if (ExisteCaixa("select recno from " + TabelaItensCaixa() + " limit 0,1", local)) {
        MostrarMensagem(
            ComUsuario(", não é possivel capturar este Orçamento  pois existem itens Pendentes na "
                       "Tela. Conclua primeiro ou exclua os itens pendentes e então volte a capturar "
                       "o Orçamento."),
            "Operação Incorreta !!!", "OK", {.cor = Vermelho});
        return false;
    }
    const QStringList os = LinhaCaixa("select recno,maquina,cliente,vendedor,data,ifnull(descontototal,0),"
                                      "ifnull(observacao,''),ifnull(tiposervico,'') from os where empresa=" +
                                          ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero) +
                                          " and Tipo='3' limit 0,1",
                                      rede);
    QString dono;
    bool existe = false;
    // The order of the two tests matters: if the quote wasn't found, the claim isn't attempted and
    // `existe` keeps its initial false. A quote that disappears between the read and the claim
    // also ends in the not-found message.
    if (os.isEmpty() || !ReservarParaCaixa("os", empresa, numero, dono, existe)) {
        if (os.isEmpty() || !existe)
            MostrarMensagem(
                ComUsuario(", não foram encontrados registros para os dados solicitados verifique !!!"),
                "Atenção", "OK", {.cor = Amarelo});
        else
            MostrarMensagem(ComUsuario(", o orçamento [" + numero +
                                       "] já está sendo capturado pela máquina [" + dono +
                                       "] e não pode ser capturado outra vez !!!"),
                            "Operação Incorreta !!!", "OK", {.cor = Vermelho});
        return false;
    }
    const QString maquina = os.at(1);
    const ResultSet itens = rede->query(
        "select "
        "recno,codigo,codigofornecedor,descricao,detalhada,unidade,qtde,precovenda,ifnull(vldesconto,0),"
        "ifnull(vlacrescimo,0),ifnull(tipo,''),sittrib,icms,reducaobase,classificacaofiscal,lote,vendedor,"
        "comissao,vlcomissao,empresabaixa,empresa,qtderelacionada,desconto,acrescimo,altura,largura,"
        "precounitario,metroquadrado from osdet where "
        "Empresa=" +
        ColocarAspas(empresa) + " and Numero=" + ColocarAspas(numero) +
        " and maquina=" + ColocarAspas(maquina) + " order by recno");
    auto v = [](const std::vector<std::optional<QString>>& linha, int i) {
        return linha.at(i).value_or(QString());
    };
    // A fractional quantity of a whole-only unit refuses the whole quote before anything of it is
    // taken: left to the item rules, that line alone would be left out and the quote deleted
    // without it.
    if (RecusarQuantidadeFracionada(itens, {.codigo = 1, .descricao = 3, .unidade = 5, .qtde = 6}, "os",
                                    empresa, numero, rede))
        return false;
    // The context is changed after the fraction check, so a refusal there leaves the sale as it
    // was and has nothing to restore.
    caixa.venda.numeroCapturado = numero;
    caixa.venda.maquinaCapturada = maquina;
    caixa.venda.origemCapturada = "orcamento";
    caixa.venda.dataCapturada = QDate::fromString(os.at(4).left(10), "yyyy-MM-dd").toString("dd/MM/yyyy");
    caixa.venda.cliente = os.at(2);
    caixa.venda.vendedor = os.at(3);
    caixa.venda.tipoPrecoCapturado = os.at(7);
    GravarLog("Captura orçamento", "Orçamento Número = " + numero + " máquina = " + maquina);
    {
        // This unit covers the checkout record alone and is committed before the items start. The
        // lines below are posted outside it, so a refused line can't undo the discount and note
        // already written.
        Transaction unidade(*local);
        GarantirRegistroCaixa(local);
        ExecutarCaixa("update " + TabelaRegistroCaixa() + " set desconto=" + ValorSql(os.at(5).toDouble()) +
                          ",observacoes=" + ColocarAspas(os.at(6).left(80)),
                      local);
        unidade.commit();
    }
    if (!caixa.BalcaoMaq.active())
        caixa.AbrirItens();
    for (const auto& linha : itens.rows) {
        // Lines marked "R" are skipped silently, before the product check, so they produce no
        // message.
        if (v(linha, 10) == "R")
            continue;
        // The product is checked as the item routine checks a captured line: one unknown,
        // inactive, sold by its serial only or short of balance is said and left out.
        ItemVendaCaixa conferido;
        // Just the four fields needed for the check are filled in, and the object is used for
        // nothing else. The row itself is written from the query's columns further down.
        conferido.codigo = v(linha, 1);
        // A blank company on the line falls back to the quote's company for the check, while the
        // `empresa` column is stored as it came.
        conferido.Empresa = v(linha, 20).trimmed().isEmpty() ? empresa : v(linha, 20);
        conferido.descricao = v(linha, 3);
        conferido.qtde = v(linha, 6).toDouble();
        // An empty text means the product is accepted. Otherwise the text is the rest of a
        // sentence that starts with the user's name, and the line is skipped before anything is
        // appended.
        if (const QString recusa = RecusaItemCapturado(origem, conferido); !recusa.isEmpty()) {
            MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho});
            continue;
        }
        Dataset& d = caixa.BalcaoMaq;
        try {
            d.append();
            auto f = [&d](const char* nome) -> Field& { return d.fieldByName(nome); };
            const double qtde = v(linha, 6).toDouble();
            const double preco = v(linha, 7).toDouble();
            const double vlDesconto = Arredondar2(v(linha, 8).toDouble());
            const double vlAcrescimo = Arredondar2(v(linha, 9).toDouble());
            const double metroQuadrado = v(linha, 27).toDouble();
            // Used for the total alone: `precovenda` and `precounitario` are both stored as the
            // quote has them.
            const double unitario = PrecoCapturado(preco, v(linha, 26).toDouble(), metroQuadrado);
            f("numero").setRaw(numero);
            f("codigo").setRaw(v(linha, 1));
            f("codigofornecedor").setRaw(v(linha, 2));
            f("descricao").setRaw(v(linha, 3).left(70));
            f("detalhada").setRaw(v(linha, 4));
            f("unidade").setRaw(v(linha, 5));
            f("qtde").setAsFloat(qtde);
            f("precovenda").setAsFloat(preco);
            f("vldesconto").setAsFloat(vlDesconto);
            f("VLACRESCIMO").setAsFloat(vlAcrescimo);
            f("altura").setAsFloat(v(linha, 24).toDouble());
            f("largura").setAsFloat(v(linha, 25).toDouble());
            f("precounitario").setAsFloat(v(linha, 26).toDouble());
            f("MetroQuadrado").setAsFloat(metroQuadrado);
            // Recalculated here, not copied from the quote. At a price of 40, quantity 3, discount
            // 10 and surcharge 5 the total is 40 * 3 - 10 + 5 = 115. Discount and surcharge were
            // rounded before, so the total agrees with the amounts stored beside it.
            f("total").setAsFloat(Arredondar2(unitario * qtde - vlDesconto + vlAcrescimo));
            f("tipo").setRaw(QStringLiteral("C"));
            f("tipoproduto").setRaw(QStringLiteral("P"));
            f("sittrib").setRaw(v(linha, 11));
            f("ICMS").setAsFloat(v(linha, 12).toDouble());
            f("reducaobase").setAsFloat(v(linha, 13).toDouble());
            f("classificacaofiscal").setRaw(v(linha, 14));
            f("lote").setRaw(v(linha, 15));
            f("vendedor").setRaw(v(linha, 16));
            f("COMISSAO").setAsFloat(v(linha, 17).toDouble());
            f("VLCOMISSAO").setAsFloat(v(linha, 18).toDouble());
            f("empresabaixa").setRaw(v(linha, 19));
            f("empresa").setRaw(v(linha, 20));
            f("qtderelacionada").setAsFloat(v(linha, 21).toDouble());
            f("DESCONTO").setAsFloat(v(linha, 22).toDouble());
            f("ACRESCIMO").setAsFloat(v(linha, 23).toDouble());
            f("maquina").setRaw(CodigoMaquina);
            d.post();
        } catch (const SilentAbort&) {
            // The item rules refused the row and said why; the capture goes on without it.
            if (d.state() == Dataset::State::Insert)
                d.cancel();
        }
    }
    // The quote leaves the shared tables once, claimed by this machine; kept, it is free again.
    RunInTransaction(*rede, [&] {
        const QString chave =
            " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
        if (manterOrcamento) {
            ExecutarCaixa("update os set CapturaMaquina=''" + chave, rede);
            // Leaves the lambda and not the capture: the transaction ends as usual and the items
            // are still reopened below.
            return;
        }
        // Items and header are deleted in the same transaction. The header goes on the condition
        // that this machine still holds the claim, and the items on the machine they were read
        // with.
        ExecutarCaixa("delete from osdet" + chave + " and maquina=" + ColocarAspas(maquina), rede);
        ExecutarCaixa("delete from os" + chave + " and CapturaMaquina=" + ColocarAspas(CodigoMaquina), rede);
    });
    caixa.AbrirItens();
    caixa.SomaCaixa();
    return true;
}
