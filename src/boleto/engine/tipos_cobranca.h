#pragma once

#include "boleto/engine/descricao_banco.h"
#include "boleto/engine/tipos.h"

#include <QString>

// The table from collection type to bank: the class the system names for it, its identity, and
// its description when this installation carries the bank.
struct BancoDoTipoCobranca
{
    TZEDiTipoCobranca tipo;
    const char* classe;
    int numero;
    int digito;
    const char* nome;
    int correspondente;
    const boleto::DescricaoBanco& (*descricao)();
};

const BancoDoTipoCobranca& BancoDoTipo(TZEDiTipoCobranca tipo);
// The bank's description; for a bank not carried yet, one with its identity only, whose rules
// answer with the system's notice.
const boleto::DescricaoBanco& DescricaoDoTipo(TZEDiTipoCobranca tipo);
