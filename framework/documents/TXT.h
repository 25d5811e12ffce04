#pragma once
// The TXT storage document: lists of persistent objects as tab-separated tables (a title line naming the
// element type, row count and columns, then one numbered row per object), after a "#kbx-" header line.

#include "framework/documents/IOF.h"
#include "framework/documents/ReferencesMap.h"
#include "framework/storage/StorageFields.h"

#include <functional>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace ZEFA {

class TXT : public IOF {
public:
    TXT(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
        const std::string& version);
    ~TXT() override;

    bool close() override;
    std::string formatName() const override { return "Dynamic_Data_Format"; }
    // The line last read.
    std::string place() const override;
    virtual std::ostream& outputStream() { return *this; }
    virtual std::istream& inputStream() { return *this; }

    // Writing collects the text and hands it to the output stream when an object is written.
    void writeObject(const Ptr<IStorage>& object);
    void writeTableTitle(const Ptr<IStorage>& firstRow, uint32_t rows);
    void writeColumnNames(const Ptr<StorageData>& node, const std::string& suffix);
    void writeValue(const Ptr<StorageData>& node);
    static std::string columnName(const std::string& name);
    // Whether a row writes the character of a text as "_" (a blank, a tab or a line feed, which its
    // reader could not take back): such a text reads back changed.
    static bool writtenAsUnderscore(char c) { return c == ' ' || c == '\t' || c == '\n'; }
    // What a row writes for the empty text, and reads back as it: a text that is this reads back empty.
    static constexpr std::string_view emptyText = "nil";
    uint32_t referenceNumber(const Ptr<Root>& object) const;

    // Reads the next line into the object: a table when the object is a list, else one row under the
    // given column names.
    void readObject(const Ptr<IStorage>& object, std::vector<std::string> columns);
    // Stores the text into the node, or into the element of a block node, that the column names.
    bool readValue(const Ptr<StorageData>& node, std::string_view text, const std::string& column,
                   const std::string& suffix);
    Ptr<Root> referencedObject(uint32_t number) const;

    uint32_t nextNumber;
    ReferencesMap references;

    // What a row's object holds that it cannot mean: the key to report it under and the sentence; an
    // empty key when it means all it holds.
    struct RowRefusal {
        std::string key;
        std::string text;
    };
    // Asked of every row once read (after initStorage), when set: a refusal is an error of the read at
    // the row's line, as a number its column cannot hold is.
    std::function<RowRefusal(const IStorage& row)> rowCheck;

private:
    class Table;

    void writeHeader();
    void readHeader();
    void flushText();
    // A row line longer than a reader takes fails the save with the reason: the file could not be read.
    bool refuseLongLine(size_t length);
    // The next line without its line feed; false at the end of the input. A line longer than the text
    // bound is refused (ExceptionTXT), read no further than the bound.
    bool readLine(std::string& line);
    // The next line that is neither blank nor a comment; false at the end of the input.
    bool nextContentLine(std::string& line);
    // Hands the line out again with the next nextContentLine.
    void pushBack(std::string line);
    void readTable(const Ptr<IStorage>& list, const Ptr<StorageData>& block, const std::string& title);
    void readRow(const Ptr<IStorage>& row, const std::string& line, Table& table);
    // Reports what rowCheck refuses of the row, at the row's line.
    void refuseRow(const IStorage& row, uint32_t line);
    void storeText(const Ptr<StorageData>& node, std::string_view text);
    // The same for a field reached through its class's table (element `index` of an array).
    void storeText(const StorageFieldSlot& slot, std::string_view text, uint32_t index);
    bool readValue(const StorageFieldSlot& slot, std::string_view text, const std::string& column);
    // Parses the text as the code's value type and hands the value to `store`; a number outside the
    // type's range, or a real that is no finite number, is refused, naming the column.
    template <class Store> void parseValue(DataType type, std::string_view text, Store&& store);
    // A whole number that the type cannot hold, or a text that is no whole number, is reported; true when
    // the text may be read.
    bool wholeFits(DataType type, std::string_view text);
    // The finite real number of the whole text; an infinity or NaN ("inf", "nan", "1e999") and a text that
    // is no number are reported. False, `value` untouched, for those and for a blank text.
    template <class T> bool readRealText(std::string_view text, T& value);
    void writeValue(const StorageFieldSlot& slot);
    void writeSlotElement(const StorageFieldSlot& slot, DataType type, uint32_t index);
    void putByte(char c);
    void putTime(DateTime when);
    void putString(const std::string& text);
    template <class T> void putNumber(T value);
    // Whether rows of the object's class go through the class's field tables: checked once per class
    // (`checked`), against the chain of nodes.
    static bool useTables(IStorage& row, const std::type_info*& checked, bool& usable);

    std::string text_;
    std::vector<StorageFieldSlot> rowSlots_;
    std::vector<std::string_view> rowFields_;
    std::string pushedBack_;
    bool hasPushedBack_ = false;
    // Lines taken from the stream, the number of the line last handed out and of the one pushed back.
    uint32_t linesRead_ = 0;
    uint32_t currentLine_ = 0;
    uint32_t pushedBackLine_ = 0;
    // The column of the row being read.
    std::string_view column_;
    // Objects whose columns are being read, outermost first.
    std::vector<const Root*> reading_;
    int nesting_ = 0;
    // A list was refused for its depth: the lists above it take what they can of their rows unsaid.
    bool tooDeep_ = false;
};

TXT& operator<<(TXT& document, IStorage* object);
TXT& operator>>(TXT& document, IStorage* object);

} // namespace ZEFA
