#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTextEdit;

// How the text viewer prints: through a report template, only closing (the caller prints by
// itself), on a roll or card printer by its model, or as plain lines on the default printer.
enum class ImpressaoMemo { Modelo, SomenteFechar, PorModelo, Bruta };
ImpressaoMemo ModoImpressaoMemo(const QString& impressora, const QString& modelo, const QString& direto);

// Prints the lines on the printer in a fixed-width font of that size, as many pages as they
// take. False when the printer could not start.
bool ImprimirLinhasMemo(QPrinter& impressora, const QStringList& linhas, int pontos);

// The read-only text viewer with printing: a text from a memo of the calling screen or from a
// file of the installation's txt/ folder.
class TShowMemoForm : public QDialog
{
    Q_OBJECT
public:
    explicit TShowMemoForm(QWidget* parent = nullptr);

    // alinhamento "C" centres the lines, "E" aligns them left; an empty title hides the footer
    // and disables printing; direto "S" makes the print button only close the window. The
    // seventh argument is kept for the callers and not used.
    void ExecutarShowMemo(const QStringList* memo, const QString& arquivo, const QString& alinhamento,
                          const QString& titulo, const QString& impressora, const QString& modelo,
                          const QString& nenhum, const QString& direto);
    // Prepares the window as ExecutarShowMemo does, without showing it.
    void Preparar(const QStringList* memo, const QString& arquivo, const QString& alinhamento,
                  const QString& titulo, const QString& impressora, const QString& modelo,
                  const QString& direto);

    void BtImprimeClick();
    void BtSaidaClick();

    QFrame* PnMemo;
    QTextEdit* Memo;
    QLabel* LbExibeRelatorio;
    QPushButton* BtImprime;
    QPushButton* BtSaida;
    QFrame* PnRodape;
    QLabel* LbImpressora;

private:
    // The lines as pages on the printer the user confirms; false when nothing printed.
    bool ImprimirEmPaginas(const QStringList& linhas);

    QString impressora_;
    QString modelo_;
    QString direto_;
};

// Opens the text viewer modally. A memo control's lines, or null to read the txt/ file.
void MostrarMemo(const QPlainTextEdit* memo, const QString& arquivo, const QString& alinhamento,
                 const QString& titulo, const QString& impressora, const QString& modelo,
                 const QString& nenhum, const QString& direto);
void MostrarMemo(const QStringList& linhas, const QString& arquivo, const QString& alinhamento,
                 const QString& titulo, const QString& impressora, const QString& modelo,
                 const QString& nenhum, const QString& direto);
