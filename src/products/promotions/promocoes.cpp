/*
 * Checks, saves and deletes promotions and builds the filter of their list. Headers and items are
 * rows of one table, tied together by company and title and not by a parent key, so a rename has
 * to reach the items too. Both save functions take the company's named lock, validate, and then
 * write and stamp the whole promotion in a transaction on the same connection. They show refusals
 * and database errors themselves and then return an empty recno.
 */
#include "products/promotions/promocoes.h"

#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/trava_nomeada.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

namespace {

// 5 March 2024 becomes 2024-03-05 between quotes. An invalid date gives an empty text, so validity
// has to be tested before.
QString Data(const QDate& d)
{
    return ColocarAspas(d.toString("yyyy-MM-dd"));
}

// The key that ties a header to its items. It matches the header row as well, so a statement meant
// for the items alone has to add a test on `codigo`.
QString DaPromocao(const QString& empresa, const QString& nome)
{
    return "empresa=" + ColocarAspas(empresa) + " and nomepromocao=" + ColocarAspas(nome);
}

// The product already on another row of the same promotion. A product may be in several
// promotions over one period (the sale price takes the one in force); twice in one promotion its
// two prices would leave the promotion's own price undecided.
QString ItemRepetido(const CabecalhoPromocao& c, const ItemPromocao& item)
{
    Dataset ds;
    // A stored item leaves its own row out by recno; without that, saving it again unchanged would
    // find itself and be refused. A new item has no recno, so any row with the code counts.
    AbrirSql(ds, nullptr,
             "select codigo from promocoes where " + DaPromocao(c.empresa, c.nomePromocao) +
                 " and codigo=" + ColocarAspas(item.codigo) +
                 (item.recno.isEmpty() ? QString() : " and recno<>" + ColocarAspas(item.recno)) + " limit 1");
    if (ds.isEmpty())
        return {};
    return "O produto [" + item.codigo + "] já está na promoção [" + c.nomePromocao +
           "], um produto não entra duas vezes na mesma promoção!";
}

void RecusarPromocao(const QString& texto)
{
    MostrarMensagem(texto, "Erro", "ERRO", {.cor = Vermelho});
}

// Whether the header is stored as the screen shows it. An item's save stamps the header's period on
// every row of the promotion: from a screen opened before another workstation changed the header,
// it would put the old period (or title) back over that change.
bool CabecalhoComoNaTela(Connection& rede, const CabecalhoPromocao& c)
{
    const ResultSet r = rede.query(
        "select empresa,nomepromocao,datainicio,datafim from promocoes where recno=" + ColocarAspas(c.recno));
    if (r.rows.empty())
        return false;
    const auto& l = r.rows.front();
    // Only the first ten characters are read, so a value with a time, such as 2024-03-05 00:00:00,
    // still gives the day. A null becomes an invalid date, which equals no valid one.
    const auto data = [](const std::optional<QString>& v) {
        return v ? QDate::fromString(v->left(10), "yyyy-MM-dd") : QDate();
    };
    return l[0].value_or(QString()).trimmed() == c.empresa && l[1].value_or(QString()) == c.nomePromocao &&
           data(l[2]) == c.dataInicio && data(l[3]) == c.dataFim;
}

// The repeated-item check reads what is saved and the save writes after it: two workstations putting
// one product into one promotion at once would both pass. Both go under one lock of the company's
// promotions; false (after the message) when another workstation kept it.
bool TravaObtida(const TravaNomeada& trava, const QString& empresa)
{
    if (trava.obtida())
        return true;
    RecusarPromocao("Outra estação está gravando promoções da empresa [" + empresa + "], tente novamente!");
    return false;
}

// Finds the rows by the title and company in `c`, so it has to run after an insert or a rename has
// put those values there. It also gives a newly inserted row its period, which the inserts leave
// out.
void Carimbar(Connection& rede, const CabecalhoPromocao& c)
{
    rede.execute("update promocoes set operadoralteracao=" + ColocarAspas(NomeUsuario) +
                 ",datainicio=" + Data(c.dataInicio) + ",datafim=" + Data(c.dataFim) +
                 ",dataalteracao=now() where " + DaPromocao(c.empresa, c.nomePromocao));
}

} // namespace

// Returns only the first failing check. The order matters: the dates are compared once both are
// known to be valid, and the company is looked up once it is known to be filled.
QString ValidarCabecalhoPromocao(const CabecalhoPromocao& c)
{
    if (c.empresa.trimmed().isEmpty())
        return "selecione antes o produto, com F3!";
    if (c.nomePromocao.trimmed().isEmpty())
        return "Defina o nome da promoção!";
    if (!c.dataInicio.isValid() || !c.dataFim.isValid())
        return "Preencha o período da promoção!";
    if (c.dataInicio > c.dataFim)
        return "O início da promoção não pode ser depois do seu fim!";
    // A company typed by hand must still be one the user may work with.
    if (!EstadoVariaveis().FiltrarEmpresa(c.empresa))
        return "A empresa [" + c.empresa + "] não está entre as empresas que você pode usar!";
    return {};
}

// The tests on the item itself come first and the database query last. The query's answer holds
// only while the company's lock is kept, so GravarItemPromocao calls this after taking it.
QString ValidarItemPromocao(const CabecalhoPromocao& c, const ItemPromocao& item)
{
    if (item.codigo.trimmed().isEmpty())
        return "Defina o produto!";
    if (item.descricao.trimmed().isEmpty())
        return "Descricao não pode ficar em branco";
    if (item.precoVenda <= 0)
        return "O valor do produto não pode ficar em branco!";
    return ItemRepetido(c, item);
}

// The upper case gives a company one lock name however its code was typed: "loja1" and "LOJA1"
// compete for the same lock.
QString AssuntoTravaPromocoes(const QString& empresa)
{
    return "promocoes da empresa " + empresa.toUpper();
}

QString GravarCabecalhoPromocao(const CabecalhoPromocao& c, const CabecalhoPromocao& anterior)
{
    // The lock object lives until the function returns, so it spans the validation and the whole
    // transaction; in a narrower block it would end before the save.
    const TravaNomeada trava(QvDbGlobal().Rede, AssuntoTravaPromocoes(c.empresa));
    if (!TravaObtida(trava, c.empresa))
        return {};
    if (const QString recusa = ValidarCabecalhoPromocao(c); !recusa.isEmpty()) {
        RecusarPromocao(recusa);
        return {};
    }
    Connection& rede = QvDbGlobal().Rede;
    // Items name their product by company and code, so a promotion that has some may not change
    // company. A header alone may move, and a new one, with `anterior` empty, skips the query.
    if (!anterior.empresa.isEmpty() && anterior.empresa != c.empresa &&
        !PrimeiroCampoSql("select recno from promocoes where " +
                              DaPromocao(anterior.empresa, anterior.nomePromocao) + " and codigo<>'' limit 1",
                          &rede)
             .isEmpty()) {
        RecusarPromocao("Não é possivel mudar a empresa quando tem itens associados a promoção!");
        return {};
    }
    try {
        // A database error inside the block goes on to the catch below, so a recno is returned
        // only when the row, the renamed items and the stamp were all written.
        return RunInTransaction(rede, [&] {
            QString recno = c.recno;
            const QString campos =
                "empresa=" + ColocarAspas(c.empresa) + ",nomepromocao=" + ColocarAspas(c.nomePromocao) +
                ",horainicio=" + ColocarAspas(c.horaInicio) + ",horafim=" + ColocarAspas(c.horaFim);
            if (recno.isEmpty()) {
                // No `codigo` is written: a row without one is a header. The operator and creation
                // date set here are later copied by its items.
                rede.execute("insert into promocoes set " + campos +
                             ",operador=" + ColocarAspas(NomeUsuario) + ",datacriacao=now()");
                recno = QString::number(rede.lastInsertId());
            } else {
                // A header kept without a creation date takes the day it is saved, as a new one
                // does: the list of the newest promotions orders by it.
                rede.execute("update promocoes set " + campos +
                             ",datacriacao=if(datacriacao is null or year(datacriacao)=0,now(),datacriacao)"
                             " where recno=" +
                             ColocarAspas(recno));
                // The items follow a renamed header.
                if (!anterior.nomePromocao.isEmpty())
                    rede.execute("update promocoes set empresa=" + ColocarAspas(c.empresa) +
                                 ",nomepromocao=" + ColocarAspas(c.nomePromocao) + " where " +
                                 DaPromocao(anterior.empresa, anterior.nomePromocao) + " and codigo<>''");
            }
            Carimbar(rede, c);
            return recno;
        });
    } catch (const SqlError& erro) {
        RecusarPromocao("A promoção não foi gravada: " + erro.message());
        return {};
    }
}

QString GravarItemPromocao(const CabecalhoPromocao& c, const ItemPromocao& item)
{
    const TravaNomeada trava(QvDbGlobal().Rede, AssuntoTravaPromocoes(c.empresa));
    if (!TravaObtida(trava, c.empresa))
        return {};
    if (const QString recusa = ValidarItemPromocao(c, item); !recusa.isEmpty()) {
        RecusarPromocao(recusa);
        return {};
    }
    Connection& rede = QvDbGlobal().Rede;
    try {
        // Compared under the lock, so no other header save of this company can come between this
        // check and the stamp.
        if (!CabecalhoComoNaTela(rede, c)) {
            RecusarPromocao("A promoção [" + c.nomePromocao +
                            "] foi alterada em outra estação, abra-a de novo antes de gravar o item!");
            return {};
        }
        return RunInTransaction(rede, [&] {
            const QString campos =
                "codigo=" + ColocarAspas(item.codigo) + ",descricao=" + ColocarAspas(item.descricao) +
                ",precovenda=" + ValorSql(item.precoVenda) + ",empresa=" + ColocarAspas(c.empresa) +
                ",nomepromocao=" + ColocarAspas(c.nomePromocao);
            QString recno = item.recno;
            if (recno.isEmpty()) {
                // The item takes the creator and the creation date of its header.
                rede.execute(
                    "insert into promocoes (codigo,descricao,precovenda,empresa,nomepromocao,operador,"
                    "datacriacao) select " +
                    ListaAspas({item.codigo, item.descricao}) + "," + ValorSql(item.precoVenda) + "," +
                    ListaAspas({c.empresa, c.nomePromocao}) +
                    ",operador,datacriacao from promocoes where recno=" + ColocarAspas(c.recno));
                recno = QString::number(rede.lastInsertId());
            } else {
                rede.execute("update promocoes set " + campos + " where recno=" + ColocarAspas(recno));
            }
            Carimbar(rede, c);
            return recno;
        });
    } catch (const SqlError& erro) {
        RecusarPromocao("O item da promoção não foi gravado: " + erro.message());
        return {};
    }
}

bool ExcluirPromocao(const CabecalhoPromocao& c)
{
    Connection& rede = QvDbGlobal().Rede;
    try {
        RunInTransaction(rede, [&] {
            // Items are found by company and title, the header by its recno. Rows whose code is
            // null go with the items, while another header with an empty code under the same title
            // is kept.
            rede.execute("delete from promocoes where " + DaPromocao(c.empresa, c.nomePromocao) +
                         " and (codigo<>'' or codigo is null)");
            rede.execute("delete from promocoes where recno=" + ColocarAspas(c.recno));
        });
    } catch (const SqlError& erro) {
        RecusarPromocao("A promoção não foi excluída: " + erro.message());
        return false;
    }
    return true;
}

// Unlike Carimbar it leaves the period alone and writes only the user and the moment.
void CarimbarAlteracaoPromocao(const QString& empresa, const QString& nomePromocao)
{
    ExecutaSql("update promocoes set operadoralteracao=" + ColocarAspas(NomeUsuario) +
                   ",dataalteracao=now() where " + DaPromocao(empresa, nomePromocao),
               &QvDbGlobal().Rede, true);
}

bool ExcluirItemPromocao(const QString& recno)
{
    // The test on `codigo` protects the header: given a header's recno, the statement matches no
    // row.
    return ExecutaSql("delete from promocoes where recno=" + ColocarAspas(recno) +
                          " and codigo<>'' and codigo is not null",
                      &QvDbGlobal().Rede, true);
}

// Returns the bare condition, without the word where. It is never empty, because the header test
// is added in every case: with no title and no dates it is that test alone. Both ends of a period
// are included.
QString CondicaoFiltroPromocao(const QString& nome, const QDate& inicioDe, const QDate& inicioAte,
                               const QDate& fimDe, const QDate& fimAte)
{
    QStringList partes;
    if (!nome.isEmpty())
        partes << "nomepromocao like " + PadraoComecaCom(nome);
    if (inicioDe.isValid() && inicioAte.isValid())
        partes << "datainicio>=" + Data(inicioDe) + " and datainicio<=" + Data(inicioAte);
    if (fimDe.isValid() && fimAte.isValid())
        partes << "datafim>=" + Data(fimDe) + " and datafim<=" + Data(fimAte);
    partes << "(codigo='' or codigo is null)";
    return partes.join(" and ");
}

bool ProdutoPromocao(const QString& empresa, const QString& digitado, ItemPromocao& item)
{
    // The internal code wins when the typed text fits both columns, and a query that fails counts
    // as not found. `item` changes only on success and its recno is never touched, so an item
    // being edited keeps its row.
    for (const char* coluna : {"codigo", "codigofornecedor"}) {
        Dataset ds;
        if (AbrirSql(ds, nullptr,
                     "select codigo,descricao,precovenda from estoque where " + QString(coluna) + "=" +
                         ColocarAspas(digitado) + " and empresa=" + ColocarAspas(empresa) + " limit 1") &&
            !ds.isEmpty()) {
            item.codigo = ds.fieldByName("codigo").asString();
            item.descricao = ds.fieldByName("descricao").asString();
            item.precoVenda = ds.fieldByName("precovenda").asFloat();
            return true;
        }
    }
    RecusarPromocao(
        "Não foi encontrado o produto tanto pelo código interno quanto pelo de fábrica, verifique!");
    return false;
}
