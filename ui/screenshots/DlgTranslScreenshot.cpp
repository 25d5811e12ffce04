// The translation editor with an English and a Russian language, an element selected.
#include "ui/dlg_transl/TDlgTransl.h"
#include "ui/lang/LangMulti.h"
#include "ui/screenshots/Screenshots.h"

namespace {

// Texts in windows-1251, written from UTF-8 here for reading.
std::string cp1251(const char* utf8) {
    return LangMulti::toCp1251(utf8);
}

// Sets one element's texts, given in UTF-8. The section and the element are made at first use; a
// repeated id has these three fields replaced, while its help and amin stay.
void addEntry(LangText& language, const char* section, const char* id, const char* name, const char* desc,
              bool check) {
    TextElement& element = language.forms[section][id];
    element.name = cp1251(name);
    element.desc = cp1251(desc);
    element.check = check;
}

} // namespace

// Builds an English and a Russian language with matching ids, hands both to the editor and then
// opens the tree at one element.
QUOBEL_SCREENSHOT(DlgTransl) {
    // Static, since the returned window was built on it and lives on after this function.
    static LangMulti languages;
    languages.langs.clear();
    LangText en;
    en.folder = "en";
    en.name = "English";
    LangText ru;
    ru.folder = "ru";
    ru.name = cp1251("Русский");
    ru.charset = 204;
    addEntry(en, "MainForm", "actRun", "&Run", "Calculate the loading plan", true);
    addEntry(ru, "MainForm", "actRun", "&Расчёт", "Рассчитать план загрузки", true);
    addEntry(en, "MainForm", "btnOpen", "&Open", "Open a task file\nof any kind (*.kb?)", false);
    addEntry(ru, "MainForm", "btnOpen", "&Открыть", "Открыть файл задачи\nлюбого вида (*.kb?)", false);
    addEntry(en, "MainForm", "lblSolName", "Solution name", "The name of the next solution", false);
    addEntry(ru, "MainForm", "lblSolName", "Имя решения", "Имя следующего решения", false);
    // Only the Russian element gets a help text, while amin is set in both languages, each with
    // its %d.
    ru.forms["MainForm"]["btnOpen"].help = cp1251("Открывает задачу целиком или её часть.");
    ru.forms["MainForm"]["btnOpen"].amin = cp1251("Не меньше %d");
    en.forms["MainForm"]["btnOpen"].amin = "At least %d";
    addEntry(en, "FrameSol", "pageSolResume", "Resume", "The results in short", true);
    addEntry(ru, "FrameSol", "pageSolResume", "Итоги", "Кратко о результатах", true);
    en.tables["itm"]["Quantity"].name = "Quantity";
    ru.tables["itm"]["Quantity"].name = cp1251("Количество");
    // Has no Russian counterpart, so the two languages differ in what they hold.
    en.others["alert"]["can_close"].name = "Close the program?";
    // The list takes copies: a change made to en or ru below this line would not reach the editor.
    languages.langs = {en, ru};
    languages.current = 0;

    auto window = std::make_unique<TDlgTransl>(languages);
    window->show();
    // The tree must be filled by now, as its first top item is used without a check.
    QTreeWidgetItem* forms = window->treeLang->topLevelItem(0);
    forms->setExpanded(true);
    for (int i = 0; i < forms->childCount(); ++i) {
        QTreeWidgetItem* section = forms->child(i);
        // The section is looked up by its text, so its place among the others does not matter.
        if (section->text(0) != "MainForm")
            continue;
        section->setExpanded(true);
        // The second element, which is btnOpen both in the order of adding and by the alphabet. It
        // is the one with line breaks in its description and with help and amin filled.
        window->treeLang->setCurrentItem(section->child(1));
    }
    return window;
}
