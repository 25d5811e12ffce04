// The pictures of the step pages, rendered off screen from the summary view and kept by name, and the
// link to a remote result on the service's web site.
#include "engine/reports/ReportPictures.h"
#include "engine/view3d/ViewPicture.h"
#include "ui/common/HintTexts.h"
#include "ui/lang/LangText.h"
#include "ui/platform/Labels.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/soapclient/ServiceSite.h"
#include "ui/sol_frame/FrameSol.h"

#include <QAction>
#include <QByteArray>
#include <QImage>
#include <QUrl>

using namespace ZEFA::KBX;
using ZEFA::Ptr;

namespace {

constexpr int stepPictureSide = 500;
constexpr int stepPictureQuality = 90;

} // namespace

// Returns a pointer into the pictures map, or null when there is no view, the source is not a
// report picture, or nothing could be rendered. The rendering happens at the first request for a
// name; later requests get the kept picture.
const KBXPict* TFrameSol::stepPicture(const std::string& source) {
    if (!glViewMain || !isReportPictureSource(source))
        return nullptr;
    const std::string name = makeReportImageName(source, stepStyle, 0, 0);
    KBXPict& picture = pictures[name];
    // An entry whose rendering gave nothing stays in the map empty, so the next request for it
    // tries again.
    if (!picture.data || picture.size <= 0) {
        releaseViewText(glViewMain, pnlOpenGLMain);
        glViewMain->applyDescription(source.substr(4));
        renderViewToJpeg(glViewMain, stepPictureSide, stepPictureSide, &picture, stepPictureQuality);
        // Rendering has changed the scene of the view that shows the summary, so the whole summary
        // is put back before returning.
        showWholeSummary();
    }
    return picture.data && picture.size > 0 ? &picture : nullptr;
}

void TFrameSol::showWholeSummary() {
    glViewMain->applyDescription("color.veh_border=#88D8D8D8");
    glViewMain->setProjectionByName("iso1");
    glViewMain->showElement(nullptr, -1);
}

bool TFrameSol::htmlSolStepsImageRequest(const std::string& source, QImage& image) {
    const KBXPict* picture = stepPicture(source);
    if (!picture)
        return false;
    // Bytes that do not decode as JPEG leave a null image, which the result then reports as
    // failure.
    image = QImage::fromData(picture->data, picture->size, "JPEG");
    return !image.isNull();
}

void TFrameSol::showStepPage() {
    // The pictures keep their scene's shape within the templates' square tags.
    const std::string page = fitPictureTags(stepReport->run(), [this](const std::string& source) {
        // Measuring a picture renders and keeps it, so image requests from the loaded page find it
        // ready. A size of 0 by 0 stands for no picture.
        const KBXPict* picture = stepPicture(source);
        return picture ? std::pair{static_cast<int>(picture->width), static_cast<int>(picture->height)}
                       : std::pair{0, 0};
    });
    htmlSolSteps->LoadFromString(toQString(page));
}

void TFrameSol::UpdateResultWebLink() {
    if (resultKey.empty()) {
        htmResOnWebAction->setVisible(false);
        return;
    }
    const std::string server = ReadRemouteSolutionPrm().server_url;
    const std::string domain = ServiceSite::domainName;
    // The dot after the domain is part of the comparison, so a longer host name that merely starts
    // with the same letters does not match.
    if (!server.starts_with("https://" + domain + ".") &&
        !server.starts_with("https://www." + domain + ".")) {
        htmResOnWebAction->setVisible(false);
        return;
    }
    LangText& language = uiLanguage();
    // The index operators create a missing entry, so the default wording set below stays in the
    // language's texts.
    TextElement& entry = language.forms["FrameSol"]["res_on_web"];
    if (entry.name.empty())
        entry.name = "this result on web site";
    const std::string site =
        language.folder == "ru" ? ServiceSite::resultSiteRu : ServiceSite::resultSiteOther;
    // Characters with a meaning in a query are encoded, so a key "a+b" travels as "a%2Bb".
    const QByteArray key = QUrl::toPercentEncoding(QByteArray::fromStdString(resultKey));
    htmResOnWeb->setHTMLText(
        {"<a href=\"" + site + "/order?key=" + key.toStdString() + "\">" + entry.name + "</a>"});
    htmResOnWebAction->setVisible(true);
}
