#pragma once

#include "boleto/engine/boleto.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// A boleto component on a fixed clock with a beneficiary filled for the chosen bank.
std::unique_ptr<TZEDiBoleto> NovoBoleto(TZEDiTipoCobranca tipo, TZEDiLayoutRemessa layout = c400);
// A title due on the given date with the given amount (in cents) and nosso número.
TZEDiTitulo& NovoTitulo(TZEDiBoleto& boleto, const QDate& vencimento, qint64 centavos,
                        const QString& nossoNumero, const QString& documento = QStringLiteral("1001"));
// The remittance as the file holds it.
QByteArray Remessa(TZEDiBoleto& boleto, int numero = 1);
// The lines of a file's bytes, each checked to end in CR LF.
QStringList LinhasCrLf(const QByteArray& bytes);
// Runs a program and returns what it printed; the test fails when it does not end well.
QString Executar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {});
// A line of spaces of the given width with texts put at 1-based positions.
QString Linha(int largura, std::initializer_list<std::pair<int, QString>> campos);
