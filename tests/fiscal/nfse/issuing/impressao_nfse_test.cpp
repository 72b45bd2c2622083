/*
 * Feeds hand-written XML through the NFS-e print path and checks the result at two points: the
 * flat register text that RegistroImpressaoNFSe builds, and the PDF that ExportarPdfNFSe writes,
 * turned back into text with pdftotext. A DadosImpressaoNFSe carries the document, the mode and,
 * for layouts outside ABRASF, the record elements and field paths. Some tests copy those paths
 * straight from ImpressaoDoLayout, others let PrepararDadosDoLayoutNFSe fill them from a TznNFSe
 * whose city picks the layout. The tests of the second kind first install a program folder service
 * and a print XML directory, which are shared settings, and put them back as their last step.
 */
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/layout.h"
#include "fiscal/nfse/issuing/impressao_nfse.h"
#include "support/certificados_teste.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

// The print register and the NFS-e and RPS layouts, read back from the PDF with Poppler.

namespace {

// Two RPS on purpose: the first has values with markup characters, the second has nothing but its
// number. The register test counts two records from it and the PDF test two pages, so a document
// that lacks its service and taker must still be printed and not be dropped.
const QString kRps = QStringLiteral(
    "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><LoteRps><ListaRps>"
    "<Rps><InfRps><IdentificacaoRps><Numero>77</Numero><Serie>1</Serie></IdentificacaoRps>"
    "<Servico><Valores><ValorServicos>150.00</ValorServicos></Valores><Discriminacao>Banho &lt;P&gt; &amp; "
    "tosa</Discriminacao></Servico><Tomador><RazaoSocial>A&amp;B Ltda</RazaoSocial></Tomador></InfRps></Rps>"
    "<Rps><InfRps><IdentificacaoRps><Numero>78</Numero></IdentificacaoRps></InfRps></Rps>"
    "</ListaRps></LoteRps></EnviarLoteRpsEnvio>");

} // namespace

// One XML is read under both modes. As RPS it gives two records, as NFS-e it has to throw, so the
// mode and not the content alone decides which elements count as records.
TEST(ImpressaoNFSe, RegistroEscapaValoresEUmRegistroPorDocumento)
{
    DadosImpressaoNFSe d;
    d.xml = kRps;
    d.modo = ModoImpressaoNFSe::RPS;
    const QString registro = RegistroImpressaoNFSe(d);
    // Only opening tags are counted, so the number is that of the records: 77 and 78 give 2.
    EXPECT_EQ(registro.count("<Registro>"), 2);
    // Parsing the input turns the entities into plain characters, so the description held in
    // memory is Banho, a P in angle brackets, an ampersand and tosa. The register is markup too
    // and must escape them again; otherwise the P would read as an element and the bare ampersand
    // would break the text.
    EXPECT_TRUE(registro.contains("<Discriminacao>Banho &lt;P&gt; &amp; tosa</Discriminacao>"))
        << registro.toStdString();
    // The taker's name sits two levels deep in the document, RazaoSocial inside Tomador, and comes
    // out as the single flat field TomadorRazaoSocial.
    EXPECT_TRUE(registro.contains("<TomadorRazaoSocial>A&amp;B Ltda</TomadorRazaoSocial>"))
        << registro.toStdString();

    // A reply without invoices has nothing to print as an NFS-e; a text that is no XML neither.
    d.modo = ModoImpressaoNFSe::NFSe;
    // The text in d is still the well-formed RPS lote, so this throw can only come from finding no
    // invoice, not from a parse error. An empty register would be the wrong answer, as the caller
    // would go on to print nothing.
    EXPECT_THROW(RegistroImpressaoNFSe(d), std::exception);
    // Here the mode stays NFSe and the text itself is what cannot be read, which covers the other
    // way to fail.
    d.xml = "-1;/tmp/log.xml";
    EXPECT_THROW(RegistroImpressaoNFSe(d), std::exception);
}

// A provider that breaks the service's description with HTML tags has each part printed on a
// line of its own, whichever way it writes the tag.
TEST(ImpressaoNFSe, QuebraEmTagHtmlDoProvedorViraLinhaImpressa)
{
    // Neither record elements nor field paths are set in d, so this runs on the ABRASF defaults.
    DadosImpressaoNFSe d;
    d.modo = ModoImpressaoNFSe::NFSe;
    // Four spellings of the break are mixed: with a space and slash, in capitals, as a closing
    // tag, and with a slash alone. The last tag is a plain b, which is no break and must survive
    // as text. All are escaped in the document, so the parser hands them over as characters of the
    // description and not as child elements.
    d.xml = QStringLiteral(
        "<ConsultarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><ListaNfse>"
        "<CompNfse><Nfse><InfNfse><Numero>15</Numero><Servico><Discriminacao>Banho&lt;br /&gt;Tosa&lt;BR&gt;"
        "Unhas&lt;/br&gt;Escova&lt;br/&gt;Perfume &lt;b&gt;</Discriminacao></Servico></InfNfse></Nfse>"
        "</CompNfse></ListaNfse></ConsultarLoteRpsResposta>");
    const QString registro = RegistroImpressaoNFSe(d);
    // Four breaks give five lines, each break becoming exactly one newline. The b tag stays,
    // escaped for the register.
    EXPECT_TRUE(
        registro.contains("<Discriminacao>Banho\nTosa\nUnhas\nEscova\nPerfume &lt;b&gt;</Discriminacao>"))
        << registro.toStdString();
    // The folder and the PDF in it are removed when this object goes out of scope, so it must live
    // until pdftotext has read the file.
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath("nfse.pdf");
    // The export receives d and not the register text checked above, so the PDF check covers the
    // whole way from the XML to the page.
    ExportarPdfNFSe(d, pdf);
    QString texto;
    // The dash makes pdftotext write to its standard output, which Executar hands back in texto.
    // This is an ASSERT because the checks below would say nothing useful about the text if the
    // tool had not run.
    ASSERT_EQ(Executar("pdftotext", {pdf, "-"}, &texto), 0);
    EXPECT_TRUE(texto.contains("Banho\nTosa\nUnhas\nEscova\nPerfume <b>")) << texto.toStdString();
    // Searches the whole page without regard to case, so a leftover of any of the four spellings
    // is caught. It also covers the fixed labels: one that holds the letters "br" would fail this
    // check, so mind that when the printed form changes.
    EXPECT_FALSE(texto.contains("br", Qt::CaseInsensitive)) << texto.toStdString();
}

// Prints the same two RPS and looks at the page text and at the page count, which the register
// alone cannot show.
TEST(ImpressaoNFSe, PdfDoRpsTemUmaPaginaPorRpsComOsValores)
{
    QTemporaryDir pasta;
    DadosImpressaoNFSe d;
    d.xml = kRps;
    d.modo = ModoImpressaoNFSe::RPS;
    const QString pdf = QDir(pasta.path()).filePath("rps.pdf");
    ExportarPdfNFSe(d, pdf);
    QString texto;
    ASSERT_EQ(Executar("pdftotext", {pdf, "-"}, &texto), 0);
    // The accented text is a plain literal that QString decodes as UTF-8, so this source has to
    // stay saved in that encoding.
    EXPECT_TRUE(texto.contains("RECIBO PROVISÓRIO DE SERVIÇO - RPS")) << texto.toStdString();
    // These words appear nowhere in the XML, so they come from the printed form itself.
    EXPECT_TRUE(texto.contains("Secretaria Municipal de Fazenda")) << texto.toStdString();
    // On the page the characters are the clerk's own again: the escaping that the register needs
    // must not reach the reader.
    EXPECT_TRUE(texto.contains("Banho <P> & tosa")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Número da NFS-e")) << "an RPS has no invoice number yet";
    QString info;
    ASSERT_EQ(Executar("pdfinfo", {pdf}, &info), 0);
    // The pattern allows any run of blanks because pdfinfo pads its labels into columns. Two RPS
    // in the lote make two pages, even though the second has hardly anything to print.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
    // The folders in this path were never created, so the file cannot be written. The export has
    // to throw then; returning quietly would let the caller believe that a PDF exists.
    EXPECT_THROW(ExportarPdfNFSe(d, QDir(pasta.path()).filePath("nao/existe/rps.pdf")), std::exception);
}

// A layout of documents of its own (the PAULISTANA model of São Paulo and Blumenau) prints its
// invoices' and RPS' fields from its description's paths, not the ABRASF ones.
TEST(ImpressaoNFSe, ModeloPaulistanoImprimeOsCamposPelosCaminhosDoLayout)
{
    // Comes before ImpressaoDoLayout in each test that looks a layout up by name, so that the
    // lookup does not lean on some earlier test having run.
    GarantirLayoutsNFSe();
    // Provider and taker have different CNPJs, and the invoice and RPS numbers differ too (4512
    // and 77), so a path that points at the wrong party or number shows up as a wrong value. The
    // provider's registration occurs twice, in the invoice key and in the RPS key.
    const QString nota = QStringLiteral(
        "<RetornoConsulta xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\"><Sucesso>true"
        "</Sucesso></Cabecalho><NFe><ChaveNFe><InscricaoPrestador>39616924</"
        "InscricaoPrestador><NumeroNFe>4512"
        "</NumeroNFe><CodigoVerificacao>AB7QK9</CodigoVerificacao></"
        "ChaveNFe><DataEmissaoNFe>2026-12-14T10:21:00"
        "</DataEmissaoNFe><ChaveRPS><InscricaoPrestador>39616924</InscricaoPrestador><SerieRPS>1</SerieRPS>"
        "<NumeroRPS>77</NumeroRPS></ChaveRPS><TipoRPS>RPS</TipoRPS><CPFCNPJPrestador><CNPJ>11222333000181"
        "</CNPJ></CPFCNPJPrestador><RazaoSocialPrestador>PET TESTE LTDA</RazaoSocialPrestador><StatusNFe>N"
        "</StatusNFe><ValorServicos>150.00</ValorServicos><CodigoServico>6298</CodigoServico>"
        "<AliquotaServicos>0.02</AliquotaServicos><ValorISS>3.00</"
        "ValorISS><CPFCNPJTomador><CNPJ>99888777000166"
        "</CNPJ></CPFCNPJTomador><RazaoSocialTomador>Cliente Teste Ltda</RazaoSocialTomador>"
        "<Discriminacao>Banho e tosa</Discriminacao></NFe></RetornoConsulta>");
    // Both layouts read the very same reply and must give the same fields. The trace names the
    // layout in a failure, since the checks below are shared.
    for (const char* layout : {"SaoPaulo", "BLUMENAU"}) {
        SCOPED_TRACE(layout);
        const TznImpressaoLayout impressao = ImpressaoDoLayout(QString::fromLatin1(layout));
        DadosImpressaoNFSe d;
        d.xml = nota;
        d.modo = ModoImpressaoNFSe::NFSe;
        // These three go together: the element that makes one record of an invoice, the one that
        // makes a record of an RPS, and the paths of the fields. The last part of this test shows
        // what happens without them.
        d.elementoNFSe = impressao.registroNFSe;
        d.elementoRps = impressao.registroRps;
        d.campos = impressao.campos;
        const QString registro = RegistroImpressaoNFSe(d);
        // The names on the left are the register's own and often differ from the provider's:
        // CodigoServico prints as ItemListaServico, ValorISS as ValorIss. Values pass through as
        // they were written, so the rate stays 0.02 and is not turned into 2.00.
        const std::pair<const char*, const char*> esperados[] = {{"NumeroNfse", "4512"},
                                                                 {"NumeroRps", "77"},
                                                                 {"PrestadorCnpj", "11222333000181"},
                                                                 {"TomadorCpfCnpj", "99888777000166"},
                                                                 {"TomadorRazaoSocial", "Cliente Teste Ltda"},
                                                                 {"ValorIss", "3.00"},
                                                                 {"Aliquota", "0.02"},
                                                                 {"ItemListaServico", "6298"},
                                                                 {"DataEmissao", "2026-12-14T10:21:00"},
                                                                 {"CodigoVerificacao", "AB7QK9"}};
        // The whole element is searched for, for example NumeroRps with its tags around 77. The
        // right value under another field, or a longer value such as 177, therefore does not pass.
        // The two-argument form of arg fills both places of %1 and does not look for markers in
        // the values it has put in.
        for (const auto& [campo, valor] : esperados)
            EXPECT_TRUE(registro.contains(
                QStringLiteral("<%1>%2</%1>").arg(QLatin1String(campo), QString::fromUtf8(valor))))
                << campo << "\n"
                << registro.toStdString();
    }
    // The ABRASF documents keep their own paths: no layout paths, no record found in this reply.
    DadosImpressaoNFSe abrasf;
    // The same reply that printed above now goes in with nothing but the mode set. Its invoice
    // element is named NFe, which is no ABRASF record, so the throw shows that paths of one layout
    // do not leak into documents that bring none.
    abrasf.xml = nota;
    abrasf.modo = ModoImpressaoNFSe::NFSe;
    EXPECT_THROW(RegistroImpressaoNFSe(abrasf), std::exception);
}

// The DSF cities' lote: each "RPS" prints with its provider's fields, the CNPJ the lote's sender's.
TEST(ImpressaoNFSe, LoteDsfImprimeOsRpsPelosCaminhosDoLayout)
{
    GarantirLayoutsNFSe();
    // The sender's CNPJ stands in Cabecalho, outside the RPS element, while the other expected
    // fields are inside it. The layout's paths must therefore reach beyond the record to fill
    // PrestadorCnpj. The description is deeper still, in an Item under Itens.
    const QString lote = QStringLiteral(
        "<ns1:ReqEnvioLoteRPS xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><Cabecalho><CodCidade>6291"
        "</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente></Cabecalho><Lote Id=\"lote:1\">"
        "<RPS Id=\"rps:77\"><InscricaoMunicipalPrestador>123456</InscricaoMunicipalPrestador>"
        "<RazaoSocialPrestador>PET TESTE LTDA</RazaoSocialPrestador><TipoRPS>RPS</TipoRPS><SerieRPS>NF"
        "</SerieRPS><NumeroRPS>77</NumeroRPS><DataEmissaoRPS>2026-12-14T10:20:30</DataEmissaoRPS>"
        "<CPFCNPJTomador>99888777000166</CPFCNPJTomador><RazaoSocialTomador>Cliente Teste Ltda"
        "</RazaoSocialTomador><CodigoAtividade>960920800</CodigoAtividade><AliquotaAtividade>2.0000"
        "</AliquotaAtividade><Itens><Item><DiscriminacaoServico>Banho</"
        "DiscriminacaoServico><ValorTotal>150.00"
        "</ValorTotal></Item></Itens></RPS></Lote></ns1:ReqEnvioLoteRPS>");
    const TznImpressaoLayout impressao = ImpressaoDoLayout("DSF");
    DadosImpressaoNFSe d;
    d.xml = lote;
    d.modo = ModoImpressaoNFSe::RPS;
    d.elementoNFSe = impressao.registroNFSe;
    d.elementoRps = impressao.registroRps;
    d.campos = impressao.campos;
    const QString registro = RegistroImpressaoNFSe(d);
    // The root's name and several field names also contain the letters RPS, yet only the one RPS
    // element may open a record.
    EXPECT_EQ(registro.count("<Registro>"), 1);
    const std::pair<const char*, const char*> esperados[] = {{"NumeroRps", "77"},
                                                             {"PrestadorCnpj", "11222333000181"},
                                                             {"TomadorCpfCnpj", "99888777000166"},
                                                             {"TomadorRazaoSocial", "Cliente Teste Ltda"},
                                                             {"Aliquota", "2.0000"},
                                                             {"ItemListaServico", "960920800"},
                                                             {"DataEmissao", "2026-12-14T10:20:30"},
                                                             {"Discriminacao", "Banho"}};
    for (const auto& [campo, valor] : esperados)
        EXPECT_TRUE(registro.contains(
            QStringLiteral("<%1>%2</%1>").arg(QLatin1String(campo), QString::fromUtf8(valor))))
            << campo << "\n"
            << registro.toStdString();
}

// IPM's RPS preview reads the provider's "nfse" document the TX2 became.
TEST(ImpressaoNFSe, RpsIpmImprimePelosCaminhosDoLayout)
{
    GarantirLayoutsNFSe();
    // The fields are spread over sibling sections: the number in rps, the total in nf, the parties
    // in prestador and tomador, the service in itens. The formats are the provider's as well, with
    // decimal commas, a blank between date and time, and a punctuated CNPJ for the taker.
    const QString rps = QStringLiteral(
        "<nfse><rps><nro_recibo_provisorio>77</nro_recibo_provisorio><serie_recibo_provisorio>1"
        "</serie_recibo_provisorio><data_emissao_recibo_provisorio>2026-12-14 10:20:30"
        "</data_emissao_recibo_provisorio></rps><nf><valor_total>150,00</valor_total></nf><prestador>"
        "<cpfcnpj>11222333000181</cpfcnpj><cidade>4106902</cidade></prestador><tomador><cpfcnpj>"
        "99.888.777/0001-66</cpfcnpj><nome_razao_social>Cliente Teste Ltda</nome_razao_social></tomador>"
        "<itens><lista><codigo_item_lista_servico>0502</codigo_item_lista_servico><descritivo>Banho"
        "</descritivo><aliquota_item_lista_servico>2,00</aliquota_item_lista_servico></lista></itens></"
        "nfse>");
    const TznImpressaoLayout impressao = ImpressaoDoLayout("IPM");
    DadosImpressaoNFSe d;
    d.xml = rps;
    d.modo = ModoImpressaoNFSe::RPS;
    // Only the RPS element is given, as the mode is RPS; the invoice element is not needed for
    // this reading.
    d.elementoRps = impressao.registroRps;
    d.campos = impressao.campos;
    const QString registro = RegistroImpressaoNFSe(d);
    // The register does not normalise: 150,00 keeps its comma and 99.888.777/0001-66 its
    // punctuation. A change that reformats values while building the register would fail here.
    const std::pair<const char*, const char*> esperados[] = {{"NumeroRps", "77"},
                                                             {"PrestadorCnpj", "11222333000181"},
                                                             {"TomadorCpfCnpj", "99.888.777/0001-66"},
                                                             {"TomadorRazaoSocial", "Cliente Teste Ltda"},
                                                             {"Aliquota", "2,00"},
                                                             {"ItemListaServico", "0502"},
                                                             {"DataEmissao", "2026-12-14 10:20:30"},
                                                             {"ValorServicos", "150,00"}};
    for (const auto& [campo, valor] : esperados)
        EXPECT_TRUE(registro.contains(
            QStringLiteral("<%1>%2</%1>").arg(QLatin1String(campo), QString::fromUtf8(valor))))
            << campo << "\n"
            << registro.toStdString();
}

namespace {

// Stands in for the program's services and overrides just the program folder, so code that asks
// for that folder gets the test's temporary one. It keeps the path as text and does not own the
// folder, so the QTemporaryDir has to outlive its use. The installer takes ownership through a
// unique_ptr, and installing nullptr at the end of a test takes it out again.
class PastaProgramaImpressao : public ServicosDFe
{
public:
    explicit PastaProgramaImpressao(QString pasta) : pasta_(std::move(pasta)) {}
    QString PastaPrograma() const override { return pasta_; }

private:
    QString pasta_;
};

// One row of the table: a document, how to read it, and what must come out. The character pointers
// refer to string literals, which live as long as the program; do not point them at the data of a
// temporary string.
struct CasoImpressaoLayout
{
    // Serves only to name the row in a failure; the layout is picked by the city.
    const char* nome;
    const char* cidade; // a shipped city of the layout
    ModoImpressaoNFSe modo;
    QString xml;
    // Pairs of register field and exact text. The text is compared with the register as it stands,
    // so a value with an ampersand or an angle bracket would have to be written here in its
    // escaped form.
    std::vector<std::pair<const char*, const char*>> esperados;
};

} // namespace

// The screen's print data of the layouts whose documents are their provider's own, through the
// city's own register and the layout's paths: the numbers, the provider, the taker, the service
// and its values come out of each family's RPS and invoice; what the provider's document does
// not carry (the company known by its login or registration) comes from the company.
TEST(ImpressaoNFSe, CadaFamiliaImprimeOsCamposDosSeusDocumentos)
{
    // Declared before anything is installed, so both folders still exist while the settings point
    // to them and are removed only after the last lines have put those settings back.
    QTemporaryDir programa, impressao;
    InstalarServicosDFe(std::make_unique<PastaProgramaImpressao>(programa.path()));
    // The directory is a static setting and not part of one TznNFSe, so the old value is kept to
    // be restored for the tests that run later.
    const QString impressaoAnterior = TznCustomNFSe::DiretorioXmlImpressao();
    TznCustomNFSe::setDiretorioXmlImpressao(impressao.path());
    const auto rps = ModoImpressaoNFSe::RPS;
    const auto nota = ModoImpressaoNFSe::NFSe;
    // Rows are chosen so that some expected values are not in the document. The Governa invoice
    // names no provider, yet PrestadorCnpj must be 11222333000181, which is the company's.
    // PrestadorRazaoSocial in the first row comes from the name passed to
    // PrepararDadosDoLayoutNFSe. Near misses are planted too: the ISSONLINE RPS has LOTE 55 and
    // SEQUENCIA 1, and NumeroRps must be 1. A new layout needs a row for each mode it prints.
    const std::vector<CasoImpressaoLayout> casos{
        {"SIGISS, RPS", "MARILIASP", rps,
         "<ListaDescricaoRps><DescricaoRps><ccm>12345</ccm><cnpj>11222333000181</cnpj><servico>0502"
         "</servico><valor>150,00</valor><base>150,00</base><descricaoNF>Banho</descricaoNF><tomador_cnpj>"
         "99888777000166</tomador_cnpj><tomador_razao>Cliente Teste Ltda</tomador_razao><tomador_endereco>"
         "Rua B</tomador_endereco><rps_num>77</rps_num><rps_serie>1</rps_serie></DescricaoRps>"
         "</ListaDescricaoRps>",
         {{"NumeroRps", "77"}, {"SerieRps", "1"}, {"PrestadorCnpj", "11222333000181"},
          {"PrestadorInscricaoMunicipal", "12345"}, {"TomadorCpfCnpj", "99888777000166"},
          {"TomadorRazaoSocial", "Cliente Teste Ltda"}, {"TomadorEndereco", "Rua B"},
          {"Discriminacao", "Banho"}, {"ItemListaServico", "0502"}, {"ValorServicos", "150,00"},
          {"BaseCalculo", "150,00"}, {"PrestadorRazaoSocial", "PET TESTE LTDA"}}},
        {"Governa, RPS", "VALPARAISODEGOIASGO", rps,
         "<tcLoteRps><tsCodCadBic>12345</tsCodCadBic><tsVrsArq></tsVrsArq><tsChvAcs></tsChvAcs><tcRps>"
         "<tcInfRps><tsNumRps>77</tsNumRps><tsCodVer>ABC</tsCodVer><tsDatEmsRps>2026-12-14</tsDatEmsRps>"
         "<tsNomTmd>Cliente Teste Ltda</tsNomTmd><tsNumDocTmd>99888777000166</tsNumDocTmd><tsDesEndTmd>"
         "Rua B</tsDesEndTmd><tsCodAti>0502</tsCodAti><tsPctAlq>2.00</tsPctAlq><tsDesSvc>Banho</tsDesSvc>"
         "<tsVlrSvc>150.00</tsVlrSvc><tsVlrDed>0.00</tsVlrDed></tcInfRps></tcRps></tcLoteRps>",
         {{"NumeroRps", "77"}, {"DataEmissao", "2026-12-14"}, {"PrestadorCnpj", "11222333000181"},
          {"PrestadorInscricaoMunicipal", "12345"}, {"TomadorCpfCnpj", "99888777000166"},
          {"TomadorRazaoSocial", "Cliente Teste Ltda"}, {"TomadorEndereco", "Rua B"},
          {"Discriminacao", "Banho"}, {"ItemListaServico", "0502"}, {"Aliquota", "2.00"},
          {"ValorServicos", "150.00"}}},
        {"Governa, NFS-e", "VALPARAISODEGOIASGO", nota,
         "<ArrayOfTcInfRetConsultaRPS><tcInfRetConsultaRPS><tsNumRps>77</tsNumRps><tsCodVer>ABC</tsCodVer>"
         "<tsNumNot>15</tsNumNot></tcInfRetConsultaRPS></ArrayOfTcInfRetConsultaRPS>",
         {{"NumeroNfse", "15"}, {"CodigoVerificacao", "ABC"}, {"NumeroRps", "77"},
          {"PrestadorCnpj", "11222333000181"}}},
        {"SIL, RPS", "CARIACICA", rps,
         "<tbnfd><nfd><numerort>77</numerort><codigoseriert>7</codigoseriert><dataemissaort>14/12/2026"
         "</dataemissaort><inscricaomunicipalemissor>12345</inscricaomunicipalemissor><razaotomador>Cliente "
         "Teste Ltda</razaotomador><cpfcnpjtomador>99888777000166</cpfcnpjtomador></nfd></tbnfd>",
         {{"NumeroRps", "77"}, {"SerieRps", "7"}, {"DataEmissao", "14/12/2026"},
          {"PrestadorInscricaoMunicipal", "12345"}, {"PrestadorCnpj", "11222333000181"},
          {"TomadorCpfCnpj", "99888777000166"}, {"TomadorRazaoSocial", "Cliente Teste Ltda"}}},
        {"SIL, NFS-e", "CARIACICA", nota,
         "<nfdok><NOTA_FISCAL><NumeroNota>15</NumeroNota><DataEmissao>14/12/2026</DataEmissao>"
         "<ClienteNomeRazaoSocial>Cliente Teste Ltda</ClienteNomeRazaoSocial><ClienteCNPJCPF>99888777000166"
         "</ClienteCNPJCPF><NumeroRps>77</NumeroRps></NOTA_FISCAL></nfdok>",
         {{"NumeroNfse", "15"}, {"NumeroRps", "77"}, {"DataEmissao", "14/12/2026"},
          {"TomadorCpfCnpj", "99888777000166"}, {"TomadorRazaoSocial", "Cliente Teste Ltda"},
          {"PrestadorCnpj", "11222333000181"}}},
        {"EQUIPLANO, RPS", "TOLEDO", rps,
         "<es:enviarLoteRpsEnvio xmlns:es=\"http://www.equiplano.com.br/esnfs\"><lote><nrLote>8</nrLote>"
         "<qtRps>1</qtRps><nrVersaoXml>1</nrVersaoXml><prestador><nrCnpj>11222333000181</nrCnpj>"
         "<nrInscricaoMunicipal>12345</nrInscricaoMunicipal><isOptanteSimplesNacional>2"
         "</isOptanteSimplesNacional><idEntidade>41</idEntidade></prestador><listaRps><rps><nrRps>77</nrRps>"
         "<nrEmissorRps>1</nrEmissorRps><dtEmissaoRps>2026-12-14T10:20:30</dtEmissaoRps><stRps>1</stRps>"
         "<tomador><documento><nrDocumento>99888777000166</nrDocumento></documento><nmTomador>Cliente Teste "
         "Ltda</nmTomador></tomador><listaServicos><servico><nrServicoItem>5</nrServicoItem>"
         "<dsDiscriminacaoServico>Banho</dsDiscriminacaoServico><vlServico>150.00</vlServico><vlAliquota>2.00"
         "</vlAliquota><vlIss>3.00</vlIss></servico></listaServicos><vlLiquidoRps>150.00</vlLiquidoRps></rps>"
         "</listaRps></lote></es:enviarLoteRpsEnvio>",
         {{"NumeroRps", "77"}, {"SerieRps", "1"}, {"DataEmissao", "2026-12-14T10:20:30"},
          {"PrestadorCnpj", "11222333000181"}, {"PrestadorInscricaoMunicipal", "12345"},
          {"TomadorCpfCnpj", "99888777000166"}, {"TomadorRazaoSocial", "Cliente Teste Ltda"},
          {"Discriminacao", "Banho"}, {"ItemListaServico", "5"}, {"ValorServicos", "150.00"},
          {"Aliquota", "2.00"}, {"ValorIss", "3.00"}, {"ValorLiquidoNfse", "150.00"}}},
        {"EQUIPLANO, NFS-e", "TOLEDO", nota,
         "<lista><nfse><nrNfse>15</nrNfse><nrRps>77</nrRps><nrEmissorRps>1</nrEmissorRps></nfse></lista>",
         {{"NumeroNfse", "15"}, {"NumeroRps", "77"}, {"PrestadorCnpj", "11222333000181"}}},
        {"ISSONLINE, RPS", "ARACATUBA", rps,
         "<NFSE><NOTAS><NOTA><LOTE>55</LOTE><SEQUENCIA>1</SEQUENCIA><DATAEMISSAO>14/12/2026</DATAEMISSAO>"
         "<HORAEMISSAO>10:20:30</HORAEMISSAO><CPFCNPJTOMADOR>99888777000166</CPFCNPJTOMADOR><NOMETOMADOR>"
         "Cliente Teste Ltda</NOMETOMADOR><CODIGOSERVICO>0502</CODIGOSERVICO><DESCRICAO>Banho</DESCRICAO>"
         "<VALOR>150,00</VALOR><ALIQUOTA>2,00</ALIQUOTA></NOTA></NOTAS></NFSE>",
         {{"NumeroRps", "1"}, {"DataEmissao", "14/12/2026"}, {"PrestadorCnpj", "11222333000181"},
          {"PrestadorInscricaoMunicipal", "12345"}, {"TomadorCpfCnpj", "99888777000166"},
          {"TomadorRazaoSocial", "Cliente Teste Ltda"}, {"Discriminacao", "Banho"},
          {"ItemListaServico", "0502"}, {"ValorServicos", "150,00"}, {"Aliquota", "2,00"}}},
        {"ISSONLINE, NFS-e", "ARACATUBA", nota,
         "<NFSE><NOTAS><NOTA><COD>301</COD><LOTE>55</LOTE><SEQUENCIA>1</SEQUENCIA><DATA>14/12/2026</DATA>"
         "</NOTA></NOTAS></NFSE>",
         {{"NumeroNfse", "301"}, {"NumeroRps", "1"}, {"DataEmissao", "14/12/2026"},
          {"PrestadorCnpj", "11222333000181"}}},
        {"BAURU, NFS-e", "BAURU", nota,
         "<ConsultarNotaResult xmlns=\"urn:sigiss_ws\"><NFe><ChaveNFe><CodigoVerificacao>AB12CD"
         "</CodigoVerificacao></ChaveNFe><Numero>42</Numero></NFe></ConsultarNotaResult>",
         {{"NumeroNfse", "42"}, {"CodigoVerificacao", "AB12CD"}, {"PrestadorCnpj", "11222333000181"}}},
        {"CONAM, RPS", "JAUSP", rps,
         "<PROCESSARPS><SDTRPS><CPFCNPJ>11222333000181</CPFCNPJ><Reg20><Reg20Item><NumRps>77</NumRps>"
         "<SerRps>1</SerRps><DtEmi>2026-12-14 10:20:30</DtEmi><CodSrv>0502</CodSrv><DiscrSrv>Banho"
         "</DiscrSrv><VlNFS>150,00</VlNFS><VlDed>0,00</VlDed><AlqIss>2,00</AlqIss><CPFCNPJTom>"
         "99.888.777/0001-66</CPFCNPJTom><RazSocTom>Cliente Teste Ltda</RazSocTom></Reg20Item></Reg20>"
         "</SDTRPS></PROCESSARPS>",
         {{"NumeroRps", "77"}, {"SerieRps", "1"}, {"DataEmissao", "2026-12-14 10:20:30"},
          {"PrestadorCnpj", "11222333000181"}, {"TomadorCpfCnpj", "99.888.777/0001-66"},
          {"TomadorRazaoSocial", "Cliente Teste Ltda"}, {"Discriminacao", "Banho"},
          {"ItemListaServico", "0502"}, {"ValorServicos", "150,00"}, {"ValorDeducoes", "0,00"},
          {"Aliquota", "2,00"}}},
        {"CONAM, NFS-e", "JAUSP", nota,
         "<Sdt_consultaprotocoloout><XML_Notas><Reg20Item><NumNf>15</NumNf><NumRps>77</NumRps><SerRps>1"
         "</SerRps><CPFCNPJTom>99.888.777/0001-66</CPFCNPJTom></Reg20Item></XML_Notas>"
         "</Sdt_consultaprotocoloout>",
         {{"NumeroNfse", "15"}, {"NumeroRps", "77"}, {"SerieRps", "1"},
          {"TomadorCpfCnpj", "99.888.777/0001-66"}, {"PrestadorCnpj", "11222333000181"}}},
        {"LONDRINA, RPS", "LONDRINA", rps,
         "<GerarNotaEnvio><NumeroLote>8</NumeroLote><DescricaoRps><ccm>12345</ccm><cnpj>11222333000181"
         "</cnpj><rps>77</rps><serie>A1</serie><data>2026-12-14</data><tomador_cnpj>99888777000166"
         "</tomador_cnpj><tomador_nome>Cliente Teste Ltda</tomador_nome><atividade>0502</atividade>"
         "<descricao>Banho</descricao><valor>150.00</valor><aliquota>2.00</aliquota></DescricaoRps>"
         "</GerarNotaEnvio>",
         {{"NumeroRps", "77"}, {"SerieRps", "A1"}, {"DataEmissao", "2026-12-14"},
          {"PrestadorCnpj", "11222333000181"}, {"PrestadorInscricaoMunicipal", "12345"},
          {"TomadorCpfCnpj", "99888777000166"}, {"TomadorRazaoSocial", "Cliente Teste Ltda"},
          {"ItemListaServico", "0502"}, {"Discriminacao", "Banho"}, {"ValorServicos", "150.00"},
          {"Aliquota", "2.00"}}},
        {"FGMAISS, RPS", "PENAPOLIS", rps,
         "<ListaEnvNfe><EnvNfe><usr>11.222.333/0001-81</usr><ctr>77</ctr><cnpj>99888777000166</cnpj>"
         "<nome>Cliente Teste Ltda</nome><end>Rua B</end><cod>0502</cod><alq>2,00</alq><val>150,00</val>"
         "<txt>Banho</txt></EnvNfe></ListaEnvNfe>",
         {{"NumeroRps", "77"}, {"PrestadorCnpj", "11.222.333/0001-81"},
          {"TomadorCpfCnpj", "99888777000166"}, {"TomadorRazaoSocial", "Cliente Teste Ltda"},
          {"TomadorEndereco", "Rua B"}, {"ItemListaServico", "0502"}, {"Aliquota", "2,00"},
          {"ValorServicos", "150,00"}, {"Discriminacao", "Banho"}, {"PrestadorInscricaoMunicipal", "12345"}}},
        {"Osasco, RPS", "OSASCO", rps,
         "<NotasFiscais><NotaFiscal><Aliquota>2.00</Aliquota><Atividade>0502</Atividade><DocumentoTomador>"
         "99888777000166</DocumentoTomador><InformacoesAdicionais>Banho</InformacoesAdicionais><NomeTomador>"
         "Cliente Teste Ltda</NomeTomador><NumeroRps>77</NumeroRps><Valor>150.00</Valor></NotaFiscal>"
         "</NotasFiscais>",
         {{"NumeroRps", "77"}, {"TomadorCpfCnpj", "99888777000166"},
          {"TomadorRazaoSocial", "Cliente Teste Ltda"}, {"ItemListaServico", "0502"},
          {"Discriminacao", "Banho"}, {"ValorServicos", "150.00"}, {"Aliquota", "2.00"},
          {"PrestadorCnpj", "11222333000181"}}},
        {"Osasco, NFS-e", "OSASCO", nota,
         "<EmitirResponse><EmitirResult><NotaFiscalGerada><Numero>15</Numero></NotaFiscalGerada>"
         "</EmitirResult></EmitirResponse>",
         {{"NumeroNfse", "15"}, {"PrestadorCnpj", "11222333000181"}}},
    };
    // Every row gets a fresh company object and fresh print data, so paths filled in for one city
    // cannot make the next one pass.
    for (const CasoImpressaoLayout& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TznNFSe c;
        // The company's data fills only what the document leaves out. The FGMAISS row shows the
        // precedence: its usr element has 11.222.333/0001-81, and that punctuated form is
        // expected, not the plain digits set here, while the registration 12345, absent from the
        // document, comes from the next line.
        c.CNPJ = QStringLiteral("11222333000181");
        c.InscricaoMunicipal = QStringLiteral("12345");
        // The city is the only hint of the layout: TOLEDO has to lead to the EQUIPLANO paths, so
        // the city register is tested along with the paths.
        c.setCidade(QString::fromLatin1(caso.cidade));
        DadosImpressaoNFSe d;
        d.xml = caso.xml;
        d.modo = caso.modo;
        QString registro;
        // An exception is turned into a failure of this row and the loop goes on. If it left the
        // test body, the remaining rows and the restoring lines at the end would be skipped.
        try {
            // Completes d in place with what the city's layout needs, so the text and the mode
            // must already be set and the register be built afterwards. The mode matters even
            // here: the refusals further down are raised by this call and depend on it.
            PrepararDadosDoLayoutNFSe(c, d, QStringLiteral("PET TESTE LTDA"));
            registro = RegistroImpressaoNFSe(d);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // Each row has one document, so a count above 1 would mean that a wrapping or nested
        // element was also taken for a record. The check does not stop the row, so the field
        // checks below still report.
        EXPECT_EQ(registro.count("<Registro>"), 1) << registro.toStdString();
        for (const auto& [campo, valor] : caso.esperados)
            EXPECT_TRUE(registro.contains(
                QStringLiteral("<%1>%2</%1>").arg(QLatin1String(campo), QString::fromUtf8(valor))))
                << campo << "\n"
                << registro.toStdString();
    }
    // The layouts that print by the provider's link say so, naming the way.
    const std::vector<std::tuple<const char*, const char*, ModoImpressaoNFSe, const char*>> recusas{
        {"SIGISS, NFS-e", "MARILIASP", nota, "utilize o comando auxiliar ObterLinkImpressaoNfse"},
        {"Saturno, NFS-e", "CACERESMT", nota, "utilize o comando auxiliar ObterLinkImpressaoNfse"},
        {"Saturno, RPS", "CACERESMT", rps, "Não existe Impressão de RPS implementada para este padrão."},
        {"LONDRINA, NFS-e", "LONDRINA", nota,
         "a impressão só é permitida através do sistema web disponibilizado pela prefeitura"}};
    // The refusal belongs to the pair of city and mode, not to the city alone. MARILIASP and
    // LONDRINA print their RPS in the table above and refuse only the invoice, while CACERESMT
    // refuses both, each with its own message.
    for (const auto& [nome, cidade, modo, mensagem] : recusas) {
        SCOPED_TRACE(nome);
        // No CNPJ or registration is set, as the refusal must not depend on the company's data.
        TznNFSe c;
        c.setCidade(QString::fromLatin1(cidade));
        DadosImpressaoNFSe d;
        // Well-formed on purpose and with a link in it, so the refusal cannot be mistaken for a
        // parse error, and finding a url in the text does not make the layout print.
        d.xml = QStringLiteral("<r><url>https://nfse.exemplo/n?x=1</url></r>");
        d.modo = modo;
        try {
            // The refusal has to come from this call already, before any register is built.
            // Returning normally counts as a failure, which the next line records.
            PrepararDadosDoLayoutNFSe(c, d);
            ADD_FAILURE() << "printed without the provider's link";
        } catch (const EznException& e) {
            // Only a part of the message is compared, so the words around it may change. The
            // expected text is decoded as UTF-8 because of its accents.
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(mensagem))) << e.Mensagem().toStdString();
        }
    }
    // Both shared settings are undone here, while the temporary folders still exist; otherwise
    // later tests would be left with paths to deleted folders.
    TznCustomNFSe::setDiretorioXmlImpressao(impressaoAnterior);
    InstalarServicosDFe(nullptr);
}

// A layout that writes the description's line breaks in a text of its own ("#BR#" of ABACO, "|?|"
// of ISSDIGITAL) has them printed as lines, as the provider's carriage return is: the invoice
// came back from the provider with the break the TX2 conversion put in.
TEST(ImpressaoNFSe, QuebraDeLinhaDoLayoutViraLinhaImpressa)
{
    // The same setup as in the table test, needed because the data is again prepared through a
    // city's layout.
    QTemporaryDir programa, impressao;
    InstalarServicosDFe(std::make_unique<PastaProgramaImpressao>(programa.path()));
    const QString impressaoAnterior = TznCustomNFSe::DiretorioXmlImpressao();
    TznCustomNFSe::setDiretorioXmlImpressao(impressao.path());
    // Each city is paired with the break text of its layout. The text goes into the document and
    // is later searched for on the page, so both uses stay in step.
    const std::pair<const char*, const char*> casos[] = {{"PRIMAVERADOLESTE", "#BR#"}, {"ARARUAMARJ", "|?|"}};
    for (const auto& [cidade, quebra] : casos) {
        SCOPED_TRACE(cidade);
        TznNFSe c;
        c.CNPJ = QStringLiteral("11222333000181");
        c.setCidade(QString::fromLatin1(cidade));
        DadosImpressaoNFSe d;
        d.modo = ModoImpressaoNFSe::NFSe;
        // The document is plain ABRASF, so only the break text is special to the city. It holds
        // two breaks: the layout's own in place of %1, and a carriage return. The latter is
        // written as a character reference because an XML parser turns a literal one into a line
        // feed, and the case would then go untested.
        d.xml =
            QStringLiteral(
                "<ConsultarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">"
                "<ListaNfse><CompNfse><Nfse><InfNfse><Numero>15</Numero><IdentificacaoRps><Numero>77"
                "</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps><Servico><Discriminacao>Banho%1"
                "Tosa&#xD;Unhas</Discriminacao></Servico></InfNfse></Nfse></CompNfse></ListaNfse>"
                "</ConsultarLoteRpsResposta>")
                .arg(QString::fromLatin1(quebra));
        QString registro;
        try {
            // The city's break text becomes known to the print data through this call. The HTML
            // tags tested earlier need no layout, but a mark such as #BR# is ordinary text unless
            // the city's layout says otherwise.
            PrepararDadosDoLayoutNFSe(c, d, QStringLiteral("PET TESTE LTDA"));
            registro = RegistroImpressaoNFSe(d);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // Both kinds of break end up as one newline each, with no carriage return left beside it.
        EXPECT_TRUE(registro.contains("<Discriminacao>Banho\nTosa\nUnhas</Discriminacao>"))
            << registro.toStdString();
        // Both cities write to the same file name, so the second export replaces the first PDF;
        // each is read back before the loop goes on.
        const QString pdf = QDir(programa.path()).filePath("nfse.pdf");
        ExportarPdfNFSe(d, pdf);
        QString texto;
        ASSERT_EQ(Executar("pdftotext", {pdf, "-"}, &texto), 0);
        EXPECT_TRUE(texto.contains("Banho\nTosa\nUnhas")) << texto.toStdString();
        // Having the lines apart is not enough: the mark itself must be gone from the page.
        EXPECT_FALSE(texto.contains(QString::fromLatin1(quebra))) << texto.toStdString();
    }
    TznCustomNFSe::setDiretorioXmlImpressao(impressaoAnterior);
    InstalarServicosDFe(nullptr);
}

// A cancelled 2.x invoice prints its cancellation's date (the confirmation's "DataHora"), as a 1.0
// one prints its "DataHoraCancelamento".
TEST(ImpressaoNFSe, NotaCanceladaImprimeADataDoCancelamento)
{
    // The namespace and the element name change together, since the first tells the version of the
    // document and the second is that version's name for the date. The rest of the document is the
    // same in both runs.
    const std::pair<const char*, const char*> casos[] = {
        {"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", "DataHoraCancelamento"},
        {"http://www.abrasf.org.br/nfse.xsd", "DataHora"}};
    for (const auto& [ns, elemento] : casos) {
        SCOPED_TRACE(elemento);
        DadosImpressaoNFSe d;
        d.modo = ModoImpressaoNFSe::NFSe;
        // The second marker stands in both the opening and the closing tag, and arg fills both, so
        // the element stays balanced. The cancellation is a sibling of Nfse inside CompNfse, so
        // its date has to be found outside the invoice element.
        d.xml = QStringLiteral(
                    "<ConsultarNfseResposta xmlns=\"%1\"><ListaNfse><CompNfse><Nfse><InfNfse><Numero>15"
                    "</Numero><DataEmissao>2026-12-14T10:00:00</DataEmissao></InfNfse></Nfse>"
                    "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><CodigoCancelamento>2"
                    "</CodigoCancelamento></InfPedidoCancelamento></Pedido><%2>2026-12-15T09:00:00</%2>"
                    "</Confirmacao></NfseCancelamento></CompNfse></ListaNfse></ConsultarNfseResposta>")
                    .arg(QLatin1String(ns), QLatin1String(elemento));
        const QString registro = RegistroImpressaoNFSe(d);
        // Whichever name the document uses, the register has the one field DataCancelamento.
        EXPECT_TRUE(registro.contains("<DataCancelamento>2026-12-15T09:00:00</DataCancelamento>"))
            << registro.toStdString();
        // The two dates are a day apart, the 14th and the 15th, so a cancellation date that ends
        // up in the issue date is noticed.
        EXPECT_TRUE(registro.contains("<DataEmissao>2026-12-14T10:00:00</DataEmissao>"))
            << registro.toStdString();
    }
}

// A provider that escapes the service's description once more than its document needs ("&amp;amp;",
// "&amp;lt;") has it printed as the clerk wrote it; the other fields print their text as it is.
TEST(ImpressaoNFSe, DescricaoEscapadaDuasVezesImpressaComoFoiEscrita)
{
    DadosImpressaoNFSe d;
    d.modo = ModoImpressaoNFSe::NFSe;
    // After parsing, the first part of the description still reads &amp; as text, and needs a
    // second decoding to become a plain ampersand. The b tag is escaped only once and is already
    // plain after parsing, so the second decoding must leave it alone. The taker's name has the
    // same double escaping, for comparison.
    d.xml = QStringLiteral(
        "<ConsultarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><ListaNfse>"
        "<CompNfse><Nfse><InfNfse><Numero>15</Numero><Servico><Discriminacao>Banho &amp;amp; tosa "
        "&amp;lt;P&amp;gt; &lt;b&gt;</Discriminacao></Servico><TomadorServico><RazaoSocial>A &amp;amp; B"
        "</RazaoSocial></TomadorServico></InfNfse></Nfse></CompNfse></ListaNfse></ConsultarLoteRpsResposta>");
    const QString registro = RegistroImpressaoNFSe(d);
    // The decoded text is escaped once for the register, so the doubly and the singly escaped
    // parts now look alike.
    EXPECT_TRUE(registro.contains("<Discriminacao>Banho &amp; tosa &lt;P&gt; &lt;b&gt;</Discriminacao>"))
        << registro.toStdString();
    // The name gets no second decoding: parsing leaves &amp; as text, and the register escapes
    // that ampersand again, giving &amp;amp;. Extending the extra decoding to all fields would
    // fail here.
    EXPECT_TRUE(registro.contains("<TomadorRazaoSocial>A &amp;amp; B</TomadorRazaoSocial>"))
        << registro.toStdString();
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath("nfse.pdf");
    ExportarPdfNFSe(d, pdf);
    QString texto;
    ASSERT_EQ(Executar("pdftotext", {pdf, "-"}, &texto), 0);
    // The page shows the description with no entity left, which confirms that the single escaping
    // in the register is undone once when printing.
    EXPECT_TRUE(texto.contains("Banho & tosa <P> <b>")) << texto.toStdString();
}
