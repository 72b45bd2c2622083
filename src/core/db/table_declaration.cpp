#include "core/db/table_declaration.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/schema_catalogue.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/session_mark.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringBuilder>
#include <QThread>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

std::function<void(const QString& tabela, const QString& texto)>& ProgressoEstruturacao =
    SessaoDoPrograma.sessao.ProgressoEstruturacao;
std::function<void(const QString& tabela)>& IndexacaoEstruturacao =
    SessaoDoPrograma.sessao.IndexacaoEstruturacao;
std::function<void(int maximo)>& MaximoIndexacao = SessaoDoPrograma.sessao.MaximoIndexacao;

void IniciarIndexacao(int maximo)
{
    bool& indexando = SessaoDoPrograma.sessao.IndexandoEstrutura;
    indexando = false;
    if (!IndexacaoEstruturacao)
        return;
    indexando = true;
    if (MaximoIndexacao)
        MaximoIndexacao(maximo);
}

namespace {

using Coluna = ColunaDeclarada;

// The pending definition: one table routine owns it from its first AdicionarCampo to its
// CriaArquivoSql.
// A table is declared column by column and then created. A worker thread (the background re-send
// of notes, a second workstation's thread) that meets a missing table declares it apart: the
// session's declaration belongs to the program's own thread, and two threads writing one
// declaration at once corrupt it.
bool ThreadDoPrograma()
{
    const QCoreApplication* programa = QCoreApplication::instance();
    // Asked for every column declared: each thread's own object is looked up once.
    thread_local const QThread* esta = QThread::currentThread();
    return !programa || esta == programa->thread();
}

std::vector<Coluna>& definicao()
{
    thread_local std::vector<Coluna> daThread;
    return ThreadDoPrograma() ? SessaoAtual().DefinicaoTabela : daThread;
}

// The indexes of the pending definition, for a table created in one statement.
std::vector<std::pair<QString, QString>>& indicesPendentes()
{
    thread_local std::vector<std::pair<QString, QString>> daThread;
    return ThreadDoPrograma() ? SessaoAtual().IndicesPendentes : daThread;
}

// The work table (kind, name) that TabelaComoNova found missing: the next CriaArquivoSql of it
// makes it, and drops and makes anew one made there since the catalogue was read, as the drop
// that the finding spared would have.
std::optional<std::pair<QString, QString>>& SubstituicaoPendente()
{
    thread_local std::optional<std::pair<QString, QString>> pendente;
    return pendente;
}

// Makes the shared table whose create waits for its routine's index calls, if any (below).
void ConcluirCriacaoAdiada();
// Whether the creates held from the routines before go on waiting while a table of kind `k` (on
// `conexao`, for a shared one) is looked at: only one of their own kind and database may.
bool RetemCriacoes(const QString& k, const Connection* conexao);

const QString CrLf = "\r\n";

bool Contem(const QString& texto, const char* a, const char* b)
{
    return texto.contains(QLatin1String(a)) || texto.contains(QLatin1String(b));
}

void Desconectar(Connection& c)
{
    try {
        c.disconnect();
    } catch (...) {
    }
}

// Whether two connections reach the same server, database and account.
bool MesmoDestino(const Connection& a, const Connection& b)
{
    return a.hostName == b.hostName && a.user == b.user && a.password == b.password &&
           a.database == b.database && a.port == b.port;
}

// Points a connection at another's server and database; an open connection that already
// points there stays open. The structuring's connections go back and forth between the shared
// database and the scratch one of the same server: an open one moves there rather than being
// opened anew, as it keeps nothing of its session but what the move weighs (they send structure
// statements and readings of the catalogue alone).
void Apontar(Connection& alvo, const Connection& origem)
{
    if (MesmoDestino(alvo, origem))
        return;
    if (alvo.hostName == origem.hostName && alvo.user == origem.user && alvo.password == origem.password &&
        alvo.port == origem.port) {
        alvo.useDatabase(origem.database);
        return;
    }
    Desconectar(alvo);
    alvo.hostName = origem.hostName;
    alvo.user = origem.user;
    alvo.password = origem.password;
    alvo.database = origem.database;
    alvo.port = origem.port;
}

// Where a table of the kind goes: the shared database, the shared scratch one, this machine's
// scratch database, or (any other kind) this machine's own.
const Connection& DestinoDoTipo(const QString& k)
{
    TQvDb& q = QvDbGlobal();
    return k == QLatin1String("redetmp") ? q.RedeTmp
           : k == QLatin1String("tmp")   ? q.Tmp
           : k == QLatin1String("rede")  ? q.Rede
                                         : q.Local;
}

// Points the comparison connection where a table of the kind just found or made is compared with
// its declaration. A table of this machine is compared on this machine's server with this
// machine's account, as its indexes take it: the indexes then go through this connection instead
// of one opened for each.
void ApontarParaComparar(Connection& z, const QString& k)
{
    TQvDb& q = QvDbGlobal();
    if (k == QLatin1String("rede") || k == QLatin1String("redetmp")) {
        Apontar(z, DestinoDoTipo(k));
        return;
    }
    Connection alvo;
    alvo.hostName = q.Local.hostName;
    alvo.user = q.Local.user;
    alvo.password = q.Local.password;
    alvo.port = q.Local.port;
    alvo.database = k == QLatin1String("tmp")     ? NomeBancoTemporario()
                    : k == QLatin1String("local") ? NomeBancoDados()
                                                  : k;
    Apontar(z, alvo);
}

// The connection check, run a second time when the first reports an error; true when connected.
bool ConexaoOk(Connection& c, const QString& tag)
{
    if (VerificarConexaoSql(&c, tag).isEmpty())
        return true;
    return VerificarConexaoSql(&c, tag).isEmpty();
}

bool Conectar(Connection& c, const QString& tag)
{
    try {
        c.connect();
        return true;
    } catch (const SqlError&) {
        return ConexaoOk(c, tag);
    }
}

// Runs a statement: nothing when it ran, the server's text when it failed.
std::optional<QString> Executar(Connection& c, const QString& sql)
{
    try {
        c.execute(sql);
        return std::nullopt;
    } catch (const SqlError& e) {
        return e.message();
    }
}

// What the structuring shows of a table: `texto` and the table's name after it, made only when
// something shows it.
void Progresso(const QString& tabela, QLatin1StringView texto)
{
    if (ProgressoEstruturacao)
        ProgressoEstruturacao(tabela, QString(texto) + tabela);
}

void ProgressoIndexado(const QString& tabela, QLatin1StringView texto)
{
    if (SessaoDoPrograma.sessao.IndexandoEstrutura && IndexacaoEstruturacao)
        IndexacaoEstruturacao(tabela);
    else
        Progresso(tabela, texto);
}

void Aviso(const QString& texto, int tempo, bool registrar)
{
    OpcoesMensagem o;
    o.cor = Vermelho;
    o.tempo = tempo;
    o.registrar = registrar;
    MostrarMensagem(texto, "Atenção", "OK", o);
}

// The catalogue's view of a table: read = false when the catalogue could not be read.
struct Leitura
{
    bool lida = false;
    std::optional<CatalogueTable> tabela;
};

Leitura LerCatalogo(Connection& c, const QString& tabela, const QString& tag, bool fresca = false)
{
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            return {true,
                    fresca ? SchemaCatalogue::reloadTable(c, tabela) : SchemaCatalogue::table(c, tabela)};
        } catch (const SqlError& e) {
            if (!e.isConnectionLost() || !ConexaoOk(c, tag))
                break;
        }
    }
    return {};
}

// Whether the catalogue knows the table there: lida = false when the catalogue could not be read.
struct Presenca
{
    bool lida = false;
    bool existe = false;
};

Presenca LerPresenca(Connection& c, const QString& tabela, const QString& tag)
{
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            return {true, SchemaCatalogue::hasTable(c, tabela)};
        } catch (const SqlError& e) {
            if (!e.isConnectionLost() || !ConexaoOk(c, tag))
                break;
        }
    }
    return {};
}

// Sizes are compared as integers: precision and scale ("16,4") count as 0, as the size of a
// number column does, so that they never differ.
int TamanhoInteiro(const QString& tamanho)
{
    return tamanho.contains(',') ? 0 : int(TextoParaInteiro(tamanho));
}

bool SemTamanhoNaAlteracao(const QString& tipo)
{
    return tipo == QLatin1String("blob") || tipo == QLatin1String("longblob") ||
           tipo == QLatin1String("text");
}

// Whether a size is written as QString::number writes its value: plain digits (nine at most), no
// leading zero. Such a text stands for the number's text without converting it back and forth.
bool NumeroEscrito(const QString& tamanho)
{
    const qsizetype n = tamanho.size();
    if (n == 0 || n > 9 || (n > 1 && tamanho[0] == u'0'))
        return false;
    for (const QChar c : tamanho)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "tipo(tamanho)", written into one text: a run makes thousands of columns.
QString ComTamanho(const QString& tipo, const QString& tamanho)
{
    return tipo % QLatin1Char('(') % tamanho % QLatin1Char(')');
}

QString TipoComTamanho(const Coluna& c)
{
    return c.tamanho.isEmpty() ? c.tipo : ComTamanho(c.tipo, c.tamanho);
}

QString TipoBase(const QString& tipo)
{
    return tipo == QLatin1String("integer") ? QStringLiteral("int") : tipo;
}

// Whether a stored column should be changed to its declared size. Only ever widens: a
// shorter declaration, or a length given to a text or blob column, would cut stored data.
bool Alargar(const CatalogueColumn& atual, const Coluna& declarada)
{
    if (atual.name == QLatin1String("recno"))
        return false;
    if (SemTamanhoNaAlteracao(declarada.tipo)) { // a text or blob holds any char or varchar
        if (atual.typeText == QLatin1String("string"))
            return true;
        // A length given to a blob or text once named the server's smallest kind that holds it:
        // a column added so is a tinyblob or tinytext of 255 bytes, which the declared type
        // outgrows. Declared without a length, the stored kind stays.
        return TamanhoInteiro(declarada.tamanho) > 0 &&
               atual.dataType == QLatin1String("tiny") + declarada.tipo;
    }
    const int tamanho = TamanhoInteiro(declarada.tamanho);
    if (tamanho <= atual.size)
        return false;
    if (atual.typeText == QLatin1String("string"))
        return declarada.tipo == QLatin1String("varchar") || declarada.tipo == QLatin1String("char");
    if (atual.typeText == QLatin1String("memo") || atual.typeText == QLatin1String("blob"))
        return false;
    // Number, date and time columns have no size: a sized declaration of the same type
    // only names a display width ("int" "11"), which is no change.
    return TipoBase(declarada.tipo) != atual.dataType;
}

enum class Passo { AdicionarRecno, AdicionarColuna, MudarTipo, MudarTamanho };

struct Alteracao
{
    Passo passo;
    QString sql;
    QString alternativa; // the second form of adding recno
};

// The statements that bring the stored table to the pending definition, in the order the
// system has always run them: missing columns, text columns that become blobs, sizes.
std::vector<Alteracao> Planejar(const QString& tabela, const CatalogueTable& atual)
{
    std::vector<Alteracao> plano;
    const auto& def = definicao();
    const auto& colunas = atual.columns;
    // For each stored column, the first declared column of exactly its name (nullptr: none). A
    // declared column is found among the stored ones by its lower-cased name, and a declaration
    // lists its columns in the table's order: the stored column after the last one found is tried
    // first, and only when it is not that one are they all searched. Stored names are lower-cased
    // and never repeat, so the column found is the one a search of them all finds.
    std::vector<const Coluna*> declarada(colunas.size(), nullptr);
    size_t seguinte = 0;
    for (const auto& c : def) {
        const QString nome = MinusculasNome(c.nome);
        size_t achada = colunas.size();
        if (seguinte < colunas.size() && colunas[seguinte].name == nome) {
            achada = seguinte;
        } else {
            for (size_t j = 0; j < colunas.size(); ++j)
                if (colunas[j].name == nome) {
                    achada = j;
                    break;
                }
        }
        if (achada < colunas.size()) {
            seguinte = achada + 1;
            // Compared as written, not lowered: a stored column is matched only by a declared
            // name equal to its own.
            if (!declarada[achada] && c.nome == colunas[achada].name)
                declarada[achada] = &c;
            continue;
        }
        if (c.nome == QLatin1String("recno")) {
            plano.push_back({Passo::AdicionarRecno,
                             "alter table " + tabela + " ADD(" + "recno" + " " + c.tipo + "(0) DEFAULT 0 " +
                                 "AUTO_INCREMENT, PRIMARY KEY (" + "recno" + ") )",
                             "alter table " + tabela + " ADD " + "recno" + " " + c.tipo +
                                 " DEFAULT NULL AUTO_INCREMENT, ADD PRIMARY KEY(" + "recno" + ")"});
        } else if (!c.tamanho.isEmpty() && !SemTamanhoNaAlteracao(c.tipo)) {
            // A blob or text is added without the length it may be declared with, as a new
            // table makes it: with it the server would make the smallest kind that holds it.
            plano.push_back(
                {Passo::AdicionarColuna,
                 "alter table " + tabela + " ADD ( " + c.nome + " " + c.tipo + "(" + c.tamanho + " ))",
                 {}});
        } else {
            plano.push_back({Passo::AdicionarColuna,
                             "alter table " + tabela + " ADD (" + c.nome + " " + c.tipo + ")",
                             {}});
        }
    }
    // A text column ("memo") declared as a blob becomes one; declared as text it stays. A plain
    // blob holds 64 KiB: a mediumtext or longtext declared so keeps its type, since the change
    // would cut its longer texts (a longblob holds any of them).
    for (size_t j = 0; j < colunas.size(); ++j) {
        const auto& a = colunas[j];
        const Coluna* d = declarada[j];
        if (a.typeText == QLatin1String("memo") && d &&
            (d->tipo == QLatin1String("longblob") ||
             (d->tipo == QLatin1String("blob") && a.dataType != QLatin1String("mediumtext") &&
              a.dataType != QLatin1String("longtext"))))
            plano.push_back({Passo::MudarTipo,
                             "alter table " + tabela + " change " + a.name + "  " + a.name + " " + d->tipo,
                             {}});
    }
    for (size_t j = 0; j < colunas.size(); ++j) {
        const auto& a = colunas[j];
        const Coluna* d = declarada[j];
        if (!d || !Alargar(a, *d))
            continue;
        const QString tipo = SemTamanhoNaAlteracao(d->tipo) ? d->tipo : d->tipo + "(" + d->tamanho + ")";
        plano.push_back({Passo::MudarTamanho,
                         "alter table " + tabela + " change " + a.name + "  " + a.name + " " + tipo,
                         {}});
    }
    return plano;
}

void AvisoAlteracao(const QString& tabela, const QString& erro, const QString& sql)
{
    Aviso("2 - Não foi Possível Alterar a Estrutura do arquivo " + tabela + " " + CrLf + erro + CrLf +
              " comando Sql:" + sql + " Verifique.",
          0, true);
}

// Runs the plan; false when a statement failed with an error other than the tolerated ones
// (a column already there, a table no longer there).
bool Aplicar(Connection& c, const QString& tabela, const std::vector<Alteracao>& plano)
{
    bool resultado = true;
    auto relatar = [&](const std::optional<QString>& erro, const QString& sql) {
        if (erro && !Contem(*erro, "Duplicate column", "doesn")) {
            resultado = false;
            AvisoAlteracao(tabela, *erro, sql);
        }
    };
    for (const auto& a : plano) {
        switch (a.passo) {
        case Passo::AdicionarRecno: {
            ConexaoOk(c, "CriaArquivoSql=4");
            if (!Executar(c, a.sql))
                break;
            ConexaoOk(c, "CriaArquivoSql=5");
            const auto erro = Executar(c, a.alternativa);
            if (erro && !Contem(*erro, "Duplicate column", "doesn")) {
                resultado = false;
                Aviso("1 - Não foi Possível Alterar a Estrutura do arquivo " + tabela + " " + CrLf + *erro +
                          CrLf + "Verifique.",
                      0, true);
                Aviso("1 -" + a.alternativa, 0, true);
            }
            break;
        }
        case Passo::AdicionarColuna:
            ConexaoOk(c, "CriaArquivoSql=4");
            relatar(Executar(c, a.sql), a.sql);
            break;
        case Passo::MudarTipo:
            if (Executar(c, a.sql)) {
                ConexaoOk(c, "CriaArquivoSql=6");
                relatar(Executar(c, a.sql), a.sql);
            }
            break;
        case Passo::MudarTamanho:
            ConexaoOk(c, "CriaArquivoSql=7");
            relatar(Executar(c, a.sql), a.sql);
            break;
        }
    }
    return resultado;
}

// Compares the existing table with the pending definition and alters it; false when an
// alteration failed.
bool Comparar(Connection& c, const QString& tabela)
{
    TEstadoVariaveis& v = EstadoVariaveis();
    Leitura leitura = LerCatalogo(c, tabela, "CriaArquivoSql=3");
    if (!leitura.lida)
        return true;
    std::vector<Alteracao> plano;
    if (leitura.tabela) {
        plano = Planejar(tabela, *leitura.tabela);
        // Before changing anything, look again: another workstation may have changed the
        // table since the catalogue was read, and a size must never be narrowed.
        if (!plano.empty()) {
            leitura = LerCatalogo(c, tabela, "CriaArquivoSql=3", true);
            if (!leitura.lida)
                return true;
            if (leitura.tabela)
                plano = Planejar(tabela, *leitura.tabela);
        }
    }
    if (!leitura.tabela) {
        if (!v.ArquivoNaoCriado.contains(tabela))
            v.ArquivoNaoCriado << tabela;
        return true;
    }
    v.CamposAntesNome.clear();
    v.CamposAntesQtde.clear();
    for (const auto& col : leitura.tabela->columns) {
        v.CamposAntesNome << col.name;
        v.CamposAntesQtde << QString::number(col.size);
    }
    return Aplicar(c, tabela, plano);
}

// The table as the system has always created it: the first column alone, then one
// "alter table ... ADD" per further column. Used when the single create statement fails,
// so that every column that can be made is made and each failure gets its message.
bool CriarColunaPorColuna(Connection& z, const QString& tabela, const QString& banco)
{
    const auto& def = definicao();
    const Coluna& p = def.front();
    if (p.nome == QLatin1String("recno")) {
        ConexaoOk(z, "CriaNovoSql=2");
        const QString sql1 = "create table " + tabela + " (" + "recno" + " " + p.tipo + "(0) DEFAULT NULL " +
                             "AUTO_INCREMENT, PRIMARY KEY (" + "recno" + "))";
        if (Executar(z, sql1)) {
            ConexaoOk(z, "CriaNovoSql=3");
            const QString sql2 = "create table " + tabela + " (" + "recno" + " " + p.tipo + "(0) DEFAULT 0 " +
                                 "AUTO_INCREMENT, PRIMARY KEY (" + "recno" + "))";
            if (const auto erro = Executar(z, sql2)) {
                const QString host = z.hostForDisplay();
                const QString base = z.database;
                Desconectar(z);
                if (Contem(*erro, "already exists", "Duplicate column"))
                    return true;
                Aviso("1 - Não foi possível criar " + host + "\\mysql\\data\\" + base + "\\" + tabela + " " +
                          CrLf + *erro + CrLf + ". Verifique.",
                      5, false);
                return false; // without the table every further column would fail as well
            }
        }
    } else {
        ConexaoOk(z, "CriaNovoSql=4");
        const QString sql1 = "create table " + tabela + " (" + p.nome + " " + TipoComTamanho(p) +
                             " DEFAULT NULL ) ENGINE = " + ColocarAspas(MotorTabelas);
        if (Executar(z, sql1)) {
            ConexaoOk(z, "CriaNovoSql=5");
            const QString sql2 =
                "create table " + tabela + " (" + p.nome + " " + TipoComTamanho(p) + " DEFAULT 0 ) ";
            if (const auto erro = Executar(z, sql2)) {
                Desconectar(z);
                if (Contem(*erro, "already exists", "Duplicate column"))
                    return true;
                Aviso("2. Não foi Possível Criar " + UnidadeSistema + "\\mysql\\data\\" + banco + "\\" +
                          tabela + " " + CrLf + *erro + CrLf + ". Verifique.",
                      5, false);
                return false;
            }
        }
    }
    bool resultado = true;
    for (size_t i = 1; i < def.size(); ++i) {
        const Coluna& c = def[i];
        QString sql;
        if (!c.tamanho.isEmpty() && c.tipo != QLatin1String("blob") && c.tipo != QLatin1String("longblob"))
            sql = "alter table " + tabela + " ADD ( " + c.nome + " " + c.tipo + "(" + c.tamanho + ") )";
        else if (!c.tamanho.isEmpty())
            sql = "alter table " + tabela + " ADD " + c.nome + " " + c.tipo;
        else
            sql = "alter table " + tabela + " ADD ( " + c.nome + " " + c.tipo + " )";
        ConexaoOk(z, "CriaNovoSql=6");
        if (!Executar(z, sql))
            continue;
        ConexaoOk(z, "CriaNovoSql=7");
        const auto erro = Executar(z, sql);
        if (erro && !Contem(*erro, "already exists", "Duplicate column")) {
            Aviso("3 - Não foi Possível Criar " + UnidadeSistema + "\\mysql\\data\\" + banco + "\\" + tabela +
                      CrLf + *erro + CrLf + ". Verifique.",
                  5, false);
            resultado = false;
        }
    }
    return resultado;
}

// The column type the server states for a declared column made by the create statement; empty
// for a declaration whose stored form is not known here (such a table is always made anew).
QString TipoComoCriado(const Coluna& c)
{
    // Called for every column of every table a run makes: the names are compared as Latin-1 text,
    // without converting each literal.
    const auto e = [&c]<qsizetype N>(const char(&nome)[N]) {
        return c.tipo == QLatin1StringView(nome, N - 1);
    };
    const QString& tamanho = c.tamanho;
    // The kinds most columns are of come first.
    if (e("varchar") || e("char")) {
        if (NumeroEscrito(tamanho) && tamanho != QLatin1String("0"))
            return ComTamanho(c.tipo, tamanho);
        bool ok = false;
        const int n = tamanho.toInt(&ok);
        return ok && n > 0 ? ComTamanho(c.tipo, QString::number(n)) : QString();
    }
    if (e("double"))
        return tamanho.isEmpty() ? c.tipo : ComTamanho(c.tipo, tamanho);
    if (e("int") || e("integer")) {
        if (tamanho.isEmpty() || tamanho == QLatin1String("0"))
            return QStringLiteral("int(11)");
        if (NumeroEscrito(tamanho))
            return ComTamanho(QStringLiteral("int"), tamanho);
        bool ok = false;
        const int n = tamanho.toInt(&ok);
        return ok && n > 0 ? ComTamanho(QStringLiteral("int"), QString::number(n)) : QString();
    }
    if (e("blob") || e("longblob"))
        return c.tipo;
    if (e("date") || e("datetime") || e("time") || e("text") || e("longtext") || e("mediumtext"))
        return tamanho.isEmpty() ? c.tipo : QString();
    // The other kinds of integer, with the width the server gives each when none (or 0) is named.
    const char16_t* largura = e("tinyint")     ? u"4"
                              : e("smallint")  ? u"6"
                              : e("mediumint") ? u"9"
                              : e("bigint")    ? u"20"
                                               : nullptr;
    if (!largura)
        return {};
    if (tamanho.isEmpty() || tamanho == QLatin1String("0"))
        return ComTamanho(c.tipo, QString::fromUtf16(largura));
    if (NumeroEscrito(tamanho))
        return ComTamanho(c.tipo, tamanho);
    bool ok = false;
    const int n = tamanho.toInt(&ok);
    return ok && n > 0 ? ComTamanho(c.tipo, QString::number(n)) : QString();
}

bool ColunaComoCriada(const CatalogueColumn& atual, const Coluna& declarada, bool chave)
{
    if (atual.name != declarada.nome || atual.columnType != TipoComoCriado(declarada))
        return false;
    if (chave)
        return !atual.nullable && atual.extra == QLatin1String("auto_increment");
    const bool padraoNulo =
        !atual.defaultValue || atual.defaultValue->compare("NULL", Qt::CaseInsensitive) == 0;
    return atual.nullable && padraoNulo && atual.extra.isEmpty();
}

QString ColunasDoIndice(const QString& colunas)
{
    QString s = MinusculasNome(colunas);
    s.remove(' ');
    return s;
}

// Adds a plain index to the table as known; false when its columns cannot be told as the
// catalogue states them (a prefix length, a column the table does not have, a name in use).
bool ComIndice(CatalogueTable& tabela, const QString& nome, const QString& colunas)
{
    const QString n = MinusculasNome(nome.trimmed());
    const QString cols = ColunasDoIndice(colunas);
    if (n.isEmpty() || tabela.indexColumns.contains(n) || cols.isEmpty() || cols.contains('('))
        return false;
    // Each column between the commas, looked up without a list of them made first.
    QString coluna;
    for (qsizetype inicio = 0; inicio <= cols.size();) {
        qsizetype fim = cols.indexOf(u',', inicio);
        if (fim < 0)
            fim = cols.size();
        coluna = QStringView(cols).mid(inicio, fim - inicio).toString();
        if (!tabela.column(coluna))
            return false;
        inicio = fim + 1;
    }
    tabela.indexes << n;
    tabela.indexColumns.insert(n, cols);
    return true;
}

// A declared column's type as the server states it once made, with its class and size as the
// catalogue gives them. Worked out once per type and size: a run makes thousands of columns of a
// few dozen kinds.
struct TipoFeito
{
    QString columnType; // empty: not one the catalogue is told of
    QString dataType;
    QString typeText; // empty: not one the catalogue is told of
    int size = 0;
};

TipoFeito TipoFeitoDe(const QString& tipo, const QString& tamanho)
{
    // A small table indexed by the texts' lengths and letters: no hash of whole strings, and a
    // slot taken by other texts is worked out again and taken over.
    struct Guardado
    {
        QString tipo, tamanho;
        TipoFeito feito;
        bool usado = false;
    };
    thread_local std::array<Guardado, 256> guardados;
    size_t h = size_t(tipo.size()) * 31u + (tipo.isEmpty() ? 0u : tipo.front().unicode());
    for (const QChar c : tamanho)
        h = h * 31u + c.unicode();
    Guardado& g = guardados[(h ^ (h >> 8)) & 255u];
    if (g.usado && g.tipo == tipo && g.tamanho == tamanho)
        return g.feito;
    TipoFeito feito;
    feito.columnType = TipoComoCriado(Coluna{QString(), tipo, tamanho});
    // The type as created is the type word itself, with its size after it when it has one.
    feito.dataType = TipoBase(tipo);
    static const QHash<QString, QString> classes{
        {"char", "string"},
        {"varchar", "string"},
        {"text", "memo"},
        {"mediumtext", "memo"},
        {"longtext", "memo"},
        {"blob", "blob"},
        {"longblob", "blob"},
        {"int", "integer"},
        {"double", "float"},
        {"date", "date"},
        {"datetime", "datetime"},
        {"time", "time"},
        // The classes the catalogue gives the other integers.
        {"tinyint", "smallint"},
        {"smallint", "smallint"},
        {"mediumint", "integer"},
        {"bigint", "largeint"},
    };
    feito.typeText = classes.value(feito.dataType);
    if (feito.typeText == QLatin1String("string"))
        feito.size = int(TextoParaInteiro(tamanho));
    g = {tipo, tamanho, feito, true};
    return feito;
}

// What the catalogue states of a table the pending definition's create statement just made on the
// connection, with the indexes it named (and the key on recno): every column as that statement
// makes it. Nothing when a column's stored form, an index's columns (a prefix length) or the
// database's collation is not known here; the table is then read back when next used.
std::optional<CatalogueTable> ComoCriada(const Connection& c, bool comRecno,
                                         const std::vector<std::pair<QString, QString>>& indices)
{
    const std::optional<QString> colacao = SchemaCatalogue::defaultCollation(c);
    if (!colacao)
        return std::nullopt;
    CatalogueTable feita;
    const auto& def = definicao();
    feita.columns.reserve(def.size());
    for (size_t i = 0; i < def.size(); ++i) {
        const Coluna& d = def[i];
        CatalogueColumn col;
        col.name = d.nome;
        // The key is made as int(0) whatever its declared size; a first column other than the
        // key is made with its size even when it is a blob.
        const bool chave = comRecno && i == 0;
        if (chave && TipoBase(d.tipo) != QLatin1String("int"))
            return std::nullopt;
        if (i == 0 && !chave && !d.tamanho.isEmpty() &&
            (d.tipo == QLatin1String("blob") || d.tipo == QLatin1String("longblob")))
            return std::nullopt;
        const TipoFeito tipo = TipoFeitoDe(d.tipo, chave ? QString() : d.tamanho);
        col.columnType = tipo.columnType;
        if (col.columnType.isEmpty())
            return std::nullopt;
        col.dataType = tipo.dataType;
        col.typeText = tipo.typeText;
        if (col.typeText.isEmpty())
            return std::nullopt;
        col.size = tipo.size;
        if (col.typeText == QLatin1String("string") || col.typeText == QLatin1String("memo"))
            col.collation = *colacao;
        if (chave) {
            static const QString Contador = QStringLiteral("auto_increment");
            col.nullable = false;
            col.extra = Contador;
        } else {
            static const QString Nulo = QStringLiteral("NULL");
            col.defaultValue = Nulo;
        }
        feita.columns.push_back(std::move(col));
    }
    // A name declared twice, lowered as every declared name is: told without a set of the names
    // made for each table (a run notes thousands of columns). Names are compared only within a
    // group of the same length, first and last letter, after sorting those as numbers.
    std::vector<std::pair<quint64, const QString*>> nomes;
    nomes.reserve(feita.columns.size());
    for (const CatalogueColumn& col : feita.columns) {
        const QString& n = col.name;
        const quint64 letras = n.isEmpty() ? 0 : quint64(n.front().unicode()) << 16 | n.back().unicode();
        nomes.emplace_back(quint64(n.size()) << 32 | letras, &n);
    }
    std::sort(nomes.begin(), nomes.end());
    for (size_t i = 0; i < nomes.size(); ++i)
        for (size_t j = i + 1; j < nomes.size() && nomes[j].first == nomes[i].first; ++j)
            if (*nomes[i].second == *nomes[j].second)
                return std::nullopt;
    // The key on recno, the first column: noted as ComIndice notes it, without reading its names.
    static const QString Primaria = QStringLiteral("primary"), Recno = QStringLiteral("recno");
    if (comRecno) {
        feita.indexes << Primaria;
        feita.indexColumns.insert(Primaria, Recno);
    }
    for (const auto& [nome, colunas] : indices)
        if (!ComIndice(feita, nome, colunas))
            return std::nullopt;
    return feita;
}

} // namespace

void AdicionarCampo(const QString& nome, const QString& tipo, const QString& tamanho,
                    const QString& novaDefinicao, const QString&)
{
    if (novaDefinicao.toUpper() == QLatin1String("S"))
        LimparDefinicaoTabela();
    // The definition ends at its first empty name, so an empty name adds nothing.
    if (nome.isEmpty())
        return;
    definicao().push_back({MinusculasNome(nome), MinusculasNome(tipo), tamanho});
}

void AdicionarCampoMinusculo(QString nome, QString tipo, QString tamanho, bool nova)
{
    auto& def = definicao();
    if (nova) {
        def.clear();
        indicesPendentes().clear();
    }
    if (nome.isEmpty())
        return;
    def.push_back({std::move(nome), std::move(tipo), std::move(tamanho)});
}

void LimparDefinicaoTabela()
{
    definicao().clear();
    indicesPendentes().clear();
}

void AdicionarIndice(const QString& nome, const QString& colunas)
{
    if (colunas.compare("primary", Qt::CaseInsensitive) != 0)
        indicesPendentes().emplace_back(nome, colunas);
}

bool TabelaComoNova(const QString& tipo, const QString& tabela)
{
    const QString k = MinusculasNome(tipo);
    if ((k != QLatin1String("tmp") && k != QLatin1String("local")) || !RetemCriacoes(k, nullptr))
        ConcluirCriacaoAdiada();
    if (k != QLatin1String("tmp") && k != QLatin1String("local") && k != QLatin1String("redetmp"))
        return false;
    const auto& def = definicao();
    if (def.empty())
        return false;
    const QString t = MinusculasNome(tabela);
    TQvDb& q = QvDbGlobal();
    Connection& z = q.zComparador;
    if (k == QLatin1String("redetmp")) {
        Apontar(z, q.RedeTmp);
    } else if (k == QLatin1String("tmp")) {
        if (q.Tmp.database != NomeBancoTemporario()) {
            Desconectar(q.Tmp); // reopened on the scratch database by its next user
            q.Tmp.database = NomeBancoTemporario();
        }
        Apontar(z, q.Tmp);
    } else {
        Apontar(z, q.Local);
    }
    try {
        z.connect();
    } catch (const SqlError&) {
        return false;
    }
    SubstituicaoPendente().reset();
    const Leitura l = LerCatalogo(z, t, "TabelaComoNova");
    if (l.lida && !l.tabela) {
        // A drop would find nothing to drop: the table the next CriaArquivoSql makes is the new one.
        const Connection& destino = k == QLatin1String("redetmp") ? q.RedeTmp
                                    : k == QLatin1String("tmp")   ? q.Tmp
                                                                  : q.Local;
        if (!SchemaCatalogue::knownMissing(z, t) || !SchemaCatalogue::knownMissing(destino, t))
            return false;
        SubstituicaoPendente() = std::make_pair(k, t);
        return true;
    }
    if (!l.lida || !l.tabela || l.tabela->columns.size() != def.size())
        return false;
    const bool comRecno = def.front().nome == QLatin1String("recno");
    for (size_t i = 0; i < def.size(); ++i)
        if (!ColunaComoCriada(l.tabela->columns[i], def[i], comRecno && i == 0))
            return false;
    QHash<QString, QString> indices;
    if (comRecno)
        indices.insert("primary", "recno");
    for (const auto& [nome, colunas] : indicesPendentes())
        indices.insert(MinusculasNome(nome), ColunasDoIndice(colunas));
    if (indices != l.tabela->indexColumns)
        return false;
    // A table this process made so, with nothing sent since that may have changed it, has the
    // engine its create took by default, the database's collation, no rows and its counter at its
    // start: what the reading below would find.
    if (comRecno && SchemaCatalogue::knownAsMade(z, t)) {
        if (const std::optional<QString> colacao = SchemaCatalogue::defaultCollation(z)) {
            for (const CatalogueColumn& c : l.tabela->columns)
                if (!c.collation.isEmpty() && c.collation != *colacao)
                    return false;
            return true;
        }
    }
    // What the catalogue snapshot cannot tell is asked now: rows and the counter change without
    // any structure statement.
    try {
        const QString nome = EscapeSqlText(t);
        const ResultSet r = z.query(
            "select engine, table_collation, auto_increment, @@default_storage_engine, (select "
            "default_collation_name from information_schema.schemata where schema_name = database()), "
            "(select 1 from " +
            t +
            " limit 1) from information_schema.tables where table_schema = database() and table_name = '" +
            nome + "'");
        if (r.rows.size() != 1)
            return false;
        const auto& linha = r.rows.front();
        const QString motor = linha[0].value_or(QString());
        const QString motorNovo = comRecno ? linha[3].value_or(QString()) : MotorTabelas;
        const bool contadorNoInicio = !linha[2] || *linha[2] == QLatin1String("1");
        const QString colacao = linha[4].value_or(QString()).toLower();
        for (const CatalogueColumn& c : l.tabela->columns)
            if (!c.collation.isEmpty() && c.collation != colacao)
                return false;
        return motor.compare(motorNovo, Qt::CaseInsensitive) == 0 && linha[1] && linha[1] == linha[4] &&
               contadorNoInicio && !linha[5];
    } catch (const SqlError&) {
        return false;
    }
}

namespace {

// The last table made whole by its create statement on the program's thread: its name, the
// statements this process had sent by then, the mark of the making session's variables, and
// whether the create named an engine.
struct TabelaFeita
{
    QString tabela;
    quint64 enviados = 0;
    quint64 sessao = 0;
    bool motorNomeado = true;
};

TabelaFeita& UltimaTabelaFeita()
{
    static TabelaFeita feita;
    return feita;
}

// A session's default engine as read from it, with the mark its variables had right after.
struct MotorPadraoLido
{
    quint64 sessao = 0;
    QString motor;
};

MotorPadraoLido& MotorPadrao()
{
    static MotorPadraoLido lido;
    return lido;
}

} // namespace

std::optional<QString> MotorDaTabelaFeita(Connection& conexao, const QString& tabela)
{
    if (!ThreadDoPrograma())
        return std::nullopt;
    const QString t = tabela.trimmed().toLower();
    if (!SchemaCatalogue::knownEmpty(conexao, t))
        return std::nullopt;
    const TabelaFeita& feita = UltimaTabelaFeita();
    if (feita.tabela != t || feita.motorNomeado || feita.sessao == 0 ||
        feita.enviados != Connection::statementsSent())
        return std::nullopt;
    // The making session, if it is still the one that made the table and has sent nothing since
    // that could have changed its variables: marks are never given twice.
    TQvDb& q = QvDbGlobal();
    Connection* z = nullptr;
    for (Connection* c : {&q.zComparador, &q.zCriar})
        if (SessionVariablesMark(*c) == feita.sessao)
            z = c;
    if (!z || z->inTransaction())
        return std::nullopt;
    if (MotorPadrao().sessao != feita.sessao) {
        try {
            const ResultSet r = z->query("select @@default_storage_engine, @@enforce_storage_engine");
            if (r.rows.size() != 1 || r.rows.front().size() != 2 || !r.rows.front()[0])
                return std::nullopt;
            const QString padrao = *r.rows.front()[0];
            // An engine the server enforces in place of the default: its rules, not ours.
            const std::optional<QString>& imposto = r.rows.front()[1];
            if (imposto && !imposto->isEmpty() && imposto->compare(padrao, Qt::CaseInsensitive) != 0)
                return std::nullopt;
            MotorPadrao() = {SessionVariablesMark(*z), padrao};
        } catch (const SqlError&) {
            return std::nullopt;
        }
    }
    return MotorPadrao().motor;
}

namespace {

// How a missing table's creation ended: made by its one create statement (its columns exactly
// the declaration's), made some other way (found made meanwhile, or column by column), or not.
enum class Criacao { Falhou, Inteira, Outra };

using ListaIndices = std::vector<std::pair<QString, QString>>;

// What the comparison after a creation notes of the table's columns: their names and the lengths
// of the text columns.
void NotarCamposCriados(const std::vector<Coluna>& def)
{
    TEstadoVariaveis& v = EstadoVariaveis();
    v.CamposAntesNome.clear();
    v.CamposAntesQtde.clear();
    v.CamposAntesNome.reserve(qsizetype(def.size()));
    v.CamposAntesQtde.reserve(qsizetype(def.size()));
    for (const Coluna& c : def) {
        v.CamposAntesNome << c.nome;
        const bool texto = c.tipo == QLatin1String("varchar") || c.tipo == QLatin1String("char");
        static const QString Zero = QStringLiteral("0");
        static const QString Um = QStringLiteral("1");
        v.CamposAntesQtde << (!texto                     ? Zero
                              : c.tamanho.isEmpty()      ? Um
                              : NumeroEscrito(c.tamanho) ? c.tamanho
                                                         : QString::number(TextoParaInteiro(c.tamanho)));
    }
}

// A new table's create statement, written into one text as it is sized: its columns (and its key on
// recno), the indexes of each list in turn, and the engine when it does not begin with recno. A run
// makes thousands of columns: none is made a text of its own first.
QString CriacaoDe(const QString& t, const std::vector<Coluna>& def,
                  std::initializer_list<const ListaIndices*> indices = {})
{
    const Coluna& p = def.front();
    const bool comRecno = p.nome == QLatin1String("recno");
    const QStringView inicio = u"create table ", recno = u" (recno ",
                      chave = u"(0) DEFAULT NULL AUTO_INCREMENT", abre = u" (", nulo = u" DEFAULT NULL",
                      separador = u", ", primaria = u", PRIMARY KEY (recno)", indice = u", INDEX ",
                      motor = u" ENGINE = ";
    const QString aspas = comRecno ? QString() : ColocarAspas(MotorTabelas);
    // The columns after the first, as they are added to a new table: a blob without its size.
    const auto comTamanho = [](const Coluna& c) {
        return !c.tamanho.isEmpty() && c.tipo != QLatin1String("blob") && c.tipo != QLatin1String("longblob");
    };
    qsizetype n = inicio.size() + t.size() + 1;
    if (comRecno)
        n += recno.size() + p.tipo.size() + chave.size() + primaria.size();
    else // The first column other than the key: with its size even when it is a blob.
        n += abre.size() + p.nome.size() + 1 + p.tipo.size() +
             (p.tamanho.isEmpty() ? 0 : p.tamanho.size() + 2) + nulo.size() + motor.size() + aspas.size();
    for (size_t i = 1; i < def.size(); ++i) {
        const Coluna& c = def[i];
        n +=
            separador.size() + c.nome.size() + 1 + c.tipo.size() + (comTamanho(c) ? c.tamanho.size() + 2 : 0);
    }
    for (const ListaIndices* lista : indices)
        for (const auto& [nome, colunas] : *lista)
            n += indice.size() + nome.size() + abre.size() + colunas.size() + 1;
    QString sql(n, Qt::Uninitialized);
    QChar* d = sql.data();
    const auto copiar = [&d](QStringView v) { d = std::copy(v.begin(), v.end(), d); };
    const auto letra = [&d](char16_t c) { *d++ = QChar(c); };
    copiar(inicio);
    copiar(t);
    if (comRecno) {
        copiar(recno);
        copiar(p.tipo);
        copiar(chave);
    } else {
        copiar(abre);
        copiar(p.nome);
        letra(u' ');
        copiar(p.tipo);
        if (!p.tamanho.isEmpty()) {
            letra(u'(');
            copiar(p.tamanho);
            letra(u')');
        }
        copiar(nulo);
    }
    for (size_t i = 1; i < def.size(); ++i) {
        const Coluna& c = def[i];
        copiar(separador);
        copiar(c.nome);
        letra(u' ');
        copiar(c.tipo);
        if (comTamanho(c)) {
            letra(u'(');
            copiar(c.tamanho);
            letra(u')');
        }
    }
    if (comRecno)
        copiar(primaria);
    for (const ListaIndices* lista : indices)
        for (const auto& [nome, colunas] : *lista) {
            copiar(indice);
            copiar(nome);
            copiar(abre);
            copiar(colunas);
            letra(u')');
        }
    letra(u')');
    if (!comRecno) {
        copiar(motor);
        copiar(aspas);
    }
    Q_ASSERT(d == sql.constData() + n);
    return sql;
}

// The create statement a new table is first tried with: its columns, the indexes declared with
// them and, when the routine named any right after, those too; the engine when it does not begin
// with recno.
QString PrimeiraCriacao(const QString& t, const std::vector<Coluna>& def,
                        const std::vector<std::pair<QString, QString>>& declarados,
                        const std::vector<std::pair<QString, QString>>& seguintes)
{
    return CriacaoDe(t, def, {&declarados, &seguintes});
}

// `seguintes`: the indexes the routine's index calls add right after the creation, made inside the
// create statement when the server takes them there (*juntos then true); when it refuses them
// the table is made as without them and they are left to those calls.
// `substituir`: a table found there is dropped and the create sent again.
// `notarCampos`: a table made whole notes its columns for the comparison; a caller that tells its
// routine what it was told before the creation leaves them.
// `jaFeita`: the first create statement (PrimeiraCriacao's) already ran, made the table, and is
// not sent again.
Criacao CriarTabelaNova(const QString& tabela, const QString& banco, const QString& tipo,
                        const ListaIndices& seguintes = {}, bool* juntos = nullptr, bool substituir = false,
                        bool notarCampos = true, bool jaFeita = false)
{
    const QString t = MinusculasNome(tabela);
    const QString base = MinusculasNome(banco);
    const QString k = MinusculasNome(tipo.trimmed());
    TQvDb& q = QvDbGlobal();
    const Connection& destino = DestinoDoTipo(k);
    // In a structuring run the comparison connection already points there, open: the table is
    // made on it rather than on the creation connection, which every index call leaves closed.
    Connection& z = MesmoDestino(q.zComparador, destino) ? q.zComparador : q.zCriar;
    Apontar(z, destino);

    Criacao resultado = Criacao::Outra;
    if (ConexaoOk(z, "CriaNovoSql=1") && !definicao().empty()) {
        // One statement with every column: the same table as creating the first column and
        // adding the others one by one, without rebuilding it once per column.
        const auto& def = definicao();
        const bool comRecno = def.front().nome == QLatin1String("recno");
        // The statements' texts are made only to be sent: a table a joined create already made
        // (jaFeita) sends none, and the one without the indexes goes only after a refusal. Tables
        // that begin with recno take the server's default engine.
        const ListaIndices pendentes = indicesPendentes();
        const auto sql = [&] { return CriacaoDe(t, def, {&pendentes}); };
        // The indexes the table is made with: the structuring's index calls that follow find them
        // without reading the table back from the catalogue.
        QStringList indices;
        if (comRecno)
            indices << QStringLiteral("primary");
        ListaIndices feitos = pendentes;
        std::optional<QString> erro;
        bool comSeguintes = false;
        if (!seguintes.empty()) {
            if (!jaFeita)
                erro = Executar(z, CriacaoDe(t, def, {&pendentes, &seguintes}));
            comSeguintes = !erro;
        }
        if (seguintes.empty() || (erro && !erro->contains(QLatin1String("already exists"))))
            erro = jaFeita ? std::nullopt : Executar(z, sql());
        else if (comSeguintes)
            feitos.insert(feitos.end(), seguintes.begin(), seguintes.end());
        if (substituir && erro && erro->contains(QLatin1String("already exists")) &&
            !Executar(z, "drop table if exists " + t))
            erro = Executar(z, sql());
        if (juntos)
            *juntos = comSeguintes;
        if (!erro)
            for (const auto& indice : feitos)
                indices << indice.first;
        // An index the server refuses leaves it to CriarIndices, as for an existing table.
        if (erro && !erro->contains(QLatin1String("already exists")) && !indicesPendentes().empty())
            erro = Executar(z, CriacaoDe(t, def));
        if (!erro) {
            resultado = Criacao::Inteira;
            const ListaIndices nenhum;
            auto feita = ComoCriada(z, comRecno, indices.size() > (comRecno ? 1 : 0) ? feitos : nenhum);
            // Its create named no engine (it begins with recno), character set or counter.
            SchemaCatalogue::noteMadeEmpty(z, t, comRecno && feita);
            if (ThreadDoPrograma())
                UltimaTabelaFeita() = {t, Connection::statementsSent(), SessionVariablesMark(z), !comRecno};
            if (feita)
                SchemaCatalogue::noteTable(z, t, std::move(*feita));
            else
                SchemaCatalogue::noteMadeIndexes(z, t, indices);
            if (notarCampos)
                NotarCamposCriados(def);
        } else if (!erro->contains(QLatin1String("already exists")) && !CriarColunaPorColuna(z, t, base)) {
            resultado = Criacao::Falhou;
        }
    }
    // The schema connection stays open for the next table: a structuring run declares hundreds
    // of them, and reopening it for each cost more than everything else it does.
    LimparDefinicaoTabela();
    return resultado;
}

// A shared table found missing by its routine is made by one create statement that carries the
// indexes the routine names right after (its CriarIndices calls), rather than by the create and
// then one alter per index: the create waits until the routine asks the server anything else, names
// an index of another table or ends. What the routine is told and shown is as when the table is made
// at once (a new table made whole is not compared with its declaration); a create the server refuses
// with those indexes in it is then made as it would have been, and the index calls run as they
// would have. Only the program's own thread holds a create back.
// A work table of this machine (kind "tmp" or "local") waits the same way, with the creates of the
// routines before it of its own kind and database: its index calls are held only when they name an
// index its create already carries, which then finds it made.
struct CriacaoAdiada
{
    QString tabela;
    QString banco;
    std::vector<Coluna> definicao;
    ListaIndices declarados; // declared before the create, as AdicionarIndice gives them
    ListaIndices pedidos;    // the routine's index calls since, in order
    QString tipo = QStringLiteral("rede");
    bool substituir = false; // a table found there meanwhile is dropped and made anew
};

std::optional<CriacaoAdiada>& Adiada()
{
    // Of the thread: the statements of other threads never look at the program thread's.
    thread_local std::optional<CriacaoAdiada> adiada;
    return adiada;
}

// In a structuring run, the creates of routines that have ended, in their order, still held:
// consecutive routines that only make tables send their creates together, in one exchange, when
// anything else is sent, a table among them is asked about or the run ends.
std::vector<CriacaoAdiada>& Prontas()
{
    thread_local std::vector<CriacaoAdiada> prontas;
    return prontas;
}

int& EstruturacoesEmCurso()
{
    thread_local int emCurso = 0;
    return emCurso;
}

bool RetemCriacoes(const QString& k, const Connection* conexao)
{
    TQvDb& q = QvDbGlobal();
    if (Adiada())
        return false;
    if (k == QLatin1String("rede") && !MesmoDestino(conexao ? *conexao : q.Rede, q.Rede))
        return false;
    if (Prontas().empty())
        return k == QLatin1String("rede") || k == QLatin1String("tmp") || k == QLatin1String("local");
    const CriacaoAdiada& ultima = Prontas().back();
    if (ultima.tipo != k)
        return false;
    if (k == QLatin1String("rede"))
        return true;
    return ultima.banco == (k == QLatin1String("tmp") ? NomeBancoTemporario() : q.Local.database);
}

void ConcluirSeAdiada(const QString& tabela);

// Holds the routine's create back: it goes before anything else is sent or asked of the table,
// and the routine is told of its columns as when the table is made at once.
void Reter(CriacaoAdiada criacao)
{
    NotarCamposCriados(criacao.definicao);
    Adiada() = std::move(criacao);
    Connection::setBeforeStatementHook(&ConcluirCriacaoAdiada);
    SchemaCatalogue::setBeforeReadingHook(&ConcluirSeAdiada);
}

bool Pronta(const QString& tabela)
{
    return std::any_of(Prontas().begin(), Prontas().end(),
                       [&tabela](const CriacaoAdiada& a) { return a.tabela == tabela; });
}

bool ContemIndice(const ListaIndices& lista, const QString& nome)
{
    return std::any_of(lista.begin(), lista.end(),
                       [&nome](const auto& i) { return i.first.compare(nome, Qt::CaseInsensitive) == 0; });
}

void CriarIndicesAgora(const QString& tipo, const QString& tabela, const QString& nome,
                       const QString& colunas, Connection* conexao);

// The routine's index calls that its create carries beyond the declared indexes, each once.
ListaIndices SeguintesDe(const CriacaoAdiada& a)
{
    ListaIndices seguintes;
    for (const auto& pedido : a.pedidos)
        if (!ContemIndice(a.declarados, pedido.first) && !ContemIndice(seguintes, pedido.first))
            seguintes.push_back(pedido);
    return seguintes;
}

// Makes one held-back table; `jaFeita`: its first create already ran and made it.
void ConcluirUma(const CriacaoAdiada& a, bool jaFeita)
{
    try {
        // The routine may have begun declaring its next table meanwhile: that declaration and
        // what the routine was told of this table's columns stay as they are.
        TEstadoVariaveis& v = EstadoVariaveis();
        const QStringList camposNome = v.CamposAntesNome;
        const QStringList camposQtde = v.CamposAntesQtde;
        std::vector<Coluna> proxima = std::exchange(definicao(), a.definicao);
        ListaIndices proximos = std::exchange(indicesPendentes(), a.declarados);
        const ListaIndices seguintes = SeguintesDe(a);
        bool juntos = false;
        // Made whole, the routine is told again what it was told when the create was held back.
        const Criacao criacao =
            CriarTabelaNova(a.tabela, a.banco, a.tipo, seguintes, &juntos, a.substituir, false, jaFeita);
        // Found made meanwhile, or made column by column: read back and compared as after any
        // such creation (the creation has let go of the declaration by then). A work table that
        // could not be made is not compared, as when it is made at once.
        const bool rede = a.tipo == QLatin1String("rede");
        if (rede ? criacao != Criacao::Inteira : criacao == Criacao::Outra) {
            Connection& z = QvDbGlobal().zComparador;
            ApontarParaComparar(z, a.tipo);
            if (Conectar(z, "CriaArquivoSql=3"))
                Comparar(z, a.tabela);
        }
        definicao() = std::move(proxima);
        indicesPendentes() = std::move(proximos);
        if (criacao == Criacao::Inteira) {
            v.CamposAntesNome = camposNome;
            v.CamposAntesQtde = camposQtde;
        }
        if (!juntos)
            for (const auto& [nome, colunas] : a.pedidos)
                CriarIndicesAgora(a.tipo, a.tabela, nome, colunas, nullptr);
    } catch (...) {
        // A failure of the creation was reported where it happened, as it is made at once.
    }
}

// Sends the first creates of several held-back tables in one exchange, on the connection each
// would have gone on alone, and returns how many of them (from the first) made their table: the
// server runs them in turn and stops at the first it refuses, which is then made, with the ones
// after it, as alone, its refusal told there as it always is. None when they cannot go together
// (a test has faults armed for single statements, the server is not reached).
size_t CriarJuntas(const std::vector<CriacaoAdiada>& lista)
{
    TQvDb& q = QvDbGlobal();
    if (FaultInjection::pending() > 0)
        return 0;
    for (const CriacaoAdiada& a : lista)
        if (a.definicao.empty() || a.banco != lista.front().banco || a.tipo != lista.front().tipo)
            return 0;
    // Where each would have gone alone (CriarTabelaNova).
    const Connection& destino = DestinoDoTipo(lista.front().tipo);
    Connection& z = MesmoDestino(q.zComparador, destino) ? q.zComparador : q.zCriar;
    Apontar(z, destino);
    try {
        // A server not reached: each goes alone and tells so as it always does.
        z.connect();
    } catch (const SqlError&) {
        return 0;
    }
    if (z.inTransaction())
        return 0;
    // Each create is followed by the count of those made so far: after a refusal the session still
    // holds it. An exchange stays well below the packets servers are set to take (a megabyte and up).
    constexpr qsizetype TamanhoDaTroca = 256 * 1024;
    size_t feitas = 0;
    while (feitas < lista.size()) {
        std::vector<Connection::InTurn> passos;
        passos.push_back({"set @zefra_criadas=" + QString::number(feitas)});
        qsizetype tamanho = 0;
        size_t fim = feitas;
        for (; fim < lista.size() && (fim == feitas || tamanho < TamanhoDaTroca); ++fim) {
            const CriacaoAdiada& a = lista[fim];
            passos.push_back(
                {PrimeiraCriacao(MinusculasNome(a.tabela), a.definicao, a.declarados, SeguintesDe(a))});
            passos.push_back({"set @zefra_criadas=" + QString::number(fim + 1)});
            tamanho += passos[passos.size() - 2].sql.size();
        }
        try {
            z.executeInTurn(passos);
            feitas = fim;
        } catch (const SqlError&) {
            try {
                const ResultSet r = z.query(QStringLiteral("select @zefra_criadas"));
                if (r.rows.size() == 1 && !r.rows.front().empty() && r.rows.front()[0]) {
                    bool ok = false;
                    const qulonglong n = r.rows.front()[0]->toULongLong(&ok);
                    if (ok && n >= feitas && n <= fim)
                        return size_t(n);
                }
            } catch (const SqlError&) {
                // Unknown: those of this exchange are made as alone, any it made found there.
            }
            return feitas;
        }
    }
    return feitas;
}

void ConcluirCriacaoAdiada()
{
    // Nothing held back is the common case, known without asking which thread this is: only the
    // program's own thread ever holds a create back, in its own slots.
    if ((!Adiada() && Prontas().empty()) || !ThreadDoPrograma())
        return;
    std::vector<CriacaoAdiada> lista = std::move(Prontas());
    Prontas().clear();
    if (Adiada()) {
        lista.push_back(std::move(*Adiada()));
        Adiada().reset();
    }
    size_t feitas = 0;
    try {
        if (lista.size() > 1)
            feitas = CriarJuntas(lista);
    } catch (...) {
        // Each is made as alone, as below; one the exchange made is found there.
    }
    for (size_t i = 0; i < lista.size(); ++i)
        ConcluirUma(lista[i], i < feitas);
}

// Before the catalogue answers about a table: a create held back for it is sent first.
void ConcluirSeAdiada(const QString& tabela)
{
    if ((!Adiada() && Prontas().empty()) || !ThreadDoPrograma())
        return;
    if (tabela.contains(QLatin1Char('.')) || (Adiada() && Adiada()->tabela == tabela) || Pronta(tabela))
        ConcluirCriacaoAdiada();
}

} // namespace

namespace {
int& RotinasEmCurso()
{
    thread_local int emCurso = 0;
    return emCurso;
}
} // namespace

bool EmRotinaTabela()
{
    return RotinasEmCurso() > 0;
}

RotinaTabelaEmCurso::RotinaTabelaEmCurso()
{
    ++RotinasEmCurso();
}

RotinaTabelaEmCurso::~RotinaTabelaEmCurso()
{
    if (--RotinasEmCurso() != 0)
        return;
    // Within a structuring run the create waits for the next routine's, to go with it.
    if (EstruturacoesEmCurso() > 0 && Adiada() && ThreadDoPrograma()) {
        Prontas().push_back(std::move(*Adiada()));
        Adiada().reset();
        return;
    }
    ConcluirCriacaoAdiada();
}

EstruturacaoEmCurso::EstruturacaoEmCurso()
{
    ++EstruturacoesEmCurso();
}

EstruturacaoEmCurso::~EstruturacaoEmCurso()
{
    if (--EstruturacoesEmCurso() == 0)
        ConcluirCriacaoAdiada();
}

bool CriaNovoSql(const QString& tabela, const QString& banco, const QString& tipo)
{
    ConcluirCriacaoAdiada();
    return CriarTabelaNova(tabela, banco, tipo) != Criacao::Falhou;
}

bool CriaArquivoSql(const QString& tipo, const QString& tabela, Connection* conexao, const QString&)
{
    // The key column only served to probe for the table; the catalogue answers that now.
    const QString k = MinusculasNome(tipo);
    const QString t = MinusculasNome(tabela);
    // The creates held from the routines before go on waiting only for another table of their own
    // kind and database: anything else points the connections elsewhere first.
    if (Pronta(t) || !RetemCriacoes(k, conexao))
        ConcluirCriacaoAdiada();
    const bool substituir = SubstituicaoPendente() == std::make_pair(k, t);
    SubstituicaoPendente().reset();
    // A work table found missing by TabelaComoNova and found there now was made since: it goes, as
    // the drop before its creation would have made it go.
    const auto lerCatalogo = [&](Connection& c, const QString& tag) {
        Presenca l = LerPresenca(c, t, tag);
        if (substituir && l.lida && l.existe && !Executar(c, "drop table if exists " + t))
            l.existe = false;
        return l;
    };
    bool resultado = true;
    TQvDb& q = QvDbGlobal();
    Connection& z = q.zComparador;

    const bool rede = k == QLatin1String("rede") || k == QLatin1String("redetmp");
    if (k == QLatin1String("rede"))
        Apontar(z, conexao ? *conexao : q.Rede);
    else if (k == QLatin1String("redetmp"))
        Apontar(z, q.RedeTmp);
    else if (k == QLatin1String("tmp")) {
        if (q.Tmp.database != NomeBancoTemporario()) {
            Desconectar(q.Tmp); // reopened on the scratch database by its next user
            q.Tmp.database = NomeBancoTemporario();
        }
        Apontar(z, q.Tmp);
    } else
        Apontar(z, q.Local);

    bool existe = false;
    bool seguir = true;
    // A table its one create statement made has the declared columns exactly: comparing it with
    // the declaration would only read it back.
    bool inteira = false;
    if (rede) {
        if (ConexaoOk(z, "CriaArquivoSql=1")) {
            const Presenca l = lerCatalogo(z, "CriaArquivoSql=1");
            if (!l.lida || l.existe) {
                existe = true; // only a table known to be missing is created
            } else if (k == QLatin1String("rede") && RotinasEmCurso() > 0 && ThreadDoPrograma() &&
                       !definicao().empty() && MesmoDestino(z, q.Rede)) {
                Progresso(t, QLatin1StringView("Criando Arquivo "));
                Reter(CriacaoAdiada{t, z.database, definicao(), indicesPendentes(), {}});
                existe = true;
                inteira = true;
            } else {
                Progresso(t, QLatin1StringView("Criando Arquivo "));
                const Criacao criacao = CriarTabelaNova(t, z.database, k, {}, nullptr, substituir);
                resultado = criacao != Criacao::Falhou;
                existe = resultado;
                inteira = criacao == Criacao::Inteira;
            }
        } else {
            existe = true;
        }
    } else if (Conectar(z, "CriaArquivoSql=2")) {
        const Presenca l = lerCatalogo(z, "CriaArquivoSql=2");
        if (!l.lida || l.existe) {
            existe = true;
        } else if ((k == QLatin1String("tmp") || k == QLatin1String("local")) && RotinasEmCurso() > 0 &&
                   ThreadDoPrograma() && !definicao().empty() && MesmoDestino(z, DestinoDoTipo(k))) {
            ProgressoIndexado(t, QLatin1StringView("Criando Arquivo "));
            Reter(CriacaoAdiada{t, z.database, definicao(), indicesPendentes(), {}, k, substituir});
            existe = true;
            inteira = true;
        } else {
            ProgressoIndexado(t, QLatin1StringView("Criando Arquivo "));
            const Criacao criacao = CriarTabelaNova(
                t, z.database, k == QLatin1String("tmp") ? "tmp" : "local", {}, nullptr, substituir);
            existe = criacao != Criacao::Falhou;
            inteira = criacao == Criacao::Inteira;
        }
    } else {
        seguir = false;
    }

    if (seguir && existe) {
        ApontarParaComparar(z, k);
        ProgressoIndexado(t, QLatin1StringView("Analisando Rerazaz "));
        if (!inteira && Conectar(z, "CriaArquivoSql=3") && !Comparar(z, t))
            resultado = false;
    }

    LimparDefinicaoTabela();
    return resultado;
}

void CriarIndices(const QString& tipo, const QString& tabela, const QString& nome, const QString& colunas,
                  Connection* conexao)
{
    // An index of a table held among the ended routines' waits for its create.
    if (ThreadDoPrograma() && !Prontas().empty() && !(Adiada() && MinusculasNome(tabela) == Adiada()->tabela))
        ConcluirCriacaoAdiada();
    if (ThreadDoPrograma() && Adiada()) {
        TQvDb& q = QvDbGlobal();
        Connection& c = q.zCriar;
        const QString k = MinusculasNome(tipo);
        const bool daAdiada = !conexao && k == Adiada()->tipo && MinusculasNome(tabela) == Adiada()->tabela;
        // A work table's create carries the indexes declared with it: the call then finds the
        // index made, and runs after the create as it would have.
        if (daAdiada && k != QLatin1String("rede") &&
            std::any_of(Adiada()->declarados.begin(), Adiada()->declarados.end(), [&](const auto& i) {
                return i.first.compare(nome, Qt::CaseInsensitive) == 0 && i.second == colunas;
            })) {
            Adiada()->pedidos.emplace_back(nome, colunas);
            return;
        }
        if (daAdiada && k == QLatin1String("rede") && MinusculasNome(colunas) != QLatin1String("primary")) {
            // The creation connection takes the settings the index call gives it, as when it runs.
            auto ajustar = [&c](QString& propriedade, const QString& valor) {
                if (propriedade != valor) {
                    Desconectar(c);
                    propriedade = valor;
                }
            };
            ajustar(c.hostName, q.Rede.hostName);
            if (c.port != q.Rede.port) {
                Desconectar(c);
                c.port = q.Rede.port;
            }
            ajustar(c.user, UsuarioRede.trimmed().isEmpty() ? QString("root") : UsuarioRede);
            ajustar(c.password, SenhaRede);
            ajustar(c.database, NomeBancoDados());
            if (MesmoDestino(q.zComparador, c)) {
                Adiada()->pedidos.emplace_back(nome, colunas);
                Desconectar(c);
                return;
            }
        }
        ConcluirCriacaoAdiada();
    }
    CriarIndicesAgora(tipo, tabela, nome, colunas, conexao);
}

namespace {

void CriarIndicesAgora(const QString& tipo, const QString& tabela, const QString& nome,
                       const QString& colunas, Connection* conexao)
{
    const QString k = MinusculasNome(tipo);
    const QString t = MinusculasNome(tabela);
    TQvDb& q = QvDbGlobal();
    Connection* c = conexao ? conexao : &q.zCriar;
    QString banco;
    auto ajustar = [&c](QString& propriedade, const QString& valor) {
        // A connection pointed elsewhere is reopened with the new settings.
        if (propriedade != valor) {
            Desconectar(*c);
            propriedade = valor;
        }
    };
    if (k == QLatin1String("rede")) {
        banco = NomeBancoDados();
        // The shared server, wherever the connection last pointed: on a workstation the creation
        // connection starts at this machine's server, which has no shared table to index.
        if (c == &q.zCriar) {
            ajustar(c->hostName, q.Rede.hostName);
            if (c->port != q.Rede.port) {
                Desconectar(*c);
                c->port = q.Rede.port;
            }
        }
        ajustar(c->user, UsuarioRede.trimmed().isEmpty() ? QString("root") : UsuarioRede);
        ajustar(c->password, SenhaRede);
    } else if (k == QLatin1String("redetmp")) {
        c = &q.RedeTmp;
        banco = c->database;
    } else if (k == QLatin1String("temporary") || k == QLatin1String("local")) {
        banco = NomeBancoDados();
        // This machine's server with this machine's account, where the comparison of the table or
        // a shared table's index last pointed it elsewhere: on a workstation the network's account
        // need not reach this machine's server.
        if (c == &q.zCriar) {
            ajustar(c->hostName, q.Local.hostName);
            if (c->port != q.Local.port) {
                Desconectar(*c);
                c->port = q.Local.port;
            }
            ajustar(c->user, q.Local.user);
            ajustar(c->password, q.Local.password);
        }
    } else if (k == QLatin1String("tmp")) {
        c = &q.Tmp;
        banco = NomeBancoTemporario();
    } else {
        banco = k;
    }
    ajustar(c->database, banco);
    // The index goes through the comparison connection when that one reaches the same place: it
    // is open in a structuring run, and the creation connection would be opened for each index.
    Connection* executor = c == &q.zCriar && MesmoDestino(q.zComparador, *c) ? &q.zComparador : c;

    const bool primaria = MinusculasNome(colunas) == QLatin1String("primary");
    const QString indice = primaria ? QString("primary") : nome;
    // An up-to-date database has nearly every index already: the catalogue read for this run
    // tells so without opening a connection per index. A table this run made or indexed itself
    // has the indexes its own statements gave it.
    const std::optional<QSet<QString>> feitos = SchemaCatalogue::madeIndexes(*c, t);
    if (feitos ? feitos->contains(MinusculasNome(indice)) : SchemaCatalogue::knownIndex(*c, t, indice)) {
        if (c == &q.zCriar)
            Desconectar(*c);
        return;
    }
    if (Conectar(*executor, "Indexa")) {
        // An index already there is not attempted again: every attempt would fail.
        // The indexes the table has when they are known, to note them with the new one.
        std::optional<QStringList> atuais;
        // The table as it stood just before the index, when known whole: with the index added it
        // is what the statement leaves (an index changes no column; a primary key does).
        std::optional<CatalogueTable> antes;
        bool existe = false;
        if (feitos) {
            atuais = QStringList(feitos->cbegin(), feitos->cend());
        } else {
            const Leitura l = LerCatalogo(*executor, t, "Indexa");
            existe = l.tabela && l.tabela->hasIndex(indice);
            if (l.tabela)
                atuais = l.tabela->indexes;
            antes = l.tabela;
        }
        if (!existe && Conectar(*executor, "Indexa")) {
            const QString sql = primaria ? "alter table " + t + " ADD Primary Key (" + nome + ")"
                                         : "alter table " + t + " ADD INDEX " + nome + " (" + colunas + ")";
            for (int tentativa = 1; tentativa <= 9; ++tentativa) {
                try {
                    executor->execute(sql);
                    if (antes && !primaria && ComIndice(*antes, nome, colunas))
                        SchemaCatalogue::noteTable(*executor, t, *antes);
                    else if (atuais)
                        SchemaCatalogue::noteMadeIndexes(*executor, t, *atuais << indice);
                    break;
                } catch (const SqlError& e) {
                    // Failures that another attempt cannot mend: the index or key is already
                    // there, a column or the table is missing.
                    const unsigned n = e.number();
                    if (n == 1061 || n == 1068 || n == 1072 || n == 1146)
                        break;
                }
            }
        }
    }
    // The schema connection is left closed after an index, as callers of this routine expect.
    if (c == &q.zCriar)
        Desconectar(*c);
}

} // namespace

void RenovarCatalogoEstrutura()
{
    SchemaCatalogue::refresh();
}

void ContinuarCatalogoEstrutura()
{
    // Seconds are what a group of the structuring takes; what other workstations change in that
    // time is what a run already meets within its own snapshot, and the structuring reads a table
    // again before changing it.
    constexpr qint64 RecenteMs = 3000;
    SchemaCatalogue::refreshUnlessRecent(RecenteMs);
}
