#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The text of one cell of a result as the client library hands it over: UTF-8 for a text column,
// one character per byte (Latin-1) for a bytes column. The same text as QString::fromUtf8 (or
// fromLatin1) gives, an empty cell an empty text that is not null; a short cell of plain ASCII
// is widened in place, without the general decoder's start-up.
QString CellText(const char* bytes, size_t length, bool binary);

// The texts of one column of a result, decoded down its rows. A short value that came before in
// the column (the same company or day in the row above; one of a few salespeople, payment forms
// or prices coming and going down a listing) shares that text instead of being decoded and
// allocated again. A column whose values hardly come back (numbers, moments) stops looking them
// up after its first few hundred, so only the row above is compared there.
//
// What is kept points at the cells filled before, not at texts of its own: sharing costs only the
// new cell's hold on the text. So every cell filled must stay where it is, unchanged, until the
// column's last one is filled (a result's rows stay so while the result is read).
class ColumnTexts
{
public:
    explicit ColumnTexts(bool binary = false) : binary_(binary) {}

    // Fills `cell` with the text of a value that is not null.
    void fill(std::optional<QString>& cell, const char* bytes, size_t length);

    // Longer values seldom repeat: they are decoded each time.
    static constexpr size_t Kept = 64;

private:
    struct Entry
    {
        const QString* text;
        uint32_t offset; // of its bytes in bytes_
        uint32_t length;
        uint32_t hash;
    };
    // The most values kept for look-up: a column with fewer repeats than values by then looks up
    // no more.
    static constexpr size_t MostEntries = 256;

    const Entry* find(const char* bytes, size_t length, uint32_t hash) const;
    void keep(const char* bytes, size_t length, uint32_t hash, const QString* text);
    void placeSlots(size_t count);

    bool binary_;
    // The last short value's bytes and cell.
    const QString* last_ = nullptr;
    uint32_t lastLength_ = 0;
    char lastBytes_[Kept];
    // The values met so far, from the column's second distinct value on.
    bool lookUp_ = true;
    size_t found_ = 0;
    std::vector<Entry> entries_;
    std::vector<uint16_t> slots_; // index + 1 in entries_, 0: free
    std::string bytes_;
};
