/*
 * Turns the language texts into HTML help pages, numbered bitmaps and the project and contents
 * files that list them. LangText::generateHelp drives it: it makes the folders, writes a page per
 * section through writeHelpPage, saves the pictures and fills the two remaining templates. Each
 * page's body is built from the section's entries by helpBody and helpHtml, then put into a
 * template by fillHelpTemplate. Texts use bare line feeds until writeHelpFile turns them into CR
 * LF.
 */
#include "ui/lang/HelpPages.h"

#include "framework/util/RegularFile.h"
#include "framework/util/WholeFile.h"
#include "ui/lang/LangText.h"
#include "ui/platform/TImageList.h"

#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// The start of a picture tag inside an entry's title; helpHtml reads the picture number directly
// behind it.
const std::string imageMark = "<img src=\"idx:";

// A leading dash hides a text's owner: "-" and "-Draft" are hidden, an empty text is not.
bool markedHidden(const std::string& text) {
    return !text.empty() && text[0] == '-';
}

// A group's section that gets no page and no contents entry.
bool sectionHidden(const TextContainer& section) {
    return markedHidden(section.name) || markedHidden(section.header);
}

// A picture as a bitmap file holds it: on a white ground (a bitmap file has no transparency).
QImage bitmapOf(const QImage& picture) {
    QImage bitmap(picture.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the ground must be filled before a partly transparent
    // picture is drawn on it.
    bitmap.fill(Qt::white);
    // The temporary painter ends with this statement, before the bitmap is returned.
    QPainter(&bitmap).drawImage(0, 0, picture);
    return bitmap;
}

void makeFolder(const std::string& folder) {
    std::error_code ignored;
    // A folder that already exists is no error, and other errors are dropped.
    std::filesystem::create_directories(folder, ignored);
}

// Copies a project or contents template when it exists.
void copyHelpTemplate(const std::string& templatePath, const std::string& outputPath,
                      const std::vector<std::pair<std::string, std::string>>& placeholders) {
    std::error_code error;
    if (!std::filesystem::exists(templatePath, error))
        return;
    std::string text;
    fillHelpTemplate(templatePath, placeholders, text);
    writeHelpFile(outputPath, text);
}

} // namespace

std::string replaceAll(std::string text, const std::string& piece, const std::string& replacement) {
    // An empty piece is found at every position, so the loop below would not end.
    if (piece.empty())
        return text;
    // The search goes on behind the inserted text. Turning "\n" into "\r\n" depends on it, as a
    // search from the match itself would find the new "\n" again and again.
    for (size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + replacement.size()))
        text.replace(at, piece.size(), replacement);
    return text;
}

bool helpPageId(const std::string& id) {
    return !id.empty() && id != "." && id != ".." && id.find_first_of("/\\") == std::string::npos;
}

bool fillHelpTemplate(const std::string& templatePath,
                      const std::vector<std::pair<std::string, std::string>>& placeholders,
                      std::string& text) {
    // Cleared first, so the caller gets an empty text when the template cannot be read.
    text.clear();
    std::string bytes;
    if (!ZEFA::readRegularFile(templatePath, bytes))
        return false;
    std::istringstream in(std::move(bytes));
    std::string line;
    while (std::getline(in, line)) {
        // Templates may have CR LF ends. The CR goes here because writeHelpFile adds one to each
        // line feed.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        for (const auto& [placeholder, value] : placeholders) {
            if (line.find(placeholder) == std::string::npos)
                continue;
            line = replaceAll(line, placeholder, value);
            // One placeholder is filled per line, though at all its places. A line with both
            // <%header%> and <%name%> gets the header and keeps <%name%>, as the header stands
            // earlier in writeHelpPage's list. Inserted values are not searched for other
            // placeholders.
            break;
        }
        text += line;
        text += '\n';
    }
    return true;
}

bool writeHelpFile(const std::string& path, const std::string& text) {
    return ZEFA::writeWholeFile(path, replaceAll(text, "\n", "\r\n"));
}

std::string TextElement::helpHtml(const std::string& id) const {
    std::string title = name;
    // A help text is used as it stands, as HTML; without one the hint stands in, with its line
    // feeds made into breaks.
    std::string text = help.empty() ? replaceAll(desc, "\n", "<br/>\n") : help;
    int32_t image = img;
    // A picture tag in the title overrides the entry's own picture and is cut out. The title <img
    // src="idx:12">Open gives picture 12 and the title "Open"; atol stops at the quote behind the
    // digits.
    if (size_t p = title.find(imageMark); p != std::string::npos) {
        size_t e = title.find('>', p);
        if (e == std::string::npos)
            e = p + imageMark.size();
        image = static_cast<int32_t>(
            std::atol(title.substr(p + imageMark.size(), e - p - imageMark.size()).c_str()));
        title.erase(p, e - p + 1);
    }
    if (title.empty() && text.empty())
        return {};
    char picture[64];
    // The path leads from a page's folder to the bitmaps beside it. The four digits must match the
    // file names in generateHelp: picture 12 is 0012.bmp in both.
    std::snprintf(picture, sizeof picture, "<img src=\"./../bmp/%04d.bmp\"/>", image);
    std::string html;
    html += "<a name=\"" + id + "\"/>\n";
    html += "<table width=\"100%\" botder=\"1\">\n";
    html += "\t<tr>\n";
    html += "\t\t<td>" + std::string(picture) + "</td>\n";
    // Captions mark their shortcut key with "&", so "&Open" is shown as "Open".
    html += "\t\t<td bgcolor=\"#D3D3D3\" width=\"100%\"><b>" + replaceAll(title, "&", "") + "</b></td>\n";
    html += "\t</tr>\n";
    html += "\t<tr>\n";
    html += "\t\t<td></td>\n";
    html += "\t\t<td>" + text + "</td>\n";
    html += "\t</tr>\n";
    html += "</table>\n";
    return html;
}

std::string TextContainer::helpBody() const {
    std::string body;
    for (const auto& [id, entry] : *this) {
        // A help text that begins with a dash keeps its entry off the page.
        if (markedHidden(entry.help))
            continue;
        body += entry.helpHtml(id);
        body += '\n';
    }
    return body;
}

void TextContainer::writeHelpPage(const std::string& outputPath, const std::string& templatePath) const {
    std::string text;
    fillHelpTemplate(
        templatePath,
        {{"<%body%>", helpBody()}, {"<%header%>", header}, {"<%footer%>", footer}, {"<%name%>", name}}, text);
    writeHelpFile(outputPath, text);
}

void TextSection::writeHelpPages(const std::string& folder, const std::string& templatePath) const {
    // The id becomes the file name, so ids that cannot name a page are passed over.
    for (const auto& [id, section] : *this)
        if (helpPageId(id) && !sectionHidden(section))
            section.writeHelpPage(folder + id + ".htm", templatePath);
}

std::string TextSection::helpContentsItems(const std::string& prefix) const {
    std::string items;
    for (const auto& [id, section] : *this) {
        // The actions' section is left out of the contents, although generateHelp writes a page
        // for it.
        if (!helpPageId(id) || sectionHidden(section) || id == "Actions")
            continue;
        items += "<LI> <OBJECT type=\"text/sitemap\">\n";
        items += "\t\t\t\t<param name=\"Name\" value=\"" + section.name + "\">\n";
        items += "\t\t\t\t<param name=\"Local\" value=\"" + prefix + id + ".htm\">\n";
        items += "\t\t\t\t</OBJECT>";
    }
    return items;
}

std::string LangText::helpFileList() const {
    std::string list;
    const std::pair<const TextSection*, const char*> groups[] = {{&forms, "./context/forms/"},
                                                                 {&tables, "./context/tables/"}};
    for (const auto& [group, prefix] : groups)
        for (const auto& [id, section] : *group)
            if (helpPageId(id) && section.name != "-")
                list += prefix + id + ".htm\n";
    return list;
}

void LangText::generateHelp(const std::string& helpFolder, const TImageList* images) const {
    std::error_code error;
    // A language without a help folder is skipped; the folder itself is not created here.
    if (!std::filesystem::is_directory(helpFolder, error))
        return;
    const std::string context = helpFolder + "/context/";
    makeFolder(context);
    const std::string formsFolder = context + "forms/";
    makeFolder(formsFolder);
    // Forms get a page for each usable id, with no test for a leading dash; the actions' page has
    // a template of its own.
    for (const auto& [id, section] : forms)
        if (helpPageId(id))
            section.writeHelpPage(formsFolder + id + ".htm",
                                  helpFolder + (id == "Actions" ? "/actions.htm.templ" : "/form.htm.templ"));
    const std::string tablesFolder = context + "tables/";
    makeFolder(tablesFolder);
    tables.writeHelpPages(tablesFolder, helpFolder + "/table.htm.templ");

    const std::string pictures = context + "/bmp";
    makeFolder(pictures);
    // The loop does not start without an image list.
    for (int i = 0; images && i < images->Count(); ++i) {
        QImage picture;
        // A picture that cannot be fetched leaves a gap, so the other files keep the numbers that
        // the pages refer to.
        if (!images->GetBitmap(i, picture))
            continue;
        char file[32];
        std::snprintf(file, sizeof file, "/%04d.bmp", i);
        bitmapOf(picture).save(QString::fromStdString(pictures + file), "BMP");
    }

    copyHelpTemplate(helpFolder + "/Kubrix.hhp.templ", helpFolder + "/Kubrix.hhp",
                     {{"<%files%>", helpFileList()}});
    copyHelpTemplate(helpFolder + "/Content.hhc.templ", helpFolder + "/Content.hhc",
                     {{"<%forms%>", forms.helpContentsItems("./context/forms/")},
                      {"<%tables%>", tables.helpContentsItems("./context/tables/")}});
}
