#include "core/documents/precos_venda.h"

#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/escolha_preco.h"
#include "core/documents/movement_writers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

QString& PrecoEscolhidoTexto = SessaoDoPrograma.sessao.PrecoEscolhidoTexto;

namespace {

const QStringList CodigosTaxa = {"TXSERVICO", "TXENTREGA", "COUVERT"};

// A number as the query routines hand it: screen text ("9,5") for number columns, plain for sums.
double NumeroDoBanco(const QString& texto)
{
    return texto.contains(',') ? TextoParaValor(texto) : texto.toDouble();
}

// Steps 1 to 6 of the search; false when the product does not exist. With a type outside "1"
// to "4" the result is the sale price and `escolher` is set.
bool BuscarPreco(const QString& clienteDado, const QString& codigo, const QString& empresa,
                 const QString& tipoPreco, QString& preco, bool& escolher, QString& recno)
{
    escolher = false;
    const QString cliente = clienteDado.trimmed();
    Connection* rede = ConexaoRede();
    // The product's row, read once for the price of the hour and for its own prices below.
    Dataset p(rede);
    const bool existe = LocalizarRegistro(
        p, rede, "estoque", "codigo;empresa", codigo + ";" + empresa,
        "recno,precovenda,precopromocao,precorevenda,precopromocaorevenda,"
        "(PromocaoInicio is not null and PromocaoFim is not null and now()>=PromocaoInicio and "
        "now()<PromocaoFim) as emPromocao");
    const QString porHora = existe ? PrecoPorHorarioDoRegistro(p.fieldByName("recno").asString()) : "0";
    if (TextoParaValor(porHora) > 0) {
        preco = porHora;
        return true;
    }
    const QString sqlPromocao = "select precovenda from promocoes where empresa=" + ColocarAspas(empresa) +
                                " and codigo=" + ColocarAspas(codigo) +
                                " and precovenda>0 and datainicio<=curdate() and datafim>=curdate() limit 1";
    // Whether the shop has any price list: asked as whether a row exists, as a count would go
    // through every list's rows at every item.
    const QString sqlListas = QStringLiteral("select exists(select 1 from estoquepreco)");
    // Both in one read; a shop lacking either table (a database not yet structured to this
    // version) has each asked on its own, so that the other still answers.
    QString promocao;
    std::optional<QString> listas;
    if (Dataset juntas;
        AbrirComReconexao(juntas, *rede, "select (" + sqlPromocao + "),(" + sqlListas + ")") &&
        !juntas.isEmpty() && juntas.fieldCount() > 1) {
        promocao = juntas.field(0).asString();
        listas = juntas.field(1).asString();
    } else {
        promocao = PrimeiroCampoSql(sqlPromocao, rede);
    }
    if (NumeroDoBanco(promocao) > 0) {
        preco = promocao;
        return true;
    }
    if (!cliente.isEmpty() && (listas ? *listas : PrimeiroCampoSql(sqlListas, rede)).toInt() > 0) {
        const QString tabela = BuscarCampo("cliente", rede, "fantasia", cliente, "tabelapreco").trimmed();
        if (!tabela.isEmpty()) {
            const QString daTabela =
                PrimeiroCampoSql("select preco from estoquepreco where TabelaCodigo=" + ColocarAspas(tabela) +
                                     " and codigo=" + ColocarAspas(codigo) +
                                     " and empresa=" + ColocarAspas(empresa) + " limit 1",
                                 rede);
            if (NumeroDoBanco(daTabela) > 0) {
                preco = daTabela;
                return true;
            }
        }
    }
    if (!existe)
        return false;
    recno = p.fieldByName("recno").asString();
    // The period is judged by the server's clock, the one every workstation shares.
    if (p.fieldByName("emPromocao").asInteger() == 1 && p.fieldByName("precopromocao").asFloat() > 0) {
        preco = p.fieldByName("precopromocao").asString();
        return true;
    }
    const char* coluna = tipoPreco == "4"   ? "precopromocaorevenda"
                         : tipoPreco == "3" ? "precorevenda"
                         : tipoPreco == "2" ? "precopromocao"
                                            : "precovenda";
    preco = p.fieldByName(coluna).asString();
    if (p.fieldByName(coluna).asFloat() == 0)
        preco = p.fieldByName("precovenda").asString();
    escolher = !QStringList{"1", "2", "3", "4"}.contains(tipoPreco);
    return true;
}

} // namespace

double PrecoVendaProduto(const QString& cliente, const QString& codigo, const QString& empresa,
                         const QString& tipoPreco)
{
    QString preco, recno;
    bool escolher = false;
    if (!BuscarPreco(cliente, codigo, empresa, tipoPreco, preco, escolher, recno))
        return 0;
    if (!escolher)
        return NumeroDoBanco(preco);
    PrecoEscolhidoTexto = QString(preco).replace('.', ',');
    PrecoEscolhido = PrecoEscolhidoTexto;
    GanchosNegocio::atual().EscolherPreco(recno, "0");
    if (!PrecoEscolhido.isEmpty())
        PrecoEscolhidoTexto = PrecoEscolhido;
    return TextoParaValor(PrecoEscolhidoTexto);
}

bool PrecoVendaTexto(const QString& cliente, const QString& codigo, const QString& empresa,
                     const QString& tipoPreco, QString& preco)
{
    QString recno;
    bool escolher = false;
    preco.clear();
    return BuscarPreco(cliente, codigo, empresa, tipoPreco, preco, escolher, recno);
}

namespace {

struct ItemRateio
{
    QString recno;
    double total = 0, vlAcrescimo = 0, vlDesconto = 0;
};

// Moves the rounding remainder (target - sum, in units of 0,0001) onto the largest discounted item.
void AjustarResto(const QString& tabela, Connection* c, const QString& condicao, double diferenca)
{
    const qint64 unidades = qint64(std::llround(diferenca * 10000));
    if (unidades == 0)
        return;
    const QString recno = PrimeiroCampoSql("select recno from " + tabela + " where " + condicao +
                                               " and vldesconto>0 order by total desc limit 1",
                                           c);
    if (recno.isEmpty())
        return;
    const QString passo = ValorSql(double(unidades) / 10000);
    ExecutaSql("update " + tabela + " set vldesconto=vldesconto-" + passo + ",total=total+" + passo +
                   " where recno=" + ColocarAspas(recno),
               c, true);
}

} // namespace

bool RatearDesconto(const QString& empresaOuTabela, const QString& numero)
{
    if (numero.trimmed().isEmpty()) {
        // This machine's checkout: the table is named by the caller, and only its own name is taken.
        const QString tabela = empresaOuTabela.toLower();
        if (!tabela.startsWith("itbalcao") || tabela.contains(QRegularExpression("[^a-z0-9_]")))
            return false;
        Connection* c = &QvDbGlobal().Local;
        const QString cabecalho = "cfbalcao" + tabela.mid(8);
        const double desconto = NumeroDoBanco(PrimeiroCampoSql("select desconto from " + cabecalho, c));
        if (desconto <= 0)
            return false;
        const QString condicao = "coalesce(imprimiu,'')<>'E' and coalesce(tipo,'')<>'D'";
        const double base =
            NumeroDoBanco(PrimeiroCampoSql("select sum(total) from " + tabela + " where " + condicao, c));
        if (base <= 0)
            return false;
        const double alvo = base - desconto;
        const double percentual = desconto * 100 / base;
        RunInTransaction(*c, [&] {
            Dataset itens(c);
            AbrirSql(itens, c,
                     "select recno,total,vldesconto,vlacrescimo from " + tabela + " where " + condicao);
            for (itens.first(); !itens.eof(); itens.next()) {
                // A checkout item's total already holds its surcharge: only its share comes off.
                // A discount the item had of its own stays beside its share, as in a document:
                // the sale's items carry these figures to the fiscal note, whose item states its
                // price times quantity, its whole discount and its total, which must add up.
                const double total = itens.fieldByName("total").asFloat();
                const double valor = Arredondar2(total * percentual / 100);
                const double proprio = std::max(0.0, itens.fieldByName("vldesconto").asFloat());
                const double bruto = total + proprio - itens.fieldByName("vlacrescimo").asFloat();
                const double taxa = proprio > 0 && bruto > 0 ? (proprio + valor) * 100 / bruto : percentual;
                ExecutaSql("update " + tabela + " set desconto=" + ValorSql(taxa) + ",vldesconto=" +
                               ValorSql(proprio + valor) + ",total=" + ValorSql(total - valor) +
                               " where recno=" + ColocarAspas(itens.fieldByName("recno").asString()),
                           c, true);
            }
            const double soma =
                NumeroDoBanco(PrimeiroCampoSql("select sum(total) from " + tabela + " where " + condicao, c));
            AjustarResto(tabela, c, condicao, alvo - soma);
        });
        return true;
    }

    const QString prefixo = numero.left(3).toUpper();
    QString cabecalho, itens;
    if (QString("OR-,DAV,OS-").contains(prefixo)) {
        cabecalho = "os";
        itens = "osdet";
    } else if (QString("VN-PD-DV-VC-CP-CC-PP-PF-DF-EI-PD-SI-CD").contains(prefixo)) {
        cabecalho = "venda";
        itens = "vendadet";
    } else {
        return false;
    }
    Connection* rede = ConexaoRede();
    const QString empresa = empresaOuTabela;
    const QString doc = "numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa);
    // Most documents carry no total discount: one read settles that, without opening a unit.
    if (NumeroDoBanco(PrimeiroCampoSql("select DescontoTotal from " + cabecalho + " where " + doc, rede)) <=
        0)
        return false;
    bool rateado = false;
    RunInTransaction(*rede, [&] {
        rateado = false;
        Dataset cab(rede);
        if (!AbrirSql(cab, rede, "select recno,DescontoTotal,Total from " + cabecalho + " where " + doc) ||
            cab.isEmpty())
            return;
        const double descontoTotal = cab.fieldByName("DescontoTotal").asFloat();
        if (descontoTotal <= 0)
            return;
        const QString semTaxas =
            doc + " and coalesce(tipo,'')<>'R' and codigo not in ('TXSERVICO','TXENTREGA','COUVERT')";
        const QString todos = doc + " and coalesce(tipo,'')<>'R'";
        // The header's total also holds the IPI, the surcharge and the taxes the items' totals do
        // not: the discount is weighed against the items that take a share of it, and the items
        // end at what they summed less the discount. Weighed against the header's total, the
        // IPI and the surcharge would come back onto the largest item as a lower discount.
        const double base =
            NumeroDoBanco(PrimeiroCampoSql("select sum(total) from " + itens + " where " + semTaxas, rede));
        if (base <= 0)
            return;
        const double antes =
            NumeroDoBanco(PrimeiroCampoSql("select sum(total) from " + itens + " where " + todos, rede));
        const double alvo = antes - descontoTotal;
        const double percentual = descontoTotal * 100 / base;
        Dataset it(rede);
        AbrirSql(it, rede, "select recno,total,vldesconto,vlacrescimo from " + itens + " where " + semTaxas);
        for (it.first(); !it.eof(); it.next()) {
            const double total = it.fieldByName("total").asFloat();
            const double valor = Arredondar2(total * percentual / 100);
            // An item's own discount stays in it and the share is added: its price less its
            // discount plus its surcharge still makes its total, which a later edit of the item
            // recomputes and the fiscal note states per item. Its percentage is then its whole
            // discount on its price.
            const double proprio = it.fieldByName("vldesconto").asFloat();
            const double bruto = total + proprio - it.fieldByName("vlacrescimo").asFloat();
            const double taxa = proprio > 0 && bruto > 0 ? (proprio + valor) * 100 / bruto : percentual;
            ExecutaSql("update " + itens + " set desconto=" + ValorSql(taxa) +
                           ",vldesconto=" + ValorSql(proprio + valor) + ",total=" + ValorSql(total - valor) +
                           " where recno=" + ColocarAspas(it.fieldByName("recno").asString()),
                       rede, true);
        }
        double soma =
            NumeroDoBanco(PrimeiroCampoSql("select sum(total) from " + itens + " where " + todos, rede));
        if (std::llround((alvo - soma) * 10000) != 0) {
            AjustarResto(itens, rede, semTaxas, alvo - soma);
            soma =
                NumeroDoBanco(PrimeiroCampoSql("select sum(total) from " + itens + " where " + todos, rede));
        }
        // The discount now lives in the items: the header's total changes only by the part of it
        // the items could not take. Rebuilt from the items, their IPI and the surcharge alone, it
        // would drop what the document's totals add beside them (the ICMS-ST, the import
        // expenses, the items' freight, a return's freight).
        const double total = Arredondar4(cab.fieldByName("Total").asFloat() + descontoTotal - (antes - soma));
        ExecutaSql("update " + cabecalho + " set total=" + ValorSql(total) +
                       ",DescontoTotal=null where recno=" + ColocarAspas(cab.fieldByName("recno").asString()),
                   rede, true);
        rateado = true;
    });
    return rateado;
}

double LiberarDescontoItem(const QString& cliente, const QString& numero, const QString& empresa,
                           const QString& produto, double quantidade, double preco, double valorDesconto,
                           double percentualDesconto)
{
    double percentual = percentualDesconto;
    double resultado = percentualDesconto;
    if (valorDesconto > 0) {
        percentual = preco * quantidade != 0 ? Arredondar2(valorDesconto * 100 / (preco * quantidade)) : 0;
        resultado = valorDesconto;
    }
    const double maximo = Settings().number("DescontoMaximo");
    if (percentual > 0 && maximo > 0 && percentual > maximo) {
        MostrarMensagem(
            NomeUsuario + " Desconto superior ao Máximo permitido na configuração/vendedor que é de (" +
                TextoFixo(maximo, 2, 15) +
                " %). Será necessário entrar com a Senha de liberação se você não tiver direito a "
                "fornecer desconto acima do máximo permitido. Tecle (Enter) !!!",
            "Liberação de Desconto !!!", "OK", {.cor = Amarelo});
        if (!GanchosNegocio::atual().PedirLiberacao(
                "Liberação de Desconto", "liberadescontomovimentosuperior",
                "Liberado desconto superior ao configurado para Cliente(a) " + cliente + " Número:" + numero +
                    " Empresa:" + empresa + " Produto:" + produto +
                    " valor original = " + TextoFixo(preco, 2, 15) + " desconto percentual de " +
                    TextoFixo(percentual, 2, 15) + "."))
            return 0;
    }
    return resultado;
}

double LucroMedioVenda(const QString& numeroOuTabela, const QString& empresa, const QString& tabelaItens)
{
    const bool checkout = numeroOuTabela.toLower() == "itbalcao" + CodigoMaquina.toLower();
    // Only the two items tables are ever named in the statement.
    const QString itensDocumento = tabelaItens.compare("osdet", Qt::CaseInsensitive) == 0
                                       ? QStringLiteral("osdet")
                                       : QStringLiteral("vendadet");
    Connection* c = checkout ? &QvDbGlobal().Local : ConexaoRede();
    Dataset itens(c);
    AbrirSql(itens, c,
             checkout ? "select codigo,total,qtde from " + numeroOuTabela.toLower()
                      : "select codigo,total,qtde from " + itensDocumento + " where Numero=" +
                            ColocarAspas(numeroOuTabela) + " and Empresa=" + ColocarAspas(empresa));
    double soma = 0;
    int contados = 0;
    for (itens.first(); !itens.eof(); itens.next()) {
        const double qtde = itens.fieldByName("qtde").asFloat();
        const double compra = NumeroDoBanco(
            BuscarCampo2("estoque", ConexaoRede(), "codigo;empresa",
                         itens.fieldByName("codigo").asString() + ";" + empresa, "precocompra"));
        // An item without quantity has no unit price to compare: it does not count.
        if (compra <= 0 || qtde == 0)
            continue;
        soma += (itens.fieldByName("total").asFloat() / qtde - compra) / compra * 100;
        ++contados;
    }
    return soma / (contados > 0 ? contados : 1);
}

void LiberarVendaLucroBaixo(const QString& cliente, const QString& numeroOuTabela, const QString& empresa,
                            const QString& tabelaItens)
{
    const double lucro = LucroMedioVenda(numeroOuTabela, empresa, tabelaItens);
    if (lucro >= Settings().number("lucrominimovenda"))
        return;
    if (!GanchosNegocio::atual().PedirLiberacao(
            "Liberação de Venda Lucro Baixo", "liberavendalucroabaixo",
            "Liberada Venda com lucro abaixo da configuração.\r\nCliente:" + cliente +
                "\r\nNúmero:" + numeroOuTabela + " Lucro de " + TextoFixo(lucro, 2, 15) + "%"))
        Abort();
}
