// The registry's commands whose windows are built apart. Each shows the system's notice that
// the function is not available until its piece replaces the body here.
#include "products/ui/registry/estoque_cadastro.h"

#include "products/ui/clone/estoque_clone.h"
#include "products/ui/labels/painel_codigo_barra.h"
#include "products/ui/listings/estoque_impressao.h"
#include "products/ui/serials/estoque_serial.h"

#include "products/labels/tabela_etiquetas.h"
#include "products/record/produto_padroes.h"

#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"

#include <QPushButton>
#include <QVBoxLayout>

void TEstoqueCadastro::BtEstoqueClonarClick()
{
    Dataset& lista = arquivos().Estoque;
    if (!lista.active() || lista.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", não existem Produtos Para Clonar !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    // Every pending change is saved first, the grid cells being typed with the product: the
    // clones copy what is saved.
    BtGravarClick();
    const QString recno = lista.fieldByName("recno").asString();
    TEstoqueClone::Executar(lista.sql(), recno, this);
    lista.refresh();
    lista.locate({"recno"}, {recno});
    // The clones are products of the registry like those it inserts: its count follows them.
    quantidade_ = PrimeiroCampoSql("select count(recno) from estoque", nullptr).toLongLong();
    setWindowTitle(TituloCadastroEstoque(quantidade_, lista.sql().contains("limit", Qt::CaseInsensitive)));
}

void TEstoqueCadastro::BtCodigoBarraClick()
{
    auto* painel = PnCodigoBarra->findChild<TPainelCodigoBarra*>();
    if (!painel) {
        painel = new TPainelCodigoBarra(PnCodigoBarra);
        (new QVBoxLayout(PnCodigoBarra))->addWidget(painel);
        // The selection works on what the list shows: the filter as the registry built it (its
        // values already quoted, a special mode's join included), never the typed text, and the
        // list's order.
        painel->consultaLista = [this] { return sqlListaMostrada(); };
        painel->campoOrdem = [this] { return campoOrdemProduto_; };
        painel->reabrirLista = [this](const QString& sql) {
            abrirLista(sql);
            mostrarTitulo(false);
        };
        painel->criarGrade = [this] { SpeedButton1Click(); };
        connect(painel->SaidaBarra, &QPushButton::clicked, PnCodigoBarra, &QWidget::hide);
    }
    painel->BtCodigoBarraClick();
    PnCodigoBarra->adjustSize();
    PnCodigoBarra->move((width() - PnCodigoBarra->width()) / 2, (height() - PnCodigoBarra->height()) / 2);
    PnCodigoBarra->show();
    PnCodigoBarra->raise();
}

void TEstoqueCadastro::BtSerieClick()
{
    Dataset& lista = arquivos().Estoque;
    if (!lista.active() || lista.isEmpty())
        return;
    TEstoqueSerial::Executar(lista.fieldByName("empresa").asString(), lista.fieldByName("codigo").asString(),
                             this);
    ListaNaSegundaColuna();
}

void TEstoqueCadastro::ConfigClick()
{
    if (!BtConfig->isEnabled())
        return;
    // The settings' test print fills this machine's label list: it starts empty, whatever an
    // earlier selection left there.
    ExecutaSqlTmp("delete from " + TabelaListaEtiquetas(), false);
    AbrirJanela("TEstoqueConfigEtiqueta", "Configuração de etiqueta");
}

void TEstoqueCadastro::DefineImprimir()
{
    if (!BtImprimir->isEnabled())
        return;
    // The listings print the products the list shows, by the registry's filter and order.
    showMinimized();
    {
        TEstoqueImpressao tela(this);
        tela.Executar(sqlListaMostrada(), tituloFiltro_, campoOrdemProduto_);
    }
    showMaximized();
}

void TEstoqueCadastro::CapturarImpostoClick()
{
    Dataset& lista = arquivos().Estoque;
    if (!lista.active() || lista.isEmpty())
        return;
    // The taxes change the product: the right to edit it and the edit question come first.
    if (!PedirEdicao())
        return;
    arquivos().IncluirImpostos();
}
