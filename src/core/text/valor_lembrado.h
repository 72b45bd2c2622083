#pragma once

#include <QString>
#include <utility>

// A value formed from a key and kept for the next asking with the same key: the long column lists
// of a reading sent at every sale, say, formed once for the company and table they name. The value
// must follow from the key alone. One per use and thread (a `thread_local` where it is used), so
// threads never share one.
template <typename Chave, typename Valor = QString> class ValorLembrado
{
public:
    template <typename Formar> const Valor& valor(const Chave& chave, Formar&& formar)
    {
        if (!formado_ || !(chave_ == chave)) {
            valor_ = std::forward<Formar>(formar)();
            chave_ = chave;
            formado_ = true;
        }
        return valor_;
    }

private:
    Chave chave_{};
    Valor valor_{};
    bool formado_ = false;
};
