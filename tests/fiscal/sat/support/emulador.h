#pragma once

// The tests' hold on the SAT emulator: the same library the engine loads by path, opened here
// too so its control functions can be reached and its state survives the engine's unloading.

#include "fiscal/sat/device/sat_modelo.h"

#include <QString>
#include <dlfcn.h>
#include <stdexcept>
#include <string>

class EmuladorSat
{
public:
    explicit EmuladorSat(const char* caminho = ZEFRA_TESTE_SAT) : caminho_(caminho)
    {
        handle_ = dlopen(caminho, RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            throw std::runtime_error(dlerror());
        configurar_ =
            reinterpret_cast<void (*)(const char*, const char*)>(dlsym(handle_, "EmuladorSatConfigurar"));
        ultima_ = reinterpret_cast<const char* (*)()>(dlsym(handle_, "EmuladorSatUltimaChamada"));
        encerradas_ = reinterpret_cast<int (*)()>(dlsym(handle_, "EmuladorSatLinhasEncerradas"));
        sessao_ = reinterpret_cast<int (*)()>(dlsym(handle_, "EmuladorSatUltimaSessao"));
        Configurar("reiniciar", "");
    }
    ~EmuladorSat()
    {
        Configurar("reiniciar", "");
        dlclose(handle_);
    }
    EmuladorSat(const EmuladorSat&) = delete;
    EmuladorSat& operator=(const EmuladorSat&) = delete;

    void Configurar(const char* chave, const std::string& valor) { configurar_(chave, valor.c_str()); }
    // Lets the held replies go and waits until the calls that gave up at their limit have
    // returned: a caller's thread that reached the device late has done its work then.
    void Liberar()
    {
        Configurar("liberar", "");
        TZEDiSATDinamico::EncerrarChamadasDeixadas(std::chrono::seconds(30));
    }
    QString UltimaChamada() const { return QString::fromUtf8(ultima_()); }
    // The session number the last call into the device came with.
    int UltimaSessao() const { return sessao_(); }
    QString Caminho() const { return QString::fromUtf8(caminho_); }
    // How many threads that called into the device have ended (their thread data destroyed).
    int LinhasEncerradas() const { return encerradas_(); }
    // The library's handle, for what the dynamic loader tells of it.
    void* Handle() const { return handle_; }
    // A function of the device called directly, as the Integrador simulator does.
    void* Funcao(const char* nome) const { return dlsym(handle_, nome); }

private:
    const char* caminho_;
    void* handle_ = nullptr;
    void (*configurar_)(const char*, const char*) = nullptr;
    const char* (*ultima_)() = nullptr;
    int (*encerradas_)() = nullptr;
    int (*sessao_)() = nullptr;
};
