#pragma once

#include "boleto/engine/descricao_banco.h"

// The common records and readers of CNAB files, and the field sources the banks' tables share.
namespace boleto {

namespace padrao {
const TabelaCodigos& Especies240();
const TabelaCodigos& Especies400();
// Header and trailer of a CNAB 400 remittance; no title records.
const Remessa400& Remessa400Base();
// File and batch headers and trailers of a CNAB 240 remittance; no title segments.
const Remessa240& Remessa240Base();
// The standard title segments P, Q and R of a CNAB 240 batch, from the title settings' common
// codes: a bank writes its own as differences from these (LayoutRegistro::com).
const LayoutRegistro& SegmentoP();
const LayoutRegistro& SegmentoQ();
const LayoutRegistro& SegmentoR();
// The message record a bank's CNAB 400 writer may add after a title's detail (the 2nd to 5th
// lines of its Mensagem).
const LayoutRegistro& RegistroMensagem400();
const Retorno400& Retorno400Base();
const Retorno240& Retorno240Base();
// The motives of a CNAB 400 detail line (positions 319 to 328, or the acceptance at 295).
void LerMotivos400(Contexto& ctx, TZEDiTitulo& titulo, const QString& linha);
} // namespace padrao

// Field sources the tables share.
namespace fonte {
// An amount as whole cents; a negative amount is refused.
QString Centavos(Decimal valor);
// The first characters of a field of each record kind (the bank number as 3 digits).
QString NumeroBanco(const Contexto& ctx);
// The record's sequence: lines already in the file plus 1.
QString Sequencia(const Contexto& ctx);
QString Hoje(const Contexto& ctx, const QString& formato);
// A date as ddmmyy; zeros without a date.
QString DataCurta(const QDate& data);
// A date as ddmmyyyy; zeros without a date.
QString DataLonga(const QDate& data);
// The same texts added to the end of destino, for the fields' adding sources.
void AcrescentarCentavos(QString& destino, Decimal valor);
// A percentage or rate as its hundredfold, rounded, added to the end of destino; a negative one is
// refused, as a sign has no place in a numeric field.
void AcrescentarCentesimos(QString& destino, Decimal percentual);
// The title's fine as an amount in cents, its percentage applied to its value, rounded once, added
// to the end of destino; a fine not above zero is no fine, and adds a zero.
void AcrescentarMultaEmCentavos(QString& destino, const TZEDiTitulo& titulo);
void AcrescentarDataCurta(QString& destino, const QDate& data);
void AcrescentarDataLonga(QString& destino, const QDate& data);
// The bank number as an adding source.
void NumeroBancoAcrescido(const Contexto& ctx, QString& destino);
// The record's sequence as an adding source.
void SequenciaAcrescida(const Contexto& ctx, QString& destino);
// The digits alone of the payer's, the guarantor's and the beneficiary's documents, the payer's
// CEP and the beneficiary's branch and account, as adding sources.
void DocumentoSacadoAcrescido(const Contexto& ctx, QString& destino);
void DocumentoAvalistaAcrescido(const Contexto& ctx, QString& destino);
void CepSacadoAcrescido(const Contexto& ctx, QString& destino);
void DocumentoCedenteAcrescido(const Contexto& ctx, QString& destino);
void AgenciaCedenteAcrescida(const Contexto& ctx, QString& destino);
void ContaCedenteAcrescida(const Contexto& ctx, QString& destino);
} // namespace fonte

} // namespace boleto
