/*
 * Collects the options for generating bar-code labels and runs the product selection with them.
 * The constructor lays out the controls and installs a default opener for the label screen, and
 * BtCodigoBarraClick refreshes the panel and shows it. SigaCodigoBarraClick copies the controls
 * into an options record, passes it to SelecionarEtiquetas with the registry's query and ordering,
 * gives the resulting list back to the registry and then opens the label screen. The registry is
 * reached through std::function members that may stay unset, except abrirEtiquetas, which is
 * called without a test and must hold something callable.
 */
#include "products/ui/labels/painel_codigo_barra.h"

#include "core/db/query_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "products/labels/selecao_etiquetas.h"
#include "products/ui/labels/codigo_barra.h"
#include "widgets/dialogs/calendario.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

TPainelCodigoBarra::TPainelCodigoBarra(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel("Geração de Código de Barras", this), 0, 0, 1, 3);
    Zerar = new QCheckBox("Zerar a quantidade de etiquetas no estoque depois da Geração", this);
    CodigoInterno = new QRadioButton("Em Função do Código Interno", this);
    CodigoFabrica = new QRadioButton("Em Função do Código Fábrica", this);
    // Both radio buttons share this parent, so Qt keeps them exclusive; starting with one checked
    // means there is a choice from the outset. Only CodigoFabrica is read later.
    CodigoInterno->setChecked(true);
    CkUmaEtiqueta = new QCheckBox("Gerar (1) uma etiqueta para cada Produto", this);
    CkGerarCompra = new QCheckBox("Gerar em Função das Compras", this);
    CkGerarEntradaInterna = new QCheckBox("Gerar em Função das Entradas Internas", this);
    CkGerarPorGrade = new QCheckBox("Gerar por grade", this);
    auto* periodo = new QGroupBox(" Período da Compra / Entrada Interna ", this);
    auto* p = new QGridLayout(periodo);
    InicioCompra = new QLineEdit(periodo);
    // With this mask an untouched field reads as "//", not as an empty text, and that is what
    // reaches the selection as the period.
    InicioCompra->setInputMask("99/99/9999");
    FimCompra = new QLineEdit(periodo);
    FimCompra->setInputMask("99/99/9999");
    // The small calendar pictures pop the date picker up just under themselves.
    const auto calendario = [periodo](const char* nome, QLineEdit* data) {
        auto* b = new QPushButton("...", periodo);
        b->setObjectName(nome);
        b->setToolTip("Calendário");
        b->setFlat(true);
        QObject::connect(b, &QPushButton::clicked, b, [b, data] {
            // The point is the button's lower left corner in screen coordinates; MostrarCalendario
            // takes the vertical position before the horizontal one.
            const QPoint abaixo = b->mapToGlobal(QPoint(0, b->height()));
            MostrarCalendario(data, {}, abaixo.y(), abaixo.x());
        });
        return b;
    };
    ImInicioCompra = calendario("ImInicioCompra", InicioCompra);
    ImFimCompra = calendario("ImFimCompra", FimCompra);
    p->addWidget(new QLabel("Início"), 0, 0);
    p->addWidget(InicioCompra, 0, 1);
    p->addWidget(ImInicioCompra, 0, 2);
    p->addWidget(new QLabel("Fim"), 0, 3);
    p->addWidget(FimCompra, 0, 4);
    p->addWidget(ImFimCompra, 0, 5);
    Progresso = new QProgressBar(this);
    SigaCodigoBarra = new QPushButton("Siga", this);
    SigaCodigoBarra->setToolTip("Executar");
    SaidaBarra = new QPushButton("Saída", this);
    BtCriarGrade = new QPushButton(" Criação de códigos para grade ", this);
    // Row 0 holds the title, so the nine widgets take rows 1 to 9, the two buttons row 10 and the
    // grid button row 11.
    int linha = 1;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Zerar, CodigoInterno, CodigoFabrica, CkUmaEtiqueta, CkGerarCompra,
                                         CkGerarEntradaInterna, periodo, CkGerarPorGrade, Progresso})
        g->addWidget(w, linha++, 0, 1, 3);
    g->addWidget(SigaCodigoBarra, linha, 1);
    g->addWidget(SaidaBarra, linha, 2);
    g->addWidget(BtCriarGrade, linha + 1, 0, 1, 3);
    // criarGrade is tested at the click, so the registry may assign it after the panel is built.
    connect(BtCriarGrade, &QPushButton::clicked, this, [this] {
        if (criarGrade)
            criarGrade();
        else
            FuncaoIndisponivel("Criação de códigos para grade");
    });
    connect(SigaCodigoBarra, &QPushButton::clicked, this, &TPainelCodigoBarra::SigaCodigoBarraClick);
    connect(SaidaBarra, &QPushButton::clicked, this, &QWidget::hide);
    // The choice of code is set before the label screen is shown, and the registry window comes
    // back only once MostraCpEtiqueta has returned.
    abrirEtiquetas = [this](bool fabrica) {
        TCodigoBarra tela(window());
        tela.CodigoFabrica->setChecked(fabrica);
        QWidget* registro = window();
        registro->showMinimized();
        tela.MostraCpEtiqueta();
        registro->showMaximized();
    };
}

void TPainelCodigoBarra::BtCodigoBarraClick()
{
    CkGerarPorGrade->setVisible(!TabelaVazia("grade", "recno"));
    Progresso->setValue(0);
    show();
    raise();
    SigaCodigoBarra->setFocus();
}

void TPainelCodigoBarra::SigaCodigoBarraClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpcoesSelecaoEtiquetas o;
    o.zerar = Zerar->isChecked();
    o.codigoFabrica = CodigoFabrica->isChecked();
    o.umaEtiqueta = CkUmaEtiqueta->isChecked();
    o.compras = CkGerarCompra->isChecked();
    o.entradasInternas = CkGerarEntradaInterna->isChecked();
    o.inicio = InicioCompra->text();
    o.fim = FimCompra->text();
    // A tick left on the option while it is hidden does not count. isVisible is also false while
    // the panel itself is hidden, so the panel has to be on screen for this option to work.
    o.porGrade = CkGerarPorGrade->isVisible() && CkGerarPorGrade->isChecked();
    const QString lista =
        SelecionarEtiquetas(o, consultaLista ? consultaLista() : QString(),
                            campoOrdem ? campoOrdem() : QString(), [this](int maximo, int posicao) {
                                // A maximum of 0 would turn the bar into Qt's endless busy
                                // indicator, so an empty selection counts as 1.
                                Progresso->setMaximum(std::max(1, maximo));
                                Progresso->setValue(posicao);
                            });
    QApplication::restoreOverrideCursor();
    // The registry list is refreshed before the label screen opens, because abrirEtiquetas
    // minimizes the window and holds control until that screen is done.
    if (reabrirLista)
        reabrirLista(lista);
    abrirEtiquetas(o.codigoFabrica);
    Progresso->setValue(0);
}
