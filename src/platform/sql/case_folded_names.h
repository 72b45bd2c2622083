#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

// Equal as QString::compare(…, Qt::CaseInsensitive) finds two texts; plain ASCII ones (nearly every
// name and code) compared letter by letter, without the general folding, and texts of other
// lengths passed over at once.
bool SameIgnoringCase(QStringView a, QStringView b);

// Names looked up as QString::compare(…, Qt::CaseInsensitive) finds them, without forming a
// folded copy of each: a table of positions by a hash of the names in lower case. Names and
// lookups beyond plain ASCII (rare among column names) are searched one by one, since a few
// other characters fold onto ASCII letters.
class CaseFoldedNames
{
public:
    // Which of two equal names a lookup finds.
    enum class Repeated { First, Last };
    // The names in order.
    void assign(std::vector<QString> names, Repeated repeated = Repeated::First);
    void clear();
    bool empty() const { return names_.empty(); }
    // The names in order, as assigned.
    const std::vector<QString>& names() const { return names_; }
    // The position of the name, -1 when absent.
    int find(QStringView name) const;
    // The same for a name the program writes (UTF-8), without forming a text of it.
    int find(const char* name) const;

private:
    // Makes the table of names_ as repeated_ asks.
    void build();
    int findOneByOne(QStringView name) const;
    // The position of a plain ASCII name given in lower case, with its hash.
    int findFolded(std::string_view folded, size_t hash) const;

    std::vector<QString> names_;
    std::vector<int> slots_; // positions into names_, -1 where free; a power of two in size
    // The plain names in lower case one after the other, and where each begins (the last entry
    // where the last one ends): a name asked is compared byte for byte with its folded copy.
    std::string folded_;
    std::vector<unsigned> starts_;
    bool plain_ = true; // every name is plain ASCII
    Repeated repeated_ = Repeated::First;
};
