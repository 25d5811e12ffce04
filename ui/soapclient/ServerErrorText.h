#pragma once
// Texts of the remote service's errors in the current language (group "soap_error" of "others").

#include <string>

class LangMulti;

// The current language's entry for `code`: the codes "srv1201" to "srv1298" share the entry "srv1200".
// A missing entry is added; an empty one takes `defaultText` and keeps it. Never fails.
std::string ServerErrorText(LangMulti& languages, const std::string& code, const std::string& defaultText);

// The language set that `SoapError` texts come from: the main window's, registered while it lives.
// Without one the built-in texts are used. Errors read it on the user-interface thread.
void setServiceErrorLanguages(LangMulti* languages);
LangMulti* serviceErrorLanguages();
