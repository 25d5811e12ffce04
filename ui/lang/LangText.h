#pragma once
// One user-interface language: its name, folder and four groups of texts ("forms", "tables", "others",
// "rep_hints"), the report that renders the vehicle hint, and the unparsed report objects of its folder.
// Held by value in the language set; copies share the report-hint object.

#include "engine/reports/ReportVehInf.h"
#include "framework/documents/ReadReport.h"
#include "framework/object/Ptr.h"
#include "ui/lang/TextSection.h"
#include "ui/undo_redo/URActDesc.h"

#include <QObject>
#include <map>
#include <string>
#include <vector>

class TableTexts;
class TImageList;

// The names of a language's four groups, in the order of its text file.
inline constexpr const char* langGroupNames[] = {"forms", "tables", "others", "rep_hints"};

// A language file that exists but was refused: the result code of its read (the task files' codes) and
// what the reading found.
struct RefusedLangFile {
    int code = 0;
    ZEFA::Ptr<ZEFA::ReadReport> report;
};

class LangText {
public:
    LangText();
    virtual ~LangText();
    LangText(const LangText&) = default;
    LangText& operator=(const LangText&) = default;

    // Writes folder + "/text.xml"; false, with the reason in `error` when given, when it cannot be written.
    virtual bool save(const std::string& folder, std::string* error = nullptr) const;
    // Sets `charset` from `folder`, reads folder + "/text.xml" and the "*.obj.xml" texts; true only
    // when "text.xml" was read. A "text.xml" that is there but no language file is in `refusedFiles`.
    virtual bool load(const std::string& folder);
    virtual void writeXml(xmlNode* root) const;
    virtual void readXml(xmlNode* root);
    // Reads base + "/" + `folder` + "/ReportHint.obj.xml" into `reportHint`, all or nothing; false when
    // there is none or it was refused (the report keeps what it had; a refused file is in `refusedFiles`).
    bool loadReportHint(const std::string& baseDir);

    // The language's texts onto the form's controls and actions, and back (Forms and frames call both,
    // applying first).
    LangText& applyToForm(QObject* form);
    LangText& collectFromForm(QObject* form);
    LangText& applyToGrid(TableTexts& grid);
    LangText& collectFromGrid(TableTexts& grid);
    LangText& applyUndoTexts(std::map<int32_t, URActDesc>& descriptions);
    LangText& collectUndoTexts(std::map<int32_t, URActDesc>& descriptions);

    // Help pages, pictures, project and contents in the language's help folder P.
    void generateHelp(const std::string& helpFolder, const TImageList* images) const;
    std::string helpFileList() const;

    // The group named "forms", "tables", "others" or "rep_hints"; null for any other name.
    TextSection* groupByName(const std::string& group);
    const TextSection* groupByName(const std::string& group) const;

    std::string name;
    std::string folder;
    TextSection forms;
    TextSection tables;
    TextSection others;
    TextSection rep_hints;
    uint8_t charset = 1;
    ZEFA::Ptr<ZEFA::KBX::ReportVehInf> reportHint;
    std::map<std::string, std::string> objTexts;
    // The files of the language that were refused since it was made, for the user to be told.
    std::vector<RefusedLangFile> refusedFiles;
    // Its "text.xml" is there but was not read: saving leaves that file as it is.
    bool textFileUnread = false;

private:
    // The grid's section (made when missing) through `carry`, then the section's title and charset.
    void carryGridTexts(TableTexts& grid, void (TableTexts::*carry)(TextContainer&));
};
