// The print datasets shaped by a layout's "PrintXml_" sections: the tree, the values read from the
// print XML, the XML written back, the print XML built from a query reply with its RPS from the
// request log, and the failures.
#include "nfse_teste.h"

#include "fiscal/nfse/engine/mapping_datasets.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QStringList>
#include <functional>

namespace datasets_de_impressao {

// The three PrintXml_ sections form a chain. An entry whose path ends in "[]", such as Itens or
// Tributos, becomes a link field, and the section of the same name is read for its child dataset.
// "[40]" is a size with no path. [ENVIAR] yields no dataset, so the tree has three.
const QString kMapping = QStringLiteral("[ENVIAR]\nXSDElementName=EnviarLoteRpsEnvio\n"
                                        "[PrintXml_Nfse]\n"
                                        "Numero=/Nfse/InfNfse/Numero\n"
                                        "Itens=/Nfse/Itens[]\n"
                                        "Obs=[40]\n"
                                        "OutrasInformacoes=/Nfse/InfNfse/OutrasInformacoes\n"
                                        "Tomador=/Rps/InfRps/Tomador/RazaoSocial\n"
                                        "[PrintXml_Itens]\n"
                                        "Descricao=/Nfse/Itens[]/Descricao\n"
                                        "Tributos=/Nfse/Itens[]/Tributos[]\n"
                                        "[PrintXml_Tributos]\n"
                                        "Aliquota=/Nfse/Itens[]/Tributos[]/Aliquota\n");

// Two Itens hold two and one Tributos, so a load that mixed up the parents would show in the
// values of each level. OutrasInformacoes is escaped twice: parsing turns "&amp;amp;" into
// "&amp;", and the load is expected to undo the second layer as well.
const QString kImpressao = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><Impressao><Registro>"
    "<Rps><InfRps><Tomador><RazaoSocial>Clinica Bicho Feliz</RazaoSocial></Tomador></InfRps></Rps>"
    "<Nfse><InfNfse><Numero>2027</Numero><OutrasInformacoes>Pet &amp;amp; Cia</OutrasInformacoes></InfNfse>"
    "<Itens><Descricao>Banho</Descricao><Tributos><Aliquota>2.00</Aliquota></Tributos>"
    "<Tributos><Aliquota>3.50</Aliquota></Tributos></Itens>"
    "<Itens><Descricao>Tosa</Descricao><Tributos><Aliquota>5.00</Aliquota></Tributos></Itens>"
    "</Nfse></Registro></Impressao>");

QStringList NomesDosCampos(const TZnXSDClientDataSet& d)
{
    QStringList r;
    for (const auto& c : d.Fields())
        r << c->Name;
    return r;
}

// The values of a field over the records the dataset shows now.
QStringList Valores(TZnXSDClientDataSet& d, const QString& campo)
{
    QStringList r;
    // Walks the cursor of d itself, so a detail dataset yields just the records of its master's
    // current record, and the datasets below d move along with it.
    for (d.First(); !d.Eof(); d.Next())
        r << d.FieldByName(campo).AsString();
    // Leaves d on its first record. A caller that needs another master record must move there
    // after this call, not before it.
    d.First();
    return r;
}

// Joins the exception's class and message into one string, so a single comparison checks both. An
// exception that is not an EznException passes through and fails the test.
QString Falha(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EznException& e) {
        return QString::fromLatin1(e.NomeClasse()) + QStringLiteral(": ") + e.Mensagem();
    }
    // Matches none of the expected messages, so a call that wrongly succeeds is reported as a
    // mismatch.
    return QStringLiteral("(sem falha)");
}

// Each test starts with the mapping on disk and datasets_ pointing at it, but with no tree. A test
// that needs other sections rewrites the file before it calls CriarDatasets, which is when the
// sections are read.
class MappingDatasetsTeste : public NFSeTeste
{
protected:
    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever(QStringLiteral("Esquemas/PRINT/Mapping.txt"), kMapping);
        datasets_.MappingFileName = Caminho(QStringLiteral("Esquemas/PRINT/Mapping.txt"));
    }

    TznMappingDatasets datasets_;
};

TEST_F(MappingDatasetsTeste, TheSectionsShapeTheTreeItsFieldsAndTheLog)
{
    QStringList criados;
    // The handler must be in place before CriarDatasets, because it fires during that call. It
    // holds criados by reference, so no tree may be created through it once this test's locals are
    // gone.
    datasets_.OnBeforeCreateNewDataSet = [&criados](TZnXSDClientDataSet& d) {
        // Raised with the fields defined, before the table opens.
        criados << d.Name + QLatin1Char(':') + QString::number(d.Fields().size()) +
                       (d.Active() ? QStringLiteral(":aberto") : QStringLiteral(":fechado"));
    };
    datasets_.DebugMode = true;
    datasets_.CriarDatasets(QStringLiteral("Nfse"));

    // Datasets() lists parents before children, with Nfse at 0 and Tributos at 2. The count is an
    // ASSERT because the indexes below depend on it.
    ASSERT_EQ(datasets_.QuantidadeDatasets(), 3);
    TZnXSDClientDataSet& nfse = *datasets_.Datasets()[0];
    // The section is spelled "Itens"; the lower-case name here shows that the lookup ignores case.
    TZnXSDClientDataSet& itens = datasets_.ObterDatasetPorNome(QStringLiteral("itens"));
    TZnXSDClientDataSet& tributos = *datasets_.Datasets()[2];
    // HANDLE comes first, then HANDLE_ plus the parent's name on a child, then the section's
    // entries in file order. The comparison is ordered, so a change in the order of definition
    // fails too.
    EXPECT_EQ(NomesDosCampos(nfse),
              (QStringList{"HANDLE", "Numero", "Itens", "Obs", "OutrasInformacoes", "Tomador"}));
    EXPECT_EQ(NomesDosCampos(itens), (QStringList{"HANDLE", "HANDLE_Nfse", "Descricao", "Tributos"}));
    EXPECT_EQ(NomesDosCampos(tributos), (QStringList{"HANDLE", "HANDLE_Itens", "Aliquota"}));
    // The event runs from the leaves up, the reverse of Datasets(): a parent is announced after
    // its children are done. The counts include the handles: Tributos has HANDLE, HANDLE_Itens and
    // Aliquota, hence 3.
    EXPECT_EQ(criados, (QStringList{"Tributos:3:fechado", "Itens:4:fechado", "Nfse:6:fechado"}));
    EXPECT_TRUE(nfse.Active());

    // This XPath gives the dataset's place in the tree, not the path written in the mapping. Each
    // level appends its own name and "/Registro[]" to its parent's path.
    EXPECT_EQ(nfse.XPath, "/Nfse/Registro[]");
    EXPECT_EQ(itens.XPath, "/Nfse/Registro[]/Itens/Registro[]");
    EXPECT_EQ(tributos.XPath, "/Nfse/Registro[]/Itens/Registro[]/Tributos/Registro[]");
    EXPECT_EQ(nfse.Master, nullptr);
    EXPECT_EQ(itens.Master, &nfse);
    // The child is indexed by the field that holds its parent's handle, which is what narrows it
    // to the records of the current master.
    EXPECT_EQ(itens.IndexFieldName, "HANDLE_Nfse");
    EXPECT_EQ(tributos.Master, &itens);

    struct Caso
    {
        TZnXSDClientDataSet* d;
        const char* campo;
        TznTipoCampoXsd tipo;
        int tamanho;
        bool visivel;
    };
    // 255 is the size a field gets when the mapping gives none. Obs takes 40 from its "[40]", and
    // OutrasInformacoes ends up with 2000 although its entry is a plain path. Handles and links
    // are the fields that stay invisible.
    const Caso casos[] = {
        {&nfse, "HANDLE", TznTipoCampoXsd::Handle, 255, false},
        {&nfse, "Numero", TznTipoCampoXsd::Texto, 255, true},
        {&nfse, "Itens", TznTipoCampoXsd::Ligacao, 255, false},
        {&nfse, "Obs", TznTipoCampoXsd::Texto, 40, true},
        {&nfse, "OutrasInformacoes", TznTipoCampoXsd::Texto, 2000, true},
        {&itens, "HANDLE_Nfse", TznTipoCampoXsd::Handle, 255, false},
    };
    for (const Caso& c : casos) {
        const TZnXSDField& f = c.d->FieldByName(QString::fromLatin1(c.campo));
        EXPECT_EQ(f.Tipo, c.tipo) << c.campo;
        EXPECT_EQ(f.Size, c.tamanho) << c.campo;
        EXPECT_EQ(f.Visible, c.visivel) << c.campo;
        EXPECT_EQ(f.DisplayLabel, f.Name) << c.campo;
    }
    // Both handles refer to the Nfse dataset: its own HANDLE as the key, and the child's
    // HANDLE_Nfse as the reference back to it.
    EXPECT_EQ(nfse.FieldByName("HANDLE").Referencia, &nfse);
    EXPECT_EQ(itens.FieldByName("HANDLE_Nfse").Referencia, &nfse);

    // The log ends its lines with CRLF. Skipping empty parts keeps last() on a real line instead
    // of the empty string after a final separator.
    const QStringList linhas = datasets_.Log().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.first(), "NOVO DATASET - nome: Nfse");
    EXPECT_EQ(linhas.last(), "FIM DO DATASET Nfse");
    // Each level of depth adds one tab, so Itens has one and Tributos two. The child blocks sit
    // between the parent's opening and closing lines, which is why the log starts and ends with
    // Nfse.
    EXPECT_TRUE(linhas.contains("\tNOVO DATASET - nome: Itens"));
    EXPECT_TRUE(linhas.contains("\t\tNOVO DATASET - nome: Tributos"));
    EXPECT_TRUE(linhas.contains("\t\tFIM DO DATASET Tributos"));
    EXPECT_TRUE(linhas.contains("Create Field - nome: Obs, tamanho: 40"));
    // The size given is logged: the 2000 of OutrasInformacoes is the field's own.
    EXPECT_TRUE(linhas.contains("Create Field - nome: OutrasInformacoes, tamanho: 255"));

    // Limpar drops the settings as well as the tree and the log, so MappingFileName must be set
    // again before the next CriarDatasets. The references taken above belong to the old tree and
    // are not used after this.
    datasets_.Limpar();
    EXPECT_TRUE(datasets_.Log().isEmpty());
    EXPECT_FALSE(datasets_.DebugMode);
    EXPECT_TRUE(datasets_.MappingFileName.isEmpty());
    EXPECT_EQ(Falha([&] { datasets_.QuantidadeDatasets(); }),
              "EznNFSeMappingDatasetsException: Datasets ainda não foram gerados");
}

TEST_F(MappingDatasetsTeste, WithoutDebugModeNothingIsLogged)
{
    // DebugMode is left untouched here, so this also fixes its default as off.
    datasets_.CriarDatasets(QStringLiteral("Nfse"));
    EXPECT_TRUE(datasets_.Log().isEmpty());
}

TEST_F(MappingDatasetsTeste, ThePrintXmlFillsEveryLevelOfTheTree)
{
    datasets_.CriarDatasets(QStringLiteral("Nfse"));
    datasets_.CarregarXml(kImpressao);

    TZnXSDClientDataSet& nfse = datasets_.ObterDatasetPorNome("Nfse");
    TZnXSDClientDataSet& itens = datasets_.ObterDatasetPorNome("Itens");
    TZnXSDClientDataSet& tributos = datasets_.ObterDatasetPorNome("Tributos");
    ASSERT_EQ(nfse.RecordCount(), 1);
    nfse.First();
    EXPECT_EQ(nfse.FieldByName("Numero").AsString(), "2027");
    // Tomador is read from the Rps, a sibling of the Nfse, so the mapping's paths start at the
    // Registro and not at the Nfse element.
    EXPECT_EQ(nfse.FieldByName("Tomador").AsString(), "Clinica Bicho Feliz");
    EXPECT_EQ(nfse.FieldByName("OutrasInformacoes").AsString(), "Pet & Cia");
    // A sized field is the report's own: nothing is read into it.
    EXPECT_TRUE(nfse.FieldByName("Obs").IsNull());

    // TotalRegistros counts the records under every master, whereas Valores sees those of the
    // current one. With one Nfse the two agree for Itens; for Tributos below they differ.
    EXPECT_EQ(itens.TotalRegistros(), 2);
    EXPECT_EQ(Valores(itens, "Descricao"), (QStringList{"Banho", "Tosa"}));
    // Both items carry handle 1, that of the only Nfse record.
    EXPECT_EQ(Valores(itens, "HANDLE_Nfse"), (QStringList{"1", "1"}));
    // The position of itens decides what tributos shows: on "Banho" it gives 2.00 and 3.50, and
    // after Next, on "Tosa", just 5.00. The total stays 3 throughout.
    itens.First();
    EXPECT_EQ(Valores(tributos, "Aliquota"), (QStringList{"2.00", "3.50"}));
    itens.Next();
    EXPECT_EQ(Valores(tributos, "Aliquota"), (QStringList{"5.00"}));
    EXPECT_EQ(tributos.TotalRegistros(), 3);
}

TEST_F(MappingDatasetsTeste, EachRegistroOfThePrintXmlIsARecordWithItsOwnGroups)
{
    datasets_.CriarDatasets(QStringLiteral("Nfse"));
    // The repeated path "/Nfse/Itens[]" must be resolved inside each Registro. The first has item
    // A and the second B and C; a search over the whole document would give A, B and C to both.
    datasets_.CarregarXml(
        QStringLiteral("<Impressao><Registro><Nfse><InfNfse><Numero>1</Numero></InfNfse><Itens><Descricao>A</"
                       "Descricao></Itens>"
                       "</Nfse></Registro><Registro><Nfse><InfNfse><Numero>2</Numero></"
                       "InfNfse><Itens><Descricao>B</Descricao>"
                       "</Itens><Itens><Descricao>C</Descricao></Itens></Nfse></Registro></Impressao>"));
    TZnXSDClientDataSet& nfse = datasets_.ObterDatasetPorNome("Nfse");
    TZnXSDClientDataSet& itens = datasets_.ObterDatasetPorNome("Itens");
    EXPECT_EQ(Valores(nfse, "Numero"), (QStringList{"1", "2"}));
    nfse.First();
    EXPECT_EQ(Valores(itens, "Descricao"), (QStringList{"A"}));
    nfse.Next();
    EXPECT_EQ(Valores(itens, "Descricao"), (QStringList{"B", "C"}));
}

TEST_F(MappingDatasetsTeste, TheGeneratedXmlRefillsTheSameRecords)
{
    datasets_.CriarDatasets(QStringLiteral("Nfse"));
    datasets_.CarregarXml(kImpressao);
    TZnXSDClientDataSet& nfse = datasets_.ObterDatasetPorNome("Nfse");
    nfse.First();
    // A value can be changed only between Edit and Post, and the Post must come before GerarXml so
    // that the change is part of the record written out.
    nfse.Edit();
    // Text that is markup in XML stays text; "|" is how the report breaks a line.
    nfse.FieldByName("Obs").SetAsString(QStringLiteral("Retirar <amanha> & pagar|no balcao"));
    nfse.Post();

    const QString xml = datasets_.GerarXml();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Impressao>"));
    // The handles are written as ordinary elements, so the XML itself carries the link between a
    // child and its parent.
    EXPECT_TRUE(xml.contains("<HANDLE_Nfse>1</HANDLE_Nfse>"));

    // A second object with its own tree makes sure that the values checked below came from the XML
    // and not from what the first one still holds.
    TznMappingDatasets outro;
    outro.MappingFileName = datasets_.MappingFileName;
    outro.CriarDatasets(QStringLiteral("Nfse"));
    // CarregarXmlGerado reads the layout that GerarXml writes, with an element per dataset.
    // CarregarXml instead follows the mapping's paths through a print XML.
    outro.CarregarXmlGerado(xml);
    TZnXSDClientDataSet& n2 = outro.ObterDatasetPorNome("Nfse");
    TZnXSDClientDataSet& i2 = outro.ObterDatasetPorNome("Itens");
    TZnXSDClientDataSet& t2 = outro.ObterDatasetPorNome("Tributos");
    ASSERT_EQ(n2.RecordCount(), 1);
    n2.First();
    EXPECT_EQ(n2.FieldByName("Numero").AsString(), "2027");
    // The "|" comes back as CRLF, while "<", ">" and "&" return as they were typed.
    EXPECT_EQ(n2.FieldByName("Obs").AsString(), "Retirar <amanha> & pagar\r\nno balcao");
    EXPECT_EQ(n2.FieldByName("OutrasInformacoes").AsString(), "Pet & Cia");
    EXPECT_EQ(Valores(i2, "Descricao"), (QStringList{"Banho", "Tosa"}));
    i2.First();
    EXPECT_EQ(Valores(t2, "Aliquota"), (QStringList{"2.00", "3.50"}));
    i2.Next();
    EXPECT_EQ(Valores(t2, "Aliquota"), (QStringList{"5.00"}));
    EXPECT_EQ(t2.TotalRegistros(), 3);
}

TEST_F(MappingDatasetsTeste, AFileEntryReadsTheSectionFromAnotherFileOfTheMappingsFolder)
{
    // Once a section has FILE, its other entries do not count: Ignorado is missing from the fields
    // expected below.
    Escrever("Esquemas/PRINT/Mapping.txt", "[PrintXml_Nota]\nFILE=impressao/Nota.txt\nIgnorado=/X\n");
    // The redirected file names its children's sections too, and may redirect again.
    Escrever("Esquemas/PRINT/impressao/Nota.txt",
             "[PrintXml_Nota]\nNumero=/Nfse/InfNfse/Numero\nItens=/Nfse/Itens[]\n"
             "[PrintXml_Itens]\nFILE=Itens.txt\n");
    // The path in FILE is relative to the file that contains it. Nota.txt asks for "Itens.txt",
    // which is found beside it in impressao/ and not beside Mapping.txt.
    Escrever("Esquemas/PRINT/impressao/Itens.txt", "[PrintXml_Itens]\nDescricao=/Nfse/Itens[]/Descricao\n");
    datasets_.CriarDatasets("Nota");
    EXPECT_EQ(NomesDosCampos(*datasets_.Datasets()[0]), (QStringList{"HANDLE", "Numero", "Itens"}));
    EXPECT_EQ(NomesDosCampos(datasets_.ObterDatasetPorNome("Itens")),
              (QStringList{"HANDLE", "HANDLE_Nota", "Descricao"}));
    datasets_.CarregarXml(kImpressao);
    EXPECT_EQ(Valores(*datasets_.Datasets()[0], "Numero"), (QStringList{"2027"}));
    EXPECT_EQ(Valores(datasets_.ObterDatasetPorNome("Itens"), "Descricao"), (QStringList{"Banho", "Tosa"}));
}

TEST_F(MappingDatasetsTeste, ASectionThatCannotBeReadFailsAndLeavesNoTree)
{
    const QString mapping = Caminho("Esquemas/PRINT/Mapping.txt");
    // This file exists and holds a valid Nota section, so the cases that point to it can fail only
    // because it lies outside the mapping's folder.
    Escrever("fora.txt", "[PrintXml_Nota]\nNumero=/Nfse/InfNfse/Numero\n");
    struct Caso
    {
        QString secoes;
        QString falha;
    };
    const Caso casos[] = {
        {"[PrintXml_Outra]\nA=/B\n",
         "EznNFSeMappingDatasetsException: Dataset de Impressão \"Nota\" não configurado no Mapping:\r" +
             mapping},
        // A child whose section is missing names its own dataset.
        {"[PrintXml_Nota]\nItens=/Nfse/Itens[]\n",
         "EznNFSeMappingDatasetsException: Dataset de Impressão \"Itens\" não configurado no Mapping:\r" +
             mapping},
        // Redirections stay inside the mapping's folder, and never go round in a circle.
        {"[PrintXml_Nota]\nFILE=../../fora.txt\n",
         "EznNFSeMappingDatasetsException: Arquivo \"../../fora.txt\" do Dataset de Impressão \"Nota\" fora "
         "da "
         "pasta do Mapping:\r" +
             mapping},
        {"[PrintXml_Nota]\nFILE=" + Caminho("fora.txt") + "\n",
         "EznNFSeMappingDatasetsException: Arquivo \"" + Caminho("fora.txt") +
             "\" do Dataset de Impressão \"Nota\" fora da pasta do Mapping:\r" + mapping},
        {"[PrintXml_Nota]\nFILE=Mapping.txt\n",
         "EznNFSeMappingDatasetsException: Redirecionamento circular do Dataset de Impressão \"Nota\" no "
         "Mapping:\r" +
             mapping},
        {"[PrintXml_Nota]\nNome da nota=[10]\n",
         "EznNFSeMappingDatasetsException: \"Nome da nota\" não é um nome de campo válido no Mapping"},
    };
    // The mapping is rewritten for every case and read by a new object, so nothing carries over
    // from the case before.
    for (const Caso& c : casos) {
        Escrever("Esquemas/PRINT/Mapping.txt", c.secoes);
        TznMappingDatasets d;
        d.MappingFileName = mapping;
        EXPECT_EQ(Falha([&] { d.CriarDatasets("Nota"); }), c.falha) << c.secoes.toStdString();
        // A failed creation must not leave half a tree. In the Itens case the parent's section was
        // read correctly before the child's turned out to be missing, yet no dataset may remain.
        EXPECT_EQ(Falha([&] { d.QuantidadeDatasets(); }),
                  "EznNFSeMappingDatasetsException: Datasets ainda não foram gerados");
    }
    TznMappingDatasets semArquivo;
    semArquivo.MappingFileName = Caminho("nao/existe.txt");
    // A mapping file that does not exist gives the same message as a missing section, with the
    // path that was tried.
    EXPECT_EQ(Falha([&] { semArquivo.CriarDatasets("Nota"); }),
              "EznNFSeMappingDatasetsException: Dataset de Impressão \"Nota\" não configurado no Mapping:\r" +
                  Caminho("nao/existe.txt"));
}

TEST_F(MappingDatasetsTeste, LoadsRefuseWhatDoesNotFitTheTree)
{
    const QString semDatasets = "EznNFSeMappingDatasetsException: Datasets ainda não foram gerados";
    // Loading and generating both need CriarDatasets first, and all three calls report its absence
    // with the same message.
    EXPECT_EQ(Falha([&] { datasets_.CarregarXml(kImpressao); }), semDatasets);
    EXPECT_EQ(Falha([&] { datasets_.GerarXml(); }), semDatasets);
    EXPECT_EQ(Falha([&] { datasets_.CarregarXmlGerado(kImpressao); }), semDatasets);

    datasets_.CriarDatasets("Nfse");
    EXPECT_EQ(Falha([&] { datasets_.CarregarXmlGerado("<Impressao><Nfse>"); }),
              "EznNFSeMappingDatasetsException: XML inválido");
    // Well-formed XML is still refused when the element under Impressao is not the dataset of the
    // tree.
    EXPECT_EQ(Falha([&] { datasets_.CarregarXmlGerado("<Impressao><Outro/></Impressao>"); }),
              "EznNFSeMappingDatasetsException: XML não corresponde ao dataset gerado");
    // The second argument names the dataset to load. An unknown name fails in the dataset lookup,
    // whose exception is of another class than the other refusals.
    EXPECT_EQ(Falha([&] { datasets_.CarregarXmlGerado("<Impressao><Nfse/></Impressao>", "Servicos"); }),
              "EznNFSeImpressaoException: Dataset \"Servicos\" não encontrado");
    // Just the fact that it throws is checked here, not the exception's class or message.
    EXPECT_THROW(datasets_.CarregarXml("<Impressao>"), std::exception);
    // Nothing was read by the refused loads.
    EXPECT_EQ(datasets_.Datasets()[0]->RecordCount(), 0);

    // A print XML without a Registro leaves the tree empty.
    datasets_.CarregarXml("<Impressao/>");
    EXPECT_EQ(datasets_.Datasets()[0]->RecordCount(), 0);
}

class MontarXmlImpressaoTeste : public MappingDatasetsTeste
{
protected:
    void SetUp() override
    {
        MappingDatasetsTeste::SetUp();
        // The folder is set through a static call, so it is not a property of datasets_ and must
        // be in place before any print XML is built.
        TznCustomNFSe::setDiretorioXmlImpressao(Caminho("XmlImpressao/"));
        // The lote as the sending step logged it, and one pointer per RPS to that log.
        Escrever(
            "Log/enviar_lote_rps_7.xml",
            "<?xml version=\"1.0\"?><EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps>"
            "<NumeroLote>7</NumeroLote><ListaRps>" +
                rps("11", "Clinica Bicho Feliz") + rps("12", "Pet \"Amigo\" D'Agua") +
                "</ListaRps></LoteRps></EnviarLoteRpsEnvio>");
        // A pointer's name is the key CNPJ_number_series_type, such as 11222333000181_11_A1_1, and
        // its content is the path of the log. These end in CRLF while the ones written by later
        // tests do not, so the reader has to accept both.
        for (const char* numero : {"11", "12"})
            Escrever(QStringLiteral("XmlImpressao/11222333000181_%1_A1_1.txt").arg(numero),
                     Caminho("Log/enviar_lote_rps_7.xml") + "\r\n");
    }

    static QString rps(const QString& numero, const QString& tomador)
    {
        // The taker's name is escaped because it may hold quotes, as RPS 12's does. The number is
        // inserted as it is, so it must be plain text.
        return "<Rps><InfRps Id=\"r" + numero + "\"><IdentificacaoRps><Numero>" + numero +
               "</Numero><Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps><Prestador><Cnpj>11222333000181</"
               "Cnpj>"
               "</Prestador><Tomador><RazaoSocial>" +
               tomador.toHtmlEscaped() + "</RazaoSocial></Tomador></InfRps></Rps>";
    }

    static QString nota(const QString& numero, const QString& rps)
    {
        // Carries the four parts of the key that leads to the pointer file: CNPJ, RPS number,
        // series and type. The note's own number plays no part in it. Most elements have the tc:
        // prefix, so that its removal can be checked.
        return "<CompNfse><tc:Nfse><tc:InfNfse><tc:Numero>" + numero +
               "</tc:Numero><tc:IdentificacaoRps><tc:Numero>" + rps +
               "</tc:Numero><tc:Serie>A1</tc:Serie><tc:Tipo>1</tc:Tipo></tc:IdentificacaoRps>"
               "<tc:PrestadorServico><tc:IdentificacaoPrestador><tc:Cnpj>11222333000181</tc:Cnpj>"
               "</tc:IdentificacaoPrestador></tc:PrestadorServico></tc:InfNfse></tc:Nfse></CompNfse>";
    }

    // A lote query reply, escaped inside the SOAP answer as the provider sends it.
    static QString resposta(const QString& notas)
    {
        // The notes are inserted without escaping, which lets a test pass
        // "</ListaNfse><ListaNfse>" between two of them to split the list.
        const QString corpo = "<ConsultarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\" "
                              "xmlns:tc=\"http://www.abrasf.org.br/tipos.xsd\"><ListaNfse>" +
                              notas + "</ListaNfse></ConsultarLoteRpsResposta>";
        return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><Resposta><Xml>" +
               corpo.toHtmlEscaped() + "</Xml></Resposta></s:Body></s:Envelope>";
    }
};

TEST_F(MontarXmlImpressaoTeste, EachNfseOfTheReplyComesWithTheRpsSentForIt)
{
    const QString xml = datasets_.MontarXmlImpressao(resposta(nota("2027", "11") + nota("2028", "12")));
    TznXPath doc(xml);
    QStringList ordem;
    for (xmlNode* n : doc.Selecionar("/Impressao/Registro/*"))
        ordem << NomeLocal(n);
    // Every note of the reply goes into the same Registro, each one preceded by its RPS. The Rps
    // and Nfse at the same index therefore belong together.
    EXPECT_EQ(ordem, (QStringList{"Rps", "Nfse", "Rps", "Nfse"}));
    EXPECT_EQ(doc.Selecionar("/Impressao/Registro").size(), 1u);
    // Without namespaces or declarations: the mapping's plain XPaths find them.
    EXPECT_FALSE(xml.contains("xmlns"));
    EXPECT_FALSE(xml.contains("tc:"));
    EXPECT_EQ(ValorDoNo(doc.Selecionar("/Impressao/Registro/Rps[2]/InfRps/Tomador/RazaoSocial").at(0)),
              "Pet \"Amigo\" D'Agua");
    EXPECT_EQ(ValorDoNo(doc.Selecionar("/Impressao/Registro/Nfse[2]/InfNfse/Numero").at(0)), "2028");

    // Notes each in a list of its own are still the first and the second of the reply.
    TznXPath separadas(datasets_.MontarXmlImpressao(
        resposta(nota("2027", "11") + "</ListaNfse><ListaNfse>" + nota("2028", "12"))));
    // The index counts over the whole reply. Were it counted per list, each list would have just a
    // first note and Nfse[2] would find nothing.
    EXPECT_EQ(ValorDoNo(separadas.Selecionar("/Impressao/Registro/Nfse[2]/InfNfse/Numero").at(0)), "2028");
    EXPECT_EQ(
        ValorDoNo(separadas.Selecionar("/Impressao/Registro/Rps[2]/InfRps/IdentificacaoRps/Numero").at(0)),
        "12");

    // What the report reads: the print XML through the mapping's datasets.
    Escrever("Esquemas/PRINT/Mapping.txt",
             "[PrintXml_Notas]\nNumero=/Nfse/InfNfse/Numero\nSegunda=/Nfse[2]/InfNfse/Numero\n"
             "Tomador=/Rps/InfRps/Tomador/RazaoSocial\n");
    datasets_.CriarDatasets("Notas");
    datasets_.CarregarXml(xml);
    // There is one Registro, hence one record. A path without an index takes the first match,
    // 2027, and "/Nfse[2]" is how a layout reaches the second note.
    EXPECT_EQ(Valores(*datasets_.Datasets()[0], "Numero"), (QStringList{"2027"}));
    EXPECT_EQ(Valores(*datasets_.Datasets()[0], "Segunda"), (QStringList{"2028"}));
    EXPECT_EQ(Valores(*datasets_.Datasets()[0], "Tomador"), (QStringList{"Clinica Bicho Feliz"}));
}

TEST_F(MontarXmlImpressaoTeste, WhatTheReplyOrTheLogLacksFailsWithItsOwnMessage)
{
    EXPECT_EQ(Falha([&] { datasets_.MontarXmlImpressao(resposta("<Nada/>")); }),
              "EznNFSeMappingDatasetsException: Não foi possível encontrar NFSe na consulta");
    // The first note has its pointer and the second does not. The whole call fails instead of
    // returning a print XML with one of the two.
    EXPECT_EQ(
        Falha([&] { datasets_.MontarXmlImpressao(resposta(nota("2027", "11") + nota("2029", "13"))); }),
        "EznNFSeMappingDatasetsException: Não foi encontrado o arquivo-ponteiro para a NFSe com a chave "
        "\"11222333000181_13_A1_1\"");

    // A pointer to a log that does not carry the RPS.
    Escrever("XmlImpressao/11222333000181_14_A1_1.txt", Caminho("Log/enviar_lote_rps_7.xml"));
    // The log is found and read, but it holds only RPS 11 and 12, so the search for 14 comes back
    // empty.
    EXPECT_EQ(Falha([&] { datasets_.MontarXmlImpressao(resposta(nota("2030", "14"))); }),
              "EznNFSeMappingDatasetsException: Não foi possível encontrar o RPS no arquivo de log");
    // A pointer whose log is gone.
    Escrever("XmlImpressao/11222333000181_15_A1_1.txt", Caminho("Log/apagado.xml"));
    // The message gives both the log's path and the key, which tells a lost log apart from a
    // missing pointer.
    EXPECT_EQ(Falha([&] { datasets_.MontarXmlImpressao(resposta(nota("2031", "15"))); }),
              "EznNFSeMappingDatasetsException: Não foi possível ler o arquivo de log \"" +
                  Caminho("Log/apagado.xml") + "\" do arquivo-ponteiro da chave \"11222333000181_15_A1_1\"");
}

TEST_F(MontarXmlImpressaoTeste, TheReplysValuesNeverLeaveThePointerFolderNorChangeTheLookup)
{
    // A key that climbs folders names a file of the pointer folder only.
    Escrever("segredo_A1_1_1.txt", Caminho("Log/enviar_lote_rps_7.xml"));
    // A plain join of folder and key would reach the file written above, one level over
    // XmlImpressao, and return its log. Failing with "not found" shows that the key was turned
    // into a name within the folder.
    EXPECT_EQ(
        Falha([&] { datasets_.ObterRpsDoLog("../segredo", "A1", "1", "1"); }),
        "EznNFSeMappingDatasetsException: Não foi encontrado o arquivo-ponteiro para a NFSe com a chave "
        "\"../segredo_A1_1_1\"");
    // A value with both quotes is a literal of the lookup, not part of the expression.
    const QString numero = "1\" or \"1\"=\"1' or '1'='1";
    // The pointer is written under the name the lookup will derive from this key, so the call gets
    // past the pointer and the failure comes from the search in the log.
    Escrever("XmlImpressao/" + NomeArquivoSeguroNFSe("11222333000181_" + numero + "_A1_1") + ".txt",
             Caminho("Log/enviar_lote_rps_7.xml"));
    EXPECT_EQ(Falha([&] { datasets_.ObterRpsDoLog("11222333000181", numero, "A1", "1"); }),
              "EznNFSeMappingDatasetsException: Não foi possível encontrar o RPS no arquivo de log");
    // The same log answers an ordinary number, so the refusals above are not caused by an
    // unreadable log.
    const QString rps = datasets_.ObterRpsDoLog("11222333000181", "12", "A1", "1");
    // Inside element text a quote may be written as itself or as &quot;, and both mean the same in
    // XML, so either form is accepted.
    EXPECT_TRUE(rps.contains("Pet \"Amigo\" D'Agua") || rps.contains("Pet &quot;Amigo&quot; D'Agua"))
        << rps.toStdString();
    EXPECT_TRUE(rps.contains("<Numero>12</Numero>")) << rps.toStdString();
}

} // namespace datasets_de_impressao
