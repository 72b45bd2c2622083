#include "boleto/engine/tipos_cobranca.h"

#include "boleto/banks/bancos.h"

#include <array>
#include <optional>

namespace {

// clang-format off
constexpr std::array<BancoDoTipoCobranca, kQuantidadeTiposCobranca> kBancos = {{
    {cobNenhum, "TZEDiBancoClass", 0, 0, "Não definido", 0, TZEDiBancoClassBase},
    {cobBancoDoBrasil, "TZEDiBancoBrasil", 1, 9, "Banco do Brasil", 0, TZEDiBancoBrasil},
    {cobSantander, "TZEDiBancoSantander", 33, 7, "BANCO SANTANDER", 353, TZEDiBancoSantander},
    {cobCaixaEconomica, "TZEDiCaixaEconomica", 104, 0, "Caixa Economica Federal", 0, TZEDiCaixaEconomica},
    {cobCaixaSicob, "TZEDiCaixaEconomicaSICOB", 104, 0, "Caixa Economica Federal", 0, TZEDiCaixaEconomicaSICOB},
    {cobBradesco, "TZEDiBancoBradesco", 237, 2, "BRADESCO", 0, TZEDiBancoBradesco},
    {cobItau, "TZEDiBancoItau", 341, 7, "BANCO ITAU SA", 0, TZEDiBancoItau},
    {cobBancoMercantil, "TZEDiBancoMercantil", 389, 1, "Banco Mercantil", 0, TZEDiBancoMercantil},
    {cobSicred, "TZEDiBancoSicredi", 748, 10, "Sicredi", 0, TZEDiBancoSicredi},
    {cobBancoob, "TZEDiBancoSicoob", 756, 0, "SICOOB", 0, TZEDiBancoSicoob},
    {cobBanrisul, "TZEDiBanrisul", 41, 8, "Banrisul", 0, TZEDiBanrisul},
    {cobBanestes, "TZEDiBancoBanestes", 21, 3, "Banestes", 0, TZEDiBancoBanestes},
    {cobHSBC, "TZEDiBancoHSBC", 399, 9, "HSBC", 0, TZEDiBancoHSBC},
    {cobBancoDoNordeste, "TZEDiBancoNordeste", 4, 3, "Banco do Nordeste", 0, TZEDiBancoNordeste},
    {cobBRB, "TZEDiBancoBRB", 70, 1, "BRB", 0, TZEDiBancoBRB},
    {cobBicBanco, "TZEDiBancoBic", 237, 2, "Bradesco", 0, TZEDiBancoBic},
    {cobBradescoSICOOB, "TZEDiBancoBradescoSICOOB", 237, 2, "Bradesco", 756, TZEDiBancoBradescoSICOOB},
    {cobBancoSafra, "TZEDiBancoSafra", 422, 7, "Banco Safra", 0, TZEDiBancoSafra},
    {cobSafraBradesco, "TZEDiBancoSafraBradesco", 237, 2, "Banco Safra", 422, TZEDiBancoSafraBradesco},
    {cobBancoCECRED, "TZEDiBancoAilos", 85, 0, "AILOS", 0, TZEDiBancoAilos},
    {cobBancoDaAmazonia, "TZEDiBancoAmazonia", 3, 5, "Banco da Amazônia", 0, TZEDiBancoAmazonia},
    {cobBancoDoBrasilSICOOB, "TZEDiBancoBrasilSICOOB", 1, 9, "Banco do Brasil", 756, TZEDiBancoBrasilSICOOB},
    {cobUniprime, "TZEDiBancoUniprime", 99, 10, "Uniprime", 0, TZEDiBancoUniprime},
    {cobUnicredRS, "TZEDiBancoUnicredRS", 91, 4, "UNICRED", 0, TZEDiBancoUnicredRS},
    {cobBanese, "TZEDiBancoBanese", 47, 7, "Banese", 0, TZEDiBancoBanese},
    {cobCrediSIS, "TZEDiBancoCredisis", 97, 3, "CrediSIS", 0, TZEDiBancoCredisis},
    {cobUnicredES, "TZEDiBancoUnicredES", 136, 8, "UNICRED DO BRASIL", 0, TZEDiBancoUnicredES},
    {cobBancoCresolSCRS, "TZEDiBancoCresolSCRS", 237, 2, "Bradesco", 133, TZEDiBancoCresolSCRS},
    {cobCitiBank, "TZEDiBancoCitiBank", 745, 5, "CITIBANK", 0, TZEDiBancoCitiBank},
    {cobBancoABCBrasil, "TZEDiBancoABCBrasil", 246, 2, "ABC Brasil", 0, TZEDiBancoABCBrasil},
    {cobDaycoval, "TZEDiBancoDaycoval", 707, 2, "Banco Daycoval", 0, TZEDiBancoDaycoval},
    {cobUniprimeNortePR, "TZEDiBancoSisprime", 84, 1, "SISPRIME", 0, TZEDiBancoSisprime},
    {cobBancoPine, "TZEDiBancoPine", 643, 2, "Pine", 0, TZEDiBancoPine},
    {cobBancoPineBradesco, "TZEDiBancoPineBradesco", 237, 2, "Bradesco", 643, TZEDiBancoPineBradesco},
    {cobUnicredSC, "TZEDiBancoUnicredSC", 237, 2, "BRADESCO", 0, TZEDiBancoUnicredSC},
    {cobBancoAlfa, "TZEDiBancoAlfa", 25, 2, "BANCO ALFA S.A.", 0, TZEDiBancoAlfa},
    {cobBancoDoBrasilAPI, "TZEDiBancoBrasil", 1, 9, "Banco do Brasil", 0, TZEDiBancoBrasil},
    {cobBancoDoBrasilWS, "TZEDiBancoBrasil", 1, 9, "Banco do Brasil", 0, TZEDiBancoBrasil},
    {cobBancoCresol, "TZEDiBancoCresol", 133, 3, "Cresol", 133, TZEDiBancoCresol},
    {cobMoneyPlus, "TZEDiBancoBradescoMoneyPlus", 274, 7, "MONEYPLUS", 0, TZEDiBancoBradescoMoneyPlus},
    {cobBancoC6, "TZEDiBancoC6", 336, 0, "C6BANK", 0, TZEDiBancoC6},
    {cobBancoRendimento, "TZEDiBancoRendimento", 633, 2, "RENDIMENTO", 0, TZEDiBancoRendimento},
    {cobBancoInter, "TZEDiBancoInter", 77, 9, "INTER", 0, TZEDiBancoInter},
    {cobBancoSofisaSantander, "TZEDiBancoSofisaSantander", 33, 7, "Banco Sofisa", 637, TZEDiBancoSofisaSantander},
    {cobBS2, "TZEDiBancoBS2", 218, 6, "Banco Bs2", 0, TZEDiBancoBS2},
    {cobPenseBankAPI, "TZEDiBancoPenseBank", 1, 9, "Pense Bank", 0, TZEDiBancoPenseBank},
    {cobBTGPactual, "TZEDiBancoBTGPactual", 208, 1, "BTG Pactual", 0, TZEDiBancoBTGPactual},
    {cobBancoOriginal, "TZEDiBancoOriginal", 212, 7, "ORIGINAL", 0, TZEDiBancoOriginal},
    {cobBancoVotorantim, "TZEDiBancoVotorantim", 655, 6, "Banco Votorantim", 0, TZEDiBancoVotorantim},
    {cobBancoPefisa, "TZEDiBancoPefisa", 174, 0, "PEFISA", 0, TZEDiBancoPefisa},
    {cobBancoFibra, "TZEDiBancoFibra", 224, 0, "FIBRA", 0, TZEDiBancoFibra},
    {cobBancoSofisaItau, "TZEDiBancoSofisaItau", 341, 7, "BANCO SOFISA SA", 637, TZEDiBancoSofisaItau},
    {cobBancoIndustrialBrasil, "TZEDiBancoIndustrialBrasil", 604, 1, "BCO INDUSTRIAL", 0, TZEDiBancoIndustrialBrasil},
    {cobBancoAthenaBradesco, "TZEDiBancoAthenaBradesco", 237, 2, "BRADESCO", 0, TZEDiBancoAthenaBradesco},
    {cobBancoQITechSCD, "TZEDiBancoQITechSCD", 329, 2, "QI SCD", 0, TZEDiBancoQITechSCD},
    {cobBancoUY3, "TZEDiBancoUY3", 457, 2, "UY3", 0, TZEDiBancoUY3},
    {cobBancoBocomBBM, "TZEDiBancoBocomBBM", 237, 2, "BRADESCO", 107, TZEDiBancoBocomBBM},
    {cobBancoSicoob, "TZEDiBancoSicoob", 756, 0, "SICOOB", 0, TZEDiBancoSicoob},
    {cobBancoSisprime, "TZEDiBancoSisprime", 84, 1, "SISPRIME", 0, TZEDiBancoSisprime},
    {cobBancoAilos, "TZEDiBancoAilos", 85, 0, "AILOS", 0, TZEDiBancoAilos},
    {cobBancoCora, "TZEDiBancoCora", 403, 9, "CORA", 0, TZEDiBancoCora},
    {cobBancoSulcredi, "TZEDiBancoSulcredi", 322, 0, "SULCREDI", 0, TZEDiBancoSulcredi},
    {cobBancoCredisan, "TZEDiBancoCredisan", 89, 2, "CREDISANCED", 0, TZEDiBancoCredisan},
    {cobBancoSofisa, "TZEDiBancoSofisa", 637, 9, "Banco Sofisa", 0, TZEDiBancoSofisa},
    {cobBancoVortx, "TZEDiBancoVortx", 310, 0, "VORTX", 0, TZEDiBancoVortx},
}};
// clang-format on

constexpr bool tabelaNaOrdem()
{
    // Rows are compared by position: were an enumerator put in after cobItau (6) with no row of
    // its own, cobBancoMercantil would become 8 while its row stayed at index 7, and the check
    // would fail there. A row left out at the end is caught too, since the array fills the gap
    // with a zeroed row whose type reads as cobNenhum.
    for (int i = 0; i < kQuantidadeTiposCobranca; ++i)
        if (kBancos[i].tipo != i)
            return false;
    return true;
}
// Breaks the build, not a running program, when the enumeration and the table part ways; otherwise
// a lookup would quietly give another bank's number and name.
static_assert(tabelaNaOrdem(), "the table follows the collection types' order");

} // namespace

// The row comes back by reference into the constant table, so it stays valid for the whole run and
// nothing is copied. For example, cobItau is 6 and gives the seventh row, bank 341 with digit 7.
const BancoDoTipoCobranca& BancoDoTipo(TZEDiTipoCobranca tipo)
{
    // at() checks the range: a number cast to the enumeration from outside it throws
    // std::out_of_range instead of reading past the table.
    return kBancos.at(tipo);
}

// Types may share one description, as cobBancoDoBrasil, cobBancoDoBrasilAPI and cobBancoDoBrasilWS
// name the same function, so the description alone does not tell which type was asked for.
const boleto::DescricaoBanco& DescricaoDoTipo(TZEDiTipoCobranca tipo)
{
    const BancoDoTipoCobranca& b = BancoDoTipo(tipo);
    // The pointer must be tested before the call, as a null one marks a row with no description of
    // its own.
    if (b.descricao)
        return b.descricao();
    // Static because the function returns a reference into it: the array never changes size and a
    // filled entry is not reset, so references given earlier stay good. The optionals put off
    // building an entry until its type is asked for.
    static std::array<std::optional<boleto::DescricaoBanco>, kQuantidadeTiposCobranca> pendentes;
    auto& d = pendentes.at(tipo);
    if (!d) {
        d.emplace();
        // The class names are plain ASCII, so Latin-1 reads them exactly; the bank names below
        // need UTF-8, or the accented letter of "Banco da Amazônia" would come out as two
        // characters.
        d->nomeClasse = QString::fromLatin1(b.classe);
        d->numero = b.numero;
        d->digito = b.digito;
        d->nome = QString::fromUtf8(b.nome);
        d->numeroCorrespondente = b.correspondente;
        // Tells callers that only the identity is filled in; the fields not set here keep the
        // values a new description starts with.
        d->disponivel = false;
    }
    return *d;
}
