/*
 * Builds the shared parts of the A4 production sheets: options, row source, headers, item table,
 * totals and bottom placement. The row source carries only a kind and indexes; the text functions
 * turn each row back into those indexes and read the order through them while the report is laid
 * out. The order's lists must therefore keep their sequence from the building of the source until
 * the layout is done. Positions are computed by hand, so several helpers return the next free
 * height or set the band's height themselves. Bottom placement lays the report out once, so it
 * comes after the other bands and the source are in place.
 */
#include "production/folha_producao.h"

#include "core/business/cabecalho_empresa.h"
#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/session/globais.h"
#include "platform/report/prepared_report.h"
#include "production/producao_db.h"
#include "production/regras_impressao.h"

#include <QFontMetricsF>

using namespace report;

OpcoesFolhaProducao OpcoesFolhaProducao::DaConfiguracao(const QString& empresa)
{
    // Fields not assigned below, such as `att`, `versao`, `qtdeUnMostrada` and `esticarFoto`, keep
    // their defaults and are left to the caller.
    OpcoesFolhaProducao o;
    o.alturaLargura = ConfigAtiva("producaoimpressaoalturalargura");
    o.comprimento = ConfigAtiva("producaoprodutoscomprimento");
    // The length column needs "modeloproducao" plus at least one of the two other settings;
    // neither of those is enough alone.
    o.areaMateriaPrima =
        ConfigAtiva("modeloproducao") && (o.comprimento || ConfigAtiva("producaomatprimapeso"));
    o.rodapeNoFim = ConfigAtiva("producaoimprimirrodapebottom");
    o.memoNoFim = ConfigAtiva("producaoimprimirmemobottom");
    o.moeda = SimboloMoeda;
    // The program's clock is the database server's, not this workstation's.
    o.emissao = AgoraProducao();
    o.hoje = HojeProducao();
    // Two digits padded with zero: i = 0 gives "Característica 01" and i = 11 gives
    // "Característica 12".
    for (int i = 0; i < 12; ++i)
        o.titulosCaracteristicas[i] = QString("Característica %1").arg(i + 1, 2, 10, QChar('0'));
    CarregarEmpresa(
        empresa,
        {.nome = &o.empresaNome, .mensagem = &o.empresaMensagem, .dados = &o.empresaDados, .logo = &o.logo});
    return o;
}

namespace folha {

std::shared_ptr<TableSource> FonteFolha(const std::vector<LinhaFolha>& linhas)
{
    auto fonte = std::make_shared<TableSource>(QStringList{"tipo", "item", "materia"});
    for (const LinhaFolha& l : linhas)
        fonte->addRow({QString(QChar(l.tipo)), QString::number(l.item), QString::number(l.materia)});
    return fonte;
}

LinhaFolha LinhaDe(const ReportRow& row)
{
    // The -1 indexes mean that there is no row; they must not be used as subscripts.
    if (!row.valid())
        return {' ', -1, -1};
    // at(0) needs a non-empty kind, which FonteFolha guarantees by writing exactly one character.
    return {row.value("tipo").at(0).toLatin1(), row.value("item").toInt(), row.value("materia").toInt()};
}

Report NovaFolhaA4(const QString& titulo)
{
    Report r;
    r.title = titulo;
    r.page.size = QPageSize(QPageSize::A4);
    r.page.marginsMm = {5, 8, 5, 8};
    r.page.fixedSize = true;
    return r;
}

double LarguraFolha(const Report& r)
{
    return r.page.contentPixels().width();
}

ReportElement& Texto(Band& b, const QString& nome, const QRectF& r, const QString& texto, const QFont& fonte,
                     int alinhamento)
{
    return b.add({.name = nome, .rect = r, .text = texto, .font = fonte, .alignment = alinhamento});
}

ReportElement& Calculado(Band& b, const QString& nome, const QRectF& r,
                         std::function<QString(const ReportRow&)> valor, const QFont& fonte, int alinhamento)
{
    return b.add(
        {.name = nome, .rect = r, .expression = std::move(valor), .font = fonte, .alignment = alinhamento});
}

ReportElement& Memo(Band& b, const QString& nome, const QRectF& r,
                    std::function<QString(const ReportRow&)> valor, const QFont& fonte)
{
    return b.add({.name = nome,
                  .rect = r,
                  .expression = std::move(valor),
                  .font = fonte,
                  .alignment = Qt::AlignLeft | Qt::AlignTop,
                  .wordWrap = true,
                  .autoHeight = true});
}

// Returns the y of the next row, or the same y when there are no cells. With a width of 700 and
// two cells, each gets 350; if the second label measures 40, its value starts at 350 + 44 = 394
// and is 350 - 44 - 2 = 304 wide.
double LinhaCelulas(Band& b, double y, double largura, const std::vector<Celula>& celulas)
{
    if (celulas.empty())
        return y;
    const double parte = largura / double(celulas.size());
    double x = 0;
    for (const Celula& c : celulas) {
        const QFontMetricsF m(Fonte8b, &MeasureDevice());
        // A cell without a label reserves no space for one, so its value starts at the cell's left
        // edge.
        const double wr = c.rotulo.isEmpty() ? 0 : m.horizontalAdvance(c.rotulo) + 4;
        if (wr > 0)
            Texto(b, {}, {x, y, wr, 14}, c.rotulo, Fonte8b);
        Texto(b, c.nome, {x + wr, y, parte - wr - 2, 14}, c.valor);
        x += parte;
    }
    return y + 14;
}

void LinhaCredito(Band& b, double y, double largura)
{
    Texto(b, "Credito", {0, y, largura, 12}, "Zefra - sistema de gestão", Fonte7,
          Qt::AlignRight | Qt::AlignVCenter);
}

void BlocoNumero(Band& b, double largura, const QString& numero, const QString& destino,
                 const QDateTime& emissao)
{
    // The block takes the last 200 units of the width. The header titles reach x = 540, so a width
    // below 740 would make them overlap.
    const double x = largura - 200;
    Texto(b, {}, {x, 0, 60, 16}, "Número:", Fonte8b);
    Texto(b, "QrNumero", {x + 60, 0, 140, 16}, numero, Fonte8b);
    Texto(b, "Destino", {x, 16, 200, 16}, destino, Fonte8b);
    Texto(b, {}, {x, 32, 200, 14}, "Emi: " + emissao.toString("dd/MM/yyyy hh:mm"));
    // [PAGE] is stored as literal text, because the page number is not known while the band is
    // being built.
    Texto(b, {}, {x, 46, 200, 14}, "Pg: [PAGE]");
}

double CabecalhoOrdem(Band& b, double largura, const OrdemImpressa& o, const DestinoImpressao& destino,
                      const OpcoesFolhaProducao& op, const QString& numero)
{
    if (!op.logo.isNull())
        b.add({.kind = ElementKind::Picture, .name = "Imagem", .rect = {0, 0, 150, 62}, .picture = op.logo});
    Texto(b, "Titulo", {160, 0, 380, 22}, "Ordem de Produção", Fonte12b, Qt::AlignCenter);
    Texto(b, "QrTitulo", {160, 22, 380, 16}, o.producao["titulo"], Fonte8b, Qt::AlignCenter);
    Texto(b, "QrDestino", {160, 40, 190, 16}, o.producao["destino"]);
    Texto(b, "QrEntrega", {350, 40, 190, 16},
          TextoEntregaProducao(o.producao.data("prazoentrega"), destino.diasEntrega, op.hoje));
    BlocoNumero(b, largura, numero, destino.tipo, op.emissao);
    // The logo ends at 62 and the number block at 60, so 66 leaves a small gap under both. Moving
    // either one down means raising this value.
    return 66;
}

void CabecalhoEmpresa(Band& b, const OrdemImpressa& o, const OpcoesFolhaProducao& op)
{
    if (!op.logo.isNull())
        b.add({.kind = ElementKind::Picture, .name = "Imagem", .rect = {0, 0, 150, 62}, .picture = op.logo});
    Texto(b, "EmpresaVenda", {160, 0, 380, 18}, op.empresaNome, Fonte12b);
    Texto(b, "QrDados", {160, 18, 380, 14}, op.empresaDados);
    Texto(b, "QrMensagem", {160, 32, 380, 14}, op.empresaMensagem);
    Texto(b, "QrTitulo", {160, 46, 380, 16}, o.producao["titulo"], Fonte8b);
}

// The height is measured here instead of letting the element grow, so `b.height` is already final
// when NoFimDaUltimaPagina adds it up.
void MemoFixo(Band& b, const QString& nome, double largura, const QString& texto)
{
    const QFontMetricsF m(Fonte8, &MeasureDevice());
    // The very tall rectangle leaves only the width to limit the text, so the result is its full
    // wrapped height. An empty text still gets 14, which makes the band 18 high.
    const double altura =
        texto.isEmpty() ? 14
                        : m.boundingRect(QRectF(0, 0, largura, 100000), Qt::TextWordWrap, texto).height() + 2;
    b.add({.name = nome,
           .rect = {0, 2, largura, altura},
           .text = texto,
           .font = Fonte8,
           .alignment = Qt::AlignLeft | Qt::AlignTop,
           .wordWrap = true});
    b.height = altura + 4;
}

// Works by inserting one blank summary band before the first named one, sized from a trial layout.
// Call it once, after everything else is in the report: bands added later are not measured, and a
// second call would insert a second spacer.
void NoFimDaUltimaPagina(Report& r, const QStringList& nomes)
{
    // Where the report ends without them, laid out once.
    Report sem = r;
    std::erase_if(sem.bands,
                  [&](const Band& b) { return b.kind == BandKind::Summary && nomes.contains(b.name); });
    const PreparedReport p = Prepare(sem);
    double altura = 0;
    // Starts past the end to mean that none was found; the report is then left unchanged.
    size_t primeira = r.bands.size();
    for (size_t i = 0; i < r.bands.size(); ++i)
        if (r.bands[i].kind == BandKind::Summary && nomes.contains(r.bands[i].name)) {
            altura += r.bands[i].height;
            primeira = std::min(primeira, i);
        }
    if (primeira == r.bands.size() || p.pages.empty())
        return;
    const QRectF conteudo = r.page.contentPixels();
    // Starting at the content top gives a valid position even when the last page holds no items.
    double fim = conteudo.top();
    for (const auto& item : p.pages.back().items)
        fim = std::max(fim, item.rect.bottom());
    // On an extra page the free space begins below the visible page headers, so their heights are
    // added up.
    double cabecalho = conteudo.top();
    for (const Band& b : r.bands)
        if (b.kind == BandKind::PageHeader && b.visible)
            cabecalho += b.height;
    // A blank band fills the page down to them; when they do not fit under the last item they
    // start the next page, below its header. A few pixels are kept for the bands' own margins.
    const double folga = 6;
    Band espaco{.kind = BandKind::Summary, .name = "EspacoRodape"};
    // With a content bottom of 1000, named bands totalling 100 and the last item ending at 700,
    // 806 fits and the spacer is 194, so the bands run from 894 to 994. If the last item ended at
    // 950 they would not fit; on a new page with headers ending at 66 the spacer is 828, which
    // again puts them at 894.
    if (fim + altura + folga <= conteudo.bottom()) {
        espaco.height = conteudo.bottom() - altura - fim - folga;
    } else {
        // Clamped at zero for bands taller than the space under the header, which would otherwise
        // give a negative height.
        espaco.height = std::max(0.0, conteudo.bottom() - altura - cabecalho - folga);
        espaco.newPageBefore = [](int) { return true; };
    }
    // The index was taken before the insertion and is still valid here; the named bands keep their
    // order behind the spacer.
    r.bands.insert(r.bands.begin() + std::ptrdiff_t(primeira), std::move(espaco));
}

// Two items, the first with two raw materials, give I, M, M, F, I, F when both flags are set: an
// item without materials still gets its footer. When `materias` is set, `o.materias` must have an
// entry for every item, even an empty one.
std::vector<LinhaFolha> LinhasItens(const OrdemImpressa& o, bool materias, bool rodape)
{
    std::vector<LinhaFolha> linhas;
    for (int i = 0; i < int(o.itens.size()); ++i) {
        linhas.push_back({'I', i, -1});
        if (materias)
            for (int m = 0; m < int(o.materias[size_t(i)].size()); ++m)
                linhas.push_back({'M', i, m});
        if (rodape)
            linhas.push_back({'F', i, -1});
    }
    return linhas;
}

// Replaces the report's source with one row per item. The order is held by shared pointer because
// the column functions run later, during layout, and keep it alive until then.
void TabelaItens(Report& r, Band& cab, double y, double largura, std::shared_ptr<const OrdemImpressa> o,
                 const std::vector<ColunaItem>& colunas, const QString& nomeBanda)
{
    // These columns print as stored and align left; the others are read as numbers and align
    // right.
    static const QStringList textos = {"item", "codigo", "detalhada", "unidade"};
    const auto alinhamento = [](const ColunaItem& c) {
        return textos.contains(c.campo) ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                        : int(Qt::AlignRight | Qt::AlignVCenter);
    };
    cab.add({.kind = ElementKind::Box, .rect = {0, y, largura, 16}, .background = QColor(220, 230, 245)});
    double x = 0;
    for (const ColunaItem& c : colunas) {
        Texto(cab, {}, {x + 2, y + 1, c.largura - 4, 14}, c.cabecalho, Fonte8b, alinhamento(c));
        x += c.largura;
    }
    // The header is finished before addBand, which may relocate the report's bands and leave `cab`
    // dangling if it refers to one of them. Callers should not rely on `cab` afterwards for the
    // same reason.
    cab.height = y + 18;
    r.source = FonteFolha(LinhasItens(*o, false));
    Band& banda = r.addBand(BandKind::Detail, 16, nomeBanda);
    x = 0;
    for (const ColunaItem& c : colunas) {
        // Copied out of the column because the function below outlives this loop and possibly the
        // caller's column list.
        const QString campo = c.campo;
        const bool valor = c.valor, texto = textos.contains(campo);
        auto f = [o, campo, valor, texto](const ReportRow& row) {
            const LinhaImpressa& item = o->itens[size_t(LinhaDe(row).item)];
            // The text test comes first, so `valor` has no effect on a text column.
            return texto   ? item[campo]
                   : valor ? ValorProducao(item.numero(campo))
                           : NumeroSimplesProducao(item.numero(campo));
        };
        if (campo == "detalhada")
            Memo(banda, campo.toUpper(), {x + 2, 0, c.largura - 4, 14}, f);
        else
            Calculado(banda, campo.toUpper(), {x + 2, 0, c.largura - 4, 14}, f, Fonte8, alinhamento(c));
        x += c.largura;
    }
}

// The explicit reference return type matters: without it the lambda would return a copy, and the
// reference handed out would dangle. Use it only on 'M' rows, since 'I' and 'F' rows carry -1 as
// their material.
std::function<const LinhaImpressa&(const ReportRow&)> MateriaDe(std::shared_ptr<const OrdemImpressa> o)
{
    return [o](const ReportRow& row) -> const LinhaImpressa& {
        const LinhaFolha l = LinhaDe(row);
        return o->materias[size_t(l.item)][size_t(l.materia)];
    };
}

TotaisItens SomarItens(const OrdemImpressa& o)
{
    // Added exactly; the IPI of each item to the millionth and their sum once at the cent.
    Dinheiro soma, ipi, qtde;
    for (const LinhaImpressa& item : o.itens) {
        const Dinheiro total = Dinheiro::deDouble(item.numero("total"));
        soma += total;
        // Rounding only the sum keeps small shares: three items of 0.33 at 10% give 0.033 each and
        // 0.099 together, so 0.10, while rounding each item first would give 0.09.
        ipi += RazaoMeioAcima(total, Dinheiro::deDouble(item.numero("ipi")), Dinheiro::deInteiro(100), 6);
        qtde += Dinheiro::deDouble(item.numero("qtde"));
    }
    TotaisItens t;
    t.soma = soma.paraDouble();
    t.ipi = ipi.emCentavos().paraDouble();
    t.qtde = qtde.paraDouble();
    return t;
}

// The sum and IPI come from the items, but the discount and the total to pay are read from the
// order record and not recalculated. The band's height is left to the caller: three left rows put
// the last line's bottom at 82.
void PainelTotais(Band& b, double largura, const std::vector<Celula>& esquerda, const TotaisItens& t,
                  const OrdemImpressa& o)
{
    double y = 4;
    for (const Celula& c : esquerda) {
        Texto(b, {}, {0, y, 70, 14}, c.rotulo, Fonte8b);
        Texto(b, c.nome, {72, y, 300, 14}, c.valor);
        y += 14;
    }
    Texto(b, {}, {0, y + 4, 400, 14}, "Aceite do Cliente:____________________________________");
    Texto(b, {}, {0, y + 22, 400, 14}, "Data:  _____/_____/_____");
    // Back to the top, because the amounts form a second column beside the rows already placed.
    y = 4;
    for (const auto& [rotulo, nome, valor] : std::vector<std::tuple<QString, QString, double>>{
             {"Total  da Nota R$ :", "Soma", t.soma},
             {"Total de Ipi R$:", "Ipi", t.ipi},
             {"Outros Desc. R$ :", "DescontoTotal", o.producao.numero("descontototal")},
             {"Total  a Pagar R$ :", "Total", o.producao.numero("total")}}) {
        Texto(b, {}, {largura - 260, y, 150, 14}, rotulo, Fonte8b);
        Texto(b, nome, {largura - 110, y, 110, 14}, ValorProducao(valor), Fonte8b,
              Qt::AlignRight | Qt::AlignVCenter);
        y += 16;
    }
}

} // namespace folha
