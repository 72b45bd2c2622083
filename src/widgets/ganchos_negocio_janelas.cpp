#include "widgets/ganchos_negocio_janelas.h"

#include "core/business/ganchos_negocio.h"
#include "core/services/mensagem.h"
#include "widgets/dialogs/esc_preco.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/senha_liberacao.h"

#include <QWidget>

namespace {

class GanchosNegocioJanelas : public GanchosNegocio
{
public:
    QString EscolherVendedor(const QString& titulo, const QString& condicao, const ControlRef& foco) override
    {
        const QString escolhido = AbrirAjudaF3("vendedor", "rede", "nome", {}, {}, titulo, 100, 0, 0, 450, {},
                                               "Nome", condicao, nullptr, {}, true, {}, {});
        auto* controle = qobject_cast<QWidget*>(foco.object());
        if (controle && controle->isVisible() && controle->isEnabled())
            controle->setFocus(Qt::OtherFocusReason);
        return escolhido;
    }
    bool PedirLiberacao(const QString& titulo, const QString& chave, const QString& detalhe) override
    {
        return ::PedirLiberacao(titulo, chave, detalhe, false, Amarelo, 0, {});
    }
    void EscolherPreco(const QString& produto, const QString& filtro) override
    {
        ::EscolherPreco(produto, filtro);
    }
};

} // namespace

void InstalarGanchosNegocio()
{
    GanchosNegocio::instalar(std::make_unique<GanchosNegocioJanelas>());
}
