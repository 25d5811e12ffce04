#pragma once
// The one check every reader makes before it opens a file from outside: only a regular file is read. A
// FIFO would make the reader wait for a writer for good, a device or socket never ends or never
// answers, and a folder holds no text; each is refused, naming what it is in the words of stat(1).

#include <cstdio>
#include <string>

namespace ZEFA {

// What the path names (symbolic links followed) when that is no regular file: "directory", "fifo",
// "character special file", "block special file" or "socket". Empty for a regular file and for a
// name that cannot be looked at (missing, no permission): its reader says why it cannot open it.
std::string nonRegularKind(const std::string& path);

// The reason a reader gives for refusing the path, "it is a fifo, not a regular file"; empty when the
// path may be opened.
std::string notRegularFile(const std::string& path);

// The refusal as a sentence that names the file: "\"<path>\" is a fifo, not a regular file".
std::string notRegularFileMessage(const std::string& path);

// Opens the path to read (close-on-exec) without ever waiting: the open does not block on a FIFO put at
// the name after any earlier check, and the opened file itself must be regular. The descriptor, or -1
// with the reason (the system's, or `notRegularFile`'s) in `reason`.
int openRegularFile(const std::string& path, std::string* reason = nullptr);

// The same as a stdio stream read in binary; null with the reason.
std::FILE* openRegularStream(const std::string& path, std::string* reason = nullptr);

// The whole of a regular file, opened as `openRegularFile` does, in `bytes`; false with the reason.
bool readRegularFile(const std::string& path, std::string& bytes, std::string* reason = nullptr);

} // namespace ZEFA
