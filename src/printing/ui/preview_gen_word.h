#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QTextDocument;

// The pages of a rich-text document as they will print, side by side, with zoom, page
// navigation and printing of every page on the current printer.
class TPreviewGenWord : public QDialog
{
    Q_OBJECT
public:
    TPreviewGenWord(QTextDocument* documento, QWidget* parent = nullptr);
    ~TPreviewGenWord() override;

    QPrintPreviewWidget* WPPreview1;
    QPushButton *BtZoomMenos, *BtZoomMais, *BtAnterior, *BtProxima, *BtAltura, *BtLargura, *BtImprimir;

    int paginas() const;
    // Prints every page, from the first to the last; false when the printer refused.
    bool Imprimir();

private:
    QPointer<QTextDocument> documento_;
    std::unique_ptr<QPrinter> impressora_;
};
