#pragma once

#include <QString>

class Dataset;

// The tax rates an item takes when its product is put on a document: ICMS, ICMS-ST, the
// value-added margin, the ICMS base reduction and the presumed-profit margin, from the product,
// the partner's state and the company's fiscal defaults. A product missing its NCM or ICMS
// situation code is repaired with the company's defaults on the way.

// The five rates as written to the item.
struct TributacaoItem
{
    double icmsSubstituicao = 0;
    double lucroPresumido = 0;
    double icms = 0;
    double mva = 0;
    double reducaoBase = 0;
};

// The price list of the document's customer (`cliente.preco`), left by the last partner read.
extern QString& TabelaPrecoCliente;

// Fills the item's rates: into `destino` (the item dataset being edited) when given, else into
// the `vendadet` row `recno`. Nothing happens when `comIcms` is off (the item's grid hides its
// ICMS); `avisar` shows the warnings about missing state rates. `tipoDocumento` is the document
// type's name ("Venda", "Compra", "Orçamento"...). Returns the rates written.
TributacaoItem DefinirTributacaoItem(const QString& recno, const QString& empresa, const QString& codigo,
                                     const QString& cliente, const QString& tipoDocumento, Dataset* destino,
                                     bool comIcms, bool naoUsado, bool avisar);

// Whether the document holds a service item while its company is in Bahia ("BA"), where the
// cash desk may not issue an NFC-e for it. A company without a state never matches.
bool VerificarItensPorEstado(const QString& empresa, const QString& numero);
