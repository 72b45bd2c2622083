#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// The note that `TFrmComplementarMemo` puts in front of a free-text column: the header line
// "[ <date-time> - <nickname> ] <text>", a line break, the column's former text and a line
// break. The table and column must be plain names; the values go escaped. False, with
// nothing written, for a blank text or a name that is not plain.
bool ComplementarMemo(const QString& tabela, const QString& coluna, const QString& chave,
                      const QString& texto, const QString& apelido, const QString& dataHora);

// A small window that adds a dated, signed note to a free-text column of one row without
// letting the user change what is there.
class TFrmComplementarMemo : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmComplementarMemo(QWidget* parent = nullptr);

    // Shows the window modally for the row of `tabela` whose recno is `chave`; true when the
    // note was written. A non-empty caption replaces the window's own.
    bool Ativar(const QString& tabela, const QString& coluna, const QString& chave, const QString& legenda);
    // Prepares the window without showing it (what Ativar does before it waits).
    void Preparar(const QString& tabela, const QString& coluna, const QString& chave, const QString& legenda);
    void BtSigaClick();
    bool resultado() const { return resultado_; }

    QPlainTextEdit* MemoDestino;
    QPushButton *BtSiga, *BtSaida;

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    QString tabela_, coluna_, chave_;
    bool resultado_ = false;
};
