#pragma once
// Item groups as the rows of a spreadsheet carry them: a member row names its group's number, name,
// kind and number of sets beside its own count per set, and its quantity is that count times the sets.
// `ItemGroupImport` sorts rows read into their groups (in the order each group first appears, members
// in row order) and plain rows, or finds the first row that keeps them from it.

#include "ui/grids/GridMng.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The exchange's group columns, after the items grid's own.
enum ItemGroupColumn : int {
    igxNumber = 22,
    igxName = 23,
    igxKind = 24,
    igxPerSet = 25,
    igxSets = 26,
    igxEnd = 27,
};

struct ImportedGroup {
    int16_t number = 0;
    std::string name;
    int16_t kind = 0;
    uint32_t sets = 1;
    // The member rows (indexes into the rows) and each one's count per set.
    std::vector<size_t> members;
    std::vector<uint32_t> perSet;
};

class ItemGroupImport {
public:
    // The rows' texts as their columns read them (numbers within their bounds).
    explicit ItemGroupImport(const std::vector<GridMng::ImportedRow>& rows);

    std::vector<ImportedGroup> groups;
    std::vector<size_t> plainRows;
    // Why the rows make no groups (empty when they do), and the row and column that tell it.
    std::string fault;
    size_t faultRow = 0;
    int faultCol = 0;

private:
    struct Given;
    void readMember(size_t row, const GridMng::ImportedRow& values, std::vector<Given>& given);
    void settleSets(const std::vector<GridMng::ImportedRow>& rows, std::vector<Given>& given);
    bool refuse(size_t row, int col, std::string reason);

    std::map<int16_t, size_t> byNumber_; // a group's number -> its index in groups
};
