/*
 * Gives the tests schema validation of a note's text and file access, by passing the work to
 * shared helpers.
 */
#include "esquema.h"

#include "support/arquivos_teste.h"

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/xml_sign_libxml2.h"

#include <QDir>

namespace esquema {

std::string Validar(const std::string& xml, Pacote pacote)
{
    // The common layer's validation against the schema copies shipped with the program.
    const QString pasta = pacote == Pacote::Leiaute400 ? "nfe-PL_009_V4" : "nfe-PL_010_V1.30";
    // A note wrapped with its protocol has another root element, so it needs another schema file.
    const QString arquivo = xml.find("<nfeProc") != std::string::npos ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd";
    QString erro;
    if (ValidarXmlComSchema(QByteArray::fromStdString(xml),
                            QDir(PastaSchemasInstalados()).filePath(pasta + "/" + arquivo), erro))
        return {};
    // An empty return means valid, so a refusal without a message must still return some text.
    return erro.isEmpty() ? "inválido" : erro.toStdString();
}

std::string LerArquivo(const std::string& caminho)
{
    return LerArquivoTeste(caminho);
}

void GravarArquivo(const std::string& caminho, const std::string& texto)
{
    GravarArquivoTeste(caminho, texto);
}

} // namespace esquema
