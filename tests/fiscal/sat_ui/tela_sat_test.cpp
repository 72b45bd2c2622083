/*
 * Drives the serial port dialog and the SAT screen as live widgets and checks what they leave
 * behind: the caller's strings, the settings file and the sale's rows. The installed item check
 * and closed windows awaiting deletion can outlive a test, so TelaSatTest's TearDown clears both
 * before the base fixture goes down.
 */
#include "sat_fixture.h"

#include "checkout/rules/entrada_caixa.h"
#include "core/services/janelas_registradas.h"
#include "fiscal/sat_ui/form_sat_cfe.h"
#include "fiscal/sat_ui/serial_sat_tela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Qt runs deferred deletions from an event loop, and these tests run none of their own. Flushing
// them here really destroys the windows that closed themselves.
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
    // Both strings are passed in and rewritten on OK, so the text is copied first to compare after
    // the cancel.
    const QString antes = parametros;
    dialogos.whenOpened<TformSatConFigSerial>([](TformSatConFigSerial& d) {
        EXPECT_EQ(d.cmbPortaSerial->currentText(), "COM2");
        EXPECT_EQ(d.cmbBaudRate->currentText(), "4800");
        EXPECT_EQ(d.cmbDataBits->currentText(), "7");
        EXPECT_EQ(d.cmbParity->currentText(), "Even");
        EXPECT_EQ(d.cmbStopBits->currentText(), "2");
        // Without an edit, the unchanged strings after BtCancelar would prove nothing: here 4800
        // becomes 9600 and must not reach the caller.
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
    // Decoding the string through a fresh device checks its meaning, not its spelling: 9600 comes
    // from the dialog, the 7 data bits from the first setup.
    TZEDiDevice depois;
    depois.SetParamsString(parametros);
    EXPECT_EQ(depois.Baud(), 9600);
    EXPECT_EQ(depois.Data(), 7);
}

TEST_F(SerialSatTest, VelocidadeForaDaListaFicaSemSelecao)
{
    TformSatConFigSerial d;
    d.Device.SetBaud(128000);
    d.FormShow();
    EXPECT_EQ(d.cmbBaudRate->currentIndex(), -1);
    d.cmbBaudRate->setEditText("abc");
    // The conversion fails before the device is touched, so the 128000 set above survives. The
    // direct call lets the exception reach the test.
    EXPECT_ANY_THROW(d.cmbBaudRateChange());
    EXPECT_EQ(d.Device.Baud(), 128000);
}

class TelaSatTest : public SatTest
{
protected:
    void SetUp() override
    {
        SatTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked about
        // again here.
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
    // The QPointer turns null if the window is destroyed, where a plain pointer would dangle.
    QPointer<TFormSatCFe> tela = new TFormSatCFe;
    tela->Emissao.ArquivoConfig = arquivoConfig();
    tela->MostrarConfiguracoes("LOJA");
    EXPECT_EQ(tela->windowTitle(), "Configurações Sat");
    EXPECT_EQ(tela->EdCodigoAtivacao->text(), "804917");
    EXPECT_EQ(tela->EdNomeDLL->text(), "C:\\SAT\\SAT.DLL");
    EXPECT_EQ(tela->EdArqLog->text(), "ZEDiSAT.log");
    EXPECT_EQ(tela->SeNumeroCaixa->value(), 1);
    EXPECT_EQ(tela->CbAmbiente->currentIndex(), 1);
    EXPECT_EQ(tela->EdVersao->text(), "0.07");
    EXPECT_EQ(tela->EdCNPJ->text(), "11222333000181");
    EXPECT_TRUE(tela->CkSalvarCFe->isChecked());
    // Showing the defaults must not create the file; only BtGravar writes it.
    EXPECT_FALSE(QFile::exists(arquivoConfig()));
    // An emptied series is stored as "1", not as an empty value.
    tela->EdSerieNota->clear();
    tela->EdCodigoAtivacao->setText("99887766");
    tela->BtGravar->click();
    const ConfiguracaoSat lida = LerConfiguracaoSat(arquivoConfig(), "LOJA");
    EXPECT_EQ(lida.serienota, "1");
    EXPECT_EQ(lida.CodigoAtivacao, "99887766");
    tela->close();
}

// The cash desk hands a paid sale to the SAT screen through its registered opener, as it does
// after the payment: the sale ends as an authorised CF-e, stored once, and the screen closes.
TEST_F(TelaSatTest, VendaDoCaixaViraCFeAutorizado)
{
    IniFile ini(arquivoConfig());
    ini.Carregar();
    // The receipt printer's port is a file in the test's folder, so no device is needed.
    ini.GravarTexto("PosPrinter", "Porta", pasta.path() + "/bobina.prn");
    ASSERT_TRUE(ini.Salvar());
    // The screen reads the installation's settings file.
    venda("VN1", 2);
    RegistrarJanelasSat();
    PedidoDocumento pedido;
    pedido.registro = "VN1";
    pedido.empresa = "LOJA";
    ASSERT_TRUE(AbrirDocumentoRegistrado("TFormSatCFe.EnviarVendaSat", pedido));
    // A message of whatever kind fails the test and shows its text.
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

// The check before a SAT sale offers the settings screen when the settings file is missing.
TEST_F(TelaSatTest, VerificacaoSemArquivoAbreConfiguracoesNoSim)
{
    QFile::remove(arquivoConfig());
    RegistrarJanelasSat();
    EstadoVariaveis().ListaConfigLocal = QStringList{"emitircfesatfinalvenda"};
    mensagens->answer("SIM");
    const VerificacaoSatCaixa verificacao = InstalarVerificacaoSat(nullptr);
    ASSERT_TRUE(static_cast<bool>(verificacao));
    // The answer is false even after "SIM": opening the settings does not let this sale go on.
    EXPECT_FALSE(verificacao("LOJA", "P1"));
    TFormSatCFe* aberta = nullptr;
    // Closed windows can stay listed until they are deleted, hence the visibility test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TFormSatCFe*>(w); t && t->isVisible())
            aberta = t;
    ASSERT_NE(aberta, nullptr);
    EXPECT_EQ(aberta->windowTitle(), "Configurações Sat");
    EXPECT_EQ(aberta->CbEmpresa->currentText(), "LOJA");
    aberta->close();
}
