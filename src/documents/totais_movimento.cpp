// The stored total of a document, the header discount limit, the instalments of the document
// and their corrected value.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"
#include "documents/liberacao_movimento.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/documents/impostos_movimento.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

#include <QDate>
#include <QScopeGuard>

namespace {

struct SomasItens
{
    double total = 0;        // ΣT: total + freight, exchange items left out
    double ipi = 0;          // ΣI
    double desconto = 0;     // ΣD
    double importacao = 0;   // Q, purchases only
    double ipiDevolvido = 0; // ΣV: the IPI a return gives back
    double todos = 0;        // ΣTt: the items' totals, exchange items too
};

SomasItens SomarItens(const QString& tabela, const QString& numero, const QString& empresa,
                      const QString& tipo)
{
    const QString onde = " from " + tabela + " where tipo<>'R' and numero=" + ColocarAspas(numero) +
                         " and empresa=" + ColocarAspas(empresa);
    // The order of the columns is the order of the indexes read below. The inner coalesce keeps a
    // null freight from voiding the item's total, the outer one turns a sum over no rows into 0.
    // An exchange item is left out of the first and third sums only; its IPI still counts.
    const QStringList linha =
        LinhaMovimento("select coalesce(sum(case when coalesce(detalhada,'') like '%[Troca]%' then 0 else "
                       "coalesce(total,0)+coalesce(valorfrete,0) end),0), coalesce(sum(vlipi),0), "
                       "coalesce(sum(case when coalesce(detalhada,'') like '%[Troca]%' then 0 else "
                       "coalesce(vldesconto,0) end),0), "
                       "coalesce(sum(despesaaduaneira),0)+coalesce(sum(valorimportacao),0), "
                       "coalesce(sum(cofvcofins),0)+coalesce(sum(pisvpis),0), coalesce(sum(vipidevol),0), "
                       "coalesce(sum(total),0)" +
                       onde);
    SomasItens s;
    // A reply of fewer than seven values leaves the sums at zero, and the callers go on as for a
    // document without items.
    if (linha.size() < 7)
        return s;
    s.ipiDevolvido = TextoParaValor(linha[5]);
    s.todos = TextoParaValor(linha[6]);
    s.total = TextoParaValor(linha[0]);
    s.ipi = TextoParaValor(linha[1]);
    s.desconto = TextoParaValor(linha[2]);
    if (tipo == "2") {
        s.importacao = TextoParaValor(linha[3]);
        // PIS and COFINS join only when there are import expenses: 50 of expenses and 9 of the two
        // taxes give 59, while with no expenses the 9 is ignored.
        if (s.importacao > 0)
            s.importacao += TextoParaValor(linha[4]);
    }
    return s;
}

// Tests the type's name, not its one-character code. "Venda Consignada" counts here too, so its
// freight enters the total and the discount limit does not apply to it.
bool TipoDevolucao(const QString& nome)
{
    return nome == "Devolução para Fornecedor" || nome == "Venda Consignada" ||
           nome == "Devolução do Cliente";
}

} // namespace

// Recomputes the total from the items in the detail table, so an item has to be stored before this
// is called. The result goes straight to the header table and then, if the row is not being
// edited, to the open dataset.
void TEstoqueArq::TotalizaMovimento()
{
    if (!Venda.active() || Venda.isEmpty())
        return;
    auto f = [this](const char* nome) { return Venda.fieldByName(nome).asFloat(); };
    const QString numero = Venda.fieldByName("Numero").asString();
    const QString empresa = Venda.fieldByName("empresa").asString();
    const QString tipo = Venda.fieldByName("tipo").asString();
    const QString cliente = Venda.fieldByName("cliente").asString();
    const TotaisImpostos impostos = CalcularImpostosMovimento(TabelaDetalhe, cliente, empresa, numero, {});
    const SomasItens s = SomarItens(TabelaDetalhe, numero, empresa, tipo);
    // Items and freight of 100, IPI 10, ICMS-ST 5, surcharge 3 and discount 8 make 110. The items'
    // own discounts are not subtracted here; only the header's is.
    double total =
        s.total + s.ipi + impostos.TotalIcmsSt + f("importacao") + f("acrescimototal") - f("descontototal");
    // A return's total carries its freight and the IPI it gives back, whichever rule last
    // computed it (an item stored, the discount typed, an item deleted).
    total += TipoDevolucao(form.tipoNome) ? f("frete") + s.ipiDevolvido : s.importacao;
    // An import from a foreign supplier under the company's alternative import calculation is
    // worth its ICMS base, which already holds the customs costs and taxes.
    if (TipoNaLista(TiposEntradaEstoque, tipo) && impostos.TotalBaseIcms > 0 &&
        ValorMovimento("select NfeCalcImportacaoAlternativo from empresa where descricao=" + Q(empresa))
                .trimmed()
                .toUpper() == "T") {
        // On an entry the header's `cliente` is looked up as a supplier, by its `fantasia`.
        const QString pais =
            ValorMovimento("select pais from fornec where fantasia=" + Q(cliente) + " limit 1").trimmed();
        // A supplier without a country counts as domestic, and the summed total stands.
        if (!pais.isEmpty() && pais.toUpper() != "BRASIL")
            total = impostos.TotalBaseIcms;
    }
    const QString recno = Venda.fieldByName("recno").asString();
    ExecutarMovimento("update " + TabelaMovimento + " set total=" + ValorSql(total) +
                      " where recno=" + Q(recno));
    // In any other state the field is left alone, so a row being typed keeps its own total while
    // the table already holds the new one.
    if (Venda.state() == Dataset::State::Browse)
        Venda.fieldByName("total").setRaw(ValorSql(total));
}

// Checks the typed discount against the configured maximum, asks for a release if it is above,
// then recomputes the header total and reports the percentage. A refused release ends the method
// before the last two steps.
void TEstoqueArq::VendaDESCONTOTOTALValidate()
{
    auto f = [this](const char* nome) { return Venda.fieldByName(nome).asFloat(); };
    const QString tipo = Venda.fieldByName("tipo").asString();
    const QString numero = Venda.fieldByName("Numero").asString();
    const QString empresa = Venda.fieldByName("empresa").asString();
    const SomasItens s = SomarItens(TabelaDetalhe, numero, empresa, tipo);
    const double desconto = f("descontototal");
    const double maximo = Settings().number("DescontoMaximo");
    // `contains` is true for an empty text, and the list itself holds a space, hence the two extra
    // tests on `tipo`. A maximum of 0 turns the limit off, and the test on the sum keeps the
    // divisor below from being zero.
    if (desconto > 0 && QString("0613 5BDH").contains(tipo) && !tipo.isEmpty() && tipo != " " && maximo > 0 &&
        s.total + s.desconto > 0 && !TipoDevolucao(form.tipoNome)) {
        // The items' discounts are added to both sides, so the limit covers header and items
        // together: 5 on the header, with items of 90 after 10 of discount, is 15 * 100 / 100 = 15
        // %. This value only feeds the release text; the decision uses the exact one.
        const double p = (desconto + s.desconto) * 100 / (s.desconto + s.total);
        // Compared in exact decimals: a discount of exactly the maximum (1,10 on 11,00 at 10 %)
        // passes, where the binary quotient lies a hair above it.
        const Dinheiro exato =
            RazaoMeioAcima(Dinheiro::deDouble(desconto + s.desconto), Dinheiro::deInteiro(100),
                           Dinheiro::deDouble(s.desconto + s.total), 6);
        if (exato > Dinheiro::deDouble(maximo)) {
            MostrarMensagem(Nick() + " Desconto superior ao Máximo permitido na configuração que é de (" +
                                TextoFixo(maximo, 2, 15) +
                                " %). Será necessário entrar com a Senha do Supervisor " +
                                "ou desistir da Operação. Tecle (Enter) !!!",
                            "Liberação de Desconto !!!", "OK");
            if (!PedirLiberacaoMovimento("Liberação de Desconto", "liberadescontomovimentosuperior",
                                         "Liberada Desconto superior ao Configurado o Cliente(a) " +
                                             Venda.fieldByName("cliente").asString() + " Número:" + numero +
                                             " Desconto de " + TextoFixo(p, 2, 15))) {
                // The pending edit is dropped first, because Abort leaves the method and nothing
                // after it runs.
                Venda.cancel();
                Abort();
            }
        }
    }
    // Runs for every accepted discount, also one set back to 0, so that the total follows what was
    // typed.
    TotalCabecalhoDigitado();
    // "Desc%" shows the discount over the goods it was taken from.
    if (form.descontoPercentual)
        form.descontoPercentual(desconto + s.todos > 0
                                    ? TextoFixo(desconto * 100 / (desconto + s.todos), 2, 15)
                                    : QString("0,00"));
}

// Works from the header alone: a discount of 10 with a total of 90 is 10 %. That total also holds
// taxes and freight, so the figure can differ from the one the validation reports, which divides
// by the discount plus the items' sum.
QString TEstoqueArq::DescontoPercentualMostrado()
{
    if (!Venda.active() || Venda.isEmpty())
        return {};
    const double desconto = Venda.fieldByName("descontototal").asFloat();
    const double base = desconto + Venda.fieldByName("total").asFloat();
    // Covers a division by zero as well as a document without discount.
    if (desconto <= 0 || base <= 0)
        return "0,00";
    return TextoFixo(desconto * 100 / base, 2, 15);
}

namespace {

// What the header's total takes from its items and taxes: the items' sums, the ICMS-ST, and by
// the type a return's freight and IPI given back, or a purchase's import expenses.
struct ParcelasCabecalho
{
    SomasItens s;
    double st = 0;
    double porTipo = 0;
};

// Runs the item query and the tax calculation again at each call and keeps nothing. The header row
// must be open, since number, company, type and freight are read from it.
ParcelasCabecalho LerParcelasCabecalho(TEstoqueArq& a)
{
    const QString numero = a.Venda.fieldByName("Numero").asString();
    const QString empresa = a.Venda.fieldByName("empresa").asString();
    ParcelasCabecalho p;
    p.s = SomarItens(a.TabelaDetalhe, numero, empresa, a.Venda.fieldByName("tipo").asString());
    p.st = CalcularImpostosMovimento(a.TabelaDetalhe, a.Venda.fieldByName("cliente").asString(), empresa,
                                     numero, {})
               .TotalIcmsSt;
    // The same choice as in TotalizaMovimento; the two must change together. A return with freight
    // 12 and IPI of 4 given back yields 16, a purchase yields its import expenses, a plain sale 0.
    p.porTipo = TipoDevolucao(a.form.tipoNome) ? a.Venda.fieldByName("frete").asFloat() + p.s.ipiDevolvido
                                               : p.s.importacao;
    return p;
}

} // namespace

// Sets only the field of the open row and sends no update of its own, unlike TotalizaMovimento.
// The import rule based on the ICMS base is applied there, not here.
void TEstoqueArq::TotalCabecalhoDigitado()
{
    auto f = [this](const char* nome) { return Venda.fieldByName(nome).asFloat(); };
    const ParcelasCabecalho p = LerParcelasCabecalho(*this);
    double total = f("acrescimototal") + f("importacao") + p.s.total + p.s.ipi - f("descontototal") + p.st;
    total += p.porTipo;
    Venda.fieldByName("total").setRaw(ValorSql(total));
}

// Adds up what the total holds besides the goods, without taking off the discount: IPI 10, ICMS-ST
// 5, item freight 8 and surcharge 2 make 25.
double TEstoqueArq::TotalAlemDosItens()
{
    auto f = [this](const char* nome) { return Venda.fieldByName(nome).asFloat(); };
    const ParcelasCabecalho p = LerParcelasCabecalho(*this);
    // SomarItens returns the freight already merged into `total`, so it has to be summed apart
    // here.
    const double fretes = TextoParaValor(
        ValorMovimento("select coalesce(sum(valorfrete),0) from " + TabelaDetalhe +
                       " where tipo<>'R' and numero=" + Q(Venda.fieldByName("Numero").asString()) +
                       " and empresa=" + Q(Venda.fieldByName("empresa").asString())));
    double alem = p.s.ipi + p.st + fretes + f("importacao") + f("acrescimototal");
    alem += p.porTipo;
    return alem;
}

// Fills RecPag with the document's instalments by trying searches from the narrowest to the widest
// and keeping the first that finds rows. `ordem` goes into the SQL as written, so it must be a
// valid column list; empty means by `Documento`.
void TEstoqueArq::Debitos(const QString& ordem)
{
    // Opened with no rows first, so that each early return below leaves an open, empty dataset
    // instead of the previous document's instalments.
    RecPag.setSql("select * from recpag limit 0,0");
    RecPag.open();
    LigarCamposComuns(RecPag);
    const bool comLinha = Venda.active() && !Venda.isEmpty();
    // Told once the instalments are open, on every way out: a grid shows the columns of the rows
    // it was given last.
    const bool corrigido =
        TipoNaLista(TiposSaidaEstoque, comLinha ? Venda.fieldByName("tipo").asString() : TipoAtual);
    // The guard must keep its name: a discarded one would run at once, before the searches.
    const auto mostrarCorrigido = qScopeGuard([this, corrigido] {
        if (form.colunaCorrigido)
            form.colunaCorrigido(corrigido);
    });
    if (!comLinha)
        return;
    const QString numero = Venda.fieldByName("Numero").asString();
    // An empty number would turn the search below into like '%' and bring in every instalment of
    // the company.
    if (numero.trimmed().isEmpty())
        return;
    const QString tipo = Venda.fieldByName("tipo").asString();
    QString filtro;
    // A document of the first group lists kinds 2, 4 and 8, and with freight above 0 also 1 and 3.
    // A type in neither group, such as "3", leaves the filter empty and shows all kinds. Each
    // filter ends in "and " because the condition is appended to it.
    if (!tipo.isEmpty() && QString("16568ADU0").contains(tipo))
        filtro = Venda.fieldByName("frete").asFloat() > 0
                     ? "(tipo=1 or tipo=3 or tipo=2 or tipo=4 or tipo=8) and "
                     : "(tipo=2 or tipo=4 or tipo=8) and ";
    else if (!tipo.isEmpty() && QString("24F").contains(tipo))
        filtro = "(tipo=1 or tipo=3) and ";
    const QString tabela = form.historico ? "hstconta" : "recpag";
    const QString cliente = Q(Venda.fieldByName("cliente").asString());
    const QString empresa = Q(Venda.fieldByName("empresa").asString());
    const QString placa = Venda.fieldByName("placa").asString();
    const QString nf = Venda.fieldByName("nf").asString().trimmed();
    const QString ordenar = " order by " + (ordem.isEmpty() ? QString("Documento") : ordem);
    // Each call replaces the previous result, so the last search stays open even if it found
    // nothing. `filtro` is captured by reference, and the last attempt relies on that when it
    // clears it.
    auto abrir = [&](const QString& condicao) {
        RecPag.setSql("select * from " + tabela + " where " + filtro + condicao + ordenar);
        RecPag.open();
        return !RecPag.isEmpty();
    };
    const QString base = "Cliente=" + cliente + " and Empresa=" + empresa + " and ";
    bool achou = false;
    // With an "OP" value in `placa` the instalments are looked up under that value, and `nf` is
    // not tried.
    if (placa.startsWith("OP"))
        achou = abrir(base + "Documento like " + Q(placa + "%"));
    else if (!nf.isEmpty())
        achou =
            abrir(base + "(Documento like " + Q(numero + "%") + " or Documento like " + Q(nf + "%") + ")");
    // Drops the customer from the condition. It is also the first search when there is neither an
    // "OP" value nor an `nf`.
    if (!achou)
        achou = abrir("Empresa=" + empresa + " and Documento like " + Q(numero + "%"));
    // The last resort, in the active table only: an instalment of the same customer, of any kind,
    // whose expected value equals the document's total.
    if (!achou && tabela == "recpag") {
        filtro.clear();
        abrir(base + "valorprevisto=" + ValorSql(Venda.fieldByName("total").asFloat()) +
              " and Documento='C.CLIENTE'");
    }
}

// Adds a fine once and simple interest per day, both on the expected value: 200 with a fine of 2
// and interest of 0.1, ten days late, gives 200 + 4 + 2 = 206.
void TEstoqueArq::RecPagCalcFields()
{
    const double previsto = RecPag.fieldByName("valorprevisto").asFloat();
    double corrigido = previsto;
    const QDate vencimento = RecPag.fieldByName("datavencimento").asDate();
    // A paid instalment, or one without a valid due date, keeps its expected value.
    if (RecPag.fieldByName("datapagamento").isNull() && vencimento.isValid()) {
        // Days late by the rules' today, the server's date, as every workstation counts them.
        const qint64 dias = vencimento.daysTo(HojeMovimento());
        // Due today gives 0 days and a later date a negative count; neither is charged.
        if (dias > 0)
            corrigido = previsto * Settings().number("MultaAtraso") / 100 + previsto +
                        previsto * Settings().number("JurosMora") * double(dias) / 100;
    }
    RecPag.fieldByName("corrigido").setRaw(ValorSql(corrigido));
}

// The name the partner of a header row is known by: its registered customer, prospect or
// supplier, else the name typed in `cliente`. Worked out for each row shown.
void TEstoqueArq::VendaCalcFields()
{
    Field* nome = Venda.findField("nomecliente");
    // If the query itself supplies the name, the field is not a calculated one and is left as
    // read.
    if (!nome || !nome->calculated())
        return;
    // A column the query does not bring counts as 0, so the choice passes to the next kind of
    // partner.
    auto id = [this](const char* coluna) {
        const Field* campo = Venda.findField(coluna);
        return campo ? campo->asInteger() : 0;
    };
    // The first positive id decides, even if several are filled. The prospects' table is searched
    // by its own `id_cliente`, with the value of the header's `id_clipot`.
    QString fantasia;
    if (id("id_cliente") > 0)
        fantasia = ValorMovimento("select fantasia from cliente where id_cliente=" +
                                  Q(QString::number(id("id_cliente"))));
    else if (id("id_clipot") > 0)
        fantasia = ValorMovimento("select fantasia from clipot where id_cliente=" +
                                  Q(QString::number(id("id_clipot"))));
    else if (id("id_fornecedor") > 0)
        fantasia = ValorMovimento("select fantasia from fornec where id_fornecedor=" +
                                  Q(QString::number(id("id_fornecedor"))));
    else
        fantasia = Venda.fieldByName("cliente").asString();
    nome->setRaw(fantasia);
}

// Derives the minimum price from the cost: a cost of 50 and a percentage of 20 give 60, replacing
// any minimum entered before.
void TEstoqueArq::EstoquePRECOCUSTOValidate()
{
    const double percentual = Settings().number("PercentualMenorPreco");
    const double custo = Estoque.fieldByName("precocusto").asFloat();
    // With no percentage or no cost the minimum price stays as it is, instead of falling to 0.
    if (percentual > 0 && custo > 0)
        Estoque.fieldByName("precominimo").setAsFloat(custo * percentual / 100 + custo);
}
