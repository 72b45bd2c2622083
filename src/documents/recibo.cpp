/*
 * Builds a payment receipt from entries of `recpag` and settles the open ones. MontaRecibo starts
 * a Recibo from scratch, checks that the person is registered and sums the entries;
 * CompletarRecibo then adds the customer's lines and the logo, relying on the name, the kind and
 * the entries set before it. The text methods read only that state and never query the database.
 * BaixarRecibo writes back, working out fine and interest entry by entry with the same Acrescimos
 * that MontaRecibo sums. Where one company or history must stand for several entries, the last one
 * loaded is taken.
 */
#include "documents/recibo.h"
#include "core/business/dinheiro.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/session/globais.h"
#include "platform/sql/dataset.h"

#include "core/text/conversoes.h"
#include "core/text/valor_extenso.h"
#include "platform/sql/transaction.h"

namespace {

// A missing row and an SQL null both read as an empty string, so callers can parse the result
// without checking first. The row is tested before the column is touched; the column itself must
// be one the query selected.
QString CampoRecibo(const ResultSet& r, int linha, int coluna)
{
    return r.rows.size() > size_t(linha) && r.rows[linha][coluna] ? *r.rows[linha][coluna] : QString();
}

// What an overdue open entry adds: the fine once and the interest a day since it fell due.
void Acrescimos(const Recibo& r, const LancamentoRecibo& l, double base, double& multa, double& juros)
{
    multa = juros = 0;
    // An entry without a readable due date, or due today or later, adds nothing; both outputs are
    // already zeroed at this point.
    if (!l.vencimento.isValid() || !(l.vencimento < r.hoje))
        return;
    // Both rates are percentages. With a fine of 2 on a base of 200 the result is 4, however late
    // the entry is.
    if (r.pctMulta > 0)
        multa = r.pctMulta * base / 100;
    // Simple interest, not compounded: 0.1 a day on 200, ten days late, gives 0.1 * 200 * 10 / 100
    // = 2.
    if (r.pctJuros > 0)
        juros = r.pctJuros * base * double(l.vencimento.daysTo(r.hoje)) / 100;
}

} // namespace

// To the cent as the amount in words takes it (halves up, read from the typed digits), so the
// figure and its words never differ: 0,995 is 1,00 and "UM REAL" on both.
QString MoedaRecibo(double v)
{
    // The Brazilian locale puts a comma before the cents and points between thousands, so 1234.5
    // prints as 1.234,50.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(CentavosMeioAcima(v), 'f', 2);
}

QString Recibo::corpo(const QString& moeda) const
{
    // With several entries only the last one's history is quoted, while the amount is the total of
    // them all.
    const QString historico = lancamentos.empty() ? QString() : lancamentos.back().historico;
    const QString valor = (moeda.isEmpty() ? SimboloMoeda : moeda) + " " + MoedaRecibo(total()) + " (" +
                          ValorPorExtenso(total()) + ")";
    // On a payable the person named signs as the receiver and the company is the payer, so the
    // roles in the sentence swap. The signer is taken from the last entry's `cliente`, and from
    // `nome` only when no entry was loaded.
    if (fornecedor)
        return "Eu, " + (lancamentos.empty() ? nome : lancamentos.back().cliente) + ", Recebi de " +
               empresaNome + " a importância de " + valor + " referente a " + historico + ".";
    return "Recebemos de " + nome + " a importância de " + valor + " referente a " + historico + ".";
}

double Recibo::jurosPelaTaxa(double pct) const
{
    if (pct <= 0)
        return 0;
    // The days count only when there is exactly one entry and it is overdue and unpaid. At a rate
    // of 0.1 on 200, ten days late, that gives 2; the same rate over a principal of 200 made of
    // several entries gives 0.2, since they share no single due date.
    if (lancamentos.size() == 1) {
        const LancamentoRecibo& l = lancamentos.front();
        if (l.vencimento.isValid() && l.vencimento < hoje && !l.pagamento.isValid())
            return pct * l.bruto * double(l.vencimento.daysTo(hoje)) / 100;
    }
    return pct * principal / 100;
}

QString Recibo::corpoCompleto(bool dadosCliente) const
{
    // A payable never shows customer lines, and an empty list means the customer was not found or
    // CompletarRecibo has not run; either way the sentence stands alone.
    if (!dadosCliente || fornecedor || linhasCliente.isEmpty())
        return corpo();
    return linhasCliente.join('\n') + '\n' + corpo();
}

QString Recibo::corpoImpresso(const QString& textoTela, bool dadosCliente) const
{
    // Takes the text as the dialog holds it instead of calling corpo() again, so whatever the user
    // changed there is what prints.
    if (!dadosCliente || fornecedor || linhasClienteImpressas.isEmpty())
        return textoTela;
    return textoTela + '\n' + linhasClienteImpressas.join('\n') + '\n' + linhaDocumento;
}

void CompletarRecibo(Connection& rede, Recibo& r)
{
    // Cleared first so that a second call on the same receipt does not append the lines twice.
    r.linhasCliente.clear();
    r.linhasClienteImpressas.clear();
    if (!r.fornecedor) {
        const ResultSet c = rede.query("select endereco,bairro,enderecocob,bairrocob,nome,foneresidencial,"
                                       "fonecomercial from cliente where fantasia=" +
                                       ColocarAspas(r.nome));
        if (!c.rows.empty()) {
            // The index follows the order of the select: 0 and 1 the address and district, 2 and 3
            // those for collection, 4 the name, 5 and 6 the home and business phones. A null reads
            // as empty, so the tests below drop a line whose field is null or blank.
            auto v = [&c](int i) { return c.rows.front()[i].value_or(QString()).trimmed(); };
            for (QStringList* linhas : {&r.linhasCliente, &r.linhasClienteImpressas}) {
                // One loop fills both lists because they share the address lines. They differ in
                // the phones: the printed list puts the business phone beside the collection name,
                // the dialog's list gives each phone a line of its own. Both begin with an empty
                // line, which sets the block apart from the sentence when the text is joined.
                const bool impressa = linhas == &r.linhasClienteImpressas;
                *linhas << QString();
                if (!v(0).isEmpty())
                    *linhas << "Endereço:" + v(0) + " Bairro:" + v(1);
                if (!v(2).isEmpty()) {
                    *linhas << (impressa ? "Nome :" + v(4) + " Tel.:" + v(6) : "Nome :" + v(4));
                    *linhas << "Endereço:" + v(2) + " Bairro:" + v(3);
                }
                if (!impressa) {
                    if (!v(5).isEmpty())
                        *linhas << "Tel. Res:" + v(5);
                    if (!v(6).isEmpty())
                        *linhas << "Tel. Com:" + v(6);
                }
            }
        }
    }
    const QString empresa = r.lancamentos.empty() ? QString() : r.lancamentos.back().empresa;
    Dataset logo(&rede);
    AbrirSql(logo, &rede, "select logomarca from empresa where descricao=" + ColocarAspas(empresa));
    // No row, a null and an empty image all end as an empty array, which is what triggers the
    // fallback query below.
    r.logo = logo.isEmpty() || logo.field(0).isNull() ? QByteArray() : logo.field(0).asBytes();
    if (r.logo.isEmpty()) {
        AbrirSql(logo, &rede, "select logomarca from configgeral limit 1");
        r.logo = logo.isEmpty() || logo.field(0).isNull() ? QByteArray() : logo.field(0).asBytes();
    }
}

QString Recibo::linhaPagamento() const
{
    // A single entry still open has no payment date and shows today, as several entries do.
    const QDate data = lancamentos.size() == 1 && lancamentos.front().pagamento.isValid()
                           ? lancamentos.front().pagamento
                           : hoje;
    return "Pagamento:" + data.toString("dd/MM/yyyy");
}

QString MontaRecibo(Connection& rede, const QString& nome, const QString& tipo, const QStringList& recnos,
                    const QDate& hoje, double pctMulta, double pctJuros, Recibo& r)
{
    // Nothing of an earlier receipt survives, including amounts typed into taxas, outros or
    // protesto. The reset comes before the checks, so even a refused name leaves the receipt
    // emptied.
    r = Recibo{};
    r.nome = nome;
    r.hoje = hoje;
    r.pctMulta = pctMulta;
    r.pctJuros = pctJuros;
    // The codes 1, 3, 5 and 6 are payables. The empty type is excluded by hand because contains()
    // is true for an empty string.
    r.fornecedor = !tipo.isEmpty() && QString("1356").contains(tipo);
    const QString q = ColocarAspas(nome);
    // The CPF wins when it is filled in; otherwise the CNPJ is shown. Both queries that use this
    // must select cpf first and cgc second.
    auto documento = [](const ResultSet& p) {
        const QString cpf = CampoRecibo(p, 0, 0);
        return cpf.trimmed().isEmpty() ? "CNPJ:" + CampoRecibo(p, 0, 1) : "CPF:" + cpf;
    };
    if (!r.fornecedor) {
        const ResultSet c = rede.query("select cpf,cgc from cliente where fantasia=" + q);
        if (c.rows.empty())
            return ", Cliente [" + nome +
                   "] não Cadastrado, use F3 para Pesquisar Clientes. É necessário que o Cliente Esteja "
                   "Cadastrado para emissão do Recibo.";
        r.linhaDocumento = documento(c);
    } else {
        const ResultSet f = rede.query("select cpf,cgc from fornec where fantasia=" + q);
        if (!f.rows.empty()) {
            r.linhaDocumento = documento(f);
        } else {
            // A payable may also go to an employee, so `vendedor` is tried once `fornec` has no
            // such name. Only the CPF is read there.
            const ResultSet v = rede.query("select cpf from vendedor where nome=" + q);
            if (v.rows.empty())
                return ", Fornecedor / Funcionário [" + nome +
                       "] não Cadastrado, use tecla de atalho para Pesquisar. É necessário que esteja "
                       "cadastrado "
                       "para emissão do Recibo.";
            r.linhaDocumento = "CPF:" + CampoRecibo(v, 0, 0);
        }
    }
    // Judged by the selection, not by what is found below, so two selected entries lock the
    // surcharges even if one of them no longer exists.
    r.travado = recnos.size() > 1;
    for (const QString& recno : recnos) {
        const ResultSet e = rede.query(
            "select r.recno,r.cliente,r.documento,r.nf,r.numerodocumento,r.historico,r.formapagamento,r.tipo,"
            "r.empresa,r.datavencimento,r.datapagamento,r.valorprevisto,r.valorreal,coalesce(f.administracao,"
            "0) "
            "from recpag r left join formapag f on f.descricao=r.formapagamento where r.recno=" +
            ColocarAspas(recno));
        // An entry deleted since it was selected is left out without a message.
        if (e.rows.empty())
            continue;
        LancamentoRecibo l;
        l.recno = CampoRecibo(e, 0, 0);
        l.cliente = CampoRecibo(e, 0, 1);
        l.documento = CampoRecibo(e, 0, 2);
        l.nf = CampoRecibo(e, 0, 3);
        l.numeroDocumento = CampoRecibo(e, 0, 4);
        l.historico = CampoRecibo(e, 0, 5);
        l.forma = CampoRecibo(e, 0, 6);
        l.tipo = CampoRecibo(e, 0, 7);
        l.empresa = CampoRecibo(e, 0, 8);
        // The first ten characters are the date, without any time part. An empty or unreadable
        // text gives an invalid date, which the rest of the code takes as no due date, or as not
        // yet paid.
        l.vencimento = QDate::fromString(CampoRecibo(e, 0, 9).left(10), Qt::ISODate);
        l.pagamento = QDate::fromString(CampoRecibo(e, 0, 10).left(10), Qt::ISODate);
        l.previsto = CampoRecibo(e, 0, 11).toDouble();
        l.real = CampoRecibo(e, 0, 12).toDouble();
        const double taxa = CampoRecibo(e, 0, 13).toDouble();
        // Undoes the fee the payment method deducts: 97 left after a fee of 3 % becomes 97 * 100 /
        // 97 = 100. The upper bound keeps the divisor above zero.
        const auto bruto = [taxa](double v) { return taxa > 0 && taxa < 100 ? v * 100 / (100 - taxa) : v; };
        // An entry with an amount already received counts at that amount and gets no fine or
        // interest; it also locks the surcharges. The others count at the expected amount, with
        // their surcharges kept apart from the principal.
        if (l.real > 0) {
            r.travado = true;
            r.principal += bruto(l.real);
        } else {
            l.bruto = bruto(l.previsto);
            double multa = 0, juros = 0;
            Acrescimos(r, l, l.bruto, multa, juros);
            r.multa += multa;
            r.juros += juros;
            r.principal += l.bruto;
        }
        r.lancamentos.push_back(l);
    }
    const QString empresa = r.lancamentos.empty() ? QString() : r.lancamentos.back().empresa;
    const ResultSet emp =
        rede.query("select coalesce(nullif(empresanomecompleto,''),descricao) from empresa where descricao=" +
                   ColocarAspas(empresa));
    r.empresaNome = CampoRecibo(emp, 0, 0);
    return {};
}

bool BaixarRecibo(Connection& rede, const Recibo& r, bool baixar, const QString& cheque,
                  const QString& operador)
{
    // One transaction spans the whole loop, so a failure on the third entry also takes back the
    // first two.
    Transaction unidade(rede);
    for (const LancamentoRecibo& l : r.lancamentos) {
        if (l.pagamento.isValid())
            continue; // a settled entry is neither settled again nor changed
        QString sql = "update recpag set numerodocumento=" + ColocarAspas(cheque);
        if (baixar) {
            // Worked out again for this entry, because the fine and interest held by the receipt
            // are sums over all its entries and cannot be split back.
            double multa = 0, juros = 0;
            Acrescimos(r, l, l.previsto, multa, juros);
            // Adding 2 turns an open type into its paid one: 1 becomes 3 and 2 becomes 4.
            sql += ",datapagamento=" + ColocarAspas(r.hoje.toString("yyyy-MM-dd")) +
                   ",tipo=" + ColocarAspas(QString::number(l.tipo.toInt() + 2)) +
                   // What the receipt says was paid: to the cent, as it prints it (33,33 with
                   // a fine of 2 % is 34,00, never 33,9966).
                   ",valorreal=" + ValorSql(CentavosMeioAcima(l.previsto + multa + juros)) +
                   ",operador=" + ColocarAspas(operador);
        }
        // Only while it is still open: another workstation's settlement in between voids the lot.
        // An open entry's date is null, or the zero date older screens and imports leave.
        sql += " where recno=" + ColocarAspas(l.recno) +
               " and (datapagamento is null or datapagamento<'1900-01-02')";
        // Anything but one changed row stops a settlement. When only the cheque number is being
        // stored, an entry that changes no row is passed over and the loop goes on.
        if (rede.execute(sql) != 1 && baixar) {
            unidade.rollback();
            return false;
        }
        if (baixar)
            GravarLogNaUnidade(rede, "Baixa Pagamento",
                               "Baixa via Recibo, Registro=" + l.recno + " Cliente=" + l.cliente);
    }
    unidade.commit();
    return true;
}
