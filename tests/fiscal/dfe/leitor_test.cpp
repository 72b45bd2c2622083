#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/leitor.h"
#include "support/qt_printers.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

const char* kNota =
    "<NFe><infNFe Id='NFe123' versao=\"4.00\"><ide><cNF>00001234</cNF><dhEmi>2024-03-05T10:11:12-03:00"
    "</dhEmi></ide><det nItem=\"1\"><prod><xProd>Dipirona &amp; cia &eacute;</xProd></prod></det>"
    "<det nItem=\"2\"><prod><xprod>Soro</xprod><vProd moeda=\"BRL\">12.50</vProd></prod></det>"
    "<total><vNF>1234</vNF></total></infNFe></NFe>";

TEST(Leitor, ExtraiOcorrenciaEAtributos)
{
    TLeitor l;
    l.Arquivo = kNota;
    ASSERT_FALSE(l.rExtrai(1, "infNFe").isEmpty());
    EXPECT_EQ(l.rAtributo("Id"), "NFe123");
    EXPECT_EQ(l.rAtributo("versao"), "4.00");
    EXPECT_EQ(l.rExtrai(2, "det", "", 2), l.Grupo);
    EXPECT_TRUE(l.Grupo.startsWith("<det nItem=\"2\">"));
    EXPECT_TRUE(l.Grupo.endsWith("</det>"));
    // Field tags ignore case; a field with attributes reads after its opening tag.
    EXPECT_EQ(l.rCampo(ctTexto, "xProd").toString(), "Soro");
    EXPECT_DOUBLE_EQ(l.rCampo(ctDec2, "vProd").toDouble(), 12.5);
    EXPECT_EQ(l.rCampo(ctTexto, "cEAN").toString(), "");
    EXPECT_DOUBLE_EQ(l.rCampo(ctDec2, "vDesc").toDouble(), 0.0);
    // A stop tag that comes first makes the field absent.
    EXPECT_EQ(l.rCampo(ctTexto, "vProd", "xprod").toString(), "");
}

TEST(Leitor, ConverteOsTipos)
{
    TLeitor l;
    l.Arquivo = kNota;
    l.rExtrai(1, "infNFe");
    EXPECT_EQ(l.rCampo(ctInteiro, "cNF").toLongLong(), 1234);
    EXPECT_EQ(l.rCampo(ctDataHora, "dhEmi").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    EXPECT_EQ(l.rCampo(ctTexto, "xProd").toString(), "Dipirona & cia é");
    l.FloatIsIntString = true;
    EXPECT_DOUBLE_EQ(l.rCampo(ctDec2, "vNF").toDouble(), 12.34);
    l.Grupo = "<v>5</v>";
    EXPECT_DOUBLE_EQ(l.rCampo(ctDec2, "v").toDouble(), 0.05);
    EXPECT_THROW(l.rCampo(ctLogico, "v"), EZEDiException);
    l.Grupo = "<d>31/02/2024</d>";
    EXPECT_THROW(l.rCampo(ctDataBR, "d"), EConvertError);
    l.Grupo = "<d>05/03/2024 08:09:10</d>";
    EXPECT_EQ(l.rCampo(ctDataHora, "d").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10)));
}

// A group named by a prefix ends at a closing tag that carries it: the group is cut through that
// tag's ">", with the name after the prefix.
TEST(Leitor, GrupoDePrefixoTerminaNoFimDaTagDeFechamento)
{
    TLeitor l;
    l.Arquivo = "<ret><soap:Body><cStat>100</cStat></soap:Body><soap:Header/></ret>";
    EXPECT_EQ(l.rExtrai(1, "soap"), "<soap:Body><cStat>100</cStat></soap:Body>");
    EXPECT_EQ(l.Grupo, "<soap:Body><cStat>100</cStat></soap:Body>");
    EXPECT_EQ(l.rExtrai(2, "cStat"), "<cStat>100</cStat>");
    l.Arquivo = "<a><ns:x><ns:y>1</ns:y></ns:x></a>";
    EXPECT_EQ(l.rExtrai(1, "ns:x"), "<ns:x><ns:y>1</ns:y></ns:x>");
    EXPECT_EQ(l.rExtrai(1, "ns"), "<ns:x><ns:y>1</ns:y>");
}

// A field's tags are compared with each character of the group upper-cased on its own: case never
// matters, a letter that upper-cases to ASCII ("ı", "ſ") meets its capital, accented text around
// the tags keeps every position, and a stop tag or a closing tag before the field leaves it
// absent.
TEST(Leitor, CampoProcuradoSemDistinguirCaixa)
{
    const struct
    {
        const char* grupo;
        const char* tag;
        const char* parada;
        const char* lido;
    } casos[] = {
        {"<prod><XPROD>Soro</XPROD></prod>", "xProd", "", "Soro"},
        {"<prod><xProd>Soro</XPROD></prod>", "XPROD", "", "Soro"},
        {"<prod><xprod> Soro </xprod></prod>", " xProd ", "", "Soro"},
        {"<a><ıd>1</ıd></a>", "ID", "", "1"},
        {"<a><cſt>2</cſt></a>", "cst", "", "2"},
        {"<a><xNome>Açaí São João</xNome><xFant>Ótica</xFant></a>", "xFant", "", "Ótica"},
        {"<a><xCampo>é</xCampo><vItem moeda=\"R$\" x='1'>7.5</vItem></a>", "vItem", "", "7.5"},
        {"<a><vItemX>1</vItemX><vItem>2</vItem></a>", "vItem", "", "2"},
        {"<a><b>ç</b><c>x</c><d>é</d><ſerie>9</ſERIE></a>", "Serie", "", "9"},
        {"<a><b>ç</b><c>x</c><d>é</d><e>1</e><f>2</f><g>3</g><h x='<'>4</h></a>", "h", "", "4"},
        {"<a><v>1</v><w>2</w></a>", "w", "v", ""},
        {"<a><v>1</v><w>2</w></a>", "v", "w", "1"},
        {"<a><v>1</v><w>2</w></a>", "v", "ausente", "1"},
        {"<a></v><v>1</v></a>", "v", "", ""},
        {"<a><v>1</a>", "v", "", ""},
        {"<a><v", "v", "", ""},
        {"<", "v", "", ""},
        {"", "v", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo);
        TLeitor l;
        l.Grupo = QString::fromUtf8(c.grupo);
        EXPECT_EQ(
            l.rCampo(ctTexto, QString::fromUtf8(c.tag), QString::fromUtf8(c.parada)).toString().toStdString(),
            c.lido);
    }
}

TEST(Leitor, GrupoAusenteENivelForaDosLimites)
{
    TLeitor l;
    l.Arquivo = kNota;
    EXPECT_EQ(l.rExtrai(1, "retorno"), "");
    EXPECT_EQ(l.Grupo, "");
    EXPECT_THROW(l.rExtrai(11, "NFe"), EZEDiException);
    l.Grupo = "<x a=\"\" b=\"&lt;1&#x41;\">";
    EXPECT_EQ(l.rAtributo("a"), "");
    EXPECT_EQ(l.rAtributo("b"), "<1A");
    EXPECT_EQ(l.rAtributo(" "), "");
}

// An attribute's references are read once: what one gives is text, never the start of another.
TEST(Leitor, AtributoDecodificadoUmaSoVez)
{
    const struct
    {
        const char* escrito;
        const char* lido;
    } casos[] = {
        {"A &amp;lt; B", "A &lt; B"},
        {"&amp;amp;", "&amp;"},
        {"&amp;#x41;", "&#x41;"},
        {"&#x26;#x41;", "&#x41;"},
        {"&#x26;quot;", "&quot;"},
        {"R&amp;D &quot;1&quot; &#39;2&#39; &lt;3&gt;", "R&D \"1\" '2' <3>"},
        {"&#xE9;&#xe7; &eacute; &#XE7;", "éç &eacute; &#XE7;"},
        {"<![CDATA[&amp;]]>", "&amp;"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        TLeitor l;
        l.Grupo = QStringLiteral("<emit xNome='") + QString::fromUtf8(c.escrito) + "'>";
        EXPECT_EQ(l.rAtributo("xNome").toStdString(), c.lido);
    }
}

} // namespace
