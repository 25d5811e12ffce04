#pragma once
// The cells that the column checks found outside their column's bounds while a scope lives: what a table
// taken from a file is refused for. Scopes nest on the thread that checks; checks outside one note
// nothing.

#include <cstddef>
#include <string>
#include <vector>

class TAdvStringGrid;

struct BoundFault {
    const TAdvStringGrid* grid = nullptr;
    int row = 0;
    int col = 0;
    // The column's message for the value ("Max quantity of vehicles is 1000000.").
    std::string message;
};

class BoundFaultScope {
public:
    // Cells noted beyond this many are only counted (`leftOut`).
    static constexpr size_t keptFaults = 1000;

    BoundFaultScope();
    ~BoundFaultScope();
    BoundFaultScope(const BoundFaultScope&) = delete;
    BoundFaultScope& operator=(const BoundFaultScope&) = delete;

    // Notes the cell in the innermost scope, if any.
    static void note(const TAdvStringGrid& grid, int row, int col, const std::string& message);

    const std::vector<BoundFault>& faults() const { return faults_; }
    size_t leftOut() const { return leftOut_; }

private:
    BoundFaultScope* outer_;
    std::vector<BoundFault> faults_;
    size_t leftOut_ = 0;
};
