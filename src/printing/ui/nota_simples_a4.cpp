/*
 * Builds the A4 sales, order and service-order note in two stages and sends it to print. The first
 * stage reads the order header, its items, the counterpart and the payments, and fills a note
 * object with ready-formatted text, column places and visibility flags. The item rows themselves
 * go to a scratch table on the machine's own connection, and the note keeps only that table's
 * name. The second stage turns the note into report bands and reads the scratch table back as the
 * detail source. That table is emptied for each new note, so a note has to be laid out and printed
 * before the next one is built. Listing type and document type steer nearly every choice, and
 * later steps overwrite earlier ones on purpose.
 */
#include "printing/ui/nota_simples_a4.h"

#include "core/business/cabecalho_empresa.h"
#include "core/business/cartao.h"
#include "core/business/dolar.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/valor_extenso.h"
#include "platform/report/report_source.h"
#include "platform/sql/transaction.h"
#include "printing/ui/nota_nova_a4.h"
#include "printing/ui/report_dispatch.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

// An alias of the session's own string, not a copy: a title set anywhere in the session shows up
// here, and it takes precedence over the document type as the note's title.
QString& TituloDocumentoAtual = SessaoDoPrograma.sessao.TituloDocumentoAtual;

// The result points into the note's own column list, so writing through it changes the note. Null
// means that no column has that name.
NotaSimplesA4::Coluna* NotaSimplesA4::coluna(const QString& campo)
{
    for (Coluna& c : colunas)
        if (c.campo == campo)
            return &c;
    return nullptr;
}

namespace {

using namespace report;

// Amounts are kept on the note as text rounded to two decimals. Later steps read them back with
// TextoParaValor, so they work on the rounded figure.
QString Valor2(double v)
{
    return FormatNumber(v, "#,##0.00");
}

// Opens a statement on the shop's database; an empty dataset when it fails.
std::unique_ptr<Dataset> Abrir(const QString& sql)
{
    auto ds = std::make_unique<Dataset>(&QvDbGlobal().Rede);
    AbrirSql(*ds, &QvDbGlobal().Rede, sql);
    return ds;
}

// Gives 0 for a closed dataset, an empty one or a field the query did not return, so sums and
// comparisons need no check of their own.
double Numero(Dataset& ds, const QString& nome)
{
    const Field* f = ds.active() && !ds.isEmpty() ? ds.findField(nome) : nullptr;
    return f ? f->asFloat() : 0.0;
}

// Listings whose two total labels carry the shop's currency and which get an early Monta. Any
// other listing, such as "Recibo", keeps the labels the note starts with and meets Monta only at
// the end of Montar.
const QStringList ListagensComTotais{"Nota Expedição",
                                     "Nota Simples A4 com Localização",
                                     "Nota Simples A4 com Localização Preço Venda",
                                     "Nota Simples A4 sem Preços",
                                     "Nota Simples A4 sem Preço nos Itens",
                                     "Nota Simples Carta",
                                     "Nota Simples A4",
                                     "Nota Simples A4 Restante da Venda",
                                     "Carta / A4 com Dolar",
                                     "Nota Simples A4 Preço de Custo",
                                     "Nota Custódia"};

// Document types whose counterpart is a customer. A type missing from this list is looked up in
// `fornec`, and its note loses the customer reference and the acceptance lines, so a new sale-like
// type has to be added here.
const QStringList TiposDeVenda{"Venda",
                               "Expedição",
                               "Cancelada",
                               "Venda Consignada",
                               "Locação",
                               "Devolução do Cliente",
                               "Devolução Venda Consignada",
                               "Orçamento",
                               "Pré-Pedido",
                               "Nova Versão",
                               "Saída Interna",
                               "Transferência Saída",
                               "Perdas",
                               "Ordem de Serviço",
                               "Transportes",
                               "Adesão",
                               "Pedido Cliente",
                               "Reserva",
                               "Desenvolvimento"};

// Names that are not in the column list are skipped. Only the flag changes: place and width stay,
// so a caller that wants the room used has to move the neighbours itself.
void Esconder(NotaSimplesA4& n, const QStringList& campos)
{
    for (const QString& c : campos)
        if (auto* col = n.coluna(c))
            col->visivel = false;
}

// The note's own finishing, run once it is filled: the description as wide as its heading when
// there is no location column (the data fields sit under their headings anyway), and, unless the
// pay heading reads "Visto" or "Novo", the money headings in the shop's currency with the IPI
// total gone when it is nothing.
void Monta(NotaSimplesA4& n)
{
    // The heading text works as a flag. Montar writes "Visto" or "Novo" there when the listing has
    // given the money columns another use, and renaming either text there without changing it here
    // would let the currency headings overwrite that listing's own.
    const QString pagar = n.coluna("QrTotal")->cabecalho;
    if (pagar == "Visto" || pagar == "Novo")
        return;
    n.coluna("QrPrecoVenda")->cabecalho = "Preço " + SimboloMoeda;
    n.coluna("QrTotal")->cabecalho = "Pagar " + SimboloMoeda;
    // The surcharge label set by Montar has to survive the second run, so it is recognised by its
    // exact text.
    if (n.LbOutrosDescontos != "Acréscimo:")
        n.LbOutrosDescontos = "Outros Desc." + SimboloMoeda + ":";
    // "Valor US$:" marks the row as holding dollars instead of IPI, so it is neither renamed nor
    // hidden when it is zero.
    if (n.LbTotIpi != "Valor US$:") {
        n.LbTotIpi = "Total de Ipi " + SimboloMoeda + ":";
        // On the early run the IPI text has not been filled yet. The test for empty text leaves
        // the row's visibility alone until there is an amount to judge.
        if (!n.Ipi.isEmpty() && TextoParaValor(n.Ipi) == 0)
            n.ipiVisivel = false;
    }
}

// The counterpart's rows, from its row in `cliente`, `fornec`, `revenda` or `clipot`.
void Contraparte(NotaSimplesA4& n, const QString& nome, Dataset& c)
{
    // The name comes from the order and not from the row found, so it is still printed when the
    // counterpart's record does not exist.
    n.Cliente = nome;
    // The company number wins whenever it is filled, and the personal one is used only when it is
    // blank. The label is part of the text, so the layout prints this field without a label, and
    // the Angola step cuts at the colon.
    n.Documento = TextoCampo(c, "cgc").trimmed().isEmpty() ? "CPF: " + TextoCampo(c, "cpf")
                                                           : "CNPJ: " + TextoCampo(c, "cgc");
    n.Endereco =
        (TextoCampo(c, "logradouro") + " " + TextoCampo(c, "endereco") + " " + TextoCampo(c, "numero")).trimmed();
    n.RSocial = TextoCampo(c, "nome");
    n.InscricaoEstadual = TextoCampo(c, "inscricaoestadual");
    n.FoneComercial = TextoCampo(c, "fonecomercial");
    n.FoneResidencial = TextoCampo(c, "foneresidencial");
    n.Fax = TextoCampo(c, "fax");
    n.Bairro = TextoCampo(c, "bairro");
    n.Cidade = TextoCampo(c, "cidade");
    n.Estado = TextoCampo(c, "estado");
    n.Cep = TextoCampo(c, "cep");
}

// Moves a column to another place on the band, with that place's width.
void Mover(NotaSimplesA4& n, const QString& campo, double esquerda, double largura)
{
    // The name has to be one of the columns built in Montar, because the lookup result is used
    // without a check.
    auto* c = n.coluna(campo);
    c->esquerda = esquerda;
    c->largura = largura;
}

} // namespace

namespace {

// Fills the whole note, and as a side effect empties and refills the machine's scratch table. The
// order of the steps matters: columns are arranged by listing before the items are read, the IPI
// column is judged after the items, and the receipt, consignment and pet steps come last because
// they replace what the general steps wrote. `pet` forces the service-order tables whatever the
// number looks like.
NotaSimplesA4 Montar(const QString& tipoDocumento, const QString& tipoListagem, const QString& empresa,
                     const QString& numero, const QString& contato, const QString& sqlItens,
                     const QString& sqlPagamentos, const QString& valorDevolvido,
                     const QString& totalConsignacao, bool pet)
{
    NotaSimplesA4 n;
    // The columns as the note is designed: heading, left edge and width on the 756-pixel band.
    n.colunas = {{"QrItem", "Ítem", 4, 34, false},
                 {"QrCodigo", "Código", 40, 69},
                 {"QrCodigoFornecedor", "Código Forn", 112, 82},
                 {"QrDetalhada", "Descrição", 198, 225},
                 {"QrLocal", "", 373, 50, false}, // under the description's heading
                 {"QrUnidade", "UN", 426, 26},
                 {"QrQtde", "Qtde", 455, 39},
                 {"QrIpi", "% IPI", 499, 26},
                 {"QrPrecoVenda", "Preço R$", 528, 58},
                 {"QrDesconto", "%des", 591, 37},
                 {"QrAcrescimo", "%acré", 631, 36},
                 {"QrTotal", "Pagar R$", 673, 78}};
    // Numbers that begin with "OS" or "OR" live in the service-order tables; the others are read
    // from the sales tables. The same choice picks the item table for the grid query further down.
    const bool os = pet || numero.startsWith("OS") || numero.startsWith("OR");
    const QString cabecalho = os ? "os" : "venda";
    // Shared by the header query and the grid query, so it may name only columns that both tables
    // have.
    const QString filtro = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    auto doc = Abrir("select data,descontototal,acrescimototal,total,tipo,cliente,observacao,destinatario,recno,"
                     "empresa,vendedor,nf from " +
                     cabecalho + filtro);
    const QString tipoCodigo = TextoCampo(*doc, "tipo");
    const QString nomeCliente = TextoCampo(*doc, "cliente");
    // A text that already starts with a valid dd/MM/yyyy date is cut to it: "05/03/2024 10:15:00"
    // gives "05/03/2024". Another form, such as "2024-03-05", fails the test and goes through the
    // date conversion.
    const QString dataDoc = QDate::fromString(TextoCampo(*doc, "data").left(10), "dd/MM/yyyy").isValid()
                                ? TextoCampo(*doc, "data").left(10)
                                : DataParaTexto(TextoParaData(TextoCampo(*doc, "data")));
    n.Numero = numero;
    n.Emp = TextoCampo(*doc, "empresa");
    n.Vendedor = TextoCampo(*doc, "vendedor");
    n.NF = TextoCampo(*doc, "nf");
    n.Emissao = QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss");
    n.QrResponsavel = PrimeiroNaoVazio(Settings().text("titulovendedor"), "Resp / Vend ") + ":";

    // Column layout by listing type: the columns left go where the hidden ones were.
    const auto semPrecos = [&](double larguraDescricao) {
        // With the four price columns gone, the quantity takes the place of the total and the unit
        // that of the surcharge. A description of 428 starts at 198 and ends at 626, just short of
        // the unit at 631.
        Esconder(n, {"QrPrecoVenda", "QrTotal", "QrDesconto", "QrAcrescimo"});
        n.totaisVisiveis = false;
        Mover(n, "QrQtde", 673, 78);
        Mover(n, "QrUnidade", 631, 36);
        n.coluna("QrDetalhada")->largura = larguraDescricao;
    };
    if (tipoListagem == "Nota Simples A4 sem Preços") {
        semPrecos(428);
    } else if (tipoListagem == "Nota Simples A4 sem Código de Fábrica") {
        // The description starts about where the supplier code was: left edge 113 and width 225 +
        // 80 = 305 end it at 418, before the unit at 426.
        Esconder(n, {"QrCodigoFornecedor"});
        n.coluna("QrDetalhada")->esquerda = 113;
        n.coluna("QrDetalhada")->largura += 80;
    } else if (tipoListagem == "Nota Simples sem Preço Formulário Customizado") {
        // The IPI and total columns are kept but become blank ones. The first reaches from 499 to
        // 673, exactly where "Visto" begins. That heading also keeps Monta from renaming the
        // columns and keeps the IPI column from being hidden when there is no tax.
        Esconder(n, {"QrPrecoVenda", "QrDesconto", "QrAcrescimo"});
        n.totaisVisiveis = false;
        n.coluna("QrIpi")->cabecalho = "Produzido";
        n.coluna("QrIpi")->largura = 174;
        n.coluna("QrTotal")->cabecalho = "Visto";
    } else if (tipoListagem == "Nota Expedição" || tipoListagem == "Nota Custódia") {
        semPrecos(428);
        Esconder(n, {"QrIpi"});
    }
    n.QrApelido = contato;
    n.DataVenda = dataDoc;
    // The early Monta matters for the supplier cost listing. That listing later renames the total
    // to "Novo", which makes the final Monta return at once, so its currency labels in the totals
    // come from this run.
    if (ListagensComTotais.contains(tipoListagem)) {
        n.LbTotalNota = "Total  da Nota " + SimboloMoeda + " :";
        n.LbTotalPagar = "Total  a Pagar " + SimboloMoeda + " :";
        Monta(n);
    }
    CarregarEmpresa(
        empresa,
        {.nome = &n.EmpresaVenda, .mensagem = &n.QrDados, .dados = &n.QrMensagem, .logo = &n.Imagem});
    // Quotation-like documents number their items and turn the surcharge column into "Prazo",
    // under which the layout prints the `lote` field. On other documents the code column widens
    // over the unused item number, from 4 to 108.
    if (tipoDocumento == "Orçamento" || tipoDocumento == "Pré-Pedido" || tipoDocumento == "Nova Versão") {
        n.coluna("QrAcrescimo")->cabecalho = "Prazo";
        n.coluna("QrItem")->visivel = true;
    } else {
        Mover(n, "QrCodigo", 4, 104);
    }
    // The dollar heading is set after "Prazo" and so replaces it on a quotation. The layout then
    // prints the figure from `acrescimo` in that column and not the `lote` text.
    const bool dolar = tipoListagem == "Carta / A4 com Dolar";
    // A rate of 0 stands for none; any other rate divides as it is.
    const double lida = dolar ? CotacaoDolar(dataDoc, "N") : 1;
    const double cotacao = lida == 0 ? 1 : lida;
    if (dolar)
        n.coluna("QrAcrescimo")->cabecalho = "US$";

    // The printed items go to this machine's scratch table.
    n.tabelaItens = PrimeiroNaoVazio(NomeTabelaMaquina("tempvendadet"), "tempvendadet" + CodigoMaquina);
    // The report selects every row of this table without filtering by number, so rows left from an
    // earlier note would be printed with this one.
    LimparTabela(n.tabelaItens, "Tmp");
    const QString detalhe = NomeTabelaMaquina("tempdetalhe");
    if (!detalhe.isEmpty())
        LimparTabela(detalhe, "Tmp");
    // Asked once for the whole document, so a note without grid rows is spared one query per item.
    const bool grades = !Abrir("select recno from grademovimento" + filtro + " limit 0,1")->isEmpty();
    const QString tabelaItensDoc = os ? "OsDet" : "VendaDet";
    const bool expedicao = tipoDocumento == "Expedição";
    const bool restante = tipoListagem == "Nota Simples A4 Restante da Venda";
    double somaTotal = 0, somaIpi = 0;
    QStringList linhas;
    auto itens = Abrir(sqlItens);
    for (itens->first(); itens->active() && !itens->eof(); itens->next()) {
        // Lines of type "R" are left out entirely: they add nothing to the weight, the totals or
        // the quantity.
        if (TextoCampo(*itens, "tipo") == "R")
            continue;
        const QString codigo = TextoCampo(*itens, "codigo");
        // The product is looked up under the item's own company, which is not necessarily the
        // company the note was asked for.
        auto produto = Abrir("select * from estoque where codigo=" + ColocarAspas(codigo) +
                             " and empresa=" + ColocarAspas(TextoCampo(*itens, "empresa")) + " limit 0,1");
        const bool existe = produto->active() && !produto->isEmpty();
        const double qtde = Numero(*itens, "qtde");
        // Weight, total and IPI count only the items whose product is found, which are also the
        // only ones that can reach the printed rows.
        if (existe) {
            n.peso += Numero(*produto, "peso") * qtde;
            somaTotal += Numero(*itens, "total");
            somaIpi += Numero(*itens, "vlipi");
        }
        // Decides which of two places adds to the item count, so that a printed item is counted
        // once: its own quantity here, or the printed quantity once that has been worked out.
        const bool contaQtde =
            !expedicao && tipoListagem != "Nota Expedição" && tipoListagem != "Nota Custódia" && !restante;
        if (contaQtde)
            n.QtdeItens += qtde;
        if (!existe)
            continue;
        QString detalhada = TextoCampo(*itens, "detalhada");
        QString lote;
        // An exchanged item gets only the exchange mark. Because this is the first branch of the
        // chain, neither location nor lot text is added to it.
        if (TextoCampo(*itens, "tipo") == "X") {
            if (!detalhada.contains("[Troca]"))
                detalhada += " [ Troca ]";
        } else if (tipoListagem == "Nota Simples A4 com Localização") {
            // The location travels in the scratch table's `lote` field, which the location column
            // reads. As the report sorts by that field, this listing comes out ordered by
            // location.
            lote = TextoCampo(*produto, "localizacao").left(10);
            // The column is opened by the first item that gets here, and the flag keeps later
            // items from shrinking the description again. The description goes from 225 to 225 -
            // 53 = 172, and the location starts at 198 + 172 + 3 = 373.
            if (!n.coluna("QrLocal")->visivel) {
                n.coluna("QrLocal")->visivel = true;
                n.coluna("QrDetalhada")->cabecalho = "Descrição + Localização";
                n.coluna("QrDetalhada")->largura -= n.coluna("QrLocal")->largura + 3;
                n.coluna("QrLocal")->esquerda =
                    n.coluna("QrDetalhada")->esquerda + n.coluna("QrDetalhada")->largura + 3;
            }
        } else if (tipoListagem == "Nota Simples A4 com Localização Preço Venda") {
            const QString local = TextoCampo(*produto, "localizacao").trimmed();
            if (!local.isEmpty())
                detalhada += " [ Local " + local + " ] " + " [Venda R$ " +
                             Valor2(Numero(*produto, "precovenda")) + " ]";
        } else if (ConfigAtiva("movimentoimprimaloteproduto") &&
                   !TextoCampo(*itens, "lote").trimmed().isEmpty()) {
            detalhada += " Lote " + TextoCampo(*itens, "lote");
        }
        // Deliveries and custody notes print the plain description, which drops any mark, location
        // or lot added above. A grid list can still be appended below.
        if (tipoListagem == "Nota Expedição" || tipoListagem == "Nota Custódia")
            detalhada = TextoCampo(*itens, "descricao");
        // On a delivery document the item's `lucropresumido` field holds a quantity. With 10 in
        // `qtde` and 4 in that field, "Nota Expedição" prints 4 and the other listings print the
        // remaining 6.
        double qtdeImpressa = qtde;
        if (expedicao)
            qtdeImpressa = tipoListagem == "Nota Expedição" ? Numero(*itens, "lucropresumido")
                                                            : qtde - Numero(*itens, "lucropresumido");
        double preco = Numero(*itens, "precovenda"), desconto = Numero(*itens, "desconto"),
               acrescimo = Numero(*itens, "acrescimo"), total = Numero(*itens, "total");
        // What is left is the item's quantity less its returns, which are `vendadet` rows carrying
        // this item's recno in `classificacaofiscal`. With 10 sold and returns of 3 and 2, 5
        // remain. At a price of 20 and a unit discount of 1 the total is 5 * 19 = 95, in place of
        // the stored total. The product group goes into `lote`, so the rows come out sorted by
        // group.
        if (restante && !expedicao) {
            n.LbTotalNota = "Total Devolução:";
            lote = TextoCampo(*produto, "grupo");
            auto devolucoes = Abrir("select recno,qtde from vendadet where classificacaofiscal=" +
                                    ColocarAspas(TextoCampo(*itens, "recno")));
            for (devolucoes->first(); devolucoes->active() && !devolucoes->eof(); devolucoes->next())
                qtdeImpressa -= Numero(*devolucoes, "qtde");
            total = qtdeImpressa * (preco - Numero(*itens, "vldesconto"));
        }
        // Where the note does not print the item's own quantity (deliveries, custody, what is
        // left of a consignment), the count sums the quantities it prints.
        if (!contaQtde)
            n.QtdeItens += qtdeImpressa;
        // Items that were given neither a location nor a group keep their own lot, which is also
        // the text shown under "Prazo" on quotations.
        if (lote.isEmpty())
            lote = TextoCampo(*itens, "lote");
        // The dollar listing reuses the surcharge field for the converted price: 10.00 at a rate
        // of 5 prints 2.00. Without a rate the divisor is 1 and the column repeats the price.
        if (dolar)
            acrescimo = preco / cotacao;
        // The four money fields are reused for the product's cost and sale prices, each pair with
        // the former value first. The matching headings are set only in the supplier branch below.
        if (tipoListagem == "Nota Simples A4 Preço de Custo") {
            preco = Numero(*produto, "precocustoantigo");
            desconto = Numero(*produto, "precocusto");
            acrescimo = Numero(*produto, "precovendaantigo");
            total = Numero(*produto, "precovenda");
        }
        if (grades) {
            auto g = Abrir(
                "select grademovimento.qtde,gradedesc1.gradedesc1,gradedesc2.gradedesc2 from grademovimento"
                " join " +
                tabelaItensDoc + " on " + tabelaItensDoc +
                ".recno=grademovimento.id_vendadet join grade on grade.recno=grademovimento.id_grade"
                " join estoque on estoque.recno=grade.id_estoque"
                " left join gradedesc1 on gradedesc1.recno=grade.id_gradedesc1"
                " left join gradedesc2 on gradedesc2.recno=grade.id_gradedesc2 where estoque.codigo=" +
                ColocarAspas(codigo) + " and grademovimento.empresa=" + ColocarAspas(empresa) +
                " and grademovimento.numero=" + ColocarAspas(numero) +
                " order by gradedesc1,gradedesc2,qtde ");
            // Each grid row becomes "first second=quantity", and together they form a second line
            // of the description, such as "[P Azul=2, M Azul=1]". The line break relies on the
            // description element wrapping and growing in height.
            QStringList entradas;
            for (g->first(); g->active() && !g->eof(); g->next())
                entradas << TextoCampo(*g, "gradedesc1") + " " + TextoCampo(*g, "gradedesc2") + "=" +
                                TextoCampo(*g, "qtde");
            if (!entradas.isEmpty())
                detalhada += "\n[" + entradas.join(", ") + "]";
        }
        if (restante && qtdeImpressa == 0)
            continue; // an item returned whole is not printed
        // The values are positional: eight quoted texts and then six numbers, in the same order as
        // the column list of the insert below. A new field has to be added in both places.
        linhas << "(" +
                      ListaAspas({numero, empresa, codigo, TextoCampo(*itens, "descricao"),
                                  TextoCampo(*itens, "codigofornecedor"), detalhada,
                                  TextoCampo(*itens, "unidade"), lote}) +
                      "," + ValorSql(preco) + "," + ValorSql(qtdeImpressa) + "," +
                      ValorSql(Numero(*itens, "ipi")) + "," + ValorSql(desconto) + "," + ValorSql(acrescimo) +
                      "," + ValorSql(total) + ")";
    }
    // A note without printable rows sends no statement. Otherwise the rows go in groups of 200, so
    // 450 rows make statements of 200, 200 and 50; the loop step and the group size have to stay
    // equal or rows would be skipped or inserted twice.
    if (!linhas.isEmpty()) {
        Connection& tmp = QvDbGlobal().Tmp;
        RunInTransaction(tmp, [&] {
            // The scratch table lives on this machine's scratch connection; a few hundred rows a statement.
            for (qsizetype i = 0; i < linhas.size(); i += 200)
                ExecutaSqlTmp("insert into " + n.tabelaItens +
                                  " (numero,empresa,codigo,descricao,codigofornecedor,detalhada,unidade,lote,"
                                  "precovenda,qtde,ipi,desconto,acrescimo,total) values " +
                                  linhas.mid(i, 200).join(','),
                              true, true);
        });
    }
    // The left edges tell whether a listing has already moved a column. Only those still in their
    // designed place are widened: the quantity then runs from 455 to 506 and the price from 512 to
    // 582, short of the discount at 591. The quantity that semPrecos moved to 673 is left alone.
    if (somaIpi == 0 && n.coluna("QrTotal")->cabecalho != "Visto") {
        n.coluna("QrIpi")->visivel = false;
        n.ipiVisivel = false;
        // Without the IPI column the quantity and the price take its room.
        if (n.coluna("QrQtde")->esquerda == 455)
            n.coluna("QrQtde")->largura = 51;
        if (n.coluna("QrPrecoVenda")->esquerda == 528)
            Mover(n, "QrPrecoVenda", 512, 70);
    }
    // This is only the general title; transport notes and receipts replace it further down.
    n.QrTipoNota = PrimeiroNaoVazio(TituloDocumentoAtual, tipoDocumento);

    // The counterpart.
    QString referencia;
    // No customer reference is read on this side, so the memo gets no reference line. The flag
    // also tells the layout to leave out the reference field and the acceptance lines.
    if (!TiposDeVenda.contains(tipoDocumento)) {
        n.contraparteFornecedor = true;
        auto f = Abrir("select * from fornec where fantasia=" + ColocarAspas(nomeCliente) + " limit 0,1");
        Contraparte(n, nomeCliente, *f);
        // With the unit hidden the description can run up to the quantity at 455. Calling the
        // total "Novo" also protects these headings from the last Monta.
        if (tipoListagem == "Nota Simples A4 Preço de Custo") {
            n.coluna("QrDetalhada")->largura = 255;
            Esconder(n, {"QrUnidade", "QrIpi"});
            n.coluna("QrPrecoVenda")->cabecalho = SimboloMoeda + " Custo";
            n.coluna("QrDesconto")->cabecalho = "Novo";
            n.coluna("QrAcrescimo")->cabecalho = "Venda";
            n.coluna("QrTotal")->cabecalho = "Novo";
        }
    } else {
        if (tipoDocumento == "Transportes")
            n.QrTipoNota = "Nota de Transporte";
        std::unique_ptr<Dataset> c;
        // A quotation may be for a prospect, so `clipot` is tried first. An empty result is
        // dropped, which lets the search go on to `cliente` and then `revenda`, the order used for
        // the other customer documents.
        if (tipoDocumento == "Orçamento") {
            c = Abrir("select * from clipot where fantasia=" + ColocarAspas(nomeCliente) + " limit 0,1");
            if (c->isEmpty())
                c.reset();
        }
        if (!c) {
            c = Abrir("select * from cliente where fantasia=" + ColocarAspas(nomeCliente) + " limit 0,1");
            if (c->isEmpty())
                c = Abrir("select * from revenda where fantasia=" + ColocarAspas(nomeCliente) + " limit 0,1");
        }
        Contraparte(n, nomeCliente, *c);
        referencia = TextoCampo(*c, "referencia");
        n.QrReferencia = referencia;
    }

    // Totals and the memo.
    const double descontoTotal = Numero(*doc, "descontototal"),
                 acrescimoTotal = Numero(*doc, "acrescimototal"), totalDoc = Numero(*doc, "total");
    // Deliveries carry no amounts, so their total texts are left unfilled here and the memo gets a
    // fixed statement in place of the payments.
    if (!expedicao) {
        // For the rest of a consignment both totals come from the caller's texts, since the stored
        // ones cover the whole sale.
        n.Soma = Valor2(restante ? TextoParaValor(valorDevolvido) : somaTotal);
        // There is a single row for discount or surcharge, and the discount wins when both are
        // above zero.
        if (descontoTotal > 0) {
            n.descontoVisivel = true;
            n.Desconto = Valor2(descontoTotal);
        } else if (acrescimoTotal > 0) {
            n.descontoVisivel = true;
            n.Desconto = Valor2(acrescimoTotal);
            n.LbOutrosDescontos = "Acréscimo:";
        }
        n.Liquido = Valor2(restante ? TextoParaValor(totalConsignacao) : totalDoc);
        n.Ipi = Valor2(somaIpi);
        auto pagamentos = Abrir(sqlPagamentos);
        for (pagamentos->first(); pagamentos->active() && !pagamentos->eof(); pagamentos->next()) {
            const QString t = TextoCampo(*pagamentos, "tipo");
            // Whether a payment is listed depends on the order's type code together with the
            // payment's own type. An order of type "1" lists payments "2" and "4" and skips "1"
            // and "3"; types "2" and "4" do the reverse. The codes in the last list take every
            // payment, and an order with another code lists none.
            const bool lista =
                ((tipoCodigo == "1" || tipoCodigo == "5" || tipoCodigo == "6") && (t == "2" || t == "4")) ||
                ((tipoCodigo == "2" || tipoCodigo == "4") && (t == "1" || t == "3")) ||
                QStringList{"0", "3", "7", "8", "9", "D"}.contains(tipoCodigo);
            if (!lista)
                continue;
            QString documento = TextoCampo(*pagamentos, "documento");
            // With an invoice number on the payment, that number replaces the document's but the
            // instalment mark is kept: "12345-F02" with invoice "987" becomes "987-F02". Without
            // "-F" the first four characters of the document are appended.
            if (!TextoCampo(*pagamentos, "nf").trimmed().isEmpty()) {
                const int f = int(documento.indexOf("-F"));
                documento =
                    TextoCampo(*pagamentos, "nf") + (f >= 0 ? documento.mid(f, 4) : documento.left(4));
            }
            const QString forma = TextoCampo(*pagamentos, "formapagamento");
            const QString recno = TextoCampo(*pagamentos, "recno");
            const double real = Numero(*pagamentos, "valorreal");
            const auto data = [&](const QString& c) {
                return DataParaTexto(TextoParaData(TextoCampo(*pagamentos, c)));
            };
            // An amount above zero in `valorreal` marks the payment as made. Otherwise the
            // expected amount is printed, without a payment date.
            if (real > 0) {
                const QString valor = Valor2(TaxaAdministracao(forma, "rede", recno, real, sqlPagamentos));
                n.QrMemo1 << "Pag Efetivado :" + documento + "  Venc:" + data("datavencimento") + "  " +
                                 SimboloMoeda + ":" + valor + "  Pago:" + data("datapagamento") + "  " +
                                 SimboloMoeda + ":" + valor + "  " + forma +
                                 "  Doc:" + TextoCampo(*pagamentos, "numerodocumento");
            } else {
                const QString valor = Valor2(TaxaAdministracao(
                    forma, "rede", recno, Numero(*pagamentos, "valorprevisto"), sqlPagamentos));
                n.QrMemo1 << "Pag a Vencer  :" + documento + "  Venc:" + data("datavencimento") + "  " +
                                 SimboloMoeda + ":" + valor + "  " + forma +
                                 "  Doc.:" + TextoCampo(*pagamentos, "numerodocumento");
            }
        }
        n.QrMemo1 << TextoCampo(*doc, "observacao").split('\n');
        if (ConfigAtiva("referenciarodape") && !referencia.trimmed().isEmpty())
            n.QrMemo1 << "Ponto Referência:" + referencia;
    } else if (tipoListagem == "Nota Expedição") {
        n.QrMemo1 << "Confirmo Recebimento de Todas as Mercadorias acima citadas.";
    } else {
        n.QrMemo1
            << "As Mercadorias Relacionadas nesta nota de Custódia devem ser Retiradas no prazo máximo de 5 "
               "dias. "
            << "Atenção: O extravio desta Nota de Custódia impossibilitará a Retirada dos Materiais acima.";
    }
    // Blank lines go before the receipt text is set, because that text contains an empty line that
    // has to stay.
    n.QrMemo1.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });

    // Angola: the tax number under its own label, no IPI column, and the amount in dollars at the
    // note's date where the IPI total was.
    if (Settings().text("Pais") == "ANGOLA") {
        // This block needs the net total and the counterpart's document already filled. The dollar
        // amount takes over the IPI row of the totals, so it can be shown only where the totals
        // are. "CNPJ: 123" becomes "NIF 123" unless the settings give another label.
        n.coluna("QrIpi")->visivel = false;
        n.ipiVisivel = n.totaisVisiveis;
        n.LbTotIpi = "Valor US$:";
        n.Ipi = Valor2(ConverterDolar(TextoParaData(n.DataVenda), TextoParaValor(n.Liquido)));
        const qsizetype doisPontos = n.Documento.indexOf(':');
        n.Documento = PrimeiroNaoVazio(Settings().text("AngolaNif"), "NIF") + " " +
                      (doisPontos >= 0 ? n.Documento.mid(doisPontos + 1).trimmed() : n.Documento);
        n.LbCep = "C.P.";
        n.inscricaoVisivel = false;
    }

    // The receipt replaces the memo gathered so far, payments included. Its totals block is
    // hidden, but the net amount is still filled because the layout prints it alone when the title
    // is "RECIBO".
    if (tipoListagem == "Recibo") {
        n.dadosVisiveis = false;
        n.QrTipoNota = "RECIBO";
        const QString tracos(92, '-');
        n.QrMemo1 = {" Valor deste Recibo",
                     tracos,
                     Valor2(totalDoc) + " -  " + ValorPorExtenso(totalDoc),
                     tracos,
                     "Este Recibo foi feito em duas vias de igual teor.",
                     "",
                     "Servindo assim como comprovante de quitação."};
        n.totaisVisiveis = false;
        n.contagemVisivel = false;
        n.Liquido = Valor2(totalDoc);
    }
    // The return date is read from `venda` by the header's recno. Without a date the line for
    // signing the return is left as it was.
    if (tipoDocumento == "Venda Consignada") {
        auto v =
            Abrir("select dataretorno from venda where recno=" + ColocarAspas(TextoCampo(*doc, "recno")));
        if (!TextoCampo(*v, "dataretorno").trimmed().isEmpty())
            n.QrDataVisto = "Data Retorno:" + DataParaTexto(TextoParaData(TextoCampo(*v, "dataretorno"))) +
                            " Recebimento:___/___/___";
    }
    // Only the item prices disappear; the totals stay visible, unlike in the listing without
    // prices. The doubled description, 450 wide, would run past the unit at 631, and the layout
    // trims it to 631 - 198 - 3 = 430.
    if (tipoDocumento == "Orçamento" && tipoListagem == "Nota Simples A4 sem Preço nos Itens") {
        Esconder(n, {"QrIpi", "QrPrecoVenda", "QrDesconto", "QrAcrescimo", "QrTotal"});
        Mover(n, "QrUnidade", 631, 36);
        Mover(n, "QrQtde", 673, 78);
        n.coluna("QrDetalhada")->largura *= 2;
    }
    // The gross amount is rebuilt from the stored total: a net of 90 with a discount of 10 prints
    // 100, 10 and 90. The discount row shows only for a discount above zero, whatever the general
    // step decided.
    if (pet) {
        // The pet edition's note totals the service order itself.
        n.Soma = Valor2(totalDoc + descontoTotal);
        n.descontoVisivel = descontoTotal > 0;
        n.Desconto = Valor2(descontoTotal);
        n.LbOutrosDescontos = "Desconto:";
        n.Liquido = Valor2(totalDoc);
    }
    Monta(n); // once more, as the note goes to print
    return n;
}

} // namespace

// The entry for callers that want the filled note without printing it. The items come from the
// caller's query, and the number alone decides between sales and service-order tables.
NotaSimplesA4 MontarNotaSimplesA4(const QString& tipoDocumento, const QString& tipoListagem,
                                  const QString& empresa, const QString& numero, const QString& contato,
                                  const QString& sqlItens, const QString& sqlPagamentos,
                                  const QString& valorDevolvido, const QString& totalConsignacao)
{
    return Montar(tipoDocumento, tipoListagem, empresa, numero, contato, sqlItens, sqlPagamentos,
                  valorDevolvido, totalConsignacao, false);
}

// Rows are ordered by the `lote` text first and by insertion number within it, so whatever Montar
// stored in `lote` (lot, location or group) sets the printed order. The table is read by name, so
// a note built later on the same machine replaces what this one would show.
std::shared_ptr<const report::ReportSource> FonteItensNota(const NotaSimplesA4& n)
{
    auto dados = std::make_shared<Dataset>(&QvDbGlobal().Tmp);
    AbrirSql(*dados, &QvDbGlobal().Tmp, "select * from " + n.tabelaItens + " order by lote,recno");
    // The report keeps the dataset it reads for as long as it lives.
    struct FonteDaNota : DatasetSource
    {
        // The base class is initialised before the member, so the pointer is dereferenced before
        // it is moved from. `dono` then keeps the dataset alive for as long as the source refers
        // to it.
        FonteDaNota(std::shared_ptr<Dataset> d) : DatasetSource(*d), dono(std::move(d)) {}
        std::shared_ptr<Dataset> dono;
    };
    return std::make_shared<FonteDaNota>(dados);
}

// Draws the logo and the three company lines from the band's top left corner. The texts end 145
// pixels before the right edge, which leaves that strip to the caller; the band has to be at least
// 55 pixels high for the logo.
void CabecalhoEmpresaNota(report::Band& cab, const NotaSimplesA4& n, double largura)
{
    const QFont f8("DejaVu Sans", 8), negrito("DejaVu Sans", 10, QFont::Bold);
    if (!n.Imagem.isNull())
        cab.add(
            {.kind = ElementKind::Picture, .name = "Imagem", .rect = {0, 0, 110, 55}, .picture = n.Imagem});
    cab.add({.name = "EmpresaVenda",
             .rect = {115, 0, largura - 260, 18},
             .text = n.EmpresaVenda,
             .font = negrito});
    cab.add({.name = "QrDados", .rect = {115, 18, largura - 260, 14}, .text = n.QrDados, .font = f8});
    cab.add({.name = "QrMensagem", .rect = {115, 32, largura - 260, 14}, .text = n.QrMensagem, .font = f8});
}

namespace {

void Texto(Band& b, const QString& nome, const QRectF& rect, const QString& texto, const QFont& fonte,
           int alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    b.add({.name = nome, .rect = rect, .text = texto, .font = fonte, .alignment = alinhamento});
}

} // namespace

// Lays out a note that is already filled. It changes nothing on the note and reads the database
// only through the item source.
report::Report RelatorioNotaSimplesA4(const NotaSimplesA4& n, const QString& formatoPreco)
{
    Report r;
    // References to the heading band are still used after the detail band has been added.
    // Reserving room up front keeps the band list from reallocating under them; at most five bands
    // are added here, and going past six would need a larger reserve.
    r.bands.reserve(6);
    r.title = n.QrTipoNota + " " + n.Numero;
    // A4 is 210 mm wide, and the side margins leave 200 mm, which is about 756 pixels at 96 per
    // inch: the width the column positions were designed for.
    r.page.size = QPageSize(QPageSize::A4);
    r.page.marginsMm = QMarginsF(5, 8, 5, 8);
    const double largura = r.page.contentPixels().width();
    const QFont f7("DejaVu Sans", 7), f8("DejaVu Sans", 8), negrito8("DejaVu Sans", 8, QFont::Bold),
        negrito("DejaVu Sans", 10, QFont::Bold),
        titulo("DejaVu Sans", n.QrTipoNota == "RECIBO" ? 20 : 12, QFont::Bold);
    const int centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const double caixa = largura - 190; // the title box at the right of the heading

    // The heading: the company, the note's box, the counterpart's rows and the column titles.
    Band& cab = r.addBand(BandKind::PageHeader, 196, "Cabecalho");
    if (!n.Imagem.isNull())
        cab.add(
            {.kind = ElementKind::Picture, .name = "Imagem", .rect = {0, 0, 115, 65}, .picture = n.Imagem});
    Texto(cab, "EmpresaVenda", {120, 0, caixa - 125, 18}, n.EmpresaVenda, negrito, centro);
    Texto(cab, "QrDados", {120, 20, caixa - 125, 14}, n.QrDados, f8, centro);
    Texto(cab, "QrMensagem", {120, 34, caixa - 125, 14}, n.QrMensagem, f8, centro);
    cab.add({.kind = ElementKind::Box, .name = "CaixaTitulo", .rect = {caixa, 0, largura - caixa, 78}});
    const double wCaixa = largura - caixa - 8;
    // The receipt's larger title needs a taller box. It may cover the space of the number and the
    // emission date because a receipt hides them.
    Texto(cab, "QrTipoNota", {caixa + 4, 2, wCaixa, n.QrTipoNota == "RECIBO" ? 40.0 : 18.0}, n.QrTipoNota,
          titulo, centro);
    if (n.dadosVisiveis) {
        Texto(cab, "Numero", {caixa + 4, 20, wCaixa, 14}, n.Numero, negrito8, centro);
        Texto(cab, "LbEmissao", {caixa + 4, 36, wCaixa, 12}, "Emissão: " + n.Emissao, f7);
        Texto(cab, "LbPagina", {caixa + 4, 49, wCaixa, 12}, "Página: [PAGE]/[PAGES]", f7);
        Texto(cab, "LbEmpresa", {caixa + 4, 62, wCaixa, 12}, "Emp: " + n.Emp, f7);
    }
    cab.add({.kind = ElementKind::Line, .rect = {0, 82, largura, 0}});

    // The counterpart, row by row: label, value, left edge, label width, value width.
    struct Campo
    {
        const char* nome;
        QString rotulo, valor;
        double x, rotuloLargura, valorLargura;
        bool visivel = true;
    };
    // Supplier notes leave out the customer reference here and the acceptance lines at the foot.
    const bool cliente = !n.contraparteFornecedor;
    const std::vector<std::vector<Campo>> linhas = {
        {{"Cliente", "Nome:", n.Cliente, 0, 34, 300},
         {"QrNome", "R.Social:", n.RSocial, 338, 48, 250},
         {"DataVenda", "Data:", n.DataVenda, 640, 30, 86, n.dadosVisiveis}},
        {{"Documento", "", n.Documento, 0, 0, 210},
         {"QrInscricaoEstadual", "Insc.Est.:", n.InscricaoEstadual, 212, 52, 120, n.inscricaoVisivel},
         {"FoneComercial", "Fone Com.", n.FoneComercial, 388, 52, 76},
         {"FoneResidencial", "Res:", n.FoneResidencial, 520, 24, 90},
         {"Fax", "FAX:", n.Fax, 640, 26, 110}},
        {{"Endereco", "Endereço:", n.Endereco, 0, 52, 690}},
        {{"QrReferencia", "Referência:", n.QrReferencia, 0, 58, 330, cliente},
         {"BairroCidade", "", (n.Bairro + " - " + n.Cidade).trimmed(), 400, 0, 350}},
        {{"QrApelido", "ATT:", n.QrApelido, 0, 28, 260},
         {"Estado", "UF:", n.Estado, 300, 20, 40},
         {"Cep", n.LbCep, n.Cep, 380, 30, 90},
         {"QrPEso", "Peso:", FormatNumber(n.peso, "#,##0.000"), 510, 30, 90, n.peso > 0},
         {"QrNf", "N.F.:", n.NF, 640, 30, 80, n.dadosVisiveis}},
    };
    // Five rows of 14 pixels run from 86 to 156, above the rule at 170. A further row would just
    // touch that rule, so anything more means moving the rules and column titles and raising the
    // band's height.
    double y = 86;
    for (const auto& campos : linhas) {
        for (const Campo& c : campos) {
            // A hidden field leaves its place empty, as positions are fixed and the other fields
            // of the row do not shift.
            if (!c.visivel)
                continue;
            if (!c.rotulo.isEmpty())
                Texto(cab, QString("Lb") + c.nome, {c.x, y, c.rotuloLargura, 13}, c.rotulo, negrito8);
            // A field without a label starts exactly at its left edge; otherwise the value begins
            // 2 pixels after the label's width.
            Texto(cab, c.nome, {c.x + c.rotuloLargura + (c.rotulo.isEmpty() ? 0 : 2), y, c.valorLargura, 13},
                  c.valor, f8);
        }
        y += 14;
    }
    cab.add({.kind = ElementKind::Line, .rect = {0, 170, largura, 0}});
    cab.add({.kind = ElementKind::Line, .rect = {0, 194, largura, 0}});

    // The columns: each data field under its heading; the description stops where the next
    // column shown begins, whatever the listing moved into its way.
    r.source = FonteItensNota(n);
    Band& det = r.addBand(BandKind::Detail, 17, "A4Band");
    // Maps each column to the scratch-table field it prints. The location column reads `lote`, and
    // the item number is absent because it is worked out from the row.
    const QHash<QString, QString> colunaDaTabela{{"QrCodigo", "codigo"},
                                                 {"QrCodigoFornecedor", "codigofornecedor"},
                                                 {"QrDetalhada", "detalhada"},
                                                 {"QrLocal", "lote"},
                                                 {"QrUnidade", "unidade"},
                                                 {"QrQtde", "qtde"},
                                                 {"QrIpi", "ipi"},
                                                 {"QrPrecoVenda", "precovenda"},
                                                 {"QrDesconto", "desconto"},
                                                 {"QrAcrescimo", "acrescimo"},
                                                 {"QrTotal", "total"}};
    const QStringList numericas{"QrQtde", "QrIpi", "QrPrecoVenda", "QrDesconto", "QrAcrescimo", "QrTotal"};
    for (const auto& c : n.colunas) {
        if (!c.visivel)
            continue;
        double w = c.largura;
        // The width shrinks as the loop goes, so the nearest visible column to the right decides
        // it. In the listing without prices but with IPI, 428 becomes 499 - 198 - 3 = 298.
        if (c.campo == "QrDetalhada")
            for (const auto& outra : n.colunas)
                if (outra.visivel && outra.esquerda > c.esquerda && outra.esquerda < c.esquerda + w + 3)
                    w = outra.esquerda - c.esquerda - 3;
        cab.add({.name = "Lb" + c.campo.mid(2),
                 .rect = {c.esquerda, 174, w, 16},
                 .text = c.cabecalho,
                 .font = negrito8,
                 .alignment = centro});
        ReportElement e{
            .name = c.campo,
            .rect = {c.esquerda, 1, w, 15},
            .font = f8,
            .alignment = int((numericas.contains(c.campo) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop),
            .caption = c.cabecalho};
        // Numbers the rows as they are printed, from 1, after the sort by `lote`; it is not a
        // number stored with the item.
        if (c.campo == "QrItem") {
            e.expression = [](const ReportRow& row) { return QString::number(row.index() + 1); };
        } else if (c.cabecalho == "Prazo" && c.campo == "QrAcrescimo") {
            e.column = "lote";
        } else if (c.cabecalho == "Visto" || c.cabecalho == "Produzido") {
            e.text = QString();
        } else {
            // Quantities show up to three decimals and only those needed. The caller's format
            // applies to the unit price alone, while the other figures keep two decimals.
            e.column = colunaDaTabela.value(c.campo);
            if (numericas.contains(c.campo))
                e.mask = c.campo == "QrQtde"
                             ? "#,##0.###"
                             : (c.campo == "QrPrecoVenda" && !formatoPreco.isEmpty() ? formatoPreco
                                                                                     : QString("#,##0.00"));
        }
        // Only the description may wrap and make the row taller, which long texts and the grid
        // list on its second line need.
        if (c.campo == "QrDetalhada")
            e.wordWrap = e.autoHeight = true;
        det.add(std::move(e));
    }

    // The foot: who answers, the receipt date and the acceptance, the counts and the totals.
    Band& tot = r.addBand(BandKind::Summary, 129, "Rodape");
    tot.add({.kind = ElementKind::Line, .rect = {0, 1, largura, 0}});
    if (n.contagemVisivel) {
        // The shop's word for who answers takes the width it needs, the name 3 pixels after it.
        const double responsavel = std::clamp(
            std::ceil(QFontMetricsF(negrito8, &MeasureDevice()).horizontalAdvance(n.QrResponsavel)) + 2, 40.0,
            200.0);
        Texto(tot, "QrResponsavel", {0, 6, responsavel, 14}, n.QrResponsavel, negrito8);
        // The label is held between 40 and 200 pixels wide, so the name always ends at 323, clear
        // of the item count at 340.
        Texto(tot, "QrVendedor", {responsavel + 3, 6, 320 - responsavel, 14}, n.Vendedor, f8);
        Texto(tot, "LbQtdeItens", {340, 6, 70, 14}, "Qtde Itens", negrito8);
        Texto(tot, "QtdeItens", {410, 6, 80, 14}, FormatNumber(n.QtdeItens, "#,##0.###"), f8,
              Qt::AlignRight | Qt::AlignVCenter);
        Texto(tot, "LbVolumes", {340, 34, 70, 14}, "Volumes", negrito8);
        tot.add({.kind = ElementKind::Line, .rect = {410, 48, 80, 0}});
    }
    if (cliente) {
        Texto(tot, "QrDataVisto", {0, 40, 330, 14}, n.QrDataVisto, negrito8);
        tot.add({.kind = ElementKind::Line, .name = "LinhaAceite", .rect = {0, 84, 300, 0}});
        Texto(tot, "QrAceiteCliente", {0, 86, 300, 14}, "Aceite do Cliente:", negrito8);
        Texto(tot, "QrCliente", {0, 100, 300, 14}, n.Cliente, f8);
    }
    if (n.totaisVisiveis) {
        const double xr = largura - 240;
        double yt = 6;
        // Each call moves the next row down 16 pixels, so a hidden row leaves no gap. Without a
        // discount, for example, the IPI row takes its place at 22.
        const auto total = [&](const QString& nome, const QString& rotulo, const QString& valor) {
            Texto(tot, "Lb" + nome, {xr, yt, 140, 14}, rotulo, negrito8);
            Texto(tot, nome, {xr + 140, yt, 100, 14}, valor, negrito, Qt::AlignRight | Qt::AlignVCenter);
            yt += 16;
        };
        total("Soma", n.LbTotalNota, n.Soma);
        if (n.descontoVisivel)
            total("Desconto", n.LbOutrosDescontos, n.Desconto);
        if (n.ipiVisivel)
            total("Ipi", n.LbTotIpi, n.Ipi);
        total("Liquido", n.LbTotalPagar, n.Liquido);
    } else if (!n.Liquido.isEmpty() && n.QrTipoNota == "RECIBO") {
        Texto(tot, "Liquido", {largura - 140, 6, 140, 16}, n.Liquido, negrito, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The memo has its own band after the totals, one that starts at a single line and grows with
    // the text. The receipt uses a fixed-width font, in which its two rules of 92 dashes come out
    // equal to 92 characters of text.
    if (!n.QrMemo1.isEmpty()) {
        Band& memo = r.addBand(BandKind::Summary, 16, "QrMemo1");
        memo.add({.name = "QrMemo1",
                  .rect = {0, 0, largura, 16},
                  .text = n.QrMemo1.join('\n'),
                  .font = n.QrTipoNota == "RECIBO" ? QFont("DejaVu Sans Mono", 9) : f8,
                  .alignment = Qt::AlignLeft | Qt::AlignTop,
                  .wordWrap = true,
                  .autoHeight = true});
    }
    Band& pe = r.addBand(BandKind::PageFooter, 16, "RLBand1");
    Texto(pe, "LbFabricante", {0, 2, largura, 12}, "Zefra - gestão para farmácias", f7,
          Qt::AlignRight | Qt::AlignVCenter);
    return r;
}

// Builds, lays out and prints in one go. The parameters are nearly all strings, and `contato`
// stands after the totals here but before the item query in Montar, so a swapped argument would
// still compile.
void ImprimirNotaSimplesA4(const QString& tipoDocumento, const QString& tipoListagem, const QString& empresa,
                           const QString& numero, const QString& edicao, const QString& sqlItens,
                           const QString& sqlPagamentos, const QString& valorDevolvido,
                           const QString& totalConsignacao, const QString& contato, const QString& modo,
                           const QString& arquivo, const QString& formatoPreco)
{
    // The pet edition's note reads the service-order tables whatever the number.
    const bool pet = tipoListagem == "Nota Simples A4" && edicao == "Pet";
    const QString itens = pet ? "select * from osdet where numero=" + ColocarAspas(numero) +
                                    " and Empresa=" + ColocarAspas(empresa)
                              : sqlItens;
    // Calls Montar directly because the public builder cannot ask for the pet variant. The item
    // query and the flag have to agree, since the flag also selects the header and grid tables.
    NotaSimplesA4 nota = Montar(tipoDocumento, tipoListagem, empresa, numero, contato, itens, sqlPagamentos,
                                valorDevolvido, totalConsignacao, pet);
    // Both layouts start from the same filled note; the pet one adds its own customer, animal and
    // footer logo before building the report.
    report::Report r = pet ? TNotaNovaA4(nota, empresa, numero).PrNotaA4(formatoPreco)
                           : RelatorioNotaSimplesA4(nota, formatoPreco);
    ImprimirRelatorioFortes(nullptr, r, "N", modo, 1, "0", arquivo);
}
