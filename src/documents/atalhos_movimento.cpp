// The documents screen's keyboard and its links to other modules: the button shortcuts of the
// form, Ctrl+Delete refused in the grids, and the buttons that open the customer's account, the
// prospect, the supplier and product registries, the organizer and the calculator.

#include "documents/estoque_saida.h"

#include "core/business/ganchos_negocio.h"
#include "core/files/file_routines.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/tools/calculadora.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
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

// The column of the grid's current cell, as the dataset names it.
QString ColunaAtual(QTableView* grade, Dataset& dados)
{
    const auto* modelo = qobject_cast<const DatasetModel*>(grade->model());
    const int campo =
        modelo && grade->currentIndex().isValid() ? modelo->fieldIndex(grade->currentIndex().column()) : -1;
    return campo >= 0 && dados.active() ? dados.field(campo).name().toLower() : QString();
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
    const struct
    {
        const char* nome;
        const char* texto;
        const char* dica;
        void (TEstoqueSaida::*acao)();
    } botoes[] = {
        {"BtEtiqueta", "Etiqueta", "Geração de Etiquetas", &TEstoqueSaida::BtEtiquetaClick},
        {"BTMenuCliente", "Cliente", "Vida do Cliente", &TEstoqueSaida::BtMenuClienteClick},
        {"BtClientePotencial", "Potencial", "Cliente Potencial", &TEstoqueSaida::BtClientePotencialClick},
        {"BtFornecedor", "Fornec", "Ver fornecedor", &TEstoqueSaida::BtFornecedorClick},
        {"BtParlenk", "Parlenk", "Acesso a Ocorrências do Parlenk", &TEstoqueSaida::ParlenkClick},
        {"BtMenuEstoque", "Estoque", "Estoque de Produtos", &TEstoqueSaida::BtMenuEstoqueClick},
        {"BtCalcular", "Cálculo", "Calculadora", &TEstoqueSaida::CalcularClick},
    };
    for (const auto& b : botoes) {
        QPushButton* botao = Botao(b.nome, QString::fromUtf8(b.texto), QString::fromUtf8(b.dica));
        connect(botao, &QPushButton::clicked, this, [this, acao = b.acao] { (this->*acao)(); });
        barra->addWidget(botao);
    }
}

bool TEstoqueSaida::AtalhoDawn(QObject* alvo, QKeyEvent* tecla)
{
    // Records are never deleted from the grids with Ctrl+Delete.
    if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
        return true;
    for (const AtalhoBotao& a : AtalhosBotoes) {
        if (tecla->key() != a.tecla || (tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) !=
                                           (a.modificador & (Qt::AltModifier | Qt::ControlModifier)))
            continue;
        auto* botao = findChild<QPushButton*>(a.botao);
        if (botao && (a.visivelBasta ? botao->isVisible() : botao->isEnabled()))
            botao->click();
        return true; // the key is swallowed whether or not its button could act
    }
    if (tecla->key() == Qt::Key_F3 && alvo == DbgVendaDetalhe && F3Itens())
        return true;
    // Tab in the receivables band goes back to the list.
    if (alvo == DbgRecPag && tecla->key() == Qt::Key_Tab) {
        DbgVenda->setFocus();
        return true;
    }
    return false;
}

void TEstoqueSaida::BtMenuClienteClick()
{
    Dataset& v = arq().Venda;
    const QString cliente = v.active() && !v.isEmpty() ? v.fieldByName("cliente").asString() : QString();
    const QString empresa = v.active() && !v.isEmpty() ? v.fieldByName("empresa").asString() : QString();
    showMinimized();
    GanchosNegocio::atual().VidaMostrar(cliente, empresa);
    showMaximized();
}

void TEstoqueSaida::BtClientePotencialClick()
{
    hide();
    AbrirJanela("TClientePotencial.EditarCliente", "Cliente potencial");
    show();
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
}

void TEstoqueSaida::BtMenuEstoqueClick()
{
    AbrirJanela("TEstoqueCadastro", "Cadastro de produtos");
    DbgVenda->setFocus();
}

void TEstoqueSaida::CalcularClick()
{
    AbrirCalculadora("N");
}

// F3 on the items grid: the batches of the item's product (on a sale only those not yet out of
// date) written into the item's batch.
bool TEstoqueSaida::F3Itens()
{
    Dataset& itens = arq().Detalhe();
    if (ColunaAtual(DbgVendaDetalhe, itens) != "lote" || itens.isEmpty())
        return false;
    if (itens.state() == Dataset::State::Browse)
        itens.edit();
    const QString empresa =
        PrimeiroNaoVazio(itens.fieldByName("empresa").asString(),
                         arq().Venda.active() ? arq().Venda.fieldByName("empresa").asString() : QString());
    try {
        AbrirAjudaF3("Validade", "rede", "Lote", "Saldo", "Validade", "Lote de Validade", 120, 80, 80, 350,
                     CampoAlvo{&itens, "lote"}, "Lote",
                     CondicaoLoteF3(itens.fieldByName("codigo").asString(), empresa, CbTipo->currentText(),
                                    QDate::currentDate()),
                     DbgVendaDetalhe, {}, true, {}, {});
    } catch (const SilentAbort&) {
    }
    return true;
}

// Typing in the totals: "." becomes "," in the money edits.
bool TEstoqueSaida::AtalhoPress(QObject* alvo, QKeyEvent* tecla)
{
    if (tecla->text() != "." || (alvo != DbDescontoTotal && alvo != EdDescontoPercentual))
        return false;
    static_cast<QLineEdit*>(alvo)->insert(",");
    return true;
}
