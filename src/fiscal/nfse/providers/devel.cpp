#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// DEVEL: a member of GINFES (its wrappers per environment, its templates and replies) whose lote
// is signed the Fiorilli way and whose four queries go out unsigned; the cancellation stays
// signed as GINFES signs it. The lote's and the by-RPS query's log names come from the message
// inside "arg1", its elements in the provider's types namespace; a message there the XML loader
// refuses ends the operation before anything is sent.

namespace {

QString xpathTiposDevel(const char* nome)
{
    return QStringLiteral(
               "//*[local-name()=\"%1\" and namespace-uri()=\"http://www.ginfes.com.br/tipos_v03.xsd\"]")
        .arg(QLatin1String(nome));
}

// The by-RPS query, whose log name is the number, series and type of the message inside "arg1",
// each empty when that message lacks it in the provider's namespace ("--" for none of them).
class TznConsultarNFSePorRpsDevel : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznConsultarNFSePorRpsDevel"); }
    QString ObterIdentificadorEnvio(const QString& requisicao) override
    {
        // The loader's error when the message is missing or unreadable.
        TznXPath mensagem(MensagemDaRequisicao(requisicao, QStringLiteral("arg1")));
        if (!mensagem.Raiz())
            return {};
        QStringList partes;
        for (const char* nome : {"Numero", "Serie", "Tipo"}) {
            const auto nos = mensagem.Selecionar(xpathTiposDevel(nome));
            partes << (nos.empty() ? QString() : ValorDoNo(nos.front()));
        }
        return partes.join(QLatin1Char('-'));
    }
};

} // namespace

TznDescricaoLayout LayoutDEVEL()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("DEVEL");
    l.base = QStringLiteral("GINFES");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoAssinaturaFiorilli("AssinarXML"));
    ops.push_back(OperacaoAssinaturaFiorilli("AssinarXML_ViaProxy"));

    // The query as built, straight into its wrapper: no signature.
    for (const char* apelido :
         {"ConsultarSituacaoLoteRPS", "ConsultarNFSePorRPS", "ConsultarLoteRPS", "ConsultarNFSe"}) {
        auto consulta = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
        consulta.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) { return xml; };
        if (qstrcmp(apelido, "ConsultarNFSePorRPS") == 0) {
            consulta.elementoMensagem = "arg1";
            consulta.mensagemExigida = true;
            consulta.xpathIdentificador = xpathTiposDevel("Numero");
            auto propria = OperacaoAbrasf(apelido, TznTipoItem::Proprio);
            propria.fabrica = [consulta] {
                return std::make_unique<TznConsultarNFSePorRpsDevel>(MesclarOperacao(
                    OperacaoDoLayout(QStringLiteral("GINFES"), QStringLiteral("ConsultarNFSePorRPS")),
                    consulta));
            };
            ops.push_back(propria);
            continue;
        }
        ops.push_back(consulta);
    }

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Herdar);
    enviar.elementoMensagem = "arg1";
    enviar.mensagemExigida = true;
    enviar.xpathIdentificador = xpathTiposDevel("NumeroLote");
    ops.push_back(enviar);
    return l;
}
