#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// A receipt printer reached only through its maker's library. The port "DLL" (or "DLL:BRAND")
// binds the device port's four hook events to a hook object of the brand, which loads the
// library by name at run time (from the program folder, else the system's library path).
class TZEDiPosPrinterHook
{
public:
    TZEDiPosPrinterHook();
    virtual ~TZEDiPosPrinterHook();
    TZEDiPosPrinterHook(const TZEDiPosPrinterHook&) = delete;
    TZEDiPosPrinterHook& operator=(const TZEDiPosPrinterHook&) = delete;

    virtual bool Inicializada() const { return inicializada_; }
    virtual bool Conectada() const { return conectada_; }
    virtual void VerificarInicializada() const;
    virtual void VerificarConectada() const;
    virtual void CarregarFuncoes() {}
    virtual void DescarregarBiblioteca();
    virtual void Inicializar();
    virtual void Desinicializar();
    virtual void Conectar(const QString& porta);
    virtual void Desconectar();
    virtual void EnviarDados(const QByteArray& dados);
    virtual QByteArray LerDados(int bytes, int timeOut);
    virtual const char* NomeClasse() const { return "TZEDiPosPrinterHook"; }

    QString NomeImpressora = QStringLiteral("NONE"); // the brand, in messages
    QString NomeBiblioteca;                          // the library's file name
    int ModeloPadrao = 1;                            // the command set the printer takes (ppEscPosEpson)
    QString Porta;

    // The library's entry point of that name, loading the library when needed (from the program
    // folder, then the system's library path, under each of NomesDaBiblioteca); fails with the
    // system's message when either is missing.
    void* CarregarFuncao(const char* nome);

protected:
    bool inicializada_ = false;
    bool conectada_ = false;

private:
    void* biblioteca_ = nullptr;
};

// The file names a maker's library is looked for under: the name as the maker gives it, then, for
// a Windows name ("HprtPrinter.dll"), the usual form of a shared library here ("libHprtPrinter.so").
QStringList NomesDaBiblioteca(const QString& nomeBiblioteca);

// True when a library file of that name (or of its shared-library form) lies in the program folder.
bool BibliotecaNaPastaDoPrograma(const QString& nomeBiblioteca);

// The hook classes the program carries, asked in registration order.
struct ClasseHookImpressora
{
    QString marca;
    std::function<bool()> bibliotecaExiste;
    std::function<std::unique_ptr<TZEDiPosPrinterHook>()> criar;
};
// Adds a class once (a brand already present is not added again).
void RegistrarHook(ClasseHookImpressora classe);
void RemoverHook(const QString& marca);
// Empties the list, as the program does when it ends.
void EsvaziarHooksRegistrados();
const std::vector<ClasseHookImpressora>& HooksRegistrados();
