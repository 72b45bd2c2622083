/*
 * ModeloDoLayout turns a layout into its table row, whose montar pointer builds the bands on a
 * report. Five layouts share MontarLayoutBoleto, which adds the same five bands for all of them
 * and settles by visibility which part stands in front. The bands are filled by the block
 * functions from option structs, whose lambdas read each title as it prints.
 */
#include "boleto/print/layouts_boleto.h"

#include "boleto/print/blocos_boleto.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/titulo.h"

namespace boleto::impressao {

const ModeloRelatorio& ModeloDoLayout(TZEDiBoletoLayOut layout)
{
    // Being static, the table outlives the call, so the returned reference stays good. papelMm is
    // filled just for the custom sheet and is empty where papel names a standard size.
    static const ModeloRelatorio modelos[] = {
        {lPadrao, "LayoutBoleto", QPageSize::A4, {}, QPageLayout::Portrait, MontarLayoutBoleto},
        {lFatura, "LayoutBoleto", QPageSize::A4, {}, QPageLayout::Portrait, MontarLayoutBoleto},
        {lPadraoEntrega, "LayoutBoleto", QPageSize::A4, {}, QPageLayout::Portrait, MontarLayoutBoleto},
        {lPadraoEntrega2, "LayoutBoleto", QPageSize::A4, {}, QPageLayout::Portrait, MontarLayoutBoleto},
        {lPadraoPIX, "LayoutBoleto", QPageSize::A4, {}, QPageLayout::Portrait, MontarLayoutBoleto},
        {lCarne, "BoletoCarne", QPageSize::A4, {}, QPageLayout::Portrait, MontarBoletoCarne},
        {lCarneA5, "LayoutCarneA5", QPageSize::A5, {}, QPageLayout::Landscape, MontarLayoutCarneA5},
        {lReciboTopo, "BoletoReciboTopo", QPageSize::A4, {}, QPageLayout::Portrait, MontarBoletoReciboTopo},
        {lFaturaDetal,
         "LayoutFaturaDetal",
         QPageSize::A4,
         {},
         QPageLayout::Portrait,
         MontarLayoutFaturaDetal},
        {lPrestaServicos, "LayoutServicos", QPageSize::A4, {}, QPageLayout::Portrait, MontarLayoutServicos},
        {lTermica80mm,
         "LayoutTermica",
         QPageSize::Custom,
         {80, 270},
         QPageLayout::Landscape,
         MontarLayoutTermica},
    };
    for (const ModeloRelatorio& m : modelos)
        if (m.layout == layout)
            return m;
    // A layout without a row is an error and gets no default report, so a new layout needs its row
    // above.
    throw EZEDiBoleto(QStringLiteral("Layout de impressão desconhecido: %1").arg(int(layout)));
}

QString ParcelaBoleto(const ValoresBoleto& v)
{
    return ZerosEsquerda(v.titulo->Parcela(), 3) + QStringLiteral(" /");
}

QString TotalParcelasBoleto(const ValoresBoleto& v)
{
    return ZerosEsquerda(v.titulo->TotalParcelas(), 3);
}

// The standard face: the payer's receipt over the compensation part, with a delivery receipt
// (one of two forms) or the PIX block in front for the variants.
void MontarLayoutBoleto(report::Report& r, const Contexto& c, TZEDiBoletoLayOut layout)
{
    using report::BandKind;
    {
        report::Band& b = r.addBand(BandKind::Detail, 203, QStringLiteral("rlbndComprovanteEntrega2"));
        // The three front bands each test for a different layout, so at most one of them shows;
        // lPadrao and lFatura show none.
        b.visible = layout == lPadraoEntrega2;
        Face f(b, c);
        OpcoesEntrega o;
        o.linhaDigitavel = true;
        o.deducoes = true;
        o.dataDocumento = true;
        o.vencimento = De(&ValoresBoleto::vencimentoZero);
        // The name takes the first line and the whole address the second. The address is reached
        // through the title's ZEDiBoleto, which must be set when the band prints.
        o.beneficiario = [](const ValoresBoleto& v) {
            const TZEDiCedente& ce = v.titulo->ZEDiBoleto->Cedente;
            return v.beneficiario + QLatin1Char('\n') + ce.Logradouro + QLatin1Char(' ') + ce.NumeroRes +
                   QStringLiteral(" - ") + ce.Complemento + QLatin1Char(' ') + ce.Bairro +
                   QStringLiteral(", ") + ce.Cidade + QStringLiteral(" / ") + ce.UF + QStringLiteral(" - ") +
                   ce.CEP;
        };
        o.pagador = [](const ValoresBoleto& v) {
            const QString doc = v.titulo->Sacado.CNPJCPF;
            // The length of the stored number picks the label: a CPF has 11 digits and a CNPJ 14.
            // This counts on CNPJCPF being stored without dots or dashes, because a punctuated CPF
            // has 14 characters too. The number printed is documentoPagador.
            return v.pagador + QStringLiteral(" - ") +
                   (doc.size() < 12 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) +
                   v.documentoPagador + QLatin1Char('\n') + v.enderecoPagador;
        };
        o.motivos = QStringLiteral("Motivo de nao entrega. (Para uso da empresa entregadora)");
        // Two lines each for the beneficiary and the payer: their rows take what the carrier's
        // boxes and the amounts give up.
        o.alturaPartes = 30;
        o.estiloBeneficiario = {6};
        o.estiloPagador = Negrito(6);
        o.alturaDeducoes = 20;
        o.alturaMotivos = 44;
        ComprovanteEntrega(f, 0, o);
        f.corte(198, EsquerdaFace, EsquerdaFace + LarguraFace);
    }
    {
        report::Band& b = r.addBand(BandKind::Detail, 200, QStringLiteral("RLBandPix"));
        b.visible = layout == lPadraoPIX;
        Face f(b, c);
        BlocoPix(f, 4);
    }
    {
        // The other form of the delivery receipt, with the company logo and two signatures. It has
        // the same height and cutting line as the first, so the parts below start at the same
        // place with either.
        report::Band& b = r.addBand(BandKind::Detail, 203, QStringLiteral("RLBand4"));
        b.visible = layout == lPadraoEntrega;
        Face f(b, c);
        OpcoesEntrega o;
        o.logoEmpresa = true;
        o.duasAssinaturas = true;
        ComprovanteEntrega(f, 0, o);
        f.corte(198, EsquerdaFace, EsquerdaFace + LarguraFace);
    }
    {
        report::Band& b = r.addBand(BandKind::Detail, 425, QStringLiteral("RLBand1"));
        Face f(b, c);
        OpcoesFicha o;
        o.recibo = true;
        o.rotuloNumeroDocumento = QStringLiteral("Numero do Documento");
        o.rotuloEspecieDoc = QStringLiteral("Especie Doc.");
        o.rotuloEspecie = QStringLiteral("Especie");
        // The answer is false for every title, so the receipt asks for no QR code.
        o.qr = [](const ValoresBoleto&) { return false; };
        o.finalEmDuasLinhas = true;
        o.linhaOrientacoes = true;
        const double fim = FichaCompensacao(f, 0, o);
        // The cut stays 4 below the end of the block but never rises above 418: an end at 400
        // gives 418, an end at 416 gives 420.
        f.corte(std::max(fim + 4, 418.0), EsquerdaFace, EsquerdaFace + LarguraFace);
    }
    {
        report::Band& b = r.addBand(BandKind::Detail, 413, QStringLiteral("RLBand2"));
        Face f(b, c);
        OpcoesFicha o;
        o.rotuloPagador = QStringLiteral("Pagador");
        // With the PIX block in front, the code is there; otherwise it stands by the instructions.
        const bool pix = layout == lPadraoPIX;
        // pix is captured by value because the rule is called while printing, when this function
        // has long returned.
        o.qr = [pix](const ValoresBoleto&) { return !pix; };
        o.finalEmDuasLinhas = true;
        FichaCompensacao(f, 4, o);
    }
}

} // namespace boleto::impressao
