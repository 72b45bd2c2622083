/*
 * Reads and writes a user's rights profile, kept in vensenblob as one row per right with status
 * "T" or "F", and the user's password in vendedor. The tree statements are only built here, for
 * the caller to open, while the changes run at once on the shared connection. Granting or
 * withdrawing everything updates the rows in place, or has CriarDireitosUsuario make them when
 * there are none. Recreating and copying first delete the target's rows and then write the new
 * ones in the same transaction, so a failure leaves the former profile standing.
 */
#include "registries/staff/direitos_editor.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/login_rules.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"
#include "schema/direitos_usuario.h"

#include <QRegularExpression>

namespace {

// Both trees share this list, so their results have the same shape; `id_cfblob` is the number
// AlterarDireito matches.
const QString ColunasArvore = "select recno,id_cfblob,principal,secundario,terciario,quaternario,nome,status "
                              "from vensenblob ";
const QString OrdemArvore = " order by principal,secundario,terciario,quaternario ";

// Turns a user's number into the nickname for the activity log, which names people rather than
// numbers.
QString ApelidoDe(const QString& idVendedor)
{
    return PrimeiroCampoSql("select apelido from vendedor where id_vendedor=" + ColocarAspas(idVendedor),
                            &QvDbGlobal().Rede);
}

} // namespace

const QStringList& GruposDireitos()
{
    static const QStringList grupos{"Todos",
                                    "Zefra",
                                    "Bens",
                                    "Cobrança",
                                    "Dental",
                                    "Clinical",
                                    "Estoque",
                                    "Zuzuverida",
                                    "Financeiro",
                                    "Troper",
                                    "Frente de Caixa",
                                    "Gráficos",
                                    "Vantos",
                                    "Parlenk Organizer",
                                    "Ótica",
                                    "Oficina",
                                    "Pet Clínica",
                                    "Planejamento Orçamentário",
                                    "Ponto Eletrônico",
                                    "Produção",
                                    "Dolmex",
                                    "Relatório",
                                    "Revenda",
                                    "Sindicato",
                                    "Sistemas visíveis",
                                    "Sped Fiscal",
                                    "Sped Pis Cofins",
                                    "Tabelas gerais",
                                    "Tabelas secundárias",
                                    "Tele-Marketing",
                                    "Utilitários",
                                    "Tarvel"};
    return grupos;
}

QString SqlArvoreDireitos(const QString& grupo, const QString& idVendedor)
{
    return ColunasArvore + " where principal=" + ColocarAspas(grupo) +
           " and id_vendedor=" + ColocarAspas(idVendedor) + OrdemArvore;
}

QString SqlArvoreTablet(const QString& idVendedor)
{
    return ColunasArvore + " where id_vendedor=" + ColocarAspas(idVendedor) + " and  mobile<>" +
           ColocarAspas("") + " and mobile is not null " + OrdemArvore;
}

bool DireitosDesatualizados(const QString& idVendedor)
{
    // A comparison with a null date is never true in SQL, so undated rows need their own test to
    // count as outdated.
    return !PrimeiroCampoSql("select recno from vensenblob where id_vendedor=" + ColocarAspas(idVendedor) +
                                 " and (data<" + DataSql(DataRevisaoDireitos) + " or data is null) limit 0,1",
                             &QvDbGlobal().Rede)
                .isEmpty();
}

bool TemDireitosCriados(const QString& idVendedor)
{
    return !PrimeiroCampoSql("select recno from vensenblob where id_vendedor=" + ColocarAspas(idVendedor) +
                                 " limit 0,1",
                             &QvDbGlobal().Rede)
                .isEmpty();
}

std::optional<qint64> NumeroDireitoNo(const QString& textoNo)
{
    // The anchor accepts the number only at the very start: "[123] Incluir" gives 123, "Incluir
    // [123]" gives nothing. The pattern is static, so it is built once for all the nodes.
    static const QRegularExpression numero(R"(^\[(\d+)\])");
    const auto m = numero.match(textoNo);
    if (!m.hasMatch())
        return std::nullopt;
    // Digits too many for 64 bits convert to 0.
    return m.captured(1).toLongLong();
}

bool AlterarDireito(const QString& idVendedor, qint64 idCfblob, bool conceder)
{
    // The row number alone finds the right; the user's number keeps a toggle on its user.
    return ExecutaSql("update vensenblob set status=" + ColocarAspas(conceder ? "T" : "F") +
                          " where id_cfblob=" + QString::number(idCfblob) +
                          " and id_vendedor=" + ColocarAspas(idVendedor),
                      &QvDbGlobal().Rede, true);
}

void DefinirTodosDireitos(const QString& idVendedor, const QString& apelido, const QString& nome,
                          bool conceder)
{
    // The line is logged first, before it is known whether rows will be updated or created.
    GravarLog("Direitos", conceder ? "definindo direito a tudo para " + nome
                                   : "foi tirado todos os direitos no sistema de " + nome);
    // An update over no rows would change nothing and leave the user without a profile, so the
    // rows are created with the wanted status straight away.
    if (!TemDireitosCriados(idVendedor)) {
        CriarDireitosUsuario(apelido, conceder ? "T" : "F");
        return;
    }
    ExecutaSql("update vensenblob set status=" + ColocarAspas(conceder ? "T" : "F") +
                   " where id_vendedor=" + ColocarAspas(idVendedor),
               &QvDbGlobal().Rede, true);
}

void RecriarDireitos(const QString& idVendedor, const QString& apelido, bool conceder)
{
    // A profile without its rows would leave the user with no rights at all: all or nothing.
    RunInTransaction(QvDbGlobal().Rede, [&] {
        // The delete goes by the user's number and the creation by the nickname, so the caller
        // must pass both of the same person.
        QvDbGlobal().Rede.execute("delete from vensenblob where id_vendedor=" + ColocarAspas(idVendedor));
        CriarDireitosUsuario(apelido, conceder ? "T" : "F");
    });
}

QString CopiarPerfilDireitos(const QString& apelidoOrigem, const QString& idDestino)
{
    const QString origem = apelidoOrigem.trimmed();
    const QString idOrigem = PrimeiroCampoSql(
        "select id_vendedor from vendedor where apelido=" + ColocarAspas(origem), &QvDbGlobal().Rede);
    // A nickname that matches nobody gives an empty number, which reads as 0 and stops here before
    // anything is deleted.
    if (TextoParaInteiro(idOrigem) == 0)
        return ", não existe usuário com o apelido [" + origem + "], nada foi alterado !!!";
    // Copying a profile onto itself would delete the very rows the insert is about to read and
    // leave the user with none.
    if (idOrigem.trimmed() == idDestino.trimmed())
        return ", o perfil de origem é o do próprio usuário, nada foi alterado !!!";
    // A source without rows would empty the target: the delete would run and the insert would find
    // nothing to copy.
    if (!TemDireitosCriados(idOrigem))
        return ", o usuário [" + origem + "] não tem nenhum direito definido, nada foi alterado !!!";
    Connection& rede = QvDbGlobal().Rede;
    // One unit on the server: the former rows go only when the copy is written whole.
    RunInTransaction(rede, [&] {
        // This must come before the insert: afterwards it would take the fresh copies away with
        // the old rows.
        rede.execute("delete from vensenblob where id_vendedor=" + ColocarAspas(idDestino));
        // `id_cfblob` is left out because it belongs to the source's rows; the next statement
        // numbers the copies. Ordering by `recno` keeps the source's sequence.
        rede.execute(
            "insert into vensenblob (id_vendedor,principal,secundario,terciario,quaternario,mobile,nome,"
            "status) select " +
            ColocarAspas(idDestino) +
            ",principal,secundario,terciario,quaternario,mobile,nome,status from vensenblob "
            "where id_vendedor=" +
            ColocarAspas(idOrigem) + " order by recno");
        // Each row still without a number takes its own `recno`, which gives AlterarDireito
        // something to match. The condition is not limited to the target user, so unnumbered rows
        // of others are numbered too.
        rede.execute("update vensenblob set id_cfblob=recno where id_cfblob is null or id_cfblob=0");
    });
    // Logged once the transaction is through, so a copy that threw leaves no line claiming it was
    // done.
    GravarLog("Direitos", "copiado o perfil de direitos de " + origem + " para " + ApelidoDe(idDestino));
    return {};
}

bool GravarSenhaDireitos(const QString& idVendedor, const QString& senha)
{
    // Both ways of writing below address the person by `recno`; a number without a row ends in
    // false.
    const QString recno = PrimeiroCampoSql(
        "select recno from vendedor where id_vendedor=" + ColocarAspas(idVendedor), &QvDbGlobal().Rede);
    if (recno.trimmed().isEmpty())
        return false;
    // Stored as an empty text and not as a hash, because other queries tell "no password" by
    // comparing `direitosenha` with an empty text.
    if (senha.isEmpty())
        return ExecutaSql("update vendedor set direitosenha=" + ColocarAspas("") +
                              " where recno=" + ColocarAspas(recno),
                          &QvDbGlobal().Rede, true);
    return GravarSenhaNova(recno, senha);
}

QStringList UsuariosComDireito(const QString& chave)
{
    QStringList apelidos;
    Dataset q(&QvDbGlobal().Rede);
    // `distinct` keeps a user whose profile holds the same right in several rows from being listed
    // more than once; a dismissal date that is null or blank means still active.
    if (AbrirSql(q, &QvDbGlobal().Rede,
                 "select distinct v.apelido from vensenblob d join vendedor v on v.id_vendedor=d.id_vendedor "
                 "where d.nome=" +
                     ColocarAspas(chave.trimmed()) +
                     " and d.status='T' and (v.demissao is null or v.demissao='') order by v.apelido"))
        for (q.first(); !q.eof(); q.next())
            apelidos << TextoCampo(q, "apelido");
    return apelidos;
}
