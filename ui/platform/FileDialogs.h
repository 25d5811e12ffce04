#pragma once
// File dialog stand-ins over QFileDialog: a title, a filter "description|pattern|...", a default
// extension, the chosen filter and the chosen file name (the file system's bytes). A name typed without
// an extension into the save dialog gets the chosen filter's; the save dialog asks nothing about an
// existing file, the caller decides. Tests replace the shown dialog through `scriptedExecute`.

#include "ui/platform/TComponent.h"

#include <QObject>
#include <functional>
#include <string>

class QWidget;

class TFileDialog : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TFileDialog(QObject* parent, bool save);

    std::string Title;
    std::string Filter;
    std::string DefaultExt;
    std::string FileName;
    // The filter chosen, from 1; every `Execute` starts at the first.
    int FilterIndex = 1;
    // Shows the dialog; true when a file was chosen (then in `FileName`, and its filter in `FilterIndex`).
    bool Execute();

    // The file a save dialog answers for a chosen name: a name without an extension gets the extension
    // of the first pattern of the filter at `filterIndex` (from 1; another index is the first filter).
    // A filter without one ("*.*") adds nothing, but the first filter adds `defaultExt` then.
    static std::string nameWithFilterExtension(const std::string& filter, int filterIndex,
                                               const std::string& defaultExt, const std::string& name);

    // The Qt name filters of a filter text: "d|*.e" gives "d", every "*.xls" also offers "*.xlsx".
    static QStringList nameFilters(const std::string& filter);

    // When set, `Execute` calls it instead of showing the dialog.
    static std::function<bool(TFileDialog& dialog)> scriptedExecute;
    // The folder a dialog without a file name starts in: that of the last file chosen in any dialog,
    // the user's home folder before one was.
    static std::string startFolder();

    bool isSave() const { return save_; }

private:
    static std::string lastFolder_;
    // The platform's dialog; true when a file was chosen.
    bool showDialog();

    bool save_;
};

class TOpenDialog : public TFileDialog {
    Q_OBJECT
public:
    explicit TOpenDialog(QObject* parent = nullptr) : TFileDialog(parent, false) {}
};

class TSaveDialog : public TFileDialog {
    Q_OBJECT
public:
    explicit TSaveDialog(QObject* parent = nullptr) : TFileDialog(parent, true) {}
};
