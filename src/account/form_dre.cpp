/*
 * Computes the income statement for a typed period and the visible companies, shows it in a grid,
 * and lets the user drill into, chart or print it. BtSigaClick fills valores_ and linhas_ and
 * draws the grid from them; AcessarFinanceiro and BtGraficoClick turn the grid's current position
 * back into indexes of those two, so all three must come from the same computation. BtPreviewClick
 * reads the grid's texts instead. Before the first computation there are no rows, and the drill
 * and the chart refuse with a message.
 */
#include "account/form_dre.h"

#include "account/grafico_dre.h"
#include "account/relatorio_dre.h"
#include "account/rules/grafico_dre.h"
#include "account/rules/impressao_dre.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "printing/db_fast_report.h"
#include "printing/imprimir_fast.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton* BotaoDre(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

} // namespace

TFormDre::TFormDre(QWidget* parent) : QWidget(parent)
{
    setObjectName("FormDre");
    setWindowTitle("DRE - Demonstrativo resultado do exercício");
    // Closing the window deletes it, so it must be created with new, and no plain pointer to it
    // may be used after BtSaida.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    const QDate hoje = QDate::currentDate();
    // The period offered runs from the first of this month to the end of the year: opened on
    // 10/05/2024, it is 01/05/2024 to 31/12/2024.
    DataInicio = new QLineEdit(QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yyyy"), this);
    DataInicio->setObjectName("DataInicio");
    DataFim = new QLineEdit(QDate(hoje.year(), 12, 31).toString("dd/MM/yyyy"), this);
    DataFim->setObjectName("DataFim");
    BtSiga = BotaoDre("BtSiga", "Siga", this);
    BtFinanceiro = BotaoDre("BtFinanceiro", "Acessar financeiro", this);
    BtGrafico = BotaoDre("BtGrafico", "Gráfico", this);
    BtPreview = BotaoDre("BtPreview", "Preview", this);
    BtSaida = BotaoDre("BtSaida", "Esc", this);
    topo->addWidget(new QLabel("Início", this));
    topo->addWidget(DataInicio);
    topo->addWidget(new QLabel("Fim", this));
    topo->addWidget(DataFim);
    for (auto* b : {BtSiga, BtFinanceiro, BtGrafico, BtPreview, BtSaida})
        topo->addWidget(b);
    raiz->addLayout(topo);
    SortGrid = new QTableWidget(this);
    SortGrid->setObjectName("SortGrid");
    SortGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(SortGrid, 1);
    connect(BtSiga, &QPushButton::clicked, this, [this] { BtSigaClick(); });
    // With no current cell both numbers are -1, which AcessarFinanceiro turns away as a title
    // cell.
    connect(BtFinanceiro, &QPushButton::clicked, this,
            [this] { AcessarFinanceiro(SortGrid->currentRow(), SortGrid->currentColumn()); });
    connect(BtGrafico, &QPushButton::clicked, this, [this] { BtGraficoClick(); });
    connect(BtPreview, &QPushButton::clicked, this, [this] { BtPreviewClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { close(); });
}

void TFormDre::BtSigaClick()
{
    const QDate inicio = QDate::fromString(DataInicio->text().trimmed(), "dd/MM/yyyy");
    const QDate fim = QDate::fromString(DataFim->text().trimmed(), "dd/MM/yyyy");
    if (!inicio.isValid() || !fim.isValid()) {
        MostrarMensagem(NomeUsuario + ", verifique " + (inicio.isValid() ? "a data fim" : "a data início") +
                            " !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    const QStringList empresas = EstadoVariaveis().EmpresaVisivel;
    const QString condicao = CondicaoEmpresasDre(empresas, static_cast<int>(empresas.size()));
    valores_ = CalcularDre(QvDbGlobal().Rede, inicio, fim, QDate::currentDate(), condicao, condicao);
    linhas_ = MontarGradeDre(valores_);
    const int n = static_cast<int>(valores_.meses.size());
    // clear() removes the header titles too, and setItem needs its row and column to exist, hence
    // the order: clear, sizes, titles, cells. Column 0 is the label, 1 to n the months, n + 1 the
    // total; three months give five columns.
    SortGrid->clear();
    SortGrid->setColumnCount(n + 2);
    SortGrid->setRowCount(static_cast<int>(linhas_.size()));
    QStringList titulos{"Centro Resultado"};
    titulos << valores_.meses << "  Total ";
    SortGrid->setHorizontalHeaderLabels(titulos);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int l = 0; l < static_cast<int>(linhas_.size()); ++l) {
        SortGrid->setItem(l, 0, new QTableWidgetItem(linhas_[l].rotulo));
        // Runs to n inclusive because celulas holds the n months and then the total.
        for (int c = 0; c <= n; ++c)
            SortGrid->setItem(l, c + 1, new QTableWidgetItem(br.toString(linhas_[l].celulas[c], 'f', 2)));
    }
    SortGrid->setFocus();
}

// Refuses titles first, then totals, then missing rights; nothing is minimized or opened until all
// three tests have passed.
void TFormDre::AcessarFinanceiro(int linha, int coluna)
{
    const int n = static_cast<int>(valores_.meses.size());
    if (linha < 0 || linha >= static_cast<int>(linhas_.size()) || coluna < 1) {
        MostrarMensagem(NomeUsuario + ", você não pode ver o financeiro de uma célula título !!!", "Atenção",
                        "OK");
        return;
    }
    const auto& l = linhas_[linha];
    // Column n + 1 is the row's total and has no single month, and only Receita and Despesa rows
    // can be opened. Past this test coluna is 1 to n, so coluna - 1 is a valid month index.
    if (coluna > n || (l.tipo != LinhaDreTipo::Receita && l.tipo != LinhaDreTipo::Despesa)) {
        MostrarMensagem(NomeUsuario + ", você não pode ver o financeiro de uma célula totalizadora !!!",
                        "Atenção", "OK");
        return;
    }
    const QString mesAno = valores_.meses[coluna - 1];
    const QDate primeiro(mesAno.left(4).toInt(), mesAno.mid(5, 2).toInt(), 1);
    const QString modo = ModoDrillDre(l.tipo == LinhaDreTipo::Receita, mesAno, QDate::currentDate());
    // One access rule: the drill mode, the right it needs and the end of the refusal, whose
    // leading blank joins it to the sentence.
    struct DireitoDre
    {
        const char *modo, *direito, *texto;
    };
    static const DireitoDre direitos[] = {
        {"2", "CprVerReceber", " financeiro a rebeber !!!"},
        {"4", "CprVerRecebido", " financeiro recebido !!!"},
        {"24", "CprVerRecebido", " financeiro a recebido !!!"},
        {"15", "CprVerPagar", " financeiro a pagar !!!"},
        {"36", "CprVerPago", " financeiro pago !!!"},
        {"1356", "CprVerPago", " financeiro pago !!!"},
    };
    // Modes are compared as whole strings, so 1356 matches its own row and not those of 15 or 36.
    for (const auto& d : direitos)
        if (modo == d.modo && !TemDireito(d.direito, false)) {
            MostrarMensagem(NomeUsuario + ", você não tem direito a ver" + d.texto, "Atenção", "OK");
            return;
        }
    PedidoDocumento pedido;
    pedido.registro = l.centro;
    pedido.formulario = this;
    pedido.periodo = modo;
    pedido.dataInicial = primeiro.toString("dd/MM/yyyy");
    // A month ahead and a day back gives the last day whatever the month's length: 01/02/2024
    // becomes 01/03/2024, then 29/02/2024.
    pedido.dataFinal = primeiro.addMonths(1).addDays(-1).toString("dd/MM/yyyy");
    showMinimized();
    if (!AbrirDocumentoRegistrado("Financeiro", pedido))
        FuncaoIndisponivel("Financeiro");
    showMaximized();
}

void TFormDre::BtGraficoClick()
{
    const int linha = SortGrid->currentRow();
    const int n = static_cast<int>(valores_.meses.size());
    if (linha < 0 || linha >= static_cast<int>(linhas_.size())) {
        MostrarMensagem(NomeUsuario + ", escolha uma linha da DRE para o gráfico !!!", "Atenção", "OK");
        return;
    }
    const auto& l = linhas_[size_t(linha)];
    // Leaves out the total that follows the n months; it would be drawn as one more month and
    // distort the average.
    const std::vector<double> meses(l.celulas.begin(), l.celulas.begin() + n);
    // A second chart drops and recreates the table the first one draws.
    if (Grafico)
        Grafico->close();
    PreencherGraficoDre(QvDbGlobal().Tmp, meses);
    // Created only once the table is filled. The window owns the chart, and the QPointer returns
    // to null when the chart is destroyed.
    Grafico = new TGraficoDre(this);
    Grafico->GerarGraficoDre(l.rotulo.trimmed(), DataInicio->text().trimmed(), DataFim->text().trimmed());
}

void TFormDre::BtPreviewClick()
{
    // Two columns are not months, the label and the total, so twelve months make 14 columns and
    // still pass.
    if (SortGrid->columnCount() > MesesImpressaoDre + 2) {
        MostrarMensagem(
            "Para a geração de impressão, a quantidade máxima de colunas deve ser menor ou igual a 12 !!!",
            "Atenção", "ERRO", {.cor = Vermelho});
        SortGrid->setFocus();
        return;
    }
    const QStringList empresas = EstadoVariaveis().EmpresaVisivel;
    const QString subtitulo =
        SubtituloDre(DataInicio->text().trimmed(), DataFim->text().trimmed(), empresas, empresas);
    GradeImpressaoDre grade;
    // Starts at 1, leaving out the label column's title, while the rows below keep their label:
    // each row has one text more than titulos.
    for (int c = 1; c < SortGrid->columnCount(); ++c) {
        const QTableWidgetItem* t = SortGrid->horizontalHeaderItem(c);
        grade.titulos << (t ? t->text() : QString());
    }
    for (int r = 0; r < SortGrid->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < SortGrid->columnCount(); ++c) {
            const QTableWidgetItem* i = SortGrid->item(r, c);
            celulas << (i ? i->text() : QString());
        }
        grade.linhas.push_back(celulas);
    }
    Connection& trabalho = QvDbGlobal().Tmp;
    const QString tabela = NomeTabelaTemporaria();
    GravarImpressaoDre(trabalho, tabela, LinhasImpressaoDre(grade));
    RegistrarModeloDre();
    PrepararFast("1");
    // Row 1 goes to the first query and the others, in recno order, to the second; without row 1
    // nothing is printed.
    AbrirSql(DbFrp()->Zq(1), &trabalho, "select * from " + tabela + " where recno=1");
    AbrirSql(DbFrp()->Zq(2), &trabalho, "select * from " + tabela + " where recno<>1 order by recno");
    if (DbFrp()->Zq(1).isEmpty()) {
        PrepararFast("0");
        MostrarMensagem("Não foi encontrado registro para os dados informados!!!)", "Atenção", "ERRO");
    } else {
        showMinimized();
        ImprimirFast(ModeloImpressaoDre, EstadoVariaveis().EmpresaRazaoSocial, subtitulo,
                     "DRE - Demonstrativo resultado do exercício", SortGrid, {});
        PrepararFast("0");
    }
    // Dropped on both paths, and only after printing, because the two queries were opened on this
    // table.
    trabalho.execute("DROP TABLE IF EXISTS " + tabela);
    showMaximized();
}
