#pragma once

#include <QString>

// Helpers that keep customers, payment methods and service items consistent.

// In the food-service edition, adds the company's service products (service, delivery and
// cover charges, tip) and its counter table "BLC" when they are missing.
void CriarItensTaxaServico(const QString& empresa);
