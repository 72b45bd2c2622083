// The CT-e screen offscreen over the private MariaDB and the authority stand-in: opened once from
// the window registry, its toolbar's buttons reaching the register's rules, the panels, the
// detail's fields and typed detail rows, the release that deletes, and the settings saved.

#include "emissao_cte_fixture.h"
#include "core/session/company_lists.h"
#include "fiscal/cte/issuing/detalhe_cte.h"
#include "fiscal/cte/ui/tela_cte.h"
#include "platform/zip/zip_archive.h"
#include "support/usuarios_liberacao.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/dialogs/senha_liberacao.h"

#include "core/services/janelas_registradas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

// Records the folders the screen hands to the desktop's file manager instead of opening one.
class PastasAbertasCTe : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void abrir(const QUrl& url) { abertas << url.toLocalFile(); }
    QStringList abertas;
};

namespace {

class TelaCTeTest : public EmissaoCTeTest
{
protected:
    void SetUp() override
    {
        EmissaoCTeTest::SetUp();
        empresaAntes_ = EmpresaPadrao;
        EmpresaPadrao = "LOJA";
        QDesktopServices::setUrlHandler("file", &pastas, "abrir");
    }
    void TearDown() override
    {
        delete tela.data();
        QDesktopServices::unsetUrlHandler("file");
        TFormCTe::EditorAuxiliar() = nullptr;
        EmpresaPadrao = empresaAntes_;
        EmissaoCTeTest::TearDown();
    }
    static CertificadoCTe certificado(const QString&)
    {
        return CertificadoCTe{CertificadosTeste::Obter().clientePfx, CertificadosTeste::Obter().senha};
    }
    // The screen, its component pointed at the stand-in and its settings file the case's.
    TFormCTe& abrir()
    {
        tela = new TFormCTe(&certificado);
        tela->show();
        ConfigurarCTe(tela->Componente(), pasta, autoridade.get());
        tela->Regras().ArquivoConfiguracao = emissao->ArquivoConfiguracao;
        return *tela;
    }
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
    std::string vistas()
    {
        QStringList l;
        for (const auto& m : mensagens->shown)
            l << m.title + ": " + m.text;
        return l.join("\n").toStdString();
    }

    QPointer<TFormCTe> tela;
    PastasAbertasCTe pastas;

private:
    QString empresaAntes_;
};

TEST_F(TelaCTeTest, AbreUmaVezPeloRegistroComOsCTeDaEmpresa)
{
    novoConhecimento();
    db->exec("insert into danfecte (id_cte,empresa) values (900,'OUTRA')");
    RegistrarJanelasCTe(&certificado);
    AbrirJanela("TFormCTe", "CT-e");
    AbrirJanela("TFormCTe", "CT-e");
    int telas = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TFormCTe*>(w)) {
            ++telas;
            tela = t;
        }
    EXPECT_EQ(telas, 1);
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->Grade()->rowCount(), 1); // the current company's rows
    EXPECT_EQ(tela->windowTitle(), "Conhecimento de transporte eletrônico");
}

TEST_F(TelaCTeTest, GerarStatusPesquisarEEmailPelaBarra)
{
    const QString recno = novoConhecimento();
    abrir();
    selecionar(recno);
    clicar("btnCriarEnviar");
    EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado") << vistas();
    EXPECT_EQ(tela->Grade()->item(0, 6)->data(Qt::UserRole).toString(), "BtImagemNfe");
    // The authorised CT-e's DACTE goes to the preview, and again from "Preview".
    EXPECT_EQ(previas->previas, QStringList{"DACTe/1"});
    selecionar(recno);
    clicar("btnImprimir");
    EXPECT_EQ(previas->previas, (QStringList{"DACTe/1", "DACTe/1"})) << vistas();
    clicar("btnStatusServ");
    EXPECT_TRUE(mensagens->saw("Status Código: 107")) << vistas();
    EXPECT_TRUE(tela->RespostaFormatada().contains("\n")); // shown formatted, from memory
    EXPECT_TRUE(tela->findChild<QPlainTextEdit*>("WBResposta")->toPlainText().contains("retConsStatServCTe"));
    autoridade->Roteirizar({{"consSitCTe", QJsonObject{{"cStat", 132}}}});
    selecionar(recno);
    clicar("btnConsultar");
    EXPECT_EQ(campo(recno, "autorizacao"), "Encerramento");
    clicar("ImEmail");
    EXPECT_TRUE(mensagens->saw(NomeUsuario + ", ainda não implementado! Previsto em próximas versões."));
}

// Authorised, but its XML file cannot be written (a folder holds its name): the screen says so,
// and the row is "Autorizado".
TEST_F(TelaCTeTest, GerarAvisaQuandoOXmlAutorizadoNaoVaiParaAPasta)
{
    const QString recno = novoConhecimento();
    abrir();
    selecionar(recno);
    TZEDiCTe& componenteTela = tela->Componente();
    componenteTela.OnStatusChange = [&] {
        QDir().mkpath(
            QDir(pasta.path()).filePath("cte/" + componenteTela.Conhecimentos.Items(0).NumID() + "-cte.xml"));
    };
    clicar("btnCriarEnviar");
    componenteTela.OnStatusChange = nullptr;
    EXPECT_EQ(campo(recno, "autorizacao"), "Autorizado") << vistas();
    EXPECT_TRUE(mensagens->saw(NomeUsuario + ", o XML do CT-e não foi gravado na pasta do sistema: "))
        << vistas();
}

TEST_F(TelaCTeTest, CancelamentoPeloPainelComContador)
{
    abrir();
    clicar("btnCancNF");
    EXPECT_TRUE(mensagens->saw(", não existem registros em tela para serem cancelados !!!"));
    EXPECT_FALSE(tela->Painel("PnCancelamento")->isVisible());
    const QString recno = novoConhecimento();
    ASSERT_TRUE(emissao->Enviar(recno, false).ok);
    tela->AbrirRegistro(tela->SqlRegistro());
    selecionar(recno);
    clicar("btnCancNF");
    ASSERT_TRUE(tela->Painel("PnCancelamento")->isVisible());
    auto* motivo = tela->findChild<QPlainTextEdit*>("EdMotivoCancelamento");
    motivo->setPlainText("Frete duplicado");
    EXPECT_EQ(tela->findChild<QLabel*>("LbCaracteresCancelar")->text(),
              "Caracteres digitados: 15, mínimo obrigatório já foi atingindo");
    mensagens->answer("NAO"); // no event printout
    clicar("CancelamentoSiga");
    EXPECT_EQ(campo(recno, "autorizacao"), "Cancelado") << vistas();
    EXPECT_TRUE(mensagens->saw("Deseja imprimir este evento?"));
    EXPECT_TRUE(tela->Painel("PnCancelamento")->isVisible());
    clicar("CancelamentoSaida");
    EXPECT_FALSE(tela->Painel("PnCancelamento")->isVisible());
}

TEST_F(TelaCTeTest, DetalheGravaCamposELinhasDigitadasEEditoresMostramAviso)
{
    abrir();
    clicar("btnIncluir");
    ASSERT_TRUE(tela->Painel("PnDetalhe")->isVisible());
    // The nature of the operation by F3; the company cannot be typed.
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        EXPECT_EQ(f.windowTitle().trimmed(), "Natureza da Operação");
        f.DbgF3DblClick();
    });
    QTest::keyClick(tela->CampoDetalhe("natureza"), Qt::Key_F3);
    EXPECT_EQ(qobject_cast<QLineEdit*>(tela->CampoDetalhe("natureza"))->text(), "5353");
    QTest::keyClicks(tela->CampoDetalhe("empresa"), "X");
    EXPECT_TRUE(mensagens->saw(", este campo só pode ser alterado por F3 !!!"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(tela->CampoDetalhe("empresa"))->text(), "LOJA");
    qobject_cast<QLineEdit*>(tela->CampoDetalhe("emissao"))->setText("04/05/2026 10:30");
    qobject_cast<QComboBox*>(tela->CampoDetalhe("tipotomador"))->setCurrentText("Remetente");
    clicar("btnSalvarDetalhe");
    ASSERT_EQ(count("select count(*) from danfecte"), 1) << vistas();
    const QString recno = value("select recno from danfecte");
    EXPECT_EQ(campo(recno, "serie"), "1");
    EXPECT_EQ(campo(recno, "indicadortomador"), "9"); // no indicator chosen: not a contributor
    EXPECT_EQ(campo(recno, "modalidade"), "Rodoviário");
    // The ICMS row is made with the company's default situation, whose edits are the only ones enabled.
    EXPECT_EQ(value("select cst from impostocte where id_cte=" + campo(recno, "id_cte")), "SN");
    QComboBox* situacao = tela->SituacaoTributaria();
    EXPECT_EQ(situacao->currentText(), "SIMPLES NACIONAL");
    EXPECT_FALSE(tela->CampoImposto("vbc")->isEnabled());
    situacao->setCurrentIndex(1); // 20
    EXPECT_TRUE(tela->CampoImposto("predbc")->isEnabled());
    EXPECT_FALSE(tela->CampoImposto("vcred")->isEnabled());
    tela->CampoImposto("vbc")->setText("1.000,00");
    tela->CampoImposto("predbc")->setText("10");
    tela->CampoImposto("vcred")->setText("5");
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(value("select concat(cst,'|',vbc,'|',predbc,'|',coalesce(vcred,'-')) from impostocte"),
              "20|1000.00|10.0000|-");
    // Only the road mode for now.
    auto* modal = qobject_cast<QComboBox*>(tela->CampoDetalhe("modalidade"));
    modal->setCurrentText("Aquaviário");
    emit modal->activated(0);
    EXPECT_TRUE(mensagens->saw(", no momento usar somente [RODOVIÁRIO]!"));
    EXPECT_EQ(modal->currentText(), "Rodoviário");
    // A cargo quantity typed in its grid, with the user's number.
    QTableWidget* carga = tela->GradeDetalhe("detalhecarga");
    clicar("Incluir_detalhecarga");
    ASSERT_EQ(carga->rowCount(), 1);
    carga->setItem(0, 1, new QTableWidgetItem("KG"));
    carga->setItem(0, 2, new QTableWidgetItem("PESO BRUTO"));
    carga->setItem(0, 3, new QTableWidgetItem("1.250,5"));
    clicar("Salvar_detalhecarga");
    EXPECT_EQ(
        value("select concat(cunid,'|',tipo,'|',qcarga,'|',id_tabela=(select id_cte from danfecte)) from "
              "detalhecarga"),
        "KG|CTe|1250.5000|1");
    // A typed issue date that is no date is refused with a message and nothing is written; a real
    // one is stored in the server's form.
    QTableWidget* coleta = tela->GradeDetalhe("ordemcoleta");
    clicar("Incluir_ordemcoleta");
    ASSERT_EQ(coleta->rowCount(), 1);
    coleta->setItem(0, 1, new QTableWidgetItem("1"));
    struct CasoData
    {
        const char* digitada;
        const char* gravada; // "" refused
    };
    const CasoData datas[] = {
        {"31/02/2026", ""}, {"00/00/0000", ""}, {"29/02/2027", ""}, {"29/02/2028", "2028-02-29"}};
    for (const CasoData& c : datas) {
        coleta->setItem(0, 4, new QTableWidgetItem(c.digitada));
        clicar("Salvar_ordemcoleta");
        const QString recusa =
            QStringLiteral(", a data de emissão [") + c.digitada + "] não é válida, verifique!";
        EXPECT_EQ(mensagens->saw(recusa), QString(c.gravada).isEmpty()) << c.digitada;
        EXPECT_EQ(value("select coalesce(group_concat(coalesce(demi,'null')),'') from ordemcoleta"),
                  QString(c.gravada))
            << c.digitada;
    }
    // The editor-backed tables: the notice names the editor while none is installed; an installed
    // one gets the CT-e's keys.
    clicar("Incluir_condutores");
    EXPECT_TRUE(mensagens->saw("TTabelasAdmin.EditarCondutores")) << vistas();
    QStringList chaves;
    TFormCTe::EditorAuxiliar() = [&](const QString& editor, const QStringList& c) {
        chaves = QStringList{editor} + c;
    };
    clicar("Incluir_lacrescabecalho");
    EXPECT_EQ(chaves,
              (QStringList{"TTabelasAdmin.EditarLacres", campo(recno, "id_cte"), "CTe", "Cabeçalho"}));
    // Deleting a typed row asks first.
    carga->selectRow(0);
    mensagens->answer("SIM");
    clicar("Excluir_detalhecarga");
    EXPECT_EQ(count("select count(*) from detalhecarga"), 0);
}

TEST_F(TelaCTeTest, DocumentosSeguemANotaEAUnidadeAtuais)
{
    const QString recno = novoConhecimento();
    abrir();
    selecionar(recno);
    clicar("Detalhar");
    QTableWidget* notas = tela->GradeDetalhe("notareferencia");
    ASSERT_EQ(notas->rowCount(), 2); // the NF-e and the model-57 key
    // The first note's transport unit, its seal, its cargo unit and that one's seal.
    struct
    {
        const char* grade;
        int linhas;
        const char* texto;
    } com[] = {{"unidadetransporte", 1, "abc1d23"},
               {"lacrestransporte", 1, "LT-1"},
               {"unidadecarga", 1, "CONT001"},
               {"lacrescarga", 1, "LC-1"}};
    for (const auto& c : com) {
        QTableWidget* g = tela->GradeDetalhe(c.grade);
        ASSERT_EQ(g->rowCount(), c.linhas) << c.grade;
        bool achou = false;
        for (int k = 1; k < g->columnCount(); ++k)
            achou = achou || g->item(0, k)->text().compare(c.texto, Qt::CaseInsensitive) == 0;
        EXPECT_TRUE(achou) << c.grade;
    }
    // The second note has no units: every grid below it empties, and a cargo unit cannot be added.
    notas->setCurrentCell(1, 1);
    for (const char* g : {"unidadetransporte", "lacrestransporte", "unidadecarga", "lacrescarga"})
        EXPECT_EQ(tela->GradeDetalhe(g)->rowCount(), 0) << g;
    QStringList chaves;
    TFormCTe::EditorAuxiliar() = [&](const QString& editor, const QStringList& c) {
        chaves = QStringList{editor} + c;
    };
    clicar("Incluir_unidadecarga");
    EXPECT_TRUE(mensagens->saw(
        ", é necessário incluir uma unidade de transporte antes de incluir a unidade de carga!"));
    EXPECT_TRUE(chaves.isEmpty());
    // A transport unit is added under the current note's reference.
    clicar("Incluir_unidadetransporte");
    const QString referencia =
        value("select id_referencia from notareferencia where chave like '____________________57%'");
    EXPECT_EQ(chaves, (QStringList{"TTabelasAdmin.EditarunidadeTransporteCarga", referencia, "CTe", "T"}));
    // Back on the first note, its seal of the transport unit is deleted after the question.
    notas->setCurrentCell(0, 1);
    tela->GradeDetalhe("lacrestransporte")->setCurrentCell(0, 1);
    mensagens->answer("SIM");
    clicar("Excluir_lacrestransporte");
    EXPECT_TRUE(mensagens->saw("Deseja excluir o lacre selecionado?"));
    EXPECT_EQ(count("select count(*) from lacres where destinolacre='Transporte'"), 0);
    EXPECT_EQ(count("select count(*) from lacres where destinolacre='Carga'"), 1);
}

TEST_F(TelaCTeTest, FiltroExportacaoEExclusaoComLiberacao)
{
    const QString a = novoConhecimento();
    const QString b = novoConhecimento();
    ASSERT_TRUE(emissao->Enviar(a, false).ok);
    abrir();
    clicar("DanfFiltroOn");
    tela->findChild<QComboBox*>("NotaFiscalStatus")->setCurrentText("Autorizado");
    clicar("FiltroSiga");
    EXPECT_EQ(tela->Grade()->rowCount(), 1);
    const QString destino = pasta.filePath("exportar");
    QDir().mkpath(destino);
    mensagens->answer("SIM");
    dialogos.answerFile(destino);
    clicar("DanfExportar");
    EXPECT_TRUE(mensagens->saw("fim da exportação, arquivo gerado e compactado [")) << vistas();
    const QStringList zips = QDir(destino).entryList({"*.zip"}, QDir::Files);
    ASSERT_EQ(zips.size(), 1);
    EXPECT_EQ(ZipEntries(QDir(destino).filePath(zips.front())).size(), 1);
    EXPECT_EQ(pastas.abertas, QStringList{destino});
    // "Cancelar filtro" shows the user's companies' rows.
    FiltroEmpresas = "(Empresa='LOJA')";
    clicar("CancelaFiltro");
    EXPECT_EQ(tela->Grade()->rowCount(), 2);
    FiltroEmpresas = QString();
    // Deleting needs a supervisor's release and takes the detail rows.
    tabelasVazias({"vendedor", "vensenblob"});
    CriarUsuariosLiberacao(*db);
    db->exec("insert into vensenblob (id_vendedor,nome,status) values (2,'notaeletronicaexcluirdanfe','T')");
    NomeUsuario = "BETO";
    selecionar(b);
    dialogos.whenOpened<TSenhaLiberacao>([](TSenhaLiberacao& j) { j.close(); });
    clicar("ImExcluir");
    EXPECT_EQ(count("select count(*) from danfecte"), 2);
    dialogos.whenOpened<TSenhaLiberacao>([](TSenhaLiberacao& j) {
        // The release asks for a justification too.
        EXPECT_TRUE(j.PnMotivoLiberacao->isVisibleTo(&j));
        j.ApelidoAutorizacaoSenha->setEditText("ANA");
        QTest::keyClicks(j.SenhaAutorizacaoSenha, "abcd");
        j.MemoLiberacao->setPlainText("Lançado em duplicidade");
        j.AutorizacaoSenhaSiga->click();
    });
    clicar("ImExcluir");
    EXPECT_EQ(value("select group_concat(recno) from danfecte"), a) << vistas();
    EXPECT_EQ(count("select count(*) from condutores"), 1);
}

TEST_F(TelaCTeTest, ConfiguracaoDaEmpresaGravadaComSenhasCifradas)
{
    abrir();
    clicar("BtnConfigurar");
    ASSERT_TRUE(tela->Painel("PnConfiguracao")->isVisible());
    EXPECT_EQ(tela->findChild<QComboBox*>("CbEmpresa")->currentText(), "LOJA");
    EXPECT_EQ(tela->findChild<QLineEdit*>("edtNumSerie")->text(), "01");
    EXPECT_FALSE(tela->findChild<QLineEdit*>("EdtValidadeCertificado")->text().isEmpty());
    // The logo is chosen through the dialog service.
    dialogos.answerFile(pasta.filePath("logo.bmp"));
    clicar("sbtnLogoMarca");
    EXPECT_EQ(tela->findChild<QLineEdit*>("edtLogoMarca")->text(), pasta.filePath("logo.bmp"));
    tela->findChild<QLineEdit*>("edtProxyUser")->setText("navegador");
    tela->findChild<QLineEdit*>("edtProxySenha")->setText("segredo-proxy");
    tela->findChild<QComboBox*>("CbImpostoConfig")->setCurrentIndex(0);
    clicar("BtGravarConfig");
    EXPECT_TRUE(mensagens->saw(", configurações salvas!")) << vistas();
    const ConfiguracaoCTeTela c = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
    EXPECT_EQ(c.ProxyUser, "navegador");
    EXPECT_EQ(c.ProxyPass, "segredo-proxy");
    EXPECT_EQ(c.CstPadrao, 0);
    EXPECT_EQ(c.LogoMarca, pasta.filePath("logo.bmp"));
    QFile f(emissao->ArquivoConfiguracao);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("segredo-proxy"));
    // A contingency time that is not a time stops the save with a message.
    tela->findChild<QLineEdit*>("EdtDataHoraContingencia")->setText("31/02/2026 25:00:00");
    clicar("BtGravarConfig");
    EXPECT_TRUE(mensagens->saw("data e hora da contingência inválida!"));
}

} // namespace

#include "tela_cte_test.moc"

namespace {

// F3 on the insurer's column of the insurance grid picks a supplier; on another column it does nothing.
TEST_F(TelaCTeTest, F3NaSeguradoraEscolheUmFornecedor)
{
    tabelasVazias({"fornec"});
    db->exec("insert into fornec (fantasia,cgc) values ('SEGURADORA BOA','11444777000161')");
    const QString recno = novoConhecimento();
    abrir();
    tela->Detalhar(recno);
    QTableWidget* seguro = tela->GradeDetalhe("seguro");
    const int antes = seguro->rowCount();
    clicar("Incluir_seguro");
    ASSERT_EQ(seguro->rowCount(), antes + 1);
    int abertos = 0;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        ++abertos;
        EXPECT_EQ(f.windowTitle().trimmed(), "Relação de Fornecedores");
        f.DbgF3DblClick();
    });
    seguro->setCurrentCell(antes, 1); // the responsible party: no lookup
    QTest::keyClick(seguro, Qt::Key_F3);
    EXPECT_EQ(abertos, 0);
    seguro->setCurrentCell(antes, 2);
    QTest::keyClick(seguro, Qt::Key_F3);
    EXPECT_EQ(abertos, 1);
    ASSERT_NE(seguro->item(antes, 2), nullptr);
    EXPECT_EQ(seguro->item(antes, 2)->text(), "SEGURADORA BOA");
}

} // namespace

namespace {

// Entering a party field drops the customers' trade names down; the choice fills it and moves on.
TEST_F(TelaCTeTest, PartesEscolhidasNaListaDeClientes)
{
    db->exec("insert into cliente (fantasia,nome) values ('ZETA COMERCIO','ZETA LTDA')");
    abrir();
    clicar("btnIncluir");
    auto* remetente = qobject_cast<QLineEdit*>(tela->CampoDetalhe("fantasiaremetente"));
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(remetente, &entrar);
    ASSERT_TRUE(F3ComboSql);
    ASSERT_TRUE(F3ComboSql->Query.locate({"fantasia"}, {"ZETA COMERCIO"}));
    F3ComboSql->DbgF3DblClick();
    QApplication::processEvents();
    EXPECT_EQ(remetente->text(), "ZETA COMERCIO");
    delete F3ComboSql.data();
    // Another field of the panel opens no list.
    QApplication::sendEvent(tela->CampoDetalhe("serie"), &entrar);
    EXPECT_FALSE(F3ComboSql);
}

} // namespace

namespace {

// Cells of the list are typed and stored at once; the company only by F3, the nature by F3 too.
TEST_F(TelaCTeTest, ListaDigitadaGravaCadaCelulaComSuasVerificacoes)
{
    const QString recno = novoConhecimento();
    abrir();
    selecionar(recno);
    QTableWidget* g = tela->Grade();
    const int l = g->currentRow();
    g->item(l, 5)->setText("9"); // series
    EXPECT_EQ(campo(recno, "serie"), "9");
    EXPECT_FALSE(g->item(l, 7)->flags() & Qt::ItemIsEditable); // the key is the authority's
    g->item(l, 5)->setText("");                                // refused: the stored series comes back
    EXPECT_TRUE(mensagens->saw("série deve ser preenchida!")) << vistas();
    EXPECT_EQ(campo(recno, "serie"), "9");
    selecionar(recno);
    EXPECT_EQ(g->item(g->currentRow(), 5)->text(), "9");
    // The company cannot be typed.
    g->setCurrentCell(g->currentRow(), 2);
    QTest::keyClick(g, Qt::Key_X);
    EXPECT_TRUE(mensagens->saw(", este campo só pode ser alterado por F3 !!!"));
    EXPECT_EQ(campo(recno, "empresa"), "LOJA");
    // F3 on the nature picks it and moves one column right.
    db->exec("update danfecte set natureza='' where recno=" + recno);
    tela->AbrirRegistro(tela->SqlRegistro());
    selecionar(recno);
    g->setCurrentCell(g->currentRow(), 4);
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        EXPECT_EQ(f.windowTitle().trimmed(), "Natureza da Operação");
        f.DbgF3DblClick();
    });
    QTest::keyClick(g, Qt::Key_F3);
    EXPECT_EQ(campo(recno, "natureza"), "5353");
    EXPECT_EQ(g->currentColumn(), 5);
}

} // namespace
