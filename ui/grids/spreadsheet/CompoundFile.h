#pragma once
// A compound document (the container of binary Office files) held in memory, read for its streams.
// Every sector number, chain, count and size is checked against the file's bytes, so a damaged file is
// refused with a WorkbookFailure (3), never read outside its bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CompoundFile {
public:
    explicit CompoundFile(std::string bytes);

    // Whether a stream of that name (ASCII letters in any case) is in the file: the root's (not one in a
    // storage within it, such as an embedded object's), else, where the root's tree of entries is
    // broken, the first listed.
    bool hasStream(std::string_view name) const;
    // The bytes of that stream; throws WorkbookFailure (3) when there is none.
    std::string stream(std::string_view name) const;

private:
    struct Entry {
        std::u16string name;
        uint8_t type = 0;
        uint32_t start = 0;
        uint64_t size = 0;
        // The entries beside it in its storage's tree, and the root of its own tree (a storage's).
        uint32_t left = 0;
        uint32_t right = 0;
        uint32_t child = 0;
    };

    uint32_t word(size_t offset) const;
    // The sectors of a chain in a table, from `start`, at most `limit` of them (a longer chain ends there).
    std::vector<uint32_t> chain(const std::vector<uint32_t>& table, uint32_t start, uint32_t limit) const;
    // The bytes of a chain of sectors, cut to `size`.
    std::string sectorBytes(uint32_t start, uint64_t size) const;
    std::string miniBytes(uint32_t start, uint64_t size) const;
    void readAllocation();
    void readDirectory();
    const Entry* find(std::string_view name) const;

    std::string bytes_;
    uint32_t sectorSize_ = 512;
    uint32_t sectorCount_ = 0;
    uint32_t miniCutoff_ = 4096;
    std::vector<uint32_t> fat_;
    std::vector<uint32_t> miniFat_;
    std::string miniStream_;
    std::vector<Entry> entries_;
};
