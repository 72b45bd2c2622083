#include "till/till_fixture.h"

#include "till/nfce_caixa.h"
#include "till/ui/apuracao_caixa.h"
#include "till/ui/colunas_itens.h"
#include "till/ui/consumidor_telas.h"
#include "till/ui/dinheiro_caixa.h"
#include "till/ui/fechamento_antigo_relatorio.h"
#include "till/ui/fechamento_caixa_relatorio.h"
#include "till/ui/fechamento_telas.h"
#include "till/ui/recebimento_detalhado_relatorio.h"
#include "till/ui/relatorio_caixa_tela.h"
#include "till/ui/utilitario_caixa.h"

#include "core/business/vendedor_padrao.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/documents/document_counters.h"
#include "core/files/ajuda.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "platform/report/report_preview.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "platform/widgets/image_gen.h"
#include "printing/cups_fixture.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/show_memo.h"
#include "support/fila_captura.h"
#include "support/usuarios_liberacao.h"
#include "support/widgets/cores_foco.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/screen_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

// A prepared report's text as pdftotext reads it back from its PDF, blanks run together.
static QString TextoDoPdfCaixa(const report::PreparedReport& relatorio)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("relatorio.pdf");
    if (!report::WritePdf(relatorio, pdf))
        return {};
    QProcess leitor;
    leitor.start("pdftotext", {"-layout", pdf, "-"});
    leitor.waitForFinished();
    return QString::fromUtf8(leitor.readAllStandardOutput()).simplified();
}

// The cash desk's utilities menu and the cash windows it opens, driven offscreen over the private
// server.
class TelasTillTest : public TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        if (IsSkipped())
            return;
        LimparJanelasRegistradas();
        RegistrarJanelasTill();
        // The review and the editor list the payment forms.
        if (db->value("show tables like 'formapag'").isEmpty())
            tabelas({"formapag"});
    }
    void TearDown() override
    {
        LimparJanelasRegistradas();
        EstadoVariaveis().ListaDireitos.clear();
        EstadoVariaveis().SistemaAtivo.clear();
        Settings().set("modelodocfiscalcx", QString());
        TipoUsuarioAtivo.clear();
        TillTest::TearDown();
    }
    // The report selection's release, given by the supervisor SUP once.
    void liberarRelatorio()
    {
        for (const char* t : {"vendedor", "vensenblob"})
            if (db->value(QString("show tables like '") + t + "'").isEmpty())
                tabelas({t});
        if (count("select count(*) from vendedor where apelido='SUP'") == 0) {
            CriarUsuariosLiberacao(*db);
            db->exec("insert into vensenblob (id_vendedor,nome,status) values (1,'relatoriocaixatela','T')");
        }
        dialogos.whenOpened<TSenhaLiberacao>([](TSenhaLiberacao& j) {
            j.ApelidoAutorizacaoSenha->setEditText("SUP");
            QTest::keyClicks(j.SenhaAutorizacaoSenha, "1234");
            j.MemoLiberacao->setPlainText("fechamento do turno");
            j.AutorizacaoSenhaSiga->click();
        });
    }
    // The buttons of a menu built for the current user, by what shows: "-" hidden, "x" greyed.
    static QString Estado(TCaixaGeralUtilitario& menu)
    {
        QStringList r;
        for (const char* n :
             {"BtCaixaEntrada", "BtCaixaRetirada", "BtFechamentoSupervisor", "BtEditarCaixa",
              "BtReimprimirVenda", "BtExcluirVenda", "BtNfe", "BtNfce", "BtSat", "BtEditarMovimento"}) {
            TImageGen* b = menu.Botao(n);
            r << QString(n).mid(2) + (b->isHidden() ? "-" : (b->isEnabled() ? "" : "x"));
        }
        return r.join(' ');
    }
};

TEST_F(TelasTillTest, MenuMostraBotoesPorDireitoTipoModeloEEdicao)
{
    struct Caso
    {
        QStringList direitos;
        const char* tipo;
        const char* modelo;
        const char* edicao;
        const char* esperado;
    };
    const Caso casos[] = {
        {{},
         "",
         "",
         "Zefra",
         "CaixaEntrada- CaixaRetirada- FechamentoSupervisor- EditarCaixa- ReimprimirVenda ExcluirVenda- Nfex "
         "Nfcex Sat- EditarMovimentox"},
        {{"caixaexefetivasuprimento", "caixaexefetivasangria", "caixaeditacaixa", "caixaexcluir",
          "notaeletronicaacesso", "nfceemitir", "movimentover"},
         "SUPERVISOR",
         "",
         "Zefra",
         "CaixaEntrada CaixaRetirada FechamentoSupervisor EditarCaixa ReimprimirVenda ExcluirVenda Nfe Nfce "
         "Sat- "
         "EditarMovimento"},
        {{"cfesatver", "caixaeditacaixa", "caixaexcluir"},
         "VENDEDOR",
         "sat-cfe",
         "Zefra",
         "CaixaEntrada- CaixaRetirada- FechamentoSupervisor- EditarCaixa ReimprimirVenda ExcluirVenda Nfex "
         "Nfce- "
         "Sat EditarMovimentox"},
        {{"caixaeditacaixa", "caixaexcluir", "notaeletronicaacesso"},
         "",
         "",
         "Tarvel",
         "CaixaEntrada- CaixaRetirada- FechamentoSupervisor- EditarCaixax ReimprimirVenda- ExcluirVenda- "
         "Nfe- "
         "Nfcex Sat- EditarMovimentox"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EstadoVariaveis().ListaDireitos = c.direitos;
        TipoUsuarioAtivo = c.tipo;
        Settings().set("modelodocfiscalcx", QString(c.modelo));
        EstadoVariaveis().SistemaAtivo = c.edicao;
        QString visto;
        dialogos.whenOpened<TCaixaGeralUtilitario>([&](TCaixaGeralUtilitario& menu) {
            visto = Estado(menu);
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
        AbrirJanela("TCaixaUtil", "F11");
        EXPECT_EQ(visto, c.esperado);
    }
}

// Every button of the menu shows a picture and, under it, what it opens and its key; a hidden
// button's caption goes with it.
TEST_F(TelasTillTest, MenuMostraFiguraETextoDeCadaBotao)
{
    TipoUsuarioAtivo = "SUPERVISOR";
    EstadoVariaveis().ListaDireitos = {"caixaexefetivasuprimento"};
    TCaixaGeralUtilitario menu;
    int vistos = 0;
    for (TImageGen* b : menu.findChildren<TImageGen*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->Picture1().isNull());
        auto* rotulo = menu.findChild<QLabel*>("Lb" + b->objectName());
        ASSERT_TRUE(rotulo);
        EXPECT_EQ(rotulo->isHidden(), b->isHidden());
        ++vistos;
    }
    EXPECT_EQ(vistos, 18);
    EXPECT_EQ(menu.findChild<QLabel*>("LbBtFechamentoOperadora")->text(), "Fechamento de caixa\nAlt + F");
    EXPECT_EQ(menu.findChild<QLabel*>("LbBtCaixaEntrada")->text(), "Entrada de dinheiro\nAlt + E");
    EXPECT_TRUE(menu.findChild<QLabel*>("LbBtCaixaRetirada")->isHidden());
}

TEST_F(TelasTillTest, MenuLevaAosAvisosDasAreasPorVir)
{
    TipoUsuarioAtivo = "SUPERVISOR";
    EstadoVariaveis().ListaDireitos = {"nfceemitir", "notaeletronicaacesso", "caixaeditacaixa"};
    struct Caso
    {
        const char* botao;
        const char* aviso;
    };
    const Caso casos[] = {
        {"BtNfce", "Menu NFC-e (emissão de NFC-e)"},
        {"BtEditarMovimento", ""}, // greyed without "movimentover": nothing
        {"BtPonto", "Ponto eletrônico"},
    };
    TCaixaGeralUtilitario menu;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        mensagens->shown.clear();
        menu.Acionar(c.botao);
        if (*c.aviso) {
            ASSERT_EQ(mensagens->count(), 1);
            EXPECT_EQ(mensagens->last().text, "ANA, a função [" + QString(c.aviso) +
                                                  "] não está disponível nesta versão do sistema !!!");
        } else {
            EXPECT_EQ(mensagens->count(), 0);
        }
    }
    // TEF administration without a gateway set asks for it first.
    mensagens->shown.clear();
    menu.Acionar("BtTefAdm");
    EXPECT_TRUE(mensagens->saw("tipo de tef que está utilizando"));
}

// The menu's help: F1 opens the general help; the right button on the menu or on any of its
// buttons pops the help menu up for that control, on the cash desk's help file, and runs nothing.
TEST_F(TelasTillTest, MenuAbreAAjudaPorF1EPeloBotaoDireito)
{
    ASSERT_TRUE(QDir().mkpath(CaminhoSistema("help")));
    for (const char* arquivo : {"help/help_nivaro_operacional.chm", "help/help_nivaropaf.chm"}) {
        QFile f(CaminhoSistema(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ajuda");
    }
    const auto abridorAntes = AbridorAjuda;
    QStringList abertos;
    AbridorAjuda = [&](const QString& caminho, int) {
        abertos << QFileInfo(caminho).fileName();
        return true;
    };
    ControlesGlobais& globais = ControlesTela();
    const ControlesGlobais antes = globais;
    QMenu ajuda;
    globais.CursoMenu = &ajuda;
    globais.HelpFoco = ajuda.addAction("Ajuda deste item");
    globais.HelpTotal = ajuda.addAction("Ajuda geral");

    TipoUsuarioAtivo = "SUPERVISOR";
    TCaixaGeralUtilitario menu;
    menu.show();
    QTest::keyClick(&menu, Qt::Key_F1);
    EXPECT_EQ(abertos, QStringList{"help_nivaro_operacional.chm"});

    const struct
    {
        QWidget* controle;
        const char* dica; // the hint the help menu is popped up for
    } casos[] = {
        {menu.Botao("BtFechamentoOperadora"), "Fechamento de caixa ( Alt + F )"},
        {menu.Botao("BtFechamentoSupervisor"), "Conferência de caixa supervisor ( Alt + S )"},
        {menu.Botao("BtSair"), "Saída"},
        {&menu, "Ajuda deste item"}, // no hint of its own: the action shows its text
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.controle->objectName().toStdString());
        ajuda.hide();
        globais.HelpFoco->setToolTip("(nenhuma)");
        QTest::mousePress(c.controle, Qt::RightButton);
        QTest::mouseRelease(c.controle, Qt::RightButton);
        EXPECT_TRUE(ajuda.isVisible());
        EXPECT_EQ(globais.HelpFoco->toolTip(), QString::fromUtf8(c.dica));
        EXPECT_TRUE(menu.property("helpFile").toString().endsWith("help/help_nivaropaf.chm"));
        EXPECT_TRUE(menu.isVisible()) << "the right button runs no target";
    }
    ajuda.hide();
    globais = antes;
    AbridorAjuda = abridorAntes;
}

// The sales movement opens the commercial documents under the edition "Estoque"; the edition
// word and the menu come back when the form returns, and also when it ends on an error; a
// messenger window left open is brought to the front after a normal return.
TEST_F(TelasTillTest, MovimentoDeVendasDevolveAEdicaoEOMenu)
{
    EstadoVariaveis().ListaDireitos = {"movimentover"};
    EstadoVariaveis().SistemaAtivo = "Zefra";
    TCaixaGeralUtilitario menu;
    menu.show();
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha);
        QString vista;
        bool menuVisivel = true;
        RegistrarJanela("TEstoqueSaida", [&] {
            vista = EstadoVariaveis().SistemaAtivo;
            menuVisivel = menu.isVisible();
            if (falha)
                throw std::runtime_error("documentos fora do ar");
        });
        // The messenger's window, open but behind, comes to the front once the documents return.
        QWidget mensageiro;
        mensageiro.setObjectName("TropperUsuario");
        mensageiro.showMinimized();
        if (falha)
            EXPECT_THROW(menu.Acionar("BtEditarMovimento"), std::runtime_error);
        else
            menu.Acionar("BtEditarMovimento");
        EXPECT_EQ(mensageiro.windowState() == Qt::WindowNoState, !falha);
        EXPECT_EQ(vista, "Estoque");
        EXPECT_FALSE(menuVisivel);
        EXPECT_EQ(EstadoVariaveis().SistemaAtivo, "Zefra");
        EXPECT_TRUE(menu.isVisible());
    }
}

// The documents screen and the time clock show themselves and return at once, as the registered
// ones do: the menu waits, hidden, until the screen is closed, the documents with the edition
// "Estoque" all that time; a documents screen left open before goes first.
TEST_F(TelasTillTest, MenuEsperaAsTelasQueSeMostramSozinhas)
{
    EstadoVariaveis().ListaDireitos = {"movimentover"};
    EstadoVariaveis().SistemaAtivo = "Zefra";
    const struct
    {
        const char* botao;
        const char* janela;
        const char* tela;
        const char* edicao;
    } casos[] = {
        {"BtEditarMovimento", "TEstoqueSaida", "TEstoqueSaida", "Estoque"},
        {"BtPonto", "TPontoEletronico", "PontoEletronico", "Zefra"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        QPointer<QWidget> anterior = new QWidget;
        anterior->setObjectName("TEstoqueSaida");
        anterior->setAttribute(Qt::WA_DeleteOnClose);
        anterior->show();
        const QString nomeTela = c.tela;
        RegistrarJanela(c.janela, [nomeTela] {
            auto* tela = new QWidget;
            tela->setObjectName(nomeTela);
            tela->setAttribute(Qt::WA_DeleteOnClose);
            tela->show();
        });
        TCaixaGeralUtilitario menu;
        menu.show();
        QString vista;
        bool menuVisivel = true, anteriorAberta = true;
        dialogos.whenOpened<QWidget>([&](QWidget& tela) {
            EXPECT_EQ(tela.objectName(), nomeTela);
            EXPECT_TRUE(tela.isModal());
            vista = EstadoVariaveis().SistemaAtivo;
            menuVisivel = menu.isVisible();
            anteriorAberta = anterior && anterior->isVisible();
            tela.close();
        });
        menu.Acionar(c.botao);
        EXPECT_EQ(vista, c.edicao);
        EXPECT_FALSE(menuVisivel);
        // Only the documents close a documents screen left open.
        EXPECT_EQ(anteriorAberta, QString(c.botao) != "BtEditarMovimento");
        EXPECT_EQ(EstadoVariaveis().SistemaAtivo, "Zefra");
        EXPECT_TRUE(menu.isVisible());
        delete anterior.data();
    }
}

// The branch exchange from the menu: the head office's marker in the received folder zeroes every
// product's stock on a workstation set to do so, and only then; a marker an earlier exchange left
// is cleared before this one.
TEST_F(TelasTillTest, TrocaDeDadosZeraEstoqueSoComOpcaoEMarcaRecebida)
{
    if (db->value("show tables like 'estoque'").isEmpty())
        tabelas({"estoque"});
    const QString marca = CaminhoSistema("internet/recebido/sucesso.db");
    ASSERT_TRUE(QDir().mkpath(CaminhoSistema("internet/recebido")));
    bool recebe = false;
    RegistrarJanela("TAutoria.MostraAntena.FILIAL", [&] {
        if (recebe) {
            QFile f(marca);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    });
    struct Caso
    {
        bool opcao, recebe, marcaAntiga;
        const char* saldos;
    } casos[] = {
        {true, true, false, "0,0"},
        {false, true, false, "5,7"},
        {true, false, true, "5,7"},
        {false, false, false, "5,7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.opcao << c.recebe << c.marcaAntiga);
        db->exec("delete from estoque");
        db->exec("insert into estoque (codigo,empresa,saldo) values ('P1','LOJA',5),('P2','FILIAL',7)");
        QFile::remove(marca);
        if (c.marcaAntiga) {
            QFile f(marca);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        recebe = c.recebe;
        EstadoVariaveis().ListaConfigLocal = c.opcao ? QStringList{"zerarestoque"} : QStringList{};
        TCaixaGeralUtilitario menu;
        menu.Acionar("BtFtp");
        EXPECT_EQ(value("select group_concat(saldo*1e0 order by codigo) from estoque"), c.saldos);
    }
    EstadoVariaveis().ListaConfigLocal.clear();
    QFile::remove(marca);
}

TEST_F(TelasTillTest, EntradaERetiradaPeloMenu)
{
    EstadoVariaveis().ListaDireitos = {"caixaexefetivasuprimento", "caixaexefetivasangria"};
    dialogos.whenOpened<TCaixaGeralUtilitario>([&](TCaixaGeralUtilitario& menu) {
        dialogos.whenOpened<TCaixaGeralEntradaDinheiro>([&](TCaixaGeralEntradaDinheiro& w) {
            EXPECT_EQ(w.EdCaixa->text(), "a0");
            w.ValorReceber->clear();
            QTest::keyClicks(w.ValorReceber, "50.5x");
            EXPECT_EQ(w.ValorReceber->text(), "50,5");
            w.FormaReceber->setText("DINHEIRO");
            w.FinalidadeReceber->setText("REFORCO");
            mensagens->answer("SIM");
            w.BtSiga->click();
        });
        QTest::keyClick(&menu, Qt::Key_E);
        dialogos.whenOpened<TCaixaGeralSaidaDinheiro>([&](TCaixaGeralSaidaDinheiro& w) {
            w.ValorRetirada->setText("60,00");
            w.FormaRetirada->setText("DINHEIRO");
            w.FinalidadeRetirada->setText("PAGAMENTO");
            w.BtSiga->click(); // above the balance: refused, the window stays
            EXPECT_TRUE(w.isVisible());
            w.ValorRetirada->setText("20,00");
            mensagens->answer("SIM");
            w.BtSiga->click();
        });
        QTest::keyClick(&menu, Qt::Key_R);
        EXPECT_TRUE(menu.isVisible());
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    AbrirJanela("TCaixaUtil", "F11");
    EXPECT_EQ(
        db->value(
            "select group_concat(concat_ws(':',FormaPagamento,round(valor,2)) order by recno) from caixa"),
        "( + ) REFORCO:50.50,( - ) PAGAMENTO:-20.00");
    EXPECT_TRUE(mensagens->saw("que é de [50,50]"));
}

// Opened with the sale's customer, the name box holds that name; Enter from the CPF enters the
// name box with its text selected, so the consumer's name typed there takes its place.
TEST_F(TelasTillTest, NomeDigitadoSubstituiOClienteDaVenda)
{
    tabelas({"cfbalcaoa0"});
    db->exec("delete from cfbalcaoa0");
    db->exec("insert into cfbalcaoa0 (cliente) values ('')");
    ClienteAtual = "CONSUMIDOR FINAL";
    dialogos.whenOpened<TCaixaGeralNotaPaulista>([&](TCaixaGeralNotaPaulista& w) {
        EXPECT_EQ(w.DbNome->text(), "CONSUMIDOR FINAL");
        QTest::keyClicks(w.DbCpf, "111.444.777-35");
        QTest::keyClick(w.DbCpf, Qt::Key_Return);
        QTest::keyClicks(w.DbNome, "MARIA");
        QTest::keyClick(w.DbNome, Qt::Key_Return);
    });
    AbrirJanela("TCaixaGeralNotaPaulista.ClienteAtual", "CPF / CNPJ do consumidor");
    EXPECT_EQ(db->value("select concat_ws('|',cpf,cliente) from cfbalcaoa0"), "11144477735|MARIA");
    EXPECT_EQ(ClienteAtual, "MARIA");
}

// The name typed takes no more than the row's column holds: the receipt reads the row and the
// sale goes on under the cash desk's current customer, and both name the same consumer.
TEST_F(TelasTillTest, NomeLongoChegaIgualAVendaEAoRegistro)
{
    tabelas({"cfbalcaoa0"});
    db->exec("delete from cfbalcaoa0");
    db->exec("insert into cfbalcaoa0 (cliente) values ('')");
    ClienteAtual = "CONSUMIDOR FINAL";
    const QString nome = "MARIA APARECIDA DOS SANTOS OLIVEIRA PEREIRA DE ALBUQUERQUE CAVALCANTI";
    dialogos.whenOpened<TCaixaGeralNotaPaulista>([&](TCaixaGeralNotaPaulista& w) {
        QTest::keyClicks(w.DbCpf, "111.444.777-35");
        QTest::keyClick(w.DbCpf, Qt::Key_Return);
        QTest::keyClicks(w.DbNome, nome);
        QTest::keyClick(w.DbNome, Qt::Key_Return);
    });
    AbrirJanela("TCaixaGeralNotaPaulista.ClienteAtual", "CPF / CNPJ do consumidor");
    EXPECT_EQ(db->value("select cpf from cfbalcaoa0"), "11144477735");
    EXPECT_EQ(db->value("select cliente from cfbalcaoa0"), nome.left(60));
    EXPECT_EQ(ClienteAtual, nome.left(60));
}

// A refused confirmation leaves the prompt open with the cursor on the field to correct: a CPF
// that is not valid sends it back to the CPF, whether a name was typed or not; a valid CPF without
// a name sends it to the name. Nothing reaches the current-sale row.
TEST_F(TelasTillTest, ConsumidorRecusadoVoltaAoCampoACorrigir)
{
    tabelas({"cfbalcaoa0"});
    struct Caso
    {
        const char* cpf;
        const char* nome;
        const char* mensagem;
        bool noCpf;
    };
    const Caso casos[] = {
        {"123", "", "o número do documento digitado não é válido", true},
        {"123", "MARIA", "o número do documento digitado não é válido", true},
        {"111.444.777-35", "", "defina tambem o nome do cliente", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cpf) + "/" + c.nome);
        db->exec("delete from cfbalcaoa0");
        mensagens->shown.clear();
        dialogos.whenOpened<TCaixaGeralNotaPaulista>([&](TCaixaGeralNotaPaulista& w) {
            w.DbCpf->setText(c.cpf);
            w.DbNome->setText(c.nome);
            w.DbNome->setFocus();
            QTest::keyClick(w.DbNome, Qt::Key_Return);
            EXPECT_TRUE(mensagens->saw(c.mensagem));
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.focusWidget(), c.noCpf ? static_cast<QWidget*>(w.DbCpf) : w.DbNome);
            w.BtSairCpf->click();
        });
        AbrirJanela("TCaixaGeralNotaPaulista", {});
        EXPECT_EQ(db->value("select concat_ws('|',cpf,cliente) from cfbalcaoa0"), "|");
    }
}

// The reprint's and the NFC-e prompt's number take the forms' common set-up: the number offered is
// selected on entering the window, so the number the clerk types takes its place, and Enter in the
// number runs the window's step once.
TEST_F(TelasTillTest, NumeroDigitadoSubstituiONumeroOferecido)
{
    tabelas({"cfbalcaoa0"});
    db->exec("insert into venda (empresa,numero,cliente,modelo,natureza) values "
             "('LOJA','VN-00000007/a0','JOSE','65','5929'),('LOJA','VN-00000009/a0','ANA','65','5929')");
    Settings().set("CaixaCfopNfcecab", QString("5929"));
    QStringList emitidas;
    InstalarEmissorNfceMovimento(
        [&](const QString& numero, const QString&, const QString&) { emitidas << numero; });
    NumeroDocumentoGerado = "VN-00000009/a0";
    EstadoVariaveis().ListaDireitos = {"caixaliberareimpressao"};
    dialogos.whenOpened<TCxReimprimirVenda>([&](TCxReimprimirVenda& w) {
        EXPECT_EQ(w.NumVenda->text(), "00000009/a0");
        QTest::keyClicks(w.NumVenda, "00000007a0");
        mensagens->answer("NAO");
        QTest::keyClick(w.NumVenda, Qt::Key_Return);
        w.BtSair->click();
    });
    AbrirJanela("TCxReimprimirVenda", {});
    EXPECT_TRUE(mensagens->saw("deseja realmente re-imprimir VN-00000007/a0"));
    EXPECT_FALSE(mensagens->saw("re-imprimir VN-00000009/a0"));

    dialogos.whenOpened<TCxNotaFiscal>([&](TCxNotaFiscal& w) {
        EXPECT_EQ(w.NumVenda->text(), "VN-00000009/a0");
        w.CkSolicitarCpf->setChecked(false);
        QTest::keyClicks(w.NumVenda, "VN00000007a0");
        mensagens->answer("SIM");
        QTest::keyClick(w.NumVenda, Qt::Key_Return);
        w.ImSaida->click();
    });
    AbrirJanela("TCxNotaFiscal", {});
    EXPECT_EQ(emitidas, QStringList{"VN-00000007/a0"});
    InstalarEmissorNfceMovimento({});
    NumeroDocumentoGerado.clear();
}

TEST_F(TelasTillTest, CpfEReimpressaoPeloMenu)
{
    tabelas({"cfbalcaoa0"});
    db->exec("delete from cfbalcaoa0");
    db->exec("insert into venda (empresa,numero,cliente) values ('LOJA','VN-00000007/a0','JOSE')");
    EstadoVariaveis().ListaDireitos = {"caixaliberareimpressao"};
    TCaixaGeralUtilitario menu;
    dialogos.whenOpened<TCaixaGeralNotaPaulista>([&](TCaixaGeralNotaPaulista& w) {
        EXPECT_TRUE(w.DbEndereco->isVisibleTo(&w));
        w.DbCpf->setText("111.444.777-35");
        QTest::keyClick(w.DbCpf, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible()) << "Enter in the CPF goes on to the name";
        w.DbNome->setText("MARIA");
        QTest::keyClick(w.DbNome, Qt::Key_Return);
    });
    menu.Acionar("BtCpfEcf");
    EXPECT_EQ(db->value("select concat_ws('|',cpf,cliente) from cfbalcaoa0"), "11144477735|MARIA");

    dialogos.whenOpened<TCxReimprimirVenda>([&](TCxReimprimirVenda& w) {
        w.NumVenda->setText("00000008/a0");
        w.BtSiga->click(); // not found: the window stays for another number
        EXPECT_TRUE(mensagens->saw("VN-00000008/a0 não foi encontrada"));
        w.NumVenda->setText("00000007/a0");
        mensagens->answer("SIM");
        mensagens->shown.clear();
        QTest::keyClick(w.NumVenda, Qt::Key_Return);
        // One question for one Enter.
        int perguntas = 0;
        for (const auto& m : mensagens->shown)
            perguntas += m.text.contains("deseja realmente re-imprimir");
        EXPECT_EQ(perguntas, 1);
        w.BtSair->click();
    });
    const QString log = NomeTabelaLogDe(hoje);
    CriarTabelaLog(log);
    NomeTabelaLog = log;
    // The menu asks a supervisor's release first (no one may release here: it says so); the window
    // itself reprints for a user who holds the right.
    menu.Acionar("BtReimprimirVenda");
    EXPECT_TRUE(mensagens->saw("nenhum usuário tem direito a liberar [Reimpressão Venda]"));
    AbrirJanela("TCxReimprimirVenda", {});
    // The note went to the machine's layout: with no receipt printer set, its preview; closed as the
    // person would.
    int previas = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TPreImprimeNovo*>(w)) {
            delete w;
            ++previas;
        }
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(count("select count(*) from " + log +
                    " where operacao like 'Reimpress%' and detalhe like '%[VN-00000007/a0]'"),
              1);
}

TEST_F(TelasTillTest, EditorDoMovimentoFiltraExcluiETrocaAForma)
{
    tabelas({"caixahst"});
    db->exec("delete from formapag");
    db->exec("insert into formapag (descricao) values ('DINHEIRO'),('PIX')");
    linha("DINHEIRO", 10, {}, "09:00:00", "ANA", "a0", "LOJA", "VN-1");
    linha("DINHEIRO", 20, {}, "09:00:00", "ANA", "a0", "LOJA", "CV(7)");
    linha("( - ) PAGAMENTO", -5, "DINHEIRO", "10:00:00", "BIA", "a0", "LOJA", "D1");
    EstadoVariaveis().ListaDireitos = {"caixaeditacaixa", "caixaeditaexcluir"};
    NomeTabelaLog = NomeTabelaLogDe(hoje);
    CriarTabelaLog(NomeTabelaLog);
    TCaixaGeralUtilitario menu;
    dialogos.whenOpened<TApuracaoCaixa>([&](TApuracaoCaixa& w) {
        EXPECT_EQ(w.Caixa.recordCount(), 2); // "CV(" documents stay out of the latest
        // The status bar tells the caps-lock state from the start.
        const auto* maiusculas = w.Status->findChild<QLabel*>("Painel1");
        ASSERT_NE(maiusculas, nullptr);
        EXPECT_TRUE(maiusculas->text() == "minúsculas" || maiusculas->text() == "MAIÚSCULAS");
        w.Filtrar("", "", "  /  /    ", "", "x' or '1'='1", "");
        EXPECT_EQ(w.Caixa.recordCount(), 0);
        w.Filtrar("", "", "", "", "", "");
        EXPECT_EQ(w.Caixa.recordCount(), 3);
        w.Filtrar("", "", "", "( -", "", "");
        ASSERT_EQ(w.Caixa.recordCount(), 1);
        EXPECT_TRUE(w.CbForma->isVisibleTo(&w));
        EXPECT_EQ(w.LbForma->text(), " Forma Retirada:");
        // Without the right to change, the form chosen is refused like a typed change.
        w.FormaEscolhida("PIX");
        EXPECT_TRUE(mensagens->saw("ANA, você não tem direito a Alterar este arquivo !!!"));
        EXPECT_EQ(w.CbForma->currentText(), "DINHEIRO");
        w.Filtrar("", "VN-", "", "", "", "");
        EXPECT_FALSE(w.CbForma->isVisibleTo(&w));
        mensagens->answer("SIM");
        w.ExcluirClick();
        EXPECT_EQ(w.Caixa.recordCount(), 0);
        w.Sair->click();
    });
    menu.Acionar("BtEditarCaixa");
    EXPECT_EQ(
        db->value("select group_concat(concat_ws(':',documento,vendedor) order by documento) from caixa"),
        "CV(7):,D1:DINHEIRO");
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog +
                    " where operacao='Arquivo Caixa' and detalhe like "
                    "'%Doc:VN-1%Valor:10,00'"),
              1);
}

TEST_F(TelasTillTest, RelatorioDeMovimentoPelaSelecao)
{
    tabelaFechamento();
    linha("( + ) REFORCO", 10, "DINHEIRO");
    TCaixaGeralUtilitario menu;
    QStringList vistos;
    int previas = 0;
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& previa) {
        ++previas;
        previa.close();
    });
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        EXPECT_EQ(w.CbOperador->text(), "ANA");
        mensagens->shown.clear();
        w.BtSangriaSiga->click(); // the closing report, previewed
        EXPECT_EQ(previas, 1);
        EXPECT_FALSE(mensagens->saw("não está disponível"));
        // A period without cash rows: the user is told and nothing is shown.
        w.DataInicioSangria->setText("01/01/2001 00:00");
        w.DataFimSangria->setText("01/01/2001 23:59");
        w.BtSangriaSiga->click();
        EXPECT_TRUE(mensagens->saw("não foram encontrado dados no período e combinação de filtro indicado!"));
        EXPECT_EQ(previas, 1);
        for (QRadioButton* opcao : {w.CkRelatorioX, w.CkSintetico}) {
            opcao->setChecked(true);
            dialogos.whenOpened<TShowMemoForm>([&](TShowMemoForm& memo) {
                vistos << memo.windowTitle();
                memo.close();
            });
            w.BtSangriaSiga->click();
        }
        w.BtSangriaSaida->click();
    });
    liberarRelatorio();
    menu.Acionar("BtRelatorio");
    EXPECT_EQ(vistos, (QStringList{"RELATORIO MOVIMENTO X", "Fechamento de caixa"}));
}

TEST_F(TelasTillTest, AberturaDoCaixaDigitadaNaJanela)
{
    mensagens->answer("SIM");
    dialogos.whenOpened<TCaixaGeralEntradaDinheiro>([&](TCaixaGeralEntradaDinheiro& w) {
        EXPECT_TRUE(w.FinalidadeReceber->isReadOnly());
        EXPECT_EQ(w.FormaReceber->text(), "DINHEIRO");
        w.ValorReceber->setText("150,00");
        mensagens->answer("SIM");
        w.BtSiga->click();
    });
    AbrirJanela("TCaixaGeralEntradaDinheiro.SaldoInicial", {});
    EXPECT_EQ(db->value("select concat_ws('|',FormaPagamento,round(valor,2),Vendedor) from caixa"),
              " CAIXA INICIAL|150.00|DINHEIRO");
}

TEST_F(TelasTillTest, FechamentoDoOperadorConfereEConfirma)
{
    linha("DINHEIRO", 50, {}, "09:00:00");
    linha("( - ) PAGAMENTO", -20, "DINHEIRO", "09:30:00");
    dialogos.whenOpened<TCaixaGeralUtilitario>([&](TCaixaGeralUtilitario& menu) {
        dialogos.whenOpened<TCxFechaCaixaOperador>([&](TCxFechaCaixaOperador& w) {
            EXPECT_EQ(w.FechamentoOperador->text(), "ANA");
            w.FechamentoInicio->setDateTime(em("08:00"));
            w.FechamentoFim->setDateTime(em("10:00"));
            dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
                EXPECT_TRUE(r.modoOperador);
                EXPECT_EQ(r.DbgApuradoDet->model()->rowCount(), 2);
                r.EdSaldoOperadora->setText("30,00");
                QTest::keyClick(r.EdSaldoOperadora, Qt::Key_Return);
                mensagens->answer("SIM");
                r.BtFechar->click();
                mensagens->shown.clear();
                r.SalvarContado("1,00"); // confirmed: the operator can no longer change it
                EXPECT_TRUE(mensagens->saw("ANA este caixa já foi fechado impossível fazer alterações !!!"));
                r.BtSaida->click();
            });
            w.BtSangriaSiga->click();
        });
        QTest::keyClick(&menu, Qt::Key_F);
    });
    AbrirJanela("TCaixaUtil", "F11");
    EXPECT_EQ(
        db->value(
            "select concat_ws('|',round(saldosistema,2),round(saldooperadora,2),round(diferencavalor,2),"
            "fechamento is not null) from apurado"),
        "30.00|30.00|0.00|1");
}

TEST_F(TelasTillTest, ConferenciaDoSupervisorSoParaSupervisor)
{
    db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,fechamento) values "
             "('LOJA','a0','BIA',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'),now())");
    db->exec("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,qtdesistema,"
             "valorsistema,valoroperadora) values ('LOJA','a0','BIA',curdate(),concat(curdate(),' 08:00'),"
             "'DINHEIRO',1,10,10)");
    // Opened by name by someone who is not a supervisor: refused.
    AbrirJanela("TCxFechaCaixaSupervidor", {});
    EXPECT_TRUE(mensagens->saw("somente usuário do tipo SUPERVISOR"));
    mensagens->shown.clear();

    TipoUsuarioAtivo = "SUPERVISOR";
    NomeUsuario = "CHEFE";
    dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
        EXPECT_EQ(r.DbgApurado->model()->rowCount(), 1);
        EXPECT_EQ(r.DbgApuradoDet->model()->rowCount(), 1);
        r.CaixaMae(em("00:00"), em("23:59"));
        EXPECT_EQ(r.DbgApurado->model()->rowCount(), 2); // the company's and the "TOTAL"
        r.BtCaixaMae->click();                           // back to the local closings
        r.BtSupervisionar->click();
        EXPECT_EQ(r.DbgApurado->model()->rowCount(), 0);
        r.BtSaida->click();
    });
    AbrirJanela("TCxFechaCaixaSupervidor", {});
    EXPECT_EQ(db->value("select operadorsupervisor from apurado"), "CHEFE");
    EXPECT_EQ(count("select count(*) from apuradomae"), 2);
}

// The supervisor's line grid turns red under a closing more than 3,00 off either way, and keeps
// the window colour at exactly 3,00; its titles are never painted.
TEST_F(TelasTillTest, LinhasEmVermelhoSoAcimaDeTresDeDiferenca)
{
    const struct
    {
        const char* operador;
        const char* diferenca;
        bool vermelho;
    } casos[] = {
        {"IGUAL", "0", false},    {"TRES", "3", false},           {"MENOSTRES", "-3", false},
        {"TRESUM", "3.01", true}, {"MENOSTRESUM", "-3.01", true},
    };
    for (const auto& c : casos) {
        const QString op = "'" + QString(c.operador) + "'";
        db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,fechamento,"
                 "diferencavalor) values ('LOJA','a0'," +
                 op + ",curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'),now()," +
                 c.diferenca + ")");
        db->exec(
            "insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,qtdesistema,"
            "valorsistema) values ('LOJA','a0'," +
            op + ",curdate(),concat(curdate(),' 08:00'),'DINHEIRO',1,10)");
    }
    TipoUsuarioAtivo = "SUPERVISOR";
    QStringList vistos;
    dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
        r.resize(900, 700);
        const QAbstractItemModel* m = r.DbgApurado->model();
        ASSERT_EQ(m->rowCount(), int(std::size(casos)));
        for (int i = 0; i < m->rowCount(); ++i) {
            r.DbgApurado->setCurrentIndex(m->index(i, 0));
            QCoreApplication::processEvents();
            const QImage grade = r.DbgApuradoDet->grab().toImage();
            const QWidget* fundo = r.DbgApuradoDet->viewport();
            const QPoint vazio =
                fundo->mapTo(r.DbgApuradoDet, QPoint(fundo->width() - 4, fundo->height() - 4));
            const QPoint titulo = r.DbgApuradoDet->horizontalHeader()->mapTo(r.DbgApuradoDet, QPoint(4, 4));
            vistos << m->index(i, 2).data().toString() + ":" +
                          (grade.pixelColor(vazio) == QColor(Qt::red) ? "vermelho" : "normal") +
                          (grade.pixelColor(titulo) == QColor(Qt::red) ? "+titulo" : "");
        }
        r.BtSaida->click();
    });
    AbrirJanela("TCxFechaCaixaSupervidor", {});
    for (const auto& c : casos)
        EXPECT_TRUE(vistos.contains(QString(c.operador) + ":" + (c.vermelho ? "vermelho" : "normal")))
            << c.operador << "\n"
            << vistos.join("\n").toStdString();
}

// A field the user may not change is silver, and what it holds is still read: the shift's bounds
// of an operator without the rights to change them, the company of a report run without the
// right to choose another.
TEST_F(TelasTillTest, CamposCinzaAindaSeLeem)
{
    // Dark text drawn on the field's left part (its arrows and frame stay lighter).
    const auto legivel = [](QWidget* campo) {
        const QImage imagem = campo->grab().toImage();
        int menor = 255;
        for (int y = 4; y < imagem.height() - 4; ++y)
            for (int x = 4; x < imagem.width() * 6 / 10; ++x)
                menor = std::min(menor, qGray(imagem.pixel(x, y)));
        return menor < 100;
    };
    QStringList vistos;
    dialogos.whenOpened<TCxFechaCaixaOperador>([&](TCxFechaCaixaOperador& w) {
        for (QDateTimeEdit* e : {w.FechamentoInicio, w.FechamentoFim}) {
            EXPECT_FALSE(e->isEnabled());
            vistos << e->objectName() + (legivel(e) ? ":legivel" : ":apagado");
        }
        w.BtSangriaSaida->click();
    });
    AbrirJanela("TCxFechaCaixaOperador", {});
    liberarRelatorio();
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        EXPECT_FALSE(w.CbEmpresa->isEnabled());
        EXPECT_EQ(w.CbEmpresa->text(), "LOJA");
        vistos << QString("CbEmpresa") + (legivel(w.CbEmpresa) ? ":legivel" : ":apagado");
        w.BtSangriaSaida->click();
    });
    AbrirJanela("TCaixaGeralRelatorio", {});
    EXPECT_EQ(vistos,
              (QStringList{"FechamentoInicio:legivel", "FechamentoFim:legivel", "CbEmpresa:legivel"}));
}

// The closing report through the selection, over seeded cash rows, sales and NFC-e notices, read
// back from its PDF.
TEST_F(TelasTillTest, FechamentoDeCaixaImpressoEmPdf)
{
    tabelas({"danfe"});
    tabelaFechamento();
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec("insert into venda (empresa,numero,data,nf,tipo,total,cliente,vendedor,operador,maquina) values "
             "('LOJA','VN-00000001/a0'," +
             d + ",'10','1',120,'MARIA','JOAO','ANA','a0')");
    db->exec("insert into vendadet (empresa,numero,maquina,data,tipo,codigo,descricao,qtde,precovenda,total,"
             "desconto) values ('LOJA','VN-00000001/a0','a0'," +
             d + ",'1','1','DIPIRONA GOTAS',3,40,120,10)");
    db->exec("insert into danfe (empresa,numero,maquina,autorizacao,tiponfcnfe,ambiente) values "
             "('LOJA','VN-00000001/a0','a0','NFCEOFFLINE','NFC','2')");
    db->exec("insert into recpag (empresa,documento,tipo,formapagamento,valororiginal,valorprevisto) values "
             "('LOJA','VN-00000001/a0-1','2','DINHEIRO',120,120)");
    EstadoVariaveis().ListaConfigLocal << "emitirnfcefinalvenda";
    linha(" CAIXA INICIAL", 50, "DINHEIRO", "08:00:00", "ANA", "a0", "LOJA", "CI-1");
    linha("DINHEIRO", 120, "JOAO", "09:15:00");
    linha("( - ) SANGRIA", -30, "DINHEIRO", "12:00:00", "ANA", "a0", "LOJA", "SAI-1");
    TCaixaGeralUtilitario menu;
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        w.CkVendas->setChecked(true);
        w.CkProdutos->setChecked(true);
        w.CkMostrePagamento->setChecked(true);
        w.BtSangriaSiga->click();
        EXPECT_FALSE(w.isMinimized());
        EXPECT_TRUE(w.PnProgresso->isHidden());
        EXPECT_GE(w.Etapa->value(), 2);
        w.BtSangriaSaida->click();
    });
    liberarRelatorio();
    menu.Acionar("BtRelatorio");
    ASSERT_TRUE(RelatorioFastAtual());
    const QString texto = TextoDoPdfCaixa(*RelatorioFastAtual());
    const QString dia = hoje.toString("dd/MM/yyyy");
    for (const QString& esperado : QStringList{"Fechamento de Caixa",
                                               "De " + dia + " 00:00 à " + dia + " 23:59",
                                               "Empresa: LOJA Caixa: a0 Operador: ANA",
                                               QString("Formas de pagamento e movimentos"),
                                               QString("DINHEIRO 140,00"),
                                               QString("( - ) SANGRIA -30,00"),
                                               QString("Vendedores"),
                                               QString("JOAO 120,00"),
                                               QString("VN-00000001/a0 MARIA JOAO 120,00"),
                                               QString("Total com Pag 120,00"),
                                               QString("VN-00000001/a0 1 DIPIRONA GOTAS x 3 120,00"),
                                               QString("Entradas e caixa inicial 50,00"),
                                               QString("Saídas -30,00"),
                                               QString("Quantidade de vendas 1"),
                                               QString("Avisos NFC-e"),
                                               QString("NFCe(2) OFF LINE - VN-00000001/a0"),
                                               QString("Pagamentos"),
                                               QString("VN-00000001/a0-1 DINHEIRO 120,00"),
                                               QString("Total 120,00"),
                                               QString("Retiradas"),
                                               QString("Retirada -30,00"),
                                               QString("Soma dos descontos dos itens 10,00")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

// A closing whose showing fails (the preview gives up on an error of its own) leaves no report
// data behind for the next report, and the selection comes back from its minimised state
// without the progress panel.
TEST_F(TelasTillTest, FechamentoQueFalhaAoMostrarLiberaOsDadosEDevolveASelecao)
{
    tabelaFechamento();
    linha("DINHEIRO", 120, "JOAO", "09:15:00");
    TCaixaGeralUtilitario menu;
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) {
        previa.close();
        throw std::runtime_error("impressora fora do ar");
    });
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        w.show();
        EXPECT_THROW(w.SangriaSigaClick(), std::runtime_error);
        EXPECT_EQ(DbFrp(), nullptr);
        EXPECT_FALSE(w.windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(w.PnProgresso->isHidden());
        w.BtSangriaSaida->click();
    });
    liberarRelatorio();
    menu.Acionar("BtRelatorio");
}

// Every report of the selection that fails while it reads hides the progress panel it showed:
// the detailed receipts, the sales statement and the old-model closing, each without the cash
// table.
TEST_F(TelasTillTest, RelatorioQueFalhaEscondeOProgresso)
{
    tabelaFechamento();
    linha("DINHEIRO", 120, "JOAO", "09:15:00");
    TCaixaGeralUtilitario menu;
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        w.show();
        db->exec("rename table caixa to caixafora");
        for (QRadioButton* opcao : {w.CkDetalheRecebimento, w.CkDemonstrativoVenda, w.CkCaixaTela}) {
            SCOPED_TRACE(opcao->text().toStdString());
            opcao->setChecked(true);
            EXPECT_THROW(w.SangriaSigaClick(), SqlError);
            EXPECT_TRUE(w.PnProgresso->isHidden());
        }
        db->exec("rename table caixafora to caixa");
        w.BtSangriaSaida->click();
    });
    liberarRelatorio();
    menu.Acionar("BtRelatorio");
}

// A closing whose scratch database cannot be reached ends with the server's own error: the drop
// of the payments' table, which cannot run either, neither hides it nor ends the program.
TEST_F(TelasTillTest, FechamentoSemBancoDeTrabalhoTerminaComOErroDoServidor)
{
    Connection& trabalho = QvDbGlobal().Tmp;
    const QString banco = trabalho.database;
    struct Volta
    {
        Connection& conexao;
        QString banco;
        ~Volta()
        {
            conexao.disconnect();
            conexao.database = banco;
        }
    } volta{trabalho, banco};
    trabalho.disconnect();
    trabalho.database = banco + "_inexistente";
    FiltroFechamentoCaixa f;
    f.inicio = em("00:00");
    f.fim = em("23:59");
    f.pagamentos = true;
    try {
        RelatorioFechamentoCaixaFast(f, nullptr, {}, {});
        ADD_FAILURE() << "the closing ran without its scratch database";
    } catch (const SqlError& e) {
        EXPECT_TRUE(QString(e.what()).contains("_inexistente")) << e.what();
    }
}

// The detailed receipts through the selection's option, read back from its preview's PDF.
TEST_F(TelasTillTest, RecebimentoDetalhadoPelaSelecaoEmPdf)
{
    linha("DINHEIRO", 30, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000002/a0");
    linha("DINHEIRO", 20, "JOAO", "09:30:00", "ANA", "a0", "LOJA", "VN-00000001/a0");
    linha("( - ) SANGRIA", -50, "DINHEIRO", "12:00:00", "ANA", "a0", "LOJA", "SAI-20261215-1");
    linha("CARTAO", 99, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "CV - VN-00000003/a0");
    linha("PIX", 70, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "VN-00000004/a0");
    TCaixaGeralUtilitario menu;
    QString texto;
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        w.CkDetalheRecebimento->setChecked(true);
        w.BtSangriaSiga->click();
        TPreImprimeNovo* previa = nullptr;
        for (QWidget* j : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TPreImprimeNovo*>(j); p && p->isVisible())
                previa = p;
        ASSERT_TRUE(previa);
        ASSERT_TRUE(previa->rlViewer->report());
        texto = TextoDoPdfCaixa(*previa->rlViewer->report());
        previa->close();
        // The gauge ran over the five cash rows read, and the progress panel is gone again.
        EXPECT_EQ(w.Progresso->maximum(), 5);
        EXPECT_EQ(w.Progresso->value(), 5);
        EXPECT_TRUE(w.PnProgresso->isHidden());
        w.BtSangriaSaida->click();
    });
    liberarRelatorio();
    menu.Acionar("BtRelatorio");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    const QString dia = hoje.toString("dd/MM/yyyy");
    for (const QString& esperado : QStringList{
             "Recebimento Detalhado no Caixa", "(data>=" + dia + " 00:00)(data<=" + dia + " 23:59)",
             "Forma DINHEIRO", dia + " ( - ) SANGRIA SAI-2026 0,00 -50,00",
             dia + " CONSUMIDOR VN-00000001/a0 0,00 20,00", "VN-00000002/a0 0,00 30,00 0,00 Forma PIX",
             "Forma PIX", "VN-00000004/a0 0,00 70,00 70,00 70,00"})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("CARTAO")) << "a cancelled sale's row is left out";
}

// The detailed receipts' value column prints in size 10, the other columns in the listing's 8.
TEST_F(TelasTillTest, RecebimentoDetalhadoValorEmCorpoDez)
{
    linha("DINHEIRO", 30, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000002/a0");
    ASSERT_EQ(PreencherRecebimentoDetalhado(FiltroRelatorioCaixa{}, QvDbGlobal().Tmp), 1);
    const report::Report r = MontarRecebimentoDetalhado({});
    std::map<QString, int> pontos;
    for (const report::Band& b : r.bands)
        if (b.name == "BandaDados")
            for (const report::ReportElement& e : b.elements)
                if (!e.name.isEmpty())
                    pontos[e.name] = e.font.pointSize();
    const std::map<QString, int> esperados{{"Db01", 8}, {"Db02", 8}, {"Db03", 8}, {"Db04", 8}, {"Db05", 10}};
    EXPECT_EQ(pontos, esperados);
}

// The sales statement through the selection's option, its gauges moved, read back from the
// preview's PDF.
TEST_F(TelasTillTest, DemonstrativoDeVendaPelaSelecaoEmPdf)
{
    tabelaFechamento();
    linha(" CAIXA INICIAL", 100, "DINHEIRO", "08:00:00", "ANA", "a0", "LOJA", "CI-1");
    linha("DINHEIRO", 50, "JOAO", "09:00:00");
    linha("( - ) SANGRIA", -30, "DINHEIRO", "12:00:00", "ANA", "a0", "LOJA", "SAI-1");
    db->exec(
        "insert into venda (empresa,numero,maquina,data,tipo,total,descontototal,cliente,vendedor) values "
        "('LOJA','VN-00000001/a0','a0','" +
        hoje.toString("yyyy-MM-dd") + "','1',45,5,'MARIA','JOAO')");
    TCaixaGeralUtilitario menu;
    QString texto;
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        w.CkDemonstrativoVenda->setChecked(true);
        w.BtSangriaSiga->click();
        EXPECT_TRUE(w.PnProgresso->isHidden());
        EXPECT_EQ(w.Etapa->value(), 6);
        ASSERT_TRUE(PreImprime);
        ASSERT_TRUE(PreImprime->relatorio());
        texto = TextoDoPdfCaixa(*PreImprime->relatorio());
        PreImprime->close();
        w.BtSangriaSaida->click();
    });
    liberarRelatorio();
    menu.Acionar("BtRelatorio");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    const QString dia = hoje.toString("dd/MM/yyyy");
    for (const QString& esperado : QStringList{
             "Demonstrativo de Vendas", "De: " + dia + " 00:00 a " + dia + " 23:59", "Operador(a): ANA",
             "Caixa: a0", "-- Resumo Geral ---", "Saldo Inicial do Caixa (+) 100,00",
             "Total Bruto das Venda (+) 50,00", "Descontos (-) 5,00", "Despesas (-) 30,00",
             "Saldo Liquido do Caixa (=) 115,00", "SANGRIA 30,00", "DINHEIRO 120,00", "VN-00000001/a0-MARIA",
             "Numero de Vendas = 000001", "Vendas Canceladas = 000000"})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // Section by section, in the statement's order.
    EXPECT_LT(texto.indexOf("Resumo Geral"), texto.indexOf("Despesas Efetuadas"));
    EXPECT_LT(texto.indexOf("Tipos de Recebimento"), texto.indexOf("Detalhe do Recebimento"));
    EXPECT_LT(texto.indexOf("Vendas que Tiveram Desconto"), texto.indexOf("Vendas Canceladas"));
}

// "Direto na impressora", offered with the sales statement only, prints the statement at once on
// the current printer (here the program's PDF printer) instead of previewing it; unticked, the
// preview opens as before and nothing is printed.
TEST_F(TelasTillTest, DemonstrativoDeVendaDiretoNaImpressora)
{
    tabelaFechamento();
    linha("DINHEIRO", 50, "JOAO", "09:00:00");
    QTemporaryDir instalacao;
    PastaSistema = instalacao.path();
    SelecionarImpressora(ImpressoraPdf, -1);
    const auto impressos = [] { return QDir(PastaImpressoraPdf()).entryInfoList({"*.pdf"}, QDir::Files); };
    TCaixaGeralUtilitario menu;
    for (const bool direto : {false, true}) {
        bool previa = false;
        dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
            w.CkDemonstrativoVenda->setChecked(true);
            ASSERT_FALSE(w.CkDiretoImpressora->isHidden());
            w.CkDiretoImpressora->setChecked(direto);
            delete PreImprime.data();
            w.BtSangriaSiga->click();
            previa = PreImprime && PreImprime->relatorio();
            if (PreImprime)
                PreImprime->close();
            w.BtSangriaSaida->click();
        });
        liberarRelatorio();
        menu.Acionar("BtRelatorio");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(previa, !direto) << direto;
        ASSERT_EQ(impressos().size(), direto ? 1 : 0) << direto;
    }
    QProcess leitor;
    leitor.start("pdftotext", {"-layout", impressos().front().filePath(), "-"});
    ASSERT_TRUE(leitor.waitForFinished());
    const QString texto = QString::fromUtf8(leitor.readAllStandardOutput()).simplified();
    for (const char* trecho : {"Demonstrativo de Vendas", "-- Resumo Geral ---", "DINHEIRO 50,00"})
        EXPECT_TRUE(texto.contains(trecho)) << trecho << "\n" << texto.toStdString();
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->shown.front().text.toStdString();
}

// The old-model closing through the selection's option: what it does not list is cleared on the
// screen, and its sections and summary are read back from the preview's PDF.
TEST_F(TelasTillTest, FechamentoModeloAntigoPelaSelecaoEmPdf)
{
    tabelaFechamento();
    const QString d = "'" + hoje.toString("yyyy-MM-dd") + "'";
    db->exec(
        "insert into venda (empresa,numero,maquina,data,tipo,total,descontototal,cliente,vendedor,operador,"
        "cupomfiscal) values ('LOJA','VN-00000001/a0','a0'," +
        d + ",'1',90,10,'MARIA','JOAO','ANA','123')");
    db->exec("insert into vendadet (empresa,numero,maquina,data,tipo,codigo,descricao,qtde,precovenda,total) "
             "values "
             "('LOJA','VN-00000001/a0','a0'," +
             d + ",'1','1','DIPIRONA GOTAS',3,30,90)");
    linha("DINHEIRO", 90, "JOAO", "09:00:00");
    linha("( - ) SANGRIA", -30, "DINHEIRO", "12:00:00", "ANA", "a0", "LOJA", "SAI-1");
    TCaixaGeralUtilitario menu;
    QString texto;
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        w.CkCaixaTela->setChecked(true);
        w.CkVendas->setChecked(true);
        w.CkProdutos->setChecked(true);
        w.CkOp->setChecked(true);
        w.CkSemPagamento->setChecked(true);
        w.BtSangriaSiga->click();
        EXPECT_FALSE(w.CkOp->isChecked());
        EXPECT_FALSE(w.CkSemPagamento->isChecked());
        EXPECT_TRUE(w.DataSemPagamento->text().isEmpty());
        EXPECT_TRUE(w.PnProgresso->isHidden());
        ASSERT_TRUE(PreImprime);
        ASSERT_TRUE(PreImprime->relatorio());
        texto = TextoDoPdfCaixa(*PreImprime->relatorio());
        PreImprime->close();
        w.BtSangriaSaida->click();
    });
    liberarRelatorio();
    menu.Acionar("BtRelatorio");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    const QString dia = hoje.toString("dd/MM/yyyy");
    for (const QString& esperado : QStringList{
             "Fechamento de Caixa", "Total por Forma de Pagamento", "( - ) SANGRIA -30,00", "DINHEIRO 60,00",
             "Total por Vendedor", "JOAO 90,00", "Venda Cliente Vendedor/Oper Cupom Data",
             "VN-00000001/a0 MARIA JOAO 123 " + dia + " 10,00 90,00", "DIPIRONA GOTAS", "Em Caixa R$",
             "Itens Venda", "Ass. Operador", "Visto 1", "Visto 2", "Operador(a): ANA", "Caixa: a0"})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_LT(texto.indexOf("DINHEIRO 60,00"), texto.indexOf("Total por Vendedor"));
    EXPECT_LT(texto.indexOf("JOAO 90,00"), texto.indexOf("VN-00000001/a0 MARIA"));
}

// The summary's items sold and returned print in the general number text, as every count of the
// system: a weighed item's 2,5 units, and a whole count without decimals.
TEST_F(TelasTillTest, FechamentoModeloAntigoItensNoTextoGeral)
{
    tabelaFechamento();
    QvDbGlobal().Tmp.execute("delete from " + TabelaFechamentoCaixa());
    TotaisFechamentoAntigo totais;
    totais.itensVendidos = 2.5;
    totais.itensDevolvidos = 3;
    report::Report r = MontarFechamentoAntigo({}, totais);
    const QString texto = TextoDoPdfCaixa(report::Prepare(r));
    EXPECT_TRUE(texto.contains("Itens Venda")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(" 2,5 ")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("2.5")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(" 3 ")) << texto.toStdString();
}

// The old-model closing's rows alternate pale yellow and white, starting white, only where this
// machine's "ImprimeAmarelo" is on; otherwise every row is white.
TEST_F(TelasTillTest, FechamentoModeloAntigoAlternaAsCoresDasLinhas)
{
    tabelaFechamento();
    linha("DINHEIRO", 90, "JOAO", "09:00:00");
    linha("PIX", 30, "JOAO", "09:10:00");
    linha("( - ) SANGRIA", -30, "DINHEIRO", "12:00:00", "ANA", "a0", "LOJA", "SAI-1");
    const QString dia = hoje.toString("dd/MM/yyyy");
    const FiltroFechamentoAntigo filtro{.inicio = dia + " 00:00", .fim = dia + " 23:59"};
    const TotaisFechamentoAntigo totais = PreencherFechamentoAntigo(filtro, QvDbGlobal().Tmp);
    const QColor branco(Qt::white), amarelo(0xFF, 0xFF, 0xE6);
    const struct
    {
        bool ligado;
        std::vector<QColor> fundos;
    } casos[] = {
        {false, {branco, branco, branco, branco}},
        {true, {branco, amarelo, branco, amarelo}},
    };
    for (const auto& c : casos) {
        if (c.ligado)
            EstadoVariaveis().ListaConfigLocal << "imprimeamarelo";
        report::Report r = MontarFechamentoAntigo(filtro, totais);
        const report::PreparedReport p = report::Prepare(r);
        EstadoVariaveis().ListaConfigLocal.removeAll("imprimeamarelo");
        std::vector<QColor> fundos;
        for (const report::PreparedPage& pagina : p.pages)
            for (const report::PreparedItem& item : pagina.items)
                if (item.kind == report::ElementKind::Box && item.background.isValid())
                    fundos.push_back(item.background);
        // The forms' rows, the salesperson's and the closing rows of each pass.
        ASSERT_GE(fundos.size(), c.fundos.size()) << c.ligado;
        fundos.resize(c.fundos.size());
        EXPECT_EQ(fundos, c.fundos) << c.ligado;
    }
}

// Cells typed in the movement editor's grid and rows added there are saved with the rights, each
// logged; without the right to change the file nothing is stored.
TEST_F(TelasTillTest, EditorDoMovimentoAlteraEIncluiPelaGrade)
{
    tabelas({"caixahst"});
    linha("DINHEIRO", 10, {}, "09:00:00", "ANA", "a0", "LOJA", "VN-1");
    NomeTabelaLog = NomeTabelaLogDe(hoje);
    CriarTabelaLog(NomeTabelaLog);
    const auto digitar = [](TApuracaoCaixa& w, int linhaGrade, const QString& campo, const QString& valor) {
        QAbstractItemModel* m = w.Grid1->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (w.Caixa.fieldNames()
                    .value(static_cast<DatasetModel*>(m)->fieldIndex(c))
                    .compare(campo, Qt::CaseInsensitive) == 0)
                return m->setData(m->index(linhaGrade, c), valor, Qt::EditRole);
        return false;
    };
    // Without the right to change: typed, refused, the row back as stored.
    EstadoVariaveis().ListaDireitos = {"caixaeditacaixa"};
    TCaixaGeralUtilitario menu;
    dialogos.whenOpened<TApuracaoCaixa>([&](TApuracaoCaixa& w) {
        EXPECT_FALSE(w.Gravar->isEnabled());
        EXPECT_FALSE(w.Incluir->isEnabled());
        EXPECT_TRUE(digitar(w, 0, "valor", "99"));
        w.GravarClick();
        EXPECT_TRUE(mensagens->saw("você não tem direito a Alterar este arquivo !!!"));
        QTest::keyClick(w.Grid1, Qt::Key_Insert); // no right to add: nothing
        EXPECT_EQ(w.Caixa.recordCount(), 1);
        w.Sair->click();
    });
    menu.Acionar("BtEditarCaixa");
    EXPECT_EQ(db->value("select round(valor,2) from caixa"), "10.00");

    EstadoVariaveis().ListaDireitos = {"caixaeditacaixa", "caixaeditaeditar", "caixaeditaincluir"};
    dialogos.whenOpened<TApuracaoCaixa>([&](TApuracaoCaixa& w) {
        EXPECT_TRUE(digitar(w, 0, "valor", "12,50"));
        w.GravarClick();
        // Insert adds a row; Enter walks its columns and saves it on the last one.
        QTest::keyClick(w.Grid1, Qt::Key_Insert);
        ASSERT_EQ(w.Caixa.state(), Dataset::State::Insert);
        const int nova = w.Grid1->currentIndex().row();
        EXPECT_EQ(w.Grid1->currentIndex().column(), 0);
        EXPECT_TRUE(digitar(w, nova, "empresa", "LOJA"));
        EXPECT_TRUE(digitar(w, nova, "documento", "ENT-9"));
        EXPECT_TRUE(digitar(w, nova, "formapagamento", "( + ) REFORCO"));
        EXPECT_TRUE(digitar(w, nova, "valor", "7"));
        w.Grid1->setCurrentIndex(w.Grid1->model()->index(nova, w.Grid1->model()->columnCount() - 1));
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        EXPECT_EQ(w.Caixa.state(), Dataset::State::Browse);
        EXPECT_EQ(w.Grid1->currentIndex().column(), 0);
        EXPECT_EQ(w.Caixa.recordCount(), 2);
        // The saved cash in takes its payment form from the list.
        ASSERT_EQ(w.Caixa.fieldByName("documento").asString(), "ENT-9");
        w.FormaEscolhida("PIX");
        // Going up leaves a row being added.
        QTest::keyClick(w.Grid1, Qt::Key_Insert);
        QTest::keyClick(w.Grid1, Qt::Key_Up);
        EXPECT_EQ(w.Caixa.state(), Dataset::State::Browse);
        w.Sair->click();
    });
    menu.Acionar("BtEditarCaixa");
    EXPECT_EQ(db->value("select group_concat(concat_ws(':',documento,formapagamento,round(valor,2)) order by "
                        "documento) from caixa"),
              "ENT-9:( + ) REFORCO:7.00,VN-1:DINHEIRO:12.50");
    EXPECT_EQ(db->value("select vendedor from caixa where documento='ENT-9'"), "PIX");
    const QString recno = db->value("select recno from caixa where documento='ENT-9'");
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog +
                    " where operacao='Inclusão de Caixa' and detalhe like '%Incluído caixa " + recno +
                    " Vencimento=ENT-9'"),
              1);
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog +
                    " where operacao='Alteração Arquivo' and detalhe "
                    "like '%valor%'"),
              1);
    // The form chosen from the list is logged as every change of the file is.
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog +
                    " where operacao='Alteração Arquivo' and detalhe like '%vendedor%PIX%Caixa (Registro=" +
                    recno + ")%'"),
              1);
}

// A row typed into and left for another is saved as the save button saves it: refused without
// the right to change, and with the right written with each change logged.
TEST_F(TelasTillTest, EditorDoMovimentoSalvaAoMudarDeLinhaComoOBotao)
{
    tabelas({"caixahst"});
    linha("DINHEIRO", 10, {}, "09:00:00", "ANA", "a0", "LOJA", "VN-1", hoje.addDays(-1));
    linha("DINHEIRO", 20, {}, "09:10:00", "ANA", "a0", "LOJA", "VN-2"); // the first listed
    NomeTabelaLog = NomeTabelaLogDe(hoje);
    CriarTabelaLog(NomeTabelaLog);
    const auto digitarEDescer = [](TApuracaoCaixa& w, const QString& valor) {
        auto* m = static_cast<DatasetModel*>(w.Grid1->model());
        int coluna = 0;
        while (w.Caixa.fieldNames().value(m->fieldIndex(coluna)).compare("valor", Qt::CaseInsensitive) != 0)
            ++coluna;
        w.Grid1->setCurrentIndex(m->index(0, coluna));
        EXPECT_TRUE(m->setData(m->index(0, coluna), valor, Qt::EditRole));
        w.Grid1->setCurrentIndex(m->index(1, coluna));
    };
    struct Caso
    {
        QStringList direitos;
        const char* valor;
        const char* guardado;
        bool recusado;
    };
    for (const Caso& c : {Caso{{"caixaeditacaixa"}, "99", "20.00|10.00", true},
                          Caso{{"caixaeditacaixa", "caixaeditaeditar"}, "15", "15.00|10.00", false}}) {
        EstadoVariaveis().ListaDireitos = c.direitos;
        mensagens->shown.clear();
        dialogos.whenOpened<TApuracaoCaixa>([&](TApuracaoCaixa& w) {
            digitarEDescer(w, c.valor);
            w.Sair->click();
        });
        AbrirJanela("TApuracaoCaixa", {});
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(db->value("select group_concat(round(valor,2) order by documento desc separator '|') "
                            "from caixa"),
                  c.guardado);
        EXPECT_EQ(mensagens->saw("você não tem direito a Alterar este arquivo !!!"), c.recusado);
    }
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog +
                    " where operacao='Alteração Arquivo' and detalhe like '%valor%'"),
              1);
}

// The expedition's item grid: widths in percent of the reference panel, by whether the grid shows
// the item's company of the stock, and the titles in the coloured panel's colours.
TEST_F(TelasTillTest, ColunasDosItensDaExpedicao)
{
    const struct
    {
        const char* colunas;
        int coluna2, coluna5, coluna6;
        bool sexta;
    } casos[] = {
        {"codigo,descricao,qtde,unidade,precovenda,total,empresabaixa,sittrib,vldesconto,lote,numero", 350,
         50, 50, false},
        {"codigo,descricao,qtde,unidade,precovenda,total,sittrib,vldesconto,lote,numero", 400, 200, -1, true},
    };
    for (const auto& c : casos) {
        Dataset itens(ConexaoRede());
        itens.setSql(
            QString("select ") +
            "'1' codigo,'X' descricao,1 qtde,'UN' unidade,1 precovenda,1 total,'' empresabaixa,'' sittrib,"
            "0 vldesconto,'' lote,'' numero");
        itens.open();
        DatasetModel modelo(itens);
        modelo.setColumns(QString(c.colunas).split(','));
        ctrlTDBGrid grade;
        grade.setModel(&modelo);
        grade.setColumnWidth(6, 77);
        QWidget referencia, colorido;
        referencia.resize(1000, 100);
        QPalette paleta = colorido.palette();
        paleta.setColor(QPalette::Window, QColor(128, 0, 0));
        paleta.setColor(QPalette::WindowText, Qt::white);
        colorido.setPalette(paleta);
        QLineEdit entrada;
        AjustarColunasItens(&grade, &referencia, &colorido, &entrada);
        EXPECT_EQ(grade.columnWidth(2), c.coluna2) << c.colunas;
        EXPECT_EQ(grade.columnWidth(5), c.coluna5) << c.colunas;
        EXPECT_EQ(grade.columnWidth(6), c.coluna6 < 0 ? 77 : c.coluna6) << c.colunas;
        EXPECT_EQ(grade.titulo(3).cor, QColor(128, 0, 0));
        EXPECT_EQ(grade.titulo(3).corFonte, QColor(Qt::white));
        EXPECT_EQ(grade.titulo(6).alinhamento, Qt::AlignCenter);
    }
}

// The withdrawal receipt and a closing's roll printout go raw to the cash printer's queue of the
// private scheduler; the text viewer's movement report prints on the printer chosen there. Each is
// read back from what the queue received.
TEST_F(TelasTillTest, ImpressosNaFilaDoEscalonador)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    tabelaFechamento();
    const QString fila = "TelasTill_ImpressosNaFila";
    const QString saida = AdicionarFilaCaptura(fila);
    const QString impressoraAntes = PrintDos().PrinterName;
    PrintDos().PrinterName = fila;
    Settings().set("precontapapel", "matricial");
    EstadoVariaveis().ListaConfigLocal << "imprimirnotaretiradacaixa";
    EstadoVariaveis().ListaDireitos = {"caixaexefetivasangria"};
    linha("DINHEIRO", 100, "JOAO", "09:00:00");
    const auto recebido = [&saida] {
        const QByteArray bytes = EsperarSaidaCups(saida);
        QFile::remove(saida); // each job rewrites the capture
        return bytes;
    };

    TCaixaGeralUtilitario menu;
    dialogos.whenOpened<TCaixaGeralSaidaDinheiro>([&](TCaixaGeralSaidaDinheiro& w) {
        w.ValorRetirada->setText("20,00");
        w.FormaRetirada->setText("DINHEIRO");
        w.FinalidadeRetirada->setText("SANGRIA");
        mensagens->answer("SIM");
        w.BtSiga->click();
    });
    menu.Acionar("BtCaixaRetirada");
    const QString recibo = QString::fromLatin1(recebido());
    for (const char* trecho : {"Comprovante de Retirada", "Valor   :20,00  Caixa:a0", "Forma   :DINHEIRO",
                               "Motivo  :SANGRIA", "Ass:Autorizacao"})
        EXPECT_TRUE(recibo.contains(trecho)) << trecho << "\n" << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("\n\r")) << "raw lines for the roll printer";

    // A page printer model has no withdrawal layout of its own: the receipt's lines go raw too.
    Settings().set("precontapapel", "Laser ou Deskjet");
    dialogos.whenOpened<TCaixaGeralSaidaDinheiro>([&](TCaixaGeralSaidaDinheiro& w) {
        w.ValorRetirada->setText("5,00");
        w.FormaRetirada->setText("DINHEIRO");
        w.FinalidadeRetirada->setText("PAGAMENTO GAS");
        mensagens->answer("SIM");
        w.BtSiga->click();
    });
    menu.Acionar("BtCaixaRetirada");
    const QString reciboPagina = QString::fromLatin1(recebido());
    EXPECT_TRUE(reciboPagina.contains("Motivo  :PAGAMENTO GAS")) << reciboPagina.toStdString();
    EXPECT_TRUE(reciboPagina.contains("\n\r"));
    Settings().set("precontapapel", "matricial");

    // An opening declined at the checkout's start is confirmed at zero like one typed: its row,
    // and the entry receipt where the edition and the option print one.
    EstadoVariaveis().SistemaAtivo = "Zefra";
    Settings().set("ImpressoraNotaConsumidor", fila);
    mensagens->answer("NAO");
    AbrirJanela("TCaixaGeralEntradaDinheiro.SaldoInicial", {});
    EXPECT_EQ(db->value("select concat_ws('|',round(valor,2),Vendedor) from caixa where "
                        "FormaPagamento=' CAIXA INICIAL'"),
              "0.00|DINHEIRO");
    const QString abertura = TextoPdf(recebido()).simplified();
    for (const char* trecho : {"Comprovante de Entrada", "0,00", "CAIXA INICIAL"})
        EXPECT_TRUE(abertura.contains(trecho)) << trecho << "\n" << abertura.toStdString();
    EstadoVariaveis().SistemaAtivo.clear();
    Settings().set("ImpressoraNotaConsumidor", QString());

    // The movement report from the selection, printed from the text viewer: the machine's cash
    // printer kind names no roll model, so its plain lines go to this machine's default printer,
    // no printer asked for.
    OpcoesImpressoraGuardadas opcoes;
    DefinirImpressoraPadrao(fila);
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        w.CkRelatorioX->setChecked(true);
        dialogos.whenOpened<TShowMemoForm>([&](TShowMemoForm& memo) {
            memo.BtImprime->click();
            memo.close();
        });
        w.BtSangriaSiga->click();
        w.BtSangriaSaida->click();
    });
    liberarRelatorio();
    mensagens->shown.clear();
    menu.Acionar("BtRelatorio");
    const QByteArray linhasRelatorio = recebido();
    EXPECT_TRUE(linhasRelatorio.contains("\n\r")) << "raw lines";
    const QString relatorio = QString::fromLatin1(linhasRelatorio).simplified();
    for (const char* trecho :
         {"RELATORIO MOVIMENTO X", "Terminal: a0 Operador: ANA Filial: LOJA", "SAIDA -25,00"})
        EXPECT_TRUE(relatorio.contains(trecho)) << trecho << "\n" << relatorio.toStdString();
    EXPECT_TRUE(dialogos.printRequests.empty());
    EXPECT_FALSE(mensagens->saw("não foi possível imprimir"));

    // A closing's roll printout from the supervisor's review, raw as well, on this machine's
    // default printer, whatever printer an earlier print left in the raw printer.
    PrintDos().PrinterName = "fila_de_um_impresso_anterior";
    db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,fechamento) values "
             "('LOJA','a0','BIA',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'),now())");
    db->exec("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,qtdesistema,"
             "valorsistema,valoroperadora) values ('LOJA','a0','BIA',curdate(),concat(curdate(),' 08:00'),"
             "'DINHEIRO',1,10,10)");
    TipoUsuarioAtivo = "SUPERVISOR";
    dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
        r.Imprimir();
        r.BtSaida->click();
    });
    AbrirJanela("TCxFechaCaixaSupervidor", {});
    const QString rolo = QString::fromLatin1(recebido());
    for (const char* trecho : {"Fechamento de Caixa", "Caixa.....: a0 - BIA", "DINHEIRO"})
        EXPECT_TRUE(rolo.contains(trecho)) << trecho << "\n" << rolo.toStdString();
    EXPECT_TRUE(rolo.contains("\n\r")) << "raw lines for the roll printer";

    PrintDos().PrinterName = impressoraAntes;
    Settings().set("precontapapel", QString());
    QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-x", fila});
}

// The review window of a closing built for ANA over the day's entries, in operator mode, active
// so that its keys reach the focused control.
class RevisaoFechamentoTest : public TelasTillTest
{
protected:
    void operador(const std::function<void(TCxFechaCaixaSupervidor&)>& revisar)
    {
        dialogos.whenOpened<TCxFechaCaixaOperador>([&](TCxFechaCaixaOperador& w) {
            w.FechamentoInicio->setDateTime(em("08:00"));
            w.FechamentoFim->setDateTime(em("10:00"));
            dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
                ativar(r);
                revisar(r);
                if (r.isVisible())
                    r.BtSaida->click();
            });
            w.BtSangriaSiga->click();
        });
        AbrirJanela("TCxFechaCaixaOperador", {});
    }
    static void ativar(QWidget& w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Types a count into the focused line's cell as a clerk does: the first key opens the cell.
    static void digitar(QTableView* grade, const QString& texto, Qt::Key fim = Qt::Key_Return)
    {
        grade->setFocus();
        QTest::keyClicks(grade, texto.left(1));
        QWidget* editor = QApplication::focusWidget();
        if (texto.size() > 1)
            QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, fim);
    }
    static int coluna(QTableView* grade, const QString& titulo)
    {
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    }
    QStringList lancarDigitando(Qt::FocusReason razao, const std::function<void(QLineEdit*)>& digitarSaida,
                                const QString& vistoSaida,
                                const std::function<void(QLineEdit*)>& digitarEntrada,
                                const QString& vistoEntrada, const QString& finalidade);
};

// The operator counts per payment form in the line grid: Enter in the counted balance goes to
// the first line's "R$ Operadora", the count typed and Enter saves the line and walks on; an
// exact count is no difference, and only "Fechar Caixa" confirms.
TEST_F(RevisaoFechamentoTest, OperadorDigitaOContadoPorFormaNaGrade)
{
    linha("DINHEIRO", 110, {}, "09:00:00");
    linha("CARTAO", 40, {}, "09:10:00");
    operador([&](TCxFechaCaixaSupervidor& r) {
        ASSERT_EQ(r.DbgApuradoDet->model()->rowCount(), 2); // CARTAO, DINHEIRO
        r.EdSaldoOperadora->setFocus();
        r.EdSaldoOperadora->selectAll();
        QTest::keyClicks(r.EdSaldoOperadora, "150");
        QTest::keyClick(r.EdSaldoOperadora, Qt::Key_Return);
        EXPECT_TRUE(mensagens->shown.empty()) << "Enter never confirms the closing";
        EXPECT_EQ(QApplication::focusWidget(), r.DbgApuradoDet);
        const int contado = coluna(r.DbgApuradoDet, "R$ Operadora");
        EXPECT_EQ(r.DbgApuradoDet->currentIndex().column(), contado);
        EXPECT_EQ(r.DbgApuradoDet->currentIndex().row(), 0);
        digitar(r.DbgApuradoDet, "35.5"); // CARTAO counted short
        EXPECT_EQ(r.DbgApuradoDet->currentIndex().row(), 1);
        EXPECT_EQ(r.DbgApuradoDet->currentIndex().column(), contado);
        digitar(r.DbgApuradoDet, "110"); // DINHEIRO exact
        // Enter on another column of a line goes to its count.
        r.DbgApuradoDet->setCurrentIndex(r.DbgApuradoDet->model()->index(0, 0));
        QTest::keyClick(r.DbgApuradoDet, Qt::Key_Return);
        EXPECT_EQ(r.DbgApuradoDet->currentIndex().column(), contado);
        EXPECT_TRUE(mensagens->shown.empty());
        mensagens->answer("SIM");
        r.BtFechar->click();
        EXPECT_TRUE(mensagens->saw("ANA, deseja realmente fechar seu caixa ?"));
    });
    EXPECT_EQ(db->value("select group_concat(concat_ws(':',formapagamento,round(valoroperadora,2),"
                        "round(valordiferenca,2)) order by formapagamento) from apuradodet"),
              "CARTAO:35.50:4.50,DINHEIRO:110.00:0.00");
    EXPECT_EQ(db->value("select concat_ws('|',round(saldooperadora,2),round(diferencavalor,2),"
                        "fechamento is not null) from apurado"),
              "150.00|0.00|1");
}

// The line grid shows each mode its columns: the operator counts each payment form blind (the
// form, read whole, and the count, never the system's value or the difference); the supervisor
// sees them all but the quantities counted.
TEST_F(RevisaoFechamentoTest, CadaModoMostraAsColunasDasLinhas)
{
    const auto visiveis = [](QTableView* grade) {
        QStringList r;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (!grade->isColumnHidden(c))
                r << grade->model()->headerData(c, Qt::Horizontal).toString();
        return r;
    };
    linha("DINHEIRO", 110, {}, "09:00:00");
    QStringList operador, supervisor;
    this->operador([&](TCxFechaCaixaSupervidor& r) {
        operador = visiveis(r.DbgApuradoDet);
        // The form is read whole in the operator's large print, and the count has room for
        // thousands.
        const QFontMetrics medida(r.DbgApuradoDet->font());
        EXPECT_GE(r.DbgApuradoDet->columnWidth(0), medida.horizontalAdvance("DINHEIRO"));
        EXPECT_GE(r.DbgApuradoDet->columnWidth(coluna(r.DbgApuradoDet, "R$ Operadora")),
                  medida.horizontalAdvance("00.000,00"));
        mensagens->answer("SIM");
        r.BtFechar->click();
    });
    TipoUsuarioAtivo = "SUPERVISOR";
    dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
        ASSERT_EQ(r.DbgApuradoDet->model()->rowCount(), 1);
        supervisor = visiveis(r.DbgApuradoDet);
        r.BtSaida->click();
    });
    AbrirJanela("TCxFechaCaixaSupervidor", {});
    EXPECT_EQ(operador, (QStringList{"Forma Pagamento", "Qtde Sistema", "R$ Operadora", "Hora início"}));
    EXPECT_EQ(supervisor, (QStringList{"Forma Pagamento", "Qtde Sistema", "R$ Sistema", "R$ Operadora",
                                       "R$ Diferença", "Hora início"}));
}

// A line nobody counted is not reported as missing money when the closing is confirmed; a grey
// column refuses typing with its message and keeps its value.
TEST_F(RevisaoFechamentoTest, LinhaNaoContadaECamposCinza)
{
    linha("DINHEIRO", 110, {}, "09:00:00");
    operador([&](TCxFechaCaixaSupervidor& r) {
        ASSERT_EQ(r.DbgApuradoDet->model()->rowCount(), 1);
        r.DbgApuradoDet->setFocus();
        r.DbgApuradoDet->setCurrentIndex(
            r.DbgApuradoDet->model()->index(0, coluna(r.DbgApuradoDet, "Forma Pagamento")));
        QTest::keyClicks(r.DbgApuradoDet, "X");
        EXPECT_TRUE(mensagens->saw("ANA os Campos em Cinza não podem ser Alterados !!!"));
        // The grey is there to be seen: dark grey with white text; the count is not grey.
        const QAbstractItemModel* m = r.DbgApuradoDet->model();
        const QModelIndex forma = m->index(0, coluna(r.DbgApuradoDet, "Forma Pagamento"));
        EXPECT_EQ(m->data(forma, Qt::BackgroundRole).value<QColor>(), QColor(0x60, 0x57, 0x57));
        EXPECT_EQ(m->data(forma, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        EXPECT_NE(
            m->data(m->index(0, coluna(r.DbgApuradoDet, "R$ Operadora")), Qt::BackgroundRole).value<QColor>(),
            QColor(0x60, 0x57, 0x57));
        r.EdSaldoOperadora->setText("110,00");
        r.EdSaldoOperadora->setModified(true);
        mensagens->answer("SIM");
        r.BtFechar->click();
    });
    EXPECT_EQ(db->value("select concat_ws('|',formapagamento,ifnull(valoroperadora,'-'),"
                        "ifnull(valordiferenca,'-')) from apuradodet"),
              "DINHEIRO|-|-");
    EXPECT_EQ(db->value("select concat_ws('|',round(saldooperadora,2),round(diferencavalor,2)) from apurado"),
              "110.00|0.00");
}

// The report selection asks a supervisor's release every time, even of a holder of the right, and
// logs each run; without the company right the company is locked; the options show their filters,
// date masks and dates; "Todos os usuários" follows the operator and the end date.
TEST_F(TelasTillTest, RelatorioCaixaPedeLiberacaoEAjustaOsFiltros)
{
    liberarRelatorio();
    dialogos.clear();
    const QString log = NomeTabelaLogDe(hoje);
    CriarTabelaLog(log);
    NomeTabelaLog = log;
    EstadoVariaveis().ListaDireitos = {"relatoriocaixatela"};
    const QString dia = hoje.toString("dd/MM/yyyy");
    // Refused: the window never shows.
    int liberacoes = 0;
    bool mostrada = false;
    dialogos.whenOpened<TSenhaLiberacao>([&](TSenhaLiberacao& j) {
        ++liberacoes;
        EXPECT_EQ(j.windowTitle(), "Autorização para Relatório");
        EXPECT_TRUE(j.PnMotivoLiberacao->isVisibleTo(&j));
        j.close();
    });
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        mostrada = true;
        w.close();
    });
    AbrirJanela("TCaixaGeralRelatorio", {});
    EXPECT_EQ(liberacoes, 1);
    EXPECT_FALSE(mostrada);
    dialogos.clear();

    dialogos.whenOpened<TSenhaLiberacao>([&](TSenhaLiberacao& j) {
        ++liberacoes;
        j.ApelidoAutorizacaoSenha->setEditText("SUP");
        QTest::keyClicks(j.SenhaAutorizacaoSenha, "1234");
        j.MemoLiberacao->setPlainText("fim do turno");
        j.AutorizacaoSenhaSiga->click();
    });
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        mostrada = true;
        EXPECT_FALSE(w.CbEmpresa->isEnabled());
        EXPECT_EQ(w.CbEmpresa->text(), "LOJA");
        EXPECT_EQ(w.DataInicioSangria->text(), dia + " 00:00");
        EXPECT_FALSE(w.CkOperador->isChecked());
        // Option 4: date-only texts; its hidden filters.
        w.CkRelatorioX->setChecked(true);
        EXPECT_EQ(w.DataInicioSangria->text(), dia);
        EXPECT_EQ(w.DataFimSangria->text(), dia);
        EXPECT_TRUE(w.CkSemPagamento->isHidden());
        EXPECT_TRUE(w.CkVendas->isHidden());
        EXPECT_FALSE(w.CbOperador->isHidden());
        w.CkDemonstrativoVenda->setChecked(true);
        EXPECT_EQ(w.DataFimSangria->text(), dia + " 23:59");
        EXPECT_TRUE(w.CbOperador->isHidden());
        EXPECT_FALSE(w.CkDiretoImpressora->isHidden());
        w.CkCaixaFast->setChecked(true);
        EXPECT_FALSE(w.CkEmVendasUsarEmissao->isHidden());
        // A click on the caption "Início" drops the calendar for the start.
        bool calendario = false;
        dialogos.whenOpened<TCalendario>([&](TCalendario& c) {
            calendario = true;
            c.close();
        });
        QLabel* inicio = nullptr;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == "Início")
                inicio = l;
        ASSERT_TRUE(inicio);
        QTest::mouseClick(inicio, Qt::LeftButton);
        EXPECT_TRUE(calendario);
        // A key in the end date ticks "Todos os usuários" and empties the operator; typing an
        // operator unticks it.
        QTest::keyClick(w.DataFimSangria, Qt::Key_Right);
        EXPECT_TRUE(w.CkOperador->isChecked());
        EXPECT_EQ(w.CbOperador->text(), "");
        w.CbOperador->setText("BIA");
        EXPECT_FALSE(w.CkOperador->isChecked());
        w.CkOperador->setChecked(true);
        w.CkOperador->setChecked(false);
        EXPECT_EQ(w.CbOperador->text(), "ANA");
        // A wrong end date: told, nothing run nor logged.
        w.DataFimSangria->setText("31/02/2026 23:59");
        w.BtSangriaSiga->click();
        EXPECT_TRUE(mensagens->saw("ANA a data fim  está Incorreta, por favor Verifique."));
        EXPECT_EQ(count("select count(*) from " + log + " where operacao='RELATÓRIO'"), 0);
        w.CkRelatorioX->setChecked(true);
        dialogos.whenOpened<TShowMemoForm>([](TShowMemoForm& memo) { memo.close(); });
        w.BtSangriaSiga->click();
        EXPECT_EQ(count("select count(*) from " + log +
                        " where operacao='RELATÓRIO' and detalhe like '%Relatório de Caixa%'"),
                  1);
        w.BtSangriaSaida->click();
    });
    AbrirJanela("TCaixaGeralRelatorio", {});
    EXPECT_EQ(liberacoes, 2);
    EXPECT_TRUE(mostrada);

    // With the company right the company may be another.
    EstadoVariaveis().ListaDireitos = {"relatoriocaixatela", "relatoriocaixaalterarempresa"};
    liberarRelatorio();
    dialogos.whenOpened<TCaixaGeralRelatorio>([&](TCaixaGeralRelatorio& w) {
        EXPECT_TRUE(w.CbEmpresa->isEnabled());
        w.EdCaixa->clear();
        QTest::keyClicks(w.EdCaixa, "B1");
        EXPECT_EQ(w.EdCaixa->text(), "b1");
        w.CbEmpresa->clear();
        QTest::keyClicks(w.CbEmpresa, "filial");
        EXPECT_EQ(w.CbEmpresa->text(), "FILIAL");
        // The operator's list: users with a password who are not dismissed.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.CbOperador->setFocus();
        ASSERT_TRUE(F3ComboSql);
        QStringList usuarios;
        for (int i = 1; i <= F3ComboSql->Query.recordCount(); ++i) {
            F3ComboSql->Query.setRecNo(i);
            usuarios << F3ComboSql->Query.fieldByName("apelido").asString();
        }
        usuarios.sort();
        EXPECT_EQ(usuarios, (QStringList{"ANA", "BETO", "CAIO", "EVA", "SUP"}));
        F3ComboSql->EditF2->clear();
        QTest::keyClicks(F3ComboSql->EditF2, "BET");
        QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
        EXPECT_EQ(w.CbOperador->text(), "BETO");
        EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));
        w.close();
    });
    AbrirJanela("TCaixaGeralRelatorio", {});
}

// Alt+P opens the print panel and Enter prints; when nothing could print (the machine's default
// printer is gone) the user is told without empty brackets and the closing is shown in the text
// viewer, from which a printer can be chosen.
TEST_F(RevisaoFechamentoTest, ImpressaoSemImpressoraOfereceAVisualizacao)
{
    linha("DINHEIRO", 110, {}, "09:00:00");
    OpcoesImpressoraGuardadas opcoes;
    ASSERT_TRUE(OpcoesImpressoraGuardadas::definirPadrao("fila_que_nao_existe"));
    const QString antes = PrintDos().PrinterName;
    QString visto;
    operador([&](TCxFechaCaixaSupervidor& r) {
        QTest::keyClick(&r, Qt::Key_P, Qt::AltModifier);
        ASSERT_TRUE(r.PnImpressao->isVisible());
        dialogos.whenOpened<TShowMemoForm>([&](TShowMemoForm& memo) {
            visto = memo.Memo->toPlainText();
            memo.close();
        });
        QTest::keyClick(r.SigaImpressao, Qt::Key_Return);
        EXPECT_FALSE(r.PnImpressao->isVisible());
    });
    PrintDos().PrinterName = antes;
    EXPECT_TRUE(visto.contains("Fechamento de Caixa")) << visto.toStdString();
    EXPECT_TRUE(visto.contains("DINHEIRO"));
    ASSERT_TRUE(mensagens->saw("não foi possível imprimir"));
    for (const auto& m : mensagens->shown)
        EXPECT_FALSE(m.text.contains("[]")) << m.text.toStdString();
}

// The mother till: "Caixa Mãe" opens the period panel on today; its "Enter" consolidates; the
// supervisor types the counted amounts on the consolidated lines and supervises, refused while a
// line is still to be counted, with the cursor on that line.
TEST_F(RevisaoFechamentoTest, CaixaMaeDigitadoESupervisionado)
{
    for (const char* operador : {"ANA", "BIA"}) {
        db->exec(QString("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,"
                         "fechamento) values ('LOJA','a0','") +
                 operador + "',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'),now())");
        db->exec(QString("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,"
                         "qtdesistema,valorsistema) values ('LOJA','a0','") +
                 operador + "',curdate(),concat(curdate(),' 08:00'),'DINHEIRO',1,60),('LOJA','a0','" +
                 operador + "',curdate(),concat(curdate(),' 08:00'),'CARTAO',1,15)");
    }
    TipoUsuarioAtivo = "SUPERVISOR";
    NomeUsuario = "CHEFE";
    dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
        ativar(r);
        r.BtCaixaMae->click();
        ASSERT_TRUE(r.PnFechamento->isVisible());
        EXPECT_EQ(r.DataInicio->text(), hoje.toString("dd/MM/yyyy") + " 00:00");
        r.FechamentoSiga->click();
        EXPECT_FALSE(r.PnFechamento->isVisible());
        EXPECT_EQ(r.BtCaixaMae->text(), "Voltar Caixa Local");
        ASSERT_EQ(r.DbgApurado->model()->rowCount(), 2); // LOJA and TOTAL
        ASSERT_TRUE(r.Apurado.locate({"empresa"}, {"LOJA"}));
        r.DbgApurado->setCurrentIndex(r.DbgApurado->model()->index(r.Apurado.recNo() - 1, 0));
        ASSERT_EQ(r.DbgApuradoDet->model()->rowCount(), 2); // CARTAO 30, DINHEIRO 120
        const int contado = coluna(r.DbgApuradoDet, "R$ Operadora");
        r.DbgApuradoDet->setCurrentIndex(r.DbgApuradoDet->model()->index(1, contado));
        digitar(r.DbgApuradoDet, "118");
        r.Supervisionar(); // CARTAO not counted yet
        EXPECT_TRUE(mensagens->saw("CHEFE ainda existem lançamentos a serem conferidos !!!"));
        EXPECT_EQ(r.DbgApuradoDet->currentIndex().row(), 0);
        EXPECT_EQ(r.DbgApuradoDet->currentIndex().column(), contado);
        digitar(r.DbgApuradoDet, "30");
        r.EdSaldoOperadora->setFocus();
        r.EdSaldoOperadora->selectAll();
        QTest::keyClicks(r.EdSaldoOperadora, "148");
        QTest::keyClick(r.EdSaldoOperadora, Qt::Key_Return);
        r.Supervisionar();
        r.BtCaixaMae->click(); // back to the local closings
        EXPECT_EQ(r.BtCaixaMae->text(), "Caixa Mãe");
        r.BtSaida->click();
    });
    AbrirJanela("TCxFechaCaixaSupervidor", {});
    EXPECT_EQ(db->value("select group_concat(concat_ws(':',formapagamento,round(valorsistema,2),"
                        "round(valoroperadora,2),round(valordiferenca,2)) order by formapagamento) from "
                        "apuradomaedet where empresa='LOJA'"),
              "CARTAO:30.00:30.00:0.00,DINHEIRO:120.00:118.00:2.00");
    EXPECT_EQ(db->value("select concat_ws('|',round(saldosistema,2),round(saldooperadora,2),"
                        "round(diferencavalor,2),operadorsupervisor) from apuradomae where empresa='LOJA'"),
              "150.00|148.00|2.00|CHEFE");
}

// Going into the closings' grid, and a double click on its "Fechamento" or "Fechar" column, keep
// what was typed in the summary and not yet saved: the confirmed difference is worked from the
// balance on the screen, and the supervisor's note goes in before the supervision locks it.
TEST_F(RevisaoFechamentoTest, DuploCliqueGuardaOResumoDigitado)
{
    db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,SaldoSistema) "
             "values ('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'),50)");
    TipoUsuarioAtivo = "SUPERVISOR";
    NomeUsuario = "CHEFE";
    dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
        ativar(r);
        const auto duploClique = [&r](const QString& titulo) {
            const QModelIndex i = r.DbgApurado->model()->index(0, coluna(r.DbgApurado, titulo));
            r.DbgApurado->setFocus();
            emit r.DbgApurado->doubleClicked(i);
        };
        r.EdSaldoOperadora->setFocus();
        r.EdSaldoOperadora->selectAll();
        QTest::keyClicks(r.EdSaldoOperadora, "48,00");
        mensagens->answer("SIM");
        duploClique("Fechamento (Duplo Click)");
        r.DbObs->setFocus();
        QTest::keyClicks(r.DbObs, "conferido com a gerente");
        duploClique("Fechar (Duplo Click)");
        r.BtSaida->click();
    });
    AbrirJanela("TCxFechaCaixaSupervidor", {});
    EXPECT_EQ(db->value("select concat_ws('|',round(saldooperadora,2),round(diferencavalor,2),"
                        "fechamento is not null,operadorsupervisor,observacao) from apurado"),
              "48.00|2.00|1|CHEFE|conferido com a gerente");
}

// Each list behind a closing fills the window, the closing's figures and note hidden behind it
// until Esc, its columns wide enough for what they hold; the balance per form the same.
TEST_F(RevisaoFechamentoTest, ListaDoTurnoOcupaAJanela)
{
    linha("DINHEIRO", 50, {}, "09:00:00");
    linha("( - ) PAGAMENTO DE FRETE", -20, "DINHEIRO", "09:30:00");
    db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,fechamento) values "
             "('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'),now())");
    db->exec("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,qtdesistema,"
             "valorsistema) values ('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),'DINHEIRO',2,30)");
    TipoUsuarioAtivo = "SUPERVISOR";
    QStringList vistos;
    dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
        ativar(r);
        for (QPushButton* lista : {r.BtRetiradas, r.BtSaldoForma}) {
            lista->click();
            EXPECT_TRUE(r.PnCuca->isVisible()) << lista->objectName().toStdString();
            QString legenda = lista->objectName() + ":";
            for (QWidget* w : std::initializer_list<QWidget*>{r.EdSaldoSistema, r.EdSaldoOperadora, r.DbObs})
                legenda += w->isVisible() ? "+" + w->objectName() : QString();
            // Every shown column as wide as its widest text.
            const QAbstractItemModel* m = r.DbgCuca->model();
            const QFontMetrics medida(r.DbgCuca->font());
            for (int c = 0; c < m->columnCount(); ++c)
                for (int l = 0; l < m->rowCount() && !r.DbgCuca->isColumnHidden(c); ++l)
                    if (r.DbgCuca->columnWidth(c) <
                        medida.horizontalAdvance(m->index(l, c).data().toString()))
                        legenda += " estreita:" + m->headerData(c, Qt::Horizontal).toString();
            vistos << legenda;
            QTest::keyClick(r.DbgCuca, Qt::Key_Escape);
            EXPECT_TRUE(r.EdSaldoSistema->isVisible() && r.DbObs->isVisible());
        }
        r.BtSaida->click();
    });
    AbrirJanela("TCxFechaCaixaSupervidor", {});
    EXPECT_EQ(vistos, (QStringList{"BtRetiradas:", "BtSaldoForma:"}));
}

// The supervisor's review lists the entries behind a closing (withdrawals, payment form) and its
// balance by payment form, filters (supervised closings too), and deletes a line with the right.
TEST_F(RevisaoFechamentoTest, ConferenciaListaFiltraEExclui)
{
    linha(" CAIXA INICIAL", 100, "DINHEIRO", "08:05:00");
    linha("DINHEIRO", 50, {}, "09:00:00");
    linha("( - ) PAGAMENTO", -20, "DINHEIRO", "09:30:00");
    linha("( + ) REFORCO", 10, "CARTAO", "10:30:00");
    db->exec("insert into apurado (Empresa,NumeroCaixa,Operador,Data,inicioturno,fimturno,fechamento) values "
             "('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'),now()),"
             "('LOJA','a1','BIA',curdate(),concat(curdate(),' 08:00'),concat(curdate(),' 12:00'),now())");
    db->exec("update apurado set supervisao=now(),operadorsupervisor='CHEFE' where operador='BIA'");
    db->exec("insert into apuradodet (Empresa,NumeroCaixa,Operador,Data,datahora,formapagamento,qtdesistema,"
             "valorsistema) values ('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),'DINHEIRO',3,130),"
             "('LOJA','a0','ANA',curdate(),concat(curdate(),' 08:00'),'CARTAO',1,10)");
    TipoUsuarioAtivo = "SUPERVISOR";
    NomeUsuario = "CHEFE";
    EstadoVariaveis().ListaDireitos = {"fechacaixaexcluiritemoperador"};
    dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
        ativar(r);
        ASSERT_EQ(r.DbgApurado->model()->rowCount(), 1); // BIA's was supervised
        r.BtRetiradas->click();
        ASSERT_TRUE(r.PnCuca->isVisible());
        EXPECT_FALSE(r.PnIconis->isVisible());
        EXPECT_EQ(r.LbCuca->text(), " Relação de Retiradas");
        EXPECT_EQ(r.DbgCuca->model()->rowCount(), 1);
        QTest::keyClick(r.DbgCuca, Qt::Key_Escape);
        EXPECT_FALSE(r.PnCuca->isVisible());
        EXPECT_TRUE(r.PnIconis->isVisible());
        r.BtSaldoForma->click();
        EXPECT_EQ(r.LbCuca->text(), " Saldo por Forma Pagamento");
        QStringList saldo;
        for (int i = 0; i < r.DbgCuca->model()->rowCount(); ++i)
            saldo << r.DbgCuca->model()->index(i, 0).data().toString() + ":" +
                         QString::number(r.DbgCuca->model()->index(i, 1).data().toDouble(), 'f', 2);
        EXPECT_EQ(saldo, (QStringList{"CARTAO:10.00", "DINHEIRO:130.00"}));
        r.BtSaidaCuca->click();
        // The payment form's entries: the line's own form first.
        r.DbgApuradoDet->setCurrentIndex(r.DbgApuradoDet->model()->index(1, 0)); // DINHEIRO
        r.BtFormaPagamento->click();
        EXPECT_EQ(r.LbCuca->text(), " Relação Forma Pagamento");
        EXPECT_EQ(r.CbForma->currentText(), "DINHEIRO");
        EXPECT_EQ(r.DbgCuca->model()->rowCount(), 1); // the sale; tagged rows carry their own tag
        r.BtSaidaCuca->click();
        // The filter lists supervised closings too.
        QTest::keyClick(&r, Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(r.PnFiltro->isVisible());
        QTest::keyClicks(r.FtOperador, "BIA");
        r.SigaFiltro->click();
        EXPECT_FALSE(r.PnFiltro->isVisible());
        EXPECT_EQ(r.DbgApurado->model()->rowCount(), 1);
        EXPECT_EQ(r.Apurado.fieldByName("operador").asString(), "BIA");
        r.CancelaFiltro->click();
        EXPECT_EQ(r.Apurado.fieldByName("operador").asString(), "ANA");
        // A click on a title sorts by it; with no filter, every closing is listed.
        QHeaderView* titulos = r.DbgApurado->horizontalHeader();
        const int operadorCol = 2;
        QTest::mouseClick(
            titulos->viewport(), Qt::LeftButton, {},
            QPoint(titulos->sectionViewportPosition(operadorCol) + titulos->sectionSize(operadorCol) / 2,
                   titulos->height() / 2));
        ASSERT_EQ(r.DbgApurado->model()->rowCount(), 2);
        EXPECT_EQ(r.DbgApurado->model()->index(1, operadorCol).data().toString(), "BIA");
        // The titles in the shop's colours, the sorted one green; back to the unsupervised list,
        // the date's.
        const auto cores = [&](int verde) {
            for (int c = 0; c < r.DbgApurado->model()->columnCount(); ++c) {
                SCOPED_TRACE(c);
                EXPECT_EQ(r.DbgApurado->titulo(c).cor,
                          c == verde ? QColor(0, 128, 0) : EstadoVariaveis().CorSolida);
            }
            for (int c = 0; c < r.DbgApuradoDet->model()->columnCount(); ++c)
                if (!r.DbgApuradoDet->isColumnHidden(c)) {
                    EXPECT_EQ(r.DbgApuradoDet->titulo(c).cor, EstadoVariaveis().CorSolida) << c;
                }
        };
        cores(operadorCol);
        r.CancelaFiltro->click();
        cores(3);
        // Deleting a line asks first.
        r.DbgApuradoDet->setCurrentIndex(r.DbgApuradoDet->model()->index(0, 0)); // CARTAO
        mensagens->answer("SIM");
        QTest::keyClick(&r, Qt::Key_E, Qt::AltModifier);
        EXPECT_TRUE(mensagens->saw("CHEFE, Deseja Excluir este Registro ?"));
        EXPECT_EQ(r.DbgApuradoDet->model()->rowCount(), 1);
        // The supervisor's note, saved with Alt+S.
        r.DbObs->setFocus();
        QTest::keyClicks(r.DbObs, "conferido com a gaveta");
        QTest::keyClick(&r, Qt::Key_S, Qt::AltModifier);
        r.BtSaida->click();
    });
    AbrirJanela("TCxFechaCaixaSupervidor", {});
    EXPECT_EQ(db->value("select group_concat(formapagamento) from apuradodet"), "DINHEIRO");
    EXPECT_EQ(db->value("select observacao from apurado where operador='ANA'"), "conferido com a gaveta");
    // Without the right the command is greyed.
    EstadoVariaveis().ListaDireitos.clear();
    dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
        EXPECT_FALSE(r.BtExcluir->isEnabled());
        r.BtSaida->click();
    });
    AbrirJanela("TCxFechaCaixaSupervidor", {});
}

// The payment form of a cash in comes from the shared list of the shop's forms, "TROCA" and the
// withdrawals' forms left out, and the choice moves on to the purpose; a form typed that the shop
// does not have is refused and nothing is written.
TEST_F(RevisaoFechamentoTest, EntradaEscolheAFormaNaLista)
{
    db->exec("delete from formapag");
    db->exec("insert into formapag (descricao) values ('DINHEIRO'),('TROCA'),('SANGRIA CAIXA'),('CARTAO')");
    dialogos.whenOpened<TCaixaGeralEntradaDinheiro>([&](TCaixaGeralEntradaDinheiro& w) {
        ativar(w);
        w.FormaReceber->setFocus();
        ASSERT_TRUE(F3ComboSql);
        QStringList oferecidas;
        for (int i = 1; i <= F3ComboSql->Query.recordCount(); ++i) {
            F3ComboSql->Query.setRecNo(i);
            oferecidas << F3ComboSql->Query.fieldByName("descricao").asString();
        }
        oferecidas.sort();
        EXPECT_EQ(oferecidas, (QStringList{"CARTAO", "DINHEIRO"}));
        QTest::keyClicks(F3ComboSql->EditF2, "CART");
        QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
        EXPECT_EQ(w.FormaReceber->text(), "CARTAO");
        EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));
        EXPECT_EQ(w.focusWidget(), w.FinalidadeReceber);
        w.ValorReceber->setText("5,00");
        w.FinalidadeReceber->setText("TROCO INICIAL");
        // The form typed over the choice, then confirmed as the clerk does from the purpose.
        const auto tentar = [&](const QString& forma) {
            w.FormaReceber->setText(forma);
            ativar(w);
            w.FinalidadeReceber->setFocus();
            QTest::keyClick(w.FinalidadeReceber, Qt::Key_Return);
        };
        tentar("CARTAOO");
        EXPECT_TRUE(
            mensagens->saw("ANA, a forma de pagamento [CARTAOO] não está cadastrada, escolha uma da lista."));
        if (F3ComboSql) // the refusal put the cursor back on the form, which opened the list
            F3ComboSql->close();
        tentar("TROCA");
        EXPECT_TRUE(mensagens->saw("ANA, a forma de pagamento [TROCA] não está cadastrada"));
        if (F3ComboSql)
            F3ComboSql->close();
        mensagens->answer("SIM");
        tentar("CARTAO");
    });
    AbrirJanela("TCaixaGeralEntradaDinheiro", {});
    EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));
    EXPECT_EQ(
        db->value("select group_concat(concat_ws('|',formapagamento,vendedor,round(valor,2))) from caixa"),
        "( + ) TROCO INICIAL|CARTAO|5.00");
}

// The movement editor's filter panel: "Filtro" opens it on the company, its "Filtro" applies the
// typed fields over the whole of `caixa` (the history shown or not) and shows the active-filter
// button; "Cancelar" drops the filter and lists everything, "CV(" documents included.
TEST_F(RevisaoFechamentoTest, EditorDoMovimentoFiltraPeloPainel)
{
    tabelas({"caixahst"});
    linha("DINHEIRO", 10, {}, "09:00:00", "ANA", "a0", "LOJA", "VN-1");
    linha("DINHEIRO", 20, {}, "09:00:00", "ANA", "a0", "LOJA", "CV(7)");
    linha("( - ) PAGAMENTO", -5, "DINHEIRO", "10:00:00", "BIA", "a1", "LOJA", "D1");
    EstadoVariaveis().ListaDireitos = {"caixaeditacaixa"};
    dialogos.whenOpened<TApuracaoCaixa>([&](TApuracaoCaixa& w) {
        ativar(w);
        EXPECT_EQ(w.Caixa.recordCount(), 2);
        // Even rows light blue (the colour 16773087, BGR 0xFFEFDF); the record number, which takes
        // no typing, silver.
        const QAbstractItemModel* m = w.Grid1->model();
        EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xDF, 0xEF, 0xFF));
        EXPECT_EQ(m->data(m->index(0, m->columnCount() - 1), Qt::BackgroundRole).value<QColor>(),
                  QColor(0xC0, 0xC0, 0xC0));
        // The focused cell is painted yellow, whatever its row's colour.
        w.Grid1->setFocus();
        for (int linhaGrade : {0, 1}) {
            SCOPED_TRACE(linhaGrade);
            const QModelIndex celula = m->index(linhaGrade, 1);
            w.Grid1->setCurrentIndex(celula);
            const QRect area = w.Grid1->visualRect(celula);
            const QImage imagem = w.Grid1->viewport()->grab().toImage();
            // The style blends its focus frame in a little: yellow to within a few steps.
            const QColor cor = imagem.pixelColor(area.right() - 4, area.center().y());
            EXPECT_TRUE(cor.red() >= 0xF0 && cor.green() >= 0xF0 && cor.blue() <= 0x30)
                << cor.name().toStdString();
        }
        // Small print, titles maroon with white text; a title clicked for the order stands out
        // green, and the next list's titles are all maroon again.
        EXPECT_EQ(w.Grid1->font().pointSize(), 7);
        EXPECT_EQ(w.Grid1->horizontalHeader()->font().pointSize(), 7);
        const auto titulos = [&](int verde) {
            for (int c = 0; c < m->columnCount(); ++c) {
                SCOPED_TRACE(c);
                EXPECT_EQ(w.Grid1->titulo(c).cor, c == verde ? QColor(0, 128, 0) : QColor(128, 0, 0));
                EXPECT_EQ(w.Grid1->titulo(c).corFonte, QColor(Qt::white));
            }
        };
        titulos(-1);
        emit w.Grid1->horizontalHeader()->sectionClicked(5);
        EXPECT_EQ(w.Caixa.recordCount(), 3);
        titulos(5);
        w.Historico->click();
        titulos(-1);
        EXPECT_EQ(w.Caixa.recordCount(), 0);
        EXPECT_TRUE(w.Grid1->styleSheet().contains("silver"));
        EXPECT_TRUE(w.FiltroOff->isVisible());
        w.FiltroOff->click();
        ASSERT_TRUE(w.PnFiltro->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.FtEmpresa);
        QTest::keyClicks(w.FtOperador, "BI");
        QTest::keyClicks(w.FtNumeroCaixa, "a1");
        w.SigaFiltro->click();
        EXPECT_FALSE(w.PnFiltro->isVisible());
        EXPECT_EQ(w.Caixa.recordCount(), 1); // from `caixa`, though the history was shown
        EXPECT_EQ(w.windowTitle(), "Movimento de Caixa - 1 Itens");
        EXPECT_TRUE(w.FiltroOn->isVisible());
        EXPECT_FALSE(w.FiltroOff->isVisible());
        // A date whose day is 00 is no condition.
        w.FiltroOn->click();
        w.FtOperador->clear();
        w.FtNumeroCaixa->clear();
        w.FtDataEmissao->setText("00/12/2026");
        w.SigaFiltro->click();
        EXPECT_EQ(w.Caixa.recordCount(), 3);
        EXPECT_TRUE(w.FiltroOff->isVisible());
        w.FiltroOff->click();
        QTest::keyClicks(w.FtDocumento, "VN");
        w.SigaFiltro->click();
        EXPECT_EQ(w.Caixa.recordCount(), 1);
        w.FiltroOn->click();
        w.CancelaFiltro->click();
        EXPECT_EQ(w.Caixa.recordCount(), 3);
        EXPECT_TRUE(w.FiltroOff->isVisible());
        w.Sair->click();
    });
    AbrirJanela("TApuracaoCaixa", {});
}

// A sort by a title lists `caixa`, even from the history: a deletion then takes that row, never
// the history row that shares its recno.
TEST_F(RevisaoFechamentoTest, EditorDoMovimentoOrdenadoNoHistoricoExcluiDoAtual)
{
    tabelas({"caixahst"});
    linha("DINHEIRO", 10, {}, "09:00:00", "ANA", "a0", "LOJA", "VN-1");
    const QString recno = db->value("select recno from caixa where documento='VN-1'");
    db->exec("insert into caixahst (recno,Empresa,Documento,FormaPagamento,Valor) values (" + recno +
             ",'LOJA','H1','DINHEIRO',99)");
    EstadoVariaveis().ListaDireitos = {"caixaeditacaixa", "caixaeditaexcluir"};
    NomeTabelaLog = NomeTabelaLogDe(hoje);
    CriarTabelaLog(NomeTabelaLog);
    dialogos.whenOpened<TApuracaoCaixa>([&](TApuracaoCaixa& w) {
        w.Historico->click();
        ASSERT_EQ(w.Caixa.recordCount(), 1);
        EXPECT_EQ(w.Caixa.fieldByName("documento").asString(), "H1");
        w.Ordenar("documento");
        ASSERT_EQ(w.Caixa.recordCount(), 1);
        EXPECT_EQ(w.Caixa.fieldByName("documento").asString(), "VN-1");
        mensagens->answer("SIM");
        w.ExcluirClick();
        EXPECT_EQ(w.Caixa.recordCount(), 0);
        w.Sair->click();
    });
    AbrirJanela("TApuracaoCaixa", {});
    EXPECT_EQ(count("select count(*) from caixa where documento='VN-1'"), 0);
    EXPECT_EQ(count("select count(*) from caixahst where documento='H1'"), 1);
}

// A shop that registered its own cash-desk layout (active, titled as the machine's cash-desk
// paper) has the reprint go through it; the window is back to normal for the next number.
TEST_F(RevisaoFechamentoTest, ReimpressaoPeloLayoutDoCaixa)
{
    tabelas({"impressaotipo"});
    db->exec("delete from impressaotipo");
    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('Caixa','CUPOM DA LOJA','cupomdaloja.fr3','S'),('Caixa','CUPOM VELHO','cupomvelho.fr3','N')");
    db->exec("insert into venda (empresa,numero,cliente) values ('LOJA','VN-00000007/a0','JOSE')");
    EstadoVariaveis().ListaDireitos = {"caixaliberareimpressao"};
    Settings().set("CaixaPapel", "CUPOM DA LOJA");
    dialogos.whenOpened<TCxReimprimirVenda>([&](TCxReimprimirVenda& w) {
        w.NumVenda->setText("00000007/a0");
        mensagens->answer("SIM");
        w.BtSiga->click();
        EXPECT_FALSE(w.windowState() & Qt::WindowMinimized);
        w.BtSair->click();
    });
    AbrirJanela("TCxReimprimirVenda", {});
    // The registered layout was asked for by name (its template is not installed in this test).
    EXPECT_TRUE(mensagens->saw("o modelo de impressão [cupomdaloja.fr3]"));
    // An inactive one is never taken.
    Settings().set("CaixaPapel", "CUPOM VELHO");
    mensagens->shown.clear();
    dialogos.whenOpened<TCxReimprimirVenda>([&](TCxReimprimirVenda& w) {
        w.NumVenda->setText("00000007/a0");
        mensagens->answer("SIM");
        w.BtSiga->click();
        w.BtSair->click();
    });
    AbrirJanela("TCxReimprimirVenda", {});
    EXPECT_FALSE(mensagens->saw("cupomvelho"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TPreImprimeNovo*>(w))
            delete w;
    Settings().set("CaixaPapel", QString());
}

// The shift window: Enter walks its fields and never runs the closing; the bounds are greyed
// without their rights; a shift without entries leaves the cursor on the date.
TEST_F(RevisaoFechamentoTest, JanelaDoTurnoAndaComEnter)
{
    EstadoVariaveis().ListaDireitos = {"fechamendocaixausuariofim"};
    dialogos.whenOpened<TCxFechaCaixaOperador>([&](TCxFechaCaixaOperador& w) {
        ativar(w);
        EXPECT_FALSE(w.FechamentoInicio->isEnabled());
        EXPECT_TRUE(w.FechamentoFim->isEnabled());
        w.FechamentoCaixa->setFocus();
        QTest::keyClick(w.FechamentoCaixa, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), w.FechamentoCaixa);
        EXPECT_TRUE(mensagens->shown.empty());
        w.FechamentoOperador->setFocus();
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(
            mensagens->saw("ANA, não existem lançamentos para as especificações definidas verifique !!!"));
        EXPECT_EQ(w.focusWidget(), w.FechamentoData);
        w.BtSangriaSaida->click();
    });
    AbrirJanela("TCxFechaCaixaOperador", {});
    EXPECT_EQ(count("select count(*) from apurado"), 0);
}

// The shift's fields are painted light yellow while typed in and back on leaving, as every form's;
// Enter on the run button walks on and does not run the closing.
TEST_F(RevisaoFechamentoTest, CamposDoTurnoPintadosAoDigitar)
{
    EstadoVariaveis().ListaDireitos = {"fechamendocaixausuarioinicio", "fechamendocaixausuariofim"};
    dialogos.whenOpened<TCxFechaCaixaOperador>([&](TCxFechaCaixaOperador& w) {
        ativar(w);
        for (QWidget* campo : std::initializer_list<QWidget*>{w.FechamentoData, w.FechamentoCaixa,
                                                              w.FechamentoInicio, w.FechamentoFim,
                                                              w.FechamentoOperador}) {
            SCOPED_TRACE(campo->objectName().toStdString());
            const auto [dentro, fora] = CoresDoFoco(campo);
            EXPECT_EQ(dentro, CorEntrada);
            EXPECT_NE(fora, CorEntrada);
        }
        w.BtSangriaSiga->setFocus();
        QTest::keyClick(w.BtSangriaSiga, Qt::Key_Return);
        EXPECT_TRUE(mensagens->shown.empty());
        EXPECT_TRUE(w.isVisible());
        w.BtSangriaSaida->click();
    });
    AbrirJanela("TCxFechaCaixaOperador", {});
    EXPECT_EQ(count("select count(*) from apurado"), 0);
}

// The gauge follows the shift's entries one by one as the closing groups them, and is back at
// zero when the review opens.
TEST_F(RevisaoFechamentoTest, MedidorAcompanhaOsLancamentosDoTurno)
{
    linha("DINHEIRO", 50, {}, "09:00:00");
    linha("CARTAO", 20, {}, "09:10:00");
    linha("( - ) PAGAMENTO", -20, "DINHEIRO", "09:30:00");
    QList<int> passos;
    int aoRevisar = -1;
    dialogos.whenOpened<TCxFechaCaixaOperador>([&](TCxFechaCaixaOperador& w) {
        QObject::connect(w.GFechamento, &QProgressBar::valueChanged, [&](int v) { passos << v; });
        w.FechamentoInicio->setDateTime(em("08:00"));
        w.FechamentoFim->setDateTime(em("10:00"));
        dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
            aoRevisar = w.GFechamento->value();
            EXPECT_EQ(w.GFechamento->maximum(), 3);
            r.BtSaida->click();
        });
        w.BtSangriaSiga->click();
    });
    AbrirJanela("TCxFechaCaixaOperador", {});
    EXPECT_EQ(passos, (QList<int>{1, 2, 3, 0}));
    EXPECT_EQ(aoRevisar, 0);
}

// In the cash-out window Enter walks the fields and confirms only from the purpose.
TEST_F(RevisaoFechamentoTest, RetiradaAndaComEnterEConfirmaNaFinalidade)
{
    dialogos.whenOpened<TCaixaGeralSaidaDinheiro>([&](TCaixaGeralSaidaDinheiro& w) {
        ativar(w);
        w.ValorRetirada->setFocus();
        w.ValorRetirada->setText("10,00");
        QTest::keyClick(w.ValorRetirada, Qt::Key_Return);
        EXPECT_TRUE(mensagens->shown.empty());
        if (F3ComboSql) // the form's list opened as the cursor reached it
            F3ComboSql->close();
        ativar(w);
        w.EdCaixa->setFocus();
        QTest::keyClick(w.EdCaixa, Qt::Key_Return);
        EXPECT_TRUE(mensagens->shown.empty());
        EXPECT_TRUE(w.isVisible());
        w.FinalidadeRetirada->setText("TROCO");
        w.FinalidadeRetirada->setFocus();
        QTest::keyClick(w.FinalidadeRetirada, Qt::Key_Return);
        EXPECT_TRUE(mensagens->saw("ANA, você deve especificar qual a Forma de Pagamento da Retirada."));
        if (F3ComboSql)
            F3ComboSql->close();
        w.BtSair->click();
    });
    AbrirJanela("TCaixaGeralSaidaDinheiro", {});
    EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));
    EXPECT_EQ(count("select count(*) from caixa"), 0);
}

// The windows open on their amount, selected: typed at once, before the window is ever entered,
// it replaces the "0,00"; a withdrawal of nothing is said so and the window stays on its amount.
TEST_F(RevisaoFechamentoTest, JanelaAbreNoValorEAvisaRetiradaZerada)
{
    linha("DINHEIRO", 100, {}, "09:00:00");
    dialogos.whenOpened<TCaixaGeralSaidaDinheiro>([&](TCaixaGeralSaidaDinheiro& w) {
        EXPECT_EQ(w.focusWidget(), w.ValorRetirada);
        w.FormaRetirada->setText("DINHEIRO");
        w.FinalidadeRetirada->setText("SANGRIA");
        w.BtSiga->click();
        EXPECT_TRUE(mensagens->saw("ANA, o valor da retirada está zerado. Informe o valor a retirar."));
        EXPECT_TRUE(w.isVisible());
        QTest::keyClicks(w.ValorRetirada, "10,00");
        EXPECT_EQ(w.ValorRetirada->text(), "10,00");
        mensagens->answer("SIM");
        w.BtSiga->click();
    });
    AbrirJanela("TCaixaGeralSaidaDinheiro", {});
    dialogos.whenOpened<TCaixaGeralEntradaDinheiro>([&](TCaixaGeralEntradaDinheiro& w) {
        QTest::keyClicks(w.ValorReceber, "5,5");
        EXPECT_EQ(w.ValorReceber->text(), "5,5");
        w.BtSaida->click();
    });
    AbrirJanela("TCaixaGeralEntradaDinheiro", {});
    EXPECT_EQ(db->value("select group_concat(concat_ws(':',FormaPagamento,round(valor,2)) order by recno) "
                        "from caixa where recno>1"),
              "( - ) SANGRIA:-10.00");
}

// A withdrawal and then a cash in in "DINHEIRO", each amount typed by `digitar` into its field
// entered for `razao`, the field then reading `visto`; the rows booked, "form:value" in order.
QStringList RevisaoFechamentoTest::lancarDigitando(Qt::FocusReason razao,
                                                   const std::function<void(QLineEdit*)>& digitarSaida,
                                                   const QString& vistoSaida,
                                                   const std::function<void(QLineEdit*)>& digitarEntrada,
                                                   const QString& vistoEntrada, const QString& finalidade)
{
    dialogos.whenOpened<TCaixaGeralSaidaDinheiro>([&](TCaixaGeralSaidaDinheiro& w) {
        ativar(w);
        w.ValorRetirada->setFocus(Qt::OtherFocusReason);
        digitarSaida(w.ValorRetirada);
        EXPECT_EQ(w.ValorRetirada->text(), vistoSaida);
        w.FormaRetirada->setText("DINHEIRO");
        w.FinalidadeRetirada->setText("SANGRIA");
        mensagens->answer("SIM");
        w.BtSiga->click();
    });
    AbrirJanela("TCaixaGeralSaidaDinheiro", {});
    dialogos.whenOpened<TCaixaGeralEntradaDinheiro>([&](TCaixaGeralEntradaDinheiro& w) {
        ativar(w);
        w.ValorReceber->setFocus(razao);
        digitarEntrada(w.ValorReceber);
        EXPECT_EQ(w.ValorReceber->text(), vistoEntrada);
        w.FormaReceber->setText("DINHEIRO");
        w.FinalidadeReceber->setText(finalidade);
        mensagens->answer("SIM");
        w.BtSiga->click();
    });
    AbrirJanela("TCaixaGeralEntradaDinheiro", {});
    return db
        ->value("select group_concat(concat_ws(':',FormaPagamento,round(valor,2)) order by recno) "
                "from caixa where recno>1")
        .split(',');
}

// A refused cash in or cash out puts the cursor on the field its message names; a cash in not
// confirmed goes back to its amount. Nothing is booked.
TEST_F(RevisaoFechamentoTest, RecusaVoltaAoCampoQueAMensagemNomeia)
{
    linha("DINHEIRO", 20, {}, "09:00:00");
    dialogos.whenOpened<TCaixaGeralEntradaDinheiro>([&](TCaixaGeralEntradaDinheiro& w) {
        ativar(w);
        w.ValorReceber->setText("5,00");
        w.FinalidadeReceber->setText("TROCO");
        w.BtSiga->click();
        EXPECT_TRUE(mensagens->saw("ANA, você deve especificar qual a forma do Recebimento."));
        EXPECT_EQ(w.focusWidget(), w.FormaReceber);
        if (F3ComboSql) // the form's list opens as the cursor reaches its field
            F3ComboSql->close();
        ativar(w);
        w.FormaReceber->setText("DINHEIRO");
        w.FinalidadeReceber->setText(" ");
        w.ValorReceber->setFocus();
        w.BtSiga->click();
        EXPECT_TRUE(mensagens->saw("ANA, você deve especificar qual a finalidade do Recebimento."));
        EXPECT_EQ(w.focusWidget(), w.FinalidadeReceber);
        w.FinalidadeReceber->setText("TROCO");
        mensagens->answer("NAO");
        w.BtSiga->click();
        EXPECT_TRUE(mensagens->saw("ANA, Confirma Recebimento de (5,00) Finalidade (TROCO) ?"));
        EXPECT_EQ(w.focusWidget(), w.ValorReceber);
        EXPECT_TRUE(w.isVisible());
        w.BtSaida->click();
    });
    AbrirJanela("TCaixaGeralEntradaDinheiro", {});
    dialogos.whenOpened<TCaixaGeralSaidaDinheiro>([&](TCaixaGeralSaidaDinheiro& w) {
        ativar(w);
        w.ValorRetirada->setText("30,00");
        w.FormaRetirada->setText("DINHEIRO");
        w.BtSiga->click();
        EXPECT_TRUE(mensagens->saw("ANA, você deve especificar qual a finalidade da Retirada."));
        EXPECT_EQ(w.focusWidget(), w.FinalidadeRetirada);
        w.FinalidadeRetirada->setText("PAGAMENTO");
        w.BtSiga->click();
        EXPECT_TRUE(mensagens->saw("que é de [20,00]"));
        EXPECT_EQ(w.focusWidget(), w.ValorRetirada);
        EXPECT_EQ(w.ValorRetirada->selectedText(), "30,00");
        EXPECT_TRUE(w.isVisible());
        w.BtSair->click();
    });
    AbrirJanela("TCaixaGeralSaidaDinheiro", {});
    EXPECT_TRUE(QTest::qWaitFor([] { return F3ComboSql.isNull(); }, 2000));
    EXPECT_EQ(count("select count(*) from caixa"), 1);
}

// The amount of a cash in or out takes "." (the numeric keypad's decimal key included) as the
// decimal comma: "10.50" books 10,50, never 1050,00.
TEST_F(RevisaoFechamentoTest, PontoNoValorEAVirgulaDecimal)
{
    linha("DINHEIRO", 100, {}, "09:00:00");
    const auto teclado = [](QLineEdit* e) {
        QTest::keyClicks(e, "10");
        QTest::keyClick(e, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(e, "50");
    };
    EXPECT_EQ(lancarDigitando(
                  Qt::OtherFocusReason, teclado, "10,50", [](QLineEdit* e) { QTest::keyClicks(e, "5.25"); },
                  "5,25", "TROCO P. CAIXA"),
              (QStringList{"( - ) SANGRIA:-10.50", "( + ) TROCO P. CAIXA:5.25"}));
}

// The amount fields start at "0,00": what the clerk types on entering one replaces it, in the
// withdrawal and in the cash in, and the amount typed is the one booked.
TEST_F(RevisaoFechamentoTest, ValorDigitadoAoEntrarSubstituiOZero)
{
    linha("DINHEIRO", 100, {}, "09:00:00");
    EXPECT_EQ(lancarDigitando(
                  Qt::MouseFocusReason, [](QLineEdit* e) { QTest::keyClicks(e, "10,00"); }, "10,00",
                  [](QLineEdit* e) { QTest::keyClicks(e, "5,5"); }, "5,5", "REFORCO"),
              (QStringList{"( - ) SANGRIA:-10.00", "( + ) REFORCO:5.50"}));
}

// The cash desk's NFC-e of a posted sale reads its consumer from this machine's checkout record,
// which holds the consumer of the sale the checkout has in hand: the note takes the consumer asked
// at the prompt (none when "Solicitar CPF" is unticked), and the record is the checkout's sale's
// again afterwards, whether the note was issued or declined.
TEST_F(TelasTillTest, NfceDoCaixaLevaSoOConsumidorPedidoParaANota)
{
    tabelas({"cfbalcaoa0"});
    db->exec("insert into venda (empresa,numero,cliente,modelo,natureza) values "
             "('LOJA','VN-00000001/a0','JOSE','65','5929')");
    Settings().set("CaixaCfopNfcecab", QString("5929"));
    QStringList naEmissao;
    InstalarEmissorNfceMovimento([&](const QString&, const QString&, const QString&) {
        naEmissao << db->value("select concat_ws('|',cpf,cliente) from cfbalcaoa0");
    });
    struct Caso
    {
        bool pedeCpf;
        const char* resposta;
        const char* naNota; // the record as the issue read it; empty: not issued
    };
    const Caso casos[] = {
        {true, "SIM", "11144477735|MARIA"},
        {false, "SIM", "|ANA"},
        {true, "NAO", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta + std::string(c.pedeCpf ? " pedindo o CPF" : ""));
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (cliente,cpf,endereco) values ('ANA','52998224725','RUA A')");
        naEmissao.clear();
        TCxNotaFiscal w;
        w.NumVenda->setText("VN-00000001/a0");
        w.CkSolicitarCpf->setChecked(c.pedeCpf);
        if (c.pedeCpf)
            dialogos.whenOpened<TCaixaGeralNotaPaulista>([](TCaixaGeralNotaPaulista& p) {
                EXPECT_EQ(p.DbNome->text(), "JOSE");
                QTest::keyClicks(p.DbCpf, "111.444.777-35");
                QTest::keyClick(p.DbCpf, Qt::Key_Return);
                p.DbNome->selectAll();
                QTest::keyClicks(p.DbNome, "MARIA");
                QTest::keyClick(p.DbNome, Qt::Key_Return);
            });
        mensagens->answer(c.resposta);
        w.BtSigaClick();
        EXPECT_EQ(naEmissao, *c.naNota ? QStringList{c.naNota} : QStringList{});
        EXPECT_EQ(db->value("select concat_ws('|',cpf,cliente,endereco) from cfbalcaoa0"),
                  "52998224725|ANA|RUA A");
    }
    InstalarEmissorNfceMovimento({});
    ClienteAtual.clear();
}

// The NFC-e prompt's number is the full document number: the clerk types the kind, the digits and
// the till, and the dash and slash fall into place; an empty field takes the last number this
// workstation generated, a number already there stays. The number issued is the one shown.
TEST_F(TelasTillTest, NfceDoCaixaNumeroComAMascaraDoDocumento)
{
    tabelas({"cfbalcaoa0"});
    db->exec("insert into venda (empresa,numero,cliente,modelo,natureza) values "
             "('LOJA','VN-00000005/a0','JOSE','65','5929'),('LOJA','VN-00000012/a0','ANA','65','5929')");
    db->exec("insert into os (empresa,numero,cliente,modelo,natureza) values "
             "('LOJA','DAV0000000001/a0','RUI','65','5929')");
    Settings().set("CaixaCfopNfcecab", QString("5929"));
    QStringList emitidas;
    InstalarEmissorNfceMovimento([&](const QString& numero, const QString&, const QString& tabela) {
        emitidas << numero + " " + tabela;
    });
    NumeroDocumentoGerado = "VN-00000012/a0";
    struct Caso
    {
        const char* antes;    // in the field when the prompt opens
        const char* digitado; // typed over it; empty: nothing typed
        const char* mostrado; // the field's text on Enter
        const char* tabela;   // where it is issued from
    };
    const Caso casos[] = {
        {"", "", "VN-00000012/a0", "venda"},
        {"VN-00000005/a0", "", "VN-00000005/a0", "venda"},
        {"", "VN00000005a0", "VN-00000005/a0", "venda"},
        {"", "VN00000005a0XYZ", "VN-00000005/a0", "venda"},
        // A DAV quote handed in keeps its longer number whole.
        {"DAV0000000001/a0", "", "DAV0000000001/a0", "os"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " + " + c.digitado);
        emitidas.clear();
        TCxNotaFiscal w;
        w.DefinirNumero(c.antes);
        w.CkSolicitarCpf->setChecked(false);
        dialogos.whenOpened<TCxNotaFiscal>([&](TCxNotaFiscal& p) {
            if (*c.digitado) {
                p.NumVenda->selectAll();
                p.NumVenda->setCursorPosition(0);
                QTest::keyClicks(p.NumVenda, c.digitado);
            }
            EXPECT_EQ(p.NumVenda->text(), c.mostrado);
            mensagens->answer("SIM");
            QTest::keyClick(p.NumVenda, Qt::Key_Return);
            p.ImSaida->click();
        });
        w.Executar();
        EXPECT_EQ(emitidas, QStringList{c.mostrado + QString(" ") + c.tabela});
    }
    InstalarEmissorNfceMovimento({});
    NumeroDocumentoGerado.clear();
}
