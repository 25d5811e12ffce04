#pragma once
// One-byte codes of the task-file operations: the result of an operation and the kind of data (section)
// a file holds. A negated data kind as a result says that this section was read.

#include <cstdint>

namespace ZEFA::KBX {

enum StreamResult : int8_t {
    streamOk = 0,
    streamUnsupported = 1,
    streamBadName = 2,
    streamCantOpen = 3,
    streamBadFormat = 4,
    streamBadData = 5,
    streamIOError = 8,
    // A whole save found its task file written by another since this container read or wrote it.
    streamFileChanged = 9,
};

enum DataKind : int8_t {
    dataWhole = 0,
    dataAlg = 1,
    dataVehicles = 2,
    dataPallets = 3,
    dataItems = 4,
    dataResult = 5,
    dataSolution = 6,
    dataPlan = 8,
};

} // namespace ZEFA::KBX
