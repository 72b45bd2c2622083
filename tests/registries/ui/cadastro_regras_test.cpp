/*
 * Tests the rules behind the registry screens, from the filter that turns typed text into a where
 * clause to the calls that open a table editor or a document. Pure functions are checked by plain
 * TEST cases, two of them driven by tables of input and expected result. The TEST_F cases run on
 * the CadastroTest fixture and put rows in through db where they need them. Those that open
 * something then read what the user was told from mensagens, where messages add up until shown is
 * cleared.
 */
#include "registries/cadastro_fixture.h"
#include "registries/cadastro_regras.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/cores_grade.h"

#include "core/db/query_routines.h"

#include <QPointer>
#include <QScopeGuard>

// Typed quotes, wildcards and backslashes find what they say and nothing else.
TEST_F(CadastroTest, FiltroEscapaValoresECurigasDoLike)
{
    // Each name with a special character has a look-alike that only a badly escaped search would
    // also find: with a live wildcard, "A_" would bring AXB as well as A_B.
    for (const char* nome : {"O'BRIEN", "OXBRIEN", "50%", "50X", "A_B", "AXB", "C:\\X", "C:X"})
        db->exec("insert into fornec (Fantasia) values (" + ColocarAspas(nome) + ")");
    struct Caso
    {
        QString valor;
        FiltroCadastro::Modo modo;
        QStringList achados;
    };
    using M = FiltroCadastro::Modo;
    for (const Caso& c : {
             Caso{"O'BRIEN", M::Igual, {"O'BRIEN"}},
             Caso{"'BRI", M::Contem, {"O'BRIEN"}},
             Caso{"50%", M::Contem, {"50%"}},
             Caso{"A_", M::Comeca, {"A_B"}},
             Caso{"C:\\", M::Comeca, {"C:\\X"}},
             Caso{"' or '1'='1", M::Igual, {}},
         }) {
        SCOPED_TRACE(c.valor.toStdString());
        // A new filter for each case, because adicionar joins its condition to those already
        // there.
        FiltroCadastro f;
        f.adicionar("Fantasia", c.valor, c.modo, "Nome");
        Dataset ds;
        // The order by comes from the last argument. ASSERT leaves the whole test, so a query that
        // fails to open is never walked below.
        ASSERT_TRUE(AbrirSql(ds, nullptr, SqlCadastro("fornec", f.condicao(), "Fantasia")));
        QStringList achados;
        for (ds.first(); !ds.eof(); ds.next())
            achados << ds.fieldByName("Fantasia").asString();
        EXPECT_EQ(achados, c.achados);
    }
}

// One filter grows step by step, and its SQL and its readable description are compared at the end,
// so both must keep the order in which the conditions were added.
TEST(FiltroCadastroTexto, CondicaoEDescricaoAndamJuntas)
{
    FiltroCadastro f;
    EXPECT_EQ(f.condicao(), "");
    f.adicionar("Fantasia", "  ", FiltroCadastro::Modo::Contem, "Nome");
    EXPECT_TRUE(f.vazio()) << "a blank edit adds nothing";
    f.adicionar("Cidade", "SANTOS", FiltroCadastro::Modo::Igual, "Cidade");
    f.adicionar("Nome", "JO", FiltroCadastro::Modo::Comeca, "Razão");
    // With no end date only the lower bound is written: >= in the SQL, "a partir de" in the
    // description.
    f.adicionarPeriodo("Fundacao", QDate(2020, 1, 2), std::nullopt, "Fundação");
    EXPECT_EQ(f.condicao(), "where Cidade='SANTOS' and Nome like 'JO%' and Fundacao>='2020-01-02'");
    EXPECT_EQ(f.descricao(), "Cidade: SANTOS  Razão começa com: JO  Fundação a partir de: 02/01/2020");
    // The fourth argument, 500, becomes "limit 0,500".
    EXPECT_EQ(SqlCadastro("fornec", f.condicao(), "Nome", 500),
              "select * from fornec where Cidade='SANTOS' and Nome like 'JO%' and Fundacao>='2020-01-02' "
              "order by Nome limit 0,500");
    // The quotes inside the record number are escaped, so the whole text stays one literal
    // compared with recno.
    EXPECT_EQ(SqlExcluirRegistro("FORNEC", "1' or '1"), "delete from fornec where recno='1\\' or \\'1'");
}

TEST(RotinasDeCampo, DatasHorasENulos)
{
    using T = CampoLido::Tipo;
    struct Caso
    {
        QString texto;
        TesteDataVazia teste;
        T tipo;
        QString valor;
    };
    // An untouched mask, zeros and an empty text all count as null, while a filled but impossible
    // date such as 45/45/2021 is Invalido, so the two can be told apart. The {} in valor matches
    // null and empty alike, since QString compares them as equal.
    for (const Caso& c : {
             Caso{"  /  /    ", TesteDataVazia::DoisPrimeiros, T::Nulo, {}},
             Caso{"00/00/0000", TesteDataVazia::DoisPrimeiros, T::Nulo, {}},
             Caso{"", TesteDataVazia::DoisPrimeiros, T::Nulo, {}},
             Caso{"  /  /    ", TesteDataVazia::PrimeiroBranco, T::Nulo, {}},
             Caso{"05/06/2021", TesteDataVazia::DoisPrimeiros, T::Valor, "2021-06-05"},
             Caso{"05/06/2021", TesteDataVazia::PrimeiroBranco, T::Valor, "2021-06-05"},
             Caso{"45/45/2021", TesteDataVazia::DoisPrimeiros, T::Invalido, {}},
         }) {
        SCOPED_TRACE(c.texto.toStdString());
        const CampoLido lido = LerDataCampo(c.texto, c.teste);
        EXPECT_EQ(lido.tipo, c.tipo);
        EXPECT_EQ(lido.valor, c.valor);
    }
    // Hours follow the same three outcomes as dates, and a valid 08:30 gains its seconds.
    EXPECT_EQ(LerHoraCampo("08:30", TesteDataVazia::DoisPrimeiros).valor, "08:30:00");
    EXPECT_EQ(LerHoraCampo("  :  ", TesteDataVazia::DoisPrimeiros).tipo, T::Nulo);
    EXPECT_EQ(LerHoraCampo("25:99", TesteDataVazia::DoisPrimeiros).tipo, T::Invalido);
    // A leading blank makes the whole field null; a trailing one is kept as part of the value.
    EXPECT_EQ(LerCampoNulo(" x"), std::nullopt);
    EXPECT_EQ(LerCampoNulo("x "), std::optional<QString>("x "));
    // Quotes, the semicolon and the percent sign are dropped and the ends trimmed in either mode;
    // only true turns the text, accents included, to upper case.
    EXPECT_EQ(TextoMaiusculas("  d'água; 5% \"a\" ", false), "dágua 5 a");
    EXPECT_EQ(TextoMaiusculas(" joão ", true), "JOÃO");
    // The extension is added once only, and a name with a slash or nothing but blanks gives an
    // empty result.
    EXPECT_EQ(NomeArquivoListaEmail(" lista "), "lista.txt");
    EXPECT_EQ(NomeArquivoListaEmail("lista.txt"), "lista.txt");
    EXPECT_EQ(NomeArquivoListaEmail("a/b"), "");
    EXPECT_EQ(NomeArquivoListaEmail("   "), "");
}

// The checks climb in precedence: even rows get a tint, the first flag turns the row red with
// white text, the second covers red with grey, and the third covers grey with yellow. An invalid
// QColor, as for row 3, means that no background is set.
TEST(CoresDaGrade, LinhasParesInativasLeituraEFoco)
{
    EXPECT_EQ(CorCelulaCadastro(2, false, false, false).fundo, QColor(223, 239, 255));
    EXPECT_FALSE(CorCelulaCadastro(3, false, false, false).fundo.isValid());
    EXPECT_EQ(CorCelulaCadastro(3, true, false, false).fundo, QColor(Qt::red));
    EXPECT_EQ(CorCelulaCadastro(3, true, false, false).fonte, QColor(Qt::white));
    EXPECT_EQ(CorCelulaCadastro(3, true, true, false).fundo, QColor(192, 192, 192));
    EXPECT_EQ(CorCelulaCadastro(3, true, true, true).fundo, QColor(Qt::yellow));
}

// Being listed and having an editor are separate answers: "vendedor" is listed with an empty
// editor, while "xyz" is not listed at all. Two names may lead to one editor, as "natureza" and
// "NaturezaOperacao" do.
TEST(EditorDaTabelaTeste, NomesListadosEEditores)
{
    struct Caso
    {
        QString nome;
        bool listada;
        QString editor;
    };
    for (const Caso& c : {
             Caso{"FormaPag", true, "TTabelasAdmin.EditarFormaPag"},
             Caso{"Grupo", true, "TTabelasAdmin.EditarGrupo"},
             Caso{"NaturezaOperacao", true, "TTabelasAdmin.EditarNatureza"},
             Caso{"natureza", true, "TTabelasAdmin.EditarNatureza"},
             Caso{"planosaude", true, "TTabelasAdmin.EditarDentalConvenio"},
             Caso{"vendedor", true, ""},
             Caso{"bens", true, ""},
             Caso{"", false, ""},
             Caso{"xyz", false, ""},
         }) {
        SCOPED_TRACE(c.nome.toStdString());
        const EditorTabela e = EditorDaTabela(c.nome);
        EXPECT_EQ(e.listada, c.listada);
        EXPECT_EQ(e.editor, c.editor);
    }
    EXPECT_TRUE(EditorDaTabela("conta").semEspera);
}

TEST_F(CadastroTest, AbrirCadastroTabelaConfereODireitoEAvisaOQueNaoEstaDisponivel)
{
    // The only right held is "cidadever", so the request needing VendedorVer is refused and the
    // one for Cidade gets past the check.
    EstadoVariaveis().ListaDireitos = {"cidadever"};
    AbrirCadastroTabela("vendedor", "M", "VendedorVer", nullptr);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              "ANA, você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!");
    mensagens->shown.clear();
    AbrirCadastroTabela("bens", "M", "", nullptr);
    EXPECT_EQ(mensagens->count(), 0) << "a listed fragment opens nothing";
    AbrirCadastroTabela("Cidade", "", "cidadever", nullptr);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->saw("TTabelasAdmin.EditarCidade"));
    EXPECT_TRUE(mensagens->saw("não está disponível"));
}

TEST_F(CadastroTest, AbrirDocumentoAvisaRegistroInexistente)
{
    tabelas({"venda", "recpag", "hstconta"});
    // Record 77 exists only in the history table, which is why it gets its own message below,
    // while 123, found in neither table, is reported as missing.
    db->exec("insert into hstconta (recno,tipo) values (77,'1')");
    AbrirDocumento("Movimento", "999");
    EXPECT_EQ(mensagens->last().text, "ANA, Registro não encontrado !!!");
    EXPECT_EQ(mensagens->last().title, "Atenção  !!!");
    AbrirDocumento("Financeiro", "77");
    EXPECT_EQ(mensagens->last().text,
              "ANA, este registro está no Arquivo de Histórico e não pode ser Alterado !!!");
    AbrirDocumento("Financeiro", "123");
    EXPECT_EQ(mensagens->last().text, "ANA, Registro não encontrado !!!");
    // No opener is installed here, so even an existing sale ends in a message naming the screen.
    db->exec("insert into venda (recno,tipo,numero) values (5,'1','10')");
    AbrirDocumento("Movimento", "5");
    EXPECT_TRUE(mensagens->saw("TEstoqueSaida"));
}

// A sale opened by its record shows the documents screen modal: a documents screen left open
// before is closed first, the form that asked is hidden while it is up, and comes back, maximised,
// when it is closed.
TEST_F(CadastroTest, AbrirDocumentoMostraOMovimentoModalEDevolveOChamador)
{
    tabelas({"venda", "os"});
    db->exec("insert into venda (recno,tipo,numero) values (5,'1','VN-00000010/a0')");
    // The opener outlives the call that installs it and refers to the local list abertos, so it is
    // removed on any way out of the test.
    const auto limpar = qScopeGuard([] { InstalarAbridorMovimento({}); });
    // WA_DeleteOnClose destroys this window when it closes; QPointer then turns null instead of
    // dangling.
    QPointer<QWidget> anterior = new QWidget;
    anterior->setObjectName("TEstoqueSaida");
    anterior->setAttribute(Qt::WA_DeleteOnClose);
    anterior->show();
    QStringList abertos;
    InstalarAbridorMovimento([&abertos](const QString& numero, const QString& recno) {
        abertos << numero + ":" + recno;
        auto* tela = new QWidget;
        tela->setObjectName("TEstoqueSaida");
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->show();
    });
    QWidget chamador;
    chamador.show();
    // The flags start at the opposite of what is expected, so the test fails if the callback never
    // runs.
    bool vista = false, chamadorVisivel = true, anteriorAberta = true;
    // Registered before AbrirDocumento, which returns only after the modal screen closes. The
    // states are copied here because the caller is visible again afterwards, and closing the
    // screen lets the call return.
    dialogos.whenOpened<QWidget>([&](QWidget& tela) {
        vista = true;
        EXPECT_EQ(tela.objectName(), "TEstoqueSaida");
        EXPECT_TRUE(tela.isModal());
        chamadorVisivel = chamador.isVisible();
        anteriorAberta = anterior && anterior->isVisible();
        tela.close();
    });
    AbrirDocumento("Movimento", "5", &chamador);
    EXPECT_EQ(abertos, QStringList{"VN-00000010/a0:5"});
    EXPECT_TRUE(vista);
    EXPECT_FALSE(chamadorVisivel);
    EXPECT_FALSE(anteriorAberta);
    EXPECT_TRUE(chamador.isVisible());
    EXPECT_TRUE(chamador.isMaximized());
    // Does nothing if the window is already gone, since deleting a null pointer has no effect.
    delete anterior.data();
}
