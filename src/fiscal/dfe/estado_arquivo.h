#pragma once

#include <QString>
#include <QtGlobal>

namespace dfe {

// What a cache of a parsed file compares to know the file unchanged: its size, its modification
// and change times to the nanosecond, and its inode and device. A rewrite moves the change time
// (which nobody sets back, even when the modification time is put back), and a file moved over it
// has another inode. Read with one stat, without time zones or dates.
struct EstadoArquivo
{
    bool existe = false;
    qint64 tamanho = 0;
    qint64 modificado = 0;
    qint64 modificadoNs = 0;
    qint64 mudado = 0;
    qint64 mudadoNs = 0;
    quint64 inode = 0;
    quint64 dispositivo = 0;
    bool operator==(const EstadoArquivo&) const = default;
};

// The state of the file at `caminho`; `existe` false when it cannot be read.
EstadoArquivo EstadoDoArquivo(const QString& caminho);

} // namespace dfe
