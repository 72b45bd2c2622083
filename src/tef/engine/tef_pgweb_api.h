#pragma once

#include "tef/engine/tef_biblioteca.h"
#include "tef/engine/tef_erros.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

class EZEDiTEFPayGoWeb : public EZEDiTEFErro
{
    using EZEDiTEFErro::EZEDiTEFErro;
};

// Where the QR code of a payment is shown.
enum TZEDiTEFPGWebAPIExibicaoQRCode { qreNaoSuportado, qreAuto, qreExibirNoPinPad, qreExibirNoCheckOut };
// Who a message is for.
enum TZEDiTEFPGWebAPITerminalMensagem { tmTodas, tmOperador, tmCliente };
// What the PIN-pad is doing while the binding waits on it.
enum TZEDiTEFPGWebAPIOperacaoPinPad {
    ppGetCard,
    ppGetPIN,
    ppGetData,
    ppGoOnChip,
    ppFinishChip,
    ppConfirmData,
    ppGenericCMD,
    ppDataConfirmation,
    ppDisplay,
    ppGetUserData,
    ppWaitEvent,
    ppRemoveCard,
    ppGetPINBlock,
    ppTestKey,
    ppLerQRCode
};
QString NomeOperacaoPinPad(TZEDiTEFPGWebAPIOperacaoPinPad operacao);

// A field the library asks the operator to type, as the application receives it. Validacao is a
// PWVAL value, or 100 (manager's password), 101 (technician's password), 102 (instalments).
struct TZEDiTEFPGWebAPIDefinicaoCampo
{
    QString Prompt, Mascara;
    std::uint8_t TiposEntrada = 0;
    int TamanhoMinimo = 0, TamanhoMaximo = 0;
    std::uint32_t ValorMinimo = 0, ValorMaximo = 0;
    bool OcultarDigitacao = false;
    std::uint8_t Validacao = 0;
    bool AceitaVazio = false;
    QString ValorInicial;
    bool TeclasAtalho = false;
    QString MsgValidacao, MsgConfirmacao, MsgDadoMaior, MsgDadoMenor;
    std::uint8_t TipoEntradaCodigoBarras = 0;
    bool OmitirAlerta = false;
};

// One request of the library (its PW_GetData record, 12500 bytes), read field by field.
struct PWGetDataPGWeb
{
    static constexpr int Tamanho = 12500;
    const char* bytes;

    std::uint16_t Identificador() const;
    std::uint8_t TipoDeDado() const { return Byte(2); }
    QString Texto(int deslocamento, int tamanho) const;
    std::uint8_t Byte(int deslocamento) const { return std::uint8_t(bytes[deslocamento]); }
    std::uint32_t Inteiro32(int deslocamento) const;
    QString Prompt() const { return Texto(3, 84); }
    int NumOpcoesMenu() const { return std::min<int>(Byte(87), 40); }
    QString TextoMenu(int i) const { return Texto(88 + i * 41, 41); }
    QString ValorMenu(int i) const { return Texto(1728 + i * 256, 256); }
};

// The PayGo Web client library bound in the process: its file, its functions and the calls that
// read what it holds. Every call goes to the log first; card data reach it masked.
class TZEDiTEFPGWebAPI
{
public:
    TZEDiTEFPGWebAPI();
    ~TZEDiTEFPGWebAPI();
    TZEDiTEFPGWebAPI(const TZEDiTEFPGWebAPI&) = delete;
    TZEDiTEFPGWebAPI& operator=(const TZEDiTEFPGWebAPI&) = delete;

    // --- settings
    bool ConfirmarTransacoesPendentes = true;
    QString DiretorioTrabalho;
    TZEDiTEFPGWebAPIExibicaoQRCode ExibicaoQRCode = qreAuto;
    bool ImprimirViaClienteReduzida = false;
    bool PerguntarCartaoDigitadoAposCancelarLeitura = false;
    int PortaPinPad = 0;
    bool SuportaDesconto = false, SuportaSaque = false, SuportaViasDiferenciadas = true;
    bool UtilizaSaldoTotalVoucher = false;
    // Folder of the library when "PathPGWebLib" names none (empty: the search path).
    QString PastaBiblioteca;
    const QString& CNPJEstabelecimento() const { return cnpj_; }
    void SetCNPJEstabelecimento(const QString& valor);
    const QString& PontoCaptura() const { return pontoCaptura_; }
    void SetPontoCaptura(const QString& valor);
    const QString& SoftwareHouse() const { return softwareHouse_; }
    void SetSoftwareHouse(const QString& valor) { softwareHouse_ = valor.trimmed().left(50); }
    const QString& NomeAplicacao() const { return nomeAplicacao_; }
    void SetNomeAplicacao(const QString& valor) { nomeAplicacao_ = valor.trimmed().left(128); }
    const QString& VersaoAplicacao() const { return versaoAplicacao_; }
    void SetVersaoAplicacao(const QString& valor) { versaoAplicacao_ = valor.trimmed().left(128); }
    int CapacidadesDaAutomacao() const;

    // --- events of the application (all four required to start)
    std::function<void(const QString& titulo, const QStringList& opcoes, int& item, bool& cancelado)>
        OnExibeMenu;
    std::function<void(const TZEDiTEFPGWebAPIDefinicaoCampo& campo, QString& resposta, bool& validado,
                       bool& cancelado)>
        OnObtemCampo;
    std::function<void(const QString& mensagem, TZEDiTEFPGWebAPITerminalMensagem terminal, int milissegundos)>
        OnExibeMensagem;
    std::function<void(TZEDiTEFPGWebAPIOperacaoPinPad operacao, bool& cancelar)> OnAguardaPinPad;
    // --- events of the gateway
    std::function<void(const QString& dados)> OnExibeQRCode;
    std::function<void(std::uint32_t& status, const QString& reqNum, const QString& locRef,
                       const QString& extRef, const QString& virtMerch, const QString& authSyst)>
        OnTransacaoPendente;

    // --- life
    // Binds and starts the library in its working folder. What the library reads from the
    // environment is set in this process only: nothing reaches the user's lasting environment.
    void Inicializar();
    void DesInicializar();
    void SetInicializada(bool valor);
    bool Inicializada() const { return inicializada_; }
    bool EmTransacao() const { return emTransacao_; }
    bool PinPadUsado() const { return pinPadUsado_; }
    QString VersaoDaBiblioteca();

    // --- a transaction
    void IniciarNovaTransacao(std::uint8_t operacao, const QStringList& parametros = {});
    // Runs the started transaction to its end; true when the library ended it well. Always ends
    // the transaction, the results (and the outcome under PWINFO_RET) in DadosDaTransacao.
    bool ExecutarTransacao();
    void EstornarTransacaoEmAndamento();
    void ResolverTransacaoPendente();

    // --- idle processing, on a timer of the thread that owns the binding
    void AgendarIdleProc(const QString& hora = {});
    void ExecutarIdleProc();
    QDateTime ProximoIdle() const { return proximoIdle_; }
    int IntervaloIdle() const;
    bool IdleAgendado() const;

    // "PathPGWebLib" when it names an existing file, else the library found by the search path.
    QString LibFullName() const;
    // Binds every function once; a missing required one raises the gateway's message.
    void CarregarFuncoes();
    bool Carregada() const { return carregada_; }

    QString LerResultado(std::uint16_t identificacao);
    QString LerMensagemResultado();
    // Visits every named identification and keeps what the library answers, one line each.
    void ObterDadosDaTransacao();
    const QStringList& DadosDaTransacao() const { return dados_; }
    // Hands the library one parameter of the transaction; a line "code=value" is split at its
    // first "=" and ignored without a name. A value typed hidden (`oculto`) is blanked in the log
    // whatever it is filed under.
    void IncluirParametro(std::uint16_t identificacao, const QString& valor, bool oculto = false);
    void IncluirParametroDeLinha(const QString& linha);
    void ConfirmarOuDesfazer(std::uint32_t status, const QString& reqNum, const QString& locRef,
                             const QString& extRef, const QString& virtMerch, const QString& authSyst);
    // Empty when the customer cancelled or the time ran out on the PIN-pad.
    QString CapturarNoPinPad(std::uint16_t mensagem, std::uint8_t minimo, std::uint8_t maximo,
                             std::int16_t tempo);

    // A text on the PIN-pad ("|" breaks the line); the idle text, when the library offers it.
    void MostrarNoPinPad(const QString& texto);
    void DefinirMensagemPinPad(const QString& mensagem, const QString& imagem);
    // Breaks off what the PIN-pad is doing; answers the cancel code.
    std::int16_t CancelarNoPinPad();

    std::function<void(const QString&)> OnGravarLog;

private:
    void SetEmTransacao(bool valor);
    void AdicionarDadosObrigatorios();
    void DescarregarFuncoes();
    // The capture of one batch of the library's requests.
    std::int16_t ObterDados(char* dados, int quantidade);
    bool PreencherAutomaticamente(const PWGetDataPGWeb& pedido);
    std::int16_t PerguntarMenu(const PWGetDataPGWeb& pedido);
    bool PerguntarCampo(const PWGetDataPGWeb& pedido, QString& resposta);
    std::int16_t PerguntarDigitado(const PWGetDataPGWeb& pedido);
    std::int16_t PerguntarCodigoDeBarras(const PWGetDataPGWeb& pedido);
    std::int16_t PerguntarCartao(const PWGetDataPGWeb& pedido, int indice);
    std::int16_t PerguntarCartaoDigitado(const PWGetDataPGWeb& pedido);
    std::int16_t OperarPinPad(int indice, TZEDiTEFPGWebAPIOperacaoPinPad operacao);
    std::int16_t AguardarPinPad(TZEDiTEFPGWebAPIOperacaoPinPad operacao);
    std::int16_t ExibirCheckOut(const PWGetDataPGWeb& pedido);
    void ExibirMensagemTerminal(QString texto, TZEDiTEFPGWebAPITerminalMensagem terminal, int tempo);
    void MostrarQRCode(const QString& texto);
    void ChamarOnAguardaPinPad(TZEDiTEFPGWebAPIOperacaoPinPad operacao, bool& cancelar);
    void RegistrarPWGetData(const PWGetDataPGWeb& pedido, int indice) const;

    void EscreverLog(const QString& texto) const;
    [[noreturn]] void LevantarErro(const QString& texto) const;
    // The library's message for a failed call; its code's name when the library has none, so a
    // failure never passes for a success.
    [[noreturn]] void LevantarErroResultado(std::int16_t codigo);
    void VerificarCarregada() const;

    std::unique_ptr<BibliotecaClienteTef> biblioteca_;
    bool carregada_ = false;
    bool inicializada_ = false;
    bool emTransacao_ = false;
    bool pinPadUsado_ = false;
    QStringList dados_;
    QString cnpj_, pontoCaptura_, softwareHouse_, nomeAplicacao_, versaoAplicacao_;
    QString ultimoQRCode_, versao_;
    QDateTime proximoIdle_;
    std::unique_ptr<QTimer> timerIdle_;
};

// A field's answer checked as the library asks (modulo 10, CPF or CNPJ, MMYY, DDMMYY, not empty,
// numeric bounds): the message of the failed check, empty when the answer passes. The answer is
// reduced to its digits for the checks that work on digits.
QString ValidarDadoCapturadoPGWeb(QString& resposta, const TZEDiTEFPGWebAPIDefinicaoCampo& campo,
                                  const QDate& hoje);
TZEDiTEFPGWebAPIDefinicaoCampo ConverterDefinicaoCampoPGWeb(const PWGetDataPGWeb& pedido);
