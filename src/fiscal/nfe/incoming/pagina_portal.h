#pragma once

#include "fiscal/nfe/model/nfe.h"

#include <QString>
#include <stdexcept>

// The national NF-e portal's full-consultation result page turned into an NF-e XML: the page is
// flattened into text cells joined by "|&|", each value found by the label in front of it, a note
// model filled section by section and written with the portal import's writer.

// A page that cannot be converted (a key, row number, vehicle year or batch date that is not what
// it must be).
class ErroConversaoPortal : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The HTML of the result page (its body) → the NF-e XML text (with its protocol when the page
// gives one). Raises ErroConversaoPortal.
QString ConverterPaginaNFeEmXml(const QString& html);

// The flattened page read section by section into the note model. Raises ErroConversaoPortal.
void MontarNFePortal(const QString& texto, nfe::TNFe& nota);

// The page flattened into "|&|"-joined cells (exposed for the label readers' tests).
QString AchatarPaginaPortal(const QString& html);

// The label readers, case-insensitive on ASCII letters.
QString ValorDoRotulo(const QString& texto, const QString& rotulo, int tamanho);
QString ValorDosRotulos(const QString& texto, const QStringList& rotulos, int tamanho);
double LerValorPortal(const QString& texto, bool pontosDecimais = false);

// The consultation address of an access key on the portal at `base` ("https://host").
QString EnderecoConsultaPortal(const QString& base, const QString& chave);

// What came of a page read for a key.
struct PaginaPortal
{
    bool resultado = false; // the page was the result page (an element of class "aba_container")
    bool sucesso = false;
    QString arquivo;  // the XML written: folder + key + ".XML"
    QString mensagem; // "Erro ao recuperar dados: ..." on a conversion error
};

// True for the consultation's result page: an element of its body of class "aba_container".
bool PaginaResultadoPortal(const QString& html);

// A page of the portal (fetched or saved by the user's browser): the captcha page is not a
// result (nothing happens); the result page is converted and saved as folder + key + ".XML". An
// empty body succeeds without a file.
PaginaPortal LerPaginaPortal(const QString& html, const QString& chave, const QString& pasta);

// Fetches the consultation page of the key over verified TLS and reads it as LerPaginaPortal.
// A transport failure comes back as a message; the page that asks for a person (the captcha)
// comes back as not a result, for the caller to open it in the browser.
PaginaPortal BuscarPaginaPortal(const QString& base, const QString& chave, const QString& pasta);
