#pragma once
// Help generation from the language texts: pages filled into the language's templates, written with CR
// LF line ends and no code-page conversion.

#include <string>
#include <utility>
#include <vector>

// Replaces every occurrence of `piece`, left to right, never searching the inserted text again.
std::string replaceAll(std::string text, const std::string& piece, const std::string& replacement);

// Whether a section id can name a help page: not empty, no "/" or "\", not "." or "..".
bool helpPageId(const std::string& id);

// The template's lines, each with the first placeholder it holds (in the given order) filled in;
// empty lines are dropped and every line ends with a line feed. False when the template cannot be read.
bool fillHelpTemplate(const std::string& templatePath,
                      const std::vector<std::pair<std::string, std::string>>& placeholders,
                      std::string& text);

// Writes the text with every line feed as CR LF; false when the file cannot be written.
bool writeHelpFile(const std::string& path, const std::string& text);
