#pragma once

#include "core/text/conversoes.h"
#include "platform/ui/control_ref.h"

#include <QDate>
#include <QString>

// The date and time texts that screens, printouts and reports show, around the readers and
// writers of conversoes.h. A value that cannot be split into a date gives zero parts; only
// the two validators at the end show a message.

// --- Pieces and forms of a date ----------------------------------------------------------

QString DiaTexto(TDateTime data); // "05"
QString MesTexto(TDateTime data); // "06"
// The year; a year below 100 gets the century 20 in front (23 gives "2023").
QString AnoTexto(TDateTime data);
// The third and fourth characters of a year of 100 or more ("2023" gives "23").
QString AnoCurtoTexto(TDateTime data);
int DiaDoMes(TDateTime data);
int DiasDoMes(TDateTime data);             // the real length of the value's month, 28 to 31
QString DiaDaSemana(TDateTime data);       // "Domingo" ... "Sábado"
QString MesPorExtenso(TDateTime data);     // "Janeiro" ... "Dezembro"
QString DataCurta(TDateTime data);         // "dd/mm/yy"; empty when not a date
QString DataAnoCurto(TDateTime data);      // "dd/mm/yy" from the screen's date form; empty when not a date
QString DataComDiaSemana(TDateTime data);  // "Seg, 05/06/23"
QString DataPorExtenso(TDateTime data);    // "05 de Junho de 2023"
// A date in the shop's chosen display format, as the settings hold it: "dd/mm/yy" gives the
// two-digit year; any other value, or none, shows "dd/mm/yyyy". Empty when not a date.
QString DataNoFormato(const QDate& data, const QString& formato);
QString HoraTexto(TDateTime data);         // "09"
QString HoraMinutoTexto(TDateTime data);   // "09:07"
QString HoraCompletaTexto(TDateTime data); // "09:07:03"; empty when not a date
QString DiaMesHoraTexto(TDateTime data);   // "05/06 9:7"; empty when not a date

// --- Durations and counts ----------------------------------------------------------------

// 125 gives "02:05", -125 "-02:05", -30 "-00:30".
QString MinutosParaHora(qint64 minutos);
// "01:30" gives 90; a text without ":" counts its first two characters as minutes.
qint64 HoraParaMinutos(const QString& hora);
// "01d 02h 03m 04s", "03m 04s", "09s": the largest unit present and all below it.
QString SegundosParaTexto(qint64 segundos);
// "01.02:03:04", "02:03:04", "03:04".
QString TempoDecorridoTexto(qint64 segundos);
// The time from the value to this machine's current time, as TempoDecorridoTexto.
QString TempoDecorrido(TDateTime inicio);
// An age: "03a 02m 00d ", "05d 00h 00m " (a year counts 365 days and a month 30); empty when
// the end is not at least a whole day after the start.
QString DiferencaDataHoraTexto(TDateTime inicio, TDateTime fim);
// The months from the start's month to the end's, both included, across any number of years
// (10/11/2023 to 15/02/2024 gives "4"); empty when the end's month lies before the start's.
QString MesesEntreDatas(TDateTime inicio, TDateTime fim);
// A seconds stamp for comparing two moments: every month counts 31 days and every year 365,
// so the difference of two stamps is exact within a month and approximate across months.
qint64 DataHoraEmSegundos(TDateTime dataHora);
// "Bom Dia" from 6 to 11 o'clock of the server's time, "Boa Tarde" from 12 to 17, else
// "Boa Noite". The argument is not used.
QString Saudacao(const QString& = {});

// "dd/mm/yyyy" (or "dd/mm/yy") as "yyyy-mm-dd" for SQL texts, without quotes; "null" when the
// first two characters hold no day.
QString DataIso(const QString& texto);

// --- Validators of typed dates -------------------------------------------------------------

// A date "dd/mm/yyyy" or "dd/mm/yy" (read as 20yy) that does not exist is refused: the user
// is told, the edit box (when given) takes the focus and the running handler ends silently.
void ValidarDataEdit(const QString& texto, const QString& legenda, const ControlRef& edit);
// The date such a text holds, read as ValidarDataEdit reads it; invalid when it holds none.
QDate LerDataEdit(const QString& texto);
// The same check for a handler that goes on by itself: false, the user told and the edit box
// focused, when the text holds no date.
bool DataEditAceita(const QString& texto, const QString& legenda, const ControlRef& edit);
// The same for a date-time.
void ValidarDataHoraEdit(const QString& texto, const QString& legenda, const ControlRef& edit);
