/*
 * Shows help topics in one window that is made at the first topic and used again for later ones.
 * display splits the topic into page and anchor and has the page looked up inside the folder
 * before it touches the window, so a refused topic leaves an open page as it was. setSource then
 * fetches the page through loadResource, which reads from resources_; the folder must therefore be
 * set before the source.
 */
#include "ui/main/HelpViewer.h"

#include "ui/lang/LangMulti.h"
#include "ui/platform/FolderResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextDocument>

namespace {

// The QPointer turns null when the window is deleted elsewhere, so display makes a new one and
// instance answers null.
QPointer<HelpViewer>& theViewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// The help window goes with the application.
void deleteViewer() {
    delete theViewer().data();
}

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("HelpViewer");
    setWindowTitle("Help");
    setOpenLinks(true);
    setOpenExternalLinks(false);
    // An open help window does not keep the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 600);
}

HelpViewer* HelpViewer::instance() {
    return theViewer().data();
}

QString HelpViewer::pagePath(const QString& folder, const QString& topicPath) {
    // A topic is always relative to the folder, even with a leading "/".
    return FolderResources::fileInside(folder, "./" + topicPath);
}

QWidget* HelpViewer::display(const std::string& folder, const std::string& topic) {
    const QString text = QFile::decodeName(QByteArray::fromStdString(topic));
    // "page.htm#top" gives the path "page.htm" and the anchor "top"; without a "#" the anchor
    // stays empty and the URL gets no fragment.
    const qsizetype hash = text.indexOf('#');
    const QString topicPath = hash < 0 ? text : text.left(hash);
    const QString anchor = hash < 0 ? QString() : text.mid(hash + 1);
    const QString root = QFile::decodeName(QByteArray::fromStdString(folder));
    const QString page = pagePath(root, topicPath);
    if (page.isEmpty())
        return nullptr;
    if (!theViewer()) {
        // A static's initializer runs once, so the clean-up is registered once even when the
        // window is made anew.
        static const bool cleanup = [] {
            qAddPostRoutine(deleteViewer);
            return true;
        }();
        (void)cleanup;
        theViewer() = new HelpViewer;
    }
    HelpViewer* viewer = theViewer();
    viewer->resources_.setFolder(root);
    QUrl url = QUrl::fromLocalFile(page);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    viewer->setSource(url, QTextDocument::HtmlResource);
    viewer->show();
    viewer->raise();
    return viewer;
}

QVariant HelpViewer::loadResource(int type, const QUrl& name) {
    const QVariant resource = resources_.load(type, name, source());
    // Pictures and failed loads pass through unchanged. Only the bytes of a page are converted,
    // and handing over a QString leaves the text browser no encoding to guess.
    if (type != QTextDocument::HtmlResource || resource.userType() != QMetaType::QByteArray)
        return resource;
    const QByteArray bytes = resource.toByteArray();
    return QString::fromStdString(LangMulti::toUtf8(std::string_view(bytes.constData(), bytes.size())));
}
