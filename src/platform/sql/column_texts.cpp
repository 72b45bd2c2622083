#include "platform/sql/column_texts.h"

#include <algorithm>
#include <cstring>

namespace {

bool plainAscii(const char* bytes, size_t length)
{
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        any |= word;
    }
    for (; i < length; ++i)
        any |= uint8_t(bytes[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// Loads of a short value's bytes that stay inside its `length`: words from the front and one that
// ends at its last byte, overlapping the one before when the length is not a multiple.
uint64_t wordAt(const char* bytes, size_t at)
{
    uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    return word;
}

uint32_t halfAt(const char* bytes, size_t at)
{
    uint32_t half;
    std::memcpy(&half, bytes + at, 4);
    return half;
}

bool sameBytes(const char* a, const char* b, size_t length)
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

uint32_t hashOf(const char* bytes, size_t length)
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

} // namespace

QString CellText(const char* bytes, size_t length, bool binary)
{
    // Qt's decoders pay off on long texts; an empty one is left to them, as its null-or-not is.
    if (length == 0 || length > ColumnTexts::Kept || (!binary && !plainAscii(bytes, length)))
        return binary ? QString::fromLatin1(bytes, qsizetype(length))
                      : QString::fromUtf8(bytes, qsizetype(length));
    QString text(qsizetype(length), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (size_t i = 0; i < length; ++i)
        out[i] = char16_t(uint8_t(bytes[i]));
    return text;
}

void ColumnTexts::fill(std::optional<QString>& cell, const char* bytes, size_t length)
{
    if (length > Kept) {
        cell.emplace(CellText(bytes, length, binary_));
        return;
    }
    if (last_ && lastLength_ == length && sameBytes(lastBytes_, bytes, length)) {
        cell.emplace(*last_);
        return;
    }
    if (lookUp_ && last_) {
        // The column's first value is kept once a second one shows the column may vary.
        if (entries_.empty())
            keep(lastBytes_, lastLength_, hashOf(lastBytes_, lastLength_), last_);
        const uint32_t hash = hashOf(bytes, length);
        if (const Entry* kept = find(bytes, length, hash)) {
            ++found_;
            cell.emplace(*kept->text);
        } else {
            cell.emplace(CellText(bytes, length, binary_));
            keep(bytes, length, hash, &*cell);
        }
    } else {
        cell.emplace(CellText(bytes, length, binary_));
    }
    last_ = &*cell;
    lastLength_ = uint32_t(length);
    std::memcpy(lastBytes_, bytes, length);
}

const ColumnTexts::Entry* ColumnTexts::find(const char* bytes, size_t length, uint32_t hash) const
{
    if (slots_.empty())
        return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        const uint16_t taken = slots_[s];
        if (taken == 0)
            return nullptr;
        const Entry& e = entries_[taken - 1];
        if (e.hash == hash && e.length == length && sameBytes(bytes_.data() + e.offset, bytes, length))
            return &e;
    }
}

void ColumnTexts::keep(const char* bytes, size_t length, uint32_t hash, const QString* text)
{
    if (entries_.size() == MostEntries) {
        if (found_ < MostEntries) {
            lookUp_ = false;
            entries_ = {};
            slots_ = {};
            bytes_ = {};
        }
        return;
    }
    if ((entries_.size() + 1) * 2 > slots_.size())
        placeSlots(std::max<size_t>(16, slots_.size() * 2));
    entries_.push_back({text, uint32_t(bytes_.size()), uint32_t(length), hash});
    bytes_.append(bytes, length);
    const size_t mask = slots_.size() - 1;
    size_t s = hash & mask;
    while (slots_[s] != 0)
        s = (s + 1) & mask;
    slots_[s] = uint16_t(entries_.size());
}

void ColumnTexts::placeSlots(size_t count)
{
    slots_.assign(count, 0);
    const size_t mask = count - 1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        size_t s = entries_[i].hash & mask;
        while (slots_[s] != 0)
            s = (s + 1) & mask;
        slots_[s] = uint16_t(i + 1);
    }
}
