/*
 * Builds three windows of the cash desk: a panel of session details with price type and company,
 * the ABCFarma price import, and the editor of retained prescriptions. The panel writes its two
 * choices straight into the current sale from TCaixaDb::atual(), and refuses to change either once
 * the sale has items. The import window only gathers options and passes them with a text file to
 * ImportarArquivoFarmacia. In the prescription window the buttons, the F3 lookups and the grid
 * work on one dataset, receitas_, whose hooks check, normalise and log a row when it is posted.
 * Code that writes a field first puts the row in edit, and the grid model is reloaded after the
 * dataset changes.
 */
#include "checkout/ui/telas_farmacia.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/importacao_farmacia.h"
#include "checkout/receita_retida.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/customer_helpers.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/window_helpers.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Reads the company names for the import window's choice. A failed query is swallowed and gives an
// empty list, so the window still opens; a null description becomes an empty entry.
QStringList EmpresasFarmacia()
{
    QStringList empresas;
    try {
        for (const auto& linha :
             ConexaoCaixaRede()->query("select descricao from empresa order by descricao").rows)
            empresas << linha.at(0).value_or(QString());
    } catch (const SqlError&) {
    }
    return empresas;
}

// The prescriptions' grid: black on white, the columns the clerk cannot type into on light grey,
// so the kind of use (always for humans) reads as fixed, and the prescription date centred.
class ModeloReceitaRetida : public ModeloGradeEditavel
{
public:
    using ModeloGradeEditavel::ModeloGradeEditavel;
    // Answers the colour and alignment roles itself and leaves the others to the base model.
    // Columns are recognised by field name through ColunasReceitaRetida(), so that list must keep
    // the order given to setColumns; value() yields an empty name outside the list, which matches
    // no field.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::ForegroundRole && index.isValid())
            return QColor(Qt::black);
        if (role == Qt::TextAlignmentRole && ColunasReceitaRetida().value(index.column()) == "dataprescricao")
            return QVariant(Qt::AlignCenter);
        if (role == Qt::BackgroundRole && index.isValid()) {
            const QString campo = ColunasReceitaRetida().value(index.column());
            // The grey follows somenteLeitura, the list the window fills, so making another column
            // read-only there colours it here too.
            return somenteLeitura.contains(campo) ? QColor(0xC8, 0xC8, 0xC8) : QColor(Qt::white);
        }
        return ModeloGradeEditavel::data(index, role);
    }
};

// Gives the label of one price type: the name set in the configuration, or the currency symbol
// followed by the default. The defaults carry a leading space for that joining: with
// "NomePrecoVenda" blank the label is the symbol plus " Venda". A configured name is used alone,
// without the symbol.
QString NomePrecoFarmacia(const char* coluna, const QString& padrao)
{
    const QString nome = Settings().text(coluna).trimmed();
    return nome.isEmpty() ? SimboloMoeda + padrao : nome;
}
} // namespace

// --- Informações do sistema ---------------------------------------------------------------

TGeralInfoSistema::TGeralInfoSistema(QWidget* parent) : QDialog(parent)
{
    setObjectName("GeralInfoSistema");
    setWindowTitle("Informações do sistema");
    // A small panel without a frame over the screen that opened it, which waits for it.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    // The mouse over the window restarts the messenger's exit countdown.
    ReiniciarMensageiroAoMover(this);
    // The dialog destroys itself when closed, so whoever opened it must not use a plain pointer to
    // it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout(this);
    auto valor = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        return l;
    };
    // Null when no cash desk is open. The seller and customer labels then stay blank, and the
    // company choice works on EmpresaPadrao instead of on a sale.
    TCaixaDb* caixa = TCaixaDb::atual();
    auto* modulo = valor("NomeModulo");
    modulo->setText(" " + EstadoVariaveis().NomeModulo);
    auto* versao = valor("VersaoSistema");
    versao->setText(VersaoSistema);
    auto* usuario = valor("NomeUsuario");
    usuario->setText(" " + NomeUsuario);
    NomeVendedor = valor("NomeVendedor");
    NomeCliente = valor("NomeCliente");
    if (caixa) {
        NomeVendedor->setText(" " + caixa->venda.vendedor);
        NomeCliente->setText(" " + caixa->venda.cliente);
    }
    NumeroCaixa = valor("NumeroCaixa");
    NumeroCaixa->setText(CodigoMaquina);
    VersaoMySql = valor("VersaoMySql");
    IpCliente = valor("IpCliente");
    IpServidor = valor("IpServidor");
    LbIpServidor = new QLabel("Ip servidor", this);
    LbIpServidor->setObjectName("LbIpServidor");
    Horario = valor("Horario");
    form->addRow("Nome do módulo", modulo);
    form->addRow("Versão", versao);
    form->addRow("Usuário / Operador", usuario);
    form->addRow("Vendedor", NomeVendedor);
    form->addRow("Cliente", NomeCliente);
    form->addRow("Caixa", NumeroCaixa);
    form->addRow("Versão MySql", VersaoMySql);
    form->addRow("Ip cliente", IpCliente);
    form->addRow(LbIpServidor, IpServidor);
    form->addRow("Data e Hora", Horario);
    CbTipoPreco = new QComboBox(this);
    CbTipoPreco->setObjectName("CbTipoPreco");
    CbTipoPreco->addItems({"Todos", NomePrecoFarmacia("NomePrecoVenda", " Venda"),
                           NomePrecoFarmacia("NomePrecoPromocao", " Promoção"),
                           NomePrecoFarmacia("NomePrecoRevenda", " Revenda"),
                           NomePrecoFarmacia("NomePrecoPromocaoRevenda", " Promoção Revenda")});
    form->addRow("&Usar " + SimboloMoeda + " tipo de preço", CbTipoPreco);
    CbEmpresa = new QComboBox(this);
    CbEmpresa->setObjectName("CbEmpresa");
    // The companies this user may work in, as the login listed them for this machine.
    try {
        for (const auto& linha :
             ConexaoCaixaTmp()
                 ->query("select descricao from " + TabelaEmpresasVisiveis() + " order by descricao")
                 .rows)
            CbEmpresa->addItem(linha.at(0).value_or(QString()));
    } catch (const SqlError&) {
    }
    CbEmpresa->setCurrentText(caixa ? caixa->venda.empresa : EmpresaPadrao);
    form->addRow("Empresa", CbEmpresa);
    auto* sair = new QPushButton("Esc", this);
    sair->setObjectName("BtInfoSaida");
    sair->setToolTip("Saída");
    sair->setAutoDefault(false);
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    form->addRow(sair);

    // The price type: the sale's, else the customer's price list, else the machine's setting.
    int indice = 0;
    // Set when the type comes from the sale, the customer or the settings. The list is then shown
    // but disabled, so the operator picks a type only when none of the three gave one.
    bool travado = false;
    // An empty or non-numeric type reads as 0 through toInt() and so counts as not chosen. The
    // customer is consulted only in that case; a type already in the sale wins.
    if (caixa && caixa->venda.tipoPreco.toInt() <= 0 && !caixa->venda.cliente.trimmed().isEmpty()) {
        // Must run before PrecoClienteAtual is read: the customer's price list is taken from that
        // global, not from a return value.
        FormaPagamentoCliente(caixa->venda.cliente);
        if (PrecoClienteAtual.toInt() > 0)
            caixa->venda.tipoPreco = PrecoClienteAtual;
    }
    if (caixa && caixa->venda.tipoPreco.toInt() > 0) {
        // The clamp keeps the index inside the five entries: a stored "7" selects index 4, and the
        // sale is then rewritten with "4" further down.
        indice = std::clamp(caixa->venda.tipoPreco.toInt(), 0, 4);
        travado = true;
    } else {
        const QString aplicar = Settings().text("TipoPrecoAplicar");
        // The loop does not stop at a match, so the lowest digit present wins. With "35" the '5'
        // sets index 4, then the '3' replaces it with 2; with "2345" the result is 1. A text with
        // none of these digits leaves index 0 and the list enabled.
        for (const auto& [digito, i] :
             {std::pair{'5', 4}, std::pair{'4', 3}, std::pair{'3', 2}, std::pair{'2', 1}})
            if (aplicar.contains(QLatin1Char(digito))) {
                indice = i;
                travado = true;
            }
    }
    CbTipoPreco->setCurrentIndex(indice);
    CbTipoPreco->setEnabled(!travado);
    indiceAnterior_ = indice;
    // Merely opening the panel therefore gives the sale the type found in the settings. Index 0
    // writes nothing, so the sale stays as it was.
    if (caixa && indice > 0)
        caixa->venda.tipoPreco = QString::number(indice);
    // Connected only after the initial selection, so filling the list does not run the handler as
    // if the operator had made a choice.
    connect(CbTipoPreco, &QComboBox::currentIndexChanged, this, [this](int i) { CbTipoPrecoChange(i); });
    // The company chosen is the one worked in: the open sale's at a sale screen, the login's
    // otherwise.
    empresaAnterior_ = CbEmpresa->currentText();
    connect(CbEmpresa, &QComboBox::currentTextChanged, this,
            [this](const QString& empresa) { CbEmpresaChange(empresa); });
}

// Applies a company picked in the list, or puts the former one back when the sale already has
// items. empresaAnterior_ holds the last accepted value and is moved only on acceptance, which is
// what makes the return possible.
void TGeralInfoSistema::CbEmpresaChange(const QString& empresa)
{
    TCaixaDb* caixa = TCaixaDb::atual();
    // The items of a sale begun are the company's they were sold in: another company would post
    // them, their stock and their fiscal receipt under its name. The cash desk's own change of
    // company (Alt+E) refuses it the same way.
    if (caixa && caixa->BalcaoMaq.active() && !caixa->BalcaoMaq.isEmpty() && empresa != empresaAnterior_) {
        {
            // Without the blocker, restoring the text would call this handler again. The inner
            // braces end the blocking before the message opens, so the list emits its signals
            // again from there on.
            const QSignalBlocker bloqueio(CbEmpresa);
            CbEmpresa->setCurrentText(empresaAnterior_);
        }
        MostrarMensagem(ComUsuario(", não é possível alterar a empresa após iniciada a venda !!!"), "Alerta",
                        "ERRO", {.cor = Vermelho});
        CbEmpresa->setFocus();
        return;
    }
    // From here the change is accepted. With a cash desk open only its sale changes company;
    // without one, the global default of the session does.
    empresaAnterior_ = empresa;
    if (caixa)
        caixa->venda.empresa = empresa;
    else
        EmpresaPadrao = empresa;
}

// Fills the labels that depend on the server and then shows the panel; the constructor leaves them
// blank, so the panel should be opened through this method. The time is the server's, read once
// per call, and does not advance while the panel is open.
void TGeralInfoSistema::MostrarInfo()
{
    try {
        // The three queries share one try block: when one fails, its label and the later ones keep
        // their former text, and the panel is still shown. A "-beta" mark is removed from the
        // version text.
        VersaoMySql->setText(ValorCaixa("select version()", ConexaoCaixaRede()).remove("-beta"));
        // This machine as the server sees it; the server as the connection settings name it.
        IpCliente->setText(
            ValorCaixa("select substring_index(host,':',1) from information_schema.processlist "
                       "where id=connection_id()",
                       ConexaoCaixaRede()));
        Horario->setText(" " +
                         ValorCaixa("select date_format(now(),'%d/%m/%Y %H:%i:%s')", ConexaoCaixaRede()));
    } catch (const SqlError&) {
    }
    const QString servidor = ConexaoCaixaRede()->hostForDisplay().trimmed();
    IpServidor->setText(servidor);
    // The caption and the value are hidden together when the connection has no host to show, so no
    // caption is left without a value.
    IpServidor->setVisible(!servidor.isEmpty());
    LbIpServidor->setVisible(!servidor.isEmpty());
    show();
    raise();
}

// Swallows both Enter keys, which QDialog would otherwise use to press a default button. The other
// keys keep their usual effect, including Esc, which closes the dialog.
void TGeralInfoSistema::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(evento);
}

// Stores the chosen price type in the sale, under the same rule as the company: no change once
// there are items, as they were entered under the earlier type. indiceAnterior_ is the last
// accepted index, and the one restored on refusal.
void TGeralInfoSistema::CbTipoPrecoChange(int indice)
{
    TCaixaDb* caixa = TCaixaDb::atual();
    if (caixa && caixa->BalcaoMaq.active() && !caixa->BalcaoMaq.isEmpty() && indice != indiceAnterior_) {
        // Keeps the restored index from calling this handler again; it lasts until the method
        // returns, so also while the message is open.
        const QSignalBlocker bloqueio(CbTipoPreco);
        CbTipoPreco->setCurrentIndex(indiceAnterior_);
        MostrarMensagem(
            ComUsuario(
                ", não é possível alterar o tipo de preço uma vez já iniciada a venda de produtos !!!"),
            "Atenção", "OK", {.cor = Vermelho});
        CbTipoPreco->setFocus();
        return;
    }
    indiceAnterior_ = indice;
    // Index 3 is stored as "3", while index 0 is stored as an empty text, which the constructor
    // reads as 0 and treats as no choice.
    if (caixa)
        caixa->venda.tipoPreco = indice > 0 ? QString::number(indice) : QString();
}

// --- Importação ABCFarma ---------------------------------------------------------------------

TRelImportFarmacia::TRelImportFarmacia(QWidget* parent) : QDialog(parent)
{
    setObjectName("RelImportFarmacia");
    setWindowTitle("Importção dados ABCFarma");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CbEmpresaTxt = new QComboBox(this);
    CbEmpresaTxt->setObjectName("CbEmpresaTxt");
    // The empty first entry means no company is preselected; BtnSigaClick refuses to go on while
    // it is the current one.
    CbEmpresaTxt->addItem(QString());
    CbEmpresaTxt->addItems(EmpresasFarmacia());
    form->addRow("Empresa", CbEmpresaTxt);
    raiz->addLayout(form);
    auto* aliquotas = new QHBoxLayout;
    RbFarmaAliq12 = new QRadioButton("Aliquota 12%", this);
    RbFarmaAliq17 = new QRadioButton("Aliquota 17%", this);
    RbFarmaAliq18 = new QRadioButton("Aliquota 18%", this);
    RbFarmaAliq19 = new QRadioButton("Aliquota 19%", this);
    RbFarmaAliq19->setChecked(true);
    for (QRadioButton* r : {RbFarmaAliq12, RbFarmaAliq17, RbFarmaAliq18, RbFarmaAliq19})
        aliquotas->addWidget(r);
    raiz->addLayout(aliquotas);
    CkbCustoFarma = new QCheckBox("Atualizar preço custo", this);
    raiz->addWidget(CkbCustoFarma);
    Progresso = new QProgressBar(this);
    Progresso->hide();
    raiz->addWidget(Progresso);
    auto* botoes = new QHBoxLayout;
    BtnSiga = new QPushButton("&Siga", this);
    BtnSiga->setObjectName("BtnSiga");
    auto* sair = new QPushButton("Esc", this);
    sair->setObjectName("BtSair");
    botoes->addWidget(BtnSiga);
    botoes->addWidget(sair);
    raiz->addLayout(botoes);
    connect(BtnSiga, &QPushButton::clicked, this, [this] { BtnSigaClick(); });
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
}

// Runs one import from start to end: company, file, options, then the import itself and its
// outcome. A missing company or a cancelled file choice ends it before anything is read or
// changed.
void TRelImportFarmacia::BtnSigaClick()
{
    const QString empresa = CbEmpresaTxt->currentText().trimmed();
    if (empresa.isEmpty()) {
        MostrarMensagem(NomeUsuario + " , informe o nome da empresa, a ser analisada!", "Atenção", "OK",
                        {.cor = Vermelho});
        CbEmpresaTxt->setFocus();
        return;
    }
    const QString arquivo =
        ChooseOpenFile(this, "Selecione o TXT a importar", PastaSistema, "Arquivos txt (*.txt)");
    if (arquivo.isEmpty())
        return;
    OpcoesImportacaoFarmacia opcoes;
    opcoes.empresa = empresa;
    // The radio buttons share one parent, so Qt keeps them exclusive and one stays checked; 12 is
    // what remains when the other three are not.
    opcoes.aliquota = RbFarmaAliq19->isChecked()   ? 19
                      : RbFarmaAliq18->isChecked() ? 18
                      : RbFarmaAliq17->isChecked() ? 17
                                                   : 12;
    opcoes.atualizarCusto = CkbCustoFarma->isChecked();
    opcoes.progresso = [this](int linha, int total) {
        Progresso->setMaximum(total);
        Progresso->setValue(linha);
    };
    // Disabled while the import runs, so a second one cannot be started by this button; it is
    // enabled again whether the result is ok or an error.
    BtnSiga->setEnabled(false);
    Progresso->show();
    const ResultadoImportacaoFarmacia r = ImportarArquivoFarmacia(arquivo, opcoes);
    Progresso->hide();
    Progresso->setValue(0);
    BtnSiga->setEnabled(true);
    if (r.ok)
        MostrarMensagem("Processo realizado com sucesso!", "Sucesso", "OK", {.cor = Verde});
    else
        MostrarMensagem(NomeUsuario + " ,erro no momento de importar dados verifique a mensagem: " + r.erro,
                        "Atenção", "OK", {.cor = Vermelho});
}

// --- Receita retida --------------------------------------------------------------------------

TZefraReceitaRetida::TZefraReceitaRetida(QWidget* parent)
    : QWidget(parent), receitas_(std::make_unique<Dataset>(ConexaoCaixaRede(), "ZefraReceita"))
{
    setObjectName("ZefraReceitaRetida");
    setWindowTitle("Receita retida");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel("Dados do Receituário retido", this);
    raiz->addWidget(titulo);
    auto* barra = new QHBoxLayout;
    // Creates a button, connects it and puts it in a layout. The button starts as a child of the
    // window, but Qt moves it under the widget that owns the layout, so the buttons of the filter
    // and type panels show and hide with their panel.
    const auto botao = [this](QBoxLayout* onde, const char* nome, const QString& legenda, const QString& dica,
                              std::function<void()> acao) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        connect(b, &QPushButton::clicked, this, std::move(acao));
        onde->addWidget(b);
        return b;
    };
    botao(barra, "BtSalvar", "&Gravar", "Salvar dados", [this] { BtSalvarClick(); });
    botao(barra, "BtSair", "E&sc", "Sair", [this] { close(); });
    botao(barra, "BtIncluir", "&Incluir", "Incluir novo registro", [this] { BtIncluirClick(); });
    botao(barra, "BtCancelar", "&Calcelar", "Cancelar inclusão", [this] { BtCancelarClick(); });
    botao(barra, "BtExcluir", "&Excluir", "Excluir registro", [this] { BtExcluirClick(); });
    botao(barra, "BtFiltro", "&Filtro", "Filtrar registros", [this] { BtFiltroClick(); });
    barra->addStretch();
    raiz->addLayout(barra);

    PnFiltro = new QWidget(this);
    PnFiltro->setObjectName("PnFiltro");
    auto* filtro = new QHBoxLayout(PnFiltro);
    filtro->addWidget(new QLabel("Filtro", PnFiltro));
    filtro->addWidget(new QLabel(" Número", PnFiltro));
    EdtPesqNumero = new QLineEdit(PnFiltro);
    EdtPesqNumero->setObjectName("EdtPesqNumero");
    filtro->addWidget(EdtPesqNumero);
    filtro->addWidget(new QLabel(" Data Prescrição", PnFiltro));
    DataPesquisa = new QLineEdit(PnFiltro);
    DataPesquisa->setObjectName("DataPesquisa");
    DataPesquisa->setInputMask("99/99/9999");
    filtro->addWidget(DataPesquisa);
    botao(filtro, "btAtivarFiltro", "Filtrar", {}, [this] { btAtivarFiltroClick(); });
    botao(filtro, "BtAnulaFiltro", "Anula", {}, [this] { BtAnulaFiltroClick(); });
    // Leaves the panel without touching the query, so the rows listed stay the same.
    botao(filtro, "BtSaiFiltro", "Esc", {}, [this] {
        DbgitemReceita->setFocus();
        selecionarColuna(1);
        PnFiltro->hide();
    });
    PnFiltro->hide();
    raiz->addWidget(PnFiltro);

    PnTipoReceita = new QWidget(this);
    PnTipoReceita->setObjectName("PnTipoReceita");
    auto* tipos = new QVBoxLayout(PnTipoReceita);
    tipos->addWidget(new QLabel("Tipos de Receita", PnTipoReceita));
    TipoReceita = new QListWidget(PnTipoReceita);
    TipoReceita->setObjectName("TipoReceita");
    TipoReceita->addItems(TiposReceita());
    // The list's key presses pass through this window's eventFilter, where Enter accepts the
    // selected type just as the button does.
    TipoReceita->installEventFilter(this);
    tipos->addWidget(TipoReceita);
    auto* botoesTipo = new QHBoxLayout;
    botao(botoesTipo, "BtAceitarTipoReceita", "Aceitar", {}, [this] { BtAceitarTipoReceitaClick(); });
    botao(botoesTipo, "BtSairTipoReceita", "Esc", {}, [this] {
        PnTipoReceita->hide();
        DbgitemReceita->setFocus();
        selecionarColuna(5);
    });
    tipos->addLayout(botoesTipo);
    PnTipoReceita->hide();
    raiz->addWidget(PnTipoReceita);

    DbgitemReceita = new QTableView(this);
    DbgitemReceita->setObjectName("DbgitemReceita");
    DbgitemReceita->installEventFilter(this);
    raiz->addWidget(DbgitemReceita, 1);
    Status = new QStatusBar(this);
    Status->setObjectName("StatusBar");
    raiz->addWidget(Status);

    // A new row goes in above the others, and is always for human use.
    receitas_->beforeInsert = [](Dataset& d) { d.first(); };
    // Every new row gets its kind of use here, since the column is read-only in the grid and the
    // operator cannot fill it.
    receitas_->afterInsert = [](Dataset& d) { d.fieldByName("tipouso").setRaw(QStringLiteral("HUMANO")); };
    // Runs inside each post(), before the row is written; it can stop the write by throwing.
    receitas_->beforePost = [this](Dataset& d) { ZefraReceitaBeforePost(d); };
    receitas_->afterPost = [this](Dataset&) { Status->showMessage("Gravado"); };
    receitas_->afterCancel = [this](Dataset&) { Status->clearMessage(); };
    // A change is written by its changed fields, with the log line of each, and then the row: one
    // unit, so a refused write leaves neither half.
    receitas_->unitOfWork = true;
    // Opens with the fifty highest numbers only. Filtrar replaces this statement with one that has
    // no limit.
    receitas_->setSql("select * from zefrareceita order by numero desc limit 0,50");
    receitas_->open();
    modelo_ = new ModeloReceitaRetida(*receitas_, this);
    // What is typed stays pending in the row until "Gravar" posts it, so the checks run over the
    // whole prescription and not after each cell.
    modelo_->postarAoDigitar = false;
    modelo_->somenteLeitura = {"tipouso"};
    modelo_->setColumns(ColunasReceitaRetida(), TitulosReceitaRetida());
    const auto lista = [](const QStringList& itens) {
        EditorColuna e;
        e.lista = itens;
        return e;
    };
    modelo_->definirEditor("unidadeidade", lista({"Anos", "Meses"}));
    modelo_->definirEditor("sexo", lista({"Masculino", "Feminino"}));
    EditorColuna tipo;
    tipo.comprimento = 55;
    modelo_->definirEditor("tiporeceita", tipo);
    DbgitemReceita->setModel(modelo_);
    // The cell being typed into stands out in yellow.
    QPalette cores = DbgitemReceita->palette();
    cores.setColor(QPalette::Highlight, Qt::yellow);
    cores.setColor(QPalette::HighlightedText, Qt::black);
    DbgitemReceita->setPalette(cores);
    DbgitemReceita->setItemDelegate(new EditoresGrade(DbgitemReceita));
    // Must come after setModel, which gives the view a new selection model. currentRow(), used
    // when selecting a column and when deleting, depends on this link.
    modelo_->followSelection(DbgitemReceita->selectionModel());
}

TZefraReceitaRetida::~TZefraReceitaRetida() = default;

// Checks the row and prepares it for writing. A refusal selects the column at fault, tells the
// user and throws SilentAbort, so post() writes nothing and BtSalvarClick keeps the row open. An
// accepted row has its text normalised and, when it is a change, its altered fields recorded.
void TZefraReceitaRetida::ZefraReceitaBeforePost(Dataset& d)
{
    const RecusaReceita recusa = ConferirReceitaRetida(
        [&d](const QString& nome) {
            // A field the dataset does not have is handed to the check as empty text instead of
            // raising an error.
            const Field* f = d.findField(nome);
            return f ? f->asString() : QString();
        },
        ConexaoCaixaRede());
    if (recusa.recusada()) {
        // A negative column marks a refusal that belongs to no single cell; the selection then
        // stays where it was.
        if (recusa.coluna >= 0)
            selecionarColuna(recusa.coluna);
        MostrarMensagem(NomeUsuario + recusa.texto, recusa.titulo, "OK", {.cor = Amarelo});
        DbgitemReceita->setFocus();
        throw SilentAbort();
    }
    // Done before GravarAlteracoes, so the logged values are the upper-case ones that the row will
    // hold.
    for (const QString& nome : ColunasMaiusculasReceita())
        d.fieldByName(nome).setAsString(d.fieldByName(nome).asString().toUpper());
    // Only an edited row has a stored record, found by recno, to compare and log against; an
    // inserted row skips this step.
    if (d.state() == Dataset::State::Edit)
        GravarAlteracoes(d, "zefrareceita", d.fieldByName("recno").asString());
}

// Moves the cursor to a column of the current row. With no current row currentRow() is negative,
// and the first row is taken instead.
void TZefraReceitaRetida::selecionarColuna(int coluna)
{
    const int linha = std::max(modelo_->currentRow(), 0);
    DbgitemReceita->setCurrentIndex(modelo_->index(linha, coluna));
}

// Column of the cursor, or 0 when the grid has no current cell, as with an empty list.
int TZefraReceitaRetida::colunaAtual() const
{
    return DbgitemReceita->currentIndex().isValid() ? DbgitemReceita->currentIndex().column() : 0;
}

// The panel is shown before the focus is given, because a hidden widget cannot take the keyboard.
void TZefraReceitaRetida::mostrarPainel(QWidget* painel, QWidget* foco)
{
    painel->show();
    painel->raise();
    foco->setFocus();
}

// Makes sure there is a row that accepts writes; callers use it before setting a field. A row
// already being edited or inserted is left alone, so pending values survive and repeated calls do
// no harm.
void TZefraReceitaRetida::editarLinha()
{
    if (receitas_->state() != Dataset::State::Browse)
        return;
    if (!receitas_->isEmpty()) {
        receitas_->edit();
        return;
    }
    // An empty list has no row to edit: the lookup fills a new one.
    receitas_->append();
    modelo_->reload();
    Status->showMessage("Inclusão");
}

// Handles F3 on the given column: the prescription type opens its own panel, and the columns in
// the table below open a lookup window. Returns true when the column has one of these, even if
// nothing was picked, and false otherwise, so that eventFilter lets the key through.
bool TZefraReceitaRetida::pesquisarF3(int coluna)
{
    struct Consulta
    {
        // Each entry ties a grid field to its lookup: the table and connection to read, the key
        // column that is shown and returned, up to two extra columns, the window title and a fixed
        // condition. An empty extra means no such column.
        const char* campo;
        QString tabela;
        const char* conexao;
        const char* chave;
        const char* extra1;
        const char* extra2;
        const char* titulo;
        const char* condicao;
    };
    // A new lookup column needs only a line here, with its field name spelled as in
    // ColunasReceitaRetida(). "numero" searches only the sales of type 1.
    const Consulta consultas[] = {
        {"numero", "Venda", "rede", "Numero", "Empresa", "Cliente", "Vendas Consignadas", "where Tipo='1'"},
        {"empresa", TabelaEmpresasVisiveis(), "tmp", "Descricao", "", "", "Empresas do Grupo", ""},
        {"orgaoexpedidor", "orgaoexpedidor", "rede", "sigla", "Descricao", "", "Orgão Expedidor documento",
         ""},
        {"documento", "documentoidentificacao", "rede", "Descricao", "codigo", "", "Documento Comprador", ""},
    };
    const QString campo = ColunasReceitaRetida().value(coluna);
    if (campo == "tiporeceita") {
        // The panel only opens here; the value is written later by BtAceitarTipoReceitaClick.
        editarLinha();
        mostrarPainel(PnTipoReceita, TipoReceita);
        TipoReceita->setCurrentRow(0);
        return true;
    }
    for (const Consulta& c : consultas) {
        if (campo != QLatin1String(c.campo))
            continue;
        // Called before the lookup, so the row is in edit even when the user leaves without
        // choosing; an empty list gains a new row in the same way.
        editarLinha();
        QString escolha;
        try {
            // The two conditional sizes test for an empty name: "numero" passes 150 and 150,
            // "documento" 150 and 0, "empresa" 0 and 0.
            escolha = AbrirAjudaF3(c.tabela, c.conexao, c.chave, c.extra1, c.extra2, c.titulo, 150,
                                   *c.extra1 ? 150 : 0, *c.extra2 ? 150 : 0, 300, {}, c.chave, c.condicao,
                                   DbgitemReceita, {}, true, {}, {});
        } catch (const SqlError&) {
            // A lookup table this installation lacks leaves the cell as it was.
        }
        // An empty choice, from a cancelled or failed lookup, must not erase what the cell already
        // holds.
        if (!escolha.isEmpty())
            receitas_->fieldByName(campo).setAsString(escolha);
        modelo_->reload();
        // Goes on to the next column so the user can keep filling the row, but not past the last:
        // with ten columns, column 4 leads to 5 and column 9 stays at 9.
        selecionarColuna(std::min(coluna + 1, int(ColunasReceitaRetida().size()) - 1));
        DbgitemReceita->setFocus();
        return true;
    }
    return false;
}

// Takes the keys of the grid and of the type list before those widgets see them. Returning true
// consumes a key; what is not handled here goes on to the widget.
bool TZefraReceitaRetida::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(alvo, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (alvo == TipoReceita) {
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && TipoReceita->currentItem()) {
            BtAceitarTipoReceitaClick();
            return true;
        }
        return QWidget::eventFilter(alvo, evento);
    }
    if (alvo != DbgitemReceita)
        return QWidget::eventFilter(alvo, evento);
    // Rows come and go by the buttons only.
    if (tecla->key() == Qt::Key_Insert || tecla->key() == Qt::Key_Control ||
        (tecla->modifiers() & Qt::ControlModifier))
        return true;
    // On a column without a lookup the result is false, and the grid receives F3 as usual.
    if (tecla->key() == Qt::Key_F3)
        return pesquisarF3(colunaAtual());
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // Enter walks the first columns of the prescription, from the sale to the council.
        const int coluna = colunaAtual();
        // From column 3 the cursor goes to 4 and from 7 to 8; from 8 or beyond it returns to 1, so
        // column 0 is not visited again in the cycle.
        selecionarColuna(coluna > 7 ? 1 : coluna + 1);
        return true;
    }
    return QWidget::eventFilter(alvo, evento);
}

// Rebuilds the query from the conditions given and reopens the list. The number matches by its
// beginning, so "12" finds 12, 120 and 1234; the date keeps prescriptions from that day on. An
// empty number or an invalid date adds no condition.
void TZefraReceitaRetida::Filtrar(const QString& numero, const QDate& desde)
{
    QString condicao;
    if (!numero.trimmed().isEmpty())
        condicao = " where numero like " + ColocarAspas(numero.trimmed() + "%");
    // The date opens the where clause when it is alone and joins with "and" when a number came
    // first.
    if (desde.isValid())
        condicao += (condicao.isEmpty() ? " where" : " and") + QString(" dataprescricao>=") +
                    ColocarAspas(desde.toString("yyyy-MM-dd"));
    receitas_->close();
    receitas_->setSql("select * from zefrareceita" + condicao + " order by numero desc");
    receitas_->open();
    if (modelo_)
        modelo_->reload();
}

void TZefraReceitaRetida::BtFiltroClick()
{
    mostrarPainel(PnFiltro, EdtPesqNumero);
}

void TZefraReceitaRetida::btAtivarFiltroClick()
{
    const QString data = DataPesquisa->text();
    QDate desde;
    // With a mask, QLineEdit returns an untouched field as "//" because blanks are dropped, hence
    // the test for a leading slash. An incomplete date does not match the format and gives an
    // invalid QDate, which Filtrar leaves out.
    if (!data.left(1).trimmed().isEmpty() && data.left(1) != "/")
        desde = QDate::fromString(data, "dd/MM/yyyy");
    Filtrar(EdtPesqNumero->text(), desde);
    DbgitemReceita->setFocus();
    PnFiltro->hide();
}

void TZefraReceitaRetida::BtAnulaFiltroClick()
{
    // Without conditions the whole table is listed, not just the fifty rows of the opening.
    Filtrar({}, {});
    DbgitemReceita->setFocus();
    PnFiltro->hide();
}

// Writes the selected type into the row and closes the panel; with nothing selected it only
// closes. The row is normally in edit already through pesquisarF3, and editarLinha then changes
// nothing.
void TZefraReceitaRetida::BtAceitarTipoReceitaClick()
{
    if (QListWidgetItem* item = TipoReceita->currentItem()) {
        editarLinha();
        receitas_->fieldByName("tiporeceita").setAsString(item->text());
        modelo_->reload();
    }
    PnTipoReceita->hide();
    DbgitemReceita->setFocus();
    selecionarColuna(5);
}

// Starts a new row; the dataset hooks place it first and fill in its kind of use, and the reload
// makes the grid show it before the cursor is placed.
void TZefraReceitaRetida::BtIncluirClick()
{
    receitas_->append();
    modelo_->reload();
    selecionarColuna(0);
    Status->showMessage("Inclusão");
}

// Posts the pending row, if there is one, and redraws the grid. With the dataset merely browsing,
// only the redraw takes place.
void TZefraReceitaRetida::BtSalvarClick()
{
    if (receitas_->state() == Dataset::State::Edit || receitas_->state() == Dataset::State::Insert) {
        try {
            receitas_->post();
        } catch (const SilentAbort&) {
            // The row stays in edit with the column to mend selected; the user was told why.
            const int coluna = colunaAtual();
            // The column is read before the reload and selected again after it, so the cursor ends
            // on the cell ZefraReceitaBeforePost pointed out.
            modelo_->reload();
            selecionarColuna(coluna);
            return;
        }
    }
    if (modelo_)
        modelo_->reload();
}

void TZefraReceitaRetida::BtCancelarClick()
{
    receitas_->cancel();
    Status->clearMessage();
    if (modelo_)
        modelo_->reload();
}

void TZefraReceitaRetida::BtExcluirClick()
{
    if (!receitas_->active() || receitas_->isEmpty())
        return;
    // Places the dataset on the row selected in the grid, so the question and the deletion refer
    // to what the user sees. Grid rows count from 0 and records from 1: row 0 is record 1.
    if (modelo_ && modelo_->currentRow() >= 0)
        receitas_->setRecNo(modelo_->currentRow() + 1);
    // Any answer other than "SIM" leaves the prescription in place.
    if (MostrarMensagem(NomeUsuario +
                            ", tem certeza que deseja excluir a receita associada ao movimento de número[" +
                            receitas_->fieldByName("numero").asString() + "] ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return;
    // Deletes by recno, the row's own key, since the number shown in the question is the sale's
    // and is typed in the grid. The statement goes directly to the database, so the dataset has to
    // be refreshed to lose the row.
    ExecutarCaixa("delete from zefrareceita where recno=" +
                      ColocarAspas(receitas_->fieldByName("recno").asString()),
                  ConexaoCaixaRede());
    // The list as it was asked for (the latest fifty, or the filter's rows), less the one gone.
    receitas_->refresh();
    modelo_->reload();
}
