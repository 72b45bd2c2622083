/*
 * Defines the receipt printer's enumerations and a small bit set over them, which holds several
 * statuses or font styles at once in one 16-bit value. The member's value is its bit number, so an
 * enumeration used with the set must stay within 0 to 15; the statuses take bits 0 to 13.
 */
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

// The receipt printer's enumerations: names and order are stored by forms and settings.
enum TZEDiPosPrinterModelo {
    ppTexto,
    ppEscPosEpson,
    ppEscBematech,
    ppEscDaruma,
    ppEscVox,
    ppEscDiebold,
    ppEscEpsonP2,
    ppCustomPos,
    ppEscPosStar,
    ppEscZJiang,
    ppEscGPrinter,
    ppEscDatecs,
    ppEscSunmi,
    ppExterno
};
enum TZEDiPosPaginaCodigo { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };
enum TZEDiPosTipoCorte { ctTotal, ctParcial };
enum TZEDiPosDirecao { dirEsquerdaParaDireita, dirTopoParaBaixo, dirDireitaParaEsquerda, dirBaixoParaTopo };
enum TZEDiPosTipoStatus {
    stErro,
    stApenasEscrita,
    stPoucoPapel,
    stSemPapel,
    stGavetaAberta,
    stImprimindo,
    stOffLine,
    stTampaAberta,
    stErroLeitura,
    stSlip,
    stMICR,
    stAguardandoSlip,
    stTOF,
    stBOF
};
enum TZEDiPosTipoFonte {
    ftNormal,
    ftCondensado,
    ftExpandido,
    ftNegrito,
    ftSublinhado,
    ftInvertido,
    ftItalico,
    ftFonteB,
    ftAlturaDupla
};

QString NomeModeloImpressora(TZEDiPosPrinterModelo modelo);
QString NomeTipoStatus(TZEDiPosTipoStatus status);

// A set of an enumeration, bit n for member n (held in 16 bits as the forms store it).
template <typename E> class ConjuntoPos
{
public:
    constexpr ConjuntoPos() = default;
    // Repeated members set the same bit again, without effect. {ftNegrito, ftItalico} gives 8 | 64
    // = 72.
    constexpr ConjuntoPos(std::initializer_list<E> membros)
    {
        for (E m : membros)
            bits_ |= uint16_t(1u << m);
    }
    bool contem(E m) const { return bits_ & (1u << m); }
    void incluir(E m) { bits_ |= uint16_t(1u << m); }
    // The complement is computed in a wider type, and the cast brings it back to 16 bits. Removing
    // an absent member changes nothing.
    void excluir(E m) { bits_ &= uint16_t(~(1u << m)); }
    void alternar(E m) { bits_ ^= uint16_t(1u << m); }
    bool vazio() const { return bits_ == 0; }
    uint16_t bits() const { return bits_; }
    bool operator==(const ConjuntoPos&) const = default;

private:
    uint16_t bits_ = 0;
};

using TZEDiPosPrinterStatus = ConjuntoPos<TZEDiPosTipoStatus>;
using TZEDiPosFonteStatus = ConjuntoPos<TZEDiPosTipoFonte>;
