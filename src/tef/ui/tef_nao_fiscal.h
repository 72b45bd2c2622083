#pragma once

#include "tef/operacao_tef.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;

// The card operation form ("TEF - Comunicação"): the log memo, the state and waiting panels,
// the operator and customer messages, the gateway indicators and the cancel button, over the
// window-free operation it owns. A tool window on top of the others, freed when it closes.
class TTefNaoFiscal : public QWidget, public PainelTef
{
    Q_OBJECT
public:
    explicit TTefNaoFiscal(QWidget* chamador = nullptr);
    ~TTefNaoFiscal() override;

    OperacaoTef& Operacao() { return operacao_; }
    QString TextoMemo() const;
    QString TextoEspera() const;
    QPushButton* BotaoCancelar() const { return bCancelarResp; }

    void AdicionarMemo(const QString& linha) override;
    void MostrarEstado(const QString& texto) override;
    void MostrarEspera(const QString& texto) override;
    void MostrarMensagemOperador(const QString& texto) override;
    void MostrarMensagemCliente(const QString& texto) override;
    void MostrarQRCode(const QString& dados) override;
    // The text of the QR code on show; empty when none is.
    QString TextoQRCode() const { return textoQRCode_; }
    QLabel* ImagemQRCode() const { return lQRCode; }
    void MostrarBotaoCancelar(bool visivel) override;
    bool BotaoCancelarVisivel() const override;
    void Habilitar(bool habilitado) override;
    void AtualizarIndicadores() override;
    void Exibir() override;
    void ManterNoTopo(bool noTopo) override;
    // The caller steps down from the top while this form works (also when the form itself is
    // not shown, as in an administrative run), and goes back when the form closes.
    void RebaixarChamador();
    void ExibirMenu(const QString& titulo, const QStringList& opcoes, const QStringList& memo, int& item,
                    int inicial = 0) override;
    bool ObterCampo(const QString& titulo, QString& resposta, bool oculto = false) override;
    bool ObterCampoFormatado(const QString& titulo, const FormatoCampoTef& formato,
                             QString& resposta) override;
    void EscolherFuncaoBanese(int& item) override;
    void ExibirMenuComRetorno(const QString& titulo, const QStringList& opcoes, int& item,
                              bool& voltar) override;
    bool ObterCampoComRetorno(const QString& titulo, int minimo, int maximo, int tipoCampo, int operacao,
                              QString& resposta, bool& voltar) override;
    void ExibirOpcoes(const QString& titulo, const QStringList& opcoes, int& item) override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AjustarAreaMensagem();

    QPlainTextEdit* Memo1;
    QLabel* painelEstado_;
    QLabel* painelEspera_;
    QWidget* pMensagem;
    QLabel* lMensagemOperador;
    QLabel* lMensagemCliente;
    QLabel* lQRCode;
    QString textoQRCode_;
    QPushButton* bCancelarResp;
    struct Indicador
    {
        TZEDiTEFDTipo tipo;
        QLabel* luz;
        QCheckBox* caixa;
    };
    std::vector<Indicador> indicadores_;
    QPointer<QWidget> chamador_;
    bool chamadorNoTopo_ = false;
    bool chamadorRebaixado_ = false;
    OperacaoTef operacao_;
};
