#include "shell/startup/servicos_fiscais.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfce/ui/form_nfce.h"
#include "platform/sql/clock.h"
#include "platform/ui/dialog_service.h"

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
    // The certificates of the smart cards and tokens, one line each: the holder, the end of the
    // validity and the serial, which tells apart two lines that would otherwise read the same.
    QString EscolherCertificado(const std::vector<TDadosCertificado>& certificados) override
    {
        if (certificados.size() <= 1)
            return ServicosDFe::EscolherCertificado(certificados);
        InputRequest pedido{.kind = InputRequest::Kind::Item,
                            .title = QStringLiteral("Selecione um Certificado"),
                            .label = QStringLiteral("Selecione o Certificado que deseja utilizar:")};
        for (const TDadosCertificado& c : certificados)
            pedido.items << (c.RazaoSocial.isEmpty() ? c.SubjectName : c.RazaoSocial) +
                                " - Validade: " + c.DataVenc.toString(QStringLiteral("dd/MM/yyyy")) +
                                " - Série: " + c.NumeroSerie;
        const auto escolhido = DialogService::current().input(pedido);
        const qsizetype linha = escolhido ? pedido.items.indexOf(*escolhido) : -1;
        return linha < 0 ? QString() : certificados[std::size_t(linha)].NumeroSerie;
    }
};

} // namespace

void InstalarServicosFiscais()
{
    InstalarServicosDFe(std::make_unique<ServicosFiscaisDoPrograma>());
    // The cash desk's NFC-e receipts print on the program's receipt.
    InstalarReciboCaixaNFCe();
}
