// The filter panel of the payables and receivables screen.
#include "finance/ui/cpr_contas.h"

#include "finance/campos_lancamento.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/date_texts.h"
#include "core/text/validacao.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_helpers.h"
#include "widgets/virgula_decimal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <tuple>

namespace {

// Returns the texts of the ticked items in list order, or an empty list when nothing is ticked.
// The filter and EmpresaSelecionada work on these texts, not on row positions or codes.
QStringList MarcadosNaLista(const QListWidget* lista)
{
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            itens << lista->item(i)->text();
    return itens;
}

} // namespace

// Builds the panel once and leaves it hidden. The order of the calls below is the layout, because
// each one takes the next free place in the grid. The object names matter too: captions are found
// again as "Lb" plus the field's name, and FiltroSigaClick finds an invalid field by its name.
void TCprContas::montarFiltro()
{
    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName("PnFiltro");
    PnFiltro->setFrameShape(QFrame::Box);
    PnFiltro->setAutoFillBackground(true);
    PnFiltro->setWindowTitle("Filtrar Eventos");
    auto* grade = new QGridLayout(PnFiltro);
    // The panel floats inside the screen, so its title is a caption of its own, which also drags it.
    auto* tituloFiltro = new QLabel("Filtrar Eventos", PnFiltro);
    tituloFiltro->setObjectName("LbFiltro");
    // The title takes row 0 across all eight columns, which is why the fields start at row 1.
    grade->addWidget(tituloFiltro, 0, 0, 1, 8);
    int linha = 1;
    int coluna = 0;
    // Puts a caption and its widget side by side and moves on two columns. Eight columns make four
    // pairs a row: the fourth pair sits in columns 6 and 7, coluna becomes 8, and the fifth pair
    // starts the next row at column 0. The caption is returned so that the caller can name it or
    // make it clickable.
    const auto colocar = [&](const QString& legenda, QWidget* w) {
        auto* rotulo = new QLabel(legenda, PnFiltro);
        grade->addWidget(rotulo, linha, coluna);
        grade->addWidget(w, linha, coluna + 1);
        coluna += 2;
        if (coluna >= 8) {
            coluna = 0;
            ++linha;
        }
        return rotulo;
    };
    // The edit comes in as a reference to the pointer, so the class's own field is filled. Its
    // name must be set before the caption's, which is derived from it: "InicioPrevisto" gives
    // "LbInicioPrevisto".
    const auto edicao = [&](QLineEdit*& e, const char* nome, const QString& legenda) {
        e = new QLineEdit(PnFiltro);
        e->setObjectName(QString::fromLatin1(nome));
        // Events of the edit pass through the screen's own eventFilter first.
        e->installEventFilter(this);
        QLabel* rotulo = colocar(legenda, e);
        rotulo->setObjectName("Lb" + e->objectName());
        return rotulo;
    };
    const auto combo = [&](QComboBox*& c, const char* nome, const QString& legenda) {
        c = new QComboBox(PnFiltro);
        c->setObjectName(QString::fromLatin1(nome));
        // The combos are editable, so the user may type a text that is not in the list;
        // camposFiltro reads currentText and takes it just the same.
        c->setEditable(true);
        c->installEventFilter(this);
        colocar(legenda, c)->setObjectName("Lb" + c->objectName());
    };
    // Unlike the edits and combos, a list leaves its caption without an object name, so findChild
    // can't reach that caption.
    const auto lista = [&](QListWidget*& l, const char* nome, const QString& legenda) {
        l = new QListWidget(PnFiltro);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMaximumHeight(90);
        colocar(legenda, l);
    };
    // A click on the caption of a list ticks all of it, the next one unticks all.
    const auto marcarTodos = [&](QLabel* rotulo, QListWidget*& l, const char* nome, const char* nomeRotulo) {
        // The list gets an empty caption of its own because the edit's caption serves both. It
        // must be created before the click handler below, which copies the pointer; the other way
        // round it would copy one not yet set.
        lista(l, nome, "");
        rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
        AoClicarRotulo(rotulo, [rotulo, l] {
            // The toggle is remembered in a property of the caption, not worked out from the
            // ticks. An unset property reads as false, so the first click ticks everything even
            // when some items are already ticked, and ticking by hand does not change what the
            // next click does.
            const bool todos = !rotulo->property("todosMarcados").toBool();
            rotulo->setProperty("todosMarcados", todos);
            for (int i = 0; i < l->count(); ++i)
                l->item(i)->setCheckState(todos ? Qt::Checked : Qt::Unchecked);
        });
    };
    // The inner edicao call runs first as an argument, so the edit takes its place in the grid
    // before the list. The caption it named "LbFtEmpresa" is then renamed "LbFiltroEmpresa"; the
    // payment form and bank account pairs work the same way.
    marcarTodos(edicao(FtEmpresa, "FtEmpresa", "Empresa"), CbEmpresa, "CbEmpresa", "LbFiltroEmpresa");
    marcarTodos(edicao(FtFormaPag, "FtFormaPag", "Forma de Pagamento"), CbFormaPag, "CbFormaPag",
                "LbFiltroFormaPagamento");
    marcarTodos(edicao(FtContaBancaria, "FtContaBancaria", "Conta bancária"), CbContaBancaria,
                "CbContaBancaria", "LbFiltroContaCk");
    lista(CbTipoEspecial, "CbTipoEspecial", "Tipo Especial");
    for (const char* item :
         {"Normal", "Distribuidor", "Distribuído", "Sem anexo", "Sem Lote", "Com Lote", "Conciliado SIM",
          "Conciliado NÃO", "Cheque em Branco", "Cheque Preenchido", "Pago < Recebido"}) {
        auto* i = new QListWidgetItem(QString::fromUtf8(item), CbTipoEspecial);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        const QString texto = i->text();
        // These two start ticked, so they take part in the filter even when the user never touches
        // the list. The item texts themselves are handed to MontarFiltro, so rewording one here
        // changes what it receives.
        i->setCheckState(texto == "Normal" || texto == "Distribuído" ? Qt::Checked : Qt::Unchecked);
    }
    edicao(InicioAtualizado, "InicioAtualizado", "Atualizado Início");
    edicao(FimAtualizado, "FimAtualizado", "Fim");
    edicao(EdOperador, "EdOperador", "Usuário");
    combo(EdPrincipal, "EdPrincipal", "Centro de Resultado");
    edicao(LoteFilter, "LoteFilter", "Lote");
    combo(EdSecundario, "EdSecundario", "Plano de Contas");
    edicao(ClienteFilter, "ClienteFilter", "Cliente / Fornecedor / Vendedor");
    edicao(EdProjeto, "EdProjeto", "Projeto do Produção");
    edicao(ChequeFilter, "ChequeFilter", "Cheque / Cartão / Banco / Boleto");
    edicao(InicioPrevisto, "InicioPrevisto", "Vencimento Início");
    edicao(FimPrevisto, "FimPrevisto", "Fim");
    edicao(InicioRealizado, "InicioRealizado", "Pagamento Início");
    edicao(FimRealizado, "FimRealizado", "Fim");
    edicao(HistoricoFilter, "HistoricoFilter", "Histórico");
    edicao(DocumentoFilter, "DocumentoFilter", "Documento");
    {
        // The two value bounds share one group titled with the shop's currency.
        auto* faixa = new QGroupBox(" Faixa de " + SimboloMoeda + " ", PnFiltro);
        faixa->setObjectName("GbFaixaValor");
        auto* gradeFaixa = new QGridLayout(faixa);
        int posicao = 0;
        // The tuples carry the addresses of the class's pointers, so assigning through e fills
        // FtMenorValor and FtMaiorValor. The names read against the captions: FtMenorValor is the
        // lower bound, shown as "Maior que", and FtMaiorValor the upper one, shown as "Menor que".
        for (auto [e, nome, legenda] : {std::tuple{&FtMenorValor, "FtMenorValor", "Maior que"},
                                        std::tuple{&FtMaiorValor, "FtMaiorValor", "Menor que"}}) {
            *e = new QLineEdit(faixa);
            (*e)->setObjectName(QString::fromLatin1(nome));
            (*e)->installEventFilter(this);
            auto* rotulo = new QLabel(QString::fromUtf8(legenda), faixa);
            rotulo->setObjectName("Lb" + (*e)->objectName());
            gradeFaixa->addWidget(rotulo, 0, posicao);
            // The column advances only here, after the caption, so each edit stands under its own
            // caption: column 0 for the lower bound and 1 for the upper.
            gradeFaixa->addWidget(*e, 1, posicao++);
        }
        // The group is added without colocar, so it spans the two columns of a pair and repeats
        // the same advance by hand. It lands in row 6, columns 4 and 5, and InicioEmissao follows
        // in column 6.
        grade->addWidget(faixa, linha, coluna, 1, 2);
        coluna += 2;
        if (coluna >= 8) {
            coluna = 0;
            ++linha;
        }
    }
    edicao(InicioEmissao, "InicioEmissao", "Emissão Início");
    edicao(FimEmissao, "FimEmissao", "Fim");
    combo(EdAtividadeFiltro, "EdAtividadeFiltro", "Atividade");
    edicao(RegistroFilter, "RegistroFilter", "Registro");
    edicao(NotaFiscalFilter, "NotaFiscalFilter", "NF");
    combo(EdIndicacaoFiltro, "EdIndicacaoFiltro", "Indicação");
    combo(EdVendedorFiltro, "EdVendedorFiltro", "Vendedor Venda");
    combo(EdVendedorCliente, "EdVendedorCliente", "Vendedor no cadastro do Cliente");
    edicao(DocAuxiliarFiltro, "DocAuxiliarFiltro", "Doc Relacional");
    edicao(FtOperadorVenda, "FtOperadorVenda", "Operador venda");
    edicao(FtCodigoCliente, "FtCodigoCliente", "Código cliente");
    edicao(FtCnpj, "FtCnpj", "CNPJ");
    edicao(FtRazaoSocial, "FtRazaoSocial", "Razão social");
    CkChequeBranco = new QCheckBox(PnFiltro);
    CkChequeBranco->setObjectName("CkChequeBranco");
    // The blank caption makes the check box use a whole pair, which keeps the columns of the grid
    // aligned.
    colocar("", CkChequeBranco);
    CkRazao = new QCheckBox("Cliente Razão Social", PnFiltro);
    CkRazao->setObjectName("CkRazao");
    colocar("", CkRazao);
    // The project filter only where production keeps projects on the entries.
    const bool projeto = Settings().flag("producaoprojeto");
    // Hiding the edit also sets projetoVisivel to false in camposFiltro, so the filter can tell a
    // hidden field from an empty one.
    EdProjeto->setVisible(projeto);
    if (QLabel* rotulo = PnFiltro->findChild<QLabel*>("LbEdProjeto"))
        rotulo->setVisible(projeto);
    // A user who sees only part of the group picks among the companies listed and never types another.
    if (EstadoVariaveis().EmpresaVisivel.size() != EstadoVariaveis().EmpresaGrupo.size())
        FtEmpresa->hide();
    // The dates of a period pop the calendar up from their captions, at the edit's right edge.
    for (QLineEdit* e :
         {InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado, InicioEmissao, FimEmissao}) {
        // The caption is found by the name edicao gave it and is used without a null test, so a
        // date added to this loop must be created through edicao and keep that name.
        auto* rotulo = PnFiltro->findChild<QLabel*>("Lb" + e->objectName());
        AoClicarRotulo(rotulo, [e] {
            // The corner is in screen coordinates. An edit 120 pixels wide whose top left is at
            // (400, 300) gives the corner (520, 300), and the calendar is called with 310 and then
            // 520, y before x.
            const QPoint canto = e->mapToGlobal(QPoint(e->width(), 0));
            MostrarCalendario(e, {}, canto.y() + 10, canto.x());
        });
    }
    // A typed point in the value bounds is the decimal comma.
    for (QLineEdit* e : {FtMenorValor, FtMaiorValor})
        e->installEventFilter(new VirgulaDecimal(e));
    ArrastarPeloFundo(PnFiltro, {tituloFiltro});
    // The last fields leave row 10 partly filled, with the check boxes in columns 0 to 3. The
    // buttons use columns 0 to 4, so without this step they would land on top of them.
    ++linha;
    BtFiltroSiga = new QPushButton("&Filtrar", PnFiltro);
    BtFiltroSiga->setObjectName("BtFiltroSiga");
    BtLimparCampo = new QPushButton("Limpar", PnFiltro);
    BtLimparCampo->setObjectName("BtLimparCampo");
    BtCancelarFiltro = new QPushButton("Cancelar", PnFiltro);
    BtCancelarFiltro->setObjectName("BtCancelarFiltro");
    BtCancelarFiltro->setToolTip("Cancelar filtro ( ALT + C )");
    grade->addWidget(BtFiltroSiga, linha, 0);
    grade->addWidget(BtLimparCampo, linha, 1);
    grade->addWidget(BtCancelarFiltro, linha, 2);
    // The listings of the filtered entries: to the printer, or previewed.
    BtImprime = new QPushButton("Imprimir", PnFiltro);
    BtImprime->setObjectName("BtImprime");
    BtPreviewFiltro = new QPushButton("Preview", PnFiltro);
    BtPreviewFiltro->setObjectName("BtPreviewFiltro");
    grade->addWidget(BtImprime, linha, 3);
    grade->addWidget(BtPreviewFiltro, linha, 4);
    // Each listing button passes itself along, which is how the receiving method knows which of
    // the two was clicked.
    connect(BtImprime, &QPushButton::clicked, this, [this] { EscolheImpressao(BtImprime); });
    connect(BtPreviewFiltro, &QPushButton::clicked, this, [this] { EscolheImpressao(BtPreviewFiltro); });
    connect(BtFiltroSiga, &QPushButton::clicked, this, [this] { FiltroSigaClick(BtFiltroSiga); });
    connect(BtLimparCampo, &QPushButton::clicked, this, [this] { LimpaCamposClick(); });
    connect(BtCancelarFiltro, &QPushButton::clicked, this, [this] { CancelaFiltroEstoqueClick(); });
    // Runs when the edit loses focus or Enter is pressed. An empty code leaves ClienteFilter as
    // typed, while a code with no client, or a client whose fantasia is null, clears it. The code
    // is not part of camposFiltro: it acts on the filter only through the name written here.
    connect(FtCodigoCliente, &QLineEdit::editingFinished, this, [this] {
        if (FtCodigoCliente->text().trimmed().isEmpty())
            return;
        const ResultSet r = QvDbGlobal().Rede.query(
            "select fantasia from cliente where codigo=" + ColocarAspas(FtCodigoCliente->text().trimmed()) +
            " limit 1");
        ClienteFilter->setText(r.rows.empty() ? QString() : r.rows[0][0].value_or(QString()));
    });
    PnFiltro->hide();
}

// Takes a snapshot of the panel as plain values, so that MontarFiltro needs no widgets. Texts go
// as typed, without trimming or checking; the validation result comes back to FiltroSigaClick.
CamposFiltro TCprContas::camposFiltro() const
{
    CamposFiltro c;
    // A user who can't see the free company field must not filter by it, so a hidden one counts as
    // empty whatever text it holds.
    c.empresaLivre = FtEmpresa->isHidden() ? QString() : FtEmpresa->text();
    c.empresas = MarcadosNaLista(CbEmpresa);
    c.formaLivre = FtFormaPag->text();
    c.formas = MarcadosNaLista(CbFormaPag);
    c.contaLivre = FtContaBancaria->text();
    c.contas = MarcadosNaLista(CbContaBancaria);
    c.inicioAtualizado = InicioAtualizado->text();
    c.fimAtualizado = FimAtualizado->text();
    c.operador = EdOperador->text();
    c.principal = EdPrincipal->currentText();
    c.lote = LoteFilter->text();
    c.secundario = EdSecundario->currentText();
    c.cliente = ClienteFilter->text();
    c.projeto = EdProjeto->text();
    // The test is isHidden and not isVisible because fields inside a closed panel are never
    // visible. isHidden stays false for them unless the field itself was hidden, so the answer is
    // the same with the panel open or closed.
    c.projetoVisivel = !EdProjeto->isHidden();
    c.cheque = ChequeFilter->text();
    c.inicioPrevisto = InicioPrevisto->text();
    c.fimPrevisto = FimPrevisto->text();
    c.inicioRealizado = InicioRealizado->text();
    c.fimRealizado = FimRealizado->text();
    c.historico = HistoricoFilter->text();
    c.tiposEspeciais = MarcadosNaLista(CbTipoEspecial);
    c.documento = DocumentoFilter->text();
    c.menorValor = FtMenorValor->text();
    c.maiorValor = FtMaiorValor->text();
    c.inicioEmissao = InicioEmissao->text();
    c.fimEmissao = FimEmissao->text();
    c.atividade = EdAtividadeFiltro->currentText();
    c.atividadeVisivel = !EdAtividadeFiltro->isHidden();
    c.registro = RegistroFilter->text();
    c.notaFiscal = NotaFiscalFilter->text();
    c.indicacao = EdIndicacaoFiltro->currentText();
    c.indicacaoVisivel = !EdIndicacaoFiltro->isHidden();
    c.vendedorVenda = EdVendedorFiltro->currentText();
    c.vendedorVendaVisivel = !EdVendedorFiltro->isHidden();
    c.vendedorCliente = EdVendedorCliente->currentText();
    c.vendedorClienteVisivel = !EdVendedorCliente->isHidden();
    c.chequeBranco = CkChequeBranco->isChecked();
    c.docAuxiliar = DocAuxiliarFiltro->text();
    c.razao = CkRazao->isChecked();
    c.operadorVenda = FtOperadorVenda->text();
    c.operadorVendaVisivel = !FtOperadorVenda->isHidden();
    return c;
}

QString TCprContas::EmpresaSelecionada() const
{
    const QStringList marcadas = MarcadosNaLista(CbEmpresa);
    // One company is returned only when exactly one is ticked; none or several give an empty text,
    // so callers must not read empty as "no company ticked".
    return marcadas.size() == 1 ? marcadas.first() : QString();
}

void TCprContas::FiltroOffClick()
{
    BtFiltro->setText("Filtro");
    // A pending edit is saved first (an entry only browsed is left as it is).
    Dataset& ds = arq_->RecPag;
    if (ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert)
        GravarClick();
    BtFiltroSiga->setText("&Filtrar");
    // The panel is sized before it is placed, because centring uses its final size. On a screen
    // 1280 wide a panel of 900 goes to x = 190; one of 1400 would give -60, and qMax keeps it at 0
    // so its title stays reachable.
    PnFiltro->adjustSize();
    PnFiltro->move(qMax(0, (width() - PnFiltro->width()) / 2), qMax(0, (height() - PnFiltro->height()) / 2));
    PnFiltro->show();
    PnFiltro->raise();
    DocumentoFilter->setFocus();
}

// Checks the fields, rebuilds the condition and reloads the list. The sender matters: only the
// panel's own filter button drops the default order, and the two listing buttons skip
// SaidaObjetos. The cancel button comes through here as well.
void TCprContas::FiltroSigaClick(QObject* remetente)
{
    if (remetente == BtFiltroSiga)
        ordemPadrao_ = false;
    const FiltroMontado f = MontarFiltro(camposFiltro(), tipo(), historico_,
                                         lancamento::Texto(arq_->RecPag, "documento"), &QvDbGlobal().Rede);
    if (!f.campoInvalido.isEmpty()) {
        // campoInvalido carries an object name, so it is matched against the names set in
        // montarFiltro. The validator is then called on the same text to show the message, the
        // numeric one for a value and the date one otherwise.
        auto* campo = findChild<QLineEdit*>(f.campoInvalido);
        // Tells the user and ends the filter; the list keeps what it showed.
        if (f.valorInvalido)
            ValidarValorEdit(campo ? campo->text() : QString(), f.legendaInvalida, campo);
        else
            ValidarDataEdit(campo ? campo->text() : QString(), f.legendaInvalida, campo);
        return;
    }
    // The condition and its summary are replaced only after the fields passed, and before
    // AbrirContas reloads the list.
    condicaoFiltro_ = f.condicao;
    resumoFiltro_ = f.resumo;
    // The flag is only raised here. CancelaFiltroEstoqueClick is what lowers it, so a filter that
    // comes back inactive leaves the flag and the tooltip as they were.
    if (f.ativo) {
        BtFiltro->setToolTip("&Filtro ativo");
        filtroAtivo_ = true;
    }
    if (remetente != BtImprime && remetente != BtPreviewFiltro)
        SaidaObjetos(remetente);
    AbrirContas(ordem_);
    MontaDbg();
    TituloFormulario();
    // Goes back to the row the grid is on after the reload, in column 1. With no current row the
    // index is -1 and qMax turns it into row 0. The column test avoids asking for column 1 of a
    // model that lacks it.
    if (DbgRecPag->model()->columnCount() > 1)
        DbgRecPag->setCurrentIndex(DbgRecPag->model()->index(qMax(0, DbgRecPag->currentIndex().row()), 1));
    lerDetalhe();
}

void TCprContas::LimpaCamposClick()
{
    for (QLineEdit* e : {DocumentoFilter,  EdProjeto,         FtCodigoCliente,  FtCnpj,        ClienteFilter,
                         ChequeFilter,     DocAuxiliarFiltro, HistoricoFilter,  FtMenorValor,  FtMaiorValor,
                         NotaFiscalFilter, LoteFilter,        InicioAtualizado, FimAtualizado, EdOperador,
                         InicioEmissao,    FimEmissao,        FtOperadorVenda,  FtRazaoSocial, FtFormaPag,
                         FtContaBancaria,  FtEmpresa})
        e->clear();
    // Index -1 means no item, which also blanks the text of an editable combo; index 0 would
    // select the first entry and filter by it.
    for (QComboBox* c : {EdPrincipal, EdSecundario, EdAtividadeFiltro, EdVendedorFiltro, EdVendedorCliente,
                         EdIndicacaoFiltro})
        c->setCurrentIndex(-1);
    // A result centre's period keeps its centre: the list would otherwise show every centre.
    if (!principalFixo_.isEmpty())
        EdPrincipal->setCurrentText(principalFixo_);
    // With a read-only register the cleaning ends here, so the register, the due and payment
    // periods and the companies keep what they had, while everything above is already cleared.
    if (RegistroFilter->isReadOnly())
        return;
    carregarEmpresas();
    for (QLineEdit* e : {RegistroFilter, InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado})
        e->clear();
}

void TCprContas::CancelaFiltroEstoqueClick()
{
    LimpaCamposClick();
    condicaoFiltro_.clear();
    // FiltroSigaClick drops the default order only for BtFiltroSiga, and the sender below is
    // BtCancelarFiltro, so it has to be dropped here.
    ordemPadrao_ = false;
    CkFirst50->setChecked(false);
    BtFiltro->setToolTip("&Filtrar Lançamento");
    // The flag must be lowered before the call below. The fields are read again there, and if some
    // were kept, such as those behind a read-only register, they can make an active filter and
    // raise it once more.
    filtroAtivo_ = false;
    FiltroSigaClick(BtCancelarFiltro);
}
