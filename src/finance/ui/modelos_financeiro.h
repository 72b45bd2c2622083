#pragma once

// Registers the layouts of the finance prints under the template names the screens ask for:
// the list of entries, the listings' template versions, the totals by party and month, the
// customer's invoice and the deposit commitment letter.
void RegistrarModelosFinanceiro();
