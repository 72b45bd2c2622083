#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <stdexcept>

// The government pharmacy programme's authorisation service ("Farmácia Popular"): SOAP 1.1 in
// RPC style with SOAP encoding over HTTPS. Each operation takes its message as `in0` and the
// credentials as `in1`. The hosts and the target namespace are the installation's network
// services (servicos.ini, [farmaciapopular]), since the programme publishes them.

// One medicine of a transaction. Every message that carries medicines sends all their fields, in
// this (alphabetical) order, as the service declares them; those the system does not use go
// empty or 0.
struct MedicamentoDTO
{
    QString coCodigoBarra;
    QString dsUnidApresentacao;
    QString inAutorizacaoEstorno;
    QString inAutorizacaoMedicamento;
    double qtAutorizada = 0;
    double qtDevolvida = 0;
    double qtEstornada = 0;
    double qtPrescrita = 0;
    double qtSolicitada = 0;
    QString statusTransacao;
    double vlPrecoSubsidiadoMS = 0;
    double vlPrecoSubsidiadoPaciente = 0;
    double vlPrecoSubsidiadoPacientePosEstorno = 0;
    double vlPrecoVenda = 0;
    double vlrSubsidiadoMSPosEstorno = 0;
    double vlrTotalVendaPosEstorno = 0;
};

// The credentials of every call (UsuarioFarmaciaDTO). Never written to a log.
struct UsuarioFarmaciaDTO
{
    QString senhaFarmacia;
    QString senhaVendedor;
    QString usuarioFarmacia;
    QString usuarioVendedor;
};

struct SolicitacaoDTO
{
    QList<MedicamentoDTO> arrMedicamentoDTO;
    QString coSolicitacaoFarmacia;
    QString dnaEstacao;
    QDateTime dtEmissaoReceita;
    QString nuCnpj, nuCpf, nuCrm, sgUfCrm;
};

struct ConfirmacaoDTO
{
    QString coSolicitacaoFarmacia;
    QString descMensagem;
    QString nuAutorizacao;
    QString nuCupomFiscal;
};

struct RecebimentoDTO
{
    QList<MedicamentoDTO> arrMedicamentoDTO;
    QString nuAutorizacao;
    QString nuCupomFiscal;
};

struct EstornoDTO
{
    QList<MedicamentoDTO> arrMedicamentoDTO;
    QString nuAutorizacao;
    QString nuCnpj;
};

// What the system reads of any of the replies; fields a reply lacks stay empty or 0.
struct RespostaFarmacia
{
    QString codigo;   // inAutorizacaoSolicitacao, or codigoRetorno of the receipt confirmation
    QString mensagem; // descMensagemErro, or mensagemRetorno
    QString nuAutorizacao;
    QString status; // statusConfirmacao, statusRecebimento, or inSituacaoEstorno
    QString cupomVinculado;
    QString nuEstorno;
    QList<MedicamentoDTO> arrMedicamentoDTO;
};

// A transport failure or a SOAP fault, with its text.
struct FalhaServicoFarmacia : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class ServicoSolicitacaoWS
{
public:
    // `endereco`: the service address (…/farmaciapopular-autorizador/services/ServicoSolicitacaoWS).
    ServicoSolicitacaoWS(QString endereco, QString espacoNomes);

    RespostaFarmacia executarSolicitacao(const SolicitacaoDTO& in0, const UsuarioFarmaciaDTO& in1) const;
    RespostaFarmacia confirmarAutorizacao(const ConfirmacaoDTO& in0, const UsuarioFarmaciaDTO& in1) const;
    RespostaFarmacia confirmarRecebimento(const RecebimentoDTO& in0, const UsuarioFarmaciaDTO& in1) const;
    RespostaFarmacia executarEstorno(const EstornoDTO& in0, const UsuarioFarmaciaDTO& in1) const;

    // The request envelopes, as sent.
    QByteArray envelope(const SolicitacaoDTO& in0, const UsuarioFarmaciaDTO& in1) const;
    QByteArray envelope(const ConfirmacaoDTO& in0, const UsuarioFarmaciaDTO& in1) const;
    QByteArray envelope(const RecebimentoDTO& in0, const UsuarioFarmaciaDTO& in1) const;
    QByteArray envelope(const EstornoDTO& in0, const UsuarioFarmaciaDTO& in1) const;
    // Reads a reply envelope (multi-reference values resolved); a fault raises.
    static RespostaFarmacia lerResposta(const QByteArray& xml);

private:
    RespostaFarmacia chamar(const QByteArray& corpo) const;
    QString endereco_;
    QString ns_;
};

// The service of the settings: the production or the test address by the company's environment
// ("homologação", trimmed and compared with only its ASCII letters lower-cased, selects the test
// one).
ServicoSolicitacaoWS ObterServicoSolicitacaoWS(const QString& ambiente);
