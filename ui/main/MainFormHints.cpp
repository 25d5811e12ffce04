// The main window's hints: the card of a database vehicle on the database tree, line breaks elsewhere,
// and the lookup of a vehicle's picture.
#include "engine/model/interfaces/IVehInfo.h"
#include "engine/reports/ReportVehInf.h"
#include "framework/util/ReplaceAll.h"
#include "ui/database/TDBManager.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/HintPause.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// The card's width: its designed width in the running font, widened to what its HTML takes in the
// hint's font without a line broken (a table's figures and units stay together), within the screen.
int cardWidth(const std::string& html, const QWidget* control) {
    QTextDocument document;
    document.setDefaultFont(QToolTip::font());
    document.setDocumentMargin(0);
    document.setHtml(toQString(html));
    int width = std::max(designWidth(210), static_cast<int>(std::ceil(document.idealWidth())));
    if (const QScreen* screen = control ? control->screen() : nullptr)
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    return width;
}

bool isPictureFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A picture name from a vehicle file is a bare name: one that could leave the folder is no candidate.
bool usablePictureName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

} // namespace

void TMainForm::makeHintMain() {
    hintMain = new HintPause(60000, this);
    hintMain->OnShowHint = [this](std::string& hint, bool& canShow, THintInfo& info) {
        hintMainShowHint(hint, canShow, info);
    };
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(hintMain);
}

void TMainForm::hintMainShowHint(std::string& hintStr, bool& canShow, THintInfo& hintInfo) {
    QWidget* control = hintInfo.HintControl;
    if (control && (control == treeDB || control == treeDB->viewport())) {
        canShow = false;
        const QPoint at =
            control == treeDB ? treeDB->viewport()->mapFrom(treeDB, hintInfo.CursorPos) : hintInfo.CursorPos;
        QTreeWidgetItem* node = treeDB->itemAt(at);
        ZEFA::Ptr<ZEFA::KBX::IVehInfo> info = DBVehicleOfNode(node);
        if (!info)
            return;
        canShow = true;
        // The report's texts are windows-1251; the path is the file system's.
        const std::string link = LangMulti::toCp1251("file://" + VehiclePicture(info));
        ZEFA::KBX::ReportVehInf& card = *languages.currentLanguage().reportHint;
        card.setVehicle(info, link);
        hintStr = card.run();
        hintInfo.HintMaxWidth = cardWidth(hintStr, control);
        return;
    }
    canShow = true;
    hintStr = ZEFA::replaceAll(hintStr, "\n", "<br/>");
}

std::string TMainForm::VehiclePicture(const ZEFA::Ptr<ZEFA::Root>& vehicleInfo) {
    static const std::pair<const char*, const char*> folders[] = {
        {"/veh/readme.txt", "/veh/"},
        {"/images/veh/readme.txt", "/images/veh/"},
        {"/../images/veh/readme.txt", "/../images/veh/"},
        {"/../../images/veh/readme.txt", "/../../images/veh/"}};
    auto* info = dynamic_cast<ZEFA::KBX::IVehInfo*>(vehicleInfo.get());
    if (programFolder.empty())
        return {};
    if (info)
        for (const auto& [marker, folder] : folders) {
            if (!isPictureFile(programFolder + marker))
                continue;
            // Names are windows-1251 texts; the file system's names are UTF-8.
            for (const std::string& name : {info->image(), info->pict()}) {
                if (!usablePictureName(name))
                    continue;
                for (const char* extension : {".jpg", ".gif"}) {
                    const std::string path = programFolder + folder + LangMulti::toUtf8(name) + extension;
                    if (isPictureFile(path))
                        return path;
                }
            }
            break;
        }
    const std::string noPhoto = languages.baseDir + "/" + languages.currentLangName() + "/no_photo.gif";
    return !languages.baseDir.empty() && isPictureFile(noPhoto) ? noPhoto : std::string();
}
