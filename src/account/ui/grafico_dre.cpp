/*
 * Draws one row of figures as a line by month, with a second line for the average, in a window
 * that stays on top. The caller fills the scratch table first; GerarGraficoDre reads it into dados
 * and builds the series and axes from that copy. The window then owns the table's end: closing or
 * destroying it drops the table once, which leaves the name free for the next chart.
 */
#include "account/ui/grafico_dre.h"

#include "core/db/qv_db.h"
#include "widgets/tools/calculadora.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

QPushButton* BotaoGraficoDre(const char* nome, const QString& texto, const QString& dica, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    return b;
}

} // namespace

// Qt::Window makes this a window of its own although it has a parent; the parent still deletes it
// when it goes first.
TGraficoDre::TGraficoDre(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("GraficoDre");
    setWindowTitle(QString::fromUtf8("DRE - Demonstrativo do resultado do exercício"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PnGrafico = new QWidget(this);
    PnGrafico->setObjectName("PnGrafico");
    raiz->addWidget(PnGrafico);
    auto* painel = new QVBoxLayout(PnGrafico);
    auto* botoes = new QHBoxLayout;
    Imprimir = BotaoGraficoDre("Imprimir", "&Preview", QString::fromUtf8("Preview de Impressão"), PnGrafico);
    Imprimir->setEnabled(false);
    Calcular = BotaoGraficoDre("Calcular", "&Total", {}, PnGrafico);
    SaidaGrafico1 = BotaoGraficoDre("SaidaGrafico1", "Esc", {}, PnGrafico);
    botoes->addStretch(1);
    for (auto* b : {Imprimir, Calcular, SaidaGrafico1})
        botoes->addWidget(b);
    painel->addLayout(botoes);
    auto* grafico = new QChart;
    grafico->setBackgroundBrush(Qt::white);
    Grafico1 = new QChartView(grafico, PnGrafico);
    Grafico1->setObjectName("Grafico1");
    Grafico1->setToolTip("Duplo Click Extratifica");
    painel->addWidget(Grafico1, 1);
    Series1 = new QLineSeries;
    Series1->setObjectName("Series1");
    Series1->setColor(Qt::red);
    Series2 = new QLineSeries;
    Series2->setObjectName("Series2");
    Series2->setColor(Qt::green);
    // From here on the chart owns the series, and the view owns the chart.
    grafico->addSeries(Series1);
    grafico->addSeries(Series2);
    connect(Calcular, &QPushButton::clicked, this, [] { AbrirCalculadora("N"); });
    connect(SaidaGrafico1, &QPushButton::clicked, this, [this] { close(); });
    resize(800, 500);
}

TGraficoDre::~TGraficoDre()
{
    // Covers a window destroyed without being closed, as when its parent is deleted.
    Descartar();
}

void TGraficoDre::Descartar()
{
    // Deletion comes some time after closing, when a new chart may already have filled the table
    // again. Without this flag the destructor would drop that new table.
    if (descartado_)
        return;
    descartado_ = true;
    try {
        DescartarGraficoDre(QvDbGlobal().Tmp);
    } catch (const std::exception&) {
        // A lost scratch connection leaves the table to the next chart, which drops it first.
    }
}

void TGraficoDre::closeEvent(QCloseEvent* evento)
{
    Descartar();
    QWidget::closeEvent(evento);
}

void TGraficoDre::GerarGraficoDre(const QString& assunto, const QString& inicio, const QString& fim)
{
    dados = LerGraficoDre(QvDbGlobal().Tmp);
    QChart* grafico = Grafico1->chart();
    // A chart title accepts HTML, so the titles are stacked with <br>.
    grafico->setTitle(TitulosGraficoDre(assunto, inicio, fim, dados.media).join("<br>"));
    Series1->clear();
    Series2->clear();
    Series1->setName("Total Geral = " + NumeroDre(dados.totalGeral));
    Series2->setName(QString::fromUtf8("Média = ") + NumeroDre(dados.media));
    for (int i = 0; i < dados.rotulos.size(); ++i) {
        // The x value is the label's index, because a category axis places its categories at 0, 1,
        // 2 and so on.
        Series1->append(i, dados.totais[size_t(i)]);
        Series2->append(i, dados.medias[size_t(i)]);
    }
    // Axes of an earlier call are removed, or the new ones would be added beside them.
    for (QAbstractAxis* eixo : grafico->axes())
        grafico->removeAxis(eixo);
    auto* eixoX = new QBarCategoryAxis;
    eixoX->append(dados.rotulos);
    auto* eixoY = new QValueAxis;
    // Starting at 0 keeps the zero line in view: totals from 50 to 200 give 0 to 200, and totals
    // from -80 to -20 give -80 to 0. With no rows, or only zeros, the range becomes 0 to 1 so that
    // it has a height.
    double menor = 0, maior = 0;
    for (double v : dados.totais) {
        menor = std::min(menor, v);
        maior = std::max(maior, v);
    }
    eixoY->setRange(menor, maior > menor ? maior : menor + 1);
    grafico->addAxis(eixoX, Qt::AlignBottom);
    grafico->addAxis(eixoY, Qt::AlignLeft);
    // An axis must belong to the chart before a series is attached. Both lines share the axes, so
    // they are drawn to the same scale.
    for (QLineSeries* s : {Series1, Series2}) {
        s->attachAxis(eixoX);
        s->attachAxis(eixoY);
    }
    show();
    raise();
}
