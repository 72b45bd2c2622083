// Loyalty bonus.
#include "core/business/fidelidade.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/db/table_numbers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

#include <algorithm>

namespace {

// The total shown and the rows spent both use this filter, so they count the same bonuses. Rows
// already used up are left out.
QString DoCliente(const QString& cliente)
{
    return "where fantasia=" + ColocarAspas(TirarEspacos(cliente)) + " and valorutilizado<valorbonus";
}

void Avisar(const QString& texto, const QString& titulo, const QString& tipo)
{
    OpcoesMensagem o;
    o.cor = Vermelho;
    MostrarMensagem(texto, titulo, tipo, o);
}

} // namespace

double BonusDisponivel(const QString& cliente)
{
    return SomaSql("clientefidelidade", "valorbonus-valorutilizado", DoCliente(cliente));
}

// Spends the amount from the customer's bonus rows, oldest first, and adds it to the sale's header
// in `tabela`. Empty text means success or a payment form that is not the loyalty one; otherwise
// it is the refusal to show. Database errors are not caught here: UsarBonus turns them into a
// message.
QString GastarBonus(Connection& rede, const QString& formaPagamento, const QString& clienteDado,
                    const QString& numero, const QString& empresa, const QString& tabela, double valor)
{
    const QString cliente = TirarEspacos(clienteDado);
    const QString fidelidade = Settings().text("formapagamentofidelidade");
    // With no loyalty form configured, no payment counts as a bonus.
    if (fidelidade.isEmpty() || MaiusculasSql(formaPagamento) != MaiusculasSql(fidelidade))
        return {};
    const auto recusa = [&](double disponivel) {
        return NomeUsuario + ", o valor solicitado [" + TextoFixo(valor, 2, 10) + "] do cliente [ " +
               cliente + " ] é maior que o bônus disponível [ " + TextoFixo(disponivel, 2, 10) +
               " ] Verifique !!!";
    };
    // Money in cents: what is left of the amount after each row is rounded, so no binary
    // remainder can outlive the rows.
    double resta = Arredondar2(valor);
    QString recusado;
    RunInTransaction(rede, [&] {
        // The outer variables are reset inside the body, so a repeated run would start again from
        // the full amount and without an old refusal.
        recusado.clear();
        resta = Arredondar2(valor);
        // The rows stay locked until the transaction ends, so two workstations cannot spend the
        // same balance. The order by date and recno settles which bonus goes first.
        const ResultSet linhas = rede.query("select recno,valorbonus,valorutilizado from clientefidelidade " +
                                            DoCliente(cliente) + " order by dataprocessado,recno for update");
        double somaLinhas = 0;
        for (const auto& linha : linhas.rows)
            somaLinhas += linha.at(1).value_or("0").toDouble() - linha.at(2).value_or("0").toDouble();
        // Another workstation may have spent part of the bonus since it was shown.
        if (resta > Arredondar2(somaLinhas)) {
            recusado = recusa(Arredondar2(somaLinhas));
            // Leaves only the transaction's body, before any update, so a refusal spends nothing.
            return;
        }
        // For 45 against rows with 30 and 50 left, the first gives 30 and the second 15, keeping
        // 35 for a later sale.
        for (const auto& linha : linhas.rows) {
            if (resta <= 0)
                break;
            const double sobra =
                Arredondar2(linha.at(1).value_or("0").toDouble() - linha.at(2).value_or("0").toDouble());
            const double usado = std::min(sobra, resta);
            // A header written without the column holds NULL, which a plain sum would keep.
            rede.execute("update " + tabela + " set valorfidelidade=ifnull(valorfidelidade,0)+" +
                         ValorSql(usado) + " where numero=" + ColocarAspas(numero) +
                         " and empresa=" + ColocarAspas(empresa));
            // The used amount accumulates, while the sale number and the date are overwritten, so
            // a row spent in several sales keeps the last one's.
            rede.execute("update clientefidelidade set valorutilizado=valorutilizado+" + ValorSql(usado) +
                         ",numeroutilizado=" + ColocarAspas(numero) +
                         ",dataconverssao=" + DataSql(DataParaTexto(CodificarData(DataHoje()))) +
                         " where recno=" + ColocarAspas(linha.at(0).value_or(QString())));
            // Rounded at each step so that the loop's test against zero stops exactly when the
            // amount is covered.
            resta = Arredondar2(resta - usado);
        }
    });
    return recusado;
}

// Tells whether the sale may go on with this payment: true when the bonus was spent or the form is
// not the loyalty one, false after the user has been told why not.
bool UsarBonus(const QString& formaPagamento, const QString& cliente, const QString& numero,
               const QString& empresa, const QString& tabela, double valor)
{
    const QString fidelidade = Settings().text("formapagamentofidelidade");
    if (fidelidade.isEmpty() || MaiusculasSql(formaPagamento) != MaiusculasSql(fidelidade))
        return true;
    // An early check without locks, which refuses before a transaction is opened. The balance can
    // still change afterwards, so GastarBonus checks again on the locked rows.
    const double disponivel = Arredondar2(BonusDisponivel(TirarEspacos(cliente)));
    QString recusado;
    if (Arredondar2(valor) > disponivel) {
        recusado = NomeUsuario + ", o valor solicitado [" + TextoFixo(valor, 2, 10) + "] do cliente [ " +
                   TirarEspacos(cliente) + " ] é maior que o bônus disponível [ " +
                   TextoFixo(disponivel, 2, 10) + " ] Verifique !!!";
    } else {
        try {
            recusado =
                GastarBonus(QvDbGlobal().Rede, formaPagamento, cliente, numero, empresa, tabela, valor);
        } catch (const SqlError& e) {
            // A database error gets its own message and returns at once, so it is not taken for an
            // empty refusal, which means success.
            Avisar(NomeUsuario + ", " + QString::fromUtf8(e.what()), "ERRO", "OK");
            return false;
        }
    }
    // Refusals from the early check and from the transaction meet here and are shown the same way.
    if (recusado.isEmpty())
        return true;
    Avisar(recusado, "Atenção", "OK");
    return false;
}
