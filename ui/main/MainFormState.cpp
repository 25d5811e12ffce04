// The main window's state between runs (window, panes, tables, recent files) and its recent files.
#include "ui/grids/GridMng.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/ScreenFit.h"
#include "ui/platform/SplitterLayout.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TRegistry.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace {

constexpr const char* rootKey = "\\Software\\kubrix-zent\\";
constexpr size_t recentFilesKept = 20;

bool readBool(const TRegistry& registry, const char* name, bool& value) {
    int number = 0;
    if (!registry.TryReadInteger(name, number))
        return false;
    value = number != 0;
    return true;
}

std::string recentValueName(size_t index) {
    char name[16];
    std::snprintf(name, sizeof name, "file%02zu", index);
    return name;
}

// The length of the task splitter when the panel heights were taken.
constexpr const char* taskLengthValue = "MainsplitterTaskHeight";
// The room the window manager's frame took beside the window's own size, and the most of it believed.
constexpr const char* frameWidthValue = "MainFrameWidth";
constexpr const char* frameHeightValue = "MainFrameHeight";
constexpr int largestFrame = 200;

// The kept values of a task panel: its height (that of its caption bar when collapsed) and, while
// collapsed, the height its arrow gives back.
struct TaskPanelValues {
    const char* height;
    const char* expandedHeight;
    TAdvPanel* panel;
};

std::array<TaskPanelValues, 3> taskPanelValues(TAdvPanel* algorithm, TAdvPanel* vehicles,
                                               TAdvPanel* pallets) {
    return {{{"MainpnlTaskAlgHeight", "MainpnlTaskAlgExpandedHeight", algorithm},
             {"MainpnlTaskVehHeight", "MainpnlTaskVehExpandedHeight", vehicles},
             {"MainpnlTaskPalHeight", "MainpnlTaskPalExpandedHeight", pallets}}};
}

// Height of a panel inside the task splitter: the one waiting to be applied before the page is laid
// out.
int panelHeight(QSplitter* splitter, QWidget* panel) {
    return SplitterLayout::of(splitter).paneSize(splitter->indexOf(panel));
}

} // namespace

void TMainForm::SaveState() {
    StoreSolutionName();
    TRegistry registry;
    if (registry.OpenKey(std::string(rootKey) + "Location", true)) {
        int state = (windowState() & Qt::WindowMinimized) ? 1 : (windowState() & Qt::WindowMaximized) ? 2 : 0;
        if (state == 0) {
            registry.WriteInteger("MainWidth", width());
            registry.WriteInteger("MainHeight", height());
            registry.WriteInteger("MainLeft", x());
            registry.WriteInteger("MainTop", y());
            // The frame the window manager gave it, which the next start fits on the screen with it.
            const QSize frame = frameGeometry().size() - size();
            registry.WriteInteger(frameWidthValue, frame.width());
            registry.WriteInteger(frameHeightValue, frame.height());
        }
        // As shown: the splitter may give the pane a little less than it was asked for.
        const QList<int> shownSizes = splitterDB->sizes();
        const bool shown = !pnlDB->isHidden() && splitterDB->isVisible() && !shownSizes.isEmpty();
        registry.WriteInteger("MainDB_Width", shown ? shownSizes[0] : dbWidth_);
        registry.WriteInteger("MainDB_Visible", pnlDB->isHidden() ? 0 : 1);
        registry.WriteInteger("TbarMain_Visible", actViewToolBar->isChecked() ? 1 : 0);
        registry.WriteInteger("TbarOnline_Visible", actViewOnlineTbar->isChecked() ? 1 : 0);
        for (const TaskPanelValues& kept : taskPanelValues(pnlTaskAlg, pnlTaskVeh, pnlTaskPal)) {
            registry.WriteInteger(kept.height, panelHeight(splitterTask, kept.panel));
            // A collapsed panel keeps the height its arrow gives back.
            if (kept.panel->Collapsed() && kept.panel->ExpandedHeight() > 0)
                registry.WriteInteger(kept.expandedHeight, kept.panel->ExpandedHeight());
            else
                registry.DeleteValue(kept.expandedHeight);
        }
        if (const int length = SplitterLayout::of(splitterTask).length(); length > 0)
            registry.WriteInteger(taskLengthValue, length);
        registry.WriteInteger("MainWindowState", state);
        registry.CloseKey();
    }
    if (registry.OpenKey(std::string(rootKey) + "TableState", true)) {
        const std::pair<const char*, TAdvStringGrid*> tables[] = {
            {"Itm", gridItm}, {"Veh", gridVeh}, {"Pal", gridPal}};
        for (const auto& [prefix, grid] : tables)
            if (GridMng* manager = managerOf(grid)) {
                registry.WriteString(std::string(prefix) + "Columns", manager->columnWidthsText());
                registry.WriteInteger(std::string(prefix) + "AdvState", manager->isAdvancedShown() ? 1 : 0);
            }
        registry.CloseKey();
    }
    StoreRecentFiles();
}

void TMainForm::StoreRecentFiles() {
    TRegistry registry;
    if (registry.OpenKey(std::string(rootKey) + "RecentFiles", true)) {
        // Values of an earlier, longer list would come back at the next start.
        for (size_t i = 0; i < 100; ++i)
            registry.DeleteValue(recentValueName(i));
        size_t number = 0;
        for (const std::string& file : recentFiles)
            if (!file.empty())
                registry.WriteFileName(recentValueName(number++), file);
        registry.CloseKey();
    }
}

void TMainForm::StoreSolutionName() {
    TRegistry registry;
    if (registry.OpenKey(std::string(rootKey) + "Text-" + languages.currentLangName(), true)) {
        registry.WriteString("SolutionName", fromQString(edtSolName->text()));
        registry.CloseKey();
    }
}

void TMainForm::LoadSolutionName() {
    TRegistry registry;
    if (registry.OpenKey(std::string(rootKey) + "Text-" + languages.currentLangName(), true)) {
        // A value that holds no text leaves the name as it is.
        if (std::string name; registry.TryReadString("SolutionName", name))
            edtSolName->setText(toQString(name));
        registry.CloseKey();
    }
}

void TMainForm::RestoreState() {
    LoadSolutionName();
    TRegistry registry;
    if (registry.OpenKey(std::string(rootKey) + "Location", true)) {
        QPoint topLeft = pos();
        QSize size = this->size();
        int value = 0;
        if (registry.TryReadInteger("MainWidth", value) && value > 0)
            size.setWidth(value);
        if (registry.TryReadInteger("MainHeight", value) && value > 0)
            size.setHeight(value);
        if (registry.TryReadInteger("MainLeft", value))
            topLeft.setX(value);
        if (registry.TryReadInteger("MainTop", value))
            topLeft.setY(value);
        // Kept on another screen or at another scale, it comes back whole on this one, with the frame it
        // was shown with (a guess of it where none is kept).
        QSize frame = windowFrameRoom;
        int frameWidth = 0;
        int frameHeight = 0;
        if (registry.TryReadInteger(frameWidthValue, frameWidth) &&
            registry.TryReadInteger(frameHeightValue, frameHeight) && frameWidth >= 0 &&
            frameWidth <= largestFrame && frameHeight >= 0 && frameHeight <= largestFrame)
            frame = QSize(frameWidth, frameHeight);
        const QRect place = fittedOnScreen(topLeft, size, frame);
        resize(place.size());
        move(place.topLeft());
        if (registry.TryReadInteger("MainDB_Width", value) && value >= 0) {
            setDBWidth(value);
            dbWidthChosen_ = true;
        }
        bool shown = true;
        if (readBool(registry, "MainDB_Visible", shown)) {
            pnlDB->setVisible(shown);
            if (dbWidth_ == 0) {
                setDBWidth(designWidth(152));
                pnlDB->setVisible(false);
                actViewDB->setChecked(false);
                splitterDB->handle(1)->setVisible(false);
            }
        }
        if (readBool(registry, "TbarMain_Visible", shown)) {
            actViewToolBar->setChecked(shown);
            tbarMain->setVisible(shown);
        }
        if (readBool(registry, "TbarOnline_Visible", shown)) {
            actViewOnlineTbar->setChecked(shown);
            tbarOnline->setVisible(shown && actServer_->isChecked());
        }
        // Applied once the page is laid out. A height below twice the caption's is a panel that its
        // arrow collapsed; its arrow gives back the height kept with it. A damaged height leaves the
        // panel as designed.
        int takenAt = 0;
        registry.TryReadInteger(taskLengthValue, takenAt);
        const auto soundValue = [&registry, takenAt](const char* name, int& size) {
            return registry.TryReadInteger(name, size) && SplitterLayout::soundSize(size, takenAt);
        };
        std::map<int, int> heights;
        for (const TaskPanelValues& kept : taskPanelValues(pnlTaskAlg, pnlTaskVeh, pnlTaskPal))
            if (soundValue(kept.height, value)) {
                TAdvPanel* panel = kept.panel;
                panel->setCollapsed(value < 2 * panel->CaptionHeight());
                if (!panel->Collapsed())
                    heights[splitterTask->indexOf(panel)] = value;
                else if (int expanded = 0; soundValue(kept.expandedHeight, expanded))
                    panel->setExpandedHeight(expanded);
            }
        if (!heights.empty())
            SplitterLayout::of(splitterTask).restore(heights, takenAt);
        if (registry.TryReadInteger("MainWindowState", value))
            setWindowState(value == 1   ? Qt::WindowMinimized
                           : value == 2 ? Qt::WindowMaximized
                                        : Qt::WindowNoState);
        registry.CloseKey();
    }
    if (registry.OpenKey(std::string(rootKey) + "TableState", true)) {
        const std::tuple<const char*, TAdvStringGrid*, TAction*> tables[] = {
            {"Itm", gridItm, actAdvItem}, {"Veh", gridVeh, actAdvVehicle}, {"Pal", gridPal, actAdvPallet}};
        for (const auto& [prefix, grid, advanced] : tables) {
            GridMng* manager = managerOf(grid);
            if (!manager)
                continue;
            std::string columns = std::string(prefix) + "Columns";
            if (registry.ValueExists(columns))
                manager->setColumnWidths(registry.ReadString(columns));
            bool shown = false;
            if (readBool(registry, (std::string(prefix) + "AdvState").c_str(), shown) &&
                advanced->isVisible())
                manager->setAdvancedShown(shown);
        }
        registry.CloseKey();
    }
    if (registry.OpenKey(std::string(rootKey) + "RecentFiles", true)) {
        for (size_t i = 0; i < 100 && registry.ValueExists(recentValueName(i)); ++i)
            recentFiles.push_back(registry.ReadFileName(recentValueName(i)));
        registry.CloseKey();
    }
    AddRecentFile();
}

void TMainForm::setDBWidth(int width) {
    dbWidth_ = width;
    QList<int> sizes = splitterDB->sizes();
    if (sizes.size() == 2 && width > 0) {
        // Before the window is shown the splitter has a placeholder size: the window's width stands in.
        int total = sizes[0] + sizes[1];
        if (!splitterDB->isVisible())
            total = std::max(total, this->width());
        // The task's tables keep half the width at least, and the room they need (a width kept for a
        // wider window, or a damaged one, is taken at that bound).
        const int tables = std::max(total / 2, SplitterLayout::minimumOf(*splitterDB, 1));
        width = std::min(width, std::max(total - tables, 1));
        dbWidth_ = width;
        sizes[1] = std::max(total - width, 0);
        sizes[0] = width;
        splitterDB->setSizes(sizes);
    }
}

void TMainForm::AddRecentFile(const std::string& name) {
    if (!name.empty()) {
        // Made absolute against the current folder; links are not resolved.
        std::string full = name;
        if (name[0] != '/')
            full = QFile::encodeName(
                       QDir::current().absoluteFilePath(QFile::decodeName(QByteArray::fromStdString(name))))
                       .toStdString();
        recentFiles.erase(std::remove(recentFiles.begin(), recentFiles.end(), full), recentFiles.end());
        recentFiles.insert(recentFiles.begin(), full);
        if (recentFiles.size() > recentFilesKept)
            recentFiles.resize(recentFilesKept);
        // On the disk at once: a program killed later still knows the day's files.
        StoreRecentFiles();
    }
    for (QAction* item : mnRecentFiles->actions()) {
        mnRecentFiles->removeAction(item);
        delete item;
    }
    for (size_t i = 0; i < recentFiles.size(); ++i) {
        if (recentFiles[i].empty())
            continue;
        auto* item = makeComponent<TMenuItem>(this, recentValueName(i).c_str());
        QString shown = QFile::decodeName(QByteArray::fromStdString(recentFiles[i]));
        item->setText(literalAmpersands(shown));
        item->setData(QByteArray::fromStdString(recentFiles[i]));
        mnRecentFiles->addAction(item);
    }
}

void TMainForm::RecentFileClick(QAction* item) {
    std::string name = item ? item->data().toByteArray().toStdString() : std::string();
    if (name.empty())
        return;
    // A part of a task (from a list kept by an earlier version) is imported and asks nothing; the file
    // is read as it was told before the question.
    const OpenDecision decision = OpenedAs(name);
    if (decision.as == 0 && !AskSaveChanges())
        return;
    if (OpenAs(name, decision) <= 0)
        LoadGrids(KeptTables());
}
