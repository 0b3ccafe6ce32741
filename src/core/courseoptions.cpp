/*
 * Gives the stored options typed getters and setters. Reads and writes go through four small
 * helpers to the option functions, and each setter ends in a changed signal carrying the option's
 * stored name. Several switches are stored inverted, so their getter and setter must both negate.
 * The transitions switch is the one value kept in memory; the others are read at each call.
 */
#include "core/courseoptions.h"

#include "core/appcontext.h"
#include "core/globals.h"
#include "core/options.h"
#include "platform/registry.h"

namespace tamsel {

bool CourseOptions::readBool(const QString& name) const {
    return ReadBoolOption(name);
}
QString CourseOptions::readText(const QString& name) const {
    return ReadStringOption(name);
}
void CourseOptions::writeBool(const QString& name, bool value) {
    WriteBoolOption(name, value);
    // Emitted after the write, so a directly connected slot that reads the option back sees the
    // new value. It is sent even when the value is the same as before.
    emit changed(name);
}
void CourseOptions::writeText(const QString& name, const QString& value) {
    WriteStringOption(name, value);
    emit changed(name);
}

bool CourseOptions::blackBackground() const {
    // The stored flag means "off": setting true stores false, which reads back as true. Dropping
    // the negation on one side alone would flip the setting at each save.
    return !readBool(kOptionBlackBack);
}
void CourseOptions::setBlackBackground(bool on) {
    writeBool(kOptionBlackBack, !on);
}
bool CourseOptions::transitions() const {
    // Asked at every page change: kept with the user hive's revision and the
    // library that names the options' key, and read again when either moves.
    const quint64 revision = appContext().registry().revision(Hive::CurrentUser);
    const QString& library = edition().gResourceDll;
    // Both parts are needed: another library can change the key while the registry stays as it
    // was. A write through setTransitions does not touch the kept value, so it shows up here
    // through the revision.
    if (m_transitions.revision != revision || m_transitions.library != library)
        m_transitions = {library, revision, !readBool(kTransition)};
    return m_transitions.on;
}
void CourseOptions::setTransitions(bool on) {
    writeBool(kTransition, !on);
}
bool CourseOptions::pagePreview() const {
    return !readBool(kOptionPagePreview);
}
void CourseOptions::setPagePreview(bool on) {
    writeBool(kOptionPagePreview, !on);
}
int CourseOptions::pagePreviewPercent() const {
    const int p = readText(kPagePrevPrecent).trimmed().toInt();
    // Text that is no number converts to 0, so an empty, unreadable or unlisted value such as "60"
    // gives the full 100.
    return p == 75 || p == 50 || p == 25 ? p : 100;
}
void CourseOptions::setPagePreviewPercent(int percent) {
    writeText(kPagePrevPrecent, QString::number(percent));
}
bool CourseOptions::internetOnStartup() const {
    return !readBool(kInternetOnStartup);
}
void CourseOptions::setInternetOnStartup(bool on) {
    writeBool(kInternetOnStartup, !on);
}
bool CourseOptions::playRolePlayAudio() const {
    return !readBool(kPlayRolePlayAudio);
}
void CourseOptions::setPlayRolePlayAudio(bool on) {
    writeBool(kPlayRolePlayAudio, !on);
}
bool CourseOptions::showHelp() const {
    return !readBool(kShowHelp);
}
void CourseOptions::setShowHelp(bool on) {
    writeBool(kShowHelp, !on);
}
bool CourseOptions::helpMovieDeclined() const {
    // Not negated, unlike showHelp: a stored true means declined.
    return readBool(kShowHelpMovie);
}
bool CourseOptions::useMediaPlayer() const {
    // Stored in its direct sense, as are the two answer-checking options below.
    return readBool(kWmp);
}
void CourseOptions::setUseMediaPlayer(bool on) {
    writeBool(kWmp, on);
}
bool CourseOptions::checkAnswerWritingRule() const {
    return readBool(kCheckAnswerWritingRule);
}
void CourseOptions::setCheckAnswerWritingRule(bool on) {
    writeBool(kCheckAnswerWritingRule, on);
}
bool CourseOptions::checkCaseSensitive() const {
    return readBool(kCheckCaseSensitive);
}
void CourseOptions::setCheckCaseSensitive(bool on) {
    writeBool(kCheckCaseSensitive, on);
}
QString CourseOptions::rolePlayOption() const {
    return readText(kOptionRolePLay);
}
void CourseOptions::setRolePlayOption(const QString& value) {
    writeText(kOptionRolePLay, value);
}
QString CourseOptions::onlineAddress() const {
    const QString stored = readText(kOnlineAddress).trimmed();
    // Blanks alone count as not set and give the built-in address.
    return stored.isEmpty() ? QString::fromLatin1(kDefaultOnlineAddress) : stored;
}
QString CourseOptions::onlineTestAddress() const {
    const QString stored = readText(kOnlineTestAddress).trimmed();
    return stored.isEmpty() ? QString::fromLatin1(kDefaultOnlineTestAddress) : stored;
}
QString CourseOptions::speechVersion() const {
    return readText(kSpeechVersion);
}
void CourseOptions::setSpeechVersion(const QString& value) {
    writeText(kSpeechVersion, value);
}
QString CourseOptions::microphone() const {
    // An empty result is passed on as it is; no default device is filled in here.
    return readText(kMicrophone).trimmed();
}
void CourseOptions::setMicrophone(const QString& deviceId) {
    writeText(kMicrophone, deviceId);
}

}  // namespace tamsel
