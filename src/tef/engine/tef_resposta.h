#pragma once

#include "core/business/dinheiro.h"
#include "tef/engine/tef_arquivo.h"
#include "tef/engine/tef_tipos.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <memory>
#include <vector>

// The request a gateway is building: every field written into its lines as it is set.
class TZEDiTEFDReq
{
public:
    TZEDiTEFArquivo Conteudo;

    QString Header;
    int ID = 0;
    QString DocumentoVinculado;
    double ValorTotal = 0;
    int Moeda = 0;
    QString CMC7;
    QChar TipoPessoa = 'F';
    QString DocumentoPessoa;
    QDate DataCheque;
    QString Rede;
    QString NSU;
    QString CodigoAutorizacaoTransacao;
    QDateTime DataHoraTransacaoComprovante;
    QString Finalizacao;
    QString Banco, Agencia, AgenciaDC, Conta, ContaDC, Cheque, ChequeDC;

    void Clear();
    void SetHeader(const QString& v);
    void SetID(int v);
    void SetDocumentoVinculado(const QString& v); // digits only
    void SetValorTotal(double v);
    void SetMoeda(int v);
    void SetCMC7(const QString& v);
    void SetTipoPessoa(QChar v);
    void SetDocumentoPessoa(const QString& v);
    void SetDataCheque(const QDate& v);
    void SetRede(const QString& v);
    void SetNSU(const QString& v);
    void SetCodigoAutorizacaoTransacao(const QString& v);
    void SetDataHoraTransacaoComprovante(const QDateTime& v);
    void SetFinalizacao(const QString& v);
    // The cheque's bank, branch, account and number with their check digits (033-000 .. 039-000).
    void SetDadosBancarios(const QString& banco, const QString& agencia, const QString& agenciaDC,
                           const QString& conta, const QString& contaDC, const QString& cheque,
                           const QString& chequeDC);
    void GravaInformacao(quint16 identificacao, quint16 sequencia, const QString& valor)
    {
        Conteudo.GravaInformacao(identificacao, sequencia, valor);
    }
};

struct TZEDiTEFRespParcela
{
    QDate Vencimento;
    double Valor = 0;
    QString NSUParcela;
};

// The card data the NFC-e and SAT card group needs.
struct TZEDiTEFRespNFCeSAT
{
    QString CodCredenciadora, Autorizacao, Bandeira, CNPJCredenciadora, DonoCartao, DataExpiracao,
        UltimosQuatroDigitos, TextoCartao1, TextoCartao2;
};

// One banking-agent payment item (bills paid at the cash desk through the card gateway): two
// amounts and two dates, three texts, a number and two more amounts, in the gateway's order.
struct TZEDiTEFRespCB
{
    double ValorDocumento = 0;
    QDate DataVencimento;
    QDate DataPagamento;
    double ValorPago = 0;
    QString Texto1, Texto2, Texto3;
    int Codigo = 0;
    double ValorAcrescimo = 0;
    double ValorDesconto = 0;
};

struct TZEDiTEFRespListaCB
{
    std::vector<TZEDiTEFRespCB> Itens;
    double TotalTitulos = 0;
    double TotalNaoPago = 0;
};

enum TZEDiTEFParceladoPor { pcNenhum, pcModo1, pcModo2 };
enum TZEDiTEFTipoOperacao { opOutras, opAvista, opParcelado, opPreDatado };

// One answer of a gateway. Every gateway fills this same record; its lines (Conteudo) keep
// everything, so a response can be saved and loaded again in the exchange format.
class TZEDiTEFResp
{
public:
    virtual ~TZEDiTEFResp() = default;

    TZEDiTEFArquivo Conteudo;

    QString Agencia, AgenciaDC, Autenticacao, ArqBackup, ArqRespPendente;
    bool ViaClienteReduzida = false;
    QString Banco, Cheque, ChequeDC, CMC7;
    bool CNFEnviado = false;
    QString CodigoAutorizacaoTransacao, DadoAdicional1, Conta, ContaDC;
    QDate DataCheque;
    QDateTime DataHoraTransacaoCancelada, DataHoraTransacaoComprovante, DataHoraTransacaoHost,
        DataHoraTransacaoLocal;
    QDate DataPreDatado;
    QString DocumentoPessoa, Finalizacao, Header;
    int ID = 0;
    int Moeda = 0;
    QString NomeAdministradora, NSU, NSUTransacaoCancelada;
    qint64 NumeroLoteTransacao = 0;
    int QtdLinhasComprovante = 0;
    int QtdParcelas = 0;
    QString Rede, StatusTransacao, TextoEspecialCliente, TextoEspecialOperador;
    QChar TipoPessoa = ' ';
    int TipoTransacao = 0;
    QString Trailer, BIN, CartaoMascarado;
    double ValorTotal = 0, ValorOriginal = 0, Saque = 0, Desconto = 0;
    QString DocumentoVinculado;
    int TipoParcelamento = 0;
    std::vector<TZEDiTEFRespParcela> Parcelas;
    QStringList ImagemComprovante1aVia, ImagemComprovante2aVia;
    QString Instituicao, CodigoBandeira;
    bool Debito = false, Credito = false;
    TZEDiTEFParceladoPor ParceladoPor = pcNenhum;
    TZEDiTEFTipoOperacao TipoOperacao = opOutras;
    TZEDiTEFRespNFCeSAT NFCeSAT;
    int CodigoAdicional1 = 0, CodigoAdicional2 = 0;
    QString TextoAdicional1, TextoAdicional2;
    bool Confirmar = false;
    bool Sucesso = false;
    // Filled by the library gateways (PayGo, CliSiTef, CliDTEF) from their own codes.
    QString CodigoRedeAutorizada, NSUAdicional;
    QString ModalidadePagto, ModalidadePagtoExtenso, ModalidadePagtoDescrita;
    QString TextoAdicional3, TextoAdicional4, TextoAdicional5, TextoAdicional6, TextoAdicional7;
    QString DadoAdicional2, DadoAdicional3;
    double TaxaServico = 0, ValorEntrada = 0, ValorAdicional = 0;
    QDate DataEntrada, DataAdicional;
    bool Voucher = false, IndicadorModoEntrada = false;
    TZEDiTEFRespListaCB CorrespBancarios;

    virtual bool TransacaoAprovada() const { return Sucesso; }
    virtual void ConteudoToProperty() {}
    virtual void Clear();
    virtual std::unique_ptr<TZEDiTEFResp> Clonar() const = 0;
    void Assign(const TZEDiTEFResp& origem);

    void LeArquivo(const QString& arquivo);
    void SetCNFEnviado(bool valor);
    void AtribuirCartaoMascarado(const QString& texto);
    // An approval held for a sale not yet recorded (line 899-106, "S"): kept in the backup so
    // that a start after the program stopped knows the sale never posted and undoes the card,
    // whatever the gateway otherwise does with what it finds pending.
    bool AprovacaoRetida() const;
    void SetAprovacaoRetida(bool valor);
    // Confirmed to its gateway once its document was closed, before its receipts were printed
    // (line 899-107, "S"): the sale stands with this charge. A start after a stop while the
    // receipts printed settles it as confirmed, never undoing or cancelling it.
    bool ConfirmadaNoFechamento() const;
    void SetConfirmadaNoFechamento(bool valor);

protected:
    virtual bool ConteudoToPropertyExtra(const TZEDiTEFLinha& linha);
};

// A response of the gateways the component drives: which gateway, the payment index and
// order in the document.
class TZEDiTEFDResp : public TZEDiTEFResp
{
public:
    TZEDiTEFDTipo TipoGP = gpNenhum;
    int OrdemPagamento = 0;
    QString IndiceFPG_ECF;

    void Clear() override;
    std::unique_ptr<TZEDiTEFResp> Clonar() const override { return std::make_unique<TZEDiTEFDResp>(*this); }
    void SetIndiceFPG_ECF(const QString& valor);
    void SetOrdemPagamento(int valor);

protected:
    bool ConteudoToPropertyExtra(const TZEDiTEFLinha& linha) override;
};

// The answer file of the file-exchange gateways, read field by field.
class TZEDiTEFDRespTXT : public TZEDiTEFDResp
{
public:
    bool TransacaoAprovada() const override;
    void ConteudoToProperty() override;
    std::unique_ptr<TZEDiTEFResp> Clonar() const override
    {
        return std::make_unique<TZEDiTEFDRespTXT>(*this);
    }
};

// The approved answers not yet settled, and what is left to pay of the document.
class TZEDiTEFDRespostasPendentes
{
public:
    double SaldoAPagar = 0;

    void Add(std::unique_ptr<TZEDiTEFDResp> resp) { itens_.push_back(std::move(resp)); }
    int Count() const { return int(itens_.size()); }
    TZEDiTEFDResp& operator[](int i) { return *itens_.at(size_t(i)); }
    const TZEDiTEFDResp& operator[](int i) const { return *itens_.at(size_t(i)); }
    void Clear() { itens_.clear(); }
    double TotalPago() const;
    double TotalDesconto() const;
    double SaldoRestante() const;

private:
    std::vector<std::unique_ptr<TZEDiTEFDResp>> itens_;
};

// One leading and one trailing double quote removed, when present (a receipt line's value).
QString TirarAspasTef(QString texto);

// A text split at its line breaks (CR LF, CR or LF), without the empty line after a last break.
QStringList LinhasTextoTef(const QString& texto);

// A count of numbered lines (receipt lines, instalments) as an answer gives it. A line's
// sequence has three digits, so no answer numbers more than 999 lines of one field: a larger
// count is taken as 999 instead of being walked to its end (a broken answer saying 2147483647
// held the till, and one past the 32-bit range was read as another small count).
constexpr int MaxSequenciaTef = 999;
int QuantidadeLinhasTef(qint64 quantidade);

// Half to even, to the cent: the rounding of every amount of the card engine. The double form
// takes the amount to the nearest millionth first, so 1,015 held as 1,01499999... is the half it
// was typed as.
Dinheiro ArredondarCentavos(Dinheiro valor);
double ArredondarCentavos(double valor);
// One of n instalments of a total: total ÷ n to the cent, halves to even, worked out exactly.
Dinheiro ParteParcelaTef(Dinheiro total, int n);

// Card numbers and expiry dates never reach a log: digit runs as long as a card number keep
// their first six and last four digits, the expiry line (300-001) and track lines lose their
// value.
QString MascararDadosCartao(const QString& texto);
