#pragma once

// The `danfecfe` row of a document's CF-e and the sale header's fiscal fields: a row holds the
// input XML once built, and the device's authorised XML with its key once authorised.

#include <QString>

namespace cfe {
class TCFe;
}
struct DocumentoSat;

struct LinhaDanfeCFe
{
    bool existe = false;
    QString recno;
    QString xmlvenda;
    QString xmlautorizado;
};

// Makes sure the table exists (a database from before the SAT has none).
void GarantirTabelaDanfeCFe();
// The row of the document in the environment ("Homologação" or "Produção").
LinhaDanfeCFe LerDanfeCFe(const QString& empresa, const QString& numero, const QString& ambiente);

// What an authorised CF-e writes.
struct CFeAutorizado
{
    QString xml;   // the device's authorised XML, as loaded into the document
    QString chave; // 44 digits, without "CFe"
    QString cnf;   // the numeric code, six digits
    QString nserieSAT;
    QString dataHoraEmissao; // "dd/mm/yyyy hh:nn:ss"
};
CFeAutorizado DadosCFeAutorizado(cfe::TCFe& documento);

// Stores the authorised CF-e in the row and the header's number, series, model 59 and emission
// in one unit of work: both are written or neither. The header table must be "venda" or "os".
void GravarCFeAutorizado(const DocumentoSat& doc, const CFeAutorizado& cfe, const QString& serie,
                         const QString& ambiente);
