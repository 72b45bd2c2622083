#pragma once

#include <QString>

struct EmissaoNFe;
struct TransporteNFCe;
namespace nfe {
class TNFe;
}

// The NF-e's invoice, instalments and payments from the movement's receivables, and its
// transported volume.

// The tPag code of a payment method's kind paid without a card network (`tipopagamento`, upper-
// cased), by the NF-e's own table; a kind it does not know is "99", and `textoLivre` tells that
// the method's description then goes as xPag.
QString CodigoPagamentoNFe(const QString& tipoPagamento, bool* textoLivre = nullptr);

// The `dup` number of a receivable's document: the two characters after "-F" (the second and
// third when there is none), upper-cased, letters and digits kept, zero-padded to 3.
QString NumeroDuplicataNFe(const QString& documento);

// The payments (`detPag`) of the movement's receivables (recipient and document), each typed by
// its payment method, a card method with its network's group; the invoice (`fat`) and one
// instalment (`dup`) per receivable when one of them is paid by a trade bill or a boleto. A
// movement without receivables gives one payment "90" (none) and the payment indicator "2".
// Called after the totals (the invoice's figures are the note's).
void CobrancaNFe(const EmissaoNFe& emissao, nfe::TNFe& nota);

// The volume of the transport row read for this note (this machine's). False, with the user
// told, when its quantity is blank: the carrier's page is the place to fill it.
bool VolumesNFe(nfe::TNFe& nota, const TransporteNFCe& transporte);
