/*
 * Gathers what is needed to print a customer contract: the model chosen from a list, the customer,
 * the clauses and, for the last model, one sale. The item text carries the model number, which
 * ModeloDoItem recovers and the other functions use to pick a template or a column.
 * ConsultasContrato only builds statement texts, and the caller runs them. Missing rows and null
 * columns come back as empty texts rather than errors.
 */
#include "account/contrato_cliente.h"

#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

// A number outside 1..4, such as the 0 of ModeloDoItem, gives an empty name. The table needs one
// entry per model if ModelosContrato grows.
QString ModeloImpressaoContrato(int modelo)
{
    static const char* const modelos[] = {"contratocab1-20012023.fr3", "contrato2-20012023.fr3",
                                          "contrato3-17012017.fr3", "contrato4-17022017.fr3"};
    return modelo >= 1 && modelo <= ModelosContrato ? QString::fromLatin1(modelos[modelo - 1]) : QString();
}

QStringList ItensContrato(Connection& rede)
{
    const ResultSet r = rede.query(
        "select Contrato1nome,Contrato2nome,Contrato3nome,Contrato4nome from configpramvex limit 0,1");
    QStringList itens;
    // One item per model is listed even when the configuration has no row, so the list keeps its
    // length and numbering.
    for (int n = 0; n < ModelosContrato; ++n) {
        const QString nome = r.rows.empty() ? QString() : r.rows[0][size_t(n)].value_or(QString());
        // Blankness is judged on the trimmed name, but the name is written as stored.
        itens << " " + QString::number(n + 1) + " - " + (nome.trimmed().isEmpty() ? " configure nome" : nome);
    }
    return itens;
}

int ModeloDoItem(const QString& item)
{
    for (int n = 1; n <= ModelosContrato; ++n)
        if (item.contains(QString::number(n) + " -"))
            return n;
    return 0;
}

ClienteContrato LerClienteContrato(Connection& rede, const QString& recno)
{
    const ResultSet r =
        rede.query("select cgc,fantasia,empresa from cliente where recno=" + ColocarAspas(recno));
    if (r.rows.empty())
        return {};
    return {r.rows[0][0].value_or(QString()), r.rows[0][1].value_or(QString()),
            r.rows[0][2].value_or(QString())};
}

QString TipoDocumentoContrato(const QString& cgc)
{
    for (const QChar c : cgc)
        if (c.isDigit())
            return "CGC";
    return "CPF";
}

QString ClausulasContrato(Connection& rede, int modelo)
{
    // The number becomes part of a column name, so the caller must pass 1 to 4; any other value
    // names a column outside the four models.
    const QString n = QString::number(modelo);
    const ResultSet r = rede.query("select modelocontrato" + n + " from configpramvex limit 0,1");
    // A blob column comes one character a byte: the clauses are read back from their bytes.
    return r.rows.empty() ? QString() : TextFromStoredBytes(r.rows[0][0].value_or(QString()).toLatin1());
}

QString UltimaVendaContrato(Connection& rede, const QString& fantasia)
{
    const ResultSet r = rede.query("select numero from venda where cliente=" + ColocarAspas(fantasia) +
                                   " order by numero desc limit 1");
    return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
}

std::optional<VendaContrato> VendaDoContrato(Connection& rede, const QString& numero, const QString& fantasia)
{
    const ResultSet r =
        rede.query("select empresa,numero from venda where numero=" + ColocarAspas(numero) +
                   " and cliente=" + ColocarAspas(fantasia) + " order by numero desc limit 1");
    if (r.rows.empty())
        return std::nullopt;
    // Returns the company and number as stored, which ConsultasContrato then uses to find the
    // items and instalments.
    return VendaContrato{r.rows[0][0].value_or(QString()), r.rows[0][1].value_or(QString())};
}

QStringList ConsultasContrato(int modelo, const ClienteContrato& cliente, const VendaContrato& venda)
{
    const QString n = QString::number(modelo);
    QStringList c{"select modelocontrato" + n + ", logocontrato" + n +
                      ", contrato1tipocabecalho from configpramvex limit 0,1",
                  "select * from cliente where fantasia=" + ColocarAspas(cliente.fantasia)};
    // Models 1 to 3 end here with three statements and ignore the sale; model 4 goes on to five.
    // The template binds them by position, so a new statement must not shift the others.
    if (modelo != ModelosContrato)
        return c << "select logomarca,empresanomecompleto from empresa where descricao=" +
                        ColocarAspas(cliente.empresa);
    // Instalments are found by document prefix: sale 123 takes in 123-F1 and 123-F2, limited to
    // this customer and the sale's company.
    return c << "select * from vendadet where Empresa=" + ColocarAspas(venda.empresa) +
                    " and numero=" + ColocarAspas(venda.numero)
             << "select * from recpag where Empresa=" + ColocarAspas(venda.empresa) + " and documento like " +
                    ColocarAspas(venda.numero + "%") + " and cliente=" + ColocarAspas(cliente.fantasia) +
                    " order by datavencimento"
             << "select * from empresa where descricao=" + ColocarAspas(venda.empresa);
}
