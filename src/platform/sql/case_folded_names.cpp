#include "platform/sql/case_folded_names.h"

namespace {

constexpr char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

bool plainAscii(QStringView name)
{
    for (const QChar c : name)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// FNV-1a over the name in lower case.
size_t hashOf(QStringView name)
{
    size_t h = 14695981039346656037ull;
    for (const QChar c : name) {
        h ^= lowerAscii(c.unicode());
        h *= 1099511628211ull;
    }
    return h;
}

bool sameAscii(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (lowerAscii(a[k].unicode()) != lowerAscii(b[k].unicode()))
            return false;
    return true;
}

} // namespace

void CaseFoldedNames::assign(std::vector<QString> names)
{
    names_ = std::move(names);
    slots_.clear();
    plain_ = true;
    for (const QString& n : names_)
        if (!plainAscii(n)) {
            plain_ = false;
            return;
        }
    size_t size = 8;
    while (size < names_.size() * 2)
        size *= 2;
    slots_.assign(size, -1);
    const size_t mask = size - 1;
    for (size_t position = 0; position < names_.size(); ++position) {
        size_t k = hashOf(names_[position]) & mask;
        while (slots_[k] >= 0 && !sameAscii(names_[size_t(slots_[k])], names_[position]))
            k = (k + 1) & mask;
        if (slots_[k] < 0)
            slots_[k] = int(position);
    }
}

void CaseFoldedNames::clear()
{
    names_.clear();
    slots_.clear();
    plain_ = true;
}

int CaseFoldedNames::find(QStringView name) const
{
    if (!plain_ || !plainAscii(name)) {
        for (size_t position = 0; position < names_.size(); ++position)
            if (name.compare(names_[position], Qt::CaseInsensitive) == 0)
                return int(position);
        return -1;
    }
    if (slots_.empty())
        return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t k = hashOf(name) & mask; slots_[k] >= 0; k = (k + 1) & mask)
        if (sameAscii(names_[size_t(slots_[k])], name))
            return slots_[k];
    return -1;
}
