#pragma once

#include <QString>
#include <functional>

// The customer account's chooser, which lives above the widgets: the shell hands it in.
using EscolhaDeCliente = std::function<QString(const QString& cliente, const QString& empresa)>;

// Puts the program's dialogs behind the business routines' hooks (the salespeople lookup of
// the counter and cash desk, the release, the price choice and, when given, the customer chooser;
// without it the chooser keeps the notice naming it).
void InstalarGanchosNegocio(EscolhaDeCliente vidaMostrar = {});
