#include "boleto/banks/bancos.h"

#include "boleto/engine/cnab_padrao.h"

// Athena in bank 237's layout: Bradesco's rules with a header of its own (bank "000",
// ATHENABANCO) and a CNAB 400 detail whose beneficiary block is zeros, with no message nor
// guarantor record after it.
namespace {

using namespace boleto;
using enum TipoCampo;

DescricaoBanco descricaoAthena()
{
    DescricaoBanco d = TZEDiBancoBradesco();
    d.nomeClasse = QStringLiteral("TZEDiBancoAthenaBradesco");
    Remessa400 r = *d.remessa400;
    r.cabecalho = r.cabecalho.com({{77, 79, N, "Número do banco", "000"},
                                   {80, 94, A, "Nome do banco", "ATHENABANCO"},
                                   {95, 100, N, "Data do arquivo", [](const Contexto& c) {
                                        return fonte::Hoje(c, QStringLiteral("ddMMyy"));
                                    }}});
    r.detalhe = {r.detalhe.front().com({Campo::Zeros(21, 37, QStringLiteral("Beneficiário"))})};
    d.remessa400 = r;
    return d;
}

} // namespace

const boleto::DescricaoBanco& TZEDiBancoAthenaBradesco()
{
    static const DescricaoBanco d = descricaoAthena();
    return d;
}
