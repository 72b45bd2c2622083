#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class Dataset;

// The pet-clinic edition's animals of a customer, without a window: a new animal's defaults,
// the checks before saving, the write with its activity log, the age text, the link of an
// unowned animal to a customer and the statements of the pet page's lists.

// A new animal: the next number, the owner, the logged-in veterinarian, the registration time,
// a male, and the next animal code.
struct PadroesAnimal
{
    QString idCliente;
    QString idVeterinario;
    QDateTime agora;
};
void PreencherPadroesAnimal(Dataset& pet, const PadroesAnimal& padroes);

// A refused animal: the message after the user's name, the column (or field) to focus and the
// message kind.
struct RecusaAnimal
{
    QString mensagem;
    QString campo;
    QString tipo = "OK";
};
// The checks before saving, in their order; `ligada` tells whether a "pet...obriga" setting is on.
// Sets `atualizado` to `agora` on the way, as the save does.
std::optional<RecusaAnimal> VerificarAnimal(Dataset& pet, const std::function<bool(const QString&)>& ligada,
                                            const QDateTime& agora);

// Writes the animal (a new one with its final number, free on the server; an existing one with
// its changed columns, one log line each) in one transaction; the owner is the current customer
// when the row has none. Returns the recno.
QString GravarAnimal(Dataset& pet, bool inclusao, const QString& idClienteAtual);

// The age from birth to death, or to `hoje` for a living animal: "03a 02m 10d " (a year counts
// 365 days, a month 30); empty without a birth date.
QString IdadeAnimal(const QString& nascimento, const QString& falecimento, const QDate& hoje);

// The sexes an animal may have: "M" male, "m" castrated male, "F" female, "f" castrated female.
bool SexoAnimalValido(const QString& sexo);

// Gives an unowned animal to a customer.
void VincularAnimal(const QString& idAnimal, const QString& idCliente);
// Removes an animal's row.
void ExcluirAnimal(const QString& recno);

QString SqlAnimaisCliente(const QString& idCliente);
QString SqlAnimaisSemDono();
QString SqlConsultasAnimal(const QString& idAnimal);
