// The print panel of the payables and receivables screen and its listings: the text export,
// the totals by party, the built-in listings, their template versions, the full invoice, the
// receipt and the custody preview.
#include "finance/ui/cpr_contas.h"

#include "finance/campos_lancamento.h"
#include "finance/listagens_contas.h"

#include "core/business/cabecalho_empresa.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/db_fast_report.h"
#include "printing/generico01.h"
#include "printing/imp_generico.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "schema/table_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace lancamento;

namespace {

// A listing's company line and picture: the business name and the current logo, or, when the
// filter ticks one company only, that company's name and its own logo.
template <typename Listagem> void EmpresaDaListagem(Listagem& g, const QString& empresa)
{
    g.TituloSecundario = Settings().text("Empresa");
    g.Imagem = EstadoVariaveis().EmpresaLogo;
    if (empresa.isEmpty())
        return;
    g.TituloSecundario = empresa;
    AlvosCabecalhoEmpresa alvos;
    // The loader receives the address of the listing's own picture field, so a company's logo
    // lands directly in g. The business logo set above stays in place whenever the function
    // returns early for an empty company name.
    alvos.logo = &g.Imagem;
    CarregarEmpresa(empresa, alvos);
}

} // namespace

namespace {

// The machine code is part of the name, so stations sharing the temporary database do not
// overwrite each other's rows: with code 12 the table is temprecpag12. Filling and reading both
// take the name from here and must go on doing so.
QString TabelaListagem()
{
    return "temprecpag" + CodigoMaquina;
}

// Code that fills the work table takes its connection from here, because the registered creation
// routine runs before the connection is handed back. Code that only reads the table opens Tmp
// directly, and so depends on a fill having come first.
Connection& TrabalhoListagem()
{
    Connection& tmp = QvDbGlobal().Tmp;
    (void)CriarTabelaRegistrada("CriaTmpRecPag", &tmp);
    return tmp;
}

// The kind is a one-based number held as text: "3" picks titulos[2], "Contas Pagas". Text that is
// not a number converts to 0 and, like "9", falls outside the range and gives an empty title.
QString TituloDoTipo(const QString& tipo)
{
    static const QStringList titulos = {"Contas a Pagar",   "Contas a Receber",    "Contas Pagas",
                                        "Contas Recebidas", "Comissões a Pagar",   "Comissões Pagas",
                                        "Contas não Pagas", "Contas não Recebidas"};
    const int i = tipo.toInt();
    return i >= 1 && i <= 8 ? titulos[i - 1] : QString();
}

} // namespace

// Builds the panel once and leaves it hidden; EscolheImpressao fills and shows it later. The
// preview, receipt and custody buttons connected at the end are not created here, so they must
// exist before this method runs.
void TCprContas::montarImpressao()
{
    PnImprimir = new QFrame(this);
    PnImprimir->setObjectName("PnImprimir");
    PnImprimir->setFrameShape(QFrame::Panel);
    PnImprimir->setAutoFillBackground(true);
    PnImprimir->hide();
    auto* l = new QVBoxLayout(PnImprimir);
    CbTipoListagem = new QListWidget(PnImprimir);
    CbTipoListagem->setObjectName("CbTipoListagem");
    l->addWidget(CbTipoListagem);
    PnExtra = new QFrame(PnImprimir);
    PnExtra->setObjectName("PnExtra");
    auto* e = new QHBoxLayout(PnExtra);
    CkApenasSelecionado = new QCheckBox("Apenas os selecionados", PnExtra);
    CkApenasSelecionado->setObjectName("CkApenasSelecionado");
    CkFr3 = new QCheckBox("Fast report", PnExtra);
    CkFr3->setObjectName("CkFr3");
    e->addWidget(CkApenasSelecionado);
    e->addWidget(CkFr3);
    l->addWidget(PnExtra);
    auto* b = new QHBoxLayout;
    BtSigaImprimir = new QPushButton("Siga", PnImprimir);
    BtSigaImprimir->setObjectName("BtSigaImprimir");
    BtSigaImprimir->setToolTip("Executar ( Alt + S )");
    BtSaidaImprimir = new QPushButton("Esc", PnImprimir);
    BtSaidaImprimir->setObjectName("BtSaidaImprimir");
    BtSaidaImprimir->setToolTip("Saída");
    DefineImpressora1 = new QPushButton("Config", PnImprimir);
    DefineImpressora1->setObjectName("DefineImpressora1");
    DefineImpressora1->setToolTip("Definir qual impressora deve imprimir");
    for (QPushButton* x : {BtSigaImprimir, BtSaidaImprimir, DefineImpressora1}) {
        // In a dialog an auto-default button can take the Enter key. With that switched off, Enter
        // on the list is left to the list's own activation signal, connected below.
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    l->addLayout(b);
    connect(BtSigaImprimir, &QPushButton::clicked, this, [this] { imprimirClick(); });
    connect(BtSaidaImprimir, &QPushButton::clicked, this, [this] { BtSaidaImprimirClick(); });
    connect(DefineImpressora1, &QPushButton::clicked, this, [] { EscolherImpressora(); });
    // The checkbox follows the highlighted title while the user moves through the list. It is
    // hidden, not cleared, and the printing methods read isChecked(), so its tick outlives a
    // change of title.
    connect(CbTipoListagem, &QListWidget::currentTextChanged, this,
            [this](const QString& t) { CkApenasSelecionado->setVisible(!listagemSemMarcados(t)); });
    // Activating a row, by double click or Enter according to the platform, does the same as the
    // Siga button.
    connect(CbTipoListagem, &QListWidget::itemActivated, this, [this] { imprimirClick(); });
    // Events meant for the list reach this form's eventFilter before the list handles them.
    CbTipoListagem->installEventFilter(this);
    connect(BtPreview, &QPushButton::clicked, this, [this] { EscolheImpressao(BtPreview); });
    connect(BtRecibo, &QPushButton::clicked, this, [this] { BtReciboClick(); });
    connect(PreviewCustodia, &QPushButton::clicked, this, [this] { PreviewCustodiaClick(); });
}

// Tells whether a title ignores the marked rows, which decides if the "only selected" box is
// shown. "Fatura" and "Nota Fiscal" must match whole, so "Fatura Completa" goes on to the layout
// lookup, while "Total por" may stand anywhere in the title.
bool TCprContas::listagemSemMarcados(const QString& titulo) const
{
    // The invoice and the totals take no marks, nor does a shop's own layout, even one titled
    // like a built-in listing.
    if (titulo == QLatin1String("Fatura") || titulo == QLatin1String("Nota Fiscal") ||
        titulo.contains("Total por"))
        return true;
    // One matching row is enough to make the title a shop layout, hence the limit. If the query
    // fails the title counts as a built-in listing and the box stays on offer. The query runs on
    // each change of the highlighted row, so it has to stay cheap.
    try {
        return !QvDbGlobal()
                    .Rede
                    .query("select tituloformulario from impressaotipo where tituloformulario=" +
                           ColocarAspas(titulo) + " limit 1")
                    .rows.empty();
    } catch (const SqlError&) {
        return false;
    }
}

// Rebuilds the list for the current kind and records that kind in listagensDe_. EscolheImpressao
// compares the two and calls this again only when they differ, which keeps the user's highlighted
// listing between openings of the panel.
void TCprContas::listagensDoTipo()
{
    listagensDe_ = tipo();
    CbTipoListagem->clear();
    CbTipoListagem->addItems(ListagensDoTipo(tipo()));
    try {
        // The shop's layouts are added after the built-in titles, so a failed query leaves those
        // titles already in the list.
        CbTipoListagem->addItems(ListagensDaLoja(QvDbGlobal().Rede));
    } catch (const SqlError&) {
        // An installation without the layouts table offers the built-in listings only.
    }
}

QString TCprContas::linhaFiltro() const
{
    return resumoFiltro_ + (CkApenasSelecionado->isChecked() ? " (apenas selecionados)" : "");
}

// Opens the panel and remembers who asked. Only a sender whose object name is "BtImprime" selects
// the printer ("P"); another button, or no sender at all, selects the preview ("V"). Renaming that
// button's object would therefore turn its prints into previews.
void TCprContas::EscolheImpressao(QObject* remetente)
{
    destinoImpressao_ = remetente && remetente->objectName() == "BtImprime" ? "P" : "V";
    // Kept for imprimirClick, which passes the same button on to the filter when the filter panel
    // is the one being printed from.
    abridorImpressao_ = remetente;
    // The entry being edited has to be stored first, since the listings read from the database;
    // when that is refused the panel does not open.
    if (!gravarPendente())
        return;
    if (listagensDe_ != tipo())
        listagensDoTipo();
    // A freshly rebuilt list has no current row, so the first one is taken. An empty list is left
    // without a selection, which the next statement allows for.
    if (!CbTipoListagem->currentItem() && CbTipoListagem->count() > 0)
        CbTipoListagem->setCurrentRow(0);
    // Set by hand because the list signals only a change of row: reopening the panel on the same
    // row would not run the connected handler.
    CkApenasSelecionado->setVisible(CbTipoListagem->currentItem() &&
                                    !listagemSemMarcados(CbTipoListagem->currentItem()->text()));
    mostrarPainel(PnImprimir, CbTipoListagem);
}

// Closes the panel and gives the screen back to the grid. The grid's panel is enabled before focus
// is set, because a disabled widget cannot take the focus. imprimirClick also calls this before it
// prints.
void TCprContas::BtSaidaImprimirClick()
{
    PnImprimir->hide();
    PnDbgRecPag->setEnabled(true);
    DbgRecPag->setFocus();
}

// Runs the highlighted listing: it stores pending edits, closes the panel, reruns the filter if
// its panel is open, and then picks one printing method by title. The shop's layout table is
// consulted afterwards in every case.
void TCprContas::imprimirClick()
{
    // The title is copied before the panel closes and the filter runs, so nothing they do to the
    // list can change what gets printed. With no current row it is empty and matches no built-in
    // branch.
    const QString t = CbTipoListagem->currentItem() ? CbTipoListagem->currentItem()->text() : QString();
    if (!gravarPendente())
        return;
    BtSaidaImprimirClick();
    // Printed from the filter panel, the filter runs for its print button and the panel stays
    // open for the next listing.
    if (PnFiltro->isVisible())
        FiltroSigaClick(abridorImpressao_ == BtImprime || abridorImpressao_ == BtPreviewFiltro
                            ? abridorImpressao_
                            : static_cast<QObject*>(BtFiltroSiga));
    WaitCursor espera;
    // Maps the titles shown in the list to the codes the printing methods work with. The match is
    // on the whole title, accents included, so a title changed here must also change where the
    // list gets it, and the other way round.
    static const std::pair<const char*, const char*> Fast[] = {
        {"Listagem Sintética", "CprSintetico"},
        {"Listagem Sintética sem quebrar texto", "CprSinteticoSemQuebrar"},
        {"Listagem Sintética com Histórico", "CprHistorico"},
        {"Romaneio de Cobrança", "CprCobranca"},
        {"Listagem de Boletos Emitidos", "CprBoletosEmitidos"},
        {"Listagem Analítica", "CprAnalitico"}};
    // Stays empty when the title has no code, and the branches below use that as the test for "not
    // one of these six".
    QString tipoFast;
    for (const auto& [titulo, tipoListagem] : Fast)
        if (t == QString::fromUtf8(titulo))
            tipoFast = QString::fromLatin1(tipoListagem);
    // The order of the branches matters. With "Fast report" ticked, a coded title goes to
    // MontarCprFast before the others are tried. "Listagem Analítica" also has a code, so it must
    // be caught before the general case, or imprimirFortes would lay it out with its final branch,
    // the issued slips.
    if (t.contains("Total por"))
        totalPorParte();
    else if (t == "Gerar Arquivo TXT")
        exportarTxt();
    else if (t == "Fatura Completa")
        GerarFaturaCompleta();
    else if (CkFr3->isChecked() && !tipoFast.isEmpty())
        MontarCprFast(tipoFast);
    else if (t == "Listagem Analítica")
        imprimirAnalitica();
    else if (!tipoFast.isEmpty())
        imprimirFortes(tipoFast == "CprBoletosEmitidos" ? QStringLiteral("Boletos Emitidos")
                       : tipoFast == "CprCobranca"      ? QStringLiteral("Romaneio de Cobrança")
                                                        : tipoFast);
    else if (t == "Listagem Fr3")
        imprimirListaFast("financeiro.fr3", Settings().text("Empresa"), true);
    // A shop layout of the same title prints after the built-in listing.
    try {
        const ResultSet r = QvDbGlobal().Rede.query(
            "select nomeformulario,tituloformulario from impressaotipo where tituloformulario=" +
            ColocarAspas(t) + " limit 1");
        // A null name or title is passed on as empty text. The final false leaves the two company
        // address lines out of a shop layout; the built-in "Listagem Fr3" passes true and gets
        // them.
        if (!r.rows.empty())
            imprimirListaFast(r.rows[0][0].value_or(QString()), r.rows[0][1].value_or(QString()), false);
    } catch (const SqlError&) {
        // No layouts table: nothing more to print.
    }
    DbgRecPag->setFocus();
}

// Writes the current list to a text file in the txt folder under the program's own. A kind for
// which ArquivoExportacao gives no file name ends here without a message.
void TCprContas::exportarTxt()
{
    const QString arquivo = ArquivoExportacao(tipo());
    if (arquivo.isEmpty())
        return;
    const QString pasta = PastaPrograma() + "/txt";
    // mkpath creates whatever part of the path is absent and accepts a folder that already exists.
    QDir().mkpath(pasta);
    // The list is reloaded before it is exported, so the file follows the stored entries and not
    // an older copy on screen.
    RefreshClick();
    // A negative result is the sign of failure; zero or more goes on to the success message.
    if (ExportarLista(arq_->RecPag, pasta + "/" + arquivo, marcados(), CkApenasSelecionado->isChecked()) <
        0) {
        MostrarMensagem(NomeUsuario + ", não foi possível gravar o arquivo (" + arquivo + ") !!!", "Atenção",
                        "OK", {.cor = Vermelho});
        return;
    }
    MostrarMensagem("Arquivo (" + arquivo + ") Gerado na pasta (" + pasta + ")", "Sucesso", "OK",
                    {.cor = Verde});
}

// Totals the listed entries by party. The condition is taken out of the list's own SQL, so the
// totals cover the entries the filter selected, and the result passes through two temporary tables
// that the report layout reads.
void TCprContas::totalPorParte()
{
    Connection& rede = QvDbGlobal().Rede;
    const TotaisPorParte t = TotalizarPorParte(rede, CondicaoDaLista(arq_->RecPag.sql()));
    // Checked before the temporary tables exist and before the report is prepared, so this return
    // has nothing to undo.
    if (t.excede) {
        MostrarMensagem(NomeUsuario + ", relatório excede 13 colunas máximo previstas para este relatório!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    // Two separate calls give two table names: one for the rows by party, one for the months that
    // go with them. Both tables are dropped at the end of the method.
    const QString nomes = NomeTabelaTemporaria(), meses = NomeTabelaTemporaria();
    Connection& tmp = QvDbGlobal().Tmp;
    GravarTotaisPorParte(tmp, t, nomes, meses);
    // The Fast report methods here share one pattern: PrepararFast("1"), open the numbered
    // datasets, print, then PrepararFast("0"). The datasets belong to the shared object returned
    // by DbFrp(), so a new exit between the two calls must also make the closing one.
    PrepararFast("1");
    TDbFrp& frp = *DbFrp();
    AbrirSql(frp.Zq(1), &tmp, "select * from " + nomes);
    // A select without an order promises none, so recno fixes the sequence in which the months are
    // read.
    AbrirSql(frp.Zq(2), &tmp, "select * from " + meses + " order by recno");
    if (frp.Zq(1).isEmpty())
        MostrarMensagem("Não foi encontrado registro para os dados informados!!!)", "Atenção", "ERRO",
                        {.cor = Vermelho});
    else
        ImprimirFast("totalclifor-16012017.fr3", Settings().text("Empresa"), resumoFiltro_,
                     "Totalizador financeiro (" + CbTipoConta->currentText() + ")", DbgRecPag, "");
    PrepararFast("0");
    tmp.execute("drop table if exists " + nomes);
    tmp.execute("drop table if exists " + meses);
}

// Prints a Fast report over the list. Dataset 1 repeats the list's SQL; datasets 2 to 7 describe
// only the party and company of the row the grid stands on. The dataset numbers are what tie a
// layout to its data, so they must not be shuffled.
void TCprContas::imprimirListaFast(const QString& modelo, const QString& titulo, bool titulosEmpresa)
{
    Dataset& ds = arq_->RecPag;
    Connection* rede = &QvDbGlobal().Rede;
    PrepararFast("1");
    TDbFrp& frp = *DbFrp();
    // The list stores the party as a name without saying which register it comes from, so the same
    // quoted name is looked up in customers, suppliers, sellers, resellers and referrers. A
    // register without that name gives an empty dataset.
    const QString cliente = ColocarAspas(Texto(ds, "cliente"));
    AbrirSql(frp.Zq(1), rede, ds.sql());
    AbrirSql(frp.Zq(2), rede, "select * from cliente where fantasia=" + cliente);
    AbrirSql(frp.Zq(3), rede, "select * from fornec where fantasia=" + cliente);
    AbrirSql(frp.Zq(4), rede, "select * from vendedor where nome=" + cliente);
    AbrirSql(frp.Zq(5), rede, "select * from revenda where fantasia=" + cliente);
    AbrirSql(frp.Zq(6), rede, "select * from indica where indicacao=" + cliente);
    AbrirSql(frp.Zq(7), rede, "select * from empresa where descricao=" + ColocarAspas(Texto(ds, "empresa")));
    if (titulosEmpresa)
        ImprimirFast(modelo, titulo, Settings().text("EnderecoEmpresa2"), Settings().text("EnderecoEmpresa1"),
                     DbgRecPag, "");
    else
        ImprimirFast(modelo, titulo, {}, {}, DbgRecPag, "");
    PrepararFast("0");
}

namespace {

// The layouts' small print: the values of every column but those named, in 7 points.
void Fonte7(std::vector<SlotListagem>& colunas, std::initializer_list<const char*> exceto = {})
{
    // Names are compared exactly, capitals included, and a name that matches no column has no
    // effect. With no exceptions given, none_of is true for every column and the whole listing is
    // set in 7 points.
    for (SlotListagem& c : colunas)
        if (std::none_of(exceto.begin(), exceto.end(), [&c](const char* e) { return c.campo == e; }))
            c.fonte = 7;
}

// The columns of a synthetic listing of a kind (the layouts' tables); `quebrar`: the party and
// the payment form grow to their text, else every row keeps its height.
std::vector<SlotListagem> ColunasSinteticas(const QString& tipo, bool quebrar)
{
    const QString moeda = "Valor " + SimboloMoeda;
    const QString parte = CabecalhoParte(tipo);
    // These nine columns take 574 units of width. The tail adds 130 for kinds 1, 5 and 8, 120 for
    // kind 2 and 128 for the others, so a row comes to between 694 and 704. A column made wider
    // needs another made narrower to stay within that.
    std::vector<SlotListagem> c = {
        {.cabecalho = "Emp", .largura = 60, .campo = "Empresa"},
        {.cabecalho = parte, .largura = 90, .campo = "Cliente", .ajustar = quebrar},
        {.cabecalho = "Telefone", .largura = 68, .campo = "Telefone"},
        {.cabecalho = "Chq/Ban/Agc", .largura = 78, .campo = "NumeroDocumento"},
        {.cabecalho = "Documento", .largura = 96, .campo = "Documento"},
        {.cabecalho = "NF", .largura = 40, .campo = "nf"},
        {.cabecalho = "Emissão", .largura = 46, .alinhamento = Qt::AlignHCenter, .campo = "DataDocumento"},
        {.cabecalho = tipo == "8" ? "Vencido" : "Vencim.",
         .largura = 46,
         .alinhamento = Qt::AlignHCenter,
         .campo = "DataVencimento"},
        {.cabecalho = moeda,
         .largura = 50,
         .alinhamento = Qt::AlignRight,
         .campo = "ValorPrevisto",
         .marcador = "#,##0.00"},
    };
    if (tipo == "1" || tipo == "5" || tipo == "8")
        c.push_back({.cabecalho = "Forma Pag", .largura = 130, .campo = "FormaPagamento"});
    else if (tipo == "2") {
        c.push_back({.cabecalho = "Forma Pag", .largura = 60, .campo = "FormaPagamento", .ajustar = quebrar});
        c.push_back({.cabecalho = "Corrigido",
                     .largura = 60,
                     .alinhamento = Qt::AlignRight,
                     .campo = "Corrigido",
                     .marcador = "#,##0.00"});
    } else {
        c.push_back({.cabecalho = "Pagam.",
                     .largura = 42,
                     .alinhamento = Qt::AlignHCenter,
                     .campo = "DataPagamento"});
        c.push_back({.cabecalho = moeda,
                     .largura = 60,
                     .alinhamento = Qt::AlignRight,
                     .campo = "ValorReal",
                     .marcador = "#,##0.00"});
        c.push_back({.cabecalho = "Conc", .largura = 26, .campo = "Conciliado"});
    }
    // Runs after the tail has been added, since it only reaches columns already in the vector.
    // Kinds without the two excepted columns are simply set in small print throughout.
    Fonte7(c, {"DataPagamento", "Conciliado"});
    return c;
}

} // namespace

// Fills the work table that imprimirFortes and imprimirAnalitica read. The issued slips are
// printed straight from the list, so for them nothing is filled.
void TCprContas::MontaImpressao(const QString& tipoListagem)
{
    if (tipoListagem == "Boletos Emitidos")
        return;
    EvolucaoAberta evolucao(*this, arq_->RecPag.recordCount());
    // The marks and the "only selected" flag decide which rows are copied. The collection flag is
    // compared with the full title, so a caller must pass "Romaneio de Cobrança" and not the code
    // CprCobranca. The progress object goes by reference so that the one on screen is advanced,
    // not a copy.
    PreencherTrabalhoListagem(QvDbGlobal().Rede, TrabalhoListagem(), TabelaListagem(), arq_->RecPag, tipo(),
                              marcados(), CkApenasSelecionado->isChecked(),
                              tipoListagem == "Romaneio de Cobrança", arq_->hoje(), std::ref(evolucao));
}

// Prints the listings that are laid out in code. It fills the work table, chooses the source, sets
// titles, columns and totals for the requested listing, and sends the result to the printer or the
// preview.
void TCprContas::imprimirFortes(const QString& tipoListagem)
{
    MontaImpressao(tipoListagem);
    const QString t = tipo();
    // The select adds the days late to each row: an entry due three days before the working day
    // gives 3, one due two days after it gives -2. The text is set here but opened only if this
    // dataset becomes the source.
    Dataset trabalho(&QvDbGlobal().Tmp);
    // Days late to the day the screen works on, as the list's corrected value counts them, not to
    // the server's clock.
    trabalho.setSql("select *,datediff(" + ColocarAspas(arq_->hoje().toString("yyyy-MM-dd")) +
                    ",datavencimento) as diasatraso from " + TabelaListagem());
    // The issued slips use the list itself, because MontaImpressao left the work table unfilled
    // for them. The report is built on this reference, so the dataset has to live until printing
    // ends.
    Dataset& fonte = tipoListagem == "Boletos Emitidos" ? arq_->RecPag : trabalho;
    if (&fonte == &trabalho)
        trabalho.open();
    TGenerico01 g(fonte);
    EmpresaDaListagem(g, EmpresaSelecionada());
    g.TituloTerciario = linhaFiltro();
    const QString titulo = TituloDoTipo(t);
    const QString moeda = "Valor " + SimboloMoeda;
    g.SomaLabel = {"", "", "", ""};
    if (tipoListagem == "CprSintetico" || tipoListagem == "CprSinteticoSemQuebrar") {
        g.TituloPrincipal = (tipoListagem == "CprSintetico" ? "Listagem Sintética de "
                                                            : "Listagem Sintética sem quebrar texto de ") +
                            titulo;
        g.Colunas = ColunasSinteticas(t, tipoListagem == "CprSintetico");
        // The second total follows the kind, like the columns: the corrected value for kind 2, the
        // real value for the rest. The label below changes by the same test, and the two must be
        // kept in step.
        g.Soma = {"ValorPrevisto", t == "2" ? "Corrigido" : "ValorReal", "", "", ""};
        g.SomaLabel = {"Total Previsto:", t == "2" ? "Corrigido:" : "Total Real:", "", ""};
    } else if (tipoListagem == "CprHistorico") {
        // Paid kinds show a payment date and the real value; the others show the forecast value.
        // To make room, the party shrinks from 180 to 76 and the value from 80 to 52, which leaves
        // a paid row 640 wide against 712 for an unpaid one.
        const bool pagas = t == "3" || t == "4" || t == "6";
        g.TituloPrincipal = "Listagem Sintética de " + titulo + " com Histórico";
        g.Colunas = {
            {.cabecalho = "Empresa", .largura = 50, .campo = "Empresa"},
            {.cabecalho = CabecalhoParte(t),
             .largura = pagas ? 76 : 180,
             .campo = "Cliente",
             .ajustar = true},
            {.cabecalho = "Chq/Ban/Agc", .largura = 130, .campo = "NumeroDocumento", .ajustar = true},
            {.cabecalho = "Documento", .largura = 104, .campo = "Documento"},
            {.cabecalho = "NF", .largura = 48, .campo = "nf"},
            {.cabecalho = "Emissão",
             .largura = 60,
             .alinhamento = Qt::AlignHCenter,
             .campo = "DataDocumento"},
            {.cabecalho = "Vencimento",
             .largura = 60,
             .alinhamento = Qt::AlignHCenter,
             .campo = "DataVencimento"},
        };
        if (pagas) {
            g.Colunas.push_back({.cabecalho = "Pagamento",
                                 .largura = 60,
                                 .alinhamento = Qt::AlignHCenter,
                                 .campo = "DataPagamento"});
            g.Colunas.push_back({.cabecalho = moeda,
                                 .largura = 52,
                                 .alinhamento = Qt::AlignRight,
                                 .campo = "ValorReal",
                                 .marcador = "#,##0.00"});
        } else {
            g.Colunas.push_back({.cabecalho = moeda,
                                 .largura = 80,
                                 .alinhamento = Qt::AlignRight,
                                 .campo = "ValorPrevisto",
                                 .marcador = "#,##0.00"});
        }
        Fonte7(g.Colunas, {"Cliente", "DataPagamento", "ValorPrevisto", "ValorReal"});
        // The history is not one of the columns; it is handed over separately as the detail field
        // of each entry.
        g.MbDetalhada = "Historico";
        g.Soma = {"ValorPrevisto", pagas ? "ValorReal" : "", "", "", ""};
        g.SomaLabel = {"Total Previsto..:", pagas ? "Total Real..:" : "", "", ""};
    } else if (tipoListagem == "Romaneio de Cobrança") {
        g.TituloPrincipal = "Romaneio de Cobrança";
        // Two columns carry borrowed fields: CustoPrincipal is printed as the CPF and ate7 as "Md
        // Atra". The same CustoPrincipal is the result centre in the analytic listing, so its
        // meaning depends on the flag given when the table was filled. The days late exist only in
        // the select above, not in the table.
        g.Colunas = {
            {.cabecalho = "Cliente", .largura = 110, .campo = "Cliente", .ajustar = true},
            {.cabecalho = "CPF", .largura = 66, .campo = "CustoPrincipal"},
            {.cabecalho = "Documento", .largura = 86, .campo = "Documento"},
            {.cabecalho = "NF", .largura = 40, .campo = "nf"},
            {.cabecalho = "Vencim.", .largura = 46, .campo = "DataVencimento"},
            {.cabecalho = "Atraso", .largura = 32, .alinhamento = Qt::AlignRight, .campo = "diasatraso"},
            {.cabecalho = "Md Atra",
             .largura = 38,
             .alinhamento = Qt::AlignRight,
             .campo = "ate7",
             .marcador = "#,##0.00"},
            {.cabecalho = moeda,
             .largura = 50,
             .alinhamento = Qt::AlignRight,
             .campo = "ValorPrevisto",
             .marcador = "#,##0.00"},
            {.cabecalho = "Corrigido",
             .largura = 46,
             .alinhamento = Qt::AlignRight,
             .campo = "Corrigido",
             .marcador = "#,##0.00"},
            {.cabecalho = "Endereço / Bairro", .largura = 126, .campo = "Endereco"},
            {.cabecalho = "Telefone", .largura = 70, .campo = "Telefone"},
        };
        Fonte7(g.Colunas);
    } else {
        // The last branch has no test of its own: whatever title the others did not match is laid
        // out here. Its fields are read from the list, not from the work table.
        g.TituloPrincipal = "Boletos Emitidos";
        g.Colunas = {
            {.cabecalho = "Emp", .largura = 60, .campo = "Empresa"},
            {.cabecalho = CabecalhoParte(t), .largura = 150, .campo = "Cliente", .ajustar = true},
            {.cabecalho = "Chq/Ban/Agc", .largura = 60, .campo = "NumeroDocumento"},
            {.cabecalho = "Documento", .largura = 106, .campo = "Documento"},
            {.cabecalho = "Emissão",
             .largura = 54,
             .alinhamento = Qt::AlignHCenter,
             .campo = "DataDocumento"},
            {.cabecalho = "Vencimento",
             .largura = 58,
             .alinhamento = Qt::AlignHCenter,
             .campo = "DataVencimento"},
            {.cabecalho = moeda,
             .largura = 52,
             .alinhamento = Qt::AlignRight,
             .campo = "ValorPrevisto",
             .marcador = "#,##0.00"},
            {.cabecalho = "Histórico", .largura = 140, .campo = "Historico", .ajustar = true},
            {.cabecalho = "NF", .largura = 60, .campo = "nf"},
        };
        g.Soma = {"ValorPrevisto", "", "", "", ""};
        g.SomaLabel = {"Total Previsto:", "", "", ""};
    }
    // The source may be the list itself, standing on whatever row the user left, so it is rewound
    // before the report is built.
    fonte.first();
    report::Report r = g.Montar();
    ImprimirRelatorioFortes(nullptr, r, {}, destinoImpressao_ == "P" ? "P" : "V");
    // The grid goes back to its first row; the row that was current before printing is not
    // restored.
    arq_->RecPag.first();
}

// Prints each entry as a card of three lines, not as one row of columns. Every caption and value
// therefore has its own position, taken from the table below.
void TCprContas::imprimirAnalitica()
{
    MontaImpressao("CprAnalitico");
    Dataset trabalho(&QvDbGlobal().Tmp);
    trabalho.setSql("select * from " + TabelaListagem());
    trabalho.open();
    TImpGenerico03 g(trabalho);
    g.TituloPrincipal = "Listagem Analítica de " + TituloDoTipo(tipo());
    EmpresaDaListagem(g, EmpresaSelecionada());
    g.TituloTerciario = linhaFiltro();
    // The lines of the card start at 2, 20 and 38, a step of 18, and the last keeps 20 units: 38 +
    // 20 = 58. A further line needs a taller band.
    g.AlturaBanda = 58;
    // Each entry holds the caption with its left edge and width, then the field, then the left
    // edge, width and top of its value. A caption of zero width means the value stands alone.
    const struct
    {
        const char* rotulo;
        double esquerda, largura;
        const char* campo;
        double esquerdaCelula, larguraCelula, topo;
    } cartao[] = {
        {"", 0, 0, "Empresa", 5, 56, 2},
        {"", 69, 53, "Cliente", 124, 203, 2},
        {"Centro Resultado:", 337, 38, "CustoPrincipal", 379, 158, 2},
        {"Plano de Contas:", 548, 48, "CustoSecundario", 602, 163, 2},
        {"Documento:", 4, 79, "Documento", 87, 112, 20},
        {"Emissão:", 209, 41, "DataDocumento", 259, 62, 20},
        {"Tipo:", 337, 20, "TipoLancamento", 379, 158, 20},
        {"C.Corrente:", 548, 46, "ClienteConta", 602, 83, 20},
        {"Conciliado", 694, 42, "Conciliado", 741, 28, 20},
        {"Forma Pag:", 4, 77, "FormaPagamento", 87, 112, 38},
        {"Cheque/Cartão:", 209, 74, "NumeroDocumento", 285, 108, 38},
        {"Vc:", 398, 20, "DataVencimento", 420, 55, 38},
        {"", 0, 0, "ValorPrevisto", 475, 70, 38},
        {"Pagam:", 548, 35, "DataPagamento", 590, 50, 38},
        {"", 0, 0, "ValorReal", 655, 57, 38},
    };
    size_t i = 0;
    for (const auto& c : cartao) {
        // Entries fill the report's slots in order, so the table may not hold more entries than
        // there are slots; it uses fifteen.
        SlotPosicionado& s = g.Colunas[i++];
        // The index has already been advanced, so 2 means the second entry, the party, whose
        // caption depends on the kind and cannot be a fixed text. Moving that entry within the
        // table means changing this number too.
        s.cabecalho = i == 2 ? CabecalhoParte(tipo()) : QString::fromUtf8(c.rotulo);
        s.esquerda = c.esquerda;
        s.largura = c.largura;
        s.campo = QString::fromLatin1(c.campo);
        s.topo = c.topo;
        // Caption and value share one top, which keeps them on the same line of the card.
        s.topoCelula = c.topo;
        s.esquerdaCelula = c.esquerdaCelula;
        s.larguraCelula = c.larguraCelula;
    }
    g.QrTotal = {"Total:", "Previsto " + SimboloMoeda, "Real " + SimboloMoeda};
    g.QrExpressao = {SomaPosicionada{"ValorPrevisto", 500, 90}, SomaPosicionada{"ValorReal", 675, 90}};
    report::Report r = g.Montar();
    ImprimirRelatorioQR(this, r, g.TituloPrincipal, g.TituloSecundario, g.TituloTerciario, "V");
    arq_->RecPag.first();
}

// Fills the same work table as the other listings but prints it through a Fast report layout. The
// code chooses both the layout file and the subtitle, while the company data and the totals go
// into datasets of their own.
void TCprContas::MontarCprFast(const QString& tipoListagem)
{
    Connection& tmp = TrabalhoListagem();
    QStringList marcas;
    // The marks are read from this machine's mark table in the temporary database, and a null mark
    // becomes empty text.
    for (const auto& l : tmp.query("select marca from marca" + CodigoMaquina).rows)
        marcas << l[0].value_or(QString());
    {
        // The inner block ends the life of the progress object as soon as the table is filled,
        // before the report takes over the screen.
        EvolucaoAberta evolucao(*this, arq_->RecPag.recordCount());
        PreencherTrabalhoListagem(QvDbGlobal().Rede, tmp, TabelaListagem(), arq_->RecPag, tipo(), marcas,
                                  CkApenasSelecionado->isChecked(), false, arq_->hoje(), std::ref(evolucao));
    }
    // The names are shortened in the work table itself, not in the layout, so "Matriz" becomes
    // "Matr" for every later read. It has to come after the fill, which writes the rows.
    tmp.execute("update " + TabelaListagem() + " set empresa=left(empresa,4)");
    const QString titulo = TituloDoTipo(tipo());
    QString modelo, segundo;
    if (tipoListagem == "CprSintetico") {
        modelo = "cprcontassintetica.fr3";
        segundo = "Listagem Sintética de " + titulo;
    } else if (tipoListagem == "CprSinteticoSemQuebrar") {
        modelo = "cprcontassinteticaquebra.fr3";
        segundo = "Listagem Sintética sem quebrar texto de " + titulo;
    } else if (tipoListagem == "CprHistorico") {
        const ResultSet primeiro = tmp.query("select tipo from " + TabelaListagem() + " limit 1");
        const bool pagas = !primeiro.rows.empty() && primeiro.rows[0][0].value_or(QString()) == "6";
        modelo = pagas ? "cprcontassinteticahistoricopagas.fr3" : "cprcontassinteticahistorico.fr3";
        segundo = "Listagem Sintética com Histórico de " + titulo;
    } else if (tipoListagem == "CprBoletosEmitidos") {
        modelo = "cprcontasboletosemitidos.fr3";
        segundo = "Listagem de Boletos Emitidos de " + titulo;
    } else if (tipoListagem == "CprAnalitico") {
        modelo = "cprcontasanalitica.fr3";
        segundo = "Listagem Analítica de " + titulo;
    }
    Connection* rede = &QvDbGlobal().Rede;
    PrepararFast("1");
    TDbFrp& frp = *DbFrp();
    AbrirSql(frp.Zq(1), &tmp, "select * from " + TabelaListagem());
    AbrirSql(frp.Zq(2), rede, "select substring(nomeprecovenda,1,2) moeda from configgeral");
    const QString empresa = frp.Zq(1).isEmpty() ? QString() : frp.Zq(1).fieldByName("empresa").asString();
    AbrirSql(frp.Zq(3), rede,
             "select logomarca,empresanomecompleto,vendadados,vendamensagem from empresa where descricao=" +
                 ColocarAspas(empresa));
    // A company that is not found, or has no logo, is replaced by the general settings. The
    // aliases give the replacement the same column names, so the layout reads either source
    // without knowing which it got.
    if (frp.Zq(3).isEmpty() || frp.Zq(3).fieldByName("logomarca").asBytes().isEmpty())
        AbrirSql(
            frp.Zq(3), rede,
            "select logomarca,(empresa) empresanomecompleto,(enderecoempresa2) vendadados,(enderecoempresa1) "
            "vendamensagem,empresa from configgeral");
    // The totals come ready from the database, in a single row, so the layout has no need to add
    // them up.
    AbrirSql(
        frp.Zq(4), &tmp,
        "select sum(valorprevisto) tvalorprevisto,sum(valorreal) tvalorreal,sum(corrigido) tcorrigido from " +
            TabelaListagem());
    if (frp.Zq(1).isEmpty())
        MostrarMensagem("Não foi encontrado registro para gerar fatura !!!", "Atenção", "ERRO",
                        {.cor = Vermelho});
    else if (!modelo.isEmpty()) {
        // The screen steps aside while the listing is previewed and comes back as it was.
        const bool maximizada = isMaximized();
        showMinimized();
        // ImprimirFast may throw while the window is minimised. The handler restores the window
        // and closes the report's preparation before passing the exception on, because the lines
        // after the block would not run.
        try {
            ImprimirFast(modelo, Settings().text("Empresa"), segundo, linhaFiltro(), CbTipoListagem, "");
        } catch (...) {
            maximizada ? showMaximized() : showNormal();
            PrepararFast("0");
            throw;
        }
        maximizada ? showMaximized() : showNormal();
    }
    PrepararFast("0");
}

// Prints one invoice for the marked entries. VerificarFatura judges the marks first; then the
// accepted entries are written to a temporary table, which the layout reads together with the
// customer and company data.
void TCprContas::GerarFaturaCompleta()
{
    Connection& rede = QvDbGlobal().Rede;
    const FaturaCompleta f = VerificarFatura(rede, marcados());
    // A filled refusal text is the sign that the marks cannot be invoiced. It is joined straight
    // to the user's name, so it has to bring its own comma or space.
    if (!f.recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + f.recusa, "Atenção", "OK", {.cor = Vermelho});
        DbgRecPag->setFocus();
        return;
    }
    // The name is made outside the try block so that the drop at the end can still use it after a
    // failure.
    const QString tabela = NomeTabelaTemporaria();
    try {
        GravarFatura(rede, tabela, f.recnos);
        PrepararFast("1");
        TDbFrp& frp = *DbFrp();
        AbrirSql(frp.Zq(1), &rede, "select * from " + tabela);
        // There is a single customer for the whole invoice, the one the check returned, so this
        // dataset does not depend on the row the grid stands on.
        AbrirSql(
            frp.Zq(2), &rede,
            "select fantasia,nome,endereco,bairro,cidade,numero,uf,cep,estado,inscricaoestadual,cgc,cpf from "
            "cliente where fantasia=" +
                ColocarAspas(f.cliente));
        AbrirSql(frp.Zq(3), &rede, "select substring(nomeprecovenda,1,2) moeda from configgeral");
        const QString empresa = frp.Zq(1).isEmpty() ? QString() : frp.Zq(1).fieldByName("empresa").asString();
        AbrirSql(
            frp.Zq(4), &rede,
            "select logomarca,empresanomecompleto,vendadados,vendamensagem from empresa where descricao=" +
                ColocarAspas(empresa));
        // The same replacement by the general settings as in MontarCprFast, here for dataset 4,
        // with the column names again kept equal by aliases.
        if (frp.Zq(4).isEmpty() || frp.Zq(4).fieldByName("logomarca").asBytes().isEmpty())
            AbrirSql(frp.Zq(4), &rede,
                     "select logomarca,(empresa) empresanomecompleto,(enderecoempresa2) "
                     "vendadados,(enderecoempresa1) "
                     "vendamensagem,empresa from configgeral");
        if (frp.Zq(1).isEmpty())
            MostrarMensagem("Não foi encontrado registro para gerar fatura !!!", "Atenção", "ERRO",
                            {.cor = Vermelho});
        else
            ImprimirFast("faturacliente-17012017.fr3", Settings().text("Empresa"), {}, {}, DbgRecPag, "");
        PrepararFast("0");
    } catch (const SqlError& erro) {
        // Only database errors become a message here; an exception of another type leaves the
        // method.
        MostrarMensagem(NomeUsuario + ", a fatura não foi gerada: " + erro.message(), "Atenção", "OK",
                        {.cor = Vermelho});
    }
    // Reached after success and after a database error alike. The table may not have been created
    // yet, hence "if exists".
    rede.execute("drop table if exists " + tabela);
}

// Opens the receipt form for the marked entries. The marks are checked here, but the entries
// themselves are not passed: the request carries only this window and the party and kind of the
// current row.
void TCprContas::BtReciboClick()
{
    if (!gravarPendente())
        return;
    // A count always returns one row, so reading the first cell needs no test for an empty result.
    // The value arrives as text and is compared with "0" as text.
    if (QvDbGlobal().Tmp.query("select count(*) from marca" + CodigoMaquina).rows[0][0] == "0") {
        MostrarMensagem(NomeUsuario +
                            ", você tem que dar duplo click sobre o Evento que quer emitir Recibo !!!, só é "
                            "possível emitir um recibo por vez !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        DbgRecPag->setFocus();
        return;
    }
    // The receipt form of the commercial documents fills itself from the marked entries.
    PedidoDocumento pedido;
    pedido.formulario = this;
    // Reading a field needs an open dataset standing on a row. Otherwise the party and kind stay
    // at their defaults and the form is still requested.
    if (arq_->RecPag.active() && !arq_->RecPag.isEmpty()) {
        pedido.cliente = arq_->RecPag.fieldByName("cliente").asString();
        pedido.registro = arq_->RecPag.fieldByName("tipo").asString();
    }
    // A false result means that the receipt document could not be opened under that name, and the
    // user gets the notice for an unavailable function instead.
    if (!AbrirDocumentoRegistrado(QStringLiteral("Recibo"), pedido))
        FuncaoIndisponivel("TReciboNovo.MontaRecibo");
    RefreshClick();
    DbgRecPag->setFocus();
}

// Prints the custody simulation kept in memory. The report class reads from a dataset, so the
// lines of custodia_ are first written to a temporary table, which lasts only as long as this
// method needs it.
void TCprContas::PreviewCustodiaClick()
{
    Dataset linhas(&QvDbGlobal().Tmp);
    Connection& tmp = QvDbGlobal().Tmp;
    const QString tabela = NomeTabelaTemporaria();
    // The column names are the ones the report's columns and sums ask for further down, so the two
    // must change together. The custody date and value are stored as datapagamento and valorreal
    // and printed under those headings.
    tmp.execute("create table " + tabela +
                " (Documento varchar(20),numerodocumento varchar(30),datavencimento date,valorprevisto "
                "double(14,4),datapagamento date,valorreal double(14,4))");
    // An invalid date is written as a bare null, since a quoted empty text is not a date. Values
    // are formatted with a point and four decimals whatever the regional settings, to fit the
    // columns: 1234.5 is sent as 1234.5000.
    for (const LinhaCustodia& l : custodia_)
        tmp.execute(
            "insert into " + tabela + " values (" + ListaAspas({l.documento, l.numeroDocumento}) + "," +
            (l.dataVencimento.isValid() ? ColocarAspas(l.dataVencimento.toString("yyyy-MM-dd")) : "null") +
            "," + ColocarAspas(QString::number(l.valorPrevisto, 'f', 4)) + "," +
            (l.dataCustodia.isValid() ? ColocarAspas(l.dataCustodia.toString("yyyy-MM-dd")) : "null") + "," +
            ColocarAspas(QString::number(l.valorCustodia, 'f', 4)) + ")");
    linhas.setSql("select * from " + tabela);
    linhas.open();
    TGenerico01 g(linhas);
    g.TituloSecundario = Settings().text("Empresa");
    g.Imagem = EstadoVariaveis().EmpresaLogo;
    g.TituloPrincipal = "Custódia de Cheque / Cartão";
    // The rate is parsed and formatted again, so it prints in the money format however the user
    // typed it; the account, payment form and loss appear just as the screen shows them.
    g.TituloTerciario = "Taxa:" + TextoDinheiro(TextoParaValor(TaxaCustodia->text())) +
                        "%  Conta:" + ContaCustodia->currentText() +
                        " Forma Pagamento:" + FormaCustodia->currentText() +
                        " Perda:" + CustodiaPerda->text();
    g.Colunas = {
        {.cabecalho = "Documento", .largura = 200, .alinhamento = Qt::AlignHCenter, .campo = "Documento"},
        {.cabecalho = "Número Cheque", .largura = 100, .campo = "numerodocumento"},
        {.cabecalho = "Data Vencimento",
         .largura = 110,
         .alinhamento = Qt::AlignHCenter,
         .campo = "datavencimento"},
        {.cabecalho = "Valor Previsto",
         .largura = 110,
         .alinhamento = Qt::AlignRight,
         .campo = "valorprevisto",
         .marcador = "#,##0.00"},
        {.cabecalho = "Data Pagamento",
         .largura = 110,
         .alinhamento = Qt::AlignHCenter,
         .campo = "datapagamento"},
        {.cabecalho = "Valor Real",
         .largura = 110,
         .alinhamento = Qt::AlignRight,
         .campo = "valorreal",
         .marcador = "#,##0.00"},
    };
    g.Soma = {"valorprevisto", "valorreal", "", "", ""};
    // Two sums share one label: the forecast and the real totals both follow a single "Total:".
    g.SomaLabel = {"Total:", "", "", ""};
    report::Report r = g.Montar();
    ImprimirRelatorioFortes(nullptr, r, {}, destinoImpressao_ == "P" ? "P" : "V");
    // The table goes only after the print call has returned, because the report's dataset is still
    // bound to it until then.
    tmp.execute("drop table if exists " + tabela);
}
