// The documents screen's keyboard and its links to other modules: the button shortcuts of the
// form, Ctrl+Delete refused in the grids, and the buttons that open the customer's account, the
// prospect, the supplier and product registries, the organizer and the calculator.

#include "documents/ui/estoque_saida.h"
#include "documents/ui/frete_documento.h"
#include "documents/ui/impressao_movimento.h"

#include "core/business/ganchos_negocio.h"
#include "core/db/query_routines.h"
#include "core/files/file_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/form_routines.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QTableView>

namespace {

// The button the key combination presses, when it is usable.
struct AtalhoBotao
{
    Qt::KeyboardModifiers modificador;
    int tecla;
    const char* botao;
    bool visivelBasta; // "Clonar" counts when shown; the others when enabled
};
const AtalhoBotao AtalhosBotoes[] = {
    {Qt::AltModifier, Qt::Key_N, "BtClonar", true},      {Qt::AltModifier, Qt::Key_P, "BtComoPagar", false},
    {Qt::AltModifier, Qt::Key_C, "BtConverter", false},  {Qt::AltModifier, Qt::Key_S, "BtGravar", false},
    {Qt::AltModifier, Qt::Key_W, "PreviewGeral", false}, {Qt::AltModifier, Qt::Key_E, "BtExcluir", false},
    {Qt::AltModifier, Qt::Key_L, "BtCancelar", false},   {Qt::NoModifier, Qt::Key_Insert, "BtIncluir", false},
};

// Whether the grid's current cell holds a number with decimals.
bool ColunaDecimal(QTableView* grade)
{
    const Field* campo = CampoAtualDaGrade(grade);
    return campo && campo->type() == FieldType::Float;
}

} // namespace

QString CondicaoLoteF3(const QString& codigo, const QString& empresa, const QString& tipoNome,
                       const QDate& hoje)
{
    QString condicao = "where Codigo=" + ColocarAspas(codigo) + " and Empresa=" + ColocarAspas(empresa);
    // Only a purchase may take a batch already out of date.
    if (tipoNome != "Compra")
        condicao += " and validade>=" + ColocarAspas(hoje.toString("yyyy-MM-dd"));
    return condicao;
}

void TEstoqueSaida::MontarBotoesLigacoes(QHBoxLayout* barra)
{
    const BotaoAcao botoes[] = {
        {"BtEtiqueta", "Etiqueta", "Geração de Etiquetas", &TEstoqueSaida::BtEtiquetaClick},
        {"BTMenuCliente", "Cliente", "Vida do Cliente", &TEstoqueSaida::BtMenuClienteClick},
        {"BtClientePotencial", "Potencial", "Cliente Potencial", &TEstoqueSaida::BtClientePotencialClick},
        {"BtFornecedor", "Fornec", "Ver fornecedor", &TEstoqueSaida::BtFornecedorClick},
        {"BtParlenk", "Parlenk", "Acesso a Ocorrências do Parlenk", &TEstoqueSaida::ParlenkClick},
        {"BtMenuEstoque", "Estoque", "Estoque de Produtos", &TEstoqueSaida::BtMenuEstoqueClick},
        {"BtCalcular", "Cálculo", "Calculadora", &TEstoqueSaida::CalcularClick},
        {"VerProdutos", "Produto", "Pesquisar produtos e serviços", &TEstoqueSaida::VerProdutosClick},
    };
    AdicionarBotoes(barra, botoes);
}

bool TEstoqueSaida::AtalhoDawn(QObject* alvo, QKeyEvent* tecla)
{
    // Records are never deleted from the grids with Ctrl+Delete.
    if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
        return true;
    // F1: the help menu of the control under the mouse (or of the one typed in).
    if (tecla->key() == Qt::Key_F1) {
        QWidget* controle = QApplication::widgetAt(QCursor::pos());
        if (!controle || controle->window() != this)
            controle = qobject_cast<QWidget*>(alvo);
        MenuAjudaControle(controle, this, Qt::RightButton, "help_nivaro_operacional");
    }
    StatusTeclado(BarraStatus);
    for (const AtalhoBotao& a : AtalhosBotoes) {
        if (tecla->key() != a.tecla || (tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) !=
                                           (a.modificador & (Qt::AltModifier | Qt::ControlModifier)))
            continue;
        auto* botao = findChild<QPushButton*>(a.botao);
        if (botao && (a.visivelBasta ? botao->isVisible() : botao->isEnabled()))
            botao->click();
        return true; // the key is swallowed whether or not its button could act
    }
    if (tecla->key() == Qt::Key_Up && SetaAcima(alvo))
        return true;
    Dataset& itens = arq().Detalhe();
    // A grid that may not be changed only browses: no lookup, no post, no jump.
    if ((alvo == DbgVendaDetalhe && (itens.readOnly || arq().form.historico)) ||
        (alvo == DbgVenda && (arq().Venda.readOnly || arq().form.historico)))
        return false;
    // No second blank row: Down on an item still being typed stays on it.
    if (alvo == DbgVendaDetalhe && tecla->key() == Qt::Key_Down && itens.state() == Dataset::State::Insert)
        return true;
    // Any key on the list's total posts the document and goes on to its items.
    if (alvo == DbgVenda && tecla->key() != Qt::Key_F3 && tecla->key() != Qt::Key_F4 &&
        ColunaAtualDaGrade(DbgVenda) == "total") {
        if (arq().Venda.state() != Dataset::State::Browse)
            arq().Venda.post();
        DbgVendaDetalhe->setFocus();
        return true;
    }
    // Tab in the receivables band goes back to the list.
    if (alvo == DbgRecPag && tecla->key() == Qt::Key_Tab) {
        DbgVenda->setFocus();
        return true;
    }
    try {
        if (tecla->key() == Qt::Key_F4 && alvo == DbgVenda)
            return F4Lista();
        if (tecla->key() == Qt::Key_F4 && alvo == DbgVendaDetalhe)
            return F4Itens();
        if (tecla->key() == Qt::Key_F3 && alvo == DbgVenda)
            return F3Lista();
        if (tecla->key() == Qt::Key_F3 && alvo == DbgVendaDetalhe)
            return F3Itens();
    } catch (const SilentAbort&) {
        return true; // a refusal already told the user
    }
    return false;
}

// Up while a document or an item is being inserted: in the grids both inserts go; elsewhere the
// form's cancel.
bool TEstoqueSaida::SetaAcima(QObject* alvo)
{
    Dataset& v = arq().Venda;
    Dataset& itens = arq().Detalhe();
    if (v.state() != Dataset::State::Insert && itens.state() != Dataset::State::Insert)
        return false;
    if (alvo == DbgVenda || alvo == DbgVendaDetalhe) {
        if (itens.state() == Dataset::State::Insert)
            itens.cancel();
        if (v.state() == Dataset::State::Insert)
            v.cancel();
        return true;
    }
    BtCancelarClick();
    return true;
}

// Enter: along the list's columns and on to the items; along the item's columns and on to a new
// item; from the total discount back to the list; elsewhere to the next control.
bool TEstoqueSaida::EnterGrade(QObject* alvo)
{
    if (alvo == DbgVenda) {
        const QString coluna = ColunaAtualDaGrade(DbgVenda);
        const int ultima = DbgVenda->model()->columnCount() - 1;
        if (coluna == "emissao" || coluna == "numero" || coluna == "maquina" || coluna == "operador") {
            arq().form.selecionarColunaCabecalho("cliente");
        } else if (DbgVenda->currentIndex().isValid() && DbgVenda->currentIndex().column() < ultima - 1) {
            MoverColuna(DbgVenda, 1);
        } else {
            if (arq().Venda.state() != Dataset::State::Browse)
                arq().Venda.post();
            DbgVendaDetalhe->setFocus();
            if (DbgVendaDetalhe->model()->rowCount() > 0)
                DbgVendaDetalhe->setCurrentIndex(
                    DbgVendaDetalhe->model()->index(std::max(DbgVendaDetalhe->currentIndex().row(), 0), 0));
        }
        return true;
    }
    if (alvo == DbgVendaDetalhe) {
        Dataset& itens = arq().Detalhe();
        const QString coluna = ColunaAtualDaGrade(DbgVendaDetalhe);
        if (coluna == "descricao" && itens.active() && !itens.isEmpty() &&
            itens.fieldByName("descricao").asString().trimmed().isEmpty()) {
            itens.cancel();
            // On to the freight when the type shows it, else to the totals.
            if (DbFrete->isVisibleTo(this))
                DbFrete->setFocus();
            else
                DbDescontoTotal->setFocus();
            return true;
        }
        const int ultima = DbgVendaDetalhe->model()->columnCount() - 1;
        if (DbgVendaDetalhe->currentIndex().isValid() && DbgVendaDetalhe->currentIndex().column() < ultima) {
            MoverColuna(DbgVendaDetalhe, 1);
            return true;
        }
        // On the last column: the next item, on a purchase or a document not yet paid, or for
        // whoever may change a paid sale.
        if (itens.state() != Dataset::State::Browse)
            itens.post();
        if (arq().form.tipoNome == "Compra" || arq().RecPag.isEmpty() ||
            TemDireito("VendaMudaVendaPaga", false)) {
            arq().form.gradeItensAtiva = true;
            itens.append();
            if (DbgVendaDetalhe->currentIndex().isValid())
                DbgVendaDetalhe->setCurrentIndex(DbgVendaDetalhe->currentIndex().siblingAtColumn(0));
        }
        return true;
    }
    if (alvo == DbDescontoTotal) {
        DbgVenda->setFocus();
        return true;
    }
    if (qobject_cast<QWidget*>(alvo)) {
        focusNextChild();
        return true;
    }
    return false;
}

void TEstoqueSaida::ApagaPanel()
{
    PnFiltro->hide();
    PnFrete->hide();
}

// "Esc" of the filter panel.
void TEstoqueSaida::SaidaObjetosClick()
{
    DevolverBotoesDoFiltro();
    if (auto* painel = findChild<QWidget*>("PnImprimir"))
        painel->hide();
    PnFiltro->hide();
    if (DbgVenda->currentIndex().isValid())
        DbgVenda->setCurrentIndex(DbgVenda->currentIndex().siblingAtColumn(0));
}

// A left press on the filter panel or on the freight panel's title picks the panel up; while the
// mouse moves an outline shows where it goes; on release it moves by what the mouse travelled.
bool TEstoqueSaida::ArrastarPainel(QObject* alvo, QEvent* evento)
{
    QWidget* painel = alvo == PnFiltro                                    ? PnFiltro
                      : (alvo == PnFrete->findChild<QWidget*>("Label42")) ? static_cast<QWidget*>(PnFrete)
                                                                          : nullptr;
    if (!painel)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        painelArrastado_ = painel;
        inicioArrasto_ = mouse->globalPosition().toPoint();
        if (!contornoArrasto_)
            contornoArrasto_ = new QRubberBand(QRubberBand::Rectangle, this);
        contornoArrasto_->setGeometry(painel->geometry());
        contornoArrasto_->show();
        return true;
    case QEvent::MouseMove:
        if (painelArrastado_ != painel)
            return false;
        contornoArrasto_->setGeometry(
            painel->geometry().translated(mouse->globalPosition().toPoint() - inicioArrasto_));
        return true;
    case QEvent::MouseButtonRelease: {
        if (painelArrastado_ != painel || mouse->button() != Qt::LeftButton)
            return false;
        painelArrastado_ = nullptr;
        contornoArrasto_->hide();
        const QPoint destino = painel->pos() + (mouse->globalPosition().toPoint() - inicioArrasto_);
        // A panel laid out with the screen floats once moved: the layout no longer places it.
        if (QLayout* disposicao = painel->parentWidget() ? painel->parentWidget()->layout() : nullptr)
            disposicao->removeWidget(painel);
        painel->move(destino);
        painel->raise();
        return true;
    }
    default:
        return false;
    }
}

void TEstoqueSaida::BtMenuClienteClick()
{
    Dataset& v = arq().Venda;
    const QString cliente = v.active() && !v.isEmpty() ? v.fieldByName("cliente").asString() : QString();
    const QString empresa = v.active() && !v.isEmpty() ? v.fieldByName("empresa").asString() : QString();
    showMinimized();
    // The account is opened from a document ("movimento", customers); a test document's on the
    // prospects.
    if (ClienteInstalado()) {
        const bool teste = arq().TipoAtual == "W";
        ClienteInstalado()(cliente, empresa, teste ? "teste" : "movimento", teste ? "P" : "C");
    } else {
        GanchosNegocio::atual().VidaMostrar(cliente, empresa);
    }
    showMaximized();
}

// The prospect registry on the document's customer, while this form waits hidden.
void TEstoqueSaida::BtClientePotencialClick()
{
    Dataset& v = arq().Venda;
    PedidoDocumento pedido;
    pedido.registro = v.active() && !v.isEmpty() ? v.fieldByName("cliente").asString() : QString();
    pedido.formulario = this;
    hide();
    const bool aberto = AbrirDocumentoRegistrado("ClientePotencial", pedido);
    show();
    if (!aberto)
        FuncaoIndisponivel("TClientePotencial.EditarCliente");
}

void TEstoqueSaida::BtFornecedorClick()
{
    AbrirJanela("TCadastroFornecedor", "Cadastro de fornecedores");
}

// The organizer is handed the document's tag with its customer; the form waits minimised.
void TEstoqueSaida::ParlenkClick()
{
    Dataset& v = arq().Venda;
    if (!v.active() || v.isEmpty())
        return;
    showMinimized();
    NotificarDocumento("Est=" + v.fieldByName("Numero").asString() + "[" + v.fieldByName("recno").asString() +
                           "]",
                       v.fieldByName("cliente").asString());
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Organizador");
    // The organizer brings this screen back when it goes. The screen is handed to that window
    // alone: the report previews' "bring back" is left as it was, so a preview closed later by
    // another screen does not bring this one up.
    QWidget* organizador = nullptr;
    for (QWidget* w : FormulariosAbertos())
        if (w->objectName() == "ParlenkOrganizerGestaoAtividade" && w->isVisible())
            organizador = w;
    if (!organizador) {
        // No organizer opened: nothing else would bring the screen back.
        showMaximized();
        return;
    }
    connect(organizador, &QObject::destroyed, this, [this] { FormAberto(this, wsMaximized, 1); });
}

void TEstoqueSaida::BtMenuEstoqueClick()
{
    // From the items grid the registry opens on the item's product, a purchase's on its price
    // formation.
    PedidoDocumento pedido;
    Dataset& itens = arq_->Detalhe();
    if (grade_ == 2 && itens.active() && !itens.isEmpty() && itens.findField("codigo")) {
        pedido.registro = itens.fieldByName("codigo").asString();
        pedido.empresa = itens.findField("empresa") ? itens.fieldByName("empresa").asString()
                                                    : TextoCampo(arq_->Venda, "empresa");
        if (arq_->form.tipoNome == "Compra")
            pedido.pagina = "PgCalcularPreco";
    }
    if (!AbrirDocumentoRegistrado("TEstoqueCadastro.Item", pedido))
        AbrirJanela("TEstoqueCadastro", "Cadastro de produtos");
    DbgVenda->setFocus();
}

void TEstoqueSaida::CalcularClick()
{
    AbrirCalculadora("N");
}

// Typing: the decimal point of the money edits, Esc and Enter, the filter panel's fields.
bool TEstoqueSaida::AtalhoPress(QObject* alvo, QKeyEvent* tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (alvo == SerialCompra) {
        Ck10->setChecked(false);
        if (!enter)
            return false;
    }
    if ((alvo == FuncionarioFiltro || alvo == EmpresaFiltro) && tecla->text() == "&") {
        static_cast<QComboBox*>(alvo)->setCurrentIndex(0);
        return true;
    }
    // Enter while the print panel is open confirms it, as its "Siga" does.
    if (enter && Impressao && Impressao->isVisibleTo(this)) {
        try {
            Impressao->SigaImprimirClick(false);
        } catch (const SilentAbort&) {
            // refused and told
        }
        return true;
    }
    if (tecla->key() == Qt::Key_Escape && PnFiltro->isVisible()) {
        SaidaObjetosClick();
        return true;
    }
    if (tecla->text() == "." && (alvo == DbDescontoTotal || alvo == EdDescontoPercentual)) {
        static_cast<QLineEdit*>(alvo)->insert(",");
        return true;
    }
    if ((alvo == DbgVenda || alvo == DbgVendaDetalhe) && (tecla->text() == "," || tecla->text() == ".")) {
        // The item number column takes a point; the other columns of numbers with decimals a
        // comma; text and whole numbers keep what was typed.
        auto* grade = static_cast<QTableView*>(alvo);
        const QString titulo =
            grade->currentIndex().isValid()
                ? grade->model()->headerData(grade->currentIndex().column(), Qt::Horizontal).toString()
                : QString();
        QString trocado;
        if (alvo == DbgVendaDetalhe && titulo == QString::fromUtf8("Ítem"))
            trocado = ".";
        else if (tecla->text() == "." && ColunaDecimal(grade))
            trocado = ",";
        if (!trocado.isEmpty() && tecla->text() != trocado) {
            QKeyEvent novo(QEvent::KeyPress, trocado == "." ? Qt::Key_Period : Qt::Key_Comma,
                           tecla->modifiers(), trocado);
            QCoreApplication::sendEvent(alvo, &novo);
            return true;
        }
        return false;
    }
    if (tecla->key() == Qt::Key_Escape) {
        if ((alvo == DbgVenda && arq().Venda.state() == Dataset::State::Browse) ||
            (alvo == DbgVendaDetalhe && arq().Detalhe().state() == Dataset::State::Browse)) {
            SairClick();
            return true;
        }
        return true;
    }
    if (enter && alvo == DbChaveAcesso) {
        DbChaveAcessoExit();
        DbgVendaDetalhe->setFocus();
        return true;
    }
    if (enter && (alvo == DbgVenda || alvo == DbgVendaDetalhe || alvo == DbDescontoTotal ||
                  alvo == EdDescontoPercentual)) {
        try {
            return EnterGrade(alvo);
        } catch (const SilentAbort&) {
            return true;
        }
    }
    // Enter in a field of the filter or freight panel, or in a header amount of the totals bar,
    // goes on to the next one, as Tab does.
    if (enter && alvo->isWidgetType() &&
        (alvo == DbIcmsFrete || alvo == DbAcrescimo || alvo == DbImportacao ||
         PnFiltro->isAncestorOf(static_cast<QWidget*>(alvo)) ||
         PnFrete->isAncestorOf(static_cast<QWidget*>(alvo)))) {
        focusNextChild();
        return true;
    }
    return false;
}
