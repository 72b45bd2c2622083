// The CT-e screen offscreen over the private MariaDB and the authority stand-in: opened once from
// the window registry, its toolbar's buttons reaching the register's rules, the panels, the
// detail's fields and typed detail rows, the release that deletes, and the settings saved.

#include "emissao_cte_fixture.h"
#include "core/db/qv_db.h"
#include "core/session/company_lists.h"
#include "fiscal/cte/issuing/detalhe_cte.h"
#include "fiscal/cte/ui/tela_cte.h"
#include "platform/zip/zip_archive.h"
#include "support/usuarios_liberacao.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/dialogs/senha_liberacao.h"

#include "core/services/janelas_registradas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QCalendarWidget>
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
    bool scratch() const override { return true; } // this workstation's visible companies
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
    EXPECT_EQ(previas->previas, QStringList{"DACT-e /1"});
    selecionar(recno);
    clicar("btnImprimir");
    EXPECT_EQ(previas->previas, (QStringList{"DACT-e /1", "DACT-e /1"})) << vistas();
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

// The ICMS page of a new CT-e, typed before its first save, is what that save writes: an untouched
// page keeps the company's default situation.
TEST_F(TelaCTeTest, ImpostoDigitadoNoCTeNovoGravadoNoPrimeiroSalvar)
{
    struct Caso
    {
        int situacao; // -1: left as it opened
        const char* vbc;
        const char* gravado;
    } casos[] = {{0, "500,00", "00|500.00|12.0000|60.00"}, {-1, "", "SN|-|-|-"}};
    abrir();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.gravado);
        db->exec("delete from danfecte");
        db->exec("delete from impostocte");
        clicar("btnIncluir");
        ASSERT_TRUE(tela->Painel("PnDetalhe")->isVisible());
        if (caso.situacao >= 0) {
            tela->SituacaoTributaria()->setCurrentIndex(caso.situacao);
            tela->CampoImposto("vbc")->setText(caso.vbc);
            tela->CampoImposto("picms")->setText("12");
            tela->CampoImposto("vicms")->setText("60,00");
        }
        clicar("btnSalvarDetalhe");
        ASSERT_EQ(count("select count(*) from danfecte"), 1) << vistas();
        EXPECT_EQ(value("select concat(cst,'|',coalesce(vbc,'-'),'|',coalesce(picms,'-'),'|',"
                        "coalesce(vicms,'-')) from impostocte where id_cte=(select id_cte from danfecte)"),
                  QString(caso.gravado));
        EXPECT_EQ(count("select count(*) from impostocte"), 1);
    }
}

// A certificate near its end (here one long expired) is told of wherever the company is loaded
// for a CT-e: opening its detail and sending it, not only on the settings panel.
TEST_F(TelaCTeTest, CertificadoVencendoAvisadoNoDetalheENoEnvio)
{
    const QString recno = novoConhecimento();
    const CertificadosTeste& certificados = CertificadosTeste::Obter();
    tela = new TFormCTe([&](const QString&) {
        return CertificadoCTe{certificados.expiradoPfx, certificados.senha};
    });
    tela->show();
    ConfigurarCTe(tela->Componente(), pasta, autoridade.get());
    tela->Regras().ArquivoConfiguracao = emissao->ArquivoConfiguracao;
    const QString aviso = ", Verifique o vencimento do certificado selecionado! Em breve ele irá vencer";
    const std::pair<const char*, const char*> passos[] = {{"Detalhar", "btnSaidaConfig"},
                                                          {"btnCriarEnviar", nullptr}};
    for (const auto& [botao, saida] : passos) {
        SCOPED_TRACE(botao);
        mensagens->shown.clear();
        selecionar(recno);
        clicar(botao);
        EXPECT_TRUE(mensagens->saw(aviso)) << vistas();
        if (saida)
            clicar(saida);
    }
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
    // The page's "Gravar" and "Excluir local" act on the grid entered last: inactive until one is.
    auto* gravar = tela->findChild<QAbstractButton*>("btnLocalDescarregamento");
    auto* excluirLocal = tela->findChild<QAbstractButton*>("imgExcluirAbaDescarrega");
    ASSERT_TRUE(gravar && excluirLocal);
    EXPECT_EQ(gravar->text(), "Gravar");
    EXPECT_EQ(excluirLocal->text(), "Excluir local");
    EXPECT_FALSE(gravar->isEnabled());
    EXPECT_FALSE(excluirLocal->isEnabled());
    for (const char* g : {"notareferencia", "unidadetransporte", "lacrestransporte", "unidadecarga", "lacrescarga"})
        EXPECT_FALSE(tela->findChild<QAbstractButton*>(QString("Incluir_") + g)) << g;
    auto entrar = [&](const char* grade) {
        QFocusEvent foco(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(tela->GradeDetalhe(grade), &foco);
    };
    entrar("unidadecarga");
    EXPECT_TRUE(gravar->isEnabled());
    clicar("btnLocalDescarregamento");
    EXPECT_TRUE(mensagens->saw(
        ", é necessário incluir uma unidade de transporte antes de incluir a unidade de carga!"));
    EXPECT_TRUE(chaves.isEmpty());
    // A transport unit is added under the current note's reference.
    entrar("unidadetransporte");
    clicar("btnLocalDescarregamento");
    const QString referencia =
        value("select id_referencia from notareferencia where chave like '____________________57%'");
    EXPECT_EQ(chaves, (QStringList{"TTabelasAdmin.EditarunidadeTransporteCarga", referencia, "CTe", "T"}));
    // Entering the cargo quantities points "Gravar" at the referenced documents.
    entrar("detalhecarga");
    clicar("btnLocalDescarregamento");
    EXPECT_EQ(chaves, (QStringList{"TTabelasAdmin.EditarReferenciada", campo(recno, "id_cte"), "CTe"}));
    // Back on the first note, its seal of the transport unit is deleted after the question.
    notas->setCurrentCell(0, 1);
    tela->GradeDetalhe("lacrestransporte")->setCurrentCell(0, 1);
    entrar("lacrestransporte");
    mensagens->answer("SIM");
    clicar("imgExcluirAbaDescarrega");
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

// A company the CT-e cannot be issued for (its town unknown, its CNPJ blank) is told of, and the
// settings panel does not open on it: nothing of its settings is shown to be saved over.
TEST_F(TelaCTeTest, ConfiguracaoNaoAbreParaEmpresaIncompleta)
{
    const struct
    {
        const char* mudanca;
        const char* mensagem;
    } casos[] = {
        {"Cidade='CIDADE NENHUMA'", ", código da cidade (CIDADE NENHUMA) está incorreto,"},
        {"cnpj=''", ", CNPJ da empresa (LOJA) não pode ficar em branco"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mudanca);
        db->exec("delete from empresa");
        inserirEmpresa();
        db->exec(QStringLiteral("update empresa set ") + QString::fromUtf8(caso.mudanca) +
                 QStringLiteral(" where descricao='LOJA'"));
        mensagens->shown.clear();
        abrir();
        clicar("BtnConfigurar");
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(caso.mensagem))) << vistas();
        EXPECT_FALSE(tela->Painel("PnConfiguracao")->isVisible());
        EXPECT_TRUE(tela->findChild<QLineEdit*>("edtNumSerie")->text().isEmpty());
        delete tela.data();
    }
}

// A company with no serial number in the settings file keeps the one the panel shows, and is not
// told that no certificate was given; a panel with none at all tells it.
TEST_F(TelaCTeTest, ConfiguracaoSemNumeroDeSerieMantemODoPainel)
{
    db->exec("insert into empresa (descricao,cnpj,razaosocial,fantasia,InscricaoEstadual,inscricaomunicipal,"
             "FaxEstado,cep,Endereco,Numero,Bairro,SiglaEstado,Cidade) select 'OUTRA',cnpj,razaosocial,"
             "fantasia,InscricaoEstadual,inscricaomunicipal,FaxEstado,cep,Endereco,Numero,Bairro,SiglaEstado,"
             "Cidade from empresa where descricao='LOJA'");
    abrir();
    clicar("BtnConfigurar");
    auto* numSerie = tela->findChild<QLineEdit*>("edtNumSerie");
    ASSERT_EQ(numSerie->text(), "01");
    auto* empresas = tela->findChild<QComboBox*>("CbEmpresa");
    const int outra = empresas->findText("OUTRA");
    ASSERT_GE(outra, 0);
    mensagens->shown.clear();
    empresas->setCurrentIndex(outra);
    emit empresas->activated(outra);
    EXPECT_EQ(numSerie->text(), "01");
    // The serial shown is the one the component signs with.
    EXPECT_EQ(tela->Componente().Configuracoes().Certificados().NumeroSerie(), "01");
    EXPECT_FALSE(mensagens->saw(", nenhum certificado foi informado")) << vistas();
    numSerie->clear();
    emit empresas->activated(outra);
    EXPECT_TRUE(mensagens->saw(", nenhum certificado foi informado, vá em configuração em seguida na aba de "
                               "certificado!"))
        << vistas();
    EXPECT_TRUE(tela->Componente().Configuracoes().Certificados().NumeroSerie().isEmpty());
}

// The settings panel: four pages as the file's sections are laid out, the e-mail body kept from
// one save to the next, and the folder the files go to shown read-only and recorded.
TEST_F(TelaCTeTest, ConfiguracaoEmPaginasGuardaCorpoDoEmailEPastaDosArquivos)
{
    ConfiguracaoCTeTela antes = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
    antes.Mensagem = "Segue o DACTE do transporte.\nAtenciosamente,";
    antes.Sincrono = false;
    ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", antes));
    abrir();
    clicar("BtnConfigurar");
    auto* paginas = tela->findChild<QTabWidget*>("PgConfig");
    ASSERT_TRUE(paginas);
    ASSERT_EQ(paginas->count(), 4);
    EXPECT_EQ(paginas->currentIndex(), 0);
    const struct
    {
        const char* pagina;
        QStringList controles;
    } paginasEsperadas[] = {
        {"Certificado", {"edtNumSerie", "EdtValidadeCertificado", "edtPathSchemas"}},
        {"Geral",
         {"edtLogoMarca", "sbtnLogoMarca", "ckSalvar", "rgTipoDACTe", "edtPathLogs", "CkSincrono", "cbVersaoDF",
          "ckExpandirLogo", "rgFormaEmissao", "EdtMotivoContingencia", "EdtDataHoraContingencia"}},
        {"WebService",
         {"ckVisualizar", "rgTipoAmb", "gbProxy", "edtProxyHost", "edtProxyPorta", "edtProxyUser",
          "edtProxySenha", "CbImpostoConfig"}},
        {"Email", {"edtSmtpHost", "edtSmtpPort", "edtSmtpUser", "edtSmtpPass", "edtEmailAssunto", "cbEmailSSL",
                   "mmEmailMsg"}},
    };
    for (int i = 0; i < 4; ++i) {
        const auto& p = paginasEsperadas[i];
        EXPECT_EQ(paginas->tabText(i).toStdString(), p.pagina);
        for (const QString& nome : p.controles)
            EXPECT_TRUE(paginas->widget(i)->findChild<QWidget*>(nome)) << p.pagina << " lacks " << nome.toStdString();
    }
    EXPECT_TRUE(tela->findChild<QFrame*>("PnIconis")->findChild<QComboBox*>("CbEmpresa"));
    auto* corpo = tela->findChild<QPlainTextEdit*>("mmEmailMsg");
    ASSERT_TRUE(corpo);
    EXPECT_EQ(corpo->toPlainText(), "Segue o DACTE do transporte.\nAtenciosamente,");
    EXPECT_FALSE(tela->findChild<QCheckBox*>("CkSincrono")->isChecked());
    auto* pasta = tela->findChild<QLineEdit*>("edtPathLogs");
    ASSERT_TRUE(pasta);
    EXPECT_TRUE(pasta->isReadOnly());
    const QString emVigor = tela->Componente().Configuracoes().Arquivos().PathSalvar();
    EXPECT_EQ(pasta->text(), emVigor);
    // Saving what another field changed keeps the body and records the folder.
    tela->findChild<QLineEdit*>("edtEmailAssunto")->setText("DACTE");
    clicar("BtGravarConfig");
    EXPECT_TRUE(mensagens->saw(", configurações salvas!")) << vistas();
    const ConfiguracaoCTeTela depois = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
    EXPECT_EQ(depois.Mensagem, "Segue o DACTE do transporte.\nAtenciosamente,");
    EXPECT_EQ(depois.Assunto, "DACTE");
    EXPECT_EQ(depois.PathSalvar, emVigor);
    EXPECT_FALSE(depois.Sincrono);
    // The body typed on the page is what the next save writes.
    corpo->setPlainText("Outro texto");
    clicar("BtGravarConfig");
    EXPECT_EQ(LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA").Mensagem, "Outro texto");
}

// The settings' and the filter's company lists hold the companies this machine works with (its
// work table of visible companies), the registry's only when that table is missing or empty.
TEST_F(TelaCTeTest, EmpresasDaEstacaoNaConfiguracaoENoFiltro)
{
    db->exec("insert into empresa (descricao,cnpj) values ('OUTRA','33000167000101')");
    auto itens = [this](const char* nome) {
        QStringList l;
        auto* c = tela->findChild<QComboBox*>(nome);
        for (int i = 0; c && i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    QvDbGlobal().Tmp.execute("create table " + TabelaEmpresasVisiveis() + " (Descricao varchar(15))");
    QvDbGlobal().Tmp.execute("insert into " + TabelaEmpresasVisiveis() + " values ('LOJA')");
    abrir();
    EXPECT_EQ(itens("CbEmpresa"), QStringList{"LOJA"});
    EXPECT_EQ(itens("NotaFiscalEmpresa"), QStringList{"LOJA"});
    delete tela.data();
    QvDbGlobal().Tmp.execute("drop table " + TabelaEmpresasVisiveis());
    abrir();
    EXPECT_EQ(itens("CbEmpresa"), (QStringList{"LOJA", "OUTRA"}));
    EXPECT_EQ(itens("NotaFiscalEmpresa"), (QStringList{"LOJA", "OUTRA"}));
}

// A typed grid is written whole or not at all: an amount that is no number is refused naming its
// column before anything is written, and a row the server refuses undoes the rows saved before it.
TEST_F(TelaCTeTest, GradeDigitadaGravadaInteiraOuNada)
{
    const QString recno = novoConhecimento();
    const QString id = campo(recno, "id_cte");
    abrir();
    tela->Detalhar(recno);

    QTableWidget* seguro = tela->GradeDetalhe("seguro");
    const QString antes = value("select group_concat(vcarga) from seguro");
    const int coluna = int(seguro->columnCount()) - 1; // the cargo's value
    seguro->setItem(0, coluna, new QTableWidgetItem("12,5x"));
    seguro->setCurrentCell(0, 1);
    clicar("Salvar_seguro");
    EXPECT_TRUE(mensagens->saw(NomeUsuario +
                               ", o valor [12,5x] de Valor da Carga (Efeito de averbação) não é um "
                               "número, verifique!"))
        << vistas();
    EXPECT_EQ(seguro->currentColumn(), coluna);
    EXPECT_EQ(value("select group_concat(vcarga) from seguro"), antes);

    // The server refuses the second of two new rows: the first is not left behind.
    db->exec("create trigger recusaobs before insert on obscontribuinte for each row begin "
             "if new.xcampo='FALHA' then signal sqlstate '45000' set message_text='recusada'; end if; end");
    QTableWidget* obs = tela->GradeDetalhe("obscontribuinte");
    for (const char* texto : {"ROTA", "FALHA"}) {
        clicar("Incluir_obscontribuinte");
        obs->setItem(obs->rowCount() - 1, 1, new QTableWidgetItem(texto));
    }
    clicar("Salvar_obscontribuinte");
    db->exec("drop trigger recusaobs");
    EXPECT_EQ(count("select count(*) from obscontribuinte where id_tabela=" + id +
                    " and xcampo in ('ROTA','FALHA')"),
              0)
        << vistas();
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

namespace {

// The detail panel's pages: each field and grid on its page, the panel opening on its first pages,
// the emitter shown from the company, the trailers with their vehicle, the load indicator ticked.
TEST_F(TelaCTeTest, DetalheMostraCadaCampoEGradeNaSuaPagina)
{
    const QString recno = novoConhecimento();
    abrir();
    selecionar(recno);
    clicar("Detalhar");
    QStringList topo;
    for (int i = 0; i < tela->AbasDetalhe()->count(); ++i)
        topo << tela->AbasDetalhe()->tabText(i);
    EXPECT_EQ(topo, (QStringList{"Dados", "Rodoviário", "CTe Normal", "Inf. Documentos", "Observações", "Download"}));
    struct Onde
    {
        const char* pagina;
        QStringList campos, grades;
    };
    const Onde ondes[] = {
        {"Dados|Dados CTe", {"serie", "nf", "emissao", "tiposervico", "modalidade", "tipoemissao", "tipocte",
                             "chv_cte_referenciada", "dataemissreferenciada", "chv_cte_complementar"}, {}},
        {"Dados|Dados complementares", {"xcaracad", "xcaracser", "tipodataentrega", "horaentregafim",
                                        "detalheretirada"}, {}},
        {"Dados|Previsão de fluxo de carga", {"xrota", "xorig", "xdest"}, {"codpass"}},
        {"Rodoviário|Dados Gerais", {"rntrc", "ciot", "lota"}, {"condutores", "ordemcoleta"}},
        {"Rodoviário|Veículo Tração/Reboque", {}, {"relacaoreboque", "lacrescabecalho"}},
        {"Rodoviário|Vale Pedágio", {}, {"valepedagio"}},
        {"CTe Normal|Inf. Carga", {"valortotalcarga", "propred", "xoutcat", "vtprest", "vrec"}, {"detalhecarga"}},
        {"CTe Normal|Informação do seguro", {}, {"seguro"}},
        {"Inf. Documentos|NFe", {}, {"notareferencia", "unidadetransporte", "lacrestransporte", "unidadecarga",
                                     "lacrescarga"}},
        {"Observações", {"observacao"}, {}},
        {"Observações|Contribuinte", {}, {"obscontribuinte"}},
        {"Observações|Fisco", {}, {"obsfisco"}},
        {"Download", {}, {"autorizadownload"}},
    };
    for (const Onde& o : ondes) {
        QWidget* p = tela->PaginaDetalhe(QString::fromUtf8(o.pagina));
        for (const QString& c : o.campos)
            EXPECT_TRUE(p->isAncestorOf(tela->CampoDetalhe(c))) << o.pagina << " " << c.toStdString();
        for (const QString& g : o.grades)
            EXPECT_TRUE(p->isAncestorOf(tela->GradeDetalhe(g))) << o.pagina << " " << g.toStdString();
    }
    EXPECT_TRUE(tela->PaginaDetalhe("CTe Normal|Imposto")->isAncestorOf(tela->SituacaoTributaria()));
    // The references sit in their group; there is no water-mode page.
    auto* referencias = qobject_cast<QGroupBox*>(tela->CampoDetalhe("chv_cte_referenciada")->parentWidget());
    ASSERT_TRUE(referencias);
    EXPECT_EQ(referencias->title(), " Referencias chave CTE ");
    EXPECT_TRUE(referencias->isAncestorOf(tela->CampoDetalhe("chv_cte_complementar")));
    for (QTabWidget* abas : tela->findChildren<QTabWidget*>())
        for (int i = 0; i < abas->count(); ++i)
            EXPECT_NE(abas->tabText(i), "Aquaviário");
    // The panel opens on its first pages.
    const std::pair<const char*, const char*> atuais[] = {{"", "Dados"},
                                                          {"Dados", "Dados|Dados CTe"},
                                                          {"Rodoviário", "Rodoviário|Dados Gerais"},
                                                          {"CTe Normal", "CTe Normal|Inf. Carga"},
                                                          {"Observações", "Observações|Contribuinte"}};
    for (const auto& [abas, pagina] : atuais) {
        tela->AbasDetalhe(QString::fromUtf8(abas))->setCurrentIndex(1);
        tela->Detalhar(recno);
        EXPECT_EQ(tela->AbasDetalhe(QString::fromUtf8(abas))->currentWidget(),
                  tela->PaginaDetalhe(QString::fromUtf8(pagina)))
            << pagina;
    }
    // The emitter's data are the company's, shown and never typed.
    auto* cnpj = tela->findChild<QLineEdit*>("EdtEmitCnpj");
    ASSERT_TRUE(cnpj);
    EXPECT_EQ(cnpj->text(), "11222333000181");
    EXPECT_TRUE(cnpj->isReadOnly());
    EXPECT_TRUE(tela->PaginaDetalhe("Dados|Dados Emitente")->isAncestorOf(cnpj));
    EXPECT_EQ(tela->findChild<QLineEdit*>("EdtEmitRazaoSocial")->text(), "TRANSPORTES TESTE LTDA");
    EXPECT_EQ(tela->findChild<QLineEdit*>("EdtEmitCodigoCidade")->text(), "3550308");
    // The trailers show their vehicle's columns, from the plate to the owner's CPF/CNPJ.
    QTableWidget* reboque = tela->GradeDetalhe("relacaoreboque");
    ASSERT_EQ(reboque->rowCount(), 1);
    EXPECT_EQ(reboque->horizontalHeaderItem(1)->text(), "Placa");
    EXPECT_EQ(reboque->horizontalHeaderItem(reboque->columnCount() - 1)->text(), "Cpf/Cnpj");
    EXPECT_EQ(reboque->item(0, 1)->text(), "ABC1D23");
    EXPECT_EQ(reboque->item(0, reboque->columnCount() - 1)->text(), "11222333000181");
    // Deleting the trailer removes its link, never the vehicle.
    reboque->setCurrentCell(0, 1);
    mensagens->answer("SIM");
    clicar("Excluir_relacaoreboque");
    EXPECT_TRUE(mensagens->saw("Deseja excluir o reboque selecionado?"));
    EXPECT_EQ(count("select count(*) from relacaoreboque"), 0);
    EXPECT_EQ(count("select count(*) from veiculofiscal"), 1);
    // The load indicator is a box: ticked stores "1", cleared "0".
    auto* lota = qobject_cast<QCheckBox*>(tela->CampoDetalhe("lota"));
    ASSERT_TRUE(lota);
    EXPECT_EQ(lota->text(), "Indicador de Lotação");
    for (const bool marcado : {true, false}) {
        lota->setChecked(marcado);
        clicar("btnSalvarDetalhe");
        EXPECT_EQ(campo(recno, "lota"), marcado ? "1" : "0");
        tela->Detalhar(recno);
        EXPECT_EQ(lota->isChecked(), marcado);
    }
    // A double click on the referenced CT-e's date stamps the emission with the current time.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-60);
    QTest::mouseDClick(tela->CampoDetalhe("dataemissreferenciada"), Qt::LeftButton);
    const QDateTime carimbo =
        QDateTime::fromString(qobject_cast<QLineEdit*>(tela->CampoDetalhe("emissao"))->text(), "dd/MM/yyyy hh:mm");
    EXPECT_TRUE(carimbo >= antes && carimbo <= QDateTime::currentDateTime()) << carimbo.toString().toStdString();
}

// The typed grids: their pick lists, the panel's "Salvar" writing what was typed in them, Enter on
// the last column writing the row, the insurance's question after the user's name, the passage
// points written without a notice and deleted without a question; pages that reload when shown.
TEST_F(TelaCTeTest, GradesDigitadasGravamPeloPainelEPelasSuasTeclas)
{
    const QString recno = novoConhecimento();
    const QString id = campo(recno, "id_cte");
    db->exec("insert into ordemcoleta (id_tabela,tipo,serie,nocc,demi) values (" + id + ",'CTe','1',77,'2026-05-03')");
    abrir();
    tela->Detalhar(recno);
    // Pick lists of the cargo unit and the insurance's responsible.
    struct Lista
    {
        const char* grade;
        int coluna;
        QStringList itens;
    };
    const Lista listas[] = {
        {"detalhecarga", 1, {"M3", "KG", "TON", "UND", "LITROS", "MMBTU"}},
        {"seguro", 1, {"Remetente", "Expedidor", "Recebedor", "Destinatário", "Emitente CTe", "Tomador Serviço"}}};
    for (const Lista& l : listas) {
        QTableWidget* g = tela->GradeDetalhe(l.grade);
        g->setCurrentCell(0, l.coluna);
        g->editItem(g->item(0, l.coluna));
        auto* caixa = g->findChild<QComboBox*>("ListaEscolha");
        ASSERT_TRUE(caixa) << l.grade;
        QStringList itens;
        for (int i = 0; i < caixa->count(); ++i)
            itens << caixa->itemText(i);
        EXPECT_EQ(itens, l.itens) << l.grade;
        caixa->setCurrentIndex(2);
        QTest::keyClick(caixa, Qt::Key_Return);
        QApplication::processEvents(); // the box hands its choice over once the key is done
        EXPECT_EQ(g->item(0, l.coluna)->text(), l.itens[2]) << l.grade;
    }
    // The panel's "Salvar" writes the rows typed in the grids, without their own "Salvar".
    clicar("Incluir_obscontribuinte");
    QTableWidget* obs = tela->GradeDetalhe("obscontribuinte");
    obs->setItem(obs->rowCount() - 1, 1, new QTableWidgetItem("ROTA"));
    obs->setItem(obs->rowCount() - 1, 2, new QTableWidgetItem("NORTE"));
    clicar("btnSalvarDetalhe");
    EXPECT_EQ(value("select group_concat(xcampo order by recno) from obscontribuinte where id_tabela=" + id),
              "PEDIDO,ROTA");
    EXPECT_EQ(value("select group_concat(cunid) from detalhecarga"), "TON");
    EXPECT_EQ(value("select group_concat(respseg) from seguro"), "Recebedor");
    // Rows read and written back keep their amounts and dates.
    EXPECT_EQ(value("select round(qcarga,3)=1250.125 from detalhecarga"), "1");
    EXPECT_EQ(value("select round(vcarga,2)=15230.5 from seguro"), "1");
    QTableWidget* coleta = tela->GradeDetalhe("ordemcoleta");
    ASSERT_EQ(coleta->rowCount(), 1);
    EXPECT_EQ(coleta->item(0, 4)->text(), "03/05/2026");
    coleta->setItem(0, 8, new QTableWidgetItem("1133334444"));
    clicar("Salvar_ordemcoleta");
    EXPECT_EQ(value("select concat(demi,'|',nocc,'|',fone) from ordemcoleta"), "2026-05-03|77|1133334444") << vistas();
    // Enter moves right in the insurance grid; past the last column it returns to the first and
    // writes the row.
    QTableWidget* seguro = tela->GradeDetalhe("seguro");
    seguro->setCurrentCell(0, 3);
    seguro->setItem(0, 3, new QTableWidgetItem("AP-9"));
    QTest::keyClick(seguro, Qt::Key_Return);
    EXPECT_EQ(seguro->currentColumn(), 4);
    seguro->setCurrentCell(0, seguro->columnCount() - 1);
    const int avisos = int(mensagens->shown.size());
    QTest::keyClick(seguro, Qt::Key_Return);
    EXPECT_EQ(seguro->currentColumn(), 1);
    EXPECT_EQ(value("select napol from seguro"), "AP-9");
    EXPECT_EQ(int(mensagens->shown.size()), avisos) << vistas(); // written without a notice
    // The insurance's question comes after the user's name.
    seguro->setCurrentCell(0, 1);
    mensagens->answer("NAO");
    clicar("Excluir_seguro");
    EXPECT_TRUE(mensagens->saw(NomeUsuario + ", deseja excluir o registro selecionado?")) << vistas();
    EXPECT_EQ(count("select count(*) from seguro"), 1);
    // Passage points: the new row takes the focus, is written without a notice and deleted
    // without a question.
    QTableWidget* passagem = tela->GradeDetalhe("codpass");
    clicar("Incluir_codpass");
    EXPECT_EQ(passagem->currentRow(), passagem->rowCount() - 1);
    passagem->setItem(passagem->rowCount() - 1, 1, new QTableWidgetItem("JUNDIAI"));
    const int antes = int(mensagens->shown.size());
    clicar("Salvar_codpass");
    EXPECT_EQ(int(mensagens->shown.size()), antes) << vistas();
    EXPECT_EQ(count("select count(*) from codpass"), 2);
    passagem->setCurrentCell(0, 1);
    clicar("Excluir_codpass");
    EXPECT_EQ(int(mensagens->shown.size()), antes) << vistas();
    EXPECT_EQ(count("select count(*) from codpass"), 1);
    // Pages that reload when shown: the header seals, the documents and the downloaders written
    // meanwhile by another workstation.
    db->exec("insert into lacres (id_undtransporte,tipo,numerolacre,destinolacre) values (" + id +
             ",'CTe','L-2','Cabeçalho')");
    db->exec("insert into autorizadownload (id_tabela,tipo,cpf_cnpj) values (" + id + ",'CTe','12345678909')");
    db->exec("insert into notareferencia (id_tabela,tipo,chave) values (" + id + ",'CTe','" +
             ChaveNFeTeste(id.toInt() + 1) + "')");
    struct Recarga
    {
        const char* abas;
        const char* pagina;
        const char* grade;
        int linhas;
    };
    const Recarga recargas[] = {{"Rodoviário", "Rodoviário|Veículo Tração/Reboque", "lacrescabecalho", 2},
                                {"", "Download", "autorizadownload", 2},
                                {"", "Inf. Documentos", "notareferencia", 3}};
    for (const Recarga& r : recargas) {
        EXPECT_EQ(tela->GradeDetalhe(r.grade)->rowCount(), r.linhas - 1) << r.grade;
        tela->AbasDetalhe(QString::fromUtf8(r.abas))->setCurrentWidget(tela->PaginaDetalhe(QString::fromUtf8(r.pagina)));
        EXPECT_EQ(tela->GradeDetalhe(r.grade)->rowCount(), r.linhas) << r.grade;
    }
}

} // namespace

namespace {

// "Saída" asks to save only a new row or one edited since the panel opened; "SIM" saves it.
TEST_F(TelaCTeTest, SaidaPerguntaSoQuandoHaAlteracoes)
{
    const QString recno = novoConhecimento();
    abrir();
    struct Caso
    {
        const char* nome;
        const char* xcaracser; // typed before leaving; null: nothing typed
        const char* resposta;  // null: no question
        const char* gravado;
    } casos[] = {{"sem alteracao", nullptr, nullptr, ""},
                 {"alterado e salvo", "EXPRESSO", "SIM", "EXPRESSO"},
                 {"alterado e descartado", "LENTO", "NAO", "EXPRESSO"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tela->Detalhar(recno);
        if (c.xcaracser)
            qobject_cast<QLineEdit*>(tela->CampoDetalhe("xcaracser"))->setText(c.xcaracser);
        if (c.resposta)
            mensagens->answer(c.resposta);
        const int antes = int(mensagens->shown.size());
        clicar("btnSaidaConfig");
        EXPECT_EQ(int(mensagens->shown.size()) > antes && mensagens->shown[size_t(antes)].text == "salvar as alterações?",
                  c.resposta != nullptr)
            << vistas();
        EXPECT_FALSE(tela->Painel("PnDetalhe")->isVisible());
        EXPECT_EQ(campo(recno, "coalesce(xcaracser,'')"), c.gravado);
    }
    // A new row always asks.
    clicar("btnIncluir");
    mensagens->answer("NAO");
    clicar("btnSaidaConfig");
    EXPECT_TRUE(mensagens->saw("salvar as alterações?"));
    EXPECT_EQ(count("select count(*) from danfecte"), 1);
}

} // namespace

namespace {

// The filter's period is picked on the calendar its captions pop up; a period with one end only
// is refused with the filter's message.
TEST_F(TelaCTeTest, PeriodoDoFiltroPeloCalendario)
{
    novoConhecimento(); // issued 04/05/2026 10:30
    abrir();
    clicar("DanfFiltroOn");
    tela->findChild<QComboBox*>("NotaFiscalStatus")->setCurrentText("");
    struct Caso
    {
        const char* rotulo;
        QDate dia;
    };
    const Caso periodo[] = {{"LbEmissaoInicio", QDate(2026, 5, 1)}, {"LbEmissaoFim", QDate(2026, 5, 31)}};
    for (const Caso& c : periodo) {
        dialogos.whenOpened<TCalendario>([dia = c.dia](TCalendario& calendario) {
            calendario.CalendarioData->setSelectedDate(dia);
            QTest::mouseClick(calendario.BtOk, Qt::LeftButton);
        });
        clicar(c.rotulo);
    }
    EXPECT_TRUE(tela->findChild<QLineEdit*>("EmissaoInicio")->text().startsWith("01/05/2026"));
    EXPECT_TRUE(tela->findChild<QLineEdit*>("EmissaoFim")->text().startsWith("31/05/2026"));
    clicar("FiltroSiga");
    EXPECT_EQ(tela->Grade()->rowCount(), 1) << vistas();
    // Only the start: refused, the list unchanged.
    clicar("DanfFiltroOn");
    tela->findChild<QLineEdit*>("EmissaoFim")->clear();
    clicar("FiltroSiga");
    EXPECT_TRUE(mensagens->saw(", quando escolher o período defina o início e fim para prosseguir")) << vistas();
    EXPECT_TRUE(tela->Painel("PnFiltro")->isVisible());
}

} // namespace

namespace {

// Enter in the list moves one column right and returns to the first past the last; Enter in a
// field of the detail moves to the next control.
TEST_F(TelaCTeTest, EnterAvancaNaListaENosCamposDoDetalhe)
{
    const QString recno = novoConhecimento();
    abrir();
    selecionar(recno);
    QTableWidget* g = tela->Grade();
    const int ultima = g->columnCount() - 1;
    struct Caso
    {
        int de, para;
    };
    for (const Caso& c : {Caso{1, 2}, Caso{5, 6}, Caso{ultima, 1}}) {
        g->setCurrentCell(g->currentRow(), c.de);
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(g->currentColumn(), c.para) << c.de;
    }
    tela->Detalhar(recno);
    tela->activateWindow();
    QWidget* serie = tela->CampoDetalhe("serie");
    serie->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(serie->hasFocus());
    QTest::keyClick(serie, Qt::Key_Return);
    EXPECT_TRUE(tela->CampoDetalhe("nf")->hasFocus());
}

} // namespace
