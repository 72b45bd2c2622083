// Header fields beyond the customer and the seller: the customer's credit and arrears, the
// linked number ("Objeto"), the recipient, the observation, the commission, the surcharge and
// freight typed, and the freight view of purchases.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"
#include "documents/liberacao_movimento.h"

#include "core/business/credito_cliente.h"
#include "core/config/settings.h"
#include "core/documents/tributacao_item.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/ui/silent_abort.h"

#include <QDate>

// Decides whether the header fields typed may stay, then derives the amounts that hang on them.
// The two customer checks are called by VendaClienteValidate and share ClienteLiberado: "T" is a
// supervisor's release, and VendaScroll or another customer on the row puts it back to "F". A
// refusal leaves by Recusar or Abort, so any undoing, such as cancelling the edit or blanking the
// field, has to come before that call. Surcharge and freight both pass through
// ValorCabecalhoDigitado, which stores the amount, runs the column's rule and then has the total
// redone.
void TEstoqueArq::ChecarCreditoCliente(const QString& cliente)
{
    QString resumo;
    SaldoLimiteCredito(cliente, resumo);
    // Blank text or a balance of zero passes; a balance below zero refuses unless the customer is
    // released. VendaClienteValidate calls this before ChecarAtrasoCliente, so a release granted
    // there lifts this refusal only when the same customer is validated again.
    if (!SaldoCreditoTexto.trimmed().isEmpty() && TextoParaValor(SaldoCreditoTexto) < 0 &&
        ClienteLiberado != "T")
        Recusar(Nick() + ", não é possível fazer Vendas para [ " + cliente + " ]" +
                    " pois ele está com limite de Crédito Negativo (" + SaldoCreditoTexto + ")",
                "Atenção", "OK", form.gradeCabecalho);
}

// Looks for a recpag entry overdue beyond the tolerance and asks for one supervisor release when
// it finds it. A customer tolerance above zero replaces the shop's. With a tolerance of 10, an
// entry 9 days overdue passes and one 10 days overdue already asks for the release.
void TEstoqueArq::ChecarAtrasoCliente(const QString& cliente, int diasCliente)
{
    const int diasLoja = int(Settings().integer("DiasAtrasoBloqueio"));
    // Returns only when the release is granted. "F" is stored before Abort because nothing after
    // Abort runs, and "T" makes later checks of this customer on this document pass without asking
    // again.
    auto liberar = [&](const QString& mensagem, const QString& detalhe) {
        MostrarMensagem(Nick() + mensagem, "Cliente em Débito !!!", "OK");
        if (!PedirLiberacaoMovimento("Liberação de Cliente", "Supervisor", detalhe)) {
            ClienteLiberado = "F";
            Abort();
        }
        ClienteLiberado = "T";
    };
    // With no tolerance on either side there are no days to compare, so due dates are not read: an
    // unreleased customer is stopped only by an entry of tipo 8. A released customer returns at
    // once.
    if ((diasLoja <= 0 && diasCliente <= 0) || ClienteLiberado == "T") {
        if (ClienteLiberado != "T" &&
            ExisteMovimento("select recno from recpag where cliente=" + Q(cliente) + " and tipo=8 limit 0,1"))
            liberar(
                " cliente com pendência financeira em Fundos Perdidos. Será necessário entrar com a Senha do "
                "Supervisor ou desistir da Operação. Tecle (Enter) !!!",
                "Liberada Venda / Pedido para o cliente " + cliente + " fundos perdidos !!!");
        return;
    }
    Dataset contas(ConexaoRede());
    // Entries without a due date are left out, as there would be no days to count. The oldest
    // comes first, so the first row past the tolerance is also the most overdue one.
    contas.setSql("select datavencimento from recpag where cliente=" + Q(cliente) +
                  " and (tipo=2 or tipo=8) and datavencimento is not null order by datavencimento");
    contas.open();
    const QDate hoje = HojeMovimento();
    for (contas.first(); !contas.eof(); contas.next()) {
        // Positive when overdue and negative when still to fall due: due on the 1st and seen on
        // the 11th gives 10. A future entry is therefore below any tolerance above zero.
        const qint64 dias = contas.fieldByName("datavencimento").asDate().daysTo(hoje);
        // The customer's own tolerance when it has one, else the shop's; an entry within the
        // tolerance passes.
        if (diasCliente > 0) {
            if (dias < diasCliente)
                continue;
            liberar(
                " cliente com pendência Financeira em aberto maior que a qtde de dias definido no cadastro "
                "do cliente que é = " +
                    QString::number(diasCliente) +
                    ". Será necessário entrar com a Senha do Supervisor ou desistir da Operação. Tecle "
                    "(Enter) !!!",
                "Liberada Venda / Pedido para o cliente(a) " + cliente);
            // One release covers the remaining entries too; going on would ask again for each of
            // them.
            return;
        }
        // Reached only without a customer tolerance, and the guard at the top has then made sure
        // that diasLoja is above zero.
        if (dias < diasLoja)
            continue;
        liberar(" cliente com pendência financeira em aberto maior que a qtde de dias suportavel que é = " +
                    QString::number(diasLoja) +
                    ". Será necessário entrar com a senha do Supervisor ou desistir da Operação. Tecle "
                    "(Enter) !!!",
                "Liberada Venda / Pedido para o cliente " + cliente);
        return;
    }
}

// Clears what was learnt about the previous document's customer. A release belongs to one
// document, and an empty ClienteValidado makes the next customer typed count as a new one.
void TEstoqueArq::VendaScroll()
{
    ClienteLiberado = "F";
    ClienteValidado.clear();
    // The document now shown reads its own partner's state.
    EstadoParticipante.clear();
    TipoPrecoAtual.clear();
    // The customer's price table is read again for the document now shown.
    TabelaPrecoCliente.clear();
}

// Does two separate jobs: on an edit it protects an object that links the document to another one,
// and on a consignment return it takes the customer, seller and natureza from the consigned sale
// whose number was typed.
void TEstoqueArq::VendaPlacaValidate()
{
    auto f = [this](const char* nome) -> Field& { return Venda.fieldByName(nome); };
    const QString placa = f("placa").asString().trimmed();
    const QString empresa = f("empresa").asString();
    const QString tipo = f("tipo").asString();
    // A document made from a production order or linked to a consignment keeps its object.
    if (Venda.state() == Dataset::State::Edit &&
        (tipo == "4" || tipo == "5" || tipo == "6" || tipo == "B" || tipo == "1")) {
        // The field already holds the new text, so the former object has to be read from the
        // stored row.
        const QString gravada = ValorMovimento("select placa from " + TabelaMovimento +
                                               " where recno=" + Q(f("recno").asString()));
        if (gravada.startsWith("OP-")) {
            // Cancelled before the refusal, which does not return; the row goes back to its stored
            // values.
            Venda.cancel();
            Recusar(Nick() +
                        " não é possível alterar esse campo pois essa venda foi convertida de uma Ordem de "
                        "Produção !!!",
                    "Atenção", "OK", form.gradeCabecalho);
        }
        if (gravada.startsWith("VC-") && !TestaVinculoConsignacao(empresa, gravada, tipo)) {
            Venda.cancel();
            Abort();
        }
    }
    // From here on the object is read as the number of a consigned sale, which holds for this one
    // type of document.
    if (form.tipoNome != "Devolução Venda Consignada" || placa.isEmpty())
        return;
    // Once the document has a number and a product on its items, another consignment would change
    // the customer and seller under items already entered.
    if (!f("Numero").asString().trimmed().isEmpty() && Detalhe().active() && !Detalhe().isEmpty() &&
        !TextoCampoMovimento(Detalhe(), "codigo").isEmpty())
        Recusar(Nick() + " não é possível alterar o número da venda consignada com produtos lançados !!!",
                "Atenção", "OK", form.gradeCabecalho);
    // The columns come back in the order of the select: 0 is the customer, 1 the seller, 2 the
    // natureza. An empty list means that this company has no sale with that number.
    const QStringList consignacao =
        LinhaMovimento("select cliente,vendedor,natureza from venda where empresa=" + Q(empresa) +
                       " and numero=" + Q(placa) + " limit 0,1");
    if (consignacao.isEmpty()) {
        MostrarMensagem(Nick() + " a Venda consignada de número [" + empresa + "  " + placa +
                            "] não existe. Verifique !!!",
                        "Atenção", "OK");
        Cancel();
        Venda.cancel();
        Abort();
    }
    // The customer comes from the consignment, not from a new validation.
    f("cliente").setRaw(consignacao[0]);
    f("vendedor").setRaw(consignacao[1]);
    f("natureza").setRaw(consignacao[2]);
    // Runs after the three fields are filled, so whatever it builds finds them on the row.
    if (form.montaDetalhe)
        form.montaDetalhe();
}

// The recipient must be a registered customer, unless the user declines to register it: then the
// name typed stays as it is. Accepting the offer makes registration binding, and a name still
// missing afterwards is blanked and refused.
void TEstoqueArq::VendadestinatarioValidate()
{
    Field& campo = Venda.fieldByName("destinatario");
    const QString nome = campo.asString().trimmed();
    // Under the label "Animal" the column does not hold a customer's name, so there is nothing to
    // look up.
    if (nome.isEmpty() || (form.rotuloColuna && form.rotuloColuna("destinatario") == "Animal"))
        return;
    // Queries on each call, as it is used before the offer and again after it.
    auto existe = [&] {
        return ExisteMovimento("select recno from cliente where Fantasia=" + Q(nome) + " limit 0,1");
    };
    if (existe())
        return;
    if (MostrarMensagem(Nick() + ", cliente destinatário [" + nome + "] não encontrado. Deseja cadastra-lo ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return;
    if (form.cadastrarCliente)
        form.cadastrarCliente(nome, Venda.fieldByName("empresa").asString());
    // The callback's outcome is not used, and the form may have none, so the search tells whether
    // the customer now exists.
    if (!existe()) {
        campo.setRaw(QString());
        Recusar(Nick() + " cliente destinatário não cadastrado, operacao abortada !!!", "Atenção", "OK",
                form.gradeCabecalho);
    }
}

// Stops a change to the observation of a sale under edit by a user without the "vendaalteralivre"
// right. A new sale, still in insert, is not affected.
void TEstoqueArq::VendaOBSERVACAOChange()
{
    if (form.tipoNome != "Venda" || Venda.state() != Dataset::State::Edit ||
        TemDireito("vendaalteralivre", false))
        return;
    MostrarMensagem(Nick() + ", você não tem direito a alterar esse campo, a alteração será cancelada !!!",
                    "Atenção", "OK");
    // Drops the whole header edit, so other changes not yet saved go with the observation.
    Venda.cancel();
    Abort();
}

// Turns the percentage into an amount on the total less IPI: a total of 1100 with 100 of IPI at 5
// percent gives 50. Items of tipo 'R' do not count, and a document without items has an IPI of 0
// through the coalesce.
void TEstoqueArq::VendaComissaoValidate()
{
    const double ipi = TextoParaValor(
        ValorMovimento("select coalesce(sum(vlipi),0) from " + TabelaDetalhe +
                       " where tipo<>'R' and Numero=" + Q(Venda.fieldByName("Numero").asString()) +
                       " and Empresa=" + Q(Venda.fieldByName("empresa").asString())));
    Venda.fieldByName("vlcomissao")
        .setRaw(ValorSql((Venda.fieldByName("total").asFloat() - ipi) *
                         Venda.fieldByName("comissao").asFloat() / 100));
}

// The reverse way: the amount typed is kept and the percentage is derived from it, 50 on a total
// of 1000 giving 5. Both are stored raw, so the rule of the percentage does not recompute the
// amount just typed.
void TEstoqueArq::VendaVlComissaoSetText(const QString& texto)
{
    const double valor = TextoParaValor(texto);
    Venda.fieldByName("vlcomissao").setRaw(ValorSql(valor));
    const double total = Venda.fieldByName("total").asFloat();
    // A zero total would divide by zero; the percentage then stays as it was.
    if (total > 0)
        Venda.fieldByName("comissao").setRaw(ValorSql(valor * 100 / total));
}

// The header's discount typed: only while the document has no instalments.
void TEstoqueArq::VendaDescontoTotalSetText(const QString& texto)
{
    if (TemPagamentos())
        Recusar(Nick() + " não é possível " +
                    "alterar valores de um movimento que já tenha pagamentos associados a ela, " +
                    "para tal é necessário excluir todos os pagamentos referentes a [" +
                    Venda.fieldByName("Numero").asString() + "] no Módulo Financeiro.",
                "Atenção", "ERRO", form.gradeCabecalho);
    // Blank text leaves the stored discount alone; it does not set it to zero.
    if (texto.trimmed().isEmpty())
        return;
    ValidarValorEdit(texto, "Valor Desconto", nullptr);
    // Stored through the field, so its rule (limit, release, total) runs.
    Venda.fieldByName("descontototal").setAsFloat(TextoParaValor(texto));
}

void TEstoqueArq::VendaAcrescimoTotalSetText(const QString& texto)
{
    ValorCabecalhoDigitado("acrescimototal", texto);
}

void TEstoqueArq::VendaFRETESetText(const QString& texto)
{
    const QString tipo = Venda.fieldByName("tipo").asString();
    // Tested before anything is stored, so a refusal leaves the former freight on the row.
    if (tipo == "2" || tipo == "4")
        ChecarFreteLancado(Venda.fieldByName("Numero").asString());
    ValorCabecalhoDigitado("frete", texto);
}

// A header amount typed: a number, never negative, then the header total again.
void TEstoqueArq::ValorCabecalhoDigitado(const char* campo, const QString& texto)
{
    // Blank text skips the number check and goes on to be stored, unlike in the discount's
    // handler.
    if (!texto.trimmed().isEmpty())
        ValidarValorEdit(texto, "Valor Acréscimo", nullptr);
    const double valor = TextoParaValor(texto);
    // Leaves without a message, and before the column is touched.
    if (valor < 0)
        Abort();
    // Stored as typed, then through the column's own check (the surcharge's: a document with
    // instalments keeps its items' amounts), as any value given to the field is.
    Field& coluna = Venda.fieldByName(campo);
    coluna.setRaw(ValorSql(valor));
    // setRaw does not run the column's rule, so it is called by hand; a column may have none.
    if (coluna.onValidate)
        coluna.onValidate(coluna);
    // Comes last because the total has to take in the amount just stored and whatever the column's
    // rule changed.
    TotalCabecalhoDigitado();
}

void TEstoqueArq::ChecarFreteLancado(const QString& numero)
{
    // The freight entry carries the document's number plus "-FR": document 123 is looked for as
    // "123-FR", the whole text and not a prefix.
    if (ExisteMovimento("select recno from recpag where documento=" + Q(numero + "-FR") + " limit 0,1"))
        Recusar(
            Nick() +
                ", já existe lançamento de frete para esse movimento não será possível alterar esse valor, "
                "será necessário excluir no financeiro o Frete lançado !!!",
            "Atenção", "ERRO", form.gradeCabecalho);
}
