// The DACTE on a half sheet (A5, landscape): the normal road and air CT-e in a band order of its
// own, walked from the descriptions below. One detail row per row of documents, four rows to a
// page, the header with its sheet count on every page; the expedidor and the recebedor in a band
// of their own; the receipt stub at the top or at the end.

#include "fiscal/danfe/dacte_comum.h"
#include "fiscal/danfe/dacte_rl.h"
#include "fiscal/danfe/desenho_impressos.h"
#include "fiscal/danfe/report_fortes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"
#include "platform/report/prepared_report.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <memory>

namespace dacte {

namespace {

using report::Band;
using report::BandKind;
namespace im = impresso;

// What every band of the half sheet reads while it is built.
struct MeiaFolha
{
    // Held by reference, not copied: the object lives inside FormularioDacteMeiaFolha alone, and
    // the form and the CT-e belong to that function's caller.
    TZEDiCTeDACTeRL& d;
    const cte::TCTe& c;
    // Width of the page inside its margins, in the report's pixels. The bands place their boxes as
    // shares of it, while heights are fixed numbers.
    double W;
    QFont rotulo, dado, texto, aviso;

    // A labelled box: the caption on top, the value under it.
    void caixa(Band& b, double x, double y, double w, double h, const QString& legenda, const QString& valor,
               const QString& nome = {}, int alinhamento = Qt::AlignLeft | Qt::AlignVCenter) const
    {
        // The caption takes the first 8 units and the value what is left less 1 at the foot, so a
        // box 20 high gives its value 11. A box needs more than 9 units of height to show a value.
        b.add(im::Caixa(QRectF(x, y, w, h)));
        b.add(im::Texto(QRectF(x + 2, y + 1, w - 4, 7), legenda, rotulo));
        b.add(im::Memo(QRectF(x + 2, y + 8, w - 4, h - 9), valor, dado, false, alinhamento, nome));
    }
};

// Gates what a normal CT-e alone prints: the receipts, the cargo, the documents' rows and the air
// tables. The header, the parties, the values and the notes print for the other types too.
bool NormalMeiaFolha(const MeiaFolha& m)
{
    return m.c.ide.tpCTe == cte::tcNormal;
}

// Used together with NormalMeiaFolha: it swaps the common receipt stub for the air one and adds
// the air tables at the end. A modal other than air takes the common stub.
bool AereoMeiaFolha(const MeiaFolha& m)
{
    return m.c.ide.modal == mdAereo;
}

// The receipt stub, the same at the top and at the end but for the number's label.
void ReciboMeiaFolha(const MeiaFolha& m, Band& b, bool rodape)
{
    // The declaration and the signature boxes take 80 per cent of the width, the CT-e's number the
    // rest. At the foot the whole stub moves down 4 units, which leaves room for the divider above
    // it; at the top the divider comes after it.
    const double W = m.W, wr = W * 0.8, y0 = rodape ? 4 : 0, altura = 50;
    b.add(im::Caixa(QRectF(0, y0, W, altura)));
    b.add(im::Memo(
        QRectF(2, y0 + 1, wr - 4, 12),
        QStringLiteral("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO QUE "
                       "DOU POR CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE"),
        m.rotulo, false, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rllDeclaracao")));
    const QStringList caixas{"NOME", "RG", "ASSINATURA / CARIMBO", "CHEGADA DATA/HORA", "SAÍDA DATA/HORA"};
    // Three boxes to a row: index 4 falls in the second column of the second row, 32 units under
    // y0. With 14 units of declaration and two rows of 18, the boxes end at the frame's height of
    // 50.
    for (int i = 0; i < caixas.size(); ++i) {
        const double x = (i % 3) * wr / 3, y = y0 + 14 + (i / 3) * 18;
        b.add(im::Caixa(QRectF(x, y, wr / 3, 18)));
        b.add(im::Texto(QRectF(x + 2, y + 1, wr / 3 - 4, 7), caixas[i], m.rotulo));
        // From index 3 on the boxes are the arrival and departure times, which get blanks to be
        // filled in by hand. The test depends on the order of the captions above.
        if (i >= 3)
            b.add(
                im::Texto(QRectF(x + 2, y + 8, wr / 3 - 4, 9), QStringLiteral("__/__/__    __:__"), m.texto));
    }
    b.add(im::Texto(QRectF(wr + 2, y0 + 3, W - wr - 4, 12), QStringLiteral("CT-E"), m.dado, Qt::AlignCenter));
    b.add(im::Texto(QRectF(wr + 2, y0 + 17, W - wr - 4, 12),
                    (rodape ? QStringLiteral("N° ") : QStringLiteral("No ")) + Nove(m.c.ide.nCT), m.dado,
                    Qt::AlignCenter, QStringLiteral("rllNumCte")));
    b.add(im::Texto(QRectF(wr + 2, y0 + 31, W - wr - 4, 12),
                    QStringLiteral("SÉRIE: ") + QStringLiteral("%1").arg(m.c.ide.serie, 3, 10, QChar('0')),
                    m.dado, Qt::AlignCenter));
    // The dotted divider between the stub and the DACTE.
    b.add(im::LinhaH(0, rodape ? 1 : altura + 3, W, QStringLiteral("rlb_DivisaoRecibo")));
    // At the top the band is 56 high, with the divider at 53 and a gap after it. At the foot it is
    // 54: the 4 units of offset and the 50 of the frame.
    b.height = y0 + altura + (rodape ? 0 : 6);
}

// The air consignment receipt: the declaration, the air code's paragraph and the two signatures.
void ReciboAereoMeiaFolha(const MeiaFolha& m, Band& b)
{
    const double W = m.W;
    b.add(im::Caixa(QRectF(0, 0, W, 74)));
    b.add(im::Memo(
        QRectF(2, 1, W - 4, 8),
        QStringLiteral("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO QUE "
                       "DOU POR CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE"),
        m.rotulo));
    b.add(im::Memo(QRectF(2, 9, W - 4, 26), ParagrafoAereoDacte(), m.rotulo, false,
                   Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rllParagrafoAereo")));
    const QStringList blocos{"EXPEDIDOR / REMETENTE", "DESTINATÁRIO / RECEBEDOR"};
    const QStringList campos{"NOME", "DATA / HORA", "RG", "ASSINATURA"};
    // Two halves, each with a grid of two by two boxes a quarter of the page wide. The second
    // half's last box (k 1, i 3) starts at three quarters of the width and at 59, and ends at 74,
    // the frame's own height.
    for (int k = 0; k < 2; ++k) {
        const double x = k * W / 2;
        b.add(im::Texto(QRectF(x + 2, 36, W / 2 - 4, 8), blocos[k], m.dado, Qt::AlignCenter));
        for (int i = 0; i < campos.size(); ++i) {
            const double xc = x + (i % 2) * W / 4, y = 44 + (i / 2) * 15;
            b.add(im::Caixa(QRectF(xc, y, W / 4, 15)));
            b.add(im::Texto(QRectF(xc + 2, y + 1, W / 4 - 4, 7), campos[i], m.rotulo));
        }
    }
    b.height = 78;
}

// Marks the sheet count's text so that, once the pages are laid, it is written with two digits.
const QString kMarcaFolha = QStringLiteral("\u2063FOLHA\u2063");

void CabecalhoMeiaFolha(const MeiaFolha& m, Band& h)
{
    const cte::TCTe& c = m.c;
    const TZEDiCTeDACTeRL& d = m.d;
    // The top row gives 42 per cent to the emitter, 20 to the title and the remaining 38 to the
    // key. The rows below reuse xk, the key's left edge, as their right limit, so that the
    // protocol box lines up under the key.
    const double W = m.W, wEmit = W * 0.42, wTit = W * 0.2, xk = wEmit + wTit, alturaTopo = 56;
    QImage logo;
    // No path prints the sheet without a logo, but a path that cannot be loaded stops the DACTE
    // with an exception. The watermark in DadosMeiaFolha is handled the other way: it is left out
    // in silence.
    if (!d.Logo.trimmed().isEmpty() && !logo.load(d.Logo.trimmed()))
        throw EZEDiCTeException(QStringLiteral("Não foi possível carregar a imagem do logotipo: ") +
                                d.Logo.trimmed());
    h.add(im::Caixa(QRectF(0, 0, wEmit, alturaTopo)));
    if (d.ExpandeLogoMarca) {
        // The expanded logo takes the emitter's box; the emitter's texts give way, with or
        // without a picture, as on the portrait.
        if (!logo.isNull()) {
            // The element starts with the whole box less its margins and is then adjusted by the
            // form's configuration. That has to happen before it is moved into the band, since the
            // local is not to be used afterwards.
            report::ReportElement marca =
                im::Imagem(QRectF(2, 3, wEmit - 4, alturaTopo - 6), logo, QStringLiteral("rliLogo"));
            TDFeReportFortes::AjustarLogo(marca, d.ExpandeLogoMarcaConfig);
            h.add(std::move(marca));
        }
    } else {
        // The emitter's texts keep their place beside the logo's, with or without a logo.
        const double xEmit = 70;
        if (!logo.isNull())
            h.add(im::Imagem(QRectF(3, 3, 64, alturaTopo - 6), logo, QStringLiteral("rliLogo")));
        // A number of "0" is left out of the address together with its comma, and an empty
        // complement or district together with its dash: street X, number 10, no complement and
        // district Y read "X, 10 - Y".
        const cte::TEnderEmit& en = c.Emit.enderEmit;
        QStringList emitente;
        // The portrait's lines, the address's three on one here.
        emitente << Q(en.xLgr) + (en.nro == "0" ? QString() : QStringLiteral(", ") + Q(en.nro)) +
                        (en.xCpl.empty() ? QString() : QStringLiteral(" - ") + Q(en.xCpl)) +
                        (en.xBairro.empty() ? QString() : QStringLiteral(" - ") + Q(en.xBairro))
                 << QStringLiteral("CEP: ") + FormatarCEP(en.CEP) + QStringLiteral(" - ") + Q(en.xMun) +
                        QStringLiteral(" - ") + Q(en.UF)
                 << QStringLiteral("CNPJ: ") + FormatarCNPJouCPF(Q(c.Emit.CNPJCPF)) +
                        QStringLiteral("  INSCRIÇÃO ESTADUAL: ") + Q(c.Emit.IE)
                 << QStringLiteral("TELEFONE: ") + FormatarFone(Q(en.fone));
        // The site alone, without its caption; no e-mail line here.
        if (!d.Site.trimmed().isEmpty())
            emitente << d.Site;
        h.add(im::Texto(QRectF(xEmit, 2, wEmit - xEmit - 3, 11), Q(c.Emit.xNome), m.dado, Qt::AlignCenter,
                        QStringLiteral("rlmEmitente")));
        h.add(im::Memo(QRectF(xEmit, 13, wEmit - xEmit - 3, alturaTopo - 14), emitente.join('\n'), m.rotulo,
                       false, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmDadosEmitente")));
    }
    h.add(im::Caixa(QRectF(wEmit, 0, wTit, alturaTopo)));
    h.add(im::Texto(QRectF(wEmit, 1, wTit, 12), QStringLiteral("DACTE"),
                    im::Fonte(QStringLiteral("Arial"), 10, true), Qt::AlignCenter));
    h.add(im::Memo(QRectF(wEmit + 3, 13, wTit - 6, 20),
                   QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"), m.rotulo,
                   false, Qt::AlignHCenter | Qt::AlignTop));
    h.add(im::Texto(QRectF(wEmit + 3, 34, wTit - 6, 8), QStringLiteral("MODAL"), m.rotulo, Qt::AlignCenter));
    h.add(im::Texto(QRectF(wEmit + 3, 42, wTit - 6, 12), TpModalToStrText(c.ide.modal), m.dado,
                    Qt::AlignCenter, QStringLiteral("rllModal")));
    // The key as Code 128 (subset C: digits only) and in groups of four; no QR code on this sheet.
    const QString chave = ChaveDoConhecimento(c);
    h.add(im::Caixa(QRectF(xk, 0, W - xk, alturaTopo)));
    h.add(im::Barras(QRectF(xk + 6, 3, W - xk - 12, 30), chave, QStringLiteral("RLBarcode1")));
    h.add(im::Texto(QRectF(xk + 2, 35, W - xk - 4, 7), QStringLiteral("Chave de acesso"), m.rotulo));
    h.add(im::Texto(QRectF(xk + 2, 42, W - xk - 4, 12), FormatarChaveAcesso(chave), m.dado, Qt::AlignCenter,
                    QStringLiteral("rllChave")));

    const double y1 = alturaTopo;
    // Captions, values and the widths in `partes` are read by the same index, so a new column
    // needs an entry in the three of them, in the same position.
    const QStringList rot{QStringLiteral("MODELO"),
                          QStringLiteral("SÉRIE"),
                          QStringLiteral("NÚMERO"),
                          QStringLiteral("FOLHA"),
                          QStringLiteral("DATA E HORA DE EMISSÃO"),
                          QStringLiteral("INSC. SUFRAMA DO DESTINATÁRIO")};
    // The page placeholders are replaced while the report is prepared. The invisible marker in
    // front of them is how FormularioDacteMeiaFolha finds this text afterwards, so it has to stay
    // at the very start. The series is padded to three digits: 1 prints as "001".
    const QStringList val{QString::number(c.ide.mod),
                          QStringLiteral("%1").arg(c.ide.serie, 3, 10, QChar('0')),
                          Nove(c.ide.nCT),
                          kMarcaFolha + QStringLiteral("[PAGE]/[PAGES]"),
                          DataHoraDacte(c.ide.dhEmi),
                          Q(c.dest.ISUF)};
    // Shares of xk, not of the page; they add up to 1, which makes the row end exactly where the
    // protocol box begins.
    const double partes[] = {0.07, 0.07, 0.14, 0.08, 0.3, 0.34};
    double x = 0;
    for (int i = 0; i < rot.size(); ++i) {
        // Index 3 is the sheet count, the one box of the row with a name of its own; the others
        // are numbered. If the columns change order, this test must move with the count.
        m.caixa(h, x, y1, xk * partes[i], 22, rot[i], val[i],
                i == 3 ? QStringLiteral("rllPageNumber") : QStringLiteral("rllIdent") + QString::number(i),
                Qt::AlignCenter);
        x += xk * partes[i];
    }
    // The taker as the document names it, for every version.
    const cte::Ttoma t = c.ide.toma4.xNome.empty() ? c.ide.toma03.toma : c.ide.toma4.toma;
    // Three equal boxes under the identification row. The taker shown in the last one is the code
    // chosen above: toma4's when that group carries a name, toma03's otherwise.
    m.caixa(h, 0, y1 + 22, xk / 3, 22, QStringLiteral("TIPO DO CT-E"), Q(cte::TpCTToStrText(c.ide.tpCTe)));
    m.caixa(h, xk / 3, y1 + 22, xk / 3, 22, QStringLiteral("TIPO DO SERVIÇO"),
            Q(cte::TpServToStrText(c.ide.tpServ)));
    m.caixa(h, 2 * xk / 3, y1 + 22, xk / 3, 22, QStringLiteral("TOMADOR DO SERVIÇO"),
            Q(cte::TpTomadorToStrText(t)));

    // The protocol, by the form of emission and the reply's status; the contingency data go without
    // their bar code on this sheet.
    const int status = c.protCTe.cStat;
    const TpcnTipoEmissao forma = c.ide.tpEmis;
    // In these two forms the box depends on the reply. With status 100, 101 or 110 the CT-e shows
    // its protocol, as one issued normally does; with another status, 0 for instance, it shows the
    // contingency data from DefinirUFDACTE in the key's grouping. ObservacoesMeiaFolha tests the
    // same three statuses for its notice.
    const bool contingencia = forma == teContingencia || forma == teFSDA;
    QString legenda = QStringLiteral("N° PROTOCOLO"), protocolo;
    if (forma == teNormal || forma == teSCAN ||
        (contingencia && (status == 100 || status == 101 || status == 110))) {
        // The default caption is passed in and comes back for a status that has no caption of its
        // own.
        legenda = LegendaProtocoloDacte(status, legenda);
        protocolo = ProtocoloDacte(c);
    } else if (contingencia) {
        legenda = QStringLiteral("DADOS DO CT-E");
        protocolo = FormatarChaveAcesso(DefinirUFDACTE(c));
    } else if (forma == teDPEC) {
        legenda = QStringLiteral("NÚMERO DE REGISTRO DPEC");
    }
    // 44 high, to stand beside both rows of 22 on the left. The band then ends 2 units lower, as a
    // gap before what follows.
    m.caixa(h, xk, y1, W - xk, 44, legenda, protocolo, QStringLiteral("rllProtocolo"));
    h.height = y1 + 46;
}

// A party's block: its title and name on top, then address, town, documents, country and phone.
void ParteMeiaFolha(const MeiaFolha& m, Band& b, double x, double y, double h, const ParteDacte& p,
                    const QString& nome)
{
    // A block is half the sheet wide, so callers pass 0 or half the width as the left edge to put
    // two side by side. `nome` ends the names of both texts, so two blocks of one band need
    // different ones to be told apart.
    const double w = m.W / 2;
    b.add(im::Caixa(QRectF(x, y, w, h)));
    b.add(im::Texto(QRectF(x + 2, y + 1, w - 4, 9), p.titulo + QStringLiteral(": ") + p.nome, m.texto,
                    Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllParte") + nome));
    // The portrait's lines, the country reading "PAIS" in every block of this sheet.
    const QString linhas = LinhasParteDacte(p, QStringLiteral("PAIS"));
    b.add(im::Memo(QRectF(x + 2, y + 10, w - 4, h - 11), linhas, m.rotulo, false,
                   Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmParte") + nome));
}

void DadosMeiaFolha(const MeiaFolha& m, Band& b)
{
    const cte::TCTe& c = m.c;
    const double W = m.W;
    // The watermark goes in before the boxes, which are laid over it. It belongs to a band of the
    // first page, so later sheets carry none. No path, a missing file or one that cannot be read
    // as an image leaves the band without it.
    QImage marca;
    if (!m.d.MarcadAgua.isEmpty() && QFile::exists(m.d.MarcadAgua) && marca.load(m.d.MarcadAgua))
        b.add(im::Imagem(QRectF(0, 0, W, 76), marca, QStringLiteral("rliMarcaDagua")));
    // The code is padded with zeros to four digits, so 932 would print as "0932".
    m.caixa(b, 0, 0, W / 2, 20, QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"),
            QStringLiteral("%1").arg(c.ide.CFOP, 4, 10, QChar('0')) + QStringLiteral(" - ") + Q(c.ide.natOp));
    m.caixa(b, W / 2, 0, W / 4, 20, QStringLiteral("ORIGEM DA PRESTAÇÃO"),
            PontaPrestacaoDacte(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni));
    m.caixa(b, 3 * W / 4, 0, W / 4, 20, QStringLiteral("DESTINO DA PRESTAÇÃO"),
            PontaPrestacaoDacte(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim));
    ParteMeiaFolha(m, b, 0, 20, 52,
                   Parte("REMETENTE", c.rem.xNome, c.rem.enderReme, c.rem.CNPJCPF, c.rem.IE, c.rem.fone),
                   QStringLiteral("Remetente"));
    ParteMeiaFolha(
        m, b, W / 2, 20, 52,
        Parte("DESTINATÁRIO", c.dest.xNome, c.dest.enderDest, c.dest.CNPJCPF, c.dest.IE, c.dest.fone),
        QStringLiteral("Destinatario"));
    b.height = 74;
}

// One name is enough to bring the band in; the fill function then tests each party again, and a
// party without a name leaves its half blank.
bool RedespachoMeiaFolha(const MeiaFolha& m)
{
    return !m.c.exped.xNome.empty() || !m.c.receb.xNome.empty();
}

// Each party keeps its own side, the expedidor left and the recebedor right, even when it is
// alone. The height is the same for one block or two.
void ExpedidorRecebedorMeiaFolha(const MeiaFolha& m, Band& b)
{
    const cte::TCTe& c = m.c;
    if (!c.exped.xNome.empty())
        ParteMeiaFolha(
            m, b, 0, 0, 50,
            Parte("EXPEDIDOR", c.exped.xNome, c.exped.enderExped, c.exped.CNPJCPF, c.exped.IE, c.exped.fone),
            QStringLiteral("Expedidor"));
    if (!c.receb.xNome.empty())
        ParteMeiaFolha(
            m, b, m.W / 2, 0, 50,
            Parte("RECEBEDOR", c.receb.xNome, c.receb.enderReceb, c.receb.CNPJCPF, c.receb.IE, c.receb.fone),
            QStringLiteral("Recebedor"));
    b.height = 52;
}

void CargaMeiaFolha(const MeiaFolha& m, Band& b)
{
    const cte::TCTe& c = m.c;
    const double W = m.W;
    const cte::TInfCarga& carga = c.infCTeNorm.infCarga;
    m.caixa(b, 0, 0, W * 0.4, 20, QStringLiteral("PRODUTO PREDOMINANTE"), Q(carga.proPred));
    m.caixa(b, W * 0.4, 0, W * 0.3, 20, QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"), Q(carga.xOutCat));
    m.caixa(b, W * 0.7, 0, W * 0.3, 20, QStringLiteral("VALOR TOTAL DA MERCADORIA"), ValorDacte(carga.vCarga),
            QStringLiteral("rllVCarga"), Qt::AlignRight | Qt::AlignVCenter);
    // From here down the rows have no fixed position: `y` moves on after each one, because the
    // height of the quantities depends on their text.
    double y = 20;
    const auto quantidades = QuantidadesDacte(carga, true);
    // The quantities share the width equally: three columns on a width of 540 get 180 each.
    const double wq = W / double(quantidades.size());
    double alturaQtde = 10;
    // The tallest column sets the height of them all, with 10 as the least. The text is measured
    // with the font and the inner width (4 units less) that caixa uses for values; if either
    // changes there, it must change here, or long lists would be cut or leave gaps.
    for (const auto& [legenda, linhas] : quantidades)
        alturaQtde = std::max(alturaQtde, im::AlturaTexto(linhas.join('\n'), m.dado, wq - 4));
    for (size_t k = 0; k < quantidades.size(); ++k)
        m.caixa(b, wq * double(k), y, wq, alturaQtde + 9, quantidades[k].first,
                quantidades[k].second.join('\n'), QStringLiteral("rlmQtde") + QString::number(k),
                Qt::AlignRight | Qt::AlignTop);
    // The 9 added to the measured height are what caixa takes for the caption and the foot, so the
    // value's area is exactly the height measured.
    y += alturaQtde + 9;
    // The first insurance entry alone, for every version.
    QString seguradora, responsavel, apolice, averbacao;
    // Without an insurance entry the four texts stay empty and their boxes still print, which
    // keeps the row in place.
    if (c.infCTeNorm.seg.Count() > 0) {
        const auto& sg = c.infCTeNorm.seg[0];
        seguradora = Q(sg.xSeg);
        responsavel = Q(cte::TpRspSeguroToStrText(sg.respSeg));
        apolice = Q(sg.nApol);
        averbacao = Q(sg.nAver);
    }
    const QStringList legendas{"NOME DA SEGURADORA", "RESPONSÁVEL", "NÚMERO DA APÓLICE",
                               "NÚMERO DA AVERBAÇÃO"};
    const QStringList valores{seguradora, responsavel, apolice, averbacao};
    for (int k = 0; k < 4; ++k)
        m.caixa(b, W / 4 * k, y, W / 4, 20, legendas[k], valores[k],
                QStringLiteral("rllSeguro") + QString::number(k));
    y += 20;
    const IcmsDacte icms = IcmsDoDacte(c);
    m.caixa(b, 0, y, W * 0.4, 20, QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), icms.situacao,
            QStringLiteral("rllSitTrib"));
    // The situation takes 40 per cent of the row and the value columns divide the other 60 among
    // them: four columns get 15 per cent each. Their number varies with what IcmsDoDacte returns.
    const double wi = W * 0.6 / double(icms.colunas.size());
    for (size_t k = 0; k < icms.colunas.size(); ++k)
        m.caixa(b, W * 0.4 + wi * double(k), y, wi, 20, icms.colunas[k].first, icms.colunas[k].second,
                QStringLiteral("rllImposto") + QString::number(k), Qt::AlignRight | Qt::AlignVCenter);
    b.height = y + 21;
}

void ValoresMeiaFolha(const MeiaFolha& m, Band& b)
{
    // Only the title and the columns come from the shared description; the lines are laid out
    // here, three components to a row. The indexes below reach 5, so the description must keep at
    // least six columns, in pairs of name and value.
    const TabelaDacte& t = TabelaDacteDe("rlb_06_ValorPrestacao");
    std::vector<QStringList> linhas(t.colunas.size());
    const cte::TCTe& c = m.c;
    // The fifth component (index 4) goes to columns 2 and 3, on their second line. Twelve
    // components fill four lines; those after the twelfth are not printed, though the totals below
    // still come from the CT-e's own fields.
    for (size_t i = 0; i < c.vPrest.Comp.Count() && i < 12; ++i) {
        linhas[(i % 3) * 2] << Q(c.vPrest.Comp[i].xNome);
        linhas[(i % 3) * 2 + 1] << ValorDacte(c.vPrest.Comp[i].vComp);
    }
    MontarTabelaDacte(b, t, linhas, m.W, {m.rotulo, m.dado, m.texto});
    // MontarTabelaDacte sets the band's height, so it has to run first. The totals start 2 units
    // above that height, which is then set again to take them in.
    const double y = b.height - 2;
    m.caixa(b, 0, y, m.W / 2, 20, QStringLiteral("VALOR TOTAL DO SERVIÇO"), ValorDacte(c.vPrest.vTPrest),
            QStringLiteral("rllVTPrest"), Qt::AlignRight | Qt::AlignVCenter);
    m.caixa(b, m.W / 2, y, m.W / 2, 20, QStringLiteral("VALOR A RECEBER"), ValorDacte(c.vPrest.vRec),
            QStringLiteral("rllVRec"), Qt::AlignRight | Qt::AlignVCenter);
    b.height = y + 21;
}

// The half sheet's status message follows the reply alone (the cancelled mark of the row plays no
// part).
QString MensagemMeiaFolha(const cte::TCTe& c)
{
    // The order of the tests decides the text: the test environment wins over any reply, then a
    // status below 1 reads as not sent, and only a real reply reaches SituacaoDacte. A production
    // CT-e with status 100 gets an empty text, for which ObservacoesMeiaFolha adds nothing.
    const int estado = c.protCTe.cStat;
    if (c.ide.tpAmb == taHomologacao)
        return QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    if (estado < 1)
        return QStringLiteral("CT-E NÃO ENVIADO PARA SEFAZ");
    return SituacaoDacte(c, false);
}

void ObservacoesMeiaFolha(const MeiaFolha& m, Band& f)
{
    const cte::TCTe& c = m.c;
    const double W = m.W;
    // The road data print for every modal, the empty ones as empty boxes.
    const cte::TRodo& ro = c.infCTeNorm.rodo;
    m.caixa(f, 0, 0, W / 5, 20, QStringLiteral("RNTRC DA EMPRESA"), Q(ro.RNTRC), QStringLiteral("rllRNTRC"));
    m.caixa(f, W / 5, 0, W / 5, 20, QStringLiteral("CIOT"), Q(ro.CIOT), QStringLiteral("rllCIOT"));
    m.caixa(f, 2 * W / 5, 0, W / 5, 20, QStringLiteral("LOTAÇÃO"),
            ro.lota == cte::ltSim ? QStringLiteral("SIM") : QStringLiteral("NÃO"),
            QStringLiteral("rllLotacao"));
    // An unset date is tested first so that its box stays blank instead of showing a formatted
    // empty date.
    m.caixa(f, 3 * W / 5, 0, W / 5, 20, QStringLiteral("DATA PREVISTA DE ENTREGA"),
            ro.dPrev.vazia() ? QString() : Q(ro.dPrev.dataBr()), QStringLiteral("rllPrevisao"));
    f.add(im::Caixa(QRectF(4 * W / 5, 0, W / 5, 20)));
    f.add(im::Memo(QRectF(4 * W / 5 + 2, 1, W / 5 - 4, 18),
                   QStringLiteral("ESSE CT-e DE TRANSP. ATENDE LEGISLAÇÃO DE TRANSP. RODO.EM VIGOR"),
                   m.rotulo));
    // Both note boxes turn this mark into a line break, in capitals or not. Only the complementary
    // notes also go through QuebrarNaMarca, with the form's own marker.
    const QRegularExpression quebra(QStringLiteral("&lt;BR&gt;"), QRegularExpression::CaseInsensitiveOption);
    // The general note is the first entry even when it is empty; the trim further down removes the
    // blank line it would leave above the others.
    QStringList obs{Q(c.Compl.xObs)};
    for (const auto& o : c.Compl.ObsCont)
        obs << Q(o.xCampo) + QStringLiteral(": ") + Q(o.xTexto);
    const int estado = c.protCTe.cStat;
    // These are the statuses with which CabecalhoMeiaFolha shows a protocol. The two tests must
    // agree, or a sheet could carry an authorisation protocol and this notice together.
    if ((c.ide.tpEmis == teContingencia || c.ide.tpEmis == teFSDA) && estado != 100 && estado != 101 &&
        estado != 110)
        obs << QStringLiteral("DACTE em Contingência - Impresso em decorrência de problemas técnicos.");
    if (c.ide.tpEmis == teDPEC)
        obs << QStringLiteral(
            "DACTE em Contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
    QStringList fisco;
    for (const auto& o : c.Compl.ObsFisco)
        fisco << Q(o.xCampo) + QStringLiteral(": ") + Q(o.xTexto);
    const double wObs = W * 0.7;
    m.caixa(f, 0, 20, wObs, 30, QStringLiteral("Observações - Informações Complementares"),
            QuebrarNaMarca(obs.join('\n').replace(quebra, QStringLiteral("\n")), m.d.MarcaQuebraLinha())
                .trimmed(),
            QStringLiteral("rlmObs"), Qt::AlignLeft | Qt::AlignTop);
    m.caixa(f, wObs, 20, W - wObs, 30, QStringLiteral("RESERVADO AO FISCO"),
            fisco.join('\n').replace(quebra, QStringLiteral("\n")), QStringLiteral("rlmFisco"),
            Qt::AlignLeft | Qt::AlignTop);
    // The status message over the notes, in large grey letters.
    const QString mensagem = MensagemMeiaFolha(c);
    // The message takes the same rectangle as the notes' box and is added after it, so it lies on
    // top; the fiscal box beside it stays clear.
    if (!mensagem.isEmpty()) {
        report::ReportElement e = im::Texto(QRectF(0, 20, wObs, 30), mensagem, m.aviso, Qt::AlignCenter,
                                            QStringLiteral("rllMsgTeste"));
        e.color = Qt::gray;
        f.add(std::move(e));
    }
    f.height = 52;
}

// The documents' column titles, two columns of type, issuer and number.
constexpr double kTipoDocMeiaFolha = 60, kCnpjCurtoMeiaFolha = 128, kCnpjLongoMeiaFolha = 290;

// This band stands on every page, over the rows. Its captions use the same offsets as
// ItensMeiaFolha, so the widths above move both: in each half the type starts at 2, the issuer at
// 62 and the number at 190.
void TitulosDocumentosMeiaFolha(const MeiaFolha& m, Band& b)
{
    const double W = m.W;
    b.add(im::Caixa(QRectF(0, 0, W, 20)));
    b.add(im::Texto(QRectF(0, 0, W, 9), QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), m.dado, Qt::AlignCenter));
    for (int k = 0; k < 2; ++k) {
        const double x = k * W / 2 + 2;
        b.add(im::Texto(QRectF(x, 10, kTipoDocMeiaFolha, 9), QStringLiteral("TP DOC."), m.rotulo));
        b.add(im::Texto(QRectF(x + kTipoDocMeiaFolha, 10, kCnpjCurtoMeiaFolha, 9),
                        QStringLiteral("CNPJ/CPF EMITENTE"), m.rotulo));
        b.add(im::Texto(QRectF(x + kTipoDocMeiaFolha + kCnpjCurtoMeiaFolha, 10, 150, 9),
                        QStringLiteral("SÉRIE/NRO. DOCUMENTO"), m.rotulo));
    }
    b.height = 20;
}

// Columns of the documents' rows, as the detail band reads them.
const QStringList kColunasDocumentosMeiaFolha{"TIPO_1", "CNPJCPF_1", "DOCUMENTO_1",
                                              "TIPO_2", "CNPJCPF_2", "DOCUMENTO_2"};

// One detail band per row of documents; four rows to a page, the header over each.
void ItensMeiaFolha(const MeiaFolha& m, Band& b)
{
    // One band is described here and printed once per row of the source, with two documents side
    // by side. The texts start empty and take their values from the column named in each.
    const double W = m.W;
    for (int k = 0; k < 2; ++k) {
        const double x = k * W / 2 + 2;
        const QString n = QString::number(k + 1);
        auto campo = [&](double xc, double w, const QString& coluna) {
            // The element's name is "rl" and the column's name. The callback below looks the
            // issuer's field up by that name, and the column must be one of
            // kColunasDocumentosMeiaFolha, so the spelling has to agree in three places.
            report::ReportElement e =
                im::Texto(QRectF(xc, 1, w, 12), {}, m.texto, Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("rl") + coluna);
            e.column = coluna;
            b.add(std::move(e));
        };
        campo(x, kTipoDocMeiaFolha, QStringLiteral("TIPO_") + n);
        campo(x + kTipoDocMeiaFolha, kCnpjCurtoMeiaFolha, QStringLiteral("CNPJCPF_") + n);
        // The number gets what is left of the half, less 4 units of margin: on a half of 270 that
        // is 270 - 60 - 128 - 4, or 78.
        campo(x + kTipoDocMeiaFolha + kCnpjCurtoMeiaFolha,
              W / 2 - kTipoDocMeiaFolha - kCnpjCurtoMeiaFolha - 4, QStringLiteral("DOCUMENTO_") + n);
    }
    b.add(im::LinhaV(W / 2, 0, 14));
    b.height = 14;
    // The issuer's field widens over the number's when the row has none (a key is long).
    b.beforePrint = [](Band& banda, const report::ReportRow& row) {
        for (int k = 1; k <= 2; ++k) {
            const QString n = QString::number(k);
            report::ReportElement* cnpj = banda.find(QStringLiteral("rlCNPJCPF_") + n);
            const bool semNumero = row.value(QStringLiteral("DOCUMENTO_") + n).trimmed().isEmpty();
            // The width is set in both cases, not just widened, so that a row with a number does
            // not depend on what the row before it left. The element found is used at once, so the
            // names given above must be kept.
            cnpj->rect.setWidth(semNumero ? kCnpjLongoMeiaFolha : kCnpjCurtoMeiaFolha);
        }
        return true;
    };
    // Rows laid on the current page; a page the layer starts on its own (a full sheet) counts anew.
    struct Contagem
    {
        int linhas = 0, pagina = 0;
    };
    // Shared by the two callbacks, which are called after this function has returned; a local
    // variable would be gone by then.
    auto contagem = std::make_shared<Contagem>();
    // Asked before a row is laid: with four on the page, the fifth asks for a new one. Nine rows
    // therefore take three pages, of four, four and one, as long as the page has room for four.
    b.newPageBefore = [contagem](int) { return contagem->linhas >= 4; };
    b.onPlace = [contagem](Band&, int pagina) {
        // The count restarts when a row lands on another page, whoever started it. Without this it
        // would stay at four or more, and from the fifth on each row would ask for a page of its
        // own.
        if (pagina != contagem->pagina)
            *contagem = {0, pagina};
        ++contagem->linhas;
    };
}

void ModalAereoMeiaFolha(const MeiaFolha& m, Band& b)
{
    // Two tables in one band. MontarTabelaDacte fills the band it is given and sets its height, so
    // the tariff table is built in a scratch band and then moved under the first.
    const TabelaDacte& t = TabelaDacteDe("rlb_12_ModAereo");
    MontarTabelaDacte(b, t, t.linhas(m.c), m.W, {m.rotulo, m.dado, m.texto});
    const TabelaDacte& tarifa = TabelaDacteDe("rlb_12_ModAereo_Tarifa");
    Band abaixo;
    MontarTabelaDacte(abaixo, tarifa, tarifa.linhas(m.c), m.W, {m.rotulo, m.dado, m.texto});
    const double y = b.height;
    // Taken by copy, because each element is shifted down by the first table's height before it
    // joins the band. With a first table 30 high, an element at 5 ends up at 35.
    for (report::ReportElement e : abaixo.elements) {
        e.rect.translate(0, y);
        b.add(std::move(e));
    }
    b.height = y + abaixo.height;
}

void SistemaMeiaFolha(const MeiaFolha& m, Band& b)
{
    b.add(im::Texto(QRectF(0, 0, m.W / 2, 9), QStringLiteral("DATA E HORA DA IMPRESSÃO: "), m.rotulo));
    b.add(im::Texto(QRectF(m.W / 2, 0, m.W / 2, 9), m.d.Sistema + QStringLiteral(" - ") + m.d.Usuario,
                    m.rotulo, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("rllSistema")));
    b.height = 10;
}

// A band of the half sheet: its name, kind, when it is in the report, whether it prints on the
// first page alone, and what fills it.
struct BandaMeiaFolha
{
    const char* nome;
    BandKind tipo;
    // Null means that the band is in the report for every CT-e. These are plain function pointers,
    // so a lambda in the table cannot capture and must read what it needs from its argument.
    bool (*habilitada)(const MeiaFolha&);
    // When false, the band is given no page condition and follows the rules of its kind.
    bool primeiraPagina;
    // Adds the band's elements and must also set its height, from which the bands after it are
    // placed.
    void (*montar)(const MeiaFolha&, Band&);
};

// The half sheet's bands in their print order: the page headers (the first page's blocks, then the
// documents' titles on every page), the documents' rows, and the closing bands.
const BandaMeiaFolha kBandasMeiaFolha[] = {
    {"rlb_01_Recibo", BandKind::PageHeader,
     [](const MeiaFolha& m) {
         // PosCanhoto puts the stub here or in the closing bands, never in both, and another value
         // prints none. The air receipt does not look at it and stays at the top.
         return NormalMeiaFolha(m) && !AereoMeiaFolha(m) && m.d.PosCanhoto == prCabecalho;
     },
     true, [](const MeiaFolha& m, Band& b) { ReciboMeiaFolha(m, b, false); }},
    {"rlb_01_Recibo_Aereo", BandKind::PageHeader,
     [](const MeiaFolha& m) { return NormalMeiaFolha(m) && AereoMeiaFolha(m); }, true, ReciboAereoMeiaFolha},
    {"rlb_02_Cabecalho", BandKind::PageHeader, nullptr, false, CabecalhoMeiaFolha},
    {"rlb_03_DadosDACTe", BandKind::PageHeader, nullptr, true, DadosMeiaFolha},
    {"rlb_03_DadosRedespachoExpedidor", BandKind::PageHeader, RedespachoMeiaFolha, true,
     ExpedidorRecebedorMeiaFolha},
    {"rlb_04_DadosNotaFiscal", BandKind::PageHeader, NormalMeiaFolha, true, CargaMeiaFolha},
    {"rlb_06_ValorPrestacao", BandKind::PageHeader, nullptr, true, ValoresMeiaFolha},
    {"rlb_09_Obs", BandKind::PageHeader, nullptr, true, ObservacoesMeiaFolha},
    {"rlb_07_HeaderItens", BandKind::PageHeader, nullptr, false, TitulosDocumentosMeiaFolha},
    {"rlb_08_Itens", BandKind::Detail, NormalMeiaFolha, false, ItensMeiaFolha},
    {"rlb_12_ModAereo", BandKind::Summary,
     [](const MeiaFolha& m) { return NormalMeiaFolha(m) && AereoMeiaFolha(m); }, false, ModalAereoMeiaFolha},
    {"rlb_18_Recibo", BandKind::Summary,
     [](const MeiaFolha& m) {
         return NormalMeiaFolha(m) && !AereoMeiaFolha(m) && m.d.PosCanhoto == prRodape;
     },
     false, [](const MeiaFolha& m, Band& b) { ReciboMeiaFolha(m, b, true); }},
    {"rlb_17_Sistema", BandKind::Summary, nullptr, false, SistemaMeiaFolha},
};

// The documents' rows of a normal CT-e, none for the others.
std::shared_ptr<report::TableSource> DocumentosMeiaFolha(const cte::TCTe& c)
{
    // A source without rows is still returned for the other types, so the report has one in every
    // case.
    auto fonte = std::make_shared<report::TableSource>(kColunasDocumentosMeiaFolha);
    if (c.ide.tpCTe != cte::tcNormal)
        return fonte;
    for (const auto& linha : DocumentosDoDacte(c, true).linhas) {
        // A row is an array of exactly two documents, so it gives six values, in the order of
        // kColunasDocumentosMeiaFolha: the three of the first, then the three of the second. A
        // last document without a pair still makes a full row.
        QStringList valores;
        for (const DocumentoDacte& doc : linha)
            valores << doc.tipo << doc.cnpjcpf << doc.documento;
        fonte->addRow(valores);
    }
    return fonte;
}

} // namespace

// Sets the page up, adds the bands that apply to this CT-e, has the report laid out and then
// corrects the sheet counts. The last step cannot come earlier, since the number of pages is known
// only once the rows have been placed.
report::PreparedReport FormularioDacteMeiaFolha(TZEDiCTeDACTeRL& d, const cte::TCTe& c)
{
    report::Report r;
    r.title = QStringLiteral("CT-e: ") + Nove(c.ide.nCT);
    r.page.size = QPageSize(QPageSize::A5);
    r.page.orientation = QPageLayout::Landscape;
    // The margins have to be in place before the content width is read just below; the bands are
    // built from that width and would not follow a later change.
    TDFeReportFortes::AjustarMargem(r, d);
    // The values follow the order of the fields: form, CT-e, width, then the fonts for captions,
    // values, running text and the status message.
    const MeiaFolha m{d,
                      c,
                      r.page.contentPixels().width(),
                      im::Fonte(QStringLiteral("Arial"), 5),
                      im::Fonte(QStringLiteral("Arial"), 6.5, true),
                      im::Fonte(QStringLiteral("Arial"), 6),
                      im::Fonte(QStringLiteral("Times New Roman"), 13, true)};
    r.source = DocumentosMeiaFolha(c);
    // The table's order is the order in which the bands join the report, so moving an entry there
    // moves it on the sheet. Bands that do not apply are skipped before they are created and leave
    // no gap.
    for (const BandaMeiaFolha& banda : kBandasMeiaFolha) {
        if (banda.habilitada && !banda.habilitada(m))
            continue;
        Band& b = r.addBand(banda.tipo, 0, QString::fromUtf8(banda.nome));
        if (banda.primeiraPagina)
            b.onPage = [](int p) { return p == 1; };
        banda.montar(m, b);
    }
    report::PreparedReport pronto = report::Prepare(r);
    // The sheet count in two digits each, "01/02".
    for (report::PreparedPage& pagina : pronto.pages)
        for (report::PreparedItem& item : pagina.items)
            if (item.text.startsWith(kMarcaFolha)) {
                // After the marker the text reads like "1/2" and becomes "01/02"; 12 of 120 gives
                // "12/120", as two digits are the least, not the limit. The new text replaces the
                // marker too, so it does not reach the page. A part that is absent or not a number
                // would count as 0.
                const QStringList partes = item.text.mid(kMarcaFolha.size()).split(QLatin1Char('/'));
                item.text = QStringLiteral("%1/%2")
                                .arg(partes.value(0).toInt(), 2, 10, QChar('0'))
                                .arg(partes.value(1).toInt(), 2, 10, QChar('0'));
            }
    return pronto;
}

} // namespace dacte
