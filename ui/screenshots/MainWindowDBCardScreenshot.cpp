// The main window with the database pane open and the card of a database vehicle shown over it, with
// the vehicle's picture from the program's picture folder.
#include "engine/model/vehicles/VehicleInfo.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/InitZefa.h"
#include "ui/database/TDBManager.h"
#include "ui/database/TDBThread.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/Views.h"
#include "ui/screenshots/Screenshots.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <filesystem>
#include <fstream>

namespace {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// A drawn side view of a lorry as the vehicle's picture.
void writeLorryPicture(const QString& file) {
    // A new QImage holds uninitialised pixels, so the fill that follows is what gives the picture
    // its background. RGB32 has no alpha channel, which suits the JPG it is saved as.
    QImage image(200, 110, QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf7, 0xfa));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.5));
    painter.setBrush(QColor(0x4a, 0x86, 0xc8));
    painter.drawRect(QRectF(10, 20, 130, 60));
    painter.setBrush(QColor(0xd0, 0x5c, 0x3c));
    painter.drawRoundedRect(QRectF(142, 40, 45, 40), 6, 6);
    painter.setBrush(QColor(0xcc, 0xe4, 0xf4));
    painter.drawRect(QRectF(160, 46, 20, 14));
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    // The wheels are drawn last because they overlap the body: centred at y 88 with radius 11 they
    // reach up to 77, while the body and the cab end at 80.
    for (double x : {35.0, 60.0, 165.0})
        painter.drawEllipse(QPointF(x, 88), 11, 11);
    painter.end();
    image.save(file, "JPG");
}

// Builds one database entry: a vehicle body with its name and three sizes, wrapped in a
// VehicleInfo that carries the picture name and the info text. Kind 1 gives a lorry and any other
// number a container. The picture is a bare name without folder or extension, so "tilt" goes with
// the file veh/tilt.jpg written by the screenshot below.
Ptr<IVehicle> cardVehicle(int kind, const char* name, uint32_t length, uint32_t width, uint32_t height,
                          const char* picture) {
    Ptr<IVehicle> body;
    if (kind == 1)
        body = new VehLorry;
    else
        body = new VehContainer;
    body->setName(name);
    body->setSize(0, length);
    body->setSize(1, width);
    body->setSize(2, height);
    Ptr<VehicleInfo> info(new VehicleInfo);
    info->vehicle_value = body;
    info->setPict(picture);
    info->setInfo("Tilt trailer, side loading");
    return info;
}

} // namespace

QUOBEL_SCREENSHOT(MainWindowDBCard) {
    ZEFA::initZEFA();
    const std::string folder = context.workDir;
    // The folder must exist before the next two writes, since neither an ofstream nor QImage::save
    // creates missing folders.
    std::filesystem::create_directories(folder + "/veh");
    std::ofstream(folder + "/veh/readme.txt") << "vehicle pictures";
    writeLorryPicture(QString::fromStdString(folder + "/veh/tilt.jpg"));

    auto form = std::make_unique<TMainForm>(folder);
    form->FormCreate();
    form->timerInitTimer();
    // Handles events until the database queue is empty and no TDBThread is alive, so that the list
    // below is put in after that work. The wait is bounded: 200 rounds of at least 20 ms, about 4
    // seconds, after which the code goes on regardless.
    for (int i = 0; i < 200 && (!form->dbManager->queue.empty() || TDBThread::liveCount() > 0); ++i)
        settle(20);
    Ptr<VehicleList> list(new VehicleList);
    list->pushBack(cardVehicle(1, "Lorry 20t tilt", 13600, 2450, 2700, "tilt"));
    list->pushBack(cardVehicle(1, "Lorry 10t", 7200, 2450, 2400, "box"));
    list->pushBack(cardVehicle(0, "Container 40'", 12030, 2350, 2390, ""));
    form->dbManager->commonVehicles = list;
    form->dbManager->FillBranch(1);
    QTreeWidgetItem* branch = form->dbManager->FindBranch(1);
    // The branch and its children have to be expanded before the hover below: Qt gives an empty
    // rectangle for a tree item under a collapsed parent, and the hint would then be asked for at
    // the wrong place.
    branch->setExpanded(true);
    branch->child(0)->setExpanded(true);
    branch->child(1)->setExpanded(true);
    form->show();
    settle(300);
    form->setDBWidth(260);
    settle(100);

    // The hint of the first lorry, as a hover over its node asks for it.
    QTreeWidgetItem* lorry = branch->child(1)->child(1);
    // visualItemRect answers in viewport coordinates, so the event is sent to the viewport and not
    // to the tree itself. The global position goes along with it, and the real mouse pointer is
    // not needed.
    const QPoint at = form->treeDB->visualItemRect(lorry).center();
    QHelpEvent request(QEvent::ToolTip, at, form->treeDB->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form->treeDB->viewport(), &request);
    settle(300);
    QPixmap shot = form->grab();
    QPainter painter(&shot);
    // The hint is a top-level window of its own, so grabbing the form leaves it out. It is painted
    // in at its offset from the form: with the form at (100, 50) and the hint at (340, 210) on the
    // screen, it lands at (240, 160) in the picture.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            painter.drawPixmap(window->mapToGlobal(QPoint(0, 0)) - form->mapToGlobal(QPoint(0, 0)),
                               window->grab());
    painter.end();
    // A label with the finished picture is returned in place of the form, because the caller grabs
    // just the widget it gets. The form is destroyed on return; the pixmap does not depend on it.
    auto picture = std::make_unique<QLabel>();
    picture->setPixmap(shot);
    picture->resize(shot.size());
    picture->show();
    return picture;
}
