#pragma once

#include "boleto/engine/tipos.h"
#include "boleto/print/face_boleto.h"

#include "platform/report/report_model.h"

// The reports of the print component, one per family of layouts: which report a layout
// prints with, its page and its bands. A layout is a row of the table; its bands are built by
// the report's function from the blocks of blocos_boleto.h.
namespace boleto::impressao {

struct ModeloRelatorio
{
    TZEDiBoletoLayOut layout;
    const char* relatorio; // the report's name in the system
    QPageSize::PageSizeId papel;
    QSizeF papelMm; // a custom sheet when papel is QPageSize::Custom
    QPageLayout::Orientation orientacao;
    void (*montar)(report::Report& relatorio, const Contexto& contexto, TZEDiBoletoLayOut layout);
};

const ModeloRelatorio& ModeloDoLayout(TZEDiBoletoLayOut layout);

void MontarLayoutBoleto(report::Report& r, const Contexto& c, TZEDiBoletoLayOut layout);
void MontarBoletoCarne(report::Report& r, const Contexto& c, TZEDiBoletoLayOut layout);
void MontarLayoutCarneA5(report::Report& r, const Contexto& c, TZEDiBoletoLayOut layout);
void MontarBoletoReciboTopo(report::Report& r, const Contexto& c, TZEDiBoletoLayOut layout);
void MontarLayoutFaturaDetal(report::Report& r, const Contexto& c, TZEDiBoletoLayOut layout);
void MontarLayoutServicos(report::Report& r, const Contexto& c, TZEDiBoletoLayOut layout);
void MontarLayoutTermica(report::Report& r, const Contexto& c, TZEDiBoletoLayOut layout);

// "Parcela" of a booklet leaf: "001 /" and "012".
QString ParcelaBoleto(const ValoresBoleto& v);
QString TotalParcelasBoleto(const ValoresBoleto& v);

} // namespace boleto::impressao
