#pragma once
// What a data grid gives the language texts: its columns' texts in and out of its section of the
// group "tables", the section's key and the grid's title. The grid managers derive from it.

#include <string>

class TextContainer;

class TableTexts {
public:
    virtual ~TableTexts() = default;
    // Every column descriptor's texts into the section (entries created when missing).
    virtual void collectTexts(TextContainer& section) {}
    // The section's texts into the column descriptors and the grid.
    virtual void applyTexts(TextContainer& section) {}
    // The grid's section key ("alg", "itm", "pal", "veh").
    virtual std::string gridKey() const { return {}; }
    virtual std::string tableTitle() const { return {}; }
};
