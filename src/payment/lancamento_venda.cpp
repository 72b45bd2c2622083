/*
 * Posts the sale held in the workstation's checkout tables to the network database as one
 * transaction. LancarVendaCaixa reads the items and serials into memory, opens the transaction and
 * hands them to LancamentoVenda::executar, which writes the header, transfers, items, receivables
 * and cash rows in that order. A LancamentoRecusado or SqlError thrown on the way ends the
 * transaction and comes back as text in the result. The workstation's own tables are changed only
 * after the commit. The remaining functions work out payment documents and plan headers, and store
 * or reset the payment data of the checkout.
 */
#include "payment/lancamento_venda.h"

#include "checkout/consultas_caixa.h"

#include "core/business/cartao.h"
#include "core/business/dinheiro.h"
#include "core/business/fidelidade.h"
#include "core/config/settings.h"
#include "core/documents/impostos_movimento.h"
#include "core/documents/materia_prima.h"
#include "core/documents/movement_writers.h"
#include "core/documents/pis_cofins.h"
#include "core/documents/stock_postings.h"
#include "core/documents/tributacao_item.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <algorithm>
#include <stdexcept>

namespace {
// A step that ends the posting with nothing of it kept; its text is for the caller to show.
struct LancamentoRecusado : std::runtime_error
{
    // The text is kept as UTF-8 inside runtime_error, and LancarVendaCaixa turns it back with
    // fromUtf8, so accented messages survive the trip. doBonus is set only for the refusal that
    // comes from GastarBonus.
    explicit LancamentoRecusado(const QString& texto, bool doBonus = false)
        : std::runtime_error(texto.toStdString()), bonus(doBonus)
    {}
    bool bonus; // the loyalty bonus does not cover row 2
};

// Quantities handed over as text to the stock and movement routines have four decimals and a
// decimal comma: 1.5 becomes "1,5000". Values placed straight into an SQL statement go through
// ValorSql instead.
QString TextoQtdeLancamento(double q)
{
    return QString::number(q, 'f', 4).replace('.', ',');
}

// One row of the checkout items, detached from its dataset so that it can be read several times
// during the posting. Lookups must use lower-case column names, as the keys are lowered on
// reading; a column that is absent reads as an empty text or as 0.
struct ItemCheckout
{
    QHash<QString, QString> c; // columns by lower-case name
    QString s(const char* nome) const { return c.value(QString::fromLatin1(nome)); }
    // The numbers are read as the fields show them, with the decimal comma ("18,9").
    double v(const char* nome) const
    {
        return c.value(QString::fromLatin1(nome)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
};

// Copies the whole item table in recno order, which is then the order in which the sale's rows are
// written. An empty table gives an empty list, and executar then writes no header and no items.
QList<ItemCheckout> LerItensCheckout()
{
    Dataset ds(ConexaoCaixaLocal());
    ds.setSql("select * from " + TabelaItensCaixa() + " order by recno");
    ds.open();
    QList<ItemCheckout> itens;
    for (ds.first(); !ds.eof(); ds.next()) {
        ItemCheckout it;
        for (int i = 0; i < ds.fieldCount(); ++i)
            it.c.insert(ds.field(i).name().toLower(), ds.field(i).asString());
        itens << it;
    }
    return itens;
}

// A serial number collected at the checkout. registro holds the recno of the item it was collected
// for, while recno is the serial row's own key, used to delete it once the sale is committed.
struct SerialCheckout
{
    QString recno, codigo, registro, barras;
};

QList<SerialCheckout> LerSeriaisCheckout()
{
    QList<SerialCheckout> r;
    Dataset ds(ConexaoCaixaTmp());
    ds.setSql("select recno,codigo,registro,codigofornecedor from " + TabelaSerialCaixa() +
              " order by codigofornecedor");
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
        r << SerialCheckout{ds.fieldByName("recno").asString(), ds.fieldByName("codigo").asString(),
                            ds.fieldByName("registro").asString(),
                            ds.fieldByName("codigofornecedor").asString()};
    return r;
}

// Holds the state of a single posting, so a new object is made for each sale. It keeps references
// to the request and to the connection, and both must outlive it. executar is the only entry
// point; the private steps rely on the order it calls them in.
class LancamentoVenda
{
public:
    LancamentoVenda(const PedidoLancamentoVenda& p, Connection& rede) : p_(p), rede_(rede) {}

    QString executar(const QList<ItemCheckout>& itens, const QList<SerialCheckout>& seriais, double T,
                     double R);
    bool comItens() const { return comItens_; }

private:
    // Statements sent from here go through rede_, the connection the transaction was opened on.
    // One sent through another connection would stay behind after a rollback.
    void exec(const QString& sql) { ExecutarCaixa(sql, &rede_); }
    QString q(const QString& t) const { return ColocarAspas(t); }
    void lancarCabecalho(const QString& n, double T, double R);
    void lancarPlanoDetalhado(const QString& n);
    void lancarTransferencias(const QString& n, const QList<ItemCheckout>& itens);
    void lancarItens(const QString& s, const QList<ItemCheckout>& itens, const QList<SerialCheckout>& seriais,
                     double R);
    void lancarRecPag(QString& s);
    void lancarCaixa(const QString& s, const QString& tipo, double valor, double& descontoLido);

    const PedidoLancamentoVenda& p_;
    Connection& rede_;
    // The exchange amount given to executar, kept for lancarCaixa, which does not receive it as a
    // parameter.
    double devolvido_ = 0;
    bool comItens_ = false;
    // hoje_ and agora_ are filled once, when the object is built, so the header, items,
    // receivables and cash rows of a sale carry the same date and time however long the posting
    // takes.
    QString hoje_ = DataSql(DataServidorTexto);
    QString agora_ = DataHoraSql(DataHoraServidorTexto);
};

// Writes the venda row. The commission is put on the header only when it is not worked out by
// product and the seller has a percentage; otherwise both commission columns stay at 0 and
// lancarItens may fill them on the items.
void LancamentoVenda::lancarCabecalho(const QString& n, double T, double R)
{
    QString obs;
    if (p_.envelopeObriga && !p_.envelope.trimmed().isEmpty())
        obs += "  Envelope (" + p_.envelope + ")";
    // The receipt's observation, as brought (a delivery's reference) or as typed, is kept with
    // the sale: the notes printed from the header show it.
    if (!p_.observacaoCupom.trimmed().isEmpty())
        obs += "(" + p_.observacaoCupom.trimmed() + ")";
    const double perc = ValorCaixa("select percentual from vendedor where nome=" + q(p_.vendedor) +
                                       " and empresa=" + q(p_.empresa) + " limit 0,1",
                                   &rede_)
                            .toDouble();
    if (R > 0)
        obs += (p_.numeroBalcao.trimmed().isEmpty()
                    ? "Houve Troca de " + SimboloMoeda + " "
                    : "Houve Troca[" + p_.numeroBalcao + "] de " + SimboloMoeda + " ") +
               ValorTela(R) + " (Comissão Sobre Saldo).";
    // The commission is paid on what is left after the discount and the exchange, never on a
    // negative amount. With items of 200, a discount of 10, an exchange of 40 and 5 percent, the
    // base is 150 and the commission 7,50.
    const double base = std::max(T - p_.desconto - R, 0.0);
    double comissao = 0, vlComissao = 0;
    if (!p_.comissaoProduto && perc > 0) {
        comissao = perc;
        vlComissao =
            RazaoMeioAcima(Dinheiro::deDouble(base), Dinheiro::deDouble(perc), Dinheiro::deInteiro(100), 2)
                .paraDouble();
    }
    // The programme's rows of the captured sale, by its number alone: the request is mostly made
    // at the counter, on another workstation, and the payment confirmed and closed these very rows
    // by that number; bound to this machine they would never learn the sale they were sold in.
    if (p_.farmaciaVisivel)
        exec("update farmaciapopular set numero=" + q(n) + " where empresa=" + q(p_.empresa) +
             " and numero=" + q(p_.numeroBalcao));
    // The discount is capped at the items' total and the total is floored at zero: items of 50
    // with a discount of 60 are stored as discount 50 and total 0. The exchange is not taken off
    // the total; it goes to totaltroca on its own.
    exec("insert into venda "
         "(Numero,emissao,natureza,serie,Empresa,maquina,Cliente,Data,Tipo,Operador,descontototal,"
         "Total,comissao,vlcomissao,observacao,placa,CupomFiscal,modelo,Vendedor,totaltroca) VALUES (" +
         q(n) + "," + agora_ + "," + q(p_.natureza) + ",''," + q(p_.empresa) + "," + q(CodigoMaquina) + "," +
         q(p_.cliente) + "," + hoje_ + ",'1'," + q(NomeUsuario.trimmed()) + "," +
         ValorSql(std::min(p_.desconto, T)) + "," + ValorSql(std::max(T - p_.desconto, 0.0)) + "," +
         ValorSql(comissao) + "," + ValorSql(vlComissao) + "," + q(TirarCaracteresSql(obs)) + "," +
         q(p_.numeroBalcao) + ",'',''," + q(p_.vendedor) + "," + ValorSql(R) + ")");
}

// The plan laid out before the unit, posted on the header just written; a discount given on the
// plan screen lands on the header too.
void LancamentoVenda::lancarPlanoDetalhado(const QString& n)
{
    // The plan must have been filled in before the posting starts, because nothing can be asked of
    // the user inside the transaction. Throwing here also undoes the header that was just written.
    if (!p_.planoDetalhado)
        throw LancamentoRecusado(NomeUsuario +
                                 ", você não lançou o pagamento detalhado portanto o sistema não poderá "
                                 "liberar a venda enquanto você não completar a operação !!!");
    // Works on a copy, since the request is constant and the plan only now learns the number and
    // the company of the header it belongs to.
    LancamentoPlano l = *p_.planoDetalhado;
    l.numero = n;
    l.empresaCabecalho = p_.empresa;
    // Without a discount from the plan screen the header keeps the discount and total written by
    // lancarCabecalho. The small margin keeps a rounding residue from counting as a discount.
    if (l.descontoTotal > 0.001)
        exec("update venda set descontototal=" + ValorSql(l.descontoTotal) + ",total=" +
             ValorSql(l.totalDocumento) + " where numero=" + q(n) + " and empresa=" + q(p_.empresa));
    const ResultadoLancamento r = LancarPlano(rede_, l);
    // A message that starts with a comma is written to follow the user's name, so the name is put
    // before it; other messages are shown as they come.
    if (!r.lancado)
        throw LancamentoRecusado((r.mensagem.startsWith(',') ? NomeUsuario : QString()) + r.mensagem);
}

// Handles the items whose stock leaves another company (empresabaixa). For each such company it
// writes two movements, an entry of type 4 in the selling company and an exit of type 5 in the
// supplying one, and puts each of that company's items in both. With items taken from two other
// companies, four headers are written.
void LancamentoVenda::lancarTransferencias(const QString& n, const QList<ItemCheckout>& itens)
{
    QStringList outras;
    for (const ItemCheckout& it : itens) {
        const QString baixa = it.s("empresabaixa").trimmed();
        if (it.s("imprimiu") == "E" || baixa.isEmpty() || baixa == p_.empresa || outras.contains(baixa))
            continue;
        outras << baixa;
    }
    // Sorting makes the movements come out in the same company order whatever the order of the
    // items in the checkout.
    std::sort(outras.begin(), outras.end());
    for (const QString& x : outras) {
        // The movements carry what they move: an item removed from the sale ("E") is not written
        // below, so its total stays out of theirs.
        double total = 0;
        for (const ItemCheckout& it : itens)
            if (it.s("empresabaixa") == x && it.s("imprimiu") != "R" && it.s("imprimiu") != "E")
                total += it.v("total");
        // Both headers share the customer, seller and total and differ in company, type, counter
        // and text. placa receives the sale's number, which ties the movements to the sale. An
        // empty number means the header was not saved, and the posting cannot go on without it.
        auto cabecalho = [&](const QString& empresa, const QString& tipo, const QString& contador,
                             const QString& texto) {
            CabecalhoMovimento c;
            c.tabela = "venda";
            c.empresa = empresa;
            c.maquina = CodigoMaquina;
            c.placa = n;
            c.cliente = p_.cliente;
            c.operador = NomeUsuario;
            c.tipo = tipo;
            c.contador = contador;
            c.vendedor = p_.vendedor;
            c.descontototal = "0";
            c.acrescimototal = "0";
            c.total = ValorTela(total);
            c.comissao = "0";
            c.observacao = texto + n + " Empresa:" + p_.empresa;
            const QString numero = GravarCabecalhoMovimento(c);
            if (numero.isEmpty())
                throw LancamentoRecusado("A transferência entre empresas da venda não pôde ser gravada.");
            return numero;
        };
        const QString entrada =
            cabecalho(p_.empresa, "4", "EI",
                      "Lançamento automático entrada interna de produto transferência entre "
                      "empresas, referente a venda número:");
        const QString saida = cabecalho(x, "5", "SI",
                                        "Lançamento automático saída interna de produto transferência entre "
                                        "empresas, referente a venda número:");
        for (const ItemCheckout& it : itens) {
            if (it.s("empresabaixa") != x || it.s("imprimiu") == "E")
                continue;
            // The same item is written twice, first to the entry under the selling company and
            // then to the exit under the supplying one. Commission is zero on both, since these
            // rows only move goods between companies.
            for (const auto& [numero, empresa, tipo] :
                 {std::tuple{entrada, p_.empresa, QString("4")}, std::tuple{saida, x, QString("5")}}) {
                ItemMovimento m;
                m.Empresa = empresa;
                m.Numero = numero;
                m.Maquina = CodigoMaquina;
                m.Tipo = tipo;
                m.Codigo = it.s("codigo");
                m.Descricao = it.s("descricao");
                m.CodigoFornecedor = it.s("codigofornecedor");
                m.Detalhada = it.s("detalhada");
                m.ClassificacaoFiscal = it.s("classificacaofiscal");
                m.PrecoVenda = ValorTela(it.v("precovenda"));
                m.Total = ValorTela(it.v("total"));
                m.Icms = ValorTela(it.v("icms"));
                m.ReducaoBase = ValorTela(it.v("reducaobase"));
                m.Qtde = TextoQtdeLancamento(it.v("qtde"));
                m.Desconto = ValorTela(it.v("desconto"));
                m.Acrescimo = ValorTela(it.v("acrescimo"));
                m.VlDesconto = ValorTela(it.v("vldesconto"));
                m.VlAcrescimo = ValorTela(it.v("vlacrescimo"));
                m.SitTrib = it.s("sittrib");
                m.Unidade = it.s("unidade");
                m.Vendedor = it.s("vendedor");
                m.Comissao = "0";
                m.VlComissao = "0";
                // The writer gives back an empty text when the row was not saved. Carrying on
                // would leave an entry without its matching exit, so the whole sale is refused.
                if (GravarItemMovimento("vendadet", "S", m).isEmpty())
                    throw LancamentoRecusado("O item [" + m.Codigo +
                                             "] da transferência entre empresas não pôde "
                                             "ser gravado.");
            }
        }
    }
}

// Writes the vendadet rows. For each item the stock balance goes first, then the row itself, its
// taxes, its serials, its grademovimento rows and its batch. The steps after the insert depend on
// the id of the new row, so they cannot be moved before it.
void LancamentoVenda::lancarItens(const QString& s, const QList<ItemCheckout>& itens,
                                  const QList<SerialCheckout>& seriais, double R)
{
    for (const ItemCheckout& it : itens) {
        if (it.s("imprimiu") == "E")
            continue;
        // An item without a company belongs to the sale's company. Items of a different company
        // are left out of this sale, and letter case does not count in the comparison.
        const QString empresaItem = it.s("empresa").trimmed().isEmpty() ? p_.empresa : it.s("empresa");
        if (empresaItem.toUpper() != p_.empresa.toUpper())
            continue;
        const QStringList produto =
            LinhaCaixa("select recno,iss,natureza from estoque where codigo=" + q(it.s("codigo")) +
                           " and empresa=" + q(empresaItem) + " limit 0,1",
                       &rede_);
        QString iss, natureza;
        // An item whose product is not found in estoque is still sold: its row is written with iss
        // 0 and an empty natureza, and no balance is changed.
        if (!produto.isEmpty()) {
            // A returned item (tipo "D") takes nothing out of stock here. For the others the
            // quantity is converted to the product's own units: 2 packs with a qtderelacionada of
            // 12 take out 24, and a qtderelacionada of 0 leaves the quantity as it is.
            if (it.s("tipo") != "D") {
                const double relacionada = it.v("qtderelacionada");
                const double qtde = relacionada > 0 ? it.v("qtde") * relacionada : it.v("qtde");
                AtualizarSaldoEstoque(produto.at(0), p_.empresa, {}, {}, TextoQtdeLancamento(qtde), "1", {});
            }
            iss = produto.at(1);
            natureza = produto.at(2);
        }
        QString vendedor, comissao = "0", vlComissao = "0";
        // When goods were exchanged, the items carry neither seller nor commission. Without an
        // exchange the item keeps its own seller, and with commission by product an item that has
        // none takes the seller of the sale.
        if (R == 0) {
            vendedor = it.s("vendedor");
            if (p_.comissaoProduto) {
                if (vendedor.trimmed().isEmpty())
                    vendedor = p_.vendedor;
                comissao = ValorSql(it.v("comissao"));
                vlComissao = ValorSql(it.v("vlcomissao"));
            }
        }
        // A returned item is stored as type "X" and marked in its description, so it can be told
        // from the sold ones, which are type "1". A sold item supplied by another company shows
        // that company in the description instead.
        QString tipo = "1";
        QString descricao = it.s("detalhada");
        if (it.s("tipo") == "D") {
            tipo = "X";
            descricao = "[Troca] " + descricao;
        } else if (!it.s("empresabaixa").trimmed().isEmpty() && it.s("empresabaixa") != p_.empresa) {
            descricao += " [Emp=" + it.s("empresabaixa") + "]";
        }
        // Goes into the statement without quotes, so it must hold either the word null or a number
        // from ValorSql. The company's own tributo row is preferred; one of another company with
        // the same code is used only when the first lookup gives nothing.
        QString modbcst = "null";
        if (!it.s("sittrib").trimmed().isEmpty()) {
            QString m = ValorCaixa("select modbcst from tributo where empresa=" + q(p_.empresa) +
                                       " and codigo=" + q(it.s("sittrib")) + " limit 0,1",
                                   &rede_);
            if (m.isEmpty())
                m = ValorCaixa(
                    "select modbcst from tributo where codigo=" + q(it.s("sittrib")) + " limit 0,1", &rede_);
            if (!m.trimmed().isEmpty())
                modbcst = ValorSql(m.toDouble());
        }
        exec("insert into vendadet "
             "(Numero,Empresa,Maquina,Data,Codigo,Tipo,Descricao,CodigoFornecedor,Detalhada,"
             "ClassificacaoFiscal,PrecoVenda,Total,Icms,ReducaoBase,Qtde,QtdeRelacionada,Desconto,Acrescimo,"
             "VlDesconto,VlAcrescimo,SitTrib,modbcst,Unidade,Vendedor,iss,Comissao,natureza,lote,VlComissao) "
             "VALUES (" +
             q(s) + "," + q(p_.empresa) + "," + q(CodigoMaquina) + "," + hoje_ + "," + q(it.s("codigo")) +
             "," + q(tipo) + "," + q(it.s("descricao")) + "," + q(it.s("codigofornecedor")) + "," +
             q(descricao) + "," + q(it.s("classificacaofiscal")) + "," + ValorSql(it.v("precovenda")) + "," +
             ValorSql(it.v("total")) + "," + ValorSql(it.v("icms")) + "," + ValorSql(it.v("reducaobase")) +
             "," + ValorSql(it.v("qtde")) + "," + ValorSql(it.v("qtderelacionada")) + "," +
             ValorSql(it.v("desconto")) + "," + ValorSql(it.v("acrescimo")) + "," +
             ValorSql(it.v("vldesconto")) + "," + ValorSql(it.v("vlacrescimo")) + "," + q(it.s("sittrib")) +
             "," + modbcst + "," + q(it.s("unidade")) + "," + q(vendedor) + "," + ValorSql(iss.toDouble()) +
             "," + comissao + "," + q(natureza) + "," + q(it.s("lote")) + "," + vlComissao + ")");
        // Has to be read right after the insert and on the same connection: last_insert_id belongs
        // to the connection, and a later insert such as the one into serievn could replace it.
        const QString id = ValorCaixa("select last_insert_id()", &rede_);
        // The row takes the rates of a sale to this customer (ICMS, ICMS-ST, margin, reduction,
        // presumed profit), so the computation below and the NFC-e built from the sale see them.
        DefinirTributacaoItem(id, p_.empresa, it.s("codigo"), p_.cliente, "Venda", nullptr, true, false,
                              false);
        RecalcularPisCofins(id, "1", false);
        for (const SerialCheckout& serial : seriais) {
            // Code and recno must both match. When the same product stands on two rows of the
            // checkout, each row then takes only the serials collected for it.
            if (serial.codigo != it.s("codigo") || serial.registro != it.s("recno"))
                continue;
            // The serial leaves the serials in stock with this sale; gone already, another till
            // sold it since it was collected here, and one serial is sold once.
            if (rede_.execute("delete from serie where codigo=" + q(serial.codigo) +
                              " and codigobarra=" + q(serial.barras) + " and empresa=" + q(p_.empresa)) == 0)
                throw LancamentoRecusado(NomeUsuario + ", o serial [" + serial.barras +
                                         "] já foi vendido, verifique !!!");
            exec("insert into serievn (Numero,Empresa,codigo,codigobarra) VALUES (" + q(s) + "," +
                 q(p_.empresa) + "," + q(serial.codigo) + "," + q(serial.barras) + ")");
        }
        // Two ways to find the item's grademovimento rows. An item brought from an earlier
        // document is found by that document's number and company. One entered at this checkout is
        // found by a provisional key made of machine and recno: machine 03 with recno 7 gives
        // "037". Both ways give the rows the sale's number and the real item id, and leave those
        // of tipo 7 alone.
        if ((it.s("tipo") == "C" || it.s("tipo") == "N") && !it.s("numero").trimmed().isEmpty())
            exec("update grademovimento set id_vendadet=" + q(id) + ",numero=" + q(s) +
                 ",tipo='1' where numero=" + q(it.s("numero")) + " and Empresa=" + q(it.s("empresa")) +
                 " and tipo<>'7'");
        else
            exec("update grademovimento set id_vendadet=" + q(id) + ",numero=" + q(s) +
                 " where id_vendadet=" + q(CodigoMaquina + it.s("recno")) + " and tipo<>'7'");
        // A sold item's batch goes down by what was sold (a returned one is not taken out), in
        // the product's own units as its balance does and as an entry brought the batch in: a
        // pack of 12 takes 12 out of its batch.
        if (!it.s("lote").trimmed().isEmpty() && it.s("tipo") != "D") {
            const double relacionada = it.v("qtderelacionada");
            AtualizarValidade("-", it.s("empresa"), it.s("codigo"), it.s("lote"), {}, "1",
                              relacionada > 0 ? it.v("qtde") * relacionada : it.v("qtde"));
        }
    }
}

// Writes one recpag row for each payment line that qualifies, then the card fees. The number is
// taken by reference: when the captured number starts with "OS" it replaces the caller's, and the
// later steps of executar, such as the cash rows and the number returned, use it too.
void LancamentoVenda::lancarRecPag(QString& s)
{
    if (p_.numeroCapturado.startsWith("OS"))
        s = p_.numeroCapturado;
    const QString operador =
        CodigoMaquina.trimmed().isEmpty() ? NomeUsuario : NomeUsuario + "(" + CodigoMaquina + ")";
    // Gives a quoted SQL date, or the bare word null when the line has no valid date. The result
    // must therefore not be quoted again.
    auto data = [](const QDate& d) {
        return d.isValid() ? "'" + d.toString("yyyy-MM-dd") + "'" : QString("null");
    };
    for (const LinhaPagamento& l : p_.linhas) {
        // Lines settled at once enter recpag only when the request asks for them; lines still to
        // be paid are always written.
        if (l.pagoAgora() && !p_.enviarPagamentosAvista)
            continue;
        if (!l.pagoAgora() || p_.enviarPagamentosAvista) {
            const QString documento = DocumentoLinhaPagamento(l, p_.tefNaVenda);
            const QString conciliado = l.forma == "DINHEIRO" ? "SIM" : "NÃO";
            const QString comum =
                q(s + l.documento) + "," + q(p_.empresa) + "," + hoje_ + "," + q(p_.cliente);
            // A line already paid is stored as tipo 4 with its payment date and real value. One
            // still open is tipo 2 and leaves both columns out. pagamento is dereferenced here, so
            // pagoAgora() must be true only when that date is filled in.
            if (l.pagoAgora())
                exec("insert into recpag "
                     "(Documento,Empresa,DataDocumento,Cliente,Tipo,CustoPrincipal,CustoSecundario,"
                     "Historico,FormaPagamento,Datavencimento,DataPagamento,NumeroDocumento,TipoLancamento,"
                     "Conciliado,"
                     "ClienteConta,ValorPrevisto,Operador,DataHoraAtualizado,ValorOriginal,ValorReal) VALUES "
                     "(" +
                     comum + ",'4'," + q(p_.custoPrincipal) + "," + q(p_.custoSecundario) + "," +
                     q(l.historico + s) + "," + q(l.forma) + "," + data(l.vencimento) + "," +
                     data(*l.pagamento) + "," + q(documento) + ",'NORMAL'," + q(conciliado) + "," +
                     q(l.conta) + "," + ValorSql(l.previsto) + "," + q(operador) + "," + agora_ + "," +
                     ValorSql(l.original) + "," + ValorSql(l.real) + ")");
            else
                exec("insert into recpag "
                     "(Documento,Empresa,DataDocumento,Cliente,Tipo,CustoPrincipal,CustoSecundario,"
                     "Historico,FormaPagamento,Datavencimento,NumeroDocumento,TipoLancamento,Conciliado,"
                     "ClienteConta,"
                     "Operador,DataHoraAtualizado,ValorOriginal,ValorPrevisto) VALUES (" +
                     comum + ",'2'," + q(p_.custoPrincipal) + "," + q(p_.custoSecundario) + "," +
                     q(l.historico + s) + "," + q(l.forma) + "," + data(l.vencimento) + "," + q(documento) +
                     ",'NORMAL'," + q(conciliado) + "," + q(l.conta) + "," + q(operador) + "," + agora_ +
                     "," + ValorSql(l.original) + "," + ValorSql(l.previsto) + ")");
        }
    }
    // A separate pass over all the lines, so a card paid at once gets its fee even when the loop
    // above wrote no receivable for it. It needs a fee above zero and a filled cartaoPrincipal. A
    // fee that cannot be saved refuses the sale.
    for (const LinhaPagamento& l : p_.linhas)
        if (l.taxa && *l.taxa > 0 && !p_.cartaoPrincipal.trimmed().isEmpty())
            if (!LancarTaxaCartao(s + l.documento, p_.empresa, p_.cliente, l.forma,
                                  l.vencimento.toString("dd/MM/yyyy"), l.conta, ValorTela(*l.taxa),
                                  ValorTela(l.previsto), false))
                throw LancamentoRecusado("A taxa do cartão da venda não pôde ser gravada.");
}

// Writes the cash-book rows: first the one for cash, then one for each of the three other forms
// with an amount. descontoLido is read once on entry and set to zero as soon as a row is written,
// so a later call for the same sale does not post the discount again.
void LancamentoVenda::lancarCaixa(const QString& s, const QString& tipo, double valor, double& descontoLido)
{
    const double d = descontoLido;
    int contador = 0;
    // Each form's row keeps its card's authorisation: the sale's NFC-e may be built long after
    // this machine's next card payment has replaced the TEF transaction it came from.
    const QHash<QString, QString> autorizacoes = AutorizacoesCartaoVenda(p_.linhas, p_.tefNaVenda);
    auto linha = [&](const QString& forma, double v) {
        // Numbers the rows within the call, so that each form gets its own document: the first two
        // rows of sale 1234 are 1234-F01 and 1234-F02.
        ++contador;
        exec("insert into caixa "
             "(NumeroCaixa,NumeroDocumento,DataEmissao,Empresa,Cliente,Documento,Valor,Operador,"
             "DataHoraEmissao,FormaPagamento,Vendedor,Desconto,AutorizacaoCartao) VALUES (" +
             q(CodigoMaquina) + "," + q(tipo) + "," + hoje_ + "," + q(p_.empresa) + "," + q(p_.cliente) +
             "," + q(s + "-F" + ZerosEsquerda(contador, 2)) + "," + ValorSql(CentavosMeioAcima(v)) + "," +
             q(NomeUsuario) + "," + agora_ + "," + q(forma) + "," + q(p_.vendedor) + "," + ValorSql(d) + "," +
             q(autorizacoes.value(forma.trimmed().toUpper())) + ")");
        descontoLido = 0;
    };
    const double p1 = p_.dinheiro;
    // An amount that rounds to zero cents gets no row, but a negative one does.
    if (CentavosMeioAcima(p1) > 0.001 || p1 < 0) {
        QString forma;
        if (valor > 0 && tipo != "VALE TROCA")
            forma = "DINHEIRO";
        else if (p_.valeTroca > 0 && tipo == "VALE TROCA")
            forma = "VALE TROCA";
        // The cash row in exact cents, halves up: what was handed over, or what is left of the sale
        // when it covers more than that.
        double v = CentavosMeioAcima(p1);
        // Compared through Dinheiro, so binary fractions cannot tip the result. With 100 handed
        // over for a sale of 80 with a discount of 5 and no other form of payment, 100 is more
        // than 75 and the row is written as 75.
        if (Dinheiro::deDouble(v) > Dinheiro::deDouble(valor) - Dinheiro::deDouble(d)) {
            bool outra = false;
            for (int k = 0; k < 3; ++k)
                outra = outra ||
                        (CentavosMeioAcima(p_.valores[size_t(k)]) > 0.001 && !p_.formas[size_t(k)].isEmpty());
            if (outra)
                v = (Dinheiro::deDouble(v) - Dinheiro::deDouble(p_.troco)).paraDouble();
            else if (tipo == "VALE TROCA")
                v = (Dinheiro::deDouble(valor) - Dinheiro::deDouble(d) - Dinheiro::deDouble(devolvido_))
                        .paraDouble();
            else
                v = (Dinheiro::deDouble(valor) - Dinheiro::deDouble(d)).paraDouble();
        }
        linha(forma, v);
    }
    for (int k = 0; k < 3; ++k)
        if (CentavosMeioAcima(p_.valores[size_t(k)]) > 0.001)
            linha(p_.formas[size_t(k)], p_.valores[size_t(k)]);
}

// Runs the steps of the posting and gives back the number the sale ended up with. Steps refuse by
// throwing, so reaching the return means that none of them did. The commit is left to the caller.
QString LancamentoVenda::executar(const QList<ItemCheckout>& itens, const QList<SerialCheckout>& seriais,
                                  double T, double R)
{
    QString s = p_.numero;
    devolvido_ = R;
    // The first two letters of the origin choose the path. "OP" writes no header or items, uses no
    // raw material and updates no envelope, but its financial and cash rows are still posted. "PV"
    // and "OR" mark a queued document that is removed once it is sold.
    const QString o = p_.origem.left(2).toUpper();
    // With soItensVendidos, a checkout whose items are all of a tipo other than "C" counts as
    // having none, so no sale or receivable is written for it.
    const bool temItens = p_.soItensVendidos
                              ? std::any_of(itens.begin(), itens.end(),
                                            [](const ItemCheckout& it) { return it.s("tipo") == "C"; })
                              : !itens.isEmpty();
    comItens_ = temItens;
    if (temItens) {
        if (o != "OP") {
            if (p_.capturandoOs) {
                // A captured service order creates no new sale: the number of the order takes the
                // place of the sale's, and the rows that follow are written under it.
                s = p_.numeroBalcao;
            } else {
                MostrarAlerta("Efetivando venda...", 0);
                const QString n = p_.numero.trimmed().isEmpty() ? s : p_.numero;
                lancarCabecalho(n, T, R);
                if (p_.pagamentoDetalhado)
                    lancarPlanoDetalhado(n);
                lancarTransferencias(n, itens);
                lancarItens(s, itens, seriais, R);
                // Runs when all the rows of vendadet are written and have their tax data; run
                // earlier, it would miss the items still to come.
                CalcularImpostosMovimento("vendadet", p_.cliente, p_.empresa, s, {});
            }
        }
        // A detailed plan has already posted its own receivables, and a sale fully covered by
        // returned goods leaves nothing to collect. Otherwise they are written when automatic
        // posting is on, or when one of the three forms is the exception form and has an amount.
        if (!p_.pagamentoDetalhado && T - R > 0) {
            bool excecao = false;
            for (int k = 0; k < 3; ++k)
                excecao = excecao || (p_.formas[size_t(k)] == p_.pagamentoExcecao &&
                                      !p_.pagamentoExcecao.isEmpty() && p_.valores[size_t(k)] > 0.001);
            if (p_.lancarAutomatico || excecao) {
                MostrarAlerta("Gerando financeiro...", 0);
                lancarRecPag(s);
                MostrarAlerta({}, 0);
            }
        }
    }
    // The bonus rows are locked from here to the commit; nothing after waits for the user, and a
    // refusal is said once the unit has rolled back.
    const QString semBonus =
        GastarBonus(rede_, p_.formas[0], p_.cliente, p_.numero, p_.empresa, "venda", p_.valores[0]);
    // The flag reaches the caller as bonusRecusado, which lets it tell a bonus that falls short
    // from the other refusals without reading the text.
    if (!semBonus.isEmpty())
        throw LancamentoRecusado(semBonus, true);
    // The captured pre-sale is the company's own (the capture read it by company and number):
    // companies that number on their own may hold the same number in their queues.
    if (p_.numeroVendaVisivel && (o == "PV" || o == "OR")) {
        exec("delete from transito where numero=" + q(p_.origem) + " and empresa=" + q(p_.empresa));
        exec("delete from ittrans where numero=" + q(p_.origem) + " and empresa=" + q(p_.empresa));
    }
    if (o != "OP") {
        // BaixarMateriaPrima works from the recno of the sale's header. When no venda row exists
        // under this number, nothing is taken out.
        const QString recno = ValorCaixa("select recno from venda where empresa=" + q(p_.empresa) +
                                             " and numero=" + q(s) + " limit 0,1",
                                         &rede_);
        if (!recno.isEmpty())
            BaixarMateriaPrima("venda", recno, {}, s, p_.empresa);
    }
    if (p_.capturandoOs && o != "OP")
        exec("update os set situacao='OK' where numero=" + q(s) + " and empresa=" + q(p_.empresa));
    // A local copy, because lancarCaixa sets it to zero after using it and the request is
    // constant. The PRODUTO call comes first and so takes the discount; the VALE TROCA call gets
    // what is left.
    double desconto = p_.desconto;
    if (!p_.pagamentoDetalhado)
        lancarCaixa(s, "PRODUTO", T - R, desconto);
    if (p_.envelopeObriga && TextoParaInteiro(p_.envelope) > 0 && o != "OP")
        exec("update envelope set numerovenda=" + q(s) + " where numero=" + q(p_.envelope.trimmed()));
    if (p_.valeTroca > 0)
        lancarCaixa(s, "VALE TROCA", p_.valeTroca, desconto);
    // The change given back out of the other forms: one cash-book row with the sale, written
    // once whatever previews came before.
    const double outras = p_.valores[0] + p_.valores[1] + p_.valores[2];
    // Change given only out of cash needs no row here, because lancarCaixa already limits the cash
    // row to what the sale took. When a card pays 100 for a sale of 80, the card row stays at 100
    // and this one takes 20 out of the cash.
    if (p_.troco > 0 && outras > 0)
        exec("insert into caixa "
             "(Empresa,NumeroCaixa,DataEmissao,Cliente,Documento,Valor,Operador,DataHoraEmissao,"
             "Vendedor,FormaPagamento) VALUES (" +
             q(p_.empresa) + "," + q(CodigoMaquina) + "," + hoje_ + ",'Pramvex Plus'," + q(s + "-T0") + "," +
             ValorSql(-p_.troco) + "," + q(NomeUsuario) + "," + agora_ + ",'DINHEIRO','( - ) Troco')");
    return s;
}
} // namespace

// The document of a card transaction, kept in this machine's teftemp under the form of payment,
// wins over the one on the line. Without card payments in the sale, or without a match, the line's
// own is used.
QString DocumentoLinhaPagamento(const LinhaPagamento& linha, bool tefNaVenda)
{
    if (tefNaVenda) {
        const QString tef = ValorCaixa("select NumeroDocumento from teftemp where formapagamento=" +
                                           ColocarAspas(linha.forma) + " limit 0,1",
                                       ConexaoCaixaLocal());
        if (!tef.isEmpty())
            return tef;
    }
    return linha.numeroDocumento;
}

// Keeps the first document that is not empty for each form, under its name trimmed and in upper
// case; lookups must prepare the name the same way, as lancarCaixa does. A line without a document
// does not take the place, so a later line of the same form can still supply it.
QHash<QString, QString> AutorizacoesCartaoVenda(const QList<LinhaPagamento>& linhas, bool tefNaVenda)
{
    QHash<QString, QString> autorizacoes;
    for (const LinhaPagamento& l : linhas) {
        const QString forma = l.forma.trimmed().toUpper();
        if (forma.isEmpty() || autorizacoes.contains(forma))
            continue;
        if (const QString documento = DocumentoLinhaPagamento(l, tefNaVenda).trimmed(); !documento.isEmpty())
            autorizacoes.insert(forma, documento);
    }
    return autorizacoes;
}

// Builds the header a payment plan is laid out on, before any sale is written. Total and discount
// follow the limits used by lancarCabecalho, so the plan and the stored sale agree: items of 100
// with a discount of 15 give a total of 85.
CabecalhoPlano CabecalhoVendaCaixa(const PedidoLancamentoVenda& pedido)
{
    const double T = SomaPagamento().itens;
    CabecalhoPlano c;
    c.total = std::max(T - pedido.desconto, 0.0);
    c.desconto = std::min(pedido.desconto, T);
    c.tipo = "1";
    c.data = DataServidor;
    return c;
}

// Posts the sale and reports refusals and database errors in the result instead of throwing them.
// totalItens and devolvido are filled in before the transaction starts, so the caller has them
// even when ok stays false. Exceptions of other types pass through.
ResultadoVendaCaixa LancarVendaCaixa(const PedidoLancamentoVenda& pedido)
{
    ResultadoVendaCaixa r;
    // With 100 bought, 130 returned and a voucher of 30, devolvido becomes 100, and the amount
    // left to pay, items less exchange, is 0. A negative voucher counts as zero and cannot raise
    // the exchange.
    const TotaisPagamento t = SomaPagamento();
    r.totalItens = t.itens;
    // Goods taken back worth more than what is bought pay for those items and leave the rest as a
    // credit voucher: the sale's exchange is what the items took of them, the voucher a cash row
    // of its own. Counting the whole return on the header would pay the voucher twice (the note
    // takes the exchange as a payment).
    r.devolvido = (Dinheiro::deDouble(t.devolvido) - Dinheiro::deDouble(std::max(pedido.valeTroca, 0.0)))
                      .emCentavos()
                      .paraDouble();
    // Items and serials are read before the transaction opens, so network rows are not kept locked
    // while the local tables are read.
    const QList<ItemCheckout> itens = LerItensCheckout();
    const QList<SerialCheckout> seriais = LerSeriaisCheckout();
    Connection& rede = *ConexaoCaixaRede();
    try {
        // Whatever the posting shows while it works goes away however it ends.
        const AlertaAberto aviso({});
        // Declared after the alert, so it is destroyed first: when a step throws, the transaction
        // ends before the alert closes and before the catch blocks build their message.
        Transaction unidade(rede);
        LancamentoVenda l(pedido, rede);
        r.numero = l.executar(itens, seriais, t.itens, r.devolvido);
        r.comItens = l.comItens();
        unidade.commit();
    } catch (const LancamentoRecusado& e) {
        r.erro = QString::fromUtf8(e.what());
        r.bonusRecusado = e.bonus;
        return r;
    } catch (const SqlError& e) {
        r.erro = NomeUsuario + ", a venda não foi gravada: " + e.message();
        return r;
    }
    r.ok = true;
    // This machine's own tables follow the commit.
    ExecutarCaixa("update configgrl" + CodigoMaquina + " set ultimavenda=" + ColocarAspas(r.numero),
                  ConexaoCaixaLocal());
    // Goes through a connection of its own that the transaction does not cover. Deleted any
    // earlier, the collected serials would be lost when the sale is refused and has to be tried
    // again.
    for (const SerialCheckout& serial : seriais)
        ExecutarCaixa("delete from " + TabelaSerialCaixa() + " where recno=" + ColocarAspas(serial.recno),
                      ConexaoCaixaTmp());
    return r;
}

// Takes the payment back to its starting state and leaves items and customer in place, so the same
// checkout can be paid anew. q2 to q4 return to 1, not 0.
void LimparPagamentoCheckout()
{
    ExecutarCaixa("update " + TabelaRegistroCaixa() +
                      " set forma2='',forma3='',forma4='',Data2=null,Data3=null,Data4=null,q2=1,q3=1,q4=1,"
                      "NumeroCheque=0,pagamento1=0,pagamento2=0,pagamento3=0,pagamento4=0,pagamento5=0,"
                      "pagamento6=0,total=0,desconto=0",
                  ConexaoCaixaLocal());
}

// Expects four amounts and three forms. The first amount has no form column, so the indexes are
// shifted: valores[1] and formas[0] go to pagamento2 and forma2, and valores[3] and formas[2] to
// pagamento4 and forma4.
void GravarPagamentosCheckout(const double valores[4], const QString formas[3])
{
    QString sets = "pagamento1=" + ValorSql(valores[0]);
    for (int k = 0; k < 3; ++k)
        sets += ",pagamento" + QString::number(k + 2) + "=" + ValorSql(valores[k + 1]) + ",forma" +
                QString::number(k + 2) + "=" + ColocarAspas(formas[k]);
    ExecutarCaixa("update " + TabelaRegistroCaixa() + " set " + sets, ConexaoCaixaLocal());
}

// Empties the checkout for the next customer: payment, customer data and items. It must run after
// the posting, which reads its items from the table deleted here.
void LimparCheckoutPago(const QString& empresa)
{
    Connection* local = ConexaoCaixaLocal();
    const AlertaAberto aviso("Liberando caixa para nova operação");
    ExecutarCaixa(
        "update " + TabelaRegistroCaixa() +
            " set cpf='',endereco='',tipovenda='',p1=0,p2=0,p3=0,p4=0,p5=0,p6=0,p7=0,p8=0,p9=0,p10=0,"
            "forma2='',forma3='',forma4='',Observacoes='',obs='',Numero='',Banco='',Agencia='',"
            "NumeroCartao='',Data2=null,Data3=null,Data4=null,q2=1,q3=1,q4=1,NumeroCheque=0,pagamento1=0,"
            "pagamento2=0,pagamento3=0,pagamento4=0,pagamento5=0,pagamento6=0,total=0,desconto=0,cliente=''",
        local);
    ExecutarCaixa("delete from " + TabelaItensCaixa(), local);
    // Removes this machine's grademovimento rows that never received a number. lancarItens numbers
    // those of the sold items, so run before the posting this would delete rows the sale still
    // needs.
    ExecutarCaixa("delete from grademovimento where empresa=" + ColocarAspas(empresa) +
                      " and numero='' and maquina=" + ColocarAspas(CodigoMaquina),
                  ConexaoCaixaRede());
}
