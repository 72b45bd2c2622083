#pragma once

#include <QString>

// What a bank web service returned for one title. No client of this installation fills it; the
// title reads the nosso número and the PIX texts from it as fall-backs, and a web-service bank
// extends these records with what its service returns.
struct TZEDiBoletoTituloRet
{
    QString NossoNumero;
    QString EMV;
    QString UrlPix;
    QString TxId;
};

struct TZEDiBoletoDadosRet
{
    TZEDiBoletoTituloRet TituloRet;
};

struct TZEDiBoletoRetornoWS
{
    TZEDiBoletoDadosRet DadosRet;
};
