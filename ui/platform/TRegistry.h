#pragma once
// The program's registry over QSettings. The settings root stands for "\Software\kubrix-zent" of the
// current user: organisation and application "quobel" ($XDG_CONFIG_HOME/quobel/quobel.conf). Keys below
// it are settings groups; strings are stored as UTF-8 and given in windows-1251.

#include <QSettings>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Sets the settings root; the program's main and the UI test main call it once, before any settings
// are used. When a file the settings are read from is no regular file (a FIFO would hold the start for
// good, a device never ends) or the user's settings file cannot be read, the program runs on default
// settings kept in a folder of its own for the session, leaving that file as it is; when the folder of
// the user's settings file cannot be written, the session starts from a copy of that file there.
void useProgramSettingsRoot();
// How the folder of the user's settings is tried for writing: a file made from the pattern as mkstemp
// makes it. Tests put in one that fails as a read-only file system does.
extern int (*makeSettingsProbe)(char* pattern);
// The settings file passed over and why ("it is a fifo, not a regular file", "it cannot be read:
// Permission denied", "its folder cannot be written: Read-only file system"), and whether the session
// starts from what it held; empty when the settings are the user's.
struct RefusedSettings {
    std::string file;
    std::string reason;
    bool copied = false;
};
const RefusedSettings& refusedSettingsFile();
// Called once in a session, at the first store of settings that could not be written to their file
// (made unwritable or unreadable while the program runs), with the file and the reason as at the start;
// `copied` is false. The main window sets it; none: nothing is said.
extern std::function<void(const RefusedSettings& failure)> settingsStoreFailed;
// The per-user data folder of the program (default part files, report templates, run logs), as the
// file system's bytes.
std::string userDataFolder();

// A value that cannot be read as asked (missing, or not an integer).
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Opens a key: a path beginning with "\" from the user's root ("\Software\kubrix-zent\Alerts"), any
    // other relative to the open key. False for a key outside the program's root, and for a missing key
    // unless `canCreate`. A key holds something only once a value is written below it.
    bool OpenKey(const std::string& path, bool canCreate);
    bool KeyExists(const std::string& path) const;
    bool ValueExists(const std::string& name) const;
    // A missing value reads as an empty text.
    std::string ReadString(const std::string& name) const;
    // Reads a text value; a missing one, or one that holds no text (a list, a value of a type the file
    // names but nothing knows), leaves `value` as it was and answers false.
    bool TryReadString(const std::string& name, std::string& value) const;
    // Throws ERegistryException for a missing value or one that is not an integer.
    int32_t ReadInteger(const std::string& name) const;
    // Reads an integer value; a missing or mistyped one leaves `value` as it was and answers false.
    bool TryReadInteger(const std::string& name, int& value) const;
    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int32_t value);
    // File names are the file system's bytes, stored as the names they decode to, or as the bytes
    // themselves where they decode to no name.
    std::string ReadFileName(const std::string& name) const;
    void WriteFileName(const std::string& name, const std::string& fileName);
    void DeleteValue(const std::string& name);
    // The names of the open key's subkeys.
    void GetKeyNames(std::vector<std::string>& names) const;
    // Writes what was changed and closes the key; a write that fails is told (`settingsStoreFailed`).
    void CloseKey();

    // The open key's settings group ("" for the root), empty when no key is open.
    const std::string& currentGroup() const { return group_; }
    bool keyOpen() const { return open_; }

private:
    // The settings group of a key path, or false when the path leaves the program's root.
    bool groupOf(const std::string& path, std::string& group) const;
    QString valueKey(const std::string& name) const;
    // Writes what was changed to the file; the session's first failure is told.
    void store();

    std::unique_ptr<QSettings> settings_;
    std::string group_;
    bool open_ = false;
    // Something was written or removed since the last store.
    bool changed_ = false;
};
