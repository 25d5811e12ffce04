#include "ui/platform/TRegistry.h"

#include "framework/util/RegularFile.h"
#include "ui/platform/QtText.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <strings.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

bool sameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

void appendParts(std::vector<std::string>& parts, const std::string& path, char separator) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(separator, start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
}

RefusedSettings& settingsRefusal() {
    static RefusedSettings refusal;
    return refusal;
}

// The first settings file that is there but no regular file: the user's and the organisation's in each
// configuration folder, and the lock beside the one written.
std::string firstNonRegularSettingsFile() {
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : folders) {
        const QString user = folder + "/quobel/quobel.conf";
        for (const QString& file : {user, user + ".lock", folder + "/quobel.conf"}) {
            const std::string path = QFile::encodeName(file).toStdString();
            if (!ZEFA::nonRegularKind(path).empty())
                return path;
        }
    }
    return {};
}

// The settings file the user's settings are read from and written to.
std::string userSettingsFile() {
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             "/quobel/quobel.conf")
        .toStdString();
}

std::string systemReason() {
    return std::error_code(errno, std::generic_category()).message();
}

// Why the user's settings file, where there is one, cannot be read; empty when it can.
std::string unreadableReason(const std::string& file) {
    if (::access(file.c_str(), F_OK) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return {};
    std::string reason;
    const int fd = ZEFA::openRegularFile(file, &reason);
    if (fd < 0)
        return "it cannot be read: " + reason;
    ::close(fd);
    return {};
}

// Why no settings file can be written in the folder of the user's (made when missing, as a save makes
// it): a file is made there and removed again. Empty when one can.
std::string unwritableReason(const std::string& file) {
    const std::string folder = file.substr(0, file.rfind('/'));
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::string probe = folder + "/.quobel.conf.XXXXXX";
    const int fd = makeSettingsProbe(probe.data());
    if (fd < 0)
        return "its folder cannot be written: " + (made ? made.message() : systemReason());
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// Why a store of the settings could not write the file, as the start would find it: what the file is,
// that it cannot be read, or that its folder cannot be written; a plain failure where none of those is
// found.
constexpr const char* plainStoreFailure = "it cannot be written";

std::string storeFailureReason(const std::string& file) {
    for (const std::string& reason :
         {ZEFA::notRegularFile(file), unreadableReason(file), unwritableReason(file)})
        if (!reason.empty())
            return reason;
    return plainStoreFailure;
}

// The session's first failed store has been told.
bool storeFailureTold = false;

// Settings read and written for this session only, in a folder of their own: empty, or starting from a
// copy of the user's settings file.
void useSessionSettings(const std::string& copyOf) {
    static std::unique_ptr<QTemporaryDir> folder;
    folder = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder->path());
    std::string settings;
    if (copyOf.empty() || !ZEFA::readRegularFile(copyOf, settings))
        return;
    const std::string copy = QFile::encodeName(folder->path()).toStdString() + "/quobel";
    std::error_code made;
    std::filesystem::create_directories(copy, made);
    std::ofstream(copy + "/quobel.conf", std::ios::binary) << settings;
}

} // namespace

int (*makeSettingsProbe)(char* pattern) = ::mkstemp;
std::function<void(const RefusedSettings& failure)> settingsStoreFailed;

const RefusedSettings& refusedSettingsFile() {
    return settingsRefusal();
}

std::string userDataFolder() {
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).toStdString();
}

void useProgramSettingsRoot() {
    QCoreApplication::setOrganizationName("quobel");
    QCoreApplication::setApplicationName("quobel");
    settingsRefusal() = {};
    storeFailureTold = false;
    if (const std::string file = firstNonRegularSettingsFile(); !file.empty()) {
        settingsRefusal() = {file, ZEFA::notRegularFile(file)};
        useSessionSettings({});
        return;
    }
    const std::string file = userSettingsFile();
    if (const std::string reason = unreadableReason(file); !reason.empty()) {
        settingsRefusal() = {file, reason};
        useSessionSettings({});
    } else if (const std::string reason = unwritableReason(file); !reason.empty()) {
        settingsRefusal() = {file, reason, true};
        useSessionSettings(file);
    }
}

TRegistry::TRegistry() : settings_(std::make_unique<QSettings>()) {}

TRegistry::~TRegistry() {
    if (changed_)
        store();
}

void TRegistry::store() {
    const bool changed = std::exchange(changed_, false);
    settings_->sync();
    const QSettings::Status status = settings_->status();
    if (!changed || status == QSettings::NoError || storeFailureTold || !settingsStoreFailed)
        return;
    const std::string file = QFile::encodeName(settings_->fileName()).toStdString();
    const std::string reason = storeFailureReason(file);
    // A format error is of the file as it was read, which is written all the same (its lines that could
    // be read, with the new values): it is told only where the file is found unwritable.
    if (status == QSettings::FormatError && reason == plainStoreFailure)
        return;
    storeFailureTold = true;
    settingsStoreFailed({file, reason});
}

bool TRegistry::groupOf(const std::string& path, std::string& group) const {
    std::vector<std::string> parts;
    if (open_ && (path.empty() || path[0] != '\\')) {
        parts = {"Software", "kubrix-zent"};
        appendParts(parts, group_, '/');
    }
    appendParts(parts, path, '\\');
    if (parts.size() < 2 || !sameName(parts[0], "Software") || !sameName(parts[1], "kubrix-zent"))
        return false;
    group.clear();
    for (size_t i = 2; i < parts.size(); ++i) {
        if (parts[i].find('/') != std::string::npos)
            return false; // a settings group separator inside a key name
        if (!group.empty())
            group += '/';
        group += parts[i];
    }
    return true;
}

QString TRegistry::valueKey(const std::string& name) const {
    return toQString(group_.empty() ? name : group_ + "/" + name);
}

bool TRegistry::OpenKey(const std::string& path, bool canCreate) {
    std::string group;
    if (!groupOf(path, group))
        return false;
    if (!canCreate && !group.empty()) {
        settings_->beginGroup(toQString(group));
        bool exists = !settings_->allKeys().isEmpty();
        settings_->endGroup();
        if (!exists)
            return false;
    }
    group_ = group;
    open_ = true;
    return true;
}

bool TRegistry::KeyExists(const std::string& path) const {
    std::string group;
    if (!groupOf(path, group))
        return false;
    if (group.empty())
        return true;
    settings_->beginGroup(toQString(group));
    bool exists = !settings_->allKeys().isEmpty();
    settings_->endGroup();
    return exists;
}

bool TRegistry::ValueExists(const std::string& name) const {
    return open_ && settings_->contains(valueKey(name));
}

std::string TRegistry::ReadString(const std::string& name) const {
    if (!open_)
        return {};
    return fromQString(settings_->value(valueKey(name)).toString());
}

bool TRegistry::TryReadString(const std::string& name, std::string& value) const {
    if (!ValueExists(name))
        return false;
    const QVariant stored = settings_->value(valueKey(name));
    // The file's reader gives every text, numbers too, as a string.
    if (stored.typeId() != QMetaType::QString)
        return false;
    value = fromQString(stored.toString());
    return true;
}

bool TRegistry::TryReadInteger(const std::string& name, int& value) const {
    try {
        value = ReadInteger(name);
        return true;
    } catch (const ERegistryException&) {
        return false;
    }
}

int32_t TRegistry::ReadInteger(const std::string& name) const {
    if (!ValueExists(name))
        throw ERegistryException("Invalid data type for '" + name + "'");
    bool ok = false;
    int32_t value = settings_->value(valueKey(name)).toString().trimmed().toInt(&ok);
    if (!ok)
        throw ERegistryException("Invalid data type for '" + name + "'");
    return value;
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    if (!open_)
        throw ERegistryException("Failed to set data for '" + name + "'");
    settings_->setValue(valueKey(name), toQString(value));
    changed_ = true;
}

void TRegistry::WriteInteger(const std::string& name, int32_t value) {
    if (!open_)
        throw ERegistryException("Failed to set data for '" + name + "'");
    settings_->setValue(valueKey(name), value);
    changed_ = true;
}

std::string TRegistry::ReadFileName(const std::string& name) const {
    if (!open_)
        return {};
    const QVariant value = settings_->value(valueKey(name));
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return QFile::encodeName(value.toString()).toStdString();
}

void TRegistry::WriteFileName(const std::string& name, const std::string& fileName) {
    if (!open_)
        throw ERegistryException("Failed to set data for '" + name + "'");
    // A name that is no text of the system's encoding is kept as its bytes, which a text would lose.
    const QByteArray bytes = QByteArray::fromStdString(fileName);
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) == bytes)
        settings_->setValue(valueKey(name), text);
    else
        settings_->setValue(valueKey(name), bytes);
    changed_ = true;
}

void TRegistry::DeleteValue(const std::string& name) {
    if (!open_)
        return;
    settings_->remove(valueKey(name));
    changed_ = true;
}

void TRegistry::GetKeyNames(std::vector<std::string>& names) const {
    names.clear();
    if (!open_)
        return;
    if (!group_.empty())
        settings_->beginGroup(toQString(group_));
    const QStringList groups = settings_->childGroups();
    if (!group_.empty())
        settings_->endGroup();
    for (const QString& g : groups)
        names.push_back(fromQString(g));
}

void TRegistry::CloseKey() {
    store();
    group_.clear();
    open_ = false;
}
