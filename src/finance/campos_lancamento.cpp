#include "finance/campos_lancamento.h"

#include "core/text/conversoes.h"

#include <QStringBuilder>
#include <QStringList>

namespace lancamento {

QString Texto(Dataset& ds, const QString& campo)
{
    Field* f = ds.findField(campo);
    return f ? f->asString() : QString();
}

double Valor(Dataset& ds, const QString& campo)
{
    Field* f = ds.findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

QDate Data(Dataset& ds, const QString& campo)
{
    Field* f = ds.findField(campo);
    if (!f || f->isNull())
        return {};
    const QDate d = f->asDate();
    // The lenient server mode stores an unreadable date as zeros.
    return d.isValid() && d.year() > 1 ? d : QDate();
}

QString Historico(Dataset& ds)
{
    Field* f = ds.findField("historico");
    if (!f || f->isNull())
        return {};
    return f->type() == FieldType::Blob ? QString::fromUtf8(f->asBytes()) : f->asString();
}

void Definir(Dataset& ds, const QString& campo, const QString& texto)
{
    ds.fieldByName(campo).setValue(texto);
}

void DefinirHistorico(Dataset& ds, const QString& texto)
{
    Field& f = ds.fieldByName("historico");
    if (f.type() == FieldType::Blob)
        f.setAsBytes(texto.toUtf8());
    else
        f.setValue(texto);
}

QString DataTexto(const QDate& data)
{
    if (!data.isValid())
        return {};
    // By its digits: the checks and the log rows of a post write several days.
    const QString texto = DiaPorDigitos(data, false);
    return texto.isNull() ? data.toString("dd/MM/yyyy") : texto;
}

bool Existe(Connection* conexao, const QString& tabela, const QString& coluna, const QString& valor,
            const QString& condicao)
{
    try {
        // Asked at every post with other texts: the server keeps the shape prepared.
        const ResultSet r = conexao->queryKept(
            QLatin1StringView("select 1 from ") % tabela % QLatin1StringView(" where ") % coluna % u'=' %
            ColocarAspas(valor) % condicao % QLatin1StringView(" limit 1"));
        return !r.rows.empty();
    } catch (const SqlError&) {
        // A lookup that fails counts as no row found.
        return false;
    }
}

std::optional<QString> PrimeiroValor(Connection* conexao, const QString& sql)
{
    try {
        const ResultSet r = conexao->query(sql);
        if (r.rows.empty() || r.rows[0].empty())
            return std::nullopt;
        return r.rows[0][0].value_or(QString());
    } catch (const SqlError& e) {
        // Only what an older database lacks counts as no row: a broken connection or a deadlock
        // goes on to the caller's unit, which must not post as if the lookup had found nothing.
        if (e.kind() != SqlError::Kind::MissingTable && e.kind() != SqlError::Kind::UnknownColumn)
            throw;
        return std::nullopt;
    }
}

bool ExisteEmAlguma(Connection* conexao, std::initializer_list<TabelaColuna> tabelas, const QString& valor)
{
    const QString aspas = ColocarAspas(valor);
    QStringList partes;
    for (const TabelaColuna& t : tabelas)
        partes << QString("exists(select 1 from %1 where %2=%3)").arg(t.tabela, t.coluna, aspas);
    try {
        const ResultSet r = conexao->queryKept("select " + partes.join(" or "));
        return !r.rows.empty() && r.rows[0][0].value_or(QString()) == "1";
    } catch (const SqlError&) {
        // One table's lookup failed: each is asked on its own, as Existe asks it.
    }
    for (const TabelaColuna& t : tabelas)
        if (Existe(conexao, t.tabela, t.coluna, valor))
            return true;
    return false;
}

} // namespace lancamento
