#pragma once
// The examples page of the current language ("examp/<language>/index.htm" beside the program, else
// "../../examp/<language>/"), its references made absolute. An example link ("kbx:") closes the
// dialog and opens the example as the task; web and mail links open in the user's programs. The main
// window shows it after start unless the user ticked "not show", and on its command "&Examples".

#include "ui/lang/LangMulti.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/TForm.h"
#include "ui/platform/Views.h"

#include <functional>
#include <string>

class TAlertForm;

class TExampForm : public TForm {
    Q_OBJECT
public:
    explicit TExampForm(LangMulti& languages, QWidget* parent = nullptr,
                        std::string programFolder = LangMulti::programFolderOfExe());

    void FormCreate();
    // Loads (again) the page of the current language; `pageLoaded` tells whether one was found.
    void LoadPage();
    void htmlExampHotSpotClick(const QString& link, bool& handled);
    void htmlExampMouseMove();

    // The folder of the page, ending in "/", with forward slashes only.
    std::string ExamplesFolder() const;

    bool pageLoaded = false;
    // The folder of the running program (as given; backslashes allowed).
    std::string programFolder;
    // Set by the main window: opens a task file (kind 0, a whole task; false when it stayed closed), and
    // selects a page of its pager (after an example opened).
    std::function<bool(const std::string& path, int& kind)> openFile;
    std::function<void(int index)> selectPage;

    THTMLViewer* htmlExamp;
    TCheckBox* chkNotShow;
    TButton* btnOK;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LangMulti& languages_;
};

// The page's text: by the charset the page declares, windows-1251 when it declares none.
QString decodeExamplesPage(const QByteArray& bytes);
// The folder inserted after every "src=\"", "\"file:///" and "\"kbx:" (case-sensitive).
QString insertExamplesFolder(QString page, const QString& folder);

// The alert key under which the "not show" tick is stored.
inline constexpr const char* examplesKey = "show_examp";
// Shows the dialog modally with its "not show" box ticked as stored, then stores the tick as the answer of
// "show_examp".
int ShowExampForm(TExampForm& form, TAlertForm& alerts);
