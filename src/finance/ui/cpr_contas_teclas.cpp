// The keys of the payables and receivables screen: shortcuts, searches, Enter and Esc, and the
// colours and drop-down lists of the detail area's fields.
#include "finance/ui/cpr_contas.h"

#include "finance/campos_lancamento.h"
#include "finance/ganchos_financeiro.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/form_routines.h"
#include "widgets/modelo_grade_editavel.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>

namespace {

// Background of the field that has the focus: corEntrada puts it on, and the FocusOut case of
// eventFilter takes it off again.
const QColor CorDeEntrada(255, 255, 128);

// Keyboard counterpart of a mouse click on `b`, which must not be null. The visibility test
// matters most: QPushButton::click() ignores a disabled button by itself but would still fire a
// hidden one, so a shortcut could run an action the screen is not offering.
void ClicarSeDisponivel(QPushButton* b)
{
    if (b->isVisible() && b->isEnabled())
        b->click();
}

// One search window of the list grid: the column and the customer column's caption that call
// it, and what it lists.
struct PesquisaGrade
{
    // Qt key code, F3 to F6. Together with `campo` and `rotulo` it selects the row; both search
    // methods take the first row that matches.
    int tecla;
    // Written in lower case, because the grid's column name is lowered before the comparison. It
    // is also the dataset field that receives the choice.
    const char* campo;
    const char* rotulo; // the customer column's caption; empty: any
    const char* tabela;
    // Connection name handed to AbrirAjudaF3 as it stands, "rede" or "tmp" in the tables below.
    const char* conexao;
    const char* coluna;
    const char* retorno;
    const char* condicao; // "<empresa>" stands for the entry's company, quoted
    const char* titulo;
    // Two further columns handed to the search window; an empty text is passed where a search has
    // none.
    const char* extra1;
    const char* extra2;
    bool antesDaListaVazia; // applied even while the list is empty and Incluir hidden
};

// These captions double as lookup keys: they are compared whole with tipo_->rotuloCliente, so a
// changed space or accent here makes the customer column's searches stop matching. The same column
// thus answers one key differently by entry type: F5 lists Indica under the supplier caption and
// Revenda under the customer one.
constexpr const char* RotuloFornecedor = "Fornec[F3] Funcion[F4] Indica[F5] Reven[F6]";
constexpr const char* RotuloCliente = "Cliente[F3] Func[F4] Reven[F5]";
constexpr const char* RotuloComissao = "Revenda [ F3 ] Funcionário [ F4 ]";

// clang-format off
const PesquisaGrade PesquisasGrade[] = {
    {Qt::Key_F5, "cliente", RotuloFornecedor, "Indica", "rede", "Indicacao", "Indicacao", "", "Relação de Indicadores", "Comissao", "ContaDeposito", true},
    {Qt::Key_F6, "cliente", RotuloFornecedor, "revenda", "rede", "Fantasia", "fantasia", "", "Relação de Revendas", "uf", "Pix", true},
    {Qt::Key_F4, "cliente", RotuloFornecedor, "Vendedor", "rede", "Nome", "nome", " where (Demissao='' or Demissao is null) and empresa=<empresa>", "Relação de Funcionários", "Pix", "", true},
    {Qt::Key_F4, "cliente", RotuloCliente, "Vendedor", "rede", "Nome", "nome", " where (Demissao='' or Demissao is null) and empresa=<empresa>", "Relação de Funcionários", "Pix", "", true},
    {Qt::Key_F5, "cliente", RotuloCliente, "Revenda", "rede", "Fantasia", "Fantasia", " where Demissao='' or Demissao is null", "Relação de Revendedor", "Estado", "Pix", true},
    {Qt::Key_F3, "loteconta", "", "conta", "rede", "ClienteConta", "ClienteConta", " where layoutcnab<>''", "Contas bancárias", "", "", true},
    {Qt::Key_F3, "empresa", "", "tempempresav", "tmp", "Descricao", "Descricao", "", "Empresas do Grupo", "", "", false},
    {Qt::Key_F3, "cliente", RotuloComissao, "Revenda", "rede", "Fantasia", "Fantasia", " where Demissao='' or Demissao is null", "Relação de Revendedor", "Estado", "Pix", false},
    {Qt::Key_F4, "cliente", RotuloComissao, "Vendedor", "rede", "Nome", "Nome", " where (Demissao='' or Demissao is null) and (empresa=<empresa>)", "Relação de Funcionários", "Tipo", "Pix", false},
    {Qt::Key_F3, "projeto", "", "prodprojeto", "rede", "Projeto", "Projeto", "", "Relação de Projetos", "", "", false},
    {Qt::Key_F3, "cliente", RotuloFornecedor, "Fornec", "rede", "Fantasia", "Fantasia", "", "Relação de Fornecedores", "Pix", "Nome", false},
};

// The searches of the distribution grid, whose customer column carries the list's caption.
const PesquisaGrade PesquisasDistribuicao[] = {
    {Qt::Key_F3, "formapagamento", "", "formapag", "rede", "Descricao", "Descricao", "", "Formas de Pagamento", "", "", false},
    {Qt::Key_F3, "empresa", "", "tempempresav", "tmp", "Descricao", "Descricao", "", "Empresas do Grupo", "", "", false},
    {Qt::Key_F3, "cliente", RotuloCliente, "Cliente", "rede", "Fantasia", "Fantasia", "", "Relação de Clientes", "Empresa", "", false},
    {Qt::Key_F5, "cliente", RotuloCliente, "Revenda", "rede", "Fantasia", "Fantasia", " where Demissao='' or Demissao is null", "Relação de Revendedor", "Estado", "Pix", false},
    {Qt::Key_F3, "cliente", RotuloFornecedor, "Fornec", "rede", "Fantasia", "Fantasia", "", "Relação de Fornecedores", "Pix", "Nome", false},
    {Qt::Key_F4, "cliente", RotuloFornecedor, "Vendedor", "rede", "Nome", "Nome", "", "Relação de Funcionários", "Tipo", "Pix", false},
    {Qt::Key_F5, "cliente", RotuloFornecedor, "Indica", "rede", "Indicacao", "Indicacao", "", "Relação de Indicadores", "Comissao", "ContaDeposito", false},
};
// clang-format on

// A person of another company chosen for the entry: the entry's company follows when the user
// wants (an entry without company takes it at once). `tabela` is where the person is registered.
void ConferirEmpresaEscolhida(Dataset& ds, const QString& escolhido, const QString& tabela)
{
    // `tabela` is compared with its exact spelling. Whatever is neither "Vendedor" nor "Cliente"
    // is looked up in fornec, so a new kind of person needs its own branch here and in the message
    // below.
    const bool funcionario = tabela == "Vendedor";
    const bool cliente = tabela == "Cliente";
    const ResultSet r = QvDbGlobal().Rede.query("select empresa from " +
                                                QString(funcionario ? "vendedor where nome="
                                                        : cliente   ? "cliente where fantasia="
                                                                    : "fornec where fantasia=") +
                                                ColocarAspas(escolhido) + " limit 1");
    // A name that is not found, or one registered with a null or blank company, counts as
    // belonging to the user's own company. `empresa` is therefore filled from EmpresaUsuario
    // before the comparison.
    QString empresa = r.rows.empty() ? QString() : r.rows[0][0].value_or(QString()).trimmed();
    if (empresa.isEmpty())
        empresa = EmpresaUsuario;
    const QString atual = lancamento::Texto(ds, "empresa").trimmed();
    const QString quem = funcionario ? "] está diferente da empresa do funcionário escolhido ["
                         : cliente   ? "] está diferente da empresa do cliente escolhido ["
                                     : "] está diferente da empresa do fornecedor escolhido [";
    // Three outcomes: a blank company is filled without asking, an equal one is left alone, and a
    // different one is replaced only on the answer "SIM". With the entry at "A" and the person at
    // "B" the question appears; any other answer keeps "A".
    if (atual.isEmpty())
        lancamento::Definir(ds, "empresa", empresa);
    else if (atual != empresa && MostrarMensagem(NomeUsuario + ", a empresa definida nesse lançamento [" +
                                                     atual + quem + empresa + "] deseja alterar ?",
                                                 "Responda-me", "?", {.cor = Amarelo}) == "SIM")
        lancamento::Definir(ds, "empresa", empresa);
}

} // namespace

// Runs the search that belongs to the list grid's current column. True means the key is used up,
// even when the search was held back or nothing was chosen; false means no search matches and the
// key goes on to the grid.
bool TCprContas::pesquisar(int tecla)
{
    Dataset& ds = arq_->RecPag;
    const QString campo = DbgRecPag->nomeCampo(DbgRecPag->currentIndex().column()).toLower();
    const QString rotulo = tipo_ ? QString::fromUtf8(tipo_->rotuloCliente) : QString();
    // isHidden() asks whether the button itself was hidden, not whether it can be seen at the
    // moment, so a hidden parent does not count. In this state there is no entry to receive a
    // choice, and most searches swallow the key.
    const bool listaParada = ds.isEmpty() && BtIncluir->isHidden();
    // The customer account chooses a receivable's customer.
    if (tecla == Qt::Key_F3 && campo == "cliente" && rotulo == RotuloCliente) {
        // The customer search lies outside PesquisasGrade because it goes through VerClienteClick,
        // which hands back the chosen name. It follows the same rule as rows with
        // antesDaListaVazia false.
        if (listaParada)
            return true;
        if (const QString escolhido = VerClienteClick(); !escolhido.isEmpty())
            ConferirEmpresaEscolhida(ds, escolhido, "Cliente");
        return true;
    }
    for (const PesquisaGrade& p : PesquisasGrade) {
        // An empty `rotulo` in the row skips the caption test, so F3 on "empresa" matches under
        // any entry type, while F4 on "cliente" has to find the row with the current caption.
        if (p.tecla != tecla || campo != QLatin1String(p.campo) ||
            (*p.rotulo && rotulo != QString::fromUtf8(p.rotulo)))
            continue;
        if (listaParada && !p.antesDaListaVazia)
            return true;
        // The company is read from the entry at the moment of the search, so the employee lists
        // follow the company it has now. Conditions without the marker pass through unchanged.
        QString condicao = QString::fromUtf8(p.condicao);
        condicao.replace("<empresa>", ColocarAspas(lancamento::Texto(ds, "empresa")));
        QString tabela = QString::fromLatin1(p.tabela);
        // This table's name carries the machine's code as a suffix: with CodigoMaquina "07" the
        // search reads tempempresav07. The suffix is added after the row is matched, so the tables
        // above keep the bare name.
        if (tabela == "tempempresav")
            tabela += CodigoMaquina;
        // The choice is written into the entry's field, so an entry that is merely being browsed
        // is opened for editing first. One already in edit or insert stays as it is, and an empty
        // list has no row to open.
        if (ds.state() == Dataset::State::Browse && !ds.isEmpty())
            ds.edit();
        // The choice goes into the entry's field: a grid given to the lookup as its control has no
        // text to take it.
        const QString escolhido = AbrirAjudaF3(
            tabela, QString::fromLatin1(p.conexao), QString::fromLatin1(p.coluna),
            QString::fromLatin1(p.extra1), QString::fromLatin1(p.extra2), QString::fromUtf8(p.titulo), 250,
            120, 120, 500, CampoAlvo{&ds, QString::fromLatin1(p.campo)}, QString::fromLatin1(p.retorno),
            condicao, nullptr, {}, true, {}, {});
        // A person of another company: the entry's company follows when the user wants.
        if (!escolhido.isEmpty() && campo == "cliente" && (tabela == "Fornec" || tabela == "Vendedor"))
            ConferirEmpresaEscolhida(ds, escolhido, tabela);
        // Moves on to the next column as Enter does, but stops at the last one: with 8 columns,
        // column 3 leads to 4 and column 7 stays at 7. This happens even when nothing was chosen.
        const int proxima =
            qMin(DbgRecPag->currentIndex().column() + 1, DbgRecPag->model()->columnCount() - 1);
        DbgRecPag->setCurrentIndex(DbgRecPag->model()->index(DbgRecPag->currentIndex().row(), proxima));
        DbgRecPag->setFocus();
        return true;
    }
    return false;
}

// The same search for the work rows of the distribution panel. The grid can show another model as
// well, and then false is returned so that the key is treated as an ordinary one. With its own
// model, true means the key is used up, also when there is no active work set.
bool TCprContas::pesquisarDistribuicao(int tecla)
{
    if (DbgDistribuir->model() != static_cast<QAbstractItemModel*>(modeloDistr_))
        return false;
    Dataset& w = arq_->ArqDistr;
    const QString campo = DbgDistribuir->nomeCampo(DbgDistribuir->currentIndex().column()).toLower();
    const QString rotulo = tipo_ ? QString::fromUtf8(tipo_->rotuloCliente) : QString();
    if (!w.active() || (arq_->RecPag.isEmpty() && BtIncluir->isHidden()))
        return true;
    for (const PesquisaGrade& p : PesquisasDistribuicao) {
        if (p.tecla != tecla || campo != QLatin1String(p.campo) ||
            (*p.rotulo && rotulo != QString::fromUtf8(p.rotulo)))
            continue;
        QString tabela = QString::fromLatin1(p.tabela);
        if (tabela == "tempempresav")
            tabela += CodigoMaquina;
        // As in the list, the row is opened for editing before the window writes into it. The
        // window's result is not needed here, because the CampoAlvo below takes the choice to the
        // field.
        if (w.state() == Dataset::State::Browse && !w.isEmpty())
            w.edit();
        // The conditions go through as written: no row of PesquisasDistribuicao uses the
        // "<empresa>" marker, and one that did would need the replacement made in pesquisar. The
        // customer search alone passes a last argument, "aeivercliente".
        AbrirAjudaF3(tabela, QString::fromLatin1(p.conexao), QString::fromLatin1(p.coluna),
                     QString::fromLatin1(p.extra1), QString::fromLatin1(p.extra2),
                     QString::fromUtf8(p.titulo), 250, 120, 120, 500,
                     CampoAlvo{&w, QString::fromLatin1(p.campo)}, QString::fromLatin1(p.retorno),
                     QString::fromUtf8(p.condicao), nullptr, {}, true, {},
                     tabela == "Cliente" ? QStringLiteral("aeivercliente") : QString());
        // The choice is written into the work row itself; the grid shows it again.
        const QModelIndex atual = DbgDistribuir->currentIndex();
        // The position is taken before the reload, and just its row and column numbers are used
        // afterwards; the old index itself must not be handed back to the view.
        modeloDistr_->reload();
        // The company's search goes on to the third column, the others to the next one.
        const int proxima = campo == "empresa" ? 2 : atual.column() + 1;
        // Both numbers are held within the model. With 6 columns, column 4 leads to 5 and column 5
        // stays at 5; a row of -1, meaning no current cell, becomes 0.
        DbgDistribuir->setCurrentIndex(
            modeloDistr_->index(qMax(0, atual.row()), qMin(proxima, modeloDistr_->columnCount() - 1)));
        DbgDistribuir->setFocus();
        return true;
    }
    return false;
}

// Starts from the screen's palette rather than the control's, so whatever corEntrada had set is
// dropped and only the grey base differs from the window.
void TCprContas::pintarSomenteLeitura(QWidget* controle)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::lightGray);
    controle->setPalette(p);
}

// Reached from the FocusIn case of eventFilter. It colours the field and then, for the fields that
// have a list, opens it under the field. The conditions are built on every entry into the field,
// so they follow the company, type and result centre the entry has at that moment.
void TCprContas::corEntrada(QWidget* controle)
{
    QPalette p = controle->palette();
    // The cast gives null for combos, memos and other controls, which therefore count as editable
    // and turn yellow.
    const bool somenteLeitura =
        qobject_cast<QLineEdit*>(controle) && qobject_cast<QLineEdit*>(controle)->isReadOnly();
    p.setColor(QPalette::Base, somenteLeitura ? QColor(Qt::lightGray) : CorDeEntrada);
    controle->setPalette(p);
    // The difference's result centre and plan of accounts list the codes of its side: receiving
    // ("A Receber", "Recebido") or paying, and those of both.
    if (controle == DfPrincipal || controle == DfSecundario) {
        // The `||` binds tighter than `?:`, so either of the two receiving options gives "R" and
        // anything else gives "D". Codes marked "A" are listed on both sides.
        const QString lado = DfReceber->isChecked() || DfRecebido->isChecked() ? "R" : "D";
        try {
            // Unlike the entry's lists further down, this one gets no CampoAlvo: the difference
            // fields hold the choice themselves and no dataset field is tied to them.
            AbrirComboF3(controle == DfPrincipal ? "ccustop" : "ccustos", "rede", "descricao",
                         " where (TipoX=" + ColocarAspas(lado) + " or TipoX='A')", controle->width(), 0, 0,
                         200, controle, true, {}, 0,
                         controle == DfPrincipal ? static_cast<QWidget*>(DfSecundario) : DfTipoLancamento, {},
                         {}, controle, false);
        } catch (const SilentAbort&) {
            // The list is open under the field and takes over from here.
        }
        return;
    }
    Dataset& ds = arq_->RecPag;
    // From here on the lists depend on an entry and its type. An empty set passes while a new
    // entry is being inserted, since its state is then no longer Browse.
    if (!ds.active() || (ds.isEmpty() && ds.state() == Dataset::State::Browse) || !tipo_)
        return;
    const QString letra = QString(QChar(tipo_->letra));
    const QString empresa = ColocarAspas(lancamento::Texto(ds, "empresa"));
    // Opens one drop-down list under the current field and ties it to the entry's field `campo`.
    // `depois` is the control that follows it, which chains result centre, plan of accounts,
    // payment form, account and history in that order.
    const auto lista = [&](const char* tabela, const char* coluna, const QString& condicao, const char* campo,
                           QWidget* depois) {
        try {
            AbrirComboF3(QString::fromLatin1(tabela), "rede", QString::fromLatin1(coluna), condicao,
                         controle->width(), 0, 0, 200, controle, true,
                         CampoAlvo{&ds, QString::fromLatin1(campo)}, 0, depois, {}, {}, controle, false);
        } catch (const SilentAbort&) {
            // The list is open under the field and takes over from here.
        }
    };
    if (controle == ECustoPrincipal) {
        lista("ccustop", "descricao",
              " where (ativo<>'N' or ativo is null) and (tipox=" + ColocarAspas(letra) +
                  " or tipox='A') and (ativo<>'N' or ativo is null) and (empresa=" + empresa +
                  " or empresa='' or empresa is null)",
              "CustoPrincipal", ECustoSecundario);
    } else if (controle == ECustoSecundario) {
        const QString centro = lancamento::Texto(ds, "custoprincipal").trimmed();
        // The message is a reminder and does not stop anything: without a result centre the method
        // goes on and offers the general list of ccustos.
        if (centro.isEmpty())
            status(3, "Preencha o Centro de Resultado antes do Plano de Contas !!!");
        // Only the payables, receivables and commissions have a default history; an entry set
        // aside (not to be paid, not received) keeps its history empty.
        const QString t = tipo();
        const PadroesLancamento::Familia* f = t == "2" || t == "4"   ? &arq_->padroes.receber
                                              : t == "5" || t == "6" ? &arq_->padroes.comissao
                                              : t == "1" || t == "3" ? &arq_->padroes.pagar
                                                                     : nullptr;
        // A default is put in only while the history is blank, so text the user wrote is not
        // replaced on a later visit to this field.
        if (f && lancamento::Historico(ds).trimmed().isEmpty()) {
            QString padrao = f->historico;
            // Two words in the configured default are placeholders, compared without regard to
            // case or outer spaces: PRINCIPAL gives the result centre and SECUNDARIO the plan of
            // accounts. With "principal" and the centre "Aluguel" the history becomes "Aluguel";
            // any other default is used literally.
            if (padrao.trimmed().compare("PRINCIPAL", Qt::CaseInsensitive) == 0)
                padrao = centro;
            else if (padrao.trimmed().compare("SECUNDARIO", Qt::CaseInsensitive) == 0)
                padrao = lancamento::Texto(ds, "custosecundario");
            // A placeholder whose field is still blank yields an empty text, and then the entry is
            // not even opened for editing.
            if (!padrao.isEmpty()) {
                if (ds.state() == Dataset::State::Browse)
                    ds.edit();
                lancamento::DefinirHistorico(ds, padrao);
                lerDetalhe();
            }
        }
        // A centre that has rows in prisec narrows the list to the accounts linked to it; one
        // without any gets the general list, filtered by side and company. The emptiness test
        // comes first and spares the query when there is no centre.
        if (!centro.isEmpty() && lancamento::Existe(&QvDbGlobal().Rede, "prisec", "principal", centro))
            lista("prisec", "secundario", " where principal=" + ColocarAspas(centro), "CustoSecundario",
                  EformaPagamento);
        else
            lista("ccustos", "descricao",
                  " where (ativo<>'N' or ativo is null) and (tipox=" + ColocarAspas(letra) +
                      " or tipox='A') and (ativo<>'N' or ativo is null) and (empresa=" + empresa +
                      " or empresa='')",
                  "CustoSecundario", EformaPagamento);
    } else if (controle == EformaPagamento) {
        lista("formapag", "descricao",
              " where ativo<>'N' and (empresa=" + empresa + " or empresa='' or empresa is null)",
              "FormaPagamento", EContaCorrente);
    } else if (controle == EContaCorrente) {
        lista("conta", "clienteconta",
              " where ativa<>'N' and (empresa=" + empresa + " or empresa='' or empresa is null)",
              "ClienteConta", EHistorico);
    }
}

// Guards the history memo while the incremental setting is on. True means the key was dealt with
// here; false lets teclaAbaixo carry on with it. A new entry, in insert state, is exempt, so its
// first history is typed freely.
bool TCprContas::historicoIncremental(QKeyEvent* e)
{
    Dataset& ds = arq_->RecPag;
    if (!Settings().flag("financeirohistoricoincremental") || !ds.active() ||
        (ds.isEmpty() && ds.state() == Dataset::State::Browse) || ds.state() == Dataset::State::Insert)
        return false;
    // The mask removes flags such as the keypad's, which would spoil the equality tests that
    // follow. Exactly one modifier has to be down: Ctrl+Shift together does not count as
    // `umModificador`.
    const Qt::KeyboardModifiers m =
        e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    const bool umModificador = m == Qt::ShiftModifier || m == Qt::AltModifier || m == Qt::ControlModifier;
    // Moving about and the lock keys stay the memo's own.
    static const QSet<int> livres = {Qt::Key_Clear,     Qt::Key_Pause, Qt::Key_CapsLock, Qt::Key_PageUp,
                                     Qt::Key_PageDown,  Qt::Key_End,   Qt::Key_Home,     Qt::Key_Left,
                                     Qt::Key_Up,        Qt::Key_Right, Qt::Key_Down,     Qt::Key_NumLock,
                                     Qt::Key_ScrollLock};
    // Keys that carry no text pass and those that do are swallowed: Shift+Left moves the
    // selection, while Shift+A types nothing.
    if (umModificador || livres.contains(e->key())) {
        // These reach the memo, which copies (Ctrl+C) but takes no character; Alt goes on to the
        // screen's shortcuts.
        return m != Qt::AltModifier && !e->text().isEmpty() && !e->matches(QKeySequence::Copy);
    }
    // The text is never typed over: the entry is saved and a dated note is added to it.
    const QString recno = lancamento::Texto(ds, "recno");
    GravarClick();
    // The saved entry may no longer fit the filter in force. No note is added then, since the row
    // now current would be another entry, and the key is still used up.
    if (!ds.locate({"recno"}, {recno})) {
        MostrarMensagem("Atenção. O registro saiu da faixa de edição favor fazer novo filtro !!!", "Atenção",
                        "OK", {.cor = Amarelo});
        EHistorico->setFocus();
        return true;
    }
    lerDetalhe();
    // A true result means the stored history changed, so the list is read again and the cursor
    // brought back to the same entry. Otherwise the list stays as it was.
    if (FinanceiroComplementarMemo("recpag", "historico", "Complementar histórico do financeiro", recno)) {
        RefreshClick();
        localizar(recno);
    }
    EHistorico->setFocus();
    return true;
}

// Applies the screen's key rules to a press on the control `onde`; true stops the key, false lets
// the control have it. The order carries meaning: the history guard precedes the shortcuts, the
// open panels precede the entry's buttons, and the special Enter of the due date precedes the
// general one.
bool TCprContas::teclaAbaixo(QWidget* onde, QKeyEvent* e)
{
    const int k = e->key();
    const Qt::KeyboardModifiers m =
        e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Delete is swallowed before anything else, so it reaches neither the grid nor a field. A
    // plain Delete goes on.
    if (k == Qt::Key_Delete && m == Qt::ControlModifier)
        return true;
    if (onde == EHistorico && historicoIncremental(e))
        return true;
    const bool filtroAberto = PnFiltro->isVisible();
    // The panel's pointer may still be null, hence the test before isVisible(). PnFiltro is used
    // without one and has to exist by the time keys arrive.
    const bool distribuicaoAberta = PnDistribuir && PnDistribuir->isVisible();
    // Alt has to be the sole modifier: Alt+Shift+E is no shortcut.
    if (m == Qt::AltModifier) {
        // With the work panel open its keys act on its rows; the entry's buttons wait until it closes.
        if (distribuicaoAberta) {
            if (k == Qt::Key_E)
                ClicarSeDisponivel(BtExcluirDistribuir);
            else if (k == Qt::Key_L)
                ClicarSeDisponivel(BtCancelarDistribuir);
            // E and L are used up even when their button was unavailable, and other Alt keys leave
            // the method here. So Alt+S cannot save the entry underneath while the panel is open.
            return k == Qt::Key_E || k == Qt::Key_L;
        }
        // The same scheme for the filter panel, tested second: if both panels are visible, the
        // distribution's keys win. C and L mean other buttons here than in the entry's table
        // below.
        if (filtroAberto) {
            if (k == Qt::Key_C)
                ClicarSeDisponivel(BtCancelarFiltro);
            else if (k == Qt::Key_L)
                ClicarSeDisponivel(BtLimparCampo);
            else if (k == Qt::Key_P)
                ClicarSeDisponivel(BtImprime);
            else if (k == Qt::Key_W)
                ClicarSeDisponivel(BtPreviewFiltro);
            return k == Qt::Key_C || k == Qt::Key_L || k == Qt::Key_P || k == Qt::Key_W;
        }
        // Built on each call because the buttons are members of this screen. A listed letter is
        // used up even if its button is hidden or disabled; an unlisted one falls through to the
        // rules below.
        const std::pair<int, QPushButton*> atalhos[] = {
            {Qt::Key_B, BtBoleto},  {Qt::Key_C, BtConciliado}, {Qt::Key_E, BtExcluir},
            {Qt::Key_K, BtParlenk}, {Qt::Key_L, BtCancelar},   {Qt::Key_M, BtComissao},
            {Qt::Key_N, BtClonar},  {Qt::Key_P, BtPreview},    {Qt::Key_R, BtRealizado},
            {Qt::Key_S, BtGravar},  {Qt::Key_U, BtDistribuir}, {Qt::Key_V, BtVinculado},
            {Qt::Key_X, BtBaixa},   {Qt::Key_Z, BtRefresh},
        };
        for (const auto& [tecla, botao] : atalhos)
            if (k == tecla) {
                ClicarSeDisponivel(botao);
                return true;
            }
    }
    // F1 works with Shift or Ctrl held as well, but with Alt it is left to the control.
    if (k == Qt::Key_F1 && !(m & Qt::AltModifier)) {
        FinanceiroAbrirAjuda({});
        return true;
    }
    if (k == Qt::Key_Insert) {
        // A new work row while the distribution panel is open, never a new entry under it.
        if (distribuicaoAberta) {
            BtIncluirDistribuirClick();
            // The cursor goes to the second column of the current work row. The model is tested
            // again because the grid may be showing the other one, whose rows have no such
            // position to go to.
            if (DbgDistribuir->model() == static_cast<QAbstractItemModel*>(modeloDistr_) &&
                modeloDistr_->columnCount() > 1)
                DbgDistribuir->setCurrentIndex(modeloDistr_->index(qMax(0, modeloDistr_->currentRow()), 1));
            DbgDistribuir->setFocus();
        } else {
            IncluirClick();
        }
        return true;
    }
    if (k == Qt::Key_Delete && (onde == EdPrincipal || onde == EdSecundario)) {
        // An index of -1 leaves the combo with no choice, something that cannot be reached by
        // picking from its list.
        static_cast<QComboBox*>(onde)->setCurrentIndex(-1);
        return true;
    }
    if (k >= Qt::Key_F3 && k <= Qt::Key_F6 && onde == DbgRecPag)
        return pesquisar(k);
    if (k == Qt::Key_Escape) {
        const bool painelAberto =
            (PnDistribuir && PnDistribuir->isVisible()) || (Pndiferenca && Pndiferenca->isVisible()) ||
            (PnClonar && PnClonar->isVisible()) || (PnImprimir && PnImprimir->isVisible());
        // Esc works in steps: an open panel or an entry being edited goes to SaidaObjetos, and the
        // screen is left only when no panel is open and nothing is being edited. An inactive set
        // counts as nothing being edited.
        if (filtroAberto || painelAberto)
            SaidaObjetos();
        else if (arq_->RecPag.state() == Dataset::State::Browse || !arq_->RecPag.active())
            SairClick();
        else
            SaidaObjetos();
        return true;
    }
    // Enter in the due date confirms the difference panel instead of moving on; the general rule
    // below would merely shift the focus.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && onde == DfDataVencimento) {
        SigaDiferencaClick();
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // In the grid Enter walks to the right. On the last column this test fails and the chain
        // ends in focusNextChild(), so Enter then leaves the grid.
        if (onde == DbgRecPag && DbgRecPag->currentIndex().column() < DbgRecPag->model()->columnCount() - 1) {
            DbgRecPag->setCurrentIndex(DbgRecPag->model()->index(DbgRecPag->currentIndex().row(),
                                                                 DbgRecPag->currentIndex().column() + 1));
        } else if (onde == ELancamento || (onde == ECheque && !ELancamento->isEnabled())) {
            // The focus is still in the field when Enter arrives, so the document number is
            // written to the entry explicitly before the save.
            if (onde == ECheque)
                escreverDetalhe("numerodocumento", ECheque->text());
            GravarClick();
            if (DbgRecPag->model()->columnCount() > 1)
                DbgRecPag->setCurrentIndex(
                    DbgRecPag->model()->index(qMax(0, DbgRecPag->currentIndex().row()), 1));
            DbgRecPag->setFocus();
        } else if (onde != EHistorico) {
            focusNextChild();
        } else {
            // The history memo keeps Enter for its own line breaks. With the incremental setting
            // in force the key does not get this far, as historicoIncremental has already taken
            // it.
            return false;
        }
        return true;
    }
    // Tab leaves the grid from its last column; in the other columns the grid handles it itself.
    if (k == Qt::Key_Tab && onde == DbgRecPag &&
        DbgRecPag->currentIndex().column() == DbgRecPag->model()->columnCount() - 1) {
        focusNextChild();
        return true;
    }
    return false;
}

// Opens the registration table behind one of the detail area's four labels, then refreshes the
// list. A label that is not in the table does nothing.
void TCprContas::abrirTabelaDoRotulo(QLabel* rotulo)
{
    struct Tabela
    {
        QLabel* rotulo;
        const char* tabela;
        const char* direito;
    };
    // Each label goes with the table to open and the name of the access right passed along with
    // it. The array is not static because it holds this screen's own labels.
    const Tabela tabelas[] = {{LbCustoPrincipal, "CentroResultados", "cprvercprincipal"},
                              {LbCustoSecundario, "ccustos", "cprvercsecundario"},
                              {LbForma, "FormaPag", "formapagamentover"},
                              {LbDeposito, "Conta", "cprverconta"}};
    for (const Tabela& t : tabelas) {
        if (t.rotulo != rotulo)
            continue;
        FinanceiroAbrirCadastroTabela(QString::fromLatin1(t.tabela), QString::fromLatin1(t.direito),
                                      DbgRecPag);
        // The list reads the table's new codes; an entry being typed keeps what was typed.
        if (arq_->RecPag.state() == Dataset::State::Browse)
            recarregarEm(lancamento::Texto(arq_->RecPag, "recno"));
        return;
    }
}

// Entry point for the events of the watched controls; true stops an event, false lets it go on.
// The distribution grid is handled first and returns on its own, then the listings combo, then the
// rules common to the rest. Rules that refuse throw SilentAbort after telling the user, and it is
// caught around them because Qt does not support exceptions leaving an event handler.
bool TCprContas::eventFilter(QObject* objeto, QEvent* evento)
{
    // The work grid's own keys; the others reach the screen's rules as the grid passes them on.
    if (objeto == DbgDistribuir) {
        // Null for anything but a key press, which is why the tests below begin with `tecla`.
        const auto* tecla = evento->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(evento) : nullptr;
        if (tecla && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            DbgDistribuir->model() == static_cast<QAbstractItemModel*>(modeloDistr_)) {
            EnterDistribuir();
            return true;
        }
        // A text typed into a custody row is refused: the row keeps its values.
        if (tecla && DbgDistribuir->model() == static_cast<QAbstractItemModel*>(modeloCustodia_) &&
            !tecla->text().isEmpty() && tecla->text().front().isPrint()) {
            arq_->CustodiaOnly();
            return true;
        }
        // Tab from the last column shown leaves the grid for the panel's next control instead of
        // wrapping to the next row.
        if (tecla && tecla->key() == Qt::Key_Tab && tecla->modifiers() == Qt::NoModifier &&
            DbgDistribuir->model() && DbgDistribuir->currentIndex().isValid()) {
            // Hidden columns at the end are skipped: with 6 columns and the last two hidden,
            // `ultima` falls from 5 to 3, and Tab in column 3 leaves the grid.
            int ultima = DbgDistribuir->model()->columnCount() - 1;
            while (ultima > 0 && DbgDistribuir->isColumnHidden(ultima))
                --ultima;
            if (DbgDistribuir->currentIndex().column() == ultima) {
                focusNextChild();
                return true;
            }
        }
        if (tecla && tecla->key() >= Qt::Key_F3 && tecla->key() <= Qt::Key_F6) {
            try {
                if (pesquisarDistribuicao(tecla->key()))
                    return true;
            } catch (const SilentAbort&) {
                // A search broken off by a refusal still uses up its key, so the grid does not act
                // on it afterwards.
                return true;
            }
        }
        return QWidget::eventFilter(objeto, evento);
    }
    // The listings list: Enter runs the chosen listing, Esc leaves the print panel alone (an open
    // filter panel stays).
    if (objeto == CbTipoListagem && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        // The catch sits before the final test, so Enter and Esc are used up even when the listing
        // was refused; otherwise they would reach teclaAbaixo and act a second time. Other keys go
        // on to the common rules.
        try {
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                imprimirClick();
            else if (k == Qt::Key_Escape)
                BtSaidaImprimirClick();
        } catch (const SilentAbort&) {
            // A listing refused after telling the user.
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape)
            return true;
    }
    auto* w = qobject_cast<QWidget*>(objeto);
    try {
        switch (evento->type()) {
        case QEvent::ContextMenu: {
            // The right button opens the help at the topic named after the control under it.
            QWidget* controle = w;
            // An event sent to the screen itself says nothing about the control, so the child
            // under the pointer is looked up; over bare background this gives null and no help
            // opens here.
            if (objeto == this)
                controle = childAt(static_cast<QContextMenuEvent*>(evento)->pos());
            // Inner parts of a control often have no name, so the search climbs to the nearest
            // named parent. Reaching the screen itself means there is no topic, and the event
            // takes its normal course.
            while (controle && controle != this && controle->objectName().isEmpty())
                controle = controle->parentWidget();
            if (controle && controle != this) {
                FinanceiroAbrirAjuda(controle->objectName());
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            // Only the left button on these four labels counts; the right one is left for the
            // help.
            if (auto* rotulo = qobject_cast<QLabel*>(objeto);
                rotulo && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton &&
                (rotulo == LbCustoPrincipal || rotulo == LbCustoSecundario || rotulo == LbForma ||
                 rotulo == LbDeposito)) {
                abrirTabelaDoRotulo(rotulo);
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            // The press opened the table already: the second click opens nothing twice.
            if (objeto == LbCustoPrincipal || objeto == LbCustoSecundario || objeto == LbForma ||
                objeto == LbDeposito)
                return true;
            break;
        case QEvent::KeyPress:
            if (w && teclaAbaixo(w, static_cast<QKeyEvent*>(evento)))
                return true;
            // Reached when no rule took the key. The event still goes on to the control after
            // this.
            StatusTeclado(Status);
            break;
        case QEvent::FocusIn:
            // isAncestorOf also covers fields nested deeper in the footer. The two difference
            // fields are named one by one because they have lists to open as well; the list grid
            // keeps its colours.
            if (w && w != this && w != DbgRecPag &&
                (PnRodape->isAncestorOf(w) || w == DfPrincipal || w == DfSecundario))
                corEntrada(w);
            break;
        case QEvent::FocusOut:
            // Undoes corEntrada, but for a wider set: controls that were never coloured simply
            // receive the window's palette again.
            if (w && w != this && w != DbgRecPag) {
                // A field that takes no typing goes back to silver, the others to the window's colour.
                if (auto* linha = qobject_cast<QLineEdit*>(w); linha && linha->isReadOnly())
                    pintarSomenteLeitura(linha);
                else
                    w->setPalette(palette());
                // A filter date is checked as it is left, once its day is typed.
                if (auto* data = qobject_cast<QLineEdit*>(w);
                    data &&
                    (data == InicioAtualizado || data == FimAtualizado || data == InicioPrevisto ||
                     data == FimPrevisto || data == InicioRealizado || data == FimRealizado ||
                     data == InicioEmissao || data == FimEmissao) &&
                    TextoParaInteiro(data->text().left(2)) > 0) {
                    try {
                        ValidarDataEdit(data->text(), "a Data", data);
                    } catch (const SilentAbort&) {
                        // Told and refocused; the field keeps what was typed.
                    }
                }
                // The memo's text goes to the entry as the focus leaves it. While the detail area
                // is being loaded the text on show comes from the entry, and writing it back is
                // held off.
                if (w == EHistorico && !carregandoDetalhe_) {
                    Dataset& ds = arq_->RecPag;
                    if (ds.active() && !(ds.isEmpty() && ds.state() == Dataset::State::Browse) &&
                        lancamento::Historico(ds) != EHistorico->toPlainText()) {
                        if (ds.state() == Dataset::State::Browse)
                            ds.edit();
                        lancamento::DefinirHistorico(ds, EHistorico->toPlainText());
                    }
                }
            }
            break;
        default:
            break;
        }
    } catch (const SilentAbort&) {
        // A rule refused after telling the user.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
