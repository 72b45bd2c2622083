#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <array>

// The visit agenda's rules without a window: the week shown, the grid of bookings, booking with
// its organizer activity, confirming, concluding, cancelling and the listings' rows. A booking is
// a row of `agenda`, identified by its staff member and planned start.

// The Monday of the week shown for the date: a Sunday shows the week that starts the next day.
QDate SegundaDaSemana(const QDate& data);

// One row of the week grid: a staff member at a time of day, with the names booked on each
// weekday (Monday first) and whether each is confirmed or concluded.
struct LinhaSemana
{
    QString vendedor;
    QString hora; // "hh:mm:ss", empty for the row of a staff member without bookings
    std::array<QString, 7> clientes;
    std::array<bool, 7> confirmado{};
    std::array<bool, 7> concluido{};
};

// The week's grid from the bookings between Monday 00:00:01 and Sunday 23:59:59 of the staff
// member (all when empty), plus an empty row for each staff member in `equipe` without one.
QList<LinhaSemana> MontarSemana(Connection& conexao, const QDate& segunda, const QString& vendedor,
                                const QStringList& equipe);

// The staff shown in the agenda: not dismissed, not hidden from it; of the sector when given.
QStringList EquipeAgenda(Connection& conexao, const QString& setor = {}, bool medica = false);

// The sectors of the staff not dismissed (in the medical edition, of the doctors), a blank first.
QStringList SetoresAgenda(Connection& conexao, bool medica);

// The medical edition (the clinic kind "Médica") books consultations of doctors.
bool AgendaMedica();

struct Visita
{
    qint64 recno = 0;
    QString fantasia;
    QString vendedor;
    QDateTime inicio;
    QDateTime fim; // null while open
    QString contato;
    double valor = 0;
    QString documento; // `VendaGerada`
    QString observacao;
    QString conclusao;
    QString local;
    // Who booked and who confirmed it, and when ("dd/mm/yyyy hh:mm - nickname"); read only.
    QString marcou, confirmou;
};

// The refusal of a booking of the staff member at that start when another booking (not `recno`)
// already has it, or another workstation is booking it right now; empty when the slot is free.
QString VisitaDuplicada(Connection& conexao, const QString& vendedor, const QDateTime& inicio,
                        qint64 recno = 0);

// Books a new visit. The slot (staff member and start) is claimed on the server first, so two
// workstations booking it at once never both write it: the second gets the refusal. An open
// booking opens its organizer activity "Agendamento de Visita" (unless one of the customer with
// that day's deadline exists) and keeps its number as the document when none was typed, all in one
// unit of work. Returns the refusal (nothing written) or empty; the new key goes into
// `visita.recno`. A failure of the server passes on as its error, with nothing written.
QString AgendarVisita(Connection& conexao, Visita& visita, const QString& usuario, const QDateTime& agora);

// Writes the changes of an existing booking (a concluded one needs its conclusion) and adds the
// note to the organizer activity it names. `lida` is the booking as the screen read it: when the
// stored one no longer is (another workstation changed or concluded it meanwhile), the change is
// refused and nothing is written. Returns the refusal or empty.
QString AlterarVisita(Connection& conexao, const Visita& visita, const QString& usuario,
                      const QDateTime& agora, const Visita* lida = nullptr);

// Moves the booking to another staff member at its stored start, claiming that slot as a booking
// does: when the staff member already has a visit then, or another workstation is booking it, the
// booking's refusal comes back and nothing changes (nor when the visit is gone or was moved to
// another time meanwhile). Returns the refusal or empty.
QString TrocarVendedorVisita(Connection& conexao, qint64 recno, const QString& vendedor);

// The subject of the server lock that claims a staff member's slot while it is booked.
QString AssuntoReservaAgenda(const QString& vendedor, const QDateTime& inicio);

// Confirms the booking and notes it on its activity.
void ConfirmarVisita(Connection& conexao, qint64 recno, const QString& usuario, const QDateTime& agora);

// Cancels the booking (deletes it) with the first open receivable of its activity, in one unit of
// work; true when a receivable went with it. A received one stays.
bool CancelarVisita(Connection& conexao, qint64 recno);

// A sale or order number (holding "VN" or "PD") must be a `venda` document and a service order
// or quote number (holding "OS" or "OR") an `os` one before a cell typed into the week is kept.
// Returns the refusal (to follow the user's nickname) or empty.
QString ConferirDocumentoAgenda(Connection& conexao, const QString& documento);
// The customer's (else the prospect's) data the booking panel shows under " Dados do Cliente ":
// caption and value, in the panel's order; empty when the name is neither.
QList<QPair<QString, QString>> DadosClienteAgenda(Connection& conexao, const QString& fantasia);

// Reads a booking.
Visita LerVisita(Connection& conexao, qint64 recno);
Visita LerVisita(Connection& conexao, const QString& vendedor, const QString& fantasia,
                 const QDateTime& inicio);
