#pragma once
// The units of the sample course's books (J5 Upper Intermediate, J6 Advanced,
// J8 Video Book) as data: every unit's topic, and for the units the unit step
// builds (step 305, step_units.cpp) the picture drawn beside its text, a short
// reading text, a dialogue and the exercise with its key. The start pages list
// the topics as the books' contents. Units 01, 02 and 15 (J8: 06) keep their
// own pages from the page window's steps.
#include <QString>

#include <span>

namespace tamsel::sample {

// What a unit's illustration shows (drawn by drawScene, samplepage.h).
enum class Scene {
    Kitchen,
    City,
    Sport,
    Weather,
    Shop,
    Music,
    Home,
    Screen,
    Nature,
    Sea,
    Science,
    Books,
    Space,
    Art,
    Camera,
    Beach,
    Office,
    Road
};

struct UnitLine {
    const char* speaker;
    const char* text;
};

// One gap of the exercise: the sentence around the answer box and the key
// (accepted answers separated by "/").
struct UnitGap {
    const char* before;
    const char* after;
    const char* key;
};

// A statement on the dialogue, ticked when it is true.
struct UnitStatement {
    const char* text;
    bool right;
};

struct UnitContent {
    const char* book;  // "J5"
    int unit;          // 1..15
    const char* topic;
    Scene scene;
    const char* textTitle;   // the reading text's heading
    const char* reading[4];  // sentences, null after the last
    const char* dialogueTitle;
    UnitLine dialogue[5];  // null speaker after the last
    UnitGap gaps[4];
    UnitStatement statements[3];  // null text after the last
};

// Every unit of every book, in book and unit order; units the unit step
// does not build have only their book, number and topic.
std::span<const UnitContent> sampleUnits();
// The books' titles and colours as their start pages show them.
struct SampleBook {
    const char* code;
    const char* title;
    unsigned accent;  // 0xRRGGBB
    int units;
};
std::span<const SampleBook> sampleBooks();

// The speaker's espeak-ng voice; the narrator's for an unknown name.
QString voiceOf(const QString& speaker);
inline const char* kNarratorVoice = "en-us";

}  // namespace tamsel::sample
