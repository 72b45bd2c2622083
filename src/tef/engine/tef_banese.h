#pragma once

#include "tef/engine/tef_gerenciador.h"

#include <functional>

// The pending copies of the gateways whose program answers in its own way (Banese, TicketCar):
// the lines the gateway builds out of that answer (TZEDiTEFDRespBanese, TZEDiTEFDRespTicketCar;
// only Banese's carry instalments).
class TZEDiTEFDRespBanese : public TZEDiTEFDResp
{
public:
    bool TransacaoAprovada() const override { return true; }
    void ConteudoToProperty() override;
    std::unique_ptr<TZEDiTEFResp> Clonar() const override
    {
        return std::make_unique<TZEDiTEFDRespBanese>(*this);
    }

protected:
    bool ConteudoToPropertyExtra(const TZEDiTEFLinha& linha) override;
    bool lerParcelas_ = true;
};

class TZEDiTEFDRespTicketCar : public TZEDiTEFDRespBanese
{
public:
    TZEDiTEFDRespTicketCar() { lerParcelas_ = false; }
    std::unique_ptr<TZEDiTEFResp> Clonar() const override
    {
        return std::make_unique<TZEDiTEFDRespTicketCar>(*this);
    }
};

// What the gateways with an exchange of their own share: their four files, the response built
// from the receipt lines, the administrative list printed as a management report, and the
// payment kept pending.
class TZEDiTEFDClassProgramaProprio : public TZEDiTEFDClass
{
public:
    using TZEDiTEFDClass::TZEDiTEFDClass;

    QString ProprioArqTemp, ProprioArqReq, ProprioArqSTS, ProprioArqResp;

    void VerificaAtivo() override {}
    bool CNC(const QString&, const QString&, const QDateTime&, double, const QString&) override
    {
        return true;
    }
    void NCN(const QString&, const QString&, const QString&, double, const QString&) override {}
    bool DesfazPagamentos() const override { return false; }
    // No cheque and no pin-pad datum through these programs (a gateway that has them says so).
    bool CHQ(double, const QString&, const QString&, const TZEDiTEFDCheque&) override { return false; }
    bool CDP(const QString&, QString&) override { return false; }

protected:
    bool ProcessarRespostaPagamento(const QString& indiceECF, double valor) override;
    bool TrocaArquivos() const override { return false; }
    virtual std::unique_ptr<TZEDiTEFDResp> NovaRespostaPendente() const = 0;
    // The question after a printer error while the payment is registered.
    virtual QString PerguntaErroImpressao() const;
    // The response of a payment: the time, the receipt lines and the request's own data.
    void MontarRespostaPagamento(const QString& hora, const QStringList& comprovante, const QString& header,
                                 const QString& documento, double valor, bool comMensagemImpressao);
    // A management report of the lines; `mensagem` shows "IMPRIMINDO..." while it prints.
    void ImprimirLista(const QStringList& linhas, bool mensagem);
    void ApagarArquivosTroca();
    // Waits for a file through the component's waiting event; false when interrupted.
    bool Esperar(const QString& arquivo);
    // The file's lines as they stand, blank ones among them: a receipt keeps its layout, and the
    // first line of an answer is the file's first line.
    static QStringList LerLinhas(const QString& arquivo);
    static void GravarLinhas(const QString& arquivo, const QStringList& linhas);
    // The written request handed to the program under the name it reads; a request that could
    // not be renamed never reaches it, and says so.
    static void EntregarRequisicao(const QString& temporario, const QString& requisicao);
};

// The Banese gateway (TZEDiTEFDBanese): the program runs by itself and takes one-line requests;
// its answer's first line carries the return code and the message or the receipt.
class TZEDiTEFDBanese : public TZEDiTEFDClassProgramaProprio
{
public:
    explicit TZEDiTEFDBanese(TZEDiTEFD& dono);

    QString& BaneseArqTemp = ProprioArqTemp;
    QString& BaneseArqReq = ProprioArqReq;
    QString& BaneseArqSTS = ProprioArqSTS;
    QString& BaneseArqResp = ProprioArqResp;
    QString ArqRespBkp = "/bcard/resposta.txt";
    QString ArqRespMovBkp = "/bcard/copiamovimento.txt";
    // The administrative function: 1 reprint, 2 cancellation, 3 closing.
    std::function<void(int& item)> OnObtemInformacao;

    // The request line of a function (0 payment, 2 cancellation, 3 closing, other confirmation).
    static QString LinhaRequisicao(int funcao, double valor);
    // The receipt segments of an answer's first line.
    static QStringList SegmentosComprovante(const QString& primeiraLinha);

    void AtivarGP() override;
    bool ADM() override;
    bool CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int moeda) override;
    void CNF(const QString&, const QString&, const QString&, const QString&) override;

protected:
    std::unique_ptr<TZEDiTEFDResp> NovaRespostaPendente() const override
    {
        return std::make_unique<TZEDiTEFDRespBanese>();
    }

private:
    bool TransacaoBanese(const QString& header, const QString& documento, double valor);
    bool EnviarRequisicaoBanese(int funcao, double valor);
    bool AguardarRespostaBanese(int funcao);
};

// The sale item a TicketCar payment is for, as the cash desk tells it.
struct DadosVendaTicketCar
{
    int NumGNF = 0, NumCOO = 0, NumCNF = 0, CodProduto = 0, IndProdServ = 0, IndISS = 0, PosTotalizador = 0;
    QString CodTCS, DescricaoProduto;
    double QuantProduto = 0, VlrDesconto = 0, VlrUnitario = 0;
};

// The TicketCar gateway (TZEDiTEFDTicketCar): a request describing the sale item, the TCS program
// started for it, its status and answer files.
class TZEDiTEFDTicketCar : public TZEDiTEFDClassProgramaProprio
{
public:
    explicit TZEDiTEFDTicketCar(TZEDiTEFD& dono);

    int NumLoja = 0;
    int NumCaixa = 0;
    bool AtualizaPrecos = false;
    std::function<void(DadosVendaTicketCar& dados)> OnObtemDadosVenda;
    std::function<void(QStringList& lista)> OnObtemListaProdutos;

    // The request lines of a card payment.
    static QStringList LinhasCRT(const DadosVendaTicketCar& d, int numLoja, int numCaixa, double valor,
                                 int segundos);
    // The program's answer as the payment keeps it: the lines its response does not read have
    // their card data masked.
    static TZEDiTEFArquivo RespostaSemDadosCartao(const TZEDiTEFArquivo& resposta);

    void AtivarGP() override;
    bool ADM() override;
    bool CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int moeda) override;
    void CNF(const QString&, const QString&, const QString&, const QString&) override {}

protected:
    std::unique_ptr<TZEDiTEFDResp> NovaRespostaPendente() const override
    {
        return std::make_unique<TZEDiTEFDRespTicketCar>();
    }

private:
    bool TransacaoTicketCar(const QString& header, const QString& documento, double valor);
    bool EnviarRequisicaoTicketCar(const QString& header, double valor);
    bool AguardarRespostaTicketCar();

    TZEDiTEFArquivo status_, resposta_;
};
