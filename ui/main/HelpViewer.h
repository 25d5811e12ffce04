#pragma once
// The help window: one top-level window showing a page of a language's help folder (the pages that help
// generation writes, windows-1251) at its anchor; links stay inside the folder.

#include "ui/platform/FolderResources.h"

#include <QTextBrowser>
#include <QUrl>
#include <string>

class HelpViewer : public QTextBrowser {
    Q_OBJECT
public:
    // Shows the topic ("page.htm" or "/context/forms/X.htm#anchor", relative to the folder) in the one
    // help window and answers it; null, showing nothing, when the page is missing or lies outside the
    // folder.
    static QWidget* display(const std::string& folder, const std::string& topic);
    // The help window while it exists.
    static HelpViewer* instance();

    // The folder's page of a topic as an absolute file path; empty when it is missing or outside.
    static QString pagePath(const QString& folder, const QString& topicPath);

protected:
    // Pages are read as windows-1251 and only from the help folder; pictures too. Nothing else is read.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    explicit HelpViewer(QWidget* parent = nullptr);

    FolderResources resources_;
};
