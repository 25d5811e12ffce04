/*
 * Edits the texts of a live language set in place, two languages at a time, under a tree of group,
 * container and element nodes. Selecting a node or switching a language box ends in FillPanel,
 * which shows the entry with control signals blocked; typing comes back through editLangChange,
 * which finds the same entry again by node keys and side and writes into it. Check marks are
 * derived from the set, so handlers change the data first and call RefreshCheckMarks afterwards.
 * The settingTree_ counter separates the editor's own tree changes from user clicks, and FormShow
 * must fill the boxes and the tree before anything can be selected.
 */
#include "ui/dlg_transl/TDlgTransl.h"

#include "ui/alert_form/UnheldTextAlert.h"
#include "ui/lang/ClassSteps.h"
#include "ui/platform/Cp1251Validator.h"
#include "ui/platform/QtText.h"

#include <QFile>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Stands in for the side that lacks a container, so that AddElementNodes can take references on
// both sides without a null case. It must stay empty, or its entries would appear as nodes.
const TextContainer noContainer;

// The key is kept twice: decoded as the visible caption, and as raw bytes under UserRole. Lookups
// go through the bytes (see nodeKey), so they don't depend on converting the caption back. The
// node belongs to no tree yet, so setting its mark here raises no itemChanged.
QTreeWidgetItem* newNode(const std::string& key, bool mark) {
    auto* node = new QTreeWidgetItem(QStringList(toQString(key)));
    node->setData(0, Qt::UserRole, QByteArray(key.data(), static_cast<qsizetype>(key.size())));
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
    node->setCheckState(0, mark ? Qt::Checked : Qt::Unchecked);
    return node;
}

std::string nodeKey(const QTreeWidgetItem* node) {
    QByteArray key = node->data(0, Qt::UserRole).toByteArray();
    return std::string(key.constData(), static_cast<size_t>(key.size()));
}

// A container without elements counts as checked, since nothing in it fails the test.
bool allChecked(const TextContainer& container) {
    for (const auto& [id, element] : container)
        if (!element.check)
            return false;
    return true;
}

// Shows a field's value without raising the control's change event; true when the shown value changed.
template <class Control, class Value, class Set>
bool showValue(Control* control, const Value& shown, const Value& value, Set set) {
    // An equal value is left alone: this keeps the cursor and undo history, which setText and
    // setPlainText reset, and lets FillPanel tell whether the display really changed.
    if (shown == value)
        return false;
    // The blocker lasts until the return, so it covers the set call. Without it, showing a node
    // would run editLangChange or chkLangClick as if the user had made the change.
    QSignalBlocker quiet(control);
    set(value);
    return true;
}

bool showText(QLineEdit* edit, const std::string& value) {
    return showValue(edit, edit->text(), toQString(value), [edit](const QString& t) { edit->setText(t); });
}

bool showText(QPlainTextEdit* memo, const std::string& value) {
    return showValue(memo, memo->toPlainText(), toQString(value),
                     [memo](const QString& t) { memo->setPlainText(t); });
}

bool showCheck(QCheckBox* box, bool value) {
    return showValue(box, box->isChecked(), value, [box](bool b) { box->setChecked(b); });
}

} // namespace

TDlgTransl::TDlgTransl(LangMulti& languages, QWidget* parent) : TForm(parent), languages_(languages) {
    // A function-local static, so the steps are registered once per process however many editors
    // are constructed. It stands ahead of the applyToForm call at the end of this constructor.
    static const bool stepsRegistered =
        registerClassSteps<TDlgTransl>("TDlgTransl", &TDlgTransl::ApplyTexts, &TDlgTransl::CollectTexts);
    (void)stepsRegistered;

    setName("DlgTransl");
    setCaption("Text Constans Editor");
    // CustomizeWindowHint drops the default title bar buttons, leaving those named here: the title
    // and the close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    treeLang = makeComponent<THTMLTreeview>(this, "treeLang");
    sides_[0] = makeSide("L");
    sides_[1] = makeSide("R");
    // The L and R members point to the same widgets as sides_. Code that treats both sides alike
    // goes through sides_, while comboLangChange and ApplyTexts use the separate names; a field
    // added to Side needs its pair set here if it's to have such names.
    pnlLangL = sides_[0].panel;
    pnlLangR = sides_[1].panel;
    comboLangL = sides_[0].combo;
    comboLangR = sides_[1].combo;
    editLangNameL = sides_[0].name;
    editLangNameR = sides_[1].name;
    memoLangDescL = sides_[0].desc;
    memoLangDescR = sides_[1].desc;
    memoLangHelpL = sides_[0].help;
    memoLangHelpR = sides_[1].help;
    editLangAMinL = sides_[0].amin;
    editLangAMinR = sides_[1].amin;
    editLangAMaxL = sides_[0].amax;
    editLangAMaxR = sides_[1].amax;
    chkLangL = sides_[0].check;
    chkLangR = sides_[1].check;

    pnlGenerateHelp = makeComponent<TPanel>(this, "pnlGenerateHelp");
    editGeneratePath = makeComponent<TEdit>(pnlGenerateHelp, "editGeneratePath");
    editGeneratePath->setText("../../help");
    butGenerateHelp = makeComponent<TButton>(pnlGenerateHelp, "butGenerateHelp");
    butGenerateHelp->setCaption("Generate Help");
    butGenerateHelp->setHint("Generate help pages of all languages into folder given beside");
    butGenerateHelp->setFixedWidth(170);
    // An auto-default button takes over the Enter key while it has the focus; switching this off
    // leaves Enter in the dialog to butOK, the default button.
    butGenerateHelp->setAutoDefault(false);
    auto* helpLayout = new QHBoxLayout(pnlGenerateHelp);
    helpLayout->setContentsMargins(2, 2, 2, 2);
    helpLayout->addWidget(editGeneratePath, 1);
    helpLayout->addWidget(butGenerateHelp);

    butOK = makeComponent<TButton>(this, "butOK");
    butOK->setCaption("OK");
    butOK->setHint("Close editor of texts");
    QFont bold = butOK->font();
    bold.setBold(true);
    butOK->setFont(bold);
    butOK->setDefault(true);

    auto* sidesLayout = new QHBoxLayout;
    sidesLayout->setSpacing(2);
    sidesLayout->addWidget(treeLang, 1);
    sidesLayout->addWidget(pnlLangL);
    sidesLayout->addWidget(pnlLangR);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(sidesLayout, 1);
    layout->addWidget(pnlGenerateHelp);
    layout->addWidget(butOK);
    resize(731, 466);

    connect(treeLang, &QTreeWidget::currentItemChanged, this, [this] { treeLangChange(); });
    connect(treeLang, &QTreeWidget::itemChanged, this, &TDlgTransl::treeItemChanged);
    // These signals don't say which control sent them, so each lambda carries its control, from
    // which sideOf later finds the side. The pointer is captured by value because the loop
    // variables are gone by the time a signal arrives.
    for (Side& side : sides_) {
        TComboBox* combo = side.combo;
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { comboLangChange(combo); });
        for (TEdit* edit : {side.name, side.amin, side.amax})
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { editLangChange(edit); });
        for (TMemo* memo : {side.desc, side.help})
            connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { editLangChange(memo); });
        TCheckBox* box = side.check;
        connect(box, &QCheckBox::toggled, this, [this, box] { chkLangClick(box); });
    }
    connect(butOK, &QPushButton::clicked, this, [this] { butOKClick(); });
    connect(butGenerateHelp, &QPushButton::clicked, this, [this] { butGenerateHelpClick(); });

    // currentLanguage is asked for only when the set has a language. By this point all the
    // components exist and carry their names.
    if (!languages_.langs.empty())
        languages_.currentLanguage().applyToForm(this).collectFromForm(this);
}

// Builds one language column. The suffix completes the component names: "L" turns the stem
// "editLangName" into "editLangNameL". The returned struct holds plain pointers, so copying it
// into sides_ copies no widget.
TDlgTransl::Side TDlgTransl::makeSide(const char* suffix) {
    auto name = [suffix](const char* stem) { return std::string(stem) + suffix; };
    Side side;
    side.panel = makeComponent<TPanel>(this, name("pnlLang").c_str());
    side.panel->setFixedWidth(264);
    // Hidden until treeLangChange meets a container or element node; a group has no texts of its
    // own to show.
    side.panel->hide();
    side.combo = makeComponent<TComboBox>(side.panel, name("comboLang").c_str());
    side.name = makeComponent<TEdit>(side.panel, name("editLangName").c_str());
    side.name->setHint("Name of object");
    side.desc = makeComponent<TMemo>(side.panel, name("memoLangDesc").c_str());
    side.desc->setHint("Description (hint) of object");
    side.desc->setFixedHeight(168);
    side.help = makeComponent<TMemo>(side.panel, name("memoLangHelp").c_str());
    side.help->setHint("Help about object");
    for (TMemo* memo : {side.desc, side.help}) {
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    side.amin = makeComponent<TEdit>(side.panel, name("editLangAMin").c_str());
    side.amin->setHint("Alert about minimum value");
    side.amax = makeComponent<TEdit>(side.panel, name("editLangAMax").c_str());
    side.amax->setHint("Alert about maximum value.");
    // A language's texts are windows-1251: what that code page lacks is refused with a note naming the
    // field by its hint, the keys staying in the field.
    for (TEdit* edit : {side.name, side.amin, side.amax}) {
        auto* validator = new Cp1251Validator(edit);
        // Captures the field itself and not `side`, which is a local that ends with makeSide. The
        // hint is read when a text is refused, so the note uses whatever hint the field has at
        // that moment.
        validator->OnRefused = [edit](const QString& text) { NoteUnheldText(edit, text, edit->Hint()); };
        edit->setValidator(validator);
    }
    for (TMemo* memo : {side.desc, side.help})
        memo->OnRefusedText = [memo](const QString& text) { NoteUnheldText(memo, text, memo->Hint()); };
    side.check = makeComponent<TCheckBox>(side.panel, name("chkLang").c_str());
    side.check->setCaption("This text constants are checked.");
    side.check->setHint("Mark texts of this object as checked in this language");
    auto* layout = new QVBoxLayout(side.panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(side.combo);
    layout->addWidget(side.name);
    layout->addWidget(side.desc);
    layout->addWidget(side.help, 1);
    layout->addWidget(side.amin);
    layout->addWidget(side.amax);
    layout->addWidget(side.check);
    return side;
}

void TDlgTransl::FormShow() {
    {
        // Clearing also leaves the tree without a current item, so FillPanel has nothing to show
        // while the boxes below are refilled.
        ++settingTree_;
        treeLang->clear();
        --settingTree_;
    }
    for (Side& side : sides_) {
        // Adding the first item to an empty combo box makes it current, which would otherwise run
        // comboLangChange in the middle of the rebuild.
        QSignalBlocker quiet(side.combo);
        side.combo->clear();
        for (const LangText& language : languages_.langs)
            side.combo->addItem(toQString(language.folder));
        side.panel->hide();
    }
    // The code below indexes langs[0], so an empty set must leave here, with the tree empty and
    // both panels hidden.
    if (languages_.langs.empty()) {
        setModalResult(2);
        return;
    }
    const LangText& left = languages_.langs[0];
    // With a single language both sides show the same one. With three, the first two are shown and
    // the third can be picked in either box.
    const LangText& right = languages_.langs.size() > 1 ? languages_.langs[1] : languages_.langs[0];
    const LangText* shown[2] = {&left, &right};
    for (int i = 0; i < 2; ++i) {
        QSignalBlocker quiet(sides_[i].combo);
        sides_[i].combo->setCurrentIndex(
            sides_[i].combo->findText(toQString(shown[i]->folder), Qt::MatchExactly));
    }
    // BuildTree appends and doesn't clear, so it relies on the tree having been emptied above.
    BuildTree(left, right);
}

void TDlgTransl::BuildTree(const LangText& left, const LangText& right) {
    QList<QTreeWidgetItem*> groups;
    // Both lookups are dereferenced, so each name in langGroupNames must be one that groupByName
    // resolves. The group's mark covers all languages, while the nodes below start with marks
    // taken from the two languages passed in; RefreshCheckMarks later computes any node's mark
    // over all of them.
    for (const char* group : langGroupNames) {
        QTreeWidgetItem* node = newNode(group, IsSectionChecked(languages_, group));
        AddContainerNodes(node, *right.groupByName(group), *left.groupByName(group));
        groups.append(node);
    }
    // The finished subtrees are attached in one step, under the counter so that treeItemChanged
    // ignores whatever the tree reports meanwhile.
    ++settingTree_;
    treeLang->addTopLevelItems(groups);
    --settingTree_;
}

// Merges the two key sets: first the containers on the right, then those found only on the left.
// With A and C on the right and B and C on the left, the nodes are A, C, B; A and B start
// unchecked because one side lacks them, and C is checked if all its elements are checked on both
// sides.
void TDlgTransl::AddContainerNodes(QTreeWidgetItem* parent, const TextSection& right,
                                   const TextSection& left) {
    QList<QTreeWidgetItem*> children;
    for (const auto& [key, container] : right) {
        auto counterpart = left.find(key);
        bool inLeft = counterpart != left.end();
        const TextContainer& other = inLeft ? counterpart->second : noContainer;
        QTreeWidgetItem* node = newNode(key, inLeft && allChecked(container) && allChecked(other));
        AddElementNodes(node, container, other);
        children.append(node);
    }
    for (const auto& [key, container] : left) {
        if (right.find(key) != right.end())
            continue;
        QTreeWidgetItem* node = newNode(key, false);
        AddElementNodes(node, noContainer, container);
        children.append(node);
    }
    parent->addChildren(children);
}

// The same merge one level down. An element starts checked only when both sides have it and both
// have it checked.
void TDlgTransl::AddElementNodes(QTreeWidgetItem* parent, const TextContainer& right,
                                 const TextContainer& left) {
    QList<QTreeWidgetItem*> children;
    for (const auto& [key, element] : right) {
        auto counterpart = left.find(key);
        bool inLeft = counterpart != left.end();
        children.append(newNode(key, inLeft && element.check && counterpart->second.check));
    }
    for (const auto& [key, element] : left)
        if (right.find(key) == right.end())
            children.append(newNode(key, false));
    parent->addChildren(children);
}

// Walks up to the root, putting each key in front, so the path reads from the group down. An
// element e in container c of group g gives {g, c, e} and level 2; a null node gives an empty
// path, level -1 and empty keys.
TDlgTransl::NodeKeys TDlgTransl::keysOf(const QTreeWidgetItem* node) {
    NodeKeys keys;
    std::vector<std::string> path;
    for (const QTreeWidgetItem* n = node; n; n = n->parent())
        path.insert(path.begin(), nodeKey(n));
    // The size is cast before the subtraction, so an empty path gives -1 and not a wrapped
    // unsigned value.
    keys.level = static_cast<int>(path.size()) - 1;
    if (path.size() > 0)
        keys.group = path[0];
    if (path.size() > 1)
        keys.container = path[1];
    if (path.size() > 2)
        keys.element = path[2];
    return keys;
}

// Turns the caption back into the folder name that FormShow put into the box; this is the string
// findLanguage is given.
std::string TDlgTransl::sideLanguage(int side) const {
    return fromQString(sides_[side].combo->currentText());
}

int TDlgTransl::sideOf(const QWidget* control) const {
    for (int i = 0; i < 2; ++i) {
        const Side& s = sides_[i];
        const QWidget* fields[] = {s.combo, s.name, s.desc, s.help, s.amin, s.amax, s.check};
        for (const QWidget* field : fields)
            if (field == control)
                return i;
    }
    return -1;
}

// Accepts container and element nodes alike, giving the enclosing container for an element. The
// lookup inserts what is missing, so merely showing a node creates an empty entry in a language
// that lacks it.
TextContainer* TDlgTransl::PanelContainer(QTreeWidgetItem* node, int side) {
    NodeKeys keys = keysOf(node);
    if (!node || keys.level < 1)
        return nullptr;
    return FindOrAddContainer(languages_, sideLanguage(side), keys.group, keys.container);
}

TextElement* TDlgTransl::PanelElement(QTreeWidgetItem* node, int side) {
    NodeKeys keys = keysOf(node);
    if (!node || keys.level != 2)
        return nullptr;
    return FindOrAddElement(languages_, sideLanguage(side), keys.group, keys.container, keys.element);
}

// Runs with no current item too, as after the tree is cleared, and then leaves the panels as they
// are.
void TDlgTransl::treeLangChange() {
    QTreeWidgetItem* node = treeLang->currentItem();
    if (!node)
        return;
    int level = keysOf(node).level;
    for (Side& side : sides_)
        side.panel->setVisible(level != 0);
    if (level == 0)
        return;
    // The description and help memos stay visible at both levels because a container uses them for
    // its header and footer. The other fields have a meaning for elements only.
    for (Side& side : sides_)
        for (QWidget* field : {static_cast<QWidget*>(side.name), static_cast<QWidget*>(side.amin),
                               static_cast<QWidget*>(side.amax), static_cast<QWidget*>(side.check)})
            field->setVisible(level == 2);
    FillPanel(node, 0);
    FillPanel(node, 1);
}

// Shows the node's entry in one side's fields. A group node matches neither branch and changes
// nothing.
void TDlgTransl::FillPanel(QTreeWidgetItem* node, int side) {
    if (!node)
        return;
    Side& s = sides_[side];
    bool changed = false;
    bool checkChanged = false;
    int level = keysOf(node).level;
    if (level == 1) {
        TextContainer* container = PanelContainer(node, side);
        if (!container)
            return;
        changed |= showText(s.desc, container->header);
        changed |= showText(s.help, container->footer);
    } else if (level == 2) {
        TextElement* element = PanelElement(node, side);
        if (!element)
            return;
        // The |= matters: a short-circuiting || would stop calling showText after the first field
        // that changed and leave the rest showing the previous node.
        changed |= showText(s.name, element->name);
        changed |= showText(s.desc, element->desc);
        changed |= showText(s.help, element->help);
        changed |= showText(s.amin, element->amin);
        changed |= showText(s.amax, element->amax);
        checkChanged = showCheck(s.check, element->check);
    }
    // A changed display sets the mark as well, so moving to a node with different texts is enough
    // to set it.
    if (changed || checkChanged)
        languages_.modified = true;
    if (checkChanged)
        RefreshCheckMarks(treeLang->currentItem(), true, false);
}

// Refills the side whose box changed; the other keeps its language and texts.
void TDlgTransl::comboLangChange(TComboBox* combo) {
    FillPanel(treeLang->currentItem(), combo == comboLangL ? 0 : 1);
}

// Runs on each change of a text, usually a keystroke. FillPanel's own changes don't arrive here,
// because showValue blocks them.
void TDlgTransl::editLangChange(QWidget* control) {
    languages_.modified = true;
    QTreeWidgetItem* node = treeLang->currentItem();
    int side = sideOf(control);
    if (!node || side < 0)
        return;
    const Side& s = sides_[side];
    // Tells a memo from a line edit at run time. The static_cast holds because the constructor
    // connects this handler to TEdit and TMemo fields alone; another kind of control would need
    // its own case.
    auto text = [control] {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            return fromQString(memo->toPlainText());
        return fromQString(static_cast<QLineEdit*>(control)->text());
    };
    int level = keysOf(node).level;
    if (level == 1) {
        TextContainer* container = PanelContainer(node, side);
        if (!container)
            return;
        if (control == s.desc)
            container->header = text();
        else if (control == s.help)
            container->footer = text();
    } else if (level == 2) {
        TextElement* element = PanelElement(node, side);
        if (!element)
            return;
        // The two arrays are matched by index, so they must keep the same order and length, and
        // the loop bound must follow them.
        std::string* fields[] = {&element->name, &element->desc, &element->help, &element->amin,
                                 &element->amax};
        const QWidget* controls[] = {s.name, s.desc, s.help, s.amin, s.amax};
        for (int i = 0; i < 5; ++i)
            if (controls[i] == control)
                *fields[i] = text();
    }
}

void TDlgTransl::chkLangClick(TCheckBox* box) {
    languages_.modified = true;
    QTreeWidgetItem* node = treeLang->currentItem();
    int side = sideOf(box);
    if (!node || side < 0)
        return;
    // The element is updated before the refresh, since the marks are recomputed from the language
    // set. Checking one side marks the node only if every other language has the element checked
    // too.
    if (TextElement* element = PanelElement(node, side))
        element->check = box->isChecked();
    RefreshCheckMarks(node, true, false);
}

void TDlgTransl::treeItemChanged(QTreeWidgetItem* item, int column) {
    if (settingTree_ || column != 0)
        return;
    // Read before the selection moves: selecting the item fills the panels, which may refresh this
    // item's own mark from the texts and so overwrite what the user clicked. The item has to
    // become current because markAllLanguages refreshes from the current item.
    bool newMark = item->checkState(0) == Qt::Checked;
    if (treeLang->currentItem() != item)
        treeLang->setCurrentItem(item);
    treeLangCheckBoxClick(item, newMark);
}

void TDlgTransl::treeLangCheckBoxClick(QTreeWidgetItem* node, bool newMark) {
    languages_.modified = true;
    if (!node)
        return;
    QMessageBox::StandardButton answer =
        QMessageBox::question(this, QStringLiteral("Are you sure?"),
                              QStringLiteral("Do you want check/unckeck all subelements for all languages?"),
                              QMessageBox::Yes | QMessageBox::No);
    // The tree already shows the new mark when the question appears, so a No has to put the old
    // one back. setMark does that under the counter, which keeps it from raising this question
    // again.
    if (answer != QMessageBox::Yes) {
        setMark(node, !newMark);
        return;
    }
    markAllLanguages(node, newMark);
}

// Covers every language in the set, not just the two shown. Below group level, operator[] creates
// what a language lacks: an empty container passes IsContainerChecked, and a created element
// receives the mark, so a missing entry doesn't keep the node unchecked.
void TDlgTransl::markAllLanguages(QTreeWidgetItem* node, bool newMark) {
    NodeKeys keys = keysOf(node);
    for (LangText& language : languages_.langs) {
        TextSection* group = language.groupByName(keys.group);
        if (!group)
            continue;
        if (keys.level == 0) {
            for (auto& [id, container] : *group)
                for (auto& [key, element] : container)
                    element.check = newMark;
        } else if (keys.level == 1) {
            for (auto& [key, element] : (*group)[keys.container])
                element.check = newMark;
        } else {
            (*group)[keys.container][keys.element].check = newMark;
        }
    }
    // The panels are filled after the data has changed, then the marks are recomputed in both
    // directions: upwards because ancestors depend on this node, downwards because its descendants
    // were just marked.
    QTreeWidgetItem* selected = treeLang->currentItem();
    FillPanel(selected, 0);
    FillPanel(selected, 1);
    RefreshCheckMarks(selected, true, true);
}

bool TDlgTransl::nodeMark(const QTreeWidgetItem* node) const {
    NodeKeys keys = keysOf(node);
    switch (keys.level) {
    case 0:
        return IsSectionChecked(languages_, keys.group);
    case 1:
        return IsContainerChecked(languages_, keys.group, keys.container);
    default:
        return IsElementChecked(languages_, keys.group, keys.container, keys.element);
    }
}

// Every mark the editor itself changes on an attached node goes through here. The counter is
// raised around the change so that treeItemChanged doesn't take it for a click.
void TDlgTransl::setMark(QTreeWidgetItem* node, bool mark) {
    Qt::CheckState state = mark ? Qt::Checked : Qt::Unchecked;
    if (node->checkState(0) == state)
        return;
    ++settingTree_;
    node->setCheckState(0, state);
    --settingTree_;
}

// Ancestors are visited with up alone and children with down alone, so siblings are left out and
// the recursion can't turn back. Starting at an element with up set, it recomputes the element,
// its container and its group, then ends at the null parent of the top-level node.
void TDlgTransl::RefreshCheckMarks(QTreeWidgetItem* node, bool up, bool down) {
    if (!node)
        return;
    setMark(node, nodeMark(node));
    if (up)
        RefreshCheckMarks(node->parent(), true, false);
    if (down)
        for (int i = 0; i < node->childCount(); ++i)
            RefreshCheckMarks(node->child(i), false, true);
}

void TDlgTransl::butOKClick() {
    setModalResult(1);
}

void TDlgTransl::butGenerateHelpClick() {
    // A folder's name is the file system's bytes, not text in windows-1251.
    languages_.generateHelp(QFile::encodeName(editGeneratePath->text()).toStdString(), std::string());
}

void TDlgTransl::ApplyTexts(TextContainer& section) {
    section.name = "-";
    // Only the font charset is set here, for the listed controls; the tree and panels aren't among
    // them. A new control that should follow the language's charset must be added to this list.
    TComponent* controls[] = {comboLangL,      editLangNameL, memoLangHelpL, editLangAMaxL, editLangAMinL,
                              chkLangL,        memoLangDescL, comboLangR,    editLangNameR, memoLangHelpR,
                              editLangAMaxR,   editLangAMinR, chkLangR,      memoLangDescR, editGeneratePath,
                              butGenerateHelp, butOK};
    for (TComponent* control : controls)
        control->fontCharset = section.charset;
}

void TDlgTransl::CollectTexts(TextContainer& section) {
    section.name = "-";
}

// True for an empty language set and for groups without containers, as nothing fails. One
// unchecked element in any language makes the whole group unchecked.
bool TDlgTransl::IsSectionChecked(const LangMulti& languages, const std::string& group) {
    for (const LangText& language : languages.langs) {
        const TextSection* section = language.groupByName(group);
        if (!section)
            return false;
        for (const auto& [id, container] : *section)
            if (!allChecked(container))
                return false;
    }
    return true;
}

bool TDlgTransl::IsContainerChecked(const LangMulti& languages, const std::string& group,
                                    const std::string& container) {
    for (const LangText& language : languages.langs) {
        const TextSection* section = language.groupByName(group);
        if (!section)
            return false;
        // Uses find where the FindOrAdd functions use operator[]: a test must not create the entry
        // it is looking for, and a missing container counts as unchecked, unlike an empty one.
        auto found = section->find(container);
        if (found == section->end() || !allChecked(found->second))
            return false;
    }
    return true;
}

// Three languages with the element checked in two of them give false, as does one that lacks the
// element.
bool TDlgTransl::IsElementChecked(const LangMulti& languages, const std::string& group,
                                  const std::string& container, const std::string& element) {
    for (const LangText& language : languages.langs) {
        const TextSection* section = language.groupByName(group);
        if (!section)
            return false;
        auto found = section->find(container);
        if (found == section->end())
            return false;
        auto entry = found->second.find(element);
        if (entry == found->second.end() || !entry->second.check)
            return false;
    }
    return true;
}

// The pointer leads into the live set, so writing through it edits the language directly. An
// unknown language or group is not created; only the container is.
TextContainer* TDlgTransl::FindOrAddContainer(LangMulti& languages, const std::string& lang,
                                              const std::string& group, const std::string& container) {
    LangText* language = languages.findLanguage(lang);
    TextSection* section = language ? language->groupByName(group) : nullptr;
    return section ? &(*section)[container] : nullptr;
}

// Adds the container on the way when that is missing too, so one call can insert two levels.
TextElement* TDlgTransl::FindOrAddElement(LangMulti& languages, const std::string& lang,
                                          const std::string& group, const std::string& container,
                                          const std::string& element) {
    TextContainer* found = FindOrAddContainer(languages, lang, group, container);
    return found ? &(*found)[element] : nullptr;
}
