#pragma once

#include "fiscal/nfce/issuing/referencias_nfce.h"

#include <QString>

// The NF-e form's page of referenced documents ("Documentos de Referência"), over the references
// the NFC-e keeps in the same table (`nfeconhecimento`, by movement and company): the NF-e lists
// the export registration beside the keys, and refuses a key or paper note number the movement
// already references (another movement may reference the same document).

// The grid's columns of a view; the notes view also shows the export registration.
QString ColunasReferenciasNFe(TipoReferenciaNFCe tipo);
// The grid's statement: every reference of the movement with the view's columns, its recno first.
QString SqlReferenciasNFe(TipoReferenciaNFCe tipo, const QString& empresa, const QString& numero);

// A cell of the grid typed over: the reference `recno` of the movement takes `valor` in the column
// behind the view's grid column `indice` (from 0, in ColunasReferenciasNFe's order), in one
// statement. The movement's own number and company, which tie the reference to its movement, are
// never typed over: false, with nothing written, for them or out of range.
bool ColunaEditavelReferenciasNFe(TipoReferenciaNFCe tipo, int indice);
bool AlterarReferenciaNFe(const QString& empresa, const QString& numero, int recno, TipoReferenciaNFCe tipo,
                          int indice, const QString& valor);

// "OK" of the key and paper-note panel (`ref.Tipo` the kind box's text). The duplicate test uses
// the trimmed key when one is typed, else the paper note's number, within the movement; with
// neither there is none. False, with the user told, for a duplicate or beyond the schema's 999.
// The key is written as typed.
bool IncluirReferenciaNFe(const QString& empresa, const QString& numero, const ReferenciaNFCe& ref);
