/*
 * Translates between page objects and the plain values that the media dialogs edit: sounds, sound
 * links, script lines, page links, link icons, movies and role plays. For each kind, open reads an
 * object into a model, and applyOk writes the model back into the object's fixed-width text fields
 * and numbers. The object's general fields are reused with a different meaning per kind, so open
 * and applyOk of one model must agree on every field. Each applyOk checks its file names before
 * the first write, so a refused OK leaves the object untouched.
 */
#include "editing/mediadialogmodels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/fileservices.h"
#include "platform/winpath.h"
#include "editing/pageeditor.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

constexpr const char* kSoundSets[] = {"Sound",          "Sound2",          "SoundBook2",       "SoundBook3",
                                      "SoundBook1blue", "SoundBook2Green", "SoundBook3Red",    "RETape",
                                      "Sound5",         "SoundTrue2",      "SoundPendlewick1", "RETape1",
                                      "Soundintro"};
constexpr const char* kLinkSets[] = {"Sound",          "Sound2",          "SoundBook2",    "SoundBook3",
                                     "SoundBook1blue", "SoundBook2Green", "SoundBook3Red", "RETape",
                                     "SoundTrue1",     "SoundTrue2",      "Answer1",       "Tape1",
                                     "VideoScript1",   "goback1",         "Info1",         "Writing",
                                     "gototeacher",    "backtostudent",   "Grammar1"};
// linkIconSets fills the list up to this length, whatever the edition.
constexpr int kLinkSetCount = 35;
constexpr const char* kMovieSets[] = {"Movie",   "Movie1",  "MovieI0", "MovieI1",
                                      "MovieI2", "MovieI3", "REMovie", "Movie5"};
constexpr const char* kRolePlaySets[] = {
    "Sound",         "Sound2", "SoundBook2", "RolePlay",   "SoundBook1blue",   "SoundBook2Green",
    "SoundBook3Red", "RETape", "SoundTrue1", "SoundTrue2", "SoundPendlewick1", "TestRolePlay"};

// N is deduced from the table, so a name can be added without keeping a count. The order is kept,
// since IconChoice selects by index.
template <std::size_t N>
QStringList namesOf(const char* const (&names)[N]) {
    QStringList out;
    for (const char* n : names) out << QLatin1String(n);
    return out;
}

// A stored field without its NULs and trailing blanks (leading blanks stay).
QString withoutPadding(const QString& field) {
    QString t = QString(field).remove(QChar(0));
    qsizetype end = t.size();
    while (end > 0 && t[end - 1] == QLatin1Char(' ')) --end;
    return t.left(end);
}

// A bad box's text, reported to the dialog; nothing is written then.
bool refuse(QString* badName, const QString& name) {
    if (badName) *badName = name;
    return false;
}

}  // namespace

QString shownField(const QString& field) {
    return fieldText(field);
}

// The result is exactly width characters: longer text is cut, shorter text is filled with blanks.
// "Movie1" at width 10 gets four blanks.
QString fixedField(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// An empty name passes, so a file box may be left blank. Trimming serves the check alone; callers
// store the text they hold.
bool isBareFileName(const QString& name) {
    const QString t = name.trimmed();
    return t.isEmpty() || winpath::isSafeComponent(t);
}

// Halves go to the even neighbour in the default rounding mode, so 2.5 becomes 2 and 3.5 becomes
// 4. The clamp has to come before the cast, because converting a double outside the int32_t range
// is undefined.
int32_t boxNumber(const QString& text) {
    const double v = std::nearbyint(leadingNumber(text));
    return int32_t(std::clamp(v, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

QString numberOrEmpty(int32_t value) {
    return value == 0 ? QString() : QString::number(value);
}

// Matches without regard to case and needs names filled beforehand. With no match, selected is 0
// but pressed is false, so index 0 alone does not mean that an icon was found. Empty names are
// passed over, and of equal names the last one wins.
void IconChoice::selectFor(const QString& picId) {
    const QString want = shownField(picId).toUpper();
    pressed = false;
    selected = 0;
    if (want.isEmpty()) return;
    for (int i = 0; i < names.size(); ++i)
        if (!names[i].isEmpty() && names[i].toUpper() == want) selected = i, pressed = true;
}

// The three picture fields are derived from one name: "Sound2" also gives "Sound2Down" and
// "Sound2Move". A name too long for the field loses the end of its suffix.
void IconChoice::store(PageObject& o) const {
    const QString n = name();
    o.PicID = fixedField(n, PageObject::kPicSize);
    o.PicDown = fixedField(n + QLatin1String("Down"), PageObject::kPicSize);
    o.PicMove = fixedField(n + QLatin1String("Move"), PageObject::kPicSize);
}

QStringList soundIconSets() {
    return namesOf(kSoundSets);
}

QStringList linkIconSets(int editionId) {
    QStringList out = namesOf(kLinkSets);
    // The table holds 19 names, so 16 entries are added: Fehrest1 to Fehrest16 with Persian
    // authoring, otherwise empty strings, which selectFor skips. Either way the list has 35
    // entries and the indexes of the fixed names stay the same.
    for (int n = 1; out.size() < kLinkSetCount; ++n)
        out << (editionTraitsFor(editionId).persianAuthoring ? QStringLiteral("Fehrest%1").arg(n) : QString());
    return out;
}

QStringList movieIconSets() {
    return namesOf(kMovieSets);
}

QStringList rolePlayIconSets() {
    return namesOf(kRolePlaySets);
}

// Blanks around either text are ignored, but case counts. The first match is returned, and -1
// stands for both nothing remembered and no match.
int rememberedEntry(const QStringList& entries, const QString& remembered) {
    const QString want = remembered.trimmed();
    if (want.isEmpty()) return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].trimmed() == want) return i;
    return -1;
}

// ---------------------------------------------------------------- sound object

SoundDialogModel SoundDialogModel::open(const PageObject& o, bool insertMode) {
    SoundDialogModel m;
    if (!insertMode) {
        m.file = shownField(o.Text);
        // A sound object keeps its start in BackColor and its end in Extra; a stored 0 is shown as
        // an empty box.
        m.start = numberOrEmpty(o.BackColor);
        m.end = numberOrEmpty(o.Extra);
        m.icon.selectFor(o.PicID);
    }
    return m;
}

bool SoundDialogModel::applyOk(PageObject& o, int editionId, QString* remembered, QString* badName) const {
    if (!isBareFileName(file)) return refuse(badName, file);
    o.Text = fixedField(file, PageObject::kTextSize);
    icon.store(o);
    o.BackColor = boxNumber(start);
    // Without Persian authoring the end is not written, and Extra keeps the value it had.
    if (editionTraitsFor(editionId).persianAuthoring) o.Extra = boxNumber(end);
    if (remembered) *remembered = file;
    return true;
}

// ---------------------------------------------------------------- sound link

SoundLinkModel SoundLinkModel::open(const PageObject& o, bool insertMode) {
    SoundLinkModel m;
    if (!insertMode) m.file = shownField(o.Text);
    return m;
}

// Limiting to 4 through 32767 before the cast keeps the narrowing from wrapping: "2" gives 4 and
// "40000" gives 32767.
int16_t SoundLinkModel::linkSize(const QString& text) {
    const int32_t v = boxNumber(text);
    return int16_t(std::clamp<int32_t>(v, 4, std::numeric_limits<int16_t>::max()));
}

bool SoundLinkModel::applyOk(PageObject& o, QString* remembered, QString* badName) const {
    if (!isBareFileName(file)) return refuse(badName, file);
    o.Text = fixedField(file, PageObject::kTextSize);
    if (remembered) *remembered = file;
    return true;
}

// ---------------------------------------------------------------- script line

ScriptLineModel ScriptLineModel::open(const PageObject& o, bool insertMode, const QString& lastSound,
                                      int32_t lastEnd, bool reuse, int editionId) {
    ScriptLineModel m;
    if (!insertMode) {
        m.sound = shownField(o.PicID);
        const QString text = shownField(o.Text);
        // Only the first "//" divides: "a//b//c" gives the meaning "a" and the English "b//c".
        // Text without one is all meaning.
        const qsizetype cut = text.indexOf(QLatin1String("//"));
        m.meaning = cut >= 0 ? text.left(cut).trimmed() : text;
        m.english = cut >= 0 ? text.mid(cut + 2).trimmed() : QString();
    }
    // A line without a sound can carry on from the previous one: same file, starting where that
    // one ended. This must come before the stored times are read, which replace the start if there
    // are any.
    if (m.sound.trimmed().isEmpty() && reuse) {
        m.sound = lastSound;
        m.start = QString::number(lastEnd);
    }
    // This test does not look at insertMode, so an object whose PicDown is filled supplies these
    // values in insert mode as well.
    if (hasFieldValue(o.PicDown)) {
        // Written at least once: the times as stored (a box would scroll its
        // text out of sight behind the padding, so that is left off).
        m.start = withoutPadding(o.PicDown);
        m.end = withoutPadding(o.PicMove);
        m.sort = shownField(o.Picmask);
        m.speaker = QString::number(o.Color);
        m.rotate = QString::number(o.Point.X);
        m.useDictionary = o.Solid != 0;
        // Stored the other way round: 0 shows the translation, and applyOk writes -1 to switch it
        // off.
        m.showTranslation = o.BackColor == 0;
        m.hidden = o.Font.FontBold != 0;
        m.color = o.Extra;
        m.start2 = numberOrEmpty(o.StartPos2);
        m.end2 = numberOrEmpty(o.EndPos2);
        m.sound2 = withoutPadding(o.Font.FontName);
    }
    // The second sound is derived from the first and replaces a stored one. The last five
    // characters give way to "B.wav", so "unit1A.wav" becomes "unit1B.wav"; a sound of five
    // characters or fewer leaves just "B.wav". It comes last so that a sound taken over from the
    // previous line counts too.
    if (editionTraitsFor(editionId).persianAuthoring)
        m.sound2 = m.sound.left(std::max<qsizetype>(0, m.sound.size() - 5)) + QLatin1String("B.wav");
    return m;
}

// When both parts are blank no "//" is added, so the line stays blank. A meaning alone still gets
// one: "abc" is stored as "abc//", which open splits back into "abc" and an empty English part.
QString ScriptLineModel::lineText(const QString& meaning, const QString& english) {
    if (english.trimmed().isEmpty() && meaning.trimmed().isEmpty()) return meaning;
    return meaning + QLatin1String("//") + StripBracketsAndQuotes(english);
}

bool ScriptLineModel::applyOk(PageObject& o, QString* badName) const {
    // With useDictionary set, the sound need not be a bare file name; the second sound is checked
    // in either case.
    if (!useDictionary && !isBareFileName(sound)) return refuse(badName, sound);
    if (!isBareFileName(sound2)) return refuse(badName, sound2);
    o.Text = fixedField(lineText(meaning, english), PageObject::kTextSize);
    o.PicID = fixedField(sound, PageObject::kPicSize);
    o.PicDown = fixedField(start, PageObject::kPicSize);
    o.PicMove = fixedField(end, PageObject::kPicSize);
    o.Picmask = fixedField(sort, PageObject::kPicSize);
    o.Color = boxNumber(speaker);
    o.Solid = useDictionary ? -1 : 0;
    o.BackColor = showTranslation ? 0 : -1;
    o.Extra = color;
    o.Point.X = boxNumber(rotate);
    o.Font.FontBold = hidden ? -1 : 0;
    o.StartPos2 = boxNumber(start2);
    o.EndPos2 = boxNumber(end2);
    o.Font.FontName = fixedField(sound2, PageObject::kFontNameSize);
    return true;
}

// ---------------------------------------------------------------- page link and link icon

HyperLinkModel HyperLinkModel::open(const PageObject& o, bool insertMode) {
    HyperLinkModel m;
    if (!insertMode) {
        m.target = shownField(o.Text);
        m.hScroll = QString::number(o.Point.X);
        m.vScroll = QString::number(o.Point.Y);
    }
    return m;
}

// Cuts four characters whatever they are, so "unit1.xyz" gives "unit1". An entry of four
// characters or fewer gives an empty target.
QString HyperLinkModel::targetFromEntry(const QString& entry) {
    return entry.left(std::max<qsizetype>(0, entry.size() - 4));
}

bool HyperLinkModel::applyOk(PageObject& o, QString* badName) const {
    if (!isBareFileName(target)) return refuse(badName, target);
    o.Text = fixedField(target, PageObject::kTextSize);
    o.Point.X = boxNumber(hScroll);
    o.Point.Y = boxNumber(vScroll);
    return true;
}

LinkIconModel LinkIconModel::open(const PageObject& o, bool insertMode, int editionId) {
    LinkIconModel m;
    // The names are needed in insert mode too, and must be there before selectFor searches them.
    m.icon.names = linkIconSets(editionId);
    if (!insertMode) {
        m.target = shownField(o.Text);
        m.icon.selectFor(o.PicID);
        m.hScroll = QString::number(o.Point.X);
        m.vScroll = QString::number(o.Point.Y);
    }
    return m;
}

bool LinkIconModel::applyOk(PageObject& o, QString* remembered, QString* badName) const {
    if (!isBareFileName(target)) return refuse(badName, target);
    o.Text = fixedField(target, PageObject::kTextSize);
    icon.store(o);
    o.Point.X = boxNumber(hScroll);
    o.Point.Y = boxNumber(vScroll);
    if (remembered) *remembered = target;
    return true;
}

// ---------------------------------------------------------------- movie

MovieDialogModel MovieDialogModel::open(const PageObject& o, bool insertMode) {
    MovieDialogModel m;
    if (!insertMode) {
        m.movie = shownField(o.Text);
        m.subtitle = shownField(o.Picmask);
        m.icon.selectFor(o.PicID);
    }
    return m;
}

bool MovieDialogModel::applyOk(PageObject& o, QString* badName) const {
    if (!isBareFileName(movie)) return refuse(badName, movie);
    // Both names are checked before anything is stored, so a bad subtitle does not leave a new
    // movie name behind.
    if (!isBareFileName(subtitle)) return refuse(badName, subtitle);
    o.Text = fixedField(movie, PageObject::kTextSize);
    o.Picmask = fixedField(subtitle, PageObject::kPicSize);
    icon.store(o);
    return true;
}

// ---------------------------------------------------------------- role play

RolePlayDialogModel RolePlayDialogModel::open(const PageObject& o, bool insertMode) {
    RolePlayDialogModel m;
    if (insertMode) return m;
    const QString text = shownField(o.Text);
    // The text is the wave, a colon, then the names; without a colon all of it is the wave.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    m.wave = colon >= 0 ? text.left(colon) : text;
    m.names = colon >= 0 ? text.mid(colon + 1) : QString();
    m.number = QString::number(o.BackColor);
    m.color = o.Color;
    m.icon.selectFor(o.PicID);
    // Any Extra other than 0 or 1 opens as -1, and applyOk stores that -1 if the type is not
    // changed.
    m.type = (o.Extra == 0 || o.Extra == 1) ? int(o.Extra) : -1;
    return m;
}

// The names end in a comma, added only if missing, so opening and storing again does not pile them
// up. "a.wav" with "Ann,Bob" gives "a.wav:Ann,Bob,", and with no names "a.wav:,".
QString RolePlayDialogModel::rolePlayText(const QString& wave, const QString& names) {
    const QString n = names.trimmed();
    return wave.trimmed() + QLatin1Char(':') + n +
           (n.endsWith(QLatin1Char(',')) ? QString() : QStringLiteral(","));
}

bool RolePlayDialogModel::applyOk(PageObject& o, QString* badName) const {
    if (!isBareFileName(wave)) return refuse(badName, wave);
    o.Text = fixedField(rolePlayText(wave, names), PageObject::kTextSize);
    icon.store(o);
    o.BackColor = boxNumber(number);
    o.Color = color;
    o.Extra = type;
    return true;
}

}  // namespace tamsel
