#pragma once
// The two vehicle list files, veh_com.xml and veh_own.xml: read from the user's data folder (else from
// the program's shipped data folder), and written there whole by a download of the service's pages,
// only when they make a well-formed document.

#include "engine/model/vehicles/VehicleList.h"

#include <atomic>
#include <cstddef>
#include <string>

class SoapClient;

class VehicleFiles {
public:
    VehicleFiles(std::string dataDir, std::string shippedDir);

    // "com" and "own", compared exactly.
    static bool isKind(const std::string& kind);
    // The file to read: the user's copy, else the shipped one; empty when neither exists.
    std::string readablePath(const std::string& kind) const;
    // The file a download writes.
    std::string writablePath(const std::string& kind) const;

    // Appends the file's vehicles to the list and gives them the language; a missing file empties the
    // list and passes no language. False, touching nothing, for another kind.
    bool load(const std::string& kind, ZEFA::KBX::VehicleList& list, const std::string& language) const;
    // Fetches pages "com0-10", "com10-20", ... up to the first empty reply (at most 200) and writes the
    // file once. Throws the client's `SoapError`, or std::runtime_error when the pages are no XML or hold
    // more than `textLimit` bytes, the file cannot be written or `stop` was set between pages; the old
    // file then stays.
    void download(const std::string& kind, SoapClient& client, const std::atomic<bool>* stop = nullptr) const;
    void write(const std::string& kind, const std::string& text) const;

    static constexpr int pageSize = 10;
    static constexpr int pageLimit = 200;
    // The most the pages of one download may hold together (a vehicle takes well under 2 KB).
    static constexpr size_t textLimit = size_t(16) << 20;

private:
    std::string dataDir_;
    std::string shippedDir_;
};
