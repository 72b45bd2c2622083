// A D-TEF client library of our own, loaded by the CliDTEF gateway by path as it would load the
// maker's. It answers as the library does: each transaction leaves its receipt in the receipt
// folder named after the control number and the terminal, the logs of the last transaction
// come back through their buffer, and every call is appended to a record the test reads.
//
// The script is a file of key=value lines named by ZEFRA_DPOS_ROTEIRO:
//   pasta, terminal   where receipts go (<pasta>/<controle>.<terminal>, <pasta>/ULTIMO.PRN)
//   registro          the record of calls, one line each: the function and its arguments
//   retorno           what the transaction functions return (default 0)
//   confirma          what the confirmation functions return (default 0)
//   comprovante       the receipt's lines, separated by "|"
//   log, logext       the basic and the extended log of the last transaction
//   controle          the control number a cancellation hands back
//   ultimo            the reprint's lines (ULTIMO.PRN), absent: no file
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::map<std::string, std::string> Roteiro()
{
    std::map<std::string, std::string> r;
    const char* caminho = std::getenv("ZEFRA_DPOS_ROTEIRO");
    if (!caminho)
        return r;
    std::ifstream f(caminho);
    std::string linha;
    while (std::getline(f, linha)) {
        const auto p = linha.find('=');
        if (p != std::string::npos)
            r[linha.substr(0, p)] = linha.substr(p + 1);
    }
    return r;
}

std::string Valor(const std::string& chave, const std::string& padrao = {})
{
    const auto r = Roteiro();
    const auto i = r.find(chave);
    return i == r.end() ? padrao : i->second;
}

void Registrar(const std::string& chamada)
{
    std::ofstream f(Valor("registro"), std::ios::app);
    f << chamada << "\n";
}

void GravarLinhas(const std::string& arquivo, const std::string& linhas)
{
    std::ofstream f(Valor("pasta") + "/" + arquivo, std::ios::binary | std::ios::trunc);
    std::istringstream in(linhas);
    std::string l;
    while (std::getline(in, l, '|'))
        f << l << "\r\n";
}

int Transacao(const std::string& chamada, const std::string& controle)
{
    Registrar(chamada);
    const int r = std::atoi(Valor("retorno", "0").c_str());
    if (r == 0 && !controle.empty())
        GravarLinhas(controle + "." + Valor("terminal"), Valor("comprovante"));
    return r;
}

int Confirmacao(const std::string& nome, const char* texto)
{
    Registrar(nome + " " + texto);
    return std::atoi(Valor("confirma", "0").c_str());
}

std::string Args(std::initializer_list<const char*> args)
{
    std::string s;
    for (const char* a : args)
        s += std::string(" ") + (a && *a ? a : "-");
    return s;
}
} // namespace

extern "C" {
int IdentificacaoAutomacaoComercial(const char* nome, const char* versao, const char* tipo)
{
    Registrar("IdentificacaoAutomacaoComercial" + Args({nome, versao, tipo}));
    return 0;
}
int InicializaDPOS()
{
    Registrar("InicializaDPOS");
    return 0;
}
int FinalizaDPOS()
{
    Registrar("FinalizaDPOS");
    return 0;
}
int TransacaoCartaoCredito(const char* valor, const char* doc, const char* controle)
{
    return Transacao("TransacaoCartaoCredito" + Args({valor, doc, controle}), controle);
}
int TransacaoCartaoDebito(const char* valor, const char* doc, const char* controle)
{
    return Transacao("TransacaoCartaoDebito" + Args({valor, doc, controle}), controle);
}
int TransacaoCartaoVoucher(const char* valor, const char* doc, const char* controle)
{
    return Transacao("TransacaoCartaoVoucher" + Args({valor, doc, controle}), controle);
}
int TransacaoCartaoFrota(const char* valor, const char* doc, const char* controle)
{
    return Transacao("TransacaoCartaoFrota" + Args({valor, doc, controle}), controle);
}
int TransacaoQRCode(const char* valor, const char* doc, const char* controle, const char* extra)
{
    return Transacao("TransacaoQRCode" + Args({valor, doc, controle, extra}), controle);
}
int TransacaoCheque(const char* valor, const char* doc, const char* controle, const char* a, const char* b,
                    const char* c, const char* d)
{
    return Transacao("TransacaoCheque" + Args({valor, doc, controle, a, b, c, d}), controle);
}
int TransacaoCancelamentoPagamento(char* buffer)
{
    const std::string controle = Valor("controle", "123456");
    std::snprintf(buffer, 7, "%s", controle.c_str());
    return Transacao("TransacaoCancelamentoPagamento", controle);
}
int TransacaoCancelamentoPagamentoCompleta(char* b14, char* b8, char* controle8, const char* s, const char* q)
{
    const std::string controle = Valor("controle", "123456");
    std::memcpy(b14, "0000000000000", 14);
    std::memcpy(b8, "0000000", 8);
    std::snprintf(controle8, 8, "%s", controle.c_str());
    return Transacao("TransacaoCancelamentoPagamentoCompleta" + Args({s, q}), controle);
}
int TransacaoReimpressaoCupom()
{
    Registrar("TransacaoReimpressaoCupom");
    const auto r = Roteiro();
    if (r.count("ultimo"))
        GravarLinhas("ULTIMO.PRN", r.at("ultimo"));
    return std::atoi(Valor("retorno", "0").c_str());
}
int TransacaoResumoVendas(const char* controle)
{
    return Transacao("TransacaoResumoVendas" + Args({controle}), controle);
}
int TransacaoConsultaParcelas(const char* controle)
{
    Registrar("TransacaoConsultaParcelas" + Args({controle}));
    return std::atoi(Valor("retorno", "0").c_str());
}
int TransacaoResgatePremio(const char* doc, const char* controle)
{
    Registrar("TransacaoResgatePremio" + Args({doc, controle}));
    return std::atoi(Valor("retorno", "0").c_str());
}
int TransacaoRecargaCelular(const char* a, const char* b, const char* controle)
{
    return Transacao("TransacaoRecargaCelular" + Args({a, b, controle}), controle);
}
int ConfirmaCartao(const char* t)
{
    return Confirmacao("ConfirmaCartao", t);
}
int ConfirmaCartaoCredito(const char* t)
{
    return Confirmacao("ConfirmaCartaoCredito", t);
}
int ConfirmaCartaoDebito(const char* t)
{
    return Confirmacao("ConfirmaCartaoDebito", t);
}
int ConfirmaCartaoVoucher(const char* t)
{
    return Confirmacao("ConfirmaCartaoVoucher", t);
}
int ConfirmaCartaoFrota(const char* t)
{
    return Confirmacao("ConfirmaCartaoFrota", t);
}
int FinalizaTransacao()
{
    Registrar("FinalizaTransacao");
    return 0;
}
int ObtemLogUltimaTransacao(char* buffer)
{
    const bool estendido = std::strcmp(buffer, "LOGESTENDIDO") == 0;
    const std::string log = Valor(estendido ? "logext" : "log");
    std::memset(buffer, 0, 258);
    std::strncpy(buffer, log.c_str(), 257);
    return 0;
}
int TransacaoPreAutorizacaoCartaoCredito()
{
    return 0;
}
#ifndef DPOS_SEM_ESPECIAL
int TransacaoEspecial()
{
    return 0;
}
#endif
}
