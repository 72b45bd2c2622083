/*
 * Lists the notes issued against a company from the table danfemanifesto and lets the user fetch
 * new ones, send a manifestation, preview a note or hand its XML to the purchase entry.
 * MostrarNfeDestinadas settles the company, builds the form, configures the component and opens
 * the first list, in that order, because the configuration uses data the constructor read. The
 * grid is filled only by AbrirListaManifesto, which keeps its query in sql_; refreshing and
 * manifesting run that query again, so a filter stays in force. The actions find their record
 * through RecnoFocado and read the XML from the database, not from the grid.
 */
#include "fiscal/nfe/incoming/ui/nfe_destinadas.h"

#include "core/config/settings.h"
#include "core/db/linhas_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/incoming/notas_destinadas.h"
#include "fiscal/nfe/incoming/ui/nota_entrada_xml.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/escolher_empresa.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {

// The order is relied on elsewhere: column 0 identifies the record, columns 2 and 4 supply the
// CNPJ and number for the question before a declaration of unknown, and the last column is the one
// hidden. The titles below follow the same order, so a column added here needs its title at the
// same place.
const char* const ColunasManifesto[] = {
    "recno",    "dhEmi",    "fornec_cnpj", "fornec_ie", "nf",
    "chavedfe", "situacao", "cstat",       "nsu",       "manifdestconfirmacao"};
const char* const TitulosManifesto[] = {"recno",     "Data emissão",  "Cnpj fornecedor", "IE Fornecedor",
                                        "Número NF", "Chave da nota", "Situação",        "cstat",
                                        "nsu",       "manif"};

QPushButton* BotaoManifesto(QWidget* dono, QLayout* barra, const char* nome, const char* texto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), dono);
    b->setObjectName(nome);
    barra->addWidget(b);
    return b;
}

// A row's look, as the legend under the grid explains it: declared unknown orange, with its XML
// light green, still without a manifestation light yellow, cancelled red in bold; the others
// striped light blue on even record numbers.
struct CorManifesto
{
    // A default QColor is invalid, which here means leaving the grid's own colour; the filling
    // code tests isValid() before setting either one.
    QColor fundo, texto;
    bool negrito = false;
};

// The tests run from the strongest to the weakest and the first that holds decides. A note marked
// "D" is orange even with its XML stored, and a cancelled one whose XML is stored is green; red is
// left for cancelled notes with neither.
CorManifesto CorLinhaManifesto(const QString& recno, const QString& marca, const QString& xml,
                               const QString& situacao)
{
    CorManifesto c;
    // The stripe is only the starting value. Record 42 with mark "C", no XML and not cancelled
    // passes all the tests below and stays light blue, while record 43 in the same state gets no
    // colour at all.
    if (recno.toLongLong() % 2 == 0)
        c.fundo = QColor(0xDF, 0xEF, 0xFF);
    const bool cancelada = situacao.trimmed().toLower() == QLatin1String("cancelada");
    if (marca == "D")
        c = {QColor(0xFF, 0x80, 0x00), Qt::black};
    else if (!xml.trimmed().isEmpty())
        c = {QColor(0x95, 0xFF, 0x95), Qt::black};
    else if (marca != "C" && !cancelada)
        c = {QColor(0xFF, 0xFF, 0x80), Qt::black};
    else if (cancelada)
        c = {Qt::red, QApplication::palette().color(QPalette::Window), true};
    return c;
}

QLabel* Legenda(QWidget* dono, QLayout* linha, const char* texto, const QColor& fundo)
{
    auto* l = new QLabel(QString::fromUtf8(texto), dono);
    // A label does not paint its own background by default; without this the colour set in the
    // palette would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    linha->addWidget(l);
    return l;
}

} // namespace

// entrada is kept as a plain pointer and not owned; it may be null, and the form then works
// without a purchase entry to hand the XML to. The company is identified by its description, which
// is also how the tables are queried.
TFormNfe_DownXmlManifestada::TFormNfe_DownXmlManifestada(const QString& empresa, TNotaEntradaXml* entrada,
                                                         QWidget* parent)
    : QDialog(parent), Empresa(empresa), entrada_(entrada)
{
    setObjectName("FormNfe_DownXmlManifestada");
    setWindowTitle(" Gerenciamento de NFe destinadas ao destinatário");
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    BtnRefreshListaManifesto =
        BotaoManifesto(this, barra, "BtnRefreshListaManifesto", "Listar xml deste destinatário");
    btManifesto = BotaoManifesto(this, barra, "btManifesto", "Manif. Dest. - Conf. Operação");
    btnVisualizarNfe = BotaoManifesto(this, barra, "btnVisualizarNfe", "Visualizar danfe");
    BtSigaCapturaEntrada =
        BotaoManifesto(this, barra, "BtSigaCapturaEntrada", "Gerar compra com o XML focado");
    BtnFiltro = BotaoManifesto(this, barra, "BtnFiltro", "Filtro");
    BtSaida = BotaoManifesto(this, barra, "BtSaida", "Saída");
    raiz->addLayout(barra);
    DbGridXmlManif = new QTableWidget(this);
    DbGridXmlManif->setObjectName("DbGridXmlManif");
    DbGridXmlManif->setColumnCount(int(std::size(ColunasManifesto)));
    QStringList titulos;
    for (const char* t : TitulosManifesto)
        titulos << QString::fromUtf8(t);
    DbGridXmlManif->setHorizontalHeaderLabels(titulos);
    // The manifestation mark stays in the grid's data but out of sight; the row's colour tells it.
    // The Enter key's walk along the columns has to skip it.
    DbGridXmlManif->setColumnHidden(int(std::size(ColunasManifesto)) - 1, true);
    DbGridXmlManif->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridXmlManif->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid holds the focus and gets the keys first, so the form sees Enter and Esc there only
    // through this filter.
    DbGridXmlManif->installEventFilter(this);
    raiz->addWidget(DbGridXmlManif);
    auto* legenda = new QHBoxLayout;
    // These colours repeat the ones in CorLinhaManifesto, so a change in one place has to be made
    // in the other.
    Legenda(this, legenda, "Registro com XML", QColor(0x95, 0xFF, 0x95));
    Legenda(this, legenda, "Nota Cancelada", Qt::red);
    Legenda(this, legenda, "Nota sem manifesto de conhecimento", QColor(0xFF, 0xFF, 0x80));
    Legenda(this, legenda, "Manifesto de desconhecimento", QColor(0xFF, 0x80, 0x00));
    legenda->addStretch();
    raiz->addLayout(legenda);

    pnManifestoNota = new QFrame(this);
    pnManifestoNota->setObjectName("pnManifestoNota");
    auto* evento = new QVBoxLayout(pnManifestoNota);
    RbManifDestConfirmacao = new QRadioButton("Confirmação da Operação", pnManifestoNota);
    RbManifDestConfirmacao->setObjectName("RbManifDestConfirmacao");
    // The three radio buttons share the panel as parent, so Qt keeps one of them chosen at a time;
    // with this one ticked from the start there is no state without a choice.
    RbManifDestConfirmacao->setChecked(true);
    RbManifDestDesconhecimento = new QRadioButton("Desconhecimento da Operação", pnManifestoNota);
    RbManifDestDesconhecimento->setObjectName("RbManifDestDesconhecimento");
    RbManifDestCiencia = new QRadioButton("Ciência da Operação", pnManifestoNota);
    RbManifDestCiencia->setObjectName("RbManifDestCiencia");
    BtSigaManifestar = new QPushButton("Siga", pnManifestoNota);
    BtSigaManifestar->setObjectName("BtSigaManifestar");
    BtSaidaPainel = new QPushButton("Saída", pnManifestoNota);
    BtSaidaPainel->setObjectName("BtSaidaPainel");
    for (QWidget* w : std::initializer_list<QWidget*>{RbManifDestConfirmacao, RbManifDestDesconhecimento,
                                                      RbManifDestCiencia, BtSigaManifestar, BtSaidaPainel})
        evento->addWidget(w);
    pnManifestoNota->hide();
    raiz->addWidget(pnManifestoNota);

    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName("PnFiltro");
    auto* filtro = new QGridLayout(PnFiltro);
    const auto edit = [&](const char* nome, int linha, int coluna) {
        auto* e = new QLineEdit(PnFiltro);
        e->setObjectName(nome);
        filtro->addWidget(e, linha, coluna);
        return e;
    };
    EdtEmissaoInicioFiltro = edit("EdtEmissaoInicioFiltro", 0, 0);
    EdtEmissaoFimFiltro = edit("EdtEmissaoFimFiltro", 0, 1);
    EdtFiltroCnpj = edit("EdtFiltroCnpj", 1, 0);
    EdtFiltroChave = edit("EdtFiltroChave", 1, 1);
    CbSituacao = new QComboBox(PnFiltro);
    CbSituacao->setObjectName("CbSituacao");
    CbSituacao->addItems({"Autorizada", "Cancelada"});
    filtro->addWidget(CbSituacao, 2, 0);
    BtnSigaFiltro = new QPushButton("Gerar XML de todas as notas fiscais selecionadas", PnFiltro);
    BtnSigaFiltro->setObjectName("BtnSigaFiltro");
    filtro->addWidget(BtnSigaFiltro, 2, 1);
    BtnSairFiltro = new QPushButton("Saída", PnFiltro);
    BtnSairFiltro->setObjectName("BtnSairFiltro");
    filtro->addWidget(BtnSairFiltro, 3, 1);
    const QDate hoje = QDate::currentDate();
    // Only the edits are prefilled with the month so far; the first list does not use these dates,
    // which take effect when the filter is run.
    EdtEmissaoInicioFiltro->setText(QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yyyy"));
    EdtEmissaoFimFiltro->setText(hoje.toString("dd/MM/yyyy"));
    PnFiltro->hide();
    raiz->addWidget(PnFiltro);

    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnRefreshListaManifesto, &QPushButton::clicked, this,
            [this] { BtnRefreshListaManifestoClick(); });
    connect(btManifesto, &QPushButton::clicked, this, [this] {
        pnManifestoNota->show();
        RbManifDestConfirmacao->setFocus();
    });
    connect(BtSigaManifestar, &QPushButton::clicked, this, [this] { BtSigaManifestarClick(); });
    connect(BtSigaCapturaEntrada, &QPushButton::clicked, this, [this] { BtSigaCapturaEntradaClick(); });
    connect(BtnFiltro, &QPushButton::clicked, this, [this] {
        PnFiltro->show();
        EdtEmissaoInicioFiltro->setFocus();
    });
    // Leaving a panel gives the grid back the focus.
    for (const auto& [botao, painel] : {std::pair<QPushButton*, QFrame*>{BtSaidaPainel, pnManifestoNota},
                                        std::pair<QPushButton*, QFrame*>{BtnSairFiltro, PnFiltro}})
        connect(botao, &QPushButton::clicked, this, [this, painel] {
            // The focus moves before the panel is hidden: hiding a widget that holds the focus
            // makes Qt pass it to the next one in the tab order, which need not be the grid.
            DbGridXmlManif->setFocus();
            painel->hide();
        });
    connect(BtnSigaFiltro, &QPushButton::clicked, this, [this] { BtnSigaFiltroClick(); });
    connect(btnVisualizarNfe, &QPushButton::clicked, this, [this] {
        // With no row focused the number is empty, no XML is found, and the user gets the same
        // message as for a note without XML.
        const QString recno = RecnoFocado();
        const QString xml = PrimeiroCampoSql(
            "select xml from danfemanifesto where recno=" + ColocarAspas(recno), ConexaoRede());
        if (xml.trimmed().isEmpty()) {
            MostrarMensagem(
                "Este registro não tem o XML presente, verifique se precisa informar a ciência / manifestar "
                "a nota!",
                "Atenção", "OK", {.cor = Vermelho});
            return;
        }
        // The list of notes is emptied first, so the preview shows the focused note alone and not
        // one loaded by an earlier action too.
        ZEDiNFe1.NotasFiscais.Clear();
        ZEDiNFe1.NotasFiscais.LoadFromString(xml, false);
        if (ZEDiNFe1.DANFE())
            ZEDiNFe1.NotasFiscais.Imprimir();
        Timer1->start();
    });
    // After a preview the form comes back to the front once the last report window is gone.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // If no company has this description, the name, the CNPJ and the state all stay empty;
    // ConfigurarComponenteManifesto then falls back on a state of its own.
    const auto linhas =
        LinhasSql(*ConexaoRede(), "select razaosocial,cnpj,siglaestado from empresa where descricao=" +
                                      ColocarAspas(Empresa));
    if (!linhas.empty()) {
        RazaoSocial = linhas.front().value("razaosocial");
        // An alphanumeric CNPJ keeps its letters: the manifestation's author is the company's CNPJ.
        Cnpj = CnpjSemMascara(linhas.front().value("cnpj"));
        Uf = linhas.front().value("siglaestado").toUpper();
    }
}

void TFormNfe_DownXmlManifestada::Timer1Timer()
{
    // Stopped while it checks and started again only when a report window is still visible, so the
    // form polls every 1.5 seconds during the preview and comes to the front just once at its end.
    Timer1->stop();
    // The report window is known by its class name alone, through Qt's meta-object, so renaming
    // that class has to be followed here or the form would come forward over the report.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TPreImprimeNovo") && w->isVisible()) {
            Timer1->start();
            return;
        }
    raise();
    activateWindow();
}

bool TFormNfe_DownXmlManifestada::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter walks the grid's visible columns, from the last back to the first; Esc leaves.
    if (objeto == DbGridXmlManif && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && DbGridXmlManif->rowCount() > 0) {
            // Without a current cell currentRow() is -1, so the walk starts on the first row.
            const int linha = std::max(DbGridXmlManif->currentRow(), 0);
            const int colunas = DbGridXmlManif->columnCount();
            int coluna = DbGridXmlManif->currentColumn();
            // Steps at least once, then on past hidden columns. With ten columns and the last
            // hidden, Enter on column 8 tries 9, which is hidden, and lands on 0; with no current
            // column, -1 becomes 0. The loop ends because the other columns are visible.
            do
                coluna = (coluna + 1) % colunas;
            while (DbGridXmlManif->isColumnHidden(coluna));
            DbGridXmlManif->setCurrentCell(linha, coluna);
            // Returning true keeps the key from going further; left alone, Enter could reach the
            // dialog and press one of its buttons.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Both accept() and reject() end in done(), and so does closing the window, so this one override
// covers each way of leaving the form.
void TFormNfe_DownXmlManifestada::done(int resultado)
{
    // No notice outlives the form.
    Timer1->stop();
    MostrarAlerta({}, 0);
    QDialog::done(resultado);
}

// Has to run after the constructor, which reads Uf, and before the user can fetch, manifest or
// preview, since those actions use the component set up here.
void TFormNfe_DownXmlManifestada::ConfigurarComponenteManifesto()
{
    ZEDiNFeDANFeRL1.setZEDiNFe(&ZEDiNFe1);
    // A supplier's note previewed shows its quantities and unit values as it gives them (the
    // layout carries four places), not cut to the two of a DANFE of the shop's own.
    ZEDiNFeDANFeRL1.CasasDecimais.setqCom(4);
    ZEDiNFeDANFeRL1.CasasDecimais.setvUnCom(4);
    ZEDiNFe1.Configuracoes().Geral().setModeloDF(nfe::moNFe);
    ZEDiNFe1.Configuracoes().Arquivos().setPathSalvar(QDir(PastaPrograma()).filePath("nfe"));
    // A company without a state in its record, or not found at all, uses SP.
    ZEDiNFe1.Configuracoes().WebServices().setUF(Uf.isEmpty() ? QStringLiteral("SP") : Uf);
    CarregarCertificadoEmpresa(Empresa, ZEDiNFe1);
}

void TFormNfe_DownXmlManifestada::AbrirListaManifesto(const QString& sql)
{
    // The query is kept for the reloads. The refresh and the manifestation pass sql_ itself as the
    // argument, so assigning it to itself has to stay harmless, and nothing here may clear sql_
    // before the query runs.
    sql_ = sql;
    // Taken before the rows are refilled; afterwards the same row may hold another record.
    const QString focado = RecnoFocado();
    const auto linhas = LinhasSql(*ConexaoRede(), sql);
    DbGridXmlManif->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        const auto& l = linhas[r];
        // The colour needs the xml field, which is no column of the grid, so a query given to this
        // method has to select it as well; the callers use select *.
        const CorManifesto cor = CorLinhaManifesto(l.value("recno"), l.value("manifdestconfirmacao"),
                                                   l.value("xml"), l.value("situacao"));
        for (int c = 0; c < int(std::size(ColunasManifesto)); ++c) {
            auto* item = new QTableWidgetItem(l.value(ColunasManifesto[c]));
            // The record number is read-only: grey, whatever the row.
            if (c == 0)
                item->setBackground(QColor(0xC8, 0xC8, 0xC8));
            else if (cor.fundo.isValid())
                item->setBackground(cor.fundo);
            if (cor.texto.isValid() || c == 0)
                item->setForeground(c == 0 ? QColor(Qt::black) : cor.texto);
            if (cor.negrito && c > 0) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            // The table takes ownership of the item and deletes the one it replaces, so a reload
            // does not pile up old items.
            DbGridXmlManif->setItem(r, c, item);
        }
    }
    // The focus follows the record and not the position: if record 57 stood on row 3 and two new
    // notes now come before it, the focus goes to row 5.
    for (int r = 0; r < DbGridXmlManif->rowCount(); ++r)
        if (DbGridXmlManif->item(r, 0)->text() == focado)
            DbGridXmlManif->setCurrentCell(r, 0);
    // On a first opening nothing was focused, so the first row is taken; the actions then have a
    // record as long as the list is not empty.
    if (DbGridXmlManif->currentRow() < 0 && DbGridXmlManif->rowCount() > 0)
        DbGridXmlManif->setCurrentCell(0, 0);
    setWindowTitle("Gerenciamento de NFe destinadas ao destinatário " + RazaoSocial + " cnpj [" + Cnpj +
                   "], total de registros " + QString::number(linhas.size()));
}

// Gives the record number of the current row, or an empty string when no row is current or its
// cell has not been filled yet, so callers can query with it and simply find nothing.
QString TFormNfe_DownXmlManifestada::RecnoFocado() const
{
    const int r = DbGridXmlManif->currentRow();
    return r < 0 || !DbGridXmlManif->item(r, 0) ? QString() : DbGridXmlManif->item(r, 0)->text();
}

void TFormNfe_DownXmlManifestada::BtnRefreshListaManifestoClick()
{
    MostrarAlerta("Aguarde...", 0);
    try {
        BaixarNotasDestinadas(ZEDiNFe1, Empresa, Cnpj, {}, {}, TNotaEntradaXml::PastaXmlCompra());
    } catch (const std::exception& e) {
        // The rows written before the failure stay; the notice goes before the message.
        MostrarAlerta({}, 0);
        MostrarMensagem("Não foi possível realizar a consulta, verifique: " + QString::fromUtf8(e.what()),
                        "Atenção", "OK", {.cor = Vermelho});
    }
    // Runs after a failure too, so that the notes stored before it appear. The query is the last
    // one used, so an active filter still applies and may leave a newly fetched note out of the
    // list.
    AbrirListaManifesto(sql_);
    MostrarAlerta({}, 0);
}

void TFormNfe_DownXmlManifestada::BtSigaManifestarClick()
{
    // Confirmation is the starting value and the other two radio buttons override it, in step with
    // the choice ticked when the form opens.
    TpcnTpEvento tipo = evManifDestConfirmacao;
    if (RbManifDestDesconhecimento->isChecked())
        tipo = evManifDestDesconhecimento;
    else if (RbManifDestCiencia->isChecked())
        tipo = evManifDestCiencia;
    // Pressing the panel's own exit hides it and gives the grid the focus before any question
    // appears; the choice was already read above.
    BtSaidaPainel->click();
    const QString recno = RecnoFocado();
    // Only a declaration of unknown is questioned, and twice. The || asks the second time only
    // after a first "SIM", and any other answer to either one returns before anything is sent.
    // Without a focused record there is no row to name, so the cells are not touched.
    if (tipo == evManifDestDesconhecimento && !recno.isEmpty()) {
        const int r = DbGridXmlManif->currentRow();
        if (MostrarMensagem(
                NomeUsuario +
                    ", tem certeza que deseja informar a sefaz o desconhecimento, da nota de número " +
                    DbGridXmlManif->item(r, 4)->text() + " emitida pelo fornecedor inscrito no CNPJ " +
                    DbGridXmlManif->item(r, 2)->text() + " ?",
                "Responda-me", "?") != "SIM" ||
            MostrarMensagem(NomeUsuario +
                                ", vale lembrar que uma vez informado o DESCONHECIMENTO, não poderá ser "
                                "revertido!!! Deseja continuar ?",
                            "Responda-me", "?") != "SIM")
            return;
    }
    // The event and the follow-up request for the note run under the notice.
    MostrarAlerta("Aguarde...", 0);
    try {
        const Manifestacao m =
            EnviarManifestacao(ZEDiNFe1, Empresa, Cnpj, recno, tipo, TNotaEntradaXml::PastaXmlCompra());
        // The notice goes before the messages, which wait for the user. The catch does the same,
        // because an exception skips this line.
        MostrarAlerta({}, 0);
        MostrarMensagem(m.mensagem, "Atenção", "OK");
        // The event and the request for the note that follows it are told apart: the second may
        // fail after the first went through, and then both messages are shown.
        if (!m.falhaConsulta.isEmpty())
            MostrarMensagem(m.falhaConsulta, "Atenção", "OK", {.cor = Vermelho});
    } catch (const std::exception& e) {
        MostrarAlerta({}, 0);
        MostrarMensagem("Erro ao tentar: \r\n" + QString::fromUtf8(e.what()), "Atenção", "OK",
                        {.cor = Vermelho});
    }
    // The list is read again whatever happened above, so the row takes the colour of the mark now
    // in the database.
    AbrirListaManifesto(sql_);
}

void TFormNfe_DownXmlManifestada::BtSigaCapturaEntradaClick()
{
    // With nothing focused the query finds no row, and the check below answers that the XML is not
    // available.
    const QString recno = RecnoFocado();
    const auto linhas = LinhasSql(
        *ConexaoRede(),
        "select xml,chavedfe,manifdestconfirmacao from danfemanifesto where recno=" + ColocarAspas(recno));
    const QString marca = linhas.empty() ? QString() : linhas.front().value("manifdestconfirmacao");
    // The XML alone is not enough: marks "D" and "N" stop the entry even when it is stored. Only
    // "D" gets the text about the declaration; "N", a missing record and an empty XML share the
    // other one.
    if (linhas.empty() || linhas.front().value("xml").trimmed().isEmpty() || marca == "D" || marca == "N") {
        // A note the company declared unknown is never taken in; any other has no XML to take yet.
        MostrarMensagem(NomeUsuario + (marca == "D"
                                           ? QStringLiteral(" , o esta nota foi informado o Desconhecimento, "
                                                            "neste caso não será possível continuar com "
                                                            "a entrada dessa nota!")
                                           : QStringLiteral(" , o xml não está disponível para esta ação!")),
                        "Atenção", "OK");
        return;
    }
    const QString arquivo =
        ArquivoXmlDestinada(TNotaEntradaXml::PastaXmlCompra(), linhas.front().value("chavedfe"));
    // An empty path stands for a key no file name can be made from, so this stops before the
    // folder or a file is touched.
    if (arquivo.isEmpty()) {
        MostrarMensagem("A chave de acesso deste registro não é válida, não é possível gravar o XML da nota!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    // The capture reads the file back: one that cannot be written whole stops here, before the
    // entry starts on a missing file or on an older copy of the note.
    QDir().mkpath(TNotaEntradaXml::PastaXmlCompra());
    QFile f(arquivo);
    // Converted once, so that the size compared below counts the UTF-8 bytes written and not the
    // characters, which are fewer as soon as the text has an accent.
    const QByteArray conteudo = linhas.front().value("xml").toUtf8();
    // flush() is part of the test because write() may only fill a buffer: a full disk can show up
    // as late as here. The && order means nothing is written when the file did not open.
    const bool gravado = f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         f.write(conteudo) == conteudo.size() && f.flush();
    f.close();
    if (!gravado) {
        MostrarMensagem(NomeUsuario + " , não foi possível gravar o arquivo " +
                            QDir::toNativeSeparators(arquivo) +
                            ", verifique a pasta de XML de compras! A entrada da nota não foi iniciada.",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    // Ends the dialog, yet the handler goes on: the form lives on the stack of
    // MostrarNfeDestinadas, so its members remain valid for the lines below.
    accept();
    if (!entrada_)
        return;
    // The fields are set first and the capture started last, as if the user had filled in the
    // entry and pressed the button himself.
    entrada_->CbEmpresa->setCurrentText(Empresa);
    entrada_->CkRelaciona->setChecked(true);
    entrada_->EdNomeXml->setText(arquivo);
    entrada_->SigaCapturaXmlClick();
}

void TFormNfe_DownXmlManifestada::BtnSigaFiltroClick()
{
    // A date typed is a valid one, else the filter stops with the field's name; a blank one is none.
    QDate datas[2];
    const std::pair<QLineEdit*, const char*> campos[2] = {
        {EdtEmissaoInicioFiltro, "a data de emissão início "},
        {EdtEmissaoFimFiltro, "a data de emissão fim"}};
    for (int i = 0; i < 2; ++i) {
        // An empty date, or one starting with a blank, leaves its QDate null, and a null date adds
        // no condition below. The first wrong one, 31/02 for instance, stops the filter with the
        // panel still open and the list untouched.
        const QString texto = campos[i].first->text();
        if (texto.isEmpty() || texto.front().isSpace())
            continue;
        datas[i] = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
        if (!datas[i].isValid()) {
            MostrarMensagem(NomeUsuario + " " + QString::fromUtf8(campos[i].second) +
                                " está Incorreta, por favor Verifique.",
                            "Atenção", "OK", {.cor = Vermelho});
            campos[i].first->setFocus();
            return;
        }
    }
    const QDate inicio = datas[0];
    const QDate fim = datas[1];
    // The list stays the chosen company's (chosen among those the user sees), and the end date
    // takes in the whole of its day: the notes issued on it after midnight are its notes too.
    QString sql = "select * from danfemanifesto where empresa=" + ColocarAspas(Empresa) +
                  " and situacao=" + ColocarAspas(CbSituacao->currentText());
    // Each end of the period works alone: with only a start the list runs on to the latest note,
    // with only an end it starts at the first.
    if (inicio.isValid())
        sql += " and dhEmi>=" + ColocarAspas(inicio.toString("yyyy-MM-dd"));
    // An end date on the 17th becomes "before the 18th", so a note issued at 23:50 on the 17th is
    // in. addDays() carries over months and years, so the 31st needs no special case.
    if (fim.isValid())
        sql += " and dhEmi<" + ColocarAspas(fim.addDays(1).toString("yyyy-MM-dd"));
    // The characters typed begin the CNPJ: its first eight name every branch of the supplier.
    // Only digits and the letters of an alphanumeric CNPJ reach the pattern, so no wildcard of the
    // user's; the key likewise.
    const QString raiz = SomenteLetrasENumeros(EdtFiltroCnpj->text()).toUpper();
    // Typing 12.345.678 gives the pattern 12345678%, which fits each CNPJ with that beginning; a
    // field without letters or digits adds no condition.
    if (!raiz.isEmpty())
        sql += " and fornec_cnpj like " + ColocarAspas(raiz + "%");
    const QString chave = ChaveDoId(EdtFiltroChave->text());
    // The key is matched whole, unlike the CNPJ, and combines with the other conditions instead of
    // replacing them.
    if (!chave.isEmpty())
        sql += " and chavedfe=" + ColocarAspas(chave);
    // No limit here, unlike the list shown on opening. This query becomes sql_, so later reloads
    // keep the filter until another one is run.
    AbrirListaManifesto(sql + " order by dhEmi,fornec_cnpj,nf desc");
    BtnSairFiltro->click();
}

void MostrarNfeDestinadas(const QString& empresa, TNotaEntradaXml* entrada)
{
    // The company given comes first and the workstation's own stands in when it is empty; with
    // neither, nothing opens.
    QString escolhida = PrimeiroNaoVazio(empresa, EmpresaLocal);
    if (escolhida.trimmed().isEmpty()) {
        MostrarMensagem("Precisa definir uma empresa para seguir!", "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    // The user confirms the company among those he sees (no dialog with a single one); leaving
    // the chooser opens nothing. Without a list of visible companies the one given stands.
    {
        TFrmEscolherEmpresa escolha;
        QString confirmada;
        escolha.AtivarEmpresa({}, escolhida, {}, {}, {}, confirmada);
        // A filled chooser list means its answer counts, and an empty answer then means the user
        // left. The inner block destroys the chooser before the form is built.
        if (escolha.CbNovaEmpresa->count() > 0) {
            if (confirmada.isEmpty())
                return;
            escolhida = confirmada;
        }
    }
    // The purchase entry is passed twice, as the target of the capture and as the parent window;
    // both may be null.
    TFormNfe_DownXmlManifestada janela(escolhida, entrada, entrada);
    janela.ConfigurarComponenteManifesto();
    // The state is saved before minimizing, so an entry that was maximized comes back maximized
    // and not just at normal size.
    const Qt::WindowStates estado = entrada ? entrada->windowState() : Qt::WindowNoState;
    if (entrada)
        entrada->showMinimized();
    // The opening list stops at 50 records in order of issue; running the filter replaces this
    // query and lifts the limit. It has to be opened before the form is shown, because a refresh
    // reuses the query kept here.
    janela.AbrirListaManifesto("select * from danfemanifesto where empresa=" + ColocarAspas(escolhida) +
                               " order by dhEmi,fornec_cnpj,nf desc limit 50");
    ExecModal(janela);
    if (entrada)
        entrada->setWindowState(estado);
}
