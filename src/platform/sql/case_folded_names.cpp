#include "platform/sql/case_folded_names.h"

#include <cstring>
#include <string_view>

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

bool plainAscii(std::string_view name)
{
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// FNV-1a over the name in lower case, the same for a name's UTF-16 and its plain ASCII bytes.
size_t hashOf(QStringView name)
{
    size_t h = 14695981039346656037ull;
    for (const QChar c : name) {
        h ^= lowerAscii(c.unicode());
        h *= 1099511628211ull;
    }
    return h;
}

size_t hashOf(std::string_view name)
{
    size_t h = 14695981039346656037ull;
    for (const char c : name) {
        h ^= lowerAscii(char16_t(static_cast<unsigned char>(c)));
        h *= 1099511628211ull;
    }
    return h;
}

// For plain ASCII texts alone.
bool sameAscii(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (lowerAscii(a[k].unicode()) != lowerAscii(b[k].unicode()))
            return false;
    return true;
}

bool sameAscii(QStringView a, std::string_view b)
{
    if (size_t(a.size()) != b.size())
        return false;
    for (size_t k = 0; k < b.size(); ++k)
        if (lowerAscii(a[qsizetype(k)].unicode()) != lowerAscii(char16_t(static_cast<unsigned char>(b[k]))))
            return false;
    return true;
}

// The position of a plain ASCII name in the table of plain ASCII names, -1 when absent.
template <typename Name>
int probe(const std::vector<int>& table, const std::vector<QString>& names, const Name& name)
{
    if (table.empty())
        return -1;
    const size_t mask = table.size() - 1;
    for (size_t k = hashOf(name) & mask; table[k] >= 0; k = (k + 1) & mask)
        if (sameAscii(names[size_t(table[k])], name))
            return table[k];
    return -1;
}

} // namespace

bool SameIgnoringCase(QStringView a, QStringView b)
{
    // The comparison folds each character onto one of the same plane (simple case folding), so
    // texts of other lengths are never equal.
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k) {
        const char16_t x = a[k].unicode(), y = b[k].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (lowerAscii(x) != lowerAscii(y))
            return false;
    }
    return true;
}

void CaseFoldedNames::assign(std::vector<QString> names, Repeated repeated)
{
    names_ = std::move(names);
    repeated_ = repeated;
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
        if (slots_[k] < 0 || repeated_ == Repeated::Last)
            slots_[k] = int(position);
    }
}

void CaseFoldedNames::clear()
{
    names_.clear();
    slots_.clear();
    plain_ = true;
}

int CaseFoldedNames::findOneByOne(QStringView name) const
{
    int found = -1;
    for (size_t position = 0; position < names_.size(); ++position)
        if (name.compare(names_[position], Qt::CaseInsensitive) == 0) {
            found = int(position);
            if (repeated_ == Repeated::First)
                break;
        }
    return found;
}

int CaseFoldedNames::find(QStringView name) const
{
    if (!plain_ || !plainAscii(name))
        return findOneByOne(name);
    return probe(slots_, names_, name);
}

int CaseFoldedNames::find(const char* name) const
{
    const std::string_view bytes(name, std::strlen(name));
    if (!plain_ || !plainAscii(bytes))
        return findOneByOne(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    return probe(slots_, names_, bytes);
}
