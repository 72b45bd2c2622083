#include "fiscal/nfe/issuing/operations/contingencia_nfe.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "fiscal/nfe/issuing/danfe_nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"

#include <QStringList>

namespace {

// The component's emission form, given back when the re-send ends, however it ends.
class FormaEmissaoDevolvida
{
public:
    explicit FormaEmissaoDevolvida(TZEDiNFe& componente)
        : componente_(componente), anterior_(componente.Configuracoes().Geral().FormaEmissao)
    {
    }
    ~FormaEmissaoDevolvida() { componente_.Configuracoes().Geral().FormaEmissao = anterior_; }
    FormaEmissaoDevolvida(const FormaEmissaoDevolvida&) = delete;
    FormaEmissaoDevolvida& operator=(const FormaEmissaoDevolvida&) = delete;

private:
    TZEDiNFe& componente_;
    TpcnTipoEmissao anterior_;
};

} // namespace

bool EstadoPendenteContingenciaNFe(const QString& autorizacao)
{
    const QString estado = autorizacao.trimmed();
    return !estado.isEmpty() && QStringList{"DPEC", "FSDA"}.contains(estado, Qt::CaseInsensitive);
}

ResultadoContingenciaNFe ReenviarContingenciaNFe(EmissaoNFe& emissao, const QString& recno)
{
    ResultadoContingenciaNFe r;
    if (emissao.Forma() != teNormal) {
        MostrarMensagem(NomeUsuario + ", Mude o modo de emissão para normal, antes de usar esta função!", "Atenção",
                        "OK", {.cor = Vermelho});
        return r;
    }
    const auto linha = LerDanfeNFCePorRecno(recno, nullptr, QStringLiteral("NFE"));
    if (!linha || !EstadoPendenteContingenciaNFe(linha->Autorizacao))
        return r;
    TZEDiNFe& componente = emissao.Componente();
    const FormaEmissaoDevolvida devolver(componente);
    try {
        TNFeStatusServico& status = componente.WebServices().StatusServico;
        status.Executar();
        if (status.cStat != 107)
            return r;
        componente.Configuracoes().Geral().FormaEmissao = teContingencia;
        if (!CarregarNotaDanfeNFe(emissao, linha->Xml) || componente.NotasFiscais.Count() == 0 ||
            componente.NotasFiscais[0].NFe.Ide.mod != 55)
            return r;
        if (auto* danfe = componente.DANFE())
            danfe->Protocolo = linha->RegistroDpec.trimmed() + " " + linha->DataHoraDpec.trimmed();
        r.Enviada = componente.Enviar(0, false, true);
        r.Resposta = XmlIndentadoNFCe(componente.WebServices().Enviar.RespostaXml);
        if (r.Enviada) {
            // The send left SEFAZ's protocol on the note; the query confirms it. A query that fails
            // is told, but the authorisation is recorded all the same: a row left "FSDA" would be
            // sent again, and refused as a duplicate, however often the user tried.
            QString falhaConsulta;
            try {
                componente.Consultar();
                r.Resposta = XmlIndentadoNFCe(componente.WebServices().Consulta.RespostaXml);
            } catch (const std::exception& e) {
                falhaConsulta = TextoErroNFCe(e);
            }
            // The row is written as the normal emission reads it.
            componente.Configuracoes().Geral().FormaEmissao = teNormal;
            r.Situacao = AtualizarDanfeAutorizadoNFe(emissao);
            if (!falhaConsulta.isEmpty())
                MostrarMensagem(NomeUsuario + ", " + falhaConsulta, "Atenção", "OK", {.cor = Vermelho});
        }
    } catch (const std::exception& e) {
        MostrarMensagem(NomeUsuario + ", " + TextoErroNFCe(e), "Atenção", "OK", {.cor = Vermelho});
    }
    return r;
}
