/*
 * Turns the sale open at the counter into a quote, brings a pre-sale back into the counter, and
 * answers the small lookups the counter screen makes about products, customers and numbers. The
 * sale under way is read from this machine's local tables, while quotes, pre-sales, products and
 * customers are on the network connection. Writing a quote reads the local items first and then
 * replaces or inserts the network rows in one transaction. A capture runs the other way: the items
 * are taken in first, and the shared rows are deleted afterwards. Texts put into the SQL go
 * through ColocarAspas or ListaAspas.
 */
#include "counter/orcamento_balcao.h"

#include "checkout/caixa_db.h"
#include "checkout/captura_balcao.h"
#include "checkout/consultas_caixa.h"
#include "checkout/entrada_caixa.h"
#include "checkout/figura_caixa.h"
#include "core/business/credito_cliente.h"
#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

// Reads the percentage from the salesperson's row and applies it to the total. A text that is not
// a number converts to 0, so the commission is then 0 as well. The percentage is handed back
// through the pointer when the caller gives one; the quote stores both.
double ComissaoOrcamento(const QString& empresa, const QString& vendedor, double total, double* percentual)
{
    const QString texto =
        ValorCaixa("select Percentual from vendedor where Empresa=" + ColocarAspas(empresa) +
                       " and Nome=" + ColocarAspas(vendedor.trimmed()) + " limit 0,1",
                   ConexaoCaixaRede());
    const double p = texto.toDouble();
    if (percentual)
        *percentual = p;
    // Worked out exactly and rounded once at the cent, halves up (10% of 26,75 is 2,68).
    return RazaoMeioAcima(Dinheiro::deDouble(total), Dinheiro::deDouble(p), Dinheiro::deInteiro(100), 2)
        .paraDouble();
}

// One line of type 'D' is enough to refuse. The query looks at the type alone, so the cancelled
// mark of a line plays no part here.
bool RecusarOrcamentoComDevolucao()
{
    if (!ExisteCaixa("select recno from " + TabelaItensCaixa() + " where tipo='D' limit 0,1",
                     ConexaoCaixaLocal()))
        return false;
    MostrarMensagem(
        ComUsuario(", não é permitido gerar orçamento com itens devolvidos use opção enviar para o "
                   "caixa !!! Verifique !!!"),
        "Atenção", "ERRO");
    return true;
}

QString GerarOrcamentoBalcao(const OrcamentoBalcao& o)
{
    Connection& rede = *ConexaoCaixaRede();
    Connection& local = *ConexaoCaixaLocal();
    const QString itensBalcao = TabelaItensCaixa();
    // Checked before the items are read or anything is written, so a refusal leaves the sale and
    // the stored quotes as they were.
    if (RecusarOrcamentoComDevolucao())
        return {};
    // The code below addresses these columns by position, from 0 to 20: 8 is the total, 19 the
    // cancelled mark, 20 the document number. A column added in the middle would shift the values
    // written to the quote, so new ones belong at the end. The newest item comes first because of
    // the descending order.
    const ResultSet itens = local.query(
        "select "
        "ifnull(QtdeRelacionada,0),ifnull(EmpresaBaixa,''),Codigo,Descricao,CodigoFornecedor,Detalhada,"
        "ClassificacaoFiscal,ifnull(PrecoVenda,0),ifnull(Total,0),ifnull(Icms,0),ifnull(Qtde,0),ifnull("
        "Desconto,0),"
        "ifnull(Acrescimo,0),ifnull(VlDesconto,0),ifnull(VlAcrescimo,0),SitTrib,Unidade,ifnull(Comissao,0),"
        "ifnull(vlComissao,0),ifnull(Imprimiu,''),ifnull(numero,'') from " +
        itensBalcao + " order by recno desc");
    const QStringList registro =
        LinhaCaixa("select ifnull(DESCONTO,0) from " + TabelaRegistroCaixa() + " limit 0,1", &local);
    const Dinheiro desconto = registro.isEmpty() ? Dinheiro() : Dinheiro::deDouble(registro.at(0).toDouble());
    // The lines' totals are summed exactly.
    Dinheiro totalBalcao;
    // Lines marked "E" are left out, by the same test that skips them when the quote's lines are
    // written. The two must agree, or the commission would rest on goods the quote does not hold.
    for (const auto& l : itens.rows)
        if (l[19].value_or(QString()) != "E")
            totalBalcao += Dinheiro::deDouble(l[8].value_or("0").toDouble());
    // The caller's number wins. Without one, the number kept on the newest item is taken, so a
    // sale that came from a document still finds it.
    QString numero = o.numeroAtual.trimmed();
    if (numero.isEmpty() && !itens.rows.empty())
        numero = itens.rows.front()[20].value_or(QString()).trimmed();
    // A known number is reused unless the caller asks for a new one; with no number at all a new
    // one is drawn.
    const bool reusar = !numero.isEmpty() && !o.novoNumero;
    double percentual = 0;
    // The commission rests on the lines before the sale's discount: with items of 80,00, a
    // discount of 5,00 and 10%, it is 8,00, not 7,50. When the commission goes by product, the
    // header takes 0 for both figures and the lines carry their own.
    const double comissao =
        o.comissaoProduto ? 0
                          : ComissaoOrcamento(o.empresa, o.vendedor, totalBalcao.paraDouble(), &percentual);
    if (o.comissaoProduto)
        percentual = 0;
    const QString hoje = ColocarAspas(DataHoje().toString("yyyy-MM-dd"));
    // From here on the writes go to the network connection alone. Header, lines, total and grid
    // movements succeed or fail together, and the number used is what the function returns.
    return RunInTransaction(rede, [&] {
        QString n = numero;
        if (!reusar)
            ProximoNumeroDocumento(o.empresa, "OR", "os", {}, n);
        // Company and number together pick the quote, so the same number under another company is
        // not touched.
        const QString chave = " where empresa=" + ColocarAspas(o.empresa) + " and numero=" + ColocarAspas(n);
        if (reusar) {
            // The old header and lines go before the new ones are inserted; otherwise a reused
            // number would hold both sets of lines.
            rede.execute("delete from os" + chave);
            rede.execute("delete from osdet" + chave);
        }
        // The total goes in as 0 and is filled in after the loop, once the lines written have been
        // summed.
        rede.execute("insert into os (Numero,tiposervico,Data,Empresa,maquina,Cliente,Operador,Tipo,vendedor,"
                     "descontototal,Total,comissao,vlcomissao) values (" +
                     ListaAspas({n, o.tipoPreco}) + "," + hoje + "," +
                     ListaAspas({o.empresa, CodigoMaquina, o.cliente.trimmed(), NomeUsuario.trimmed(), "3",
                                 o.vendedor.trimmed(), ValorSql(desconto.paraDouble())}) +
                     ",'0'," + ValorSql(percentual) + "," + ValorSql(comissao) + ")");
        int sequencia = 0;
        Dinheiro total;
        for (const auto& l : itens.rows) {
            auto t = [&](int i) { return l[i].value_or(QString()); };
            auto v = [&](int i) { return ValorSql(t(i).toDouble()); };
            if (t(19) == "E")
                continue;
            total += Dinheiro::deDouble(t(8).toDouble());
            // The production and rounding marks and the fiscal nature come from the product's own
            // row, not from the counter's item. A product missing for this company leaves the
            // three texts empty and its line is still written.
            const QStringList produto = LinhaCaixa(
                "select ifnull(indic_producao,''),ifnull(indic_arredondamento,''),ifnull(natureza,'') from "
                "estoque "
                "where codigo=" +
                    ColocarAspas(t(2)) + " and empresa=" + ColocarAspas(o.empresa) + " limit 0,1",
                &rede);
            auto p = [&](int i) { return produto.isEmpty() ? QString() : produto.at(i); };
            // Columns and values pair up by position, so both lists must change together. The last
            // value is a running number from 1 that goes into lucropresumido. Cancelled lines use
            // up no number, and 1 belongs to the newest item because of the query's order.
            rede.execute(
                "insert into osdet (Numero,Empresa,QtdeRelacionada,empresabaixa,Maquina,Data,Codigo,Tipo,"
                "Descricao,CodigoFornecedor,Detalhada,natureza,ClassificacaoFiscal,PrecoVenda,Total,Icms,"
                "Qtde,Desconto,Acrescimo,VlDesconto,VlAcrescimo,SitTrib,Unidade,comissao,vlcomissao,"
                "indic_producao,indic_arrend_truc,Vendedor,lucropresumido) values (" +
                ListaAspas({n, o.empresa}) + "," + v(0) + "," + ListaAspas({t(1), CodigoMaquina}) + "," +
                hoje + "," + ListaAspas({t(2), "3", t(3), t(4), t(5), p(2), t(6)}) + "," + v(7) + "," + v(8) +
                "," + v(9) + "," + v(10) + "," + v(11) + "," + v(12) + "," + v(13) + "," + v(14) + "," +
                ListaAspas({t(15), t(16)}) + "," + v(17) + "," + v(18) + "," +
                ListaAspas({p(0), p(1), o.vendedor.trimmed(), QString::number(++sequencia)}) + ")");
        }
        // The discount comes off once, on the header: lines of 50,00 and 30,00 with a discount of
        // 5,00 give 75,00.
        rede.execute("update os set total=" + ValorSql((total - desconto).paraDouble()) + chave);
        // Grid movements of the open sale carry the machine code in the first two characters of
        // id_vendadet. That prefix gives way to the quote's number and the rest stays: on machine
        // "01", "0115" under "OR-00000123/24" becomes "OR-00000123/2415". The update has to follow
        // the numbering, since it needs the final number.
        rede.execute("update grademovimento set id_vendadet=concat(" + ColocarAspas(n) +
                     ",trim(substring(id_vendadet,3,11))),numero=" + ColocarAspas(n) +
                     ",tipo=3 where substring(id_vendadet,1,2)=" + ColocarAspas(CodigoMaquina));
        return n;
    });
}

// Builds a full number from the short form people type. A text with "OR" in it, in either case,
// comes back trimmed and otherwise untouched. The padding fills up to eight digits and never cuts,
// so a longer number keeps its digits.
QString NormalizarNumeroPreVenda(const QString& digitado, const QString& numeroCaixa, const QDate& hoje)
{
    const QString texto = digitado.trimmed();
    if (texto.contains("OR", Qt::CaseInsensitive))
        return texto;
    // The suffix for a number typed without a slash. A blank till number falls back on the year,
    // so a date in 2024 gives "24".
    const QString sufixo =
        numeroCaixa.trimmed().isEmpty() ? hoje.toString("yyyy").mid(2, 2) : numeroCaixa.trimmed();
    const int barra = texto.indexOf('/');
    if (barra < 0)
        return "OR-" + QString::number(TextoParaInteiro(texto)).rightJustified(8, '0') + "/" + sufixo;
    // At most two characters after the slash are kept, and the till number and the date play no
    // part here.
    return "OR-" + QString::number(TextoParaInteiro(texto.left(barra))).rightJustified(8, '0') + "/" +
           texto.mid(barra + 1, 2);
}

bool CapturarPreVendaNoBalcao(TCaixaDb& caixa, const QString& empresa, const QString& numero)
{
    // A capture that is refused ends here, before the local row is changed or the pre-sale is
    // deleted.
    if (!CapturarPreVenda(caixa, empresa, numero, true))
        return false;
    // The instalment lines come back to the pre-sale panel with the layout.
    ExecutarCaixa("update " + TabelaRegistroCaixa() + " set obs=" + ColocarAspas(caixa.venda.memoPagamento),
                  ConexaoCaixaLocal());
    // The shared rows are deleted after the items have reached the counter; the other order could
    // lose the pre-sale if the capture failed.
    Connection& rede = *ConexaoCaixaRede();
    RunInTransaction(rede, [&] {
        const QString chave =
            " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
        // The lines go by company and number. The header must also carry this machine's code, so a
        // pre-sale claimed by another machine keeps its header.
        rede.execute("delete from ittrans" + chave);
        rede.execute("delete from transito" + chave + " and CapturaMaquina=" + ColocarAspas(CodigoMaquina));
    });
    return true;
}

// Tries three lookups in turn and stops at the first that finds a row, so an internal code wins
// over an equal supplier code, and both win over a reference barcode.
ProdutoBuscaRapida BuscarProdutoRapido(const QString& digitado, const QString& empresa,
                                       const QString& cliente)
{
    Connection* rede = ConexaoCaixaRede();
    // The price columns follow the list numbers: positions 2 to 5 are lists 1 to 4. The price is
    // picked by that position further down, so their order must stay.
    const QString colunas = "select estoque.codigo,ifnull(estoque.descricao,''),ifnull(precovenda,0),"
                            "ifnull(precopromocao,0),ifnull(precorevenda,0),ifnull(precopromocaorevenda,0),"
                            "ifnull(estoque.grupo,'') from estoque";
    // Starts with "and", so it has to follow a where clause in each of the three queries.
    const QString daEmpresa = " and estoque.empresa=" + ColocarAspas(empresa) + " limit 0,1";
    QStringList l = LinhaCaixa(colunas + " where codigo=" + ColocarAspas(digitado) + daEmpresa, rede);
    if (l.isEmpty())
        l = LinhaCaixa(colunas + " where codigofornecedor=" + ColocarAspas(digitado) + daEmpresa, rede);
    // Filled only by the third lookup. The dialog passes it on when the product is transferred, to
    // use that barcode up.
    QString referencia;
    if (l.isEmpty()) {
        l = LinhaCaixa(
            colunas +
                " inner join estoquereferencia on estoque.recno=estoquereferencia.id_estoque where "
                "estoquereferencia.codigobarra=" +
                ColocarAspas(digitado) + daEmpresa,
            rede);
        if (!l.isEmpty())
            referencia = digitado;
    }
    if (l.isEmpty())
        return {};
    int lista = int(ValorCaixa("select ifnull(preco,0) from cliente where fantasia=" + ColocarAspas(cliente) +
                                   " limit 0,1",
                               rede)
                        .toDouble());
    // Lists other than 2, 3 and 4 become list 1: a customer with 0 or 7 gets the sale price.
    if (lista < 2 || lista > 4)
        lista = 1;
    // As the price choice answers for a list: a product with none of the other three prices is sold
    // at its sale price on every list, never for nothing.
    const bool soPrecoVenda = l.at(3).toDouble() == 0 && l.at(4).toDouble() == 0 && l.at(5).toDouble() == 0;
    // List 3 reads position 4, the resale price; list 1 reads position 2, the sale price.
    const double preco = l.at(soPrecoVenda ? 2 : 1 + lista).toDouble();
    return {l.at(0), l.at(1), preco, FiguraDoGrupoDescrito(l.at(6)), referencia};
}

void UsarReferenciaBuscada(const QString& referencia)
{
    try {
        ExcluirReferencia(referencia);
    } catch (const std::exception&) {
        // The product goes to the sale all the same; the barcode stays for the next search.
    }
}

// A serial row whose code is blank counts as no match, so the typed text comes back in that case
// too.
QString CodigoPorNumeroSerie(const QString& digitado, const QString& empresa)
{
    const QString codigo = ValorCaixa("select codigo from serie where Empresa=" + ColocarAspas(empresa) +
                                          " and CodigoBarra=" + ColocarAspas(digitado) + " limit 0,1",
                                      ConexaoCaixaRede());
    return codigo.trimmed().isEmpty() ? digitado : codigo;
}

// A blank number answers false without a query. The search goes by number alone, without the
// company.
bool NumeroBalcaoExiste(const QString& numero)
{
    return !numero.trimmed().isEmpty() && ExisteCaixa("select recno from transito where Numero=" +
                                                          ColocarAspas(numero.trimmed()) + " limit 0,1",
                                                      ConexaoCaixaRede());
}

// Both the type and the "OR" prefix must match, because the number's kind is tested apart from the
// row's type.
bool ExisteOrcamentoPendente(const QString& empresa)
{
    return ExisteCaixa("select recno from os where empresa=" + ColocarAspas(empresa) +
                           " and tipo='3' and substring(numero,1,2)='OR' limit 0,1",
                       ConexaoCaixaRede());
}

// Form and amount pair up by index, and the shorter list ends the loop. The match is a
// case-sensitive search inside the setting's text, so "CARTAO" is also found in "CARTAO DEBITO".
// Blank forms are skipped because an empty text is contained in any text.
bool FormaListadaComValor(const QString& lista, const QStringList& formas, const QList<double>& valores)
{
    if (lista.trimmed().isEmpty())
        return false;
    for (int i = 0; i < formas.size() && i < valores.size(); ++i)
        if (!formas.at(i).trimmed().isEmpty() && lista.contains(formas.at(i).trimmed()) && valores.at(i) > 0)
            return true;
    return false;
}

bool ClientePessoaFisica(const QString& cliente)
{
    const QStringList c = LinhaCaixa(
        "select ifnull(cgc,'') from cliente where fantasia=" + ColocarAspas(cliente) + " limit 0,1",
        ConexaoCaixaRede());
    // A customer without a row is not counted as a private person, unlike one whose number is
    // blank.
    if (c.isEmpty())
        return false;
    QString digitos;
    for (const QChar ch : c.at(0))
        if (ch.isDigit())
            digitos += ch;
    // Looks at the first three digits once points and dashes are gone. No digits at all gives 0
    // and counts as a private person, and so does a number starting "000"; "12.345" gives 123 and
    // does not.
    return digitos.left(3).toLongLong() == 0;
}

ClienteBalcao LerClienteBalcao(const QString& cliente)
{
    ClienteBalcao c;
    c.preco = int(ValorCaixa("select ifnull(preco,0) from cliente where fantasia=" + ColocarAspas(cliente) +
                                 " limit 0,1",
                             ConexaoCaixaRede())
                      .toDouble());
    QString resumo;
    // Called for what it leaves in the two shared credit texts, which the next lines read, so it
    // must run first. The summary it also takes is not used here.
    SaldoLimiteCredito(cliente, resumo);
    c.limite = TextoParaValor(LimiteCreditoTexto);
    // The decimal point becomes a comma before the text is read as an amount, so "150.50" goes in
    // as "150,50".
    c.disponivel = TextoParaValor(QString(SaldoCreditoTexto).replace('.', ','));
    return c;
}

// Picks the salesperson first and then stores it with the customer in one update, so the local row
// does not pair a new customer with the salesperson of the one before. The update has no where
// clause and covers the whole local table.
QString GravarClienteBalcao(const QString& cliente, const QString& vendedor)
{
    QString escolhido = vendedor;
    if (ConfigAtiva("caixausarvendedorcliente")) {
        const QString doCliente =
            ValorCaixa("select ifnull(vendedor,'') from cliente where fantasia=" + ColocarAspas(cliente) +
                           " limit 0,1",
                       ConexaoCaixaRede())
                .trimmed();
        if (!doCliente.isEmpty())
            escolhido = doCliente;
    }
    // The row keeps the sale's salesperson, so a sale resumed after an abnormal end carries the one
    // the screen showed.
    ExecutarCaixa("update " + TabelaRegistroCaixa() + " set vendedor=" + ColocarAspas(escolhido) +
                      ",cliente=" + ColocarAspas(cliente),
                  ConexaoCaixaLocal());
    return escolhido;
}
