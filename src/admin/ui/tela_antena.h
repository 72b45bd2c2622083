#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// The exchange panel: the head office ("MATRIZ") and branch ("FILIAL") operations over the FTP
// server, and the capture from disk ("LOCAL"). A button asks for the period, the head office's
// sending and receiving also for a choice list; the operation then runs and the panel closes.
class TAntena : public QDialog
{
    Q_OBJECT
public:
    explicit TAntena(const QString& papel, QWidget* parent = nullptr);
    // Shows the panel modally in its role; true when a capture from disk completed.
    static bool MostraAntena(const QString& papel);

    // The buttons' operation words: "MATRIZ-ENVIAR-FILIAL", "MATRIZ-RECEBER-FILIAL",
    // "FILIAL-ENVIAR-MATRIZ", "FILIAL-RECEBER-MATRIZ".
    void BtAntena(const QString& operacao);
    void SigaPeriodoClick();
    // The period's or the list's "(Esc) Saída": back to the exchange buttons.
    void SaidaPeriodoClick();
    void EscolhaSigaClick();
    void SigaCapturarClick();
    // A choice of the capture checked or unchecked: those that cannot be captured are unchecked.
    void CbCapturaClickCheck();
    QStringList EscolhasMarcadas() const;

    QTabWidget* PgAntena;
    // The panel's exit ("Esc", hint "Saída"): closes the form.
    QPushButton* AntenaSaida;
    QStackedWidget* Paineis;
    QLineEdit* Inicio;
    QLineEdit* Fim;
    QPushButton* SigaPeriodo;
    QListWidget* BoxFilial;
    QPushButton* EscolhaSiga;
    QComboBox* CbEmpresaWinchester;
    QLineEdit* InicioWinchester;
    QLineEdit* FimWinchester;
    QListWidget* CbCaptura;
    QPushButton* SigaCapturar;
    bool Resultado = false;
    QString Operacao;

protected:
    // Enter in "Início" moves to "Fim", Enter in "Fim" goes on, Enter in the list runs its
    // "(Enter) Siga"; Esc in any of them goes back to the exchange buttons.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The exchange buttons and the capture page's controls: a right-button press opens the
    // help for the control.
    QList<QWidget*> ajudaPorControle;
    void Terminar(bool ok, const QString& mensagem, const QString& tipo = QStringLiteral("ERRO"),
                  const QColor& cor = {});
};
