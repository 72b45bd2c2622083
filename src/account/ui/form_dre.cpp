/*
 * Shows a monthly result statement in a grid and leads from it to a chart, a printed preview and
 * the finance screen. "Siga" runs the calculation over the two dates and the ticked companies and
 * writes the result to this machine's work table; MontaGrid then reads that table back into
 * valores_ and linhas_, and the grid is filled from those two. The chart and the finance screen
 * work from the same two fields, so they must stay in step with the grid, while the preview copies
 * the texts of the grid's cells. The constructor also calls MontaGrid, so a statement calculated
 * earlier is there as soon as the window opens.
 */
#include "account/ui/form_dre.h"

#include "account/grafico_dre.h"
#include "account/impressao_dre.h"
#include "account/ui/grafico_dre.h"
#include "account/ui/relatorio_dre.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/sql_error.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "schema/table_registry.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/tools/calculadora.h"
#include "widgets/window_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QPushButton* BotaoDre(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// The progress notice closes however the work ends.
struct ProgressoDre
{
    ~ProgressoDre() { MostrarProgresso("fechar", "fechar", 0, 0, 0); }
};

} // namespace

TFormDre::TFormDre(QWidget* parent) : QWidget(parent)
{
    setObjectName("FormDre");
    setWindowTitle("DRE - Demonstrativo resultado do exercício");
    // Closing deletes the window, so it must be created with new and not be used after close().
    // Its child widgets go with it, an open chart window included.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    // The program's date is the server's, as every entry is dated, not this workstation's clock.
    const QDate hoje = DataHoje();
    // The period runs by default from the first of the current month to the end of the year: on
    // 15/03/2024 the boxes hold 01/03/2024 and 31/12/2024, which makes ten month columns.
    DataInicio = new QLineEdit(QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yyyy"), this);
    DataInicio->setObjectName("DataInicio");
    DataFim = new QLineEdit(QDate(hoje.year(), 12, 31).toString("dd/MM/yyyy"), this);
    DataFim->setObjectName("DataFim");
    BtSiga = BotaoDre("BtSiga", "Siga", this);
    BtFinanceiro = BotaoDre("BtFinanceiro", "Acessar financeiro", this);
    BtGrafico = BotaoDre("BtGrafico", "Gráfico", this);
    BtPreview = BotaoDre("BtPreview", "Preview", this);
    BtConfig = BotaoDre("BtConfig", "Config", this);
    BtSaida = BotaoDre("BtSaida", "Esc", this);
    BtCalculadora = BotaoDre("BtCalculadora", "Calculadora", this);
    LbInicio = BotaoDre("LbInicio", "Início", this);
    LbFim = BotaoDre("LbFim", "Fim", this);
    // These two are buttons drawn flat to look like labels, since a QLabel has no clicked signal
    // to open the calendar with.
    for (QPushButton* rotulo : {LbInicio, LbFim}) {
        rotulo->setFlat(true);
        rotulo->setCursor(Qt::PointingHandCursor);
    }
    topo->addWidget(LbInicio);
    topo->addWidget(DataInicio);
    topo->addWidget(LbFim);
    topo->addWidget(DataFim);
    for (auto* b : {BtSiga, BtConfig, BtFinanceiro, BtGrafico, BtCalculadora, BtPreview, BtSaida})
        topo->addWidget(b);
    raiz->addLayout(topo);
    SortGrid = new QTableWidget(this);
    SortGrid->setObjectName("SortGrid");
    // The preview prints the texts of the cells, so a cell that could be edited would change the
    // printed statement.
    SortGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(SortGrid, 1);

    // "Definir empresas": the companies of each side.
    PnFiltro = new QWidget(this);
    PnFiltro->setObjectName("PnFiltro");
    auto* filtro = new QGridLayout(PnFiltro);
    filtro->addWidget(new QLabel("Definir empresas", PnFiltro), 0, 0, 1, 2);
    LbEmpresaReceita = BotaoDre("LbEmpresaReceita", "Empresa receita", PnFiltro);
    LbEmpresaDespesa = BotaoDre("LbEmpresaDespesa", "Empresa despesa", PnFiltro);
    CbEmpresaReceita = new QListWidget(PnFiltro);
    CbEmpresaReceita->setObjectName("CbEmpresaReceita");
    CbEmpresaDespesa = new QListWidget(PnFiltro);
    CbEmpresaDespesa->setObjectName("CbEmpresaDespesa");
    BtSalvarFiltro = BotaoDre("BtSalvarFiltro", "Salvar", PnFiltro);
    BtSaidaFiltro = BotaoDre("BtSaidaFiltro", "Esc", PnFiltro);
    filtro->addWidget(LbEmpresaReceita, 1, 0);
    filtro->addWidget(LbEmpresaDespesa, 1, 1);
    filtro->addWidget(CbEmpresaReceita, 2, 0);
    filtro->addWidget(CbEmpresaDespesa, 2, 1);
    filtro->addWidget(BtSalvarFiltro, 3, 0);
    filtro->addWidget(BtSaidaFiltro, 3, 1);
    // Hiding the panel does not put its lists out of use: BtSigaClick reads their ticks whether
    // the panel is open or not.
    PnFiltro->hide();
    raiz->addWidget(PnFiltro);
    // The lists offer only the companies visible in this session. A stored company that is no
    // longer visible gets no item, so Marcadas does not return it and the next "Salvar" does not
    // pass it on.
    const QStringList visiveis = EstadoVariaveis().EmpresaVisivel;
    const EmpresasDre guardadas = LerEmpresasDre(QvDbGlobal().Rede, IdUsuario);
    const auto carregar = [&](QListWidget* lista, const QString& texto) {
        const QStringList marcadas = EmpresasMarcadasDre(visiveis, texto);
        for (const QString& e : visiveis) {
            auto* item = new QListWidgetItem(e, lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(marcadas.contains(e) ? Qt::Checked : Qt::Unchecked);
        }
    };
    carregar(CbEmpresaReceita, guardadas.receita);
    carregar(CbEmpresaDespesa, guardadas.despesa);
    connect(BtConfig, &QPushButton::clicked, this, [this] { ConfigClick(); });
    connect(BtSalvarFiltro, &QPushButton::clicked, this, [this] { SalvarFiltroClick(); });
    // Esc only hides the panel. Ticks changed and not saved stay as they are and count in the next
    // "Siga", but are not stored for the next opening.
    connect(BtSaidaFiltro, &QPushButton::clicked, PnFiltro, &QWidget::hide);
    connect(LbEmpresaReceita, &QPushButton::clicked, this, [this] { MarcarTodas(CbEmpresaReceita); });
    connect(LbEmpresaDespesa, &QPushButton::clicked, this, [this] { MarcarTodas(CbEmpresaDespesa); });
    connect(BtSiga, &QPushButton::clicked, this, [this] { BtSigaClick(); });
    connect(BtFinanceiro, &QPushButton::clicked, this,
            [this] { AcessarFinanceiro(SortGrid->currentRow(), SortGrid->currentColumn()); });
    connect(BtGrafico, &QPushButton::clicked, this, [this] { BtGraficoClick(); });
    connect(BtPreview, &QPushButton::clicked, this, [this] { BtPreviewClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { close(); });
    MenuGrade = new QMenu(this);
    MenuGrade->setObjectName("MenuGrade");
    // The menu's actions read the current cell when they are triggered, not when the menu opens,
    // so whatever opens the menu must leave the right cell current.
    MenuGrade
        ->addAction("Acessar financeiro", this,
                    [this] { AcessarFinanceiro(SortGrid->currentRow(), SortGrid->currentColumn()); })
        ->setObjectName("MenuItem1");
    MenuGrade->addAction("Gráfico", this, [this] { BtGraficoClick(); })->setObjectName("MenuItem2");
    SortGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SortGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuGrade->popup(SortGrid->viewport()->mapToGlobal(p)); });
    // A click on a cell makes it the current one and offers the same menu over it.
    connect(SortGrid, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        // visualRect answers in the viewport's coordinates, so the point is mapped through the
        // viewport and not through the table, whose origin also takes in the headers.
        const QRect celula = SortGrid->visualRect(SortGrid->model()->index(linha, coluna));
        MenuGrade->popup(SortGrid->viewport()->mapToGlobal(celula.center()));
    });
    connect(BtCalculadora, &QPushButton::clicked, this, [] { AbrirCalculadora("S"); });
    for (auto [rotulo, data] : {std::pair{LbInicio, DataInicio}, std::pair{LbFim, DataFim}})
        connect(rotulo, &QPushButton::clicked, this, [data] {
            // The calendar is given the top edge of the date box and its right edge, which places
            // it beside the box and leaves the typed date readable.
            const QPoint p = data->mapToGlobal(QPoint(0, 0));
            MostrarCalendario(data, {}, p.y(), p.x() + data->width());
        });
    // The last calculation of this machine until "Siga".
    MontaGrid();
}

void TFormDre::showEvent(QShowEvent* evento)
{
    // The base handler runs first, and the focus is set last so that the grid has it after the
    // other window has been dealt with.
    QWidget::showEvent(evento);
    if (ConfigLocalAtiva("troperativo"))
        FormAbertoPorNome("TropperUsuario", 0, true);
    SortGrid->setFocus();
}

QString TFormDre::tabelaTrabalho() const
{
    // The machine code in the name keeps the calculations of different machines in separate
    // tables. It is put in lower case here, and all the reads and writes of this class take the
    // name from this method.
    return "tempdre" + CodigoMaquina.toLower();
}

bool TFormDre::garantirTrabalho() const
{
    // Created once per machine; the last calculation stays in it.
    Connection& trabalho = QvDbGlobal().Tmp;
    // The table is created only when the search finds none, because || stops at the first true. A
    // false result means that there is no table to work with, and both callers then return without
    // touching the grid.
    return !trabalho.query("show tables like " + ColocarAspas(tabelaTrabalho())).rows.empty() ||
           CriarTabelaRegistrada("CriaTmpDre", &trabalho);
}

QStringList TFormDre::Marcadas(QListWidget* lista) const
{
    // The names come out in the order of the list; with no tick the result is an empty list, not
    // an error.
    QStringList saida;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            saida << lista->item(i)->text();
    return saida;
}

void TFormDre::MarcarTodas(QListWidget* lista)
{
    // With two of three items ticked the sizes differ (2 and 3), so a click ticks all three; the
    // next click finds 3 and 3 and unticks them. The answer is taken before the loop because the
    // loop changes the ticks it depends on. An empty list compares 0 with 0 and nothing happens.
    const bool todas = Marcadas(lista).size() == lista->count();
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(todas ? Qt::Unchecked : Qt::Checked);
}

void TFormDre::ConfigClick()
{
    PnFiltro->show();
    CbEmpresaDespesa->setFocus();
}

void TFormDre::SalvarFiltroClick()
{
    try {
        // Both sides are stored in one call, for the current user, so neither list can be saved
        // alone.
        GravarEmpresasDre(QvDbGlobal().Rede, IdUsuario, Marcadas(CbEmpresaReceita),
                          Marcadas(CbEmpresaDespesa));
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", os dados não foram armazenados: " + erro.message(), "Atenção",
                        "ERRO", {.cor = Vermelho});
        // The panel stays open with its ticks after a failure, so that "Salvar" can be tried
        // again.
        return;
    }
    MostrarMensagem(NomeUsuario + ", dados armazenados !!!", "Atenção", "OK");
    PnFiltro->hide();
}

void TFormDre::MontaGrid()
{
    Connection& trabalho = QvDbGlobal().Tmp;
    if (!garantirTrabalho())
        return;
    // The statement is read from the table even straight after a calculation, so the grid shows
    // what was stored. The fields are replaced together because linhas_ is built from valores_ and
    // a row's cells follow the order of its months.
    valores_ = LerTrabalhoDre(trabalho, tabelaTrabalho());
    linhas_ = MontarGradeDre(valores_);
    const int n = static_cast<int>(valores_.meses.size());
    // clear() deletes the items and the header texts but keeps the table's size, so the counts are
    // set anew right after it. Pointers to old items are invalid from here on.
    SortGrid->clear();
    // The two extra columns are the centre's name at 0 and the total at n + 1. With three months
    // the grid has five columns: name, months in 1 to 3, total in 4.
    SortGrid->setColumnCount(n + 2);
    SortGrid->setRowCount(static_cast<int>(linhas_.size()));
    QStringList titulos{"Centro Resultado"};
    titulos << valores_.meses << "  Total ";
    SortGrid->setHorizontalHeaderLabels(titulos);
    SortGrid->setColumnWidth(0, 150);
    for (int c = 1; c <= n; ++c)
        SortGrid->setColumnWidth(c, 100);
    SortGrid->setColumnWidth(n + 1, 105);
    // The Brazilian locale is named outright, so the workstation's own settings do not change the
    // figures: 1234.5 is shown as 1.234,50.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int l = 0; l < static_cast<int>(linhas_.size()); ++l) {
        SortGrid->setItem(l, 0, new QTableWidgetItem(linhas_[l].rotulo));
        // A row holds n + 1 cells, the months and then the total, so the loop runs up to n
        // inclusive. Cell c goes to column c + 1 because column 0 holds the name.
        for (int c = 0; c <= n; ++c)
            SortGrid->setItem(l, c + 1, new QTableWidgetItem(br.toString(linhas_[l].celulas[c], 'f', 2)));
    }
}

void TFormDre::BtSigaClick()
{
    // The test stops at the first refused date, so the end date is not looked at until the start
    // date is accepted.
    if (!DataEditAceita(DataInicio->text(), "a data início", DataInicio) ||
        !DataEditAceita(DataFim->text(), "a data fim", DataFim))
        return;
    const QDate inicio = LerDataEdit(DataInicio->text()), fim = LerDataEdit(DataFim->text());
    const QStringList receita = Marcadas(CbEmpresaReceita), despesa = Marcadas(CbEmpresaDespesa);
    // The result is declared outside the block because it outlives the progress notice. The
    // block's end closes that notice before the table is written, so it does not stand over an
    // error message or the new grid.
    ValoresDre v;
    {
        // The progress tells the month the loop moves on to, over as many steps as months.
        ProgressoDre progresso;
        // Both end months count: from 11/2023 to 02/2024 gives 12 + 2 - 11 + 1 = 4 steps. An end
        // before the start would give zero or less, and max keeps the number of steps at 1.
        const int meses = std::max(1, (fim.year() - inicio.year()) * 12 + fim.month() - inicio.month() + 1);
        int etapa = 0;
        // Each side gets its own company condition, built from the ticked names and the number of
        // items in its list, so income and expense can cover different companies.
        v = CalcularDre(QvDbGlobal().Rede, inicio, fim, DataHoje(),
                        CondicaoEmpresasDre(receita, CbEmpresaReceita->count()),
                        CondicaoEmpresasDre(despesa, CbEmpresaDespesa->count()), [&](const QDate& mes) {
                            MostrarProgresso(windowTitle(),
                                             QString::number(mes.month()) + "/" + QString::number(mes.year()),
                                             0, meses, ++etapa);
                        });
    }
    try {
        if (!garantirTrabalho())
            return;
        // The new values are still only in the local v. If the write fails, valores_ and the grid
        // keep the earlier statement, since MontaGrid is reached only after a successful write.
        GravarTrabalhoDre(QvDbGlobal().Tmp, tabelaTrabalho(), v);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a DRE não foi calculada: " + erro.message(), "Atenção", "ERRO",
                        {.cor = Vermelho});
        return;
    }
    MontaGrid();
    SortGrid->setFocus();
}

void TFormDre::AcessarFinanceiro(int linha, int coluna)
{
    const int n = static_cast<int>(valores_.meses.size());
    // This test comes first because the next one reads linhas_[linha]. It also catches a grid
    // without a current cell, where Qt reports row and column as -1, and the name column at 0.
    if (linha < 0 || linha >= static_cast<int>(linhas_.size()) || coluna < 1) {
        MostrarMensagem(NomeUsuario + ", você não pode ver o financeiro de uma célula título !!!", "Atenção",
                        "OK");
        return;
    }
    const auto& l = linhas_[linha];
    // Only a month of an income or expense row has a centre and a month to open. With three
    // months, column 4 is the total and is turned away here, as are the rows of any other type.
    if (coluna > n || (l.tipo != LinhaDreTipo::Receita && l.tipo != LinhaDreTipo::Despesa)) {
        MostrarMensagem(NomeUsuario + ", você não pode ver o financeiro de uma célula totalizadora !!!",
                        "Atenção", "OK");
        return;
    }
    // Month columns start at 1 and the list at 0, so column 1 is meses[0].
    const QString mesAno = valores_.meses[coluna - 1];
    // The text carries the year in its first four characters and the month in the two after a
    // separator, so 2024/02 gives 01/02/2024.
    const QDate primeiro(mesAno.left(4).toInt(), mesAno.mid(5, 2).toInt(), 1);
    // The mode depends on the side, the month and today's date. It chooses the right to be tested
    // below and also goes to the finance screen as its period.
    const QString modo = ModoDrillDre(l.tipo == LinhaDreTipo::Receita, mesAno, DataHoje());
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
    // The modes in the table are all different, so at most one row matches. TemDireito is asked
    // for that row only, because && stops at a mode that differs.
    for (const auto& d : direitos)
        if (modo == d.modo && !TemDireito(d.direito, false)) {
            MostrarMensagem(NomeUsuario + ", você não tem direito a ver" + d.texto, "Atenção", "OK");
            return;
        }
    PedidoDocumento pedido;
    pedido.registro = l.centro;
    pedido.formulario = this;
    pedido.periodo = modo;
    // The payables screen lists the companies this side of the statement was computed for.
    pedido.empresas = Marcadas(l.tipo == LinhaDreTipo::Receita ? CbEmpresaReceita : CbEmpresaDespesa);
    pedido.dataInicial = primeiro.toString("dd/MM/yyyy");
    // The last day is found by going to the next month and one day back, which handles month
    // lengths and the year's turn: 01/02/2024 gives 29/02/2024 and 01/12/2024 gives 31/12/2024.
    pedido.dataFinal = primeiro.addMonths(1).addDays(-1).toString("dd/MM/yyyy");
    showMinimized();
    // A false answer means that the screen could not be opened, and the user is told. The window
    // comes back maximised in both cases.
    if (!AbrirDocumentoRegistrado("Financeiro", pedido))
        FuncaoIndisponivel("Financeiro");
    showMaximized();
}

void TFormDre::BtGraficoClick()
{
    const int linha = SortGrid->currentRow();
    const int n = static_cast<int>(valores_.meses.size());
    // The row is checked against linhas_, not against the grid, because linhas_ is what gets
    // indexed next. No current row arrives as -1.
    if (linha < 0 || linha >= static_cast<int>(linhas_.size())) {
        MostrarMensagem(NomeUsuario + ", escolha uma linha da DRE para o gráfico !!!", "Atenção", "OK");
        return;
    }
    const auto& l = linhas_[size_t(linha)];
    // Only the first n cells are charted. The last one is the row's total, which would appear as
    // one more month and spoil the average.
    const std::vector<double> meses(l.celulas.begin(), l.celulas.begin() + n);
    // A second chart drops and recreates the table the first one draws.
    if (Grafico)
        Grafico->close();
    // The order matters: the old chart drops the table when it closes, so the table is filled
    // after that, and GerarGraficoDre reads it only once it is filled.
    PreencherGraficoDre(QvDbGlobal().Tmp, meses);
    // The chart deletes itself when closed. Grafico is a QPointer and turns null then, which is
    // why it can be tested on the next click.
    Grafico = new TGraficoDre(this);
    Grafico->GerarGraficoDre(l.rotulo.trimmed(), DataInicio->text().trimmed(), DataFim->text().trimmed());
}

void TFormDre::BtPreviewClick()
{
    // The 2 stands for the name and total columns, so the limit applies to the months alone.
    if (SortGrid->columnCount() > MesesImpressaoDre + 2) {
        MostrarMensagem(
            "Para a geração de impressão, a quantidade máxima de colunas deve ser menor ou igual a 12 !!!",
            "Atenção", "ERRO", {.cor = Vermelho});
        SortGrid->setFocus();
        return;
    }
    // The notice stays until this method returns, whichever branch is taken below.
    ProgressoDre progresso;
    EtapaImpressaoDre(1);
    const QString subtitulo = SubtituloDre(DataInicio->text().trimmed(), DataFim->text().trimmed(),
                                           Marcadas(CbEmpresaDespesa), Marcadas(CbEmpresaReceita));
    GradeImpressaoDre grade;
    // The titles start at column 1 while the rows below start at column 0, so each row has one
    // text more than the title list.
    for (int c = 1; c < SortGrid->columnCount(); ++c) {
        const QTableWidgetItem* t = SortGrid->horizontalHeaderItem(c);
        grade.titulos << (t ? t->text() : QString());
    }
    for (int r = 0; r < SortGrid->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < SortGrid->columnCount(); ++c) {
            // A position without an item gives a null pointer. It becomes an empty text, so that
            // the later cells of the row keep their columns.
            const QTableWidgetItem* i = SortGrid->item(r, c);
            celulas << (i ? i->text() : QString());
        }
        grade.linhas.push_back(celulas);
    }
    Connection& trabalho = QvDbGlobal().Tmp;
    // The print has a temporary table of its own and does not touch the work table behind the
    // grid.
    const QString tabela = NomeTabelaTemporaria();
    GravarImpressaoDre(trabalho, tabela, LinhasImpressaoDre(grade));
    RegistrarModeloDre();
    PrepararFast("1");
    // Record 1 feeds the first dataset and the remaining ones, in recno order, the second. The
    // model is given them apart, so the rows must be written with recno starting at 1.
    AbrirSql(DbFrp()->Zq(1), &trabalho, "select * from " + tabela + " where recno=1");
    AbrirSql(DbFrp()->Zq(2), &trabalho, "select * from " + tabela + " where recno<>1 order by recno");
    if (DbFrp()->Zq(1).isEmpty()) {
        // Each branch ends with the "0" call that matches the "1" made before the datasets were
        // opened.
        PrepararFast("0");
        MostrarMensagem("Não foi encontrado registro para os dados informados!!!)", "Atenção", "ERRO");
    } else {
        showMinimized();
        ImprimirFast(ModeloImpressaoDre, EstadoVariaveis().EmpresaRazaoSocial, subtitulo, TituloImpressaoDre,
                     SortGrid, {});
        PrepararFast("0");
    }
    // The table is dropped only after printing, because the two datasets select from it.
    trabalho.execute("DROP TABLE IF EXISTS " + tabela);
    showMaximized();
}
