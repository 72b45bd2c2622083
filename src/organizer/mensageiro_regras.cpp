/*
 * Stores and reads the messages exchanged between users, and prepares the user list with its
 * picture numbers. A message is inserted without a received time, and that null is what marks it
 * as unread. Looking for the next unread message changes nothing; reading a conversation stamps
 * its messages and moves them to the history table. The picture numbers are written to the user
 * table by one function and read back from it by another, so the numbering has to run first for
 * the list to show current values.
 */
#include "organizer/mensageiro_regras.h"

#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"
#include "organizer/sql_organizador.h"
#include "platform/sql/transaction.h"

namespace {

// Reads by position: record number, origin, destination, text, sent time. Both queries that feed
// it must keep this column order.
MensagemTroper MensagemDaLinha(const std::vector<std::optional<QString>>& linha)
{
    MensagemTroper m;
    m.recno = linha[0].value_or("0").toLongLong();
    m.origem = linha[1].value_or(QString());
    m.destino = linha[2].value_or(QString());
    m.texto = TextoBlobOrganizador(linha[3]);
    m.enviado = QDateTime::fromString(linha[4].value_or(QString()), "yyyy-MM-dd hh:mm:ss");
    return m;
}

} // namespace

// True when the name contains the marker anywhere, in upper or lower case.
bool RemetenteAutomatico(const QString& usuario)
{
    return usuario.toUpper().contains("DOLMEX");
}

std::optional<MensagemTroper> ProximaMensagemNaoLida(Connection& conexao, const QString& eu)
{
    const ResultSet r = conexao.query("select recno,usuarioorigem,usuariodestino,assunto,datahoraenviado "
                                      "from conversa where usuariodestino=" +
                                      ColocarAspas(eu) + " and datahorarecebido is null limit 0,1");
    if (r.rows.empty())
        return std::nullopt;
    return MensagemDaLinha(r.rows.front());
}

QList<MensagemTroper> LerConversa(Connection& conexao, const QString& eu, const QString& outro,
                                  const QDateTime& agora)
{
    // Selecting, stamping, copying and deleting form one transaction, so a failure halfway cannot
    // leave a message both in the history and in the conversation, or in neither.
    return RunInTransaction(conexao, [&] {
        QList<MensagemTroper> lidas;
        // `for update` locks the rows found, so a second reader of the same conversation waits
        // instead of returning the same messages again.
        const ResultSet r =
            conexao.query("select recno,usuarioorigem,usuariodestino,assunto,datahoraenviado from conversa "
                          "where usuariodestino=" +
                          ColocarAspas(eu) + " and usuarioorigem=" + ColocarAspas(outro) +
                          " and datahorarecebido is null order by datahoraenviado,recno for update");
        QStringList chaves;
        for (const auto& linha : r.rows) {
            lidas << MensagemDaLinha(linha);
            chaves << QString::number(lidas.last().recno);
        }
        // Leaving here also avoids an empty "in ()" in the update below.
        if (lidas.isEmpty())
            return lidas;
        conexao.execute("update conversa set datahorarecebido=" + DataHoraSqlOrganizador(agora) +
                        " where recno in (" + chaves.join(',') + ")");
        // Covers every received message of this user, not just the ones read now. The copy and the
        // delete share this text so that exactly what was copied is removed; unread messages from
        // others have no received time and stay.
        const QString recebidas =
            " from conversa where usuariodestino=" + ColocarAspas(eu) + " and datahorarecebido is not null";
        conexao.execute(
            "insert into conversahst (usuarioorigem,usuariodestino,datahoraenviado,datahorarecebido,"
            "assunto) select usuarioorigem,usuariodestino,datahoraenviado,datahorarecebido,assunto" +
            recebidas);
        conexao.execute("delete" + recebidas);
        return lidas;
    });
}

bool EnviarMensagem(Connection& conexao, const QString& eu, const QString& para, const QString& texto,
                    const QDateTime& agora)
{
    // The sender's history shows the text whatever happens: a failed insert is logged and said,
    // or the user would take a message that never left for one sent.
    return ExecutaSql("insert into conversa (usuarioorigem,usuariodestino,datahoraenviado,assunto) values (" +
                          ColocarAspas(eu) + "," + ColocarAspas(para) + "," + DataHoraSqlOrganizador(agora) +
                          "," + ColocarAspas(texto) + ")",
                      &conexao, true, true);
}

QStringList NumerarFotosTroper(Connection& conexao, QList<FotoTroper>* fotos)
{
    QStringList nomes;
    // The picture comes as hex: the result rows carry text.
    const ResultSet r =
        conexao.query("select recno,usuario,hex(Foto32x32),sexo from usuario order by usuario");
    // Numbers run from 6 in name order: three users get 6, 7 and 8, and the name at position i of
    // the returned list has number 6 + i. The update is made even when `fotos` is null.
    int indice = 6;
    for (const auto& linha : r.rows) {
        conexao.execute("update usuario set IdFoto22=" + ColocarAspas(QString::number(indice)) +
                        " where recno=" + ColocarAspas(linha[0].value_or("0")));
        const QString usuario = linha[1].value_or(QString());
        nomes << usuario;
        if (fotos) {
            // The automatic sender is tested first, so its 6 wins whatever the sex column says;
            // "M" gives 1 and anything else, null included, gives 5.
            FotoTroper f{usuario,
                         {},
                         RemetenteAutomatico(usuario)          ? 6
                         : linha[3].value_or(QString()) == "M" ? 1
                                                               : 5};
            const QImage foto =
                QImage::fromData(QByteArray::fromHex(linha[2].value_or(QString()).toLatin1()));
            // Missing or undecodable data gives a null image of size 0x0, so this one test rejects
            // it together with pictures of another size, and the entry keeps an empty picture.
            if (foto.size() == QSize(32, 32))
                f.foto = foto;
            fotos->append(f);
        }
        ++indice;
    }
    return nomes;
}

QList<UsuarioTroper> UsuariosTroper(Connection& conexao, const QString& eu)
{
    QList<UsuarioTroper> usuarios;
    // Grouping by name folds repeated records of a user into one line, with the latest activity
    // deciding the order.
    const ResultSet r =
        conexao.query("select usuario,max(dataatividade) as dataatividade,max(sexo),max(IdFoto22) "
                      "from usuario where usuario<>" +
                      ColocarAspas(eu) + " group by usuario order by dataatividade desc,usuario");
    for (const auto& linha : r.rows) {
        UsuarioTroper u;
        u.usuario = linha[0].value_or(QString());
        u.online = linha[1].has_value() && !linha[1]->isEmpty();
        u.sexo = linha[2].value_or(QString());
        // The stored number counts only while the user is online; offline users, and online ones
        // without a number, get 2.
        u.idFoto = u.online ? linha[3].value_or("2").toInt() : 2;
        usuarios << u;
    }
    return usuarios;
}

// Takes the time from the database server, so it does not depend on the workstation's clock. The
// query returns one row, which is why the first one is read without a test.
QDateTime AgoraServidor(Connection& conexao)
{
    const ResultSet r = conexao.query("select now()");
    return QDateTime::fromString(r.rows.front()[0].value_or(QString()), "yyyy-MM-dd hh:mm:ss");
}
