#pragma once
// Links handed to the user's own programs (the browser, the mail program): only http, https and mailto
// leave the program, whatever the case of the scheme; any other link is refused. Tests replace the
// desktop's opener.

#include <QString>
#include <functional>

// Takes the link as it stands.
using LinkOpener = std::function<bool(const QString& link)>;

// Whether the link's scheme is http, https or mailto (in any case).
bool isExternalLink(const QString& link);
// Opens an external link unchanged; false, opening nothing, for any other link.
bool openExternalLink(const QString& link);
// Whether the link's scheme is http or https (in any case).
bool isWebLink(const QString& link);
// Opens a web page; any other link (a file, a script, mail) is refused with a log warning.
bool openWebLink(const QString& link);
// Replaces the opener (null restores the desktop's); returns the one before.
LinkOpener setLinkOpener(LinkOpener opener);
