/*
 * Gives the code around libxml2 and libcurl two conveniences: scope-bound owners built on
 * std::unique_ptr, and casts to the character type libxml2 expects. Each owner pairs a raw pointer
 * with the library's own release call, so early returns and exceptions free it too; an empty owner
 * calls nothing.
 */
#pragma once
// Owning handles of libxml2 and libcurl objects, released when they go out of scope, and the view of a
// text as libxml2's characters.

#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlmemory.h>

#include <memory>
#include <string>

namespace lumtra {

inline const xmlChar* xmlText(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}
// No copy is made: the pointer is valid only while the string lives unchanged, and libxml2 reads
// it up to the first NUL.
inline const xmlChar* xmlText(const std::string& s) {
    return xmlText(s.c_str());
}

struct XmlDocRelease {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
struct XmlStringRelease {
    void operator()(xmlChar* s) const { xmlFree(s); }
};
// xmlFreeParserCtxt does not free the document the parser built, so that document needs an XmlDoc
// of its own.
struct XmlParserRelease {
    void operator()(xmlParserCtxtPtr c) const { xmlFreeParserCtxt(c); }
};
// Closing also flushes, but its result is dropped here; errors must be checked before the handle
// goes.
struct XmlOutputRelease {
    void operator()(xmlOutputBufferPtr o) const { xmlOutputBufferClose(o); }
};
struct CurlEasyRelease {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct CurlUrlRelease {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlListRelease {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct CurlTextRelease {
    void operator()(char* s) const { curl_free(s); }
};

using XmlDoc = std::unique_ptr<xmlDoc, XmlDocRelease>;
using XmlString = std::unique_ptr<xmlChar, XmlStringRelease>;
using XmlParser = std::unique_ptr<xmlParserCtxt, XmlParserRelease>;
using XmlOutput = std::unique_ptr<xmlOutputBuffer, XmlOutputRelease>;
using CurlEasy = std::unique_ptr<CURL, CurlEasyRelease>;
using CurlUrl = std::unique_ptr<CURLU, CurlUrlRelease>;
using CurlList = std::unique_ptr<curl_slist, CurlListRelease>;
using CurlText = std::unique_ptr<char, CurlTextRelease>;

} // namespace lumtra
