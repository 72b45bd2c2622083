/*
 * Lays out the two booklet forms by adding one detail band per leaf to the report and drawing a
 * payer's part and a compensation part on it through a Face. Boxes are placed by hand with a
 * running y, and their contents are functions that receive a title's ValoresBoleto, so a layout
 * holds positions and labels but no title data. The compensation part comes from FichaCompensacao,
 * which reads an OpcoesFicha that must be filled in before the call.
 */
#include "boleto/print/blocos_boleto.h"
#include "boleto/print/layouts_boleto.h"

#include "boleto/engine/boleto.h"

// The booklets: three leaves a page on A4 (a stub for the payer beside the compensation part)
// and one leaf a page on A5 (the payer's receipt over the compensation part).
namespace boleto::impressao {

// One band of 370 is one leaf, so three leaves take 1110 of the page height. The stub's rows run
// down from 34 to 322, and the fixed lines at 330 and 346 rely on that: a taller row above must be
// paid for elsewhere in the stub.
void MontarBoletoCarne(report::Report& r, const Contexto& c, TZEDiBoletoLayOut)
{
    report::Band& b = r.addBand(report::BandKind::Detail, 370, QStringLiteral("RLBand3"));
    Face f(b, c);
    // The stub.
    const double x = 20, w = 176;
    f.logoBanco(QRectF(x, 4, w, 28));
    double y = 34;
    // Draws a box over the stub's full width and moves y past it. y is captured by reference, so
    // calls stack in the order they are written; rows with two boxes side by side bypass this
    // helper and advance y themselves.
    const auto caixa = [&](const QString& rotulo, const Valor& valor, double altura = 20, Estilo e = {7}) {
        f.campo(QRectF(x, y, w, altura), rotulo, valor, e);
        y += altura;
    };
    f.campo(QRectF(x, y, w * 0.6, 20), QStringLiteral("Parcela"), ParcelaBoleto, {7});
    f.texto(QRectF(x + w * 0.6, y + 9, w * 0.4 - 3, 10), TotalParcelasBoleto, {7});
    // The total has no label of its own, so it is plain text with the frame drawn separately to
    // complete the row.
    f.caixa(QRectF(x + w * 0.6, y, w * 0.4, 20), 0.5);
    y += 20;
    caixa(QStringLiteral("Vencimento"), De(&ValoresBoleto::vencimentoZero), 20, Negrito(7));
    caixa(QStringLiteral("Agência / Código Beneficiário"), De(&ValoresBoleto::agenciaCodigo));
    f.campo(QRectF(x, y, w * 0.4, 20), QStringLiteral("Espécie"), Fixo(QStringLiteral("R$")), {7});
    f.campo(QRectF(x + w * 0.4, y, w * 0.6, 20), QStringLiteral("Quantidade"), {});
    y += 20;
    caixa(QStringLiteral("( = ) Valor do Documento"), De(&ValoresBoleto::valorDocumentoSempre), 20,
          Negrito(7));
    caixa(QStringLiteral("( - ) Desconto / Abatimento"), {}, 18);
    caixa(QStringLiteral("( + ) Mora / Multa"), {}, 18);
    caixa(QStringLiteral("( = ) Valor Cobrado"), {}, 18);
    caixa(QStringLiteral("Número Documento"), De(&ValoresBoleto::numeroDocumento));
    caixa(QStringLiteral("Nosso Número"), De(&ValoresBoleto::nossoNumero));
    f.texto(
        QRectF(x, y + 2, w, 42),
        [](const ValoresBoleto& v) {
            const TZEDiCedente& ce = v.titulo->ZEDiBoleto->Cedente;
            return QStringLiteral("Beneficiário: ") + ce.Nome + QStringLiteral(" - ") +
                   EnderecoCedenteEmLinha(v) + QLatin1Char(' ') + RotuloDocumento(ce.TipoInscricao()) +
                   ce.CNPJCPF();
        },
        Memo(5.5));
    // Covers the offset of 2 plus the text height of 42 used just above.
    y += 44;
    f.texto(
        QRectF(x, y, w, 18), [](const ValoresBoleto& v) { return QStringLiteral("Pagador: ") + v.pagador; },
        Memo(6));
    y += 18;
    f.texto(QRectF(x, y, w, 10),
            [](const ValoresBoleto& v) { return QStringLiteral("CPF/CNPJ: ") + v.documentoPagador; }, {6});
    y += 10;
    f.texto(QRectF(x, y, w, 22), Linhas(&ValoresBoleto::orientacoes), Memo(5.5));
    SoftwareHouse(f, QRectF(x, 330, w, 10));
    f.rotulo(QRectF(x, 346, w * 0.5, 10), QStringLiteral("Recibo do Pagador"), Negrito(6));
    f.rotulo(QRectF(x + w * 0.5, 346, w * 0.5, 10), QStringLiteral("Autenticar no Verso"),
             {5.5, false, Qt::AlignRight | Qt::AlignVCenter});
    f.linha(QPointF(x + w + 7, 4), QPointF(x + w + 7, 360), 0.7, Qt::DashLine);
    // The compensation part.
    OpcoesFicha o;
    // The left edge is 20 + 176 + 14 = 210 and the width 794 - 20 - 210 = 564, so the part ends at
    // 774 and keeps the stub's margin of 20 on the right.
    o.esquerda = x + w + 14;
    o.largura = 794 - 20 - o.esquerda;
    o.rotuloAgencia = QStringLiteral("Agência / Código Beneficiario");
    o.rotuloEspecie = QStringLiteral("Espécie");
    o.moeda = Fixo(QStringLiteral("R$"));
    // The due date and the amount use the same fields as the stub, so both halves of a leaf print
    // the same text.
    o.vencimento = De(&ValoresBoleto::vencimentoZero);
    o.valorDocumento = De(&ValoresBoleto::valorDocumentoSempre);
    o.enderecoBeneficiario = EnderecoCedenteEmLinha;
    o.rotulosValores = {QStringLiteral("( - ) Desconto / Abatimento"), QStringLiteral("( + ) Mora / Multa"),
                        QStringLiteral("( = ) Valor Cobrado")};
    o.rotuloPagador = QStringLiteral("Pagador");
    o.enderecoPagador = [](const ValoresBoleto& v) {
        const TZEDiSacado& s = v.titulo->Sacado;
        return s.Logradouro + QLatin1Char(',') + s.Numero + QStringLiteral(", ") + s.Complemento +
               QStringLiteral(", ") + s.Bairro + QStringLiteral(", ") + s.Cidade + QStringLiteral("- ") +
               s.UF + QStringLiteral("- ") + s.CEP;
    };
    o.rotuloDocumentoPagador = QStringLiteral("CPF / CNPJ do Sacado");
    o.rodape = QStringLiteral("Autenticação Mecânica - Ficha de Compensação");
    o.margemBarras = 0;
    o.alturaInstrucoes = 84;
    o.pontosEndereco = 6;
    o.pontosLinhaDigitavel = 7;
    FichaCompensacao(f, 0, o);
    f.corte(364, 10, 784);
}

void MontarLayoutCarneA5(report::Report& r, const Contexto& c, TZEDiBoletoLayOut)
{
    report::Band& b = r.addBand(report::BandKind::Detail, 510, QStringLiteral("RLBandCarneA5Topo"));
    Face f(b, c);
    const double x = EsquerdaFace, w = LarguraFace;
    f.rotulo(QRectF(x, 0, w, 12), QStringLiteral("Recibo do Pagador"),
             Negrito(8, Qt::AlignRight | Qt::AlignVCenter));
    // The header returns the y below itself, and every later row is placed from it.
    double y = CabecalhoBanco(f, 12, x, w, De(&ValoresBoleto::linhaDigitavel),
                              Negrito(9, Qt::AlignRight | Qt::AlignVCenter));
    const double a = w * 0.6;
    f.campoDuplo(QRectF(x, y, a, 30), QStringLiteral("Pagador:"), De(&ValoresBoleto::pagador),
                 De(&ValoresBoleto::enderecoPagador), Negrito(7), {6});
    f.campo(QRectF(x + a, y, w - a, 30), QStringLiteral("CPF / CNPJ"), De(&ValoresBoleto::documentoPagador));
    y += 30;
    // Five equal boxes fill the row: the last starts at x + 4q and ends at x + w.
    const double q = w / 5;
    f.campo(QRectF(x, y, q, 24), QStringLiteral("Nosso Número"), De(&ValoresBoleto::nossoNumero), {7});
    f.campo(QRectF(x + q, y, q, 24), QStringLiteral("Numero do Documento"),
            De(&ValoresBoleto::numeroDocumento), {7});
    f.campo(QRectF(x + 2 * q, y, q, 24), QStringLiteral("Valor do Documento"),
            De(&ValoresBoleto::valorDocumento), Negrito(7));
    f.campo(QRectF(x + 3 * q, y, q, 24), QStringLiteral("Vencimento"), De(&ValoresBoleto::vencimento),
            Negrito(7));
    f.campo(QRectF(x + 4 * q, y, q, 24), QStringLiteral("( = ) Valor Pago"), {});
    y += 24;
    f.campoDuplo(QRectF(x, y, a, 30), QStringLiteral("Beneficiário"), De(&ValoresBoleto::beneficiario),
                 De(&ValoresBoleto::enderecoBeneficiario), {7}, {6});
    f.campo(QRectF(x + a, y, w - a, 30), QStringLiteral("Agência / Código Beneficiário"),
            De(&ValoresBoleto::agenciaCodigo));
    y += 30;
    f.rotulo(QRectF(x + w - 200, y + 1, 200, 9), QStringLiteral("Autenticação Mecânica"),
             {5.5, false, Qt::AlignRight | Qt::AlignVCenter});
    f.corte(y + 14, x, x + w);
    OpcoesFicha o;
    o.rotulosValores = {QStringLiteral("( - ) Desconto / Abatimento"),
                        QStringLiteral("( + ) Mora / Multa / Juros"), QStringLiteral("( = ) Valor Cobrado")};
    o.alturaInstrucoes = 62;
    o.alturaLinha = 24;
    o.alturaPagador = 48;
    o.rotuloPagador = QStringLiteral("Pagador");
    o.finalEmDuasLinhas = true;
    // The acceptance reads the title's own choice here, not the bank's letters.
    o.aceite = [](const ValoresBoleto& v) {
        // Any value other than atSim prints N.
        return v.titulo->Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N");
    };
    SoftwareHouse(f, QRectF(x, FichaCompensacao(f, y + 18, o) + 2, w, 10));
}

} // namespace boleto::impressao
