/*
 * Drives TZEDiDevice over serial, TCP, plain file, parallel, hook and USB ports and checks what
 * reaches the far end and what comes back. A typical test names the port with SetPorta(), opens it
 * with Ativar(), sends with EnviaString() and reads with LeString(timeout, count, terminator),
 * where a zero count and an empty terminator take whatever has come. Pseudo-terminals, a loopback
 * server, a FIFO and files play the far end, with device paths under the test's own folder. The
 * USB tests lay out a small sysfs tree first, because listing and opening USB devices both start
 * from it. An unfulfilled read differs by port: serial throws, USB returns nothing and keeps the
 * bytes, and a hook returns the part it got.
 */
#include "devices/port_serial.h"
#include "devices/port_usb.h"
#include "devices/zedi_device.h"
#include "platform/sql/clock.h"
#include "support/ambiente_teste.h"
#include "support/parceiro_roteirizado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds nothing to the base fixture; the tests use its caminho(), escrever() and nomearPorta() to
// work with paths and port names of their own.
class TiposDePorta : public AmbienteDispositivosTeste
{
};

// One answer is taken in three reads, so bytes that arrive beyond what a read asked for must stay
// for the next one. The terminator read consumes its CR without returning it, which is why the
// second read starts at D.
TEST_F(TiposDePorta, SerialEnviaELeDosTresModos)
{
    ParPty par;
    par.responder("?", QByteArray("ABC\rDEF\rGHIJ"));
    TZEDiDevice d;
    d.SetPorta(nomearPorta(7, par.caminho()));
    // A pseudo-terminal keeps 8 data bits without parity; the speed it takes.
    d.SetParamsString(QStringLiteral("BAUD=19200"));
    d.Ativar();
    ASSERT_TRUE(d.EhPortaSerial());
    d.EnviaString("?");
    EXPECT_EQ(d.LeString(2000, 0, "\r"), QByteArray("ABC"));
    EXPECT_EQ(d.LeString(2000, 2, {}), QByteArray("DE"));
    // With neither count nor terminator the rest comes back as it is, the second CR included.
    EXPECT_EQ(d.LeString(2000, 0, {}), QByteArray("F\rGHIJ"));
    ASSERT_TRUE(par.aguardarRecebidos(1));
    EXPECT_EQ(par.recebido(), QByteArray("?"));
    d.Desativar();
    // Opened again on the same line.
    d.Ativar();
    d.EnviaString("!");
    EXPECT_TRUE(par.aguardarRecebidos(2));
    // The far end was never closed, so its record still holds the first byte and the two sends add
    // up.
    EXPECT_EQ(par.recebido(), QByteArray("?!"));
}

// Silence is an acceptable result for an open-ended read, but a count or a terminator is a demand:
// unmet within the time out, it raises DeviceError.
TEST_F(TiposDePorta, SerialSemRespostaDaPacoteVazioEFalhaNaContagem)
{
    ParPty par;
    TZEDiDevice d;
    d.SetPorta(nomearPorta(7, par.caminho()));
    d.Ativar();
    EXPECT_EQ(d.LeString(50, 0, {}), QByteArray());
    EXPECT_THROW(d.LeString(50, 3, {}), DeviceError);
    EXPECT_THROW(d.LeString(50, 0, "\r"), DeviceError);
    // The failed reads must leave the port usable, so bytes that come later are still read.
    par.enviar("12");
    EXPECT_EQ(d.LeString(2000, 0, {}), QByteArray("12"));
}

// Limpar() has to drop the rest of an answer already under way. Of the 11 bytes of "lixo antigo" 4
// are read; without the purge the remaining " antigo" would come ahead of "resposta".
TEST_F(TiposDePorta, SerialLimparDescartaOQueEsperava)
{
    ParPty par;
    par.responder("x", "lixo antigo");
    par.responder("y", "resposta");
    TZEDiDevice d;
    d.SetPorta(nomearPorta(7, par.caminho()));
    d.Ativar();
    d.EnviaString("x");
    // Reading part of the answer also proves that it had begun to arrive, so the purge has
    // something to discard.
    ASSERT_EQ(d.LeString(2000, 4, {}), QByteArray("lixo"));
    d.Limpar();
    d.EnviaString("y");
    EXPECT_EQ(d.LeString(2000, 0, {}), QByteArray("resposta"));
}

TEST_F(TiposDePorta, SerialEmBlocosChegaInteira)
{
    ParPty par;
    TZEDiDevice d;
    d.SetPorta(nomearPorta(7, par.caminho()));
    // Blocks of 7 bytes cut the 100-byte text into 14 full blocks and a last one of 2, so the
    // short tail is covered too. The interval is the pause in milliseconds that goes with sending
    // in blocks.
    d.SendBytesCount = 7;
    d.SendBytesInterval = 50;
    d.Ativar();
    const QByteArray texto = QByteArray("0123456789").repeated(10);
    d.EnviaString(texto);
    ASSERT_TRUE(par.aguardarRecebidos(texto.size()));
    EXPECT_EQ(par.recebido(), texto);
}

// The far end stops reading, so the line's buffer fills up and further writes make no progress.
// The send must then give up with an error instead of hanging.
TEST_F(TiposDePorta, SerialQueNaoAceitaNadaDesisteDepoisDeDezTentativas)
{
    ParPty par;
    par.pararDeLer();
    TZEDiDevice d;
    d.SetPorta(nomearPorta(7, par.caminho()));
    d.SetTimeOutMilissegundos(20);
    d.SendBytesInterval = 50;
    d.Ativar();
    // The pause counter runs on across uses, so the test compares its growth and not its value.
    const qint64 pausado = Clock::pausedMilliseconds();
    try {
        // 4 MiB is far more than a pseudo-terminal queues, so part of the data is sure to be left
        // unsent.
        d.EnviaString(QByteArray(4 * 1024 * 1024, 'x'));
        FAIL();
    } catch (const DeviceError& e) {
        // The message carries the port name given by the caller, not the device path behind it.
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Erro ao enviar dados para a porta: COM7"));
    }
    // Ten failed tries, each followed by the pause: at least half a second on the clock.
    EXPECT_GE(Clock::pausedMilliseconds() - pausado, 500);
}

// A missing port is told as missing, also while the serial library's lock of a device of that
// path is held elsewhere (another program, or a lock file it could not make on a full disk).
TEST_F(TiposDePorta, SerialQueNaoExisteNaoAbre)
{
    // The lock has to lie in the folder the serial library would use: the first of these that is a
    // writable directory, else the temporary folder. A lock anywhere else would not collide and
    // the second round would prove nothing.
    QString pastaTravas = QDir::tempPath();
    for (const char* p : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp"})
        if (QFileInfo(QString::fromLatin1(p)).isDir() && QFileInfo(QString::fromLatin1(p)).isWritable()) {
            pastaTravas = QString::fromLatin1(p);
            break;
        }
    // The lock name is the device path with each slash turned into an underscore, so
    // /tmp/t/dev/ttyS1 gives LCK.._tmp_t_dev_ttyS1. QString() makes a copy because replace()
    // changes the string in place.
    QLockFile trava(pastaTravas + "/LCK.." + QString(caminho("dev/ttyS1")).replace('/', '_'));
    // The free round goes first, because once taken the lock is held until trava goes out of
    // scope.
    for (const bool travada : {false, true}) {
        SCOPED_TRACE(travada ? "trava tomada" : "sem trava");
        if (travada) {
            ASSERT_TRUE(trava.tryLock(0)) << pastaTravas.toStdString();
        }
        TZEDiDevice d;
        d.SetPorta(QStringLiteral("COM2"));
        try {
            d.Ativar();
            // ADD_FAILURE() does not leave the function, unlike FAIL(), so the check of Ativo()
            // and the other round still run.
            ADD_FAILURE() << "opened";
        } catch (const DeviceError& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Porta COM2 não encontrada"));
        }
        EXPECT_FALSE(d.Ativo());
    }
}

// Four candidates are laid out: ttyS0 leads to a live terminal (COM1), ttyS1 is a dangling link,
// ttyUSB0 is live and named COM5 by portas.ini, and ttyACM0 is an ordinary file. The two live ones
// are listed.
TEST_F(TiposDePorta, PortasSeriaisDaMaquinaSaoAsQueAbrem)
{
    ParPty um, dois;
    escrever("programa/portas.ini", ("[Portas]\nCOM5=" + caminho("dev") + "/ttyUSB0\n").toUtf8());
    QFile::link(um.caminho(), caminho("dev/ttyS0"));
    QFile::link(caminho("dev/nao_existe"), caminho("dev/ttyS1"));
    QFile::link(dois.caminho(), caminho("dev/ttyUSB0"));
    escrever("dev/ttyACM0", "um arquivo, nao um terminal");
    TZEDiDevice d;
    // Found ports are appended, so an entry already in the caller's list must survive.
    QStringList portas{QStringLiteral("ja estava")};
    d.AcharPortasSeriais(portas, 10);
    EXPECT_EQ(portas, (QStringList{"ja estava", "COM1", "COM5"}));
    QStringList nenhuma;
    // The second argument is a limit: 0 leaves the list empty, and 1 gives COM1 without going on
    // to COM5.
    d.AcharPortasSeriais(nenhuma, 0);
    EXPECT_TRUE(nenhuma.isEmpty());
    QStringList uma;
    d.AcharPortasSeriais(uma, 1);
    EXPECT_EQ(uma, QStringList{"COM1"});
}

TEST_F(TiposDePorta, TcpConversaComOServidor)
{
    ServidorTcpLoopback servidor;
    servidor.responder(QByteArray("\x10\x04\x01", 3), QByteArray("\x12", 1));
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(servidor.porta()));
    d.Ativar();
    ASSERT_TRUE(servidor.aguardarConexao());
    // Blocks of 3 split the 14-byte text into four full blocks and one of 2; the server must still
    // see one unbroken stream.
    d.SendBytesCount = 3;
    d.EnviaString("cupom de teste");
    d.EnviaString(QByteArray("\x10\x04\x01", 3));
    // The server answers the second send, so having this byte proves that both sends have arrived.
    // The 14 + 3 = 17 bytes can then be compared without another wait.
    EXPECT_EQ(d.LeString(2000, 1, {}), QByteArray("\x12", 1));
    EXPECT_EQ(servidor.recebido(), QByteArray("cupom de teste\x10\x04\x01", 17));
    d.Desativar();
}

TEST_F(TiposDePorta, TcpSemServidorFalhaAoAtivar)
{
    // The server takes a port number and gives it up at the end of the inner block, which leaves a
    // number with nobody listening on it.
    int porta = 0;
    {
        ServidorTcpLoopback livre;
        porta = livre.porta();
    }
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(porta));
    EXPECT_THROW(d.Ativar(), DeviceError);
    EXPECT_FALSE(d.Ativo());
}

// Activation truncates the file, even before anything is sent, while sends within one activation
// append. The contents are read with the port still open, so each send must reach the file without
// waiting for Desativar().
TEST_F(TiposDePorta, ArquivoComecaVazioACadaAtivacaoEJuntaOsEnvios)
{
    const QString arquivo = escrever("cupom.txt", "sobra de ontem");
    TZEDiDevice d;
    d.SetPorta(arquivo);
    ASSERT_TRUE(d.EhArquivo());
    d.Ativar();
    EXPECT_EQ(lerArquivo(arquivo), QByteArray());
    d.EnviaString("primeiro ");
    d.EnviaString("segundo");
    EXPECT_EQ(lerArquivo(arquivo), QByteArray("primeiro segundo"));
    d.Desativar();
    d.Ativar();
    d.EnviaString("outro");
    EXPECT_EQ(lerArquivo(arquivo), QByteArray("outro"));
    // Neither the group nor other users may read the file.
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFileDevice::Permissions());
}

// LPT1 stands for dev/lp0. Unlike a file port, a missing device is an error, and the failed
// activation must not leave an ordinary file in its place.
TEST_F(TiposDePorta, PortaParalelaEscreveNoDispositivoSemCriarArquivo)
{
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("LPT1"));
    EXPECT_THROW(d.Ativar(), DeviceError);
    EXPECT_FALSE(QFile::exists(caminho("dev/lp0")));
    // A FIFO stands for the parallel device: it must exist, and takes each send as it comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho("dev/lp0")).constData(), 0600), 0);
    // The reader is opened before Ativar(), since opening a FIFO for writing waits or fails while
    // it has no reader. O_NONBLOCK keeps this open from waiting for a writer in its turn.
    const int leitor = ::open(QFile::encodeName(caminho("dev/lp0")).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leitor, 0);
    d.Ativar();
    d.EnviaString("linha 1\n");
    d.EnviaString("linha 2\n");
    char lido[32] = {};
    EXPECT_EQ(::read(leitor, lido, sizeof lido), 16);
    // lido is zeroed and longer than the 16 bytes read, so it can be taken as a NUL-terminated
    // string.
    EXPECT_EQ(QByteArray(lido), QByteArray("linha 1\nlinha 2\n"));
    ::close(leitor);
}

// With hooks set, the device hands over opening, closing, sending and reading, but LeString()
// still applies the count and the terminator to the chunks it is given.
TEST_F(TiposDePorta, GanchoLeAteOTamanhoOuOTerminador)
{
    TZEDiDevice d;
    QStringList chamadas;
    QByteArray enviados;
    QList<QByteArray> respostas{"AB", "CD\r", "EF"};
    d.HookAtivar = [&](const QString& porta, const QString& parametros) {
        chamadas << "ativar " + porta + " " + parametros;
    };
    d.HookDesativar = [&](const QString& porta) { chamadas << "desativar " + porta; };
    d.HookEnviaString = [&](const QByteArray& dados) { enviados += dados; };
    // Each call yields the next scripted chunk and then empty ones, which is how a hook says that
    // nothing came.
    d.HookLeString = [&](int, int, QByteArray& retorno) {
        retorno = respostas.isEmpty() ? QByteArray() : respostas.takeFirst();
    };
    d.SetPorta(QStringLiteral("DLL"));
    d.Ativar();
    d.EnviaString("dados");
    EXPECT_EQ(enviados, QByteArray("dados"));
    EXPECT_EQ(d.LeString(1000, 0, {}), QByteArray("AB"));
    EXPECT_EQ(d.LeString(1000, 0, "\r"), QByteArray("CD"));
    // Four bytes are asked for and two come; when the time out ends the part read is returned,
    // where a serial port would throw.
    EXPECT_EQ(d.LeString(50, 4, {}), QByteArray("EF"));
    d.Desativar();
    EXPECT_EQ(chamadas, (QStringList{"ativar DLL " + d.DeviceToString(false), "desativar DLL"}));
}

// A sysfs tree with a USB printer behind the kernel's printer driver, a serial adapter and a
// device the database does not know.
class PortaUSB : public AmbienteDispositivosTeste
{
protected:
    // Writes the attribute files of one device, each value ending in a newline that the reader has
    // to strip. The bus number is fixed at 1, so devnum 5 corresponds to the node bus/usb/001/005.
    void dispositivo(const QString& nome, const char* vendor, const char* produto, int devnum)
    {
        const QString pasta = "sys/bus/usb/devices/" + nome + "/";
        escrever(pasta + "idVendor", QByteArray(vendor) + "\n");
        escrever(pasta + "idProduct", QByteArray(produto) + "\n");
        escrever(pasta + "busnum", "1\n");
        escrever(pasta + "devnum", QByteArray::number(devnum) + "\n");
        escrever(pasta + "manufacturer", "Fabricante\n");
        escrever(pasta + "product", "Produto\n");
    }
    // An interface is a bare directory whose child names the driver's node: usbmisc/lp0 for a
    // printer, ttyUSB0 for a serial adapter.
    void interface(const QString& nome, const QString& sub)
    {
        QDir().mkpath(caminho("sys/bus/usb/devices/" + nome + "/" + sub));
    }
    // Devices 1-3 and 1-4 get no interface, so only the id database can tell them apart. The
    // portas.ini entry is what gives the adapter its COM3.
    void montarBarramento()
    {
        dispositivo("1-1", "04b8", "0e03", 2);
        interface("1-1:1.0", "usbmisc/lp0");
        dispositivo("1-2", "067b", "2303", 3);
        interface("1-2:1.0", "ttyUSB0");
        dispositivo("1-3", "abcd", "0001", 4);
        dispositivo("1-4", "0a5f", "00d3", 5);
        escrever("programa/portas.ini", ("[Portas]\nCOM3=" + caminho("dev") + "/ttyUSB0\n").toUtf8());
    }
};

TEST_F(PortaUSB, DispositivosListadosDoSysfsComABaseDeFabricantes)
{
    montarBarramento();
    TZEDiUSBWinDeviceAPI api;
    EXPECT_EQ(api.FindUSBPrinters(), 3);
    ASSERT_EQ(api.DeviceList.Count(), 3);
    TZEDiUSBWinDevice* impressora = api.DeviceList[0];
    EXPECT_EQ(impressora->DeviceInterface, caminho("dev") + "/usb/lp0");
    EXPECT_EQ(impressora->TipoDispositivo(), 1);
    EXPECT_EQ(impressora->ProtocoloZEDi(), 1);
    // The name comes from the id database, not from the manufacturer and product texts in sysfs.
    EXPECT_EQ(impressora->NomeDispositivo(), QStringLiteral("Epson, TM-T20"));
    TZEDiUSBWinDevice* adaptador = api.DeviceList[1];
    EXPECT_EQ(adaptador->TipoDispositivo(), 0);
    EXPECT_EQ(adaptador->FriendlyName, QStringLiteral("Prolific USB-to-Serial Comm Port (COM3)"));
    EXPECT_EQ(adaptador->NomeDispositivo(), adaptador->FriendlyName);
    // The generic pass keeps the label printer the database knows, not the unknown device nor
    // the two already listed.
    EXPECT_EQ(api.DeviceList[2]->NomeDispositivo(), QStringLiteral("Zebra, GC420t"));
    EXPECT_EQ(api.DeviceList[2]->ClassGUID, QStringLiteral("1-4"));
    EXPECT_EQ(api.DeviceList[2]->DeviceInterface, caminho("dev") + "/bus/usb/001/005");

    // Type 1 drops the adapter, which is type 0. The new search returns 2 and does not add to the
    // 3 found before.
    api.FiltroTipoDispositivo = 1;
    EXPECT_EQ(api.FindUSBPrinters(), 2);
}

TEST_F(PortaUSB, DescricoesENomesDosDispositivos)
{
    TZEDiUSBWinDeviceList lista;
    TZEDiUSBWinDevice* sunmi = lista.Novo(QStringLiteral("154F"), QStringLiteral("1300"));
    EXPECT_EQ(sunmi->VendorID(), QStringLiteral("154f"));
    EXPECT_EQ(sunmi->DescricaoDispositivo(), QStringLiteral("Sunmi, NT210"));
    TZEDiUSBWinDevice* desconhecido = lista.Novo(QStringLiteral("abcd"), QStringLiteral("0001"));
    EXPECT_EQ(desconhecido->NomeDispositivo(), QStringLiteral("abcd, 0001"));
    desconhecido->FriendlyName = QStringLiteral("Leitor X (COM9)");
    EXPECT_EQ(desconhecido->NomeDispositivo(), QStringLiteral("Leitor X (COM9)"));
    try {
        // An id that is not hexadecimal is refused before it enters the list, which is why the
        // count stays at 2.
        lista.Novo(QStringLiteral("xyz1"), QStringLiteral("0001"));
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("VendorID inválido [xyz1]"));
    }
    EXPECT_EQ(lista.Count(), 2);
    // Names whose virtual COM number changed are the same device.
    TZEDiUSBWinDevice* adaptador = lista.Novo(QStringLiteral("067b"), QStringLiteral("2303"));
    adaptador->FriendlyName = QStringLiteral("Prolific USB-to-Serial Comm Port (COM5)");
    // The lookup ignores case and the COM number, so COM7 finds the adapter named with COM5. It
    // returns the position in the list, and -1 when nothing matches.
    EXPECT_EQ(lista.AcharDispositivo(QStringLiteral("prolific usb-to-serial comm port (COM7)")), 2);
    EXPECT_EQ(lista.AcharDispositivo(QStringLiteral("Sunmi")), 0);
    EXPECT_EQ(lista.AcharDispositivo(QStringLiteral("Outro")), -1);
    EXPECT_EQ(ExtrairPortaCOM(QStringLiteral("Adaptador (COM3)")), QStringLiteral("COM3"));
    EXPECT_EQ(TrocarPortaCOMPorVCOM(QStringLiteral("A (COM3) B COM3")), QStringLiteral("A (VCOM) B VCOM"));
}

TEST_F(PortaUSB, ABaseDaPastaDoProgramaValeNoLugarDaEmbutida)
{
    // A vendor is listed under [Vendors], and its own section maps each product id to
    // name;type;protocol. Here the type is 2, so TipoDispositivo() shows that the entry was read
    // to that field.
    escrever("programa/ZEDiUSBID.ini", "[Vendors]\n04b8=Fabricante Local\n[04b8]\n0e03=Modelo Local;2;0\n");
    TZEDiUSBWinDeviceList lista;
    TZEDiUSBWinDevice* d = lista.Novo(QStringLiteral("04b8"), QStringLiteral("0e03"));
    EXPECT_EQ(d->DescricaoDispositivo(), QStringLiteral("Fabricante Local, Modelo Local"));
    EXPECT_EQ(d->TipoDispositivo(), 2);
}

TEST_F(PortaUSB, ImpressoraUSBPeloDispositivoDoKernel)
{
    montarBarramento();
    ParPty par;
    QDir().mkpath(caminho("dev/usb"));
    QFile::link(par.caminho(), caminho("dev/usb/lp0"));
    // The answer holds a NUL, so its length of 12 is given outright; taken as a C string it would
    // end at _EPSON. The five bytes of "resto" are what the later reads work on.
    par.responder(QByteArray("\x1D\x49\x42", 3), QByteArray("_EPSON\0resto", 12));
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("USB:Epson, TM-T20"));
    ASSERT_EQ(d.DeviceType(), dtUSB);
    d.Ativar();
    d.EnviaString(QByteArray("\x1D\x49\x42", 3));
    EXPECT_EQ(d.LeString(2000, 0, QByteArray(1, '\0')), QByteArray("_EPSON"));
    // A terminator that never comes: nothing now, and the bytes wait for the next read...
    EXPECT_EQ(d.LeString(100, 0, "\r"), QByteArray());
    EXPECT_EQ(d.LeString(100, 2, {}), QByteArray("re"));
    // ...unless the port is purged: what is left of an old answer is not the next one's.
    d.Limpar();
    // "sto" would have satisfied this count of 3 but for the purge; on USB an unmet count gives an
    // empty result and no exception.
    EXPECT_EQ(d.LeString(100, 3, {}), QByteArray());
    ASSERT_TRUE(par.aguardarRecebidos(3));
    d.Desativar();

    TZEDiDevice naoHa;
    naoHa.SetPorta(QStringLiteral("USB:Bematech"));
    try {
        naoHa.Ativar();
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Erro, dispositivo [USB:Bematech] não encontrado"));
    }
}

// A read of the USB device tells in its log what each read attempt gave: a read with nothing
// there yet, the wait that followed and what came of it.
TEST_F(PortaUSB, LeituraRegistraCadaTentativa)
{
    montarBarramento();
    ParPty par;
    QDir().mkpath(caminho("dev/usb"));
    QFile::link(par.caminho(), caminho("dev/usb/lp0"));
    par.responder(QByteArray("\x10\x04\x01", 3), QByteArray("\x16", 1));
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("USB:Epson, TM-T20"));
    d.Ativar();
    QStringList log;
    // The handler is attached after Ativar(), so the log starts with the first read and not with
    // the opening.
    d.DispositivoWinUSB()->OnGravarLog = [&log](const QString& linha, bool& tratado) {
        log << linha;
        tratado = true;
    };
    EXPECT_EQ(d.LeString(50, 0, {}), QByteArray());
    EXPECT_EQ(log, (QStringList{"ReceivePacket: TimeOut: 50", "  ReadFile: Err: " + QString::number(EAGAIN),
                                "  ReadFile: TimeOut"}));
    log.clear();
    d.EnviaString(QByteArray("\x10\x04\x01", 3));
    EXPECT_EQ(d.LeString(2000, 0, {}), QByteArray("\x16", 1));
    // Whether the answer was there at the first read or came while it waited, every attempt
    // is told, and the bytes read.
    ASSERT_GE(log.size(), 4) << log.join('\n').toStdString();
    // The number of attempts varies with timing, so the header is checked from the front and the
    // result lines from the back.
    EXPECT_EQ(log.at(0), QStringLiteral("ReceivePacket: TimeOut: 2000"));
    EXPECT_TRUE(log.at(1).startsWith(QStringLiteral("  ReadFile: Err: "))) << log.at(1).toStdString();
    EXPECT_EQ(log.at(log.size() - 2), QStringLiteral("  Err: 0, BytesReaded: 1"));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("  Buffer Lido: "))) << log.last().toStdString();
    d.Desativar();
}

// The adapter is asked for by its USB name, and the query rewrites the port to the COM name of its
// serial line, which changes the device type as well.
TEST_F(PortaUSB, PortaUSBDeUmAdaptadorViraASerialDele)
{
    montarBarramento();
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("USB:Prolific"));
    // tipo starts at 1 so that the 0 expected below can only come from the call; it is set back to
    // 1 before the next query for the same reason.
    int tipo = 1, modelo = 0;
    d.ConsultarDispositivoUSB(tipo, modelo);
    EXPECT_EQ(tipo, 0);
    EXPECT_EQ(modelo, 0);
    EXPECT_EQ(d.Porta(), QStringLiteral("COM3"));
    EXPECT_EQ(d.DeviceType(), dtSerial);

    TZEDiDevice serial;
    serial.SetPorta(QStringLiteral("COM3"));
    tipo = 1;
    serial.ConsultarDispositivoUSB(tipo, modelo);
    EXPECT_EQ(tipo, 0);
    TZEDiDevice impressora;
    impressora.SetPorta(QStringLiteral("USB:epson"));
    impressora.ConsultarDispositivoUSB(tipo, modelo);
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(modelo, 1);
}

// No bus is laid out here, so the search ends empty. That has a message of its own, apart from the
// one for a named device that is not there.
TEST_F(PortaUSB, SemDispositivosNaoHaOQueAbrir)
{
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("USB"));
    try {
        d.Ativar();
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Nenhum dispositivo USB encontrado"));
    }
}

} // namespace
