/*
 * Checks how a TZEDiDevice is set up and used without real hardware: the type deduced from the
 * port name, the serial parameter text, limits, activation, the log and the copy of settings. Two
 * groups at the end check functions apart from the device object, which split a TCP address and
 * map system port names to device paths. Most tests follow one device through successive calls, so
 * their order counts: a port cannot change while the device is active, and a refused call must
 * leave the earlier state in place.
 */
#include "devices/port_tcp.h"
#include "devices/zedi_device.h"
#include "support/ambiente_teste.h"

#include <gtest/gtest.h>

namespace {

class PortaDoDispositivo : public AmbienteDispositivosTeste
{
};

struct CasoDeducao
{
    const char* porta;
    // The name as Porta returns it, which may differ from the one given in case and outer spaces.
    const char* guardada;
    TZEDiDeviceType tipo;
};

TEST_F(PortaDoDispositivo, OTipoDeduzidoDoNomeDaPorta)
{
    const CasoDeducao casos[] = {
        {"com3", "COM3", dtSerial},
        {" lpt1 ", "LPT1", dtParallel},
        {"cupom.txt", "cupom.txt", dtFile},
        {"FILE:/tmp/saida.prn", "FILE:/tmp/saida.prn", dtFile},
        {"tcp:192.168.0.10:9100", "tcp:192.168.0.10:9100", dtTCP},
        {"*", "*", dtRawPrinter},
        {"RAW:Caixa", "RAW:Caixa", dtRawPrinter},
        {"BTH:00:11:22", "BTH:00:11:22", dtBlueTooth},
        {"NULL", "NULL", dtNenhum},
        {"impressora", "impressora", dtNenhum},
        {"\\\\servidor\\compartilhada", "\\\\servidor\\compartilhada", dtFile},
        {"\\\\.\\COM12", "\\\\.\\COM12", dtSerial},
        {"/dev/ttyUSB0", "/dev/ttyUSB0", dtSerial},
        {"DLL:EPSON", "DLL:EPSON", dtHook},
        {"USB:Epson, TM-T20", "USB:Epson, TM-T20", dtUSB},
        {"\\\\?\\usb#vid_04b8", "\\\\?\\usb#vid_04b8", dtUSB},
        {"/dev/usb/lp0", "/dev/usb/lp0", dtUSB},
        {"/dev/lp0", "/dev/lp0", dtParallel},
        {"/var/cupons/saida.prn", "/var/cupons/saida.prn", dtFile},
    };
    for (const CasoDeducao& c : casos) {
        TZEDiDevice d;
        d.SetPorta(QString::fromLatin1(c.porta));
        EXPECT_EQ(d.Porta(), QString::fromLatin1(c.guardada)) << c.porta;
        EXPECT_EQ(d.DeviceType(), c.tipo) << c.porta;
    }
}

// A serial name can also be handled as a file or a parallel port, but not as TCP. The last check
// shows that the refused type did not replace the accepted one.
TEST_F(PortaDoDispositivo, UmTipoDadoSoEAceitoQuandoCondizComAPorta)
{
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("COM1"));
    d.SetDeviceType(dtFile);
    EXPECT_EQ(d.DeviceType(), dtFile);
    d.SetDeviceType(dtParallel);
    EXPECT_EQ(d.DeviceType(), dtParallel);
    try {
        d.SetDeviceType(dtTCP);
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Tipo de dispositivo informado não condiz com o valor da Porta"));
    }
    EXPECT_EQ(d.DeviceType(), dtParallel);
}

struct CasoParametros
{
    const char* texto;
    int baud;
    int data;
    TZEDiSerialParity paridade;
    TZEDiSerialStop stop;
    TZEDiHandShake handshake;
    bool hardFlow;
    // The text written back leaves out values equal to the defaults, so an empty text gives an
    // empty result.
    const char* lido;
};

TEST_F(PortaDoDispositivo, OTextoDeParametrosDaLinhaSerial)
{
    // HARDFLOW alone selects the RTS/CTS handshake without setting the hardFlow mark, while naming
    // that handshake sets the mark too, which is why the two rows differ. Values that cannot be
    // read, such as BAUD=rapido or STOP=3, leave the default. Spaces around the equals sign are
    // accepted.
    const CasoParametros casos[] = {
        {"baud=19200 data=7 parity=e stop=2 handshake=rts/cts", 19200, 7, pEven, s2, hsRTS_CTS, true,
         "BAUD=19200 DATA=7 PARITY=E STOP=2 HANDSHAKE=RTS/CTS HARDFLOW"},
        {"HARDFLOW", 9600, 8, pNone, s1, hsRTS_CTS, false, "HANDSHAKE=RTS/CTS"},
        {"", 9600, 8, pNone, s1, hsNenhum, false, ""},
        {"BAUD=rapido PARITY=X STOP=3", 9600, 8, pNone, s1, hsNenhum, false, ""},
        {"BAUD = 4800 STOP=1,5 HANDSHAKE=XON/XOFF", 4800, 8, pNone, s1eMeio, hsXON_XOFF, false,
         "BAUD=4800 STOP=1,5 HANDSHAKE=XON/XOFF SOFTFLOW"},
        {"PARITY=M HANDSHAKE=DTR/DSR SENDBYTESCOUNT=16", 9600, 8, pMark, s1, hsDTR_DSR, false,
         "PARITY=M HANDSHAKE=DTR/DSR SENDBYTESCOUNT=16"},
    };
    for (const CasoParametros& c : casos) {
        TZEDiDevice d;
        d.SetParamsString(QString::fromLatin1(c.texto));
        EXPECT_EQ(d.Baud(), c.baud) << c.texto;
        EXPECT_EQ(d.Data(), c.data) << c.texto;
        EXPECT_EQ(d.Parity(), c.paridade) << c.texto;
        EXPECT_EQ(d.Stop(), c.stop) << c.texto;
        EXPECT_EQ(d.HandShake(), c.handshake) << c.texto;
        EXPECT_EQ(d.HardFlow(), c.hardFlow) << c.texto;
        EXPECT_EQ(d.GetParamsString(), QString::fromLatin1(c.lido)) << c.texto;
    }
    TZEDiDevice d;
    // Unlike GetParamsString, this writes every value, defaults included.
    EXPECT_EQ(d.DeviceToString(false),
              QStringLiteral("BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE= MAXBANDWIDTH=0 SENDBYTESCOUNT=0 "
                             "SENDBYTESINTERVAL=0"));
}

TEST_F(PortaDoDispositivo, UmTextoVazioRestauraALinhaMasGuardaOsBlocos)
{
    TZEDiDevice d;
    d.SetParamsString(QStringLiteral("BAUD=115200 DATA=7 SENDBYTESCOUNT=32 SENDBYTESINTERVAL=5"));
    // An empty text resets the line settings, baud and data among them, but not the block size and
    // interval.
    d.SetParamsString({});
    EXPECT_EQ(d.Baud(), 9600);
    EXPECT_EQ(d.Data(), 8);
    EXPECT_EQ(d.SendBytesCount, 32);
    EXPECT_EQ(d.SendBytesInterval, 5);
}

TEST_F(PortaDoDispositivo, ValoresForaDaFaixaFalhamEGuardamOQueJaFoiFeito)
{
    TZEDiDevice d;
    try {
        // The baud rate is refused before DATA=7 takes effect, so the data bits remain 8 below.
        d.SetParamsString(QStringLiteral("PARITY=E BAUD=10 DATA=7"));
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Valor deve estar na faixa de 50 a 4000000.\n"
                                               "Normalmente os equipamentos Seriais utilizam: 9600"));
    }
    EXPECT_EQ(d.Baud(), 9600);
    EXPECT_EQ(d.Data(), 8);
    EXPECT_THROW(d.SetData(9), DeviceError);
    EXPECT_THROW(d.SetBaud(4000001), DeviceError);
    // The upper limit is included: 4000000 passes where one more was refused.
    d.SetBaud(4000000);
    EXPECT_EQ(d.Baud(), 4000000);
}

TEST_F(PortaDoDispositivo, FluxosTrocamOHandshakeSemTocarAsMarcas)
{
    TZEDiDevice d;
    d.SetHandShake(hsXON_XOFF);
    EXPECT_TRUE(d.SoftFlow());
    // Changes the handshake alone. The marks still come from the earlier SetHandShake, so SoftFlow
    // stays true and HardFlow stays false.
    d.SetHardFlow(true);
    EXPECT_EQ(d.HandShake(), hsRTS_CTS);
    EXPECT_TRUE(d.SoftFlow());
    EXPECT_FALSE(d.HardFlow());
    d.SetHardFlow(false);
    EXPECT_EQ(d.HandShake(), hsNenhum);
}

TEST_F(PortaDoDispositivo, TempoLimiteEmSegundosTemUmMinimo)
{
    TZEDiDevice d;
    EXPECT_EQ(d.TimeOutMilissegundos(), 3000);
    // Whole seconds have a floor: zero becomes one second. The setter in milliseconds accepts 250
    // as it is, and reading that back in seconds gives 250 / 1000 = 0.
    d.SetTimeOut(0);
    EXPECT_EQ(d.TimeOutMilissegundos(), 1000);
    d.SetTimeOutMilissegundos(250);
    EXPECT_EQ(d.TimeOutMilissegundos(), 250);
    EXPECT_EQ(d.TimeOut(), 0);
}

TEST_F(PortaDoDispositivo, AtivarPedeUmaPortaEANulaDescartaTudo)
{
    TZEDiDevice d;
    try {
        d.Ativar();
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Porta não definida"));
    }
    d.SetPorta(QStringLiteral("impressora"));
    // Both this name and NULL have the type dtNenhum, yet NULL activates and this one fails, so
    // the type alone does not decide.
    EXPECT_THROW(d.Ativar(), DeviceError);
    EXPECT_FALSE(d.Ativo());
    d.SetPorta(QStringLiteral("NULL"));
    d.Ativar();
    EXPECT_TRUE(d.Ativo());
    d.EnviaString("nada");
    // Nothing sent to NULL comes back, so a read returns empty.
    EXPECT_EQ(d.LeString(0, 0, {}), QByteArray());
    try {
        d.SetPorta(QStringLiteral("COM1"));
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não é possível mudar a Porta com o Dispositivo Ativo"));
    }
    d.Desativar();
    EXPECT_FALSE(d.Ativo());
    d.SetPorta(QStringLiteral("BTH:00:11"));
    d.Ativar();
    EXPECT_TRUE(d.Ativo());
}

TEST_F(PortaDoDispositivo, OLogRegistraOsPassosComOsControlesPorExtenso)
{
    const QString log = caminho("porta.log");
    TZEDiDevice d;
    d.SetArqLOG(log);
    d.SetPorta(QStringLiteral("NULL"));
    d.Ativar();
    // The length is given because the data has a zero byte in the middle, where a plain C string
    // would end. The last byte, C8, has no name in the log and appears as its decimal value,
    // [200].
    d.EnviaString(QByteArray("\x1B@A\x00\xC8", 5));
    // The exception is expected and dropped here; what counts is that it was also written to the
    // log, which is checked below.
    try {
        d.SetPorta(QStringLiteral("COM2"));
    } catch (const DeviceError&) {
    }
    const QString texto = QString::fromUtf8(lerArquivo(log));
    EXPECT_TRUE(texto.contains(QStringLiteral("DeduzirTipoPorta(NULL)\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("EnviaString([ESC]@A[NUL][200])")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Exception: Não é possível mudar a Porta com o Dispositivo Ativo")));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("-- ")));
    // The log holds what was sent to the device, so neither the group nor other users may read it.
    EXPECT_EQ(QFileInfo(log).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFileDevice::Permissions());
}

TEST_F(PortaDoDispositivo, AssignCopiaALinhaEOsEventosMasNaoAPorta)
{
    TZEDiDevice origem;
    origem.SetPorta(QStringLiteral("COM4"));
    origem.SetParamsString(QStringLiteral("BAUD=2400 DATA=7 PARITY=O STOP=2 SENDBYTESCOUNT=8"));
    origem.SetTimeOutMilissegundos(500);
    int chamadas = 0;
    // Counts calls through a reference, so that calling the copy's hook below proves that the
    // handler itself was copied.
    origem.HookEnviaString = [&](const QByteArray&) { ++chamadas; };
    TZEDiDevice copia;
    copia.Assign(origem);
    EXPECT_EQ(copia.GetParamsString(), origem.GetParamsString());
    EXPECT_EQ(copia.Porta(), QString());
    // Still the default of 3000 and not the 500 of the source: the time limit is not copied, and
    // neither is the port.
    EXPECT_EQ(copia.TimeOutMilissegundos(), 3000);
    copia.HookEnviaString("x");
    EXPECT_EQ(chamadas, 1);
}

TEST_F(PortaDoDispositivo, HostEPortaDeUmEnderecoTcp)
{
    struct Caso
    {
        const char* porta;
        const char* host;
        const char* numero;
    };
    // Without a number, or with nothing after the colon, the port is 9100. A longer number is cut
    // to five characters, so 9100123 becomes 91001.
    const Caso casos[] = {{"TCP:caixa", "caixa", "9100"},
                          {"TCP:caixa:9101", "caixa", "9101"},
                          {"TCP:10.0.0.5:9100123", "10.0.0.5", "91001"},
                          {"TCP:caixa:", "caixa", "9100"}};
    for (const Caso& c : casos) {
        const auto e = TZEDiDeviceTCP::SepararHostPorta(QString::fromLatin1(c.porta));
        EXPECT_EQ(e.host, QLatin1String(c.host)) << c.porta;
        EXPECT_EQ(e.porta, QLatin1String(c.numero)) << c.porta;
    }
}

TEST_F(PortaDoDispositivo, NomesDoSistemaApontamParaOsDispositivosConfigurados)
{
    // System names count from 1 and device files from 0, so COM1 is ttyS0 and lpt2 is lp1.
    EXPECT_EQ(CaminhoDaPorta(QStringLiteral("COM1")), caminho("dev") + "/ttyS0");
    EXPECT_EQ(CaminhoDaPorta(QStringLiteral("lpt2")), caminho("dev") + "/lp1");
    // Written after the first lookups, so the mapping must not be fixed by an earlier call. Keys
    // match in either case: lpt1 here answers for LPT1.
    escrever("programa/portas.ini", "[Portas]\nCOM3=/dev/ttyUSB0\nlpt1=/dev/usb/lp0\n");
    EXPECT_EQ(CaminhoDaPorta(QStringLiteral("COM3")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(CaminhoDaPorta(QStringLiteral("LPT1")), QStringLiteral("/dev/usb/lp0"));
    EXPECT_EQ(CaminhoDaPorta(QStringLiteral("/dev/pts/4")), QStringLiteral("/dev/pts/4"));
    // The reverse lookup also goes through the configured names first seen above, then falls back
    // on the numbering: ttyS1 is COM2. A device that neither knows gives an empty name.
    EXPECT_EQ(NomeSistemaDaPorta(QStringLiteral("/dev/ttyUSB0")), QStringLiteral("COM3"));
    EXPECT_EQ(NomeSistemaDaPorta(caminho("dev") + "/ttyS1"), QStringLiteral("COM2"));
    EXPECT_EQ(NomeSistemaDaPorta(QStringLiteral("/dev/ttyACM9")), QString());
}

} // namespace
