// The layout of the NFC-e receipt and of the receipt of a cancelled NFC-e, on a roll as wide as
// LarguraBobina: each block is a band whose lines are measured as they are laid, and the items are
// the detail rows.

#include "fiscal/danfe/desenho_impressos.h"
#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/danfe/report_fortes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/model/nfe.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QTimeZone>

namespace {

using impresso::AlturaTexto;
using impresso::Secao;
using report::Band;
using report::BandKind;
using report::ReportElement;
namespace im = impresso;

// Reads the model's bytes as UTF-8, which is what fromStdString expects, so accented names
// survive. An empty string stays empty, and the callers rely on that to leave lines out.
QString QsRecibo(const std::string& s)
{
    return QString::fromStdString(s);
}

// Prints the moment exactly as the note states it, with no change of zone. An empty date gives an
// empty string and not a row of zeros.
QString DataHoraRecibo(const nfe::DataHora& d)
{
    return d.vazia() ? QString() : QsRecibo(d.dataBr()) + QLatin1Char(' ') + QsRecibo(d.hora_());
}

// The authority's time (often in UTC or in its own zone) told in the shop's: the offset the note
// was issued with, or the machine's when the note carries none.
QString DataHoraLocalRecibo(const nfe::DataHora& d, const nfe::DataHora& emissao)
{
    // Without an offset there is no way to tell which zone the time belongs to, so it is printed
    // as it stands; an empty date ends here too and prints nothing.
    if (d.vazia() || !d.temOffset)
        return DataHoraRecibo(d);
    // The model keeps the offset in minutes and QTimeZone takes seconds. With an authorisation at
    // 15:30 and offset 0, and an emission offset of -180, the zone passed below is -10800 seconds
    // and the receipt shows 12:30.
    const QDateTime lida(QDate(d.ano, d.mes, d.dia), QTime(d.hora, d.minuto, d.segundo),
                         QTimeZone(d.offsetMinutos * 60));
    // Parts that form no real date, such as day 31 of a 30-day month, cannot be converted, so they
    // are printed as read.
    if (!lida.isValid())
        return DataHoraRecibo(d);
    // Only the emission's offset is used here, not its date. The fallback, toLocalTime, depends on
    // the machine's zone, so the same note may print different times on two machines.
    const QDateTime local =
        emissao.temOffset ? lida.toOffsetFromUtc(emissao.offsetMinutos * 60) : lida.toLocalTime();
    return local.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Builds the report of one note, either the sale or the cancellation. It keeps references to the
// settings and the note, so both must outlive it. The detail bands carry lambdas that capture this
// object and run later, so it must also stay alive, at the same address, until the report has been
// prepared.
class ReciboNFCe
{
public:
    // Makes the four fonts once for the blocks to share; the item rows are the exception and use
    // the settings' FonteLinhaItem. With resumido set, the legend and the item rows are left out
    // while the totals still print.
    ReciboNFCe(TZEDiNFeDANFCeFortes& d, const nfe::TNFe& n, bool resumido) : d_(d), n_(n), resumido_(resumido)
    {
        const QString arial = QStringLiteral("Arial");
        f_ = im::Fonte(arial, 7);
        fNegrito_ = im::Fonte(arial, 7, true);
        fPequena_ = im::Fonte(arial, 6);
        fCredito_ = im::Fonte(arial, 5.5, true);
        fCredito_.setItalic(true);
    }

    report::Report venda();
    report::Report cancelamento();

private:
    // Must run before the other blocks: it sets W_, from which they take their widths.
    report::Report base(const QString& titulo);
    void emitente(report::Report& r);
    QString enderecoEmitente() const;
    void contingencia(report::Report& r);
    void legenda(report::Report& r);
    void itens(report::Report& r);
    void totais(report::Report& r);
    void chaveDeAcesso(report::Report& r);
    // This and numeroEProtocolo write into a section the caller has opened and do not close it, so
    // the same lines serve both the full-width band and the narrow one beside the QR code.
    void consumidor(Secao& s, const QFont& fonte, const QFont& negrito);
    void numeroEProtocolo(Secao& s, const QFont& fonte, const QFont& negrito, bool emLinhas = false);
    QString textoContingencia() const;
    QString mensagemFiscal(bool comHomologacao) const;
    void qrCode(report::Report& r);
    void lateral(report::Report& r);
    void rodape(report::Report& r, bool observacoes);
    // Note 123 prints as 000000123 when formatting is on and as 123 when it is off. Padding does
    // not cut, so a longer number stays whole.
    QString numero() const
    {
        return d_.FormatarNumeroDocumento ? QString::number(n_.Ide.nNF).rightJustified(9, QLatin1Char('0'))
                                          : QString::number(n_.Ide.nNF);
    }
    QString serie() const { return QString::number(n_.Ide.serie).rightJustified(3, QLatin1Char('0')); }
    QString urlConsulta() const;
    QString linhaItem(int i) const;
    QString segundaLinhaItem(int i) const;

    TZEDiNFeDANFCeFortes& d_;
    const nfe::TNFe& n_;
    bool resumido_;
    // Usable width in pixels, 0 until base() has run.
    double W_ = 0;
    QFont f_, fNegrito_, fPequena_, fCredito_;
};

// Starts the report that both receipts share and fixes the width they are laid on.
report::Report ReciboNFCe::base(const QString& titulo)
{
    report::Report r;
    r.title = titulo;
    // The roll's width in millimetres, and a sheet that ends where the receipt ends: a receipt is
    // never cut into pages.
    const double larguraMm = std::round(d_.LarguraBobina / report::PixelsPerMm);
    // The height of 297 is nominal, since the continuous flag lets the sheet end with the content.
    // ExactMatch keeps Qt from swapping the roll's size for a standard paper size that is merely
    // close to it.
    r.page.size = QPageSize(QSizeF(larguraMm, 297), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    r.page.continuous = true;
    // The margins have to be in place before the next line reads the content width, or W_ would
    // ignore them.
    TDFeReportFortes::AjustarMargem(r, d_);
    // The floor of 40 pixels keeps a narrow roll with wide margins from giving a zero or negative
    // width, which would also make the QR code's side, W_ - 16, negative.
    W_ = std::max(40.0, r.page.contentPixels().width());
    return r;
}

// The emitter's address as both receipts print it: street, number, complement, district, town,
// state, postcode, phone and state registration, each only when the note carries it.
QString ReciboNFCe::enderecoEmitente() const
{
    const nfe::TEmit& e = n_.Emit;
    const nfe::TenderEmit& end = e.EnderEmit;
    QString endereco = QsRecibo(end.xLgr);
    // Adds the separator together with its value, so a missing complement or district leaves no
    // stray dash or comma behind.
    auto mais = [&endereco](const QString& prefixo, const QString& valor) {
        if (!valor.isEmpty())
            endereco += prefixo + valor;
    };
    mais(QStringLiteral(", "), QsRecibo(end.nro));
    mais(QStringLiteral(" "), QsRecibo(end.xCpl));
    mais(QStringLiteral(" "), QsRecibo(end.xBairro));
    mais(QStringLiteral(" - "), QsRecibo(end.xMun));
    mais(QStringLiteral(" - "), QsRecibo(end.UF));
    // The postcode is a number in the model, so 0 stands for a missing one and the emptiness test
    // of the lambda cannot be used.
    if (end.CEP > 0)
        endereco += QLatin1Char(' ') + FormatarCEP(end.CEP);
    mais(QStringLiteral(" Fone: "), FormatarFone(QsRecibo(end.fone)));
    // The state goes along with the registration because its format differs from state to state.
    if (!e.IE.empty())
        endereco += QStringLiteral(" I.E.: ") + FormatarIE(QsRecibo(e.IE), QsRecibo(end.UF));
    return endereco;
}

// Lays two header bands: the emitter, with the logo above or beside the text, and the document's
// title. Where the text starts and how wide it is are settled by the logo before the section is
// opened.
void ReciboNFCe::emitente(report::Report& r)
{
    Band& b = r.addBand(BandKind::PageHeader, 0, QStringLiteral("emitente"));
    QImage logo;
    const bool temLogo = TDFeReportFortes::CarregarLogo(logo, d_.Logo);
    const nfe::TEmit& e = n_.Emit;
    const QString endereco = enderecoEmitente();
    const QString razao = QStringLiteral("CNPJ: ") + FormatarCNPJouCPF(QsRecibo(e.CNPJCPF)) +
                          QLatin1Char(' ') + QsRecibo(e.xNome);
    // These values hold when there is no logo, or when it cannot be loaded: text over the full
    // width, centred, from the top of the band.
    double xTexto = 0, wTexto = W_;
    double y = 0;
    int alinhamento = Qt::AlignHCenter;
    if (temLogo) {
        QSizeF tamanho(d_.TamanhoLogoWidth, d_.TamanhoLogoHeight);
        // Fits the logo to the roll's width, and to four times that in height, keeping its
        // proportions, then limits it to its own size so it is not enlarged. On a width of 280, a
        // 400 x 200 logo becomes 280 x 140, while a 100 x 50 one is scaled up to 280 x 140 and
        // brought back to 100 x 50.
        if (d_.ExpandeLogoMarca)
            tamanho = QSizeF(logo.size())
                          .scaled(QSizeF(W_, 4 * W_), Qt::KeepAspectRatio)
                          .boundedTo(QSizeF(logo.size()));
        // Beside the logo the text is left-aligned, starts 4 pixels after the image and stays at
        // the top, since y remains 0. The band begins with the logo's height so that the image has
        // its room before any text is laid.
        if (d_.ImprimeLogoLateral) {
            b.add(im::Imagem(QRectF(0, 0, tamanho.width(), tamanho.height()), logo, QStringLiteral("logo")));
            xTexto = tamanho.width() + 4;
            wTexto = W_ - xTexto;
            alinhamento = Qt::AlignLeft;
            b.height = tamanho.height();
        } else {
            b.add(im::Imagem(QRectF((W_ - tamanho.width()) / 2, 0, tamanho.width(), tamanho.height()), logo,
                             QStringLiteral("logo")));
            // With the logo on top, the text starts 2 pixels below it.
            y = tamanho.height() + 2;
        }
    }
    Secao s(b, xTexto, wTexto);
    s.espaco(y);
    if (d_.ImprimeNomeFantasia)
        s.linha(QsRecibo(e.xFant), fNegrito_, alinhamento, QStringLiteral("fantasia"));
    s.linha(razao, f_, alinhamento, QStringLiteral("razaoSocial"));
    s.linha(endereco, f_, alinhamento, QStringLiteral("endereco"));
    s.espaco(2);
    s.fechar();
    // The title has a band of its own because it spans the whole width, even when the emitter's
    // text was narrowed by a logo at its side.
    Band& titulo = r.addBand(BandKind::PageHeader, 0, QStringLiteral("titulo"));
    Secao t(titulo, 0, W_);
    t.linha(QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA"), fNegrito_);
    t.espaco(2);
    t.fechar();
}

// Gives the contingency notice, or an empty string when none is due. A note issued in contingency
// stops showing it once it carries a protocol; a protocol made of blanks counts as none.
QString ReciboNFCe::textoContingencia() const
{
    if (n_.Ide.tpEmis != teNormal && QsRecibo(n_.procNFe.nProt).trimmed().isEmpty())
        return QStringLiteral("EMITIDA EM CONTINGÊNCIA\nPendente de Autorização");
    return {};
}

// Prints the notice above the items. The test environment's warning comes first and the
// contingency text after it, so a test note pending authorisation shows both, four lines in all.
void ReciboNFCe::contingencia(report::Report& r)
{
    if (n_.Ide.tpEmis == teNormal && n_.Ide.tpAmb != taHomologacao)
        return;
    QString texto;
    if (n_.Ide.tpAmb == taHomologacao)
        texto = QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO\nSEM VALOR FISCAL");
    const QString c = textoContingencia();
    if (!c.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\n")) + c;
    // A production note issued in contingency and since authorised passes the first test but has
    // no text; leaving here avoids an empty band.
    if (texto.isEmpty())
        return;
    Band& b = r.addBand(BandKind::PageHeader, 0, QStringLiteral("contingencia"));
    Secao s(b, 0, W_);
    s.linha(texto, fNegrito_, Qt::AlignHCenter, QStringLiteral("textoContingencia"));
    s.espaco(2);
    s.fechar();
}

// Prints the headings of the item columns, which would have nothing under them on a summary
// receipt.
void ReciboNFCe::legenda(report::Report& r)
{
    if (resumido_)
        return;
    Band& b = r.addBand(BandKind::PageHeader, 0, QStringLiteral("legenda"));
    // The 10 pixels taken off the width are the same allowance segundaLinhaItem makes, so change
    // the two together.
    const QString texto = TDFeReportFortes::AjustarColunasLargura(
        QStringLiteral("#|Cód|Descrição|Qtd|Un|Vl Unit.|Vl Total"), W_ - 10, fNegrito_);
    b.add(im::Texto(QRectF(0, 0, W_, 11), texto, fNegrito_, Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("legenda")));
    // One pixel more than the text box, as a gap before the first item.
    b.height = 12;
}

// Fits the description into an item line: the shortest length, from ten characters up, at which
// the whole line reaches the memo's width less 40 pixels.
QString AjustarDescricaoItem(const QString& linha, const QString& descricao, double largura,
                             const QFont& fonte)
{
    // At 40 pixels or less the target width would be zero or negative and the first candidate
    // would already pass, so nothing is printed.
    if (largura <= 40)
        return {};
    const QString produto = descricao.trimmed();
    // Bounds the search. Padding may go up to 399 blanks past the description, and if the line
    // still falls short of the target, the longest candidate tried is the one returned.
    const int limite = int(produto.size()) + 400;
    QString candidata;
    // Below the description's length n cuts it, above it n pads with blanks, which pushes the
    // quantity and prices to the right. A four-letter name starts with six blanks after it; a
    // 30-letter name whose line reaches the target at n = 22 keeps its first 22 letters.
    for (int n = 10; n < limite; ++n) {
        // Starts again from the template on each pass, since the replacement below consumes the
        // [DesProd] marker.
        candidata = linha;
        candidata.replace(QStringLiteral("[DesProd]"), produto.left(n).leftJustified(n, QLatin1Char(' ')));
        // Stops at the first width that reaches the target, so the line ends a little past it; the
        // 40 pixels held back absorb that excess.
        if (TDFeReportFortes::LarguraTexto(candidata, fonte) >= largura - 40)
            break;
    }
    return candidata;
}

// Builds the first line of item i, counted from 0, in one of three forms: everything on one line,
// a fitted description with the figures on the second line, or the whole description wrapped over
// as many lines as it needs. The band's expression and its height calculation both call it, so
// they see the same text.
QString ReciboNFCe::linhaItem(int i) const
{
    const nfe::TProd& p = n_.Det[std::size_t(i)].Prod;
    // The printed number counts from 1: index 0 prints as 001.
    const QString inicio = QString::number(i + 1).rightJustified(3, QLatin1Char('0')) + QLatin1Char(' ') +
                           d_.TextoCodigoProduto(p.cEAN, p.cProd) + QLatin1Char(' ');
    // The marker sits between the code and the figures, so the fitted description decides where
    // the quantity, price and total fall.
    if (d_.ImprimeEmUmaLinha()) {
        const QString linha = inicio + QStringLiteral("[DesProd] ") +
                              d_.FormatarQuantidade(TZEDiDFeDANFeReport::Numero(p.qCom)) + QLatin1Char(' ') +
                              QsRecibo(p.uCom).trimmed() + QStringLiteral(" X ") +
                              d_.FormatarValorUnitario(TZEDiDFeDANFeReport::Numero(p.vUnCom)) +
                              QLatin1Char(' ') + TZEDiDFeDANFeReport::Dinheiro(p.vProd);
        return AjustarDescricaoItem(linha, QsRecibo(p.xProd), W_, d_.FonteLinhaItem);
    }
    // Here the marker ends the line, because segundaLinhaItem and the total element print the
    // figures below it.
    if (d_.ImprimeEmDuasLinhas())
        return AjustarDescricaoItem(inicio + QStringLiteral("[DesProd]"), QsRecibo(p.xProd), W_,
                                    d_.FonteLinhaItem);
    QString linha = inicio + QsRecibo(p.xProd).trimmed();
    const QString inf = d_.TextoInfAdProd(n_, i);
    // The text is tested without its blanks but added untouched, so leading blanks or line breaks
    // in it are kept.
    if (!inf.trimmed().isEmpty())
        linha += inf;
    return im::LinhasQt(linha);
}

// Gives quantity, unit and unit price for the second line. It leaves out the total, which has an
// element of its own in the last 44 pixels; with W_ at 280 the columns get 280 - 44 - 10 = 226
// pixels.
QString ReciboNFCe::segundaLinhaItem(int i) const
{
    const nfe::TProd& p = n_.Det[std::size_t(i)].Prod;
    const QString colunas =
        QStringLiteral("| ") + d_.FormatarQuantidade(TZEDiDFeDANFeReport::Numero(p.qCom)) + QLatin1Char('|') +
        QsRecibo(p.uCom).trimmed() + QStringLiteral(" X ") +
        d_.FormatarValorUnitario(TZEDiDFeDANFeReport::Numero(p.vUnCom)) + QLatin1Char('|');
    return TDFeReportFortes::AjustarColunasLargura(colunas, W_ - 44 - 10, d_.FonteLinhaItem);
}

// Lays the bands repeated for every item: the item itself, then discount, freight and addition.
// Nothing is computed here; the expressions and the beforePrint handlers run for each row when the
// report is prepared, and l.index() is the item's position in Det.
void ReciboNFCe::itens(report::Report& r)
{
    if (resumido_)
        return;
    const QFont& fi = d_.FonteLinhaItem;
    // Measured on the report's own device so that layout and print agree, and rounded up so that
    // the tallest letters are not clipped.
    const double linha = std::ceil(QFontMetricsF(fi, &report::MeasureDevice()).height());
    {
        Band& b = r.addBand(BandKind::Detail, 0, QStringLiteral("item"));
        ReportElement primeira = im::Memo(QRectF(0, 0, W_, linha), QString(), fi, true,
                                          Qt::AlignLeft | Qt::AlignTop, QStringLiteral("linha1"));
        // The lambda keeps a pointer to this object, not a copy of the text.
        primeira.expression = [this](const report::ReportRow& l) { return linhaItem(l.index()); };
        b.add(primeira);
        b.height = linha;
        // The one-line form already carries the total, so the second line and its elements exist
        // only in the other forms.
        if (!d_.ImprimeEmUmaLinha()) {
            ReportElement segunda = im::Texto(QRectF(0, linha, W_ - 44, linha), QString(), fi,
                                              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("linha2"));
            segunda.expression = [this](const report::ReportRow& l) { return segundaLinhaItem(l.index()); };
            b.add(segunda);
            ReportElement total = im::Texto(QRectF(W_ - 44, linha, 44, linha), QString(), fi,
                                            Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("total"));
            total.expression = [this](const report::ReportRow& l) {
                return TZEDiDFeDANFeReport::Dinheiro(n_.Det[std::size_t(l.index())].Prod.vProd);
            };
            b.add(total);
            // The second line and the total stay under the first however tall it grows.
            b.height = 2 * linha;
            b.elements[1].rect.moveTop(linha);
            // The handler below sets the first line's height by hand; automatic growth on top of
            // that would leave two rules deciding the same height.
            b.elements[0].autoHeight = false;
            // Measures the first line for this row, with at least one line's height, and moves the
            // other two elements under it. With lines of 12 pixels, a description that wraps over
            // three lines gives h = 36, the second line at 36 and a band 48 high. The indexes 0, 1
            // and 2 follow the order of the add calls above, so a new element must go after them.
            b.beforePrint = [this, linha](Band& banda, const report::ReportRow& l) {
                const double h =
                    std::max(linha, AlturaTexto(linhaItem(l.index()), d_.FonteLinhaItem, W_, Qt::AlignLeft));
                banda.elements[0].rect.setHeight(h);
                banda.elements[1].rect.moveTop(h);
                banda.elements[2].rect.moveTop(h);
                banda.height = h + linha;
                // Returning true lets the band print; the adjustment bands below return false to
                // be skipped.
                return true;
            };
        }
    }
    // Discount, freight and addition of an item, each with the net value when it closes the item.
    struct Ajuste
    {
        // One kind of adjustment: the label and number mask, the function giving the item's
        // amount, the test for whether the net value goes under it, and the flags of the parts
        // that net value takes in.
        const char* nome;
        QString rotulo, mascara;
        std::function<nfe::Decimal(int)> valor;
        std::function<bool(int)> comLiquido;
        int parcelas;
    };
    // The order matters, because each entry's test looks at the amounts that come after it, so the
    // net value appears once, under the last adjustment present. An item with a discount of 2.00,
    // freight of 5.00 and no insurance or other charges prints the discount alone, then the
    // freight with the net value; the freight's flags cover both.
    const std::vector<Ajuste> ajustes{
        {"desconto", QStringLiteral("Desconto"), QStringLiteral("-,0.00"),
         [this](int i) { return d_.DescontoItem(n_, i); },
         [this](int i) {
             // Insurance counts here as well, since it prints in the addition row further down
             // together with the other charges.
             const nfe::TProd& p = n_.Det[std::size_t(i)].Prod;
             return !p.vFrete.positivo() && !p.vSeg.positivo() && !p.vOutro.positivo();
         },
         plDesconto},
        {"frete", QStringLiteral("Frete"), QStringLiteral("+,0.00"),
         [this](int i) { return n_.Det[std::size_t(i)].Prod.vFrete; },
         [this](int i) {
             const nfe::TProd& p = n_.Det[std::size_t(i)].Prod;
             return !p.vSeg.positivo() && !p.vOutro.positivo();
         },
         plFreteSeguro | plDesconto},
        {"acrescimo", QStringLiteral("Acréscimo"), QStringLiteral("+,0.00"),
         [this](int i) {
             // Insurance and other charges share one row. It is the last of the three, so its test
             // is simply true.
             const nfe::TProd& p = n_.Det[std::size_t(i)].Prod;
             return p.vSeg + p.vOutro;
         },
         [](int) { return true; }, plFreteSeguro | plDesconto | plOutros},
    };
    for (const Ajuste& a : ajustes) {
        Band& b = r.addBand(BandKind::Detail, 0, QString::fromLatin1(a.nome));
        // Label and amount boxes overlap in the middle fifth of the line. On 280 pixels the label
        // runs from 0 to 168 and the amount from 112 to 280; opposite alignment keeps short texts
        // apart.
        b.add(im::Texto(QRectF(0, 0, W_ * 0.6, linha), a.rotulo, fi, Qt::AlignLeft | Qt::AlignVCenter));
        ReportElement valor = im::Texto(QRectF(W_ * 0.4, 0, W_ * 0.6, linha), QString(), fi,
                                        Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(a.nome));
        // The function, mask and flags are copied into locals because the lambdas run after
        // itens() has returned, when the list of adjustments no longer exists. Capturing the
        // loop's reference would leave them reading freed memory.
        auto calcular = a.valor;
        const QString mascara = a.mascara;
        valor.expression = [calcular, mascara](const report::ReportRow& l) {
            return FormatarComMascara(TZEDiDFeDANFeReport::Numero(calcular(l.index())), mascara);
        };
        b.add(valor);
        b.add(im::Texto(QRectF(0, linha, W_ * 0.6, linha), QStringLiteral("Valor Líquido"), fi,
                        Qt::AlignLeft | Qt::AlignVCenter));
        ReportElement liquido = im::Texto(QRectF(W_ * 0.4, linha, W_ * 0.6, linha), QString(), fi,
                                          Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("liquido"));
        const int parcelas = a.parcelas;
        liquido.expression = [this, parcelas](const report::ReportRow& l) {
            return TZEDiDFeDANFeReport::Dinheiro(d_.ValorLiquidoItem(n_, l.index(), parcelas));
        };
        b.add(liquido);
        auto comLiquido = a.comLiquido;
        // Skips the band for this row when adjustments are switched off or the amount is not
        // positive, so an item without freight leaves no gap.
        b.beforePrint = [this, calcular, comLiquido, linha](Band& banda, const report::ReportRow& l) {
            if (!d_.ImprimeDescAcrescItem || !calcular(l.index()).positivo())
                return false;
            const bool liquido = comLiquido(l.index());
            // Elements 2 and 3 are the net value's label and amount. When they are hidden the band
            // shrinks to one line, so no blank line follows.
            banda.elements[2].visible = banda.elements[3].visible = liquido;
            banda.height = liquido ? 2 * linha : linha;
            return true;
        };
        b.height = 2 * linha;
    }
    // An empty band 2 pixels high that separates the last item from the totals.
    Band& fim = r.addBand(BandKind::Summary, 2, QStringLiteral("fimItens"));
    (void)fim;
}

// Prints the totals and payments from the note's own figures. With goods of 100.00, a discount of
// 10.00 and freight of 5.00 it shows 100.00, -10.00 and +5.00, and then vNF as the note carries
// it, not a sum made here.
void ReciboNFCe::totais(report::Report& r)
{
    Band& b = r.addBand(BandKind::Summary, 0, QStringLiteral("totais"));
    Secao s(b, 0, W_);
    s.regra();
    const nfe::TICMSTot& t = n_.Total.ICMSTot;
    auto D = [](const nfe::Decimal& v) { return TZEDiDFeDANFeReport::Dinheiro(v); };
    // Counts the item lines, not the units sold, and reads Det directly, so a summary receipt
    // shows the full count as well.
    s.par(QStringLiteral("QTD. TOTAL DE ITENS"),
          QString::number(n_.Det.Count()).rightJustified(3, QLatin1Char('0')), f_,
          QStringLiteral("quantidade"));
    // Goods and services are held in separate totals, so both are added; this is the value before
    // discounts and charges.
    s.par(QStringLiteral("VALOR TOTAL R$"), D(t.vProd + n_.Total.ISSQNtot.vServ), fNegrito_,
          QStringLiteral("valorTotal"));
    const nfe::Decimal descontos = d_.DescontoTotal(n_);
    if (descontos.positivo())
        s.par(QStringLiteral("Descontos R$"), QStringLiteral("-") + D(descontos), f_,
              QStringLiteral("descontos"));
    if (t.vFrete.positivo())
        s.par(QStringLiteral("Frete R$"), QStringLiteral("+") + D(t.vFrete), f_, QStringLiteral("frete"));
    // Joins insurance and other charges, the same grouping the items use for their addition row.
    if ((t.vSeg + t.vOutro).positivo())
        s.par(QStringLiteral("Acréscimos R$"), QStringLiteral("+") + D(t.vSeg + t.vOutro), f_,
              QStringLiteral("acrescimos"));
    // Printed only when freight, insurance, other charges or the total discount is positive.
    if ((t.vFrete + t.vSeg + t.vOutro).positivo() || t.vDesc.positivo())
        s.par(QStringLiteral("VALOR A PAGAR R$"), D(t.vNF), fNegrito_, QStringLiteral("valorAPagar"));
    s.par(QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("Valor Pago"), fNegrito_);
    // Numbers the element names, pagamento0, pagamento1 and so on, so that payments stay distinct.
    int k = 0;
    for (const auto& p : n_.pag)
        s.par(d_.TextoPagamento(p), D(p.vPag), f_, QStringLiteral("pagamento%1").arg(k++));
    // The change recorded in the note wins; the value given in the settings serves when the note
    // has none.
    const nfe::Decimal troco = n_.pag.vTroco.positivo() ? n_.pag.vTroco : d_.ValorTroco;
    if (troco.positivo())
        s.par(QStringLiteral("Troco R$"), D(troco), f_, QStringLiteral("troco"));
    s.regra();
    s.fechar();
}

// Takes the address written in the note and asks the component only when that one is blank. With
// no component attached the result is empty.
QString ReciboNFCe::urlConsulta() const
{
    QString url = QsRecibo(n_.infNFeSupl.urlChave).trimmed();
    // A note with version 0 has none filled in, so 4.0 is used for the lookup.
    if (url.isEmpty() && d_.ZEDiNFe())
        url = d_.ZEDiNFe()->GetURLConsultaNFCe(n_.Ide.cUF, n_.Ide.tpAmb,
                                               n_.infNFe.versao == 0 ? 4.0 : n_.infNFe.versao);
    return url;
}

void ReciboNFCe::chaveDeAcesso(report::Report& r)
{
    Band& b = r.addBand(BandKind::Summary, 0, QStringLiteral("chave"));
    Secao s(b, 0, W_);
    s.linha(QStringLiteral("Consulte pela Chave de Acesso em"), fNegrito_);
    ReportElement& url = s.linha(urlConsulta(), f_, Qt::AlignHCenter, QStringLiteral("url"));
    // The address stays on one line, in a smaller font when it must.
    url.wordWrap = false;
    TDFeReportFortes::DiminuirFonteSeNecessario(url, 5);
    // A normal note without a status shows a red warning in place of its key. A note issued in
    // contingency keeps its key even with status 0, because it is handed over before it is
    // authorised.
    if (n_.Ide.tpEmis == teNormal && n_.procNFe.cStat == 0) {
        ReportElement& e = s.linha(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ"), fNegrito_,
                                   Qt::AlignHCenter, QStringLiteral("chaveAcesso"));
        e.color = Qt::red;
    } else {
        s.linha(FormatarChaveAcesso(QsRecibo(n_.infNFe.Id)), f_, Qt::AlignHCenter,
                QStringLiteral("chaveAcesso"));
    }
    s.regra();
    s.fechar();
}

// Identifies the buyer by the first that is present: foreign id, then CPF or CNPJ, then the text
// for an unidentified one. The name needs an identification to print, while the address prints
// whenever one of its parts is filled.
void ReciboNFCe::consumidor(Secao& s, const QFont& fonte, const QFont& negrito)
{
    const nfe::TDest& d = n_.Dest;
    const QString documento = QsRecibo(d.CNPJCPF).trimmed();
    QString texto;
    bool comNome = false;
    if (!d.idEstrangeiro.empty()) {
        texto = QStringLiteral("CONSUMIDOR Id. Estrangeiro: ") + QsRecibo(d.idEstrangeiro);
        comNome = true;
    } else if (!documento.isEmpty()) {
        // A CPF has 11 digits and a CNPJ 14, so fewer than 12 characters means a CPF.
        texto = (documento.size() < 12 ? QStringLiteral("CONSUMIDOR CPF: ") + FormatarCPF(documento)
                                       : QStringLiteral("CONSUMIDOR CNPJ: ") + FormatarCNPJ(documento));
        comNome = true;
    } else {
        texto = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    }
    s.linha(texto, negrito, Qt::AlignHCenter, QStringLiteral("consumidor"));
    if (comNome && !QsRecibo(d.xNome).trimmed().isEmpty())
        s.linha(QsRecibo(d.xNome), fonte, Qt::AlignHCenter, QStringLiteral("nomeConsumidor"));
    const nfe::TEnderDest& e = d.EnderDest;
    QStringList partes;
    // Blank parts are dropped before joining, so the address has no double spaces.
    for (const std::string& p : {e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun})
        if (!QsRecibo(p).trimmed().isEmpty())
            partes << QsRecibo(p).trimmed();
    if (!partes.isEmpty())
        s.linha(partes.join(QLatin1Char(' ')), fonte, Qt::AlignHCenter, QStringLiteral("enderecoConsumidor"));
}

// The number, series, emission moment and copy: one line under the receipt's QR code, one line
// each beside it (the lateral band is narrow).
void ReciboNFCe::numeroEProtocolo(Secao& s, const QFont& fonte, const QFont& negrito, bool emLinhas)
{
    const QString protocolo = QsRecibo(n_.procNFe.nProt).trimmed();
    // A protocol given to the receipt (a DPEC registration with its moment) stands for the note's
    // number and date of authorisation.
    const QString dado = d_.Protocolo.trimmed();
    QString via;
    // The copy's name is printed while the note has no protocol of its own and disappears once it
    // has one.
    if (protocolo.isEmpty())
        via = QStringLiteral(" Via ") +
              (d_.ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Empresa"));
    // The blanks at the ends separate the parts when they are joined into one line; in the narrow
    // band a line break does that job.
    QStringList partes{QStringLiteral("NFC-e nº ") + numero() + QLatin1Char(' '),
                       QStringLiteral("Série ") + serie() + QLatin1Char(' '), DataHoraRecibo(n_.Ide.dEmi)};
    if (!via.isEmpty())
        partes << (emLinhas ? via.trimmed() : via);
    s.linha(emLinhas ? partes.join(QLatin1Char('\n')) : partes.join(QString()), negrito, Qt::AlignHCenter,
            QStringLiteral("numero"));
    // A protocol given in the settings replaces the note's and brings its own moment, so the
    // authorisation date is printed only in the other branch.
    if (!dado.isEmpty()) {
        s.linha(QStringLiteral("Protocolo de Autorização: ") + dado, fonte, Qt::AlignHCenter,
                QStringLiteral("protocolo"));
    } else if (!protocolo.isEmpty()) {
        s.linha(QStringLiteral("Protocolo de Autorização: ") + protocolo, fonte, Qt::AlignHCenter,
                QStringLiteral("protocolo"));
        // The authority's clock may be in another zone, so the time is shown in the zone of the
        // emission, the one the emission date above it uses.
        if (!n_.procNFe.dhRecbto.vazia())
            s.linha(QStringLiteral("Data de Autorização ") +
                        DataHoraLocalRecibo(n_.procNFe.dhRecbto, n_.Ide.dEmi),
                    fonte, Qt::AlignHCenter, QStringLiteral("dataAutorizacao"));
    }
    const QString contingencia = textoContingencia();
    if (!contingencia.isEmpty())
        s.linha(contingencia, negrito, Qt::AlignHCenter, QStringLiteral("memoContingencia"));
}

// Joins the test environment warning and the authority's message, one per line; an empty result
// means the caller prints no line.
QString ReciboNFCe::mensagemFiscal(bool comHomologacao) const
{
    QStringList linhas;
    if (comHomologacao && n_.Ide.tpAmb == taHomologacao)
        linhas << QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO") << QStringLiteral("SEM VALOR FISCAL");
    if (!n_.procNFe.xMsg.empty())
        linhas << QsRecibo(n_.procNFe.xMsg);
    return linhas.join(QLatin1Char('\n'));
}

void ReciboNFCe::qrCode(report::Report& r)
{
    Band& b = r.addBand(BandKind::Summary, 0, QStringLiteral("qrcode"));
    // The code is at most 137 pixels wide and leaves 8 on each side of a narrow roll: a width of
    // 280 gives 137, a width of 120 gives 104.
    const double lado = std::min(137.0, W_ - 16);
    b.add(im::Imagem(QRectF((W_ - lado) / 2, 2, lado, lado), im::ImagemQRCode(d_.TextoQRCode(n_), lado),
                     QStringLiteral("qrcode")));
    // Two pixels above the image, where it was placed, and two below.
    b.height = lado + 4;
}

// Places the QR code on the left and the buyer, number, protocol and messages in a column beside
// it, all in the small font because the column is narrow.
void ReciboNFCe::lateral(report::Report& r)
{
    Band& b = r.addBand(BandKind::Summary, 0, QStringLiteral("lateral"));
    b.add(im::Imagem(QRectF(0, 0, 144, 120), im::ImagemQRCode(d_.TextoQRCode(n_), 120),
                     QStringLiteral("qrcode")));
    // The column starts 4 pixels after the image's 144-pixel box. On a width of 280 it gets 132
    // pixels, and the minimum of 20 keeps it from vanishing on a narrow roll.
    Secao s(b, 148, std::max(20.0, W_ - 148));
    consumidor(s, fPequena_, fPequena_);
    numeroEProtocolo(s, fPequena_, fPequena_, true);
    const QString mensagem = mensagemFiscal(true);
    if (!mensagem.isEmpty())
        s.linha(mensagem, fPequena_, Qt::AlignHCenter, QStringLiteral("mensagemFiscal"));
    // The text may be shorter or taller than the image, so the band takes the larger of the two
    // heights. It is set by hand because this section is not closed with fechar().
    b.height = std::max(120.0, s.y()) + 2;
}

// Ends both receipts. With observacoes false, as for a cancellation, only the credit line and the
// final space are printed.
void ReciboNFCe::rodape(report::Report& r, bool observacoes)
{
    Band& b = r.addBand(BandKind::Summary, 0, QStringLiteral("rodape"));
    Secao s(b, 0, W_);
    if (observacoes) {
        QStringList linhas;
        // The marker used inside the note's texts for a new line; QuebrasDeLinha receives it along
        // with each text.
        const QString quebra = d_.QuebraDeLinha();
        if (d_.ImprimeInfContr)
            for (const auto& o : n_.InfAdic.obsCont)
                linhas << im::QuebrasDeLinha(QsRecibo(o.xCampo) + QStringLiteral(": ") + QsRecibo(o.xTexto),
                                             quebra);
        if (!n_.InfAdic.infCpl.empty())
            linhas << im::QuebrasDeLinha(QsRecibo(n_.InfAdic.infCpl), quebra);
        const nfe::TEntrega& e = n_.Entrega;
        // The delivery block depends on the street: without one, even a filled name is left out.
        if (!e.xLgr.empty()) {
            linhas << QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA");
            if (!e.xNome.empty())
                linhas << QsRecibo(e.xNome);
            const QString rua = QsRecibo(e.xLgr).trimmed();
            // The number is kept only next to a street that is not blank. Empty parts leave double
            // spaces in the join, which simplified() reduces to one.
            const QString endereco = QStringList{rua,
                                                 rua.isEmpty() ? QString() : QsRecibo(e.nro),
                                                 QsRecibo(e.xCpl),
                                                 QsRecibo(e.xBairro),
                                                 QsRecibo(e.xMun),
                                                 QsRecibo(e.UF)}
                                         .join(QLatin1Char(' '))
                                         .simplified();
            if (!endereco.isEmpty())
                linhas << endereco;
        }
        if (!linhas.isEmpty())
            s.linha(linhas.join(QLatin1Char('\n')), f_, Qt::AlignLeft, QStringLiteral("observacoes"));
        // The approximate taxes (Lei 12.741/12).
        const nfe::Decimal soma = d_.vTribFed + d_.vTribEst + d_.vTribMun;
        QString tributos;
        auto D = [](const nfe::Decimal& v) { return TZEDiDFeDANFeReport::Dinheiro(v); };
        // The split by government level needs a positive sum of the three amounts. When that sum
        // is zero the separate setting falls through to the single total from the note, and with
        // no total there the line is left out.
        if (d_.ImprimeTributos == trbSeparadamente && soma.positivo())
            tributos =
                QStringLiteral(
                    "Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 Estadual R$ %3 "
                    "Municipal R$ %4")
                    .arg(D(soma), D(d_.vTribFed), D(d_.vTribEst), D(d_.vTribMun));
        else if (d_.ImprimeTributos != trbNenhum && n_.Total.ICMSTot.vTotTrib.positivo())
            tributos = QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1")
                           .arg(D(n_.Total.ICMSTot.vTotTrib));
        if (!tributos.isEmpty())
            s.linha(tributos, f_, Qt::AlignHCenter, QStringLiteral("tributos"));
    }
    // The eight blanks after the system's name move the right-aligned italic text away from the
    // edge.
    s.linha(d_.Sistema.isEmpty() ? QStringLiteral("Projeto ZEDi") : d_.Sistema + QString(8, QLatin1Char(' ')),
            fCredito_, Qt::AlignRight, QStringLiteral("credito"));
    // Blank paper after the last line, as long as the settings ask for.
    s.espaco(d_.EspacoFinal);
    s.fechar();
}

// Builds the sale receipt. The order of the calls is the order of the blocks on paper, and base()
// has to come first to set the width.
report::Report ReciboNFCe::venda()
{
    // Without a document name, the title is the digits of the note's Id, which drops its letter
    // prefix, followed by the suffix.
    report::Report r = base(d_.NomeDocumento().isEmpty()
                                ? SomenteNumeros(QsRecibo(n_.infNFe.Id)) + QStringLiteral("-nfe.xml")
                                : d_.NomeDocumento());
    // Gives the detail bands one row per item. The rows matter for their number and position, as
    // the expressions read the note through the row's index and not through this column.
    auto itens = std::make_shared<report::TableSource>(QStringList{QStringLiteral("item")});
    // On a summary receipt the table stays empty, so there are no rows to repeat.
    if (!resumido_)
        for (std::size_t i = 0; i < n_.Det.Count(); ++i)
            itens->addRow({QString::number(i)});
    r.source = itens;
    emitente(r);
    contingencia(r);
    legenda(r);
    // The local table above hides the method of the same name, hence the explicit this.
    this->itens(r);
    totais(r);
    chaveDeAcesso(r);
    if (d_.ImprimeQRCodeLateral) {
        // The cancellation notice takes the full width above the side-by-side block. The band is
        // added either way and stays at height 0 when the note is not cancelled.
        Band& c = r.addBand(BandKind::Summary, 0, QStringLiteral("cancelada"));
        if (d_.Cancelada) {
            Secao s(c, 0, W_);
            s.linha(QStringLiteral("NFC-e CANCELADA"), fNegrito_, Qt::AlignHCenter,
                    QStringLiteral("nfceCancelada"));
            s.fechar();
        }
        lateral(r);
    } else {
        // Without the side layout, the buyer, number, notice and messages share one section over
        // the full width, and the QR code follows in a band of its own.
        Band& c = r.addBand(BandKind::Summary, 0, QStringLiteral("consumidor"));
        Secao s(c, 0, W_);
        consumidor(s, f_, fNegrito_);
        numeroEProtocolo(s, f_, fNegrito_);
        if (d_.Cancelada)
            s.linha(QStringLiteral("NFC-e CANCELADA"), fNegrito_, Qt::AlignHCenter,
                    QStringLiteral("nfceCancelada"));
        const QString mensagem = mensagemFiscal(true);
        if (!mensagem.isEmpty())
            s.linha(mensagem, f_, Qt::AlignHCenter, QStringLiteral("mensagemFiscal"));
        s.fechar();
        qrCode(r);
    }
    rodape(r, true);
    return r;
}

// Builds the receipt of a cancelled note as a run of header bands with no row source, so it has no
// items or totals. Its wording differs from the sale's in several places, which is why it shares
// only base(), the address and the footer, plus small helpers for the number, series and address
// lookup.
report::Report ReciboNFCe::cancelamento()
{
    report::Report r = base(d_.NomeDocumento().isEmpty() ? SomenteNumeros(QsRecibo(n_.infNFe.Id)) +
                                                               QStringLiteral("-cancelado-nfe.xml")
                                                         : d_.NomeDocumento());
    const nfe::TEmit& e = n_.Emit;
    {
        Band& b = r.addBand(BandKind::PageHeader, 0, QStringLiteral("cabecalho"));
        Secao s(b, 0, W_);
        s.linha(QsRecibo(e.xFant), fNegrito_);
        s.linha(QsRecibo(e.xNome), f_);
        QString cnpj = QStringLiteral("CNPJ:") + QsRecibo(e.CNPJCPF);
        if (!e.IE.empty())
            cnpj += QStringLiteral(" IE:") + QsRecibo(e.IE);
        if (!e.IM.empty())
            cnpj += QStringLiteral(" IM:") + QsRecibo(e.IM);
        s.linha(cnpj, f_);
        s.linha(enderecoEmitente(), f_, Qt::AlignHCenter, QStringLiteral("endereco"));
        s.regra();
        s.linha(QStringLiteral("DANFE NFC-e - Documento Auxiliar"), f_);
        s.linha(QStringLiteral("da Nota Fiscal Eletrônica para Consumidor Final"), f_);
        s.linha(QStringLiteral("DOCUMENTO CANCELADO"), fNegrito_, Qt::AlignHCenter,
                QStringLiteral("documentoCancelado"));
        s.regra();
        s.fechar();
    }
    // The complementary information is printed here, near the top, and for that reason the footer
    // is later asked to leave the remarks out.
    if (!n_.InfAdic.infCpl.empty()) {
        Band& b = r.addBand(BandKind::PageHeader, 0, QStringLiteral("contribuinte"));
        Secao s(b, 0, W_);
        s.linha(QStringLiteral("AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE"), fNegrito_);
        s.linha(im::QuebrasDeLinha(QsRecibo(n_.InfAdic.infCpl), d_.QuebraDeLinha()), f_, Qt::AlignLeft);
        s.regra();
        s.fechar();
    }
    {
        Band& b = r.addBand(BandKind::PageHeader, 0, QStringLiteral("consumidor"));
        Secao s(b, 0, W_);
        s.linha(QStringLiteral("CONSUMIDOR"), fNegrito_);
        const nfe::TDest& d = n_.Dest;
        const QString documento = QsRecibo(d.CNPJCPF).trimmed();
        QString texto;
        // Foreign id comes before CPF or CNPJ, as in consumidor(), but the name goes on the same
        // line.
        if (!d.idEstrangeiro.empty())
            texto = QStringLiteral("CONSUMIDOR ID Estrangeiro: ") + QsRecibo(d.idEstrangeiro) +
                    QLatin1Char(' ') + QsRecibo(d.xNome);
        else if (!documento.isEmpty())
            texto = (documento.size() < 12 ? QStringLiteral("CONSUMIDOR CPF: ") + FormatarCPF(documento)
                                           : QStringLiteral("CONSUMIDOR CNPJ: ") + FormatarCNPJ(documento)) +
                    QLatin1Char(' ') + QsRecibo(d.xNome);
        else
            texto = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
        // Trimming removes the blank left at the end when the buyer has no name.
        s.linha(texto.trimmed(), f_, Qt::AlignHCenter, QStringLiteral("consumidor"));
        QStringList partes;
        for (const std::string& p :
             {d.EnderDest.xLgr, d.EnderDest.nro, d.EnderDest.xCpl, d.EnderDest.xBairro, d.EnderDest.xMun})
            if (!QsRecibo(p).trimmed().isEmpty())
                partes << QsRecibo(p).trimmed();
        if (!partes.isEmpty())
            s.linha(partes.join(QLatin1Char(' ')), f_);
        s.regra();
        s.fechar();
    }
    {
        Band& b = r.addBand(BandKind::PageHeader, 0, QStringLiteral("fiscal"));
        Secao s(b, 0, W_);
        QString mensagem;
        // One line at most: the test environment takes precedence, and a note that is also in
        // contingency shows just the test warning.
        if (n_.Ide.tpAmb == taHomologacao)
            mensagem = QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        else if (n_.Ide.tpEmis != teNormal)
            mensagem = QStringLiteral("EMITIDA EM CONTINGÊNCIA");
        if (!mensagem.isEmpty())
            s.linha(mensagem, fNegrito_);
        s.linha(QStringLiteral("Número ") + numero() + QStringLiteral(" - Série ") + serie(), f_);
        // The copy is named here whether or not the note has a protocol, unlike on the sale
        // receipt.
        s.linha(QStringLiteral("Emissão ") + DataHoraRecibo(n_.Ide.dEmi) + QStringLiteral(" - Via ") +
                    (d_.ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Estabelecimento")),
                f_);
        ReportElement& url = s.linha(QStringLiteral("Consulte pela Chave de Acesso em ") + urlConsulta(), f_,
                                     Qt::AlignHCenter, QStringLiteral("url"));
        url.wordWrap = false;
        TDFeReportFortes::DiminuirFonteSeNecessario(url, 5);
        s.linha(QStringLiteral("CHAVE DE ACESSO"), fNegrito_);
        // Looks at the status alone: here a contingency note with status 0 gets the warning too,
        // where chaveDeAcesso would print its key.
        if (n_.procNFe.cStat == 0) {
            ReportElement& e2 = s.linha(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ"), fNegrito_,
                                        Qt::AlignHCenter, QStringLiteral("chaveAcesso"));
            e2.color = Qt::red;
        } else {
            s.linha(FormatarChaveAcesso(QsRecibo(n_.infNFe.Id)), f_, Qt::AlignHCenter,
                    QStringLiteral("chaveAcesso"));
        }
        if (d_.Cancelada)
            s.linha(QStringLiteral("NFC-e CANCELADA"), fNegrito_, Qt::AlignHCenter,
                    QStringLiteral("nfceCancelada"));
        if (!n_.procNFe.xMsg.empty())
            s.linha(QsRecibo(n_.procNFe.xMsg), f_);
        s.regra();
        s.fechar();
    }
    {
        Band& b = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rodapeCancelamento"));
        Secao s(b, 0, W_);
        s.linha(QStringLiteral("Consulta via leitor de QR Code"), f_);
        const double lado = std::min(137.0, W_ - 16);
        // The image is added straight to the band, at the height the section has reached, and this
        // does not move the section on. The espaco call below reserves lado + 4 pixels so that the
        // protocol line does not land on the code.
        b.add(im::Imagem(QRectF((W_ - lado) / 2, s.y() + 2, lado, lado),
                         im::ImagemQRCode(d_.TextoQRCode(n_), lado), QStringLiteral("qrcode")));
        s.espaco(lado + 4);
        // A protocol from the settings stands alone, as it carries its own moment; the note's
        // protocol is followed by its date in the emission's zone.
        s.linha(QStringLiteral("Protocolo de Autorização: ") +
                    (!d_.Protocolo.trimmed().isEmpty()
                         ? d_.Protocolo.trimmed()
                         : QsRecibo(n_.procNFe.nProt) + QLatin1Char(' ') +
                               DataHoraLocalRecibo(n_.procNFe.dhRecbto, n_.Ide.dEmi)),
                f_, Qt::AlignHCenter, QStringLiteral("protocolo"));
        s.fechar();
    }
    rodape(r, false);
    return r;
}

} // namespace

// Builds and prepares the receipt in one call. A cancellation, a requested summary or items
// switched off in the settings all lead to the summary form.
report::PreparedReport TZEDiNFeDANFCeFortes::PrepararRecibo(const nfe::TNFe& nota, bool cancelamento,
                                                            bool resumido)
{
    ReciboNFCe recibo(*this, nota, cancelamento || resumido || !ImprimeItens);
    report::Report r = cancelamento ? recibo.cancelamento() : recibo.venda();
    // Preparing runs the lambdas that point into recibo, so it has to happen here, before that
    // local object is destroyed; handing r itself back to the caller would leave them dangling.
    return report::Prepare(r);
}

// Gives the QR code's content, preferring the one stored in the note, so a reprint shows the same
// code. Without it the component builds one, and with no component attached the result is empty.
QString TZEDiNFeDANFCeFortes::TextoQRCode(const nfe::TNFe& nota) const
{
    const QString proprio = QString::fromStdString(nota.infNFeSupl.qrCode).trimmed();
    if (!proprio.isEmpty() || !ZEDiNFe())
        return proprio;
    return ZEDiNFe()->GetURLQRCode(nota);
}
