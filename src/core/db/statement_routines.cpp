#include "core/db/statement_routines.h"

#include "platform/sql/connection.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/reconexao.h"
#include "core/db/schema_catalogue.h"
#include "core/db/sql_falhas.h"
#include "core/db/table_repair.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/statement_retry.h"
#include "platform/sql/transaction.h"

#include <QRegularExpression>

namespace {

// A drop never fails because the table is missing. Only a statement that is itself a drop is
// rewritten: the same words inside an insert's values are data.
QString DropSeguro(const QString& sql)
{
    static const QRegularExpression drop("^\\s*drop\\s+table\\s+(?!if\\s+exists\\b)(.*)$",
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    // The pattern is run only on a statement whose first word after white space is "drop" (as the
    // pattern reads them: any character other than a plain one may be white space to it).
    qsizetype i = 0;
    while (i < sql.size() &&
           (sql[i].unicode() >= 0x80 || sql[i] == u' ' || (sql[i] >= u'\t' && sql[i] <= u'\r')))
        ++i;
    if (!QStringView(sql).mid(i).startsWith(QLatin1StringView("drop"), Qt::CaseInsensitive))
        return sql;
    const auto m = drop.match(sql);
    return m.hasMatch() ? "drop table if exists " + m.captured(1) : sql;
}

// Outside a transaction, a statement that did not reach the server is sent again once the
// connection is back; the user is asked to keep trying while it is not.
RetryPolicy PoliticaDeReenvio(const QString& tag, const QString& sql, int envios)
{
    RetryPolicy politica;
    politica.tries = envios;
    politica.reconnect = [tag, sql](Connection& c) { return ConexaoVerificada(&c, tag, sql); };
    return politica;
}

// What the user is told when a write failed for want of the server.
void AvisarGravacaoPerdida(const StatementResult& r, const QString& sql)
{
    const QString retorno = r.error ? r.error->message() : QString();
    if (r.outcome == StatementResult::Outcome::Unknown)
        MostrarMensagem(NomeUsuario +
                            ", a conexão com o MySql caiu durante a gravação e não é possível saber " +
                            "se ela foi concluída, confira antes de repetir a operação !!!" + CRLF + retorno,
                        "Atenção", "OK", {.cor = Vermelho});
    else
        MostrarMensagem(NomeUsuario +
                            ", não foi possível gravar, o MySql não respondeu e a operação não foi " +
                            "registrada !!!" + CRLF + retorno + CRLF + sql.left(200),
                        "Atenção", "OK", {.cor = Vermelho});
}

// A statement that would do nothing, as the catalogue read for this run tells without asking the
// server: an update or delete of tables this process made a moment ago that nothing has written
// since (outside a unit of work only).
bool SemEfeitoConhecido(const Connection& c, const QString& sql)
{
    return !c.inTransaction() && SchemaCatalogue::changesNoRow(c, sql);
}

QString OperacaoDeFalha(const Connection& c)
{
    TQvDb& db = QvDbGlobal();
    if (&c == &db.Rede)
        return "Executa Sql Rede";
    if (&c == &db.Tmp)
        return "Executa Sql Tmp";
    return "Executa Sql Temporary";
}
} // namespace

namespace {

// One statement sent as `sql`; every log row, question and message names it as `texto`.
bool ExecutarTexto(const QString& sql, const QString& texto, Connection& c, bool mostrarErro,
                   bool registrarFalha, bool rastrear)
{
    bool resultado = false;
    if (SemEfeitoConhecido(c, sql)) {
        // Nothing to change and nothing the server would refuse: it is not sent.
        resultado = true;
    } else if (c.inTransaction()) {
        // Part of a unit of work: no reconnection and no second send. A failure ends the unit,
        // so that the statements after it do not go on without it; only a table this
        // installation does not have is passed over, as outside a unit.
        try {
            TolerateRefusal semTabela(c, {SqlError::Kind::MissingTable});
            c.execute(sql);
            resultado = true;
        } catch (const SqlError& e) {
            if (!e.isMissingTable()) {
                GravarLog(OperacaoDeFalha(c), texto + CRLF + e.message());
                throw;
            }
            resultado = true;
            GravarLog("Executa update", texto + CRLF + e.message());
        }
    } else if (ConexaoVerificada(&c, "ExecutaSql", texto)) {
        const StatementResult r = ExecuteWithRetry(c, sql, PoliticaDeReenvio("ExecutaSql", texto, 4));
        if (r.done()) {
            resultado = true;
        } else {
            const SqlError& e = *r.error;
            if (r.outcome == StatementResult::Outcome::Unknown || e.isConnectionLost()) {
                GravarLog(OperacaoDeFalha(c), texto + CRLF + e.message());
                AvisarGravacaoPerdida(r, texto);
            } else if (e.message().isEmpty()) {
                if (registrarFalha)
                    GravarLog(OperacaoDeFalha(c), texto);
            } else if (e.isMissingTable()) {
                resultado = true;
                GravarLog("Executa update", texto + CRLF + e.message());
            } else {
                GravarLog(OperacaoDeFalha(c), texto + CRLF + e.message());
                if (mostrarErro)
                    MostrarMensagem("(ExecutaSql) " + e.message(), "Atenção", "OK",
                                    {.cor = Vermelho, .tempo = 10});
            }
        }
    }
    if (rastrear)
        GravarLog("Executa Sql rastro", texto);
    return resultado;
}

} // namespace

bool ExecutaSql(const QString& sqlDado, Connection* conexao, bool mostrarErro, bool registrarFalha,
                bool rastrear, Dataset* atualizar, const QString& chaves, const QString& valores)
{
    const QString sql = DropSeguro(sqlDado);
    const bool resultado =
        ExecutarTexto(sql, sql, ConexaoOuRede(conexao), mostrarErro, registrarFalha, rastrear);
    if (resultado && atualizar) {
        try {
            atualizar->refresh();
            atualizar->locate(chaves.split(';'), valores.split(';'), true);
        } catch (const SqlError&) {
        }
    }
    return resultado;
}

bool ExecutaSqlMostrando(const QString& sql, const QString& mostrado, Connection* conexao, bool mostrarErro)
{
    return ExecutarTexto(DropSeguro(sql), mostrado, ConexaoOuRede(conexao), mostrarErro, false, false);
}

bool ExecutaSqlLocal(const QString& sql)
{
    return ExecutaSqlLocalMostrando(sql, DropSeguro(sql));
}

bool ExecutaSqlLocalMostrando(const QString& sqlDado, const QString& texto)
{
    const QString sql = DropSeguro(sqlDado);
    Connection& local = QvDbGlobal().Local;
    if (local.inTransaction()) {
        local.execute(sql);
        return true;
    }
    if (SemEfeitoConhecido(local, sql))
        return true;
    if (!ConexaoVerificada(&local, "ESL", texto))
        return false;
    return ExecuteWithRetry(local, sql, PoliticaDeReenvio("ESL", texto, 9)).done();
}

bool ExecutaSqlTmp(const QString& sql, bool mostrarErro, bool registrarFalha)
{
    return ExecutaSql(sql, &QvDbGlobal().Tmp, mostrarErro, registrarFalha);
}

bool ExecutaSqlCaptura(const QString& sql)
{
    Connection& captura = QvDbGlobal().ArqCaptura;
    try {
        captura.connect();
    } catch (const SqlError&) {
        ReconectarSql(captura, "indefinido");
    }
    try {
        captura.execute(sql);
        return true;
    } catch (const SqlError& e) {
        if (sql.contains("drop"))
            return true;
        GravarLog("Executa Sql Captura", sql + CRLF + e.message());
        return false;
    }
}

void GravarAlteracoes(Dataset& dataset, const QString& tabelaDada, const QString& recno)
{
    const QString tabela = tabelaDada.toLower();
    QStringList& memo = EstadoVariaveis().MemoApoio;
    memo.clear();
    Connection& c = ConexaoOuRede(dataset.connection());
    try {
        c.connect();
    } catch (const SqlError&) {
        ReconectarSql(c);
    }

    Dataset gravado;
    if (!AbrirSql(gravado, &c, "select * from " + tabela + " where recno=" + ColocarAspas(recno)) ||
        gravado.isEmpty())
        return;
    QStringList atribuicoes;
    for (int i = 0; i < gravado.fieldCount(); ++i) {
        const Field& antigo = gravado.field(i);
        const QString nome = antigo.name();
        if (!ExisteCampoDataset(dataset, nome))
            continue;
        try {
            if (antigo.type() == FieldType::Blob) {
                // Pictures and other binary columns are written as bytes and logged by size:
                // their text would corrupt the data on its way through a quoted literal.
                const Field& atual = dataset.fieldByName(nome);
                const QByteArray velhos = antigo.isNull() ? QByteArray() : antigo.asBytes();
                const QByteArray novos = atual.isNull() ? QByteArray() : atual.asBytes();
                if (velhos == novos)
                    continue;
                atribuicoes << nome + "=" + (novos.isEmpty() ? QString("NULL") : SqlBytesLiteral(novos));
                memo << "Campo [" + nome + "] (" + QString::number(velhos.size()) + " bytes) ==> " + " (" +
                            QString::number(novos.size()) + " bytes)";
                continue;
            }
            const QString velho = antigo.asString();
            const QString novo = dataset.fieldByName(nome).asString();
            if (velho == novo)
                continue;
            switch (antigo.type()) {
            case FieldType::Date:
                atribuicoes << nome + "=" + DataSql(novo);
                break;
            case FieldType::DateTime:
                atribuicoes << nome + "=" + DataHoraSql(novo);
                break;
            case FieldType::SmallInt:
            case FieldType::Integer:
            case FieldType::LargeInt:
            case FieldType::Float:
                atribuicoes << nome + "='" + ValorSql(TextoParaValor(novo)) + "'";
                break;
            default:
                atribuicoes << nome + "=" + ColocarAspas(novo);
                break;
            }
            memo << "Campo [" + nome + "] (" + velho + ") ==> " + " (" + novo + ")";
        } catch (const std::exception&) {
            // A column that cannot be compared is left as stored.
        }
    }
    if (memo.isEmpty())
        return;
    memo << "Alteração " + PrimeiraMaiuscula(tabela) + " (Registro=" + recno + ")";
    const QString sql =
        "update " + tabela + " set " + atribuicoes.join(',') + " where recno=" + ColocarAspas(recno);
    if (!c.inTransaction()) {
        // Alone, the line is written once the update went through: a refused update is not
        // recorded as made.
        if (ExecutaSql(sql, &c, false, true))
            GravarLog("Alteração Arquivo", memo.join(CRLF));
        return;
    }
    // In a unit the line goes with the update it records (on the shared connection, inside it).
    if (&c == &QvDbGlobal().Rede)
        GravarLogDaMudanca("Alteração Arquivo", memo.join(CRLF));
    else
        GravarLog("Alteração Arquivo", memo.join(CRLF));
    ExecutaSql(sql, &c, false, true);
}

QString GravarInclusao(Dataset& dataset, const QString& tabelaDada, Connection* conexao)
{
    QString resultado = "0";
    EstadoVariaveis().MemoApoio.clear();
    const QString tabela = tabelaDada.isEmpty() ? dataset.name().toLower() : tabelaDada;
    Connection& c = ConexaoOuRede(conexao);
    QStringList colunas, valores;
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const Field& campo = dataset.field(i);
        const QString nome = campo.name().toLower();
        if (nome == "recno" || campo.calculated() || !ExisteFieldMySql(&c, tabela, nome))
            continue;
        const QString texto = campo.asString();
        switch (campo.type()) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float:
            valores << "'" + ValorSql(TextoParaValor(texto)) + "'";
            break;
        case FieldType::Date:
            valores << DataSql(texto);
            break;
        case FieldType::Time:
            valores << HoraSql(texto);
            break;
        case FieldType::DateTime:
            valores << DataHoraSql(texto);
            break;
        default:
            valores << ColocarAspas(texto);
            break;
        }
        colunas << nome;
    }
    if (colunas.isEmpty())
        return resultado;
    // The new key is read on the connection that ran the insert: the last insert id belongs
    // to that session only.
    if (ExecutaSql("insert into " + tabela + " (" + colunas.join(',') + ") VALUES (" + valores.join(',') +
                       ")",
                   &c, true))
        resultado = UltimoRecnoMySql(&c);
    return resultado;
}

void LimparTabela(const QString& tabelaDada, const QString& tipoDado)
{
    const QString tabela = tabelaDada.toLower();
    const QString tipo = tipoDado.toLower();
    TQvDb& db = QvDbGlobal();
    if (tipo != "tmp") {
        if (ExisteArquivoMySql(&db.Local, "select recno from " + tabela))
            ExecutaSqlLocal("delete from " + tabela);
        else
            ReparoTabelas::atual().CriarTabelaAusente(tabela, tipo);
        return;
    }
    if (ExisteArquivoMySql(&db.Tmp, "select recno from " + tabela))
        ExecutaSqlTmp("delete from " + tabela, true, true);
    else
        ReparoTabelas::atual().CriarTabelaAusente(tabela, tipo);
}

InsercaoEmLotes::InsercaoEmLotes(const QString& cabecalho, SeFalhar seFalhar)
    : cabecalho_(cabecalho), seFalhar_(seFalhar)
{}

void InsercaoEmLotes::adicionar(const QString& linha)
{
    linhas_ << linha;
    if (linhas_.size() >= LinhasPorInsert)
        gravar();
}

void InsercaoEmLotes::gravar()
{
    if (linhas_.isEmpty())
        return;
    const bool gravou = ExecutaSql(cabecalho_ + linhas_.join(","));
    (gravou ? loteGravado_ : loteRecusado_) = true;
    if (!gravou && seFalhar_ == SeFalhar::LinhaALinha)
        for (const QString& linha : linhas_)
            ExecutaSql(cabecalho_ + linha);
    linhas_.clear();
}
