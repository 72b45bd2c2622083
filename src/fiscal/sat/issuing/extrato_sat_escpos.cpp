/*
 * Builds a CF-e receipt as a list of tagged text lines and hands the list to the receipt printer
 * in one go. Imprimir picks the blocks from TipoExtrato, and each block appends its lines to
 * linhas_ in paper order. Font and alignment tags stay in force from one line to the next, so a
 * block can depend on what the block before it left open. Widths come from the printer's column
 * counts, and whether the logo and QR code get text beside them depends on the options and on the
 * printer accepting page mode.
 */
#include "fiscal/sat/issuing/extrato_sat_escpos.h"

#include "devices/pos_printer.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/document/cfe.h"
#include "fiscal/sat/document/cfe_canc.h"

#include <cmath>

namespace {

double ValorExtratoSat(const cfe::Currency& v)
{
    return QString::fromStdString(v.formatar(4)).toDouble();
}

// An empty target leaves the text as it is; that happens when the issuer has neither a trade name
// nor a company name.
QString EnvolverSat(const QString& texto, const QString& alvo, const QString& tag)
{
    return alvo.isEmpty() ? texto : TZEDiDFeReport::EnvolverEmTag(texto, alvo, tag);
}

// Puts a blank between groups of four, so "12345678" becomes "1234 5678" and 44 digits take 54
// columns. A shorter last group is kept, and an empty key gives an empty text.
QString ChaveEmGruposSat(const QString& chave)
{
    QString s;
    for (int i = 0; i < chave.size(); i += 4)
        s += (i ? " " : "") + chave.mid(i, 4);
    return s;
}

void SemStreamSat()
{
    throw EZEDiSATErro(QStringLiteral("Este componente de impressão não da suporte a impressão em Stream"));
}

} // namespace

// Throws before touching any member, so the document, the receipt kind and the lines of the last
// receipt stay as they were. The two overrides below do the same.
void TZEDiSATExtratoESCPOS::ImprimirExtrato(QIODevice&, cfe::TCFe*)
{
    SemStreamSat();
}

void TZEDiSATExtratoESCPOS::ImprimirExtratoResumido(QIODevice&, cfe::TCFe*)
{
    SemStreamSat();
}

void TZEDiSATExtratoESCPOS::ImprimirExtratoCancelamento(QIODevice&, cfe::TCFe*, cfecanc::TCFeCanc*)
{
    SemStreamSat();
}

// The tag must be spelled as the printer lists it, brackets included, as in "<mp>". A tag missing
// from that list counts as supported.
bool TZEDiSATExtratoESCPOS::suporta(const char* tag) const
{
    return !PosPrinter->TagsNaoSuportadas().contains(QByteArray(tag));
}

// The header, the observations and the footer each ask this to decide who prints the consumer, the
// SAT number and the tax note. The answer has to stay the same during one receipt, or those texts
// would appear twice or not at all.
bool TZEDiSATExtratoESCPOS::qrCodeLateral() const
{
    return ImprimeQRCode && ImprimeQRCodeLateral && suporta("<mp>");
}

// When this is false the header uses its stacked layout, which still sends the logo tag.
bool TZEDiSATExtratoESCPOS::logoLateral() const
{
    return !PosPrinter->ConfigLogo.IgnorarLogo && ImprimeLogoLateral && suporta("<mp>");
}

QString TZEDiSATExtratoESCPOS::livre(const QString& texto) const
{
    return PosPrinter->TagProcessor().SemTags(texto);
}

int TZEDiSATExtratoESCPOS::colunasCondensadas() const
{
    return PosPrinter->GetColunasFonteCondensada();
}

// Joins the filled parts into one line, such as "Rua A, 10 Centro" followed by city, state and
// postal code. Tags are removed from the joined text, before the callers wrap it, so they take up
// no columns.
QString TZEDiSATExtratoESCPOS::enderecoEmitente() const
{
    const auto& e = CFe->Emit.enderEmit;
    QString s = e.xLgr.trimmed();
    if (!e.nro.trimmed().isEmpty())
        s += ", " + e.nro.trimmed();
    s += " ";
    if (!e.xCpl.trimmed().isEmpty())
        s += e.xCpl.trimmed() + " ";
    if (!e.xBairro.trimmed().isEmpty())
        s += e.xBairro.trimmed() + " ";
    // The state is derived from the numeric code in the document's identification, not from the
    // address.
    s += e.xMun.trimmed() + "-" + CUFtoUF(CFe->ide.cUF) + " " + FormatarCEP(e.CEP);
    return livre(s).trimmed();
}

QString TZEDiSATExtratoESCPOS::documentoConsumidor() const
{
    const QString d = CFe->dest.CNPJCPF.trimmed();
    return d.isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO") : livre(FormatarCNPJouCPF(d));
}

void TZEDiSATExtratoESCPOS::GerarCabecalho(bool cancelamento)
{
    const int cc = colunasCondensadas();
    if (logoLateral()) {
        // Each half of the page gets half the condensed columns less two: 64 columns leave 30 for
        // the text beside the logo.
        const int largura = cc / 2 - 2;
        const QString fantasia = livre(CFe->Emit.xFant), razao = livre(CFe->Emit.xNome);
        QString texto =
            (fantasia.trimmed().isEmpty() ? QString() : fantasia + "\n") + razao + "\n" + enderecoEmitente();
        QStringList linhas = QuebrarLinhasSat(texto, largura);
        const QString nome = fantasia.trimmed().isEmpty() ? razao : fantasia;
        // The bold tags go in after wrapping, so their characters are not counted as printed
        // columns.
        texto = EnvolverSat(linhas.join('\n'), nome, "<n>");
        // The area is as tall as the wrapped text needs but never under 230, which keeps room for
        // the logo beside a short address.
        const int altura = std::max(PosPrinter->CalcularAlturaTexto(int(linhas.size())), 230);
        // Page mode opens here for the logo area, 290 wide from the left edge, and closes only
        // after the text area that starts at 290. Both areas share one height, and the two add
        // calls must stay together and in this order.
        QString logo =
            "</zera><mp>" + PosPrinter->ConfigurarModoPagina(0, 0, altura, 290, dirEsquerdaParaDireita);
        // Moves the logo down by one line break for each text line after the first: five lines
        // give four breaks.
        if (AjusteDeAlturaLogoLateral)
            logo += QString(std::max(0, int(linhas.size()) - 1), '\n');
        add(logo + "</logo>");
        add(PosPrinter->ConfigurarModoPagina(290, 0, altura, 325, dirEsquerdaParaDireita) + "</ae><c>" +
            texto + "</mp>");
    } else {
        add("</zera></ce></logo>");
        add("<n>" + livre(CFe->Emit.xFant) + "</n>");
        add("<c>" + livre(CFe->Emit.xNome));
        for (const QString& l : QuebrarLinhasSat(enderecoEmitente(), cc))
            add(l);
    }
    QString ie = "</ce><c>CNPJ:" + livre(FormatarCNPJ(CFe->Emit.CNPJ)) + " IE:" + livre(CFe->Emit.IE);
    // A municipal registration of "0" is treated as none.
    if (!CFe->Emit.IM.trimmed().isEmpty() && CFe->Emit.IM.trimmed() != QLatin1String("0"))
        ie += " IM:" + livre(CFe->Emit.IM);
    add(ie);
    const bool homologacao = CFe->ide.tpAmb == taHomologacao;
    // A cancellation receipt carries the cancellation document's number in its title, falling back
    // to the sale's when there is no such document.
    const int nCFe = cancelamento && CFeCanc ? CFeCanc->ide.nCFe : CFe->ide.nCFe;
    // Test documents show zeros instead of their number. Otherwise 123 becomes "000123", and a
    // number longer than six digits is kept whole.
    const QString numero =
        homologacao ? QStringLiteral("000000") : QString::number(nCFe).rightJustified(6, '0');
    add("</ce><c><n>EXTRATO No. <e>" + numero + "</e>" + " do CUPOM FISCAL ELETRÔNICO - SAT</n>");
    if (cancelamento) {
        add("</ce></fn><n>CANCELAMENTO</n>");
        add("<c><n>DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO</n>");
    }
    if (homologacao) {
        add("</ce></fn>");
        add(" = T E S T E =");
        add(" ");
        for (int i = 0; i < 3; ++i)
            add(QString(PosPrinter->ColunasFonteNormal, '>'));
        add(" ");
    }
    // With the QR code's side text in use, GerarRodape prints the consumer there, so the header
    // stops here.
    if (qrCodeLateral())
        return;
    bool escreveu = false;
    if (ImprimeCPFNaoInformado || !CFe->dest.CNPJCPF.trimmed().isEmpty()) {
        add("</ae><c></linha_simples>");
        add("CPF/CNPJ do Consumidor: " + documentoConsumidor());
        escreveu = true;
    }
    if (!CFe->dest.xNome.trimmed().isEmpty()) {
        add("Razão Social/Nome: " + livre(CFe->dest.xNome));
        escreveu = true;
    }
    // The closing rule is drawn only if something was written under the opening one, and only on a
    // sale.
    if (escreveu && !cancelamento)
        add("</linha_simples>");
}

void TZEDiSATExtratoESCPOS::GerarItens()
{
    const int cc = colunasCondensadas();
    add("</ae><c>" + PadSpaceSat("#|COD|DESC|QTD|UN|VL UN R$|(VL TR R$)*|VL ITEM R$", cc));
    add("</linha_simples>");
    for (int i = 0; i < int(CFe->det.Count()); ++i) {
        const auto& item = CFe->det[i];
        const QString numero = QString::number(item.nItem).rightJustified(3, '0');
        const QString codigo =
            livre(ImprimeCodigoEan && !item.prod.cEAN.trimmed().isEmpty() ? item.prod.cEAN : item.prod.cProd);
        const QString descricao = livre(item.prod.xProd), unidade = livre(item.prod.uCom);
        // A whole quantity prints without decimals, 2.0 as "2", while 1.5 goes through the
        // configured mask.
        const QString qtd = item.prod.qCom != std::floor(item.prod.qCom)
                                ? DinheiroSat(item.prod.qCom, CasasDecimais.MaskqCom)
                                : QString::number(qlonglong(item.prod.qCom));
        const QString unitario =
            DinheiroSat(item.prod.vUnCom,
                        item.prod.regraTruncamento ? QStringLiteral(",0.000") : CasasDecimais.MaskvUnCom);
        const double lei = ValorExtratoSat(item.imposto.vItem12741);
        // Without a tax amount a single blank remains, which still separates the unit price from
        // the item value on the one-line layout.
        const QString tributo = lei > 0 ? " (" + DinheiroSat(lei) + ") " : QStringLiteral(" ");
        const QString valor = DinheiroSat(ValorExtratoSat(item.prod.vProd));
        if (ImprimeEmUmaLinha) {
            QString linha = numero + " " + codigo + " " + "[DesProd] " + qtd + " " + unidade + " X " +
                            unitario + tributo + valor;
            // The description gets the columns the rest of the line leaves; the 9 gives back the
            // length of the "[DesProd]" marker. With 64 columns and a line of 50 including the
            // marker, n is 23 and the result is 41 + 23 = 64. When nothing is left, n is 0 and the
            // description is dropped.
            const int n = std::max(0, cc - int(linha.size()) + 9);
            linha.replace("[DesProd]", descricao.left(n).leftJustified(n, ' '));
            add("</ae><c>" + linha);
        } else {
            add("</ae><c>" + numero + " " + codigo + " " + descricao);
            // From 48 columns up, the fixed fields take 15 + 1 + 6 + 3 + 13 = 38 columns, so
            // quantities and prices line up between items and the rest holds tax and value.
            // Narrower paper has no room for that and spreads the fields at the bars instead.
            // Padding never cuts a longer field.
            const QString detalhe = cc < 48 ? qtd + "|" + unidade + " X " + unitario + "|" + tributo + valor
                                            : qtd.leftJustified(15) + " " + unidade.leftJustified(6) + " X " +
                                                  unitario.leftJustified(13) + "|" + tributo + valor;
            add("</ae><c>" + PadSpaceSat(detalhe, cc));
        }
        bool extras = false;
        if (ImprimeDescAcrescItem) {
            // Each row holds a label ending in the bar that PadSpaceSat expands, the amount, and
            // the mask that supplies the sign. A discount of 2.50 becomes "desconto sobre
            // item|-2,50"; amounts of zero or less are skipped.
            const std::pair<const char*, std::pair<double, const char*>> linhas[] = {
                {"desconto sobre item|", {ValorExtratoSat(item.prod.vDesc), "-,0.00"}},
                {"acréscimo sobre item|", {ValorExtratoSat(item.prod.vOutro), "+,0.00"}},
                {"rateio de desconto sobre subtotal|", {ValorExtratoSat(item.prod.vRatDesc), "-,0.00"}},
                {"rateio de acréscimo sobre subtotal|", {ValorExtratoSat(item.prod.vRatAcr), "+,0.00"}},
            };
            for (const auto& [rotulo, valorMascara] : linhas)
                if (valorMascara.first > 0) {
                    add("</ae><c>" + PadSpaceSat(QString::fromUtf8(rotulo) +
                                                     DinheiroSat(valorMascara.first, valorMascara.second),
                                                 cc));
                    extras = true;
                }
        }
        // The ISSQN lines depend only on the deduction, not on ImprimeDescAcrescItem.
        const double deducao = ValorExtratoSat(item.imposto.ISSQN.vDeducISSQN);
        if (deducao > 0) {
            add("</ae><c>" + PadSpaceSat("dedução para ISSQN|" + DinheiroSat(deducao, "-,0.00"), cc));
            add("</ae><c>" +
                PadSpaceSat("base de cálculo ISSQN|" + DinheiroSat(ValorExtratoSat(item.imposto.ISSQN.vBC)),
                            cc));
            extras = true;
        }
        // A blank line sets an item with extra lines apart from the next one; the last item needs
        // none.
        if (extras && i < int(CFe->det.Count()) - 1)
            add(" ");
    }
}

void TZEDiSATExtratoESCPOS::GerarTotais(bool cancelamento)
{
    const double vCFe = ValorExtratoSat(CFe->total.vCFe);
    // The cancellation receipt shows the total alone, without the gross value, adjustments or
    // payments.
    if (cancelamento) {
        add("</ae></fn><n>TOTAL R$</n> " + DinheiroSat(vCFe));
        return;
    }
    const int cc = colunasCondensadas();
    // This line also selects left alignment and the condensed font for the untagged adjustment
    // rows below, which are padded to the condensed width.
    add("</ae><c> ");
    // Net of surcharges and discounts on items: 2.00 of surcharge and 5.00 of discount give -3,
    // printed as "-3,00". Equal amounts cancel to exactly zero, and the line is then left out.
    const double d = ValorExtratoSat(CFe->total.ICMSTot.vOutro) - ValorExtratoSat(CFe->total.ICMSTot.vDesc);
    const double descSub = ValorExtratoSat(CFe->total.DescAcrEntr.vDescSubtot);
    const double acresSub = ValorExtratoSat(CFe->total.DescAcrEntr.vAcresSubtot);
    if (d != 0 || descSub != 0 || acresSub != 0)
        add(PadSpaceSat("Total Bruto de Itens|" + DinheiroSat(ValorExtratoSat(CFe->total.ICMSTot.vProd)),
                        cc));
    if (d != 0)
        add(PadSpaceSat(
            "Total de descontos/acréscimos sobre item|" +
                DinheiroSat(std::abs(d), d < 0 ? QStringLiteral("-,0.00") : QStringLiteral("+,0.00")),
            cc));
    if (descSub > 0)
        add(PadSpaceSat("Desconto sobre subtotal|" + DinheiroSat(descSub, "-,0.00"), cc));
    if (acresSub > 0)
        add(PadSpaceSat("Acréscimo sobre subtotal|" + DinheiroSat(acresSub, "+,0.00"), cc));
    // The total is padded to the expanded font's column count because it prints inside the
    // expanded tag; the condensed count would make it too wide.
    add("</ae></fn><e>" +
        PadSpaceSat("TOTAL R$|" + DinheiroSat(vCFe), PosPrinter->GetColunasFonteExpandida()) + "</e>");
}

void TZEDiSATExtratoESCPOS::GerarPagamentos()
{
    // Returns to the normal font, to which the payment rows are padded.
    add("</ae></fn> ");
    for (int i = 0; i < int(CFe->pgto.Count()); ++i)
        add(PadSpaceSat(CodigoMPToDescricao(CFe->pgto[i].cMP) + "|" +
                            DinheiroSat(ValorExtratoSat(CFe->pgto[i].vMP)),
                        PosPrinter->ColunasFonteNormal));
    const double troco = ValorExtratoSat(CFe->pgto.vTroco);
    if (troco > 0)
        add(PadSpaceSat("Troco R$|" + DinheiroSat(troco), PosPrinter->ColunasFonteNormal));
}

void TZEDiSATExtratoESCPOS::GerarObsFisco()
{
    // The Simples Nacional notice is enough to print this block, even with no tax authority
    // remarks in the document.
    const bool simples = CFe->Emit.cRegTrib == RTSimplesNacional;
    if (int(CFe->obsFisco.Count()) == 0 && !simples)
        return;
    add("</ae><c> ");
    if (simples)
        add("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional");
    for (int i = 0; i < int(CFe->obsFisco.Count()); ++i)
        add(livre(CFe->obsFisco[i].xCampo + "-" + CFe->obsFisco[i].xTexto));
}

void TZEDiSATExtratoESCPOS::GerarDadosEntrega()
{
    const auto& e = CFe->entrega;
    // The state is not tested, so an address holding nothing but a state prints no block.
    if (e.xLgr.trimmed().isEmpty() && e.nro.trimmed().isEmpty() && e.xCpl.trimmed().isEmpty() &&
        e.xBairro.trimmed().isEmpty() && e.xMun.trimmed().isEmpty())
        return;
    QString texto = "ENDEREÇO DE ENTREGA: " + e.xLgr + " " +
                    (e.nro.trimmed().isEmpty() ? QString() : ", " + e.nro) + " " +
                    (e.xCpl.trimmed().isEmpty() ? QString() : e.xCpl + " ") +
                    (e.xBairro.trimmed().isEmpty() ? QString() : e.xBairro + " ") + e.xMun + "-" + e.UF;
    texto = livre(texto);
    // Wrapping comes before the label is made bold, so the tags don't shorten the first line.
    texto =
        EnvolverSat(QuebrarLinhasSat(texto, colunasCondensadas()).join('\n'), "ENDEREÇO DE ENTREGA:", "<n>");
    add("</ae><c> ");
    add(texto);
}

void TZEDiSATExtratoESCPOS::GerarObsContribuinte(bool resumido)
{
    // The block appears for either the free text or the tax total, and the tax total counts only
    // when the option is on and the amount is positive.
    const double lei = ValorExtratoSat(CFe->total.vCFeLei12741);
    const bool temLei = ImprimeMsgOlhoNoImposto && lei > 0;
    if (CFe->infAdic.infCpl.trimmed().isEmpty() && !temLei)
        return;
    const int cc = colunasCondensadas();
    add("</ae></fn> ");
    add("OBSERVAÇÕES DO CONTRIBUINTE");
    // Each ";" becomes a line break before wrapping, so "A;B" prints on two lines.
    if (!CFe->infAdic.infCpl.trimmed().isEmpty())
        add("<c>" + QuebrarLinhasSat(livre(QString(CFe->infAdic.infCpl).replace(';', '\n')), cc).join('\n'));
    // The summary has no item lines for this note to explain. With the QR code's side text in use,
    // GerarRodape places the note there, subject to ImprimeMsgOlhoNoImposto.
    if (!resumido && !qrCodeLateral())
        add("<c>*Valor aproximado dos tributos do item");
    if (temLei) {
        add("<c>" +
            PadSpaceSat("Valor aproximado dos tributos deste cupom R$|<n>" + DinheiroSat(lei) + "</n>", cc));
        add("(conforme Lei Fed. 12.741/2012)");
    }
}

// Prints the key as text and then as one or two barcodes. `dividirPorLargura` allows the text to
// be split in halves, `aoMenosUmaLinha` lets the automatic setting use a single barcode whatever
// the paper width, and `prefixo` goes only before text that is not split.
void TZEDiSATExtratoESCPOS::chaveEBarras(const QString& chave, bool dividirPorLargura, bool aoMenosUmaLinha,
                                         const QString& prefixo)
{
    const int cc = colunasCondensadas();
    QString texto = ChaveEmGruposSat(chave);
    // For 44 digits, 54 or more columns show the groups of four and 44 to 53 show the plain
    // digits. Below 44 the text is split into 22 and 22 if the caller allows it.
    if (texto.size() > cc)
        texto = chave;
    if (dividirPorLargura && texto.size() > cc) {
        add(chave.left(22));
        add(chave.mid(22, 22));
    } else
        add(prefixo + texto);
    const bool c128c = suporta("<code128c>");
    const QString tag = c128c ? QStringLiteral("code128c") : QStringLiteral("code128");
    // rSim forces one barcode and rNao two. rAuto needs code128c support and, unless the caller
    // waives it, enough width: 48 normal columns give 46, which holds 44 digits, while 42 give 40
    // and lead to two barcodes.
    const bool umaLinha = ImprimeChaveEmUmaLinha == rSim ||
                          (ImprimeChaveEmUmaLinha == rAuto && c128c &&
                           (aoMenosUmaLinha || PosPrinter->ColunasFonteNormal - 2 >= chave.size()));
    if (umaLinha)
        add("<" + tag + ">" + chave + "</" + tag + ">");
    else {
        // Halves of 22 digits keep an even count, which suits Code 128 set C because it encodes
        // digits in pairs.
        add("<" + tag + ">" + chave.left(22) + "</" + tag + ">");
        add("<" + tag + ">" + chave.mid(22, 22) + "</" + tag + ">");
    }
}

// `textoLateral` is used only when the code has text beside it, and `mensagem` only when it stands
// alone, so callers pass both without checking the layout.
void TZEDiSATExtratoESCPOS::qrCode(const QString& qr, const QString& textoLateral, bool mensagem)
{
    const QString tags =
        "<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode>" + qr + "</qrcode>";
    if (qrCodeLateral()) {
        QStringList linhas = QuebrarLinhasSat(textoLateral, colunasCondensadas() / 2 - 2);
        // These labels have to match the ones GerarRodape and GerarDadosCancelamento write into
        // the side text; a label changed in one place only would lose its bold.
        QString texto =
            EnvolverSat(EnvolverSat(linhas.join('\n'), "Consumidor:", "<n>"), "No.Série do SAT:", "<n>");
        const int alturaQr = PosPrinter->CalcularAlturaQRCode(qr);
        const int altura = std::max(PosPrinter->CalcularAlturaTexto(int(linhas.size())), alturaQr);
        // Centres the code in the left area, taking its printed width as half of alturaQr. A
        // height of 300 gives (290 - 150) / 2 = 70, and the area is then 220 wide and still ends
        // at 290. A code too big for the area starts at 0.
        const int esquerda = std::max(0, 290 - alturaQr / 2) / 2;
        add("<mp>" +
            PosPrinter->ConfigurarModoPagina(esquerda, 0, altura, 290 - esquerda, dirEsquerdaParaDireita) +
            tags);
        add(PosPrinter->ConfigurarModoPagina(290, 0, altura, 325, dirEsquerdaParaDireita) + "</ce><c>" +
            texto + "</mp>");
    } else {
        add(tags);
        if (mensagem && !MsgAppQRCode.isEmpty())
            add("</ce><c>" + QuebrarLinhasSat(MsgAppQRCode, colunasCondensadas()).join('\n'));
    }
}

void TZEDiSATExtratoESCPOS::GerarRodape(bool cancelamento)
{
    const QDateTime emissao(CFe->ide.dEmi(), CFe->ide.hEmi());
    // Here the SAT number and the date move into the side text built further down, so only a blank
    // line is needed.
    if (qrCodeLateral())
        add(" ");
    else {
        if (!cancelamento)
            add("</fn></linha_simples>");
        add("</ce></fn>SAT No. <n>" + NumeroSerieSat(CFe->ide.nserieSAT) + "</n>");
        add(DataHoraExtratoSat(emissao));
    }
    chaveEBarras(CFe->infCFe.ID, true, false, QStringLiteral("</ce><c>"));
    if (!ImprimeQRCode)
        return;
    const QString qr = CalcularConteudoQRCode(CFe->infCFe.ID, CFe->dest.CNPJCPF, CFe->ide.assinaturaQRCODE,
                                              ValorExtratoSat(CFe->total.vCFe), emissao);
    QString lateral;
    const QString doc = livre(CFe->dest.CNPJCPF).trimmed();
    QString nome = livre(CFe->dest.xNome).trimmed();
    // The placeholder stands in only when both name and document are missing and the option asks
    // for it. With the option off, the consumer line is left out altogether.
    if (nome.isEmpty() && doc.isEmpty() && ImprimeCPFNaoInformado)
        nome = QStringLiteral("NÃO IDENTIFICADO");
    if (!doc.isEmpty() || !nome.isEmpty())
        lateral = "Consumidor: " + (doc.isEmpty() ? QString() : FormatarCNPJouCPF(doc)) +
                  (!doc.isEmpty() && !nome.isEmpty() ? " - " : "") + nome + "\n";
    lateral +=
        "No.Série do SAT:" + NumeroSerieSat(CFe->ide.nserieSAT) + "\n" + DataHoraExtratoSat(emissao) + "\n";
    if (!MsgAppQRCode.isEmpty())
        lateral += "\n" + MsgAppQRCode + "\n";
    if (TipoExtrato != 2 && ImprimeMsgOlhoNoImposto)
        lateral += "\n*Valor aproximado dos tributos do item";
    // On a cancellation receipt the app message is held back under the sale's code, since the
    // cancellation's own code follows and prints it.
    qrCode(qr, lateral, TipoExtrato != 2);
}

// Needs CFeCanc to be set. It runs after the sale's footer and repeats the SAT number, key and QR
// code with the cancellation document's own data.
void TZEDiSATExtratoESCPOS::GerarDadosCancelamento()
{
    add("</fn></linha_simples>");
    add("</ce><n>DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO</n>");
    const QDateTime emissao(CFeCanc->ide.dEmi(), CFeCanc->ide.hEmi());
    if (!qrCodeLateral()) {
        add("SAT No. <n>" + NumeroSerieSat(CFeCanc->ide.nserieSAT) + "</n>");
        add(DataHoraExtratoSat(emissao));
    }
    // The "CFe" prefix is removed so that the groups of four and the 22-digit halves count key
    // digits only. The same bare key goes into the QR code.
    QString chave = CFeCanc->infCFe.ID;
    if (chave.startsWith(QLatin1String("CFe")))
        chave = chave.mid(3);
    // Still centred from the block's title.
    chaveEBarras(chave, false, true, QStringLiteral("<c>"));
    if (!ImprimeQRCode)
        return;
    const QString qr = CalcularConteudoQRCode(chave, CFeCanc->dest.CNPJCPF, CFeCanc->ide.assinaturaQRCODE,
                                              ValorExtratoSat(CFeCanc->total.vCFe), emissao);
    qrCode(qr,
           "No.Série do SAT:" + NumeroSerieSat(CFeCanc->ide.nserieSAT) + "\n" + DataHoraExtratoSat(emissao),
           true);
}

void TZEDiSATExtratoESCPOS::GerarFechamento()
{
    if (!Sistema.isEmpty() || !Site.isEmpty()) {
        add("</linha_simples>");
        add("</ce><c>" +
            QuebrarLinhasSat(Sistema + (!Sistema.isEmpty() && !Site.isEmpty() ? " - " : "") + Site,
                             colunasCondensadas())
                .join('\n'));
    }
    // Without a cutter setting the paper is fed forward instead. The reset comes last so that no
    // font or alignment carries over into the next print.
    add(PosPrinter->CortaPapel ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
    add("</reset>");
}

// The blocks read CFe, CFeCanc and TipoExtrato, which must be settled before this runs. A missing
// printer is reported first, because every width and layout choice asks the printer.
void TZEDiSATExtratoESCPOS::Imprimir()
{
    if (!PosPrinter)
        throw EZEDiSATErro(QStringLiteral("Componente PosPrinter não associado"));
    PosPrinter->Ativar();
    // Starts from an empty list, since the lines are kept after printing for Linhas() to return.
    linhas_.clear();
    const bool cancelamento = TipoExtrato == 2;
    GerarCabecalho(cancelamento);
    if (cancelamento) {
        GerarTotais(true);
        GerarRodape(true);
        GerarDadosCancelamento();
    } else {
        // The summary follows the same path as the full receipt, less the items and the item tax
        // note among the observations.
        if (TipoExtrato == 0)
            GerarItens();
        GerarTotais(false);
        GerarPagamentos();
        GerarObsFisco();
        GerarDadosEntrega();
        GerarObsContribuinte(TipoExtrato == 1);
        GerarRodape(false);
    }
    GerarFechamento();
    // The lines reach the printer's buffer only once the whole receipt is built, so an exception
    // in any block leaves no partial receipt there. The print call passes an empty text because
    // the content is already in the buffer.
    PosPrinter->Buffer.Append(linhas_);
    PosPrinter->Imprimir(QString(), false, true, true, NumCopias());
}
