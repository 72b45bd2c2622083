// The DANFE of one NF-e on an A4 sheet, portrait or landscape: the two layouts are one form whose
// geometry and a few texts differ (the landscape stub stands on its side at the left of page 1,
// its band titles are rotated at the left of each box, and it has more item columns).

#include "fiscal/danfe/danfe_rl.h"
#include "fiscal/danfe/desenho_impressos.h"
#include "fiscal/danfe/report_fortes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/model/nfe.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <functional>
#include <memory>

namespace {

using report::Band;
using report::BandKind;
using report::ReportElement;
namespace im = impresso;

QString QsPagina(const std::string& s)
{
    return QString::fromStdString(s);
}

// A blank date gives an empty string rather than a lone separator. vincular relies on that: it
// tests the result with isEmpty to decide whether the receipt time is appended to the protocol
// number or the number stands alone.
QString DataHoraPagina(const nfe::DataHora& d)
{
    return d.vazia() ? QString() : QsPagina(d.dataBr()) + QLatin1Char(' ') + QsPagina(d.hora_());
}

// The address on the national portal the DANFE sends its reader to.
const char* const kPortalNacional = "www.nfe.fazenda.gov.br/portal";

// One item column of a layout: where it stands, its title lines and the alignment of its values.
struct ColunaItem
{
    // The key ties a column to its value and its special cases. colunas() finds six of them by
    // name and dereferences the result at once, so "codigo", "descricao", "quantidade",
    // "unitario", "total" and "desconto" must be in both layouts' lists. valorItem chooses the
    // text by the same key and gives an empty cell for one it doesn't know.
    const char* chave;
    // Measured from the start of the item box, not from the page edge. The header and item
    // builders add x0() to it, and add extra() as well for the columns right of the description.
    double esquerda, largura;
    // Columns listed with an empty title get theirs at the end of colunas(), once their final
    // width is known. A two-line title beginning with "ALÍQUOTAS" is drawn differently by
    // cabecalhoItens, which shares that first line between two columns.
    QStringList titulo;
    int alinhamento;
    // The value's width in the item line when it differs from the title's (negative: the same).
    double larguraValor = -1;
    // How far left of the column its divider stands.
    double recuoDivisor = 2;
};

// One boxed field: its frame, its title at the top and its value at the bottom of the frame.
struct Campo
{
    // Relative to the dx given to campos, so one list of fields serves whether or not the stub
    // pushes the band to the right. Neighbouring fields normally start where the previous one
    // ends, which makes their frames share a line.
    double x, largura;
    QString titulo;
    QString valor;
    int alinhamento = Qt::AlignLeft;
};

// Works in two phases. Montar first fills the members below from the note and the options (fonts,
// texts, visibility flags, columns, split of the additional data), then the band builders turn
// them into elements. A builder called before that phase would draw with the default members, so
// new derived values belong in the first phase.
class DanfePagina final : public TfrlDANFeRL
{
public:
    DanfePagina(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe, bool paisagem)
        : TfrlDANFeRL(nota, danfe), paisagem_(paisagem)
    {}

protected:
    report::Report Montar() override;

private:
    // Where page `variante` (1, or 2 for every later page) draws a band: landscape bands stand
    // right of the stub on page 1 and take its width on the later pages.
    double x0(int variante) const
    {
        // On the landscape with the stub at the left, page 1 bands start at 73 and are 998 wide,
        // ending at 1071; later pages start at 0 and take 998 + 73, ending at 1071 too. With the
        // stub at the other end (prRodape), page 1 starts at 0 and the stub takes the right-hand
        // side.
        return paisagem_ && variante == 1 && danfe_.PosCanhoto != prRodape ? kLarguraCanhotoPaisagem : 0;
    }
    // Not tied to the stub's position: whichever side it stands on, its 73 are free again from
    // page 2 on. On the portrait it is 0, so the shared builders can add it without asking for the
    // orientation.
    double extra(int variante) const { return paisagem_ && variante != 1 ? kLarguraCanhotoPaisagem : 0; }

    // These four run in this order from Montar. dividirDadosAdicionais measures text with the font
    // fontes() sets, and vincular() sets the item count and the line height that the bands use
    // later.
    void fontes();
    void vincular();
    void colunas();
    void dividirDadosAdicionais();

    // Bands; each builder draws the band for a page variant.
    void canhoto(Band& b, bool comBarras);
    void canhotoPaisagem(Band& b);
    void divisao(Band& b);
    void emitente(Band& b, int variante);
    void destinatario(Band& b);
    void local(Band& b, const nfe::TLocal& local, const QString& titulo);
    void fatura(Band& b);
    void duplicatas(Band& b);
    void pagamentos(Band& b);
    // The instalment and payment grids: cells of titled columns, four to a row on the portrait and
    // five on the landscape, the frame growing a row at a time.
    struct CelulaDaGrade
    {
        // x counts from the start of the cell's group, not of the band; gradeDeCelulas adds the
        // group's own offset. The cells of a group must fit its step, 185 on the portrait and 193
        // on the landscape.
        double x, largura;
        QString titulo, nome;
        Qt::Alignment alinhamento;
    };
    struct GradeDeCelulas
    {
        // maximoRetrato limits the portrait alone. The landscape stops at 15, three rows of five,
        // for both grids.
        int quantidade, maximoRetrato;
        QString tituloRetrato, titulo, tituloCurto;
        std::vector<CelulaDaGrade> celulas;
        // Cells are named from 1 (instalments) or 0 (payments), as the forms name them.
        int primeiroSufixo;
        // Called with the zero-based index of the entry, below the capped count, and returns the
        // texts in the order of celulas. A list shorter than celulas leaves the remaining cells
        // blank.
        std::function<QStringList(int)> valores;
    };
    void gradeDeCelulas(Band& b, const GradeDeCelulas& grade);
    void imposto(Band& b);
    void transporte(Band& b);
    void faixaCancelada(Band& b, int variante);
    void avisoContingencia(Band& b, int variante);
    void cabecalhoItens(Band& b, int variante);
    void itens(Band& b, int variante);
    void infAdItem(Band& b, int variante);
    void fechamentoItens(Band& b, int variante);
    void continuacao(Band& b, int variante);
    void issqn(Band& b);
    void dadosAdicionais(Band& b);

    // A band whose later pages differ from page 1: both forms are built and swapped as it lands.
    void porPagina(Band& b, void (DanfePagina::*construir)(Band&, int));
    // On continuous forms what the form carries printed is not drawn again.
    void ocultarPreImpressos(std::vector<ReportElement>& elementos) const
    {
        // The "pre:" prefix is the sole mark of what a continuous form already carries. Elements
        // are hidden, not removed, so positions and band heights stay the same on plain paper and
        // on the form.
        if (!danfe_.FormularioContinuo)
            return;
        for (ReportElement& e : elementos)
            if (e.name.startsWith(QLatin1String("pre:")))
                e.visible = false;
    }
    // Must run after the bands are in the report, because it places the image by summing the
    // heights of the headers above the items and of the footers below them.
    void marcaDagua(report::Report& r);
    // The text of one item column for the item at `i`.
    QString valorItem(const QString& chave, int i) const;
    double alturaCabecalhoAntesDosItens(int pagina, const report::Report& r) const;
    // The title of a boxed band: a line above it (portrait), or rotated at its left, where the band
    // stands on page 1 (landscape: a line break splits it).
    // The rotated title stands `recuo` below the box's top and is `encurtar` shorter than it.
    double tituloBanda(Band& b, const QString& retrato, const QString& paisagem, double altura,
                       double recuo = 1, double encurtar = 3);
    // Each field's title stands `recuoTitulo` and its value `recuoValor` right of the field's left
    // line; the value ends 3 before the next.
    void campos(Band& b, double y, double altura, const std::vector<Campo>& campos, double dx = 0,
                double recuoTitulo = 2, double recuoValor = 3);
    ReportElement valor(const QRectF& r, const QString& texto, int alinhamento,
                        const QString& nome = {}) const;
    ReportElement pre(ReportElement e) const
    {
        // The prefix goes in front of the name the element already has, so code looking an element
        // up by its exact name must allow for it.
        e.name = QStringLiteral("pre:") + e.name;
        return e;
    }

    // The 57 of the stub's panel plus the 16 of the cutting strip, whose dashed line runs in its
    // middle: with the stub at the left the line stands at 57 + 8 = 65 and the form starts at 73.
    static constexpr double kLarguraCanhotoPaisagem = 73;
    // The height of the access key's bars in the header (and in the stub that repeats them).
    static constexpr double kAlturaBarrasChave = 38;
    bool paisagem_;
    // Width of the form without the stub. Montar sets it to 742 or 998, and H_ to the configured
    // height of a common row, before anything is measured or drawn.
    double W_ = 742;
    double H_ = 30;

    QFont fTitulo_, fValor_, fConsulta_, fItem_, fInfo_, fBanda_, fEmitente_, fEndereco_, fCanhoto_, fStatus_;

    // Binding.
    QString chave_, chaveFormatada_, numero_, serie_;
    QImage logo_, marcaDagua_;
    bool temLogo_ = false;
    QString xMotivo_;
    // Decides whether the status strip exists as a band, while textoFaixa_ holds its words. The
    // text can be set with the flag off: a note cancelled by its status code on the landscape has
    // the text but no strip.
    bool faixaCancelada_ = false;
    QString textoFaixa_;
    // Title and value are hidden separately, but emitente draws the box in either case so that the
    // row keeps its frame.
    bool tituloProtocoloVisivel_ = true, valorProtocoloVisivel_ = true;
    QString tituloProtocolo_ = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), valorProtocolo_;
    bool homologacaoVisivel_ = false;
    QString textoHomologacao_;
    bool consulta1_ = false, consulta2_ = false, consulta3_ = false;
    // Set for the emission types whose contingency data is printed as a second bar code in the key
    // box. Those types leave the three consulta flags off, because the bars and the consultation
    // text use the same place.
    bool barrasContingencia_ = false;
    QString dadosContingencia_;
    bool avisoContingenciaVisivel_ = false;
    QString textoAvisoContingencia_, textoEntradaContingencia_;
    bool descontoVisivel_ = true;
    // The landscape's total column shows the discount and the discount column the net total.
    bool totalLiquido_ = false;
    // Kept from left to right. The builders skip the divider of the first entry, and the shared
    // rate title counts on "aicms" coming just before "aipi".
    std::vector<ColunaItem> colunas_;
    double divisorCodigo_ = 0, divisorNCM_ = 0;
    QString dadosAdicionaisVisiveis_, continuacao_;
    // In the fixed mode 120 is both the height of the memo and the limit at which its text is cut.
    // When the box may expand, dividirDadosAdicionais raises it to the measured height, never
    // below 120.
    double alturaMemoAdicionais_ = 120, alturaItem_ = 12;
    int itens_ = 0;
    bool issqnVisivel_ = false;
};

void DanfePagina::fontes()
{
    const TFonte& f = danfe_.Fonte;
    const bool courier = f.Nome == nfCourierNew;
    const QString familia = f.Familia();
    // Courier's letters are wider, so the value, consultation and stub fonts lose a point. With
    // TamanhoFonteDemaisCampos at 8 the values come out at 8 on the portrait and 9 on the
    // landscape, or at 7 and 8 in Courier.
    const double menos = courier ? 1 : 0;
    fTitulo_ = im::Fonte(familia, 5.25);
    fValor_ =
        im::Fonte(familia, (paisagem_ ? f.TamanhoFonteDemaisCampos + 1 : f.TamanhoFonteDemaisCampos) - menos,
                  f.Negrito);
    fConsulta_ = im::Fonte(familia, 6 - menos);
    // The item lines don't follow the chosen family or sizes: the column widths are fixed numbers,
    // so their font is fixed too.
    fItem_ = im::Fonte(QStringLiteral("Arial"), 6);
    fInfo_ = im::Fonte(courier ? familia : QStringLiteral("Times New Roman"),
                       f.TamanhoFonteInformacoesComplementares);
    fBanda_ = im::Fonte(familia, 6, true);
    fEmitente_ = im::Fonte(familia, f.TamanhoFonteRazaoSocial, true);
    fEndereco_ = im::Fonte(familia, f.TamanhoFonteEndereco > 0 ? f.TamanhoFonteEndereco : 7);
    fCanhoto_ = im::Fonte(familia, 6 - menos);
    fStatus_ = im::Fonte(familia, 14, true);
}

ReportElement DanfePagina::valor(const QRectF& r, const QString& texto, int alinhamento,
                                 const QString& nome) const
{
    // Only a left-aligned field is narrowed, since its text starts at the same point whatever the
    // width. Narrowing a right-aligned or centred one would move its text. The mask is needed
    // because callers also pass vertical flags, and the floor of 1 keeps a very narrow field from
    // getting a width of zero or less.
    QRectF area = r;
    // A PDF renders the value fields a little wider than the printer does.
    if ((alinhamento & Qt::AlignHorizontal_Mask) == Qt::AlignLeft)
        area.setWidth(std::max(1.0, area.width() - CorrecaoLarguraPDF));
    return im::Texto(area, texto, fValor_, alinhamento | Qt::AlignBottom, nome);
}

void DanfePagina::campos(Band& b, double y, double altura, const std::vector<Campo>& lista, double dx,
                         double recuoTitulo, double recuoValor)
{
    // The title takes 8 from y + 1 and the value runs from y + 9 to 1 above the bottom of the
    // frame: in a row 30 high, from 9 to 29. The height must therefore exceed 10, or nothing is
    // left for the value.
    for (const Campo& c : lista) {
        const QRectF frame(dx + c.x, y, c.largura, altura);
        b.add(im::Caixa(frame));
        b.add(im::Texto(QRectF(frame.x() + recuoTitulo, y + 1, c.largura - recuoTitulo - 2, 8), c.titulo,
                        fTitulo_, Qt::AlignLeft | Qt::AlignTop));
        b.add(valor(QRectF(frame.x() + recuoValor, y + 9, c.largura - recuoValor - 3, altura - 10), c.valor,
                    c.alinhamento | Qt::AlignBottom));
    }
}

double DanfePagina::tituloBanda(Band& b, const QString& retrato, const QString& paisagem, double altura,
                                double recuo, double encurtar)
{
    // The 11 and the 0 returned are the top of the box under the title. The builders in this class
    // work out the same pair themselves as topo, so a change to the title's height has to be made
    // in both places.
    if (!paisagem_) {
        b.add(im::Texto(QRectF(0, 0, W_, 10), retrato, fBanda_, Qt::AlignLeft | Qt::AlignVCenter));
        return 11;
    }
    // On its side at the left of the box, reading upwards.
    ReportElement e = im::Texto(QRectF(0, 0, altura - encurtar, 22), paisagem, fBanda_, Qt::AlignCenter);
    // The font is fitted while the rectangle still lies flat, with its width being the length the
    // title may run. Only then is it turned and its centre moved. A box 91 high gives a title 88
    // long centred at 1 + 44 = 45 down, in a frame 24 wide; the fields start at 26.
    TDFeReportFortes::DiminuirFonteSeNecessario(e, 4);
    e.rotation = -90;
    e.rect.moveCenter(QPointF(12 + x0(1), recuo + (altura - encurtar) / 2));
    b.add(e);
    b.add(im::Caixa(QRectF(x0(1), 0, 24, altura)));
    return 0;
}

void DanfePagina::porPagina(Band& b, void (DanfePagina::*construir)(Band&, int))
{
    // Building both forms up front leaves nothing to compute as the band lands: the handler just
    // picks a list. It replaces the whole list each time, so an element added to the band
    // afterwards would be lost, and a change made to an element on one page doesn't carry over to
    // the next.
    Band primeira, seguintes;
    (this->*construir)(primeira, 1);
    (this->*construir)(seguintes, 2);
    ocultarPreImpressos(primeira.elements);
    ocultarPreImpressos(seguintes.elements);
    // The height is page 1's for both forms, so a builder used here must give the same height for
    // either variant. The height of the second form is dropped.
    b.height = primeira.height;
    b.elements = primeira.elements;
    auto p1 = std::make_shared<std::vector<ReportElement>>(std::move(primeira.elements));
    auto p2 = std::make_shared<std::vector<ReportElement>>(std::move(seguintes.elements));
    b.onPlace = [p1, p2](Band& banda, int pagina) { banda.elements = pagina == 1 ? *p1 : *p2; };
}

// ---- binding ----------------------------------------------------------------------------------

void DanfePagina::vincular()
{
    const nfe::TIde& ide = nota_.Ide;
    const nfe::TProcNFe& prot = nota_.procNFe;
    chave_ = ChaveDoId(QsPagina(nota_.infNFe.Id));
    chaveFormatada_ = FormatarChaveAcesso(chave_);
    numero_ = QStringLiteral("Nº ") + danfe_.NumeroNota(ide.nNF);
    // The portrait pads the series to three digits and the landscape doesn't: series 1 prints as
    // "SÉRIE 001" on the one and "SÉRIE 1" on the other.
    serie_ = QStringLiteral("SÉRIE ") +
             (paisagem_ ? QString::number(ide.serie)
                        : QString::number(ide.serie).rightJustified(3, QLatin1Char('0')));

    temLogo_ = TDFeReportFortes::CarregarLogo(logo_, danfe_.Logo);
    if (!danfe_.MarcadAgua.isEmpty() && QFile::exists(danfe_.MarcadAgua))
        marcaDagua_.load(danfe_.MarcadAgua);

    // Homologation notice, then the status of the note.
    homologacaoVisivel_ = ide.tpAmb == taHomologacao;
    // The default wording. It shows only if homologacaoVisivel_ is set, and the portrait replaces
    // it below for a note that was never answered, which also turns the notice on outside the
    // homologation environment.
    textoHomologacao_ = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL");
    const int cStat = prot.cStat;
    // The order of the tests matters. A cancellation stated by the caller wins over whatever
    // status the note carries, so the strip also appears for a note whose stored protocol still
    // says authorised.
    if (danfe_.Cancelada) {
        faixaCancelada_ = true;
        xMotivo_ = textoFaixa_ = QStringLiteral("NF-e CANCELADA");
    } else if (cStat <= 0) {
        // Only these two types are reported as not sent. An unanswered note of a contingency type
        // keeps its protocol field, which the switch below may fill with the contingency data or
        // the registration number.
        if (ide.tpEmis == teNormal || ide.tpEmis == teSCAN) {
            xMotivo_ = QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ");
            tituloProtocoloVisivel_ = valorProtocoloVisivel_ = false;
            if (!paisagem_) {
                homologacaoVisivel_ = true;
                textoHomologacao_ = QStringLiteral("NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL");
            }
        }
    } else if (cStat == 100) {
        xMotivo_.clear();
    } else if (TZEDiNFe::CStatDeCancelamento(cStat)) {
        // The words go to both xMotivo_, printed in the key box, and textoFaixa_, printed in the
        // strip; the flag alone decides whether the strip is drawn as well.
        xMotivo_ = textoFaixa_ = QStringLiteral("NF-e CANCELADA");
        // The landscape names the cancellation in the key box only.
        faixaCancelada_ = !paisagem_;
    } else if (cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302) {
        xMotivo_ = textoFaixa_ = QStringLiteral("NF-e DENEGADA");
        faixaCancelada_ = true;
    } else {
        // A status with no case above prints the reason that came with the answer, and the
        // protocol box stays empty.
        xMotivo_ = QsPagina(prot.xMotivo);
        tituloProtocoloVisivel_ = valorProtocoloVisivel_ = false;
    }

    // Protocol and contingency data by emission type.
    const QString protocoloNota =
        DataHoraPagina(prot.dhRecbto).isEmpty()
            ? QsPagina(prot.nProt)
            : QsPagina(prot.nProt) + QLatin1Char(' ') + DataHoraPagina(prot.dhRecbto);
    // Both flags come from the emission type alone. The DPEC case below narrows the notice
    // further, dropping it once the note has a protocol.
    barrasContingencia_ = ide.tpEmis == teContingencia || ide.tpEmis == teFSDA;
    avisoContingenciaVisivel_ = ide.tpEmis != teNormal;
    textoAvisoContingencia_ =
        QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos");
    // Runs after the status tests and doesn't touch the visibility flags of the protocol. A value
    // set here for a note already marked as not sent or refused is therefore kept but not printed.
    switch (ide.tpEmis) {
    case teContingencia:
    case teFSDA:
        tituloProtocolo_ = QStringLiteral("DADOS DA NF-E");
        // The contingency data needs the linked component. Without one the string stays empty, and
        // emitente then leaves out the second bar code instead of drawing bars for nothing.
        if (danfe_.ZEDiNFe())
            dadosContingencia_ = danfe_.ZEDiNFe()->DadosContingenciaDANFE(nota_);
        valorProtocolo_ = FormatarChaveAcesso(dadosContingencia_);
        break;
    case teDPEC:
        consulta1_ = consulta2_ = true;
        // A DPEC note without a protocol is still in contingency: it shows the notice and the
        // registration number given in danfe_.Protocolo. Once nProt is filled, the notice goes
        // away and the ordinary title and protocol return.
        avisoContingenciaVisivel_ = prot.nProt.empty();
        if (avisoContingenciaVisivel_) {
            textoAvisoContingencia_ = QStringLiteral(
                "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
            tituloProtocolo_ = QStringLiteral("NÚMERO DE REGISTRO DO EPEC");
            valorProtocolo_ = danfe_.Protocolo;
        } else {
            valorProtocolo_ = protocoloNota;
        }
        break;
    case teOffLine:
        break;
    default:
        // The three consultation lines appear only once there is an answer. A protocol set on the
        // report object takes precedence over the note's own, which is used with its receipt time
        // when the former is empty.
        consulta1_ = consulta2_ = consulta3_ = cStat > 0;
        valorProtocolo_ = danfe_.Protocolo.isEmpty() ? protocoloNota : danfe_.Protocolo;
        break;
    }
    // Needs both the time and the reason. With either missing the text stays empty and
    // avisoContingencia prints its first line alone.
    if (!ide.dhCont.vazia() && !ide.xJust.empty())
        textoEntradaContingencia_ = QStringLiteral("Data / Hora da entrada em contingência: ") +
                                    DataHoraPagina(ide.dhCont) + QStringLiteral(" Motivo contingência: ") +
                                    QsPagina(ide.xJust);

    itens_ = int(nota_.Det.Count());
    // The configured spacing counts only above a threshold. On the landscape in a font other than
    // Courier, 13 still gives lines of 11 while 14 gives 14; on the portrait 12 or less gives 12
    // and 13 gives 13.
    alturaItem_ =
        paisagem_
            ? std::max<double>(danfe_.Fonte.Nome == nfCourierNew ? 10 : 11,
                               danfe_.EspacoEntreProdutos > (danfe_.Fonte.Nome == nfCourierNew ? 12 : 13)
                                   ? danfe_.EspacoEntreProdutos
                                   : 0)
            : (danfe_.EspacoEntreProdutos >= 13 ? danfe_.EspacoEntreProdutos : 12);
    const nfe::TISSQNtot& iss = nota_.Total.ISSQNtot;
    // Unless the option forces it, the box needs both a positive sum of services, base and tax and
    // a municipal registration of the emitter. A note of goods alone thus leaves the footer's room
    // to the items.
    issqnVisivel_ =
        danfe_.ExibeDadosISSQN || ((iss.vServ + iss.vBC + iss.vISS).positivo() && !nota_.Emit.IM.empty());
}

void DanfePagina::colunas()
{
    const double lcp = danfe_.LarguraCodProd;
    // Decided once from the discount of the whole note, not item by item, so the column is there
    // for the entire table or not at all.
    descontoVisivel_ = danfe_.DescontoAcrescimoVisivel(nota_.Total.ICMSTot.vDesc);
    const bool simples = nota_.Emit.CRT == nfe::crtSimplesNacional || nota_.Emit.CRT == nfe::crtMEI;
    const QStringList cst = simples ? QStringList{QStringLiteral("CSOSN"), QStringLiteral("/ CST")}
                                    : QStringList{QStringLiteral("CST")};
    // The portrait prints each item's total and discount as they stand in the note, under the titles
    // "VALOR TOTAL" and "DESCONTO"; only the landscape shows the discount as a percentage or the
    // total net of it.
    QStringList desconto{QStringLiteral("DESCONTO")};
    QStringList total{QStringLiteral("VALOR"), QStringLiteral("TOTAL")};
    // The order of the next steps matters. The percentage option switches the net total off in
    // danfe_ first, and only then is totalLiquido_ derived, so a percentage and a net total can't
    // be printed together.
    if (paisagem_) {
        desconto = QStringList{danfe_.ImprimeDescPorPercentual ? QStringLiteral("PERC.(%)")
                                                               : QStringLiteral("VALOR"),
                               QStringLiteral("DESCONTO")};
        // A discount shown as a percentage cannot be taken off the total.
        if (danfe_.ImprimeDescPorPercentual)
            danfe_.ImprimeTotalLiquido = false;
        // Without the discount column there is no net column beside the discount: the total
        // keeps the item's total rather than losing it.
        totalLiquido_ = danfe_.ImprimeTotalLiquido && descontoVisivel_;
        // In this mode the two columns swap their meaning, and valorItem follows the same flag. An
        // item of 100.00 with a discount of 10.00 prints 10.00 under "DESCONTO" and 90.00 under
        // "VALOR LÍQUIDO".
        if (totalLiquido_) {
            total = QStringList{QStringLiteral("DESCONTO")};
            desconto[1] = QStringLiteral("LÍQUIDO");
        }
    }
    const bool totalLiquido = totalLiquido_;
    const int dir = Qt::AlignRight, esq = Qt::AlignLeft, centro = Qt::AlignHCenter;
    if (!paisagem_) {
        // With a code width of 54 the divider stands at 56 and the description starts at 58. Its
        // title is 240 - 56 - 3 = 181 wide and its value 240 - 56 - 24 = 160. Widening the code
        // column takes its room from the description, since the columns from the NCM on are fixed.
        divisorCodigo_ = lcp + 2;
        divisorNCM_ = 240;
        colunas_ = {
            {"codigo", 1, lcp, {}, esq},
            // The title as wide as the gap between its dividers less 3, the value less 24.
            {"descricao",
             divisorCodigo_ + 2,
             divisorNCM_ - divisorCodigo_ - 3,
             {},
             esq,
             divisorNCM_ - divisorCodigo_ - 24},
            {"ncm", 242, 38, {QStringLiteral("NCM / SH")}, centro},
            {"cst", 284, 22, cst, centro},
            {"cfop", 308, 21, {QStringLiteral("CFOP")}, esq},
            {"unidade", 331, 27, {QStringLiteral("UNID.")}, esq},
            {"quantidade", 359, 45, {}, dir},
            // Its divider at 404, 1 before it.
            {"unitario", 405, 50, {}, dir, -1, 1},
            {"total", 455, 52, total, dir},
            {"desconto", 509, 44, desconto, dir},
            {"bcicms", 556, 52, {QStringLiteral("BASE"), QStringLiteral("CÁLC. ICMS")}, dir},
            {"vicms", 611, 38, {QStringLiteral("VALOR"), QStringLiteral("I.C.M.S.")}, dir},
            {"vipi", 652, 37, {QStringLiteral("VALOR"), QStringLiteral("I.P.I.")}, dir},
            {"aicms", 692, 22, {QStringLiteral("ALÍQUOTAS"), QStringLiteral("ICMS")}, dir},
            {"aipi", 716, 22, {QStringLiteral("ALÍQUOTAS"), QStringLiteral("IPI")}, dir},
        };
    } else {
        // The right panel starts 1 after the 363-wide left one.
        const double r = 364;
        divisorCodigo_ = lcp + 2;
        // With the EAN column its divider stands 2 after its 70 wide value (as the code's stands 2
        // after the code), and the description 2 after that divider.
        const double inicioDescricao = danfe_.ExibeEAN() ? divisorCodigo_ + 76 : divisorCodigo_ + 2;
        // Also the test for which columns move on later pages: those starting at this point, less
        // 1, or further right are shifted by extra(). The description must start left of it.
        divisorNCM_ = r;
        colunas_ = {{"codigo", 2, lcp, {}, esq}};
        if (danfe_.ExibeEAN())
            colunas_.push_back({"ean", divisorCodigo_ + 2, 70, {QStringLiteral("EAN")}, esq});
        // With a code width of 54 and the EAN, the description starts at 56 + 76 = 132 and its
        // value is 362 - 130 - 24 = 208 wide. Without the EAN it starts at 58 and is 282 wide.
        // Both values end at 340.
        colunas_.insert(
            colunas_.end(),
            {
                // The gap from the description's divider to the NCM's (2 before the right
                // panel): the title as wide as it less 3, the value less 24, so the value ends at
                // the same place with or without the EAN.
                {"descricao",
                 inicioDescricao,
                 (r - 2) - (inicioDescricao - 2) - 3,
                 {},
                 esq,
                 (r - 2) - (inicioDescricao - 2) - 24},
                {"ncm", r + 0, 42, {QStringLiteral("NCM / SH")}, centro},
                {"cst", r + 48, 22, cst, centro},
                {"cfop", r + 72, 22, {QStringLiteral("CFOP")}, esq},
                {"unidade", r + 97, 25, {QStringLiteral("UNID.")}, esq},
                {"quantidade", r + 128, 51, {}, dir},
                {"unitario", r + 182, 62, {}, dir},
                // Its divider at 244, 3 before it.
                {"total", r + 247, 43, total, dir, -1, 3},
                {"desconto", r + 295, 53, desconto, dir},
                {"bcicms", r + 351, 56, {QStringLiteral("BASE"), QStringLiteral("CÁLC. ICMS")}, dir},
                {"vicms", r + 409, 38, {QStringLiteral("VALOR"), QStringLiteral("I.C.M.S.")}, dir},
                {"bcst", r + 449, 50, {QStringLiteral("BASE CALC"), QStringLiteral("ICMS S.T.")}, dir},
                {"vst", r + 501, 40, {QStringLiteral("VALOR"), QStringLiteral("ICMS S.T.")}, dir},
                {"vipi", r + 543, 38, {QStringLiteral("VALOR"), QStringLiteral("I.P.I.")}, dir},
                {"aicms", r + 582, 24, {QStringLiteral("ALÍQUOTAS"), QStringLiteral("ICMS")}, dir},
                {"aipi", r + 608, 24, {QStringLiteral("ALÍQUOTAS"), QStringLiteral("IPI")}, dir},
            });
    }
    // Gives a pointer into colunas_, so the result holds only until the vector changes. The lookup
    // compares the text of the keys, not their addresses.
    auto coluna = [this](const char* chave) -> ColunaItem* {
        for (ColunaItem& c : colunas_)
            if (qstrcmp(c.chave, chave) == 0)
                return &c;
        return nullptr;
    };
    ColunaItem& qtd = *coluna("quantidade");
    ColunaItem& unit = *coluna("unitario");
    ColunaItem& tot = *coluna("total");
    ColunaItem& desc = *coluna("desconto");
    if (!descontoVisivel_) {
        // Quantity, unit value and total share the discount column's room in three.
        const double inicio = qtd.esquerda, fim = desc.esquerda + desc.largura;
        // The 12 leave room for the gaps between the three. On the portrait the room runs from 359
        // to 553: (194 - 12) / 3 rounds to 61, so quantity starts at 359, unit value at 424 and
        // total at 489. The total takes what is left, 64, which absorbs the rounding.
        const double parte = std::round((fim - inicio - 12) / 3);
        qtd.largura = parte;
        unit.esquerda = qtd.esquerda + qtd.largura + 4;
        unit.largura = parte;
        tot.esquerda = unit.esquerda + unit.largura + 4;
        tot.largura = fim - tot.esquerda;
        qtd.recuoDivisor = unit.recuoDivisor = tot.recuoDivisor = 2;
        // The index comes from the address of the element, so this must be done before anything
        // else alters the vector. The desc reference must not be used after it, as the columns to
        // its right move down one place.
        colunas_.erase(colunas_.begin() + (&desc - colunas_.data()));
    }
    // Looked up again because the vector may just have lost an element. The titles are chosen
    // here, after the widths are final: at 61, 61 and 64 the portrait prints "QUANTIDADE", "VALOR"
    // over "UNITÁRIO", and "VALOR TOTAL" on one line.
    ColunaItem& q = *coluna("quantidade");
    ColunaItem& u = *coluna("unitario");
    ColunaItem& t = *coluna("total");
    q.titulo = {q.largura < 48 ? QStringLiteral("QUANT.") : QStringLiteral("QUANTIDADE")};
    u.titulo = u.largura < 62 ? QStringList{QStringLiteral("VALOR"), QStringLiteral("UNITÁRIO")}
                              : QStringList{QStringLiteral("VALOR UNITÁRIO")};
    if (!totalLiquido)
        t.titulo = t.largura < 53 ? QStringList{QStringLiteral("VALOR"), QStringLiteral("TOTAL")}
                                  : QStringList{QStringLiteral("VALOR TOTAL")};
    // The code's width is an option, so its title has a short and a long form; from 114 on the
    // long one is used. The description, which shrinks as the code grows, does the same at 73.
    ColunaItem& cod = *coluna("codigo");
    cod.titulo = {cod.largura < 114 ? QStringLiteral("CÓDIGO DO PROD. / SERV.")
                                    : QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO")};
    ColunaItem& d = *coluna("descricao");
    d.titulo = {d.largura < 73 ? QStringLiteral("DESCR. PROD. / SERV.")
                               : QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO")};
}

void DanfePagina::dividirDadosAdicionais()
{
    const QString texto = danfe_.DadosAdicionais(nota_);
    // Must equal the width of the memo drawn by dadosAdicionais, which adds 12 for the frame and
    // takes them off again for the text. If the two differ, the text wraps differently from how it
    // was measured and the cut falls in the wrong place.
    const double largura = paisagem_ ? 683 : 458;
    const QFontMetricsF medida(fInfo_, &report::MeasureDevice());
    // The rectangle is as good as endless downwards, so the result is the full height of the
    // wrapped text and not one clipped to a box. The metrics are taken on the report's measuring
    // device, not on the screen.
    auto altura = [&](const QString& t) {
        return medida.boundingRect(QRectF(0, 0, largura, 1e6), Qt::TextWordWrap | Qt::AlignLeft, t).height();
    };
    // With expansion on nothing is carried over: the memo takes the height of the whole text and
    // continuacao_ stays empty, so no continuation band is made.
    if (danfe_.ExpandirDadosAdicionaisAuto) {
        dadosAdicionaisVisiveis_ = texto;
        alturaMemoAdicionais_ = std::max(120.0, altura(texto));
        return;
    }
    if (altura(texto) <= alturaMemoAdicionais_) {
        dadosAdicionaisVisiveis_ = texto;
        return;
    }
    // The longest start that fits, cut just before a blank or a line break; the rest continues
    // on the next page from the word where it was cut.
    std::vector<qsizetype> cortes;
    // Cutting only at blanks and line breaks keeps words whole. The cut is placed before the
    // blank, which then opens the remaining text and is trimmed away there.
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i] == QLatin1Char(' ') || texto[i] == QLatin1Char('\r') || texto[i] == QLatin1Char('\n'))
            cortes.push_back(i);
    // A binary search over the cuts, resting on a longer start never being lower than a shorter
    // one. baixo is the last cut known to fit, with -1 meaning none so far; alto is the last that
    // still might.
    qsizetype baixo = -1, alto = qsizetype(cortes.size()) - 1;
    while (baixo < alto) {
        // Rounded up so that the range shrinks even when two candidates are left. With five cuts
        // the search tries index 2; if it fits, it tries (2 + 4 + 1) / 2 = 3; if that is too tall,
        // alto drops to 2 and the cut is cortes[2]. Rounding down would try index 2 again for
        // ever.
        const qsizetype meio = (baixo + alto + 1) / 2;
        if (altura(texto.left(cortes[std::size_t(meio)])) <= alturaMemoAdicionais_)
            baixo = meio;
        else
            alto = meio - 1;
    }
    // If not even the text up to the first blank fits, or there is no blank at all, the visible
    // part is empty and the whole text goes to the continuation.
    const qsizetype corte = baixo < 0 ? 0 : cortes[std::size_t(baixo)];
    dadosAdicionaisVisiveis_ = texto.left(corte);
    continuacao_ = texto.mid(corte).trimmed();
}

// ---- stub and header ---------------------------------------------------------------------------

namespace {

// The stub's texts: the receipt line with the emitter's name, and the note's summary.
struct TextosCanhoto
{
    QString recebemos, resumo;
    bool comResumo;
};

TextosCanhoto TextosDoCanhoto(const nfe::TNFe& nota, const TZEDiNFeDANFeRL& danfe)
{
    TextosCanhoto t;
    t.recebemos =
        QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO")
            .arg(QsPagina(nota.Emit.xNome));
    // The summary is composed whether or not it is wanted; canhoto looks at this flag both to
    // print it and to make the stub taller.
    t.comResumo = danfe.ExibeResumoCanhoto;
    if (!danfe.TextoResumoCanhoto.isEmpty())
        t.resumo = danfe.TextoResumoCanhoto;
    else
        t.resumo = QStringLiteral("EMISSÃO: ") + QsPagina(nota.Ide.dEmi.dataBr()) +
                   QStringLiteral("  -  DEST. / REM.: ") + QsPagina(nota.Dest.xNome) +
                   QStringLiteral("  -  VALOR TOTAL: R$ ") +
                   TZEDiDFeDANFeReport::Dinheiro(nota.Total.ICMSTot.vNF);
    return t;
}

// Turns an element laid out on a horizontal stub `comprimento` long into the same element on a
// vertical stub read from the bottom up.
ReportElement Girar(ReportElement e, double comprimento, double x)
{
    const QRectF r = e.rect;
    switch (e.kind) {
    case report::ElementKind::Text: {
        // A text keeps its own width and height and is turned about its centre, so only the centre
        // has to be found. A text of 100 by 12 at (2, 1) on a 742-long stub gets its centre at x +
        // 7 and 742 - 52 = 690 down: what was at the left ends up at the bottom.
        const QPointF centro(x + r.y() + r.height() / 2, comprimento - (r.x() + r.width() / 2));
        e.rect = QRectF(centro.x() - r.width() / 2, centro.y() - r.height() / 2, r.width(), r.height());
        e.rotation = -90;
        break;
    }
    case report::ElementKind::Line:
        // Lines and boxes aren't rotated; their rectangle is rewritten with width and height
        // exchanged. The box at 0, 600 long and 50 tall, becomes 50 wide and 600 tall starting at
        // 742 - 600 = 142, and the box to its right ends up above it.
        e.rect = QRectF(x + r.y(), comprimento - r.x() - r.width(), r.height(), r.width());
        break;
    default:
        e.rect = QRectF(x + r.y(), comprimento - r.x() - r.width(), r.height(), r.width());
        break;
    }
    return e;
}

} // namespace

void DanfePagina::canhoto(Band& b, bool comBarras)
{
    const TextosCanhoto t = TextosDoCanhoto(nota_, danfe_);
    // The landscape lays its stub out 742 long as well, although its form is 998 wide, because
    // canhotoPaisagem then stands it on its side. The same 742 is the length handed to Girar.
    const double largura = paisagem_ ? 742 : W_;
    if (!comBarras) {
        const double divisor = t.comResumo ? 25 : 15;
        // With the summary the divider is at 25 and the stub 50 high, without it 15 and 40. The
        // signature frame ends at 600, leaving 2 of gap and the 140 of the number box. Number and
        // series aren't marked as pre-printed, since they change with the note and print on
        // continuous forms too.
        const double altura = divisor + 25, direita = largura - 142;
        b.add(pre(im::Caixa(QRectF(0, 0, direita, altura), QStringLiteral("moldura"))));
        b.add(pre(im::Memo(QRectF(2, 1, direita - 4, 12), t.recebemos, fCanhoto_)));
        if (t.comResumo)
            b.add(pre(im::Texto(QRectF(2, 13, direita - 4, 10), t.resumo, fCanhoto_,
                                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("resumo"))));
        b.add(pre(im::LinhaH(0, divisor, direita)));
        b.add(pre(im::LinhaV(120, divisor, altura - divisor)));
        b.add(
            pre(im::Texto(QRectF(2, divisor + 3, 116, 8), QStringLiteral("DATA DE RECEBIMENTO"), fTitulo_)));
        b.add(pre(im::Texto(QRectF(124, divisor + 3, direita - 128, 8),
                            QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), fTitulo_)));
        b.add(pre(im::Caixa(QRectF(direita + 2, 0, 140, altura))));
        b.add(pre(im::Texto(QRectF(direita + 2, 2, 140, 14), QStringLiteral("NF-e"),
                            im::Fonte(fValor_.family(), 11, true), Qt::AlignCenter)));
        b.add(im::Texto(QRectF(direita + 2, 18, 140, 12), numero_, fValor_, Qt::AlignCenter,
                        QStringLiteral("numero")));
        b.add(im::Texto(QRectF(direita + 2, 32, 140, 12), serie_, fValor_, Qt::AlignCenter,
                        QStringLiteral("serie")));
        b.height = altura + 4;
        return;
    }
    // The stub with the key's bar code beside the signature.
    const double altura = t.comResumo ? 85 : 65;
    const double divisor = t.comResumo ? 16 + 20 : 16 + 10;
    // Centres the line of the number in the taller upper part: with the summary the divider is at
    // 36, so it stands at 18 - 5 = 13.
    const double linhaNumero = t.comResumo ? std::round(divisor / 2) - 5 : 1;
    b.add(pre(im::Caixa(QRectF(0, 0, largura, altura))));
    b.add(pre(im::Memo(QRectF(2, 1, 440, 14), t.recebemos, fCanhoto_)));
    if (t.comResumo)
        b.add(pre(im::Texto(QRectF(2, 16, 440, 10), t.resumo, fCanhoto_, Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("resumo"))));
    // The divider spans the frame; the right-hand one stands 3 left of "NF-e" from top to bottom.
    b.add(pre(im::LinhaH(0, divisor, largura)));
    b.add(pre(im::LinhaV(120, divisor, altura - divisor)));
    b.add(pre(im::LinhaV(447, 0, altura)));
    b.add(pre(im::Texto(QRectF(2, divisor + 1, 116, 8), QStringLiteral("DATA DE RECEBIMENTO"), fTitulo_)));
    b.add(pre(im::Texto(QRectF(124, divisor + 1, 316, 8),
                        QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), fTitulo_)));
    b.add(pre(im::Texto(QRectF(450, linhaNumero, 40, 12), QStringLiteral("NF-e"), fValor_)));
    b.add(im::Texto(QRectF(490, linhaNumero, 110, 12), numero_, fValor_, Qt::AlignLeft | Qt::AlignVCenter));
    b.add(im::Texto(QRectF(600, linhaNumero, 100, 12), serie_, fValor_, Qt::AlignLeft | Qt::AlignVCenter));
    // The key's bars again, 3 below the divider and 3 right of the right-hand one, as tall as the
    // header's as far as the frame holds them.
    const double topoBarras = divisor + 3;
    // The limits keep the bars within the frame. With the summary they start at 39 and have their
    // full 38 of height; without it they start at 29 in a frame of 65, leaving 65 - 29 - 2 = 34.
    // The width is 742 - 453 = 289.
    b.add(im::Barras(QRectF(450, topoBarras, std::min(290.0, largura - 453),
                            std::min(kAlturaBarrasChave, altura - topoBarras - 2)),
                     chave_, QStringLiteral("barrasCanhoto")));
    b.height = altura + 3;
}

void DanfePagina::canhotoPaisagem(Band& b)
{
    // The portrait stub, stood on its side at the stub's place, and the cutting strip beside it.
    Band deitado;
    // Built in a band of its own that is used only as a list of elements and then thrown away. The
    // landscape takes the plain stub whatever layout was chosen, without the bar code.
    canhoto(deitado, false);
    const bool rodape = danfe_.PosCanhoto == prRodape;
    const double xCanhoto = rodape ? W_ + 16 : 0, xDivisao = rodape ? W_ : 57;
    for (ReportElement e : deitado.elements) {
        // The 742-long stub fills the 57-wide panel: its rows are 57 / height tall.
        b.add(Girar(std::move(e), 742, xCanhoto));
    }
    // Named with the prefix directly, so it is hidden on continuous forms like the parts marked
    // through pre(). With the stub at the right the strip begins at W_, and with it at the left at
    // 57.
    ReportElement corte = im::LinhaV(xDivisao + 8, 0, 742, false, QStringLiteral("pre:corte"));
    corte.pen.setStyle(Qt::DashLine);
    b.add(corte);
}

void DanfePagina::divisao(Band& b)
{
    ReportElement corte = im::LinhaH(0, 8, W_, QStringLiteral("pre:corte"));
    corte.pen.setStyle(Qt::DashLine);
    b.add(corte);
    b.height = 16;
}

void DanfePagina::emitente(Band& b, int variante)
{
    const double dx = x0(variante), ex = extra(variante);
    const double alturaCaixa = 118;
    const nfe::TEmit& emi = nota_.Emit;
    const nfe::TenderEmit& end = emi.EnderEmit;
    if (paisagem_ && variante == 1)
        canhotoPaisagem(b);

    // Emitter box: logo, name and address.
    b.add(pre(im::Caixa(QRectF(dx, 0, 300, alturaCaixa))));
    b.add(pre(im::Texto(QRectF(dx + 2, 1, 296, 8), QStringLiteral("IDENTIFICAÇAO DO EMITENTE"), fTitulo_)));
    // One dimension is enough to count as an explicit size. The portrait then lays out logo, name
    // and address from the configured values; the landscape ignores them apart from the texts that
    // depend on orientation.
    const bool tamanhoExplicito = danfe_.TamanhoLogoHeight != 0 || danfe_.TamanhoLogoWidth != 0;
    QString endereco;
    if (!tamanhoExplicito || paisagem_) {
        QString linha1 = QsPagina(end.xLgr).trimmed();
        // A street number of "0" stands for no number and is left out together with its comma.
        // destinatario and local treat it the same way.
        if (end.nro != "0")
            linha1 += QStringLiteral(", ") + QsPagina(end.nro);
        if (!QsPagina(end.xCpl).trimmed().isEmpty())
            linha1 += QLatin1Char(' ') + QsPagina(end.xCpl).trimmed();
        linha1 += QStringLiteral(" - ") + QsPagina(end.xBairro).trimmed() +
                  (paisagem_ ? QStringLiteral(" CEP:") : QStringLiteral(" - CEP:")) + FormatarCEP(end.CEP) +
                  QStringLiteral(" - ") + QsPagina(end.xMun) + QStringLiteral(" - ") + QsPagina(end.UF);
        QStringList linhas{linha1, QStringLiteral("TEL: ") + FormatarFone(QsPagina(end.fone))};
        if (!danfe_.Site.isEmpty())
            linhas << danfe_.Site;
        if (!danfe_.Email.isEmpty())
            linhas << danfe_.Email;
        endereco = linhas.join(QStringLiteral("\n"));
    } else {
        endereco = QsPagina(end.xLgr) +
                   (end.nro != "0" ? QStringLiteral(", ") + QsPagina(end.nro) : QString()) +
                   QLatin1Char(' ') + QsPagina(end.xCpl) + QStringLiteral(" - ") + QsPagina(end.xBairro) +
                   QStringLiteral(" - ") + QsPagina(end.xMun) + QStringLiteral(" - ") + QsPagina(end.UF) +
                   QStringLiteral(" - ") + FormatarCEP(end.CEP) + QStringLiteral(" - ") +
                   FormatarFone(QsPagina(end.fone)) + QLatin1Char(' ') + danfe_.Site + QLatin1Char(' ') +
                   danfe_.Email;
    }
    const QString nome =
        tamanhoExplicito && !paisagem_ ? QsPagina(emi.xNome) : danfe_.TextoNomeEmitente(emi.xNome, emi.xFant);
    QRectF rNome(dx + 4, 12, 292, 28), rLogo(dx + 4, 42, 88, alturaCaixa - 46),
        rEnd(dx + 96, 42, 200, alturaCaixa - 57);
    // The landscape has one arrangement of its emitter box: the logo's own size plays no part in
    // it, and the expanded logo takes the name's and address's place whenever it is asked for.
    const bool expandido = (paisagem_ || !tamanhoExplicito) && danfe_.ExpandeLogoMarca;
    // Without a logo the address takes the full width under the name instead of keeping to the
    // right of an empty space.
    if (!temLogo_)
        rEnd = QRectF(rNome.x(), 42, rNome.width(), alturaCaixa - 57);
    if (!paisagem_ && tamanhoExplicito) {
        const double lw = danfe_.TamanhoLogoWidth, lh = danfe_.TamanhoLogoHeight;
        if (danfe_.LogoemCima) {
            rLogo = QRectF(dx + (300 - lw) / 2, 3 + danfe_.RecuoLogo, lw, lh);
            // The name and the address follow the height of the logo. With a logo 50 high and no
            // offset it spans 3 to 53, the name 56 to 80, and the address starts at 85 with 118 -
            // 80 - 7 = 31, ending 2 above the frame. The floor of 10 keeps a tall logo from giving
            // the address a negative height.
            rNome = QRectF(dx + 2, rLogo.bottom() + 3, 296, 24);
            rEnd = QRectF(dx + 2, rNome.bottom() + 5, 296, std::max(10.0, alturaCaixa - rNome.bottom() - 7));
        } else {
            rNome = QRectF(dx + 4, 12 + danfe_.RecuoEmpresa, 292, 20);
            rLogo = QRectF(dx + 4, rNome.bottom() + 5 + danfe_.RecuoLogo, lw, lh);
            rEnd = QRectF(rLogo.right() + 5, rNome.bottom() + 5, std::max(10.0, dx + 296 - rLogo.right() - 5),
                          std::max(10.0, alturaCaixa - rNome.bottom() - 7));
        }
        if (danfe_.RecuoEmpresa != 0)
            rNome.translate(0, danfe_.RecuoEmpresa);
        if (danfe_.RecuoEndereco != 0)
            rEnd.translate(0, danfe_.RecuoEndereco);
    } else if (!paisagem_ && danfe_.LogoemCima) {
        // These places are fixed and overlap a little on purpose of the numbers alone: the name's
        // box ends at 86 while the address begins at 80, so a name that fills its box would reach
        // the address.
        rLogo = QRectF(dx + 8, 16, 258, 42);
        rNome = QRectF(dx + 8, 58, 255, 28);
        rEnd = QRectF(dx + 8, 80, 255, 25);
    }
    if (temLogo_) {
        ReportElement logo = im::Imagem(expandido ? QRectF(dx + 2, 14, paisagem_ ? 296 : 268, 101) : rLogo,
                                        logo_, QStringLiteral("logo"));
        if (expandido) {
            TDFeReportFortes::AjustarLogo(logo, danfe_.ExpandeLogoMarcaConfig);
            logo.rect.translate(dx, 0);
            // The portrait's logo on top takes its own place last, the expanded one included
            // (name and address stay hidden).
            if (!paisagem_ && danfe_.LogoemCima)
                logo.rect = rLogo;
        } else if (tamanhoExplicito && !paisagem_) {
            // An explicit size is taken literally: the picture is stretched to the width and
            // height asked for, even if that distorts it.
            logo.pictureAspect = Qt::IgnoreAspectRatio;
        }
        b.add(pre(logo));
    }
    // The expanded logo covers the area of the name and the address, so they aren't drawn under
    // it.
    if (!expandido) {
        b.add(pre(im::Memo(rNome, nome, fEmitente_, false, Qt::AlignHCenter | Qt::AlignVCenter,
                           QStringLiteral("nome"))));
        b.add(pre(im::Memo(rEnd, endereco, fEndereco_, false, Qt::AlignHCenter | Qt::AlignTop,
                           QStringLiteral("endereco"))));
    }

    // DANFE box.
    const double xd = dx + 302;
    b.add(pre(im::Caixa(QRectF(xd, 0, 128, alturaCaixa))));
    b.add(pre(im::Texto(QRectF(xd, 2, 128, 22), QStringLiteral("DANFE"),
                        im::Fonte(fValor_.family(), 14, true), Qt::AlignCenter)));
    b.add(pre(im::Texto(QRectF(xd, 25, 128, 10), QStringLiteral("DOCUMENTO AUXILIAR DA"), fConsulta_,
                        Qt::AlignCenter)));
    b.add(pre(im::Texto(QRectF(xd, 35, 128, 10), QStringLiteral("NOTA FISCAL ELETRÔNICA"), fConsulta_,
                        Qt::AlignCenter)));
    b.add(pre(im::Texto(QRectF(xd + 6, 50, 70, 9), QStringLiteral("0 - ENTRADA"), fConsulta_)));
    b.add(pre(im::Texto(QRectF(xd + 6, 60, 70, 9), QStringLiteral("1 - SAÍDA"), fConsulta_)));
    b.add(pre(im::Caixa(QRectF(xd + 96, 50, 20, 20))));
    b.add(im::Texto(QRectF(xd + 96, 50, 20, 20),
                    nota_.Ide.tpNF == tnSaida ? QStringLiteral("1") : QStringLiteral("0"),
                    im::Fonte(fValor_.family(), 11, true), Qt::AlignCenter, QStringLiteral("entradaSaida")));
    // Courier's wider letters: the number 3 points smaller on the portrait, 2 on the landscape,
    // and 1 lower.
    const bool courier = danfe_.Fonte.Nome == nfCourierNew;
    QFont fNumero = im::Fonte(fValor_.family(), courier ? (paisagem_ ? 7 : 6) : 9, true);
    b.add(im::Texto(QRectF(xd, courier ? 77 : 76, 128, 12), numero_, fNumero, Qt::AlignCenter,
                    QStringLiteral("numero")));
    const QFont fSerie = im::Fonte(fValor_.family(), courier ? 7 : 9, true);
    b.add(im::Texto(QRectF(xd, 89, 128, 11), serie_, fSerie, Qt::AlignCenter, QStringLiteral("serie")));
    b.add(im::Texto(QRectF(xd, 102, 128, 11),
                    (paisagem_ ? QStringLiteral("FL. ") : QStringLiteral("fl. ")) +
                        QStringLiteral("[PAGE]/[PAGES]"),
                    fSerie, Qt::AlignCenter, QStringLiteral("folha")));

    // Key box: the key's bar code, the key, the status of the note and where to consult it.
    const double xc = dx + 432, wc = W_ - 432 + ex;
    // The box takes what the first two leave: 310 wide on the portrait, 566 on the landscape's
    // page 1, and 639 on its later pages, where the stub's room is added.
    b.add(pre(im::Caixa(QRectF(xc, 0, wc, alturaCaixa))));
    b.add(im::Barras(QRectF(xc + 8, 4, wc - 16, kAlturaBarrasChave), chave_, QStringLiteral("barras")));
    b.add(pre(im::LinhaH(xc, 44, wc)));
    b.add(pre(im::Texto(QRectF(xc + 2, 45, wc - 4, 8), QStringLiteral("CHAVE DE ACESSO"), fTitulo_)));
    ReportElement chave = im::Texto(QRectF(xc + 2, 53, wc - 4, 12), chaveFormatada_, fValor_, Qt::AlignCenter,
                                    QStringLiteral("chave"));
    // The key must remain on one line, so its font is reduced to the box instead of the text being
    // wrapped. The narrow portrait box is where this matters most.
    TDFeReportFortes::DiminuirFonteSeNecessario(chave, 5);
    b.add(chave);
    b.add(pre(im::LinhaH(xc, 66, wc)));
    // The status text stands under the bars, never over them: the code stays readable.
    if (!xMotivo_.isEmpty()) {
        ReportElement status = im::Texto(QRectF(xc + 2, 67, wc - 4, 20), xMotivo_, fStatus_, Qt::AlignCenter,
                                         QStringLiteral("xMotivo"));
        TDFeReportFortes::DiminuirFonteSeNecessario(status, 6);
        b.add(status);
    }
    const double yConsulta = 88;
    // Occupies 88 to 114 of a box 118 high, the same place as the consultation lines below. They
    // don't collide because vincular sets no consulta flag for the emission types that have these
    // bars.
    if (barrasContingencia_ && !dadosContingencia_.isEmpty())
        b.add(im::Barras(QRectF(xc + 8, yConsulta, wc - 16, 26), dadosContingencia_,
                         QStringLiteral("barrasFS")));
    if (paisagem_) {
        if (consulta1_)
            b.add(im::Texto(QRectF(xc + 2, yConsulta, wc - 4, 9),
                            QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"),
                            fConsulta_, Qt::AlignCenter));
        if (consulta2_)
            b.add(im::Texto(QRectF(xc + 2, yConsulta + 10, wc - 4, 9),
                            QLatin1String(kPortalNacional) +
                                QStringLiteral(" ou no site da Sefaz autorizadora"),
                            fConsulta_, Qt::AlignCenter));
    } else {
        if (consulta1_)
            b.add(im::Texto(QRectF(xc + 2, yConsulta, wc - 4, 9),
                            QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"),
                            fConsulta_, Qt::AlignCenter));
        if (consulta2_)
            b.add(im::Texto(QRectF(xc + 2, yConsulta + 9, wc - 4, 9), QLatin1String(kPortalNacional),
                            fConsulta_, Qt::AlignCenter));
        if (consulta3_)
            b.add(im::Texto(QRectF(xc + 2, yConsulta + 18, wc - 4, 9),
                            QStringLiteral("ou no site da Sefaz Autorizadora"), fConsulta_, Qt::AlignCenter));
    }

    // Operation nature and protocol; the three registrations.
    const double y = alturaCaixa + 2;
    const double largura = W_ + ex;
    campos(b, y, H_, {{0, 430, QStringLiteral("NATUREZA DE OPERAÇÃO"), QsPagina(nota_.Ide.natOp)}}, dx);
    // The box is drawn even with both parts hidden, otherwise the row would show a hole beside the
    // nature of the operation.
    if (tituloProtocoloVisivel_ || valorProtocoloVisivel_)
        campos(b, y, H_,
               {{432, largura - 432, tituloProtocoloVisivel_ ? tituloProtocolo_ : QString(),
                 valorProtocoloVisivel_ ? valorProtocolo_ : QString(), Qt::AlignHCenter}},
               dx);
    else
        b.add(im::Caixa(QRectF(dx + 432, y, largura - 432, H_)));
    // The third field takes the remainder and not another third, so its right edge meets the edge
    // of the form exactly whatever the division leaves.
    const double terco = largura / 3;
    campos(
        b, y + H_ + 1, H_,
        {{0, terco, QStringLiteral("INSCRIÇÃO ESTADUAL"), QsPagina(emi.IE)},
         {terco, terco, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."), QsPagina(emi.IEST)},
         {2 * terco, largura - 2 * terco, paisagem_ ? QStringLiteral("CNPJ") : QStringLiteral("CNPJ / CPF"),
          FormatarCNPJouCPF(QsPagina(emi.CNPJCPF))}},
        dx);
    // The first row starts at 120 and the second at 121 + H_, ending at 121 + 2 * H_; the band
    // adds 2 of gap below it. It doesn't depend on the variant, as porPagina requires.
    b.height = alturaCaixa + 2 * H_ + 5;
}

void DanfePagina::destinatario(Band& b)
{
    const nfe::TDest& d = nota_.Dest;
    const nfe::TEnderDest& e = d.EnderDest;
    const double dx = x0(1);
    const double topo = paisagem_ ? 0 : 11;
    const double altura = 3 * H_ + (paisagem_ ? 1 : 2);
    tituloBanda(b, QStringLiteral("DESTINATÁRIO / REMETENTE"), QStringLiteral("DESTINATÁRIO\n/ REMETENTE"),
                altura);
    // On the landscape the first 26 belong to the rotated title: a frame of 24 and a gap of 2. The
    // fields are shares of the remaining width.
    const double cx = dx + (paisagem_ ? 26 : 0), w = W_ - (paisagem_ ? 26 : 0);
    QString endereco = QsPagina(e.xLgr);
    if (e.nro != "0")
        endereco += QStringLiteral(", ") + QsPagina(e.nro);
    if (!e.xCpl.empty())
        endereco += QLatin1Char(' ') + QsPagina(e.xCpl);
    const nfe::DataHora& saida = nota_.Ide.dSaiEnt;
    QString horaSaida;
    // The exit time has two sources. For layouts around version 2.0 it comes from a field of its
    // own, otherwise from the time part of the exit date. The version is a double, so it is tested
    // as a range and not for equality.
    if (nota_.infNFe.versao > 1.9 && nota_.infNFe.versao < 2.1)
        horaSaida = nota_.Ide.hSaiEnt.temHora() ? QsPagina(nota_.Ide.hSaiEnt.hora_()) : QString();
    else
        horaSaida = saida.temHora() ? QsPagina(saida.hora_()) : QString();
    // A foreign identification takes the place of the CNPJ or CPF and prints as it stands, since
    // the formatting for those numbers doesn't apply to it.
    const QString documento =
        !d.idEstrangeiro.empty() ? QsPagina(d.idEstrangeiro) : FormatarCNPJouCPF(QsPagina(d.CNPJCPF));
    const double y1 = topo + 1, y2 = y1 + H_, y3 = y2 + H_;
    // The three rows share one divider at a + bb, 81% of the width, so that the date and time
    // column lines up. Changing either share moves it in all rows, because the last field of each
    // is worked out from what remains.
    const double a = w * 0.58, bb = w * 0.23;
    campos(b, y1, H_,
           {{0, a, QStringLiteral("NOME / RAZÃO SOCIAL"), QsPagina(d.xNome)},
            {a, bb, QStringLiteral("CNPJ / CPF"), documento, Qt::AlignHCenter},
            {a + bb, w - a - bb, QStringLiteral("DATA DA EMISSÃO"), QsPagina(nota_.Ide.dEmi.dataBr()),
             Qt::AlignHCenter}},
           cx);
    campos(b, y2, H_,
           {{0, w * 0.44, QStringLiteral("ENDEREÇO"), endereco},
            {w * 0.44, w * 0.23, QStringLiteral("BAIRRO / DISTRITO"), QsPagina(e.xBairro)},
            {w * 0.67, a + bb - w * 0.67, QStringLiteral("CEP"), e.CEP > 0 ? FormatarCEP(e.CEP) : QString(),
             Qt::AlignHCenter},
            {a + bb, w - a - bb, QStringLiteral("DATA SAÍDA / ENTRADA"),
             saida.temData() ? QsPagina(saida.dataBr()) : QString(), Qt::AlignHCenter}},
           cx);
    campos(
        b, y3, H_,
        {{0, w * 0.40, QStringLiteral("MUNICÍPIO"), QsPagina(e.xMun)},
         {w * 0.40, w * 0.20, QStringLiteral("FONE / FAX"), FormatarFone(QsPagina(e.fone)), Qt::AlignHCenter},
         {w * 0.60, w * 0.06, QStringLiteral("UF"), QsPagina(e.UF), Qt::AlignHCenter},
         {w * 0.66, a + bb - w * 0.66, QStringLiteral("INSCRIÇÃO ESTADUAL"), QsPagina(d.IE),
          Qt::AlignHCenter},
         {a + bb, w - a - bb, QStringLiteral("HORA DA SAÍDA"), horaSaida, Qt::AlignHCenter}},
        cx);
    b.height = topo + altura + 2;
}

void DanfePagina::local(Band& b, const nfe::TLocal& l, const QString& titulo)
{
    // Serves the pickup and the delivery place. Montar makes the band only when the street is
    // filled, so an address without one isn't shown.
    const double dx = x0(1);
    const double altura = 3 * H_ + 2;
    tituloBanda(b, titulo, titulo, altura);
    const double topo = paisagem_ ? 0 : 11;
    const double cx = dx + (paisagem_ ? 26 : 0), w = W_ - (paisagem_ ? 26 : 0);
    QString endereco = QsPagina(l.xLgr);
    if (l.nro != "0")
        endereco += QStringLiteral(", ") + QsPagina(l.nro);
    if (!l.xCpl.empty())
        endereco += QStringLiteral(" - ") + QsPagina(l.xCpl);
    campos(b, topo + 1, H_,
           {{0, w * 0.58, QStringLiteral("NOME / RAZÃO SOCIAL"), QsPagina(l.xNome)},
            {w * 0.58, w * 0.23, QStringLiteral("CNPJ / CPF"), FormatarCNPJouCPF(QsPagina(l.CNPJCPF)),
             Qt::AlignHCenter},
            {w * 0.81, w * 0.19, QStringLiteral("INSCRIÇÃO ESTADUAL"), QsPagina(l.IE), Qt::AlignHCenter}},
           cx);
    campos(b, topo + 1 + H_, H_,
           {{0, w * 0.54, QStringLiteral("ENDEREÇO"), endereco},
            {w * 0.54, w * 0.27, QStringLiteral("BAIRRO / DISTRITO"), QsPagina(l.xBairro)},
            {w * 0.81, w * 0.19, QStringLiteral("CEP"), l.CEP > 0 ? FormatarCEP(l.CEP) : QString(),
             Qt::AlignHCenter}},
           cx);
    campos(b, topo + 1 + 2 * H_, H_,
           {{0, w * 0.54, QStringLiteral("MUNICÍPIO"), QsPagina(l.xMun)},
            {w * 0.54, w * 0.08, QStringLiteral("UF"), QsPagina(l.UF), Qt::AlignHCenter},
            {w * 0.62, w * 0.38, QStringLiteral("TELEFONE / FAX"), FormatarFone(QsPagina(l.fone)),
             Qt::AlignHCenter}},
           cx);
    b.height = topo + altura + 2;
}

// ---- page 1 boxes ------------------------------------------------------------------------------

void DanfePagina::fatura(Band& b)
{
    const nfe::TFat& fat = nota_.Cobr.fat;
    const double dx = x0(1);
    const double altura = paisagem_ ? H_ + 4 : H_ + 1;
    tituloBanda(b, QStringLiteral("FATURA"), QStringLiteral("FATURA"), altura);
    const double topo = paisagem_ ? 0 : 11;
    const double cx = dx + (paisagem_ ? 26 : 0), w = W_ - (paisagem_ ? 26 : 0), k = w / 742;
    // A note with no version is taken as 4.0, and the tolerance absorbs the inexactness of the
    // double. Montar repeats this test to decide whether the band is needed, so the two must
    // agree.
    const bool versao4 = nota_.infNFe.versao == 0 || nota_.infNFe.versao >= 4.0 - 1e-9;
    QString tituloPagamento = QStringLiteral("PAGAMENTO"), pagamento;
    if (versao4) {
        tituloPagamento.clear();
        pagamento = QStringLiteral("DADOS DA FATURA");
    } else if (nota_.Ide.indPag == nfe::ipVista) {
        pagamento = paisagem_ ? QStringLiteral("PAGAMENTO À VISTA") : QStringLiteral("PAGAMENTO A VISTA");
    } else if (nota_.Ide.indPag == nfe::ipPrazo) {
        pagamento = QStringLiteral("PAGAMENTO A PRAZO");
    } else {
        pagamento = QStringLiteral("OUTROS");
    }
    b.add(im::Caixa(QRectF(cx, topo, w, altura)));
    b.add(im::Texto(QRectF(cx + 2, topo + 1, 250 * k, 8), tituloPagamento, fTitulo_));
    b.add(valor(QRectF(cx + 3, topo + 9, 250 * k, altura - 10), pagamento, Qt::AlignLeft));
    // Without an invoice number the box holds just the payment text. The positions are given for a
    // width of 742 and scaled by k; the landscape has 998 - 26 = 972, about 1.31 times as much.
    if (!fat.nFat.empty()) {
        const double xs[] = {264, 439, 541, 652};
        const QString titulos[] = {QStringLiteral("NÚMERO"), QStringLiteral("VALOR ORIGINAL"),
                                   QStringLiteral("VALOR DESCONTO"), QStringLiteral("VALOR LÍQUIDO")};
        const QString valores[] = {QsPagina(fat.nFat), TZEDiDFeDANFeReport::Dinheiro(fat.vOrig),
                                   TZEDiDFeDANFeReport::Dinheiro(fat.vDesc),
                                   TZEDiDFeDANFeReport::Dinheiro(fat.vLiq)};
        for (int i = 0; i < 4; ++i) {
            b.add(im::Texto(QRectF(cx + xs[i] * k, topo + 1, 88 * k, 8), titulos[i], fTitulo_));
            b.add(valor(QRectF(cx + xs[i] * k, topo + 9, 88 * k, altura - 10), valores[i], Qt::AlignLeft));
        }
    }
    b.height = topo + altura + 2;
}

void DanfePagina::gradeDeCelulas(Band& b, const GradeDeCelulas& grade)
{
    const int maximo = paisagem_ ? 15 : grade.maximoRetrato, porLinha = paisagem_ ? 5 : 4;
    const int n = std::min(grade.quantidade, maximo);
    // Rounded up, and at least one row so that the frame has a body. Seven entries on the portrait
    // need (7 + 3) / 4 = 2 rows and a frame of 27 + 13 = 40. Entries beyond the maximum aren't
    // drawn.
    const int linhas = std::max(1, (n + porLinha - 1) / porLinha);
    const double dx = x0(1);
    const double passoX = paisagem_ ? 193 : 185, passoY = paisagem_ ? 12 : 13, primeira = paisagem_ ? 15 : 26;
    const double moldura = 27 + passoY * (linhas - 1);
    const double topo = paisagem_ ? 0 : 11;
    // Below six entries the landscape has a single row and a frame of 27, which leaves the rotated
    // title 24 to run; hence the shorter wording.
    tituloBanda(b, grade.tituloRetrato, n < 6 ? grade.tituloCurto : grade.titulo, moldura);
    const double cx = dx + (paisagem_ ? 26 : 0);
    b.add(im::Caixa(QRectF(cx, topo, W_ - (paisagem_ ? 26 : 0), moldura)));
    for (int c = 0; c < porLinha; ++c) {
        const double x = cx + 2 + c * passoX;
        if (c > 0)
            b.add(im::LinhaV(x - 4, topo, moldura));
        for (const CelulaDaGrade& celula : grade.celulas)
            b.add(im::Texto(QRectF(x + celula.x, topo + 1, celula.largura, 8), celula.titulo, fTitulo_,
                            celula.alinhamento | Qt::AlignTop));
    }
    QFont f = fValor_;
    // Works on a copy of the value font capped at 7 points, because the rows are only 12 or 13
    // apart and a larger configured size would run into the next one.
    f.setPointSizeF(std::min(f.pointSizeF(), 7.0));
    for (int k = 0; k < n; ++k) {
        const double x = cx + 2 + (k % porLinha) * passoX;
        // The first row `primeira` below the band's top (the portrait's title line included).
        const double y = primeira + (k / porLinha) * passoY;
        const QStringList valores = grade.valores(k);
        // value() returns an empty string past the end of the list instead of failing. The suffix
        // makes the names unique across the grid: the first instalment's number is "rllFatNum1",
        // the first payment's description "RLPagDescricao0".
        for (std::size_t c = 0; c < grade.celulas.size(); ++c) {
            const CelulaDaGrade& celula = grade.celulas[c];
            b.add(im::Texto(QRectF(x + celula.x, y, celula.largura, 11), valores.value(qsizetype(c)), f,
                            celula.alinhamento | Qt::AlignVCenter,
                            celula.nome + QString::number(k + grade.primeiroSufixo)));
        }
    }
    b.height = paisagem_ ? moldura + 1 : moldura + 17;
}

void DanfePagina::duplicatas(Band& b)
{
    const auto& dup = nota_.Cobr.dup;
    // The function passed captures the list by reference. That holds because gradeDeCelulas calls
    // it while it runs and keeps no copy for later.
    gradeDeCelulas(b, {int(dup.Count()),
                       60,
                       QStringLiteral("DUPLICATAS"),
                       QStringLiteral("DUPLICATA"),
                       QStringLiteral("DUPL"),
                       {{0, 66, QStringLiteral("Nº DUPLICATA"), QStringLiteral("rllFatNum"), Qt::AlignLeft},
                        {67, 53, QStringLiteral("VENC."), QStringLiteral("rllFatData"), Qt::AlignRight},
                        {122, 58, QStringLiteral("VALOR"), QStringLiteral("rllFatValor"), Qt::AlignRight}},
                       1,
                       [&dup](int k) {
                           const nfe::TDupCollectionItem& d = dup[std::size_t(k)];
                           return QStringList{QsPagina(d.nDup), QsPagina(d.dVenc.dataBr()),
                                              TZEDiDFeDANFeReport::Dinheiro(d.vDup)};
                       }});
}

void DanfePagina::pagamentos(Band& b)
{
    const auto& pag = nota_.pag;
    gradeDeCelulas(b,
                   {int(pag.Count()),
                    16,
                    QStringLiteral("PAGAMENTO"),
                    QStringLiteral("PAGAMENTO"),
                    QStringLiteral("PAGT"),
                    {{0, 110, QStringLiteral("DESCRIÇÃO"), QStringLiteral("RLPagDescricao"), Qt::AlignLeft},
                     {112, 68, QStringLiteral("VALOR"), QStringLiteral("RLPagValor"), Qt::AlignRight}},
                    0,
                    [&pag](int k) {
                        const nfe::TpagCollectionItem& p = pag[std::size_t(k)];
                        return QStringList{QsPagina(nfe::FormaPagamentoToDescricao(p.tPag, p.xPag)),
                                           TZEDiDFeDANFeReport::Dinheiro(p.vPag)};
                    }});
}

void DanfePagina::imposto(Band& b)
{
    const nfe::TICMSTot& t = nota_.Total.ICMSTot;
    const double dx = x0(1);
    const double altura = 2 * H_ + 1;
    tituloBanda(b, QStringLiteral("CÁLCULO DO IMPOSTO"), QStringLiteral("CÁLCULO\nDO IMPOSTO"), altura);
    const double topo = paisagem_ ? 0 : 11;
    const double cx = dx + (paisagem_ ? 26 : 0), w = W_ - (paisagem_ ? 26 : 0), k = w / 742;
    auto D = [](const nfe::Decimal& v) { return TZEDiDFeDANFeReport::Dinheiro(v); };
    // Selects between six and five fields in the first row. The total must be positive and the
    // option set to the normal form, so a note without approximate taxes doesn't show an empty
    // field.
    const bool aproximados = t.vTotTrib.positivo() && danfe_.ImprimeTributos == trbNormal;
    std::vector<Campo> linha1;
    const int dir = Qt::AlignRight;
    if (aproximados) {
        const double d[] = {0, 112, 228, 344, 460, 573, 742};
        const QString titulos[] = {QStringLiteral("BASE DE CÁLCULO DO ICMS"),
                                   QStringLiteral("VALOR DO ICMS"),
                                   paisagem_ ? QStringLiteral("BASE CÁLC. ICMS SUBSTITUIÇÃO")
                                             : QStringLiteral("BASE CÁLC. ICMS SUBST."),
                                   paisagem_ ? QStringLiteral("VALOR DO ICMS SUBSTITUIÇÃO")
                                             : QStringLiteral("VALOR DO ICMS SUBST."),
                                   paisagem_ ? QStringLiteral("VALOR APROXIMADO DOS TRIBUTOS")
                                             : QStringLiteral("VALOR APROX. DOS TRIBUTOS"),
                                   QStringLiteral("VALOR TOTAL DOS PRODUTOS")};
        const QString valores[] = {D(t.vBC), D(t.vICMS), D(t.vBCST), D(t.vST), D(t.vTotTrib), D(t.vProd)};
        // The landscape's own dividers, in the band: the products' total at 790 and each field to
        // its left 152 wide.
        const double p[] = {26, 182, 334, 486, 638, 790, W_};
        // The landscape's numbers are positions in the band, hence the 26 taken off, as campos
        // adds cx again. The second field runs from 182 to 334, giving x = 156 and a width of 152.
        // The portrait's are scaled by k, which is 1 at a width of 742.
        for (int i = 0; i < 6; ++i)
            linha1.push_back(paisagem_ ? Campo{p[i] - 26, p[i + 1] - p[i], titulos[i], valores[i], dir}
                                       : Campo{d[i] * k, (d[i + 1] - d[i]) * k, titulos[i], valores[i], dir});
    } else {
        const double d[] = {0, 141, 285, 429, 573, 742};
        const QString titulos[] = {QStringLiteral("BASE DE CÁLCULO DO ICMS"), QStringLiteral("VALOR DO ICMS"),
                                   paisagem_ ? QStringLiteral("BASE CÁLC. ICMS SUBSTITUIÇÃO")
                                             : QStringLiteral("BASE CÁLC. ICMS SUBST."),
                                   paisagem_ ? QStringLiteral("VALOR DO ICMS SUBSTITUIÇÃO")
                                             : QStringLiteral("VALOR DO ICMS SUBST."),
                                   QStringLiteral("VALOR TOTAL DOS PRODUTOS")};
        const QString valores[] = {D(t.vBC), D(t.vICMS), D(t.vBCST), D(t.vST), D(t.vProd)};
        // Without the approximate taxes the landscape's dividers stand 190 apart leftwards from
        // the products' total.
        const double p[] = {26, 220, 410, 600, 790, W_};
        for (int i = 0; i < 5; ++i)
            linha1.push_back(paisagem_ ? Campo{p[i] - 26, p[i + 1] - p[i], titulos[i], valores[i], dir}
                                       : Campo{d[i] * k, (d[i + 1] - d[i]) * k, titulos[i], valores[i], dir});
    }
    // The taxes' titles 3 and their values 7 right of their dividers.
    campos(b, topo, H_, linha1, cx, 3, 7);
    // The second row has one set of dividers for both orientations, scaled by k, so on the
    // landscape they don't line up with those of the first row.
    const double d2[] = {0, 124, 248, 372, 496, 620, 742};
    const QString titulos2[] = {QStringLiteral("VALOR DO FRETE"),
                                QStringLiteral("VALOR DO SEGURO"),
                                QStringLiteral("DESCONTO"),
                                paisagem_ ? QStringLiteral("OUTRAS DESPESAS ACESSÓRIAS")
                                          : QStringLiteral("OUTRAS DESP. ACESS."),
                                QStringLiteral("VALOR DO IPI"),
                                QStringLiteral("VALOR TOTAL DA NOTA")};
    const QString valores2[] = {D(t.vFrete), D(t.vSeg), D(t.vDesc), D(t.vOutro), D(t.vIPI), D(t.vNF)};
    std::vector<Campo> linha2;
    for (int i = 0; i < 6; ++i)
        linha2.push_back({d2[i] * k, (d2[i + 1] - d2[i]) * k, titulos2[i], valores2[i], dir});
    campos(b, topo + H_ + 1, H_, linha2, cx, 3, 7);
    // The landscape's band is its frame and one more point.
    b.height = paisagem_ ? altura + 1 : topo + altura + 2;
}

void DanfePagina::transporte(Band& b)
{
    const nfe::TTransp& tr = nota_.Transp;
    const double dx = x0(1);
    const int volumes = int(tr.vol.Count());
    const double alturaValor = 10;
    // The volumes share one frame that grows by a line of 10 for each one after the first. Three
    // volumes add 20, so with rows of 30 the frame of the volumes is 50 high.
    const double crescimento = volumes > 1 ? (volumes - 1) * alturaValor : 0;
    const double altura = 3 * H_ + (paisagem_ ? 2 : 1) + crescimento;
    tituloBanda(b, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"),
                QStringLiteral("TRANSPORTADOR\nVOL. TRANSP."), altura);
    const double topo = paisagem_ ? 0 : 11;
    const double cx = dx + (paisagem_ ? 26 : 0), w = W_ - (paisagem_ ? 26 : 0), k = w / 742;
    bool ok = false;
    // The wording of the freight depends on the layout version, and a note without one is again
    // read as 4.0. The conversion needs a valid version, hence the replacement before the call.
    const nfe::TpcnVersaoDF versao =
        nfe::DblToVersaoDF(ok, nota_.infNFe.versao == 0 ? 4.0 : nota_.infNFe.versao);
    const nfe::TTransporta& t = tr.transporta;
    campos(b, topo, H_,
           {{0, 300 * k, QStringLiteral("RAZÃO SOCIAL"), QsPagina(t.xNome)},
            {300 * k, 120 * k, QStringLiteral("FRETE POR CONTA"),
             QsPagina(nfe::ModFreteToDesStr(tr.modFrete, versao))},
            {420 * k, 80 * k, QStringLiteral("CÓDIGO ANTT"), QsPagina(tr.veicTransp.RNTC)},
            {500 * k, 80 * k, QStringLiteral("PLACA DO VEÍCULO"), QsPagina(tr.veicTransp.placa)},
            {580 * k, 30 * k, QStringLiteral("UF"), QsPagina(tr.veicTransp.UF), Qt::AlignHCenter},
            {610 * k, 132 * k, QStringLiteral("CNPJ / CPF"), FormatarCNPJouCPF(QsPagina(t.CNPJCPF)),
             Qt::AlignHCenter}},
           cx);
    campos(b, topo + H_, H_,
           {{0, 300 * k, QStringLiteral("ENDEREÇO"), QsPagina(t.xEnder)},
            {300 * k, 280 * k, QStringLiteral("MUNICÍPIO"), QsPagina(t.xMun)},
            {580 * k, 30 * k, QStringLiteral("UF"), QsPagina(t.UF), Qt::AlignHCenter},
            {610 * k, 132 * k, QStringLiteral("INSCRIÇÃO ESTADUAL"), QsPagina(t.IE), Qt::AlignHCenter}},
           cx);
    const double xs[] = {0, 80, 200, 330, 460, 600, 742};
    const QString titulos[] = {QStringLiteral("QUANTIDADE"),      QStringLiteral("ESPÉCIE"),
                               QStringLiteral("MARCA"),           QStringLiteral("NUMERAÇÃO"),
                               QStringLiteral("PESO BRUTO (Kg)"), QStringLiteral("PESO LÍQUIDO (Kg)")};
    const double y3 = topo + 2 * H_;
    const double alturaVolumes = H_ + crescimento;
    for (int c = 0; c < 6; ++c) {
        b.add(im::Caixa(QRectF(cx + xs[c] * k, y3, (xs[c + 1] - xs[c]) * k, alturaVolumes)));
        b.add(im::Texto(QRectF(cx + xs[c] * k + 2, y3 + 1, (xs[c + 1] - xs[c]) * k - 4, 8), titulos[c],
                        fTitulo_));
    }
    // Runs once even with no volumes, so the six value elements exist, blank, under their titles.
    for (int v = 0; v < std::max(1, volumes); ++v) {
        QString valores[6];
        if (v < volumes) {
            const nfe::TVolCollectionItem& vol = tr.vol[std::size_t(v)];
            // Quantities and weights of zero are left blank, as an absent value and a zero look
            // the same in the note.
            valores[0] = vol.qVol > 0 ? QString::number(vol.qVol) : QString();
            valores[1] = QsPagina(vol.esp);
            valores[2] = QsPagina(vol.marca);
            valores[3] = QsPagina(vol.nVol);
            valores[4] = vol.pesoB.positivo() ? TZEDiDFeDANFeReport::Decimais(vol.pesoB, 3) : QString();
            valores[5] = vol.pesoL.positivo() ? TZEDiDFeDANFeReport::Decimais(vol.pesoL, 3) : QString();
        }
        // Counted from the bottom of the first row. With rows of 30 the first line starts at 19
        // and the third at 39, ending at 49, 1 above the bottom of a frame of 50.
        const double y = y3 + H_ - alturaValor - 1 + v * alturaValor;
        for (int c = 0; c < 6; ++c)
            b.add(valor(QRectF(cx + xs[c] * k + 3, y, (xs[c + 1] - xs[c]) * k - 6, alturaValor), valores[c],
                        c >= 4 || c == 0 ? Qt::AlignRight : Qt::AlignLeft,
                        QStringLiteral("volume%1_%2").arg(v).arg(c)));
    }
    b.height = topo + altura + 2;
}

// ---- every page: status bands and items --------------------------------------------------------

void DanfePagina::faixaCancelada(Band& b, int variante)
{
    // Spans the form's width for the page it lands on, so the words stay centred over the items
    // when the stub is gone from page 2 on.
    b.add(im::Texto(QRectF(x0(variante), 2, W_ + extra(variante), 26), textoFaixa_, fStatus_, Qt::AlignCenter,
                    QStringLiteral("RLLCanceladaDenegada")));
    b.height = 30;
}

void DanfePagina::avisoContingencia(Band& b, int variante)
{
    const double dx = x0(variante), w = W_ + extra(variante);
    b.add(im::Texto(QRectF(dx, 2, w, 16), textoAvisoContingencia_, im::Fonte(fValor_.family(), 9, true),
                    Qt::AlignCenter));
    if (!textoEntradaContingencia_.isEmpty())
        b.add(im::Texto(QRectF(dx, 18, w, 14), textoEntradaContingencia_, fConsulta_, Qt::AlignCenter,
                        QStringLiteral("rllContingencia")));
    b.height = paisagem_ ? 28 : 36;
}

void DanfePagina::cabecalhoItens(Band& b, int variante)
{
    const double dx = x0(variante), ex = extra(variante);
    const double topo = 11, altura = paisagem_ ? 24 : 20;
    b.add(im::Texto(QRectF(dx, 0, W_ + ex, 10),
                    variante == 1 ? QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")
                                  : QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"),
                    fBanda_, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("titulo")));
    b.add(im::Caixa(QRectF(dx, topo, W_ + ex, altura)));
    bool primeira = true;
    for (const ColunaItem& c : colunas_) {
        // Moving the columns by ex keeps them at one place on the sheet. The landscape's NCM
        // column, at 364, prints at 73 + 364 = 437 on page 1, and on later pages at 0 + 364 + 73 =
        // 437. The description alone becomes wider. itens() repeats this rule, and both must
        // change together or the dividers no longer meet.
        double esquerda = dx + c.esquerda, largura = c.largura;
        // The description column takes what the stub left on the later landscape pages, the
        // columns right of it move along.
        const bool aDireita = c.esquerda >= divisorNCM_ - 1;
        if (aDireita)
            esquerda += ex;
        if (qstrcmp(c.chave, "descricao") == 0)
            largura += ex;
        // The first of the pair draws a divider of full height and the shared title, the second a
        // divider in the lower half only, so that no line cuts through the word above.
        const bool aliquota = c.titulo.size() == 2 && c.titulo[0] == QStringLiteral("ALÍQUOTAS");
        // The two rate columns share one "ALÍQUOTAS" over their own names.
        if (!primeira && !(aliquota && qstrcmp(c.chave, "aipi") == 0))
            b.add(im::LinhaV(esquerda - c.recuoDivisor, topo, altura));
        else if (aliquota)
            b.add(im::LinhaV(esquerda - 2, topo + altura / 2, altura / 2));
        primeira = false;
        if (aliquota) {
            if (qstrcmp(c.chave, "aicms") == 0) {
                // The shared width of 2 * largura + 4 holds only if both columns are equally wide
                // and 2 apart. On the portrait 690 + 48 = 738, which is where the second column,
                // at 716 and 22 wide, ends; the landscape's two obey the same rule.
                b.add(im::Texto(QRectF(esquerda - 2, topo + 1, 2 * largura + 4, altura / 2 - 1), c.titulo[0],
                                fTitulo_, Qt::AlignCenter));
                b.add(im::LinhaH(esquerda - 2, topo + altura / 2, 2 * largura + 4));
            }
            b.add(im::Texto(QRectF(esquerda, topo + altura / 2, largura, altura / 2), c.titulo[1], fTitulo_,
                            Qt::AlignCenter));
            continue;
        }
        // The landscape's narrow CST column sets its title smaller: "CSOSN" over "/ CST" in 4,
        // "CST" in 5.
        QFont fonte = fTitulo_;
        if (paisagem_ && qstrcmp(c.chave, "cst") == 0)
            fonte.setPointSizeF(c.titulo.size() > 1 ? 4 : 5);
        b.add(im::Memo(QRectF(esquerda, topo + 1, largura, altura - 2), c.titulo.join(QStringLiteral("\n")),
                       fonte, false, Qt::AlignCenter));
    }
    b.height = topo + altura;
}

void DanfePagina::itens(Band& b, int variante)
{
    const double dx = x0(variante), ex = extra(variante);
    const double h = alturaItem_;
    if (danfe_.AlternaCoresProdutos) {
        // Shown on every second line when the line lands.
        ReportElement fundo = im::Caixa(QRectF(dx, 0, W_ + ex, h), QStringLiteral("rllFundo"));
        fundo.pen = Qt::NoPen;
        fundo.background = corLinhaItem_;
        // Added hidden and first, so it lies beneath the lines and texts. Montar's handler shows
        // it on the rows that need it, finding it by its name.
        fundo.visible = false;
        b.add(fundo);
    }
    b.add(im::LinhaH(dx, 0, W_ + ex));
    b.add(im::LinhaV(dx, 0, h, true));
    b.add(im::LinhaV(dx + W_ + ex, 0, h, true));
    bool primeira = true;
    for (const ColunaItem& c : colunas_) {
        // The value may be narrower than the title, as for the description. The divider is placed
        // from the column's start, so the narrower value doesn't move it.
        double esquerda = dx + c.esquerda, largura = c.larguraValor >= 0 ? c.larguraValor : c.largura;
        if (c.esquerda >= divisorNCM_ - 1)
            esquerda += ex;
        const bool descricao = qstrcmp(c.chave, "descricao") == 0;
        if (descricao)
            largura += ex;
        if (!primeira)
            b.add(im::LinhaV(esquerda - c.recuoDivisor, 0, h, true));
        primeira = false;
        const QString chave = QString::fromLatin1(c.chave);
        ReportElement e = im::Memo(QRectF(esquerda, 1, largura, h - 2), QString(), fItem_, true,
                                   c.alinhamento | Qt::AlignTop, chave);
        // The values are the current item's, read when the row prints.
        e.expression = [this, chave](const report::ReportRow& linha) {
            // Called as the row prints, long after this builder has returned. It captures the key
            // by value for that reason, and reads the item through this, so the page object must
            // outlive the printing.
            return im::LinhasQt(valorItem(chave, linha.index()));
        };
        b.add(e);
    }
    b.height = h;
}

QString DanfePagina::valorItem(const QString& chave, int i) const
{
    // Any index outside the list gives an empty text, so evaluating the expression without a
    // current item does no harm.
    if (i < 0 || std::size_t(i) >= nota_.Det.Count())
        return {};
    const nfe::TDetCollectionItem& det = nota_.Det[std::size_t(i)];
    const nfe::TProd& p = det.Prod;
    const nfe::TICMS& icms = det.Imposto.ICMS;
    auto D = [](const nfe::Decimal& v) { return TZEDiDFeDANFeReport::Dinheiro(v); };
    const bool tributavel = danfe_.ImprimeValor == iuTributavel;
    // Both units are printed only where they differ. Where they are equal the option falls back to
    // the commercial values alone, since repeating the same unit and quantity would only fill the
    // line.
    const bool ambas = danfe_.ImprimeValor == iuComercialETributavel && p.uCom != p.uTrib;
    if (chave == QLatin1String("codigo"))
        return paisagem_ ? QsPagina(p.cProd) : danfe_.TextoCodigoProduto(p.cEAN, p.cProd);
    if (chave == QLatin1String("ean"))
        return QsPagina(p.cEAN);
    if (chave == QLatin1String("descricao"))
        return danfe_.DescricaoProduto(nota_, i);
    if (chave == QLatin1String("ncm"))
        return QsPagina(p.NCM);
    if (chave == QLatin1String("cst")) {
        // A service item (it has a service-list code) has no ICMS situation.
        if (!paisagem_ && !det.Imposto.ISSQN.cListServ.empty())
            return {};
        return OrigToStr(icms.orig) + danfe_.TextoCSTCSOSN(nota_.Emit.CRT, icms.CSOSN, icms.CST);
    }
    if (chave == QLatin1String("cfop"))
        return QsPagina(p.CFOP);
    if (chave == QLatin1String("unidade"))
        return ambas ? danfe_.TextoUnidades(p.uCom, p.uTrib) : QsPagina(tributavel ? p.uTrib : p.uCom);
    if (chave == QLatin1String("quantidade"))
        return ambas ? danfe_.TextoQuantidades(p.qCom, p.qTrib)
                     : danfe_.FormatarQuantidade(TZEDiDFeDANFeReport::Numero(tributavel ? p.qTrib : p.qCom),
                                                 true);
    if (chave == QLatin1String("unitario"))
        return ambas ? danfe_.TextoValoresUnitarios(p.vUnCom, p.vUnTrib)
                     : danfe_.FormatarValorUnitario(
                           TZEDiDFeDANFeReport::Numero(tributavel ? p.vUnTrib : p.vUnCom));
    // The portrait takes the discount as it stands in the note. The landscape passes it through
    // the conversion that honours the percentage option, and the net total is computed from that
    // result, which is why colunas() rules out combining the two.
    const nfe::Decimal desconto =
        paisagem_ ? danfe_.ValorDescontoImpresso(p.vDesc, p.qCom, p.vUnCom) : p.vDesc;
    if (chave == QLatin1String("total"))
        return totalLiquido_ ? D(desconto) : D(p.vProd);
    if (chave == QLatin1String("desconto"))
        return totalLiquido_ ? D(p.vProd - desconto) : D(desconto);
    if (chave == QLatin1String("bcicms"))
        return D(icms.vBC);
    if (chave == QLatin1String("vicms"))
        return D(icms.vICMS);
    if (chave == QLatin1String("bcst"))
        return D(icms.vBCST);
    if (chave == QLatin1String("vst"))
        return D(icms.vICMSST);
    if (chave == QLatin1String("vipi"))
        return D(det.Imposto.IPI.vIPI);
    if (chave == QLatin1String("aicms"))
        return D(icms.pICMS);
    if (chave == QLatin1String("aipi"))
        return D(det.Imposto.IPI.pIPI);
    return {};
}

void DanfePagina::infAdItem(Band& b, int variante)
{
    const double dx = x0(variante), ex = extra(variante);
    ReportElement e = im::Memo(QRectF(dx + 2, 1, W_ + ex - 4, 12), QString(), fItem_, true,
                               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("RLMemoInfAd"));
    e.expression = [this](const report::ReportRow& linha) {
        // Indexes the list directly. The index comes from the report's rows, which Montar creates
        // one for each item, so it is in range as long as the note isn't changed between building
        // and printing.
        const nfe::TDetCollectionItem& det = nota_.Det[std::size_t(linha.index())];
        return im::LinhasQt(im::QuebrasDeLinha(QsPagina(det.infAdProd).trimmed(), danfe_.QuebraDeLinha()));
    };
    b.add(e);
    b.add(im::LinhaV(dx, 0, 14, true));
    b.add(im::LinhaV(dx + W_ + ex, 0, 14, true));
    b.height = 14;
}

void DanfePagina::fechamentoItens(Band& b, int variante)
{
    b.add(im::LinhaH(x0(variante), 0, W_ + extra(variante)));
    b.height = 2;
}

void DanfePagina::continuacao(Band& b, int variante)
{
    // As wide as the items above it: right of the landscape's stub on page 1, across the stub's
    // room on the later pages.
    const double dx = x0(variante), largura = W_ + extra(variante);
    b.add(im::Texto(QRectF(dx, 0, largura, 10), QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"),
                    fBanda_));
    // The frame closes 2 below the memo, whatever the memo grows to.
    ReportElement moldura = im::Caixa(QRectF(dx, 11, largura, 30));
    // The frame and the memo both grow. At their starting heights the frame ends at 41 and the
    // memo at 39, and this gap of 2 is kept as the text gets longer.
    moldura.autoHeight = true;
    b.add(moldura);
    b.add(im::Memo(QRectF(dx + 3, 13, largura - 6, 26), continuacao_, fInfo_, true,
                   Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmContinuacaoDadosAdicionais")));
    b.height = 41;
}

void DanfePagina::issqn(Band& b)
{
    const nfe::TISSQNtot& t = nota_.Total.ISSQNtot;
    const double dx = x0(1);
    const double altura = H_;
    tituloBanda(b, QStringLiteral("CÁLCULO DO ISSQN"), QStringLiteral("ISSQN"), altura);
    const double topo = paisagem_ ? 0 : 11;
    const double cx = dx + (paisagem_ ? 26 : 0), w = (W_ - (paisagem_ ? 26 : 0)) / 4;
    auto D = [](const nfe::Decimal& v) { return TZEDiDFeDANFeReport::Dinheiro(v); };
    campos(b, topo, altura,
           {{0, w, QStringLiteral("INSCRIÇÃO MUNICIPAL"), QsPagina(nota_.Emit.IM)},
            {w, w, QStringLiteral("VALOR TOTAL DOS SERVIÇOS"), D(t.vServ), Qt::AlignRight},
            {2 * w, w, QStringLiteral("BASE DE CÁLCULO DO ISSQN"), D(t.vBC), Qt::AlignRight},
            {3 * w, w, QStringLiteral("VALOR DO ISSQN"), D(t.vISS), Qt::AlignRight}},
           cx);
    b.height = topo + altura + 2;
}

void DanfePagina::dadosAdicionais(Band& b)
{
    const double dx = x0(1);
    // Fixed before the band is built, since it sits in the page footer and its height must be
    // known when the page is divided. That is why the memo below isn't told to grow.
    const double memo = alturaMemoAdicionais_;
    // A memo that grows with its text takes its frames along: as tall as from the title's top to
    // the memo's bottom and 10 more (the portrait) or 2 more (the landscape).
    const double molduraAltura =
        danfe_.ExpandirDadosAdicionaisAuto ? (10 + memo) - 1 + (paisagem_ ? 2 : 10) : memo + 14;
    tituloBanda(b, QStringLiteral("DADOS ADICIONAIS"),
                danfe_.ExpandirDadosAdicionaisAuto ? QStringLiteral("DADOS\nADIC.")
                                                   : QStringLiteral("DADOS\nADICIONAIS"),
                // Growing with its memo, the title stands 2 below the frame's top, 4 shorter.
                molduraAltura, danfe_.ExpandirDadosAdicionaisAuto ? 2 : 1,
                danfe_.ExpandirDadosAdicionaisAuto ? 4 : 3);
    const double topo = paisagem_ ? 0 : 11;
    const double cx = dx + (paisagem_ ? 26 : 0);
    const double larguraInfo = (paisagem_ ? 683 : 458) + 12;
    // The box for the tax authority gets the rest: 742 - 470 - 2 = 270 on the portrait and 998 -
    // 26 - 695 - 2 = 275 on the landscape. The 12 added to larguraInfo are what the memo takes off
    // again to reach its measured width.
    const double larguraFisco = W_ - (paisagem_ ? 26 : 0) - larguraInfo - 2;
    b.add(im::Caixa(QRectF(cx, topo, larguraInfo, molduraAltura)));
    b.add(im::Texto(QRectF(cx + 2, topo + 1, larguraInfo - 4, 8),
                    QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), fTitulo_));
    b.add(im::Memo(QRectF(cx + 3, topo + 10, larguraInfo - 12, memo), dadosAdicionaisVisiveis_, fInfo_, false,
                   Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmDadosAdicionais")));
    if (homologacaoVisivel_) {
        // Laid over the middle of the memo: with 120 of height it spans 56 to 84 below the box's
        // top, plus the 0 to 120 text running beneath it. The font is reduced to fit, as the
        // unsent note's wording is long for the portrait's box.
        ReportElement aviso =
            im::Texto(QRectF(cx + 4, topo + 10 + memo / 2 - 14, larguraInfo - 8, 28), textoHomologacao_,
                      fStatus_, Qt::AlignCenter, QStringLiteral("rllHomologacao"));
        TDFeReportFortes::DiminuirFonteSeNecessario(aviso, 6);
        b.add(aviso);
    }
    const double xf = cx + larguraInfo + 2;
    b.add(im::Caixa(QRectF(xf, topo, larguraFisco, molduraAltura)));
    b.add(im::Texto(QRectF(xf + 2, topo + 1, larguraFisco - 4, 8), QStringLiteral("RESERVADO AO FISCO"),
                    fTitulo_));
    b.add(im::Memo(QRectF(xf + 3, topo + 10, larguraFisco - 6, memo), QsPagina(nota_.procNFe.xMsg), fInfo_,
                   false, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmDadosFisco")));
    const double yRodape = topo + molduraAltura + 1;
    // The time is read as the band is built, so a preview left open and printed later still
    // carries the time at which the report was made.
    if (!danfe_.Usuario.isEmpty())
        b.add(im::Texto(QRectF(cx, yRodape, 400, 9),
                        QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
                            QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                            QStringLiteral(" - ") + danfe_.Usuario,
                        fTitulo_, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllUsuario")));
    // The width is shortened by 26 on the landscape because cx already lies 26 inside the form;
    // the text thus ends at the form's right edge in both orientations.
    if (!danfe_.Sistema.isEmpty())
        b.add(im::Texto(QRectF(cx + W_ - 400, yRodape, 400 - (paisagem_ ? 26 : 0), 9), danfe_.Sistema,
                        fTitulo_, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("rllSistema")));
    b.height = yRodape + 11;
}

// ---- the report --------------------------------------------------------------------------------

double DanfePagina::alturaCabecalhoAntesDosItens(int pagina, const report::Report& r) const
{
    // Follows the order in which Montar adds the bands and stops at the items header. A band
    // without an onPage test counts for any page: on page 2 this leaves the emitter's band and the
    // status and contingency strips, if there are any.
    double altura = 0;
    for (const Band& b : r.bands) {
        if (b.name == QLatin1String("rlbCabecalhoItens"))
            break;
        if (b.kind == BandKind::PageHeader && b.visible && (!b.onPage || b.onPage(pagina)))
            altura += b.height;
    }
    return altura;
}

void DanfePagina::marcaDagua(report::Report& r)
{
    // Depends on porPagina having already given the items header its handler; the image is carried
    // by that band since it is the last header before the items.
    Band* cabecalho = r.band(QStringLiteral("rlbCabecalhoItens"));
    if (marcaDagua_.isNull() || !cabecalho || !cabecalho->onPlace)
        return;
    const QSizeF tamanho(327, 234);
    const double alturaConteudo = r.page.contentPixels().height();
    // The additional data's top: the footers from it down (the ISSQN box stands above it).
    double rodape = 0;
    // Turns on at the additional data and stays on, so the stub below it counts when it stands at
    // the foot. The ISSQN box is left out because Montar adds it earlier.
    bool abaixo = false;
    for (const Band& b : r.bands) {
        abaixo = abaixo || b.name == QLatin1String("rlbDadosAdicionais");
        if (abaixo && b.kind == BandKind::PageFooter && b.visible && (!b.onPage || b.onPage(1)))
            rodape += b.height;
    }
    // Page 1: centred between the items header and the additional data, halves truncated; later
    // pages: at 300.
    const double a1 = alturaCabecalhoAntesDosItens(1, r), a2 = alturaCabecalhoAntesDosItens(2, r);
    const double y1 =
        std::max(0.0, std::trunc((alturaConteudo - rodape - a1) / 2) - std::trunc(tamanho.height() / 2));
    // The 300 are counted from the top of the sheet, while an element's place is counted from its
    // band, so the top margin and the headers above are taken off. With a margin of 20 and headers
    // of 183 the image stands at 97. The floor of 0 keeps it from rising above the band.
    const double y2 = std::max(0.0, 300 - r.page.contentPixels().top() - a2);
    // The header is built afresh for both pages rather than altered in place, because the lists
    // held by the handler from porPagina can't be reached from here.
    Band primeira, seguintes;
    cabecalhoItens(primeira, 1);
    cabecalhoItens(seguintes, 2);
    ReportElement m1 = im::Imagem(QRectF(QPointF(x0(1) + (W_ - tamanho.width()) / 2, y1), tamanho),
                                  marcaDagua_, QStringLiteral("rliMarcaDagua1"));
    ReportElement m2 = m1;
    m2.rect.moveTopLeft(QPointF((W_ + extra(2) - tamanho.width()) / 2, y2));
    // Drawn first, so the items print over it.
    primeira.elements.insert(primeira.elements.begin(), m1);
    seguintes.elements.insert(seguintes.elements.begin(), m2);
    ocultarPreImpressos(primeira.elements);
    ocultarPreImpressos(seguintes.elements);
    auto p1 = std::make_shared<std::vector<ReportElement>>(std::move(primeira.elements));
    auto p2 = std::make_shared<std::vector<ReportElement>>(std::move(seguintes.elements));
    cabecalho->elements = *p1;
    // Replaces the handler from porPagina entirely, so the pre-printed parts had to be hidden
    // again just above. The final pass in Montar works on the bands' current elements and wouldn't
    // reach the lists kept here.
    cabecalho->onPlace = [p1, p2](Band& banda, int pagina) { banda.elements = pagina == 1 ? *p1 : *p2; };
}

report::Report DanfePagina::Montar()
{
    // Comes before the four preparing calls and the builders, which read W_ and H_ as they lay out
    // their boxes.
    W_ = paisagem_ ? 998 : 742;
    H_ = danfe_.AltLinhaComun;
    fontes();
    vincular();
    colunas();
    dividirDadosAdicionais();

    report::Report r;
    r.title = chave_;
    r.page.size = QPageSize(QPageSize::A4);
    r.page.orientation = paisagem_ ? QPageLayout::Landscape : QPageLayout::Portrait;
    TDFeReportFortes::AjustarMargem(r, danfe_);
    // One row for each item, just to make the detail bands repeat. Their expressions use the row's
    // index to reach the note and don't read the column.
    auto itens = std::make_shared<report::TableSource>(QStringList{QStringLiteral("item")});
    for (int i = 0; i < itens_; ++i)
        itens->addRow({QString::number(i)});
    r.source = itens;

    auto primeiraPagina = [](int pagina) { return pagina == 1; };
    // For bands that belong to page 1 alone, built once with no second form. The band is
    // completely set up before the next one is added, so no reference to a band is held across an
    // addBand.
    auto faixa = [&](BandKind tipo, const char* nome, auto construir) -> Band& {
        Band& b = r.addBand(tipo, 0, QString::fromLatin1(nome));
        construir(b);
        b.onPage = primeiraPagina;
        return b;
    };
    const bool canhotoNoRodape = danfe_.PosCanhoto == prRodape;
    const bool barras = danfe_.PosCanhotoLayout == prlBarra;
    if (!paisagem_ && !canhotoNoRodape) {
        faixa(BandKind::PageHeader, barras ? "rlbReciboHeaderBarra" : "rlbReciboHeader",
              [&](Band& b) { canhoto(b, barras); });
        faixa(BandKind::PageHeader, "rlbDivisaoRecibo", [&](Band& b) { divisao(b); });
    }
    // The emitter's box repeats on every page with a different width, so it goes through porPagina
    // and gets no page test. The landscape's stub comes with it, drawn only in the page 1 form.
    porPagina(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlbEmitente")), &DanfePagina::emitente);
    faixa(BandKind::PageHeader, "rlbDestinatario", [&](Band& b) { destinatario(b); });
    if (!nota_.Retirada.xLgr.empty())
        faixa(BandKind::PageHeader, "rlbRetirada", [&](Band& b) {
            local(b, nota_.Retirada,
                  paisagem_ ? QStringLiteral("INFORMAÇÕES\nDE RETIRADA")
                            : QStringLiteral("INFORMAÇÕES DO LOCAL DE RETIRADA"));
        });
    if (!nota_.Entrega.xLgr.empty())
        faixa(BandKind::PageHeader, "rlbEntrega", [&](Band& b) {
            local(b, nota_.Entrega,
                  paisagem_ ? QStringLiteral("INFORMAÇÕES\nDE ENTREGA")
                            : QStringLiteral("INFORMAÇÕES DO LOCAL DE ENTREGA"));
        });
    const bool versao4 = nota_.infNFe.versao == 0 || nota_.infNFe.versao >= 4.0 - 1e-9;
    const bool comNumeroFatura = !nota_.Cobr.fat.nFat.empty();
    // With a number the box is shown for any version. Without one, only layouts before 4.0 have
    // something to print, the kind of payment, and a kind of "others" isn't worth a box.
    if (danfe_.ExibeCampoFatura && (comNumeroFatura || (!versao4 && nota_.Ide.indPag != nfe::ipOutras)))
        faixa(BandKind::PageHeader, "rlbFaturaReal", [&](Band& b) { fatura(b); });
    if (nota_.Cobr.dup.Count() > 0 && danfe_.ExibeCampoDuplicata)
        faixa(BandKind::PageHeader, "rlbFatura", [&](Band& b) { duplicatas(b); });
    if (danfe_.ExibeCampoDePagamento == eipQuadro && nota_.pag.Count() > 0)
        faixa(BandKind::PageHeader, "rlbPagamentoReal", [&](Band& b) { pagamentos(b); });
    faixa(BandKind::PageHeader, "rlbImposto", [&](Band& b) { imposto(b); });
    faixa(BandKind::PageHeader, "rlbTransp", [&](Band& b) { transporte(b); });
    if (faixaCancelada_)
        porPagina(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlbCanceladaDenegada")),
                  &DanfePagina::faixaCancelada);
    if (avisoContingenciaVisivel_)
        porPagina(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlbAvisoContingencia")),
                  &DanfePagina::avisoContingencia);
    Band& cabecalho = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlbCabecalhoItens"));
    // Sets the band's height and its two forms but not the page test, which is given separately
    // below. marcaDagua later relies on the handler installed here.
    porPagina(cabecalho, &DanfePagina::cabecalhoItens);
    // A note without items shows no items header on continuation pages.
    const int quantos = itens_;
    cabecalho.onPage = [quantos](int pagina) { return pagina == 1 || quantos > 0; };

    Band& linha = r.addBand(BandKind::Detail, 0, QStringLiteral("rlbItens"));
    porPagina(linha, &DanfePagina::itens);
    if (danfe_.AlternaCoresProdutos) {
        // The grey lies under the line alone (the landscape's stub stands beside the items on
        // page 1), on every second line.
        auto impar = std::make_shared<bool>(false);
        // The index counts from 0, so the second, fourth and later even items are shaded. The
        // parity is kept in a shared flag because the handler that runs on placing gets the page
        // but not the row.
        linha.beforePrint = [impar](Band&, const report::ReportRow& l) {
            *impar = l.index() % 2 == 1;
            return true;
        };
        // Keeps the previous handler and calls it first. That one puts back a fresh copy of the
        // elements, in which the background is hidden, so setting the visibility before it would
        // have no effect.
        linha.onPlace = [porPaginaDaLinha = linha.onPlace, impar](Band& banda, int pagina) {
            porPaginaDaLinha(banda, pagina);
            for (ReportElement& e : banda.elements)
                if (e.name == QLatin1String("rllFundo"))
                    e.visible = *impar;
        };
    }
    if (danfe_.ExibeInforAdicProduto == infSeparadamente) {
        Band& inf = r.addBand(BandKind::Detail, 0, QStringLiteral("RLBandInfAd"));
        porPagina(inf, &DanfePagina::infAdItem);
        // Skips the line for items whose additional information is empty or blank, so they leave
        // no gap. Trimming here matches the trimming when the text is printed.
        inf.beforePrint = [this](Band&, const report::ReportRow& l) {
            return !QsPagina(nota_.Det[std::size_t(l.index())].infAdProd).trimmed().isEmpty();
        };
    }
    // Draws the bottom line of the item table after the last row, since the item lines carry only
    // a top line and their sides.
    porPagina(r.addBand(BandKind::Summary, 0, QStringLiteral("fechamentoItens")),
              &DanfePagina::fechamentoItens);
    if (!continuacao_.isEmpty()) {
        Band& c = r.addBand(BandKind::Summary, 0, QStringLiteral("rlbContinuacaoInformacoesComplementares"));
        porPagina(c, &DanfePagina::continuacao);
        const bool naPrimeira = danfe_.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina;
        // Asked with the page reached after the items. If the option doesn't allow the
        // continuation on page 1 it starts a new one, but if the items have already run on to page
        // 2 it follows them without a break.
        c.newPageBefore = [naPrimeira](int pagina) { return !naPrimeira && pagina == 1; };
    }
    // Must come before the additional data. marcaDagua counts the footers from that band on, and
    // adding this one later would shift the watermark upwards.
    if (issqnVisivel_)
        faixa(BandKind::PageFooter, "rlbISSQN", [&](Band& b) { issqn(b); });
    faixa(BandKind::PageFooter, "rlbDadosAdicionais", [&](Band& b) { dadosAdicionais(b); });
    if (!paisagem_ && canhotoNoRodape) {
        faixa(BandKind::PageFooter, "rlbDivisaoRecibo", [&](Band& b) { divisao(b); });
        faixa(BandKind::PageFooter, barras ? "rlbReciboHeaderBarra" : "rlbReciboHeader",
              [&](Band& b) { canhoto(b, barras); });
    }
    // Called once the headers and footers are complete, because their heights set its place. A
    // band added after this point would not be taken into account.
    marcaDagua(r);
    // Covers the bands of page 1 that were built directly. Those made through porPagina or changed
    // by marcaDagua have had the lists in their handlers treated already.
    for (Band& b : r.bands)
        ocultarPreImpressos(b.elements);
    return r;
}

} // namespace

// DanfePagina lies in the unnamed namespace, so other code gets a page through this function and
// the next and handles it by its base type. Creating it does no layout; that is left to Montar.
std::unique_ptr<TfrlDANFeRL> TfrlDANFeRLRetrato(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe)
{
    return std::make_unique<DanfePagina>(nota, danfe, false);
}

// The orientation is fixed here for the life of the object, and Montar derives the form's width,
// the columns and the stub's place from it.
std::unique_ptr<TfrlDANFeRL> TfrlDANFeRLPaisagem(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe)
{
    return std::make_unique<DanfePagina>(nota, danfe, true);
}
