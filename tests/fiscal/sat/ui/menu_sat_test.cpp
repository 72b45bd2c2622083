// The SAT screen's device menu on the emulator: rights, a device that cannot start, the
// activation-code change (the settings file and the activity log), the cancellation panel and
// the status text.
#include "sat_fixture.h"

#include "core/db/activity_log.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/sat/support/emulador.h"
#include "fiscal/sat/ui/form_sat_cfe.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/screen_helpers.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <tuple>

namespace {

class MenuSatTest : public SatTest
{
protected:
    void SetUp() override
    {
        SatTest::SetUp();
        if (IsSkipped())
            return;
        EmpresaUsuario = "LOJA";
        EstadoVariaveis().ListaDireitos = {"cfesatreimprimir", "cfesattrocacodigo", "cfesatbloquear",
                                           "cfesatconfigurar"};
        tela = new TFormSatCFe;
        tela->Emissao.ArquivoConfig = arquivoConfig();
        tela->MostrarMenuSat("LOJA");
    }
    void TearDown() override
    {
        if (tela)
            tela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SatTest::TearDown();
    }
    QPushButton* botao(const char* nome) { return tela->PnMenu->findChild<QPushButton*>(nome); }
    QString logDoMes(const QString& operacao)
    {
        return value("select group_concat(detalhe) from " + NomeTabelaLogDe(DataHoje()) +
                     " where operacao=" + ColocarAspas(operacao));
    }
    EmuladorSat emulador;
    QPointer<TFormSatCFe> tela;
};

} // namespace

TEST_F(MenuSatTest, BotoesSeguemOsDireitos)
{
    EXPECT_EQ(tela->windowTitle(), "Menu Sat");
    // The window takes the menu's size, in the middle of the screen.
    EXPECT_EQ(tela->size(), tela->PnMenu->sizeHint().expandedTo(tela->minimumSizeHint()));
    ASSERT_NE(tela->screen(), nullptr);
    EXPECT_LE((tela->geometry().center() - tela->screen()->availableGeometry().center()).manhattanLength(),
              2);
    EXPECT_FALSE(botao("BtCancelarVenda")->isEnabled());
    EXPECT_FALSE(botao("BtDesbloquearSat")->isEnabled());
    EXPECT_TRUE(botao("BtBloquearSat")->isEnabled());
    EXPECT_TRUE(botao("BtReimprimirResumido")->isEnabled());
    for (const char* sempre : {"BtStatusOperacional", "BtConsultarSat", "BtExtrairLogs", "BtConsultarSessao"})
        EXPECT_TRUE(botao(sempre)->isEnabled()) << sempre;

    // "Configurações SAT": the settings page in a window of its size (as far as the screen
    // allows), centred.
    botao("BtConfiguracoesSat")->click();
    EXPECT_EQ(tela->Paineis->currentWidget(), tela->PnConfiguracao);
    EXPECT_EQ(tela->windowTitle(), "Configurações Sat");
    const QRect livre = tela->screen()->availableGeometry();
    EXPECT_GE(tela->width(), std::min(tela->PnConfiguracao->sizeHint().width(), livre.width()));
    EXPECT_GE(tela->height(), std::min(tela->PnConfiguracao->sizeHint().height(), livre.height()));
    EXPECT_LE((tela->frameGeometry().center() - livre.center()).manhattanLength(), 1);
}

TEST_F(MenuSatTest, DispositivoQueNaoIniciaNaoChamaNada)
{
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarTexto("SAT", "NomeDLL", pasta.path() + "/nao-existe.so");
    ASSERT_TRUE(ini.Salvar());
    tela->LerConfiguracao("LOJA");
    struct Caso
    {
        const char* botao;
        const char* mensagem;
        const char* titulo;
    } casos[] = {
        {"BtBloquearSat", "SAT não inicializado, verifique!", "SAT BLOQUEAR"},
        {"BtConsultarSat", "Não inicializado com o SAT, verifique!", "CONSULTAR SAT"},
        {"BtStatusOperacional", "Não inicializado com o SAT, verifique!", "STATUS OPERACIONAL"},
    };
    for (const Caso& c : casos) {
        mensagens->shown.clear();
        botao(c.botao)->click();
        EXPECT_TRUE(mensagens->saw(c.mensagem)) << c.botao;
        EXPECT_TRUE(mensagens->saw(c.titulo)) << c.botao;
    }
    EXPECT_TRUE(emulador.UltimaChamada().isEmpty()) << emulador.UltimaChamada().toStdString();
}

// Answered 18000, the new code is saved (encrypted) and the log tells the change without the
// codes; refused, the file keeps the old code.
TEST_F(MenuSatTest, TrocaDoCodigoDeAtivacao)
{
    botao("BtTrocarCodigo")->click();
    EXPECT_EQ(tela->Paineis->currentWidget(), tela->PnCodigo);
    EXPECT_EQ(tela->EdCodigoAtual->text(), "12345678");
    tela->CbTipoCodigo->setCurrentIndex(1);
    tela->CbTipoCodigoChange();
    tela->EdCodigoNovo->setText("87654321");
    tela->BtGravarCodigoClick();
    EXPECT_TRUE(mensagens->saw("Código de Ativação trocado com sucesso!"));
    EXPECT_EQ(LerConfiguracaoSat(arquivoConfig(), "LOJA").CodigoAtivacao, "87654321");
    const QString log = logDoMes("SAT - Troca Código ATVIVAÇÃO");
    EXPECT_TRUE(log.contains("trocado com sucesso")) << log.toStdString();
    EXPECT_FALSE(log.contains("12345678") || log.contains("87654321")) << log.toStdString();
    QFile arquivo(arquivoConfig());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_FALSE(arquivo.readAll().contains("87654321"));

    // The device now refuses the old code as the current one.
    mensagens->shown.clear();
    tela->EdCodigoAtual->setText("12345678");
    tela->EdCodigoNovo->setText("11112222");
    tela->BtGravarCodigoClick();
    EXPECT_TRUE(mensagens->saw("Problema para trocar Código de Ativação verifique!"));
    EXPECT_EQ(LerConfiguracaoSat(arquivoConfig(), "LOJA").CodigoAtivacao, "87654321");
    EXPECT_EQ(tela->EdCodigoAtivacao->text(), "11112222");

    // A missing field stops before the device.
    mensagens->shown.clear();
    tela->EdCodigoNovo->clear();
    tela->BtGravarCodigoClick();
    EXPECT_TRUE(mensagens->saw("Os três campos na tela devem ser preenchidos!"));
}

TEST_F(MenuSatTest, CancelarVendaSemNumeroFicaNoPainel)
{
    EstadoVariaveis().ListaDireitos << "cfesatcancelavenda";
    tela->MostrarMenuSat("LOJA");
    botao("BtCancelarVenda")->click();
    ASSERT_EQ(tela->Paineis->currentWidget(), tela->PnEntrada);
    tela->EdEntrada->clear();
    tela->BtGravarEntradaClick();
    EXPECT_TRUE(mensagens->saw("Informe o número válido para realizar o cancelamento !"));
    EXPECT_EQ(tela->Paineis->currentWidget(), tela->PnEntrada);
    EXPECT_TRUE(emulador.UltimaChamada().isEmpty());

    // A number without a CF-e: the screen's notice after the rule's.
    tela->EdEntrada->setText("VN-404");
    tela->BtGravarEntradaClick();
    EXPECT_TRUE(mensagens->saw("Não foi possível realizar o cancelamento verifique!"));
    EXPECT_EQ(tela->Paineis->currentWidget(), tela->PnMenu);
}

TEST_F(MenuSatTest, StatusOperacionalEmDezessseteLinhas)
{
    botao("BtStatusOperacional")->click();
    ASSERT_TRUE(mensagens->saw("STATUS OPERACIONAL"));
    const QString texto = mensagens->last().text;
    const QStringList linhas = texto.split("\r\n");
    ASSERT_EQ(linhas.size(), 17) << texto.toStdString();
    EXPECT_TRUE(linhas.first().startsWith("NSERIE.........: "));
    EXPECT_TRUE(linhas.last().startsWith("ESTADO_OPERACAO: "));
    EXPECT_TRUE(linhas[12].startsWith("DH_CFe.........: "));
    EXPECT_TRUE(linhas[13].startsWith("DH_ULTIMA......: "));
}

// A sale whose CF-e failed (the device refused it, or its build stopped before any XML) is listed
// by "Vendas sem CF-e" and sent again from there; an authorised, an NFC-e and another
// workstation's sale are not listed.
TEST_F(MenuSatTest, VendasSemCFeListadasEEnviadasDeNovo)
{
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarTexto("PosPrinter", "Porta", pasta.path() + "/bobina.prn");
    ASSERT_TRUE(ini.Salvar());
    // The screen refreshes the items' taxes from the product registry before each build.
    tabelas({"tributo"});
    for (const char* numero : {"VN1", "VN2", "VN3", "VN4", "VN5"})
        venda(numero, 1);
    db->exec("update venda set maquina='a0',tipo='1',data=curdate()");
    db->exec("update venda set maquina='b7' where numero='VN4'");
    db->exec("update venda set modelo='65',nf='000123' where numero='VN5'");
    emulador.Configurar("modo", "recusa");
    EXPECT_FALSE(tela->Emissao.EnviarVendaSat("venda", "LOJA", "VN1"));
    emulador.Configurar("modo", "");
    ASSERT_TRUE(tela->Emissao.EnviarVendaSat("venda", "LOJA", "VN3"));

    botao("BtVendasSemCFe")->click();
    ASSERT_EQ(tela->Paineis->currentWidget(), tela->PnVendasSemCFe);
    EXPECT_EQ(tela->windowTitle(), "Vendas sem CF-e");
    QTableWidget* grade = tela->GradeVendasSemCFe;
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->item(0, 1)->text(), "VN1");
    EXPECT_EQ(grade->item(0, 5)->text(), "Gerado");
    EXPECT_EQ(grade->item(1, 1)->text(), "VN2");
    EXPECT_EQ(grade->item(1, 5)->text(), "");

    // None marked: every listed sale, once confirmed.
    mensagens->shown.clear();
    mensagens->answer("SIM");
    tela->PnVendasSemCFe->findChild<QPushButton*>("BtEnviarVendasSat")->click();
    EXPECT_TRUE(
        mensagens->saw("não foi marcada nenhuma venda, assim irei enviar ao SAT todas as vendas da lista"));
    EXPECT_TRUE(mensagens->saw("ANA, 2 venda(s) enviada(s) ao SAT e autorizada(s)!"));
    EXPECT_EQ(count("select count(*) from danfecfe where xmlautorizado<>''"), 3);
    EXPECT_EQ(value("select modelo from venda where numero='VN2'"), "59");
    EXPECT_EQ(grade->rowCount(), 0);
    EXPECT_TRUE(logDoMes("SAT-VENDA Reenvio").contains("Número [VN1]"));
}

// A panel takes the menu's place at its own size; leaving it puts the window back where and as
// large as the menu was, with the menu's caption.
// Also once the program has fitted the window to a small screen (its settings page is taller than
// one), which keeps the largest page's minimum: each panel still gets a window of its own size.
TEST_F(MenuSatTest, PainelDevolveTamanhoEPosicaoDoMenu)
{
    for (const bool ajustada : {false, true}) {
        SCOPED_TRACE(ajustada ? "fitted to the screen" : "as created");
        if (ajustada)
            CaberNaTela(tela);
        const QRect menu(120, 90, 700, 520);
        tela->setGeometry(menu);
        const QRect antes = tela->geometry();
        struct Caso
        {
            const char* botao;
            const char* saida;
            QWidget* TFormSatCFe::*painel;
        };
        for (const Caso& c : {Caso{"BtReimprimirExtrato", "BtSaidaEntrada", &TFormSatCFe::PnEntrada},
                              Caso{"BtContingencia", "BtSaidaContingencia", &TFormSatCFe::PnContingencia},
                              Caso{"BtVendasSemCFe", "BtSaidaVendasSat", &TFormSatCFe::PnVendasSemCFe}}) {
            SCOPED_TRACE(c.botao);
            botao(c.botao)->click();
            QWidget* painel = (*tela).*(c.painel);
            ASSERT_EQ(tela->Paineis->currentWidget(), painel);
            EXPECT_EQ(tela->size(), painel->sizeHint().expandedTo(tela->minimumSizeHint()));
            painel->findChild<QPushButton*>(c.saida)->click();
            EXPECT_EQ(tela->Paineis->currentWidget(), tela->PnMenu);
            EXPECT_EQ(tela->geometry(), antes);
            EXPECT_EQ(tela->windowTitle(), "Menu Sat");
        }
    }
}

// The sale the device never answered is found from the menu the operator opens afterwards: the
// session query's panel offers that sale's session, and the device's answer stores its CF-e on
// the sale.
TEST_F(MenuSatTest, SessaoDaVendaSemRespostaOferecidaEGravada)
{
    tabelas({"tributo"});
    venda("VN7", 1);
    emulador.Configurar("modo", "mudo");
    tela->Emissao.SAT.TempoLimiteResposta = std::chrono::milliseconds(50);
    EXPECT_FALSE(tela->Emissao.EnviarVendaSat("venda", "LOJA", "VN7"));
    const int sessao = tela->Emissao.SAT.NumeroSessao();
    EXPECT_EQ(tela->Emissao.SemResposta().sessao, sessao);
    EXPECT_TRUE(value("select xmlautorizado from danfecfe where numero='VN7'").isEmpty());
    emulador.Liberar();
    // A later sale refused by the device waits for its CF-e too; the session names the first.
    tela->Emissao.SAT.TempoLimiteResposta = std::chrono::seconds(30);
    venda("VN8", 1);
    emulador.Configurar("modo", "recusa");
    EXPECT_FALSE(tela->Emissao.EnviarVendaSat("venda", "LOJA", "VN8"));
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    tela->MostrarMenuSat("LOJA");
    botao("BtConsultarSessao")->click();
    ASSERT_EQ(tela->Paineis->currentWidget(), tela->PnEntrada);
    EXPECT_EQ(tela->EdEntrada->text(), QString::number(sessao));
    mensagens->answer("SIM");
    tela->PnEntrada->findChild<QPushButton*>("BtGravarEntrada")->click();
    EXPECT_TRUE(mensagens->saw("Deseja gravá-lo na venda [VN7] ?"));
    EXPECT_FALSE(value("select xmlautorizado from danfecfe where numero='VN7'").isEmpty());
    EXPECT_TRUE(value("select xmlautorizado from danfecfe where numero='VN8'").isEmpty());
    EXPECT_EQ(value("select modelo from venda where numero='VN7'"), "59");
    EXPECT_EQ(tela->Emissao.SemResposta().sessao, 0);
    EXPECT_EQ(tela->Paineis->currentWidget(), tela->PnMenu);
}

// The contingency export offers the companies this workstation works with, and its period is
// picked on the calendar its labels pop up.
TEST_F(MenuSatTest, ContingenciaDaEstacaoComPeriodoNoCalendario)
{
    tabelas({"tempempresava0"});
    db->exec("delete from tempempresava0");
    db->exec("insert into empresa (id_empresa,descricao,ativo) values (2,'OUTRA','S')");
    db->exec("insert into tempempresava0 (descricao) values ('LOJA')");
    botao("BtContingencia")->click();
    db->exec("delete from tempempresava0");
    ASSERT_EQ(tela->Paineis->currentWidget(), tela->PnContingencia);
    QStringList empresas;
    for (int i = 0; i < tela->CbEmpresaContingencia->count(); ++i)
        empresas << tela->CbEmpresaContingencia->itemText(i);
    EXPECT_EQ(empresas, QStringList{"LOJA"});
    for (const auto& [rotulo, campo, dia] :
         {std::tuple{tela->LbEmissaoInicio, tela->EdEmissaoInicio, QDate(2025, 3, 1)},
          std::tuple{tela->LbEmissaoFim, tela->EdEmissaoFim, QDate(2025, 3, 31)}}) {
        ASSERT_NE(rotulo, nullptr);
        dialogos.whenOpened<TCalendario>([dia](TCalendario& calendario) {
            calendario.CalendarioData->setSelectedDate(dia);
            QTest::mouseClick(calendario.BtOk, Qt::LeftButton);
        });
        QTest::mouseClick(rotulo, Qt::LeftButton);
        EXPECT_TRUE(campo->text().startsWith(dia.toString("dd/MM/yyyy"))) << campo->text().toStdString();
    }
    tela->PnContingencia->findChild<QPushButton*>("BtSaidaContingencia")->click();
}
