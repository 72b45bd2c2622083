/*
 * Turns listed customers or suppliers into mailing labels. A run of the panel reads the label
 * settings, builds one text per label through the registry's callback, and rewrites the work table
 * in a single transaction. MostrarEtiquetas then reads that table back and previews it, so the
 * table is the only link between writing and printing, and the write must come first. Text lines
 * are parted by a carriage return until the report draws them.
 */
#include "registries/ui/mala_direta.h"
#include "registries/ui/glifo_botao.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "printing/ui/pre_imprime.h"
#include "schema/table_registry.h"
#include "widgets/glyphs.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QChar CR = QChar(13);

// The label places of the work table and of the report.
QString Place(int k)
{
    // Places count from 1. The insert, the select and the report elements all take their names
    // from here, so they must stay the same as the table's columns.
    return "Etiqueta" + QString::number(k);
}

// The work table is made at start-up; a workstation whose scratch database lost it gets it back.
void GarantirTabela(Connection& tmp)
{
    // The probe asks for no rows: it only tests that the table can be queried.
    if (!ExisteArquivoMySql(&tmp, "select Recno from " + TabelaMalaDireta() + " limit 0"))
        (void)CriarTabelaRegistrada("CriaTmpEtiqueta", &tmp);
}

// Names only the columns that have a text: two texts fill Etiqueta1 and Etiqueta2 and leave the
// other places out of the insert. The statement is built as text, so each value goes through
// ColocarAspas.
void InserirLinha(Connection& tmp, const QStringList& textos)
{
    QStringList colunas, valores;
    for (int k = 0; k < textos.size(); ++k) {
        colunas << Place(k + 1);
        valores << ColocarAspas(textos[k]);
    }
    tmp.execute("insert into " + TabelaMalaDireta() + " (" + colunas.join(',') + ") values (" +
                valores.join(',') + ")");
}

// Replaces the whole content of the work table with `quantidade` rows, asking `linha` for the
// texts of row i just before inserting it. The callbacks therefore run inside the open
// transaction.
template <typename Linhas> int Gravar(int quantidade, const Linhas& linha)
{
    Connection& tmp = QvDbGlobal().Tmp;
    // Kept ahead of the transaction, because creating a table in MySQL commits whatever
    // transaction is open.
    GarantirTabela(tmp);
    return RunInTransaction(tmp, [&] {
        tmp.execute("delete from " + TabelaMalaDireta());
        int linhas = 0;
        for (int i = 0; i < quantidade; ++i, ++linhas)
            InserirLinha(tmp, linha(i));
        return linhas;
    });
}

} // namespace

int ColunasEtiqueta(int colunas)
{
    // 0 becomes 1 and 9 becomes 6, so callers can divide by the result and never name a seventh
    // place.
    return std::clamp(colunas, 1, MaximoEtiquetasLinha);
}

std::optional<ConfigEtiqueta> LerConfigEtiqueta()
{
    Dataset ds;
    if (!AbrirSql(ds, &QvDbGlobal().Local,
                  "select ETQCOLUNA,ETQALTURA,ETQCOMPRIMENTO,ETQDISTLAT,ETQDISTALT,ETQTOPO,ETQMARGEM,"
                  "ETQALTURAPAPEL,ETQLARGURAPAPEL from " +
                      NomeTabelaConfigGrl + " limit 0,1"))
        return std::nullopt;
    ConfigEtiqueta c;
    // A settings table without rows is not a failure: the defaults of ConfigEtiqueta apply, three
    // labels across among them.
    if (ds.isEmpty())
        return c;
    const auto inteiro = [&](const char* campo) { return ds.fieldByName(campo).asInteger(); };
    // Kept as stored, even out of range; the writing and layout routines pass it through
    // ColunasEtiqueta when they use it.
    c.colunas = inteiro("ETQCOLUNA");
    c.altura = inteiro("ETQALTURA");
    c.comprimento = inteiro("ETQCOMPRIMENTO");
    c.distLat = inteiro("ETQDISTLAT");
    c.distAlt = inteiro("ETQDISTALT");
    c.topo = inteiro("ETQTOPO");
    c.margem = inteiro("ETQMARGEM");
    c.alturaPapel = ds.fieldByName("ETQALTURAPAPEL").asFloat();
    c.larguraPapel = ds.fieldByName("ETQLARGURAPAPEL").asFloat();
    return c;
}

QString TextoEtiquetaCliente(const ValorColuna& valor, bool cobranca, bool contato)
{
    QString t = valor("nome") + CR;
    // The billing address has no separate number column here, unlike the main address below.
    if (cobranca) {
        t += valor("enderecocob") + CR + valor("bairrocob") + CR + "Cep:" + valor("cepcob") + " " +
             valor("cidadecob") + " - " + valor("ufcob") + CR;
    } else {
        // A number made of blanks counts as none: "Rua A" with "10" gives "Rua A, 10", with "  "
        // just "Rua A".
        const QString numero = valor("numero").trimmed();
        t += valor("endereco") + (numero.isEmpty() ? QString() : ", " + numero) + CR + valor("bairro") + CR +
             "Cep:" + valor("cep") + " " + valor("cidade") + " - " + valor("uf") + CR;
    }
    if (contato)
        t += "Atenção de:" + valor("apelido");
    return t;
}

// The last line carries no carriage return, unlike the customer's label without a contact.
QString TextoEtiquetaFornecedor(const ValorColuna& valor)
{
    return valor("nome") + CR + valor("endereco") + CR + valor("bairro") + CR + valor("cidade") + " - " +
           valor("uf") + CR + "Cep:" + valor("cep");
}

QString TabelaMalaDireta()
{
    return "tempetiqueta" + CodigoMaquina;
}

int GravarEtiquetas(const QStringList& textos, int colunas, const std::function<void(int)>& progresso)
{
    const int n = ColunasEtiqueta(colunas);
    // Rounds up: 7 texts at 3 across give (7 + 2) / 3 = 3 rows.
    const int linhas = int((textos.size() + n - 1) / n);
    return Gravar(linhas, [&](int i) {
        // The last slice may be short: with 7 texts at 3 across, row 2 starts at text 6 and holds
        // one.
        const QStringList linha = textos.mid(i * n, n);
        // Called before the row's insert; 7 texts at 3 across report 3, 6 and 7.
        if (progresso)
            progresso(i * n + int(linha.size()));
        return linha;
    });
}

int GravarEtiquetasRemetente(const QString& texto, int quantidade, int colunas,
                             const std::function<void(int)>& progresso)
{
    const QStringList linha(qsizetype(ColunasEtiqueta(colunas)), texto);
    // A negative quantity becomes 0, yet the table is still emptied, so no labels of an earlier
    // run remain to be printed.
    return Gravar(std::max(quantidade, 0), [&](int i) {
        // Counts rows here, not single labels: 10 rows at 3 across report up to 10 while 30 labels
        // are written. The panel sets its gauge's maximum to match.
        if (progresso)
            progresso(i + 1);
        return linha;
    });
}

std::shared_ptr<report::TableSource> LerEtiquetas()
{
    // All six places are read whatever the settings say; MontaEtiqueta decides which of them show.
    QStringList colunas;
    for (int k = 1; k <= MaximoEtiquetasLinha; ++k)
        colunas << Place(k);
    auto fonte = std::make_shared<report::TableSource>(colunas);
    Dataset ds;
    // A failed query gives the same result as an empty table, a source with columns and no rows,
    // which MostrarEtiquetas takes as nothing to print.
    if (!AbrirSql(ds, &QvDbGlobal().Tmp,
                  "select " + colunas.join(',') + " from " + TabelaMalaDireta() + " order by Recno"))
        return fonte;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList linha;
        for (const QString& c : colunas)
            linha << ds.fieldByName(c).asString();
        fonte->addRow(linha);
    }
    return fonte;
}

report::Report MontaEtiqueta(const ConfigEtiqueta& c, std::shared_ptr<const report::ReportSource> etiquetas)
{
    report::Report r;
    r.title = "Mala Direta";
    r.source = std::move(etiquetas);
    // Designed on a custom sheet of 215.9 x 279.4 mm without margins; the settings may
    // replace either side.
    const double largura = c.larguraPapel > 0 ? c.larguraPapel : 215.9;
    // Each side falls back on its own, so a custom width can go with the standard height.
    const double altura = c.alturaPapel > 0 ? c.alturaPapel : 279.4;
    r.page.size =
        QPageSize(QSizeF(largura, altura), QPageSize::Millimeter, "Etiqueta", QPageSize::ExactMatch);
    r.page.orientation = QPageLayout::Portrait;
    r.page.marginsMm = {0, 0, 0, 0};

    r.addBand(report::BandKind::PageHeader, c.topo, "MargemSuperior");
    // The gap between two rows of labels is the detail band's own tail.
    report::Band& banda = r.addBand(report::BandKind::Detail, c.altura + c.distAlt, "EtiquetaBanda");
    const int colunas = ColunasEtiqueta(c.colunas);
    for (int k = 1; k <= MaximoEtiquetasLinha; ++k) {
        report::ReportElement e;
        e.name = Place(k);
        // Each place starts one label width plus one side gap after the previous. With the default
        // settings the first three start at 60, 325 and 590.
        e.rect = QRectF(c.margem + (k - 1) * (c.comprimento + c.distLat), 0, c.comprimento, c.altura);
        // The six elements are always added; those past the configured count are only hidden.
        e.visible = k <= colunas;
        // Captured by value, since the report evaluates the expression after this loop's variables
        // are gone.
        const QString coluna = Place(k);
        // The stored lines end in a carriage return alone.
        e.expression = [coluna](const report::ReportRow& row) {
            return row.value(coluna).replace(QChar(13), QChar('\n'));
        };
        e.font = QFont("Arial", 8);
        e.wordWrap = true;
        e.alignment = Qt::AlignLeft | Qt::AlignTop;
        e.background = Qt::white;
        banda.add(std::move(e));
    }
    r.addBand(report::BandKind::PageFooter, 7, "Rodape");
    return r;
}

bool MostrarEtiquetas(QWidget* janela)
{
    // Read afresh rather than passed in, so the layout follows the settings stored at this moment,
    // even if the rows were written with another count.
    const std::optional<ConfigEtiqueta> config = LerConfigEtiqueta();
    if (!config)
        return false;
    auto etiquetas = LerEtiquetas();
    // The report does not print when it is empty.
    if (etiquetas->rowCount() == 0)
        return false;
    report::Report relatorio = MontaEtiqueta(*config, etiquetas);
    ImprimirRelatorioQR(janela, relatorio, {}, {}, {}, "V");
    return true;
}

// --- Panel ------------------------------------------------------------------------------------

TPainelMalaDireta::TPainelMalaDireta(QWidget* janela, Dataset& listados, TextoEtiqueta texto,
                                     bool opcoesCliente, QWidget* grade)
    : QFrame(janela), janela_(janela), listados_(listados), texto_(std::move(texto)), grade_(grade)
{
    setObjectName("PnMalaDireta");
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* l = new QGridLayout(this);
    auto* titulo = new QLabel("Gerar Mala Direta", this);
    // The panel's own picture beside its title.
    auto* figura = new QLabel(this);
    figura->setObjectName("ImMala");
    figura->setPixmap(QPixmap::fromImage(DesenharGlifo("mala")));
    l->addWidget(figura, 0, 0);
    l->addWidget(titulo, 0, 1, 1, 2);
    CkDestinatario = new QRadioButton("Para Destinatário", this);
    CkDestinatario->setObjectName("CkDestinatario");
    // The starting mode, and the one that holds where the sender's options are hidden: the user
    // cannot reach CkRemetente there, so runs take the recipients' branch.
    CkDestinatario->setChecked(true);
    CkRemetente = new QRadioButton("Para Remetente Qtde -->", this);
    CkRemetente->setObjectName("CkRemetente");
    QtdeEtiqueta = new QLineEdit(this);
    QtdeEtiqueta->setObjectName("QtdeEtiqueta");
    CkCobranca = new QCheckBox("Usar Endereço de Cobrança", this);
    CkCobranca->setObjectName("CkCobranca");
    CkUsarContato = new QCheckBox("Colocar Contato", this);
    CkUsarContato->setObjectName("CkUsarContato");
    ProgressoMala = new QProgressBar(this);
    ProgressoMala->setObjectName("ProgressoMala");
    GerarMalaDireta = new QPushButton("Siga", this);
    GerarMalaDireta->setObjectName("GerarMalaDireta");
    MalaDiretaSaida = new QPushButton("Esc", this);
    MalaDiretaSaida->setObjectName("MalaDiretaSaida");
    ConfigurarEtiqueta = new QPushButton("Configurar", this);
    ConfigurarEtiqueta->setObjectName("ConfigurarEtiqueta");
    PorGlifo(GerarMalaDireta, "siga");
    PorGlifo(MalaDiretaSaida, "saida");
    l->addWidget(CkDestinatario, 1, 0, 1, 3);
    l->addWidget(CkRemetente, 2, 0, 1, 2);
    l->addWidget(QtdeEtiqueta, 2, 2);
    l->addWidget(CkCobranca, 3, 0, 1, 3);
    l->addWidget(CkUsarContato, 4, 0, 1, 3);
    l->addWidget(ProgressoMala, 5, 0, 1, 3);
    l->addWidget(GerarMalaDireta, 6, 0);
    l->addWidget(MalaDiretaSaida, 6, 1);
    l->addWidget(ConfigurarEtiqueta, 6, 2);
    // The supplier registry prints recipients' labels only.
    for (QWidget* w : {static_cast<QWidget*>(CkRemetente), static_cast<QWidget*>(QtdeEtiqueta),
                       static_cast<QWidget*>(CkCobranca), static_cast<QWidget*>(CkUsarContato)})
        w->setVisible(opcoesCliente);
    // Lets eventFilter() see Enter and Esc typed in the quantity.
    QtdeEtiqueta->installEventFilter(this);
    connect(CkRemetente, &QRadioButton::clicked, QtdeEtiqueta, [this] { QtdeEtiqueta->setFocus(); });
    connect(GerarMalaDireta, &QPushButton::clicked, this, [this] { GerarMalaDiretaClick(); });
    connect(MalaDiretaSaida, &QPushButton::clicked, this, [this] { MalaDiretaSaidaClick(); });
    connect(ConfigurarEtiqueta, &QPushButton::clicked, this, [this] { ConfigurarEtiquetaClick(); });
    // A child widget would otherwise appear together with its window; the panel waits for
    // Mostrar().
    hide();
}

void TPainelMalaDireta::Mostrar()
{
    ProgressoMala->setValue(0);
    // The size depends on which options are visible, so it is settled before the panel is centred.
    adjustSize();
    CentralizarPainel(this, GerarMalaDireta, janela_->width(), janela_->height(), true, {});
}

// Builds the label of the listed row `linha`, counted from 0, by giving texto_ a reader bound to
// that row instead of to the dataset's current one.
QString TPainelMalaDireta::textoLinha(int linha, bool cobranca, bool contato) const
{
    return texto_(
        [this, linha](const QString& coluna) {
            // A column the dataset lacks, or one without a value, reads as empty text, so the
            // label is still made.
            Field* f = listados_.findField(coluna);
            return f ? listados_.rawAt(linha, f->index()).value_or(QString()) : QString();
        },
        cobranca, contato);
}

void TPainelMalaDireta::GerarMalaDiretaClick()
{
    const qint64 quantidade = TextoParaInteiro(QtdeEtiqueta->text());
    // A closed dataset counts as no rows listed.
    const int listados = listados_.active() ? listados_.recordCount() : 0;
    const bool cobranca = CkCobranca->isChecked();
    const bool contato = CkUsarContato->isChecked();
    // Read before the wait cursor is set, so this early return has no cursor to restore.
    const std::optional<ConfigEtiqueta> config = LerConfigEtiqueta();
    if (!config)
        return;
    // Override cursors stack up, so each return below restores it once, and does so before a
    // message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (CkRemetente->isChecked()) {
            if (quantidade == 0) {
                QApplication::restoreOverrideCursor();
                MostrarMensagem(NomeUsuario +
                                    ", é necessário informar a quantidade de etiquetas a emitir !!!",
                                " Informação Incompleta !!!", "OK", {.cor = Vermelho, .foco = QtdeEtiqueta});
                return;
            }
            // The sender's address is the one listed customer: with none there is nothing to copy.
            if (listados != 1) {
                QApplication::restoreOverrideCursor();
                MostrarMensagem(
                    NomeUsuario +
                        ", Para emitir etiqueta de remetente é necessário que apenas um registro esteja "
                        "filtrado no Arquivo que deve ser o seu endereço, portanto crie um Cliente com o seu "
                        "nome e endereço e depois filtro apenas ele e mande gerar a etiqueta outra vez.",
                    " Definição Incompleta !!!", "OK", {.cor = Vermelho, .foco = QtdeEtiqueta});
                return;
            }
            // At least 1, because a QProgressBar with minimum and maximum both 0 turns into a busy
            // indicator.
            ProgressoMala->setMaximum(int(std::max<qint64>(quantidade, 1)));
            // A negative quantity writes no row, and the empty report prints nothing.
            const int linhas = int(std::clamp<qint64>(quantidade, 0, 100000));
            GravarEtiquetasRemetente(textoLinha(0, cobranca, contato), linhas, config->colunas,
                                     [this](int n) { ProgressoMala->setValue(n); });
        } else {
            // Every text is built before the write starts, so the listed rows are not read during
            // the transaction. An empty list still empties the work table.
            QStringList textos;
            for (int linha = 0; linha < listados; ++linha)
                textos << textoLinha(linha, cobranca, contato);
            ProgressoMala->setMaximum(std::max(listados, 1));
            GravarEtiquetas(textos, config->colunas, [this](int n) { ProgressoMala->setValue(n); });
        }
    } catch (const SqlError& e) {
        // The panel stays open with its choices after a failed write, since this path returns
        // before hide().
        QApplication::restoreOverrideCursor();
        MostrarMensagem(NomeUsuario + ", não foi possível gravar as etiquetas !!! " + e.message(), "ERRO",
                        "OK", {.cor = Vermelho});
        return;
    }
    QApplication::restoreOverrideCursor();
    hide();
    // The result is not looked at: the panel closes and the grid regains focus whether or not
    // there was something to preview.
    MostrarEtiquetas(janela_);
    // The run leaves the registry on its first listed row.
    if (listados > 0)
        listados_.first();
    MalaDiretaSaidaClick();
}

void TPainelMalaDireta::MalaDiretaSaidaClick()
{
    hide();
    if (grade_)
        grade_->setFocus();
}

void TPainelMalaDireta::ConfigurarEtiquetaClick()
{
    // Needs no refresh afterwards, because each run reads the settings again.
    AbrirJanela("TAutoria.ConfigurarEtiqueta", "Configurar Etiqueta");
}

// Enter on either part of the keyboard starts the run and Esc leaves the panel. Returning true
// consumes the key, so neither the field nor the window around it acts on it too; other keys go on
// as usual.
bool TPainelMalaDireta::eventFilter(QObject* objeto, QEvent* event)
{
    if (objeto == QtdeEtiqueta && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            GerarMalaDiretaClick();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            MalaDiretaSaidaClick();
            return true;
        }
    }
    return QFrame::eventFilter(objeto, event);
}
