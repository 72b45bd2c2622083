#pragma once

#include "platform/report/layout_document.h"
#include "printing/ui/imprimir_fast.h"

#include <QDialog>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDesignerRelatorio;

// The drawing of the layout in the designer: the bands one under the other, each with its
// elements; a click picks an element (or the band), a drag moves the element picked.
class TDesenhoModelo : public QWidget
{
    Q_OBJECT
public:
    explicit TDesenhoModelo(TDesignerRelatorio& designer, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // Where band `banda` starts in the drawing, and the height of the strip naming it.
    double topoBanda(int banda) const;
    static constexpr double FaixaNome = 14;
    // The point of the drawing where an element's top left stands.
    QPoint pontoElemento(int banda, int elemento) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TDesignerRelatorio& designer_;
    std::optional<QPointF> arrasto_; // where the drag took the element, relative to its corner
};

// The layout designer: a layout's page, bands and elements (texts, the datasets' fields,
// pictures, bar and QR codes, lines and boxes), saved in the layout files of the program folder.
// A layout of the program opened here is saved as a layout derived from it, which prints as
// it does until something is changed.
class TDesignerRelatorio : public QDialog
{
    Q_OBJECT
public:
    TDesignerRelatorio(const QString& nome, report::LayoutDocument modelo, std::optional<report::Report> base,
                       const VariaveisFast& variaveis, QWidget* parent = nullptr);

    const report::LayoutDocument& modelo() const { return modelo_; }
    QString nome() const { return nome_; }
    bool alterado() const { return alterado_; }
    int bandaAtual() const { return banda_; }
    int elementoAtual() const { return elemento_; }
    void selecionar(int banda, int elemento);
    // Moves the element picked to a point of its band (from the drawing's drag).
    void moverElemento(QPointF topoEsquerdo);
    // The keys of the drawing: the arrows nudge the element picked by one pixel, Delete removes it.
    bool teclaDesenho(int tecla);

    QLabel* LbNome;
    QComboBox *CbPapel, *CbTipoBanda, *CbDadosBanda, *CbCampos, *CbAlinhamento, *CbSimbologia;
    QLineEdit *EdLarguraPagina, *EdAlturaPagina, *EdMargemEsquerda, *EdMargemTopo, *EdMargemDireita,
        *EdMargemBase;
    QCheckBox *CkPaisagem, *CkContinua;
    QTreeWidget* Estrutura;
    QPushButton *BtBanda, *BtTexto, *BtCampo, *BtImagem, *BtBarras, *BtQrCode, *BtLinha, *BtCaixa, *BtExcluir;
    QLineEdit *EdX, *EdY, *EdLargura, *EdAltura, *EdTexto, *EdMascara, *EdFonte, *EdAlturaBanda;
    QCheckBox *CkNegrito, *CkQuebra;
    TDesenhoModelo* Desenho;
    QPushButton *BtVisualizar, *BtGravar, *BtGravarComo, *BtSair;

    void BtBandaClick();
    void adicionarElemento(report::ElementKind tipo,
                           report::Symbology simbologia = report::Symbology::Code128);
    void BtCampoClick();
    void BtExcluirClick();
    void BtVisualizarClick();
    bool BtGravarClick();
    bool BtGravarComoClick();
    void BtSairClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    report::LayoutElement* elementoSelecionado();
    report::LayoutBand* bandaSelecionada();
    void mostrarEstrutura();
    void mostrarPropriedades();
    void mostrarPagina();
    void lerPagina();
    void lerPropriedade(const QString& chave);
    void lerBanda();
    bool gravarComo(const QString& nome);
    void marcarAlterado();
    report::Report relatorio() const;

    QString nome_;
    report::LayoutDocument modelo_;
    std::optional<report::Report> base_;
    VariaveisFast variaveis_;
    int banda_ = -1;
    int elemento_ = -1;
    bool alterado_ = false;
    bool mostrando_ = false; // the controls are being filled, not typed into
};

// Opens the designer on a layout name: the shop's file, a layout of the program (to derive one
// from), or a new layout of that name; the template data module's open datasets give the fields.
void DesenharModeloImpressao(const QString& nome, const VariaveisFast& variaveis, QWidget* foco);
