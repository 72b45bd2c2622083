#pragma once

// The settings of the NFC-e receipt (model 65) and the text of one payment line.

#include "fiscal/nfe/component/danfe_report.h"

#include <set>

namespace nfe {
struct TpagCollectionItem;
}

enum TDescricaoPagamento { icaTipo, icaBandeira, icaAutorizacao };

class TZEDiNFeDANFCEClass : public TZEDiDFeDANFeReport
{
public:
    QString NomeClasse() const override { return QStringLiteral("TZEDiNFeDANFCEClass"); }

    // Pixels at 96 to the inch: 302 is an 80 mm roll.
    int LarguraBobina = 302;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeItens = true;
    bool ImprimeQRCodeLateral = false;
    bool ImprimeLogoLateral = false;
    int EspacoFinal = 38;
    std::set<TDescricaoPagamento> DescricaoPagamentos{icaTipo, icaBandeira};
    // Each item on one line, or on two fixed lines: never both.
    bool ImprimeEmUmaLinha() const { return umaLinha_; }
    void setImprimeEmUmaLinha(bool valor);
    bool ImprimeEmDuasLinhas() const { return duasLinhas_; }
    void setImprimeEmDuasLinhas(bool valor);
    bool FormatarNumeroDocumento = true;

    // The consumer's copy, else the establishment's.
    bool ViaConsumidor = false;
    // Change given, printed when the note carries none.
    nfe::Decimal ValorTroco;

    virtual QString TextoPagamento(const nfe::TpagCollectionItem& pagamento) const;

private:
    bool umaLinha_ = false, duasLinhas_ = false;
};
