#pragma once

#include "boleto/engine/decimal.h"
#include "boleto/engine/retorno_ws.h"
#include "boleto/engine/tipo_ocorrencia.h"
#include "boleto/engine/tipos.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TZEDiBoleto;
class TZEDiTitulo;

using boleto::Decimal;

// The remittance command of a title, or after a return read, what the bank reported.
class TZEDiOcorrencia
{
public:
    explicit TZEDiOcorrencia(TZEDiTitulo* titulo) : ZEDiTitulo(titulo) {}
    TZEDiTipoOcorrencia Tipo = toRemessaRegistrar;
    TZEDiTitulo* ZEDiTitulo;
    // With the "alter other data" command, which of the title's data changed: a bank's own kinds,
    // whose codes and texts its tables give.
    quint8 Complemento = 0;
    // The current bank's code and text of the type.
    QString CodigoBanco() const;
    QString Descricao() const;
};

struct TZEDiSacadoAvalista
{
    TZEDiPessoa Pessoa = pFisica;
    QString NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP;
};

struct TZEDiSacado
{
    TZEDiSacadoAvalista SacadoAvalista;
    TZEDiPessoa Pessoa = pFisica;
    QString NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone;
    // A short text for the payer some layouts carry beside the address.
    QString Mensagem;
    QString Avalista() const { return SacadoAvalista.NomeAvalista; }
};

struct TZEDiTituloLiquidacao
{
    int Banco = 0;
    QString Agencia, Origem, FormaPagto;
};

struct TZEDiDadosNFe
{
    QString ChaveNFe{};
    QDate EmissaoNFe{};
    QString NumNFe{};
    Decimal ValorNFe{};
};

// The PIX code of a title: copy-and-paste text, location and transaction id.
struct TZEDiBoletoPIXQRCode
{
    QString Emv, Url, TxId;
    // Fills the record with a dynamic PIX code of the beneficiary of the title's boleto.
    void PIXQRCodeDinamico(const QString& url, const QString& txId, const TZEDiTitulo& titulo);
};

// One boleto: payer, document, due date, amounts and the rules of interest, fine, discount,
// protest and negativation; after a return read, what the bank said of it. Created only by the
// boleto component (CriarTituloNaLista), which owns it.
class TZEDiTitulo
{
public:
    explicit TZEDiTitulo(TZEDiBoleto* boleto);

    QString Instrucao1, Instrucao2, Instrucao3;
    QString LocalPagamento;
    TZEDiOcorrencia OcorrenciaOriginal{this};
    TZEDiTipoDesconto TipoDesconto = 0, TipoDesconto2 = 0, TipoDesconto3 = 0;
    Decimal PercentualMulta;
    bool MultaValorFixo = false;
    QString SeuNumero;
    TZEDiTipoDiasInstrucao TipoDiasProtesto = diCorridos;
    TZEDiTipoDiasInstrucao TipoDiasNegativacao = diCorridos;
    TZEDiTipoImpressao TipoImpressao = tiNormal;
    // The messages go on the slip the bank prints (not only in its records).
    bool TipoImpressaoMensagem = false;
    QDate DataDocumento;
    QString NumeroDocumento;
    QString EspecieDoc = QStringLiteral("DM");
    TZEDiAceiteTitulo Aceite = atNao;
    QDateTime DataProcessamento;
    QString NossoNumeroCorrespondente;
    QString UsoBanco;
    QString EspecieMod;
    QStringList Mensagem;
    // The lines the remittance's message record sends to the bank, apart from those printed on the
    // slip; the banks whose record reads them say whether Mensagem stands in when they are empty.
    QStringList MensagemRemessa;
    QStringList Informativo;
    TZEDiSacado Sacado;
    TZEDiTituloLiquidacao Liquidacao;
    QStringList Detalhamento;
    bool Verso = false;
    QString ArquivoLogoEmpresa;
    QString Competencia;
    QStringList MotivoRejeicaoComando;
    QStringList DescricaoMotivoRejeicaoComando;
    QDate DataOcorrencia, DataCredito, DataAbatimento;
    QDate DataDesconto, DataDesconto2, DataDesconto3;
    QDate DataMoraJuros, DataMulta;
    int DiasDeProtesto = 0;
    QDate DataNegativacao;
    int DiasDeNegativacao = 0;
    QDate DataBaixa, DataLimitePagto;
    Decimal ValorDespesaCobranca, ValorAbatimento;
    Decimal ValorDesconto, ValorDesconto2, ValorDesconto3;
    // The discount granted for each day paid before the due date.
    Decimal ValorDescontoAntDia;
    // An amount some layouts carry beside the document value.
    Decimal ValorComplementar;
    Decimal ValorMoraJuros;
    Decimal ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos, ValorRecebido;
    TZEDiBoleto* ZEDiBoleto;
    QString CodigoLiquidacao, CodigoLiquidacaoDescricao;
    TZEDiResponEnvio ResponEnvio = reBanco;
    TZEDiCodigoNegativacao CodigoNegativacao = cnNenhum;
    bool IndicadorAdicional = false;
    TZEDiCodigoJuros CodigoMoraJuros = cjValorDia;
    TZEDiCodigoMulta CodigoMulta = cmValorFixo;
    QString CodigoGeracao = QStringLiteral("2");
    Decimal ValorPago;
    TZEDiCaracTitulo CaracTitulo = tcSimples;
    std::vector<TZEDiDadosNFe> ListaDadosNFe;
    TZEDiTipoPagamento TipoPagamento = 0;
    int QtdePagamentoParcial = 0, QtdeParcelasPagamento = 0;
    Decimal ValorMinPagamento, ValorMaxPagamento;
    Decimal PercentualMinPagamento, PercentualMaxPagamento;
    TZEDiBoletoRetornoWS RetornoWeb;
    QString ComplementoInstrucao;

    // The properties read and written through their rules.
    QString NossoNumero() const;
    void SetNossoNumero(const QString& valor);
    const QString& Carteira() const { return carteira_; }
    void SetCarteira(const QString& valor);
    const QString& CodigoMora() const { return codigoMora_; }
    void SetCodigoMora(const QString& valor);
    const QDate& Vencimento() const { return vencimento_; }
    void SetVencimento(const QDate& valor);
    const QDate& DataProtesto() const { return dataProtesto_; }
    void SetDataProtesto(const QDate& valor);
    int Parcela() const { return parcela_; }
    void SetParcela(int valor);
    int TotalParcelas() const { return totalParcelas_; }
    void SetTotalParcelas(int valor);
    Decimal ValorDocumento() const { return valorDocumento_; }
    void SetValorDocumento(Decimal valor);
    TZEDiBoletoPIXQRCode& QrCode();

    void AtualizarDiasProtesto();
    void AtualizarDiasNegativacao();

    // How messages name this title: its document number, else its own number, else its nosso
    // número.
    QString Identificacao() const;

    // The title's object, or the texts its records read most (payer, numbers, wallet, kind,
    // instructions), asked of the memory ahead of their reading: a file of thousands of titles
    // finds each one's lines far apart on the heap, and without this waits on them field by
    // field. Nothing of the title changes.
    void AnteciparObjeto() const;
    void AnteciparTextos() const;

private:
    mutable QString nossoNumero_;
    QString carteira_;
    QString codigoMora_;
    QDate vencimento_;
    QDate dataProtesto_;
    int parcela_ = 0;
    int totalParcelas_ = 0;
    Decimal valorDocumento_;
    TZEDiBoletoPIXQRCode qrCode_;
};
