/*
 * Lets the user register the serial numbers of one item, with the checks and storage left to a
 * LancamentoSeriais object and only the widgets handled here. Abrir creates that object, so it has
 * to run before the handlers that store, delete or generate. Serials typed in the box, typed in
 * the list or generated follow one path: the rules object answers with a refusal text or an empty
 * string, Recarregar redraws the list from what is stored, and then the refusal is shown.
 * carregando_ separates the list changes made by code from those of the user. Closing passes
 * through done, which settles both the serials and the item's pending edit.
 */
#include "documents/ui/lanc_seriais.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"

#include <QAbstractItemDelegate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TLancSeriais::TLancSeriais(QWidget* parent) : QDialog(parent)
{
    setObjectName("TLancSeriais");
    setWindowTitle("Lançamento de número de série");
    auto* raiz = new QVBoxLayout(this);
    // The three helpers parent each widget to the dialog, which therefore deletes it, and set an
    // object name equal to the member that holds it.
    const auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        return e;
    };
    const auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        return l;
    };
    const auto botao = [this](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        return b;
    };
    EdProduto = campo("EdProduto");
    EdProduto->setReadOnly(true);
    QtdeMaxima = rotulo("QtdeMaxima");
    QtLancado = rotulo("QtLancado");
    QtResta = rotulo("QtResta");
    auto* topo = new QFormLayout;
    topo->addRow("Produto", EdProduto);
    auto* contagem = new QHBoxLayout;
    for (const auto& [texto, valor] : {std::pair{"Qtde máxima", QtdeMaxima}, std::pair{"Lançado", QtLancado},
                                       std::pair{"Resta", QtResta}}) {
        contagem->addWidget(new QLabel(QString::fromUtf8(texto), this));
        contagem->addWidget(valor);
    }
    topo->addRow(contagem);
    raiz->addLayout(topo);

    DbgSerie = new QTableWidget(0, 1, this);
    DbgSerie->setObjectName("DbgSerie");
    DbgSerie->setHorizontalHeaderLabels({"Código Barra"});
    DbgSerie->horizontalHeader()->setStretchLastSection(true);
    // A new row's serial is typed in its cell; a stored serial is only shown.
    DbgSerie->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::DoubleClicked);
    DbgSerie->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgSerie->installEventFilter(this);
    // setItem reports a change just as typing does. Without the carregando_ test, the empty cell
    // that BtIncluirClick inserts would be submitted as a serial at once. The empty UserRole marks
    // a row that has no record yet.
    connect(DbgSerie, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* celula) {
        if (!carregando_ && celula->data(Qt::UserRole).toString().isEmpty())
            SerialDigitado(celula->text());
    });
    // Esc in the new row's cell drops the row.
    connect(DbgSerie->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint dica) {
                // Only a cancelled edit ends with this hint. A committed one has already gone
                // through itemChanged, and reloading here as well would be redundant.
                if (dica == QAbstractItemDelegate::RevertModelCache)
                    Recarregar();
            });
    raiz->addWidget(DbgSerie);
    EdCodigoBarra = campo("EdCodigoBarra");
    EdCodigoBarra->setMaxLength(22);
    raiz->addWidget(EdCodigoBarra);
    // Enter stores the serial and leaves the field ready for the next one.
    connect(EdCodigoBarra, &QLineEdit::returnPressed, this, [this] { BtGravarClick(); });

    auto* gerador = new QHBoxLayout;
    CodigoInicial = campo("CodigoInicial");
    TamanhoSerial = campo("TamanhoSerial");
    QtdeRequerida = campo("QtdeRequerida");
    for (const auto& [texto, c] : {std::pair{"Código Inicial", CodigoInicial},
                                   std::pair{"Tamanho", TamanhoSerial}, std::pair{"Qtde", QtdeRequerida}}) {
        gerador->addWidget(new QLabel(QString::fromUtf8(texto), this));
        gerador->addWidget(c);
    }
    SigaGeraBarra = botao("SigaGeraBarra", "Gerar", "Gerar os números de série");
    BtSugestao = botao("BtSugestao", "Sugestão", "Sugerir o próximo número de série");
    gerador->addWidget(SigaGeraBarra);
    gerador->addWidget(BtSugestao);
    raiz->addLayout(gerador);

    auto* botoes = new QHBoxLayout;
    BtIncluir = botao("BtIncluir", "Incluir", "Incluir");
    BtGravar = botao("BtGravar", "Gravar", "Gravar");
    BtExcluir = botao("BtExcluir", "Excluir", "Excluir");
    SaidaGeral = botao("SaidaGeral", "Saída", "Saída");
    for (QPushButton* b : {BtIncluir, BtGravar, BtExcluir, SaidaGeral})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(BtIncluir, &QPushButton::clicked, this, [this] { BtIncluirClick(); });
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { BtExcluirClick(); });
    connect(BtSugestao, &QPushButton::clicked, this, [this] { BtSugestaoClick(); });
    connect(SigaGeraBarra, &QPushButton::clicked, this, [this] { SigaGeraBarraClick(); });
    connect(SaidaGeral, &QPushButton::clicked, this, [this] { SaidaGeralClick(); });
}

TLancSeriais::~TLancSeriais() = default;

// The dialog lives on the stack for the duration of the modal run. It keeps consultaItem as a
// plain pointer, so the dataset must outlive this call.
void TLancSeriais::LancamentoSerial(const ItemSeriais& item, Dataset* consultaItem)
{
    if (item.descricao.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", necessário focar o produto que irá lançar os seriais !!!", "Atenção",
                        "OK");
        return;
    }
    TLancSeriais janela;
    janela.Abrir(item, consultaItem);
    ExecModal(janela);
}

// Replaces any earlier rules object, so counters and list start from the given item. The
// suggestion button appears only when the rules say the item is an entry.
void TLancSeriais::Abrir(const ItemSeriais& item, Dataset* consultaItem)
{
    consultaItem_ = consultaItem;
    regras_ = std::make_unique<LancamentoSeriais>(*ConexaoRede(), item);
    EdProduto->setText(item.descricao);
    QtdeMaxima->setText(QString::number(item.qtde));
    BtSugestao->setVisible(regras_->entrada());
    TamanhoSerial->setText("0");
    Recarregar();
}

void TLancSeriais::Recarregar()
{
    // The rows are read before the list is touched, and the whole list is rebuilt from them. A new
    // row not yet stored is lost here, which the callers use to drop it.
    const std::vector<LinhaSerial> linhas = regras_->Seriais();
    carregando_ = true;
    DbgSerie->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        auto* celula = new QTableWidgetItem(linhas[size_t(i)].codigoBarra);
        // The record number kept in UserRole is what BtExcluirClick deletes by and what marks the
        // row as stored for the change handler and eventFilter.
        celula->setData(Qt::UserRole, linhas[size_t(i)].recno);
        celula->setFlags(celula->flags() & ~Qt::ItemIsEditable);
        DbgSerie->setItem(i, 0, celula);
    }
    carregando_ = false;
    QtLancado->setText(QString::number(linhas.size()));
    // With a quantity of 5 and 3 stored serials this shows 2. The subtraction is done in double
    // because the item's quantity need not be whole.
    QtResta->setText(QString::number(regras_->item().qtde - double(linhas.size())));
}

// Used where the serial came from the box or the generator. SerialDigitado shows its own message,
// since there the focus belongs back in the list.
void TLancSeriais::Recusa(const QString& texto)
{
    MostrarMensagem(texto, "Atenção", "OK");
    EdCodigoBarra->setFocus();
}

void TLancSeriais::BtGravarClick()
{
    // An empty answer means the serial was stored. On a refusal the text stays in the box so that
    // it can be corrected.
    const QString recusa = regras_->Incluir(EdCodigoBarra->text());
    Recarregar();
    if (!recusa.isEmpty())
        return Recusa(recusa);
    EdCodigoBarra->clear();
    EdCodigoBarra->setFocus();
}

void TLancSeriais::BtIncluirClick()
{
    if (!regras_)
        return;
    // Reloading first drops a new row left unfilled, so at most one such row exists at a time.
    Recarregar();
    const int linha = DbgSerie->rowCount();
    carregando_ = true;
    DbgSerie->setRowCount(linha + 1);
    // The item has no UserRole value and keeps the default flags, which include editable, so
    // editItem can open its cell.
    DbgSerie->setItem(linha, 0, new QTableWidgetItem());
    carregando_ = false;
    DbgSerie->setFocus();
    DbgSerie->setCurrentCell(linha, 0);
    DbgSerie->editItem(DbgSerie->item(linha, 0));
}

void TLancSeriais::SerialDigitado(const QString& texto)
{
    // Runs inside the list's change signal. After a refusal the reload removes the typed row, so
    // the user starts again with a new one.
    const QString recusa = regras_->Incluir(texto);
    Recarregar();
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção", "OK");
        DbgSerie->setFocus();
        return;
    }
    // The next serial goes into a new row, as Enter in the list starts one.
    QMetaObject::invokeMethod(
        this, [this] { BtIncluirClick(); }, Qt::QueuedConnection);
}

bool TLancSeriais::eventFilter(QObject* objeto, QEvent* evento)
{
    // A stored serial is not changed: it is deleted and typed again.
    if (objeto == DbgSerie && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QTableWidgetItem* atual = DbgSerie->currentItem();
        // Navigation keys, Enter and control combinations carry no printable text and pass
        // through. In a new row UserRole is empty, so typing there reaches the editor.
        if (atual && !atual->data(Qt::UserRole).toString().isEmpty() && !tecla->text().isEmpty() &&
            tecla->text().at(0).isPrint()) {
            MostrarMensagem(
                "Não é possível alterar um Código de Barra é necessário excluir e lançar outra vez !!!",
                "Atenção", "OK");
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TLancSeriais::BtExcluirClick()
{
    // With no current row the index is -1 and item() gives null, so the question is not even
    // asked.
    const QTableWidgetItem* atual = DbgSerie->item(DbgSerie->currentRow(), 0);
    if (!atual ||
        MostrarMensagem(NomeUsuario + ", deseja excluir este registro ?", "Responda-me", "?") != "SIM")
        return;
    regras_->Excluir(atual->data(Qt::UserRole).toString());
    Recarregar();
}

void TLancSeriais::BtSugestaoClick()
{
    // Only fills the generator's fields with the next value and its length. Nothing is stored
    // until the user presses the generate button.
    const auto s = LancamentoSeriais::Sugerir(*ConexaoRede());
    TamanhoSerial->setText(QString::number(s.tamanho));
    CodigoInicial->setText(s.inicial);
}

void TLancSeriais::SigaGeraBarraClick()
{
    // Text that is not a number converts to 0, and leading zeros are lost: "00012" becomes 12. The
    // length is passed separately, and the rules decide what to refuse.
    const QString recusa =
        regras_->Gerar(CodigoInicial->text().trimmed().toLongLong(), TamanhoSerial->text().trimmed().toInt(),
                       QtdeRequerida->text().trimmed().toInt());
    Recarregar();
    if (!recusa.isEmpty())
        Recusa(recusa);
}

void TLancSeriais::SaidaGeralClick()
{
    // A serial typed and not yet stored is stored on the way out, as a pending row would be.
    if (!EdCodigoBarra->text().trimmed().isEmpty())
        BtGravarClick();
    // close() on a visible dialog goes through reject() to done(), so the checks on missing
    // serials also apply to this button.
    close();
}

void TLancSeriais::done(int resultado)
{
    // True only for an open dataset in edit or insert state. A null dataset counts as having
    // nothing pending, so neither post nor cancel is called on it.
    const auto pendente = [this] {
        return consultaItem_ && consultaItem_->active() &&
               (consultaItem_->state() == Dataset::State::Edit || consultaItem_->state() == Dataset::State::Insert);
    };
    if (regras_ && regras_->PodeFechar()) {
        // The item is stored first: a new one has its record only then, and its status is
        // written on it.
        if (pendente()) {
            consultaItem_->post();
            if (regras_->item().recnoItem.isEmpty())
                regras_->DefinirRecnoItem(consultaItem_->fieldByName("recno").asString());
        }
        regras_->Fechar();
    } else if (regras_) {
        OpcoesMensagem opcoes;
        opcoes.tempo = 20;
        // Any answer but "SIM" returns without calling the base class, which keeps the dialog open
        // with its serials intact.
        if (MostrarMensagem(NomeUsuario +
                                " ainda existem seriais a serem lançados, deseja abortar o lançamento?",
                            "Responda-me", "?", opcoes) != "SIM")
            return;
        // Giving up removes the stored serials first and then cancels the item's pending edit, so
        // neither outlasts the other.
        regras_->ExcluirTodos();
        if (pendente())
            consultaItem_->cancel();
    }
    QDialog::done(resultado);
}
