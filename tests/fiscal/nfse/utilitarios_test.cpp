#include "fiscal/nfse/engine/arquivos_lidos.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/engine/xsd_dataset.h"
#include "nfse_teste.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <atomic>
#include <libxml/xpath.h>
#include <thread>

namespace {

struct CasoTexto
{
    const char* nome;
    QString (*rotina)(const QString&);
    const char* entrada;
    const char* esperado;
};

QString extraAtual(const QString& t)
{
    return ObterParametroExtra(t, "LOGIN", false);
}

const CasoTexto kCasosTexto[] = {
    {"escapa os cinco", EscaparTextoXml, "a<b & 'c'", "a&lt;b &amp; &apos;c&apos;"},
    {"desescapa os cinco", DesescaparTextoXml, "a&lt;b &amp; &apos;c&apos; &quot;", "a<b & 'c' \""},
    // What one entity yields is never decoded again.
    {"desescapa uma vez só", DesescaparTextoXml, "&amp;bull;", "&bull;"},
    {"bullet", DesescaparTextoXml, "&bull;", "\u2022"},
    {"conteúdo CDATA", ExtrairConteudoEscapado, "<r><![CDATA[<Lote/>]]></r>", "<Lote/>"},
    {"conteúdo escapado", ExtrairConteudoEscapado, "<x>&lt;Lote/&gt;</x>", "<Lote/>"},
    {"sem conteúdo escapado", ExtrairConteudoEscapado, "<x>1</x>", "<x>1</x>"},
    {"entidades numéricas e nomeadas", DecodificarEntidadesNFSe, "&#65;&amp;&nbsp;&quot;", "A& \""},
    // An unknown "&" keeps the rest of the text.
    {"e comercial desconhecido", DecodificarEntidadesNFSe, "Silva &x Filhos &lt;", "Silva &x Filhos <"},
    // A number that names no character XML allows stays as written: as NUL it would spoil the reply.
    {"referência que não é caractere", DecodificarEntidadesNFSe, "A&#0;B&#99999999999;C&#55296;D&#13;",
     "A&#0;B&#99999999999;C&#55296;D\r"},
    {"extra com blanks", extraAtual, "Login=ab c;Senha=", "ab c"},
    {"nome de arquivo", NomeArquivoSeguroNFSe, "../12/34 a", ".._12_34_a"},
    {"nome de arquivo só pontos", NomeArquivoSeguroNFSe, "..", "__"},
    {"linhas ajustadas", RemoverQuebrasDeLinhaXml, "<a>\r\n  texto\r\n  continua\n</a>",
     "<a> texto continua</a>"},
    // Each line ended by CR LF: a text ending in a line break has no empty line after it, an empty
    // text no line at all.
    {"linhas de um xml", AjustarLinhasXml, "<a>\n  texto\n</a>\n", "<a>\r\n texto\r\n</a>\r\n"},
    {"linha em branco mantida", AjustarLinhasXml, "<a>\n\n</a>", "<a>\r\n\r\n</a>\r\n"},
    {"texto vazio sem linhas", AjustarLinhasXml, "", ""},
};

class TextoNFSeTest : public ::testing::TestWithParam<CasoTexto>
{
};

} // namespace

TEST_P(TextoNFSeTest, ConverteComoARegraDiz)
{
    const CasoTexto& c = GetParam();
    EXPECT_EQ(c.rotina(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Rotinas, TextoNFSeTest, ::testing::ValuesIn(kCasosTexto));

TEST(UtilitariosNFSeTest, DatasDosProvedores)
{
    struct Caso
    {
        const char* texto;
        QDateTime esperado;
    };
    const Caso casos[] = {
        {"2012-05-01T10:11:12.05-03:00", QDateTime(QDate(2012, 5, 1), QTime(10, 11, 12, 50))},
        {"01/05/2012 10:11:12", QDateTime(QDate(2012, 5, 1), QTime(10, 11, 12))},
        {"2012-05-01T10:11:12.9876Z", QDateTime(QDate(2012, 5, 1), QTime(10, 11, 12, 987))},
        // A full xsd:dateTime of 27 characters (seven digits of fraction, the form the message
        // itself shows; or a shorter fraction with a zone) is read as it stands, never taken apart
        // by position.
        {"2012-05-01T10:11:12.1234567", QDateTime(QDate(2012, 5, 1), QTime(10, 11, 12, 123))},
        {"-2012-05-01T23:59:58.5000000", QDateTime(QDate(2012, 5, 1), QTime(23, 59, 58, 500))},
        {"2012-05-01T10:11:12.1-03:00", QDateTime(QDate(2012, 5, 1), QTime(10, 11, 12, 100))},
        {"2012-05-01T10:11:12.123456Z", QDateTime(QDate(2012, 5, 1), QTime(10, 11, 12, 123))},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConverterXsdDateTime(c.texto), c.esperado) << c.texto;
    // A year no date and time can hold is refused, never answered as an invalid date.
    for (const char* ruim : {"", "2012-13-40T10:11:12", "999999999-09-09T10:00:00"})
        EXPECT_THROW(ConverterXsdDateTime(ruim), EznNFSeException) << ruim;
}

// A provider's number has "." or "," as its decimal point and never a thousands separator: "1,234"
// is one and a bit, never a thousand times that.
TEST(UtilitariosNFSeTest, NumerosDosProvedores)
{
    const std::pair<const char*, double> lidos[] = {
        {"1234.5", 1234.5}, {"12,5", 12.5}, {"1,234", 1.234}, {" 0.01 ", 0.01}, {"-3.75", -3.75},
    };
    for (const auto& [texto, valor] : lidos)
        EXPECT_DOUBLE_EQ(XmlParaFloat(texto), valor) << texto;
    for (const char* ruim : {"", "abc", "1.234,56", "1,234,567", "1.234.567"})
        EXPECT_THROW(XmlParaFloat(ruim), EznNFSeException) << ruim;
    EXPECT_EQ(FloatParaXml(1234.5), "1234.50");
    EXPECT_EQ(FloatParaXml(1234567.891), "1234567.89");
}

TEST(UtilitariosNFSeTest, ParametrosCidadesECompletar)
{
    EXPECT_THROW(ObterParametroExtra("Login=a;Senha=", "Senha", true), EznNFSeCheckParams);
    EXPECT_EQ(CompletarString("123", 6, '0', true), "000123");
    EXPECT_EQ(CompletarString("123", 2, '0', true), "123");
    EXPECT_NO_THROW(VerificarMetodoCompativel("curitiba"));
    try {
        VerificarMetodoCompativel("TOLEDO");
        FAIL();
    } catch (const EznNFSeException& e) {
        EXPECT_EQ(e.Mensagem(),
                  "O método utilizado não é compatível com TOLEDO. Favor utilizar o componente ProxyNFSe "
                  "ou Comandos.");
    }
    EXPECT_EQ(AjustarDocumentoFortaleza("FORTALEZA", "12345678901"), "CPF12345678901");
    EXPECT_EQ(AjustarDocumentoFortaleza("fortaleza", "12345678901"), "12345678901");
}

// A TX2 is a file's path or the text itself: a text whose values name a ".txt" or ".tx2" file (a
// service described as "conforme contrato.txt") is still the text, never a path to look for.
TEST(UtilitariosNFSeTest, Tx2ComoTextoOuComoCaminho)
{
    const QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("nota.tx2");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("formato=tx2\r\nINCLUIR\r\n");
    f.close();
    struct Caso
    {
        const char* nome;
        QString entrada;
        const char* recusa; // empty: accepted
    };
    const Caso casos[] = {
        {"arquivo que existe", arquivo, ""},
        {"texto", "formato=tx2\r\nINCLUIR\r\nDiscriminacaoServico=Banho\r\n", ""},
        {"texto que cita um .txt", "formato=tx2\r\nINCLUIR\r\nDiscriminacaoServico=conforme contrato.txt\r\n",
         ""},
        {"texto que cita um .tx2", "formato=tx2\nEmailTomador=a@b.tx2\n", ""},
        {"arquivo que não existe", pasta.filePath("falta.tx2"), "Arquivo TX2 não foi encontrado no caminho"},
        {"texto sem formato", "INCLUIR\r\nSALVAR\r\n", "Conteúdo do Tx2 informado inválido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            EXPECT_TRUE(ValidarTx2(c.entrada));
            EXPECT_STREQ(c.recusa, "");
        } catch (const EznNFSeException& e) {
            EXPECT_NE(QString::fromUtf8(c.recusa), QString());
            EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8(c.recusa))) << e.Mensagem().toStdString();
        }
    }
}

TEST(UtilitariosNFSeTest, XmlDeForaNaoCarregaEntidadesNemDtd)
{
    // A document that declares entities would expand or fetch them: it is refused.
    EXPECT_FALSE(XmlBemFormado("<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>"));
    EXPECT_TRUE(XmlBemFormado("<a>1</a>"));
    EXPECT_THROW(TznXPath("<a>"), std::runtime_error);
    QString valor;
    EXPECT_FALSE(ObterValorXPath("<a", "//a", valor));
    EXPECT_EQ(ExtrairCorpoSoap("nada"), "nada");
}

// Only a text whose bytes read as its characters do may be read once for the schema check: one
// that names another encoding, or whose declaration cannot be read plainly, is read both ways.
TEST(UtilitariosNFSeTest, SoOTextoEmUtf8ELidoUmaVezSo)
{
    const struct
    {
        const char* texto;
        bool umaVez;
    } casos[] = {
        {"<a/>", true},
        {"<?xml version=\"1.0\"?><a/>", true},
        {"<?xml version='1.0' encoding='utf-8'?><a/>", true},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding = \"UTF-8\" ?><a/>", true},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\xA7</a>", false},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>", false},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", false},
        {"<?xml version=\"1.0\" encoding=\"UTF-8X\"?><a/>", false},
        {"<?xml version=\"1.0\" encoding=UTF-8?><a/>", false},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DeclaraUtf8OuNada(QByteArray(c.texto)), c.umaVez) << c.texto;
}

// A reply held as text keeps its accents whatever encoding its declaration still names (the text
// was decoded once already); the file's bytes follow their declaration.
TEST(UtilitariosNFSeTest, RespostaEmTextoGuardaOsAcentos)
{
    const QString corpo = QStringLiteral("<Resposta><Descricao>Serviço não prestado</Descricao></Resposta>");
    const struct
    {
        const char* caso;
        QString texto;
    } textos[] = {
        {"sem declaração", corpo},
        {"declarada UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo},
        {"declarada ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo},
    };
    for (const auto& t : textos) {
        SCOPED_TRACE(t.caso);
        TznXPath doc(t.texto);
        ASSERT_TRUE(doc.SelectNode("//Descricao"));
        EXPECT_EQ(ValorDoNo(doc.GetNode()), QStringLiteral("Serviço não prestado"));
        EXPECT_TRUE(doc.GetXML().contains(QStringLiteral("Serviço não prestado")));
    }
    TznXPath bytes;
    bytes.LoadXML(
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Descricao>Servi\xe7o</Descricao>"));
    ASSERT_TRUE(bytes.SelectNode("//Descricao"));
    EXPECT_EQ(ValorDoNo(bytes.GetNode()), QStringLiteral("Serviço"));
}

// The selections by local name are answered by a walk of the tree: the same nodes, in the same
// order, as libxml2's own XPath gives, on a document with namespaces, nesting, both attribute
// spellings and a namespaced attribute.
TEST(UtilitariosNFSeTest, SelecaoPorNomeLocalIgualAoXPath)
{
    const QString xml = QStringLiteral(
        "<l:Lote xmlns:l=\"urn:l\" xmlns:x=\"urn:x\" Id=\"L\"><Rps><InfRps Id=\"a\" id=\"b\"/></Rps>"
        "<x:InfRps x:Id=\"c\" id=\"d\"><InfRps Id=\"e\"/></x:InfRps><InfRpsX Id=\"f\"/>"
        "<InfRps/></l:Lote>");
    const char* expressoes[] = {
        "//*[local-name()=\"InfRps\"]",
        "//*[local-name()='InfRps']/@Id|//*[local-name()='InfRps']/@id",
        "//*[local-name()=\"InfRps\"]/@id|//*[local-name()=\"InfRps\"]/@Id",
        "//*[local-name()=\"Lote\"]/@Id",
        "//*[local-name()=\"Nada\"]",
        // Not of the simple form: left to the XPath engine, same answer all the same.
        "//*[local-name()=\"InfRps\"]/@Id|//*[local-name()=\"Rps\"]",
    };
    const TznXPath doc(xml);
    for (const char* e : expressoes) {
        SCOPED_TRACE(e);
        std::vector<xmlNode*> esperado;
        std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(
            xmlXPathNewContext(doc.Documento()), xmlXPathFreeContext);
        std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> obj(
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(e), ctx.get()), xmlXPathFreeObject);
        ASSERT_TRUE(obj && obj->nodesetval);
        for (int i = 0; i < obj->nodesetval->nodeNr; ++i)
            esperado.push_back(obj->nodesetval->nodeTab[i]);
        EXPECT_EQ(doc.Selecionar(QString::fromUtf8(e)), esperado);
    }
    QStringList ids;
    for (xmlNode* n : doc.Selecionar("//*[local-name()=\"InfRps\"]/@Id|//*[local-name()=\"InfRps\"]/@id"))
        ids << ValorDoNo(n);
    EXPECT_EQ(ids.join(','), "a,b,d,e");
}

class ArquivosNFSeTest : public NFSeTeste
{
};

TEST_F(ArquivosNFSeTest, ExcecoesDaFamiliaDeixamUmaLinhaNoLog)
{
    const QString log = Caminho("nfse_exception.log");
    EXPECT_THROW(Lancar<EznNFSeCheckParams>("Parâmetro \"X\" não possui valor"), EznNFSeCheckParams);
    EXPECT_EQ(Ler(log).count('\n'), 1);
    EXPECT_TRUE(Ler(log).contains("EznNFSeCheckParams : Parâmetro \"X\" não possui valor"))
        << Ler(log).toStdString();
    // Built plainly, no line.
    EXPECT_THROW(throw EznXSDException("x"), EznXSDException);
    EXPECT_EQ(Ler(log).count('\n'), 1);
    try {
        try {
            throw std::runtime_error("falhou");
        } catch (...) {
            EznException::VerificarExcecao();
        }
        FAIL();
    } catch (const EznNFSeUnknownException& e) {
        EXPECT_EQ(e.Mensagem(), "Ocorreu um erro inesperado: falhou");
    }
    EXPECT_EQ(Ler(log).count('\n'), 2);
    // A folder that does not exist yet is made before the line goes in.
    DefinirDiretorioLogErroAtual(Caminho("novo/erros"));
    EXPECT_THROW(Lancar<EznNFSeException>("x"), EznNFSeException);
    EXPECT_EQ(Ler(Caminho("novo/erros/nfse_exception.log")).count('\n'), 1);
}

TEST_F(ArquivosNFSeTest, LocalizaArquivoPelaCidadeLayoutECustom)
{
    Escrever("Esquemas/GINFES/Mapping.txt", "a");
    const QString esquemas = Caminho("Esquemas");
    const QString templates = Caminho("Templates");
    EXPECT_EQ(LocalizarArquivoNFSe(templates, esquemas, "ITU", "GINFES", "Mapping.txt", taEsquema),
              Caminho("Esquemas/GINFES/Mapping.txt"));
    Escrever("Esquemas/GINFES/MappingCustom.txt", "b");
    EXPECT_EQ(LocalizarArquivoNFSe(templates, esquemas, "ITU", "GINFES", "Mapping.txt", taEsquema),
              Caminho("Esquemas/GINFES/MappingCustom.txt"));
    Escrever("Esquemas/ITU/Mapping.txt", "c");
    EXPECT_EQ(LocalizarArquivoNFSe(templates, esquemas, "ITU", "GINFES", "Mapping.txt", taEsquema),
              Caminho("Esquemas/ITU/Mapping.txt"));
    try {
        LocalizarArquivoNFSe(templates, esquemas, "ITU", "GINFES", "Nada.xml", taTemplate);
        FAIL();
    } catch (const EznNFSeFileNotFoundException& e) {
        EXPECT_EQ(e.Mensagem(), "Arquivo de template não encontrado: \"Nada.xml\"");
    }
    // A collection or city name never climbs out of the folders.
    EXPECT_THROW(LocalizarArquivoNFSe(templates, esquemas, "..", "../..", "Mapping.txt", taEsquema),
                 EznNFSeFileNotFoundException);
}

TEST_F(ArquivosNFSeTest, ValidacaoDeEsquemaListaTodosOsErros)
{
    Escrever("xsd/t.xsd",
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\" "
             "xmlns=\"urn:t\" elementFormDefault=\"qualified\"><xs:element name=\"a\"><xs:complexType>"
             "<xs:sequence><xs:element name=\"n\" type=\"xs:int\" maxOccurs=\"2\"/></xs:sequence>"
             "</xs:complexType></xs:element></xs:schema>");
    QString erros;
    try {
        ValidarXmlComEsquema("<a xmlns=\"urn:t\"><n>x</n><n>y</n></a>", "urn:t", Caminho(""), "xsd", "t.xsd",
                             erros);
        FAIL();
    } catch (const EznException& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("O arquivo contém 1 ou mais erros na validação de esquema:\r\n"));
    }
    EXPECT_EQ(erros.split("\r\n").size(), 2) << erros.toStdString();
    EXPECT_THROW(ValidarXmlComEsquema("<a/>", "urn:t", Caminho(""), "naoexiste", "t.xsd", erros),
                 EznException);
}

// Settings and mapping files are kept parsed for the process; what changes on disk must be what
// the next document reads, even a rewrite of the same size with the old modification time.
TEST_F(ArquivosNFSeTest, ArquivosLidosSeguemOQueEstaNoDisco)
{
    struct Caso
    {
        const char* nome;
        const char* depois; // nullptr: the file is removed
        bool restaurarHora;
    };
    const Caso casos[] = {
        {"mesmo texto", "[S]\nA=1\n", false},
        {"outro tamanho", "[S]\nA=22\n", false},
        {"mesmo tamanho e mesma hora", "[S]\nA=2\n", true},
        {"removido", nullptr, false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = Caminho(QStringLiteral("lidos%1.ini").arg(++n));
        Escrever(QFileInfo(arquivo).fileName(), "[S]\nA=1\n");
        IniFile antes(arquivo);
        ASSERT_TRUE(CarregarIniLido(antes));
        EXPECT_EQ(antes.LerTexto("S", "A"), "1");
        TznMappingFile mapping;
        mapping.Carregar(arquivo);
        EXPECT_EQ(mapping.ObterNomePorValor("S", "1"), "A");
        const QDateTime hora = QFileInfo(arquivo).lastModified();
        if (!c.depois) {
            ASSERT_TRUE(QFile::remove(arquivo));
            IniFile depois(arquivo);
            EXPECT_FALSE(CarregarIniLido(depois));
            EXPECT_FALSE(depois.SecaoExiste("S"));
            EXPECT_THROW(mapping.Carregar(arquivo), EznXSDException);
            EXPECT_TRUE(mapping.Vazio());
            continue;
        }
        Escrever(QFileInfo(arquivo).fileName(), c.depois);
        if (c.restaurarHora) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(hora, QFileDevice::FileModificationTime));
            f.close();
            ASSERT_EQ(QFileInfo(arquivo).lastModified(), hora);
        }
        const QString valor = QString::fromUtf8(c.depois).section(QLatin1Char('='), 1).trimmed();
        IniFile depois(arquivo);
        ASSERT_TRUE(CarregarIniLido(depois));
        EXPECT_EQ(depois.LerTexto("S", "A"), valor);
        mapping.Carregar(arquivo);
        EXPECT_EQ(mapping.ObterNomePorValor("S", valor), "A");
    }

    // Several threads reading two files that one of them keeps rewriting: every answer is one of
    // the texts the file held, never a mix or a crash.
    const QString a = Caminho("lidosA.ini"), b = Caminho("lidosB.ini");
    Escrever("lidosA.ini", "[S]\nA=a\n");
    Escrever("lidosB.ini", "[S]\nA=b\n");
    std::atomic<int> erradas{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                IniFile ia(a), ib(b);
                if (!CarregarIniLido(ia) || ia.LerTexto("S", "A") != "a")
                    ++erradas;
                if (!CarregarIniLido(ib) || !QStringList{"b", "bb"}.contains(ib.LerTexto("S", "A")))
                    ++erradas;
                if (t == 0 && i % 20 == 0) {
                    QSaveFile f(b);
                    if (f.open(QIODevice::WriteOnly)) {
                        f.write(i % 40 == 0 ? "[S]\nA=bb\n" : "[S]\nA=b\n");
                        f.commit();
                    }
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(erradas.load(), 0);
}
