#pragma once
// How to reach the record database, and the opening of it by these settings.

#include "engine/records/SqlDatabase.h"

#include <string>

namespace ZEFA {

// Empty texts are not passed on, so the back end's own defaults apply.
struct RecordDatabaseSettings {
    std::string driver = "sqlite";
    // SQLite file; empty: "records.sqlite" in the data folder.
    std::string file;
    std::string dataFolder;
    std::string host;
    std::string port;
    std::string database;
    std::string user;
    std::string sslMode;
    // The clear password, held in memory only.
    std::string password;
    // SQLite's wait for the write lock.
    int busyTimeoutMs = 5000;
};

// A connection by the settings with its schema up to date; empty (logged) on failure.
Ptr<ISQLDatabase> openRecordDatabase(const RecordDatabaseSettings& settings, const Ptr<ILogger>& logger);

} // namespace ZEFA
