#pragma once
// The author's clean-up commands on a whole page's objects: "Del Extra
// Controls" (objects too small to see or use, and check boxes without a
// group), "Text2TextBox" (the answer key's texts become answer boxes), and
// the deletion of a select box that the properties window asks for.
//
// The commands mark records with the delete mark (Lock -1) and leave drawing
// and saving to the page window, except DeleteSelectBox, which compacts,
// redraws and saves at once.
#include <QString>
#include <QVector>
#include <functional>

#include "viewer/pageobject.h"

namespace tamsel {

class PageEditingHost;

// The constant name of an object type as messages show it ("OTBox"); empty
// for 17, 19, 20 and codes without one.
QString GetObjectTypeConstName(int code);

// Yes/No question; true for Yes.
using AskYesNo = std::function<bool(const QString& text)>;

// Asks for every object at most 4 x 4 pixels, then for every check box
// without a group name, and marks the ones answered Yes. Returns the number marked.
int DelExtraControls(QVector<PageObject>& objects, const AskYesNo& ask);

// After one Yes: every Text of the answer key becomes a bold 12-point
// TextBox 18 pixels high. Returns the number changed.
int ConvertTextToTextbox(QVector<PageObject>& objects, const AskYesNo& ask);

// Marks the object at index deleted when the working copy carries the delete
// mark, then compacts the list, redraws and saves the page.
void DeleteSelectBox(PageEditingHost& host, int index, const PageObject& working);

}  // namespace tamsel
