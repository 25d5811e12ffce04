/*
 * Opens a compound document, a small file system inside one file, and hands out its streams by
 * name. The constructor checks the header, pads the bytes to whole sectors, reads the allocation
 * table into fat_ and then the directory, which is itself a chain in that table. Large streams lie
 * in the file's sectors; small ones lie in 64-byte pieces of a container stream that the root
 * entry owns, linked by miniFat_. Links from the file are followed through chain(), which refuses
 * loops and indexes outside its table, except for the list of allocation sectors, which has its
 * own checks.
 */
#include "ui/grids/spreadsheet/CompoundFile.h"

#include "ui/grids/spreadsheet/WorkbookReader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t endOfChain = 0xFFFFFFFE;
// In a header field that names a first sector it means there is none, just as endOfChain does.
constexpr uint32_t freeSector = 0xFFFFFFFF;
constexpr uint32_t miniSectorSize = 64;
constexpr size_t headerSize = 512;
constexpr size_t entrySize = 128;
constexpr uint8_t streamEntry = 2;
constexpr uint8_t rootEntry = 5;

[[noreturn]] void refuse(const std::string& why) {
    throw WorkbookFailure(3, "a damaged Excel file: " + why);
}

// Folds only the ASCII letters; other characters must match exactly.
char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

} // namespace

CompoundFile::CompoundFile(std::string bytes) : bytes_(std::move(bytes)) {
    static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (bytes_.size() < headerSize || std::memcmp(bytes_.data(), signature, sizeof signature) != 0)
        refuse("no compound document header");
    uint32_t shifts = word(0x1C);
    uint32_t sectorShift = shifts >> 16;
    // Each word holds two 16-bit fields. The sector shift must be 9 or 12, for sectors of 512 or
    // 4096 bytes, and the small one 6, which is what miniSectorSize assumes.
    if ((shifts & 0xFFFF) != 0xFFFE || (sectorShift != 9 && sectorShift != 12) || (word(0x20) & 0xFFFF) != 6)
        refuse("an unknown sector layout");
    sectorSize_ = 1u << sectorShift;
    // A last sector cut short by its writer reads as if filled with zeros.
    if (bytes_.size() % sectorSize_ != 0)
        bytes_.resize(bytes_.size() + sectorSize_ - bytes_.size() % sectorSize_, '\0');
    if (bytes_.size() < 2 * size_t{sectorSize_})
        refuse("no sectors");
    // The header takes up the first sector's space, so 1536 bytes in sectors of 512 make 2
    // sectors, and sector s begins at (s + 1) * sectorSize_.
    sectorCount_ = static_cast<uint32_t>(bytes_.size() / sectorSize_ - 1);
    miniCutoff_ = word(0x38);
    // Must come before readDirectory, which follows chains in fat_.
    readAllocation();
    readDirectory();
}

// Reads four bytes, little-endian, from an absolute offset in the file. The first test keeps the
// subtraction from wrapping.
uint32_t CompoundFile::word(size_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 4)
        refuse("a field outside the file");
    auto byte = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes_[offset + i]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// Collects the sectors linked from start, at most limit of them. With table[5] = 9 and table[9] =
// endOfChain, a start of 5 gives 5 and 9. A chain that ends early gives a shorter list, which the
// caller must compare with what it needs; links past the limit are not looked at.
std::vector<uint32_t> CompoundFile::chain(const std::vector<uint32_t>& table, uint32_t start,
                                          uint32_t limit) const {
    std::vector<uint32_t> sectors;
    std::vector<bool> seen(table.size());
    for (uint32_t s = start; s != endOfChain && sectors.size() < limit; s = table[s]) {
        // Guards both seen[s] and the table[s] of the loop's step; a free-sector mark met inside a
        // chain is refused here too.
        if (s >= table.size())
            refuse("a sector chain that leaves the file");
        if (seen[s])
            refuse("a sector chain that runs in a loop");
        seen[s] = true;
        sectors.push_back(s);
    }
    return sectors;
}

void CompoundFile::readAllocation() {
    uint32_t fatCount = word(0x2C);
    if (fatCount > sectorCount_)
        refuse("more allocation sectors than sectors");
    std::vector<uint32_t> fatSectors;
    // The header lists the first 109 allocation sectors; any further ones are listed in sectors
    // chained from the field at 0x44.
    for (size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(word(0x4C + 4 * i));
    // The last word of such a sector links to the next, so 512 bytes hold 127 entries and the link
    // at byte 508.
    uint32_t perSector = sectorSize_ / 4 - 1;
    uint32_t visited = 0;
    for (uint32_t s = word(0x44); fatSectors.size() < fatCount && s != endOfChain && s != freeSector;) {
        if (s >= sectorCount_ || ++visited > sectorCount_)
            refuse("a broken chain of allocation sectors");
        // Widened before the arithmetic, as the product may not fit 32 bits.
        size_t offset = (size_t{s} + 1) * sectorSize_;
        for (uint32_t j = 0; j < perSector && fatSectors.size() < fatCount; ++j)
            fatSectors.push_back(word(offset + 4 * j));
        s = word(offset + 4 * size_t{perSector});
    }
    if (fatSectors.size() < fatCount)
        refuse("allocation sectors missing");
    for (uint32_t s : fatSectors) {
        if (s >= sectorCount_)
            refuse("an allocation sector outside the file");
        size_t offset = (size_t{s} + 1) * sectorSize_;
        // Never more entries than the file has sectors, so an index that chain() accepts in fat_
        // lies inside bytes_. sectorBytes relies on this.
        for (uint32_t j = 0; j < sectorSize_ / 4 && fat_.size() < sectorCount_; ++j)
            fat_.push_back(word(offset + 4 * j));
    }
}

std::string CompoundFile::sectorBytes(uint32_t start, uint64_t size) const {
    // Tested before anything is reserved; it also keeps the rounding below from wrapping.
    if (size > bytes_.size())
        refuse("a stream longer than the file");
    auto needed = static_cast<uint32_t>((size + sectorSize_ - 1) / sectorSize_);
    std::vector<uint32_t> sectors = chain(fat_, start, needed);
    if (sectors.size() < needed)
        refuse("a stream longer than its sectors");
    std::string data;
    data.reserve(static_cast<size_t>(size));
    for (uint32_t s : sectors) {
        // The last sector gives only what is left: 1000 bytes in sectors of 512 take 512 and then
        // 488.
        size_t take = std::min<size_t>(sectorSize_, static_cast<size_t>(size) - data.size());
        data.append(bytes_, (size_t{s} + 1) * sectorSize_, take);
    }
    return data;
}

// Works as sectorBytes does, but on miniStream_ and miniFat_. A stream of 100 bytes takes 64 and
// then 36.
std::string CompoundFile::miniBytes(uint32_t start, uint64_t size) const {
    if (size > miniStream_.size())
        refuse("a small stream longer than its container");
    auto needed = static_cast<uint32_t>((size + miniSectorSize - 1) / miniSectorSize);
    std::vector<uint32_t> sectors = chain(miniFat_, start, needed);
    if (sectors.size() < needed)
        refuse("a small stream longer than its sectors");
    std::string data;
    data.reserve(static_cast<size_t>(size));
    for (uint32_t s : sectors) {
        size_t take = std::min<size_t>(miniSectorSize, static_cast<size_t>(size) - data.size());
        // No header precedes the container's data, so piece 0 begins at byte 0.
        data.append(miniStream_, size_t{s} * miniSectorSize, take);
    }
    return data;
}

void CompoundFile::readDirectory() {
    bool version3 = sectorSize_ == 512;
    std::vector<uint32_t> sectors = chain(fat_, word(0x30), sectorCount_);
    for (uint32_t s : sectors)
        for (size_t at = (size_t{s} + 1) * sectorSize_, end = at + sectorSize_; at < end; at += entrySize) {
            Entry entry;
            // The length counts bytes and is capped at the 64 the name field has, so a false one
            // cannot run into the fields after it.
            uint32_t nameBytes = std::min<uint32_t>(word(at + 0x40) & 0xFFFF, 64);
            for (uint32_t i = 0; i + 1 < nameBytes; i += 2) {
                auto c = static_cast<char16_t>(static_cast<unsigned char>(bytes_[at + i]) |
                                               static_cast<unsigned char>(bytes_[at + i + 1]) << 8);
                if (c == 0)
                    break;
                entry.name.push_back(c);
            }
            entry.type = static_cast<uint8_t>(word(at + 0x40) >> 16);
            entry.left = word(at + 0x44);
            entry.right = word(at + 0x48);
            entry.child = word(at + 0x4C);
            entry.start = word(at + 0x74);
            // With 512-byte sectors only the low 32 bits of the size are used.
            entry.size = word(at + 0x78) | (version3 ? 0 : uint64_t{word(at + 0x7C)} << 32);
            // Unused entries are kept too, since left, right and child are indexes into this list.
            entries_.push_back(std::move(entry));
        }
    // find() starts from the first entry, so the list may not be empty.
    if (entries_.empty() || entries_.front().type != rootEntry)
        refuse("no root entry");
    const Entry& root = entries_.front();
    if (root.size > 0)
        miniStream_ = sectorBytes(root.start, root.size);
    uint32_t miniFatStart = word(0x3C);
    if (miniFatStart != endOfChain && miniFatStart != freeSector)
        for (uint32_t s : chain(fat_, miniFatStart, word(0x40)))
            for (uint32_t j = 0; j < sectorSize_ / 4; ++j)
                miniFat_.push_back(word((size_t{s} + 1) * sectorSize_ + 4 * j));
    // One link for each whole piece of the container, 16 for 1024 bytes, so chain() refuses an
    // index beyond miniStream_.
    miniFat_.resize(std::min(miniFat_.size(), miniStream_.size() / miniSectorSize));
}

// Returns a pointer into entries_, or null when no stream has the name.
const CompoundFile::Entry* CompoundFile::find(std::string_view name) const {
    const auto named = [&](const Entry& entry) {
        if (entry.type != streamEntry || entry.name.size() != name.size())
            return false;
        for (size_t i = 0; i < name.size(); ++i)
            if (lower(entry.name[i]) != lower(static_cast<char16_t>(static_cast<unsigned char>(name[i]))))
                return false;
        return true;
    };
    // The root's entries first, its tree walked from its child, each entry once.
    std::vector<bool> seen(entries_.size());
    // A stack of its own instead of recursion, so a deep tree cannot exhaust the call stack. Both
    // siblings are followed whatever the names, so the tree need not be sorted. The children of
    // other storages are not entered, so a stream of the same name nested there does not win over
    // the root's.
    std::vector<uint32_t> next{entries_.front().child};
    while (!next.empty()) {
        const uint32_t at = next.back();
        next.pop_back();
        // The mark for no sibling is larger than any index and is dropped here; seen stops a tree
        // that links back to itself.
        if (at >= entries_.size() || seen[at])
            continue;
        seen[at] = true;
        next.push_back(entries_[at].left);
        next.push_back(entries_[at].right);
        if (named(entries_[at]))
            return &entries_[at];
    }
    // A tree its writer left broken: the first stream of that name listed.
    const auto listed = std::find_if(entries_.begin(), entries_.end(), named);
    return listed == entries_.end() ? nullptr : &*listed;
}

// Uses the same lookup as stream(), which may still refuse an entry found here if its chain is
// broken.
bool CompoundFile::hasStream(std::string_view name) const {
    return find(name) != nullptr;
}

std::string CompoundFile::stream(std::string_view name) const {
    const Entry* entry = find(name);
    if (!entry)
        refuse("no " + std::string(name) + " stream");
    // The size alone decides where the data lies: with a cutoff of 4096, a stream of 4095 bytes is
    // in the container and one of 4096 in the file's own sectors.
    return entry->size < miniCutoff_ ? miniBytes(entry->start, entry->size)
                                     : sectorBytes(entry->start, entry->size);
}
