#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class Dataset;

// Building a professional's appointment schedule from the weekly timetable: one free slot row
// per appointment time (and dental chair) in the table of the slot's weekday. A build over a
// span replaces the free slots of the span and keeps every booked one.

// One working period of a day: start and end ("hh:mm", empty when not set), the interval
// between appointments in minutes and the number of chairs.
struct PeriodoAgenda
{
    QString inicio, fim;
    int intervalo = 0;
    int cadeiras = 0;
    // Active when its start has a non-zero hour or minute.
    bool ativo() const;
    // The slot times, in minutes of the day: from the start, one interval (at least a minute)
    // after another, the end included when the steps land on it.
    QList<int> minutos() const;
};

// The timetable of the week: [day, Monday first][period: morning, afternoon, night].
using HorarioSemana = std::array<std::array<PeriodoAgenda, 3>, 7>;
// The column prefixes of the timetable ("Seg".."Dom", "Man", "Tar", "Noi").
QString ColunaHorario(int dia, int periodo, const QString& tipo);
// Reads the timetable from the professional's current row.
HorarioSemana LerHorario(Dataset& dentista);

// The dental module's checks of the timetable: a zero interval, then a zero chair count, of an
// active period; the last failure of that order, with the column of its box, or nothing.
struct FalhaHorario
{
    QString mensagem;
    QString coluna;
};
std::optional<FalhaHorario> VerificarHorarioOdontologico(const HorarioSemana& horario);

// A start or end time typed into the timetable: an hour of 00 or blank stores it empty; an end
// not after its period's start is refused (nullopt) with the message returned in `recusa`.
std::optional<QString> HoraDoHorario(const QString& digitada, const QString& inicioDoPeriodo, bool fim,
                                     QString* recusa = nullptr);

// The weekday table of a date ("segunda" .. "domingo").
QString TabelaDoDia(const QDate& data);

// Tops up one slot time to `cadeiras` rows: adds one free row when fewer are there.
void CriaRegistro(const QString& tabela, const QString& dentista, const QDateTime& horario, int cadeiras,
                  const QString& quem, const QDateTime& agora);

enum class ResultadoAgenda {
    Montada,
    PeriodoInvertido, // the first date is after the last: nothing was deleted or built
    EmMontagem,       // another workstation kept building this professional's agenda: nothing changed
};
// The name of the server lock held while a professional's agenda is built.
QString AssuntoMontagemAgenda(const QString& dentista);
// Deletes the professional's free slots of the span from every weekday table and builds the
// span's slots day by day, all in one unit of work and one professional's agenda at a time;
// `progresso` is told each day before it is built. A failed statement undoes the whole span and
// passes on as SqlError.
ResultadoAgenda MontarAgenda(const QString& dentista, const QDate& inicio, const QDate& fim,
                             const HorarioSemana& horario, const QString& quem, const QDateTime& agora,
                             const std::function<void(const QDate&)>& progresso = {});
