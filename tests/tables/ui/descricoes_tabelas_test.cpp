#include "tables/descricao_tabela.h"
#include "tables/impressao_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/sql_error.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

namespace {

// Every editor opens on the tables the schema declares, its pages built: a column or table named
// wrong fails here, not in front of the user. Tables the schema makes outside its declarations
// (those of other editions) are left to the notice.
class DescricoesTabelasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
};

TEST_F(DescricoesTabelasTest, CadaEditorAbreSuaTabela)
{
    const QStringList declaradas = SchemaTemplate::tables();
    tabelasVazias(declaradas);
    NomeUsuario = "ANA";
    QStringList falhas;
    QStringList abertas;
    for (const DescricaoTabela& d : DescricoesTabelas()) {
        if (!declaradas.contains(d.tabela, Qt::CaseInsensitive))
            continue;
        // On the screen, with its pages, shown without a modal loop.
        DescricaoTabela semEspera = d;
        semEspera.modo = ModoEditor::SemEspera;
        auto* tela = new TTabelasAdmin;
        try {
            tela->Editar(semEspera, {});
            abertas << d.editor;
            // Every complementary slot names a column of the table.
            for (const auto& [campo, coluna] : d.complementares)
                if (!tela->Tabela.TabGen.findField(coluna))
                    falhas << d.editor + ": no column " + coluna + " for slot " + QString::number(campo);
        } catch (const SqlError& e) {
            falhas << d.editor + ": " + e.message();
        }
        delete tela;
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join("\n").toStdString();
    for (const char* editor :
         {"EditarCidade", "EditarSint60A", "EditarVeiculoFiscal", "EditarPontoOco", "EditarKitPrima"})
        EXPECT_TRUE(abertas.contains(editor)) << editor;
}

// The hosted customers' statuses, a table the software house's routine makes, open in their
// editor with the seeded statuses.
TEST_F(DescricoesTabelasTest, OsStatusDosClientesWebAbremNoSeuEditor)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaDskTelbStatus", &QvDbGlobal().Rede));
    NomeUsuario = "ANA";
    const DescricaoTabela* d = DescricaoDoEditor("TTabelasAdmin.EditarDskTelbStatus");
    ASSERT_TRUE(d);
    DescricaoTabela semEspera = *d;
    semEspera.modo = ModoEditor::SemEspera;
    TTabelasAdmin tela;
    tela.Editar(semEspera, {});
    EXPECT_EQ(tela.Tabela.TabGen.recordCount(), 8);
    EXPECT_TRUE(tela.BtIncluir->isEnabled());
}

// A table whose editor states no columns gets the table's own settings: captions, read-only
// link columns, the columns kept out of the grid.
TEST_F(DescricoesTabelasTest, ColunasConfiguradasDaTabelaNaGrade)
{
    tabelasVazias({"condutores", "pontooco"});
    struct Caso
    {
        const char* editor;
        QStringList legendas; // shown, in this order from the first column
        QStringList fora;     // kept out of the grid
        QString somenteLeitura{};
    };
    const std::vector<Caso> casos = {
        {"EditarCondutores", {"Id tabela", "MDFe/CTe", "Condutor  [F3]"}, {"recno"}, "tipo"},
        {"EditarPontoOco", {"Descrição"}, {"recno", "objetivo"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        DescricaoTabela d = *DescricaoDoEditor(c.editor);
        d.modo = ModoEditor::SemEspera;
        TTabelasAdmin tela;
        tela.Editar(d, {});
        QStringList legendas, nomes;
        auto* modelo = tela.Grid1->model();
        for (int i = 0; i < modelo->columnCount(); ++i)
            legendas << modelo->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(legendas.mid(0, c.legendas.size()), c.legendas) << legendas.join(',').toStdString();
        for (const QString& fora : c.fora)
            EXPECT_FALSE(legendas.contains(fora, Qt::CaseInsensitive)) << fora.toStdString();
        if (!c.somenteLeitura.isEmpty()) {
            const auto r =
                std::find_if(tela.Tabela.Descricao()->colunas.begin(), tela.Tabela.Descricao()->colunas.end(),
                             [&](const ColunaTabela& x) { return x.nome == c.somenteLeitura; });
            ASSERT_NE(r, tela.Tabela.Descricao()->colunas.end());
            EXPECT_TRUE(r->somenteLeitura);
        }
    }
}

// An activity profile is switched off only by a user holding the right to do so; its other
// columns stay under the change right.
TEST_F(DescricoesTabelasTest, PerfilDoNucleoSoDesativaComDireito)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaNucleoPerfil", nullptr));
    db->exec("insert into nucleoperfil (nomenucleo,nomeatividade,ativo) values ('CAIXA','FECHAMENTO','S')");
    NomeUsuario = "ANA";
    const auto editavel = [](const TTabelasAdmin& tela, const QString& legenda) {
        const QAbstractItemModel* m = tela.Grid1->model();
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal).toString() == legenda)
                return bool(m->flags(m->index(0, i)) & Qt::ItemIsEditable);
        ADD_FAILURE() << "no column " << legenda.toStdString();
        return false;
    };
    struct Caso
    {
        QStringList direitos;
        bool ativo;
    };
    const Caso casos[] = {
        {{"dolmexperfilatvalterar"}, false},
        {{"dolmexperfilatvalterar", "dolmexperfilatvdesativar"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.direitos.join(',').toStdString());
        EstadoVariaveis().ListaDireitos = c.direitos;
        DescricaoTabela d = *DescricaoDoEditor("EditarNucleoPerfil");
        d.modo = ModoEditor::SemEspera;
        TTabelasAdmin tela;
        tela.Editar(d, {});
        ASSERT_EQ(tela.Tabela.TabGen.recordCount(), 1);
        EXPECT_EQ(editavel(tela, "Ativo"), c.ativo);
        EXPECT_TRUE(editavel(tela, "Atividade [F3]"));
    }
    EstadoVariaveis().ListaDireitos.clear();
}

// The modules' filter page: the technology chosen, the inactive ones when asked.
// The clinics' and contracting bodies' deletion keys are those the master list of rights holds
// ("oticaclinicaexclui", "sindicatoorgaoxcluir"): granting them enables Excluir, and the formed
// spelling, which nobody can be granted, does not. Apportionments are deleted under their own
// deletion right, not under the right to see them.
TEST_F(DescricoesTabelasTest, ExcluirPelaChaveQueAListaDeDireitosOferece)
{
    tabelasVazias({"clinica", "rateio"});
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSindicatoOrgao", nullptr));
    NomeUsuario = "ANA";
    struct Caso
    {
        const char* editor;
        QStringList direitos;
        bool excluir;
    };
    const Caso casos[] = {
        {"EditarClinica", {"oticaclinicaexclui"}, true},
        {"EditarClinica", {"oticaclinicaexcluir", "oticaclinicaincluir"}, false},
        {"EditarSindicatoOrgao", {"sindicatoorgaoxcluir"}, true},
        {"EditarSindicatoOrgao", {"sindicatoorgaoexcluir", "sindicatoorgaoalterar"}, false},
        {"EditarRateio", {"excluirrateio"}, true},
        {"EditarRateio", {"verrateio", "incluirrateio", "alterarrateio"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.direitos.join(',').toStdString());
        EstadoVariaveis().ListaDireitos = c.direitos;
        DescricaoTabela d = *DescricaoDoEditor(c.editor);
        d.modo = ModoEditor::SemEspera;
        TTabelasAdmin tela;
        tela.Editar(d, {});
        EXPECT_EQ(tela.BtExcluir->isEnabled(), c.excluir);
    }
    EstadoVariaveis().ListaDireitos.clear();
}

TEST_F(DescricoesTabelasTest, FiltroDosModulosPelaTecnologia)
{
    // The software house's table, made as its edition makes it.
    db->exec(
        "create table modulos (recno int auto_increment primary key, modulo varchar(40), tech varchar(20), "
        "sigla varchar(10), ativo char(1), visivel char(1), funcao text)");
    db->exec("insert into modulos (modulo,tech,sigla,ativo,visivel) values ('Caixa','Rerazaz','CX','S','S'),"
             "('Loja virtual','App','LV','S','S'),('Antigo','Rerazaz','AN','N','S'),"
             "('Oculto','Rerazaz','OC','S','N')");
    DescricaoTabela d = *DescricaoDoEditor("EditarModulosAerovo");
    d.modo = ModoEditor::SemEspera;
    TTabelasAdmin tela;
    tela.Editar(d, {});
    ASSERT_EQ(tela.RbModulos.size(), 5);
    tela.BtFiltro->click();
    EXPECT_FALSE(tela.PnFiltrar->isHidden());
    // The visibility field starts at "S": the hidden modules show only once it is emptied.
    QLineEdit* visivel = tela.FiltroProprio.value("FtModuloVisivel");
    ASSERT_NE(visivel, nullptr);
    EXPECT_EQ(visivel->text(), "S");
    struct Caso
    {
        int escolha;
        bool inativos;
        const char* visivel; // null: as the page holds it
        QString modulos;
    };
    for (const Caso& c : {Caso{0, false, nullptr, "Caixa"}, Caso{3, false, nullptr, "Loja virtual"},
                          Caso{0, true, nullptr, "Antigo"}, Caso{0, false, "", "Caixa,Oculto"},
                          Caso{0, false, "N", "Oculto"}}) {
        tela.RbModulos[c.escolha]->setChecked(true);
        tela.CkFiltroProprio->setChecked(c.inativos);
        if (c.visivel)
            visivel->setText(c.visivel);
        tela.SigaFiltrar->click();
        QStringList nomes;
        Dataset& t = tela.Tabela.TabGen;
        for (t.first(); !t.eof(); t.next())
            nomes << t.fieldByName("modulo").asString();
        nomes.sort();
        EXPECT_EQ(nomes.join(','), c.modulos) << tela.RbModulos[c.escolha]->text().toStdString();
        EXPECT_EQ(tela.windowTitle(),
                  "Módulos Nivaro - " + QString::number(nomes.size()) + " Registro(s)");
        EXPECT_EQ(tela.TecnologiaFiltro, c.escolha == 3 ? "APP" : "Rerazaz");
    }
    // A cancel lists the modules of every technology: no technology is left for the prints.
    tela.BtFiltro->click();
    tela.FtCancelar->click();
    EXPECT_EQ(tela.Tabela.TabGen.recordCount(), 4);
    EXPECT_EQ(tela.TecnologiaFiltro, "");
}

// The modules print for the technology the filter chose: without one the user is told to choose
// it and nothing prints; the download list names it in its title, the price list takes the
// technology's title and footer from the maker's settings.
TEST_F(DescricoesTabelasTest, ModulosImprimemPelaTecnologiaDoFiltro)
{
    db->exec(
        "create table modulos (recno int auto_increment primary key, modulo varchar(40), tech varchar(20), "
        "sigla varchar(10), ativo char(1), visivel char(1), funcao text, link varchar(100), instalador "
        "varchar(100))");
    db->exec("insert into modulos (modulo,tech,ativo,visivel) values ('Caixa','Rerazaz','S','S')");
    tabelasVazias({"configdolmex"});
    db->exec("insert into configdolmex (RodapePrecodesktop,RodapePrecoaerovo) values ('Preços sem "
             "impostos','Nuvem')");
    NomeUsuario = "ANA";
    EstadoVariaveis().ListaDireitos = {};
    std::vector<std::pair<QString, QString>> pedidos; // the kind and the title asked for
    QStringList rodapes;
    const ServicoListagemTabela anterior = ListagemTabelaInstalada();
    ListagemTabelaInstalada() = [&](const PedidoListagemTabela& p) {
        pedidos.emplace_back(p.tipo, p.titulo);
        rodapes << p.rodape.join('|');
    };
    DescricaoTabela d = *DescricaoDoEditor("EditarModulosAerovo");
    d.modo = ModoEditor::SemEspera;
    {
        TTabelasAdmin tela;
        tela.Editar(d, {});
        const auto imprimir = [&](const QString& escolha) {
            tela.BtImprimir->click();
            ASSERT_TRUE(tela.PnImprimir->isVisible());
            tela.CbTipoListagem->setCurrentItem(
                tela.CbTipoListagem->findItems(escolha, Qt::MatchExactly).value(0));
            tela.BtPreview->click();
        };
        imprimir("Download versão");
        EXPECT_TRUE(pedidos.empty());
        ASSERT_FALSE(mensagens->shown.empty());
        EXPECT_EQ(mensagens->shown.back().text,
                  "ANA antes de imprimir defina no filtro qual a tecnologia !!!");
        EXPECT_FALSE(tela.PnImprimir->isVisible());
        tela.BtFiltro->click();
        tela.RbModulos[0]->setChecked(true);
        tela.SigaFiltrar->click();
        imprimir("Download versão");
        imprimir("Tabela de Preços");
        tela.BtFiltro->click();
        tela.RbModulos[3]->setChecked(true);
        tela.SigaFiltrar->click();
        imprimir("Tabela de Preços");
    }
    ListagemTabelaInstalada() = anterior;
    const std::vector<std::pair<QString, QString>> esperados = {
        {"Download versão", "Módulos para download tecnologia (Rerazaz)"},
        {"Tabela de Preços", "Tabela de preços Rerazaz"},
        {"Tabela de Preços", ""}};
    EXPECT_EQ(pedidos, esperados);
    EXPECT_EQ(rodapes, QStringList({"", "Preços sem impostos", ""}));
}

// The approximate-tax table and the appointments' history are only read: nothing is included,
// changed, deleted, saved or cancelled there.
TEST_F(DescricoesTabelasTest, TabelasSoDeConsultaNaoGravamNemCancelam)
{
    // This machine's approximate-tax table, as the import makes it.
    db->exec("create table ibptax (codigo varchar(20), descricao varchar(255), aliqnac double)");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaAgnHst", nullptr));
    NomeUsuario = "ANA";
    EstadoVariaveis().ListaDireitos = {};
    for (const char* editor : {"EditarIbpTax", "EditarAgendaHistorico"}) {
        SCOPED_TRACE(editor);
        DescricaoTabela d = *DescricaoDoEditor(editor);
        d.modo = ModoEditor::SemEspera;
        TTabelasAdmin tela;
        tela.Editar(d, {});
        for (QToolButton* b : {tela.BtIncluir, tela.BtEditar, tela.BtExcluir, tela.BtGravar, tela.BtCancelar})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(tela.BtImprimir->isEnabled(), QString(editor) == "EditarAgendaHistorico");
    }
}

// Each editor's buttons follow the user's rights (or the user's type) key by key: the letters
// E I P A of the bar and, for the master tables, I E A of the detail page with its save button.
// The user's rights are held in small letters, as the login loads them.
TEST_F(DescricoesTabelasTest, BotoesSeguemOsDireitosDoUsuario)
{
    tabelasVazias({"pais", "feriado", "grademovimento", "ccustop", "prisec", "kitprima"});
    for (const char* cria : {"CriaMesas", "CriaPetPelagem", "CriaPriori"})
        ASSERT_TRUE(CriarTabelaRegistrada(cria, nullptr)) << cria;
    NomeUsuario = "ANA";
    const QString tipoAnterior = TipoUsuarioAtivo;
    struct Caso
    {
        const char* editor;
        QStringList direitos;
        QString tipo;    // the logged-in user's type
        QString barra;   // the letters of E I P A enabled
        QString detalhe; // the letters of I E A on the detail page, then S for its save
    };
    const Caso casos[] = {
        {"EditarPais", {"paisincluir"}, "", "I", ""},
        {"EditarMesas", {"mesaimprimir"}, "", "P", ""},
        {"EditarMesas", {"mesaexcluir", "mesaalterar"}, "", "EA", ""},
        {"EditarPetPelagem", {"petpelagemimprimir"}, "", "P", ""},
        {"EditarPetPelagem", {"petpelagemincluir"}, "", "I", ""},
        {"EditarPriori", {}, "VENDEDOR", "I", ""},
        {"EditarPriori", {}, "SUPERVISOR", "EIA", ""},
        {"EditarFeriado", {"feriadoincluir"}, "VENDEDOR", "", ""},
        {"EditarFeriado", {}, "SUPERVISOR", "EIA", ""},
        {"EditarGradeMovimento", {"tabeladestinoincluir"}, "", "I", ""},
        {"EditarCcustoP", {"cpralterarprisec"}, "", "", "AS"},
        {"EditarCcustoP", {"cprincluircprincipal", "cprincluirprisec"}, "", "I", "IS"},
        {"EditarCcustoP", {"cprexcluirprisec"}, "", "", "E"},
        {"EditarKitPrima", {"receitaalterar"}, "", "A", "AS"},
        {"EditarKitPrima", {"producaokitprimaincluir", "receitaexcluir"}, "", "EI", "IES"},
        {"EditarKitPrima", {"producaokitprimaalterar", "receitaincluir"}, "", "IA", "IAS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.direitos.join(',').toStdString() + " " +
                     c.tipo.toStdString());
        EstadoVariaveis().ListaDireitos = c.direitos;
        TipoUsuarioAtivo = c.tipo;
        DescricaoTabela d = *DescricaoDoEditor(c.editor);
        d.modo = ModoEditor::SemEspera;
        TTabelasAdmin tela;
        tela.Editar(d, {});
        QString barra;
        const std::pair<QChar, QToolButton*> botoes[] = {
            {'E', tela.BtExcluir}, {'I', tela.BtIncluir}, {'P', tela.BtImprimir}, {'A', tela.BtEditar}};
        for (const auto& [letra, botao] : botoes)
            if (botao->isEnabled())
                barra += letra;
        EXPECT_EQ(barra, c.barra);
        if (tela.Pg->isTabVisible(tela.Pg->indexOf(tela.PgQuery))) {
            QString detalhe;
            const std::pair<QChar, QToolButton*> aux[] = {{'I', tela.BtIncluirAux},
                                                          {'E', tela.BtExcluirAux},
                                                          {'A', tela.BtAlterarAux},
                                                          {'S', tela.BtSalvarAux}};
            for (const auto& [letra, botao] : aux)
                if (botao->isEnabled())
                    detalhe += letra;
            EXPECT_EQ(detalhe, c.detalhe);
        } else {
            EXPECT_TRUE(c.detalhe.isEmpty()) << "no detail page";
        }
    }
    TipoUsuarioAtivo = tipoAnterior;
    EstadoVariaveis().ListaDireitos.clear();
}

// The E520 and E530 registers are one entry method given the register's code: each code lists
// its own rows under its caption, modal; any other code opens nothing.
TEST_F(DescricoesTabelasTest, RegistrosE520EE530PeloCodigoDoRegistro)
{
    tabelasVazias({"spede520_e530"});
    db->exec("insert into spedE520_E530 (empresa,registro,data) values ('1','E520','2024-05-01'),"
             "('1','E530','2024-05-01'),('1','E530','2024-05-02')");
    NomeUsuario = "ANA";
    const struct
    {
        const char* codigo;
        bool abre;
        int linhas;
        QString titulo;
    } casos[] = {{"E520", true, 1, " Registro E520 - 1 Registro(s)"},
                 {"E530", true, 2, " Registro E530 - 2 Registro(s)"},
                 {"E510", false, 0, ""},
                 {"", false, 0, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        bool vista = false;
        if (c.abre)
            dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
                vista = true;
                EXPECT_EQ(tela.Tabela.TabGen.recordCount(), c.linhas);
                EXPECT_EQ(tela.windowTitle(), c.titulo);
                tela.close();
            });
        EXPECT_EQ(AbrirEditorTabela("TTabelasAdmin.EditarSpedE520_E530", c.codigo), c.abre);
        EXPECT_EQ(vista, c.abre);
    }
}

// The approximate taxes are imported into each machine's own database: their editor reads them
// there, and a shared database without the table neither hides them nor shows the notice.
TEST_F(DescricoesTabelasTest, TabelaIbptaxLidaNoBancoDaMaquina)
{
    Connection& local = QvDbGlobal().Local;
    const QString compartilhado = local.database;
    local.disconnect();
    local.database = QvDbGlobal().Tmp.database;
    local.connect();
    local.execute("create table ibptax (codigo varchar(20), descricao varchar(255), aliqnac double)");
    local.execute("insert into ibptax values ('30049099','Medicamentos',13.45),('33049910','Cosméticos',"
                  "17.2)");
    NomeUsuario = "ANA";
    bool vista = false;
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        vista = true;
        EXPECT_EQ(tela.Tabela.TabGen.connection(), &local);
        EXPECT_EQ(tela.Tabela.TabGen.recordCount(), 2);
        EXPECT_EQ(tela.windowTitle(), " Tabela Ibptax  - 2 Registro(s)");
        tela.close();
    });
    EXPECT_TRUE(AbrirEditorTabela("TTabelasAdmin.EditarIbpTax", "M"));
    EXPECT_TRUE(vista);
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    local.disconnect();
    local.database = compartilhado;
}

// The page each editor names: its caption, whether the window opens on it, and the page area's
// size (per cent; 0 not checked).
TEST_F(DescricoesTabelasTest, PaginasNomeadasPelosEditores)
{
    tabelasVazias({"grupo", "kit"});
    ASSERT_TRUE(CriarTabelaRegistrada("CriaModulos", nullptr));
    ASSERT_TRUE(CriarTabelaRegistrada("CriaAnomalia", nullptr));
    NomeUsuario = "ANA";
    struct Caso
    {
        const char* editor;
        QString modo;
        const char* pagina;
        QString titulo;
        bool atual;
        int percentual;
    };
    const Caso casos[] = {
        {"EditarModulosAerovo", {}, "PgComplemento", "Dados Complementares", true, 0},
        {"EditarDentalAnomalia", {}, "PgImagem", "Imagem", true, 0},
        {"EditarGrupo", {}, "PgImagem", "Imagem do Grupo", true, 60},
        {"EditarGrupo", {}, "PgTreeView", "Imagem Grupo Fast Food", false, 0},
        {"EditarKit", "Tarvel", "PgTreeView", "Imagem do kit para FastFood", true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.pagina);
        DescricaoTabela d = *DescricaoDoEditor(c.editor, c.modo);
        d.modo = ModoEditor::SemEspera;
        TTabelasAdmin tela;
        tela.Editar(d, {});
        auto* pagina = tela.Pg->findChild<QWidget*>(c.pagina);
        ASSERT_TRUE(pagina);
        const int i = tela.Pg->indexOf(pagina);
        EXPECT_TRUE(tela.Pg->isTabVisible(i));
        EXPECT_EQ(tela.Pg->tabText(i), c.titulo);
        EXPECT_EQ(tela.Pg->currentWidget() == pagina, c.atual);
        if (c.percentual > 0) {
            EXPECT_EQ(tela.PercentualPg(), c.percentual);
        }
    }
}

// The memo pages and the page area of the functions (beside the grid) and of the CEST codes (the
// description and the NCM codes associated with each one).
TEST_F(DescricoesTabelasTest, PaginasDasFuncoesEDosCest)
{
    tabelasVazias({"funcao", "tabcest"});
    db->exec(
        "insert into funcao (descricao,responsabilidade) values ('Farmacêutico','Responder pela farmácia')");
    db->exec("insert into tabcest (item,cest,ncm,descricao) values "
             "('13.001','1300100','3004.90.99','Medicamentos')");
    NomeUsuario = "ANA";
    struct Caso
    {
        const char* editor;
        QString primeira;
        QString textoPrimeira;
        QString segunda; // empty: no second memo page
        QString textoSegunda;
        QString zoom; // the zoom button's state: "expandir" beside the grid, "para cima" below it
    };
    const Caso casos[] = {
        {"EditarFuncao", "Definição das responsabilidades da funcão", "Responder pela farmácia", "", "",
         "expandir"},
        {"EditarTabCEST", "Descrição", "Medicamentos", "Alguns NCM associados", "3004.90.99", "para cima"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        DescricaoTabela d = *DescricaoDoEditor(c.editor);
        d.modo = ModoEditor::SemEspera;
        TTabelasAdmin tela;
        tela.Editar(d, {});
        EXPECT_TRUE(tela.Pg->isTabVisible(tela.Pg->indexOf(tela.PgMemo1)));
        EXPECT_EQ(tela.Pg->tabText(tela.Pg->indexOf(tela.PgMemo1)), c.primeira);
        EXPECT_EQ(tela.DbMemo1->toPlainText(), c.textoPrimeira);
        if (c.segunda.isEmpty()) {
            EXPECT_TRUE(tela.DbMemos.isEmpty() ||
                        !tela.Pg->isTabVisible(tela.Pg->indexOf(tela.DbMemos[0]->parentWidget())));
        } else {
            ASSERT_FALSE(tela.DbMemos.isEmpty());
            const int pagina = tela.Pg->indexOf(tela.DbMemos[0]->parentWidget());
            EXPECT_TRUE(tela.Pg->isTabVisible(pagina));
            EXPECT_EQ(tela.Pg->tabText(pagina), c.segunda);
            EXPECT_EQ(tela.DbMemos[0]->toPlainText(), c.textoSegunda);
        }
        EXPECT_EQ(tela.BtWordZoom1->toolTip(), c.zoom);
    }
}

// The dental symbol tables' "Limpar" empties the current row's symbol and saves it; the other
// rows keep theirs. The procedures, and the tables without a symbol, never show the button.
TEST_F(DescricoesTabelasTest, LimparApagaOSimboloDentalDaLinha)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaAnomalia", nullptr));
    tabelasVazias({"procede", "cidade"});
    db->exec("delete from anomalia");
    db->exec("insert into anomalia (descricao,simbolo) values ('Anodontia','A'),('Giroversão','G')");
    NomeUsuario = "ANA";
    struct Caso
    {
        const char* editor;
        bool botao;
    };
    for (const Caso& c : {Caso{"EditarDentalAnomalia", true}, Caso{"EditarDentalProcedimento", false},
                          Caso{"EditarCidade", false}}) {
        SCOPED_TRACE(c.editor);
        bool vista = false;
        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
            vista = true;
            EXPECT_EQ(!tela.BtLimpar->isHidden(), c.botao);
            if (c.botao) {
                EXPECT_EQ(tela.BtLimpar->text(), "Limpar");
                EXPECT_EQ(tela.BtLimpar->toolTip(), "Limpar conteúdo de imagem");
                ASSERT_EQ(tela.Tabela.TabGen.fieldByName("descricao").asString(), "Anodontia");
                tela.BtLimpar->click();
                EXPECT_EQ(tela.Tabela.TabGen.state(), Dataset::State::Browse);
            }
            tela.close();
        });
        EXPECT_TRUE(AbrirEditorTabela(c.editor, "M"));
        EXPECT_TRUE(vista);
    }
    EXPECT_EQ(value("select coalesce(simbolo,'') from anomalia where descricao='Anodontia'"), "");
    EXPECT_EQ(value("select simbolo from anomalia where descricao='Giroversão'"), "G");
}

// The layout word "max" maximises the window whenever it is shown, a modal one too; a table
// maximised only after opening leaves its modal window as it is, and the union offices open
// neither way.
TEST_F(DescricoesTabelasTest, JanelaMaximizadaPelaPalavraMax)
{
    tabelasVazias({"departamento", "pesquisaper", "kitprima", "setor", "subgrupo"});
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSindicatoDocumento", nullptr));
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSindicatoBase", nullptr));
    ASSERT_TRUE(CriarTabelaRegistrada("CriaSindicatoCipa", nullptr));
    db->exec("delete from sindicatodocumento");
    db->exec("insert into sindicatodocumento (recno) values (7)");
    NomeUsuario = "ANA";
    struct Caso
    {
        const char* editor;
        QString modo;
        QString registro;
        bool maximizada;
    };
    const Caso modais[] = {
        {"EditarDepartamento", "M", {}, true},        {"EditarPesquisaPer", "M", {}, true},
        {"EditarKitPrima", "Produção", {}, true},     {"EditarKitPrima", "Tarvel", {}, true},
        {"EditarSindicatoDocumento", "M", "7", true}, {"EditarSetor", "M", {}, false},
        {"EditarSubGrupo", "M", {}, false},
    };
    for (const Caso& c : modais) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.modo.toStdString());
        bool vista = false;
        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
            vista = true;
            EXPECT_EQ(tela.windowState().testFlag(Qt::WindowMaximized), c.maximizada);
            tela.close();
        });
        EXPECT_TRUE(AbrirEditorTabela(c.editor, c.modo, {}, c.registro));
        EXPECT_TRUE(vista);
    }
    const Caso soltas[] = {{"EditarSindicatoBase", {}, {}, false}, {"EditarSindicatoCipa", {}, {}, true}};
    for (const Caso& c : soltas) {
        SCOPED_TRACE(c.editor);
        TTabelasAdmin tela;
        tela.Editar(*DescricaoDoEditor(c.editor), c.modo);
        EXPECT_EQ(tela.windowState().testFlag(Qt::WindowMaximized), c.maximizada);
    }
}

// The kits list their items kit by kit in sequence, the activity profiles by core and activity,
// the appointments' history by date: the order the data module's own statements give, whatever
// order the rows were written in.
TEST_F(DescricoesTabelasTest, LinhasNaOrdemDasConsultasDoModulo)
{
    tabelasVazias({"kit"});
    ASSERT_TRUE(CriarTabelaRegistrada("CriaAgnHst", nullptr));
    ASSERT_TRUE(CriarTabelaRegistrada("CriaNucleoPerfil", nullptr));
    db->exec("delete from agnhst");
    db->exec("delete from nucleoperfil");
    db->exec("insert into kit (kitcodigo,sequencia,codigoproduto) values ('2','1','A'),('1','2','B'),"
             "('1','1','C')");
    db->exec("insert into nucleoperfil (nomenucleo,nomeatividade) values ('Vendas','Visita'),"
             "('Compras','Orçamento'),('Vendas','Contato')");
    db->exec("insert into agnhst (motivo,data) values ('Retorno','2026-03-02 10:00'),"
             "('Consulta','2026-01-05 09:00'),('Limpeza','2026-02-10 08:00')");
    NomeUsuario = "ANA";
    struct Caso
    {
        const char* editor;
        const char* coluna;
        QStringList ordem;
    };
    const Caso casos[] = {
        {"EditarKit", "codigoproduto", {"C", "B", "A"}},
        {"EditarNucleoPerfil", "nomeatividade", {"Orçamento", "Contato", "Visita"}},
        {"EditarAgendaHistorico", "motivo", {"Consulta", "Limpeza", "Retorno"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        DescricaoTabela d = *DescricaoDoEditor(c.editor);
        d.modo = ModoEditor::SemEspera;
        TTabelasAdmin tela;
        tela.Editar(d, {});
        Dataset& t = tela.Tabela.TabGen;
        QStringList lidas;
        for (t.first(); !t.eof(); t.next())
            lidas << t.fieldByName(c.coluna).asString();
        EXPECT_EQ(lidas, c.ordem);
    }
}

} // namespace
