#pragma once

#include "boleto/engine/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The title model of the older per-bank boleto family: a title with its beneficiary, payer,
// addresses, accounts and bank reference, and the file holder the bank operations read and fill.
// The family shares no model with the engine; its names live in this namespace so the engine's
// enumerators of the same names stay apart.
namespace boleto::legado {

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutNN { lnN11, lnN16, lnN17, lnC7_N10, lnC4_N7, lnC6_N5 };
enum TLayoutArquivo : quint8 { laCNAB240 = 0, laCNAB400 = 1, laInvalido = 2 };

enum TEspecieDocumento {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant
};

enum TTipoOcorrencia {
    // Commands of a remittance.
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    // Occurrences of a return.
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

struct TrlEndereco
{
    QString Rua, Numero, Complemento, Bairro, Cidade;
    QString Estado; // at most 2 characters
    QString CEP;    // at most 8 characters
    QString EMail;

    void CopiarDe(const TrlEndereco& outro) { *this = outro; }
};

// The bank reference of an account: the code is kept as three digits, "000" as empty.
class TRLBanco
{
public:
    const QString& Codigo() const { return codigo_; }
    void SetCodigo(const QString& codigo);
    // Módulo 11 of the code (weights 2 to 9); empty without a code.
    QString Digito() const;
    // The bank's name from the family's registry; also sets ImagemBanco. A code without a bank
    // class is refused ("O banco %s não está disponível").
    QString Nome();
    quint8 ImagemBanco() const { return imagem_; }

    void CopiarDe(const TRLBanco& outro) { *this = outro; }

private:
    QString codigo_;
    quint8 imagem_ = 0;
};

struct TRLContaBancaria
{
    TRLBanco Banco;
    QString CodigoAgencia, DigitoAgencia, NumeroConta, DigitoConta, Convenio, Tipo, NomeCliente;

    void CopiarDe(const TRLContaBancaria& outra) { *this = outra; }
};

struct TrlPessoa
{
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC, Nome, SacadorAvalista, SacadorNovo;
    TrlEndereco Endereco;
    TRLContaBancaria ContaBancaria;

    void CopiarDe(const TrlPessoa& outra) { *this = outra; }
};

struct TrlCedente : TrlPessoa
{
    QString CodigoCedente, DigitoCodigoCedente;

    void CopiarDe(const TrlCedente& outro) { *this = outro; }
};

// One title. Its beneficiary, payer and instruction lines are its own values, so a copy is a
// whole copy; ImagemEmpresa is only a reference to the caller's logo control.
class TRLBTitulo
{
public:
    bool PrintDialog = true;
    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString DescricaoOcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString DescricaoMotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    TrlCedente Cedente;
    TrlPessoa Sacado;
    QString SeuNumero, NossoNumero;
    // The document value already written as text, for layouts that take it as given.
    QString ValorDocumentoNivaro;
    QString NumeroDocumento, AceiteNovo, NivaroSacador, NivaroDiasProtesto, Cip, Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    QDate DataProcessamento, DataDocumento, DataVencimento;
    QString Referencia;
    QDate DataOcorrencia, DataCredito, DataAbatimento, DataDesconto, DataMoraJuros, DataProtesto, DataBaixa;
    Decimal ValorDocumento, ValorDespesaCobranca, ValorAbatimento, ValorDesconto, PercentualMoraJuros,
        ValorMoraJuros, ValorMulta, PercentualMulta, ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    TLayoutNN LayoutNN = lnN11;
    QPointer<QObject> ImagemEmpresa;
    QString Versao = QStringLiteral("1.1.1");

    // The check digit of the nosso número by the bank of the beneficiary's account, through the
    // family's registry.
    QString DigitoNossoNumero() const;
    void CopiarDe(const TRLBTitulo& outro) { *this = outro; }
};

class TListaTitulos;
// The title at the index; an index outside the list is refused with a message.
TRLBTitulo& TituloDaLista(const TListaTitulos& lista, int indice);

// An owning list of titles; a title keeps its address while the list grows.
class TListaTitulos
{
public:
    int Count() const { return int(titulos_.size()); }
    bool isEmpty() const { return titulos_.empty(); }
    void Clear() { titulos_.clear(); }
    TRLBTitulo& Adicionar(std::unique_ptr<TRLBTitulo> titulo);
    TRLBTitulo& operator[](int indice) const;

private:
    friend TRLBTitulo& TituloDaLista(const TListaTitulos& lista, int indice);
    std::vector<std::unique_ptr<TRLBTitulo>> titulos_;
};

// Appends a new title made equal to the given one; the list owns it.
TRLBTitulo& AdicionarCopiaTitulo(TListaTitulos& lista, const TRLBTitulo& titulo);

// The remittance or return file as the bank operations see it: the writers read it, the readers
// set its layout, number and date and fill its titles.
struct TRLBArquivoCobranca
{
    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo Layout = laCNAB240;
    // 2 marks a test file.
    quint8 TipoArquivo = 0;
    TListaTitulos Titulos;
};

} // namespace boleto::legado
