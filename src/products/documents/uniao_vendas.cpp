/*
 * Joins the sales or production orders of one client and period into a single pre-order.
 * `ValidarFiltroUniao` checks the filter, `CapturarUniao` copies the matching documents to this
 * machine's temporary table, and `UnirMovimentos` reads that table and writes a header in `venda`
 * with its lines in `vendadet`. The table is the link between the last two steps, so capture must
 * come first and with the same filter. The writing runs as a keyed posting, and the table and the
 * key are cleared only once it is known to be written.
 */
#include "products/documents/uniao_vendas.h"

#include "core/business/dinheiro.h"
#include "core/db/activity_log.h"
#include "core/db/chave_postagem.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QStringList>
#include <stdexcept>
#include <vector>

namespace {

// The name the pending key is kept under. Fetching and discarding must use the same one, or a
// finished join would leave its key behind.
const QString RotinaPostagemUniao = "UniaoMovimentos";

// Columns copied from a gathered sale item into its line.
const QStringList ColunasVenda = {"codigo",
                                  "tipo",
                                  "descricao",
                                  "codigofornecedor",
                                  "detalhada",
                                  "classificacaofiscal",
                                  "unidade",
                                  "precovenda",
                                  "qtde",
                                  "total",
                                  "desconto",
                                  "acrescimo",
                                  "vldesconto",
                                  "vlacrescimo",
                                  "icms",
                                  "reducaobase",
                                  "sittrib",
                                  "iss",
                                  "ipi",
                                  "vlipi",
                                  "natureza",
                                  "totalizador",
                                  "indicador_cancelado",
                                  "qtd_cancelado",
                                  "valor_cancelado",
                                  "canc_acres_item",
                                  "indic_arrend_truc",
                                  "indic_producao",
                                  "vendedor",
                                  "comissao",
                                  "vlcomissao"};
// And from a production order's item.
const QStringList ColunasProducao = {"codigo",   "descricao",  "detalhada", "precovenda", "codigofornecedor",
                                     "icms",     "ipi",        "vlipi",     "sittrib",    "vendedor",
                                     "comissao", "vlcomissao", "qtde",      "total",      "unidade"};

// One line of the pre-order being built. `colunas` and `valores` are parallel, and `definir`
// extends both together, so the two lists can be written straight into an insert.
struct Linha
{
    QStringList colunas;
    std::vector<std::optional<QString>> valores;
    // A missing column, a null and a text that is not a number all read as 0, which lets sale and
    // production lines share the same arithmetic.
    double numero(const QString& c) const
    {
        const auto i = colunas.indexOf(c);
        return i < 0 ? 0 : valores[size_t(i)].value_or("0").toDouble();
    }
    // A missing column and a null both read as empty text.
    QString texto(const QString& c) const
    {
        const auto i = colunas.indexOf(c);
        return i < 0 ? QString() : valores[size_t(i)].value_or(QString());
    }
    // Adds the column at the end when the line lacks it, leaving the positions of the others
    // unchanged. Production items gain `tipo` this way.
    void definir(const QString& c, const QString& v)
    {
        const auto i = colunas.indexOf(c);
        if (i < 0) {
            colunas << c;
            valores.push_back(v);
        } else {
            valores[size_t(i)] = v;
        }
    }
};

// Keeps a null as SQL null; quoting it would store an empty text instead.
QString Sql(const std::optional<QString>& v)
{
    return v ? ColocarAspas(*v) : QString("null");
}

// A merged line's percentages follow its amounts: the share of the gross amount.
void Percentuais(Linha& l)
{
    // A price of 10 and a quantity of 3 give a gross of 30, so a discount of 6 becomes 20 percent.
    const double bruto = l.numero("precovenda") * l.numero("qtde");
    // Prevents a division by zero; the line then keeps the percentages it had.
    if (bruto <= 0)
        return;
    // Production lines carry no such amount and read 0 here, so no percentage column is added to
    // them.
    if (l.numero("vldesconto") > 0)
        l.definir("desconto", ValorSql(Arredondar2(l.numero("vldesconto") * 100 / bruto)));
    if (l.numero("vlacrescimo") > 0)
        l.definir("acrescimo", ValorSql(Arredondar2(l.numero("vlacrescimo") * 100 / bruto)));
}

} // namespace

// The machine code in the name gives each workstation its own list.
QString NomeTabelaUniao()
{
    return "tempvenda" + CodigoMaquina;
}

// Returns the text of the first problem found, or an empty string when the filter can be used. The
// caller shows the text, as no message is opened here.
QString ValidarFiltroUniao(const FiltroUniao& f)
{
    if (f.cliente.trimmed().isEmpty())
        return NomeUsuario + ", Cliente não pode ficar em branco !!!";
    // The typed name must exist as a `fantasia`, because the documents are later selected by that
    // same text.
    if (PrimeiroCampoSql(
            "select fantasia from cliente where fantasia=" + ColocarAspas(f.cliente) + " limit 1", nullptr)
            .isEmpty())
        return NomeUsuario + ", Cliente não encontrado !!!";
    if (!f.inicio.isValid() || !f.fim.isValid())
        return NomeUsuario + ", informe a data do Início e a data do Fim !!!";
    if (f.empresa.trimmed().isEmpty())
        return NomeUsuario + ", empresa não pode ficar em branco !!!";
    return {};
}

// Replaces the machine's list with the documents found. It returns 0 both when nothing matches and
// after an error; only the error shows a message.
int CapturarUniao(const FiltroUniao& f)
{
    Connection& tmp = QvDbGlobal().Tmp;
    // `between` includes both the first and the last day.
    const QString periodo = " where data between " + ColocarAspas(f.inicio.toString("yyyy-MM-dd")) + " and " +
                            ColocarAspas(f.fim.toString("yyyy-MM-dd")) +
                            " and empresa=" + ColocarAspas(f.empresa) +
                            " and cliente=" + ColocarAspas(f.cliente);
    // Both selects name the same seven columns in the same order, because the copy below takes
    // them by position.
    const QString sql = f.producao
                            ? "select empresa,numero,data,total,nf,cupomfiscal,descontototal from producao" +
                                  periodo + " and tipo='Z'"
                            : "select empresa,numero,data,total,nf,cupomfiscal,descontototal from venda" +
                                  periodo + " and tipo='1'" + (f.soComCupom ? " and cupomfiscal>0" : "");
    int n = 0;
    try {
        // The rows are inserted in this order and later read by `recno`, so the pre-order's items
        // follow the date and number of their documents.
        const ResultSet achados = QvDbGlobal().Rede.query(sql + " order by data,numero");
        // Emptying and refilling form one transaction, so a failure does not leave a half-filled
        // list.
        RunInTransaction(tmp, [&] {
            tmp.execute("delete from " + NomeTabelaUniao());
            for (const auto& r : achados.rows)
                tmp.execute("insert into " + NomeTabelaUniao() +
                            " (empresa,numero,data,total,nf,cupomfiscal,descontototal) values (" + Sql(r[0]) +
                            "," + Sql(r[1]) + "," + Sql(r[2]) + "," + Sql(r[3]) + "," + Sql(r[4]) + "," +
                            Sql(r[5]) + "," + Sql(r[6]) + ")");
        });
        n = int(achados.rows.size());
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", os movimentos não foram capturados: " + erro.message(), "Atenção",
                        "ERRO", {.cor = Vermelho});
        return 0;
    }
    return n;
}

// Returns the number of the pre-order, or an empty string after a message. `f.producao` picks the
// table the items are read from, so it must have the value used for the capture.
QString UnirMovimentos(const FiltroUniao& f, bool juntarIguais)
{
    Connection& rede = QvDbGlobal().Rede;
    const QStringList& colunas = f.producao ? ColunasProducao : ColunasVenda;
    // Taken once and already quoted, so the header and the lines carry the same date even if
    // midnight passes meanwhile.
    const QString hoje = ColocarAspas(DataHoje().toString("yyyy-MM-dd"));
    ResultSet capturados;
    QString chave;
    try {
        capturados = QvDbGlobal().Tmp.query("select empresa,numero,cupomfiscal,descontototal from " +
                                            NomeTabelaUniao() + " order by recno");
        // The same key until the pre-order is known written: joining again after a lost reply
        // finds it and makes no second pre-order.
        chave = ChavePendente(QvDbGlobal().Local, RotinaPostagemUniao);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a união não foi gerada, nada foi gravado: " + erro.message(),
                        "Atenção", "ERRO", {.cor = Vermelho});
        return {};
    }
    ResultadoPostagem resultado;
    try {
        // The text returned by the body comes back as `resultado.referencia`, which is how the
        // number reaches the messages below.
        resultado = ExecutarPostagem(rede, chave, "União de movimentos", [&] {
            QString numero;
            ProximoNumeroDocumento(f.empresa, "PP", f.producao ? "Venda" : "venda", {}, numero);
            // The exception leaves the body before the header is inserted, and its text ends up in
            // the error message.
            if (numero.isEmpty())
                throw std::runtime_error("não foi possível obter o número do pré-pedido");
            // The user's full name, found by the user's code: two staff rows may share a nickname.
            const QString vendedor = f.producao ? QString("Nivaro") : [&] {
                const ResultSet v = rede.query("select nome from vendedor where id_vendedor=" +
                                               ColocarAspas(IdVendedorUsuario) + " limit 1");
                // Without a staff row the session's full name is used; a row whose name is null
                // gives an empty seller.
                return v.rows.empty() ? NomeCompletoUsuario : v.rows[0][0].value_or(QString());
            }();
            // The header goes in with zero amounts, because the total and the discounts are known
            // only after the items have been gathered.
            rede.execute(
                "insert into venda (numero,data,empresa,maquina,cliente,operador,tipo,vendedor,descontototal,"
                "acrescimototal,total,comissao,vlcomissao,frete) values (" +
                ListaAspas({numero}) + "," + hoje + "," +
                ListaAspas({f.empresa, CodigoMaquina, f.cliente, NomeUsuario, "D", vendedor}) +
                ",0,0,0,0,0,0)");

            std::vector<Linha> linhas;
            // The sums in exact decimals: the total is rounded once, at the cent, with the halves up.
            Dinheiro descontos;
            // The positions follow the select on the temporary table: 0 company, 1 number, 2
            // fiscal receipt, 3 total discount.
            for (const auto& doc : capturados.rows) {
                descontos += Dinheiro::deDouble(doc[3].value_or("0").toDouble());
                const QString cupom = doc[2].value_or(QString());
                const QString nota = cupom.isEmpty() ? QString() : " Cupom Fiscal = " + cupom;
                // The items are found by the document's own company and number, not by those of
                // the new pre-order.
                const ResultSet itens = rede.query(
                    "select " + colunas.join(",") + " from " + (f.producao ? "produtos" : "vendadet") +
                    " where numero=" + Sql(doc[1]) + " and empresa=" + Sql(doc[0]) + " order by recno");
                for (const auto& r : itens.rows) {
                    // The row has the order of the select, which is that of `colunas`, so names
                    // and values line up by position.
                    Linha item{colunas, r};
                    // Production items have no type of their own and are all given "D". Sale items
                    // keep theirs, and their detail gets the receipt number to show where they
                    // came from.
                    if (f.producao)
                        item.definir("tipo", "D");
                    else
                        item.definir("detalhada", item.texto("detalhada") + " " + nota);
                    // Points into `linhas`, whose elements may move when it grows. It is used only
                    // on the path where nothing is added in the same turn.
                    Linha* igual = nullptr;
                    if (juntarIguais)
                        for (Linha& l : linhas)
                            // A removed item joins only removed items: it stays out of the total.
                            if (l.texto("codigo") == item.texto("codigo") &&
                                l.texto("tipo") == item.texto("tipo") &&
                                l.numero("precovenda") == item.numero("precovenda") &&
                                l.numero("vldesconto") == item.numero("vldesconto") &&
                                l.numero("vlacrescimo") == item.numero("vlacrescimo")) {
                                igual = &l;
                                break;
                            }
                    // Without joining, each item lands here and becomes a line of its own.
                    if (!igual) {
                        linhas.push_back(item);
                        continue;
                    }
                    // The column test keeps production lines from gaining discount and surcharge
                    // columns they never had. Texts such as the description and the detail stay
                    // those of the first item.
                    for (const char* c : {"qtde", "total", "vldesconto", "vlacrescimo"})
                        if (igual->colunas.contains(c))
                            igual->definir(c, ValorSql(igual->numero(c) + item.numero(c)));
                    // Must follow the sums. At a price of 10, quantities 1 and 3 with a discount
                    // of 2 each start at 20 and 6.67 percent; joined, 4 of 40 is 10 percent.
                    Percentuais(*igual);
                }
            }
            Dinheiro total;
            for (const Linha& l : linhas) {
                // Removed items, marked "R", are still written as lines below but do not count in
                // the total.
                if (l.texto("tipo") != "R")
                    total += Dinheiro::deDouble(l.numero("total"));
                // Each value ends with a comma, so the document's own fields can follow directly.
                // The order must match the column list of the insert.
                QString valores;
                for (const auto& v : l.valores)
                    valores += Sql(v) + ",";
                rede.execute("insert into vendadet (" + l.colunas.join(",") +
                             ",numero,empresa,maquina,data) values (" + valores +
                             ListaAspas({numero, f.empresa, CodigoMaquina}) + "," + hoje + ")");
            }
            // A production pre-order keeps the gathered discounts apart from its total.
            const Dinheiro final = f.producao ? total : total - descontos;
            // Completes the header written with zeros. With lines of 100.00 and discounts of 5.00,
            // a sale pre-order gets a total of 95.00 and a production one 100.00; both store 5.00
            // in `descontototal`.
            rede.execute("update venda set total=" + ValorSql(final.emCentavos().paraDouble()) +
                         ",descontototal=" + ValorSql(descontos.paraDouble()) +
                         " where empresa=" + ColocarAspas(f.empresa) + " and numero=" + ColocarAspas(numero));
            // Written with the unit: a join rolled back or rerun leaves no line of its own.
            GravarLogNaUnidade(rede, "Gerou Movimento", numero + " " + f.empresa);
            return numero;
        });
    } catch (const std::exception& erro) {
        // An exception that gets this far is reported by the same branch as a failure returned in
        // the result.
        resultado.erro = QString::fromStdString(erro.what());
    }
    // When the reply was lost the outcome is unknown, so the message must not claim that nothing
    // was written. The list and the key are both left in place, ready for another attempt.
    if (!resultado.gravada()) {
        MostrarMensagem(resultado.respostaPerdida
                            ? MensagemDesfechoPostagem(resultado, "o pré-pedido da união")
                            : NomeUsuario + ", a união não foi gerada, nada foi gravado: " + resultado.erro,
                        "Atenção", "ERRO", {.cor = Vermelho});
        return {};
    }
    const QString numero = resultado.referencia;
    // Empty after an ordinary posting. Otherwise its text replaces the success sentence, and the
    // number is added to it.
    const QString aviso = MensagemDesfechoPostagem(resultado, "o pré-pedido da união");
    MostrarMensagem(aviso.isEmpty()
                        ? NomeUsuario +
                              (f.producao ? ", União das Ops gerada com Sucesso Pré-Pedido número ["
                                          : ", União das Vendas gerada com Sucesso Pré-Pedido número [") +
                              numero + "] !!!"
                        : aviso + " Pré-Pedido número [" + numero + "].",
                    "Atenção", "OK", {.cor = Verde});
    // Reached only after success, so a failed join keeps its list and can be repeated without a
    // new capture.
    ExecutaSqlTmp("delete from " + NomeTabelaUniao());
    try {
        // Lets the next join start with a key of its own instead of being taken for this one.
        DescartarChavePendente(QvDbGlobal().Local, RotinaPostagemUniao);
    } catch (const SqlError&) {
        // The key stays: joining the same list again makes no second pre-order.
    }
    return numero;
}
