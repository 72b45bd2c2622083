/*
 * Builds the page layouts of the product listings in code and registers each one under a template
 * file name. A table of column definitions is filled once with the configured price names, and
 * each registered name keeps its own copy of one definition. Only when a report is asked for does
 * that definition become bands, over the queries that are open at that moment. Drawing, scaling
 * and totals are shared by all the layouts, which differ in their columns, an optional grouping
 * column and the page orientation. A separate lookup turns a listing number into one of the
 * registered names, so a name has to be spelled alike in both places.
 */
#include "products/ui/listings/modelos_listagem.h"

#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"
#include "printing/listagem_plana.h"
#include "printing/ui/imprimir_fast.h"

#include <algorithm>
#include <map>

using namespace report;

namespace {

// A mask does more than format the number: Montar right-aligns the heading and the values of a
// column that has one and left-aligns the others.
const QString Dinheiro = "#,##0.00";
const QString Quantidade = "#,##0.000";

// One printed column. The definitions fill it by position, so the order of these members is part
// of how the tables below are read; a new member belongs at the end, with a default. The value
// comes from `formula` when there is one, otherwise from `campo`; with neither, the cell prints a
// line of underscores.
struct ColunaModelo
{
    QString titulo;
    // Name of the dataset field. It stays empty for computed columns and for cells that are left
    // to be filled in on paper.
    QString campo;
    // Width before scaling, counted in the same pixels as the page's content width, with the 2
    // pixel gap to the next column included.
    double largura = 60;
    QString mascara = {};
    // Adds the column to the group and grand totals. It has no effect on a picture column, which
    // Montar leaves before it collects the sums.
    bool soma = false;
    // Must return plain number text with a decimal point when the column is summed, because the
    // total parses this text back into a number.
    std::function<QString(const ReportRow&)> formula = {};
    bool imagem = false; // the column holds each row's picture
};

// Rows with a picture are as tall as the picture's box; the texts keep to the first line.
constexpr double AlturaLinhaTexto = 13;
// The picture's box starts 2 pixels down and is 64 - 4 = 60 high, which leaves 2 pixels free above
// and below it.
constexpr double AlturaLinhaImagem = 64;

// A whole layout. The columns print from left to right in the order of the vector, and an empty
// `grupo` means a plain listing without breaks.
struct DefinicaoModelo
{
    std::vector<ColunaModelo> colunas;
    QString grupo = {}; // the column whose value breaks the listing, with sums per value
    bool paisagem = false;
};

// The logo and name of the company row the generator opened on one of the queries.
void EmpresaDosDados(QImage& logo, QString& nome)
{
    // Without the report data module both outputs keep the values the caller gave them, here a
    // null image and an empty name, and the listing still prints.
    TDbFrp* db = DbFrp();
    if (!db)
        return;
    // Query 1 holds the listing's rows, so the search starts at 2. The first open query that has a
    // row and a `logomarca` field wins, and the later ones are not looked at.
    for (int i = 2; i <= 5; ++i) {
        Dataset& q = db->Zq(i);
        if (q.active() && !q.isEmpty() && q.findField("logomarca")) {
            logo.loadFromData(q.fieldByName("logomarca").asBytes());
            // The name is taken by position, as the second field of the row, so it depends on the
            // order of the query's select list. A query with a single field gives an empty name.
            nome = q.fieldCount() > 1 ? q.field(1).asString() : QString();
            return;
        }
    }
}

// Turns a definition into a report by adding the bands in turn: page header, optional group
// header, detail, totals when some column is summed, and page footer. Headings, values and sums
// each work out their horizontal position from the same widths and scale, which is what keeps them
// in line; a change to one of these walks has to be made in the others too.
Report Montar(const DefinicaoModelo& d, const VariaveisFast& v)
{
    Report r;
    r.title = v.TituloPrincipal;
    r.page.marginsMm = QMarginsF(8, 8, 8, 8);
    if (d.paisagem)
        r.page.orientation = QPageLayout::Landscape;
    // Read only after the margins and the orientation are set, so that the columns are fitted to
    // the page that will really be used.
    const double largura = r.page.contentPixels().width();
    TDbFrp* db = DbFrp();
    // The source is attached only when the first query is open. Otherwise the report is still
    // built, with its bands but without a source of rows.
    if (db && db->Zq(1).active())
        r.source = std::make_shared<DatasetSource>(db->Zq(1));
    QImage logo;
    QString empresa;
    EmpresaDosDados(logo, empresa);
    const QFont f7("DejaVu Sans", 7), negrito("DejaVu Sans", 7, QFont::Bold);

    Band& cab = r.addBand(BandKind::PageHeader, 0, "Cabecalho");
    // The height is asked for with a text that is not empty as soon as either the second or the
    // third title has one; "x" merely stands for "there is a text".
    const double alturaTitulos =
        listagem::AlturaTitulos(v.TituloTerciario.isEmpty() ? v.TituloSecundario : "x");
    // A listing without a main title shows the company's name in its place.
    listagem::TitulosCabecalho(cab, largura, logo, v.TituloPrincipal.isEmpty() ? empresa : v.TituloPrincipal,
                               v.TituloSecundario, v.TituloTerciario, QFont("DejaVu Sans", 9, QFont::Bold));
    double x = 0;
    // Columns are scaled to the page when they do not fit.
    double total = 0;
    for (const ColunaModelo& c : d.colunas)
        total += c.largura;
    // Columns only ever shrink. With 1000 pixels of columns on an 800 pixel page the scale is 0.8,
    // so a column of 200 takes 160 and its text box 158. Columns that total less than the page
    // keep their widths and leave the rest empty.
    const double escala = total > largura ? largura / total : 1.0;
    for (const ColunaModelo& c : d.colunas) {
        cab.add({.rect = {x, alturaTitulos + 2, c.largura * escala - 2, 14},
                 .text = c.titulo,
                 .font = negrito,
                 .alignment = int(c.mascara.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter});
        x += c.largura * escala;
    }
    // The band was created with height 0 because its size depends on the titles. With titles 40
    // high, the headings run from 42 to 56, the height becomes 58 and the rule below is drawn at
    // 57, just inside the band.
    cab.height = alturaTitulos + 18;
    cab.add({.kind = ElementKind::Line, .rect = {0, cab.height - 1, largura, 0}});

    if (!d.grupo.isEmpty()) {
        // The only group a listing can have, hence index 0 when the group footer asks for its
        // sums.
        r.groups.push_back({.column = d.grupo});
        Band& g = r.addBand(BandKind::GroupHeader, 16, "Grupo");
        g.add({.rect = {0, 0, largura, 16}, .column = d.grupo, .font = negrito});
    }
    // A single picture column raises the whole detail band from 13 to 64, for every row, even one
    // whose picture is empty.
    const bool comImagem =
        std::any_of(d.colunas.begin(), d.colunas.end(), [](const auto& c) { return c.imagem; });
    Band& det = r.addBand(BandKind::Detail, comImagem ? AlturaLinhaImagem : AlturaLinhaTexto, "BandaDados");
    det.alternateBackground = QColor(245, 245, 245);
    x = 0;
    // The left edge of each summed column with a pointer into `d.colunas`. The pointers are used
    // only while this function runs, and `d` is not changed meanwhile.
    std::vector<std::pair<double, const ColunaModelo*>> somas;
    for (const ColunaModelo& c : d.colunas) {
        // A picture takes its place in the row and then skips the text path, so its mask, formula
        // and sum flag are not looked at.
        if (c.imagem) {
            det.add({.kind = ElementKind::Picture,
                     .name = "Imagem",
                     .rect = {x, 2, c.largura * escala - 2, AlturaLinhaImagem - 4},
                     .column = c.campo});
            x += c.largura * escala;
            continue;
        }
        // A computed column leaves the field name empty, so the element carries one source for its
        // value and not two.
        ReportElement e{.rect = {x, 0, c.largura * escala - 2, AlturaLinhaTexto},
                        .column = c.formula ? QString() : c.campo,
                        .expression = c.formula,
                        .mask = c.mascara,
                        .font = f7,
                        .alignment =
                            int(c.mascara.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                        .caption = c.titulo};
        // Nothing to print from the data: the counting listings use this to give a line to write
        // on.
        if (c.campo.isEmpty() && !c.formula)
            e.text = "____________";
        det.add(std::move(e));
        if (c.soma)
            somas.emplace_back(x, &c);
        x += c.largura * escala;
    }
    // Fills a totals band with the label on the left and one sum under each summed column. `grupo`
    // is the index of the group to add up, and -1 stands for the whole report.
    auto totais = [&](Band& b, int grupo, const QString& rotulo) {
        b.add({.rect = {0, 0, 200, 14}, .text = rotulo, .font = negrito});
        for (const auto& [esquerda, c] : somas) {
            // The sum takes the column's own mask, or the money mask when it has none, so that a
            // total is always formatted as a number.
            ReportElement e{.rect = {esquerda, 0, c->largura * escala - 2, 14},
                            .column = c->campo,
                            .mask = c->mascara.isEmpty() ? Dinheiro : c->mascara,
                            .aggregate = AggregateKind::Sum,
                            .aggregateGroup = grupo,
                            .font = negrito,
                            .alignment = Qt::AlignRight | Qt::AlignVCenter};
            // A computed column has no field to add up, so the formula runs again for each row and
            // its text is parsed: "6.0000" counts as 6. The function is copied into the element
            // because the report goes on being used after this call has returned.
            if (c->formula) {
                const auto f = c->formula;
                e.aggregateValue = [f](const ReportRow& l) {
                    QString t = f(l);
                    return t.toDouble();
                };
            }
            b.add(std::move(e));
        }
    };
    // Without summed columns neither totals band is added, not even on a grouped listing. The two
    // price lists by group are such a case: they break on the group but only show prices.
    if (!somas.empty()) {
        if (!d.grupo.isEmpty())
            totais(r.addBand(BandKind::GroupFooter, 16, "TotalGrupo"), 0, "Total:");
        totais(r.addBand(BandKind::Summary, 18, "TotalGeral"), -1, "Total Geral:");
    }
    Band& rodape = r.addBand(BandKind::PageFooter, 14, "Rodape");
    // The words in brackets are markers that stay in the text here; the page numbers are not known
    // while the layout is being built.
    rodape.add({.rect = {0, 0, largura, 14},
                .text = "Página [PAGE] de [PAGES]",
                .font = f7,
                .alignment = Qt::AlignRight | Qt::AlignVCenter});
    return r;
}

// A value times the balance, as a sum column.
std::function<QString(const ReportRow&)> VezesSaldo(const QString& campo)
{
    // The field name is captured by value since the function outlives this call. A weight of 1.5
    // and a balance of 4 give "6.0000"; four decimals are kept so that the totals add finer values
    // than the two or three decimals on paper.
    return
        [campo](const ReportRow& l) { return QString::number(l.number(campo) * l.number("saldo"), 'f', 4); };
}

// Builds the table from template file name to layout. Columns used by several listings are
// declared once and copied into each definition, so changing one of them changes all the listings
// that name it.
std::map<QString, DefinicaoModelo> Definicoes(const NomesListagem& n)
{
    // The names may carry the "&" that marks a shortcut letter on a form: "&Venda " becomes
    // "Venda" as a heading. The names of the extra stocks are used as they come.
    auto c = [](const QString& t) { return QString(t).remove('&').trimmed(); };
    const QString V = c(n.NomePrecoVenda), P = c(n.NomePrecoPromocao), R = c(n.NomePrecoRevenda),
                  PR = c(n.NomePrecoPromocaoRevenda), C = c(n.NomeCompra), K = c(n.NomeCusto),
                  M = c(n.NomeCustoMedio);
    const ColunaModelo cod{"Código", "codigo", 55}, fab{"Cód Fab", "codigofornecedor", 70},
        desc{"Descrição", "descricao", 200}, und{"Und", "unidade", 28}, saldo{"Saldo", "saldo", 50, Dinheiro},
        minimo{"Estoque Mínimo", "minimo", 55, Dinheiro}, venda{V, "precovenda", 60, Dinheiro},
        promo{P, "precopromocao", 60, Dinheiro}, revenda{R, "precorevenda", 60, Dinheiro},
        promoRev{PR, "precopromocaorevenda", 60, Dinheiro}, compra{C, "precocompra", 60, Dinheiro},
        custo{K, "precocusto", 60, Dinheiro}, medio{M, "customedio", 60, Dinheiro},
        grupo{"Grupo", "grupo", 80}, sub{"Sub Grupo", "subgrupo", 80}, e1{n.NomeExtra1, "estoqueextra1", 60},
        e2{n.NomeExtra2, "estoqueextra2", 60}, e3{n.NomeExtra3, "estoqueextra3", 60},
        local{"Localização", "localizacao", 60}, forn{"Fornecedor", "fornecedor", 90},
        contagem{"Contagem", {}, 80}, icms{"% Icms", "icms", 40, Dinheiro};
    // The margin is a share of the sale price, not of the cost: a price of 100 with a cost of 60
    // gives 40. A price of zero gives 0 instead of a division by zero. It is not summed, since
    // percentages of different rows do not add up to a meaningful total.
    const ColunaModelo margem{"Margem %", {}, 50, Dinheiro, false, [](const ReportRow& l) {
                                  const double v = l.number("precovenda");
                                  return QString::number(v == 0 ? 0 : (v - l.number("precocusto")) / v * 100,
                                                         'f', 4);
                              }};
    std::map<QString, DefinicaoModelo> d;
    d["margemdelucroporproduto02-22052017.fr3"] = {{cod, fab, desc, und, custo, venda, revenda, margem}};
    // The product of weight and balance is computed per row and summed, while the weight beside it
    // is shown without a total, being a value per unit.
    d["listagempesoxsaldo03-22052017.fr3"] = {{cod,
                                               fab,
                                               desc,
                                               und,
                                               saldo,
                                               {"Peso x Qtde", {}, 60, Quantidade, true, VezesSaldo("peso")},
                                               {"Peso", "peso", 50, Quantidade}}};
    d["listagemcontagem04-22052017.fr3"] = {{grupo, cod, fab, desc, contagem}};
    d["listagemsinteticadeestoque05-30042019.fr3"] = {{cod, fab, desc, und, saldo, minimo, venda, promo}};
    d["listagemdeprodutosporprecodecusto06-22052017.fr3"] = {
        {cod,
         fab,
         desc,
         und,
         saldo,
         custo,
         medio,
         {"Custo Médio x Saldo", {}, 70, Dinheiro, true, VezesSaldo("customedio")}}};
    d["tabeladepreco07-22052017.fr3"] = {{cod, fab, desc, e1, und, grupo, venda}};
    // The empty braces after the columns are the missing group; they have to be there to reach the
    // landscape flag that follows.
    d["tabeladeprecocompromocao08-22052017.fr3"] = {
        {cod, fab, desc, promo, venda, saldo, e1, e2, e3}, {}, true};
    d["tabeladepreco09-22052017.fr3"] = {{cod, fab, desc, e1, e2, e3, local, und, saldo, venda}, {}, true};
    d["tabeladeprecoderevenda10-22052017.fr3"] = {{cod, fab, desc, und, saldo, minimo, revenda, promoRev}};
    d["tabeladepreco13-22052017.fr3"] = {{cod, fab, desc, und, venda, promo, revenda, promoRev}};
    // Eight price tables that differ in two ways only: each pair shares a price, and the even
    // number of the pair also shows the group. So 16 prints the promotion price with group and
    // subgroup, and 17 the same price with the subgroup alone.
    const std::pair<int, ColunaModelo> precoPorTipo[] = {{14, venda},    {15, venda},   {16, promo},
                                                         {17, promo},    {18, revenda}, {19, revenda},
                                                         {20, promoRev}, {21, promoRev}};
    for (const auto& [tipo, preco] : precoPorTipo) {
        std::vector<ColunaModelo> cols{cod, fab, desc};
        if (tipo % 2 == 0)
            cols.push_back(grupo);
        cols.push_back(sub);
        cols.push_back(e1);
        cols.push_back(preco);
        // The number goes into the same pattern that ModeloDaListagem uses for 13 to 21, so the
        // two patterns must change together.
        d[QString("tabeladepreco%1-22052017.fr3").arg(tipo)] = {cols};
    }
    d["listagemdesaldo26-17012017.fr3"] = {{cod, fab, desc, und, saldo}};
    d["listagemdecustosstoque27-17012017.fr3"] = {{cod, desc, venda, revenda, custo, medio}};
    d["listagemcontagemestoquemensal28-17012017.fr3"] = {{cod, desc, und, saldo, contagem}};
    d["produtosporprecocompra32-17012017.fr3"] = {
        {cod,
         fab,
         desc,
         und,
         saldo,
         compra,
         custo,
         venda,
         {"Total " + C, {}, 70, Dinheiro, true, VezesSaldo("precocompra")},
         {"Total " + V, {}, 70, Dinheiro, true, VezesSaldo("precovenda")}},
        {},
        true};
    d["tabeladepreco34-17012017.fr3"] = {{cod, desc, forn, e1, und, venda}};
    d["tabeladepreco35-17012017.fr3"] = {{cod, desc, e1, e2, e3, saldo, venda}};
    d["tabeladepreco36-17012017.fr3"] = {{cod,
                                          desc,
                                          forn,
                                          e1,
                                          und,
                                          saldo,
                                          custo,
                                          venda,
                                          {"Total " + V, {}, 70, Dinheiro, true, VezesSaldo("precovenda")}},
                                         {},
                                         true};
    d["tabeladepreco38-17012017.fr3"] = {{cod, fab, desc, saldo, minimo, compra, e1}};
    d["produtosporprecodecompra39-17012017.fr3"] = {
        {cod, fab, desc, und, saldo, compra, custo, venda, margem}, {}, true};
    d["listagemaliquatoicms42-17012017.fr3"] = {{cod, fab, desc, und, venda, icms}};
    d["listagemdesaldolocalizacao46.fr3"] = {{cod, fab, desc, local, und, saldo}};
    d["listagemcompravenda47-09072025.fr3"] = {
        {cod,
         desc,
         saldo,
         {"R$ Compra", "precocompra", 60, Dinheiro},
         {"R$ Venda", "precovenda", 60, Dinheiro},
         {"Total Compra", {}, 70, Dinheiro, true, VezesSaldo("precocompra")},
         {"Total Venda", {}, 70, Dinheiro, true, VezesSaldo("precovenda")}}};
    // Listings over the work tables.
    const ColunaModelo wCod{"Código", "Codigo", 55}, wDesc{"Descrição", "Descricao", 220};
    // Here the heading tells what is shown, not the field name: the Icms rate is read from
    // `TotalVenda` and the fiscal code from `Unidade`. Look at what fills the work table before
    // moving or renaming one of these fields.
    d["listagemprodutoscomtributacaoevalor25-17012017.fr3"] = {{wCod,
                                                                wDesc,
                                                                {"% Icms", "TotalVenda", 45, Dinheiro},
                                                                {"Cód Fisc", "Unidade", 50},
                                                                {V, "PrecoVenda", 60, Dinheiro}}};
    d["listagemprodutoscomtributacao29-17012017.fr3"] = {{wCod,
                                                          wDesc,
                                                          {"% Icms", "TotalVenda", 45, Dinheiro},
                                                          {"Cód Trib", "SitTrib", 45},
                                                          {"Class Fiscal", "Grupo", 80},
                                                          {"NCM", "InscricaoEstadual", 70}}};
    // The total is already a field of the row, so it is summed directly and needs no formula. The
    // purchase price is read from `PrecoVenda`.
    d["listagemdeprodutos40-17012017.fr3"] = {{wCod,
                                               wDesc,
                                               {C, "PrecoVenda", 60, Dinheiro},
                                               {"Saldo", "Qtde", 50, Dinheiro},
                                               {"Total", "Total", 70, Dinheiro, true}}};
    d["produtoscomserialdisponivel31-17012017.fr3"] = {{wCod,
                                                        wDesc,
                                                        {"Preço Compra", "PrecoVenda", 60, Dinheiro},
                                                        {"Saldo", "Qtde", 45, Dinheiro},
                                                        {"Seriais Disponíveis", "Detalhada", 250}},
                                                       {},
                                                       true};
    // Named members are used for the picture column to skip the mask, the sum and the formula that
    // stand between the width and the flag.
    d["listagemdeprodutos41-17012017.fr3"] = {
        {wCod,
         {"Cód Fab", "CodigoFornecedor", 70},
         wDesc,
         {"Und", "Unidade", 28},
         {"Saldo", "Total", 50, Dinheiro},
         {V, "PrecoVenda", 60, Dinheiro},
         {.titulo = "Imagem Produto", .campo = "FotoProduto", .largura = 80, .imagem = true}}};
    // This one reads the product field names in lower case again, like the listings before the
    // work tables, and sums the balance over all the rows.
    d["estoquelistagemgrade-17012017.fr3"] = {{cod,
                                               fab,
                                               {"Descrição", "descricao", 180},
                                               {"Descrição 1", "descricao1", 80},
                                               {"Descrição 2", "descricao2", 80},
                                               {"Saldo", "saldo", 50, Dinheiro, true}}};
    // The grouped listings: one row per product under its key, sums per key.
    const ColunaModelo gSaldo{"Saldo", "Saldo", 55, Dinheiro, true}, gVenda{V, "PrecoVenda", 60, Dinheiro},
        gMedio{M, "PrecoCustoMedio", 60, Dinheiro}, gCusto{K, "PrecoCusto", 60, Dinheiro},
        gInventario{"Inventário", "TotalVenda", 70, Dinheiro, true};
    // The second member is the field that breaks the listing. The balance and the inventory value
    // are summed per group and again at the end.
    d["listagemporgrupocusto11-17012017.fr3"] = {{wCod, wDesc, gSaldo, gVenda, gMedio, gCusto, gInventario},
                                                 "Grupo"};
    // These are copies, so the source entry must already be in the map: reading a missing key
    // would insert an empty definition and copy that. A later change to one of the three does not
    // reach the others.
    d["listagemporgrupocusto12-17012017.fr3"] = d["listagemporgrupocusto11-17012017.fr3"];
    d["listagemporunidadecusto43-17012017.fr3"] = d["listagemporgrupocusto11-17012017.fr3"];
    d["listagemporgrupocusto45-07082017.fr3"] = {
        {wCod, wDesc, gSaldo, {"Menor Preço", "PrecoVenda", 60, Dinheiro}, gMedio, gCusto, gInventario},
        "Grupo"};
    // The weight travels in `QtdeSaida` and the resale price in `ValorSaida`; only the balance is
    // summed.
    d["listagemporgrupocusto37-25052017.fr3"] = {{wCod,
                                                  wDesc,
                                                  {"Peso", "QtdeSaida", 50, Quantidade},
                                                  gCusto,
                                                  {R, "ValorSaida", 60, Dinheiro},
                                                  gVenda,
                                                  gSaldo},
                                                 "Grupo"};
    // The break follows the supplier's field, and the group header prints the value of that same
    // field.
    d["listagemporfornecedor22-17012017.fr3"] = {
        {wCod, wDesc, gSaldo, {"Unidade", "Unidade", 40}, gCusto, gVenda, gInventario}, "CodigoFornecedor"};
    d["listadeprecoporgrupo23-17012017.fr3"] = {{wCod, wDesc, gVenda}, "Grupo"};
    d["listadeprecoporgrupo24-17012017.fr3"] = {{wCod, wDesc, gVenda}, "Grupo"};
    return d;
}

} // namespace

// Each registered function owns a copy of its definition, because the map is gone once the loop
// ends. The price names are fixed in the headings at this point, so new names show up only after
// registering again, whereas the titles and the data are read at each report.
void RegistrarModelosListagem(const NomesListagem& nomes)
{
    for (auto& [arquivo, definicao] : Definicoes(nomes))
        RegistrarModeloFast(arquivo, [definicao](const VariaveisFast& v) { return Montar(definicao, v); });
}

// Each name returned here has a definition above, and a new listing needs an entry in both.
// Numbers without a template, such as 1 or 30, give an empty string that the caller has to test
// for. Listing 33 shares the layout of 12.
QString ModeloDaListagem(int numero)
{
    static const std::map<int, QString> modelos = {
        {2, "margemdelucroporproduto02-22052017.fr3"},
        {3, "listagempesoxsaldo03-22052017.fr3"},
        {4, "listagemcontagem04-22052017.fr3"},
        {5, "listagemsinteticadeestoque05-30042019.fr3"},
        {6, "listagemdeprodutosporprecodecusto06-22052017.fr3"},
        {7, "tabeladepreco07-22052017.fr3"},
        {8, "tabeladeprecocompromocao08-22052017.fr3"},
        {9, "tabeladepreco09-22052017.fr3"},
        {10, "tabeladeprecoderevenda10-22052017.fr3"},
        {11, "listagemporgrupocusto11-17012017.fr3"},
        {12, "listagemporgrupocusto12-17012017.fr3"},
        {22, "listagemporfornecedor22-17012017.fr3"},
        {23, "listadeprecoporgrupo23-17012017.fr3"},
        {24, "listadeprecoporgrupo24-17012017.fr3"},
        {25, "listagemprodutoscomtributacaoevalor25-17012017.fr3"},
        {26, "listagemdesaldo26-17012017.fr3"},
        {27, "listagemdecustosstoque27-17012017.fr3"},
        {28, "listagemcontagemestoquemensal28-17012017.fr3"},
        {29, "listagemprodutoscomtributacao29-17012017.fr3"},
        {31, "produtoscomserialdisponivel31-17012017.fr3"},
        {32, "produtosporprecocompra32-17012017.fr3"},
        {33, "listagemporgrupocusto12-17012017.fr3"},
        {34, "tabeladepreco34-17012017.fr3"},
        {35, "tabeladepreco35-17012017.fr3"},
        {36, "tabeladepreco36-17012017.fr3"},
        {37, "listagemporgrupocusto37-25052017.fr3"},
        {38, "tabeladepreco38-17012017.fr3"},
        {39, "produtosporprecodecompra39-17012017.fr3"},
        {40, "listagemdeprodutos40-17012017.fr3"},
        {41, "listagemdeprodutos41-17012017.fr3"},
        {42, "listagemaliquatoicms42-17012017.fr3"},
        {43, "listagemporunidadecusto43-17012017.fr3"},
        {44, "estoquelistagemgrade-17012017.fr3"},
        {45, "listagemporgrupocusto45-07082017.fr3"},
        {46, "listagemdesaldolocalizacao46.fr3"},
        {47, "listagemcompravenda47-09072025.fr3"},
    };
    // This range is not in the map: its names differ only in the number, so 18 is simply put into
    // the pattern.
    if (numero >= 13 && numero <= 21)
        return QString("tabeladepreco%1-22052017.fr3").arg(numero);
    const auto it = modelos.find(numero);
    return it == modelos.end() ? QString() : it->second;
}
