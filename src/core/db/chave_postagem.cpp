#include "core/db/chave_postagem.h"

#include "core/db/table_repair.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

#include <QUuid>

namespace {

// Thrown inside the unit when the key is already posted: ends the unit without writing.
struct ChaveJaPostada
{
    QString referencia;
};

QString ReferenciaDaChave(const ResultSet& r)
{
    return r.rows.empty() ? QString() : r.rows[0][1].value_or(QString());
}

ResultSet BuscarChave(Connection& rede, const QString& chave, bool travar)
{
    return rede.query("select recno,referencia from postagem where chave=" + ColocarAspas(chave) +
                      (travar ? " for update" : ""));
}

ResultadoPostagem TentarPostagem(Connection& rede, const QString& chave, const QString& rotina,
                                 const std::function<QString()>& unidade)
{
    ResultadoPostagem resultado;
    try {
        resultado.referencia = RunInTransaction(rede, [&] {
            const ResultSet antes = BuscarChave(rede, chave, true);
            if (!antes.rows.empty())
                throw ChaveJaPostada{ReferenciaDaChave(antes)};
            rede.execute("insert into postagem (chave,rotina,maquina,usuario,data) values (" +
                         ListaAspas({chave, rotina.left(40), CodigoMaquina, NomeUsuario.left(30)}) +
                         ",now())");
            const QString referencia = unidade();
            if (!referencia.isEmpty())
                rede.execute("update postagem set referencia=" + ColocarAspas(referencia.left(60)) +
                             " where chave=" + ColocarAspas(chave));
            return referencia;
        });
        resultado.desfecho = DesfechoPostagem::Gravada;
    } catch (const ChaveJaPostada& ja) {
        resultado.desfecho = DesfechoPostagem::JaGravada;
        resultado.referencia = ja.referencia;
    } catch (const SqlError& erro) {
        resultado.erro = erro.message();
        resultado.falha = erro;
        // A unit that could not even start (no connection) surely wrote nothing.
        if (erro.isConnectionLost() && !erro.statementSurelyNotRun()) {
            resultado.respostaPerdida = true;
            resultado.desfecho = ConsultarChavePostagem(rede, chave, &resultado.referencia);
        } else {
            resultado.desfecho = DesfechoPostagem::NaoGravada;
        }
    }
    return resultado;
}

QString ChavePendenteNaTabela(Connection& local, const QString& rotina)
{
    const QString onde = " where rotina=" + ColocarAspas(rotina);
    const ResultSet r = local.query("select chave from " + NomeTabelaChavePendente() + onde);
    if (!r.rows.empty() && r.rows[0][0] && !r.rows[0][0]->isEmpty())
        return *r.rows[0][0];
    const QString chave = NovaChavePostagem();
    local.execute("insert into " + NomeTabelaChavePendente() + " (rotina,chave) values (" +
                  ListaAspas({rotina, chave}) + ")");
    return chave;
}

} // namespace

QString NovaChavePostagem()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

DesfechoPostagem ConsultarChavePostagem(Connection& rede, const QString& chave, QString* referencia)
{
    // The question goes on a fresh session: the one that lost the reply is gone, and the
    // server has finished the commit before it sent the reply that was lost.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            const ResultSet r = BuscarChave(rede, chave, false);
            if (r.rows.empty())
                return DesfechoPostagem::NaoGravada;
            if (referencia)
                *referencia = ReferenciaDaChave(r);
            return DesfechoPostagem::Gravada;
        } catch (const SqlError& erro) {
            if (!erro.isConnectionLost())
                return DesfechoPostagem::Incerta;
        }
    }
    return DesfechoPostagem::Incerta;
}

ResultadoPostagem ExecutarPostagem(Connection& rede, const QString& chave, const QString& rotina,
                                   const std::function<QString()>& unidade)
{
    // A database older than the table of keys gets it on the first posting; a table is made
    // outside any unit, since making one ends the unit open.
    const bool podeCriar = !rede.inTransaction();
    ResultadoPostagem resultado = TentarPostagem(rede, chave, rotina, unidade);
    if (podeCriar && resultado.falha && resultado.falha->isMissingTable() &&
        resultado.erro.contains("postagem", Qt::CaseInsensitive)) {
        ReparoTabelas::atual().CriarTabelaAusente("postagem", "rede");
        resultado = TentarPostagem(rede, chave, rotina, unidade);
    }
    return resultado;
}

QString MensagemDesfechoPostagem(const ResultadoPostagem& resultado, const QString& oque)
{
    switch (resultado.desfecho) {
    case DesfechoPostagem::Gravada:
        if (!resultado.respostaPerdida)
            return {};
        return NomeUsuario +
               ", a conexão com o servidor caiu antes da resposta, mas o servidor confirmou que " + oque +
               " foi gravado; nada mais precisa ser feito.";
    case DesfechoPostagem::JaGravada:
        return NomeUsuario + ", " + oque +
               " já tinha sido gravado pelo servidor numa tentativa anterior; nada foi alterado agora.";
    case DesfechoPostagem::NaoGravada:
        if (resultado.respostaPerdida)
            return NomeUsuario + ", a conexão com o servidor caiu e o servidor confirmou que " + oque +
                   " não foi gravado; nada foi alterado, pode tentar de novo.";
        return NomeUsuario + ", " + oque + " não foi gravado, nada foi alterado: " + resultado.erro;
    case DesfechoPostagem::Incerta:
        return NomeUsuario + ", a conexão com o servidor caiu e não foi possível saber se " + oque +
               " foi gravado. Tente de novo quando o servidor voltar: a nova tentativa não grava duas "
               "vezes (" +
               resultado.erro + ").";
    }
    return {};
}

QString NomeTabelaChavePendente()
{
    return "chavepostagem" + CodigoMaquina.toLower();
}

QString ChavePendente(Connection& local, const QString& rotina)
{
    try {
        return ChavePendenteNaTabela(local, rotina);
    } catch (const SqlError& erro) {
        if (!erro.isMissingTable() || local.inTransaction())
            throw;
    }
    ReparoTabelas::atual().CriarTabelaAusente(NomeTabelaChavePendente(), "local");
    return ChavePendenteNaTabela(local, rotina);
}

void DescartarChavePendente(Connection& local, const QString& rotina)
{
    local.execute("delete from " + NomeTabelaChavePendente() + " where rotina=" + ColocarAspas(rotina));
}
