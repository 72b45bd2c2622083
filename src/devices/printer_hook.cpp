/*
 * Keeps the life cycle shared by the hooks that reach a printer through its maker's library, and
 * the list of hook classes. A hook goes through Inicializar, Conectar, data calls, Desconectar and
 * Desinicializar, with two flags recording how far it has come. The base methods only keep this
 * state and enforce the order; the library is opened by the first CarregarFuncao call.
 */
#include "devices/printer_hook.h"

#include "devices/ambiente_dispositivos.h"
#include "devices/device_error.h"

#include <QDir>
#include <QFile>
#include <dlfcn.h>

TZEDiPosPrinterHook::TZEDiPosPrinterHook() = default;

TZEDiPosPrinterHook::~TZEDiPosPrinterHook()
{
    // In a destructor virtual calls stop at this class, so a derived class's own Desconectar is
    // not reached from here. An exception leaving a destructor would end the program, hence the
    // catch.
    try {
        Desinicializar();
    } catch (...) {
    }
    // Still set when CarregarFuncoes threw after the library was opened: inicializada_ stayed
    // false, so Desinicializar returned early.
    if (biblioteca_)
        dlclose(biblioteca_);
}

void TZEDiPosPrinterHook::VerificarInicializada() const
{
    if (!Inicializada())
        throw EZEDiPosPrinterHook(QStringLiteral("%1 não foi inicializada").arg(QLatin1String(NomeClasse())));
}

void TZEDiPosPrinterHook::VerificarConectada() const
{
    if (!Conectada())
        throw EZEDiPosPrinterHook(QStringLiteral("Não conectado a impressora %1").arg(NomeImpressora));
}

void TZEDiPosPrinterHook::DescarregarBiblioteca()
{
    if (inicializada_ && biblioteca_) {
        dlclose(biblioteca_);
        biblioteca_ = nullptr;
    }
}

void TZEDiPosPrinterHook::Inicializar()
{
    if (inicializada_)
        return;
    // May throw; the flag is set only afterwards, so a failed start can be tried again.
    CarregarFuncoes();
    inicializada_ = true;
    conectada_ = false;
    Porta.clear();
}

void TZEDiPosPrinterHook::Desinicializar()
{
    if (!inicializada_)
        return;
    Desconectar();
    // Must come before the flag is cleared, because DescarregarBiblioteca closes nothing once
    // inicializada_ is false.
    DescarregarBiblioteca();
    inicializada_ = false;
}

void TZEDiPosPrinterHook::Conectar(const QString& porta)
{
    if (conectada_)
        return;
    const QString inicio = porta.left(3).toUpper();
    // "usb" and "DLL:BRAND" both become "USB"; other ports are kept as given. The isEmpty test
    // matters because contains() is true for an empty string.
    Porta = !inicio.isEmpty() && QStringLiteral("USB|DLL").contains(inicio) ? QStringLiteral("USB") : porta;
    VerificarInicializada();
    conectada_ = true;
}

void TZEDiPosPrinterHook::Desconectar()
{
    if (!conectada_)
        return;
    Porta.clear();
    conectada_ = false;
}

void TZEDiPosPrinterHook::EnviarDados(const QByteArray&)
{
    VerificarConectada();
}

QByteArray TZEDiPosPrinterHook::LerDados(int, int)
{
    VerificarConectada();
    return {};
}

QStringList NomesDaBiblioteca(const QString& nomeBiblioteca)
{
    QStringList nomes{nomeBiblioteca};
    if (nomeBiblioteca.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) &&
        !nomeBiblioteca.contains(QLatin1Char('/')))
        nomes << QStringLiteral("lib%1.so").arg(nomeBiblioteca.chopped(4));
    return nomes;
}

bool BibliotecaNaPastaDoPrograma(const QString& nomeBiblioteca)
{
    // An empty name would stand for the folder itself, which exists.
    if (nomeBiblioteca.isEmpty())
        return false;
    if (QDir::isAbsolutePath(nomeBiblioteca))
        return QFile::exists(nomeBiblioteca);
    const QDir pasta(PastaProgramaDispositivos());
    for (const QString& n : NomesDaBiblioteca(nomeBiblioteca))
        if (QFile::exists(pasta.filePath(n)))
            return true;
    return false;
}

void* TZEDiPosPrinterHook::CarregarFuncao(const char* nome)
{
    // The handle is kept, so later calls only look up the symbol.
    if (!biblioteca_ && !NomeBiblioteca.isEmpty()) {
        if (QDir::isAbsolutePath(NomeBiblioteca)) {
            biblioteca_ = dlopen(QFile::encodeName(NomeBiblioteca).constData(), RTLD_NOW | RTLD_LOCAL);
        } else {
            // The program folder first, where the shop installs the maker's library; then the
            // bare names on the system's library path (never the current folder). A file that
            // is there but does not load (a Windows DLL copied over) gives way to the next name.
            const QStringList nomes = NomesDaBiblioteca(NomeBiblioteca);
            const QDir pasta(PastaProgramaDispositivos());
            for (const QString& n : nomes)
                if (!biblioteca_ && QFile::exists(pasta.filePath(n)))
                    biblioteca_ =
                        dlopen(QFile::encodeName(pasta.filePath(n)).constData(), RTLD_NOW | RTLD_LOCAL);
            for (const QString& n : nomes)
                if (!biblioteca_)
                    biblioteca_ = dlopen(QFile::encodeName(n).constData(), RTLD_NOW | RTLD_LOCAL);
        }
    }
    // Without a library dlsym is not called: a null handle can mean a search of the program's own
    // symbols.
    void* funcao = biblioteca_ ? dlsym(biblioteca_, nome) : nullptr;
    if (!funcao)
        throw EZEDiPosPrinterHook(QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2")
                                      .arg(QLatin1String(nome), NomeBiblioteca));
    return funcao;
}

namespace {

std::vector<ClasseHookImpressora>& RegistroHooks()
{
    // Built on first use, so registration does not depend on the order in which static objects are
    // constructed.
    static std::vector<ClasseHookImpressora> registro;
    return registro;
}

} // namespace

void RegistrarHook(ClasseHookImpressora classe)
{
    for (const ClasseHookImpressora& c : RegistroHooks())
        if (c.marca == classe.marca)
            return;
    RegistroHooks().push_back(std::move(classe));
}

void RemoverHook(const QString& marca)
{
    auto& registro = RegistroHooks();
    std::erase_if(registro, [&](const ClasseHookImpressora& c) { return c.marca == marca; });
}

void EsvaziarHooksRegistrados()
{
    RegistroHooks().clear();
}

const std::vector<ClasseHookImpressora>& HooksRegistrados()
{
    // This is the live list, not a copy: adding or removing a hook invalidates iterators held over
    // it.
    return RegistroHooks();
}
