#include "till/rules/fechamento_relatorio.h"

#include "till/rules/sql_caixa.h"

#include "core/db/machine_tables.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <vector>

namespace {

// The rows of one kind summed by their text, in the order they first appeared.
struct SomaPorForma
{
    std::vector<std::pair<QString, double>> linhas;
    // Holds positions and not pointers, because the vector may move its rows as it grows.
    QHash<QString, size_t> posicao;
    void somar(const QString& forma, double valor)
    {
        const auto it = posicao.constFind(forma);
        if (it != posicao.constEnd()) {
            linhas[*it].second += valor;
            return;
        }
        // Must come before the append, while the size is still the index the new row will get.
        posicao.insert(forma, linhas.size());
        linhas.emplace_back(forma, valor);
    }
};

// Multi-row inserts into the work table, sent a few hundred rows at a time.
class InsercaoFechamento
{
public:
    InsercaoFechamento(Connection& conexao, QString cabecalho)
        : conexao_(conexao), cabecalho_(std::move(cabecalho))
    {}
    // The values are SQL text, already quoted, in the number and order of the header's columns.
    void adicionar(const QStringList& valores)
    {
        linhas_ << "(" + valores.join(',') + ")";
        // A last batch below this size is not sent by itself, so the owner must call gravar()
        // after its loop.
        if (linhas_.size() >= 500)
            gravar();
    }
    void gravar()
    {
        // With no rows waiting nothing is sent, since the header alone is not a valid statement.
        if (!linhas_.isEmpty())
            conexao_.execute(cabecalho_ + linhas_.join(','));
        linhas_.clear();
    }

private:
    Connection& conexao_;
    QString cabecalho_;
    QStringList linhas_;
};

double NumeroFechamento(const QString& texto)
{
    return texto.toDouble();
}

// A document of another machine: its number's characters 13-14 and its own machine both differ.
bool DeOutraMaquina(const QString& maquina, const QString& numero, const QString& maquinaDoc)
{
    // `maquina` must come in lower case, as only the other two sides are lowered here. An empty
    // one means all machines, and a match on either side is enough to keep the document.
    return !maquina.isEmpty() && numero.mid(12, 2).toLower() != maquina && maquinaDoc.toLower() != maquina;
}

} // namespace

QString TabelaFechamentoCaixa()
{
    // An empty answer falls back to the same base name plus the workstation's code in lower case.
    const QString nome = NomeTabelaMaquina("tempfimdia");
    return nome.isEmpty() ? "tempfimdia" + CodigoMaquina.toLower() : nome;
}

// Returns how many cash rows passed the filters, not how many rows were written; with 0 the table
// can still hold sales, the discount row and notices.
int PreencherFechamentoCaixa(const FiltroFechamentoCaixa& f, Connection& trabalho)
{
    const QString t = TabelaFechamentoCaixa();
    const QString operador = MaiusculasSql(f.operador.toUpper()).trimmed();
    const QString maquina = f.maquina.trimmed().toLower();
    const QString rotuloOperador = operador.isEmpty() ? QStringLiteral("Todos") : operador;
    const QString rotuloMaquina = maquina.isEmpty() ? QStringLiteral("TD") : maquina;
    const QString w = f.empresa.isEmpty() ? QString() : " and empresa=" + ColocarAspas(f.empresa);

    // 1 and 2: the cash rows of the period, summed per payment form and per salesperson.
    const auto caixa = LinhasTill(
        "select FormaPagamento,valor,Vendedor,Documento,Operador,NumeroCaixa,Cliente,Empresa,"
        "DataHoraEmissao from caixa where DataHoraEmissao>=" +
        Momento(f.inicio) + w + " and DataHoraEmissao<=" + Momento(f.fim) + " and formapagamento<>" +
        ColocarAspas("( - ) Troco") + " order by DataHoraEmissao,Documento");
    SomaPorForma formas, vendedores;
    QHash<QString, QString> primeiroMomento; // company + document: its first cash row
    QHash<QString, QString> empresaDaForma;
    int usadas = 0;
    for (const QStringList& r : caixa) {
        const QString& documento = r.at(3);
        // The first 14 characters bring together rows whose document only adds a suffix, so
        // VN-00000012/25-1 and VN-00000012/25-2 share a key. The separator keeps company and
        // number from running into each other.
        const QString chave = r.at(7) + '\x1f' + documento.left(14);
        // Done before the filters, so a row they drop still supplies its document's time; the
        // order of the query makes the first row the earliest.
        if (!primeiroMomento.contains(chave))
            primeiroMomento.insert(chave, r.at(8));
        if (documento.startsWith("TR-") || documento.startsWith("CV(") || documento.startsWith("CV -"))
            continue;
        if (!operador.isEmpty() && MaiusculasSql(r.at(4).toUpper()).trimmed() != operador)
            continue;
        if (!maquina.isEmpty() && r.at(5).toLower() != maquina)
            continue;
        ++usadas;
        const QString& forma = r.at(0);
        const QString& vendedor = r.at(2);
        const double valor = NumeroFechamento(r.at(1));
        // One cash row can feed two texts. A text keeps the company of the first row that used it,
        // even when rows of other companies add to its sum.
        const auto somarForma = [&](const QString& texto) {
            formas.somar(texto, valor);
            if (!empresaDaForma.contains(texto))
                empresaDaForma.insert(texto, r.at(7));
        };
        somarForma(forma);
        // An inflow or withdrawal counts under its own form and again under the Vendedor text: 50
        // as '( + ) X' with DINHEIRO as Vendedor adds 50 to each. Inflows need a positive value,
        // while withdrawals are taken with the sign they have.
        if ((forma.startsWith("( +") || (forma == " CAIXA INICIAL" && !vendedor.isEmpty())) && valor > 0)
            somarForma(vendedor);
        else if (forma.startsWith("( -"))
            somarForma(vendedor);
        // Takes positive values only and leaves out the rows of one fixed customer name. Inflows
        // get in with a payment form as Vendedor; `semTags` in the queries filters those out
        // later.
        if (r.at(6) != "Pramvex Plus" && !vendedor.isEmpty() && valor > 0)
            vendedores.somar(vendedor, valor);
    }

    // All writes from the delete to the commit at the end belong together; a return added in
    // between would leave them uncommitted.
    Transaction unidade(trabalho);
    trabalho.execute("delete from " + t);
    InsercaoFechamento totais(trabalho,
                              "insert into " + t + " (Forma,Valor,Tipo,Empresa,Operador,Maquina) values ");
    for (const auto& [forma, valor] : formas.linhas)
        totais.adicionar({ColocarAspas(forma), ValorSql(valor), "'C'",
                          ColocarAspas(empresaDaForma.value(forma)), ColocarAspas(rotuloOperador),
                          ColocarAspas(rotuloMaquina)});
    for (const auto& [vendedor, valor] : vendedores.linhas)
        totais.adicionar({ColocarAspas(vendedor), ValorSql(valor), "'E'", ColocarAspas(f.empresa),
                          ColocarAspas(rotuloOperador), ColocarAspas(rotuloMaquina)});
    totais.gravar();

    // 3: the sales of the period, and their items read in one pass.
    double pagos = 0;
    if (f.vendas) {
        // By issue the exact moments count; by Data only the days do, so the hours of the period
        // have no effect.
        const QString periodo =
            f.porEmissao ? " and emissao>=" + Momento(f.inicio) + " and emissao<=" + Momento(f.fim)
                         : " and Data>=" + DiaSql(f.inicio.date()) + " and Data<=" + DiaSql(f.fim.date());
        const QString filtroOperador =
            operador.isEmpty() ? QString() : " and operador=" + ColocarAspas(operador);
        // The fragments were written without a table, and each " and " in them now gets the alias
        // behind it: " and Data>=" becomes " and v.Data>=". The items query needs this because
        // venda and vendadet share column names such as empresa.
        const QString condicao = "(v.Tipo=1 or v.Tipo=7 or v.tipo='E') " +
                                 QString(w).replace(" and empresa=", " and v.empresa=") +
                                 QString(periodo).replace(" and ", " and v.") +
                                 QString(filtroOperador).replace(" and ", " and v.");
        const auto vendas = LinhasTill(
            "select v.empresa,v.Numero,v.cliente,v.Vendedor,v.data,v.DescontoTotal,v.maquina,v.Tipo,v.nf,"
            "v.CupomFiscal,v.Placa,v.total from venda v where " +
            condicao + " order by v.data,v.numero");
        // Read once and grouped by sale, so the loop over the sales needs no item query of its
        // own.
        QHash<QString, std::vector<QStringList>> itens; // company + number
        if (f.itens)
            for (QStringList& i : LinhasTill(
                     "select "
                     "d.Empresa,d.Numero,d.maquina,d.Tipo,d.Qtde,d.qtderelacionada,d.codigo,d.Descricao,"
                     "d.PrecoVenda,d.total,d.desconto,d.vldesconto,d.acrescimo,d.vlacrescimo,"
                     "d.codigofornecedor,d.LucroPresumido,(select e.fornecedor from estoque e where "
                     "e.codigo=d.codigo and e.empresa=d.empresa limit 1) from vendadet d inner join venda v "
                     "on v.empresa=d.empresa and v.numero=d.numero where " +
                     condicao + " and d.tipo<>'X' order by d.recno"))
                itens[i.at(0) + '\x1f' + i.at(1)].push_back(std::move(i));
        InsercaoFechamento docs(trabalho,
                                "insert into " + t +
                                    " (Forma,Valor,Tipo,Numero,Cliente,Data,Emissao,DescontoTotal,"
                                    "Total,CupomFiscal,Vendedor,Empresa,Operador,Maquina,Mesa) values ");
        InsercaoFechamento linhasItens(
            trabalho, "insert into " + t +
                          " (Tipo,Numero,Codigo,Descricao,PrecoVenda,Qtde,Desconto,Acrescimo,VlDesconto,"
                          "VlAcrescimo,TotalProdutos,CodigoFornecedor,Fornecedor,Empresa,Operador,Maquina,"
                          "Total,Vendedor) values ");
        const bool expedicao = f.edicao == QString::fromUtf8("Expedição");
        for (const QStringList& v : vendas) {
            const QString& numero = v.at(1);
            const QString& tipo = v.at(7);
            const double total = NumeroFechamento(v.at(11));
            // Sales of type E are read too but never get a document row; they matter only for
            // their items.
            const bool listado = !DeOutraMaquina(maquina, numero, v.at(6)) && (tipo == "1" || tipo == "7");
            if (listado) {
                pagos += total;
                // The first cash row of the period gives the time. Only a document without one
                // costs a query, and if that finds nothing the column becomes null.
                QString emissao = primeiroMomento.value(v.at(0) + '\x1f' + numero);
                if (emissao.isEmpty())
                    emissao =
                        ValorTill("select datahoraemissao from caixa where empresa=" + ColocarAspas(v.at(0)) +
                                  " and documento like " + ColocarAspas(numero + "%") + " limit 1");
                // Forma is empty and Valor 0 because the amount goes into Total, so sums of valor
                // do not count documents. When nf is empty the CupomFiscal takes its place.
                docs.adicionar({"''", "0", "'G'", ColocarAspas(numero), ColocarAspas(v.at(2)),
                                ColocarAspas(v.at(4)), emissao.isEmpty() ? "null" : ColocarAspas(emissao),
                                ValorSql(NumeroFechamento(v.at(5))), ValorSql(total),
                                ColocarAspas(v.at(8).isEmpty() ? v.at(9) : v.at(8)), ColocarAspas(v.at(3)),
                                ColocarAspas(v.at(0)), ColocarAspas(rotuloOperador),
                                ColocarAspas(rotuloMaquina), "'0'"});
            }
            if (!f.itens)
                continue;
            // Runs for unlisted sales as well, since outside the shipping case below each item is
            // tested by its own machine and type.
            for (const QStringList& i : itens.value(v.at(0) + '\x1f' + numero)) {
                const QString& tipoItem = i.at(3);
                const double qtde = NumeroFechamento(i.at(4));
                const double lucro = NumeroFechamento(i.at(15));
                if (expedicao && tipo == "E") {
                    // Here Qtde holds LucroPresumido and TotalProdutos the remainder: a quantity
                    // of 10 with LucroPresumido 4 is written as 4 and 6. Discounts and surcharges
                    // are 0, and CodigoFornecedor takes the sale's Placa.
                    linhasItens.adicionar(
                        {"'I'", ColocarAspas(numero), ColocarAspas(i.at(6)), ColocarAspas(i.at(7)),
                         ValorSql(NumeroFechamento(i.at(8))), ValorSql(lucro), "0", "0", "0", "0",
                         ValorSql(qtde - lucro), ColocarAspas(v.at(10)), ColocarAspas(i.at(16)),
                         ColocarAspas(i.at(0)), ColocarAspas(rotuloOperador), ColocarAspas(rotuloMaquina),
                         ValorSql(total), ColocarAspas(v.at(3))});
                    continue;
                }
                const bool fora =
                    DeOutraMaquina(maquina, i.at(1), i.at(2)) || (tipoItem != "1" && tipoItem != "7");
                if (fora && !(expedicao && tipoItem == "E"))
                    continue;
                if (!f.empresa.isEmpty() && i.at(0).trimmed().toUpper() != f.empresa.trimmed().toUpper())
                    continue;
                if (tipoItem != "1" && tipoItem != "7")
                    continue;
                // A positive value multiplies the quantity: 3 with qtderelacionada 12 is written
                // as 36, while 0 leaves the 3.
                const double relacionada = NumeroFechamento(i.at(5));
                linhasItens.adicionar(
                    {"'I'", ColocarAspas(numero), ColocarAspas(i.at(6)), ColocarAspas(i.at(7)),
                     ValorSql(NumeroFechamento(i.at(8))),
                     ValorSql(relacionada > 0 ? qtde * relacionada : qtde),
                     ValorSql(NumeroFechamento(i.at(10))), ValorSql(NumeroFechamento(i.at(12))),
                     ValorSql(NumeroFechamento(i.at(11))), ValorSql(NumeroFechamento(i.at(13))),
                     ValorSql(NumeroFechamento(i.at(9))), ColocarAspas(i.at(14)), ColocarAspas(i.at(16)),
                     ColocarAspas(i.at(0)), ColocarAspas(rotuloOperador), ColocarAspas(rotuloMaquina),
                     ValorSql(total), "null"});
            }
        }
        docs.gravar();
        linhasItens.gravar();
    }
    // 6: the paid documents' total.
    if (pagos > 0)
        trabalho.execute("insert into " + t +
                         " (Forma,Valor,Tipo,Mesa,Total,Vendedor) values ('',0,'G','0'," + ValorSql(pagos) +
                         ",'Total com Pag')");

    // The period's discounts from the sales themselves (the header's counts once per item row),
    // since the service orders are not listed.
    {
        // Runs even without `f.vendas`, over whole days and for all machines. A sale with
        // DescontoTotal 5 and three items of vldesconto 1 adds 15 + 3 = 18.
        const QString d = ValorTill(
            "select sum(DescontoTotal)+sum(vldesconto) total from venda inner join vendadet on "
            "vendadet.empresa=venda.empresa and vendadet.numero=venda.numero where (venda.Tipo=1 or "
            "venda.Tipo=7 or venda.tipo='E') " +
            (f.empresa.isEmpty() ? QString() : " and venda.empresa=" + ColocarAspas(f.empresa)) +
            " and venda.Data>=" + DiaSql(f.inicio.date()) + " and venda.Data<=" + DiaSql(f.fim.date()) +
            (operador.isEmpty() ? QString() : " and venda.operador=" + ColocarAspas(operador)));
        trabalho.execute("insert into " + t + " (Tipo,VlDesconto) values ('D'," +
                         ValorSql(NumeroFechamento(d)) + ")");
    }

    // The NFC-e not yet authorised, as notices with a type of their own, so the report shows them.
    if (f.avisosNfce) {
        // Each condition ends in " and " here, because the fixed test of danfe.autorizacao follows
        // them.
        const QString filtros =
            (f.empresa.isEmpty() ? QString() : "danfe.empresa=" + ColocarAspas(f.empresa) + " and ") +
            (maquina.isEmpty() ? QString() : "danfe.maquina=" + ColocarAspas(maquina) + " and ");
        // The label closes the bracket opened before the environment: ambiente 2 and
        // VN-00000012/25 give "NFCe(2) OFF LINE - VN-00000012/25".
        for (const auto& [estado, rotulo] : {std::pair{"NFCEOFFLINE", ") OFF LINE - "},
                                             std::pair{"Pendente Autorização", ") Pendente Autorização - "}})
            for (const QStringList& n :
                 LinhasTill("select venda.numero,venda.cliente,danfe.ambiente from danfe inner join venda on "
                            "venda.empresa=danfe.empresa and venda.numero=danfe.numero where " +
                            filtros + "danfe.autorizacao=" + ColocarAspas(QString::fromUtf8(estado)) +
                            " and danfe.tiponfcnfe='NFC' order by venda.numero"))
                trabalho.execute("insert into " + t + " (Forma,Tipo) values (" +
                                 ColocarAspas("NFCe(" + n.at(2) + QString::fromUtf8(rotulo) + n.at(0)) +
                                 ",'N')");
    }
    unidade.commit();
    return usadas;
}

// `t` is the filled work table and `s` the schema that holds formapag. A query is known only by
// its place in the list, so one inserted in the middle shifts those after it.
QStringList ConsultasFechamentoCaixa(const FiltroFechamentoCaixa& f, const QString& t, const QString& s)
{
    // Drops the 'E' rows whose text has a cash tag or equals a registered payment form, since
    // inflows bring such forms in as Vendedor; what stays are the salespeople. It starts with "
    // and ", so a condition must precede it.
    const QString semTags = " and locate('( + )',forma)=0 and locate('( - )',forma)=0 and "
                            "locate(' CAIXA INICIAL',forma)=0 and locate('( # )',forma)=0 and (select "
                            "count(recno) from " +
                            s + ".formapag where " + s + ".formapag.descricao=" + t + ".forma limit 0,1)<=0 ";
    const QString operador = MaiusculasSql(f.operador.toUpper()).trimmed();
    const QString maquina = f.maquina.trimmed().toLower();
    const QString vendasVN =
        "(select count(recno) from " + t + " where locate('VN',numero)>0 and tipo='G') qtdevendas";
    return {
        "select forma,valor from " + t +
            " where (locate(tipo,'C')>0 or locate('( + )',forma)>0 or locate('( - )',forma)>0 OR "
            "locate('( # )',forma)>0)",
        "select forma,valor from " + t + " where tipo='E'" + semTags,
        "select empresa,if(maquina='TD','Todos',maquina) as maquina, "
        "mesa,operador,numero,cliente,vendedor,data,"
        "emissao,descontototal,cupomfiscal,total,vldesconto from " +
            t + " where tipo='G' order by mesa,recno",
        "select numero,codigo,descricao,qtde,desconto,acrescimo,totalprodutos,fornecedor,codigofornecedor,"
        "vldesconto,vlacrescimo from " +
            t + " where tipo='I'",
        "select SUM(DESCONTO) from " + t + " where tipo='G' OR tipo='I'",
        "select sum(valor) as valor from " + t +
            " where locate('( + )',forma)>0 or locate(\"CAIXA INICIAL\",forma)>0",
        "select valor from " + t + " where locate('( - )',forma)>0",
        "select coalesce((select sum(total)as total from " + t +
            " where tipo='G' AND (locate('OS',NUMERO)>0 or locate('OP',NUMERO)>0)),0)total,('OS / OP "
            "R$')titulo",
        "select COALESCE((select sum(qtde) as qtde from " + t +
            " where locate('DV',numero)>0 and tipo='I'),0)",
        "select sum(COALESCE(vldesconto,'0')) total," + vendasVN + " from " + t + " where tipo='D'",
        "select COALESCE((select sum(valor) as valor from " + t + " where locate('( - )',forma)>0),0)",
        "select sum(valor)as vendedor from " + t + " where tipo='E'" + semTags,
        "select sum(valor) from " + t +
            " where (locate(tipo,'C')>0 or locate('( - )',forma)>0 ) and locate('( # )',forma)=0 and "
            "locate('( + )',forma)=0 and locate('( - )',forma)=0 and locate('CAIXA INICIAL',forma)=0",
        "select COALESCE((select sum(qtde) from " + t +
            " where locate('VN',numero)>0 and tipo='I'),0) totalitens",
        "select sum(total)as total from " + t + " where tipo='G' AND locate('VN',NUMERO)>0",
        // The payments of the listed documents are not gathered yet: an empty list of their columns.
        "select '' empresa,'' formapagamento,'' documento,0 valorprevisto from dual where 1=0",
        "select " + (maquina.isEmpty() ? QString("'TD'") : ColocarAspas(maquina)) + " as maquina," +
            (operador.isEmpty() ? QString("'TD'") : ColocarAspas(operador)) + " as operador," +
            (f.empresa.isEmpty() ? QString("'Todas as empresas'") : ColocarAspas(f.empresa)) + " as empresa",
        "select COALESCE(sum(qtde),0) as qtde from " + t + " where locate('DV',numero)>0 and tipo='I'",
        "select COALESCE((select sum(valor) as valor from " + t +
            " where locate('( - )',forma)>0),0) as valor",
        "select forma from " + t + " where tipo='N' order by recno",
    };
}
