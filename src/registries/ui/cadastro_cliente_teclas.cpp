#include "registries/ui/cadastro_cliente.h"

#include "registries/ui/cores_grade.h"
#include "registries/ui/pagina_animal.h"

#include "core/files/ajuda.h"
#include "core/session/globais.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// The address page's boxes and their columns' widths: a key past the width moves on instead.
struct TamanhoEndereco
{
    const char* coluna;
    int tamanho;
};
constexpr TamanhoEndereco TamanhosEndereco[] = {
    {"endereco", 50}, {"bairro", 30}, {"cidade", 30}, {"referencia", 50}};

bool Enter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

void TCadastroCliente::montarCoresGrade()
{
    // An inactive customer is red in every column, the "Id" column included; only the focused
    // cell stands out over it.
    DbgPrincipal->setItemDelegate(new CoresGrade(
        DbgPrincipal,
        [this](int linha) {
            Field* ativo = principal().active() ? principal().findField("ativo") : nullptr;
            return ativo && principal().rawAt(linha, ativo->index()).value_or(QString()).trimmed() == "N";
        },
        [this](int coluna) {
            return DbgPrincipal->nomeCampo(coluna).compare("id_cliente", Qt::CaseInsensitive) == 0;
        },
        OrdemCores::InativoSobreLeitura));
}

void TCadastroCliente::voltarGrade()
{
    if (DbgPrincipal->model() && DbgPrincipal->model()->rowCount() > 0) {
        const int linha = std::max(DbgPrincipal->currentIndex().row(), 0);
        DbgPrincipal->setCurrentIndex(DbgPrincipal->model()->index(linha, 0));
    }
    DbgPrincipal->setFocus();
}

void TCadastroCliente::focarCampo(const QString& pagina, const QString& coluna)
{
    mostrarPagina(pagina);
    if (QLineEdit* e = campo(coluna))
        e->setFocus();
}

void TCadastroCliente::marcarEnterProprio()
{
    // The boxes whose Enter leads to another page or back to the grid (TeclaCadastro): the
    // screens' own Enter-as-Tab would move to the next box before the window saw the key.
    for (QLineEdit* e : {campo("zona"), campo("tabelapreco"), campo("cepcomercial"), campo("email"),
                         campo("celularcob"), camposPorPagina_.value("PgTarvel/clientedesde")})
        if (e)
            e->setProperty("enterProprio", true);
}

bool TCadastroCliente::TeclaCadastro(QObject* objeto, QKeyEvent* tecla)
{
    const auto mods = tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    // A key no field took reaches the window itself: it belongs to the field with the focus.
    auto* widget = objeto == this ? focusWidget() : qobject_cast<QWidget*>(objeto);
    if (tecla->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        AbrirAjuda({}, {});
        return true;
    }
    if (mods == Qt::AltModifier && tecla->key() == Qt::Key_R) {
        RefreshClick();
        return true;
    }
    // Alt+S saves here even while the filter panel shows (the panel runs by Alt+F).
    if (mods == Qt::AltModifier && tecla->key() == Qt::Key_S) {
        if (BtGravar->isEnabled())
            GravarClick();
        return true;
    }
    if (mods == Qt::NoModifier && tecla->key() == Qt::Key_Escape) {
        // The panels' own Esc leaves them; anywhere else Esc closes the window, whatever the
        // state of the record.
        const bool painel = widget && (PnPesquisar->isAncestorOf(widget) || PnFiltro->isAncestorOf(widget) ||
                                       PnImprimir->isAncestorOf(widget) || PnListaEmail->isAncestorOf(widget));
        if (painel)
            return false;
        close();
        return true;
    }
    if (PgAnimal && objeto == PgAnimal->DbgPetAnimal && TeclaPet(tecla))
        return true;
    if (objeto == DbgContato && tecla->key() == Qt::Key_F3 && mods == Qt::NoModifier &&
        DbgContato->nomeCampo(DbgContato->currentIndex().column()).compare("setor", Qt::CaseInsensitive) ==
            0) {
        if (contat_->active() && !contat_->isEmpty())
            contat_->edit();
        // The chosen sector goes into the contact's field; a control given to the lookup would
        // take the text in its place, and a grid has none to take.
        AbrirAjudaF3("setor", "rede", "Descricao", {}, {}, "Setores", 250, 0, 0, 300,
                     CampoAlvo{contat_.get(), "setor"}, "Descricao", {}, nullptr, {}, true, {}, {});
        DbgContato->setFocus();
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(objeto);
    if (edit && !tecla->text().isEmpty() && tecla->text().at(0).isPrint() && !edit->hasSelectedText()) {
        for (const auto& t : TamanhosEndereco)
            if (campoNaPagina("Endereco", t.coluna) == edit && edit->text().size() >= t.tamanho) {
                focusNextChild();
                return true;
            }
    }
    if (!Enter(tecla))
        return false;
    // The search panel's fields: Enter walks from the trade name to the CNPJ, and the CNPJ runs
    // the search, so a clerk can fill any of the four before it starts.
    if (mods == Qt::NoModifier && (objeto == EdCliente || objeto == EdRazaoSocial || objeto == BcCpf)) {
        (objeto == EdCliente ? EdRazaoSocial : objeto == EdRazaoSocial ? BcCpf : BcCnpj)->setFocus();
        return true;
    }
    // The filter's fields go round: Enter on the last date goes back to the trade name.
    if (mods == Qt::NoModifier && objeto == filtro("DataFim")) {
        filtro("EdNomeCliente")->setFocus();
        return true;
    }
    if (mods == Qt::NoModifier && objeto == BcCnpj) {
        SigaPesquisarClick();
        return true;
    }
    if (objeto == CbVendedorExtra) {
        // Enter on a chosen salesperson adds him as the "+" beside it does; the focus stays.
        if (!CbVendedorExtra->currentText().trimmed().isEmpty())
            Incluir22Click();
        return true;
    }
    if (objeto == DbgPrincipal) {
        // At the last column Enter leads to the complementary data's type field.
        auto* m = DbgPrincipal->model();
        if (!m || m->rowCount() == 0 || DbgPrincipal->currentIndex().column() + 1 < m->columnCount())
            return false;
        // The food-service page, when shown, takes the place of the complementary data.
        if (QWidget* tarvel = pagina("PgTarvel"); tarvel && Pagina->isTabVisible(Pagina->indexOf(tarvel))) {
            Pagina->setCurrentWidget(tarvel);
            if (TipoClienteGourmet)
                TipoClienteGourmet->setFocus();
            return true;
        }
        focarCampo("Dados Complementares", "tipocli");
        return true;
    }
    if (!edit)
        return false;
    if (edit == camposPorPagina_.value("PgTarvel/clientedesde")) {
        if (principal().state() == Dataset::State::Edit || principal().state() == Dataset::State::Insert)
            GravarClick();
        voltarGrade();
        return true;
    }
    if (edit == campo("email") || edit == campo("celularcob")) {
        voltarGrade();
        return true;
    }
    if (edit == campo("zona")) {
        focarCampo("Endereço", "cep");
        return true;
    }
    if (edit == campo("tabelapreco")) {
        focarCampo("Análise de Crédito", "salariobruto");
        return true;
    }
    if (edit == campo("cepcomercial")) {
        mostrarPagina("Dados Complementares");
        if (principal().state() == Dataset::State::Edit || principal().state() == Dataset::State::Insert)
            GravarClick();
        voltarGrade();
        return true;
    }
    return false;
}

bool TCadastroCliente::TeclaF3(const QString& coluna)
{
    return F3AtividadeEmpresa(coluna);
}
