#pragma once

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

class Dataset;

// The time clock's rules that need no window: the employee's password, the next punch due,
// and the day's expected, worked and balance minutes of the timesheet.

// The time-clock password as typed (the edit types in upper case) against the employee's
// stored forms: the time-clock password (`senha`, a salted hash; a row still holding the
// plain text of older versions passes when equal and is rewritten as a hash) or the login
// password (`direitosenha`). The text is never compared with a stored hash as text.
enum class SenhaPonto { Branca, Aceita, Incorreta };
SenhaPonto ConferirSenhaPonto(const QString& apelido, const QString& digitada);
// Stores a time-clock password as the salted hash the check reads.
void GravarSenhaPonto(const QString& apelido, const QString& senha);

// The employee's photo (JPEG bytes of `vendedor`.`foto`), empty when none.
QByteArray FotoFuncionarioPonto(const QString& apelido);

// One day row of `ponto`, the times as "hh:mm" (empty when not set). Index 0 is shift 1, 1 is
// shift 2.
struct DiaPonto
{
    QString recno;
    QDate data;
    std::array<QString, 2> entrada, saida, entradaPrevista, saidaPrevista, correcaoEntrada, correcaoSaida;
};
DiaPonto LerDiaPonto(Dataset& ponto);
// The row's columns in punch order: entry 1, exit 1, entry 2, exit 2.
QString ColunaBatida(int indice);

// The exit (punch 1 or 3) of an overnight shift of the row that was entered and still waits for
// its exit, or nothing. A night shift never entered (a day off, an absence) waits for nothing:
// the next day's punches belong to the next day's row.
std::optional<int> SaidaNoturnaAberta(const DiaPonto& dia);
// The first punch (0..3) that is empty and has an expected time, or nothing.
std::optional<int> BatidaDevida(const DiaPonto& dia);

// The punch the employee's password stamps now: the row (yesterday's for an open night
// shift, else today's, building the period's rows when today has none or no expected time),
// its column and the time "hh:mm". `erro` gets the message when there is no row for today.
struct Batida
{
    QString recno;
    QString coluna;
    QString hora;
};
std::optional<Batida> ProximaBatida(const QString& apelido, const QDateTime& agora, const QDate& inicio,
                                    const QDate& fim, QString* erro = nullptr);
void GravarBatida(const Batida& batida);

// A shift with an expected entry must have its expected exit: the refusal, or empty.
QString VerificarPrevistoPonto(const DiaPonto& dia);
// The expected column in punch order (0 entry 1, 1 exit 1, 2 entry 2, 3 exit 2).
QString ColunaPrevista(int indice);
// Changes one expected time of a day row ("hh:mm", empty clears it). A time that is not a time
// gives "Horário Invalido !!!"; an entry left without its exit gives the refusal of
// VerificarPrevistoPonto with `indiceRecusa` the exit to fill. Nothing is written on a refusal.
QString GravarPrevistoPonto(const QString& recno, int indice, const QString& hora,
                            int* indiceRecusa = nullptr);

// The timesheet's cell colours (invalid: the grid's own). `linha` counts from 1; the columns are
// those of the grid: 0 "Dia", 1 "Data", 2-5 the punches, 6-9 the expected times, 10 "Prev.",
// 11 "Real", 12 "Fora hor", 13 "Saldo".
struct CorFolha
{
    QColor fundo, fonte;
};
CorFolha CorCelulaFolha(int linha, int coluna, const QString& saldo, bool domingo, bool previstoEditavel,
                        bool focada);

// Minutes expected and worked in a day (an overnight shift counts across midnight; adjusted
// times take the place of the punches).
int MinutosPrevistos(const DiaPonto& dia);
int MinutosTrabalhados(const DiaPonto& dia);
// Whether a row has any adjusted time.
bool DiaAjustado(const DiaPonto& dia);

// An adjustment of a day: the adjusted times (entry 1, exit 1, entry 2, exit 2, "hh:mm" or
// empty), the reason (a `pontooco` description) and its detail.
struct AjustePonto
{
    std::array<QString, 4> horarios;
    QString motivo, ocorrencia;
};
// A time typed into the timesheet's grids: "hh:mm" as stored, empty for an empty box (or the
// empty mask), nothing when it is not a time ("Horário Invalido !!!").
std::optional<QString> HoraDigitadaPonto(const QString& texto);
// The refusal of an adjustment (a time that is not a time, reason unknown or empty, detail
// empty) and the field it names ("horario0".."horario3", "motivo", "ocorrencia"), or empty.
// Without any time the caller asks before saving.
QString VerificarAjustePonto(const AjustePonto& ajuste, QString* campo = nullptr);
bool AjusteSemHorario(const AjustePonto& ajuste);
// Saves the adjustment on the day row with the user who made it, and logs it.
void GravarAjustePonto(const QString& recno, const QString& funcionario, const AjustePonto& ajuste);

// The timesheet's period: the refusal when the end is not after the start or the period is
// longer than 31 days, or empty.
QString VerificarPeriodoFolha(const QDate& inicio, const QDate& fim);

// The totals panel from the per-day minutes of a month (index 1..31), summed up to `dias`.
struct TotaisFolha
{
    QString previsto, realizado, debito, credito, descartado;
};
TotaisFolha Totalizar(const std::array<int, 32>& previstos, const std::array<int, 32>& trabalhados, int dias);
// The adjustments: "<n>" and "<n*100/total> %".
std::pair<QString, QString> TextoAjustes(int ajustados, int total);
