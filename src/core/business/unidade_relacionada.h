#pragma once

// Whether the shop sells products by related units (a box of 12, a pack of 6): the related
// units' table has a row, or the network flag "xmlignoraunidrelacionada" is on.
bool UnidadeRelacionadaEmUso();
