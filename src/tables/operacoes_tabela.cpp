#include "tables/operacoes_tabela.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

NumeracaoEnvelope GerarNumerosEnvelope(Connection& conexao, qint64 inicial, qint64 final)
{
    NumeracaoEnvelope r;
    if (inicial <= 0 || final < inicial)
        return r;
    RunInTransaction(conexao, [&] {
        r = {};
        const ResultSet ja = conexao.query(
            "select numero from envelope where numero between " + ColocarAspas(QString::number(inicial)) +
            " and " + ColocarAspas(QString::number(final)) + " order by numero for update");
        for (const auto& linha : ja.rows)
            r.existentes << linha.at(0).value_or(QString());
        for (qint64 n = inicial; n <= final; ++n) {
            if (r.existentes.contains(QString::number(n)))
                continue;
            // insert ignore: a number another workstation made meanwhile stays one envelope.
            r.gerados +=
                int(conexao.execute("insert ignore into envelope (numero,usado) values (" +
                                    ColocarAspas(QString::number(n)) + "," + ColocarAspas("N") + ")"));
        }
    });
    return r;
}

bool BloquearUsuario(Connection& conexao, const QString& recno, const QString& usuario, bool bloquear)
{
    if (bloquear && MaiusculasSql(usuario) == MaiusculasSql(NomeUsuario)) {
        MostrarMensagem(NomeUsuario + ", você não pode se bloquear !!!", "Atenção", "ERRO",
                        {.cor = Vermelho});
        return false;
    }
    conexao.execute("update usuario set bloqueio=" + ColocarAspas(bloquear ? "S" : " ") +
                    " where recno=" + ColocarAspas(recno));
    return true;
}
