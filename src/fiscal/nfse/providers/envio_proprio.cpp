/*
 * Adds a proxy send operation that delegates to the layout's "EnviarLoteRPS" item and turns the
 * outcome into one answer string. The factory function fills a description and stores a closure
 * that builds the item from it. When run, the item passes one document through the optional hooks,
 * hands it to the target, runs the target command, then reads the protocol from that same target
 * item.
 */
#include "fiscal/nfse/providers/envio_proprio.h"

#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

namespace {

using ProtocoloDoEnvio = std::function<QString(const QString&, TznCollectionItem&)>;

class TznEnvioProxyProprio : public TznCollectionItem, public TznItemDescrito
{
public:
    TznEnvioProxyProprio(TznDescricaoOperacao d, ProtocoloDoEnvio protocolo, TznGancho verificar,
                         TznGancho escapado)
        : TznItemDescrito(std::move(d)), protocolo_(std::move(protocolo)), verificar_(std::move(verificar)),
          escapado_(std::move(escapado))
    {}
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznEnviar_ProxyNFSeAbrasf"); }
    void Execute(TznCustomNFSe& c) override
    {
        // Runs before the document is read, so the hook gets an empty string, and its return value
        // is dropped: it can stop the send only by throwing.
        if (verificar_)
            verificar_(c, *this, QString());
        if (c.ValidarEsquemaAntesEnvio)
            Lancar<EznNFSeOperacaoIndisponivelException>(QStringLiteral(
                "A opção de validar esquema antes do envio não está disponível para esta cidade."));
        QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), false);
        if (descricao_.prepararEnvio)
            xml = descricao_.prepararEnvio(c, *this, xml);
        if (OpcaoDaCidadeNFSe(c, QStringLiteral("EscaparXml")))
            xml = TznCustomNFSe::CodificarXml(xml);
        // Sees the text after any escaping, so a hook here must expect escaped markup when the
        // city has EscaparXml on.
        if (escapado_)
            xml = escapado_(c, *this, xml);
        TznCollectionItem& alvo = c.ObterItem(QStringLiteral("EnviarLoteRPS"));
        alvo.Parametros().SetParamValue(QStringLiteral("XML"), xml);
        alvo.Parametros().SetParamValue(QStringLiteral("Extras"),
                                        Parametros().GetParamValue(QStringLiteral("Extras")));
        c.ExecutarComando(QStringLiteral("EnviarLoteRPS"));
        // Called without a test, unlike the hooks: an empty std::function would throw
        // std::bad_function_call after the command has run. Trimming comes first, so " 0 " counts
        // as a failure while " 123 " answers "123".
        const QString protocolo = protocolo_(xml, alvo).trimmed();
        SetResponse(!protocolo.isEmpty() && protocolo != QStringLiteral("0") ? protocolo
                                                                             : FalhaComLogDoAlvo(alvo));
    }

private:
    ProtocoloDoEnvio protocolo_;
    TznGancho verificar_;
    TznGancho escapado_;
};

} // namespace

QString FalhaComLogDoAlvo(TznCollectionItem& alvo)
{
    // The pointer form of the cast gives null for another item type, where a reference cast would
    // throw.
    auto* soap = dynamic_cast<TznSOAPItem*>(&alvo);
    return soap ? QStringLiteral("-1;") + soap->GetArquivoRetorno() : QStringLiteral("-1");
}

TznDescricaoOperacao OperacaoEnvioProxyProprio(ProtocoloDoEnvio protocolo, TznGancho preparar,
                                               TznGancho verificar, TznGancho escapado)
{
    auto enviar = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Proprio);
    enviar.parametros = QStringList{"XML", "Extras"};
    enviar.prepararEnvio = std::move(preparar);
    // The closure copies the description at this point, so parameters and prepararEnvio must be
    // set above it; later changes would not reach the items built.
    enviar.fabrica = [enviar, protocolo, verificar, escapado] {
        return std::make_unique<TznEnvioProxyProprio>(enviar, protocolo, verificar, escapado);
    };
    return enviar;
}
