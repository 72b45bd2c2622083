#include "till/ui/relatorio_caixa_tela.h"

#include "till/ui/demonstrativo_venda_relatorio.h"
#include "till/ui/fechamento_antigo_relatorio.h"
#include "till/ui/fechamento_caixa_relatorio.h"
#include "till/ui/recebimento_detalhado_relatorio.h"
#include "till/relatorio_movimento.h"
#include "till/sql_caixa.h"

#include "core/config/settings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/dialog_service.h"
#include "widgets/tools/show_memo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TCaixaGeralRelatorio::TCaixaGeralRelatorio(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCaixaGeralRelatorio");
    setWindowTitle("Relatório caixa");
    auto* raiz = new QVBoxLayout(this);
    auto opcao = [&](QRadioButton*& r, const char* nome, const QString& texto) {
        r = new QRadioButton(texto, this);
        r->setObjectName(nome);
        raiz->addWidget(r);
    };
    opcao(CkCaixaFast, "CkCaixaFast", "&0 Fechamento de Caixa");
    opcao(CkDemonstrativoVenda, "CkDemonstrativoVenda", "&1 Demonstrativo de Venda");
    opcao(CkDetalheRecebimento, "CkDetalheRecebimento", "&2 Pagamentos e Recebimentos detalhados");
    opcao(CkSintetico, "CkSintetico", "&3 Relatório sintético em impressora térmica");
    opcao(CkRelatorioX, "CkRelatorioX", "&4 Relatório movimentação");
    opcao(CkCaixaTela, "CkCaixaTela", "&5 Fechamento de Caixa modelo antigo");
    CkCaixaFast->setChecked(true);
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    auto campo = [&](QLineEdit*& e, const char* nome, const QString& rotulo) {
        e = new QLineEdit(this);
        e->setObjectName(nome);
        form->addRow(rotulo, e);
    };
    campo(DataInicioSangria, "DataInicioSangria", "Início");
    campo(DataFimSangria, "DataFimSangria", "Fim");
    campo(EdCaixa, "EdCaixa", "Número Caixa");
    campo(CbOperador, "CbOperador", "Usuário");
    CkOperador = new QCheckBox("Todos os usuários", this);
    CkOperador->setObjectName("CkOperador");
    form->addRow(CkOperador);
    campo(CbEmpresa, "CbEmpresa", "Empresa Específica");
    auto marca = [&](QCheckBox*& c, const char* nome, const QString& texto) {
        c = new QCheckBox(texto, this);
        c->setObjectName(nome);
        form->addRow(c);
    };
    marca(CkVendas, "CkVendas", "Mostre as vendas");
    marca(CkOs, "CkOs", QString::fromUtf8("Mostre as Ordem de Serviço com pagamento"));
    marca(CkOp, "CkOp", QString::fromUtf8("Mostre as Ordem de Produção com pagamento"));
    marca(CkProdutos, "CkProdutos", "Mostre os Produtos e Serviços");
    marca(CkMostrePagamento, "CkMostrePagamento", "Mostre pagamentos referentes Os,Op,Vn ");
    marca(CkSemPagamento, "CkSemPagamento", "Mostre OS,OP,VN sem pagamento");
    campo(DataSemPagamento, "DataSemPagamento", QString::fromUtf8(" Início sem pagamento"));
    marca(CkPagamentoResumido, "CkPagamentoResumido", "Pagamento resumido");
    marca(CkEmVendasUsarEmissao, "CkEmVendasUsarEmissao", "Período de emissão das vendas");
    PnProgresso = new QFrame(this);
    PnProgresso->setObjectName("PnProgresso");
    auto* progresso = new QVBoxLayout(PnProgresso);
    Etapa = new QProgressBar(PnProgresso);
    Etapa->setObjectName("Etapa");
    Progresso = new QProgressBar(PnProgresso);
    Progresso->setObjectName("Progresso");
    progresso->addWidget(Etapa);
    progresso->addWidget(Progresso);
    PnProgresso->hide();
    raiz->addWidget(PnProgresso);
    auto* botoes = new QHBoxLayout;
    BtSangriaSiga = new QPushButton("&Siga", this);
    BtSangriaSiga->setObjectName("BtSangriaSiga");
    BtSangriaSiga->setToolTip("Executar  (Alt + S)");
    BtSangriaSaida = new QPushButton("Esc", this);
    BtSangriaSaida->setObjectName("BtSangriaSaida");
    BtSangriaSaida->setToolTip("Saída");
    botoes->addWidget(BtSangriaSiga);
    botoes->addWidget(BtSangriaSaida);
    raiz->addLayout(botoes);
    connect(BtSangriaSiga, &QPushButton::clicked, this, &TCaixaGeralRelatorio::SangriaSigaClick);
    connect(BtSangriaSaida, &QPushButton::clicked, this, &QDialog::reject);
}

void TCaixaGeralRelatorio::executar()
{
    const QString hoje = AgoraTill().toString("dd/MM/yyyy");
    DataInicioSangria->setText(hoje + " 00:00");
    DataFimSangria->setText(hoje + " 23:59");
    DataSemPagamento->setText(AgoraTill().date().addDays(-60).toString("dd/MM/yyyy"));
    EdCaixa->setText(CodigoMaquina.toLower());
    CbOperador->setText(NomeUsuario);
    CbEmpresa->setText(EmpresaPadrao.trimmed());
    ExecModal(*this);
}

void TCaixaGeralRelatorio::MostrarProgresso(int etapa, int atual, int maximo)
{
    Etapa->setMaximum(8);
    Etapa->setValue(etapa);
    Progresso->setMaximum(std::max(maximo, 1));
    Progresso->setValue(std::min(atual, Progresso->maximum()));
}

void TCaixaGeralRelatorio::SangriaSigaClick()
{
    const QString operador = CkOperador->isChecked() ? QString() : CbOperador->text().trimmed();
    const bool periodoValido =
        QDateTime::fromString(DataInicioSangria->text(), "dd/MM/yyyy hh:mm").isValid() &&
        QDateTime::fromString(DataFimSangria->text(), "dd/MM/yyyy hh:mm").isValid();
    if (!periodoValido && !CkRelatorioX->isChecked() && !CkSintetico->isChecked()) {
        MostrarMensagem(
            DoOperador(QString::fromUtf8(", informe o início e o fim do período (dd/mm/aaaa hh:mm).")),
            "ERRO", "OK");
        return;
    }
    if (CkSemPagamento->isChecked() && !QDate::fromString(DataSemPagamento->text(), "dd/MM/yyyy").isValid()) {
        MostrarMensagem(DoOperador(QString::fromUtf8(" a data início sem pagamento está Incorreta, por favor "
                                                     "Verifique.")),
                        QString::fromUtf8("Atenção"), "OK");
        DataSemPagamento->setFocus();
        return;
    }
    if (CkRelatorioX->isChecked()) {
        const QStringList linhas = RelatorioMovimentoX(
            CbEmpresa->text().trimmed(), DataInicioSangria->text().left(10), DataFimSangria->text().left(10),
            operador, EdCaixa->text().trimmed(), AgoraTill());
        MostrarMemo(linhas, {}, "C", "RELATORIO MOVIMENTO X", {}, Settings().text("CaixaPapel"), {}, {});
        return;
    }
    if (CkSintetico->isChecked()) {
        const QStringList linhas =
            RelatorioGeralCaixa(CbEmpresa->text().trimmed(), operador, EdCaixa->text().trimmed(),
                                DataInicioSangria->text(), DataFimSangria->text(), true, AgoraTill());
        MostrarMemo(linhas, {}, "C", "Fechamento de caixa", {}, Settings().text("CaixaPapel"), {}, {});
        return;
    }
    if (CkCaixaFast->isChecked()) {
        FiltroFechamentoCaixa f;
        f.empresa = CbEmpresa->text().trimmed();
        f.operador = operador;
        f.maquina = EdCaixa->text().trimmed();
        f.inicio = QDateTime::fromString(DataInicioSangria->text(), "dd/MM/yyyy hh:mm");
        f.fim = QDateTime::fromString(DataFimSangria->text(), "dd/MM/yyyy hh:mm");
        f.edicao = EstadoVariaveis().SistemaAtivo;
        f.vendas = CkVendas->isChecked();
        f.itens = CkProdutos->isChecked();
        f.porEmissao = CkEmVendasUsarEmissao->isChecked();
        f.avisosNfce = ConfigLocalAtiva("emitirnfcefinalvenda");
        f.ordensServico = CkOs->isChecked();
        f.ordensProducao = CkOp->isChecked();
        f.semPagamento = CkSemPagamento->isChecked();
        f.inicioSemPagamento = QDate::fromString(DataSemPagamento->text(), "dd/MM/yyyy");
        f.pagamentos = CkMostrePagamento->isChecked();
        f.pagamentoDetalhado = !CkPagamentoResumido->isChecked();
        PnProgresso->show();
        RelatorioFechamentoCaixaFast(f, this, {}, [this](int etapa, int atual, int maximo) {
            MostrarProgresso(etapa, atual, maximo);
        });
        PnProgresso->hide();
        setWindowState(windowState() & ~Qt::WindowMinimized);
        return;
    }
    const FiltroRelatorioCaixa filtro{.empresa = CbEmpresa->text().trimmed(),
                                      .operador = operador,
                                      .caixa = EdCaixa->text().trimmed(),
                                      .inicio = DataInicioSangria->text().trimmed(),
                                      .fim = DataFimSangria->text().trimmed()};
    if (CkDetalheRecebimento->isChecked()) {
        RelatorioDetalheRecebimento(filtro, this);
        return;
    }
    if (CkDemonstrativoVenda->isChecked()) {
        PnProgresso->show();
        RelatorioDemonstrativoVenda(filtro, this, [this](int etapa, int atual, int maximo) {
            MostrarProgresso(etapa, atual, maximo);
        });
        PnProgresso->hide();
        return;
    }
    // The old model: what it does not list is cleared on the screen first.
    CkOp->setChecked(false);
    CkSemPagamento->setChecked(false);
    CkPagamentoResumido->setChecked(false);
    DataSemPagamento->clear();
    PnProgresso->show();
    RelatorioFechamentoCaixa(
        {.empresa = CbEmpresa->text().trimmed(),
         .operador = operador,
         .caixa = EdCaixa->text().trimmed(),
         .inicio = DataInicioSangria->text().trimmed(),
         .fim = DataFimSangria->text().trimmed(),
         .edicao = EstadoVariaveis().SistemaAtivo,
         .vendas = CkVendas->isChecked(),
         .produtos = CkProdutos->isChecked(),
         .ordensServico = CkOs->isChecked()},
        this, [this](int etapa, int atual, int maximo) { MostrarProgresso(etapa, atual, maximo); });
    PnProgresso->hide();
}
