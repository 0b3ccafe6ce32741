// Sample step 210: the Persian shaping tables "CharMicrosoft.bin" in the
// "bin" folder of both CD copies, built from the program's own tables, so the
// drawing layer maps every glyph back to the letter it stands for.
#include "core/shapingtabledata.h"
#include "core/shapingtables.h"
#include "samplestep.h"

namespace tamsel::sample {
namespace {

bool writeShapingTables(SampleContext& ctx) {
    const QByteArray record = serializeShapingTables(defaultShapingTables());
    bool ok = true;
    for (const QString& cd : {ctx.cd1Folder, ctx.cd2Folder})
        ok &= writeSampleFile(cd + "123.tzh/bin/CharMicrosoft.bin", record);
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(shaping, 210, "Persian shaping tables", writeShapingTables);

}  // namespace tamsel::sample
