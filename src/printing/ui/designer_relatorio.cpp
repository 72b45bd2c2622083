/*
 * Edits a print layout on screen. The dialog owns the document, the selection (a band index and an
 * element index, -1 for none) and the flag of unsaved changes, while the drawing and the tree only
 * show them. Edits from the fields, the mouse or the keys write into the document, mark it as
 * altered and refresh the views. Filling the fields raises `mostrando_`, so that the signals this
 * sets off are not taken for edits. DesenharModeloImpressao reads or starts the layout, builds the
 * program's own report under it when there is one, and runs the dialog.
 */
#include "printing/ui/designer_relatorio.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "platform/ui/dialog_service.h"
#include "printing/db_fast_report.h"
#include "printing/ui/modelos_arquivo.h"
#include "printing/ui/pre_imprime_fast.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

using report::BandKind;
using report::ElementKind;
using report::LayoutBand;
using report::LayoutElement;

namespace {

// The papers offered, in millimetres; "Personalizado" keeps what is typed.
struct Papel
{
    const char* nome;
    double largura, altura;
    // Goes into the "Contínua" box when the paper is picked.
    bool continuo;
};
// The position here is also the position in CbPapel, which is filled in this order with
// "Personalizado" after the last: these nine are 0 to 8 and that one is 9.
constexpr Papel Papeis[] = {
    {"A4", 210, 297, false},
    {"A5", 148, 210, false},
    {"Carta", 215.9, 279.4, false},
    {"Ofício", 215.9, 355.6, false},
    {"Bobina 80 mm", 80, 297, true},
    {"Bobina 58 mm", 58, 297, true},
    {"Etiqueta 100 x 50 mm", 100, 50, false},
    {"Etiqueta 60 x 40 mm", 60, 40, false},
    {"Etiqueta 33 x 22 mm (3 colunas)", 105, 22, false},
};

// Takes a comma or a point as the decimal mark, so "12,5" gives 12.5. Anything that is not a
// number, such as an empty field or "1.234,5" (which becomes "1.234.5"), gives `padrao`; callers
// pass the value in force, so a bad entry changes nothing.
double Numero(const QLineEdit* campo, double padrao)
{
    bool ok = false;
    const double valor = QString(campo->text()).trimmed().replace(',', '.').toDouble(&ok);
    return ok ? valor : padrao;
}

// Whole values go without decimals and the others with one: 210 gives "210", 215.9 gives "215.9"
// and 12.34 gives "12.3".
QString Texto(double valor)
{
    return QString::number(valor, 'f', valor == std::floor(valor) ? 0 : 1);
}

// One label for both the tree and the drawing. The switch has no default, so a compiler that
// checks enums can point out a new kind left without a label; such a kind would get an empty text.
QString DescricaoElemento(const LayoutElement& e)
{
    switch (e.kind) {
    case ElementKind::Text:
        return "Texto: " + e.text;
    case ElementKind::Line:
        return "Linha";
    case ElementKind::Box:
        return "Caixa";
    case ElementKind::Picture:
        return "Imagem: " + e.picture;
    case ElementKind::Barcode:
        return (e.symbology == report::Symbology::QrCode ? "QR Code: " : "Código de Barras: ") + e.text;
    }
    return {};
}

// The object name equals the member's name, and `pai` owns the field. The width of 90 is a ceiling
// that the constructor lowers to 40 for the margins.
QLineEdit* Campo(QWidget* pai, const char* nome)
{
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setMaximumWidth(90);
    return campo;
}

} // namespace

// --- Drawing ------------------------------------------------------------------------------------

TDesenhoModelo::TDesenhoModelo(TDesignerRelatorio& designer, QWidget* parent)
    : QWidget(parent), designer_(designer)
{
    setObjectName("Desenho");
    // Without tracking, move events come only while a button is held, so a move can be taken as a
    // drag.
    setMouseTracking(false);
    // The arrows and Delete reach the drawing only while it has the focus, which a click gives it.
    setFocusPolicy(Qt::ClickFocus);
}

// Adds up the name strip and the height of the bands before this one. With heights 30 and 16, band
// 2 starts at 2 * FaixaNome + 46. Passing the number of bands gives the height of the whole
// drawing, as sizeHint does.
double TDesenhoModelo::topoBanda(int banda) const
{
    double y = 0;
    const auto& bandas = designer_.modelo().bands;
    for (int i = 0; i < banda && i < int(bandas.size()); ++i)
        y += FaixaNome + bandas[size_t(i)].height;
    return y;
}

// The element's corner in the drawing's coordinates: its rectangle counts from the top of the
// band's body, below the name strip. Both indices must exist.
QPoint TDesenhoModelo::pontoElemento(int banda, int elemento) const
{
    const LayoutElement& e = designer_.modelo().bands.at(size_t(banda)).elements.at(size_t(elemento));
    return QPointF(e.rect.x(), topoBanda(banda) + FaixaNome + e.rect.y()).toPoint();
}

// The document keeps width and height as typed and landscape only swaps them here. The height
// follows the bands, not the paper, with 20 pixels to spare, and an empty layout still gets an
// area of at least 100 to click on.
QSize TDesenhoModelo::sizeHint() const
{
    const auto& m = designer_.modelo();
    const double largura = (m.landscape ? m.pageMm.height() : m.pageMm.width()) * report::PixelsPerMm;
    return QSizeF(std::max(200.0, largura), std::max(100.0, topoBanda(int(m.bands.size())) + 20)).toSize();
}

// Redraws everything from the document and the dialog's selection, keeping nothing of its own, so
// an update() after a change is enough.
void TDesenhoModelo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const auto& bandas = designer_.modelo().bands;
    for (int b = 0; b < int(bandas.size()); ++b) {
        const LayoutBand& banda = bandas[size_t(b)];
        const double topo = topoBanda(b);
        const QRectF faixa(0, topo, width(), FaixaNome);
        p.fillRect(faixa, b == designer_.bandaAtual() ? QColor(255, 255, 160) : QColor(220, 220, 220));
        p.setPen(Qt::black);
        p.drawText(faixa.adjusted(4, 0, 0, 0), Qt::AlignVCenter,
                   report::BandKindName(banda.kind) +
                       (banda.name.isEmpty() ? QString() : " - " + banda.name) +
                       (banda.visible ? QString() : " (oculta)"));
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        // One pixel less than the widget, or the right border would fall outside it.
        p.drawRect(QRectF(0, topo + FaixaNome, width() - 1, banda.height));
        // Later elements cover earlier ones, and mousePressEvent relies on this order when it
        // searches from the end.
        for (int e = 0; e < int(banda.elements.size()); ++e) {
            const LayoutElement& el = banda.elements[size_t(e)];
            const QRectF r = el.rect.translated(0, topo + FaixaNome);
            const bool escolhido = b == designer_.bandaAtual() && e == designer_.elementoAtual();
            p.setPen(
                QPen(escolhido ? Qt::blue : (el.visible ? Qt::darkGray : Qt::lightGray), escolhido ? 2 : 1));
            if (el.kind == ElementKind::Line) {
                // Runs from corner to corner of the rectangle: height 0 gives a horizontal line,
                // any other height a slanted or vertical one. The `continue` spares it the frame
                // drawn around the other kinds.
                p.drawLine(r.topLeft(), QPointF(r.right(), r.top() + r.height()));
                continue;
            }
            p.drawRect(r);
            if (el.kind == ElementKind::Text || el.kind == ElementKind::Barcode ||
                el.kind == ElementKind::Picture) {
                QFont fonte(el.fontFamily);
                // The size may come from a file, and QFont does not accept zero or less; 4 is also
                // the smallest size the properties let through.
                fonte.setPointSizeF(std::max(4.0, el.fontSize));
                fonte.setBold(el.bold);
                p.setFont(fonte);
                // Barcodes and pictures show their label in place of the bars or the image, since
                // the drawing has no data to resolve a field with.
                p.drawText(r, el.alignment, DescricaoElemento(el));
            }
        }
    }
}

// Picks the element under the mouse, or else the band, and notes where the element was held. A
// click below the last band leaves the selection as it was.
void TDesenhoModelo::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPointF ponto = event->position();
    const auto& bandas = designer_.modelo().bands;
    for (int b = 0; b < int(bandas.size()); ++b) {
        const double topo = topoBanda(b);
        // The name strip counts as part of its band, so a click on it selects the band.
        if (ponto.y() < topo || ponto.y() >= topo + FaixaNome + bandas[size_t(b)].height)
            continue;
        // The element on top (drawn last) is the one picked.
        const auto& elementos = bandas[size_t(b)].elements;
        for (int e = int(elementos.size()) - 1; e >= 0; --e) {
            // Two extra pixels on each side; without them a line of height 0 could hardly be hit.
            const QRectF r = elementos[size_t(e)].rect.translated(0, topo + FaixaNome).adjusted(-2, -2, 2, 2);
            if (r.contains(ponto)) {
                designer_.selecionar(b, e);
                // Distance from the element's own corner to the mouse, with the two extra pixels
                // taken out again. For an element at x 10 clicked at 15, the widened rectangle
                // starts at 8 and 15 - 8 - 2 gives 5.
                arrasto_ = ponto - r.topLeft() - QPointF(2, 2);
                return;
            }
        }
        designer_.selecionar(b, -1);
        // With no element picked there is nothing to drag, and a leftover offset would move the
        // next selection.
        arrasto_.reset();
        return;
    }
    arrasto_.reset();
}

// Turns the mouse position into a corner inside the selected band: held at 5 and dragged to x 40,
// the element goes to x 35. The band is the one selected at the press, so dragging over another
// band does not hand the element to it.
void TDesenhoModelo::mouseMoveEvent(QMouseEvent* event)
{
    if (!arrasto_ || designer_.elementoAtual() < 0)
        return;
    const int b = designer_.bandaAtual();
    designer_.moverElemento(event->position() - *arrasto_ - QPointF(0, topoBanda(b) + FaixaNome));
}

// Keys that teclaDesenho does not take go on to the parent widgets, which is how Esc and F2
// pressed over the drawing reach the dialog.
void TDesenhoModelo::keyPressEvent(QKeyEvent* event)
{
    // Handled here: the scroll area around the drawing would take the arrows to scroll.
    if (designer_.teclaDesenho(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Applies the last position before letting go. After a plain click moverElemento gets the corner
// the element already has and, on whole pixels, changes nothing.
void TDesenhoModelo::mouseReleaseEvent(QMouseEvent* event)
{
    mouseMoveEvent(event);
    arrasto_.reset();
}

// --- Designer -----------------------------------------------------------------------------------

TDesignerRelatorio::TDesignerRelatorio(const QString& nome, report::LayoutDocument modelo,
                                       std::optional<report::Report> base, const VariaveisFast& variaveis,
                                       QWidget* parent)
    : QDialog(parent), nome_(nome), modelo_(std::move(modelo)), base_(std::move(base)), variaveis_(variaveis)
{
    // The order matters: the widgets are created and their lists filled first, the signals
    // connected next, and the document shown last, by the three calls at the end. The drawing and
    // the fields read `modelo_`, which the initializer list has already set.
    setObjectName("DesignerRelatorio");
    setWindowTitle("Editor de Relatórios");
    auto* principal = new QVBoxLayout(this);

    // The page.
    auto* pagina = new QHBoxLayout;
    principal->addLayout(pagina);
    LbNome = new QLabel(this);
    LbNome->setObjectName("LbNome");
    pagina->addWidget(LbNome);
    CbPapel = new QComboBox(this);
    CbPapel->setObjectName("CbPapel");
    for (const Papel& p : Papeis)
        CbPapel->addItem(QString::fromUtf8(p.nome));
    CbPapel->addItem("Personalizado");
    pagina->addWidget(new QLabel("Papel:", this));
    pagina->addWidget(CbPapel);
    EdLarguraPagina = Campo(this, "EdLarguraPagina");
    EdAlturaPagina = Campo(this, "EdAlturaPagina");
    EdMargemEsquerda = Campo(this, "EdMargemEsquerda");
    EdMargemTopo = Campo(this, "EdMargemTopo");
    EdMargemDireita = Campo(this, "EdMargemDireita");
    EdMargemBase = Campo(this, "EdMargemBase");
    pagina->addWidget(new QLabel("Largura (mm):", this));
    pagina->addWidget(EdLarguraPagina);
    pagina->addWidget(new QLabel("Altura (mm):", this));
    pagina->addWidget(EdAlturaPagina);
    pagina->addWidget(new QLabel("Margens:", this));
    for (QLineEdit* m : {EdMargemEsquerda, EdMargemTopo, EdMargemDireita, EdMargemBase}) {
        m->setMaximumWidth(40);
        pagina->addWidget(m);
    }
    CkPaisagem = new QCheckBox("Paisagem", this);
    CkPaisagem->setObjectName("CkPaisagem");
    CkContinua = new QCheckBox("Contínua", this);
    CkContinua->setObjectName("CkContinua");
    pagina->addWidget(CkPaisagem);
    pagina->addWidget(CkContinua);
    pagina->addStretch();

    // What can be added.
    auto* barra = new QHBoxLayout;
    principal->addLayout(barra);
    const auto botao = [&](const char* objeto, const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(objeto));
        b->setToolTip(QString::fromUtf8(dica));
        // In a QDialog buttons are auto-default, and Enter typed in a field would press one of
        // them.
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    CbTipoBanda = new QComboBox(this);
    CbTipoBanda->setObjectName("CbTipoBanda");
    CbTipoBanda->addItems(report::BandKindNames());
    CbTipoBanda->setCurrentText("detalhe");
    barra->addWidget(CbTipoBanda);
    BtBanda = botao("BtBanda", "Banda", "Incluir uma banda do tipo escolhido");
    BtTexto = botao("BtTexto", "Texto", "Incluir um texto na banda");
    CbCampos = new QComboBox(this);
    CbCampos->setObjectName("CbCampos");
    // Editable, so that a field can be typed even when no query is open to list its name.
    CbCampos->setEditable(true);
    CbCampos->setMinimumWidth(180);
    // Offers the columns of the queries open at this moment, written as the layouts name them:
    // column `nome` of query 3 becomes Frx03."nome". The data module may be absent, and then the
    // list stays empty.
    if (TDbFrp* db = DbFrp())
        for (int i = 1; i <= 20; ++i)
            if (db->Zq(i).active())
                for (const QString& f : db->Zq(i).fieldNames())
                    CbCampos->addItem(QString("Frx%1.\"%2\"").arg(i, 2, 10, QChar('0')).arg(f));
    barra->addWidget(CbCampos);
    BtCampo = botao("BtCampo", "Campo", "Incluir o campo escolhido na banda");
    BtImagem = botao("BtImagem", "Imagem", "Incluir uma imagem (o logotipo, um arquivo ou um campo)");
    BtBarras = botao("BtBarras", "Código de Barras", "Incluir um código de barras");
    BtQrCode = botao("BtQrCode", "QR Code", "Incluir um QR Code");
    BtLinha = botao("BtLinha", "Linha", "Incluir uma linha");
    BtCaixa = botao("BtCaixa", "Caixa", "Incluir uma caixa");
    BtExcluir = botao("BtExcluir", "Excluir", "Excluir (ou ocultar, no modelo do sistema) o escolhido");
    barra->addStretch();

    // The structure, the drawing and the properties.
    auto* meio = new QHBoxLayout;
    principal->addLayout(meio, 1);
    Estrutura = new QTreeWidget(this);
    Estrutura->setObjectName("Estrutura");
    Estrutura->setHeaderLabel("Bandas e elementos");
    Estrutura->setMinimumWidth(220);
    meio->addWidget(Estrutura);
    auto* rolagem = new QScrollArea(this);
    Desenho = new TDesenhoModelo(*this, rolagem);
    rolagem->setWidget(Desenho);
    // The drawing keeps the size it is given, which is why changes of page, bands or elements call
    // resize() with its sizeHint().
    rolagem->setWidgetResizable(false);
    meio->addWidget(rolagem, 1);
    auto* propriedades = new QFormLayout;
    meio->addLayout(propriedades);
    EdAlturaBanda = Campo(this, "EdAlturaBanda");
    CbDadosBanda = new QComboBox(this);
    CbDadosBanda->setObjectName("CbDadosBanda");
    // The blank first entry is a band with no data of its own.
    CbDadosBanda->addItem(QString());
    for (int i = 1; i <= 20; ++i)
        CbDadosBanda->addItem(QString("Frx%1").arg(i, 2, 10, QChar('0')));
    propriedades->addRow("Altura da banda:", EdAlturaBanda);
    propriedades->addRow("Dados da banda:", CbDadosBanda);
    EdX = Campo(this, "EdX");
    EdY = Campo(this, "EdY");
    EdLargura = Campo(this, "EdLargura");
    EdAltura = Campo(this, "EdAltura");
    EdTexto = new QLineEdit(this);
    EdTexto->setObjectName("EdTexto");
    EdTexto->setMinimumWidth(200);
    EdMascara = Campo(this, "EdMascara");
    EdFonte = Campo(this, "EdFonte");
    CkNegrito = new QCheckBox("Negrito", this);
    CkNegrito->setObjectName("CkNegrito");
    CkQuebra = new QCheckBox("Quebrar linhas", this);
    CkQuebra->setObjectName("CkQuebra");
    CbAlinhamento = new QComboBox(this);
    CbAlinhamento->setObjectName("CbAlinhamento");
    CbAlinhamento->addItems({"esquerda", "centro", "direita"});
    CbSimbologia = new QComboBox(this);
    CbSimbologia->setObjectName("CbSimbologia");
    CbSimbologia->addItems(report::SymbologyNames());
    propriedades->addRow("X:", EdX);
    propriedades->addRow("Y:", EdY);
    propriedades->addRow("Largura:", EdLargura);
    propriedades->addRow("Altura:", EdAltura);
    propriedades->addRow("Texto / imagem:", EdTexto);
    propriedades->addRow("Máscara:", EdMascara);
    propriedades->addRow("Fonte (pontos):", EdFonte);
    propriedades->addRow(CkNegrito);
    propriedades->addRow(CkQuebra);
    propriedades->addRow("Alinhamento:", CbAlinhamento);
    propriedades->addRow("Código:", CbSimbologia);

    auto* fim = new QHBoxLayout;
    principal->addLayout(fim);
    fim->addStretch();
    // Same as `botao`, but for the row at the foot of the window.
    const auto botaoFim = [&](const char* objeto, const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(objeto));
        b->setToolTip(QString::fromUtf8(dica));
        b->setAutoDefault(false);
        fim->addWidget(b);
        return b;
    };
    BtVisualizar = botaoFim("BtVisualizar", "Visualizar", "Ver o modelo com os dados atuais");
    BtGravar = botaoFim("BtGravar", "&Gravar", "Gravar o modelo ( F2 )");
    BtGravarComo = botaoFim("BtGravarComo", "Gravar Como", "Gravar o modelo com outro nome");
    BtSair = botaoFim("BtSair", "Esc", "Saída ( esc )");

    connect(BtBanda, &QPushButton::clicked, this, &TDesignerRelatorio::BtBandaClick);
    connect(BtTexto, &QPushButton::clicked, this, [this] { adicionarElemento(ElementKind::Text); });
    connect(BtCampo, &QPushButton::clicked, this, &TDesignerRelatorio::BtCampoClick);
    connect(BtImagem, &QPushButton::clicked, this, [this] { adicionarElemento(ElementKind::Picture); });
    connect(BtBarras, &QPushButton::clicked, this, [this] { adicionarElemento(ElementKind::Barcode); });
    connect(BtQrCode, &QPushButton::clicked, this,
            [this] { adicionarElemento(ElementKind::Barcode, report::Symbology::QrCode); });
    connect(BtLinha, &QPushButton::clicked, this, [this] { adicionarElemento(ElementKind::Line); });
    connect(BtCaixa, &QPushButton::clicked, this, [this] { adicionarElemento(ElementKind::Box); });
    connect(BtExcluir, &QPushButton::clicked, this, &TDesignerRelatorio::BtExcluirClick);
    connect(BtVisualizar, &QPushButton::clicked, this, &TDesignerRelatorio::BtVisualizarClick);
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    connect(BtGravarComo, &QPushButton::clicked, this, [this] { BtGravarComoClick(); });
    connect(BtSair, &QPushButton::clicked, this, &TDesignerRelatorio::BtSairClick);
    connect(Estrutura, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Rebuilding the tree also changes its current item, to none when it is cleared; neither
        // case is a choice of the user.
        if (mostrando_ || !item)
            return;
        // The tree is not rebuilt from inside its own signal: only what is picked changes.
        banda_ = item->data(0, Qt::UserRole).toInt();
        // Holds -1 on the band's own row, which selects the band with no element.
        elemento_ = item->data(0, Qt::UserRole + 1).toInt();
        mostrarPropriedades();
        Desenho->update();
    });
    // `activated` comes only from the user's choice, so the setCurrentIndex of mostrarPagina does
    // not land here. "Personalizado" lies past the end of the table and leaves the typed size
    // alone.
    connect(CbPapel, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= int(std::size(Papeis)))
            return;
        EdLarguraPagina->setText(Texto(Papeis[i].largura));
        EdAlturaPagina->setText(Texto(Papeis[i].altura));
        // Set after the two sizes because a change of this box already runs lerPagina, which reads
        // all the fields.
        CkContinua->setChecked(Papeis[i].continuo);
        // Needed when the box did not change, since setText does not emit editingFinished. When
        // lerPagina has already run, this second call finds nothing different and returns.
        lerPagina();
    });
    for (QLineEdit* c :
         {EdLarguraPagina, EdAlturaPagina, EdMargemEsquerda, EdMargemTopo, EdMargemDireita, EdMargemBase})
        connect(c, &QLineEdit::editingFinished, this, &TDesignerRelatorio::lerPagina);
    connect(CkPaisagem, &QCheckBox::toggled, this, &TDesignerRelatorio::lerPagina);
    connect(CkContinua, &QCheckBox::toggled, this, &TDesignerRelatorio::lerPagina);
    connect(EdAlturaBanda, &QLineEdit::editingFinished, this, &TDesignerRelatorio::lerBanda);
    connect(CbDadosBanda, &QComboBox::activated, this, &TDesignerRelatorio::lerBanda);
    // The key tells lerPropriedade which field to read, and it is what gets recorded in the
    // element's `changed`, save for a picture's "texto".
    const std::pair<QLineEdit*, const char*> campos[] = {
        {EdX, "x"},           {EdY, "y"},         {EdLargura, "largura"},
        {EdAltura, "altura"}, {EdTexto, "texto"}, {EdMascara, "mascara"},
        {EdFonte, "fonte"}};
    for (const auto& [campo, chave] : campos)
        connect(campo, &QLineEdit::editingFinished, this,
                [this, chave = QString::fromLatin1(chave)] { lerPropriedade(chave); });
    // Bold has no key of its own: it is read and recorded together with the size, under "fonte".
    connect(CkNegrito, &QCheckBox::toggled, this, [this] { lerPropriedade("fonte"); });
    connect(CkQuebra, &QCheckBox::toggled, this, [this] { lerPropriedade("quebra"); });
    connect(CbAlinhamento, &QComboBox::activated, this, [this] { lerPropriedade("alinhamento"); });
    connect(CbSimbologia, &QComboBox::activated, this, [this] { lerPropriedade("simbologia"); });

    mostrarPagina();
    mostrarEstrutura();
    // Opens on the first band, with no element; an empty layout opens with nothing selected.
    selecionar(modelo_.bands.empty() ? -1 : 0, -1);
}

// closeEvent goes by this flag to ask about saving, so any new kind of edit has to call this too.
// Only a successful save clears it.
void TDesignerRelatorio::marcarAlterado()
{
    alterado_ = true;
    LbNome->setText((nome_.isEmpty() ? QString("(novo modelo)") : nome_) + " *");
}

// Null when there is no band, no element or an index out of range. The pointer goes into the
// band's own list, so it must not be kept across an insertion or removal there.
report::LayoutElement* TDesignerRelatorio::elementoSelecionado()
{
    LayoutBand* b = bandaSelecionada();
    return b && elemento_ >= 0 && elemento_ < int(b->elements.size()) ? &b->elements[size_t(elemento_)]
                                                                      : nullptr;
}

// Null for -1 or an index past the end, so callers test the pointer instead of the index. It
// points into the document's list and does not outlive a band being added or removed.
report::LayoutBand* TDesignerRelatorio::bandaSelecionada()
{
    return banda_ >= 0 && banda_ < int(modelo_.bands.size()) ? &modelo_.bands[size_t(banda_)] : nullptr;
}

// Writes the document's page into the fields. The check boxes emit `toggled` when set from code,
// and `mostrando_` keeps lerPagina from reading a half-filled page.
void TDesignerRelatorio::mostrarPagina()
{
    mostrando_ = true;
    LbNome->setText(nome_.isEmpty() ? QString("(novo modelo)") : nome_);
    EdLarguraPagina->setText(Texto(modelo_.pageMm.width()));
    EdAlturaPagina->setText(Texto(modelo_.pageMm.height()));
    EdMargemEsquerda->setText(Texto(modelo_.marginsMm.left()));
    EdMargemTopo->setText(Texto(modelo_.marginsMm.top()));
    EdMargemDireita->setText(Texto(modelo_.marginsMm.right()));
    EdMargemBase->setText(Texto(modelo_.marginsMm.bottom()));
    CkPaisagem->setChecked(modelo_.landscape);
    CkContinua->setChecked(modelo_.continuous);
    // Starts at "Personalizado", the last entry, which stays when no paper matches. Half a
    // millimetre of tolerance takes a typed 216 x 279 as "Carta" (215.9 x 279.4).
    int papel = CbPapel->count() - 1;
    for (int i = 0; i < int(std::size(Papeis)); ++i)
        if (qAbs(Papeis[i].largura - modelo_.pageMm.width()) < 0.5 &&
            qAbs(Papeis[i].altura - modelo_.pageMm.height()) < 0.5)
            papel = i;
    CbPapel->setCurrentIndex(papel);
    mostrando_ = false;
}

// Takes the whole page at once, whichever field was left. An entry that is not a number keeps the
// stored value.
void TDesignerRelatorio::lerPagina()
{
    if (mostrando_)
        return;
    const QSizeF tamanho(Numero(EdLarguraPagina, modelo_.pageMm.width()),
                         Numero(EdAlturaPagina, modelo_.pageMm.height()));
    const QMarginsF margens(
        Numero(EdMargemEsquerda, modelo_.marginsMm.left()), Numero(EdMargemTopo, modelo_.marginsMm.top()),
        Numero(EdMargemDireita, modelo_.marginsMm.right()), Numero(EdMargemBase, modelo_.marginsMm.bottom()));
    // Refuses a page with no width left between the side margins: on a 58 mm roll, margins of 30
    // and 30 add up to 60 and are turned down.
    if (tamanho.width() <= 0 || tamanho.height() <= 0 ||
        margens.left() + margens.right() >= tamanho.width()) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem(NomeUsuario +
                            ", o tamanho da página e as margens não deixam lugar para o relatório !!!",
                        "Atenção", "OK", opcoes);
        // Puts the values in force back into the fields, so a refused entry does not come up again
        // at the next one.
        mostrarPagina();
        return;
    }
    // editingFinished also comes when a field is merely left, and that must not mark the layout as
    // altered.
    if (tamanho == modelo_.pageMm && margens == modelo_.marginsMm &&
        CkPaisagem->isChecked() == modelo_.landscape && CkContinua->isChecked() == modelo_.continuous)
        return;
    modelo_.pageMm = tamanho;
    modelo_.marginsMm = margens;
    modelo_.landscape = CkPaisagem->isChecked();
    modelo_.continuous = CkContinua->isChecked();
    modelo_.pageChanged = true;
    marcarAlterado();
    mostrarPagina();
    Desenho->resize(Desenho->sizeHint());
    Desenho->update();
}

// Rebuilds the tree from the document and selects the row of the current band or element. It ends
// by lowering `mostrando_` without restoring an earlier value, so it must not be called in the
// middle of mostrarPagina or mostrarPropriedades.
void TDesignerRelatorio::mostrarEstrutura()
{
    mostrando_ = true;
    Estrutura->clear();
    QTreeWidgetItem* atual = nullptr;
    for (int b = 0; b < int(modelo_.bands.size()); ++b) {
        const LayoutBand& banda = modelo_.bands[size_t(b)];
        auto* item =
            new QTreeWidgetItem(Estrutura, {report::BandKindName(banda.kind) +
                                            (banda.name.isEmpty() ? QString() : " - " + banda.name)});
        item->setData(0, Qt::UserRole, b);
        // The row carries its two indices for the selection handler, and -1 marks the band itself.
        // They are positions, so adding or removing something calls for a rebuild.
        item->setData(0, Qt::UserRole + 1, -1);
        if (b == banda_ && elemento_ < 0)
            atual = item;
        for (int e = 0; e < int(banda.elements.size()); ++e) {
            const LayoutElement& el = banda.elements[size_t(e)];
            auto* filho =
                new QTreeWidgetItem(item, {DescricaoElemento(el) + (el.visible ? "" : " (oculto)")});
            filho->setData(0, Qt::UserRole, b);
            filho->setData(0, Qt::UserRole + 1, e);
            if (b == banda_ && e == elemento_)
                atual = filho;
        }
    }
    Estrutura->expandAll();
    // Emits currentItemChanged, which is ignored because `mostrando_` is still up.
    if (atual)
        Estrutura->setCurrentItem(atual);
    mostrando_ = false;
    // Bands may have come, gone or changed height, and the drawing does not resize by itself.
    Desenho->resize(Desenho->sizeHint());
    Desenho->update();
}

// Changes the selection and redraws tree, fields and drawing. The indices are not checked here;
// one out of range selects nothing. As it rebuilds the tree, it must not be called from the tree's
// own signal.
void TDesignerRelatorio::selecionar(int banda, int elemento)
{
    banda_ = banda;
    elemento_ = elemento;
    mostrarEstrutura();
    mostrarPropriedades();
}

// Fills the fields from the selection and enables just those that make sense for it. lerBanda
// relies on this, as it reads the data combo only when enabled.
void TDesignerRelatorio::mostrarPropriedades()
{
    mostrando_ = true;
    const LayoutBand* b = bandaSelecionada();
    EdAlturaBanda->setEnabled(b);
    // Only a detail band created in the editor can change its data; one coming from the program's
    // layout has a base index and keeps its own.
    CbDadosBanda->setEnabled(b && b->baseIndex < 0 && b->kind == BandKind::Detail);
    EdAlturaBanda->setText(b ? Texto(b->height) : QString());
    CbDadosBanda->setCurrentText(b ? b->data : QString());
    const LayoutElement* e = elementoSelecionado();
    // Everything goes on or off with the selection first; the kind of element then narrows it
    // below.
    for (QWidget* w :
         std::initializer_list<QWidget*>{EdX, EdY, EdLargura, EdAltura, EdTexto, EdMascara, EdFonte,
                                         CkNegrito, CkQuebra, CbAlinhamento, CbSimbologia})
        w->setEnabled(e);
    if (e) {
        EdX->setText(Texto(e->rect.x()));
        EdY->setText(Texto(e->rect.y()));
        EdLargura->setText(Texto(e->rect.width()));
        EdAltura->setText(Texto(e->rect.height()));
        // One field serves both: the source of the image in a picture and the text in the other
        // kinds.
        EdTexto->setText(e->kind == ElementKind::Picture ? e->picture : e->text);
        EdMascara->setText(e->mask);
        EdFonte->setText(Texto(e->fontSize));
        CkNegrito->setChecked(e->bold);
        CkQuebra->setChecked(e->wordWrap);
        // Only the horizontal part is shown, as the position in the list: 0 left, 1 centre, 2
        // right. Alignment without either flag counts as left.
        CbAlinhamento->setCurrentIndex(e->alignment & Qt::AlignHCenter ? 1
                                       : e->alignment & Qt::AlignRight ? 2
                                                                       : 0);
        CbSimbologia->setCurrentText(report::SymbologyName(e->symbology));
        const bool texto = e->kind == ElementKind::Text;
        // Mask, font, wrapping and alignment are open to texts only; lines and boxes are left with
        // position and size.
        EdMascara->setEnabled(texto);
        EdFonte->setEnabled(texto);
        CkNegrito->setEnabled(texto);
        CkQuebra->setEnabled(texto);
        CbAlinhamento->setEnabled(texto);
        // A QR Code keeps its symbology, which is not among those lerPropriedade looks for either.
        CbSimbologia->setEnabled(e->kind == ElementKind::Barcode &&
                                 e->symbology != report::Symbology::QrCode);
        EdTexto->setEnabled(texto || e->kind == ElementKind::Barcode || e->kind == ElementKind::Picture);
    } else {
        for (QLineEdit* c : {EdX, EdY, EdLargura, EdAltura, EdTexto, EdMascara, EdFonte})
            c->clear();
    }
    mostrando_ = false;
}

// Reads the one field named by `chave` into the selected element and records it if the value
// really changed. Positions and sizes do not go below zero. Alignment replaces the horizontal part
// and keeps the vertical one: a text at right and vertically centred, set to "centro", stays
// vertically centred.
void TDesignerRelatorio::lerPropriedade(const QString& chave)
{
    LayoutElement* e = elementoSelecionado();
    if (mostrando_ || !e)
        return;
    // A copy to compare with, because the signal also comes from a field left untouched and the
    // clamps may bring a new entry back to the old value.
    LayoutElement antes = *e;
    if (chave == "x")
        e->rect.moveLeft(std::max(0.0, Numero(EdX, e->rect.x())));
    else if (chave == "y")
        e->rect.moveTop(std::max(0.0, Numero(EdY, e->rect.y())));
    else if (chave == "largura")
        e->rect.setWidth(std::max(0.0, Numero(EdLargura, e->rect.width())));
    else if (chave == "altura")
        e->rect.setHeight(std::max(0.0, Numero(EdAltura, e->rect.height())));
    else if (chave == "texto" && e->kind == ElementKind::Picture)
        e->picture = EdTexto->text();
    else if (chave == "texto")
        e->text = EdTexto->text();
    else if (chave == "mascara")
        e->mask = EdMascara->text().trimmed();
    else if (chave == "fonte") {
        // A size below 4 becomes 4, and mostrarPropriedades then shows the 4 in the field.
        e->fontSize = std::max(4.0, Numero(EdFonte, e->fontSize));
        e->bold = CkNegrito->isChecked();
    } else if (chave == "quebra")
        e->wordWrap = CkQuebra->isChecked();
    else if (chave == "alinhamento")
        e->alignment = (CbAlinhamento->currentIndex() == 1   ? Qt::AlignHCenter
                        : CbAlinhamento->currentIndex() == 2 ? Qt::AlignRight
                                                             : Qt::AlignLeft) |
                       (e->alignment & Qt::AlignVertical_Mask);
    else if (chave == "simbologia")
        for (report::Symbology s :
             {report::Symbology::Code128, report::Symbology::Code39, report::Symbology::Interleaved2of5,
              report::Symbology::Ean13, report::Symbology::Ean8, report::Symbology::UpcA})
            if (report::SymbologyName(s) == CbSimbologia->currentText())
                e->symbology = s;
    const bool mudou = antes.rect != e->rect || antes.text != e->text || antes.picture != e->picture ||
                       antes.mask != e->mask || antes.fontSize != e->fontSize || antes.bold != e->bold ||
                       antes.wordWrap != e->wordWrap || antes.alignment != e->alignment ||
                       antes.symbology != e->symbology;
    if (!mudou)
        return;
    // A picture's source shares the text field but is recorded under its own key.
    const QString gravada = chave == "texto" && e->kind == ElementKind::Picture ? QString("imagem") : chave;
    // The set only grows here: a value typed back to what it was leaves its key in.
    e->changed.insert(gravada);
    marcarAlterado();
    // The text is part of the element's label in the tree, so the tree is rebuilt along with the
    // fields.
    mostrarEstrutura();
    mostrarPropriedades();
}

// Reads the band's height and data together. The height does not go below 1, and an entry that is
// not a number keeps the present one.
void TDesignerRelatorio::lerBanda()
{
    LayoutBand* b = bandaSelecionada();
    if (mostrando_ || !b)
        return;
    const double altura = std::max(1.0, Numero(EdAlturaBanda, b->height));
    // A disabled combo belongs to a band whose data cannot be changed here, and what it shows is
    // not read.
    const QString dados = CbDadosBanda->isEnabled() ? CbDadosBanda->currentText() : b->data;
    if (altura == b->height && dados == b->data)
        return;
    // Only the height is recorded: the data can change just in bands created in the editor, which
    // have no base to differ from.
    if (altura != b->height)
        b->changed.insert("altura");
    b->height = altura;
    b->data = dados;
    marcarAlterado();
    mostrarEstrutura();
    mostrarPropriedades();
}

// Shared by the mouse and the arrows. The corner is rounded to whole pixels and held at zero, so
// (-3.4, 12.6) becomes (0, 13); nothing limits it on the right or below.
void TDesignerRelatorio::moverElemento(QPointF topoEsquerdo)
{
    LayoutElement* e = elementoSelecionado();
    if (!e)
        return;
    const QPointF destino(std::max(0.0, std::round(topoEsquerdo.x())),
                          std::max(0.0, std::round(topoEsquerdo.y())));
    if (destino == e->rect.topLeft())
        return;
    e->rect.moveTopLeft(destino);
    // Both keys are recorded even when the element moved along one axis only.
    e->changed.insert("x");
    e->changed.insert("y");
    marcarAlterado();
    // The tree is left alone: its labels do not show positions, and this runs at each step of a
    // drag.
    mostrarPropriedades();
    Desenho->update();
}

// Answers whether the key was used, which decides if the drawing keeps the event. Delete counts as
// used even with nothing selected.
bool TDesignerRelatorio::teclaDesenho(int tecla)
{
    if (tecla == Qt::Key_Delete) {
        BtExcluirClick();
        return true;
    }
    const LayoutElement* e = elementoSelecionado();
    if (!e)
        return false;
    // One pixel per key press; any other key gives a null step and is handed back.
    const QPointF passo(tecla == Qt::Key_Left    ? -1
                        : tecla == Qt::Key_Right ? 1
                                                 : 0,
                        tecla == Qt::Key_Up     ? -1
                        : tecla == Qt::Key_Down ? 1
                                                : 0);
    if (passo.isNull())
        return false;
    // At the left or top edge the element stays where it is, but the key still counts as used and
    // does not scroll the area.
    moverElemento(e->rect.topLeft() + passo);
    return true;
}

// Adds an empty band at the end of the document, whatever band is selected, and selects it.
void TDesignerRelatorio::BtBandaClick()
{
    LayoutBand banda;
    const QStringList tipos = report::BandKindNames();
    // Must keep the order of report::BandKindNames(): the position found in one list is used as
    // the index of the other.
    const BandKind tipos_[] = {BandKind::Title,     BandKind::PageHeader,  BandKind::GroupHeader,
                               BandKind::Detail,    BandKind::GroupFooter, BandKind::Summary,
                               BandKind::PageFooter};
    // A name that is not found gives -1, raised to 0, which is the title band.
    const int i = std::max(0, int(tipos.indexOf(CbTipoBanda->currentText())));
    banda.kind = tipos_[i];
    banda.height = banda.kind == BandKind::Detail ? 16 : 30;
    // A detail band starts out tied to the first query; the combo, open for bands created here,
    // can change it.
    if (banda.kind == BandKind::Detail)
        banda.data = "Frx01";
    modelo_.bands.push_back(std::move(banda));
    marcarAlterado();
    selecionar(int(modelo_.bands.size()) - 1, -1);
}

// Adds an element with a starting content and size at the top left corner of the selected band,
// and selects it. With no band selected it warns and adds nothing.
void TDesignerRelatorio::adicionarElemento(ElementKind tipo, report::Symbology simbologia)
{
    LayoutBand* b = bandaSelecionada();
    if (!b) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", inclua ou escolha a banda onde o elemento vai ficar !!!", "Atenção",
                        "OK", opcoes);
        return;
    }
    LayoutElement e;
    e.kind = tipo;
    e.symbology = simbologia;
    // Half of the width between the margins, in pixels and at least 40. A page 210 wide with
    // margins of 10 gives 190 / 2 = 95 mm times PixelsPerMm.
    const double largura =
        std::max(40.0, (modelo_.pageMm.width() - modelo_.marginsMm.left() - modelo_.marginsMm.right()) *
                           report::PixelsPerMm / 2);
    switch (tipo) {
    case ElementKind::Text:
        e.text = "Texto";
        e.rect = {0, 0, 120, 16};
        break;
    case ElementKind::Picture:
        e.picture = "[LogoTipo]";
        e.rect = {0, 0, 120, 50};
        break;
    case ElementKind::Barcode:
        // The field picked in the combo goes in brackets; with the combo blank, fixed digits stand
        // in until the text is edited.
        e.text =
            CbCampos->currentText().isEmpty() ? QString("123456789012") : "[" + CbCampos->currentText() + "]";
        e.rect = simbologia == report::Symbology::QrCode ? QRectF(0, 0, 80, 80) : QRectF(0, 0, 150, 40);
        break;
    case ElementKind::Line:
        e.rect = {0, 0, largura, 0};
        break;
    case ElementKind::Box:
        e.rect = {0, 0, largura, 30};
        break;
    }
    // The band grows to hold the element and does not shrink: one of height 16 that gets a picture
    // goes to 50. This reads `e`, so it comes before the move into the list.
    b->height = std::max(b->height, e.rect.height());
    b->elements.push_back(std::move(e));
    marcarAlterado();
    // `b` is still valid here, since the list that grew was its elements and not the bands.
    selecionar(banda_, int(b->elements.size()) - 1);
}

// Adds an ordinary text element and then swaps its text for the field in brackets, so Frx01."nome"
// is written as [Frx01."nome"].
void TDesignerRelatorio::BtCampoClick()
{
    const QString campo = CbCampos->currentText().trimmed();
    if (campo.isEmpty()) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", escolha o campo que vai ser impresso !!!", "Atenção", "OK", opcoes);
        return;
    }
    adicionarElemento(ElementKind::Text);
    // Null when adicionarElemento found no band and only warned; there is then nothing to fill in.
    if (LayoutElement* e = elementoSelecionado()) {
        e->text = "[" + campo + "]";
        mostrarEstrutura();
        mostrarPropriedades();
    }
}

// Removes the selected element or, with none selected, the whole band with its elements. What came
// from the program's layout has a base index of zero or more and is only hidden.
void TDesignerRelatorio::BtExcluirClick()
{
    LayoutBand* b = bandaSelecionada();
    if (!b)
        return;
    if (LayoutElement* e = elementoSelecionado()) {
        if (e->baseIndex >= 0) {
            // An element of the program's layout stays in it, hidden here.
            e->visible = false;
            // Recorded like any other difference from the program's layout. The element stays in
            // the list, so it remains selected.
            e->changed.insert("visivel");
        } else {
            b->elements.erase(b->elements.begin() + elemento_);
            // The index now points at the next element or past the end; -1 moves the selection to
            // the band.
            elemento_ = -1;
        }
    } else if (b->baseIndex >= 0) {
        b->visible = false;
        b->changed.insert("visivel");
    } else {
        modelo_.bands.erase(modelo_.bands.begin() + banda_);
        // The band that takes the removed one's place is selected, or the new last one: removing
        // band 2 of three gives min(2, 1) = 1. With none left it is -1.
        banda_ = modelo_.bands.empty() ? -1 : std::min(banda_, int(modelo_.bands.size()) - 1);
    }
    marcarAlterado();
    selecionar(banda_, elemento_);
}

// Builds the report from the document as it stands, over the program's own report when the layout
// derives from one and over nothing otherwise.
report::Report TDesignerRelatorio::relatorio() const
{
    const report::LayoutContext contexto = ContextoModeloImpressao(variaveis_);
    return report::BuildLayout(modelo_, contexto, base_ ? &*base_ : nullptr);
}

// Previews the layout with the edits not yet saved, and neither saves nor clears the flag of
// changes.
void TDesignerRelatorio::BtVisualizarClick()
{
    report::Report montado = relatorio();
    auto preparado = std::make_shared<report::PreparedReport>(report::Prepare(montado));
    TPreImprimeFast janela(preparado, this);
    janela.mostrar();
}

// Saves under `nome` and answers whether it worked. After a failure the former name and the flag
// of changes remain, so the window still knows there is something to save.
bool TDesignerRelatorio::gravarComo(const QString& nome)
{
    QString erro;
    if (!GravarModeloImpressao(nome, modelo_, &erro)) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", não foi possível gravar o modelo [" + nome + "]: " + erro + " !!!",
                        "Atenção", "ERRO", opcoes);
        return false;
    }
    // The new name is adopted only now, and later saves go to it.
    nome_ = nome.trimmed();
    alterado_ = false;
    mostrarPagina();
    return true;
}

// False means nothing was saved, by failure or because the name was not given; closeEvent stays
// open on that answer.
bool TDesignerRelatorio::BtGravarClick()
{
    return nome_.isEmpty() ? BtGravarComoClick() : gravarComo(nome_);
}

bool TDesignerRelatorio::BtGravarComoClick()
{
    // The layouts there are, to save over one of them, or a new name typed.
    const QStringList existentes = ModelosImpressaoDisponiveis();
    const std::optional<QString> nome =
        DialogService::current().input({.kind = InputRequest::Kind::Item,
                                        .title = "Gravar Modelo",
                                        .label = "Nome do arquivo do modelo:",
                                        .text = nome_,
                                        .items = existentes,
                                        .current = int(existentes.indexOf(nome_)),
                                        .editable = true,
                                        .parent = this});
    // A cancelled question and a blank name both count as not saved.
    if (!nome || nome->trimmed().isEmpty())
        return false;
    return gravarComo(*nome);
}

void TDesignerRelatorio::BtSairClick()
{
    close();
}

// Closes at once when nothing changed. Any answer other than "SIM" closes and drops the changes; a
// "SIM" whose save fails or is cancelled keeps the window open.
void TDesignerRelatorio::closeEvent(QCloseEvent* event)
{
    if (alterado_) {
        OpcoesMensagem opcoes;
        opcoes.cor = Amarelo;
        // Leaving with changes asks, rather than losing an afternoon's layout to a stray Esc.
        if (MostrarMensagem(NomeUsuario + ", deseja gravar as alterações do modelo ?", "Confirmação", "?",
                            opcoes) == "SIM" &&
            !BtGravarClick()) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

void TDesignerRelatorio::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Left to QDialog, Esc would reject the dialog without passing through closeEvent, and the
    // question about saving would be skipped.
    case Qt::Key_Escape:
        BtSairClick();
        return;
    case Qt::Key_F2:
        BtGravarClick();
        return;
    case Qt::Key_Delete:
        // Only with the focus in the tree, so that Delete in a field does not remove the element
        // being edited. The drawing handles its own in teclaDesenho.
        if (focusWidget() == Estrutura) {
            BtExcluirClick();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

// Opens the editor on `nome`, trying in order a saved layout, the program's layout of that name
// and a blank one. A saved layout that names a base is merged over it; one without a base is
// edited alone.
void DesenharModeloImpressao(const QString& nome, const VariaveisFast& variaveis, QWidget* foco)
{
    std::optional<report::Report> base;
    report::LayoutDocument modelo;
    QString erro;
    if (std::optional<report::LayoutDocument> arquivo = LerModeloImpressao(nome, &erro)) {
        if (!arquivo->base.isEmpty()) {
            const ModeloFast* montar = ModeloFastPorNome(arquivo->base);
            // Without its base the saved layout cannot be put together, so the editor does not
            // open.
            if (!montar) {
                OpcoesMensagem opcoes;
                opcoes.cor = Vermelho;
                MostrarMensagem(NomeUsuario + ", o modelo [" + nome + "] parte do modelo [" + arquivo->base +
                                    "], que não existe nesta instalação !!!",
                                "Atenção", "ERRO", opcoes);
                return;
            }
            // The base is built with the same variables the editor later uses for the preview, and
            // is kept because relatorio() builds over it again.
            base = (*montar)(variaveis);
            modelo = report::MergeDerived(*arquivo, *base);
        } else {
            modelo = std::move(*arquivo);
        }
    } else if (!erro.isEmpty()) {
        // A file that is not a layout of ours is left alone: saving over it would lose it.
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", o modelo de impressão [" + nome.toLower() +
                            "] não pôde ser lido: " + erro + " !!!",
                        "Atenção", "ERRO", opcoes);
        return;
    } else if (const ModeloFast* montar = ModeloFastPorNome(nome)) {
        // Nothing saved yet: the editing starts from the program's layout, under its name in lower
        // case.
        base = (*montar)(variaveis);
        modelo = report::DerivedLayout(nome.trimmed().toLower(), *base);
    } else {
        // Neither saved nor known to the program: a document with only a title, where the first
        // step is to add a band.
        modelo.title = nome;
    }
    TDesignerRelatorio janela(nome.trimmed(), std::move(modelo), std::move(base), variaveis,
                              foco ? foco->window() : nullptr);
    // The dialog is a local object, so it has to run to its end here, before the function returns.
    ExecModal(janela);
}
