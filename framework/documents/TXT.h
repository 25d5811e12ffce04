#pragma once
// The TXT storage document: lists of persistent objects as tab-separated tables (a title line naming the
// element type, row count and columns, then one numbered row per object), after a "#kbx-" header line.

#include "framework/documents/IOF.h"
#include "framework/documents/ReferencesMap.h"
#include "framework/storage/IStorage.h"

#include <vector>

namespace ZEFA {

class TXT : public IOF {
public:
    TXT(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
        const std::string& version);
    ~TXT() override;

    bool close() override;
    std::string formatName() const override { return "Dynamic_Data_Format"; }
    virtual std::ostream& outputStream() { return *this; }
    virtual std::istream& inputStream() { return *this; }

    void writeObject(const Ptr<IStorage>& object);
    void writeTableTitle(const Ptr<IStorage>& firstRow, uint32_t rows);
    void writeColumnNames(const Ptr<StorageData>& node, const std::string& suffix);
    void writeValue(const Ptr<StorageData>& node);
    static std::string columnName(const std::string& name);
    uint32_t referenceNumber(const Ptr<Root>& object) const;

    void readObject(const Ptr<IStorage>& object, std::vector<std::string> columns);
    bool readValue(const Ptr<StorageData>& node, const std::string& text, const std::string& column,
                   const std::string& suffix);
    Ptr<Root> referencedObject(uint32_t number) const;

    uint32_t nextNumber;
    ReferencesMap references;

private:
    void writeHeader();
    void readHeader();
    void storeText(const Ptr<StorageData>& node, const std::string& text);

    int nesting_ = 0;
};

TXT& operator<<(TXT& document, IStorage* object);
TXT& operator>>(TXT& document, IStorage* object);

} // namespace ZEFA
