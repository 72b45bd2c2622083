#pragma once

#include "boleto/engine/descricao_banco.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <vector>

// Records, fields and readers that several banks of their own layouts share: the invoice records
// of a title, the motives of a CNAB 400 return read as numbers, the beneficiary check of a CNAB 240
// return header and the small value rules their tables repeat.
namespace boleto::comum {

// The invoices a title may carry in its records "4": three to a record, in list order.
constexpr int kNotasPorBoleto = 99;

// The records "4" of a title's invoices: one record for every started group of porRegistro
// entries (a group short of entries is completed with empty blocks: blanks for the number, zeros
// for the rest). Each entry block is the invoice number (15, blanks), its value in cents (13), its
// issue date as ddmmyyyy (8) and its access key (44, zeros on the left); the record ends in blanks
// and the sequence. The blocks are written as the bank gives them, never upper-cased.
std::vector<LayoutRegistro> RegistrosNotaFiscal(int porRegistro);
// The guarantor's record "5" (written when the guarantor has a CNPJ/CPF): kind, document and
// address with accents replaced.
LayoutRegistro RegistroAvalista5();
// Where the message record "20" takes its lines from: the printed message, the remittance's own
// lines, or the remittance's lines when they have a text and the printed message otherwise.
enum class FonteMensagem20 { Mensagem, MensagemRemessa, MensagemRemessaOuMensagem };
// The message record "20": the first lines of the title's message in 69 positions each (accents
// replaced when asked), written when the lines it takes have a text.
LayoutRegistro RegistroMensagem20(int linhas, bool semAcentos,
                                  FonteMensagem20 origem = FonteMensagem20::Mensagem);

// The CNAB 400 return of the banks whose first detail names the beneficiary's code (18-37): the
// beneficiary checked (or taken, when the file gives it), then each detail with its motives at
// 378-383, its kind, characteristic and the common amounts.
Retorno400 RetornoCedenteNaLinha2();
// The field readers of that return a bank may place elsewhere: the characteristic digit (any other
// character refuses the line) and the document kind by number (99 reads as outros).
Leitura LerCaracteristica();
Leitura LerEspecie(const QString& outros = QStringLiteral("OUT"));
// The up to three motives at 378-383 of the types that carry them, with their texts.
void LerMotivos378(Contexto& ctx, TZEDiTitulo& titulo, const QString& linha);

// Fields of CNAB 400 details that banks of one family of layouts write alike:
// 2-17, the guarantor's kind ("03" person, "04" company) and document when the title has one, else
// the beneficiary's ("01"/"02"), its digits added in place;
std::vector<Campo> InscricaoComAvalista400();
// 90-105, the fine: code "1" for a fixed fine (the document's value times the figure, in cents),
// "2" for a percentage (the figure with the given decimals), "0" for none; "01" when there is one;
std::vector<Campo> Multa400(int casasDoPercentual);
// 108, the wallet: "4" for 4 or 110, "6" for 6 or 121, "0" for any other;
std::vector<Campo> CarteiraQuatroOuSeis400();
// 148-149, the kind: DM 01, NP 02, CHQ 03, LC 04, RC 05, AS 08, DS 12, CC 31, OUT 99, compared
// exactly; any other kind is written as the title holds it (cut to the field);
const TabelaCodigos& EspeciesComCheque400();
// 219-351, the payer in plain letters: kind "01"/"02", document, name (30), blanks, address (40),
// district (12), CEP digits (8), city (15) and state, added in place (printable ASCII copied as it
// is, any other text through RemoverAcentos as a whole); only the street of the address loses its
// accents.
std::vector<Campo> SacadoSemAcentos400();
// 18-209 of a CNAB 240 segment Q: the payer (kind, document, name, "street, number", district,
// CEP in 5 and 3, city, state) and the guarantor (kind "0" without a document, document, name).
std::vector<Campo> SacadoEAvalistaSegmentoQ();
// The free field of branch (4 digits), wallet, nosso número (11), the account's last 7 digits and
// "0", the plan of the larger bank several banks follow.
LayoutRegistro CampoLivreAgenciaCarteiraNossoConta();
// The five motive pairs of a CNAB 240 segment T at 214-223: each pair not blank is kept, its text
// given by the occurrence and the pair read as a number (0 when it is not one).
Leitura LerMotivosSegmentoT();

// The nosso-número digit of the banks whose number is formatted as the branch, the wallet and the
// nosso número filled with zeros on the left to ten (or its first ten), under the módulo-10 rule
// (weights 2, 1 from the right): summed over the parts, with no text of them joined. Weights of
// the bank's own settings other than those go through the standard calculation.
QString DigitoAgenciaCarteiraNossoDez(TZEDiBancoClass& banco, TZEDiTitulo& titulo);

// The return codes banks 174 and 224 read alike, with the occurrence each stands for.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>>& CodigosRetornoPefisaFibra();

// Refuses a title with more invoices than its records carry, naming the title.
void ConferirNotasFiscais(const Contexto& ctx);

// The motives of a CNAB 400 return line at 319-328, or the acceptance at 295 for occurrence 19.
// Each pair is read as a number (two blanks count as "00"; anything else that is not a number
// refuses the line); the first pair is always taken for the codes in sempre, else a zero first
// pair reads "Sem Motivo"; later pairs count only when not zero. Texts by motive number.
void LerMotivosAceite400(Contexto& ctx, TZEDiTitulo& titulo, const QString& linha,
                         std::initializer_list<int> sempre);

// Adds rows for the given types to a motive table: each text begins with its own code (the
// letters and digits before its first blank or dash), or the code is given beside the text.
void AdicionarMotivos(TabelaMotivos& tabela, const std::vector<TZEDiTipoOcorrencia>& tipos,
                      std::initializer_list<const char*> textos);
void AdicionarMotivos(TabelaMotivos& tabela, const std::vector<TZEDiTipoOcorrencia>& tipos,
                      std::initializer_list<std::pair<const char*, const char*>> codigosETextos);

// The record with the accented letters of its text fields replaced by plain ones (and other
// characters outside printable ASCII by blanks), for banks that take plain text only.
LayoutRegistro SemAcentos(LayoutRegistro layout);

// The CNAB 240 return header's CNPJ/CPF against the beneficiary's (unless the file gives the
// beneficiary): "CNPJ\CPF do arquivo inválido".
void ConferirCnpjRetorno(const Contexto& ctx, const QString& documento);

// A date as the picture gives it, or the vazio text (zeros of the picture's width by default)
// when there is none or it lies before 1 January 2000.
QString DataDesde2000(const QDate& data, const QString& formato, const QString& vazio = {});
// The date as ddMMyy added to the end of destino; zeros for no date or one before 2000.
void AcrescentarDataDesde2000(QString& destino, const QDate& data);
// Whole days from the due date to a later date; 0 when the date is missing or not later.
qint64 DiasAposVencimento(const TZEDiTitulo& titulo, const QDate& data);
// The payer's street, number and complement joined by single blanks.
QString EnderecoSacado(const TZEDiTitulo& titulo);
// The same added to the end of a field's text, as a record's adding source.
void EnderecoSacadoAcrescido(const Contexto& ctx, QString& destino);
// "1" for a person, "2" for a company, "9" for anyone else (the CNAB 240 inscription kinds).
QString TipoPessoa240(TZEDiPessoa pessoa);
// The payer's CEP as eight digits (zeros on the left).
QString CepSacado(const TZEDiTitulo& titulo);
// The payer's CEP digits filled with zeros on the right to eight (01310 is 01310000), or their
// first eight, as an adding source.
void CepZerosDireitaAcrescido(const Contexto& ctx, QString& destino);
// "01" for a person, "02" for a company, the given code for anyone else.
QString TipoPessoa(TZEDiPessoa pessoa, const char* outros);

} // namespace boleto::comum
