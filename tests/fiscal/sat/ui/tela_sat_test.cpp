#include "sat_fixture.h"

#include "core/business/verificacao_sat_caixa.h"
#include "core/services/janelas_registradas.h"
#include "fiscal/sat/device/integrador.h"
#include "fiscal/sat/support/emulador.h"
#include "fiscal/sat/ui/form_sat_cfe.h"
#include "fiscal/sat/ui/serial_sat_tela.h"
#include "platform/widgets/application.h"
#include "support/fila_captura.h"
#include "support/widgets/cores_foco.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QUrl>

// Records the files the screen hands to the desktop's associated program instead of opening one.
class ProgramaAssociadoTeste : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void abrir(const QUrl& url) { abertos << url.toLocalFile(); }
    QStringList abertos;
};

namespace {

void LiberarJanelasFechadas()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class SerialSatTest : public ZefraTestBase
{
};

TEST_F(SerialSatTest, MostraOsAjustesDaPortaENaoMudaNadaAoCancelar)
{
    TZEDiDevice origem;
    origem.SetPorta("COM2");
    origem.SetBaud(4800);
    origem.SetData(7);
    origem.SetParity(pEven);
    origem.SetStop(s2);
    QString porta = origem.Porta();
    QString parametros = origem.GetParamsString();
    const QString antes = parametros;
    dialogos.whenOpened<TformSatConFigSerial>([](TformSatConFigSerial& d) {
        EXPECT_EQ(d.cmbPortaSerial->currentText(), "COM2");
        EXPECT_EQ(d.cmbBaudRate->currentText(), "4800");
        EXPECT_EQ(d.cmbDataBits->currentText(), "7");
        EXPECT_EQ(d.cmbParity->currentText(), "Even");
        EXPECT_EQ(d.cmbStopBits->currentText(), "2");
        d.cmbBaudRate->setCurrentText("9600");
        d.cmbHandShaking->setCurrentIndex(2); // RTS/CTS
        EXPECT_EQ(d.chHardFlow->isChecked(), d.Device.HardFlow());
        EXPECT_EQ(d.chSoftFlow->isChecked(), d.Device.SoftFlow());
        d.findChild<QPushButton*>("BtCancelar")->click();
    });
    EXPECT_FALSE(EditarPortaSerialSat(nullptr, porta, parametros));
    EXPECT_EQ(porta, "COM2");
    EXPECT_EQ(parametros, antes);

    dialogos.whenOpened<TformSatConFigSerial>([](TformSatConFigSerial& d) {
        d.cmbPortaSerial->setCurrentText("COM5");
        d.cmbBaudRate->setCurrentText("9600");
        d.findChild<QPushButton*>("BtOk")->click();
    });
    EXPECT_TRUE(EditarPortaSerialSat(nullptr, porta, parametros));
    EXPECT_EQ(porta, "COM5");
    TZEDiDevice depois;
    depois.SetParamsString(parametros);
    EXPECT_EQ(depois.Baud(), 9600);
    EXPECT_EQ(depois.Data(), 7);
}

// "OK" without a change hands back the port the list shows: the device's own, or the list's
// first port when the device has none.
TEST_F(SerialSatTest, OkDevolveAPortaMostrada)
{
    const struct
    {
        const char* recebida;
        const char* mostrada;
    } casos[] = {
        {"", "COM1"},
        {"COM3", "COM3"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.recebida);
        QString porta = QString::fromLatin1(k.recebida);
        QString parametros;
        QString mostrada;
        dialogos.whenOpened<TformSatConFigSerial>([&mostrada](TformSatConFigSerial& d) {
            mostrada = d.cmbPortaSerial->currentText();
            d.findChild<QPushButton*>("BtOk")->click();
        });
        EXPECT_TRUE(EditarPortaSerialSat(nullptr, porta, parametros));
        EXPECT_EQ(mostrada, QString::fromLatin1(k.mostrada));
        EXPECT_EQ(porta, mostrada);
    }
}

TEST_F(SerialSatTest, VelocidadeForaDaListaFicaSemSelecao)
{
    TformSatConFigSerial d;
    d.Device.SetBaud(128000);
    d.FormShow();
    EXPECT_EQ(d.cmbBaudRate->currentIndex(), -1);
    d.cmbBaudRate->setEditText("abc");
    EXPECT_ANY_THROW(d.cmbBaudRateChange());
    EXPECT_EQ(d.Device.Baud(), 128000);
}

class TelaSatTest : public SatTest
{
protected:
    void SetUp() override
    {
        SatTest::SetUp();
        if (IsSkipped())
            return;
        // The items' taxes are refreshed from the product registry before the build.
        tabelas({"tributo"});
    }
    void TearDown() override
    {
        LiberarJanelasFechadas();
        InstalarVerificacaoSat(nullptr);
        SatTest::TearDown();
    }
};

TEST_F(TelaSatTest, ConfiguracoesSemArquivoMostramPadroesEGravam)
{
    QFile::remove(arquivoConfig());
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    tela->MostrarConfiguracoes("LOJA");
    EXPECT_EQ(tela->windowTitle(), "Configurações Sat");
    EXPECT_EQ(tela->EdCodigoAtivacao->text(), "");
    EXPECT_EQ(tela->EdNomeDLL->text(), "");
    EXPECT_FALSE(tela->CkPreview->isChecked());
    EXPECT_EQ(tela->EdArqLog->text(), "ZEDiSAT.log");
    EXPECT_EQ(tela->SeNumeroCaixa->value(), 1);
    EXPECT_EQ(tela->CbAmbiente->currentIndex(), 1);
    EXPECT_EQ(tela->EdVersao->text(), "0.07");
    EXPECT_EQ(tela->EdCNPJ->text(), "11222333000181");
    EXPECT_TRUE(tela->CkSalvarCFe->isChecked());
    EXPECT_FALSE(QFile::exists(arquivoConfig()));
    tela->EdSerieNota->clear();
    tela->EdCodigoAtivacao->setText("99887766");
    tela->BtGravar->click();
    const ConfiguracaoSat lida = LerConfiguracaoSat(arquivoConfig(), "LOJA");
    EXPECT_EQ(lida.serienota, "1");
    EXPECT_EQ(lida.CodigoAtivacao, "99887766");
    tela->close();
}

// A settings file that cannot be written is told and never reported as saved.
TEST_F(TelaSatTest, GravarQueNaoGravaOArquivoAvisaENaoDizGravado)
{
    // The settings file's folder is a plain file: nothing can be written under it.
    const QString bloqueio = pasta.path() + "/bloqueio";
    {
        QFile f(bloqueio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = bloqueio + "/NivaroSatConfig.ini";
    tela->MostrarConfiguracoes("LOJA");
    EXPECT_FALSE(tela->BtGravarConfigClick());
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->shown[0].text.contains("não foi possível gravar as configurações do SAT"))
        << mensagens->shown[0].text.toStdString();
    EXPECT_FALSE(tela->LbRetornoStatus->text().startsWith("Gravado"));

    tela->Emissao.ArquivoConfig = arquivoConfig();
    EXPECT_TRUE(tela->BtGravarConfigClick());
    EXPECT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(tela->LbRetornoStatus->text().startsWith("Gravado "));
    tela->close();
}

// The "Rede" page shows the box of the chosen kind of network only; the settings page's boxes are
// painted while typed in; "Carregar Configurações" reads the listed company's settings again.
TEST_F(TelaSatTest, PaginaDeConfiguracoesMostraCaixasDaRedeEColoreECarrega)
{
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    tela->MostrarConfiguracoes("LOJA");
    const QList<QWidget*> wifi{tela->EdSSID, tela->EdSenhaWifi, tela->CbSeg};
    const QList<QWidget*> pppoe{tela->EdUsuarioPppoe, tela->EdSenhaPppoe};
    const QList<QWidget*> ipfix{tela->EdLanIP, tela->EdLanMask, tela->EdLanGW, tela->EdLanDNS1,
                                tela->EdLanDNS2};
    const struct
    {
        int inter, lan;
        bool wifi, pppoe, ipfix;
    } casos[] = {
        {0, 0, false, false, false}, {1, 0, true, false, false}, {0, 1, false, true, false},
        {1, 2, true, false, true},   {0, 2, false, false, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.inter << "/" << k.lan);
        tela->CbTipoInter->setCurrentIndex(k.inter);
        tela->CbTipoLan->setCurrentIndex(k.lan);
        for (QWidget* c : wifi)
            EXPECT_EQ(c->isHidden(), !k.wifi);
        for (QWidget* c : pppoe)
            EXPECT_EQ(c->isHidden(), !k.pppoe);
        for (QWidget* c : ipfix)
            EXPECT_EQ(c->isHidden(), !k.ipfix);
    }

    const auto [dentro, fora] = CoresDoFoco(tela->EdCodigoUF);
    EXPECT_EQ(dentro, CorEntrada);
    EXPECT_NE(fora, CorEntrada);

    // Another workstation's program changed the file meanwhile.
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarInteiro("SAT", "NumeroCaixa", 7);
    ini.GravarTexto("LOJA", "serienota", "5");
    ASSERT_TRUE(ini.Salvar());
    tela->BtCarregarConfig->click();
    EXPECT_EQ(tela->SeNumeroCaixa->value(), 7);
    EXPECT_EQ(tela->EdSerieNota->text(), "5");
    tela->close();
}

// The cash desk hands a paid sale to the SAT screen through its registered opener, as it does
// after the payment: the sale ends as an authorised CF-e, stored once, and the screen closes.
TEST_F(TelaSatTest, VendaDoCaixaViraCFeAutorizado)
{
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarTexto("PosPrinter", "Porta", pasta.path() + "/bobina.prn");
    ASSERT_TRUE(ini.Salvar());
    // The screen reads the installation's settings file.
    venda("VN1", 2);
    RegistrarJanelasSat();
    PedidoDocumento pedido;
    pedido.registro = "VN1";
    pedido.empresa = "LOJA";
    ASSERT_TRUE(AbrirDocumentoRegistrado("TFormSatCFe.EnviarVendaSat", pedido));
    for (const auto& m : mensagens->shown)
        ADD_FAILURE() << m.text.toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFormSatCFe*>(w))
            w->close();
    LiberarJanelasFechadas();
    EXPECT_EQ(count("select count(*) from danfecfe where xmlautorizado<>''"), 1);
    EXPECT_EQ(value("select modelo from venda where numero='VN1'"), "59");
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFormSatCFe*>(w), nullptr);
    // The item check of the cash desk is the SAT's.
    EXPECT_TRUE(static_cast<bool>(InstalarVerificacaoSat(nullptr)));
}

// The consumer's tax number the cash desk hands over with the sale reaches the CF-e, although the
// checkout record no longer holds it when the receipt is built (the payment's reset cleared it).
TEST_F(TelaSatTest, CpfDigitadoNoCaixaChegaAoCFeDaVenda)
{
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarTexto("PosPrinter", "Porta", pasta.path() + "/bobina.prn");
    ASSERT_TRUE(ini.Salvar());
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = "Zefra";
    venda("VN3", 1);
    RegistrarJanelasSat();
    PedidoDocumento pedido;
    pedido.registro = "VN3";
    pedido.empresa = "LOJA";
    pedido.cpf = "52998224725";
    ASSERT_TRUE(AbrirDocumentoRegistrado("TFormSatCFe.EnviarVendaSat", pedido));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFormSatCFe*>(w))
            w->close();
    LiberarJanelasFechadas();
    EstadoVariaveis().SistemaAtivo = edicao;
    const QString enviado = value("select xmlvenda from danfecfe where numero='VN3'");
    EXPECT_TRUE(enviado.contains("<CPF>52998224725</CPF>")) << enviado.toStdString();
    // Not the registry's CPF of the sale's customer.
    EXPECT_FALSE(enviado.contains("11144477735"));
    EXPECT_EQ(count("select count(*) from danfecfe where xmlautorizado<>''"), 1);
}

// A device that refuses the sale leaves the work window open with its log, framed so the operator
// can read it and close it.
TEST_F(TelaSatTest, FalhaDoEquipamentoDeixaOTrabalhoEOLogAbertos)
{
    EmuladorSat emulador;
    emulador.Configurar("modo", "recusa");
    venda("VN4", 1);
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    EXPECT_FALSE(tela->EnviarVendaSat("venda", "LOJA", "VN4"));
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(tela->windowTitle(), "Trabalho Sat");
    EXPECT_FALSE(tela->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(tela->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(tela->MemoLog->toPlainText().contains("Enviando XML"));
    EXPECT_FALSE(tela->MemoXmlGerado->toPlainText().isEmpty());
    tela->close();
}

// The check before a SAT sale offers the settings screen when the settings file is missing.
TEST_F(TelaSatTest, VerificacaoSemArquivoAbreConfiguracoesNoSim)
{
    QFile::remove(arquivoConfig());
    RegistrarJanelasSat();
    EstadoVariaveis().ListaConfigLocal = QStringList{"emitircfesatfinalvenda"};
    mensagens->answer("SIM");
    const VerificacaoSatCaixa verificacao = InstalarVerificacaoSat(nullptr);
    ASSERT_TRUE(static_cast<bool>(verificacao));
    EXPECT_FALSE(verificacao("LOJA", "P1"));
    TFormSatCFe* aberta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TFormSatCFe*>(w); t && t->isVisible())
            aberta = t;
    ASSERT_NE(aberta, nullptr);
    EXPECT_EQ(aberta->windowTitle(), "Configurações Sat");
    EXPECT_EQ(aberta->CbEmpresa->currentText(), "LOJA");
    aberta->close();
}

// "Inicializar SAT" switches the device on and off; while it is on the model list refuses a change,
// goes back to the device's model and tells why.
TEST_F(TelaSatTest, InicializarTrocaLegendaEModeloRecusadoVolta)
{
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    tela->MostrarConfiguracoes("LOJA");
    tela->EdNomeDLL->setText(QStringLiteral(ZEFRA_TESTE_SAT));
    tela->BtInicializar->click();
    ASSERT_TRUE(tela->Emissao.SAT.Inicializado());
    EXPECT_EQ(tela->BtInicializar->text(), "DesInicializar");
    EXPECT_EQ(mensagens->count(), 0);

    tela->CbModelo->setCurrentIndex(2);
    emit tela->CbModelo->activated(2);
    EXPECT_EQ(tela->CbModelo->currentIndex(), 1);
    EXPECT_EQ(int(tela->Emissao.SAT.Modelo()), 1);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->saw("Inicializado"));

    tela->BtInicializar->click();
    EXPECT_FALSE(tela->Emissao.SAT.Inicializado());
    EXPECT_EQ(tela->BtInicializar->text(), "Inicializar");
    tela->CbModelo->setCurrentIndex(2);
    emit tela->CbModelo->activated(2);
    EXPECT_EQ(int(tela->Emissao.SAT.Modelo()), 2);
    tela->close();
}

// The UTF-8 box starts unchecked whatever the file holds (so a 65001 of the file reaches the
// component as 0), follows the code page typed, and once ticked reaches the component as 65001.
TEST_F(TelaSatTest, CaixaUTF8ChegaAoComponenteDepoisDaPaginaDeCodigo)
{
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarInteiro("SAT", "PaginaDeCodigo", 65001);
    ASSERT_TRUE(ini.Salvar());
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    tela->MostrarConfiguracoes("LOJA");
    tela->EdNomeDLL->setText(QStringLiteral(ZEFRA_TESTE_SAT));
    EXPECT_EQ(tela->SePaginaDeCodigo->value(), 65001);
    EXPECT_FALSE(tela->CkUTF8->isChecked());
    tela->BtInicializar->click();
    ASSERT_TRUE(tela->Emissao.SAT.Inicializado());
    EXPECT_EQ(tela->Emissao.SAT.Config.PaginaDeCodigo, 0);
    tela->BtInicializar->click();

    tela->SePaginaDeCodigo->setValue(1252);
    EXPECT_FALSE(tela->CkUTF8->isChecked());
    tela->SePaginaDeCodigo->setValue(65001);
    EXPECT_TRUE(tela->CkUTF8->isChecked());
    tela->SePaginaDeCodigo->setValue(1252);
    tela->CkUTF8->click();
    EXPECT_EQ(tela->SePaginaDeCodigo->value(), 65001);
    tela->BtInicializar->click();
    ASSERT_TRUE(tela->Emissao.SAT.Inicializado());
    EXPECT_EQ(tela->Emissao.SAT.Config.PaginaDeCodigo, 65001);
    EXPECT_TRUE(tela->Emissao.SAT.Config.EhUTF8());
    EXPECT_EQ(mensagens->count(), 0);
    tela->close();
}

// "Configurar Rede " sends the network page to the device; its passwords never reach the
// command log.
TEST_F(TelaSatTest, ConfigurarRedeEnviaODocumentoSemMostrarSenhas)
{
    EmuladorSat emulador;
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    tela->MostrarConfiguracoes("LOJA");
    tela->EdNomeDLL->setText(QStringLiteral(ZEFRA_TESTE_SAT));
    tela->CbTipoInter->setCurrentIndex(1);
    tela->EdSSID->setText("LOJA-WIFI");
    tela->EdSenhaWifi->setText("segredo-wifi");
    tela->CbTipoLan->setCurrentIndex(2);
    tela->EdLanIP->setText("10.0.0.9");
    mensagens->answer("OK");
    tela->BtConfigurarRede->click();
    const QString chamada = emulador.UltimaChamada();
    EXPECT_TRUE(chamada.startsWith("ConfigurarInterfaceDeRede|")) << chamada.toStdString();
    EXPECT_TRUE(chamada.contains("LOJA-WIFI")) << chamada.toStdString();
    EXPECT_TRUE(chamada.contains("10.0.0.9")) << chamada.toStdString();
    EXPECT_TRUE(chamada.contains("segredo-wifi")) << chamada.toStdString();
    EXPECT_TRUE(mensagens->saw("Realizada a função de Configuração de rede"))
        << mensagens->last().text.toStdString();
    EXPECT_FALSE(tela->MemoLog->toPlainText().contains("segredo-wifi"));
    // A copy of the document sent stays in xml/Rede.xml, readable by the shop's user only.
    QFile copia(pasta.path() + "/xml/Rede.xml");
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copia.readAll().contains("LOJA-WIFI"));
    EXPECT_EQ(copia.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_TRUE(tela->MemoXmlRede->toPlainText().contains("10.0.0.9"));
    tela->close();
}

// The status bar's first panel shows the session of the device's last answer and the second its
// return code; a save then takes the second panel and leaves the session shown.
TEST_F(TelaSatTest, BarraDeStatusMostraSessaoERetornoEmPaineisProprios)
{
    EmuladorSat emulador;
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    tela->MostrarConfiguracoes("LOJA");
    tela->EdNomeDLL->setText(QStringLiteral(ZEFRA_TESTE_SAT));
    mensagens->answer("OK");
    tela->BtConfigurarRede->click();
    const TZEDiSATResposta& resposta = tela->Emissao.SAT.Resposta;
    ASSERT_GT(resposta.NumeroSessao, 0);
    const QString sessao = "Sessão:" + QString::number(resposta.NumeroSessao);
    EXPECT_EQ(tela->LbSessaoStatus->text(), sessao);
    EXPECT_EQ(tela->LbRetornoStatus->text(), "Cod.Retorno:" + QString::number(resposta.CodigoRetorno));
    ASSERT_TRUE(tela->BtGravarConfigClick());
    EXPECT_EQ(tela->LbSessaoStatus->text(), sessao);
    EXPECT_TRUE(tela->LbRetornoStatus->text().startsWith("Gravado "))
        << tela->LbRetornoStatus->text().toStdString();
    tela->close();
}

// "Definir Impressora" asks the print box and writes the chosen printer under the button;
// giving up keeps the one shown.
TEST_F(TelaSatTest, DefinirImpressoraGuardaAEscolhida)
{
    if (!FilaCaptura::disponivel())
        GTEST_SKIP() << "sem o agendador de impressão privado";
    FilaCaptura fila;
    ASSERT_TRUE(fila.criar("SatBalcao"));
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    tela->MostrarConfiguracoes("LOJA");
    dialogos.answerPrinter("SatBalcao");
    tela->BtDefinirImpressora->click();
    ASSERT_EQ(dialogos.printRequests.size(), 1u);
    EXPECT_EQ(tela->LbImpressora->text(), "SatBalcao");
    dialogos.giveUpPrinter();
    tela->BtDefinirImpressora->click();
    EXPECT_EQ(tela->LbImpressora->text(), "SatBalcao");
    tela->close();
}

// While the screen lives, an error no handler caught is told as the SAT's; the handler before it
// comes back when the screen is freed.
TEST_F(TelaSatTest, ErroInesperadoEhDaTelaEnquantoElaExiste)
{
    QStringList anteriores;
    auto antes = Application::setErrorHandler([&](const QString& t, const QString&) { anteriores << t; });
    {
        TFormSatCFe tela;
        try {
            throw std::runtime_error("porta fechada");
        } catch (...) {
            Application::reportCurrentException("teste");
        }
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_TRUE(mensagens->last().text.startsWith("ANA, aconteceu um erro inesperado: \r\nporta fechada"))
            << mensagens->last().text.toStdString();
        EXPECT_TRUE(anteriores.isEmpty());
    }
    try {
        throw std::runtime_error("depois");
    } catch (...) {
        Application::reportCurrentException("teste");
    }
    EXPECT_EQ(anteriores, QStringList{"depois"});
    Application::setErrorHandler(std::move(antes));
}

// Model mfe_Integrador_XML takes the Integrador's folders from the page; "Gravar" keeps them and
// "..." hands the log file to the desktop's associated program.
TEST_F(TelaSatTest, ModeloIntegradorUsaAsPastasDaPaginaELogAbreNoProgramaAssociado)
{
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    tela->MostrarConfiguracoes("LOJA");
    tela->EdIntegradorInput->setText(pasta.path() + "/in");
    tela->EdIntegradorOutput->setText(pasta.path() + "/out");
    tela->CbModelo->setCurrentIndex(3);
    emit tela->CbModelo->activated(3);
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(int(tela->Emissao.SAT.Modelo()), 3);
    EXPECT_EQ(tela->Emissao.SAT.Integrador(), &tela->Emissao.Integrador());
    EXPECT_EQ(tela->Emissao.Integrador().PastaOutput(), pasta.path() + "/out/");
    tela->BtGravar->click();
    const ConfiguracaoSat lida = LerConfiguracaoSat(arquivoConfig(), "LOJA");
    EXPECT_EQ(lida.Modelo, 3);
    EXPECT_EQ(lida.IntegradorPastaInput, pasta.path() + "/in");

    ProgramaAssociadoTeste programa;
    QDesktopServices::setUrlHandler("file", &programa, "abrir");
    tela->EdArqLog->setText("sat.log");
    tela->BtVerLog->click();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(programa.abertos, QStringList{QDir(PastaPrograma()).filePath("sat.log")});
    tela->close();
}

#include "tela_sat_test.moc"
