// The examples page of a program folder made in the scratch folder: a title, a picture and three
// example links.
#include "ui/examp_form/TExampForm.h"
#include "ui/screenshots/Screenshots.h"

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>

// Writes a small program folder into the scratch folder, a drawn picture and a page that shows it,
// and opens the examples window on that folder. The files must be complete before the form is
// made.
QUOBEL_SCREENSHOT(ExampForm) {
    static LangMulti languages;
    std::string program = context.workDir + "/bin";
    std::string folder = program + "/examp/en/";
    // Makes every missing level and accepts a folder that is already there. Without it the picture
    // and the page would not be written, and neither step below would report it.
    std::filesystem::create_directories(folder);
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(QColor(226, 242, 232));
    QPainter painter(&picture);
    painter.setBrush(QColor(64, 160, 110));
    painter.drawRect(10, 25, 30, 30);
    painter.drawRect(45, 25, 30, 30);
    painter.setBrush(QColor(232, 178, 62));
    painter.drawRect(27, 5, 30, 20);
    // Painting has to end before the image is saved, as the painter would otherwise stay active on
    // it.
    painter.end();
    picture.save(QString::fromStdString(folder + "boxes.png"));
    // The stream is a temporary, so the page is flushed and closed at the end of this statement.
    std::ofstream(folder + "index.htm")
        << "<html><head><title>Examples of loading plans</title></head><body>"
           "<h2>Examples of loading plans</h2><img src=\"boxes.png\">"
           "<p>Open an example with one click; it becomes the current task.</p><ul>"
           "<li><a href=\"kbx:lorry.kbx\">A lorry with mixed boxes</a> - 120 boxes of 6 types</li>"
           "<li><a href=\"kbx:container.kbx\">A 40' container</a> - pallets and loose cargo</li>"
           "<li><a href=\"kbx:axles.kbx\">A semi-trailer with axle loads</a></li></ul>"
           "<p>More examples: <a href=\"https://www.quobel.example/examples\">www.quobel.example</a></p>"
           "</body></html>";
    auto form = std::make_unique<TExampForm>(languages, nullptr, program);
    form->show();
    return form;
}
