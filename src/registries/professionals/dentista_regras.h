#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Dataset;

// The professionals registry's rules that need no window: the wording and rights of the
// edition, the checks before saving, the rename across the schedules and treatment records,
// and the schedule rows that keep a professional from being deleted.

// What the edition calls its professionals and which rights govern the window.
struct EdicaoProfissional
{
    QString direitoVer;
    QString recusa; // after the user's name when the right to see is missing
    QString singular, plural;
    QString direitoExcluir, direitoIncluir, direitoAlterar;
    QString conselho;     // caption of the council number: "CRO", "CRMV", "CRM" or "Doc"
    QString rotuloAgenda; // "Dentista: " or "Veterinário: " before the name on the build panel
    QString direitoEspecialidade;
};
EdicaoProfissional EdicaoDoModulo(const QString& nomeModulo, const QString& sistemaAtivo);
// The caption: the number of professionals, a blank and the singular (0 or 1) or the plural.
QString TituloProfissionais(const EdicaoProfissional& edicao, int quantos);

// The checks before saving, in their order; as the window always did, a later failure replaces
// an earlier one. The message after the user's name and the column, or nothing. A refused e-mail
// has shown its own message and comes back with an empty text.
struct RecusaDentista
{
    QString mensagem;
    QString campo;
};
std::optional<RecusaDentista> VerificarDentista(Dataset& dentista);

// The weekday tables of the schedule, Monday first.
const QStringList& TabelasAgenda();
// Renames the professional in the treatment records and the seven schedule tables, on the shared
// connection inside the caller's transaction; nothing when a name is blank or both are equal
// (a change of letter case alone is a rename).
QStringList SqlRenomearDentista(const QString& antigo, const QString& novo);
void RenomearDentista(const QString& antigo, const QString& novo);
// Whether any schedule row, free or booked, names the professional.
bool DentistaTemAgenda(const QString& nome);
