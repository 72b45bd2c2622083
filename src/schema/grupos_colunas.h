#pragma once

#include "schema/generico_db.h"

// Column groups that several tables carry alike, each declared once: a table lists a group
// among its columns (see ItemColuna), so a column changed here changes in every table that
// carries it.

// The PIS and COFINS of an item: situation, kind of calculation, base, rate and value, of each tax and of its
// substitution; the values withheld and the nature of the credit.
inline constexpr Coluna ColunasPisCofinsItem[] = {
    {"piscst", "varchar", "4"},
    {"tipodecalculopis", "varchar", "15"},
    {"pisvbc", "double", "16,4"},
    {"pisppis", "double", "16,4"},
    {"pisvpis", "double", "16,4"},
    {"pisvaliqprod", "double", "16,4"},
    {"tipodecalculopisst", "varchar", "15"},
    {"pisstvbc", "double", "16,4"},
    {"pisstppis", "double", "16,4"},
    {"pisstvaliqprod", "double", "16,4"},
    {"pisstvpis", "double", "16,4"},
    {"tipodecalculocofins", "varchar", "15"},
    {"cofcst", "varchar", "4"},
    {"cofvbc", "double", "16,4"},
    {"cofpcofins", "double", "16,4"},
    {"cofvcofins", "double", "16,4"},
    {"cofvaliqprod", "double", "16,4"},
    {"tipodecalculocofinsst", "varchar", "15"},
    {"cofstvbc", "double", "16,4"},
    {"cofstpcofins", "double", "16,4"},
    {"cofstvcofins", "double", "16,4"},
    {"cofstvaliqprod", "double", "16,4"},
    {"vl_pis_ret", "double", "16,4"},
    {"vl_cofins_ret", "double", "16,4"},
    {"nat_bc_cred", "varchar", "2"},
    {"pis_nat_retencao", "varchar", "2"},
    {"cofins_nat_retencao", "varchar", "2"},
};

// The costs of an imported item that enter its cost: customs system fee, insurance, import licence, storage,
// fees, interest on the letter of credit, freight differences, financing, local transport and clearance.
inline constexpr Coluna ColunasCustoImportacao[] = {
    {"imp_siscomex", "double", "16,4"},
    {"imp_seguro", "double", "16,4"},
    {"imp_li", "double", "16,4"},
    {"imp_armazenagem", "double", "16,4"},
    {"imp_tfc", "double", "16,4"},
    {"imp_gru", "double", "16,4"},
    {"imp_juroscartacredito", "double", "16,4"},
    {"imp_diferfreteinternacional", "double", "16,4"},
    {"imp_fininp", "double", "16,4"},
    {"imp_transportelocal", "double", "16,4"},
    {"imp_desembaracoaduaneiro", "double", "16,4"},
};

// The rates of an item's regional incentives and federal charges (SUFRAMA, IRPJ, CSLL, ...).
inline constexpr Coluna ColunasEncargosItem[] = {
    {"Suframa", "double", "16,4"}, {"Irpj", "double", "16,4"},   {"cssl", "double", "16,4"},
    {"uea", "double", "16,4"},     {"fmpes", "double", "16,4"},  {"creditoestimulo", "double", "16,4"},
    {"pis", "double", "16,4"},     {"cofins", "double", "16,4"}, {"imp_fti", "double", "16,4"},
};

// The interstate ICMS sharing of an item sold to a consumer of another state: base, rates and values of the
// destination state, of its poverty fund and of the origin state.
inline constexpr Coluna ColunasPartilhaIcmsItem[] = {
    {"vbcufdest", "double", "16,4"},  {"picmsinterPart", "double", "16,4"}, {"pfcpufdest", "double", "16,4"},
    {"vfcpufdest", "double", "16,4"}, {"picmsufdest", "double", "16,4"},    {"vicmsufdest", "double", "16,4"},
    {"picmsinter", "double", "16,4"}, {"vicmsufremet", "double", "16,4"},
};

// The service tax (ISSQN) of an item: value, municipality, service code, deductions, discounts, withholding
// and incentive.
inline constexpr Coluna ColunasIssqnItem[] = {
    {"vISSQN", "double", "16,2"},
    {"cMunFG", "int"},
    {"cListServ", "varchar", "6"},
    {"vDeducao", "double", "16,2"},
    {"vOutro", "double", "16,2"},
    {"vDescIncond", "double", "16,2"},
    {"vDescCond", "double", "16,2"},
    {"vISSRet", "double", "16,2"},
    {"indISS", "int"},
    {"cServico", "varchar", "20"},
    {"cMun", "int"},
    {"cPais", "int"},
    {"nProcesso", "varchar", "30"},
    {"indIncentivo", "int"},
};

// The fiscal printer that issued a receipt: serial number, user, memory, model, counters and the record's
// digest.
inline constexpr Coluna ColunasCupomFiscal[] = {
    {"NumeroFabricacao", "varchar", "20"},
    {"Numero_Usuario", "varchar", "20"},
    {"mf_adicional", "varchar", "1"},
    {"Modelo_Ecf", "varchar", "20"},
    {"ccf_cvc_cbp", "varchar", "20"},
    {"coo", "varchar", "10"},
    {"coopreconta", "varchar", "8"},
    {"cerpreconta", "varchar", "8"},
    {"md5", "varchar", "255"},
};

// The fiscal printer's marks of an item: production, rounding or truncation, cancellation and its values, and
// the totaliser.
inline constexpr Coluna ColunasCancelamentoItem[] = {
    {"indic_producao", "varchar", "1"},      {"indic_arrend_truc", "varchar", "1"},
    {"indicador_cancelado", "varchar", "1"}, {"valor_cancelado", "double", "10,2"},
    {"canc_acres_item", "double", "10,2"},   {"totalizador", "varchar", "7"},
};

// The ICMS values of an item: addition, base and value, of the tax and of its substitution.
inline constexpr Coluna ColunasValoresIcmsItem[] = {
    {"ValorAcrescimo", "double", "16,4"}, {"ValorBCIcms", "double", "16,4"}, {"ValorIcms", "double", "16,4"},
    {"ValorBCIcmsST", "double", "16,4"},  {"ValorIcmsST", "double", "16,4"},
};

// The IPI of an item: rate, value, the percentage and value returned, and its situation.
inline constexpr Coluna ColunasIpiItem[] = {
    {"IPI", "double", "16,4"},       {"VLIPI", "double", "16,4"}, {"pDevol", "double", "16,2"},
    {"vIPIDevol", "double", "16,2"}, {"ipicst", "varchar", "4"},
};

// An item's quantity, related quantity, discount and addition (rate and value).
inline constexpr Coluna ColunasQuantidadeItem[] = {
    {"Qtde", "double", "16,4"},      {"QtdeRelacionada", "double", "16,4"},
    {"Desconto", "double", "16,4"},  {"VlDesconto", "double", "16,4"},
    {"Acrescimo", "double", "16,4"}, {"VlAcrescimo", "double", "16,4"},
};

// The federal taxes withheld on a service document (INSS, PIS, COFINS, IR, CSLL).
inline constexpr Coluna ColunasRetencaoServico[] = {
    {"servinss", "double", "16,4"}, {"servpis", "double", "16,4"},  {"servcofins", "double", "16,4"},
    {"servir", "double", "16,4"},   {"servcsll", "double", "16,4"},
};

// The PIS and COFINS of a tax-ledger record: situation, base, rate and value of each.
inline constexpr Coluna ColunasPisCofinsSped[] = {
    {"CST_PIS", "varchar", "2"},      {"VL_BC_PIS", "double", "14,2"}, {"ALIQ_PIS", "double", "8,4"},
    {"VL_PIS", "double", "14,2"},     {"CST_COFINS", "varchar", "2"},  {"VL_BC_COFINS", "double", "14,2"},
    {"ALIQ_COFINS", "double", "8,4"}, {"VL_COFINS", "double", "14,2"},
};

// The company's accountant for the tax ledgers: name, documents, registration, address and contacts.
inline constexpr Coluna ColunasContadorSped[] = {
    {"SpedContadorNome", "varchar", "60"},   {"SpedContadorCnpj", "varchar", "20"},
    {"SpedContadorCpf", "varchar", "14"},    {"SpedContadorCrc", "varchar", "20"},
    {"SpedContadorCidade", "varchar", "30"}, {"SpedContadorCidadeCodigo", "varchar", "10"},
    {"SpedContadorCep", "varchar", "12"},    {"SpedContadorEndereco", "varchar", "60"},
    {"SpedContadorNum", "varchar", "10"},    {"SpedContadorComplemento", "varchar", "60"},
    {"SpedContadorBairro", "varchar", "60"}, {"SpedContadorEmail", "varchar", "100"},
    {"SpedContadorFone", "varchar", "15"},   {"SpedContadorFax", "varchar", "15"},
};

// The twelve free characteristics of a product item.
inline constexpr Coluna ColunasCaracteristicasProduto[] = {
    {"Caracteristica01", "varchar", "20"}, {"Caracteristica02", "varchar", "20"},
    {"Caracteristica03", "varchar", "20"}, {"Caracteristica04", "varchar", "20"},
    {"Caracteristica05", "varchar", "20"}, {"Caracteristica06", "varchar", "20"},
    {"Caracteristica07", "varchar", "20"}, {"Caracteristica08", "varchar", "20"},
    {"Caracteristica09", "varchar", "20"}, {"Caracteristica10", "varchar", "20"},
    {"Caracteristica11", "varchar", "20"}, {"Caracteristica12", "varchar", "20"},
};

// The head of an animal's record: the animal, its owner, the veterinarian and the date.
inline constexpr Coluna ColunasAtendimentoAnimal[] = {
    {"Recno", "int"},          {"id_animal", "int"}, {"id_Cliente", "int"},
    {"id_veterinario", "int"}, {"data", "date"},
};

// A customer's two e-mail addresses, who confirmed each and when, and the security questions and answers of
// the second.
inline constexpr Coluna ColunasEmailCliente[] = {
    {"Email", "varchar", "100"},
    {"EmailConfirmadoquem", "varchar", "40"},
    {"EmailConfirmadoquando", "datetime"},
    {"Email1", "varchar", "100"},
    {"Email1Confirmadoquem", "varchar", "40"},
    {"Email1Confirmadoquando", "datetime"},
    {"Email1Pergunta1", "varchar", "200"},
    {"Email1Pergunta2", "varchar", "200"},
    {"Email1Pergunta3", "varchar", "200"},
    {"Email1Resposta1", "varchar", "50"},
    {"Email1Resposta2", "varchar", "50"},
    {"Email1Resposta3", "varchar", "50"},
};

// A person's business address.
inline constexpr Coluna ColunasEnderecoComercial[] = {
    {"EnderecoComercial", "varchar", "60"}, {"ComplementoComercial", "varchar", "50"},
    {"BairroComercial", "varchar", "30"},   {"CEPComercial", "varchar", "12"},
    {"CidadeComercial", "varchar", "30"},
};

// Who took each step of an appointment and when: made, booked, confirmed, arrived, attended and concluded.
inline constexpr Coluna ColunasEtapasAgendamento[] = {
    {"QuemGerou", "varchar", "20"},
    {"DataHoraGerou", "datetime"},
    {"QuemMarcou", "varchar", "20"},
    {"DataHoraMarcou", "datetime"},
    {"QuemConfirmou", "varchar", "20"},
    {"DataHoraConfirmado", "datetime"},
    {"QuemConfirmouChegada", "varchar", "20"},
    {"DataHoraChegada", "datetime"},
    {"QuemIniciouAtendimento", "varchar", "20"},
    {"DataHoraAtendimento", "datetime"},
    {"QuemFezConclusao", "varchar", "20"},
    {"DataHoraConclusao", "datetime"},
};

// An ICMS obligation to pay of a tax-ledger record: code, value, due date, revenue code, process and notes.
inline constexpr Coluna ColunasObrigacaoRecolher[] = {
    {"cod_or", "varchar", "15"},  {"empresa", "varchar", "15"},
    {"vl_or", "double", "16,4"},  {"dt_vcto", "date"},
    {"cod_rec", "varchar", "30"}, {"num_proc", "varchar", "15"},
    {"mes_ref", "varchar", "7"},  {"ind_proc", "varchar", "30"},
    {"proc", "varchar", "100"},   {"txt_compl", "varchar", "100"},
};

// The later due dates and instalment counts of a payment, the cheque or card that paid it, the total discount
// and the notes.
inline constexpr Coluna ColunasPrazosPagamento[] = {
    {"Data2", "date"},
    {"Data3", "date"},
    {"Data4", "date"},
    {"Q2", "int"},
    {"Q3", "int"},
    {"Q4", "int"},
    {"Banco", "varchar", "15"},
    {"Agencia", "varchar", "15"},
    {"NumeroCheque", "int"},
    {"NumeroCartao", "varchar", "30"},
    {"DescontoTotal", "double", "16,4"},
    {"Observacoes", "varchar", "80"},
};

// The instalment plan's ten counts.
inline constexpr Coluna ColunasParcelasPagamento[] = {
    {"P1", "int"}, {"P2", "int"}, {"P3", "int"}, {"P4", "int"}, {"P5", "int"},
    {"P6", "int"}, {"P7", "int"}, {"P8", "int"}, {"P9", "int"}, {"P10", "int"},
};
