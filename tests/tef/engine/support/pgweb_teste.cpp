// A PayGo Web client library of our own, loaded by path as the gateway would load the maker's.
// Its answers come from a script of key=value lines in the file named by ZEFRA_PGWEB_ROTEIRO:
//   <decimal identification>  the result the library holds for it ("\r" and "\n" written as such)
//   captura                   the datum the PIN-pad hands back to a customer-datum capture
//   registro                  a file each parameter and confirmation call is appended to
//   addparam, confirmacao, display, abortar  what those calls return (default success)
// Every other function answers success.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr std::int16_t kOk = 0;
constexpr std::int16_t kNoData = -2496;
constexpr std::int16_t kBufOvflw = -2492;

std::map<std::string, std::string> LerRoteiroPGWeb()
{
    std::map<std::string, std::string> r;
    const char* caminho = std::getenv("ZEFRA_PGWEB_ROTEIRO");
    if (!caminho)
        return r;
    std::ifstream f(caminho);
    std::string linha;
    while (std::getline(f, linha)) {
        const auto p = linha.find('=');
        if (p == std::string::npos)
            continue;
        std::string valor;
        for (std::size_t i = p + 1; i < linha.size(); ++i) {
            if (linha[i] == '\\' && i + 1 < linha.size() && (linha[i + 1] == 'r' || linha[i + 1] == 'n')) {
                valor += linha[i + 1] == 'r' ? '\r' : '\n';
                ++i;
            } else {
                valor += linha[i];
            }
        }
        r[linha.substr(0, p)] = valor;
    }
    return r;
}

std::int16_t CopiarPGWeb(const std::string& valor, char* buffer, std::size_t tamanho)
{
    if (valor.size() + 1 > tamanho)
        return kBufOvflw;
    std::memcpy(buffer, valor.c_str(), valor.size() + 1);
    return kOk;
}

void RegistrarPGWeb(const std::string& linha)
{
    const auto roteiro = LerRoteiroPGWeb();
    if (const auto it = roteiro.find("registro"); it != roteiro.end())
        std::ofstream(it->second, std::ios::app) << linha << '\n';
}

std::int16_t RespostaPGWeb(const char* chave)
{
    const auto roteiro = LerRoteiroPGWeb();
    const auto it = roteiro.find(chave);
    return it == roteiro.end() ? kOk : std::int16_t(std::stoi(it->second));
}

} // namespace

extern "C" {
std::int16_t PW_iInit(const char*)
{
    return kOk;
}
std::int16_t PW_iGetResult(std::int16_t id, char* buffer, std::uint32_t tamanho)
{
    const auto roteiro = LerRoteiroPGWeb();
    const auto it = roteiro.find(std::to_string(std::uint16_t(id)));
    return it == roteiro.end() ? kNoData : CopiarPGWeb(it->second, buffer, tamanho);
}
std::int16_t PW_iNewTransac(std::uint8_t)
{
    return kOk;
}
std::int16_t PW_iAddParam(std::uint16_t id, const char* valor)
{
    RegistrarPGWeb("PW_iAddParam " + std::to_string(id) + "=" + valor);
    return RespostaPGWeb("addparam");
}
std::int16_t PW_iExecTransac(void*, std::int16_t*)
{
    return kOk;
}
std::int16_t PW_iConfirmation(std::uint32_t status, const char* reqNum, const char* locRef,
                              const char* extRef, const char* virtMerch, const char* authSyst)
{
    RegistrarPGWeb("PW_iConfirmation " + std::to_string(status) + "|" + reqNum + "|" + locRef + "|" + extRef +
                   "|" + virtMerch + "|" + authSyst);
    return RespostaPGWeb("confirmacao");
}
std::int16_t PW_iIdleProc()
{
    return kOk;
}
std::int16_t PW_iGetOperations()
{
    return kOk;
}
std::int16_t PW_iPPEventLoop(char*, std::uint32_t)
{
    return kOk;
}
std::int16_t PW_iPPAbort()
{
    return RespostaPGWeb("abortar");
}
std::int16_t PW_iPPGetCard(std::uint16_t)
{
    return kOk;
}
std::int16_t PW_iPPGetPIN(std::uint16_t)
{
    return kOk;
}
std::int16_t PW_iPPGetData(std::uint16_t)
{
    return kOk;
}
std::int16_t PW_iPPGoOnChip(std::uint16_t)
{
    return kOk;
}
std::int16_t PW_iPPFinishChip(std::uint16_t)
{
    return kOk;
}
std::int16_t PW_iPPConfirmData(std::uint16_t)
{
    return kOk;
}
std::int16_t PW_iPPGenericCMD(std::uint16_t)
{
    return kOk;
}
std::int16_t PW_iPPDisplay(const char* texto)
{
    RegistrarPGWeb(std::string("PW_iPPDisplay ") + texto);
    return RespostaPGWeb("display");
}
std::int16_t PW_iPPGetUserData(std::uint16_t, std::uint8_t, std::uint8_t, std::int16_t, char* resultado)
{
    const auto roteiro = LerRoteiroPGWeb();
    const auto it = roteiro.find("captura");
    if (it == roteiro.end())
        return -2491; // cancelled on the PIN-pad
    std::strcpy(resultado, it->second.c_str());
    return kOk;
}
std::int16_t PW_iPPWaitEvent()
{
    return kOk;
}
std::int16_t PW_iPPRemoveCard()
{
    return kOk;
}
std::int16_t PW_iTransactionInquiry()
{
    return kOk;
}
}
