// The MDF-e screen offscreen, pressed button by button over the private MariaDB and the MDF-e
// authority stand-in: the register's toolbar, the detail panel's pages and grids, the filter,
// cancelling, closing, the queries and the export, each question and box answered through its
// service; and the DAMDFE printed on the private print scheduler.

#include "emissao_mdfe_fixture.h"
#include "support/certificados_teste.h"
#include "support/usuarios_liberacao.h"

#include "core/services/janelas_registradas.h"
#include "core/session/company_lists.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/mdfe/issuing/configuracao_mdfe_tela.h"
#include "fiscal/mdfe/ui/tela_mdfe.h"
#include "platform/ui/progress_service.h"
#include "platform/zip/zip_archive.h"
#include "widgets/dialogs/alvo_texto.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/editores_grade.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QUrl>

// Records the folders the screen hands to the desktop's file manager instead of opening one.
class GerenciadorArquivosTeste : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void abrir(const QUrl& url) { abertos << url.toLocalFile(); }
    QStringList abertos;
};

namespace {

class TelaMDFeTest : public EmissaoMDFeTest
{
protected:
    void SetUp() override
    {
        EmissaoMDFeTest::SetUp();
        empresaAntes_ = EmpresaPadrao;
        EmpresaPadrao = "LOJA";
        QDesktopServices::setUrlHandler("file", &gerenciador, "abrir");
    }
    void TearDown() override
    {
        delete tela.data();
        QDesktopServices::unsetUrlHandler("file");
        TFrmMDFe::EditorAuxiliar() = nullptr;
        EmpresaPadrao = empresaAntes_;
        EmissaoMDFeTest::TearDown();
    }

    // The screen, its component pointed at the stand-in, its DAMDFE writing PDFs.
    TFrmMDFe& abrir()
    {
        tela = new TFrmMDFe({});
        tela->show();
        tela->DefinirEmpresa("LOJA");
        ConfigurarComponenteMDFe(tela->Componente(), pasta, autoridade.get());
        tela->Regras().Emitente = emissao->Emitente;
        damdfeTela().MostraPreview = false;
        return *tela;
    }
    TZEDiMDFeDAMDFeRL& damdfeTela() { return *dynamic_cast<TZEDiMDFeDAMDFeRL*>(tela->Componente().DAMDFE()); }
    void clicar(const QString& botao)
    {
        QAbstractButton* b = tela->findChild<QAbstractButton*>(botao);
        ASSERT_NE(b, nullptr) << botao.toStdString();
        b->click();
    }
    void selecionar(const QString& recno)
    {
        for (int i = 0; i < tela->Grade()->rowCount(); ++i)
            if (tela->Grade()->item(i, 0)->text() == recno)
                tela->Grade()->selectRow(i);
        ASSERT_EQ(tela->RecnoAtual(), recno);
    }
    QString texto(const QString& campo) const
    {
        QWidget* w = tela->CampoDetalhe(campo);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    }
    // Every box shown so far, for the failure's report.
    std::string vistas()
    {
        QStringList l;
        for (const auto& m : mensagens->shown)
            l << m.title + ": " + m.text;
        return l.join("\n").toStdString();
    }
    int linhas(GradeMDFe g) const { return tela->GradeDetalhe(g)->rowCount(); }
    void focar(GradeMDFe g)
    {
        QFocusEvent foco(QEvent::FocusIn);
        QApplication::sendEvent(tela->GradeDetalhe(g), &foco);
    }
    QString autorizado()
    {
        const QString recno = novoManifesto();
        EXPECT_TRUE(emissao->Enviar(recno, false).ok);
        return recno;
    }

    QPointer<TFrmMDFe> tela;
    GerenciadorArquivosTeste gerenciador;

private:
    QString empresaAntes_;
};

TEST_F(TelaMDFeTest, AbreUmaVezPeloRegistroETrazAFrenteSemMensagemDeSchemas)
{
    novoManifesto();
    RegistrarJanelasMDFe({});
    AbrirJanela("TFrmMDFe", "MDF-e");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFrmMDFe*>(w))
            tela = qobject_cast<TFrmMDFe*>(w);
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->isMaximized());
    // Minimised and opened again from the menu: the same screen comes back maximised.
    tela->showMinimized();
    AbrirJanela("TFrmMDFe", "MDF-e");
    int telas = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFrmMDFe*>(w))
            ++telas;
    EXPECT_EQ(telas, 1);
    EXPECT_TRUE(tela->isMaximized());
    EXPECT_FALSE(tela->isMinimized());
    EXPECT_FALSE(tela->isModal());
    EXPECT_FALSE(mensagens->saw("pasta de schemas"));
    EXPECT_EQ(tela->Grade()->rowCount(), 1);
    // A missing schema folder is told and the screen stays open: an installation whose schemas
    // folder lacks the manifest's.
    delete tela.data();
    struct ServicosSemSchemas : PausasContadas
    {
        QString pasta;
        QString PastaPrograma() const override { return pasta; }
    };
    auto semSchemas = std::make_unique<ServicosSemSchemas>();
    semSchemas->pasta = pasta.filePath("programa");
    QDir().mkpath(pasta.filePath("programa/schemas/nfe"));
    InstalarServicosDFe(std::move(semSchemas)); // the fixture's end uninstalls it
    AbrirJanela("TFrmMDFe", "MDF-e");
    EXPECT_TRUE(
        mensagens->saw("é necessário a existência da pasta de schemas atualizado no seguinte caminho:" +
                       pasta.filePath("programa/schemas/mdfe/v3_0/")))
        << vistas();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFrmMDFe*>(w))
            tela = qobject_cast<TFrmMDFe*>(w);
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->isVisible());
}

// Every button of the register's toolbar with its caption and tip; the e-mail one is there and
// does nothing.
TEST_F(TelaMDFeTest, BarraDoRegistroComLegendasEDicas)
{
    abrir();
    const struct
    {
        const char *nome, *legenda, *dica;
    } botoes[] = {
        {"btnCriarEnviar", "Gerar", "Gera e envia a Nota Fiscal"},
        {"btnSalvarDanfe", "Gravar", "Salvar dados "},
        {"btnVeiculosMenu", "Veículos", "Veículos de tração"},
        {"BtMdfeSaida", "Esc", "Saída"},
        {"btnConsultarNaoEncerrado", "Não Encerrado", "Pesquisar não encerrado"},
        {"BtnEncerrar", "Encerrar", "Encerrar registro"},
        {"btnIncluir", "Incluir", "Incluir novo registro"},
        {"BtCancelar", "Cancelar", "Cancelar última alteração"},
        {"BtnConfigurar", "Configurar", "Configurar funcionamento geral"},
        {"ImExcluir", "Excluir", "Excluir danfe"},
        {"btnConsultar", "Consulta", "Consultar manifesto"},
        {"DanfFiltroOn", "Filtrar", "Filtrar danfe"},
        {"Detalhar", "Editar", "Editar / detalhe do registro focado"},
        {"btnImprimir", "Imprimir", "Preview de Impressão"},
        {"ImEmail", "E-mail", "Enviar email com xml"},
        {"btnCancNF", "Cancelar", "Cancelamento"},
        {"DanfExportar", "Gerar Xml", "Gerar XML dos manifestos em tela, use o filtro para selecionar"},
        {"btnStatusServ", "Sefaz on ?", "Verifica se o serviço da SEFAZ está ativo"},
    };
    for (const auto& b : botoes) {
        QToolButton* botao = tela->Botao(b.nome);
        ASSERT_NE(botao, nullptr) << b.nome;
        EXPECT_EQ(botao->text(), QString::fromUtf8(b.legenda)) << b.nome;
        EXPECT_EQ(botao->toolTip(), QString::fromUtf8(b.dica)) << b.nome;
    }
    mensagens->shown.clear();
    clicar("ImEmail");
    EXPECT_TRUE(mensagens->shown.empty()) << vistas();
    EXPECT_TRUE(tela->isVisible());
}

TEST_F(TelaMDFeTest, IncluirEscolheOVeiculoPorF3GravaENumeraEAbreODetalhe)
{
    abrir();
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        EXPECT_EQ(f.Query.recordCount(), 1) << "only traction vehicles";
        f.DbgF3DblClick();
    });
    clicar("btnIncluir");
    ASSERT_TRUE(tela->PainelDetalhe()->isVisible());
    EXPECT_EQ(texto("empresa"), "LOJA");
    EXPECT_EQ(texto("id_veiculo"), "7");
    EXPECT_EQ(texto("modalidade"), "Rodoviário");
    // Company and vehicle change only through F3.
    QTest::keyClicks(tela->CampoDetalhe("empresa"), "X");
    EXPECT_TRUE(mensagens->saw("este campo só pode ser alterado por F3 !!!"));
    EXPECT_EQ(texto("empresa"), "LOJA");
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(count("select count(*) from danfemdfe"), 1);
    EXPECT_EQ(value("select concat(id_mdfe,'|',serie,'|',id_veiculo) from danfemdfe"), "1|1|7");
    // The new row goes on to its detail, on the register's current row.
    EXPECT_TRUE(tela->PainelDetalhe()->isVisible());
    EXPECT_EQ(tela->RecnoAtual(), value("select recno from danfemdfe"));
    EXPECT_FALSE(mensagens->saw("alterações foram salvas"));

    // Without a company the row is not stored.
    EmpresaPadrao = "";
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) { f.SaidaF2Click(); });
    clicar("btnIncluir");
    clicar("btnSalvarDetalhe");
    EXPECT_TRUE(mensagens->saw("o campo empresa está em branco, deve ser preenchido!"));
    EXPECT_EQ(count("select count(*) from danfemdfe"), 1);
}

TEST_F(TelaMDFeTest, TeclasDoRegistroF3NoVeiculoEEnterPelasColunas)
{
    db->exec("insert into danfemdfe (id_mdfe,empresa) values (5,'LOJA')"); // no vehicle yet
    const QString recno = value("select recno from danfemdfe");
    abrir();
    selecionar(recno);
    QTableWidget* grade = tela->Grade();
    // A row without its company or its vehicle stores no typed cell: the register's checks ask
    // for what is missing, the company first.
    db->exec("update danfemdfe set empresa='' where recno=" + recno);
    tela->AbrirRegistro(tela->SqlRegistro());
    grade->item(0, 5)->setText("3");
    EXPECT_TRUE(mensagens->saw("o campo empresa está em branco, deve ser preenchido!")) << vistas();
    EXPECT_FALSE(mensagens->saw("o veículo deve ser informado!")) << vistas();
    db->exec("update danfemdfe set empresa='LOJA' where recno=" + recno);
    tela->AbrirRegistro(tela->SqlRegistro());
    grade->item(0, 5)->setText("3");
    EXPECT_TRUE(mensagens->saw("o veículo deve ser informado!")) << vistas();
    EXPECT_EQ(campo(recno, "coalesce(serie,'')"), "");
    EXPECT_EQ(grade->item(0, 5)->text(), "");
    // Enter on the empty vehicle acts as F3: the lookup of traction vehicles, its choice stored
    // into the row at once, the row going on at the next column.
    grade->setCurrentCell(0, 2);
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        EXPECT_EQ(f.windowTitle().trimmed(), "Veículo de Tração");
        f.DbgF3DblClick();
    });
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_FALSE(tela->PainelDetalhe()->isVisible());
    EXPECT_EQ(campo(recno, "id_veiculo"), "7") << vistas();
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 2)->text(), "7");
    EXPECT_EQ(grade->currentRow(), 0);
    EXPECT_EQ(grade->currentColumn(), 3);
    // With a vehicle, Enter goes on to the next column, and past the last one back to the first:
    // the row is a stored one, so the detail stays closed.
    selecionar(recno);
    grade->setCurrentCell(0, 2);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(grade->currentColumn(), 3);
    EXPECT_FALSE(tela->PainelDetalhe()->isVisible());
    grade->setCurrentCell(0, grade->columnCount() - 1);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(grade->currentColumn(), 1);
    EXPECT_EQ(grade->currentRow(), 0);
    EXPECT_FALSE(tela->PainelDetalhe()->isVisible());
    // F3 on the vehicle, given up: the row keeps its vehicle.
    grade->setCurrentCell(0, 2);
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) { f.SaidaF2Click(); });
    QTest::keyClick(grade, Qt::Key_F3);
    EXPECT_EQ(campo(recno, "id_veiculo"), "7");
    EXPECT_EQ(grade->currentColumn(), 3);
    EXPECT_FALSE(tela->PainelDetalhe()->isVisible());
    // A manifest the authority holds keeps the vehicle it was sent with.
    db->exec(
        "insert into veiculofiscal (id_veiculo,tipoveiculo,placa) values (8,'Veículo Tração','XYZ9K87')");
    db->exec("update danfemdfe set autorizacao='Autorizado' where recno=" + recno);
    tela->AbrirRegistro(tela->SqlRegistro());
    grade->setCurrentCell(0, 2);
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        f.Query.last();
        f.DbgF3DblClick();
    });
    QTest::keyClick(grade, Qt::Key_F3);
    EXPECT_TRUE(mensagens->saw("já está Autorizado, seus dados não podem ser alterados!")) << vistas();
    EXPECT_EQ(campo(recno, "id_veiculo"), "7");
    EXPECT_EQ(grade->item(0, 2)->text(), "7");
}

// The register paints its titles navy with white letters, each time it is read (opened,
// filtered), and its cells: white where the row is typed in the grid, silver for the columns it
// is not (the state, the key, the company and the vehicle picked by F3), yellow for the focused
// cell, the text black.
TEST_F(TelaMDFeTest, RegistroPintaTitulosECelulas)
{
    novoManifesto();
    abrir();
    QTableWidget* grade = tela->Grade();
    ASSERT_EQ(grade->rowCount(), 1);
    const auto* cores = dynamic_cast<const CoresEditoresGrade*>(grade->itemDelegate());
    ASSERT_NE(cores, nullptr);
    const QColor branco(Qt::white), prata(192, 192, 192), amarelo(Qt::yellow);
    const struct
    {
        int coluna;
        bool focada;
        QColor fundo;
    } celulas[] = {
        {1, false, prata},  {2, false, prata},  {3, false, branco}, {4, false, branco},
        {5, false, branco}, {6, false, branco}, {7, false, prata},  {8, false, prata},
        {9, false, prata},  {7, true, amarelo}, {3, true, amarelo},
    };
    for (const auto& c : celulas)
        EXPECT_EQ(cores->fundo(grade->model()->index(0, c.coluna), c.focada), c.fundo)
            << c.coluna << " " << c.focada;
    const auto titulosPintados = [&](const char* quando) {
        for (int c = 1; c < grade->columnCount(); ++c) {
            const QVariant fundo = grade->model()->headerData(c, Qt::Horizontal, Qt::BackgroundRole);
            const QVariant letra = grade->model()->headerData(c, Qt::Horizontal, Qt::ForegroundRole);
            EXPECT_EQ(fundo.value<QBrush>().color(), QColor(0, 0, 128)) << quando << " " << c;
            EXPECT_EQ(letra.value<QBrush>().color(), QColor(Qt::white)) << quando << " " << c;
        }
    };
    titulosPintados("opened");
    clicar("DanfFiltroOn");
    clicar("FiltroSiga");
    titulosPintados("filtered");
}

TEST_F(TelaMDFeTest, CelulasDoRegistroDigitadasSaoGravadasComAsConferencias)
{
    db->exec("update empresa set seriemdfe='4' where descricao='LOJA'");
    const QString recno = novoManifesto();
    db->exec("update danfemdfe set serie='2' where recno=" + recno);
    abrir();
    QTableWidget* grade = tela->Grade();
    ASSERT_EQ(grade->rowCount(), 1);
    // Column, text typed, what the row holds afterwards, a refusal shown.
    struct Caso
    {
        int coluna;
        QString digitado, coluna_sql, gravado, recusa;
    };
    const Caso casos[] = {
        {3, "02/01/2027 10:30", "emissao", "2027-01-02 10:30:00", ""},
        {4, "03/01/2027 08:15", "inicioviagem", "2027-01-03 08:15:00", ""},
        {4, "", "inicioviagem", "", ""},
        {4, "31/02/2027 08:15", "inicioviagem", "", "data inválida, use dd/mm/aaaa hh:mm!"},
        {5, "7", "serie", "7", ""},
        {5, " ", "serie", "4", ""}, // a blank series is the company's
        {6, "123", "nf", "123", ""},
    };
    for (const Caso& c : casos) {
        mensagens->shown.clear();
        grade->item(0, c.coluna)->setText(c.digitado);
        EXPECT_EQ(campo(recno, "coalesce(" + c.coluna_sql + ",'')"), c.gravado) << c.digitado.toStdString();
        // The row shows what it holds, the dates as they are typed.
        const QString mostrado =
            c.coluna_sql == "emissao" || c.coluna_sql == "inicioviagem"
                ? (c.gravado.isEmpty()
                       ? QString()
                       : QDateTime::fromString(c.gravado, "yyyy-MM-dd hh:mm:ss").toString("dd/MM/yyyy hh:mm"))
                : c.gravado;
        EXPECT_EQ(grade->item(0, c.coluna)->text(), mostrado) << c.digitado.toStdString();
        if (c.recusa.isEmpty())
            EXPECT_TRUE(mensagens->shown.empty()) << vistas();
        else
            EXPECT_TRUE(mensagens->saw(c.recusa)) << vistas();
    }
    // Through the cell's own editor, as the user types it.
    grade->setCurrentCell(0, 6);
    grade->editItem(grade->item(0, 6));
    auto* editor = grade->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "321");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(campo(recno, "nf"), "321");
    EXPECT_EQ(grade->item(0, 6)->text(), "321");
    // A series takes no more than the column's three characters.
    grade->setCurrentCell(0, 5);
    grade->editItem(grade->item(0, 5));
    {
        const auto caixas = grade->viewport()->findChildren<QLineEdit*>();
        ASSERT_FALSE(caixas.isEmpty());
        caixas.last()->selectAll();
        QTest::keyClicks(caixas.last(), "98765");
        EXPECT_EQ(caixas.last()->text(), "987");
        QTest::keyClick(caixas.last(), Qt::Key_Return);
    }
    EXPECT_EQ(campo(recno, "serie"), "987");
    // A date is typed into its mask, over what the cell showed.
    grade->setCurrentCell(0, 4);
    grade->editItem(grade->item(0, 4));
    // The number's box, closed, may wait for its deletion: the date's is the newest one.
    const auto caixas = grade->viewport()->findChildren<QLineEdit*>();
    ASSERT_FALSE(caixas.isEmpty());
    QLineEdit* data = caixas.last();
    EXPECT_EQ(data->inputMask(), "99/99/9999 99:99");
    data->selectAll();
    QTest::keyClicks(data, "050320270945");
    QTest::keyClick(data, Qt::Key_Return);
    EXPECT_EQ(campo(recno, "inicioviagem"), "2027-03-05 09:45:00") << vistas();
    EXPECT_EQ(grade->item(0, 4)->text(), "05/03/2027 09:45");
    // Company and vehicle are not typed in the grid.
    grade->setCurrentCell(0, 1);
    QTest::keyClicks(grade, "X");
    EXPECT_TRUE(mensagens->saw("este campo só pode ser alterado por F3 !!!"));
    EXPECT_EQ(campo(recno, "empresa"), "LOJA");
    // A manifest the authority holds keeps the fields it was sent with.
    db->exec("update danfemdfe set autorizacao='Autorizado' where recno=" + recno);
    tela->AbrirRegistro(tela->SqlRegistro());
    tela->Grade()->item(0, 6)->setText("999");
    EXPECT_TRUE(mensagens->saw("já está Autorizado, seus dados não podem ser alterados!")) << vistas();
    EXPECT_EQ(campo(recno, "nf"), "321");
}

// The company is picked from this workstation's list of the companies the user may see.
class TelaMDFeEmpresasTest : public TelaMDFeTest
{
protected:
    bool scratch() const override { return true; }
};

TEST_F(TelaMDFeEmpresasTest, F3NaEmpresaListaAsEmpresasVisiveis)
{
    Connection* tmp = ConexaoDaPalavra("tmp");
    tmp->execute("create table " + TabelaEmpresasVisiveis() + " (Descricao varchar(50))");
    tmp->execute("insert into " + TabelaEmpresasVisiveis() + " values ('FILIAL'),('LOJA')");
    const QString recno = novoManifesto();
    abrir();
    selecionar(recno);
    clicar("Detalhar");
    int listadas = 0;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        listadas = f.Query.recordCount();
        f.DbgF3DblClick();
    });
    QTest::keyClick(tela->CampoDetalhe("empresa"), Qt::Key_F3);
    EXPECT_EQ(listadas, 2);
    EXPECT_EQ(texto("empresa"), "FILIAL");
    // F3 on the register's company: the same list, its choice stored into the row.
    clicar("btnSaidaDetalhe");
    ASSERT_EQ(campo(recno, "empresa"), "LOJA");
    listadas = 0;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        listadas = f.Query.recordCount();
        f.DbgF3DblClick();
    });
    tela->Grade()->setCurrentCell(0, 1);
    QTest::keyClick(tela->Grade(), Qt::Key_F3);
    EXPECT_EQ(listadas, 2);
    EXPECT_EQ(campo(recno, "empresa"), "FILIAL") << vistas();
    EXPECT_EQ(tela->Grade()->item(0, 1)->text(), "FILIAL");
    EXPECT_EQ(tela->Grade()->currentColumn(), 2);
}

// The stored cargo value is shown from its digits, rounded once at the cent as the XML sends it:
// the doubles nearest these stored values lie below their halves and showed a cent less.
TEST_F(TelaMDFeTest, ValorDaCargaMostradoDosDigitosGuardados)
{
    const QString recno = novoManifesto();
    abrir();
    for (const auto& [guardado, mostrado] : {std::pair{"1.005", "1,01"},
                                             {"1000.005", "1.000,01"},
                                             {"10.125", "10,13"},
                                             {"0.3", "0,30"},
                                             {"123456.7849", "123.456,78"}}) {
        db->exec(QString("update danfemdfe set valortotalcarga=%1 where recno=%2").arg(QString::fromUtf8(guardado), recno));
        tela->Detalhar(recno);
        EXPECT_EQ(texto("valortotalcarga"), QString::fromUtf8(mostrado)) << guardado;
    }
    // Saved again with the value left as shown, it keeps every place it had; typed over, it is
    // stored as typed, and the value shown before means no more than its text.
    db->exec("update danfemdfe set valortotalcarga=1.0050 where recno=" + recno);
    tela->Detalhar(recno);
    ASSERT_EQ(texto("valortotalcarga"), "1,01");
    qobject_cast<QLineEdit*>(tela->CampoDetalhe("rntrc"))->setText("87654321");
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(campo(recno, "rntrc"), "87654321");
    EXPECT_EQ(campo(recno, "valortotalcarga"), "1.0050");
    auto* valor = qobject_cast<QLineEdit*>(tela->CampoDetalhe("valortotalcarga"));
    valor->setText("2,00");
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(campo(recno, "valortotalcarga"), "2.0000");
    valor->setText("1,01");
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(campo(recno, "valortotalcarga"), "1.0100");
}

TEST_F(TelaMDFeTest, EditarMostraOsCamposESalvarGuardaAsAlteracoes)
{
    const QString recno = novoManifesto();
    abrir();
    selecionar(recno);
    clicar("Detalhar");
    ASSERT_TRUE(tela->PainelDetalhe()->isVisible());
    EXPECT_EQ(texto("emissao"), "04/05/2026 10:30");
    EXPECT_EQ(texto("uf"), "SP");
    EXPECT_EQ(texto("ufdescarregamento"), "MG");
    EXPECT_EQ(texto("rntrc"), "12345678");
    EXPECT_EQ(texto("observacao"), "Entrega em horário comercial");
    // The cargo's value and weight are shown as typed here, and stored back as they were.
    EXPECT_EQ(texto("valortotalcarga"), "15.230,50");
    EXPECT_EQ(texto("pesototalcarga"), "1250,125");
    // The row's texts take no more than their columns hold.
    for (const auto& [nome, tamanho] :
         {std::pair{"serie", 3}, {"nf", 25}, {"rntrc", 15}, {"ciot", 15}, {"codagendamentoporto", 20}}) {
        auto* e = qobject_cast<QLineEdit*>(tela->CampoDetalhe(nome));
        ASSERT_NE(e, nullptr) << nome;
        EXPECT_EQ(e->maxLength(), tamanho) << nome;
    }
    // The vehicle's fields come from its registry, read-only.
    auto* placa = tela->findChild<QLineEdit*>("veiculo_placa");
    EXPECT_EQ(placa->text(), "ABC1D23");
    EXPECT_TRUE(placa->isReadOnly());
    // Only the road mode for now.
    auto* modal = qobject_cast<QComboBox*>(tela->CampoDetalhe("modalidade"));
    modal->setCurrentText("Aéreo");
    emit modal->activated(modal->currentIndex());
    EXPECT_TRUE(mensagens->saw("no momento usar somente [RODOVIÁRIO]!"));
    EXPECT_EQ(texto("modalidade"), "Rodoviário");
    qobject_cast<QLineEdit*>(tela->CampoDetalhe("rntrc"))->setText("87654321");
    qobject_cast<QPlainTextEdit*>(tela->CampoDetalhe("observacaofisco"))->setPlainText("Carga frágil");
    clicar("btnSalvarDetalhe");
    EXPECT_TRUE(mensagens->saw("alterações foram salvas!"));
    EXPECT_EQ(campo(recno, "rntrc"), "87654321");
    EXPECT_EQ(campo(recno, "observacaofisco"), "Carga frágil");
    EXPECT_EQ(campo(recno, "emissao"), "2026-05-04 10:30:00");
    EXPECT_EQ(campo(recno, "valortotalcarga"), "15230.5000");
    EXPECT_EQ(campo(recno, "pesototalcarga"), "1250.1250");
    // Every unit offered is one the manifest's schema takes for the cargo's weight.
    auto* unidade = qobject_cast<QComboBox*>(tela->CampoDetalhe("undmedidapeso"));
    ASSERT_TRUE(unidade);
    ASSERT_EQ(unidade->count(), 2);
    for (int i = 0; i < unidade->count(); ++i) {
        bool ok = false;
        const TpcnUnidMed u = StrToUnidMed(ok, CodigoUnidadeMedida(unidade->itemText(i)));
        EXPECT_TRUE(ok && (u == uKG || u == uTON)) << unidade->itemText(i).toStdString();
    }
    // A unit outside the list, as an older version may have stored it, is shown and kept.
    db->exec("update danfemdfe set undmedidapeso='Kg' where recno=" + recno);
    clicar("Detalhar");
    EXPECT_EQ(texto("undmedidapeso"), "Kg");
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(campo(recno, "undmedidapeso"), "Kg");
    clicar("btnSaidaDetalhe");
    EXPECT_FALSE(tela->PainelDetalhe()->isVisible());
}

// The masked edits show the date-times to the minute: a save keeps the stored seconds of an edit
// left as shown and writes what is typed into another.
TEST_F(TelaMDFeTest, SalvarMantemOsSegundosDasDatasNaoAlteradas)
{
    struct Caso
    {
        const char* nome;
        const char* emissaoDigitada; // empty: left as shown
        const char* emissao;         // stored afterwards
    };
    const Caso casos[] = {
        {"emissão como mostrada", "", "2026-05-04 10:30:47"},
        {"emissão digitada", "06/05/2026 09:15", "2026-05-06 09:15:00"},
    };
    QStringList recnos;
    for (int i = 0; i < int(std::size(casos)); ++i)
        recnos << novoManifesto();
    db->exec("update danfemdfe set emissao='2026-05-04 10:30:47',inicioviagem='2026-05-04 11:00:09'");
    abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString recno = recnos.takeFirst();
        selecionar(recno);
        clicar("Detalhar");
        ASSERT_TRUE(tela->PainelDetalhe()->isVisible());
        EXPECT_EQ(texto("emissao"), "04/05/2026 10:30");
        if (*c.emissaoDigitada)
            qobject_cast<QLineEdit*>(tela->CampoDetalhe("emissao"))->setText(c.emissaoDigitada);
        else // another field typed: the row is stored with the emission as shown
            qobject_cast<QLineEdit*>(tela->CampoDetalhe("ciot"))->setText("555666777888");
        clicar("btnSalvarDetalhe");
        EXPECT_TRUE(mensagens->saw("alterações foram salvas!"));
        EXPECT_EQ(campo(recno, "emissao"), c.emissao);
        EXPECT_EQ(campo(recno, "inicioviagem"), "2026-05-04 11:00:09");
        clicar("btnSaidaDetalhe");
    }
}

// The detail's "Salvar" stores only a panel with something typed (or a new row); left as shown it
// writes nothing and tells nothing, and "Esc" then closes without asking.
TEST_F(TelaMDFeTest, SalvarEEscSemAlteracaoNaoGravamNemPerguntam)
{
    const QString recno = novoManifesto();
    abrir();
    selecionar(recno);
    clicar("Detalhar");
    ASSERT_TRUE(tela->PainelDetalhe()->isVisible());
    EXPECT_FALSE(tela->DetalheEmEdicao());
    // Changed on another workstation meanwhile: the untouched panel is not written over it.
    db->exec("update danfemdfe set rntrc='11112222' where recno=" + recno);
    mensagens->shown.clear();
    clicar("btnSalvarDetalhe");
    EXPECT_TRUE(mensagens->shown.empty()) << vistas();
    EXPECT_EQ(campo(recno, "rntrc"), "11112222");
    // A field typed: stored and told; once stored the panel holds nothing new.
    qobject_cast<QLineEdit*>(tela->CampoDetalhe("ciot"))->setText("123412341234");
    EXPECT_TRUE(tela->DetalheEmEdicao());
    clicar("btnSalvarDetalhe");
    EXPECT_TRUE(mensagens->saw("alterações foram salvas!"));
    EXPECT_EQ(campo(recno, "ciot"), "123412341234");
    EXPECT_FALSE(tela->DetalheEmEdicao());
    mensagens->shown.clear();
    clicar("btnSalvarDetalhe");
    EXPECT_TRUE(mensagens->shown.empty()) << vistas();
    clicar("BtMdfeSaida");
    EXPECT_FALSE(mensagens->saw("salvar as alterações?")) << vistas();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tela);
}

// "Editar" and "Incluir" with something typed in the open detail store it first (its checks
// run), then show the row asked for; a refused store keeps the panel as typed.
TEST_F(TelaMDFeTest, EditarEIncluirGuardamOQueFoiDigitadoNoDetalhe)
{
    const QString a = novoManifesto(), b = novoManifesto();
    abrir();
    const auto ciot = [&] { return qobject_cast<QLineEdit*>(tela->CampoDetalhe("ciot")); };
    selecionar(a);
    clicar("Detalhar");
    ciot()->setText("100000000001");
    selecionar(b);
    clicar("Detalhar");
    EXPECT_EQ(campo(a, "ciot"), "100000000001") << vistas();
    ASSERT_TRUE(tela->PainelDetalhe()->isVisible());
    EXPECT_EQ(tela->PainelDetalhe()->property("recno").toString(), b);
    EXPECT_EQ(tela->RecnoAtual(), b);
    ciot()->setText("200000000002");
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) { f.SaidaF2Click(); });
    clicar("btnIncluir");
    EXPECT_EQ(campo(b, "ciot"), "200000000002") << vistas();
    EXPECT_TRUE(tela->PainelDetalhe()->property("recno").toString().isEmpty());
    // The new row lacks its vehicle: "Editar" stops at its check, the panel as typed.
    ciot()->setText("300000000003");
    mensagens->shown.clear();
    selecionar(a);
    clicar("Detalhar");
    EXPECT_TRUE(mensagens->saw("o veículo deve ser informado!")) << vistas();
    EXPECT_TRUE(tela->PainelDetalhe()->property("recno").toString().isEmpty());
    EXPECT_EQ(ciot()->text(), "300000000003");
    EXPECT_EQ(count("select count(*) from danfemdfe"), 2);
}

TEST_F(TelaMDFeTest, CancelarDescartaODigitadoNoDetalhe)
{
    const QString recno = novoManifesto();
    abrir();
    EXPECT_EQ(tela->Botao("BtCancelar")->toolTip(), "Cancelar última alteração");
    selecionar(recno);
    clicar("Detalhar");
    qobject_cast<QLineEdit*>(tela->CampoDetalhe("rntrc"))->setText("99999999");
    clicar("BtCancelar");
    ASSERT_TRUE(tela->PainelDetalhe()->isVisible());
    EXPECT_EQ(texto("rntrc"), "12345678");
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(campo(recno, "rntrc"), "12345678");
    // A new row given up is not kept.
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) { f.DbgF3DblClick(); });
    clicar("btnIncluir");
    ASSERT_TRUE(tela->PainelDetalhe()->isVisible());
    clicar("BtCancelar");
    EXPECT_FALSE(tela->PainelDetalhe()->isVisible());
    clicar("btnSalvarDanfe");
    EXPECT_EQ(count("select count(*) from danfemdfe"), 1);
}

TEST_F(TelaMDFeTest, DetalheAbreEmDadosETracaoMostraOEmitenteERealcaOsCamposDaCarga)
{
    const QString recno = novoManifesto();
    abrir();
    selecionar(recno);
    clicar("Detalhar");
    // The emitter page shows the company's registry data, read-only.
    for (const auto& [nome, valor] : {std::pair{"EdtEmitCnpj", "11222333000181"},
                                      {"EdtEmitRazaoSocial", "FARMACIA TESTE LTDA"},
                                      {"EdtEmitCodigoCidade", "3550308"},
                                      {"EdtEmitUf", "SP"}}) {
        auto* e = tela->findChild<QLineEdit*>(nome);
        ASSERT_NE(e, nullptr) << nome;
        EXPECT_EQ(e->text(), valor) << nome;
        EXPECT_TRUE(e->isReadOnly()) << nome;
    }
    EXPECT_EQ(tela->Paginas()->tabText(0), "Dados Emitente");
    // Whatever page was left, the panel opens again on "Dados" and on the traction vehicle.
    auto* rodoviario = tela->findChild<QTabWidget*>("PgRodoviario");
    tela->Paginas()->setCurrentWidget(rodoviario);
    rodoviario->setCurrentIndex(2);
    clicar("Detalhar");
    EXPECT_EQ(tela->Paginas()->tabText(tela->Paginas()->currentIndex()), "Dados");
    EXPECT_EQ(rodoviario->tabText(rodoviario->currentIndex()), "Veículo de Tração");
    // The cargo edits and the port code turn light yellow while focused, and back on leaving.
    for (const char* nome : {"valortotalcarga", "pesototalcarga", "codagendamentoporto"}) {
        QWidget* w = tela->CampoDetalhe(nome);
        QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
        QApplication::sendEvent(w, &entra);
        EXPECT_TRUE(w->styleSheet().contains("#ffff80")) << nome;
        QApplication::sendEvent(w, &sai);
        EXPECT_TRUE(w->styleSheet().isEmpty()) << nome;
    }
}

TEST_F(TelaMDFeTest, GradesDoDetalheSeguemALinhaAtualETotaisContamPorModelo)
{
    const QString recno = novoManifesto();
    abrir();
    selecionar(recno);
    clicar("Detalhar");
    EXPECT_EQ(tela->FocoDocumentos(), 1);
    struct Caso
    {
        GradeMDFe grade;
        int linhas;
    };
    for (const Caso& c : {Caso{GradeMDFe::Carregamento, 1},
                          {GradeMDFe::UfPercurso, 1},
                          {GradeMDFe::Condutores, 1},
                          {GradeMDFe::Reboque, 1},
                          {GradeMDFe::ValePedagio, 1},
                          {GradeMDFe::Descarregamento, 1},
                          {GradeMDFe::Referenciada, 2},
                          {GradeMDFe::UnidadeTransporte, 1},
                          {GradeMDFe::LacresTransporte, 1},
                          {GradeMDFe::UnidadeCarga, 1},
                          {GradeMDFe::LacresCarga, 1}})
        EXPECT_EQ(linhas(c.grade), c.linhas) << DescricaoGrade(c.grade).nome;
    EXPECT_EQ(tela->GradeDetalhe(GradeMDFe::Reboque)->item(0, 0)->text(), "REB1A11");
    // The second reference has no transport unit: the grids under it empty.
    tela->GradeDetalhe(GradeMDFe::Referenciada)->setCurrentCell(1, 0);
    EXPECT_EQ(linhas(GradeMDFe::UnidadeTransporte), 0);
    EXPECT_EQ(linhas(GradeMDFe::UnidadeCarga), 0);
    EXPECT_EQ(linhas(GradeMDFe::LacresCarga), 0);
    tela->GradeDetalhe(GradeMDFe::Referenciada)->setCurrentCell(0, 0);
    EXPECT_EQ(linhas(GradeMDFe::LacresCarga), 1);

    // Totals: two NF-e keys and no CT-e; the manifest's seals and downloaders.
    tela->Paginas()->setCurrentIndex(tela->Paginas()->count() - 2);
    EXPECT_EQ(tela->findChild<QLineEdit*>("qtdenfe")->text(), "2");
    EXPECT_EQ(tela->findChild<QLineEdit*>("qtdecte")->text(), "0");
    EXPECT_EQ(linhas(GradeMDFe::LacresCabecalho), 2);
    EXPECT_EQ(linhas(GradeMDFe::Autorizados), 1);

    // The documents page's buttons act on the grid last focused.
    for (int i = 0; i < 6; ++i) {
        const GradeMDFe g[] = {GradeMDFe::Descarregamento,   GradeMDFe::Referenciada,
                               GradeMDFe::UnidadeTransporte, GradeMDFe::LacresTransporte,
                               GradeMDFe::UnidadeCarga,      GradeMDFe::LacresCarga};
        focar(g[i]);
        EXPECT_EQ(tela->FocoDocumentos(), i + 1);
    }
    // Reopening the panel starts again from the unloading places.
    clicar("Detalhar");
    EXPECT_EQ(tela->FocoDocumentos(), 1);
}

TEST_F(TelaMDFeTest, IncluirNoDetalheConfereAOrdemEChamaOEditorDasTabelasAuxiliares)
{
    const QString recno = novoManifesto();
    const QString id = campo(recno, "id_mdfe");
    abrir();
    selecionar(recno);
    clicar("Detalhar");
    // While the lookup tables' editors are not installed, the notice names the one asked for.
    clicar("DbgCarregamentoIncluir");
    EXPECT_TRUE(mensagens->saw("a função [TTabelasAdmin.Editarlocalcargadescarga] não está disponível"));
    clicar("btnVeiculosMenu");
    EXPECT_TRUE(mensagens->saw("a função [TTabelasAdmin.EditarVeiculoFiscal] não está disponível"));

    // With an editor: its keys, and the grid shows the new row at once.
    QStringList pedidos;
    TFrmMDFe::EditorAuxiliar() = [&](const QString& editor, const QStringList& chaves) {
        pedidos << editor + ":" + chaves.join(',');
        if (editor == "TTabelasAdmin.EditarUfPercurso")
            db->exec("insert into ufpercurso (id_tabela,tipo,uf) values (" + chaves[0] + ",'MDFe','GO')");
    };
    clicar("DbgUfPercursoIncluir");
    EXPECT_EQ(linhas(GradeMDFe::UfPercurso), 2);
    focar(GradeMDFe::UnidadeCarga);
    clicar("btnIncluirDocumento");
    const QString unidade = value("select id_undtransporte from unidadetransportecarga where destino='T'");
    focar(GradeMDFe::LacresCabecalho);
    EXPECT_EQ(tela->findChild<QPushButton*>("DbgLacresCabecalhoIncluir")->text(), "Incluir Lacres");
    EXPECT_EQ(tela->findChild<QPushButton*>("DbgLacresCabecalhoExcluir")->text(), "Excluir Lacres");
    clicar("DbgLacresCabecalhoIncluir");
    EXPECT_EQ(pedidos, QStringList({"TTabelasAdmin.EditarUfPercurso:" + id + ",MDFe",
                                    "TTabelasAdmin.EditarunidadeTransporteCarga:" + unidade + ",MDFe,C",
                                    "TTabelasAdmin.EditarLacres:" + id + ",MDFe,Cabeçalho"}));

    // Out of order: the messages, and no editor.
    pedidos.clear();
    db->exec("delete from unidadetransportecarga");
    clicar("Detalhar");
    focar(GradeMDFe::UnidadeCarga);
    clicar("btnIncluirDocumento");
    EXPECT_TRUE(mensagens->saw(
        "é necessário incluir uma unidade de transporte antes de incluir a unidade de carga!"));
    focar(GradeMDFe::LacresCarga);
    clicar("btnIncluirDocumento");
    EXPECT_TRUE(mensagens->saw("é necessário incluir uma unidade de carga antes de continuar!"));
    db->exec("delete from localcargadescarga where cargadescarga='D'");
    clicar("Detalhar");
    focar(GradeMDFe::Referenciada);
    clicar("btnIncluirDocumento");
    EXPECT_TRUE(mensagens->saw("é necessário incluir um município para que seja referênciada uma nota!"));
    EXPECT_EQ(mensagens->last().kind, "ERRO");
    EXPECT_TRUE(pedidos.isEmpty()) << pedidos.join(';').toStdString();
}

TEST_F(TelaMDFeTest, ExcluirNoDetalheApagaSoALinhaAtualDepoisDeConfirmar)
{
    const QString recno = novoManifesto();
    abrir();
    selecionar(recno);
    clicar("Detalhar");
    struct Caso
    {
        const char* botao;
        GradeMDFe grade;
        const char* pergunta;
        const char* resto; // what is left after the delete
    };
    const Caso casos[] = {
        {"DbgReboqueExcluir", GradeMDFe::Reboque, "Deseja excluir o reboque selecionado?",
         "select concat((select count(*) from relacaoreboque),'/',(select count(*) from veiculofiscal))"},
        {"DbgCondutoresExcluir", GradeMDFe::Condutores, "Deseja excluir o registro selecionado?",
         "select count(*) from condutores"},
        {"DbgAutorizadosExcluir", GradeMDFe::Autorizados, "Excluir o lacre selecionado?",
         "select count(*) from autorizadownload"},
    };
    const char* restos[] = {"0/2", "0", "0"};
    tela->Paginas()->setCurrentIndex(tela->Paginas()->count() - 2); // the totals open their grids
    int i = 0;
    for (const Caso& c : casos) {
        mensagens->answer("NAO");
        clicar(c.botao);
        EXPECT_EQ(mensagens->last().text, c.pergunta);
        EXPECT_EQ(linhas(c.grade), 1) << c.botao;
        mensagens->answer("SIM");
        clicar(c.botao);
        EXPECT_EQ(linhas(c.grade), 0) << c.botao;
        EXPECT_EQ(value(c.resto), restos[i++]) << c.botao;
    }
    // A transport unit goes alone: its cargo unit and seals stay in their tables, unseen.
    focar(GradeMDFe::UnidadeTransporte);
    mensagens->answer("SIM");
    clicar("btnExcluirDocumento");
    EXPECT_EQ(mensagens->last().text, "Deseja excluir aunidade de transporte selecionada?");
    EXPECT_EQ(value("select group_concat(destino) from unidadetransportecarga"), "C");
    EXPECT_EQ(count("select count(*) from lacres where destinolacre in ('Transporte','Carga')"), 2);
    EXPECT_EQ(linhas(GradeMDFe::UnidadeCarga), 0);
    EXPECT_EQ(linhas(GradeMDFe::LacresTransporte), 0);
    // On an empty grid the delete asks nothing.
    const int antes = mensagens->count();
    clicar("btnExcluirDocumento");
    EXPECT_EQ(mensagens->count(), antes);
}

TEST_F(TelaMDFeTest, GerarImprimirEncerrarEConsultarPelaBarra)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    // The DAMDFE goes to a queue of the case's own that refuses every job, whatever other queues
    // the shared scheduler holds.
    const QString fila = "mdfe_TelaMDFe_Recusa";
    ASSERT_EQ(QProcess::execute(
                  "lpadmin",
                  {"-h", qEnvironmentVariable("CUPS_SERVER"), "-p", fila, "-v",
                   "capture:" + qEnvironmentVariable("ZEFRA_TEST_CUPS_OUT") + "/" + fila + ".prn", "-E"}),
              0);
    ASSERT_EQ(QProcess::execute("cupsreject", {"-h", qEnvironmentVariable("CUPS_SERVER"), fila}), 0);
    const std::unique_ptr<void, std::function<void(void*)>> semFila(reinterpret_cast<void*>(1), [&](void*) {
        QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-x", fila});
    });
    const QString recno = novoManifesto();
    abrir();
    damdfeTela().Impressora = fila;
    selecionar(recno);
    clicar("btnCriarEnviar");
    ASSERT_EQ(campo(recno, "autorizacao"), "Autorizado") << vistas();
    // The printer refuses: the authorisation stands and the printout's failure is told apart.
    EXPECT_TRUE(mensagens->saw("o manifesto foi autorizado, mas não foi impresso: Não foi possível imprimir"))
        << vistas();
    EXPECT_FALSE(mensagens->saw("aconteceu o seguinte erro"));
    // The icons follow the state; a closed one shows the pending icon.
    selecionar(recno);
    EXPECT_EQ(tela->Grade()->item(0, 6)->data(Qt::UserRole).toInt(), int(IconeMDFe::Emitida)) << vistas();
    EXPECT_FALSE(tela->Grade()->item(0, 6)->icon().isNull());
    // Again: refused, nothing sent.
    const size_t pedidos = autoridade->Requisicoes().size();
    clicar("btnCriarEnviar");
    EXPECT_TRUE(mensagens->saw("Autorizado"));
    EXPECT_EQ(autoridade->Requisicoes().size(), pedidos);

    damdfeTela().setPathPDF(pasta.filePath("pdf"));
    // The refusing queue again: the button tells the failure and the screen goes on; the same
    // document's DAMDFE is read back from its PDF (the print queue has a case of its own).
    const int antes = mensagens->count();
    clicar("btnImprimir");
    EXPECT_EQ(mensagens->count(), antes + 1);
    EXPECT_TRUE(mensagens->last().text.contains("Não foi possível imprimir")) << vistas();
    ASSERT_TRUE(tela->Regras().CarregarParaImpressao(recno));
    damdfeTela().ImprimirDAMDFePDF();
    EXPECT_TRUE(TextoCorridoDoPdf(damdfeTela().ArquivoPDF()).contains("DAMDFE"));

    mensagens->answer("NAO"); // no printout of the event
    clicar("BtnEncerrar");
    EXPECT_TRUE(mensagens->saw("Deseja imprimir este evento?"));
    EXPECT_EQ(campo(recno, "autorizacao"), "Encerrado");
    selecionar(recno);
    EXPECT_EQ(tela->Grade()->item(0, 6)->data(Qt::UserRole).toInt(), int(IconeMDFe::Pendente));

    clicar("btnConsultar");
    EXPECT_TRUE(mensagens->saw("Status Código: 132")) << mensagens->last().text.toStdString();
    clicar("btnStatusServ");
    EXPECT_TRUE(mensagens->saw("Status Código: 107")) << mensagens->last().text.toStdString();
}

TEST_F(TelaMDFeTest, GerarNoDetalheGravaOPainelEEnviaALinhaDele)
{
    const QString editada = novoManifesto();
    const QString outra = novoManifesto();
    // Refused, so no DAMDFE is printed: the request and the rows are what this case reads.
    autoridade->Roteirizar({{"MDFe", QJsonObject{{"rejeitar", 611}}}});
    abrir();
    selecionar(editada);
    clicar("Detalhar");
    qobject_cast<QPlainTextEdit*>(tela->CampoDetalhe("observacao"))->setPlainText("Descarga pela doca 3");
    qobject_cast<QLineEdit*>(tela->CampoDetalhe("emissao"))->clear(); // the issuing dates it
    // The register's current row moves while the panel stays open on its own row.
    selecionar(outra);
    clicar("btnGerarDetalhe");
    const auto pedidos = autoridade->Requisicoes();
    ASSERT_EQ(pedidos.size(), 1u) << vistas();
    EXPECT_TRUE(pedidos[0].corpo.contains("<infCpl>Descarga pela doca 3</infCpl>"));
    EXPECT_EQ(campo(editada, "observacao"), "Descarga pela doca 3");
    EXPECT_EQ(campo(editada, "autorizacao"), "Pendente");
    EXPECT_EQ(campo(outra, "autorizacao"), "");
    // The panel shows the number and date the issuing gave, so its "Salvar" keeps the date.
    ASSERT_TRUE(tela->PainelDetalhe()->isVisible());
    EXPECT_FALSE(texto("nf").isEmpty());
    EXPECT_EQ(texto("nf"), campo(editada, "nf"));
    const QString emissao = campo(editada, "emissao");
    ASSERT_FALSE(emissao.isEmpty());
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(campo(editada, "emissao"), emissao);

    // A new row refused by the register's checks is neither stored nor sent, nor is another row.
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) { f.SaidaF2Click(); });
    clicar("btnIncluir");
    clicar("btnGerarDetalhe");
    EXPECT_TRUE(mensagens->saw("o veículo deve ser informado!"));
    EXPECT_EQ(autoridade->Requisicoes().size(), 1u);
    EXPECT_EQ(count("select count(*) from danfemdfe"), 2);
    EXPECT_EQ(campo(outra, "autorizacao"), "");
}

// The panel's number is typed and stored by its "Salvar"; a number the register was given while
// the panel stayed open is not written over by the one the panel showed.
TEST_F(TelaMDFeTest, NumeroDoManifestoDigitadoNoDetalheEGravado)
{
    const QString recno = novoManifesto();
    abrir();
    selecionar(recno);
    clicar("Detalhar");
    auto* nf = qobject_cast<QLineEdit*>(tela->CampoDetalhe("nf"));
    ASSERT_NE(nf, nullptr);
    EXPECT_FALSE(nf->isReadOnly());
    nf->setText("4321");
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(campo(recno, "nf"), "4321") << vistas();
    EXPECT_EQ(texto("nf"), "4321");

    db->exec("update danfemdfe set nf='555' where recno=" + recno);
    qobject_cast<QPlainTextEdit*>(tela->CampoDetalhe("observacao"))->setPlainText("Doca 2");
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(campo(recno, "observacao"), "Doca 2");
    EXPECT_EQ(campo(recno, "nf"), "555");
}

// The toolbar's query (as its printing, closing and cancelling) acts on the row the open detail
// shows, not on the register's row the clerk moved to meanwhile.
TEST_F(TelaMDFeTest, ConsultarComODetalheAbertoConsultaALinhaDele)
{
    const QString aberta = novoManifesto();
    const QString outra = novoManifesto();
    // Refused, so no DAMDFE is printed: each row keeps the key its issuing gave it.
    autoridade->Roteirizar({{"MDFe", QJsonObject{{"rejeitar", 611}}}});
    abrir();
    for (const QString& recno : {aberta, outra}) {
        selecionar(recno);
        clicar("btnCriarEnviar");
    }
    const QString chaveAberta = campo(aberta, "chv_mdfe");
    const QString chaveOutra = campo(outra, "chv_mdfe");
    ASSERT_FALSE(chaveAberta.isEmpty());
    ASSERT_NE(chaveAberta, chaveOutra);
    selecionar(aberta);
    clicar("Detalhar");
    selecionar(outra);
    const size_t antes = autoridade->Requisicoes().size();
    clicar("btnConsultar");
    const auto pedidos = autoridade->Requisicoes();
    ASSERT_EQ(pedidos.size(), antes + 1) << vistas();
    EXPECT_TRUE(pedidos.back().corpo.contains(chaveAberta)) << pedidos.back().corpo.toStdString();
    EXPECT_FALSE(pedidos.back().corpo.contains(chaveOutra));
}

TEST_F(TelaMDFeTest, NaoEncerradosPerguntaUfEMunicipioEEncerra)
{
    const QString a = autorizado(), b = autorizado();
    abrir();
    mensagens->answer("SIM");
    dialogos.answerInput("MG");
    dialogos.answerInput("3106200");
    mensagens->answer("NAO"); // no event printout
    mensagens->answer("NAO"); // the second one stays open
    clicar("btnConsultarNaoEncerrado");
    EXPECT_TRUE(mensagens->saw("Foi encontrado manifesto sem encerrar")) << vistas();
    const QStringList estados{campo(a, "autorizacao"), campo(b, "autorizacao")};
    EXPECT_EQ(estados.count("Encerrado"), 1) << estados.join(',').toStdString();
    EXPECT_EQ(estados.count("Autorizado"), 1);
}

TEST_F(TelaMDFeTest, CancelamentoPeloPainelComContadorDeCaracteres)
{
    abrir();
    clicar("btnCancNF");
    EXPECT_TRUE(mensagens->saw("não existem registros em tela para serem cancelados !!!"));
    const QString recno = autorizado();
    tela->AbrirRegistro(tela->SqlRegistro());
    selecionar(recno);
    clicar("btnCancNF");
    auto* painel = tela->findChild<QFrame*>("PnCancelamento");
    ASSERT_TRUE(painel->isVisible());
    EXPECT_EQ(tela->findChild<QLabel*>("LbCaracteresCancelar")->text(),
              "Caracteres digitados: 0 , mínimo de 15");
    tela->findChild<QPlainTextEdit*>("EdMotivoCancelamento")->setPlainText("Carga nao embarcada");
    EXPECT_EQ(tela->findChild<QLabel*>("LbCaracteresCancelar")->text(),
              EmissaoMDFe::TextoCancelamentoContador(19));
    mensagens->answer("NAO");
    clicar("CancelamentoSiga");
    EXPECT_EQ(campo(recno, "autorizacao"), "Cancelado") << vistas();
    EXPECT_FALSE(painel->isVisible());
    EXPECT_FALSE(campo(recno, "xmlcancelado").isEmpty());
}

// Every panel's "Saída" hides it and gives the register the focus; the cancelling panel also closes
// when the cancelling fails (a manifest never sent has nothing to cancel).
TEST_F(TelaMDFeTest, SaidaDosPaineisEPainelDeCancelamentoFechaNaFalha)
{
    const QString recno = novoManifesto();
    abrir();
    tela->AbrirRegistro(tela->SqlRegistro());
    selecionar(recno);
    for (const auto& [botao, painel, saida] :
         {std::tuple{"DanfFiltroOn", "PnFiltro", "FiltroSaida"},
          std::tuple{"btnCancNF", "PnCancelamento", "CancelamentoSaida"},
          std::tuple{"BtnConfigurar", "PnConfiguracao", "imgSairConfig"}}) {
        SCOPED_TRACE(painel);
        clicar(botao);
        ASSERT_TRUE(tela->findChild<QFrame*>(painel)->isVisible());
        clicar(saida);
        EXPECT_FALSE(tela->findChild<QFrame*>(painel)->isVisible());
    }
    // The detail's "Saída" is every panel's: the filter left open goes too.
    clicar("DanfFiltroOn");
    clicar("Detalhar");
    clicar("btnSaidaDetalhe");
    EXPECT_FALSE(tela->findChild<QFrame*>("PnFiltro")->isVisible());
    EXPECT_FALSE(tela->PainelDetalhe()->isVisible());
    clicar("btnCancNF");
    tela->findChild<QPlainTextEdit*>("EdMotivoCancelamento")->setPlainText("Carga nao embarcada");
    clicar("CancelamentoSiga");
    EXPECT_TRUE(mensagens->saw("o manifesto não tem o XML autorizado")) << vistas();
    EXPECT_FALSE(tela->findChild<QFrame*>("PnCancelamento")->isVisible());
    EXPECT_EQ(campo(recno, "autorizacao"), "");
}

TEST_F(TelaMDFeTest, FiltroPorPeriodoEStatusECancelarFiltroMostraTodos)
{
    const QString a = autorizado();
    novoManifesto();
    abrir();
    EXPECT_EQ(tela->Grade()->rowCount(), 2);
    clicar("DanfFiltroOn");
    ASSERT_TRUE(tela->findChild<QFrame*>("PnFiltro")->isVisible());
    auto* inicio = tela->findChild<QLineEdit*>("edtFiltroInicio");
    auto* fim = tela->findChild<QLineEdit*>("edtFiltroFim");
    inicio->setText("01/05/2026 00:00");
    clicar("FiltroSiga");
    EXPECT_TRUE(mensagens->saw("quando escolher o período defina o início e fim"));
    EXPECT_EQ(tela->Grade()->rowCount(), 2);
    fim->setText("31/05/2026 23:59");
    clicar("FiltroSiga"); // the status starts at "Autorizado"
    ASSERT_EQ(tela->Grade()->rowCount(), 1);
    EXPECT_EQ(tela->RecnoAtual(), a);
    EXPECT_FALSE(tela->findChild<QFrame*>("PnFiltro")->isVisible());
    clicar("DanfFiltroOn");
    clicar("CancelaFiltro");
    EXPECT_EQ(tela->Grade()->rowCount(), 2);
    EXPECT_EQ(tela->SqlRegistro(), "select * from danfemdfe order by recno desc");
}

// The filter's status is typed or chosen among the register's states, its company chosen among
// the workstation's; the period is typed into its mask.
TEST_F(TelaMDFeTest, FiltroEscolheStatusEEmpresaNasListas)
{
    const QString a = autorizado();
    const QString pendente = novoManifesto();
    abrir();
    clicar("DanfFiltroOn");
    auto* status = tela->findChild<QComboBox*>("edtFiltroStatus");
    auto* empresa = tela->findChild<QComboBox*>("NotaFiscalEmpresa");
    ASSERT_NE(status, nullptr);
    ASSERT_NE(empresa, nullptr);
    EXPECT_EQ(status->currentText(), "Autorizado");
    QStringList estados;
    for (int i = 0; i < status->count(); ++i)
        estados << status->itemText(i);
    EXPECT_EQ(estados, QStringList({"Autorizado", "Cancelado", "Encerrado", "Pendente"}));
    EXPECT_EQ(empresa->currentIndex(), -1);
    ASSERT_NE(empresa->findText("LOJA"), -1);
    EXPECT_EQ(tela->findChild<QLineEdit*>("edtFiltroInicio")->inputMask(), "99/99/9999 99:99");
    for (const char* nome : {"edtFiltroNumero", "edtFiltroChave", "edtFiltroInicio", "edtFiltroFim"}) {
        SCOPED_TRACE(nome);
        auto* e = tela->findChild<QLineEdit*>(nome);
        QFocusEvent entra(QEvent::FocusIn);
        QApplication::sendEvent(e, &entra);
        EXPECT_TRUE(e->styleSheet().contains("#ffff80"));
        QFocusEvent sai(QEvent::FocusOut);
        QApplication::sendEvent(e, &sai);
        EXPECT_TRUE(e->styleSheet().isEmpty());
    }
    // The number and the key are typed in upper case.
    for (const char* nome : {"edtFiltroNumero", "edtFiltroChave"}) {
        auto* e = tela->findChild<QLineEdit*>(nome);
        QTest::keyClicks(e, "a1b");
        EXPECT_EQ(e->text(), "A1B") << nome;
        e->clear();
    }
    for (const auto& [rotulo, campo] :
         {std::pair{"LbEmissaoInicio", "edtFiltroInicio"}, std::pair{"LbEmissaoFim", "edtFiltroFim"}}) {
        SCOPED_TRACE(rotulo);
        bool aberto = false;
        dialogos.whenOpened<TCalendario>([&](TCalendario& cal) {
            aberto = true;
            cal.CalendarioData->setSelectedDate(QDate(2026, 5, 3));
            cal.BtOk->click();
        });
        clicar(rotulo);
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(tela->findChild<QLineEdit*>(campo)->text().startsWith("03/05/2026"));
        tela->findChild<QLineEdit*>(campo)->clear();
    }
    // A cleared status and the company: every manifest of the company.
    status->setCurrentText("");
    empresa->setCurrentIndex(empresa->findText("LOJA"));
    clicar("FiltroSiga");
    EXPECT_EQ(tela->Grade()->rowCount(), 2) << vistas();
    clicar("DanfFiltroOn");
    status->setCurrentIndex(status->findText("Autorizado"));
    clicar("FiltroSiga");
    ASSERT_EQ(tela->Grade()->rowCount(), 1);
    EXPECT_EQ(tela->RecnoAtual(), a);
    EXPECT_NE(pendente, a);
}

TEST_F(TelaMDFeTest, ExportarOsListadosNumZipEAbreAPasta)
{
    autorizado();
    autorizado();
    abrir();
    const QString destino = pasta.filePath("exportar");
    QDir().mkpath(destino);
    mensagens->answer("SIM");
    dialogos.answerFile(destino);
    clicar("DanfExportar");
    EXPECT_TRUE(mensagens->saw("fim da exportação, arquivo gerado e compactado ["));
    const QStringList zips = QDir(destino).entryList({"*.zip"}, QDir::Files);
    ASSERT_EQ(zips.size(), 1);
    EXPECT_EQ(ZipEntries(QDir(destino).filePath(zips.front())).size(), 2);
    EXPECT_EQ(gerenciador.abertos, QStringList{destino});
    // Given up: nothing.
    mensagens->answer("NAO");
    clicar("DanfExportar");
    EXPECT_EQ(QDir(destino).entryList({"*.zip"}, QDir::Files).size(), 1);
}

TEST_F(TelaMDFeTest, ExcluirComLiberacaoLevaOManifestoESeusDetalhes)
{
    tabelasVazias({"vendedor", "vensenblob"});
    CriarUsuariosLiberacao(*db);
    db->exec("insert into vensenblob (id_vendedor,nome,status) values (2,'notaeletronicaexcluirdanfe','T')");
    NomeUsuario = "BETO";
    const QString a = novoManifesto(), b = novoManifesto();
    abrir();
    selecionar(a);
    // Refused: nothing goes.
    dialogos.whenOpened<TSenhaLiberacao>([](TSenhaLiberacao& j) { j.close(); });
    clicar("ImExcluir");
    EXPECT_EQ(count("select count(*) from danfemdfe"), 2);
    // Released by a holder of the right: the row and its detail rows, b's untouched.
    QString detalhe;
    dialogos.whenOpened<TSenhaLiberacao>([&](TSenhaLiberacao& j) {
        detalhe = j.windowTitle();
        j.ApelidoAutorizacaoSenha->setEditText("ANA");
        QTest::keyClick(j.ApelidoAutorizacaoSenha, Qt::Key_Return);
        QTest::keyClicks(j.SenhaAutorizacaoSenha, "abcd");
        QTest::keyClick(j.SenhaAutorizacaoSenha, Qt::Key_Return);
    });
    clicar("ImExcluir");
    EXPECT_EQ(detalhe, "Excluir danfe");
    EXPECT_EQ(value("select group_concat(recno) from danfemdfe"), b) << vistas();
    EXPECT_EQ(count("select count(*) from condutores"), 1);
    EXPECT_EQ(count("select count(*) from lacres"), 4);
    EXPECT_EQ(tela->Grade()->rowCount(), 1);
}

TEST_F(TelaMDFeTest, EscPerguntaSeSalvaQuandoODetalheEstaAbertoEFecha)
{
    const QString recno = novoManifesto();
    abrir();
    // A new row the checks refuse: the screen stays open with the panel as typed.
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) { f.SaidaF2Click(); });
    clicar("btnIncluir");
    qobject_cast<QLineEdit*>(tela->CampoDetalhe("ciot"))->setText("111222333444");
    mensagens->answer("SIM");
    clicar("BtMdfeSaida");
    EXPECT_TRUE(mensagens->saw("o veículo deve ser informado!"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->PainelDetalhe()->isVisible());
    EXPECT_EQ(texto("ciot"), "111222333444");
    // Given up, the new row lets another be opened.
    clicar("BtCancelar");
    selecionar(recno);
    clicar("Detalhar");
    ASSERT_EQ(tela->PainelDetalhe()->property("recno").toString(), recno);
    qobject_cast<QLineEdit*>(tela->CampoDetalhe("ciot"))->setText("999888777666");
    mensagens->answer("SIM");
    clicar("BtMdfeSaida");
    EXPECT_TRUE(mensagens->saw("salvar as alterações?"));
    EXPECT_EQ(campo(recno, "ciot"), "999888777666");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tela);
}

TEST_F(TelaMDFeTest, ErroDeUmBotaoEMostradoEATelaContinua)
{
    novoManifesto();
    abrir();
    db->exec("drop table danfemdfe");
    clicar("DanfFiltroOn");
    clicar("FiltroSiga");
    EXPECT_TRUE(mensagens->saw("aconteceu o seguinte erro"));
    EXPECT_TRUE(tela->isVisible());
    // The activity log keeps the kind of failure and its text.
    const QString detalhe = value("select detalhe from " + NomeTabelaLog +
                                  " where operacao='MDFe-ERRO' order by recno desc limit 1");
    EXPECT_TRUE(detalhe.contains(" - ")) << detalhe.toStdString();
    EXPECT_FALSE(detalhe.startsWith(" - ")) << detalhe.toStdString();
    EXPECT_TRUE(detalhe.contains("danfemdfe")) << detalhe.toStdString();
}

TEST_F(TelaMDFeTest, ConfiguracaoVoltaAoReabrirESenhaDoProxyGravadaCifrada)
{
    abrir();
    clicar("BtnConfigurar");
    tela->findChild<QComboBox*>("CbEmpresa")->setCurrentText("LOJA");
    tela->findChild<QLineEdit*>("edtProxyUser")->setText("proxyuser");
    tela->findChild<QLineEdit*>("edtProxySenha")->setText("S3gredo!Proxy");
    // Every choice away from the default of a company that was never set up, each on its page.
    const std::vector<std::tuple<const char*, const char*, const char*, const char*>> escolhas{
        {"PgGeral", "rgFormaEmissao", "Normal", "Contingência"},
        {"PgGeral", "rgVersaoDF", "3.00", "1.00"},
        {"PgGeral", "rgTipoDAMDFe", "Retrato", "Paisagem"},
        {"PgWebService", "rgTipoAmb", "Homologação", "Produção"}};
    const auto opcao = [this](const char* grupo, const char* legenda) -> QRadioButton* {
        for (auto* r : tela->findChild<QGroupBox*>(grupo)->findChildren<QRadioButton*>())
            if (r->text() == QString::fromUtf8(legenda))
                return r;
        return nullptr;
    };
    for (const auto& [pagina, grupo, padrao, outra] : escolhas) {
        SCOPED_TRACE(grupo);
        ASSERT_NE(tela->findChild<QWidget*>(pagina)->findChild<QGroupBox*>(grupo), nullptr);
        ASSERT_NE(opcao(grupo, outra), nullptr);
        EXPECT_TRUE(opcao(grupo, padrao)->isChecked());
        opcao(grupo, outra)->click();
    }
    const std::vector<std::tuple<const char*, const char*, bool>> marcas{
        {"PgGeral", "ckSalvar", true},
        {"PgGeral", "ckExpandirLogo", false},
        {"PgWebService", "ckVisualizar", false}};
    for (const auto& [pagina, nome, padrao] : marcas) {
        SCOPED_TRACE(nome);
        auto* ck = tela->findChild<QWidget*>(pagina)->findChild<QCheckBox*>(nome);
        ASSERT_NE(ck, nullptr);
        EXPECT_EQ(ck->isChecked(), padrao);
        ck->click();
    }
    clicar("BtGravarConfig");
    EXPECT_TRUE(mensagens->saw("configurações salvas!"));
    // Reopened, the screen reads them back from the file.
    delete tela.data();
    abrir();
    for (const auto& [pagina, grupo, padrao, outra] : escolhas) {
        SCOPED_TRACE(grupo);
        EXPECT_TRUE(opcao(grupo, outra)->isChecked());
        EXPECT_FALSE(opcao(grupo, padrao)->isChecked());
    }
    for (const auto& [pagina, nome, padrao] : marcas)
        EXPECT_EQ(tela->findChild<QCheckBox*>(nome)->isChecked(), !padrao) << nome;
    EXPECT_EQ(tela->findChild<QLineEdit*>("edtProxyUser")->text(), "proxyuser");
    const ConfiguracaoMDFeTela lida = LerConfiguracaoMDFe(ArquivoConfiguracaoMDFe(), "LOJA");
    EXPECT_EQ(std::tuple(lida.FormaEmissao, lida.VersaoDF, lida.DAMDFe, lida.Ambiente),
              std::tuple(1, 0, 1, 0));
    EXPECT_EQ(std::tuple(lida.Salvar, lida.ExpandirLogo, lida.Visualizar), std::tuple(false, true, true));
    QFile ini(ArquivoConfiguracaoMDFe());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray conteudo = ini.readAll();
    EXPECT_TRUE(conteudo.contains("proxyuser"));
    EXPECT_FALSE(conteudo.contains("S3gredo")) << conteudo.toStdString();
    EXPECT_EQ(LerConfiguracaoMDFe(ArquivoConfiguracaoMDFe(), "LOJA").Pass, "S3gredo!Proxy");
    // A file of an older version with the password in the clear is still read.
    ini.close();
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[LOJA]\nUser=proxyuser\nPass=antiga123\n");
    ini.close();
    EXPECT_EQ(LerConfiguracaoMDFe(ArquivoConfiguracaoMDFe(), "LOJA").Pass, "antiga123");
}

// Without a company nothing is stored and the company's box takes the focus.
TEST_F(TelaMDFeTest, GravarSemEmpresaVoltaAoCombo)
{
    abrir();
    tela->show();
    clicar("BtnConfigurar");
    auto* empresa = tela->findChild<QComboBox*>("CbEmpresa");
    ASSERT_NE(empresa, nullptr);
    empresa->setCurrentIndex(-1);
    QFile::remove(ArquivoConfiguracaoMDFe());
    clicar("BtGravarConfig");
    EXPECT_TRUE(mensagens->saw(", selecione uma empresa!"));
    EXPECT_FALSE(QFile::exists(ArquivoConfiguracaoMDFe()));
    EXPECT_EQ(tela->focusWidget(), empresa);
}

// Storing leaves the component as it was; picking the company in the combo again (a shop with one
// company has no other to pick) reads the stored settings into it.
TEST_F(TelaMDFeTest, ConfiguracaoGravadaValeAoEscolherDeNovoAEmpresa)
{
    abrir();
    clicar("BtnConfigurar");
    auto* empresa = tela->findChild<QComboBox*>("CbEmpresa");
    ASSERT_EQ(empresa->currentText(), "LOJA");
    for (auto* r : tela->findChild<QGroupBox*>("rgTipoAmb")->findChildren<QRadioButton*>())
        if (r->text() == "Produção")
            r->click();
    clicar("BtGravarConfig");
    ASSERT_EQ(LerConfiguracaoMDFe(ArquivoConfiguracaoMDFe(), "LOJA").Ambiente, 0);
    EXPECT_EQ(tela->Componente().Configuracoes().WebServices().Ambiente, taHomologacao);
    clicar("BtnConfigurar");
    emit empresa->activated(empresa->currentIndex());
    EXPECT_EQ(tela->Componente().Configuracoes().WebServices().Ambiente, taProducao);
}

// A company whose certificate cannot be read still opens the screen on its register: the failure
// is told and logged by the screen's handler, and the settings stay reachable to mend it.
TEST_F(TelaMDFeTest, CertificadoIlegivelNaoImpedeAbrirATela)
{
    novoManifesto();
    const QString ilegivel = pasta.filePath("nao_existe.pfx");
    EXPECT_NO_THROW(tela = new TFrmMDFe([&](const QString&) { return CertificadoMDFe{ilegivel, "senha"}; }));
    ASSERT_TRUE(tela);
    EXPECT_TRUE(mensagens->saw("aconteceu o seguinte erro")) << vistas();
    EXPECT_EQ(tela->Grade()->rowCount(), 1);
    EXPECT_EQ(tela->findChild<QComboBox*>("CbEmpresa")->currentText(), "LOJA");
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog + " where operacao='MDFe-ERRO'"), 1);
    // Not taken as loaded: the manifest's sending sets the company up again, and fails again.
    EXPECT_ANY_THROW(tela->DefinirEmpresa("LOJA"));
}

// A company's set-up shows what it read: the certificate's expiry (an expired one warned of), the
// folder of the manifests' files (made when missing); a company without a serial number keeps the
// one on the panel; the settings open on the certificate page.
TEST_F(TelaMDFeTest, ConfiguracaoDaEmpresaMostraValidadePastaENumeroDeSerie)
{
    db->exec("insert into empresa (descricao,cnpj,razaosocial,SiglaEstado,Cidade) values "
             "('FILIAL','11222333000262','FARMACIA TESTE LTDA','SP','SAO PAULO')");
    {
        IniFile ini(ArquivoConfiguracaoMDFe());
        ini.GravarTexto("LOJA", "NumSerie", "ABC123");
        ASSERT_TRUE(ini.Salvar());
    }
    const CertificadosTeste& certificados = CertificadosTeste::Obter();
    tela = new TFrmMDFe([&](const QString&) {
        return CertificadoMDFe{certificados.expiradoPfx, certificados.senha};
    });
    tela->show();
    ASSERT_FALSE(QDir(PastaMDFe()).exists());
    tela->DefinirEmpresa("LOJA");
    EXPECT_TRUE(QDir(PastaMDFe()).exists());
    EXPECT_EQ(tela->findChild<QLineEdit*>("edtPathLogs")->text(), PastaMDFe());
    const QString validade = tela->findChild<QLineEdit*>("EdtValidadeCertificado")->text();
    EXPECT_TRUE(validade.endsWith("/21")) << validade.toStdString();
    EXPECT_TRUE(mensagens->saw("Verifique o vencimento do certificado selecionado! Em breve ele irá vencer, "
                               "validade para a data " +
                               validade + "."))
        << vistas();
    EXPECT_EQ(tela->findChild<QLineEdit*>("edtNumSerie")->text(), "ABC123");
    tela->DefinirEmpresa("FILIAL");
    EXPECT_EQ(tela->findChild<QLineEdit*>("edtNumSerie")->text(), "ABC123");

    tela->findChild<QTabWidget*>("PgConfig")->setCurrentIndex(2);
    clicar("BtnConfigurar");
    EXPECT_EQ(tela->findChild<QTabWidget*>("PgConfig")->currentWidget()->objectName(), "PgCertificado");
    clicar("BtGravarConfig");
    EXPECT_TRUE(mensagens->saw("configurações salvas!"));
    EXPECT_FALSE(tela->findChild<QFrame*>("PnConfiguracao")->isVisible());
}

// The schema folder and the logo are chosen in their boxes beside their fields; a schema folder
// not chosen falls back to the schemas shipped with the program, and says so.
TEST_F(TelaMDFeTest, PastaDosSchemasELogoEscolhidosNasSuasCaixas)
{
    abrir();
    clicar("BtnConfigurar");
    auto* schemas = tela->findChild<QLineEdit*>("edtPathSchemas");
    auto* logo = tela->findChild<QLineEdit*>("edtLogoMarca");
    ASSERT_NE(schemas, nullptr);
    ASSERT_NE(logo, nullptr);
    dialogos.answerFile("/opt/loja/schemas-mdfe");
    clicar("sbPathSchemas");
    ASSERT_FALSE(dialogos.fileRequests.empty());
    EXPECT_EQ(dialogos.fileRequests.back().kind, FileRequest::Kind::Folder);
    EXPECT_EQ(dialogos.fileRequests.back().title, "Selecione a pasta onde está o schemas");
    EXPECT_EQ(schemas->text(), "/opt/loja/schemas-mdfe");
    EXPECT_FALSE(mensagens->saw("nenhuma pasta foi selecionada"));
    dialogos.giveUpFile();
    clicar("sbPathSchemas");
    EXPECT_EQ(schemas->text(), PastaSchemasPadraoMDFe());
    EXPECT_TRUE(mensagens->saw("nenhuma pasta foi selecionada, será definida a padrão[" +
                               PastaSchemasPadraoMDFe() + "]!"))
        << vistas();
    dialogos.answerFile("/opt/loja/logo.bmp");
    clicar("sbtnLogoMarca");
    EXPECT_EQ(dialogos.fileRequests.back().kind, FileRequest::Kind::Open);
    EXPECT_EQ(dialogos.fileRequests.back().title, "Selecione o Logo");
    EXPECT_TRUE(dialogos.fileRequests.back().filter.startsWith("Arquivos BMP (*.bmp)"));
    EXPECT_EQ(logo->text(), "/opt/loja/logo.bmp");
    // Giving up the logo box keeps the logo.
    dialogos.giveUpFile();
    clicar("sbtnLogoMarca");
    EXPECT_EQ(logo->text(), "/opt/loja/logo.bmp");
}

// The DAMDFE of the screen's "Imprimir" on a queue of the private print scheduler, read back.
TEST_F(TelaMDFeTest, ImprimirMandaODamdfeParaAFilaDaImpressora)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    const QString fila = "mdfe_TelaMDFe_Imprimir";
    const QString saida = qEnvironmentVariable("ZEFRA_TEST_CUPS_OUT") + "/" + fila + ".prn";
    QFile::remove(saida);
    ASSERT_EQ(QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-p", fila, "-v",
                                            "capture:" + saida, "-E"}),
              0);
    const QString recno = autorizado();
    abrir();
    selecionar(recno);
    damdfeTela().Impressora = fila;
    clicar("btnImprimir");
    for (int i = 0; i < 1500 && !QFile::exists(saida); ++i)
        QThread::msleep(20);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-x", fila});
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    QFile copia(pasta.filePath("trabalho.pdf"));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(pdf);
    copia.close();
    const QString texto = TextoCorridoDoPdf(copia.fileName());
    EXPECT_TRUE(texto.contains("DAMDFE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ABC-1D23 - SP"));
}

TEST(IconeMDFe, EstadoDoRegistroDecideOIcone)
{
    const std::pair<const char*, IconeMDFe> casos[] = {
        {"Autorizado", IconeMDFe::Emitida}, {"autorizado", IconeMDFe::Emitida},
        {"Pendente", IconeMDFe::Pendente},  {"DPEC", IconeMDFe::Contingencia},
        {"FSDA", IconeMDFe::Contingencia},  {"Cancelado", IconeMDFe::Cancelada},
        {"Encerrado", IconeMDFe::Pendente}, {"", IconeMDFe::Pendente},
    };
    for (const auto& [estado, icone] : casos)
        EXPECT_EQ(IconeEstadoMDFe(estado), icone) << estado;
}

TEST_F(EmissaoMDFeTest, LinhasDoDetalheComAChaveEntreAspas)
{
    novoManifesto();
    // A key that is not a number reaches the server as a quoted value and finds nothing.
    for (const auto& d : GradesMDFe())
        EXPECT_TRUE(LinhasGradeMDFe(*rede, d.grade, "9' or '1'='1").empty()) << d.nome;
    ExcluirLinhaGradeMDFe(*rede, GradeMDFe::Condutores, "9' or '1'='1");
    EXPECT_EQ(count("select count(*) from condutores"), 1);
}

} // namespace

namespace {

// The progress reports of a sending, with how many requests the authority had at each.
class ProgressoGravado : public ProgressService
{
public:
    ProgressoGravado(QStringList& vistos, std::function<size_t()> pedidos)
        : vistos_(vistos), pedidos_(pedidos)
    {}
    void show(const QString& titulo, const QString& texto, int, int maximo, int etapa) override
    {
        vistos_ << QStringLiteral("%1|%2|%3/%4|%5").arg(titulo, texto).arg(etapa).arg(maximo).arg(pedidos_());
    }
    void control(const QString& comando, int maximo) override
    {
        vistos_ << QStringLiteral("%1 %2|%3").arg(comando).arg(maximo).arg(pedidos_());
    }
    void alert(const QString&, int) override {}

private:
    QStringList& vistos_;
    std::function<size_t()> pedidos_;
};

} // namespace

// The authorising authority's state chosen on the settings panel gives the manifest its cUF, and
// the progress window stays open from the build until the authority has answered.
TEST_F(TelaMDFeTest, UfDaAutorizadoraEscolhidaDaOCufEProgressoAcompanhaOEnvio)
{
    const QString recno = novoManifesto();
    // Refused, so no DAMDFE is printed: the request is what this case reads.
    autoridade->Roteirizar({{"MDFe", QJsonObject{{"rejeitar", 611}}}});
    abrir();
    auto* uf = tela->findChild<QComboBox*>("EdtUfEmitenteWebService");
    ASSERT_NE(uf, nullptr);
    EXPECT_EQ(uf->currentText(), "SP") << "the company's state until another is chosen";
    uf->setFocus();
    QTest::keyClicks(uf, "MG");
    ASSERT_EQ(uf->currentText(), "MG");

    QStringList vistos;
    auto anterior = ProgressService::install(
        std::make_unique<ProgressoGravado>(vistos, [this] { return autoridade->Requisicoes().size(); }));
    selecionar(recno);
    clicar("btnCriarEnviar");
    ProgressService::install(std::move(anterior));

    const auto pedidos = autoridade->Requisicoes();
    ASSERT_EQ(pedidos.size(), 1u) << vistas();
    EXPECT_TRUE(pedidos[0].corpo.contains("<ide><cUF>31</cUF>")) << pedidos[0].corpo.left(600).toStdString();
    EXPECT_EQ(vistos, (QStringList{"criar 7|0", "Gerando MDFe...||1/7|0",
                                   "Gerando MDFe...|Iniciando envio...|2/7|0", "fechar 0|1"}));
    EXPECT_EQ(campo(recno, "autorizacao"), "Pendente");
}

#include "tela_mdfe_test.moc"
