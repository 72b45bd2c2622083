#include "tables/ui/tabelas_admin.h"

#include "core/db/activity_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCompleter>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The filter pages on the screen: what the confirm re-reads, and when.
class FiltrosTelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"sint60a"});
        NomeUsuario = "ANA";
    }
    void TearDown() override
    {
        delete tela.data();
        ZefraTest::TearDown();
    }
    TTabelasAdmin& abrir(const char* editor)
    {
        DescricaoTabela d = *DescricaoDoEditor(editor);
        d.modo = ModoEditor::SemEspera;
        tela = new TTabelasAdmin;
        tela->Editar(d, {});
        return *tela;
    }
    QLineEdit* campo(const char* nome) { return tela->PnFiltrar->findChild<QLineEdit*>(nome); }
    QPointer<TTabelasAdmin> tela;
};

// The Sintegra rows open by their issue date, the oldest reduction first, whatever order they were
// written in.
TEST_F(FiltrosTelaTest, SintegraAbrePelaDataDeEmissao)
{
    db->exec("insert into sint60a (empresa,emissao) values ('LOJA','2026-03-05'),('LOJA','2026-01-05'),"
             "('LOJA','2026-02-05')");
    TTabelasAdmin& t = abrir("EditarSint60A");
    Dataset& d = t.Tabela.TabGen;
    QStringList datas;
    for (int i = 1; i <= d.recordCount(); ++i) {
        d.setRecNo(i);
        datas << d.fieldByName("emissao").asDateTime().toString("yyyy-MM-dd");
    }
    EXPECT_EQ(datas, (QStringList{"2026-01-05", "2026-02-05", "2026-03-05"}));
}

// The Sintegra rows are re-read only when a field of the page is filled: an empty confirm keeps
// the rows on the screen as they are.
TEST_F(FiltrosTelaTest, SintegraRelidoSoComCampoPreenchido)
{
    db->exec("insert into sint60a (empresa,emissao) values ('LOJA','2026-01-05'),('OUTRA','2026-02-05')");
    TTabelasAdmin& t = abrir("EditarSint60A");
    ASSERT_EQ(t.Tabela.TabGen.recordCount(), 2);
    db->exec("insert into sint60a (empresa,emissao) values ('LOJA','2026-03-05')");
    const QString titulo = t.windowTitle();
    struct Caso
    {
        const char* empresa;
        const char* inicio;
        int linhas;
        QString titulo;
    };
    const Caso casos[] = {
        {"", "", 2, titulo},
        {"  ", "", 2, titulo},
        {"LOJA", "", 2, "Arquivo Sintegra Tipo 60 A - 2 Registro(s)"},
        {"", "01/02/2026", 2, "Arquivo Sintegra Tipo 60 A - 2 Registro(s)"},
        {"", "", 2, "Arquivo Sintegra Tipo 60 A - 2 Registro(s)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + "|" + c.inicio);
        t.BtFiltro->click();
        ASSERT_TRUE(campo("EdEmpresa") && campo("EdInicio"));
        campo("EdEmpresa")->setText(c.empresa);
        campo("EdInicio")->setText(c.inicio);
        t.SigaFiltrar->click();
        EXPECT_EQ(t.Tabela.TabGen.recordCount(), c.linhas);
        EXPECT_EQ(t.windowTitle(), c.titulo);
        EXPECT_TRUE(t.PnFiltrar->isHidden());
    }
}

// A date box of a filter page is masked as a date, and its caption pops the calendar up: the day
// chosen fills the box and the confirm filters by it, on the pages built from the criteria as on
// the vaccine doses' own page.
TEST_F(FiltrosTelaTest, DatasDoFiltroTemMascaraECalendario)
{
    db->exec("insert into sint60a (empresa,emissao) values ('LOJA','2026-01-05'),('LOJA','2026-02-05')");
    TTabelasAdmin& t = abrir("EditarSint60A");
    t.BtFiltro->click();
    QLineEdit* inicio = campo("EdInicio");
    ASSERT_TRUE(inicio);
    EXPECT_EQ(inicio->inputMask(), "99/99/9999;_");
    auto* rotulo = t.PnFiltrar->findChild<QPushButton*>("LbEdInicio");
    ASSERT_TRUE(rotulo);
    bool aberto = false;
    dialogos.whenOpened<TCalendario>([&](TCalendario& cal) {
        aberto = true;
        cal.CalendarioData->setSelectedDate(QDate(2026, 2, 1));
        cal.BtOk->click();
    });
    rotulo->click();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(inicio->text(), "01/02/2026");
    t.SigaFiltrar->click();
    EXPECT_EQ(t.Tabela.TabGen.recordCount(), 1);
    EXPECT_TRUE(t.CondicaoFiltro.contains("emissao>='2026-02-01'")) << t.CondicaoFiltro.toStdString();

    delete tela.data();
    ASSERT_TRUE(CriarTabelaRegistrada("CriaPetDoseVacina", nullptr));
    TTabelasAdmin& doses = abrir("EditarPetDoseVacina");
    doses.BtFiltro->click();
    for (const char* nome : {"FtDataInicioVacina", "FtDataFimVacina", "FtDataInicioVacinaefetivada",
                             "FtDataFimVacinaEfetivada"}) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(campo(nome));
        EXPECT_EQ(campo(nome)->inputMask(), "99/99/9999;_");
        EXPECT_TRUE(doses.PnFiltrar->findChild<QPushButton*>("Lb" + QString(nome).mid(2)));
    }
}

// The vaccine doses' page on the screen: the customer typed by trade name reaches the doses by
// its id, the animal by name among that customer's animals; a wrong date stops with its message
// and keeps the rows.
// Leaving the doses filter's customer offers that customer's animals, the first one taken; an unknown
// customer is refused and the field emptied.
TEST_F(FiltrosTelaTest, ClienteDasDosesOfereceSeusAnimais)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaPetDoseVacina", nullptr));
    tabelasVazias({"petanimal", "cliente"});
    db->exec("insert into cliente (id_cliente,fantasia) values (10,'Ana')");
    db->exec("insert into petanimal (id_animal,id_cliente,codigo,chip,nome) values (1,10,'A1','C1','Rex'),"
             "(2,10,'A2','C2','Mimi')");
    TTabelasAdmin& t = abrir("EditarPetDoseVacina");
    t.BtFiltro->click();
    QLineEdit* cliente = campo("FtClienteVacina");
    QLineEdit* animal = campo("FtAnimalVacina");
    ASSERT_TRUE(cliente && animal);
    cliente->setText("Ana");
    QTest::keyClick(cliente, Qt::Key_Return);
    ASSERT_NE(animal->completer(), nullptr);
    const QAbstractItemModel* nomes = animal->completer()->model();
    ASSERT_EQ(nomes->rowCount(), 2);
    // The list in the server's order, its first entry taken.
    EXPECT_EQ(animal->text(), nomes->index(0, 0).data().toString());
    EXPECT_TRUE(animal->text() == "Rex" || animal->text() == "Mimi") << animal->text().toStdString();
    mensagens->shown.clear();
    cliente->setText("Ninguém");
    QTest::keyClick(cliente, Qt::Key_Return);
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_EQ(mensagens->shown.back().text, NomeUsuario + ", cliente não encontrado !!!");
    EXPECT_TRUE(cliente->text().isEmpty());
    EXPECT_EQ(animal->completer(), nullptr);
    // Nor is the last customer's animal left behind.
    EXPECT_TRUE(animal->text().isEmpty()) << animal->text().toStdString();

    // A customer without animals empties the list and its animal too.
    db->exec("insert into cliente (id_cliente,fantasia,nome) values (11,'Bia','Beatriz Souza')");
    cliente->setText("Ana");
    QTest::keyClick(cliente, Qt::Key_Return);
    ASSERT_FALSE(animal->text().isEmpty());
    cliente->setText("Bia");
    QTest::keyClick(cliente, Qt::Key_Return);
    EXPECT_TRUE(animal->text().isEmpty()) << animal->text().toStdString();

    // F3 on the customer searches the registry by its short name; the chosen customer's animals
    // are offered at once.
    QString titulo;
    int listados = 0;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulo = f.windowTitle();
        listados = f.Query.recordCount();
        f.Query.locate({"fantasia"}, {"Ana"});
        f.DbgF3DblClick();
    });
    cliente->clear();
    cliente->setFocus();
    QTest::keyClick(cliente, Qt::Key_F3);
    EXPECT_EQ(titulo, "Relação de clientes");
    EXPECT_EQ(listados, 2);
    EXPECT_EQ(cliente->text(), "Ana");
    EXPECT_TRUE(animal->text() == "Rex" || animal->text() == "Mimi") << animal->text().toStdString();
}

TEST_F(FiltrosTelaTest, DosesDeVacinaPelaTela)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaPetDoseVacina", nullptr));
    tabelasVazias({"petanimal", "cliente"});
    db->exec("delete from petdosevacina");
    db->exec("insert into cliente (id_cliente,fantasia) values (10,'Ana'),(11,'D''Ávila')");
    db->exec("insert into petanimal (id_animal,id_cliente,codigo,chip,nome) values (1,10,'A1','C1','Rex'),"
             "(2,10,'A2','C2','Mimi'),(3,11,'A3','C3','Rex')");
    db->exec("insert into petdosevacina (id_animal,id_cliente,dataprevista,dataefetivada) values "
             "(1,10,'2024-05-01','2024-05-02'),(1,10,'2024-06-01',null),(2,10,'2024-05-10','2024-05-10'),"
             "(3,11,'2024-04-01','2024-04-01')");
    TTabelasAdmin& t = abrir("EditarPetDoseVacina");
    ASSERT_EQ(t.Tabela.TabGen.recordCount(), 4);
    struct Caso
    {
        const char* cliente;
        const char* animal;
        const char* dataFim;
        bool naoVacinados;
        int doses;
        QString descricao; // the readable criteria the prints carry as their subtitle
    };
    const Caso casos[] = {
        {"D'Ávila", "Rex", "", false, 1, "(Animal=Rex) (Cliente=D'Ávila) (vacinados) "},
        {"Ana", "", "", true, 1, "(Cliente=Ana) (nao vacinados) "},
        {"Ana", "", "31/05/2024", false, 2, "(Cliente=Ana) (data prevista <= 31/05/2024) (vacinados) "},
        {"Ninguém", "", "", false, 0, "(Cliente=Ninguém) (vacinados) "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cliente);
        t.BtFiltro->click();
        for (const char* nome : {"FtDataInicioVacina", "FtDataInicioVacinaefetivada",
                                 "FtDataFimVacinaEfetivada", "FtCodigoAnimalVacina", "FtChipAnimalVacina"})
            ASSERT_TRUE(campo(nome)) << nome;
        campo("FtClienteVacina")->setText(c.cliente);
        campo("FtAnimalVacina")->setText(c.animal);
        campo("FtDataFimVacina")->setText(c.dataFim);
        t.PnFiltrar->findChild<QCheckBox*>("FtNaoVacinado")->setChecked(c.naoVacinados);
        t.SigaFiltrar->click();
        EXPECT_EQ(t.Tabela.TabGen.recordCount(), c.doses);
        EXPECT_EQ(t.windowTitle(),
                  " Dose de vacina por animal - " + QString::number(c.doses) + " Registro(s)");
        EXPECT_EQ(t.DescricaoFiltro, c.descricao);
    }
    // A date that does not exist: the message names the field, the rows stay.
    t.BtFiltro->click();
    campo("FtDataFimVacina")->setText("31/02/2024");
    t.SigaFiltrar->click();
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_TRUE(mensagens->shown.back().text.contains("a data final"))
        << mensagens->shown.back().text.toStdString();
    EXPECT_EQ(t.Tabela.TabGen.recordCount(), 0);
    // A cancel lists every dose again, and the prints no longer describe the filter dropped.
    t.BtFiltro->click();
    t.FtCancelar->click();
    EXPECT_EQ(t.Tabela.TabGen.recordCount(), 4);
    EXPECT_EQ(t.DescricaoFiltro, "");
    // The page opens on the planned start date: the clerk types it straight away.
    for (QLineEdit* e : t.FiltroProprio)
        e->clear();
    t.BtFiltro->click();
    ASSERT_EQ(t.focusWidget(), campo("FtDataInicioVacina"));
    QTest::keyClicks(t.focusWidget(), "01/06/2024");
    t.PnFiltrar->findChild<QCheckBox*>("FtNaoVacinado")->setChecked(true);
    t.SigaFiltrar->click();
    EXPECT_EQ(t.Tabela.TabGen.recordCount(), 1);
    EXPECT_EQ(t.DescricaoFiltro, "(data prevista >= 01/06/2024) (nao vacinados) ");
}

// The envelope numbers from the filter panel's number page: a range that does not run upward or
// starts at zero is refused with the panel left open on the field to mend; a good range lists the
// numbers already there, makes the others unused and tells it is done.
TEST_F(FiltrosTelaTest, NumerosDeEnvelopeGeradosPeloPainel)
{
    tabelasVazias({"envelope"});
    db->exec("insert into envelope (numero,usado) values ('3','S'),('4','N')");
    EstadoVariaveis().ListaDireitos = {"caixaenvelopeincluir", "caixaenvelopegerarnumeracao"};
    TTabelasAdmin& t = abrir("EditarEnvelope");
    ASSERT_TRUE(t.BtGeraNumero->isVisible());
    ASSERT_TRUE(t.BtGeraNumero->isEnabled());
    struct Caso
    {
        const char* inicial;
        const char* final;
        QStringList mensagens;
        bool aberto; // the panel stays open
    };
    const Caso casos[] = {
        {"5", "5", {"ANA, o Número Final deve ser maior que o Número Inicial !!!"}, true},
        {"9", "2", {"ANA, o Número Final deve ser maior que o Número Inicial !!!"}, true},
        {"0", "10", {"ANA, o Número Inicial não pode ser igual a zero !!!"}, true},
        {"1",
         "10",
         {"ANA, números já existentes: 3, 4", "ANA, Geração de Números concluída com sucesso !!!"},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + "-" + c.final);
        const size_t antes = mensagens->shown.size();
        t.BtGeraNumero->click();
        ASSERT_FALSE(t.PnFiltrar->isHidden());
        const auto* titulo = t.PnFiltrar->findChild<QLabel*>("LbTituloFiltrar");
        ASSERT_TRUE(titulo);
        EXPECT_EQ(titulo->text(), "Gerar Números");
        t.NumeroInicial->setText(c.inicial);
        t.NumeroFinal->setText(c.final);
        t.SigaFiltrar->click();
        QStringList vistas;
        for (size_t i = antes; i < mensagens->shown.size(); ++i)
            vistas << mensagens->shown[i].text;
        EXPECT_EQ(vistas, c.mensagens);
        EXPECT_EQ(!t.PnFiltrar->isHidden(), c.aberto);
        if (c.aberto) {
            EXPECT_EQ(value("select count(*) from envelope"), "2");
        }
    }
    EXPECT_EQ(value("select count(*) from envelope"), "10");
    EXPECT_EQ(value("select group_concat(numero order by numero*1) from envelope where usado='N'"),
              "1,2,4,5,6,7,8,9,10");
    EXPECT_EQ(
        value("select count(*) from " + NomeTabelaLog +
              " where operacao='Númeração de Envelope' and detalhe like '%Geração de Numeração de 1 até 10'"),
        "1");
    // The page lists the numbers found already there, one a line, and shows them when opened again.
    EXPECT_EQ(t.MemoNumeros->toPlainText(), "3\n4");
    t.BtGeraNumero->click();
    EXPECT_TRUE(t.MemoNumeros->isVisible());
    EXPECT_EQ(t.MemoNumeros->toPlainText(), "3\n4");
    // A range with none there empties the list of the earlier one.
    t.NumeroInicial->setText("20");
    t.NumeroFinal->setText("22");
    t.SigaFiltrar->click();
    EXPECT_EQ(t.MemoNumeros->toPlainText(), "");
}

// The editors' own window set-up: the envelope numbers' window ends just after its bar's last
// button (a wide window is narrowed, its buttons all in sight); the price lists' grid and its
// detail grid take their point sizes, titles included, the parcelled receipts' grid its own, and
// an editor without sizes keeps the screen's.
TEST_F(FiltrosTelaTest, AJanelaDoEnvelopeEstreitaEAsGradesTemSuasFontes)
{
    tabelasVazias({"envelope", "estoquepreco", "bordero", "cidade"});
    EstadoVariaveis().ListaDireitos = {"caixaenvelopegerarnumeracao"};
    {
        DescricaoTabela d = *DescricaoDoEditor("EditarEnvelope");
        d.modo = ModoEditor::SemEspera;
        tela = new TTabelasAdmin;
        tela->resize(1400, 600);
        tela->Editar(d, {});
        TTabelasAdmin& t = *tela;
        ASSERT_TRUE(t.BtGeraNumero->isVisible());
        for (QToolButton* b : {t.BtGeraNumero, t.BtSaida})
            EXPECT_LE(b->geometry().right(), t.width()) << b->objectName().toStdString();
        EXPECT_LT(t.width() - t.BtSaida->geometry().right(), 40) << t.width();
        delete tela.data();
    }
    const QFont padrao;
    const struct
    {
        const char* editor;
        int grade;
        int detalhe;
    } casos[] = {
        {"EditarEstoquePreco", 10, 9},
        {"EditarBordero", 7, padrao.pointSize()},
        {"EditarCidade", padrao.pointSize(), padrao.pointSize()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.editor);
        TTabelasAdmin& t = abrir(c.editor);
        EXPECT_EQ(t.Grid1->font().pointSize(), c.grade);
        EXPECT_EQ(t.Grid1->horizontalHeader()->font().pointSize(), c.grade);
        EXPECT_EQ(t.DbgQuery->font().pointSize(), c.detalhe);
        EXPECT_EQ(t.DbgQuery->horizontalHeader()->font().pointSize(), c.detalhe);
        delete tela.data();
    }
}

// The chart of accounts' page filters by a word of the account, the subjects' second field by a
// word of the subject's description, the parcelled receipts' page by customer and due dates, the
// system's messages by a word of the message (kinds 2 and 16 still out); the caption counts what is
// left.
TEST_F(FiltrosTelaTest, PlanoDeContasEAssuntosPorPalavraDaDescricao)
{
    tabelasVazias({"ccustos", "assunto", "bordero", "sysint"});
    // Messages of kinds 2 and 16 stay out of the system's messages, filtered or not.
    db->exec(
        "insert into sysint (empresa,id_erro,detalheerro) values ('LOJA',1,'Produto sem NCM no estoque'),"
        "('LOJA',3,'Estoque negativo'),('LOJA',5,'Cliente sem CPF'),('LOJA',2,'estoque de outra forma'),"
        "('LOJA',16,'estoque ainda')");
    db->exec("insert into bordero (cliente,documento,datavencimento) values ('Ana Lima','1/3','2026-03-10'),"
             "('Ana Lima','2/3','2026-04-10'),('Bruno Sá','1/1','2026-03-20')");
    db->exec("insert into ccustos (descricao,tipox) values ('Aluguel da loja','D'),('Luz da loja','D'),"
             "('Vendas','R')");
    db->exec("insert into assunto (assunto,descricao) values ('Compras','Pedidos aos distribuidores'),"
             "('Entregas','Motoboy e distribuidores'),('Caixa','Fechamento')");
    struct Caso
    {
        const char* editor;
        const char* campo;
        const char* texto;
        int linhas;
        QString titulo;
    };
    const Caso casos[] = {
        {"EditarCcustoS", "FtPlanoConta", "loja", 2, "Plano de contas - 2 Registro(s)"},
        {"EditarAssunto", "FtAssuntoDescritiva", "distribuidores", 2, " Assunto do Parlenk - 2 Registro(s)"},
        {"EditarAssunto", "FtAssunto", "Cai", 1, " Assunto do Parlenk - 1 Registro(s)"},
        {"EditarBordero", "Edit1", "Ana", 2, " Borderô de Recebimentos Parcelados - 2 Registro(s)"},
        {"EditarSysInt", "Edit2", "estoque", 2, "Mensagens do sistema - 2 Registro(s)"},
        {"EditarSysInt", "Edit2", "CPF", 1, "Mensagens do sistema - 1 Registro(s)"},
        {"EditarBordero", "MaskEdit2", "31/03/2026", 2,
         " Borderô de Recebimentos Parcelados - 2 Registro(s)"},
        {"EditarBordero", "MaskEdit1", "15/03/2026", 2,
         " Borderô de Recebimentos Parcelados - 2 Registro(s)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.campo);
        TTabelasAdmin& t = abrir(c.editor);
        ASSERT_TRUE(t.BtFiltro->isEnabled());
        t.BtFiltro->click();
        ASSERT_FALSE(t.PnFiltrar->isHidden());
        ASSERT_TRUE(campo(c.campo));
        campo(c.campo)->setText(c.texto);
        t.SigaFiltrar->click();
        EXPECT_EQ(t.Tabela.TabGen.recordCount(), c.linhas);
        EXPECT_EQ(t.windowTitle(), c.titulo);
        EXPECT_EQ(t.BtFiltro->toolTip(), "Filtro ativo");
        delete tela.data();
    }
}

// The rows a filter or its cancel reads again come in the order the user chose by a title click,
// not back in the editor's own; the modules' filter lists them by module name.
TEST_F(FiltrosTelaTest, FiltroECancelarMantemAOrdemDoTitulo)
{
    tabelasVazias({"cidade"});
    db->exec("insert into cidade (cidadecodigo,cidade) values ('3550308','Araras'),('3509502','Zebu'),"
             "('3304557','Rio')");
    TTabelasAdmin& t = abrir("EditarCidade");
    const auto nomes = [&] {
        QStringList r;
        Dataset& d = t.Tabela.TabGen;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName("cidade").asString();
        return r.join(',');
    };
    ASSERT_EQ(nomes(), "Araras,Rio,Zebu");
    // The clerk clicks the code's title.
    QHeaderView* titulos = t.Grid1->horizontalHeader();
    int coluna = -1;
    for (int i = 0; i < titulos->count(); ++i)
        if (t.Grid1->model()->headerData(i, Qt::Horizontal).toString() == "Código Nacional")
            coluna = i;
    ASSERT_GE(coluna, 0);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2,
                             titulos->height() / 2));
    ASSERT_EQ(nomes(), "Rio,Zebu,Araras");
    t.BtFiltro->click();
    QTest::keyClicks(campo("FtCidadeCodigo"), "35");
    t.SigaFiltrar->click();
    EXPECT_EQ(nomes(), "Zebu,Araras");
    t.BtFiltro->click();
    t.FtCancelar->click();
    EXPECT_EQ(nomes(), "Rio,Zebu,Araras");
    delete tela.data();

    db->exec(
        "create table modulos (recno int auto_increment primary key, modulo varchar(40), tech varchar(20), "
        "sigla varchar(10), ativo char(1), visivel char(1), funcao text)");
    db->exec("insert into modulos (modulo,tech,ativo,visivel) values ('Gama','Aerovo','S','S'),"
             "('Alfa','Rerazaz','S','S'),('Beta','Aerovo','S','S')");
    TTabelasAdmin& m = abrir("EditarModulosAerovo");
    m.BtFiltro->click();
    m.RbModulos[2]->click(); // "Aerovo + Rerazaz"
    m.SigaFiltrar->click();
    QStringList modulos;
    Dataset& d = m.Tabela.TabGen;
    for (d.first(); !d.eof(); d.next())
        modulos << d.fieldByName("modulo").asString();
    EXPECT_EQ(modulos.join(','), "Alfa,Beta,Gama");
}

} // namespace
