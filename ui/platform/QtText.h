#pragma once
// Text between the program (windows-1251 in std::string) and Qt (QString), and the string-list text
// form of the controls that hold lines (every line followed by CR LF).

#include <QString>
#include <string>
#include <string_view>
#include <vector>

QString toQString(std::string_view cp1251);
std::string fromQString(const QString& text);
// A text of the user's (a name, a file name) as a tab or a menu entry shows it: every "&" doubled, so
// that it stands as a character, never as a mnemonic.
QString literalAmpersands(const QString& text);

// Every line followed by CR LF; no lines give an empty text.
std::string stringListText(const std::vector<std::string>& lines);
// Lines split at CR, LF or CR LF; a final line break adds no empty line.
std::vector<std::string> stringListLines(std::string_view text);
