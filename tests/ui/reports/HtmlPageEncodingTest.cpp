// A report page written to a file: UTF-8 bytes and the template's charset declarations made to agree.
#include "ui/reports/HtmlPageEncoding.h"

#include "framework/util/TextConverter.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlPageEncoding, WritesUtf8AndDeclaresItWhereTheTemplateLetsIt) {
    struct Case {
        const char* page; // as the template gives it (UTF-8 here, windows-1251 in memory)
        const char* written;
    };
    const Case cases[] = {
        // No head: the declaration comes first.
        {"<center><h1>Отчёт</h1></center>", "<meta charset=\"utf-8\"><center><h1>Отчёт</h1></center>"},
        {"<header>Отчёт</header><metadata charset=x>",
         "<meta charset=\"utf-8\"><header>Отчёт</header><metadata charset=x>"},
        // A head takes it first thing, whatever its letter case and attributes.
        {"<html><head><title>Отчёт</title></head><body></body></html>",
         "<html><head><meta charset=\"utf-8\"><title>Отчёт</title></head><body></body></html>"},
        {"<HTML><HEAD lang=ru><TITLE>Отчёт</TITLE></HEAD>",
         "<HTML><HEAD lang=ru><meta charset=\"utf-8\"><TITLE>Отчёт</TITLE></HEAD>"},
        // Without a head, after the doctype and the html tag (before them a browser would lose the doctype).
        {"<!DOCTYPE html>\n<p>Отчёт</p>", "<!DOCTYPE html><meta charset=\"utf-8\">\n<p>Отчёт</p>"},
        {"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!DOCTYPE html>\n<html lang=\"ru\"><p>Отчёт",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n<html lang=\"ru\"><meta "
         "charset=\"utf-8\"><p>Отчёт"},
        // The template's own declaration says the bytes written, wherever it stands; none is added.
        {"<head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\"></head>Отчёт",
         "<head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\"></head>Отчёт"},
        {"<meta charset='windows-1251'><p>Отчёт", "<meta charset='utf-8'><p>Отчёт"},
        {"<meta name=\"a>b\" charset = cp1251 ><p>Отчёт", "<meta name=\"a>b\" charset = utf-8 ><p>Отчёт"},
        {"<p>Отчёт</p><meta charset=windows-1251>", "<p>Отчёт</p><meta charset=utf-8>"},
    };
    for (const Case& c : cases) {
        const std::string inMemory = ZEFA::utf8ToCp1251(c.page).text;
        ASSERT_NE(inMemory, c.page);
        EXPECT_EQ(utf8HtmlPage(inMemory), c.written) << c.page;
    }
}

} // namespace
