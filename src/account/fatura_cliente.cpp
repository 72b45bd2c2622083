#include "account/fatura_cliente.h"

#include "account/baixa_cliente.h"

#include "core/text/conversoes.h"
#include "core/text/valor_extenso.h"

#include "platform/sql/transaction.h"

#include <QDate>

int PrepararFaturaCliente(Connection& conexao, const QString& tabela, const QStringList& marcados)
{
    // Creating a table ends a transaction: it stands before the unit.
    conexao.execute("create table " + tabela +
                    "(empresa varchar(15),nf varchar(10),documento varchar(20),datavencimento date,"
                    "valorprevisto double(14,4),valorextenso varchar(200),"
                    "recno int(11) NOT NULL auto_increment,primary key (recno),INDEX NewIndex (empresa))");
    return RunInTransaction(conexao, [&] {
        int linhas = 0;
        for (const QString& recno : marcados) {
            const ResultSet r = conexao.query(
                "select empresa,nf,valorprevisto,documento,datavencimento from recpag where recno=" +
                ColocarAspas(recno));
            if (r.rows.empty())
                continue;
            const auto& l = r.rows[0];
            const double valor = Centavos(l[2].value_or("0").toDouble());
            conexao.execute(
                "insert into " + tabela +
                " (empresa,nf,documento,datavencimento,valorprevisto,valorextenso) VALUES (" +
                ListaAspas({l[0].value_or(QString()), l[1].value_or(QString()), l[3].value_or(QString())}) +
                "," + DataSqlConta(QDate::fromString(l[4].value_or(QString()), "yyyy-MM-dd")) + "," +
                ColocarAspas(NumeroSqlConta(valor)) + "," + ColocarAspas(ValorPorExtenso(valor)) + ")");
            ++linhas;
        }
        return linhas;
    });
}

void ApagarFaturaCliente(Connection& conexao, const QString& tabela)
{
    conexao.execute("drop table if exists " + tabela);
}
