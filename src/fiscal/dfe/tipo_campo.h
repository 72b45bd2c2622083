#pragma once

// The field kinds shared by the fiscal writers and readers of both generations.
enum TpcnTipoCampo {
    ctTexto,
    ctInteiro,
    ctInteiro64,
    ctData,
    ctDataCompacta,
    ctDataBR,
    ctDataHora,
    ctDataHoraCompacta,
    ctHora,
    ctHoraCompacta,
    ctDigitos,
    ctDec1,
    ctDec2,
    ctDec3,
    ctDec4,
    ctDec5,
    ctDec6,
    ctDec7,
    ctDec8,
    ctDec10,
    ctLogico,
    ctTextoLiteral,
    ctTextoNumerico,
    ctDataCompactaBR,
    ctDataUS
};

// Number of decimals of a decimal kind, or -1 for any other kind.
int CasasDecimais(::TpcnTipoCampo tipo);
