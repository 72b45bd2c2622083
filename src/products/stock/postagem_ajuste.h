#pragma once

#include <QString>

// Posts this workstation's stock count: an internal entry ("EI", type "4") for the products
// counted above their balance and an internal exit ("SI", type "5") for those below, each item
// moving the balance by its difference; grid exits ("GS", "M") and entries ("GE", "I") that
// bring to zero the cells of products counted at zero and, when `transferirCelulas`, bring the
// counted cells to their counted units. Every document and balance is written in one unit with
// numbers from the counters, so a failure leaves nothing posted and the list untouched. The
// list's posting key is written in the same unit: a list posted before (its reply lost, or its
// emptying failed) changes nothing when posted again, and after a lost reply the server is
// asked and the message says whether it was posted. After the posting the list is emptied and
// the counted cells consumed. False after a message when nothing was posted.
bool PostarAjuste(bool transferirCelulas);
