#include "widgets/ganchos_negocio_janelas.h"

#include "core/business/ganchos_negocio.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

namespace {

class GanchosNegocioJanelas : public GanchosNegocio
{
public:
    QString EscolherVendedor(const QString& titulo, const QString& condicao) override
    {
        return AbrirAjudaF3("vendedor", "rede", "nome", {}, {}, titulo, 100, 0, 0, 450, {}, "Nome", condicao,
                            nullptr, {}, true, {}, {});
    }
};

} // namespace

void InstalarGanchosNegocio()
{
    GanchosNegocio::instalar(std::make_unique<GanchosNegocioJanelas>());
}
