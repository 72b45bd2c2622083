/*
 * Draws the blocks of a boleto page on a Face, working downwards from a y given by the caller.
 * Boxes and captions are placed once, when the layout is built, while the title's data is handed
 * over as functions of ValoresBoleto, so one geometry serves a whole run of titles. CabecalhoBanco
 * opens both FichaCompensacao and ComprovanteEntrega, and these three return the y at which the
 * next block can start. The other blocks return nothing, so their caller has to reserve the height
 * itself. The option structs choose captions, row heights and variants.
 */
#include "boleto/print/blocos_boleto.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/titulo.h"

namespace boleto::impressao {

// Takes a fixed 34 units of height: the rules between logo, number and text stop at y + 32, and
// the heavy rule at y + 33 closes the header. The text at the right starts 214 units in, so w has
// to be clearly larger than that.
double CabecalhoBanco(Face& f, double y, double x, double w, const Valor& direita, Estilo estilo)
{
    f.logoBanco(QRectF(x, y + 2, 140, 30));
    f.linha(QPointF(x + 144, y + 6), QPointF(x + 144, y + 32), 1.5);
    f.texto(QRectF(x + 146, y + 6, 62, 26), De(&ValoresBoleto::numeroBanco), Negrito(13, Qt::AlignCenter));
    f.linha(QPointF(x + 210, y + 6), QPointF(x + 210, y + 32), 1.5);
    // An empty Valor means no text at the right; the payer's receipt passes {} for this, and the
    // space stays blank.
    if (direita)
        f.texto(QRectF(x + 214, y + 6, w - 214, 26), direita, estilo);
    f.linha(QPointF(x, y + 33), QPointF(x + w, y + 33), 1.5);
    return y + 34;
}

// Builds the grid by moving y down row by row, so the order of the blocks here is their order on
// paper. With the default options the compensation part takes 34 + 26 + 34 + 26 + 26 + 110 + 52 +
// 60 = 368 units and the receipt 374, its extra caption and its foot included.
double FichaCompensacao(Face& f, double y, const OpcoesFicha& o)
{
    const double x = o.esquerda, w = o.largura;
    // The right column takes 26% of the width but stops at 170. For the default 734, 26% would be
    // 190.84, so it gets 170, the left part gets 564 and xd is 30 + 564 = 594.
    const double direita = std::min(170.0, w * 0.26);
    const double esquerda = w - direita, xd = x + w - direita;
    const Estilo valor{o.pontosValor};
    const Estilo valorDireita = Direita(o.pontosValor);
    if (o.recibo) {
        f.rotulo(QRectF(x, y, w, 12), QStringLiteral("Recibo do Pagador"),
                 Negrito(8, Qt::AlignRight | Qt::AlignVCenter));
        // The caption sits above the bank header, which makes the receipt's grid start 12 units
        // lower than that of the compensation part.
        y += 12;
        y = CabecalhoBanco(f, y, x, w, {});
    } else {
        y = CabecalhoBanco(f, y, x, w, De(&ValoresBoleto::linhaDigitavel),
                           Negrito(o.pontosLinhaDigitavel, Qt::AlignRight | Qt::AlignVCenter));
    }
    const double h = o.alturaLinha;
    f.campo(QRectF(x, y, esquerda, h), QStringLiteral("Local de Pagamento"),
            De(&ValoresBoleto::localPagamento), valor);
    f.campo(QRectF(xd, y, direita, h), QStringLiteral("Vencimento"), o.vencimento,
            Direita(o.pontosValor + 1, true));
    y += h;
    // This row is 8 units taller because it holds two lines. The box is drawn without a value, and
    // name and address are then set in two equal strips below the caption: with h = 26 they are 12
    // high, at y + 9 and y + 21, and end at y + 33 inside the 34 unit box.
    f.campo(QRectF(x, y, esquerda, h + 8), QStringLiteral("Beneficiário"), {});
    f.texto(QRectF(x + 3, y + 9, esquerda - 6, (h - 2) / 2), De(&ValoresBoleto::beneficiario), valor);
    f.texto(QRectF(x + 3, y + 9 + (h - 2) / 2, esquerda - 6, (h - 2) / 2), o.enderecoBeneficiario,
            {o.pontosEndereco});
    f.campo(QRectF(xd, y, direita, h + 8), o.rotuloAgencia, De(&ValoresBoleto::agenciaCodigo), valorDireita);
    y += h + 8;
    // One cell of a row in the left part; fracao is its share of esquerda, not of the whole width.
    struct Parte
    {
        double fracao;
        QString rotulo;
        Valor valor;
        int alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };
    // Captures y by reference, so it draws at the current row and leaves y alone: the caller adds
    // the box of the right column and only then moves down. The fractions of a row must add up to
    // 1 for the cells to end exactly at xd.
    const auto linhaDeCampos = [&](const std::vector<Parte>& partes) {
        double xi = x;
        for (const Parte& p : partes) {
            const double largura = esquerda * p.fracao;
            f.campo(QRectF(xi, y, largura, h), p.rotulo, p.valor, {o.pontosValor, false, p.alinhamento});
            xi += largura;
        }
    };
    // 0.2 + 0.25 + 0.15 + 0.1 + 0.3 = 1, so the row fills the left part.
    linhaDeCampos({{0.2, QStringLiteral("Data do Documento"), De(&ValoresBoleto::dataDocumento)},
                   {0.25, o.rotuloNumeroDocumento, De(&ValoresBoleto::numeroDocumento)},
                   {0.15, o.rotuloEspecieDoc, De(&ValoresBoleto::especieDoc), Qt::AlignCenter},
                   {0.1, QStringLiteral("Aceite"), o.aceite, Qt::AlignCenter},
                   {0.3, QStringLiteral("Data do Processamento"), o.processamento}});
    f.campo(QRectF(xd, y, direita, h), o.rotuloNossoNumero, De(&ValoresBoleto::nossoNumero), valorDireita);
    y += h;
    // The CIP boxes belong to the Bradesco family's face; the other banks' faces have none.
    const bool cip = !f.contexto().valores->empty() && f.contexto().valores->front().mostrarCip;
    // The CIP box takes its 0.1 from the first cell, which shrinks from 0.28 to 0.18, so the row
    // adds up to 1 in both cases. The choice is made while the layout is built and from the first
    // title alone, so it holds for the whole run; the values must already be in the context by
    // then.
    std::vector<Parte> partes;
    if (o.usoBanco)
        partes.push_back({cip ? 0.18 : 0.28, QStringLiteral("Uso do Banco"), De(&ValoresBoleto::usoBanco)});
    else
        partes.push_back({cip ? 0.18 : 0.28, QString(), {}});
    if (cip)
        partes.push_back({0.1, QStringLiteral("CIP"), De(&ValoresBoleto::cip), Qt::AlignCenter});
    partes.push_back({0.14, QStringLiteral("Carteira"), o.carteira, Qt::AlignCenter});
    partes.push_back({0.14, o.rotuloEspecie, o.moeda, Qt::AlignCenter});
    partes.push_back({0.2, QStringLiteral("Quantidade"), {}});
    partes.push_back({0.24, QStringLiteral("Valor"), {}});
    linhaDeCampos(partes);
    f.campo(QRectF(xd, y, direita, h), QStringLiteral("( = ) Valor do Documento"), o.valorDocumento,
            Direita(o.pontosValor, true));
    y += h;
    const double hi = o.alturaInstrucoes;
    f.campo(QRectF(x, y, esquerda, hi), o.rotuloInstrucoes, {});
    // The QR square is limited by the height of the box and by 96 units. With hi = 110 that gives
    // min(98, 96) = 96: the text is 564 - 96 - 10 = 458 wide, ends at x + 461, and the QR starts
    // at x + 464. The text keeps this narrower width even for a title whose QR is not drawn.
    const double lado = std::min(hi - 12, 96.0);
    f.texto(QRectF(x + 3, y + 10, esquerda - lado - 10, hi - 12), o.instrucoes, Memo(o.pontosValor - 1));
    f.qrPix(QRectF(x + esquerda - lado - 4, y + 8, lado, lado), o.qr);
    // The value boxes share the height of the instructions, so the two sides end level: five
    // captions in 110 units give 22 each. The minimum of 1 avoids a division by zero when the list
    // is empty, in which case the loop draws nothing.
    const double hv = hi / double(std::max<qsizetype>(1, o.rotulosValores.size()));
    for (int i = 0; i < o.rotulosValores.size(); ++i)
        f.campo(QRectF(xd, y + i * hv, direita, hv), o.rotulosValores[i], {});
    y += hi;
    const double hp = o.alturaPagador;
    f.caixa(QRectF(x, y, w, hp), 0.5);
    f.rotulo(QRectF(x + 2, y + 1, 60, 9), o.rotuloPagador, {5.5});
    f.texto(QRectF(x + 3, y + 8, esquerda - 6, 12), o.pagador, Negrito(o.pontosValor));
    // The address ends at y + hp - 22, one unit above the final beneficiary's lines at y + hp -
    // 21. With hp = 52 it gets 11 units; below hp = 51 the minimum of 10 takes over and that gap
    // closes.
    f.texto(QRectF(x + 3, y + 19, esquerda - 6, std::max(10.0, hp - 41)), o.enderecoPagador, Memo(6.5));
    f.rotulo(QRectF(xd + 2, y + 1, direita - 4, 9), o.rotuloDocumentoPagador, {5.5});
    f.texto(QRectF(xd + 3, y + 8, direita - 6, 12), De(&ValoresBoleto::documentoPagador), valorDireita);
    // The two-line form wins over o.beneficiarioFinal, which is not used here; name and address
    // are then read directly from the values, each on its own line.
    if (o.finalEmDuasLinhas) {
        f.rotulo(QRectF(x + 2, y + hp - 21, 46, 9), QStringLiteral("Beneficiário"), {5.5});
        f.rotulo(QRectF(x + 2, y + hp - 12, 46, 9), QStringLiteral("Final:"), {5.5});
        f.texto(QRectF(x + 50, y + hp - 21, esquerda - 56, 9), De(&ValoresBoleto::beneficiarioFinal), {6.5});
        f.texto(QRectF(x + 50, y + hp - 12, esquerda - 56, 9), De(&ValoresBoleto::enderecoBeneficiarioFinal),
                {6.5});
    } else if (o.beneficiarioFinal) {
        f.rotulo(QRectF(x + 2, y + hp - 21, 80, 9), o.rotuloFinal, {5.5});
        f.texto(QRectF(x + 3, y + hp - 13, esquerda - 6, 12), o.beneficiarioFinal, {6.5});
    }
    f.rotulo(QRectF(xd + 2, y + hp - 21, direita - 4, 9), QStringLiteral("Código de Baixa"), {5.5});
    y += hp;
    if (o.recibo) {
        f.texto(QRectF(x, y + 2, esquerda - 10, 40), Linhas(&ValoresBoleto::orientacoes),
                {6.5, false, Qt::AlignHCenter | Qt::AlignTop, true});
        if (o.linhaOrientacoes) {
            f.linha(QPointF(x + esquerda - 5, y + 2), QPointF(x + esquerda - 5, y + 42), 0.5);
            // The line just drawn is the last element of the band, so it must be named before
            // another one is added. The element count in the name keeps it distinct from a line
            // named earlier in the same band.
            report::Band& banda = f.band();
            const QString nome = QStringLiteral("linhaOrientacoes%1").arg(banda.elements.size());
            banda.elements.back().name = nome;
            // Visibility depends on the title, which is not known while the layout is built. The
            // hook looks the line up by name in the band it receives, and sets it for each title
            // in both directions, so a hidden line does not stay hidden for the next one.
            f.antesDeImprimir([nome](report::Band& b, const ValoresBoleto& v) {
                b.find(nome)->visible = !v.orientacoes.isEmpty();
                return true;
            });
        }
        f.rotulo(QRectF(xd, y + 2, direita, 10), QStringLiteral("Autenticação Mecânica"),
                 {5.5, false, Qt::AlignRight | Qt::AlignVCenter});
        if (!f.contexto().softwareHouse.isEmpty())
            f.rotulo(QRectF(x, y + 44, w, 9), f.contexto().softwareHouse, {5.5});
        // The guidance ends at y + 42 and the software house's label at y + 53; the height is the
        // same when that label is left out.
        return y + 54;
    }
    // The bars are narrowed to w - 10 when the part is too small for larguraBarras. They end at y
    // + 6 + alturaBarras, which leaves 4 units before the returned y.
    f.codigoBarras(QRectF(x + o.margemBarras, y + 6, std::min(o.larguraBarras, w - 10), o.alturaBarras));
    f.rotulo(QRectF(x + w - 260, y + 2, 260, 10), o.rodape, {5.5, false, Qt::AlignRight | Qt::AlignVCenter});
    return y + o.alturaBarras + 10;
}

// Fills a 3 by 3 grid row by row: i % 3 is the column and i / 3 the row, so i = 5, "Endereço
// insuficiente", lands in the third column of the second row. The top 11 units of r are kept for
// the caption; a height of 50 leaves 13 for each row.
void MotivosNaoEntrega(Face& f, const QRectF& r, const QString& titulo, const QString& marca)
{
    static const char* const motivos[] = {"Mudou-se",     "Ausente",       "Não existe nº. indicado",
                                          "Recusado",     "Não procurado", "Endereço insuficiente",
                                          "Desconhecido", "Falecido",      "Outros (anotar no verso)"};
    f.caixa(r, 0.5);
    f.rotulo(QRectF(r.left() + 2, r.top() + 1, r.width() - 4, 9), titulo, {5.5});
    const double coluna = r.width() / 3, linha = (r.height() - 11) / 3;
    for (int i = 0; i < 9; ++i)
        f.rotulo(QRectF(r.left() + 4 + (i % 3) * coluna, r.top() + 11 + (i / 3) * linha, coluna - 6, linha),
                 marca + QString::fromUtf8(motivos[i]), {6});
}

// Lays the boxes out in columns of a half, a quarter and a quarter of the width, then sets the
// carrier's reasons (60%) beside the signature box (40%). The height depends on the options, so
// what follows must start from the returned y.
double ComprovanteEntrega(Face& f, double y, const OpcoesEntrega& o)
{
    const double x = EsquerdaFace, w = LarguraFace;
    f.rotulo(QRectF(x, y, w, 12), o.titulo, Negrito(8, Qt::AlignRight | Qt::AlignVCenter));
    y += 12;
    if (o.logoEmpresa)
        f.logoEmpresa(QRectF(x + w - 170, y + 2, 168, 30));
    // With the company logo the header stops 172 units short of the right edge; the logo starts
    // 170 from it, so the header's closing rule does not run under it.
    y = CabecalhoBanco(f, y, x, o.logoEmpresa ? w - 172 : w,
                       o.linhaDigitavel ? De(&ValoresBoleto::linhaDigitavel) : Valor{});
    const double a = w * 0.5, b = w * 0.25, hp = o.alturaPartes;
    f.campo(QRectF(x, y, a, hp), QStringLiteral("Beneficiário"), o.beneficiario, o.estiloBeneficiario);
    f.campo(QRectF(x + a, y, b, hp), o.rotuloAgencia, De(&ValoresBoleto::agenciaCodigo));
    f.campo(QRectF(x + a + b, y, b, hp), QStringLiteral("Nosso Número"), De(&ValoresBoleto::nossoNumero));
    y += hp;
    f.campo(QRectF(x, y, a, hp), QStringLiteral("Pagador"), o.pagador, o.estiloPagador);
    f.campo(QRectF(x + a, y, b, hp), QStringLiteral("Vencimento"), o.vencimento, Negrito());
    f.campo(QRectF(x + a + b, y, b, hp), QStringLiteral("Número do Documento"),
            De(&ValoresBoleto::numeroDocumento), Negrito());
    y += hp;
    if (o.dataDocumento)
        f.campo(QRectF(x, y, a, 26), QStringLiteral("Data do Documento"), De(&ValoresBoleto::dataDocumento),
                {7});
    else
        f.campo(QRectF(x, y, a, 26), QStringLiteral("Local de Pagamento"), De(&ValoresBoleto::localPagamento),
                {7});
    f.campo(QRectF(x + a, y, b * 0.4, 26), QStringLiteral("Espécie"), o.especie);
    f.campo(QRectF(x + a + b * 0.4, y, b * 0.6, 26), QStringLiteral("Data do Processamento"),
            De(&ValoresBoleto::dataProcessamento));
    f.campo(QRectF(x + a + b, y, b, 26), QStringLiteral("Valor do Documento"), o.valorDocumento, Negrito());
    y += 26;
    if (o.deducoes) {
        const double q = w / 4;
        const char* const rotulos[] = {"( - ) Desconto / Abatimento", "( + ) Mora / Multa / Juros",
                                       "( + ) Outros Acrescimos", "( = ) Valor Cobrado"};
        for (int i = 0; i < 4; ++i)
            f.campo(QRectF(x + i * q, y, q, o.alturaDeducoes), QString::fromUtf8(rotulos[i]), {});
        y += o.alturaDeducoes;
    }
    const double hm = o.alturaMotivos;
    MotivosNaoEntrega(f, QRectF(x, y, w * 0.6, hm), o.motivos, QStringLiteral("[   ] "));
    const double xr = x + w * 0.6;
    f.caixa(QRectF(xr, y, w * 0.4, hm), 0.5);
    f.rotulo(QRectF(xr + 3, y + 2, w * 0.4 - 6, 10), o.recebemos + o.caracteristicas, {6});
    // Takes the top of the captions and the height of the line to sign on, so the same drawing
    // serves one place or two.
    const auto dataEAssinatura = [&](double topo, double base) {
        f.rotulo(QRectF(xr + 3, topo, 80, 10), QStringLiteral("Data"), {6});
        f.rotulo(QRectF(xr + 90, topo, w * 0.4 - 93, 10), QStringLiteral("Assinatura"), {6});
        f.linha(QPointF(xr + 3, base), QPointF(xr + 80, base), 0.5);
        f.linha(QPointF(xr + 90, base), QPointF(xr + w * 0.4 - 3, base), 0.5);
    };
    // Two places split the height under the caption in half. With hm = 50 the first has its
    // captions at y + 12 and its line at y + 29, the second y + 31 and y + 46. A single place uses
    // y + 16 and y + 44.
    if (o.duasAssinaturas) {
        dataEAssinatura(y + 12, y + 12 + (hm - 12) / 2 - 2);
        dataEAssinatura(y + 12 + (hm - 12) / 2, y + hm - 4);
    } else {
        dataEAssinatura(y + 16, y + hm - 6);
    }
    y += hm;
    if (o.orientacoes) {
        f.texto(QRectF(x, y + 2, w, 24), Linhas(&ValoresBoleto::orientacoes),
                {6.5, false, Qt::AlignHCenter | Qt::AlignTop, true});
        y += 26;
    }
    return y;
}

// Needs 190 units below y. The beneficiary's data is read through the title's own boleto component
// at print time, so titulo and its ZEDiBoleto must still exist then.
void BlocoPix(Face& f, double y)
{
    const double x = EsquerdaFace, w = LarguraFace;
    f.caixa(QRectF(x, y, w, 190), 0.5);
    f.texto(
        QRectF(x + 6, y + 4, w - 200, 16),
        [](const ValoresBoleto& v) { return v.titulo->ZEDiBoleto->Cedente.Nome.toUpper(); }, Negrito(9));
    f.texto(
        QRectF(x + w - 196, y + 4, 190, 16),
        [](const ValoresBoleto& v) { return v.titulo->ZEDiBoleto->Cedente.CNPJCPF(); }, Direita(8));
    f.texto(QRectF(x + 6, y + 20, w - 12, 12),
            [](const ValoresBoleto& v) {
                const TZEDiCedente& c = v.titulo->ZEDiBoleto->Cedente;
                return c.Logradouro + QLatin1Char(' ') + c.NumeroRes + QLatin1Char(' ') + c.Complemento +
                       QStringLiteral("  CEP: ") + c.CEP + QStringLiteral(",  ") + c.Bairro +
                       QStringLiteral(", ") + c.Cidade + QLatin1Char(' ') + c.UF;
            },
            {6.5});
    f.qrPix(QRectF(x + 6, y + 36, 148, 148));
    f.rotulo(QRectF(x + 170, y + 40, 200, 10), QStringLiteral("Valor do Documento"), {6});
    f.texto(
        QRectF(x + 170, y + 50, 200, 18),
        [](const ValoresBoleto& v) { return QStringLiteral("R$ ") + v.valorDocumentoSempre; }, Negrito(11));
    f.rotulo(QRectF(x + 170, y + 74, w - 180, 16), QStringLiteral("Pague esta cobrança com PIX"),
             Negrito(10));
    // The PIX text may be broken between any two characters, since it can run on without blanks
    // and would otherwise leave the box.
    f.texto(QRectF(x + 170, y + 94, w - 180, 90), De(&ValoresBoleto::pix),
            {6.5, false, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, true});
}

void SoftwareHouse(Face& f, const QRectF& r, bool girado)
{
    if (f.contexto().softwareHouse.isEmpty())
        return;
    // The returned element is changed at once, before another one is drawn. The turned label uses
    // smaller type.
    report::ReportElement& e = f.rotulo(r, f.contexto().softwareHouse, {girado ? 4.5 : 5.5});
    if (girado)
        e.rotation = 270;
}

} // namespace boleto::impressao
