/*
 * Declares one function per bank description, all without arguments and all returning a const
 * reference to a boleto::DescricaoBanco. Having no arguments, a description cannot depend on a
 * title or a beneficiary; what varies with them goes through the functions stored inside it. The
 * functions live in the global namespace, so a definition placed in a namespace would be another
 * function and leave the declared one unresolved at link time.
 */
#pragma once

#include "boleto/engine/descricao_banco.h"

// The descriptions of the banks this installation carries, each named after the bank's class in
// the system. A new bank adds its function here and in the table of collection types
// (engine/tipos_cobranca.cpp).
const boleto::DescricaoBanco& TZEDiBancoClassBase();
// Bind the result to a const reference. A plain auto variable would copy the whole description,
// with its layouts and code tables.
const boleto::DescricaoBanco& TZEDiBancoSulcredi();
const boleto::DescricaoBanco& TZEDiBancoCredisan();
const boleto::DescricaoBanco& TZEDiBancoSofisa();
const boleto::DescricaoBanco& TZEDiBancoVortx();
const boleto::DescricaoBanco& TZEDiBancoCora();
const boleto::DescricaoBanco& TZEDiBancoCitiBank();
const boleto::DescricaoBanco& TZEDiBancoBTGPactual();
const boleto::DescricaoBanco& TZEDiBancoABCBrasil();
const boleto::DescricaoBanco& TZEDiBancoDaycoval();
const boleto::DescricaoBanco& TZEDiBancoAlfa();
const boleto::DescricaoBanco& TZEDiBancoC6();
const boleto::DescricaoBanco& TZEDiBancoPefisa();
const boleto::DescricaoBanco& TZEDiBancoRendimento();
const boleto::DescricaoBanco& TZEDiBancoBS2();
const boleto::DescricaoBanco& TZEDiBancoInter();
const boleto::DescricaoBanco& TZEDiBancoOriginal();
const boleto::DescricaoBanco& TZEDiBancoIndustrialBrasil();
// Defined in banco_votorantim.cpp with a static local object: the first call builds it, later
// calls return the same one, and the reference stays good until the program ends. Reaching it
// through a function also makes it usable while other static objects are still being set up.
const boleto::DescricaoBanco& TZEDiBancoVotorantim();
const boleto::DescricaoBanco& TZEDiBancoFibra();
const boleto::DescricaoBanco& TZEDiBancoUniprime();
const boleto::DescricaoBanco& TZEDiBancoHSBC();
const boleto::DescricaoBanco& TZEDiBancoAmazonia();
const boleto::DescricaoBanco& TZEDiBancoBrasil();
const boleto::DescricaoBanco& TZEDiBancoPenseBank();
const boleto::DescricaoBanco& TZEDiBancoBrasilSICOOB();
const boleto::DescricaoBanco& TZEDiBancoItau();
const boleto::DescricaoBanco& TZEDiBancoSofisaItau();
const boleto::DescricaoBanco& TZEDiCaixaEconomica();
const boleto::DescricaoBanco& TZEDiCaixaEconomicaSICOB();
const boleto::DescricaoBanco& TZEDiBancoSantander();
const boleto::DescricaoBanco& TZEDiBancoSofisaSantander();
const boleto::DescricaoBanco& TZEDiBancoBradesco();
const boleto::DescricaoBanco& TZEDiBancoAthenaBradesco();
const boleto::DescricaoBanco& TZEDiBancoQITechSCD();
const boleto::DescricaoBanco& TZEDiBancoUY3();
const boleto::DescricaoBanco& TZEDiBancoBocomBBM();
const boleto::DescricaoBanco& TZEDiBancoBradescoMoneyPlus();
const boleto::DescricaoBanco& TZEDiBancoCresolSCRS();
const boleto::DescricaoBanco& TZEDiBancoCresol();
const boleto::DescricaoBanco& TZEDiBancoSisprime();
const boleto::DescricaoBanco& TZEDiBancoPine();
const boleto::DescricaoBanco& TZEDiBancoPineBradesco();
const boleto::DescricaoBanco& TZEDiBancoBradescoSICOOB();
const boleto::DescricaoBanco& TZEDiBancoBic();
const boleto::DescricaoBanco& TZEDiBancoSafra();
const boleto::DescricaoBanco& TZEDiBancoSafraBradesco();
const boleto::DescricaoBanco& TZEDiBancoSicredi();
const boleto::DescricaoBanco& TZEDiBancoSicoob();
const boleto::DescricaoBanco& TZEDiBanrisul();
const boleto::DescricaoBanco& TZEDiBancoBanestes();
const boleto::DescricaoBanco& TZEDiBancoMercantil();
const boleto::DescricaoBanco& TZEDiBancoNordeste();
const boleto::DescricaoBanco& TZEDiBancoBRB();
const boleto::DescricaoBanco& TZEDiBancoAilos();
const boleto::DescricaoBanco& TZEDiBancoUnicredRS();
const boleto::DescricaoBanco& TZEDiBancoUnicredES();
const boleto::DescricaoBanco& TZEDiBancoCredisis();
const boleto::DescricaoBanco& TZEDiBancoBanese();
const boleto::DescricaoBanco& TZEDiBancoUnicredSC();
