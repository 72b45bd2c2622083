#pragma once

// Representative notes for the writer and reader tests, one per kind of document the shops issue.

#include "fiscal/nfe/model/nfe.h"

#include <string>

namespace exemplo {

// A decimal from its text, as the notes write their values.
nfe::Decimal D(const char* t);
void PreencherCabecalho(nfe::TNFe& n, int modelo);
void VendaSimplesNacional(nfe::TNFe& n);
void VendaRegimeNormalComST(nfe::TNFe& n);
void NFCeComCartao(nfe::TNFe& n);
void Importacao(nfe::TNFe& n);
void Medicamento(nfe::TNFe& n);
void ReformaTributaria(nfe::TNFe& n);
// A sale of `itens` medicine items, for the benchmark.
void VendaComItens(nfe::TNFe& n, int itens);
// The note's items replaced by those of VendaComItens as plain goods (no batches, no medicine
// group), with that sale's totals and payments; the rest of the note stays.
void TrocarItensPorVenda(nfe::TNFe& n, int itens);

} // namespace exemplo
