// The DAMDFE and the MDF-e event printout: the manifest's header with its QR code, the key as
// Code 128, the road data, the documents by unloading town in two columns, the notices of the
// manifest's state; the event's title lines, the manifest and emitter, the event and its details.

#include "fiscal/danfe/damdfe_rl.h"

#include "fiscal/danfe/desenho_impressos.h"
#include "fiscal/danfe/report_fortes.h"
#include "fiscal/danfe/saida_impressos.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/mdfe/mdfe_exception.h"

#include <QBuffer>
#include <QColor>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>

namespace {

using report::Band;
using report::BandKind;
namespace im = impresso;

// Qt reads "hh" as the 24-hour clock because no AM/PM marker follows it, so 14:05 prints as
// 14:05:00. An invalid date formats to an empty string, which leaves the field blank rather than
// failing.
const QString FormatoDataHoraDamdfe = QStringLiteral("dd/MM/yyyy hh:mm:ss");

// The Id is taken as a four-character prefix followed by the 44 digits of the key, so "MDFe35..."
// gives "35...". An Id stored without its prefix would lose its first four digits here, and a
// shorter one gives a shorter or empty key.
QString ChaveDoManifesto(const mdfe::TMDFe& m)
{
    return m.infMDFe.Id.mid(4, 44);
}

// Expects the plate without a separator and puts the hyphen in itself: "abc1d23" with "SP" becomes
// "ABC-1D23 - SP". Characters past the seventh are dropped.
QString PlacaDamdfe(const QString& placa, const QString& uf)
{
    return placa.left(3).toUpper() + QLatin1Char('-') + placa.mid(3, 4).toUpper() + QStringLiteral(" - ") +
           uf;
}

// The date is checked first, so a manifest whose reply has no valid date shows just the number and
// the trailing spaces.
QString ProtocoloDamdfe(const mdfe::TMDFe& m)
{
    return m.procMDFe.nProt + QStringLiteral("   ") +
           (m.procMDFe.dhRecbto.isValid() ? m.procMDFe.dhRecbto.toString(FormatoDataHoraDamdfe) : QString());
}

// The notices of the footer: the manifest's state, the last rule that applies winning.
QString AvisoDamdfe(const mdfe::TMDFe& m, bool cancelada, bool encerrado)
{
    // The rules below are separate tests and not an else chain, so a later one overwrites an
    // earlier one. Status 100 with both flags on reads ENCERRADO, since the second test replaces
    // the text set by the first. Status 100 with both flags off leaves the notice empty, and the
    // footer then prints none.
    const int s = m.procMDFe.cStat;
    QString aviso;
    if (s == 101 || cancelada)
        aviso = QStringLiteral("MDF-e CANCELADO");
    if (s == 100 && encerrado)
        aviso = QStringLiteral("MDF-e ENCERRADO");
    if (s == 110)
        aviso = QStringLiteral("MDF-e DENEGADO");
    // Any other status prints the authority's own reason, even over a cancellation text set just
    // above by the flag alone.
    if (s != 100 && s != 101 && s != 110)
        aviso = m.procMDFe.xMotivo;
    return aviso;
}

// Lays one manifest out on its own report, band by band, and returns the finished pages by value
// for the caller to print, append or write as PDF. The marker in quebra comes from the component's
// settings through QuebraDoComponente. The bands that belong to one modal, and the list of
// documents, are added only when the manifest or the settings ask for them.
report::PreparedReport FormularioDamdfe(TZEDiMDFeDAMDFeRL& d, const mdfe::TMDFe& m, const QString& quebra)
{
    report::Report r;
    r.title = QStringLiteral("Manifesto Eletrônico de Documentos Fiscais - MDF-e");
    r.page.size = QPageSize(QPageSize::A4);
    // The margins come before W is read, because W is the width left between them and nearly all
    // positions below are fractions of it. Adjusting the margins later would leave the layout
    // sized for another width.
    TDFeReportFortes::AjustarMargem(r, d);
    const double W = r.page.contentPixels().width();
    const QFont titulo = im::Fonte(QStringLiteral("Arial"), 12, true),
                rotulo = im::Fonte(QStringLiteral("Arial"), 6),
                dado = im::Fonte(QStringLiteral("Arial"), 8, true),
                texto = im::Fonte(QStringLiteral("Arial"), 8),
                memo = im::Fonte(QStringLiteral("Courier New"), 7);

    // Header: emitter, title, QR code, and the strip of the manifest's identification.
    Band& h = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_1_DadosManifesto"));
    QImage logo;
    const bool temLogo = TDFeReportFortes::CarregarLogo(logo, d.Logo);
    // With a logo the emitter's texts start at 100, past the 90 wide picture that begins at 4 and
    // ends at 94. Without one they start at the left edge.
    const double xEmit = temLogo ? 100 : 4;
    if (temLogo && d.ExpandeLogoMarca) {
        // The expanded logo takes the emitter's box, where the emitter's texts would be.
        report::ReportElement marca =
            im::Imagem(QRectF(2, 3, W * 0.55 - 4, 90), logo, QStringLiteral("rliLogo"));
        TDFeReportFortes::AjustarLogo(marca, d.ExpandeLogoMarcaConfig);
        h.add(std::move(marca));
    } else if (temLogo) {
        h.add(im::Imagem(QRectF(4, 4, 90, 70), logo, QStringLiteral("rliLogo")));
    }
    const mdfe::TenderEmit& en = m.Emit.enderEmit;
    QStringList dados;
    // The street line runs street, district, number, for example "Rua A, Centro, 100". A number of
    // "0" counts as no number and is left out.
    QString l1 = en.xLgr;
    if (!en.xBairro.isEmpty())
        l1 += QStringLiteral(", ") + en.xBairro;
    if (en.nro != QLatin1String("0"))
        l1 += QStringLiteral(", ") + en.nro;
    dados << l1;
    if (!en.xCpl.isEmpty())
        dados << en.xCpl;
    dados << en.xMun + QStringLiteral(" - ") + en.UF + QStringLiteral("   CEP: ") + FormatarCEP(en.CEP);
    // The count of digits chooses the label: 14 digits print as CNPJ, 11 or fewer as CPF. The test
    // runs on the bare digits, so punctuation in the stored value does not change the answer.
    const QString doc = DigitosCNPJ(m.Emit.CNPJCPF);
    dados << (doc.size() > 11 ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: ")) + FormatarCNPJouCPF(doc) +
                 QStringLiteral("   IE: ") + m.Emit.IE;
    dados << QStringLiteral("TEL.: ") + FormatarFone(en.fone);
    QStringList contato;
    // Empty entries are skipped before joining, so that a site without an e-mail leaves no stray
    // separator and no blank line in the emitter's box.
    for (const QString& c : {d.Site, d.Email})
        if (!c.isEmpty())
            contato << c;
    if (!contato.isEmpty())
        dados << contato.join(QStringLiteral("  "));
    if (!d.ExpandeLogoMarca) {
        h.add(im::Texto(QRectF(xEmit, 4, W * 0.55 - xEmit, 16), m.Emit.xNome, dado,
                        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rlmEmitente")));
        h.add(im::Memo(QRectF(xEmit, 22, W * 0.55 - xEmit, 60), dados.join('\n'), texto, false,
                       Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmDadosEmitente")));
    }
    // The title column covers 55% to 85% of the width, between the emitter's box and the QR code,
    // which is anchored to the right edge.
    h.add(im::Texto(QRectF(W * 0.55, 4, W * 0.3, 16), QStringLiteral("DAMDFE"), titulo, Qt::AlignCenter));
    h.add(im::Memo(QRectF(W * 0.55, 22, W * 0.3, 40),
                   QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"), texto,
                   false, Qt::AlignHCenter | Qt::AlignTop));
    // The QR text comes ready from the manifest's supplement; it is not built here. Text that is
    // blank after trimming prints no picture at all.
    const QString qr = m.infMDFeSupl.qrCodMDFe.trimmed();
    if (!qr.isEmpty())
        h.add(im::Imagem(QRectF(W - 92, 2, 90, 90), im::ImagemQRCode(qr, 90), QStringLiteral("imgQRCode")));
    // The strip starts below the tallest items above it: the QR code ends at 92 and the expanded
    // logo at 93.
    const double y0 = 96;
    const QStringList rotulos{QStringLiteral("MODELO"),
                              QStringLiteral("SÉRIE"),
                              QStringLiteral("NÚMERO"),
                              QStringLiteral("FOLHA"),
                              QStringLiteral("DATA E HORA DE EMISSÃO"),
                              QStringLiteral("UF Carrega"),
                              QStringLiteral("UF Descar.")};
    // These values pair by position with rotulos above and partes below, so a new box needs an
    // entry in the three of them. The series is padded to three digits, 1 becoming "001", and a
    // longer one is not cut.
    const QStringList valores{m.ide.mod, QString::number(m.ide.serie).rightJustified(3, '0'),
                              FormatarNumeroDocumentoFiscal(QString::number(m.ide.nMDF)),
                              // The sheet within this manifest's DAMDFE and their count.
                              QStringLiteral("[PAGE]/[PAGES]"), m.ide.dhEmi.toString(FormatoDataHoraDamdfe),
                              m.ide.UFIni, m.ide.UFFim};
    // The shares add up to 1.0, so the seven boxes fill the width exactly. Widening one means
    // narrowing another.
    const double partes[] = {0.1, 0.1, 0.18, 0.1, 0.28, 0.12, 0.12};
    double x = 0;
    for (int i = 0; i < rotulos.size(); ++i) {
        const double w = W * partes[i];
        h.add(im::Caixa(QRectF(x, y0, w, 26)));
        h.add(im::Texto(QRectF(x + 2, y0 + 1, w - 4, 9), rotulos[i], rotulo));
        h.add(im::Texto(QRectF(x + 2, y0 + 10, w - 4, 15), valores[i], dado, Qt::AlignCenter));
        x += w;
    }
    // The 26 high boxes end at y0 + 26, and the other 4 separate the strip from the next band.
    h.height = y0 + 30;

    // Modal, totals, key and protocol: first page only.
    Band& b2 = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_2"));
    // The page number counts within this report. Since each manifest is prepared as a report of
    // its own, each one shows this band on its own first sheet, even when several go out in one
    // job.
    b2.onPage = [](int p) { return p == 1; };
    static const QStringList modais{
        QStringLiteral("MODAL RODOVIÁRIO DE CARGA"), QStringLiteral("MODAL AÉREO DE CARGA"),
        QStringLiteral("MODAL AQUAVIÁRIO DE CARGA"), QStringLiteral("MODAL FERROVIÁRIO DE CARGA")};
    // The modal's numeric value is the index into modais, so the list must keep the order of the
    // enumeration. value() returns an empty string for an index out of range, which prints a blank
    // title instead of failing.
    b2.add(im::Texto(QRectF(0, 0, W, 16), modais.value(int(m.ide.modal)), titulo, Qt::AlignCenter,
                     QStringLiteral("rllModal")));
    // The second box serves two kinds of document. With 2 MDF-e and 5 NF-e it reads "QTDE MDF-e"
    // and 2; with no MDF-e it reads "QTDE NF-e" and 5.
    const bool comMDFe = m.tot.qMDFe > 0;
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QStringList tRot{
        QStringLiteral("QTDE CT-e"), comMDFe ? QStringLiteral("QTDE MDF-e") : QStringLiteral("QTDE NF-e"),
        m.tot.cUnid == uTON ? QStringLiteral("PESO TOTAL (Ton)") : QStringLiteral("PESO TOTAL (Kg)")};
    // The weight passes from its decimal type through plain text to a double, just so that the
    // Brazilian locale can write it: 1234.5 prints as "1.234,5000". The locale is given
    // explicitly, so the machine's own settings do not change the separators.
    const QStringList tVal{QString::number(m.tot.qCTe), QString::number(comMDFe ? m.tot.qMDFe : m.tot.qNFe),
                           br.toString(QString::fromStdString(m.tot.qCarga.formatar(4)).toDouble(), 'f', 4)};
    for (int i = 0; i < 3; ++i) {
        const double w = W / 3;
        b2.add(im::Caixa(QRectF(i * w, 18, w, 26)));
        b2.add(im::Texto(QRectF(i * w + 2, 19, w - 4, 9), tRot[i], rotulo));
        b2.add(im::Texto(QRectF(i * w + 2, 28, w - 4, 15), tVal[i], dado, Qt::AlignCenter));
    }
    const QString chave = ChaveDoManifesto(m);
    b2.add(im::Texto(QRectF(0, 48, W, 10), QStringLiteral("Controle do Fisco"), rotulo));
    // The bar code takes the bare key. The grouping added by FormatarChaveAcesso is for the
    // readable text under it.
    b2.add(im::Barras(QRectF(W * 0.1, 58, W * 0.8, 36), chave, QStringLiteral("RLBarcode1")));
    b2.add(im::Texto(QRectF(0, 96, W, 10), QStringLiteral("Chave de acesso"), rotulo));
    b2.add(im::Texto(QRectF(0, 106, W, 14), FormatarChaveAcesso(chave), dado, Qt::AlignCenter,
                     QStringLiteral("rllChave")));
    b2.add(im::Texto(QRectF(0, 122, W, 10), QStringLiteral("Protocolo de autorização de uso"), rotulo));
    QString protocolo;
    // Contingency holds only until the authorization arrives. A manifest issued in another mode
    // that already has a protocol number goes on to the last branch and prints it like a normal
    // one. The text set in d.Protocolo replaces the manifest's own protocol in normal emission
    // alone, so it never hides the contingency warning.
    const bool contingencia = m.ide.tpEmis != teNormal && m.procMDFe.nProt.isEmpty();
    if (contingencia)
        protocolo =
            QStringLiteral(
                "EMISSÃO EM CONTINGÊNCIA. Obrigatória a autorização em 168 horas após esta Emissão (") +
            m.ide.dhEmi.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QLatin1Char(')');
    else if (m.ide.tpEmis == teNormal && !d.Protocolo.isEmpty())
        protocolo = d.Protocolo;
    else
        protocolo = ProtocoloDamdfe(m);
    // Kept in a local so that the contingency colours can be set before the element is moved into
    // the band. After the move it must not be used again.
    report::ReportElement caixaProtocolo =
        im::Texto(QRectF(0, 132, W, 14), protocolo, dado, Qt::AlignCenter, QStringLiteral("rllProtocolo"));
    if (contingencia) {
        // The unauthorised manifest's notice: light grey on black.
        caixaProtocolo.color = QColor(0xC0, 0xC0, 0xC0);
        caixaProtocolo.background = Qt::black;
    }
    b2.add(std::move(caixaProtocolo));
    b2.add(im::Texto(QRectF(0, 148, W, 12),
                     QStringLiteral("Consulte em: https://dfe-portal.svrs.rs.gov.br/MDFE/Consulta"), texto,
                     Qt::AlignCenter));
    // The last text ends at 160, and the rest is the gap before the next band.
    b2.height = 164;

    // Road data.
    if (m.ide.modal == mdfe::moRodoviario) {
        // Added only for road manifests, so the other modals reserve no blank space for it. Like
        // the band before it, it stays on the first sheet.
        Band& rodo = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_2_Rodo"));
        rodo.onPage = [](int p) { return p == 1; };
        const mdfe::Trodo& ro = m.rodo;
        // From layout version 3 on the carrier's RNTRC is read from the infANTT group; earlier
        // versions keep it directly under rodo.
        const bool v3 = m.infMDFe.versao >= 3;
        // The vehicle owner's RNTRC wins when filled. Otherwise the vehicle falls under the
        // manifest's carrier, whose number comes from the place the version dictates. Both may be
        // empty, and then the result is empty too.
        auto rntrc = [&](const mdfe::Tprop& p) {
            if (!p.RNTRC.isEmpty())
                return p.RNTRC;
            return v3 ? ro.infANTT.RNTRC : ro.RNTRC;
        };
        // The two lists grow together, tractor first and then the trailers, one entry per vehicle
        // even when the RNTRC is empty. They print as separate columns of lines, so their order is
        // all that links a number to its plate.
        QStringList placas{PlacaDamdfe(ro.veicTracao.placa, ro.veicTracao.UF)},
            rntrcs{rntrc(ro.veicTracao.prop)};
        for (const auto& rb : ro.veicReboque) {
            placas << PlacaDamdfe(rb.placa, rb.UF);
            rntrcs << rntrc(rb.prop);
        }
        QStringList condutores;
        for (const auto& c : ro.veicTracao.condutor)
            condutores << FormatarCPF(c.CPF) + QStringLiteral("  ") + c.xNome;
        // The toll vouchers may sit in either of two groups. The one directly under rodo is used
        // when it has entries, otherwise the one in infANTT; the two are not merged. This choice
        // looks at the contents and not at the version.
        const auto& disp = ro.valePed.disp.Count() > 0 ? ro.valePed.disp : ro.infANTT.valePed.disp;
        QStringList vales;
        for (const auto& v : disp)
            vales << FormatarCNPJ(v.CNPJPg) + QStringLiteral("  ") + FormatarCNPJ(v.CNPJForn) +
                         QStringLiteral("  ") + v.nCompra;
        QString seguro = QStringLiteral("Responsável pelo Seguro - ");
        // The first insurance entry alone decides who is named as responsible, while the policies
        // of all entries are listed below. The test guards the access to entry 0 of an empty list.
        if (m.seg.Count() > 0)
            seguro += m.seg[0].respSeg == mdfe::rsEmitente ? QStringLiteral("EMITENTE")
                                                           : QStringLiteral("TOMADOR SERVICO");
        QStringList seguros;
        for (const auto& s : m.seg)
            seguros << s.xSeg + QStringLiteral("  ") + s.nApol;
        const QString veiculo = QStringLiteral("Veículo\nPlaca\n") + placas.join('\n') +
                                QStringLiteral("\nRNTRC\n") + rntrcs.join('\n');
        const QString condutor = QStringLiteral("Condutor\nCPF  Nome\n") + condutores.join('\n');
        rodo.add(im::Memo(QRectF(0, 0, W * 0.5, 110), veiculo, texto, false, Qt::AlignLeft | Qt::AlignTop,
                          QStringLiteral("rlmPlacas")));
        rodo.add(im::Memo(QRectF(W * 0.5, 0, W * 0.5, 110), condutor, texto, false,
                          Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmCondutores")));
        rodo.add(
            im::Memo(QRectF(0, 112, W * 0.5, 70),
                     QStringLiteral("Vale Pedágio\nResponsável CNPJ  Fornecedor CNPJ  N. Comprovante\n") +
                         vales.join('\n'),
                     texto, false, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmValePedagio")));
        rodo.add(im::Memo(QRectF(W * 0.5, 112, W * 0.5, 70),
                          seguro + QStringLiteral("\nNome da Seguradora  Número da Apólice\n") +
                              seguros.join('\n'),
                          texto, false, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmSeguro")));
        // The lower memos start at 112 and are 70 high, so they end at 182, with 4 left as a gap.
        // The height is fixed and does not follow the number of vehicles or drivers.
        rodo.height = 186;
    }

    // Waterway data: the vessel and the terminals where the cargo is loaded and unloaded.
    if (m.ide.modal == mdfe::moAquaviario) {
        Band& aq = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_4_Aquav"));
        aq.onPage = [](int p) { return p == 1; };
        const mdfe::Taquav& a = m.aquav;
        aq.add(im::Memo(QRectF(0, 0, W * 0.3, 30), QStringLiteral("Código da Embarcação\n") + a.cEmbar, texto,
                        false, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmCodEmbarcacao")));
        aq.add(im::Memo(QRectF(W * 0.3, 0, W * 0.7, 30), QStringLiteral("Nome da Embarcação\n") + a.xEmbar,
                        texto, false, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmNomeEmbarcacao")));
        // Codes and names go to separate lists filled in the same loop, so line n of a code column
        // belongs to line n of the name column beside it.
        QStringList cCarreg, xCarreg, cDescarreg, xDescarreg;
        for (const auto& t : a.infTermCarreg) {
            cCarreg << t.cTermCarreg;
            xCarreg << t.xTermCarreg;
        }
        for (const auto& t : a.infTermDescarreg) {
            cDescarreg << t.cTermDescarreg;
            xDescarreg << t.xTermDescarreg;
        }
        // One height serves the four columns, taken from the taller of the two code columns,
        // headings included. With three loading terminals and one unloading, the loading column of
        // four lines decides. The measure uses the same font and the same 15% width as the printed
        // column; changing one means changing the other.
        const double hTerm =
            std::max(im::AlturaTexto(QStringLiteral("Código\n") + cCarreg.join('\n'), texto, W * 0.15),
                     im::AlturaTexto(QStringLiteral("Código\n") + cDescarreg.join('\n'), texto, W * 0.15));
        const QStringList colunas{QStringLiteral("Código\n") + cCarreg.join('\n'),
                                  QStringLiteral("Nome do Terminal de Carregamento\n") + xCarreg.join('\n'),
                                  QStringLiteral("Código\n") + cDescarreg.join('\n'),
                                  QStringLiteral("Nome do Terminal de Descarregamento\n") +
                                      xDescarreg.join('\n')};
        // In step with colunas: code and name for loading, then code and name for unloading. The
        // shares add up to 1, so the columns fill the width.
        const double larguras[] = {0.15, 0.35, 0.15, 0.35};
        double xt = 0;
        for (int i = 0; i < colunas.size(); ++i) {
            aq.add(im::Memo(QRectF(xt, 32, W * larguras[i], hTerm), colunas[i], texto, false,
                            Qt::AlignLeft | Qt::AlignTop));
            xt += W * larguras[i];
        }
        // The terminals start at 32, below the vessel's boxes, and the remaining 4 are the gap
        // under them.
        aq.height = 36 + hTerm;
    }

    // Documents by unloading town, dealt alternately into two columns.
    if (d.ImprimeRelacaoDFe) {
        // The list's titles head every sheet the list runs over.
        Band& t = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_7_Documentos_Titulos"));
        t.add(im::Texto(QRectF(0, 0, W, 14), QStringLiteral("Relação dos Documentos Fiscais Eletrônicos"),
                        dado));
        t.add(im::Texto(QRectF(0, 16, W, 12),
                        QStringLiteral("Tp. Doc.  CNPJ/CPF Emitente  Série/Nro. Documento"), rotulo));
        t.height = 30;
        // One row of the report per line of the list, so that a long list goes on to the next
        // sheets instead of running past the first.
        auto linhasDoc = std::make_shared<report::TableSource>(QStringList{QStringLiteral("linha")});
        for (const auto& mun : m.infDoc.infMunDescarga) {
            // Collects one town's documents in a fixed order of kinds. The kind's label is padded
            // to 14 characters in each case, so that the numbers line up in the fixed-pitch font
            // of the row.
            QStringList linhas;
            for (const auto& c : mun.infCTe)
                linhas << QStringLiteral("CT-e          ") + FormatarChaveAcesso(c.chCTe);
            // A CT entry prints the manifest emitter's own document, whereas the NF entries below
            // print the CNPJ they carry.
            for (const auto& c : mun.infCT)
                linhas << QStringLiteral("CT            ") + FormatarCNPJouCPF(m.Emit.CNPJCPF) +
                              QStringLiteral(" - ") + QString::number(c.serie) + QLatin1Char('-') + c.nCT;
            for (const auto& n : mun.infNFe)
                linhas << QStringLiteral("NF-e          ") + FormatarChaveAcesso(n.chNFe);
            for (const auto& n : mun.infNF)
                linhas << QStringLiteral("NF            ") + FormatarCNPJouCPF(n.CNPJ) +
                              QStringLiteral(" - ") + QString::number(n.serie) + QLatin1Char('-') +
                              QString::number(n.nNF);
            for (const auto& t2 : mun.infMDFeTransp)
                linhas << QStringLiteral("MDF-e         ") + FormatarChaveAcesso(t2.chMDFe);
            QStringList linhasMemo;
            if (d.ExibirMunicipioDescarregamento)
                linhasMemo << QStringLiteral("Município de Descarregamento: %1 ").arg(mun.xMunDescarga);
            // Takes the documents two at a time: five of them give the rows 1-2, 3-4 and 5 alone.
            // The two texts go to arg() in one call, which fills both places at once, so a percent
            // sign inside the first text is never read as a placeholder.
            for (int i = 0; i < linhas.size(); i += 2)
                linhasMemo << (i + 1 < linhas.size()
                                   ? QStringLiteral("%1         %2").arg(linhas[i], linhas[i + 1])
                                   : linhas[i]);
            // The empty row separates one town from the next. It also means that a town without
            // documents still adds a row.
            linhasMemo << QString();
            for (const QString& l : linhasMemo)
                linhasDoc->addRow({l});
        }
        // Reached only when the manifest has no unloading town, since any town adds at least its
        // blank row. The single empty row keeps the source from being empty.
        if (linhasDoc->rowCount() == 0)
            linhasDoc->addRow({QString()});
        // The report has a source and a detail band only when the list is asked for. Both are set
        // in this block, as the detail prints rows of this source.
        r.source = linhasDoc;
        Band& itens = r.addBand(BandKind::Detail, 0, QStringLiteral("rlbItens"));
        // Measured from a single letter, so each row is as high as one line of the memo font.
        const double altura = im::AlturaTexto(QStringLiteral("X"), memo, W);
        report::ReportElement linha = im::Memo(QRectF(0, 0, W, altura), {}, memo, true,
                                               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmChave1"));
        linha.column = QStringLiteral("linha");
        itens.add(std::move(linha));
        itens.height = altura;
    }

    // Footer: notes, the state notices, the printing stamp.
    Band& f = r.addBand(BandKind::PageFooter, 0, QStringLiteral("rlb_6_Observacao"));
    // Under a list of documents that runs on, the notes and notices stay on the first sheet.
    if (d.ImprimeRelacaoDFe)
        f.onPage = [](int p) { return p == 1; };
    // Line breaks reach the notes in two forms: an escaped BR tag, in any letter case, and the
    // component's marker. Both become real breaks, so "A&lt;br&gt;B|C" with "|" as the marker
    // prints on three lines. The work is done on a copy, leaving the manifest as it was.
    QString obs = m.infAdic.infCpl;
    obs.replace(QRegularExpression(QStringLiteral("&lt;BR&gt;"), QRegularExpression::CaseInsensitiveOption),
                QStringLiteral("\n"));
    if (!quebra.isEmpty()) // an empty marker breaks nothing (replacing it splits every letter)
        obs.replace(quebra, QStringLiteral("\n"));
    f.add(im::Texto(QRectF(0, 0, W, 10), QStringLiteral("Observação"), rotulo));
    f.add(im::Memo(QRectF(0, 10, W, 60), obs, texto, false, Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("rlmObservacao")));
    QString msg1, msg2;
    // A status below 1 means no reply from the authority yet, so the notice of a manifest not sent
    // replaces both of the others. With a status, the environment and state notices are
    // independent and may print together, each on its own line, at 72 and 92.
    if (m.procMDFe.cStat < 1) {
        msg1 = QStringLiteral("MDF-E NÃO ENVIADO PARA SEFAZ");
    } else {
        if (m.ide.tpAmb == taHomologacao)
            msg1 = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        msg2 = AvisoDamdfe(m, d.Cancelada, d.Encerrado);
    }
    if (!msg1.isEmpty())
        f.add(im::Texto(QRectF(0, 72, W, 18), msg1, titulo, Qt::AlignCenter, QStringLiteral("rllMsg1")));
    if (!msg2.isEmpty())
        f.add(im::Texto(QRectF(0, 92, W, 18), msg2, titulo, Qt::AlignCenter, QStringLiteral("rllMsg2")));
    // This is the moment the pages are laid out, so a preview left open and printed later still
    // shows the earlier time.
    QString impressao = QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
                        QDateTime::currentDateTime().toString(FormatoDataHoraDamdfe);
    if (!d.Usuario.isEmpty())
        impressao += QStringLiteral(" - ") + d.Usuario;
    f.add(im::Texto(QRectF(0, 114, W / 2, 10), impressao, rotulo, Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("rllDataHoraImpressao")));
    f.add(im::Texto(QRectF(W / 2, 114, W / 2, 10), d.Sistema, rotulo, Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("rllSistema")));
    f.height = 126;
    return report::Prepare(r);
}

// The properties written into the PDF file itself, not on the page. The number is formatted as on
// the sheet, while the CNPJ goes into the keywords just as the manifest stores it.
report::PdfInfo InfoDamdfe(const mdfe::TMDFe& m)
{
    report::PdfInfo info;
    const QString numero = FormatarNumeroDocumentoFiscal(QString::number(m.ide.nMDF));
    info.title = QStringLiteral("DAMDFe - MDFe nº ") + numero;
    info.creator = QString::fromLatin1(kCriadorPDFNFe);
    info.keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                    m.ide.dhEmi.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("; CNPJ: ") +
                    m.Emit.CNPJCPF;
    return info;
}

// The texts of an event kind: three title lines, the event's title.
struct TextosEventoMDFe
{
    // Plain digits, matched as text against the event's type. The details of the event below test
    // these same codes, so both places must agree.
    const char* codigo;
    // Accented literals held as UTF-8 bytes, so they must be read with fromUtf8; reading them as
    // Latin-1 would garble letters such as "Ã". They point at literals, which live as long as the
    // program, so nobody frees them.
    const char *linha1, *linha2, *linha3, *titulo;
};
// clang-format off
const TextosEventoMDFe TextosEventos[] = {
    {"110111", "CANCELAMENTO", "Não possui valor fiscal, simples representação do Cancelamento indicado abaixo.", "CONSULTE A AUTENTICIDADE DO CANCELAMENTO NO SITE DA SEFAZ AUTORIZADORA.", "CANCELAMENTO"},
    {"110112", "ENCERRAMENTO", "Não possui valor fiscal, simples representação do Encerramento indicado abaixo.", "CONSULTE A AUTENTICIDADE DO ENCERRAMENTO NO SITE DA SEFAZ AUTORIZADORA.", "ENCERRAMENTO"},
    {"110114", "INCLUSÃO DE CONDUTOR", "Não possui valor fiscal, simples representação da Inclusão de Condutor indicada abaixo.", "CONSULTE A AUTENTICIDADE DA INCLUSÃO DE CONDUTOR NO SITE DA SEFAZ AUTORIZADORA.", "INCLUSÃO DE CONDUTOR"},
    {"110115", "INCLUSÃO DE DOCUMENTOS FISCAIS ELETRÔNICOS", "Não possui valor fiscal, simples representação da Inclusão de Documentos Fiscais Eletrônicos indicada abaixo.", "CONSULTE A AUTENTICIDADE DA INCLUSÃO DE DF-e NO SITE DA SEFAZ AUTORIZADORA.", "INCLUSÃO DE DF-e"},
    {"110116", "PAGAMENTO DA OPERAÇÃO DE TRANSPORTE", "Não possui valor fiscal, simples representação do Pagamento da Operação de Transporte indicada abaixo.", "CONSULTE A AUTENTICIDADE DO PAGAMENTO DA OPERAÇÃO NO SITE DA SEFAZ AUTORIZADORA.", "PAGAMENTO DA OPERAÇÃO DE TRANSPORTE"},
    {"110117", "CONFIRMAÇÃO DO SERVIÇO DE TRANSPORTE", "Não possui valor fiscal, simples representação da Confirmação do Serviço de Transp. indicada abaixo.", "CONSULTE A AUTENTICIDADE DA CONFIRMAÇÃO DO SERVIÇO DE TRANSPORTE NO SITE DA SEFAZ AUTORIZADORA.", "CONFIRMAÇÃO DO SERVIÇO DE TRANSPORTE"},
    {"110118", "CANCELAMENTO DO PAGAMENTO DA OPERAÇÃO DE TRANSPORTE", "Não possui valor fiscal, simples representação do Cancelamento do Pag. da Operação de Transp. indicada abaixo.", "CONSULTE A AUTENTICIDADE DO CANCELAMENTO DO PAG. DA OPERAÇÃO NO SITE DA SEFAZ AUTORIZADORA.", "CANCELAMENTO DO PAG. DA OPERAÇÃO DE TRANSP."},
};
// clang-format on

report::PreparedReport FormularioEventoMDFe(TZEDiMDFeDAMDFeRL& d, const mdfe::TInfEventoCollectionItem& ev,
                                            const mdfe::TMDFe* m)
{
    // Two sources feed this printout: e is the event as it was requested, and ret is the
    // authority's reply, from which the status, protocol and registration date are taken.
    const mdfe::TInfEvento& e = ev.InfEvento;
    const mdfe::TRetInfEvento& ret = ev.RetInfEvento;
    const QString codigo = e.GetTipoEvento();
    const TextosEventoMDFe* textos = &TextosEventos[0];
    // The pointer above starts at the first entry so that the title band always has texts to read.
    // This flag records a real match in the table, and the details of the event are printed only
    // when it is on.
    bool conhecido = false;
    for (const auto& t : TextosEventos)
        if (codigo == QLatin1String(t.codigo)) {
            textos = &t;
            conhecido = true;
        }
    report::Report r;
    r.title = QStringLiteral("Evento: ") + FormatarNumeroDocumentoFiscal(QString::number(e.nSeqEvento));
    r.page.size = QPageSize(QPageSize::A4);
    TDFeReportFortes::AjustarMargem(r, d);
    const double W = r.page.contentPixels().width();
    const QFont titulo = im::Fonte(QStringLiteral("Arial"), 12, true),
                texto = im::Fonte(QStringLiteral("Arial"), 8),
                grande = im::Fonte(QStringLiteral("Arial"), 16, true),
                memo = im::Fonte(QStringLiteral("Courier New"), 8);
    Band& t = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_01_Titulo"));
    t.add(im::Texto(QRectF(0, 0, W, 20), QString::fromUtf8(textos->linha1), titulo, Qt::AlignCenter,
                    QStringLiteral("rllLinha1")));
    t.add(im::Texto(QRectF(0, 22, W, 14), QString::fromUtf8(textos->linha2), texto, Qt::AlignCenter,
                    QStringLiteral("rllLinha2")));
    t.add(im::Texto(QRectF(0, 38, W, 14), QString::fromUtf8(textos->linha3), texto, Qt::AlignCenter,
                    QStringLiteral("rllLinha3")));
    t.height = 56;
    const QString formato = FormatoDataHoraDamdfe;
    // Adds a framed band sized to its lines and returns it, so that the caller can still put more
    // in it, as the bar code of the manifest does below. The lines are joined first because the
    // height depends on how the whole text wraps.
    auto bloco = [&](const QString& nome, const QStringList& linhas) -> Band& {
        Band& b = r.addBand(BandKind::PageHeader, 0, nome);
        const QString txt = linhas.join('\n');
        // The measured width must be the memo's own, W less 4 on each side, or the text would wrap
        // differently from what was measured. A text of height 12 is raised to 20, which gives a
        // frame of 26 and a band of 30.
        const double h = std::max(20.0, im::AlturaTexto(txt, texto, W - 8));
        b.add(im::Caixa(QRectF(0, 0, W, h + 6)));
        b.add(im::Memo(QRectF(4, 3, W - 8, h), txt, texto, false, Qt::AlignLeft | Qt::AlignTop,
                       nome + "_memo"));
        b.height = h + 10;
        return b;
    };
    // An event whose manifest was not found comes with a null pointer. These two blocks, and the
    // bar code with them, are then left out, and the rest prints from the event alone.
    if (m) {
        const QString chave = ChaveDoManifesto(*m);
        Band& documento =
            bloco(QStringLiteral("rlb_02_Documento"),
                  {QStringLiteral("MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS- MDF-e"),
                   QStringLiteral("MODELO: ") + m->ide.mod + QStringLiteral("   SÉRIE: ") +
                       QString::number(m->ide.serie) + QStringLiteral("   NÚMERO: ") +
                       FormatarNumeroDocumentoFiscal(QString::number(m->ide.nMDF)) +
                       QStringLiteral("   DATA E HORA DE EMISSÃO: ") + m->ide.dhEmi.toString(formato),
                   QStringLiteral("Chave de acesso: ") + FormatarChaveAcesso(chave)});
        // The key as a barcode under the manifest's data.
        documento.add(
            im::Barras(QRectF(W * 0.2, documento.height, W * 0.6, 36), chave, QStringLiteral("RLBarcode1")));
        // The bar code was placed at the band's old height, right under the frame, so the band
        // grows only afterwards: 36 for the bars and 4 for the gap.
        documento.height += 40;
        const mdfe::TenderEmit& en = m->Emit.enderEmit;
        bloco(QStringLiteral("rlb_03_Emitente"),
              {QStringLiteral("EMITENTE"), QStringLiteral("NOME / RAZÃO SOCIAL: ") + m->Emit.xNome,
               QStringLiteral("ENDEREÇO: ") + en.xLgr + QStringLiteral(", ") + en.nro +
                   QStringLiteral("   BAIRRO: ") + en.xBairro + QStringLiteral("   CEP: ") +
                   FormatarCEP(en.CEP),
               QStringLiteral("MUNICÍPIO: ") + en.xMun + QStringLiteral(" - ") + en.UF +
                   QStringLiteral("   FONE / FAX: ") + FormatarFone(en.fone),
               QStringLiteral("CNPJ: ") + FormatarCNPJouCPF(m->Emit.CNPJCPF) +
                   QStringLiteral("   INSCRIÇÃO ESTADUAL: ") + m->Emit.IE});
    }
    // An access key begins with the two-digit code of the state, so an event without its own
    // agency code takes it from there: a key starting "35" gives 35. With an empty key the result
    // is 0.
    const int orgao = e.cOrgao != 0 ? e.cOrgao : e.chMDFe.left(2).toInt();
    bloco(QStringLiteral("rlb_05_Evento"),
          {QStringLiteral("DESCRIÇÃO DO EVENTO: ") + QString::fromUtf8(textos->titulo),
           QStringLiteral("ÓRGÃO: ") + QString::number(orgao),
           QStringLiteral("AMBIENTE: ") + (e.tpAmb == taProducao
                                               ? QStringLiteral("PRODUÇÃO")
                                               : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")),
           QStringLiteral("DATA E HORA DE EMISSÃO DO EVENTO: ") + e.dhEvento.toString(formato),
           QStringLiteral("EVENTO: ") + codigo + QStringLiteral(" - ") + e.GetDescEvento(),
           QStringLiteral("SEQUÊNCIA DO EVENTO: ") + QString::number(e.nSeqEvento),
           QStringLiteral("STATUS: ") + QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo,
           QStringLiteral("Nº PROTOCOLO: ") + ret.nProt + QLatin1Char(' ') +
               ret.dhRegEvento.toString(formato)});
    const bool homologacao = e.tpAmb == taHomologacao;
    // The band exists only when there is a banner or details to show. An unknown event in
    // production gets no empty band.
    if (conhecido || homologacao) {
        Band& b = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_06_Descricao"));
        // The running vertical position. The banner takes 26 plus a gap of 2, so the details start
        // at 28 under it, or at 0 without it, and the band's height is worked out from where y
        // ends.
        double y = 0;
        if (homologacao) {
            b.add(im::Texto(QRectF(0, 0, W, 26), QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
                            grande, Qt::AlignCenter, QStringLiteral("rllMsgTeste")));
            y = 28;
        }
        if (conhecido) {
            const mdfe::TDetEvento& det = e.detEvento;
            // The chain names six of the seven codes in the table, and its last else serves the
            // seventh, 110118, which is sound because conhecido admits codes from the table alone.
            // A new table entry would land in that else until it has a branch of its own. The
            // padded labels line up thanks to the fixed-pitch font.
            QStringList l;
            if (codigo == QLatin1String("110111"))
                l << QStringLiteral("Protocolo do MDFe Cancelado: ") + det.nProt
                  << QStringLiteral("Motivo do Cancelamento     : ") + det.xJust;
            else if (codigo == QLatin1String("110112"))
                l << QStringLiteral("Protocolo do MDFe Encerrado: ") + det.nProt
                  // The system's short date.
                  << QStringLiteral("Data do Encerramento       : ") +
                         det.dtEnc.toString(QStringLiteral("dd/MM/yy"))
                  << QStringLiteral("Código da UF               : ") + QString::number(det.cUF)
                  << QStringLiteral("Código do Município        : ") + QString::number(det.cMun);
            else if (codigo == QLatin1String("110114"))
                l << QStringLiteral("Dados do Motorista") << QStringLiteral("CPF : ") + det.CPF
                  << QStringLiteral("Nome: ") + det.xNome;
            else if (codigo == QLatin1String("110115")) {
                l << QStringLiteral("Chaves das NF-e - Local de Carregamento: ") + det.xMunCarrega;
                // One line per document, its key followed by the town where it is unloaded.
                for (const auto& doc : det.infDoc)
                    l << doc.chNFe + QStringLiteral(" - ") + doc.xMunDescarga;
            } else if (codigo == QLatin1String("110116"))
                l << QStringLiteral("Protocolo do MDFe Pago: ") + det.nProt;
            else if (codigo == QLatin1String("110117"))
                l << QStringLiteral("Protocolo de Confirmação do Serviço: ") + det.nProt;
            else
                l << QStringLiteral("Protocolo de Alteração do MDFe Pago: ") + det.nProt;
            const QString txt = l.join('\n');
            // Measured with the memo font at the same width that prints it, and never below 20, as
            // in the framed blocks.
            const double h = std::max(20.0, im::AlturaTexto(txt, memo, W - 8));
            b.add(im::Memo(QRectF(4, y, W - 8, h), txt, memo, false, Qt::AlignLeft | Qt::AlignTop,
                           QStringLiteral("rlmDescricao")));
            y += h;
        }
        b.height = y + 6;
    }
    Band& s = r.addBand(BandKind::PageFooter, 14, QStringLiteral("rlb_10_Sistema"));
    s.add(im::Texto(QRectF(0, 0, W / 2, 12),
                    QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
                        QDateTime::currentDateTime().toString(formato),
                    texto));
    s.add(im::Texto(QRectF(W / 2, 0, W / 2, 12), d.Sistema + QStringLiteral(" - ") + d.Usuario, texto,
                    Qt::AlignRight | Qt::AlignVCenter));
    return report::Prepare(r);
}

// The number and date come from the authority's reply and the CNPJ from the request. The number in
// the keywords is the event's sequence number, not the manifest's.
report::PdfInfo InfoEventoMDFe(const mdfe::TInfEventoCollectionItem& ev)
{
    report::PdfInfo info;
    info.title = QStringLiteral("DAMDFe EVENTO - MDFe %1").arg(ev.RetInfEvento.chMDFe);
    info.creator = QString::fromLatin1(kCriadorPDFNFe);
    info.keywords =
        QStringLiteral("Número: %1; Data de emissão: %2; CNPJ: %3")
            .arg(FormatarNumeroDocumentoFiscal(QString::number(ev.RetInfEvento.nSeqEvento)),
                 ev.RetInfEvento.dhRegEvento.toString(QStringLiteral("dd/MM/yyyy")), ev.InfEvento.CNPJ);
    return info;
}

// For the paths that cannot work without the component's lists: it turns an unlinked printer into
// a clear exception instead of a null dereference. The reference is to the linked component
// itself, which this code does not own.
TZEDiMDFe& ComponenteDoDamdfe(const TZEDiMDFeDAMDFeRL& d)
{
    if (!d.ZEDiMDFe())
        throw EZEDiMDFeException(QStringLiteral("Componente ZEDiMDFe não atribuído"));
    return *d.ZEDiMDFe();
}

// Unlike ComponenteDoDamdfe this does not throw, because a manifest passed in directly can be
// printned with no component linked. The marker is then "|".
QString QuebraDoComponente(const TZEDiMDFeDAMDFeRL& d)
{
    return d.ZEDiMDFe() ? d.ZEDiMDFe()->Configuracoes().WebServices().QuebradeLinha : QStringLiteral("|");
}

} // namespace

QString TZEDiMDFeDAMDFeRL::AjustarPathPDF(const QString& caminho) const
{
    // With no component there are no settings to split by, and with an empty list no manifest to
    // take the data from, so the folder comes back unchanged.
    TZEDiMDFe* componente = ZEDiMDFe();
    if (!componente || componente->Manifestos.Count() == 0)
        return caminho;
    // The first manifest decides the folder for the whole list, so files of other emitters or
    // months in the same list go to the same place.
    const mdfe::TMDFe& m = componente->Manifestos.Items(0).MDFe;
    TArquivosConfMDFe& arquivos = componente->Configuracoes().Arquivos();
    // The setting chooses which date splits the folders: the manifest's issue date, or today's.
    const QDateTime data = arquivos.EmissaoPathMDFe ? m.ide.dhEmi : QDateTime::currentDateTime();
    return arquivos.GetPath(caminho, QStringLiteral("MDFe"), m.Emit.CNPJCPF, m.Emit.IE, data,
                            QStringLiteral("MDFe"));
}

// A manifest passed in stands alone and needs no component. Otherwise the component's list is
// used, which throws when none is linked and gives an empty result for an empty list. The pointers
// lead into the component's own items, so they hold only while that list is left alone.
std::vector<const mdfe::TMDFe*> TZEDiMDFeDAMDFeRL::manifestos(const mdfe::TMDFe* mdfe) const
{
    if (mdfe)
        return {mdfe};
    std::vector<const mdfe::TMDFe*> l;
    for (const auto& m : ComponenteDoDamdfe(*this).Manifestos)
        l.push_back(&m->MDFe);
    return l;
}

const mdfe::TMDFe* TZEDiMDFeDAMDFeRL::manifestoDoEvento(const mdfe::TInfEvento& e,
                                                        const mdfe::TMDFe* dado) const
{
    // A manifest given by the caller is accepted without comparing its key with the event's. The
    // search by key is for calls that give none.
    if (dado)
        return dado;
    for (const auto& m : ComponenteDoDamdfe(*this).Manifestos)
        if (m->NumID() == ChaveDoId(e.chMDFe))
            return &m->MDFe;
    return nullptr;
}

void TZEDiMDFeDAMDFeRL::ImprimirDAMDFe(const mdfe::TMDFe* mdfe)
{
    // One job: each manifest's sheets follow the previous one's, numbered from its own sheet 1.
    report::PreparedReport trabalho;
    // Serves two ends: the first manifest becomes the job itself instead of being appended to an
    // empty one, and a flag still on after the loop means that nothing was laid out, so an empty
    // list opens no job.
    bool primeiro = true;
    for (const mdfe::TMDFe* m : manifestos(mdfe)) {
        report::PreparedReport paginas = FormularioDamdfe(*this, *m, QuebraDoComponente(*this));
        if (primeiro)
            trabalho = std::move(paginas);
        else
            trabalho.append(std::move(paginas));
        primeiro = false;
    }
    if (!primeiro)
        ImprimirPaginas(trabalho, *this, QStringLiteral("DAMDFe"));
}

void TZEDiMDFeDAMDFeRL::ImprimirDAMDFePDF(const mdfe::TMDFe* mdfe)
{
    // Cleared before any work, since the calls below may throw, and the name of an earlier
    // printout must not pass for the result of this one.
    setArquivoPDF({});
    QString ultimo;
    for (const mdfe::TMDFe* m : manifestos(mdfe)) {
        // Named by the digits of the Id only: a manifest read from elsewhere never picks the folder.
        const QString arquivo = NomeArquivoPDF(SomenteNumeros(m->infMDFe.Id) + QStringLiteral("-mdfe.pdf"));
        // Overwritten at each turn, so after the loop it holds the last file. An empty list leaves
        // it empty.
        ultimo =
            GravarPDF(FormularioDamdfe(*this, *m, QuebraDoComponente(*this)), *this, arquivo, InfoDamdfe(*m));
    }
    setArquivoPDF(ultimo);
}

void TZEDiMDFeDAMDFeRL::ImprimirDAMDFePDF(QIODevice* stream, const mdfe::TMDFe* mdfe)
{
    // Checked before any page is laid out, so a null stream fails at once with a clear message.
    if (!stream)
        throw EZEDiMDFeException(QStringLiteral("AStream precisa estar definido"));
    for (const mdfe::TMDFe* m : manifestos(mdfe))
        GravarPDF(FormularioDamdfe(*this, *m, QuebraDoComponente(*this)), *stream, InfoDamdfe(*m));
}

void TZEDiMDFeDAMDFeRL::ImprimirEVENTO(const mdfe::TMDFe* mdfe)
{
    // The events live in the component, so one must be linked even when the caller gives the
    // manifest. A given manifest goes with every event of the batch; otherwise each event looks
    // its own up by key.
    for (const auto& ev : ComponenteDoDamdfe(*this).EventoMDFe.Evento)
        ImprimirPaginas(FormularioEventoMDFe(*this, ev, manifestoDoEvento(ev.InfEvento, mdfe)), *this,
                        QStringLiteral("DAMDFe"));
}

void TZEDiMDFeDAMDFeRL::ImprimirEVENTOPDF(const mdfe::TMDFe* mdfe)
{
    setArquivoPDF({});
    QStringList arquivos;
    for (const auto& ev : ComponenteDoDamdfe(*this).EventoMDFe.Evento) {
        // The digits of the event's Id name the file, so events with different Ids do not
        // overwrite each other.
        const QString arquivo =
            NomeArquivoPDF(SomenteNumeros(ev.InfEvento.Id) + QStringLiteral("-procEventoMDFe.pdf"));
        arquivos << GravarPDF(FormularioEventoMDFe(*this, ev, manifestoDoEvento(ev.InfEvento, mdfe)), *this,
                              arquivo, InfoEventoMDFe(ev));
    }
    // Unlike the manifest's version, this keeps all the names, one per line: two events give the
    // two paths with a CR LF between them. A caller expecting a single path must split the text.
    setArquivoPDF(arquivos.join(QStringLiteral("\r\n")));
}

void TZEDiMDFeDAMDFeRL::ImprimirEVENTOPDF(QIODevice* stream, const mdfe::TMDFe* mdfe)
{
    if (!stream)
        throw EZEDiMDFeException(QStringLiteral("AStream precisa estar definido"));
    TZEDiMDFe& componente = ComponenteDoDamdfe(*this);
    const auto& eventos = componente.EventoMDFe.Evento;
    // Writes one event with the manifest it was given, which may be null. The cases below differ
    // only in the pairs of event and manifest they pass here.
    auto escrever = [&](const mdfe::TInfEventoCollectionItem& ev, const mdfe::TMDFe* m) {
        // The PDF is made apart and then added after what the stream already holds.
        QBuffer pdf;
        pdf.open(QIODevice::ReadWrite);
        GravarPDF(FormularioEventoMDFe(*this, ev, m), pdf, InfoEventoMDFe(ev));
        // A write may return -1 or fewer bytes than asked, and both count as failure, since a
        // truncated PDF would not open properly. Events written before the failing one stay in the
        // stream.
        if (stream->write(pdf.data()) != pdf.data().size())
            throw EZEDiMDFeException(QStringLiteral("Erro ao gravar o PDF do evento: ") +
                                     stream->errorString());
    };
    // An empty batch writes nothing and raises no error. The test must come before the use of
    // eventos[0] below.
    if (eventos.Count() == 0)
        return;
    if (mdfe || componente.Manifestos.Count() == 0) {
        if (mdfe) {
            // The manifest's Id and the event's key both go through ChaveDoId, so that they are
            // compared in the same form.
            const QString chave = ChaveDoId(mdfe->infMDFe.Id);
            for (const auto& ev : eventos)
                if (ChaveDoId(ev.InfEvento.chMDFe) == chave) {
                    // Stops at the first event with that key; further events of the same manifest
                    // in the batch are not written.
                    escrever(ev, mdfe);
                    return;
                }
        }
        // Reached when the given manifest matches no event, or when none was given and the list is
        // empty. The null keeps a manifest with another key from being printed as the event's own.
        escrever(eventos[0], nullptr);
        return;
    }
    // With a list and no manifest given, all events are written in batch order. One whose key is
    // not in the list still prints, without the manifest's blocks.
    for (const auto& ev : eventos)
        escrever(ev, manifestoDoEvento(ev.InfEvento, nullptr));
}
