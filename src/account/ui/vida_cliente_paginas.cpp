// The account's pages, balances and the debts page's buttons: what each page lists, the grid
// colours, the Alt keys, marking all, the boleto, the contract, the registry, the projection of
// the fine and the release of a changed rate.

#include "account/ui/vida_cliente.h"

#include "account/lista_clientes.h"

#include "account/baixa_cliente.h"
#include "account/paginas_conta.h"

#include "finance/ganchos_financeiro.h"
#include "finance/ui/emissao_boletos.h"
#include "widgets/dialogs/senha_liberacao.h"

#include "core/business/credito_cliente.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"

#include <QHeaderView>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

namespace {

// Brazilian format with thousands marks: 1234.5 gives "1.234,50". The rate boxes use it too, and
// TextoParaValor reads the text back.
QString DinheiroPagina(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// The balance panels: two decimals and one trailing blank.
QString PainelSaldo(double v)
{
    return DinheiroPagina(v) + " ";
}

void PintarPainel(QLabel* painel, const QColor& fundo, const QColor& texto)
{
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, texto);
    painel->setPalette(p);
}

// Date and number columns as the grids show them.
QString TextoCelulaVida(const ColumnInfo& coluna, const std::optional<QString>& valor)
{
    // A null value shows as an empty cell.
    if (!valor)
        return {};
    switch (coluna.type) {
    case 10: // date
        // Text that is no real date, such as "0000-00-00", gives an invalid date, whose text is
        // empty.
        return QDate::fromString(*valor, "yyyy-MM-dd").toString("dd/MM/yyyy");
    case 7:
    case 12: // datetime
        return QDateTime::fromString(*valor, "yyyy-MM-dd HH:mm:ss").toString("dd/MM/yyyy HH:mm");
    case 4:
    case 5:
    case 246: // float, double, decimal
        return DinheiroPagina(valor->toDouble());
    default:
        return *valor;
    }
}

// Columns are matched by position, and those beyond the grid's own are not shown. Titles and
// column count must be set beforehand.
void PreencherGradeVida(QTableWidget* grade, const ResultSet& r)
{
    // Going through zero rows discards the old items together with their colours and fonts.
    grade->setRowCount(0);
    grade->setRowCount(int(r.rows.size()));
    for (int l = 0; l < int(r.rows.size()); ++l)
        for (int c = 0; c < int(r.columns.size()) && c < grade->columnCount(); ++c)
            grade->setItem(
                l, c,
                new QTableWidgetItem(TextoCelulaVida(r.columns[size_t(c)], r.rows[size_t(l)][size_t(c)])));
}

// Colours belong to the items, so this must run after the row is filled; cells without an item are
// skipped.
void PintarLinha(QTableWidget* grade, int linha, const QColor& fundo, const QColor& texto)
{
    for (int c = 0; c < grade->columnCount(); ++c)
        if (auto* i = grade->item(linha, c)) {
            i->setBackground(fundo);
            i->setForeground(texto);
        }
}

const QString CaptionSemConta = "&1 - ( Enter sobre o Nome do Cliente para Ver Débitos )";

} // namespace

void TVidaCliente::ligarPaginas()
{
    // tabBarClicked also comes for the tab already showing, so a click on it reads the page again.
    // A click beside the tabs gives -1, which PageChange ignores.
    connect(Paginas, &QTabWidget::tabBarClicked, this, [this](int p) {
        Paginas->setCurrentIndex(p);
        PageChange(p);
    });
    connect(PgFidelidadeTotal, &QTabWidget::currentChanged, this, [this](int p) { FidelidadeChange(p); });
    // As in the debts grid, a double click in the loyalty lists marks the current debt.
    for (auto* g : {DbgFidelidadeDisponivel, DbgFidelidadeUsado})
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] { MarcarLinha(DbgDebitos->currentRow()); });
    connect(DbgPago->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { OrdenarPago(c); });
    connect(BtSelecionar, &QPushButton::clicked, this, [this] { SelecionarClick(); });
    connect(BtBoleto, &QPushButton::clicked, this, [this] { BoletoClick(); });
    connect(BtRecusado, &QPushButton::clicked, this, [this] { RecusadoClick(); });
    connect(BtAcessoCompleto, &QPushButton::clicked, this, [this] { AcessoCompletoClick(); });
    // clicked, unlike toggled, does not fire on setChecked, so ProjetarClick can untick the box
    // without calling itself.
    connect(CkProjetar, &QCheckBox::clicked, this, [this] { ProjetarClick(); });
    connect(EdCepComercial, &QLineEdit::returnPressed, this, [this] { GravarEnderecoClick(); });
    // The document box narrows the debts listed (the balances still cover every open entry); with
    // no account shown it lists the customers holding a receivable of that document.
    connect(DocumentoFinanceiro, &QLineEdit::returnPressed, this, [this] {
        // ManterTaxas keeps the fine and interest as typed while the list is narrowed.
        if (contaVisivel()) {
            AnalisaCredito(Analise::ManterTaxas);
        } else if (!DocumentoFinanceiro->text().trimmed().isEmpty()) {
            preencherListaClientes(ClientesDoDocumento(QvDbGlobal().Rede, listaClientes(),
                                                       DocumentoFinanceiro->text().trimmed()));
            DbgCliente->setFocus(Qt::OtherFocusReason);
        }
    });
    for (auto* e : {EdEnderecoComercial, EdComplementoComercial, EdBairroComercial, EdCidadeComercial})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // A tab's "&N" is the Alt key of its page: caught here so the page is only switched to.
    Paginas->tabBar()->installEventFilter(this);
    for (QWidget* w :
         {static_cast<QWidget*>(DbgDebitos), static_cast<QWidget*>(DbgPago),
          static_cast<QWidget*>(DbgContato), static_cast<QWidget*>(DbgCreditos),
          static_cast<QWidget*>(DbgFidelidadeDisponivel), static_cast<QWidget*>(DbgFidelidadeUsado),
          static_cast<QWidget*>(DbgPetAnimal), static_cast<QWidget*>(DbgPagarTmp),
          static_cast<QWidget*>(EdMulta), static_cast<QWidget*>(EdJuros)})
        w->installEventFilter(this);
    Paginas->setTabText(PaginaDebitos, CaptionSemConta);
}

TVidaCliente::~TVidaCliente()
{
    // A mark never outlives the screen.
    EstadoVariaveis().CbMarca.clear();
}

// This is the screen's test for an account being shown. isHidden tells whether the grid was hidden
// explicitly, so the answer stays true while another tab covers it or the window is minimized,
// where isVisible would say false.
bool TVidaCliente::contaVisivel() const
{
    return !DbgDebitos->isHidden();
}

// Only the display goes: cliente_, fantasia_ and debitos_ keep the last account, which is why
// seguirClienteDaLista compares names before a page is read.
void TVidaCliente::esconderConta()
{
    Paginas->setTabText(PaginaDebitos, CaptionSemConta);
    DbgDebitos->hide();
    PnSaldo->hide();
}

// Call this after each change of marcas_: the shared state holds a copy, and the total is asked
// for once that copy is up to date.
void TVidaCliente::mostrarMarcas()
{
    EstadoVariaveis().CbMarca = marcas_;
    EdSelecionado->setText(SomaMarca());
}

void TVidaCliente::recusarSemConta()
{
    MostrarMensagem(NomeUsuario + ", defina Primeiro o [" + LbFantasia->text() +
                        "] pressionando (Enter) sobre o nome !!!",
                    "Atenção", "OK", {.foco = DbgCliente});
}

// Reads and shows the account of fantasia_. ManterTaxas leaves the rate boxes alone, Saldos skips
// the list of debts, and the balances are refreshed in each case. It ends by showing the grid and
// the panel, and from then on contaVisivel is true.
void TVidaCliente::AnalisaCredito(Analise oque)
{
    Connection& rede = QvDbGlobal().Rede;
    if (oque != Analise::ManterTaxas) {
        // A rate of the customer's own shows two decimals, the settings' default the plain number
        // it is; a fine typed in the box stays as typed while the customer has none of its own.
        if (taxas_.multaCliente != 0)
            EdMulta->setText(DinheiroPagina(MultaDaConta(taxas_.multaCliente, 0, taxas_.multaPadrao)));
        else if (TextoParaValor(EdMulta->text()) == 0)
            EdMulta->setText(TextoGeral(taxas_.multaPadrao));
        EdJuros->setText(taxas_.jurosCliente != 0
                             ? DinheiroPagina(JurosDaConta(taxas_.jurosCliente, taxas_.jurosPadrao))
                             : TextoGeral(taxas_.jurosPadrao));
        // These are the values MultaExit and JurosExit compare with. Without them a rate filled in
        // here would look like one typed and would ask for a release.
        multaNaEntrada_ = TextoParaValor(EdMulta->text());
        jurosNaEntrada_ = TextoParaValor(EdJuros->text());
    }
    // The caller's default customer: the list at most 100 rows, no balances.
    const bool padrao = fantasia_.trimmed().toUpper() == nomeSemDebitos_.trimmed().toUpper();
    // The notice while the list or the balances are read, closed however the analysis ends.
    const AlertaAberto aviso(oque != Analise::Saldos ? QStringLiteral("Verificando Pagamentos em Aberto...")
                             : padrao                ? QString()
                                                     : QStringLiteral("Verificando Saldo..."));
    if (oque != Analise::Saldos) {
        debitos_.clear();
        // For this table no debts are read and the list stays empty.
        if (tabela_ != "clipot")
            debitos_ = DebitosCliente(rede, fantasia_, DocumentoFinanceiro->text(), padrao ? 100 : 0);
        // Taken once, so all the rows are judged by the same day.
        const QDate hoje = DataHoje();
        DbgDebitos->setRowCount(0);
        for (const auto& d : debitos_) {
            const int l = DbgDebitos->rowCount();
            // Rows are added in the order of debitos_, so a row and its debt share an index.
            DbgDebitos->insertRow(l);
            const QString situacao = SituacaoDebito(d, hoje);
            const QStringList textos = {d.documento,
                                        d.emissao.toString("dd/MM/yy"),
                                        d.forma,
                                        d.vencimento.toString("dd/MM/yyyy"),
                                        DinheiroPagina(d.valor),
                                        situacao};
            for (int c = 0; c < textos.size(); ++c)
                DbgDebitos->setItem(l, c, new QTableWidgetItem(textos[c]));
            // The record number travels with the first cell, so a row can be traced to its debt
            // without reading the texts.
            DbgDebitos->item(l, 0)->setData(Qt::UserRole, d.recno);
            // Marks are kept by record number, not by row, so they survive the list being read
            // again in another order or narrowed.
            DbgDebitos->item(l, 0)->setCheckState(marcas_.contains(d.recno) ? Qt::Checked : Qt::Unchecked);
            // The order of the tests is the priority of the colours: a marked debt looks marked
            // even when its customer is on the black list, and the due date colours come last.
            if (marcas_.contains(d.recno))
                PintarLinha(DbgDebitos, l, QColor(255, 177, 100), Qt::black);
            else if (situacao == "Lista Negra")
                PintarLinha(DbgDebitos, l, Qt::red, Qt::yellow);
            else
                PintarLinha(DbgDebitos, l, Qt::white,
                            situacao == "Vencido"    ? Qt::red
                            : situacao == "A Vencer" ? Qt::darkGreen
                                                     : Qt::black);
        }
    }
    SaldoDoCliente s;
    s.limite = cliente_.limite;
    if (!padrao) {
        // The debts' titles with the first one standing out.
        coresTitulos(DbgDebitos, EstadoVariaveis().CorSolida, 0);
        // Replaces the whole structure, the limit included; the limit from cliente_ set above
        // serves the default customer alone.
        s = SaldoLimiteCredito(fantasia_);
        Paginas->setTabText(PaginaDebitos, s.aberto != 0
                                               ? "&1 - Pagamentos em Aberto ( Barra de Espaço Seleciona )"
                                               : "&1 - Nenhuma Pendência ( Barra de Espaço Seleciona )");
    }
    const SaldosConta saldos = CalcularSaldosConta(s.limite, padrao ? 0 : s.aberto, padrao ? 0 : s.corrigido);
    aberto_ = saldos.aberto;
    LbLimite->setText(PainelSaldo(s.limite));
    SaldoCorrigidoLb->setText(PainelSaldo(saldos.corrigido));
    SaldoDisponivel->setText(PainelSaldo(saldos.disponivel));
    // A negative or zero balance shows as "0,00 ": an open amount of -3.50 does not appear as a
    // debt.
    Saldo->setText(saldos.aberto > 0 ? PainelSaldo(saldos.aberto) : "0,00 ");
    PintarPainel(SaldoCorrigidoLb, palette().color(QPalette::Window), Qt::black);
    for (auto* painel : {Saldo, SaldoDisponivel})
        PintarPainel(painel, saldos.estourado ? Qt::red : Qt::green,
                     saldos.estourado ? Qt::white : Qt::black);
    // The refusal can be pressed only while the limit is exceeded, the same condition that turns
    // the panels red.
    BtRecusado->setEnabled(saldos.estourado);
    PnSaldo->show();
    DbgDebitos->show();
    EdSelecionado->setText(SomaMarca());
}

void TVidaCliente::seguirClienteDaLista()
{
    // With no account shown a page is of the list's customer: the account shown last may be
    // another's once the list has moved on.
    if (contaVisivel() || ClienteDaLinha().isEmpty() || ClienteDaLinha() == fantasia_)
        return;
    ClienteDaConta c;
    // When the read fails, the last account stays in both fields.
    if (LerClienteDaConta(QvDbGlobal().Rede, tabela_, ClienteDaLinha(), c)) {
        cliente_ = c;
        fantasia_ = c.fantasia;
    }
}

// Pages are read on demand for fantasia_, which is first brought in line with the list. Callers
// that already set cliente_ and fantasia_, as mudaCliente does for the pets, keep them.
void TVidaCliente::PageChange(int pagina)
{
    Connection& rede = QvDbGlobal().Rede;
    seguirClienteDaLista();
    if (fantasia_.isEmpty())
        return;
    switch (pagina) {
    case PaginaDebitos: {
        // The contacts' caption and the name box follow the account shown only.
        if (!contaVisivel())
            break;
        // A customer whose two names are equal is taken for a person: MARIA with nome MARIA shows
        // dependants and their kinship, while any difference shows contacts and their position.
        const bool pessoa = cliente_.fantasia == cliente_.nome;
        Paginas->setTabText(PaginaContatos, pessoa ? "&3 - Dependentes" : "&3 - Contatos");
        DbgContato->setHorizontalHeaderItem(1, new QTableWidgetItem(pessoa ? "Parentesco" : "Cargo"));
        EdCliente->setText(fantasia_);
        break;
    }
    case PaginaPago:
        if (verFinanceiro_)
            carregarPago({});
        break;
    case PaginaContatos:
        PreencherGradeVida(DbgContato, ContatosCliente(rede, fantasia_));
        break;
    case PaginaAssinatura: {
        EdEnderecoComercial->setText(cliente_.enderecoComercial);
        EdComplementoComercial->setText(cliente_.complementoComercial);
        EdBairroComercial->setText(cliente_.bairroComercial);
        EdCidadeComercial->setText(cliente_.cidadeComercial);
        EdCepComercial->setText(cliente_.cepComercial);
        // When there is no signature or it can't be loaded, the pixmap stays null and clears the
        // one left by the previous customer.
        QPixmap assinatura;
        assinatura.loadFromData(cliente_.assinatura.toLatin1());
        ImAssinatura->setPixmap(assinatura);
        break;
    }
    case PaginaCreditos: {
        PreencherGradeVida(DbgCreditos, CreditosCliente(rede, fantasia_));
        // The sign is read back from the formatted third column: "-15,00" turns red, while "0,00"
        // and above turn blue. The query must therefore give at least three columns.
        for (int l = 0; l < DbgCreditos->rowCount(); ++l)
            PintarLinha(DbgCreditos, l, Qt::white,
                        TextoParaValor(DbgCreditos->item(l, 2)->text()) < 0 ? Qt::red : Qt::blue);
        LbSaldoCreditos->setText("Saldo " + DinheiroPagina(SaldoCreditosCliente(rede, fantasia_)));
        break;
    }
    case PaginaFidelidade:
        // Called directly because the inner tabs signal only a change of tab, and the customer may
        // have changed while the tab did not.
        FidelidadeChange(PgFidelidadeTotal->currentIndex());
        break;
    case PaginaAnimal: {
        const ResultSet r = AnimaisCliente(rede, cliente_.idCliente);
        // The pictures sit beside the grid in the same order as its rows; mostrarFotoAnimal uses
        // the row as the index, so the grid must not be reordered on its own.
        fotosAnimais_.clear();
        for (const auto& linha : r.rows)
            fotosAnimais_.push_back(linha.size() > 7 ? linha[7].value_or(QString()) : QString());
        {
            // While the grid is refilled its signals are held back, so no handler sees rows half
            // filled; the picture is then shown once, after the block.
            const QSignalBlocker bloqueio(DbgPetAnimal);
            PreencherGradeVida(DbgPetAnimal, r);
            if (DbgPetAnimal->rowCount() > 0)
                DbgPetAnimal->setCurrentCell(0, 0);
        }
        mostrarFotoAnimal();
        for (int l = 0; l < DbgPetAnimal->rowCount(); ++l) {
            // The fifth column counts as a date only if it is not null, blank or zeroed:
            // "0000-00-00" leaves the animal alive, "2020-05-01" shows it as dead.
            const bool morto = r.rows[size_t(l)][4].has_value() &&
                               !r.rows[size_t(l)][4]->trimmed().isEmpty() &&
                               !r.rows[size_t(l)][4]->startsWith("0000");
            PintarLinha(DbgPetAnimal, l, l % 2 ? QColor(193, 255, 193) : Qt::white,
                        morto ? Qt::red : Qt::black);
            // The font is set cell by cell because it belongs to the item; the next fill discards
            // the items, so it needs no undoing.
            if (morto)
                for (int c = 0; c < DbgPetAnimal->columnCount(); ++c) {
                    QFont f = DbgPetAnimal->font();
                    f.setBold(true);
                    f.setItalic(true);
                    f.setStrikeOut(true);
                    if (auto* i = DbgPetAnimal->item(l, c))
                        i->setFont(f);
                }
        }
        break;
    }
    default:
        break;
    }
}

// An empty coluna asks for the default order, whose title is then marked as "datapagamento".
void TVidaCliente::carregarPago(const QString& coluna)
{
    const auto r = PagamentosCliente(QvDbGlobal().Rede, fantasia_, coluna);
    // No result means the column can't be ordered by; the grid keeps the rows and order it had.
    if (!r) {
        MostrarMensagem(NomeUsuario + ", essa coluna não pode ser Ordenada !!!", "Atenção...", "ERRO",
                        {.cor = Vermelho});
        return;
    }
    PreencherGradeVida(DbgPago, *r);
    // The title of the column the list is ordered by stands out.
    static const QStringList colunasPago{"documento",     "datadocumento", "formapagamento", "datavencimento",
                                         "valorprevisto", "datapagamento", "valorreal"};
    // The names follow the grid's columns, so the position found is the column to mark:
    // "valorreal" marks column 6.
    coresTitulos(DbgPago, EstadoVariaveis().CorSolida,
                 int(colunasPago.indexOf(coluna.isEmpty() ? QStringLiteral("datapagamento") : coluna)));
    for (int l = 0; l < DbgPago->rowCount(); ++l) {
        // Dates are read from the raw result, not from the cells, whose text is already in
        // day-first form.
        const auto data = [&](int c) {
            return QDate::fromString(r->rows[size_t(l)][size_t(c)].value_or(""), "yyyy-MM-dd");
        };
        // Column 5 holds the payment date and column 3 the due date; SituacaoPagamento takes them
        // in that order.
        const QString situacao = SituacaoPagamento(data(5), data(3));
        // The eighth column is worked out here, so it must be written after the fill and before
        // the row is painted.
        DbgPago->setItem(l, 7, new QTableWidgetItem(situacao));
        // Only the beginning is compared, so the text may go on after the word. A situation with
        // none of the three beginnings keeps the grid's own colours.
        if (situacao.startsWith("Ótimo"))
            PintarLinha(DbgPago, l, Qt::cyan, Qt::black);
        else if (situacao.startsWith("Pontual"))
            PintarLinha(DbgPago, l, Qt::green, Qt::black);
        else if (situacao.startsWith("Atraso"))
            PintarLinha(DbgPago, l, Qt::white, Qt::red);
    }
}

// No current row, no picture or one that can't be loaded all end in a null pixmap, which clears
// the label.
void TVidaCliente::mostrarFotoAnimal()
{
    const int l = DbgPetAnimal->currentRow();
    QPixmap foto;
    if (l >= 0 && l < int(fotosAnimais_.size()) && !fotosAnimais_[size_t(l)].isEmpty())
        foto.loadFromData(fotosAnimais_[size_t(l)].toLatin1());
    ImAnimal->setPixmap(
        foto.isNull() ? foto : foto.scaled(ImAnimal->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TVidaCliente::OrdenarPago(int coluna)
{
    if (!verFinanceiro_)
        return;
    static const char* colunas[] = {"documento",     "datadocumento", "formapagamento", "datavencimento",
                                    "valorprevisto", "datapagamento", "valorreal",      "situacao"};
    // A section outside the eight names is ignored; the names must stay in the order of the grid's
    // columns.
    if (coluna < 0 || coluna >= int(std::size(colunas)))
        return;
    carregarPago(colunas[coluna]);
}

// Inner page 1 lists the bonuses used and any other page those available. It follows the list's
// customer by itself, because a change of inner tab comes here without passing through PageChange.
void TVidaCliente::FidelidadeChange(int pagina)
{
    seguirClienteDaLista();
    if (fantasia_.isEmpty())
        return;
    Connection& rede = QvDbGlobal().Rede;
    const bool usados = pagina == 1;
    QTableWidget* grade = usados ? DbgFidelidadeUsado : DbgFidelidadeDisponivel;
    PreencherGradeVida(grade, BonusCliente(rede, fantasia_, usados));
    for (int l = 0; l < grade->rowCount(); ++l)
        PintarLinha(grade, l, l % 2 ? QColor(223, 239, 255) : Qt::white, Qt::black);
    // "Processado" stands out on the bonuses available, "R$ utilizado" on those used.
    coresTitulos(grade, EstadoVariaveis().CorSolida, usados ? 5 : 2);
    // The total goes on the tab read just now; the other tab keeps its text until it is opened.
    PgFidelidadeTotal->setTabText(pagina, (usados ? "Bônus utilizado = " : "Bônus disponível = ") +
                                              DinheiroPagina(TotalBonusCliente(rede, fantasia_, usados)));
}

// Serves the tabs' shortcuts, the filtered controls and keyPressEvent alike, so a combination does
// the same wherever the focus is.
bool TVidaCliente::TeclaAlt(int tecla)
{
    const auto irPara = [&](int pagina, QWidget* foco) {
        // A tab hidden for this screen can't be reached by its key either.
        if (!Paginas->isTabVisible(pagina))
            return;
        Paginas->setCurrentIndex(pagina);
        if (foco)
            foco->setFocus();
    };
    switch (tecla) {
    case Qt::Key_J:
        // isVisible is false when the page holding the box is not showing, so the focus does not
        // go to a box out of sight.
        if (EdJuros->isVisible())
            EdJuros->setFocus();
        break;
    case Qt::Key_M:
        if (EdMulta->isVisible())
            EdMulta->setFocus();
        break;
    case Qt::Key_1:
        irPara(PaginaDebitos, DbgDebitos);
        break;
    case Qt::Key_2:
    case Qt::Key_3:
        // Only while the debts page is not the one showing.
        if (Paginas->currentIndex() != PaginaDebitos)
            irPara(tecla == Qt::Key_2 ? PaginaPago : PaginaContatos,
                   tecla == Qt::Key_2 ? DbgPago : DbgContato);
        break;
    case Qt::Key_4:
        irPara(PaginaAssinatura, EdEnderecoComercial);
        break;
    case Qt::Key_5:
        irPara(PaginaCreditos, DbgCreditos);
        break;
    case Qt::Key_6:
        irPara(PaginaFidelidade, nullptr);
        break;
    case Qt::Key_7:
        irPara(PaginaAnimal, DbgPetAnimal);
        break;
    default:
        break;
    }
    return true; // every Alt combination is consumed
}

// The customer list's rules come first and end the matter when they consume the event. While
// liberando_ is on they are skipped, otherwise the focus moving around the release window would
// hide the account or drop the marks.
bool TVidaCliente::eventFilter(QObject* objeto, QEvent* evento)
{
    if (!liberando_ && filtroLista(objeto, evento))
        return true;
    if (objeto == Paginas->tabBar() && evento->type() == QEvent::Shortcut) {
        const auto* atalho = static_cast<QShortcutEvent*>(evento);
        // The key carries its modifier, and key() strips it: Alt+3 arrives at TeclaAlt as 3. The
        // event is consumed either way, so the tab bar does not switch by itself.
        const QKeySequence& k = atalho->key();
        if (k.count() == 1)
            return TeclaAlt(k[0].key());
        return true;
    }
    if (liberando_ && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        // handled by the rate check that asked for the release
    } else if (evento->type() == QEvent::FocusIn) {
        // The rate on entering the box is the one liberarTaxa compares with on leaving, and puts
        // back when the release is refused.
        if (objeto == EdMulta)
            multaNaEntrada_ = TextoParaValor(EdMulta->text());
        else if (objeto == EdJuros)
            jurosNaEntrada_ = TextoParaValor(EdJuros->text());
    } else if (evento->type() == QEvent::FocusOut) {
        // A box is left when the focus goes elsewhere on the screen, not when a message or a
        // combo's list takes it for a moment.
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        const bool deixada = motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
        if (objeto == EdForma) {
            if (deixada)
                FormaExit();
        } else if (objeto == EdBaixaDesconto) {
            if (deixada)
                DescontoExit();
        } else if (objeto == EdMulta)
            MultaExit();
        else if (objeto == EdJuros)
            JurosExit();
    } else if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The plan's grid gets the key first; what TeclaPlano does not take goes through the rules
        // below.
        if (objeto == DbgPagarTmp && TeclaPlano(tecla->key(), tecla->text()))
            return true;
        if (tecla->modifiers() == Qt::ControlModifier && tecla->key() == Qt::Key_Delete)
            return true; // no row is deleted from a grid
        if (tecla->modifiers() & Qt::AltModifier)
            return TeclaAlt(tecla->key());
        auto* grade = qobject_cast<QTableWidget*>(objeto);
        if (grade && tecla->key() == Qt::Key_Space &&
            (grade == DbgDebitos || grade == DbgFidelidadeDisponivel || grade == DbgFidelidadeUsado)) {
            // From the loyalty grids too, it is the debts grid's current row that gets marked, not
            // the loyalty row.
            MarcarLinha(DbgDebitos->currentRow());
            return true;
        }
        if (grade && tecla->key() == Qt::Key_Escape) {
            SairClick();
            return true;
        }
        // Tab, or Up at the top of the debts, paid or contacts list, goes back to the customer
        // grid.
        const bool topo = tecla->key() == Qt::Key_Up && grade && grade->currentRow() <= 0 &&
                          (grade == DbgDebitos || grade == DbgPago || grade == DbgContato);
        // The payment plan's grid keeps its Tab. DbgCliente is left out because filtroLista has
        // already sent its Tab to the debts.
        if (grade && grade != DbgPagarTmp && grade != DbgCliente && (tecla->key() == Qt::Key_Tab || topo)) {
            EntrarGradeCliente();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Gets the keys that the focused control did not take, so Alt and Esc work from controls without
// the filter too.
void TVidaCliente::keyPressEvent(QKeyEvent* evento)
{
    if (evento->modifiers() & Qt::AltModifier) {
        TeclaAlt(evento->key());
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        SairClick();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void TVidaCliente::SelecionarClick()
{
    if (!contaVisivel())
        recusarSemConta();
    BtSelecionar->setEnabled(false);
    QStringList todos;
    for (const auto& d : debitos_)
        todos << d.recno;
    // One mark is enough to make the button clear: with 1 of 5 debts marked the click unmarks that
    // one, and the next click marks all 5.
    const bool limpar = !marcas_.isEmpty();
    try {
        MarcarDebitos(QvDbGlobal().Rede, limpar ? marcas_ : todos, !limpar);
        // Changed only once MarcarDebitos has returned. After a database error the old marks stay
        // on the screen, and the refresh below paints them again.
        marcas_ = limpar ? QStringList() : todos;
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a marcação não foi gravada: " + erro.message(), "Atenção", "ERRO",
                        {.cor = Vermelho});
    }
    BtSelecionar->setEnabled(true);
    mostrarMarcas();
    AnalisaCredito(Analise::ManterTaxas);
}

void TVidaCliente::BoletoClick()
{
    if (!contaVisivel())
        recusarSemConta();
    // The marks are published before the boletos are made, so the shared state matches the screen.
    EstadoVariaveis().CbMarca = marcas_;
    // The boletos print on the printer this machine's settings name for them, as the invoice does.
    selecionarImpressoraConta("VidaImpressoraBoleto");
    GerarBoletoContasMarcadas(SqlBoletosCliente(fantasia_, DocumentoFinanceiro->text()), this);
    AnalisaCredito(Analise::ManterTaxas);
    DbgDebitos->setFocus();
}

void TVidaCliente::RecusadoClick()
{
    // The choice is emptied before SairClick runs, so no earlier one is left in it.
    escolha_ = {};
    SairClick();
}

void TVidaCliente::abrirCadastroPotencial(const QString& nome)
{
    PedidoDocumento pedido;
    pedido.registro = nome;
    pedido.formulario = this;
    // The registry is opened by its registered name, so this code needs no header of that window;
    // when it can't be opened, the notice is shown instead.
    if (!AbrirDocumentoRegistrado(QStringLiteral("ClientePotencial"), pedido))
        FuncaoIndisponivel(QStringLiteral("TClientePotencial.EditarCliente"));
}

// Opens the registry with this window minimized, then reads the list again. The prospects' table
// takes a path of its own and returns early.
void TVidaCliente::AcessoCompletoClick()
{
    const QString nome = EdCliente->text().trimmed();
    showMinimized();
    if (tabela_ == "clipot") {
        // A prospect's registry changes nothing the account shows: the screen stays as it was.
        abrirCadastroPotencial(nome);
        showMaximized();
        return;
    }
    if (nome.isEmpty()) {
        FinanceiroEditarCliente({}, empresa_, "M", CpfCliente->text());
    } else {
        ClienteDaConta c;
        QString abrir = nome;
        // The tests run in this order: a name that is found opens at once; one not found needs the
        // right to add customers, and only then is the question asked. Without the right, or with
        // an answer other than "SIM", the name is emptied and the registry opens with "M", as for
        // a blank box.
        if (!LerClienteDaConta(QvDbGlobal().Rede, tabela_, nome, c) &&
            (!TemDireito("AeiIncluirCliente", false) ||
             MostrarMensagem(NomeUsuario + ", [" + LbFantasia->text() + "] [" + nome +
                                 "] não encontrado. Deseja cadastra-lo ?",
                             "Responda-me", "?", {.cor = Amarelo}) != "SIM"))
            abrir.clear();
        // The CPF typed in its search box goes to the registry with the name.
        FinanceiroEditarCliente(abrir, empresa_, abrir.isEmpty() ? QStringLiteral("M") : QString(),
                                CpfCliente->text());
    }
    showMaximized();
    // The list read again on the name, so a customer just registered is there to be chosen.
    preencherListaClientes(ClientesIguais(QvDbGlobal().Rede, listaClientes(), "fantasia", nome));
    // Besides moving the focus this hides the account, whose data the registry may have changed.
    focarBusca();
}

void TVidaCliente::ProjetarClick()
{
    // Unticking asks and changes nothing.
    if (!CkProjetar->isChecked())
        return;
    const double multa = TextoParaValor(EdMulta->text());
    if (multa == 0) {
        // The tick is taken back, since without a fine there is nothing to project.
        CkProjetar->setChecked(false);
        MostrarMensagem(NomeUsuario +
                            ", Para projetar multa é necessário colocar o Juros !!! Operação Abortada !!! ",
                        "Atenção", "ERRO", {.cor = Vermelho, .foco = EdMulta});
        return;
    }
    if (MostrarMensagem(NomeUsuario + ", deseja que projete a multa direto no Financeiro ?", "Responda-me",
                        "?", {.cor = Amarelo}) != "SIM") {
        GravarLog("Projeção de Multa", "Não projetou Multa no Financeiro para o Cliente = " + fantasia_);
        return;
    }
    GravarLog("Projeção de Multa", "Projetado Multa no Financeiro para o Cliente = " + fantasia_);
    QStringList recnos;
    // The projection covers all the debts listed, marked or not. With a document typed in its box
    // when the list was read, that means the narrowed list.
    for (const auto& d : debitos_)
        recnos << d.recno;
    try {
        // The name goes with the machine's code in brackets when there is one, as in "NAME
        // (CODE)", and alone otherwise.
        ProjetarMulta(QvDbGlobal().Rede, recnos, DataHoje(), multa, TextoParaValor(EdJuros->text()),
                      CodigoMaquina.isEmpty() ? NomeUsuario : NomeUsuario + " (" + CodigoMaquina + ")",
                      AgoraConta());
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a multa não foi projetada, nada foi alterado: " + erro.message(),
                        "Atenção", "ERRO", {.cor = Vermelho});
    }
    AnalisaCredito(Analise::ManterTaxas);
    if (DbgDebitos->rowCount() > 0)
        DbgDebitos->setCurrentCell(0, 0);
}

// Asks for a release and returns its answer. The window is moved above the screen for that time,
// not hidden, and its horizontal place is kept.
bool TVidaCliente::liberar(const QString& titulo, const QString& chave, const QString& detalhe)
{
    // The focus leaving and coming back to a rate box around the window is not a new entry.
    const bool antes = liberando_;
    liberando_ = true;
    // The account stays out of sight while the release is asked, then comes back centred.
    const int esquerda = x();
    move(esquerda, -10000);
    // The guard runs after the answer is taken and also when an exception passes, so the window
    // can't be left out of sight.
    const auto fim = qScopeGuard([&] {
        liberando_ = antes;
        const QRect tela = screen() ? screen()->availableGeometry() : QRect();
        // A window 700 high on a free area of 1000 starting at 0 comes back at 150. One taller
        // than the area would give a negative offset, so it starts at the top, keeping its title
        // in reach.
        move(esquerda, tela.isValid() ? tela.top() + std::max(0, (tela.height() - height()) / 2) : 0);
    });
    return PedirLiberacao(titulo, chave, detalhe, false, Amarelo, 0, {});
}

// Runs when a rate box is left. True means the rate stands, either unchanged or released; false
// means the former one was put back, and the caller moves the focus to the debts.
bool TVidaCliente::liberarTaxa(QLineEdit* caixa, double& naEntrada, const QString& titulo,
                               const QString& antes, const QString& depois)
{
    const double nova = TextoParaValor(caixa->text());
    // Compared in hundredths, so "2" and "2,00" are the same rate and ask for nothing, while 2
    // against 2,5 is a change.
    if (Centavos(nova) == Centavos(naEntrada))
        return true;
    // The pieces carry the brackets, so 2 changed to 3 reads "Alteração do % da Multa de [2,00]
    // para [3,00] para Cliente" and the name. Both antes and depois must keep their half of a
    // bracket.
    if (liberar(titulo, "LiberaJuros",
                antes + DinheiroPagina(naEntrada) + "] para [" + DinheiroPagina(nova) + depois + fantasia_)) {
        // The released rate becomes the new base first, so leaving the box again does not ask
        // twice. ManterTaxas is needed in the refresh, since another mode would write the
        // customer's own rates over the box.
        naEntrada = nova;
        AnalisaCredito(Analise::ManterTaxas);
        return true;
    }
    caixa->setText(DinheiroPagina(naEntrada));
    return false;
}

void TVidaCliente::MultaExit()
{
    if (!liberarTaxa(EdMulta, multaNaEntrada_, "Liberação de Multa", "Alteração do % da Multa de [",
                     "] para Cliente "))
        DbgDebitos->setFocus();
}

void TVidaCliente::JurosExit()
{
    if (!liberarTaxa(EdJuros, jurosNaEntrada_, "Liberação de Juros", "Alteração do % de Juros de [",
                     "] Cliente "))
        MostrarMensagem(NomeUsuario + ", Juros não foi alterado !!!", "Atenção...", "ERRO",
                        {.cor = Vermelho, .foco = DbgDebitos});
}

void TVidaCliente::GravarEnderecoClick()
{
    try {
        // The order within the braces is that of the receiving structure, with CEP and city before
        // the district, and differs from the order in which the page is filled.
        GravarEnderecoComercial(QvDbGlobal().Rede, cliente_.recno,
                                {EdEnderecoComercial->text(), EdComplementoComercial->text(),
                                 EdCepComercial->text(), EdCidadeComercial->text(),
                                 EdBairroComercial->text()});
    } catch (const SqlError& erro) {
        // On an error the typed texts stay in the boxes and the page stays open, so Enter in the
        // CEP box can try again.
        MostrarMensagem(NomeUsuario + ", o endereço não foi gravado: " + erro.message(), "Atenção...", "ERRO",
                        {.cor = Vermelho});
        return;
    }
    // The copy in memory follows only after the database accepted the change; PageChange fills the
    // boxes from it and would otherwise bring back the old address.
    cliente_.enderecoComercial = EdEnderecoComercial->text();
    cliente_.complementoComercial = EdComplementoComercial->text();
    cliente_.cepComercial = EdCepComercial->text();
    cliente_.cidadeComercial = EdCidadeComercial->text();
    cliente_.bairroComercial = EdBairroComercial->text();
    MostrarMensagem(NomeUsuario + ", Gravado informação em Cliente !!!", "Atenção...", "OK");
    Paginas->setCurrentIndex(PaginaDebitos);
    DbgDebitos->setFocus();
}
