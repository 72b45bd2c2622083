/* A printer library shaped as Epson's: a port opened by name, commands sent, and the printer's
   status, drawer, slip, model and serial number read through calls of their own. It writes down
   every call for the test to read back and answers with the codes and texts the test sets. Built
   by the tests and loaded by path; built once more without LeMICR, a library that lacks a call. */
#include <cstdio>
#include <cstring>

extern "C" {

static char chamadas[8192];
static unsigned char enviados[65536];
static int quantosEnviados = 0;
static int resultadoAbrir = 1, resultadoFechar = 1, resultadoEnviar = 1;
static int status = 0, gaveta = 0;
static char slip[8] = "000";
static char modelo[64] = "TM-T20";
static char serie[64] = "";
static int resultadoModelo = 1, resultadoSerie = 1;

static void anotar(const char* texto)
{
    std::strncat(chamadas, texto, sizeof chamadas - std::strlen(chamadas) - 1);
    std::strncat(chamadas, "\n", sizeof chamadas - std::strlen(chamadas) - 1);
}

int IniciaPorta(const char* porta)
{
    char linha[128];
    std::snprintf(linha, sizeof linha, "IniciaPorta %s", porta ? porta : "(nada)");
    anotar(linha);
    return resultadoAbrir;
}

int FechaPorta(void)
{
    anotar("FechaPorta");
    return resultadoFechar;
}

int ComandoTX(const char* bytes, int quantos)
{
    char linha[64];
    std::snprintf(linha, sizeof linha, "ComandoTX %d", quantos);
    anotar(linha);
    if (quantos > 0 && quantosEnviados + quantos <= (int)sizeof enviados) {
        std::memcpy(enviados + quantosEnviados, bytes, (std::size_t)quantos);
        quantosEnviados += quantos;
    }
    return resultadoEnviar;
}

int Le_Status(void)
{
    anotar("Le_Status");
    return status;
}

int Le_Status_Gaveta(void)
{
    anotar("Le_Status_Gaveta");
    return gaveta;
}

/* The flags over the caller's blanks, without an end mark, as three characters. */
int Le_Status_Slip(char* buffer)
{
    anotar("Le_Status_Slip");
    std::memcpy(buffer, slip, std::strlen(slip));
    return 1;
}

/* The model as a C string (with its end mark). */
int LeModelo(char* buffer)
{
    anotar("LeModelo");
    if (resultadoModelo == 1)
        std::strcpy(buffer, modelo);
    return resultadoModelo;
}

/* The serial number over the caller's blanks, the blanks after it left as they are. */
int LeNumeroSerie(char* buffer)
{
    anotar("LeNumeroSerie");
    if (resultadoSerie == 1)
        std::memcpy(buffer, serie, std::strlen(serie));
    return resultadoSerie;
}

#ifndef SEM_LEMICR
int LeMICR(char* buffer)
{
    anotar("LeMICR");
    buffer[0] = 0;
    return 1;
}
#endif

/* For the test. */
void TesteEpsonZerar(int abrir, int fechar, int enviar)
{
    chamadas[0] = 0;
    quantosEnviados = 0;
    resultadoAbrir = abrir;
    resultadoFechar = fechar;
    resultadoEnviar = enviar;
    status = gaveta = 0;
    std::strcpy(slip, "000");
    std::strcpy(modelo, "TM-T20");
    serie[0] = 0;
    resultadoModelo = resultadoSerie = 1;
}

void TesteEpsonStatus(int novoStatus, int novaGaveta, const char* novoSlip)
{
    status = novoStatus;
    gaveta = novaGaveta;
    std::snprintf(slip, sizeof slip, "%s", novoSlip);
}

void TesteEpsonInfo(const char* novoModelo, const char* novaSerie, int resultadoDaSerie)
{
    std::snprintf(modelo, sizeof modelo, "%s", novoModelo);
    std::snprintf(serie, sizeof serie, "%s", novaSerie);
    resultadoSerie = resultadoDaSerie;
}

const char* TesteEpsonChamadas(void)
{
    return chamadas;
}

int TesteEpsonEnviados(unsigned char* buffer, int tamanho)
{
    int n = quantosEnviados < tamanho ? quantosEnviados : tamanho;
    std::memcpy(buffer, enviados, (std::size_t)n);
    return n;
}
}
