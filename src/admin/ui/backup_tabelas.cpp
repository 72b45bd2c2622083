#include "admin/ui/backup_tabelas.h"

#include "admin/cliente_mariadb.h"
#include "admin/comandos_restauracao.h"
#include "admin/motores_tabelas.h"
#include "admin/ui/backup_arq.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QString SufixoPreparo = "__restaura";
const QString SufixoAntigo = "__antigo";

bool NomeDeTabelaValido(const QString& tabela)
{
    static const QRegularExpression nome("^[a-z0-9_]{1,50}$");
    return nome.match(tabela).hasMatch();
}

// The tables of the list that exist in the connection's database and hold at least one row.
QSet<QString> TabelasComLinhas(Connection& conexao, const QStringList& tabelas)
{
    QSet<QString> com;
    if (tabelas.isEmpty())
        return com;
    QStringList aspas;
    for (const QString& t : tabelas)
        aspas << ColocarAspas(t);
    const ResultSet existentes = conexao.query(
        "select lower(table_name) from information_schema.tables where table_schema=database() and "
        "lower(table_name) in (" +
        aspas.join(',') + ")");
    for (const auto& linha : existentes.rows) {
        const QString t = linha[0].value_or(QString());
        if (!conexao.query("select 1 from `" + t + "` limit 1").rows.empty())
            com.insert(t);
    }
    return com;
}

} // namespace

QString DividirDump(const QString& dump, const QString& pasta, QHash<QString, QString>& arquivos)
{
    QFile entrada(dump);
    if (!entrada.open(QIODevice::ReadOnly))
        return "não foi possível ler " + dump;
    static const QRegularExpression inicioTabela("^-- Table structure for table `([^`]+)`");
    QByteArray cabecalho;
    std::unique_ptr<QFile> atual;
    // A table's file cut short by a full disk would be archived over the last good backup of the
    // table: every write, and the flush of each file before the next, must reach the disk.
    const auto gravar = [&atual](const QByteArray& dados) { return atual->write(dados) == dados.size(); };
    const auto falhou = [&atual] {
        return "não foi possível gravar " + atual->fileName() + ": " + atual->errorString();
    };
    bool rodape = false;
    while (!entrada.atEnd()) {
        const QByteArray linha = entrada.readLine();
        const auto m = inicioTabela.match(QString::fromUtf8(linha.left(200)));
        if (m.hasMatch()) {
            if (atual && !atual->flush())
                return falhou();
            const QString tabela = m.captured(1).toLower();
            atual = std::make_unique<QFile>(pasta + "/" + tabela + ".sql");
            if (!atual->open(QIODevice::WriteOnly | QIODevice::Truncate))
                return "não foi possível gravar " + atual->fileName();
            // The archive restores with the standard client too: the shop's wide tables pass
            // only the lenient InnoDB row check the program's own sessions use, and a client's
            // session checks strictly and refuses to create them again.
            if (!gravar("-- Restaurar com: mariadb <banco> < " + tabela.toUtf8() +
                        ".sql\nSET SESSION innodb_strict_mode=0;\n") ||
                !gravar(cabecalho))
                return falhou();
            arquivos.insert(tabela, atual->fileName());
        }
        // The closing settings put the session back; the client's session ends anyway.
        if (linha.startsWith("/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE"))
            rodape = true;
        if (rodape)
            continue;
        if (atual) {
            if (!gravar(linha))
                return falhou();
        } else if (!linha.startsWith("--")) {
            cabecalho += linha;
        }
    }
    if (entrada.error() != QFileDevice::NoError)
        return "não foi possível ler " + dump + ": " + entrada.errorString();
    if (atual && !atual->flush())
        return falhou();
    return {};
}

QString SubstituirArquivoZip(const QString& novo, const QString& final)
{
    const QString falhou = "não foi possível gravar " + final;
    QFile entrada(novo);
    if (!entrada.open(QIODevice::ReadOnly))
        return falhou + ": " + entrada.errorString();
    // Written under a temporary name beside the old archive, which it replaces by a rename only
    // once whole: a disk that fills on the way leaves the table's last good backup where it was
    // (the temporary file goes with the object).
    QSaveFile saida(final);
    if (!saida.open(QIODevice::WriteOnly))
        return falhou + ": " + saida.errorString();
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(1 << 16);
        if (bloco.isEmpty())
            break;
        if (saida.write(bloco) != bloco.size())
            return falhou + ": " + saida.errorString();
    }
    if (entrada.error() != QFileDevice::NoError)
        return "não foi possível ler " + novo + ": " + entrada.errorString();
    if (!saida.commit())
        return falhou + ": " + saida.errorString();
    QFile::setPermissions(final, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return {};
}

namespace {

// Dumps the tables of one database in one snapshot and archives each; the failures by table.
void SalvarDoBanco(Connection& conexao, const QStringList& tabelas, const QString& destino,
                   const QString& pastaTrabalho, ResultadoTabelas& resultado,
                   const AndamentoTabelas& andamento, bool reparar)
{
    QHash<QString, QString> motores;
    try {
        motores = MotoresDasTabelas(conexao, tabelas);
    } catch (const SqlError& e) {
        for (const QString& t : tabelas)
            resultado.falhas << t + ": " + e.message();
        return;
    }
    bool soTransacionais = true;
    for (const QString& t : tabelas) {
        const QString motor = motores.value(t);
        soTransacionais = soTransacionais && motor == "innodb";
        // The tables without transactions may have been left damaged by a fall of the server; a
        // repair that fails is logged and the table saved all the same.
        if (reparar && (motor == "myisam" || motor == "aria")) {
            try {
                for (const auto& linha : conexao.query("repair table `" + t + "`").rows)
                    if (linha.size() > 3 &&
                        linha[2].value_or(QString()).compare("error", Qt::CaseInsensitive) == 0)
                        GravarLog("Backup", "Reparar " + t + ": " + linha[3].value_or(QString()));
            } catch (const SqlError& e) {
                GravarLog("Backup", "Reparar " + t + ": " + e.message());
            }
        }
    }
    QTemporaryDir trabalho(pastaTrabalho + "/dump-XXXXXX");
    if (!trabalho.isValid()) {
        for (const QString& t : tabelas)
            resultado.falhas << t + ": não foi possível criar a pasta de trabalho";
        return;
    }
    const QString dump = trabalho.filePath("dump.sql");
    // One snapshot of all the tables: a transaction sees it when every table has transactions;
    // otherwise the tables are locked for reading together while they are dumped (a transaction
    // would leave the others' rows free to change between two tables).
    QStringList argumentos = {soTransacionais ? "--single-transaction" : "--lock-tables",
                              "--quick",
                              "--skip-triggers",
                              "--default-character-set=utf8mb4",
                              "--result-file=" + dump,
                              // The names that follow are names, whatever they begin with (an
                              // installation folder named "-x" names its database so).
                              "--",
                              conexao.database};
    argumentos += tabelas;
    const QString erro = ExecutarCliente(conexao, {{"mariadb-dump", "mysqldump"}, argumentos, {}});
    QHash<QString, QString> arquivos;
    const QString erroDivisao = erro.isEmpty() ? DividirDump(dump, trabalho.path(), arquivos) : erro;
    for (const QString& t : tabelas) {
        if (andamento)
            andamento(t, int(resultado.feitas.size() + resultado.falhas.size()));
        if (!erroDivisao.isEmpty() || !arquivos.contains(t)) {
            resultado.falhas << t + ": " +
                                    (erroDivisao.isEmpty() ? "a tabela não veio no dump" : erroDivisao);
            continue;
        }
        const QString zip = trabalho.filePath(t + ".zip");
        try {
            ZipAddFile(zip, arquivos.value(t));
        } catch (const ZipError& e) {
            resultado.falhas << t + ": " + e.message();
            continue;
        }
        // The archive is built in the working folder and only then replaces the old one whole.
        const QString erroCopia = SubstituirArquivoZip(zip, destino + "/" + t + ".zip");
        if (!erroCopia.isEmpty()) {
            resultado.falhas << t + ": " + erroCopia;
            continue;
        }
        resultado.feitas << t;
    }
}

bool TabelaExiste(Connection& conexao, const QString& tabela)
{
    return !conexao
                .query(
                    "select 1 from information_schema.tables where table_schema=database() and table_name=" +
                    ColocarAspas(tabela))
                .rows.empty();
}

} // namespace

namespace {

// The catalogue names this workstation's settings tables by their word; the tables carry the
// workstation's code ("configgrl" + code), and that is what is saved and restored.
QList<LinhaCatalogoBackup> CatalogoDestaMaquina()
{
    QList<LinhaCatalogoBackup> linhas = CatalogoBackup();
    for (LinhaCatalogoBackup& l : linhas) {
        if (l.tabela == "configgrl" && !NomeTabelaConfigGrl.isEmpty())
            l.tabela = NomeTabelaConfigGrl.toLower();
        else if (l.tabela == "cfgrlblob" && !NomeTabelaCfgrlblob.isEmpty())
            l.tabela = NomeTabelaCfgrlblob.toLower();
    }
    return linhas;
}

} // namespace

Connection& ConexaoDaLinha(const LinhaCatalogoBackup& linha)
{
    return linha.tipo == 'L' ? QvDbGlobal().Local : QvDbGlobal().Rede;
}

QList<LinhaCatalogoBackup> TabelasParaBackup(bool soLocais, const QList<LinhaCatalogoBackup>& logs,
                                             QString* erro)
{
    QList<LinhaCatalogoBackup> candidatas;
    for (const LinhaCatalogoBackup& l :
         CatalogoDestaMaquina() + (soLocais ? QList<LinhaCatalogoBackup>{} : logs))
        if (!soLocais || l.tipo == 'L')
            candidatas << l;
    QStringList rede, local;
    for (const LinhaCatalogoBackup& l : candidatas)
        (l.tipo == 'L' ? local : rede) << l.tabela;
    QSet<QString> comRede, comLocal;
    try {
        comRede = TabelasComLinhas(QvDbGlobal().Rede, rede);
        comLocal = TabelasComLinhas(QvDbGlobal().Local, local);
    } catch (const SqlError& e) {
        if (erro)
            *erro = e.message();
        return {};
    }
    QList<LinhaCatalogoBackup> linhas;
    for (const LinhaCatalogoBackup& l : candidatas)
        if ((l.tipo == 'L' ? comLocal : comRede).contains(l.tabela))
            linhas << l;
    return linhas;
}

QList<LinhaCatalogoBackup> TabelasParaRestaurar(const QString& pasta, bool soLocais,
                                                const QList<LinhaCatalogoBackup>& logs)
{
    QList<LinhaCatalogoBackup> linhas;
    for (const LinhaCatalogoBackup& l :
         CatalogoDestaMaquina() + (soLocais ? QList<LinhaCatalogoBackup>{} : logs))
        if ((!soLocais || l.tipo == 'L') && QFileInfo(pasta + "/" + l.tabela + ".zip").isFile())
            linhas << l;
    return linhas;
}

ResultadoTabelas SalvarTabelas(const QList<LinhaCatalogoBackup>& linhas, const QString& destino,
                               const QString& pastaTrabalho, const AndamentoTabelas& andamento, bool reparar)
{
    ResultadoTabelas resultado;
    if (!CriarPastaPrivada(destino) || !CriarPastaPrivada(pastaTrabalho)) {
        resultado.falhas << destino + ": não foi possível criar a pasta";
        return resultado;
    }
    QStringList rede, local;
    for (const LinhaCatalogoBackup& l : linhas) {
        QStringList& lista = l.tipo == 'L' ? local : rede;
        if (!NomeDeTabelaValido(l.tabela))
            resultado.falhas << l.tabela + ": nome de tabela inválido";
        else if (!lista.contains(l.tabela))
            lista << l.tabela;
    }
    if (!rede.isEmpty())
        SalvarDoBanco(QvDbGlobal().Rede, rede, destino, pastaTrabalho, resultado, andamento, reparar);
    if (!local.isEmpty())
        SalvarDoBanco(QvDbGlobal().Local, local, destino, pastaTrabalho, resultado, andamento, reparar);
    return resultado;
}

QString RestaurarTabela(const QString& arquivo, const QString& tabela, Connection& conexao,
                        const QString& pastaTrabalho, const QString& destino)
{
    const QString alvo = destino.isEmpty() ? tabela : destino;
    if (!NomeDeTabelaValido(tabela) || !NomeDeTabelaValido(alvo))
        return "nome de tabela inválido";
    if (!QFileInfo(arquivo).isFile())
        return arquivo + " não encontrado, não Restaurado.";
    if (!CriarPastaPrivada(pastaTrabalho))
        return "não foi possível criar a pasta " + pastaTrabalho;
    QTemporaryDir trabalho(pastaTrabalho + "/restaura-XXXXXX");
    if (!trabalho.isValid())
        return "não foi possível criar a pasta de trabalho";
    try {
        ZipExtractFlat(arquivo, trabalho.path());
    } catch (const ZipError& e) {
        return "Erro na Descompactação: " + e.message();
    }
    const QString sql = trabalho.filePath(tabela + ".sql");
    if (!QFileInfo(sql).isFile())
        return "o arquivo não é um backup da tabela " + tabela;
    const QString copia = trabalho.filePath("copia.sql");
    if (const QString erro = FiltrarComandosDaTabela(sql, copia, tabela, alvo + SufixoPreparo);
        !erro.isEmpty())
        return erro;

    const QString preparo = alvo + SufixoPreparo;
    const QString antigo = alvo + SufixoAntigo;
    try {
        conexao.execute("drop table if exists `" + preparo + "`");
        // The archive may come from another machine: the copy holds only the table's own
        // statements, and the client runs them alone, never its own commands that reach the files
        // or the shell ("system", "tee", "source"), nor reads a local file into a table.
        const QString erro =
            ExecutarCliente(conexao, {{"mariadb", "mysql"},
                                      {"--sandbox", "--local-infile=0", "--default-character-set=utf8mb4",
                                       "--database=" + conexao.database},
                                      copia});
        if (!erro.isEmpty()) {
            conexao.execute("drop table if exists `" + preparo + "`");
            return erro;
        }
        conexao.execute("drop table if exists `" + antigo + "`");
        // One statement swaps the restored copy in: no moment without the table, and nothing
        // of the table changes unless the whole copy was loaded.
        if (TabelaExiste(conexao, alvo)) {
            conexao.execute("rename table `" + alvo + "` to `" + antigo + "`, `" + preparo + "` to `" + alvo +
                            "`");
            // From here the table is the restored one: an old copy that stays is only logged (the
            // next restore of the table drops it first).
            try {
                conexao.execute("drop table `" + antigo + "`");
            } catch (const SqlError& e) {
                GravarLog("Restauração", "Não foi possível apagar " + antigo + ": " + e.message());
            }
        } else {
            conexao.execute("rename table `" + preparo + "` to `" + alvo + "`");
        }
    } catch (const SqlError& e) {
        try {
            conexao.execute("drop table if exists `" + preparo + "`");
        } catch (const SqlError&) {
        }
        return e.message();
    }
    return {};
}

ResultadoTabelas RestaurarTabelas(const QList<LinhaCatalogoBackup>& linhas, const QString& origem,
                                  const QString& pastaTrabalho, const AndamentoTabelas& andamento)
{
    ResultadoTabelas resultado;
    QSet<QString> feitas;
    for (const LinhaCatalogoBackup& l : linhas) {
        if (feitas.contains(l.tabela))
            continue;
        feitas.insert(l.tabela);
        if (andamento)
            andamento(l.tabela, int(resultado.feitas.size() + resultado.falhas.size()));
        const QString erro =
            RestaurarTabela(origem + "/" + l.tabela + ".zip", l.tabela, ConexaoDaLinha(l), pastaTrabalho);
        if (erro.isEmpty())
            resultado.feitas << l.tabela;
        else
            resultado.falhas << l.tabela + ": " + erro;
    }
    return resultado;
}

bool ServidorEmOutraMaquina()
{
    const QString servidor = EnderecoServidor.trimmed();
    return !servidor.isEmpty() && servidor != EnderecoLocal.trimmed() &&
           servidor.compare("localhost", Qt::CaseInsensitive) != 0 && servidor != "127.0.0.1";
}

QList<LinhaCatalogoBackup> MesesDeLog(const QDate& hoje)
{
    QList<LinhaCatalogoBackup> linhas;
    for (int n = 0; n <= 30; ++n) {
        const QDate d = hoje.addDays(-31 * n);
        const LinhaCatalogoBackup l = LinhaLogBackup(d.month(), d.year());
        bool repetida = false;
        for (const LinhaCatalogoBackup& j : linhas)
            repetida = repetida || j.tabela == l.tabela;
        if (!repetida)
            linhas << l;
    }
    return linhas;
}

void GravarUltimoBackup(const QDateTime& momento)
{
    const QString texto = momento.toString("dd/MM/yyyy HH:mm:ss");
    Settings().set("UltimoBackup", texto);
    if (!NomeTabelaConfigGrl.isEmpty())
        ExecutaSqlLocal("update " + NomeTabelaConfigGrl + " set ultimobackup=" + DataHoraSql(texto));
}

ResultadoTabelas BackupAutomatico(const QString& base, const QDateTime& momento)
{
    QString erro;
    const QList<LinhaCatalogoBackup> linhas =
        TabelasParaBackup(ServidorEmOutraMaquina(), MesesDeLog(momento.date()), &erro);
    if (linhas.isEmpty()) {
        ResultadoTabelas r;
        r.falhas << (erro.isEmpty() ? "nenhuma tabela com registros para salvar"
                                    : "não foi possível ler as tabelas: " + erro);
        return r;
    }
    // As the screen offers it: the tables without transactions are repaired before they are saved.
    const ResultadoTabelas r = SalvarTabelas(linhas, base + "/backup/" + momento.toString("yyyyMMdd"),
                                             base + "/tmp/copia", {}, true);
    if (r.completo())
        GravarUltimoBackup(momento);
    return r;
}

QList<ArquivoZipListado> ListarArquivosZip(const QString& pasta)
{
    QList<ArquivoZipListado> lista;
    for (const QFileInfo& f : QDir(pasta).entryInfoList({"*.zip"}, QDir::Files, QDir::Name))
        lista.append({f.fileName(), f.lastModified().toString("dd/MM/yyyy HH:mm:ss"),
                      TextoFixo(double(f.size()) / 1024.0, 2, 15) + " Kb"});
    return lista;
}
