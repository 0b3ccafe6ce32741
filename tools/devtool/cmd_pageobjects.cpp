// tamsel-dev objects dump FILE        a page object file as a table, one record a line
// tamsel-dev objects write TABLE FILE  the file from such a table
// The table's form is viewer/pageobjecttable.h: written back it gives the same bytes.
#include <QFile>

#include <cstdio>

#include "devcommand.h"
#include "platform/atomicsave.h"
#include "viewer/pageobject.h"
#include "viewer/pageobjecttable.h"

namespace tamsel::dev {

namespace {

int runObjects(const QStringList& args) {
    if (args.size() == 2 && args[0] == "dump") {
        qint64 trailing = 0;
        QString error;
        if (!dumpPageObjectFile(args[1], stdout, &trailing, &error)) return fail(error);
        std::fflush(stdout);
        if (trailing) out(QStringLiteral("# %1 trailing bytes of a partial record ignored").arg(trailing));
        return 0;
    }
    if (args.size() == 3 && args[0] == "write") {
        QFile f(args[1]);
        if (!f.open(QIODevice::ReadOnly)) return fail("cannot read " + args[1]);
        QVector<PageObject> list;
        QString error;
        if (!pageObjectsFromTable(QString::fromUtf8(f.readAll()), &list, &error)) return fail(error);
        return saveFileAtomically(args[2], serializePageObjects(list)) ? 0 : fail("cannot write " + args[2]);
    }
    return fail("usage: objects dump FILE | objects write TABLE FILE");
}

}  // namespace

TAMSEL_DEV_FILE_COMMAND(objects, "objects", "dump FILE | write TABLE FILE", runObjects);

}  // namespace tamsel::dev
