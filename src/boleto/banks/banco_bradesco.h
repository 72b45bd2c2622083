#pragma once

#include "boleto/engine/descricao_banco.h"

class TZEDiBancoClass;
class TZEDiTitulo;

// The rules of bank 237's layout that the banks issuing in it share with it: a derived bank's
// description starts from a copy of Bradesco's and reaches these for the fields it writes anew.
namespace boleto::bradesco {

// Interest per day from the title's kind of interest.
Decimal MoraJurosDia(const TZEDiTitulo& titulo);
// The fine as a percentage of the document value (a fixed fine is turned into one).
Decimal PercentualMulta(const TZEDiTitulo& titulo);
// Wallet as a number, branch and account as numbers, the account digit: the block of the
// beneficiary in the CNAB 400 records. Branch and account are adding sources of numeric fields:
// they add the digits, the field's padding standing for the leading zeros they drop.
void CarteiraNumero(const Contexto& ctx, QString& saida);
void AgenciaNumero(const Contexto& ctx, QString& saida);
void ContaNumero(const Contexto& ctx, QString& saida);
// The records of a title's CNAB 400 detail: the guarantor's CNPJ/CPF and name or the first
// message at 335-394.
QString AvalistaOuMensagem(const Contexto& ctx);
// Date as ddmmyy, zeros when unset or before 2000.
QString DataDesde2000(const QDate& data);

// The reading of a CNAB 400 return header checked against the beneficiary's agreement (not its
// code): the branch from the given position of the first detail, of the bank's branch width; the
// agreement compared as written or by its digits.
std::function<void(Contexto&, const QStringList&)> CabecalhoRetornoPeloConvenio(int inicioAgencia,
                                                                                bool digitosDoConvenio);
// The motives of a CNAB 400 return detail (319-328, or the acceptance at 295 for code 19): the
// first always for a settled, written-off or confirmed title, else "Sem Motivo" for a zero; the
// others when given. With soNumeros a motive that is not a number refuses the line.
LeituraLinha MotivosRetorno400(bool soNumeros);

// Reads a CNAB 400 return under another bank's number and name (the bank whose credit it is), and
// puts the class's own back afterwards, also when the reading fails.
void LerRetorno400Como(TZEDiBancoClass& banco, const QStringList& linhas, int numero, const QString& nome);

// The correspondents in bank 237's layout (SICOOB, Bic): "01" person, "02" company, "00" else; the
// instructions of the CNAB 400 detail (the protest code and its days, "9999" for a change of other
// data, else the two instructions); and their code tables.
QString CodigoInscricao(TZEDiPessoa pessoa);
QString InstrucoesOuProtesto(const Contexto& ctx, const QString& codigoProtesto);
TabelaOcorrencias OcorrenciasCorrespondente();
TabelaComandos ComandosCorrespondente();

// A bank's motive texts written as their differences from another's: the types without texts,
// the codes without texts, and the texts of its own (which replace the other's for their codes).
TabelaMotivos MotivosDerivados(const TabelaMotivos& base,
                               const std::vector<TZEDiTipoOcorrencia>& tiposSemTexto,
                               const std::vector<std::pair<TZEDiTipoOcorrencia, QString>>& codigosSemTexto,
                               const std::vector<TabelaMotivos::Linha>& proprios);

} // namespace boleto::bradesco

// Bank 237's motive texts by occurrence type, which the banks of its layout start from.
boleto::TabelaMotivos MotivosBradesco();
// Those texts in the older wording that names the payer "Sacado".
boleto::TabelaMotivos MotivosBradescoSacado();
