/*
 * Checks the scheme at the start of a link, then hands the link to a replaceable opener or, while
 * none is set, to QDesktopServices. Web links pass a narrower check first and then take the same
 * path, so a replaced opener gets them too.
 */
#include "ui/platform/OpenLink.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

namespace {

LinkOpener& currentOpener() {
    // Starts empty, which stands for the desktop's own opener.
    static LinkOpener opener;
    return opener;
}

} // namespace

bool isExternalLink(const QString& link) {
    for (const char* scheme : {"http:", "https:", "mailto:"})
        if (link.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

bool openExternalLink(const QString& link) {
    if (!isExternalLink(link))
        return false;
    if (const LinkOpener& opener = currentOpener())
        return opener(link);
    QUrl url(link, QUrl::TolerantMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool isWebLink(const QString& link) {
    return link.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
           link.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

bool openWebLink(const QString& link) {
    if (!isWebLink(link)) {
        qWarning("Refused to open \"%s\": only http and https pages are opened", qUtf8Printable(link));
        return false;
    }
    return openExternalLink(link);
}

LinkOpener setLinkOpener(LinkOpener opener) {
    // Moved out before the new one is stored, so the caller can pass the result back to undo the
    // replacement.
    LinkOpener before = std::move(currentOpener());
    currentOpener() = std::move(opener);
    return before;
}
