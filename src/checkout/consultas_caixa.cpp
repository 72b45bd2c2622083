/*
 * Gives the checkout its database access and small shared helpers: the connections it works on,
 * one-line reads over them, the names of this machine's tables, and text for the screen. The reads
 * build on each other, a single value being the first column of the first row. Except where the
 * recipient is written, an SqlError is not caught here and reaches the caller.
 */
#include "checkout/consultas_caixa.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/plain_decimal.h"
#include "platform/sql/sql_error.h"

#include <QLocale>

Connection* ConexaoCaixaRede()
{
    return ConexaoRede();
}

Connection* ConexaoCaixaLocal()
{
    return &QvDbGlobal().Local;
}

Connection* ConexaoCaixaTmp()
{
    return &QvDbGlobal().Tmp;
}

// Returns an empty string both when there is no row and when the column is NULL; use ExisteCaixa
// to tell whether a row exists.
QString ValorCaixa(const QString& sql, Connection* conexao)
{
    const QStringList linha = LinhaCaixa(sql, conexao);
    return linha.isEmpty() ? QString() : linha.first();
}

// NULL columns become empty strings, so positions still match the select list; an empty list means
// no row.
QStringList LinhaCaixa(const QString& sql, Connection* conexao)
{
    const ResultSet r = conexao->query(sql);
    if (r.rows.empty())
        return {};
    QStringList linha;
    for (const auto& v : r.rows.front())
        linha << v.value_or(QString());
    return linha;
}

bool ExisteCaixa(const QString& sql, Connection* conexao)
{
    return !conexao->query(sql).rows.empty();
}

// Text that neither parser can read yields 0.
double NumeroCaixa(const QString& texto)
{
    double valor = 0;
    return readPlainDecimal(texto, valor) ? valor : texto.toDouble();
}

void ExecutarCaixa(const QString& sql, Connection* conexao)
{
    conexao->execute(sql);
}

// True means the update ran without an SqlError, not that a sale matched the number and company. A
// blank number or empty `cpf` returns false without touching the database.
bool GravarDestinatarioVenda(const QString& empresa, const QString& numero, const QString& cpf)
{
    if (cpf.isEmpty() || numero.trimmed().isEmpty())
        return false;
    try {
        ConexaoCaixaRede()->execute("update venda set destinatario=" + ColocarAspas(cpf) +
                                    " where numero=" + ColocarAspas(numero) + " and empresa=" +
                                    ColocarAspas(empresa));
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

// The machine code is part of the name, so each machine has its own table: code "CX01" gives
// "itbalcaocx01".
QString TabelaItensCaixa()
{
    return "itbalcao" + CodigoMaquina.toLower();
}

QString TabelaRegistroCaixa()
{
    return "cfbalcao" + CodigoMaquina.toLower();
}

QString TabelaSerialCaixa()
{
    return "tempserial" + CodigoMaquina.toLower();
}

// Brazilian format with two decimals: 1234.5 becomes "1.234,50".
QString ValorTela(double valor)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(valor, 'f', 2);
}

// No separator is added, so the text has to bring its own leading comma or space.
QString ComUsuario(const QString& texto)
{
    return NomeUsuario + texto;
}

// Returns an SQL expression, not a value, to be placed inside a larger select. It evaluates to
// NULL unless the customer has a tax number, a state found in `estado` and a state registration.
// The limit keeps it to one row when several customers share a name, as a scalar subquery must not
// return more.
QString SqlIcmsVendaCliente(const QString& cliente)
{
    if (cliente.trimmed().isEmpty())
        return QStringLiteral("null");
    return "(select e.IcmsVenda from cliente c join estado e on e.codigo=c.UF where c.Fantasia=" +
           ColocarAspas(cliente) +
           " and trim(coalesce(c.cgc,''))<>'' and trim(coalesce(c.UF,''))<>'' and "
           "trim(coalesce(c.InscricaoEstadual,''))<>'' limit 0,1)";
}

double IcmsVendaCliente(const QString& cliente)
{
    if (cliente.trimmed().isEmpty())
        return 0;
    return ValorCaixa("select " + SqlIcmsVendaCliente(cliente), ConexaoCaixaRede()).toDouble();
}
