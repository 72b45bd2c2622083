/*
 * Keeps the chosen pickup and delivery places of a movement in `enderecodanfe`, storing a registry
 * id and the registry's name rather than the address itself. Writing, clearing and reading find
 * the row through the same condition of movement, table and kind. Reading then looks the id up in
 * the registry, so a later change there shows in the place.
 */
#include "fiscal/nfe/issuing/operations/locais_nfe.h"

#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "fiscal/nfe/issuing/operations/cadastro_nfe.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

namespace {

Connection& Rede(Connection* conexao)
{
    // A caller passing its own connection has the statements run there; null falls back to the
    // global network one.
    return conexao ? *conexao : QvDbGlobal().Rede;
}

QString OndeLocal(const MovimentoLocalNFe& m, TipoLocalNFe tipo)
{
    // The enum's number is what the row stores (Retirada 1, Entrega 2), so renumbering it would
    // detach the rows already written.
    return " where id_movimento=" + ColocarAspas(m.Recno) + " and tabelamov=" + ColocarAspas(m.Tabela) +
           " and retiradaentrada=" + ColocarAspas(QString::number(int(tipo)));
}

} // namespace

QString TabelaCadastroLocalNFe(const QString& numero)
{
    return MovimentoDeFornecedor(numero) ? QStringLiteral("fornec") : QStringLiteral("cliente");
}

QString ColunaIdLocalNFe(const QString& numero)
{
    return MovimentoDeFornecedor(numero) ? QStringLiteral("id_fornecedor") : QStringLiteral("id_cliente");
}

void GravarLocalNFe(const MovimentoLocalNFe& m, TipoLocalNFe tipo, const QString& id, Connection* conexao)
{
    // A blank id leaves an earlier choice in place; only LimparLocalNFe removes it.
    if (id.trimmed().isEmpty())
        return;
    Connection& c = Rede(conexao);
    // Written along with the id on insert and update alike, since an id means nothing without its
    // registry.
    const QString tabela = TabelaCadastroLocalNFe(m.Numero);
    // Read and written in one unit, the movement's row locked: two choices at once still leave one row.
    RunInTransaction(c, [&] {
        const ResultSet r = c.query("select recno from enderecodanfe" + OndeLocal(m, tipo) + " for update");
        if (r.rows.empty())
            c.execute("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,retiradaentrada) "
                      "values (" +
                      ListaAspas({id.trimmed(), tabela, m.Recno, m.Tabela, QString::number(int(tipo))}) + ")");
        else
            c.execute("update enderecodanfe set id_clifor=" + ColocarAspas(id.trimmed()) +
                      ",tabelacadastro=" + ColocarAspas(tabela) +
                      " where recno=" + ColocarAspas(r.rows[0][0].value_or(QString())));
    });
}

void LimparLocalNFe(const MovimentoLocalNFe& m, TipoLocalNFe tipo, Connection* conexao)
{
    Rede(conexao).execute("delete from enderecodanfe" + OndeLocal(m, tipo));
}

LocalNFe LerLocalNFe(const MovimentoLocalNFe& m, TipoLocalNFe tipo, Connection* conexao)
{
    Connection& c = Rede(conexao);
    const ResultSet r = c.query("select id_clifor,tabelacadastro from enderecodanfe" + OndeLocal(m, tipo) +
                                " order by recno limit 1");
    if (r.rows.empty())
        return {};
    const QString id = r.rows[0][0].value_or(QString());
    // The registry is named by the row, but only the two known tables are read.
    const QString tabela = r.rows[0][1].value_or(QString()).trimmed().toLower() == QLatin1String("fornec")
                               ? QStringLiteral("fornec")
                               : QStringLiteral("cliente");
    const QString coluna = tabela == QLatin1String("fornec") ? QStringLiteral("id_fornecedor")
                                                             : QStringLiteral("id_cliente");
    const ResultSet p = c.query("select nome,cgc,cpf,inscricaoestadual,cep from " + tabela + " where " + coluna +
                                "=" + ColocarAspas(id));
    LocalNFe l;
    l.Id = id;
    // The registry no longer has the row: the id alone comes back, unlike the wholly empty result
    // when no place was chosen.
    if (p.rows.empty())
        return l;
    const auto v = [&](int i) { return p.rows[0][i].value_or(QString()); };
    l.Nome = v(0);
    // Digits decide, not mere text: a CPF holding only mask punctuation yields to the CNPJ. The
    // value chosen keeps its stored punctuation.
    l.CnpjCpf = SomenteNumeros(v(2)).isEmpty() ? v(1) : v(2);
    l.InscricaoEstadual = v(3);
    l.Cep = v(4);
    return l;
}
