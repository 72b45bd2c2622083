#pragma once

#include <QString>
#include <QTime>

// The delivery notes of a food-service sale ("tarveldeliverytermica17032017.fr3" and
// "tarveldeliverysimplificado16052017.fr3"), fed from work tables of the posted sale.

// The quantity text of a delivery item: a pizza fraction ("1/2", "3/8", ...) for a quantity
// below 1 when `fracoes` is on; the quantity as text otherwise, or when no fraction matches.
QString QuantidadePizza(double q, bool fracoes);

// The expected delivery time: now plus the minutes, as hh:mm, past midnight wrapping round.
QString HoraPrevistaEntrega(const QTime& agora, int minutos);
