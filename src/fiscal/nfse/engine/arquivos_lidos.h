#pragma once

#include "fiscal/dfe/ini_file.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <functional>
#include <mutex>

// What was made of a settings or mapping file, kept for the process so that a document does not
// parse the same file again. Every read still reads the file's bytes and the kept value is served
// only while they are exactly the bytes it was made from: a file rewritten within the file
// system's timestamp tick, or with the same size, is never answered from the past. Parsing is the
// cost; reading a few kilobytes is not. Safe from several threads.
template <class T> class TznArquivosLidos
{
public:
    // False when the file cannot be read (nothing kept or changed); else `valor` is what `ler` made
    // of these bytes, now or earlier.
    bool Obter(const QString& arquivo, T& valor, const std::function<T(const QByteArray&)>& ler)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = f.readAll();
        {
            std::lock_guard trava(mutex_);
            const auto it = lidos_.constFind(arquivo);
            if (it != lidos_.cend() && it->bytes == bytes) {
                valor = it->valor;
                return true;
            }
        }
        T novo = ler(bytes);
        std::lock_guard trava(mutex_);
        // Test runs and long sessions touch many folders: bound what is kept.
        if (lidos_.size() >= 256)
            lidos_.clear();
        lidos_.insert(arquivo, Lido{bytes, novo});
        valor = std::move(novo);
        return true;
    }

private:
    struct Lido
    {
        QByteArray bytes;
        T valor;
    };
    std::mutex mutex_;
    QHash<QString, Lido> lidos_;
};

// IniFile::Carregar through the process's kept INI files (same answer, same false when the file
// cannot be read).
inline bool CarregarIniLido(IniFile& ini)
{
    static TznArquivosLidos<IniFile> lidos;
    const QString arquivo = ini.Arquivo();
    return lidos.Obter(arquivo, ini, [&arquivo](const QByteArray& bytes) {
        IniFile lido(arquivo);
        lido.CarregarTexto(QString::fromUtf8(bytes));
        return lido;
    });
}
