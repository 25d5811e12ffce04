#include "ui/platform/FileDialogs.h"

#include "ui/platform/QtText.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

std::function<bool(TFileDialog& dialog)> TFileDialog::scriptedExecute;

TFileDialog::TFileDialog(QObject* parent, bool save) : QObject(parent), save_(save) {}

QStringList TFileDialog::nameFilters(const std::string& filter) {
    QStringList filters;
    QStringList parts = toQString(filter).split('|');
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

bool TFileDialog::Execute() {
    if (scriptedExecute)
        return scriptedExecute(*this);
    QFileDialog dialog(QApplication::activeWindow(), toQString(Title));
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(nameFilters(Filter));
    std::string extension = DefaultExt;
    if (!extension.empty() && extension.find_first_of("*?") == std::string::npos)
        dialog.setDefaultSuffix(QString::fromStdString(extension));
    if (!FileName.empty())
        dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(FileName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    return true;
}
