/*
 * Decides whether a payment method may be used in a counter sale and writes the prepayment of a
 * quote. AvaliarCredito holds the credit rule; LiberaCredito applies it to one form and may ask
 * for a release, and LancarPagamento applies it again to the open instalments under a lock. The
 * customer's limit and balance travel through the shared texts LimiteCreditoTexto and
 * SaldoCreditoTexto, so SaldoLimiteCredito has to run before they are read. Payment methods and
 * receivables are on the network connection, while the sale's items and the pre-sale row are on
 * the local one.
 */
#include "counter/credito_balcao.h"

#include "checkout/consultas_caixa.h"
#include "core/business/credito_cliente.h"
#include "core/business/dinheiro.h"
#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "counter/plano_previa.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QDateTime>

namespace {
// For messages: two decimals, a decimal comma and no thousands points, so 1234.5 gives "1234,50".
QString NumeroCredito(double v)
{
    return QString::number(v, 'f', 2).replace('.', ',');
}

// `existe` tells a method missing from formapag from one that is there with no days and no credit
// use.
struct FormaCadastro
{
    bool existe = false;
    bool debitaLimite = false;
    int dias = 0;
};

FormaCadastro LerFormaCredito(const QString& forma)
{
    const QStringList l =
        LinhaCaixa("select ifnull(DebitarLimiteCreditoCliente,''),ifnull(dias,0) from formapag "
                   "where Descricao=" +
                       ColocarAspas(forma) + " limit 0,1",
                   ConexaoCaixaRede());
    if (l.isEmpty())
        return {};
    // Only "S", in either case, makes the method use up credit; null or other text does not. The
    // days go through a double, so a decimal part is cut off.
    return {true, l.at(0).trimmed().compare("S", Qt::CaseInsensitive) == 0, int(l.at(1).toDouble())};
}

QString NomeTipoPreco(const QString& chave, const QString& padrao)
{
    const QString nome = Settings().text(chave).trimmed();
    // A price type without a name of its own in the settings is shown as the currency symbol and
    // the default name.
    return nome.isEmpty() ? SimboloMoeda + " " + padrao : nome;
}
} // namespace

// With 100 available, a limit of 1000 and a percentage of 10, the share is 100: a payment of 100
// is Livre, 150 or 200 is PedeLiberacao, and 200,01 is Estourado. With a percentage of 0 the
// result is never Estourado.
SituacaoCredito AvaliarCredito(double disponivel, double limite, double percentual, double valor)
{
    // Exactly: a payment of just the credit left (or of the credit plus the share a release may
    // allow) is within it.
    const Dinheiro livre = Dinheiro::deDouble(disponivel);
    const Dinheiro pagamento = Dinheiro::deDouble(valor);
    // Tested first because an amount beyond the share is beyond the plain credit too; the other
    // order would answer PedeLiberacao for both.
    if (percentual > 0 && livre + RazaoMeioAcima(Dinheiro::deDouble(limite), Dinheiro::deDouble(percentual),
                                                 Dinheiro::deInteiro(100), 6) <
                              pagamento)
        return SituacaoCredito::Estourado;
    if (livre < pagamento)
        return SituacaoCredito::PedeLiberacao;
    return SituacaoCredito::Livre;
}

// The early exits let the form pass without a credit check: option off, no limit, a method that is
// unknown or uses no credit, or a payment at once. `liberado` is written only when a release is
// granted, so the caller must set it to false beforehand.
bool LiberaCredito(const PagamentoCredito& p, double percentual, bool* liberado)
{
    if (!ConfigLocalAtiva("balcaosenhalimite"))
        return true;
    QString resumo;
    // Called for the shared limit and balance texts read below; `resumo` is not used here.
    SaldoLimiteCredito(p.cliente, resumo);
    const double limite = TextoParaValor(LimiteCreditoTexto);
    if (limite == 0)
        return true;
    const FormaCadastro f = LerFormaCredito(p.forma);
    if (!f.existe || !f.debitaLimite)
        return true;
    // No days on the method and a single instalment dated today amount to a cash payment, which
    // takes no credit. Two instalments, or one dated tomorrow, go on to the check.
    if (f.dias == 0 && p.primeiraData == p.hoje && p.parcelas == 1)
        return true;
    const double disponivel = TextoParaValor(SaldoCreditoTexto.replace('.', ','));
    switch (AvaliarCredito(disponivel, limite, percentual, p.valor)) {
    case SituacaoCredito::Livre:
        return true;
    case SituacaoCredito::Estourado:
        MostrarMensagem(
            ComUsuario(", o Pagamento [" + NumeroCredito(p.valor) +
                       "] estoura o Limite de crédito acima de [ " + NumeroCredito(percentual) +
                       " % do Valor Base de Crédito do Cliente ] !!! será ncessário alterar o limite do "
                       "Cliente !!!"),
            "Limite Estourado !!!", "OK", {.cor = Vermelho, .registrar = true});
        return false;
    case SituacaoCredito::PedeLiberacao:
        MostrarMensagem(
            ComUsuario(", o Pagamento [" + NumeroCredito(p.valor) +
                       "] estoura o Limite de crédito !!! será ncessário entrar com Senha de Liberação !!!"),
            "Limite Estourado !!!", "OK", {.cor = Vermelho});
        // A declined release refuses the form without a further message from here.
        if (!GanchosNegocio::atual().PedirLiberacao(
                "Libera Limite Estourado", "CaixaLiberaLimite",
                "Liberação de Limite estourado para Cliente " + p.cliente +
                    ", Valor Total das Compras :" + NumeroCredito(p.valor)))
            return false;
        if (liberado)
            *liberado = true;
        return true;
    }
    // Each value of SituacaoCredito returns inside the switch; this line covers a value outside
    // the enumeration.
    return false;
}

// Runs two independent checks, each switched on by its own flag, and returns the first refusal
// found. The text starts with a comma because the user's name goes before it.
QString PermiteForma(const QString& forma, bool formasRestritas, bool precoPercentual)
{
    Connection* local = ConexaoCaixaLocal();
    const QString itens = TabelaItensCaixa();
    if (formasRestritas) {
        const QStringList f = LinhaCaixa("select ifnull(avista,''),ifnull(promocao,''),ifnull(revenda,''),"
                                         "ifnull(promocaorevenda,'') from formapag where Descricao=" +
                                             ColocarAspas(forma) + " limit 0,1",
                                         ConexaoCaixaRede());
        // A method that is not in formapag has no permissions to read and passes this check.
        if (!f.isEmpty()) {
            struct TipoPrecoForma
            {
                const char* condicao;
                const char* chave;
                const char* padrao;
            };
            // The order must follow the four columns of the select above, since f.at(i) is the
            // permission for tipos[i]. A refusal needs both an "N" and an item of that price type
            // in the sale: "N" for promotions does not matter while no item has type P.
            constexpr TipoPrecoForma tipos[] = {
                {"(TipoPreco is null or TipoPreco='')", "NomePrecoVenda", "Venda"},
                {"TipoPreco='P'", "NomePrecoPromocao", "Promoção"},
                {"TipoPreco='R'", "NomePrecoRevenda", "Revenda"},
                {"TipoPreco='M'", "NomePrecoPromocaoRevenda", "Prom Revenda"},
            };
            for (int i = 0; i < 4; ++i)
                if (f.at(i).trimmed().compare("N", Qt::CaseInsensitive) == 0 &&
                    ExisteCaixa("select recno from " + itens + " where " + tipos[i].condicao + " limit 0,1",
                                local))
                    return ", a Forma de Pagamento [" + forma + "] não esta liberada para Preços de [" +
                           NomeTipoPreco(tipos[i].chave, tipos[i].padrao) +
                           "] e existem produto(s) na venda com este tipo de Preço !!!";
        }
    }
    // For a registered method, the first query wants at least one item that carries it and the
    // second wants no item with another one. With items on CARTAO and PIX, asking for CARTAO
    // passes the first and is refused by the second, which names PIX and its product. An item
    // without a method counts as another one because of the ifnull.
    if (precoPercentual &&
        ExisteCaixa("select recno from formapag where Descricao=" + ColocarAspas(forma) + " limit 0,1",
                    ConexaoCaixaRede())) {
        if (!ExisteCaixa("select recno from " + itens + " where FormaPagamento=" + ColocarAspas(forma) +
                             " limit 0,1",
                         local))
            return ", a Forma de Pagamento [" + forma +
                   "] não foi encontrada em Nenhum dos Produtos da Venda !!!";
        const QStringList outro =
            LinhaCaixa("select FormaPagamento,descricao from " + itens +
                           " where ifnull(FormaPagamento,'')<>" + ColocarAspas(forma) + " limit 0,1",
                       local);
        if (!outro.isEmpty())
            return ", a Forma de Pagamento [" + outro.at(0) + "] foi encontrada no produto [" + outro.at(1) +
                   "] só é possível uma única Forma de Pagamento nos Produtos !!!";
    }
    return {};
}

bool LancarPagamento(const Prepagamento& p)
{
    Connection& rede = *ConexaoCaixaRede();
    Connection& local = *ConexaoCaixaLocal();
    // The plan and the pre-sale row are read from the local side before the network transaction
    // starts, so the receivables and the register rows are built from one reading.
    const QList<ParcelaPrevia> plano = LerPlanoPrevia();
    const QStringList registro =
        LinhaCaixa("select ifnull(DESCONTO,0),ifnull(PAGAMENTO1,0),ifnull(PAGAMENTO2,0),"
                   "ifnull(PAGAMENTO3,0),ifnull(PAGAMENTO4,0) from " +
                       TabelaRegistroCaixa() + " limit 0,1",
                   &local);
    const double desconto = registro.isEmpty() ? 0 : registro.at(0).toDouble();
    const QString hoje = ColocarAspas(DataHoje().toString("yyyy-MM-dd"));
    const QString agora = ColocarAspas(QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss"));
    bool recusado = false;
    RunInTransaction(rede, [&] {
        // Cleared at the start of the body too, so that a repeated run would not inherit an
        // earlier refusal.
        recusado = false;
        // The customer's open entries stay locked until the prepayment is written, so the credit
        // read below is the credit this prepayment may spend.
        rede.query("select recno from recpag where Cliente=" + ColocarAspas(p.cliente) +
                   " and (Tipo=8 or Tipo=2) for update");
        // The open instalments on credit, summed exactly: three of 33,34 are 100,02 to the cent.
        Dinheiro aCredito;
        // An instalment counts as open when its paid value is missing or not above 0. Paid ones
        // take no credit and are left out of the sum.
        for (const ParcelaPrevia& parcela : plano)
            if (!(parcela.valorReal && *parcela.valorReal > 0) && LerFormaCredito(parcela.forma).debitaLimite)
                aCredito += Dinheiro::deDouble(parcela.valorPrevisto);
        // A limit already released by a supervisor is not checked a second time.
        if (aCredito.positivo() && !p.liberado) {
            QString resumo;
            SaldoLimiteCredito(p.cliente, resumo);
            const double limite = TextoParaValor(LimiteCreditoTexto);
            // Works on a copy because replace changes the string it is called on, and
            // SaldoCreditoTexto is shared.
            const double disponivel = TextoParaValor(QString(SaldoCreditoTexto).replace('.', ','));
            // No release can be asked in here, so PedeLiberacao refuses just as Estourado does.
            if (limite > 0 && AvaliarCredito(disponivel, limite, p.percentualLiberacao,
                                             aCredito.paraDouble()) != SituacaoCredito::Livre) {
                recusado = true;
                // Leaves before the first insert, so the transaction ends with nothing written.
                return;
            }
        }
        // Numbers the documents "-F00", "-F01" and so on. Three open instalments get F00, F01 and
        // F02. One paid and two open get F01, F02 and F03 when paid ones are sent, or F01 and F02
        // when the paid one is skipped, since it moves the number before the skip.
        int sufixo = 0;
        for (const ParcelaPrevia& parcela : plano) {
            const bool pagoJa = parcela.valorReal && *parcela.valorReal > 0;
            if (pagoJa)
                ++sufixo;
            if (!p.avistaParaReceber && pagoJa)
                continue;
            // The values follow the column list one by one, so a new column needs its value at the
            // same place. An open instalment gets null as payment date and as real value, and only
            // the form DINHEIRO is written as reconciled.
            rede.execute(
                "insert into recpag "
                "(Documento,Empresa,DataDocumento,Cliente,Tipo,CustoPrincipal,CustoSecundario,"
                "Historico,FormaPagamento,Datavencimento,DataPagamento,NumeroDocumento,TipoLancamento,"
                "Conciliado,"
                "ClienteConta,ValorPrevisto,maquina,Operador,DataHoraAtualizado,ValorOriginal,ValorReal) "
                "values (" +
                ColocarAspas(p.numero + "-F" + QString::number(sufixo).rightJustified(2, '0')) + "," +
                ColocarAspas(p.empresa) + "," + hoje + "," + ColocarAspas(p.cliente.trimmed()) + ",'0'," +
                ColocarAspas(Settings().text("VendaCustoPrincipal")) + "," +
                ColocarAspas(Settings().text("VendaCustoSecundario")) + "," + ColocarAspas(p.numero) + "," +
                ColocarAspas(parcela.forma) + "," + ColocarAspas(parcela.vencimento.toString("yyyy-MM-dd")) +
                "," + (pagoJa ? ColocarAspas(parcela.pagamento.toString("yyyy-MM-dd")) : QString("null")) +
                ",'','NORMAL'," + ColocarAspas(parcela.forma == "DINHEIRO" ? "SIM" : "NÃO") + ",''," +
                ColocarAspas(ValorSql(parcela.valorPrevisto)) + "," + ColocarAspas(CodigoMaquina) + "," +
                ColocarAspas(NomeUsuario) + "," + agora + "," +
                ColocarAspas(ValorSql(parcela.valorOriginal)) + "," +
                (pagoJa ? ColocarAspas(ValorSql(*parcela.valorReal)) : QString("null")) + ")");
            // The suffix moves on after each instalment written (a paid one moved it before, too).
            ++sufixo;
        }
        // The cash-register rows, one per payment form of the pre-sale.
        int posicao = 0;
        // Counts the rows it writes, not the form's place: without cash, the second form gets
        // "-F01". The sale's whole discount is repeated on each row.
        auto caixa = [&](double valor, const QString& forma, const QString& vendedor) {
            ++posicao;
            rede.execute(
                "insert into caixa (NumeroCaixa,NumeroDocumento,DataEmissao,Empresa,Cliente,Documento,Valor,"
                "Operador,DataHoraEmissao,FormaPagamento,Vendedor,Desconto) values (" +
                ColocarAspas(p.numeroCaixa) + ",'PRODUTO'," + hoje + "," + ColocarAspas(p.empresa) + "," +
                ColocarAspas(p.cliente.trimmed()) + "," +
                ColocarAspas(p.numero + "-F" + QString::number(posicao).rightJustified(2, '0')) + "," +
                ColocarAspas(ValorSql(valor)) + "," + ColocarAspas(NomeUsuario) + "," + agora + "," +
                ColocarAspas(forma) + "," + ColocarAspas(vendedor) + "," + ColocarAspas(ValorSql(desconto)) +
                ")");
        };
        // Each form's amount to the cent, halves up; the amount due less the discount exactly.
        const auto valorForma = [&](int i) {
            // The index is that of the select, 0 being the discount and 1 to 4 the payments.
            // Without a pre-sale row each form is worth zero, so no register row is written.
            return registro.isEmpty() ? Dinheiro()
                                      : Dinheiro::deDouble(registro.at(i).toDouble()).emCentavos();
        };
        const Dinheiro dinheiro = valorForma(1);
        // A negative cash amount is written as well; only zero is left out.
        if (dinheiro.positivo() || dinheiro < Dinheiro()) {
            bool outras = false;
            // formas[0] is the name of form 2, hence the shift of 2 between the name and its
            // amount.
            for (int i = 0; i < 3; ++i)
                outras = outras || (valorForma(i + 2).positivo() && !p.formas[i].trimmed().isEmpty());
            const Dinheiro devido = Dinheiro::deDouble(p.devido) - Dinheiro::deDouble(desconto);
            // Cash alone is cut down to what is due: 100 handed over for 90 is written as 90,
            // while 50 stays 50. When another named form pays a part, the cash is written as it
            // stands.
            const Dinheiro valor = devido >= dinheiro ? dinheiro : (outras ? dinheiro : devido.emCentavos());
            // With nothing left to pay, the row goes in without a form and without a salesperson.
            caixa(valor.paraDouble(), devido.positivo() ? "DINHEIRO" : "",
                  devido.positivo() ? p.vendedor.trimmed() : QString());
        }
        for (int i = 0; i < 3; ++i)
            if (valorForma(i + 2).positivo())
                caixa(valorForma(i + 2).paraDouble(), p.formas[i], p.vendedor.trimmed());
    });
    // The message waits until the transaction is over, so the customer's entries are not kept
    // locked while the user reads it.
    if (recusado) {
        MostrarMensagem(ComUsuario(", o Pagamento estoura o Limite de crédito do cliente, verifique !!!"),
                        "Limite Estourado !!!", "OK", {.cor = Vermelho});
        return false;
    }
    // Reached only once the network transaction has returned without an exception; a failure there
    // leaves the local discount in place.
    local.execute("update " + TabelaRegistroCaixa() + " set desconto=0");
    return true;
}
