// Start-up data fixes: the city and district lists, the CEST codes and the left-over
// temporary tables.
#include "schema/data_fixes.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "schema/declaracao_tabela.h"

#include <QCoreApplication>

namespace {

constexpr Coluna ColunasBairro[] = {
    {"recno", "int"},
    {"bairro", "varchar", "30"},
    {"atualizado", "dateTime"},
    {"taxaentrega", "double", "16,4"},
};
constexpr Indice IndicesBairro[] = {
    {"Bairro", "Bairro"},
};
// Used twice: PopularBairros creates the table from it, and the routine list at the end of the
// file points to it, so a column added here reaches both.
const DeclaracaoTabela TabelaBairro{"bairro", "rede", ColunasBairro, IndicesBairro};

// The program's current date and time: the server's clock, not this machine's, so that every
// workstation stamps alike.
QString Agora()
{
    // Callers join the result into their SQL without quotes, so it has to be a complete SQL value
    // by itself.
    return DataHoraServidorSql();
}

// Cleans the texts of `coluna` that `consulta` lists, in `tabela`, and adds each text missing
// from the lookup (`lookup`, `colunaLookup`).
void CompletarLista(const QString& consulta, const QString& tabela, const QString& coluna,
                    const QString& lookup, const QString& colunaLookup)
{
    // The lookup is searched on this connection, while the updates and inserts go through
    // ExecutaSql.
    Connection* rede = &QvDbGlobal().Rede;
    for (const QStringList& linha : LinhasSql(consulta)) {
        const QString lido = linha.value(0);
        if (lido.isEmpty())
            continue;
        // The raw text is kept in `lido` because the update finds its rows by it. It matches on
        // that text alone, so it rewrites each row of `tabela` holding it, even rows that
        // `consulta` filtered out. A text with nothing left after cleaning is blanked in the table
        // and not added to the lookup.
        const QString limpo = TirarCaracteresSql(lido).trimmed();
        if (limpo != lido)
            ExecutaSql("update " + tabela + " set " + coluna + "=" + ColocarAspas(limpo) + " where " +
                       coluna + "=" + ColocarAspas(lido));
        // Searching again for each text keeps the lookup free of repeats: if " Centro" and
        // "Centro" are both listed, the first inserts "Centro" and the second finds it. The insert
        // sets only the name; the callers stamp `atualizado` afterwards.
        if (!limpo.isEmpty() && BuscarCampo2(lookup, rede, colunaLookup, limpo, "recno").isEmpty())
            ExecutaSql("insert into " + lookup + " (" + colunaLookup + ") VALUES (" + ColocarAspas(limpo) +
                       ")");
    }
}

QString CidadeDaEmpresa()
{
    // Trimming comes before the empty test, so a city made only of spaces also gets the default.
    const QString cidade =
        PrimeiroCampoSql("select cidadeempresa from configgeral limit 0,1", &QvDbGlobal().Rede).trimmed();
    return cidade.isEmpty() ? QString("Salvador") : cidade;
}

// Drops the tables whose names begin with "tmp" in one database, as the server's catalogue
// lists them.
void ApagarTabelasTmp(Connection& conexao, const QString& banco, bool (*executar)(const QString&))
{
    // The names are copied out first, so the catalogue listing is finished before the first drop.
    std::vector<QString> nomes;
    try {
        conexao.connect();
        for (const auto& linha :
             conexao
                 .query("select table_name from information_schema.tables where table_schema=" +
                        ColocarAspas(banco) + " and lower(table_name) like 'tmp%'")
                 .rows)
            if (!linha.empty() && linha.front())
                nomes.push_back(*linha.front());
    } catch (const SqlError&) {
        // A failed connection or listing ends the work on this database only; the caller goes on
        // to the next one.
        return;
    }
    // A backtick inside a name is doubled so that it can't end the quoted identifier: tmp`a is
    // sent as `tmp``a`.
    for (const QString& nome : nomes)
        executar("drop table if exists `" + QString(nome).replace('`', "``") + "`");
}

// Matches the function pointer that ApagarTabelasTmp takes.
bool ExecutarTmp(const QString& sql)
{
    return ExecutaSqlTmp(sql);
}

} // namespace

void PopularCidades()
{
    CompletarLista("select distinct cidade from cliente where cidade<>" + ColocarAspas(""), "cliente",
                   "cidade", "cidade", "cidade");
    // Runs after the inserts, because the rows they add carry no date; rows already stamped keep
    // theirs.
    ExecutaSql("update cidade set atualizado=" + Agora() + " where atualizado is null");
}

void PopularBairros(Connection* conexao)
{
    // The table has to exist before the lists below search it and insert into it. `conexao` serves
    // this step alone.
    CriarTabela(TabelaBairro, conexao);
    CompletarLista("select bairro from cep where cidade=" + ColocarAspas(CidadeDaEmpresa()) +
                       " and bairro<>" + ColocarAspas("") + " group by bairro",
                   "cep", "bairro", "bairro", "bairro");
    CompletarLista("select distinct BairroComercial from cliente where BairroComercial<>" + ColocarAspas(""),
                   "cliente", "BairroComercial", "bairro", "bairro");
    CompletarLista("select distinct BairroCob from cliente where BairroCob<>" + ColocarAspas(""), "cliente",
                   "BairroCob", "bairro", "bairro");
    ExecutaSql("update bairro set atualizado=" + Agora() + " where atualizado is null");
}

void CorrigirCest(const QString&, const QString&)
{
    MostrarProgresso("Preenchendo CEST pelo NCM", "iniciando...", 0, 3, 1);
    // Turns "123456" into "0123456". The length test matters, since lpad would cut a longer code
    // down to seven characters.
    ExecutaSql(
        "update estoque set cest=lpad(cest,7,'0'),atualizadodatahora=now() where cest<>'' and cest is not "
        "null and length(cest)<7");
    MostrarProgresso("Preenchendo CEST pelo NCM", "iniciando...", 1, 3, 1);
    // Must come before the product loop, which accepts a code from this table only when it has
    // seven characters.
    ExecutaSql(
        "update tabcest set cest=lpad(cest,7,'0') where cest<>'' and cest is not null and length(cest)<7");
    MostrarProgresso("Preenchendo CEST pelo NCM", "iniciando...", 2, 3, 1);
    // With the short codes already padded, the length test now catches those longer than seven,
    // besides the empty and null ones.
    const auto produtos =
        LinhasSql("select recno,empresa,codigo,ncm,cest from estoque where ncm<>'' and ncm is not null and "
                  "(cest='' or cest is null or (length(cest)>0 and length(cest)<>7)) ");
    int posicao = 0;
    for (const QStringList& p : produtos) {
        MostrarProgresso("Preenchendo CEST pelo NCM", p.value(2), posicao, int(produtos.size()), 1);
        // Binding these references to the values returned by `value` keeps those temporaries alive
        // until the end of the iteration.
        const QString &recno = p.value(0), &empresa = p.value(1), &codigo = p.value(2), &ncm = p.value(3),
                      &cest = p.value(4);
        // The product's NCM may match anywhere inside the table's text, so "1234" also finds a row
        // with "12345678". Only one row is taken, and no order is set.
        const auto achados = LinhasSql("select recno,cest from tabcest where ncm like " +
                                       ColocarAspas("%" + ncm + "%") + " limit 0,1");
        const QString novo = achados.empty() ? QString() : achados.front().value(1);
        // Three outcomes: a seven-character code found is stored; otherwise a malformed code is
        // cleared; a product with no code and no match is left as it is, without a log row.
        if (novo.size() == 7) {
            ExecutaSql("update estoque set cest=" + ColocarAspas(novo) +
                       ",atualizadodatahora=now() where recno=" + ColocarAspas(recno));
            GravarLog(
                "Atualizado CEST",
                "Usuário confirmou a atualização do campo Cest relacionando a informação do NCM do item: "
                "empresa=" +
                    empresa + " Código=" + codigo + " NCM=" + ncm + " e preencheu seguinte cest " + novo);
        } else if (!cest.isEmpty() && cest.size() != 7) {
            ExecutaSql("update estoque set cest=null,atualizadodatahora=now() where recno=" +
                       ColocarAspas(recno));
            GravarLog("Atualizado CEST", "Usuário foi informado que o código preenchido no campo Cest[" +
                                             cest + "] está fora do padrão no item: empresa=" + empresa +
                                             " Código=" + codigo);
        }
        // Lets the interface handle its events after the 10th, 20th, 30th product and so on, as
        // the loop runs in the caller's thread.
        if (++posicao % 10 == 0)
            QCoreApplication::processEvents();
    }
    MostrarProgresso("fechar", {}, 0, 0, 0);
}

void ApagarTabelasTemporarias()
{
    // The server's catalogue names the tables of each database; no data folder is read.
    TQvDb& db = QvDbGlobal();
    // Each connection goes with its own database name and executor; mixing them would list tables
    // in one place and drop them in another. The name prefix is the only test, so tables still in
    // use would go too: call this before any are created.
    ApagarTabelasTmp(db.Tmp, NomeBancoTemporario(), ExecutarTmp);
    ApagarTabelasTmp(db.Local, NomeBancoDados(), ExecutaSqlLocal);
}

namespace {

const RotinaCriacao ListaRotinasCorrecoes[] = {
    {"PopularBairros", [](Connection* c) { PopularBairros(c); }, &TabelaBairro},
};

} // namespace

std::span<const RotinaCriacao> RotinasCorrecoes()
{
    // The span points at the static array without copying it, so it stays valid while the program
    // runs.
    return ListaRotinasCorrecoes;
}
