/*
 * Carries one calculation request between its table row and its Solution. `statementKind` records
 * the stage and selects the columns: a new request has 0, `initStorage` moves it to 1 or -1 after
 * reading, and `setSolution` moves it to 3 with a result or -2 without one. Most row values are
 * read from and written to the solution, so their setters answer false while there is none.
 * Recommendations with a calculation of their own become further requests in `storeDependents`,
 * and `loadDependents` hangs them back on the list by the number in their key.
 */
#include "engine/records/CalcRequest.h"

#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/records/CalcIdKey.h"
#include "engine/records/SqlDatabase.h"
#include "engine/task/StorageText.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/logging/BaseState.h"
#include "framework/logging/LogFunctions.h"
#include "framework/util/ReplaceAll.h"
#include "framework/util/TextConverter.h"
#include "framework/util/TimeUtils.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ZEFA::KBX {

namespace {

// The count of a recommendation line as strtol reads it, saturated to 32 bits.
int32_t requestCountValue(const std::string& text) {
    errno = 0;
    // Text without leading digits reads as 0, which `setInfo` then drops; "12 pcs" reads as 12,
    // and "99999999999" ends at 2147483647.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The value after "key" up to the next occurrence of the delimiter that follows its "="; empty when the
// key is missing or its "=" ends the line.
std::string requestLineValue(const std::string& line, const std::string& key) {
    size_t at = line.find(key);
    if (at == std::string::npos)
        return {};
    size_t delimiterAt = at + key.size();
    if (delimiterAt >= line.size())
        return {};
    // The character after the "=" acts as the quote: in count="3" it is the double quote, so the
    // value is 3. With no second one the rest of the line is the value.
    char delimiter = line[delimiterAt];
    size_t start = delimiterAt + 1;
    size_t end = line.find(delimiter, start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

CalcRequest::CalcRequest(int32_t successMin, int32_t successMax)
    : solution(new Solution(successMin, successMax)) {}

CalcRequest::CalcRequest(NoSolution) {}

std::string CalcRequest::toUtf8(const std::string& text) const {
    ZEFA::ConvertedText converted = ZEFA::cp1251ToUtf8(text);
    if (converted.replaced)
        ZEFA::logWarning(currentLogger(), "CalcRequest_convert",
                         "%u characters without a UTF-8 form became '?'.", converted.replaced);
    // A member of a local object is not moved implicitly on return, so the explicit move saves a
    // copy of what may be a long text.
    return std::move(converted.text);
}

std::string CalcRequest::fromUtf8(const std::string& text) const {
    ZEFA::ConvertedText converted = ZEFA::utf8ToCp1251(text);
    if (converted.replaced)
        ZEFA::logWarning(currentLogger(), "CalcRequest_convert",
                         "%u characters without a windows-1251 form became '?'.", converted.replaced);
    return std::move(converted.text);
}

std::list<ZEFA::ISQL::ColInfo> CalcRequest::columns() const {
    using ZEFA::dtBlob, ZEFA::dtDateTime, ZEFA::dtLong, ZEFA::dtReal, ZEFA::dtString, ZEFA::dtULong;
    if (statementKind < 0)
        return {{"status", dtLong}, {"duration", dtLong}, {"info", dtString}};
    if (statementKind == 1)
        return {{"name", dtString}, {"status", dtLong}, {"priority", dtULong}};
    if (statementKind == 3) {
        std::list<ColInfo> list = {{"name", dtString},   {"status", dtLong}, {"data", dtBlob},
                                   {"duration", dtLong}, {"info", dtString}, {"volume", dtReal},
                                   {"mass", dtReal}};
        // Row id 0 means there is no row yet, as for the requests made in `storeDependents`. The
        // insert then also needs the identifying values, giving eleven columns instead of seven.
        if (rowId() == 0)
            list.insert(list.end(),
                        {{"key", dtString}, {"user", dtString}, {"host", dtString}, {"date", dtDateTime}});
        return list;
    }
    // Kind 0 (a kind of 2 or above 3 is never set; it gets the list of a new request too).
    return {{"key", dtString},  {"status", dtLong}, {"date", dtDateTime}, {"data", dtBlob},
            {"user", dtString}, {"host", dtString}, {"priority", dtULong}};
}

// Hand-written: a target keeps its key, user and priority; the solution is copied outside the map.
ZEFA::Root* CalcRequest::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<CalcRequest>(target);
    if (!copy) {
        // Starts without a Solution because the one cloned below takes its place anyway. The row
        // id is copied only in this branch, so an existing target stays tied to its own row.
        copy = new CalcRequest(NoSolution{});
        ZEFA::copyBaseState(*this, *copy);
        copy->setRowId(rowId());
        copy->key = key;
        copy->user = user;
        copy->priority = priority;
    }
    copy->statementKind = statementKind;
    copy->volume = volume;
    copy->mass = mass;
    copy->status = status;
    copy->duration = duration;
    copy->solution = ZEFA::Ptr<Solution>(solution ? ZEFA::cloneAs<Solution>(solution.get()) : nullptr);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

std::string CalcRequest::getName() const {
    if (!solution || !solution->task)
        return {};
    return toUtf8(solution->task->name());
}

bool CalcRequest::setName(const std::string& name) {
    if (!solution)
        return false;
    if (solution->task)
        solution->task->setName(fromUtf8(name));
    return true;
}

std::string CalcRequest::getData() const {
    if (!solution)
        return {};
    return objectToXmlText(solution.get(), dataKindName(6), "1.4");
}

bool CalcRequest::setData(const std::string& text) {
    if (!solution)
        return false;
    // A scratch solution reads the text first, so that a damaged text leaves this one as it was.
    ZEFA::Ptr<Solution> probe(new Solution);
    // The probe is thrown away after this; on success the same text is read a second time into the
    // solution in use, so that object stays the same one for whoever else holds it.
    if (!objectFromXmlText(text, probe.get(), "solution of request \"" + key + "\"", currentLogger()))
        return false;
    return objectFromXmlText(text, solution.get());
}

std::string CalcRequest::getInfo() const {
    std::string text = "<root>\n";
    if (solution) {
        for (const Solution::Recom& recom : solution->recommendations) {
            if (recom.quantity == 0)
                continue;
            // A quote inside the name would end the attribute early for `requestLineValue`, so Box
            // "A" is written as Box &quot;A&quot; and `setInfo` turns it back.
            std::string name = replaceAll(recom.name, "\"", "&quot;");
            text += "<pack id=\"" + recom.id + "\" name=\"" + name + "\" count=\"" +
                    std::to_string(recom.quantity) + "\"/>\n";
        }
    }
    return text + "</root>";
}

bool CalcRequest::setInfo(const std::string& text) {
    if (!solution)
        return false;
    // Parsed into a new list, so a bad line can never leave the solution half emptied.
    std::list<Solution::Recom> parsed;
    for (const std::string& line : ZEFA::splitString(text, "\n")) {
        std::string id = requestLineValue(line, "id=");
        std::string name = replaceAll(requestLineValue(line, "name="), "&quot;", "\"");
        std::string count = requestLineValue(line, "count=");
        // This also passes over the "<root>" and "</root>" lines that `getInfo` writes, since they
        // hold neither a name nor a count.
        if (name.empty() || count.empty())
            continue;
        int32_t quantity = requestCountValue(count);
        if (quantity == 0)
            continue;
        Solution::Recom recom;
        recom.id = id;
        recom.name = name;
        recom.quantity = quantity;
        parsed.push_back(std::move(recom));
    }
    // Replaces the whole list, even with an empty one when no line was usable. The new entries
    // have no calculation of their own until `loadDependents` attaches one.
    solution->recommendations.swap(parsed);
    return true;
}

std::string CalcRequest::getUser() const {
    if (!solution)
        return user;
    return toUtf8(solution->user);
}

bool CalcRequest::setUser(const std::string& text) {
    // Kept even when there is no solution, where `getUser` answers it and this setter still
    // returns false. With a solution the converted text there is what `getUser` reads.
    user = text;
    if (!solution)
        return false;
    solution->user = fromUtf8(text);
    return true;
}

std::string CalcRequest::getHost() const {
    return solution ? solution->host : std::string();
}

bool CalcRequest::setHost(const std::string& text) {
    if (!solution)
        return false;
    solution->host = text;
    return true;
}

ZEFA::DateTime CalcRequest::getDate() const {
    if (!solution || !solution->task)
        return ZEFA::DateTime();
    return solution->task->createTime();
}

bool CalcRequest::setDate(const ZEFA::DateTime& date) {
    if (!solution || !solution->task)
        return false;
    solution->task->setCreateTime(date);
    return true;
}

// Without a solution nothing changes and the kind stays as it was. Otherwise the result figures go
// back to zero, and `checkReady` decides both the kind, and so the columns written next, and the
// status: 1 with -1, or -1 with 1100.
bool CalcRequest::initStorage() {
    if (!solution)
        return false;
    duration = 0;
    volume = 0.0;
    mass = 0.0;
    if (solution->checkReady()) {
        statementKind = 1;
        status = -1;
    } else {
        statementKind = -1;
        status = 1100;
    }
    return true;
}

void CalcRequest::setSolution(const ZEFA::Ptr<Solution>& calculated) {
    if (!calculated) {
        solution = nullptr;
        statementKind = -2;
        status = 1500;
        return;
    }
    solution = calculated;
    statementKind = 3;
    switch (solution->status()) {
    case solOverload:
        status = 101;
        break;
    case solUnderload:
        status = 102;
        break;
    case solCanceled:
        status = -3;
        break;
    // A failed run, and a result that failed its check: the client must not fetch it as valid.
    case solFailed:
    case solCheckFailed:
        status = 1500;
        break;
    // Every solution status not named above counts as a success, so a new kind of failure needs
    // its own case here.
    default:
        status = 100;
    }
    double seconds = solution->workTime();
    // The comparison is negated so that a NaN also gives 0; converting NaN or an out-of-range
    // double to an integer is undefined. For example 12.9 becomes 12, and 3e9 becomes 2147483647.
    duration = !(seconds > INT32_MIN) ? 0 : seconds >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(seconds);
    volume = solution->volumeQuality(false) * 100.0;
    double free = solution->freeMass();
    // -1 is a marker and passes through unscaled; scaled, it would look like the ordinary figure
    // -0.001. Any other value is divided by a thousand, so 12500 becomes 12.5.
    mass = free == -1.0 ? free : free * 0.001;
}

bool CalcRequest::storeDependents(const ZEFA::Ptr<ZEFA::ISQLDatabase>& db) {
    if (statementKind != 3)
        return true;
    if (!solution || !db)
        return false;
    ZEFA::ILogger* log = db->attached.get();
    if (log && !solution->recommendations.empty())
        ZEFA::logMessage(log, "rec2db", "Save %d records with recommendation to database.",
                         static_cast<int>(solution->recommendations.size()));
    // A dependent is numbered by its recommendation's place in the list, as the remote client asks for
    // it: those without a calculation leave their numbers out.
    int number = 0;
    for (const Solution::Recom& recom : solution->recommendations) {
        ++number;
        if (!recom.solution)
            continue;
        ZEFA::Ptr<CalcRequest> dependent(new CalcRequest(solution->successMin, solution->successMax));
        // Sets kind 3 on a request whose row id is still 0, so its column list includes key, user,
        // host and date. Those are filled in below from this request, and the setters need the
        // solution to be in place first.
        dependent->setSolution(recom.solution);
        char suffix[16];
        // Three digits are a minimum width: the second recommendation of "A7" gets "A7-002", the
        // thousandth "A7-1000". The buffer has room for the dash and the ten digits of the largest
        // int.
        std::snprintf(suffix, sizeof suffix, "-%03d", number);
        dependent->key = key + suffix;
        dependent->setDate(getDate());
        dependent->setUser(getUser());
        dependent->setHost(getHost());
        // The first failed save ends the loop with false; dependents saved before it are not
        // undone here.
        if (!db->save(ZEFA::Ptr<ZEFA::ISQL>(dependent.get()))) {
            ZEFA::logError(db->currentLogger(), "rec2db_error", "Recommendation record %s was not saved.",
                           dependent->key.c_str());
            return false;
        }
    }
    return true;
}

bool CalcRequest::loadDependents(const ZEFA::Ptr<ZEFA::ISQLDatabase>& db) {
    // Only a request still at kind 0 looks for dependents; `initStorage` and `setSolution` move
    // the kind on, so a load after them does nothing and answers true.
    if (statementKind != 0)
        return true;
    if (!solution || key.empty() || !db)
        return false;
    std::string pattern;
    // "%" and "_" are wildcards in LIKE, and the backslash is the escape character of the query
    // below. Key "A_1" gives the pattern "A\_1-%"; unescaped, it would also match the dependents
    // of "AB1".
    for (char c : key) {
        if (c == '\\' || c == '%' || c == '_')
            pattern += '\\';
        pattern += c;
    }
    pattern += "-%";
    // The dependents' own dependents ("<key>-001-001") belong to them, not to this request.
    const std::string column = db->columnName("key");
    ZEFA::Ptr<ZEFA::ISQLRow> row =
        db->select("CalcRequest", column + " LIKE ? ESCAPE '\\' AND " + column + " NOT LIKE ? ESCAPE '\\'",
                   {ZEFA::SqlValue(pattern), ZEFA::SqlValue(pattern + "-%")}, column, 1000);
    // The list has no access by index, so pointers to its entries are gathered once; the list must
    // not change while they are in use.
    std::vector<Solution::Recom*> places;
    for (Solution::Recom& recom : solution->recommendations)
        places.push_back(&recom);
    // A row goes to the recommendation its number names; a row of another class, or one whose number
    // names none, leaves the recommendations as they are.
    for (; row; row = row->next()) {
        auto* record = ZEFA::fastCast<CalcRequest>(row->object().get());
        const size_t number = record ? dependentNumber(record->key) : 0;
        if (number > 0 && number <= places.size())
            places[number - 1]->solution = record->solution;
    }
    return true;
}

// For key "A7", "A7-003" gives 3. "A7-" is too short, "A7-003-001" leaves text after the number,
// and a number too large for size_t fails to parse, so these all give 0. Zero is free to mean
// "none" because numbering starts at 1.
size_t CalcRequest::dependentNumber(const std::string& dependentKey) const {
    const size_t start = key.size() + 1;
    if (dependentKey.size() <= start || dependentKey.compare(0, key.size(), key) != 0 ||
        dependentKey[key.size()] != '-')
        return 0;
    size_t number = 0;
    const char* end = dependentKey.data() + dependentKey.size();
    const auto [stop, failure] = std::from_chars(dependentKey.data() + start, end, number);
    return failure == std::errc() && stop == end ? number : 0;
}

std::string CalcRequest::replaceAll(std::string text, const std::string& what, const std::string& with) {
    // The namespace prefix is needed: a plain `replaceAll` would find this member first and call
    // itself without end.
    return ZEFA::replaceAll(std::move(text), what, with);
}

namespace {

ZEFA::Ptr<ZEFA::Root> makeCalcIdKey() {
    return ZEFA::Ptr<ZEFA::Root>(new CalcIdKey);
}

// Uses the public constructor, which creates a Solution; setters such as `setData` and `setInfo`
// refuse their values without one.
ZEFA::Ptr<ZEFA::Root> makeCalcRequest() {
    return ZEFA::Ptr<ZEFA::Root>(new CalcRequest(0, 0));
}

} // namespace

void registerRecordTypes() {
    addAlgMaker("CalcIdKey", &makeCalcIdKey);
    addAlgMaker("CalcRequest", &makeCalcRequest);
}

ZEFA_STORAGE_DEFINE(CalcRequest)

} // namespace ZEFA::KBX
