// A CliSiTef client library of our own, loaded by the CliSiTef gateway by path as it would load
// the maker's. A function runs as the library's dialogue does: each call of the continue
// function hands the gateway the next command of the script (a message, a menu, a field to
// type, a result field) and gets back what the operator answered; the dialogue ends with the
// script's final code, or with -2 when the gateway cancels. Every call is appended to a record.
//
// The script is a file of key=value lines named by ZEFRA_CLISITEF_ROTEIRO:
//   registro        the record of calls
//   configura       what the configuration returns (default 0)
//   inicia          what starting a function returns (default 10000: a dialogue follows)
//   passo           one command: comando;tipoCampo;minimo;maximo;buffer, or fim;<code> to end
//                   the function's dialogue; the steps run in order across the functions
//   mensagem        what the pin-pad message returns (default 0)
//   dadopinpad      code;text: what the pin-pad datum returns and the bytes it hands back
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Roteiro
{
    std::string registro;
    int configura = 0;
    int inicia = 10000;
    int mensagem = 0;
    int dadoPinPad = -1;
    std::string saidaPinPad;
    std::vector<std::string> passos;
};

Roteiro LerRoteiro()
{
    Roteiro r;
    const char* caminho = std::getenv("ZEFRA_CLISITEF_ROTEIRO");
    if (!caminho)
        return r;
    std::ifstream f(caminho);
    std::string linha;
    while (std::getline(f, linha)) {
        const auto p = linha.find('=');
        if (p == std::string::npos)
            continue;
        const std::string chave = linha.substr(0, p), valor = linha.substr(p + 1);
        if (chave == "registro")
            r.registro = valor;
        else if (chave == "configura")
            r.configura = std::atoi(valor.c_str());
        else if (chave == "inicia")
            r.inicia = std::atoi(valor.c_str());
        else if (chave == "mensagem")
            r.mensagem = std::atoi(valor.c_str());
        else if (chave == "dadopinpad") {
            const auto q = valor.find(';');
            r.dadoPinPad = std::atoi(valor.substr(0, q).c_str());
            r.saidaPinPad = q == std::string::npos ? std::string() : valor.substr(q + 1);
        } else if (chave == "passo")
            r.passos.push_back(valor);
    }
    return r;
}

// The step reached is kept beside the record, so the script goes on when the gateway unloads
// the library and loads it again (a new form, a new run).
size_t LerPasso(const Roteiro& r)
{
    std::ifstream f(r.registro + ".passo");
    size_t n = 0;
    f >> n;
    return n;
}
void GravarPasso(const Roteiro& r, size_t n)
{
    std::ofstream f(r.registro + ".passo", std::ios::trunc);
    f << n;
}

void Registrar(const std::string& linha)
{
    std::ofstream f(LerRoteiro().registro, std::ios::app);
    f << linha << "\n";
}

std::vector<std::string> Campos(const std::string& passo)
{
    std::vector<std::string> campos;
    size_t inicio = 0;
    for (int i = 0; i < 4; ++i) {
        const auto p = passo.find(';', inicio);
        campos.push_back(passo.substr(inicio, p == std::string::npos ? std::string::npos : p - inicio));
        if (p == std::string::npos)
            return campos;
        inicio = p + 1;
    }
    campos.push_back(passo.substr(inicio));
    return campos;
}

// The steps after the current function's end.
void PularFuncao(const Roteiro& r)
{
    size_t passo = LerPasso(r);
    while (passo < r.passos.size() && r.passos[passo].rfind("fim;", 0) != 0)
        ++passo;
    if (passo < r.passos.size())
        ++passo;
    GravarPasso(r, passo);
}
} // namespace

extern "C" {
int ConfiguraIntSiTefInterativoEx(const char* ip, const char* loja, const char* terminal, short,
                                  const char* parametros)
{
    Registrar(std::string("Configura ") + ip + " " + loja + " " + terminal + " " + parametros);
    return LerRoteiro().configura;
}
int IniciaFuncaoSiTefInterativo(int funcao, const char* valor, const char* documento, const char* data,
                                const char* hora, const char* operador, const char* restricoes)
{
    (void)data;
    (void)hora;
    Registrar("Inicia " + std::to_string(funcao) + " " + valor + " " + documento + " " + operador + " " +
              restricoes);
    return LerRoteiro().inicia;
}
int ContinuaFuncaoSiTefInterativo(int* comando, int* tipoCampo, short* minimo, short* maximo, char* buffer,
                                  int tamanho, int continua)
{
    Registrar("Continua " + std::to_string(continua) + " " + buffer);
    const Roteiro r = LerRoteiro();
    if (continua == -1) {
        PularFuncao(r);
        buffer[0] = 0;
        return -2;
    }
    const size_t passo = LerPasso(r);
    if (passo >= r.passos.size())
        return -12;
    GravarPasso(r, passo + 1);
    const std::vector<std::string> c = Campos(r.passos[passo]);
    if (c[0] == "fim") {
        buffer[0] = 0;
        return std::atoi(c[1].c_str());
    }
    *comando = std::atoi(c[0].c_str());
    *tipoCampo = c.size() > 1 ? std::atoi(c[1].c_str()) : 0;
    *minimo = short(c.size() > 2 ? std::atoi(c[2].c_str()) : 0);
    *maximo = short(c.size() > 3 ? std::atoi(c[3].c_str()) : 0);
    std::snprintf(buffer, size_t(tamanho), "%s", c.size() > 4 ? c[4].c_str() : "");
    return 10000;
}
void FinalizaFuncaoSiTefInterativo(short confirma, const char* documento, const char* data, const char* hora,
                                   const char* parametros)
{
    (void)data;
    (void)hora;
    Registrar("Finaliza " + std::to_string(confirma) + " " + documento + " " + parametros);
}
int EscreveMensagemPermanentePinPad(const char* mensagem)
{
    Registrar(std::string("MensagemPinPad ") + mensagem);
    return LerRoteiro().mensagem;
}
int ObtemQuantidadeTransacoesPendentes()
{
    return 0;
}
int ValidaCampoCodigoEmBarras()
{
    return 0;
}
int EnviaRecebeSiTefDireto()
{
    return 0;
}
int VerificaPresencaPinPad()
{
    return 1;
}
// The datum as the pin-pad hands it back: 23 bytes, the datum from the fifth on.
int ObtemDadoPinPadDiretoEx(const char* primeiro, const char* segundo, const char* descricao, char* saida)
{
    const Roteiro r = LerRoteiro();
    Registrar(std::string("DadoPinPad [") + primeiro + "][" + segundo + "][" + descricao + "]");
    std::snprintf(saida, 24, "%-23s", r.saidaPinPad.c_str());
    return r.dadoPinPad;
}
int LeDigitoPinPad()
{
    return -1;
}
#ifndef CLISITEF_SEM_VERSAO
int ObtemVersao()
{
    return 0;
}
#endif
}
