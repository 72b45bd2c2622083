#pragma once

#include <QString>

struct ComplementoIcmsNFe;

// The page "Cálculo do Imposto" of the NF-e form: the movement's tax figures as the page shows
// them, and the figures typed there for a complementary note as the build takes them.

// The six figures of the page plus its freight, as texts "#,##0.00". The header's ICMS base, ICMS,
// ST base, ST and total appear only when above zero; the IPI is the items' sum (returned items
// left out).
struct FigurasImpostoNFe
{
    QString BaseIcms, ValorIcms, BaseIcmsSt, ValorIcmsSt, ValorIpi, TotalNota, Frete;
};

// The figures of the movement (`tabela` "venda" or "os", its items in `tabela` + "det").
FigurasImpostoNFe LerFigurasImpostoNFe(const QString& tabela, const QString& empresa, const QString& numero);

// The typed texts read as amounts (a text that is no number counts as zero).
ComplementoIcmsNFe ComplementoDasFigurasNFe(const FigurasImpostoNFe& figuras);
