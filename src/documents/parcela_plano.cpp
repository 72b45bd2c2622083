/*
 * Backs the payment-plan grid one row at a time: a cell becomes text, typed text is read back into
 * the row, and the row is then checked and completed. Reading refuses badly formed text without
 * touching the field, while the rules between fields wait for ChecarParcelaPlano, which calls
 * CompletarParcelaPlano once nothing was refused. Refusals travel as text, empty when there is
 * nothing to show. The weekend move and the discounted payment are separate steps on the same
 * rows.
 */
#include "documents/plano_pagamento.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

namespace {

QString TextoValorPlano(double v)
{
    return TextoFixo(v, 2, 15);
}

} // namespace

QString TextoCelulaPlano(const ParcelaPlano& p, ColunaPlano c)
{
    switch (c) {
    case ColunaPlano::Cliente:
        return p.cliente;
    case ColunaPlano::Vencimento:
        // An invalid QDate formats as an empty string, so a missing date shows as a blank cell.
        return p.vencimento.toString("dd/MM/yyyy");
    case ColunaPlano::Valor:
        return TextoValorPlano(p.valor);
    case ColunaPlano::Pagamento:
        return p.pagamento.toString("dd/MM/yyyy");
    case ColunaPlano::ValorReal:
        // The payment date decides whether the row counts as paid, so an open row shows a blank
        // here and not a zero amount.
        return p.pagamento.isValid() ? TextoValorPlano(p.valorReal) : QString();
    case ColunaPlano::Forma:
        return p.forma;
    case ColunaPlano::Documento:
        return p.documento;
    case ColunaPlano::NumeroDocumento:
        return p.numeroDocumento;
    case ColunaPlano::ClienteConta:
        return p.clienteConta;
    case ColunaPlano::Conciliado:
        return p.conciliado;
    case ColunaPlano::CustoPrincipal:
        return p.custoPrincipal;
    case ColunaPlano::CustoSecundario:
        return p.custoSecundario;
    }
    return {};
}

QString DigitarCelulaPlano(ParcelaPlano& p, ColunaPlano c, const QString& texto)
{
    const QString t = texto.trimmed();
    // The target is assigned only after the text parsed as a real date, so a refused entry leaves
    // the previous date in the row.
    auto data = [&t](QDate& destino) {
        const QDate d = QDate::fromString(t, "dd/MM/yyyy");
        if (!d.isValid())
            return QString(", a data [" + t + "] não é válida !!!");
        destino = d;
        return QString();
    };
    // Dots are dropped as thousands separators before the reading: "1.234,56" reaches LerValor as
    // "1234,56". As with dates, a refusal keeps the old amount.
    auto valor = [&t](double& destino) {
        double v = 0;
        if (!LerValor(QString(t).remove('.'), v))
            return QString(", o valor [" + t + "] não é válido !!!");
        destino = v;
        return QString();
    };
    switch (c) {
    case ColunaPlano::Cliente:
    case ColunaPlano::CustoPrincipal:
    case ColunaPlano::CustoSecundario:
        return {};
    case ColunaPlano::Vencimento:
        if (t.isEmpty()) {
            p.vencimento = {};
            return {};
        }
        return data(p.vencimento);
    case ColunaPlano::Valor:
        // A blank is taken as zero here without complaint; ChecarParcelaPlano is what refuses a
        // zero instalment.
        return t.isEmpty() ? (p.valor = 0, QString()) : valor(p.valor);
    case ColunaPlano::Pagamento:
        if (t.isEmpty()) {
            p.pagamento = {};
            p.valorReal = 0;
            return {};
        }
        // Leaving on a refusal before valorReal is touched keeps the earlier payment date and
        // amount together.
        if (QString recusa = data(p.pagamento); !recusa.isEmpty())
            return recusa;
        // Each accepted payment date resets the amount paid to the instalment's, so a different
        // amount has to be typed after the date.
        p.valorReal = p.valor;
        return {};
    case ColunaPlano::ValorReal:
        return t.isEmpty() ? (p.valorReal = 0, QString()) : valor(p.valorReal);
    case ColunaPlano::Forma:
        p.forma = MaiusculasSql(t);
        return {};
    case ColunaPlano::Conciliado:
        p.conciliado = MaiusculasSql(t);
        return {};
    case ColunaPlano::Documento:
        p.documento = t;
        return {};
    case ColunaPlano::NumeroDocumento:
        p.numeroDocumento = t;
        return {};
    case ColunaPlano::ClienteConta:
        if (!t.isEmpty())
            return ", use a tecla F3 para escolher !!!.";
        p.clienteConta.clear();
        return {};
    }
    return {};
}

QString ChecarParcelaPlano(Connection& rede, ParcelaPlano& p, const QDate& hoje, bool taxaCartao,
                           const QHash<QString, FormaPlano>& formas, ColunaPlano& coluna)
{
    // A blank account passes without a query. The coalesce calls let an account with null flags
    // count, since in SQL a null compared with <> is not true and would drop the row.
    if (!p.clienteConta.trimmed().isEmpty() &&
        PrimeiroCampoSql("select count(*) from conta where clienteconta=" + ColocarAspas(p.clienteConta) +
                             " and coalesce(tipo,'')<>'I' and coalesce(ativa,'')<>'N' and "
                             "coalesce(ativavendas,'')<>'N'",
                         &rede)
                .toInt() == 0) {
        coluna = ColunaPlano::ClienteConta;
        return ", conta corrente não cadastrada !!!";
    }
    // The comparison is exact, accent included, and relies on the upper-casing done when the cell
    // was typed.
    if (p.conciliado != "SIM" && p.conciliado != "NÃO") {
        coluna = ColunaPlano::Conciliado;
        return ", conciliado tem que ser (Sim ou Não) !!!";
    }
    if (p.conciliado == "SIM" && !p.pagamento.isValid()) {
        coluna = ColunaPlano::Conciliado;
        return QString(", conciliado (Sim) tem que ter data") + " de pagamento !!!";
    }
    if (!p.vencimento.isValid()) {
        coluna = ColunaPlano::Vencimento;
        return QString(", a data de vencimento não pode ") + "ficar em branco !!!";
    }
    if (p.valor == 0) {
        coluna = ColunaPlano::Valor;
        return QString(", o valor previsto não pode ficar ") + "zerado !!!";
    }
    // Completion runs last, so a refused row goes back exactly as it came in. It also means the
    // tests above see the row as typed: a "DINHEIRO" row marked "SIM" needs its payment date
    // already there.
    CompletarParcelaPlano(rede, p, hoje, taxaCartao, formas);
    return {};
}

void CompletarParcelaPlano(Connection& rede, ParcelaPlano& p, const QDate& hoje, bool taxaCartao,
                           const QHash<QString, FormaPlano>& formas)
{
    // The validity test matters because an invalid QDate compares as earlier than a real one and
    // would pass as due. A payment already typed on such a row is replaced.
    if (p.forma == "DINHEIRO" && p.vencimento.isValid() && p.vencimento <= hoje) {
        p.pagamento = p.vencimento;
        p.valorReal = p.valor;
    }
    // A method absent from the table yields a default FormaPlano with no fee, so nothing is
    // charged. With a 3 percent fee, an instalment of 200 gives a taxaCartao of 6; valor itself is
    // not reduced.
    const FormaPlano forma = formas.value(p.forma);
    if (taxaCartao && forma.administracao > 0)
        p.taxaCartao = p.valor * forma.administracao / 100;
    if (ConfigAtiva("contacorrenteviculada")) {
        const QString conta =
            PrimeiroCampoSql("select clienteconta from formapag where descricao=" + ColocarAspas(p.forma),
                             &rede)
                .trimmed();
        // A linked account replaces the one in the row, but a method without one leaves the row's
        // choice alone.
        if (!conta.isEmpty())
            p.clienteConta = conta;
    }
}

bool VencimentoDiaUtil(ParcelaPlano& p)
{
    if (!p.vencimento.isValid() || !ConfigAtiva("mudadiautil"))
        return false;
    const int dia = p.vencimento.dayOfWeek();
    if (dia != Qt::Sunday && dia != Qt::Saturday)
        return false;
    const QString pergunta = dia == Qt::Sunday
                                 ? QString(", A data de Vencimento ") +
                                       "ficou definidade para um Domingo. Gostaria que eu mudasse " +
                                       "para a Segunda ?, você pode definir na configuração Global " +
                                       "se não quer mais que faça esse tipo de Pergunta !!!"
                                 : QString(", A data de Vencimento ficou ") +
                                       "definidade para um Sábado. Gostaria que eu mudasse para a " +
                                       "Segunda ?, você pode definir na configuração Global se não " +
                                       "quer mais que faça esse tipo de Pergunta !!!";
    // Any answer other than "SIM" keeps the weekend date.
    if (MostrarMensagem(NomeUsuario + pergunta, "Responda-me", "?") != "SIM")
        return false;
    // Both cases land on the Monday: one day after a Sunday, two after a Saturday.
    p.vencimento = p.vencimento.addDays(dia == Qt::Sunday ? 1 : 2);
    return true;
}

QString PagarParcelaComDesconto(std::vector<ParcelaPlano>& plano, int linha, double percentual)
{
    if (plano.empty())
        return QString(", Você precisa Distribuir os Pagamento com [ F7 ] ") +
               "antes de Realizar a Baixa com Desconto !!!";
    // A row index outside the plan, such as -1 for no selection, changes nothing and returns no
    // message.
    if (linha < 0 || linha >= int(plano.size()))
        return {};
    ParcelaPlano& p = plano[linha];
    p.pagamento = p.vencimento;
    // The result is cut to cents, not rounded: 33,33 with 10 percent off is 29,997 and becomes
    // 29,99. The planned valor stays as it was.
    p.valorReal = Truncar2(p.valor - p.valor * percentual / 100);
    return {};
}
