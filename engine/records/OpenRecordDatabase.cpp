/*
 * Turns the settings into a record database ready for use: the driver name picks the connection
 * class, the opened connection passes into a `RecordDatabase`, and its schema is prepared before
 * the caller receives it. An unknown driver, a failed open or a failed schema step gives null.
 */
#include "engine/records/CalcRequest.h"
#include "engine/records/PgConnection.h"
#include "engine/records/RecordDatabase.h"
#include "engine/records/RecordDatabaseSettings.h"
#include "engine/records/SqliteConnection.h"
#include "framework/logging/LogFunctions.h"

namespace ZEFA {

Ptr<ISQLDatabase> openRecordDatabase(const RecordDatabaseSettings& settings, const Ptr<ILogger>& logger) {
    KBX::registerRecordTypes();
    std::unique_ptr<RecordConnection> connection;
    if (settings.driver == "sqlite") {
        std::string file = settings.file;
        // With no file named, a data folder "data" gives "data/records.sqlite"; with no folder
        // either, the file lies in the working directory.
        if (file.empty())
            file =
                (settings.dataFolder.empty() ? std::string() : settings.dataFolder + "/") + "records.sqlite";
        auto sqlite = std::make_unique<SqliteConnection>();
        if (!sqlite->open(file, settings.busyTimeoutMs)) {
            logError(logger.get(), "RecordDatabase", "Record database error in %s: %s.", "open",
                     sqlite->lastError().c_str());
            return nullptr;
        }
        connection = std::move(sqlite);
    } else if (settings.driver == "postgresql") {
        auto pg = std::make_unique<PgConnection>();
        if (!pg->open(settings)) {
            logError(logger.get(), "RecordDatabase", "Record database error in %s: %s.", "open",
                     pg->lastError().c_str());
            return nullptr;
        }
        connection = std::move(pg);
    } else {
        logError(logger.get(), "RecordDatabase", "Record database error in %s: %s.", "open",
                 ("unknown driver " + settings.driver).c_str());
        return nullptr;
    }
    Ptr<RecordDatabase> db(new RecordDatabase(std::move(connection)));
    // Attached before `prepareSchema`, so the logger is already in place while the schema is
    // prepared.
    db->attached = logger;
    if (!db->prepareSchema())
        return nullptr;
    return Ptr<ISQLDatabase>(db.get());
}

} // namespace ZEFA
