#include "shell/startup/servicos_fiscais.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfce/ui/form_nfce.h"
#include "platform/sql/clock.h"

namespace {

class ServicosFiscaisDoPrograma : public ServicosDFe
{
public:
    QString PastaPrograma() const override
    {
        return PastaSistema.isEmpty() ? ServicosDFe::PastaPrograma() : UnidadeSistema + PastaSistema;
    }
    void MostrarMensagem(const QString& texto, const QString& titulo) override
    {
        ::MostrarMensagem(texto, titulo, QStringLiteral("OK"), {.registrar = true});
    }
    void Pausar(int milissegundos) override { Clock::pause(milissegundos); }
};

} // namespace

void InstalarServicosFiscais()
{
    InstalarServicosDFe(std::make_unique<ServicosFiscaisDoPrograma>());
    // The cash desk's NFC-e receipts print on the program's receipt.
    InstalarReciboCaixaNFCe();
}
