/*
 * Maps the purchase entry's options to and from the INI file and tells which `estoque` column a
 * lookup mode searches. Reading and writing go through one table of mode keys, so a mode saved
 * here is found again on loading.
 */
#include "fiscal/nfe/incoming/opcoes_captura.h"

#include "fiscal/dfe/ini_file.h"

namespace {

const QString Secao = QStringLiteral("nfecaptura");

struct ChaveBusca
{
    const char* chave;
    BuscaProduto busca;
};
// The order is the precedence on reading: with both CkProdFabrica and CkRelaciona at 1,
// CodigoFabrica is taken.
constexpr ChaveBusca ChavesBusca[] = {
    {"CkProdInterno", BuscaProduto::CodigoInterno},    {"CkProdFabrica", BuscaProduto::CodigoFabrica},
    {"CkFabricaEanInterno", BuscaProduto::EanInterno}, {"CkFabricaEanFabrica", BuscaProduto::EanFabrica},
    {"CkRelaciona", BuscaProduto::Relacionamento},
};

} // namespace

OpcoesCaptura LerOpcoesCaptura(const QString& arquivoIni)
{
    IniFile ini(arquivoIni);
    ini.Carregar();
    OpcoesCaptura o;
    o.usarDetalhadaExistente = ini.LerLogico(Secao, "CkUsarDetalhadaExistente", false);
    o.dividirMVA = ini.LerLogico(Secao, "CkDividirMVA", true);
    o.extra1ComCprod = ini.LerLogico(Secao, "CkNoCadastroPreencherExtra1ComCprod", false);
    // The first mode marked wins; none marked keeps the internal code, the default.
    for (const ChaveBusca& c : ChavesBusca)
        if (ini.LerLogico(Secao, c.chave, c.busca == BuscaProduto::CodigoInterno)) {
            o.busca = c.busca;
            break;
        }
    return o;
}

bool GravarOpcoesCaptura(const QString& arquivoIni, const OpcoesCaptura& o)
{
    IniFile ini(arquivoIni);
    ini.Carregar();
    ini.GravarLogico(Secao, "CkUsarDetalhadaExistente", o.usarDetalhadaExistente);
    ini.GravarLogico(Secao, "CkDividirMVA", o.dividirMVA);
    ini.GravarLogico(Secao, "CkNoCadastroPreencherExtra1ComCprod", o.extra1ComCprod);
    // Each mode's key is written, the chosen one as 1 and the others as 0, so an earlier choice
    // cannot win on the next reading.
    for (const ChaveBusca& c : ChavesBusca)
        ini.GravarLogico(Secao, c.chave, o.busca == c.busca);
    return ini.Salvar();
}

QString ColunaBuscaProduto(BuscaProduto busca)
{
    // Relacionamento also gets "codigo" here, like the two internal modes.
    return busca == BuscaProduto::CodigoFabrica || busca == BuscaProduto::EanFabrica
               ? QStringLiteral("codigofornecedor")
               : QStringLiteral("codigo");
}
