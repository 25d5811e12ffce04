#pragma once
// The about box: one borderless page about the program (logo, edition picture, version and build, web
// and mail links, a line of text, an OK picture, the licence link, a closing line), built at every
// showing from fixed fragments and the current language's section "about". "help:" links open help
// topics; web and mail links open in the user's programs; the OK picture and any character key close it.

#include "ui/lang/LangMulti.h"
#include "ui/platform/Labels.h"
#include "ui/platform/TForm.h"
#include "ui/platform/TImageList.h"
#include "ui/platform/Views.h"

#include <functional>

class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(LangMulti& languages, QWidget* parent = nullptr);

    // Takes the background picture's size and fills itself with the viewer.
    void FormCreate();
    // Builds the page and shows it from the top.
    void FormShow() override;
    void FormKeyPress(QKeyEvent* key);
    // The picture of a name of the page; false for a name it does not know.
    bool htmlAboutBitmapRequest(const QString& name, QImage& image);
    void htmlAboutHotSpotClick(const QString& link, bool& handled);
    // The window's own step in the apply walk: the viewer takes the section's character set.
    void ApplyTexts(TextContainer& section);

    // The main window's help: opens a topic of the current language's help, false when it cannot.
    std::function<bool(const std::string& topic)> OpenHelp;

    TImage* imgBkg;
    TImage* imgOk;
    THTMLViewer* htmlAbout;
    TImageList* ilistModif;
    // The page as last built (windows-1251).
    std::string page;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The section's text under the key; an empty one takes the default first.
    std::string text(const char* key, const char* builtIn);

    LangMulti& languages_;
};

// Shows the box modally unless it is on screen already (then 0).
int ShowAboutBox(TAboutBox& box);
