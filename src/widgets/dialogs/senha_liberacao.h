#pragma once

#include "core/session/liberacao.h"

#include <QColor>
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The window in which a user who holds an operation's right (usually a supervisor) releases
// it with his nickname and password, or with the answer to the challenge number when he has a
// release formula. The rules are in core/session/liberacao.h.
class TSenhaLiberacao : public QDialog
{
    Q_OBJECT
public:
    explicit TSenhaLiberacao(QWidget* parent = nullptr);

    // The request of PedirLiberacao; true when the operation was released.
    bool LiberacaoAutorizacao(const QString& titulo, const QString& chave, const QString& detalhe,
                              bool pedirMotivo, const QColor& cor, double desconto, const QString& textoFixo);

    void AutorizacaoSenhaSigaClick();
    void AutorizacaoSenhaSaidaClick();
    // A touch in the password or the memo: the on-screen keyboard 50 pixels above the box; its
    // confirmation acts as Enter in that box.
    void AtivarTecladoClick(QWidget* alvo);
    bool Liberado() const { return liberado_; }
    // The challenge number shown.
    QString Desafio() const;

    QFrame* PnSenhaAutorizacao;
    QPushButton* AutorizacaoSenhaSiga;
    QPushButton* AutorizacaoSenhaSaida;
    QLabel* PnUsuario;
    QComboBox* ApelidoAutorizacaoSenha;
    QLabel* PnSenha;
    QLineEdit* SenhaAutorizacaoSenha;
    QLabel* PnNumeroRandomico;
    QFrame* PnMotivoLiberacao;
    QLabel* PnLabelMotivoAlteracao;
    QPlainTextEdit* MemoLiberacao;
    QLineEdit* CampoSenha;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void enterEm(QWidget* caixa);
    void done(int resultado) override;

private:
    PedidoLiberacao pedido_;
    bool liberado_ = false;
    bool motivoVisivel_ = false;
};

// Asks for the release of an operation; true when it was released. A user who holds the right
// himself is released without the window unless a justification is asked for.
bool PedirLiberacao(const QString& titulo, const QString& chave, const QString& detalhe, bool pedirMotivo,
                    const QColor& cor, double desconto, const QString& textoFixo);
