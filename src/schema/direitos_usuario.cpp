#include "schema/direitos_usuario.h"

#include "core/config/linha_lista.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/progresso.h"
#include "core/session/login_rules.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/password_transform.h"
#include "platform/sql/clock.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "schema/generico_db.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <functional>

// The list holds about 1,700 rights: each routine reads the user's rows once and writes the
// new ones in multi-row inserts, so that a login does not send thousands of requests.
namespace {

QString DataLista()
{
    return DataSql(DataRevisaoDireitos);
}

// The keys the user already holds, lower-cased (the server compares them without case).
QHash<QString, QStringList> LinhasDoUsuario(const QString& tabela, const QString& id)
{
    QHash<QString, QStringList> linhas;
    Dataset q(&QvDbGlobal().Rede);
    if (AbrirSql(q, &QvDbGlobal().Rede,
                 "select recno,nome,principal,secundario,terciario,quaternario,mobile,data from " + tabela +
                     " where id_vendedor=" + ColocarAspas(id) + " order by recno"))
        for (q.first(); !q.eof(); q.next()) {
            const QString chave = q.fieldByName("nome").asString().toLower();
            if (linhas.contains(chave))
                continue; // a duplicate row is left unconfirmed and so deleted by the synchronisation
            linhas.insert(chave,
                          {q.fieldByName("recno").asString(), q.fieldByName("principal").asString(),
                           q.fieldByName("secundario").asString(), q.fieldByName("terciario").asString(),
                           q.fieldByName("quaternario").asString(), q.fieldByName("mobile").asString(),
                           q.fieldByName("data").asString()});
        }
    q.close();
    return linhas;
}

// Adds to a user's rights rows one row per line of a list whose key the user does not hold yet
// (a key repeated in the list counts once), in batches; `valores` gives a line's row of values.
void InserirDireitosFaltantes(const QString& id, const QStringList& lista, const QString& cabecalho,
                              const std::function<QString(const QString&, const PartesLinha&)>& valores)
{
    const QHash<QString, QStringList> existentes = LinhasDoUsuario("vensenblob", id);
    InsercaoEmLotes insercao(cabecalho, InsercaoEmLotes::SeFalhar::LinhaALinha);
    InserirLinhasFaltantes(lista, QSet<QString>(existentes.keyBegin(), existentes.keyEnd()), insercao,
                           valores);
    ExecutaSql("update vensenblob set id_cfblob=recno where id_cfblob is null or id_cfblob=''", nullptr,
               true);
}

using Passo = std::function<void(int atual, int total)>;

void SincronizarDireitos(const QString& idVendedor, const Passo& passo, const QString& tabela);

} // namespace

void CriarDireitosUsuario(const QString& apelido, const QString& status)
{
    const QString id =
        PrimeiroCampoSql("select id_vendedor from vendedor where apelido=" + ColocarAspas(apelido), nullptr);
    // Rights rows without their user would belong to nobody (and a user without them could do nothing).
    if (id.trimmed().isEmpty() || id.trimmed() == "0")
        throw PlatformError("Usuário [" + apelido + "] não encontrado para criar seus direitos");
    TEstadoVariaveis& v = EstadoVariaveis();
    v.MemoApoio = v.SenhaBase;
    const bool progresso = v.MostrarProgressoEstrutura == "S";
    if (progresso)
        MostrarProgresso("Ativando primeiro acesso", {}, 0, int(v.MemoApoio.size()), 1);

    RunInTransaction(QvDbGlobal().Rede, [&] {
        InserirDireitosFaltantes(
            id, v.MemoApoio,
            "insert into vensenblob "
            "(id_vendedor,nome,data,principal,secundario,terciario,quaternario,mobile,status)  values ",
            [&](const QString&, const PartesLinha& p) {
                return "(" + ColocarAspas(id) + "," + ColocarAspas(p.nome) + "," + DataLista() + "," +
                       ListaAspas({p.principal, p.secundario, p.terciario, p.quaternario, p.mobile, status}) +
                       ")";
            });
    });
    if (progresso)
        ControlarProgresso({}, "fechar", {}, 0, 0);
    Clock::pause(2000);
}

void CriarPrimeiroSupervisor(const QString& apelido, const QString& senha)
{
    // All or nothing: a supervisor without rights or without a password would lock the shop out.
    RunInTransaction(QvDbGlobal().Rede, [&] {
        if (!GravarPrimeiroSupervisor(apelido, senha))
            throw PlatformError("Não foi possível gravar o supervisor [" + apelido + "]");
        CriarDireitosUsuario(apelido, "T");
    });
}

void SincronizarDireitosUsuario(const QString& idVendedor, int, const Passo& passo, const QString& tabela)
{
    // The rows are marked, confirmed, added and the unconfirmed ones deleted: a run cut short
    // midway would delete rights the user holds, so it is one unit.
    RunInTransaction(QvDbGlobal().Rede, [&] { SincronizarDireitos(idVendedor, passo, tabela); });
}

namespace {
void SincronizarDireitos(const QString& idVendedor, const Passo& passo, const QString& tabela)
{
    const QString id = ColocarAspas(idVendedor);
    ExecutaSql("update " + tabela + " set testado=null where id_vendedor=" + id, nullptr, true);
    const QStringList& lista = EstadoVariaveis().SenhaBase;
    const int total = int(lista.size());
    if (passo)
        passo(0, total);

    QHash<QString, QStringList> existentes = LinhasDoUsuario(tabela, idVendedor);
    const QString data = DataLista();
    const QString cabecalho =
        "insert into " + tabela +
        " (id_vendedor,nome,status,principal,secundario,terciario,quaternario,mobile,data,"
        "testado) values ";
    InsercaoEmLotes pendentes(cabecalho, InsercaoEmLotes::SeFalhar::LinhaALinha);
    QStringList confirmadas;
    int posicao = 0;
    for (const QString& linha : lista) {
        if (!linha.trimmed().isEmpty()) {
            const PartesLinha p = CortarLinhaLista(linha);
            const QString chave = p.nome.toLower();
            const QStringList textos{p.principal, p.secundario, p.terciario, p.quaternario, p.mobile};
            if (auto existente = existentes.find(chave); existente != existentes.end()) {
                const QString& recno = existente->at(0);
                // A key repeated in the list finds the row this run is still to insert, which has
                // no recno yet: its values are the first line's.
                if (!recno.isEmpty() && existente->mid(1, 5) != textos)
                    ExecutaSql("update " + tabela + " set principal=" + ColocarAspas(p.principal) +
                                   ",secundario=" + ColocarAspas(p.secundario) + ",terciario=" +
                                   ColocarAspas(p.terciario) + ",quaternario=" + ColocarAspas(p.quaternario) +
                                   ",mobile=" + ColocarAspas(p.mobile) + " where recno=" + recno,
                               nullptr, true);
                if (!recno.isEmpty())
                    confirmadas << recno;
            } else {
                // A right the list gives without a default is added withheld: only "T" grants.
                const QString status = p.padrao == "T" ? "T" : "F";
                pendentes.adicionar("(" + id + "," + ListaAspas({p.nome, status}) + "," + ListaAspas(textos) +
                                    "," + data + ",'S')");
                existentes.insert(
                    chave, {QString(), p.principal, p.secundario, p.terciario, p.quaternario, p.mobile});
            }
        }
        ++posicao;
        if (passo)
            passo(posicao, total);
    }
    pendentes.gravar();
    for (qsizetype i = 0; i < confirmadas.size(); i += 500)
        ExecutaSql("update " + tabela + " set testado='S',data=" + data + " where recno in (" +
                       confirmadas.mid(i, 500).join(",") + ")",
                   nullptr, true);

    ExecutaSql("delete from " + tabela + " where id_vendedor=" + id + " and testado is null", nullptr, true);
    ExecutaSql("update " + tabela + " set id_cfblob=recno where id_vendedor=" + id, nullptr, true);
}
} // namespace

void TGenericoDb::TransfereDireitoAntigo(const QString& idVendedor)
{
    TEstadoVariaveis& v = EstadoVariaveis();
    v.MemoApoio = PrimeiroCampoSql(
                      "select direitos from vendedor where id_vendedor=" + ColocarAspas(idVendedor), nullptr)
                      .split(QRegularExpression("\r\n|\n|\r"));

    InserirDireitosFaltantes(
        idVendedor, v.MemoApoio,
        "insert into vensenblob (id_vendedor,nome,principal,secundario,terciario,quaternario,mobile,status) "
        "values ",
        [&](const QString& linha, const PartesLinha& p) {
            return "(" + ListaAspas({idVendedor, p.nome, p.principal}) + "," + PartesOpcionaisSql(linha, p) +
                   "," + ColocarAspas(linha.contains("[T]") ? "T" : "F") + ")";
        });
}
