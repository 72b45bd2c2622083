/*
 * Turns printer model and status values into the spelling of their enumerators. Each table is
 * indexed by the enumerator's value, so it must keep the order of pos_types.h: ppEscDaruma is 3
 * and picks nomes[3]. A new member needs its name at the same position.
 */
#include "devices/pos_types.h"

QString NomeModeloImpressora(TZEDiPosPrinterModelo modelo)
{
    static const char* const nomes[] = {"ppTexto",      "ppEscPosEpson", "ppEscBematech", "ppEscDaruma",
                                        "ppEscVox",     "ppEscDiebold",  "ppEscEpsonP2",  "ppCustomPos",
                                        "ppEscPosStar", "ppEscZJiang",   "ppEscGPrinter", "ppEscDatecs",
                                        "ppEscSunmi",   "ppExterno"};
    return QString::fromLatin1(nomes[modelo]);
}

QString NomeTipoStatus(TZEDiPosTipoStatus status)
{
    static const char* const nomes[] = {
        "stErro",       "stApenasEscrita",  "stPoucoPapel",  "stSemPapel",    "stGavetaAberta",
        "stImprimindo", "stOffLine",        "stTampaAberta", "stErroLeitura", "stSlip",
        "stMICR",       "stAguardandoSlip", "stTOF",         "stBOF"};
    return QString::fromLatin1(nomes[status]);
}
