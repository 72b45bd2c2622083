#pragma once

#include "boleto/engine/tipos.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TZEDiBoleto;

// The boleto work table of this machine ("tempboleto" + machine code, scratch connection).
QString TabelaTrabalhoBoleto();
// Empties this machine's work table (nothing to do when it was never made): the boletos a
// document renders for its flagged receivables are then drawn from the flags of now, never from
// rows an earlier issue left behind for another customer.
void EsvaziarTrabalhoBoleto();
// The selection table of this machine ("marca" + machine code, scratch connection).
QString TabelaMarcaBoleto();
// How many bank accounts the work table's rows belong to.
int ContasNaTabelaTrabalho();
// The bank code ("237") of a bank account: the `codigo` of the `banco` row named by the
// account's `nomebanco`; empty when either row is missing.
QString CodigoBancoDaConta(const QString& conta);

// The remittance file's name prefix of a bank ("CB" for 237 ...); empty for the banks whose file is
// "Remessa" + the batch number, a name that carries no date.
QString PrefixoRemessa(int banco);
// The remittance of a bank already written in `pasta` on `dia`: prefix, batch number, ddMMyy,
// ".rem" (or "_2.rem" ..., when a file of another account held the name); for a bank whose names
// carry no date, a "Remessa" + batch (+ suffix) + ".rem" written that day whose header names the
// bank; for bank 077, its own "CI400_001_" + number + ".rem" written that day.
// Empty when there is none.
QString RemessaGeradaNoDia(const QString& pasta, int banco, const QDate& dia);

// The nosso números among `nossosNumeros` that an earlier remittance of the account already sent
// (its rows in `remessaboleto`; leading zeros aside).
QStringList BoletosJaEnviados(const QString& conta, const QStringList& nossosNumeros);

// The collection type of an account's bank, from the engine's own bank descriptions (banks 637
// and 643 chosen by the account's wallet as their complementary code); a bank the engine does not
// describe is refused with its name before anything is drawn or written.
TZEDiTipoCobranca TipoCobrancaDaConta(const QString& conta, const TZEDiBoleto& boleto);
// Prepares the boleto component for the bank of an account (`conta`.`clienteconta`): the
// starting bank by its code and the beneficiary from the account and its company. More than
// one account in the work table is refused with the system's message, which ends the operation.
void PreenncherDadosBanco(const QString& conta, TZEDiBoleto& boleto);
