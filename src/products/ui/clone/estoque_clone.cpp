/*
 * Builds the cloning window in code and hands the chosen action to one of four product routines.
 * The listing's SQL and the focused product's recno are fixed at construction: cloning under new
 * codes and cloning to all companies use the recno, while the other two actions walk the listing.
 * SigaCloneClick confirms, checks the input, runs the routine and closes the window only on
 * success; after a refusal it stays open with what was typed.
 */
#include "products/ui/clone/estoque_clone.h"

#include "products/clone/clone_produto.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/wait_cursor.h"
#include "widgets/screen_helpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

TEstoqueClone::TEstoqueClone(const QString& sqlLista, const QString& recno, QWidget* parent)
    : QDialog(parent), sqlLista_(sqlLista), recno_(recno)
{
    setWindowTitle("Clonar estoque");
    auto* g = new QGridLayout(this);
    // The four radio buttons are children of the same window, so Qt keeps them exclusive, and
    // checking this one first means a choice is always made.
    CkClonarUnico = new QRadioButton(this);
    CkClonarUnico->setChecked(true);
    EdClone = new QLineEdit("1", this);
    EdCodigoClone = new QLineEdit(this);
    // textEdited fires on the user's typing and not on setText, so writing the upper-case text
    // back does not call this again.
    connect(EdCodigoClone, &QLineEdit::textEdited, this,
            [this](const QString& t) { EdCodigoClone->setText(t.toUpper()); });
    g->addWidget(CkClonarUnico, 0, 0);
    g->addWidget(new QLabel("Informe qtde de clones", this), 0, 1);
    g->addWidget(EdClone, 0, 2);
    g->addWidget(new QLabel("Código", this), 0, 3);
    g->addWidget(EdCodigoClone, 0, 4);
    CkClonarEmpresa = new QRadioButton("       Clonar Todos os Itens para Empresa", this);
    CbEmpresaClone = new QComboBox(this);
    CbEmpresaClone->setEditable(true);
    g->addWidget(CkClonarEmpresa, 1, 0, 1, 2);
    g->addWidget(CbEmpresaClone, 1, 2, 1, 3);
    CkClonarTodas = new QRadioButton("       Clonar para Todas as Empresas o ítem em foco", this);
    g->addWidget(CkClonarTodas, 2, 0, 1, 5);
    CkIgualarPreco =
        new QRadioButton("Igualar os itens filtrados com os preços, peso, grupo, subgrupo, fornecedor, "
                         "unidade em função da empresa escolhida abaixo",
                         this);
    CbEmpresaPreco = new QComboBox(this);
    g->addWidget(CkIgualarPreco, 3, 0, 1, 5);
    g->addWidget(CbEmpresaPreco, 4, 0, 1, 5);
    // The blank entry must stay first: the box starts on it, and the Delete key returns to index 0
    // to mean no company.
    CbEmpresaPreco->addItem({});
    for (const QString& empresa : EstadoVariaveis().EmpresaVisivel) {
        CbEmpresaPreco->addItem(empresa);
        CbEmpresaClone->addItem(empresa);
    }
    // Adding items to an empty box selects the first one; -1 undoes that, so no target company is
    // proposed.
    CbEmpresaClone->setCurrentIndex(-1);
    CbEmpresaPreco->installEventFilter(this);
    ClonarProgresso = new QProgressBar(this);
    ClonarProgresso->setTextVisible(false);
    g->addWidget(ClonarProgresso, 5, 0, 1, 3);
    SigaClone = new QPushButton("&Siga", this);
    SigaClone->setToolTip("Executar Alt + S");
    SaidaClone = new QPushButton("Esc", this);
    g->addWidget(SigaClone, 5, 3);
    g->addWidget(SaidaClone, 5, 4);
    connect(SigaClone, &QPushButton::clicked, this, [this] { SigaCloneClick(); });
    connect(SaidaClone, &QPushButton::clicked, this, &QDialog::reject);
    // The boxes take the entry colour as the other forms' do; Enter in the fields and on the
    // choices runs the chosen action instead of going on to the next box.
    AjustarTela(this);
    for (QWidget* w : std::initializer_list<QWidget*>{this, EdClone, EdCodigoClone, CkClonarUnico,
                                                      CkClonarEmpresa, CkClonarTodas, CkIgualarPreco})
        w->setProperty("enterProprio", true);
    SigaClone->setDefault(true);
    CbEmpresaClone->installEventFilter(this);
}

// The SQL actions run only after the answer "SIM". The result is true only when the routine
// accepted the work, and that is also when the dialog is accepted.
bool TEstoqueClone::SigaCloneClick()
{
    if (MostrarMensagem(NomeUsuario + ", confirma eftivação da clonagem ?", "Responda-me", "?") != "SIM") {
        MostrarMensagem(NomeUsuario + ", clonagem não efetivada !!!", "Atenção", "ERRO");
        EdClone->setFocus();
        return false;
    }
    bool ok = false;
    // Quantity and target code matter to this choice alone, so they are checked only here.
    if (CkClonarUnico->isChecked()) {
        const qint64 quantidade = TextoParaInteiro(EdClone->text());
        if (quantidade <= 0) {
            MostrarMensagem(NomeUsuario + ", a quantidade de clones tem que ser maior que 0 !!!", "Atenção",
                            "OK");
            EdClone->setFocus();
            return false;
        }
        if (EdCodigoClone->text().trimmed().isEmpty()) {
            MostrarMensagem(NomeUsuario + ", informe o código destino !!!", "Atenção", "OK");
            EdCodigoClone->setFocus();
            return false;
        }
        ok = ClonarNaEmpresa(recno_, CodigosClone(EdCodigoClone->text(), quantidade));
        if (!ok)
            EdCodigoClone->setFocus();
    } else if (CkClonarTodas->isChecked()) {
        // A negative result is a refusal; zero counts as having run and closes the window.
        ok = ClonarParaTodas(recno_) >= 0;
    } else {
        // The gauge follows the listed products; the window is repainted as it goes.
        const auto andamento = [this](int feitos, int total) {
            // A range of 0 to 0 would turn the bar into a busy indicator, so an empty listing gets
            // 0 to 1.
            ClonarProgresso->setRange(0, std::max(total, 1));
            ClonarProgresso->setValue(feitos);
            // Lets the bar repaint during the long call while holding back clicks and keys, so the
            // button cannot start a second run inside the first.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        WaitCursor espera;
        // The parentheses make the comparison apply to whichever routine ran. This branch serves
        // two choices, and the one that is not CkClonarEmpresa is the price matching.
        ok = (CkClonarEmpresa->isChecked()
                  ? ClonarParaEmpresa(sqlLista_, CbEmpresaClone->currentText(), andamento)
                  : IgualarPrecos(sqlLista_, CbEmpresaPreco->currentText(), andamento)) >= 0;
        // Gives the normal cursor back before the focus moves or the window closes.
        espera.release();
        ClonarProgresso->setValue(0);
        // A refused company is chosen again in its own box.
        if (!ok)
            (CkClonarEmpresa->isChecked() ? CbEmpresaClone : CbEmpresaPreco)->setFocus();
    }
    if (ok)
        accept();
    return ok;
}

bool TEstoqueClone::eventFilter(QObject* objeto, QEvent* evento)
{
    // The target company's box opens its list of the companies as it is entered from the
    // keyboard (a click opens it by itself).
    if (objeto == CbEmpresaClone && evento->type() == QEvent::FocusIn) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // A mouse click opens the list itself, closing the list returns the focus with the popup
        // reason, and coming back to the window is no entry into the box; opening on these would
        // show the list twice or again.
        if (motivo != Qt::MouseFocusReason && motivo != Qt::PopupFocusReason &&
            motivo != Qt::ActiveWindowFocusReason && !CbEmpresaClone->view()->isVisible())
            CbEmpresaClone->showPopup();
        // False lets the box still process the focus event.
        return false;
    }
    // Delete clears the company whose prices are taken: its blank first entry.
    if (objeto == CbEmpresaPreco && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        CbEmpresaPreco->setCurrentIndex(0);
        // True consumes the key, so the box does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TEstoqueClone::Executar(const QString& sqlLista, const QString& recno, QWidget* parent)
{
    // Lives on the stack: the modal call returns only when the window is finished, and its widgets
    // go with it.
    TEstoqueClone janela(sqlLista, recno, parent);
    ExecModal(janela);
}
