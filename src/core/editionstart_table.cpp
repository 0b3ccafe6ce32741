// The irregular steps of the edition start procedures.
#include "core/editionstart_table.h"

#include "core/contentpaths.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/plainmessage.h"

namespace tamsel::editionstart {
namespace {

// Edition 2: "DEH_F1.fon" is needed for the translations; when it cannot be
// installed and the course has subtitles, the learner is told where to get it.
void edition2DehFont() {
    const QString path = ResolveFilePath(QStringLiteral("DEH_F1.fon"), true);
    if (!path.isEmpty() && InstallFont(path) > 0) return;
    const QString probe = startup().gTempFolder + QStringLiteral("Temp134~2.Txt");
    if (ExtractJoinedCodFile(QStringLiteral("EPISOD1.tit"), probe, QStringLiteral("index.COX"),
                             QStringLiteral("Joined.COD"))
            .isEmpty())
        return;
    ShowPlainMessage(
        QStringLiteral("The font \"DEH_F1.fon\" was not found; it is needed to view translations "
                       "correctly.\r\nYou can download it from our web site: www.tamsel.example"));
}

const StartHooks kHooks[] = {
    {1, "MainMorrowgate"},    {2, "MainTidemoor", false, false, false, false, edition2DehFont},
    {3, "MainBrisklane"},     {4, "MainDrumcairn", false, true},
    {5, "MainLarkspindle"},   {6, "MainWesterfell", true},
    {7, "MainPlumbrook"},     {8, "MainCorriebank"},
    {9, "MainSablewick"},     {10, "MainMorrowgate3", false, false, false, true},
    {11, "MainPendlewick"},   {12, "MainHarrowmint"},
    {13, "MainKittering"},    {14, "MainGlassmere"},
    {15, "MainVantorel"},     {16, "MainWendlecroft"},
    {17, "MainMarrowdale"},   {18, "MainRookhaven"},
    {19, "MainAshcombe"},     {20, "MainOsterling"},
    {21, "MainFenwhistle"},   {22, "MainBellhollow", false, false, true},
    {23, "MainSablewick3"},   {24, "MainGlimmerford"},
    {25, "MainLarkspindle2"}, {26, "MainOmbrisque"},
};

}  // namespace

const StartHooks* startHooks(int16_t editionId) {
    for (const StartHooks& h : kHooks)
        if (h.editionId == editionId) return &h;
    return nullptr;
}

int16_t labelLoopFontSize() {
    // The firm pack of edition 10 lists seven disc names in a smaller font.
    return startup().gEditionId == 10 && edition().gPack10 == 5 ? 8 : 0;
}

int hardPathDiscFor(int16_t editionId, int rowDisc) {
    if (editionId == 1) return edition().gPack10 == 1 ? 1 : 2;
    return rowDisc;
}

}  // namespace tamsel::editionstart
