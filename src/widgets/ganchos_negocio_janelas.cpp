/*
 * Connects the business routines' hooks to the program's dialogs, so that those routines can ask
 * the user something without knowing the widgets. InstalarGanchosNegocio builds the one
 * implementation, with the customer chooser it was given, and hands it over to GanchosNegocio,
 * which owns it from then on.
 */
#include "widgets/ganchos_negocio_janelas.h"

#include "core/business/ganchos_negocio.h"
#include "core/services/mensagem.h"
#include "widgets/dialogs/esc_preco.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/senha_liberacao.h"

#include <QWidget>
#include <utility>

namespace {

class GanchosNegocioJanelas : public GanchosNegocio
{
public:
    explicit GanchosNegocioJanelas(EscolhaDeCliente vidaMostrar) : vidaMostrar_(std::move(vidaMostrar)) {}
    QString EscolherVendedor(const QString& titulo, const QString& condicao, const ControlRef& foco) override
    {
        const QString escolhido = AbrirAjudaF3("vendedor", "rede", "nome", {}, {}, titulo, 100, 0, 0, 450, {},
                                               "Nome", condicao, nullptr, {}, true, {}, {});
        // The cast gives null for anything that is not a widget. Focus moves only after the lookup
        // has returned, and only to a control that can take it at that moment.
        auto* controle = qobject_cast<QWidget*>(foco.object());
        if (controle && controle->isVisible() && controle->isEnabled())
            controle->setFocus(Qt::OtherFocusReason);
        return escolhido;
    }
    bool PedirLiberacao(const QString& titulo, const QString& chave, const QString& detalhe) override
    {
        // The leading :: reaches the free function; without it the name would find this
        // three-argument member and the call would not compile.
        return ::PedirLiberacao(titulo, chave, detalhe, false, Amarelo, 0, {});
    }
    void EscolherPreco(const QString& produto, const QString& filtro) override
    {
        ::EscolherPreco(produto, filtro);
    }
    QString VidaMostrar(const QString& cliente, const QString& empresa) override
    {
        // Calling an empty std::function throws, so without a chooser the base class answers.
        return vidaMostrar_ ? vidaMostrar_(cliente, empresa) : GanchosNegocio::VidaMostrar(cliente, empresa);
    }

private:
    EscolhaDeCliente vidaMostrar_;
};

} // namespace

void InstalarGanchosNegocio(EscolhaDeCliente vidaMostrar)
{
    GanchosNegocio::instalar(std::make_unique<GanchosNegocioJanelas>(std::move(vidaMostrar)));
}
