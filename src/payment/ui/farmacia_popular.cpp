#include "payment/ui/farmacia_popular.h"

#include "payment/regras_farmacia.h"

#include "checkout/consultas_caixa.h"
#include "core/config/settings.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "receipts/ui/caixa_impressao.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TformFarmacia::TformFarmacia(QWidget* parent)
    : QDialog(parent), tFarma_(std::make_unique<Dataset>(ConexaoCaixaRede()))
{
    setObjectName("formFarmacia");
    setWindowTitle("Autorizador Farmácia Popular - SUS");
    ambiente_ =
        ValorCaixa("select farmaciaambiente from empresa where descricao=" + ColocarAspas(EmpresaPadrao) +
                       " limit 0,1",
                   ConexaoCaixaRede())
            .trimmed();
    auto* l = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto botao = [this, barra](const QString& nome, const QString& dica, auto acao) {
        auto* b = new QPushButton(dica, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setAutoDefault(false);
        barra->addWidget(b);
        connect(b, &QPushButton::clicked, this, acao);
        return b;
    };
    BtSaida = botao("BtSaida", "Saída ( esc )", [this] { reject(); });
    BtEditar = botao("BtEditar", "Editar medicamento", [this] { BtAlterarClick(); });
    FiltroOff = botao("FiltroOff", "Filtro desativado  Alt + F", [this] { FiltroOffClick(); });
    btConsultar = botao("btConsultar", "Verifica status da solicitação", [this] { btConsultarClick(); });
    BtGravar = botao("BtGravar", "Gravar", [this] { BtGravarClick(); });
    btEstorno = botao("btEstorno", "Estornar medicamentos / Cancelar", [this] { btEstornoClick(); });
    btEnviaSolicitacao =
        botao("btEnviaSolicitacao", "Enviar solicitação ao SUS", [this] { btEnviaSolicitacaoClick(); });
    BtIncluir = botao("BtIncluir", "Incluir", [this] { BtIncluirClick(); });
    l->addLayout(barra);
    DbgProdEnviar = new QTableView(this);
    DbgProdEnviar->setObjectName("DbgProdEnviar");
    // The focused cell yellow, the cells not typed silver.
    DbgProdEnviar->setItemDelegate(new CoresEditoresGrade(DbgProdEnviar, Qt::white));
    DbgProdEnviar->installEventFilter(this);
    l->addWidget(DbgProdEnviar, 1);
    auto* dados = new QFormLayout;
    auto edit = [this, dados](const QString& nome, const QString& rotulo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        dados->addRow(rotulo, e);
        return e;
    };
    EdDataReceita = edit("EdDataReceita", "Data Receita");
    EdDataReceita->setInputMask("99/99/9999 99:99:99");
    EdCrm = edit("EdCrm", "CRM Médico");
    EdCrmUf = edit("EdCrmUf", "UF - CRM");
    EdQtdePrescrita = edit("EdQtdePrescrita", "Qtde Presc");
    EdQtdeSolicitada = edit("EdQtdeSolicitada", "Qtde Solicit");
    EdQtdeDevolvida = edit("EdQtdeDevolvida", "Qtde Devolvida");
    EdQtdeDevolvida->setReadOnly(true);
    EdQtdeAutorizada = edit("EdQtdeAutorizada", "Qtde Autoriz");
    EdVlPaciente = edit("EdVlPaciente", "R$ Paciente");
    EdVlSus = edit("EdVlSus", "R$ SUS");
    for (QLineEdit* e : {EdQtdeAutorizada, EdVlPaciente, EdVlSus})
        e->setReadOnly(true);
    MmMensagem = new QPlainTextEdit(this);
    MmMensagem->setObjectName("MmMensagem");
    MmMensagem->setReadOnly(true);
    dados->addRow("Mensagens", MmMensagem);
    // Enter moves on to the next box, as in the list.
    for (QLineEdit* e : {EdDataReceita, EdCrm, EdCrmUf, EdQtdePrescrita, EdQtdeSolicitada, EdQtdeDevolvida,
                         EdQtdeAutorizada, EdVlPaciente, EdVlSus})
        e->installEventFilter(this);
    l->addLayout(dados);
    PnFiltro = new QWidget(this);
    PnFiltro->setObjectName("PnFiltro");
    PnFiltro->setToolTip("Dados à localizar");
    auto* filtro = new QFormLayout(PnFiltro);
    auto campoFiltro = [this, filtro](const QString& nome, const QString& rotulo) {
        auto* e = new QLineEdit(PnFiltro);
        e->setObjectName(nome);
        filtro->addRow(rotulo, e);
        return e;
    };
    FilCodAutorizaSus = campoFiltro("FilCodAutorizaSus", "Codigo Autorização");
    filDataSolicita = campoFiltro("filDataSolicita", "Data Solicitação");
    FilCpfCliente = campoFiltro("FilCpfCliente", "CPF Cliente");
    FilCodBarra = campoFiltro("FilCodBarra", "Cod. Fornecedor");
    filDataSolicita->setInputMask("99/99/9999");
    auto* botoesFiltro = new QHBoxLayout;
    auto botaoFiltro = [this, botoesFiltro](const QString& nome, const QString& legenda, auto acao) {
        auto* b = new QPushButton(legenda, PnFiltro);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        botoesFiltro->addWidget(b);
        connect(b, &QPushButton::clicked, this, acao);
        return b;
    };
    SpeedButton1 = botaoFiltro("SpeedButton1", "Filtrar", [this] { SpeedButton1Click(); });
    SpeedButton2 = botaoFiltro("SpeedButton2", "Cancelar", [this] { SpeedButton2Click(); });
    SpeedButton3 = botaoFiltro("SpeedButton3", "Fechar", [this] { PnFiltro->hide(); });
    filtro->addRow(botoesFiltro);
    for (QLineEdit* e : {FilCodAutorizaSus, filDataSolicita, FilCpfCliente, FilCodBarra})
        e->installEventFilter(this);
    PnFiltro->hide();
    l->addWidget(PnFiltro);
    // A row typed in the list is written with its status read under its lock: a request another
    // till sent meanwhile keeps what was sent.
    tFarma_->unitOfWork = true;
    tFarma_->beforePost = [this](Dataset& ds) {
        if (ds.state() == Dataset::State::Insert) {
            CompletarLinhaIncluidaFarmacia(ds, EmpresaPadrao, codigoJunto_, statusJunto_);
            return;
        }
        const QString recusa = RecusaGradeFarmacia(StatusTravadoFarmacia(ds.fieldByName("recno").asString()));
        if (recusa.isEmpty())
            return;
        MostrarMensagem(recusa, "ERRO", "ERRO", {.cor = Vermelho});
        Abort();
    };
}

TformFarmacia::~TformFarmacia() = default;

void TformFarmacia::abrir(const QString& sql)
{
    sql_ = sql;
    DbgProdEnviar->setModel(nullptr);
    tFarma_->cancel();
    tFarma_->close();
    tFarma_->setSql(sql);
    tFarma_->open();
    auto* modelo = new ModeloGradeEditavel(*tFarma_, DbgProdEnviar);
    const QStringList colunas = {"codigosolicitafarmacia",
                                 "codigofornecedor",
                                 "datasolicitacao",
                                 "dataconfirmacao",
                                 "codigoautsus",
                                 "codigocansus",
                                 "cpfcli",
                                 "qtdeautorizada",
                                 "vlpaciente",
                                 "vlsus",
                                 "status",
                                 "ambiente"};
    modelo->setColumns(colunas, {"Cod.Solcitação", "Cod. Fornec(Barra)", "Data Solicitação", "Data Conf",
                                 "Cod. Autorização", "Cod. Cancelamento", "CPF Cliente", "Qtde Autoriz",
                                 "R$ Paciente", "R$ SUS", "Status", "Ambiente"});
    modelo->somenteLeitura = {
        "codigosolicitafarmacia", "codigofornecedor", "dataconfirmacao", "codigoautsus", "codigocansus",
        "qtdeautorizada",         "vlpaciente",       "vlsus",           "status",       "ambiente"};
    EditorColuna cpf;
    cpf.comprimento = 11;
    modelo->definirEditor("cpfcli", cpf);
    modelo->postarAoDigitar = false;
    modelo->antesEditar = [](Dataset& ds) {
        const QString recusa = RecusaGradeFarmacia(ds.fieldByName("status").asString());
        if (recusa.isEmpty())
            return true;
        MostrarMensagem(recusa, "ERRO", "ERRO", {.cor = Vermelho});
        return false;
    };
    modelo->aoCancelar = [this](Dataset& ds) {
        ds.cancel();
        mostrarAtual();
    };
    DbgProdEnviar->setModel(modelo);
    modelo->followSelection(DbgProdEnviar->selectionModel());
    for (const char* valor : {"qtdeautorizada", "vlpaciente", "vlsus", "ambiente"})
        DbgProdEnviar->setColumnHidden(int(colunas.indexOf(valor)), valoresOcultos_);
    connect(DbgProdEnviar->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mostrarAtual(); });
    if (!tFarma_->isEmpty())
        DbgProdEnviar->setCurrentIndex(modelo->index(0, 0));
    mostrarAtual();
}

bool TformFarmacia::gravarLista()
{
    if (tFarma_->state() != Dataset::State::Edit && tFarma_->state() != Dataset::State::Insert)
        return true;
    try {
        tFarma_->post();
    } catch (const SilentAbort&) {
        tFarma_->cancel();
        mostrarAtual();
        return false;
    }
    return true;
}

void TformFarmacia::EnterLista()
{
    const QModelIndex i = DbgProdEnviar->currentIndex();
    if (!i.isValid())
        return;
    const int colunas = DbgProdEnviar->model()->columnCount();
    if (i.column() < colunas - 2) {
        DbgProdEnviar->setCurrentIndex(DbgProdEnviar->model()->index(i.row(), i.column() + 1));
        return;
    }
    if (gravarLista())
        EdDataReceita->setFocus();
}

bool TformFarmacia::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == DbgProdEnviar)
                EnterLista();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

QString TformFarmacia::atual(const QString& coluna) const
{
    if (!tFarma_->active() || tFarma_->isEmpty())
        return {};
    const int linha = DbgProdEnviar->currentIndex().isValid() ? DbgProdEnviar->currentIndex().row() : 0;
    // Moving would save the row being typed (a new one included): read it where it stands.
    if (tFarma_->recNo() != linha + 1)
        tFarma_->setRecNo(linha + 1);
    return tFarma_->fieldByName(coluna).asString();
}

void TformFarmacia::mostrarAtual()
{
    EdDataReceita->setText(atual("datareceita"));
    EdCrm->setText(atual("crm"));
    EdCrmUf->setText(atual("crmuf"));
    EdQtdePrescrita->setText(atual("qtdeprescrita"));
    EdQtdeSolicitada->setText(atual("qtdesolicitada"));
    EdQtdeDevolvida->setText(atual("qtdedevolvida"));
    const auto valor = [this](const char* coluna) {
        return atual(coluna).isEmpty() ? QString() : TextoFixo(tFarma_->fieldByName(coluna).asFloat(), 2, 15);
    };
    EdQtdeAutorizada->setText(atual("qtdeautorizada"));
    EdVlPaciente->setText(valor("vlpaciente"));
    EdVlSus->setText(valor("vlsus"));
    MmMensagem->setPlainText(atual("mensagem"));
}

QString TformFarmacia::listaRecentes()
{
    return "select * from farmaciapopular where empresa=" + ColocarAspas(EmpresaPadrao) +
           " group by numero,empresa order by codigosolicitafarmacia desc limit 0,50";
}

void TformFarmacia::FiltroOffClick()
{
    PnFiltro->show();
    FilCodAutorizaSus->setFocus();
}

void TformFarmacia::SpeedButton2Click()
{
    valoresOcultos_ = true;
    abrir(listaRecentes());
    PnFiltro->hide();
}

void TformFarmacia::BtGravarClick()
{
    if (!gravarLista())
        return;
    const QString recno = atual("recno");
    if (recno.isEmpty())
        return;
    DadosReceitaFarmacia d;
    d.datareceita = EdDataReceita->text();
    d.crm = EdCrm->text().trimmed();
    d.crmuf = EdCrmUf->text().trimmed();
    d.qtdeprescrita = TextoParaValor(EdQtdePrescrita->text());
    d.qtdesolicitada = TextoParaValor(EdQtdeSolicitada->text());
    d.qtdedevolvida = TextoParaValor(EdQtdeDevolvida->text());
    const int linha = DbgProdEnviar->currentIndex().row();
    if (GravarDadosReceitaFarmacia(recno, d, modoEstorno_)) {
        abrir(sql_);
        DbgProdEnviar->selectRow(std::max(linha, 0));
    }
}

void TformFarmacia::BtIncluirClick()
{
    if (!tFarma_->active() || tFarma_->state() != Dataset::State::Browse)
        return;
    codigoJunto_ = atual("codigosolicitafarmacia");
    statusJunto_ = atual("status");
    auto* modelo = static_cast<ModeloGradeEditavel*>(DbgProdEnviar->model());
    tFarma_->append();
    modelo->reload();
    DbgProdEnviar->setCurrentIndex(modelo->index(std::max(modelo->currentRow(), 0), 2));
    DbgProdEnviar->setFocus();
}

void TformFarmacia::BtAlterarClick()
{
    if (MostrarMensagem(NomeUsuario + " deseja realmente alterar este registro?", "Responda-me", "?",
                        {.cor = Amarelo, .tempo = 20}) != "SIM")
        return;
    modoEstorno_ = true;
    valoresOcultos_ = false;
    EdQtdeDevolvida->setReadOnly(false);
    abrir("select * from farmaciapopular where codigosolicitafarmacia=" +
          ColocarAspas(atual("codigosolicitafarmacia")) + " and empresa=" + ColocarAspas(EmpresaPadrao) +
          " order by codigosolicitafarmacia");
}

void TformFarmacia::SpeedButton1Click()
{
    QString condicoes;
    if (!FilCodAutorizaSus->text().trimmed().isEmpty())
        condicoes += " and codigoautsus=" + ColocarAspas(SomenteNumeros(FilCodAutorizaSus->text()));
    if (!FilCpfCliente->text().trimmed().isEmpty())
        condicoes += " and cpfcli =" + ColocarAspas(SomenteNumeros(FilCpfCliente->text()));
    if (!SomenteNumeros(filDataSolicita->text()).isEmpty())
        condicoes += " and datasolicitacao =" + DataSql(filDataSolicita->text());
    if (!FilCodBarra->text().trimmed().isEmpty())
        condicoes += " and codigofornecedor =" + ColocarAspas(FilCodBarra->text().trimmed());
    valoresOcultos_ = true;
    abrir("select * from farmaciapopular where empresa=" + ColocarAspas(EmpresaPadrao) + condicoes +
          "  group by numero,empresa order by codigosolicitafarmacia desc");
    DbgProdEnviar->setFocus();
    PnFiltro->hide();
}

void TformFarmacia::btEnviaSolicitacaoClick()
{
    const QString codigo = atual("codigosolicitafarmacia");
    if (!codigo.isEmpty() && EnviarSolicitacaoFarmacia(ObterServicoSolicitacaoWS(ambiente_), EmpresaPadrao,
                                                       codigo, atual("recno"))) {
        QDialog::accept();
        return;
    }
    abrir(sql_);
}

void TformFarmacia::btEstornoClick()
{
    const QString codigo = atual("codigosolicitafarmacia");
    if (!codigo.isEmpty())
        EstornarSolicitacaoFarmacia(ObterServicoSolicitacaoWS(ambiente_), EmpresaPadrao, codigo);
    abrir(sql_);
}

void TformFarmacia::btConsultarClick()
{
    const QString codigo = atual("codigosolicitafarmacia");
    if (!codigo.isEmpty())
        ConsultarStatusSolicitacao(ObterServicoSolicitacaoWS(ambiente_), EmpresaPadrao, codigo,
                                   atual("recno"));
}

void TformFarmacia::reject()
{
    // With an unsent request in the list, the company's unsent requests are given up, or the
    // screen stays. A list without one (a filtered list, a request in its edit mode) asks nothing:
    // the question says "SIM" by itself, and another till's request being typed is not this one's.
    bool aberto = false;
    if (tFarma_->active() && !tFarma_->isEmpty()) {
        const int atual = tFarma_->recNo();
        for (int i = 1; i <= tFarma_->recordCount() && !aberto; ++i) {
            tFarma_->setRecNo(i);
            aberto = tFarma_->fieldByName("status").asString() == "Aberto";
        }
        tFarma_->setRecNo(atual);
    }
    if (aberto) {
        if (MostrarMensagem(NomeUsuario + " deseja desistir dos lançamentos ?", "Responda-me", "?",
                            {.cor = Amarelo, .tempo = 20}) != "SIM")
            return;
        DesistirSolicitacoesAbertas(EmpresaPadrao);
    }
    QDialog::reject();
}

void TformFarmacia::closeEvent(QCloseEvent* e)
{
    e->ignore();
    reject();
}

bool TformFarmacia::ExecutarOperacao(const QString& operacao, const QString& numero)
{
    const QString op = operacao.toUpper();
    const QString empresa = ColocarAspas(EmpresaPadrao);
    if (op == "CONFIRMAR" || op == "VINCULADO") {
        const QString ambiente =
            ValorCaixa("select farmaciaambiente from empresa where descricao=" + empresa + " limit 0,1",
                       ConexaoCaixaRede());
        const ServicoSolicitacaoWS servico = ObterServicoSolicitacaoWS(ambiente);
        if (op == "CONFIRMAR")
            return ConfirmarAutorizacaoFarmacia(servico, EmpresaPadrao, numero);
        const QStringList linhas = ConfirmarRecebimentoFarmacia(servico, EmpresaPadrao, numero);
        if (!linhas.isEmpty()) {
            const AlertaAberto aviso("Impressão cupom vinculado - Recebido do MS");
            QList<QByteArray> cru;
            for (const QString& linha : linhas)
                cru << linha.toLatin1();
            // On this machine's consumer-note printer when one is set.
            ImprimirLinhasCru(cru, Settings().text("ImpressoraNotaConsumidor"));
        }
        return true;
    }
    if (op != "ABRIR" && op != "CANCELAR")
        return true;
    TformFarmacia tela;
    if (op == "ABRIR") {
        if (!AbrirSolicitacaoFarmacia(EmpresaPadrao, tela.ambiente_))
            return false;
        tela.abrir("select * from farmaciapopular where empresa=" + empresa +
                   " and (numero='' or numero is null) and status in ('Aberto','Pré-Autorizado') order by "
                   "codigosolicitafarmacia");
        for (QWidget* w : {static_cast<QWidget*>(tela.BtIncluir), static_cast<QWidget*>(tela.btEstorno),
                           static_cast<QWidget*>(tela.btConsultar), static_cast<QWidget*>(tela.BtEditar),
                           static_cast<QWidget*>(tela.FiltroOff)})
            w->hide();
    } else {
        tela.valoresOcultos_ = true;
        tela.abrir(listaRecentes());
        tela.btEnviaSolicitacao->hide();
    }
    ExecModal(tela);
    return true;
}
