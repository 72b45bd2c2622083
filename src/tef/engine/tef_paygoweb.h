#pragma once

#include "tef/engine/tef_gerenciador.h"
#include "tef/engine/tef_pgweb_api.h"

// The PayGo Web answer: the library's results as lines of the PWINFO code (sequence 0) and the
// extension lines, turned into the response fields (receipts, instalments, the network's data
// from the PayGo network table for the card group of the fiscal documents).
class TZEDiTEFDRespPayGoWeb : public TZEDiTEFDResp
{
public:
    void ConteudoToProperty() override;
    std::unique_ptr<TZEDiTEFResp> Clonar() const override
    {
        return std::make_unique<TZEDiTEFDRespPayGoWeb>(*this);
    }
};

// TZEDiTEFDPayGoWeb "PayGoWeb": every operation a transaction of the PayGo Web client library,
// loaded in the process; no gateway program and no exchange file. Confirmation and undo go
// straight to the library; approved payments keep their backup copy until settled, and the
// start-up settles what an earlier run left.
class TZEDiTEFDPayGoWeb : public TZEDiTEFDClass
{
public:
    explicit TZEDiTEFDPayGoWeb(TZEDiTEFD& dono);

    TZEDiTEFPGWebAPI& API() { return api_; }

    std::uint8_t OperacaoATV = 0, OperacaoADM = 32, OperacaoCRT = 33, OperacaoCHQ = 36, OperacaoCNC = 34,
                 OperacaoPRE = 35;
    // Decides how a pending transaction is settled (a PWCNF status; 0 leaves it unsettled).
    std::function<void(std::uint32_t& status, const QString& mensagem, TZEDiTEFDResp& resp)>
        OnAvaliarTransacaoPendente;

    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    void VerificaAtivo() override {}
    void VerificarTransacoesPendentesClass(bool verificarCupom) override;
    void ATV() override;
    bool ADM() override;
    bool CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int moeda) override;
    bool PRE(double valor, const QString& documentoVinculado, int moeda) override;
    // The cheque's data are not sent: the library asks for what it needs.
    bool CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
             const TZEDiTEFDCheque& cheque = {}) override;
    void CNF() override;
    void CNF(const QString& rede, const QString& nsu, const QString& finalizacao,
             const QString& documentoVinculado) override;
    void NCN() override;
    void NCN(const QString& rede, const QString& nsu, const QString& finalizacao, double valor,
             const QString& documentoVinculado) override;
    bool CNC() override;
    bool CNC(const QString& rede, const QString& nsu, const QDateTime& dataHora, double valor,
             const QString& codigoAutorizacao) override;
    // A customer datum typed on the PIN-pad: "F" CPF, "J" CNPJ, "X" telephone, or the PWDPIN
    // prompt's number. False when the customer cancelled or the time ran out.
    bool CDP(const QString& entidadeCliente, QString& resposta) override;
    void ExibirMensagemPinPad(const QString& mensagem) override;

protected:
    void LerRespostaRequisicao() override {}
    void FinalizarResposta(bool) override {}
    bool TrocaArquivos() const override { return false; }

private:
    void FazerRequisicao(std::uint8_t operacao, const QString& header, double valor,
                         QString documentoVinculado, int moeda, const QStringList& parametros = {});
    bool ExecutarRequisicao();
    bool ExecutarPagamento(std::uint8_t operacao, const QString& header, double valor,
                           const QString& indiceECF, const QString& documentoVinculado, int moeda);
    void TratarTransacaoPendente(std::uint32_t& status, const QString& extRef, const QString& authSyst);
    void Confirmar(std::uint32_t status, const QString& rede, const QString& nsu, const QString& finalizacao);

    TZEDiTEFPGWebAPI api_;
};

// A full card number as the answer keeps it: its first six and last four digits.
QString CartaoTruncadoPGWeb(const QString& numero);
// An amount in cents as the library takes it: two decimals first, then the whole cents.
QString CentavosPGWeb(double valor);
