#include "till/ui/apuracao_caixa.h"

#include "till/fechamento_caixa.h"
#include "till/movimento_editor.h"
#include "till/sql_caixa.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "platform/ui/dialog_service.h"
#include "widgets/modelo_grade_editavel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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
    botao(Historico, "Historico", "Histórico");
    botao(Ativo, "Ativo", "Ativo");
    Ativo->setToolTip("Ativo de Lançamentos");
    Ativo->hide();
    CbForma = new QComboBox(this);
    CbForma->setObjectName("CbForma");
    barra->addWidget(CbForma);
    raiz->addLayout(barra);
    Grid1 = new QTableView(this);
    Grid1->setObjectName("Grid1");
    raiz->addWidget(Grid1);
    modelo_ = std::make_unique<ModeloGradeEditavel>(Caixa);
    // The row is saved as a whole, by the save button or Enter on its last column.
    modelo_->postarAoDigitar = false;
    modelo_->somenteLeitura = {"recno"};
    modelo_->setColumns({"empresa", "documento", "dataemissao", "datahoraemissao", "formapagamento", "valor",
                         "desconto", "operador", "numerodocumento", "numerocaixa", "cliente", "vendedor",
                         "recno"},
                        {"Empresa", "Documento", "Emissão", "Hora", "Forma", "Valor", "Desconto", "Operador",
                         "Mesa", "Caixa", "cliente", "vendedor", "recno"});
    Grid1->setModel(modelo_.get());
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
        EditarCaixa("caixahst");
    });
    connect(Ativo, &QPushButton::clicked, this, [this] {
        Ativo->hide();
        Historico->show();
        EditarCaixa("caixa");
    });
    connect(CbForma, &QComboBox::textActivated, this, &TApuracaoCaixa::FormaEscolhida);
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

void TApuracaoCaixa::EditarCaixa(const QString& tabela)
{
    tabela_ = TabelaMovimento(tabela);
    Excluir->setEnabled(TemDireito("caixaeditaexcluir", false));
    Gravar->setEnabled(TemDireito("caixaeditaeditar", false));
    Incluir->setEnabled(TemDireito("caixaeditaincluir", false));
    Abrir(SqlUltimosLancamentos(tabela_), "Movimento de Caixa - últimos 50 lançamentos - ");
    if (!isVisible())
        ExecModal(*this);
}

void TApuracaoCaixa::Filtrar(const QString& empresa, const QString& documento, const QString& data,
                             const QString& forma, const QString& operador, const QString& caixa)
{
    // The filter always reads the current table, whatever is shown.
    tabela_ = "caixa";
    condicao_ = CondicaoFiltroMovimento(empresa, documento, data, forma, operador, caixa);
    Abrir(SqlMovimentoFiltrado(condicao_), "Movimento de Caixa - ");
}

void TApuracaoCaixa::Ordenar(const QString& coluna)
{
    Abrir(SqlMovimentoFiltrado(condicao_, coluna), "Movimento de Caixa - ");
}

void TApuracaoCaixa::MostrarForma()
{
    const QString forma =
        Caixa.active() && !Caixa.isEmpty() ? Caixa.fieldByName("formapagamento").asString() : "";
    CbForma->setVisible(forma.contains("( - )") || forma.contains("( + )"));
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
