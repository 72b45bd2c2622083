#include "boleto/banks/bancos.h"

#include "boleto/engine/cnab_padrao.h"

// Athena in bank 237's layout: Bradesco's rules with a header of its own (bank "000",
// ATHENABANCO) and a CNAB 400 detail whose beneficiary block is zeros, with no message nor
// guarantor record after it.
namespace {

using namespace boleto;
using enum TipoCampo;
constexpr LinhaLayout kDescricaoAthenaCabecalho[] = {{77, 79, N, "Número do banco", "000"},
                                                     {80, 94, A, "Nome do banco", "ATHENABANCO"},
                                                     {95, 100, N, "Data do arquivo", [](const Contexto& c) {
                                                          return fonte::Hoje(c, QStringLiteral("ddMMyy"));
                                                      }}};

constexpr LinhaLayout kDescricaoAthenaCampos[] = {LinhaLayout::Zeros(21, 37, "Beneficiário")};

DescricaoBanco descricaoAthena()
{
    DescricaoBanco d = TZEDiBancoBradesco();
    d.nomeClasse = QStringLiteral("TZEDiBancoAthenaBradesco");
    Remessa400 r = *d.remessa400;
    r.cabecalho = r.cabecalho.com(Campos(kDescricaoAthenaCabecalho));
    r.detalhe = {r.detalhe.front().com(Campos(kDescricaoAthenaCampos))};
    d.remessa400 = r;
    return d;
}

} // namespace

const boleto::DescricaoBanco& TZEDiBancoAthenaBradesco()
{
    static const DescricaoBanco d = descricaoAthena();
    return d;
}
