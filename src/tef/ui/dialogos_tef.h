#pragma once

#include "tef/operacao_tef.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The menu a gateway shows in the middle of a transaction ("Menu cartões"): a title, the options,
// an optional side text, OK, Cancel and Retry (going back to the gateway's previous menu).
class TTefNaoFiscalMenu : public QDialog
{
    Q_OBJECT
public:
    explicit TTefNaoFiscalMenu(QWidget* dono = nullptr);

    QLabel* Panel1;
    QListWidget* ListBox1;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1; // OK
    QPushButton* BitBtn2; // Cancel
    QPushButton* BitBtn3; // Retry

    // Result of the Retry button.
    static constexpr int Repetir = 3;
    // The option selected when the menu comes up (the first when out of range).
    int ItemInicial = 0;

protected:
    void showEvent(QShowEvent* evento) override;
};

// The options of the D-TEF library's menus ("Menu Opções"): the list, the title on the
// information panel below it, OK and Cancel (no way back to an earlier menu).
class TTefNaoFiscalOpcoes : public QDialog
{
    Q_OBJECT
public:
    explicit TTefNaoFiscalOpcoes(QWidget* dono = nullptr);

    QListWidget* ListBox1;
    QLabel* pnlInformacao;
    QPushButton* BitBtn1; // OK
    QPushButton* BitBtn2; // Cancelar

protected:
    void showEvent(QShowEvent* evento) override;
};

// A value the gateway asks for ("Dados ..."): a title, the edit box, OK, Cancel and Retry.
// Once `AplicarLimites` has run with the field's lengths and kind, the box takes no more than
// the maximum, only digits and the decimal separator for an amount or a cheque line (starting
// at "0,00" for an empty amount), and OK on a text shorter than the minimum says so and stays.
// A field with a mask (each "@" a place typed into) is typed through it, each place taking what
// `LugarMascara` says; without a mask the text is held to `PadraoCaracteres` when one is set. Its
// lengths and its answer are the typed characters, without the mask's own.
class TTefNaoFiscalDadosDiversos : public QDialog
{
    Q_OBJECT
public:
    explicit TTefNaoFiscalDadosDiversos(QWidget* dono = nullptr);

    QLabel* Panel1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    int TamanhoMinimo = 0, TamanhoMaximo = 0, TipoCampo = 0, Operacao = 0;
    QString Mascara;
    QString PadraoCaracteres;
    QChar LugarMascara = u'x';
    bool AceitaVazio = false;

    // The kinds of a field (the CliSiTef library's): text, amount, cheque line, bar code, mask.
    enum OperacaoCampo {
        CampoTexto = 0,
        CampoValor = 1,
        CampoCMC7 = 2,
        CampoCodigoBarras = 3,
        CampoMascara = 4
    };
    void AplicarLimites();
    // What the operator typed: the text, less the mask's own characters.
    QString TextoDigitado() const;

public slots:
    void accept() override;
};

// The Banese gateway's administrative functions ("Opções - Banese").
class TTefNaoFiscalBaneseOpcoes : public QDialog
{
    Q_OBJECT
public:
    explicit TTefNaoFiscalBaneseOpcoes(QWidget* dono = nullptr);

    QRadioButton* RadioButton1; // Reimpressão
    QRadioButton* RadioButton2; // Cancelamento
    QRadioButton* RadioButton3; // Fechamento
    QPushButton* BitBtn1;
};
// 1, 2 or 3 on OK; `item` unchanged otherwise.
void EscolherFuncaoBanese(QWidget* formulario, int& item);

// The menu of a gateway answered through the dialog service: the chosen position, -1 when OK
// was pressed on nothing, unchanged when cancelled; `voltar` when Retry was pressed.
void ExibirMenuTef(QWidget* formulario, const QString& titulo, const QStringList& opcoes,
                   const QStringList& memo, int& item, bool comRetry, bool* voltar, int itemInicial = 0);
// A D-TEF menu: the chosen position, -1 when OK was pressed on nothing, unchanged when cancelled.
void ExibirOpcoesTef(QWidget* formulario, const QString& titulo, const QStringList& opcoes, int& item);
// A value asked by a gateway; false when the operator did not confirm it.
bool ObterCampoTef(QWidget* formulario, const QString& titulo, QString& resposta, bool comRetry, bool* voltar,
                   bool oculto = false);
// The same with the field's lengths and kind, which the box enforces (a CliSiTef field).
struct LimitesCampoTef
{
    int TamanhoMinimo = 0, TamanhoMaximo = 0, TipoCampo = 0, Operacao = 0;
};
bool ObterCampoTef(QWidget* formulario, const QString& titulo, const LimitesCampoTef& limites,
                   QString& resposta, bool comRetry, bool* voltar);
// A field with its lengths, mask and kind (a PayGo Web field), without Retry.
bool ObterCampoTef(QWidget* formulario, const QString& titulo, const FormatoCampoTef& formato,
                   QString& resposta);
