#include "fiscal/nfse/engine/xsd_dataset.h"
#include "nfse_teste.h"

namespace {

// A start element nested below two others, with a simple type of each size, a group that does
// not repeat, two leaves of one name, an ignored leaf, a repeating child and an element after the
// start element.
const char* kEsquemaAninhado =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:a\" xmlns=\"urn:a\" "
    "elementFormDefault=\"qualified\">"
    "<xs:simpleType name=\"tsCurto\"><xs:restriction base=\"xs:string\"><xs:maxLength value=\"15\"/>"
    "</xs:restriction></xs:simpleType>"
    "<xs:simpleType name=\"tsLongo\"><xs:restriction base=\"xs:string\"><xs:maxLength value=\"2000\"/>"
    "</xs:restriction></xs:simpleType>"
    "<xs:element name=\"Envio\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"Cabecalho\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"Lote\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"Numero\" type=\"tsCurto\"/><xs:element name=\"Texto\" type=\"tsLongo\"/>"
    "<xs:element name=\"Nome\" type=\"xs:string\"/>"
    "<xs:element name=\"Grupo\" maxOccurs=\"1\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"Nome\" type=\"xs:string\"/></xs:sequence></xs:complexType></xs:element>"
    "<xs:element name=\"Ignorado\" type=\"xs:string\"/>"
    "<xs:element name=\"Rps\" maxOccurs=\"unbounded\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"Valor\" type=\"xs:string\"/></xs:sequence>"
    "<xs:attribute name=\"Id\" type=\"xs:string\"/></xs:complexType></xs:element>"
    "</xs:sequence></xs:complexType></xs:element>"
    "<xs:element name=\"Depois\" type=\"xs:string\"/>"
    "</xs:sequence></xs:complexType></xs:element>"
    "</xs:sequence></xs:complexType></xs:element></xs:schema>";

// Field names by the full path from the schema's element, one of them without that element.
const char* kMappingAninhado =
    "[ENVIAR]\nXsdFile=a.xsd\nXSDElementName=Envio\nXSDStartNode=Lote\n"
    "IgnoredXPaths=Lote/Ignorado\n[Envio]\nNumeroLote=Envio/Cabecalho/Lote/Numero\n"
    "TextoLivre=/Cabecalho/Lote/Texto\n";

} // namespace

class ArvoreEsquemaTest : public NFSeTeste
{
protected:
    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever("Esquemas/ARVORE/a.xsd", kEsquemaAninhado);
        Escrever("Esquemas/ARVORE/Mapping.txt", kMappingAninhado);
    }
    // The tree of the nested layout, with or without the sizes of the schema.
    void gerar(TznXSDDataset& d, bool tamanhos)
    {
        d.setConfigSection(QStringLiteral("ENVIAR"));
        d.setMappingFileName(Caminho("Esquemas/ARVORE/Mapping.txt"));
        d.UseFieldLength = tamanhos;
        d.Gerar();
    }
    static QStringList campos(const TZnXSDClientDataSet& d)
    {
        QStringList r;
        for (const auto& c : d.Fields())
            r << c->Name + QLatin1Char('=') + c->XPath.value(0);
        return r;
    }
};

TEST_F(ArvoreEsquemaTest, ElementoDeInicioAninhadoRepetidosIgnoradosENomesDoMapping)
{
    TznXSDDataset d;
    gerar(d, false);
    ASSERT_EQ(d.Datasets().size(), 2u);
    const TZnXSDClientDataSet& lote = *d.RootDataset();
    EXPECT_EQ(lote.Name, "Lote");
    EXPECT_TRUE(lote.XPath.isEmpty());
    // The group that does not repeat lives in the root; its leaf of a name already taken gets a
    // number; the ignored leaf and the element after the start one have no field.
    EXPECT_EQ(campos(lote), QStringList({"Handle=", "NumeroLote=Lote/Numero", "TextoLivre=Lote/Texto",
                                         "Nome=Lote/Nome", "Nome1=Lote/Grupo/Nome", "Rps=Lote/Rps"}));
    EXPECT_TRUE(lote.FieldByName("Rps").EhLigacao());
    const TZnXSDClientDataSet* rps = d.ProcurarDatasetPorNome("rps");
    ASSERT_NE(rps, nullptr);
    EXPECT_EQ(rps->XPath, "Lote/Rps");
    EXPECT_EQ(rps->MasterName, "Lote");
    EXPECT_EQ(campos(*rps),
              QStringList({"Handle=", "Handle_Lote=Lote/Rps", "Valor=Lote/Rps/Valor", "Id=Lote/Rps/@Id"}));
    // Without the sizes of the schema every leaf is a text of 255.
    for (const char* nome : {"NumeroLote", "TextoLivre", "Nome"}) {
        EXPECT_EQ(lote.FieldByName(nome).Tipo, TznTipoCampoXsd::Texto) << nome;
        EXPECT_EQ(lote.FieldByName(nome).Size, 255) << nome;
    }
}

TEST_F(ArvoreEsquemaTest, TamanhosDoEsquemaPedidos)
{
    TznXSDDataset d;
    gerar(d, true);
    const TZnXSDClientDataSet& lote = *d.RootDataset();
    EXPECT_EQ(lote.FieldByName("NumeroLote").Tipo, TznTipoCampoXsd::Texto);
    EXPECT_EQ(lote.FieldByName("NumeroLote").Size, 15);
    EXPECT_EQ(lote.FieldByName("TextoLivre").Tipo, TznTipoCampoXsd::Memo);
    EXPECT_EQ(lote.FieldByName("Nome").Size, 255);
}

// Handles: a child appended under an empty master gets a master record first; children follow
// the master's current record.
TEST_F(ArvoreEsquemaTest, HandlesLigamOsFilhosAoRegistroAtualDoMaster)
{
    TznXSDDataset d;
    gerar(d, false);
    TZnXSDClientDataSet& lote = *d.RootDataset();
    TZnXSDClientDataSet& rps = *d.ProcurarDatasetPorNome("Rps");
    rps.Append();
    EXPECT_EQ(lote.RecordCount(), 1);
    EXPECT_EQ(lote.FieldByName("Handle").AsInteger(), 1);
    EXPECT_EQ(rps.FieldByName("Handle_Lote").AsInteger(), 1);
    rps.Post();
    lote.Append();
    lote.Post();
    for (int i = 0; i < 2; ++i) {
        rps.Append();
        EXPECT_EQ(rps.FieldByName("Handle_Lote").AsInteger(), 2);
        rps.Post();
    }
    EXPECT_EQ(rps.RecordCount(), 2);
    lote.First();
    EXPECT_EQ(rps.RecordCount(), 1);
    EXPECT_EQ(rps.LastHandle(), 3);
}

// The generation history of a debugging run ends with the namespaces in use and the namespace of
// every element path, in the order the walk finished the elements (the ignored leaf and the
// element after the start one have none).
TEST_F(ArvoreEsquemaTest, HistoricoDeDepuracaoTerminaComOsNamespaces)
{
    TznXSDDataset d;
    d.DebugMode = true;
    gerar(d, false);
    const QString h = d.Historico();
    EXPECT_TRUE(h.startsWith(QStringLiteral("HISTÓRICO DE GERAÇÃO DO DATASET:\r"))) << h.toStdString();
    const QString esperado = QStringLiteral("\rNAMESPACES USADOS:\rxmlns=\"urn:a\"\n"
                                            "\rNAMESPACES DOS NODES:\r"
                                            "Lote/Numero=urn:a\r\nLote/Texto=urn:a\r\nLote/Nome=urn:a\r\n"
                                            "Lote/Grupo/Nome=urn:a\r\nLote/Grupo=urn:a\r\n"
                                            "Lote/Rps/Valor=urn:a\r\nLote/Rps=urn:a\r\nLote=urn:a\n");
    EXPECT_TRUE(h.endsWith(esperado)) << h.toStdString();

    // Without debugging nothing is collected.
    TznXSDDataset semDepuracao;
    gerar(semDepuracao, false);
    EXPECT_TRUE(semDepuracao.Historico().isEmpty());
}

// A schema's imports are loaded before its includes, whatever their order in the file; each
// file once, the main schema first.
TEST_F(ArvoreEsquemaTest, ImportacoesCarregadasAntesDasInclusoes)
{
    Escrever("Esquemas/ORDEM/m.xsd",
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:a\" "
             "xmlns=\"urn:a\" xmlns:b=\"urn:b\" elementFormDefault=\"qualified\">"
             "<xs:include schemaLocation=\"inc.xsd\"/>"
             "<xs:import namespace=\"urn:b\" schemaLocation=\"imp.xsd\"/>"
             "<xs:include schemaLocation=\"inc.xsd\"/>"
             "<xs:element name=\"Envio\"><xs:complexType><xs:sequence>"
             "<xs:element name=\"Nome\" type=\"tsNome\"/><xs:element name=\"Codigo\" type=\"b:tsCodigo\"/>"
             "</xs:sequence></xs:complexType></xs:element></xs:schema>");
    Escrever("Esquemas/ORDEM/inc.xsd",
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:a\">"
             "<xs:simpleType name=\"tsNome\"><xs:restriction base=\"xs:string\"/></xs:simpleType>"
             "</xs:schema>");
    Escrever("Esquemas/ORDEM/imp.xsd",
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:b\">"
             "<xs:simpleType name=\"tsCodigo\"><xs:restriction base=\"xs:string\"/></xs:simpleType>"
             "</xs:schema>");
    Escrever("Esquemas/ORDEM/Mapping.txt", "[ENVIAR]\nXsdFile=m.xsd\nXSDElementName=Envio\n");
    TznXSDDataset d;
    d.setConfigSection(QStringLiteral("ENVIAR"));
    d.setMappingFileName(Caminho("Esquemas/ORDEM/Mapping.txt"));
    d.Gerar();
    QStringList nomes;
    for (const auto& s : d.XmlSchemas())
        nomes << s->NomeArquivo;
    EXPECT_EQ(nomes, QStringList({"m.xsd", "imp.xsd", "inc.xsd"}));
    EXPECT_EQ(campos(*d.RootDataset()), QStringList({"Handle=", "Nome=Envio/Nome", "Codigo=Envio/Codigo"}));
}
