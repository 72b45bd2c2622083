#pragma once

#include <QString>

class Connection;

// What the documents screen checks and writes before and after it hands a document to the
// fiscal screens (NF-e, NFC-e, NFS-e): the refusals, the fiscal number written back from the
// issued note, and the discount spread and taxes an NF-e is built on.

// The commercial document as the fiscal buttons read it.
struct DocumentoFiscal
{
    QString recno;
    QString numero; // its first two letters name its kind ("OS" service orders live in `os`)
    QString empresa;
    QString cliente;
    QString tipo;     // the type code
    QString tipoNome; // the type's caption
    QString modelo;   // "mod nf"
    QString nf;
    bool temPagamentos = false;
};

// The purchase-like kinds (supplier returns, purchases, freight, internal entries, consignment
// entries): their partner is a supplier.
bool LadoEntradaFiscal(const QString& numero);

// An NFC-e needs the document's payments: the refusal, or empty.
QString RecusaNfce(const DocumentoFiscal& d, const QString& operador);

// The checks of an NF-e before it is built. `semFinanceiro` turns true when the outgoing
// document has no payments (a customer return excepted): the user is then asked whether to go on
// with a cash payment. The refusal, or empty.
QString RecusaNfe(Connection& conexao, const DocumentoFiscal& d, const QString& operador,
                  bool& semFinanceiro);

// The taker's address number an NFS-e needs (purchases, freight and supplier returns apart): the
// refusal, or empty.
QString RecusaEnderecoNfse(Connection& conexao, const DocumentoFiscal& d, const QString& operador);

// The NFS-e engine works in the program's "Arquivos" folder (the movement's TX2, the shop's own
// cities and servers files); the providers' layouts, cities and schemas ship with the program, so
// a new installation's folder is made here: the message only when it cannot be made, or empty.
QString RecusaMotorNfse(const QString& pastaSistema, const QString& operador);

// The fiscal number of the note issued for the document (`danfe` by company and number, six
// digits with leading zeros) written into the document when its `nf` is empty; the number
// written, or empty when nothing was.
QString GravarNumeroFiscal(Connection& conexao, const DocumentoFiscal& d);
