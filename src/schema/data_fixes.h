#pragma once

#include "platform/sql/connection.h"

#include <QString>

// Completes the city list with the customers' cities, cleaning the customers' city texts.
void PopularCidades();
// Declares the district list and fills it from the postal codes of the company's city and the
// customers' commercial and collection districts, cleaning those texts.
void PopularBairros(Connection* conexao = nullptr);
// Pads the CEST codes to seven digits and fills or clears the products' CEST by their NCM.
void CorrigirCest(const QString& empresa = {}, const QString& codigo = {});
// Drops the left-over temporary tables ("tmp" names) of this machine's scratch and local
// databases.
void ApagarTabelasTemporarias();
