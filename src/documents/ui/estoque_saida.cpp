#include "documents/ui/estoque_saida.h"
#include "documents/conversao_movimento.h"
#include "documents/ui/frete_documento.h"
#include "documents/ui/geral_clonar.h"
#include "documents/ui/impressao_movimento.h"
#include "documents/ui/movimento_converter.h"
#include "documents/ui/movimento_transferencia.h"

#include "documents/consultas_movimento.h"
#include "documents/liberacao_movimento.h"
#include "documents/pagamento_frete.h"
#include "documents/tipos_documento.h"
#include "documents/ui/detalhe_item.h"
#include "documents/ui/estoque_alterar_preco.h"
#include "documents/ui/layout_movimento.h"
#include "documents/ui/movimento_importacao.h"
#include "documents/ui/movimento_imposto.h"
#include "documents/ui/pagamento_venda.h"
#include "documents/ui/pintura_movimento.h"
#include "documents/ui/recibo_impresso.h"
#include "documents/ui/recibo_novo.h"
#include "platform/report/report_dialogs.h"
#include "platform/report/report_output.h"
#include "platform/ui/dialog_service.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/documents/impostos_movimento.h"
#include "core/documents/precos_venda.h"
#include "core/documents/tributacao_item.h"
#include "core/files/ajuda.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/movimento_lancado.h"
#include "core/services/notas_fiscais_registradas.h"
#include "core/services/progresso.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/printer_choice.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/escolher_empresa.h"
#include "widgets/dialogs/escolher_estado.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/janela_retorno_estoque.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"
#include "widgets/virgula_decimal.h"
#include "widgets/window_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Makes a dataset column the selected column of its grid and focuses the grid.
void SelecionarColunaGrade(QTableView* grade, DatasetModel* modelo, Dataset& dados, const QString& coluna)
{
    int achada = -1;
    for (int c = 0; c < modelo->columnCount() && achada < 0; ++c) {
        const int campo = modelo->fieldIndex(c);
        if (campo >= 0 && dados.field(campo).name().compare(coluna, Qt::CaseInsensitive) == 0)
            achada = c;
    }
    if (achada >= 0 && grade->currentIndex().isValid())
        grade->setCurrentIndex(grade->currentIndex().siblingAtColumn(achada));
    grade->setFocus();
}

bool DireitoDoTipo(const QString& chave)
{
    if (chave.isEmpty() || chave == "nao")
        return false;
    if (chave == "sim" || chave == "livre")
        return true;
    return TemDireito(chave, false);
}

} // namespace

TEstoqueSaida::TEstoqueSaida(QWidget* parent) : QWidget(parent), arq_(std::make_unique<TEstoqueArq>())
{
    setObjectName("TEstoqueSaida");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Compra e Venda de Produtos");
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    CbTipo = new QComboBox(this);
    CbTipo->setObjectName("CbTipo");
    barra->addWidget(CbTipo);
    BtIncluir = Botao("BtIncluir", "Incluir", "Incluir registro");
    BtGravar = Botao("BtGravar", "Salvar", "Salvar dados");
    BtCancelar = Botao("BtCancelar", "Cance&lar", "Cancela última alteração antes de salvar");
    BtExcluir = Botao("BtExcluir", "Excluir", "Excluir");
    BtCancelaVenda = Botao("BtCancelaVenda", "Anular", "Anular movimento já gravado");
    BtFiltro = Botao("BtFiltro", "&Filtro off", "Selecionar lançamentos");
    BtHistorico = Botao("BtHistorico", "Histórico", "Lançamentos arquivados");
    BtAtivo = Botao("BtAtivo", "Ativo", "Lançamentos ativos");
    BtAtivo->hide();
    BtRefresh = Botao("BtRefresh", "Refresh", "Atualiza os dados na tela");
    SaidaGeral = Botao("SaidaGeral", "Esc", "Saída");
    for (QPushButton* b : {BtIncluir, BtGravar, BtCancelar, BtExcluir, BtCancelaVenda, BtFiltro, BtHistorico,
                           BtAtivo, BtRefresh})
        barra->addWidget(b);
    // The document's payment plan.
    BtComoPagar = Botao("BtComoPagar", "Pagar", "Forma de Pagamento");
    connect(BtComoPagar, &QPushButton::clicked, this, [this] { BtComoPagarClick(); });
    barra->addWidget(BtComoPagar);
    // The document turned into another type.
    BtConverter = Botao("BtConverter", "Converte", "Converter Movimento");
    BtConverter->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    connect(BtConverter, &QPushButton::clicked, this, [this] { ConverterClick(); });
    barra->addWidget(BtConverter);
    // A copy of the document under a new number of its type.
    QPushButton* clonar =
        Botao("BtClonar", "Clonar",
              "Cria novo lançamento igual ao selecionado (com Shift, numa ordem de serviço: "
              "clones repetidos nos dias da semana)");
    connect(clonar, &QPushButton::clicked, this, [this] { ClonarClick(); });
    barra->addWidget(clonar);
    // The goods of the movement sent to another company.
    QPushButton* transfere = Botao("BtTransfere", "Transfere", "Transferência entre empresas");
    connect(transfere, &QPushButton::clicked, this, [this] { TransfereClick(); });
    barra->addWidget(transfere);
    // The print panel and its two buttons (impressao_movimento.cpp).
    Impressao = new TImpressaoMovimento(this, barra);
    // Enter in the panel's list of layouts or its fields prints (AtalhoPress).
    for (QWidget* w :
         std::initializer_list<QWidget*>{Impressao->CbTipoListagem, Impressao->Att, Impressao->EdCsll,
                                         Impressao->EdPis, Impressao->EdCofins})
        w->installEventFilter(this);
    // The freight of a purchase posted as a payable to its carrier (frete_documento.cpp).
    QPushButton* frete = Botao("ImFrete", "Frete", "Lançar pagamento de frete");
    connect(frete, &QPushButton::clicked, this, [this] { PnFrete->ImFreteClick(true); });
    barra->addWidget(frete);
    MontarBotoesSatelites(barra);
    MontarBotoesLigacoes(barra);
    // The product registry and the product search each answer to the user's right.
    findChild<QPushButton*>("BtMenuEstoque")->setEnabled(TemDireito("EstVerEstoque", false));
    findChild<QPushButton*>("VerProdutos")->setEnabled(TemDireito("EstVerProdutos", false));
    // The fiscal documents of the movement.
    BtNfc = Botao("BtNfc", "NFC-e", "Nota Fiscal Eletrônica consumidor");
    connect(BtNfc, &QPushButton::clicked, this, [this] { BtNfcClick(); });
    barra->addWidget(BtNfc);
    BtNfe = Botao("BtNfe", "NF-e", "Nota fiscal eletrônica de produtos");
    connect(BtNfe, &QPushButton::clicked, this, [this] { BtNfeClick(); });
    barra->addWidget(BtNfe);
    BtNfse = Botao("BtNfeSe", "NFs-e", "Nota Fiscal Eletrônica de Serviços");
    connect(BtNfse, &QPushButton::clicked, this, [this] { AbrirNfse(); });
    barra->addWidget(BtNfse);
    // A purchase from its supplier's XML and the accountant's XML export: the incoming NF-e
    // area's windows, opened by their class names.
    const struct
    {
        const char* nome;
        const char* texto;
        const char* dica;
        const char* janela;
        const char* funcao;
    } janelasXml[] = {
        {"BtCapturaXmlCompra", "Compra", "Capturar XML Compra", "TNotaEntradaXml",
         "Compra pelo XML do fornecedor"},
        {"BtGerarXml", "Gerar Xml", "Gerar Xml para contabilidade", "TFrmGerarXml",
         "Gerar XML para contabilidade"},
    };
    for (const auto& j : janelasXml) {
        QPushButton* b = Botao(j.nome, QString::fromUtf8(j.texto), QString::fromUtf8(j.dica));
        connect(b, &QPushButton::clicked, this,
                [this, janela = QString::fromUtf8(j.janela), funcao = QString::fromUtf8(j.funcao)] {
                    EsquecerMovimentoLancado();
                    AbrirJanela(janela, funcao);
                    // A purchase posted from its XML: the list read again, on the new number.
                    const QString lancado = TomarMovimentoLancado();
                    if (lancado.isEmpty())
                        return;
                    DefineNota();
                    if (arq_->Venda.active())
                        arq_->Venda.locate({"numero"}, {lancado}, false);
                });
        barra->addWidget(b);
    }
    // The boletos of the document's receivables, issued by the receivables' routine.
    QPushButton* boleto = Botao("BtBoleto", "Boleto", "Boleto bancário");
    connect(boleto, &QPushButton::clicked, this, [this] {
        if (const auto& emitir = BoletoInstalado())
            emitir(arq_->RecPag.sql(), this);
        else
            FuncaoIndisponivel("GerarBoletoContasMarcadas");
        // The band shows what the generation wrote (the boleto numbers of the entries).
        arq_->Debitos(OrdemRecPag);
        DbgRecPag->setFocus();
    });
    barra->addWidget(boleto);
    // The help of the type shown, at its own topic.
    QPushButton* ajuda = Botao("BtHelp", "F1 Help", "Ajuda");
    connect(ajuda, &QPushButton::clicked, this, [this] { MouseHelpClick(); });
    barra->addWidget(ajuda);
    barra->addWidget(SaidaGeral);
    raiz->addLayout(barra);
    MontarBarraPrecos(raiz);

    MontarPainelFiltro(raiz);

    // Each grid has its narrow side memo at the left: the type's word, the user's name and
    // "P A G T O" over the payments, one character per line.
    auto grade = [&](const char* nome, QLabel*& lado, const char* nomeLado) {
        auto* linha = new QHBoxLayout;
        lado = new QLabel(this);
        lado->setObjectName(nomeLado);
        lado->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        linha->addWidget(lado);
        auto* g = new QTableView(this);
        g->setObjectName(nome);
        linha->addWidget(g, 1);
        raiz->addLayout(linha);
        return g;
    };
    DbgVenda = grade("DbgVenda", LbVenda, "LbVenda");
    // The access key of a note issued by another party, typed under the list (purchases,
    // returns, freight and internal entries show it).
    PnChaveAcesso = new QFrame(this);
    PnChaveAcesso->setObjectName("PnChaveAcesso");
    auto* linhaChave = new QHBoxLayout(PnChaveAcesso);
    linhaChave->setContentsMargins(0, 0, 0, 0);
    auto* rotuloChave = new QLabel("Chave de Acesso", PnChaveAcesso);
    rotuloChave->setObjectName("LbChaveAcesso");
    linhaChave->addWidget(rotuloChave);
    DbChaveAcesso = new QLineEdit(PnChaveAcesso);
    DbChaveAcesso->setObjectName("DbChaveAcesso");
    DbChaveAcesso->setMaxLength(44);
    linhaChave->addWidget(DbChaveAcesso, 1);
    PnChaveAcesso->setVisible(false);
    raiz->addWidget(PnChaveAcesso);
    DbgVendaDetalhe = grade("DbgVendaDetalhe", NomeUsuarioMovimento, "NomeUsuarioMovimento");
    NomeUsuarioMovimento->setText(RotuloVertical(PrimeiraMaiuscula(NomeUsuario)));
    QLabel* rotuloRecPag = nullptr;
    DbgRecPag = grade("DbgRecPag", rotuloRecPag, "LbRecPag");
    rotuloRecPag->setText("P A G T O");
    rotuloRecPag->setWordWrap(true);
    rotuloRecPag->setFixedWidth(rotuloRecPag->fontMetrics().horizontalAdvance("W") * 2);
    // Under the band: edit the entry, its receipt, delete it (quotes), the promissory notes.
    auto* pnRecibo = new QFrame(this);
    pnRecibo->setObjectName("PnRecibo");
    auto* botoesRecibo = new QHBoxLayout(pnRecibo);
    botoesRecibo->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char* nome;
        const char* texto;
        const char* dica;
        void (TEstoqueSaida::*acao)();
    } botoesBanda[] = {
        {"BtRecPagEditar", "Editar", "Editar o Financeiro", &TEstoqueSaida::BtRecPagEditarClick},
        {"BtRecPagRecibo", "Recibo", "Emite Recibo do Financeiro selecionado", &TEstoqueSaida::BtReciboClick},
        {"BtRecPagExcluir", "Excluir", "Excluir financeiro de orçamento",
         &TEstoqueSaida::BtRecPagExcluirClick},
        {"BtRecPagPromissoria", "Promissória", "Emite nota promissória", &TEstoqueSaida::BtPromissoriaClick},
    };
    for (const auto& b : botoesBanda) {
        QPushButton* botao = Botao(b.nome, QString::fromUtf8(b.texto), QString::fromUtf8(b.dica));
        botao->setParent(pnRecibo);
        connect(botao, &QPushButton::clicked, this, [this, acao = b.acao] { (this->*acao)(); });
        botoesRecibo->addWidget(botao);
    }
    botoesRecibo->addStretch();
    raiz->addWidget(pnRecibo);
    BarraStatus = new QStatusBar(this);
    BarraStatus->setObjectName("Status");
    BarraStatus->setSizeGripEnabled(false);
    Status = new QLabel(BarraStatus);
    Status->setObjectName("StatusBar");
    BarraStatus->addWidget(Status, 1);
    raiz->addWidget(BarraStatus);

    TEstoqueArq& a = *arq_;
    a.form.gradeCabecalho = DbgVenda;
    a.form.gradeItens = DbgVendaDetalhe;
    a.form.gradeParcelas = DbgRecPag;
    a.form.chaveAcesso = DbChaveAcesso;
    a.form.status = [this](const QString& texto) { Status->setText(texto); };
    // The entries an item post opens; those of screens not built yet name themselves.
    a.form.grade = GradeInstalada();
    a.form.serie = [this] { BtSerieClick(); };
    a.form.validade = [this] { BtValidadeClick(); };
    a.form.calcularPreco = [this] { arq_->CalcularPreco(false); };
    PnFrete = new TPainelFrete(this, a, DbgVenda);
    a.form.lancarFrete = [this] { PnFrete->ImFreteClick(false); };
    a.form.totaisConsignacao = [this](double devolvido, double total) {
        QtConsignacaoDevolvida->setText(ValorComMilhar(devolvido));
        VlConsignacaoTotal->setText(ValorComMilhar(total));
    };
    a.form.unidadeRelacionada = UnidadeRelacionadaInstalada();
    a.form.colunaItem = [this] {
        const int campo = modeloItens_->fieldIndex(DbgVendaDetalhe->currentIndex().column());
        return campo >= 0 && DbgVendaDetalhe->currentIndex().isValid() ? arq_->Detalhe().field(campo).name()
                                                                       : QString();
    };
    // F3 in the items grid, as if pressed there: the lookup of the column typed in.
    a.form.consultaItem = [this] {
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        AtalhoDawn(DbgVendaDetalhe, &f3);
    };
    // F3 in the header grid, as if pressed there.
    a.form.consultaCabecalho = [this] {
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        AtalhoDawn(DbgVenda, &f3);
    };
    a.form.ordemParcelas = [this] { return OrdemRecPag; };
    a.form.colunaCabecalho = [this] {
        const int campo = modeloVenda_->fieldIndex(DbgVenda->currentIndex().column());
        return campo >= 0 && DbgVenda->currentIndex().isValid() ? arq_->Venda.field(campo).name() : QString();
    };
    a.form.kit = KitInstalado();
    a.form.selecionarColuna = [this](const QString& coluna) {
        SelecionarColunaGrade(DbgVendaDetalhe, modeloItens_, arq_->Detalhe(), coluna);
    };
    a.form.colunaNovoItem = [this] {
        const int linha = modeloItens_->currentRow();
        if (linha >= 0 && modeloItens_->columnCount() > 1)
            DbgVendaDetalhe->setCurrentIndex(modeloItens_->index(linha, 1));
        DbgVendaDetalhe->setFocus();
    };
    a.form.selecionarColunaCabecalho = [this](const QString& coluna) {
        SelecionarColunaGrade(DbgVenda, modeloVenda_, arq_->Venda, coluna);
    };
    // The documents and their items are typed into their grids, through the data module's field
    // rules; a row waits for its post (Enter at its end, Gravar, or leaving it).
    // The title of the column each grid is ordered by is green.
    auto* documentos = new ModeloGradeOrdenada(a.Venda, this);
    documentos->ordem = [this] { return CampoOrdem; };
    modeloVenda_ = documentos;
    auto* itens = new ModeloGradeOrdenada(a.VendaDet, this);
    itens->ordem = [this] { return OrdemDetalhe; };
    modeloItens_ = itens;
    modeloVenda_->postarAoDigitar = false;
    modeloItens_->postarAoDigitar = false;
    modeloParcelas_ = new DatasetModel(a.RecPag, this);
    // The document's payables or receivables, as the clerk reads them; the keys, the entry type
    // and the cost centres stay out of sight.
    modeloParcelas_->setColumns(
        {"Documento", "Cliente", "nf", "datavencimento", "valorprevisto", "corrigido", "datapagamento",
         "valorreal", "numerodocumento", "formapagamento", "clienteconta", "tipolancamento", "conciliado"},
        {"Documento", "Cliente", "NF", "Vencimento", "Valor R$", "Corrigido R$", "Pagou", "Valor Real",
         "Ch / Crt", "Forma Pagamento", "Conta Corrente", "Tipo", "Conciliado"});
    DbgVenda->setModel(modeloVenda_);
    DbgVendaDetalhe->setModel(modeloItens_);
    DbgRecPag->setModel(modeloParcelas_);
    modeloVenda_->followSelection(DbgVenda->selectionModel());
    modeloItens_->followSelection(DbgVendaDetalhe->selectionModel());
    a.form.rotuloColuna = [this](const QString& coluna) {
        const ColunaLayout* c = layout.colunaCabecalho(coluna);
        return c ? c->caption : QString();
    };
    a.form.cadastrarCliente = CadastroClienteInstalado();
    a.form.verificarEstadoEmpresa = [](const QString& empresa) { VerificarEstadoEmpresa(empresa); };
    a.form.escolherEmpresa = [this](const QString& empresa, const QString& numero) {
        QString escolhida;
        const bool mover = !numero.isEmpty();
        EscolherEmpresa(empresa, empresa, numero, mover ? arq_->TabelaMovimento : QString(),
                        mover ? arq_->TabelaDetalhe : QString(), escolhida);
        return escolhida;
    };
    a.form.montaMovimento = [this] { MontaMovimento(); };
    a.form.descontoPercentual = [this](const QString& texto) { MostrarDescontoPercentual(texto); };
    a.form.colunaCorrigido = [this](bool mostrar) {
        const int coluna = modeloParcelas_ ? modeloParcelas_->columnOfField("corrigido") : -1;
        if (coluna >= 0)
            DbgRecPag->setColumnHidden(coluna, !mostrar);
    };
    a.form.montaDetalhe = [this] { arq_->MontaDetalhe(OrdemDetalhe.isEmpty() ? "recno" : OrdemDetalhe); };
    a.Venda.afterScroll = [this](Dataset&) {
        arq_->VendaScroll();
        arq_->MontaDetalhe(OrdemDetalhe.isEmpty() ? "recno" : OrdemDetalhe);
        arq_->Debitos(OrdemRecPag);
        MostrarDescontoTotal();
        MostrarDescontoPercentual(arq_->DescontoPercentualMostrado());
        MostrarFrete();
        MostrarValoresCabecalho();
        AtualizarTitulo();
    };
    DbgVenda->horizontalHeader()->setSectionsClickable(true);
    DbgVendaDetalhe->horizontalHeader()->setSectionsClickable(true);
    // Leaving the total discount offers the payments; F11 or F12 there recompute the margins.
    connect(DbDescontoTotal, &QLineEdit::editingFinished, this, [this] { DbDescontoTotalExit(); });
    connect(DbFrete, &QLineEdit::editingFinished, this, [this] {
        try {
            DbFreteExit();
        } catch (const SilentAbort&) {
            // Refused (a payable already launched): the value stored comes back.
            if (arq_->Frete.active() && arq_->Frete.state() != Dataset::State::Browse)
                arq_->Frete.cancel();
            MostrarFrete();
        }
    });
    for (const Qt::Key tecla : {Qt::Key_F11, Qt::Key_F12}) {
        auto* atalho = new QShortcut(QKeySequence(tecla), DbDescontoTotal);
        atalho->setContext(Qt::WidgetShortcut);
        connect(atalho, &QShortcut::activated, this, [this] { arq_->CalcularMargensLucro(); });
    }
    connect(DbgVenda, &QTableView::doubleClicked, this, [this] { DuploClick(DbgVenda); });
    connect(DbgVendaDetalhe, &QTableView::doubleClicked, this, [this] { DuploClick(DbgVendaDetalhe); });
    connect(DbgRecPag, &QTableView::doubleClicked, this, [this] { DbgRecPagDblClick(); });
    // In the band "Excluir" would delete the document, not the entry: it is off there.
    DbgRecPag->installEventFilter(this);
    // The form's keys (AtalhoDawn) in the list and the items grid too.
    DbgVenda->installEventFilter(this);
    DbgVendaDetalhe->installEventFilter(this);
    DbDescontoTotal->installEventFilter(this);
    EdDescontoPercentual->installEventFilter(this);
    // The access key follows the current document and is written into it when left.
    DbChaveAcesso->installEventFilter(this);
    // Entering and leaving the totals' edits: their colour and the target of "Excluir".
    DbFrete->installEventFilter(this);
    for (QLineEdit* e : {DbIcmsFrete, DbAcrescimo, DbImportacao})
        e->installEventFilter(this);
    // The type box and the consignment's totals take the form's shortcuts too (not its typing
    // rules).
    for (QWidget* w : std::initializer_list<QWidget*>{CbTipo, QtConsignacaoDevolvida, VlConsignacaoTotal})
        w->installEventFilter(this);
    connect(DbChaveAcesso, &QLineEdit::editingFinished, this, [this] { DbChaveAcessoExit(); });
    arq_->Venda.addObserver(DbChaveAcesso, [this](const DatasetChange& mudanca) {
        if (mudanca.kind != DatasetChange::Kind::Destroyed &&
            mudanca.kind != DatasetChange::Kind::AboutToReset) {
            MostrarChaveAcesso();
            MostrarValoresCabecalho();
        }
    });
    // The panels dragged by their titles, and the typing rules of the filter panel's and the
    // freight panel's fields (Enter goes on to the next field; the freight's history keeps its
    // own Enter, which launches the payable).
    for (QWidget* w : std::initializer_list<QWidget*>{PnFiltro, PnFrete->findChild<QWidget*>("Label42")})
        if (w)
            w->installEventFilter(this);
    for (QWidget* w : CamposDosPaineis())
        w->installEventFilter(this);
    DbgRecPag->horizontalHeader()->setSectionsClickable(true);
    connect(DbgRecPag->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DbgRecPagTitleClick(coluna); });
    // A screen starts and ends with no receivable marked.
    LimparMarcas();
    connect(DbgVenda->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DbgVendaTitleClick(coluna); });
    connect(DbgVendaDetalhe->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DbgVendaDetalheTitleClick(coluna); });

    connect(BtIncluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(BtGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { BtExcluirClick(); });
    connect(BtCancelaVenda, &QPushButton::clicked, this, [this] { BtCancelaVendaClick(); });
    connect(SaidaGeral, &QPushButton::clicked, this, [this] { SaidaGeralClick(); });
    connect(BtHistorico, &QPushButton::clicked, this, [this] { HistoricoClick(); });
    connect(BtAtivo, &QPushButton::clicked, this, [this] { AtivoClick(); });
    connect(BtRefresh, &QPushButton::clicked, this, [this] { BtRefreshClick(); });
    connect(BtFiltro, &QPushButton::clicked, this, [this] { FiltroOffClick(); });
    InstalarPinturas();

    // The type box lists the types whose list right the user holds, under the edition's captions
    // (the "Zuzuverida" edition names five of them its own way); "Venda" when present.
    const bool zuzuverida = EstadoVariaveis().NomeModulo.contains("Zuzuverida");
    QStringList tipos;
    for (const TipoDocumento& t : TiposDocumento())
        if (TemDireito(t.direitoVer, false) && (zuzuverida || t.caption != "Teste"))
            tipos << (zuzuverida && !t.captionZuzu.isEmpty() ? t.captionZuzu : t.caption);
    tipos.sort();
    CbTipo->addItems(tipos);
    for (const char* preferido : {"Venda", "Orçamento", "Compra", "Ordem de Serviço", "Adesão"}) {
        const int i = CbTipo->findText(QString::fromUtf8(preferido));
        if (i >= 0) {
            CbTipo->setCurrentIndex(i);
            break;
        }
    }
    connect(CbTipo, &QComboBox::currentTextChanged, this, [this] { DefineNota(); });
    if (CbTipo->count() > 0)
        DefineNota();
}

TEstoqueSaida::~TEstoqueSaida()
{
    LimparMarcas();
    arq_->Venda.removeObserver(DbChaveAcesso);
    // The grids let go of the datasets before the data module frees them.
    DbgVenda->setModel(nullptr);
    DbgVendaDetalhe->setModel(nullptr);
    DbgRecPag->setModel(nullptr);
    delete modeloVenda_;
    delete modeloItens_;
    delete modeloParcelas_;
}

QPushButton* TEstoqueSaida::Botao(const QString& nome, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nome);
    b->setToolTip(dica);
    return b;
}

void TEstoqueSaida::DefineNota()
{
    const QString caption = CbTipo->currentText();
    const TipoDocumento* t = TipoPorCaption(caption);
    TEstoqueArq& a = *arq_;
    a.Venda.cancel();
    a.Detalhe().cancel();
    a.TabelaMovimento = TabelaCabecalho(caption, a.form.historico);
    a.TabelaDetalhe = TabelaItens(caption, a.form.historico);
    a.DefinirDetalhe(a.TabelaDetalhe.startsWith("os"));
    modeloItens_->deleteLater();
    auto* itens = new ModeloGradeOrdenada(a.Detalhe(), this);
    itens->ordem = [this] { return OrdemDetalhe; };
    modeloItens_ = itens;
    modeloItens_->postarAoDigitar = false;
    DbgVendaDetalhe->setModel(modeloItens_);
    modeloItens_->followSelection(DbgVendaDetalhe->selectionModel());
    a.form.tipoNome = caption;
    // The documents saved outside the last type's filter belong to that type (and its table).
    a.EsquecerIncluidos();
    // Each type lists its items in its own order: a quote's and a pre-order's by their item
    // number (a sub-item 1.1 under its item 1), every other type's as they were entered. The
    // printouts and invoices the screen hands the document to read the items in this order too.
    OrdemDetalhe = t && (t->caption == "Orçamento" || t->caption == "Pré-Pedido")
                       ? QStringLiteral("LucroPresumido")
                       : QStringLiteral("recno");
    // The side memo is the type's own; a caption without a set-up leaves it empty.
    LbVenda->clear();
    if (t) {
        // Every right comes from this type's own set-up; nothing stays from the type before.
        a.TipoAtual = t->codigo;
        a.TipoAlterar = DireitoDoTipo(t->alterar);
        a.TipoValor = DireitoDoTipo(t->valor);
        a.TipoMudaAntigo = DireitoDoTipo(t->mudaAntigo);
        a.ChaveExcluir = t->chaveExcluir;
        BtIncluir->setEnabled(DireitoDoTipo(t->incluir));
        BtExcluir->setEnabled(DireitoDoTipo(t->excluir));
        BtCancelaVenda->setVisible(caption == "Venda" || !t->anular.isEmpty());
        BtCancelaVenda->setEnabled(DireitoDoTipo(t->anular));
        // The "Zuzuverida" edition's internal movements (its transfers) take no payment.
        const bool transferencia = (t->caption == "Entrada Interna" || t->caption == "Saída Interna") &&
                                   EstadoVariaveis().NomeModulo.contains("Zuzuverida");
        BtComoPagar->setEnabled(!transferencia && DireitoDoTipo(t->pagar));
        // The annul button says what it annuls.
        static const QHash<QString, QString> anula = {{"Venda", "Cancelar Venda"},
                                                      {"Pedido Cliente", "Cancelar Pedido de Cliente"},
                                                      {"Ordem de Serviço", "Cancelar Ordem de Serviço"},
                                                      {"Locação", "Cancelar Locação"},
                                                      {"Venda Consignada", "Cancelar Consignação"}};
        // (The edition's captions name their base types.)
        if (anula.contains(t->caption))
            BtCancelaVenda->setToolTip(anula.value(t->caption));
        else if (t->caption == "Saída Interna")
            BtCancelaVenda->setToolTip("Cancelar " + caption);
        LbVenda->setText(RotuloVertical(t->rotulo));
        // A type without a help topic of its own keeps the one of the type before.
        if (t->ajuda > 0)
            ContextoAjuda = t->ajuda;
        tituloTipo_ = t->tituloJanela.startsWith(" ") ? caption + t->tituloJanela : t->tituloJanela;
        setWindowTitle(tituloTipo_);
        Layout(*t);
        // The receipt of a receivable is for the types that take payment from a customer, under
        // the user's right.
        static const QStringList comRecibo = {
            "Venda",   "Pedido Cliente",   "Saída Interna", "Pré-Pedido", "Ordem de Serviço",
            "Locação", "Venda Consignada", "Teste"};
        findChild<QPushButton*>("BtRecPagRecibo")
            ->setEnabled(comRecibo.contains(NomeTipoBase(caption)) && TemDireito("EmitirRecibo", false));
        BtConverter->setEnabled(DireitoDoTipo(t->converter));
        // The serial numbers' button answers to the type's serial right (an item post that needs
        // serials still opens their entry).
        findChild<QPushButton*>("BtSerie")->setEnabled(DireitoDoTipo(t->serie));
        // The start date: a type without a retroactive key of its own leaves it as the type
        // before left it; a quote frees a locked one, the reservations always free it; a key
        // frees a locked one, its lack locks today's date.
        const bool reserva = caption == "Reserva" || caption == "Reserva Cancelada";
        if (t->retroativo.isEmpty()) {
            // left as it is
        } else if (t->retroativo == "livre") {
            if (reserva || InicioFiltro->isReadOnly()) {
                InicioFiltro->clear();
                InicioFiltro->setReadOnly(false);
            }
        } else if (!DireitoDoTipo(t->retroativo)) {
            InicioFiltro->setText(DataServidorTexto.isEmpty() ? QDate::currentDate().toString("dd/MM/yyyy")
                                                              : DataServidorTexto);
            InicioFiltro->setReadOnly(true);
        } else if (InicioFiltro->isReadOnly()) {
            InicioFiltro->clear();
            InicioFiltro->setReadOnly(false);
        }
    }
    // The boleto button a type shows is enabled by its right; the payment button a type leaves
    // enabled still needs the right to post a payment.
    if (auto* boleto = findChild<QPushButton*>("BtBoleto"); boleto && !boleto->isHidden())
        boleto->setEnabled(TemDireito("movimentogerarboleto", false));
    if (BtComoPagar->isEnabled())
        BtComoPagar->setEnabled(TemDireito("movimentolancarpagamento", false));
    a.form.pagarHabilitado = BtComoPagar->isEnabled();
    a.form.excluirHabilitado = BtExcluir->isEnabled();
    a.form.exclusaoItemPeloTipo = false;
    grade_ = 1;
    a.form.gradeItensAtiva = false;
    a.form.incluirVisivel = BtIncluir->isEnabled();
    if (t && !BtAtivo->isVisible()) {
        // The type's history right: none hides the button, a key enables it.
        BtHistorico->setVisible(!t->historico.isEmpty() && t->historico != "nao");
        BtHistorico->setEnabled(DireitoDoTipo(t->historico));
    }
    // The archive is read only: nothing that writes a document or its items is offered there,
    // the batch and validity of an item included.
    if (a.form.historico) {
        for (QPushButton* b : {BtExcluir, BtIncluir, BtCancelar, BtGravar, BtComoPagar})
            b->setEnabled(false);
        if (auto* validade = findChild<QPushButton*>("BtValidade"))
            validade->hide();
    }
    if (Impressao)
        Impressao->TipoDefinido(caption);
    // Every type opens in the shop's default order, by date when none is set or the type's table
    // lacks its column; a default column the type does not show leaves the order combo empty.
    const QString tipoOrdenacao = Settings().text("TipoOrdenacao");
    CampoOrdem = ColunaOrdemPadrao(tipoOrdenacao);
    if (CampoOrdem != "data" && !ExisteFieldMySql(ConexaoRede(), a.TabelaMovimento, CampoOrdem))
        CampoOrdem = "data";
    ColunaOrdemMovimento = CampoOrdem;
    if (!tipoOrdenacao.trimmed().isEmpty())
        if (const ColunaLayout* c = layout.colunaCabecalho(CampoOrdem); !c || !c->visivel)
            CbOrdem->setCurrentIndex(-1);
    // The panel's conditions, the list in that order (whatever order the panel's combo was left
    // on by "Incluir").
    FiltroSigaClick(true);
    EstadoBotaoFiltro();
    MontaMovimento();
    DevolverBotoesDoFiltro();
}

ContextoLayout TEstoqueSaida::ContextoDaLoja() const
{
    const TEstadoVariaveis& v = EstadoVariaveis();
    ContextoLayout c;
    c.icmsSubstituicao = ConfigAtiva("EstoqueIcmsSubstituicao");
    c.naturezaProduto = ConfigAtiva("UsoNaturezaProduto");
    c.lote = ConfigAtiva("movimentoexigirlote") || !TabelaVazia("validade");
    c.visivelDestinatario = ConfigAtiva("visiveldestinatario");
    c.valorFreteNoProduto = ConfigAtiva("movimentovendavalorfretenoproduto");
    c.reducaoSubstituicao = ConfigAtiva("estoquereducaoicmssubstituicao");
    c.petItemFornecedor = ConfigAtiva("Petitemfornecedor");
    c.orcamentoKm = ConfigAtiva("movimentoorcamentokm");
    c.ordemServicoKm = ConfigAtiva("movimentoordemservicokm");
    c.ordemServicoIpi = ConfigAtiva("movimentoordemservicoipi");
    c.zuzuverida = v.NomeModulo.contains("Zuzuverida");
    for (int n = 0; n < 3; ++n) {
        c.extras[n] = ConfigAtiva("movimentoativarextra" + QString::number(n + 1));
        c.nomesExtras[n] = Settings().text("NomeMovimentoExtra" + QString::number(n + 1));
    }
    c.pedidoItem = ConfigAtiva("movimentoativarxpednitemped");
    // A database without the related units' table has none.
    c.unidadeRelacionada =
        ConfigAtiva("xmlignoraunidrelacionada") ||
        (ExisteFieldMySql(ConexaoRede(), "estoqueunidade", "recno") && !TabelaVazia("estoqueunidade"));
    // The fiscal buttons are the commercial modules' (the module's name, in parentheses, in the
    // family's list), and the Zuzuverida modules'.
    c.notaFiscalPermitida =
        (!v.NomeModulo.isEmpty() && ModulosComerciais.contains("(" + v.NomeModulo + ")")) ||
        v.NomeModulo.contains("Zuzuverida");
    c.alimentacao = v.NomeModulo.contains("Tarvel");
    c.clinicaPet = v.NomeModulo == "RARUVOZIVO" || v.NomeModulo == "NIVARO AEROVO PET";
    c.raruvozivo = v.SistemaAtivo == "RARUVOZIVO";
    c.direito = [](const QString& chave) { return TemDireito(chave, false); };
    return c;
}

// The per-type layout: the table of each type's columns and controls, applied to the grids and
// to the controls this screen carries.
void TEstoqueSaida::Layout(const TipoDocumento& tipo)
{
    // Laid out under the caption shown: an edition's caption ("Adesão") has rules of its own on
    // top of its base type's.
    const QString caption = CbTipo->currentText();
    layout =
        MontarLayoutMovimento(TipoPorCaption(caption) == &tipo ? caption : tipo.caption, ContextoDaLoja());
    // A document's date is typed only under the type's old-date right, whatever its change right:
    // without it the date is the one the document was given.
    if (!arq_->TipoMudaAntigo)
        for (ColunaLayout& c : layout.cabecalho)
            if (c.nome.compare("data", Qt::CaseInsensitive) == 0)
                c.somenteLeitura = true;
    AplicarColunas();
    for (const auto& [nome, controle] : layout.controles) {
        auto* w = findChild<QWidget*>(nome);
        if (!w || w == BtIncluir || w == BtCancelaVenda)
            continue; // their rights come from the type's set-up
        w->setVisible(controle.visivel);
        if (!controle.habilitado)
            w->setEnabled(false);
        else if (w != BtExcluir)
            w->setEnabled(true);
        if (auto* b = qobject_cast<QPushButton*>(w); b && !controle.caption.isEmpty())
            b->setText(controle.caption);
        if (auto* l = qobject_cast<QLabel*>(w); l && !controle.caption.isEmpty())
            l->setText(controle.caption);
    }
    // The extra item columns the type shows can be filtered, under their own captions.
    QLineEdit* extras[] = {FtExtra1, FtExtra2, FtExtra3};
    for (int n = 0; n < 3; ++n) {
        const ColunaLayout* c = layout.colunaItem("extra" + QString::number(n + 1));
        const bool visivel = c && c->visivel;
        auto* rotulo = findChild<QLabel*>("LbExtra" + QString::number(n + 1));
        rotulo->setText(visivel ? c->caption : QString());
        rotulo->setVisible(visivel);
        extras[n]->setVisible(visivel);
        if (!visivel)
            extras[n]->clear();
    }
    if (!layout.controleHabilitado("BtIncluir"))
        BtIncluir->setEnabled(false);
    // The supplier registry is offered to those who may see the suppliers.
    if (!TemDireito("FornecedorVer", false))
        findChild<QPushButton*>("BtFornecedor")->hide();
    // A third party's NF-e needs its key only where the key can be typed.
    arq_->form.chaveAcessoVisivel = !PnChaveAcesso->isHidden();
    arq_->form.colunaVisivel = [this](const QString& coluna) {
        const ColunaLayout* c = layout.coluna(coluna);
        return c && c->visivel;
    };
    // The columns' text handlers are the type's, from its next open (and on the open ones now).
    arq_->ManipuladoresCabecalho = layout.manipuladoresCabecalho();
    arq_->ManipuladoresItens = layout.manipuladoresItens();
    arq_->LigarManipuladoresDoTipo();
}

// The visible columns of the layout the opened datasets hold, in the layout's order.
void TEstoqueSaida::AplicarColunas()
{
    auto aplicar = [](QTableView* grade, ModeloGradeEditavel* modelo, Dataset& dataset,
                      const std::vector<ColunaLayout>& colunas) {
        QStringList nomes, rotulos;
        QList<int> larguras;
        modelo->somenteLeitura.clear();
        // The masks are the type's: a column another type masked is typed freely again.
        modelo->limparEditores();
        for (const ColunaLayout& c : colunas)
            if (c.visivel && (!dataset.active() || dataset.findField(c.nome))) {
                nomes << c.nome;
                rotulos << c.caption;
                larguras << c.largura;
                if (c.somenteLeitura)
                    modelo->somenteLeitura.insert(c.nome.toLower());
                if (!c.mascara.isEmpty())
                    modelo->definirEditor(c.nome, {.mascara = MascaraEdicao(c.mascara)});
            }
        modelo->setColumns(nomes, rotulos);
        // A width the type gives is counted in characters of the grid's font; the others take
        // the grid's own, whatever the previous type gave them.
        if (grade->model() != modelo)
            return;
        const int caractere = grade->fontMetrics().averageCharWidth();
        for (int i = 0; i < larguras.size(); ++i)
            grade->setColumnWidth(i, larguras.at(i) > 0 ? larguras.at(i) * caractere + 8
                                                        : grade->horizontalHeader()->defaultSectionSize());
    };
    aplicar(DbgVenda, modeloVenda_, arq_->Venda, layout.cabecalho);
    aplicar(DbgVendaDetalhe, modeloItens_, arq_->Detalhe(), layout.itens);
}

void TEstoqueSaida::MontarPainelFiltro(QVBoxLayout* raiz)
{
    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName("PnFiltro");
    PnFiltro->setFrameShape(QFrame::Panel);
    auto* grade = new QGridLayout(PnFiltro);
    auto* titulo = new QLabel("     Filtrar Movimento", PnFiltro);
    grade->addWidget(titulo, 0, 0, 1, 6);
    int n = 0;
    auto posicionar = [&](QWidget* rotulo, QWidget* campo) {
        const int linha = 1 + n / 3, coluna = (n % 3) * 2;
        grade->addWidget(rotulo, linha, coluna);
        grade->addWidget(campo, linha, coluna + 1);
        ++n;
    };
    auto rotulo = [&](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, PnFiltro);
        if (nome)
            l->setObjectName(nome);
        return l;
    };
    auto campo = [&](QLineEdit*& edit, const char* nome, const char* texto,
                     const char* nomeRotulo = nullptr) {
        edit = new QLineEdit(PnFiltro);
        edit->setObjectName(nome);
        posicionar(rotulo(nomeRotulo, QString::fromUtf8(texto)), edit);
    };
    auto combo = [&](QComboBox*& c, const char* nome, const char* texto) {
        c = new QComboBox(PnFiltro);
        c->setObjectName(nome);
        c->setEditable(true);
        posicionar(rotulo(nullptr, QString::fromUtf8(texto)), c);
    };
    campo(DocumentoFiltro, "DocumentoFiltro", "Documento");
    campo(MaquinaFiltro, "MaquinaFiltro", "Máquina");
    campo(RecnoFiltro, "RecnoFiltro", "Registro");
    campo(NotaFiscalFiltro, "NotaFiscalFiltro", "Nota Fiscal");
    // A date's caption opens the calendar on its field.
    auto campoData = [&](QLineEdit*& edit, const char* nome, const char* texto, const char* nomeRotulo) {
        edit = new QLineEdit(PnFiltro);
        edit->setObjectName(nome);
        posicionar(RotuloCalendario(PnFiltro, nomeRotulo, QString::fromUtf8(texto), edit), edit);
    };
    campoData(InicioFiltro, "InicioFiltro", "Data início", "Lab01");
    campoData(FimFiltro, "FimFiltro", "Data fim", "Lab02");
    campoData(FtRetornoInicio, "FtRetornoInicio", "Retorno início", "LbRet01");
    campoData(FtRetornoFim, "FtRetornoFim", "Retorno fim", "LbRet02");
    campo(CliForFiltro, "CliForFiltro", "Nome do Cliente / Fornecedor");
    combo(FuncionarioFiltro, "FuncionarioFiltro", "Funcionário");
    combo(EmpresaFiltro, "EmpresaFiltro", "Empresa");
    campo(PlacaFiltro, "PlacaFiltro", "Objeto", "LbPlaca");
    campo(ObsFiltro, "ObsFiltro", "Descrição Livre");
    campo(OperadorFiltro, "OperadorFiltro", "Nome Usuário");
    campo(ModeloFiltro, "ModeloFiltro", "Modelo NF");
    campo(NaturezaFiltro, "NaturezaFiltro", "Natureza");
    campo(AtividadePotencial, "AtividadePotencial", "Atividade Cliente Potencial", "LbAtividadePotencial");
    campo(FtExtra1, "FtExtra1", "", "LbExtra1");
    campo(FtExtra2, "FtExtra2", "", "LbExtra2");
    campo(FtExtra3, "FtExtra3", "", "LbExtra3");
    campo(FtCodigoProduto, "FtCodigoProduto", "Código Interno Produto");
    campo(DescricaoProduto, "DescricaoProduto", "Descrição resumida");
    campo(DescricaoDetalhada, "DescricaoDetalhada", "Descrição detalhada");
    campo(CodigoFabrica, "CodigoFabrica", "Código Fábrica Produto");
    campo(FtDataDevolucaoConsignacao, "FtDataDevolucaoConsignacao", "Data Devolução Consignação");
    campo(SerialCompra, "SerialCompra", "Serial da Compra", "LbSerieCp");
    // One extra criterion at a time: typing into one empties the other two.
    for (QLineEdit* extra : {FtExtra1, FtExtra2, FtExtra3})
        connect(extra, &QLineEdit::textEdited, this, [this, extra] {
            for (QLineEdit* outro : {FtExtra1, FtExtra2, FtExtra3})
                if (outro != extra)
                    outro->clear();
        });

    auto* ordem = new QGroupBox(" Ordem de Exibição ", PnFiltro);
    auto* ordemLayout = new QHBoxLayout(ordem);
    ordemLayout->addWidget(new QLabel("Campo que deve ser Ordenado", ordem));
    CbOrdem = new QComboBox(ordem);
    CbOrdem->setObjectName("CbOrdem");
    CbOrdem->addItems({"Documento", "Data", "Usuário", "Funcionário", "Cliente", "N. Fiscal", "Cupom",
                       "Objeto", "Total", "Recno"});
    CbOrdem->setCurrentIndex(-1);
    ordemLayout->addWidget(CbOrdem);
    CkDecrescente = new QRadioButton("Decrescente", ordem);
    CkDecrescente->setObjectName("CkDecrescente");
    CkDecrescente->setChecked(true);
    CkCrescente = new QRadioButton("Crescente", ordem);
    CkCrescente->setObjectName("CkCrescente");
    Ck10 = new QCheckBox("Mostrar 10 Registros", ordem);
    Ck10->setObjectName("Ck10");
    Ck10->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{CkDecrescente, CkCrescente, Ck10})
        ordemLayout->addWidget(w);
    grade->addWidget(ordem, 2 + n / 3, 0, 1, 6);

    auto* botoes = new QHBoxLayout;
    auto botao = [&](const char* nome, const char* texto, const char* dica, auto acao) {
        auto* b = new QPushButton(QString::fromUtf8(texto), PnFiltro);
        b->setObjectName(nome);
        b->setToolTip(QString::fromUtf8(dica));
        botoes->addWidget(b);
        connect(b, &QPushButton::clicked, this, acao);
    };
    botao("FiltroSiga", "&Siga", "Efetivar Filtro ( ALT + S )", [this] {
        arq_->EsquecerIncluidos();
        FiltroSigaClick();
    });
    botao("LimpaCampos", "&Limpar", "Limpar campos do filtro ( ALT + L )", [this] { LimpaCamposClick(); });
    botao("CancelaFiltro", "C&ancel", "Cancela filtro ( ALT + A )", [this] { CancelaFiltroClick(); });
    botao("SaidaFiltro", "Esc", "Sair ( Esc )", [this] { SaidaObjetosClick(); });
    grade->addLayout(botoes, 3 + n / 3, 0, 1, 6);
    PnFiltro->hide();
    raiz->addWidget(PnFiltro);

    // The sellers and the visible companies the two combos offer, a blank first.
    EmpresaFiltro->addItem({});
    EmpresaFiltro->addItems(EstadoVariaveis().EmpresaVisivel);
    FuncionarioFiltro->addItem({});
    if (QvDbGlobal().Tmp.connected()) {
        MontarTabelaVendedores({});
        CarregarCombo(FuncionarioFiltro, &QvDbGlobal().Tmp, TabelaVendedoresTemporaria(), "Nome", {}, "Nome",
                      false, false);
    }
    // A user who sees only his own documents, or only those he sold, has the field locked.
    if (!TemDireito("movimentooutrosver", false)) {
        OperadorFiltro->setText(NomeUsuario);
        OperadorFiltro->setReadOnly(true);
    }
    // The documents' seller is the user's full name (the login's nickname only where no full name
    // was registered).
    if (!TemDireito("movimentovendedorloginver", false)) {
        FuncionarioFiltro->setEditText(NomeCompletoUsuario.trimmed().isEmpty() ? NomeUsuario
                                                                               : NomeCompletoUsuario);
        FuncionarioFiltro->setEnabled(false);
    }
}

void TEstoqueSaida::FiltroOffClick()
{
    // While the panel is open neither the document's cancel nor its customer's account is offered.
    BtCancelar->setEnabled(false);
    if (auto* cliente = findChild<QPushButton*>("BTMenuCliente"))
        cliente->setEnabled(false);
    arq_->Venda.cancel();
    PnFiltro->show();
    DocumentoFiltro->setFocus();
}

void TEstoqueSaida::DevolverBotoesDoFiltro()
{
    BtCancelar->setEnabled(!arq_->form.historico);
    if (auto* cliente = findChild<QPushButton*>("BTMenuCliente"))
        cliente->setEnabled(true);
}

void TEstoqueSaida::EstadoBotaoFiltro()
{
    const bool ativo = !filtroAtual.condicao.isEmpty() || !filtroAtual.consulta.isEmpty();
    BtFiltro->setText(ativo ? "&Filtro on" : "&Filtro off");
    BtFiltro->setToolTip(ativo ? "Filtro ativo" : "Selecionar lançamentos");
}

void TEstoqueSaida::FiltroSigaClick(bool soCondicoes)
{
    // A mistyped date stops here with its message; the panel stays open.
    const struct
    {
        QLineEdit* campo;
        const char* legenda;
    } datas[] = {{InicioFiltro, "a data Inicial"},
                 {FimFiltro, "a data Final"},
                 {FtRetornoInicio, "a data Inicial"},
                 {FtRetornoFim, "a data Final"},
                 {FtDataDevolucaoConsignacao, "a data Inicial"}};
    for (const auto& d : datas)
        if (!d.campo->text().isEmpty() && !d.campo->text().at(0).isSpace()) {
            if (d.campo == FtDataDevolucaoConsignacao)
                ValidarDataHoraEdit(d.campo->text(), d.legenda, d.campo);
            else
                ValidarDataEdit(d.campo->text(), d.legenda, d.campo);
        }
    CamposFiltroMovimento c;
    c.documento = DocumentoFiltro->text();
    c.maquina = MaquinaFiltro->text();
    c.recno = RecnoFiltro->text();
    c.notaFiscal = NotaFiscalFiltro->text();
    c.inicio = InicioFiltro->text();
    c.fim = FimFiltro->text();
    c.retornoInicio = FtRetornoInicio->text();
    c.retornoFim = FtRetornoFim->text();
    c.cliFor = CliForFiltro->text();
    c.funcionario = FuncionarioFiltro->currentText();
    c.empresa = EmpresaFiltro->currentText();
    if (PlacaFiltro->isVisibleTo(this))
        c.placa = PlacaFiltro->text();
    c.obs = ObsFiltro->text();
    c.operador = OperadorFiltro->text();
    c.modelo = ModeloFiltro->text();
    c.natureza = NaturezaFiltro->text();
    if (AtividadePotencial->isVisibleTo(this))
        c.atividadePotencial = AtividadePotencial->text();
    c.extra1 = FtExtra1->isVisibleTo(this) ? FtExtra1->text() : QString();
    c.extra2 = FtExtra2->isVisibleTo(this) ? FtExtra2->text() : QString();
    c.extra3 = FtExtra3->isVisibleTo(this) ? FtExtra3->text() : QString();
    c.codigoProduto = FtCodigoProduto->text();
    c.descricaoProduto = DescricaoProduto->text();
    c.descricaoDetalhada = DescricaoDetalhada->text();
    c.codigoFabrica = CodigoFabrica->text();
    c.dataDevolucaoConsignacao = FtDataDevolucaoConsignacao->text();
    c.serial = SerialCompra->text();
    filtroAtual = MontarFiltroMovimento(c, arq_->TabelaMovimento, arq_->TabelaDetalhe, arq_->TipoAtual);
    PnFiltro->hide();
    if (soCondicoes)
        return;
    CampoOrdem = CbOrdem->currentText() == "Recno" ? QStringLiteral("recno") : ColunaOrdemMovimento;
    EstadoBotaoFiltro();
    MontaMovimento();
    DevolverBotoesDoFiltro();
}

void TEstoqueSaida::CancelaFiltroClick()
{
    PnFiltro->hide();
    const QString chave = ChaveRetroativaFiltro(CbTipo->currentText());
    const QString hoje =
        DataServidorTexto.isEmpty() ? QDate::currentDate().toString("dd/MM/yyyy") : DataServidorTexto;
    filtroAtual = FiltroCancelado(arq_->TabelaMovimento, chave.isEmpty() || TemDireito(chave, false), hoje);
    FtCodigoProduto->clear();
    CodigoFabrica->clear();
    CampoOrdem = ColunaOrdemMovimento;
    BtFiltro->setText("&Filtro off");
    BtFiltro->setToolTip("Selecionar lançamentos");
    MontaMovimento();
    DevolverBotoesDoFiltro();
}

void TEstoqueSaida::LimpaCamposClick()
{
    for (QLineEdit* e : PnFiltro->findChildren<QLineEdit*>()) {
        // The locks of the type and of the user keep their values.
        if ((e == InicioFiltro || e == OperadorFiltro) && e->isReadOnly())
            continue;
        if (e->parent() == FuncionarioFiltro && !FuncionarioFiltro->isEnabled())
            continue;
        e->clear();
    }
    for (QComboBox* c : {EmpresaFiltro, FuncionarioFiltro, CbOrdem})
        if (c->isEnabled())
            c->setCurrentIndex(-1);
}

void TEstoqueSaida::MontaMovimento()
{
    TEstoqueArq& a = *arq_;
    const QString sql =
        ConsultaMovimento(filtroAtual, a.TabelaMovimento, a.TipoAtual, a.DocumentosIncluidos, CampoOrdem,
                          CkDecrescente->isChecked(), Ck10->isChecked() ? a.LimiteRegistros : 0);
    situacoesNota_.clear();
    // The documents the list's query matches, however many of them the list shows: its text
    // from the first "from" to the order it appends, each document counted once (an item
    // criterion joins the items).
    const qsizetype de = sql.indexOf(" from "), ordem = sql.lastIndexOf(" order by ");
    QuantidadeDocumentos =
        de < 0 || ordem < de
            ? QStringLiteral("0")
            : ContaSql("select count(distinct " + a.TabelaMovimento + ".recno)" + sql.mid(de, ordem - de),
                       ConexaoRede());
    // The condition the list is filtered by; a document saved outside it is added to it.
    a.form.filtroLista = filtroAtual.consulta + filtroAtual.condicao;
    a.AbrirMovimento(sql);
    AplicarColunas();
    // The object filter shows while the list shows the object.
    const ColunaLayout* placa = layout.colunaCabecalho("placa");
    const bool comPlaca = placa && placa->visivel;
    PlacaFiltro->setVisible(comPlaca);
    findChild<QLabel*>("LbPlaca")->setVisible(comPlaca);
    AtualizarTitulo();
}

void TEstoqueSaida::AtualizarTitulo()
{
    if (tituloTipo_.isEmpty())
        return;
    const Dataset& itens = arq_->Detalhe();
    const int qtde = itens.active() ? itens.recordCount() : 0;
    setWindowTitle(tituloTipo_ + QString::number(qtde) + (arq_->form.historico ? ") [ Histórico ]" : ")") +
                   " (Total " +
                   (QuantidadeDocumentos.isEmpty() ? QStringLiteral("0") : QuantidadeDocumentos) +
                   " registros use filtro)");
}

// The rows of both grids are painted by the state they hold; the fiscal number of an
// electronic document carries the glyph of its invoice state.
void TEstoqueSaida::InstalarPinturas()
{
    auto texto = [](Dataset& ds, int linha, const char* campo) {
        const Field* f = ds.findField(campo);
        return f ? ds.rawAt(linha, f->index()).value_or(QString()) : QString();
    };
    auto somenteLeitura = [this](DatasetModel* modelo, Dataset& ds, int coluna, bool itens) {
        const int campo = modelo->fieldIndex(coluna);
        if (campo < 0)
            return false;
        const QString nome = ds.field(campo).name();
        const ColunaLayout* c = itens ? layout.colunaItem(nome) : layout.colunaCabecalho(nome);
        return (c && c->somenteLeitura) || ds.field(campo).calculated();
    };
    DbgVenda->setItemDelegate(new PinturaGradeMovimento(
        DbgVenda,
        [this, texto, somenteLeitura](int linha, int coluna, bool focada) {
            Dataset& v = arq_->Venda;
            return PinturaDocumento({CbTipo->currentText() == "Expedição", texto(v, linha, "serie").trimmed(),
                                     focada, somenteLeitura(modeloVenda_, v, coluna, false),
                                     arq_->form.historico});
        },
        [this, texto](int linha, int coluna) {
            Dataset& v = arq_->Venda;
            const int campo = modeloVenda_->fieldIndex(coluna);
            if (campo < 0 || v.field(campo).name().compare("nf", Qt::CaseInsensitive) != 0 ||
                texto(v, linha, "tiponota").trimmed() != "E")
                return SituacaoNota::Nenhuma;
            const QString empresa = texto(v, linha, "empresa"), numero = texto(v, linha, "Numero");
            const QString chave = empresa + '\n' + numero;
            if (!situacoesNota_.contains(chave))
                situacoesNota_.insert(chave, SituacaoNotaDocumento(empresa, numero, texto(v, linha, "nf")));
            return situacoesNota_.value(chave);
        }));
    DbgRecPag->setItemDelegate(
        new PinturaGradeMovimento(DbgRecPag, [this, texto](int linha, int, bool focada) {
            Dataset& r = arq_->RecPag;
            LinhaRecPag l;
            l.historico = arq_->form.historico;
            l.vencimento = QDate::fromString(texto(r, linha, "datavencimento").left(10), "yyyy-MM-dd");
            l.hoje = DataServidorTexto.isEmpty() ? QDate::currentDate()
                                                 : QDate::fromString(DataServidorTexto, "dd/MM/yyyy");
            l.pago = !texto(r, linha, "datapagamento").trimmed().isEmpty();
            l.tipo = texto(r, linha, "tipo").trimmed();
            l.marcada = EstadoVariaveis().CbMarca.contains(texto(r, linha, "recno"));
            l.focada = focada;
            return PinturaRecPag(l);
        }));
    DbgVendaDetalhe->setItemDelegate(new PinturaGradeMovimento(
        DbgVendaDetalhe, [this, texto, somenteLeitura](int linha, int coluna, bool focada) {
            Dataset& d = arq_->Detalhe();
            LinhaItem l;
            l.tipo = texto(d, linha, "tipo").trimmed();
            l.converte = texto(d, linha, "Converte").trimmed();
            l.qtdCancelado = texto(d, linha, "qtd_cancelado");
            l.detalhada = texto(d, linha, "detalhada");
            l.entregue = texto(d, linha, "LucroPresumido");
            l.qtde = texto(d, linha, "qtde");
            l.expedicao = CbTipo->currentText() == "Expedição";
            l.focada = focada;
            l.somenteLeitura = somenteLeitura(modeloItens_, d, coluna, true);
            l.historico = arq_->form.historico;
            return PinturaItem(l);
        }));
}

namespace {

// Ordering by a title loses a pending edit: the user confirms it first.
bool ConfirmaOrdenarPeloTitulo(const QString& campo, const QString& status)
{
    return MostrarMensagem(NomeUsuario + ", Atenção. você click no barra de títulos [" + campo +
                               "] para ordenar por este campo porém " + " você está no modo de [" + status +
                               "] de itens, se o sistema ordenar pelo título que clickou os dados alterados "
                               "serão perdidos,  " +
                               " confirma operação ?",
                           "Responda-me", "?", {.cor = Amarelo}) == "SIM";
}

// The stored column a grid column shows; none for a column the screen works out (the
// customer's name, what is still with the customer), which the server cannot order by.
QString CampoDaColuna(DatasetModel* modelo, Dataset& dataset, int coluna)
{
    const int campo = modelo->fieldIndex(coluna);
    return campo >= 0 && !dataset.field(campo).calculated() ? dataset.field(campo).name() : QString();
}

} // namespace

void TEstoqueSaida::DbgVendaTitleClick(int coluna)
{
    TEstoqueArq& a = *arq_;
    const QString campo = CampoDaColuna(modeloVenda_, a.Venda, coluna);
    if (campo.isEmpty())
        return;
    if (a.Venda.state() != Dataset::State::Browse) {
        if (!ConfirmaOrdenarPeloTitulo(campo, Status->text())) {
            DbgVenda->setFocus();
            return;
        }
        a.Venda.cancel();
    }
    const QString recno =
        a.Venda.active() && !a.Venda.isEmpty() ? a.Venda.fieldByName("recno").asString() : QString();
    // The order combo follows the title clicked, so that the filter's "Siga" keeps this order: the
    // caption before any "[", each word capitalised ("cliente" for the customer's name); none
    // when the combo has no such entry.
    const QString titulo = modeloVenda_->headerData(coluna, Qt::Horizontal).toString();
    QString ordem;
    if (titulo.contains("Nome do cliente", Qt::CaseInsensitive)) {
        ordem = "cliente";
    } else {
        QStringList palavras = titulo.left(titulo.indexOf('[') < 0 ? titulo.size() : titulo.indexOf('['))
                                   .trimmed()
                                   .split(' ', Qt::SkipEmptyParts);
        for (QString& p : palavras)
            p = p.left(1).toUpper() + p.mid(1).toLower();
        ordem = palavras.join(' ');
    }
    CbOrdem->setCurrentIndex(CbOrdem->findText(ordem, Qt::MatchFixedString));
    CampoOrdem = ColunaOrdemMovimento = campo;
    MontaMovimento();
    if (!recno.isEmpty() && !a.Venda.isEmpty())
        a.Venda.locate({"recno"}, {recno}, false);
}

void TEstoqueSaida::DbgVendaDetalheTitleClick(int coluna)
{
    TEstoqueArq& a = *arq_;
    const QString campo = CampoDaColuna(modeloItens_, a.Detalhe(), coluna);
    if (campo.isEmpty())
        return;
    if (a.Detalhe().state() != Dataset::State::Browse) {
        if (!ConfirmaOrdenarPeloTitulo(campo, Status->text())) {
            DbgVendaDetalhe->setFocus();
            return;
        }
        a.Detalhe().cancel();
    }
    OrdemDetalhe = campo;
    a.MontaDetalhe(campo);
}

void TEstoqueSaida::EntrarGrade(int grade)
{
    grade_ = grade;
    arq_->form.gradeItensAtiva = grade == 2;
    // Entering a grid closes the filter panel, giving back what it held back, and the freight
    // payment's panel.
    if (!PnFiltro->isHidden()) {
        PnFiltro->hide();
        DevolverBotoesDoFiltro();
    }
    PnFrete->hide();
    // The delete button acts on the grid entered: on items it follows the type's own item key
    // (or the general one), on documents the type's document right. Both are worked out from
    // the current type every time, so nothing stays from the grid or the type before.
    const TipoDocumento* t = TipoPorCaption(CbTipo->currentText());
    bool excluir = t && DireitoDoTipo(t->excluir) && !arq_->form.historico;
    if (grade == 2 && t && !t->excluirItem.isEmpty()) {
        excluir = TemDireito(t->excluirItem, false) ||
                  (!t->excluirItemSoDoTipo && TemDireito("movimentoexcluiritem", false));
    }
    BtExcluir->setEnabled(excluir);
    // Back on the documents, an item left half typed is dropped.
    if (grade == 1 && arq_->Detalhe().active() && arq_->Detalhe().state() != Dataset::State::Browse)
        arq_->Detalhe().cancel();
    arq_->form.exclusaoItemPeloTipo = grade == 2 && excluir;
    arq_->form.excluirHabilitado = excluir;
    // An outgoing document prices its items by its customer's price table, read once per document.
    if (grade == 2 && TabelaPrecoCliente.isEmpty() && arq_->Venda.active() && !arq_->Venda.isEmpty() &&
        arq_->Venda.findField("tipo") && arq_->Venda.findField("cliente")) {
        const QString codigo = arq_->Venda.fieldByName("tipo").asString();
        if (codigo.size() == 1 && QStringLiteral("01568AHLPU").contains(codigo))
            TabelaPrecoCliente =
                PrimeiroCampoSql("select preco from cliente where fantasia=" +
                                     ColocarAspas(arq_->Venda.fieldByName("cliente").asString()),
                                 ConexaoRede());
    }
    // Entering the items saves a new or changed header first.
    if (grade == 2 && (arq_->Venda.state() != Dataset::State::Browse))
        arq_->Venda.post();
}

void TEstoqueSaida::IncluirClick()
{
    if (!BtIncluir->isEnabled())
        return;
    TEstoqueArq& a = *arq_;
    // That edition no longer sells systems: its sales are entered as adhesions.
    if (EstadoVariaveis().NomeModulo.contains("Zuzuverida") && CbTipo->currentText() == "Venda") {
        MostrarMensagem(NomeUsuario + " a Nivaro não esta mais fazendo venda de sistemas, " +
                            "use a opção de adesão !!!",
                        "Atenção", "OK", {.foco = DbgVenda});
        return;
    }
    OrdemDetalhe = "Recno";
    if (grade_ == 2) {
        a.Detalhe().append();
        return;
    }
    // The list shows the last documents by record number before the new one is added.
    Ck10->setChecked(true);
    CbOrdem->setCurrentText("Recno");
    CkDecrescente->setChecked(true);
    FiltroSigaClick();
    a.Venda.append();
}

void TEstoqueSaida::GravarClick()
{
    TEstoqueArq& a = *arq_;
    if (a.Detalhe().state() != Dataset::State::Browse) {
        a.Detalhe().post();
        if (a.Venda.state() != Dataset::State::Browse)
            a.Venda.post();
        DbgVendaDetalhe->setFocus();
        return;
    }
    if (a.Venda.state() != Dataset::State::Browse)
        a.Venda.post();
}

void TEstoqueSaida::BtCancelarClick()
{
    arq_->Detalhe().cancel();
    arq_->Venda.cancel();
}

void TEstoqueSaida::BtExcluirClick()
{
    TEstoqueArq& a = *arq_;
    const QString nick = NomeUsuario;
    if (grade_ == 2 && !a.RecPag.isEmpty() && !TemDireito("VendaMudaVendaPaga", false)) {
        MostrarMensagem(
            nick + " não é possível excluir itens pois já existem pagamentos associados a esta Nota, " +
                "para tal é necessário excluir todos os pagamentos referentes a [" +
                a.Venda.fieldByName("Numero").asString() + "] no Módulo Financeiro.",
            "Atenção", "ERRO", {.cor = Vermelho, .foco = DbgVendaDetalhe});
        return;
    }
    if (!BtExcluir->isEnabled())
        return;
    Dataset& alvo = grade_ == 2 ? a.Detalhe() : a.Venda;
    const QString nf =
        a.Venda.active() && !a.Venda.isEmpty() ? a.Venda.fieldByName("nf").asString().trimmed() : QString();
    if (!nf.isEmpty() &&
        !PrimeiroCampoSql("select recno from danfe where notafiscal=" + ColocarAspas("000" + nf),
                          ConexaoRede())
             .isEmpty()) {
        MostrarMensagem(
            nick + " não é possível excluir este movimento pois existe Nota Fiscal Eletrônica associada, " +
                "será necessário fazer o cancelamento da nota !!!",
            "Atenção", "ERRO", {.cor = Vermelho, .foco = DbgVenda});
        return;
    }
    // A document tied to an internal exit or entry takes that movement with it: the user is told
    // which one before anything goes, and that answer is the only confirmation asked.
    const QString placa = grade_ == 1 && a.Venda.active() && !a.Venda.isEmpty() && a.Venda.findField("placa")
                              ? a.Venda.fieldByName("placa").asString().trimmed()
                              : QString();
    if (placa.contains("SI") || placa.contains("EI")) {
        if (MostrarMensagem(nick + ", será excluído também o movimento [" + placa + "] vinculado a [" +
                                a.Venda.fieldByName("Numero").asString() + "] confirma ?",
                            "Responda-me", "?", {.cor = Amarelo}) == "SIM")
            a.Venda.remove();
        return;
    }
    if (!alvo.active() || alvo.isEmpty()) {
        MostrarMensagem(nick + " não existem dados para excluir !!!", "Atenção", "OK",
                        {.foco = grade_ == 2 ? DbgVendaDetalhe : DbgVenda});
        return;
    }
    if (ConfigAtiva("confirmaexclusao")) {
        const QString oque =
            grade_ == 2 ? alvo.fieldByName("descricao").asString() : a.Venda.fieldByName("numero").asString();
        if (MostrarMensagem(nick + ", deseja excluir " + oque + " ?", "Responda-me", "?", {.cor = Amarelo}) !=
            "SIM")
            return;
    }
    alvo.remove();
    if (grade_ == 2)
        a.TotalizaMovimento();
}

void TEstoqueSaida::BtCancelaVendaClick()
{
    TEstoqueArq& a = *arq_;
    const CancelamentoMovimento cancelar =
        CancelamentoInstalado() ? CancelamentoInstalado() : ExecutarCancelamento;
    auto v = [&a](const char* nome) {
        return a.Venda.findField(nome) ? a.Venda.fieldByName(nome).asString() : QString();
    };
    cancelar({a.RecPag.sql(),
              CbTipo->currentText(),
              v("tipo"),
              v("recno"),
              v("placa"),
              v("cliente"),
              v("destinatario"),
              v("nf"),
              {},
              v("empresa"),
              v("Numero")});
    DbgVenda->setFocus();
    const QString recno = v("recno");
    a.Venda.refresh();
    a.Venda.locate({"recno"}, {recno}, false);
}

void TEstoqueSaida::ConverterClick()
{
    TEstoqueArq& a = *arq_;
    // The shortcut reaches here whatever the button: the type's convert right is asked again.
    if (!BtConverter->isEnabled())
        return;
    if (a.form.historico) {
        MostrarMensagem(NomeUsuario + " não é possível converter no histórico !!!  Verifique Por Favor.",
                        "Atenção", "ERRO");
        DbgVenda->setFocus();
        return;
    }
    // Checked first: the checks below read the current document.
    if (!a.Venda.active() || a.Venda.isEmpty()) {
        MostrarMensagem(NomeUsuario + " não existem dados para serem convertidos.", "Atenção", "ERRO");
        DbgVenda->setFocus();
        return;
    }
    const QString tipoNome = CbTipo->currentText();
    const auto v = [&a](const char* campo) { return a.Venda.fieldByName(campo).asString(); };
    const QString recusa = RecusaAbrirConversao(tipoNome, v("destinatario"), NomeUsuario);
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção", "ERRO");
        DbgVenda->setFocus();
        return;
    }
    if ((tipoNome == "Devolução Venda Consignada" || tipoNome == "Venda") &&
        !a.TestaVinculoConsignacao(v("empresa"), v("placa"), v("tipo"))) {
        DbgVenda->setFocus();
        return;
    }
    if (tipoNome == "Orçamento") {
        const QString cliente = v("cliente");
        const ClienteConversao situacao = SituacaoClienteConversao(cliente);
        if (situacao != ClienteConversao::Cadastrado) {
            if (MostrarMensagem(
                    NomeUsuario + " O cliente [" + cliente +
                        "] não existe no cadastro de Clientes, é necessário converter para cliente. "
                        "Gostaria que eu Convertesse em Cliente definitivo agora ?",
                    "Responda-me", "?") != "SIM") {
                MostrarMensagem("Conversão Abortada Tecle (Enter) !!!", "Atenção", "ERRO");
                DbgVenda->setFocus();
                return;
            }
            if (situacao == ClienteConversao::Desconhecido) {
                MostrarMensagem(
                    NomeUsuario + " O cliente [" + cliente +
                        "] não existe no cadastro de Clientes Potencial será necessário você criar "
                        "manualmente pois não existem dados para converter !!!",
                    "Atenção", "ERRO");
                DbgVenda->setFocus();
                return;
            }
            // A prospect the customer checks refuse stays one; the conversion goes on.
            ConverterProspectoDaConversao(cliente);
        }
    }
    // The converter reads the document from its tables: an item still being typed is saved
    // with the header first, as "Salvar" does.
    GravarClick();
    const QString recno = v("recno");
    TEstoqueMovimentoConverter dialogo(this);
    if (!dialogo.Executar(recno, a.TabelaMovimento, NomeTipoBase(tipoNome)))
        return;
    MontaMovimento();
}

void TEstoqueSaida::TransfereClick()
{
    TEstoqueArq& a = *arq_;
    if (a.form.historico) {
        MostrarMensagem(NomeUsuario + " não é possível Transferir no histórico !!! " +
                            " Verifique Por Favor.",
                        "Atenção", "ERRO");
        return;
    }
    if (a.Venda.isEmpty()) {
        MostrarMensagem(NomeUsuario + " não Existem Lançamentos para Transferir.", "Atenção", "ERRO");
        return;
    }
    if (a.Detalhe().state() != Dataset::State::Browse)
        a.Detalhe().post();
    if (a.Venda.state() != Dataset::State::Browse)
        a.Venda.post();
    // A document is transferred once; the rule checks it again with the header locked.
    const QString placa = a.Venda.fieldByName("placa").asString();
    if (!placa.trimmed().isEmpty() &&
        !ConexaoRede()
             ->query("select recno from venda where numero=" + ColocarAspas(placa) + " limit 1")
             .rows.empty()) {
        MostrarMensagem(NomeUsuario + ", este movimento já esta vinculado a outro movimento = " + placa +
                            " !!!",
                        "Atenção", "ERRO");
        return;
    }
    TEstoqueMovimentoTransferencia dialogo(this);
    dialogo.MostraTransferencia(CbTipo->currentText(), a.Venda.fieldByName("empresa").asString(),
                                a.Venda.fieldByName("recno").asString());
    DbgVenda->setFocus();
    MontaMovimento();
}

void TEstoqueSaida::ClonarClick()
{
    TEstoqueArq& a = *arq_;
    // An empty list is the cloning dialog's to refuse, with its own message.
    const QString tipoNome = CbTipo->currentText();
    // With Shift a service order opens the series of clones on chosen weekdays. The type is told
    // by its code: an edition lists service orders under a caption of its own ("Adesão").
    const bool serie = a.TipoAtual == "0" && QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    TGeralClonar dialogo(this);
    if (dialogo.ExibirClonar(tipoNome, a.TabelaMovimento, a.TabelaDetalhe, TextoCampo(a.Venda, "empresa"),
                             TextoCampo(a.Venda, "Numero"), serie ? "S" : "N"))
        MontaMovimento();
}

void TEstoqueSaida::MontaTelaEspecial(const QString& numero, const QString& tipo)
{
    const QSignalBlocker semTroca(CbTipo);
    CbTipo->clear();
    const QString caption = tipo.isEmpty() ? CaptionPorNumero(numero) : tipo;
    if (!caption.isEmpty())
        CbTipo->addItem(caption);
    CbTipo->setCurrentIndex(CbTipo->count() > 0 ? 0 : -1);
    DefineNota();
    FiltroSigaClick();
}

void TEstoqueSaida::HistoricoClick()
{
    // Quotes and pre-orders are never archived: there is no history of them to show.
    const QString tipo = CbTipo->currentText();
    if (tipo == "Orçamento" || tipo == "Pré-Pedido" || tipo == "Nova Versão") {
        MostrarMensagem(NomeUsuario + " não é possível existir Histórico de Orçamento ou Pré-Pedido !!!",
                        "Atenção", "OK");
        return;
    }
    arq_->form.historico = true;
    BtHistorico->hide();
    BtAtivo->show();
    DefineNota();
}

void TEstoqueSaida::AtivoClick()
{
    arq_->form.historico = false;
    BtAtivo->hide();
    BtHistorico->show();
    DefineNota();
    EstadoBotaoFiltro();
}

TEstoqueSaida* AbrirMovimentoUnico(const QString& numero, const QString& recno)
{
    auto* janela = new TEstoqueSaida;
    janela->RecnoFiltro->setText(recno);
    janela->MontaTelaEspecial(numero);
    janela->show();
    return janela;
}

void TEstoqueSaida::MouseHelpClick()
{
    AbrirAjuda(QString::number(ContextoAjuda), {});
}

void TEstoqueSaida::SaidaGeralClick()
{
    if (MostrarMensagem(NomeUsuario + " deseja Sair do Movimento de Estoque ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    close();
}

void TEstoqueSaida::BtRefreshClick()
{
    TEstoqueArq& a = *arq_;
    if (!a.Venda.active())
        return;
    auto recnoDe = [](Dataset& ds) {
        return ds.active() && !ds.isEmpty() && ds.findField("recno") ? ds.fieldByName("recno").asString()
                                                                     : QString();
    };
    const QString documento = recnoDe(a.Venda);
    const QString item = recnoDe(a.Detalhe());
    a.Venda.refresh();
    if (!documento.isEmpty())
        a.Venda.locate({"recno"}, {documento}, false);
    if (!item.isEmpty() && a.Detalhe().active())
        a.Detalhe().locate({"recno"}, {item}, false);
    (grade_ == 2 ? static_cast<QWidget*>(DbgVendaDetalhe) : DbgVenda)->setFocus();
}

void TEstoqueSaida::SairClick()
{
    if (MostrarMensagem(NomeUsuario + ", deseja sair do módulo de movimentação de estoque ?", "Responda-me",
                        "?", {.cor = Amarelo}) == "NAO")
        return;
    close();
}

namespace {

// A hook of the screen that another area installs at start-up, one per kind.
template <typename Gancho> Gancho& GanchoMovimento()
{
    static Gancho gancho;
    return gancho;
}

} // namespace

BoletoMovimento& BoletoInstalado()
{
    return GanchoMovimento<BoletoMovimento>();
}
void InstalarBoletoMovimento(BoletoMovimento b)
{
    BoletoInstalado() = std::move(b);
}
CancelamentoMovimento& CancelamentoInstalado()
{
    return GanchoMovimento<CancelamentoMovimento>();
}
void InstalarCancelamentoMovimento(CancelamentoMovimento c)
{
    CancelamentoInstalado() = std::move(c);
}
GradeMovimento& GradeInstalada()
{
    return GanchoMovimento<GradeMovimento>();
}
void InstalarGradeMovimento(GradeMovimento g)
{
    GradeInstalada() = std::move(g);
}
UnidadeRelacionadaMovimento& UnidadeRelacionadaInstalada()
{
    return GanchoMovimento<UnidadeRelacionadaMovimento>();
}
void InstalarUnidadeRelacionadaMovimento(UnidadeRelacionadaMovimento u)
{
    UnidadeRelacionadaInstalada() = std::move(u);
}
KitMovimento& KitInstalado()
{
    return GanchoMovimento<KitMovimento>();
}
void InstalarKitMovimento(KitMovimento k)
{
    KitInstalado() = std::move(k);
}
ValidadeMovimento& ValidadeInstalada()
{
    return GanchoMovimento<ValidadeMovimento>();
}
void InstalarValidadeMovimento(ValidadeMovimento v)
{
    ValidadeInstalada() = std::move(v);
}
VidracariaMovimento& VidracariaInstalada()
{
    return GanchoMovimento<VidracariaMovimento>();
}
void InstalarVidracariaMovimento(VidracariaMovimento v)
{
    VidracariaInstalada() = std::move(v);
}
CadastroClienteMovimento& CadastroClienteInstalado()
{
    return GanchoMovimento<CadastroClienteMovimento>();
}
void InstalarCadastroClienteMovimento(CadastroClienteMovimento c)
{
    CadastroClienteInstalado() = std::move(c);
}

CadastroTabelaMovimento& CadastroTabelaInstalado()
{
    return GanchoMovimento<CadastroTabelaMovimento>();
}
void InstalarCadastroTabelaMovimento(CadastroTabelaMovimento c)
{
    CadastroTabelaInstalado() = std::move(c);
}

void RegistrarJanelasDocumentos()
{
    InstalarLiberacaoMovimento([](const QString& titulo, const QString& chave, const QString& detalhe) {
        return PedirLiberacao(titulo, chave, detalhe, false, Amarelo, 0, {});
    });
    RegistrarRecibo();
    // The organizer and the cash desk reach the payment plan by its name; the organizer says so
    // in the request's mode ("organizador") and gets its activity's header and the pre-dated tab.
    RegistrarAbridorDocumento(QStringLiteral("TPagamentoVenda"), [](const PedidoDocumento& d) {
        PedidoPagamento p;
        p.empresa = d.empresa;
        p.numero = d.registro;
        p.cliente = d.cliente;
        p.emissao = DataHoje();
        p.conta = Settings().text("VendaContaCliente");
        if (d.periodo == "organizador") {
            // The activity's receivables are this workstation's and its creator's.
            p.organizador = true;
            p.maquina = CodigoMaquina;
            p.vendedor = d.vendedor;
            p.tabelaCabecalho = "atendcli";
            p.tipos = "Pre";
            p.legendaEnviar = "F8 - Distribua os Valores acima para Contas a Receber / Recebidas";
        }
        PagamentoMostrar(p, d.formulario);
    });
    RegistrarJanela(QStringLiteral("TEstoqueSaida"), [] {
        auto* janela = new TEstoqueSaida;
        janela->show();
    });
    // A document typed elsewhere (the cash desk's NFC-e prompt): the screen filtered on its number,
    // opening on sales ("Venda" joins the type list when the user's rights left it out), shown
    // until closed.
    RegistrarAbridorDocumento(QStringLiteral("TEstoqueSaida.Documento"), [](const PedidoDocumento& d) {
        auto* janela = new TEstoqueSaida;
        if (janela->CbTipo->findText("Venda") < 0)
            janela->CbTipo->addItem("Venda");
        janela->CbTipo->setCurrentText("Venda");
        janela->DefineNota();
        janela->DocumentoFiltro->setText(d.registro);
        janela->FiltroSigaClick();
        // The screen is opened on that document: its filter cannot be widened to others.
        janela->BtFiltro->setEnabled(false);
        janela->setWindowModality(Qt::ApplicationModal);
        janela->show();
        DialogService::current().waitUntilClosed(*janela);
    });
}

DocumentoFiscal TEstoqueSaida::DocumentoFiscalAtual()
{
    Dataset& v = arq_->Venda;
    const auto f = [&v](const char* campo) {
        const Field* c = v.findField(campo);
        return c ? c->asString() : QString();
    };
    DocumentoFiscal d;
    d.recno = f("recno");
    d.numero = f("Numero");
    d.empresa = f("empresa");
    d.cliente = f("cliente");
    d.tipo = f("tipo");
    d.tipoNome = CbTipo->currentText();
    d.modelo = f("modelo");
    d.nf = f("nf");
    d.temPagamentos = arq_->RecPag.active() && !arq_->RecPag.isEmpty();
    return d;
}

// The document goes to the fiscal screen with its fiscal number written back first; the note
// issued there comes back the same way, and the list shows the document again.
void TEstoqueSaida::EntregarNotaFiscal(const QString& classe, const QString& funcao, DocumentoFiscal d)
{
    Connection& rede = *ConexaoRede();
    const QString escrito = GravarNumeroFiscal(rede, d);
    if (!escrito.isEmpty())
        d.nf = escrito;
    const auto voltar = [this, &d] {
        MontaMovimento();
        arq_->Venda.locate({"recno"}, {d.recno}, false);
        DbgVenda->setFocus();
    };
    if (!NotaFiscalRegistrada(classe)) {
        voltar();
        FuncaoIndisponivel(funcao);
        return;
    }
    Dataset& v = arq_->Venda;
    PedidoNotaFiscal p;
    p.formulario = this;
    p.empresa = d.empresa;
    p.numero = d.numero;
    p.natureza = v.fieldByName("natureza").asString();
    p.cliente = d.cliente;
    if (impostosDe_ == d.recno) {
        p.baseIcms = Arredondar2(impostos_.TotalBaseIcms);
        p.icms = impostos_.TotalIcms;
        p.ipi = impostos_.TotalIpi;
        p.baseIcmsSt = Truncar2(impostos_.TotalBaseIcmsSt);
        p.icmsSt = impostos_.TotalIcmsSt - impostos_.TotalIcms;
    }
    p.issPadrao = TextoParaValor(Settings().text("IssPadrao"));
    p.ordem = OrdemDetalhe;
    bool mostrada = false;
    AbrirNotaFiscal(classe, p, mostrada);
    GravarNumeroFiscal(rede, d);
    voltar();
}

void TEstoqueSaida::BtNfcClick()
{
    Dataset& v = arq_->Venda;
    if (!v.active() || v.isEmpty())
        return;
    // The NFC-e screen prints its receipts on a printer of its own: the one the reports printed
    // on before comes back afterwards, found again by its name (a queue added or removed
    // meanwhile moves the others in the list).
    const QString impressora = PosicaoImpressoraAtual() >= 0 ? ImpressoraAtual() : QString();
    const DocumentoFiscal d = DocumentoFiscalAtual();
    const QString recusa = RecusaNfce(d, NomeUsuario);
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção !!!", "ERRO");
        DbgVenda->setFocus();
        return;
    }
    EntregarNotaFiscal("TNotaFiscalEletronicaConsumidor", "Nota fiscal de consumidor eletrônica (NFC-e)", d);
    if (impressora.isEmpty() || ImpressoraAtual().compare(impressora, Qt::CaseInsensitive) == 0)
        return;
    const int posicao = PosicaoImpressora(impressora);
    if (posicao < 0)
        return;
    try {
        DefinirImpressoraPadrao(impressora);
    } catch (const std::exception&) {
        // The printer of before may have gone meanwhile; the document stays on the list.
    }
    IndiceImpressoraPadrao = IndiceImpressora;
}

void TEstoqueSaida::BtNfeClick()
{
    TEstoqueArq& a = *arq_;
    if (!a.Venda.active() || a.Venda.isEmpty())
        return;
    if (a.Detalhe().state() != Dataset::State::Browse)
        a.Detalhe().post();
    if (a.Venda.state() != Dataset::State::Browse)
        a.Venda.post();
    const DocumentoFiscal d = DocumentoFiscalAtual();
    bool semFinanceiro = false;
    const QString recusa = RecusaNfe(*ConexaoRede(), d, NomeUsuario, semFinanceiro);
    if (semFinanceiro) {
        if (MostrarMensagem(NomeUsuario +
                                ", não existem pagamentos associados deseja gerar mesmo assim ? nesse caso o "
                                "sistema vai gerar forma de pagamento a vista !!!",
                            "Responda-me", "?") == "NAO")
            return;
        GravarLog("Nfe sem financeiro", "Emissão de Nfe sem financeiro associado, informado ao usuário que "
                                        "forma de pagamento será (a vista)" +
                                            d.numero);
    }
    if (!recusa.isEmpty()) {
        if (recusa.contains("modelo 55"))
            SelecionarColunaGrade(DbgVenda, modeloVenda_, a.Venda, "modelo");
        MostrarMensagem(recusa, "Atenção !!!", "ERRO");
        DbgVenda->setFocus();
        return;
    }
    // The note is built on the discount spread over the items and on the document's taxes,
    // both written in one unit.
    {
        Connection& rede = *ConexaoRede();
        Transaction unidade(rede);
        RatearDesconto(d.empresa, d.numero);
        // The amounts go as number texts with the decimal comma: the stored text's point would be
        // read as a thousands mark (2.5 as 25).
        impostos_ = CalcularImpostosNotaFiscal(a.TabelaDetalhe, d.cliente, d.empresa, d.numero,
                                               TextoGeral(a.Venda.fieldByName("ACRESCIMOTOTAL").asFloat()),
                                               TextoGeral(a.Venda.fieldByName("importacao").asFloat()), {});
        impostosDe_ = d.recno;
        unidade.commit();
    }
    EntregarNotaFiscal("TNotaFiscalEletronica", "Nota fiscal eletrônica (NF-e)", d);
}

void TEstoqueSaida::AbrirNfse()
{
    Dataset& v = arq_->Venda;
    if (!v.active() || v.isEmpty())
        return;
    const DocumentoFiscal d = DocumentoFiscalAtual();
    if (const QString recusa = RecusaEnderecoNfse(*ConexaoRede(), d, NomeUsuario); !recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção !!!", "ERRO");
        DbgVenda->setFocus();
        return;
    }
    // The engine's files stand where the component's installers once did.
    if (const QString motor = RecusaMotorNfse(UnidadeSistema + PastaSistema, NomeUsuario); !motor.isEmpty()) {
        MostrarMensagem(motor, "Atenção", "ERRO");
        DbgVenda->setFocus();
        return;
    }
    PedidoDocumento pedido;
    pedido.registro = d.numero;
    pedido.empresa = d.empresa;
    pedido.cliente = d.cliente;
    pedido.ordem = OrdemDetalhe;
    pedido.formulario = this;
    if (!AbrirDocumentoRegistrado(QStringLiteral("NFS-e"), pedido)) {
        FuncaoIndisponivel("Nota fiscal de serviço eletrônica");
        return;
    }
    MontaMovimento();
    v.locate({"recno"}, {d.recno}, false);
}

void TEstoqueSaida::BtComoPagarClick()
{
    Dataset& v = arq_->Venda;
    if (!v.active() || v.isEmpty())
        return;
    if (BtAtivo->isVisible()) {
        MostrarMensagem(NomeUsuario +
                            " não é possível lançar pagamento no histórico !!!  Verifique Por Favor.",
                        "Atenção", "OK");
        DbgVenda->setFocus();
        return;
    }
    if (!(v.fieldByName("TOTAL").asFloat() > 0)) {
        MostrarMensagem(NomeUsuario + " o total a pagar está zerado!!!  Verifique Por Favor.", "Atenção",
                        "OK");
        return;
    }
    if (arq_->Detalhe().active() && arq_->Detalhe().modified())
        arq_->Detalhe().post();
    if (v.modified())
        v.post();
    const QString recno = v.fieldByName("recno").asString();
    const QString numero = v.fieldByName("Numero").asString(), empresa = v.fieldByName("empresa").asString();
    const QString tipo = CbTipo->currentText();
    arq_->Debitos(OrdemRecPag);
    if (DocumentoJaPago(arq_->RecPag, numero) && tipo != "Frete / Remessa") {
        MostrarMensagem(NomeUsuario + " não é possível gerar pagamento pois já existem " +
                            "pagamentos associados a esta nota, exceto para pagamento de frete " +
                            "caso contrário será necessário excluir todos os pagamentos " + "referentes a [" +
                            numero + "] no Módulo Financeiro.",
                        "Atenção", "ERRO");
        return;
    }
    // A sale-side document below the shop's minimum profit is paid only once a supervisor
    // releases it.
    static const QStringList lucroConferido = {
        "Venda",     "Ordem de Serviço", "Adesão",          "Venda Consignada",
        "Orçamento", "Pedido Cliente",   "Desenvolvimento", "Locação"};
    // The profit is that of the document's own items: a service order's or quote's are in osdet.
    if (lucroConferido.contains(tipo) && ConfigAtiva("vendapedirsenhalucroabaixo"))
        LiberarVendaLucroBaixo(v.fieldByName("cliente").asString(), numero, empresa, arq_->TabelaDetalhe);
    // The item discount the discount limit adds back.
    const QString itens = arq_->TabelaDetalhe;
    const double descontoItens = TextoParaValor(PrimeiroCampoSql(
        "select coalesce(sum(vldesconto),0) from " + itens + " where empresa=" + ColocarAspas(empresa) +
            " and numero=" + ColocarAspas(numero) + " and (tipo<>'R' or tipo is null)",
        &QvDbGlobal().Rede));
    static const QStringList receber = {"Venda",
                                        "Ordem de Serviço",
                                        "Adesão",
                                        "Venda Consignada",
                                        "Locação",
                                        "Pedido Cliente",
                                        "Desenvolvimento",
                                        "Saída Interna",
                                        "Devolução para Fornecedor",
                                        "Transferência Saída"};
    const bool paraReceber = receber.contains(tipo);
    const QString lado = paraReceber ? "Venda" : "Compra";
    PedidoPagamento p;
    p.empresa = empresa;
    p.numero = numero;
    p.principal = Settings().text(lado + "CustoPrincipal");
    p.secundario = Settings().text(lado + "CustoSecundario");
    p.conta = Settings().text(lado + "ContaCliente");
    p.forma = Settings().text(lado + "FormaPagamento");
    p.cliente = v.fieldByName("cliente").asString();
    p.vendedor = v.fieldByName("vendedor").asString();
    p.emissao = DataHoje();
    p.descontoItens = descontoItens;
    p.maquina = v.fieldByName("maquina").asString();
    p.tabelaCabecalho = QStringList{"Ordem de Serviço", "Adesão", "Orçamento"}.contains(tipo)
                            ? QStringLiteral("os")
                            : QStringLiteral("venda");
    p.legendaEnviar = paraReceber ? "F8 - distribua os valores acima para contas a receber / recebidas"
                                  : "F8 - distribua os valores acima para contas a pagar / pagas";
    if (!paraReceber)
        p.tipos = "Vista-Pre-Cartao";
    PagamentoMostrar(p, this);
    v.refresh();
    v.locate({"recno"}, {recno});
    arq_->Debitos(OrdemRecPag);
}

void TEstoqueSaida::BtReciboClick()
{
    Dataset& r = arq_->RecPag;
    // Nothing marked is what the clerk is told, on a document with entries or without.
    if (EstadoVariaveis().CbMarca.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", você tem que dar duplo click sobre o Recebimento " +
                            "que quer emitir Recibo !!!, só é possível emitir um recibo por vez !!!",
                        "Atenção", "ERRO");
        return;
    }
    // Marks left from another document: the receipt takes its kind from the entry shown.
    if (!r.active() || r.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", não existe lançamento financeiro para emitir recibo !!!", "Atenção",
                        "OK");
        return;
    }
    PedidoDocumento pedido;
    pedido.formulario = this;
    pedido.cliente = arq_->Venda.fieldByName("cliente").asString();
    pedido.registro = r.fieldByName("tipo").asString();
    if (!AbrirDocumentoRegistrado(QStringLiteral("Recibo"), pedido))
        FuncaoIndisponivel("TReciboNovo.MontaRecibo");
    // A printed receipt empties the mark table: the list follows what is left there.
    QStringList& lista = EstadoVariaveis().CbMarca;
    lista.clear();
    Dataset restantes(&QvDbGlobal().Tmp);
    if (AbrirSql(restantes, &QvDbGlobal().Tmp, "select marca from marca" + CodigoMaquina))
        for (restantes.first(); !restantes.eof(); restantes.next())
            lista << restantes.fieldByName("marca").asString();
    arq_->Debitos(OrdemRecPag);
    DbgRecPag->setFocus();
}

void TEstoqueSaida::BtPromissoriaClick()
{
    Dataset& v = arq_->Venda;
    if (!v.active() || v.isEmpty())
        return;
    const auto notas = MontarNotasPromissorias(QvDbGlobal().Rede, v.fieldByName("empresa").asString(),
                                               v.fieldByName("Numero").asString());
    const report::PreparedReport pronto = PrepararNotasPromissorias(notas);
    report::PreviewRequest pedido;
    pedido.caption = Settings().text("Empresa");
    pedido.print = [&pronto] {
        QPrinter impressora;
        report::PrintReport(pronto, impressora);
    };
    report::InstalledReportDialogs().preview(pronto, pedido);
}

// The access key of the current document, as stored; an edit being typed keeps its text.
void TEstoqueSaida::MostrarChaveAcesso()
{
    Dataset& v = arq_->Venda;
    if (DbChaveAcesso->hasFocus() && DbChaveAcesso->isModified())
        return;
    const QString chave =
        v.active() && !v.isEmpty() && v.findField("danfe") ? v.fieldByName("danfe").asString() : QString();
    if (DbChaveAcesso->text() != chave)
        DbChaveAcesso->setText(chave);
    DbChaveAcesso->setModified(false);
}

// Leaving the access key writes it into the document, which then waits for its save; a
// document that may not be edited keeps its key.
void TEstoqueSaida::DbChaveAcessoExit()
{
    Dataset& v = arq_->Venda;
    const bool modificado = DbChaveAcesso->isModified();
    DbChaveAcesso->setModified(false);
    if (!modificado || !v.active() || v.isEmpty() || !v.findField("danfe"))
        return;
    const QString chave = DbChaveAcesso->text().trimmed();
    if (chave == v.fieldByName("danfe").asString().trimmed())
        return;
    try {
        if (v.state() == Dataset::State::Browse)
            v.edit();
        v.fieldByName("danfe").setAsString(chave);
    } catch (const SilentAbort&) {
    }
    MostrarChaveAcesso();
}

// The purchase pricing row: the formula prices, the discount spread and percentage, the item
// taxes and the import expenses. The type's layout shows and hides them by name.
void TEstoqueSaida::MontarBarraPrecos(QVBoxLayout* raiz)
{
    auto* barra = new QHBoxLayout;
    QPushButton* calcular =
        Botao("CalcularPreco", "Calcular", "Calcular Preço de Venda Fórmula Personalizada");
    connect(calcular, &QPushButton::clicked, this, [this] { arq_->CalcularPreco(true); });
    barra->addWidget(calcular);
    QPushButton* ratiar = Botao("RatiarDesconto", "Ratiar", "Distribuir Desconto Total");
    connect(ratiar, &QPushButton::clicked, this, [this] { RatiarDescontoClick(); });
    barra->addWidget(ratiar);
    // A caption and its amount, right-aligned, on the bar.
    const auto valor = [this, barra](const QString& legenda, const char* nomeLegenda, const char* nome) {
        auto* rotulo = new QLabel(legenda, this);
        rotulo->setObjectName(nomeLegenda);
        barra->addWidget(rotulo);
        auto* campo = new QLineEdit(this);
        campo->setObjectName(nome);
        campo->setAlignment(Qt::AlignRight);
        barra->addWidget(campo);
        return campo;
    };
    DbDescontoTotal = valor("Desconto", "LbDescontoTotal", "DbDescontoTotal");
    DbFrete = valor(" Frete em " + SimboloMoeda, "LbFrete", "DbFrete");
    DbFrete->installEventFilter(new VirgulaDecimal(DbFrete));
    DbIcmsFrete = valor(" Icms Frete em " + SimboloMoeda, "LbIcmsFrete", "DbIcmsFrete");
    DbAcrescimo = valor(QString::fromUtf8(" Acréscimo ") + SimboloMoeda, "LbAcrescimoTotal", "DbAcrescimo");
    // A consignment's returned value and what it is worth now, kept by its returns.
    auto* rotuloConsignacao = new QLabel(" Total Devolvido " + SimboloMoeda, this);
    rotuloConsignacao->setObjectName("LbConsignacao");
    barra->addWidget(rotuloConsignacao);
    QtConsignacaoDevolvida = new QLineEdit(this);
    QtConsignacaoDevolvida->setObjectName("QtConsignacaoDevolvida");
    QtConsignacaoDevolvida->setToolTip("Consignação devolvida");
    VlConsignacaoTotal = new QLineEdit(this);
    VlConsignacaoTotal->setObjectName("VlConsignacaoTotal");
    for (QLineEdit* e : {QtConsignacaoDevolvida, VlConsignacaoTotal}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        barra->addWidget(e);
    }
    EdDescontoPercentual = valor("Desc%", "LbDescontoPercentual", "EdDescontoPercentual");
    connect(EdDescontoPercentual, &QLineEdit::editingFinished, this, [this] { DescontoPercentualSaida(); });
    auto* imposto = new QFrame(this);
    imposto->setObjectName("PnImposto");
    auto* impostoLayout = new QHBoxLayout(imposto);
    impostoLayout->setContentsMargins(0, 0, 0, 0);
    QPushButton* btImposto = Botao("BtImposto", "Imposto", "Calcular e exibir impostos");
    btImposto->setParent(imposto);
    connect(btImposto, &QPushButton::clicked, this, [this] { BtImpostoClick(); });
    impostoLayout->addWidget(btImposto);
    QPushButton* pisCofins = Botao("BtPisCofins", "Pis e cofins", "Pis e cofins");
    pisCofins->setParent(imposto);
    connect(pisCofins, &QPushButton::clicked, this, [this] { BtPisCofinsClick(); });
    impostoLayout->addWidget(pisCofins);
    barra->addWidget(imposto);
    QPushButton* importacao = Botao("ImDespesaImportacao", "Importação", "Lançar despesas de importação");
    connect(importacao, &QPushButton::clicked, this, [this] { ImDespesaImportacaoClick(); });
    barra->addWidget(importacao);
    DbImportacao = valor(" Desp Importar " + SimboloMoeda, "LbImportacao", "DbImportacao");
    // The caption beside the import value opens the expenses too.
    AoClicarRotulo(findChild<QLabel*>("LbImportacao"), [this] { ImDespesaImportacaoClick(); });
    TotalGeral = valor(" Total Geral em " + SimboloMoeda, "LbTotalGeral", "TotalGeral");
    TotalGeral->setReadOnly(true);
    auto* moeda = new QLabel(SimboloMoeda, this);
    moeda->setObjectName("LbMoeda");
    barra->addWidget(moeda);
    const struct
    {
        QLineEdit* campo;
        const char* coluna;
    } digitados[] = {
        {DbIcmsFrete, "icmsfrete"}, {DbAcrescimo, "acrescimototal"}, {DbImportacao, "importacao"}};
    for (const auto& d : digitados) {
        d.campo->installEventFilter(new VirgulaDecimal(d.campo));
        connect(d.campo, &QLineEdit::editingFinished, this,
                [this, campo = d.campo, coluna = QString::fromLatin1(d.coluna)] {
                    ValorCabecalhoExit(campo, coluna);
                });
    }
    barra->addStretch();
    raiz->addLayout(barra);
}

void TEstoqueSaida::RatiarDescontoClick()
{
    arq_->form.historico = BtAtivo->isVisible();
    arq_->RatiarDesconto();
    DbgVenda->setFocus();
}

void TEstoqueSaida::DescontoPercentualSaida()
{
    // Left as it was shown, the discount stays as it is.
    const QString texto = EdDescontoPercentual->text().trimmed();
    if (texto.isEmpty() || texto == percentualMostrado_)
        return;
    MostrarDescontoPercentual(arq_->DescontoPercentual(EdDescontoPercentual->text(), EdDescontoPercentual));
}

void TEstoqueSaida::MostrarDescontoPercentual(const QString& texto)
{
    percentualMostrado_ = texto.trimmed();
    EdDescontoPercentual->setText(texto);
}

// The header's total discount as the field shows it.
void TEstoqueSaida::MostrarDescontoTotal()
{
    Dataset& v = arq_->Venda;
    DbDescontoTotal->setText(
        v.active() && !v.isEmpty() ? TextoFixo(v.fieldByName("DESCONTOTOTAL").asFloat(), 2, 15) : QString());
}

void TEstoqueSaida::MostrarFrete()
{
    Dataset& v = arq_->Venda;
    const Field* frete = v.active() && !v.isEmpty() ? v.findField("frete") : nullptr;
    DbFrete->setText(frete ? TextoFixo(frete->asFloat(), 2, 15) : QString());
}

void TEstoqueSaida::DbFreteExit()
{
    Dataset& v = arq_->Venda;
    if (!v.active() || v.isEmpty() || !v.findField("frete"))
        return;
    double frete = 0;
    const QString texto = QString(DbFrete->text()).remove('.').trimmed();
    if (!LerValor(texto.isEmpty() ? QString("0") : texto, frete) || frete < 0) {
        MostrarMensagem(NomeUsuario + ", valor [" + DbFrete->text() + "] inválido !!!", "Atenção", "ERRO");
        MostrarFrete();
        return;
    }
    if (qAbs(frete - v.fieldByName("frete").asFloat()) < 0.005) {
        MostrarFrete();
        return;
    }
    Dataset& f = arq_->Frete;
    const bool visaoFrete = (arq_->TipoAtual == "2" || arq_->TipoAtual == "4") && f.active() && !f.isEmpty();
    if (visaoFrete) {
        // The header's pending edit is stored first; the freight view's save then recomputes the
        // costs and offers the payable.
        if (v.state() != Dataset::State::Browse)
            v.post();
        f.edit();
        f.fieldByName("frete").setAsFloat(frete);
        f.post();
    } else {
        if (v.state() == Dataset::State::Browse)
            v.edit();
        v.fieldByName("frete").setAsString(QString::number(frete, 'f', 2).replace('.', ','));
    }
    MostrarFrete();
}

void TEstoqueSaida::MostrarValoresCabecalho()
{
    Dataset& v = arq_->Venda;
    const struct
    {
        QLineEdit* campo;
        const char* coluna;
    } valores[] = {{DbIcmsFrete, "icmsfrete"},
                   {DbAcrescimo, "acrescimototal"},
                   {DbImportacao, "importacao"},
                   {TotalGeral, "total"}};
    for (const auto& c : valores) {
        const Field* f = v.active() && !v.isEmpty() ? v.findField(c.coluna) : nullptr;
        // An amount being typed keeps its text.
        if (c.campo->hasFocus() && c.campo->isModified())
            continue;
        c.campo->setText(f ? TextoFixo(f->asFloat(), 2, 15) : QString());
    }
}

// A header amount typed on the bar goes through the column's own rules as if typed into the
// list (the surcharge is refused on a document with instalments); a refusal brings the stored
// value back. The header stays pending until it is saved.
void TEstoqueSaida::ValorCabecalhoExit(QLineEdit* campo, const QString& coluna)
{
    Dataset& v = arq_->Venda;
    if (!v.active() || v.isEmpty() || !v.findField(coluna) || campo->isReadOnly() || !campo->isEnabled()) {
        MostrarValoresCabecalho();
        return;
    }
    const QString texto = QString(campo->text()).remove('.').trimmed();
    double valor = 0;
    if (!LerValor(texto.isEmpty() ? QString("0") : texto, valor) || valor < 0) {
        campo->setModified(false);
        MostrarMensagem(NomeUsuario + ", valor [" + campo->text() + "] inválido !!!", "Atenção", "ERRO");
        MostrarValoresCabecalho();
        return;
    }
    campo->setModified(false);
    if (qAbs(valor - v.fieldByName(coluna).asFloat()) >= 0.005) {
        const bool editou = v.state() == Dataset::State::Browse;
        try {
            if (editou)
                v.edit();
            v.fieldByName(coluna).setAsString(texto.isEmpty() ? QString("0") : texto);
        } catch (const SilentAbort&) {
            if (editou && v.state() != Dataset::State::Browse)
                v.cancel();
        }
    }
    MostrarValoresCabecalho();
}

void TEstoqueSaida::DbDescontoTotalExit()
{
    Dataset& v = arq_->Venda;
    if (!v.active() || v.isEmpty())
        return;
    // A changed discount goes through the header's own rules (maximum and release) as typed.
    double desconto = 0;
    const QString texto = QString(DbDescontoTotal->text()).remove('.');
    if (!LerValor(texto.trimmed().isEmpty() ? QString("0") : texto, desconto)) {
        MostrarMensagem(NomeUsuario + ", valor [" + DbDescontoTotal->text() + "] inválido !!!", "Atenção",
                        "ERRO");
        MostrarDescontoTotal();
        return;
    }
    if (desconto != v.fieldByName("DESCONTOTOTAL").asFloat()) {
        const bool editou = v.state() == Dataset::State::Browse;
        try {
            if (editou)
                v.edit();
            // As typed into the list: refused once the document has instalments.
            v.fieldByName("DESCONTOTOTAL").setAsString(texto.trimmed().isEmpty() ? QString("0") : texto);
        } catch (const SilentAbort&) {
            if (editou && v.state() != Dataset::State::Browse)
                v.cancel();
            MostrarDescontoTotal();
            return;
        }
    }
    DbgVenda->setFocus();
    if (arq_->OferecerPagamentos())
        BtComoPagarClick();
    MostrarDescontoTotal();
    DbgRecPag->viewport()->update();
}

// A double click on a purchase item's price or on the product's registered sale price beside
// it changes the product's prices, when the user may change the column clicked and holds the
// purchase's right to change sale prices; the items are then read again and the grid goes back
// to the item.
void TEstoqueSaida::DuploClickPreco()
{
    Dataset& itens = arq_->Detalhe();
    if (arq_->TipoAtual != "2" || !itens.active() || itens.isEmpty() ||
        itens.fieldByName("tipo").asString() == "R")
        return;
    const int campo = modeloItens_->fieldIndex(DbgVendaDetalhe->currentIndex().column());
    if (campo < 0)
        return;
    const QString nome = itens.field(campo).name();
    const bool precoItem = nome.compare("precovenda", Qt::CaseInsensitive) == 0;
    if (!precoItem && nome.compare("cpprecovenda", Qt::CaseInsensitive) != 0)
        return;
    const ColunaLayout* coluna = layout.colunaItem(precoItem ? "PrecoVenda" : "CpPrecoVenda");
    if ((coluna && coluna->somenteLeitura) || !TemDireito("compraalterarprecovenda", false)) {
        MostrarMensagem(NomeUsuario + " você não tem direito a alterar " + "preço de venda !!!", "Atenção",
                        "ERRO");
        return;
    }
    const QString recno = itens.fieldByName("recno").asString();
    TEstoqueAlterarPreco precos(this);
    precos.Executar(itens.fieldByName("empresa").asString(), itens.fieldByName("codigo").asString());
    itens.refresh();
    itens.locate({"recno"}, {recno}, false);
}

// The fiscal complement of the current item, posted first; the items are read again after it.
void TEstoqueSaida::BtPisCofinsClick()
{
    Dataset& itens = arq_->Detalhe();
    if (!itens.active() || itens.isEmpty())
        return;
    if (itens.state() != Dataset::State::Browse)
        itens.post();
    const QString recno = itens.fieldByName("recno").asString();
    TFormDetalheItem complemento(this);
    complemento.CarregarDetalhe(recno, itens.fieldByName("tipo").asString(),
                                itens.fieldByName("descricao").asString());
    itens.refresh();
    itens.locate({"recno"}, {recno}, false);
}

// The taxes and costs of the current item, over the whole document's taxes worked out first.
void TEstoqueSaida::BtImpostoClick()
{
    Dataset& itens = arq_->Detalhe();
    Dataset& v = arq_->Venda;
    if (!itens.active() || itens.isEmpty() || !v.active() || v.isEmpty())
        return;
    if (itens.state() != Dataset::State::Browse)
        itens.post();
    const QString empresa = v.fieldByName("empresa").asString(), numero = v.fieldByName("Numero").asString();
    impostos_ = CalcularImpostosMovimento(arq_->TabelaDetalhe, v.fieldByName("cliente").asString(), empresa,
                                          numero, {});
    impostosDe_ = v.fieldByName("recno").asString();
    const QString recno = itens.fieldByName("recno").asString();
    itens.refresh();
    itens.locate({"recno"}, {recno}, false);
    if (!(itens.fieldByName("PrecoVenda").asFloat() > 0)) {
        SelecionarColunaGrade(DbgVendaDetalhe, modeloItens_, itens, "PrecoVenda");
        MostrarMensagem(NomeUsuario + ", preço não pode ser < = 0 !!!", "Atenção", "ERRO");
        DbgVendaDetalhe->setFocus();
        return;
    }
    // The breakdown reads and stores the item's row of vendadet (and its product's cost) by its
    // recno: an item kept in another table (a service order's, a quote's, the archive's) would
    // reach another document's row.
    if (arq_->TabelaDetalhe.compare("vendadet", Qt::CaseInsensitive) != 0) {
        MostrarMensagem(NomeUsuario + ", custos de impostos não disponíveis para este tipo de movimento !!!",
                        "Atenção", "ERRO");
        DbgVendaDetalhe->setFocus();
        return;
    }
    const double totalItens = SomaSql(
        "vendadet", "total", "numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa));
    // The breakdown closes the notice once it shows.
    MostrarAlerta("Aguarde carga dos impostos...", 0);
    TEstoqueMovimentoImposto imposto(this);
    imposto.MostraImposto(recno, v.fieldByName("recno").asString(), totalItens);
    itens.refresh();
    itens.locate({"recno"}, {recno}, false);
    DbgVendaDetalhe->setFocus();
}

// The import expenses of the current document, once it is stored.
void TEstoqueSaida::ImDespesaImportacaoClick()
{
    Dataset& v = arq_->Venda;
    if (!v.active() || v.isEmpty())
        return;
    if (v.state() != Dataset::State::Browse)
        v.post();
    if (v.fieldByName("recno").asString().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", não existem valores lançados !!!", "Atenção", "ERRO");
        DbgVenda->setFocus();
        return;
    }
    // The expenses are read and stored on the header's row of venda by its recno: a document
    // kept in another table (a service order, a quote, the archive) would reach another one.
    if (arq_->TabelaMovimento.compare("venda", Qt::CaseInsensitive) != 0) {
        MostrarMensagem(NomeUsuario +
                            ", despesas de importação não disponíveis para este tipo de movimento !!!",
                        "Atenção", "ERRO");
        DbgVenda->setFocus();
        return;
    }
    const QString recno = v.fieldByName("recno").asString();
    MostrarAlerta("Aguarde ...", 0);
    TEstoqueMovimentoImportacao importacao(this);
    importacao.MostraImportacao(recno);
    v.refresh();
    v.locate({"recno"}, {recno}, false);
}

void TEstoqueSaida::LimparMarcas()
{
    EstadoVariaveis().CbMarca.clear();
    if (QvDbGlobal().Tmp.connected())
        LimparTabela("marca" + CodigoMaquina, "tmp");
}

// A title click orders the band by its column.
void TEstoqueSaida::DbgRecPagTitleClick(int coluna)
{
    // The corrected value is worked out on the screen: the server cannot order by it.
    const int campo = modeloParcelas_->fieldIndex(coluna);
    if (campo < 0 || arq_->RecPag.field(campo).calculated())
        return;
    OrdemRecPag = arq_->RecPag.field(campo).name();
    arq_->Debitos(OrdemRecPag);
}

// A double click marks or unmarks a receivable for the receipt and the boletos: in memory and in
// this machine's mark table, which the boleto generation reads.
void TEstoqueSaida::DbgRecPagDblClick()
{
    Dataset& r = arq_->RecPag;
    const QString tipo = r.active() && !r.isEmpty() ? r.fieldByName("tipo").asString().trimmed() : QString();
    if (!findChild<QWidget*>("PnRecibo")->isVisibleTo(this) || (tipo != "2" && tipo != "4"))
        return;
    const QString recno = r.fieldByName("recno").asString();
    const QString marcas = "marca" + CodigoMaquina;
    QStringList& lista = EstadoVariaveis().CbMarca;
    if (!lista.contains(recno)) {
        lista << recno;
        ExecutaSqlTmp("insert into " + marcas + " (marca) VALUES (" + ColocarAspas(recno) + ")", true);
    } else {
        lista.removeAll(recno);
        ExecutaSqlTmp("delete from " + marcas + " where marca=" + ColocarAspas(recno), true);
    }
    DbgRecPag->viewport()->update();
}

void TEstoqueSaida::BtRecPagExcluirClick()
{
    Dataset& r = arq_->RecPag;
    if (!r.active() || r.isEmpty())
        return;
    if (MostrarMensagem(NomeUsuario + ", deseja excluir o financeiro " +
                            "desse orçamento documento=" + r.fieldByName("Documento").asString() + " Valor " +
                            TextoFixo(r.fieldByName("valorprevisto").asFloat(), 2, 15) + " ?",
                        "Responda-me", "?") != "SIM")
        return;
    ExecutaSql("delete from recpag where recno=" + ColocarAspas(r.fieldByName("recno").asString()), nullptr,
               true);
    arq_->Debitos(OrdemRecPag);
    DbgRecPag->setFocus();
}

// The entry opens in the accounts screen; the band is read again afterwards.
void TEstoqueSaida::BtRecPagEditarClick()
{
    Dataset& r = arq_->RecPag;
    if (!r.active() || r.isEmpty())
        return;
    PedidoDocumento pedido;
    pedido.registro = r.fieldByName("recno").asString();
    pedido.formulario = this;
    // The entry's screen takes the desk; it brings this one back maximised when it is destroyed.
    showMinimized();
    if (!AbrirDocumentoRegistrado(QStringLiteral("Financeiro"), pedido)) {
        showMaximized();
        FuncaoIndisponivel("Financeiro");
    }
    arq_->Debitos(OrdemRecPag);
}

// Entering an edit paints it light yellow. The totals' edits belong to the document: there
// "Excluir" acts on the document, and an item being typed is stored first rather than lost.
void TEstoqueSaida::CorEntrada(QWidget* campo)
{
    PintarFundo(campo, ::CorEntrada);
    if (campo != DbDescontoTotal && campo != DbFrete && campo != DbIcmsFrete && campo != DbAcrescimo &&
        campo != DbImportacao)
        return;
    Dataset& itens = arq_->Detalhe();
    try {
        if (itens.active() && itens.state() != Dataset::State::Browse)
            itens.post();
    } catch (const SilentAbort&) {
        return; // refused and told: the item stays as typed
    }
    EntrarGrade(1);
}

// Leaving an edit: silver when it cannot be typed into, the window's colour otherwise.
void TEstoqueSaida::CorSaida(QWidget* campo)
{
    auto* edicao = qobject_cast<QLineEdit*>(campo);
    PintarFundo(campo, edicao && edicao->isReadOnly() ? CorSaidaLeitura : palette().color(QPalette::Base));
}

// The typed fields of the filter and freight panels, which take the form's keys.
QList<QWidget*> TEstoqueSaida::CamposDosPaineis() const
{
    QList<QWidget*> campos;
    for (QFrame* painel : std::initializer_list<QFrame*>{PnFiltro, PnFrete})
        for (QWidget* w : painel->findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) &&
                w != PnFrete->HistoricoFrete && !qobject_cast<QComboBox*>(w->parentWidget()))
                campos << w;
    return campos;
}

void TEstoqueSaida::closeEvent(QCloseEvent* evento)
{
    QWidget::closeEvent(evento);
    if (!evento->isAccepted() || !JanelaRetornoEstoque)
        return;
    const QPointer<QWidget> janela = JanelaRetornoEstoque;
    JanelaRetornoEstoque = nullptr;
    FormAberto(janela, wsMaximized, 1);
}

bool TEstoqueSaida::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool soAtalhos = alvo == CbTipo || alvo == QtConsignacaoDevolvida || alvo == VlConsignacaoTotal;
        if (AtalhoDawn(alvo, tecla) || (!soAtalhos && AtalhoPress(alvo, tecla)))
            return true;
    }
    if ((evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseMove ||
         evento->type() == QEvent::MouseButtonRelease) &&
        ArrastarPainel(alvo, evento))
        return true;
    // Entering a grid makes the toolbar act on it: the documents, or the items of the one shown.
    if (evento->type() == QEvent::FocusIn && (alvo == DbgVenda || alvo == DbgVendaDetalhe))
        EntrarGrade(alvo == DbgVendaDetalhe ? 2 : 1);
    const bool campoTotais = alvo == DbDescontoTotal || alvo == EdDescontoPercentual || alvo == DbFrete ||
                             alvo == DbChaveAcesso || alvo == DbIcmsFrete || alvo == DbAcrescimo ||
                             alvo == DbImportacao;
    if (evento->type() == QEvent::FocusIn && campoTotais)
        CorEntrada(static_cast<QWidget*>(alvo));
    else if (evento->type() == QEvent::FocusOut && campoTotais)
        CorSaida(static_cast<QWidget*>(alvo));
    if (alvo == DbgRecPag && evento->type() == QEvent::FocusIn) {
        ApagaPanel();
        excluirAntesDaBanda_ = BtExcluir->isEnabled();
        BtExcluir->setEnabled(false);
    } else if (alvo == DbgRecPag && evento->type() == QEvent::FocusOut) {
        BtExcluir->setEnabled(excluirAntesDaBanda_);
    }
    return QWidget::eventFilter(alvo, evento);
}
