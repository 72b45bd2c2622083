/*
 * Exercises writing, searching and reading small XML documents, mostly by exact expected text. The
 * writer tests build nodes with AddNode and check their text together with the alerts gathered in
 * the writer. The reading tests load text or bytes into a document, then look up children and
 * convert them to typed values. The signature round trip joins both directions, parsing what the
 * writer produced. Each test builds its own objects, so their order does not matter.
 */
#include "fiscal/dfe/assinatura.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/xml_reader.h"
#include "fiscal/dfe/xml_writer.h"
#include "support/qt_printers.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A writer of one small document, enough to drive the base.
class EscritorTeste : public TZEDiXmlWriter
{
public:
    // Generates nothing, because the tests call AddNode and its relatives directly.
    bool GerarXml() override { return true; }

protected:
    std::unique_ptr<TZEDiXmlWriterOptions> CreateOptions() override
    {
        return std::make_unique<TZEDiXmlWriterOptions>();
    }
};

TEST(XmlWriter, CampoObrigatorioVazioTemInicioEFimSemDeclaracao)
{
    EscritorTeste w;
    auto raiz = w.CreateElement("infNFe");
    // The argument before the value is the minimum number of occurrences. With 1, an empty value
    // still yields the tag and raises an alert; with 0, as for xFant below, the tag vanishes
    // without one.
    raiz->AppendChild(w.AddNode(ctTexto, "C03", "xNome", 1, 60, 1, QString(), "Razão"));
    raiz->AppendChild(w.AddNode(ctTexto, "C04", "xFant", 1, 60, 0, QString()));
    // The last argument goes into the start tag as attribute text, and ctDec2 pads 10.5 to 10.50.
    raiz->AppendChild(w.AddNode(ctDec2, "W16", "vNF", 1, 15, 1, 10.5, "", true, "moeda=\"BRL\""));
    // The CRLF pair becomes a single semicolon. In the expected "&amp;;c" the first semicolon
    // closes the entity and the second stands for the line break.
    raiz->AppendChild(w.AddNode(ctTexto, "Z01", "infCpl", 1, 500, 1, "a < b &\r\nc"));
    // The tree now belongs to the document and raiz is empty, so every child has to be appended
    // before this.
    w.Documento().SetRoot(std::move(raiz));
    EXPECT_EQ(
        w.Documento().SaveToString(),
        "<infNFe><xNome></xNome><vNF moeda=\"BRL\">10.50</vNF><infCpl>a &lt; b &amp;;c</infCpl></infNFe>");
    // Fatal on failure, since first() below needs a non-empty list.
    ASSERT_EQ(w.ListaDeAlertas.size(), 1);
    // The DOM writer has no group path: the placeholder stays as written.
    EXPECT_EQ(w.ListaDeAlertas.first(), "TAG:%TAGNIVEL% ID:C03/xNome(Razão) - Nenhum valor informado.");
}

TEST(XmlWriter, DiferencasDoGeradorDeTexto)
{
    EscritorTeste w;
    // One character below the minimum passes; a compact date-time is left empty.
    auto a = w.AddNode(ctTexto, "C01", "UF", 2, 2, 1, "S");
    auto b = w.AddNode(ctDataHoraCompacta, "C02", "dh", 14, 14, 1, QDateTime::currentDateTime());
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty());
    EXPECT_EQ(a->GetContent(), "S");
    EXPECT_EQ(b->GetContent(), "");
    w.Opcoes().SomenteValidar = true;
    // "SP" fits the length of two, so the null comes from SomenteValidar and not from a rejected
    // value. With that option on, the result cannot be dereferenced.
    EXPECT_EQ(w.AddNode(ctTexto, "C01", "UF", 2, 2, 1, "SP"), nullptr);
}

TEST(XmlWriter, CNPJCPF)
{
    EscritorTeste w;
    // The masked text has 14 characters, as many as a bare CNPJ, so the choice of tag has to rest
    // on its 11 digits.
    EXPECT_EQ(w.AddNodeCNPJCPF("C02", "C02a", "529.982.247-25")->OuterXml(), "<CPF>52998224725</CPF>");
    // The check digits for this base would be 81, not 00. The node is written all the same and the
    // problem shows up only as an alert.
    EXPECT_EQ(w.AddNodeCNPJ("E02", "11222333000100", 1058, true)->OuterXml(), "<CNPJ>11222333000100</CNPJ>");
    ASSERT_EQ(w.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(w.ListaDeAlertas.first().contains("CNPJ(MF)) - Conteúdo inválido"));
}

TEST(XmlDocument, CDataGuardaSoOTextoDeDentro)
{
    TZEDiXmlDocument d("raiz");
    d.SaveFlags = sfNoDecl;
    // The CDATA markers are recognised inside the content: the text around them is dropped, and
    // the inner text is written without escaping.
    d.RootNode()->SetContent("antes<![CDATA[<b>1 & 2</b>]]>depois");
    EXPECT_EQ(d.SaveToString().trimmed(), "<raiz><![CDATA[<b>1 & 2</b>]]></raiz>");
}

// A text is read by its characters, bytes by the encoding their declaration names.
TEST(XmlDocument, TextoPelosCaracteresBytesPelaDeclaracao)
{
    // The accented letters take one byte in Latin-1 and two in UTF-8, so decoding with the wrong
    // one changes the name.
    const QString nome = QStringLiteral("Farmácia São João");
    const QString latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><xNome>" + nome + "</xNome>";
    const QString utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xNome>" + nome + "</xNome>";
    // The lambdas capture the strings above by reference, so this table must not outlive them.
    const struct
    {
        const char* caso;
        std::function<void(TZEDiXmlDocument&)> carregar;
    } casos[] = {
        {"text declared Latin-1", [&](TZEDiXmlDocument& d) { d.LoadFromXml(latin1); }},
        {"text declared UTF-8", [&](TZEDiXmlDocument& d) { d.LoadFromXml(utf8); }},
        {"Latin-1 bytes", [&](TZEDiXmlDocument& d) { d.LoadFromXml(latin1.toLatin1()); }},
        {"UTF-8 bytes", [&](TZEDiXmlDocument& d) { d.LoadFromXml(utf8.toUtf8()); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new document per case, so that a root left by an earlier load cannot satisfy the
        // checks.
        TZEDiXmlDocument d;
        c.carregar(d);
        ASSERT_NE(d.RootNode(), nullptr);
        EXPECT_EQ(d.RootNode()->GetContent().toStdString(), nome.toStdString());
    }
}

TEST(XmlDocument, ListasEBuscas)
{
    TZEDiXmlDocument d;
    d.LoadFromXml(
        QByteArray("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\">"
                   "<ide><cUF>35</cUF></ide></infNFe><ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/"
                   "xmldsig#\"/></NFe>"));
    TZEDiXmlNode* raiz = d.RootNode();
    ASSERT_NE(raiz, nullptr);
    // Only the root's own declaration counts; xmlns:ds sits on the child.
    EXPECT_EQ(raiz->NamespaceList().Count(), 1);
    EXPECT_EQ(raiz->ChildNodes().Find("Signature"), nullptr);
    ASSERT_NE(raiz->ChildNodes().FindAnyNs("Signature"), nullptr);
    EXPECT_EQ(raiz->ChildNodes().FindAnyNs("Signature")->GetName(), "ds:Signature");
    TZEDiXmlNode* inf = raiz->ChildNodes().Find("infNFe");
    ASSERT_NE(inf, nullptr);
    EXPECT_EQ(ObterConteudoAtributo(inf->AttributeList().GetItemByName("Id")), "NFe1");
    // Attribute names are case-sensitive, and an absent attribute reads as empty text.
    EXPECT_EQ(ObterConteudoAtributo(inf->AttributeList().GetItemByName("id")), "");
    inf->AddChild("novo")->SetContent("x");
    EXPECT_NE(inf->ChildNodes().Find("novo"), nullptr);
    EXPECT_EQ(inf->ChildNodes().FindAll("ide").size(), 1u);
}

TEST(XmlDocument, EntradaComDTDOuEntidadesERecusada)
{
    TZEDiXmlDocument d;
    // Well-formed, and b would expand to only 40 characters: the refusal does not depend on size.
    const QByteArray bomba =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
        "<r>&b;</r>";
    EXPECT_THROW(d.LoadFromXml(bomba), EZEDiXmlException);
    const QByteArray externa = "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>";
    EXPECT_THROW(d.LoadFromXml(externa), EZEDiXmlException);
    // Mismatched tags raise the same exception type as a refused DTD, so one handler covers both.
    EXPECT_THROW(d.LoadFromXml(QByteArray("<r><a></r>")), EZEDiXmlException);
}

TEST(XmlReader, ObterConteudoTagPorTipo)
{
    TZEDiXmlDocument d;
    d.LoadFromXml(QByteArray(
        "<r><n>-123</n><b>TRUE</b><v>1.234,56</v><d>2024-03-05T10:11:12-03:00</d>"
        "<br>05/03/2024</br><z>0000-00-00</z><h>10:11</h><cnpj><CPF>52998224725</CPF></cnpj></r>"));
    const auto& f = d.RootNode()->ChildNodes();
    // The integer conversion drops the sign: "-123" gives 123.
    EXPECT_EQ(ObterConteudoTag(f.Find("n"), ctInteiro).toLongLong(), 123);
    EXPECT_TRUE(ObterConteudoTag(f.Find("b"), ctLogico).toBool());
    // Brazilian notation: the dot groups thousands and the comma starts the decimals.
    EXPECT_DOUBLE_EQ(ObterConteudoTag(f.Find("v"), ctDec2).toDouble(), 1234.56);
    // The -03:00 offset is not applied; the clock time stays as written.
    EXPECT_EQ(ObterConteudoTag(f.Find("d"), ctDataHora).toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    EXPECT_EQ(ObterConteudoTag(f.Find("br"), ctDataBR).toDateTime().date(), QDate(2024, 3, 5));
    // A zeroed date gives 1899-12-30, day zero of Delphi's TDateTime, rather than an error.
    EXPECT_EQ(ObterConteudoTag(f.Find("z"), ctData).toDateTime().date(), QDate(1899, 12, 30));
    EXPECT_EQ(ObterConteudoTag(f.Find("h"), ctHora).toTime(), QTime(10, 11, 0));
    EXPECT_EQ(ObterConteudoTag(nullptr, ctTexto).toString(), "");
    // Takes the parent element and finds the CPF inside it.
    EXPECT_EQ(ObterCNPJCPF(f.Find("cnpj")), "52998224725");
    EXPECT_THROW(ObterConteudoTag(f.Find("n"), ctDataCompactaBR), EConvertError);
}

TEST(XmlReader, TipoAmbiente)
{
    bool ok = true;
    EXPECT_EQ(StrToTipoAmbiente(ok, "2"), taHomologacao);
    EXPECT_TRUE(ok);
    // An unknown code still returns taProducao, so a caller must look at ok before using the
    // result.
    EXPECT_EQ(StrToTipoAmbiente(ok, "3"), taProducao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TipoAmbienteToStr(taProducao), "1");
}

TEST(Signature, BlocoDoGeradorComValoresVazios)
{
    TSignature s;
    s.URI = "#NFe1";
    EXPECT_TRUE(s.GerarXML());
    const QString xml = s.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"));
    EXPECT_TRUE(xml.contains("<Reference URI=\"#NFe1\">"));
    EXPECT_TRUE(xml.contains("<DigestValue></DigestValue>"));
    EXPECT_TRUE(xml.endsWith("<X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>"));
}

TEST(Signature, EscreverELerPeloDOM)
{
    TSignature s;
    s.URI = "#NFe1";
    // The values differ from one another, so fields swapped in writing or reading would be
    // noticed.
    s.DigestValue = "ZGln";
    s.SignatureValue = "c2ln";
    s.X509Certificate = "Y2VydA==";
    EscritorTeste w;
    auto no = w.GerarSignature(s);
    TZEDiXmlDocument d;
    d.LoadFromXml(no->OuterXml());
    TSignature lida;
    LerSignature(d.RootNode(), lida);
    EXPECT_EQ(lida.URI, s.URI);
    EXPECT_EQ(lida.DigestValue, s.DigestValue);
    EXPECT_EQ(lida.SignatureValue, s.SignatureValue);
    EXPECT_EQ(lida.X509Certificate, s.X509Certificate);
}

} // namespace
