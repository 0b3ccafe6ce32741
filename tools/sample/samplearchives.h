#pragma once
// Where the sample course keeps its joined archives, so every step adds its
// members to the same ctx.archives entry (see README.md):
//   objectArchiveKey(ctx)        program/Res/UNI/index.COX + Joined.COD (inverted;
//                                members named with their extension: "J5U01L01.Con")
//   mediaArchiveKey(ctx, "J5")   cd1/123.tzh/J5/Index.idx + joined.dlx (members named
//                                without the extension: "J5U01L01" for J5U01L01.jpg)
// The folder step creates all four entries; other steps only add members.
#include <QString>

#include "samplestep.h"

namespace tamsel::sample {

// The hard-disk copy of the CD that carries a book's content code (J5 and J8 on
// CD 1, J6 on CD 2 in pack 300), ending with "/".
QString cdFolderFor(const SampleContext& ctx, const QString& contentCode);
QString mediaArchiveKey(const SampleContext& ctx, const QString& contentCode);
QString objectArchiveKey(const SampleContext& ctx);

}  // namespace tamsel::sample
