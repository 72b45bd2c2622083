#pragma once

#include "account/carne_layout.h"
#include "account/impressao_carne.h"

#include "platform/report/report_model.h"

#include <QString>

class QWidget;

// The booklets' layouts: the configurable pre-printed booklet over `impcarne` placed by the
// workstation's layout, the complete booklet on plain paper, and the booklet with the
// customer's bar code under its template name.

inline const QString ModeloCarneCodigoBarras = "vidacarnecompleto-02022017.fr3";

// The pre-printed booklet: one band of `impcarne` per row, its 28 texts where the layout puts
// them, on a page of the layout's width and height without margins.
report::Report RelatorioCarneConfiguravel(const LayoutCarne& layout,
                                          std::shared_ptr<const report::ReportSource> linhas);
// Previews `impcarne` as this workstation's layout places it.
void ImprimirCarneConfiguravel(QWidget* dono);

// The customer's address lines on the complete booklet.
struct ClienteCarne
{
    QString endereco, bairro, cidade, cep;
};
// The complete booklet: one two-copy band per instalment, on Letter paper.
report::Report RelatorioCarneCompleto(const std::vector<ParcelaCarne>& parcelas, const ClienteCarne& cliente,
                                      const QString& empresa);
// Previews it when the chosen printer is the default one, otherwise prints it at once.
void ImprimirCarneCompleto(QWidget* dono, report::Report& relatorio, const QString& escolhido,
                           const QString& padrao);

// Gives the bar-code booklet's template name its layout (instalments `Zq01`, customer `Zq02`,
// company `Zq03`), once.
void RegistrarModeloCarne();
