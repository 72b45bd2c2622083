// Time-clock day rows.
#include "core/business/ponto.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/progresso.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

#include <QStringList>
#include <array>

// References into the program's session, not copies: writing one of these changes the session's
// own value.
QString& EntradaPrevistaTurnoUm = SessaoDoPrograma.sessao.EntradaPrevistaTurnoUm;
QString& SaidaPrevistaTurnoUm = SessaoDoPrograma.sessao.SaidaPrevistaTurnoUm;
QString& EntradaPrevistaTurnoDois = SessaoDoPrograma.sessao.EntradaPrevistaTurnoDois;
QString& SaidaPrevistaTurnoDois = SessaoDoPrograma.sessao.SaidaPrevistaTurnoDois;

namespace {

// Closes the floating notice however the routine ends.
class Aviso
{
public:
    // The choice is kept so that the destructor closes only a notice this object opened.
    explicit Aviso(bool mostrar) : mostrar_(mostrar)
    {
        if (mostrar_)
            MostrarAlerta("Montando Arquivo de Ponto Eletrônico", 0);
    }
    ~Aviso()
    {
        if (mostrar_)
            MostrarAlerta({}, 0);
    }
    Aviso(const Aviso&) = delete;
    Aviso& operator=(const Aviso&) = delete;

private:
    bool mostrar_;
};

// The order matters: dayOfWeek() - 1 indexes the schedule built from this list, and a weekday
// joined to a shift text names a `vendedor` column, such as "SegEntradaturnoum".
const char* const Semana[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"}; // dayOfWeek 1..7
// Turnos, Previstas and Globais() share one order: index t means the same planned time in all
// three, so a change in one must be made in the others.
const char* const Turnos[] = {"Entradaturnoum", "Saidaturnoum", "Entradaturnodois", "Saidaturnodois"};
const char* const Previstas[] = {"entradaprevistaturnoum", "saidaprevistaturnoum", "entradaprevistaturnodois",
                                 "saidaprevistaturnodois"};

// Pointers, so that the loops can write the session's values as well as read them.
std::array<QString*, 4> Globais()
{
    return {&EntradaPrevistaTurnoUm, &SaidaPrevistaTurnoUm, &EntradaPrevistaTurnoDois,
            &SaidaPrevistaTurnoDois};
}

} // namespace

// Reads the weekly schedule once, then goes day by day, passing the planned times through the
// session's four variables into the row. After a run for an employee who punches the clock they
// keep the times of the last day handled.
void MontarArquivoPonto(const QString& apelido, const QString& mostrarAviso, const QDate& primeira,
                        const QDate& ultima)
{
    const Aviso aviso(mostrarAviso == "1");
    Connection& rede = QvDbGlobal().Rede;
    const bool registraPonto =
        BuscarCampo("vendedor", &rede, "Apelido", apelido, "RegistraPontoEletronico") == "S";

    // The weekly schedule: four texts per weekday, Monday first.
    std::array<std::array<QString, 4>, 7> escala;
    if (registraPonto) {
        QStringList colunas;
        // Weekday d and time t land at position d * 4 + t: Wednesday's entry of shift two (d = 2,
        // t = 2) is column 10, "QuaEntradaturnodois".
        for (const char* dia : Semana)
            for (const char* turno : Turnos)
                colunas << QString::fromLatin1(dia) + turno;
        Dataset v(&rede);
        AbrirSql(v, &rede,
                 "select " + colunas.join(',') + " from vendedor where apelido=" + ColocarAspas(apelido));
        for (int d = 0; d < 7; ++d)
            for (int t = 0; t < 4; ++t)
                escala[d][t] = PrimeiroNaoVazio(TextoCampo(v, colunas[d * 4 + t]), "0");
    } else {
        // An employee who does not punch the clock has no schedule of its own: the planned
        // times of whoever was handled before must not be copied into this one's rows.
        for (QString* g : Globais())
            g->clear();
    }
    // Any text answered here ends the routine before a day row is read or written.
    if (!VerificarConexaoSql(&rede, "MontarArquivoPonto").isEmpty())
        return;

    const QString colunas = QStringList{Previstas[0], Previstas[1], Previstas[2], Previstas[3]}.join(',');
    try {
        RunInTransaction(rede, [&] {
            // The end is tested after the day's work, so the first day is handled even when
            // `ultima` comes before it: from the 10th to the 8th, only the 10th.
            for (QDate dia = primeira;; dia = dia.addDays(1)) {
                const QString data = DataSql(dia.toString("dd/MM/yyyy"));
                const QString usuario = ColocarAspas(apelido);
                if (registraPonto) {
                    const auto globais = Globais();
                    for (int t = 0; t < 4; ++t)
                        *globais[t] = escala[dia.dayOfWeek() - 1][t];
                }
                QStringList planejadas;
                for (const QString* g : Globais())
                    planejadas << ColocarAspas(*g);
                const ResultSet linha =
                    rede.query("select recno," + colunas + " from ponto where usuario=" + usuario +
                               " and data=" + data + " limit 1");
                // Without the clock, a new Sunday row names only the employee and the date,
                // leaving the planned columns to the table's defaults; on other days they are
                // written as empty texts.
                if (linha.rows.empty()) {
                    if (!registraPonto && dia.dayOfWeek() == 7)
                        rede.execute("insert into ponto  (usuario,data) VALUES (" + usuario + "," + data +
                                     ")");
                    else
                        rede.execute("insert into ponto  (usuario,data," + colunas + ") VALUES (" + usuario +
                                     "," + data + "," + planejadas.join(',') + ")");
                } else if (registraPonto) {
                    // Column 0 is the recno, so the planned times are at 1 to 4. One filled time
                    // is enough to keep the row, and "0" counts as filled: a day written from a
                    // blank schedule is not rewritten later.
                    bool vazia = true;
                    for (int t = 1; t <= 4; ++t)
                        if (!linha.rows.front().at(t).value_or(QString()).isEmpty())
                            vazia = false;
                    // Only the planned times are filled in: whatever was punched stays.
                    if (vazia) {
                        QStringList atribuicoes;
                        for (int t = 0; t < 4; ++t)
                            atribuicoes << QString::fromLatin1(Previstas[t]) + "=" + planejadas[t];
                        rede.execute("update ponto set " + atribuicoes.join(',') + " where recno=" +
                                     ColocarAspas(linha.rows.front().at(0).value_or(QString())));
                    }
                }
                if (dia >= ultima)
                    break;
            }
        });
    } catch (const SqlError& e) {
        // The caller gets no result: a database error in the period shows only in this log entry.
        GravarLog("Erro Ponto Eletrônico", apelido + ": " + QString::fromUtf8(e.what()));
    }
}
