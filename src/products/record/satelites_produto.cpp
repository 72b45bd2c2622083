/*
 * Checks and converts what is typed into a product's commission and hourly price lists. Typed
 * hours go through one parser: the validity test rejects what it cannot read, while the period
 * check takes midnight instead. Weekday names and stored numbers are translated through one
 * ordered list in both directions.
 */
#include "products/record/satelites_produto.h"

#include "core/db/query_routines.h"
#include "core/text/conversoes.h"

#include <QStringList>
#include <QTime>

namespace {

// The position fixes the stored number: "Terça" is at index 2 and is stored as "3". Reordering the
// list would change the meaning of rows already saved.
const QStringList Dias = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

// A typed time; invalid when the text is none.
QTime HoraLida(const QString& texto)
{
    for (const char* formato : {"HH:mm:ss", "HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(texto.trimmed(), formato);
        if (t.isValid())
            return t;
    }
    return {};
}

QTime Hora(const QString& texto)
{
    const QTime t = HoraLida(texto);
    return t.isValid() ? t : QTime(0, 0);
}

} // namespace

bool HoraDigitadaValida(const QString& texto)
{
    // The empty mask of the box ("  :  ") is a blank time.
    const QString limpo = QString(texto).remove(':').trimmed();
    return limpo.isEmpty() || HoraLida(texto).isValid();
}

std::optional<QString> ConferirComissao(const QString& nome)
{
    if (!PrimeiroCampoSql("select nome from vendedor where nome=" + ColocarAspas(nome) + " limit 0,1",
                          nullptr)
             .isEmpty())
        return std::nullopt;
    return ", nome de vendedor não existe !!!";
}

QString DiaSemanaDigitado(const QString& texto)
{
    // The match is exact, so "domingo" in lower case gives -1 and a blank.
    const int i = static_cast<int>(Dias.indexOf(texto));
    return i < 0 ? QString() : QString::number(i + 1);
}

QString NomeDiaSemana(const QString& dia)
{
    bool ok = false;
    const int n = dia.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 7 ? Dias.at(n - 1) : QString("Definir");
}

std::optional<QString> ConferirHorarioPreco(const QString& inicio, const QString& fim)
{
    // Equal times pass. Both belong to one day, so 22:00 to 02:00 is refused.
    if (Hora(inicio) > Hora(fim))
        return ", hora fim não pode ser menor que hora início !!!";
    return std::nullopt;
}
