#pragma once

#include "printing/ui/nota_simples_a4.h"

// The pet edition's own A4 note ("Nota Simples A4" in the pet edition): a service order with
// its customer block (trade name, address, district, city, phones), the items with discount,
// surcharge and batch, the animal and the customer's acceptance, and the logo again at the foot
// of each page unless the shop's option "peta4logo" is on.
class TNotaNovaA4
{
public:
    // Takes a note filled for the service order and reads the rest of it: the customer of the
    // order's header (by trade name in `cliente`), the animal (`destinatario`), the footer logo.
    TNotaNovaA4(NotaSimplesA4 nota, const QString& empresa, const QString& numero);

    // The layout, its price column in `formatoPreco` ("#,##0.00" when empty).
    report::Report PrNotaA4(const QString& formatoPreco) const;

    const NotaSimplesA4& nota() const { return nota_; }
    QString Cliente, ClienteEndereco, ClienteCidade, ClienteFones, Animal;
    QImage ImagemRodape;

private:
    NotaSimplesA4 nota_;
};
