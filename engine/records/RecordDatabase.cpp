#include "engine/records/RecordDatabase.h"

#include "framework/logging/LogFunctions.h"
#include "framework/object/RootFactory.h"
#include "framework/storage/StorageData.h"
#include "framework/storage/StorageFields.h"

#include <algorithm>
#include <cmath>

namespace ZEFA {

namespace {

constexpr int64_t maxRowId = 4294967295LL;

// Whether the bytes are well-formed UTF-8.
bool recordTextIsUtf8(const std::string& text) {
    size_t i = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    while (i < text.size()) {
        unsigned char c = s[i];
        int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (more < 0 || (more == 1 && c < 0xC2) || (more == 3 && c > 0xF4) ||
            i + more >= text.size() + (more ? 0 : 1))
            return false;
        for (int k = 1; k <= more; ++k)
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
        if (more == 2 && ((c == 0xE0 && s[i + 1] < 0xA0) || (c == 0xED && s[i + 1] > 0x9F)))
            return false;
        if (more == 3 && ((c == 0xF0 && s[i + 1] < 0x90) || (c == 0xF4 && s[i + 1] > 0x8F)))
            return false;
        i += more + 1;
    }
    return true;
}

// The attribute's value as a bound value of the column's type; false when it cannot be read or bound.
bool recordReadValue(const StorageData& field, uint8_t columnType, SqlValue& out) {
    int64_t whole = 0;
    double real = 0.0;
    std::string text;
    bool isText = false, isReal = false;
    switch (field.typeCode()) {
    case dtLong: {
        int32_t v = 0;
        if (!field.readLong(v))
            return false;
        whole = v;
        break;
    }
    case dtULong: {
        uint32_t v = 0;
        if (!field.readULong(v))
            return false;
        whole = v;
        break;
    }
    case dtDateTime: {
        DateTime v;
        if (!field.readDateTime(v))
            return false;
        whole = v.seconds;
        break;
    }
    case dtReal:
        if (!field.readReal(real))
            return false;
        isReal = true;
        break;
    case dtString:
        if (!field.readString(text))
            return false;
        isText = true;
        break;
    default:
        return false;
    }
    switch (columnType) {
    case dtLong:
    case dtULong:
    case dtDateTime:
        if (isText || isReal)
            return false;
        out = whole;
        return true;
    case dtReal:
        if (isText)
            return false;
        out = isReal ? real : static_cast<double>(whole);
        return true;
    case dtString:
        if (!isText)
            return false;
        out = std::move(text);
        return true;
    case dtBlob:
        if (!isText)
            return false;
        out = SqlBlob{std::move(text)};
        return true;
    default:
        return false;
    }
}

// Converts a selected value to the C++ type of `type` and hands it to `put`; NULL leaves the field
// alone; a value that does not fit is refused.
template <class Put> bool recordConvert(DataType type, const SqlValue& value, Put&& put) {
    if (std::holds_alternative<std::monostate>(value))
        return true;
    const int64_t* whole = std::get_if<int64_t>(&value);
    const double* real = std::get_if<double>(&value);
    switch (type) {
    case dtLong:
        if (!whole || *whole < INT32_MIN || *whole > INT32_MAX)
            return false;
        return put(static_cast<int32_t>(*whole));
    case dtULong:
        if (!whole || *whole < 0 || *whole > maxRowId)
            return false;
        return put(static_cast<uint32_t>(*whole));
    case dtDateTime:
        if (!whole || *whole < 0 || *whole > maxRowId)
            return false;
        return put(DateTime(static_cast<uint32_t>(*whole)));
    case dtReal:
        if (real)
            return put(*real);
        if (whole)
            return put(static_cast<double>(*whole));
        return false;
    case dtString:
        if (const auto* text = std::get_if<std::string>(&value))
            return put(*text);
        if (const auto* blob = std::get_if<SqlBlob>(&value))
            return put(blob->bytes);
        return false;
    default:
        return false;
    }
}

// Writes a selected value into one field of a record, through its table entry or its node.
bool recordWriteSlot(const StorageFieldSlot& slot, const SqlValue& value) {
    if (slot.field && slot.field->kind == StorageField::Kind::value)
        return recordConvert(slot.field->type, value, [&](const auto& v) {
            *static_cast<std::decay_t<decltype(v)>*>(slot.address) = v;
            return true;
        });
    if (slot.field && slot.field->kind == StorageField::Kind::access)
        return recordConvert(slot.field->type, value,
                             [&](const auto& v) { return slot.field->write(slot.owner, &v); });
    if (!slot.node)
        return false;
    return recordConvert(slot.node->typeCode(), value, [&](const auto& v) {
        return StorageOps<std::decay_t<decltype(v)>>::write(*slot.node, v);
    });
}

// The stored name of a field.
std::string recordSlotName(const StorageFieldSlot& slot) {
    return slot.field ? std::string(slot.field->name) : slot.node ? slot.node->name() : std::string();
}

// One selected row in a chain.
class RecordRow : public ISQLRow {
public:
    // A long chain is let go row by row, not by one destructor calling the next.
    ~RecordRow() override {
        Ptr<ISQLRow> rest = std::move(following);
        while (rest && rest->refCount() == 1) {
            auto* row = ZEFA::fastCast<RecordRow>(rest.get());
            if (!row)
                break;
            Ptr<ISQLRow> after = std::move(row->following);
            rest = std::move(after);
        }
    }
    std::string typeId() const override { return "RecordRow"; }
    Root* self() override { return this; }
    Ptr<Root> object() const override { return record; }
    Ptr<ISQLRow> next() const override { return following; }

    Ptr<Root> record;
    // The same record as a record of the store.
    ISQL* sql = nullptr;
    Ptr<ISQLRow> following;
};

} // namespace

RecordDatabase::RecordDatabase(std::unique_ptr<RecordConnection> connection)
    : connection_(std::move(connection)) {}

std::string RecordDatabase::columnName(const std::string& name) const {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void RecordDatabase::fail(const std::string& operation, const std::string& message) {
    logError(currentLogger(), "RecordDatabase", "Record database error in %s: %s.", operation.c_str(),
             message.c_str());
}

int64_t RecordDatabase::readSchemaVersion() {
    RecordConnection& c = *connection_;
    int64_t version = -1;
    if (!c.beginRead())
        return version;
    std::vector<SqlRow> rows;
    if (!c.tableColumns("record_schema").empty() &&
        c.run("SELECT max(\"version\") FROM \"record_schema\"", {}, &rows) && !rows.empty() &&
        !rows[0].empty())
        if (const auto* v = std::get_if<int64_t>(&rows[0][0]))
            version = *v;
    c.rollback();
    return version;
}

bool RecordDatabase::prepareSchema() {
    RecordConnection& c = *connection_;
    c.prepareOutermost();
    // A database that is up to date opens without the write lock: beside a writer, and read-only.
    const int64_t current = readSchemaVersion();
    if (current == schemaVersion)
        return true;
    if (current > schemaVersion) {
        fail("schema record_schema",
             "schema version " + std::to_string(current) + " is newer than " + std::to_string(schemaVersion));
        return false;
    }
    if (!c.beginWrite()) {
        fail("schema", c.lastError());
        return false;
    }
    auto abort = [&](const std::string& message) {
        fail("schema record_schema", message);
        c.rollback();
        return false;
    };
    if (!c.lockSchema())
        return abort(c.lastError());
    if (!c.run("CREATE TABLE IF NOT EXISTS \"record_schema\" (\"version\" INTEGER NOT NULL)", {}, nullptr))
        return abort(c.lastError());
    std::vector<SqlRow> rows;
    if (!c.run("SELECT max(\"version\") FROM \"record_schema\"", {}, &rows))
        return abort(c.lastError());
    int64_t version = 0;
    if (!rows.empty() && !rows[0].empty())
        if (const auto* v = std::get_if<int64_t>(&rows[0][0]))
            version = *v;
    if (version > schemaVersion)
        return abort("schema version " + std::to_string(version) + " is newer than " +
                     std::to_string(schemaVersion));
    if (version < 1) {
        std::vector<std::string> existing = c.tableColumns("kbx_data");
        if (existing.empty()) {
            for (const std::string& ddl : c.schemaStep1())
                if (!c.run(ddl, {}, nullptr))
                    return abort(c.lastError());
        } else {
            // A table made elsewhere is taken over when it has every column.
            for (const char* column : {"id", "key", "name", "status", "volume", "mass", "duration", "user",
                                       "host", "info", "data", "date", "priority"})
                if (std::find(existing.begin(), existing.end(), column) == existing.end())
                    return abort(std::string("table kbx_data lacks the column ") + column);
        }
        if (!c.run("INSERT INTO \"record_schema\" (\"version\") VALUES (?)", {SqlValue(int64_t(1))}, nullptr))
            return abort(c.lastError());
    }
    if (!c.commit())
        return abort(c.lastError());
    return true;
}

bool RecordDatabase::finishOuter(bool ok) {
    RecordConnection& c = *connection_;
    if (ok && !failed_ && c.commit()) {
        idsSet_.clear();
        return true;
    }
    if (ok && !failed_)
        fail("commit", c.lastError());
    c.rollback();
    for (auto& entry : idsSet_)
        entry.first->setRowId(entry.second);
    idsSet_.clear();
    return false;
}

bool RecordDatabase::save(const Ptr<ISQL>& record) {
    if (!record)
        return false;
    bool outer = depth_ == 0;
    if (outer) {
        connection_->prepareOutermost();
        failed_ = false;
        if (!connection_->beginWrite()) {
            fail("save " + record->tableName(), connection_->lastError());
            return false;
        }
    }
    ++depth_;
    bool ok = saveRow(*record) && record->storeDependents(Ptr<ISQLDatabase>(this));
    --depth_;
    if (!ok)
        failed_ = true;
    if (outer)
        return finishOuter(ok);
    return ok;
}

bool RecordDatabase::saveRow(ISQL& record) {
    const std::string table = record.tableName();
    std::vector<std::string> names;
    std::vector<SqlValue> values;
    for (const ISQL::ColInfo& column : record.columns()) {
        if (column.name == "id")
            continue;
        Ptr<StorageData> field = record.findStorageData(column.name);
        SqlValue value;
        if (!field || !recordReadValue(*field, column.type, value)) {
            fail("save " + table + "." + column.name, "the column's value cannot be read or bound");
            return false;
        }
        if (connection_->bytesColumn(column.name))
            if (auto* text = std::get_if<std::string>(&value))
                value = SqlBlob{std::move(*text)};
        if (connection_->strictText()) {
            const std::string* text = std::get_if<std::string>(&value);
            if (text && !recordTextIsUtf8(*text)) {
                fail("save " + table + "." + column.name, "the text is not valid UTF-8");
                return false;
            }
        }
        names.push_back(columnName(column.name));
        values.push_back(std::move(value));
    }
    std::string sql;
    if (record.rowId() == 0) {
        sql = "INSERT INTO " + columnName(table);
        if (names.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string list, marks;
            for (size_t i = 0; i < names.size(); ++i) {
                list += (i ? ", " : "") + names[i];
                marks += i ? ", ?" : "?";
            }
            sql += " (" + list + ") VALUES (" + marks + ")";
        }
    } else {
        if (names.empty())
            return true;
        sql = "UPDATE " + columnName(table) + " SET ";
        for (size_t i = 0; i < names.size(); ++i)
            sql += (i ? ", " : "") + names[i] + " = ?";
        sql += " WHERE \"id\" = ?";
        values.emplace_back(static_cast<int64_t>(record.rowId()));
    }
    sql += " RETURNING \"id\"";
    std::vector<SqlRow> rows;
    if (!connection_->run(sql, values, &rows)) {
        fail("save " + table, connection_->lastError());
        return false;
    }
    if (rows.empty() || rows[0].empty())
        return false; // an update of a row that is not there
    if (record.rowId() == 0) {
        const auto* id = std::get_if<int64_t>(&rows[0][0]);
        if (!id || *id <= 0 || *id > maxRowId) {
            fail("save " + table, "the new row id does not fit 32 bits");
            return false;
        }
        idsSet_.emplace_back(Ptr<ISQL>(&record), 0);
        record.setRowId(static_cast<uint32_t>(*id));
    }
    return true;
}

Ptr<ISQLRow> RecordDatabase::select(const std::string& typeName, const std::string& condition,
                                    const std::vector<SqlValue>& values, const std::string& order,
                                    uint32_t limit) {
    Ptr<ISQL> probe = ptr_cast<ISQL>(RootFactory::instance().create(typeName));
    if (!probe) {
        fail("select " + typeName, "the type is not a record class");
        return nullptr;
    }
    const std::string table = probe->tableName();
    std::vector<std::string> columns;
    std::string sql = "SELECT \"id\"";
    for (const ISQL::ColInfo& column : probe->columns()) {
        if (column.name == "id")
            continue;
        columns.push_back(column.name);
        sql += ", " + columnName(column.name);
    }
    sql += " FROM " + columnName(table);
    if (!condition.empty())
        sql += " WHERE " + condition;
    if (!order.empty())
        sql += " ORDER BY " + order;
    sql += " LIMIT " + std::to_string(limit);

    bool outer = depth_ == 0;
    if (outer) {
        connection_->prepareOutermost();
        failed_ = false;
        if (!connection_->beginRead()) {
            fail("select " + table, connection_->lastError());
            return nullptr;
        }
    }
    ++depth_;
    // The creator that makes this type, found once; every row's record comes from it.
    RootCreator creator = nullptr;
    for (RootCreator each : RootFactory::instance().creators())
        if (each(typeName)) {
            creator = each;
            break;
        }
    // The chain of rows, built as the rows are read.
    Ptr<RecordRow> first;
    RecordRow* last = nullptr;
    // Which column feeds each field of the chain (-1: none), found from the first record.
    std::vector<int> slotColumn;
    std::vector<StorageFieldSlot> slots;
    // Fields whose value did not fit, reported once the rows are read.
    std::vector<std::string> misfits;
    bool rowFailed = false;
    // Each row becomes a record as it is read.
    bool ok = connection_->fetch(sql, values, [&](const SqlRow& row) {
        Ptr<ISQL> record;
        if (!last)
            record = probe;
        else if (creator)
            record = Ptr<ISQL>(fastCast<ISQL>(creator(typeName).get()));
        const auto* id = std::get_if<int64_t>(&row[0]);
        if (!record || !id || *id <= 0 || *id > maxRowId) {
            rowFailed = true;
            return false;
        }
        record->setRowId(static_cast<uint32_t>(*id));
        // In the order of the attribute chain, as the storage documents read.
        slots.clear();
        storageFieldSlots(*record, slots);
        if (slotColumn.size() != slots.size()) {
            slotColumn.assign(slots.size(), -1);
            for (size_t i = 0; i < slots.size(); ++i) {
                auto at = std::find(columns.begin(), columns.end(), recordSlotName(slots[i]));
                if (at != columns.end())
                    slotColumn[i] = static_cast<int>(at - columns.begin());
            }
        }
        for (size_t i = 0; i < slots.size(); ++i)
            if (slotColumn[i] >= 0 && !recordWriteSlot(slots[i], row[1 + slotColumn[i]]))
                misfits.push_back(recordSlotName(slots[i]));
        Ptr<RecordRow> link(new RecordRow);
        link->record = Ptr<Root>(record->self());
        link->sql = record.get();
        if (last)
            last->following = link;
        else
            first = link;
        last = link.get();
        return true;
    });
    if (!ok) {
        fail("select " + table, connection_->lastError());
    } else {
        for (const std::string& name : misfits)
            fail("select " + table + "." + name, "the value does not fit the attribute");
        if (rowFailed) {
            fail("select " + table, "a row cannot be read");
            ok = false;
        }
    }
    // A record with nothing to load (no key, say) answers false and stays as it is.
    for (RecordRow* row = ok ? first.get() : nullptr; row;
         row = static_cast<RecordRow*>(row->following.get()))
        row->sql->loadDependents(Ptr<ISQLDatabase>(this));
    --depth_;
    if (outer) {
        if (!ok || failed_) {
            connection_->rollback();
            return nullptr;
        }
        connection_->commit();
    }
    if (!ok) {
        failed_ = true;
        return nullptr;
    }
    return first;
}

} // namespace ZEFA
