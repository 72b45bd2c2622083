// A PayGo Web client library of our own, loaded by path as the gateway would load the maker's.
// Its answers come from a script of key=value lines in the file named by ZEFRA_PGWEB_ROTEIRO:
//   <decimal identification>  the result the library holds for it ("\r" and "\n" written as such)
//   captura                   the datum the PIN-pad hands back to a customer-datum capture
//   registro                  a file each parameter and confirmation call is appended to
//   addparam, confirmacao, display, abortar, novatransacao, ociosa  what those calls return
//                             (default success)
//   versao                    the library's version (the answer of the version transaction)
//   passo                     one answer of PW_iExecTransac, in order (the count restarts with each
//                             new transaction), fields split by ";":
//                               fim;<code>                 the transaction ends with that code
//                               nada                       nothing yet (PWRET_NOTHING)
//                               menu;<id>;<prompt>;<initial>;<text>=<value>,...
//                               digitado;<id>;<prompt>;<validation>;<kinds>;<validation message>;
//                                        <confirmation prompt>;<maximum>;<above-maximum message>;
//                                        <minimum length>;<capture mask>;<initial value>;
//                                        <1: typed hidden>
//                               cartao;<id>;<entry kind>;<ask expiry: 0 yes>;<minimum length>;
//                                      <maximum length>
//                               pinpad;<kind>              a PIN-pad step of that PWDAT kind
//                               qrcode;<id>                show the QR code (result 8055) at the check-out
//                               tipo;<kind>                a request of any kind
//   eventos                   what PW_iPPEventLoop answers call after call ("," between codes;
//                             then success); eventotexto the display text of PWRET_DISPLAY
// Every other function answers success. Built with PGWEB_COM_TEXTO_OCIOSO it also offers the
// PIN-pad's idle text (PW_iPPSetIdleImage, recorded), which later versions of the library have.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int16_t kMoreData = -2497;
constexpr std::int16_t kNothing = -2493;
constexpr std::uint8_t kOperVersao = 252;
constexpr int kTamanhoPedido = 12500;

int passoAtual = 0;
int eventoAtual = 0;
int operacaoAtual = 0;

std::vector<std::string> CamposPGWeb(const std::string& texto, char separador)
{
    std::vector<std::string> campos;
    std::stringstream entrada(texto);
    std::string campo;
    while (std::getline(entrada, campo, separador))
        campos.push_back(campo);
    if (!texto.empty() && texto.back() == separador)
        campos.emplace_back();
    return campos;
}

std::vector<std::string> PassosPGWeb()
{
    std::vector<std::string> passos;
    const char* caminho = std::getenv("ZEFRA_PGWEB_ROTEIRO");
    if (!caminho)
        return passos;
    std::ifstream f(caminho);
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind("passo=", 0) == 0)
            passos.push_back(linha.substr(6));
    return passos;
}

void EscreverTextoPGWeb(char* pedido, int deslocamento, int tamanho, const std::string& texto)
{
    std::strncpy(pedido + deslocamento, texto.c_str(), std::size_t(tamanho - 1));
}

std::string CampoPGWeb(const std::vector<std::string>& campos, std::size_t i)
{
    return i < campos.size() ? campos[i] : std::string();
}

int InteiroPGWeb(const std::vector<std::string>& campos, std::size_t i)
{
    const std::string v = CampoPGWeb(campos, i);
    return v.empty() ? 0 : std::stoi(v);
}

// One PW_GetData element from a step of the script.
void MontarPedidoPGWeb(char* pedido, const std::vector<std::string>& c)
{
    std::memset(pedido, 0, kTamanhoPedido);
    const std::string& tipo = c[0];
    const auto id = std::uint16_t(InteiroPGWeb(c, 1));
    std::memcpy(pedido, &id, 2);
    if (tipo == "menu") {
        pedido[2] = 1;
        EscreverTextoPGWeb(pedido, 3, 84, CampoPGWeb(c, 2));
        pedido[12408] = char(InteiroPGWeb(c, 3));
        const auto opcoes = CamposPGWeb(CampoPGWeb(c, 4), ',');
        pedido[87] = char(opcoes.size());
        for (std::size_t i = 0; i < opcoes.size(); ++i) {
            const auto par = CamposPGWeb(opcoes[i], '=');
            EscreverTextoPGWeb(pedido, 88 + int(i) * 41, 41, CampoPGWeb(par, 0));
            EscreverTextoPGWeb(pedido, 1728 + int(i) * 256, 256, CampoPGWeb(par, 1));
        }
    } else if (tipo == "digitado") {
        pedido[2] = 2;
        EscreverTextoPGWeb(pedido, 3, 84, CampoPGWeb(c, 2));
        pedido[12021] = char(InteiroPGWeb(c, 3));
        pedido[12009] = char(InteiroPGWeb(c, 4));
        pedido[12011] = 40;
        EscreverTextoPGWeb(pedido, 12065, 84, CampoPGWeb(c, 5));
        EscreverTextoPGWeb(pedido, 12149, 84, CampoPGWeb(c, 6));
        const auto maximo = std::uint32_t(InteiroPGWeb(c, 7));
        std::memcpy(pedido + 12016, &maximo, 4);
        EscreverTextoPGWeb(pedido, 12233, 84, CampoPGWeb(c, 8));
        pedido[12010] = char(InteiroPGWeb(c, 9));
        EscreverTextoPGWeb(pedido, 11968, 41, CampoPGWeb(c, 10));
        EscreverTextoPGWeb(pedido, 12023, 41, CampoPGWeb(c, 11));
        pedido[12020] = char(InteiroPGWeb(c, 12));
    } else if (tipo == "cartao") {
        pedido[2] = 3;
        EscreverTextoPGWeb(pedido, 3, 84, "NUMERO DO CARTAO");
        const auto entrada = std::uint32_t(InteiroPGWeb(c, 2));
        std::memcpy(pedido + 12404, &entrada, 4);
        pedido[12401] = char(InteiroPGWeb(c, 3));
        pedido[12010] = char(InteiroPGWeb(c, 4));
        pedido[12011] = char(InteiroPGWeb(c, 5));
    } else if (tipo == "pinpad" || tipo == "tipo") {
        pedido[2] = char(InteiroPGWeb(c, 1));
        std::memset(pedido, 0, 2);
    } else if (tipo == "qrcode") {
        pedido[2] = 20;
        EscreverTextoPGWeb(pedido, 3, 84, "LEIA O QR CODE");
    }
}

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

// The library stays loaded for the whole test program: what one case's transactions left is
// forgotten when the next binding starts or ends it.
void EsquecerTransacaoPGWeb()
{
    operacaoAtual = 0;
    passoAtual = 0;
    eventoAtual = 0;
}

} // namespace

extern "C" {
std::int16_t PW_iInit(const char*)
{
    EsquecerTransacaoPGWeb();
    RegistrarPGWeb("PW_iInit");
    return kOk;
}
std::int16_t PW_iGetResult(std::int16_t id, char* buffer, std::uint32_t tamanho)
{
    const auto roteiro = LerRoteiroPGWeb();
    if (operacaoAtual == kOperVersao && std::uint16_t(id) == 66) {
        const auto v = roteiro.find("versao");
        return CopiarPGWeb(v == roteiro.end() ? "0004.0000.0082.0003" : v->second, buffer, tamanho);
    }
    const auto it = roteiro.find(std::to_string(std::uint16_t(id)));
    return it == roteiro.end() ? kNoData : CopiarPGWeb(it->second, buffer, tamanho);
}
std::int16_t PW_iNewTransac(std::uint8_t operacao)
{
    operacaoAtual = operacao;
    if (operacao != kOperVersao) {
        RegistrarPGWeb("PW_iNewTransac " + std::to_string(operacao));
        passoAtual = 0;
        eventoAtual = 0;
        return RespostaPGWeb("novatransacao");
    }
    return kOk;
}
std::int16_t PW_iAddParam(std::uint16_t id, const char* valor)
{
    RegistrarPGWeb("PW_iAddParam " + std::to_string(id) + "=" + valor);
    return RespostaPGWeb("addparam");
}
std::int16_t PW_iExecTransac(char* pedidos, std::int16_t* quantidade)
{
    if (operacaoAtual == kOperVersao) {
        *quantidade = 0;
        return kOk;
    }
    const auto passos = PassosPGWeb();
    if (passoAtual >= int(passos.size())) {
        *quantidade = 0;
        return kOk;
    }
    const auto campos = CamposPGWeb(passos[std::size_t(passoAtual++)], ';');
    *quantidade = 0;
    if (campos.empty() || campos[0] == "fim")
        return std::int16_t(InteiroPGWeb(campos, 1));
    if (campos[0] == "nada")
        return kNothing;
    MontarPedidoPGWeb(pedidos, campos);
    *quantidade = 1;
    return kMoreData;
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
    RegistrarPGWeb("PW_iIdleProc");
    return kOk;
}
std::int16_t PW_iGetOperations()
{
    return kOk;
}
std::int16_t PW_iPPEventLoop(char* tela, std::uint32_t tamanho)
{
    const auto roteiro = LerRoteiroPGWeb();
    const auto it = roteiro.find("eventos");
    if (it == roteiro.end())
        return kOk;
    const auto codigos = CamposPGWeb(it->second, ',');
    if (eventoAtual >= int(codigos.size()))
        return kOk;
    const auto codigo = std::int16_t(std::stoi(codigos[std::size_t(eventoAtual++)]));
    if (codigo == -2495) {
        const auto texto = roteiro.find("eventotexto");
        CopiarPGWeb(texto == roteiro.end() ? std::string() : texto->second, tela, tamanho);
    }
    return codigo;
}
std::int16_t PW_iPPAbort()
{
    RegistrarPGWeb("PW_iPPAbort");
    return RespostaPGWeb("abortar");
}
std::int16_t PW_iPPGetCard(std::uint16_t indice)
{
    RegistrarPGWeb("PW_iPPGetCard " + std::to_string(indice));
    return kOk;
}
std::int16_t PW_iPPGetPIN(std::uint16_t indice)
{
    RegistrarPGWeb("PW_iPPGetPIN " + std::to_string(indice));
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
std::int16_t PW_End()
{
    EsquecerTransacaoPGWeb();
    RegistrarPGWeb("PW_End");
    return kOk;
}
#ifdef PGWEB_COM_TEXTO_OCIOSO
std::int16_t PW_iPPSetIdleImage(const char* texto, const char* imagem)
{
    RegistrarPGWeb(std::string("PW_iPPSetIdleImage ") + texto + "|" + imagem);
    return RespostaPGWeb("ociosa");
}
#endif
}
