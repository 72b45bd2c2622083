#include "checkout/caixa_fixture.h"

#include "checkout/receita_retida.h"
#include "checkout/ui/telas_farmacia.h"
#include "core/db/qv_db.h"
#include "core/session/company_lists.h"
#include "support/widgets/digitar_grade.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

// The retained prescriptions over the private server: the sale VN-7 of LOJA with a fiscal
// receipt, VN-8 without one, and the service order OS-3 with an NF.
class ReceitaRetidaTest : public CaixaTest
{
protected:
    void SetUp() override
    {
        CaixaTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"zefrareceita", "orgaoexpedidor", "documentoidentificacao"});
        for (const char* t : {"zefrareceita", "venda", "os"})
            db->exec(QString("delete from ") + t);
        db->exec("insert into venda (empresa,numero,tipo,cliente,nf,cupomfiscal) values "
                 "('LOJA','VN-7','1','MARIA','','000321'),('LOJA','VN-8','1','MARIA','','')");
        db->exec("insert into os (empresa,numero,nf) values ('LOJA','OS-3','000099')");
        tela = new TZefraReceitaRetida;
        tela->show();
        grade = tela->DbgitemReceita;
    }
    void TearDown() override
    {
        if (tela) {
            tela->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        CaixaTest::TearDown();
    }
    // Types `texto` into the column of the current row, as the clerk does.
    void celula(const QString& campo, const QString& texto)
    {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(std::max(grade->currentIndex().row(), 0),
                                                     int(ColunasReceitaRetida().indexOf(campo))));
        DigitarNaGrade(grade, texto);
        // Enter takes the text and stays on the row (Tab out of the last column would save it).
        TeclaNaGrade(grade, Qt::Key_Return);
    }
    // A whole prescription typed into a new row, less the columns of `falta`.
    void digitarReceita(const QString& numero, const QStringList& falta = {})
    {
        tela->findChild<QPushButton*>("BtIncluir")->click();
        const QList<std::pair<QString, QString>> valores = {
            {"empresa", "LOJA"},
            {"numero", numero},
            {"medico", "dra. lima"},
            {"dataprescricao", "01122026"},
            {"registro", "12345"},
            {"tiporeceita", "Receita Antimicrobiano em 2 vias"},
            {"conselho", "CRM"},
            {"conselhouf", "ba"},
            {"paciente", "jose"},
            {"idade", "40"},
            {"unidadeidade", "Anos"},
            {"sexo", "Masculino"},
            {"cid", "J01"},
            {"comprador", "maria"},
            {"numerodocumento", "123"},
            {"documento", "RG"},
            {"orgaoexpedidor", "SSP"},
            {"expedidoruf", "ba"}};
        for (const auto& [campo, valor] : valores)
            if (!falta.contains(campo))
                celula(campo, valor);
    }
    QString campoAtual() const { return ColunasReceitaRetida().value(grade->currentIndex().column()); }
    QPointer<TZefraReceitaRetida> tela;
    QTableView* grade = nullptr;
};

// Each required column, left blank, refuses the save with its own message and selects it; the
// row stays open for the clerk to mend.
TEST_F(ReceitaRetidaTest, GravarRecusaOQueFalta)
{
    struct Caso
    {
        const char* falta;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"empresa", "ANA preencha a empresa!"},
        {"medico", "ANA informe o nome do médico!"},
        {"numero", "ANA informe o número do movimento a associado esta receita!"},
        {"registro", "ANA informe o número do Registro!"},
        {"tiporeceita", "ANA informe o tipo da receita!"},
        {"conselho", "ANA informe qual o conselho do registro do médico!"},
        {"conselhouf", "ANA Informe a UF do conselho do médico!"},
        {"paciente", "ANA Necessário preencher o campo: Nome Paciente !"},
        {"orgaoexpedidor", "ANA Necessário preencher o campo: Expedidor [F3] !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falta);
        mensagens->shown.clear();
        digitarReceita("VN-7", {c.falta});
        tela->findChild<QPushButton*>("BtSalvar")->click();
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text, c.mensagem);
        EXPECT_EQ(mensagens->last().title, "Campo Obrigatório");
        EXPECT_EQ(campoAtual(), c.falta);
        EXPECT_EQ(tela->receitas().state(), Dataset::State::Insert);
        EXPECT_EQ(count("select count(*) from zefrareceita"), 0);
        tela->findChild<QPushButton*>("BtCancelar")->click();
    }
    mensagens->shown.clear();
}

// The sale must exist, in sales or service orders, and be a fiscal one; what passes is stored
// in upper case where the register asks it, and the status says so.
TEST_F(ReceitaRetidaTest, GravarPedeVendaFiscalEGuardaEmMaiusculas)
{
    struct Caso
    {
        const char* numero;
        const char* mensagem; // empty: stored
        const char* titulo;
    };
    const Caso casos[] = {
        {"VN-9", "ANA o número da venda informado [VN-9]não foi encontrado nomovimento!", "Não encontrado"},
        {"VN-8",
         "ANA o número da venda informado não tem documento fiscal, ele deve ter número de cupom fiscal ou "
         "NF!",
         "Não é documento fiscal"},
        {"VN-7", "", ""},
        {"OS-3", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        mensagens->shown.clear();
        digitarReceita(c.numero);
        EXPECT_EQ(tela->Status->currentMessage(), "Inclusão");
        tela->findChild<QPushButton*>("BtSalvar")->click();
        if (*c.mensagem) {
            ASSERT_EQ(mensagens->count(), 1);
            EXPECT_EQ(mensagens->last().text, c.mensagem);
            EXPECT_EQ(mensagens->last().title, c.titulo);
            tela->findChild<QPushButton*>("BtCancelar")->click();
            EXPECT_EQ(tela->Status->currentMessage(), "");
        } else {
            EXPECT_EQ(mensagens->count(), 0);
            EXPECT_EQ(tela->Status->currentMessage(), "Gravado");
        }
    }
    EXPECT_EQ(
        value("select group_concat(concat_ws('|',numero,medico,conselhouf,paciente,comprador,expedidoruf,"
              "tipouso,tiporeceita) order by numero separator ' / ') from zefrareceita"),
        "OS-3|DRA. LIMA|BA|JOSE|MARIA|BA|HUMANO|Receita Antimicrobiano em 2 vias / "
        "VN-7|DRA. LIMA|BA|JOSE|MARIA|BA|HUMANO|Receita Antimicrobiano em 2 vias");
}

// The list shows the highest sale numbers first; the filter panel narrows it by number and by the
// prescription date, and "Anula" brings every row back.
TEST_F(ReceitaRetidaTest, ListaEFiltroPorNumeroEData)
{
    for (int i = 1; i <= 52; ++i)
        db->exec(
            QString("insert into zefrareceita (empresa,numero,dataprescricao) values ('LOJA','VN-%1','%2')")
                .arg(i, 2, 10, QChar('0'))
                .arg(i <= 50 ? "2026-11-01" : "2026-12-05"));
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tela = new TZefraReceitaRetida;
    tela->show();
    grade = tela->DbgitemReceita;
    EXPECT_EQ(tela->receitas().recordCount(), 50);
    EXPECT_EQ(tela->receitas().fieldByName("numero").asString(), "VN-52");

    tela->findChild<QPushButton*>("BtFiltro")->click();
    EXPECT_TRUE(tela->PnFiltro->isVisible());
    QTest::keyClicks(tela->DataPesquisa, "01122026");
    tela->findChild<QPushButton*>("btAtivarFiltro")->click();
    EXPECT_FALSE(tela->PnFiltro->isVisible());
    EXPECT_EQ(tela->receitas().recordCount(), 2);
    EXPECT_EQ(tela->receitas().fieldByName("numero").asString(), "VN-52");

    tela->findChild<QPushButton*>("BtFiltro")->click();
    tela->DataPesquisa->clear();
    QTest::keyClicks(tela->EdtPesqNumero, "VN-0");
    tela->findChild<QPushButton*>("btAtivarFiltro")->click();
    EXPECT_EQ(tela->receitas().recordCount(), 9);

    tela->findChild<QPushButton*>("BtFiltro")->click();
    tela->findChild<QPushButton*>("BtAnulaFiltro")->click();
    EXPECT_EQ(tela->receitas().recordCount(), 52);
}

// Enter walks the columns from the sale to the council and back; F3 on the kind of prescription
// offers the five kinds, and on the sale number the shop's sales.
TEST_F(ReceitaRetidaTest, EnterEPesquisasF3)
{
    tela->findChild<QPushButton*>("BtIncluir")->click();
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 1));
    QStringList percorridas;
    for (int i = 0; i < 9; ++i) {
        TeclaNaGrade(grade, Qt::Key_Return);
        percorridas << QString::number(grade->currentIndex().column());
    }
    EXPECT_EQ(percorridas.join(","), "2,3,4,5,6,7,8,1,2");

    grade->setCurrentIndex(grade->model()->index(0, 5));
    TeclaNaGrade(grade, Qt::Key_F3);
    ASSERT_TRUE(tela->PnTipoReceita->isVisible());
    ASSERT_EQ(tela->TipoReceita->count(), 5);
    EXPECT_EQ(tela->TipoReceita->item(1)->text(), "Notificação de Receita B (Notificação Azul)");
    tela->TipoReceita->setCurrentRow(3);
    QTest::keyClick(tela->TipoReceita, Qt::Key_Return);
    EXPECT_FALSE(tela->PnTipoReceita->isVisible());
    EXPECT_EQ(tela->receitas().fieldByName("tiporeceita").asString(),
              "Notificação de Receita A (Notificação Amarela)");
    EXPECT_EQ(campoAtual(), "tiporeceita");

    QStringList oferecidas;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            oferecidas << f.Query.fieldByName("Numero").asString();
        QTest::keyClicks(f.EditF2, "VN-7");
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    grade->setCurrentIndex(grade->model()->index(0, 1));
    TeclaNaGrade(grade, Qt::Key_F3);
    oferecidas.sort();
    EXPECT_EQ(oferecidas, (QStringList{"VN-7", "VN-8"}));
    EXPECT_EQ(tela->receitas().fieldByName("numero").asString(), "VN-7");
    EXPECT_EQ(campoAtual(), "medico");
    tela->findChild<QPushButton*>("BtCancelar")->click();
}

// "&Excluir" asks first; "SIM" deletes the row under the cursor and the list keeps what it was
// asked for (here the filter by date), less the row gone.
TEST_F(ReceitaRetidaTest, ExcluirPerguntaEMantemOFiltro)
{
    for (int i = 1; i <= 4; ++i)
        db->exec(
            QString("insert into zefrareceita (empresa,numero,dataprescricao) values ('LOJA','VN-%1','%2')")
                .arg(i)
                .arg(i <= 1 ? "2026-11-01" : "2026-12-05"));
    tela->findChild<QPushButton*>("BtFiltro")->click();
    QTest::keyClicks(tela->DataPesquisa, "01122026");
    tela->findChild<QPushButton*>("btAtivarFiltro")->click();
    ASSERT_EQ(tela->receitas().recordCount(), 3);

    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(1, 1));
    mensagens->answer("NAO");
    tela->findChild<QPushButton*>("BtExcluir")->click();
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              "ANA, tem certeza que deseja excluir a receita associada ao movimento de número[VN-3] ?");
    EXPECT_EQ(mensagens->last().title, "Responda-me");
    EXPECT_EQ(count("select count(*) from zefrareceita"), 4);

    mensagens->answer("SIM");
    tela->findChild<QPushButton*>("BtExcluir")->click();
    EXPECT_EQ(value("select group_concat(numero order by numero) from zefrareceita"), "VN-1,VN-2,VN-4");
    EXPECT_EQ(tela->receitas().recordCount(), 2) << "the filtered list, not every row";
    EXPECT_EQ(grade->model()->rowCount(), 2);
    mensagens->shown.clear();
}

// A new row is for human use and the clerk cannot change that: the column takes no typing and
// is drawn on grey, the others black on white, the cell being typed into yellow; the date is
// centred.
TEST_F(ReceitaRetidaTest, UsoHumanoFixoEmCinza)
{
    tela->findChild<QPushButton*>("BtIncluir")->click();
    EXPECT_EQ(tela->receitas().fieldByName("tipouso").asString(), "HUMANO");
    const int uso = int(ColunasReceitaRetida().indexOf("tipouso"));
    celula("tipouso", "VETERINARIO");
    EXPECT_EQ(tela->receitas().fieldByName("tipouso").asString(), "HUMANO");
    const QAbstractItemModel* m = grade->model();
    EXPECT_EQ(m->index(0, uso).data(Qt::BackgroundRole).value<QColor>(), QColor(0xC8, 0xC8, 0xC8));
    for (const char* campo : {"empresa", "numero", "tiporeceita", "expedidoruf"}) {
        const QModelIndex i = m->index(0, int(ColunasReceitaRetida().indexOf(campo)));
        EXPECT_EQ(i.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white)) << campo;
        EXPECT_EQ(i.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black)) << campo;
    }
    EXPECT_EQ(grade->palette().color(QPalette::Highlight), QColor(Qt::yellow));
    const QModelIndex data = m->index(0, int(ColunasReceitaRetida().indexOf("dataprescricao")));
    EXPECT_EQ(data.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    tela->findChild<QPushButton*>("BtCancelar")->click();
}

// A stored prescription mended in the grid is written back over its own row, in upper case
// where the register asks it; a row stored without a required column must get it first.
TEST_F(ReceitaRetidaTest, AlterarReceitaGravadaReescreveALinha)
{
    db->exec("insert into zefrareceita (empresa,numero,medico,dataprescricao,registro,tiporeceita,tipouso,"
             "conselho,conselhouf,paciente,idade,unidadeidade,sexo,cid,comprador,numerodocumento,documento,"
             "orgaoexpedidor,expedidoruf) values ('LOJA','VN-7','DRA. LIMA','2026-12-01','12345',"
             "'Receita Antimicrobiano em 2 vias','HUMANO','CRM','','JOSE',40,'Anos','Masculino','J01',"
             "'MARIA','123','RG','SSP','BA')");
    tela->findChild<QPushButton*>("BtFiltro")->click();
    tela->findChild<QPushButton*>("BtAnulaFiltro")->click();
    ASSERT_EQ(tela->receitas().recordCount(), 1);

    celula("paciente", "joana");
    tela->findChild<QPushButton*>("BtSalvar")->click();
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA Informe a UF do conselho do médico!");
    EXPECT_EQ(campoAtual(), "conselhouf");
    EXPECT_EQ(tela->receitas().state(), Dataset::State::Edit);
    EXPECT_EQ(value("select paciente from zefrareceita"), "JOSE");

    mensagens->shown.clear();
    celula("conselhouf", "se");
    tela->findChild<QPushButton*>("BtSalvar")->click();
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(tela->Status->currentMessage(), "Gravado");
    EXPECT_EQ(tela->receitas().state(), Dataset::State::Browse);
    EXPECT_EQ(value("select concat_ws('|',count(*),min(conselhouf),min(paciente),min(medico)) from "
                    "zefrareceita"),
              "1|SE|JOANA|DRA. LIMA");
}

// On an empty list F3 has no row to put in edit: the company chosen in the lookup goes into a
// new row, as after "&Incluir".
TEST_F(ReceitaRetidaTest, F3NaListaVaziaAbreUmaLinhaNova)
{
    QvDbGlobal().Tmp.execute("create table " + TabelaEmpresasVisiveis() + " (Descricao varchar(15))");
    QvDbGlobal().Tmp.execute("insert into " + TabelaEmpresasVisiveis() + " values ('LOJA'),('MATRIZ')");
    ASSERT_TRUE(tela->receitas().isEmpty());
    QString titulo;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulo = f.windowTitle();
        QTest::keyClicks(f.EditF2, "MATRIZ");
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    grade->setFocus();
    TeclaNaGrade(grade, Qt::Key_F3);
    QvDbGlobal().Tmp.execute("drop table if exists " + TabelaEmpresasVisiveis());
    EXPECT_EQ(titulo, "Empresas do Grupo");
    EXPECT_EQ(tela->receitas().state(), Dataset::State::Insert);
    EXPECT_EQ(tela->receitas().fieldByName("empresa").asString(), "MATRIZ");
    EXPECT_EQ(tela->receitas().fieldByName("tipouso").asString(), "HUMANO");
    EXPECT_EQ(tela->Status->currentMessage(), "Inclusão");
    EXPECT_EQ(campoAtual(), "numero");
    tela->findChild<QPushButton*>("BtCancelar")->click();
    EXPECT_EQ(count("select count(*) from zefrareceita"), 0);
}

// The change of a stored prescription is written in one unit: when the server refuses the
// row's write after its changed fields went through, none of it stays.
TEST_F(ReceitaRetidaTest, AlteracaoRecusadaPeloServidorNaoDeixaNada)
{
    db->exec("insert into zefrareceita (empresa,numero,medico,dataprescricao,registro,tiporeceita,tipouso,"
             "conselho,conselhouf,paciente,idade,unidadeidade,sexo,cid,comprador,numerodocumento,documento,"
             "orgaoexpedidor,expedidoruf) values ('LOJA','VN-7','DRA. LIMA','2026-12-01','12345',"
             "'Receita Antimicrobiano em 2 vias','HUMANO','CRM','SE','JOSE',40,'Anos','Masculino','J01',"
             "'MARIA','123','RG','SSP','BA')");
    // The second write of the row (the one that finds the patient already changed) is refused.
    db->exec("create trigger recusa_receita_teste before update on zefrareceita for each row begin if "
             "new.paciente=old.paciente and new.paciente='JOANA' then signal sqlstate '45000' set "
             "message_text='recusado'; end if; end");
    tela->findChild<QPushButton*>("BtFiltro")->click();
    tela->findChild<QPushButton*>("BtAnulaFiltro")->click();
    ASSERT_EQ(tela->receitas().recordCount(), 1);
    celula("paciente", "joana");
    ASSERT_EQ(tela->receitas().state(), Dataset::State::Edit);
    EXPECT_ANY_THROW(tela->receitas().post());
    db->exec("drop trigger recusa_receita_teste");
    EXPECT_EQ(value("select paciente from zefrareceita"), "JOSE");
}
