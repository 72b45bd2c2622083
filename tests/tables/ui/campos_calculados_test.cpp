/*
 * These tests check columns that exist in a dataset but not in its table: names looked up from ids
 * or codes, captions set by the configuration, and tags that link a record to the organizer. The
 * database tests fill small tables by SQL, then read them either through a TTabela, which opens an
 * editor's description and handles editing, saving and sorting, or through a bare Dataset whose
 * calculated columns are declared before it opens. Results are read back from the dataset, or by
 * separate SQL when the point is what was stored. Settings and the module name are shared state,
 * so the tests that change them save the old values first and put them back at the end.
 */
#include "tables/campos_calculados.h"
#include "tables/cascata.h"
#include "tables/colunas_execucao.h"
#include "tables/colunas_tabela.h"
#include "tables/modulo_tabela.h"
#include "tables/operacoes_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/connection.h"
#include "platform/ui/silent_abort.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"

#include <QLineEdit>
#include <QMap>
#include <QToolButton>

namespace {

// The tests insert fixed ids and then expect exact row counts, so they depend on SetUp having
// emptied the tables they share. A test that needs further tables empties them itself with
// tabelasVazias.
class CamposCalculadosTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A GTEST_SKIP inside the base SetUp leaves only that function, so this one has to check
        // for it before it touches the tables.
        if (IsSkipped())
            return;
        tabelasVazias({"setor", "departamento", "vendedor", "estoque", "codorigfornec", "ccustos", "prisec",
                       "convenio", "procede", "radiog", "convenious", "cliente", "clipot", "descconvenio",
                       "vendedorgruposalario", "numerolivre"});
        // The refusal message checked in the sorting test begins with this user name.
        NomeUsuario = "ANA";
    }
    // Opens an editor with the three rights granted beforehand, so a test can go straight to
    // Incluir or Alterar. The description is dereferenced unchecked: the editor name must be a
    // registered one.
    void abrir(TTabela& t, const char* editor)
    {
        t.PodeIncluir = t.PodeAlterar = t.PodeExcluir = true;
        t.Abrir(*DescricaoDoEditor(editor));
    }
    // Reads from the dataset's current row, so callers position it first with locate, open or
    // next. Calculated and stored columns are read the same way.
    QString texto(Dataset& d, const char* campo) { return d.fieldByName(campo).asString(); }
};

// Three rows cover the cases of a lookup by id: 3, 7 and 8 give Compras, Bia and Caio; 0 gives
// empty text; 99 and -1, which match no record, also give empty text rather than an error.
TEST_F(CamposCalculadosTest, SetorMostraNomesDosIdsENadaQuandoFaltam)
{
    // The recno values are given explicitly because the setor rows below refer to these people by
    // number.
    db->exec("insert into vendedor (recno,apelido) values (7,'Bia'),(8,'Caio')");
    db->exec("insert into departamento (recno,descricao) values (3,'Compras')");
    // Ids set, an id of 0, and ids that point at nothing.
    db->exec("insert into setor (descricao,telefones,id_departamento,id_responsavel,id_substituto) values "
             "('Almoxarifado','3333',3,7,8),('Balcão','',0,0,0),('Caixa','',99,99,-1)");
    TTabela t;
    abrir(t, "EditarSetor");
    // A lookup that finds nothing must not drop its row: the two rows without names still count.
    ASSERT_EQ(t.TabGen.recordCount(), 3);

    struct Caso
    {
        const char* setor;
        const char* departamento;
        const char* responsavel;
        const char* substituto;
    };
    for (const Caso& c : {Caso{"Almoxarifado", "Compras", "Bia", "Caio"}, Caso{"Balcão", "", "", ""},
                          Caso{"Caixa", "", "", ""}}) {
        SCOPED_TRACE(c.setor);
        // The assertion stops the test here if the row is not found, since the reads below would
        // otherwise compare another row's names.
        ASSERT_TRUE(t.TabGen.locate({"descricao"}, {c.setor}));
        EXPECT_EQ(texto(t.TabGen, "nomedepartamento"), c.departamento);
        EXPECT_EQ(texto(t.TabGen, "nomeresponsavel"), c.responsavel);
        EXPECT_EQ(texto(t.TabGen, "nomesubstituto"), c.substituto);
    }

    // The grid shows the built columns in their places; the ids and the functions stay hidden.
    QStringList legendas;
    // The call returns the field names and fills legendas with the captions, so that names and
    // captions are checked from one pass over the same columns.
    EXPECT_EQ(
        ColunasVisiveis(t.TabGen, *t.Descricao(), &legendas),
        (QStringList{"descricao", "telefones", "nomedepartamento", "nomeresponsavel", "nomesubstituto"}));
    EXPECT_EQ(legendas, (QStringList{"Descrição", "Telefone", "Departamento [F3]", "Responsável [F3]",
                                     "Substituto [F3]"}));

    // A save writes the stored columns only, and the names follow a new id.
    ASSERT_TRUE(t.TabGen.locate({"descricao"}, {"Balcão"}));
    t.Alterar();
    // Balcão had 0 here and so no name. With 8 the lookup has to find Caio.
    t.TabGen.fieldByName("id_responsavel").setAsInteger(8);
    t.Gravar();
    EXPECT_EQ(value("select id_responsavel from setor where descricao='Balcão'"), "8");
    // The row is located again after the save, so the check does not depend on which row Gravar
    // leaves current.
    ASSERT_TRUE(t.TabGen.locate({"descricao"}, {"Balcão"}));
    EXPECT_EQ(texto(t.TabGen, "nomeresponsavel"), "Caio");
}

// The product's description is found by code and company together, the account's code by its
// description. Both keys contain an apostrophe, which would break a lookup that pasted the value
// into its SQL unescaped.
TEST_F(CamposCalculadosTest, ConsultasPorCodigoEEmpresaMantemAspasComoTexto)
{
    // In SQL a doubled apostrophe inside quotes stands for one, so the stored code is A'1. Two
    // companies share that code with different descriptions: a lookup by code alone could return
    // Pomada where Xarope is expected.
    db->exec("insert into estoque (codigo,empresa,descricao) values ('A''1','LOJA','Pomada'),"
             "('A''1','MATRIZ','Xarope')");
    // MATRIZ has a matching product. FILIAL has the code but no product under that company, and
    // the LOJA row has an empty code, so both must show nothing.
    db->exec("insert into codorigfornec (codigo,empresa,descricaofornec) values "
             "('A''1','MATRIZ','x'),('A''1','FILIAL','y'),('','LOJA','z')");
    // This is the one account present, so of the three prisec rows below just the one with the
    // same description gets a code, 3.1.02; 'Outro' and the empty text get none.
    db->exec("insert into ccustos (descricao,codigo) values ('Aluguel d''água','3.1.02')");
    db->exec("insert into prisec (principal,secundario) values ('Loja','Aluguel d''água'),('Loja','Outro'),"
             "('Loja','')");
    struct Caso
    {
        // The table name serves twice: as the key for declaring the calculated columns and as the
        // source of the select. The condition must pick exactly one row.
        const char* tabela;
        const char* condicao;
        const char* campo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"codorigfornec", "empresa='MATRIZ'", "descricaoproduto", "Xarope"},
        {"codorigfornec", "empresa='FILIAL'", "descricaoproduto", ""},
        {"codorigfornec", "empresa='LOJA'", "descricaoproduto", ""},
        {"prisec", "secundario like 'Aluguel%'", "codigocontabil", "3.1.02"},
        {"prisec", "secundario='Outro'", "codigocontabil", ""},
        {"prisec", "secundario=''", "codigocontabil", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.condicao);
        Dataset d(&QvDbGlobal().Rede);
        // The calculated columns are declared before the query is set and opened, so they are
        // already part of the dataset when its rows are read.
        DeclararCalculados(d, c.tabela);
        d.setSql(QString("select * from ") + c.tabela + " where " + c.condicao);
        d.open();
        ASSERT_EQ(d.recordCount(), 1);
        EXPECT_EQ(texto(d, c.campo), c.esperado);
    }
    // A query reused on a table without calculated columns loses the ones declared before.
    Dataset d(&QvDbGlobal().Rede);
    DeclararCalculados(d, "prisec");
    // The second declaration replaces the first, even though ccustos has no calculated columns of
    // its own to put there.
    DeclararCalculados(d, "ccustos");
    d.setSql("select * from ccustos");
    d.open();
    // findField is used because it answers a missing column with a null pointer, which is the
    // expected result here.
    EXPECT_EQ(d.findField("codigocontabil"), nullptr);
}

// Sorting by a calculated name falls back to the column called id_ plus that name, when there is
// one: responsavel becomes id_responsavel. The order is then that of the ids, not the alphabet:
// Vendas (1, Zeca) would come before Compras (2, Ana).
TEST_F(CamposCalculadosTest, DepartamentoOrdenaPeloIdDoNomeCalculado)
{
    db->exec("insert into vendedor (recno,apelido) values (1,'Zeca'),(2,'Ana')");
    db->exec("insert into departamento (descricao,id_responsavel) values ('Vendas',1),('Compras',2)");
    TTabela t;
    abrir(t, "EditarDepartamento");
    ASSERT_TRUE(t.TabGen.locate({"descricao"}, {"Vendas"}));
    EXPECT_EQ(texto(t.TabGen, "responsavel"), "Zeca");
    // The calculated name has no column: the title orders by its id at the next read.
    EXPECT_EQ(t.Ordenar("responsavel"), -1);
    // The -1 above says that no rows were reordered on the spot; the new order is just noted here
    // for the next read. Compare the contact history test, where Ordenar returns the number of
    // rows it sorted.
    EXPECT_EQ(t.CampoOrdem, "id_responsavel");
    // The setor's names have no id twin of their own name: the click is refused.
    TTabela s;
    abrir(s, "EditarSetor");
    // The refusal shows its message first and then throws SilentAbort, so the text can be checked
    // after the exception has been caught.
    EXPECT_THROW(s.Ordenar("nomeresponsavel"), SilentAbort);
    EXPECT_EQ(mensagens->shown.back().text, "ANA, esta celula não permite ordenação !!!");
}

// Goes through insert, set one column and save for editors that have queries of their own, and
// confirms by separate SQL that the row reached the right table.
TEST_F(CamposCalculadosTest, EditoresDeConsultaPropriaGravamNasSuasTabelas)
{
    struct Caso
    {
        const char* editor;
        const char* coluna;
        const char* valor;
        const char* conferencia;
    };
    // The first two editors write to the same table, departamento, so they use different texts to
    // keep their counts apart. The last value has a single apostrophe when typed and a doubled one
    // in the SQL that checks it.
    const Caso casos[] = {
        {"EditarDepartamento", "descricao", "Fiscal",
         "select count(*) from departamento where descricao='Fiscal'"},
        {"EditarParlenkOrganizerDepartamento", "descricao", "RH",
         "select count(*) from departamento where descricao='RH'"},
        {"EditarVendedorGrupoSalario", "grupo", "Júnior",
         "select count(*) from vendedorgruposalario where grupo='Júnior'"},
        {"EditarDescConvenio", "descricao", "Unimed d'Oeste",
         "select count(*) from descconvenio where descricao='Unimed d''Oeste'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        TTabela t;
        abrir(t, c.editor);
        // Incluir has to come before the value is set, as it starts the new record that Gravar
        // then stores.
        t.Incluir();
        t.TabGen.fieldByName(c.coluna).setValue(QString(c.valor));
        t.Gravar();
        EXPECT_EQ(t.Status, "Gravado");
        EXPECT_EQ(count(c.conferencia), 1);
    }
}

// The title takes its last word from the settings, and follows a change at the next call. An empty
// name leaves "Tabela de " with its trailing space, while a table such as cidades keeps its fixed
// title.
TEST_F(CamposCalculadosTest, ClassificacoesExtrasLevamONomeConfigurado)
{
    const QVariant antes = Settings().value("NomeExtra2");
    Settings().set("NomeExtra2", "Laboratório");
    EXPECT_EQ(TituloDaTabela(*DescricaoDoEditor("EditarExtra2")), "Tabela de Laboratório");
    Settings().set("NomeExtra2", "");
    EXPECT_EQ(TituloDaTabela(*DescricaoDoEditor("EditarExtra2")), "Tabela de ");
    Settings().set("NomeExtra2", antes);
    EXPECT_EQ(TituloDaTabela(*DescricaoDoEditor("EditarCidade")), "Tabela de cidades");

    // The first classification's filter is captioned with its name too.
    tabelasVazias({"extra1"});
    // Just one of the two texts contains "port" (Importado), so the filter below must bring the
    // title's count from 2 down to 1.
    db->exec("insert into extra1 (descricao) values ('Importado'),('Nacional')");
    const QVariant antes1 = Settings().value("NomeExtra1");
    Settings().set("NomeExtra1", "Origem");
    // The editor always opens modal: the user looks at it through the dialog service.
    bool vista = false;
    // The handler is registered before Editar is called, because the modal call does not return
    // until the window closes. The close at its end is what lets the test go on.
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        vista = true;
        EXPECT_EQ(tela.windowTitle(), " Tabela de Origem - 2 Registro(s)");
        tela.BtFiltro->click();
        ASSERT_EQ(tela.CamposFiltro.size(), 1);
        tela.CamposFiltro[0]->setText("port");
        tela.SigaFiltrar->click();
        EXPECT_EQ(tela.windowTitle(), "Origem - 1 Registro(s)");
        tela.close();
    });
    (new TTabelasAdmin)->Editar(*DescricaoDoEditor("EditarExtra1"), "1");
    // Without this flag the test would pass even if the window never opened and none of the checks
    // in the handler ran.
    EXPECT_TRUE(vista);
    Settings().set("NomeExtra1", antes1);
}

// Renaming a health plan or a result centre must reach the copies of its name held in other
// tables, and leave rows with another name alone. The first half renames through an edit and save,
// the second calls the cascade directly.
TEST_F(CamposCalculadosTest, ConvenioECentroRenomeadosEmTodasAsCopias)
{
    db->exec("insert into procede (descricao,planosaude) values ('Limpeza','Amil'),('Canal','Outro')");
    db->exec("insert into radiog (cliente,planosaude) values ('A','Amil')");
    db->exec("insert into convenious (planosaude,indice) values ('Amil',1)");
    db->exec("insert into cliente (fantasia,planosaude) values ('A','Amil')");
    db->exec("insert into clipot (fantasia,planosaude) values ('P','Amil')");
    db->exec("insert into convenio (planosaude) values ('Amil')");
    // The description is built by hand with just the parts this test needs, and is declared before
    // the TTabela that opens it, so it outlives it.
    DescricaoTabela convenio{.editor = "Convenio",
                             .tabela = "convenio",
                             .sql = "select * from convenio order by planosaude",
                             .titulo = "Convênios"};
    TTabela t;
    // The test alters an existing record and does nothing else, so this is the one right it
    // grants.
    t.PodeAlterar = true;
    t.Abrir(convenio);
    t.Alterar();
    t.TabGen.fieldByName("planosaude").setValue(QString("Amil d'Oeste"));
    t.Gravar();
    for (const char* tabela : {"procede", "radiog", "convenious", "cliente", "clipot", "convenio"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(count(QString("select count(*) from ") + tabela + " where planosaude='Amil d''Oeste'"), 1);
    }
    EXPECT_EQ(value("select planosaude from procede where descricao='Canal'"), "Outro");

    tabelasVazias({"rateio", "recpag", "hstconta", "ccustop"});
    db->exec("insert into prisec (principal,secundario) values ('Loja','Luz'),('Fábrica','Luz')");
    db->exec("insert into rateio (principalratiar) values ('Loja')");
    db->exec("insert into recpag (custoprincipal) values ('Loja'),('Fábrica')");
    db->exec("insert into hstconta (custoprincipal) values ('Loja')");
    const CascataTabela* centro = CascataDe("ccustop");
    ASSERT_NE(centro, nullptr);
    // One 'Loja' row in each of prisec, rateio, recpag and hstconta makes the 4. The two 'Fábrica'
    // rows must not be counted or changed.
    EXPECT_EQ(RenomearCopias(QvDbGlobal().Rede, *centro, "Loja", "Loja 1"), 4);
    EXPECT_EQ(count("select count(*) from prisec where principal='Loja 1'"), 1);
    EXPECT_EQ(count("select count(*) from rateio where principalratiar='Loja 1'"), 1);
    EXPECT_EQ(count("select count(*) from recpag where custoprincipal='Loja 1'"), 1);
    EXPECT_EQ(count("select count(*) from hstconta where custoprincipal='Loja 1'"), 1);
    EXPECT_EQ(count("select count(*) from recpag where custoprincipal='Fábrica'"), 1);
}

} // namespace

namespace {

// Sorting by a looked-up name orders the rows by the text shown, not by the id behind it. The ids
// run against the alphabet: client 10 is Zélia and 11 is Abel, so an order by id would give a
// different list.
TEST_F(CamposCalculadosTest, HistoricoDeContatosOrdenaPelosNomes)
{
    tabelasVazias({"ocorreuhst", "taboco"});
    db->exec("insert into cliente (id_cliente,fantasia) values (10,'Zélia'),(11,'Abel')");
    // The seller's recno and id_vendedor differ on purpose: the history's 5 must find Rui through
    // id_vendedor, not through recno.
    db->exec("insert into vendedor (id_vendedor,recno,apelido) values (5,50,'Rui'),(6,60,'Bia')");
    db->exec("insert into taboco (recno,ocorrencia) values (1,'Visita'),(2,'Atraso')");
    // Document C points at no client, seller or occurrence, and D belongs to another company, so
    // the filter used below leaves A, B and C.
    db->exec("insert into ocorreuhst (empresa,documento,id_cliente,id_vendedor,id_ocorrencia) values "
             "('LOJA','A',10,5,1),('LOJA','B',11,6,2),('LOJA','C',99,0,0),('MATRIZ','D',11,5,1)");
    const DescricaoTabela historico{.editor = "EditarOcorreuHst",
                                    .tabela = "ocorreuhst",
                                    .sql = "select * from ocorreuhst order by recno",
                                    .titulo = "Histórico"};
    TTabela t;
    // The filter is passed apart from a query that already ends in "order by", so it has to be
    // placed before that clause.
    t.Abrir(historico, " where empresa='LOJA'");
    // Seven columns built at run time; the notes and the kind are read and kept, not shown.
    QStringList legendas;
    ColunasVisiveis(t.TabGen, *t.Descricao(), &legendas);
    EXPECT_EQ(legendas, (QStringList{"Vendedor", "Empresa", "Documento", "Cliente", "Data hora", "Contato",
                                     "Ocorrência"}));
    EXPECT_NE(t.TabGen.findField("observacao"), nullptr);
    EXPECT_NE(t.TabGen.findField("tipo"), nullptr);
    EXPECT_EQ(t.TabGen.findField("datahoraretornar"), nullptr);
    ASSERT_TRUE(t.TabGen.locate({"documento"}, {"A"}));
    EXPECT_EQ(texto(t.TabGen, "nomecliente"), "Zélia");
    EXPECT_EQ(texto(t.TabGen, "apelidovendedor"), "Rui");
    EXPECT_EQ(texto(t.TabGen, "nomeocorrencia"), "Visita");
    struct Caso
    {
        const char* campo;
        const char* documentos;
    };
    // A row whose name is missing stays, first; the filter stays too; the current row stays current.
    for (const Caso& c : {Caso{"nomecliente", "C,B,A"}, Caso{"apelidovendedor", "C,B,A"},
                          Caso{"nomeocorrencia", "C,B,A"}, Caso{"documento", "A,B,C"}}) {
        SCOPED_TRACE(c.campo);
        ASSERT_TRUE(t.TabGen.locate({"documento"}, {"A"}));
        EXPECT_EQ(t.Ordenar(c.campo), 3);
        // This has to be read before the walk below, which moves the current row to the end.
        EXPECT_EQ(texto(t.TabGen, "documento"), "A");
        QStringList documentos;
        for (t.TabGen.first(); !t.TabGen.eof(); t.TabGen.next())
            documentos << texto(t.TabGen, "documento");
        EXPECT_EQ(documentos.join(','), c.documentos);
    }
}

// The organizer's entry holds the tag Dps=5[5], which belongs to expense 5. Expense 6 has no entry
// and so its sign stays empty. The query is ordered by recno so that the linked record is surely
// read first.
TEST_F(CamposCalculadosTest, RegistrosDoSindicatoMostramOVinculoComOOrganizador)
{
    tabelasVazias({"atendcli", "sindicatodespesa"});
    db->exec("insert into sindicatodespesa (recno,nome) values (5,'Viagem'),(6,'Gráfica')");
    db->exec("insert into atendcli (recno,objeto) values (73,'Dps=5[5]')");
    Dataset d(&QvDbGlobal().Rede);
    DeclararCalculados(d, "sindicatodespesa");
    d.setSql("select * from sindicatodespesa order by recno");
    d.open();
    EXPECT_EQ(texto(d, "imagemparlenk"), "7");
    d.next();
    EXPECT_EQ(texto(d, "imagemparlenk"), "");
}

// The organizer button hands over the tag the sign column looks for: the table's prefix, its
// numbering column, the record number in brackets, with the table's second value.
TEST(EtiquetaOrganizador, CadaRegistroComSeuPrefixoNumeroESegundoValor)
{
    // recno and numero hold different values, so the tag shows which column each part came from:
    // 15 outside and 7 inside the brackets for a document.
    const QMap<QString, QString> linha = {{"recno", "7"},
                                          {"numero", "15"},
                                          {"empresa", "Metal SA"},
                                          {"assunto", "Assembleia"},
                                          {"trabalhador", "Rita"}};
    // The function under test reads the record through this callback. A column that is not in the
    // map comes back as an empty string.
    const auto valor = [&](const QString& c) { return linha.value(c); };
    struct Caso
    {
        const char* tabela;
        const char* etiqueta;
        const char* segundo;
    };
    // sindicatodocumento is numbered by numero and gives Sdc=15[7]; the others are numbered by
    // recno, giving pairs such as Lic=7[7]. One name is written with capitals to show that case
    // does not matter.
    const Caso casos[] = {
        {"sindicatodocumento", "Sdc=15[7]", "Metal SA"}, {"SindicatoComunicacao", "Com=7[7]", "Assembleia"},
        {"sindicatolicitacao", "Lic=7[7]", "Metal SA"},  {"sindicatoprocesso", "Prc=7[7]", "Metal SA"},
        {"sindicatojuridico", "Jur=7[7]", "Metal SA"},   {"sindicatodespesa", "Dps=7[7]", "Metal SA"},
        {"sindicatotriagem", "Tri=7[7]", "Rita"},        {"sindicatohomologacao", "Shm=7[7]", "Rita"},
        {"sindicatodsst", "Dss=7[7]", "Metal SA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        const std::optional<EtiquetaOrganizador> e = EtiquetaDoRegistro(c.tabela, valor);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->etiqueta, c.etiqueta);
        EXPECT_EQ(e->segundo, c.segundo);
    }
    // Sharing the "sindicato" beginning is not enough: a table without a prefix of its own gets no
    // tag at all.
    EXPECT_FALSE(EtiquetaDoRegistro("sindicatobase", valor).has_value());
    EXPECT_FALSE(EtiquetaDoRegistro("cidade", valor).has_value());
}

TEST_F(CamposCalculadosTest, NomesDosProcessosEDasDosesPelosIdsProprios)
{
    // Each table's own id differs from its recno, and another row's recno equals the id: a lookup by
    // recno would show the other row's name.
    tabelasVazias({"operador", "maquina", "prodativ", "kitprocesso"});
    // The clinic's tables are made by their own routines.
    for (const char* rotina : {"CriaPetLaboratorio", "CriaPetAnimal", "CriaPetVacina", "CriaPetDoseVacina"})
        ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede));
    // The numbers are crossed: Zé has recno 1 and id 20, while the record with recno 20 is
    // 'Outro'. Looking up 20 by recno would therefore show 'Outro' instead of Zé.
    db->exec("insert into operador (recno,id_operador,operador) values (1,20,'Zé'),(20,1,'Outro')");
    db->exec("insert into maquina (recno,id_maquina,maquina) values (2,30,'Torno'),(30,2,'Outra')");
    db->exec("insert into prodativ (recno,id_prodativ,atividade) values (3,40,'Corte'),(40,3,'Outra')");
    db->exec("insert into kitprocesso (codigoproduto,empresa,id_operador,id_maquina,id_prodativ,qtde) values "
             "('P1','LOJA',20,30,40,1)");
    db->exec(
        "insert into petlaboratorio (recno,id_laboratorio,descricao) values (4,50,'Vetlab'),(50,4,'Zoo')");
    db->exec("insert into cliente (recno,id_cliente,fantasia) values (5,60,'Maria'),(60,5,'Outro')");
    db->exec("insert into petanimal (recno,id_animal,nome) values (6,70,'Rex'),(70,6,'Tom')");
    // The vaccine is the exception among these lookups: it has just a recno here, and the dose's
    // id_vacina of 8 refers to that.
    db->exec("insert into petvacina (recno,descricao,tipo) values (8,'V8','Adulto')");
    db->exec("insert into petdosevacina (id_vacina,id_laboratorio,id_cliente,id_animal) values (8,50,60,70)");
    struct Caso
    {
        // The key for the calculated columns is kept apart from the SQL because it need not be a
        // table name: "detalhe kitprocesso" reads the table kitprocesso.
        const char* calculados;
        const char* sql;
        std::vector<std::pair<const char*, const char*>> esperados;
    };
    const Caso casos[] = {
        {"detalhe kitprocesso",
         "select * from kitprocesso",
         {{"operador", "Zé"}, {"maquina", "Torno"}, {"atividade", "Corte"}}},
        {"petdosevacina",
         "select * from petdosevacina",
         {{"laboratorio", "Vetlab"}, {"nomeproprietario", "Maria"}, {"nomeanimal", "Rex"}, {"vacina", "V8"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.calculados);
        Dataset d(&QvDbGlobal().Rede);
        DeclararCalculados(d, c.calculados);
        d.setSql(c.sql);
        d.open();
        ASSERT_EQ(d.recordCount(), 1);
        for (const auto& [campo, esperado] : c.esperados)
            EXPECT_EQ(texto(d, campo), QString::fromUtf8(esperado)) << campo;
    }
}

// Checks the kit's columns, which are worked out at run time from the settings, a row in cfblob
// and the current module.
TEST_F(CamposCalculadosTest, ColunasDoKitSeguemPrecosEModulo)
{
    tabelasVazias({"cfblob"});
    const QVariant venda = Settings().value("NomePrecoVenda");
    // This is a copy, so it keeps the old module name while the loop below assigns new ones.
    const QString modulo = EstadoVariaveis().NomeModulo;
    struct Caso
    {
        const char* nomeVenda;
        const char* modulo;
        bool comprimento;
        const char* legendaVenda;
        bool medidas;
    };
    // Height and width show when the module is PRODUCAO and the cfblob row is present. The second
    // case lacks the row and the third has another module, so both hide them. An empty sale price
    // name falls back to "R$ Venda".
    const Caso casos[] = {
        {"Balcão", "PRODUCAO", true, "Balcão", true},
        {"", "PRODUCAO", false, "R$ Venda", false},
        {"", "FARMACIA", true, "R$ Venda", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + (c.comprimento ? " com medidas" : ""));
        Settings().set("NomePrecoVenda", QString(c.nomeVenda));
        // Clears the row left by the case before; otherwise the second case, which needs it
        // absent, would find the first one's.
        db->exec("delete from cfblob where nome='producaoprodutoscomprimento'");
        if (c.comprimento)
            db->exec("insert into cfblob (nome,status) values ('producaoprodutoscomprimento','T')");
        EstadoVariaveis().NomeModulo = c.modulo;
        // Asked for again in each case, after the settings, the row and the module are in place,
        // because the result reflects their state at the time of the call.
        const std::optional<ColunasExecucao> k = ColunasExecucaoDe("kitprima");
        ASSERT_TRUE(k.has_value());
        for (const ColunaTabela& col : k->colunas) {
            if (col.nome == "precovenda") {
                EXPECT_EQ(col.legenda, c.legendaVenda);
            }
        }
        for (const ColunaTabela& col : k->colunasDetalhe) {
            if (col.nome == "altura" || col.nome == "largura") {
                EXPECT_EQ(col.oculta, !c.medidas) << col.nome.toStdString();
            }
        }
    }
    // Each price column under its own price's name: the promotion's and the resale's apart.
    const QVariant promocao = Settings().value("NomePrecoPromocao");
    const QVariant revenda = Settings().value("NomePrecoRevenda");
    struct Nomes
    {
        const char* venda;
        const char* promocao;
        const char* revenda;
        QStringList legendas;
    };
    // Three different names show that no price column takes another's caption; three empty ones
    // show that each has a default of its own.
    const Nomes nomes[] = {
        {"Balcão", "Oferta", "Atacado", {"Balcão", "Oferta", "Atacado"}},
        {"", "", "", {"R$ Venda", "R$ Promoção", "R$ Revenda"}},
    };
    for (const Nomes& n : nomes) {
        Settings().set("NomePrecoVenda", QString(n.venda));
        Settings().set("NomePrecoPromocao", QString(n.promocao));
        Settings().set("NomePrecoRevenda", QString(n.revenda));
        const std::optional<ColunasExecucao> k = ColunasExecucaoDe("kitprima");
        ASSERT_TRUE(k.has_value());
        QStringList legendas;
        // The outer loop runs over the expected names, so the captions come out in this order
        // whatever the order of the kit's columns. A missing column would shorten the list and
        // fail the comparison.
        for (const char* coluna : {"precovenda", "precopromocao", "precorevenda"})
            for (const ColunaTabela& col : k->colunas)
                if (col.nome == coluna)
                    legendas << col.legenda;
        EXPECT_EQ(legendas, n.legendas);
    }
    Settings().set("NomePrecoVenda", venda);
    Settings().set("NomePrecoPromocao", promocao);
    Settings().set("NomePrecoRevenda", revenda);
    EstadoVariaveis().NomeModulo = modulo;
}

} // namespace
