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

// FNV-1a over the name in lower case, the same for a name's UTF-16 and its plain ASCII bytes:
// from `hashStart`, one `hashStep` for each character lowered.
constexpr size_t hashStart = 14695981039346656037ull;
constexpr size_t hashStep(size_t h, char16_t lower)
{
    return (h ^ lower) * 1099511628211ull;
}

size_t hashOf(QStringView name)
{
    size_t h = hashStart;
    for (const QChar c : name)
        h = hashStep(h, lowerAscii(c.unicode()));
    return h;
}

size_t hashOf(std::string_view name)
{
    size_t h = hashStart;
    for (const char c : name)
        h = hashStep(h, lowerAscii(char16_t(static_cast<unsigned char>(c))));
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

namespace {

// The tables last made on this thread from lists of many names: a dataset opened again and again
// over the same reading (a note's items, at every note) asks for a table of the same names each
// time. A table is made from its names and choice alone, so one made before from the very same
// names (compared exactly) is taken as it stands. Lists of few names are quicker made than sought.
struct RecentTables
{
    static constexpr size_t count = 8;
    static constexpr size_t fewestNames = 16;
    CaseFoldedNames tables[count];
    size_t next = 0;
    ~RecentTables();
};
thread_local bool recentTablesGone = false;
thread_local RecentTables recentTables;

RecentTables::~RecentTables()
{
    recentTablesGone = true;
}

} // namespace

void CaseFoldedNames::assign(std::vector<QString> names, Repeated repeated)
{
    names_ = std::move(names);
    repeated_ = repeated;
    const bool recent = names_.size() >= RecentTables::fewestNames && !recentTablesGone;
    if (recent)
        for (const CaseFoldedNames& made : recentTables.tables)
            if (made.repeated_ == repeated_ && made.names_ == names_) {
                slots_ = made.slots_;
                folded_ = made.folded_;
                starts_ = made.starts_;
                plain_ = made.plain_;
                return;
            }
    build();
    if (recent) {
        recentTables.tables[recentTables.next] = *this;
        recentTables.next = (recentTables.next + 1) % RecentTables::count;
    }
}

void CaseFoldedNames::build()
{
    slots_.clear();
    folded_.clear();
    starts_.clear();
    plain_ = true;
    size_t letters = 0;
    for (const QString& n : names_)
        letters += size_t(n.size());
    folded_.resize(letters);
    starts_.resize(names_.size() + 1);
    size_t size = 8;
    while (size < names_.size() * 2)
        size *= 2;
    slots_.assign(size, -1);
    const size_t mask = size - 1;
    const auto foldedName = [this](size_t position) {
        return std::string_view(folded_.data() + starts_[position],
                                starts_[position + 1] - starts_[position]);
    };
    // Each name folded and hashed in one pass, then placed; a name beyond plain ASCII leaves the
    // names to be searched one by one.
    char* out = folded_.data();
    for (size_t position = 0; position < names_.size(); ++position) {
        starts_[position] = unsigned(out - folded_.data());
        size_t h = hashStart;
        for (const QChar c : QStringView(names_[position])) {
            if (c.unicode() >= 0x80) {
                plain_ = false;
                slots_.clear();
                folded_.clear();
                starts_.clear();
                return;
            }
            const char lower = char(lowerAscii(c.unicode()));
            *out++ = lower;
            h = hashStep(h, static_cast<unsigned char>(lower));
        }
        starts_[position + 1] = unsigned(out - folded_.data());
        const std::string_view name = foldedName(position);
        size_t k = h & mask;
        while (slots_[k] >= 0 && foldedName(size_t(slots_[k])) != name)
            k = (k + 1) & mask;
        if (slots_[k] < 0 || repeated_ == Repeated::Last)
            slots_[k] = int(position);
    }
}

void CaseFoldedNames::clear()
{
    names_.clear();
    slots_.clear();
    folded_.clear();
    starts_.clear();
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

int CaseFoldedNames::findFolded(std::string_view folded, size_t hash) const
{
    if (slots_.empty())
        return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t k = hash & mask; slots_[k] >= 0; k = (k + 1) & mask) {
        const size_t position = size_t(slots_[k]);
        const unsigned begin = starts_[position];
        if (starts_[position + 1] - begin == folded.size() &&
            std::memcmp(folded_.data() + begin, folded.data(), folded.size()) == 0)
            return slots_[k];
    }
    return -1;
}

namespace {

// A name of up to this many characters is folded on the stack as it is hashed, in one pass.
constexpr size_t foldedOnStack = 64;

} // namespace

int CaseFoldedNames::find(QStringView name) const
{
    if (!plain_)
        return findOneByOne(name);
    if (size_t(name.size()) > foldedOnStack) {
        if (!plainAscii(name))
            return findOneByOne(name);
        return probe(slots_, names_, name);
    }
    char folded[foldedOnStack];
    size_t h = hashStart;
    for (qsizetype k = 0; k < name.size(); ++k) {
        const char16_t c = name[k].unicode();
        if (c >= 0x80)
            return findOneByOne(name);
        const char lower = char(lowerAscii(c));
        folded[k] = lower;
        h = hashStep(h, static_cast<unsigned char>(lower));
    }
    return findFolded(std::string_view(folded, size_t(name.size())), h);
}

int CaseFoldedNames::find(const char* name) const
{
    if (plain_) {
        char folded[foldedOnStack];
        size_t h = hashStart;
        for (size_t n = 0;; ++n) {
            const auto c = static_cast<unsigned char>(name[n]);
            if (c == '\0')
                return findFolded(std::string_view(folded, n), h);
            if (c >= 0x80 || n == foldedOnStack)
                break;
            const char lower = char(lowerAscii(c));
            folded[n] = lower;
            h = hashStep(h, static_cast<unsigned char>(lower));
        }
    }
    // A name beyond plain ASCII, a long one, or a table of names beyond it: as a text.
    const std::string_view bytes(name, std::strlen(name));
    if (!plain_ || !plainAscii(bytes))
        return findOneByOne(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    return probe(slots_, names_, bytes);
}
