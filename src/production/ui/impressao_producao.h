#pragma once

#include "production/folha_producao.h"
#include "production/listagens_producao.h"
#include "production/producao_db.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// What the production screen hands its print dialog: the mode of the screen, the current order
// and item, the order list, the flagged items and what to do when a print is over.
struct ContextoImpressaoProducao
{
    QString modo = "Produção"; // the screen's selector: "Orçamento", "Produção" or "Cancelada"
    QString empresa;
    QString numero;
    qint64 recno = 0;       // the order's record
    qint64 recnoItem = 0;   // the current item's record
    bool historico = false; // the order is an archived one (the screen's history view)
    ListaProducao lista;
    QString ordemProdutos = "Item";   // the column the screen's item grid is sorted by
    bool empresaBaixaVisivel = false; // the raw materials' production-company column is shown
    bool areaMateriaPrima = false;    // the raw materials' length column is shown
    bool qtdeUnMostrada = false;
    bool esticarFoto = false;                         // the photo page's "Stretch"
    std::array<QString, 12> titulosCaracteristicas{}; // empty: "Característica NN"
    std::function<void()> aoTerminar{};               // reloads the current item's raw materials
    std::function<void()> aoNumerarRps{};             // refreshes the order list after an RPS number
    std::function<void()> aoSair{}; // "Esc": the screen hides its delivery panel and focuses its grid
};

// The print dialog of the production screen ("Preview"): the print kinds of the screen's mode,
// the destinations of the kinds that need them, "Atenção de:", "Imprimir" and "Preview".
class TImpressaoProducao : public QDialog
{
    Q_OBJECT
public:
    TImpressaoProducao(QWidget* formulario, ContextoImpressaoProducao contexto);

    QListWidget* CbTipoListagem;
    QWidget* PnDestino;
    QListWidget* CbDestinoListagem;
    QLineEdit* Att;
    QPushButton* SigaImprimir;
    QPushButton* SigaPreview;
    QPushButton* SaidaImprimir;

    // The kinds offered for a mode, before the configured layouts.
    static QStringList TiposDoModo(const QString& modo, bool empresaBaixa);

    void CbTipoListagemClick();
    // Dispatches the selected kind; `imprimir` is the "Imprimir" button (print mode "P").
    void SigaImprimirClick(bool imprimir);
    // Prints the next ticked destination of a destination-by-destination run, if any is left.
    void ImpressaoContinua();
    // Whether a destination-by-destination run is under way.
    bool continuacaoArmada() const { return continuacao_ != Continuacao::Nenhuma; }

    const ContextoImpressaoProducao& contexto() const { return contexto_; }

private:
    enum class Continuacao { Nenhuma, Ordem, Lucro, EmpresaBaixa };
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    OpcoesFolhaProducao opcoes() const;
    // The order's tables: their archive copies in the history view.
    TabelasProducao tabelas() const { return TabelasDaProducao(contexto_.historico); }
    void terminar();
    // Prints (or previews) one report and returns the preview window it opened, if any.
    QWidget* emitir(report::Report& relatorio);
    void porDestino(Continuacao tipo);
    void porEmpresaBaixa();
    void orcamento(bool rps);
    void foto(bool item);
    void listagem(ListagemProducao tipo);
    void grade(int tipo, bool foto);
    void configurado(const QString& titulo);
    // Continues the run when the preview of the last destination closes.
    void continuarApos(QWidget* previa);
    int destinoMarcado() const;
    QString recusa(const QString& texto, QWidget* foco);

    QPointer<QWidget> formulario_;
    ContextoImpressaoProducao contexto_;
    QString modoImpressao_ = "V";
    Continuacao continuacao_ = Continuacao::Nenhuma;
    std::vector<DestinoImpressao> destinos_;
};

// Opens the print dialog of the production screen over `formulario`, centred, on the first kind.
TImpressaoProducao* AbrirImpressaoProducao(QWidget* formulario, const ContextoImpressaoProducao& contexto);
