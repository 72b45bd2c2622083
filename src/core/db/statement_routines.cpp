#include "core/db/statement_routines.h"

#include "core/db/activity_log.h"
#include "core/text/conversoes.h"
#include "core/session/globais.h"
#include "core/services/mensagem.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/reconexao.h"
#include "core/db/sql_falhas.h"
#include "schema/structuring.h"
#include "shell/startup/variaveis.h"

namespace {
const QString CRLF = "\r\n";

// A drop never fails because the table is missing.
QString DropSeguro(const QString& sql)
{
    if (sql.contains("drop table") && !sql.contains("exists"))
        return "drop table if exists " + sql.mid(10, 200);
    return sql;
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

bool ExecutaSql(const QString& sqlDado, Connection* conexao, bool mostrarErro, bool registrarFalha,
                bool rastrear, Dataset* atualizar, const QString& chaves, const QString& valores)
{
    const QString sql = DropSeguro(sqlDado);
    Connection& c = ConexaoOuRede(conexao);
    bool resultado = false;
    if (ConexaoVerificada(&c, "ExecutaSql", sql)) {
        // Three tries on the same query, the fourth on a new one, with no pause in between.
        for (int tentativa = 1; tentativa <= 4 && !resultado; ++tentativa) {
            try {
                Dataset consulta(&c);
                consulta.cachedUpdates = true;
                consulta.setSql(sql);
                consulta.execSql();
                resultado = true;
            } catch (const SqlError& e) {
                if (tentativa < 4)
                    continue;
                if (e.message().isEmpty()) {
                    if (registrarFalha)
                        GravarLog(OperacaoDeFalha(c), sql);
                } else if (e.message().contains("t exist")) {
                    resultado = true;
                    GravarLog("Executa update", sql + CRLF + e.message());
                } else {
                    GravarLog(OperacaoDeFalha(c), sql + CRLF + e.message());
                    if (mostrarErro)
                        MostrarMensagem("(ExecutaSql) " + e.message(), "Atenção", "OK",
                                        {.cor = Vermelho, .tempo = 10});
                }
            }
        }
    }
    if (rastrear)
        GravarLog("Executa Sql rastro", sql);
    if (resultado && atualizar) {
        try {
            atualizar->refresh();
            atualizar->locate(chaves.split(';'), valores.split(';'), true);
        } catch (const SqlError&) {
        }
    }
    return resultado;
}

bool ExecutaSqlLocal(const QString& sqlDado)
{
    const QString sql = DropSeguro(sqlDado);
    Connection& local = QvDbGlobal().Local;
    if (!ConexaoVerificada(&local, "ESL", sql))
        return false;
    for (int tentativa = 1; tentativa <= 9; ++tentativa) {
        try {
            local.execute(sql);
            return true;
        } catch (const SqlError&) {
        }
    }
    return false;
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
    QStringList& memo = VariaveisGlobais().MemoApoio;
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
    GravarLog("Alteração Arquivo", memo.join(CRLF));
    ExecutaSql("update " + tabela + " set " + atribuicoes.join(',') + " where recno=" + ColocarAspas(recno),
               &c, false, true);
}

QString GravarInclusao(Dataset& dataset, const QString& tabelaDada, Connection* conexao)
{
    QString resultado = "0";
    VariaveisGlobais().MemoApoio.clear();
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
            EstruturarTabelasLocais();
        return;
    }
    if (ExisteArquivoMySql(&db.Tmp, "select recno from " + tabela)) {
        ExecutaSqlTmp("delete from " + tabela, true, true);
    } else {
        EstruturarTabelas(NomeBancoTemporario(), "criação individual", "tmp", tabela, 1);
        EstruturarTabelas({}, {}, {}, {}, 80);
    }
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
    if (!ExecutaSql(cabecalho_ + linhas_.join(",")) && seFalhar_ == SeFalhar::LinhaALinha)
        for (const QString& linha : linhas_)
            ExecutaSql(cabecalho_ + linha);
    linhas_.clear();
}
