#pragma once

// The workstation's counter settings, read from its settings table (`configgrl` + machine) each
// time the counter opens, into the settings of the same names: the default customer and
// salesperson of a new sale, the cash-desk number shown, the item and print orders, the barcode
// reader, the credit release percentage, the payment methods that ask for days, a password or a
// private person, and the quote's observation. Without the table's row they stay as they were.
void AssimilarConfiguracaoBalcao();
