// Task container: saving task files, the format chosen by the name's extension. A save that does not
// succeed leaves the previous file as it was.

#include "engine/model/items/TypedLists.h"
#include "engine/task/ItemRowCheck.h"
#include "engine/task/Objective.h"
#include "engine/task/X3D.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/TXT.h"
#include "framework/documents/XML.h"

#include <cstring>
#include <filesystem>

namespace ZEFA::KBX {

namespace {

// Writes the object and closes the document; any way out but success keeps the previous file. Why the
// file could not be made or replaced goes to `reason`.
template <class Document>
StreamResult writeAndCloseDocument(Document& document, ZEFA::IStorage* object, std::string& reason) {
    // A document that is not ready gets nothing written to it. Its error text is copied for the
    // caller, and it is marked failed before the return, so the caller's local document is already
    // marked when it is destroyed.
    if (!document.ready()) {
        reason = document.fileError();
        document.markWriteFailed();
        return streamCantOpen;
    }
    try {
        document << object;
    } catch (...) {
        // The mark has to come before the rethrow, because unwinding destroys the document in the
        // caller. The rethrow lets the caller's handlers turn a StreamAbort into its own code and
        // anything else into streamIOError.
        document.markWriteFailed();
        throw;
    }
    // A write without an exception is not yet a success; the result depends on close().
    if (document.close())
        return streamOk;
    reason = document.fileError();
    return streamIOError;
}

// Whether two names name one file, compared as absolute paths without "." and "..".
bool sameFileName(const std::string& a, const std::string& b) {
    // The error code selects the overloads that report failure without throwing. The comparison
    // works on the names alone: "a/../b.xml" equals "b.xml", symbolic links are not resolved, and
    // the file need not exist.
    std::error_code ignored;
    return std::filesystem::absolute(a, ignored).lexically_normal() ==
           std::filesystem::absolute(b, ignored).lexically_normal();
}

} // namespace

// Takes the file's present state as the new baseline, so ownFileChangedAt then measures changes
// from this call on. Does nothing while the task has no file.
void Objective::takeOwnFileAsItIs() {
    if (!ownFile_.empty())
        ownIdentity_ = ZEFA::fileIdentity(ownFile_);
}

bool Objective::isOwnFile(const std::string& fileName) const {
    return !ownFile_.empty() && sameFileName(ownFile_, fileName);
}

// Reads the identity from disk on each call and compares it with the one remembered by
// takeOwnFileAsItIs or by the last successful whole save. Any other name gives false without a
// look at the disk.
bool Objective::ownFileChangedAt(const std::string& fileName) const {
    return isOwnFile(fileName) && ZEFA::fileIdentity(ownFile_).replaces(ownIdentity_);
}

StreamResult Objective::saveFile(const char* fileName, const int8_t& kind,
                                 const ZEFA::Ptr<Solution>& solution, int format) {
    // Cleared first so that an early return, such as streamBadName, does not leave the text of an
    // earlier save.
    saveError_.clear();
    try {
        ZEFA::Ptr<Solution> written = solution;
        if (kind == 6 && !written)
            written = newSolution("Solution");
        // The shortest accepted name has one character, a dot and three letters: "a.xml" has
        // length 5 and its dot at index 1. A null name counts as length 0, and ".xml" with length
        // 4 is refused too.
        const size_t length = fileName ? std::strlen(fileName) : 0;
        if (length < 5 || fileName[length - 4] != '.')
            return streamBadName;
        const std::string extension(fileName + length - 3);
        // Two letters are compared, so any third character is accepted, and `format` plays no part
        // here. The comparisons are case-sensitive: "XML" ends in streamUnsupported.
        if (extension.compare(0, 2, "kb") == 0)
            return saveXml(fileName, kind, written);
        if (extension == "xml")
            return format == 2 ? savePlan(fileName, kind, written) : saveXml(fileName, kind, written);
        if (extension == "txt")
            return saveTxt(fileName, kind);
        return streamUnsupported;
    } catch (const StreamAbort& abort) {
        return abort.code;
    } catch (...) {
        return streamIOError;
    }
}

StreamResult Objective::saveXml(const char* fileName, const int8_t& kind,
                                const ZEFA::Ptr<Solution>& solution) {
    saveError_.clear();
    try {
        ZEFA::IStorage* object = nullptr;
        // `object` is a raw pointer used after the switch, while the lists below are locals that
        // end with their case. Without this handle a list made just for the save would be gone
        // before it is written.
        ZEFA::Ptr<ZEFA::Root> held; // keeps the written object alive
        switch (kind) {
        case dataWhole:
            object = this;
            break;
        case dataAlg:
            held = ZEFA::Ptr<ZEFA::Root>(alg.get());
            object = ZEFA::fastCast<ZEFA::IStorage>(alg.get());
            break;
        case dataVehicles:
        case dataPallets: {
            const ZEFA::Ptr<VehicleList> list = kind == dataVehicles ? vehicles() : pallets();
            held = ZEFA::Ptr<ZEFA::Root>(list.get());
            object = list.get();
            break;
        }
        case dataItems:
            if (const ZEFA::Ptr<ItemList> list = items()) {
                const ZEFA::Ptr<ItemList> plain = storedItemList(*list);
                held = ZEFA::Ptr<ZEFA::Root>(plain.get());
                object = plain.get();
            }
            break;
        case dataResult:
            return streamUnsupported;
        case 6:
            // A solution passed in wins; otherwise the first stored one is taken, provided it
            // really is a Solution.
            if (solution) {
                held = ZEFA::Ptr<ZEFA::Root>(solution.get());
                object = solution.get();
            } else if (!solutions.empty() && ZEFA::fastCast<Solution>(solutions.front().get())) {
                held = ZEFA::Ptr<ZEFA::Root>(solutions.front().get());
                object = solutions.front().get();
            }
            break;
        default:
            return streamBadData;
        }
        // Reached with null when the algorithm, list or solution is absent. Returning before the
        // document is constructed means the target file is not touched.
        if (!object)
            return streamBadData;
        ZEFA::XML document(fileName, std::ios_base::out, dataKindName(kind), "1.4", "UTF-8");
        document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new XMLAdapterKBX);
        const bool whole = kind == dataWhole;
        // The expected identity is set only for a whole save over the task's own file. Parts, and
        // whole saves under another name, are written without this check.
        if (whole && isOwnFile(fileName))
            document.expectTarget(ownIdentity_);
        const StreamResult result = writeAndCloseDocument(document, object, saveError_);
        // Tested before the general result, so a file changed by someone else is told apart from
        // an ordinary write failure, and the remembered identity stays as it was.
        if (document.targetChanged())
            return streamFileChanged;
        if (whole && result == streamOk) {
            // Only a whole save moves the task to a new file; saving just the items as "items.xml"
            // leaves ownFile_ alone. The identity comes from the document, not from asking the
            // path again, where another writer might have replaced the file meanwhile.
            ownFile_ = fileName;
            ownIdentity_ = document.writtenFile();
        }
        return result;
    } catch (const StreamAbort& abort) {
        return abort.code;
    } catch (...) {
        return streamIOError;
    }
}

StreamResult Objective::savePlan(const char* fileName, const int8_t& kind,
                                 const ZEFA::Ptr<Solution>& solution) {
    saveError_.clear();
    try {
        X3D document(fileName, 2, "2.0", "UTF-8");
        if (!document.ready()) {
            saveError_ = document.fileError();
            document.markWriteFailed();
            return streamCantOpen;
        }
        StreamResult result = streamOk;
        try {
            // writePlan can fail by code as well as by exception, and both ways must mark the
            // document before it is closed or destroyed.
            result = document.writePlan(kind, this, solution);
            if (result != streamOk)
                document.markWriteFailed();
        } catch (...) {
            document.markWriteFailed();
            throw;
        }
        // Closed even after a failed write, but the close result counts only when writing
        // succeeded, so the code from writePlan is not hidden by streamIOError.
        const bool delivered = document.close();
        if (result == streamOk && !delivered) {
            saveError_ = document.fileError();
            return streamIOError;
        }
        return result;
    } catch (const StreamAbort& abort) {
        return abort.code;
    } catch (...) {
        return streamIOError;
    }
}

StreamResult Objective::saveTxt(const char* fileName, const int8_t& kind) {
    saveError_.clear();
    try {
        if (kind != dataItems)
            return streamUnsupported;
        const ZEFA::Ptr<ItemList> list = items();
        if (!list)
            return streamBadData;
        // One table holds rows of one class: every row as the plain item it stands for, as the items file
        // writes it, and none when a row is one the file's reader would refuse.
        const ZEFA::Ptr<ItemList> plain = storedItemList(*list);
        // An empty text means that all rows can be held. Otherwise the text stays in saveError_
        // for the caller, and the return comes before the document is opened.
        saveError_ = unheldTxtRow(*plain);
        if (!saveError_.empty())
            return streamBadData;
        ZEFA::TXT document(fileName, std::ios_base::out, "item", "1.4");
        return writeAndCloseDocument(document, plain.get(), saveError_);
    } catch (const StreamAbort& abort) {
        return abort.code;
    } catch (...) {
        return streamIOError;
    }
}

} // namespace ZEFA::KBX
