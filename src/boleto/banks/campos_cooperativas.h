#pragma once

#include "boleto/engine/descricao_banco.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

struct TZEDiSacado;

// Field sources, value rules and motive texts that the cooperative and regional banks' tables
// share (Sicredi, Sicoob, Ailos, the UNICRED family, CrediSIS, Banrisul, Banestes, Banese,
// Mercantil, Nordeste and BRB).
namespace boleto::coop {

// A value the title's preparation computed once for several fields (Contexto::valores).
Fonte Preparado(const QString& nome);

// The digits of a value that a check digit, a key or a numeric field is built from. A value that
// is empty or holds anything but digits (a letter in a branch, a dash in a code) is refused with
// the field's name: read as a number it would silently become 0 and give another title's number.
QString ExigirDigitos(const QString& valor, const QString& campo, bool aceitaVazio = false);
// The same for a bar code or a printed field, naming the bank and the title as well.
QString ExigirDigitos(const TZEDiBancoClass& banco, const TZEDiTitulo& titulo, const QString& valor,
                      const QString& campo, bool aceitaVazio = false);

// A number zero-filled to its width for a field that is blanks when it has no value: a longer
// number is refused as a numeric field refuses it.
QString Zeros(const QString& numero, int largura);
// Zeros of the number's text added to the end of destino: the same digits and the same refusal.
void AcrescentarZeros(QString& destino, qint64 numero, int largura);
// A value filled with zeros on the right to its width (the layouts that align their codes to the
// left); a longer value is refused.
QString ZerosDireita(const QString& valor, int largura);

// A date in the picture; zeros of the picture's width when it is missing or before 1 January 2000.
QString DataDesde2000(const QDate& data, const QString& formato);
// Whole days from the due date to a later date; 0 when the date is missing or not later.
qint64 DiasAposVencimento(const TZEDiTitulo& titulo, const QDate& data);
// "01" for a person, "02" for a company, the given code for anyone else.
QString TipoPessoa2(TZEDiPessoa pessoa, const char* outros);
// The payer's street, number and complement joined by single blanks, as an adding source.
void EnderecoCompletoAcrescido(const Contexto& c, QString& destino);
// The beneficiary's PIX key is set: the banks then write the records of the PIX code.
bool TemChavePix(const Contexto& c);
// The title is issued by the bank (its own flag, set from the beneficiary's issuer).
bool BancoEmiteBoleto(const TZEDiTitulo& titulo);

// The two check digits of the regional banks' keys (the ASBACE key of Banestes and Banese,
// Banrisul's control number, BRB's key): a módulo-10 digit (weights 2, 1 from the right, a product
// above 9 less 9), then a módulo-11 digit over the text and that digit (weights 2 to 7); a
// remainder of 1 raises the first digit by one (9 becomes 0) and the second is computed again.
QString DigitosAsbace(const QString& digitos);
// The upper-case texts of the regional banks' rejection motives (1 to 68), settlements and
// write-offs (1 to 15) and tariffs (1 to 20); empty for a code without one.
QString RejeicaoAsbace(int codigo);
QString LiquidacaoAsbace(int codigo);
QString TarifaAsbace(int codigo);

// The return occurrences of the banks of the ASBACE key (Banestes, Banese): code, type and text;
// codes 29, 33, 34 and 35 only with comAsDoCnab240.
std::vector<TabelaOcorrencias::Linha> OcorrenciasAsbace(bool comAsDoCnab240);

// Positions 61-62 of a CNAB 240 segment P: who issues the slip and who sends it ("11" the bank,
// "22" the beneficiary, "41" the bank issues again, "52" it does not, "32" the bank pre-issues
// and the beneficiary completes and sends it).
QString EmissaoEDistribuicao(TZEDiResponEmissao responsavel);

// The standard CNAB 240 rejection motives (1 to 99) in title case, without their codes: each
// bank writes them in its own form (code and dash, upper case, ...).
QString MotivoFebraban(int codigo);
// The standard settlement and write-off motives (1 to 15 and 30 to 37), in title case.
QString MotivoLiquidacaoFebraban(int codigo);
// The standard tariff motives (1 to 20), in title case.
QString MotivoTarifaFebraban(int codigo);

// A CNAB 240 title segment of batch 0001: bank, batch, record kind "3", its number in the batch as
// written, the letter, a blank and the movement code, then the given fields from position 18.
LayoutRegistro Segmento240(const char* letra, Fonte comando, std::vector<Campo> resto);

// Rows of a motive table: each code with its text, for the given types.
void AdicionarMotivos(TabelaMotivos& tabela, const std::vector<TZEDiTipoOcorrencia>& tipos,
                      std::initializer_list<std::pair<int, const char*>> linhas);

// The motive pairs of a CNAB 400 detail: each pair is kept as the file gives it (blanks as "00"),
// and the bank's text of each one that is not "00" follows.
void LerMotivosEmPares(Contexto& c, TZEDiTitulo& titulo, const QString& motivos);
// The document kind of an ASBACE return (Banestes, Banese): "99" when blank, else DM, NP, NS, CS,
// RC, LC or DS by its code, DV for any other.
QString EspecieDoRetornoAsbace(const QString& codigo);

// The payer of a CNAB 240 segment T: kind at 133, the document at 134-148 by kind, name at 149-188.
void LerSacadoSegmentoT(TZEDiTitulo& titulo, const QString& linha);

} // namespace boleto::coop
