#include "fiscal/dfe/blocos_xml.h"

#include <cstdlib>
#include <cstring>
#include <libxml/xmlmemory.h>
#include <malloc.h>

namespace {

// A tree of a note is some thousands of nodes and short texts, all freed together when the
// document goes: each thread keeps the small blocks libxml2 frees and hands them out again to
// the next document, instead of giving them back to malloc one by one and asking for them
// again. Every block is a block of malloc's own, so one freed or grown by malloc itself (or
// allocated before these functions were installed) is as good as any other.
//
// Blocks are sorted by malloc's own size unit (16 bytes): class c holds blocks with room for at
// least 16 * c - 8 bytes, which is what malloc gives a request of up to that size.
constexpr std::size_t kClasses = 17; // up to 264 bytes
// The most a thread keeps of one class; the rest goes back to malloc.
constexpr std::size_t kBytesPorClasse = 384 * 1024;

struct Bloco
{
    Bloco* proximo;
};

// Trivially destructible, so it stays usable while the thread's other objects are destroyed
// (a validation context or a document freed after the thread's keeper has gone to free()).
struct Guardados
{
    Bloco* livres[kClasses];
    std::size_t quantos[kClasses];
    bool registrado;
    bool encerrado;
};
thread_local Guardados guardados;

void devolverTudo()
{
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (Bloco* b = guardados.livres[c]) {
            guardados.livres[c] = b->proximo;
            std::free(b);
        }
        guardados.quantos[c] = 0;
    }
}

// Gives the thread's blocks back to malloc when the thread ends; what is freed after that goes
// straight to malloc.
struct Encerramento
{
    ~Encerramento()
    {
        guardados.encerrado = true;
        devolverTudo();
    }
};
void registrarEncerramento()
{
    thread_local Encerramento encerramento;
    static_cast<void>(encerramento);
}

void* pedir(std::size_t n)
{
    const std::size_t c = (n + 8 + 15) / 16;
    if (c < kClasses && !guardados.encerrado)
        if (Bloco* b = guardados.livres[c]) {
            guardados.livres[c] = b->proximo;
            --guardados.quantos[c];
            return b;
        }
    return std::malloc(n);
}

void liberar(void* p)
{
    if (!p)
        return;
    const std::size_t c = (malloc_usable_size(p) + 8) / 16;
    if (c >= 2 && c < kClasses && !guardados.encerrado && guardados.quantos[c] * 16 * c < kBytesPorClasse) {
        if (!guardados.registrado) {
            guardados.registrado = true;
            registrarEncerramento();
        }
        auto* b = static_cast<Bloco*>(p);
        b->proximo = guardados.livres[c];
        guardados.livres[c] = b;
        ++guardados.quantos[c];
        return;
    }
    std::free(p);
}

void* redimensionar(void* p, std::size_t n)
{
    return std::realloc(p, n);
}

char* copiar(const char* s)
{
    const std::size_t n = std::strlen(s) + 1;
    auto* r = static_cast<char*>(pedir(n));
    if (r)
        std::memcpy(r, s, n);
    return r;
}

} // namespace

void InstalarBlocosXml()
{
    xmlMemSetup(liberar, pedir, redimensionar, copiar);
}
