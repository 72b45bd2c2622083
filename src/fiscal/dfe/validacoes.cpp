#include "fiscal/dfe/validacoes.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/validador.h"

#include "fiscal/dfe/configuracoes.h"

#include <QDate>
#include <QDateTime>

#include <cstdlib>

#include <cstdio>

// The checks themselves live in the fiscal common layer; these wrappers only bridge its Qt texts to
// the UTF-8 texts of the NF-e model.

namespace dfe {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

bool ValidarCNPJ(const std::string& digitos)
{
    return ::CNPJValido(q(digitos));
}
bool ValidarCPF(const std::string& digitos)
{
    return ::CPFValido(q(digitos));
}
bool ValidarCodigoUF(int cUF)
{
    return ::ValidarCodigoUF(cUF);
}
bool ValidarUF(const std::string& uf)
{
    return ::ValidarUF(q(uf));
}
bool ValidarMunicipio(int codigo)
{
    return ::ValidarMunicipio(codigo);
}
bool ValidarChave(const std::string& chave)
{
    return ::ValidarChaveTexto(chave);
}
bool ValidarAAMM(const std::string& aamm)
{
    return ::ValidarAAMM(q(aamm));
}
bool ValidarMod(int modelo, double versao)
{
    return ::ValidarMod(modelo, versao);
}
bool ValidarISUF(const std::string& isuf)
{
    return ::ValidarISUF(q(isuf));
}
int ValidarCodigoPais(int codigo)
{
    return ::ValidarCodigoPais(codigo);
}
std::string ValidarGTIN(const std::string& codigo)
{
    // A note's items nearly always carry a right code of digits: that one is answered here, without
    // the validator's text handling; any other goes to the validator for its message.
    const size_t n = codigo.size();
    if (n == 8 || n == 12 || n == 13 || n == 14) {
        bool digitos = true;
        for (const char c : codigo)
            digitos &= c >= '0' && c <= '9';
        if (digitos && DigitoGTIN(std::string_view(codigo).substr(0, n - 1)) == codigo[n - 1] - '0')
            return {};
    }
    return ::ValidarGTIN(q(codigo)).toStdString();
}
bool ValidarNVE(const std::string& nve)
{
    return ::ValidarNVE(q(nve));
}
bool ValidarRECOPI(const std::string& recopi)
{
    return ::ValidarRECOPI(q(recopi));
}
bool ValidarIE(const std::string& ie, const std::string& uf)
{
    return ::ValidarIE(q(ie), q(uf));
}
bool ValidarListaServicos(int codigo)
{
    return ::ValidarListaServicos(codigo);
}
bool ValidarNumeroDI(const std::string& numero)
{
    return ::ValidarNumeroDIAno(q(numero)) || ::ValidarNumeroDIDigito(q(numero));
}
bool ValidarNRE(const std::string& nre)
{
    return ::ValidarNRE(q(nre));
}
bool ValidarDrawback(const std::string& numero)
{
    return ::ValidarDrawback(q(numero));
}

std::string ExecutarAjusteTagNro(bool ajustar, const std::string& nro)
{
    return ::ExecutarAjusteTagNro(ajustar, q(nro)).toStdString();
}

std::string GerarChaveAcesso(int cUF, const DataHora& emissao, const std::string& cnpjCpf, int serie,
                             int modelo, int tpEmis, int nNF, int& cNF)
{
    // The code drawn here is written back, so a second generation forms the same key.
    if (cNF == 0 || cNF == -1)
        cNF = ::GerarCodigoDFe(nNF, 8);
    else if (cNF < -1)
        cNF = 0;
    const QDate data(emissao.ano, emissao.mes == 0 ? 1 : emissao.mes, emissao.dia == 0 ? 1 : emissao.dia);
    // A code of zero would draw a random one in the common layer: eight zeros are passed as -2.
    return ::GerarChaveAcesso(cUF, data, q(cnpjCpf), serie, nNF, tpEmis, cNF == 0 ? -2 : cNF, modelo)
        .toStdString();
}

int ExtrairDigitoChaveAcesso(const std::string& chave)
{
    return ::ExtrairDigitoChaveAcesso(q(chave));
}

int ExtrairCodigoChaveAcesso(const std::string& chave)
{
    try {
        return ::ExtrairCodigoChaveAcesso(q(chave));
    } catch (...) {
        return 0;
    }
}

std::string CalcularHashCSRT(const std::string& csrt, const std::string& chave)
{
    return ::CalcularHashCSRT(q(csrt), q(chave)).toStdString();
}

std::string OffsetUF(const TTimeZoneConf& conf, int cUF, const DataHora& momento)
{
    if (momento.temOffset)
        return momento.offset();
    const QDateTime local(QDate(momento.ano, momento.mes, momento.dia),
                          QTime(momento.hora, momento.minuto, momento.segundo));
    return OffsetDoFuso(conf, cUF, local).toStdString();
}

std::string DataHoraComOffset(const DataHora& momento, int cUF, const TTimeZoneConf& conf)
{
    return momento.dataHora() + OffsetUF(conf, cUF, momento);
}

} // namespace dfe
