#pragma once

#include "boleto/legacy/descricao.h"

#include <utility>
#include <vector>

// What several banks of the older family write alike: abbreviations and codes of document kinds,
// the payer's address, the registration kinds, and the parts of the CNAB 240 segments banks 001
// and 104 share.
namespace boleto::legado::comum {

// "DM", "NP", ... for the kinds the printed boleto abbreviates; empty for the others.
QString SiglaDaEspecie(TEspecieDocumento especie);
// Rua, Numero and Complemento joined by blanks.
QString EnderecoDoSacado(const TrlPessoa& sacado);
// The instruction lines as one text, each line break (CR and LF) a blank.
QString TextoDasInstrucoes(const TRLBTitulo& titulo);
// "01", "02", "03" by registration kind.
QString Inscricao2(TTipoInscricao tipo);
// The abatement-to-write-off commands of the CNAB 240 segments of banks 001 and 104.
const std::vector<std::pair<TTipoOcorrencia, const char*>>& Comandos240();
// Document kind codes of the CNAB 240 segment P; 99 for a kind without one.
QString Especie240(TEspecieDocumento especie, bool comApolice);
// Who issues and sends the boleto: "11", "22", "41", "52".
QString Emissao240(TEmissaoBoleto emissao);
// The accept mark: "A" or "N".
QString Aceite(TAceiteDocumento aceite);
// The segment P from the due date to the currency (positions 78 to 229); semJuros is the interest
// code of a title without interest.
std::vector<CampoLegado> SegmentoPVencimentoAMoeda(const char* semJuros, bool especieComApolice);
// The segment Q from the command to the guarantor's name (positions 16 to 209).
std::vector<CampoLegado> SegmentoQSacado();
// The fields of several tables in one, in order.
std::vector<CampoLegado> Juntar(std::initializer_list<std::vector<CampoLegado>> partes);
std::vector<CampoLido> JuntarLidos(std::initializer_list<std::vector<CampoLido>> partes);
// "1" and the beneficiary's registration kind ("01", "02", "03") and document at 1-17 of a CNAB
// 400 detail.
std::vector<CampoLegado> CedenteDoDetalhe400();
// The interest, the discount's date and amount, the IOF and the abatement at 161-218 of a CNAB 400
// detail.
std::vector<CampoLegado> JurosAAbatimento400();
// The due date, the amount, the bank, five zeros, the kind's code, the accept mark and the
// document's date at 121-156 of a CNAB 400 detail.
std::vector<CampoLegado> VencimentoADataDoDocumento400(QString (*especie)(TEspecieDocumento));
// The payer's registration kind ("01", "02", "03") and document at 219-234.
std::vector<CampoLegado> InscricaoDoSacado400();
// The payer's CEP, city and state at 327-351.
std::vector<CampoLegado> CepCidadeUf400();
// The opening of a CNAB 240 segment of batch 1: the bank, the record kind, its number in the batch
// (two per title, plus `deslocamento`), the segment's letter and a blank (positions 1 to 15).
std::vector<CampoLegado> InicioSegmento240(const char* segmento, int deslocamento);
// The name the registry gives the record's account bank, for the headers that write it.
QString NomeDoBancoDaConta(const ContextoLegado& c);
// The CNAB 240 file trailer (one batch, the file's lines).
RegistroLegado TrailerArquivo240();
// The CNAB 400 trailer of "9", blanks and the sequence.
RegistroLegado Trailer400Simples();

} // namespace boleto::legado::comum
