/*
 * Checks the codes used in a note (taxpayer numbers, states, municipalities, countries, product
 * codes) and builds and takes apart the 44-digit access key. Most checks recompute a check digit
 * and compare it with the one given; Modulo11 does this for taxpayer numbers and the key, while
 * the other codes carry their own arithmetic. The functions share no mutable state of their own,
 * but GerarChaveAcesso draws from the global random generator and writes the chosen code back to
 * its caller. Some checks demand bare digits and others strip punctuation first.
 */
#include "fiscal/nfe/xml/validacoes.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cstdio>

namespace nfe {

namespace {

bool todosIguais(const std::string& d)
{
    // front() needs a non-empty string; the callers test the length first.
    return d.find_first_not_of(d.front()) == std::string::npos;
}

// An empty string counts as not numeric, so callers need no separate test for it.
bool somenteDigitos(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string digitos(const std::string& s)
{
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

constexpr int codigosUF[] = {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27,
                             28, 29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53};

} // namespace

// Takes the digits from right to left, with weights rising from pesoInicial to pesoFinal and then
// starting over. For "123" with weights from 2: 3*2 + 2*3 + 1*4 = 16, remainder 5, digit 11 - 5 =
// 6. Remainders 0 and 1 give 0, so the result is always one digit. The text must hold digits only.
int Modulo11(const std::string& d, int pesoInicial, int pesoFinal)
{
    int soma = 0, peso = pesoInicial;
    for (auto it = d.rbegin(); it != d.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == pesoFinal ? pesoInicial : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool ValidarCNPJ(const std::string& d)
{
    // Repeated digits are refused explicitly because some pass the arithmetic: fourteen zeros sum
    // to 0 and yield check digits 0 and 0. The second check digit is computed over the first one
    // too.
    if (d.size() != 14 || !somenteDigitos(d) || todosIguais(d))
        return false;
    return Modulo11(d.substr(0, 12)) == d[12] - '0' && Modulo11(d.substr(0, 13)) == d[13] - '0';
}

bool ValidarCPF(const std::string& d)
{
    if (d.size() != 11 || !somenteDigitos(d) || todosIguais(d))
        return false;
    // The upper weight of 11 keeps the weights from starting over: nine digits use 2 to 10, ten
    // digits use 2 to 11.
    return Modulo11(d.substr(0, 9), 2, 11) == d[9] - '0' && Modulo11(d.substr(0, 10), 2, 11) == d[10] - '0';
}

bool ValidarCodigoUF(int cUF)
{
    if (cUF == 90 || cUF == 91)
        return true;
    for (int c : codigosUF)
        if (c == cUF)
            return true;
    return false;
}

bool ValidarUF(const std::string& uf)
{
    static const std::string ufs =
        ".AC.AL.AP.AM.BA.CE.DF.ES.GO.MA.MT.MS.MG.PA.PB.PR.PE.PI.RJ.RN.RS.RO.RR.SC.SP.SE.TO.EX.";
    // The dots around the text stop fragments from matching: "A" is searched as ".A." and not
    // found. The comparison is case-sensitive.
    return !uf.empty() && ufs.find("." + uf + ".") != std::string::npos;
}

bool ValidarMunicipio(int codigo)
{
    if (codigo == 9999999)
        return true;
    static constexpr int excecoes[] = {2201919, 2202251, 2201988, 2611533, 3117836,
                                       3152131, 4305871, 5203939, 5203962};
    // For these codes the listed last digit replaces the computed one. 2201911 would pass the
    // calculation below, but it shares its first six digits with 2201919, so only the listed code
    // is accepted.
    for (int e : excecoes)
        if (codigo / 10 == e / 10) {
            for (int x : excecoes)
                if (x == codigo)
                    return true;
            return false;
        }
    const std::string d = std::to_string(codigo);
    if (d.size() != 7 || !ValidarCodigoUF(std::stoi(d.substr(0, 2))) || d.substr(2, 4) == "0000")
        return false;
    // Weights alternate 1 and 2, and a two-digit product counts as the sum of its digits. For
    // 3550308: 3 + 1 + 5 + 0 + 3 + 0 = 12, remainder 2, digit 10 - 2 = 8.
    int soma = 0;
    for (int i = 0; i < 6; ++i) {
        int p = (d[static_cast<size_t>(i)] - '0') * (i % 2 == 0 ? 1 : 2);
        soma += p / 10 + p % 10;
    }
    const int resto = soma % 10;
    return d[6] - '0' == (resto == 0 ? 0 : 10 - resto);
}

bool ValidarAAMM(const std::string& aamm)
{
    if (aamm.size() != 4 || !somenteDigitos(aamm))
        return false;
    const int mes = std::stoi(aamm.substr(2));
    return mes >= 1 && mes <= 12;
}

bool ValidarChave(const std::string& chave)
{
    const std::string d = digitos(chave);
    // The length test comes first because the fixed positions below depend on it: state at 0, year
    // and month at 2, issuer at 6, check digit at 43.
    if (d.size() != 44 || Modulo11(d.substr(0, 43)) != d[43] - '0')
        return false;
    if (!ValidarCodigoUF(std::stoi(d.substr(0, 2))) || !ValidarAAMM(d.substr(2, 4)))
        return false;
    const std::string emitente = d.substr(6, 14);
    // An 11-digit issuer number sits in the 14-digit field behind three zeros, as GerarChaveAcesso
    // writes it. If it fails as a CPF, the whole field is still tried as a CNPJ.
    if (emitente.substr(0, 3) == "000" && ValidarCPF(emitente.substr(3)))
        return true;
    return ValidarCNPJ(emitente);
}

bool ValidarMod(int modelo, double versao)
{
    return versao >= 4.0 ? (modelo == 1 || modelo == 2) : modelo == 1;
}

bool ValidarISUF(const std::string& isuf)
{
    const std::string d = digitos(isuf);
    if (d.size() < 9)
        return false;
    // Weights fall from 9 to 2 over the first eight digits. For 123456789 the sum is 156,
    // remainder 2, digit 11 - 2 = 9; results of 10 and 11 become 0.
    int soma = 0;
    for (int i = 0; i < 8; ++i)
        soma += (d[static_cast<size_t>(i)] - '0') * (9 - i);
    int dv = 11 - soma % 11;
    if (dv >= 10)
        dv = 0;
    return d[8] - '0' == dv;
}

// Returns 1 for valid and -1 for invalid, so the result must not be tested as a boolean. Short
// codes are padded to four digits: 132 becomes "0132", 1*3 + 3*2 = 9, digit 11 - 9 = 2, which
// matches.
int ValidarCodigoPais(int codigo)
{
    char b[8];
    std::snprintf(b, sizeof b, "%04d", codigo);
    const std::string d = b;
    if (d.size() != 4)
        return -1;
    const int soma = (d[0] - '0') * 4 + (d[1] - '0') * 3 + (d[2] - '0') * 2;
    const int resto = soma % 11;
    const int dv = resto < 2 ? 0 : 11 - resto;
    return dv == d[3] - '0' ? 1 : -1;
}

// Returns an empty text when the code is valid and the error message otherwise.
std::string ValidarGTIN(const std::string& codigo)
{
    std::string c;
    for (char ch : codigo)
        if (ch != '.' && ch != '/' && ch != '-')
            c += ch;
    while (!c.empty() && c.front() == ' ')
        c.erase(0, 1);
    while (!c.empty() && c.back() == ' ')
        c.pop_back();
    if (c.empty())
        return "GTIN não pode ser vazio.";
    if (!somenteDigitos(c))
        return "Código GTIN inválido, o código GTIN deve conter somente números.";
    if (c.size() != 8 && c.size() != 12 && c.size() != 13 && c.size() != 14)
        return "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.";
    // Weights 3 and 1 alternate starting beside the check digit, so one loop serves all four
    // lengths. For 12345670 the sum is 60, and the outer % 10 turns the resulting 10 into 0.
    int soma = 0;
    const size_t n = c.size() - 1;
    for (size_t i = 0; i < n; ++i)
        soma += (c[n - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    const int dv = (10 - soma % 10) % 10;
    return dv == c.back() - '0' ? "" : "Código GTIN inválido.";
}

bool ValidarNVE(const std::string& nve)
{
    if (nve.size() != 6)
        return false;
    auto letra = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return letra(nve[0]) && letra(nve[1]) && somenteDigitos(nve.substr(2));
}

bool ValidarRECOPI(const std::string& recopi)
{
    const std::string d = digitos(recopi);
    if (d.size() != 20)
        return false;
    // Weights are 1, 2, 3 and so on from the left, without starting over. The second call includes
    // the first check digit.
    auto dv = [&](size_t n) {
        int soma = 0;
        for (size_t i = 0; i < n; ++i)
            soma += (d[i] - '0') * static_cast<int>(i + 1);
        const int r = soma % 11;
        return r == 10 ? 0 : r;
    };
    return dv(18) == d[18] - '0' && dv(19) == d[19] - '0';
}

std::string ExecutarAjusteTagNro(bool ajustar, const std::string& nro)
{
    std::string t = nro;
    while (!t.empty() && (t.front() == ' '))
        t.erase(0, 1);
    while (!t.empty() && (t.back() == ' '))
        t.pop_back();
    // Pads purely numeric house numbers to three digits: "7" becomes "007" and "12" becomes "012",
    // while "S/N" is only trimmed.
    if (ajustar && somenteDigitos(t)) {
        if (t.size() == 1)
            return "00" + t;
        if (t.size() == 2)
            return "0" + t;
    }
    return t;
}

std::string GerarChaveAcesso(int cUF, const DataHora& emissao, const std::string& cnpjCpf, int serie,
                             int modelo, int tpEmis, int nNF, int& cNF)
{
    // cNF is both input and output: 0 or -1 asks for a random code from 1 to 99999999 that differs
    // from nNF, anything lower means a code of zeros, and a positive value is kept. The caller
    // must store the result, since the key contains it.
    if (cNF == 0 || cNF == -1) {
        do
            cNF = static_cast<int>(QRandomGenerator::global()->bounded(1, 100000000));
        while (cNF == nNF);
    } else if (cNF < -1) {
        cNF = 0;
    }
    std::string emitente = digitos(cnpjCpf);
    if (emitente.size() < 14)
        emitente.insert(0, 14 - emitente.size(), '0');
    char b[64];
    // Each remainder keeps its number within a fixed width: 35, 2024 and 5 give "352405". With the
    // 14 issuer digits and the 23 printed below this makes 43, and the check digit completes 44.
    std::snprintf(b, sizeof b, "%02d%02d%02d", cUF % 100, emissao.ano % 100, emissao.mes);
    std::string chave = b;
    chave += emitente.substr(emitente.size() - 14);
    std::snprintf(b, sizeof b, "%02d%03d%09d%01d%08d", modelo % 100, serie % 1000, nNF % 1000000000,
                  tpEmis % 10, cNF % 100000000);
    chave += b;
    return chave + std::to_string(Modulo11(chave));
}

int ExtrairDigitoChaveAcesso(const std::string& chave)
{
    const std::string d = digitos(chave);
    return d.empty() ? 0 : d.back() - '0';
}

int ExtrairCodigoChaveAcesso(const std::string& chave)
{
    const std::string d = digitos(chave);
    if (d.size() < 44)
        return 0;
    // The model decides where the numeric code lies. In the general case it is the eight digits
    // from position 35, where GerarChaveAcesso puts cNF. A result of 0 can also mean that the key
    // was too short.
    const int modelo = std::stoi(d.substr(20, 2));
    if (modelo == 59)
        return std::stoi(d.substr(37, 6));
    if (modelo == 62 || modelo == 66 || modelo == 99)
        return std::stoi(d.substr(36, 7));
    return std::stoi(d.substr(35, 8));
}

std::string CalcularHashCSRT(const std::string& csrt, const std::string& chave)
{
    // The order matters: csrt comes first, then the key. The Base64 text encodes the raw 20 bytes
    // of the digest, not its hexadecimal form.
    const QByteArray dados = QByteArray::fromStdString(csrt + chave);
    return QCryptographicHash::hash(dados, QCryptographicHash::Sha1).toBase64().toStdString();
}

std::string OffsetUF(int cUF, const DataHora&)
{
    // Brazil keeps no daylight saving time; the states off Brasília time keep fixed offsets.
    switch (cUF) {
    case 12:
        return "-05:00"; // AC
    case 11:
    case 13:
    case 14:
    case 50:
    case 51:
        return "-04:00"; // RO AM RR MS MT
    // Also covers codes that are not states, so an unknown cUF gets an offset rather than an
    // error.
    default:
        return "-03:00";
    }
}

std::string DataHoraComOffset(const DataHora& momento, int cUF)
{
    // Only appends the offset and does not shift the clock, so momento must already be in the
    // local time of that state.
    return momento.dataHora() + OffsetUF(cUF, momento);
}

} // namespace nfe
