/*
 * Builds the label sheets whose layout is fixed in code. The layout name selects a builder, which
 * makes a report with one detail band and fills it with two or four label positions side by side,
 * so one row of the print table feeds a whole strip of labels. The column names carry the position
 * as a number or a letter. Most forms place their elements from a list of tops and then apply the
 * options by finding elements through their name prefixes, so renaming an element can silently
 * disconnect an option.
 */
#include "products/labels/formularios_fixos.h"

#include "core/text/conversoes.h"
#include "products/labels/elementos_etiqueta.h"

using namespace etiqueta;
using report::ReportElement;

namespace {

constexpr double AlturaTexto = 12;
constexpr double PontosFixos = 6.75; // 9 report units

enum class Item {
    Fantasia,
    Extra1,
    Extra2,
    Extra3,
    Grupo,
    Grade1,
    Grade2,
    Codigo,
    Fabrica,
    Descricao,
    PrecoCima,
    PrecoBaixo,
    Barra
};

// One line of a label, described without its horizontal position so that the same list serves
// several positions. The lists fill it by field order, so reordering the fields changes their
// meaning.
struct Lugar
{
    Item item;
    double topo;
    double altura = AlturaTexto; // bar codes: their height
    QString nome = {};           // names the options look for
    double largura = 0;          // 0: the position's width
};

// Maps an item to its print table column for position n, counted from 1. Some columns end in a
// letter and others in the number: at position 2, Extra1 reads "extra1B" and Codigo reads "Cod2".
// The code text and the bar code share a column, so the printed digits match the bars.
QString Coluna(Item item, int n)
{
    const QString s = QString::number(n), l = Letra(n);
    switch (item) {
    case Item::Fantasia:
        return "FantasiaA"; // the shop name is the same in every position
    case Item::Extra1:
        return "extra1" + l;
    case Item::Extra2:
        return "extra2" + l;
    case Item::Extra3:
        return "extra3" + l;
    case Item::Grupo:
        return "grupo" + l;
    case Item::Grade1:
        return "gradeDesc1" + l;
    case Item::Grade2:
        return "gradeDesc2" + l;
    case Item::Codigo:
    case Item::Barra:
        return "Cod" + s;
    case Item::Fabrica:
        return "Fab" + s;
    case Item::Descricao:
        return "Descricao" + s;
    case Item::PrecoCima:
    case Item::PrecoBaixo:
        // The upper and the lower part of a label carry the same sale price.
        return "Preco" + s;
    }
    return {};
}

void Colocar(report::Band& banda, int n, double esquerda, double largura, const std::vector<Lugar>& lugares)
{
    for (const Lugar& l : lugares) {
        const QString coluna = Coluna(l.item, n);
        // The position suffix is what lets the options pick single labels: "PrecoCima" at position
        // 3 becomes "PrecoCima_3", and an unnamed description becomes "Descricao3_3".
        const QString nome = (l.nome.isEmpty() ? coluna : l.nome) + "_" + QString::number(n);
        // A width of 0 in the list falls back to the width of the whole position.
        const QRectF lugar(esquerda, l.topo, l.largura > 0 ? l.largura : largura, l.altura);
        if (l.item == Item::Barra)
            banda.add(Barra(nome, coluna, lugar));
        else if (l.item == Item::PrecoCima || l.item == Item::PrecoBaixo)
            banda.add(Preco(nome, coluna, lugar, PontosFixos));
        else
            banda.add(Texto(nome, coluna, lugar, PontosFixos));
    }
}

// Both ends of the name must match, so "Topo" with {1, 2} catches "Topo_1" and "Topo3_2" but
// leaves "Topo_3" alone. The elements stay in the band and only stop being visible.
void Esconder(report::Band& banda, const QString& prefixo, std::initializer_list<int> posicoes = {1, 2, 3, 4})
{
    for (ReportElement& e : banda.elements)
        for (int n : posicoes)
            if (e.name.startsWith(prefixo) && e.name.endsWith("_" + QString::number(n)))
                e.visible = false;
}

void EsconderPrecos(report::Band& banda)
{
    // Works in all positions at once and relies on price names starting with "Preco", whether they
    // came from the column or from the list.
    for (ReportElement& e : banda.elements)
        if (e.name.startsWith("Preco"))
            e.visible = false;
}

// Two lines per label: the top block with the shop texts, then two bar codes with their prices.
report::Report DuasOuTresLinhas(const QString& layout, std::shared_ptr<const report::ReportSource> fonte,
                                const ConfiguracaoEtiqueta& config, const OpcoesEtiqueta& opcoes)
{
    report::Report r = NovoRelatorio(std::move(fonte), config);
    report::Band& banda = r.addBand(report::BandKind::Detail, 290, "Etiqueta");
    const std::vector<Lugar> lugares{{Item::Fantasia, 20, AlturaTexto, "Topo"},
                                     {Item::Extra1, 38, AlturaTexto, "Topo1"},
                                     {Item::Codigo, 60, AlturaTexto, "Topo2"},
                                     {Item::Extra2, 76, AlturaTexto, "Topo3"},
                                     {Item::Descricao, 130, AlturaTexto, "DescricaoCima"},
                                     {Item::PrecoCima, 142, AlturaTexto, "PrecoCima"},
                                     {Item::Barra, 156, 27},
                                     {Item::Codigo, 184},
                                     {Item::Descricao, 212},
                                     {Item::PrecoBaixo, 225, AlturaTexto, "PrecoBaixo"},
                                     {Item::Barra, 239, 18, "BarraBaixo"},
                                     {Item::Codigo, 259, AlturaTexto, "CodBaixo"}};
    // The steps between positions are uneven (166, 157 and 162 units), so each left edge is listed
    // instead of being computed from a pitch. With labels 140 wide, the gaps are 26, 17 and 22.
    const double esquerdas[] = {5, 171, 328, 490};
    for (int n = 1; n <= 4; ++n)
        Colocar(banda, n, esquerdas[n - 1], 140, lugares);
    // Only the two-line layout reacts to this option, and only its first two positions lose the
    // four top texts; positions 3 and 4 keep theirs.
    if (layout == layout_etiqueta::DuasLinhas && opcoes.CKMostrarExtra)
        Esconder(banda, "Topo", {1, 2});
    if (layout == layout_etiqueta::TresLinhas && !opcoes.Teste) {
        // The floor of 1 keeps the point size positive when the option converts to zero or less.
        const double pontos = double(std::max<qint64>(1, TextoParaInteiro(opcoes.FontPreco)));
        for (ReportElement& e : banda.elements)
            if (e.name.startsWith("PrecoCima"))
                e.font.setPointSizeF(pontos);
        // Up to 7 points the price keeps its listed place, 142 to 154. With 10 points the height
        // becomes 12 + 10 - 3 = 19, the price starts at 156 - 4 - 19 = 133 and the 12-unit
        // description moves up to 121.
        if (pontos > 7) {
            // A bigger price grows and ends 4 units above its bar code; the description above it
            // moves up to end where the price starts.
            const double altura = AlturaTexto + pontos - 3;
            // 156 is the top of the first bar code in the list above; the two must change
            // together.
            const double topoPreco = 156 - 4 - altura;
            for (ReportElement& e : banda.elements) {
                if (e.name.startsWith("PrecoCima"))
                    e.rect = QRectF(e.rect.left(), topoPreco, e.rect.width(), altura);
                if (e.name.startsWith("DescricaoCima"))
                    e.rect.moveTop(topoPreco - e.rect.height());
            }
        }
    }
    // Hiding comes after the resizing and does not depend on it, so the option covers the upper
    // and the lower price at any size.
    if (opcoes.CkSemPreco)
        EsconderPrecos(banda);
    Rodape(r, config.AlturaRodape);
    return r;
}

report::Report FormaTresLinhasII(std::shared_ptr<const report::ReportSource> fonte,
                                 const ConfiguracaoEtiqueta& config, const OpcoesEtiqueta& opcoes)
{
    report::Report r = NovoRelatorio(std::move(fonte), config);
    report::Band& banda = r.addBand(report::BandKind::Detail, 204, "Etiqueta");
    // Each label has an upper part down to 100 and a lower part from 140. The named entries let
    // the options below tell the two prices apart.
    const std::vector<Lugar> lugares{{Item::Fabrica, 22},
                                     {Item::Descricao, 34},
                                     {Item::PrecoCima, 46, AlturaTexto, "PrecoCima"},
                                     {Item::Barra, 60, 27},
                                     {Item::Codigo, 88},
                                     {Item::Descricao, 140, AlturaTexto, "DescricaoBaixo"},
                                     {Item::PrecoBaixo, 153, AlturaTexto, "PrecoBaixo"},
                                     {Item::Barra, 167, 18, "BarraBaixo"},
                                     {Item::Codigo, 187, AlturaTexto, "CodBaixo"}};
    const double esquerdas[] = {5, 171, 328, 490};
    for (int n = 1; n <= 4; ++n)
        Colocar(banda, n, esquerdas[n - 1], 140, lugares);
    if (opcoes.CkSemPreco)
        EsconderPrecos(banda);
    // These two checks only hide and never show again, so the option for no prices wins even when
    // both positions are asked for.
    if (!opcoes.CkImprimaPrecoAcima)
        Esconder(banda, "PrecoCima");
    if (!opcoes.CkImprimaPrecoAbaixo)
        Esconder(banda, "PrecoBaixo");
    Rodape(r, config.AlturaRodape);
    return r;
}

// The grid forms: the shop and product texts with the grid cell, then one or three bar codes.
report::Report Grade(bool tresBarras, std::shared_ptr<const report::ReportSource> fonte,
                     const ConfiguracaoEtiqueta& config)
{
    report::Report r = NovoRelatorio(std::move(fonte), config);
    // The sheet's own 1 mm at the right; top and left are the settings' as on every form.
    r.page.marginsMm.setRight(1);
    // The band has to contain the last line of the tallest position: 245 + 12 = 257 with three bar
    // codes, 233 + 12 = 245 otherwise.
    report::Band& banda = r.addBand(report::BandKind::Detail, tresBarras ? 261 : 246, "Etiqueta");
    // Positions 1 and 2 start their header lower than positions 3 and 4, and the offsets differ
    // from line to line, so each pair has its own list. The header code line of the second pair is
    // part of its list, while the first pair gets one only in the form without three bar codes.
    const std::vector<Lugar> cabecalho12{{Item::Fantasia, 24}, {Item::Grupo, 37},  {Item::Extra1, 52},
                                         {Item::Extra2, 66},   {Item::Extra3, 79}, {Item::Grade1, 92},
                                         {Item::Grade2, 105}};
    const std::vector<Lugar> cabecalho34{{Item::Fantasia, 9}, {Item::Grupo, 22},  {Item::Extra1, 34},
                                         {Item::Extra2, 48},  {Item::Extra3, 64}, {Item::Grade1, 76},
                                         {Item::Grade2, 89},  {Item::Codigo, 104}};
    // The last code line holds the code in its left half and the price in its right half.
    constexpr double MeiaLargura = 75;
    const std::vector<Lugar> barras{
        {Item::Descricao, 141}, {Item::Barra, 153, 27}, {Item::Codigo, 181},
        {Item::Descricao, 200}, {Item::Barra, 213, 18}, {Item::Codigo, 233, AlturaTexto, {}, MeiaLargura}};
    std::vector<Lugar> corpo12 = cabecalho12;
    if (tresBarras) {
        // Description, bar code and code of each of the three blocks.
        const double blocos[][3] = {{124, 137, 151}, {171, 184, 198}, {218, 230, 245}};
        // The loop variable must stay a reference: the test for the last block compares addresses,
        // and a copy would never match. Only that block's code is cut to half width, because the
        // price shares its line; the 0 for the others means full width.
        for (const auto& b : blocos) {
            corpo12.push_back({Item::Descricao, b[0]});
            corpo12.push_back({Item::Barra, b[1], 13});
            corpo12.push_back({Item::Codigo, b[2], AlturaTexto, {}, &b == &blocos[2] ? MeiaLargura : 0});
        }
    } else {
        corpo12.push_back({Item::Codigo, 119});
        corpo12.insert(corpo12.end(), barras.begin(), barras.end());
    }
    // Positions 3 and 4 use the two-bar body in both forms, so the three-bar form changes only
    // positions 1 and 2.
    std::vector<Lugar> corpo34 = cabecalho34;
    corpo34.insert(corpo34.end(), barras.begin(), barras.end());
    const double esquerdas[] = {5, tresBarras ? 184.0 : 191.0, 415, 577};
    for (int n = 1; n <= 4; ++n) {
        const double e = esquerdas[n - 1];
        Colocar(banda, n, e, 150, n <= 2 ? corpo12 : corpo34);
        // The last code line carries the price at its right.
        const double topoPreco = n <= 2 && tresBarras ? 245 : 233;
        // Starts where the half-width code ends. At position 1 the code runs from 5 to 80 and the
        // price from 80 to 155, the right edge of the 150-unit label.
        banda.add(Preco("PrecoGrade_" + QString::number(n), "Preco" + QString::number(n),
                        {e + MeiaLargura, topoPreco, MeiaLargura, AlturaTexto}, PontosFixos));
    }
    // This form takes no options and adds no footer, so its prices are always visible and the
    // footer height has no effect.
    return r;
}

report::Report FormaDuasColunas(std::shared_ptr<const report::ReportSource> fonte,
                                const ConfiguracaoEtiqueta& config, const OpcoesEtiqueta& opcoes)
{
    report::Report r = NovoRelatorio(std::move(fonte), config);
    report::Band& banda = r.addBand(report::BandKind::Detail, 284, "Etiqueta");
    const double esquerdas[] = {7, 173};
    for (int n = 1; n <= 2; ++n) {
        // Each strip describes one label: its three bar codes, code and price lines and the block
        // of texts, all of the same position.
        const QString s = QString::number(n), l = Letra(n);
        const double e = esquerdas[n - 1];
        // Each bar code is 25 high and its code and price line starts 1 unit below it: the one at
        // 44 ends at 69 and its line runs from 70 to 82. The last line ends at 128, above the text
        // block that begins at 137.
        for (double topo : {1.0, 44.0, 90.0}) {
            banda.add(Barra("Barra" + s, "Cod" + s, {e, topo, 149, 25}));
            // On the sheet the code takes the right half and the price the left half. Rotation is
            // per element, so once the sheet is turned the code reads first and the price follows
            // it.
            banda
                .add(Texto("Cod" + s, "Cod" + s, {e + 75, topo + 26, 74, AlturaTexto}, PontosFixos,
                           Qt::AlignRight | Qt::AlignVCenter))
                .rotation = 180;
            // Built from a plain text without a column instead of Preco, so the amount appears
            // without the currency symbol.
            ReportElement preco = Texto("Preco" + s, {}, {e, topo + 26, 74, AlturaTexto}, PontosFixos,
                                        Qt::AlignRight | Qt::AlignVCenter);
            // The position text is captured by value, as this loop's variables are gone when the
            // report evaluates its rows.
            preco.expression = [s](const report::ReportRow& linha) {
                return report::FormatNumber(linha.number("Preco" + s), "#,##0.00");
            };
            // Visibility is set while building, so this form needs no later search by name.
            preco.visible = !opcoes.CkSemPreco;
            preco.rotation = 180;
            banda.add(std::move(preco));
        }
        const QString desc = "Descricao" + s;
        // The helper may capture by reference because it is used only within this pass of the
        // loop. The functions given to it are stored in the report and outlive the pass, so they
        // must capture by value.
        auto linhaTexto = [&](const QString& nome, double topo,
                              std::function<QString(const report::ReportRow&)> f) {
            ReportElement t =
                Texto(nome, {}, {e, topo, 149, AlturaTexto}, PontosFixos, Qt::AlignRight | Qt::AlignVCenter);
            t.expression = std::move(f);
            // The strip is read with the sheet turned round.
            t.rotation = 180;
            banda.add(std::move(t));
        };
        // Lines are placed from the last to the first: after the half turn the shop name at 202
        // reads at the top, and the first description line at 150 reads above the second at 137.
        linhaTexto("Descricao2_" + s, 137,
                   [desc](const report::ReportRow& x) { return LinhasDescricao(x.value(desc)).second; });
        linhaTexto("Descricao1_" + s, 150,
                   [desc](const report::ReportRow& x) { return LinhasDescricao(x.value(desc)).first; });
        linhaTexto("Extra2_" + s, 163, [l](const report::ReportRow& x) { return x.value("extra2" + l); });
        linhaTexto("Codigo_" + s, 176, [s](const report::ReportRow& x) { return x.value("Cod" + s); });
        linhaTexto("Extra1_" + s, 189, [l](const report::ReportRow& x) { return x.value("extra1" + l); });
        // The shop name has a single column for all positions; the position number is added after
        // it, so the two strips differ in this line.
        linhaTexto("Fantasia_" + s, 202,
                   [s](const report::ReportRow& x) { return x.value("FantasiaA") + " " + s; });
    }
    Rodape(r, config.AlturaRodape);
    return r;
}

} // namespace

// Cuts at fixed lengths, without regard for words: 30 characters give 25 and 5, and whatever
// follows the 50th is dropped. A text of up to 25 characters leaves the second line empty.
// Trimming comes after the cut, so spaces at the break do not shift the split.
std::pair<QString, QString> LinhasDescricao(const QString& descricao)
{
    return {descricao.left(25).trimmed(), descricao.mid(25, 25).trimmed()};
}

// Returns nothing for a layout that has no fixed form here, such as Generica, VariosPrecos, a
// blank entry or a template title, so the caller must test the result. The source is moved only in
// the branch that is taken, and each branch returns at once.
std::optional<report::Report> RelatorioFormularioFixo(const QString& layout,
                                                      std::shared_ptr<const report::ReportSource> fonte,
                                                      const ConfiguracaoEtiqueta& config,
                                                      const OpcoesEtiqueta& opcoes)
{
    using namespace layout_etiqueta;
    if (layout == DuasLinhas || layout == TresLinhas)
        return DuasOuTresLinhas(layout, std::move(fonte), config, opcoes);
    if (layout == TresLinhasII)
        return FormaTresLinhasII(std::move(fonte), config, opcoes);
    // Both grid layouts share one builder, and the flag is true only for the three-bar one. The
    // options stop here, since that builder does not receive them.
    if (layout == TresLinhasGrade || layout == TresBarrasGrade)
        return Grade(layout == TresBarrasGrade, std::move(fonte), config);
    if (layout == DuasColunas)
        return FormaDuasColunas(std::move(fonte), config, opcoes);
    return std::nullopt;
}
