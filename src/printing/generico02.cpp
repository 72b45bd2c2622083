#include "printing/generico02.h"

#include "core/session/globais.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"

#include <QHash>
#include <stdexcept>

namespace {

using namespace report;

// The group column carries the group's row number, not its key, so two neighbouring group rows
// with equal keys still break into separate groups.
const QString Grupo = "__grupo";
const QString Vazio = "__vazio";

// Finds a field's position without regard to case. With duplicate names the first one wins, and a
// missing name throws, so a wrong key field stops Montar before any row is joined.
int Coluna(const Dataset& ds, const QString& nome)
{
    const QStringList nomes = ds.fieldNames();
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    throw std::out_of_range(("Campo " + nome + " não encontrado").toStdString());
}

} // namespace

// The datasets are kept by reference, so both must still exist when Montar runs; the two key names
// are owned copies.
TGenerico02::TGenerico02(const Dataset& grupos, const Dataset& detalhes, QString campoGrupo,
                         QString campoDetalhe)
    : grupos_(grupos), detalhes_(detalhes), campoGrupo_(std::move(campoGrupo)),
      campoDetalhe_(std::move(campoDetalhe))
{}

report::Report TGenerico02::Montar() const
{
    // The groups and their rows become one source: the group's fields under "grupo.<name>",
    // the detail's under their own names, and one placeholder row for a group without rows.
    const QStringList camposGrupo = grupos_.fieldNames();
    const QStringList camposDetalhe = detalhes_.fieldNames();
    // Rows are filled by position, so this order is binding: group number, mark, group fields,
    // detail fields. The placeholder code below relies on the mark being at index 1.
    QStringList colunas{Grupo, Vazio};
    // The prefix keeps equal names apart: a "codigo" in both datasets becomes "grupo.codigo" and
    // "codigo".
    for (const QString& c : camposGrupo)
        colunas << "grupo." + c;
    colunas << camposDetalhe;
    auto fonte = std::make_shared<TableSource>(colunas);
    const DatasetSource g(grupos_), d(detalhes_);
    const int chaveGrupo = Coluna(grupos_, campoGrupo_);
    const int chaveDetalhe = Coluna(detalhes_, campoDetalhe_);
    // Indexes the detail rows by key in one pass, keeping their dataset order within a key. Keys
    // are compared as trimmed text on both sides, so "12 " matches "12", but letter case counts. A
    // detail row whose key fits no group is not copied and so is missing from the totals too.
    QHash<QString, QList<int>> porChave;
    for (int i = 0; i < d.rowCount(); ++i)
        porChave[d.text(i, chaveDetalhe).trimmed()] << i;
    for (int gi = 0; gi < g.rowCount(); ++gi) {
        QStringList base{QString::number(gi), "0"};
        for (int c = 0; c < camposGrupo.size(); ++c)
            base << g.text(gi, c);
        // An unknown key gives an empty list, which leads to the placeholder below.
        const QList<int> linhas = porChave.value(g.text(gi, chaveGrupo).trimmed());
        if (linhas.isEmpty()) {
            QStringList linha = base;
            linha[1] = "1";
            // Blank cells keep the row as wide as the column list: with 3 group fields and 4
            // detail fields it has 2 + 3 + 4 = 9 values.
            for (int c = 0; c < camposDetalhe.size(); ++c)
                linha << QString();
            fonte->addRow(linha);
        }
        for (int di : linhas) {
            QStringList linha = base;
            for (int c = 0; c < camposDetalhe.size(); ++c)
                linha << d.text(di, c);
            fonte->addRow(linha);
        }
    }
    const auto vazio = [](const ReportRow& row) { return row.value(Vazio) == "1"; };
    // Builds the number reader for a sum. The field name is captured by value because the reader
    // runs after Montar has returned; a placeholder counts as 0 without its blank cell being read.
    const auto valor = [vazio](const QString& campo) {
        return [vazio, campo](const ReportRow& row) { return vazio(row) ? 0.0 : row.number(campo); };
    };
    // A slot whose field is its own component name, such as "Db03" in slot 3, counts as unbound,
    // just like an empty one.
    const auto temCampo = [](const QString& nome, const QString& campo) {
        return !campo.isEmpty() && campo != nome;
    };

    Report r;
    // The code below holds references to bands while building them. At most six are added, so this
    // room avoids a reallocation that would invalidate those references.
    r.bands.reserve(8);
    r.title = TituloPrincipal;
    r.page.marginsMm = QMarginsF(7, 5, 5, 1);
    r.page.fixedSize = UsarPapelA4;
    r.source = fonte;
    // This is group 0, the index that the group header, the partial footer and the partial sums
    // refer to.
    r.groups.push_back({.column = Grupo});
    const double largura = r.page.contentPixels().width();
    const double alturaTitulos = listagem::AlturaTitulos(TituloTerciario);
    const QFont f7("DejaVu Sans", 7), f8("DejaVu Sans", 8), f9("DejaVu Sans", 9),
        negrito9("DejaVu Sans", 9, QFont::Bold), negrito10("DejaVu Sans", 10, QFont::Bold),
        negrito12("DejaVu Sans", 12, QFont::Bold);

    Band& cab = r.addBand(BandKind::PageHeader, alturaTitulos + 4, "Cabecalho");
    listagem::TitulosCabecalho(cab, largura, Imagem, TituloPrincipal, TituloSecundario, TituloTerciario,
                               negrito12);
    cab.add({.kind = ElementKind::Line, .rect = {0, alturaTitulos + 2, largura, 0}});

    // Which cells show, and where: headers flow from the left; Mbx takes slot 6's place.
    const bool mbx = !Mbx.campo.isEmpty();
    struct Celula
    {
        int slot;
        double x;
        SlotListagem s;
    };
    std::vector<Celula> celulas;
    // An unbound slot takes no room. With widths 50 and 80 in slots 1 and 3 and slot 2 unbound,
    // slot 1 starts at 0, slot 3 at 50 + 4 = 54 and the next cell at 54 + 80 + 4 = 138.
    double x = 0;
    for (int i = 0; i < 12; ++i) {
        const int slot = i + 1;
        SlotListagem s = Colunas[size_t(i)];
        // The replacement changes the local copy, so Colunas stays as the caller set it. Font
        // size, mask, formula and alignment fall back to the slot type's defaults.
        if (slot == 6 && mbx)
            s = {.cabecalho = Mbx.cabecalho, .largura = Mbx.largura, .campo = Mbx.campo};
        // A formula is enough to show a cell, even without a field.
        if (!temCampo(QString("Db%1").arg(slot, 2, 10, QChar('0')), s.campo) && !s.formula)
            continue;
        celulas.push_back({slot, x, s});
        x += s.largura + 4;
    }

    Band& det = r.addBand(BandKind::GroupHeader, 41, "Det");
    det.group = 0;
    det.add({.name = "MasterLabel", .rect = {0, 2, 60, 16}, .text = MasterLabel, .font = negrito9});
    det.add({.name = "MasterDb",
             .rect = {62, 2, largura * 0.55, 16},
             .column = "grupo." + MasterDb,
             .font = f9,
             .wordWrap = true});
    const bool complemento = !MasterComplemento.isEmpty();
    // The component's own name as text means that the caller has not set this label.
    if (MasterComplementoLabel != "MasterComplementoLabel")
        det.add({.name = "MasterComplementoLabel",
                 .rect = {largura * 0.6, 2, 110, 16},
                 .text = MasterComplementoLabel,
                 .font = negrito9});
    if (complemento)
        det.add({.name = "MasterComplemento",
                 .rect = {largura * 0.6 + 112, 2, largura * 0.4 - 112, 16},
                 .column = "grupo." + MasterComplemento,
                 .font = negrito9,
                 .alignment =
                     int((MasterComplementoTag == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter)});
    // Elements from this index on form the column header row, which is hidden for a group without
    // rows. Anything meant for the heading line has to be added before this point.
    const size_t inicioCabecalho = det.elements.size();
    det.add({.kind = ElementKind::Line, .rect = {0, 20, largura, 0}});
    for (const Celula& c : celulas) {
        if (c.x > 0)
            det.add({.kind = ElementKind::Line, .rect = {c.x - 2, 20, 0, 20}});
        det.add({.name = QString("Lb%1").arg(c.slot, 2, 10, QChar('0')),
                 .rect = {c.x, 20, double(c.s.largura), 20},
                 .text = c.s.cabecalho,
                 .font = f7,
                 .alignment = Qt::AlignCenter});
    }
    det.add({.kind = ElementKind::Line, .rect = {0, 40, largura, 0}});
    // A group without rows prints its heading line alone.
    det.beforePrint = [vazio, inicioCabecalho](Band& b, const ReportRow& row) {
        // The same band object serves the next group, so height and visibility are set in both
        // cases; otherwise a group following an empty one would keep its shortened heading.
        const bool semLinhas = vazio(row);
        b.height = semLinhas ? 21 : 41;
        for (size_t i = inicioCabecalho; i < b.elements.size(); ++i)
            b.elements[i].visible = !semLinhas;
        return true;
    };

    const bool detalhada = !MbDetalhada.isEmpty();
    Band& dados = r.addBand(BandKind::Detail, detalhada || mbx ? 30 : 18, "BandaDados");
    // The flag is shared because copies of the callback must flip the same value.
    auto amarelo = std::make_shared<bool>(true); // this listing's own flag: it starts white
    const bool alternar = ImprimeAmarelo;
    dados.beforePrint = [vazio, amarelo, alternar](Band& b, const ReportRow& row) {
        // Leaving before the flip keeps empty groups from disturbing the alternation, which runs
        // on across groups.
        if (vazio(row))
            return false;
        if (alternar) {
            *amarelo = !*amarelo;
            b.background = *amarelo ? QColor(255, 255, 223) : QColor(Qt::white);
        }
        return true;
    };
    double direitaSlot5 = 0;
    for (const Celula& c : celulas) {
        // A slot may ask for its own font size, as in the flat listings.
        ReportElement e{.name = QString("Db%1").arg(c.slot, 2, 10, QChar('0')),
                        .rect = {c.x, 1, double(c.s.largura), 16},
                        .font = c.s.fonte > 0 ? QFont(f8.family(), c.s.fonte) : f8,
                        .alignment = c.s.alinhamento | Qt::AlignTop,
                        .caption = c.s.cabecalho};
        if (c.s.formula)
            e.expression = c.s.formula;
        else
            e.column = c.s.campo;
        e.mask = c.s.mascara;
        if (c.slot == 6 && mbx) {
            e.name = "Mbx";
            e.wordWrap = e.autoHeight = true;
        }
        // Cells come in slot order, so the last one shown among slots 1 to 5 sets the edge. If
        // none is shown it stays 0 and the detail text takes the full width.
        if (c.slot <= 5)
            direitaSlot5 = c.x + c.s.largura;
        dados.add(std::move(e));
        if (c.x > 0)
            dados.add({.kind = ElementKind::Line,
                       .rect = {c.x - 2, 0, 0, 18},
                       .pen = QPen(Qt::gray, 1, Qt::DotLine)});
    }
    if (detalhada)
        dados.add({.name = "MbDetalhada",
                   .rect = {0, 17, direitaSlot5 > 0 ? direitaSlot5 : largura, 12},
                   .column = MbDetalhada,
                   .font = f8,
                   .alignment = Qt::AlignLeft | Qt::AlignTop,
                   .wordWrap = true,
                   .autoHeight = true});

    // Puts each sum under the cell that shows its field. A field without a cell goes to the right
    // end and further ones move left by 105: at a width of 700 they start at 600, then 495. Group
    // 0 gives sums per group, -1 those of the whole listing.
    const auto colocarSomas = [&](Band& banda, const auto& somas, const auto& rotulos, const QString& prefixo,
                                  int grupo) {
        double livre = largura - 100;
        for (size_t k = 0; k < somas.size(); ++k) {
            if (somas[k].isEmpty())
                continue;
            double px = -1, w = 100;
            // The search runs on after a match, so a field shown in two slots has its sum under
            // the later one.
            for (const Celula& c : celulas)
                if (c.s.campo.compare(somas[k], Qt::CaseInsensitive) == 0) {
                    px = c.x;
                    w = c.s.largura;
                }
            if (px < 0) {
                px = livre;
                livre -= 105;
            }
            banda.add({.name = QString("%1%2").arg(prefixo).arg(k + 1),
                       .rect = {px, 3, w, 18},
                       .mask = "#,##0.00",
                       .aggregate = AggregateKind::Sum,
                       .aggregateValue = valor(somas[k]),
                       .aggregateGroup = grupo,
                       .font = negrito10,
                       .alignment = Qt::AlignRight | Qt::AlignVCenter});
        }
        for (size_t k = 0; k < rotulos.size(); ++k) {
            const QString nome = QString("%1Label%2").arg(prefixo).arg(k + 1);
            if (rotulos[k] == nome || rotulos[k].trimmed().isEmpty())
                continue;
            banda.add({.name = nome,
                       .rect = {110.0 * double(k), 3, 105, 18},
                       .text = rotulos[k],
                       .font = negrito10});
        }
    };
    if (!SomaParcial[0].isEmpty() || !SomaParcial[1].isEmpty() || !SomaParcial[2].isEmpty()) {
        Band& parcial = r.addBand(BandKind::GroupFooter, 24, "TotalizadorParcial");
        parcial.group = 0;
        colocarSomas(parcial, SomaParcial, SomaParcialLabel, "SomaParcial", 0);
        // A group of just the placeholder prints no partial totals.
        parcial.beforePrint = [vazio](Band&, const ReportRow& row) { return !vazio(row); };
    }
    // A changed first caption brings the totals band even without a sum.
    if (!Soma[0].isEmpty() || !Soma[1].isEmpty() || !Soma[2].isEmpty() || SomaLabel[0] != "SomaLabel1") {
        Band& total = r.addBand(BandKind::Summary, 23, "Totalizador");
        colocarSomas(total, Soma, SomaLabel, "Soma", -1);
    }
    Band& rodape = r.addBand(BandKind::PageFooter, 15, "Rodape");
    rodape.add({.rect = {0, 2, largura, 12},
                .text = "Zefra - sistema de gestão",
                .font = f7,
                .alignment = Qt::AlignRight | Qt::AlignVCenter});
    return r;
}
