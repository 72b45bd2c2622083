#include "boleto/banks/bancos.h"

// The bank class before a bank is chosen: number 0, the common records and readers.
const boleto::DescricaoBanco& TZEDiBancoClassBase()
{
    static const boleto::DescricaoBanco d;
    return d;
}
