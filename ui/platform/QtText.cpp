/*
 * Converts text by way of UTF-8 between windows-1251 and QString, and joins or splits the text
 * form of string lists. Joining and then splitting gives the same lines back as long as no line
 * holds a CR or LF itself.
 */
#include "ui/platform/QtText.h"

#include "framework/util/TextConverter.h"

QString toQString(std::string_view cp1251) {
    std::string utf8 = ZEFA::cp1251ToUtf8(cp1251).text;
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQString(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return ZEFA::utf8ToCp1251(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))).text;
}

QString literalAmpersands(const QString& text) {
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}

std::string stringListText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// For "a", CR LF, LF, "b" the result is "a", an empty line and "b".
std::vector<std::string> stringListLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        // CR LF is stepped over as one break; otherwise it would add an empty line.
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // Text after the last break is a line of its own.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}
