/*
 * Lays out a flat listing as a report model of bands and elements, taking its rows from a dataset
 * and its look from the fields set on the listing object. Montar makes the page header first, then
 * walks the column slots once, adding to the header and the row band together while a running x
 * places the next column. Cell texts are closures evaluated for a given row: they read the raw
 * field, turn dates into Brazilian form and hand the text to the profile's formatter. These
 * closures refer to the dataset itself, so it must outlive the report. The rest turns RTF, HTML or
 * plain text into the HTML drawn under a row.
 */
#include "printing/listagem_plana.h"

#include "core/config/config_flags.h"
#include "core/session/rights_checks.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"

#include <QDate>
#include <QDateTime>
#include <QTextDocumentFragment>

namespace {

using namespace report;

const QColor AmareloClaro(255, 255, 223);

// A field's text as the dataset shows it: dates dd/MM/yyyy, times hh:mm:ss.
QString TextoDoCampo(const Dataset& dados, int linha, int coluna)
{
    // A field without a value becomes an empty string, which fails both date parses below and
    // comes back empty.
    const QString bruto = dados.textAt(linha, coluna).value_or(QString());
    const FieldType tipo = dados.field(coluna).type();
    if (tipo == FieldType::Date || tipo == FieldType::DateTime) {
        // Cutting at 19 characters drops fractions of a second, and the length picks the pattern:
        // "2024-03-05 14:07:09.123" in a DateTime field gives "05/03/2024 14:07:09". A DateTime
        // holding ten characters parses as midnight.
        const QDateTime dt =
            QDateTime::fromString(bruto.left(19), bruto.size() > 10 ? "yyyy-MM-dd HH:mm:ss" : "yyyy-MM-dd");
        if (dt.isValid())
            return tipo == FieldType::Date ? dt.toString("dd/MM/yyyy") : dt.toString("dd/MM/yyyy HH:mm:ss");
        // A stamp whose time part does not fit the pattern still yields its date: "2024-03-05
        // 14:07" has no seconds, fails above and prints as "05/03/2024".
        const QDate d = QDate::fromString(bruto.left(10), "yyyy-MM-dd");
        if (d.isValid())
            return d.toString("dd/MM/yyyy");
    }
    // Other field types, and dates that cannot be read, go out as stored.
    return bruto;
}

// Expects the text already in dd/MM/yyyy order, as TextoDoCampo leaves it.
QString DoisDigitosAno(const QString& texto)
{
    const QDate d = QDate::fromString(texto.left(10), "dd/MM/yyyy");
    // The padding keeps a leading zero: "05/03/2007" gives 7, then "07". A text that is no date
    // gives whatever stands where the last two year digits would be, or nothing when it is
    // shorter.
    return d.isValid() ? QString::number(d.year() % 100).rightJustified(2, '0') : texto.mid(8, 2);
}

} // namespace

// The number of slots is settled here and both options are read once; callers may still change the
// public fields until Montar runs. The dataset is held by reference, not copied.
ListagemPlana::ListagemPlana(const Dataset& dados, int quantidade, Perfil perfil)
    : Colunas(size_t(quantidade)), ImprimeAmarelo(ConfigLocalAtiva("ImprimeAmarelo")),
      UsarPapelA4(ConfigAtiva("usarpapela4")), dados_(dados), perfil_(std::move(perfil))
{}

namespace {

// Character formatting an RTF group carries; each group starts from its parent's.
struct FormatoRtf
{
    bool negrito = false, italico = false, sublinhado = false;
    // Comparing whole formats is how the converter finds out that the open span no longer fits the
    // next character.
    bool operator==(const FormatoRtf&) const = default;
};

QString EstiloRtf(const FormatoRtf& f)
{
    return QStringLiteral("<span style=\"font-weight:%1;font-style:%2;text-decoration:%3\">")
        .arg(f.negrito ? "bold" : "normal", f.italico ? "italic" : "normal",
             f.sublinhado ? "underline" : "none");
}

// Reads the RTF in one pass, with i as the cursor. Control words change the format in force but
// write no span themselves; the HTML span is opened when the next character is written, so format
// changes with no text between them leave no empty spans.
QString HtmlDeRtf(const QString& texto)
{
    // RTF keeps every space it holds, tabs too.
    static const QString paragrafo = QStringLiteral("<p style=\"margin:0;white-space:pre-wrap\">");
    QString html = paragrafo;
    // Formats of the enclosing groups, pushed at "{" and restored at "}", so bold set inside a
    // group ends with it.
    std::vector<FormatoRtf> pilha;
    // `atual` is the format the next character must have, `aberto` the one the last span was
    // opened with.
    FormatoRtf atual, aberto;
    bool spanAberto = false;
    const auto fecharSpan = [&] {
        if (spanAberto)
            html += QStringLiteral("</span>");
        spanAberto = false;
    };
    const auto escrever = [&](const QString& t) {
        // For "\b Oi\b0 fim" the "O" opens a bold span, "i" reuses it, "\b0" changes `atual`
        // alone, and "f" closes the bold span and opens a normal one.
        if (!spanAberto || !(aberto == atual)) {
            fecharSpan();
            html += EstiloRtf(atual);
            aberto = atual;
            spanAberto = true;
        }
        html += t.toHtmlEscaped();
    };
    // `nivelIgnorado` is the depth of the group being skipped, 0 when text is being read; `nivel`
    // is the current depth.
    int nivelIgnorado = 0, nivel = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == '{') {
            ++nivel;
            pilha.push_back(atual);
            // Skipping can start only when no skip is running, so a group nested in a skipped one
            // cannot replace the depth that ends it. The outermost group holds the document and is
            // not tested.
            if (nivelIgnorado == 0 && i + 1 < texto.size() && texto[i + 1] == '\\' && nivel > 1) {
                // Groups of control data ({\fonttbl ...}) carry no text.
                static const QStringList destinos{"\\fonttbl", "\\colortbl", "\\stylesheet", "\\info", "\\*"};
                for (const QString& d : destinos)
                    if (texto.mid(i + 1, d.size()) == d)
                        nivelIgnorado = nivel;
            }
        } else if (c == '}') {
            // Compared before the depth goes down, because `nivel` still counts the group that
            // closes here. In "{\rtf1{\fonttbl{\f0 Arial;}}Oi}" the skip starts at depth 2, the
            // brace after "Arial;" closes depth 3 and changes nothing, and the next one ends the
            // skip before "Oi".
            if (nivel == nivelIgnorado)
                nivelIgnorado = 0;
            --nivel;
            // A closing brace without its opening one finds the stack empty and leaves the format
            // as it is.
            if (!pilha.empty()) {
                atual = pilha.back();
                pilha.pop_back();
            }
        } else if (nivelIgnorado) {
            continue;
        } else if (c == '\\') {
            qsizetype j = i + 1;
            // An escaped backslash or brace is text and must not reach the group counting above.
            if (j < texto.size() && (texto[j] == '\\' || texto[j] == '{' || texto[j] == '}')) {
                escrever(texto[j]);
                i = j;
                continue;
            }
            if (j < texto.size() && texto[j] == '\'') {
                // \'hh: a character of the document's code page, Windows-1252.
                escrever(TextFromStoredBytes(QByteArray::fromHex(texto.mid(j + 1, 2).toLatin1())));
                // `j` stands on the apostrophe, so j + 2 is the second hex digit, and the loop's
                // own step moves past it.
                i = j + 2;
                continue;
            }
            // A control word is a run of letters, an optional signed number and one optional
            // space. "\fs24 Oi" gives "fs" and 24, the space is swallowed, and reading goes on at
            // "O"; words not handled below are dropped this way.
            while (j < texto.size() && texto[j].isLetter())
                ++j;
            const QString palavra = texto.mid(i + 1, j - i - 1);
            const qsizetype inicioNumero = j;
            while (j < texto.size() && (texto[j].isDigit() || texto[j] == '-'))
                ++j;
            const bool temNumero = j > inicioNumero;
            const int numero = texto.mid(inicioNumero, j - inicioNumero).toInt();
            // One space after the word is its delimiter; a second one would be text.
            if (j < texto.size() && texto[j] == ' ')
                ++j;
            // A switch without a number turns on, as "\b" does; "\b0" turns off.
            const bool ligado = !temNumero || numero != 0;
            if (palavra == "par") {
                // The span must close before the paragraph does, or the tags would cross. `atual`
                // is untouched, so bold goes on in the new paragraph with the next character.
                fecharSpan();
                html += QStringLiteral("</p>") + paragrafo;
            } else if (palavra == "line") {
                html += QStringLiteral("<br>");
            } else if (palavra == "tab") {
                escrever(QStringLiteral("\t"));
            } else if (palavra == "b") {
                atual.negrito = ligado;
            } else if (palavra == "i") {
                atual.italico = ligado;
            } else if (palavra == "ul") {
                atual.sublinhado = ligado;
            } else if (palavra == "ulnone") {
                atual.sublinhado = false;
            } else if (palavra == "plain") {
                atual = {};
            } else if (palavra == "u" && temNumero) {
                // \uN and its one-character stand-in for readers without Unicode.
                escrever(QChar(char16_t(numero < 0 ? numero + 65536 : numero)));
                if (j < texto.size() && texto[j] != '\\' && texto[j] != '{' && texto[j] != '}')
                    ++j;
            }
            // `j` is the first character not yet read; the loop's step brings `i` to it.
            i = j - 1;
        } else if (c != '\r' && c != '\n') {
            escrever(c);
        }
    }
    fecharSpan();
    html += QStringLiteral("</p>");
    // The paragraph mark that ends most documents leaves an empty paragraph behind.
    while (html.endsWith(paragrafo + QStringLiteral("</p>")))
        html.chop(paragrafo.size() + 4);
    // A document holding nothing but empty paragraphs comes out as an empty string, since the loop
    // above chops them all.
    return html;
}

} // namespace

// Tells the format from the text itself. RTF is looked for first by its opening group, then Qt's
// guess decides between HTML, returned as it stands, and plain text.
QString HtmlDeRich(const QString& texto)
{
    if (texto.startsWith("{\\rtf"))
        return HtmlDeRtf(texto);
    if (Qt::mightBeRichText(texto))
        return texto;
    // Escaping has to come before the breaks are put in, or the break tags would be escaped too:
    // "5 < 7", a new line and "fim" give "5 &lt; 7<br>fim".
    return texto.toHtmlEscaped().replace('\n', QStringLiteral("<br>"));
}

QString TextoSimplesDeRich(const QString& texto)
{
    // Plain text keeps its outer spaces; trimming applies to text that went through the HTML
    // conversion.
    if (!texto.startsWith("{\\rtf") && !Qt::mightBeRichText(texto))
        return texto;
    return QTextDocumentFragment::fromHtml(HtmlDeRich(texto)).toPlainText().trimmed();
}

// Walks the caller's list of tests and returns at the first that applies, so the order of the list
// matters whenever two tests accept the same marker. `origem` is the format the field brings and
// `marcador` the one the slot asks for.
QString listagem::TextoFormatado(const std::vector<Teste>& ordem, bool centraData, const QString& marcador,
                                 const QString& origem, const QString& texto, bool& centralizar)
{
    // Cleared first, so a value left by an earlier call cannot centre a text that no test centres.
    centralizar = false;
    const auto dinheiro = [&] { return origem == "#,##0.00" || marcador == "#,##0.00"; };
    const auto tresCasas = [&] { return origem == "#,##0.000" || marcador == "#,##0.000"; };
    const auto hora = [&] { return origem == "hh:mm"; };
    const auto dataCurta = [&](bool soMarcador) {
        return marcador == "DD/MM/AA" || (!soMarcador && origem == "DD/MM/AA");
    };
    // Reads the text as a number and writes it again with two or three decimals.
    const auto valor = [&](int casas) {
        return FormatNumber(TextoParaValor(texto), casas == 2 ? "#,##0.00" : "#,##0.000");
    };
    // "05/03/2024" keeps "05/03/" and gets "24", giving "05/03/24".
    const auto textoDataCurta = [&] { return texto.left(6) + DoisDigitosAno(texto); };
    for (Teste t : ordem) {
        switch (t) {
        case Teste::Dinheiro:
            if (dinheiro())
                return valor(2);
            break;
        case Teste::Tres:
            if (tresCasas())
                return valor(3);
            break;
        case Teste::Hora:
            // Looks at the field's own format alone; a marker of "hh:mm" on the slot does not
            // trigger it. "14:07:09" becomes "14:07".
            if (hora()) {
                centralizar = true;
                return texto.left(5);
            }
            break;
        case Teste::DataHora:
            if (marcador == "dd/mm/yy hh:mm") {
                centralizar = true;
                // "05/03/2024 14:07:09" is put together from "05/03/", "24" and " 14:07", the
                // space included.
                return texto.left(6) + DoisDigitosAno(texto) + texto.mid(10, 6);
            }
            break;
        case Teste::DataCurta:
            if (dataCurta(false)) {
                centralizar = centraData;
                return textoDataCurta();
            }
            break;
        case Teste::DataCurtaK:
            // Differs from DataCurta in two ways: the slot's marker alone counts, and the text is
            // not centred.
            if (dataCurta(true))
                return textoDataCurta();
            break;
        case Teste::DataLonga:
            // Accepts the same marker as the two short-date tests, so it has an effect only when
            // listed before them. It drops a time part but keeps the four-digit year; a text that
            // is no date passes unchanged.
            if (marcador == "DD/MM/AA") {
                const QDate d = QDate::fromString(texto.left(10), "dd/MM/yyyy");
                return d.isValid() ? d.toString("dd/MM/yyyy") : texto;
            }
            break;
        }
    }
    return texto;
}

double listagem::AlturaTitulos(const QString& terciario)
{
    // The third title begins at 58 and may be 17 high, which ends at 75.
    return terciario.isEmpty() ? 57 : 75;
}

void listagem::TitulosCabecalho(Band& cab, double largura, const QImage& imagem, const QString& principal,
                                const QString& secundario, const QString& terciario,
                                const QFont& fonteSecundario, int pontosTerciario)
{
    const QFont negrito12("DejaVu Sans", 12, QFont::Bold), f7("DejaVu Sans", 7);
    if (!imagem.isNull())
        cab.add({.kind = ElementKind::Picture, .name = "Imagem", .rect = {0, 0, 100, 51}, .picture = imagem});
    // The titles lie between 110 px kept for the logo on the left and 150 px for the block on the
    // right: with a width of 700 they run from 110 to 550, where that block starts.
    cab.add({.name = "TituloPrincipal",
             .rect = {110, 0, largura - 260, 22},
             .text = principal,
             .font = negrito12,
             .alignment = Qt::AlignCenter});
    cab.add({.name = "TituloSecundario",
             .rect = {110, 24, largura - 260, 20},
             .text = secundario,
             .font = fonteSecundario,
             .alignment = Qt::AlignCenter});
    if (!terciario.isEmpty()) {
        cab.add({.kind = ElementKind::Line, .rect = {0, 56, largura, 0}});
        cab.add({.name = "TituloTerciario",
                 .rect = {0, 58, largura, pontosTerciario > 7 ? 17.0 : 14.0},
                 .text = terciario,
                 .font = QFont(f7.family(), pontosTerciario),
                 .alignment = Qt::AlignCenter});
    }
    const QStringList direita{"Página: [PAGE]/[PAGES]", "Data: " + DataHoraServidorTexto,
                              "Oper: " + NomeUsuario, "Versão: " + VersaoSistema};
    // Four lines of 12 px each, from 0 down to 48.
    for (int i = 0; i < direita.size(); ++i)
        cab.add({.rect = {largura - 150, 12.0 * i, 150, 12}, .text = direita[i], .font = f7});
}

// Builds a fresh report on each call and leaves the listing unchanged. Bands are added from the
// header down to the footer, with the detail text, totals and footer lines present only when their
// fields are set.
report::Report ListagemPlana::Montar() const
{
    Report r;
    // The bands are filled through references taken as they are added: no reallocation.
    r.bands.reserve(8);
    r.title = TituloPrincipal;
    r.page.marginsMm = perfil_.margens;
    r.page.orientation = perfil_.orientacao;
    if (UsarPapelA4) {
        r.page.size = QPageSize(QPageSize::A4);
        r.page.fixedSize = true;
    }
    r.source = std::make_shared<DatasetSource>(dados_);
    // Taken after margins, orientation and paper are settled, because the positions below are
    // derived from it.
    const double largura = r.page.contentPixels().width();
    // Page header: logo, titles, the right-hand block and the column header strip. The band is
    // as high in both layouts (98 px, 80 without the third title); the landscape one's narrower
    // strip leaves the titles a pixel more.
    const double faixa = perfil_.faixaCabecalho;
    // With a 23 px strip and no third title this is 57 and the band 80; a 22 px strip gives 58 and
    // again 80.
    const double alturaTitulos = listagem::AlturaTitulos(TituloTerciario) + 23 - faixa;
    // `cab` is still written to after the row band is added. At most six bands are made here,
    // fewer than the eight reserved, so the reference stays valid.
    Band& cab = r.addBand(BandKind::PageHeader, alturaTitulos + faixa, "Cabecalho");
    const QFont negrito10("DejaVu Sans", 10, QFont::Bold), f7("DejaVu Sans", 7);
    listagem::TitulosCabecalho(cab, largura, Imagem, TituloPrincipal, TituloSecundario, TituloTerciario,
                               negrito10, FonteTerciario);
    cab.add({.kind = ElementKind::Line, .rect = {0, alturaTitulos, largura, 0}});
    cab.add({.kind = ElementKind::Line, .rect = {0, alturaTitulos + faixa, largura, 0}});

    Band& dados = r.addBand(BandKind::Detail, AlturaDados, "BandaDados");
    // One flag per listing kind for the whole program run, as the shops know it: a listing
    // starts with the colour the previous one would have given its next row.
    bool* amarelo = ImprimeAmarelo ? perfil_.amarelo : nullptr;
    if (amarelo)
        dados.beforePrint = [amarelo](Band& b, const ReportRow&) {
            *amarelo = !*amarelo;
            b.background = *amarelo ? AmareloClaro : QColor(Qt::white);
            return true;
        };
    const QFont f8("DejaVu Sans", 8);
    double x = 0;
    // Left edge of each visible slot, kept so that the totals can stand under their columns.
    std::vector<double> posicao(Colunas.size());
    for (int i = 0; i < int(Colunas.size()); ++i) {
        const SlotListagem& s = Colunas[size_t(i)];
        const int slot = i + 1;
        const QString nome = QString("Db%1").arg(slot, 2, 10, QChar('0'));
        const bool deTexto = perfil_.deTexto(slot);
        // A text slot needs a field. A bound slot also counts as unset while its field is just its
        // own name, such as "Db03", unless it has a formula.
        const bool visivel =
            deTexto ? !s.campo.isEmpty() : ((!s.campo.isEmpty() && s.campo != nome) || s.formula);
        if (!visivel)
            continue;
        // The rule stands in the middle of the gap: after a first column 100 wide with a gap of 4,
        // x is 104 and the line is at 102. The first visible column has none on its left.
        if (x > 0)
            cab.add(
                {.kind = ElementKind::Line, .rect = {x - perfil_.separador / 2, alturaTitulos, 0, faixa}});
        posicao[size_t(i)] = x;
        cab.add({.name = QString("Lb%1").arg(slot, 2, 10, QChar('0')),
                 .rect = {x, alturaTitulos, double(s.largura), faixa},
                 .text = s.cabecalho,
                 .font = f8,
                 .alignment = Qt::AlignCenter});
        ReportElement celula{.name = nome,
                             .rect = {x, 0, double(s.largura), 16},
                             .font = s.fonte > 0 ? QFont(f8.family(), s.fonte) : f8,
                             .alignment = s.alinhamento | Qt::AlignVCenter,
                             .wordWrap = s.ajustar,
                             .autoHeight = s.ajustar,
                             .caption = s.cabecalho};
        // For a text slot a formula is not looked at: it prints either the caller's fixed text or
        // a dataset field.
        if (deTexto && perfil_.textoLivre && s.campo == "xx") {
            celula.text = s.texto;
        } else if (deTexto) {
            // The column number is looked up once, ignoring case, so the rows need no search by
            // name.
            const int coluna = [&] {
                for (int c = 0; c < dados_.fieldCount(); ++c)
                    if (dados_.field(c).name().compare(s.campo, Qt::CaseInsensitive) == 0)
                        return c;
                throw std::out_of_range(("Campo " + s.campo + " não encontrado").toStdString());
            }();
            const QString origem = dados_.field(coluna).origin;
            const Dataset& ds = dados_;
            const QString marcador = s.marcador;
            const auto textoSlot = perfil_.textoSlot;
            // The marker, origin, slot number and formatter are copied, so changing the listing
            // afterwards does not alter a report already built. The dataset is captured by
            // reference.
            celula.expression = [&ds, coluna, origem, marcador, slot, textoSlot](const ReportRow& row) {
                bool centralizar = false;
                return textoSlot(slot, marcador, origem, TextoDoCampo(ds, row.index(), coluna), centralizar);
            };
            bool centralizar = false;
            // Called with an empty text just to learn whether this slot is centred. Alignment
            // belongs to the whole column, which is why the answer given per row above is dropped;
            // here it replaces the slot's own alignment.
            textoSlot(slot, s.marcador, origem, "", centralizar);
            if (centralizar)
                celula.alignment = Qt::AlignCenter;
        } else if (s.formula) {
            celula.expression = s.formula;
            celula.mask = s.mascara;
        } else {
            celula.column = s.campo;
            celula.mask = s.mascara;
        }
        dados.add(std::move(celula));
        // The row's vertical lines run down a row grown by a multi-line cell.
        if (x > 0)
            dados.add({.kind = ElementKind::Line,
                       .rect = {x - perfil_.separador / 2, 0, 0, AlturaDados},
                       .autoHeight = true,
                       .pen = QPen(Qt::gray, 1, Qt::DotLine)});
        // Reached for visible slots only, so a hidden one leaves no gap.
        x += s.largura + perfil_.separador;
    }

    // Placed from the right edge and not from x, so the slots have to leave that width free. The
    // picture is stretched to fill its box.
    if (!DbImagem.isEmpty())
        dados.add({.kind = ElementKind::Picture,
                   .name = "DbImagem",
                   .rect = {largura - LarguraImagem, 0, LarguraImagem, AlturaDados},
                   .column = DbImagem,
                   .pictureAspect = Qt::IgnoreAspectRatio});

    if (!MbDetalhada.isEmpty()) {
        Band& det = r.addBand(BandKind::Detail, 14, "QrDetalhada");
        const QString campoDetalhe = MbDetalhada;
        // Stays empty for plain text. The element then gets the column name; for rich text it gets
        // this function and no column.
        std::function<QString(const ReportRow&)> rich;
        if (MbDetalhadaRich)
            rich = [campoDetalhe](const ReportRow& row) { return HtmlDeRich(row.value(campoDetalhe)); };
        det.add({.name = MbDetalhadaRich ? "MbRich" : "MbDetalhada",
                 .rect = {0, 0, largura, 13},
                 .column = MbDetalhadaRich ? QString() : MbDetalhada,
                 .expression = rich,
                 .font = f8,
                 .alignment = Qt::AlignLeft | Qt::AlignTop,
                 .wordWrap = true,
                 .autoHeight = true,
                 .richText = MbDetalhadaRich});
        // The dotted rule under the detail, however many lines it takes.
        det.add({.kind = ElementKind::Line,
                 .rect = {0, 13, largura, 0},
                 .followsBottom = true,
                 .pen = QPen(Qt::gray, 1, Qt::DotLine)});
        // Reads the flag without flipping it. The row band has already flipped it for this row,
        // and a second flip would break the alternation.
        if (amarelo) // the detail text takes its row's colour
            det.beforePrint = [amarelo](Band& b, const ReportRow&) {
                b.background = *amarelo ? AmareloClaro : QColor(Qt::white);
                return true;
            };
    }

    // The first sum decides whether the band exists: without it neither the other sums nor the
    // labels are printed.
    if (!Soma[0].isEmpty() || SomaFormula[0]) {
        Band& tot = r.addBand(BandKind::Summary, 23, "Totalizador");
        // Place for sums that match no column. They fill from the right: with a width of 700 the
        // first stands at 600 and the next at 495.
        double livre = largura - 100;
        for (size_t k = 0; k < Soma.size(); ++k) {
            if ((Soma[k].isEmpty() && !SomaFormula[k]) || SomasSemValor)
                continue;
            double px = -1, w = 100;
            // A sum goes under the column showing the same field, ignoring case, and takes its
            // width. If several match, the last one wins.
            for (size_t i = 0; i < Colunas.size(); ++i)
                if (Colunas[i].campo.compare(Soma[k], Qt::CaseInsensitive) == 0 && Colunas[i].largura > 0) {
                    px = posicao[i];
                    w = Colunas[i].largura;
                }
            if (px < 0) {
                px = livre;
                livre -= 105;
            }
            // A named field has precedence: the formula is passed on only when the sum has no
            // field.
            tot.add({.name = QString("Soma%1").arg(k + 1),
                     .rect = {px, 2, w, 18},
                     .column = Soma[k],
                     .mask = "#,##0.00",
                     .aggregate = AggregateKind::Sum,
                     .aggregateValue = Soma[k].isEmpty() ? SomaFormula[k] : nullptr,
                     .font = f8,
                     .alignment = Qt::AlignRight | Qt::AlignVCenter});
        }
        for (size_t k = 0; k < SomaLabel.size(); ++k) {
            const QString nome = QString("SomaLabel%1").arg(k + 1);
            // A label that still holds its own default name was never set and is skipped, as is a
            // blank one.
            if (SomaLabel[k] == nome || SomaLabel[k].trimmed().isEmpty())
                continue;
            tot.add({.name = nome,
                     .rect = {EsquerdaSomaLabel[k], 2, LarguraSomaLabel, 18},
                     .text = SomaLabel[k],
                     .font = QFont("DejaVu Sans", 8, QFont::Bold)});
        }
    }
    if (!QrMemo1.isEmpty()) {
        Band& rod = r.addBand(BandKind::Summary, 14, "QrRodape");
        rod.add({.name = "QrMemo1",
                 .rect = {EsquerdaMemo1, 0, largura - EsquerdaMemo1, 14},
                 .text = QrMemo1.join('\n'),
                 .font = QFont("DejaVu Sans", 9),
                 .alignment = Qt::AlignLeft | Qt::AlignTop,
                 .wordWrap = true,
                 .autoHeight = true});
    }
    Band& rodape = r.addBand(BandKind::PageFooter, 15, "Rodape");
    rodape.add({.rect = {0, 2, largura, 12},
                .text = "Zefra - sistema de gestão",
                .font = f7,
                .alignment = Qt::AlignRight | Qt::AlignVCenter});
    return r;
}
