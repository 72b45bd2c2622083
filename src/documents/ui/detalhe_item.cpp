/*
 * Builds and runs a modal dialog that edits the tax figures of one document item, the ICMS totals
 * and withholdings of its header, and the item's vehicle details. CarregarDetalhe opens the item
 * and header rows, ties each edit to its column and shows the dialog; the vehicle row is opened
 * later, when its page is selected. Typed values and box choices go into the open datasets at
 * once, and Mostrar then redraws the widgets from those datasets. The flag carregando_ tells the
 * change handlers that the program, not the user, is setting the widgets. BtSalvarClick checks the
 * pending changes and posts them together, while done cancels whatever is still pending on the
 * item.
 */
#include "documents/ui/detalhe_item.h"
#include "core/services/funcao_indisponivel.h"
#include "documents/ui/estoque_saida.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/files/report_helpers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The fields of each part of the dialog, in screen order; a field the table lacks is left out.
const char* const CamposPis[] = {"pisvbc", "pisppis", "pisvaliqprod", "pisvpis"};
// The order matters here and in CamposCofinsSt: AplicarEdicaoSt takes entries 0, 1 and 2 as base,
// rate and unit value.
const char* const CamposPisSt[] = {"pisstvbc", "pisstppis", "pisstvaliqprod", "pisstvpis"};
const char* const CamposCofins[] = {"cofvbc", "cofpcofins", "cofvaliqprod", "cofvcofins"};
const char* const CamposCofinsSt[] = {"cofstvbc", "cofstpcofins", "cofstvaliqprod", "cofstvcofins"};
const char* const CamposCredito[] = {"nat_bc_cred", "pis_nat_retencao", "vl_pis_ret", "cofins_nat_retencao",
                                     "vl_cofins_ret"};
const char* const CamposIssqn[] = {"vissqn",      "cmunfg",    "clistserv", "vdeducao",     "voutro",
                                   "vdescincond", "vdesccond", "vissret",   "indiss",       "cservico",
                                   "cmun",        "cpais",     "nprocesso", "indincentivo", "iss"};
const char* const CamposIcmsItem[] = {"valorbcicms",
                                      "valoricms",
                                      "valorbcicmsst",
                                      "valoricmsst",
                                      "icms",
                                      "reducaobase",
                                      "IcmsSubstituicao",
                                      "reducaoicmssubstituicao",
                                      "mva",
                                      "modbcst",
                                      "ipi",
                                      "vlipi",
                                      "vbcufdest",
                                      "picmsufdest",
                                      "vicmsufdest",
                                      "picmsinter",
                                      "picmsinterpart",
                                      "vicmsufremet",
                                      "pfcpufdest",
                                      "vfcpufdest"};
const char* const CamposDevolucao[] = {"pdevol", "vipidevol"};
// Several names also appear in CamposIcmsItem. They don't clash, because the item's edits are kept
// in itens_ and the header's in cabecalho_.
const char* const CamposIcmsTotal[] = {"valorbcicms", "valoricms",  "valorbcicmsst", "valoricmsst",
                                       "total",       "vfcpufdest", "vicmsufdest",   "vicmsufremet"};
const char* const CamposRetencao[] = {"servpis",  "servcofins", "servir",
                                      "servcsll", "servinss",   "servbaseinss"};
const char* const CamposVeiculo[] = {"chassi", "ccor",   "xcor",   "pot",  "cilin", "pesol",
                                     "pesob",  "nserie", "nmotor", "cmt",  "dist",  "anomod",
                                     "anofab", "tppint", "vin",    "cmod", "lota"};

// The vehicle boxes: the stored code is the digits of the first characters of the text.
struct CaixaVeiculo
{
    const char* campo;
    // How many leading characters of a text form its code: 2 for "06-AUTOMÓVEL", 1 for
    // "1-Acabado".
    int largura;
    QStringList textos;
};
// The table is built once, on the first call, so the returned references stay valid. The index is
// not checked and must lie between 0 and QuantasCaixasVeiculo - 1.
const CaixaVeiculo& CaixasVeiculo(int n)
{
    static const CaixaVeiculo caixas[] = {
        {"tpop",
         1,
         {"1-Venda concessionária", "2-Faturamento direto para consumidor final",
          "3-Venda direta para grandes consumidores", "0-Outros"}},
        {"tpcomb",
         2,
         {"01-Álcool", "02-Gasolina", "03-Diesel", "16-Álcool/Gasolina", "17-Gasolina/Álcool/GNV",
          "18-Gasolina/Elétrico"}},
        {"tpveic",
         2,
         {"02-CICLOMOTO", "03-MOTONETA", "04-MOTOCICLO", "05-TRICICLO", "06-AUTOMÓVEL", "07-MICRO-ÔNIBUS",
          "08-ÔNIBUS", "10-REBOQUE", "11-SEMIRREBOQUE", "13-CAMIONETA", "14-CAMINHÃO", "17-CAMINHÃO TRATOR",
          "22-ESP/ÔNIBUS", "23-MISTO/CAM", "24-CARGA/CAM"}},
        {"espveic", 1, {"1-PASSAGEIRO", "2-CARGA", "3-MISTO", "4-CORRIDA", "5-TRAÇÃO", "6-ESPECIAL"}},
        {"condveic", 1, {"1-Acabado", "2-Inacabado", "3-Semiacabado"}},
        {"ccordenatran",
         2,
         {"01-AMARELO", "02-AZUL", "03-BEGE", "04-BRANCA", "05-CINZA", "06-DOURADA", "07-GRENA", "08-LARANJA",
          "09-MARROM", "10-PRATA", "11-PRETA", "12-ROSA", "13-ROXA", "14-VERDE", "15-VERMELHA",
          "16-FANTASIA"}},
        {"tprest",
         1,
         {"0-Não há", "1-Alienação Fiduciária", "2-Arrendamento Mercantil", "3-Reserva de Domínio",
          "4-Penhor de Veículos", "9-Outras"}},
    };
    return caixas[n];
}
// Must match the number of entries in CaixasVeiculo, since the loops that build and show the boxes
// run up to it.
constexpr int QuantasCaixasVeiculo = 7;

// Rates of PIS and COFINS show three decimals.
int CasasCampo(const QString& campo)
{
    static const QStringList tres = {"pisppis", "cofpcofins", "cofstpcofins"};
    return tres.contains(campo.toLower()) ? 3 : 2;
}

// Gives the text an edit shows for a field. Mostrar writes it and the handler in LigarEdits
// compares against it, so both must use this one format; otherwise merely leaving an edit would
// count as a change.
QString TextoCampo(Field& f)
{
    if (!f.isNumeric())
        return f.asString();
    // Whole numbers get no decimals, and a null one shows as blank rather than as zero.
    if (f.type() == FieldType::Integer || f.type() == FieldType::SmallInt || f.type() == FieldType::LargeInt)
        return f.isNull() ? QString() : f.asString();
    // The text may show fewer decimals than are stored. Passing through the edit without typing
    // leaves the text equal, so the stored figure keeps its full precision.
    return TextoFixo(f.asFloat(), CasasCampo(f.name()), 15);
}

// Starts editing only from Browse. A dataset already being edited or inserted is left alone, so
// earlier pending changes stay with it.
void EmEdicaoDados(Dataset& d)
{
    if (d.state() == Dataset::State::Browse)
        d.edit();
}

} // namespace

// Creates the widgets and their connections; no row is read until CarregarDetalhe. The order of
// the Pagina calls on PgGeral sets the tab indexes (Pis 0, Cofins 1, credit 2, ICMS 3), and
// CarregarDetalhe hides the ICMS page by its index. Several tab titles are compared as text
// elsewhere, so changing one means changing those comparisons too.
TFormDetalheItem::TFormDetalheItem(QWidget* parent)
    : QDialog(parent), VendaDet(ConexaoRede()), Venda(ConexaoRede()), Detalhamento(ConexaoRede())
{
    setObjectName("TFormDetalheItem");
    setWindowTitle("Tributo PIS / COFINS");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* raiz = new QVBoxLayout(this);
    LbSelecao = new QLabel(this);
    LbSelecao->setObjectName("LbSelecao");
    raiz->addWidget(LbSelecao);
    PgGeral = new QTabWidget(this);
    PgGeral->setObjectName("PgGeral");
    raiz->addWidget(PgGeral);

    // The blank first entry is the "no type" choice, and Mostrar falls back to it when the stored
    // text matches no entry. "Isento" is offered for the plain tax but not for its ST box.
    auto tipos = [](QWidget* pai, const char* nome, bool isento) {
        auto* c = new QComboBox(pai);
        c->setObjectName(nome);
        c->addItems(isento ? QStringList{"", "Percentual", "Em Valor", "Isento"}
                           : QStringList{"", "Percentual", "Em Valor"});
        return c;
    };
    // Builds one tax page, used for both PIS and COFINS. The widget pointers are taken by
    // reference because the lambda fills in the dialog's own members, and both field lists must
    // hold four names.
    auto tributo = [&](const QString& titulo, const char* cst, const char* rotuloCst, QComboBox*& tipo,
                       const char* nomeTipo, QLabel*& descricao, const char* nomeDescricao,
                       const char* const* campos, QComboBox*& tipoSt, const char* nomeTipoSt,
                       const char* tituloSt, const char* const* camposSt) {
        QWidget* pagina = Pagina(titulo, PgGeral);
        auto* forma = static_cast<QVBoxLayout*>(pagina->layout());
        auto* linha = new QHBoxLayout;
        auto* edit = new QLineEdit(pagina);
        edit->setObjectName(cst);
        // The code edit is not in the field lists, so it is put into itens_ by hand. From there
        // LigarEdits and Mostrar treat it like the other item edits.
        itens_.insert(cst, edit);
        linha->addWidget(BotaoCadastro(pagina, QString(cst) == "piscst" ? "LbPis" : "LbCofins",
                                       QString::fromUtf8(rotuloCst), "tribpiscofins", "piscofinsver", edit));
        linha->addWidget(edit);
        descricao = new QLabel(pagina);
        descricao->setObjectName(nomeDescricao);
        linha->addWidget(descricao, 1);
        forma->addLayout(linha);
        tipo = tipos(pagina, nomeTipo, true);
        forma->addWidget(tipo);
        Edits(pagina, itens_, campos, 4);
        tipoSt = tipos(pagina, nomeTipoSt, false);
        forma->addWidget(new QLabel(QString::fromUtf8(tituloSt), pagina));
        forma->addWidget(tipoSt);
        Edits(pagina, itens_, camposSt, 4);
    };
    tributo("Pis", "piscst", "Código Trib. PIS", CbTipoPis, "CbTipoPis", LbDescricaoPis, "LbDescricaoPis",
            CamposPis, CbTipoPisSt, "CbTipoPisSt", " PIS ST ", CamposPisSt);
    tributo("Cofins", "cofcst", "Código Trib. Cofiins", CbTipoCofins, "CbTipoCofins", LbDescricaoCofins,
            "LbDescricaoCofins", CamposCofins, CbTipoCofinsSt, "CbTipoCofinsSt", " COFINS ST ",
            CamposCofinsSt);
    QWidget* credito = Pagina("Base de cálculo de crédito / Nat. retenção na fonte", PgGeral);
    Edits(credito, itens_, CamposCredito, std::size(CamposCredito));
    const struct
    {
        const char* nome;
        const char* texto;
        const char* tabela;
        const char* direito;
        const char* campo;
    } codigos[] = {
        {"LbCodigoCredito", "Código crédito", "piscredito", "piscreditover", "nat_bc_cred"},
        {"LbCodigoRetencao", "Código retenção", "pisretencao", "pisretencaover", "pis_nat_retencao"},
        {"JvLabel2", "Código retenção", "pisretencao", "pisretencaover", "cofins_nat_retencao"}};
    // These buttons look up their edits by name, so this loop must come after the Edits call that
    // creates them.
    for (const auto& c : codigos)
        credito->layout()->addWidget(BotaoCadastro(credito, c.nome, QString::fromUtf8(c.texto), c.tabela,
                                                   c.direito, EditItem(c.campo)));
    QWidget* icms = Pagina("Calculos Icms", PgGeral);
    PgIcms = new QTabWidget(icms);
    PgIcms->setObjectName("PgIcms");
    icms->layout()->addWidget(PgIcms);
    QWidget* issqn = Pagina("ISSQN - Item", PgIcms);
    issqn->layout()->addWidget(
        new QLabel("O grupo ISSQN exclui os grupos ICMS, IPI e II do item da nota.", issqn));
    Edits(issqn, itens_, CamposIssqn, std::size(CamposIssqn));
    QWidget* item = Pagina("Item", PgIcms);
    Edits(item, itens_, CamposIcmsItem, std::size(CamposIcmsItem));
    GbDevolucao = new QGroupBox("Tributos devolvidos ", item);
    GbDevolucao->setObjectName("GbDevolucao");
    // The layout has to exist before Edits is called on the group, because Edits adds its form to
    // the layout it finds there.
    GbDevolucao->setLayout(new QVBoxLayout);
    item->layout()->addWidget(GbDevolucao);
    Edits(GbDevolucao, itens_, CamposDevolucao, 2);
    Edits(Pagina("Total", PgIcms), cabecalho_, CamposIcmsTotal, std::size(CamposIcmsTotal));
    Edits(Pagina("Retenção de Tributos", PgIcms), cabecalho_, CamposRetencao, std::size(CamposRetencao));
    QWidget* veiculo = Pagina("Detalhamento veículo", PgGeral);
    for (int n = 0; n < QuantasCaixasVeiculo; ++n) {
        const CaixaVeiculo& c = CaixasVeiculo(n);
        auto* caixa = new QComboBox(veiculo);
        caixa->setObjectName(c.campo);
        // Index 0 is the blank choice, which Mostrar selects when the stored code matches none of
        // the texts.
        caixa->addItem({});
        caixa->addItems(c.textos);
        veiculo->layout()->addWidget(new QLabel(c.campo, veiculo));
        veiculo->layout()->addWidget(caixa);
        combosVeiculo_.insert(c.campo, caixa);
        // Stores the code, not the text: choosing "06-AUTOMÓVEL" in a box of width 2 writes "06".
        // The guard ignores changes made by Mostrar, and changes made before the vehicle row has
        // been opened.
        connect(caixa, &QComboBox::currentTextChanged, this, [this, n](const QString& texto) {
            if (carregando_ || !Detalhamento.active() || Detalhamento.isEmpty())
                return;
            EmEdicaoDados(Detalhamento);
            Detalhamento.fieldByName(CaixasVeiculo(n).campo)
                .setRaw(CodigoVeiculo(texto, CaixasVeiculo(n).largura));
        });
    }
    Edits(veiculo, veiculo_, CamposVeiculo, std::size(CamposVeiculo));
    Pagina("Medicamento", PgGeral);

    auto* botoes = new QHBoxLayout;
    BtSalvar = new QPushButton("&Gravar", this);
    BtSalvar->setObjectName("BtSalvar");
    BtSair = new QPushButton("Esc", this);
    BtSair->setObjectName("BtSair");
    botoes->addStretch();
    botoes->addWidget(BtSalvar);
    botoes->addWidget(BtSair);
    raiz->addLayout(botoes);
    connect(BtSalvar, &QPushButton::clicked, this, [this] { BtSalvarClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
    // The vehicle row is opened when its page is selected, not when the dialog loads. The guard
    // keeps the page reset in CarregarDetalhe from triggering it.
    connect(PgGeral, &QTabWidget::currentChanged, this, [this](int) {
        if (!carregando_ && PgGeral->tabText(PgGeral->currentIndex()) == "Detalhamento veículo")
            AbrirVeiculo();
    });

    // currentTextChanged also fires when Mostrar moves the box. TipoMudou then leaves the row
    // alone but still adjusts which edits are enabled.
    connect(CbTipoPis, &QComboBox::currentTextChanged, this,
            [this] { TipoMudou(TributoPisItem, CbTipoPis); });
    connect(CbTipoCofins, &QComboBox::currentTextChanged, this,
            [this] { TipoMudou(TributoCofinsItem, CbTipoCofins); });
    const std::pair<QComboBox*, const char*> caixasSt[] = {{CbTipoPisSt, "tipodecalculopisst"},
                                                           {CbTipoCofinsSt, "tipodecalculocofinsst"}};
    for (const auto& [caixa, campo] : caixasSt)
        connect(caixa, &QComboBox::currentTextChanged, this, [this, caixa, campo](const QString& texto) {
            // One handler serves both ST boxes, and the box itself tells which tax it is for. The
            // row is written only on a user's change, while the locks are refreshed on a
            // programmed change as well.
            const bool pis = caixa == CbTipoPisSt;
            if (!carregando_ && VendaDet.active() && VendaDet.findField(campo)) {
                EmEdicaoDados(VendaDet);
                VendaDet.fieldByName(campo).setRaw(texto);
            }
            AplicarEdicaoSt(pis, TipoCalculoTributoSt(texto));
        });

    // Enter walks the vehicle's fields in the order the page shows them, the boxes
    // among the edits; choosing the operation goes straight to the chassis.
    const char* const ordemVeiculo[] = {"tpop",  "chassi",   "ccor",   "xcor",         "pot",    "cilin",
                                        "pesol", "pesob",    "nserie", "tpcomb",       "nmotor", "cmt",
                                        "dist",  "anomod",   "anofab", "tppint",       "tpveic", "espveic",
                                        "vin",   "condveic", "cmod",   "ccordenatran", "lota",   "tprest"};
    // The names in ordemVeiculo are spread over two maps, so the boxes are tried first and the
    // edits after them.
    auto controleVeiculo = [this](const QString& campo) -> QWidget* {
        if (QComboBox* c = combosVeiculo_.value(campo))
            return c;
        return EditVeiculo(campo);
    };
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs,
    // starting with tpop to chassi and then chassi to ccor.
    for (size_t n = 1; n < std::size(ordemVeiculo); ++n)
        setTabOrder(controleVeiculo(ordemVeiculo[n - 1]), controleVeiculo(ordemVeiculo[n]));
    // activated fires on a user's choice and not on setCurrentIndex, so redrawing the page never
    // moves the focus to the chassis.
    connect(combosVeiculo_.value("tpop"), &QComboBox::activated, this,
            [this] { EditVeiculo("chassi")->setFocus(Qt::TabFocusReason); });
    // Marks the last edit of each tax page; eventFilter handles Enter on these two itself by
    // moving to the other tax page.
    for (const char* campo : {"pisstvpis", "cofstvcofins"})
        EditItem(campo)->setProperty("enterProprio", true);
    // The filter is set on the sixteen figure edits of the two taxes. The code edits and those of
    // the other pages don't get its handling of the period.
    for (const auto* campos : {CamposPis, CamposPisSt, CamposCofins, CamposCofinsSt})
        for (int n = 0; n < 4; ++n)
            EditItem(campos[n])->installEventFilter(this);
    AjustarTela(this);
}

// Changes two keys in the PIS and COFINS figure edits: a period is entered as a comma, and Enter
// in the last field of one page leads to the code of the other. Other events go on to QDialog.
bool TFormDetalheItem::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    auto* edit = qobject_cast<QLineEdit*>(objeto);
    if (!edit)
        return QDialog::eventFilter(objeto, evento);
    // The handler in LigarEdits strips periods as thousands separators, so a typed "12.5" would be
    // read as 125. Entering a comma instead keeps it as "12,5". insert also replaces any selected
    // text, as normal typing does.
    if (tecla->text() == ".") {
        edit->insert(",");
        return true;
    }
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, evento);
    const bool pis = edit == EditItem("pisstvpis");
    if (!pis && edit != EditItem("cofstvcofins"))
        return QDialog::eventFilter(objeto, evento);
    // The typed value is taken before the page turns.
    emit edit->editingFinished();
    // When the focus moves away the edit may emit editingFinished a second time. That does nothing
    // more, because by then the text equals the one Mostrar wrote from the row.
    const QString pagina = pis ? "Cofins" : "Pis";
    for (int i = 0; i < PgGeral->count(); ++i)
        if (PgGeral->tabText(i) == pagina)
            PgGeral->setCurrentIndex(i);
    EditItem(pis ? "cofcst" : "piscst")->setFocus(Qt::TabFocusReason);
    return true;
}

// A caption that opens a registry table's editor; the code chosen there becomes the edit's
// text and is taken as typed.
QPushButton* TFormDetalheItem::BotaoCadastro(QWidget* pai, const QString& nome, const QString& texto,
                                             const QString& tabela, const QString& direito, QLineEdit* edit)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setFlat(true);
    // A caption: clicked, never walked into by Enter (which would press it).
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, tabela, direito, edit] {
        // The registry editor is a callback installed at run time. If none is installed the user
        // gets a notice and the edit stays as it is.
        const auto& cadastro = CadastroTabelaInstalado();
        if (!cadastro) {
            FuncaoIndisponivel("Cadastro de tabelas");
            return;
        }
        // Setting a QLineEdit's text from code does not emit editingFinished, so the signal is
        // raised by hand to make the bound handler store the code. Comparing with the earlier text
        // skips that when the user closes the editor without choosing another one.
        const QString antes = edit->text();
        cadastro(tabela, direito, edit);
        if (edit->text() != antes)
            emit edit->editingFinished();
    });
    return b;
}

// Adds a tab with an empty vertical layout and returns its page. Tabs are numbered in the order of
// the calls.
QWidget* TFormDetalheItem::Pagina(const QString& titulo, QTabWidget* abas)
{
    auto* pagina = new QWidget(abas);
    pagina->setLayout(new QVBoxLayout);
    abas->addTab(pagina, titulo);
    return pagina;
}

// Creates one labelled edit for each name and files it in the given map, which decides the dataset
// it will be bound to. The edits do nothing until LigarEdits connects them.
void TFormDetalheItem::Edits(QWidget* pagina, QHash<QString, QLineEdit*>& mapa, const char* const* campos,
                             int quantos, const QString& titulo)
{
    auto* forma = new QFormLayout;
    if (!titulo.isEmpty())
        forma->addRow(new QLabel(titulo, pagina));
    for (int n = 0; n < quantos; ++n) {
        auto* edit = new QLineEdit(pagina);
        edit->setObjectName(campos[n]);
        // Keys are lowercased because the lists mix cases: "IcmsSubstituicao" is filed as
        // "icmssubstituicao". A name added twice to the same map would leave only the later edit
        // reachable.
        mapa.insert(QString(campos[n]).toLower(), edit);
        forma->addRow(campos[n], edit);
    }
    // The cast is unchecked, so the page must already have a box layout, as Pagina gives it.
    static_cast<QBoxLayout*>(pagina->layout())->addLayout(forma);
}

// A typed field goes to its row at once (rules read it back); a refused figure shows the row's
// own value again.
void TFormDetalheItem::LigarEdits(QHash<QString, QLineEdit*>& mapa, Dataset& dados)
{
    // The dataset must be open by now, since its columns decide which edits are shown. The
    // handlers keep a reference to it, so it has to live as long as the dialog does; pass a
    // member, not a local.
    for (auto it = mapa.begin(); it != mapa.end(); ++it) {
        const QString campo = it.key();
        QLineEdit* edit = it.value();
        Field* f = dados.findField(campo);
        edit->setVisible(f != nullptr);
        if (!f)
            continue;
        // Binding can happen again, for example on each visit to the vehicle page. Without
        // dropping the old connection, one edit would run the handler several times.
        disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
        connect(edit, &QLineEdit::editingFinished, this, [this, &dados, campo, edit] {
            // The field is looked up by name on each call, so the handler holds no pointer into a
            // dataset that may have been reopened since.
            Field& f = dados.fieldByName(campo);
            if (carregando_ || dados.readOnly || edit->text() == TextoCampo(f))
                return;
            // Stays 0 when a numeric edit is left blank, so clearing a figure stores zero rather
            // than null.
            double valor = 0;
            // Periods are removed before reading: "1.234,56" is passed on as "1234,56".
            if (f.isNumeric() && !edit->text().trimmed().isEmpty() &&
                !LerValor(QString(edit->text()).remove('.'), valor)) {
                MostrarMensagem(NomeUsuario + ", valor [" + edit->text() + "] inválido !!!", "Atenção",
                                "ERRO");
                Mostrar();
                return;
            }
            // The two return fields are passed to their own rules instead of being set here. The
            // edits are redrawn whatever the result, and a refusal also puts the focus back on the
            // edit.
            if (&dados == &VendaDet && (campo == "pdevol" || campo == "vipidevol")) {
                if (campo == "pdevol" ? PercentualDevolucaoIpi(VendaDet, valor)
                                      : ValorDevolucaoIpi(VendaDet, valor))
                    Mostrar();
                else {
                    Mostrar();
                    edit->setFocus();
                }
                return;
            }
            // Editing starts only after the figure has been accepted. A refused one therefore
            // doesn't take the dataset out of Browse, which BtSalvarClick reads as "nothing to
            // store".
            EmEdicaoDados(dados);
            if (f.isNumeric())
                f.setAsFloat(valor);
            else
                f.setRaw(edit->text());
            if (&dados == &VendaDet && (campo == "piscst" || campo == "cofcst")) {
                const TributoItem& t = campo == "piscst" ? TributoPisItem : TributoCofinsItem;
                QString descricao;
                // The code is already in the row when CstTributo runs. If it returns no value, the
                // description, the type box and the locks stay as they were.
                if (const auto e = CstTributo(VendaDet, t, descricao)) {
                    (t.pis ? LbDescricaoPis : LbDescricaoCofins)->setText(descricao);
                    // Mostrar comes before AplicarEdicao because it may move the type box, which
                    // makes TipoMudou set locks from the type alone. The locks given by the
                    // registry code must be applied last to prevail.
                    Mostrar();
                    AplicarEdicao(t, *e, true);
                }
                return;
            }
            Mostrar();
        });
    }
}

// Copies the datasets into the widgets with carregando_ raised, so the change handlers don't write
// the values back. It always ends with the flag lowered, whatever it was before, so a caller that
// still needs it must raise it again.
void TFormDetalheItem::Mostrar()
{
    carregando_ = true;
    const std::pair<QHash<QString, QLineEdit*>*, Dataset*> partes[] = {
        {&itens_, &VendaDet}, {&cabecalho_, &Venda}, {&veiculo_, &Detalhamento}};
    // A dataset not yet open, such as the vehicle's before its page is visited, is skipped and its
    // edits keep their text.
    for (const auto& [mapa, dados] : partes)
        for (auto it = mapa->begin(); it != mapa->end(); ++it)
            if (Field* f = dados->active() ? dados->findField(it.key()) : nullptr)
                it.value()->setText(TextoCampo(*f));
    const std::pair<QComboBox*, const char*> caixas[] = {{CbTipoPis, TributoPisItem.tipo},
                                                         {CbTipoPisSt, "tipodecalculopisst"},
                                                         {CbTipoCofins, TributoCofinsItem.tipo},
                                                         {CbTipoCofinsSt, "tipodecalculocofinsst"}};
    // The search ignores case. A text not found gives -1, which max turns into 0, the blank entry;
    // the row itself keeps its stored value.
    for (const auto& [caixa, campo] : caixas)
        if (Field* f = VendaDet.active() ? VendaDet.findField(campo) : nullptr)
            caixa->setCurrentIndex(std::max(0, caixa->findText(f->asString(), Qt::MatchFixedString)));
    if (Detalhamento.active() && !Detalhamento.isEmpty())
        for (int n = 0; n < QuantasCaixasVeiculo; ++n) {
            const CaixaVeiculo& c = CaixasVeiculo(n);
            QComboBox* caixa = combosVeiculo_.value(c.campo);
            // Most codes are kept in number columns: "02" comes back as 2.
            bool numero = false;
            // The conversion flag separates an empty column from a real code 0. With no number the
            // blank entry is chosen, while a stored 0 in tprest selects "0-Não há".
            const int codigo = Detalhamento.fieldByName(c.campo).asString().trimmed().toInt(&numero);
            int escolhido = 0;
            // Starts at 1 to pass over the blank entry. With a stored 2 in tpcomb, "02-Gasolina"
            // gives "02", which converts to 2 and matches.
            for (int i = 1; i < caixa->count(); ++i)
                if (numero && CodigoVeiculo(caixa->itemText(i), c.largura).toInt() == codigo)
                    escolhido = i;
            caixa->setCurrentIndex(escolhido);
        }
    carregando_ = false;
}

// Enables or disables a tax's four figure edits and its type box according to e. Once a chosen
// type has locked the box, choosing a type cannot unlock it; a registry code or a new
// CarregarDetalhe can.
void TFormDetalheItem::AplicarEdicao(const TributoItem& t, const EdicaoTributo& e, bool doRegistro)
{
    const std::pair<const char*, bool> estados[] = {
        {t.aliquota, e.aliquota}, {t.base, e.base}, {t.valorUnidade, e.valorUnidade}, {t.valor, e.total}};
    for (const auto& [campo, ligado] : estados)
        if (QLineEdit* edit = EditItem(campo))
            edit->setEnabled(ligado);
    // A registry code decides the box; a type chosen only ever locks it (the PIS on "Em Valor"
    // and "Isento"), else leaves it as it stood.
    QComboBox* caixa = t.pis ? CbTipoPis : CbTipoCofins;
    if (doRegistro)
        caixa->setEnabled(e.tipo);
    else if (!e.tipo)
        caixa->setEnabled(false);
}

// The ST counterpart works by position: the flags below follow the order of the field lists. The
// fourth field, the tax value, is left as it stands.
void TFormDetalheItem::AplicarEdicaoSt(bool pis, const EdicaoTributo& e)
{
    const char* const* campos = pis ? CamposPisSt : CamposCofinsSt;
    const bool estados[] = {e.base, e.aliquota, e.valorUnidade};
    for (int n = 0; n < 3; ++n)
        if (QLineEdit* edit = EditItem(campos[n]))
            edit->setEnabled(estados[n]);
}

// Reacts to a type box, whether the user or Mostrar moved it. A user's choice is stored and the
// edits redrawn; during loading only the locks are refreshed.
void TFormDetalheItem::TipoMudou(const TributoItem& t, QComboBox* caixa)
{
    if (!VendaDet.active() || VendaDet.isEmpty() || VendaDet.readOnly)
        return;
    // The new type must be in the row before TipoCalculoTributo is called, because that function
    // is given the row and not the box's text.
    if (!carregando_) {
        EmEdicaoDados(VendaDet);
        VendaDet.fieldByName(t.tipo).setRaw(caixa->currentText());
    }
    const EdicaoTributo e = TipoCalculoTributo(VendaDet, t);
    // During loading this call came from Mostrar itself. Running Mostrar again inside it would
    // lower carregando_ too early, and the remaining boxes would be taken for user changes.
    if (!carregando_)
        Mostrar();
    AplicarEdicao(t, e);
}

// Loads one item with its header and does not return until the dialog is closed. If no item has
// the given recno it returns without showing anything.
void TFormDetalheItem::CarregarDetalhe(const QString& recnoItem, const QString& tipo,
                                       const QString& descricao, const QString& recnoCabecalho)
{
    Connection* rede = ConexaoRede();
    GbDevolucao->setVisible(tipo == "8");
    // Types "0" and "3" read the item from osdet and the others from vendadet. The name is kept
    // because BtSalvarClick needs it for its direct updates.
    tabelaItens_ = tipo == "0" || tipo == "3" ? "osdet" : "vendadet";
    const QString tabelaCabecalho = TabelaCabecalhoDoItem(tabelaItens_);
    AbrirSql(VendaDet, rede, "select * from " + tabelaItens_ + " where recno=" + ColocarAspas(recnoItem));
    if (VendaDet.isEmpty())
        return;
    const QString empresa = VendaDet.fieldByName("empresa").asString();
    const QString numero = VendaDet.fieldByName("numero").asString();
    Dataset cabecalho(rede);
    AbrirSql(cabecalho, rede,
             "select nf,recno from " + tabelaCabecalho + " where empresa=" + ColocarAspas(empresa) +
                 " and numero=" + ColocarAspas(numero));
    // A header recno given by the caller takes precedence; otherwise the one found by company and
    // number is used.
    QString recno = recnoCabecalho;
    if (recno.isEmpty() && !cabecalho.isEmpty())
        recno = cabecalho.fieldByName("recno").asString();
    // The situation is asked for only when the header has an nf. It is put in capitals because the
    // comparison further down is case-sensitive.
    if (!cabecalho.isEmpty() && !cabecalho.fieldByName("nf").asString().trimmed().isEmpty())
        situacao_ = SituacaoDanfe(empresa, numero).toUpper();
    AbrirSql(Venda, rede, "select * from " + tabelaCabecalho + " where recno=" + ColocarAspas(recno));
    LbSelecao->setText(" " + descricao);
    LbDescricaoPis->clear();
    LbDescricaoCofins->clear();
    // Keeps the ICMS figures as loaded. The checks made on saving receive them as the starting
    // point for the item and for the header.
    inicioItem_ = LerFigurasIcms(VendaDet);
    inicioCabecalho_ = LerFigurasIcms(Venda);
    LigarEdits(itens_, VendaDet);
    LigarEdits(cabecalho_, Venda);
    // Raised before the page changes, so that going back to the first tab doesn't run the vehicle
    // handler.
    carregando_ = true;
    PgGeral->setCurrentIndex(0);
    Mostrar();
    // Mostrar has just lowered the flag, so it is raised again for the rest of the setup.
    carregando_ = true;
    // A stored code fixes its type: the box is offered only while the code is blank.
    CbTipoPis->setEnabled(VendaDet.fieldByName(TributoPisItem.cst).asString().trimmed().isEmpty());
    // Both boxes are set before the AplicarEdicao calls, which here can only lock a box further.
    // In the opposite order this line would undo such a lock.
    CbTipoCofins->setEnabled(VendaDet.fieldByName(TributoCofinsItem.cst).asString().trimmed().isEmpty());
    AplicarEdicao(TributoPisItem, TipoCalculoTributo(VendaDet, TributoPisItem));
    AplicarEdicao(TributoCofinsItem, TipoCalculoTributo(VendaDet, TributoCofinsItem));
    AplicarEdicaoSt(true, TipoCalculoTributoSt(CbTipoPisSt->currentText()));
    AplicarEdicaoSt(false, TipoCalculoTributoSt(CbTipoCofinsSt->currentText()));
    carregando_ = false;
    Mostrar();
    // A document the authority holds can no longer change; without the setting the ICMS page
    // is not offered at all.
    const int paginaIcms = 3;
    // The index 3 used below is the ICMS page, after Pis, Cofins and the credit page; a page
    // inserted before it would shift that number.
    if (ConfigAtiva("editarbaseeicms")) {
        for (const char* s : {"AUTORIZADO", "DPEC", "FSDA", "CANCELADA"})
            if (situacao_.contains(s)) {
                // Pending changes are cancelled before the datasets become read-only. From then on
                // the edit handlers, TipoMudou and BtSalvarClick return early. The four ICMS
                // columns are disabled twice because item and header each have their own edits for
                // them.
                VendaDet.cancel();
                Venda.cancel();
                VendaDet.readOnly = Venda.readOnly = true;
                for (const char* c : {"valorbcicms", "valoricms", "valorbcicmsst", "valoricmsst"}) {
                    if (QLineEdit* e = EditItem(c))
                        e->setEnabled(false);
                    if (QLineEdit* e = EditCabecalho(c))
                        e->setEnabled(false);
                }
            }
    } else {
        PgGeral->setTabVisible(paginaIcms, false);
    }
    adjustSize();
    ExecModal(*this);
}

// Reads the vehicle row of the current item and binds the page's edits to it. This runs on each
// selection of the page, so the row is fetched again every time.
void TFormDetalheItem::AbrirVeiculo()
{
    if (!VendaDet.active() || VendaDet.isEmpty())
        return;
    const QString recnoItem = VendaDet.fieldByName("recno").asString();
    // Called before the select, so the row read next already reflects whatever this call did.
    LinhaVeiculoItem(recnoItem);
    AbrirSql(Detalhamento, ConexaoRede(),
             "select * from detespecificoveicnovos where id_vendadet=" + ColocarAspas(recnoItem));
    LigarEdits(veiculo_, Detalhamento);
    Mostrar();
}

// Checks the item first and then the header, and posts only when both pass. A refusal leaves the
// changes pending, so the user can correct them and save again. The dialog stays open after a
// successful save.
void TFormDetalheItem::BtSalvarClick()
{
    if (!VendaDet.active() || VendaDet.isEmpty() || VendaDet.readOnly)
        return;
    const QString paginaAtual = PgGeral->tabText(PgGeral->currentIndex());
    const bool naPaginaIcms =
        paginaAtual == "Calculos Icms" || PgIcms->tabText(PgIcms->currentIndex()) == "ISSQN - Item";
    bool itemManual = false, cabecalhoManual = false;
    QString recusada, descricoes[2];
    // An item still in Browse has nothing to store, so its check is skipped. In that case the
    // descriptions stay empty and itemManual stays false.
    const bool itemPronto =
        VendaDet.state() == Dataset::State::Browse ||
        ChecarGravacaoItem(VendaDet, inicioItem_, naPaginaIcms, itemManual, recusada, descricoes);
    if (!descricoes[0].isEmpty())
        LbDescricaoPis->setText(descricoes[0]);
    if (!descricoes[1].isEmpty())
        LbDescricaoCofins->setText(descricoes[1]);
    // When the check names a page, that page is opened and its code edit gets the focus. Without a
    // name the widgets are just redrawn.
    if (!itemPronto) {
        if (!recusada.isEmpty()) {
            for (int i = 0; i < PgGeral->count(); ++i)
                if (PgGeral->tabText(i) == recusada)
                    PgGeral->setCurrentIndex(i);
            EditItem(recusada == "Pis" ? "piscst" : "cofcst")->setFocus();
        }
        Mostrar();
        return;
    }
    if (Venda.active() && !ChecarGravacaoCabecalho(Venda, inicioCabecalho_, cabecalhoManual)) {
        Mostrar();
        return;
    }
    const QString recnoItem = VendaDet.fieldByName("recno").asString();
    // The vehicle, the item, the header and their hand-typed marks: all of them or none.
    RunInTransaction(*ConexaoRede(), [&] {
        // The vehicle row is posted only if it was opened and changed. Its link to the item is
        // written just before the post, while the row is still being edited.
        if (Detalhamento.active() && Detalhamento.state() != Dataset::State::Browse) {
            Detalhamento.fieldByName("id_vendadet").setRaw(recnoItem);
            Detalhamento.post();
        }
        if (VendaDet.state() != Dataset::State::Browse)
            VendaDet.post();
        // The item is marked when figures were typed by hand in the item or in the header, but the
        // header only for its own. With itemManual true and cabecalhoManual false, just the item
        // row gets "S".
        if (itemManual || cabecalhoManual)
            ExecutaSql("update " + tabelaItens_ + " set useraltbasereg=" + ColocarAspas("S") +
                           " where recno=" + ColocarAspas(recnoItem),
                       ConexaoRede(), true);
        if (Venda.active() && Venda.state() != Dataset::State::Browse)
            Venda.post();
        if (cabecalhoManual)
            ExecutaSql("update " + TabelaCabecalhoDoItem(tabelaItens_) +
                           " set useraltbasereg=" + ColocarAspas("S") +
                           " where recno=" + ColocarAspas(Venda.fieldByName("recno").asString()),
                       ConexaoRede(), true);
    });
    // The stored figures become the new starting point, so a second save in the same dialog is
    // compared with them and not with those first loaded.
    inicioItem_ = LerFigurasIcms(VendaDet);
    if (Venda.active())
        inicioCabecalho_ = LerFigurasIcms(Venda);
    Mostrar();
}

// QDialog sends accept, reject and closing the window through here, so the pending item changes
// are dropped on each of these ways out. A missing code only brings a warning and does not keep
// the dialog open. PIS is tested first, so at most one message appears. After a save the item has
// nothing pending, and the cancel then discards nothing.
void TFormDetalheItem::done(int resultado)
{
    if (VendaDet.active() && !VendaDet.isEmpty()) {
        if (VendaDet.fieldByName("piscst").asString().trimmed().isEmpty())
            MostrarMensagem(NomeUsuario + " código do Pis não pode ficar em branco esses " +
                                "dados adicionais da nota serão descartados !!!",
                            "Atenção", "ERRO", {.tempo = 20});
        else if (VendaDet.fieldByName("cofcst").asString().trimmed().isEmpty())
            MostrarMensagem(NomeUsuario + " código do Cofins não pode ficar em branco " +
                                "esses dados adicionais da nota serão descartados !!!",
                            "Atenção", "ERRO", {.tempo = 20});
        // What was not stored is dropped.
        VendaDet.cancel();
    }
    QDialog::done(resultado);
}
