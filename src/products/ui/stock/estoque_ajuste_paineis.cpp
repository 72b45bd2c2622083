// The panels of the stock count screen: capture from the registry, search, listings and the
// collector file's layout.
#include "products/ui/stock/estoque_ajuste.h"

#include "products/pricing/ajuste_preco.h"
#include "products/stock/contagem_coletor.h"
#include "products/stock/leitura_ajuste.h"
#include "products/ui/listings/entrega_listagem.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/report/report_model.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/generico01.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFrame* PainelAjuste(QWidget* pai, const QString& titulo, QFormLayout*& form, QHBoxLayout*& botoes)
{
    auto* p = new QFrame(pai);
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(p);
    auto* t = new QLabel(titulo, p);
    t->setStyleSheet("background:#000080;color:white;font-weight:bold;padding:3px;");
    v->addWidget(t);
    form = new QFormLayout;
    v->addLayout(form);
    botoes = new QHBoxLayout;
    v->addLayout(botoes);
    p->hide();
    return p;
}

QLineEdit* EditAjuste(QWidget* pai, QFormLayout* form, const QString& rotulo)
{
    auto* e = new QLineEdit(pai);
    form->addRow(rotulo, e);
    return e;
}

QPushButton* BotaoAjuste(QWidget* pai, QHBoxLayout* botoes, const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    botoes->addWidget(b);
    return b;
}

// The layout columns of `configgeral` behind the panel's edits, in the panel's order.
const char* const ColunasLayoutColetor[] = {"ajustecodigoposicao", "ajustecodigocomprimento",
                                            "ajusteqtdeposicao", "ajusteqtdecomprimento"};

} // namespace

void TEstoqueAjuste::montarPaineis()
{
    QFormLayout* f = nullptr;
    QHBoxLayout* b = nullptr;
    PnCaptura = PainelAjuste(this, "Capturar produtos cadastro estoque", f, b);
    CapturaGrupo = EditAjuste(PnCaptura, f, "Grupo");
    CapturaSubGrupo = EditAjuste(PnCaptura, f, "Sub Grupo");
    CapturaFornecedor = EditAjuste(PnCaptura, f, "Fornecedor");
    CapturaDescricao = EditAjuste(PnCaptura, f, "Descrição");
    CapturaSiga = BotaoAjuste(PnCaptura, b, "Siga");
    CapturaSaida = BotaoAjuste(PnCaptura, b, "Saída");
    for (QLineEdit* e : {CapturaGrupo, CapturaSubGrupo, CapturaFornecedor})
        e->installEventFilter(this);
    // Enter in the description goes back to the subgroup.
    CapturaDescricao->setProperty("enterProprio", true);
    connect(CapturaDescricao, &QLineEdit::returnPressed, this, [this] { CapturaSubGrupo->setFocus(); });

    PnBusca = PainelAjuste(this, "Localizar produto", f, b);
    BuscaCodigo = EditAjuste(PnBusca, f, "Código");
    BuscaNumero = EditAjuste(PnBusca, f, "Ítem número");
    BuscaDescricao = EditAjuste(PnBusca, f, "Descrição");
    BuscaItemInicial = EditAjuste(PnBusca, f, "Ítem inicial");
    BuscaItemFinal = EditAjuste(PnBusca, f, "Ítem final");
    BuscaSiga = BotaoAjuste(PnBusca, b, "Siga");
    BuscaSaida = BotaoAjuste(PnBusca, b, "Saída");
    for (QLineEdit* e : {BuscaCodigo, BuscaNumero, BuscaDescricao, BuscaItemInicial, BuscaItemFinal})
        connect(e, &QLineEdit::textEdited, this, [this, e] { limparBuscaMenos(e); });

    PnImprimir = PainelAjuste(this, "Impressão", f, b);
    CbTipoListagem = new QComboBox(PnImprimir);
    CbTipoListagem->addItems({ListagemPadraoAjuste, ListagemFaltaAjuste, ListagemSobraAjuste});
    CbTipoListagem->setCurrentIndex(0);
    f->addRow(CbTipoListagem);
    ImpressaoSiga = BotaoAjuste(PnImprimir, b, "Siga");
    ImpressaoSaida = BotaoAjuste(PnImprimir, b, "Saída");

    PnConfig = PainelAjuste(this, "Configuração", f, b);
    DbCodigoPosicao = EditAjuste(PnConfig, f, "Código posição");
    DbCodigoComprimento = EditAjuste(PnConfig, f, "Código comprimento");
    DbQtdePosicao = EditAjuste(PnConfig, f, "Qtde posição");
    DbQtdeComprimento = EditAjuste(PnConfig, f, "Qtde comprimento");
    ImConfigSalvar = BotaoAjuste(PnConfig, b, "Salvar", "Salvar Registro ( Alt + S )");
    ImConfigSaida = BotaoAjuste(PnConfig, b, "Saída");

    connect(CapturaSiga, &QPushButton::clicked, this, [this] { SigaFornecedorClick(); });
    connect(CapturaSaida, &QPushButton::clicked, this, [this] {
        PnCaptura->hide();
        focarGrade();
    });
    connect(BuscaSiga, &QPushButton::clicked, this, [this] { BuscaSigaClick(); });
    connect(BuscaSaida, &QPushButton::clicked, this, [this] {
        PnBusca->hide();
        focarGrade();
    });
    connect(ImpressaoSiga, &QPushButton::clicked, this, [this] { ImpressaoSigaClick(); });
    connect(ImpressaoSaida, &QPushButton::clicked, this, [this] { ImConfigSaidaClick(); });
    connect(ImConfigSalvar, &QPushButton::clicked, this, [this] { ImConfigSalvarClick(); });
    connect(ImConfigSaida, &QPushButton::clicked, this, [this] { ImConfigSaidaClick(); });
}

void TEstoqueAjuste::mostrarPainel(QFrame* painel)
{
    esconderPaineis();
    painel->adjustSize();
    painel->resize(std::max(painel->width(), 360), painel->height());
    painel->move((width() - painel->width()) / 2, (height() - painel->height()) / 2);
    painel->show();
    painel->raise();
    if (QLineEdit* primeiro = painel->findChild<QLineEdit*>())
        primeiro->setFocus();
}

void TEstoqueAjuste::esconderPaineis()
{
    for (QFrame* p : {PnCaptura, PnBusca, PnImprimir, PnConfig})
        p->hide();
}

// --- Capture --------------------------------------------------------------------------------

void TEstoqueAjuste::SigaFornecedorClick()
{
    const QString empresa = CbEmpresa->currentText();
    if (empresa.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", você deve definir qual a empresa que quer fazer ajuste !!!",
                        "Atenção", "OK");
        CbEmpresa->setFocus();
        return;
    }
    if (!salvarOuDescartar())
        return;
    const QString condicao = CondicaoCapturaPreco(CapturaFornecedor->text(), CapturaGrupo->text(),
                                                  CapturaSubGrupo->text(), CapturaDescricao->text());
    WaitCursor espera;
    const int capturados = CapturarAjuste(empresa, condicao);
    espera.release();
    if (capturados < 0)
        return;
    PnCaptura->hide();
    abrirAjuste("select * from " + NomeTabelaAjuste() + " order by Codigo");
    focarGrade();
}

void TEstoqueAjuste::abrirListaCaptura(QLineEdit* edit)
{
    const bool grupo = edit == CapturaGrupo, subgrupo = edit == CapturaSubGrupo;
    const QString tabela = grupo ? "grupo" : subgrupo ? "subgrupo" : "fornec";
    const QString coluna = grupo || subgrupo ? "descricao" : "fantasia";
    QLineEdit* depois = grupo ? CapturaDescricao : subgrupo ? CapturaFornecedor : CapturaDescricao;
    const QPoint baixo = edit->mapToGlobal(QPoint(0, edit->height()));
    try {
        AbrirComboF3(tabela, "rede", coluna, {}, edit->width(), baixo.x(), baixo.y(), edit->height() * 8,
                     edit, true, {}, edit->font().pointSize(), depois, {}, {}, nullptr, true);
    } catch (const SilentAbort&) {
        // The list is open (or told why not): the value arrives when the user picks it.
    }
}

// --- Search ---------------------------------------------------------------------------------

void TEstoqueAjuste::limparBuscaMenos(QLineEdit* mantida)
{
    // The item bounds go together; every other criterion stands alone.
    const bool limite = mantida == BuscaItemInicial || mantida == BuscaItemFinal;
    for (QLineEdit* e : {BuscaCodigo, BuscaNumero, BuscaDescricao, BuscaItemInicial, BuscaItemFinal}) {
        const bool eLimite = e == BuscaItemInicial || e == BuscaItemFinal;
        if (e != mantida && !(limite && eLimite))
            e->clear();
    }
}

void TEstoqueAjuste::BuscaSigaClick()
{
    if (!ajuste_->active() || !salvarOuDescartar())
        return;
    const auto procurar = [this](QLineEdit* edit, const QString& campo, const QString& mensagem) {
        if (ajuste_->locate({campo}, {edit->text().trimmed()}, true))
            return true;
        MostrarMensagem(NomeUsuario + mensagem.arg(edit->text().trimmed()), "Atenção", "OK");
        edit->setFocus();
        return false;
    };
    if (!BuscaNumero->text().trimmed().isEmpty()) {
        if (!procurar(BuscaNumero, "recno", ", número do ítem [%1] não encontrado verifique !!!"))
            return;
    } else if (!BuscaCodigo->text().trimmed().isEmpty()) {
        if (!procurar(BuscaCodigo, "codigo", ", código [%1] não encontrado verifique !!!"))
            return;
    } else if (!BuscaDescricao->text().trimmed().isEmpty()) {
        if (!procurar(BuscaDescricao, "descricao", ", descrição [%1] não encontrado verifique !!!"))
            return;
    } else if (const QString itens = CondicaoItensAjuste(BuscaItemInicial->text(), BuscaItemFinal->text());
               !itens.isEmpty()) {
        abrirAjuste("select * from " + NomeTabelaAjuste() + " where " + itens + " order by Codigo");
    }
    PnBusca->hide();
    if (ctrlTDBGrid* g = gradeAtual(); g && ajuste_->recNo() > 0)
        g->setCurrentIndex(g->model()->index(ajuste_->recNo() - 1, std::max(0, g->currentIndex().column())));
    focarGrade();
}

// --- Listings -------------------------------------------------------------------------------

void TEstoqueAjuste::ImpressaoSigaClick()
{
    esconderPaineis();
    if (!salvarOuDescartar())
        return;
    const QString titulo = CbTipoListagem->currentText();
    Dataset AjusteImp(&QvDbGlobal().Local, "AjusteImp");
    if (!AbrirSql(
            AjusteImp, &QvDbGlobal().Local,
            SqlListagemAjuste(titulo, BuscaItemInicial->text(), BuscaItemFinal->text(), ajuste_->sql())))
        return;
    if (AjusteImp.isEmpty()) {
        AvisarListagemSemDados();
        return;
    }
    WaitCursor espera;
    TGenerico01 lista(AjusteImp);
    lista.TituloPrincipal = "Ajuste de Estoque - " + titulo;
    lista.TituloSecundario = Settings().text("Empresa");
    lista.Imagem = EstadoVariaveis().EmpresaLogo;
    const bool leitura = Pg->currentIndex() == 1;
    const int direita = Qt::AlignRight;
    lista.Colunas = {
        {.cabecalho = "Descrição do Produto", .largura = 270, .campo = "Descricao"},
        {.cabecalho = "Código", .largura = 60, .campo = "Codigo"},
        {.cabecalho = "Código Fab", .largura = 90, .campo = "CodigoFornecedor"},
        {.cabecalho = "Saldo Atual",
         .largura = 70,
         .alinhamento = direita,
         .campo = "SaldoAtual",
         .marcador = "#,##0.000"},
        {.cabecalho = leitura ? "Saldo Encontrado" : "Saldo Desejado",
         .largura = 80,
         .alinhamento = direita,
         .campo = "SaldoDesejado",
         .marcador = "#,##0.000"},
        {.cabecalho = "Diferença",
         .largura = 70,
         .alinhamento = direita,
         .campo = "SaldoDiferenca",
         .mascara = "#,##0.000"},
        {.cabecalho = "Valor " + SimboloMoeda,
         .largura = 80,
         .alinhamento = direita,
         .campo = "Valor",
         .mascara = "#,##0.00"},
    };
    lista.Soma = {"Valor", {}, {}, {}, {}};
    lista.SomaLabel = {"Total...:", {}, {}, {}};
    report::Report relatorio = lista.Montar();
    espera.release();
    ImprimirRelatorioFortes(nullptr, relatorio, {}, "V");
}

// --- Collector layout -----------------------------------------------------------------------

void TEstoqueAjuste::abrirConfig()
{
    if (!AbrirSql(*configGeral_, &QvDbGlobal().Rede,
                  "select recno,ajustecodigoposicao,ajustecodigocomprimento,ajusteqtdeposicao,"
                  "ajusteqtdecomprimento from configgeral"))
        return;
    QLineEdit* const edits[] = {DbCodigoPosicao, DbCodigoComprimento, DbQtdePosicao, DbQtdeComprimento};
    for (size_t i = 0; i < 4; ++i)
        edits[i]->setText(configGeral_->fieldByName(ColunasLayoutColetor[i]).asString());
    mostrarPainel(PnConfig);
}

void TEstoqueAjuste::ImConfigSalvarClick()
{
    if (!configGeral_->active() || configGeral_->isEmpty())
        return;
    QLineEdit* const edits[] = {DbCodigoPosicao, DbCodigoComprimento, DbQtdePosicao, DbQtdeComprimento};
    configGeral_->edit();
    for (size_t i = 0; i < 4; ++i)
        configGeral_->fieldByName(ColunasLayoutColetor[i]).setValue(edits[i]->text().trimmed());
    configGeral_->post();
}

void TEstoqueAjuste::ImConfigSaidaClick()
{
    PnImprimir->hide();
    PnConfig->hide();
    configGeral_->close();
    focarGrade();
}
