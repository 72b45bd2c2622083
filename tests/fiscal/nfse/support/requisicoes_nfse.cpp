/*
 * Builds the canned routes and the settings texts the provider tests run on, and reads back what a
 * component sent, refused or logged. The two settings builders take the same city list, so a
 * city's section has the same name in the locals and servers files. Nothing is kept between calls.
 */
#include "support/requisicoes_nfse.h"

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

QJsonObject RotaProvedor(const QString& corpo, const QString& modo)
{
    return QJsonObject{{"soap", "1.1"}, {"modo", modo}, {"corpo", corpo}, {"resultado", "outputXML"}};
}

QString ElementoDaRequisicao(const QString& requisicao, const QString& nome)
{
    QString dados;
    ObterValorXPath(requisicao, QStringLiteral("//*[local-name()=\"nfseDadosMsg\"]"), dados);
    // Candidates are tried in this order and the first match wins, so an element present in the
    // plain request hides one of the same name in an escaped or CDATA part.
    QStringList candidatos{requisicao, ExtrairConteudoEscapado(requisicao), dados,
                           TznCustomNFSe::DecodificarXml(requisicao)};
    // Each CDATA section too (a provider's header goes in one beside the request).
    static const QRegularExpression cdata(QStringLiteral("<!\\[CDATA\\[(.*?)\\]\\]>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // The lazy match keeps neighbouring sections apart: two sections holding "a" and "b" give two
    // candidates, not one run from the first opening to the last close.
    for (auto m = cdata.globalMatch(requisicao); m.hasNext();)
        candidatos << m.next().captured(1);
    for (const QString& candidato : candidatos) {
        try {
            TznXPath doc(candidato);
            const auto nos = doc.Selecionar(QStringLiteral("//*[local-name()=\"%1\"]").arg(nome));
            // The element is turned into text here, while the document that owns its node is still
            // alive.
            if (!nos.empty())
                return XmlDoElemento(nos.front());
        } catch (const std::exception&) {
        }
    }
    return {};
}

void ValidarContraEsquemaOficial(const QString& xml, const QString& esquema)
{
    QStringList erros;
    EXPECT_TRUE(ValidarComEsquema(xml.toUtf8(), QDir(PastaSchemasInstalados()).filePath(esquema), erros))
        << erros.join('\n').toStdString() << "\n"
        << xml.toStdString();
}

// An exception with an empty message gives the same answer as no exception; one not derived from
// std::exception passes through to the caller.
QString MensagemDaFalha(const std::function<void()>& operacao)
{
    try {
        operacao();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QString LogsDoComponente(const QString& pasta)
{
    QString r;
    // The iterator promises no order among files, so a test should look for a text, not for its
    // position.
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            r += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
    }
    return r;
}

QString LocaisDasCidades(const std::vector<CidadeProvedor>& cidades)
{
    QString r;
    // {"MATIASBARBOSAMG", "TECSYSTEM", "id"} becomes section [MATIASBARBOSAMG] with
    // CollectionName=TECSYSTEM and IdTag=id.
    for (const CidadeProvedor& c : cidades)
        r += QStringLiteral("[%1]\nCollectionName=%2\nIdTag=%3\n")
                 .arg(QLatin1String(c.cidade), QLatin1String(c.layout), QLatin1String(c.idTag));
    return r;
}

QString ServidoresDasCidades(const std::vector<CidadeProvedor>& cidades,
                             const std::vector<std::pair<QString, QString>>& rotas)
{
    QString r;
    for (const CidadeProvedor& c : cidades) {
        r += QStringLiteral("[%1]\nSoapURI=http://tempuri.org\n").arg(QLatin1String(c.cidade));
        for (const auto& [chave, url] : rotas)
            r += chave + QLatin1Char('=') + url + QLatin1Char('\n');
    }
    return r;
}
