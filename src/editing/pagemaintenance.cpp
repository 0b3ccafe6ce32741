/*
 * Edits the page's object records in place, asking through the callback before two of the commands
 * change anything. Deletion inside DelExtraControls is just a mark in Lock, so the vector keeps
 * its size while the loop runs. DeleteSelectBox instead edits a copy of the host's list, which has
 * to go back to the host before the save.
 */
#include "editing/pagemaintenance.h"

#include <cstdlib>

#include "viewer/pageobject.h"
#include "viewer/pageeditinghost.h"

namespace tamsel {

namespace {

constexpr struct {
    int code;
    const char* name;
} kTypeConstNames[] = {
    {OTSound, "OTSound"},
    {OTMovie, "OTMovie"},
    {OTText, "OTText"},
    {OTMemo, "OTMemo"},
    {OTCheckMark, "OTCheckMark"},
    {otshape, "otshape"},
    {otline, "otline"},
    {OTBox, "OTBox"},
    {OTPicture, "OTPicture"},
    {OTHyperlink, "OTHyperlink"},
    {OTRecord, "OTRecord"},
    {OTMessage, "OTMessage"},
    {OTSoundHyperlink, "OTSoundHyperlink"},
    {OTHyperlinkIcon, "OTHyperlinkIcon"},
    {OTScript, "OTScript"},
    {OTRolePlay, "OTRolePlay"},
    {OTSelectMode, "OTSelectMode"},
    {OTTextbox, "OTTextbox"},
    {OTshapeTip, "OTshapeTip"},
};

QString extraControlQuestion(int type) {
    return QStringLiteral("Do you want to delete this extra control?\nthe control type is:") +
           GetObjectTypeConstName(type);
}

}  // namespace

QString GetObjectTypeConstName(int code) {
    for (const auto& t : kTypeConstNames)
        if (t.code == code) return QLatin1String(t.name);
    // A code outside the table gives an empty string, so the question built above then ends at its
    // colon.
    return {};
}

int DelExtraControls(QVector<PageObject>& objects, const AskYesNo& ask) {
    int marked = 0;
    for (PageObject& o : objects) {
        // Widening to 64 bits keeps the subtraction from overflowing, and abs accepts swapped
        // corners. Left 100 with Right 104 passes, Right 105 does not; both directions must pass.
        if (std::abs(qint64(o.Left) - o.Right) <= 4 && std::abs(qint64(o.Top) - o.bottom) <= 4 &&
            ask(extraControlQuestion(o.Type)) && !o.isDeleted()) {
            o.Lock = -1;
            ++marked;
        }
        // A small check box can meet both tests; the deleted test keeps one already marked above
        // from being counted twice.
        if (o.Type == OTCheckBox && isBlankField(o.Text) && ask(extraControlQuestion(o.Type)) &&
            !o.isDeleted()) {
            o.Lock = -1;
            ++marked;
        }
    }
    return marked;
}

int ConvertTextToTextbox(QVector<PageObject>& objects, const AskYesNo& ask) {
    if (!ask(QStringLiteral("Are you sure you want to change control type?"))) return 0;
    int changed = 0;
    for (PageObject& o : objects) {
        if (o.Type != OTText || o.FileType != PFCan) continue;
        o.Type = OTTextbox;
        o.Font.FontBold = -1;
        o.Font.FontSize = 12;
        // Top stays and the old height is dropped: Top 100 gives bottom 118.
        o.bottom = o.Top + 18;
        ++changed;
    }
    return changed;
}

void DeleteSelectBox(PageEditingHost& host, int index, const PageObject& working) {
    QVector<PageObject> objects = host.objects();
    // An index outside the list marks nothing, yet the list is still compacted and saved.
    if (working.Lock != 0 && index >= 0 && index < objects.size()) objects[index].Lock = -1;
    DeleteAnObject(objects);
    host.replaceObjects(objects);
    host.saveObjects();
}

}  // namespace tamsel
