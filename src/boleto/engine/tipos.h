#pragma once

// The enumerations of the boleto engine's title, beneficiary and bank choice.

enum TZEDiLayoutRemessa { c400, c240 };

enum TZEDiTipoCobranca {
    cobNenhum,
    cobBancoDoBrasil,
    cobSantander,
    cobCaixaEconomica,
    cobCaixaSicob,
    cobBradesco,
    cobItau,
    cobBancoMercantil,
    cobSicred,
    cobBancoob,
    cobBanrisul,
    cobBanestes,
    cobHSBC,
    cobBancoDoNordeste,
    cobBRB,
    cobBicBanco,
    cobBradescoSICOOB,
    cobBancoSafra,
    cobSafraBradesco,
    cobBancoCECRED,
    cobBancoDaAmazonia,
    cobBancoDoBrasilSICOOB,
    cobUniprime,
    cobUnicredRS,
    cobBanese,
    cobCrediSIS,
    cobUnicredES,
    cobBancoCresolSCRS,
    cobCitiBank,
    cobBancoABCBrasil,
    cobDaycoval,
    cobUniprimeNortePR,
    cobBancoPine,
    cobBancoPineBradesco,
    cobUnicredSC,
    cobBancoAlfa,
    cobBancoDoBrasilAPI,
    cobBancoDoBrasilWS,
    cobBancoCresol,
    cobMoneyPlus,
    cobBancoC6,
    cobBancoRendimento,
    cobBancoInter,
    cobBancoSofisaSantander,
    cobBS2,
    cobPenseBankAPI,
    cobBTGPactual,
    cobBancoOriginal,
    cobBancoVotorantim,
    cobBancoPefisa,
    cobBancoFibra,
    cobBancoSofisaItau,
    cobBancoIndustrialBrasil,
    cobBancoAthenaBradesco,
    cobBancoQITechSCD,
    cobBancoUY3,
    cobBancoBocomBBM,
    cobBancoSicoob,
    cobBancoSisprime,
    cobBancoAilos,
    cobBancoCora,
    cobBancoSulcredi,
    cobBancoCredisan,
    cobBancoSofisa,
    cobBancoVortx,
};
constexpr int kQuantidadeTiposCobranca = cobBancoVortx + 1;

// 0 amount up to the date; 1 amount up to the date; 2 percentage up to the date; 3 amount per
// calendar day of anticipation; 4 per working day; 5 percentage per calendar day; 6 percentage per
// working day; 7 a further kind some banks use.
using TZEDiTipoDesconto = int;

enum TZEDiAceiteTitulo { atSim, atNao };
enum TZEDiTipoDiasInstrucao { diCorridos, diUteis };
// tiEmail: the bank also sends the slip to the payer's e-mail.
enum TZEDiTipoImpressao { tiCarne, tiNormal, tiEmail };
enum TZEDiPessoa { pFisica, pJuridica, pOutras, pNenhum };
enum TZEDiCodigoJuros { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };
// By position: 6 is named by no bank; 7 negativates counting business days.
enum TZEDiCodigoNegativacao {
    cnNenhum,
    cnProtestarCorrido,
    cnProtestarUteis,
    cnNaoProtestar,
    cnNegativar,
    cnNaoNegativar,
    cnNegativarDiasUteis = 7
};
enum TZEDiCodigoMulta { cmValorFixo, cmPercentual };
enum TZEDiResponEnvio { reCedente, reBanco, reOutro };
using TZEDiTipoPagamento = int;

enum TZEDiTipoCarteira { tctSimples, tctRegistrada, tctEletronica };
enum TZEDiResponEmissao { tbCliEmite, tbBancoEmite, tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite };
enum TZEDiCaracTitulo {
    tcSimples,
    tcVinculada,
    tcCaucionada,
    tcDescontada,
    tcVendor,
    tcDireta,
    tcSimplesRapComReg,
    tcCaucionadaRapComReg,
    tcDiretaEspecial
};
// The beneficiary's inscription: a person or a company (pFisica or pJuridica only).
using TZEDiPessoaCedente = TZEDiPessoa;
enum TZEDiIdentDistribuicao { tbBancoDistribui, tbClienteDistribui };
enum TZEDiIntegradoraBoleto { tibNenhum, tibKobana };
enum TZEDiPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

// The print layouts: the standard face and its variants (invoice, delivery receipts, PIX), the
// booklets (A4, three leaves a page, and A5), the receipt on top, the detailed invoice, the
// service invoice and the 80 mm thermal slip. The booklet counts its leaves in the titles.
enum TZEDiBoletoLayOut {
    lPadrao,
    lCarne,
    lFatura,
    lPadraoEntrega,
    lReciboTopo,
    lPadraoEntrega2,
    lFaturaDetal,
    lTermica80mm,
    lPadraoPIX,
    lPrestaServicos,
    lCarneA5
};
// Where the print goes: the printer (with or without preview), or a PDF, HTML or JPEG file.
enum TZEDiBoletoFCFiltro { fiNenhum, fiPDF, fiHTML, fiJPG };
