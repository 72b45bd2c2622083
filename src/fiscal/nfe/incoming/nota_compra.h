#pragma once

#include "fiscal/nfe/model/nfe.h"

#include <QString>

class TZEDiNFe;

// Loads a supplier's NF-e XML (a bare NFe or nfeProc) into the component's cleared list. A file
// that cannot be read, a document that reads as an empty note (no access key), a note without
// items or one with more than the 990 a note may number is refused: false, with the reason in
// `erro`.
bool CarregarNotaCompra(TZEDiNFe& componente, const QString& arquivo, QString& erro);
// The same for an XML text.
bool CarregarNotaCompraTexto(TZEDiNFe& componente, const QString& xml, QString& erro);

// The note's amounts, quantities and dates that a purchase stores, checked before anything is
// written: a negative value, one beyond what the purchase's columns hold (the server would cut it
// to the column's largest) or an emission that is not a calendar date would post a purchase other
// than the note. The due dates count only when the installments become payables. The refusal, or
// empty when the note may be posted.
QString ValoresInvalidosNota(const nfe::TNFe& nota, bool comParcelas);

// A 44-character access key: digits, and the letters of an issuer's alphanumeric CNPJ in its
// places (7 to 18) only.
bool ChaveAcessoValida(const QString& chave);
// The note's access key (from the Id of infNFe); empty when the Id holds no valid key.
QString ChaveDaNota(const nfe::TNFe& nota);

// A decimal of the model as a number and as a screen number ("12,5").
double ValorNota(const nfe::Decimal& d);
QString TextoNota(const nfe::Decimal& d);
QString Texto(const std::string& s);

// A supplier document formatted as the registry keeps it: CPF "000.000.000-00" up to 11 digits,
// otherwise CNPJ "00000000/0000-00" (an alphanumeric CNPJ with its letters in upper case).
QString DocumentoFormatado(const QString& documento);
// The supplier key of the association rows: the document always with the CNPJ mask.
QString ChaveFornecedor(const QString& documento);
