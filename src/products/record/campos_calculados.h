#pragma once

#include <QString>
#include <utility>

class Dataset;

// The money value of each tax percentage of a product on its sale price, shown beside the
// percentage on the taxes tab: (calculated field, percentage column).
inline constexpr std::pair<const char*, const char*> ImpostosCalculados[] = {
    {"RsImpIcms", "icms"},
    {"RsImpReducaoBase", "reducaobase"},
    {"RsImpMva", "mva"},
    {"RsImpIss", "iss"},
    {"RsImpCofins", "cofins"},
    {"RsImpPis", "pis"},
    {"RsImpIpi", "ipi"},
    {"RsImpIrpj", "irpj"},
    {"RsImpSuframa", "suframa"},
    {"RsImpCssl", "cssl"},
    {"RsImpuea", "uea"},
    {"RsImpFmpes", "fmpes"},
    {"RsImpCreditoEstimulo", "creditoestimulo"},
    {"RsImpFti", "imp_fti"},
    {"RsImpExtra1", "imp_ext01"},
    {"RsImpExtra2", "imp_ext02"},
    {"RsImpExtra3", "imp_ext03"},
    {"RsImpExtra4", "imp_ext04"},
    {"RsImpReducaoIcmsSubst", "reducaoicmssubstituicao"},
};

// A percentage of the sale price in money, to 4 decimals with the halves up, worked out exactly.
double ValorImposto(double precoVenda, double percentual);

// Declares the product dataset's calculated fields (before it is opened) and fills them for a
// row: the real margin always, the tax amounts only when `impostos` (the taxes tab is the one
// shown); otherwise the amounts are left empty, since nobody sees them.
void DeclararCamposCalculados(Dataset& estoque);
void CalcularCamposProduto(Dataset& estoque, bool impostos);

// The first edit of a satellite of the product (hourly prices, related units) asks once while
// the registry is open, and only while its "Editar" command is enabled. `confirmado` keeps the
// answer for the rest of the registry's life; any answer but "SIM" abandons the edit silently.
void ConfirmarPrimeiraEdicao(bool& confirmado, bool editarHabilitado);
