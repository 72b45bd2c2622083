/*
 * Turns a professional's weekly timetable into free slots in the weekday tables of the agenda.
 * LerHorario loads seven days of three periods each, VerificarHorarioOdontologico looks for
 * missing values, and MontarAgenda clears the unbooked rows of a span and has CriaRegistro fill
 * them again. Throughout, day 0 is Monday and period 0 is the morning; the name arrays, the
 * timetable and the list of tables all depend on that order.
 */
#include "registries/professionals/agenda_montagem.h"

#include "registries/professionals/dentista_regras.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/trava_nomeada.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

namespace {

// These pieces form column names, so changing one breaks the reading of the timetable; the arrays
// below them serve only the messages.
const char* const Dias[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
const char* const Periodos[] = {"Man", "Tar", "Noi"};
const char* const DiasMinusculos[] = {"segunda", "terça", "quarta", "quinta", "sexta", "sabado", "domingo"};
const char* const DiasTitulo[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sabado", "Domingo"};
const char* const PeriodosMinusculos[] = {"manhã", "tarde", "noite"};
const char* const PeriodosTitulo[] = {"Manhã", "Tarde", "Noite"};

// Cuts "08:00:00" to "08:00"; a blank time stays blank.
QString HoraCurta(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QString() : t.left(5);
}

QString Quoted(const QDateTime& d)
{
    return ColocarAspas(d.toString("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// The colon is removed and the rest read as a number: "08:00" becomes 800 and is active, while
// "00:00", a blank or a text that is no number gives 0 and is not.
bool PeriodoAgenda::ativo() const
{
    QString digitos = inicio;
    digitos.remove(':');
    return digitos.trimmed().toInt() > 0;
}

// The end time is itself a slot when the step lands on it: 08:00 to 09:00 every 20 minutes gives
// 480, 500, 520 and 540. A blank end counts as minute 0, before any active start, and gives no
// slots.
QList<int> PeriodoAgenda::minutos() const
{
    QList<int> lista;
    if (!ativo())
        return lista;
    const int fimMinutos = fim.trimmed().isEmpty() ? 0 : static_cast<int>(HoraParaMinutos(fim));
    // An interval of zero would keep the loop below from ever advancing, so it becomes one minute.
    const int passo = std::max(1, intervalo);
    for (int t = static_cast<int>(HoraParaMinutos(inicio)); t <= fimMinutos; t += passo)
        lista << t;
    return lista;
}

// ColunaHorario(0, 0, "Ini") gives "SegManIni". The indexes are not checked: the day must be 0 to
// 6 and the period 0 to 2.
QString ColunaHorario(int dia, int periodo, const QString& tipo)
{
    return QString(Dias[dia]) + Periodos[periodo] + tipo;
}

HorarioSemana LerHorario(Dataset& d)
{
    HorarioSemana h;
    for (int dia = 0; dia < 7; ++dia)
        for (int p = 0; p < 3; ++p) {
            PeriodoAgenda& a = h[dia][p];
            a.inicio = HoraCurta(d.fieldByName(ColunaHorario(dia, p, "Ini")).asString());
            a.fim = HoraCurta(d.fieldByName(ColunaHorario(dia, p, "Fim")).asString());
            a.intervalo = static_cast<int>(d.fieldByName(ColunaHorario(dia, p, "Int")).asInteger());
            a.cadeiras = static_cast<int>(d.fieldByName(ColunaHorario(dia, p, "Cad")).asInteger());
        }
    return h;
}

// Each problem found overwrites the one before, so the last is reported. The chairs are checked
// after the intervals, so a missing chair count on Tuesday afternoon hides a missing interval on
// Monday morning. Inactive periods are skipped.
std::optional<FalhaHorario> VerificarHorarioOdontologico(const HorarioSemana& h)
{
    std::optional<FalhaHorario> falha;
    for (int p = 0; p < 3; ++p)
        for (int dia = 0; dia < 7; ++dia)
            if (h[dia][p].ativo() && h[dia][p].intervalo == 0)
                falha = FalhaHorario{QString("intervalo %1 %2 não pode ser igual a Zero.")
                                         .arg(QString::fromUtf8(DiasMinusculos[dia]),
                                              QString::fromUtf8(PeriodosMinusculos[p])),
                                     ColunaHorario(dia, p, "Int")};
    for (int p = 0; p < 3; ++p)
        for (int dia = 0; dia < 7; ++dia)
            if (h[dia][p].ativo() && h[dia][p].cadeiras == 0)
                falha = FalhaHorario{
                    QString("Quantidade de Cadeiras de %1 %2 não pode ser igual a Zero.")
                        .arg(QString::fromUtf8(DiasTitulo[dia]), QString::fromUtf8(PeriodosTitulo[p])),
                    ColunaHorario(dia, p, "Cad")};
    return falha;
}

// Has three results: an empty text when the field is to be blank, the time when it is accepted,
// and nullopt when an end time is refused.
std::optional<QString> HoraDoHorario(const QString& digitada, const QString& inicio, bool fim,
                                     QString* recusa)
{
    bool ok = false;
    // The hour must fill the first two places, with a digit or a space: " 8:00" is read as 8, but
    // "8:00" yields "8:", which is no number and blanks the field. Hour 00 blanks it too.
    const int hora = digitada.left(2).trimmed().toInt(&ok);
    if (!ok || hora == 0)
        return QString();
    const QString valor = digitada.trimmed().left(5);
    // The end must be later than the start: with a start of 08:00, 08:00 is refused and 08:01
    // passes. Without a start there is nothing to compare.
    if (fim && !HoraCurta(inicio).isEmpty() && HoraParaMinutos(HoraCurta(inicio)) >= HoraParaMinutos(valor)) {
        if (recusa)
            *recusa = ", A Hora Fim não Pose ser menor ou igual a Inicial !!!";
        return std::nullopt;
    }
    return valor;
}

// Qt numbers Monday as 1, hence the subtraction. The date must be valid, since an invalid one has
// day 0 and would ask for index -1.
QString TabelaDoDia(const QDate& data)
{
    return TabelasAgenda().at(data.dayOfWeek() - 1);
}

// Adds at most one row per call, and none once the slot has as many rows as chairs. Booked rows
// count too: with three chairs and one patient, three calls add two rows and the third call
// returns early.
void CriaRegistro(const QString& tabela, const QString& dentista, const QDateTime& horario, int cadeiras,
                  const QString& quem, const QDateTime& agora)
{
    Dataset ds;
    AbrirSql(ds, &QvDbGlobal().Rede,
             "select recno from " + tabela + " where Dentista=" + ColocarAspas(dentista) +
                 " and Data=" + Quoted(horario));
    if (ds.active() && ds.recordCount() >= cadeiras)
        return;
    ExecutaSql("insert into " + tabela +
                   " (dentista,data,datahoraconfirmado,quemgerou,datahoragerou) VALUES (" +
                   ColocarAspas(dentista) + "," + Quoted(horario) + ",null," + ColocarAspas(quem) + "," +
                   Quoted(agora) + ")",
               &QvDbGlobal().Rede);
}

// Upper case makes different spellings of one professional's name share the same lock.
QString AssuntoMontagemAgenda(const QString& dentista)
{
    return "agenda do profissional " + dentista.toUpper();
}

ResultadoAgenda MontarAgenda(const QString& dentista, const QDate& inicio, const QDate& fim,
                             const HorarioSemana& horario, const QString& quem, const QDateTime& agora,
                             const std::function<void(const QDate&)>& progresso)
{
    // A reversed span used to delete nothing, build nothing and still report success.
    if (inicio > fim)
        return ResultadoAgenda::PeriodoInvertido;
    // Each slot is counted before it is topped up: two workstations building the same agenda at
    // once would both find a slot short and both fill it, giving it more rows than chairs.
    Connection& rede = QvDbGlobal().Rede;
    // Declared outside the transaction so that the lock outlives it; another workstation then
    // counts slots only after these rows are settled.
    const TravaNomeada trava(rede, AssuntoMontagemAgenda(dentista));
    if (!trava.obtida())
        return ResultadoAgenda::EmMontagem;
    // Starting at one second past midnight misses no slot, because a period that starts at 00:00
    // is inactive.
    const QString de = Quoted(QDateTime(inicio, QTime(0, 0, 1)));
    const QString ate = Quoted(QDateTime(fim, QTime(23, 59, 59)));
    // Deleting and refilling belong together: a failure halfway must not leave the professional
    // without the free slots already removed.
    RunInTransaction(rede, [&] {
        // Every weekday table is cleared over the span, and only of rows without a patient, so
        // bookings survive a rebuild.
        for (const QString& tabela : TabelasAgenda())
            ExecutaSql("delete from " + tabela + " where Dentista=" + ColocarAspas(dentista) +
                           " and ( Paciente=" + ColocarAspas("") + " or Paciente is null ) and Data>=" + de +
                           " and Data<=" + ate,
                       &rede);
        for (QDate dia = inicio; dia <= fim; dia = dia.addDays(1)) {
            // The callback runs inside the transaction, so a slow one also holds the lock longer.
            if (progresso)
                progresso(dia);
            const QString tabela = TabelaDoDia(dia);
            for (const PeriodoAgenda& p : horario[dia.dayOfWeek() - 1]) {
                // A period without a chair count still gets one row per slot.
                const int cadeiras = std::max(1, p.cadeiras);
                // Minutes since midnight become a time again, 500 giving 08:20. CriaRegistro is
                // called once per chair and itself skips the places already taken.
                for (const int m : p.minutos())
                    for (int c = 0; c < cadeiras; ++c)
                        CriaRegistro(tabela, dentista, QDateTime(dia, QTime(m / 60, m % 60)), cadeiras, quem,
                                     agora);
            }
        }
    });
    return ResultadoAgenda::Montada;
}
