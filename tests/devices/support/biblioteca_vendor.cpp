/* A printer library as a maker ships one: open a port by name, send bytes, read the printer's
   answers, close. It keeps what it was sent for the test to read back, and answers a status
   request (10 04 n) with the byte the test set. Built by the tests and loaded by name. */
#include <cstring>

extern "C" {

static int aberta = 0;
static char porta[256];
static unsigned char recebidos[65536];
static int quantos = 0;
static unsigned char resposta[256];
static int tamanhoResposta = 0;
static unsigned char status = 0x12;

int VendorAbrePorta(const char* nome)
{
    if (aberta || nome == 0 || std::strcmp(nome, "FALHA") == 0)
        return 0;
    std::strncpy(porta, nome, sizeof porta - 1);
    aberta = 1;
    return 1;
}

int VendorFechaPorta(void)
{
    if (!aberta)
        return 0;
    aberta = 0;
    return 1;
}

int VendorEnvia(const unsigned char* dados, int n)
{
    if (!aberta || n < 0 || quantos + n > (int)sizeof recebidos)
        return 0;
    std::memcpy(recebidos + quantos, dados, (std::size_t)n);
    quantos += n;
    if (n >= 3 && dados[0] == 0x10 && dados[1] == 0x04) {
        resposta[0] = status;
        tamanhoResposta = 1;
    }
    return 1;
}

int VendorLe(unsigned char* buffer, int tamanho)
{
    if (!aberta)
        return -1;
    int n = tamanhoResposta < tamanho ? tamanhoResposta : tamanho;
    std::memcpy(buffer, resposta, (std::size_t)n);
    tamanhoResposta = 0;
    return n;
}

/* For the test: what came in, the port it was opened on, and the status to answer. */
int TesteRecebidos(unsigned char* buffer, int tamanho)
{
    int n = quantos < tamanho ? quantos : tamanho;
    std::memcpy(buffer, recebidos, (std::size_t)n);
    return n;
}

const char* TestePorta(void)
{
    return aberta ? porta : "";
}

void TesteZerar(unsigned char novoStatus)
{
    quantos = 0;
    tamanhoResposta = 0;
    status = novoStatus;
}
}
