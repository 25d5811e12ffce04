// The view's construction, description keys and selection of element and steps.
#include "engine/view3d/GLView.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace ZEFA::KBX {

// Reading stops at the first character that is no digit, and no digits at all give 0: " -12px" is
// -12, "abc" is 0.
int32_t viewKeyInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Past 2^31 the value is clamped; the digits beyond are only read over.
    int64_t value = 0;
    // Digits are taken only while the value is below 2147483648, so it can reach at most
    // 21474836479 and never overflows 64 bits. The sign can then be applied before clamping.
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        if (value < limit)
            value = value * 10 + (text[i] - '0');
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A baseScale of 0 means that no size has been fitted yet; every non-empty element offers its
// three sizes, so one scale suits the whole result.
GLView::GLView(const ZEFA::Ptr<PackResult>& result) : drawing(new GLDraw), packResult(result) {
    if (packResult)
        for (const ZEFA::Ptr<PackResultElement>& element : packResult->container())
            if (element)
                for (uint16_t axis = 0; axis < 3; ++axis)
                    fitBaseScale(element->size(axis));
    if (baseScale == 0.0)
        baseScale = 1.0;
    currentScale = baseScale;
    setProjectionIso1();
    // A null element selects the position just past the last one, which stands for all elements
    // together. Without elements the call changes nothing, and index 0 already equals the count.
    showElement(nullptr, -1);
}

// Only the vehicle's sizes set the scale here; elements of the result, if there are some, are not
// consulted.
GLView::GLView(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<IVehicle>& vehicle)
    : drawing(new GLDraw), packResult(result), shownVehicle(vehicle) {
    if (shownVehicle)
        for (uint16_t axis = 0; axis < 3; ++axis)
            fitBaseScale(shownVehicle->size(axis));
    if (baseScale == 0.0)
        baseScale = 1.0;
    currentScale = baseScale;
    setProjectionIso1();
}

// Keeps the reciprocal of the largest size seen: 2400, 13600 and 2700 leave 1/13600. Zero sizes
// are passed over, which avoids a division by zero.
void GLView::fitBaseScale(uint32_t size) {
    if (size == 0)
        return;
    if (baseScale != 0.0 && 1.0 / baseScale >= size)
        return;
    baseScale = 1.0 / size;
}

// Projection, scale and step style take effect at once, while the element and step keys are only
// noted in wantedElement and wantedSteps until applyDescription selects them.
bool GLView::setValue(const std::string& key, const std::string& value) {
    if (key == "view" || key == "proj") {
        setProjectionByName(value);
        return true;
    }
    if (key == "step") {
        wantedSteps = viewKeyInteger(value);
        return true;
    }
    if (key == "scale") {
        const double v = textToReal(value); // "C" locale; 0 when no number
        // The value is relative to the base scale, so 2 doubles the picture; 0 leaves the current
        // scale as it was.
        if (v != 0.0)
            currentScale = v * baseScale;
        return true;
    }
    if (key == "elem" || key == "element" || key == "vehicle" || key == "pack_element") {
        wantedElement = viewKeyInteger(value);
        return true;
    }
    if (key == "level" || key == "ss_level") {
        // Keeps the low eight bits as a signed number: -1 stays -1, the level that counts whole
        // sets, and 300 becomes 44.
        stepStyle.level = static_cast<int8_t>(static_cast<uint32_t>(viewKeyInteger(value)) & 0xFF);
        return true;
    }
    if (key == "coord" || key == "dir" || key == "direction" || key == "ss_dir" || key == "ss_direction") {
        stepStyle.dir = static_cast<uint16_t>(static_cast<uint32_t>(viewKeyInteger(value)) & 0xFFFF);
        return true;
    }
    return false;
}

// Defaults come first so that the keys can override them. The selection waits until the keys are
// read, because the step total depends on the level and direction. If no element was asked for,
// selectElement receives -1 and keeps both the shown element and its step count.
void GLView::applyDescription(const std::string& text) {
    currentScale = baseScale;
    setProjectionIso1();
    wantedElement = -1;
    wantedSteps = -1;
    applySettings(text);
    selectElement(wantedElement, wantedSteps);
    drawing->applyDescription(text);
}

int GLView::elementCount() const {
    return packResult ? static_cast<int>(packResult->size()) : 0;
}

// Counts in the unit of the current style: packed sets at level -1, otherwise the steps built for
// that style. The all-elements position has none.
int GLView::stepTotal() const {
    if (!packResult || elementIndex == elementCount() || elementIndex < 0)
        return 0;
    const ZEFA::Ptr<PackResultElement> element = packResult->element(static_cast<uint32_t>(elementIndex));
    if (!element)
        return 0;
    if (stepStyle.level == -1) {
        const ZEFA::Ptr<IPackManager> sets = element->packManager();
        return sets ? static_cast<int>(sets->size()) : 0;
    }
    return static_cast<int>(element->steps(stepStyle).size());
}

void GLView::showSteps(int steps) {
    const int total = stepTotal();
    // With a total of 5, a request for 0 shows no step, while -1 or 7 shows all 5.
    shownSteps = steps >= 0 && steps <= total ? steps : total;
}

void GLView::showElement(const ZEFA::Ptr<PackResultElement>& element, int steps) {
    if (!hasElements())
        return;
    if (!element) {
        elementIndex = elementCount();
        shownSteps = 0;
        return;
    }
    int index = 0;
    int found = -1;
    for (const ZEFA::Ptr<PackResultElement>& entry : packResult->container()) {
        // Elements are matched by identity, not by content; one that is not in the result falls
        // back to the first.
        if (entry.get() == element.get()) {
            found = index;
            break;
        }
        ++index;
    }
    elementIndex = found < 0 ? 0 : found;
    showSteps(steps);
}

void GLView::selectElement(int position, int steps) {
    if (!hasElements() || position < 0)
        return;
    // The count itself is a valid position, meaning all elements: with 3 elements, 7 is cut down
    // to 3.
    elementIndex = std::min(position, elementCount());
    showSteps(steps);
}

ZEFA::Ptr<PackResultElement> GLView::currentElement() const {
    if (!hasElements() || elementIndex == elementCount() || elementIndex < 0)
        return nullptr;
    return packResult->element(static_cast<uint32_t>(elementIndex));
}

bool GLView::stepForward() {
    if (stepTotal() <= shownSteps)
        return false;
    ++shownSteps;
    return true;
}

bool GLView::stepBack() {
    if (shownSteps <= 0)
        return false;
    --shownSteps;
    return true;
}

void GLView::nextElement() {
    if (!hasElements())
        return;
    // The all-elements position is left but never entered here: with 3 elements both 2 and 3 lead
    // to 0.
    if (++elementIndex >= elementCount())
        elementIndex = 0;
    shownSteps = stepTotal();
}

void GLView::prevElement() {
    if (!hasElements())
        return;
    // Stepping back from 0 goes to the last element, and so does stepping back from the
    // all-elements position.
    if (elementIndex == 0)
        elementIndex = elementCount();
    --elementIndex;
    shownSteps = stepTotal();
}

void GLView::firstElement() {
    if (!packResult)
        return;
    elementIndex = 0;
    shownSteps = stepTotal();
}

void GLView::setStepStyle(const StepStyle& style) {
    if (style == stepStyle)
        return;
    stepStyle = style;
    // Step counts of two styles are not comparable, so the element is selected again with all its
    // steps. At the all-elements position storing the style is enough.
    if (elementIndex != elementCount())
        showElement(currentElement(), -1);
}

void GLView::createText(uint32_t contextKey) {
    drawing->createText(contextKey);
}

ZEFA::Ptr<GLDrawOptions> GLView::drawOptions() const {
    return drawing->option ? drawing->option : drawing->defaultOption;
}

} // namespace ZEFA::KBX
