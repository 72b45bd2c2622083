#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// "Importar Arquivo Txt": the user ticks the kinds of file to import and goes on.
class TImportarTxt : public QDialog
{
    Q_OBJECT
public:
    explicit TImportarTxt(QWidget* parent = nullptr);
    static void Abrir();

    // "(Enter) Siga": imports the ticked kinds; a stop shows its message.
    void ImportarTxtSiga();

    QListWidget* BoxFilial;
    QPushButton* EscolhaSiga;
    QPushButton* SaidaFilial;
    QLabel* PnImportar;
};
