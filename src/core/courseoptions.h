#pragma once
// The course options as the program uses them: one accessor per option, the
// off switches turned the right way round ("OptionBlackBack" True means the
// black background is off), and a signal after every write so a window can
// follow a change at once (the playback back-end follows "WMP"). The names
// and the stored texts are those of the options store (core/options.h); no
// other class names an option.
#include <QObject>
#include <QString>

namespace tamsel {

class CourseOptions : public QObject {
    Q_OBJECT
public:
    // Option names as stored.
    static constexpr const char* kWmp = "WMP";
    static constexpr const char* kTransition = "Transition";                // off switch
    static constexpr const char* kOptionBlackBack = "OptionBlackBack";      // off switch
    static constexpr const char* kOptionPagePreview = "OptionPagePreview";  // off switch
    static constexpr const char* kPagePrevPrecent = "PagePrevPrecent";
    static constexpr const char* kInternetOnStartup = "InternetOnStartup";  // off switch
    static constexpr const char* kCheckAnswerWritingRule = "CheckAnswerWritingRule";
    static constexpr const char* kCheckCaseSensitive = "CheckCaseSensitive";
    static constexpr const char* kPlayRolePlayAudio = "PlayRolePlayAudio";  // off switch
    static constexpr const char* kOptionRolePLay = "OptionRolePLay";
    static constexpr const char* kSpeechVersion = "SpeechVersion";
    static constexpr const char* kMicrophone = "Microphone";
    static constexpr const char* kShowHelp = "ShowHelp";  // off switch
    static constexpr const char* kShowHelpMovie = "ShowHelpMovie";
    static constexpr const char* kOnlineAddress = "OnlineAddress";
    static constexpr const char* kOnlineTestAddress = "OnlineTestAddress";
    static constexpr const char* kDefaultOnlineAddress = "https://online.tamsel.app/";
    static constexpr const char* kDefaultOnlineTestAddress = "http://localhost:8080/";

    // The six options stored as off switches.
    static constexpr const char* kOffSwitches[] = {kTransition,        kOptionBlackBack,   kOptionPagePreview,
                                                   kInternetOnStartup, kPlayRolePlayAudio, kShowHelp};

    // Windows fill the screen in black with the skin in the middle.
    bool blackBackground() const;
    void setBlackBackground(bool on);
    // Page changes show a transition effect.
    bool transitions() const;
    void setTransitions(bool on);
    // Hovering a page button shows the page's preview, at this size in
    // percent: 100, 75, 50 or 25 (anything else reads 100).
    bool pagePreview() const;
    void setPagePreview(bool on);
    int pagePreviewPercent() const;
    void setPagePreviewPercent(int percent);
    // The online start page opens with the launcher.
    bool internetOnStartup() const;
    void setInternetOnStartup(bool on);
    // Role plays play the partners' lines aloud.
    bool playRolePlayAudio() const;
    void setPlayRolePlayAudio(bool on);
    // The page window's hover help.
    bool showHelp() const;
    void setShowHelp(bool on);
    // The learner ticked "Don't show next time" on the tutorial question.
    bool helpMovieDeclined() const;
    // Page audio plays on the media-player back-end instead of the wave device.
    bool useMediaPlayer() const;
    void setUseMediaPlayer(bool on);
    bool checkAnswerWritingRule() const;
    void setCheckAnswerWritingRule(bool on);
    bool checkCaseSensitive() const;
    void setCheckCaseSensitive(bool on);
    QString rolePlayOption() const;
    void setRolePlayOption(const QString& value);
    QString speechVersion() const;
    void setSpeechVersion(const QString& value);
    // The input device the learner records from (its id); empty: the desktop's default.
    QString microphone() const;
    void setMicrophone(const QString& deviceId);
    // The web service the online start page asks (ending with "/"), and the
    // test server author mode asks instead.
    QString onlineAddress() const;
    QString onlineTestAddress() const;

    // Any option by name, for the never-show-again ticks of message boxes
    // and the developer tool.
    bool readBool(const QString& name) const;
    QString readText(const QString& name) const;
    void writeBool(const QString& name, bool value);
    void writeText(const QString& name, const QString& value);

signals:
    void changed(const QString& name);

private:
    // transitions()'s answer, with what it was read under.
    struct KeptSwitch {
        QString library;
        quint64 revision = 0;
        bool on = false;
    };
    mutable KeptSwitch m_transitions;
};

}  // namespace tamsel
