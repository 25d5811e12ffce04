// Options and colours of the 3D drawing as settings objects, and the drawing's "color" and "option".
#include "engine/view3d/GLDraw.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using testsupport::RecordingLogger;

namespace {

// Follows constNext() until it yields a null pointer and keeps the name and type code of each
// node. Comparing the result with a fixed list therefore checks members, order and type codes at
// once, and also that the chain ends.
std::vector<std::pair<std::string, int>> chainOf(const Ptr<const StorageData>& first) {
    std::vector<std::pair<std::string, int>> chain;
    for (Ptr<const StorageData> n = first; n; n = n->constNext())
        chain.emplace_back(n->name(), n->typeCode());
    return chain;
}

// A drawing with working copies, as a picture description leaves it.
Ptr<GLDraw> drawingWithCopies() {
    Ptr<GLDraw> draw(new GLDraw);
    // The copies are separate objects: a value later written through a path lands in them and
    // leaves defaultColor and defaultOption as they were.
    draw->color = cloneAs<GLDrawColors>(draw->defaultColor.get());
    draw->option = cloneAs<GLDrawOptions>(draw->defaultOption.get());
    return draw;
}

} // namespace

TEST(DrawSettingsTest, ChainsRunInTheirOwnOrderAndEnd) {
    Ptr<GLDrawOptions> options(new GLDrawOptions);
    // Code 8 goes with the values read by readReal and code 7 with those read by readULong.
    // settingsText prints the options in this same order, so moving a member changes both
    // expectations.
    const std::vector<std::pair<std::string, int>> optionChain = {
        {"shadow_range", 8},   {"veh_border", 8},    {"dline_arrow_size", 8}, {"axle_size", 7},
        {"wheel_size", 7},     {"wheel_width", 7},   {"border_type", 7},      {"cursor_type", 7},
        {"show_box_title", 2}, {"show_box_arrow", 2}};
    EXPECT_EQ(chainOf(options->constStorageData()), optionChain);
    Ptr<GLDrawColors> colours(new GLDrawColors);
    const auto colourChain = chainOf(colours->constStorageData());
    // Fatal on purpose: front() and back() below are undefined on an empty vector.
    ASSERT_EQ(colourChain.size(), 11u);
    EXPECT_EQ(colourChain.front().first, "veh_bottom");
    EXPECT_EQ(colourChain.back().first, "darrow");
    for (const auto& [name, code] : colourChain)
        EXPECT_EQ(code, 7) << name;
    Ptr<GLDraw> draw(new GLDraw);
    // The parentheses around the expected list are needed because the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces. Code 11 marks the two members
    // that hold objects.
    EXPECT_EQ(chainOf(draw->constStorageData()),
              (std::vector<std::pair<std::string, int>>{{"color", 11}, {"option", 11}}));
    EXPECT_EQ(draw->typeId(), "GLDraw");
    EXPECT_EQ(options->typeId(), "GLDrawOptions");
    EXPECT_EQ(colours->typeId(), "GLDrawColors");
}

TEST(DrawSettingsTest, NamesAreFoundExactly) {
    Ptr<GLDrawOptions> options(new GLDrawOptions);
    EXPECT_TRUE(options->findStorageData("show_box_arrow"));
    // Three ways to miss: a different case of the first letter, a name that belongs to the drawing
    // instead of the options, and the empty name.
    for (const char* name : {"Show_box_arrow", "option", ""})
        EXPECT_FALSE(options->findStorageData(name)) << name;
    Ptr<GLDrawColors> colours(new GLDrawColors);
    EXPECT_TRUE(colours->findStorageData("darrow"));
    for (const char* name : {"Cursor", "color", ""})
        EXPECT_FALSE(colours->findStorageData(name)) << name;
}

TEST(DrawSettingsTest, ForeignTypedReadsFailAndReport) {
    Ptr<GLDrawOptions> options(new GLDrawOptions);
    Ptr<GLDrawColors> colours(new GLDrawColors);
    Ptr<RecordingLogger> log(new RecordingLogger);
    Ptr<StorageData> shadow = options->findStorageData("shadow_range");
    Ptr<StorageData> line = colours->findStorageData("veh_line");
    // The failed read reports to the logger attached to the node itself, so both nodes need theirs
    // before the first read.
    shadow->attached = log;
    line->attached = log;
    // Start values that differ from the stored ones, so that a failing read which still wrote to
    // its output would show.
    uint32_t asULong = 7;
    double asReal = 9.5;
    EXPECT_FALSE(shadow->readULong(asULong));
    EXPECT_FALSE(line->readReal(asReal));
    EXPECT_EQ(asULong, 7u);
    EXPECT_EQ(asReal, 9.5);
    ASSERT_EQ(log->lines.size(), 2u);
    // The message names the type that was asked for, not the one the node holds.
    EXPECT_EQ(log->lines[0],
              "E|StorageData_R|Incorrect type (\"ULong\") of StorageData \"shadow_range\" for read.");
    EXPECT_EQ(log->lines[1],
              "E|StorageData_R|Incorrect type (\"Real\") of StorageData \"veh_line\" for read.");
    // A refused read leaves the node usable: the matching type then gives the default, and the
    // output is overwritten this time.
    EXPECT_TRUE(shadow->readReal(asReal));
    EXPECT_EQ(asReal, 0.8);
    EXPECT_TRUE(line->readULong(asULong));
    EXPECT_EQ(asULong, 0xFFB45A5Au);
}

TEST(DrawSettingsTest, CloneCopiesIntoItsOwnClassOnly) {
    Ptr<GLDrawOptions> options(new GLDrawOptions);
    // None of the ten values is the default, and values of the same type differ from one another,
    // so a member that was skipped or swapped in the copy changes the text compared below.
    options->shadow_range = 0.25;
    options->veh_border = 7.0;
    options->dline_arrow_size = 0.3;
    options->axle_size = 1;
    options->wheel_size = 2;
    options->wheel_width = 3;
    options->border_type = 4;
    options->show_box_title = 5;
    options->show_box_arrow = 6;
    options->cursor_type = 8;
    // With neither map nor target, clone makes a new object. It comes back as a Root pointer, so
    // the cast also checks its class.
    Ptr<GLDrawOptions> fresh(dynamic_cast<GLDrawOptions*>(options->clone(nullptr, nullptr)));
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.get(), options.get());
    EXPECT_EQ(fresh->settingsText(""), options->settingsText(""));

    Ptr<GLDrawOptions> existing(new GLDrawOptions);
    CloneMap map;
    // A target of the same class is filled and returned instead of a new object. The cast to Root*
    // gives both sides of the comparison the same pointer type.
    EXPECT_EQ(options->clone(&map, existing.get()), static_cast<Root*>(existing.get()));
    EXPECT_EQ(existing->settingsText(""), options->settingsText(""));
    // The map leads from the source object to its copy.
    EXPECT_EQ(map.at(options.get()), static_cast<Root*>(existing.get()));

    Ptr<GLDrawColors> colours(new GLDrawColors);
    colours->veh_line = 0x01020304;
    Ptr<GLDrawOptions> other(new GLDrawOptions);
    const std::string before = other->settingsText("");
    // A target of another class is not used: clone makes a new GLDrawColors, and the options
    // passed in keep the text saved above.
    Ptr<GLDrawColors> copy(dynamic_cast<GLDrawColors*>(colours->clone(nullptr, other.get())));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->veh_line, 0x01020304u);
    EXPECT_EQ(other->settingsText(""), before);

    Ptr<GLDrawColors> target(new GLDrawColors);
    // The source still has the default 0 here, so the 5 must disappear. Cloning overwrites members
    // that were never changed in the source too.
    target->cursor = 5;
    CloneMap colourMap;
    EXPECT_EQ(colours->clone(&colourMap, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->cursor, 0u);
    EXPECT_EQ(target->veh_line, 0x01020304u);
    EXPECT_EQ(colourMap.size(), 1u);
}

TEST(DrawSettingsTest, AnAttributeNodeKeepsItsObjectAlive) {
    Ptr<StorageData> node;
    {
        Ptr<GLDrawColors> colours(new GLDrawColors);
        // The only other pointer to the colours ends with this block. The read after it works only
        // if the node holds a reference to the object it reads from.
        node = colours->findStorageData("crd_z");
    }
    uint32_t value = 0;
    EXPECT_TRUE(node->readULong(value));
    EXPECT_EQ(value, 0x0000FF00u);
}

TEST(DrawSettingsTest, ColourTextForms) {
    Ptr<GLDrawColors> colours(new GLDrawColors);
    // Eight digits are written even when the leading ones are zero, and letters are upper case.
    EXPECT_EQ(colours->ulongToText(0x0000FF00), "#0000FF00");
    EXPECT_EQ(colours->ulongToText(0xFFC8C8C8), "#FFC8C8C8");
    // The first character is skipped whatever it is, then at most eight hex digits are read up to
    // the first other character. So "88D8D8D8" loses its first 8 and gives 0x08D8D8D8, "abc" gives
    // 0xBC, and a text without digits gives 0.
    const std::vector<std::pair<std::string, uint32_t>> read = {{"#88D8D8D8", 0x88D8D8D8},
                                                                {"#88d8d8d8", 0x88D8D8D8},
                                                                {"#FF0000", 0x00FF0000},
                                                                {"xFFC8C8C8", 0xFFC8C8C8},
                                                                {"88D8D8D8", 0x08D8D8D8},
                                                                {"#FFC8C8C8AB", 0xFFC8C8C8},
                                                                {"#12G4", 0x12},
                                                                {"", 0},
                                                                {"#", 0},
                                                                {"#GG", 0},
                                                                {"abc", 0xBC}};
    for (const auto& [text, value] : read)
        EXPECT_EQ(colours->textToULong(text), value) << text;
    for (uint32_t value : {0u, 1u, 0x0000FF00u, 0x80000000u, 0xFFFFFFFFu, 0x12AB34CDu})
        EXPECT_EQ(colours->textToULong(colours->ulongToText(value)), value) << value;
}

TEST(DrawSettingsTest, PathsReachTheWorkingCopies) {
    Ptr<GLDraw> draw(new GLDraw);
    // A new drawing has no working copies. The path then leads nowhere, and the write must fail
    // instead of falling through to the defaults.
    EXPECT_FALSE(draw->setValue("option.cursor_type", "5"));
    EXPECT_EQ(draw->defaultOption->cursor_type, 1u);
    draw = drawingWithCopies();
    EXPECT_TRUE(draw->setValue("option.cursor_type", "5"));
    EXPECT_EQ(draw->option->cursor_type, 5u);
    EXPECT_EQ(draw->defaultOption->cursor_type, 1u);
    // Settings are separated by spaces. show_box_title takes the character '0', code 48, and not
    // the number 0; wheel_size drops the fraction of 12.7.
    draw->applySettings("color.veh_border=#88D8D8D8 option.show_box_title=0 option.wheel_size=12.7");
    EXPECT_EQ(draw->color->veh_border, 0x88D8D8D8u);
    EXPECT_EQ(draw->option->show_box_title, '0');
    EXPECT_EQ(draw->option->wheel_size, 12u);
    // Paths are case-sensitive, need the object's name in front, and may not go past a value or
    // stop at an object.
    for (const char* path : {"Option.cursor_type", "option.Cursor_type", "cursor_type",
                             "option.cursor_type.x", "color", "option"})
        EXPECT_FALSE(draw->setValue(path, "1")) << path;
    // The refused writes to "color" and "option" must not have cleared the objects either.
    EXPECT_TRUE(draw->color);
    EXPECT_TRUE(draw->option);
}

TEST(DrawSettingsTest, ColorAndOptionTakeObjectsOfTheirClass) {
    Ptr<GLDraw> draw(new GLDraw);
    EXPECT_FALSE(draw->getColor());
    Ptr<GLDrawColors> colours(new GLDrawColors);
    EXPECT_TRUE(draw->setColor(Ptr<Root>(colours)));
    // The drawing takes the object itself and not a copy, so later changes to colours show in the
    // drawing.
    EXPECT_EQ(draw->color.get(), colours.get());
    // An object of the wrong class is refused, and the one set before stays in place.
    EXPECT_FALSE(draw->setColor(Ptr<Root>(draw->defaultOption)));
    EXPECT_EQ(draw->color.get(), colours.get());
    EXPECT_FALSE(draw->setOption(Ptr<Root>(colours)));
    EXPECT_FALSE(draw->option);
    Ptr<StorageData> node = draw->findStorageData("option");
    // Setting through the node has the same effect as setOption. Afterwards option and
    // defaultOption are one object, so a write to one is seen in the other.
    EXPECT_TRUE(node->setRootRef(Ptr<Root>(draw->defaultOption)));
    EXPECT_EQ(draw->option.get(), draw->defaultOption.get());
    // Null is accepted, unlike an object of the wrong class, and clears the member.
    EXPECT_TRUE(draw->setColor(nullptr));
    EXPECT_FALSE(draw->color);
}

TEST(DrawSettingsTest, SettingsTextListsColoursThenOptions) {
    Ptr<GLDraw> draw = drawingWithCopies();
    // The two byte options are printed as raw characters. show_box_title is 0 by default, so the
    // text contains a NUL; it is added as a std::string of length 1 because a literal converted
    // from a char pointer would end there.
    EXPECT_EQ(draw->settingsText(""),
              " color.veh_bottom=#FFC8C8C8 color.veh_border=#FFD8D8D8 color.veh_line=#FFB45A5A"
              " color.veh_axle=#FF665544 color.itm_line=#FFA0A0A0 color.blk_line=#FF000000"
              " color.crd_x=#00FF0000 color.crd_y=#000000FF color.crd_z=#0000FF00 color.cursor=#00000000"
              " color.darrow=#00000000 option.shadow_range=0.8 option.veh_border=0.2"
              " option.dline_arrow_size=0.1 option.axle_size=50 option.wheel_size=400 option.wheel_width=200"
              " option.border_type=2 option.cursor_type=1 option.show_box_title=" +
                  std::string(1, '\0') + " option.show_box_arrow=\x01");
}
