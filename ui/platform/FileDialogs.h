#pragma once
// File dialog stand-ins over QFileDialog: a title, a filter "description|pattern|...", a default
// extension and the chosen file name (the file system's bytes). The save dialog asks nothing about an
// existing file; the caller decides. Tests replace `Execute` through `scriptedExecute`.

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
    // Shows the dialog; true when a file was chosen (then in `FileName`).
    bool Execute();

    // The Qt name filters of a filter text: "d|*.e" gives "d", every "*.xls" also offers "*.xlsx".
    static QStringList nameFilters(const std::string& filter);

    // When set, `Execute` calls it instead of showing the dialog.
    static std::function<bool(TFileDialog& dialog)> scriptedExecute;

    bool isSave() const { return save_; }

private:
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
