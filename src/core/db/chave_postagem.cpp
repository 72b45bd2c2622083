/*
 * Runs a posting under a key so that repeating it does not write it twice, and turns the outcome
 * into a result and a message for the user. The shorter overloads of ExecutarPostagem funnel into
 * the one with a first reading and a tail, which makes one attempt and, when the table of keys is
 * missing, creates it and tries once more. For a list, the caller takes the key with
 * ChavePendente, posts under it and calls DescartarChavePendente once the list is emptied; every
 * try in between reuses the stored key.
 */
#include "core/db/chave_postagem.h"

#include "core/db/table_repair.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/posting_key.h"
#include "platform/sql/transaction.h"

namespace {

DesfechoPostagem Desfecho(PostingState estado)
{
    switch (estado) {
    case PostingState::Committed:
        return DesfechoPostagem::Gravada;
    case PostingState::AlreadyPosted:
        return DesfechoPostagem::JaGravada;
    case PostingState::NotCommitted:
        return DesfechoPostagem::NaoGravada;
    case PostingState::Unknown:
        break;
    }
    // Unknown ends here, as does a value outside the enumeration, so a state that is not
    // understood is never reported as written or as not written.
    return DesfechoPostagem::Incerta;
}

ResultadoPostagem TentarPostagem(Connection& rede, const QString& chave, const QString& rotina,
                                 const QString& primeiraLeitura,
                                 const std::function<QString(const ResultSet&, CaudaPostagem&)>& unidade)
{
    const PostingResult r = RunKeyedPosting(rede, {TabelaPostagem, chave, rotina, CodigoMaquina, NomeUsuario},
                                            primeiraLeitura, unidade);
    ResultadoPostagem resultado;
    resultado.desfecho = Desfecho(r.state);
    resultado.referencia = r.reference;
    // The failure is kept whole beside its text because ExecutarPostagem asks it whether a table
    // was missing.
    resultado.falha = r.failure;
    resultado.erro = r.failure ? r.failure->message() : QString();
    resultado.respostaPerdida = r.replyLost;
    return resultado;
}

QString ChavePendenteNaTabela(Connection& local, const QString& rotina)
{
    const QString onde = " where rotina=" + ColocarAspas(rotina);
    const ResultSet r = local.query("select chave from " + NomeTabelaChavePendente() + onde);
    if (!r.rows.empty() && r.rows[0][0] && !r.rows[0][0]->isEmpty())
        return *r.rows[0][0];
    const QString chave = NovaChavePostagem();
    // The key is stored before it is returned: if the insert fails, the exception leaves and no
    // posting starts under a key that a later try could not find again.
    local.execute("insert into " + NomeTabelaChavePendente() + " (rotina,chave) values (" +
                  ListaAspas({rotina, chave}) + ")");
    return chave;
}

} // namespace

QString NovaChavePostagem()
{
    return NewPostingKey();
}

ResultadoPostagem ExecutarPostagem(Connection& rede, const QString& chave, const QString& rotina,
                                   const std::function<QString()>& unidade)
{
    return ExecutarPostagem(rede, chave, rotina, {}, [&](const ResultSet&) { return unidade(); });
}

ResultadoPostagem ExecutarPostagem(Connection& rede, const QString& chave, const QString& rotina,
                                   const QString& primeiraLeitura,
                                   const std::function<QString(const ResultSet&)>& unidade)
{
    return ExecutarPostagem(rede, chave, rotina, primeiraLeitura,
                            [&](const ResultSet& lido, CaudaPostagem&) { return unidade(lido); });
}

ResultadoPostagem ExecutarPostagem(Connection& rede, const QString& chave, const QString& rotina,
                                   const QString& primeiraLeitura,
                                   const std::function<QString(const ResultSet&, CaudaPostagem&)>& unidade)
{
    // A database older than the table of keys gets it on the first posting; a table is made
    // outside any unit, since making one ends the unit open.
    const bool podeCriar = !rede.inTransaction();
    ResultadoPostagem resultado = TentarPostagem(rede, chave, rotina, primeiraLeitura, unidade);
    // The name check keeps a missing table of the unit's own, such as "estoque", from leading to
    // the repair; that failure goes back to the caller unchanged.
    if (podeCriar && resultado.falha && resultado.falha->isMissingTable() &&
        resultado.erro.contains(TabelaPostagem, Qt::CaseInsensitive)) {
        ReparoTabelas::atual().CriarTabelaAusente(TabelaPostagem, "rede");
        // The second attempt uses the same key, and its result is final even if it fails again.
        resultado = TentarPostagem(rede, chave, rotina, primeiraLeitura, unidade);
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
        // With the reply lost, the server has confirmed that the key is absent, so a new try is
        // offered; otherwise the server's error text explains the failure.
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
    // Machine code "PC01" gives "chavepostagempc01".
    return "chavepostagem" + CodigoMaquina.toLower();
}

QString ChavePendente(Connection& local, const QString& rotina)
{
    try {
        return ChavePendenteNaTabela(local, rotina);
    } catch (const SqlError& erro) {
        // Creating a table would commit the caller's open transaction, so inside one even a
        // missing table is passed on as an error.
        if (!erro.isMissingTable() || local.inTransaction())
            throw;
    }
    ReparoTabelas::atual().CriarTabelaAusente(NomeTabelaChavePendente(), "local");
    return ChavePendenteNaTabela(local, rotina);
}

void DescartarChavePendente(Connection& local, const QString& rotina)
{
    // Call this only once the posting is known to be on the server: dropping the key after an
    // uncertain outcome gives the next try a new key, and the same list could be written twice.
    // Without a pending key nothing is deleted.
    local.execute("delete from " + NomeTabelaChavePendente() + " where rotina=" + ColocarAspas(rotina));
}
