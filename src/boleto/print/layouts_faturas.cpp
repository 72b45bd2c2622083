/*
 * Builds the layouts with a receipt on top, the detailed invoice with its back side, the service
 * invoice and the wide layout with a stub on its left. Each function adds its detail bands in
 * reading order, wraps each band it draws on in a Face and places boxes from a running y. Box
 * contents are functions of ValoresBoleto, either members picked with De, the small text builders
 * below or lambdas without captures. The compensation part is left to FichaCompensacao, steered by
 * an OpcoesFicha that is completed before the call.
 */
#include "boleto/print/blocos_boleto.h"
#include "boleto/print/layouts_boleto.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/texto_cnab.h"

// The receipt on top, the detailed invoice with its back side and the service invoice.
namespace boleto::impressao {

namespace {

// Returns a reference into the object that owns the title, so nothing is copied. Both v.titulo and
// its ZEDiBoleto must be set, because they are followed without a check.
const TZEDiCedente& Cedente(const ValoresBoleto& v)
{
    return v.titulo->ZEDiBoleto->Cedente;
}

// "R$ ###,###,##0.00": the amounts of the invoices' upper parts.
QString Reais(const ValoresBoleto& v)
{
    return QStringLiteral("R$ ") + v.valorDocumentoSempre;
}

// The label follows the kind of person: pJuridica gives "CNPJ: " and every other value gives "CPF:
// ". The parentheses around the choice are needed, since + binds tighter than the conditional
// operator.
QString PagadorComDocumento(const ValoresBoleto& v)
{
    return v.pagador + QStringLiteral("  ") +
           (v.titulo->Sacado.Pessoa == pJuridica ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: ")) +
           v.documentoPagador;
}

// Single line for the second row of a payer box, with the postal code before the district and the
// city. It has the signature the boxes expect, so it is passed by name.
QString EnderecoPagadorCep(const ValoresBoleto& v)
{
    const TZEDiSacado& s = v.titulo->Sacado;
    return s.Logradouro + QLatin1Char(' ') + s.Numero + s.Complemento + QStringLiteral("  CEP: ") + s.CEP +
           QStringLiteral(", ") + s.Bairro + QStringLiteral(", ") + s.Cidade + QLatin1Char(' ') + s.UF;
}

// The invoice measures this text to choose a type size. The fixed spaces, commas and "CEP: " add
// 15 characters to the seven fields, so changing a separator also changes which addresses still
// count as short.
QString EnderecoCedenteCep(const ValoresBoleto& v)
{
    const TZEDiCedente& c = Cedente(v);
    return c.Logradouro + QLatin1Char(' ') + c.NumeroRes + QLatin1Char(' ') + c.Complemento +
           QStringLiteral("  CEP: ") + c.CEP + QStringLiteral(",  ") + c.Bairro + QStringLiteral(", ") +
           c.Cidade + QLatin1Char(' ') + c.UF;
}

} // namespace

// Receipt and slip share one band of 519. Below the bank header the receipt uses 24 + 24 + 46 =
// 94, the guidance text and the cut line follow at 24 further down, and the slip starts 28 below
// the receipt's rows. A change to any receipt row therefore pushes the slip towards the band's
// lower edge.
void MontarBoletoReciboTopo(report::Report& r, const Contexto& c, TZEDiBoletoLayOut)
{
    report::Band& b = r.addBand(report::BandKind::Detail, 519, QStringLiteral("RLBand5"));
    Face f(b, c);
    const double x = EsquerdaFace, w = LarguraFace;
    f.rotulo(QRectF(x, 0, w, 12), QStringLiteral("Recibo do pagador"),
             Negrito(8, Qt::AlignRight | Qt::AlignVCenter));
    double y = CabecalhoBanco(f, 12, x, w, De(&ValoresBoleto::linhaDigitavel));
    // The first row is 0.4 + 3 x 0.15 of the width, and its last box takes what is left, 0.15.
    // Writing that width as a remainder makes the right edge land on x + w. The second row reuses
    // the same splits, with the amount spanning the last two columns.
    const double a = w * 0.4, q = w * 0.15;
    f.campo(QRectF(x, y, a, 24), QStringLiteral("Beneficiário"), De(&ValoresBoleto::beneficiario), {6.5});
    f.campo(QRectF(x + a, y, q, 24), QStringLiteral("Agencia / Codigo Beneficiário"),
            De(&ValoresBoleto::agenciaCodigo), {7});
    f.campo(QRectF(x + a + q, y, q, 24), QStringLiteral("Nosso Número"), De(&ValoresBoleto::nossoNumero),
            {7});
    f.campo(QRectF(x + a + 2 * q, y, q, 24), QStringLiteral("Vencimento"), De(&ValoresBoleto::vencimentoZero),
            Negrito(7));
    f.campo(QRectF(x + a + 3 * q, y, w - a - 3 * q, 24), QStringLiteral("Para uso do banco"), {});
    y += 24;
    f.campo(QRectF(x, y, a, 24), QStringLiteral("Pagador"), De(&ValoresBoleto::pagador), Negrito(7));
    f.campo(QRectF(x + a, y, q, 24), QStringLiteral("Número do Documento"),
            De(&ValoresBoleto::numeroDocumento), {7});
    f.campo(QRectF(x + a + q, y, q, 24), QStringLiteral("Espécie"), De(&ValoresBoleto::especieDoc), {7});
    f.campo(QRectF(x + a + 2 * q, y, w - a - 2 * q, 24), QStringLiteral("Valor do Documento"),
            De(&ValoresBoleto::valorDocumentoSempre), Negrito(7));
    y += 24;
    MotivosNaoEntrega(f, QRectF(x, y, w * 0.6, 46),
                      QStringLiteral("Motivo de não entrega. (Para uso da empresa entregadora)"),
                      QStringLiteral("[   ] "));
    // The signature area is one frame with three loose labels inside, leaving room to write by
    // hand. Its height of 46 equals that of the reasons box to its left, so the two close on the
    // same line.
    f.caixa(QRectF(x + w * 0.6, y, w * 0.4, 46), 0.5);
    f.rotulo(QRectF(x + w * 0.6 + 3, y + 2, w * 0.4 - 6, 10),
             QStringLiteral("Recebemos o Título / Ausente com as caracteristícas acima"), {6});
    f.rotulo(QRectF(x + w * 0.6 + 3, y + 16, 80, 10), QStringLiteral("Data"), {6});
    f.rotulo(QRectF(x + w * 0.6 + 90, y + 16, 120, 10), QStringLiteral("Assinatura"), {6});
    y += 46;
    f.texto(QRectF(x, y + 1, w, 20), Linhas(&ValoresBoleto::orientacoes),
            {6, false, Qt::AlignHCenter | Qt::AlignTop, true});
    f.corte(y + 24, x, x + w);
    OpcoesFicha o;
    o.rotuloEspecie = QStringLiteral("Espécie");
    o.rotuloInstrucoes = QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                        "responsabilidade do beneficiário.)");
    o.rotulosValores = {QStringLiteral("( - ) Desconto / Abatimento"), QStringLiteral("( + ) Juros / Multa"),
                        QStringLiteral("( = ) Valor Cobrado")};
    // Takes only the date part of the processing moment before formatting it.
    o.processamento = [](const ValoresBoleto& v) { return DataBoleto(v.titulo->DataProcessamento.date()); };
    o.enderecoBeneficiario = EnderecoCedenteEmLinha;
    o.pontosEndereco = 7;
    o.carteira = [](const ValoresBoleto& v) {
        // Bank 001 prints its modality after the wallet.
        const QString modalidade = Cedente(v).Modalidade.trimmed();
        // Other banks, and bank 001 without a modality, print the wallet alone. The modality goes
        // through an integer, which drops leading zeros: wallet "17" with modality "019" prints
        // "17/19". Text that cannot be read as a number prints 0 after the slash.
        if (v.numero != 1 || modalidade.isEmpty())
            return v.titulo->Carteira();
        return v.titulo->Carteira() + QLatin1Char('/') + QString::number(LerInteiro(modalidade).value_or(0));
    };
    // The line break after the district is what makes the address two lines; the payer block
    // height of 64 set below leaves room for both.
    o.enderecoPagador = [](const ValoresBoleto& v) {
        const TZEDiSacado& s = v.titulo->Sacado;
        return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento +
               QLatin1Char(' ') + s.Bairro + QLatin1Char('\n') + s.CEP + QLatin1Char(' ') + s.Cidade +
               QLatin1Char(' ') + s.UF;
    };
    o.rotuloPagador = QStringLiteral("Pagador");
    o.beneficiarioFinal = [](const ValoresBoleto& v) { return v.titulo->Sacado.SacadoAvalista.NomeAvalista; };
    // The payer's address takes two lines.
    o.alturaInstrucoes = 62;
    o.alturaPagador = 64;
    SoftwareHouse(f, QRectF(x, FichaCompensacao(f, y + 28, o) + 2, w, 10));
    // An empty band with nothing drawn on it. It adds 16 of blank height after each title's 519,
    // so the pair takes 535.
    r.addBand(report::BandKind::Detail, 16, QStringLiteral("RLBand9"));
}

// The front is four bands, 129 + 364 + 203 + 388 = 1084 high together, and the back is a fifth
// band of 1049. Bands are added in the order they appear on paper, so the blocks must not be
// swapped. Each block has its own Face, because a Face draws on the one band it was given.
void MontarLayoutFaturaDetal(report::Report& r, const Contexto& c, TZEDiBoletoLayOut)
{
    const double x = EsquerdaFace, w = LarguraFace;
    {
        report::Band& b = r.addBand(report::BandKind::Detail, 129, QStringLiteral("RLBandReciboPagDetal"));
        Face f(b, c);
        // The company block uses three columns: logo, sender's text and boxes. The text starts at
        // x + 156 and is 330 wide, so it ends at x + 486, 4 short of the boxes that begin at x +
        // 490.
        f.logoEmpresa(QRectF(x, 4, 150, 56));
        f.texto(QRectF(x + 156, 4, 330, 16), De(&ValoresBoleto::beneficiario), Negrito(9));
        f.texto(QRectF(x + 156, 20, 330, 12),
                [](const ValoresBoleto& v) {
                    const TZEDiCedente& ce = Cedente(v);
                    return ce.Logradouro + QLatin1Char(' ') + ce.NumeroRes + ce.Complemento;
                },
                {7});
        f.texto(QRectF(x + 156, 32, 330, 12),
                [](const ValoresBoleto& v) {
                    const TZEDiCedente& ce = Cedente(v);
                    return QStringLiteral("CEP: ") + ce.CEP + QStringLiteral(", ") + ce.Bairro +
                           QStringLiteral(", ") + ce.Cidade + QStringLiteral(" - ") + ce.UF;
                },
                {7});
        // The space right of x + 490 is split into two equal columns. The document number and the
        // write-off code below span both, which is why they use 2 * q.
        const double xr = x + 490, q = (w - 490) / 2;
        f.campo(QRectF(xr, 4, q, 24), QStringLiteral("Data do Documento"), De(&ValoresBoleto::dataDocumento),
                {7});
        f.campo(QRectF(xr + q, 4, q, 24), QStringLiteral("Competência"),
                [](const ValoresBoleto& v) { return v.titulo->Competencia; }, {7});
        f.campo(QRectF(xr, 28, q, 24), QStringLiteral("Valor do Documento"), Reais, Negrito(7));
        f.campo(QRectF(xr + q, 28, q, 24), QStringLiteral("Vencimento"), De(&ValoresBoleto::vencimentoZero),
                Negrito(7));
        f.campo(QRectF(xr, 52, 2 * q, 24), QStringLiteral("Número do Documento"),
                De(&ValoresBoleto::numeroDocumento), {7});
        // One frame holds both the payer on the left and the write-off code on the right. The
        // payer's three lines are 11 high and start at 89, 100 and 111, so they end at 122, inside
        // the frame that closes at 124.
        f.caixa(QRectF(x, 80, w, 44), 0.5);
        f.rotulo(QRectF(x + 2, 81, 60, 9), QStringLiteral("Pagador"), {5.5});
        f.texto(QRectF(x + 3, 89, 480, 11), De(&ValoresBoleto::pagador), Negrito(7));
        f.texto(QRectF(x + 3, 100, 480, 11),
                [](const ValoresBoleto& v) {
                    const TZEDiSacado& s = v.titulo->Sacado;
                    return s.Logradouro + QLatin1Char(' ') + s.Numero + s.Complemento;
                },
                {6.5});
        f.texto(QRectF(x + 3, 111, 480, 11),
                [](const ValoresBoleto& v) {
                    const TZEDiSacado& s = v.titulo->Sacado;
                    return QStringLiteral("CEP: ") + s.CEP + QStringLiteral(", ") + s.Bairro +
                           QStringLiteral(", ") + s.Cidade + QStringLiteral(" - ") + s.UF;
                },
                {6.5});
        f.rotulo(QRectF(xr + 2, 81, 2 * q - 4, 9), QStringLiteral("Código de Baixa"), {5.5});
        f.texto(QRectF(xr + 3, 92, 2 * q - 6, 14), De(&ValoresBoleto::nossoNumero), {7});
    }
    {
        report::Band& b = r.addBand(report::BandKind::Detail, 364, QStringLiteral("RLBandDetalhamento"));
        Face f(b, c);
        // The frame runs from 4 to 360 and the text from 20 to 356, leaving the top strip for the
        // heading. The free text comes as a list of lines and is joined with line breaks, so the
        // title's own line division is kept.
        f.caixa(QRectF(x, 4, w, 356), 0.5);
        f.rotulo(QRectF(x + 3, 6, 200, 12), QStringLiteral("Detalhamento do Boleto:"), Negrito(7));
        f.texto(
            QRectF(x + 6, 20, w - 12, 336),
            [](const ValoresBoleto& v) { return v.titulo->Detalhamento.join('\n'); }, Memo(7));
    }
    {
        report::Band& b = r.addBand(report::BandKind::Detail, 203, QStringLiteral("RLBand6"));
        Face f(b, c);
        f.rotulo(QRectF(x, 0, w, 12), QStringLiteral("Recibo do Pagador"),
                 Negrito(8, Qt::AlignRight | Qt::AlignVCenter));
        // The empty value leaves the digit line out of this header; the receipt is not the part
        // that is paid from.
        double y = CabecalhoBanco(f, 12, x, w, {});
        // The right column takes the remaining quarter. All three upper rows use the same split,
        // which keeps the vertical rule between the columns straight.
        const double a = w * 0.75, q = w - a;
        f.campo(QRectF(x, y, a, 22), QStringLiteral("Local de Pagamento"), De(&ValoresBoleto::localPagamento),
                {7});
        f.campo(QRectF(x + a, y, q, 22), QStringLiteral("Vencimento"), De(&ValoresBoleto::vencimento),
                Direita(7, true));
        y += 22;
        // The address line's box holds the 9-point type whole.
        f.caixa(QRectF(x, y, a, 34), 0.5);
        f.rotulo(QRectF(x + 2, y + 1, 60, 9), QStringLiteral("Beneficiário"), {5.5});
        f.texto(QRectF(x + 3, y + 8, a - 6, 11), De(&ValoresBoleto::beneficiario), {7});
        // A long address line takes the smaller type so that it stays on one line.
        for (const bool longo : {false, true}) {
            // Both sizes are laid over the same rectangle and the hook below shows one of them.
            // The element must be held by reference, since naming a copy would leave the band's
            // own element without the name the hook searches for.
            report::ReportElement& e =
                f.texto(QRectF(x + 3, y + 19, a - 6, 14), EnderecoCedenteCep, {longo ? 8.0 : 9.0});
            e.name = longo ? QStringLiteral("enderecoLongo") : QStringLiteral("enderecoCurto");
        }
        // Runs with each title's values before the band prints and makes exactly one of the two
        // elements visible. Both flags are set every time, so a choice made for the previous title
        // does not linger. The names must match those given in the loop, because the results of
        // find are used directly. The hook answers true, so the band itself is not held back.
        f.antesDeImprimir([](report::Band& banda, const ValoresBoleto& v) {
            // The limit applies to the finished line, separators included. Fields adding up to 58
            // characters give 58 + 15 = 73 and keep the 9-point type; one more gives 74 and
            // switches to 8 points.
            const bool longo = EnderecoCedenteCep(v).size() > 73;
            banda.find(QStringLiteral("enderecoLongo"))->visible = longo;
            banda.find(QStringLiteral("enderecoCurto"))->visible = !longo;
            return true;
        });
        f.campo(QRectF(x + a, y, q, 34), QStringLiteral("Nosso Número"), De(&ValoresBoleto::nossoNumero),
                Direita(7));
        y += 34;
        f.campoDuplo(QRectF(x, y, a, 30), QStringLiteral("Pagador"), PagadorComDocumento, EnderecoPagadorCep);
        f.campo(QRectF(x + a, y, q, 30), QStringLiteral("Valor do Documento"),
                De(&ValoresBoleto::valorDocumento), Direita(7, true));
        y += 30;
        // Thirds for the boxes left blank to be filled in by hand, then fifths for the row below.
        // Both divide the full width, so the rows end flush even though their inner rules do not
        // line up.
        const double t = w / 3;
        f.campo(QRectF(x, y, t, 22), QStringLiteral("( - ) Desconto / Abatimento"), {});
        f.campo(QRectF(x + t, y, t, 22), QStringLiteral("( + ) Mora / Multa / Juros"), {});
        f.campo(QRectF(x + 2 * t, y, t, 22), QStringLiteral("( = ) Valor Cobrado"), {});
        y += 22;
        const double cq = w / 5;
        f.campo(QRectF(x, y, cq, 22), QStringLiteral("Data do Documento"), De(&ValoresBoleto::dataDocumento),
                {7});
        f.campo(QRectF(x + cq, y, cq, 22), QStringLiteral("Número do Documento"),
                De(&ValoresBoleto::numeroDocumento), {7});
        f.campo(QRectF(x + 2 * cq, y, cq, 22), QStringLiteral("Espécie Doc."), De(&ValoresBoleto::especieDoc),
                {7});
        f.campo(QRectF(x + 3 * cq, y, cq, 22), QStringLiteral("Carteira"),
                [](const ValoresBoleto& v) { return v.titulo->Carteira(); }, {7});
        f.campo(QRectF(x + 4 * cq, y, cq, 22), QStringLiteral("Agencia / Codigo Beneficiário"),
                De(&ValoresBoleto::agenciaCodigo), {7});
        y += 22;
        f.rotulo(QRectF(x + w - 200, y + 1, 200, 9), QStringLiteral("Autenticação Mecânica"),
                 {5.5, false, Qt::AlignRight | Qt::AlignVCenter});
        // The cut line sits at a fixed 198, not at the running y. The rows above take 22 + 34 + 30
        // + 22 + 22 = 130 below the bank header and the label ends 10 further down, so the header
        // must end by 58 for everything to stay above the cut.
        f.corte(198, x, x + w);
    }
    {
        report::Band& b = r.addBand(report::BandKind::Detail, 388, QStringLiteral("RLBand8"));
        Face f(b, c);
        OpcoesFicha o;
        o.rotuloAgencia = QStringLiteral("Agência / Código Cedente");
        o.rotuloEspecie = QStringLiteral("Espécie");
        o.carteira = [](const ValoresBoleto& v) { return v.titulo->Carteira(); };
        o.rotuloInstrucoes = QStringLiteral("Instruções - Texto de responsabilidade do beneficiario.");
        o.rotulosValores = {QStringLiteral("( - ) Desconto / Abatimento"),
                            QStringLiteral("( + ) Mora / Multa"), QStringLiteral("( + ) Outros Acrescimos"),
                            QStringLiteral("( = ) Valor Cobrado")};
        o.rotuloPagador = QStringLiteral("Pagador");
        // Written out here rather than taken from EnderecoCedenteCep, whose spacing differs: this
        // one has one space before "CEP: " and one after the comma. The length limit of the
        // receipt does not apply to it.
        o.enderecoBeneficiario = [](const ValoresBoleto& v) {
            const TZEDiCedente& ce = Cedente(v);
            return ce.Logradouro + QLatin1Char(' ') + ce.NumeroRes + QLatin1Char(' ') + ce.Complemento +
                   QStringLiteral(" CEP: ") + ce.CEP + QStringLiteral(", ") + ce.Bairro +
                   QStringLiteral(", ") + ce.Cidade + QLatin1Char(' ') + ce.UF;
        };
        // The break before "CEP: " puts street and number on the first line and the rest on the
        // second, inside the payer block height of 64.
        o.enderecoPagador = [](const ValoresBoleto& v) {
            const TZEDiSacado& s = v.titulo->Sacado;
            return s.Logradouro + QLatin1Char(' ') + s.Numero + s.Complemento + QStringLiteral("\nCEP: ") +
                   s.CEP + QStringLiteral(", ") + s.Bairro + QStringLiteral(", ") + s.Cidade +
                   QLatin1Char(' ') + s.UF;
        };
        o.beneficiarioFinal = [](const ValoresBoleto& v) {
            return v.titulo->Sacado.SacadoAvalista.NomeAvalista;
        };
        o.alturaInstrucoes = 90;
        o.alturaPagador = 64;
        FichaCompensacao(f, 4, o);
        // The rectangle is 280 by 8 and centred on x + w + 15, just past the slip's right edge. It
        // is meant for text running up the margin, which the last argument asks for; lying flat it
        // would reach x + w + 155.
        SoftwareHouse(f, QRectF(x + w + 15 - 140, 190, 280, 8), true);
    }
    {
        report::Band& b = r.addBand(report::BandKind::Detail, 1049, QStringLiteral("rlVerso"));
        Face f(b, c);
        // The hook answers with the title's Verso flag, so the back side belongs to the titles
        // that ask for one. The band is laid out regardless, because the choice is made per title
        // and not while the layout is built.
        f.antesDeImprimir([](report::Band&, const ValoresBoleto& v) { return v.titulo->Verso; });
        const auto fantasia = [](const ValoresBoleto& v) { return Cedente(v).FantasiaCedente; };
        // The company block is repeated for the two addressed panels: the one at 40 sits beside
        // the payer's address and the one at 560 beside the sender's. The frames at x + 330 use
        // the same two heights and must move with these values.
        for (const double y : {40.0, 560.0}) {
            f.logoEmpresa(QRectF(x + 20, y, 200, 80));
            f.rotulo(QRectF(x + 20, y + 84, 200, 10), QStringLiteral("Empresa"), {6});
            f.texto(QRectF(x + 20, y + 94, 300, 14), fantasia, Negrito(8));
        }
        f.caixa(QRectF(x + 330, 40, w - 330, 150), 0.5);
        // One address element per line as on an envelope: name, street, district, city with state,
        // postal code. An empty district leaves an empty line, because the breaks are fixed.
        f.texto(
            QRectF(x + 340, 48, w - 350, 134),
            [](const ValoresBoleto& v) {
                const TZEDiSacado& s = v.titulo->Sacado;
                return v.pagador + QLatin1Char('\n') + s.Logradouro + QStringLiteral("  ") + s.Numero +
                       QStringLiteral("  ") + s.Complemento + QLatin1Char('\n') + s.Bairro +
                       QLatin1Char('\n') + s.Cidade + QLatin1Char(' ') + s.UF + QLatin1Char('\n') + s.CEP;
            },
            Memo(9));
        f.caixa(QRectF(x + 330, 560, w - 330, 150), 0.5);
        f.rotulo(QRectF(x + 340, 562, 200, 12), QStringLiteral("Remetente"), Negrito(7));
        // Starts 16 below the frame's top, unlike the payer's text at 8, to clear the "Remetente"
        // heading.
        f.texto(
            QRectF(x + 340, 576, w - 350, 130),
            [](const ValoresBoleto& v) {
                const TZEDiCedente& ce = Cedente(v);
                return ce.FantasiaCedente + QStringLiteral("  ") + ce.Telefone + QLatin1Char('\n') +
                       ce.Logradouro + QLatin1Char(' ') + ce.NumeroRes + QLatin1Char(' ') + ce.Complemento +
                       QLatin1Char('\n') + ce.Bairro + QLatin1Char('\n') + ce.Cidade + QLatin1Char(' ') +
                       ce.UF + QLatin1Char('\n') + ce.CEP;
            },
            Memo(8));
        f.caixa(QRectF(x, 760, w, 200), 0.5);
        f.rotulo(QRectF(x + 4, 764, 300, 12), QStringLiteral("Para uso dos Correios"), Negrito(8));
        // The accented entries are plain char literals, so they are turned into text with
        // fromUtf8, which needs this source to be stored and compiled as UTF-8.
        static const char* const postais[] = {"Mudou-se",
                                              "Não procurado",
                                              "Endereço insuficiente",
                                              "Ausente",
                                              "Não existe o nº indicado",
                                              "Falecido",
                                              "Desconhecido",
                                              "Inf. escrita pelo porteiro / síndico",
                                              "Recusado"};
        // Fills a grid of three by three, row by row: i % 3 picks the column and i / 3 the row.
        // Entry 5, "Falecido", lands in column 2 and row 1, at x + 490 and 806. The bound 9 must
        // follow the length of the list, and a fourth row would start at 850 and run into the line
        // at 860.
        for (int i = 0; i < 9; ++i)
            f.rotulo(QRectF(x + 10 + (i % 3) * 240, 784 + (i / 3) * 22, 230, 16),
                     QStringLiteral("(   ) ") + QString::fromUtf8(postais[i]), {7});
        f.rotulo(QRectF(x + 10, 860, 300, 14), QStringLiteral("Reintegrado ao Serviço Postal em:"), {7});
        f.rotulo(QRectF(x + 230, 860, 60, 14), QStringLiteral("/ /"), {7});
        f.rotulo(QRectF(x + 400, 860, 300, 14), QStringLiteral("Responsável / Visto"), {7});
        f.linha(QPointF(x + 400, 900), QPointF(x + w - 10, 900), 0.5);
    }
}

// Two bands: a tall receipt of 703 built around the itemised text, and the slip of 384. Below the
// bank header the receipt needs 30 + 30 + 22 + 22 + 480 + 28 = 612 down to the cut line, so the
// header may end no lower than 91.
void MontarLayoutServicos(report::Report& r, const Contexto& c, TZEDiBoletoLayOut)
{
    const double x = EsquerdaFace, w = LarguraFace;
    {
        report::Band& b = r.addBand(report::BandKind::Detail, 703, QStringLiteral("RLBandServicosTopo"));
        Face f(b, c);
        f.rotulo(QRectF(x, 0, w, 12), QStringLiteral("Recibo do Pagador"),
                 Negrito(8, Qt::AlignRight | Qt::AlignVCenter));
        f.logoEmpresa(QRectF(x + w - 170, 14, 168, 30));
        // The header is 172 narrower than the face, because the company logo stands at its right.
        // The logo starts at x + w - 170, which leaves a gap of 2 between them.
        double y = CabecalhoBanco(f, 12, x, w - 172, {});
        const double a = w * 0.75, q = w - a;
        f.campoDuplo(QRectF(x, y, a, 30), QStringLiteral("Beneficiário"), De(&ValoresBoleto::beneficiario),
                     EnderecoCedenteCep);
        f.campo(QRectF(x + a, y, q, 30), QStringLiteral("Vencimento"), De(&ValoresBoleto::vencimento),
                Direita(8, true));
        y += 30;
        f.campoDuplo(QRectF(x, y, a, 30), QStringLiteral("Pagador"), PagadorComDocumento, EnderecoPagadorCep);
        f.campo(QRectF(x + a, y, q, 30), QStringLiteral("Valor do Documento"),
                De(&ValoresBoleto::valorDocumento), Direita(8, true));
        y += 30;
        // Sixths of the width. The first row adds up to 2 + 1 + 1 + 0.5 + 0.5 + 1 = 6 and the
        // second to 2 + 3 x 4/3 = 6, so both end at x + w.
        const double cq = w / 6;
        f.campo(QRectF(x, y, 2 * cq, 22), QStringLiteral("Local de Pagamento"),
                De(&ValoresBoleto::localPagamento), {6.5});
        f.campo(QRectF(x + 2 * cq, y, cq, 22), QStringLiteral("Data do Documento"),
                De(&ValoresBoleto::dataDocumento), {7});
        f.campo(QRectF(x + 3 * cq, y, cq, 22), QStringLiteral("Número do Documento"),
                De(&ValoresBoleto::numeroDocumento), {7});
        f.campo(QRectF(x + 4 * cq, y, cq / 2, 22), QStringLiteral("Espécie Doc."),
                De(&ValoresBoleto::especieDoc), {7});
        f.campo(QRectF(x + 4.5 * cq, y, cq / 2, 22), QStringLiteral("Carteira"),
                [](const ValoresBoleto& v) { return v.titulo->Carteira(); }, {7});
        f.campo(QRectF(x + 5 * cq, y, cq, 22), QStringLiteral("Nosso Número"),
                De(&ValoresBoleto::nossoNumero), {7});
        y += 22;
        f.campo(QRectF(x, y, 2 * cq, 22), QStringLiteral("Agencia / Codigo Beneficiário"),
                De(&ValoresBoleto::agenciaCodigo), {7});
        // A discount is printed only when it is above zero. Otherwise the text is empty and the
        // box stays blank for handwriting, like the two beside it.
        f.campo(QRectF(x + 2 * cq, y, 4 * cq / 3, 22), QStringLiteral("( - ) Desconto / Abatimento"),
                [](const ValoresBoleto& v) {
                    return v.titulo->ValorDesconto.positivo() ? FormatarValor(v.titulo->ValorDesconto)
                                                              : QString();
                },
                {7});
        f.campo(QRectF(x + 2 * cq + 4 * cq / 3, y, 4 * cq / 3, 22),
                QStringLiteral("( + ) Mora / Multa / Juros"), {});
        f.campo(QRectF(x + 2 * cq + 8 * cq / 3, y, 4 * cq / 3, 22), QStringLiteral("( = ) Valor Cobrado"),
                {});
        y += 22;
        f.caixa(QRectF(x, y, w, 480), 0.5);
        f.rotulo(QRectF(x + 3, y + 2, 200, 12), QStringLiteral("Detalhamento do Boleto:"), Negrito(7));
        // The text starts 16 below the frame's top to clear the heading and ends at 476, inside
        // the 480 of the frame. Those 480 are also added to y, so frame, text and step have to
        // change together.
        f.texto(
            QRectF(x + 6, y + 16, w - 12, 460),
            [](const ValoresBoleto& v) { return v.titulo->Detalhamento.join('\n'); }, Memo(7));
        y += 480;
        // Quarters cut again: 0.7 + 0.7 + 0.6 makes two quarters, and the digit line, the longest
        // text here, gets the whole other half.
        const double t = w / 4;
        f.campo(QRectF(x, y, t * 0.7, 22), QStringLiteral("Data do Documento"),
                De(&ValoresBoleto::dataDocumento), {7});
        f.campo(QRectF(x + t * 0.7, y, t * 0.7, 22), QStringLiteral("Número do Documento"),
                De(&ValoresBoleto::numeroDocumento), {7});
        f.campo(QRectF(x + t * 1.4, y, t * 0.6, 22), QStringLiteral("Data do Processamento"),
                De(&ValoresBoleto::dataProcessamento), {7});
        f.campo(QRectF(x + t * 2, y, w - t * 2, 22), QStringLiteral("Linha Digitável"),
                De(&ValoresBoleto::linhaDigitavel), Negrito(7));
        // y still points at the top of the last row, so 28 means 6 below that row's height of 22.
        f.corte(y + 28, x, x + w);
    }
    {
        report::Band& b = r.addBand(report::BandKind::Detail, 384, QStringLiteral("RLBandTituloServicos"));
        Face f(b, c);
        OpcoesFicha o;
        o.rotuloAgencia = QStringLiteral("Agência / Código Cedente");
        o.rotuloEspecie = QStringLiteral("Espécie");
        o.usoBanco = false;
        o.carteira = [](const ValoresBoleto& v) { return v.titulo->Carteira(); };
        o.rotuloInstrucoes = QStringLiteral("Instruções - Texto de responsabilidade do beneficiario.");
        // Adds the title's three separate instructions after the prepared list. The list is copied
        // first, as the values are const and other boxes read them too. Empty instructions are
        // skipped so that they leave no blank lines: two prepared lines with only Instrucao2
        // filled give three lines. The loop goes over pointers to avoid copying the strings.
        o.instrucoes = [](const ValoresBoleto& v) {
            QStringList linhas = v.instrucoes;
            for (const QString* i : {&v.titulo->Instrucao1, &v.titulo->Instrucao2, &v.titulo->Instrucao3})
                if (!i->isEmpty())
                    linhas << *i;
            return linhas.join(QLatin1Char('\n'));
        };
        o.rotulosValores = {QStringLiteral("( - ) Desconto / Abatimento"),
                            QStringLiteral("( + ) Mora / Multa"), QStringLiteral("( + ) Outros Acrescimos"),
                            QStringLiteral("( = ) Valor Cobrado")};
        o.rotuloPagador = QStringLiteral("Pagador");
        o.enderecoPagador = [](const ValoresBoleto& v) {
            const TZEDiSacado& s = v.titulo->Sacado;
            return s.Logradouro + QLatin1Char(' ') + s.Numero + s.Complemento + QStringLiteral("\nCEP: ") +
                   s.CEP + QStringLiteral(", ") + s.Bairro + QStringLiteral(", ") + s.Cidade +
                   QLatin1Char(' ') + s.UF;
        };
        // The final beneficiary's value and label are emptied together, so that neither is left
        // standing without the other.
        o.beneficiarioFinal = {};
        o.rotuloFinal.clear();
        o.rodape = QStringLiteral("Autenticação - Ficha de Compensação");
        o.alturaInstrucoes = 86;
        o.alturaPagador = 64;
        FichaCompensacao(f, 4, o);
        SoftwareHouse(f, QRectF(x + w + 15 - 140, 188, 280, 8), true);
    }
}

// A single band of 291 with the stub on the left and the slip on the right, laid out for a width
// of 1020. The stub's rows are 19 high and run from 30 to 182, and the small texts below end at
// 247, clear of the fixed labels at 272.
void MontarLayoutTermica(report::Report& r, const Contexto& c, TZEDiBoletoLayOut)
{
    report::Band& b = r.addBand(report::BandKind::Detail, 291, QStringLiteral("RLBand7"));
    Face f(b, c);
    // The stub.
    const double x = 6, w = 200;
    f.logoBanco(QRectF(x, 2, w, 26));
    double y = 30;
    // Places a box in the current row by width and offset, without moving y, because several rows
    // hold two boxes. Each row must therefore be closed with y += 19. The capture by reference
    // matters: with a copy every box would land at 30.
    const auto caixa = [&](double largura, double dx, const QString& rotulo, const Valor& valor,
                           Estilo e = {6}) { f.campo(QRectF(x + dx, y, largura, 19), rotulo, valor, e); };
    // Joins the instalment and the total with a space, so one box carries both.
    caixa(w * 0.5, 0, QStringLiteral("Parcela"), [](const ValoresBoleto& v) {
        return ParcelaBoleto(v) + QLatin1Char(' ') + TotalParcelasBoleto(v);
    });
    caixa(w * 0.5, w * 0.5, QStringLiteral("Vencimento"), De(&ValoresBoleto::vencimento), Negrito(6));
    y += 19;
    caixa(w, 0, QStringLiteral("Ag./Cód. Ben."), De(&ValoresBoleto::agenciaCodigo));
    y += 19;
    // A quarter and three quarters: the second box's offset equals the first one's width, so they
    // share an edge without overlapping.
    caixa(w * 0.25, 0, QStringLiteral("Esp."), Fixo(QStringLiteral("R$")));
    caixa(w * 0.75, w * 0.25, QStringLiteral("(=)Valor do Doc."), De(&ValoresBoleto::valorDocumento),
          Negrito(6));
    y += 19;
    caixa(w, 0, QStringLiteral("(-)Desc./Abat."), {});
    y += 19;
    caixa(w, 0, QStringLiteral("(+)Mora/Multa"), {});
    y += 19;
    caixa(w, 0, QStringLiteral("(=)Valor Cobrado"), {});
    y += 19;
    caixa(w, 0, QStringLiteral("Núm. Doc."), De(&ValoresBoleto::numeroDocumento));
    y += 19;
    caixa(w, 0, QStringLiteral("Nosso Núm."), De(&ValoresBoleto::nossoNumero));
    y += 19;
    f.texto(
        QRectF(x, y + 1, w, 32),
        [](const ValoresBoleto& v) {
            // The main part's address line, not the face's with the telephone.
            return v.beneficiario + QStringLiteral("\n\n") + EnderecoCedenteEmLinha(v);
        },
        Memo(4.5));
    y += 33;
    f.texto(
        QRectF(x, y, w, 18),
        [](const ValoresBoleto& v) { return v.pagador + QLatin1Char('\n') + v.documentoPagador; }, Memo(5));
    y += 18;
    f.texto(QRectF(x, y, w, 14), Linhas(&ValoresBoleto::orientacoes), Memo(4.5));
    f.rotulo(QRectF(x, 272, w * 0.5, 10), QStringLiteral("Recibo do Pagador"), Negrito(5.5));
    f.rotulo(QRectF(x + w * 0.5, 272, w * 0.5, 10), QStringLiteral("Autenticar no Verso"),
             {5, false, Qt::AlignRight | Qt::AlignVCenter});
    // Without a software house text no element is added. The text is turned by 270 degrees, so its
    // length of 280 runs along the band's height of 291. The rotation is set through the returned
    // reference, which is the element already placed on the band.
    if (!c.softwareHouse.isEmpty()) {
        report::ReportElement& sw = f.rotulo(QRectF(x + w - 136, 140, 280, 8), c.softwareHouse, {4.5});
        sw.rotation = 270;
    }
    f.linha(QPointF(x + w + 6, 2), QPointF(x + w + 6, 286), 0.7, Qt::DashLine);
    // The compensation part.
    OpcoesFicha o;
    // The slip starts at 6 + 200 + 12 = 218 and is 1020 - 6 - 218 = 796 wide, so it ends at 1014
    // with the same margin of 6 as the stub. The dashed line at 212 lies midway in the gap of 12.
    o.esquerda = x + w + 12;
    o.largura = 1020 - 6 - o.esquerda;
    // The row height repeats the stub's 19. This slip carries five value labels, more than the
    // other layouts here, in a band lower than theirs, hence the reduced heights and type sizes.
    o.alturaLinha = 19;
    o.alturaInstrucoes = 64;
    o.alturaPagador = 42;
    // Narrower than the slip's 796, so the bars leave 155 of its width free.
    o.larguraBarras = 641;
    o.alturaBarras = 40;
    o.pontosValor = 6.5;
    o.pontosEndereco = 5.5;
    o.rotuloAgencia = QStringLiteral("Ag./Cód. Ben.");
    o.rotuloNossoNumero = QStringLiteral("Nosso Núm.");
    o.rotuloEspecie = QStringLiteral("Moeda");
    o.rotuloInstrucoes = QStringLiteral("Instruções (Texto de responsabilidade do beneficiário.)");
    o.rotulosValores = {QStringLiteral("( - ) Desconto / Abatimento"),
                        QStringLiteral("( - ) Outras Deducoes"), QStringLiteral("( + ) Mora / Multa / Juros"),
                        QStringLiteral("( + ) Outros Acrescimos"), QStringLiteral("( = ) Valor Cobrado")};
    o.rotuloPagador = QStringLiteral("Pagador");
    o.enderecoBeneficiario = EnderecoCedenteEmLinha;
    o.beneficiarioFinal = De(&ValoresBoleto::beneficiarioFinal);
    o.rodape = QStringLiteral("Autent.Mecânica - Ficha de Compensação");
    // Answers false for every title, so this layout does not ask for a QR code whatever the title
    // holds.
    o.qr = [](const ValoresBoleto&) { return false; };
    FichaCompensacao(f, 0, o);
}

} // namespace boleto::impressao
