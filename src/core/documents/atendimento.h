#pragma once

#include "platform/sql/sql_error.h"

#include <QDate>
#include <QString>

// Activities of the organizer opened by a process rather than by a person at the keyboard
// (a rejected e-mail, a booked visit).

// Opens an activity: its row in `atendcli`, two entries in `andamat` for the responsible
// ("R" and "S") and one "A" entry for each follower the activity's definition
// (`icatividade`) names. An activity name without a definition creates one that hands it to
// the default responsible. Blank arguments take their defaults: the attendant is NomeUsuario,
// the responsible the definition's, the company EmpresaPadrao. A dismissed or absent
// responsible hands the activity to the default responsible; dismissed or absent followers
// are left out. The followers of the activity are left in EstadoVariaveis().MemoApoio.
// The deadline is a date-time text ("dd/mm/yyyy hh:mm:ss"), the total a screen number.
// Everything is written or nothing (after a message); true when it was written.
// Inside a unit of work the caller opened, a refusal passes on as AtividadeNaoRegistrada instead:
// the caller's unit holds the rows it wrote (the document counter, say) until it ends, and no box
// may wait for the user while other workstations wait for those rows.
bool RegistrarAtendimento(const QString& numero, const QString& atividade, const QString& prioridade,
                          const QString& sistema, const QString& versao, const QString& cliente,
                          const QString& contato, const QString& problema, const QString& objeto,
                          const QString& prazo, const QString& atendente, const QString& responsavel,
                          const QString& total, const QString& empresa);

// A refusal of RegistrarAtendimento inside the caller's unit of work: the unit can no longer
// commit. It is the refusal of the server it carries (a deadlock is still one to run again); the
// caller lets its unit end and then tells the user with AvisarAtividadeNaoRegistrada.
class AtividadeNaoRegistrada : public SqlError
{
public:
    AtividadeNaoRegistrada(const QString& atividade, const SqlError& causa);
    const QString& atividade() const { return atividade_; }

private:
    QString atividade_;
};

// The user's message of an activity that was not written (nothing of it was).
void AvisarAtividadeNaoRegistrada(const AtividadeNaoRegistrada& recusa);

// The staff nickname that takes activities nobody else can: the setting
// "ResponsavelPadraoAtendimento", "Zulmi" when it is not set.
QString ResponsavelPadraoAtendimento();

// A person is away from the organizer from the first day of the period through its last; a
// period without its last day has no end. Dates are screen texts ("dd/mm/yyyy"); a period
// without its first day means not away.
bool AusenteNoOrganizador(const QString& inicio, const QString& fim, const QDate& hoje);
