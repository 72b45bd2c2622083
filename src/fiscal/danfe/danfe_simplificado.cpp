// The two narrow DANFE layouts of one NF-e, printed on a strip whose length follows the content:
// the simplified DANFE (90 mm, with the items; with Etiqueta a label variant without them) and the
// label (110 mm, without items).

#include "fiscal/danfe/danfe_rl.h"
#include "fiscal/danfe/desenho_impressos.h"
#include "fiscal/danfe/report_fortes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/model/nfe.h"

namespace {

using impresso::Secao;
using report::Band;
using report::BandKind;
using report::ReportElement;
namespace im = impresso;

QString QsSimplificado(const std::string& s)
{
    // The model keeps its text as UTF-8 in std::string; everything drawn passes through here to
    // become a QString.
    return QString::fromStdString(s);
}

QString DataHoraSimplificado(const nfe::DataHora& d)
{
    // An empty date gives an empty text, not a lone space, which lets callers join it to other
    // text and trim the result.
    return d.vazia() ? QString() : QsSimplificado(d.dataBr()) + QLatin1Char(' ') + QsSimplificado(d.hora_());
}

// An address on one line: street, number unless "0", complement, district, town/ UF.
QString EnderecoSimplificado(const nfe::TEndereco& e)
{
    // Street "Rua A", number 10, no complement, district "Centro", town "Campinas" and UF "SP"
    // give "Rua A, 10, Centro, Campinas/ SP". With number "0" the result starts "Rua A, Centro".
    QString t = QsSimplificado(e.xLgr);
    if (e.nro != "0")
        t += QStringLiteral(", ") + QsSimplificado(e.nro);
    if (!e.xCpl.empty())
        t += QStringLiteral(", ") + QsSimplificado(e.xCpl);
    if (!e.xBairro.empty())
        t += QStringLiteral(", ") + QsSimplificado(e.xBairro);
    return t + QStringLiteral(", ") + QsSimplificado(e.xMun) + QStringLiteral("/ ") + QsSimplificado(e.UF);
}

// Draws both strips with one set of band builders. Montar first fixes the width and the fonts,
// then adds the bands in printing order and hands each to its builder, which fills it and settles
// its height. Positions inside a band are relative to its top, so a builder can change without
// moving the others, except dadosGerais, which the label calls inside the emitter's band.
class DanfeEstreito final : public TfrlDANFeRL
{
public:
    DanfeEstreito(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe, bool etiquetaForm)
        : TfrlDANFeRL(nota, danfe), formEtiqueta_(etiquetaForm)
    {}

protected:
    report::Report Montar() override;

private:
    void chave(Band& b);
    void emitente(Band& b);
    void dadosGerais(Band& b, double y);
    void destinatario(Band& b);
    void cabecalhoItens(Band& b);
    void itens(Band& linha1, Band& linha2);
    void totais(Band& b);
    void fatura(Band& b);
    void duplicatas(Band& b);
    void tributos(Band& b);
    void totalEtiqueta(Band& b);
    void adicionais(Band& b);
    QString numero() const { return danfe_.NumeroNota(nota_.Ide.nNF); }

    // Which form was asked for, fixed at construction. It is separate from danfe_.Etiqueta, which
    // on the simplified form only removes the items, the invoice and the instalments, and changes
    // the title. Code that tests one of the two flags usually can't use the other in its place.
    bool formEtiqueta_;
    // Usable width of the strip, shared by the builders. Montar sets it again on each call and may
    // narrow it to the page, so nothing should be placed before that.
    double W_ = 264;
    QFont f_, fNegrito_, fTitulo_, fPequena_;
};

// Stacks the elements with a running y, in a different order for each form: the simplified strip
// has title, bars, caption and key, the label has caption, key and bars. The protocol closes both.
// The simplified strip reaches the protocol at 20 + 44 + 12 + 14 = 90 and is 116 high; the label
// reaches it at 12 + 14 + 44 = 70 and is 96 high.
void DanfeEstreito::chave(Band& b)
{
    const nfe::TProcNFe& p = nota_.procNFe;
    const QString chaveNota = ChaveDoId(QsSimplificado(nota_.infNFe.Id));
    double y = 0;
    if (!formEtiqueta_) {
        b.add(im::Texto(QRectF(0, y, W_, 18),
                        danfe_.Etiqueta ? QStringLiteral("DANFE Simplificado - Etiqueta")
                                        : QStringLiteral("DANFE Simplificado da NF-e"),
                        fTitulo_, Qt::AlignCenter, QStringLiteral("titulo")));
        y += 20;
        b.add(im::Barras(QRectF(4, y, W_ - 8, 40), chaveNota, QStringLiteral("barras")));
        y += 44;
        b.add(im::Texto(QRectF(0, y, W_, 12), QStringLiteral("CHAVE DE ACESSO"), fNegrito_, Qt::AlignCenter));
        y += 12;
    } else {
        b.add(im::Texto(QRectF(0, y, W_, 12), QStringLiteral("Chave de Acesso para Consulta"), fNegrito_,
                        Qt::AlignCenter));
        y += 12;
    }
    ReportElement texto = im::Texto(QRectF(0, y, W_, 12), FormatarChaveAcesso(chaveNota), f_, Qt::AlignCenter,
                                    QStringLiteral("chave"));
    // The formatted key is one long line that must stay whole across the strip, so its font is
    // adjusted before the element goes into the band.
    TDFeReportFortes::DiminuirFonteSeNecessario(texto, 5);
    b.add(texto);
    y += 14;
    if (formEtiqueta_) {
        b.add(im::Barras(QRectF(4, y, W_ - 8, 40), chaveNota, QStringLiteral("barras")));
        y += 44;
    }
    // This wording, with its colon, stays for the other emission types and for a status not listed
    // below. Under normal or SCAN emission the status picks the heading: 100 is an authorization,
    // 101, 151 and 155 a cancellation, 110 a denial.
    QString titulo = QStringLiteral("Protocolo de Autorização:");
    if (nota_.Ide.tpEmis == teNormal || nota_.Ide.tpEmis == teSCAN) {
        if (p.cStat == 100)
            titulo = QStringLiteral("Protocolo de Autorização");
        else if (p.cStat == 101 || p.cStat == 151 || p.cStat == 155)
            titulo = QStringLiteral("Protocolo de Homologação de Cancelamento");
        else if (p.cStat == 110)
            titulo = QStringLiteral("Protocolo de Denegação de Uso");
    }
    // A protocol text set on the printout takes precedence over the note's own. The trim removes
    // the joining space when the number or the date is missing, and with both missing the line is
    // blank.
    const QString valor =
        !danfe_.Protocolo.isEmpty()
            ? danfe_.Protocolo
            : (QsSimplificado(p.nProt) + QLatin1Char(' ') + DataHoraSimplificado(p.dhRecbto)).trimmed();
    b.add(im::Texto(QRectF(0, y, W_, 12), titulo, fNegrito_, Qt::AlignCenter,
                    QStringLiteral("tituloProtocolo")));
    b.add(im::Texto(QRectF(0, y + 12, W_, 12), valor, f_, Qt::AlignCenter, QStringLiteral("protocolo")));
    b.height = y + 26;
}

void DanfeEstreito::emitente(Band& b)
{
    QImage logo;
    // Without a logo the section starts with the emitter's text at the top of the band, and no
    // space is reserved for the picture.
    const bool temLogo = TDFeReportFortes::CarregarLogo(logo, danfe_.Logo);
    Secao s(b, 0, W_);
    if (temLogo) {
        ReportElement imagem;
        // The label takes the size from the settings, whose defaults are 0 by 0, and always
        // applies the placement settings. The simplified strip starts from a fixed box, and
        // applies them only when ExpandeLogoMarca is on.
        if (formEtiqueta_) {
            imagem = im::Imagem(QRectF(5, 3, danfe_.TamanhoLogoWidth, danfe_.TamanhoLogoHeight), logo,
                                QStringLiteral("logo"));
            TDFeReportFortes::AjustarLogo(imagem, danfe_.ExpandeLogoMarcaConfig);
        } else {
            imagem = im::Imagem(QRectF(2, 3, W_ - 4, 60), logo, QStringLiteral("logo"));
            if (danfe_.ExpandeLogoMarca) {
                imagem.rect = QRectF(2, 13, 284, 108);
                TDFeReportFortes::AjustarLogo(imagem, danfe_.ExpandeLogoMarcaConfig);
            }
        }
        // A label logo without a size shows only when the placement settings give it one.
        if (imagem.rect.width() > 0 && imagem.rect.height() > 0) {
            b.add(imagem);
            // The text starts 3 below the picture's final rectangle, after any adjustment. The
            // fixed box spans 3 to 63, so the text begins at 66.
            s.espaco(imagem.rect.bottom() + 3);
        }
    }
    const nfe::TEmit& e = nota_.Emit;
    s.linha(danfe_.TextoNomeEmitente(e.xNome, e.xFant) + QStringLiteral("\n") +
                EnderecoSimplificado(e.EnderEmit) + QStringLiteral("\nCNPJ: ") +
                FormatarCNPJouCPF(QsSimplificado(e.CNPJCPF)) + QStringLiteral(" IE: ") + QsSimplificado(e.IE),
            f_, Qt::AlignHCenter, QStringLiteral("emitente"));
    s.espaco(2);
    if (formEtiqueta_) {
        // The label carries its general data in the emitter band.
        s.linha(danfe_.Etiqueta ? QStringLiteral("DANFE Etiqueta") : QStringLiteral("DANFE Simplificada"),
                fTitulo_, Qt::AlignHCenter, QStringLiteral("titulo"));
        s.fechar();
        // Comes after the section is finished because it needs the final y, and because
        // dadosGerais sets the band's height itself, to its own y plus 50. That last value has to
        // cover the logo, the text and the general data together.
        dadosGerais(b, s.y() + 2);
        return;
    }
    s.fechar();
}

// Four rows of 12 from the given y: 0 when it has a band of its own, or just below the title
// inside the label's emitter band. It overwrites the band's height, so it has to be the last to
// write to that band.
void DanfeEstreito::dadosGerais(Band& b, double y)
{
    const nfe::TIde& ide = nota_.Ide;
    // Just these two emission types print the contingency wording; the others take the normal one.
    const bool fs = ide.tpEmis == teContingencia || ide.tpEmis == teFSDA;
    b.add(im::Texto(QRectF(0, y, W_, 12),
                    fs ? QStringLiteral("CONTINGENCIA FS-DA") : QStringLiteral("EMISSÃO NORMAL"), fNegrito_,
                    Qt::AlignCenter, QStringLiteral("tipoEmissao")));
    b.add(im::Texto(QRectF(0, y + 12, W_ - 30, 12), QStringLiteral("0 - ENTRADA / 1 - SAÍDA"), f_,
                    Qt::AlignLeft | Qt::AlignVCenter));
    b.add(im::Texto(QRectF(W_ - 24, y + 12, 20, 12),
                    ide.tpNF == tnSaida ? QStringLiteral("1") : QStringLiteral("0"), fNegrito_,
                    Qt::AlignCenter, QStringLiteral("entradaSaida")));
    // The series is padded to three digits, so 1 prints as 001. A longer one is not cut.
    b.add(im::Texto(QRectF(0, y + 24, W_, 12),
                    QStringLiteral("Número: ") + numero() + QStringLiteral(" - Série: ") +
                        QString::number(ide.serie).rightJustified(3, QLatin1Char('0')),
                    f_, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("numero")));
    b.add(im::Texto(QRectF(0, y + 36, W_, 12), QStringLiteral("Emissão: ") + DataHoraSimplificado(ide.dEmi),
                    f_, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("emissao")));
    b.height = y + 50;
}

void DanfeEstreito::destinatario(Band& b)
{
    const nfe::TProcNFe& p = nota_.procNFe;
    // Each rule that applies replaces the one before.
    QString status;
    // An environment warning survives only if nothing below applies: a test note with status 100
    // keeps it, because 100 sets no text of its own.
    if (nota_.Ide.tpAmb == taHomologacao)
        status = QStringLiteral("HOMOLOGAÇÂO - SEM VALOR FISCAL");
    // Status 0 means there is no answer to report, so neither the Cancelada flag nor the answer's
    // reason is looked at in that case.
    if (p.cStat > 0) {
        if (danfe_.Cancelada || p.cStat == 101 || p.cStat == 151 || p.cStat == 155)
            status = QStringLiteral("NF-e CANCELADA");
        else if (p.cStat == 110)
            status = QStringLiteral("NF-e DENEGADA");
        else if (p.cStat != 100)
            status = QsSimplificado(p.xMotivo);
    }
    // Tested last, so the contingency wording prevails over the others.
    if (nota_.Ide.tpEmis == teContingencia || nota_.Ide.tpEmis == teFSDA)
        status = QStringLiteral("DANFE em Contingencia - impresso em decorrencia de problemas tecnicos");
    Secao s(b, 0, W_);
    s.linha(formEtiqueta_ ? QStringLiteral("Destinatário") : QStringLiteral("DESTINATÁRIO"), fNegrito_);
    // With no status the line is left out altogether, and the recipient's data moves up.
    if (!status.isEmpty())
        s.linha(status, fNegrito_, Qt::AlignHCenter, QStringLiteral("status"));
    const nfe::TDest& d = nota_.Dest;
    s.linha(QsSimplificado(d.xNome) + QStringLiteral("\n") + EnderecoSimplificado(d.EnderDest) +
                QStringLiteral("\nCPF/CNPJ: ") + FormatarCNPJouCPF(QsSimplificado(d.CNPJCPF)) +
                QStringLiteral(" IE: ") + QsSimplificado(d.IE),
            f_, Qt::AlignHCenter, QStringLiteral("destinatario"));
    s.espaco(2);
    s.fechar();
}

// Headings in two rows, matching the two detail bands that itens fills. The column positions are
// calculated separately in both methods, so a change of width or offset here must be made there
// too.
void DanfeEstreito::cabecalhoItens(Band& b)
{
    // The code column's width is a setting and the description takes what remains. With the
    // default 54 and a strip of 264, the description starts at 80 and is 184 wide.
    const double lcp = danfe_.LarguraCodProd;
    // Issuers under Simples Nacional or MEI classify the tax by CSOSN instead of CST; the heading
    // follows the same test as the value in itens.
    const bool simples = nota_.Emit.CRT == nfe::crtSimplesNacional || nota_.Emit.CRT == nfe::crtMEI;
    b.add(im::LinhaH(0, 0, W_));
    b.add(im::Texto(QRectF(0, 1, 22, 11), QStringLiteral("Item"), fPequena_));
    b.add(im::Texto(QRectF(24, 1, lcp, 11), QStringLiteral("Codigo"), fPequena_));
    b.add(
        im::Texto(QRectF(26 + lcp, 1, W_ - 26 - lcp, 11), QStringLiteral("Descrição do Produto"), fPequena_));
    const double w = W_ / 6;
    const QString titulos[] = {
        QStringLiteral("Cfop"),         simples ? QStringLiteral("Csosn/Cst") : QStringLiteral("Cst"),
        QStringLiteral("Qtd"),          QStringLiteral("Und"),
        QStringLiteral("V.Unit. (R$)"), QStringLiteral("V.Item (R$)")};
    // Six equal columns, 44 each on a strip of 264. Quantity is right-aligned and the unit after
    // it left-aligned, so the unit is moved by 4 to keep them from touching: it starts at 136 and
    // is 40 wide. The two values are right-aligned as well.
    for (int i = 0; i < 6; ++i)
        b.add(im::Texto(QRectF(i * w + (i == 3 ? 4 : 0), 12, w - (i == 3 ? 4 : 0), 11), titulos[i], fPequena_,
                        (i >= 2 && i != 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    b.add(im::LinhaH(0, 24, W_));
    b.height = 25;
}

// Fills two detail bands that are repeated for each item: number, code and description on the
// first, the six short columns on the second. Nothing is read from the note here; each field gets
// an expression that is evaluated per row while the pages are prepared.
void DanfeEstreito::itens(Band& linha1, Band& linha2)
{
    const double lcp = danfe_.LarguraCodProd;
    // Builds the expression for one column. It captures the form and the column number by value
    // and no local variable, because it runs after this method has returned. The form itself must
    // still exist then, which Preparar ensures by building and preparing in one call.
    auto texto = [this](int coluna) {
        return [this, coluna](const report::ReportRow& r) -> QString {
            // The row's position is used directly as the item's index, so the source must have one
            // row per item in the note's order, as Montar builds it. The row's own text is not
            // read.
            const int i = r.index();
            const nfe::TDetCollectionItem& det = nota_.Det[std::size_t(i)];
            const nfe::TProd& p = det.Prod;
            switch (coluna) {
            case 0:
                // Numbers start at 1 and have at least three digits: row 0 prints 001.
                return QString::number(i + 1).rightJustified(3, QLatin1Char('0'));
            case 1:
                return danfe_.TextoCodigoProduto(p.cEAN, p.cProd);
            case 2: {
                // The item's additional information follows the description after a blank line,
                // and only when there is some, so that an item without it takes no extra height.
                const QString inf = danfe_.TextoInfAdProd(nota_, i);
                return im::LinhasQt(QsSimplificado(p.xProd) +
                                    (inf.isEmpty() ? QString() : QStringLiteral("\n\n InfAd: ") + inf));
            }
            case 3:
                return QsSimplificado(p.CFOP);
            case 4: {
                const nfe::TICMS& icms = det.Imposto.ICMS;
                const bool simples =
                    nota_.Emit.CRT == nfe::crtSimplesNacional || nota_.Emit.CRT == nfe::crtMEI;
                // The origin and the tax code are printed as one text with nothing between them,
                // under the single Csosn/Cst or Cst heading.
                return OrigToStr(icms.orig) + (simples ? CSOSNIcmsToStr(icms.CSOSN) : CSTICMSToStr(icms.CST));
            }
            case 5:
                return danfe_.FormatarQuantidade(TZEDiDFeDANFeReport::Numero(p.qCom), true);
            case 6:
                return QsSimplificado(p.uCom);
            case 7:
                return danfe_.FormatarValorUnitario(TZEDiDFeDANFeReport::Numero(p.vUnCom));
            default:
                return TZEDiDFeDANFeReport::Dinheiro(p.vProd);
            }
        };
    };
    // Adds a field with empty fixed text, since the expression supplies it. Only the description
    // is created with the growing option: a long product name takes more lines, while the other
    // fields keep their single row.
    auto campo = [&](Band& b, const QRectF& r, int coluna, int alinhamento, bool cresce) {
        ReportElement e = im::Memo(r, QString(), f_, cresce, alinhamento);
        e.expression = texto(coluna);
        b.add(e);
    };
    campo(linha1, QRectF(0, 0, 22, 12), 0, Qt::AlignLeft | Qt::AlignTop, false);
    campo(linha1, QRectF(24, 0, lcp, 12), 1, Qt::AlignLeft | Qt::AlignTop, false);
    campo(linha1, QRectF(26 + lcp, 0, W_ - 26 - lcp, 12), 2, Qt::AlignLeft | Qt::AlignTop, true);
    linha1.height = 13;
    // Same column arithmetic as the headings, including the shift of 4 for the unit, so that each
    // value stands under its title.
    const double w = W_ / 6;
    const int colunas[] = {3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 6; ++i)
        campo(linha2, QRectF(i * w + (i == 3 ? 4 : 0), 0, w - (i == 3 ? 4 : 0), 12), colunas[i],
              (i >= 2 && i != 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, false);
    linha2.height = 13;
}

// Count, discount and total of the note, printed only when the items are; the strip without items
// has totalEtiqueta instead.
void DanfeEstreito::totais(Band& b)
{
    const nfe::TICMSTot& t = nota_.Total.ICMSTot;
    b.add(im::LinhaH(0, 0, W_));
    Secao s(b, 0, W_);
    s.espaco(2);
    s.par(QStringLiteral("Qtde Total de Itens"), QString::number(nota_.Det.Count()), fNegrito_,
          QStringLiteral("quantidade"));
    s.par(QStringLiteral("Desconto"), TZEDiDFeDANFeReport::Dinheiro(t.vDesc), fNegrito_,
          QStringLiteral("desconto"));
    s.par(QStringLiteral("Valor Total"), TZEDiDFeDANFeReport::Dinheiro(t.vNF), fNegrito_,
          QStringLiteral("valorTotal"));
    s.espaco(2);
    s.fechar();
}

void DanfeEstreito::fatura(Band& b)
{
    const nfe::TFat& fat = nota_.Cobr.fat;
    // A version of 0, meaning none was set, counts as 4.00. The small tolerance keeps a 4.00 held
    // as a floating-point number from falling just below the limit. Montar repeats this test to
    // decide whether the band is shown, so both must change together.
    const bool versao4 = nota_.infNFe.versao == 0 || nota_.infNFe.versao >= 4.0 - 1e-9;
    // The payment indicator is consulted only for notes before 4.00; from 4.00 on the row just
    // says "Fatura".
    const QString primeiro = versao4
                                 ? QStringLiteral("Fatura")
                                 : (nota_.Ide.indPag == nfe::ipVista   ? QStringLiteral("PAGAMENTO A VISTA")
                                    : nota_.Ide.indPag == nfe::ipPrazo ? QStringLiteral("PAGAMENTO A PRAZO")
                                                                       : QStringLiteral("OUTROS"));
    Secao s(b, 0, W_);
    s.linha(QStringLiteral("FATURA"), fNegrito_);
    s.par(QStringLiteral("PAGAMENTO"), primeiro, fPequena_);
    // Without an invoice number the four rows stay blank.
    const bool comNumero = !fat.nFat.empty();
    const QString titulos[] = {QStringLiteral("NÚMERO"), QStringLiteral("Valor"), QStringLiteral("Desconto"),
                               QStringLiteral("Valor Liquido")};
    const QString valores[] = {QsSimplificado(fat.nFat), TZEDiDFeDANFeReport::Dinheiro(fat.vOrig),
                               TZEDiDFeDANFeReport::Dinheiro(fat.vDesc),
                               TZEDiDFeDANFeReport::Dinheiro(fat.vLiq)};
    // The rows are added even when blank, so the box has the same number of rows with or without
    // an invoice number.
    for (int i = 0; i < 4; ++i)
        s.par(comNumero ? titulos[i] : QString(), comNumero ? valores[i] : QString(), fPequena_);
    s.espaco(2);
    s.fechar();
}

// Draws the instalments as a fixed table, with y and height computed by hand.
void DanfeEstreito::duplicatas(Band& b)
{
    const auto& dup = nota_.Cobr.dup;
    // At most 15 instalments are listed; further ones are not printed. This bound also limits the
    // numbered element names below to 1 through 15.
    const int n = std::min<int>(15, int(dup.Count()));
    b.add(im::Texto(QRectF(0, 0, W_, 12), QStringLiteral("DUPLICATAS"), fNegrito_, Qt::AlignCenter));
    b.add(im::Texto(QRectF(0, 13, W_ * 0.4, 11), QStringLiteral("Nº DUPLICATA"), fPequena_));
    b.add(im::Texto(QRectF(W_ * 0.4, 13, W_ * 0.3, 11), QStringLiteral("VENC."), fPequena_,
                    Qt::AlignRight | Qt::AlignVCenter));
    b.add(im::Texto(QRectF(W_ * 0.7, 13, W_ * 0.3, 11), QStringLiteral("VALOR"), fPequena_,
                    Qt::AlignRight | Qt::AlignVCenter));
    for (int k = 0; k < n; ++k) {
        const nfe::TDupCollectionItem& d = dup[std::size_t(k)];
        // Rows start at 26, under the caption and the headings, and are 13 apart. Three
        // instalments stand at 26, 39 and 52, and the band is 26 + 39 + 2 = 67 high.
        const double y = 26 + k * 13;
        const QString sufixo = QString::number(k + 1);
        b.add(im::Texto(QRectF(0, y, W_ * 0.4, 12), QsSimplificado(d.nDup), f_,
                        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllFatNum") + sufixo));
        b.add(im::Texto(QRectF(W_ * 0.4, y, W_ * 0.3, 12), QsSimplificado(d.dVenc.dataBr()), f_,
                        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("rllFatData") + sufixo));
        b.add(im::Texto(QRectF(W_ * 0.7, y, W_ * 0.3, 12), TZEDiDFeDANFeReport::Dinheiro(d.vDup), f_,
                        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("rllFatValor") + sufixo));
    }
    b.height = 26 + 13 * n + 2;
}

void DanfeEstreito::tributos(Band& b)
{
    const nfe::TICMSTot& t = nota_.Total.ICMSTot;
    QString percentual = QStringLiteral("0,00");
    // Guards the division: a note with a total of zero keeps "0,00". Otherwise taxes of 25 on a
    // total of 200 give 25 / 200 * 100 = 12.5, which the mask turns into two decimals.
    if (t.vNF.positivo())
        percentual = FormatarComMascara(
            TextoDoNumero(std::stod(t.vTotTrib.formatar(10)) / std::stod(t.vNF.formatar(10)) * 100),
            QStringLiteral(",0.00"));
    Secao s(b, 0, W_);
    s.espaco(2);
    s.linha(QStringLiteral("Valor aprox. dos tributos: ") + TZEDiDFeDANFeReport::Dinheiro(t.vTotTrib) +
                QLatin1Char('(') + percentual + QStringLiteral("%)(Fonte: IBPT)"),
            f_, Qt::AlignHCenter, QStringLiteral("tributos"));
    s.espaco(2);
    s.fechar();
}

// The only amount on the simplified strip when its items are left out. The heading takes 60% of
// the width and the value the other 40%, aligned right.
void DanfeEstreito::totalEtiqueta(Band& b)
{
    b.add(im::Texto(QRectF(0, 2, W_ * 0.6, 14), QStringLiteral("VALOR TOTAL DA NOTA FISCAL:"), fNegrito_));
    b.add(im::Texto(QRectF(W_ * 0.6, 2, W_ * 0.4, 14), TZEDiDFeDANFeReport::Dinheiro(nota_.Total.ICMSTot.vNF),
                    fNegrito_, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("total")));
    b.height = 18;
}

void DanfeEstreito::adicionais(Band& b)
{
    Secao s(b, 0, W_);
    // Line breaks are converted first, using the mark configured on the printout, so the section
    // receives the text already divided into lines.
    const QString texto = im::QuebrasDeLinha(QsSimplificado(nota_.InfAdic.infCpl), danfe_.QuebraDeLinha());
    if (formEtiqueta_) {
        s.linha(QStringLiteral("Dados Adicionais"), fNegrito_);
        s.linha(texto, f_, Qt::AlignLeft, QStringLiteral("adicionais"));
    } else {
        s.espaco(2);
        s.linha(QStringLiteral("Informações Adicionais:\n") + texto, f_, Qt::AlignLeft,
                QStringLiteral("adicionais"));
    }
    s.espaco(2);
    s.fechar();
}

// Assembles the report, and the order matters: fonts and page come first, margins next, then the
// final width, and only then the bands, whose builders use all of these. Nothing from a previous
// call is kept, because the width and the fonts are assigned again at the start.
report::Report DanfeEstreito::Montar()
{
    W_ = formEtiqueta_ ? 340 : 264;
    const QString familia = QStringLiteral("Times New Roman");
    f_ = im::Fonte(familia, 8.25);
    fNegrito_ = im::Fonte(familia, 8.25, true);
    fTitulo_ = im::Fonte(familia, 12, true);
    fPequena_ = im::Fonte(familia, 6);

    report::Report r;
    r.title = QStringLiteral("NF-e: ") + numero();
    const double larguraPapel = formEtiqueta_ ? 110 : 90;
    // Only the width is a real limit. The page is marked continuous below, so the height given
    // here does not fix the strip's length.
    r.page.size = QPageSize(QSizeF(larguraPapel, formEtiqueta_ ? 160 : 500), QPageSize::Millimeter, QString(),
                            QPageSize::ExactMatch);
    r.page.continuous = true;
    TDFeReportFortes::AjustarMargem(r, danfe_);
    // Has to follow the margin adjustment, which determines the content width. Wide margins narrow
    // the strip instead of pushing text off the page.
    W_ = std::min(W_, r.page.contentPixels().width());
    auto fonte = std::make_shared<report::TableSource>(QStringList{QStringLiteral("item")});
    // Items need both flags off: the label form never has them, and the simplified form loses them
    // when Etiqueta is set. The source then stays empty and no detail band is added.
    const bool comItens = !formEtiqueta_ && !danfe_.Etiqueta;
    if (comItens)
        for (std::size_t i = 0; i < nota_.Det.Count(); ++i)
            fonte->addRow({QString::number(i)});
    r.source = fonte;

    // The label opens with the emitter and its general data, the simplified strip with the title
    // and the key. Each band is filled in the same statement that adds it, because a reference
    // from addBand must not be used after the next call to it.
    if (formEtiqueta_) {
        emitente(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb02_Emitente")));
        chave(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb01_Chave")));
        destinatario(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb04_Destinatario")));
    } else {
        chave(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb01_Chave")));
        emitente(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb02_Emitente")));
        dadosGerais(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb03_DadosGerais")), 0);
        destinatario(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb04_Destinatario")));
        if (comItens) {
            cabecalhoItens(r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb05a_Cab_Itens")));
            // Both item bands exist before either is filled: adding a band moves the others.
            r.addBand(BandKind::Detail, 0, QStringLiteral("rlb05b_Desc_Itens"));
            r.addBand(BandKind::Detail, 0, QStringLiteral("rlb05b_Desc_Itens_Cont"));
            itens(*r.band(QStringLiteral("rlb05b_Desc_Itens")),
                  *r.band(QStringLiteral("rlb05b_Desc_Itens_Cont")));
            totais(r.addBand(BandKind::Summary, 0, QStringLiteral("rlb06a_Totais")));
        }
        // The invoice box as the full DANFE has it: a 4.00 note (or an earlier one paid in another
        // way) shows it only when it carries an invoice number.
        const bool versao4 = nota_.infNFe.versao == 0 || nota_.infNFe.versao >= 4.0 - 1e-9;
        const bool comNumeroFatura = !nota_.Cobr.fat.nFat.empty();
        // For example, a 3.10 note paid at sight shows the box even without an invoice number,
        // while a 4.00 note without one does not. Etiqueta suppresses it in both cases.
        if (danfe_.ExibeCampoFatura && !danfe_.Etiqueta &&
            (comNumeroFatura || (!versao4 && nota_.Ide.indPag != nfe::ipOutras)))
            fatura(r.addBand(BandKind::Summary, 0, QStringLiteral("rlbFaturaReal")));
        // An empty list adds no band, so the captions are never printed alone.
        if (nota_.Cobr.dup.Count() > 0 && danfe_.ExibeCampoDuplicata && !danfe_.Etiqueta)
            duplicatas(r.addBand(BandKind::Summary, 0, QStringLiteral("rlbFatura")));
        // The approximate taxes accompany the items. Without them this place in the order goes to
        // the total, which the strip would otherwise lack.
        if (comItens)
            tributos(r.addBand(BandKind::Summary, 0, QStringLiteral("rlb06b_Tributos")));
        else
            totalEtiqueta(r.addBand(BandKind::Summary, 0, QStringLiteral("rlb06a_Totais_Etiqueta")));
    }
    // Added last among the summary bands, for both forms, so the free text closes the content
    // whatever was left out above.
    adicionais(r.addBand(BandKind::Summary, 0, QStringLiteral("RLBand1")));
    // The closing rule belongs to the strip with items and to the label; the simplified strip
    // without items ends with no footer.
    if (comItens || formEtiqueta_) {
        Band& fim = r.addBand(BandKind::PageFooter, 4, QStringLiteral("rlb05c_Lin_Itens"));
        fim.add(im::LinhaH(0, 2, W_));
    }
    return r;
}

} // namespace

// Has the signature of TfrlDANFeRL::Fabrica, so Layout can return it as a plain function pointer.
// The caller owns the form, which keeps references to the note and the printout, so both must
// outlive it.
std::unique_ptr<TfrlDANFeRL> TfrlDANFeRLSimplificado(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe)
{
    return std::make_unique<DanfeEstreito>(nota, danfe, false);
}

// Same class with the label flag on. Layout chooses it when Etiqueta is set and the type is
// neither landscape nor simplified.
std::unique_ptr<TfrlDANFeRL> TfrlDANFeRLEtiqueta(const nfe::TNFe& nota, TZEDiNFeDANFeRL& danfe)
{
    return std::make_unique<DanfeEstreito>(nota, danfe, true);
}
