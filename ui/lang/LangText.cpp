/*
 * Carries one language between the files of its folder, four groups of texts in memory, and the
 * grids and undo descriptions of the program. Loading parses "text.xml" into a tree, refuses it
 * when a text does not fit windows-1251, and only then hands the tree down group by group; the
 * "*.obj.xml" files follow as plain strings. Saving builds a new tree from the groups and commits
 * the file once all output has succeeded. The grid and undo calls change memory only, so what they
 * collect reaches the disk at the next save. The member `folder` must be set before `load` and
 * `loadReportHint`.
 */
#include "ui/lang/LangText.h"

#include "engine/task/ReportFile.h"
#include "framework/documents/UnheldXmlText.h"
#include "framework/documents/XmlWithoutEntities.h"
#include "framework/util/RegularFile.h"
#include "framework/util/WholeFile.h"
#include "ui/lang/LangMulti.h"
#include "ui/lang/TableTexts.h"
#include "ui/lang/XmlText.h"

#include <cstdio>
#include <filesystem>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>

namespace {

// The read callback for libxml2, where 0 means the end of the input and -1 an error. fread returns
// 0 for both, so ferror tells them apart; bytes that arrived before an error are still delivered.
int readFile(void* context, char* buffer, int length) {
    size_t n = std::fread(buffer, 1, static_cast<size_t>(length), static_cast<FILE*>(context));
    return n == 0 && std::ferror(static_cast<FILE*>(context)) ? -1 : static_cast<int>(n);
}

int writeStream(void* context, const char* buffer, int length) {
    auto* out = static_cast<std::ostream*>(context);
    out->write(buffer, length);
    return *out ? length : -1;
}

// The stream belongs to the WholeFileWriter in `save`, which commits or aborts it after libxml2
// has finished, so the close callback must leave it open.
int closeNothing(void*) {
    return 0;
}

// A file's bytes with every CR LF read as LF (the text-mode reading of the language's objects).
bool readTextFile(const std::filesystem::path& path, std::string& text) {
    std::string bytes;
    if (!ZEFA::readRegularFile(path.string(), bytes))
        return false;
    text.clear();
    text.reserve(bytes.size());
    // Only the CR of a CR LF pair is dropped: "a\r\nb" becomes "a\nb", a lone CR stays, and
    // "\r\r\n" becomes "\r\n".
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += bytes[i];
    return true;
}

// False for a file that is there but no regular file, which is refused naming what it is; true for
// one its reader may try.
bool mayRead(const std::string& path, std::vector<RefusedLangFile>& refused) {
    const std::string reason = ZEFA::notRegularFile(path);
    if (reason.empty())
        return true;
    const ZEFA::Ptr<ZEFA::ReadReport> read(new ZEFA::ReadReport(path));
    read->add(false, "FileNotRegular", reason);
    refused.push_back({ZEFA::KBX::streamCantOpen, read});
    return false;
}

// The comparison is exact: "ru" and "RUS" match, while "Ru" does not and gets the other charset in
// `load`.
bool cyrillicFolder(const std::string& folder) {
    return folder == "ru" || folder == "RU" || folder == "rus" || folder == "RUS";
}

} // namespace

// The report is made at once because `loadReportHint` dereferences it without a null check.
LangText::LangText() : reportHint(new ZEFA::KBX::ReportVehInf) {}

LangText::~LangText() = default;

TextSection* LangText::groupByName(const std::string& group) {
    return const_cast<TextSection*>(static_cast<const LangText*>(this)->groupByName(group));
}

const TextSection* LangText::groupByName(const std::string& group) const {
    // The order must match langGroupNames, since the index alone ties a group to its name;
    // `writeXml` and `readXml` rely on the same order.
    const TextSection* groups[] = {&forms, &tables, &others, &rep_hints};
    for (int i = 0; i < 4; ++i)
        if (group == langGroupNames[i])
            return groups[i];
    return nullptr;
}

bool LangText::save(const std::string& folder, std::string* error) const {
    ZEFA::WholeFileWriter file(folder + "/text.xml");
    // The writer is opened before the tree is built, so an unusable target ends the call with
    // nothing to free.
    if (!file.open(error))
        return false;
    QuietXmlErrors quiet;
    xmlDoc* document = xmlNewDoc(BAD_CAST "1.0");
    document->dict = xmlDictCreate(); // element and attribute names are shared, not copied
    xmlNode* root = xmlNewDocNode(document, nullptr, BAD_CAST "kbx_text", nullptr);
    xmlDocSetRootElement(document, root);
    writeXml(root);
    // The encoder converts the tree's UTF-8 to windows-1251 on output; the encoding name given to
    // the save call below goes into the XML declaration.
    xmlCharEncodingHandler* encoder = xmlFindCharEncodingHandler("windows-1251");
    xmlOutputBuffer* output = xmlOutputBufferCreateIO(&writeStream, &closeNothing, &file.stream(), encoder);
    // xmlSaveFormatFileTo closes the output buffer whatever its result, so the buffer is not freed
    // here. Without a buffer, -1 leads to the same failure path as a write error.
    int written = output ? xmlSaveFormatFileTo(output, document, "windows-1251", 1) : -1;
    xmlFreeDoc(document);
    if (written < 0) {
        // The writer's own reason is preferred; the general text serves when the failure did not
        // come from the stream, as when no output buffer could be made.
        if (error)
            *error = file.writeFailure().empty() ? "the texts cannot be written" : file.writeFailure();
        file.abort();
        return false;
    }
    return file.commit(error);
}

void LangText::writeXml(xmlNode* root) const {
    // `name` is windows-1251, but libxml2 trees hold UTF-8, hence the conversion.
    xmlNewProp(root, BAD_CAST "lang", BAD_CAST LangMulti::toUtf8(name).c_str());
    const TextSection* groups[] = {&forms, &tables, &others, &rep_hints};
    for (int i = 0; i < 4; ++i)
        groups[i]->writeXml(xmlNewChild(root, nullptr, BAD_CAST langGroupNames[i], nullptr));
}

bool LangText::load(const std::string& folder) {
    // Taken from the member `folder`, not from the parameter, which is a path. It is set before
    // the first return, so it holds even when no text file is read, and `readXml` passes it on to
    // the groups.
    charset = cyrillicFolder(this->folder) ? 204 : 1;
    std::string path = folder + "/text.xml";
    std::error_code missing;
    // Set early so that each failing return below leaves it true for a file that exists; it is
    // cleared only after `readXml`. symlink_status does not follow links, so a link with a missing
    // target also counts as there.
    textFileUnread =
        std::filesystem::symlink_status(path, missing).type() != std::filesystem::file_type::not_found;
    if (!mayRead(path, refusedFiles))
        return false;
    FILE* file = ZEFA::openRegularStream(path);
    if (!file)
        return false;
    const ZEFA::Ptr<ZEFA::ReadReport> read(new ZEFA::ReadReport(path));
    xmlDoc* document = nullptr;
    {
        // The block limits the redirected libxml2 errors to this parse: at its end the former
        // handlers are back, while the report keeps what was found.
        QuietXmlErrors quiet(read.get());
        ZEFA::XmlStop stop;
        document = ZEFA::parseXmlWithoutEntities(&readFile, file, path.c_str(), "windows-1251",
                                                 XML_PARSE_COMPACT, stop);
        if (stop.entityLine != 0)
            read->add(false, "XMLEntityDeclaration", "entity declarations are not allowed",
                      "line " + std::to_string(stop.entityLine));
        if (stop.attributesLine != 0)
            read->add(false, stop.attributesKey, stop.attributesMessage,
                      "line " + std::to_string(stop.attributesLine));
        if (stop.cutLine != 0)
            read->add(false, ZEFA::xmlTextCutKey, ZEFA::xmlTextCutMessage,
                      "line " + std::to_string(stop.cutLine));
    }
    std::fclose(file);
    // This is the first node of any kind, so "kbx_text" has to come before even a comment. It is
    // null when parsing gave no document.
    xmlNode* first = document ? document->children : nullptr;
    // Texts are windows-1251: a file holding what that code page lacks, in its texts or in the language's
    // name, is refused, not read with "?".
    std::vector<ZEFA::UnheldXmlText> unheld;
    if (nodeNameIs(first, "kbx_text")) {
        if (std::optional<ZEFA::UnheldXmlText> name = ZEFA::unheldXmlAttribute(first, "lang"))
            unheld.push_back(*name);
        for (ZEFA::UnheldXmlText& text : ZEFA::unheldXmlTexts(first, 20))
            unheld.push_back(std::move(text));
    }
    for (const ZEFA::UnheldXmlText& text : unheld)
        read->add(false, "LangCharNotHeld", text.reason + ".", "line " + std::to_string(text.line));
    if (!nodeNameIs(first, "kbx_text") || !unheld.empty()) {
        // The root message is added only when nothing else has failed, so a file refused for a
        // character that windows-1251 lacks is not also blamed for its root.
        if (document && !read->failed())
            read->add(false, "LangFileRoot", "The first element is not \"kbx_text\".",
                      first ? "line " + std::to_string(xmlGetLineNo(first)) : std::string());
        read->finish();
        refusedFiles.push_back({ZEFA::KBX::streamBadFormat, read});
        xmlFreeDoc(document);
        return false;
    }
    // Reached only after all checks, so a refused file leaves the groups and the name as they
    // were. Texts are merged in: entries that the file does not mention stay.
    readXml(first);
    xmlFreeDoc(document);
    textFileUnread = false;

    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty range, and the
    // load still succeeds without object texts.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string fileName = entry.path().filename().string();
        const std::string ending = ".obj.xml";
        // The length is tested first because the unsigned subtraction would wrap for a shorter
        // name. "ReportHint.obj.xml" has 18 characters, 8 of them the ending, so its key is the
        // first 10, "ReportHint".
        if (fileName.size() < ending.size() ||
            fileName.compare(fileName.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        // A refused object file is only skipped and listed; it does not make the load fail.
        if (!mayRead(entry.path().string(), refusedFiles))
            continue;
        std::string text;
        if (readTextFile(entry.path(), text))
            objTexts[fileName.substr(0, fileName.size() - ending.size())] = text;
    }
    return true;
}

void LangText::readXml(xmlNode* root) {
    TextSection* groups[] = {&forms, &tables, &others, &rep_hints};
    for (xmlNode* child = root->children; child; child = child->next) {
        for (int i = 0; i < 4; ++i) {
            if (!nodeNameIs(child, langGroupNames[i]))
                continue;
            // The charset must be in the group before it reads, because sections copy it from the
            // group and entries from their section.
            groups[i]->charset = charset;
            groups[i]->readXml(child);
            break;
        }
    }
    std::optional<std::string> lang = nodeAttribute(root, "lang");
    // A root without "lang" empties the name instead of keeping the former one.
    name = lang ? LangMulti::toCp1251(*lang) : std::string();
}

bool LangText::loadReportHint(const std::string& baseDir) {
    std::string path = baseDir + "/" + folder + "/ReportHint.obj.xml";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    const ZEFA::Ptr<ZEFA::ReadReport> read(new ZEFA::ReadReport(path));
    // The shared report object is filled in place, so copies of this language see the new hint as
    // well.
    const ZEFA::KBX::StreamResult result =
        ZEFA::KBX::readReportFile(path, "windows-1251", *reportHint, *read);
    if (result != ZEFA::KBX::streamOk)
        refusedFiles.push_back({result, read});
    return result == ZEFA::KBX::streamOk;
}

LangText& LangText::applyToGrid(TableTexts& grid) {
    carryGridTexts(grid, &TableTexts::applyTexts);
    return *this;
}

LangText& LangText::collectFromGrid(TableTexts& grid) {
    carryGridTexts(grid, &TableTexts::collectTexts);
    return *this;
}

void LangText::carryGridTexts(TableTexts& grid, void (TableTexts::*carry)(TextContainer&)) {
    // The subscript creates the section for a key such as "itm" on first use. The call through the
    // member pointer is still virtual, so the grid manager's override runs. Title and charset are
    // set in both directions, so applying changes the section too.
    TextContainer& section = tables[grid.gridKey()];
    (grid.*carry)(section);
    section.name = grid.tableTitle();
    section.charset = tables.charset;
}

LangText& LangText::applyUndoTexts(std::map<int32_t, URActDesc>& descriptions) {
    // A missing "undo_redo" section is created empty here, and applying it then leaves the
    // descriptions untouched.
    others["undo_redo"].applyToUndo(descriptions);
    return *this;
}

LangText& LangText::collectUndoTexts(std::map<int32_t, URActDesc>& descriptions) {
    others["undo_redo"].collectFromUndo(descriptions);
    return *this;
}
