#include "devices/device_error.h"
#include "devices/elgin_usb_printer.h"
#include "devices/epson_usb_printer.h"
#include "devices/pos_printer.h"
#include "devices/printer_hook.h"
#include "support/ambiente_teste.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// One of the stand-in libraries, opened by path: the test reads back what the hook asked of it.
// A copy in the program folder is a library of its own, with calls and answers of its own.
class Biblioteca
{
public:
    explicit Biblioteca(const QString& caminho)
        : modulo_(dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL))
    {}
    ~Biblioteca()
    {
        if (modulo_)
            dlclose(modulo_);
    }
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;

    bool aberta() const { return modulo_ != nullptr; }
    template <typename F> F funcao(const char* nome) const
    {
        return reinterpret_cast<F>(dlsym(modulo_, nome));
    }
    QString chamadas(const char* nome) const
    {
        return QString::fromLatin1(funcao<const char* (*)()>(nome)());
    }
    QByteArray bytes(const char* nome) const
    {
        unsigned char buffer[4096];
        const int n = funcao<int (*)(unsigned char*, int)>(nome)(buffer, int(sizeof buffer));
        return QByteArray(reinterpret_cast<const char*>(buffer), n);
    }

private:
    void* modulo_;
};

class Elgin : public Biblioteca
{
public:
    using Biblioteca::Biblioteca;
    void zerar(int criar = 0, int abrir = 0, int fechar = 0) const
    {
        funcao<void (*)(int, int, int)>("TesteElginZerar")(criar, abrir, fechar);
    }
    void responder(const QByteArray& b) const
    {
        funcao<void (*)(const unsigned char*, int)>("TesteElginResposta")(
            reinterpret_cast<const unsigned char*>(b.constData()), int(b.size()));
    }
    QString chamadas() const { return Biblioteca::chamadas("TesteElginChamadas"); }
    QByteArray escritos() const { return bytes("TesteElginEscritos"); }
};

class Epson : public Biblioteca
{
public:
    using Biblioteca::Biblioteca;
    void zerar(int abrir = 1, int fechar = 1, int enviar = 1) const
    {
        funcao<void (*)(int, int, int)>("TesteEpsonZerar")(abrir, fechar, enviar);
    }
    void status(int status, int gaveta, const char* slip) const
    {
        funcao<void (*)(int, int, const char*)>("TesteEpsonStatus")(status, gaveta, slip);
    }
    void info(const char* modelo, const char* serie, int resultadoSerie = 1) const
    {
        funcao<void (*)(const char*, const char*, int)>("TesteEpsonInfo")(modelo, serie, resultadoSerie);
    }
    QString chamadas() const { return Biblioteca::chamadas("TesteEpsonChamadas"); }
    QByteArray enviados() const { return bytes("TesteEpsonEnviados"); }
};

template <typename Hook> std::unique_ptr<Hook> SobreABiblioteca(const char* caminho)
{
    auto hook = std::make_unique<Hook>();
    hook->NomeBiblioteca = QString::fromLatin1(caminho);
    return hook;
}

class HooksDasMarcas : public AmbienteDispositivosTeste
{
protected:
    void SetUp() override
    {
        AmbienteDispositivosTeste::SetUp();
        ASSERT_TRUE(elgin_.aberta());
        ASSERT_TRUE(epson_.aberta());
        elgin_.zerar();
        epson_.zerar();
    }

    Elgin elgin_{QStringLiteral(ZEFRA_TESTE_ELGIN)};
    Epson epson_{QStringLiteral(ZEFRA_TESTE_EPSON)};
};

// A library that refuses to make the printer object, open or close the port: the message, its
// error class, and the state the hook is left in.
TEST_F(HooksDasMarcas, FalhasDaBibliotecaDeixamOHookNoEstadoAnterior)
{
    struct Caso
    {
        const char* marca;
        int criar, abrir, fechar; // Elgin: 0 is success; Epson: 1 is
        const char* mensagem;
        const char* classe;
        bool inicializada, conectada;
        const char* porta;
        const char* chamadas;
    };
    const Caso casos[] = {
        {"ELGIN", 7, 0, 0, "Erro ao criar instância do Objeto da impressora ELGIN: 7", "EZEDiPosPrinterHook",
         false, false, "", "PrtPrinterCreatorW i7\n"},
        {"ELGIN", 0, -3, 0, "Erro ao Abrir porta USB da impressora ELGIN", "Exception", true, false, "",
         "PrtPrinterCreatorW i7\nPrtPortOpenW USB\n"},
        {"ELGIN", 0, 0, 1, "Erro ao Fechar a porta USB da impressora ELGIN", "Exception", true, true, "USB",
         "PrtPrinterCreatorW i7\nPrtPortOpenW USB\nPrtPortClose\n"},
        {"EPSON", 0, 0, 1, "Erro ao Abrir porta USB da impressora EPSON", "Exception", true, false, "",
         "IniciaPorta USB\n"},
        {"EPSON", 0, 1, 0, "Erro ao Fechar a porta USB da impressora EPSON", "Exception", true, true, "USB",
         "IniciaPorta USB\nFechaPorta\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        std::unique_ptr<TZEDiPosPrinterHook> hook;
        QString chamadas;
        if (QByteArray(c.marca) == "ELGIN") {
            elgin_.zerar(c.criar, c.abrir, c.fechar);
            hook = SobreABiblioteca<TElginUSBPrinter>(ZEFRA_TESTE_ELGIN);
        } else {
            epson_.zerar(c.abrir, c.fechar, 1);
            hook = SobreABiblioteca<TEpsonUSBPrinter>(ZEFRA_TESTE_EPSON);
        }
        try {
            hook->Inicializar();
            hook->Conectar(QStringLiteral("DLL:") + QLatin1String(c.marca));
            hook->Desconectar();
            ADD_FAILURE() << "a biblioteca não falhou";
        } catch (const DeviceError& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
            EXPECT_STREQ(e.Classe(), c.classe);
        }
        EXPECT_EQ(hook->Inicializada(), c.inicializada);
        EXPECT_EQ(hook->Conectada(), c.conectada);
        EXPECT_EQ(hook->Porta, QLatin1String(c.porta));
        chamadas = QByteArray(c.marca) == "ELGIN" ? elgin_.chamadas() : epson_.chamadas();
        EXPECT_EQ(chamadas, QLatin1String(c.chamadas));
    }
}

TEST_F(HooksDasMarcas, ElginEscreveELeTudoPorUmaChamada)
{
    auto hook = SobreABiblioteca<TElginUSBPrinter>(ZEFRA_TESTE_ELGIN);
    hook->Inicializar();
    hook->Conectar(QStringLiteral("COM3"));
    EXPECT_EQ(hook->Porta, QStringLiteral("COM3"));
    hook->EnviarDados(Hex("1B 40 'abc' 0A"));
    elgin_.responder(Hex("12 'ab'"));
    EXPECT_EQ(hook->LerDados(1, 100), Hex("12 'ab'"));
    EXPECT_EQ(hook->LerDados(1, 100), QByteArray());
    hook->Desconectar();
    EXPECT_EQ(elgin_.escritos(), Hex("1B 40 'abc' 0A"));
    EXPECT_EQ(elgin_.chamadas(), QStringLiteral("PrtPrinterCreatorW i7\nPrtPortOpenW COM3\nPrtDirectIO 6 0\n"
                                                "PrtDirectIO 0 1024\nPrtDirectIO 0 1024\nPrtPortClose\n"));
    try {
        hook->EnviarDados("x");
        FAIL();
    } catch (const EZEDiPosPrinterHook& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não conectado a impressora ELGIN"));
    }
    // A hook let go while its port is open closes it through the library.
    elgin_.zerar();
    auto outro = SobreABiblioteca<TElginUSBPrinter>(ZEFRA_TESTE_ELGIN);
    outro->Inicializar();
    outro->Conectar(QStringLiteral("USB"));
    outro.reset();
    EXPECT_EQ(elgin_.chamadas(), QStringLiteral("PrtPrinterCreatorW i7\nPrtPortOpenW USB\nPrtPortClose\n"));
}

// The status requests never reach the library: the next read answers with the status byte the
// printer would send, built from the library's codes.
TEST_F(HooksDasMarcas, EpsonRespondeOsPedidosDeStatusComOsCodigosDaBiblioteca)
{
    struct Caso
    {
        const char* pedido;
        int status, gaveta;
        const char* slip;
        QByteArray resposta;
        const char* chamada;
    };
    const Caso casos[] = {
        {"10 04 01", 0, 2, "000", Hex("04"), "Le_Status_Gaveta\n"},
        {"10 04 01", 0, 0, "000", Hex("00"), "Le_Status_Gaveta\n"},
        {"10 04 02", 0, 0, "000", Hex("40"), "Le_Status\n"},
        {"10 04 02", 9, 0, "000", Hex("04"), "Le_Status\n"},
        {"10 04 02", 32, 0, "000", Hex("20"), "Le_Status\n"},
        {"10 04 02", 5, 0, "000", Hex("00"), "Le_Status\n"},
        {"10 04 04", 5, 0, "000", Hex("04"), "Le_Status\n"},
        {"10 04 04", 32, 0, "000", Hex("40"), "Le_Status\n"},
        {"10 04 04", 0, 0, "000", Hex("00"), "Le_Status\n"},
        {"10 04 05", 0, 0, "000", Hex("66"), "Le_Status_Slip\n"},
        {"10 04 05", 0, 0, "111", Hex("0E"), "Le_Status_Slip\n"},
        {"10 04 05", 0, 0, "100", Hex("6E"), "Le_Status_Slip\n"},
        {"10 04 05", 0, 0, "011", Hex("06"), "Le_Status_Slip\n"},
        {"10 04 03", 0, 0, "000", Hex("00"), ""},
        {"10 04", 9, 2, "111", QByteArray(), ""},
    };
    auto hook = SobreABiblioteca<TEpsonUSBPrinter>(ZEFRA_TESTE_EPSON);
    hook->Inicializar();
    hook->Conectar(QStringLiteral("DLL:EPSON"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pedido) + " " + c.slip + " " + std::to_string(c.status));
        epson_.zerar();
        epson_.status(c.status, c.gaveta, c.slip);
        hook->EnviarDados(Hex(c.pedido));
        EXPECT_EQ(hook->LerDados(1, 100).toHex(' '), c.resposta.toHex(' '));
        EXPECT_EQ(hook->LerDados(1, 100), QByteArray()); // answered once
        EXPECT_EQ(epson_.chamadas(), QLatin1String(c.chamada));
    }
}

TEST_F(HooksDasMarcas, EpsonRespondeOsPedidosDeInformacaoComModeloESerie)
{
    struct Caso
    {
        const char* pedido;
        const char* modelo;
        const char* serie;
        int resultadoSerie;
        QByteArray resposta;
        const char* chamadas;
    };
    const Caso casos[] = {
        {"1D 49 32", "TM-H6000IV", "", 1, Hex("0A"), "LeModelo\n"},
        {"1D 49 32", "TM-T20", "", 1, Hex("02"), "LeModelo\n"},
        {"1D 49 41", "TM-T20", "", 1, "A", ""},
        {"1D 49 42", "TM-T20", "", 1, "_EPSON", ""},
        {"1D 49 43", "  TM-T88V ", "", 1, "TM-T88V", "LeModelo\n"},
        {"1D 49 44", "TM-T20", " X9KL012345", 1, "X9KL012345", "LeNumeroSerie\n"},
        {"1D 49 44", "TM-T20", "X9KL012345", 0, QByteArray(), "LeNumeroSerie\n"},
        {"1D 49", "TM-T20", "X9", 1, QByteArray(), ""},
        {"1D 49 45", "TM-T20", "X9", 1, QByteArray(), ""},
        {"1C 62", "TM-T20", "X9", 1, QByteArray(), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pedido) + " " + c.modelo);
        epson_.zerar();
        epson_.info(c.modelo, c.serie, c.resultadoSerie);
        auto hook = SobreABiblioteca<TEpsonUSBPrinter>(ZEFRA_TESTE_EPSON);
        hook->Inicializar();
        hook->Conectar(QStringLiteral("USB"));
        hook->EnviarDados(Hex(c.pedido));
        EXPECT_EQ(hook->LerDados(0, 100), c.resposta);
        EXPECT_EQ(hook->LerDados(0, 100), QByteArray());
        EXPECT_EQ(epson_.chamadas(), QStringLiteral("IniciaPorta USB\n") + QLatin1String(c.chamadas));
        EXPECT_EQ(epson_.enviados(), QByteArray());
    }

    // The model is asked once; everything else goes to the printer as it is.
    epson_.zerar();
    epson_.info("TM-H6000IV", "");
    auto hook = SobreABiblioteca<TEpsonUSBPrinter>(ZEFRA_TESTE_EPSON);
    hook->Inicializar();
    hook->Conectar(QStringLiteral("USB"));
    hook->EnviarDados(Hex("1D 49 32"));
    EXPECT_EQ(hook->LerDados(1, 100), Hex("0A"));
    hook->EnviarDados(Hex("1D 49 43"));
    EXPECT_EQ(hook->LerDados(1, 100), "TM-H6000IV");
    hook->EnviarDados(Hex("1B 40 'cupom' 0A"));
    EXPECT_EQ(hook->LerDados(1, 100), QByteArray());
    EXPECT_EQ(epson_.enviados(), Hex("1B 40 'cupom' 0A"));
    EXPECT_EQ(epson_.chamadas(), QStringLiteral("IniciaPorta USB\nLeModelo\nComandoTX 8\n"));
    epson_.zerar(1, 1, 0);
    try {
        hook->EnviarDados("x");
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Erro ao Enviar Dados para porta USB da impressora EPSON"));
    }
}

TEST_F(HooksDasMarcas, EpsonSemUmaFuncaoOuSemPortaAbertaDizPorque)
{
    auto incompleta = SobreABiblioteca<TEpsonUSBPrinter>(ZEFRA_TESTE_EPSON_INCOMPLETA);
    try {
        incompleta->Inicializar();
        FAIL();
    } catch (const EZEDiPosPrinterHook& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Erro ao carregar a função: LeMICR na Biblioteca: %1")
                                    .arg(QStringLiteral(ZEFRA_TESTE_EPSON_INCOMPLETA)));
    }
    EXPECT_FALSE(incompleta->Inicializada());

    auto hook = SobreABiblioteca<TEpsonUSBPrinter>(ZEFRA_TESTE_EPSON);
    hook->Inicializar();
    try {
        hook->LerDados(1, 100);
        FAIL();
    } catch (const EZEDiPosPrinterHook& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não conectado a impressora EPSON"));
    }
    // Under its maker's name and nowhere to be found: the function is named with that name.
    TEpsonUSBPrinter ausente;
    try {
        ausente.Inicializar();
        FAIL();
    } catch (const EZEDiPosPrinterHook& e) {
        EXPECT_EQ(
            e.Mensagem(),
            QStringLiteral("Erro ao carregar a função: IniciaPorta na Biblioteca: InterfaceEpsonNF.dll"));
    }
}

// The receipt printer reaches each brand registered at start through its "DLL" port, the
// brand's library lying in the program folder under the maker's name or the shared-library one;
// a bare "DLL" takes the first brand whose library is there, Elgin before Epson.
TEST_F(HooksDasMarcas, AImpressoraDeCupomChegaACadaMarcaPelaPortaDLL)
{
    struct Caso
    {
        const char* porta;
        const char* arquivoElgin; // the name the stand-in is copied under, none when empty
        const char* arquivoEpson;
        const char* marca;
        bool dllDoWindows = false; // a Windows "HprtPrinter.dll" lies there too
    };
    const Caso casos[] = {
        {"DLL:ELGIN", "libHprtPrinter.so", "", "ELGIN"},
        {"DLL:elgin", "HprtPrinter.dll", "", "ELGIN"},
        {"DLL:ELGIN", "libHprtPrinter.so", "", "ELGIN", true},
        {"DLL:EPSON", "", "libInterfaceEpsonNF.so", "EPSON"},
        {"DLL", "", "InterfaceEpsonNF.dll", "EPSON"},
        {"DLL", "libHprtPrinter.so", "InterfaceEpsonNF.dll", "ELGIN"},
    };
    ASSERT_GE(HooksRegistrados().size(), 2u);
    EXPECT_EQ(HooksRegistrados()[0].marca, QStringLiteral("ELGIN"));
    EXPECT_EQ(HooksRegistrados()[1].marca, QStringLiteral("EPSON"));
    const QString programa = caminho(QStringLiteral("programa"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.porta) + " " + c.arquivoElgin + " " + c.arquivoEpson);
        QDir(programa).removeRecursively();
        QDir().mkpath(programa);
        if (*c.arquivoElgin) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZEFRA_TESTE_ELGIN), programa + "/" + c.arquivoElgin));
        }
        if (*c.arquivoEpson) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZEFRA_TESTE_EPSON), programa + "/" + c.arquivoEpson));
        }
        if (c.dllDoWindows)
            escrever(QStringLiteral("programa/HprtPrinter.dll"), QByteArray("MZ\x90\x00", 4));
        const bool ehElgin = QByteArray(c.marca) == "ELGIN";
        const Elgin elgin(ehElgin ? programa + "/" + c.arquivoElgin : QStringLiteral(ZEFRA_TESTE_ELGIN));
        const Epson epson(ehElgin ? QStringLiteral(ZEFRA_TESTE_EPSON) : programa + "/" + c.arquivoEpson);
        ASSERT_TRUE(elgin.aberta() && epson.aberta());
        elgin.zerar();
        epson.zerar();
        {
            TZEDiPosPrinter p;
            p.SetPorta(QString::fromLatin1(c.porta));
            p.Ativar();
            ASSERT_NE(p.Hook(), nullptr);
            EXPECT_EQ(p.Hook()->NomeImpressora, QLatin1String(c.marca));
            EXPECT_EQ(p.Modelo(), ppEscPosEpson);
            p.Imprimir(QStringLiteral("<n>cupom"));
            p.Desativar();
        }
        const QByteArray cupom = Hex("1B 32 1B 74 02 1B 21 08 'cupom'");
        if (ehElgin) {
            EXPECT_EQ(elgin.escritos(), cupom);
            EXPECT_TRUE(
                elgin.chamadas().startsWith(QStringLiteral("PrtPrinterCreatorW i7\nPrtPortOpenW USB\n")));
            EXPECT_TRUE(elgin.chamadas().endsWith(QStringLiteral("PrtPortClose\n")));
        } else {
            EXPECT_EQ(epson.enviados(), cupom);
            EXPECT_TRUE(epson.chamadas().startsWith(QStringLiteral("IniciaPorta USB\n")));
            EXPECT_TRUE(epson.chamadas().endsWith(QStringLiteral("FechaPorta\n")));
        }
    }
}

// What the Epson library knows reaches the printer's information as the ESC/POS set reads it.
TEST_F(HooksDasMarcas, AImpressoraLeAsInformacoesDaEpsonPelaBiblioteca)
{
    const QString arquivo = caminho(QStringLiteral("programa/InterfaceEpsonNF.dll"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEFRA_TESTE_EPSON), arquivo));
    const Epson epson(arquivo);
    ASSERT_TRUE(epson.aberta());
    epson.zerar();
    epson.info("TM-H6000IV", "X9KL012345");
    TZEDiPosPrinter p;
    p.SetPorta(QStringLiteral("DLL:EPSON"));
    EXPECT_EQ(p.LerInfoImpressora(), QStringLiteral("Fabricante=EPSON\nFirmware=A\nModelo=TM-H6000IV\n"
                                                    "Serial=X9KL012345\nGuilhotina=1\nCheque=1\n MICR=1\n"
                                                    "Autenticacao=0"));
    EXPECT_EQ(epson.enviados(), QByteArray());
}

} // namespace
