#include "schema/recursos_padrao.h"

#include <QFile>

// The resources live in a static library: their initialiser must be named to be linked in, and
// from outside any namespace.
static void IniciarRecursosEsquema()
{
    Q_INIT_RESOURCE(esquema);
}

namespace {

QByteArray LerRecurso(const QString& nome)
{
    static const bool iniciado = [] {
        IniciarRecursosEsquema();
        return true;
    }();
    Q_UNUSED(iniciado);
    QFile arquivo(":/esquema/" + nome);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace

QString PetServicoPadrao()
{
    static const QString texto =
        QString::fromUtf8(LerRecurso("pet_servicos.txt")).trimmed().replace("\n", "\r\n");
    return texto;
}

QByteArray SimboloDentalJpeg()
{
    static const QByteArray imagem = LerRecurso("simbolo_dental.jpg");
    return imagem;
}
