/*
 * Finds the card payments of a sale and, once its fiscal document is cancelled, warns the operator
 * that those cards are still charged. The lines are read from the receivables, or from the cash
 * rows when no receivable gives one, and are passed as plain text to the warning. The reading has
 * to happen while those rows still exist, so the caller keeps the list between the two calls. The
 * warning logs the list first and then offers to open the TEF's administrative window.
 */
#include "core/business/estorno_cartao.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"

namespace {

// `comNsu` tells the shape of the query: form, NSU and amount when true, form and amount when
// false. The columns are read by position, so the select lists must keep that order.
QStringList CartoesDaTabela(const QString& sql, bool comNsu)
{
    QStringList cartoes;
    ResultSet linhas;
    try {
        linhas = QvDbGlobal().Rede.query(sql);
    } catch (const SqlError& e) {
        // A database without the payment forms or the rows read has no card to tell of; the
        // cancellation itself must not stop here.
        GravarLog("TEF ESTORNO PENDENTE", "Cartões da venda não lidos: " + e.message());
        return {};
    }
    for (const auto& l : linhas.rows) {
        // A null column is read as empty text, so the line is still written; a null amount shows
        // as 0,00.
        const QString forma = l.at(0).value_or(QString());
        const QString nsu = comNsu ? l.at(1).value_or(QString()).trimmed() : QString();
        // The server's decimal text, with a point.
        const QString valor =
            QString::number(l.at(comNsu ? 2 : 1).value_or(QString()).toDouble(), 'f', 2).replace('.', ',');
        cartoes << forma + (nsu.isEmpty() ? QString() : " NSU: " + nsu) + " Valor: " + valor;
    }
    return cartoes;
}

} // namespace

QStringList CartoesPagosNaVenda(const QString& empresa, const QString& numero)
{
    // Both queries share this condition, so each must name its table r and join formapag as f. The
    // coalesce makes a null card network count as an empty one.
    const QString onde = " where r.empresa=" + ColocarAspas(empresa) + " and r.documento like " +
                         ColocarAspas(numero + "%") + " and coalesce(f.TefRedeCartao,'')<>''";
    // A card paid at once may stand only in the cash rows (the shop sends no paid receivable).
    QStringList cartoes = CartoesDaTabela(
        "select r.formapagamento,r.numerodocumento,r.valororiginal from recpag r inner join formapag f on "
        "f.descricao=r.formapagamento" +
            onde + " order by r.documento",
        true);
    // Also reached when the first query failed, since that gives an empty list too.
    if (cartoes.isEmpty())
        cartoes = CartoesDaTabela("select r.formapagamento,r.valor from caixa r inner join formapag f on "
                                  "f.descricao=r.formapagamento" +
                                      onde + " order by r.documento",
                                  false);
    return cartoes;
}

void AvisarEstornoCartoes(const QString& numero, const QStringList& cartoes)
{
    if (cartoes.isEmpty())
        return;
    // Logged before the question, so the pending charge stays on record whatever the operator
    // answers.
    GravarLog("TEF ESTORNO PENDENTE", "Cancelado o documento fiscal da venda [" + numero +
                                          "] paga com cartão:\r\n" + cartoes.join("\r\n"));
    if (MostrarMensagem(
            NomeUsuario + ", a venda [" + numero + "] foi paga com cartão e o cartão continua " +
                "cobrado:\r\n" + cartoes.join("\r\n") +
                "\r\nFaça o cancelamento da transação na função administrativa do TEF. Deseja abri-la "
                "agora?",
            "Responda-me", "?", {.cor = Amarelo}) == "SIM")
        AbrirJanela("TTefNaoFiscal.ExecutarAdministrativoTef", "TEF administração");
}
