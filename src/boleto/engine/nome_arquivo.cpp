/*
 * Finds a file name for a remittance by trying sequence numbers upwards until one does not exist
 * on disk.
 */
#include "boleto/engine/nome_arquivo.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QFileInfo>

namespace boleto {

QString ProximoNomeLivre(const QString& pasta, const QString& prefixo, int digitos, const QString& sufixo)
{
    // The limit is ten to the power of the width: 2 digits give 100, so 1 to 99 are tried and the
    // message reports 99.
    qint64 maximo = 1;
    for (int i = 0; i < digitos; ++i)
        maximo *= 10;
    for (qint64 n = 1; n < maximo; ++n) {
        const QString nome = pasta + QLatin1Char('/') + prefixo + ZerosEsquerda(n, digitos) + sufixo;
        if (!QFileInfo::exists(nome))
            return nome;
    }
    throw EZEDiBoleto(
        QStringLiteral("Não há nome livre para o arquivo de remessa: os %1 arquivos do dia (%2...%3) "
                       "já existem na pasta %4.")
            .arg(maximo - 1)
            .arg(prefixo, sufixo, pasta));
}

} // namespace boleto
