#pragma once

#include <QString>
#include <optional>

// The small lists of a product kept on the registry's tabs: quotations, commissions per
// salesperson and prices per weekday and hour. Each check returns the refusal (the text after
// the user's name), or nothing.

// A commission row names a registered salesperson.
std::optional<QString> ConferirComissao(const QString& nome);

// The weekday of an hourly price: the pick-list word ("Domingo" … "Sábado") becomes "1" … "7";
// any other text, blank.
QString DiaSemanaDigitado(const QString& texto);
// The day's name of a stored weekday, "Definir" for anything else.
QString NomeDiaSemana(const QString& dia);

// The period of an hourly price: a start later than the end is refused; times that are not
// times count as 00:00.
std::optional<QString> ConferirHorarioPreco(const QString& inicio, const QString& fim);

// A typed time of an hourly price: blank, or hh:mm (hh:mm:ss) of a real time of the day.
bool HoraDigitadaValida(const QString& texto);
