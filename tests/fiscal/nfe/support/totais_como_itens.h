/*
 * Compares a note's ICMSTot fields with sums over its items. A table pairs each total with a
 * function that reads the matching item field, and one loop adds up and compares row by row.
 */
#pragma once

// What the authority checks of a note's totals against its items: each total that is the sum of
// an item field equals that sum as the items are written, to the cent.

#include "fiscal/nfe/model/nfe.h"

#include <gtest/gtest.h>

inline void ConferirTotaisComoItensEscritos(const nfe::TNFe& nota)
{
    using Item = nfe::TDetCollectionItem;
    // Each row holds the tag shown on failure, a pointer to the total's member and a captureless
    // lambda for the item's value. Another total is checked by adding a row. The names may differ
    // between the two sides: vST is summed from vICMSST.
    const struct
    {
        const char* tag;
        nfe::Decimal nfe::TICMSTot::*total;
        nfe::Decimal (*item)(const Item&);
    } somas[] = {
        {"vBC", &nfe::TICMSTot::vBC, [](const Item& d) { return d.Imposto.ICMS.vBC; }},
        {"vICMS", &nfe::TICMSTot::vICMS, [](const Item& d) { return d.Imposto.ICMS.vICMS; }},
        {"vBCST", &nfe::TICMSTot::vBCST, [](const Item& d) { return d.Imposto.ICMS.vBCST; }},
        {"vST", &nfe::TICMSTot::vST, [](const Item& d) { return d.Imposto.ICMS.vICMSST; }},
        {"vProd", &nfe::TICMSTot::vProd, [](const Item& d) { return d.Prod.vProd; }},
        {"vFrete", &nfe::TICMSTot::vFrete, [](const Item& d) { return d.Prod.vFrete; }},
        {"vSeg", &nfe::TICMSTot::vSeg, [](const Item& d) { return d.Prod.vSeg; }},
        {"vDesc", &nfe::TICMSTot::vDesc, [](const Item& d) { return d.Prod.vDesc; }},
        {"vOutro", &nfe::TICMSTot::vOutro, [](const Item& d) { return d.Prod.vOutro; }},
        {"vIPI", &nfe::TICMSTot::vIPI, [](const Item& d) { return d.Imposto.IPI.vIPI; }},
        {"vPIS", &nfe::TICMSTot::vPIS, [](const Item& d) { return d.Imposto.PIS.vPIS; }},
        {"vCOFINS", &nfe::TICMSTot::vCOFINS, [](const Item& d) { return d.Imposto.COFINS.vCOFINS; }},
    };
    for (const auto& s : somas) {
        nfe::Decimal soma;
        for (std::size_t i = 0; i < nota.Det.Count(); ++i)
            soma += s.item(nota.Det[i]);
        // Both sides are compared as text with two decimals, so items of 10.00 and 5.50 need a
        // total of 15.50. EXPECT lets the loop go on after a mismatch, so one run reports every
        // total that differs.
        EXPECT_EQ((nota.Total.ICMSTot.*s.total).formatar(2), soma.formatar(2)) << s.tag;
    }
}
