/*
 * Builds the free-text parts of a DANFE: the detail lines under each item, the tax percentages and
 * the additional-data block. TextoInfAdProd assembles an item's text from section methods that
 * return an empty string when the item has no such data, so they can be joined without tests.
 * DadosAdicionais does the same for the whole note and converts the break marks at the very end.
 * The flag sets and switches of the class decide which entries appear, while the note itself is
 * only read.
 */
#include "fiscal/danfe/nfe_danfe_class.h"

#include "fiscal/danfe/desenho_impressos.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/nfe/model/nfe.h"

namespace {

QString QsClasse(const std::string& s)
{
    return QString::fromStdString(s);
}

// Goes through the decimal text to reach a double. The binary result may carry rounding error, so
// it serves here for percentages and not for amounts of money.
double ParaDoubleClasse(const nfe::Decimal& d)
{
    return std::stod(d.formatar(nfe::Decimal::Casas));
}

// A detail text: the separator, then each entry the flags ask for followed by the separator.
class Detalhe
{
public:
    // The text starts with the separator, so a section stands apart from whatever precedes it.
    // With "; " as separator, adding A, skipping B and adding C gives "; A; C; ". If no entry is
    // added, the text is the separator alone, which is why the section methods return early when
    // there is no data.
    explicit Detalhe(const QString& sep) : sep_(sep), texto_(sep) {}
    void add(bool incluir, const QString& entrada)
    {
        if (incluir)
            texto_ += entrada + sep_;
    }
    const QString& texto() const { return texto_; }

private:
    QString sep_, texto_;
};

QString DataBrClasse(const nfe::DataHora& d)
{
    return QsClasse(d.dataBr());
}

const nfe::TDetCollectionItem* ItemClasse(const nfe::TNFe& nfe, int item)
{
    // The sign is tested before the cast, since -1 as std::size_t would become a huge index. The
    // pointer returned refers into the note and is valid only as long as the note's item list is
    // unchanged.
    if (item < 0 || std::size_t(item) >= nfe.Det.Count())
        return nullptr;
    return &nfe.Det[std::size_t(item)];
}

bool Versao4(const nfe::TNFe& nfe)
{
    // An unset version (0) counts as version 4. The small tolerance accepts a 4.00 stored slightly
    // below 4 as a double, while 3.10 still fails.
    return nfe.infNFe.versao == 0 || nfe.infNFe.versao >= 4.0 - 1e-9;
}

} // namespace

// Leaving ptPersonalizado discards the custom percentage, so coming back to it later starts from
// 0.
void TZEDiNFeDANFEClass::setTributosPercentual(TpcnPercentualTributos base)
{
    tributosPercentual_ = base;
    if (base != ptPersonalizado)
        percentualPersonalizado_ = 0;
}

// The base must be set to ptPersonalizado first. Passing 12.5 under another base stores 0, and
// switching to ptPersonalizado afterwards does not bring the 12.5 back.
void TZEDiNFeDANFEClass::setTributosPercentualPersonalizado(double percentual)
{
    percentualPersonalizado_ = tributosPercentual_ == ptPersonalizado ? percentual : 0;
}

QString TZEDiNFeDANFEClass::NumeroNota(int nNF) const
{
    return FormatarNumeroDocumento ? FormatarNumeroDocumentoFiscal(QString::number(nNF))
                                   : QString::number(nNF);
}

QString TZEDiNFeDANFEClass::TextoInfAdProd(const nfe::TNFe& nfe, int item) const
{
    // The general text and the approximate taxes come first and don't depend on
    // ImprimeDetalhamentoEspecifico; that switch governs just the product-specific sections.
    QString texto = TZEDiDFeDANFeReport::TextoInfAdProd(nfe, item) + TextoTributosAproximadosItem(nfe, item);
    if (ImprimeDetalhamentoEspecifico)
        texto += TextoVeiculos(nfe, item) + TextoMedicamentos(nfe, item) + TextoRastros(nfe, item) +
                 TextoArmamentos(nfe, item) + TextoCombustiveis(nfe, item);
    return texto;
}

QString TZEDiNFeDANFEClass::TextoTributosAproximadosItem(const nfe::TNFe& nfe, int item) const
{
    const nfe::TDetCollectionItem* det = ItemClasse(nfe, item);
    if (!det || !ExibeTotalTributosItem || det->Imposto.vTotTrib.zero())
        return {};
    QString texto =
        SeparadorDetalhamentos() + QStringLiteral("Val Aprox Tributos: ") + Dinheiro(det->Imposto.vTotTrib);
    // The percentage is taken over the product value unless the base is ptValorNF, which adds
    // freight, other costs, insurance, IPI and ICMS-ST. With taxes of 15 on a product of 100 it is
    // 15 percent; with freight of 20 under ptValorNF it is 15 * 100 / 120 = 12.5 percent.
    nfe::Decimal base = det->Prod.vProd;
    if (tributosPercentual_ == ptValorNF)
        base = base + det->Prod.vFrete + det->Prod.vOutro + det->Prod.vSeg + det->Imposto.IPI.vIPI +
               det->Imposto.ICMS.vICMSST;
    // A zero base would divide by zero, so the percentage is left out and the amount still prints.
    if (!base.zero())
        texto += QStringLiteral(" (") +
                 FormatarComMascara(
                     TextoDoNumero(ParaDoubleClasse(det->Imposto.vTotTrib) * 100 / ParaDoubleClasse(base)),
                     QStringLiteral(",0.00")) +
                 QStringLiteral("%)");
    return texto;
}

QString TZEDiNFeDANFEClass::TextoVeiculos(const nfe::TNFe& nfe, int item) const
{
    const nfe::TDetCollectionItem* det = ItemClasse(nfe, item);
    // The chassis number marks an item as a vehicle; without it none of the other vehicle fields
    // print.
    if (!det || det->Prod.veicProd.chassi.empty())
        return {};
    const nfe::TveicProd& v = det->Prod.veicProd;
    auto tem = [this](TDetVeiculo f) { return DetVeiculos.count(f) > 0; };
    Detalhe d(SeparadorDetalhamentos());
    // The order of these calls is the printed order. The arguments are evaluated before add looks
    // at the flag, so each conversion runs even for an entry that is switched off. A selected
    // entry whose field is empty still prints its label.
    d.add(tem(dv_tpOp),
          QStringLiteral("TIPO DA OPERAÇÃO: ") + QsClasse(nfe::TipoOperacaoVeiculoToDescStr(v.tpOp)));
    d.add(tem(dv_chassi), QStringLiteral("CHASSI: ") + QsClasse(v.chassi));
    d.add(tem(dv_cCor), QStringLiteral("CÓDIGO DA COR: ") + QsClasse(v.cCor));
    d.add(tem(dv_xCor), QStringLiteral("NOME DA COR: ") + QsClasse(v.xCor));
    d.add(tem(dv_pot), QStringLiteral("POTÊNCIA DO MOTOR: ") + QsClasse(v.pot));
    d.add(tem(dv_cilin), QStringLiteral("CILINDRADAS: ") + QsClasse(v.cilin));
    d.add(tem(dv_pesoL), QStringLiteral("PESO LÍQUIDO: ") + QsClasse(v.pesoL));
    d.add(tem(dv_pesoB), QStringLiteral("PESO BRUTO: ") + QsClasse(v.pesoB));
    d.add(tem(dv_nSerie), QStringLiteral("NÚMERO DE SÉRIE: ") + QsClasse(v.nSerie));
    d.add(tem(dv_tpComb),
          QStringLiteral("COMBUSTÍVEL: ") + QsClasse(nfe::CombustivelVeiculoToDescStr(v.tpComb)));
    d.add(tem(dv_nMotor), QStringLiteral("NÚMERO DO MOTOR: ") + QsClasse(v.nMotor));
    d.add(tem(dv_CMT), QStringLiteral("CAP. MÁX. TRAÇÃO: ") + QsClasse(v.CMT));
    d.add(tem(dv_dist), QStringLiteral("DISTÂNCIA ENTRE EIXOS: ") + QsClasse(v.dist));
    d.add(tem(dv_anoMod), QStringLiteral("ANO DO MODELO: ") + QString::number(v.anoMod));
    d.add(tem(dv_anoFab), QStringLiteral("ANO DE FABRICAÇÃO: ") + QString::number(v.anoFab));
    d.add(tem(dv_tpPint), QStringLiteral("TIPO DE PINTURA: ") + QsClasse(v.tpPint));
    d.add(tem(dv_tpVeic),
          QStringLiteral("TIPO DE VEÍCULO: ") + QsClasse(nfe::TipoVeiculoToDescStr(v.tpVeic)));
    d.add(tem(dv_espVeic),
          QStringLiteral("ESPÉCIE DO VEÍCULO: ") + QsClasse(nfe::EspecieVeiculoToDescStr(v.espVeic)));
    d.add(tem(dv_VIN), QStringLiteral("VIN (CHASSI): ") + QsClasse(nfe::CondicaoVINToDescStr(v.VIN)));
    d.add(tem(dv_condVeic),
          QStringLiteral("CONDIÇÃO DO VEÍCULO: ") + QsClasse(nfe::CondicaoVeiculoToDescStr(v.condVeic)));
    d.add(tem(dv_cMod), QStringLiteral("CÓDIGO MARCA MODELO: ") + QsClasse(v.cMod));
    d.add(tem(dv_cCorDENATRAN),
          QStringLiteral("CÓDIGO COR DENATRAN: ") + QsClasse(nfe::CorVeiculoToDescStr(v.cCorDENATRAN)));
    d.add(tem(dv_lota), QStringLiteral("CAPACIDADE MÁXIMA DE LOTAÇÃO: ") + QString::number(v.lota));
    d.add(tem(dv_tpRest), QStringLiteral("RESTRIÇÃO: ") + QsClasse(nfe::RestricaoVeiculoToDescStr(v.tpRest)));
    return d.texto();
}

QString TZEDiNFeDANFEClass::TextoMedicamentos(const nfe::TNFe& nfe, int item) const
{
    const nfe::TDetCollectionItem* det = ItemClasse(nfe, item);
    if (!det || det->Prod.med.Count() == 0)
        return {};
    auto tem = [this](TDetMedicamento f) { return DetMedicamentos.count(f) > 0; };
    Detalhe d(SeparadorDetalhamentos());
    for (const auto& m : det->Prod.med) {
        // A version 4 note prints the ANVISA registration whatever the flags say and takes no lot
        // data from here; TextoRastros prints the lots held in rastro. Older versions print lot,
        // quantity and dates from the medicine itself, each under its own flag.
        if (Versao4(nfe)) {
            d.add(true, QStringLiteral("Registro ANVISA ") + QsClasse(m.cProdANVISA));
        } else {
            d.add(tem(dm_nLote), QStringLiteral("LOTE: ") + QsClasse(m.nLote));
            d.add(tem(dm_qLote), QStringLiteral("QTD: ") + Decimais(m.qLote, 3));
            d.add(tem(dm_dFab), QStringLiteral("FAB: ") + DataBrClasse(m.dFab));
            d.add(tem(dm_dVal), QStringLiteral("VAL: ") + DataBrClasse(m.dVal));
        }
        // Applies to both versions, and a maximum price of zero is left out even when its flag is
        // on.
        d.add(tem(dm_vPMC) && m.vPMC.positivo(), QStringLiteral("PMC: R$") + Dinheiro(m.vPMC));
    }
    return d.texto();
}

QString TZEDiNFeDANFEClass::TextoArmamentos(const nfe::TNFe& nfe, int item) const
{
    const nfe::TDetCollectionItem* det = ItemClasse(nfe, item);
    if (!det || det->Prod.arma.Count() == 0)
        return {};
    auto tem = [this](TDetArmamento f) { return DetArmamentos.count(f) > 0; };
    Detalhe d(SeparadorDetalhamentos());
    // The selected entries repeat for each weapon in one running text, with no extra mark between
    // one weapon and the next.
    for (const auto& a : det->Prod.arma) {
        d.add(tem(da_tpArma), QStringLiteral("TIPO DE ARMA: ") + QsClasse(nfe::TipoArmaToDescStr(a.tpArma)));
        d.add(tem(da_nSerie), QStringLiteral("No. SÉRIE ARMA: ") + QsClasse(a.nSerie));
        d.add(tem(da_nCano), QStringLiteral("No. SÉRIE CANO: ") + QsClasse(a.nCano));
        d.add(tem(da_descr), QStringLiteral("DESCRIÇÃO ARMA: ") + QsClasse(a.descr));
    }
    return d.texto();
}

QString TZEDiNFeDANFEClass::TextoCombustiveis(const nfe::TNFe& nfe, int item) const
{
    const nfe::TDetCollectionItem* det = ItemClasse(nfe, item);
    // A product code of zero or less means the item carries no fuel data, so the pump meter below
    // is skipped as well.
    if (!det || det->Prod.comb.cProdANP <= 0)
        return {};
    const nfe::TComb& c = det->Prod.comb;
    auto tem = [this](TDetCombustivel f) { return DetCombustiveis.count(f) > 0; };
    Detalhe d(SeparadorDetalhamentos());
    d.add(tem(dc_cProdANP), QStringLiteral("CÓD. PRODUTO ANP: ") + QString::number(c.cProdANP));
    d.add(tem(dc_CODIF) && !c.CODIF.empty(), QStringLiteral("AUTORIZAÇÃO/CODIF: ") + QsClasse(c.CODIF));
    d.add(tem(dc_qTemp) && c.qTemp.positivo(),
          QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: ") + Decimais(c.qTemp, 4));
    d.add(tem(dc_UFCons), QStringLiteral("UF DE CONSUMO: ") + QsClasse(c.UFCons));
    // The three CIDE entries depend on a positive base quantity as well as on their own flags, so
    // an item without CIDE prints no zero values.
    if (c.CIDE.qBCProd.positivo()) {
        d.add(tem(dc_qBCProd), QStringLiteral("BASE DE CÁLCULO CIDE: ") + Decimais(c.CIDE.qBCProd, 4));
        d.add(tem(dc_vAliqProd), QStringLiteral("ALÍQUOTA CIDE: ") + Decimais(c.CIDE.vAliqProd, 4));
        d.add(tem(dc_vCIDE), QStringLiteral("VALOR CIDE: ") + Dinheiro(c.CIDE.vCIDE));
    }
    // The pump meter is printed whatever the flags say.
    if (c.encerrante.nBico > 0) {
        d.add(true, QStringLiteral("ENCERRANTE"));
        d.add(true, QStringLiteral("BICO: ") + QString::number(c.encerrante.nBico));
        // The pump number is optional and is left out when it is 0, whereas the nozzle number is
        // known to be positive from the test above.
        d.add(c.encerrante.nBomba > 0, QStringLiteral("BOMBA: ") + QString::number(c.encerrante.nBomba));
        d.add(true, QStringLiteral("TANQUE: ") + QString::number(c.encerrante.nTanque));
        d.add(true, QStringLiteral("NO INÍCIO: ") + Decimais(c.encerrante.vEncIni, 3));
        d.add(true, QStringLiteral("NO FINAL: ") + Decimais(c.encerrante.vEncFin, 3));
    }
    return d.texto();
}

QString TZEDiNFeDANFEClass::TextoRastros(const nfe::TNFe& nfe, int item) const
{
    const nfe::TDetCollectionItem* det = ItemClasse(nfe, item);
    // An empty flag set is tested here too; otherwise the result would be a lone separator.
    if (!det || DetRastros.empty() || det->Prod.rastro.Count() == 0)
        return {};
    auto tem = [this](TDetRastro f) { return DetRastros.count(f) > 0; };
    Detalhe d(SeparadorDetalhamentos());
    for (const auto& r : det->Prod.rastro) {
        d.add(tem(dr_nLote), QStringLiteral("LOTE: ") + QsClasse(r.nLote));
        d.add(tem(dr_qLote), QStringLiteral("QTD: ") + Decimais(r.qLote, 3));
        d.add(tem(dr_dFab), QStringLiteral("FAB: ") + DataBrClasse(r.dFab));
        d.add(tem(dr_dVal), QStringLiteral("VAL: ") + DataBrClasse(r.dVal));
        d.add(tem(dr_cAgreg) && !r.cAgreg.empty(), QStringLiteral("C.AGREGAÇÃO: ") + QsClasse(r.cAgreg));
    }
    return d.texto();
}

// The result is either an amount or a percentage, depending on ImprimeDescPorPercentual, and
// nothing in the value tells which, so callers must check the same switch before labelling it. A
// discount of 6 on 3 units at 40 gives 6 * 100 / 120 = 5 percent.
nfe::Decimal TZEDiNFeDANFEClass::ValorDescontoImpresso(const nfe::Decimal& desconto,
                                                       const nfe::Decimal& quantidade,
                                                       const nfe::Decimal& valorUnitario) const
{
    if (!ImprimeDescPorPercentual)
        return desconto;
    // Rules out division by zero; a missing discount, quantity or price gives a default Decimal
    // instead.
    if (!desconto.positivo() || !quantidade.positivo() || !valorUnitario.positivo())
        return {};
    const double percentual =
        ParaDoubleClasse(desconto) * 100 / (ParaDoubleClasse(quantidade) * ParaDoubleClasse(valorUnitario));
    // The temporary std::string lives until the end of this full expression, so the view is valid
    // while the Decimal is built. Keeping the view in a variable of its own would leave it
    // dangling.
    return nfe::Decimal(std::string_view(TextoDoNumero(percentual).toStdString()));
}

bool TZEDiNFeDANFEClass::DescontoAcrescimoVisivel(const nfe::Decimal& valor) const
{
    switch (ImprimeDescAcrescItem) {
    case idaiSempre:
        return true;
    case idaiNunca:
        return false;
    case idaiComValor:
        return valor.positivo();
    }
    // Reached only by a value that none of the cases names; such a value leaves the column
    // visible.
    return true;
}

// Taxes of 30 give 15 percent over products of 200, or 12.5 percent over a note of 240. The custom
// base returns the stored figure and ignores all three arguments. A base that is zero or negative
// gives 0 instead of a division.
double TZEDiNFeDANFEClass::PercentualTributos(const nfe::Decimal& tributos, const nfe::Decimal& valorProdutos,
                                              const nfe::Decimal& valorNota) const
{
    switch (tributosPercentual_) {
    case ptValorProdutos:
        return valorProdutos.positivo() ? ParaDoubleClasse(tributos) * 100 / ParaDoubleClasse(valorProdutos)
                                        : 0;
    case ptValorNF:
        return valorNota.positivo() ? ParaDoubleClasse(tributos) * 100 / ParaDoubleClasse(valorNota) : 0;
    case ptPersonalizado:
        return percentualPersonalizado_;
    }
    return 0;
}

namespace {

// Joins a referenced document to the running text: the label once, then each value in
// parentheses.
void AcrescentarDocumentoReferenciado(QString& texto, bool condicao, const QString& rotulo,
                                      const QString& valor)
{
    if (!condicao)
        return;
    // Two NF-e references A and B followed by a CT-e C read "NFe Ref.:(A), (B), CTe Ref.:(C)".
    if (texto.isEmpty())
        texto = rotulo + QLatin1Char('(') + valor + QLatin1Char(')');
    else if (texto.contains(rotulo))
        texto += QStringLiteral(", (") + valor + QLatin1Char(')');
    else
        texto += QStringLiteral(", ") + rotulo + QLatin1Char('(') + valor + QLatin1Char(')');
}

} // namespace

QString TZEDiNFeDANFEClass::TextoDocumentosReferenciados(const nfe::TNFe& nfe) const
{
    if (!ExibeDadosDocReferenciados || nfe.Ide.NFref.Count() == 0)
        return {};
    QString texto;
    // Each entry is tested for every kind of reference in a fixed order, and the kinds whose key
    // field is filled in are added. The value texts are built before the condition is checked, so
    // they must cope with blank fields.
    for (const auto& r : nfe.Ide.NFref) {
        // The model is read at its places of the key, letters of an alphanumeric CNPJ and all.
        const QString chave = ChaveDoId(QsClasse(r.refNFe));
        // Counting from 0, the model sits at places 20 and 21 of the key, after the state (2),
        // year and month (4) and CNPJ (14). Model 59 is a CF-e SAT and 65 an NFC-e; anything else
        // keeps the NF-e label, including the blank key of an entry of another kind, which the
        // condition below then leaves out.
        QString rotulo = QStringLiteral("NFe Ref.:");
        if (chave.mid(20, 2) == QLatin1String("59"))
            rotulo = QStringLiteral("CFe-SAT Ref.:");
        else if (chave.mid(20, 2) == QLatin1String("65"))
            rotulo = QStringLiteral("NFCe Ref.:");
        AcrescentarDocumentoReferenciado(texto, !r.refNFe.empty(), rotulo,
                                         FormatarChaveAcesso(QsClasse(r.refNFe)));
        AcrescentarDocumentoReferenciado(texto, !r.refCTe.empty(), QStringLiteral("CTe Ref.:"),
                                         FormatarChaveAcesso(QsClasse(r.refCTe)));
        AcrescentarDocumentoReferenciado(texto, r.RefECF.mod != nfe::ecfNenhum, QStringLiteral("ECF Ref.:"),
                                         QStringLiteral("modelo: ") +
                                             QsClasse(nfe::ECFModRefToStr(r.RefECF.mod)) +
                                             QStringLiteral(" ECF: ") + QsClasse(r.RefECF.nECF) +
                                             QStringLiteral(" COO: ") + QsClasse(r.RefECF.nCOO));
        AcrescentarDocumentoReferenciado(texto, !r.RefNF.CNPJ.empty(), QStringLiteral("NF Ref.:"),
                                         QStringLiteral("série: ") + QString::number(r.RefNF.serie) +
                                             QStringLiteral(" número: ") + QString::number(r.RefNF.nNF) +
                                             QStringLiteral(" emit: ") +
                                             FormatarCNPJouCPF(QsClasse(r.RefNF.CNPJ)) +
                                             QStringLiteral(" modelo: ") + QString::number(r.RefNF.mod));
        AcrescentarDocumentoReferenciado(
            texto, r.RefNFP.nNF > 0, QStringLiteral("NFP Ref.:"),
            QStringLiteral("série: ") + QString::number(r.RefNFP.serie) + QStringLiteral(" número: ") +
                QString::number(r.RefNFP.nNF) + QStringLiteral(" modelo: ") + QsClasse(r.RefNFP.mod) +
                QStringLiteral(" emit: ") + FormatarCNPJouCPF(QsClasse(r.RefNFP.CNPJCPF)) +
                QStringLiteral(" IE: ") + QsClasse(r.RefNFP.IE) + QStringLiteral(" UF: ") +
                CUFtoUF(r.RefNFP.cUF));
    }
    // Closes the list only when something was added, so a note whose references are all blank
    // leaves no stray separator.
    if (!texto.isEmpty())
        texto += SeparadorDetalhamentos();
    return texto;
}

QString TZEDiNFeDANFEClass::TextoContingencia(const nfe::TNFe& nfe) const
{
    switch (nfe.Ide.tpEmis) {
    case teNormal:
        return {};
    case teDPEC: {
        // A missing start date or reason prints as a blank, so both labelled lines appear in every
        // DPEC notice.
        const QString inicio = nfe.Ide.dhCont.vazia() ? QStringLiteral(" ")
                                                      : QsClasse(nfe.Ide.dhCont.dataBr()) + QLatin1Char(' ') +
                                                            QsClasse(nfe.Ide.dhCont.hora_());
        const QString motivo = nfe.Ide.xJust.empty() ? QStringLiteral(" ") : QsClasse(nfe.Ide.xJust);
        return QStringLiteral(
                   "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO "
                   "BRASIL") +
               QuebraDeLinha() + QStringLiteral("DATA/HORA INÍCIO: ") + inicio + QuebraDeLinha() +
               QStringLiteral("MOTIVO CONTINGÊNCIA: ") + motivo + QuebraDeLinha();
    }
    // Every emission type other than normal and DPEC shares this general notice.
    default:
        return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS") +
               QuebraDeLinha();
    }
}

QString TZEDiNFeDANFEClass::DadosAdicionais(const nfe::TNFe& nfe) const
{
    QString texto;
    // The authorisation protocol of a note printed on security paper before it was authorised.
    if ((nfe.Ide.tpEmis == teContingencia || nfe.Ide.tpEmis == teFSDA) && nfe.procNFe.cStat == 100)
        texto += QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + QsClasse(nfe.procNFe.nProt) +
                 QLatin1Char(' ') + QsClasse(nfe.procNFe.dhRecbto.dataBr()) + QLatin1Char(' ') +
                 QsClasse(nfe.procNFe.dhRecbto.hora_()) + QuebraDeLinha();
    if (!nfe.Dest.ISUF.empty() && ExibeDadosInscricaoSuframa)
        texto += QStringLiteral("INSCRIÇÃO SUFRAMA: ") + QsClasse(nfe.Dest.ISUF) + QuebraDeLinha();
    if (ExibeCampoDePagamento == eipAdicionais && nfe.pag.Count() > 0) {
        QString lista;
        // The first payment opens the parenthesis and later ones add a comma. The count test above
        // guarantees at least one payment, so the parenthesis closed after the loop has been
        // opened.
        for (const auto& p : nfe.pag)
            lista += (lista.isEmpty() ? QStringLiteral("Pagamento(s): (") : QStringLiteral(", ")) +
                     QsClasse(nfe::FormaPagamentoToDescricao(p.tPag, p.xPag)) + QStringLiteral(" R$") +
                     Dinheiro(p.vPag);
        texto += lista + QLatin1Char(')') + SeparadorDetalhamentos();
    }
    // The sum fixes the printed order, with the contingency notice last. Break marks are replaced
    // once over the joined text, so a section added after that step would keep its marks
    // unconverted.
    texto += TextoDocumentosReferenciados(nfe) + TextoInfAdFisco(nfe) + TextoObsFisco(nfe) +
             TextoProcRef(nfe) + TextoObsCont(nfe) + TextoInfCpl(nfe) + TextoContingencia(nfe);
    // An empty separator in the settings marks no breaks.
    return impresso::QuebrasDeLinha(texto, QuebraDeLinha());
}
