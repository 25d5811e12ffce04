// Only regular files are read: a FIFO, a folder, a socket or a device is refused by name and kind, and
// never waited on; the documents and the key file of secrets refuse them through the same check.
#include "framework/util/RegularFile.h"
#include "framework/documents/ReadReport.h"
#include "framework/documents/TXT.h"
#include "framework/documents/XML.h"
#include "framework/settings/SecretText.h"
#include "support/NonRegularFiles.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace ZEFA;
using namespace testsupport;

// Each path goes through the kind check, the two opening calls and the whole read, so that all of
// them give the same verdict and the same reason for it.
TEST(RegularFileTest, WhatIsNoRegularFileIsNamedAndNeverWaitedOn) {
    TempDir dir;
    const std::vector<NonRegularFile> cases = nonRegularFiles(dir, "file", ".txt");
    TempDir::write(dir.file("plain.txt"), "text");
    // The link stands for the file it points to, so it must pass the checks and open like
    // plain.txt itself.
    ASSERT_EQ(::symlink(dir.file("plain.txt").c_str(), dir.file("link.txt").c_str()), 0);
    // A missing path also yields the empty string: these two calls report only a wrong kind, and
    // absence shows later, when opening fails with the system's own text.
    for (const std::string& fine : {dir.file("plain.txt"), dir.file("link.txt"), dir.file("missing.txt")}) {
        EXPECT_EQ(notRegularFile(fine), "") << fine;
        EXPECT_EQ(notRegularFileMessage(fine), "") << fine;
    }
    std::string reason;
    const int fd = openRegularFile(dir.file("link.txt"), &reason);
    ASSERT_GE(fd, 0) << reason;
    char text[8] = {};
    // The buffer has room for 8 bytes, so a result of 4 shows that the file ends after "text".
    EXPECT_EQ(::read(fd, text, sizeof text), 4);
    ::close(fd);
    // The string starts filled so that a read which appended would show; the failed read further
    // down must likewise leave it empty, not holding the earlier "text".
    std::string bytes = "left over";
    EXPECT_TRUE(readRegularFile(dir.file("link.txt"), bytes, &reason));
    EXPECT_EQ(bytes, "text");
    EXPECT_EQ(openRegularFile(dir.file("missing.txt"), &reason), -1);
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(readRegularFile(dir.file("missing.txt"), bytes, &reason));
    EXPECT_EQ(bytes, "");

    for (const NonRegularFile& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nonRegularKind(c.path), c.kind);
        // This form leaves the path out, for callers that name the file themselves; the message
        // form below puts the quoted path in its place.
        EXPECT_EQ(notRegularFile(c.path), std::string("it is a ") + c.kind + ", not a regular file");
        EXPECT_EQ(notRegularFileMessage(c.path),
                  "\"" + c.path + "\" is a " + c.kind + ", not a regular file");
        // Opening a FIFO for reading normally blocks until a writer appears, so a call that waited
        // would hang the test; each one therefore runs inside this guard.
        EXPECT_TRUE(endsWithoutWaiting(cases[0].path, [&] {
            EXPECT_EQ(openRegularFile(c.path, &reason), -1);
            EXPECT_EQ(reason, notRegularFile(c.path));
            EXPECT_EQ(openRegularStream(c.path), nullptr);
            EXPECT_FALSE(readRegularFile(c.path, bytes, &reason));
            EXPECT_EQ(reason, notRegularFile(c.path));
        }));
    }
}

TEST(RegularFileTest, DocumentsAndTheKeyFileRefuseWhatIsNoRegularFile) {
    TempDir dir;
    const std::vector<NonRegularFile> cases = nonRegularFiles(dir, "doc", ".xml");
    for (const NonRegularFile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string reason = notRegularFile(c.path);
        EXPECT_TRUE(endsWithoutWaiting(cases[0].path, [&] {
            // A read report names the file itself; another logger is told which.
            Ptr<ReadReport> report(new ReadReport(c.path));
            {
                // The inner block ends the document and then the logger scope, in reverse order of
                // declaration, before the report is examined.
                IOF::LoggerScope scope(report.get());
                XML xml(c.path, std::ios_base::in, "", "", "windows-1251");
                EXPECT_FALSE(xml.ready());
            }
            // One entry means the refusal is logged once, by construction alone, since nothing is
            // read from the document.
            ASSERT_EQ(report->entries().size(), 1u);
            EXPECT_EQ(report->entries()[0].key, "FileNotRegular");
            EXPECT_EQ(report->entries()[0].reason, reason);
            EXPECT_TRUE(report->failed());

            Ptr<RecordingLogger> log(new RecordingLogger);
            {
                IOF::LoggerScope scope(log.get());
                TXT txt(c.path, std::ios_base::in, "", "");
                EXPECT_FALSE(txt.ready());
            }
            ASSERT_EQ(log->lines.size(), 1u);
            // The whole message is looked for inside the line, which leaves the logger free to put
            // other text around it.
            EXPECT_NE(log->lines[0].find(notRegularFileMessage(c.path)), std::string::npos) << log->lines[0];

            std::string secret;
            EXPECT_FALSE(revealSecret("v1:AAAA", secret, nullptr, c.path));
        }));
    }
}
