/*
 * Reads what the account pages show for a customer, works out rates, balances and projected
 * amounts, and writes back the commercial address and the projected fine. The queries find the
 * customer by `fantasia`, except the pets, which go by customer id. The arithmetic is kept in
 * functions without a connection; ProjetarMulta applies ValorProjetado to the stored entries
 * inside a transaction. Null amounts read from the database count as 0.
 */
#include "account/paginas_conta.h"

#include "account/baixa_cliente.h"

#include "core/business/dinheiro.h"

#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

#include <QDateTime>

namespace {

// The columns the paid grid may be ordered by (the grid's own).
const QStringList ColunasPago = {"documento",     "datadocumento", "formapagamento", "datavencimento",
                                 "valorprevisto", "datapagamento", "valorreal"};

} // namespace

std::optional<ResultSet> PagamentosCliente(Connection& conexao, const QString& fantasia,
                                           const QString& coluna)
{
    const QString base = "select documento,datadocumento,formapagamento,datavencimento,valorprevisto,"
                         "datapagamento,valorreal from recpag where cliente=" +
                         ColocarAspas(fantasia) + " and Tipo=" + ColocarAspas("4");
    // Only this default view leaves out payments without a value and stops at 50 rows; naming a
    // column drops both restrictions.
    if (coluna.isEmpty())
        return conexao.query(base + " and valorreal>0 order by datapagamento desc limit 0,50");
    const QString c = coluna.trimmed().toLower();
    // The name is joined into the SQL as it stands, so only the grid's own columns pass. The
    // caller can tell this refusal from a customer with no payments, which gives an empty result.
    if (!ColunasPago.contains(c))
        return std::nullopt;
    return conexao.query(base + " order by " + c);
}

QString SituacaoPagamento(const QDate& pagamento, const QDate& vencimento)
{
    if (!pagamento.isValid() || !vencimento.isValid())
        return {};
    // Negative when paid before the due date: due on the 10th and paid on the 7th gives -3, shown
    // as "Ótimo   = 0003". The padding does not cut, so more than 9999 days print in full.
    const qint64 dias = vencimento.daysTo(pagamento);
    const auto quatro = [](qint64 n) { return QString::number(n).rightJustified(4, '0'); };
    if (dias < 0)
        return "Ótimo   = " + quatro(-dias);
    if (dias == 0)
        return "Pontual = 0000";
    return "Atraso  = " + quatro(dias);
}

ResultSet ContatosCliente(Connection& conexao, const QString& fantasia)
{
    return conexao.query("select contato,cargo,aniversario,telefone,bairro from contat where fantasia=" +
                         ColocarAspas(fantasia) + " order by contato");
}

ResultSet CreditosCliente(Connection& conexao, const QString& fantasia)
{
    return conexao.query("select data,motivo,valor from creditos where fantasia=" + ColocarAspas(fantasia) +
                         " order by data desc limit 0,100");
}

double SaldoCreditosCliente(Connection& conexao, const QString& fantasia)
{
    const ResultSet r =
        conexao.query("select credito from cliente where fantasia=" + ColocarAspas(fantasia) + " limit 1");
    return r.rows.empty() ? 0 : r.rows[0][0].value_or("0").toDouble();
}

// A partly used bonus belongs to both lists: with a bonus of 10 and 4 used, it shows among the
// available ones and among the used ones.
ResultSet BonusCliente(Connection& conexao, const QString& fantasia, bool usados)
{
    return conexao.query(
        "select empresa,numero,dataprocessado,valorbonus,dataconverssao,valorutilizado,numeroutilizado from "
        "clientefidelidade where fantasia=" +
        ColocarAspas(fantasia) +
        (usados ? " and valorutilizado>0 order by dataconverssao desc"
                : " and valorutilizado<valorbonus order by dataprocessado desc"));
}

// The conditions match those of BonusCliente, so the total agrees with the listed rows; a bonus of
// 10 with 4 used adds 6 to one total and 4 to the other. Change both together.
double TotalBonusCliente(Connection& conexao, const QString& fantasia, bool usados)
{
    const ResultSet r = conexao.query(
        QString(usados ? "select sum(valorutilizado)" : "select sum(valorbonus-valorutilizado)") +
        " from clientefidelidade where fantasia=" + ColocarAspas(fantasia.trimmed()) +
        (usados ? " and valorutilizado>0" : " and valorutilizado<valorbonus"));
    // A sum over no rows still returns one row, holding null, hence the "0" as well as the test
    // for no rows.
    return r.rows.empty() ? 0 : Centavos(r.rows[0][0].value_or("0").toDouble());
}

ResultSet AnimaisCliente(Connection& conexao, const QString& idCliente)
{
    return conexao.query(
        "select nome,nascimento,sexo,raca,falecimento,pelagem,especie,foto from petanimal where id_cliente=" +
        ColocarAspas(idCliente) + " order by nome");
}

// All five fields are overwritten, so an empty one in `e` clears what was stored.
void GravarEnderecoComercial(Connection& conexao, const QString& recno, const EnderecoComercial& e)
{
    conexao.execute("update cliente set enderecocomercial=" + ColocarAspas(e.endereco) +
                    ",complementocomercial=" + ColocarAspas(e.complemento) +
                    ",cepcomercial=" + ColocarAspas(e.cep) + ",cidadecomercial=" + ColocarAspas(e.cidade) +
                    ",bairrocomercial=" + ColocarAspas(e.bairro) + " where recno=" + ColocarAspas(recno));
}

// A negative rate on the customer means no fine, while 0 means none of its own. With 0 on the
// customer and a default of 2, a box showing 0 gives 2 and a box showing 3 keeps 3.
double MultaDaConta(double multaCliente, double multaNaTela, double padrao)
{
    if (multaCliente > 0)
        return multaCliente;
    if (multaCliente < 0)
        return 0;
    return multaNaTela == 0 ? padrao : multaNaTela;
}

double JurosDaConta(double jurosCliente, double padrao)
{
    if (jurosCliente > 0)
        return jurosCliente;
    return jurosCliente < 0 ? 0 : padrao;
}

// Credit is measured against the corrected total but the over-limit flag against the open one.
// With limit 100, open 90 and corrected 120, `disponivel` is -20 and `estourado` stays false.
SaldosConta CalcularSaldosConta(double limite, double aberto, double corrigido)
{
    SaldosConta s;
    s.aberto = Centavos(aberto);
    s.corrigido = Centavos(corrigido);
    s.disponivel = Centavos(limite - s.corrigido);
    // Compared in whole cents so that fractions do not count: an open total of 100.004 against a
    // limit of 100 is 10000 against 10000, not over.
    s.estourado = limite > 0 && qRound64(limite * 100) < qRound64(aberto * 100);
    return s;
}

double ValorProjetado(double valor, const QDate& vencimento, const QDate& hoje, double multa, double juros)
{
    // Interest needs a due date strictly before today: due on the 1st, on the 11th it counts 10
    // days. An entry due today, or with an invalid date, takes the path below with no interest.
    if ((juros > 0 || multa > 0) && vencimento.isValid() && vencimento < hoje)
        return ValorComMultaEJuros(valor, multa, juros, vencimento.daysTo(hoje));
    return ValorComMultaEJuros(valor, multa, 0, 0);
}

// The result replaces `valorprevisto`, which is also the starting amount, so a later projection
// builds on this one. Entries not found as kind 2 or 8 are skipped and not counted.
int ProjetarMulta(Connection& conexao, const QStringList& recnos, const QDate& hoje, double multa,
                  double juros, const QString& operador, const QDateTime& agora)
{
    int n = 0;
    RunInTransaction(conexao, [&] {
        // Reset inside the block so that the count belongs to this run of it alone.
        n = 0;
        for (const QString& recno : recnos) {
            // Read under the lock: a settlement elsewhere meanwhile leaves the entry alone.
            const ResultSet r = conexao.query(
                "select valorprevisto,datavencimento from recpag where recno=" + ColocarAspas(recno) +
                " and (tipo=" + ColocarAspas("2") + " or tipo=" + ColocarAspas("8") + ") for update");
            if (r.rows.empty())
                continue;
            const double valor = r.rows[0][0].value_or("0").toDouble();
            // A null or unreadable date becomes an invalid QDate, which ValorProjetado treats as
            // not overdue.
            const QDate vencimento = QDate::fromString(r.rows[0][1].value_or(QString()), "yyyy-MM-dd");
            conexao.execute("update recpag set valorprevisto=" +
                            NumeroSqlConta(ValorProjetado(valor, vencimento, hoje, multa, juros)) +
                            ",operador=" + ColocarAspas(operador) +
                            ",datahoraatualizado=" + ColocarAspas(agora.toString("yyyy-MM-dd HH:mm:ss")) +
                            " where recno=" + ColocarAspas(recno));
            ++n;
        }
    });
    return n;
}
