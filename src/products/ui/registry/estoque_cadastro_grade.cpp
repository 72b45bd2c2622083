// The columns of the registry's grid and related-unit tabs, and the grid combination panel.
#include "products/ui/registry/estoque_cadastro.h"

#include "products/grid/grade_produto.h"
#include "products/listings/catalogo_listagens.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "registries/ui/cores_grade.h"
#include "widgets/ao_entrar.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_lists.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

void TEstoqueCadastro::montarGrade()
{
    // The cell's descriptions, its barcode and its balance; the keys stay hidden.
    auto* celulas = static_cast<ModeloGradeEditavel*>(DbgGradeNovo->model());
    celulas->setColumns({"descricao1", "descricao2", "codigofornecedor", "saldo"},
                        {TituloGrade(1) + " [F3]", TituloGrade(2) + " [F3]", "Código barra", "Saldo"});
    // The balance follows from the cell's movements: it is shown, never typed.
    celulas->somenteLeitura.insert("saldo");
    // And painted silver as the columns not typed are.
    QAbstractItemDelegate* pintura = DbgGradeNovo->itemDelegate();
    DbgGradeNovo->setItemDelegate(new CoresGrade(DbgGradeNovo, {}, [this, celulas](int coluna) {
        return celulas->somenteLeitura.contains(DbgGradeNovo->nomeCampo(coluna).toLower());
    }));
    delete pintura;
    // A double click on a description searches it as F3 does.
    connect(DbgGradeNovo, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        const QString coluna = DbgGradeNovo->nomeCampo(indice.column()).toLower();
        if (coluna != "descricao1" && coluna != "descricao2")
            return;
        try {
            ConsultaF3Satelite(DbgGradeNovo);
        } catch (const SilentAbort&) {
            // The refusal was told.
        }
    });
    // Changing a cell needs its right before anything is typed: the edit is refused as it starts
    // (the grid asks for it before it opens the typing box).
    arquivos_->GradeNovo.beforeEdit = [this](Dataset&) {
        if (TemDireito("gradealterar", false))
            return;
        MostrarMensagem(NomeUsuario + ", você não tem direito a alterar itens da grade  !!!", "Atenção",
                        "ERRO", {.cor = Vermelho, .foco = DbgGradeNovo});
        Abort();
    };

    // A related unit beside the product's own unit, its prices under the shop's names, and what it
    // holds in stock and costs worked out from the product; the keys stay hidden.
    const NomesListagem nomes = CarregarNomesListagem();
    auto* unidades = static_cast<ModeloGradeEditavel*>(DbgEstoqueUnidade->model());
    unidades->setColumns({"unidade", "qtde", "undrelacao", "codigofornecedor", "descricao", "precovenda",
                          "precorevenda", "precopromocao", "precopromocaorevenda", "saldo", "custo",
                          "customedio"},
                         {"Unidade [F3]", "Qtde", "Und relacionada", "Código barras", "Descrição",
                          nomes.NomePrecoVenda, nomes.NomePrecoRevenda, nomes.NomePrecoPromocao,
                          nomes.NomePrecoPromocaoRevenda, "Saldo", "R$ Custo", "R$ Custo médio"});
    for (const char* calculado : {"undrelacao", "saldo", "custo", "customedio"})
        unidades->somenteLeitura.insert(calculado);
    // The unit is typed in upper case, as the unit table and the product's own unit hold it.
    EditorColuna unidade;
    unidade.caixa = EditorColuna::Caixa::Maiusculas;
    unidades->definirEditor("unidade", unidade);

    PnCombinarGrade = new QFrame(this);
    PnCombinarGrade->setObjectName("PnCombinarGrade");
    PnCombinarGrade->setFrameShape(QFrame::Box);
    PnCombinarGrade->setAutoFillBackground(true);
    PnCombinarGrade->hide();
    auto* layout = new QVBoxLayout(PnCombinarGrade);
    layout->addWidget(new QLabel("Combinar Grade", PnCombinarGrade));
    auto* colunas = new QHBoxLayout;
    layout->addLayout(colunas);
    const auto coluna = [&](int n, QComboBox*& combo, QListWidget*& lista) {
        auto* c = new QVBoxLayout;
        colunas->addLayout(c);
        c->addWidget(new QLabel(TituloGrade(n), PnCombinarGrade));
        combo = new QComboBox(PnCombinarGrade);
        combo->setObjectName(QString("CbGradeDesc%1").arg(n));
        c->addWidget(combo);
        lista = new QListWidget(PnCombinarGrade);
        lista->setObjectName(QString("ListGrade0%1").arg(n));
        c->addWidget(lista);
        connect(combo, &QComboBox::activated, this,
                [this, n, combo](int) { CbGradeDescChange(n, combo->currentText()); });
        // "Excluir" takes from the list entered last, even when nothing in it was picked.
        new AoEntrar(lista, [this, lista] { listaGradeEntrada_ = lista; }, {lista});
        connect(lista, &QListWidget::itemPressed, this, [this, lista] { listaGradeEntrada_ = lista; });
        connect(lista, &QListWidget::currentRowChanged, this, [this, lista] { listaGradeEntrada_ = lista; });
    };
    coluna(1, CbGradeDesc1, ListGrade01);
    coluna(2, CbGradeDesc2, ListGrade02);
    auto* progresso = new QProgressBar(PnCombinarGrade);
    progresso->setObjectName("ProgressGrade");
    layout->addWidget(progresso);
    auto* botoes = new QHBoxLayout;
    layout->addLayout(botoes);
    const auto botao = [&](const char* nome, const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), PnCombinarGrade);
        b->setObjectName(nome);
        b->setToolTip(QString::fromUtf8(dica));
        botoes->addWidget(b);
        return b;
    };
    BtGradeExcluir = botao("BtGradeExcluir", "Excluir", "");
    BtGradeSiga = botao("BtGradeSiga", "Siga", "Iniciar criação da grade conforme combinação");
    BtGradeSaida = botao("BtGradeSaida", "Saída", "");
    connect(BtGradeExcluir, &QPushButton::clicked, this, [this] { BtGradeExcluirClick(); });
    connect(BtGradeSiga, &QPushButton::clicked, this, [this] { BtGradeSigaClick(); });
    connect(BtGradeSaida, &QPushButton::clicked, this, [this] { BtGradeSaidaClick(); });
    // The panel is also reached from the grid tab, where the cells are kept.
    if (QWidget* aba = pagina("PgGrade")) {
        auto* combinar = new QPushButton("Combinar Grade", aba);
        combinar->setObjectName("BtCombinarGrade");
        static_cast<QGridLayout*>(aba->layout())->addWidget(combinar, 51, 0);
        connect(combinar, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    }
}

void TEstoqueCadastro::SpeedButton1Click()
{
    PnCombinarGrade->findChild<QProgressBar*>("ProgressGrade")->setValue(0);
    PnCombinarGrade->adjustSize();
    PnCombinarGrade->move((width() - PnCombinarGrade->width()) / 2,
                          (height() - PnCombinarGrade->height()) / 2);
    PnCombinarGrade->show();
    PnCombinarGrade->raise();
    CarregarCombo(CbGradeDesc1, nullptr, "gradedesc1", "gradedesc1", {}, {}, false, true);
    CarregarCombo(CbGradeDesc2, nullptr, "gradedesc2", "gradedesc2", {}, {}, false, true);
}

void TEstoqueCadastro::CbGradeDescChange(int lista, const QString& descricao)
{
    QListWidget* destino = lista == 1 ? ListGrade01 : ListGrade02;
    if (descricao.isEmpty() || !destino->findItems(descricao, Qt::MatchExactly).isEmpty())
        return;
    destino->addItem(descricao);
}

void TEstoqueCadastro::BtGradeExcluirClick()
{
    for (QListWidget* lista : {ListGrade01, ListGrade02})
        if (lista == listaGradeEntrada_ && lista->count() > 0) {
            if (QListWidgetItem* item = lista->currentItem(); item && item->isSelected())
                delete lista->takeItem(lista->row(item));
            return;
        }
}

void TEstoqueCadastro::BtGradeSigaClick()
{
    CriarGradeAutoClick();
    PnCombinarGrade->hide();
}

void TEstoqueCadastro::BtGradeSaidaClick()
{
    PnCombinarGrade->hide();
}

void TEstoqueCadastro::CriarGradeAutoClick()
{
    Dataset& lista = principal();
    if (!lista.active() || lista.isEmpty())
        return;
    const auto textos = [](QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    };
    const bool manual = PnCombinarGrade->isVisible() && ListGrade01->count() > 0 && ListGrade02->count() > 0;
    // Every listed product, read page by page from the list's own query.
    QStringList produtos;
    const int recno = lista.fieldByName("recno").index();
    for (int r = 0; r < lista.recordCount(); ++r)
        if (const auto valor = lista.rawAt(r, recno))
            produtos << *valor;
    auto* progresso = PnCombinarGrade->findChild<QProgressBar*>("ProgressGrade");
    if (manual) {
        progresso->setMaximum(int(produtos.size()));
        progresso->setValue(0);
    }
    const auto perguntar = [](const QString& texto) {
        return MostrarMensagem(NomeUsuario + texto, "Responda-me", "?", {.cor = Amarelo}) == "SIM";
    };
    const QString apagar =
        ", será apagado o arquivo de grade associado aos itens selecionados na tela de estoque e criado um "
        "novo com as combinações possivéis dos arquivos GRADEDESC1 e GRADEDESC2, para cada item em foco "
        "deseja "
        "continuar?";
    if (!manual) {
        if (!perguntar(
                ", será realizado a criação de todas as combinações possivéis de grade pelo fato de não "
                "ter utilizado a combinação manual, deseja continuar?"))
            return;
        if (TabelaVazia("gradedesc1") || TabelaVazia("gradedesc2")) {
            MostrarMensagem(
                NomeUsuario +
                    ", precisa criar as combinações de cores e tamanhos para que possa ser usada esta "
                    "função!",
                "Sucesso !!!", "OK");
            return;
        }
    }
    if (!perguntar(apagar))
        return;
    if (manual) {
        GravarLog("Grade combinar", " utilizou a função de combinação de grade no cadastro de estoque, [" +
                                        lista.fieldByName("empresa").asString() + " - " +
                                        lista.fieldByName("codigo").asString() + " - " +
                                        lista.fieldByName("descricao").asString() + "]");
        MostrarAlerta("Apagando grade dos itens filtrados...", 0);
    }
    // All or nothing: a product whose cells cannot be made keeps its old grid with the others. The
    // manual combination's gauge follows the products as they are done.
    std::function<void(int)> aposProduto;
    if (manual)
        aposProduto = [progresso](int feitos) { progresso->setValue(feitos); };
    CriarGradeAuto(produtos, manual ? textos(ListGrade01) : QStringList(),
                   manual ? textos(ListGrade02) : QStringList(), aposProduto);
    if (manual)
        MostrarAlerta({}, 0);
    AtualizarGradesEmUso();
    if (Pagina->currentWidget() == pagina("PgGrade"))
        arquivos_->MontaGrade();
    MostrarMensagem(NomeUsuario + ", criado grade com sucesso!", "Sucesso !!!", "OK");
}
