/*
 * Gathers the switches and texts behind the printed model 55 note. The public fields are plain
 * settings, to be filled before a layout prints; the TDet enumerations feed sets that pick which
 * fields of an item's vehicle, medicine, weapon, fuel and batch groups are wanted. The Texto
 * methods turn the note into wording and are virtual, so a layout can replace one piece and keep
 * the rest. The percentage base and the custom percentage are the exception among the settings:
 * they are private and change through their setters.
 */
#pragma once

// The settings of the NF-e DANFE (model 55) every layout reads, and the item-detail and
// additional-information texts that every layout prints in the same words.

#include "fiscal/nfe/component/danfe_report.h"

#include <set>

enum TImprimirUnidQtdeValor { iuComercial, iuTributavel, iuComercialETributavel };
enum TpcnImprimeDescAcrescItem { idaiSempre, idaiNunca, idaiComValor };
enum TpcnPercentualTributos { ptValorProdutos, ptValorNF, ptPersonalizado };
enum TpcnInformacoesDePagamento { eipNunca, eipAdicionais, eipQuadro };

// Names the vehicle fields that can be switched on. A std::set of these is walked in declaration
// order, not in the order written in DetVeiculos, so moving an enumerator also moves its place for
// code that iterates the set.
enum TDetVeiculo {
    dv_tpOp,
    dv_chassi,
    dv_cCor,
    dv_xCor,
    dv_pot,
    dv_cilin,
    dv_pesoL,
    dv_pesoB,
    dv_nSerie,
    dv_tpComb,
    dv_nMotor,
    dv_CMT,
    dv_dist,
    dv_anoMod,
    dv_anoFab,
    dv_tpPint,
    dv_tpVeic,
    dv_espVeic,
    dv_VIN,
    dv_condVeic,
    dv_cMod,
    dv_cCorDENATRAN,
    dv_lota,
    dv_tpRest
};
enum TDetMedicamento { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum TDetArmamento { da_tpArma, da_nSerie, da_nCano, da_descr };
enum TDetCombustivel {
    dc_cProdANP,
    dc_CODIF,
    dc_qTemp,
    dc_UFCons,
    dc_CIDE,
    dc_qBCProd,
    dc_vAliqProd,
    dc_vCIDE
};
enum TDetRastro { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };

class TZEDiNFeDANFEClass : public TZEDiDFeDANFeReport
{
public:
    // A derived layout that does not override this again answers with this same name.
    QString NomeClasse() const override { return QStringLiteral("TZEDiNFeDANFEClass"); }

    TImprimirUnidQtdeValor ImprimeValor = iuComercial;
    bool ImprimeDescPorPercentual = false;
    bool ImprimeDetalhamentoEspecifico = true;
    TpcnImprimeDescAcrescItem ImprimeDescAcrescItem = idaiSempre;
    TPosRecibo PosCanhoto = prCabecalho;
    TPosReciboLayout PosCanhotoLayout = prlPadrao;
    bool ExibeResumoCanhoto = true;
    QString TextoResumoCanhoto;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    bool ExibeDadosInscricaoSuframa = true;
    // Nine of the 24 vehicle fields start switched on. The four other sets start with the full
    // list of their enumeration, so an enumerator added to one of those must be added to its set
    // too if it is to print by default.
    std::set<TDetVeiculo> DetVeiculos{dv_chassi, dv_xCor,   dv_nSerie, dv_tpComb, dv_nMotor,
                                      dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic};
    std::set<TDetMedicamento> DetMedicamentos{dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC};
    std::set<TDetArmamento> DetArmamentos{da_tpArma, da_nSerie, da_nCano, da_descr};
    std::set<TDetCombustivel> DetCombustiveis{dc_cProdANP, dc_CODIF,   dc_qTemp,     dc_UFCons,
                                              dc_CIDE,     dc_qBCProd, dc_vAliqProd, dc_vCIDE};
    std::set<TDetRastro> DetRastros{dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg};
    // The base of the approximate-tax percentage and the custom percentage keep each other
    // consistent: only a custom base holds a percentage.
    TpcnPercentualTributos TributosPercentual() const { return tributosPercentual_; }
    // Base and percentage are written through the two setters because a change to one can make the
    // other invalid; a new member that assigns the private fields directly must keep the pair
    // consistent itself.
    void setTributosPercentual(TpcnPercentualTributos base);
    double TributosPercentualPersonalizado() const { return percentualPersonalizado_; }
    void setTributosPercentualPersonalizado(double percentual);
    bool ExpandirDadosAdicionaisAuto = false;
    TpcnInformacoesDePagamento ExibeCampoDePagamento = eipNunca;
    bool Etiqueta = false;
    bool FormatarNumeroDocumento = true;
    bool ExibeCampoDuplicata = true;

    QString TextoInfAdProd(const nfe::TNFe& nfe, int item) const override;
    virtual QString TextoVeiculos(const nfe::TNFe& nfe, int item) const;
    virtual QString TextoMedicamentos(const nfe::TNFe& nfe, int item) const;
    virtual QString TextoArmamentos(const nfe::TNFe& nfe, int item) const;
    virtual QString TextoCombustiveis(const nfe::TNFe& nfe, int item) const;
    virtual QString TextoRastros(const nfe::TNFe& nfe, int item) const;
    virtual nfe::Decimal ValorDescontoImpresso(const nfe::Decimal& desconto, const nfe::Decimal& quantidade,
                                               const nfe::Decimal& valorUnitario) const;
    virtual QString TextoDocumentosReferenciados(const nfe::TNFe& nfe) const;
    virtual QString TextoContingencia(const nfe::TNFe& nfe) const;
    virtual double PercentualTributos(const nfe::Decimal& tributos, const nfe::Decimal& valorProdutos,
                                      const nfe::Decimal& valorNota) const;
    virtual QString TextoTributosAproximadosItem(const nfe::TNFe& nfe, int item) const;
    bool DescontoAcrescimoVisivel(const nfe::Decimal& valor) const;
    // Not virtual, unlike the text builders above: a call through this class runs this version
    // even when a layout declares a method of the same name.
    QString DadosAdicionais(const nfe::TNFe& nfe) const;

    // The note number as the layouts print it: nine digits grouped ("000.000.123") or plain.
    QString NumeroNota(int nNF) const;

private:
    // The starting pair already obeys the rule given at the getters: a base that is not custom,
    // with a percentage of 0.
    TpcnPercentualTributos tributosPercentual_ = ptValorProdutos;
    double percentualPersonalizado_ = 0;
};
