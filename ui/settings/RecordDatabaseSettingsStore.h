#pragma once
// The record database's settings in the program's settings (group "RecordDatabase"); the password is
// kept sealed ("Password" holds protectSecret's text).

#include "engine/records/RecordDatabaseSettings.h"
#include "framework/logging/ILogger.h"

#include <QSettings>

namespace ZEFA {

// Reads the group; a password that does not reveal is left empty (with a warning).
RecordDatabaseSettings loadRecordDatabaseSettings(QSettings& settings, ILogger* logger = nullptr);
// Writes the group; false when the password cannot be sealed (nothing of it is written then).
bool saveRecordDatabaseSettings(QSettings& settings, const RecordDatabaseSettings& values,
                                ILogger* logger = nullptr);

} // namespace ZEFA
