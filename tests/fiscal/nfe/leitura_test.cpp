/*
 * Checks the reading of a note's XML into the TNFe model, mostly by a round trip: a sample note is
 * filled, written to text, changed as text where the case needs it, and read into another model.
 * Equality is judged by writing the read model again and comparing the two texts, so a field lost
 * in reading shows up if the writer had written it. Refusals are compared by the whole message of
 * the exception. The helpers below carry these steps and keep no state between calls.
 */
#include "notas_exemplo.h"

#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <gtest/gtest.h>

using namespace nfe;

namespace {

// The writer works on the caller's note and builds the text in GerarXml, so SaveToString has to
// come after it.
std::string escreverNota(TNFe& nota)
{
    TNFeXmlWriter w(nota);
    w.GerarXml();
    return w.SaveToString();
}

// Arquivo takes the XML itself, not a path. The note passed in may already be filled; two tests
// below depend on that.
void ler(TNFe& nota, const std::string& xml)
{
    TNFeXmlReader r(nota);
    r.Arquivo = xml;
    r.LerXml();
}

// Replaces each occurrence, going on after the inserted text so that a replacement is not searched
// again. de must not be empty, or the loop would not end. When de is not found the expectation
// fails, since the caller would otherwise be testing an unchanged note.
std::string trocar(std::string s, const std::string& de, const std::string& para)
{
    EXPECT_NE(s.find(de), std::string::npos) << de;
    for (auto p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size()))
        s.replace(p, de.size(), para);
    return s;
}

// Gives the message of the refusal, or an empty text when the note was read, so a wrongly accepted
// note fails the comparison with the expected message. Exceptions of other types go through to the
// test runner.
std::string erroAoLer(const std::string& xml)
{
    TNFe nota;
    try {
        ler(nota, xml);
    } catch (const EZEDiException& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(LeituraNFe, LerDuasVezesDaOMesmoModelo)
{
    TNFe original;
    exemplo::VendaSimplesNacional(original);
    original.Ide.NFref.New().refNFe = "35250311222333000181550010000015201123456784";
    original.autXML.New().CNPJCPF = "11444777000161";
    const std::string xml = escreverNota(original);

    TNFe nota;
    ler(nota, xml);
    // Reading again into the same model must replace the lists and not add to them: without that
    // there would be 4 items, 2 referenced notes and 2 autXML entries.
    ler(nota, xml);
    EXPECT_EQ(nota.Det.Count(), 2u);
    EXPECT_EQ(nota.Ide.NFref.Count(), 1u);
    EXPECT_EQ(nota.autXML.Count(), 1u);
    EXPECT_EQ(escreverNota(nota), xml);
}

TEST(LeituraNFe, LerEsvaziaOModeloAntes)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    // The protocol is set so that the read has something to remove: the other note has none, nor a
    // recipient or medicine data, and a reader that only overwrote what it found would leave these
    // behind.
    nota.procNFe.nProt = "135250000000001";
    TNFe outra;
    exemplo::NFCeComCartao(outra);
    ler(nota, escreverNota(outra));
    EXPECT_EQ(nota.Ide.mod, 65);
    EXPECT_TRUE(nota.Dest.CNPJCPF.empty());
    EXPECT_TRUE(nota.procNFe.nProt.empty());
    EXPECT_EQ(nota.Det[0].Prod.med.Count(), 0u);
}

// A code that no table knows must name the element and the value instead of becoming the table's
// first member, which would silently change the note.
struct CodigoDesconhecido
{
    // The text de is looked for in the written note and replaced by para; mensagem is the whole
    // message expected, not a part of it.
    const char* de;
    const char* para;
    const char* mensagem;
};

class CodigoDesconhecidoTest : public ::testing::TestWithParam<CodigoDesconhecido>
{
};

TEST_P(CodigoDesconhecidoTest, ReportaElementoEValor)
{
    TNFe nota;
    exemplo::VendaRegimeNormalComST(nota);
    // The bad code is put into the text after writing, so the sample has to contain de exactly as
    // the writer formats it.
    const std::string xml = trocar(escreverNota(nota), GetParam().de, GetParam().para);
    EXPECT_EQ(erroAoLer(xml), GetParam().mensagem);
}

// The codes go from an accepted value to one outside the table. The refusal of indPag is worded
// differently: it names the type and not the element. In the last case the value has a comma and a
// capital letter O in place of the final zero.
INSTANTIATE_TEST_SUITE_P(
    Codigos, CodigoDesconhecidoTest,
    ::testing::Values(
        CodigoDesconhecido{"<CST>10</CST>", "<CST>11</CST>", "Node <CST> com conteúdo inválido. 11"},
        CodigoDesconhecido{"<tPag>14</tPag>", "<tPag>07</tPag>", "Node <tPag> com conteúdo inválido. 07"},
        CodigoDesconhecido{"<modFrete>0</modFrete>", "<modFrete>7</modFrete>",
                           "Node <modFrete> com conteúdo inválido. 7"},
        CodigoDesconhecido{"<CRT>3</CRT>", "<CRT>5</CRT>", "Node <CRT> com conteúdo inválido. 5"},
        CodigoDesconhecido{"<modBCST>4</modBCST>", "<modBCST>9</modBCST>",
                           "Node <modBCST> com conteúdo inválido. 9"},
        CodigoDesconhecido{"<indPag>1</indPag>", "<indPag>3</indPag>",
                           "Valor string inválido para TpcnIndicadorPagamento: 3"},
        CodigoDesconhecido{"<vProd>450.00</vProd>", "<vProd>4,5O</vProd>",
                           "Node <vProd> com conteúdo inválido. 4,5O"}));

struct Estrutura
{
    const char* de;
    const char* para;
    const char* mensagem;
};

class EstruturaTest : public ::testing::TestWithParam<Estrutura>
{
};

TEST_P(EstruturaTest, FaltaReportada)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    const std::string xml = trocar(escreverNota(nota), GetParam().de, GetParam().para);
    EXPECT_EQ(erroAoLer(xml), GetParam().mensagem);
}

// The version cases include the <ide> that follows, so that only the version of infNFe is changed.
// Replacing infNFe by outro renames the opening and closing tags alike, leaving well-formed XML
// without the expected element. Number errors quote the text found, as in 'nan'.
INSTANTIATE_TEST_SUITE_P(
    Faltas, EstruturaTest,
    ::testing::Values(
        Estrutura{" versao=\"4.00\">", ">", "Não encontrei o atributo: versao"},
        Estrutura{"<infNFe Id=", "<infNFe Idx=", "Não encontrei o atributo: Id"},
        Estrutura{"<det nItem=\"1\">", "<det>", "Não encontrei o atributo: nItem"},
        Estrutura{"infNFe", "outro", "Arquivo xml incorreto."},
        Estrutura{"versao=\"4.00\"><ide>", "versao=\"\"><ide>", "'' não é um valor numérico válido"},
        // Texts the C library reads as numbers are still no version.
        Estrutura{"versao=\"4.00\"><ide>", "versao=\"nan\"><ide>", "'nan' não é um valor numérico válido"},
        Estrutura{"versao=\"4.00\"><ide>", "versao=\"inf\"><ide>", "'inf' não é um valor numérico válido"},
        Estrutura{"versao=\"4.00\"><ide>", "versao=\"0x4\"><ide>", "'0x4' não é um valor numérico válido"},
        Estrutura{"versao=\"4.00\"><ide>", "versao=\"4e0\"><ide>", "'4e0' não é um valor numérico válido"}));

TEST(LeituraNFe, ArquivoVazioOuSemModelo)
{
    TNFeXmlReader semModelo(nullptr);
    semModelo.Arquivo = "<NFe/>";
    // The inner catch compares the message and throws again, because EXPECT_THROW has to see the
    // exception leave the block to check its type.
    EXPECT_THROW(
        {
            try {
                semModelo.LerXml();
            } catch (const EZEDiException& e) {
                EXPECT_STREQ(e.what(), "Destino não informado, informe a classe [TNFe] de destino.");
                throw;
            }
        },
        EZEDiException);
    EXPECT_EQ(erroAoLer(""), "Arquivo xml da Nfe não carregado.");
    // For a truncated document only the fact of an error is required; its wording is left open.
    EXPECT_NE(erroAoLer("<NFe><infNFe"), "");
}

TEST(LeituraNFe, EntidadeExternaNaoEhCarregada)
{
    const std::string xml =
        "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<NFe><infNFe Id=\"NFe1\" versao=\"4.00\"><ide><natOp>&x;</natOp></ide></infNFe></NFe>";
    TNFe nota;
    try {
        ler(nota, xml);
    } catch (const EZEDiException&) {
        return; // refused outright is as good as not expanded
    }
    // On a Unix system the file named by the entity contains the word root, so finding it in natOp
    // would mean that the entity had been expanded.
    EXPECT_EQ(nota.Ide.natOp.find("root"), std::string::npos);
}

TEST(LeituraNFe, ProtocoloENFCeComCDATA)
{
    TNFe nota;
    exemplo::NFCeComCartao(nota);
    // The address holds & and < on purpose: they must stay raw inside CDATA and come back
    // unchanged, with the &amp of the query not taken for an entity.
    nota.infNFeSupl.qrCode = "https://www.nfce.fazenda.sp.gov.br/qrcode?chNFe=123&amp=1&x=<y>";
    nota.procNFe.nProt = "135250000000001";
    nota.procNFe.cStat = 100;
    nota.procNFe.xMotivo = "Autorizado o uso da NF-e";
    nota.procNFe.dhRecbto = DataHora{2025, 3, 10, 10, 21, 0}.comOffset(-180);
    nota.procNFe.cMsg = 5;
    const std::string xml = escreverNota(nota);
    EXPECT_NE(xml.find("<![CDATA[https://www.nfce.fazenda.sp.gov.br/qrcode?chNFe=123&amp=1&x=<y>]]>"),
              std::string::npos);
    EXPECT_EQ(xml.find("<cMsg>"), std::string::npos);
    // With the protocol filled the text begins with the nfeProc wrapper; rfind from position 0
    // tests for a prefix.
    EXPECT_EQ(xml.rfind("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe", 0), 0u);

    TNFe lida;
    ler(lida, xml);
    EXPECT_EQ(lida.infNFeSupl.qrCode, nota.infNFeSupl.qrCode);
    EXPECT_EQ(lida.procNFe.nProt, "135250000000001");
    EXPECT_EQ(lida.procNFe.cStat, 100);
    EXPECT_EQ(lida.procNFe.dhRecbto, nota.procNFe.dhRecbto);
    EXPECT_EQ(escreverNota(lida), xml);
}

// The reference URI of the signature is read trimmed, as the element texts are: blanks or line
// breaks around it name the same element, and the note reads back to the text it was written as.
TEST(LeituraNFe, URIDaAssinaturaAparada)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    const std::string xml = escreverNota(nota);
    const auto inicio = xml.find("URI=\"");
    ASSERT_NE(inicio, std::string::npos) << xml;
    // URI=" has 5 characters, so the value begins at inicio + 5 and ends before the next quote.
    const auto fim = xml.find('"', inicio + 5);
    const std::string uri = xml.substr(inicio + 5, fim - inicio - 5);
    ASSERT_EQ(uri.rfind("#NFe", 0), 0u) << uri;
    std::string espacado = xml;
    // An XML parser turns line breaks inside an attribute into blanks, so what the reader has to
    // remove is a run of blanks on both sides.
    espacado.replace(inicio + 5, uri.size(), "\n    " + uri + " \r\n ");

    TNFe lida;
    ler(lida, espacado);
    EXPECT_EQ(lida.Signature.URI, uri);
    EXPECT_EQ(escreverNota(lida), xml);
}

// A distribution document written with a namespace prefix is as valid as the unprefixed one: it is
// read whole, or refused, never taken as an empty success.
TEST(LeituraNFe, DocumentoComPrefixoLidoInteiro)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    // The signature belongs to another namespace, so the single prefix given to every tag below
    // would not suit it.
    nota.Signature.Clear();
    nota.procNFe.nProt = "135250000000001";
    nota.procNFe.cStat = 100;
    nota.procNFe.xMotivo = "Autorizado o uso da NF-e";
    const std::string xml = escreverNota(nota);
    std::string prefixado;
    for (size_t i = 0; i < xml.size(); ++i) {
        prefixado += xml[i];
        // <NFe becomes <nfe:NFe, and </NFe becomes </nfe:NFe because the slash is skipped and
        // added again before the prefix. A prolog or a CDATA section would be broken by this, so
        // the note used must have neither.
        if (xml[i] == '<')
            prefixado += xml[i + 1] == '/' ? (++i, std::string("/nfe:")) : std::string("nfe:");
    }
    prefixado = trocar(prefixado, "xmlns=", "xmlns:nfe=");
    ASSERT_EQ(prefixado.rfind("<nfe:nfeProc xmlns:nfe=", 0), 0u) << prefixado.substr(0, 80);

    TNFe lida;
    ler(lida, prefixado);
    EXPECT_EQ(lida.infNFe.Id, nota.infNFe.Id);
    EXPECT_EQ(lida.Det.Count(), nota.Det.Count());
    EXPECT_EQ(lida.procNFe.nProt, "135250000000001");
    // The prefix is not kept in the model: the note is written back with the unprefixed names it
    // started from.
    EXPECT_EQ(escreverNota(lida), xml);

    // A distribution document without its note is refused.
    EXPECT_EQ(erroAoLer("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"></nfeProc>"),
              "Arquivo xml incorreto.");
    // Here the note element exists but is empty, without infNFe inside, and is refused just like a
    // missing one.
    EXPECT_EQ(erroAoLer("<x:nfeProc xmlns:x=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><x:NFe/>"
                        "</x:nfeProc>"),
              "Arquivo xml incorreto.");
}
