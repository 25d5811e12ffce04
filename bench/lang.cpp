// The language texts as a user feels them, offscreen:
// (1) load plus save of a 5,000-entry text.xml, against a raw libxml2 parse and save of the same file in
// the same run; (2) apply plus collect on a form of 500 named controls; (3) the translation editor's tree
// from two languages of 5,000 elements, and a group toggle over three languages of 5,000 elements with
// the marks refreshed; (4) help for 100 sections of 50 entries and 260 images.
#include "bench/support/OffscreenBenchMain.h"
#include "ui/dlg_transl/TDlgTransl.h"
#include "ui/lang/LangMulti.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Labels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TImageList.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>

namespace {

// "Привет" and a longer text, in windows-1251.
const std::string cyr = "\xCF\xF0\xE8\xE2\xE5\xF2";

// A language of `sections` sections of `entries` entries, about half of them checked.
LangText language(const char* folder, int sections, int entries) {
    LangText l;
    l.folder = folder;
    l.name = cyr;
    for (int s = 0; s < sections; ++s) {
        TextContainer& section = l.forms["Form" + std::to_string(s)];
        section.name = "Form " + cyr + " " + std::to_string(s);
        section.header = "<p>" + cyr + "</p>";
        for (int e = 0; e < entries; ++e) {
            // Entry 6 gets help, image 6 and a check; entry 7 gets no help, image 0 and no check.
            // Of 50 entries, 17 have help and 25 are checked.
            TextElement& element = section["control" + std::to_string(e)];
            element.name = cyr + " " + std::to_string(e);
            element.desc = "The hint of control " + std::to_string(e) + "\n" + cyr;
            element.help = e % 3 == 0 ? "<b>Help</b> " + cyr : "";
            element.img = e % 7;
            element.check = e % 2 == 0;
        }
    }
    return l;
}

// The directory and its contents are removed when the object goes, so it has to outlive the code
// that uses its paths. The path method only joins names and creates nothing.
struct Folder {
    QTemporaryDir dir;
    std::string path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
};

void BM_LangLoadSave(benchmark::State& state) {
    Folder folder;
    std::filesystem::create_directories(folder.path("in"));
    std::filesystem::create_directories(folder.path("out"));
    language("ru", 100, 50).save(folder.path("in"));
    for (auto _ : state) {
        // A new text for each round, so load starts from an empty one; the output goes to another
        // directory and leaves the input as it was.
        LangText l;
        l.folder = "ru";
        l.load(folder.path("in"));
        l.save(folder.path("out"));
    }
}
BENCHMARK(BM_LangLoadSave)->Unit(benchmark::kMillisecond);

// The same file parsed and saved by libxml2 alone.
void BM_RawLibxml2LoadSave(benchmark::State& state) {
    Folder folder;
    std::filesystem::create_directories(folder.path("in"));
    language("ru", 100, 50).save(folder.path("in"));
    std::string in = folder.path("in/text.xml");
    std::string out = folder.path("raw.xml");
    for (auto _ : state) {
        xmlDoc* document = xmlReadFile(in.c_str(), "windows-1251", 0);
        xmlSaveFormatFileEnc(out.c_str(), document, "windows-1251", 1);
        // The parsed tree belongs to the caller; without this, each round would leave another
        // whole document in memory.
        xmlFreeDoc(document);
    }
}
BENCHMARK(BM_RawLibxml2LoadSave)->Unit(benchmark::kMillisecond);

void BM_ApplyCollectForm(benchmark::State& state) {
    TForm form;
    // This name is the key under which the collected section is looked up below; the two have to
    // stay equal, or the renaming loop would go over another section.
    form.setObjectName("MainForm");
    for (int i = 0; i < 500; ++i) {
        std::string name = "c" + std::to_string(i);
        TComponent* component = nullptr;
        switch (i % 5) {
        case 0:
            component = makeComponent<TLabel>(&form, name.c_str());
            break;
        case 1:
            component = makeComponent<TButton>(&form, name.c_str());
            break;
        case 2:
            component = makeComponent<TEdit>(&form, name.c_str());
            break;
        case 3:
            component = makeComponent<TCheckBox>(&form, name.c_str());
            break;
        default:
            component = makeComponent<TAction>(&form, name.c_str());
            break;
        }
        component->setCaption("Caption " + name);
        component->setHint("Hint " + name);
    }
    LangText l;
    l.collectFromForm(&form);
    for (auto& [id, element] : l.forms["MainForm"])
        element.name = cyr + id;
    for (auto _ : state)
        l.applyToForm(&form).collectFromForm(&form);
}
BENCHMARK(BM_ApplyCollectForm)->Unit(benchmark::kMillisecond);

void BM_EditorTree(benchmark::State& state) {
    LangMulti languages;
    languages.langs = {language("en", 100, 50), language("ru", 100, 50)};
    TDlgTransl editor(languages);
    for (auto _ : state)
        editor.FormShow();
}
BENCHMARK(BM_EditorTree)->Unit(benchmark::kMillisecond);

void BM_EditorGroupToggle(benchmark::State& state) {
    LangMulti languages;
    languages.langs = {language("en", 100, 50), language("ru", 100, 50), language("de", 100, 50)};
    TDlgTransl editor(languages);
    // The tree has to be filled first, since topLevelItem gives null for an empty tree. The item
    // is then used in all rounds, and the loop does not call FormShow again.
    editor.FormShow();
    QTreeWidgetItem* forms = editor.treeLang->topLevelItem(0);
    editor.treeLang->setCurrentItem(forms);
    bool mark = true;
    for (auto _ : state) {
        editor.markAllLanguages(forms, mark);
        // Alternating the mark makes each round reverse what the last one set; a fixed value would
        // leave nothing to change after the first round.
        mark = !mark;
    }
}
BENCHMARK(BM_EditorGroupToggle)->Unit(benchmark::kMillisecond);

void BM_GenerateHelp(benchmark::State& state) {
    Folder folder;
    // The templates lie in the language's own subdirectory, while generateHelp below is given the
    // parent directory and the language separately.
    std::string p = folder.path("help/ru");
    std::filesystem::create_directories(p);
    auto write = [](const std::string& file, const std::string& text) {
        // Binary mode writes the line ends of the templates as they stand; text mode on Windows
        // would put a second carriage return before each line feed.
        FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    };
    write(p + "/form.htm.templ",
          "<html><head><title><%name%></title></head>\r\n<body>\r\n<h1><%name%></h1>\r\n"
          "<%header%>\r\n<%body%>\r\n<%footer%>\r\n</body></html>\r\n");
    write(p + "/actions.htm.templ", "<%body%>\r\n");
    write(p + "/table.htm.templ", "<%body%>\r\n");
    write(p + "/Kubrix.hhp.templ", "[FILES]\r\n<%files%>\r\n");
    write(p + "/Content.hhc.templ", "<UL>\r\n<%forms%>\r\n<%tables%>\r\n</UL>\r\n");
    LangMulti languages;
    languages.langs = {language("ru", 100, 50)};
    TImageList images;
    for (int i = 0; i < 260; ++i) {
        QImage image(16, 16, QImage::Format_RGB32);
        // A colour component must lie in 0 to 255, so the red value wraps: image 256 looks like
        // image 0. The fill also sets the pixels, which a new QImage leaves uninitialised.
        image.fill(QColor(i % 256, 64, 128));
        images.Add(image);
    }
    // Only the address is handed over, so images has to live until the last round is over.
    languages.helpImages = &images;
    for (auto _ : state)
        languages.generateHelp(folder.path("help"), "ru");
}
BENCHMARK(BM_GenerateHelp)->Unit(benchmark::kMillisecond);

} // namespace

// Qt widgets need an application object before they are made, so the benchmarks start through this
// helper and not through the benchmark library's own main.
int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}
