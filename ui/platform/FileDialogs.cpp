/*
 * Runs a file dialog, or its scripted replacement, and finishes the answer the same way for both:
 * a save name gets its extension, then the folder of the chosen file is remembered. That folder is
 * shared by all dialogs of the program. The filter text is parsed twice, once into Qt's name
 * filters and once into bare patterns; both keep the order of the pairs, so one index from 1 fits
 * either list.
 */
#include "ui/platform/FileDialogs.h"

#include "ui/platform/QtText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <vector>

std::function<bool(TFileDialog& dialog)> TFileDialog::scriptedExecute;

TFileDialog::TFileDialog(QObject* parent, bool save) : QObject(parent), save_(save) {}

QStringList TFileDialog::nameFilters(const std::string& filter) {
    QStringList filters;
    QStringList parts = toQString(filter).split('|');
    // A last description without patterns after it is left out.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QStringList list = patterns.split(' ', Qt::SkipEmptyParts);
        QStringList widened;
        for (const QString& pattern : list) {
            widened << pattern;
            if (pattern.compare("*.xls", Qt::CaseInsensitive) == 0)
                widened << "*.xlsx";
        }
        // "Excel|*.xls" becomes "Excel (*.xls *.xlsx)". A description with its own brackets is
        // rewritten only when a pattern was added, from the first bracket on.
        QString description = parts[i];
        // A description that already names its patterns keeps them; another gets them added.
        if (!description.contains('('))
            description += " (" + widened.join(' ') + ")";
        else if (widened.size() != list.size())
            description = description.left(description.indexOf('(')) + "(" + widened.join(' ') + ")";
        filters << description;
    }
    return filters;
}

namespace {

// The filter's pairs "description|patterns|..." as their pattern texts.
std::vector<std::string> filterPatterns(const std::string& filter) {
    std::vector<std::string> patterns;
    size_t start = 0;
    // The flag flips at each bar, so every second piece is taken as patterns. The last piece has
    // no bar after it and runs to the end of the text.
    for (bool description = true;; description = !description) {
        const size_t bar = filter.find('|', start);
        if (!description)
            patterns.push_back(filter.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return patterns;
}

// The extension of the first of the patterns ("*.xls;*.xlsx" gives "xls"); empty for "*.*", "*" and the
// like.
std::string firstPatternExtension(const std::string& patterns) {
    const size_t begin = patterns.find_first_not_of("; ");
    if (begin == std::string::npos)
        return {};
    // When no separator follows, the length is larger than what is left, and substr stops at the
    // end of the text.
    const std::string first = patterns.substr(begin, patterns.find_first_of("; ", begin) - begin);
    if (first.size() < 3 || first.compare(0, 2, "*.") != 0)
        return {};
    const std::string extension = first.substr(2);
    // A wildcard inside the extension, as in "*.*" or "*.xl?", cannot be put on a file name, so it
    // counts as none.
    return extension.find_first_of("*?") == std::string::npos ? extension : std::string();
}

} // namespace

std::string TFileDialog::nameWithFilterExtension(const std::string& filter, int filterIndex,
                                                 const std::string& defaultExt, const std::string& name) {
    const size_t slash = name.rfind('/');
    // Only the part after the last slash is tested, so a dot in a folder's name does not pass for
    // an extension. Any dot in the file's name does: "notes.v2" stays as it is.
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base.empty() || base.find('.') != std::string::npos)
        return name;
    const std::vector<std::string> patterns = filterPatterns(filter);
    if (filterIndex < 1 || filterIndex > static_cast<int>(patterns.size()))
        filterIndex = 1;
    std::string extension = patterns.empty()
                                ? std::string()
                                : firstPatternExtension(patterns[static_cast<size_t>(filterIndex - 1)]);
    // With "Text|*.txt|All|*.*", the name "report" becomes "report.txt" at index 1 and stays
    // "report" at index 2. The default extension serves only the first filter, or a filter text
    // without patterns, whose index was set to 1 above.
    if (extension.empty() && filterIndex == 1 && defaultExt.find_first_of("*?") == std::string::npos)
        extension = defaultExt;
    return extension.empty() ? name : name + "." + extension;
}

std::string TFileDialog::lastFolder_;

std::string TFileDialog::startFolder() {
    return lastFolder_.empty() ? QFile::encodeName(QDir::homePath()).toStdString() : lastFolder_;
}

bool TFileDialog::Execute() {
    FilterIndex = 1;
    const bool chosen = scriptedExecute ? scriptedExecute(*this) : showDialog();
    // The extension comes first, so the caller and the folder below see the final name.
    if (chosen && save_)
        FileName = nameWithFilterExtension(Filter, FilterIndex, DefaultExt, FileName);
    if (chosen && !FileName.empty()) {
        const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(FileName)));
        lastFolder_ = QFile::encodeName(file.absolutePath()).toStdString();
    }
    return chosen;
}

bool TFileDialog::showDialog() {
    QFileDialog dialog(QApplication::activeWindow(), toQString(Title));
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = nameFilters(Filter);
    dialog.setNameFilters(filters);
    // A preset file name decides the starting folder itself; the remembered one is used only
    // without it.
    if (!FileName.empty())
        dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(FileName)));
    else
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(startFolder())));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    // A filter that is not in the list gives -1 + 1 = 0, which the extension step reads as the
    // first filter.
    FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}
