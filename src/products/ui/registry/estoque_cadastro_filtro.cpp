// The filter panel of the product registry.
#include "products/ui/registry/estoque_cadastro.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/validacao.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "registries/ui/glifo_botao.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A filter box whose lookup list drops down when the user enters it (keyboard or mouse); the
// choice becomes the box's text. Boxes filled by the program open nothing.
class ListaDoFiltro : public QObject
{
public:
    ListaDoFiltro(QLineEdit* caixa, QString tabela, QString coluna, int linhas, QWidget* proximo,
                  QWidget* semEscolha)
        : QObject(caixa), caixa_(caixa), tabela_(std::move(tabela)), coluna_(std::move(coluna)),
          linhas_(linhas), proximo_(proximo), semEscolha_(semEscolha)
    {
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != caixa_ || evento->type() != QEvent::FocusIn || F3ComboSql)
            return false;
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::TabFocusReason && razao != Qt::BacktabFocusReason && razao != Qt::MouseFocusReason)
            return false;
        const QPoint baixo = caixa_->mapToGlobal(QPoint(0, caixa_->height()));
        try {
            AbrirComboF3(tabela_, "rede", coluna_, {}, caixa_->width(), baixo.x(), baixo.y(),
                         caixa_->height() * linhas_, caixa_, true, CampoAlvo{}, caixa_->font().pointSize(),
                         proximo_, {}, {}, semEscolha_, true);
        } catch (const SilentAbort&) {
            // The list is open (or told why not).
        }
        return false;
    }

private:
    QLineEdit* caixa_;
    QString tabela_, coluna_;
    int linhas_;
    QWidget* proximo_;
    QWidget* semEscolha_;
};

// The keys of the supplier list of the filter: Enter adds nothing in the list or the method box;
// Delete there forgets the typed supplier and the list (and, in the method box, the method: the
// texts are then compared from their beginning). Enter in the supplier's name is the registry's
// (TeclaCadastro).
class TeclasFornecedorFiltro : public QObject
{
public:
    TeclasFornecedorFiltro(QComboBox* metodo, QLineEdit* fornecedor, QPlainTextEdit* lista)
        : QObject(lista), metodo_(metodo), fornecedor_(fornecedor), lista_(lista)
    {
        // Their Enter is their own, not the move to the next control.
        for (QWidget* w : std::initializer_list<QWidget*>{metodo, fornecedor, lista})
            w->setProperty("enterProprio", true);
        metodo->installEventFilter(this);
        lista->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            return true;
        if (tecla != Qt::Key_Delete)
            return false;
        fornecedor_->clear();
        lista_->clear();
        if (objeto == metodo_)
            metodo_->setCurrentIndex(-1);
        return true;
    }

private:
    QComboBox* metodo_;
    QLineEdit* fornecedor_;
    QPlainTextEdit* lista_;
};

} // namespace

void TEstoqueCadastro::montarFiltro()
{
    auto* form = new QFormLayout;
    static_cast<QVBoxLayout*>(PnFiltro->layout())->insertLayout(1, form);
    const auto edit = [&](const char* nome, const QString& rotulo, bool maiusculas = false) {
        auto* e = new QLineEdit(PnFiltro);
        e->setObjectName(nome);
        e->installEventFilter(this);
        if (maiusculas)
            connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            });
        form->addRow(rotulo, e);
        return e;
    };
    const auto combo = [&](const char* nome, const char* rotulo, const QStringList& itens) {
        auto* c = new QComboBox(PnFiltro);
        c->setObjectName(nome);
        c->addItems(itens);
        form->addRow(QString::fromUtf8(rotulo), c);
        return c;
    };
    ComoFiltrar = combo("ComoFiltrar", "Metodologia Filtro",
                        {"Começando com", "Em Qualquer Parte", "Exatamente Igual", "Diferente"});
    CodigoFiltro = edit("CodigoFiltro", "Código ", true);
    DescricaoFiltro = edit("DescricaoFiltro", "Descrição Resumida do Produto", true);
    FornecedorFiltro = edit("FornecedorFiltro", "Nome do Fornecedor ( Enter Adiciona )");
    // The supplier's caption searches the suppliers by their trade name and writes the choice into
    // the box.
    if (auto* legenda = qobject_cast<QLabel*>(form->labelForField(FornecedorFiltro))) {
        auto* LbFornecedorFiltro = new QPushButton(legenda->text(), PnFiltro);
        LbFornecedorFiltro->setObjectName("LbFornecedorFiltro");
        LbFornecedorFiltro->setFlat(true);
        LbFornecedorFiltro->setFocusPolicy(Qt::NoFocus);
        const int linha = form->rowCount() - 1;
        form->removeWidget(legenda);
        delete legenda;
        form->setWidget(linha, QFormLayout::LabelRole, LbFornecedorFiltro);
        connect(LbFornecedorFiltro, &QPushButton::clicked, this, [this] {
            AbrirAjudaF3("fornec", "rede", "Fantasia", {}, {}, "Relação de Fornecedores", 250, 0, 0, 300, {},
                         "Fantasia", {}, FornecedorFiltro, {}, true, {}, {});
            FornecedorFiltro->setFocus();
        });
    }
    FornecedorMemo = new QPlainTextEdit(PnFiltro);
    FornecedorMemo->setObjectName("FornecedorMemo");
    FornecedorMemo->setMaximumHeight(60);
    form->addRow(QString(), FornecedorMemo);
    GrupoFiltro = edit("GrupoFiltro", "Grupo");
    SubGrupoFiltro = edit("SubGrupoFiltro", "Sub-Grupo");
    LocalFiltro = edit("LocalFiltro", "Local", true);
    RegistroFiltro = edit("RegistroFiltro", "Registro");
    CodigoFabricaFiltro = edit("CodigoFabricaFiltro", "Código de Fábrica");
    EdCodigoReferencia = edit("EdCodigoReferencia", "Código referência");
    // The extra fields under their configured names.
    const ConfiguracaoEstoque& config = arquivos_->config;
    Extra1Filtro = edit("Extra1Filtro", config.nomeExtra1, true);
    Extra2Filtro = edit("Extra2Filtro", config.nomeExtra2);
    Extra3Filtro = edit("Extra3Filtro", config.nomeExtra3);
    MenorCompra = edit("MenorCompra", "Menor preço compra");
    MaiorCompra = edit("MaiorCompra", "Maior preço compra");
    MenorVenda = edit("MenorVenda", "Menor preço venda");
    MaiorVenda = edit("MaiorVenda", "Maior preço venda");
    InicioCompraFiltro = edit("InicioCompraFiltro", "Início compra");
    FimCompraFiltro = edit("FimCompraFiltro", "Fim compra");
    InicioAtualizado = edit("InicioAtualizado", "Início atualizado");
    FimAtualizado = edit("FimAtualizado", "Fim atualizado");
    CbTipoProduto = combo("CbTipoProduto", "Tipo de Produto",
                          {"", "Consumo", "Locação", "Matéria Prima", "Patrimônio", "Produto", "Serviço"});
    CbPesavel = combo("CbPesavel", "Produto Pesável", {"", "N", "S"});
    CbAtivo = combo("CbAtivo", "Ativo S/N", {"S", "N", "Ambos"});
    CbSaldo = combo("CbSaldo", " Situação do Saldo ",
                    {"Todos os Tipos", "Abaixo do Mínimo", "Saldo Zerado", "Saldo Negativo", "Saldo Positivo",
                     "Saldo = Mínimo", "Diferente de Zero", "Código Fab cruzado"});
    CkPromocao = new QCheckBox("Produtos em Promoção", PnFiltro);
    CkPromocao->setObjectName("CkPromocao");
    form->addRow(QString(), CkPromocao);
    auto* rotuloEmpresa = new QPushButton("Empresa", PnFiltro);
    rotuloEmpresa->setObjectName("LbEmpresaFiltro");
    rotuloEmpresa->setFlat(true);
    form->addRow(rotuloEmpresa);
    connect(rotuloEmpresa, &QPushButton::clicked, this, [this] { ImEmpresaEstoqueClick(); });
    for (const QString& empresa : EstadoVariaveis().EmpresaVisivel) {
        auto* c = new QCheckBox(empresa, PnFiltro);
        c->setChecked(true);
        form->addRow(QString(), c);
        CbEmpresaEstoque << c;
    }
    new TeclasFornecedorFiltro(ComoFiltrar, FornecedorFiltro, FornecedorMemo);
    // The panel is moved about by its background.
    ArrastarPeloFundo(PnFiltro);
    // The coded filter boxes drop their lookup lists down; Esc goes back to the code box.
    new ListaDoFiltro(GrupoFiltro, "grupo", "descricao", 8, SubGrupoFiltro, CodigoFiltro);
    new ListaDoFiltro(SubGrupoFiltro, "subgrupo", "descricao", 8, CbPesavel, CodigoFiltro);
    new ListaDoFiltro(Extra1Filtro, "extra1", "descricao", 8, MenorVenda, CodigoFiltro);
    new ListaDoFiltro(Extra2Filtro, "extra2", "descricao", 8, Extra3Filtro, CodigoFiltro);
    new ListaDoFiltro(Extra3Filtro, "extra3", "descricao", 6, LocalFiltro, CodigoFiltro);
}

CriteriosProduto TEstoqueCadastro::lerCriterios() const
{
    CriteriosProduto k;
    k.metodo = MetodoFiltroPorTexto(ComoFiltrar->currentText());
    k.codigo = CodigoFiltro->text();
    for (const QString& linha : FornecedorMemo->toPlainText().split('\n', Qt::SkipEmptyParts))
        k.fornecedores << linha;
    k.fornecedor = FornecedorFiltro->text();
    k.tipoProduto = CbTipoProduto->currentText();
    k.local = LocalFiltro->text();
    k.registro = RegistroFiltro->text();
    k.codigoFabrica = CodigoFabricaFiltro->text();
    k.nomeExtra1 = arquivos_->config.nomeExtra1;
    k.nomeExtra2 = arquivos_->config.nomeExtra2;
    k.nomeExtra3 = arquivos_->config.nomeExtra3;
    k.extra1 = Extra1Filtro->text();
    k.extra2 = Extra2Filtro->text();
    k.extra3 = Extra3Filtro->text();
    k.pesavel = CbPesavel->currentText();
    k.descricao = DescricaoFiltro->text();
    k.menorCompra = MenorCompra->text();
    k.maiorCompra = MaiorCompra->text();
    k.menorVenda = MenorVenda->text();
    k.maiorVenda = MaiorVenda->text();
    k.promocao = CkPromocao->isChecked();
    k.ativo = CbAtivo->currentText();
    const QString saldo = CbSaldo->currentText();
    k.abaixoMinimo = saldo == "Abaixo do Mínimo";
    k.zerado = saldo == "Saldo Zerado";
    k.negativo = saldo == "Saldo Negativo";
    k.positivo = saldo == "Saldo Positivo";
    k.saldoIgualMinimo = saldo == "Saldo = Mínimo";
    k.diferenteZero = saldo == "Diferente de Zero";
    k.codFabCruzado = saldo == "Código Fab cruzado";
    k.empresasNaLista = static_cast<int>(CbEmpresaEstoque.size());
    for (QCheckBox* c : CbEmpresaEstoque)
        if (c->isChecked())
            k.empresasMarcadas << c->text();
    k.grupo = GrupoFiltro->text();
    k.subGrupo = SubGrupoFiltro->text();
    k.inicioAtualizado = InicioAtualizado->text();
    k.fimAtualizado = FimAtualizado->text();
    k.inicioCompra = InicioCompraFiltro->text();
    k.fimCompra = FimCompraFiltro->text();
    k.codigoReferencia = EdCodigoReferencia->text();
    return k;
}

void TEstoqueCadastro::BtFiltroClick()
{
    if (editandoProduto())
        principal().cancel();
    PnFiltro->adjustSize();
    CentralizarPainel(PnFiltro, CodigoFiltro, width(), height(), true, {});
}

void TEstoqueCadastro::mostrarEstadoFiltro()
{
    BtFiltro->setToolTip(filtroLigado_ ? "Filtro ativo" : "Filtrar estoque");
    PorGlifo(BtFiltro, filtroLigado_ ? "filtroon32" : "filtro32");
}

void TEstoqueCadastro::FiltroSigaClick(bool fechar)
{
    // Callers that open the registry on one product filter before the window is shown.
    if (!PnFiltro->isVisibleTo(this))
        return;
    const FiltroProdutoMontado f = MontarFiltroProduto(lerCriterios(), campoOrdemProduto_);
    if (!f.limiteInvalido.isEmpty()) {
        const std::pair<QLineEdit*, const char*> limites[] = {
            {MenorVenda, "O Menor Valor do Preço de Venda"},
            {MaiorVenda, "O Maior Valor do Preço de Venda"},
            {MenorCompra, "O Menor Valor do Preço de Compra"},
            {MaiorCompra, "O Maior Valor do Preço de Compra"},
        };
        for (const auto& [edit, nome] : limites)
            if (f.limiteInvalido == nome)
                ValidarValorEdit(edit->text(), nome, edit);
        return;
    }
    if (!f.especial) {
        condicaoProduto_ = f.condicao;
        tituloFiltro_ = f.titulo;
        filtroLigado_ = !f.condicao.isEmpty();
        mostrarEstadoFiltro();
    }
    condicaoLista_ = f.condicaoLista;
    abrirLista(f.sql);
    mostrarTitulo(false);
    if (fechar)
        SaidaPesquisarClick();
}

void TEstoqueCadastro::FiltroPreviewClick()
{
    if (!PnFiltro->isVisibleTo(this) || !Preview->isEnabled())
        return;
    FiltroSigaClick();
    // A bound that is no value stops the filter with the panel still open: nothing is listed.
    if (!PnFiltro->isVisibleTo(this))
        DefineImprimir();
}

void TEstoqueCadastro::CancelaFiltroProdutoClick()
{
    condicaoProduto_.clear();
    condicaoLista_.clear();
    tituloFiltro_.clear();
    filtroLigado_ = false;
    mostrarEstadoFiltro();
    abrirLista(SqlListaProdutos({}, campoOrdemProduto_));
    mostrarTitulo(false);
    SaidaPesquisarClick();
}

QString TEstoqueCadastro::sqlListaMostrada() const
{
    // The labels and the listings take this text for what the list shows: they keep to the
    // companies the user may see as the list does.
    return SqlEmpresasVisiveis(SqlListaProdutos(condicaoLista_, campoOrdemProduto_),
                               EstadoVariaveis().EmpresaVisivel, EstadoVariaveis().EmpresaGrupo);
}

void TEstoqueCadastro::LimpaCamposClick()
{
    for (QLineEdit* e : {CodigoFiltro, EdCodigoReferencia, DescricaoFiltro, FornecedorFiltro, GrupoFiltro,
                         SubGrupoFiltro, MenorCompra, MaiorCompra, MenorVenda, MaiorVenda, InicioCompraFiltro,
                         FimCompraFiltro, CodigoFabricaFiltro, LocalFiltro, RegistroFiltro})
        e->clear();
    // A record filter held by a system message is typed again once the fields are cleared.
    RegistroFiltro->setReadOnly(false);
    RegistroFiltro->setPalette(QPalette());
    FornecedorMemo->clear();
    CbTipoProduto->setCurrentIndex(0);
    CbPesavel->setCurrentIndex(0);
    CbAtivo->setCurrentIndex(0);
    CbSaldo->setCurrentIndex(0);
}

void TEstoqueCadastro::ImEmpresaEstoqueClick()
{
    bool todas = true;
    for (QCheckBox* c : CbEmpresaEstoque)
        todas = todas && c->isChecked();
    for (QCheckBox* c : CbEmpresaEstoque)
        c->setChecked(!todas);
}

void TEstoqueCadastro::FiltrarProduto(const QString& codigo, const QString& empresa, const QString& registro)
{
    LimpaCamposClick();
    CodigoFiltro->setText(codigo);
    RegistroFiltro->setText(registro);
    ImEmpresaEstoqueClick();
    bool achou = false;
    for (QCheckBox* c : CbEmpresaEstoque)
        if (c->text() == empresa) {
            c->setChecked(true);
            achou = true;
        }
    if (!achou)
        ImEmpresaEstoqueClick();
    PnFiltro->show();
    FiltroSigaClick();
}
