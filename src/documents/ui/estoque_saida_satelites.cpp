// The toolbar buttons that complete an item or a document with detail kept in other tables:
// grid quantities, kits, batches, serial numbers, glass cuts, delivery and the expedition.
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "documents/ui/estoque_saida.h"
#include "documents/ui/lanc_seriais.h"
#include "documents/expedicao_movimento.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

// Buttons enter the layout in table order, and the captions and hints are decoded as UTF-8, so
// accented text such as "Válido" must be stored in that encoding.
void TEstoqueSaida::AdicionarBotoes(QHBoxLayout* barra, std::span<const BotaoAcao> botoes)
{
    for (const auto& b : botoes) {
        QPushButton* botao = Botao(b.nome, QString::fromUtf8(b.texto), QString::fromUtf8(b.dica));
        // The handler pointer is copied into the lambda because `b` refers to the caller's table,
        // a local array that no longer exists when the button is clicked. With `this` as context,
        // Qt drops the connection when the screen is destroyed.
        connect(botao, &QPushButton::clicked, this, [this, acao = b.acao] { (this->*acao)(); });
        barra->addWidget(botao);
    }
}

void TEstoqueSaida::MontarBotoesSatelites(QHBoxLayout* barra)
{
    const BotaoAcao botoes[] = {
        {"BtGrade", "Grade", "Grade relacionada", &TEstoqueSaida::BtGradeClick},
        {"BtKit", "Kit", "Kit de Produtos", &TEstoqueSaida::BtKitClick},
        {"BtValidade", "Válido", "Validade de Produtos", &TEstoqueSaida::BtValidadeClick},
        {"BtSerie", "N Série", "Número de Série de Produtos Comprados", &TEstoqueSaida::BtSerieClick},
        {"BtVidro", "Vidro", "Lançar cortes de vidro, Marmore etc", &TEstoqueSaida::BtVidroClick},
        {"BtExpedicao", "Expedição", "Enviar para Expedição", &TEstoqueSaida::BtExpedicaoClick},
        {"BtEntrega", "Entrega", "Entrega e montagem", &TEstoqueSaida::BtEntregaClick},
    };
    AdicionarBotoes(barra, botoes);
}

namespace {

// Gives an empty string when the dataset is closed or has no such column, so callers can read
// optional columns without checking first. They cannot tell a missing column from an empty value.
QString CampoSatelite(Dataset& ds, const char* nome)
{
    return ds.active() && ds.findField(nome) ? ds.fieldByName(nome).asString() : QString();
}

// What the clerk typed in the document or its current item is saved before a satellite reads
// the stored document and the list is read again: the reading would drop it.
void GravarPendentes(TEstoqueArq& a)
{
    // Closed datasets and those already in Browse are skipped, so calling this with nothing
    // pending posts nothing. The item goes before the header.
    if (a.Detalhe().active() && a.Detalhe().state() != Dataset::State::Browse)
        a.Detalhe().post();
    if (a.Venda.active() && a.Venda.state() != Dataset::State::Browse)
        a.Venda.post();
}

} // namespace

void TEstoqueSaida::BtGradeClick()
{
    TEstoqueArq& a = *arq_;
    Dataset& itens = a.Detalhe();
    if (!itens.active() || itens.isEmpty()) {
        MostrarMensagem(NomeUsuario + " arquivo vazio !!!", "Atenção !!!", "ERRO");
        DbgVendaDetalhe->setFocus();
        return;
    }
    // A pending item is only saved: the grid opens on the next click.
    if (itens.state() == Dataset::State::Edit || itens.state() == Dataset::State::Insert) {
        itens.post();
        return;
    }
    const QString empresa = CampoSatelite(itens, "empresa"), numero = CampoSatelite(itens, "numero"),
                  codigo = CampoSatelite(itens, "codigo");
    // Only existence matters here, hence the limit of one row. The search is by company, document
    // number and product code, not by the item's recno, so two items with the same product in one
    // document both pass on the same grid rows.
    if (ConexaoRede()
            ->query("select recno from grademovimento where empresa=" + ColocarAspas(empresa) +
                    " and numero=" + ColocarAspas(numero) + " and codigo=" + ColocarAspas(codigo) +
                    " limit 1")
            .rows.empty()) {
        MostrarMensagem(NomeUsuario + " não existe movimentação de grade relacionado a esse registro !!!",
                        "Atenção !!!", "ERRO");
        DbgVendaDetalhe->setFocus();
        return;
    }
    // The installed routine is a `std::function`; while it is empty it tests false, and calling it
    // would throw, so it is tested before the call.
    if (!GradeInstalada()) {
        FuncaoIndisponivel("Grade do produto");
        return;
    }
    GradeInstalada()(CampoSatelite(itens, "recno"), codigo, empresa, numero, CampoSatelite(itens, "qtde"),
                     CampoSatelite(itens, "tipo"));
}

void TEstoqueSaida::BtKitClick()
{
    TEstoqueArq& a = *arq_;
    GravarPendentes(a);
    if (!KitInstalado()) {
        FuncaoIndisponivel("Kit de produtos");
    } else if (KitInstalado()(CampoSatelite(a.Venda, "empresa"), CampoSatelite(a.Venda, "Numero"), {},
                              CampoSatelite(a.Venda, "maquina"), CampoSatelite(a.Venda, "tipo"))) {
        // Runs only when the kit routine answers true. The totals are computed before the list is
        // read again, and the recno is taken before `refresh` so that `locate` can return to the
        // same document afterwards.
        a.TotalizaMovimento();
        const QString recno = CampoSatelite(a.Venda, "recno");
        a.Venda.refresh();
        a.Venda.locate({"recno"}, {recno}, false);
    }
    // The floating panels are put away whatever the kit did.
    SaidaObjetosClick();
}

void TEstoqueSaida::BtValidadeClick()
{
    TEstoqueArq& a = *arq_;
    if (!ValidadeInstalada()) {
        FuncaoIndisponivel("Lote e validade do item");
        return;
    }
    Dataset& itens = a.Detalhe();
    // The last argument is the text shown in the type box, not the document's `tipo` column. The
    // routine runs first; the column callback is tested only after an "LT" answer, and any other
    // answer just returns the focus to the items.
    if (ValidadeInstalada()(CampoSatelite(itens, "Codigo"), CampoSatelite(a.Venda, "empresa"),
                            CampoSatelite(itens, "Lote"), CbTipo->currentText()) == "LT" &&
        a.form.selecionarColuna)
        a.form.selecionarColuna("lote");
    DbgVendaDetalhe->setFocus();
}

void TEstoqueSaida::BtSerieClick()
{
    TEstoqueArq& a = *arq_;
    Dataset& itens = a.Detalhe();
    // A new item without a type of its own takes the document's.
    QString tipo = CampoSatelite(itens, "tipo");
    // The item's own type survives only while the item is being inserted and has one. In Browse or
    // Edit the header's type is used, even when the item's column is filled.
    if (itens.state() != Dataset::State::Insert || tipo.isEmpty())
        tipo = CampoSatelite(a.Venda, "tipo");
    ItemSeriais item;
    item.tabelaItens = a.TabelaDetalhe;
    item.numero = CampoSatelite(itens, "numero");
    // An item without a number yet falls back to the header's; the company below follows the same
    // rule.
    if (item.numero.isEmpty())
        item.numero = CampoSatelite(a.Venda, "Numero");
    item.maquina = CampoSatelite(a.Venda, "maquina");
    item.codigo = CampoSatelite(itens, "codigo");
    item.recnoItem = CampoSatelite(itens, "recno");
    item.descricao = CampoSatelite(itens, "descricao");
    item.qtde = itens.active() && itens.findField("qtde") ? itens.fieldByName("qtde").asFloat() : 0;
    item.tipo = tipo;
    item.empresa = CampoSatelite(itens, "empresa");
    if (item.empresa.isEmpty())
        item.empresa = CampoSatelite(a.Venda, "empresa");
    // The item is not posted beforehand, so the values above may come from a row still being
    // typed. The dataset itself is passed along with them.
    TLancSeriais::LancamentoSerial(item, &itens);
    DbgVenda->setFocus();
    DbgVendaDetalhe->setFocus();
}

void TEstoqueSaida::BtVidroClick()
{
    TEstoqueArq& a = *arq_;
    // Tested before anything is saved, so when the calculator is not installed the pending edits
    // stay as they were.
    if (!VidracariaInstalada()) {
        FuncaoIndisponivel("Corte de vidro");
        return;
    }
    GravarPendentes(a);
    VidracariaInstalada()(NomeUsuario.trimmed(), "M", CampoSatelite(a.Venda, "empresa"),
                          CampoSatelite(a.Venda, "Numero"), CampoSatelite(a.Venda, "maquina"),
                          CampoSatelite(a.Venda, "tipo"));
    // The calculator returns no result, so the totals and the list are renewed after every call,
    // whether or not it added anything.
    a.TotalizaMovimento();
    const QString recno = CampoSatelite(a.Venda, "recno");
    a.Venda.refresh();
    a.Venda.locate({"recno"}, {recno}, false);
}

void TEstoqueSaida::BtEntregaClick()
{
    // The delivery window of its own area, opened on the document shown.
    TEstoqueArq& a = *arq_;
    if (!a.Venda.active() || a.Venda.isEmpty())
        return;
    // Only the header is posted by this handler; the request below identifies the document by
    // company and number alone.
    if (a.Venda.state() != Dataset::State::Browse)
        a.Venda.post();
    PedidoDocumento pedido;
    pedido.empresa = CampoSatelite(a.Venda, "empresa");
    pedido.registro = CampoSatelite(a.Venda, "Numero");
    pedido.formulario = this;
    // A false answer leads to the notice that the function is unavailable.
    if (!AbrirDocumentoRegistrado(QStringLiteral("TEstoqueEntrega"), pedido))
        FuncaoIndisponivel("Entrega e montagem");
    DbgVenda->setFocus();
}

void TEstoqueSaida::BtExpedicaoClick()
{
    TEstoqueArq& a = *arq_;
    if (!a.Venda.active() || a.Venda.isEmpty())
        return;
    // Saving comes before the request is filled, so it carries the posted values. The edits
    // therefore stay saved even if the dispatch is then refused or not confirmed.
    GravarPendentes(a);
    DocumentoExpedicao d;
    d.tabelaCabecalho = a.TabelaMovimento;
    d.tabelaItens = a.TabelaDetalhe;
    d.empresa = CampoSatelite(a.Venda, "empresa");
    d.numero = CampoSatelite(a.Venda, "Numero");
    d.placa = CampoSatelite(a.Venda, "placa");
    // A closed receivables dataset counts as no payment, the same as an open one without rows.
    d.temPagamento = a.RecPag.active() && !a.RecPag.isEmpty();
    // An empty text means the document may go; otherwise the text is the reason shown, and the
    // user is not asked to confirm.
    if (const QString recusa = RecusaExpedicao(d); !recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção !!!", "ERRO");
        return;
    }
    if (MostrarMensagem(NomeUsuario + " confirma enviar evento para expedição ?", "Responda-me", "?") !=
        "SIM")
        return;
    const ResultadoExpedicao r = EnviarExpedicao(*ConexaoRede(), d);
    // The list is read again before the result is examined, so it is renewed after a failed
    // dispatch too.
    const QString recno = CampoSatelite(a.Venda, "recno");
    a.Venda.refresh();
    a.Venda.locate({"recno"}, {recno}, false);
    if (!r.enviado) {
        MostrarMensagem(r.mensagem, "Atenção !!!", "ERRO");
        return;
    }
    MostrarMensagem(r.mensagem, "Atenção", "OK", {.cor = Verde});
}
