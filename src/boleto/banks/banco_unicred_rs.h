#pragma once

#include "boleto/engine/descricao_banco.h"

// What the UNICRED banks that build on bank 091 (UNICRED DO BRASIL, UNICRED SC) take from it.
namespace boleto::unicred {

// The interest, discount and fine codes of the CNAB 240 segments.
QString CodigoMoraJuros(const TZEDiTitulo& titulo);
QString CodigoDesconto(const TZEDiTitulo& titulo);
QString CodigoMulta(const TZEDiTitulo& titulo);
// Segment P of a title from the values PrepararTitulo240 leaves in the context: "nn" (number and
// digit, filled with zeros on the right to larguraNossoNumero), "carteira", "documento",
// "caucionado", "juros", "protestoCodigo", "protestoDias", and "comando" for the three segments,
// "multa" for R; a bank of the family changes what it prepares its own way.
LayoutRegistro SegmentoP();
void PrepararTitulo240(Contexto& c, int larguraNossoNumero = 11);
// The segments Q and R of a title; R reads the fine from the value "multa" of the title's
// preparation and is written only with a fine.
LayoutRegistro SegmentoQ();
LayoutRegistro SegmentoR();
// The account and its digit as the CNAB 400 records write them (positions 2 to 20).
std::vector<Campo> Conta400();
// The payer and the sequence of the CNAB 400 detail (positions 219 to 400).
std::vector<Campo> Sacado400();

} // namespace boleto::unicred
