/*
 * Turns one order, already read into an OrdemImpressa, into a report model: a page-header band of
 * fixed texts, detail bands whose cells are computed row by row, and summary bands for memo,
 * totals and credit line. Each layout first copies the order into a shared pointer that the cell
 * functions hold, because they run after the layout has returned. On the production and cost
 * sheets one row source carries rows of several kinds, and each detail band's beforePrint lets
 * through just its own kind. The quote leaves its item table to TabelaItens.
 */
#include "production/layouts_a4_producao.h"

#include "production/regras_impressao.h"

#include <cmath>
#include <memory>

using namespace report;
using namespace folha;

// Starts from detalhada and appends the characteristics in the order 01 to 12; one that is blank
// after trimming leaves no trace. With detalhada "Mesa", caracteristica03 "Azul" and the third
// title "Cor", the result is "Mesa (Cor=Azul)".
QString DetalhadaComCaracteristicas(const LinhaImpressa& item, const OpcoesFolhaProducao& opcoes)
{
    QString texto = item["detalhada"];
    for (int i = 0; i < 12; ++i) {
        // The columns are numbered from 01 with two digits while titulosCaracteristicas counts
        // from 0: i = 0 pairs caracteristica01 with title 0, and i = 11 pairs caracteristica12
        // with title 11.
        const QString valor = item[QString("caracteristica%1").arg(i + 1, 2, 10, QChar('0'))].trimmed();
        if (!valor.isEmpty())
            texto += " (" + opcoes.titulosCaracteristicas[i] + "=" + valor + ")";
    }
    return texto;
}

// precoCusto is the cost of the whole quantity, so 120 over a quantity of 4 gives 30,00. The test
// on qtde prevents a division by zero, and a negative quantity gets the same fixed text.
QString CustoUnitarioProducao(double precoCusto, double qtde)
{
    return qtde > 0 ? ValorProducao(precoCusto / qtde) : "0,00";
}

namespace {

using OrdemPtr = std::shared_ptr<const OrdemImpressa>;

// The document of the customer, read as the prints read it.
QString DocumentoOrdem(const OrdemImpressa& o)
{
    // An order without a customer row gets an empty document cell here; the quote goes through
    // DocumentoClienteOuProspecto instead.
    return o.cliente.vazia() ? QString() : DocumentoClienteProducao(o.cliente);
}

// The measures and their product in one text: height 2, width 3 and quantity 4 read "2 x 3 x 4 =
// 24". The cost sheet's item footer sums the same product, so the two formulas must change
// together.
QString AreaMateriaPrima(const LinhaImpressa& m)
{
    return NumeroSimplesProducao(m.numero("altura")) + " x " + NumeroSimplesProducao(m.numero("largura")) +
           " x " + NumeroSimplesProducao(m.numero("qtde")) + " = " +
           NumeroSimplesProducao(m.numero("altura") * m.numero("largura") * m.numero("qtde"));
}

} // namespace

// Prints each item as a coloured panel with its raw materials listed below it, without any prices.
// The options decide which quantity column is read and whether the item's dimensions appear; the
// destination goes into the header and the closing memo.
Report NotaA4ProducaoNova(const OrdemImpressa& ordem, const DestinoImpressao& destino,
                          const OpcoesFolhaProducao& op)
{
    // The cell functions below capture this pointer by value, which keeps the copied order alive
    // as long as the report. Capturing the parameter by reference would leave them dangling once
    // this function returns.
    auto o = std::make_shared<const OrdemImpressa>(ordem);
    Report r = NovaFolhaA4("Ordem de Produção");
    const double w = LarguraFolha(r);
    Band& cab = r.addBand(BandKind::PageHeader, 0, "Cabecalho");
    // The order number is taken from the first item when there is one, and from the order row only
    // when the order has no items. The answer is the height at which the customer cells start, and
    // each LinhaCelulas call hands on the height for the next.
    double y = CabecalhoOrdem(cab, w, *o, destino, op,
                              o->itens.empty() ? o->producao["numero"] : o->itens.front()["numero"]);
    const LinhaImpressa& c = o->cliente;
    y = LinhaCelulas(cab, y, w, {{"Nome:", c["fantasia"]}, {"R.Social:", c["nome"]}, {"FAX:", c["fax"]}});
    y = LinhaCelulas(cab, y, w,
                     {{"CPF/CNPJ:", DocumentoOrdem(*o), "CpfCnpj"},
                      {"Insc.Est.:", c["inscricaoestadual"]},
                      {"Res:", c["foneresidencial"]}});
    y = LinhaCelulas(cab, y, w,
                     {{"Vendedor:", o->producao["vendedor"]},
                      {"Data:", DataProducao(o->producao["data"]), "QrData"},
                      {"CEP:", c["cep"]}});
    y = LinhaCelulas(cab, y, w,
                     {{"End:", c["endereco"] + " n. " + c["numero"]},
                      {"Referência:", c["referencia"]},
                      {"Bai:", c["bairro"]}});
    y = LinhaCelulas(cab, y, w,
                     {{"Fone Com.", c["fonecomercial"]}, {"UF:", c["estado"] + "-" + c["cidade"]}});
    y = LinhaCelulas(cab, y, w, {{"Email:", c["email"]}});
    // The band was added with height 0 and gets its real height only now, when the last row of
    // cells is known.
    cab.height = y + 4;

    // Item band: the coloured top panel with the item, then the raw-material headings.
    r.source = FonteFolha(LinhasItens(*o, true));
    // Finds the item a row belongs to through its index in o->itens. It answers a reference into
    // the shared order, so no item is copied for each cell.
    const auto item = [o](const ReportRow& row) -> const LinhaImpressa& {
        return o->itens[size_t(LinhaDe(row).item)];
    };
    Band& banda = r.addBand(BandKind::Detail, 58, "RLBand2");
    // Every detail band is offered each row of the source; answering false keeps this one off the
    // raw-material rows.
    banda.beforePrint = [](Band&, const ReportRow& row) { return LinhaDe(row).tipo == 'I'; };
    banda.add({.kind = ElementKind::Box,
               .name = "RlTopo",
               .rect = {0, 0, w, 32},
               .background = QColor(220, 230, 245)});
    QString cabecalhoQtde = "Qtde";
    std::function<QString(const ReportRow&)> qtde = [item](const ReportRow& row) {
        return NumeroSimplesProducao(item(row).numero("qtde"));
    };
    bool dimensoes = false, comprimento = false;
    // Three cases: with length, width and height, the quantity comes from qtde and all the
    // dimensions show; with width and height only, it comes from qtdeun; otherwise qtde stands
    // alone. The length option without alturaLargura changes nothing.
    if (op.comprimento && op.alturaLargura) {
        cabecalhoQtde = "Qtde x Lar x Alt x Comp";
        dimensoes = comprimento = true;
    } else if (op.alturaLargura) {
        cabecalhoQtde = "Qtde x Lar x Alt";
        qtde = [item](const ReportRow& row) { return NumeroSimplesProducao(item(row).numero("qtdeun")); };
        dimensoes = true;
    }
    // The description takes what the fixed columns leave: 40 + 80 + 30 + 200 + 120 = 470, so the
    // headings end exactly at w. The cells below repeat these positions as literal numbers, and a
    // changed width must be carried over to them.
    const std::vector<std::pair<QString, double>> cabecalhos = {
        {"Ítem", 40}, {"Código", 80},       {"Descrição", w - 470},
        {"UN", 30},   {cabecalhoQtde, 200}, {"Data da Entrega", 120}};
    double x = 0;
    for (const auto& [texto, largura] : cabecalhos) {
        Texto(banda, {}, {x + 2, 0, largura - 4, 14}, texto, Fonte8b);
        x += largura;
    }
    Calculado(banda, "ITEM", {2, 16, 36, 14}, [item](const ReportRow& row) { return item(row)["item"]; });
    Calculado(banda, "CODIGO", {42, 16, 76, 14},
              [item](const ReportRow& row) { return item(row)["codigo"]; });
    Memo(banda, "DETALHADA", {122, 16, w - 474, 14},
         [item](const ReportRow& row) { return item(row)["detalhada"]; });
    Calculado(banda, "UNIDADE", {w - 348, 16, 28, 14},
              [item](const ReportRow& row) { return item(row)["unidade"]; });
    const double xq = w - 318;
    // With dimensions the quantity shrinks to 50 so that width, height and length fit beside it at
    // 50, 98 and 146; the last ends at 194, inside the 200 of the column. Without them it has the
    // column to itself.
    Calculado(banda, "QrQtdeUn", {xq, 16, dimensoes ? 50.0 : 196.0, 14}, qtde);
    Calculado(banda, "QrQtdeLargura", {xq + 50, 16, 48, 14},
              [item](const ReportRow& row) { return NumeroSimplesProducao(item(row).numero("largura")); });
    Calculado(banda, "QrQtdeAltura", {xq + 98, 16, 48, 14},
              [item](const ReportRow& row) { return NumeroSimplesProducao(item(row).numero("altura")); });
    Calculado(banda, "QrQtdeComprimento", {xq + 146, 16, 48, 14}, [item](const ReportRow& row) {
        return NumeroSimplesProducao(item(row).numero("comprimento"));
    });
    // Looked up once all are in: a reference into the band's elements does not outlive an add.
    banda.find("QrQtdeLargura")->visible = banda.find("QrQtdeAltura")->visible = dimensoes;
    banda.find("QrQtdeComprimento")->visible = comprimento;
    Calculado(banda, "DATAENTREGA", {w - 118, 16, 116, 14}, [item](const ReportRow& row) {
        // An item without a valid delivery date prints an empty cell.
        const QDate d = item(row).data("dataentrega");
        return d.isValid() ? d.toString("dd/MM/yy") : QString();
    });
    // The raw-material headings panel under the item.
    banda.add({.kind = ElementKind::Box, .name = "RlMatPrima", .rect = {20, 38, w - 20, 18}});
    // The headings start at 22 and their widths add up to w - 22, so the last one ends at the
    // right edge.
    x = 22;
    for (const auto& [texto, largura] :
         std::vector<std::pair<QString, double>>{{"Ítem", 40},
                                                 {"Código", 80},
                                                 {"Descrição da Matéria Prima", w - 432},
                                                 {"Qtde", 150},
                                                 {"Und", 40},
                                                 {"Total", 100}}) {
        Texto(banda, {}, {x, 40, largura - 2, 14}, texto, Fonte8b);
        x += largura;
    }

    Band& sub = r.addBand(BandKind::Detail, 16, "RLSubDetail1");
    const auto mat = MateriaDe(o);
    // Besides choosing the row kind, this sets up the measure cells for the row about to print. A
    // width or a height other than zero is enough to show both with the X between them.
    sub.beforePrint = [mat](Band& b, const ReportRow& row) {
        if (LinhaDe(row).tipo != 'M')
            return false;
        const LinhaImpressa& m = mat(row);
        const bool medidas = m.numero("largura") != 0 || m.numero("altura") != 0;
        // Visibility is written for both outcomes, because the band is reused and a cell hidden
        // for one raw material would stay hidden for the next. The lookup runs at print time, so
        // it finds cells added further down; their names must stay equal to these.
        for (const char* nome : {"LARGURA", "X", "ALTURA"})
            b.find(nome)->visible = medidas;
        return true;
    };
    Calculado(sub, "sequencia", {22, 0, 38, 14},
              [mat](const ReportRow& row) { return mat(row)["sequencia"]; });
    Calculado(sub, "CODIGO", {62, 0, 78, 14}, [mat](const ReportRow& row) { return mat(row)["codigo"]; });
    // The observation, when there is one, stands in the description's place.
    Memo(sub, "DESCRICAO", {142, 0, w - 560, 14}, [mat](const ReportRow& row) {
        // The trimming only decides whether there is an observation; one with text is printed as
        // stored, with its outer spaces.
        const QString obs = mat(row)["observacao"].trimmed();
        return obs.isEmpty() ? mat(row)["descricao"] : mat(row)["observacao"];
    });
    Calculado(sub, "LARGURA", {w - 416, 0, 50, 14},
              [mat](const ReportRow& row) { return NumeroSimplesProducao(mat(row).numero("largura")); });
    Texto(sub, "X", {w - 366, 0, 12, 14}, "X");
    Calculado(sub, "ALTURA", {w - 354, 0, 50, 14},
              [mat](const ReportRow& row) { return NumeroSimplesProducao(mat(row).numero("altura")); });
    Calculado(sub, "UNIDADE", {w - 298, 0, 38, 14},
              [mat](const ReportRow& row) { return mat(row)["unidade"]; });
    Calculado(sub, "QrTot", {w - 258, 0, 150, 14}, [mat](const ReportRow& row) {
        // The area this raw material covers: its length by its width by its quantity.
        const LinhaImpressa& m = mat(row);
        return "T=" + NumeroSimplesProducao(m.numero("altura") * m.numero("largura") * m.numero("qtde"));
    });
    Calculado(sub, "QTDE", {w - 100, 0, 100, 14},
              [mat](const ReportRow& row) { return "Qt=" + NumeroSimplesProducao(mat(row).numero("qtde")); });

    Band& rodape = r.addBand(BandKind::Summary, 20, "Rodape");
    // Built once here and captured by value, since the memo is the same whatever row it is asked
    // for.
    const QString memo = ObservacaoComDestino(o->producao["observacao"], destino);
    Memo(rodape, "RLMemo1", {0, 4, w, 14}, [memo](const ReportRow&) { return memo; });
    LinhaCredito(r.addBand(BandKind::Summary, 14, "RodapeCredito"), 0, w);
    return r;
}

// Adds to each item its costs and, after its raw materials, a footer with their sums. With a
// company in empresaBaixa the raw materials are filtered first, the money columns of the item are
// hidden and the area column is always on; the money columns of the raw materials stay.
Report NotaA4ProducaoLucro(const OrdemImpressa& ordem, const DestinoImpressao& destino,
                           const OpcoesFolhaProducao& op, const QString& empresaBaixa)
{
    // Not const, unlike in the other layouts, because the lists of raw materials are filtered in
    // place below; the caller's order is left as it was.
    auto o = std::make_shared<OrdemImpressa>(ordem);
    // The filter must run before the row source is built, so that rows, cells and footer sums all
    // see the same lists. Only the inner lists shrink: an item left without raw materials keeps
    // its place, and materias stays parallel to itens. The company name must match exactly.
    const bool porEmpresa = !empresaBaixa.isEmpty();
    // In production-company mode only that company's raw materials are listed and summed.
    if (porEmpresa)
        for (auto& lista : o->materias)
            std::erase_if(lista, [&](const LinhaImpressa& m) { return m["empresabaixa"] != empresaBaixa; });
    const bool area = op.areaMateriaPrima || porEmpresa;
    Report r = NovaFolhaA4("Ordem de Produção com Lucratividade");
    const double w = LarguraFolha(r);
    Band& cab = r.addBand(BandKind::PageHeader, 0, "Cabecalho");
    double y = CabecalhoOrdem(cab, w, *o, destino, op, o->producao["numero"]);
    if (porEmpresa) {
        // The production company takes the title's place, in large letters.
        cab.find("Titulo")->visible = false;
        // The pointer leads into the band's elements, so every change through it is made before
        // LinhaCelulas adds more cells to the same band.
        ReportElement* d = cab.find("Destino");
        d->text = empresaBaixa;
        d->rect = {160, 0, 380, 26};
        d->font = QFont("DejaVu Sans", 16, QFont::Bold);
        d->alignment = Qt::AlignCenter;
    }
    const LinhaImpressa& c = o->cliente;
    y = LinhaCelulas(cab, y, w, {{"Nome:", c["fantasia"]}, {"R.Social:", c["nome"]}, {"FAX:", c["fax"]}});
    y = LinhaCelulas(cab, y, w,
                     {{"CPF/CNPJ:", DocumentoOrdem(*o), "CpfCnpj"},
                      {"Insc.Est.:", c["inscricaoestadual"]},
                      {"Res:", c["foneresidencial"]}});
    y = LinhaCelulas(cab, y, w,
                     {{"End:", c["endereco"] + " n. " + c["numero"]},
                      {"Data:", DataProducao(o->producao["data"]), "QrData"},
                      {"CEP:", c["cep"]}});
    y = LinhaCelulas(cab, y, w,
                     {{"Referência:", c["referencia"]}, {"Bairro:", c["bairro"]}, {"Cid:", c["cidade"]}});
    y = LinhaCelulas(
        cab, y, w,
        {{"Fone Com.", c["fonecomercial"]}, {"Vendedor:", o->producao["vendedor"]}, {"UF:", c["estado"]}});
    y = LinhaCelulas(cab, y, w, {{"Email:", c["email"]}});
    cab.height = y + 4;

    // The rows come in three kinds here: 'I' for the item, 'M' for a raw material and 'F' for the
    // footer that closes an item.
    r.source = FonteFolha(LinhasItens(*o, true, true));
    const auto item = [o](const ReportRow& row) -> const LinhaImpressa& {
        return o->itens[size_t(LinhaDe(row).item)];
    };
    // The printed quantity and the unit cost share this choice, so that they agree with each
    // other. With precocusto 120, qtde 6 and qtdeun 2, an order with dimensions prints quantity 2
    // at 60,00 each, and one without prints 6 at 20,00.
    const bool unitaria = op.alturaLargura;
    const auto qtdeItem = [item, unitaria](const ReportRow& row) {
        return item(row).numero(unitaria ? "qtdeun" : "qtde");
    };
    Band& banda = r.addBand(BandKind::Detail, 52, "RLBand2");
    banda.beforePrint = [](Band&, const ReportRow& row) { return LinhaDe(row).tipo == 'I'; };
    banda.add({.kind = ElementKind::Box, .rect = {0, 0, w, 32}, .background = QColor(220, 230, 245)});
    // The other seven columns take 40 + 80 + 80 + 40 + 70 + 100 + 110 = 520, which leaves the rest
    // of the width to the description.
    const double wd = w - 520;
    // One item column: the element name, the heading, the width, the function that computes its
    // text, and the alignment. The alignment has a default and stays last, so that left-aligned
    // columns can leave it out.
    struct Coluna
    {
        QString nome, cabecalho;
        double largura;
        std::function<QString(const ReportRow&)> valor;
        int alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };
    const int direita = Qt::AlignRight | Qt::AlignVCenter;
    const std::vector<Coluna> colunasItem = {
        {"ITEM", "Ítem", 40, [item](const ReportRow& row) { return item(row)["item"]; }},
        {"CODIGO", "Código", 80, [item](const ReportRow& row) { return item(row)["codigo"]; }},
        {"DETALHADA", "Descrição", wd,
         [item, op](const ReportRow& row) { return DetalhadaComCaracteristicas(item(row), op); }},
        {"QrCusto", "Custo", 80,
         [item, qtdeItem](const ReportRow& row) {
             return CustoUnitarioProducao(item(row).numero("precocusto"), qtdeItem(row));
         },
         direita},
        {"UNIDADE", "Und", 40, [item](const ReportRow& row) { return item(row)["unidade"]; }},
        {"QTDE", "Qtde", 70,
         [qtdeItem](const ReportRow& row) { return NumeroSimplesProducao(qtdeItem(row)); }, direita},
        {"PRECOCUSTO", "R$ Custo", 100,
         [item](const ReportRow& row) { return ValorProducao(item(row).numero("precocusto")); }, direita},
        {"total", "Total", 110,
         [item](const ReportRow& row) { return ValorProducao(item(row).numero("total")); }, direita},
    };
    // These are matched against the nome of the columns above, so renaming a column there without
    // changing it here would make a cost visible on the company's sheet.
    const QStringList ocultosPorEmpresa = {"QrCusto", "PRECOCUSTO", "total"};
    double x = 0;
    for (const Coluna& col : colunasItem) {
        const bool oculto = porEmpresa && ocultosPorEmpresa.contains(col.nome);
        auto& h = Texto(banda, "Lb" + col.nome, {x + 2, 0, col.largura - 4, 14}, col.cabecalho, Fonte8b,
                        col.alinhamento);
        // Set before the value cell is added to the same band, because that add can invalidate the
        // reference h.
        h.visible = !oculto;
        // Memo and Calculado both answer the element they added, so either kind is hidden the same
        // way below.
        auto& v = col.nome == "DETALHADA" ? Memo(banda, col.nome, {x + 2, 16, col.largura - 4, 14}, col.valor)
                                          : Calculado(banda, col.nome, {x + 2, 16, col.largura - 4, 14},
                                                      col.valor, Fonte8, col.alinhamento);
        v.visible = !oculto;
        // A hidden column still takes its width, which keeps the remaining columns in the same
        // place in both modes.
        x += col.largura;
    }
    // The raw-material headings; with the area shown the description is 249 wide and the other
    // columns narrower, so that the row keeps to the page.
    const double wdm = area ? 249 : w - 355;
    // Without the area the fixed widths add up to 335, and with the start at 20 the row ends
    // exactly at w. With it the row is 20 + 70 + 249 + 150 + 35 + 60 + 80 + 90 = 754 wide,
    // whatever the page width.
    const std::vector<std::pair<QString, double>> cabMat = {{"Código", 70},
                                                            {"Descrição da Matéria Prima", wdm},
                                                            {"L x A x Qtde", area ? 150 : 0},
                                                            {"Und", 35},
                                                            {"Qtde", 60},
                                                            {"Valor", 80},
                                                            {"Total", 90}};
    x = 20;
    std::vector<double> posicoes, larguras;
    for (const auto& [texto, largura] : cabMat) {
        // The cells below read these lists by column index, from 0 for the code to 6 for the
        // total. The area column is recorded even when its width is 0, so that unit, quantity,
        // value and total keep the indexes 3 to 6; its heading and cells are then not added.
        posicoes.push_back(x);
        larguras.push_back(largura - 2);
        if (largura > 0)
            Texto(banda, texto == "L x A x Qtde" ? "LbMetragem" : QString(), {x, 36, largura - 2, 14}, texto,
                  Fonte8b);
        x += largura;
    }

    Band& sub = r.addBand(BandKind::Detail, 16, "RLSubDetail1");
    const auto mat = MateriaDe(o);
    sub.beforePrint = [](Band&, const ReportRow& row) { return LinhaDe(row).tipo == 'M'; };
    Calculado(sub, "CODIGO", {posicoes[0], 0, larguras[0], 14},
              [mat](const ReportRow& row) { return mat(row)["codigo"]; });
    Memo(sub, "DESCRICAO", {posicoes[1], 0, larguras[1], 14}, [mat](const ReportRow& row) {
        return mat(row)["observacao"].trimmed().isEmpty() ? mat(row)["descricao"] : mat(row)["observacao"];
    });
    if (area)
        Calculado(sub, "RlMetragem", {posicoes[2], 0, larguras[2], 14},
                  [mat](const ReportRow& row) { return AreaMateriaPrima(mat(row)); });
    Calculado(sub, "UNIDADE", {posicoes[3], 0, larguras[3], 14},
              [mat](const ReportRow& row) { return mat(row)["unidade"]; });
    Calculado(
        sub, "QTDE", {posicoes[4], 0, larguras[4], 14},
        [mat](const ReportRow& row) { return NumeroSimplesProducao(mat(row).numero("qtde")); }, Fonte8,
        direita);
    Calculado(
        sub, "PRECOVENDA", {posicoes[5], 0, larguras[5], 14},
        [mat](const ReportRow& row) { return ValorProducao(mat(row).numero("precovenda")); }, Fonte8,
        direita);
    Calculado(
        sub, "TOTAL", {posicoes[6], 0, larguras[6], 14},
        [mat](const ReportRow& row) { return ValorProducao(mat(row).numero("total")); }, Fonte8, direita);

    // The footer of an item's raw materials: their sums (and area) of that item alone.
    Band& rodapeItem = r.addBand(BandKind::Detail, 18, "RLBand3");
    rodapeItem.beforePrint = [](Band&, const ReportRow& row) { return LinhaDe(row).tipo == 'F'; };
    // Adds up whatever valor reads from each raw material of the row's own item. The stored values
    // are summed and only the result is formatted; an item without raw materials gives 0.
    const auto soma = [o](const ReportRow& row, auto valor) {
        double s = 0;
        for (const LinhaImpressa& m : o->materias[size_t(LinhaDe(row).item)])
            s += valor(m);
        return s;
    };
    Texto(rodapeItem, {}, {posicoes[1], 0, 80, 14}, "Total = ", Fonte8b);
    // Sums the products of height, width and quantity one raw material at a time: 2 x 3 x 4 and 1
    // x 1 x 5 give 29.
    if (area)
        Calculado(rodapeItem, "TotM2", {posicoes[2], 0, larguras[2], 14}, [soma](const ReportRow& row) {
            return NumeroSimplesProducao(soma(row, [](const LinhaImpressa& m) {
                return m.numero("altura") * m.numero("largura") * m.numero("qtde");
            }));
        });
    Calculado(
        rodapeItem, "TotQtde", {posicoes[4], 0, larguras[4], 14},
        [soma](const ReportRow& row) {
            return NumeroSimplesProducao(soma(row, [](const LinhaImpressa& m) { return m.numero("qtde"); }));
        },
        Fonte8b, direita);
    Calculado(
        rodapeItem, "TotTotal", {posicoes[6], 0, larguras[6], 14},
        [soma](const ReportRow& row) {
            return ValorProducao(soma(row, [](const LinhaImpressa& m) { return m.numero("total"); }));
        },
        Fonte8b, direita);

    Band& rodape = r.addBand(BandKind::Summary, 20, "Rodape");
    // The company's sheet keeps the band but puts nothing in it. On the normal sheet the payment
    // lines come first and the order's observation closes the memo.
    if (!porEmpresa) {
        QStringList memo = LinhasPagamentoProducao(o->receber, op.moeda);
        memo << o->producao["observacao"];
        const QString texto = memo.join("\n");
        Memo(rodape, "RLMemo1", {0, 4, w, 14}, [texto](const ReportRow&) { return texto; });
    }
    LinhaCredito(r.addBand(BandKind::Summary, 14, "RodapeCredito"), 0, w);
    return r;
}

// Builds the quote or, with como.rps, the service RPS on the same layout. The RPS differs in its
// title, in the number it shows, in the size of the number block and in its memo; the customer
// cells, item table and totals are the same.
Report NotaA4OrcamentoNovo(const OrdemImpressa& ordem, const OpcoesFolhaProducao& op,
                           const OrcamentoImpresso& como)
{
    auto o = std::make_shared<const OrdemImpressa>(ordem);
    Report r = NovaFolhaA4(como.rps ? "RPS" : "Orçamento");
    const double w = LarguraFolha(r);
    Band& cab = r.addBand(BandKind::PageHeader, 0, "Cabecalho");
    CabecalhoEmpresa(cab, *o, op);
    const double x = w - 200;
    const QFont fonteDocumento = como.rps ? QFont("DejaVu Sans", 20, QFont::Bold) : Fonte8b;
    // This height is used twice, for the document name and for the number under it, so the block
    // below starts at 32 on a quote and at 80 on an RPS.
    const double alturaDocumento = como.rps ? 40 : 16;
    Texto(cab, "QrDocumento", {x, 0, 200, alturaDocumento}, como.rps ? "RPS" : "Orçamento:", fonteDocumento,
          Qt::AlignCenter);
    Texto(cab, "QrNumero", {x, alturaDocumento, 200, alturaDocumento},
          como.rps ? o->producao["rps"] : o->producao["numero"], fonteDocumento, Qt::AlignCenter);
    double yd = 2 * alturaDocumento;
    Texto(cab, "QrDestino", {x, yd, 200, 12}, {});
    Texto(cab, "Versao", {x, yd + 12, 200, 12}, "Versão: " + op.versao, Fonte7);
    Texto(cab, {}, {x, yd + 24, 200, 12}, "Emissão: " + op.emissao.toString("dd/MM/yyyy hh:mm"), Fonte7);
    Texto(cab, {}, {x, yd + 36, 200, 12}, "Pg: [PAGE]", Fonte7);
    // The last line of the block ends at yd + 48, and the customer cells must start below it: at
    // 82 on a quote, at 130 on an RPS.
    double y = std::max(66.0, yd + 50);
    const LinhaImpressa& c = o->cliente;
    y = LinhaCelulas(cab, y, w,
                     {{"Data:", DataProducao(o->producao["data"]), "QrData"},
                      {"R.Social:", c["nome"]},
                      {"Cid:", c["cidade"]},
                      {"UF:", c["uf"]}});
    y = LinhaCelulas(cab, y, w,
                     {{"Nome:", c["fantasia"]},
                      {"Endereço:", c["endereco"] + " n. " + c["numero"]},
                      {"Bairro:", c["bairro"]}});
    y = LinhaCelulas(cab, y, w,
                     {{"Atenção de:", op.att, "Att"},
                      {"CPF/CNPJ:", DocumentoClienteOuProspecto(*o), "CpfCnpj"},
                      {"CEP:", c["cep"]},
                      {"Fone Com.", c["fonecomercial"]}});
    y = LinhaCelulas(cab, y, w,
                     {{"Cel:", c["foneresidencial"]},
                      {"Insc.Est.:", c["inscricaoestadual"]},
                      {"Insc.Munic.:", c["inscricaomunicipal"]},
                      {"FAX:", c["fax"]}});
    y = LinhaCelulas(cab, y, w, {{"Email:", c["email"]}});
    // Width and height take the price and discount columns when the items carry dimensions.
    const bool medidas = op.alturaLargura;
    // qtdeun is read only when the items carry dimensions and the option asks for it; in the other
    // cases the table reads qtde. The value is the name of the item column, not a caption.
    const QString colunaQtde = medidas && op.qtdeUnMostrada ? "qtdeun" : "qtde";
    // The fixed columns add up to 480, so the table fills w in both forms. The last flag is on for
    // precovenda and total; it has to go off when largura takes the price's place, because a width
    // is not an amount of money.
    TabelaItens(r, cab, y + 4, w, o,
                {{"Ítem", "item", 40},
                 {"Código", "codigo", 80},
                 {"Descrição", "detalhada", w - 480},
                 {"Und", "unidade", 40},
                 {"Qtde", colunaQtde, 70},
                 {medidas ? "Largura" : "Preço R$", medidas ? "largura" : "precovenda", 90, !medidas},
                 {medidas ? "Altura" : "% Des", medidas ? "altura" : "desconto", 70},
                 {"Total R$", "total", 90, true}},
                "A4Band");

    // Computed once from the items and used twice below, for the item count and for the totals
    // panel.
    const TotaisItens totaisItens = SomarItens(*o);
    QStringList memo;
    if (como.rps)
        memo << como.textoRps;
    else {
        // Either flag is enough to bring in the payment lines, and the observation follows them in
        // any case. An RPS gets neither, only its own text.
        if (como.financeiro || como.tipoOrcamento)
            memo << LinhasPagamentoProducao(o->receber, op.moeda);
        memo << o->producao["observacao"];
    }
    // The memo panel heads the summary, or sits at its bottom, under the totals.
    const auto painelMemo = [&] {
        MemoFixo(r.addBand(BandKind::Summary, 20, "Rodape1"), "QrMemo1", w, memo.join("\n"));
    };
    // Summary bands print in the order they are added, so the moment of this call decides where
    // the memo stands. The two tests are opposites, and the panel is added exactly once.
    if (!op.memoNoFim)
        painelMemo();
    Band& totais = r.addBand(BandKind::Summary, 80, "Rodape");
    PainelTotais(totais, w,
                 {{"Contato:", o->producao["vendedor"], "Contato"},
                  {"Tel:", o->vendedor["fonecomercial"], "Tel"},
                  {"Qtde Itens", QtdeItensProducao(totaisItens.qtde), "QtdeItens"}},
                 totaisItens, *o);
    if (op.memoNoFim)
        painelMemo();
    LinhaCredito(r.addBand(BandKind::Summary, 14, "RodapeCredito"), 0, w);
    // Runs after all the summary bands exist and finds them by name, so a renamed band must be
    // renamed here as well. Without the option the summary simply follows the last item.
    if (op.rodapeNoFim)
        NoFimDaUltimaPagina(r, {"Rodape1", "Rodape", "RodapeCredito"});
    return r;
}
