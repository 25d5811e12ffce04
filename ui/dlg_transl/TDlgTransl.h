#pragma once
// The translation editor: the texts of two languages side by side under a tree of their keys, edited
// in place in the main window's language set, with check marks over all languages and the start of
// help generation.

#include "ui/lang/LangMulti.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TForm.h"
#include "ui/platform/Views.h"

class TDlgTransl : public TForm {
    Q_OBJECT
public:
    // The editor works on the live language set, which outlives it.
    explicit TDlgTransl(LangMulti& languages, QWidget* parent = nullptr);

    // Rebuilds the language boxes and the tree each time the window is shown.
    void FormShow() override;

    // Handlers. Every edit, panel check box and tree check box sets the set's `modified` mark.
    void treeLangChange();
    void treeLangCheckBoxClick(QTreeWidgetItem* node, bool newMark);
    // After a Yes: the node's mark on every element below it in every language, then the panels and
    // the marks again.
    void markAllLanguages(QTreeWidgetItem* node, bool newMark);
    void comboLangChange(TComboBox* combo);
    void editLangChange(QWidget* control);
    void chkLangClick(TCheckBox* box);
    void butOKClick();
    void butGenerateHelpClick();

    // The window's own steps in the language walks: the section's title is "-".
    void ApplyTexts(TextContainer& section);
    void CollectTexts(TextContainer& section);

    // The keys of a node: its level (0 group, 1 container, 2 element) and its own and ancestors' keys.
    struct NodeKeys {
        int level = -1;
        std::string group, container, element;
    };
    static NodeKeys keysOf(const QTreeWidgetItem* node);

    void BuildTree(const LangText& left, const LangText& right);
    void AddContainerNodes(QTreeWidgetItem* parent, const TextSection& right, const TextSection& left);
    void AddElementNodes(QTreeWidgetItem* parent, const TextContainer& right, const TextContainer& left);
    // Side 0 is the left, 1 the right.
    void FillPanel(QTreeWidgetItem* node, int side);
    TextContainer* PanelContainer(QTreeWidgetItem* node, int side);
    TextElement* PanelElement(QTreeWidgetItem* node, int side);
    void RefreshCheckMarks(QTreeWidgetItem* node, bool up, bool down);

    // The marks over all languages; a language that lacks the group, container or element fails.
    static bool IsSectionChecked(const LangMulti& languages, const std::string& group);
    static bool IsContainerChecked(const LangMulti& languages, const std::string& group,
                                   const std::string& container);
    static bool IsElementChecked(const LangMulti& languages, const std::string& group,
                                 const std::string& container, const std::string& element);
    // The entry of the first language of that folder, inserted empty when missing; null for an unknown
    // language or group.
    static TextContainer* FindOrAddContainer(LangMulti& languages, const std::string& lang,
                                             const std::string& group, const std::string& container);
    static TextElement* FindOrAddElement(LangMulti& languages, const std::string& lang,
                                         const std::string& group, const std::string& container,
                                         const std::string& element);

    THTMLTreeview* treeLang;
    TPanel* pnlLangL;
    TPanel* pnlLangR;
    TComboBox* comboLangL;
    TComboBox* comboLangR;
    TEdit* editLangNameL;
    TEdit* editLangNameR;
    TMemo* memoLangDescL;
    TMemo* memoLangDescR;
    TMemo* memoLangHelpL;
    TMemo* memoLangHelpR;
    TEdit* editLangAMinL;
    TEdit* editLangAMinR;
    TEdit* editLangAMaxL;
    TEdit* editLangAMaxR;
    TCheckBox* chkLangL;
    TCheckBox* chkLangR;
    TPanel* pnlGenerateHelp;
    TEdit* editGeneratePath;
    TButton* butGenerateHelp;
    TButton* butOK;

private:
    struct Side {
        TPanel* panel;
        TComboBox* combo;
        TEdit* name;
        TMemo* desc;
        TMemo* help;
        TEdit* amin;
        TEdit* amax;
        TCheckBox* check;
    };

    Side makeSide(const char* suffix);
    void setMark(QTreeWidgetItem* node, bool mark);
    bool nodeMark(const QTreeWidgetItem* node) const;
    // The side of a field control, or -1.
    int sideOf(const QWidget* control) const;
    std::string sideLanguage(int side) const;
    void treeItemChanged(QTreeWidgetItem* item, int column);

    LangMulti& languages_;
    Side sides_[2];
    // Marks and captions being set by the editor itself, not by the user.
    int settingTree_ = 0;
};
