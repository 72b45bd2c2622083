/*
 * Takes a snapshot of a file from a single stat call, so all its fields describe the same moment;
 * on failure the default state, with `existe` false, comes back.
 */
#include "fiscal/dfe/estado_arquivo.h"

#include <QFile>
#include <sys/stat.h>

namespace dfe {

EstadoArquivo EstadoDoArquivo(const QString& caminho)
{
    struct stat st;
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return {};
    return {true,
            qint64(st.st_size),
            qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec),
            qint64(st.st_ctim.tv_sec),
            qint64(st.st_ctim.tv_nsec),
            quint64(st.st_ino),
            quint64(st.st_dev)};
}

} // namespace dfe
