// Registry numbers, free numbers, sums and unique random numbers.
#include "core/db/table_numbers.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/trava_nomeada.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {

Connection& ConexaoDoTipo(const QString& tipo, Connection* informada)
{
    TQvDb& db = QvDbGlobal();
    const QString t = tipo.toLower();
    if (t == "tmp")
        return db.Tmp;
    if (t == "local")
        return db.Local;
    if (t == "temporary" && informada)
        return *informada;
    return db.Rede;
}

QString PrimeiroValor(Connection& conexao, const QString& sql)
{
    const ResultSet r = conexao.query(sql);
    if (r.rows.empty() || r.rows.front().empty())
        return {};
    return r.rows.front().front().value_or(QString());
}

bool TemLinha(Connection& conexao, const QString& sql)
{
    return !conexao.query(sql).rows.empty();
}

void PausaAleatoria(int limite)
{
    Clock::pause(int(QRandomGenerator::global()->bounded(limite)));
}

} // namespace

qint64 UltimoNumeroTabela(const QString& tabela, const QString& tipo, const QString& coluna,
                          const QString& condicao)
{
    const QString campo = coluna.isEmpty() ? QStringLiteral("recno") : coluna;
    Connection& conexao = ConexaoDoTipo(tipo, nullptr);
    Dataset q(&conexao);
    if (!AbrirSql(q, &conexao,
                  "select " + campo + " from " + tabela + " " + condicao + " order by " + campo +
                      " desc limit 0,1") ||
        q.isEmpty())
        return 0;
    return TextoParaInteiro(TextoCampo(q, campo));
}

qint64 ProximoNumeroLivre(const QString& tabela, const QString& tipo, const QString& coluna,
                          const QString& desejado)
{
    if (tipo.toLower() != "rede")
        return 0;
    Connection& rede = QvDbGlobal().Rede;
    if (!VerificarConexaoSql(&rede, "ProximoNumeroLivre").isEmpty())
        return 0;
    return ReservarNumeroLivre(rede, tabela, coluna, desejado);
}

qint64 ReservarNumeroLivre(Connection& conexao, const QString& tabela, const QString& coluna,
                           const QString& desejado)
{
    const QString daColuna =
        " where tabela=" + ColocarAspas(tabela.toLower()) + " and coluna=" + ColocarAspas(coluna.toLower());
    const auto reservar = [&](qint64 numero) {
        conexao.execute("insert into numerolivre (tabela,coluna,numero,datahora) VALUES (" +
                        ColocarAspas(tabela.toLower()) + "," + ColocarAspas(coluna.toLower()) + "," +
                        ColocarAspas(QString::number(numero)) + ",now())");
        return numero;
    };
    const auto emUso = [&](const QString& numero) {
        return TemLinha(conexao, "select recno from " + tabela + " where " + coluna + "=" +
                                     ColocarAspas(numero) + " limit 1") ||
               TemLinha(conexao, "select recno from numerolivre" + daColuna +
                                     " and numero=" + ColocarAspas(numero) + " limit 1");
    };
    const QString assunto = tabela.toLower() + "." + coluna.toLower();

    PausaAleatoria(1000);
    {
        TravaNomeada trava(conexao, assunto);
        if (!trava.obtida())
            return 0;
        // A number held for a day without its row reaching the registry was given up.
        conexao.execute("delete from numerolivre where datahora<now() - interval 1 day");
        if (!emUso(desejado)) {
            const qint64 numero = TextoParaInteiro(desejado);
            return numero > 0 ? reservar(numero) : numero;
        }
    }

    PausaAleatoria(3000);
    TravaNomeada trava(conexao, assunto);
    if (!trava.obtida())
        return 0;
    // A registry whose only rows carry 0 (the first ones saved before any number was given) has a
    // greatest value all the same: the next number is 1, not the 0 of an empty registry.
    const ResultSet ultimo =
        conexao.query("select " + coluna + " from " + tabela + " order by " + coluna + " desc limit 0,1");
    const bool temLinha = !ultimo.rows.empty();
    const qint64 maior = temLinha && !ultimo.rows.front().empty()
                             ? TextoParaInteiro(ultimo.rows.front().front().value_or(QString()))
                             : 0;
    const qint64 reservado = TextoParaInteiro(
        PrimeiroValor(conexao, "select max(cast(numero as signed)) from numerolivre" + daColuna));
    if (!temLinha && reservado == 0)
        return 0;
    qint64 numero = std::max(maior, reservado) + 1;
    // The column may order as text ("9" after "10"): step past any number still in use.
    while (emUso(QString::number(numero)))
        ++numero;
    return reservar(numero);
}

double SomaSql(const QString& tabela, const QString& expressao, const QString& condicao, Connection* conexao,
               const QString& tipo)
{
    QString onde = condicao;
    if (!onde.isEmpty() && !onde.toLower().contains("where"))
        onde = " where " + onde;
    Connection& c = ConexaoDoTipo(tipo, conexao);
    c.connect();
    // Each value is taken as an exact decimal before the sum: a double column summed as double
    // drifts in its last digits (a thousand rows of 0.1 are not 100).
    const QString soma = PrimeiroValor(c, "select sum(cast((" + expressao + ") as decimal(38,10))) from " +
                                              tabela + " " + onde);
    return soma.isEmpty() ? 0.0 : soma.toDouble();
}

qint64 NumeroAleatorioUnico(qint64 limite, int dias)
{
    Connection& rede = QvDbGlobal().Rede;
    if (!VerificarConexaoSql(&rede, "NumeroAleatorioUnico").isEmpty())
        return -1;
    return NumeroAleatorioUnico(rede, limite, dias);
}

qint64 NumeroAleatorioUnico(Connection& conexao, qint64 limite, int dias)
{
    if (limite <= 0)
        return -1;
    TravaNomeada trava(conexao, QStringLiteral("randomico"));
    if (!trava.obtida())
        return -1;
    conexao.execute("delete from randomico where datahora<now() - interval " + QString::number(dias) +
                    " day");
    // Numbers recorded within the period; when they fill the range there is none to give.
    const qint64 usados = TextoParaInteiro(PrimeiroValor(
        conexao, "select count(distinct cast(numero as signed)) from randomico where cast(numero as signed) "
                 "between 0 and " +
                     QString::number(limite - 1)));
    if (usados >= limite)
        return -1;
    for (;;) {
        const qint64 n = qint64(QRandomGenerator::global()->bounded(quint64(limite)));
        const QString numero = ColocarAspas(QString::number(n));
        if (TemLinha(conexao, "select recno from randomico where numero=" + numero + " limit 1"))
            continue;
        conexao.execute("insert into randomico (numero,datahora) VALUES (" + numero + ",now())");
        return n;
    }
}
