/*
 * Builds the menu of documents linked to a reference and opens the one chosen. MontarMenuModulos
 * fills a menu it is given, and VerificarModulosMenu creates one, shows it or reports that nothing
 * was found. Choosing an entry happens later, after both have returned, so each action carries its
 * own copy of the entry and a guarded pointer to the calling form.
 */
#include "organizer/ui/acesso_modulo.h"

#include "organizer/modulo_vinculado.h"
#include "registries/ui/abrir_cadastro.h"

#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"

#include <QMenu>
#include <QPointer>

bool MontarMenuModulos(QMenu& menu, const QString& referencia, const QString& empresa, QWidget* formulario)
{
    menu.clear();
    // The guarded pointer becomes null if the form is destroyed while the menu still exists, which
    // the action tests before minimising it.
    const QPointer<QWidget> chamador = formulario;
    for (const EntradaModulo& e : VerificarModulos(QvDbGlobal().Rede, referencia, empresa)) {
        QAction* acao = menu.addAction(e.legenda);
        acao->setToolTip(e.tipo);
        QObject::connect(acao, &QAction::triggered, &menu, [chamador, e] {
            PedidoDocumento pedido;
            pedido.registro = e.recno;
            pedido.formulario = chamador;
            if (chamador)
                chamador->showMinimized();
            // The kinds the registries' document opener knows go through it: it opens sales and
            // service orders in the commercial documents and tells why an entry is not there.
            static const QStringList doAbridor = {"Produção",
                                                  "Financeiro",
                                                  "Movimento",
                                                  "Orçamento",
                                                  "Ordem de Serviço",
                                                  "sindicatocomunicacao",
                                                  "sindicatolicitacao",
                                                  "sindicatoprocesso",
                                                  "sindicatojuridico",
                                                  "sindicatodespesa",
                                                  "sindicatodocumento"};
            // Kinds outside the list go to the registered windows, and a kind nobody there handles
            // ends in the notice of an unavailable function.
            if (doAbridor.contains(e.tipo))
                AbrirDocumento(e.tipo, e.recno, chamador);
            else if (!AbrirDocumentoRegistrado(e.tipo, pedido))
                FuncaoIndisponivel(e.legenda);
        });
    }
    return !menu.isEmpty();
}

void VerificarModulosMenu(const QString& referencia, const QString& empresa, QWidget* formulario,
                          QPoint posicao)
{
    auto* menu = new QMenu(formulario);
    menu->setObjectName("ModuloVinculado");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!MontarMenuModulos(*menu, referencia, empresa, formulario)) {
        // An empty menu is never shown, so it would never close and delete itself.
        delete menu;
        MostrarMensagem(NomeUsuario + " não foi encontrado nenhum documento relacionado a [" + referencia +
                            "] !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    // popup returns at once, which is why the menu lives on the heap and is deleted on closing.
    menu->popup(posicao);
}
