#include "schema/declaracao_tabela.h"
#include "schema/table_registry.h"

#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/schema_catalogue.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

#include <initializer_list>
#include <optional>
#include <utility>

QString NomeTabela(const DeclaracaoTabela& tabela)
{
    const QString nome = QString::fromLatin1(tabela.nome);
    return tabela.porMaquina ? nome + CodigoMaquina.toLower() : nome;
}

void CriarTabela(const DeclaracaoTabela& tabela, Connection* conexao)
{
    const QString nome = NomeTabela(tabela);
    const QString tipo = QString::fromLatin1(tabela.tipo);
    DeclararColunas(tabela.colunas);
    // A new table is made with its indexes in one statement; the calls below then find them.
    for (const Indice& i : tabela.indices)
        AdicionarIndice(QString::fromLatin1(i.nome), QString::fromLatin1(i.colunas));
    // A work table that already stands empty and as declared is what dropping and making it
    // again would leave: every start of the program would otherwise rebuild them all.
    if (tabela.apagarAntes && (tipo == TipoBancoTmp || tipo == TipoBancoLocal) &&
        !TabelaComoNova(tipo, nome)) {
        if (tipo == TipoBancoTmp)
            ExecutaSqlTmp("drop table if exists " + nome);
        else
            ExecutaSqlLocal("drop table if exists " + nome);
    }
    CriaArquivoSql(tipo, nome, conexao);
    for (const Indice& i : tabela.indices)
        CriarIndices(tipo, nome, QString::fromLatin1(i.nome), QString::fromLatin1(i.colunas));
}

namespace {

// Whether the seed rows can go straight into the table in one unit of work, leaving what the
// work copy leaves: the table's engine takes back an unfinished unit (InnoDB), and its counter is
// at its start, so the rows get the same numbers the copy would give them (a table emptied by
// hand keeps its counter, the copy starts at one).
bool UnidadeDeixaComoCopia(Connection& rede, const QString& tabela)
{
    if (rede.inTransaction())
        return false;
    try {
        rede.connect();
        // A table made just now by this run stands at its start; its engine may be known too.
        if (const std::optional<QString> motor = MotorDaTabelaFeita(rede, tabela))
            return motor->compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) == 0;
        const ResultSet r = rede.query("select engine, auto_increment from information_schema.tables where "
                                       "table_schema = database() and table_name = '" +
                                       EscapeSqlText(tabela.toLower()) + "'");
        if (r.rows.size() != 1)
            return false;
        const auto& linha = r.rows.front();
        return linha[0].value_or(QString()).compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) == 0 &&
               (!linha[1] || *linha[1] == QLatin1String("1"));
    } catch (const SqlError&) {
        return false;
    }
}

// Length of a joined insert: far below the packet of any server (16 MiB by default, 1 MiB on
// the oldest), so that no seed is refused for its size.
constexpr qsizetype TamanhoMaximoLote = 256 * 1024;

// Where the row of an insert of one row of plain values begins: the statement is "insert into",
// words without quotes, the word "values", then one parenthesised row of quoted texts (in single
// or double quotes, which the session's sql_mode reads as texts; a quote inside doubled or
// escaped with a backslash) and numbers, and nothing after it. -1 otherwise.
// A NULL, a function or a subquery makes the statement go alone: joined, a NULL in a column that
// takes none would be stored as the column's default instead of refused, and each statement's
// own moment or reading of the table would become one for all the rows.
qsizetype InicioDaLinha(const QString& sql)
{
    static const QLatin1String inicio("insert into ");
    static const QLatin1String palavra("values");
    if (!sql.startsWith(inicio, Qt::CaseInsensitive))
        return -1;
    const auto aspa = [](QChar c) { return c == '\'' || c == '"' || c == '`' || c == '\\'; };
    // The first "values", with no quote before it: read from the start up to the word, which
    // stands a few names in (seeds run to tens of thousands of characters). A character other
    // than a plain one may be a case of a letter of the word: the whole search tells then.
    qsizetype valores = -1;
    for (qsizetype i = inicio.size(); i < sql.size(); ++i) {
        const char16_t u = sql.at(i).unicode();
        if (u >= 0x80) {
            valores = sql.indexOf(palavra, inicio.size(), Qt::CaseInsensitive);
            if (valores < 0)
                return -1;
            for (qsizetype k = 0; k < valores; ++k)
                if (aspa(sql.at(k)))
                    return -1;
            break;
        }
        if (aspa(QChar(u)))
            return -1;
        if ((u | 0x20) == u'v' &&
            QStringView(sql).mid(i, palavra.size()).compare(palavra, Qt::CaseInsensitive) == 0) {
            valores = i;
            break;
        }
    }
    if (valores < 0)
        return -1;
    const QChar antes = sql.at(valores - 1);
    if (antes != ' ' && antes != ')')
        return -1;
    qsizetype i = valores + palavra.size();
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    const qsizetype linha = i;
    if (i >= sql.size() || sql.at(i) != '(')
        return -1;
    for (++i; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == '\'' || c == '"') {
            for (++i; i < sql.size(); ++i) {
                if (sql.at(i) == '\\')
                    ++i;
                else if (sql.at(i) == c) {
                    if (i + 1 < sql.size() && sql.at(i + 1) == c)
                        ++i;
                    else
                        break;
                }
            }
            if (i >= sql.size())
                return -1;
        } else if (c == ')') {
            for (++i; i < sql.size(); ++i)
                if (!sql.at(i).isSpace())
                    return -1;
            return linha;
        } else if (!(c.isDigit() || c == ',' || c == '.' || c == '-' || c == '+' || c.isSpace())) {
            return -1;
        }
    }
    return -1;
}

} // namespace

QStringList InsercoesEmLotes(const QStringList& comandos)
{
    QStringList lotes;
    QStringView cabecalho;
    qsizetype tamanho = 0;
    QString lote;
    const auto fechar = [&] {
        if (!lote.isEmpty())
            lotes << lote;
        lote.clear();
        cabecalho = {};
    };
    for (const QString& sql : comandos) {
        const qsizetype linha = InicioDaLinha(sql);
        if (linha < 0) {
            fechar();
            lotes << sql;
            continue;
        }
        const QStringView proprio = QStringView(sql).left(linha);
        const QStringView valores = QStringView(sql).mid(linha).trimmed();
        if (!lote.isEmpty() && proprio == cabecalho && tamanho + 1 + valores.size() <= TamanhoMaximoLote) {
            lote += ',';
            lote += valores;
        } else {
            fechar();
            lote = sql.left(linha) + valores.toString();
            cabecalho = proprio;
        }
        tamanho = lote.size();
    }
    fechar();
    return lotes;
}

bool SemearNumaUnidade(const std::function<void()>& escrever)
{
    Connection& rede = QvDbGlobal().Rede;
    if (rede.inTransaction())
        return false;
    try {
        Transaction unidade(rede);
        escrever();
        unidade.commit();
        return true;
    } catch (const SqlError&) {
        // Logged where the server refused it; the unit went back whole.
        return false;
    }
}

bool SemearTabelaVazia(const QString& tabela, const QString& coluna, std::span<const char* const> insercoes)
{
    QStringList textos;
    for (const char* sql : insercoes)
        textos << QString::fromUtf8(sql);
    return SemearTabelaVazia(tabela, coluna, textos);
}

bool SemearTabelaVazia(const QString& tabela, const QString& coluna, const QStringList& insercoes,
                       bool porCopia)
{
    // The seed goes in whole or not at all: its rows are written in one unit of work, or, where
    // the table cannot take them so, into a work copy of the table moved into it by one statement.
    // A program stopped half-way (the shop's computer switched off during the first start) leaves
    // the table empty, and the next structuring seeds it again; seeded row by row, the rows
    // written would stay and the rest never come. A copy a stop left after the move goes at the
    // next run.
    const QString semente = tabela + "_semente";
    if (!TabelaVazia(tabela, coluna)) {
        bool sobrou = false;
        try {
            sobrou = SchemaCatalogue::table(QvDbGlobal().Rede, semente).has_value();
        } catch (const SqlError&) {
            // An unreadable catalogue leaves the copy for a later run.
        }
        if (sobrou)
            ExecutaSql("drop table if exists " + semente);
        return false;
    }
    const QString destino = "insert into " + tabela;
    bool separavel = true;
    QStringList copias;
    for (const QString& texto : insercoes) {
        const QChar depois = texto.size() > destino.size() ? texto.at(destino.size()) : QChar();
        if (!texto.startsWith(destino, Qt::CaseInsensitive) || !(depois == ' ' || depois == '(')) {
            separavel = false;
            break;
        }
        copias << "insert into " + semente + texto.mid(destino.size());
    }
    Connection& rede = QvDbGlobal().Rede;
    if (separavel && UnidadeDeixaComoCopia(rede, tabela)) {
        const bool feita = SemearNumaUnidade([&] {
            for (const QString& sql : InsercoesEmLotes(insercoes))
                ExecutaSql(sql);
        });
        if (feita || !TabelaVazia(tabela, coluna))
            return true;
    } else if (separavel && porCopia) {
        ExecutaSql("drop table if exists " + semente);
        bool feita = ExecutaSql("create table " + semente + " like " + tabela);
        for (const QString& sql : InsercoesEmLotes(copias))
            feita = feita && ExecutaSql(sql);
        feita = feita && ExecutaSql(destino + " select * from " + semente);
        ExecutaSql("drop table if exists " + semente);
        if (feita || !TabelaVazia(tabela, coluna))
            return true;
    }
    // A seed that is not all plain rows of the table, or whose work copy could not be made, goes
    // in as it always did.
    for (const QString& sql : insercoes)
        ExecutaSql(sql);
    return true;
}

void ExecutarTodos(std::span<const char* const> comandos)
{
    for (const char* sql : comandos)
        ExecutaSql(QString::fromUtf8(sql));
}

namespace {

// The columns' types changed where they differ, told by one reading of the table: a change of one
// column leaves the others as read.
void AjustarTiposColunas(const QString& tabela, std::initializer_list<std::pair<QString, QString>> colunas)
{
    Connection& rede = QvDbGlobal().Rede;
    std::optional<CatalogueTable> t;
    bool lida = false;
    try {
        rede.connect();
        t = SchemaCatalogue::table(rede, tabela.toLower());
        lida = true;
    } catch (const SqlError&) {
        // An unreadable catalogue leaves the change to be tried, as it always was.
    }
    if (lida && !t)
        return;
    for (const auto& [coluna, tipo] : colunas) {
        if (lida) {
            const CatalogueColumn* c = t->column(coluna.toLower());
            if (!c || c->columnType.compare(tipo, Qt::CaseInsensitive) == 0)
                continue;
        }
        ExecutaSql("alter table " + tabela + " CHANGE " + coluna + " " + coluna + " " + tipo.toUpper());
    }
}

} // namespace

void AjustarTipoColuna(const QString& tabela, const QString& coluna, const QString& tipo)
{
    AjustarTiposColunas(tabela, {{coluna, tipo}});
}

bool ExisteTabela(Connection& conexao, const QString& tabela)
{
    try {
        conexao.connect();
        return SchemaCatalogue::table(conexao, tabela.toLower()).has_value();
    } catch (const SqlError&) {
        return false;
    }
}

bool MesmoLayout(const QString& tabela, std::span<const Coluna> colunas)
{
    Connection& rede = QvDbGlobal().Rede;
    try {
        rede.connect();
        const auto t = SchemaCatalogue::table(rede, tabela.toLower());
        if (!t || t->columns.size() != colunas.size())
            return false;
        for (size_t i = 0; i < colunas.size(); ++i) {
            const CatalogueColumn& atual = t->columns[i];
            QString tipo = QString::fromLatin1(colunas[i].tipo).toLower();
            if (tipo == "integer")
                tipo = "int";
            const QString tamanho = QString::fromLatin1(colunas[i].tamanho);
            if (atual.name != QString::fromLatin1(colunas[i].nome).toLower() || atual.dataType != tipo)
                return false;
            if ((tipo == "varchar" || tipo == "char") && atual.size != tamanho.toInt())
                return false;
        }
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

QString DataHoraServidorSql()
{
    if (DataHoraServidorLidaTexto().isEmpty())
        DataHoraServidor(nullptr);
    return DataHoraSql(DataHoraServidorLidaTexto());
}

void LimparCelulares(const QString& tabela, const QString& chave, const QString& coluna)
{
    // The backslash is doubled for LIKE, where a lone one escapes the character after it.
    static const char* const padroes[] = {"%(%", "%)%", "% %", "%-%", "%/%", "%\\\\%", "%.%"};
    QStringList condicoes;
    for (const char* p : padroes)
        condicoes << coluna + " like " + ColocarAspas(QString::fromLatin1(p));
    Dataset q(&QvDbGlobal().Rede);
    if (AbrirSql(q, &QvDbGlobal().Rede,
                 "select " + chave + "," + coluna + " from " + tabela + " where " + condicoes.join(" or ")))
        for (q.first(); !q.eof(); q.next())
            ExecutaSql("update " + tabela + " set " + coluna + "=" +
                           ColocarAspas(TirarEspacos(SomenteNumeros(q.fieldByName(coluna).asString(), 30))) +
                           " where " + chave + "=" + ColocarAspas(q.fieldByName(chave).asString()),
                       nullptr, true);
    q.close();
}

void AlargarAliquotas(const QString& tabela)
{
    AjustarTiposColunas(tabela, {{"mva", "double(16,7)"}, {"IcmsSubstituicao", "double(16,7)"}});
}

void ApagarTabelaLocal(const QString& tabela)
{
    Connection& local = QvDbGlobal().Local;
    if (!local.inTransaction() && SchemaCatalogue::knownMissing(local, tabela.toLower()))
        return;
    ExecutaSqlLocal("drop table if exists " + tabela);
}

void ConverterColunaAntiga(const QString& tabela, const QString& antiga, const QString& nova,
                           const QString& atualizacao)
{
    Connection* rede = &QvDbGlobal().Rede;
    if (!ExisteFieldMySql(rede, tabela, antiga))
        return;
    const bool atualizou = ExecutaSql(atualizacao);
    const QString faltam = PrimeiroCampoSql("select count(*) from " + tabela + " where " + antiga +
                                                " is not null and " + antiga + "<>" + ColocarAspas("") +
                                                " and (" + nova + " is null or " + nova + "=0)",
                                            rede);
    if (atualizou && faltam == "0") {
        ExecutaSql("alter table " + tabela + " drop " + antiga, nullptr, true);
        return;
    }
    GravarLog("Conversão de coluna",
              "A coluna " + antiga + " de " + tabela + " foi mantida: " +
                  (faltam.isEmpty() ? QString("a contagem falhou") : faltam + " registro(s) sem " + nova));
}

std::vector<QStringList> LinhasSql(const QString& sql)
{
    std::vector<QStringList> linhas;
    Connection& rede = QvDbGlobal().Rede;
    try {
        rede.connect();
        for (const auto& linha : rede.query(sql).rows) {
            QStringList textos;
            for (const auto& celula : linha)
                textos << celula.value_or(QString());
            linhas.push_back(textos);
        }
    } catch (const SqlError&) {
        linhas.clear();
    }
    return linhas;
}

std::vector<const RotinaCriacao*> RotinasCatalogo()
{
    std::vector<const RotinaCriacao*> todas;
    for (auto area : {RotinasProdutos(), RotinasClientes(), RotinasDocumentos(), RotinasFinancas(),
                      RotinasFiscais(), RotinasTrabalho(), RotinasCorrecoes()})
        for (const RotinaCriacao& r : area)
            todas.push_back(&r);
    return todas;
}

// The catalogue's routines as the table registry takes them.
std::span<const RotinaTabela> RotinasTabelasCatalogo()
{
    static const std::vector<RotinaTabela> rotinas = [] {
        std::vector<RotinaTabela> lista;
        for (const RotinaCriacao* r : RotinasCatalogo())
            lista.emplace_back(r->nome, r->rotina);
        return lista;
    }();
    return rotinas;
}

std::optional<CatalogueTable> TabelaSabida(const Connection& conexao, const QString& tabela)
{
    if (SchemaCatalogue::knownColumn(conexao, tabela, "*") != true)
        return std::nullopt;
    return SchemaCatalogue::knownTable(conexao, tabela);
}

void NotarIndiceAdicionado(const Connection& conexao, const QString& tabela, CatalogueTable antes,
                           const QString& indice, const QString& colunas)
{
    const QString nome = indice.trimmed().toLower();
    QStringList partes;
    for (const QString& coluna : colunas.split(',')) {
        partes << coluna.trimmed().toLower();
        if (!antes.column(partes.back()))
            return;
    }
    if (nome.isEmpty() || antes.hasIndex(nome) || antes.indexColumns.contains(nome))
        return;
    antes.indexes << nome;
    antes.indexColumns.insert(nome, partes.join(','));
    SchemaCatalogue::noteTable(conexao, tabela, antes);
}
