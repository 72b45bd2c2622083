/*
 * Turns the counted list kept in this machine's database into stock documents and balance changes
 * in the network database. PostarAjuste reads the list and, on request, the counted cells into
 * memory, fixes the key of the posting and runs a Postagem inside ExecutarPostagem. The internal
 * documents move the product balances, while the grid documents record movements of single cells.
 * The Postagem steps share one connection, one date and the list of document numbers, and they
 * report failure by throwing. Only after a recorded posting are the consumed cells deleted, and
 * then the list together with its key.
 */
#include "products/stock/postagem_ajuste.h"

#include "products/grid/distribuicao_grade.h"
#include "products/grid/saldo_grade.h"
#include "products/stock/contagem_coletor.h"

#include "core/business/dinheiro.h"
#include "core/db/activity_log.h"
#include "core/db/chave_postagem.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QMap>
#include <stdexcept>
#include <vector>

namespace {

// The pending key is fetched and later discarded under this name, so both calls must use the same
// text.
const QString RotinaPostagemAjuste = "AjusteEstoque";

// A row of the counted list, filled by position from the select in PostarAjuste: the order of the
// fields and of the columns must change together.
struct LinhaContada
{
    QString empresa, codigo, descricao, codigoFornecedor, unidade;
    // The sign of diferenca chooses the document: above zero the entry, below zero the exit, zero
    // neither. desejado is only compared with zero, to find the products whose cells are cleared.
    double desejado = 0, diferenca = 0;
};

// Serves two purposes: among the counted cells qtde is the number of units counted, while in the
// lists handed to grade() it is the number of units to move, the list itself giving the direction.
struct Celula
{
    // Recno of the grade row; it leads to the product in grade() and to the cell's balance in
    // CalcularSaldoGrade.
    QString idGrade;
    double qtde = 0; // positive: what the document moves
};

QString Texto(const std::optional<QString>& v)
{
    return v.value_or(QString());
}

double Numero(const std::optional<QString>& v)
{
    return v ? v->toDouble() : 0;
}

// Writes the documents of one posting. It opens no transaction and catches nothing, so an
// exception from any step leaves the callback and reaches ExecutarPostagem. The connection is only
// referenced and must outlive the object.
class Postagem
{
public:
    // The date is taken once, so all documents of a posting agree even when it runs past midnight.
    // It is stored already quoted and is therefore joined to the SQL outside ListaAspas.
    explicit Postagem(Connection& rede) : rede_(rede), hoje_(ColocarAspas(DataHoje().toString("yyyy-MM-dd")))
    {}

    // An empty number becomes an exception, because going on would write a header and items that
    // no number ties together.
    QString numero(const QString& empresa, const QString& especie, const QString& tabela)
    {
        QString n;
        ProximoNumeroDocumento(empresa, especie, tabela, {}, n);
        if (n.isEmpty())
            throw std::runtime_error("não foi possível obter o número do documento " + especie.toStdString());
        return n;
    }

    // Inserts the fixed customer, supplier and seller only when the search finds none, so later
    // postings do not repeat them. It runs ahead of interno, whose header names this customer.
    void marcadores()
    {
        const auto criar = [this](const QString& busca, const QString& insercao) {
            if (rede_.query(busca).rows.empty())
                rede_.execute(insercao);
        };
        criar("select 1 from cliente where Fantasia='AJUSTE DE ESTOQUE'",
              "insert into cliente (Fantasia,Nome,TipoCli,Cidade,UF,Estado)   VALUES (" +
                  ListaAspas({"AJUSTE DE ESTOQUE", "AJUSTE DE ESTOQUE", "BOM", "SALVADOR", "BA", "BAHIA"}) +
                  ")");
        criar("select 1 from Fornec where Fantasia='AJUSTE DE ESTOQUE'",
              "insert into Fornec (Fantasia,Nome,TipoCli,Contato,Cidade,UF,Estado)   VALUES (" +
                  ListaAspas({"AJUSTE DE ESTOQUE", "AJUSTE DE ESTOQUE", "BOM", "ESTOQUE", "SALVADOR", "BA",
                              "BAHIA"}) +
                  ")");
        criar("select 1 from vendedor where apelido='taldex'",
              "insert into vendedor (nome,apelido)   VALUES (" +
                  ListaAspas({"Taldex - Nivaro System", "Taldex"}) + ")");
    }

    // The internal entry or exit of the rows with a difference of that sign.
    void interno(const std::vector<LinhaContada>& linhas, bool entrada)
    {
        // A side without rows takes no number and writes no header; linhas.front() below also
        // depends on this return.
        if (linhas.empty())
            return;
        const QString empresa = linhas.front().empresa;
        const QString n = numero(empresa, entrada ? "EI" : "SI", "venda");
        documentos_ << n;
        const QString tipo = entrada ? "4" : "5";
        rede_.execute(
            "insert into venda (numero,maquina,operador,empresa,tipo,data,cliente,vendedor)   VALUES (" +
            ListaAspas({n, CodigoMaquina, NomeUsuario, empresa, tipo}) + "," + hoje_ + "," +
            ListaAspas({"AJUSTE DE ESTOQUE", "NIVARO"}) + ")");
        // Only the entry is logged, and in the posting's unit: a posting rolled back leaves no
        // line naming a document that was never written.
        if (entrada)
            GravarLogNaUnidade(rede_, "Ajuste de estoque",
                               "Gerado movimento de número " + n + " empresa " + empresa);
        // Adds up the item totals after each was rounded to the cent, so the header's total equals
        // the sum of its items.
        Dinheiro total;
        for (const LinhaContada& l : linhas) {
            // Fiscal data and prices are read at posting time, not taken from the count. When the
            // product is not found the texts go in empty and the price as 0, but the item is still
            // written.
            const ResultSet p =
                rede_.query("select naturezaentrada,natureza,tributaria,precocompra,precovenda from "
                            "estoque where codigo=" +
                            ColocarAspas(l.codigo) + " and empresa=" + ColocarAspas(l.empresa) + " limit 1");
            // The index follows the order of the select: 0 naturezaentrada, 1 natureza, 2
            // tributaria, 3 precocompra, 4 precovenda. An entry uses 0 and 3, an exit 1 and 4, and
            // both use 2.
            const auto campo = [&p](int i) {
                return p.rows.empty() ? std::optional<QString>() : p.rows[0][i];
            };
            // Positive in both directions, as the caller has split the rows by sign: a difference
            // of -3 is written as qtde 3 in the exit, and the balance update below subtracts 3.
            const double qtde = entrada ? l.diferenca : -l.diferenca;
            const double preco = Numero(campo(entrada ? 3 : 4));
            // Price × quantity exactly, to the cent with the halves up (1,15 × 1,5 is 1,73).
            const Dinheiro itemTotal = (Dinheiro::deDouble(preco) * Dinheiro::deDouble(qtde)).emCentavos();
            total += itemTotal;
            rede_.execute(
                "insert into vendadet (numero,empresa,maquina,tipo,data,codigo,descricao,codigofornecedor,"
                "unidade,detalhada,natureza,sittrib,precovenda,qtde,total) values (" +
                ListaAspas({n, empresa, CodigoMaquina, tipo}) + "," + hoje_ + "," +
                ListaAspas({l.codigo, l.descricao, l.codigoFornecedor, l.unidade, l.descricao,
                            Texto(campo(entrada ? 0 : 1)), Texto(campo(2))}) +
                "," + ValorSql(preco) + "," + ValorSql(qtde) + "," + ValorSql(itemTotal.paraDouble()) + ")");
            // A relative change keeps what other workstations sold since the count.
            rede_.execute("update estoque set saldo=saldo" + QString(entrada ? "+" : "-") + ValorSql(qtde) +
                          " where empresa=" + ColocarAspas(l.empresa) +
                          " and codigo=" + ColocarAspas(l.codigo));
        }
        // The header went in without a total, since the sum is known only after the last item.
        rede_.execute("update venda set total=" + ValorSql(total.paraDouble()) +
                      " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(n));
    }

    // One grid document: an item per product with the sum of its cells, a movement per cell.
    void grade(const std::vector<Celula>& celulas, const QString& empresa, bool entrada)
    {
        // Without cells no number is used up. This method leaves estoque.saldo alone: the
        // product's balance is moved by interno, and here only items and cell movements are
        // written.
        if (celulas.empty())
            return;
        const QString tipo = entrada ? "I" : "M";
        const QString n = numero(empresa, entrada ? "GE" : "GS", "Venda");
        documentos_ << n;
        rede_.execute("INSERT INTO venda (numero,empresa,maquina,tipo,data) VALUES (" +
                      ListaAspas({n, empresa, CodigoMaquina, tipo}) + "," + hoje_ + ")");
        // Both directions are logged here, unlike in interno, and again inside the posting's unit.
        GravarLogNaUnidade(rede_, "Ajuste de estoque",
                           "Gerado movimento de número " + n + " empresa " + empresa);
        // Lives for one document, so a product gets one item in each. Cells of 2 and 3 units of
        // the same product insert an item with qtde 2 and then raise it to 5, and both movements
        // point to that item.
        QMap<QString, QString> itens; // product code -> item recno
        for (const Celula& c : celulas) {
            const ResultSet p = rede_.query(
                "select "
                "estoque.empresa,estoque.codigo,estoque.codigofornecedor,estoque.descricao,estoque.detalhada,"
                "estoque.unidade from grade inner join estoque on estoque.recno=grade.id_estoque where "
                "grade.recno=" +
                ColocarAspas(c.idGrade));
            // The inner join finds nothing when the grid row or its product is gone; that cell
            // gets no item or movement and the others go on.
            if (p.rows.empty())
                continue;
            const auto& r = p.rows[0];
            const QString codigo = Texto(r[1]), empresaProduto = Texto(r[0]);
            QString item = itens.value(codigo);
            if (item.isEmpty()) {
                rede_.execute("INSERT INTO vendadet (numero,empresa,maquina,tipo,data, "
                              "codigo,descricao,codigofornecedor,unidade,detalhada,qtde) VALUES (" +
                              ListaAspas({n, empresaProduto, CodigoMaquina, tipo}) + "," + hoje_ + "," +
                              ListaAspas({codigo, Texto(r[3]), Texto(r[2]), Texto(r[5]), Texto(r[4])}) + "," +
                              ValorSql(c.qtde) + ")");
                // Must be read before the next insert on this connection, since the movement's
                // id_vendadet depends on it.
                item = QString::number(rede_.lastInsertId());
                itens.insert(codigo, item);
            } else {
                rede_.execute("update vendadet set qtde=qtde+" + ValorSql(c.qtde) +
                              " where recno=" + ColocarAspas(item));
            }
            rede_.execute(
                "INSERT INTO grademovimento (empresa, numero, maquina, codigo, id_vendadet, id_grade, tipo, "
                "qtde) VALUES (" +
                ListaAspas({empresaProduto, n, CodigoMaquina, codigo, item, c.idGrade, tipo}) + "," +
                ValorSql(c.qtde) + ")");
        }
    }

    // The numbers of the documents written, in order.
    const QStringList& documentos() const { return documentos_; }

private:
    Connection& rede_;
    QString hoje_;
    QStringList documentos_;
};

} // namespace

// Works in stages that must keep their order: read the count, obtain the key, post, clear. The
// callback works from the lists read beforehand, so the rows posted are those in memory.
bool PostarAjuste(bool transferirCelulas)
{
    auto& db = QvDbGlobal();
    const QString tabela = NomeTabelaAjuste(), contadas = NomeTabelaGradeMaquina();
    // Lets the select and delete below run on a machine that has counted no cells yet. In MySQL a
    // create table commits the open transaction, so it has to stay ahead of the posting's unit.
    ExecutaSql("create table if not exists " + contadas + " like grademovimento");

    std::vector<LinhaContada> linhas;
    QMap<QString, std::vector<Celula>> celulasContadas; // product code -> its counted cells
    try {
        for (const auto& r :
             db.Local
                 .query("select empresa,codigo,descricao,codigofornecedor,unidade,saldodesejado,"
                        "saldodiferenca from " +
                        tabela + " order by codigo")
                 .rows)
            linhas.push_back({Texto(r[0]), Texto(r[1]), Texto(r[2]), Texto(r[3]), Texto(r[4]), Numero(r[5]),
                              Numero(r[6])});
        // In this table id_vendadet carries the product code, which is why it keys the map and
        // filters the delete further down. Without transferirCelulas the map stays empty, so no
        // counted cell is posted or deleted.
        if (transferirCelulas)
            for (const auto& r : db.Rede.query("select id_vendadet,id_grade,qtde from " + contadas).rows)
                celulasContadas[Texto(r[0])].push_back({Texto(r[1]), Numero(r[2])});
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a contagem não pôde ser lida: " + erro.message(), "Atenção", "ERRO",
                        {.cor = Vermelho});
        return false;
    }

    // The counted cells of the products with a difference are consumed by the posting.
    QStringList consumidas;
    // Products without a difference are left out, and their counted cells stay in the table.
    for (const LinhaContada& l : linhas)
        if (l.diferenca != 0 && celulasContadas.contains(l.codigo))
            consumidas << l.codigo;

    // The list keeps one key from its first try until it is emptied, so a try repeated after a
    // lost reply finds the posting done and writes nothing.
    QString chave;
    try {
        chave = ChavePendente(db.Local, RotinaPostagemAjuste);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a contagem não pôde ser lida: " + erro.message(), "Atenção", "ERRO",
                        {.cor = Vermelho});
        return false;
    }
    ResultadoPostagem resultado;
    try {
        resultado = ExecutarPostagem(db.Rede, chave, "Ajuste de estoque", [&] {
            Postagem p(db.Rede);
            p.marcadores();
            std::vector<LinhaContada> entradas, saidas;
            // A difference of exactly zero goes to neither list.
            for (const LinhaContada& l : linhas)
                if (l.diferenca > 0)
                    entradas.push_back(l);
                else if (l.diferenca < 0)
                    saidas.push_back(l);
            p.interno(entradas, true);
            p.interno(saidas, false);

            // Products counted at zero: every cell back to zero.
            std::vector<Celula> zerarSaida, zerarEntrada;
            for (const LinhaContada& l : linhas) {
                // The test is on the count and not on the difference: a product counted at zero
                // with balance zero may still have cells at 2 and -2, and each needs its own
                // movement.
                if (l.desejado != 0)
                    continue;
                for (const auto& r :
                     db.Rede
                         .query("select grade.recno from estoque  inner join grade on "
                                "grade.id_estoque=estoque.recno  where estoque.codigo=" +
                                ColocarAspas(l.codigo) + " and estoque.empresa=" + ColocarAspas(l.empresa))
                         .rows) {
                    // A cell at 3 goes out with 3 units and one at -2 comes in with 2; a cell
                    // already at zero needs nothing.
                    const double saldo = CalcularSaldoGrade(Texto(r[0]));
                    if (saldo > 0)
                        zerarSaida.push_back({Texto(r[0]), saldo});
                    else if (saldo < 0)
                        zerarEntrada.push_back({Texto(r[0]), -saldo});
                }
            }
            // An empty list falls back to the default company, because front() on an empty vector
            // is undefined.
            const QString empresa = linhas.empty() ? EmpresaPadrao : linhas.front().empresa;
            p.grade(zerarSaida, empresa, false);
            p.grade(zerarEntrada, empresa, true);

            // Counted cells of the products with a difference: each cell to its counted units.
            std::vector<Celula> ganhar, perder;
            for (const QString& codigo : consumidas)
                for (const Celula& c : celulasContadas.value(codigo)) {
                    // Counted 5 against a balance of 3.5 gives 1.5 to gain; counted 2 against 4
                    // gives -2, so 2 to lose. Rounding keeps a tiny floating-point residue from
                    // becoming a movement.
                    const double falta = Arredondar4(c.qtde - CalcularSaldoGrade(c.idGrade));
                    if (falta > 0)
                        ganhar.push_back({c.idGrade, falta});
                    else if (falta < 0)
                        perder.push_back({c.idGrade, -falta});
                }
            p.grade(ganhar, empresa, true);
            p.grade(perder, empresa, false);
            return p.documentos().join(",");
        });
    } catch (const std::exception& erro) {
        // Also catches the exception of numero(). The assignment did not take place, so resultado
        // goes to the test below with its initial state and this text.
        resultado.erro = QString::fromStdString(erro.what());
    }
    // Only when the reply was not lost may the message say that no balance changed; otherwise it
    // reports the outcome as far as it is known.
    if (!resultado.gravada()) {
        MostrarMensagem(
            resultado.respostaPerdida
                ? MensagemDesfechoPostagem(resultado, "o ajuste de estoque") + " A contagem foi mantida."
                : NomeUsuario +
                      ", o ajuste de estoque não foi realizado, nenhum saldo foi alterado: " + resultado.erro,
            "Atenção", "ERRO", {.cor = Vermelho});
        return false;
    }

    // The list, its key and the consumed cells go only once everything is posted. The list lives
    // in this machine's database, which cannot take part in the posting's unit: should emptying it
    // fail, the key still stands and a new try writes nothing.
    if (!consumidas.isEmpty()) {
        QStringList lista;
        for (const QString& c : consumidas)
            lista << ColocarAspas(c);
        ExecutaSql("delete from " + contadas + " where id_vendadet in (" + lista.join(",") + ")", nullptr,
                   true);
    }
    try {
        // List and key go together: if the key went and the rows stayed, the next try would get a
        // new key and post the same count twice.
        RunInTransaction(db.Local, [&] {
            db.Local.execute("delete from " + tabela);
            DescartarChavePendente(db.Local, RotinaPostagemAjuste);
        });
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario +
                            ", o ajuste de estoque foi gravado, mas a contagem não pôde ser limpa (" +
                            erro.message() + "); postá-la de novo não altera nenhum saldo.",
                        "Atenção", "ERRO", {.cor = Vermelho});
        // True even though the list is still there, because the documents and balances are already
        // recorded.
        return true;
    }
    // An empty text means there is nothing special to report, and the usual success message is
    // shown.
    const QString aviso = MensagemDesfechoPostagem(resultado, "o ajuste de estoque");
    MostrarMensagem(aviso.isEmpty() ? NomeUsuario + ", Ajuste de Estoque Realizado com Sucesso, o saldo dos "
                                                    "produtos foram ajustados !!!"
                                    : aviso,
                    "Lembrete !!!", "ERRO");
    return true;
}
