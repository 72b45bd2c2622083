/*
 * Shows a modal grid where glass pieces are typed with quantity, height and width, priced, and
 * then handed to the sale or to a quote. Executar builds the window on the stack and Abrir
 * connects the rules object, the table of pieces and the grid model, in that order. Typing drives
 * the work through field handlers: a code brings description and price, a measure recomputes the
 * areas, and the check before a save refuses the row or totals it. Refusals travel as a silent
 * abort, which GravarLinha turns into false so that adding, printing and transferring stop there.
 */
#include "counter/ui/vidracaria_tela.h"

#include "checkout/consultas_caixa.h"
#include "checkout/ui/lista_produtos_tela.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/ui/printer_choice.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QLocale& LocalTela()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// A measure as typed: the decimal comma, no trailing zeros, no thousands mark.
QString TextoMedida(double valor)
{
    // Four decimals are written and then trimmed: 1.5 goes from "1.5000" to "1,5", and 10 goes
    // from "10.0000" to "10". The loop stops once the point is gone, so the zero of 10 itself is
    // kept.
    QString t = QString::number(valor, 'f', 4);
    while (t.contains('.') && (t.endsWith('0') || t.endsWith('.')))
        t.chop(1);
    return t.replace('.', ',');
}

// The grid's columns, in its order, and the fields not typed into.
const QStringList ColunasVidro = {"codigo",  "descricao", "qtde", "altura",
                                  "largura", "cobrar",    "base", "total"};
// Titles pair with the fields by position, so both lists must change together. The field base is
// the one under "R$ Unitário"; unitario has no column of its own, although the total is computed
// from it.
const QStringList TitulosVidro = {"Código [F2]", "Descrição [ F2 ]", "Qtde",        "Altura",
                                  "Largura",     "M Quadrado",       "R$ Unitário", "R$ Total"};

// The check for an open table comes first, so a closed one counts as not being edited.
bool EmEdicao(const Dataset& d)
{
    return d.active() && (d.state() == Dataset::State::Edit || d.state() == Dataset::State::Insert);
}

} // namespace

TVidracaria::TVidracaria(QWidget* parent) : QDialog(parent)
{
    setObjectName("TVidracaria");
    setWindowTitle(" Corte de Vidro");
    auto* raiz = new QVBoxLayout(this);
    DbgVidro = new ctrlTDBGrid(this);
    DbgVidro->setObjectName("DbgVidro");
    DbgVidro->setItemDelegate(new EditoresGrade(DbgVidro));
    // The filter sees the keys before the grid does, which lets eventFilter take Enter, Insert and
    // F2 away from the table's own handling.
    DbgVidro->installEventFilter(this);
    raiz->addWidget(DbgVidro);

    const auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        return e;
    };
    EdCentro = campo("EdCentro");
    EdCentro->setReadOnly(true);
    EdCentro->setText("0,00");
    VidroDataEntrega = campo("VidroDataEntrega");
    // The mask's separators are part of text(), so the delivery date reaches the printed sheet's
    // builder with its slashes and colon.
    VidroDataEntrega->setInputMask("99/99/99 99:99");
    VidroDataEntrega->installEventFilter(this);
    auto* entrada = new QGridLayout;
    int coluna = 0;
    for (const auto& [texto, c] :
         {std::pair{"Centro", EdCentro}, std::pair{"&Data da entrega", VidroDataEntrega}}) {
        auto* rotulo = new QLabel(QString::fromUtf8(texto), this);
        rotulo->setBuddy(c);
        entrada->addWidget(rotulo, 0, coluna);
        entrada->addWidget(c, 1, coluna++);
    }
    raiz->addLayout(entrada);

    auto* botoes = new QHBoxLayout;
    const auto botao = [this, botoes](const char* nome, const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nome);
        b->setToolTip(QString::fromUtf8(dica));
        // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter in
        // the date field could click one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    VidroExcluir = botao("VidroExcluir", "Excluir", "Excluir Item");
    VidroIncluir = botao("VidroIncluir", "Incluir", "Incluir Item");
    VidroImprimir = botao("VidroImprimir", "Imprimir", "Impressão");
    VidroLimpar = botao("VidroLimpar", "&Limpar", "Apagar Tudo");
    VidroTransferir = botao("VidroTransferir", "&Cortar", "Transferir dados Para a Venda");
    BtOrcar = botao("BtOrcar", "&Orçamento", "Transferir dados Para Orçamento");
    VidroSaida = botao("VidroSaida", "Esc", "Saída ");
    raiz->addLayout(botoes);
    connect(VidroExcluir, &QPushButton::clicked, this, [this] { VidroExcluirClick(); });
    connect(VidroIncluir, &QPushButton::clicked, this, [this] { VidroIncluirClick(); });
    connect(VidroImprimir, &QPushButton::clicked, this, [this] { VidroImprimirClick(); });
    connect(VidroLimpar, &QPushButton::clicked, this, [this] { VidroLimparClick(); });
    // Both transfers share one handler; the flag alone tells the sale (false) from the quote
    // (true).
    connect(VidroTransferir, &QPushButton::clicked, this, [this] { VidroTransferirClick(false); });
    connect(BtOrcar, &QPushButton::clicked, this, [this] { VidroTransferirClick(true); });
    connect(VidroSaida, &QPushButton::clicked, this, &QDialog::reject);
}

// However the window closes, a row still being typed is cancelled here, while the dataset is still
// alive.
TVidracaria::~TVidracaria()
{
    if (vidro_ && EmEdicao(*vidro_))
        vidro_->cancel();
}

// Returns only after the window is closed, since the window is local to this call.
void TVidracaria::Executar(const QString& vendedor, const QString& origem, const QString& empresa,
                           const QString& numero, const QString& maquina, const QString& tipo,
                           const QString& tipoPreco, const QString& cliente)
{
    TVidracaria janela;
    janela.Abrir({vendedor, origem, empresa, numero, maquina, tipo, tipoPreco, cliente});
    ExecModal(janela);
}

void TVidracaria::Abrir(const ChamadaVidracaria& chamada)
{
    // The local cash connection is dereferenced here, so it must exist before this window is
    // opened.
    regras_ =
        std::make_unique<Vidracaria>(chamada, QvDbGlobal().Tmp, QvDbGlobal().Rede, *ConexaoCaixaLocal());
    regras_->GarantirTabelaPecas();
    // From the documents form the pieces go into the document only.
    BtOrcar->setVisible(chamada.origem != "M");
    BtOrcar->setEnabled(chamada.origem != "M");
    VidroDataEntrega->clear();
    vidro_ = std::make_unique<Dataset>(&QvDbGlobal().Tmp);
    AbrirSql(*vidro_, &QvDbGlobal().Tmp,
             "select * from " + Vidracaria::TabelaPecas() + " order by codigo,recno");
    // The handlers go in before the append further down, so that even the first row of an empty
    // table passes through NovaLinha and starts with quantity 1.
    Ligar();
    modelo_ = new ModeloGradeEditavel(*vidro_, DbgVidro);
    // The row is saved as a whole: by Enter on its last column, by leaving it, or by the buttons.
    modelo_->postarAoDigitar = false;
    modelo_->somenteLeitura = {"descricao", "cobrar", "base", "total"};
    modelo_->setColumns(ColunasVidro, TitulosVidro);
    DbgVidro->setModel(modelo_);
    modelo_->followSelection(DbgVidro->selectionModel());
    DbgVidro->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // An empty table starts with a row to type into.
    if (vidro_->isEmpty())
        vidro_->append();
    DbgVidro->setFocus();
    // Record numbers count from 1 and grid rows from 0: record 3 is row 2. The lower limit of 0
    // keeps a record number of 0 on the first row.
    DbgVidro->setCurrentIndex(modelo_->index(std::max(vidro_->recNo() - 1, 0), 0));
}

// The pieces' field handlers; set again whenever the table is read again.
void TVidracaria::Ligar()
{
    Dataset& d = *vidro_;
    d.onNewRecord = [this](Dataset& ds) { NovaLinha(ds); };
    d.beforePost = [this](Dataset& ds) { VidroBeforePost(ds); };
    // Only a row that was really stored becomes the pattern for the next one; a cancelled or
    // refused row leaves the remembered product as it was.
    d.afterPost = [this](Dataset& ds) {
        ultimoCodigo_ = ds.fieldByName("codigo").asString();
        ultimaDescricao_ = ds.fieldByName("descricao").asString();
    };
    d.fieldByName("codigo").onValidate = [this](Field& f) { VidrocodigoValidate(f); };
    // The price is listed with the measures because VidrocodigoValidate writes it: choosing a
    // product thus recomputes the areas without a separate call.
    for (const char* medida : {"qtde", "altura", "largura", "unitario"})
        d.fieldByName(medida).onValidate = [this](Field& f) { CortarValidate(f); };
    for (const char* medida : {"qtde", "altura", "largura"})
        d.fieldByName(medida).onGetText = [](Field& f, QString& texto, bool) {
            // A null field shows as blank rather than "0", so a measure not yet typed can be told
            // from a typed zero.
            texto = f.raw() ? TextoMedida(f.asFloat()) : QString();
        };
    for (const char* valor : {"cobrar", "base", "total"})
        d.fieldByName(valor).onGetText = [](Field& f, QString& texto, bool) {
            // Two places with Brazilian marks: 1234.5 shows as "1.234,50". Measures go through
            // TextoMedida instead, which has no thousands mark.
            texto = f.raw() ? LocalTela().toString(f.asFloat(), 'f', 2) : QString();
        };
}

// A new row: one piece of the product last saved.
void TVidracaria::NovaLinha(Dataset& d)
{
    // The quantity is set before the code, because setting the code starts the validation that
    // prices the row and reads the quantity from it.
    d.fieldByName("qtde").setRaw(QStringLiteral("1"));
    // Nothing has been saved in this window yet, so there is no product to repeat and the code
    // stays blank.
    if (ultimoCodigo_.isEmpty())
        return;
    d.fieldByName("descricao").setRaw(ultimaDescricao_);
    // Set as text and not raw, so that VidrocodigoValidate runs and looks the price up again
    // instead of copying the previous row's.
    d.fieldByName("codigo").setAsString(ultimoCodigo_);
}

// Takes a snapshot of the current row. The calculations work on this copy, and the callers write
// the results back field by field; total is left out because VidroBeforePost derives it.
PecaVidro TVidracaria::PecaDaLinha() const
{
    Dataset& d = *vidro_;
    PecaVidro p;
    p.recno = d.fieldByName("recno").asString();
    // Trimmed, so a code made only of spaces counts as empty in the checks that follow.
    p.codigo = d.fieldByName("codigo").asString().trimmed();
    p.descricao = d.fieldByName("descricao").asString();
    p.qtde = d.fieldByName("qtde").asFloat();
    p.altura = d.fieldByName("altura").asFloat();
    p.largura = d.fieldByName("largura").asFloat();
    p.unitario = d.fieldByName("unitario").asFloat();
    p.cortar = d.fieldByName("cortar").asFloat();
    p.cobrar = d.fieldByName("cobrar").asFloat();
    p.base = d.fieldByName("base").asFloat();
    return p;
}

// The code typed: the product's description and the price chosen for it; an unknown code
// cancels the row.
void TVidracaria::VidrocodigoValidate(Field&)
{
    Dataset& d = *vidro_;
    PecaVidro p = PecaDaLinha();
    if (p.codigo.isEmpty())
        return;
    // ProdutoPeca fills the description and price into p and returns the refusal text; an empty
    // text means the product was accepted.
    if (const QString recusa = regras_->ProdutoPeca(p, regras_->chamada().tipoPreco); !recusa.isEmpty()) {
        MostrarMensagem(recusa, "Alerta", "ERRO");
        d.cancel();
        // Raises the silent abort that stops the assignment. The message has already been shown,
        // so the callers that catch it say nothing more.
        Abort();
    }
    d.fieldByName("descricao").setAsString(p.descricao);
    d.fieldByName("unitario").setAsFloat(p.unitario);
}

// A measure or the price changed: the areas, the piece's price and, for a height or a width,
// "Centro".
void TVidracaria::CortarValidate(Field& alterado)
{
    PecaVidro p = PecaDaLinha();
    if (p.codigo.isEmpty())
        return;
    // A product gone from the registry computes nothing: the piece keeps its last areas.
    const std::optional<ArredondamentoVidro> achado = regras_->ArredondamentoPeca(p.codigo);
    if (!achado)
        return;
    const ArredondamentoVidro modo = *achado;
    CalcularPecaVidro(p, modo);
    Dataset& d = *vidro_;
    // These three fields have no validation handler, so writing them here does not bring control
    // back into this method.
    d.fieldByName("cortar").setAsFloat(p.cortar);
    d.fieldByName("cobrar").setAsFloat(p.cobrar);
    d.fieldByName("base").setAsFloat(p.base);
    // Only a height or a width refreshes "Centro"; after a change of quantity or price it keeps
    // the last figure shown.
    const QString nome = alterado.name().toLower();
    if (nome == "altura" || nome == "largura")
        // To the thousandth the measures are typed in: a length just past a whole metre (1,005)
        // is charged as it stands, and two places would show another figure.
        EdCentro->setText(TextoMedida(CentroVidro(p, modo, nome == "altura")));
}

// The row's checks before it is stored, and its total.
void TVidracaria::VidroBeforePost(Dataset& d)
{
    // The row is copied before any cancel, so the choice of column below can still read its code
    // and measures.
    PecaVidro p = PecaDaLinha();
    if (const QString recusa = regras_->RecusaPeca(p); !recusa.isEmpty()) {
        const bool semCodigo = p.codigo.isEmpty();
        if (semCodigo)
            d.cancel();
        // Picks the cell to return to: with height 1 and width 0 the cursor goes to "largura",
        // column 4. A row without a code has just been cancelled, so the cursor stays put.
        const QString coluna = semCodigo        ? QString()
                               : p.altura == 0  ? "altura"
                               : p.largura == 0 ? "largura"
                                                : "";
        if (!coluna.isEmpty())
            DbgVidro->setCurrentIndex(
                modelo_->index(std::max(d.recNo() - 1, 0), int(ColunasVidro.indexOf(coluna))));
        MostrarMensagem(recusa, "Alerta", "ERRO", {.cor = Vermelho});
        DbgVidro->setFocus();
        // Stops the post, so the row is not stored; GravarLinha catches this and returns false.
        Abort();
    }
    // Computed again at the save, so the stored areas match the final measures. If the product has
    // no rounding rule any more, the areas already in the row are kept and the total uses them.
    if (const auto modo = regras_->ArredondamentoPeca(p.codigo))
        CalcularPecaVidro(p, *modo);
    d.fieldByName("cortar").setAsFloat(p.cortar);
    d.fieldByName("cobrar").setAsFloat(p.cobrar);
    d.fieldByName("base").setAsFloat(p.base);
    // The charged area times the product's price, to the cent: 1.25 at 33.33 gives 41.6625, stored
    // as 41.66. The quantity is not a factor in this line.
    d.fieldByName("total").setAsFloat(Arredondar2(p.cobrar * p.unitario));
}

// True means that no row is left pending, including when there was nothing to save; false means
// the caller must stop, with the user already told why.
bool TVidracaria::GravarLinha()
{
    Dataset& d = *vidro_;
    if (!EmEdicao(d))
        return true;
    // A new row nobody typed into goes, as leaving it in the grid does.
    if (d.state() == Dataset::State::Insert && !d.modified()) {
        d.cancel();
        return true;
    }
    try {
        d.post();
    } catch (const SilentAbort&) {
        return false;
    } catch (const SqlError& e) {
        MostrarMensagem(NomeUsuario + ", o corte não foi gravado: " + e.message(), "Atenção", "ERRO");
        return false;
    }
    return true;
}

// Drops a row being typed instead of saving it, then reads the table again and puts the field
// handlers back.
void TVidracaria::Recarregar()
{
    if (EmEdicao(*vidro_))
        vidro_->cancel();
    vidro_->refresh();
    Ligar();
}

void TVidracaria::VidroIncluirClick()
{
    if (!GravarLinha())
        return;
    vidro_->append();
    DbgVidro->setFocus();
    // When NovaLinha repeated the last product the cursor starts on the quantity, column 2;
    // otherwise it starts on the code, column 0.
    const int coluna =
        vidro_->fieldByName("codigo").asString().isEmpty() ? 0 : int(ColunasVidro.indexOf("qtde"));
    DbgVidro->setCurrentIndex(modelo_->index(std::max(vidro_->recNo() - 1, 0), coluna));
}

void TVidracaria::VidroExcluirClick()
{
    Dataset& d = *vidro_;
    if (!d.active() || d.isEmpty())
        return;
    // A row not yet stored is simply dropped, with no question asked.
    if (d.state() == Dataset::State::Insert) {
        d.cancel();
        return;
    }
    if (MostrarMensagem(NomeUsuario + ", deseja excluir [" + d.fieldByName("codigo").asString() + "] ?",
                        "Responda-me", "?") != "SIM")
        return;
    // Unsaved changes are discarded first, so the removal acts on the stored row and does not
    // trigger the checks of a save.
    if (EmEdicao(d))
        d.cancel();
    d.remove();
}

void TVidracaria::VidroLimparClick()
{
    if (MostrarMensagem(NomeUsuario + ", deseja apagar todos os registros ?", "Responda-me", "?") != "SIM")
        return;
    regras_->Limpar();
    Recarregar();
}

void TVidracaria::VidroImprimirClick()
{
    // A row being typed is saved first, so the sheet lists every piece on the screen.
    if (!GravarLinha())
        return;
    const ChamadaVidracaria& c = regras_->chamada();
    // The sale's customer as its caller handed it on: the counter's header row keeps the customer
    // typed at the counter but not the one a captured quote brought.
    QString cliente = c.cliente;
    // The customer handed over by the caller wins. Failing that, a document looks in its own sale
    // row and the counter in the local register; a missing row or a null leaves the name empty.
    if (cliente.isEmpty() && c.documento()) {
        const ResultSet r =
            QvDbGlobal().Rede.query("select cliente from venda where numero=" + ColocarAspas(c.numero) +
                                    " and empresa=" + ColocarAspas(c.empresa) + " limit 1");
        cliente = r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
    } else if (cliente.isEmpty()) {
        cliente =
            ValorCaixa("select cliente from " + TabelaRegistroCaixa() + " limit 1", ConexaoCaixaLocal());
    }
    const QList<QByteArray> linhas =
        regras_->FolhaMedicoes(Settings().text("Empresa"), cliente, c.vendedor, VidroDataEntrega->text());
    TRAWPrinter& impressora = PrintDos();
    impressora.DocumentTitle = "Medicoes para Corte";
    // One flag carries the whole job: after the first failure no further line is sent, and the job
    // is aborted instead of closed.
    bool ok = impressora.Open();
    for (const QByteArray& l : linhas)
        ok = ok && impressora.WriteLine(l);
    if (!ok) {
        impressora.Abort();
        MostrarMensagem(NomeUsuario + ", não foi possível imprimir as medições: " + impressora.lastError(),
                        "Atenção", "ERRO");
        return;
    }
    // Closing can fail even after every line was written, so it has its own message.
    if (!impressora.Close())
        MostrarMensagem(NomeUsuario + ", não foi possível imprimir as medições: " + impressora.lastError(),
                        "Atenção", "ERRO");
}

void TVidracaria::VidroTransferirClick(bool orcamento)
{
    // The row being typed passes the save's checks first.
    if (!GravarLinha())
        return;
    // A refusal by the rules and a database error end in the same variable: either one shows its
    // message and leaves the window open with its pieces.
    QString recusa;
    try {
        recusa = regras_->Transferir(orcamento);
    } catch (const SqlError& e) {
        recusa = NomeUsuario + ", os cortes não foram transferidos: " + e.message();
    }
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    // Away from a document the user is asked whether to erase the pieces. Answering no keeps them
    // in the table, and the window closes either way.
    if (!regras_->chamada().documento())
        VidroLimparClick();
    accept();
}

void TVidracaria::ProcurarProduto()
{
    const QString escolhido =
        TListaProdutosCaixa::Escolher(EmpresaLocal, "tipoproduto<>'Patrimônio' and tipoproduto<>'Consumo'",
                                      ConfigLocalAtiva("PagamentoPrecoPercentual"))
            .codigo;
    // No product was chosen, so the row and the cursor stay as they were.
    if (escolhido.isEmpty())
        return;
    Dataset& d = *vidro_;
    try {
        // A field can be assigned only while its row is being edited, so a row is opened when none
        // is: a new one in an empty table, otherwise the current one.
        if (!EmEdicao(d)) {
            if (d.isEmpty())
                d.append();
            else
                d.edit();
        }
        d.fieldByName("codigo").setAsString(escolhido);
    } catch (const SilentAbort&) {
        // The code was refused: VidrocodigoValidate has shown the message and cancelled the row,
        // so the cursor is not moved.
        return;
    }
    DbgVidro->setCurrentIndex(modelo_->index(std::max(d.recNo() - 1, 0), int(ColunasVidro.indexOf("qtde"))));
}

bool TVidracaria::eventFilter(QObject* objeto, QEvent* evento)
{
    // The grid and the delivery date share these keys; other objects and other events take the
    // usual path.
    if ((objeto != DbgVidro && objeto != VidroDataEntrega) || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    switch (tecla->key()) {
    case Qt::Key_F2:
        ProcurarProduto();
        return true;
    case Qt::Key_Insert:
        VidroIncluirClick();
        return true;
    case Qt::Key_D:
        // Only Alt+D moves to the date; a plain D falls through so that it can still be typed.
        if (tecla->modifiers() & Qt::AltModifier) {
            VidroDataEntrega->setFocus();
            return true;
        }
        break;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (objeto == DbgVidro) {
            // Enter walks the row's columns; on the last one it saves the row.
            const QModelIndex atual = DbgVidro->currentIndex();
            // With eight columns, Enter on column 6 moves to 7, and on 7 it saves. Read-only
            // columns are walked through as well.
            if (atual.isValid() && atual.column() + 1 < modelo_->columnCount())
                DbgVidro->setCurrentIndex(modelo_->index(atual.row(), atual.column() + 1));
            else
                GravarLinha();
            // Taken here even when the save was refused, so the Enter does not also reach the grid
            // or the dialog.
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}
