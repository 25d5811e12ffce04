/*
 * Fills a grid from the registry's alert subkeys and writes edited rows back. FormShow empties the
 * grid through PrepareGrid, then adds one SAlertProp per subkey, so that grid row n belongs to
 * alerts[n - 1]; the editor and combo callbacks and ButtonOkClick rely on that offset. A chosen
 * answer goes into alerts at once, while ticks stay in the grid's check boxes until OK reads them.
 * Cancel only closes the form, and the next showing reads the registry again.
 */
#include "ui/alert_set_form/TAlertSetForm.h"

#include "ui/alert_form/AlertService.h"
#include "ui/platform/TRegistry.h"

#include <algorithm>

namespace {

const char* const alertsRoot = "\\Software\\kubrix-zent\\Alerts";

// An integer value of the open key; a missing or non-integer one reads as 0.
int readOrZero(const TRegistry& registry, const char* name) {
    // Catching the exception here lets one incomplete subkey be listed with zeros instead of
    // ending the listing of the others.
    try {
        return registry.ReadInteger(name);
    } catch (const ERegistryException&) {
        return 0;
    }
}

// Ties an answer code to the component name under which the language keeps the button's text, and
// to the caption used when that text is empty.
struct ButtonCaption {
    int answer;
    const char* button;
    const char* builtIn;
};

constexpr ButtonCaption buttonCaptions[] = {
    {answerOk, "ButtonOk", "OK"},
    {answerYes, "ButtonYes", "Yes"},
    {answerNo, "ButtonNo", "No"},
    {answerCancel, "ButtonCancel", "Cancel"},
};

} // namespace

TAlertSetForm::TAlertSetForm(LangMulti& languages, QWidget* parent) : TForm(parent), languages_(languages) {
    setDesign("AlertSetForm", "AlertSetForm", toolWindow, "Tahoma", 11);

    pagerSet = makeComponent<TAdvOfficePager>(this, "pagerSet");
    pagerSet->setGeometry(0, 0, 710, 256);
    pageAlerts = makeComponent<TAdvOfficePage>(pagerSet, "pageAlerts");
    pageAlerts->setCaption("Alert");
    pagerSet->AddSheet(pageAlerts);
    gridAlertSet = makeComponent<TAdvStringGrid>(pageAlerts, "gridAlertSet");
    gridAlertSet->setGeometry(3, 3, 702, 225);
    gridAlertSet->setColCount(4);
    gridAlertSet->setRowCount(2);
    gridAlertSet->setFixedRows(1);
    gridAlertSet->setFixedCols(1);
    const int widths[] = {64, 481, 76, 71};
    for (int col = 0; col < 4; ++col)
        gridAlertSet->setColWidths(col, widths[col]);
    gridAlertSet->OnGetEditorType = [this](int col, int row, TEditorType& editor) {
        gridAlertSetGetEditorType(col, row, editor);
    };
    gridAlertSet->OnComboChange = [this](int col, int row, int itemIndex, const std::string&) {
        gridAlertSetComboChange(col, row, itemIndex);
    };

    ButtonOk = makeComponent<TButton>(this, "ButtonOk");
    ButtonOk->setCaption("OK");
    ButtonOk->setHint("Store changed answers of alerts and close window");
    ButtonOk->setGeometry(16, 262, 75, 25);
    ButtonCancel = makeComponent<TButton>(this, "ButtonCancel");
    ButtonCancel->setCaption("Cancel");
    ButtonCancel->setHint("Close window without storing changes");
    ButtonCancel->setGeometry(606, 262, 75, 25);
    ButtonCancel->setAutoDefault(false);
    setFixedSize(709, 298);
    // The answers are written before the modal result is set, while the grid's ticks still stand
    // as the user left them.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        ButtonOkClick();
        setModalResult(1);
    });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { setModalResult(2); });

    // Comes last because the language is handed the whole form, which by now has its components
    // and their built-in captions.
    languages_.currentLanguage().applyToForm(this).collectFromForm(this);
}

TextContainer& TAlertSetForm::texts() {
    return languages_.currentLanguage().others["alert_set_form"];
}

std::string TAlertSetForm::shownText(const char* key, const char* builtIn) {
    const std::string& text = texts()[key].name;
    return text.empty() ? builtIn : text;
}

// The flags are compared as a whole, not bit by bit, so a value other than exactly these two sets
// offers OK alone.
std::vector<int> TAlertSetForm::answersOf(int flags) {
    switch (flags) {
    case alertYesNo:
        return {answerYes, answerNo};
    case alertYesNoCancel:
        return {answerYes, answerNo, answerCancel};
    default:
        return {answerOk};
    }
}

// The built-in caption is returned without being put into the map. A code that buttonCaptions does
// not list yields an empty string, and looking it up adds an empty entry for it.
std::string TAlertSetForm::answerCaption(int answer) {
    std::string& caption = answerCaptions[answer];
    if (caption.empty())
        for (const ButtonCaption& b : buttonCaptions)
            if (b.answer == answer)
                return b.builtIn;
    return caption;
}

// The cells are emptied while the old row count still stands, so that no text or check box of the
// previous showing is left when FormShow adds rows again. The texts come from the current language
// on each call, so a change of language shows at the next showing.
void TAlertSetForm::PrepareGrid() {
    alerts.clear();
    gridAlertSet->BeginUpdate();
    for (int row = 0; row < gridAlertSet->RowCount(); ++row)
        for (int col = 0; col < gridAlertSet->ColCount(); ++col) {
            gridAlertSet->RemoveCheckBox(col, row);
            gridAlertSet->setCells(col, row, "");
        }
    const char* headers[][2] = {
        {"nbr", "No."}, {"Message", "Message"}, {"not_show", "Not show"}, {"Default", "Default"}};
    for (int col = 0; col < 4; ++col)
        gridAlertSet->setCells(col, 0, shownText(headers[col][0], headers[col][1]));
    TextContainer& buttons = languages_.currentLanguage().forms["AlertFor"];
    for (const ButtonCaption& b : buttonCaptions)
        answerCaptions[b.answer] = buttons[b.button].name;
    pageAlerts->setCaption(shownText("CaptionAlert", "Alert"));
    gridAlertSet->setRowCount(2);
    gridAlertSet->EndUpdate();
}

// If the root key does not open, the grid keeps its header and one blank row, and alerts stays
// empty, so OK has nothing to write.
void TAlertSetForm::FormShow() {
    PrepareGrid();
    setCaption(shownText("Caption", "Alerts settings"));
    TRegistry registry;
    if (!registry.OpenKey(alertsRoot, true))
        return;
    std::vector<std::string> keys;
    registry.GetKeyNames(keys);
    registry.CloseKey();
    std::sort(keys.begin(), keys.end());

    // The grid keeps at least the header and one row: no keys give 2 rows, five keys give 6.
    TextContainer& messages = languages_.currentLanguage().others["alert"];
    gridAlertSet->BeginUpdate();
    gridAlertSet->setRowCount(std::max<int>(2, static_cast<int>(keys.size()) + 1));
    for (const std::string& key : keys) {
        // A subkey that does not open still takes an entry and a blank row, which keeps rows and
        // alerts in step.
        int row = static_cast<int>(alerts.size()) + 1;
        SAlertProp alert;
        alert.key = key;
        TRegistry subkey;
        if (subkey.OpenKey(std::string(alertsRoot) + "\\" + key, false)) {
            alert.opened = true;
            std::string message = messages[key].name;
            if (message.empty())
                message = subkey.ReadString("Msg");
            // The value "IsShow" is stored in the opposite sense to its name: nonzero means the
            // message is not shown, and ticks the box.
            gridAlertSet->setCells(1, row, message);
            alert.flags = readOrZero(subkey, "Flags");
            alert.storedDontShow = readOrZero(subkey, "IsShow") != 0;
            gridAlertSet->AddCheckBox(2, row, alert.storedDontShow);
            alert.storedAnswer = alert.answer = readOrZero(subkey, "Value");
            gridAlertSet->setCells(3, row, answerCaption(alert.answer));
            gridAlertSet->setCells(0, row, std::to_string(row));
            subkey.CloseKey();
        }
        alerts.push_back(alert);
    }
    gridAlertSet->EndUpdate();
}

// The header, the other columns and the blank row of an empty list keep the editor type they came
// with.
void TAlertSetForm::gridAlertSetGetEditorType(int col, int row, TEditorType& editor) {
    if (col != 3 || row < 1 || row > static_cast<int>(alerts.size()))
        return;
    // The list is refilled for the row being edited, since rows differ in their buttons. Each
    // caption is added with its code, which gridAlertSetComboChange gets back by the item's index.
    editor = edComboList;
    gridAlertSet->ClearComboString();
    for (int answer : answersOf(alerts[row - 1].flags))
        gridAlertSet->AddComboString(answerCaption(answer), answer);
}

void TAlertSetForm::gridAlertSetComboChange(int col, int row, int itemIndex) {
    if (col == 3 && row >= 1 && row <= static_cast<int>(alerts.size()))
        alerts[row - 1].answer = gridAlertSet->ComboData(itemIndex);
}

void TAlertSetForm::ButtonOkClick() {
    for (size_t i = 0; i < alerts.size(); ++i) {
        const SAlertProp& alert = alerts[i];
        int row = static_cast<int>(i) + 1;
        if (!alert.opened || !gridAlertSet->HasCheckBox(2, row))
            continue;
        // Compared with what FormShow read, so a box ticked and then unticked again causes no
        // write.
        bool dontShow = gridAlertSet->GetCheckBoxState(2, row);
        if (dontShow == alert.storedDontShow && alert.answer == alert.storedAnswer)
            continue;
        // A subkey that no longer opens is passed over, and the rows after it are still handled.
        TRegistry subkey;
        if (!subkey.OpenKey(std::string(alertsRoot) + "\\" + alert.key, false))
            continue;
        // The answer goes first: if writing it fails, the tick is not written either, and the loop
        // goes on with the next row.
        try {
            subkey.WriteInteger("Value", alert.answer);
            subkey.WriteInteger("IsShow", dontShow ? 1 : 0);
        } catch (const ERegistryException&) {
            // What was written stays.
        }
        subkey.CloseKey();
    }
}
