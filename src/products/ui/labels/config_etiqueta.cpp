/*
 * Edits the stored label settings and lets the user try them on a sample print. FormShow fills the
 * controls from a ConfiguracaoEtiqueta, Lida builds one back from them, and gravar stores it. The
 * chosen layout decides, through CbTermicaChange, which fields are visible. The constructor leaves
 * the fields empty, so FormShow has to run before the window is shown. The test print works on
 * stored settings, so it saves first and then opens the label screen with its print action
 * replaced.
 */
#include "products/ui/labels/config_etiqueta.h"

#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/wait_cursor.h"
#include "products/labels/tabela_etiquetas.h"
#include "products/ui/labels/codigo_barra.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TEstoqueConfigEtiqueta::TEstoqueConfigEtiqueta(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Configuração de Etiqueta");
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(new QLabel("Definição do Código de Barra  Unidade em (mm) ( Micro Local )", this));
    auto* form = new QFormLayout;
    CbTermica = new QComboBox(this);
    form->addRow(" Tipo de Etiqueta", CbTermica);
    auto edit = [&](const QString& rotulo) {
        auto* e = new QLineEdit(this);
        form->addRow(rotulo, e);
        return e;
    };
    DbQtde = edit(" Qtde de Colunas por Linha:");
    DbAlturaBarra = edit(" Altura do Código de Barra:");
    DbComprimentoBarra = edit(" Comprimento do Código de Barra:");
    DbDistanciaBarra = edit(" Distância entre Códigos de Barras:");
    DbAlturaPagina = edit(" Altura da Página em (mm):");
    DbTopo = edit(" Topo da Primeira Etiqueta:");
    DbMargem = edit(" Margem Esquerda Cod Barra:");
    DbDistancia = edit(" Distância Entre as linhas:");
    DbAlturaEtiqueta = edit(" Altura da Etiqueta:");
    DbMargemInferior = edit(" Altura Margem Inferior:");
    DBEdit14 = edit(" Tamanho da Fonte do Preço:");
    DBEdit15 = edit(" Tamanho da Fonte geral:");
    auto check = [&](const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        form->addRow(c);
        return c;
    };
    // The settings are whole numbers, the page height a measure with up to four decimals: a letter
    // typed there is not taken, where it would have been saved as a 0.
    for (QLineEdit* e : {DbQtde, DbAlturaBarra, DbComprimentoBarra, DbDistanciaBarra, DbTopo, DbMargem,
                         DbDistancia, DbAlturaEtiqueta, DbMargemInferior, DBEdit14, DBEdit15})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,9}"), e));
    // The decimal mark is a comma: "297" and "29,7" can be typed, "29.7" cannot. At most six
    // digits may stand before it.
    DbAlturaPagina->setValidator(
        new QRegularExpressionValidator(QRegularExpression("\\d{0,6}(,\\d{0,4})?"), DbAlturaPagina));
    CkPreco = check("Imprima o Preços");
    CkNomeBarra = check("Imprima o Nome do Produto");
    CkPrecoLado = check("Imprima o Preço ao Lado da Barra");
    CkPrecoAcima = check("Imprima o Preço acima");
    CkPrecoAbaixo = check("Imprima o Preço abaixo");
    LbTipoEAN = new QLabel("Modelo Código EAN", this);
    CbTipoEANcodbarra = new QComboBox(this);
    // Both the order and the texts matter: FormShow selects by index 0 or 1, while Lida stores the
    // text itself, which SimbologiaGenerica later compares.
    CbTipoEANcodbarra->addItems({"bcCode39", "bcCode2OF5Interleaved"});
    form->addRow(LbTipoEAN, CbTipoEANcodbarra);
    // The form has to stay the second item of the main layout, after the heading label, because
    // CbTermicaChange finds it as item 1.
    principal->addLayout(form);
    auto* botoes = new QHBoxLayout;
    BtGravar = new QPushButton("Gravar", this);
    BtGravar->setToolTip("Gravar");
    GeraCodigoTeste = new QPushButton("Testar Código Barra", this);
    GeraCodigoTeste->setToolTip("Visualizar os Códigos");
    BtSaida = new QPushButton("Saída", this);
    BtSaida->setToolTip("Saída");
    botoes->addWidget(BtGravar);
    botoes->addWidget(GeraCodigoTeste);
    botoes->addWidget(BtSaida);
    principal->addLayout(botoes);
    AjustarTela(this);

    connect(BtGravar, &QPushButton::clicked, this, &TEstoqueConfigEtiqueta::BtGravarClick);
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::close);
    connect(GeraCodigoTeste, &QPushButton::clicked, this, &TEstoqueConfigEtiqueta::GeraCodigoTesteClick);
    connect(CbTermica, &QComboBox::currentTextChanged, this, [this] { CbTermicaChange(); });
    // textActivated is sent only when the user picks an item, so the warning does not appear while
    // FormShow fills the screen. The layout combo above uses currentTextChanged, which also reacts
    // to changes made by the program.
    connect(CbTipoEANcodbarra, &QComboBox::textActivated, this, [this] { CbTipoEANcodbarraChange(); });
}

// Loads the stored settings each time it is called; the layout list is cleared first so that its
// items are not doubled.
void TEstoqueConfigEtiqueta::FormShow()
{
    lendo_ = true;
    const ConfiguracaoEtiqueta c = CarregarConfiguracaoEtiqueta();
    CbTermica->clear();
    CbTermica->addItems(LayoutsOferecidos());
    // findText gives -1 when the stored layout is no longer offered. The lower limit turns that
    // into 0, the first layout of the list.
    CbTermica->setCurrentIndex(std::max(0, int(CbTermica->findText(c.ImpressoraBarra))));
    // Shows a measure of 0 as an empty box. It serves the page height and the bottom margin; the
    // other numbers are written as they are, so a 0 stays visible there.
    auto numero = [](QLineEdit* e, double v) { e->setText(v == 0 ? QString() : TextoGeral(v)); };
    DbQtde->setText(QString::number(c.QtdeColunas));
    DbAlturaBarra->setText(QString::number(c.AlturaBarra));
    DbComprimentoBarra->setText(QString::number(c.ComprimentoBarra));
    DbDistanciaBarra->setText(QString::number(c.DistanciaBarras));
    numero(DbAlturaPagina, c.AlturaPapelBarra);
    DbTopo->setText(QString::number(c.TopoBarra));
    DbMargem->setText(QString::number(c.LeftBarra));
    DbDistancia->setText(QString::number(c.DistanciaLinhas));
    DbAlturaEtiqueta->setText(QString::number(c.AlturaEtiqueta));
    numero(DbMargemInferior, c.AlturaRodape);
    DBEdit14->setText(c.EtqFontePreco);
    DBEdit15->setText(c.EtqFonte);
    // Only the exact value "T" ticks these boxes; an empty setting leaves them clear.
    CkPreco->setChecked(c.ImprimePreco == "T");
    CkNomeBarra->setChecked(c.ImprimeNomeBarra == "T");
    CkPrecoLado->setChecked(c.ImprimePrecoDireitaBarra == "T");
    CkPrecoAcima->setChecked(c.ImprimePrecoAcima == "T");
    CkPrecoAbaixo->setChecked(c.ImprimePrecoAbaixo == "T");
    // Any value other than the interleaved one selects Code 39, the same fallback the generic
    // layout uses when printing.
    CbTipoEANcodbarra->setCurrentIndex(c.tipoeancodbarra == "bcCode2OF5Interleaved" ? 1 : 0);
    // Called directly so that the visible fields match the layout even if filling the combo sent
    // no change signal.
    CbTermicaChange();
    lendo_ = false;
}

// Shows only the fields the chosen layout uses. The hidden ones keep their contents, and Lida
// still reads them, so switching layouts does not lose their values.
void TEstoqueConfigEtiqueta::CbTermicaChange()
{
    const CamposLayoutEtiqueta campos = CamposDoLayout(CbTermica->currentText());
    for (QWidget* w :
         std::initializer_list<QWidget*>{CkPreco, CkNomeBarra, CkPrecoLado, DbAlturaBarra, DbComprimentoBarra,
                                         DbDistanciaBarra, DbAlturaPagina, DbDistancia, DbAlturaEtiqueta}) {
        w->setVisible(campos.geometriaBarra);
        // The caption must be hidden along with its field, or it would stay alone on its row. The
        // check boxes were added without a caption, so labelForField returns null for them.
        if (auto* form = qobject_cast<QFormLayout*>(layout()->itemAt(1)->layout()))
            if (QWidget* rotulo = form->labelForField(w))
                rotulo->setVisible(campos.geometriaBarra);
    }
    CbTipoEANcodbarra->setVisible(campos.simbologia);
    LbTipoEAN->setVisible(campos.simbologia);
}

// An empty notice means the kind needs no warning. The message only informs: the selection stays
// as the user made it.
void TEstoqueConfigEtiqueta::CbTipoEANcodbarraChange()
{
    const QString aviso = AvisoSimbologia(CbTipoEANcodbarra->currentText());
    if (!aviso.isEmpty())
        MostrarMensagem(aviso, "Atenção  !!!", "OK");
}

// Starts from a default ConfiguracaoEtiqueta, so a setting with no control on this screen would
// keep its default. A new control needs a line here and one in FormShow.
ConfiguracaoEtiqueta TEstoqueConfigEtiqueta::Lida() const
{
    ConfiguracaoEtiqueta c;
    auto inteiro = [](QLineEdit* e) { return int(TextoParaInteiro(e->text())); };
    c.ImpressoraBarra = CbTermica->currentText();
    c.QtdeColunas = inteiro(DbQtde);
    c.AlturaBarra = inteiro(DbAlturaBarra);
    c.ComprimentoBarra = inteiro(DbComprimentoBarra);
    c.DistanciaBarras = inteiro(DbDistanciaBarra);
    // The page height is the one measure read with decimals: "29,7" keeps its fraction, while the
    // other numbers are converted to int.
    c.AlturaPapelBarra = TextoParaValor(DbAlturaPagina->text());
    c.TopoBarra = inteiro(DbTopo);
    c.LeftBarra = inteiro(DbMargem);
    c.DistanciaLinhas = inteiro(DbDistancia);
    c.AlturaEtiqueta = inteiro(DbAlturaEtiqueta);
    c.AlturaRodape = inteiro(DbMargemInferior);
    c.EtqFontePreco = DBEdit14->text().trimmed();
    c.EtqFonte = DBEdit15->text().trimmed();
    // The settings hold yes and no as the letters "T" and "F", which the layouts compare as text.
    auto tf = [](QCheckBox* k) { return QString(k->isChecked() ? "T" : "F"); };
    c.ImprimePreco = tf(CkPreco);
    c.ImprimeNomeBarra = tf(CkNomeBarra);
    c.ImprimePrecoDireitaBarra = tf(CkPrecoLado);
    c.ImprimePrecoAcima = tf(CkPrecoAcima);
    c.ImprimePrecoAbaixo = tf(CkPrecoAbaixo);
    c.tipoeancodbarra = CbTipoEANcodbarra->currentText();
    return c;
}

bool TEstoqueConfigEtiqueta::gravar()
{
    return GravarConfiguracaoEtiqueta(Lida());
}

void TEstoqueConfigEtiqueta::BtGravarClick()
{
    // A refused write is not told as saved.
    if (!gravar()) {
        MostrarMensagem(NomeUsuario +
                            ", não foi possível gravar a configuração de etiqueta, nada foi alterado !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    MostrarMensagem(NomeUsuario + ", dados gravados !!!", "Atenção", "OK");
}

void TEstoqueConfigEtiqueta::GeraCodigoTesteClick()
{
    // The label screen loads the stored settings, not these controls, so they have to be written
    // before it opens for the sample to show the new values.
    gravar();
    WaitCursor espera;
    ExecutaSqlTmp("delete from " + TabelaListaEtiquetas(), false, true);
    // Releases the wait cursor before the modal screen opens; otherwise it would last until this
    // method ends, while the user works there.
    espera.release();
    const int topo = y();
    // The window is moved above the visible area instead of being hidden, since it is the parent
    // of the label screen. Only the height is saved, because x does not change.
    move(x(), -2000);
    TCodigoBarra tela(this);
    // Has to be set before MostraCpEtiqueta, which returns only when the screen is closed.
    // Capturing tela by reference is valid because the function is stored in tela itself.
    tela.AcaoSiga = [&tela] { tela.SigaCpTeste(); };
    tela.MostraCpEtiqueta();
    move(x(), topo);
}

// Enter moves to the next field, as in a data-entry form, and so does not press the dialog's
// default button.
void TEstoqueConfigEtiqueta::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}
