/*
 * Runs queries for the rest of the program and turns their failures into plain answers: false, an
 * empty text or a default value. A null connection stands for the network database. AbrirSql is
 * the full path: it verifies the connection, opens the dataset and, between tries, repairs or
 * creates the table; the field lookups and LocalizarRegistro build their statement and go through
 * it. AbrirComReconexao is the light path, with one reconnection and no repair. Inside a unit of
 * work nothing is repaired, and a lost connection can surface as an exception that the unit's
 * owner must handle. Lookups leave their row in the session's RetornoBuscarCampo slots, and
 * reading the server's date also sets the session's clock.
 */
#include "core/db/query_routines.h"

#include "core/db/activity_log.h"
#include "core/db/momento_servidor.h"
#include "core/db/qv_db.h"
#include "core/db/reconexao.h"
#include "core/db/schema_catalogue.h"
#include "core/db/sql_falhas.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/db/table_repair.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"

#include <QRegularExpression>

namespace {

// Whether `select coluna from tabela` names a column ("*": the table) of a table of the
// connection's own database by plain names, which the server resolves as the catalogue lists
// them: no database prefix, no quoting, no expression, literal or reserved word.
// A plain name: ASCII letters, digits, "_" and "$" only (and, when `letraPrimeiro`, a letter or
// "_" first), at least one character.
bool NomeSimples(QStringView nome, bool letraPrimeiro)
{
    if (nome.isEmpty())
        return false;
    for (qsizetype i = 0; i < nome.size(); ++i) {
        // Compared as plain code units so that accented letters fail, which a general "is a
        // letter" test would let through.
        const char16_t u = nome[i].unicode();
        const bool letra = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
        // A column may not begin with a digit: the 1 of "select 1 from t" is a literal and says
        // nothing about the table's columns. Table names are checked without this rule, so one
        // that begins with a digit passes.
        if (!letra && (i == 0 && letraPrimeiro))
            return false;
        if (!letra && !(u >= u'0' && u <= u'9') && u != u'$')
            return false;
    }
    return true;
}

// False does not mean that the column is absent, only that the catalogue must not be asked; the
// callers then send the probe to the server. Reserved words are refused because "select null from
// t", for one, succeeds without any column of that name.
bool SondaDeNomesSimples(const QString& tabela, const QString& coluna)
{
    static const QSet<QString> reservadas = {
        "add",    "all",     "alter",    "and",     "as",        "asc",    "between",  "both",     "by",
        "case",   "change",  "check",    "column",  "condition", "create", "cross",    "database", "default",
        "delete", "desc",    "distinct", "div",     "drop",      "else",   "exists",   "from",     "group",
        "having", "if",      "in",       "index",   "inner",     "insert", "interval", "into",     "is",
        "join",   "key",     "keys",     "leading", "left",      "like",   "limit",    "lines",    "load",
        "lock",   "match",   "mod",      "not",     "null",      "on",     "option",   "or",       "order",
        "outer",  "primary", "range",    "read",    "release",   "repeat", "require",  "return",   "right",
        "select", "set",     "signal",   "table",   "then",      "to",     "trailing", "union",    "unique",
        "update", "usage",   "use",      "using",   "values",    "when",   "where",    "with",     "write",
        "xor"};
    const QString c = coluna.trimmed();
    return NomeSimples(QStringView(tabela).trimmed(), false) &&
           (c == QLatin1String("*") || (NomeSimples(c, true) && !reservadas.contains(c.toLower())));
}

// For the failures that AbrirSql can tell only by their text; the others are told by the error's
// own classification.
QString Minusculas(const SqlError& e)
{
    return e.message().toLower();
}

// The kind word of the database a connection reaches, as the table repair takes it.
QString TipoDoBanco(const Connection& c)
{
    // Told by address, so what counts is the very connection object of QvDbGlobal, not the
    // database it is set to.
    const TQvDb& db = QvDbGlobal();
    if (&c == &db.Tmp || &c == &db.RedeTmp)
        return "tmp";
    if (&c == &db.Local)
        return "local";
    // Whatever is none of the three above counts as the network database, the capture connection
    // included.
    return "rede";
}
} // namespace

// Callers can use the result without a null test, as null has become the network connection here.
Connection& ConexaoOuRede(Connection* conexao)
{
    return conexao ? *conexao : QvDbGlobal().Rede;
}

// The second verification runs only when the first one fails, so the user may go through the
// questions twice before this gives false. Inside a unit of work a lost connection does not give
// false: VerificarConexaoSql throws.
bool ConexaoVerificada(Connection* conexao, const QString& tag, const QString& sql)
{
    return VerificarConexaoSql(conexao, tag, sql).isEmpty() ||
           VerificarConexaoSql(conexao, tag, sql).isEmpty();
}

bool FalhaDeConexao(const SqlError& e)
{
    return e.isConnectionLost();
}
bool FalhaTabelaAusente(const SqlError& e)
{
    return e.isMissingTable();
}
bool FalhaColunaAusente(const SqlError& e)
{
    return e.isUnknownColumn();
}
bool FalhaTabelaDanificada(const SqlError& e)
{
    return e.isCrashedTable();
}

// After either of these the unit cannot go on from where it stood, so the callers rethrow instead
// of answering false. A missing table is not among them: the caller gets false and the unit may
// continue.
bool FalhaEncerraUnidade(const SqlError& e)
{
    return e.isConnectionLost() || e.isRetryableConflict();
}

bool LoginRecusado(const SqlError& e)
{
    // Access denied (1045), to the database (1044), or through the socket (1698).
    return e.number() == 1044 || e.number() == 1045 || e.number() == 1698;
}

// Tries up to nine times with a pause of one second after each failure, so a server that stays
// down costs at least nine seconds. An empty result means connected. `recusado` may be null; when
// given, it tells a refused login from a server that could not be reached.
QString ConectarComTentativas(Connection& conexao, bool* recusado)
{
    QString erro;
    if (recusado)
        *recusado = false;
    for (int tentativa = 1; tentativa < 10; ++tentativa) {
        erro.clear();
        try {
            conexao.connect();
            return {};
        } catch (const SqlError& e) {
            // An error without a message must not give an empty text, which the callers read as
            // success.
            erro = e.message().isEmpty() ? QString("erro") : e.message();
            // The server answered and said no: the same login gets the same answer.
            if (LoginRecusado(e)) {
                if (recusado)
                    *recusado = true;
                return erro;
            }
            Clock::pause(1000);
        }
    }
    return erro;
}

// Gives an empty text when the connection can be used and "erro" when it was given up. It may
// block for long, as each round waits on the connection attempts and then on the user.
QString VerificarConexaoSql(Connection* conexao, const QString& tag, const QString& sql)
{
    Connection& c = ConexaoOuRede(conexao);
    if (c.inTransaction()) {
        // Reconnecting inside a unit of work would run the rest of it in autocommit.
        if (!c.connected())
            throw TransactionLost(2013, "Conexão perdida durante a transação; nada foi gravado");
        return {};
    }
    // An open connection is what the rounds below would find at once; the messages' texts are
    // built only for one that is not.
    if (c.connected())
        return {};
    // A caller that passes no statement gets a message without the syntax line.
    const QString sintaxe = sql.isEmpty() ? QString() : "Sintaxe = " + sql + CRLF;
    const QString onde = "Database = " + c.database + CRLF + "Host Name = " + c.hostForDisplay() + CRLF;
    // The countdown answers "SIM" when nobody is there: the rounds are bounded so that an
    // unattended machine does not try for ever.
    for (int rodada = 1;; ++rodada) {
        bool recusado = false;
        QString ultimo = ConectarComTentativas(c, &recusado);
        // A second series of nine tries before the user is bothered, skipped when the login was
        // refused. A round can therefore hold eighteen tries.
        if (!ultimo.isEmpty() && !recusado)
            ultimo = ConectarComTentativas(c, &recusado);
        if (ultimo.isEmpty())
            return {};
        // A refusal ends here without a question, since repeating the same user and password would
        // not change the answer.
        if (recusado) {
            MostrarMensagem(
                NomeUsuario + ", o MySql recusou o acesso com o retorno:" + CRLF + ultimo + CRLF + onde +
                    "Confira o usuário e a senha do banco de dados (arquivo gensql.ini da pasta " +
                    PastaSistema + ").",
                "Importante (" + tag + ") !!!", "OK", {.cor = Vermelho});
            return "erro";
        }
        const QString resposta = MostrarMensagem(
            NomeUsuario + ", não foi possível conectar ao " + "MySql com o retorno:" + CRLF + ultimo + CRLF +
                onde + sintaxe + "Atenção !!! Devo continuar tentando ?",
            "Importante (" + tag + ") !!!", "?", {.cor = Vermelho, .tempo = 5, .padrao = "SIM"});
        // The limit is tested after the message, so "SIM" in the last round still ends with
        // "erro".
        if (resposta != "SIM" || rodada >= MaximoRodadasConexao)
            return "erro";
    }
}

// Opens the dataset on `sql` and tells whether it is open. A result without rows also gives true,
// so callers that need a row test isEmpty as well. Whatever the dataset held before is closed and
// its connection and statement are replaced, even when the opening fails.
bool AbrirSql(Dataset& dataset, Connection* conexao, const QString& sql)
{
    Connection& c = ConexaoOuRede(conexao);
    dataset.close();
    dataset.setConnection(&c);
    dataset.setSql(sql);
    // On only while the query is being opened; it is switched off again before the method returns
    // or rethrows a failure of the unit.
    dataset.cachedUpdates = true;
    if (c.inTransaction()) {
        // Inside a unit of work the query runs once: no reconnection, and no repair or creation,
        // which would commit the unit half done.
        try {
            dataset.open();
        } catch (const SqlError& e) {
            // Done here as well because the rethrow below does not reach the end of the method.
            dataset.cachedUpdates = false;
            // Only what ends the unit goes up as an exception; a missing table or a wrong
            // statement gives false and leaves the decision to the caller.
            if (FalhaEncerraUnidade(e))
                throw;
            return false;
        }
    } else if (ConexaoVerificada(&c, "Abrir arquivo ma 1", sql)) {
        // The table named in the statement, for the messages and repairs of a failure only.
        const auto tabela = [&sql] { return TabelaDoSql(sql); };
        bool continuar = true;
        // Up to nine tries, ended early by success or by `continuar`. A failure that fits none of
        // the branches below is tried again at once and, after the ninth time, comes back as false
        // without a message.
        for (int tentativa = 1; continuar && tentativa < 10 && !dataset.active(); ++tentativa) {
            try {
                dataset.open();
            } catch (const SqlError& e) {
                const QString m = Minusculas(e);
                if (FalhaDeConexao(e)) {
                    // When the connection is recovered the loop simply opens again; the user is
                    // asked only when it is not.
                    if (!ConexaoVerificada(&c, "Abrir arquivo ma 2", sql)) {
                        const QString resposta = MostrarMensagem(
                            NomeUsuario + ", não foi possível abrir o " + "arquivo (" + tabela() +
                                ") com o retorno:" + CRLF + e.message() + CRLF +
                                "Atenção !!! Devo continuar tentando ?",
                            "Muito importante (2) !!!", "?", {.cor = Vermelho, .tempo = 5, .padrao = "SIM"});
                        continuar = resposta == "SIM";
                    }
                } else if (m.contains("type mismatch")) {
                    MostrarMensagem(
                        NomeUsuario + " o arquivo [" + tabela() + "] " +
                            "está com estrututa incorreta verifique a mensagem original " +
                            "abaixo e veja com o suporte técnico como corrigir esse problema !!!" + CRLF +
                            sql + CRLF + e.message(),
                        "Muito importante (4) !!!", "ERRO", {.cor = Vermelho});
                    // Another try would meet the same table structure, so the loop stops.
                    continuar = false;
                } else if (FalhaTabelaDanificada(e)) {
                    // Tries one to eight each repair the table and open again. A ninth failure is
                    // logged and shown, and then the program is stopped.
                    if (tentativa < 9) {
                        ExecutaSql("repair Table " + tabela(), &c);
                    } else {
                        GravarLog("Arquivo crashed", "Arquivo [" + tabela() + "] danificado " +
                                                         "com a sintaxe " + sql + CRLF + e.message());
                        MostrarMensagem(NomeUsuario + " o arquivo [" + tabela() + "] " +
                                            "está corrompido, tentei reparar mas não tive sucesso " +
                                            "provavelmente será necessário restaurar backup desse arquivo " +
                                            "não será possível continuar o sistema será encerrado, " +
                                            "comunique ao suporte técnico da Nivaro !!!" + CRLF + sql + CRLF +
                                            e.message(),
                                        "Muito importante (5) !!!", "ERRO", {.cor = Vermelho});
                        FatalStop::now();
                    }
                } else if (FalhaTabelaAusente(e) || FalhaColunaAusente(e)) {
                    // A missing column takes the same way as a missing table: both are handed to
                    // the table repair, up to eight times, with the kind of database the
                    // connection reaches.
                    if (tentativa < 9) {
                        ReparoTabelas::atual().CriarTabelaAusente(tabela(), TipoDoBanco(c));
                    } else {
                        GravarLog("Arquivo ausente" + tabela(), sql + CRLF + e.message());
                        MostrarMensagem(NomeUsuario + " o arquivo [" + tabela() + "] " +
                                            "está ausente, tentei criar mas não tive sucesso " +
                                            "provavelmente será necessário recriar esse arquivo, " +
                                            "não será possível continuar o sistema será encerrado !!!" +
                                            CRLF + sql + CRLF + e.message(),
                                        "Muito importante (6) !!!", "ERRO", {.cor = Vermelho});
                        FatalStop::now();
                    }
                } else if (m.contains("10051")) {
                    // Shown on the last try only; the earlier ones repeat without a word.
                    if (tentativa == 9)
                        MostrarMensagem(NomeUsuario + " mensagem necessário informar ao suporte da Nivaro " +
                                            CRLF + e.message(),
                                        "Muito importante (7) !!!", "ERRO", {.cor = Vermelho});
                }
            }
        }
    }
    dataset.cachedUpdates = false;
    return dataset.active();
}

namespace {
// The value of a field named in a lookup's field list: by name, by the alias after " as ",
// by the name after a table prefix, else by its position in the list.
QString ValorDaLista(Dataset& ds, const QString& nome, int posicao)
{
    // The whole entry is tried first, so a plain column name is settled here and the later steps
    // serve aliases, prefixes and expressions.
    QString n = nome.trimmed();
    Field* f = ds.findField(n);
    if (!f) {
        // The last " as " is the one that counts: in "cast(x as char) as codigo" the alias is
        // "codigo", not what follows the first one.
        const int as = int(n.toLower().lastIndexOf(" as "));
        if (as >= 0)
            f = ds.findField(n.mid(as + 4).trimmed());
    }
    if (!f && n.contains('.'))
        f = ds.findField(n.mid(n.lastIndexOf('.') + 1));
    // The last resort, for an expression without an alias. It relies on the entry standing at the
    // same position in the list as its column in the result.
    if (!f && posicao < ds.fieldCount())
        f = &ds.field(posicao);
    return f ? f->asString().trimmed() : QString();
}

// Reads one row and returns its first field. With `campos` "nome,cidade", the name is returned and
// left in retorno[1], and the city goes to retorno[2]; slot 0 stays empty. An empty result can
// mean no row, a failed query or a blank field.
QString BuscarCampoEm(QStringList& retorno, const QString& tabelaDada, Connection* conexao,
                      const QString& chave, const QString& valor, const QString& campos,
                      const QString& extraDado, bool padrao)
{
    // `extraDado` comes without its joining word: it becomes the "where" when there is no key and
    // an "and" after the key otherwise.
    QString extra = extraDado.trimmed().isEmpty() ? QString()
                    : chave.isEmpty()             ? " where " + extraDado
                                                  : " and " + extraDado;
    // Cleared before the query, so a lookup that finds nothing does not leave the fields of an
    // earlier row for the caller to read.
    retorno = QStringList(16);
    const QString tabela = tabelaDada.toLower();
    // At most eleven names are read, which fill slots 1 to 11. An entry must hold no comma of its
    // own, as names and positions both come from this split.
    const QStringList nomes = campos.split(',').mid(0, 11);

    const QString inicio = "select " + campos + " from " + tabela;
    QString sql;
    if (chave.isEmpty()) {
        sql = inicio + " " + extra + " limit 0,1";
    } else if (padrao) {
        // Tested before the two-part key, so a pattern search takes a single key: a ";" in it
        // would go into the statement unsplit.
        sql = inicio + " where " + chave + " like " + ColocarAspas(valor) + " " + extra + " limit 0,1";
    } else if (!chave.contains(';')) {
        sql = inicio + " where " + chave + "=" + ColocarAspas(valor) + " " + extra + " limit 0,1";
    } else {
        const int pk = int(chave.indexOf(';'));
        const QString k1 = chave.left(pk), k2 = chave.mid(pk + 1, 40);
        // Key "empresa;codigo" with value "1;25" gives a = "1" and b = "25". A value without ";"
        // belongs to the second key and leaves the first one blank.
        const int pv = int(valor.indexOf(';'));
        const QString a = pv >= 0 ? valor.left(pv) : QString();
        const QString b = pv >= 0 ? valor.mid(pv + 1, 100) : valor;
        const QString p = inicio + " where ";
        // A blank part is matched against both the empty text and null: value ";25" finds the row
        // with codigo 25 whose empresa is empty or null.
        if (!a.isEmpty() && !b.isEmpty())
            sql = p + k1 + "=" + ColocarAspas(a) + " and " + k2 + "=" + ColocarAspas(b) + " " + extra +
                  " limit 0,1";
        else if (!a.isEmpty())
            sql = p + k1 + "=" + ColocarAspas(a) + " and (" + k2 + "=" + ColocarAspas(b) + " or " + k2 +
                  " is null) " + extra + " limit 0,1";
        else if (!b.isEmpty())
            sql = p + k2 + "=" + ColocarAspas(b) + " and (" + k1 + "=" + ColocarAspas(a) + " or " + k1 +
                  " is null) " + extra + " limit 0,1";
    }
    // Reached when both parts of a two-part value are blank: there is nothing to look for, and no
    // query is sent.
    if (sql.isEmpty())
        return {};

    Dataset ds;
    if (!AbrirSql(ds, conexao, sql) || ds.isEmpty())
        return {};
    // The row's other fields reach the caller even when the first one is blank: a company
    // without a street still has its district, CEP and state.
    const QString resultado = ValorDaLista(ds, nomes.value(0), 0);
    // The first field takes slot 1, so the field at position k of the list is found in slot k + 1.
    retorno[1] = resultado;
    for (int k = 1; k < nomes.size() && !nomes.at(k).isEmpty(); ++k)
        retorno[k + 1] = ValorDaLista(ds, nomes.at(k), k);
    return resultado;
}
} // namespace

// The row's fields stay in RetornoBuscarCampo until the next call of this function clears them.
// The unnamed parameter has no effect.
QString BuscarCampo(const QString& tabela, Connection* conexao, const QString& chave, const QString& valor,
                    const QString& campos, const QString& extra, bool, bool padrao)
{
    return BuscarCampoEm(RetornoBuscarCampo, tabela, conexao, chave, valor, campos, extra, padrao);
}

// The same lookup with its own slots, so a row read here leaves the fields in RetornoBuscarCampo
// as they were.
QString BuscarCampo2(const QString& tabela, Connection* conexao, const QString& chave, const QString& valor,
                     const QString& campos, const QString& extra, bool, bool padrao)
{
    return BuscarCampoEm(RetornoBuscarCampo2, tabela, conexao, chave, valor, campos, extra, padrao);
}

// Opens the dataset on all the rows that match, with no limit, and tells whether there is one. The
// dataset is left open for the caller, also when it has no rows.
bool LocalizarRegistro(Dataset& dataset, Connection* conexao, const QString& tabelaDada,
                       const QString& chaves, const QString& valores, const QString& camposDados,
                       const QString& condicao, const QString& ordemDada, bool)
{
    // The order may be given as "nome" or as "order by nome".
    QString ordem = ordemDada;
    if (!ordem.isEmpty() && !ordem.contains("order"))
        ordem = "order by " + ordem;
    const QString tabela = tabelaDada.toLower();
    const QString campos = camposDados.isEmpty() ? QString("*") : camposDados;

    // Keys "K1", "K1;K2" or "K1;K2|K3"; the values are split the same way, decided by the keys.
    QString k1 = chaves, k2, k3, a = valores, b, c;
    // "empresa;codigo|item" with "1;25|3" gives empresa = 1, codigo = 25 and item = 3. The third
    // key is looked for only after a ";".
    const int pk = int(chaves.indexOf(';'));
    if (pk >= 0) {
        k1 = chaves.left(pk);
        const QString resto = chaves.mid(pk + 1);
        const int barra = int(resto.indexOf('|'));
        k2 = (barra >= 0 ? resto.left(barra) : resto).trimmed();
        k3 = barra >= 0 ? resto.mid(barra + 1).trimmed() : QString();
        const int pv = int(valores.indexOf(';'));
        // As in the field lookups, a value without ";" goes to the second key. The first key is
        // then compared with the empty text alone, without the null alternative that those lookups
        // add.
        a = pv >= 0 ? valores.left(pv) : QString();
        const QString restoValor = pv >= 0 ? valores.mid(pv + 1) : valores;
        const int barraValor = int(restoValor.indexOf('|'));
        b = (barraValor >= 0 ? restoValor.left(barraValor) : restoValor).trimmed();
        c = barraValor >= 0 ? restoValor.mid(barraValor + 1).trimmed() : QString();
    }
    QString cond;
    if (!k1.isEmpty())
        cond = k1 + "=" + ColocarAspas(a);
    // A key left blank adds no condition, and " and " is put in only after an earlier one, so the
    // first key may be blank while the second is used.
    for (const auto& [k, v] : {std::pair{k2, b}, std::pair{k3, c}}) {
        if (k.isEmpty())
            continue;
        cond += (cond.isEmpty() ? "" : " and ") + k + "=" + ColocarAspas(v);
    }
    QString onde = condicao;
    if (!onde.isEmpty() && !onde.toLower().contains("where"))
        onde = " where " + onde;

    // The keys are joined by "and" behind the caller's condition, so a condition that holds an
    // "or" must bring its own parentheses to apply as a whole.
    QString sql;
    if (!cond.isEmpty() && !onde.isEmpty())
        sql = "select " + campos + " from " + tabela + " " + onde + " and " + cond + " " + ordem;
    else if (!cond.isEmpty())
        sql = "select " + campos + " from " + tabela + " where " + cond + " " + ordem;
    else
        sql = "select " + campos + " from " + tabela + " " + onde + " " + ordem;
    return AbrirSql(dataset, conexao, sql) && !dataset.isEmpty();
}

// True only when the table is known or seen to have no rows; a missing table or a failed query
// gives false. `tipo` counts only when no connection is given, and any word but "redetmp" then
// means the network database.
bool TabelaVazia(const QString& tabela, const QString& chave, const QString& tipo, Connection* conexao)
{
    Connection* c = conexao ? conexao : tipo == "redetmp" ? &QvDbGlobal().RedeTmp : &QvDbGlobal().Rede;
    // The second probe asks for the table alone, so a table without the column `chave` is still
    // examined.
    if (!ExisteFieldMySql(c, tabela, chave) && !ExisteFieldMySql(c, tabela, "*"))
        return false;
    // A table this process made a moment ago, with nothing sent since that may have written it,
    // holds no row yet.
    if (SchemaCatalogue::knownEmpty(*c, tabela) || SchemaCatalogue::knownWithoutRows(*c, tabela))
        return true;
    Dataset ds;
    return AbrirSql(ds, c, "select * from " + tabela.toLower() + " limit 0,1") && ds.isEmpty();
}

// A word other than "rede", "tmp" and "captura" means the local database. A query that fails gives
// false, the same as a table with rows.
bool TabelaSemRegistros(const QString& tabela, const QString& tipo, const QString& campo)
{
    TQvDb& db = QvDbGlobal();
    Connection* c = tipo == "rede"      ? &db.Rede
                    : tipo == "tmp"     ? &db.Tmp
                    : tipo == "captura" ? &db.ArqCaptura
                                        : &db.Local;
    // The column has to be known as well: a table known to have no rows but not known to have
    // `campo` is still asked through the query.
    if (SchemaCatalogue::knownColumn(*c, tabela, campo).value_or(false) &&
        SchemaCatalogue::knownWithoutRows(*c, tabela))
        return true;
    Dataset ds;
    return AbrirSql(ds, c, ("select " + campo + " from " + tabela + " limit 0,1").toLower()) && ds.isEmpty();
}

namespace {

// The table and the columns of a probe "select a, b from t limit 0" of plain names alone; nothing for
// any other probe.
std::optional<std::pair<QString, QStringList>> SondaDeTabela(const QString& sonda)
{
    // Only "limit 0" fits. A probe that ends in "limit 0,1", as the one for the machine's
    // grid-movement table does, goes to the server.
    static const QRegularExpression forma(
        "^\\s*select\\s+(\\w+(?:\\s*,\\s*\\w+)*)\\s+from\\s+(\\w+)\\s+limit\\s+0\\s*$",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(sonda);
    if (!m.hasMatch())
        return std::nullopt;
    const QString tabela = m.captured(2);
    QStringList colunas;
    for (const QString& coluna : m.captured(1).split(',')) {
        colunas << coluna.trimmed();
        // One column that is not a plain name makes the whole probe unfit, as the catalogue could
        // answer for only part of it.
        if (!SondaDeNomesSimples(tabela, colunas.back()))
            return std::nullopt;
    }
    return std::make_pair(tabela, colunas);
}

} // namespace

// False means that the server or the catalogue said the table is missing. Every doubt gives true,
// an unreachable server included, because callers create the table on false.
bool ExisteArquivoMySql(Connection* conexao, const QString& sonda)
{
    if (!ConexaoVerificada(conexao, "ExisteArquivoMySql"))
        return true;
    Connection& c = ConexaoOuRede(conexao);
    // A table routine of the structuring trusts the catalogue snapshot it decides the tables by: a
    // table it knows missing is not there, and one it knows whole and fresh, with every column the
    // probe names, is found, without a statement.
    if (EmRotinaTabela())
        if (const auto s = SondaDeTabela(sonda)) {
            if (SchemaCatalogue::knownMissing(c, s->first))
                return false;
            const std::optional<bool> tabela = SchemaCatalogue::knownColumn(c, s->first, "*");
            // True is returned without a statement only when the table and each column of the
            // probe are known to be there. A column that is unknown or known absent sends the
            // probe to the server, because this function answers no for a missing table alone.
            bool conhecidas = tabela && *tabela;
            for (const QString& coluna : s->second) {
                const std::optional<bool> conhecida =
                    conhecidas ? SchemaCatalogue::knownColumn(c, s->first, coluna) : std::nullopt;
                conhecidas = conhecida && *conhecida;
            }
            if (conhecidas)
                return true;
        }
    // A missing table is the answer the probe looks for: inside a unit of work it must not fail
    // the unit (a posting that asks whether a table is there goes on by the answer).
    TolerateRefusal sondagem(c, {SqlError::Kind::MissingTable, SqlError::Kind::UnknownColumn});
    // Only a lost connection leads to another of the 39 tries; any other answer of the server
    // settles the matter at once.
    for (int tentativa = 1; tentativa < 40; ++tentativa) {
        // A pause only before a new try: a probe that answers at once costs no wait.
        if (tentativa > 1)
            Clock::pause(500);
        try {
            Dataset ds(&c);
            ds.setSql(sonda);
            ds.open();
            return true;
        } catch (const SqlError& e) {
            if (FalhaDeConexao(e)) {
                ConexaoVerificada(&c, "ExisteArquivoMySql");
                continue;
            }
            // A missing column proves that the table itself is there, so it counts as found.
            return !FalhaTabelaAusente(e);
        }
    }
    return true;
}

// Column "*" asks about the table alone. Without a connection the answer is false, the opposite of
// what ExisteArquivoMySql gives.
bool ExisteFieldMySql(Connection* conexao, const QString& tabela, const QString& coluna)
{
    if (!ConexaoVerificada(conexao, "ExisteFieldMySql"))
        return false;
    Connection& c = ConexaoOuRede(conexao);
    // A table routine of the structuring trusts the catalogue snapshot it decides the tables by:
    // a table it knows whole and fresh answers the probe without a statement.
    if (EmRotinaTabela() && SondaDeNomesSimples(tabela, coluna))
        if (const std::optional<bool> conhecida = SchemaCatalogue::knownColumn(c, tabela, coluna))
            return *conhecida;
    // The probe asks the server and reads its refusal as the answer, inside a unit too.
    TolerateRefusal sondagem(c, {SqlError::Kind::MissingTable, SqlError::Kind::UnknownColumn});
    // Up to nine tries. A lost connection is verified again before the next one, a missing table
    // or column answers no, and any other failure is shown to the user each time it occurs.
    for (int tentativa = 1; tentativa < 10; ++tentativa) {
        try {
            Dataset ds(&c);
            ds.setSql("select " + coluna + " from " + tabela + " limit 0,1");
            ds.open();
            return true;
        } catch (const SqlError& e) {
            if (FalhaDeConexao(e)) {
                ConexaoVerificada(&c, "ExisteFieldMySql");
            } else if (FalhaTabelaAusente(e) || FalhaColunaAusente(e)) {
                return false;
            } else {
                MostrarMensagem("existe field retorno " + e.message(), "Atenção", "OK");
            }
        }
    }
    // Nine failures that did not say "missing" count as the column being there.
    return true;
}

// Gives 2 when the fields can be read, 0 when the table is missing and 1 for any other failure,
// such as a missing column.
int ExisteConsultaSql(Connection* conexao, const QString& tabela, const QString& campos)
{
    Connection& c = ConexaoOuRede(conexao);
    for (;;) {
        try {
            c.connect();
            break;
        } catch (const SqlError& e) {
            const QString resposta = MostrarMensagem(
                NomeUsuario + ", não foi possível conectar ao " + "MySql com o retorno:" + CRLF +
                    e.message() + CRLF + "Atenção !!! Devo continuar tentando ?",
                "Importante (B) !!!", "?", {.cor = Vermelho, .tempo = 5, .padrao = "SIM"});
            // After a refusal to go on, the query below is still run; its failure then decides
            // between 0 and 1.
            if (resposta != "SIM")
                break;
        }
    }
    try {
        Dataset ds(&c);
        ds.setSql("select " + campos + " from " + tabela + " limit 0,1");
        ds.open();
        return 2;
    } catch (const SqlError& e) {
        return FalhaTabelaAusente(e) ? 0 : 1;
    }
}

bool ExisteCampoDataset(Dataset& dataset, const QString& campo)
{
    return dataset.findField(campo.trimmed());
}

// A closed dataset, one without rows and an unknown field all give an empty text, which the caller
// cannot tell from a blank value.
QString TextoCampo(Dataset& dataset, const QString& campo)
{
    if (!dataset.active() || dataset.isEmpty())
        return {};
    const Field* f = dataset.findField(campo);
    return f ? f->asString() : QString();
}

// Two tries with one reconnection between them, and neither repair nor message. The dataset is
// left pointing at `c` and `sql` whatever the outcome.
bool AbrirComReconexao(Dataset& ds, Connection& c, const QString& sql)
{
    ds.setConnection(&c);
    ds.setSql(sql);
    // A closed dataset that neither reads by pages nor keeps its reading can take a finished set
    // of rows. The others have to run the query themselves through open().
    const bool direta = !ds.active() && ds.pageSize <= 0 && !ds.keptReading;
    for (int tentativa = 1; tentativa <= 2; ++tentativa) {
        std::optional<SqlError> recusa;
        try {
            if (!direta) {
                ds.open();
                return true;
            }
            // A refusal may come back in `recusa` instead of as an exception; both ways meet after
            // the catch, where `recusa` always holds the error.
            ResultSet linhas = c.queryOrRefusal(ds.sql(), recusa);
            if (!recusa) {
                ds.open(std::move(linhas));
                return true;
            }
        } catch (const SqlError& e) {
            // An exception inside a unit gets no second try: it goes up when it ended the unit and
            // gives false otherwise.
            if (c.inTransaction()) {
                if (FalhaEncerraUnidade(e))
                    throw;
                return false;
            }
            recusa = e;
        }
        // With the connection still up, the same statement would meet the same missing table or
        // column, so reconnecting is of no use.
        if ((recusa->isMissingTable() || recusa->isUnknownColumn()) && c.connected())
            return false;
        if (tentativa == 1)
            ReconectarSql(c, "indefinido");
    }
    return false;
}

// Empty when the query fails or finds no row, as well as when the field itself is blank.
QString PrimeiroCampoSql(const QString& sql, Connection* conexao)
{
    Dataset ds;
    // The statement goes as written: lower-casing it would change the values inside it (a
    // nickname with "İ" no longer matches); the server's table names ignore case anyway.
    if (!AbrirComReconexao(ds, ConexaoOuRede(conexao), sql) || ds.isEmpty() || ds.fieldCount() == 0)
        return {};
    return ds.field(0).asString();
}

QString ContarRegistrosSql(const QString& sql, Connection* conexao)
{
    Dataset ds;
    if (!AbrirComReconexao(ds, ConexaoOuRede(conexao), sql))
        return {};
    // Counts the rows that came back, not a number inside them: a "select count(*)" without
    // grouping gives "1" here. An empty text means failure, "0" means no rows.
    return QString::number(ds.recordCount());
}

// Meant for a statement whose first field is the number wanted. No rows and a failure both give
// "0", the latter after a message. The statement is run once, without a reconnection from here.
QString ContaSql(const QString& sql, Connection* conexao)
{
    try {
        Dataset ds(&ConexaoOuRede(conexao));
        ds.setSql(sql);
        ds.open();
        return ds.isEmpty() || ds.fieldCount() == 0 ? QString("0") : ds.field(0).asString();
    } catch (const SqlError& e) {
        MostrarMensagem("(ContaSql) " + e.message(), "Atenção", "OK");
        return "0";
    }
}

// The server keeps this number per connection, so `conexao` must be the one that made the insert,
// and it must be read before another insert on it replaces the number.
QString UltimoRecnoMySql(Connection* conexao)
{
    try {
        Dataset ds(&ConexaoOuRede(conexao));
        ds.setSql("select LAST_INSERT_ID()");
        ds.open();
        return ds.isEmpty() ? QString() : ds.field(0).asString();
    } catch (const SqlError& e) {
        MostrarMensagem("(UltimoRecnoMySql) " + e.message(), "Atenção", "OK");
        return {};
    }
}

// With a table name, gives the highest value of the column; without one, the number of the
// dataset's last record, and `coluna` is not used. No rows and a failure both give 0.
qint64 UltimoNumeroCampo(Dataset* dataset, const QString& tabela, const QString& coluna, Connection* conexao)
{
    if (!tabela.isEmpty()) {
        Dataset ds;
        if (!AbrirSql(ds, conexao,
                      "select " + coluna + " from " + tabela + " order by " + coluna + " desc limit 0,1") ||
            ds.isEmpty())
            return 0;
        return TextoParaInteiro(ds.field(0).asString());
    }
    if (!dataset)
        return 0;
    // A dataset opened here is closed again, while one that was already open stays open but is
    // moved to its first row, so the caller loses its position.
    const bool abriEu = !dataset->active();
    if (abriEu) {
        dataset->setSql(dataset->sql().toLower());
        try {
            dataset->open();
        } catch (const SqlError&) {
            return 0;
        }
    }
    qint64 total = 0;
    if (!dataset->isEmpty()) {
        dataset->last();
        total = dataset->recNo();
    }
    if (abriEu)
        dataset->close();
    else
        dataset->first();
    return total;
}

QString ConsultarServidor(Connection* conexao, const QString& oque, const QString& deOnde)
{
    const QString o = oque.toLower();
    QString sql;
    // All three words bring the full date and time; the caller takes the part it wants.
    if (o == "datahora" || o == "hora" || o == "data")
        sql = "select localtimestamp";
    else if (o == "versao")
        sql = "select version()";
    else if (o == "contagem")
        sql = "select count(recno) " + deOnde;
    else
        return {};
    // An unknown word has already returned by now, without touching the connection.
    if (!ConexaoVerificada(conexao, "P"))
        return {};
    Dataset ds;
    if (!AbrirSql(ds, conexao, sql) || ds.isEmpty() || ds.fieldCount() == 0)
        return {};
    return ds.field(0).asString();
}

// Reads the server's clock and makes it the session's clock through AdotarDataHoraServidor. When
// the server gives nothing usable, the date already held by the session is returned and the clock
// stays as it was.
QString DataHoraServidor(Connection* conexao)
{
    const QString t = ConsultarServidor(conexao, "datahora").trimmed();
    if (t.isEmpty())
        return DataServidorLidaTexto();
    QDateTime momento = QDateTime::fromString(t, "dd/MM/yyyy HH:mm:ss");
    // The text may also come with the year first. Its date and time take 19 characters, and the
    // cut drops any fraction of a second behind them.
    if (!momento.isValid())
        momento = QDateTime::fromString(t.left(19), Qt::ISODate);
    if (!momento.isValid())
        return DataServidorLidaTexto();
    return AdotarDataHoraServidor(momento);
}

QString AdotarDataHoraServidor(const QDateTime& momento)
{
    // A null text means that the moment could not be written that way; the general formatting then
    // gives the same layout.
    QString s = MomentoPorDigitos(momento, false);
    if (s.isNull())
        s = momento.toString("dd/MM/yyyy HH:mm:ss");
    // The day before the first blank (the whole text without one), the hour and minute after it.
    const qsizetype branco = s.indexOf(u' ');
    const QString data = branco < 0 ? s : s.left(branco);
    // For "dd/mm/yyyy hh:mm:ss" the blank is at position 10, so the five characters from position
    // 11 are "hh:mm". A moment of that first day or earlier does not replace the session's clock,
    // though its date text is still returned.
    if (momento.date() > QDate(1900, 1, 1))
        AdotarRelogioServidor({momento.date(), data, momento, s, s.mid(branco + 1, 5)});
    return data;
}

// Gives the first word after "from", "into" or "update", tried in that order and not by their
// place in the statement. "select * from Ventp where x=1" gives "ventp"; of a join, only the first
// table is seen. Without any of the three words the result is empty.
QString TabelaDoSql(const QString& sql)
{
    const QString s = sql.toLower();
    for (const char* palavra : {"from ", "into ", "update "}) {
        const int at = int(s.indexOf(palavra));
        if (at < 0)
            continue;
        QString resto = s.mid(at + int(strlen(palavra))).trimmed();
        static const QRegularExpression espaco("\\s");
        const int branco = int(resto.indexOf(espaco));
        if (branco >= 0)
            resto = resto.left(branco);
        return CaracteresValidos(resto.trimmed());
    }
    return {};
}

// With prefix "v." the fields recno, nome and valor give "v.nome,v.valor", or "v.recno" in front
// of them when `manterRecno` is set.
QString ListaCamposQuery(Dataset& dataset, bool manterRecno, const QString& prefixo)
{
    QStringList lista;
    for (const QString& nome : dataset.fieldNames())
        if (manterRecno || nome.compare("recno", Qt::CaseInsensitive) != 0)
            lista << prefixo + nome;
    return lista.join(',');
}

// Lists a table's columns for a select, with null standing in for those not wanted, so that the
// others keep their positions. For recno, nome and valor, with `recnoNulo` and the filter "nome",
// it gives "null, nome , null". An empty result means that the table could not be opened.
QString ListaCamposTabela(const QString& tabela, const QString& tipo, bool manterRecno, bool recnoNulo,
                          const QString& filtro)
{
    TQvDb& db = QvDbGlobal();
    Connection& c = tipo == "rede" ? db.Rede : tipo == "tmp" ? db.Tmp : db.Local;
    try {
        c.connect();
    } catch (const SqlError&) {
        ReconectarSql(c, "indefinido");
    }
    Dataset ds;
    if (!AbrirSql(ds, &c, ("select * from " + tabela + " limit 0,1").toLower()))
        return {};
    QStringList entradas;
    for (const QString& original : ds.fieldNames()) {
        const QString nome = original.toLower();
        // Without `recnoNulo` the column is left out altogether and the list is one entry shorter
        // than the table.
        if (nome == "recno" && !manterRecno) {
            if (recnoNulo)
                entradas << "null";
            continue;
        }
        // The names were lower-cased above and the comparison minds the case, so the filter has to
        // be written in lower case. An empty filter keeps every column.
        if (!filtro.isEmpty() && !filtro.contains(nome))
            entradas << " null";
        else
            entradas << " " + nome + " ";
    }
    return entradas.join(',');
}

// "S" or an empty mode clears the field's origin and "N" sets it to "R". Any other mode returns
// before the handler is assigned, so the field keeps both its origin and its old handler.
void ConfigurarCampoTexto(Field& campo, const QString& modo,
                          std::function<void(Field&, const QString&)> tratador)
{
    if (modo == "S" || modo.isEmpty())
        campo.origin.clear();
    else if (modo == "N")
        campo.origin = "R";
    else
        return;
    campo.onSetText = std::move(tratador);
}
