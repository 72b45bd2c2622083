#pragma once

#include "core/config/config_flags.h"
#include "core/session/rights_checks.h"

#include "printing/listagem_plana.h"

// The grouped generic listing: one heading per row of the groups' dataset (with its own
// column header row), the detail rows that belong to it, partial totals per group and totals
// at the end. A group without detail rows prints its heading line alone. The detail rows of
// a group are those whose `campoDetalhe` equals the group's `campoGrupo`.
class TGenerico02
{
public:
    TGenerico02(const Dataset& grupos, const Dataset& detalhes, QString campoGrupo, QString campoDetalhe);

    QImage Imagem;
    QString TituloPrincipal;
    QString TituloSecundario;
    QString TituloTerciario;
    QString MasterLabel = "Grupo:";
    QString MasterDb; // field of the group row
    QString MasterComplementoLabel = "MasterComplementoLabel";
    QString MasterComplemento;            // further field of the group row
    int MasterComplementoTag = 0;         // 1: right-justified
    std::array<SlotListagem, 12> Colunas; // bound to the detail rows
    SlotListagem Mbx;                     // a multi-line column that takes the place of slot 6
    QString MbDetalhada;                  // text under each detail row, over columns 1 to 5
    std::array<QString, 5> SomaParcial;
    std::array<QString, 4> SomaParcialLabel{"SomaParcialLabel1", "SomaParcialLabel2", "SomaParcialLabel3",
                                            "SomaParcialLabel4"};
    std::array<QString, 3> Soma;
    std::array<QString, 3> SomaLabel{"SomaLabel1", "SomaLabel2", "SomaLabel3"};
    // Alternate row colours: this machine's option "ImprimeAmarelo", read when the listing is made.
    bool ImprimeAmarelo = ConfigLocalAtiva("ImprimeAmarelo");
    // The A4 model whatever the printer's paper: the shop's option "usarpapela4".
    bool UsarPapelA4 = ConfigAtiva("usarpapela4");

    report::Report Montar() const;

private:
    const Dataset& grupos_;
    const Dataset& detalhes_;
    QString campoGrupo_;
    QString campoDetalhe_;
};
