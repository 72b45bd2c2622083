#pragma once

// The base of the NF-e and NFC-e printouts, which the NF-e component prints its notes through: the
// link to the component, the DANFE type, the print operations every layout implements (a base that
// does not implement one says so) and the texts every layout prints the same way. The printouts
// themselves are the printing library's; the component only holds the link, and a printout
// destroyed while linked unlinks itself.

#include "fiscal/dfe/dfe_report.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/decimal.h"

class QIODevice;
class TZEDiDFe;
class TZEDiNFe;
namespace nfe {
class TNFe;
}

enum TpcnTributos { trbNenhum, trbNormal, trbSeparadamente };
enum TinfAdcProd { infNenhum, infDescricao, infSeparadamente };

// The parts ValorLiquidoItem adds or takes: 1 and 8 freight and insurance, 2 discount, 4 other
// expenses.
enum ParcelasValorLiquido : int {
    plFreteSeguro = 1,
    plDesconto = 2,
    plOutros = 4,
    plFreteSeguroAlternativo = 8,
};

class TZEDiDFeDANFeReport : public TZEDiDFeReport
{
public:
    ~TZEDiDFeDANFeReport() override;
    QString NomeClasse() const override { return QStringLiteral("TZEDiDFeDANFeReport"); }

    TZEDiNFe* ZEDiNFe() const { return componente_; }
    TZEDiNFe* Componente() const { return componente_; }
    // Links the printout to a component (which then prints through it); only an NF-e component.
    void setZEDiNFe(TZEDiDFe* componente);

    virtual TpcnTipoImpressao TipoDANFE() const { return tipoDANFE_; }
    virtual void setTipoDANFE(TpcnTipoImpressao tipo) { tipoDANFE_ = tipo; }
    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = false;
    TpcnTributos ImprimeTributos = trbNormal;
    bool ExibeICMSDesoneradoComoDesconto = false;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ImprimeNomeFantasia = false;
    bool ImprimeXPedNItemPed = false;

    // An authorisation protocol printed instead of the note's own when not empty.
    QString Protocolo;
    // The note prints as cancelled (ImprimirDANFECancelado sets it for one print).
    bool Cancelada = false;
    // The federal, state and municipal parts of the approximate taxes, given by the caller.
    nfe::Decimal vTribFed, vTribEst, vTribMun;

    QString AjustarPathPDF(const QString& caminho) const override;

    // Each operation takes the note to print, or none: the notes loaded in the linked component.
    // A stream receives the PDF instead of a file.
    virtual void ImprimirDANFE(const nfe::TNFe* nota);
    virtual void ImprimirDANFECancelado(const nfe::TNFe* nota);
    virtual void ImprimirDANFEResumido(const nfe::TNFe* nota);
    virtual void ImprimirDANFEPDF(const nfe::TNFe* nota);
    virtual void ImprimirDANFEPDF(QIODevice* stream, const nfe::TNFe* nota);
    virtual void ImprimirDANFEResumidoPDF(const nfe::TNFe* nota);
    virtual void ImprimirDANFEResumidoPDF(QIODevice* stream, const nfe::TNFe* nota);
    virtual void ImprimirEVENTO(const nfe::TNFe* nota);
    virtual void ImprimirEVENTOPDF(const nfe::TNFe* nota);
    virtual void ImprimirEVENTOPDF(QIODevice* stream, const nfe::TNFe* nota);
    virtual void ImprimirINUTILIZACAO(const nfe::TNFe* nota);
    virtual void ImprimirINUTILIZACAOPDF(const nfe::TNFe* nota);
    virtual void ImprimirINUTILIZACAOPDF(QIODevice* stream, const nfe::TNFe* nota);
    virtual void ImprimirCupomVerde(const nfe::TNFe* nota, const QString& destino);

    virtual QString SeparadorDetalhamentos() const;
    virtual QString TextoCodigoProduto(const std::string& cEAN, const std::string& cProd) const;
    virtual QString TextoNomeEmitente(const std::string& xNome, const std::string& xFant) const;
    virtual QString TextoUnidades(const std::string& primeira, const std::string& segunda) const;
    virtual QString TextoQuantidades(const nfe::Decimal& primeira, const nfe::Decimal& segunda) const;
    virtual QString TextoValoresUnitarios(const nfe::Decimal& primeiro, const nfe::Decimal& segundo) const;
    virtual QString TextoInfAdFisco(const nfe::TNFe& nfe) const;
    virtual QString TextoCNPJCPF(const std::string& documento) const;
    virtual QString TextoInfAdProd(const nfe::TNFe& nfe, int item) const;
    virtual QString TextoPedido(const nfe::TNFe& nfe, int item) const;
    virtual QString TextoInfCpl(const nfe::TNFe& nfe) const;
    virtual QString TextoObsCont(const nfe::TNFe& nfe) const;
    virtual QString TextoObsFisco(const nfe::TNFe& nfe) const;
    virtual QString TextoProcRef(const nfe::TNFe& nfe) const;
    virtual QString TextoValorTotalItem(const nfe::Decimal& vProd, const nfe::Decimal& vDesc) const;
    virtual QString TextoCSTCSOSN(nfe::TCRT crt, TpcnCSOSNIcms csosn, TpcnCSTIcms cst) const;
    virtual QString TextoTributosItem(const nfe::Decimal& valor) const;

    // The linked component's line separator ("|" without one): where a free text means a break.
    QString QuebraDeLinha() const;
    nfe::Decimal ValorLiquidoItem(const nfe::TNFe& nfe, int item, int parcelas) const;
    nfe::Decimal DescontoItem(const nfe::TNFe& nfe, int item) const;
    nfe::Decimal DescontoTotal(const nfe::TNFe& nfe) const;
    QString DescricaoProduto(const nfe::TNFe& nfe, int item) const;

    // A decimal of the model as the exact text the number formats take; money with two decimals.
    static QString Numero(const nfe::Decimal& valor);
    static QString Dinheiro(const nfe::Decimal& valor);
    // A number with a count of decimals, grouped in thousands ("1.234,567").
    static QString Decimais(const nfe::Decimal& valor, int casas);
    // The error of an operation a printout does not implement.
    [[noreturn]] void NaoImplementado(const char* operacao) const;

private:
    friend class TZEDiNFe;
    TZEDiNFe* componente_ = nullptr;
    TpcnTipoImpressao tipoDANFE_ = tiRetrato;
};
