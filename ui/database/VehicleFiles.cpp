/*
 * Finds, reads and replaces the vehicle files, one for each kind. Reading prefers the data folder
 * over the shipped one and writing goes to the data folder only, so a finished download hides the
 * shipped file from then on. A download gathers its pages in memory as one document and hands it
 * to `write`, which checks it before it touches the disk.
 */
#include "ui/database/VehicleFiles.h"

#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"
#include "framework/util/WholeFile.h"
#include "ui/soapclient/SoapClient.h"

#include <filesystem>
#include <libxml/parser.h>
#include <stdexcept>

namespace {

// "/data" and "com" give "/data/veh_com.xml".
std::string fileIn(const std::string& dir, const std::string& kind) {
    return dir + "/veh_" + kind + ".xml";
}

bool fileExists(const std::string& path) {
    std::error_code ignored;
    // The overload with an error code does not throw, so a path that cannot be examined counts as
    // missing.
    return std::filesystem::is_regular_file(path, ignored);
}

// Parses without reaching the network and without loading or substituting entities.
bool wellFormed(const std::string& text) {
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return false;
    xmlFreeDoc(doc);
    return true;
}

} // namespace

VehicleFiles::VehicleFiles(std::string dataDir, std::string shippedDir)
    : dataDir_(std::move(dataDir)), shippedDir_(std::move(shippedDir)) {}

bool VehicleFiles::isKind(const std::string& kind) {
    return kind == "com" || kind == "own";
}

std::string VehicleFiles::readablePath(const std::string& kind) const {
    std::string own = fileIn(dataDir_, kind);
    if (fileExists(own))
        return own;
    // Without this test an empty folder would make the path "/veh_com.xml", at the root of the
    // file system.
    if (!shippedDir_.empty()) {
        std::string shipped = fileIn(shippedDir_, kind);
        if (fileExists(shipped))
            return shipped;
    }
    return {};
}

std::string VehicleFiles::writablePath(const std::string& kind) const {
    return fileIn(dataDir_, kind);
}

bool VehicleFiles::load(const std::string& kind, ZEFA::KBX::VehicleList& list,
                        const std::string& language) const {
    if (!isKind(kind))
        return false;
    const std::string path = readablePath(kind);
    if (path.empty()) {
        list.clear();
        return true;
    }
    {
        ZEFA::XML document(path, std::ios_base::in, ZEFA::KBX::dataKindName(2), "1.4", "UTF-8");
        document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new ZEFA::KBX::XMLAdapterKBX);
        const xmlNode* root = document.currentNode;
        // The root's name is compared without regard to letter case. Under another root nothing is
        // read, yet the list still gets the language and the call returns true.
        if (root && root->name &&
            (xmlStrcasecmp(root->name, BAD_CAST "zefa") == 0 ||
             xmlStrcasecmp(root->name, BAD_CAST "kbx") == 0)) {
            try {
                document >> &list;
            } catch (const std::exception&) {
                // What was read stays; a broken file reports nothing.
            }
        }
    }
    // Set after reading, so that the vehicles just added get the language too.
    list.setLanguage(language);
    return true;
}

void VehicleFiles::download(const std::string& kind, SoapClient& client,
                            const std::atomic<bool>* stop) const {
    // The replies are placed inside one root element, since pages merely joined would make no
    // document; "zefa" is a root that `load` accepts.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zefa>\n\t<vehicles>\n";
    // Runs over 0, 10, 20 up to 1990, as 200 pages of 10 end before 2000.
    for (int first = 0; first < pageLimit * pageSize; first += pageSize) {
        // Tested before each request, so a request under way is not cut short. Throwing instead of
        // leaving the loop keeps a partial list from being written.
        if (stop && stop->load())
            throw std::runtime_error("Vehicle download stopped.");
        const std::string page = kind + std::to_string(first) + "-" + std::to_string(first + pageSize);
        const std::string reply = client.getVehicles(page);
        // If the very first page is empty, a file without vehicles is written.
        if (reply.empty())
            break;
        // The reply must leave at least one byte, which the newline below takes. The text thus
        // never passes textLimit, and the unsigned subtraction cannot wrap.
        if (reply.size() >= textLimit - text.size())
            throw std::runtime_error("Vehicle pages exceed " + std::to_string(textLimit >> 20) + " MiB at " +
                                     page + "; " + writablePath(kind) + " is kept.");
        text += reply;
        text += '\n';
    }
    text += "\t</vehicles>\n</zefa>\n";
    write(kind, text);
}

void VehicleFiles::write(const std::string& kind, const std::string& text) const {
    if (!wellFormed(text))
        throw std::runtime_error("Vehicle pages are not well-formed XML.");
    const std::string path = writablePath(kind);
    std::error_code ignored;
    // The error is ignored because a folder that could not be made shows up as a failed write just
    // below.
    std::filesystem::create_directories(dataDir_, ignored);
    if (!ZEFA::writeWholeFile(path, text))
        throw std::runtime_error("Can't write vehicle file " + path);
}
