#include "fiscal/nfse/engine/nfse_dataset.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"

#include <QDateTime>
#include <QFileInfo>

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

// Lines end in LF, CR LF or a lone CR, mixed in one file; commands and field names in any case.
TEST_F(DatasetNFSeTest, Tx2ComQualquerFimDeLinha)
{
    const QString lf = "formato=tx2\nINCLUIR\nNumero=1\nincluirrps\nvalor=10.00\nSALVARRPS\nSALVAR\n";
    const QString esperado = ler(lf);
    ASSERT_EQ(esperado.toStdString(),
              "<Lote xmlns=\"urn:t\"><Numero>1</Numero><Obs/><Rps><Valor>10.00</Valor><Vazio/></Rps></Lote>");
    for (const QString& fim : {QStringLiteral("\r\n"), QStringLiteral("\r")}) {
        SCOPED_TRACE(fim.toStdString());
        EXPECT_EQ(ler(QString(lf).replace("\n", fim)), esperado);
    }
    EXPECT_EQ(ler("formato=tx2\r\nINCLUIR\rNumero=1\nINCLUIRRPS\r\nValor=10.00\rSALVARRPS\nSALVAR"),
              esperado);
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
        // A line without "=" that is no command has an empty name part.
        {"formato=tx2\nINCLUIR\nINCLUIRRPS \n", "Campo inválido: \rLinha 3"},
        {"formato=tx2\nINCLUIR\nINCLUIRRPS\nValor=1\n\nsegunda linha\n", "Campo inválido: \rLinha 6"},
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

// A layout that tolerates what it does not know passes over an unknown field and the block of a
// dataset it lacks; one that does not names them.
TEST_F(DatasetNFSeTest, Tx2ComElementosDesconhecidos)
{
    const QString mapping = QString::fromUtf8(kMapping).replace(
        "Rps.Post=SALVARRPS\n",
        "Rps.Post=SALVARRPS\nServico.Insert=INCLUIRSERVICO\nServico.Post=SALVARSERVICO\n");
    Escrever("Esquemas/RIGIDO/t.xsd", kEsquema);
    Escrever("Esquemas/RIGIDO/Mapping.txt", mapping);
    Escrever("Esquemas/TOLERANTE/t.xsd", kEsquema);
    Escrever("Esquemas/TOLERANTE/Mapping.txt",
             QString(mapping).replace("[ENVIAR]\n", "[ENVIAR]\nIgnoreUnknownElements=1\n"));
    const QString tx2 = "formato=tx2\nINCLUIR\nNumero=1\nNada=2\nINCLUIRSERVICO\nValor=9.99\nSALVARSERVICO\n"
                        "INCLUIRRPS\nValor=10.00\nSALVARRPS\nSALVAR\n";
    TznNFSeDataSet tolerante;
    tolerante.MappingFileName = Caminho("Esquemas/TOLERANTE/Mapping.txt");
    tolerante.CarregarMapping();
    tolerante.CarregarArquivo(tx2);
    EXPECT_EQ(tolerante.GetXML(),
              "<Lote xmlns=\"urn:t\"><Numero>1</Numero><Obs/><Rps><Valor>10.00</Valor><Vazio/></Rps></Lote>");
    struct Caso
    {
        QString tx2;
        const char* mensagem;
    };
    const Caso casos[] = {
        {tx2, "Campo inválido: nada\rLinha 4"},
        {QString(tx2).remove("Nada=2\n"), "DataSet \"servico\" não encontrado na lista."},
    };
    for (const Caso& c : casos) {
        TznNFSeDataSet rigido;
        rigido.MappingFileName = Caminho("Esquemas/RIGIDO/Mapping.txt");
        rigido.CarregarMapping();
        try {
            rigido.CarregarArquivo(c.tx2);
            ADD_FAILURE() << c.mensagem;
        } catch (const EznXSDException& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

// The mapping's root attributes (quotes dropped), its header before the XML, and its commands
// found only under the section name written in lower case.
TEST_F(DatasetNFSeTest, AtributosDaRaizCabecalhoESecaoDeComandos)
{
    const QString mapping = QString::fromUtf8(kMapping).replace(
        "[ENVIAR]\n", "[ENVIAR]\nRootAttributes=versao=\"1.00\";Id=L1\nXMLHeader=<?xml version=\"1.0\"?>\n");
    Escrever("Esquemas/ATRIBUTOS/t.xsd", kEsquema);
    Escrever("Esquemas/ATRIBUTOS/Mapping.txt", mapping);
    TznXSDDataset d;
    d.setConfigSection("ENVIAR");
    d.setMappingFileName(Caminho("Esquemas/ATRIBUTOS/Mapping.txt"));
    EXPECT_EQ(d.RootAttributes, QStringList({"versao=\"1.00\"", "Id=L1"}));
    EXPECT_EQ(d.RootAttributesText(), "versao=1.00;Id=L1");
    d.LerTx2("formato=tx2\nINCLUIR\nNumero=1\nSALVAR\n");
    EXPECT_EQ(d.GerarXml(), "<?xml version=\"1.0\"?><Lote xmlns=\"urn:t\" versao=\"1.00\" Id=\"L1\"><Numero>1"
                            "</Numero></Lote>");

    Escrever("Esquemas/COMANDOS/t.xsd", kEsquema);
    Escrever("Esquemas/COMANDOS/Mapping.txt",
             QString::fromUtf8(kMapping).replace("[comandos]", "[Comandos]"));
    TznXSDDataset maiusculas;
    maiusculas.setConfigSection("ENVIAR");
    maiusculas.setMappingFileName(Caminho("Esquemas/COMANDOS/Mapping.txt"));
    try {
        maiusculas.LerTx2("formato=tx2\nINCLUIR\nNumero=1\nSALVAR\n");
        ADD_FAILURE();
    } catch (const EznXSDException& e) {
        EXPECT_EQ(e.Mensagem(), "Nenhum comando do layout foi encontrado no Tx2.");
    }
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

// A file is bytes in the encoding its declaration names (UTF-8 without one); a text the program
// holds is characters already, whatever encoding its declaration still names. Either way the
// accents reach the records as they were written.
TEST_F(DatasetNFSeTest, LeituraDeXmlGuardaOsAcentosEmQualquerCodificacao)
{
    const QString corpo =
        QStringLiteral("<Lote xmlns=\"urn:t\"><Numero>7</Numero><Rps Id=\"Ação\"><Valor>1,50</Valor>"
                       "<Discriminacao>Serviço de manutenção – São João</Discriminacao></Rps></Lote>");
    const QString latin1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // The en dash is outside Latin-1: that file writes it as a character reference.
    const QString corpoLatin1 = QString(corpo).replace(QStringLiteral("–"), QStringLiteral("&#8211;"));
    struct Caso
    {
        const char* nome;
        QByteArray arquivo; // empty: the text goes in as it is
        QString texto;
    };
    const Caso casos[] = {
        {"arquivo ISO-8859-1", (latin1 + corpoLatin1).toLatin1(), {}},
        {"arquivo UTF-8 declarado", (utf8 + corpo).toUtf8(), {}},
        {"arquivo UTF-8 sem declaração", corpo.toUtf8(), {}},
        {"arquivo UTF-8 com BOM", QByteArray("\xEF\xBB\xBF") + corpo.toUtf8(), {}},
        {"texto que declara ISO-8859-1", {}, latin1 + corpo},
        {"texto que declara UTF-8", {}, utf8 + corpo},
        {"texto sem declaração", {}, corpo},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TznXSDDataset leitor;
        leitor.setConfigSection("ENVIAR");
        leitor.setMappingFileName(Caminho("Esquemas/LOTE/Mapping.txt"));
        if (!c.arquivo.isEmpty()) {
            const QString arquivo = Caminho(QStringLiteral("lido%1.xml").arg(++n));
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.arquivo);
            f.close();
            leitor.LerXmlDeArquivo(arquivo);
        } else {
            leitor.LerXml(c.texto);
        }
        TZnXSDClientDataSet* rps = leitor.ProcurarDatasetPorNome("Rps");
        ASSERT_EQ(rps->RecordCount(), 1);
        rps->First();
        EXPECT_EQ(rps->FieldByName("Discriminacao").AsString().toStdString(),
                  "Serviço de manutenção – São João");
        EXPECT_EQ(rps->FieldByName("IdRps").AsString().toStdString(), "Ação");
        EXPECT_EQ(rps->FieldByName("Valor").AsString().toStdString(), "1,50");
    }
}

// A TX2 file keeps its accents whatever the program that wrote it: UTF-8, with or without the
// byte-order mark (a file that starts with its first command too), or the Windows code page.
TEST_F(DatasetNFSeTest, ArquivoTx2GuardaOsAcentosEmQualquerCodificacao)
{
    const QString texto = QStringLiteral("Serviço de manutenção – São João “geral”");
    const QString corpo = "INCLUIR\r\nNumero=7\r\nINCLUIRRPS\r\nValor=1,50\r\nDiscriminacao=" + texto +
                          "\r\nSALVARRPS\r\nSALVAR\r\n";
    // The code page's dash and quotes are outside Latin-1.
    QByteArray cp1252 = QString("formato=tx2\r\n" + corpo)
                            .replace(QStringLiteral("–"), QStringLiteral("\x01"))
                            .replace(QStringLiteral("“"), QStringLiteral("\x02"))
                            .replace(QStringLiteral("”"), QStringLiteral("\x03"))
                            .toLatin1();
    cp1252.replace('\x01', '\x96').replace('\x02', '\x93').replace('\x03', '\x94');
    struct Caso
    {
        const char* nome;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"UTF-8", ("formato=tx2\r\n" + corpo).toUtf8()},
        {"UTF-8 com BOM", "\xEF\xBB\xBF" + ("formato=tx2\r\n" + corpo).toUtf8()},
        {"UTF-8 com BOM, sem cabeçalho", "\xEF\xBB\xBF" + corpo.toUtf8()},
        {"Windows-1252", cp1252},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = Caminho(QStringLiteral("lido%1.tx2").arg(++n));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        TznNFSeDataSet d;
        d.MappingFileName = Caminho("Esquemas/LOTE/Mapping.txt");
        d.CarregarMapping();
        d.CarregarArquivo(arquivo);
        EXPECT_TRUE(d.GetXML().contains("<Discriminacao>" + texto + "</Discriminacao>"))
            << d.GetXML().toStdString();
    }
}

// What one component reads from several sources in turn: records are added to what it holds, an
// element of no dataset or field is passed over with what it holds, and each source replaces the
// one before (a TX2 text after a TX2 file, TX2 after XML and back).
TEST_F(DatasetNFSeTest, FontesLidasEmSequenciaSomamRegistros)
{
    const QString xml = QStringLiteral(
        "<Lote xmlns=\"urn:t\"><Numero>9</Numero><Extra><Obs>de fora</Obs><Numero>8</Numero></Extra>"
        "<Rps Id=\"A\"><Valor>1</Valor></Rps><Rps><Valor>2</Valor></Rps></Lote>");
    Escrever("um.tx2", "formato=tx2\nINCLUIR\nNumero=3\nINCLUIRRPS\nValor=30\nSALVARRPS\nSALVAR\n");
    TznXSDDataset leitor;
    leitor.setConfigSection("ENVIAR");
    leitor.setMappingFileName(Caminho("Esquemas/LOTE/Mapping.txt"));
    const auto valores = [&](TZnXSDClientDataSet* d, const char* campo) {
        QStringList r;
        for (d->First(); !d->Eof(); d->Next())
            r << d->FieldByName(QString::fromLatin1(campo)).AsString();
        return r.join(QLatin1Char(',')).toStdString();
    };
    struct Passo
    {
        const char* fonte;
        std::function<void()> ler;
        const char* numeros; // of the lotes
        int rpsDoUltimo;
    };
    const Passo passos[] = {
        {"xml", [&] { leitor.LerXml(xml); }, "9", 2},
        {"o mesmo xml", [&] { leitor.LerXml(xml); }, "9,9", 2},
        {"arquivo tx2", [&] { leitor.LerTx2(Caminho("um.tx2")); }, "9,9,3", 1},
        {"texto tx2", [&] { leitor.LerTx2("formato=tx2\nINCLUIR\nNumero=4\nSALVAR\n"); }, "9,9,3,4", 0},
        {"xml de novo", [&] { leitor.LerXml(xml); }, "9,9,3,4,9", 2},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.fonte);
        p.ler();
        TZnXSDClientDataSet* lote = leitor.ProcurarDatasetPorNome("Lote");
        TZnXSDClientDataSet* rps = leitor.ProcurarDatasetPorNome("Rps");
        EXPECT_EQ(valores(lote, "Numero"), p.numeros);
        // Obs lies outside its path here: nothing of the unknown element was read.
        EXPECT_EQ(valores(lote, "Obs"), QString(",").repeated(QString(p.numeros).count(',')).toStdString());
        // The items shown are those of the current lote: the one read last.
        lote->First();
        for (int i = 1; i < lote->RecordCount(); ++i)
            lote->Next();
        EXPECT_EQ(rps->RecordCount(), p.rpsDoUltimo);
    }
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

// A layout named in another letter case than its folder ("Betha", "GovBr") finds that folder;
// Ponta Grossa's mapping is its own layout's.
TEST_F(DatasetNFSeTest, CidadeAchaAPastaDoLayoutEmQualquerCaixa)
{
    struct Caso
    {
        const char* cidade;
        const char* pasta;
    };
    const Caso casos[] = {
        {"GAROPABA", "BETHA"}, {"contagem", "GOVBR"}, {"PONTAGROSSA", "PontaGrossa"}, {"ARAXA", "GINFES"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cidade);
        const QString pasta = QStringLiteral("Esquemas/") + QLatin1String(k.pasta);
        Escrever(pasta + "/Mapping.txt", kMapping);
        TznNFSeDataSet d;
        d.MappingFileName = Caminho(QStringLiteral("Esquemas/") + QLatin1String(k.cidade) + "/Mapping.txt");
        EXPECT_EQ(QFileInfo(d.ArquivoMapping()).canonicalFilePath(),
                  QFileInfo(Caminho(pasta + "/Mapping.txt")).canonicalFilePath());
    }
}

namespace {

// Every dataset of a tree with its fields and links, written so two trees compare as text. Links
// are checked to point into the same tree: a copy sharing the original's datasets would write
// records into another document.
QString descreverArvore(const TznXSDDataset& xsd)
{
    QStringList linhas;
    const auto nomeNaArvore = [&xsd](const TZnXSDClientDataSet* d) -> QString {
        if (!d)
            return QStringLiteral("-");
        for (const auto& p : xsd.Datasets())
            if (p.get() == d)
                return d->Name;
        return QStringLiteral("FORA DA ARVORE");
    };
    for (const auto& d : xsd.Datasets()) {
        linhas << QStringLiteral("%1 %2 master=%3 ativo=%4 raiz=%5")
                      .arg(d->Name, d->XPath, nomeNaArvore(d->Master))
                      .arg(d->Active())
                      .arg(d.get() == xsd.RootDataset());
        for (const auto& c : d->Fields())
            linhas << QStringLiteral("  %1 %2 %3 tam=%4 obr=%5 ref=%6 ds=%7")
                          .arg(c->Name, c->XPathText(), c->XsdType)
                          .arg(c->Size)
                          .arg(c->Obrigatorio)
                          .arg(nomeNaArvore(c->Referencia), nomeNaArvore(c->DataSet));
    }
    for (const auto& [n, v] : xsd.UsedNamespaces)
        linhas << n + QLatin1Char('=') + v;
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

// The tree built from a schema is kept for the next document of the same files. The copy must be
// the tree a walk makes, its own, and never answer for a file whose bytes changed, even rewritten
// with the same size and time.
TEST_F(DatasetNFSeTest, ArvoreGuardadaSegueOsArquivosEESeparaOsDocumentos)
{
    struct Caso
    {
        const char* nome;
        const char* arquivo; // the file rewritten between the two documents, nullptr: none
        const char* de;
        const char* para;
        const char* linhaEsperada; // a line of the second tree's description
        // Text the second document must not carry (the writer's steps are kept with the tree).
        const char* ausenteNoXml = nullptr;
        // The TX2 the second document reads (its field names those of the changed mapping).
        const char* tx2Depois = nullptr;
    };
    const Caso casos[] = {
        {"nada mudou", nullptr, "", "", "  Valor Lote/Rps/Valor xs:string tam=255 obr=0 ref=- ds=Rps"},
        {"esquema, mesmo tamanho e hora", "t.xsd", "name=\"Valor\"", "name=\"Valer\"",
         "  Valer Lote/Rps/Valer xs:string tam=255 obr=0 ref=- ds=Rps"},
        {"nome do campo no mapping, mesmo tamanho e hora", "Mapping.txt",
         "\nValor=", "\nPreco=", "  Preco Lote/Rps/Valor xs:string tam=255 obr=0 ref=- ds=Rps", nullptr,
         "formato=tx2\nINCLUIR\nNumero=7\nINCLUIRRPS\nPreco=5\nSALVARRPS\nSALVAR\n"},
        {"obrigatoriedade, mesmo tamanho e hora", "Mapping.txt", "Obs=1", "Obs=0",
         "  Obs Lote/Obs xs:string tam=255 obr=0 ref=- ds=Lote"},
        {"namespace do esquema, mesmo tamanho e hora", "t.xsd", "\"urn:t\" xmlns=\"urn:t\"",
         "\"urn:u\" xmlns=\"urn:u\"", "  Valor Lote/Rps/Valor xs:string tam=255 obr=0 ref=- ds=Rps", "urn:t"},
    };
    const QString tx2 = "formato=tx2\nINCLUIR\nNumero=7\nINCLUIRRPS\nValor=5\nSALVARRPS\nSALVAR\n";
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString pasta = QStringLiteral("Arvore%1/LOTE/").arg(++n);
        Escrever(pasta + "t.xsd", kEsquema);
        Escrever(pasta + "Mapping.txt", kMapping);
        TznNFSeDataSet primeiro;
        primeiro.MappingFileName = Caminho(pasta + "Mapping.txt");
        primeiro.CarregarMapping();
        const QString arvoreAntes = descreverArvore(primeiro.XsdDataset());
        EXPECT_FALSE(arvoreAntes.contains("FORA DA ARVORE")) << arvoreAntes.toStdString();
        EXPECT_TRUE(arvoreAntes.contains("  Obs Lote/Obs xs:string tam=255 obr=1 ref=- ds=Lote"))
            << arvoreAntes.toStdString();
        primeiro.CarregarArquivo(tx2);
        const QString xmlAntes = primeiro.GetXML();

        if (c.arquivo) {
            const QString arquivo = Caminho(pasta + c.arquivo);
            const QDateTime hora = QFileInfo(arquivo).lastModified();
            QString texto = QString::fromUtf8(c.arquivo == QStringLiteral("t.xsd") ? kEsquema : kMapping);
            ASSERT_TRUE(texto.contains(QString::fromUtf8(c.de)));
            Escrever(pasta + c.arquivo, texto.replace(QString::fromUtf8(c.de), QString::fromUtf8(c.para)));
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(hora, QFileDevice::FileModificationTime));
            f.close();
            ASSERT_EQ(QFileInfo(arquivo).lastModified(), hora);
        }
        TznNFSeDataSet segundo;
        segundo.MappingFileName = Caminho(pasta + "Mapping.txt");
        segundo.CarregarMapping();
        const QString arvoreDepois = descreverArvore(segundo.XsdDataset());
        EXPECT_FALSE(arvoreDepois.contains("FORA DA ARVORE")) << arvoreDepois.toStdString();
        EXPECT_TRUE(arvoreDepois.split('\n').contains(QString::fromUtf8(c.linhaEsperada)))
            << arvoreDepois.toStdString();
        // The first document's records stay in the first document.
        EXPECT_EQ(segundo.XsdDataset().ProcurarDatasetPorNome("Rps")->RecordCount(), 0);
        EXPECT_EQ(primeiro.XsdDataset().ProcurarDatasetPorNome("Rps")->RecordCount(), 1);
        if (!c.arquivo) {
            EXPECT_EQ(arvoreDepois, arvoreAntes);
            segundo.CarregarArquivo(tx2);
            EXPECT_EQ(segundo.GetXML(), xmlAntes);
        } else {
            if (!c.ausenteNoXml) {
                EXPECT_NE(arvoreDepois, arvoreAntes);
            }
            if (c.ausenteNoXml || c.tx2Depois) {
                segundo.CarregarArquivo(c.tx2Depois ? QString::fromUtf8(c.tx2Depois) : tx2);
                const QString xml = segundo.GetXML();
                EXPECT_TRUE(xml.contains("<Valor>5</Valor>")) << xml.toStdString();
                if (c.ausenteNoXml) {
                    EXPECT_FALSE(xml.contains(QString::fromUtf8(c.ausenteNoXml))) << xml.toStdString();
                }
            }
        }
    }
}

namespace {

// Every element of a tree with its qualified name, and every namespace declared in it, in
// document order: what a parser of the written text sees.
void descreverNamespaces(xmlNode* no, QStringList& elementos, QStringList& declaracoes)
{
    for (; no; no = no->next) {
        if (no->type != XML_ELEMENT_NODE)
            continue;
        elementos << (no->ns && no->ns->prefix
                          ? QString::fromUtf8(reinterpret_cast<const char*>(no->ns->prefix)) + ':'
                          : QString()) +
                         NomeLocal(no) + '{' + UriNamespace(no) + '}';
        for (xmlNs* d = no->nsDef; d; d = d->next)
            declaracoes << NomeLocal(no) + ' ' +
                               (d->prefix ? QString::fromUtf8(reinterpret_cast<const char*>(d->prefix))
                                          : QStringLiteral("(padrao)")) +
                               '=' + QString::fromUtf8(reinterpret_cast<const char*>(d->href));
        descreverNamespaces(no->children, elementos, declaracoes);
    }
}

} // namespace

// A layout asking for namespace prefixes gets each element under the prefix its schema declares
// for the element's namespace, the namespace declared once on the root, and a text any parser
// reads. A schema that declares the namespace only as the default one keeps it unprefixed.
TEST_F(DatasetNFSeTest, PrefixosDeNamespacePedidosPeloMapping)
{
    struct Caso
    {
        const char* nome;
        const char* declaracoes; // the schema element's namespace declarations
        const char* prefixo;     // the one every element is expected to carry ("" for none)
        const char* declaracaoNaRaiz;
    };
    const Caso casos[] = {
        {"so o prefixo", "xmlns:tns=\"urn:t\"", "tns:", "Lote tns=urn:t"},
        {"padrao e prefixo", "xmlns=\"urn:t\" xmlns:tns=\"urn:t\"", "tns:", "Lote tns=urn:t"},
        {"prefixo e padrao", "xmlns:nf=\"urn:t\" xmlns=\"urn:t\"", "nf:", "Lote nf=urn:t"},
        {"so o padrao", "xmlns=\"urn:t\"", "", "Lote (padrao)=urn:t"},
    };
    const QString tx2 = "formato=tx2\nINCLUIR\nNumero=1\nINCLUIRRPS\nIdRps=R1\nValor=10.00\nSALVARRPS\n"
                        "INCLUIRRPS\nValor=20.00\nSALVARRPS\nSALVAR\n";
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString pasta = QStringLiteral("Prefixos%1/LOTE/").arg(++n);
        Escrever(pasta + "t.xsd",
                 QString::fromUtf8(kEsquema).replace("xmlns=\"urn:t\"", QString::fromUtf8(c.declaracoes)));
        Escrever(pasta + "Mapping.txt",
                 QString::fromUtf8(kMapping).replace("XSDElementName=Lote\n",
                                                     "XSDElementName=Lote\nUseNamespacePrefixes=1\n"));
        TznNFSeDataSet d;
        d.MappingFileName = Caminho(pasta + "Mapping.txt");
        d.CarregarMapping();
        d.CarregarArquivo(tx2);
        const QString xml = d.GetXML();
        TznXPath lido;
        ASSERT_NO_THROW(lido.LoadXML(xml)) << xml.toStdString();
        QStringList elementos, declaracoes;
        descreverNamespaces(lido.Raiz(), elementos, declaracoes);
        const QString p = QString::fromUtf8(c.prefixo);
        QStringList esperados;
        for (const char* e : {"Lote", "Numero", "Obs", "Rps", "Valor", "Vazio", "Rps", "Valor", "Vazio"})
            esperados << p + QString::fromUtf8(e) + "{urn:t}";
        EXPECT_EQ(elementos.join(' ').toStdString(), esperados.join(' ').toStdString()) << xml.toStdString();
        EXPECT_EQ(declaracoes, QStringList{QString::fromUtf8(c.declaracaoNaRaiz)}) << xml.toStdString();
        // No namespace written as a plain attribute beside the declaration.
        EXPECT_EQ(xml.count("urn:t"), 1) << xml.toStdString();
        EXPECT_EQ(lido.Selecionar("//*[local-name()='Rps'][1]/@Id").size(), 1u) << xml.toStdString();

        // What was written reads back into the same records.
        TznXSDDataset leitor;
        leitor.setConfigSection("ENVIAR");
        leitor.setMappingFileName(Caminho(pasta + "Mapping.txt"));
        leitor.LerXml(xml);
        TZnXSDClientDataSet* rps = leitor.ProcurarDatasetPorNome("Rps");
        ASSERT_EQ(rps->RecordCount(), 2);
        rps->First();
        EXPECT_EQ(rps->FieldByName("IdRps").AsString(), "R1");
        rps->Next();
        EXPECT_EQ(rps->FieldByName("Valor").AsString(), "20.00");
    }

    // Elements of an imported schema take that schema's prefix, declared on the root beside the
    // main one and nowhere below.
    SCOPED_TRACE("dois namespaces");
    Escrever("Prefixos2ns/LOTE/c.xsd",
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:c\" "
             "xmlns:tc=\"urn:c\" elementFormDefault=\"qualified\"><xs:complexType name=\"tcServico\">"
             "<xs:sequence><xs:element name=\"Codigo\" type=\"xs:string\"/></xs:sequence></xs:complexType>"
             "</xs:schema>");
    Escrever("Prefixos2ns/LOTE/t.xsd",
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\" "
             "xmlns:tns=\"urn:t\" xmlns:tc=\"urn:c\" elementFormDefault=\"qualified\">"
             "<xs:import namespace=\"urn:c\" schemaLocation=\"c.xsd\"/><xs:element name=\"Lote\">"
             "<xs:complexType><xs:sequence><xs:element name=\"Numero\" type=\"xs:string\"/>"
             "<xs:element name=\"Servico\" type=\"tc:tcServico\"/></xs:sequence></xs:complexType>"
             "</xs:element></xs:schema>");
    Escrever("Prefixos2ns/LOTE/Mapping.txt",
             "[ENVIAR]\nXsdFile=t.xsd\nXSDElementName=Lote\nUseNamespacePrefixes=1\n[comandos]\n"
             "Lote.Insert=INCLUIR\nLote.Post=SALVAR\n[Lote]\nNumero=Lote/Numero\n"
             "Codigo=Lote/Servico/Codigo\n");
    TznNFSeDataSet d;
    d.MappingFileName = Caminho("Prefixos2ns/LOTE/Mapping.txt");
    d.CarregarMapping();
    d.CarregarArquivo("formato=tx2\nINCLUIR\nNumero=3\nCodigo=0107\nSALVAR\n");
    const QString xml = d.GetXML();
    TznXPath lido;
    ASSERT_NO_THROW(lido.LoadXML(xml)) << xml.toStdString();
    QStringList elementos, declaracoes;
    descreverNamespaces(lido.Raiz(), elementos, declaracoes);
    EXPECT_EQ(elementos.join(' ').toStdString(),
              "tns:Lote{urn:t} tns:Numero{urn:t} tns:Servico{urn:t} tc:Codigo{urn:c}")
        << xml.toStdString();
    EXPECT_EQ(declaracoes.join(", ").toStdString(), "Lote tns=urn:t, Lote tc=urn:c") << xml.toStdString();
}

// The XML reader appends to what the datasets hold; an element that matches no dataset and no
// field is passed over with its content; an attribute of a leaf element with no dataset of its
// own is not read.
TEST_F(DatasetNFSeTest, LeituraDeXmlSomaRegistrosEPassaPorElementosDesconhecidos)
{
    TznXSDDataset leitor;
    leitor.setConfigSection("ENVIAR");
    leitor.setMappingFileName(Caminho("Esquemas/LOTE/Mapping.txt"));
    const QString xml = "<Lote xmlns=\"urn:t\"><Numero Extra=\"x\">9</Numero><Rps Id=\"A\">"
                        "<Valor Moeda=\"BRL\">1</Valor><Outro><Nada>z</Nada></Outro></Rps></Lote>";
    leitor.LerXml(xml);
    TZnXSDClientDataSet* rps = leitor.ProcurarDatasetPorNome("Rps");
    TZnXSDClientDataSet* lote = leitor.ProcurarDatasetPorNome("Lote");
    ASSERT_TRUE(rps && lote);
    EXPECT_EQ(lote->RecordCount(), 1);
    EXPECT_EQ(rps->RecordCount(), 1);
    lote->First();
    EXPECT_EQ(lote->FieldByName("Numero").AsString().toStdString(), "9");
    leitor.LerXml(xml);
    ASSERT_EQ(lote->RecordCount(), 2);
    // Each lote holds the Rps read with it.
    for (lote->First(); !lote->Eof(); lote->Next()) {
        EXPECT_EQ(lote->FieldByName("Numero").AsString().toStdString(), "9");
        ASSERT_EQ(rps->RecordCount(), 1);
        rps->First();
        EXPECT_EQ(rps->FieldByName("Valor").AsString().toStdString(), "1");
        EXPECT_EQ(rps->FieldByName("IdRps").AsString().toStdString(), "A");
    }
}

// The source of a read is the last one given: a TX2 text after a TX2 file, a file after a text,
// and a change of file type and back gives a fresh reader that loads the mapping again.
TEST_F(DatasetNFSeTest, CadaLeituraUsaAOrigemDada)
{
    TznXSDDataset leitor;
    leitor.setConfigSection("ENVIAR");
    leitor.setMappingFileName(Caminho("Esquemas/LOTE/Mapping.txt"));
    const auto tx2 = [](const char* numero) {
        return QStringLiteral("formato=tx2\nINCLUIR\nNumero=%1\nSALVAR\n").arg(QLatin1String(numero));
    };
    const QString arquivo = Caminho("lote.tx2");
    Escrever("lote.tx2", tx2("1"));
    const auto ultimoNumero = [&] {
        TZnXSDClientDataSet* lote = leitor.ProcurarDatasetPorNome("Lote");
        std::string ultimo;
        for (lote->First(); !lote->Eof(); lote->Next())
            ultimo = lote->FieldByName("Numero").AsString().toStdString();
        return ultimo;
    };
    leitor.LerTx2(arquivo);
    EXPECT_EQ(ultimoNumero(), "1");
    leitor.LerTx2(tx2("2"));
    EXPECT_EQ(ultimoNumero(), "2");
    leitor.LerXml("<Lote xmlns=\"urn:t\"><Numero>3</Numero></Lote>");
    EXPECT_EQ(ultimoNumero(), "3");
    leitor.LerTx2(arquivo);
    EXPECT_EQ(ultimoNumero(), "1");
    leitor.LerTx2(tx2("4"));
    EXPECT_EQ(ultimoNumero(), "4");
    EXPECT_EQ(leitor.ProcurarDatasetPorNome("Lote")->RecordCount(), 5);
}

// Field and dataset names are matched without case exactly as QString::compare does, including
// the letters outside ASCII that fold to ASCII ones (the Kelvin sign to "k", the long s to "s").
TEST(NomesSemCaixaTest, MesmoVeredictoQueOQt)
{
    const struct
    {
        const char16_t* a;
        const char16_t* b;
    } casos[] = {{u"", u""},
                 {u"NumeroRps", u"NumeroRps"},
                 {u"NumeroRps", u"numerorps"},
                 {u"NUMERORPS", u"numeroRps"},
                 {u"NumeroRps", u"NumeroRp"},
                 {u"NumeroRps", u"SerieRpss"},
                 {u"Valor", u"valoR"},
                 {u"Valor", u"Vapor"},
                 {u"null", u"NULL"},
                 {u"nul", u"NULL"},
                 {u"\u212Aey", u"key"},
                 {u"key", u"\u212Aey"},
                 {u"\u017Ferie", u"Serie"},
                 {u"\u00C1rea", u"\u00E1rea"},
                 {u"\u00C1rea", u"area"},
                 {u"[a", u"{a"},
                 {u"@Id", u"@id"}};
    for (const auto& c : casos) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        EXPECT_EQ(MesmoNomeSemCaixa(a, b), a.compare(b, Qt::CaseInsensitive) == 0)
            << a.toStdString() << " / " << b.toStdString();
    }
}
