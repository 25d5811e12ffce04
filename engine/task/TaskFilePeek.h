#pragma once
// Telling what a task file holds before it is read: its format by the first bytes (the rule the task
// container's reader follows), and the part of a task that an XML storage document's first element
// names, looked for no further than that element.

#include "framework/documents/ReadReport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZEFA::KBX {

// A task file's format by its first bytes.
enum class TaskFileFormat : int8_t {
    unreadable, // the file cannot be opened, or is no regular file
    unknown,    // shorter than four bytes, or of no format this program reads
    storageXml, // an XML storage document (root "zefa")
    plan,       // a loading-plan document (root "kbx")
    storageTxt, // a TXT storage document ("#kbx")
};

TaskFileFormat taskFileFormat(const char* fileName);

// The encoding that a task file's first bytes tell when its bytes are not its characters (UTF-16,
// UCS-4, EBCDIC: no reader here reads a text in it); empty for any other file.
std::string taskFileStartEncoding(const char* fileName);

// What `peekTaskFile` answers besides a data kind.
constexpr int8_t peekUnknown = -1; // not told: the file's read will say what is wrong with it
constexpr int8_t peekRefused = -2; // refused before its first element; the report says why

// How far into a file its first element is looked for.
constexpr std::size_t peekLimit = std::size_t{1} << 20;

// The data kind that an XML storage document's first element stands for (`kindOfFirstElement`: its
// "object" name's, algorithm settings for a whole task's name over them), or items (4) for a TXT
// storage document; `peekUnknown` for any other file, a root without a known object name and a
// document broken before its first element. A document type that declares entities, or no first
// element within `peekLimit` bytes, is refused (`peekRefused`), with an error naming the place in the
// report.
int8_t peekTaskFile(const char* fileName, ZEFA::ReadReport& report);

} // namespace ZEFA::KBX
