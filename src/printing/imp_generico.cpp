/*
 * Builds three kinds of report on one common page and heading: a flat list, a grouped list and
 * cards. Each Montar starts from novoRelatorio, attaches its data source, then adds its bands. The
 * two lists place captions and cells through ColocarSlots and totals through ColocarSomas, while
 * the cards position every label and value themselves. The grouped list first joins its two
 * datasets into one table and marks groups without rows, so that its callbacks can skip those
 * rows.
 */
#include "printing/imp_generico.h"

#include "core/session/globais.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <stdexcept>

namespace {

using namespace report;

const QFont F7("DejaVu Sans", 7), F8("DejaVu Sans", 8), Negrito9("DejaVu Sans", 9, QFont::Bold);

// Pads the number to two digits: "Db" and 4 give "Db04", "Db" and 12 give "Db12". The unbound test
// and the mask loop of the grouped listing depend on this form.
QString NomeSlot(const char* prefixo, int slot)
{
    return QString("%1%2").arg(prefixo).arg(slot, 2, 10, QChar('0'));
}

// Compares with this slot's own name alone, so "Db05" in slot 4 is taken as a field.
bool CelulaLigada(const SlotPosicionado& s, int slot)
{
    return !s.campo.isEmpty() && s.campo != NomeSlot("Db", slot);
}

// Headers and cells of placed slots, with the dotted separators 5 px left of each shown header
// (the one before slot 2 always).
template <size_t N>
void ColocarSlots(Band& cabecalho, double topoCabecalho, Band& dados,
                  const std::array<SlotPosicionado, N>& posicionados)
{
    for (size_t i = 0; i < N; ++i) {
        const SlotPosicionado& s = posicionados[i];
        const int slot = int(i) + 1;
        const bool ligada = CelulaLigada(s, slot);
        // A separator bears the number of the slot to its left: the one before slot 4 is "Sh03" in
        // the header and "Shd03" in the rows. For a slot placed at 120 it stands at 115.
        if (slot >= 2 && (ligada || slot == 2)) {
            cabecalho.add({.kind = ElementKind::Line,
                           .name = NomeSlot("Sh", slot - 1),
                           .rect = {s.esquerda - 5, topoCabecalho, 0, 16},
                           .pen = QPen(Qt::gray, 1, Qt::DotLine)});
            // The band's height is read here, so it must be final before the slots are placed.
            dados.add({.kind = ElementKind::Line,
                       .name = NomeSlot("Shd", slot - 1),
                       .rect = {s.esquerda - 5, 0, 0, dados.height},
                       .pen = QPen(Qt::gray, 1, Qt::DotLine)});
        }
        if (!ligada)
            continue;
        cabecalho.add({.name = NomeSlot("Lb", slot),
                       .rect = {s.esquerda, topoCabecalho, s.largura, 16},
                       .text = s.cabecalho,
                       .font = F8});
        dados.add({.name = NomeSlot("Db", slot),
                   .rect = {s.esquerda, 1, s.largura, 16},
                   .column = s.campo,
                   .font = F7,
                   .alignment = s.alinhamento | Qt::AlignVCenter,
                   .caption = s.cabecalho});
    }
}

// Adds the totals band, with captions as well as sums, provided the first sum has a field. The
// caller supplies the number reader, which lets the grouped listing count its placeholder rows as
// 0. The caption limit is the caller's too: the flat listing passes 3 of its 4, the grouped one
// its 5.
template <size_t NS, size_t NL>
void ColocarSomas(Report& r, const std::array<SomaPosicionada, NS>& somas,
                  const std::array<RotuloSoma, NL>& rotulos, int rotulosLigados,
                  std::function<double(const ReportRow&, const QString&)> valor)
{
    if (somas[0].campo.isEmpty())
        return; // the totals band goes with the first sum
    Band& tot = r.addBand(BandKind::Summary, 22, "Totalizador");
    for (size_t k = 0; k < NS; ++k) {
        if (somas[k].campo.isEmpty())
            continue;
        // The callback runs after this function has returned, so it takes its own copy of the
        // field name instead of referring to the caller's array.
        const QString campo = somas[k].campo;
        tot.add({.name = QString("Soma%1").arg(k + 1),
                 .rect = {somas[k].esquerda, 3, somas[k].largura, 16},
                 .mask = "#,##0.00",
                 .aggregate = AggregateKind::Sum,
                 .aggregateValue = [valor, campo](const ReportRow& row) { return valor(row, campo); },
                 .font = F8,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter});
    }
    for (int k = 0; k < rotulosLigados && k < int(NL); ++k)
        if (!rotulos[size_t(k)].texto.isEmpty())
            tot.add({.name = QString("SomaLabel%1").arg(k + 1),
                     .rect = {rotulos[size_t(k)].esquerda, 3, 90, 16},
                     .text = rotulos[size_t(k)].texto,
                     .font = QFont("DejaVu Sans", 8, QFont::Bold)});
}

} // namespace

// Makes the report that the three listings extend, with the heading as its first band. The
// caller's titles and logo are copied in at this moment, so they must be set before Montar.
report::Report ImpGenericoBase::novoRelatorio() const
{
    Report r;
    // The listings hold a reference to the heading or group band while adding the detail band,
    // then write to both. Without the reserved room, adding a band could move the earlier ones and
    // leave that reference dangling. The longest listing has five bands.
    r.bands.reserve(8);
    r.title = TituloPrincipal;
    r.page.marginsMm = QMarginsF(10, 2.6, 5, 14.6);
    const double largura = r.page.contentPixels().width();
    Band& cab = r.addBand(BandKind::PageHeader, 80, "Cabecalho");
    if (!Imagem.isNull())
        cab.add({.kind = ElementKind::Picture, .name = "Imagem", .rect = {0, 0, 87, 49}, .picture = Imagem});
    // The title leaves room for the logo on the left and the page details on the right: at a width
    // of 700 it runs from 95 to 585, and the details start at 601.
    cab.add({.name = "TituloPrincipal",
             .rect = {95, 0, largura - 210, 20},
             .text = TituloPrincipal,
             .font = QFont("DejaVu Sans", 12, QFont::Bold),
             .alignment = Qt::AlignCenter});
    cab.add({.name = "TituloSecundario",
             .rect = {95, 22, largura - 210, 18},
             .text = TituloSecundario,
             .font = QFont("DejaVu Sans", 10, QFont::Bold),
             .alignment = Qt::AlignCenter});
    cab.add(
        {.kind = ElementKind::Line, .rect = {0, 50, largura - 15, 0}, .pen = QPen(Qt::gray, 1, Qt::DotLine)});
    cab.add({.name = "TituloTerciario",
             .rect = {0, 52, largura, 12},
             .text = TituloTerciario,
             .font = F7,
             .alignment = Qt::AlignCenter});
    cab.add(
        {.kind = ElementKind::Line, .rect = {0, 65, largura - 15, 0}, .pen = QPen(Qt::gray, 1, Qt::DotLine)});
    // The date and time are those of printing, not of the login.
    const QDateTime agora = QDateTime::currentDateTime();
    // Date and time come from one reading of the clock, so they cannot fall on different sides of
    // midnight. They are fixed as text while the report is built; the page mark is left in the
    // text as it is.
    const QStringList direita{"Página: [PAGE]", "Data: " + agora.toString("dd/MM/yyyy"),
                              "Hora: " + agora.toString("hh:mm:ss"), "Versão: " + VersaoSistema};
    // Four lines of 11 end at 44, above the first dotted rule at 50.
    for (int i = 0; i < direita.size(); ++i)
        cab.add({.rect = {largura - 99, 11.0 * i, 99, 11}, .text = direita[i], .font = F7});
    return r;
}

// Keeps a reference to the dataset, not a copy, so it must still exist when Montar runs.
TImpGenerico01::TImpGenerico01(const Dataset& dados) : dados_(dados) {}

report::Report TImpGenerico01::Montar() const
{
    Report r = novoRelatorio();
    r.source = std::make_shared<DatasetSource>(dados_);
    const double largura = r.page.contentPixels().width();
    // Relies on novoRelatorio having added the heading first. The column captions go into this
    // band, so they repeat with the page heading.
    Band& cab = r.bands.front();
    // The captions start at 66, just below the rule at 65, and end at 82, which the common height
    // of 80 would not hold.
    cab.height = 84;
    Band& dados = r.addBand(BandKind::Detail, 18, "BandaDados");
    ColocarSlots(cab, 66, dados, Colunas);
    // This cell stands outside the slots: it has no caption, and the caller has to keep the slots
    // clear of the last 70 units.
    if (!F01.isEmpty())
        dados.add({.name = "F01",
                   .rect = {largura - 70, 1, 70, 16},
                   .column = F01,
                   .mask = "#,##0.00",
                   .font = F7,
                   .alignment = Qt::AlignRight | Qt::AlignVCenter});
    if (ImprimeAmarelo) {
        static bool amarelo = true; // one flag for the whole program run
        // The flag carries over between listings. Starting from true, three rows print white,
        // yellow, white, and the next listing then begins with yellow.
        dados.beforePrint = [](Band& b, const ReportRow&) {
            amarelo = !amarelo;
            b.background = amarelo ? QColor(255, 255, 223) : QColor(Qt::white);
            return true;
        };
    }
    ColocarSomas(r, Soma, SomaLabel, 3, [](const ReportRow& row, const QString& c) { return row.number(c); });
    // Added after the totals, so that the note comes below them; it is independent of whether
    // there are any sums.
    if (!Observacao.isEmpty()) {
        Band& rod = r.addBand(BandKind::Summary, 16, "Rodape");
        rod.add({.name = "Observacao",
                 .rect = {0, 0, largura - 15, 16},
                 .text = Observacao,
                 .font = QFont("DejaVu Sans", 9),
                 .alignment = Qt::AlignLeft | Qt::AlignTop,
                 .wordWrap = true,
                 .autoHeight = true});
    }
    return r;
}

// Both datasets are held by reference and must outlive the call to Montar; the key names are
// owned.
TImpGenerico02::TImpGenerico02(const Dataset& grupos, const Dataset& detalhes, QString campoGrupo,
                               QString campoDetalhe)
    : grupos_(grupos), detalhes_(detalhes), campoGrupo_(std::move(campoGrupo)),
      campoDetalhe_(std::move(campoDetalhe))
{}

report::Report TImpGenerico02::Montar() const
{
    Report r = novoRelatorio();
    // Groups and rows in one source: the group's fields under "grupo.<name>", one placeholder
    // row for a group without rows.
    const QStringList cg = grupos_.fieldNames(), cd = detalhes_.fieldNames();
    // The rows below are filled by position in this same order, with the empty mark at index 1.
    QStringList colunas{"__grupo", "__vazio"};
    for (const QString& c : cg)
        colunas << "grupo." + c;
    colunas << cd;
    auto fonte = std::make_shared<TableSource>(colunas);
    const DatasetSource g(grupos_), d(detalhes_);
    // Returns -1 instead of throwing because it serves two purposes: a missing key field is an
    // error, but a cell's column that is not a detail field is acceptable in the mask loop further
    // down.
    const auto indice = [](const QStringList& nomes, const QString& nome) {
        for (int i = 0; i < nomes.size(); ++i)
            if (nomes[i].compare(nome, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int kg = indice(cg, campoGrupo_), kd = indice(cd, campoDetalhe_);
    // Both keys are checked before any row is read. If both are missing, the message names the
    // group's field.
    if (kg < 0 || kd < 0)
        throw std::out_of_range(
            ("Campo " + (kg < 0 ? campoGrupo_ : campoDetalhe_) + " não encontrado").toStdString());
    // Collects detail row numbers by trimmed key, so each group finds its rows without another
    // scan and in dataset order. Details without a matching group stay out of the listing and its
    // sums.
    QHash<QString, QList<int>> porChave;
    for (int i = 0; i < d.rowCount(); ++i)
        porChave[d.text(i, kd).trimmed()] << i;
    for (int gi = 0; gi < g.rowCount(); ++gi) {
        QStringList base{QString::number(gi), "0"};
        for (int c = 0; c < cg.size(); ++c)
            base << g.text(gi, c);
        const QList<int> linhas = porChave.value(g.text(gi, kg).trimmed());
        if (linhas.isEmpty()) {
            // The placeholder keeps the group's own fields, since the heading and the subtotal are
            // read from it, and has blanks for the detail fields.
            QStringList l = base;
            l[1] = "1";
            for (int c = 0; c < cd.size(); ++c)
                l << QString();
            fonte->addRow(l);
        }
        for (int di : linhas) {
            QStringList l = base;
            for (int c = 0; c < cd.size(); ++c)
                l << d.text(di, c);
            fonte->addRow(l);
        }
    }
    r.source = fonte;
    // The break is on the group's row number, so equal keys in neighbouring group rows do not
    // merge.
    r.groups.push_back({.column = "__grupo"});
    const auto vazio = [](const ReportRow& row) { return row.value("__vazio") == "1"; };
    const double largura = r.page.contentPixels().width();

    // The height holds the heading line, from 2 to 18, and the column captions, from 20 to 36.
    // Both print for a group without rows as well.
    Band& master = r.addBand(BandKind::GroupHeader, 38, "BandaMaster");
    master.add({.name = "MasterLabel",
                .rect = {0, 2, 70, 16},
                .text = MasterLabel,
                .font = Negrito9,
                .background = QColor(255, 255, 242)});
    master.add({.name = "MasterDb",
                .rect = {72, 2, largura - 72, 16},
                .column = "grupo." + MasterDb,
                .font = Negrito9});
    Band& dados = r.addBand(BandKind::Detail, 18, "BandaDados");
    ColocarSlots(master, 20, dados, Colunas);
    // A number column of the rows is written as the shop reads it ("0,00"), not as the server
    // keeps it.
    for (ReportElement& e : dados.elements) {
        // The name test leaves out the dotted separators. A column outside the detail fields, such
        // as a "grupo." one, gives -1 and keeps its mask.
        const int k = e.name.startsWith("Db") ? indice(cd, e.column) : -1;
        if (k >= 0 && e.mask.isEmpty() && detalhes_.field(k).type() == FieldType::Float)
            e.mask = "#,##0.00";
    }
    dados.beforePrint = [vazio](Band&, const ReportRow& row) { return !vazio(row); };
    // The subtotal is not added up here: it is a field of the group row, repeated in each joined
    // row. The placeholder has it too, so it also prints for a group without rows.
    if (!DbSubTotal1.isEmpty()) {
        Band& parcial = r.addBand(BandKind::GroupFooter, 18, "TotalParcial");
        parcial.add({.name = "LbSubTotal1", .rect = {0, 1, 70, 16}, .text = LbSubTotal1, .font = Negrito9});
        parcial.add({.name = "DbSubTotal1",
                     .rect = {largura - 120, 1, 120, 16},
                     .column = "grupo." + DbSubTotal1,
                     .mask = "#,##0.00",
                     .font = Negrito9,
                     .alignment = Qt::AlignRight | Qt::AlignVCenter});
    }
    // The reader checks the mark first, so the blank cells of a placeholder are not read as
    // numbers.
    ColocarSomas(r, Soma, SomaLabel, 5, [vazio](const ReportRow& row, const QString& c) {
        return vazio(row) ? 0.0 : row.number(c);
    });
    return r;
}

TImpGenerico03::TImpGenerico03(const Dataset& dados) : dados_(dados) {}

report::Report TImpGenerico03::Montar() const
{
    Report r = novoRelatorio();
    r.source = std::make_shared<DatasetSource>(dados_);
    const double largura = r.page.contentPixels().width();
    Band& dados = r.addBand(BandKind::Detail, AlturaBanda, "BandaDados");
    for (size_t i = 0; i < Colunas.size(); ++i) {
        const SlotPosicionado& s = Colunas[i];
        const int slot = int(i) + 1;
        if (!CelulaLigada(s, slot))
            continue;
        // A caption is never cut: it takes the room it needs, and where its cell follows on the
        // same line, a smaller letter rather than running into it.
        QFont fonte("DejaVu Sans", 8, QFont::Bold);
        // The label competes for room only when its value starts on the same line and further
        // right.
        const bool celulaAoLado = s.topoCelula == s.topo && s.esquerdaCelula > s.esquerda;
        // A label at 0 with its value at 60 has 59 units; without a neighbour the huge number
        // stands for no limit.
        const double espaco = celulaAoLado ? s.esquerdaCelula - s.esquerda - 1 : 1e9;
        // Shrinks in half points from 8 and stops at 6, so there are at most four steps.
        while (QFontMetricsF(fonte).horizontalAdvance(s.cabecalho) + 2 > espaco && fonte.pointSizeF() > 6)
            fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
        // Measured again with the final font; the label then gets this width if the caller's is
        // smaller.
        const double natural = QFontMetricsF(fonte).horizontalAdvance(s.cabecalho) + 2;
        dados.add({.name = NomeSlot("Lb", slot),
                   .rect = {s.esquerda, s.topo, std::max(s.largura, natural), 14},
                   .text = s.cabecalho,
                   .font = fonte});
        // A number column is written as the shop reads it ("0,00"), not as the server keeps it.
        bool numero = false;
        // Looks the field up by name in the dataset itself. A name that is not found leaves the
        // cell without a mask.
        for (int c = 0; c < dados_.fieldCount(); ++c)
            if (dados_.field(c).name().compare(s.campo, Qt::CaseInsensitive) == 0)
                numero = dados_.field(c).type() == FieldType::Float;
        dados.add({.name = NomeSlot("Db", slot),
                   .rect = {s.esquerdaCelula, s.topoCelula, s.larguraCelula, 14},
                   .column = s.campo,
                   .mask = numero ? QString("#,##0.00") : QString(),
                   .font = F8,
                   .alignment = s.alinhamento | Qt::AlignVCenter,
                   .caption = s.cabecalho});
    }
    // One unit above the bottom edge: with the default height of 93 the rule is at 92, inside the
    // band.
    dados.add({.kind = ElementKind::Line,
               .name = "QrLinha",
               .rect = {0, PosicaoLinha(AlturaBanda), largura, 0},
               .pen = QPen(Qt::gray, 1, Qt::DotLine)});
    if (!QrTotal[0].isEmpty() || !QrTotal[1].isEmpty() || !QrTotal[2].isEmpty()) {
        Band& sumario = r.addBand(BandKind::Summary, 20, "QrSumario");
        sumario.background = QColor(255, 255, 242);
        for (size_t k = 0; k < QrTotal.size(); ++k)
            if (!QrTotal[k].isEmpty())
                sumario.add({.name = QString("QrTotal%1").arg(k + 1),
                             .rect = {150.0 * double(k), 2, 145, 16},
                             .text = QrTotal[k],
                             .font = QFont("DejaVu Sans", 8, QFont::Bold)});
        // These sums read the column directly, with no number reader, because this source has no
        // placeholder rows to leave out.
        for (size_t k = 0; k < QrExpressao.size(); ++k)
            if (!QrExpressao[k].campo.isEmpty())
                sumario.add({.name = QString("QrExpressao%1").arg(k + 1),
                             .rect = {QrExpressao[k].esquerda, 2, QrExpressao[k].largura, 16},
                             .column = QrExpressao[k].campo,
                             .mask = "#,##0.00",
                             .aggregate = AggregateKind::Sum,
                             .font = F8,
                             .alignment = Qt::AlignRight | Qt::AlignVCenter});
    }
    return r;
}
