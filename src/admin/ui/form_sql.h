#pragma once

#include "admin/console_sql.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

// " Comando Sql": one statement at a time on the shared (Rede), local or scratch (Tmp)
// database, with a coloured history of what ran. Modeless and on top; one at a time.
class TFormSql : public QWidget
{
    Q_OBJECT
public:
    explicit TFormSql(QWidget* parent = nullptr);

    // Shows the console, or brings the open one to the front.
    static TFormSql* Abrir();

    // Runs the text of the page shown.
    void ComandoSqlClick();

    QTabWidget* Pg;
    QPlainTextEdit* MemoRede;
    QPlainTextEdit* MemoLocal;
    QPlainTextEdit* MemoTmp;
    QPushButton* ComandoSql;
    QPushButton* Saida;
    QTextEdit* Historico;
    ConsoleSql Console;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
