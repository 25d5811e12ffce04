#pragma once
// The per-class routines of the language walks: each puts an entry's texts onto one class of
// component (appliers) or takes the component's texts into the entry (collectors), and answers whether
// it took the component. The walks try them in the order of one table, the hint-only classes last.

#include "ui/lang/TextElement.h"

#include <QObject>

// Captions and hints of the eleven caption-and-hint classes; they refuse a component driven by an
// action, an unnamed one and a menu separator.
bool ApplyCaptionAndHint(const char* className, TextElement& element, QObject* component);
bool CollectCaptionAndHint(const char* className, TextElement& element, QObject* component);
// The caption bar of a TAdvPanel, the items of a TComboBox, the format of a TAdvProgressBar, the lines
// of a THTMLabel; these set the font's character set first.
bool ApplyAdvPanelTexts(TextElement& element, QObject* component);
bool CollectAdvPanelTexts(TextElement& element, QObject* component);
bool ApplyComboBoxTexts(TextElement& element, QObject* component);
bool CollectComboBoxTexts(TextElement& element, QObject* component);
bool ApplyProgressBarTexts(TextElement& element, QObject* component);
bool CollectProgressBarTexts(TextElement& element, QObject* component);
bool ApplyHtmlLabelTexts(TextElement& element, QObject* component);
bool CollectHtmlLabelTexts(TextElement& element, QObject* component);
// An action's caption and hint; collecting also takes its image index.
bool ApplyActionTexts(TextElement& element, QObject* component);
bool CollectActionTexts(TextElement& element, QObject* component);
// The hint alone, for the eleven hint-only classes.
bool ApplyHintText(const char* className, TextElement& element, QObject* component);
bool CollectHintText(const char* className, TextElement& element, QObject* component);

// The picture that a new entry of the class gets (-1 for a class whose entries keep theirs).
int32_t DefaultImageIndex(const char* className);

// The first routine of the table that takes the component; false when none does.
bool applyComponentTexts(TextElement& element, QObject* component);
bool collectComponentTexts(TextElement& element, QObject* component);
