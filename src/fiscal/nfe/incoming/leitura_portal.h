#pragma once

// The small readers the portal page's sections share: cells and labels of the flattened page,
// and the page's ways of writing numbers, dates, addresses and codes.

#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/incoming/pagina_portal.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace portal {

// The separator between two cells of the flattened page.
inline const QString Sep = QStringLiteral("|&|");

// Position of the label in the text, case aside; -1 when absent.
int Achar(const QString& texto, const QString& rotulo, int de = 0);
// The part before the title and the text from the title on; without the title the part is
// empty and the text stays whole.
std::pair<QString, QString> SepararNoRotulo(const QString& titulo, const QString& texto);
// The text after the first separator, or the whole text without one; n times over.
QString TextoApos(const QString& texto, const QString& separador, int vezes = 1);
// The text from `inicio` up to before `fim` (both case aside); empty when either is absent.
QString Entre(const QString& texto, const QString& inicio, const QString& fim);
// The first cell of the text (up to the separator, trimmed) and the text after it.
QString ProximaCelula(QString& texto);

QString Digitos(const QString& t);
QString LetrasEDigitos(const QString& t);
int Inteiro(const QString& t, int padrao = 0);
std::string S(const QString& t);

// A number written with a decimal comma and "." between thousands, held with four decimals
// (`casas`, or exactly as written with -1); 0 when blank or when the text begins with a letter.
// Raises ErroConversaoPortal for a text that begins as a number and does not read as one.
nfe::Decimal Numero(const QString& texto, int casas = 4);
// The same, from the value of the first label that gives one.
nfe::Decimal NumeroDoRotulo(const QString& texto, const QStringList& rotulos, int casas = 4);
// "dd/mm/yyyy hh:nn:ss" (time optional); empty when blank or unreadable.
nfe::DataHora LerDataHoraPortal(const QString& texto);
// True when the text is blank or reads as DataHora.
bool DataLegivel(const QString& texto);
// The date of the page's `campo` ("Data de emissão"): empty when blank; raises
// ErroConversaoPortal when the cell holds something that is not a date of the calendar.
nfe::DataHora DataDaPagina(const QString& texto, const char* campo);

// The street text split at its last comma: the number after it, the street before it.
void DividirEndereco(const QString& texto, std::string& rua, std::string& numero);

// A municipality cell: "3550308 - SAO PAULO".
struct Municipio
{
    int cMun = 0, cUF = 0;
    std::string xMun;
};
Municipio LerMunicipio(const QString& texto);

// A code of the layout through the model's converter: a code not in its list gives the list's
// first value, as the converter does.
template <typename Tipo> Tipo Codigo(Tipo (*conversor)(bool&, std::string_view), const QString& texto)
{
    bool ok = false;
    const std::string t = texto.trimmed().toStdString();
    return conversor(ok, t);
}

// The items of the products section, each row read into a new item of the note.
void LerProdutosPortal(const QString& produtos, nfe::TNFe& nota, const QString& versao);

} // namespace portal
