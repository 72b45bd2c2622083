/*
 * Builds the printed listing of a lookup table and installs the three handlers the table screen
 * calls: print, choose printer and rich-text preview. A print request passes through three stages:
 * a special printout that may handle it entirely, then a layout made for its kind, then the
 * generic listing of visible columns. The handlers sit in shared function slots, so
 * `RegistrarListagensTabelas` must run before the screen uses them.
 */
#include "printing/ui/listagem_tabela.h"
#include "printing/ui/impressoes_tabela.h"

#include "printing/generico01.h"
#include "printing/tipos_listagem_tabela.h"
#include "printing/ui/preview_gen_word.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "tables/colunas_tabela.h"
#include "tables/descricao_tabela.h"
#include "tables/impressao_tabela.h"

#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

report::Report MontarListagemTabela(const Dataset& dados, const DescricaoTabela& descricao,
                                    const QString& subtitulo)
{
    TGenerico01 lista(dados);
    lista.Imagem = EstadoVariaveis().EmpresaLogo;
    lista.TituloPrincipal = TituloDaTabela(descricao);
    lista.TituloSecundario = EstadoVariaveis().EmpresaRazaoSocial;
    lista.TituloTerciario = subtitulo;
    QStringList legendas;
    const QStringList colunas = ColunasVisiveis(dados, descricao, &legendas);
    // Columns past the fourteenth are dropped, and the rest share 700 units equally by integer
    // division: 14 columns get 50 each, 3 get 233. The zero test avoids a division by zero when no
    // column is visible.
    const int quantas = int(std::min<qsizetype>(colunas.size(), 14));
    const int largura = quantas > 0 ? 700 / quantas : 0;
    for (int i = 0; i < quantas; ++i) {
        const QString& campo = colunas.at(i);
        SlotListagem slot{.cabecalho = legendas.at(i),
                          .largura = largura,
                          .campo = campo,
                          .formula = DataDoCampo(dados, campo)};
        // A number prints as the grid shows it: by its column's pattern, at the right (the
        // slots the form writes itself know the money and three-place patterns).
        const Field* f = nullptr;
        // Field names are matched without regard to case and the scan stops at the first match. If
        // the dataset lacks the column, `f` stays null and the slot keeps its default alignment
        // and the formula set above.
        for (int k = 0; k < dados.fieldCount() && !f; ++k)
            if (dados.field(k).name().compare(campo, Qt::CaseInsensitive) == 0)
                f = &dados.field(k);
        const auto coluna = std::find_if(descricao.colunas.begin(), descricao.colunas.end(),
                                         [&](const ColunaTabela& c) {
                                             return c.nome.compare(campo, Qt::CaseInsensitive) == 0;
                                         });
        if (f && f->isNumeric()) {
            slot.alinhamento = Qt::AlignRight;
            if (coluna != descricao.colunas.end() && !coluna->formato.isEmpty()) {
                slot.marcador = coluna->formato;
                // Captures copies of the name, type and pattern, because the formula runs per row
                // and must not depend on this loop's references. It replaces the formula given
                // when the slot was created.
                slot.formula = [campo, tipo = f->type(), formato = coluna->formato](const report::ReportRow& r) {
                    return TextoNoFormato(tipo, r.value(campo), formato);
                };
            }
        }
        lista.Colunas.push_back(std::move(slot));
    }
    return lista.Montar();
}

report::Report MontarListagemPedida(const PedidoListagemTabela& pedido)
{
    // An empty result means the kind has no layout of its own, and the generic listing below takes
    // over. A request without a screen passes an empty window title.
    if (auto r = MontarListagemDoTipo(pedido.dados, pedido.descricao, pedido.tipo, pedido.subtitulo,
                                      pedido.tela ? pedido.tela->windowTitle() : QString(), pedido.titulo,
                                      pedido.rodape, pedido.tituloSecundario))
        return *r;
    return MontarListagemTabela(pedido.dados, pedido.descricao, pedido.subtitulo);
}

void RegistrarListagensTabelas()
{
    RegistrarModelosTabelas();
    ListagemTabelaInstalada() = [](const PedidoListagemTabela& pedido) {
        // True means the request was already printed there, so building a listing as well would
        // print it twice.
        if (ImprimirEspecialTabela(pedido))
            return;
        report::Report relatorio = MontarListagemPedida(pedido);
        ImprimirRelatorioFortes(pedido.tela, relatorio, "N", {});
    };
    ImpressoraTabelaInstalada() = [] { EscolherImpressora(); };
    TextoRicoTabelaInstalado() = [](QWidget* tela, QTextDocument& documento, bool primeiroPlano) {
        // One preview at a time; it forgets itself when it closes.
        static QPointer<TPreviewGenWord> aberto;
        // With `primeiroPlano` set, an open preview is brought forward and `documento` is not
        // loaded into it.
        if (primeiroPlano && aberto) {
            aberto->raise();
            aberto->activateWindow();
            return;
        }
        auto* preview = new TPreviewGenWord(&documento, tela);
        aberto = preview;
        DialogService::current().exec(*preview);
    };
}
