#pragma once

#include "tef/engine/tef_gerenciador.h"

#include <functional>

// The pending copies of Banese payments (TZEDiTEFDRespBanese), read from the lines the gateway
// builds out of the program's one-line answer.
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
};

// The Banese gateway (TZEDiTEFDBanese): the program runs by itself and takes one-line requests;
// its answer's first line carries the return code and the message or the receipt.
class TZEDiTEFDBanese : public TZEDiTEFDClass
{
public:
    explicit TZEDiTEFDBanese(TZEDiTEFD& dono);

    QString BaneseArqTemp = "/bcard/req/pergunta.tmp";
    QString BaneseArqReq = "/bcard/req/pergunta.txt";
    QString BaneseArqSTS = "/bcard/resp/status.txt";
    QString BaneseArqResp = "/bcard/resp/resposta.txt";
    QString ArqRespBkp = "/bcard/resposta.txt";
    QString ArqRespMovBkp = "/bcard/copiamovimento.txt";
    // The administrative function: 1 reprint, 2 cancellation, 3 closing.
    std::function<void(int& item)> OnObtemInformacao;

    // The request line of a function (0 payment, 2 cancellation, 3 closing).
    static QString LinhaRequisicao(int funcao, double valor);
    // The receipt segments of an answer's first line.
    static QStringList SegmentosComprovante(const QString& primeiraLinha);

    void AtivarGP() override;
    void VerificaAtivo() override {}
    bool ADM() override;
    bool CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int moeda) override;
    bool CNC(const QString&, const QString&, const QDateTime&, double, const QString&) override
    {
        return true;
    }
    void NCN(const QString&, const QString&, const QString&, double, const QString&) override {}
    void CNF(const QString&, const QString&, const QString&, const QString&) override;

protected:
    bool ProcessarRespostaPagamento(const QString& indiceECF, double valor) override;
    bool TrocaArquivos() const override { return false; }

private:
    bool TransacaoBanese(const QString& header, const QString& documento, double valor);
    bool EnviarRequisicaoBanese(int funcao, double valor);
    bool AguardarRespostaBanese(int funcao);
    void ImprimirListaBanese(const QStringList& linhas);
    static QStringList LerLinhas(const QString& arquivo);
    static void GravarLinhas(const QString& arquivo, const QStringList& linhas);
};
