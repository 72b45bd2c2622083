/*
 * Copies product rows of `estoque`, with their `grade` rows, under new codes or into other
 * companies, and carries prices from one company to another. The three clone functions read the
 * source as an `Origem`, lock the codes about to be created, then test them with `Existe` and
 * write through `Copiar` inside one transaction. That order matters, since a test made before the
 * lock could be outdated by another workstation. Price levelling creates no codes, so it takes no
 * lock and only updates existing rows. A `SqlError` in any of the four ends in `Falha` and a
 * failure value.
 */
#include "products/clone/clone_produto.h"

#include "core/db/qv_db.h"
#include "core/db/trava_codigo_produto.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QDate>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A null cell becomes an empty string, so code and company can be compared and quoted as plain
// text.
QString TextoCelulaClone(const std::optional<QString>& v)
{
    return v.value_or(QString());
}

// What identifies a source row: `recno` selects the row to copy, while `codigo` and `empresa`
// serve the locks and the duplicate test.
struct Origem
{
    QString recno, codigo, empresa;
};

// A recno that matches no row gives three empty strings, not an error.
Origem LerOrigem(Connection& rede, const QString& recno)
{
    const ResultSet r =
        rede.query("select recno,codigo,empresa from estoque where recno=" + ColocarAspas(recno));
    if (r.rows.empty())
        return {};
    return {TextoCelulaClone(r.rows[0][0]), TextoCelulaClone(r.rows[0][1]), TextoCelulaClone(r.rows[0][2])};
}

// Runs on the connection that also writes, so inside a transaction it sees the rows just inserted
// there. A code listed twice is therefore found on its second turn.
bool Existe(Connection& rede, const QString& codigo, const QString& empresa)
{
    return !rede.query("select 1 from estoque where codigo=" + ColocarAspas(codigo) +
                       " and empresa=" + ColocarAspas(empresa) + " limit 1")
                .rows.empty();
}

// The width of the product's code column as the server has it.
int LarguraCodigoProduto(Connection& rede)
{
    // `limit 0` brings back the column description without reading a product.
    for (const ColumnInfo& c : rede.query("select codigo from estoque limit 0").columns)
        if (c.length > 0)
            return int(c.length);
    // Used when the server reports no positive length for the column.
    return 11;
}

// One copy of the product row and its grid. In the product's own company the copy is another
// product: the codes that identify the original stay with it.
void Copiar(Connection& rede, const Origem& o, const QString& codigo, const QString& empresa)
{
    // Decides what happens to the supplier code, both in the product row and in its grid rows.
    const bool mesmaEmpresa = empresa == o.empresa;
    // Parallel lists: the expression at one position of `valores` fills the column at the same
    // position of `colunas`, so each column kept must add exactly one entry to both.
    QStringList colunas, valores;
    // The column list comes from the server, so a column added to `estoque` is copied without a
    // change here.
    for (const ColumnInfo& c : rede.query("select * from estoque limit 0").columns) {
        const QString nome = c.name.toLower();
        // Left out so that the server numbers the new row; copying it would repeat the key of the
        // original.
        if (nome == "recno")
            continue;
        colunas << c.name;
        // The expressions are literals for the values that change and backquoted column names for
        // the rest. With code 008, the select yields '008' for `codigo` and the source row's own
        // value for a column such as `grupo`.
        if (nome == "saldo")
            valores << "0";
        else if (nome == "codigo")
            valores << ColocarAspas(codigo);
        else if (nome == "empresa")
            valores << ColocarAspas(empresa);
        else if (nome == "codigofornecedor" && mesmaEmpresa)
            valores << "''";
        else
            valores << "`" + c.name + "`";
    }
    // The server copies the row in one statement, so the unchanged values, nulls included, never
    // pass through this program as text.
    rede.execute("insert into estoque (" + colunas.join(",") + ") select " + valores.join(",") +
                 " from estoque where recno=" + ColocarAspas(o.recno));
    // Read before the next insert, because inserting the grid rows on this connection would
    // replace the last id.
    const QString novo = QString::number(rede.lastInsertId());
    // The grid rows are tied to the new product by `id_estoque`. Null description ids become 0,
    // and reading by `recno` keeps the rows in the order of the original.
    rede.execute("insert into grade (id_estoque,id_GradeDesc1,CodigoFornecedor,id_GradeDesc2) select " +
                 novo + ",coalesce(id_GradeDesc1,0)," +
                 (mesmaEmpresa ? QString("''") : QString("CodigoFornecedor")) +
                 ",coalesce(id_GradeDesc2,0) from grade where id_estoque=" + ColocarAspas(o.recno) +
                 " order by recno");
}

// The codes (empresa, codigo) a clone is about to create, locked until its unit commits (see
// TravaCodigosProduto); nothing after a message when another workstation holds one of them.
std::optional<TravaCodigosProduto> Travar(Connection& rede,
                                          const std::vector<std::pair<QString, QString>>& novos)
{
    // The pairs are company first, code second; the callers build them in that order.
    TravaCodigosProduto trava(rede, novos);
    // The lock object passes to the caller, which keeps it in a local variable that outlives its
    // transaction.
    if (trava.obtida())
        return trava;
    MostrarMensagem(NomeUsuario + ", outra estação está gravando o código [" + trava.pendente() +
                        "], tente novamente !!!",
                    "Atenção", "OK", {.cor = Vermelho});
    return std::nullopt;
}

// Called from the catch blocks around the transactions. The text can say that nothing was written
// because the writes run inside one transaction.
void Falha(const SqlError& erro)
{
    MostrarMensagem(NomeUsuario + ", a clonagem não foi efetivada, nada foi gravado: " + erro.message(),
                    "Atenção", "ERRO", {.cor = Vermelho});
}

// Turns the SQL of a listing into source rows. The columns are found by name, so their order and
// any further columns in the listing do not matter.
std::vector<Origem> Listados(Connection& rede, const QString& sqlLista)
{
    std::vector<Origem> lista;
    const ResultSet r = rede.query(sqlLista);
    // -1 marks a column not found yet; the names are compared in lower case.
    int recno = -1, codigo = -1, empresa = -1;
    for (int i = 0; i < int(r.columns.size()); ++i) {
        const QString n = r.columns[size_t(i)].name.toLower();
        if (n == "recno")
            recno = i;
        else if (n == "codigo")
            codigo = i;
        else if (n == "empresa")
            empresa = i;
    }
    // A listing that lacks one of the three columns gives an empty list, the same as a listing
    // without rows.
    if (recno < 0 || codigo < 0 || empresa < 0)
        return lista;
    for (const auto& linha : r.rows)
        lista.push_back({TextoCelulaClone(linha[size_t(recno)]), TextoCelulaClone(linha[size_t(codigo)]),
                         TextoCelulaClone(linha[size_t(empresa)])});
    return lista;
}

} // namespace

// "098" with a quantity of 4 gives 098, 099, 100 and 101. A quantity of zero or less gives an
// empty list.
QStringList CodigosClone(const QString& digitado, qint64 quantidade)
{
    const QString codigo = digitado.trimmed();
    // The width is taken after trimming, so spaces typed around the code do not widen the series.
    const int largura = int(codigo.size());
    qint64 numero = 0;
    const bool numerico = LerInteiro(codigo, numero);
    // A single code that is not a number, or is not above zero, stays as typed: "AB-1" remains
    // "AB-1".
    if (quantidade == 1)
        return {numerico && numero > 0 ? ZerosEsquerda(numero, largura) : codigo};
    QStringList codigos;
    // A text that is not a number cannot be counted on, so its series starts at 0: "ABC" with 3
    // gives 000, 001 and 002.
    for (qint64 k = 0; k < quantidade; ++k)
        codigos << ZerosEsquerda((numerico ? numero : 0) + k, largura);
    return codigos;
}

// The checks go from cheap to costly: width, lock, then existing codes. Each refusal leaves before
// the first insert.
bool ClonarNaEmpresa(const QString& recno, const QStringList& codigos)
{
    Connection& rede = QvDbGlobal().Rede;
    try {
        const Origem o = LerOrigem(rede, recno);
        std::vector<std::pair<QString, QString>> novos;
        for (const QString& codigo : codigos)
            novos.emplace_back(o.empresa, codigo);
        // A code longer than the product's code column would be stored cut short, and could then
        // repeat a code the company already has (a series counting past its width, for one).
        const int larguraCodigo = LarguraCodigoProduto(rede);
        for (const QString& codigo : codigos)
            if (codigo.size() > larguraCodigo) {
                MostrarMensagem(NomeUsuario + ", o código [" + codigo + "] passa de " +
                                    QString::number(larguraCodigo) + " caracteres !!!",
                                "Atenção", "OK", {.cor = Vermelho});
                return false;
            }
        // Held until the end of the try block, after the transaction has finished. `Travar` has
        // already shown its message when this comes back empty.
        const auto trava = Travar(rede, novos);
        if (!trava)
            return false;
        // Tested under the lock, so another workstation that takes the same lock cannot add the
        // code between this test and the copies.
        for (const QString& codigo : codigos)
            if (Existe(rede, codigo, o.empresa)) {
                MostrarMensagem(NomeUsuario + ", já existe cadastro para código [" + codigo + " " +
                                    o.empresa + "] !!!",
                                "Atenção", "OK", {.cor = Vermelho});
                return false;
            }
        // One transaction for the series: if the third of five copies fails, the first two are
        // undone as well.
        RunInTransaction(rede, [&] {
            for (const QString& codigo : codigos)
                Copiar(rede, o, codigo, o.empresa);
        });
    } catch (const SqlError& erro) {
        Falha(erro);
        return false;
    }
    return true;
}

int ClonarParaEmpresa(const QString& sqlLista, const QString& empresaDestino, const AndamentoClone& andamento)
{
    if (empresaDestino.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario +
                            ", para clonar uma empresa é necessário definir o nome da empresa destino !!!",
                        "Falta nome da Empresa", "OK");
        return -1;
    }
    // Checked again here, whatever the calling screen offered as a choice.
    if (!EstadoVariaveis().FiltrarEmpresa(empresaDestino)) {
        MostrarMensagem(NomeUsuario + ", a empresa [" + empresaDestino +
                            "] não está entre as empresas que você pode usar !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return -1;
    }
    Connection& rede = QvDbGlobal().Rede;
    int n = 0;
    try {
        // Read before the transaction because the lock needs the codes of the whole list,
        // including those that will turn out to exist already.
        const std::vector<Origem> lista = Listados(rede, sqlLista);
        std::vector<std::pair<QString, QString>> novos;
        for (const Origem& o : lista)
            novos.emplace_back(empresaDestino, o.codigo);
        const auto trava = Travar(rede, novos);
        if (!trava)
            return -1;
        RunInTransaction(rede, [&] {
            // Reset inside the unit so that a body run again counts from zero.
            n = 0;
            int feitos = 0;
            // Calling an empty `std::function` throws, so the optional callback is tested before
            // each use.
            if (andamento)
                andamento(0, int(lista.size()));
            for (const Origem& o : lista) {
                // This also covers products listed from two companies under one code: the first is
                // copied, the second is skipped.
                if (!Existe(rede, o.codigo, empresaDestino)) {
                    Copiar(rede, o, o.codigo, empresaDestino);
                    ++n;
                }
                // Advances for skipped products too. With five listed and two already there, the
                // progress ends at 5 of 5 and the function returns 3.
                if (andamento)
                    andamento(++feitos, int(lista.size()));
            }
        });
    } catch (const SqlError& erro) {
        Falha(erro);
        return -1;
    }
    MostrarMensagem(NomeUsuario + ", clonagem concluída com sucesso !!!", "Sucesso !!!", "OK",
                    {.cor = Verde});
    return n;
}

int ClonarParaTodas(const QString& recno)
{
    Connection& rede = QvDbGlobal().Rede;
    // A copy of the session's list, since sorting it in place would reorder the original. Sorting
    // makes the order of locks and copies independent of the session's order.
    QStringList empresas = EstadoVariaveis().EmpresaVisivel;
    empresas.sort();
    int n = 0;
    try {
        const Origem o = LerOrigem(rede, recno);
        std::vector<std::pair<QString, QString>> novos;
        for (const QString& empresa : empresas)
            novos.emplace_back(empresa, o.codigo);
        const auto trava = Travar(rede, novos);
        if (!trava)
            return -1;
        RunInTransaction(rede, [&] {
            n = 0;
            // The product's own company, when it is in the list, is passed over here because its
            // code exists there.
            for (const QString& empresa : empresas)
                if (!Existe(rede, o.codigo, empresa)) {
                    Copiar(rede, o, o.codigo, empresa);
                    ++n;
                }
        });
    } catch (const SqlError& erro) {
        Falha(erro);
        return -1;
    }
    return n;
}

int IgualarPrecos(const QString& sqlLista, const QString& empresaOrigem, const AndamentoClone& andamento)
{
    if (empresaOrigem.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario +
                            ", para igualar preço é necessário definir o nome da empresa origem !!!",
                        "Falta nome da Empresa", "OK");
        return -1;
    }
    // The listed products take new prices and registry data: the rights a typed change asks.
    if (!TemDireito("EstAlterarEstoque", true) || !TemDireito("EstAlterarPreco", true))
        return -1;
    Connection& rede = QvDbGlobal().Rede;
    // The select and the update both follow this order, so the value at position i belongs to the
    // name at position i.
    const QStringList campos = {
        "subgrupo", "grupo",      "Unidade",       "Fornecedor",   "PrecoCompra",
        "Peso",     "PrecoVenda", "PrecoPromocao", "PrecoRevenda", "PrecoPromocaoRevenda"};
    int n = 0;
    try {
        RunInTransaction(rede, [&] {
            n = 0;
            // Read inside the unit, unlike the clone into a company, as no lock has to be taken
            // from it first.
            const std::vector<Origem> lista = Listados(rede, sqlLista);
            // The product takes the source company's values; false when the code is not there.
            const auto igualar = [&](const Origem& o) {
                const ResultSet r = rede.query("select " + campos.join(",") +
                                               " from estoque where codigo=" + ColocarAspas(o.codigo) +
                                               " and empresa=" + ColocarAspas(empresaOrigem) + " limit 1");
                // The product is left untouched and does not enter the returned count, though the
                // progress still advances.
                if (r.rows.empty())
                    return false;
                QStringList atribuicoes;
                // A null in the source company is written as a null and not as an empty text, so
                // an old value is cleared as well.
                for (int i = 0; i < campos.size(); ++i)
                    atribuicoes << campos[i] + "=" +
                                       (r.rows[0][size_t(i)] ? ColocarAspas(*r.rows[0][size_t(i)])
                                                             : QString("null"));
                // Found by `recno`, so just the listed row changes, and it is stamped with today's
                // date.
                rede.execute("update estoque set " + atribuicoes.join(",") +
                             ",Atualizado=" + ColocarAspas(DataHoje().toString("yyyy-MM-dd")) +
                             " where recno=" + ColocarAspas(o.recno));
                return true;
            };
            int feitos = 0;
            if (andamento)
                andamento(0, int(lista.size()));
            for (const Origem& o : lista) {
                if (igualar(o))
                    ++n;
                if (andamento)
                    andamento(++feitos, int(lista.size()));
            }
        });
    } catch (const SqlError& erro) {
        Falha(erro);
        return -1;
    }
    return n;
}
