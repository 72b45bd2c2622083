/* A printer library shaped as Elgin's: a printer object made for a model, its port opened by a
   UTF-16 name, bytes written and read through one call. It writes down every call for the test
   to read back, fails a create, open or close with the number the test sets, and answers a read
   with the bytes the test gives. Built by the tests and loaded by path. */
#include <cstdio>
#include <cstring>

extern "C" {

static int objeto;
static char chamadas[8192];
static unsigned char escritos[65536];
static int quantosEscritos = 0;
static unsigned char resposta[2048];
static int tamanhoResposta = 0;
static int erroCriar = 0, erroAbrir = 0, erroFechar = 0;

static void anotar(const char* texto)
{
    std::strncat(chamadas, texto, sizeof chamadas - std::strlen(chamadas) - 1);
    std::strncat(chamadas, "\n", sizeof chamadas - std::strlen(chamadas) - 1);
}

static void texto16(const char16_t* origem, char* destino, int tamanho)
{
    int i = 0;
    for (; origem && origem[i] && i < tamanho - 1; ++i)
        destino[i] = origem[i] < 128 ? (char)origem[i] : '?';
    destino[i] = 0;
}

int PrtPrinterCreatorW(void** impressora, const char16_t* modelo)
{
    char m[64], linha[128];
    texto16(modelo, m, sizeof m);
    std::snprintf(linha, sizeof linha, "PrtPrinterCreatorW %s", m);
    anotar(linha);
    if (erroCriar != 0)
        return erroCriar;
    *impressora = &objeto;
    return 0;
}

int PrtPortOpenW(void* impressora, const char16_t* porta)
{
    char p[64], linha[128];
    texto16(porta, p, sizeof p);
    std::snprintf(linha, sizeof linha, "PrtPortOpenW %s%s", p,
                  impressora == &objeto ? "" : " (objeto errado)");
    anotar(linha);
    return erroAbrir;
}

int PrtPortClose(void* impressora)
{
    anotar(impressora == &objeto ? "PrtPortClose" : "PrtPortClose (objeto errado)");
    return erroFechar;
}

int PrtDirectIO(void* impressora, const unsigned char* escrever, unsigned int quantos, unsigned char* ler,
                unsigned int tamanho, unsigned int* lidos)
{
    char linha[128];
    std::snprintf(linha, sizeof linha, "PrtDirectIO %u %u%s", escrever ? quantos : 0u, ler ? tamanho : 0u,
                  impressora == &objeto ? "" : " (objeto errado)");
    anotar(linha);
    if (escrever && quantosEscritos + (int)quantos <= (int)sizeof escritos) {
        std::memcpy(escritos + quantosEscritos, escrever, quantos);
        quantosEscritos += (int)quantos;
    }
    unsigned int n = 0;
    if (ler) {
        n = (unsigned int)tamanhoResposta < tamanho ? (unsigned int)tamanhoResposta : tamanho;
        std::memcpy(ler, resposta, n);
        tamanhoResposta = 0;
    }
    if (lidos)
        *lidos = n;
    return escrever ? (int)quantos : (int)n;
}

/* For the test. */
void TesteElginZerar(int criar, int abrir, int fechar)
{
    chamadas[0] = 0;
    quantosEscritos = 0;
    tamanhoResposta = 0;
    erroCriar = criar;
    erroAbrir = abrir;
    erroFechar = fechar;
}

void TesteElginResposta(const unsigned char* bytes, int n)
{
    tamanhoResposta = n < (int)sizeof resposta ? n : (int)sizeof resposta;
    std::memcpy(resposta, bytes, (std::size_t)tamanhoResposta);
}

const char* TesteElginChamadas(void)
{
    return chamadas;
}

int TesteElginEscritos(unsigned char* buffer, int tamanho)
{
    int n = quantosEscritos < tamanho ? quantosEscritos : tamanho;
    std::memcpy(buffer, escritos, (std::size_t)n);
    return n;
}
}
