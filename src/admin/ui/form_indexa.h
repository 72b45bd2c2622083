#pragma once

#include <QDialog>
#include <functional>

struct OpcoesIndexacao;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// "Verificação de Integridade dos arquivos": brings the database structure up to the program,
// over the same structuring the start-up runs unattended; the user ticks what to do.
class TFormIndexa : public QDialog
{
    Q_OBJECT
public:
    explicit TFormIndexa(QWidget* parent = nullptr);
    ~TFormIndexa() override;

    // Shows the screen modally with its buttons.
    static void Abrir();
    // The run; `pedidoPeloUsuario` (a click) checks the ticks and asks first.
    void SigaIndexaClick(bool pedidoPeloUsuario = true);
    // The start-up's unattended run: the screen shown with the work of `opcoes` ticked and its
    // buttons disabled and hidden, `rodar` doing the work, the screen closed at its end.
    static void IndexarSemUsuario(const OpcoesIndexacao& opcoes,
                                  const std::function<void(const OpcoesIndexacao&)>& rodar);

    QLabel* LbEtapa1;
    QProgressBar* Ga01;
    QLabel* LbNomeArquivo;
    QCheckBox* CkRede;
    QCheckBox* CkLocal;
    QCheckBox* CkTmp;
    QCheckBox* CkEstrutura;
    QPushButton* SigaIndexa;
    QPushButton* SaidaIndexa;

private:
    std::function<void(const QString&)> indexacaoAnterior_;
    std::function<void(int)> maximoAnterior_;
    QString progressoAnterior_;
};
