#include "till/ui/fechamento_telas.h"

#include "till/fechamento_caixa.h"
#include "till/sql_caixa.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"
#include "printing/imprimir_memo.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TCxFechaCaixaOperador::TCxFechaCaixaOperador(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCxFechaCaixaOperador");
    setWindowTitle(" Fechar Caixa Operador");
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    FechamentoData = new QDateEdit(this);
    FechamentoData->setObjectName("FechamentoData");
    FechamentoData->setDisplayFormat("dd/MM/yyyy");
    FechamentoCaixa = new QLineEdit(this);
    FechamentoCaixa->setObjectName("FechamentoCaixa");
    FechamentoInicio = new QDateTimeEdit(this);
    FechamentoInicio->setObjectName("FechamentoInicio");
    FechamentoInicio->setDisplayFormat("dd/MM/yyyy hh:mm");
    FechamentoFim = new QDateTimeEdit(this);
    FechamentoFim->setObjectName("FechamentoFim");
    FechamentoFim->setDisplayFormat("dd/MM/yyyy hh:mm");
    FechamentoOperador = new QLineEdit(this);
    FechamentoOperador->setObjectName("FechamentoOperador");
    form->addRow("Data", FechamentoData);
    form->addRow(" Caixa", FechamentoCaixa);
    form->addRow("Início", FechamentoInicio);
    form->addRow("Fim", FechamentoFim);
    form->addRow("Usuário Específico", FechamentoOperador);
    auto* botoes = new QHBoxLayout;
    BtSangriaSiga = new QPushButton("Siga", this);
    BtSangriaSiga->setObjectName("BtSangriaSiga");
    BtSangriaSiga->setToolTip("Executar  (Alt + S)");
    BtSangriaSaida = new QPushButton("Saída", this);
    BtSangriaSaida->setObjectName("BtSangriaSaida");
    BtSangriaSaida->setToolTip("Saída");
    botoes->addWidget(BtSangriaSiga);
    botoes->addWidget(BtSangriaSaida);
    raiz->addLayout(botoes);
    connect(BtSangriaSiga, &QPushButton::clicked, this, &TCxFechaCaixaOperador::FechamentoSigaClick);
    connect(BtSangriaSaida, &QPushButton::clicked, this, &QDialog::reject);
}

void TCxFechaCaixaOperador::executar()
{
    const QDateTime agora = AgoraTill();
    FechamentoData->setDate(agora.date());
    FechamentoCaixa->setText(CodigoMaquina);
    FechamentoInicio->setDateTime(QDateTime(agora.date(), QTime(0, 0)));
    FechamentoFim->setDateTime(agora);
    FechamentoOperador->setText(NomeUsuario);
    FechamentoInicio->setEnabled(TemDireito("fechamendocaixausuarioinicio", false));
    FechamentoFim->setEnabled(TemDireito("fechamendocaixausuariofim", false));
    if (ConfigAtiva("cxfechaoperadorsugerehorario"))
        if (const auto turno = SugerirTurno(agora.date(), CodigoMaquina, NomeUsuario)) {
            FechamentoInicio->setDateTime(turno->first);
            FechamentoFim->setDateTime(turno->second);
        }
    ExecModal(*this);
}

void TCxFechaCaixaOperador::FechamentoSigaClick()
{
    const QString operador = FechamentoOperador->text().trimmed();
    const ResultadoFechamento r = FecharCaixaOperador(
        {FechamentoData->date(), FechamentoCaixa->text().trimmed(), FechamentoInicio->dateTime(),
         FechamentoFim->dateTime(), operador, ConfigLocalAtiva("fechamentocaixaresumido")});
    if (r == ResultadoFechamento::SemLancamentos)
        return;
    accept();
    if (r != ResultadoFechamento::Feito)
        return;
    TCxFechaCaixaSupervidor revisao(parentWidget());
    revisao.Apurado.setSql("select * from apurado where Operador=" + ColocarAspas(operador) +
                           " and (fechamento is null or fechamento<'1900-01-01') order by data desc");
    revisao.EditarCaixaOperador(operador);
}

TCxFechaCaixaSupervidor::TCxFechaCaixaSupervidor(QWidget* parent)
    : QDialog(parent), Apurado(ConexaoRede()), ApuradoDet(ConexaoRede())
{
    setObjectName("TCxFechaCaixaSupervidor");
    setWindowTitle("Fechamento de Caixa");
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const QString& texto, const QString& dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        barra->addWidget(b);
    };
    botao(BtFechar, "BtFechar", "&Fechar Caixa", "Fechar Caixa");
    botao(BtSupervisionar, "BtSupervisionar", "Fechar (Duplo Click)", "Supervisionar o fechamento");
    botao(BtImprimir, "BtImprimir", "Imprimir", "Preview de Impressão ( Alt + P )");
    botao(BtCaixaMae, "BtCaixaMae", "Caixa Mãe", "Caixa Mãe");
    botao(BtSaida, "BtSaida", "Saída", "Saída ( Esc )");
    raiz->addLayout(barra);
    DbgApurado = new QTableView(this);
    DbgApurado->setObjectName("DbgApurado");
    DbgApuradoDet = new QTableView(this);
    DbgApuradoDet->setObjectName("DbgApuradoDet");
    raiz->addWidget(DbgApurado, 2);
    raiz->addWidget(DbgApuradoDet, 1);
    auto* resumo = new QFormLayout;
    EdSaldoOperadora = new QLineEdit(this);
    EdSaldoOperadora->setObjectName("EdSaldoOperadora");
    resumo->addRow("Saldo Operadora", EdSaldoOperadora);
    DbObs = new QPlainTextEdit(this);
    DbObs->setObjectName("DbObs");
    resumo->addRow("Observação", DbObs);
    raiz->addLayout(resumo);
    modelo_ = std::make_unique<DatasetModel>(Apurado);
    modelo_->setColumns({"Empresa", "NumeroCaixa", "Operador", "Data", "Abertura", "Fechamento",
                         "inicioturno", "fimturno", "Supervisao", "OperadorSupervisor", "SaldoSistema",
                         "SaldoOperadora", "DiferencaValor"},
                        {"Empresa", "Caixa", "Operador", "Data", "Abertura", "Fechamento (Duplo Click)",
                         "Início turno", "Fim turno", "Fechar (Duplo Click)", "Supervisor", "Saldo Sistema",
                         "Saldo Operadora", "Diferença R$"});
    DbgApurado->setModel(modelo_.get());
    modeloDet_ = std::make_unique<DatasetModel>(ApuradoDet);
    modeloDet_->setColumns(
        {"FormaPagamento", "QtdeSistema", "ValorSistema", "ValorOperadora", "ValorDiferenca", "datahora"},
        {"Forma Pagamento", "Qtde Sistema", "R$ Sistema", "R$ Operadora", "R$ Diferença", "Hora início"});
    DbgApuradoDet->setModel(modeloDet_.get());
    connect(DbgApurado->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    Apurado.setRecNo(i.row() + 1);
                Linhas();
            });
    connect(BtFechar, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::Confirmar);
    connect(BtSupervisionar, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::Supervisionar);
    connect(BtImprimir, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::Imprimir);
    connect(BtCaixaMae, &QPushButton::clicked, this, [this] {
        if (modoMae) {
            modoMae = false;
            BtCaixaMae->setText("Caixa Mãe");
            EditarCaixaGerente({});
            return;
        }
        const QDate hoje = AgoraTill().date();
        CaixaMae(QDateTime(hoje, QTime(0, 0)), QDateTime(hoje, QTime(23, 59)));
    });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdSaldoOperadora, &QLineEdit::returnPressed, this,
            [this] { SalvarContado(EdSaldoOperadora->text()); });
}

TCxFechaCaixaSupervidor::~TCxFechaCaixaSupervidor()
{
    DbgApurado->setModel(nullptr);
    DbgApuradoDet->setModel(nullptr);
}

void TCxFechaCaixaSupervidor::Abrir(const QString& sql)
{
    Apurado.close();
    Apurado.setSql(sql);
    Apurado.open();
    Linhas();
}

void TCxFechaCaixaSupervidor::Linhas()
{
    ApuradoDet.close();
    if (!Apurado.active() || Apurado.isEmpty())
        return;
    auto c = [this](const char* n) { return Apurado.fieldByName(n).asString(); };
    const QString momento =
        Momento(LerMomento(Apurado.fieldByName("inicioturno").asDateTime().toString("yyyy-MM-dd hh:mm:ss")));
    if (modoMae)
        ApuradoDet.setSql("select * from apuradomaedet where empresa=" + ColocarAspas(c("empresa")) +
                          " and datahora=" + momento + " order by formapagamento");
    else
        ApuradoDet.setSql("select * from apuradodet where empresa=" + ColocarAspas(c("empresa")) +
                          " and NumeroCaixa=" + ColocarAspas(c("numerocaixa")) +
                          " and Operador=" + ColocarAspas(c("operador")) + " and datahora=" + momento +
                          " order by formapagamento");
    ApuradoDet.open();
    const double diferenca = Apurado.fieldByName("diferencavalor").asFloat();
    DbgApuradoDet->setStyleSheet(diferenca > 3 || diferenca < -3 ? "background: red" : QString());
    EdSaldoOperadora->setText(ValorCaixaTexto(Apurado.fieldByName("saldooperadora").asFloat()));
}

void TCxFechaCaixaSupervidor::EditarCaixaOperador(const QString& operador)
{
    modoOperador = true;
    BtCaixaMae->setEnabled(false);
    BtSupervisionar->setVisible(false);
    setWindowTitle(" Fechamento de caixa - " + operador);
    Apurado.open();
    Linhas();
    ExecModal(*this);
}

void TCxFechaCaixaSupervidor::EditarCaixaGerente(const QString& mostrar)
{
    // Supervisor mode is the supervisor's, whichever screen opened it.
    if (TipoUsuarioAtivo.compare("SUPERVISOR", Qt::CaseInsensitive) != 0) {
        MostrarMensagem(DoOperador(", somente usuário do tipo SUPERVISOR pode conferir o caixa !!!"),
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    modoOperador = false;
    BtCaixaMae->setEnabled(true);
    BtFechar->setEnabled(false);
    Abrir("select * from Apurado where Supervisao is null or Supervisao<'1900-01-01' order by data desc ");
    setWindowTitle(" Fechamento de Caixa - " + QString::number(Apurado.recordCount()) + " Itens");
    if (mostrar == "Show")
        ExecModal(*this);
}

QString TCxFechaCaixaSupervidor::RecnoAtual()
{
    return Apurado.active() && !Apurado.isEmpty() ? Apurado.fieldByName("recno").asString() : QString();
}

void TCxFechaCaixaSupervidor::SalvarContado(const QString& saldoOperadora)
{
    const QString recno = RecnoAtual();
    if (recno.isEmpty() || modoMae)
        return;
    if (!GravarSaldoOperadora(recno, TextoParaValor(saldoOperadora), modoOperador))
        return;
    Apurado.refresh();
}

void TCxFechaCaixaSupervidor::Confirmar()
{
    const QString recno = RecnoAtual();
    if (recno.isEmpty() || !PodeAlterarFechamentoGravado(recno, modoOperador))
        return;
    if (MostrarMensagem(DoOperador(", deseja realmente fechar seu caixa ?"), "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM") {
        EdSaldoOperadora->setFocus();
        return;
    }
    ConfirmarFechamento(recno, modoOperador);
    // The operator's list holds his unconfirmed closings: the confirmed one stays on screen.
    if (!modoOperador)
        Apurado.refresh();
    Linhas();
}

void TCxFechaCaixaSupervidor::Supervisionar()
{
    const QString recno = RecnoAtual();
    if (recno.isEmpty() || modoOperador)
        return;
    if (modoMae) {
        bool feito = false;
        SupervisionarCaixaMae(recno, feito);
    } else {
        if (!SupervisionarFechamento(recno))
            return;
    }
    Apurado.refresh();
    Linhas();
}

void TCxFechaCaixaSupervidor::Filtrar(const QString& empresa, const QString& data, const QString& operador,
                                      const QString& caixa)
{
    const QString condicao = CondicaoFiltroFechamentos(empresa, data, operador, caixa);
    if (condicao.isEmpty())
        EditarCaixaGerente({});
    else
        Abrir("select * from Apurado where " + condicao + " order by data desc");
    setWindowTitle("Fechamento de Caixa - " + QString::number(Apurado.recordCount()) + " Itens");
}

void TCxFechaCaixaSupervidor::CaixaMae(const QDateTime& inicio, const QDateTime& fim)
{
    ConsolidarCaixaMae(inicio, fim);
    modoMae = true;
    BtCaixaMae->setText("Voltar Caixa Local");
    BtFechar->setEnabled(false);
    setWindowTitle(" Caixa Mãe de " + inicio.toString("dd/MM/yyyy hh:mm") + " até " +
                   fim.toString("dd/MM/yyyy hh:mm"));
    Abrir("select * from apuradomae where inicioturno>=" + Momento(inicio) +
          " and fimturno<=" + Momento(fim) + " order by data desc");
}

void TCxFechaCaixaSupervidor::Imprimir()
{
    const QString recno = RecnoAtual();
    if (recno.isEmpty() || modoMae)
        return;
    const QStringList linhas = ImpressaoFechamento(recno, NomeCompletoEmpresa(), AgoraTill());
    ImprimirMemo(Settings().text("precontapapel"), 7, &linhas);
}
