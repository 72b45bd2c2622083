/*
 * Shows activity statistics for a chosen period as charts and grids on four tabs. The constructor
 * builds the widgets and proposes a period, but the figures are filled in only when
 * SigaGraficoClick runs. That method reads both date boxes, stores one calculated result in
 * Resultado and refills the charts and grids from it. Choosing a row in the grid of responsible
 * people filters Resultado.duracoes into Atendimentos, without a new calculation. Atendimentos
 * keeps the same order as the rows of DbgAtendimento, which is how a double click finds the
 * activity to open in the management screen.
 */
#include "organizer/ui/velocidade_atividade.h"

#include "organizer/sql_organizador.h"
#include "organizer/ui/gestao_atividade.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "widgets/dialogs/calendario.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPieSeries>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

QChartView* GraficoVelocidade(QWidget* pai, const QString& nome)
{
    // The view takes ownership of the chart, so the chart needs no parent and is destroyed with
    // the view.
    auto* vista = new QChartView(new QChart, pai);
    vista->setObjectName(nome);
    vista->chart()->legend()->setVisible(true);
    return vista;
}

// Replaces the chart's content with one pie, a slice per pair. An empty list leaves a chart with
// just its title.
void PreencherPizza(QChartView* vista, const QString& titulo, const QList<QPair<QString, double>>& valores)
{
    QChart* grafico = vista->chart();
    // Removing a series also deletes it, so repeated searches don't pile up old pies in the same
    // chart.
    grafico->removeAllSeries();
    auto* serie = new QPieSeries(grafico);
    for (const auto& [nome, valor] : valores)
        serie->append(nome, valor);
    grafico->addSeries(serie);
    grafico->setTitle(titulo);
}

// Draws a single bar set with one bar per pair, the names serving as categories on the bottom
// axis. The title is used twice: as the set's legend label and as the chart's heading.
void PreencherBarras(QChartView* vista, const QString& titulo, const QList<QPair<QString, double>>& valores)
{
    QChart* grafico = vista->chart();
    grafico->removeAllSeries();
    // Axes stay in the chart when its series go. Without this loop each refill would add one more
    // row of category names at the bottom.
    for (QAbstractAxis* eixo : grafico->axes())
        grafico->removeAxis(eixo);
    auto* conjunto = new QBarSet(titulo);
    QStringList nomes;
    for (const auto& [nome, valor] : valores) {
        *conjunto << valor;
        // Names and values are appended in the same pass because the axis pairs them by position:
        // category 0 labels bar 0, and so on.
        nomes << nome;
    }
    auto* serie = new QBarSeries(grafico);
    serie->append(conjunto);
    grafico->addSeries(serie);
    auto* eixo = new QBarCategoryAxis(grafico);
    eixo->append(nomes);
    // The series and the axis must both belong to the chart before attachAxis can link them, so
    // this call comes after addSeries and before the attach.
    grafico->addAxis(eixo, Qt::AlignBottom);
    serie->attachAxis(eixo);
    grafico->setTitle(titulo);
}

// Reduces counts to the name and value pairs that both chart fillers accept, keeping the order of
// the list.
QList<QPair<QString, double>> Valores(const QList<ContagemAtividade>& lista)
{
    QList<QPair<QString, double>> valores;
    for (const ContagemAtividade& c : lista)
        valores << qMakePair(c.nome, double(c.qtde));
    return valores;
}

// Rows with an even record number are light yellow; `destaque` (when given) paints a row orange
// instead (the logged-in user's row of the ranking) and the others white.
void PreencherGrade(QTableWidget* grade, const QList<QStringList>& linhas,
                    const std::function<bool(const QStringList&)>& destaque = {})
{
    static const QColor amareloClaro(255, 255, 157), laranja(255, 128, 0);
    // Sets the exact row count first: surplus rows from an earlier search disappear, and setItem
    // below needs the row to exist. An empty list empties the grid.
    grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        // The record number is i + 1, so i = 0 is record 1 and white, while i = 1 is record 2 and
        // light yellow. When destaque is given the alternation is off altogether.
        const QColor fundo = destaque ? (destaque(linhas[i]) ? laranja : QColor(Qt::white))
                                      : ((i + 1) % 2 == 0 ? amareloClaro : QColor(Qt::white));
        for (int c = 0; c < linhas[i].size(); ++c) {
            auto* item = new QTableWidgetItem(linhas[i][c]);
            item->setBackground(fundo);
            grade->setItem(i, c, item);
        }
    }
}

// The headings fix the number of columns. The row lists handed to PreencherGrade must follow the
// same order, since cells are placed by position alone.
QTableWidget* GradeVelocidade(QWidget* pai, const QString& nome, const QStringList& titulos)
{
    auto* grade = new QTableWidget(0, int(titulos.size()), pai);
    grade->setObjectName(nome);
    grade->setHorizontalHeaderLabels(titulos);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selected row is yellow.
    grade->setStyleSheet("QTableWidget{selection-background-color:#FFFF00;selection-color:black}");
    return grade;
}

// The calendar picker writes the day with the hour and minute only: seconds (or a time) left
// blank in the box read as 0.
QDateTime LerPeriodo(const QString& texto)
{
    // The first ten characters are the date. If they don't form a real day, such as 31/02/2024, a
    // null QDateTime is returned and the caller receives it unchanged.
    const QDate dia = QDate::fromString(texto.left(10), "dd/MM/yyyy");
    if (!dia.isValid())
        return {};
    // Skips the ten date characters and the space. For "05/03/2024 14:30:" the parts are "14",
    // "30" and "", which give 14:30:00 because toInt yields 0 for an empty text.
    const QStringList partes = texto.mid(11).split(':');
    int tempo[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < partes.size(); ++i)
        tempo[i] = partes[i].trimmed().toInt();
    const QTime hora(tempo[0], tempo[1], tempo[2]);
    // An impossible time such as 25:10:00 falls back to midnight, while the day is kept.
    return QDateTime(dia, hora.isValid() ? hora : QTime(0, 0));
}

} // namespace

TQvVelocidade::TQvVelocidade(QWidget* parent) : QWidget(parent)
{
    setObjectName("QvVelocidade");
    setWindowTitle(" Statistica de Atividades da Nivaro");
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    // The database clock is preferred for the proposed period. Cutting to 19 characters drops a
    // fraction of a second, which the format would not accept; if the text can't be parsed, the
    // local clock is used.
    const QDateTime agora = QDateTime::fromString(
        PrimeiroValorOrganizador(QvDbGlobal().Rede, "select now()").left(19), "yyyy-MM-dd hh:mm:ss");
    const QDateTime momento = agora.isValid() ? agora : QDateTime::currentDateTime();
    // The period runs from the first day of the current month at 00:00:01 up to now: on 17/05/2024
    // it starts at 01/05/2024 00:00:01.
    GraficoInicio =
        new QLineEdit(QDateTime(QDate(momento.date().year(), momento.date().month(), 1), QTime(0, 0, 1))
                          .toString("dd/MM/yyyy hh:mm:ss"),
                      this);
    GraficoFim = new QLineEdit(momento.toString("dd/MM/yyyy hh:mm:ss"), this);
    // The mask holds the separators at fixed positions, which LerPeriodo and the chart titles rely
    // on when they cut the text by position.
    for (QLineEdit* e : {GraficoInicio, GraficoFim})
        e->setInputMask("99/99/9999 99:99:99");
    Siga = new QPushButton("&Siga", this);
    Saida = new QPushButton("&Esc", this);
    // The calendar picture beside each box picks its date; the picker keeps a time in the box.
    const auto calendario = [this](const char* nome, QLineEdit* edicao) {
        auto* botao = new QToolButton(this);
        botao->setObjectName(nome);
        botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        botao->setToolTip("Calendário");
        // The button and its box are captured by value because the lambda runs long after this
        // helper's parameters are gone.
        connect(botao, &QToolButton::clicked, this, [botao, edicao] {
            // The picker is given the button's top right corner in screen coordinates, with the
            // vertical position passed before the horizontal one.
            const QPoint canto = botao->mapToGlobal(QPoint(botao->width(), 0));
            MostrarCalendario(edicao, {}, canto.y(), canto.x());
        });
        return botao;
    };
    Image2 = calendario("Image2", GraficoInicio);
    Image1 = calendario("Image1", GraficoFim);
    topo->addWidget(new QLabel("Data Hora Começo", this));
    topo->addWidget(GraficoInicio);
    topo->addWidget(Image2);
    topo->addWidget(new QLabel("Data Hora Fim", this));
    topo->addWidget(GraficoFim);
    topo->addWidget(Image1);
    topo->addWidget(Siga);
    topo->addWidget(Saida);
    raiz->addLayout(topo);
    Paginas = new QTabWidget(this);
    raiz->addWidget(Paginas, 1);

    auto* tempo = new QWidget(Paginas);
    auto* gTempo = new QGridLayout(tempo);
    GraficoTempoMedio = GraficoVelocidade(tempo, "GraficoTempoMedio");
    DbgMedia = GradeVelocidade(tempo, "DbgMedia", {"Empresa", "Aberto", "Qtde", "Duração"});
    DbgFuncionario =
        GradeVelocidade(tempo, "DbgFuncionario", {"Responsável", "Aberto", "Quantidade", "Duração"});
    DbgAtendimento =
        GradeVelocidade(tempo, "DbgAtendimento",
                        {"Número", "Cliente", "Aberto", "Duração", "Responsável", "Abertura", "Fechamento"});
    // Creates the group box through a reference to the member pointer, so PnMedia and
    // PnAtendimento are assigned here and must not be used before these calls. The grid is moved
    // from the page into the box.
    auto painel = [tempo](QGroupBox*& caixa, const QString& titulo, QWidget* grade) {
        caixa = new QGroupBox(titulo, tempo);
        grade->setParent(caixa);
        auto* v = new QVBoxLayout(caixa);
        v->addWidget(grade);
    };
    painel(PnMedia, "Média da Empresa", DbgMedia);
    painel(PnAtendimento, "Total por Responsável", DbgAtendimento);
    gTempo->addWidget(GraficoTempoMedio, 0, 0);
    gTempo->addWidget(PnMedia, 0, 1);
    gTempo->addWidget(DbgFuncionario, 1, 0);
    gTempo->addWidget(PnAtendimento, 1, 1);
    Paginas->addTab(tempo, "Tempo Médio");

    auto* atividades = new QWidget(Paginas);
    auto* hAtividades = new QHBoxLayout(atividades);
    GraficoAtividade = GraficoVelocidade(atividades, "GraficoAtividade");
    GraficoDolmex = GraficoVelocidade(atividades, "GraficoDolmex");
    hAtividades->addWidget(GraficoAtividade);
    hAtividades->addWidget(GraficoDolmex);
    Paginas->addTab(atividades, "Atividades");

    auto* situacao = new QWidget(Paginas);
    auto* gSituacao = new QGridLayout(situacao);
    GraficoCriacao = GraficoVelocidade(situacao, "GraficoCriacao");
    GraficoConclusao = GraficoVelocidade(situacao, "GraficoConclusao");
    GraficoPendente = GraficoVelocidade(situacao, "GraficoPendente");
    GraficoNaoCiente = GraficoVelocidade(situacao, "GraficoNaoCiente");
    GraficoNaoVisto = GraficoVelocidade(situacao, "GraficoNaoVisto");
    gSituacao->addWidget(GraficoPendente, 0, 0);
    gSituacao->addWidget(GraficoNaoCiente, 0, 1);
    gSituacao->addWidget(GraficoNaoVisto, 0, 2);
    gSituacao->addWidget(GraficoCriacao, 1, 0);
    // Spans two columns, so the two charts of this row fill the width of the three above.
    gSituacao->addWidget(GraficoConclusao, 1, 1, 1, 2);
    Paginas->addTab(situacao, "Situação do Atendimento");

    auto* ranking = new QWidget(Paginas);
    auto* hRanking = new QHBoxLayout(ranking);
    DbgVelocidade = GradeVelocidade(ranking, "DbgVelocidade",
                                    {"Posição", "Responsável", "Criação", "Não Ciente", "Pendente",
                                     "Concluído", "Pontuação", "Média Concluído"});
    GraficoMedia = GraficoVelocidade(ranking, "GraficoMedia");
    hRanking->addWidget(DbgVelocidade);
    hRanking->addWidget(GraficoMedia);
    Paginas->addTab(ranking, "Médias e Ranking");

    // The key press goes to the focused grid, so the Esc handling in eventFilter needs the filter
    // installed on each one.
    for (QTableWidget* grade : {DbgVelocidade, DbgMedia, DbgFuncionario, DbgAtendimento})
        grade->installEventFilter(this);
    connect(Siga, &QPushButton::clicked, this, &TQvVelocidade::SigaGraficoClick);
    connect(Saida, &QPushButton::clicked, this, &QWidget::close);
    // The signal's first argument is the new current row, -1 when there is none; the lambda
    // ignores the others.
    connect(DbgFuncionario, &QTableWidget::currentCellChanged, this,
            [this](int linha) { MediaAtendimentoAfterScroll(linha); });
    connect(DbgAtendimento, &QTableWidget::cellDoubleClicked, this,
            [this](int linha) { DbgAtendimentoDblClick(linha); });
}

// Recalculates everything for the period in the boxes and refills the four tabs. The date boxes
// are read again on each click, and the titles repeat only their date part.
void TQvVelocidade::SigaGraficoClick()
{
    const QDateTime inicio = LerPeriodo(GraficoInicio->text());
    const QDateTime fim = LerPeriodo(GraficoFim->text());
    // The clock is read afresh rather than kept from the constructor, so a screen left open for
    // hours still calculates against the present moment.
    const QDateTime agora = QDateTime::fromString(
        PrimeiroValorOrganizador(QvDbGlobal().Rede, "select now()").left(19), "yyyy-MM-dd hh:mm:ss");
    // Resultado is replaced before a grid is touched, because a change of current row in
    // DbgFuncionario calls MediaAtendimentoAfterScroll, which reads it.
    Resultado = CalcularEstatisticaAtividade(QvDbGlobal().Rede, inicio, fim,
                                             agora.isValid() ? agora : QDateTime::currentDateTime());
    const QString periodo = GraficoInicio->text().left(10) + " até " + GraficoFim->text().left(10);
    auto total = [](const QList<ContagemAtividade>& l) {
        return QString::number(EstatisticaAtividade::Total(l));
    };
    PreencherPizza(GraficoNaoCiente, "Não Ciente = " + total(Resultado.naoCiente),
                   Valores(Resultado.naoCiente));
    PreencherPizza(GraficoNaoVisto, "Não Visto = " + total(Resultado.naoVisto), Valores(Resultado.naoVisto));
    PreencherBarras(GraficoPendente, "Pendente = " + total(Resultado.pendente), Valores(Resultado.pendente));
    PreencherBarras(GraficoConclusao, "Concluído de " + periodo + " = " + total(Resultado.concluido),
                    Valores(Resultado.concluido));
    PreencherBarras(GraficoCriacao, "Criação de " + periodo + " = " + total(Resultado.criacao),
                    Valores(Resultado.criacao));
    PreencherPizza(GraficoAtividade, "Atividades de " + periodo + " = " + total(Resultado.atividades),
                   Valores(Resultado.atividades));
    PreencherPizza(GraficoDolmex, "Dolmex de " + periodo + " = " + total(Resultado.dolmex),
                   Valores(Resultado.dolmex));

    // A negative general average marks a period without activities, so it is shown as words
    // instead of being converted to a duration.
    const QString media =
        Resultado.mediaGeral < 0 ? QString("sem atividades") : SegundosParaTexto(Resultado.mediaGeral);
    QList<QPair<QString, double>> empresas;
    QList<QStringList> linhas;
    for (const MediaAtividade& m : Resultado.porEmpresa) {
        // Slices are sized by the number of activities, not by their duration; the average time
        // appears in the title and the grid.
        empresas << qMakePair(m.nome, double(m.qtde));
        linhas << QStringList{m.nome, QString::number(m.aberto), QString::number(m.qtde),
                              SegundosParaTexto(m.duracao)};
    }
    PreencherPizza(GraficoTempoMedio, "Tempo Médio de " + periodo + " Média Geral = " + media, empresas);
    PnMedia->setTitle("Média da Empresa = " + media);
    PreencherGrade(DbgMedia, linhas);
    linhas.clear();
    for (const MediaAtividade& m : Resultado.porResponsavel)
        linhas << QStringList{m.nome, QString::number(m.aberto), QString::number(m.qtde),
                              SegundosParaTexto(m.duracao)};
    PreencherGrade(DbgFuncionario, linhas);
    // Filling cells doesn't make a row current, so the detail grid is loaded directly for the
    // first person. With nobody listed, -1 empties it.
    MediaAtendimentoAfterScroll(Resultado.porResponsavel.isEmpty() ? -1 : 0);

    linhas.clear();
    QList<QPair<QString, double>> medias;
    // Fixes the decimal comma whatever the machine's locale: 7.5 is shown as 7,50.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const RankingAtividade& r : Resultado.ranking) {
        linhas << QStringList{QString::number(r.posicao),   r.apelido,
                              QString::number(r.criacao),   QString::number(r.naoCiente),
                              QString::number(r.pendente),  QString::number(r.concluido),
                              QString::number(r.pontuacao), br.toString(r.mediaGeral, 'f', 2)};
        medias << qMakePair(r.apelido, r.mediaGeral);
    }
    // Column 1 holds the nickname, compared with the logged-in user after trimming and
    // upper-casing both. If the ranking's columns are reordered, this index must follow.
    PreencherGrade(DbgVelocidade, linhas, [](const QStringList& l) {
        return MaiusculasSql(l.value(1).trimmed()) == MaiusculasSql(NomeUsuario.trimmed());
    });
    PreencherBarras(GraficoMedia,
                    Resultado.ranking.isEmpty() ? QString()
                                                : "Ranking Melhor Técnico de " + periodo + " Média Geral = " +
                                                      br.toString(Resultado.mediaRanking, 'f', 2),
                    medias);
}

// Rebuilds Atendimentos and its grid for one row of Resultado.porResponsavel, matching names
// regardless of case. A row out of range, -1 included, leaves both empty.
void TQvVelocidade::MediaAtendimentoAfterScroll(int linha)
{
    Atendimentos.clear();
    if (linha >= 0 && linha < Resultado.porResponsavel.size())
        for (const DuracaoAtividade& d : Resultado.duracoes)
            if (MaiusculasSql(d.responsavel) == MaiusculasSql(Resultado.porResponsavel[linha].nome))
                Atendimentos << d;
    // Longest first. Being stable, the sort keeps equal durations in the order of
    // Resultado.duracoes: 60, 3600 (A), 3600 (B) becomes A, B, 60.
    std::stable_sort(
        Atendimentos.begin(), Atendimentos.end(),
        [](const DuracaoAtividade& a, const DuracaoAtividade& b) { return a.duracao > b.duracao; });
    QList<QStringList> linhas;
    // Sorting comes before this loop so that grid row i and Atendimentos[i] are the same activity.
    // An open one shows 1 and a blank closing time.
    for (const DuracaoAtividade& d : Atendimentos)
        linhas << QStringList{d.numero,
                              d.cliente,
                              d.aberto ? "1" : "0",
                              SegundosParaTexto(d.duracao),
                              d.responsavel,
                              d.inicio.toString("dd/MM/yyyy hh:mm"),
                              d.aberto ? QString() : d.fim.toString("dd/MM/yyyy hh:mm")};
    PreencherGrade(DbgAtendimento, linhas);
}

void TQvVelocidade::DbgAtendimentoDblClick(int linha)
{
    // The row indexes Atendimentos directly, so a row outside the current list is ignored.
    if (linha < 0 || linha >= Atendimentos.size())
        return;
    const DuracaoAtividade& d = Atendimentos[linha];
    TParlenkOrganizerGestaoAtividade* tela = TParlenkOrganizerGestaoAtividade::Instancia();
    tela->FtNumero->setText(d.numero);
    tela->MostraTela();
    // An archived activity is found in the archive view; one still open, even returned to the
    // customer already, in the open view.
    if (!d.ativa)
        tela->BtAtivoClick();
}

void TQvVelocidade::showEvent(QShowEvent* evento)
{
    // Each showing starts on the first page.
    if (!evento->spontaneous())
        Paginas->setCurrentIndex(0);
    QWidget::showEvent(evento);
}

// Esc in any of the four grids closes the screen.
bool TQvVelocidade::eventFilter(QObject* objeto, QEvent* evento)
{
    // The event type is tested first because the cast to QKeyEvent is valid only for key events.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
        qobject_cast<QTableWidget*>(objeto)) {
        close();
        // Returning true stops the key here, so the grid doesn't process it as well.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
