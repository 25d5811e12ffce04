/*
 * Downloads each listed page with libcurl and cuts one marked piece out of it. Execute walks the
 * items in order, Fetch fills a string through the callbacks below, and Scan takes the piece from
 * that string. The cancel flag is shared between threads and stays set once raised, so a cancelled
 * object fetches nothing more. The multi handle is published under the mutex only while a transfer
 * runs, which lets Cancel wake it.
 */
#include "ui/platform/TWebData.h"

#include "framework/util/RegularFile.h"

#include <curl/curl.h>

namespace {

struct Transfer {
    std::string* body;
    const std::atomic<bool>* cancelled;
    bool overLimit = false;
};

size_t takeBytes(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Tested before the append, so the body never passes 65536 bytes: with 65000 held, a block of
    // 536 is taken and one of 537 is refused.
    if (transfer->body->size() + n > TWebData::maxBytes) {
        transfer->overLimit = true;
        return 0; // ends the transfer with a write error
    }
    transfer->body->append(data, n);
    return n;
}

int transferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Nonzero makes libcurl abort; it calls this only because Fetch sets CURLOPT_NOPROGRESS to 0.
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

// The text after `marker` from `from` on, npos when it is missing (an empty marker is found at once).
size_t after(const std::string& text, const std::string& marker, size_t from) {
    size_t at = text.find(marker, from);
    return at == std::string::npos ? at : at + marker.size();
}

} // namespace

TWebData::TWebData() = default;

TWebData::~TWebData() = default;

// The reference holds only until the next AddItem, since a growing vector may move its items.
TWebDataItem& TWebData::AddItem(std::string url, std::string scanFirst, std::string scanFrom,
                                std::string scanTo) {
    return items_.emplace_back(
        TWebDataItem{std::move(url), std::move(scanFirst), std::move(scanFrom), std::move(scanTo), {}});
}

// In "rate USD: 42;" with the markers "USD", ": " and ";" the search goes on at 8, then at 10,
// ends at 12 and gives "42".
std::string TWebData::Scan(const std::string& page, const TWebDataItem& item) {
    size_t start = after(page, item.ScanFirst, 0);
    if (start != std::string::npos)
        start = after(page, item.ScanFrom, start);
    if (start == std::string::npos)
        return {};
    size_t end = page.find(item.ScanTo, start);
    if (end == std::string::npos)
        return {};
    return page.substr(start, end - start);
}

void TWebData::Execute() {
    for (TWebDataItem& item : items_) {
        // Cleared first, so that a failed or cancelled run leaves nothing from an earlier one.
        item.Data.clear();
        std::string page;
        if (!cancelled_ && Fetch(item.URL, page))
            item.Data = Scan(page, item);
    }
}

void TWebData::Cancel() {
    // The flag goes up before the lock is taken: a Fetch that has not yet published its handle
    // sees the flag before its first step, and one that has is woken from its poll.
    cancelled_ = true;
    std::lock_guard<std::mutex> lock(multiMutex_);
    if (multi_)
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

bool TWebData::Fetch(const std::string& url, std::string& body) {
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!easy || !multi) {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        return false;
    }
    Transfer transfer{&body, &cancelled_};
    // The chain stops at the first option refused, so no request goes out with half its settings,
    // such as without peer verification.
    bool ready =
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeout.count())) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(totalTimeout.count())) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes)) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &takeBytes) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &transferInfo) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
        (caFile.empty() || (ZEFA::notRegularFile(caFile).empty() &&
                            curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str()) == CURLE_OK)) &&
        curl_multi_add_handle(multi, easy) == CURLM_OK;
    // Stands for failure until a finished transfer reports otherwise, as after a break or a
    // cancel.
    CURLcode result = CURLE_FAILED_INIT;
    if (ready) {
        {
            std::lock_guard<std::mutex> lock(multiMutex_);
            multi_ = multi;
        }
        int running = 1;
        while (running && !cancelled_) {
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                break;
            if (running && curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
                break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                result = message->data.result;
        {
            // Withdrawn under the lock before the cleanup below, so Cancel cannot wake a destroyed
            // handle.
            std::lock_guard<std::mutex> lock(multiMutex_);
            multi_ = nullptr;
        }
        curl_multi_remove_handle(multi, easy);
    }
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    return result == CURLE_OK && !transfer.overLimit && !cancelled_;
}
