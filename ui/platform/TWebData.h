#pragma once
// Web data: each item's page is fetched by an HTTP GET and a piece of it taken out: the text after the
// first ScanFirst, after the first ScanFrom behind that, and before the first ScanTo behind that.
// Only http and https are fetched (redirects too, at most 3), peers always verified; a fetch ends after
// 10 s without a connection, 30 s in all, or beyond 64 KB, and `Cancel` ends it at once from any thread.
// Whatever fails leaves the item's data empty. curl_global_init must have run before the first fetch.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct TWebDataItem {
    std::string URL;
    std::string ScanFirst;
    std::string ScanFrom;
    std::string ScanTo;
    std::string Data;
};

class TWebData {
public:
    static constexpr size_t maxBytes = 64 * 1024;

    TWebData();
    ~TWebData();
    TWebData(const TWebData&) = delete;
    TWebData& operator=(const TWebData&) = delete;

    TWebDataItem& AddItem(std::string url, std::string scanFirst = {}, std::string scanFrom = {},
                          std::string scanTo = {});
    std::vector<TWebDataItem>& Items() { return items_; }

    // Fetches and scans every item in turn; blocks until done or cancelled.
    void Execute();
    // Ends the fetch under way and every later one.
    void Cancel();
    bool Cancelled() const { return cancelled_; }

    // The file of trusted certificate authorities; empty keeps libcurl's own.
    std::string caFile;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};

    // The piece between the markers, empty when one is missing.
    static std::string Scan(const std::string& page, const TWebDataItem& item);

private:
    // The page's body, false when the fetch failed, was cancelled or passed the limit.
    bool Fetch(const std::string& url, std::string& body);

    std::vector<TWebDataItem> items_;
    std::atomic<bool> cancelled_{false};
    std::mutex multiMutex_;
    void* multi_ = nullptr; // the transfer under way, woken by Cancel
};
