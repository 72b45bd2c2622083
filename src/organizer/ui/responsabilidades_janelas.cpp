/*
 * Shows the user's activities with their procedures, plus two small windows, and registers all
 * three by name. The activity window builds its widgets in the constructor and then calls
 * FormShow, which loads Lista and fills the table from it. Table row and list index are the same
 * number, and the summary, the double click and the enlarged view all find their activity through
 * atual() on that basis. Sorting or filtering the table alone would break the link.
 */
#include "organizer/ui/responsabilidades_janelas.h"

#include "admin/ui/visualizar.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// These values are the table's column numbers, so they must follow the order of the header labels
// set in the constructor.
enum ColunaResponsabilidade { ColunaPdf, ColunaNome };

// The PDF column's two pictures: a red page when a procedure is published, a grey one when not.
QPixmap FiguraPdfResponsabilidade(bool comPdf)
{
    QPixmap figura(16, 16);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setPen(Qt::darkGray);
    pintor.setBrush(comPdf ? QColor(200, 30, 30) : QColor(220, 220, 220));
    pintor.drawRect(2, 1, 11, 13);
    return figura;
}

// The default person picture: a figure in the theme's solid colour.
QPixmap FotoPadraoResponsabilidade()
{
    QPixmap figura(64, 64);
    figura.fill(Qt::white);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(EstadoVariaveis().CorSolida);
    pintor.drawEllipse(20, 6, 24, 24);
    pintor.drawRoundedRect(10, 34, 44, 30, 10, 10);
    return figura;
}

} // namespace

TFrmQvAtividade::TFrmQvAtividade(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmQvAtividade");
    // Put up before the queries for photo and activities run; FormShow ends with the matching call
    // that passes an empty text.
    MostrarAlerta("Montando atividades", 0);
    setWindowTitle(" Atividades com procedimentos de " + NomeUsuario);
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    FotoEu = new QLabel(this);
    FotoEu->setFixedSize(64, 64);
    FotoEu->setScaledContents(true); // stretched without keeping proportions
    PnNome = new QLabel(PrimeiraMaiuscula(NomeUsuario), this);
    MeAtividade = new QPlainTextEdit(this);
    MeAtividade->setReadOnly(true);
    MeAtividade->setMaximumHeight(64);
    MeAtividade->setPlainText("Aqui estão suas atividades com os procedimentos definidos pra cada uma delas, "
                              "esteja atento(a) para ver clikando no icone ao lado da atividade pra ver como "
                              "proceder.");
    topo->addWidget(FotoEu);
    topo->addWidget(PnNome);
    topo->addWidget(MeAtividade, 1);
    layout->addLayout(topo);
    DbgAtividade = new QTableWidget(0, 2, this);
    DbgAtividade->setObjectName("DbgAtividade");
    DbgAtividade->setHorizontalHeaderLabels({"PDF", "Nome Atividade"});
    DbgAtividade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgAtividade->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgAtividade->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgAtividade->horizontalHeader()->setStretchLastSection(true);
    DbgAtividade->verticalHeader()->hide();
    layout->addWidget(DbgAtividade, 1);
    auto* base = new QHBoxLayout;
    MnResumo = new QPlainTextEdit(this);
    MnResumo->setReadOnly(true);
    MnResumo->setMaximumHeight(90);
    BtMemoRegraAmpliar = new QPushButton("Ampliar", this);
    BtMemoRegraAmpliar->setToolTip("Visualizar ampliado");
    // The installation's magnifier picture, when it has one.
    if (const QPixmap oculos(CaminhoSistema("bmp/oculos.bmp")); !oculos.isNull())
        BtMemoRegraAmpliar->setIcon(oculos);
    base->addWidget(MnResumo, 1);
    base->addWidget(BtMemoRegraAmpliar);
    layout->addLayout(base);
    PnResumo = new QLabel(this);
    layout->addWidget(PnResumo);
    // A user without a photo gets the drawn figure, so the frame is never left blank.
    const QImage foto = FotoDoUsuarioLogado(QvDbGlobal().Rede);
    FotoEu->setPixmap(foto.isNull() ? FotoPadraoResponsabilidade() : QPixmap::fromImage(foto));
    resize(640, 480);
    AjustarTela(this);
    connect(DbgAtividade, &QTableWidget::cellDoubleClicked, this, [this] { DbgAtividadeDblClick(); });
    connect(BtMemoRegraAmpliar, &QPushButton::clicked, this, &TFrmQvAtividade::BtMemoRegraAmpliarClick);
    // Called last because it fills widgets created above. A window is therefore already loaded
    // when it is first shown, and a later call reloads it.
    FormShow();
}

void TFrmQvAtividade::FormShow()
{
    // Replaces the whole list, so pointers obtained earlier from atual() are no longer valid after
    // this line.
    Lista = CarregarResponsabilidades(QvDbGlobal().Rede, IdVendedorUsuario);
    PnResumo->setText(Lista.resumo());
    DbgAtividade->setRowCount(0);
    // Titles in the organizer's dark blue (the colour $A85400 read blue-green-red), rows alternating
    // white and light blue, the PDF cell's picture on a lighter blue for odd rows, the selected
    // cell yellow.
    DbgAtividade->horizontalHeader()->setStyleSheet(
        "QHeaderView::section{background:#0054A8;color:" + EstadoVariaveis().CorSolidaFonte.name() + "}");
    QPalette cores = DbgAtividade->palette();
    cores.setColor(QPalette::Highlight, Qt::yellow);
    cores.setColor(QPalette::HighlightedText, Qt::black);
    DbgAtividade->setPalette(cores);
    for (int i = 0; i < Lista.atividades.size(); ++i) {
        const ResponsabilidadeAtividade& a = Lista.atividades[i];
        DbgAtividade->insertRow(i);
        auto* pdf = new QTableWidgetItem(QIcon(FiguraPdfResponsabilidade(!a.linkPdf.isEmpty())), a.linkPdf);
        auto* nome = new QTableWidgetItem(a.nome);
        // Counts from 1, so index 0 is an odd row: light blue behind the picture and a white name.
        // Index 1 is even: white behind the picture and a blue name.
        const bool par = (i + 1) % 2 == 0;
        pdf->setBackground(par ? QColor(255, 255, 255) : QColor(0xDF, 0xEF, 0xFF));
        nome->setBackground(par ? QColor(0xA4, 0xD1, 0xFF) : QColor(255, 255, 255));
        DbgAtividade->setItem(i, ColunaPdf, pdf);
        DbgAtividade->setItem(i, ColunaNome, nome);
    }
    if (!Lista.atividades.isEmpty())
        DbgAtividade->selectRow(0);
    // Called directly because on the first load the signal is not connected yet, so selecting row
    // 0 would leave the summary blank. With no activities it clears the text.
    VendedorAtividadeAfterScroll();
    // Connected after the filling, so the first load does not refresh the summary for each row.
    // UniqueConnection keeps a repeated FormShow from adding a second connection; it works here
    // because the slot is a member function and not a lambda.
    connect(DbgAtividade, &QTableWidget::currentCellChanged, this,
            &TFrmQvAtividade::VendedorAtividadeAfterScroll, Qt::UniqueConnection);
    MostrarAlerta({}, 0);
}

// Gives null when no row is current or the row lies outside the list, so callers must test it. The
// pointer leads into Lista and is meant for use at once, not for keeping.
const ResponsabilidadeAtividade* TFrmQvAtividade::atual() const
{
    const int linha = DbgAtividade->currentRow();
    return linha >= 0 && linha < Lista.atividades.size() ? &Lista.atividades[linha] : nullptr;
}

void TFrmQvAtividade::VendedorAtividadeAfterScroll()
{
    const ResponsabilidadeAtividade* a = atual();
    MnResumo->setPlainText(a ? a->descricao : QString());
}

void TFrmQvAtividade::DbgAtividadeDblClick()
{
    const ResponsabilidadeAtividade* a = atual();
    if (!a)
        return;
    // An activity without a link has nothing to fetch, so the user is told and the focus returns
    // to the table.
    if (a->linkPdf.isEmpty()) {
        MostrarMensagem(NomeUsuario + " não existe Procedimento para [" + a->nome +
                            "] cobre o gestor de qualidade !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        DbgAtividade->setFocus();
        return;
    }
    // An empty path means there is no file to show, and nothing is opened.
    const QString pdf = BaixarProcedimento(a->idAtividade);
    if (!pdf.isEmpty())
        AbridorProcedimento(pdf);
}

void TFrmQvAtividade::BtMemoRegraAmpliarClick()
{
    const ResponsabilidadeAtividade* a = atual();
    // Takes the text from the memo rather than from the list, so the enlarged view equals what is
    // on screen; with no current activity the title ends after "Resumo de ".
    VisualizarTexto(MnResumo->toPlainText(), "Resumo de " + (a ? a->nome : QString()), DbgAtividade);
}

TParlenkOrganizerGestaoResumoPessoal::TParlenkOrganizerGestaoResumoPessoal(QWidget* parent) : QWidget(parent)
{
    setObjectName("ParlenkOrganizerGestaoResumoPessoal");
    setWindowTitle("Resumo pessoal estatistico das atividades");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    SaidaF2 = new QPushButton("Saída", this);
    // F2 triggers the button's click, which closes the window.
    SaidaF2->setShortcut(Qt::Key_F2);
    layout->addWidget(SaidaF2, 0, Qt::AlignRight);
    connect(SaidaF2, &QPushButton::clicked, this, &QWidget::close);
    resize(480, 320);
}

TParlenkOrganizerGraficoSelecao::TParlenkOrganizerGraficoSelecao(QWidget* parent) : QDialog(parent)
{
    setObjectName("ParlenkOrganizerGraficoSelecao");
    setWindowTitle("Compatibilidade");
    resize(420, 300);
}

namespace {
void CentralizarResponsabilidades(QWidget& tela)
{
    // Subtracts half the window from the centre of the free area: a 420 x 300 window on a free
    // area of 1920 x 1040 at the origin goes to 959 - 209 = 750 and 519 - 149 = 370. Without a
    // screen the window stays where it is.
    if (const QScreen* tela0 = QGuiApplication::primaryScreen())
        tela.move(tela0->availableGeometry().center() - tela.rect().center());
}
} // namespace

void RegistrarJanelasResponsabilidades()
{
    RegistrarJanela("TFrmQvAtividade", [] {
        // Lives on the stack, as ExecModal returns only after the dialog is closed.
        TFrmQvAtividade tela;
        ExecModal(tela);
    });
    RegistrarJanela("TParlenkOrganizerGestaoResumoPessoal", [] {
        // Not modal, so it must outlive this lambda: it goes on the heap without a parent, and
        // WA_DeleteOnClose frees it when the user closes it.
        auto* resumo = new TParlenkOrganizerGestaoResumoPessoal;
        resumo->setAttribute(Qt::WA_DeleteOnClose);
        CentralizarResponsabilidades(*resumo);
        resumo->show();
    });
    RegistrarJanela("TParlenkOrganizerGraficoSelecao", [] {
        TParlenkOrganizerGraficoSelecao tela;
        CentralizarResponsabilidades(tela);
        ExecModal(tela);
    });
}
