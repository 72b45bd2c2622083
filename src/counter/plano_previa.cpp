/*
 * Checks the payment layout of a counter sale, turns it into a list of instalments and keeps that
 * list in this machine's work table. ConferirPrevia reports the first rule a layout breaks, and
 * MontarPlanoPrevia expands cash and the three further forms into dated rows without checking
 * those rules again. The plan can then be shown as text, stored and read back. Amounts are
 * compared and split as exact money values rather than as doubles, so cents neither vanish nor
 * appear. The last two functions work out what is still to be paid while the amounts are being
 * typed.
 */
#include "counter/plano_previa.h"

#include "checkout/consultas_caixa.h"
#include "core/business/dinheiro.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <algorithm>

namespace {
// An amount of the panel to the cent, halves up.
Dinheiro ValorPrevia2(double valor)
{
    return Dinheiro::deDouble(valor).emCentavos();
}

// Two digits at least: 0 gives "F00", 7 gives "F07" and 100 gives "F100".
QString DocumentoPrevia(int sequencia)
{
    return "F" + QString::number(sequencia).rightJustified(2, '0');
}

// An open instalment has no payment date and no real amount, and its planned and original amounts
// start out equal.
ParcelaPrevia ParcelaAberta(const QDate& vencimento, double valor, const QString& forma, int sequencia)
{
    return {vencimento, valor, {}, std::nullopt, forma, DocumentoPrevia(sequencia), valor};
}

// A form paid in `parcelas` instalments from its first date; a single one is paid at once when
// the method has no days and its date is today.
void ParcelasPorQuantidade(const LayoutPrevia& l, const FormaPrevia& f, int& sequencia,
                           QList<ParcelaPrevia>& plano)
{
    // An empty std::function throws when called, so a layout without the lookup counts as a method
    // with no days.
    const int dias = l.diasForma ? l.diasForma(f.forma) : 0;
    // A quantity of 0 or less is treated as one instalment, which also keeps the division below
    // away from 0.
    const int q = std::max(1, f.parcelas);
    // Each instalment is the amount ÷ q to the cent, worked out exactly with the halves up; the
    // last takes what the cents leave, up or down, so the instalments add up to the form's amount.
    if (q == 1) {
        const double parcela = ParteEmCentavos(f.valor, 1, 1);
        ++sequencia;
        // A date other than today wins over the method's days. With today's date, a method of 30
        // days falls due in 30 days, and one without days is written as paid today.
        if (f.primeiraData != l.hoje)
            plano << ParcelaAberta(f.primeiraData, parcela, f.forma, sequencia);
        else if (dias > 0)
            plano << ParcelaAberta(f.primeiraData.addDays(dias), parcela, f.forma, sequencia);
        else
            plano << ParcelaPrevia{l.hoje, parcela, l.hoje, parcela, f.forma, DocumentoPrevia(sequencia), parcela};
        return;
    }
    for (int i = 1; i <= q; ++i) {
        ++sequencia;
        // Offsets count from the first date, not from the instalment before, and the first
        // instalment is itself DiasParcela(1) days after it. An amount of 100,00 in three gives
        // 33,33, 33,33 and 33,34.
        plano << ParcelaAberta(f.primeiraData.addDays(DiasParcela(l, i)), ParteEmCentavos(f.valor, q, i), f.forma,
                               sequencia);
    }
}
} // namespace

// The range test also guards the seven-element array. A setting of 45 for the second instalment
// gives 45; left at 0 it gives 60, and the eighth instalment is always 240.
int DiasParcela(const LayoutPrevia& layout, int i)
{
    if (i >= 1 && i <= 7 && layout.parcelaDias[i - 1] > 0)
        return layout.parcelaDias[i - 1];
    return 30 * i;
}

// Stops at the first rule broken, so the order of the checks decides which message and which
// control the user gets. No value means the layout passed.
std::optional<RecusaPrevia> ConferirPrevia(const LayoutPrevia& l, const std::array<int, 3>& quantidades)
{
    // The first day alone is tested; blanks further along are accepted and dropped when the plan
    // is built. The empty test must come first, since first() needs an element.
    if (l.listaDiasVisivel && (l.listaDias.isEmpty() || l.listaDias.first() <= 0))
        return RecusaPrevia{
            ", você escolheu uma Forma de Pagamento que exige o Preenchimento do P1,P2,P3....", "Pb1"};
    // Forms without an amount may keep a blank or past date. The array starts at form 2, hence the
    // 2 added for the control's name.
    for (int i = 0; i < 3; ++i)
        if (l.formas[i].valor > 0 &&
            (!l.formas[i].primeiraData.isValid() || l.formas[i].primeiraData < l.hoje))
            return RecusaPrevia{
                ", A data inicial para contagem de Pré-Datado não pode ser menor que a data de hoje.",
                "PreviaData" + QString::number(i + 2)};
    // Applies to the three quantities even where the form has no amount.
    for (int i = 0; i < 3; ++i)
        if (quantidades[i] <= 0)
            return RecusaPrevia{", A Quantidade de Parcelas tem que ser no mínimo = 1 .",
                                "PreviaQ" + QString::number(i + 2)};
    // The cover check runs only when there is no credit from returned goods. For a bill of 100,00,
    // cash of 60,00, a discount of 5,00 and a form of 35,00 pass, while 34,99 is refused.
    if (l.creditoDevolucao == 0) {
        // Summed exactly: amounts that add up to the bill to the cent cover it.
        Dinheiro pago = Dinheiro::deDouble(l.pagamento1) + Dinheiro::deDouble(l.desconto);
        for (const FormaPrevia& f : l.formas)
            pago += Dinheiro::deDouble(f.valor);
        if (ValorPrevia2(l.totalBalcao) > pago.emCentavos())
            return RecusaPrevia{
                ", a soma dos valores pagos pelo cliente tem que ser igual ou maior que o valor da "
                "conta, por favor verifique !!!",
                "PreviaValor1"};
    }
    return std::nullopt;
}

// Rows come out in the panel's order: cash, then forms 2, 3 and 4. One running number passes
// through the forms paid by quantity, so their documents follow on from the cash row.
QList<ParcelaPrevia> MontarPlanoPrevia(const LayoutPrevia& l)
{
    QList<ParcelaPrevia> plano;
    int sequencia = 0;
    // Rounded before the test, so an amount under half a cent produces no cash row.
    const Dinheiro dinheiro = ValorPrevia2(l.pagamento1);
    if (dinheiro.positivo()) {
        const Dinheiro devidoExato =
            (Dinheiro::deDouble(l.totalBalcao) - Dinheiro::deDouble(l.desconto)).emCentavos();
        // With a bill of 100,00, a discount of 10,00 and 100,00 in cash, 90,00 is due and the cash
        // row holds 90,00.
        const double devido = devidoExato.paraDouble();
        if (devidoExato >= dinheiro) {
            ++sequencia;
            plano << ParcelaPrevia{l.hoje,       l.pagamento1, l.hoje,
                                   l.pagamento1, "DINHEIRO",   DocumentoPrevia(sequencia),
                                   l.pagamento1};
        } else {
            // The customer hands over more than is due: the row holds what is due, and the sequence
            // stays where it is (this row is "F00" when cash comes first).
            plano << ParcelaPrevia{l.hoje, devido, l.hoje, devido, "DINHEIRO", DocumentoPrevia(sequencia),
                                   devido};
        }
    }
    const FormaPrevia& f2 = l.formas[0];
    if (ValorPrevia2(f2.valor).positivo() && !f2.forma.trimmed().isEmpty()) {
        if (l.listaDiasVisivel) {
            // Blank days are taken out before the split, so 10, 0 and 30 make two halves rather
            // than three thirds. With no day left the loop does not run and nothing is divided.
            // The documents here are numbered by position in this list, and the running number
            // does not move.
            QList<int> dias;
            for (int d : l.listaDias)
                if (d > 0)
                    dias << d;
            for (int i = 0; i < dias.size(); ++i)
                plano << ParcelaAberta(l.hoje.addDays(dias[i]),
                                       ParteEmCentavos(f2.valor, int(dias.size()), i + 1), f2.forma, i + 1);
        } else {
            ParcelasPorQuantidade(l, f2, sequencia, plano);
        }
    }
    // Forms 3 and 4 have no day list and go by quantity.
    for (int i = 1; i < 3; ++i) {
        const FormaPrevia& f = l.formas[i];
        if (ValorPrevia2(f.valor).positivo() && !f.forma.trimmed().isEmpty())
            ParcelasPorQuantidade(l, f, sequencia, plano);
    }
    return plano;
}

QStringList LinhasPlanoPrevia(const QList<ParcelaPrevia>& plano, const QString& moeda)
{
    QStringList linhas;
    for (const ParcelaPrevia& p : plano)
        linhas << moeda + " " + ValorTela(p.valorOriginal) + " -  " + p.vencimento.toString("dd/MM/yyyy") +
                      " - " + p.documento + " - " + p.forma.trimmed();
    return linhas;
}

// Writer and reader both take the name from here, so they address the same table. The machine code
// is lowered to give one spelling.
QString TabelaPlanoPrevia()
{
    return "temppagar" + CodigoMaquina.toLower();
}

// The delete and the inserts share one transaction, so the old plan leaves and the new one arrives
// as a unit. An empty plan just empties the table.
void GravarPlanoPrevia(const QList<ParcelaPrevia>& plano)
{
    Connection& tmp = *ConexaoCaixaTmp();
    RunInTransaction(tmp, [&] {
        tmp.execute("delete from " + TabelaPlanoPrevia());
        for (const ParcelaPrevia& p : plano) {
            // An open instalment stores a bare null rather than a quoted text, and the same goes
            // for the real amount below. The reader relies on it to tell an open instalment from a
            // paid one.
            const QString pago =
                p.pagamento.isValid() ? ColocarAspas(p.pagamento.toString("yyyy-MM-dd")) : "null";
            const QString real = p.valorReal ? ColocarAspas(ValorSql(*p.valorReal)) : "null";
            tmp.execute("insert into " + TabelaPlanoPrevia() +
                        " (DATAVENCIMENTO,VALORPREVISTO,DATAPAGAMENTO,VALORREAL,formapagamento,documento,"
                        "clienteconta,numerodocumento,historico,taxacartao,valororiginal) values (" +
                        ColocarAspas(p.vencimento.toString("yyyy-MM-dd")) + "," +
                        ColocarAspas(ValorSql(p.valorPrevisto)) + "," + pago + "," + real + "," +
                        ColocarAspas(p.forma) + "," + ColocarAspas(p.documento) + ",'','','',0," +
                        ColocarAspas(ValorSql(p.valorOriginal)) + ")");
        }
    });
}

// Sorting by recno gives the rows back in the order they were inserted. A null payment date
// becomes an empty text and so an invalid date.
QList<ParcelaPrevia> LerPlanoPrevia()
{
    QList<ParcelaPrevia> plano;
    const ResultSet r = ConexaoCaixaTmp()->query(
        "select DATAVENCIMENTO,VALORPREVISTO,DATAPAGAMENTO,VALORREAL,formapagamento,documento,valororiginal "
        "from " +
        TabelaPlanoPrevia() + " order by recno");
    for (const auto& linha : r.rows) {
        auto texto = [&](int i) { return linha[i].value_or(QString()); };
        ParcelaPrevia p;
        p.vencimento = QDate::fromString(texto(0), "yyyy-MM-dd");
        p.valorPrevisto = texto(1).toDouble();
        p.pagamento = QDate::fromString(texto(2), "yyyy-MM-dd");
        // Tested on the column itself, so null stays "no value" while a stored 0 remains a real 0.
        if (linha[3])
            p.valorReal = texto(3).toDouble();
        p.forma = texto(4);
        p.documento = texto(5);
        p.valorOriginal = texto(6).toDouble();
        plano << p;
    }
    return plano;
}

double RestoPagamento(double total, double desconto, double devolucao, const std::array<double, 4>& p,
                      int campo)
{
    // The amount for campo is left out of the subtraction, so its old value has no effect. With a
    // total of 100,00, a discount of 10,00 and amounts 50, 20, 0, 0, field 2 gets 20,00.
    Dinheiro resto = ValorPrevia2(total) - Dinheiro::deDouble(desconto) - Dinheiro::deDouble(devolucao);
    for (int j = 0; j < 4; ++j)
        if (j != campo)
            resto = resto - Dinheiro::deDouble(p[j]);
    return std::max(resto.emCentavos(), Dinheiro()).paraDouble();
}

void EspalharPagamentos(double total, double desconto, double devolucao, int campo, std::array<double, 4>& p)
{
    // Starts after the field just left and wraps round, and each amount uses those already
    // renewed. With a total of 100 and 40 in cash, the next form takes 60 and the other two 0.
    // Leaving field 2 of 40, 30, 20, 0 puts 10 in the last one, and the earlier two come out again
    // as 40 and 30.
    for (int k = 1; k <= 3; ++k) {
        const int i = (campo + k) % 4;
        p[i] = RestoPagamento(total, desconto, devolucao, p, i);
    }
}
