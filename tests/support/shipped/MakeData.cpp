// quobel-make-data DATA: writes the shipped vehicles, vehicle pictures and example tasks into the data
// folder (scripts/make-data runs it over data/). Not a feature of the program.
//   DATA/veh_com.xml             the common vehicles, written as the program saves a vehicle list
//   DATA/veh/readme.txt          the marker of the vehicle picture folder
//   DATA/veh/<kind>.jpg          one drawn picture per vehicle kind
//   DATA/lang/en/no_photo.gif    the picture of a vehicle without one
//   DATA/examp/en/*.kbx          the example tasks, saved as the program saves a task (the page that
//                                links them, index.htm, is kept by hand)
//   DATA/examp/en/<kind>.jpg     the pictures of the examples' vehicle kinds, beside the page
#include "engine/task/InitZefa.h"
#include "framework/util/WholeFile.h"
#include "support/shipped/ExampleTasks.h"
#include "support/shipped/GifWriter.h"
#include "support/shipped/StandardVehicles.h"
#include "support/shipped/VehicleDrawings.h"

#include <QBuffer>
#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using ZEFA::Ptr;
using ZEFA::KBX::Objective;

bool fail(const std::string& what) {
    std::fprintf(stderr, "quobel-make-data: %s\n", what.c_str());
    return false;
}

bool makeFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return !error || fail("cannot make " + folder);
}

bool writeVehicles(const std::string& data) {
    Ptr<Objective> holder(new Objective);
    holder->newTask();
    const Ptr<ZEFA::KBX::VehicleList> standard = shipped::standardVehicles();
    for (const auto& vehicle : *standard)
        holder->vehicles()->push_back(vehicle);
    const std::string path = data + "/veh_com.xml";
    return holder->saveFile(path.c_str(), ZEFA::KBX::dataVehicles, nullptr, 0) == ZEFA::KBX::streamOk ||
           fail("cannot write " + path);
}

bool writeJpeg(const QImage& image, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 90))
        return fail("cannot encode " + path);
    return ZEFA::writeWholeFile(path,
                                std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))) ||
           fail("cannot write " + path);
}

bool writePictures(const std::string& data) {
    const std::string folder = data + "/veh";
    if (!makeFolder(folder) || !makeFolder(data + "/lang/en"))
        return false;
    if (!ZEFA::writeWholeFile(folder + "/readme.txt",
                              "Vehicle pictures, one per vehicle kind, drawn by the program's makers "
                              "(scripts/make-data).\n"))
        return fail("cannot write " + folder + "/readme.txt");
    for (int8_t kind = 0; kind < 5; ++kind)
        if (!writeJpeg(shipped::drawVehicleKind(kind),
                       folder + "/" + shipped::kindPictureName(kind) + ".jpg"))
            return false;
    // The examples page shows the kinds of its examples from its own folder.
    if (!makeFolder(data + "/examp/en"))
        return false;
    for (int8_t kind : {int8_t(0), int8_t(1), int8_t(4)})
        if (!writeJpeg(shipped::drawVehicleKind(kind),
                       data + "/examp/en/" + shipped::kindPictureName(kind) + ".jpg"))
            return false;
    const std::string gif = shipped::encodeGif(shipped::drawNoPhoto());
    const std::string noPhoto = data + "/lang/en/no_photo.gif";
    return (!gif.empty() && ZEFA::writeWholeFile(noPhoto, gif)) || fail("cannot write " + noPhoto);
}

// An example leaves its creation time out, so a task opened from it is dated when it is opened.
bool dropCreationTime(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string element = "<element type=\"DateTime\" name=\"create_time\">";
    const size_t start = text.find(element);
    if (start == std::string::npos)
        return false;
    const size_t lineStart = text.rfind('\n', start) + 1;
    const size_t lineEnd = text.find('\n', start);
    if (lineEnd == std::string::npos)
        return false;
    text.erase(lineStart, lineEnd + 1 - lineStart);
    return ZEFA::writeWholeFile(path, text);
}

bool writeExamples(const std::string& data) {
    const std::string folder = data + "/examp/en";
    if (!makeFolder(folder))
        return false;
    for (const shipped::ExampleTask& example : shipped::exampleTasks(data)) {
        const std::string path = folder + "/" + example.file;
        if (example.task->saveFile(path.c_str(), ZEFA::KBX::dataWhole, nullptr, 0) != ZEFA::KBX::streamOk ||
            !dropCreationTime(path))
            return fail("cannot write " + path);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quobel-make-data DATA\n");
        return 2;
    }
    const std::string data = argv[1];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ZEFA::initZEFA();
    return writeVehicles(data) && writePictures(data) && writeExamples(data) ? 0 : 1;
}
