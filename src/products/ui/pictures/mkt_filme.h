#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;

// A borderless window kept on top that any key or mouse movement closes; `DisplayFoto` turns
// it into a sizeable window that shows one picture at full size.
class TMktFilme : public QDialog
{
    Q_OBJECT
public:
    explicit TMktFilme(QWidget* parent = nullptr);

    // Shows the picture of ImFoto under the caption, not modally; the window frees itself when
    // it closes.
    void DisplayFoto(const QString& legenda);
    // Opens the window on a picture.
    static TMktFilme* MostrarFoto(const QImage& foto, const QString& legenda, QWidget* parent = nullptr);

    QLabel* ImFoto = nullptr;
    QScrollArea* PnFoto = nullptr;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    bool fechaAoMexer_ = true;
};
