#pragma once

#include <QDialog>

class Connection;
class QLabel;
class QPushButton;

// The message panel: one text drawn at random from `biblia`, shown after the login to users
// who hold the right "biblia" when the table has messages.
class TPainelProverbios : public QDialog
{
    Q_OBJECT
public:
    explicit TPainelProverbios(const QString& mensagem, QWidget* parent = nullptr);

    QLabel* L01;
    QPushButton* SigaProverbios;
};

// One message of `biblia` at random; empty when it has none.
QString ProverbioAleatorio(Connection& conexao);
// Shows the panel when the user holds "biblia" and the table has messages (`topo`: the height
// of the main window's top bar, above which it is not placed). True when it was shown.
bool DefineProverbios(int topo = 0);
