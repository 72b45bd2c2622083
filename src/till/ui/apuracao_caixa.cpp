#include "till/ui/apuracao_caixa.h"

#include "till/fechamento_caixa.h"
#include "till/movimento_editor.h"
#include "till/sql_caixa.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "platform/ui/dialog_service.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/editores_grade.h"
#include "widgets/form_routines.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/window_helpers.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <tuple>

namespace {
// The movement's grid as the clerk reads it: even rows light blue, the columns that take no
// typing silver with black text.
class ModeloMovimento : public ModeloGradeEditavel
{
public:
    using ModeloGradeEditavel::ModeloGradeEditavel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.isValid() && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            const bool leitura = !(flags(index) & Qt::ItemIsEditable);
            if (role == Qt::ForegroundRole)
                return leitura ? QVariant(QColor(Qt::black)) : QVariant();
            if (leitura)
                return QColor(0xC0, 0xC0, 0xC0);
            return index.row() % 2 == 1 ? QVariant(QColor(0xDF, 0xEF, 0xFF)) : QVariant();
        }
        return ModeloGradeEditavel::data(index, role);
    }
};
} // namespace

TApuracaoCaixa::TApuracaoCaixa(QWidget* parent) : QDialog(parent), Caixa(ConexaoRede())
{
    setObjectName("TApuracaoCaixa");
    setWindowTitle("Adminitração de Tabelas");
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(nome);
        barra->addWidget(b);
    };
    botao(Sair, "Sair", "Esc");
    botao(Gravar, "Gravar", "&Salvar");
    botao(Excluir, "Excluir", "&Excluir");
    botao(Incluir, "Incluir", "Ins");
    botao(Cancelar, "Cancelar", "Cance&Lar");
    botao(Calendario, "Calendario", "&Data");
    botao(FiltroOff, "FiltroOff", "&Filtro");
    botao(FiltroOn, "FiltroOn", "&Filtro");
    FiltroOn->setToolTip("Filtro Ativo");
    FiltroOn->hide();
    botao(Historico, "Historico", "Histórico");
    botao(Ativo, "Ativo", "Ativo");
    Ativo->setToolTip("Ativo de Lançamentos");
    Ativo->hide();
    LbForma = new QLabel(this);
    LbForma->setObjectName("LbForma");
    barra->addWidget(LbForma);
    LbForma->hide();
    CbForma = new QComboBox(this);
    CbForma->setObjectName("CbForma");
    barra->addWidget(CbForma);
    raiz->addLayout(barra);
    Grid1 = new ctrlTDBGrid(this);
    Grid1->setObjectName("Grid1");
    // The movement is read in small print, its titles too.
    QFont letra = Grid1->font();
    letra.setPointSize(7);
    Grid1->setFont(letra);
    Grid1->horizontalHeader()->setFont(letra);
    raiz->addWidget(Grid1);
    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName("PnFiltro");
    auto* filtro = new QVBoxLayout(PnFiltro);
    filtro->addWidget(new QLabel("Filtrar", PnFiltro));
    auto* campos = new QFormLayout;
    auto campo = [&](QLineEdit*& e, const char* nome, const QString& rotulo) {
        e = new QLineEdit(PnFiltro);
        e->setObjectName(nome);
        campos->addRow(rotulo, e);
    };
    campo(FtEmpresa, "FtEmpresa", "Empresa");
    campo(FtDocumento, "FtDocumento", "Documento");
    campo(FtDataEmissao, "FtDataEmissao", "Data Emissão");
    FtDataEmissao->setInputMask("99/99/9999");
    campo(FtForma, "FtForma", "Forma Pagamento");
    campo(FtOperador, "FtOperador", "Operador");
    campo(FtNumeroCaixa, "FtNumeroCaixa", "Num Caixa");
    filtro->addLayout(campos);
    auto* botoesFiltro = new QHBoxLayout;
    for (auto [b, nome, texto] :
         {std::tuple{&SigaFiltro, "SigaFiltro", "&Filtro"}, std::tuple{&SaidaFiltrar, "SaidaFiltrar", "Esc"},
          std::tuple{&CancelaFiltro, "CancelaFiltro", "Cancelar"}}) {
        *b = new QPushButton(texto, PnFiltro);
        (*b)->setObjectName(nome);
        (*b)->setAutoDefault(false);
        botoesFiltro->addWidget(*b);
    }
    filtro->addLayout(botoesFiltro);
    PnFiltro->hide();
    raiz->addWidget(PnFiltro);
    Status = new QStatusBar(this);
    Status->setObjectName("Status");
    Status->setSizeGripEnabled(false);
    raiz->addWidget(Status);
    StatusTeclado(Status);
    modelo_ = std::make_unique<ModeloMovimento>(Caixa);
    // The row is saved as a whole, by the save button or Enter on its last column.
    modelo_->postarAoDigitar = false;
    modelo_->somenteLeitura = {"recno"};
    modelo_->setColumns({"empresa", "documento", "dataemissao", "datahoraemissao", "formapagamento", "valor",
                         "desconto", "operador", "numerodocumento", "numerocaixa", "cliente", "vendedor",
                         "recno"},
                        {"Empresa", "Documento", "Emissão", "Hora", "Forma", "Valor", "Desconto", "Operador",
                         "Mesa", "Caixa", "cliente", "vendedor", "recno"});
    Grid1->setModel(modelo_.get());
    // The cell being typed in stands out yellow, its text black; the amounts take the decimal comma.
    Grid1->setItemDelegate(new CoresEditoresGrade(Grid1, QColor(0xDF, 0xEF, 0xFF)));
    // A row typed into and left for another is saved as the save button saves it (the right asked,
    // each change logged) before the list moves on; the dataset's own post would write it unasked.
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                // A row the dataset itself moved to (a row added) is not one being left.
                if (atual.isValid() && atual.row() != anterior.row() && Caixa.active() &&
                    Caixa.recNo() - 1 != atual.row() &&
                    (Caixa.state() == Dataset::State::Edit || Caixa.state() == Dataset::State::Insert))
                    GravarClick();
            });
    modelo_->followSelection(Grid1->selectionModel());
    connect(modelo_.get(), &DatasetModel::currentRowChanged, this, [this] { MostrarForma(); });
    connect(Grid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { Ordenar(Caixa.fieldNames().value(modelo_->fieldIndex(coluna))); });
    connect(Sair, &QPushButton::clicked, this, &QDialog::reject);
    connect(Excluir, &QPushButton::clicked, this, &TApuracaoCaixa::ExcluirClick);
    connect(Gravar, &QPushButton::clicked, this, &TApuracaoCaixa::GravarClick);
    connect(Incluir, &QPushButton::clicked, this, &TApuracaoCaixa::IncluirClick);
    connect(Cancelar, &QPushButton::clicked, this, &TApuracaoCaixa::CancelarClick);
    Grid1->installEventFilter(this);
    connect(Historico, &QPushButton::clicked, this, [this] {
        Historico->hide();
        Ativo->show();
        // The history is painted silver: it is not the till's current movement.
        Grid1->setStyleSheet("QTableView { background: silver; }");
        EditarCaixa("caixahst");
    });
    connect(Ativo, &QPushButton::clicked, this, [this] {
        Ativo->hide();
        Historico->show();
        Grid1->setStyleSheet({});
        EditarCaixa("caixa");
    });
    connect(CbForma, &QComboBox::textActivated, this, &TApuracaoCaixa::FormaEscolhida);
    connect(FiltroOff, &QPushButton::clicked, this, &TApuracaoCaixa::AbrirFiltro);
    connect(FiltroOn, &QPushButton::clicked, this, &TApuracaoCaixa::AbrirFiltro);
    connect(SigaFiltro, &QPushButton::clicked, this, [this] {
        Filtrar(FtEmpresa->text(), FtDocumento->text(), FtDataEmissao->text(), FtForma->text(),
                FtOperador->text(), FtNumeroCaixa->text());
    });
    connect(SaidaFiltrar, &QPushButton::clicked, PnFiltro, &QWidget::hide);
    connect(CancelaFiltro, &QPushButton::clicked, this, &TApuracaoCaixa::CancelaFiltroClick);
    connect(Calendario, &QPushButton::clicked, this, [] { MostrarCalendario(nullptr, {}, 0, 0); });
    for (const QStringList& f : LinhasTill("select Descricao from formapag order by Descricao"))
        CbForma->addItem(f.at(0));
    CbForma->hide();
}

TApuracaoCaixa::~TApuracaoCaixa()
{
    Grid1->setModel(nullptr);
}

void TApuracaoCaixa::Abrir(const QString& sql, const QString& titulo)
{
    Caixa.close();
    Caixa.setSql(sql);
    Caixa.open();
    setWindowTitle(titulo + QString::number(Caixa.recordCount()) + " Itens");
    MostrarForma();
}

void TApuracaoCaixa::ColorirTitulos(const QString& colunaOrdenada)
{
    int indice = -1;
    for (int c = 0; c < modelo_->columnCount(); ++c)
        if (!colunaOrdenada.isEmpty() &&
            Caixa.fieldNames().value(modelo_->fieldIndex(c)).compare(colunaOrdenada, Qt::CaseInsensitive) ==
                0)
            indice = c;
    FormatarTitulosGrade(Grid1, QColor(128, 0, 0), Qt::white, indice);
}

void TApuracaoCaixa::EditarCaixa(const QString& tabela)
{
    tabela_ = TabelaMovimento(tabela);
    Excluir->setEnabled(TemDireito("caixaeditaexcluir", false));
    Gravar->setEnabled(TemDireito("caixaeditaeditar", false));
    Incluir->setEnabled(TemDireito("caixaeditaincluir", false));
    Abrir(SqlUltimosLancamentos(tabela_), "Movimento de Caixa - últimos 50 lançamentos - ");
    ColorirTitulos();
    if (!isVisible())
        ExecModal(*this);
}

void TApuracaoCaixa::Filtrar(const QString& empresa, const QString& documento, const QString& data,
                             const QString& forma, const QString& operador, const QString& caixa)
{
    // The filter always reads the current table, whatever is shown.
    tabela_ = "caixa";
    condicao_ = CondicaoFiltroMovimento(empresa, documento, data, forma, operador, caixa);
    FiltroOn->setVisible(!condicao_.isEmpty());
    FiltroOff->setVisible(condicao_.isEmpty());
    Abrir(SqlMovimentoFiltrado(condicao_), "Movimento de Caixa - ");
    ColorirTitulos();
    PnFiltro->hide();
}

void TApuracaoCaixa::AbrirFiltro()
{
    PnFiltro->show();
    FtEmpresa->setFocus();
}

void TApuracaoCaixa::CancelaFiltroClick()
{
    tabela_ = "caixa";
    condicao_.clear();
    FiltroOn->hide();
    FiltroOff->show();
    Abrir(SqlMovimentoFiltrado({}), "Movimento de Caixa - ");
    ColorirTitulos();
    PnFiltro->hide();
}

void TApuracaoCaixa::Ordenar(const QString& coluna)
{
    // The sorted list reads the current table, as the filter does: what is saved or deleted from
    // it must go there too, never to the history row that happens to share its recno.
    tabela_ = "caixa";
    Abrir(SqlMovimentoFiltrado(condicao_, coluna), "Movimento de Caixa - ");
    ColorirTitulos(coluna);
}

void TApuracaoCaixa::MostrarForma()
{
    const QString forma =
        Caixa.active() && !Caixa.isEmpty() ? Caixa.fieldByName("formapagamento").asString() : "";
    CbForma->setVisible(forma.contains("( - )") || forma.contains("( + )"));
    LbForma->setVisible(CbForma->isVisibleTo(this));
    LbForma->setText(forma.contains("( - )") ? " Forma Retirada:" : " Forma Entrada:");
    if (CbForma->isVisible())
        CbForma->setCurrentText(Caixa.fieldByName("vendedor").asString());
}

void TApuracaoCaixa::ExcluirClick()
{
    if (!Excluir->isEnabled() || !Caixa.active() || Caixa.isEmpty())
        return;
    if (ExcluirLancamentoCaixa(tabela_, Caixa.fieldByName("recno").asString()))
        Caixa.refresh();
}

void TApuracaoCaixa::FormaEscolhida(const QString& forma)
{
    if (!Caixa.active() || Caixa.isEmpty())
        return;
    // The form is a change of the row like any typed one: stored only with the right to change.
    if (!Gravar->isEnabled()) {
        MostrarMensagem(NomeUsuario + QString::fromUtf8(", você não tem direito a Alterar este arquivo !!!"),
                        QString::fromUtf8("Atenção"), "OK", {.cor = Vermelho});
        CbForma->setCurrentText(Caixa.fieldByName("vendedor").asString());
        return;
    }
    if (TrocarFormaLancamento(tabela_, Caixa.fieldByName("recno").asString(), forma))
        Caixa.refresh();
}

void TApuracaoCaixa::GravarClick()
{
    if (!Caixa.active())
        return;
    if (!Gravar->isEnabled()) {
        MostrarMensagem(NomeUsuario + QString::fromUtf8(", você não tem direito a Alterar este arquivo !!!"),
                        QString::fromUtf8("Atenção"), "OK", {.cor = Vermelho});
        Caixa.cancel();
        return;
    }
    GravarLancamentoMovimento(Caixa, tabela_);
}

void TApuracaoCaixa::IncluirClick()
{
    if (!Incluir->isEnabled() || !Incluir->isVisible() || !Caixa.active())
        return;
    Caixa.append();
    Grid1->setFocus();
    Grid1->setCurrentIndex(modelo_->index(modelo_->currentRow(), 0));
}

void TApuracaoCaixa::CancelarClick()
{
    if (Caixa.active())
        Caixa.cancel();
}

bool TApuracaoCaixa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != Grid1 || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    StatusTeclado(Status);
    const QModelIndex atual = Grid1->currentIndex();
    switch (tecla->key()) {
    case Qt::Key_Insert:
        IncluirClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter walks the row's columns; on the last one it saves and goes back to the first.
        if (atual.isValid() && atual.column() + 1 < modelo_->columnCount()) {
            Grid1->setCurrentIndex(modelo_->index(atual.row(), atual.column() + 1));
        } else {
            GravarClick();
            Grid1->setCurrentIndex(modelo_->index(std::max(modelo_->currentRow(), 0), 0));
        }
        return true;
    case Qt::Key_Up:
        // Going up leaves a row being added.
        if (Caixa.active() && Caixa.state() == Dataset::State::Insert) {
            Caixa.cancel();
            return true;
        }
        break;
    case Qt::Key_Escape:
        if (Caixa.active() && Caixa.state() != Dataset::State::Browse)
            return true;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}
