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
    // The listing of the rows shown, in their order, previewed.
    void ImprimirClick();
    // The calendar beside "Data início" / "Data fim", writing into its field.
    void LbInicioClick();
    void LbFimClick();
    // Every row of the last filter again, in the order shown.
    void CancelarFiltroClick();
    // Shows the work table in the given order (at most `limite` rows; 0: all).
    void Mostrar(const QString& ordem, int limite = 0, bool descendente = false);

    QComboBox* LogFiltroOperacao;
    QLineEdit* LogFiltroUsuario;
    QLineEdit* LogFiltroEmpresa;
    QComboBox* LogFiltroSistema;
    QLineEdit* LogFiltroInicio;
    QLineEdit* LogFiltroFim;
    QLineEdit* LogFiltroTexto;
    QPushButton* SigaFiltroLog;
    QPushButton* CancelarFiltro;
    QPushButton* LbInicio;
    QPushButton* LbFim;
    QPushButton* BtPreview;
    QPushButton* BtCalculadora;
    QPushButton* BtSaida;
    QTableWidget* DbgLog;
    QPlainTextEdit* Detalhe;

    QString TabelaTrabalho;
    QString DescricaoFiltro;
    // The order and row limit of what the grid shows; the listing follows them.
    QString Ordem = "data";
    int Limite = 0;
    bool Descendente = true; // only a filter's result by date shows the newest first
    Connection Conexao{"CadastroLog"};

protected:
    // Enter in "Data fim" runs the filter.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
