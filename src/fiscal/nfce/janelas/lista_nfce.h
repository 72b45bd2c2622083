#pragma once

#include <QWidget>

// The list page of the NFC-e form: the issued notes filtered by company, period, number and
// state, and the buttons that act on the selected rows (consultation, reprint, e-mail, export,
// contingency send, cancellation, voiding, repair). The rules are the window-free actions of
// fiscal/nfce; the widget reads its controls, calls them and shows their answers.
class ListaNFCe : public QWidget
{
    Q_OBJECT
public:
    explicit ListaNFCe(QWidget* parent = nullptr);
    ~ListaNFCe() override;
};
