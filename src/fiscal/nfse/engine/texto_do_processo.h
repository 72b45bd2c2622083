#pragma once

#include <QString>
#include <mutex>

// One text setting for the whole process (a folder every component shares), read and written
// under a lock.
class TextoDoProcesso
{
public:
    QString Ler() const
    {
        std::lock_guard l(trava_);
        return texto_;
    }
    void Gravar(const QString& texto)
    {
        std::lock_guard l(trava_);
        texto_ = texto;
    }

private:
    mutable std::mutex trava_;
    QString texto_;
};
