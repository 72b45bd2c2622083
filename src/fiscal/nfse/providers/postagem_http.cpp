#include "fiscal/nfse/providers/postagem_http.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/nfse/engine/excecoes.h"

#include <QUuid>

namespace {

class TznItemPostagemNFSe : public TznItemSoapDescrito
{
public:
    TznItemPostagemNFSe(TznDescricaoOperacao d, TznMontarPostagem montar, QString prefixoFalha,
                        std::function<void(TznCustomNFSe&, TznParams&)> verificar)
        : TznItemSoapDescrito(std::move(d)), montar_(std::move(montar)),
          prefixoFalha_(std::move(prefixoFalha)), verificar_(std::move(verificar))
    {}
    QString NomeClasse() const override { return QStringLiteral("TznItemPostagemNFSe"); }
    QString MontarXMLEnvio(TznCustomNFSe& componente) override
    {
        if (verificar_)
            verificar_(componente, Parametros());
        return TznItemSoapDescrito::MontarXMLEnvio(componente);
    }
    // The provider reads the request as it is: no SOAP envelope.
    QString Envelopar(TznCustomNFSe&, const QString& requisicao) override { return requisicao; }
    // The request itself goes, never its logged copy, where the credentials are masked.
    QString EnviarSoap(TznCustomNFSe& componente, const QString& requisicao) override
    {
        const QString url = componente.ObterUrlServico(RetornaTipoServico(), RetornaNomeServico());
        const TznCorpoPostagem postagem = montar_(componente, Parametros(), requisicao);
        try {
            TDFeSSL& transporte = componente.ObterTransporte();
            // The body goes byte for byte: a part may be in the encoding its own declaration names.
            const QString resposta = transporte.EnviarBytes(postagem.corpo, url, QString(),
                                                            postagem.tipoConteudo, QString(), false);
            const int codigo = transporte.HTTPResultCode();
            if (codigo < 200 || codigo > 299)
                throw EznException(QStringLiteral("HTTP %1").arg(codigo));
            return resposta;
        } catch (const std::exception& e) {
            Lancar<EznNFSeComunicationServerErrorException>(prefixoFalha_ +
                                                            componente.MascararSegredos(MensagemDe(e)));
        }
    }

private:
    TznMontarPostagem montar_;
    QString prefixoFalha_;
    std::function<void(TznCustomNFSe&, TznParams&)> verificar_;
};

} // namespace

std::unique_ptr<TznCollectionItem>
CriarItemPostagemNFSe(TznDescricaoOperacao descricao, TznMontarPostagem montar, QString prefixoFalha,
                      std::function<void(TznCustomNFSe&, TznParams&)> verificar)
{
    return std::make_unique<TznItemPostagemNFSe>(std::move(descricao), std::move(montar),
                                                 std::move(prefixoFalha), std::move(verificar));
}

TznCorpoPostagem FormularioMultipartNFSe(const std::vector<std::pair<QString, QString>>& campos,
                                         const QString& campoArquivo, const QString& nomeArquivo,
                                         const QString& tipoArquivo, const QByteArray& conteudo)
{
    // A boundary no value can hold by chance.
    const QByteArray fronteira = "----zefra" + QUuid::createUuid().toByteArray(QUuid::Id128);
    // Names and file names are ours; quotes and line breaks are dropped so a value cannot open a
    // part of its own.
    const auto nomeSeguro = [](QString t) {
        return t.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).toUtf8();
    };
    QByteArray r;
    for (const auto& [nome, valor] : campos)
        r += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"" + nomeSeguro(nome) +
             "\"\r\n\r\n" + valor.toUtf8() + "\r\n";
    r += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"" + nomeSeguro(campoArquivo) +
         "\"; filename=\"" + nomeSeguro(nomeArquivo) + "\"\r\nContent-Type: " + nomeSeguro(tipoArquivo) +
         "\r\n\r\n" + conteudo + "\r\n--" + fronteira + "--\r\n";
    return {r, QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(fronteira)};
}
