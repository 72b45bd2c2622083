#include "fiscal/nfse/engine/nfse_dataset.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"

namespace {

// A small layout of its own: a lote with repeating items, to see the reader and writer rules.
const char* kEsquema =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\" xmlns=\"urn:t\" "
    "elementFormDefault=\"qualified\"><xs:element name=\"Lote\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"Numero\" type=\"xs:string\"/><xs:element name=\"Obs\" type=\"xs:string\" "
    "minOccurs=\"0\"/>"
    "<xs:element name=\"Rps\" maxOccurs=\"unbounded\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"Valor\" type=\"xs:string\"/><xs:element name=\"Discriminacao\" type=\"xs:string\"/>"
    "<xs:element name=\"Cdata\" type=\"xs:string\" minOccurs=\"0\"/><xs:element name=\"Vazio\" "
    "type=\"xs:string\" "
    "minOccurs=\"0\"/></xs:sequence><xs:attribute name=\"Id\" "
    "type=\"xs:string\"/></xs:complexType></xs:element>"
    "</xs:sequence></xs:complexType></xs:element></xs:schema>";

const char* kMapping =
    "[ENVIAR]\nXsdFile=t.xsd\nXSDElementName=Lote\n[comandos]\nLote.Insert=INCLUIR\n"
    "Lote.Post=SALVAR\nRps.Insert=INCLUIRRPS\nRps.Post=SALVARRPS\n[Lote]\nNumero=Lote/Numero\n"
    "Obs=Lote/Obs\nIdRps=Lote/Rps/@Id\nValor=Lote/Rps/Valor\nDiscriminacao=Lote/Rps/Discriminacao\n"
    "Cdata=Lote/Rps/Cdata\nVazio=Lote/Rps/Vazio\n[OBRIGATORIEDADE]\nVazio=1\nObs=1\n";

} // namespace

class DatasetNFSeTest : public NFSeTeste
{
protected:
    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever("Esquemas/LOTE/t.xsd", kEsquema);
        Escrever("Esquemas/LOTE/Mapping.txt", kMapping);
        dataset_.MappingFileName = Caminho("Esquemas/LOTE/Mapping.txt");
        dataset_.CarregarMapping();
    }
    QString ler(const QString& tx2)
    {
        dataset_.CarregarArquivo(tx2);
        return dataset_.GetXML();
    }
    TznNFSeDataSet dataset_;
};

TEST_F(DatasetNFSeTest, Tx2ViraXmlComRegrasDeValorVazioNullECdata)
{
    const QString xml =
        ler("formato=tx2\npadrao=NivaroNFSe\n\nINCLUIR\nNumero=1\nObs=null \nincluirrps\nIdRps=R1\n"
            "Valor=10.00\nDiscriminacao=a=b\nCdata=<![CDATA[<b>x</b>]]>\nSALVARRPS\nINCLUIRRPS\n"
            "Valor=20.00\nDiscriminacao=\nVazio=NULL\nSALVARRPS\nSALVAR\n");
    EXPECT_EQ(
        xml,
        "<Lote xmlns=\"urn:t\"><Numero>1</Numero><Rps Id=\"R1\"><Valor>10.00</Valor><Discriminacao>a=b"
        "</Discriminacao><Cdata><![CDATA[<b>x</b>]]></Cdata><Vazio/></Rps><Rps><Valor>20.00</Valor></Rps>"
        "</Lote>");
    EXPECT_EQ(dataset_.XsdDataset().ProcurarDatasetPorNome("Rps")->LastHandle(), 2);
}

TEST_F(DatasetNFSeTest, ErrosDeLeituraDoTx2)
{
    struct Caso
    {
        const char* tx2;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"formato=tx2\nINCLUIR\nNada=1\n", "Campo inválido: nada\rLinha 3"},
        {"formato=tx2\nINCLUIR\nINCLUIRRPS \n", "Campo inválido: incluirrps \rLinha 3"},
        {"formato=tx2\nINCLUIR\nINCLUIRRPS\nNumero=1\n",
         "Campo \"Numero\" não encontrado no DataSet \"Rps\"."},
        {"formato=tx2\nNumero=1\n", "Nenhum comando do layout foi encontrado no Tx2."},
    };
    for (const Caso& c : casos) {
        TznNFSeDataSet d;
        d.MappingFileName = Caminho("Esquemas/LOTE/Mapping.txt");
        d.CarregarMapping();
        try {
            d.CarregarArquivo(c.tx2);
            ADD_FAILURE() << c.tx2;
        } catch (const EznXSDException& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem)) << c.tx2;
        }
    }
    EXPECT_THROW(dataset_.CarregarArquivo("sem o marcador"), EznNFSeException);
    EXPECT_THROW(dataset_.CarregarArquivo(Caminho("nada.tx2")), EznNFSeException);
}

TEST_F(DatasetNFSeTest, ValorMaiorQueOCampoNaoECortadoEmSilencio)
{
    try {
        ler("formato=tx2\nINCLUIR\nINCLUIRRPS\nValor=" + QString(300, 'x') + "\nSALVARRPS\nSALVAR\n");
        FAIL();
    } catch (const EznXSDException& e) {
        EXPECT_EQ(e.Mensagem(), "O valor do campo \"Valor\" excede o tamanho de 255 caracteres");
    }
    // Descriptions get the room the providers allow.
    EXPECT_NO_THROW(ler("formato=tx2\nINCLUIR\nINCLUIRRPS\nDiscriminacao=" + QString(2000, 'y') +
                        "\nSALVARRPS\nSALVAR\n"));
}

TEST_F(DatasetNFSeTest, ModeloDeMappingELeituraDeXml)
{
    QStringList modelo;
    dataset_.XsdDataset().GerarModeloMapping(modelo);
    for (const char* linha :
         {"[comandos]", "Lote.Insert=INCLUIR", "Lote.Post=SALVAR", "Rps.Insert=INCLUIRRPS",
          "Rps.Post=SALVARRPS", "[Lote]", "Valor=Lote/Rps/Valor"})
        EXPECT_TRUE(modelo.contains(linha)) << linha;

    TznXSDDataset leitor;
    leitor.setConfigSection("ENVIAR");
    leitor.setMappingFileName(Caminho("Esquemas/LOTE/Mapping.txt"));
    leitor.LerXml(
        "<t:Lote xmlns:t=\"urn:t\"><t:Numero>9</t:Numero><t:Rps Id=\"A\"><t:Valor>1</t:Valor></t:Rps>"
        "<t:Rps><t:Valor>2</t:Valor><t:Discriminacao><![CDATA[c]]></t:Discriminacao></t:Rps></t:Lote>");
    TZnXSDClientDataSet* rps = leitor.ProcurarDatasetPorNome("Rps");
    ASSERT_EQ(rps->RecordCount(), 2);
    rps->First();
    EXPECT_EQ(rps->FieldByName("IdRps").AsString(), "A");
    rps->Next();
    EXPECT_EQ(rps->FieldByName("Discriminacao").AsString(), "<![CDATA[c]]>");
    EXPECT_THROW(leitor.LerXml("<Outro/>"), EznXSDEmptyParent);
    EXPECT_THROW(leitor.ObterHandler("Nenhum"), EznXSDException);
}

TEST_F(DatasetNFSeTest, CidadeAchaOMappingDoSeuLayoutEEdicaoPedeOrdem)
{
    Escrever("Esquemas/EQUIPLANO/Mapping.txt", kMapping);
    Escrever("Esquemas/EQUIPLANO/t.xsd", kEsquema);
    TznNFSeDataSet d;
    d.MappingFileName = Caminho("Esquemas/toledo/Mapping.txt");
    EXPECT_EQ(d.ArquivoMapping(), Caminho("Esquemas/EQUIPLANO/Mapping.txt"));
    Escrever("Esquemas/EQUIPLANO/MappingCustom.txt", kMapping);
    EXPECT_EQ(d.ArquivoMapping(), Caminho("Esquemas/EQUIPLANO/MappingCustom.txt"));
    d.MappingFileName = Caminho("Esquemas/NENHUMA/Mapping.txt");
    EXPECT_EQ(d.ArquivoMapping(), Caminho("Esquemas/NENHUMA/Mapping.txt"));

    ler("formato=tx2\nINCLUIR\nNumero=1\nINCLUIRRPS\nValor=1\nSALVARRPS\nSALVAR\n");
    dataset_.Editar();
    EXPECT_THROW(dataset_.Editar(), EznNFSeException);
    dataset_.ObterCampo("Valor").SetAsString("5");
    dataset_.Salvar();
    EXPECT_TRUE(dataset_.GetXML().contains("<Valor>5</Valor>"));
    EXPECT_THROW(dataset_.ObterCampo("Handle"), EznNFSeException);
}
