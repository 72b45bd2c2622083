#pragma once

#include <QString>

// Posts this workstation's stock count: an internal entry ("EI", type "4") for the products
// counted above their balance and an internal exit ("SI", type "5") for those below, each item
// moving the balance by its difference; grid exits ("GS", "M") and entries ("GE", "I") that
// bring to zero the cells of products counted at zero and, when `transferirCelulas`, bring the
// counted cells to their counted units. Every document and balance is written in one unit with
// numbers from the counters, so a failure leaves nothing posted and the list untouched; after
// the unit the list is emptied and the counted cells consumed. False after a message when
// nothing was posted.
bool PostarAjuste(bool transferirCelulas);
