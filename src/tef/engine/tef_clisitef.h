#pragma once

#include "tef/engine/tef_banese.h"
#include "tef/engine/tef_biblioteca.h"
#include "tef/engine/tef_clisitef_resposta.h"

// The CliSiTef client library: loaded on demand, its functions bound by name, its result codes
// turned into the system's messages.
class TZEDiTEFCliSiTefAPI
{
public:
    TZEDiTEFCliSiTefAPI();
    static const QStringList& NomesFuncoes();
    static QString NomeBiblioteca() { return "CliSiTef32I.dll"; }

    QString PathDLL;
    bool Carregada() const { return biblioteca_.Carregada() && carregada_; }
    void SetCarregada(bool v);
    void CarregarFuncoes();
    void DescarregarFuncoes();

    int ConfiguraIntSiTefInterativoEx(const QString& ip, const QString& loja, const QString& terminal,
                                      const QString& parametros);
    int IniciaFuncaoSiTefInterativo(int funcao, const QString& valor, const QString& documento,
                                    const QString& data, const QString& hora, const QString& operador,
                                    const QString& restricoes);
    int ContinuaFuncaoSiTefInterativo(int& comando, int& tipoCampo, short& minimo, short& maximo,
                                      QByteArray& buffer, int continua);
    void FinalizaFuncaoSiTefInterativo(short confirma, const QString& documento, const QString& data,
                                       const QString& hora, const QString& parametros);
    int EscreveMensagemPermanentePinPad(const QString& mensagem);
    // A datum the customer types on the pin-pad: 1 the CPF, 2 the CNPJ (two entries), 3 a mobile
    // number. The library's result; `dado` holds the datum only when it is 0.
    int ObtemDadoPinPadDiretoEx(int tipo, const QString& primeiro, const QString& segundo, QString& dado);

    static QString TraduzirErroConfiguracao(int codigo);
    static QString TraduzirErroTransacao(int codigo);

private:
    BibliotecaClienteTef biblioteca_;
    bool carregada_ = false;
};

enum TZEDiTEFDCliSiTefOperacaoCampo { tcString, tcDouble, tcCMC7, tcBarCode, tcStringMask };

// TZEDiTEFDCliSiTef "CliSiTef": every operation a function of the library, whose stream of
// commands (messages, menus, fields, result fields) the gateway answers until it ends.
class TZEDiTEFDCliSiTef : public TZEDiTEFDClassProgramaProprio
{
public:
    explicit TZEDiTEFDCliSiTef(TZEDiTEFD& dono);

    QString EnderecoIP, CodigoLoja, NumeroTerminal, CNPJEstabelecimento, CNPJSoftwareHouse, Operador;
    int PortaPinPad = 0;
    QStringList ParametrosAdicionais;
    QString Restricoes;
    QString DocumentoFiscalGuardado;
    QDateTime DataHoraFiscalGuardada;
    int OperacaoATV = 111, OperacaoADM = 110, OperacaoCRT = 0, OperacaoCHQ = 1, OperacaoCNC = 200,
        OperacaoPRE = 115, OperacaoReImpressao = 112;
    bool ExibirErroRetorno = false;
    bool UsaUTF8 = false;
    TZEDiTEFCliSiTefAPI& API() { return api_; }

    std::function<void(const QString& titulo, const QStringList& opcoes, int& item, bool& voltarMenu)>
        OnExibeMenu;
    std::function<void(const QString& titulo, int minimo, int maximo, int tipoCampo,
                       TZEDiTEFDCliSiTefOperacaoCampo operacao, QString& resposta, bool& digitado,
                       bool& voltarMenu)>
        OnObtemCampo;

    QString DocumentoFiscal() const;
    QDateTime DataHoraFiscal() const;
    // The configuration text the library is given (pin-pad port, Cielo version, merchant and
    // software house numbers).
    QString TextoParametros();

    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    void ATV() override;
    bool ADM() override;
    bool CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int moeda) override;
    bool CNC(const QString& rede, const QString& nsu, const QDateTime& dataHora, double valor,
             const QString& codigoAutorizacao) override;
    bool PRE(double valor, const QString& documentoVinculado, int moeda) override;
    void CNF(const QString& rede, const QString& nsu, const QString& finalizacao,
             const QString& documentoVinculado) override;
    void NCN(const QString& rede, const QString& nsu, const QString& finalizacao, double valor,
             const QString& documentoVinculado) override;
    // A cheque paid or checked: the cheque's data become the answers to the library's questions.
    using DadosCheque = TZEDiTEFDCheque;
    bool CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
             const DadosCheque& cheque) override;
    // The customer's CPF ("F"), CNPJ ("J") or mobile number (anything else) typed on the pin-pad.
    bool CDP(const QString& entidadeCliente, QString& resposta) override;
    void ExibirMensagemPinPad(const QString& mensagem) override;
    using TZEDiTEFDClass::CNF;
    using TZEDiTEFDClass::NCN;

    int IniciarTransacaoSiTef(int modalidade, const QString& header, double valor, QString documento,
                              QString restricoes);
    int DialogoSiTef();
    void FinalizarTransacaoSiTef(bool confirma, const QString& documento, const QString& parametros = {});
    bool TipoTratamento4Ativo() const;
    QStringList ValoresCampos;

protected:
    std::unique_ptr<TZEDiTEFDResp> NovaRespostaPendente() const override
    {
        return std::make_unique<TZEDiTEFDRespCliSiTef>();
    }
    QString PerguntaErroImpressao() const override;
    void VerificarIniciouRequisicao() const override;
    QString CopiarResposta() override;
    void ProcessarResposta() override;

private:
    bool ExecutarOperacao(int modalidade, const QString& header, double valor, const QString& documento,
                          const QString& restricoes, const QString& indiceECF, bool pagamento);
    void ExibirErroSiTef(int codigo);
    TZEDiTEFDRespCliSiTef& RespSiTef() { return static_cast<TZEDiTEFDRespCliSiTef&>(Resp()); }

    TZEDiTEFCliSiTefAPI api_;
    bool requisicaoIniciada_ = false, naoFinalizar_ = false, confirmarSempre_ = false;
    QString documentosFinalizados_, arqBackupDialogo_;
    int ultimoRetorno_ = 0;
};
