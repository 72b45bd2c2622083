#pragma once

#include "tef/engine/tef_banese.h"
#include "tef/engine/tef_biblioteca.h"

// The D-TEF pending copy: the lines the gateway built out of the receipt and the library's log.
class TZEDiTEFDRespCliDTEF : public TZEDiTEFDResp
{
public:
    bool TransacaoAprovada() const override { return true; }
    void ConteudoToProperty() override;
    std::unique_ptr<TZEDiTEFResp> Clonar() const override
    {
        return std::make_unique<TZEDiTEFDRespCliDTEF>(*this);
    }
};

// TZEDiTEFDCliDTEF "CliDTEF": the D-TEF client library in the process. Each operation calls the
// library function of a transaction kind; the library runs its own dialogue and leaves a receipt
// file (<ArqResp folder><control number>.<terminal>) and a log of the last transaction, from
// which the response is built.
class TZEDiTEFDCliDTEF : public TZEDiTEFDClassProgramaProprio
{
public:
    explicit TZEDiTEFDCliDTEF(TZEDiTEFD& dono);

    static const QStringList& NomesFuncoes();
    static QString NomeBiblioteca() { return "DPOSDRV.DLL"; }
    // Folder of the client library; empty: the system's search path.
    QString PastaBiblioteca;
    // The folder where the library leaves its receipts (the maker calls it the answer file; it
    // is kept apart from the base's answer file, which the settling of pending answers reads).
    QString PastaCupons;
    QString NumeroTerminal;

    std::function<void(const QString& titulo, const QStringList& opcoes, int& item, bool& voltarMenu)>
        OnExibeMenu;
    // The card kind of a payment (asked with -1, a number above 0 expected) and the confirmation
    // function at finalisation (asked with 0).
    std::function<void(int& item)> OnObtemInformacao;

    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    bool ADM() override;
    bool CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int moeda) override;
    // A cheque: the library's cheque function, as a card payment; the cheque's data are not sent.
    bool CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
             const TZEDiTEFDCheque& cheque) override;
    void CNF(const QString& rede, const QString& nsu, const QString& finalizacao,
             const QString& documentoVinculado) override;
    bool CNC(const QString& rede, const QString& nsu, const QDateTime& dataHora, double valor,
             const QString& codigoAutorizacao) override;
    void NCN(const QString& rede, const QString& nsu, const QString& finalizacao, double valor,
             const QString& documentoVinculado) override;

    int TransacaoDPOS(int tipo, const QString& header, double valor, const QString& documento);
    void FinalizacaoDPOS(const QString& rede, bool confirma, const QString& nsu, const QString& documento);
    // The receipt and the library's two logs turned into response lines.
    TZEDiTEFArquivo MontarRespostaDTEF(const QString& controle, const QStringList& lista);

protected:
    std::unique_ptr<TZEDiTEFDResp> NovaRespostaPendente() const override
    {
        return std::make_unique<TZEDiTEFDRespCliDTEF>();
    }

private:
    int EscolherFuncaoAdministrativa();
    QString LogUltimaTransacao(bool estendido);

    BibliotecaClienteTef biblioteca_;
    QString documentosFinalizados_;
};
