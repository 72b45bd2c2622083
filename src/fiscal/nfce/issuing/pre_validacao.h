#pragma once

#include <QString>

// The fiscal pre-validation of the registries: a fixed list of checks over the products
// (`estoque`), the movements (`venda`, `vendadet`) and the CFOP table (`natureza`), kept in the
// problem register `sysint` (one open row per problem of one record, stamped with
// `datahorasolucao` once the record is correct). The auxiliary-table screen calls it.

// Runs one check ("1" to "13"; "4" and "5" are the joint PIS/COFINS check) or, with an empty
// code, every check; of one company, or of all with an empty one. A problem already open is
// not registered twice; an open problem whose record is now correct is stamped solved, whatever
// company the run was asked for. A statement the server refuses is logged and passed over: the
// run goes on with the next record and the next check. The progress window shows while the NFC-e
// is issued at the screen, never under the menu's batch resend.
void PreValidarEmissaoFiscal(const QString& codigo, const QString& empresa);

// Registers one problem of a record unless it is already open: its kind and texts from the
// catalogue `sysmsg`/`systip`, this machine's address and code.
void RegistrarProblemaFiscal(const QString& tela, const QString& empresa, const QString& registro, int codigo,
                             const QString& identificacao);
