#pragma once

#include "boleto/legacy/descricao.h"

// The banks of the older family, each a description named after its class.
namespace boleto::legado {

const DescricaoBancoLegado& TRLBanco001();
const DescricaoBancoLegado& TRLBanco453();
const DescricaoBancoLegado& TRLBanco409();
const DescricaoBancoLegado& TRLBanco237();
const DescricaoBancoLegado& TRLBanco399();
const DescricaoBancoLegado& TRLBanco104();
const DescricaoBancoLegado& TRLBanco341();
const DescricaoBancoLegado& TRLBanco275();
const DescricaoBancoLegado& TRLBanco356();
const DescricaoBancoLegado& TRLBanco033();

} // namespace boleto::legado
