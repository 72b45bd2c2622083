/*
 * Builds a customer contract as a report: a header with logo and customer, one detail row per
 * paragraph, and two signature lines. Data come from the numbered queries of the shared TDbFrp,
 * which must be open beforehand; a closed or empty query leaves its part blank. Queries 4 and 5
 * tell whether the contract belongs to a sale, and that decides how query 3 is read. Clauses,
 * items and instalments all become HTML rows of one table source, so a single band prints them in
 * order.
 */
#include "printing/ui/modelo_contrato.h"

#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

using namespace report;

namespace {

const char* const ModelosImpressaoContrato[] = {"contratocab1-20012023.fr3", "contratocab2-17012017.fr3",
                                                "contrato2-20012023.fr3", "contrato3-17012017.fr3",
                                                "contrato4-17022017.fr3"};

// True when the module exists and query `n` is open with at least one row. Reading a field by
// position, as the clauses are read, relies on this check.
bool TemLinhaContrato(TDbFrp* db, int n)
{
    return db && db->Zq(n).active() && !db->Zq(n).isEmpty();
}

// A column absent from the query reads as empty text, so queries with different column sets can
// feed the same layout.
QString CampoContrato(Dataset& d, const QString& nome)
{
    const Field* f = d.findField(nome);
    return f ? f->asString().trimmed() : QString();
}

QByteArray BytesContrato(Dataset& d, const QString& nome)
{
    const Field* f = d.findField(nome);
    return f ? f->asBytes() : QByteArray();
}

QString NumeroContrato(const QString& texto)
{
    return FormatNumber(texto.toDouble(), "#,##0.00");
}

// The clauses as paragraphs of HTML, each keeping its formatting; text that is not HTML is read
// as plain lines.
QStringList ParagrafosContrato(const QString& clausulas)
{
    QTextDocument documento;
    if (Qt::mightBeRichText(clausulas))
        documento.setHtml(clausulas);
    else
        documento.setPlainText(clausulas);
    QStringList paragrafos;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        c.select(QTextCursor::BlockUnderCursor);
        const QString html = QTextDocumentFragment(c).toHtml();
        // A blank paragraph becomes a non-breaking space, so the empty line between clauses still
        // has content to print.
        paragrafos << (b.text().trimmed().isEmpty() ? QString("&nbsp;") : html);
    }
    return paragrafos;
}

} // namespace

Report ModeloContrato(const VariaveisFast& v)
{
    Report r;
    r.title = v.TituloPrincipal;
    r.page.marginsMm = QMarginsF(15, 12, 15, 12);
    // Taken after the margins are set, since the usable width depends on them; the positions below
    // derive from it.
    const double largura = r.page.contentPixels().width();
    const QFont titulo("DejaVu Sans", 12, QFont::Bold), f9("DejaVu Sans", 9),
        negrito("DejaVu Sans", 9, QFont::Bold);
    TDbFrp* db = DbFrp();
    // An open query 4 marks a sale even with no rows, so a sale without instalments still counts.
    // Either way `venda` implies that `db` is not null, which the item block further down relies
    // on.
    const bool venda = TemLinhaContrato(db, 5) || (db && db->Zq(4).active());
    QString clausulas, nome, documento, endereco;
    QByteArray logo;
    if (TemLinhaContrato(db, 1)) {
        // Read by position: the first column must hold the clauses and the second the logo, so the
        // order of the query's columns matters.
        clausulas = db->Zq(1).field(0).asString();
        logo = db->Zq(1).field(1).asBytes();
    }
    if (TemLinhaContrato(db, 2)) {
        Dataset& c = db->Zq(2);
        nome = CampoContrato(c, "nome");
        if (nome.isEmpty())
            nome = CampoContrato(c, "fantasia");
        // `TituloTerciario` is both the printed label and the choice of column: "CGC" reads `cgc`,
        // anything else reads `cpf`.
        documento = CampoContrato(c, v.TituloTerciario == "CGC" ? "cgc" : "cpf");
        QStringList partes;
        for (const char* campo : {"endereco", "bairro", "cidade", "cep"})
            if (const QString t = CampoContrato(c, campo); !t.isEmpty())
                partes << t;
        // Empty parts were skipped above, so a street and a city without a district give "street -
        // city" with no doubled dash.
        endereco = partes.join(" - ");
    }
    // In a sale query 3 holds the items, so the company is read from query 5 instead. Its logo is
    // a fallback, used when the settings row gave none.
    const int empresa = venda ? 5 : 3;
    if (logo.isEmpty() && TemLinhaContrato(db, empresa))
        logo = BytesContrato(db->Zq(empresa), "logomarca");

    Band& cab = r.addBand(BandKind::Title, 96, "Cabecalho");
    QImage figura;
    // Bytes that do not decode as an image leave the logo out and the rest of the header
    // unchanged.
    if (!logo.isEmpty() && figura.loadFromData(logo))
        cab.add({.kind = ElementKind::Picture, .name = "Logo", .rect = {0, 0, 90, 60}, .picture = figura});
    cab.add({.name = "Titulo",
             .rect = {0, 0, largura, 20},
             .text = v.TituloPrincipal,
             .font = titulo,
             .alignment = int(Qt::AlignHCenter | Qt::AlignVCenter)});
    cab.add({.name = "Subtitulo",
             .rect = {0, 22, largura, 16},
             .text = v.TituloSecundario,
             .font = f9,
             .alignment = int(Qt::AlignHCenter | Qt::AlignVCenter)});
    cab.add(
        {.name = "Cliente", .rect = {0, 62, largura, 16}, .text = "Contratante: " + nome, .font = negrito});
    cab.add({.name = "Documento",
             .rect = {0, 78, largura / 2, 16},
             .text = v.TituloTerciario + ": " + documento,
             .font = f9});
    cab.add({.name = "Endereco", .rect = {largura / 2, 78, largura / 2, 16}, .text = endereco, .font = f9});

    auto linhas = std::make_shared<TableSource>(QStringList{"paragrafo"});
    for (const QString& p : ParagrafosContrato(clausulas))
        linhas->addRow({p});
    if (venda) {
        // Inside this block the name hides the title font declared above. Both helpers escape
        // their text because the band renders HTML: a description with "<" would otherwise be
        // taken as markup.
        const auto titulo = [&](const QString& t) {
            linhas->addRow({"<p>&nbsp;</p><p><b>" + t.toHtmlEscaped() + "</b></p>"});
        };
        const auto linha = [&](const QString& t) { linhas->addRow({"<p>" + t.toHtmlEscaped() + "</p>"}); };
        Dataset& itens = db->Zq(3);
        if (itens.active() && !itens.isEmpty()) {
            titulo("Itens da venda");
            // The loop moves the shared query's own cursor and leaves it past the last item, so
            // later code that needs a row must reposition it. The instalment loop does the same.
            for (itens.first(); !itens.eof(); itens.next())
                linha(CampoContrato(itens, "codigo") + "  " + CampoContrato(itens, "descricao") + "  " +
                      CampoContrato(itens, "qtde") + " x " +
                      NumeroContrato(CampoContrato(itens, "precovenda")) + " = " +
                      NumeroContrato(CampoContrato(itens, "total")));
        }
        Dataset& parcelas = db->Zq(4);
        if (parcelas.active() && !parcelas.isEmpty()) {
            titulo("Parcelas");
            for (parcelas.first(); !parcelas.eof(); parcelas.next())
                linha(CampoContrato(parcelas, "documento") + "  vencimento " +
                      CampoContrato(parcelas, "datavencimento") + "  R$ " +
                      NumeroContrato(CampoContrato(parcelas, "valorprevisto")));
        }
    }
    // Rich text and automatic height let one band print a formatted clause of many lines as well
    // as a one-line item.
    Band& det = r.addBand(BandKind::Detail, 14, "Clausula");
    det.add({.rect = {0, 0, largura, 14},
             .column = "paragrafo",
             .font = f9,
             .autoHeight = true,
             .richText = true});
    r.source = linhas;

    Band& assinatura = r.addBand(BandKind::Summary, 90, "Assinaturas");
    // Two equal columns with a 40-unit gap: at a width of 680 the lines run from 0 to 320 and from
    // 360 to 680. `rotulo` selects which name goes under the line and is not printed itself.
    for (const auto& [x, rotulo] :
         {std::pair{0.0, QString("Contratante")}, std::pair{largura / 2 + 20, QString("Contratada")}}) {
        assinatura.add({.kind = ElementKind::Line, .rect = {x, 60, largura / 2 - 20, 0}});
        assinatura.add({.rect = {x, 64, largura / 2 - 20, 16},
                        .text = rotulo == "Contratante" ? nome : v.TituloPrincipal,
                        .font = f9,
                        .alignment = int(Qt::AlignHCenter | Qt::AlignVCenter)});
    }
    return r;
}

void RegistrarModelosContrato()
{
    // The static initializer runs once, so further calls do not register the names again.
    static const bool registrado = [] {
        for (const char* arquivo : ModelosImpressaoContrato)
            RegistrarModeloFast(arquivo, &ModeloContrato);
        return true;
    }();
    Q_UNUSED(registrado);
}
