#include "ui/platform/OpenLink.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

LinkOpener& currentOpener() {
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

LinkOpener setLinkOpener(LinkOpener opener) {
    LinkOpener before = std::move(currentOpener());
    currentOpener() = std::move(opener);
    return before;
}
