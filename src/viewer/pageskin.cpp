#include "viewer/pageskin.h"

#include "core/globals.h"
#include "core/stringtable.h"

namespace tamsel {

namespace {

PageSkinElement button(const QString& control, int index, const QString& up, const QString& down,
                       const QString& move, const QString& tooltip, QPoint place) {
    PageSkinElement e;
    e.control = control;
    e.index = index;
    e.up = up;
    e.down = down;
    e.move = move;
    e.tooltip = tooltip;
    e.place = place;
    return e;
}

// A skinned scroll bar: its track, the previous and next buttons' up and
// pressed faces, and the thumb.
PageSkinElement scrollBar(const QString& control, const QString& track, const QString& prevUp,
                          const QString& prevDown, const QString& nextUp, const QString& nextDown,
                          const QString& thumb, QPoint place) {
    PageSkinElement e;
    e.control = control;
    e.track = track;
    e.prevUp = prevUp;
    e.prevDown = prevDown;
    e.nextUp = nextUp;
    e.nextDown = nextDown;
    e.thumb = thumb;
    e.place = place;
    return e;
}

QString str(int number, const char* fallback) {
    const QString s = LoadResString(number);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

bool dictionaryHidden(bool tallowmere) {
    const int p = edition().gProductId;
    if (tallowmere) return p == 8 || p == 52 || p == 53 || p == 54;
    return p == 52 || p == 53 || p == 54 || p == 62 || p == 7 || p == 8 || p == 68;
}

constexpr PageWindowRow kPageWindowRows[] = {
    {10, 5, 5, PageSkinKind::Tallowmere, true, false, false, true},
    {10, 6, 9, PageSkinKind::Ravelin, false, true, true, true},
    {14, 0, 0, PageSkinKind::Standard, false, false, false, false},
    {22, 0, 0, PageSkinKind::Ravelin, false, false, false, true},
    {23, 0, 0, PageSkinKind::Ravelin, false, false, true, true},
    {24, 0, 0, PageSkinKind::Ravelin, false, false, false, true},
    {25, 0, 0, PageSkinKind::Ravelin, false, false, false, true},
    {26, 0, 0, PageSkinKind::Ravelin, false, false, false, true},
};
constexpr PageWindowRow kStandardRow{};

// Tab gaps by the book code's start; the first match holds.
constexpr struct {
    const char* codeStart;
    bool whole;  // the whole code, not its start
    int gap;
} kTabGaps[] = {{"P", false, 0}, {"E", false, 0}, {"R2", true, 0}};

}  // namespace

const PageWindowRow& pageWindowRow() {
    const EditionConstants& e = edition();
    const int id = startup().gEditionId;
    for (const PageWindowRow& row : kPageWindowRows) {
        if (row.editionId != id) continue;
        if (row.packLast > 0 && (e.gPack10 < row.packFirst || e.gPack10 > row.packLast)) continue;
        if (row.flashButtonsOnly && !e.gUseFlashButtons) continue;
        return row;
    }
    return kStandardRow;
}

int pageTabGap(const QString& bookCode, int editionId) {
    const QString code = bookCode.toUpper();
    for (const auto& g : kTabGaps) {
        const bool starts = code.startsWith(QLatin1String(g.codeStart));
        if (!g.whole && starts) return g.gap;
        // edition 10 keeps its own gap ahead of the whole-code rows
        if (g.whole && editionId == 10) return -2;
        if (g.whole && code == QLatin1String(g.codeStart)) return g.gap;
    }
    return 5;
}

const PageSkinElement* PageSkin::find(const QString& control, int index) const {
    for (const PageSkinElement& e : elements)
        if (e.control == control && e.index == index) return &e;
    return nullptr;
}

PageSkinKind choosePageSkin() {
    return pageWindowRow().skin;
}

PageSkin SetPicturesToControls(bool wide) {
    const EditionConstants& ed = edition();
    const int id = startup().gEditionId;
    PageSkin skin;
    skin.wide = wide;
    skin.background = wide ? QStringLiteral("Mainform_BackGroundBig") : QStringLiteral("Mainform_BackGround");
    auto& el = skin.elements;

    el.append(button("ButtonTranslate", 0, "Translate_up", "Translate_Down", {}, "Translate",
                     {ed.gTranslateButtonPos.Left, ed.gTranslateButtonPos.Top}));
    el.last().visible = ed.gTranslateButtonPos.Left > 0;

    PageSkinElement helpNo = button("ButtonShowHelp", 0, "ShowHelpNo_up", "ShowHelpNo_Down", {}, {}, {56, 0});
    helpNo.fromHelpLibrary = true;
    el.append(helpNo);
    PageSkinElement helpYes =
        button("ButtonShowHelp", 1, "ShowHelpYes_up", "ShowHelpYes_Down", {}, {}, {-1, 0});
    helpYes.fromHelpLibrary = true;
    helpYes.placeRightOfPrevious = true;
    el.append(helpYes);
    PageSkinElement helpText =
        button("imageShowHelpText", 0, id == 2 ? "ShowHelpTextPink" : "ShowHelpText", {}, {}, {}, {-1, 0});
    helpText.fromHelpLibrary = true;
    helpText.placeRightOfPrevious = true;
    el.append(helpText);

    el.append(button("ButtonControl", 0, "MainForm_Header_exit_up", "MainForm_Header_exit_Down", {},
                     str(107, "Exit"), wide ? QPoint(997, 0) : QPoint(773, 0)));
    el.append(button("ButtonControl", 1, "MainForm_Header_min_up", "MainForm_Header_min_Down", {},
                     str(106, "Minimize"), wide ? QPoint(976, 0) : QPoint(752, 0)));
    el.append(button("ButtonControl", 2, "MainForm_Header_Dictionary_Up", "MainForm_Header_Dictionary_Down",
                     "MainForm_Header_Dictionary_Move", str(126, "Dictionary"),
                     wide ? QPoint(870, 0) : QPoint(653, 0)));
    el.last().visible = !dictionaryHidden(false);

    if (id == 2 && ed.gPack2 == 200)
        el.append(button("CmdTab", 0, "Mainform_GroupButton_Group2_up", "Mainform_GroupButton_Group2_Down",
                         "Mainform_GroupButton_Group2_Move", {}, {-1, -1}));
    else
        el.append(button("CmdTab", 0, "Mainform_GroupButton_Group_up", "Mainform_GroupButton_Group_Down",
                         "Mainform_GroupButton_Group_Move", {}, {-1, -1}));
    el.append(button("CmdPageNumber", 0, "Mainform_pagenumber_Up", "Mainform_pagenumber_Down", {},
                     "Page Number", {id == 2 ? 300 : -1, -1}));

    el.append(
        scrollBar("VScroll1",
                  wide ? "MainForm_HyperText_vscroll_backgroundBig" : "MainForm_HyperText_vscroll_background",
                  "MainForm_HyperText_vscroll_Top_UP", "MainForm_HyperText_vscroll_Top_Down",
                  "MainForm_HyperText_vscroll_Bottom_Up", "MainForm_HyperText_vscroll_Bottom_Down",
                  "MainForm_HyperText_vscroll_tomb", wide ? QPoint(945, 104) : QPoint(723, 104)));
    el.append(
        scrollBar("HScroll1",
                  wide ? "MainForm_HyperText_Hscroll_backgroundBig" : "MainForm_HyperText_Hscroll_background",
                  "MainForm_HyperText_Hscroll_Left_UP", "MainForm_HyperText_Hscroll_Left_Down",
                  "MainForm_HyperText_Hscroll_Right_Up", "MainForm_HyperText_Hscroll_Right_Down",
                  "MainForm_HyperText_Hscroll_tomb", wide ? QPoint(41, 668) : QPoint(41, 518)));

    el.append(button("CheckCorrectAnswer", 0, "MainForm_OtherButton_showanswer_Up",
                     "MainForm_OtherButton_showanswer_down", {}, str(115, "Show Answer"),
                     {ed.gCheckAnswerButtonPos.Left, ed.gCheckAnswerButtonPos.Top}));

    static const struct {
        const char *up, *down, *move;
        int tip;
        const char* fallback;
    } kTools[] = {
        {"text_up", "text_Down", "text_Move", 127, "Text"},
        {"memo_up", "memo_Down", "memo_Move", 128, "Memo"},
        {"check_Up", "check_Down", "check_Move", 129, "Check Mark"},
        {"boxFill_Up", "boxFill_Down", "boxFill_Move", 130, "Marker"},
        {"box_Up", "box_Down", "box_Move", 131, "Rectangle"},
        {"Line_Up", "Line_Down", "Line_Move", 132, "Line"},
        {"Mic_Up", "Mic_Down", "Mic_Move", 133, "Record Voice"},
        {"Def_Up", "Def_Down", "Def_Move", 134, "Default"},
    };
    const QString tool = QStringLiteral("MainForm_applicationButton_");
    for (int i = 0; i < 8; ++i) {
        PageSkinElement t = button("ButtonTools", i, tool + kTools[i].up, tool + kTools[i].down,
                                   tool + kTools[i].move, str(kTools[i].tip, kTools[i].fallback),
                                   i == 0 ? (wide ? QPoint(78, 700) : QPoint(78, 543)) : QPoint(-1, -1));
        t.placeRightOfPrevious = i > 0;
        t.stepByOwnWidth = true;
        t.gap = 5;
        t.visible = !ed.gUseFlashButtons;
        el.append(t);
    }
    PageSkinElement print = button("ButtonPrint", 0, tool + "Print_Up", tool + "Print_Down",
                                   tool + "Print_Move", "Print", {-1, -1});
    print.placeRightOfPrevious = true;
    print.gap = 5;
    print.visible = !ed.gUseFlashButtons;
    el.append(print);

    const int audioTop = 538 + (wide ? 155 : 0);
    el.append(button("ButtonAudio", 0, "Mainform_Aduio_play_up", "Mainform_Aduio_play_Down", {},
                     str(114, "Play"), {580, audioTop}));
    PageSkinElement rewind = button("ButtonAudioF", 0, {}, {}, {}, "Fast Rewind", {-1, audioTop});
    rewind.programBitmapUp = 101;
    rewind.programBitmapDown = 102;
    rewind.placeRightOfPrevious = true;
    el.append(rewind);
    PageSkinElement pause = button("ButtonAudio", 1, "Mainform_Aduio_pause_up", "Mainform_Aduio_pause_Down",
                                   {}, str(113, "Pause"), {-1, audioTop});
    pause.placeRightOfPrevious = true;
    el.append(pause);
    PageSkinElement forward = button("ButtonAudioF", 1, {}, {}, {}, "Fast Forward", {-1, audioTop});
    forward.programBitmapUp = 103;
    forward.programBitmapDown = 104;
    forward.placeRightOfPrevious = true;
    el.append(forward);
    PageSkinElement stop = button("ButtonAudio", 2, "Mainform_Aduio_stop_up", "Mainform_Aduio_stop_Down", {},
                                  str(112, "Stop"), {-1, audioTop});
    stop.placeRightOfPrevious = true;
    el.append(stop);

    el.append(scrollBar("HScrollAudio", "MainForm_Aduio_Hscroll_background", {}, {}, {}, {},
                        "MainForm_Aduio_Hscroll_tumb", QPoint(585, 565 + (wide ? 155 : 0))));

    const QPoint nav(ed.gUnitNavigatorPos.Left, ed.gUnitNavigatorPos.Top);
    const bool pack5 = id == 10 && ed.gPack10 == 5;
    el.append(button("ButtonUnitnavigator", 0, "Mainform_OtherButton_Units_Prev_Up",
                     "Mainform_OtherButton_Units_Prev_Down", {}, str(111, "Previous Unit"), nav));
    PageSkinElement unitPage =
        button("ButtonUnitnavigator", 1, "Mainform_OtherButton_Units_up", "Mainform_OtherButton_Units_Down",
               "Mainform_OtherButton_Units_Move", str(135, "Unit Page"), {-1, nav.y()});
    unitPage.placeRightOfPrevious = true;
    el.append(unitPage);
    PageSkinElement next =
        button("ButtonUnitnavigator", 2, "Mainform_OtherButton_Units_Next_up",
               "Mainform_OtherButton_Units_Next_Down", {}, str(110, "Next Unit"), {-1, nav.y()});
    next.placeRightOfPrevious = true;
    el.append(next);
    if (pack5)
        for (int i = el.size() - 3; i < el.size(); ++i) el[i].visible = false;

    // The volume bar's buttons are named the other way round.
    el.append(scrollBar("Volume", wide ? "MainForm_Volume_backgroundBig" : "MainForm_Volume_background",
                        wide ? "MainForm_Volume_Next_UpBig" : "MainForm_Volume_Next_Up",
                        wide ? "MainForm_Volume_Next_DownBig" : "MainForm_Volume_Next_Down",
                        wide ? "MainForm_Volume_Prev_UpBig" : "MainForm_Volume_Prev_Up",
                        wide ? "MainForm_Volume_Prev_DownBig" : "MainForm_Volume_Prev_Down",
                        "MainForm_Volume_Tumb", wide ? QPoint(992, 265) : QPoint(764, 240)));
    PageSkinElement effect;
    effect.control = "pictureVolumeEffect";
    effect.place = wide ? QPoint(976, 338) : QPoint(750, 235);
    el.append(effect);
    if (pack5)
        for (PageSkinElement& e : el)
            if (e.control == "ButtonTranslate") e.visible = false;
    return skin;
}

PageSkin SetPicturesToControlsRavelin(bool wide) {
    PageSkin skin = SetPicturesToControls(wide);
    skin.kind = PageSkinKind::Ravelin;
    QVector<PageSkinElement> kept;
    for (PageSkinElement e : skin.elements) {
        if (e.control == "ButtonTranslate") e.move = "Translate_Move";
        if (e.control == "ButtonShowHelp" && e.index == 0) {
            e = button("ButtonShowHelp", 0, "MainForm_applicationButton_Help_up",
                       "MainForm_applicationButton_Help_Down", "MainForm_applicationButton_Help_Move", {},
                       {997, 33});
        } else if (e.control == "ButtonShowHelp" || e.control == "imageShowHelpText") {
            continue;
        }
        if (e.control == "ButtonControl") {
            if (e.index == 0)
                e.move = "MainForm_Header_exit_Move", e.place = wide ? QPoint(973, 0) : QPoint(773, 0);
            if (e.index == 1)
                e.move = "MainForm_Header_min_Move", e.place = wide ? QPoint(947, 0) : QPoint(752, 0);
            if (e.index == 2) e.place = wide ? QPoint(255, 713) : QPoint(653, 0);
        }
        if (e.control == "CmdTab") e.place = {2, 21};
        if (e.control == "CmdPageNumber") e.place = {131, 67};
        if (e.control == "CheckCorrectAnswer") e.move = "MainForm_OtherButton_showanswer_Move";
        if (e.control == "ButtonTools") {
            if (e.index == 7) continue;
            static const int kTops[] = {137, 197, 257, 317, 378, 437, 497};
            e.place = {950, kTops[e.index]};
            e.placeRightOfPrevious = false;
            e.visible = true;
        }
        if (e.control == "ButtonPrint") e.place = {950, 557}, e.placeRightOfPrevious = false;
        kept.append(e);
    }
    skin.elements = kept;
    return skin;
}

PageSkin setPicturesToControlsTallowmere(bool wide) {
    PageSkin skin = SetPicturesToControls(wide);
    skin.kind = PageSkinKind::Tallowmere;
    for (PageSkinElement& e : skin.elements) {
        if (e.control == "ButtonTools" || e.control == "ButtonPrint")
            e.up.clear(), e.down.clear(), e.move.clear();
        if (e.control == "Volume") e.track.clear(), e.thumb.clear(), e.visible = false;
        if (e.control == "pictureVolumeEffect") e.visible = false;
        if (e.control == "ButtonControl" && e.index == 2) e.visible = !dictionaryHidden(true);
    }
    return skin;
}

PageSkin buildPageSkin(PageSkinKind kind, bool wide) {
    switch (kind) {
        case PageSkinKind::Ravelin:
            return SetPicturesToControlsRavelin(wide);
        case PageSkinKind::Tallowmere:
            return setPicturesToControlsTallowmere(wide);
        default:
            return SetPicturesToControls(wide);
    }
}

}  // namespace tamsel
