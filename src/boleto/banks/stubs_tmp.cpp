/*
 * Each function returns a reference to its own default-built description, created on the first
 * call and kept until the program ends.
 */
#include "boleto/banks/bancos.h"
const boleto::DescricaoBanco& TZEDiBancoCredisan() { static boleto::DescricaoBanco d; return d; }
const boleto::DescricaoBanco& TZEDiBancoSofisa() { static boleto::DescricaoBanco d; return d; }
const boleto::DescricaoBanco& TZEDiBancoVortx() { static boleto::DescricaoBanco d; return d; }
const boleto::DescricaoBanco& TZEDiBancoCora() { static boleto::DescricaoBanco d; return d; }
