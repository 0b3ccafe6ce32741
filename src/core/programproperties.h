#pragma once
// The program properties of one edition as the program uses them: one
// accessor per property, read from and written to the edition's program-
// properties key (core/options.h: ProgramPropertiesKey, where an old install's
// values are taken over on first read). The names are the stored ones; no
// other class names a program property.
#include <QString>

#include <cstdint>

namespace tamsel {

class ProgramProperties {
public:
    // Property names as stored.
    static constexpr const char* kRunFromHard = "RunFromHard";
    static constexpr const char* kHardPath1 = "HardPath1";
    static constexpr const char* kHardPath2 = "HardPath2";
    static constexpr const char* kLimited = "Limited";
    static constexpr const char* kCompile = "Compile";
    static constexpr const char* kDesign = "Design";
    static constexpr const char* kPack = "Pack";

    explicit ProgramProperties(int16_t editionId) : m_editionId(editionId) {}

    // The setters return false when the value could not be saved (already reported).

    // The media were copied to the hard disk: CD mode is off.
    bool runFromHard() const;
    bool setRunFromHard(bool on);
    // The folder the media of disc 1 or 2 were copied to ("" for other discs).
    QString hardPath(int disc) const;
    bool setHardPath(int disc, const QString& folder);
    // The program folder is read-only: the learner's files live elsewhere.
    bool limited() const;
    bool setLimited(bool on);
    // "Limited" reads "False" only because it is not stored: the edition's own
    // key is there without it (storing "False" changes no reader's answer).
    bool limitedUnstored() const;
    // The program selector's developer switches: content from CD, author mode.
    bool compile() const;
    bool design() const;
    // The pack the program selector chose for a pack group ("" when none).
    QString pack() const;
    bool setPack(int pack);

private:
    static const char* hardPathName(int disc);

    int16_t m_editionId;
};

}  // namespace tamsel
