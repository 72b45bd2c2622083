#pragma once

#include "admin/log_atividades.h"
#include "platform/sql/connection.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "Log de Atividades": the rows of the monthly activity logs that meet a filter, gathered into a
// work table of this window, in a grid with the full detail below. Modeless; one at a time.
class TCadastroLog : public QWidget
{
    Q_OBJECT
public:
    explicit TCadastroLog(QWidget* parent = nullptr);
    ~TCadastroLog() override;

    // Shows the viewer, or brings the open one to the front.
    static TCadastroLog* Abrir();

    FiltroLog Filtro() const;
    void SigaFiltroLogClick();
    // Shows the work table in the given order (at most `limite` rows; 0: all).
    void Mostrar(const QString& ordem, int limite = 0);

    QComboBox* LogFiltroOperacao;
    QLineEdit* LogFiltroUsuario;
    QLineEdit* LogFiltroEmpresa;
    QComboBox* LogFiltroSistema;
    QLineEdit* LogFiltroInicio;
    QLineEdit* LogFiltroFim;
    QLineEdit* LogFiltroTexto;
    QPushButton* SigaFiltroLog;
    QPushButton* BtSaida;
    QTableWidget* DbgLog;
    QPlainTextEdit* Detalhe;

    QString TabelaTrabalho;
    QString DescricaoFiltro;
    Connection Conexao{"CadastroLog"};
};
