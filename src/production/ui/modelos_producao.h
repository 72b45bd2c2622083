#pragma once

// The grid prints' template names given our own layouts (the lines of the template data module's
// first query, the salesperson of the second, the customer of the third), once.
void RegistrarModelosProducao();
