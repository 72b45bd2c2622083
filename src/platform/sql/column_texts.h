#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// The text of one cell of a result as the client library hands it over: UTF-8 for a text column,
// one character per byte (Latin-1) for a bytes column. The same text as QString::fromUtf8 (or
// fromLatin1) gives, an empty cell an empty text that is not null; a short cell of plain ASCII
// is widened in place, without the general decoder's start-up.
QString CellText(const char* bytes, size_t length, bool binary);

namespace column_bytes {

// Loads of a short value's bytes that stay inside its `length`: words from the front and one
// that ends at its last byte, overlapping the one before when the length is not a multiple.
inline uint64_t wordAt(const char* bytes, size_t at)
{
    uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    return word;
}
inline uint32_t halfAt(const char* bytes, size_t at)
{
    uint32_t half;
    std::memcpy(&half, bytes + at, 4);
    return half;
}
inline bool same(const char* a, const char* b, size_t length)
{
    if (length >= 8) {
        for (size_t i = 0; i + 8 < length; i += 8)
            if (wordAt(a, i) != wordAt(b, i))
                return false;
        return wordAt(a, length - 8) == wordAt(b, length - 8);
    }
    if (length >= 4)
        return halfAt(a, 0) == halfAt(b, 0) && halfAt(a, length - 4) == halfAt(b, length - 4);
    for (size_t i = 0; i < length; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// A hash of the bytes, for a table of short texts.
inline uint32_t hash(const char* bytes, size_t length)
{
    uint64_t h = 0x9e3779b97f4a7c15ull ^ length;
    const auto mix = [&h](uint64_t word) {
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    };
    if (length >= 8) {
        for (size_t i = 0; i + 8 < length; i += 8)
            mix(wordAt(bytes, i));
        mix(wordAt(bytes, length - 8));
    } else if (length >= 4) {
        mix(uint64_t(halfAt(bytes, 0)) << 32 | halfAt(bytes, length - 4));
    } else if (length > 0) {
        mix(uint64_t(uint8_t(bytes[0])) << 16 | uint64_t(uint8_t(bytes[length / 2])) << 8 |
            uint8_t(bytes[length - 1]));
    }
    return uint32_t((h * 0xc4ceb9fe1a85ec53ull) >> 32);
}

} // namespace column_bytes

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

    // Starts the column over, for the next result read on the thread that keeps this one: a short
    // result makes nothing of its own. `finish` lets go of what a long one kept for look-up.
    void start(bool binary);
    void finish();

    // Fills `cell` with the text of a value that is not null.
    void fill(std::optional<QString>& cell, const char* bytes, size_t length)
    {
        // The row above's value again, the commonest cell of a listing, is taken here.
        if (last_ && lastLength_ == length && column_bytes::same(lastBytes_, bytes, length))
            cell.emplace(*last_);
        else
            fillAnew(cell, bytes, length);
    }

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

    void fillAnew(std::optional<QString>& cell, const char* bytes, size_t length);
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
