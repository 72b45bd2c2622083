#pragma once

#include "tef/engine/tef_gerenciador.h"

#include <QStringList>
#include <functional>

// One V&SPague message: lines of name="value".
class TZEDiTEFDVeSPagueCmd
{
public:
    bool Coleta = false;
    int SequencialInicial = 0;

    void Limpar();
    void DefinirValor(const QString& nome, const QString& texto);
    void DefinirValorInteiro(const QString& nome, qint64 valor)
    {
        DefinirValor(nome, QString::number(valor));
    }
    // The client reads plain numbers: a point as separator and no more digits than the value has
    // (12.5, 3), at most fifteen significant ones.
    void DefinirValorNumero(const QString& nome, double valor)
    {
        DefinirValor(nome, QString::number(valor, 'g', 15));
    }
    QString Valor(const QString& nome) const;
    qint64 ValorInteiro(const QString& nome) const;
    QStringList ValorLista(const QString& nome) const;
    int Retorno() const { return int(ValorInteiro(Coleta ? "automacao_coleta_retorno" : "retorno")); }
    void DefinirRetorno(int r) { DefinirValorInteiro(Coleta ? "automacao_coleta_retorno" : "retorno", r); }
    int Sequencial() const;
    void DefinirSequencial(int s);
    QString Servico() const { return Valor("servico"); }
    void NovoServico(const QString& nome);
    QString Texto() const;
    void Interpretar(const QString& texto);
    const QStringList& Linhas() const { return linhas_; }
    // Every "\xHH" turned into its character.
    static QString Desescapar(const QString& texto);

private:
    QString ValorBruto(const QString& nome) const;

    QStringList linhas_;
    mutable int sequencial_ = 0;
};

// The answer of the V&SPague client, read from its named fields (TZEDiTEFDRespVeSPague).
class TZEDiTEFDRespVeSPague : public TZEDiTEFDResp
{
public:
    bool TransacaoAprovada() const override { return true; }
    void ConteudoToProperty() override;
    std::unique_ptr<TZEDiTEFResp> Clonar() const override
    {
        return std::make_unique<TZEDiTEFDRespVeSPague>(*this);
    }
};

// The V&SPague gateway (TZEDiTEFDVeSPague): a TCP connection to the client program, one session
// per operation and a collection dialogue in which the client asks the operator for data.
class TZEDiTEFDVeSPague : public TZEDiTEFDClass
{
public:
    explicit TZEDiTEFDVeSPague(TZEDiTEFD& dono);
    ~TZEDiTEFDVeSPague() override;

    QString Aplicacao, AplicacaoVersao, AplicacaoTela, Terminal;
    QString EnderecoIP = "localhost";
    QString Porta = "60906";
    bool TemPendencias = false;
    QString TransacaoADM;
    QString TransacaoCRT = "Cartao Vender";
    QString TransacaoCHQ = "Cheque Consultar";
    QString TransacaoCNC = "Administracao Cancelar";
    QString TransacaoOpcao;
    QString TransacaoReImpressao = "Administracao Reimprimir";
    QString TransacaoPendente = "Administracao Pendente";
    QString TransacaoPix;
    // How often the session end is sent before the client's silence is reported.
    int TentativasFimSessao = 5;

    std::function<void(const QString& titulo, const QStringList& opcoes, const QStringList& memo, int& item)>
        OnExibeMenu;
    std::function<void(const QString& titulo, const QString& mascara, QChar tipo, QString& resposta,
                       bool& digitado)>
        OnObtemCampo;

    int TimeOut() const { return timeOut_; }
    void SetTimeOut(int ms);
    void SetNumVias(int) override { TZEDiTEFDClass::SetNumVias(2); }
    static QString Terminador();

    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    void VerificaAtivo() override;
    void VerificarTransacoesPendentesClass(bool verificarCupom) override;
    void ATV() override;
    bool ADM() override;
    bool CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int moeda) override;
    // A cheque through the client's cheque transaction; the cheque's data are not sent.
    bool CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
             const TZEDiTEFDCheque& cheque) override;
    void CNF(const QString& rede, const QString& nsu, const QString& finalizacao,
             const QString& documentoVinculado) override;
    void NCN(const QString& rede, const QString& nsu, const QString& finalizacao, double valor,
             const QString& documentoVinculado) override;
    bool CNC(const QString& rede, const QString& nsu, const QDateTime& dataHora, double valor,
             const QString& codigoAutorizacao) override;

protected:
    void FinalizarRequisicao() override;
    void ProcessarResposta() override;
    bool ProcessarRespostaPagamento(const QString& indiceECF, double valor) override;
    bool TrocaArquivos() const override { return false; }

private:
    int Conectar();
    int Desconectar();
    void EnviarComando();
    void Transmitir();
    // A collection reply with return 9: the operator or the data stopped the transaction.
    void EnviarCancelamentoColeta();
    void IniciarSessao();
    void FinalizarSessao();
    int ExecutarTransacao(const QString& transacao, const QString& operacao, const QString& linhas,
                          const QString& documento, double valor);
    int ProcessarRetorno();
    void ColetarDados();
    void VerificarRetorno(int r);
    void DesfazerPendente(const QString& nsu, double valor);
    void FinalizarPendente();
    QString ErroEndereco(const QString& titulo, int codigo) const;
    bool Ler(QByteArray& texto);

    int socket_ = -1;
    int ultimoErro_ = 0;
    int timeOut_ = 1000;
    bool sessaoFechada_ = true;
    bool cancelamentoEmCurso_ = false;
    // The reply being sent carries what the operator typed: its log line hides it.
    bool ocultarDigitado_ = false;
    TZEDiTEFDVeSPagueCmd cmdEnvio_, cmdResposta_;
    QByteArray recebido_;
};
