#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// Names looked up as QString::compare(…, Qt::CaseInsensitive) finds them, without forming a
// folded copy of each: a table of positions by a hash of the names in lower case. Names and
// lookups beyond plain ASCII (rare among column names) are searched one by one, since a few
// other characters fold onto ASCII letters.
class CaseFoldedNames
{
public:
    // The names in order; of two equal names the first is the one found.
    void assign(std::vector<QString> names);
    void clear();
    bool empty() const { return names_.empty(); }
    // The position of the name, -1 when absent.
    int find(QStringView name) const;

private:
    std::vector<QString> names_;
    std::vector<int> slots_; // positions into names_, -1 where free; a power of two in size
    bool plain_ = true;      // every name is plain ASCII
};
