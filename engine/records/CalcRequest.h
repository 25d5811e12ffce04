#pragma once
// One calculation request of the calculation service ("CalcRequest"), a row of "kbx_data": key, status,
// result figures, duration and priority beside the whole solution, from which the other row values
// (task name and date, user, host, the solution as XML text, the recommendations as lines) come.

#include "engine/records/ISQL.h"
#include "engine/task/Solution.h"
#include "framework/util/DateTime.h"

#include <cstdint>
#include <string>

namespace ZEFA::KBX {

class CalcRequest : public virtual ZEFA::ISQL {
public:
    CalcRequest(int32_t successMin = 0, int32_t successMax = 0);

    std::string typeId() const override { return "CalcRequest"; }
    ZEFA::Root* self() override { return this; }
    std::string tableName() const override { return "kbx_data"; }
    // The fixed list of the statement kind.
    std::list<ColInfo> columns() const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Row values held by the solution; texts in UTF-8 except host.
    virtual std::string getName() const;
    virtual bool setName(const std::string& name);
    virtual std::string getData() const;
    virtual bool setData(const std::string& text);
    virtual std::string getInfo() const;
    virtual bool setInfo(const std::string& text);
    virtual std::string getUser() const;
    virtual bool setUser(const std::string& text);
    virtual std::string getHost() const;
    virtual bool setHost(const std::string& text);
    virtual ZEFA::DateTime getDate() const;
    virtual bool setDate(const ZEFA::DateTime& date);

    // The check after reading: ready (kind 1) or not (kind -1).
    bool initStorage() override;
    // Takes a calculated solution (kind 3) or none (kind -2, failed).
    void setSolution(const ZEFA::Ptr<Solution>& calculated);

    // The recommendations' own calculations as rows keyed "<key>-NNN", NNN the recommendation's place in
    // the list, and back by that prefix and number.
    bool storeDependents(const ZEFA::Ptr<ZEFA::ISQLDatabase>& db) override;
    bool loadDependents(const ZEFA::Ptr<ZEFA::ISQLDatabase>& db) override;

    static std::string replaceAll(std::string text, const std::string& what, const std::string& with);

    int8_t statementKind = 0;
    std::string key;
    double volume = 0.0;
    double mass = 0.0;
    int32_t status = -2;
    int32_t duration = 0;
    uint32_t priority = 0;
    ZEFA::Ptr<Solution> solution;
    std::string user;

    ZEFA_STORAGE(CalcRequest, ZEFA::IStorage)
    ZEFA_FUNC(std::string, name, getName, setName)
    ZEFA_ATTR(std::string, key, key)
    ZEFA_ATTR(int32_t, status, status)
    ZEFA_ATTR(double, volume, volume)
    ZEFA_ATTR(double, mass, mass)
    ZEFA_ATTR(int32_t, duration, duration)
    ZEFA_FUNC(std::string, user, getUser, setUser)
    ZEFA_FUNC(std::string, host, getHost, setHost)
    ZEFA_FUNC(std::string, info, getInfo, setInfo)
    ZEFA_FUNC(std::string, data, getData, setData)
    ZEFA_FUNC(ZEFA::DateTime, date, getDate, setDate)
    ZEFA_ATTR(uint32_t, priority, priority)
    ZEFA_STORAGE_END

private:
    struct NoSolution {};
    // A copy's start: no solution yet.
    explicit CalcRequest(NoSolution);
    // Whole-text conversions; a character with no counterpart becomes "?" with a warning.
    std::string toUtf8(const std::string& text) const;
    std::string fromUtf8(const std::string& text) const;
    // The number of a dependent's key "<key>-NNN" (the place of its recommendation from 1); 0 for a key
    // of another form.
    size_t dependentNumber(const std::string& dependentKey) const;
};

// Makes "CalcIdKey" and "CalcRequest" known to the algorithm creator (at the places its table keeps for
// them); repeated calls change nothing.
void registerRecordTypes();

} // namespace ZEFA::KBX
