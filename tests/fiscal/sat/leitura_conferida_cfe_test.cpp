// A CF-e whose shape was checked before it is read (the device's document, checked whole by the
// component): the reading that takes that check for its own must end exactly as the reading that
// checks its text again, accepted with the same document or refused with the same message, for
// every text a device can return. The texts: the samples with every kind of head and tail (blanks
// of XML and of Unicode, NULs, a byte order mark, declarations of every sort, comments and
// instructions), bodies spoilt in the ways a parser tells apart, and damaged copies.

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/sat/document/cfe.h"
#include "fiscal/sat/document/texto_sat.h"
#include "support/arquivos_sat.h"
#include "support/entradas_mutadas.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Leitura
{
    bool lido = false;
    bool conversao = false;
    QString mensagem;
    QString documento;
    QString texto;
};

template <typename Ler> Leitura ler(const Ler& f)
{
    Leitura r;
    cfe::TCFe c;
    try {
        f(c);
        r.lido = true;
        r.texto = c.XMLOriginal();
        r.documento = c.GerarXML(false);
    } catch (const EConvertError& e) {
        r.conversao = true;
        r.mensagem = e.Mensagem();
    } catch (const EZEDiException& e) {
        r.mensagem = e.Mensagem();
    }
    return r;
}

// The body of a sample: the text after its declaration.
QString corpo(const char* amostra)
{
    const QString t = LerGoldenSat(amostra);
    return t.startsWith(QStringLiteral("<?xml")) ? t.mid(t.indexOf(QStringLiteral("?>")) + 2) : t;
}

class LeituraConferida : public ::testing::Test
{
protected:
    // The device's text as the component takes it (a declaration in front when it has none), read
    // both ways; the check is the component's: the text trimmed and without the NULs after it.
    void comparar(const QString& devolvido, const std::string& caso)
    {
        const QString xml = QStringView(devolvido).trimmed().startsWith(u"<?xml")
                                ? devolvido
                                : cfe::kDeclaracaoUTF8 + devolvido;
        QStringView conferido = QStringView(xml).trimmed();
        while (conferido.endsWith(QChar(0)))
            conferido.chop(1);
        QString erro;
        const FormaXml forma = ConferirFormaXmlDoTexto(conferido, "CFe", "infCFe", erro);
        const Leitura antes = ler([&](cfe::TCFe& c) { c.SetXMLString(xml); });
        const Leitura agora = ler([&](cfe::TCFe& c) { c.SetXMLString(xml, conferido, forma); });
        ++casos;
        if (forma.lido && xml.startsWith(cfe::kDeclaracaoUTF8))
            ++conferidosComDeclaracao;
        if (antes.lido)
            ++lidos;
        EXPECT_EQ(agora.lido, antes.lido) << caso << ": " << antes.mensagem.toStdString();
        EXPECT_EQ(agora.conversao, antes.conversao) << caso;
        EXPECT_EQ(agora.mensagem, antes.mensagem) << caso;
        EXPECT_EQ(agora.texto, antes.texto) << caso;
        EXPECT_EQ(agora.documento, antes.documento) << caso;
    }

    int casos = 0;
    int conferidosComDeclaracao = 0;
    int lidos = 0;
};

TEST_F(LeituraConferida, EndsAsTheReadingThatChecksAgainWhateverSurroundsTheDocument)
{
    const QString declaracao = cfe::kDeclaracaoUTF8;
    const std::vector<std::pair<const char*, QString>> cabecas = {
        {"nada", QString()},
        {"declaração", declaracao},
        {"declaração e linha", declaracao + QStringLiteral("\n")},
        {"declaração e brancos", declaracao + QStringLiteral("\r\n \t ")},
        {"declaração e marca de ordem", declaracao + QChar(0xFEFF)},
        {"declaração e espaço duro", declaracao + QChar(0xA0)},
        {"declaração e tabulação vertical", declaracao + QStringLiteral("\v")},
        {"brancos e declaração", QStringLiteral("\r\n  ") + declaracao},
        {"marca de ordem e declaração", QChar(0xFEFF) + declaracao},
        {"outra declaração", QStringLiteral("<?xml version=\"1.0\"?>")},
        {"declaração latin-1", QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")},
        {"declaração isolada",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")},
        {"declaração 1.1", QStringLiteral("<?xml version=\"1.1\" encoding=\"UTF-8\"?>")},
        {"declaração com aspas simples", QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>")},
        {"declaração sem fim", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"")},
        {"duas declarações", declaracao + declaracao},
        {"declaração e folha de estilo", declaracao + QStringLiteral("<?xml-stylesheet href=\"a.xsl\"?>")},
        {"declaração e instrução", declaracao + QStringLiteral("<?zefra x?>")},
        {"declaração e comentário", declaracao + QStringLiteral("<!-- c -->\n")},
        {"declaração e DOCTYPE", declaracao + QStringLiteral("<!DOCTYPE CFe>")},
        {"declaração e DOCTYPE com entidade",
         declaracao + QStringLiteral("<!DOCTYPE CFe [<!ENTITY e \"x\">]>")},
        {"instrução sem declaração", QStringLiteral("<?zefra x?>")},
        {"comentário sem declaração", QStringLiteral("<!-- c -->")},
        {"brancos sem declaração", QStringLiteral("\n\t ")},
        {"marca de ordem sem declaração", QString(QChar(0xFEFF))},
    };
    const std::vector<std::pair<const char*, QString>> caudas = {
        {"nada", QString()},
        {"linha", QStringLiteral("\n")},
        {"brancos", QStringLiteral(" \t\r\n")},
        {"NULs", QString(2, QChar(0))},
        {"linha e NULs", QStringLiteral("\r\n") + QString(2, QChar(0))},
        {"NUL e linha", QString(QChar(0)) + QStringLiteral("\n")},
        {"espaço duro", QString(QChar(0xA0))},
        {"separador de linha", QString(QChar(0x2028))},
        {"próxima linha", QString(QChar(0x85))},
        {"avanço de página", QStringLiteral("\f")},
        {"tabulação vertical e linha", QStringLiteral("\v\n")},
        {"marca de ordem", QString(QChar(0xFEFF))},
        {"letra", QStringLiteral("x")},
        {"comentário", QStringLiteral("<!-- c -->")},
        {"instrução", QStringLiteral("<?zefra x?>")},
        {"declaração", QStringLiteral("\n") + declaracao},
        {"outra raiz", QStringLiteral("<CFe/>")},
        {"fecho a mais", QStringLiteral("</CFe>")},
    };
    for (const char* amostra : {"cfe_autorizado.xml", "cfe_completo.xml", "venda_dados_entrada.xml"}) {
        const QString c = corpo(amostra);
        ASSERT_FALSE(c.isEmpty()) << amostra;
        const QString primeiroTexto = QStringLiteral("<xNome>");
        const std::vector<std::pair<const char*, QString>> corpos = {
            {"inteiro", c},
            {"pela metade", c.left(c.size() / 2)},
            {"sem o fim", c.left(c.lastIndexOf(QStringLiteral("</CFe>")))},
            {"raiz com prefixo",
             QString(c)
                 .replace(QStringLiteral("<CFe>"), QStringLiteral("<a:CFe xmlns:a=\"urn:a\">"))
                 .replace(QStringLiteral("</CFe>"), QStringLiteral("</a:CFe>"))},
            {"raiz com prefixo solto", QString(c)
                                           .replace(QStringLiteral("<CFe>"), QStringLiteral("<a:CFe>"))
                                           .replace(QStringLiteral("</CFe>"), QStringLiteral("</a:CFe>"))},
            {"sem o grupo de informações",
             QString(c).replace(QStringLiteral("infCFe"), QStringLiteral("infCFx"))},
            {"outra raiz", QString(c).replace(QStringLiteral("CFe>"), QStringLiteral("CFeCanc>"))},
            {"entidade não declarada",
             QString(c).replace(primeiroTexto, primeiroTexto + QStringLiteral("&zefra;"))},
            {"entidades",
             QString(c).replace(primeiroTexto, primeiroTexto + QStringLiteral("A &amp; B &#233; &lt;"))},
            {"CDATA", QString(c).replace(primeiroTexto, primeiroTexto + QStringLiteral("<![CDATA[<x>]]>"))},
            {"NUL dentro", QString(c).replace(primeiroTexto, primeiroTexto + QChar(0))},
            {"controle dentro", QString(c).replace(primeiroTexto, primeiroTexto + QChar(0x1))},
            // What starts as a declaration inside the text, closed by a "?>" further on: removed
            // with all between, it leaves the comment unclosed.
            {"declaração num comentário",
             QString(c)
                 .replace(QStringLiteral("<CFe>"), QStringLiteral("<CFe><!-- <?xml -->"))
                 .replace(primeiroTexto, primeiroTexto + QStringLiteral("?>"))},
            {"declaração num comentário sem fim",
             QString(c).replace(QStringLiteral("<CFe>"), QStringLiteral("<CFe><!-- <?xml -->"))},
            {"declaração dentro",
             QString(c).replace(QStringLiteral("<CFe>"), QStringLiteral("<CFe>") + declaracao)},
            {"só a raiz", QStringLiteral("<CFe/>")},
            {"raiz e grupo", QStringLiteral("<CFe><infCFe/></CFe>")},
            {"grupo mais fundo", QStringLiteral("<CFe><x><infCFe/></x></CFe>")},
            {"não é XML", QStringLiteral("Emitido com sucesso")},
            {"vazio", QString()},
        };
        for (const auto& [nomeCabeca, cabeca] : cabecas)
            for (const auto& [nomeCorpo, b] : corpos)
                for (const auto& [nomeCauda, cauda] : caudas)
                    comparar(cabeca + b + cauda, std::string(amostra) + ", " + nomeCabeca + " + " +
                                                     nomeCorpo + " + " + nomeCauda);
    }
    // The texts that went by the check already made: most of those read whole.
    EXPECT_GT(conferidosComDeclaracao, casos / 10);
    EXPECT_GT(lidos, casos / 20);
}

TEST_F(LeituraConferida, EndsAsTheReadingThatChecksAgainForDamagedDocuments)
{
    for (const char* amostra : {"cfe_autorizado.xml", "cfe_completo.xml", "venda_dados_entrada.xml"}) {
        // As the device's library writes it: the declaration on a line of its own, a line after.
        EntradasMutadas entradas(
            (cfe::kDeclaracaoUTF8 + QStringLiteral("\n") + corpo(amostra) + QStringLiteral("\n")).toUtf8(),
            20240305u);
        for (int n = 0; n < 2000; ++n)
            comparar(cfe::TextoDosBytes(entradas.proxima()), std::string(amostra) + " #" + std::to_string(n));
    }
    // Most damage spoils the XML; some hundreds of copies still go by the check already made.
    EXPECT_GT(conferidosComDeclaracao, casos / 40);
}

} // namespace
