/*
 * Turns the raw bytes of a column's cells into texts, sharing one text among equal values so that
 * a repeated value is not decoded again. start() resets the state for a column, fillAnew() fills a
 * cell from the kept texts or by decoding, and finish() releases the memory. Kept texts are
 * pointers into cells already filled, so those cells must stay in place and unchanged while later
 * ones of the column are filled.
 */
#include "platform/sql/column_texts.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Joins the bytes and tests their high bits once. The last load ends at the last byte and may
// overlap the one before, so nothing past the end is read: 13 bytes are covered by loads at 0 and
// 5.
bool plainAscii(const char* bytes, size_t length)
{
    constexpr uint64_t high = 0x8080808080808080ull;
    if (length >= 8) {
        uint64_t any = 0;
        for (size_t i = 0; i + 8 < length; i += 8)
            any |= column_bytes::wordAt(bytes, i);
        return ((any | column_bytes::wordAt(bytes, length - 8)) & high) == 0;
    }
    if (length >= 4)
        return ((column_bytes::halfAt(bytes, 0) | column_bytes::halfAt(bytes, length - 4)) &
                uint32_t(high)) == 0;
    unsigned any = 0;
    for (size_t i = 0; i < length; ++i)
        any |= uint8_t(bytes[i]);
    return (any & 0x80) == 0;
}

// Each of `length` bytes as the character of that number, with the same overlapping loads and
// stores (an overlap writes the same characters again).
void widen(char16_t* out, const char* bytes, size_t length)
{
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    if (length >= 16) {
        // Interleaving with zero puts a zero byte after each byte, which makes it a 16-bit
        // character of the same number. For 20 bytes the blocks begin at 0 and 4.
        const auto sixteen = [&](size_t at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 8), _mm_unpackhi_epi8(v, zero));
        };
        for (size_t i = 0; i + 16 < length; i += 16)
            sixteen(i);
        sixteen(length - 16);
        return;
    }
    if (length >= 8) {
        const auto eight = [&](size_t at) {
            const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(v, zero));
        };
        eight(0);
        eight(length - 8);
        return;
    }
    if (length >= 4) {
        const auto four = [&](size_t at) {
            const __m128i v = _mm_cvtsi32_si128(int(column_bytes::halfAt(bytes, at)));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(v, zero));
        };
        four(0);
        four(length - 4);
        return;
    }
#endif
    // With SSE2 only lengths under 4 come here; without it, every length does.
    for (size_t i = 0; i < length; ++i)
        out[i] = char16_t(uint8_t(bytes[i]));
}

// Uses the same overlapping ends: 11 bytes are copied as 0 to 7 and 3 to 10. The two buffers must
// not overlap each other.
void copyBytes(char* to, const char* bytes, size_t length)
{
    if (length >= 8) {
        for (size_t i = 0; i + 8 < length; i += 8)
            std::memcpy(to + i, bytes + i, 8);
        std::memcpy(to + length - 8, bytes + length - 8, 8);
    } else if (length >= 4) {
        std::memcpy(to, bytes, 4);
        std::memcpy(to + length - 4, bytes + length - 4, 4);
    } else {
        for (size_t i = 0; i < length; ++i)
            to[i] = bytes[i];
    }
}

} // namespace

QString CellText(const char* bytes, size_t length, bool binary)
{
    // Qt's decoders pay off on long texts; an empty one is left to them, as its null-or-not is.
    if (length == 0 || length > ColumnTexts::Kept || (!binary && !plainAscii(bytes, length)))
        return binary ? QString::fromLatin1(bytes, qsizetype(length))
                      : QString::fromUtf8(bytes, qsizetype(length));
    // The characters start out uninitialized, so widen() has to write every one of them.
    QString text(qsizetype(length), Qt::Uninitialized);
    // Just made, so held nowhere else.
    widen(reinterpret_cast<char16_t*>(const_cast<QChar*>(text.constData())), bytes, length);
    return text;
}

void ColumnTexts::start(bool binary)
{
    binary_ = binary;
    last_ = nullptr;
    lastLength_ = 0;
    // Looking up is tried again for each column, since the one before may have given it up.
    lookUp_ = true;
    found_ = 0;
    finish();
}

void ColumnTexts::finish()
{
    if (entries_.capacity() == 0)
        return;
    // Swapping with empty containers gives the memory back, where clear() would hold on to the
    // capacity.
    std::vector<Entry>().swap(entries_);
    std::vector<uint16_t>().swap(slots_);
    std::string().swap(bytes_);
}

void ColumnTexts::fillAnew(std::optional<QString>& cell, const char* bytes, size_t length)
{
    // A long value is neither kept nor remembered, so last_ still stands for the latest value of
    // at most Kept bytes.
    if (length > Kept) {
        cell.emplace(CellText(bytes, length, binary_));
        return;
    }
    if (lookUp_ && last_) {
        // The column's first value is kept once a second one shows the column may vary.
        if (entries_.empty())
            keep(lastBytes_, lastLength_, column_bytes::hash(lastBytes_, lastLength_), last_);
        const uint32_t hash = column_bytes::hash(bytes, length);
        if (const Entry* kept = find(bytes, length, hash)) {
            ++found_;
            // Copying a QString shares its characters, so a hit costs no decoding.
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
    copyBytes(lastBytes_, bytes, length);
}

// Slots hold an entry's position plus one, with 0 for free. The search ends at a free slot, which
// exists because keep() leaves the table at least half empty.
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
        if (e.hash == hash && e.length == length &&
            column_bytes::same(bytes_.data() + e.offset, bytes, length))
            return &e;
    }
}

void ColumnTexts::keep(const char* bytes, size_t length, uint32_t hash, const QString* text)
{
    if (entries_.size() == MostEntries) {
        // With the table full and fewer hits than entries, the values repeat too little to pay for
        // hashing, so the rest of the column is decoded directly. Otherwise the entries stay in
        // use and no more are added.
        if (found_ < MostEntries) {
            lookUp_ = false;
            finish();
        }
        return;
    }
    // Grows before adding: 16 slots hold 8 entries, and the ninth (18 > 16) takes the table to 32.
    if ((entries_.size() + 1) * 2 > slots_.size())
        placeSlots(std::max<size_t>(16, slots_.size() * 2));
    // The bytes are noted by offset, since bytes_ may move as it grows.
    entries_.push_back({text, uint32_t(bytes_.size()), uint32_t(length), hash});
    bytes_.append(bytes, length);
    const size_t mask = slots_.size() - 1;
    size_t s = hash & mask;
    while (slots_[s] != 0)
        s = (s + 1) & mask;
    slots_[s] = uint16_t(entries_.size());
}

// Places the entries again from their stored hashes. The count must be a power of two for the mask
// to reach every slot.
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
