// The NFC-e receipt and the receipt of a cancelled NFC-e: a table of notes written to PDF and read
// back, their QR codes decoded, and the receipt on a roll printer through the scheduler's raw queue,
// its raster commands turned back into the picture the printer would print.

#include "support/ambiente_impressos.h"
#include "support/leitura_impressos.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "notas_exemplo.h"

#include <QBuffer>
#include <QRegularExpression>

namespace {

using exemplo::D;

// Fixture for the receipt tests. The members recibo, nfe and dialogos come from ImpressosTeste;
// this class ties the report to the component and fixes the document model.
class ReciboNFCe : public ImpressosTeste
{
public:
    void SetUp() override
    {
        // An override replaces the base SetUp, so the base has to be called by hand, and first,
        // before its members are used.
        ImpressosTeste::SetUp();
        // Without this link a call with a null note has no list to print from; the last test
        // unsets it and expects the error.
        recibo.setZEDiNFe(&nfe);
        recibo.setPathPDF(Pasta("recibos"));
    }
    // The reference points at the note the component has loaded, so a test may still change it
    // between authorisation and printing. It must not be used after NotasFiscais.Clear().
    NotaFiscal& autorizada(int numero, const std::function<void(nfe::TNFe&)>& ajuste = {})
    {
        return NotaAutorizada(numero, ajuste, true, nfe::moNFCe);
    }
};

// One row of the receipt table. The row prepares and prints; the loop checks file name, page,
// texts and QR code in the same way for every row.
struct CasoRecibo
{
    const char* nome;
    // Emits the note, sets the receipt up and writes its PDF; returns the note.
    std::function<NotaFiscal&(ReciboNFCe&, int numero)> imprimir;
    // Texts the receipt must hold; one starting with "^" is a pattern a whole printed line
    // (its blanks trimmed) must match.
    QStringList esperados;
    // Texts that must not appear. They are plain substrings of the running text; the "^" form is
    // not recognised here.
    QStringList ausentes;
};

TEST_F(ReciboNFCe, CadaReciboComSeusTextosESeuQRCode)
{
    // The return type is spelled out because a deduced one would return a copy of the note. The
    // caller's argument, often the emission itself, is evaluated before the body prints.
    auto pdf = [](ReciboNFCe& t, NotaFiscal& n) -> NotaFiscal& {
        t.recibo.ImprimirDANFEPDF(&n.NFe);
        return n;
    };
    // The sample note's amounts: items of 8,49 and 59,90 make 68,39, and 70,00 paid leaves 1,61 of
    // change. The row functions capture pdf by reference, which holds because they run inside this
    // test body.
    const std::vector<CasoRecibo> casos{
        {"autorizada",
         [&](ReciboNFCe& t, int numero) -> NotaFiscal& { return pdf(t, t.autorizada(numero)); },
         {"DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA", "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO",
          "SEM VALOR FISCAL", "CNPJ: 11.222.333/0001-81 Drogaria Sao Joao & Filhos Ltda",
          "Fone: (11)3333-4444", "QTD. TOTAL DE ITENS 002", "VALOR TOTAL R$ 68,39",
          "FORMA DE PAGAMENTO Valor Pago", "Cartão de Crédito MasterCard 70,00", "Troco R$ 1,61",
          "Consulte pela Chave de Acesso em", "CONSUMIDOR NÃO IDENTIFICADO", "Série 001",
          "Protocolo de Autorização:", "Data de Autorização",
          "Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 2,35", "Fralda infantil G",
          "UN X 59,90 59,90", "^NFC-e nº \\d{9} Série 001 \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"},
         {"Via Consumidor", "Via Empresa", "VALOR A PAGAR", "Descontos", "CANCELADA", "NÃO ENVIADA"}},
        {"contingência offline",
         [&](ReciboNFCe& t, int numero) -> NotaFiscal& {
             // Signed but not authorised, and issued offline: the receipt must say the
             // authorisation is pending, not that the note was never sent. The note's qrCode is
             // emptied here, yet the loop still demands a non-empty QR text.
             NotaFiscal& n = t.NotaAssinada(
                 numero,
                 [](nfe::TNFe& nota) {
                     nota.Ide.tpEmis = teOffLine;
                     // The offset is in minutes: -180 is three hours behind UTC.
                     nota.Ide.dhCont = nfe::DataHora{2025, 3, 10, 10, 0, 0}.comOffset(-180);
                     nota.Ide.xJust = "Sem comunicacao com a SEFAZ autorizadora";
                     nota.infNFeSupl.qrCode.clear();
                 },
                 nfe::moNFCe);
             return pdf(t, n);
         },
         {"EMITIDA EM CONTINGÊNCIA", "Pendente de Autorização", "Via Empresa"},
         {"NÃO ENVIADA", "Protocolo de Autorização"}},
        {"não enviada",
         [&](ReciboNFCe& t, int numero) -> NotaFiscal& {
             // Also signed without authorisation, but with no contingency fields. That difference
             // alone must change the wording from pending to not sent.
             return pdf(t, t.NotaAssinada(numero, {}, nfe::moNFCe));
         },
         {"NFC-E NÃO ENVIADA PARA SEFAZ", "Via Empresa"},
         {"Pendente de Autorização"}},
        {"resumido",
         [&](ReciboNFCe& t, int numero) -> NotaFiscal& {
             // The summary has its own print method, so the pdf helper is not used. Totals stay on
             // the paper while the item lines and their heading go.
             NotaFiscal& n = t.autorizada(numero);
             t.recibo.ImprimirDANFEResumidoPDF(&n.NFe);
             return n;
         },
         {"QTD. TOTAL DE ITENS 002", "VALOR TOTAL R$ 68,39"},
         {"Vl Unit.", "Fralda infantil G"}},
        {"consumidor com CPF, descontos, frete e troco do componente",
         [&](ReciboNFCe& t, int numero) -> NotaFiscal& {
             // The consumer is set through the adjustment, while the amounts are changed on the
             // returned note. The house number "5" is expected on paper as 005.
             NotaFiscal& n = t.autorizada(numero, [](nfe::TNFe& nota) {
                 nota.Dest.CNPJCPF = "12345678909";
                 nota.Dest.xNome = "Maria da Silva";
                 nota.Dest.indIEDest = inNaoContribuinte;
                 auto& e = nota.Dest.EnderDest;
                 e.xLgr = "Rua Um";
                 e.nro = "5";
                 e.xBairro = "Centro";
                 e.cMun = 3509502;
                 e.xMun = "Campinas";
                 e.UF = "SP";
             });
             // What the printout reads once the note is authorised: an item with a discount
             // only, one with a discount and freight, and no change in the note.
             nfe::TNFe& nota = n.NFe;
             // Net values per item: 8,49 - 1,00 = 7,49 for the first, and 59,90 - 1,00 + 2,00 =
             // 60,90 for the second. The forbidden 58,90 is what the second would show with its
             // freight left out.
             nota.Det[0].Prod.vDesc = D("1");
             nota.Det[1].Prod.vDesc = D("1");
             nota.Det[1].Prod.vFrete = D("2");
             nota.Total.ICMSTot.vDesc = D("2");
             nota.Total.ICMSTot.vFrete = D("2");
             // The total stays at 68,39 because the 2,00 of discount and the 2,00 of freight
             // cancel out.
             nota.Total.ICMSTot.vNF = D("68.39");
             // With zero change in the note, the receipt prints the report's own ValorTroco, 5,00.
             // The loop sets that back to zero before the next row.
             nota.pag.vTroco = D("0");
             t.recibo.ValorTroco = D("5");
             return pdf(t, n);
         },
         // In homologation the authority's rule puts its own words in the consumer's name.
         {"CONSUMIDOR CPF: 123.456.789-09 NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
          "Rua Um 005 Centro Campinas", "Desconto -1,00", "Valor Líquido 7,49", "Frete +2,00",
          "Valor Líquido 60,90", "Descontos R$ -2,00", "Frete R$ +2,00", "VALOR A PAGAR R$ 68,39",
          "Troco R$ 5,00"},
         {"Valor Líquido 58,90"}},
        {"consumidor com CNPJ e QR ao lado",
         [&](ReciboNFCe& t, int numero) -> NotaFiscal& {
             // CNPJCPF holds either document. These 14 digits must print with the CNPJ label and
             // mask, where the 11 digits of the row above print as a CPF.
             NotaFiscal& n = t.autorizada(numero, [](nfe::TNFe& nota) {
                 nota.Dest.CNPJCPF = "11444777000161";
                 nota.Dest.xNome = "Clinica Bem Estar";
             });
             t.recibo.ImprimeQRCodeLateral = true;
             return pdf(t, n);
         },
         // Beside the QR code the number, series and moment stand one to a line.
         {"CONSUMIDOR CNPJ: 11.444.777/0001-61", "Protocolo de Autorização:", "^NFC-e nº \\d{9}$",
          "^Série 001$", "^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"},
         {"CONSUMIDOR NÃO IDENTIFICADO"}},
        {"cancelamento",
         [&](ReciboNFCe& t, int numero) -> NotaFiscal& {
             // The bar in infCpl separates lines of the message area, so the two halves are looked
             // for as separate texts.
             NotaFiscal& n = t.autorizada(
                 numero, [](nfe::TNFe& nota) { nota.InfAdic.infCpl = "Troca em 7 dias|Obrigado"; });
             // The flag has to be on while the event is printed and off again straight after: the
             // loop does not reset it, and later rows print ordinary receipts.
             t.recibo.Cancelada = true;
             t.recibo.ImprimirEVENTOPDF(&n.NFe);
             t.recibo.Cancelada = false;
             return n;
         },
         {"Farmacia Zefra Drogaria Sao Joao & Filhos Ltda CNPJ:11222333000181 IE:110042490114",
          // The emitter's address as the sale receipt prints it.
          "Rua das Acacias, 120 Centro - Sao Paulo - SP 01001-000 Fone: (11)3333-4444 I.E.: 110.042.490.114",
          "DANFE NFC-e - Documento Auxiliar", "da Nota Fiscal Eletrônica para Consumidor Final",
          "DOCUMENTO CANCELADO", "AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE", "Troca em 7 dias",
          "Obrigado", "CONSUMIDOR NÃO IDENTIFICADO", "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL",
          "Via Estabelecimento", "CHAVE DE ACESSO", "NFC-e CANCELADA", "Consulta via leitor de QR Code",
          "Protocolo de Autorização:"},
         {"QTD. TOTAL", "FORMA DE PAGAMENTO"}},
        {"autorização dada em UTC, impressa na hora da loja",
         [&](ReciboNFCe& t, int numero) -> NotaFiscal& {
             NotaFiscal& n = t.autorizada(numero);
             n.NFe.Ide.dEmi = nfe::DataHora{2025, 3, 10, 10, 14, 30}.comOffset(-180);
             // Received at 13:15:02 with offset zero, which is 10:15:02 at the -180 minutes of
             // dEmi. The UTC hour must not reach the paper.
             n.NFe.procNFe.dhRecbto = nfe::DataHora{2025, 3, 10, 13, 15, 2}.comOffset(0);
             return pdf(t, n);
         },
         {"10/03/2025 10:14:30", "Data de Autorização 10/03/2025 10:15:02"},
         {"13:15:02"}},
        {"itens em uma linha",
         [&](ReciboNFCe& t, int numero) -> NotaFiscal& {
             t.recibo.setImprimeEmUmaLinha(true);
             return pdf(t, t.autorizada(numero));
         },
         {"002 3002 Fralda infantil G"},
         {}},
    };
    // Raised before each use, so the nine rows get the numbers 601 to 609.
    int numero = 600;
    for (const CasoRecibo& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Rows share one component and one report. The notes and the settings a row may change are
        // put back here, before it runs, so the order of the table does not matter.
        nfe.NotasFiscais.Clear();
        // A fresh report supplies the default for the QR code's position, so the test does not
        // have to repeat that value.
        TZEDiNFeDANFCeFortes padrao;
        recibo.ImprimeQRCodeLateral = padrao.ImprimeQRCodeLateral;
        recibo.setImprimeEmUmaLinha(false);
        recibo.ValorTroco = D("0");
        NotaFiscal& nota = caso.imprimir(*this, ++numero);
        // Read after the row has printed, as it names the file written last.
        const QString arquivo = recibo.ArquivoPDF();
        EXPECT_EQ(arquivo, Pasta("recibos") + "/" + nota.ChaveNumerica() + "-nfe.pdf");
        // PDF sizes are in points, 72 to the inch, so a width of 302 pixels is 302 x 72 / 96 =
        // 226.5. The pattern below therefore takes 226 or 227.
        EXPECT_EQ(PaginasDoPdf(arquivo), 1) << "a receipt is never cut into pages";
        // 302 pixels at 96 to the inch: an 80 mm roll.
        EXPECT_TRUE(InfoDoPdf(arquivo).contains(QRegularExpression("Page +1 size: +22[67](\\.\\d+)? x")))
            << InfoDoPdf(arquivo).toStdString();
        // The PDF is read twice: as running text, for phrases that may cross a line break, and as
        // separate lines, for patterns tied to where a line begins and ends.
        const QString texto = TextoCorridoDoPdf(arquivo);
        QStringList linhas = TextoDoPdf(arquivo).split(QLatin1Char('\n'));
        for (QString& l : linhas)
            l = l.trimmed();
        for (const QString& e : caso.esperados) {
            if (e.startsWith(QLatin1Char('^')))
                EXPECT_TRUE(linhas.indexOf(QRegularExpression(e)) >= 0)
                    << e.toStdString() << "\n" << linhas.join('\n').toStdString();
            else
                EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
        }
        for (const QString& a : caso.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString();
        // The expected text comes from the report and the found one from decoding the page. The
        // list lookup compares whole entries, so a truncated code fails.
        const QString qr = recibo.TextoQRCode(nota.NFe);
        EXPECT_FALSE(qr.isEmpty());
        EXPECT_TRUE(CodigosDoPdf(arquivo).contains("QR-Code:" + qr))
            << CodigosDoPdf(arquivo).join(' ').toStdString();
    }
}

TEST_F(ReciboNFCe, NaImpressoraDeBobinaORasterEscPosTrazOQRCodeDaNota)
{
    // The queue is created before the note is printed; what it returns is where the finished job
    // is waited for further down.
    const QString saida = FilaDeCaptura();
    NotaFiscal& nota = autorizada(651);
    recibo.ModeloImpressora = ppEscPosEpson;
    recibo.Impressora = NomeFila();
    // Printing starts from the note list here, not from the report, so this also covers the way
    // from the component to its attached receipt.
    nfe.NotasFiscais.Imprimir();
    const QByteArray bytes = AguardarTrabalho(saida);
    // An assertion, not an expectation: the checks below make no sense without a job.
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith("\x1B\x32")) << "the printer is set up first (line spacing, code page)";
    // The length is given because the last of the three bytes is zero; taken as a C string the
    // sequence would end after two.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x1DV\x00", 3))) << "and the paper cut at the end";
    const QImage impresso = ImagemDoRasterEscPos(bytes);
    ASSERT_FALSE(impresso.isNull());
    EXPECT_EQ(impresso.width(), 576);
    // The code read from the rebuilt picture is compared with the one stored in the note, which
    // shows that it survives the conversion to printer dots.
    EXPECT_TRUE(
        CodigosDaImagem(impresso).contains("QR-Code:" + QString::fromStdString(nota.NFe.infNFeSupl.qrCode)))
        << CodigosDaImagem(impresso).join(' ').toStdString();
}

// The steps build on one another: note 661 stays loaded when 662 joins it, and the list is emptied
// only near the end.
TEST_F(ReciboNFCe, PreviaImpressoraAusenteEListaVazia)
{
    // The preview shows the receipt.
    autorizada(661);
    recibo.MostraPreview = true;
    // A null note means the notes loaded in the component, here just the one.
    recibo.ImprimirDANFE(nullptr);
    ASSERT_EQ(dialogos->previas.size(), 1u);
    EXPECT_EQ(dialogos->previas[0].titulo, "DANFC-e");
    EXPECT_EQ(dialogos->previas[0].paginas, 1);
    EXPECT_EQ(dialogos->previas[0].documento, nfe.NotasFiscais[0].ChaveNumerica() + "-nfe.xml");

    // A roll printer that is not there: the caller hears of it.
    recibo.MostraPreview = false;
    recibo.ModeloImpressora = ppEscPosEpson;
    // The part after "RAW:" is the queue name, and the error must quote that name without the
    // prefix.
    recibo.PortaImpressora = "RAW:fila_que_nao_existe";
    try {
        recibo.ImprimirDANFE(nullptr);
        ADD_FAILURE() << "a receipt without its printer passed for printed";
    } catch (const EZEDiNFeException& e) {
        EXPECT_TRUE(e.Mensagem().contains("Impressora não encontrada [fila_que_nao_existe]"))
            << e.Mensagem().toStdString();
    }

    // Two loaded notes: one file each, the last one named.
    autorizada(662);
    // Index 0 is note 661 and index 1 is 662. ArquivoPDF keeps just the last name, so the first
    // file is looked for on disk.
    recibo.ImprimirDANFEPDF(nullptr);
    EXPECT_EQ(recibo.ArquivoPDF(), Pasta("recibos") + "/" + nfe.NotasFiscais[1].ChaveNumerica() + "-nfe.pdf");
    EXPECT_TRUE(QFile::exists(Pasta("recibos") + "/" + nfe.NotasFiscais[0].ChaveNumerica() + "-nfe.pdf"));
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // This overload writes the PDF to the given device; the buffer must be open beforehand.
    recibo.ImprimirDANFEPDF(&stream, &nfe.NotasFiscais[1].NFe);
    EXPECT_TRUE(stream.data().startsWith("%PDF"));

    // With no notes, printing fails on index 0 and does not end quietly with nothing printed.
    nfe.NotasFiscais.Clear();
    try {
        recibo.ImprimirDANFE(nullptr);
        ADD_FAILURE();
    } catch (const EZEDiNFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Índice da lista fora dos limites (0)");
    }
    // With the component detached, the error must name the missing link, not a list index.
    recibo.setZEDiNFe(nullptr);
    try {
        recibo.ImprimirDANFE(nullptr);
        ADD_FAILURE();
    } catch (const EZEDiNFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Componente ZEDiNFe não atribuído");
    }
}

} // namespace
