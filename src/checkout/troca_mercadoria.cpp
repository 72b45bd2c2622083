/*
 * Takes goods back at the till and turns them into a credit against a sale. A typed or scanned
 * code is first resolved to a product, then the item is checked and stored as a 'D' row in the
 * local items table, next to the sold rows. Posting later reads those 'D' rows and writes stock,
 * return document, cash entry and the link to the sale on the server, inside one transaction.
 * Refusals travel as text, and an empty string means the step was accepted.
 */
#include "checkout/troca_mercadoria.h"

#include "checkout/consultas_caixa.h"
#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/documents/document_counters.h"
#include "core/documents/estornos.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QDateTime>

double TotalTroca(double preco, double qtde, double descontoUnitario, bool etiqueta)
{
    if (etiqueta)
        return Arredondar2(preco * qtde);
    return TruncarCasas(2, TruncarCasas(2, preco * qtde) - qtde * descontoUnitario);
}

namespace {
// The column name goes into the SQL unquoted, so pass only fixed names here, never typed text.
// Callers read the result by position, so the order of the selected columns must stay in step with
// them.
QStringList ProdutoTrocaPor(const QString& coluna, const QString& valor, const QString& empresa)
{
    return LinhaCaixa("select codigo,ifnull(descricao,''),ifnull(detalhada,''),ifnull(precovenda,0),recno,"
                      "ifnull(PrecoPromocao,0)>0 or ifnull(PrecoRevenda,0)>0 or "
                      "ifnull(PrecoPromocaoRevenda,0)>0 from estoque "
                      "where " +
                          coluna + "=" + ColocarAspas(valor) + " and empresa=" + ColocarAspas(empresa) +
                          " limit 0,1",
                      ConexaoCaixaRede());
}
} // namespace

// Tries the readings of a code from the most specific to the loosest: grid cell, supplier code,
// scale label, then the product code with leading zeros. The first hit wins, so changing the order
// changes which product an ambiguous code finds. On failure only recusa explains it, and codigo is
// left unfilled.
ProdutoTroca LocalizarProdutoTroca(const QString& digitado, const QString& empresa)
{
    QString codigo = digitado.trimmed();
    ProdutoTroca r;
    // A grid cell's own code names its product; the cell is recorded with the returned quantity.
    if (ExisteCaixa("select recno from grade limit 0,1", ConexaoCaixaRede())) {
        const QString produto = ValorCaixa(
            "select estoque.codigo from grade inner join estoque on grade.id_estoque=estoque.recno "
            "where grade.codigofornecedor=" +
                ColocarAspas(codigo) + " and estoque.empresa=" + ColocarAspas(empresa) + " limit 0,1",
            ConexaoCaixaRede());
        if (!produto.isEmpty()) {
            r.celulaGrade = codigo;
            codigo = produto;
        }
    }
    // After a grid hit, codigo already holds the product's own code, so it must be searched in
    // Codigo and not as a supplier code.
    QStringList achado = r.celulaGrade.isEmpty() ? ProdutoTrocaPor("CodigoFornecedor", codigo, empresa)
                                                 : ProdutoTrocaPor("Codigo", codigo, empresa);
    const QString filizola = Settings().text("CodigoFilizola").trimmed();
    const QString toledo = Settings().text("CodigoToledo").trimmed();
    const bool automatica = !Settings().text("codigopesagemautomatico").trimmed().isEmpty();
    // A prefix alone does not make a label: a code that already matched a product directly stays
    // an ordinary code. The first prefix counts only while codigopesagemautomatico is blank, the
    // second regardless of it, and a blank prefix is skipped because every string starts with an
    // empty one.
    const bool etiqueta =
        achado.isEmpty() && ((!automatica && !filizola.isEmpty() && codigo.startsWith(filizola)) ||
                             (!toledo.isEmpty() && codigo.startsWith(toledo)));
    // The search key is the start of the label, prefix included: 2001234012508 is tried as 20012
    // in both columns, then as 2001234.
    if (etiqueta) {
        // A scale label is always looked up by its own key; nothing found is refused.
        for (const auto& [coluna, largura] : {std::pair{"Codigo", 5}, std::pair{"CodigoFornecedor", 5},
                                              std::pair{"Codigo", 7}, std::pair{"CodigoFornecedor", 7}}) {
            achado = ProdutoTrocaPor(coluna, codigo.left(largura), empresa);
            if (!achado.isEmpty())
                break;
        }
        if (achado.isEmpty()) {
            r.recusa = ", Código de balança do produto [" + codigo.left(7) + "] e [" + codigo.left(5) +
                       "] não Existe.";
            return r;
        }
    }
    // Zero padding starts with the code as it is and adds up to four zeros: 123 is tried as 123,
    // 0123, 00123, 000123 and 0000123.
    for (int zeros = 0; achado.isEmpty() && zeros <= 4; ++zeros)
        achado = ProdutoTrocaPor("Codigo", QString(zeros, '0') + codigo, empresa);
    if (achado.isEmpty()) {
        r.recusa = ", código não encontrado !!!";
        return r;
    }
    r.codigo = achado.at(0);
    r.descricao = achado.at(1);
    r.detalhada = achado.at(2);
    r.preco = achado.at(3).toDouble();
    r.recno = achado.at(4);
    r.outrosPrecos = achado.at(5) == "1";
    r.etiqueta = etiqueta;
    // The five digits from the eighth on are the amount in cents, and the quantity is worked back
    // from it: 2001234012508 carries 01250, or 12.50, which at a price of 25.00 gives 0.500. The
    // price test avoids a division by zero.
    if (etiqueta && r.preco > 0) {
        const double valor = codigo.mid(7, 5).toDouble() / 100;
        r.qtdeEtiqueta = ArredondarN(3, valor / r.preco);
    }
    return r;
}

// Changes the caller's item. For a label the total is recomputed here, while for other items the
// total that came in is kept as it is and only has to be above zero.
QString AcertarItemTroca(ItemTroca& item)
{
    if (item.etiqueta) {
        // The label's amount gave the quantity at the price; with no quantity the label's line is
        // one unit at the price.
        item.descontoUnitario = 0;
        item.total = TotalTroca(item.preco, item.qtde, 0, true);
        if (item.total == 0)
            item.total = item.preco;
    }
    if (item.total <= 0)
        return ", o valor da troca não pode ser menor ou igual a zero !!!";
    return {};
}

namespace {

// The dialog's discount is a unit's; the row keeps the line's, as every reader of the items takes
// it: what the quantity at the price lost to reach the line's total.
double DescontoLinhaTroca(const ItemTroca& item)
{
    // Without a unit discount the line's discount is 0, even if the total differs from price times
    // quantity.
    if (item.etiqueta || item.descontoUnitario == 0)
        return 0;
    // For example, 3 units at 10.00 with 0.50 off each have a total of 28.50, so the row keeps
    // 30.00 - 28.50 = 1.50.
    return Arredondar2(TruncarCasas(2, item.preco * item.qtde) - item.total);
}

} // namespace

QString LancarItemTroca(const ItemTroca& dado)
{
    // Works on a copy because the check below may rewrite the total and discount, and the row must
    // store the corrected values.
    ItemTroca item = dado;
    if (const QString recusa = AcertarItemTroca(item); !recusa.isEmpty())
        return recusa;
    // Descriptions and tax data are read again from the server's product record; the item supplies
    // only price, quantity, total and seller.
    const QStringList produto = LinhaCaixa(
        "select ifnull(Codigo,''),ifnull(CodigoFornecedor,''),ifnull(Descricao,''),ifnull(Detalhada,''),"
        "ifnull(classificacaofiscal,''),ifnull(Unidade,''),ifnull(icms,0),ifnull(reducaobase,0),"
        "ifnull(indic_arredondamento,''),ifnull(indic_producao,''),ifnull(tributaria,'') from estoque where "
        "codigo=" +
            ColocarAspas(item.codigo) + " and empresa=" + ColocarAspas(item.empresa) + " limit 0,1",
        ConexaoCaixaRede());
    if (produto.isEmpty())
        return ", código não encontrado !!!";
    // This list and valores are matched by position, so a column added to one needs its value at
    // the same place in the other.
    QStringList colunas{"empresa",
                        "Codigo",
                        "CodigoFornecedor",
                        "Descricao",
                        "Detalhada",
                        "classificacaofiscal",
                        "Unidade",
                        "Icms",
                        "ReducaoBase",
                        "indic_arrend_truc",
                        "indic_producao",
                        "SitTrib",
                        "Tipo",
                        "Comissao",
                        "VlComissao",
                        "Imprimiu",
                        "Vendedor",
                        "PrecoVenda",
                        "Qtde",
                        "VlDesconto",
                        "Total"};
    QStringList valores{ColocarAspas(item.empresa)};
    for (int i = 0; i < 6; ++i)
        valores << ColocarAspas(produto.at(i));
    valores << ValorSql(produto.at(6).toDouble()) << ValorSql(produto.at(7).toDouble())
            << ColocarAspas(produto.at(8)) << ColocarAspas(produto.at(9)) << ColocarAspas(produto.at(10))
            << "'D'"
            << "0"
            << "0"
            << "'T'" << ColocarAspas(item.vendedor) << ValorSql(item.preco) << ValorSql(item.qtde)
            << ValorSql(DescontoLinhaTroca(item)) << ValorSql(item.total);
    // A recno chosen beforehand is stored explicitly, since posting finds an item's grid movements
    // by the machine code followed by this number. Otherwise the column is left out of the insert.
    if (item.recno > 0) {
        colunas.prepend("recno");
        valores.prepend(QString::number(item.recno));
    }
    ExecutarCaixa("insert into " + TabelaItensCaixa() + " (" + colunas.join(',') + ") values (" +
                      valores.join(',') + ")",
                  ConexaoCaixaLocal());
    return {};
}

// Returns the number of the return document, or an empty string when there is no 'D' row to post.
// The local rows are only read, so calling again while they are still there would post them a
// second time.
QString LancarTrocaMercadoria(const QString& vendedor, const QString& cliente, const QString& ordem,
                              const QString& numeroVenda, const QString& empresa)
{
    Connection& local = *ConexaoCaixaLocal();
    Connection& rede = *ConexaoCaixaRede();
    QString colunaOrdem = ordem.trimmed();
    static const QStringList ordensTroca{"recno", "codigo", "descricao", "codigofornecedor"};
    // The order column is joined into the SQL as bare text, so only the four listed names pass;
    // others, blank included, fall back to recno.
    if (!ordensTroca.contains(colunaOrdem, Qt::CaseInsensitive))
        colunaOrdem = "recno";
    const ResultSet devolvidos =
        local.query("select recno,ifnull(EmpresaBaixa,''),Codigo,ifnull(qtde,0),ifnull(Total,0),Descricao,"
                    "CodigoFornecedor,Detalhada,ClassificacaoFiscal,ifnull(PrecoVenda,0),ifnull(Icms,0),"
                    "ifnull(reducaobase,0),ifnull(Desconto,0),ifnull(Acrescimo,0),ifnull(VlDesconto,0),"
                    "ifnull(VlAcrescimo,0),SitTrib,Unidade from " +
                    TabelaItensCaixa() + " where Tipo='D' order by " + colunaOrdem);
    if (devolvidos.rows.empty())
        return {};
    const QString hoje = ColocarAspas(DataHoje().toString("yyyy-MM-dd"));
    return RunInTransaction(rede, [&] {
        QString numero;
        // The number is obtained before the loop because the rows written below, and the grid and
        // serial updates, all carry it.
        ProximoNumeroDocumento(empresa, "DV", "venda", {}, numero);
        const bool temGrade = ExisteCaixa("select recno from grade limit 0,1", &rede);
        const bool temSerie = ExisteCaixa("select recno from serie limit 0,1", &rede);
        Dinheiro credito;
        for (const auto& l : devolvidos.rows) {
            // Both helpers read a column by its position in the select above: t turns a null into
            // empty text, and v turns the text into an SQL number.
            auto t = [&](int i) { return l[i].value_or(QString()); };
            auto v = [&](int i) { return ValorSql(t(i).toDouble()); };
            credito += Dinheiro::deDouble(t(4).toDouble());
            // A blank EmpresaBaixa puts the goods into the stock of the sale's company. A product
            // left out by the type condition keeps its balance, yet its line and credit are still
            // recorded.
            const QString baixa = t(1).trimmed().isEmpty() ? empresa : t(1);
            // The returned goods go back on the server in one statement, so two returns of the
            // same product at once both count.
            rede.execute("update estoque set saldo=ifnull(saldo,0)+" + v(3) +
                         " where empresa=" + ColocarAspas(baixa) + " and codigo=" + ColocarAspas(t(2)) +
                         " and " + TiposDevolvidosNaTroca);
            // What is recorded differs from the company used for the stock: blank becomes the
            // sale's company, the same company in any letter case becomes empty, and a different
            // one is kept.
            const QString empresaBaixa = t(1).trimmed().isEmpty()                          ? empresa
                                         : t(1).compare(empresa, Qt::CaseInsensitive) == 0 ? QString()
                                                                                           : t(1);
            rede.execute(
                "insert into vendadet (Numero,maquina,Empresa,Data,Codigo,Tipo,Descricao,CodigoFornecedor,"
                "Detalhada,ClassificacaoFiscal,PrecoVenda,Total,Icms,reducaobase,Qtde,Desconto,Acrescimo,"
                "VlDesconto,VlAcrescimo,SitTrib,Unidade,Vendedor,indic_arrend_truc,indic_producao,"
                "EmpresaBaixa) values (" +
                ColocarAspas(numero) + "," + ColocarAspas(CodigoMaquina) + "," + ColocarAspas(empresa) + "," +
                hoje + "," + ColocarAspas(t(2)) + ",'7'," + ColocarAspas(t(5)) + "," + ColocarAspas(t(6)) +
                "," + ColocarAspas(t(7)) + "," + ColocarAspas(t(8)) + "," + v(9) + "," + v(4) + "," + v(10) +
                "," + v(11) + "," + v(3) + "," + v(12) + "," + v(13) + "," + v(14) + "," + v(15) + "," +
                ColocarAspas(t(16)) + "," + ColocarAspas(t(17)) + "," + ColocarAspas(vendedor) + ",'T','P'," +
                ColocarAspas(empresaBaixa) + ")");
            if (temGrade) {
                // Must be read before another insert on this connection, which would replace the
                // id. Until now the movements pointed to a provisional key, such as 0312 for
                // machine 03 and local row 12; here they move to the final row.
                const QString item = QString::number(rede.lastInsertId());
                rede.execute("update grademovimento set id_vendadet=" + ColocarAspas(item) +
                             ",numero=" + ColocarAspas(numero) +
                             " where id_vendadet=" + ColocarAspas(CodigoMaquina + t(0)) + " and tipo='7'");
            }
            if (temSerie && !t(6).trimmed().isEmpty())
                rede.execute("update serie set numero=" + ColocarAspas(numero) +
                             " where empresa=" + ColocarAspas(empresa) + " and codigo=" + ColocarAspas(t(2)) +
                             " and codigobarra=" + ColocarAspas(t(6)));
        }
        // The header's total is the sum of the line totals gathered in the loop, so it has to come
        // after it. Its placa column holds the number of the sale.
        rede.execute(
            "insert into venda (Numero,maquina,Empresa,Cliente,Data,Tipo,Operador,Total,placa,Vendedor) "
            "values (" +
            ColocarAspas(numero) + "," + ColocarAspas(CodigoMaquina) + "," + ColocarAspas(empresa) + "," +
            ColocarAspas(cliente) + "," + hoje + ",'7'," + ColocarAspas(NomeUsuario.trimmed()) + "," +
            ColocarAspas(ValorSql(credito.paraDouble())) + "," + ColocarAspas(numeroVenda) + "," +
            ColocarAspas(vendedor) + ")");
        // The credit enters the cash table as a positive value. DataEmissao uses the same date as
        // the other rows, while DataHoraEmissao takes the computer's clock.
        rede.execute("insert into caixa (NumeroCaixa,DataEmissao,Empresa,Cliente,Documento,Valor,Operador,"
                     "DataHoraEmissao,FormaPagamento) values (" +
                     ColocarAspas(CodigoMaquina) + "," + hoje + "," + ColocarAspas(empresa) +
                     ",'Pramvex Plus'," + ColocarAspas(numero) + "," +
                     ColocarAspas(ValorSql(credito.paraDouble())) + "," + ColocarAspas(NomeUsuario) + "," +
                     ColocarAspas(QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss")) +
                     ",'( # ) Troca de Mercadoria')");
        // Completes the link in the other direction, from sale to return. The sale must already be
        // in venda, or this update matches no row.
        rede.execute("update venda set placa=" + ColocarAspas(numero) +
                     " where Numero=" + ColocarAspas(numeroVenda) + " and Empresa=" + ColocarAspas(empresa));
        return numero;
    });
}

// Returned rows ('D') and rows marked 'E' do not count as sold, so a till holding only returns is
// refused, as is an empty one, whose sum is 0.
QString RecusaTrocaCaixa()
{
    // Sold as the sale's total counts it: an item without a kind or a print mark is sold too.
    const double vendido = ValorCaixa("select ifnull(sum(total),0) from " + TabelaItensCaixa() +
                                          " where ifnull(tipo,'')<>'D' and ifnull(imprimiu,'')<>'E'",
                                      ConexaoCaixaLocal())
                               .toDouble();
    if (vendido == 0)
        return ", faça a saída do produto primeiro, depois lance o produto devolvido !!!";
    if (ConfigLocalAtiva("emitircfesatfinalvenda"))
        return ", o CFe-SAT não contempla troca de produtos!\nLance uma devolução de cliente para registrar "
               "a "
               "entrada de produtos!";
    return {};
}
