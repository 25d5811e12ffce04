#pragma once
// Base of every report: the main template and its switch, the template expander with its conditions
// and value formatting, the variable catalogue, storage through the attribute chain and deep copies.

#include "engine/reports/ReportVariables.h"
#include "framework/method/IMethod.h"
#include "framework/storage/StorageBindings.h"
#include "framework/util/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ZEFA::KBX {

class ReportBase : public virtual ZEFA::IStorage, public virtual ZEFA::IMethod {
public:
    ReportBase() = default;
    ~ReportBase() override = default;

    std::string typeId() const override { return "ReportBase"; }
    ZEFA_STORAGE(ReportBase, ZEFA::IStorage)
    ZEFA_ATTR(bool, show, show)
    ZEFA_ATTR(std::string, report, report)
    ZEFA_STORAGE_END

public:
    // The report's text: `report` expanded, or "" when `show` is off.
    virtual std::string run();
    // The text of one variable tag (the whole tag text, suffix included), from the class's table: the
    // variable whose name is the tag, or begins a formatted one, the longest such.
    virtual std::string value(const std::string& tag);
    // The catalogue of variables, from the class's table; an index past the end gives "".
    uint32_t variableCount() const;
    std::string variableName(uint32_t index) const;
    std::string variableHelp(uint32_t index) const;
    // Help text of a template attribute; "" for a name it does not describe.
    virtual std::string attributeHelp(const std::string& name) const;
    ZEFA::Root* self() override { return this; }
    // A report of the same class (made by its type name unless the target is one) with every stored
    // attribute copied; part reports are copied through the map.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // If-blocks nest at most this deep: a block inside that many others is left out, with an error.
    static constexpr int maxIfNesting = 256;

    // One pass over a template: literal text copied, variable tags answered by `value`, if-blocks by
    // `expandIfBlock`; one process "Key_<tag>" per tag.
    std::string expand(const std::string& text);
    // The text of the if-block whose condition starts at `start` ("if:") and whose tag closes at `end`;
    // `end` moves past the block's "<%fi%>" (past the tag alone when there is none).
    std::string expandIfBlock(const std::string& text, size_t start, size_t& end);
    // "L op R" with op the first of "=!<>"; "[tag]" operands are asked from `value`, left first.
    bool evalCondition(const std::string& condition);

    // Value formatting by the suffix that follows `name` in the tag text.
    static std::string formatLong(const std::string& text, const std::string& name, int32_t value);
    static std::string formatDouble(const std::string& text, const std::string& name, double value);
    static std::string formatDate(const std::string& text, const std::string& name, ZEFA::DateTime time);
    // Integer reading of atol (blanks, sign, digits), clamped to the 32-bit range.
    static int32_t readInteger(std::string_view text);

    // The one setter of a part report: null drops the part (true); an object of another class is
    // refused (false, the part kept); an object of the class or a derived one becomes the part (true).
    template <class X> static bool setPart(ZEFA::Ptr<X>& part, const ZEFA::Ptr<ZEFA::Root>& object) {
        if (!object) {
            part = nullptr;
            return true;
        }
        X* typed = ZEFA::fastCast<X>(object.get());
        if (!typed)
            return false;
        part = typed;
        return true;
    }

    bool show = true;
    // The main template.
    std::string report;

protected:
    // The class's variables.
    virtual const VariableTable& variableTable() const = 0;

private:
    class TemplateScan;

    // The listed variable at `index` of the catalogue, the base's table first; null past the end.
    const ReportVariable* listedVariable(uint32_t index) const;
    // Expands the bytes [from, to) of the scanned template, as `expand` does a whole template, into `out`.
    void expandPart(TemplateScan& scan, size_t from, size_t to, int depth, std::string& out);
    // Appends the text of the if-block whose tag is [start - 2, end + 2) and that must end before `to`;
    // answers where the expansion goes on.
    size_t expandBlock(TemplateScan& scan, size_t start, size_t end, size_t to, int depth, std::string& out);
};

} // namespace ZEFA::KBX
