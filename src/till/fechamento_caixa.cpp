/*
 * Turns a cashier's entries in `caixa` into a shift closing, takes it through counting,
 * confirmation and supervision, and consolidates the closings per company and for "TOTAL".
 * FecharCaixaOperador writes one `apurado` row and its `apuradodet` lines; ConsolidarCaixaMae sums
 * those lines into `apuradomaedet` under `apuradomae`. Lines carry no reference to their closing's
 * recno: company, till, operator and the shift's start, kept as datahora, tie them together, so
 * these must match on both sides. The review functions change a closing in a transaction that
 * locks its row and checks its state again, and show refusals after it ends.
 */
#include "till/fechamento_caixa.h"

#include "till/lancamentos_caixa.h"
#include "till/sql_caixa.h"

#include "core/business/dinheiro.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/transaction.h"

#include <cmath>
#include <vector>

namespace {
const OpcoesMensagem AvisoFechamento{.cor = Vermelho};

// The shift's entries, as every closing reads them: change given, goods exchanges and the sale
// documents numbered "CV -" or holding "CV(" stay out.
QString CondicoesTurno(const QString& operador, const QString& caixa)
{
    // The text begins with " and", so it must follow a complete condition; a caller without one
    // has to supply a neutral test such as 1=1. By SQL's rules a row with a null in a compared
    // column fails the test and stays out too.
    return " and Operador=" + ColocarAspas(operador) + " and substring(Documento,1,4)<>" +
           ColocarAspas("CV -") + " and NumeroCaixa=" + ColocarAspas(caixa) + " and FormaPagamento<>" +
           ColocarAspas("( # ) Troca de Mercadoria") + " and locate(" + ColocarAspas("CV(") +
           ",documento)=0 " + " and formapagamento<>" + ColocarAspas("( - ) Troco");
}

// Shifts are stored and compared with whole-minute limits: 14:35:42 becomes 14:35:00. Code that
// needs the last minute in full adds 59 seconds to the result.
QDateTime AoMinuto(const QDateTime& m)
{
    return QDateTime(m.date(), QTime(m.time().hour(), m.time().minute()));
}

// A date-time column is empty when null or the zero date the lenient server stores for ''.
const QString Vazio = QStringLiteral(" is null or %1<'1900-01-01'");
QString SemData(const QString& coluna)
{
    // The outer parentheses let callers put "not" or "and" in front without splitting the "or":
    // "not (supervisao is null or supervisao<'1900-01-01')".
    return "(" + coluna + Vazio.arg(coluna) + ")";
}

// The counterpart of SemData for values already read: empty text, an unreadable moment and the
// zero date count as not filled.
bool Preenchida(const QString& texto)
{
    return LerMomento(texto).isValid() && LerMomento(texto).date().year() > 1900;
}

// A cash row's amount (four decimals, as `caixa` keeps it) in whole ten-thousandths, so the sums
// of a shift are exact.
qint64 DezMilesimos(const QString& valor)
{
    // "12.3456" becomes 123456. Rounding is needed because the product of a double may land just
    // below the whole number, and truncating would lose a unit. Text that is not a number counts
    // as zero.
    return std::llround(valor.toDouble() * 10000);
}

// What the shift's entries with one closing key add up to, compared exactly as text, before the
// server matches the key to a line.
struct Grupo
{
    QString chave;
    int qtde = 0;
    // Kept in ten-thousandths, as DezMilesimos returns them; divide by 10000 before writing to the
    // database.
    qint64 decimos = 0;
};

// A line of the shift in `apuradodet` and what the groups that meet on it add up to.
struct LinhaTurno
{
    QString recno;
    // The key of the first group that reached this line; later groups the server matches to it do
    // not replace it.
    QString chave;
    // True when this run inserted the line. Such a line has no count yet, so no difference is
    // written for it.
    bool nova = false;
    // The operator's counted value and quantity, read once when the line is first met, while the
    // two sums below grow with each group.
    double contado = 0;
    int qtdeContada = 0;
    int qtde = 0;
    qint64 decimos = 0;
};

// The consolidated lines of one moment ("TOTAL": every company), summed from the operator lines.
void SomarLinhasMae(const QString& recnoMae, const QString& empresa, const QDate& data,
                    const QString& momento, bool todasEmpresas)
{
    // The signed balance of the moment, and beside it the cash-out total without signs. Withdrawal
    // lines of -50 and 10 under one "( - )" form add -40 to the balance and 60 to the cash-out
    // total.
    qint64 saldo = 0;
    qint64 apurado = 0;
    // The cash-out forms count each operator line without its sign, one line of them at a time.
    for (const QStringList& l :
         LinhasTill("select formapagamento,sum(qtdesistema),sum(valorsistema),sum(abs(valorsistema)) from "
                    "apuradodet where Datahora=" +
                    momento + (todasEmpresas ? QString() : " and Empresa=" + ColocarAspas(empresa)) +
                    " group by formapagamento order by formapagamento")) {
        // This inserts without looking for existing lines, so the caller must first make sure the
        // company has none at this moment; otherwise the form would be there twice.
        ExecutarTill(
            "insert into apuradomaedet (Empresa,Data,Datahora,FormaPagamento,QtdeSistema,ValorSistema) "
            "values (" +
            ColocarAspas(empresa) + "," + DiaSql(data) + "," + momento + "," + ColocarAspas(l.at(0)) + "," +
            QString::number(l.at(1).toLongLong()) + "," + ValorSql(double(DezMilesimos(l.at(2))) / 10000) +
            ")");
        saldo += DezMilesimos(l.at(2));
        if (l.at(0).contains("( - )"))
            apurado += DezMilesimos(l.at(3));
    }
    ExecutarTill("update apuradomae set SaldoSistema=" + ValorSql(double(saldo) / 10000) + ",ApuradoValor=" +
                 ValorSql(double(apurado) / 10000) + " where recno=" + ColocarAspas(recnoMae));
}
} // namespace

// Chooses the closing line an entry is counted on. The summarised closing goes by means of
// payment, which cash movements and opening balances carry in `vendedor`; the detailed one gathers
// movements under fixed headings. An entry "( + ) Suprimento" with vendedor "Dinheiro" goes to the
// "Dinheiro" line when summarised and to "( + ) ENTRADAS" when detailed.
QString ChaveFechamento(const QString& forma, const QString& vendedor, bool resumido)
{
    const bool sangria = vendedor.contains("SANGRIA");
    const bool marcada = forma.startsWith("( +") || forma.startsWith("( -");
    if (resumido) {
        // An opening balance without a means of payment is taken as cash, so it joins the
        // "Dinheiro" line instead of making one with an empty name.
        if (forma == TagSaldoInicial)
            return PrimeiraMaiuscula(vendedor.trimmed().isEmpty() ? QStringLiteral("Dinheiro") : vendedor);
        return PrimeiraMaiuscula(marcada || sangria ? vendedor : forma);
    }
    // Tested before the "( -" prefix, or a withdrawal marked SANGRIA would fall under "( - )
    // RETIRADAS" and be missing from the SANGRIA sum that FecharCaixaOperador writes to
    // ApuradoValor.
    if (sangria)
        return QStringLiteral("( - ) SANGRIA");
    // Tested before the general "( +" prefix, so the opening balance keeps its own line whatever
    // prefix its tag has.
    if (forma == TagSaldoInicial)
        return QStringLiteral("CAIXA INICIAL");
    if (forma.startsWith("( +"))
        return QStringLiteral("( + ) ENTRADAS");
    if (forma.startsWith("( -"))
        return QStringLiteral("( - ) RETIRADAS");
    return forma;
}

// Proposes the limits of the next shift: the moments of the first and last entries after the most
// recently confirmed closing of that day, cashier and till. The day only selects that closing; the
// entries themselves are not limited to it. Without a confirmed closing the search starts at the
// oldest entry, and without entries there is no suggestion.
std::optional<std::pair<QDateTime, QDateTime>> SugerirTurno(const QDate& data, const QString& caixa,
                                                            const QString& operador)
{
    const QString fim =
        ValorTill("select fimturno from apurado where Data=" + DiaSql(data) +
                  " and Operador=" + ColocarAspas(operador) + " and NumeroCaixa=" + ColocarAspas(caixa) +
                  " and not " + SemData("fechamento") + " order by fechamento desc limit 0,1");
    // The closed shift holds its end minute whole (its entries up to hh:mm:59): the next one starts
    // after it, or its last entries would be offered again and the shift refused as overlapping.
    const QString depois =
        fim.isEmpty() ? QString() : "DataHoraEmissao>" + Momento(AoMinuto(LerMomento(fim)).addSecs(59));
    // The 1=1 stands in when there is no lower limit, because CondicoesTurno starts with " and".
    // The ordering matters: the first and last rows become the limits.
    const auto linhas =
        LinhasTill("select DataHoraEmissao from caixa where " + (depois.isEmpty() ? QString("1=1") : depois) +
                   CondicoesTurno(operador, caixa) + " order by datahoraemissao");
    if (linhas.empty())
        return std::nullopt;
    // A single entry gives a shift that starts and ends at the same moment, which is valid because
    // the closing counts its end minute whole.
    return std::make_pair(LerMomento(linhas.front().at(0)), LerMomento(linhas.back().at(0)));
}

// Builds or rebuilds the closing of one shift in a single transaction: refuse if a confirmed
// closing overlaps, drop unconfirmed ones, group the entries by key, write the lines, then sum
// them into the `apurado` row. `progresso` is called while the transaction is open and rows are
// locked, so it should return quickly.
ResultadoFechamento FecharCaixaOperador(const PedidoFechamento& p,
                                        const std::function<void(int, int)>& progresso)
{
    const QDateTime ini = AoMinuto(p.inicio);
    const QDateTime fim = AoMinuto(p.fim);
    const QString op = ColocarAspas(p.operador);
    const QString cx = ColocarAspas(p.caixa);
    // Selects the shift's lines in `apuradodet`, whose datahora is a shift start, not the moment
    // of an entry. The entries in `caixa` are limited separately, by DataHoraEmissao.
    const QString turno = " datahora>=" + Momento(ini) + " and datahora<=" + Momento(fim) +
                          " and Operador=" + op + " and NumeroCaixa=" + cx;
    const auto resultado = RunInTransaction(ConexaoTill(), [&] {
        const auto sobrepostos = LinhasTill(
            "select recno,empresa,inicioturno,fechamento from apurado where Data=" + DiaSql(p.data) +
            " and Operador=" + op + " and NumeroCaixa=" + cx + " and ((inicioturno>=" + Momento(ini) +
            " and inicioturno<=" + Momento(fim) + ") or (fimturno>=" + Momento(ini) +
            " and fimturno<=" + Momento(fim) + ")) order by recno for update");
        // The whole list is checked before anything is deleted, so a confirmed closing further
        // down cannot turn up after an earlier one has already been removed.
        for (const QStringList& s : sobrepostos)
            if (Preenchida(s.at(3)))
                return ResultadoFechamento::PeriodoFechado;
        // Unconfirmed closings of the shift are rebuilt: none of them may stay to be counted twice.
        for (const QStringList& s : sobrepostos) {
            // The company comes from the stored closing, which need not be the current default
            // company, and the start moment joins the closing to its lines.
            const QString chave =
                " where empresa=" + ColocarAspas(s.at(1)) + " and NumeroCaixa=" + cx + " and Operador=" + op;
            ExecutarTill("delete from apurado" + chave + " and inicioturno=" + Momento(LerMomento(s.at(2))));
            ExecutarTill("delete from apuradodet" + chave + " and datahora=" + Momento(LerMomento(s.at(2))));
        }
        // The upper limit takes in the whole last minute: with an end of 18:00, an entry at
        // 18:00:40 is counted. Reading by recno also decides which opening entry is kept below.
        const auto entradas = LinhasTill(
            "select FormaPagamento,Vendedor,Valor,DataHoraEmissao from caixa where DataHoraEmissao>=" +
            Momento(ini) + " and DataHoraEmissao<=" + Momento(fim.addSecs(59)) +
            CondicoesTurno(p.operador, p.caixa) + " order by recno");
        if (entradas.empty())
            return ResultadoFechamento::SemLancamentos;
        // Lines still found in the period are reset before the new sums. One nobody counted goes;
        // one with a counted value or quantity stays with its system side at zero, so a form that
        // no longer has entries keeps its count without adding an old amount to the balance.
        for (const QStringList& l :
             LinhasTill("select recno,ifnull(ValorOperadora,0),ifnull(QtdeOperadora,0) "
                        "from apuradodet where" +
                        turno)) {
            if (l.at(1).toDouble() == 0 && l.at(2).toInt() == 0)
                ExecutarTill("delete from apuradodet where recno=" + ColocarAspas(l.at(0)));
            else
                ExecutarTill("update apuradodet set ValorSistema=0,QtdeSistema=0 where recno=" +
                             ColocarAspas(l.at(0)));
        }
        // The groups keep the order in which their keys first appear, and the lines inserted below
        // follow it.
        std::vector<Grupo> grupos;
        QDateTime abertura;
        int feitas = 0;
        for (const QStringList& e : entradas) {
            const QString chave = ChaveFechamento(e.at(0), e.at(1), p.resumido);
            // With several opening entries the last one by recno gives the opening moment; with
            // none, `abertura` stays an invalid date.
            if (e.at(0) == TagSaldoInicial)
                abertura = LerMomento(e.at(3));
            auto g =
                std::find_if(grupos.begin(), grupos.end(), [&](const Grupo& x) { return x.chave == chave; });
            if (g == grupos.end())
                g = grupos.insert(grupos.end(), Grupo{chave});
            g->qtde += 1;
            g->decimos += DezMilesimos(e.at(2));
            if (progresso)
                progresso(++feitas, int(entradas.size()));
        }
        // Each group goes to the line the server finds for its key. Keys the server compares as
        // equal (case, accents, trailing blanks) meet on one line, and their sums add up there.
        std::vector<LinhaTurno> linhas;
        for (const Grupo& g : grupos) {
            // The lookup and insert run group by group, so a later key the server holds equal
            // finds the line just inserted. If "Cartão" with 10.00 inserts a line and "CARTAO"
            // with 5.50 matches it, that one line ends with 15.50.
            const auto r = LinhasTill("select recno,ifnull(ValorOperadora,0),ifnull(QtdeOperadora,0) from "
                                      "apuradodet where" +
                                      turno + " and FormaPagamento=" + ColocarAspas(g.chave) + " limit 0,1");
            QString recno;
            if (r.empty()) {
                ExecutarTill(
                    "insert into apuradodet (Empresa,Data,datahora,NumeroCaixa,Operador,ValorSistema,"
                    "QtdeSistema,FormaPagamento) values (" +
                    ColocarAspas(EmpresaPadrao) + "," + DiaSql(p.data) + "," + Momento(ini) + "," + cx + "," +
                    op + ",0,0," + ColocarAspas(g.chave) + ")");
                // Must be read straight after the insert and on the same connection, as another
                // insert would replace the id.
                recno = QString::number(ConexaoTill().lastInsertId());
            } else {
                recno = r.front().at(0);
            }
            // Lines are matched by recno, not by key text, because two different texts may have
            // led to the same record. Writing per group instead would leave just the last group's
            // sum on it.
            auto l = std::find_if(linhas.begin(), linhas.end(),
                                  [&](const LinhaTurno& x) { return x.recno == recno; });
            if (l == linhas.end()) {
                l = linhas.insert(linhas.end(), LinhaTurno{recno, g.chave, r.empty()});
                // Counts are taken over from a line that existed before this run. A line inserted
                // above has none, so its zeros stand.
                if (!r.empty()) {
                    l->contado = r.front().at(1).toDouble();
                    l->qtdeContada = r.front().at(2).toInt();
                }
            }
            l->qtde += g.qtde;
            l->decimos += g.decimos;
        }
        for (const LinhaTurno& l : linhas) {
            const double valor = double(l.decimos) / 10000;
            QString sets = "ValorSistema=" + ValorSql(valor) + ",QtdeSistema=" + QString::number(l.qtde);
            // The differences are renewed because the system side may have changed since the
            // count. A SANGRIA line in the detailed closing gets one even with a count of zero;
            // other lines need a count above zero. A system value of -80.00 with 50.00 counted
            // gives 30.00.
            if (!l.nova) {
                const bool sangria = !p.resumido && l.chave.contains("SANGRIA");
                if (sangria)
                    sets += ",ValorDiferenca=" + ValorSql(DiferencaLinha("( - )", valor, l.contado));
                else if (l.contado > 0)
                    sets += ",ValorDiferenca=" + ValorSql(DiferencaLinha({}, valor, l.contado));
                // The quantity difference is system less counted, so 5 entries against 3 counted
                // gives 2. The summarised closing leaves this column alone.
                if (!p.resumido && l.qtdeContada > 0)
                    sets += ",QtdeDiferenca=" + QString::number(l.qtde - l.qtdeContada);
            }
            ExecutarTill("update apuradodet set " + sets + " where recno=" + ColocarAspas(l.recno));
        }
        // Summed from the table after the updates, so it covers what the lines now hold, including
        // kept lines reset to zero.
        const double saldo = ValorTill("select sum(ValorSistema) from apuradodet where" + turno).toDouble();
        // This search does not look at Data, while the overlap check does. A row with these exact
        // limits under another day can therefore still be here, and it is updated rather than
        // duplicated.
        const QString existente = ValorTill("select recno from apurado where inicioturno=" + Momento(ini) +
                                            " and fimturno=" + Momento(fim) + " and Operador=" + op +
                                            " and NumeroCaixa=" + cx + " limit 0,1");
        QString recno = existente;
        if (existente.isEmpty()) {
            ExecutarTill(
                "insert into apurado (Empresa,Data,inicioturno,fimturno,Operador,NumeroCaixa,Abertura,"
                "SaldoSistema) values (" +
                ColocarAspas(EmpresaPadrao) + "," + DiaSql(p.data) + "," + Momento(ini) + "," + Momento(fim) +
                "," + op + "," + cx + "," + Momento(abertura) + "," + ValorSql(saldo) + ")");
            recno = QString::number(ConexaoTill().lastInsertId());
        } else {
            ExecutarTill("update apurado set SaldoSistema=" + ValorSql(saldo) +
                         " where recno=" + ColocarAspas(recno));
        }
        if (!p.resumido) {
            // Withdrawals are stored as negative amounts, so the sign is turned: -80.00 in the
            // lines is written as 80.00. Without a SANGRIA line the sum is empty and reads as
            // zero.
            const double sangria =
                ValorTill("select sum(valorsistema) from apuradodet where formapagamento=" +
                          ColocarAspas("( - ) SANGRIA") + " and" + turno)
                    .toDouble();
            ExecutarTill("update apurado set ApuradoValor=" + ValorSql(-sangria) +
                         " where recno=" + ColocarAspas(recno));
        }
        return ResultadoFechamento::Feito;
    });
    // The messages wait until the transaction has ended, so an open dialog does not keep rows
    // locked for other tills.
    if (resultado == ResultadoFechamento::PeriodoFechado)
        MostrarMensagem(DoOperador(", existe um período nessa faixa que já foi lançada verifique !!!"),
                        "Atenção", "OK");
    else if (resultado == ResultadoFechamento::SemLancamentos)
        MostrarMensagem(
            DoOperador(", não existem lançamentos para as especificações definidas verifique !!!"), "Atenção",
            "OK");
    return resultado;
}

namespace {
// Whole cents, halves up as the cashier rounds (10,555 is 10,56, where the double is 10,5549...).
qint64 Centavos(double valor)
{
    return Dinheiro::deDouble(valor).centavos();
}
} // namespace

// A positive result means less was counted than the system holds: 100.00 against 95.50 gives 4.50.
// For "( - )" forms both sides lose their sign, because the system stores cash out as negative and
// the cashier may type it as positive: -80.00 against 80.00 gives 0, not -160.00.
double DiferencaLinha(const QString& forma, double valorSistema, double valorOperadora)
{
    // Both sides are rounded to cents before subtracting, so four-decimal sums cannot leave a
    // fraction of a cent as a difference.
    const qint64 sistema = Centavos(valorSistema);
    const qint64 contado = Centavos(valorOperadora);
    if (forma.contains("( - )"))
        return double(std::llabs(sistema) - std::llabs(contado)) / 100;
    return double(sistema - contado) / 100;
}

// The difference of the closing's total. With a balance of zero or more it is system less counted:
// 100.00 against 90.00 gives 10.00. A negative balance is set against a positive count by adding
// them: -50.00 against 50.00 gives 0, and against 30.00 gives -20.00.
double DiferencaFechamento(double saldoSistema, double saldoOperadora)
{
    const qint64 sistema = Centavos(saldoSistema);
    const qint64 contado = Centavos(saldoOperadora);
    return double(sistema >= 0 ? sistema - contado : contado + sistema) / 100;
}

namespace {
// Why a closing in this state may not change any more; empty when it may.
QString RecusaFechamento(const QString& fechamento, const QString& supervisao, bool modoOperador)
{
    // Supervision blocks everyone and is tested first, so its message wins when both dates are
    // filled. Confirmation blocks just the operator mode; outside it a confirmed closing may still
    // be corrected until it is supervised.
    if (Preenchida(supervisao))
        return NomeUsuario + " este caixa já foi fechado pelo supervisor impossível fazer alterações !!!";
    if (modoOperador && Preenchida(fechamento))
        return NomeUsuario + " este caixa já foi fechado impossível fazer alterações !!!";
    return {};
}

// Runs `alteracao` on the closing `recno` in one unit of work, its row locked and its state read
// under the lock: a confirmation or supervision another till commits meanwhile is seen here, and
// this change is refused instead of written over it. The user is told once the lock is gone.
template <typename Alteracao>
bool AlterarFechamentoTravado(const QString& recno, bool modoOperador, Alteracao&& alteracao)
{
    const auto recusa = RunInTransaction(ConexaoTill(), [&]() -> std::optional<QString> {
        // `alteracao` receives this row by position: 0 fechamento, 1 supervisao, 2 empresa, 3
        // numerocaixa, 4 operador, 5 inicioturno, 6 saldosistema, 7 saldooperadora.
        // ConfirmarFechamento depends on that order, so new columns belong at the end.
        const auto r =
            LinhasTill("select fechamento,supervisao,empresa,numerocaixa,operador,inicioturno,"
                       "ifnull(saldosistema,0),ifnull(saldooperadora,0) from apurado where recno=" +
                       ColocarAspas(recno) + " for update");
        // Three outcomes leave the transaction: no value when the closing no longer exists, an
        // empty text when the change ran, and a reason when it was refused.
        if (r.empty())
            return std::nullopt;
        QString motivo = RecusaFechamento(r.front().at(0), r.front().at(1), modoOperador);
        if (motivo.isEmpty())
            alteracao(r.front());
        return motivo;
    });
    if (recusa && !recusa->isEmpty())
        MostrarMensagem(*recusa, "Atenção", "OK", AvisoFechamento);
    // True only when the change ran. A closing that has disappeared gives false without a message.
    return recusa && recusa->isEmpty();
}
} // namespace

// Judges the state the caller passes in, which may be out of date by the time something is
// written. It serves to warn early; a change still has to go through AlterarFechamentoTravado,
// which reads the state under the lock.
bool PodeAlterarFechamento(const QString& fechamento, const QString& supervisao, bool modoOperador)
{
    const QString recusa = RecusaFechamento(fechamento, supervisao, modoOperador);
    if (!recusa.isEmpty())
        MostrarMensagem(recusa, "Atenção", "OK", AvisoFechamento);
    return recusa.isEmpty();
}

// Reads the current state from the database but takes no lock, so the answer can age as well. A
// closing that is not found gives false without a message.
bool PodeAlterarFechamentoGravado(const QString& recno, bool modoOperador)
{
    const auto r = LinhasTill("select fechamento,supervisao from apurado where recno=" + ColocarAspas(recno));
    return !r.empty() && PodeAlterarFechamento(r.front().at(0), r.front().at(1), modoOperador);
}

// Confirms a closing by writing its difference and the moment in fechamento. With `linhas` the
// difference of each counted line is worked out again first; without it the lines stay as they
// are. Outside the operator mode a second confirmation is accepted until supervision, and replaces
// both the difference and the moment.
bool ConfirmarFechamento(const QString& recno, bool modoOperador, bool linhas)
{
    return AlterarFechamentoTravado(recno, modoOperador, [&](const QStringList& a) {
        // A line nobody counted claims no difference: its system value is not "missing" money.
        for (const QStringList& l :
             !linhas ? std::vector<QStringList>()
                     : LinhasTill("select recno,formapagamento,ifnull(valorsistema,0),valoroperadora from "
                                  "apuradodet "
                                  "where valoroperadora is not null and empresa=" +
                                  ColocarAspas(a.at(2)) + " and NumeroCaixa=" + ColocarAspas(a.at(3)) +
                                  " and Operador=" + ColocarAspas(a.at(4)) +
                                  " and datahora=" + Momento(LerMomento(a.at(5)))))
            ExecutarTill("update apuradodet set valordiferenca=" +
                         ValorSql(DiferencaLinha(l.at(1), l.at(2).toDouble(), l.at(3).toDouble())) +
                         " where recno=" + ColocarAspas(l.at(0)));
        // Uses the balances read under the lock, with null taken as zero, so a closing with no
        // counted balance shows its whole system balance as the difference.
        ExecutarTill("update apurado set diferencavalor=" +
                     ValorSql(DiferencaFechamento(a.at(6).toDouble(), a.at(7).toDouble())) +
                     ",fechamento=" + Momento(AgoraTill()) + " where recno=" + ColocarAspas(recno));
    });
}

// Passes false for the operator mode, since a confirmed closing must still be open to supervision.
// A second supervision is refused, which keeps the first supervisor's name and moment.
bool SupervisionarFechamento(const QString& recno)
{
    return AlterarFechamentoTravado(recno, false, [&](const QStringList&) {
        ExecutarTill("update apurado set supervisao=" + Momento(AgoraTill()) + ",operadorsupervisor=" +
                     ColocarAspas(NomeUsuario) + " where recno=" + ColocarAspas(recno));
    });
}

namespace {
QString Comeca(const QString& coluna, const QString& texto)
{
    return coluna + " like " + ColocarAspas(texto + "%");
}
bool DiaInformado(const QString& data)
{
    // An empty date mask has blanks where the day goes and reads as 0, so it adds no filter.
    // "05/03/2024" reads as 5 and does; the month and year are not looked at here.
    const int dia = data.left(2).trimmed().toInt();
    return dia != 0;
}
} // namespace

// Builds the condition from the fields that are filled in, matching text by its beginning: company
// "Loja" and till "1" give Empresa like 'Loja%' and NumeroCaixa like '1%', which also finds till
// 10. With no field filled the result is empty, and the caller must then leave out the "where".
QString CondicaoFiltroFechamentos(const QString& empresa, const QString& data, const QString& operador,
                                  const QString& caixa)
{
    QStringList partes;
    if (!empresa.trimmed().isEmpty())
        partes << Comeca("Empresa", empresa.trimmed());
    if (DiaInformado(data))
        partes << "Data=" + DataSql(data);
    if (!operador.trimmed().isEmpty())
        partes << Comeca("Operador", operador.trimmed());
    if (!caixa.trimmed().isEmpty())
        partes << Comeca("NumeroCaixa", caixa.trimmed());
    return partes.join(" and ");
}

// Works like CondicaoFiltroFechamentos but for rows of `caixa`, where the day is in DataEmissao.
// An empty result again means no filter.
QString CondicaoFiltroMovimento(const QString& empresa, const QString& documento, const QString& data,
                                const QString& forma, const QString& operador, const QString& caixa)
{
    QStringList partes;
    if (!empresa.trimmed().isEmpty())
        partes << Comeca("Empresa", empresa.trimmed());
    if (!documento.trimmed().isEmpty())
        partes << Comeca("Documento", documento.trimmed());
    if (DiaInformado(data))
        partes << "DataEmissao=" + DataSql(data);
    if (!forma.trimmed().isEmpty())
        partes << Comeca("FormaPagamento", forma.trimmed());
    if (!operador.trimmed().isEmpty())
        partes << Comeca("Operador", operador.trimmed());
    if (!caixa.trimmed().isEmpty())
        partes << Comeca("NumeroCaixa", caixa.trimmed());
    return partes.join(" and ");
}

// Builds the closing's receipt as lines of text about 40 columns wide, or an empty list when the
// closing does not exist. The widths are counted in characters, so the columns line up in a
// fixed-width font only.
QStringList ImpressaoFechamento(const QString& recno, const QString& nomeEmpresa, const QDateTime& agora)
{
    const auto r = LinhasTill("select numerocaixa,operador,inicioturno,fimturno,abertura,fechamento,"
                              "ifnull(saldooperadora,0),empresa from apurado where recno=" +
                              ColocarAspas(recno));
    if (r.empty())
        return {};
    const QStringList& a = r.front();
    // Null and zero dates print as blank, so a closing not yet confirmed shows an empty
    // "Fechamento" field.
    auto dh = [](const QString& t) {
        const QDateTime m = LerMomento(t);
        return m.isValid() && m.date().year() > 1900 ? m.toString("dd/MM/yyyy hh:mm:ss") : QString();
    };
    const QString igual = "  " + QString(40, '=');
    const QString traco = "  " + QString(40, '-');
    QStringList l = {" ",
                     " ",
                     " " + QString(std::max<int>(0, (40 - nomeEmpresa.size()) / 2), ' ') +
                         TirarAcentos(nomeEmpresa),
                     igual,
                     " " + QString(10, ' ') + "Fechamento de Caixa",
                     traco,
                     "  Caixa.....: " + a.at(0) + " - " + a.at(1),
                     "  Emissao...: " + agora.toString("dd/MM/yyyy") + "  Hora : " + agora.toString("hh:mm"),
                     traco,
                     "  Ini turno.: " + dh(a.at(2)),
                     "  Fim turno.: " + dh(a.at(3)),
                     traco,
                     "  Abertura..: " + dh(a.at(4)),
                     "  Fechamento: " + dh(a.at(5)),
                     igual,
                     "  Forma Pagamento        Qtde     Valor   ",
                     traco};
    // The quantity is the system's while the amount is what the operator counted; a line without a
    // count prints as zero. The lines are found by company, till, operator and shift start.
    for (const QStringList& d :
         LinhasTill("select formapagamento,ifnull(qtdesistema,0),ifnull(valoroperadora,0) from apuradodet "
                    "where empresa=" +
                    ColocarAspas(a.at(7)) + " and NumeroCaixa=" + ColocarAspas(a.at(0)) +
                    " and Operador=" + ColocarAspas(a.at(1)) +
                    " and datahora=" + Momento(LerMomento(a.at(2))) + " order by formapagamento")) {
        // The amount is turned into text first because its length sets the padding: names are
        // filled up to 23 columns and amounts are aligned right in 10. "Dinheiro" with 3 entries
        // gets 15 blanks, then "0003".
        const QString valor = ValorCaixaTexto(d.at(2).toDouble());
        l << " " + d.at(0).left(29) + QString(std::max<int>(0, 23 - int(d.at(0).left(23).size())), ' ') +
                 " " + QString::number(d.at(1).toInt()).rightJustified(4, '0') + "  " +
                 QString(std::max<int>(0, 10 - int(valor.size())), ' ') + valor;
    }
    l << traco << "  Saldo Restante Informado.....: " + ValorCaixaTexto(a.at(6).toDouble()) << traco << ""
      << ""
      << ""
      << "   " + QString(39, '-') << "    " + a.at(1) << "    " + agora.toString("dd/MM/yyyy hh:mm:ss");
    for (int i = 0; i < 16; ++i)
        l << "";
    return l;
}

// Rebuilds the consolidated closings of a period in three steps: remove what may be rebuilt,
// create the missing company rows with their lines, then create and fill the "TOTAL" rows. The
// removal must finish for all closings before any row is created, or the clean-up for a later
// closing could delete what an earlier one had just built.
void ConsolidarCaixaMae(const QDateTime& inicio, const QDateTime& fim)
{
    RunInTransaction(ConexaoTill(), [&] {
        // The period's closings stay locked to the end: a consolidation another supervisor runs over
        // them meanwhile is waited for, and everything below is read after its commit. Read before
        // it, its rebuilt rows would pass for ours and lose the lines deleted here.
        const auto fechamentos = LinhasTill(
            "select empresa,data,inicioturno,fimturno from apurado where inicioturno>=" + Momento(inicio) +
            " and fimturno<=" + Momento(fim) + " order by data,empresa for update");
        const QString agora = Momento(AgoraTill());
        // Matches consolidations lying within a closing's limits, not just those with equal
        // limits. Each use adds its own company condition, so the text ends ready for an " and".
        auto dentro = [](const QStringList& f) {
            return " where inicioturno>=" + Momento(LerMomento(f.at(2))) +
                   " and fimturno<=" + Momento(LerMomento(f.at(3)));
        };
        // Clean-up: every "TOTAL" row inside a closing is rebuilt below; an unsupervised consolidation
        // of the company too. Supervised ones stay as they are.
        for (const QStringList& f : fechamentos) {
            for (const QStringList& m :
                 LinhasTill("select recno,empresa,inicioturno from apuradomae" + dentro(f) +
                            " and (Empresa='TOTAL' or (Empresa=" + ColocarAspas(f.at(0)) + " and " +
                            SemData("supervisao") + "))")) {
                ExecutarTill("delete from apuradomae where recno=" + ColocarAspas(m.at(0)));
                // The lines hang on the company and the moment alone: those a supervised consolidation
                // of the same moment shows stay with it.
                const QString linhas = " where datahora=" + Momento(LerMomento(m.at(2))) +
                                       " and empresa=" + ColocarAspas(m.at(1));
                // Asked after the row itself was deleted, so a match here is another consolidation
                // of the same company and moment, one that still needs these lines.
                if (ValorTill("select recno from apuradomae where inicioturno=" +
                              Momento(LerMomento(m.at(2))) + " and empresa=" + ColocarAspas(m.at(1)) +
                              " and not " + SemData("supervisao") + " limit 0,1")
                        .isEmpty())
                    ExecutarTill("delete from apuradomaedet" + linhas);
            }
        }
        for (const QStringList& f : fechamentos) {
            // Several tills of one company can share the same limits. The first creates the row
            // and the others find it here; SomarLinhasMae has by then summed the lines of every
            // operator at that moment. Supervised rows kept by the clean-up are passed over in the
            // same way.
            if (!ValorTill("select recno from apuradomae" + dentro(f) +
                           " and Empresa=" + ColocarAspas(f.at(0)) + " limit 0,1")
                     .isEmpty())
                continue;
            const QString momento = Momento(LerMomento(f.at(2)));
            ExecutarTill("insert into apuradomae (Abertura,Empresa,Data,inicioturno,fimturno) values (" +
                         agora + "," + ColocarAspas(f.at(0)) + "," +
                         DiaSql(QDate::fromString(f.at(1), "yyyy-MM-dd")) + "," + momento + "," +
                         Momento(LerMomento(f.at(3))) + ")");
            const QString recnoMae = QString::number(ConexaoTill().lastInsertId());
            // A moment whose lines a supervised consolidation already holds gets none again: they
            // would be counted twice on it.
            if (ValorTill("select recno from apuradomaedet where Datahora=" + momento +
                          " and Empresa=" + ColocarAspas(f.at(0)) + " limit 0,1")
                    .isEmpty())
                SomarLinhasMae(recnoMae, f.at(0), QDate::fromString(f.at(1), "yyyy-MM-dd"), momento, false);
        }
        // Only the header rows are created here, one for closings that share limits; their lines
        // and balances come in the next loop, once the rows are complete.
        for (const QStringList& f : fechamentos)
            if (ValorTill("select recno from apuradomae" + dentro(f) + " and Empresa='TOTAL' limit 0,1")
                    .isEmpty())
                ExecutarTill("insert into apuradomae (Abertura,Empresa,Data,inicioturno,fimturno) values (" +
                             agora + ",'TOTAL'," + DiaSql(QDate::fromString(f.at(1), "yyyy-MM-dd")) + "," +
                             Momento(LerMomento(f.at(2))) + "," + Momento(LerMomento(f.at(3))) + ")");
        // Each "TOTAL" row of the period holds every operator line of its moment exactly once.
        for (const QStringList& t : LinhasTill(
                 "select recno,data,inicioturno from apuradomae where inicioturno>=" + Momento(inicio) +
                 " and fimturno<=" + Momento(fim) + " and Empresa='TOTAL'")) {
            // Two "TOTAL" rows with the same start share their lines, as these are tied to the
            // moment alone. Deleting before each sum keeps the second pass from doubling what the
            // first inserted.
            const QString momento = Momento(LerMomento(t.at(2)));
            ExecutarTill("delete from apuradomaedet where datahora=" + momento + " and empresa='TOTAL'");
            SomarLinhasMae(t.at(0), "TOTAL", QDate::fromString(t.at(1), "yyyy-MM-dd"), momento, true);
        }
    });
}

// Supervises a consolidation once each of its lines has been counted. The result is the payment
// form of the first uncounted line, so the caller can point to it. An empty result also covers a
// missing or already supervised consolidation, so success must be read from `feito`.
QString SupervisionarCaixaMae(const QString& recno, bool& feito)
{
    feito = false;
    enum class Recusa { Nenhuma, Supervisionado, Faltando };
    Recusa recusa = Recusa::Nenhuma;
    // The consolidation is read under its row's lock and written in the same unit: a supervision
    // or a counted balance another till commits meanwhile is seen here, never written over.
    const QString falta = RunInTransaction(ConexaoTill(), [&]() -> QString {
        // Both outcomes are set again inside the unit, so nothing from an earlier run of it could
        // remain if it were run more than once.
        feito = false;
        recusa = Recusa::Nenhuma;
        const auto r = LinhasTill(
            "select empresa,inicioturno,supervisao,ifnull(saldosistema,0),ifnull(saldooperadora,0) "
            "from apuradomae where recno=" +
            ColocarAspas(recno) + " for update");
        if (r.empty())
            return {};
        const QStringList& m = r.front();
        if (Preenchida(m.at(2))) {
            recusa = Recusa::Supervisionado;
            return {};
        }
        // Null means nobody counted the line; a counted zero is a valid answer and does not hold
        // up supervision. The ordering makes the form reported the first one alphabetically.
        const QString faltando =
            ValorTill("select formapagamento from apuradomaedet where empresa=" + ColocarAspas(m.at(0)) +
                      " and datahora=" + Momento(LerMomento(m.at(1))) +
                      " and valoroperadora is null order by formapagamento limit 0,1");
        if (!faltando.isEmpty()) {
            recusa = Recusa::Faltando;
            return faltando;
        }
        // The difference is worked out and stored together with the supervision, because
        // GravarResumoFechamento saves the counted balance without it.
        ExecutarTill("update apuradomae set diferencavalor=" +
                     ValorSql(DiferencaFechamento(m.at(3).toDouble(), m.at(4).toDouble())) + ",supervisao=" +
                     Momento(AgoraTill()) + ",operadorsupervisor=" + ColocarAspas(NomeUsuario) +
                     " where recno=" + ColocarAspas(recno));
        feito = true;
        return {};
    });
    if (recusa == Recusa::Supervisionado)
        MostrarMensagem(NomeUsuario + " este Caixa Mãe já foi fechado impossível fazer alterações !!!",
                        "Atenção", "OK", AvisoFechamento);
    else if (recusa == Recusa::Faltando)
        MostrarMensagem(NomeUsuario + " ainda existem lançamentos a serem conferidos !!!", "Atenção", "OK",
                        AvisoFechamento);
    return falta;
}

// Gives the condition that picks a reviewed shift's entries from `caixa`. The lists of entries and
// the balance per form both use it, so they cover the same period, tills and companies.
QString CondicaoTurnoRevisao(const TurnoRevisao& t)
{
    // The end minute whole, as the closing counted it: an entry at hh:mm:40 of the last minute is on
    // the closing's lines and so in its lists and balance too.
    const QString limites = "DataHoraEmissao>=" + Momento(t.inicio) +
                            " and DataHoraEmissao<=" + Momento(AoMinuto(t.fim).addSecs(59));
    // A consolidation spans operators and tills: it is narrowed by company, and "TOTAL" by nothing
    // but the period. An operator's closing is narrowed by cashier and till instead.
    if (t.mae)
        return t.empresa == "TOTAL" ? limites : "Empresa=" + ColocarAspas(t.empresa) + " and " + limites;
    return "Operador=" + ColocarAspas(t.operador) + " and " + limites +
           " and NumeroCaixa=" + ColocarAspas(t.caixa);
}

// `forma` counts only for the list by payment form; the withdrawal, cash-in and exchange lists go
// by the tag at the start of Formapagamento. Ordering by value puts the largest negative amounts
// first.
QString SqlEntradasRevisao(ListaEntradas lista, const TurnoRevisao& turno, const QString& forma)
{
    const QString tag = lista == ListaEntradas::Retiradas  ? "Formapagamento like '( - )%'"
                        : lista == ListaEntradas::Entradas ? "Formapagamento like '( + )%'"
                        : lista == ListaEntradas::Trocas   ? "Formapagamento like '( # )%'"
                                                           : "Formapagamento=" + ColocarAspas(forma);
    return "select * from caixa where " + tag + " and " + CondicaoTurnoRevisao(turno) + " order by valor";
}

// Sums the shift's entries by means of payment into a temporary table and returns its name. The
// table exists only on this connection, so it must be read through the same one, and the caller
// has to release it with DescartarSaldoPorForma.
QString CriarSaldoPorForma(const TurnoRevisao& turno)
{
    const QString primeira = NomeTabelaTemporaria();
    const QString segunda = NomeTabelaTemporaria();
    ExecutarTill("drop table if exists " + primeira);
    // The entries are copied first because the next step rewrites their payment form, and `caixa`
    // itself must not change.
    ExecutarTill("create temporary table " + primeira + " select vendedor,Formapagamento,valor from caixa " +
                 " where " + CondicaoTurnoRevisao(turno));
    // Tagged movements keep their real means of payment in Vendedor, so it replaces the tag before
    // grouping. A "( + )" entry of 20.00 with Vendedor "Dinheiro" and a sale of 30.00 in
    // "Dinheiro" then make one row of 50.00.
    ExecutarTill("update " + primeira + " set FormaPagamento=Vendedor where substring(formapagamento,1,1)=" +
                 ColocarAspas("(") + " or substring(formapagamento,1,1)=" + ColocarAspas(" "));
    ExecutarTill("drop table if exists " + segunda);
    ExecutarTill("create temporary table " + segunda + " select Formapagamento, SUM(valor) as valor from " +
                 primeira + " group by Formapagamento");
    ExecutarTill("drop table if exists " + primeira);
    return segunda;
}

// An empty name is ignored and a table already dropped is no error, so this may be called more
// than once or when no table was created.
void DescartarSaldoPorForma(const QString& tabela)
{
    if (!tabela.isEmpty())
        ExecutarTill("drop table if exists " + tabela);
}

namespace {
// Runs `alteracao` in one unit with the closing's row locked and its state read under the lock.
template <typename Alteracao>
bool AlterarRevisaoTravada(const QString& recno, bool modoOperador, bool mae, Alteracao&& alteracao)
{
    // An operator's closing follows the rules of AlterarFechamentoTravado. A consolidation has no
    // confirmation step here, so supervision alone closes it and `modoOperador` plays no part.
    if (!mae)
        return AlterarFechamentoTravado(recno, modoOperador, [&](const QStringList&) { alteracao(); });
    const auto supervisionado = RunInTransaction(ConexaoTill(), [&]() -> std::optional<bool> {
        const auto r = LinhasTill("select supervisao from apuradomae where recno=" + ColocarAspas(recno) +
                                  " for update");
        // No value means the consolidation does not exist, true that it is already supervised, and
        // false that the change ran; the caller sees true in the last case only.
        if (r.empty())
            return std::nullopt;
        if (Preenchida(r.front().at(0)))
            return true;
        alteracao();
        return false;
    });
    if (supervisionado && *supervisionado)
        MostrarMensagem(NomeUsuario + " este Caixa Mãe já foi fechado impossível fazer alterações !!!",
                        "Atenção", "OK", AvisoFechamento);
    return supervisionado && !*supervisionado;
}
} // namespace

// An early check without a lock, for use before asking the user something. AlterarRevisaoTravada
// repeats it when the change is written.
bool PodeAlterarRevisao(const QString& recno, bool modoOperador, bool mae)
{
    if (!mae)
        return PodeAlterarFechamentoGravado(recno, modoOperador);
    const auto r = LinhasTill("select supervisao from apuradomae where recno=" + ColocarAspas(recno));
    if (r.empty())
        return false;
    if (Preenchida(r.front().at(0))) {
        MostrarMensagem(NomeUsuario + " este Caixa Mãe já foi fechado impossível fazer alterações !!!",
                        "Atenção", "OK", AvisoFechamento);
        return false;
    }
    return true;
}

// Saves what was counted on one line along with its difference, so the two stay in step. The
// result tells whether the closing accepted changes; it is also true when the line itself was no
// longer found.
bool GravarContadoLinha(const QString& recnoFechamento, const QString& recnoLinha, const QString& contado,
                        bool modoOperador, bool mae)
{
    const QString tabela = mae ? "apuradomaedet" : "apuradodet";
    return AlterarRevisaoTravada(recnoFechamento, modoOperador, mae, [&] {
        const auto l = LinhasTill("select formapagamento,ifnull(valorsistema,0) from " + tabela +
                                  " where recno=" + ColocarAspas(recnoLinha));
        if (l.empty())
            return;
        // A blank field makes the line uncounted again, which is not the same as zero.
        // ConfirmarFechamento skips such a line, and SupervisionarCaixaMae will not pass while one
        // remains; a typed 0 counts as an answer and gets a difference.
        if (contado.trimmed().isEmpty()) {
            ExecutarTill("update " + tabela + " set valoroperadora=null,valordiferenca=null where recno=" +
                         ColocarAspas(recnoLinha));
            return;
        }
        const double valor = TextoParaValor(contado);
        ExecutarTill("update " + tabela + " set valoroperadora=" + ValorSql(valor) + ",valordiferenca=" +
                     ValorSql(DiferencaLinha(l.front().at(0), l.front().at(1).toDouble(), valor)) +
                     " where recno=" + ColocarAspas(recnoLinha));
    });
}

// Checks first so the user is not asked about a closing that cannot change, and checks again under
// the lock because its state may change while the question is on screen.
bool ExcluirLinhaFechamento(const QString& recnoFechamento, const QString& recnoLinha, bool modoOperador,
                            bool mae)
{
    if (!PodeAlterarRevisao(recnoFechamento, modoOperador, mae))
        return false;
    if (MostrarMensagem(DoOperador(", Deseja Excluir este Registro ?"), "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return false;
    return AlterarRevisaoTravada(recnoFechamento, modoOperador, mae, [&] {
        ExecutarTill("delete from " + QString(mae ? "apuradomaedet" : "apuradodet") +
                     " where recno=" + ColocarAspas(recnoLinha));
    });
}

// Stores the counted balance and the note without touching the difference. That is worked out from
// the saved balance on confirmation, or on supervision for a consolidation.
bool GravarResumoFechamento(const QString& recno, double saldoOperadora, const QString& observacao,
                            bool modoOperador, bool mae)
{
    return AlterarRevisaoTravada(recno, modoOperador, mae, [&] {
        ExecutarTill("update " + QString(mae ? "apuradomae" : "apurado") +
                     " set saldooperadora=" + ValorSql(saldoOperadora) +
                     ",observacao=" + ColocarAspas(observacao) + " where recno=" + ColocarAspas(recno));
    });
}

// Builds the list query from a condition such as CondicaoFiltroFechamentos returns; an empty one
// lists the whole table. `condicao` goes into the SQL as it stands, so its values must already be
// quoted.
QString SqlOrdenarFechamentos(const QString& condicao, const QString& coluna, bool mae)
{
    // Only the grid's own columns sort: a title is never outside text.
    static const QStringList colunas = {"empresa",    "numerocaixa",       "operador",    "data",
                                        "abertura",   "fechamento",        "inicioturno", "fimturno",
                                        "supervisao", "operadorsupervisor"};
    // Case is ignored, so the title "Operador" sorts by operador. A title not in the list, or an
    // empty one, falls back to data.
    const QString c = colunas.contains(coluna.toLower()) ? coluna.toLower() : QStringLiteral("data");
    const QString tabela = mae ? "apuradomae" : "apurado";
    return "Select * from " + tabela + (condicao.isEmpty() ? QString() : " where " + condicao) +
           " order by " + c + ",empresa";
}
