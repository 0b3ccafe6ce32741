#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/appcontext.h"

namespace tamsel::test {

TempDir::TempDir() = default;

QString TempDir::write(const QString& relative, const QByteArray& data) const {
    const QString p = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write(data);
    return p;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {
class CallbackLauncher : public WindowDirectory {
public:
    explicit CallbackLauncher(std::function<void()> show) : m_show(std::move(show)) {}
    void showLauncher() override { m_show(); }

private:
    std::function<void()> m_show;
};
}  // namespace

void setShowLauncher(std::function<void()> show) {
    appContext().setWindows(show ? std::make_unique<CallbackLauncher>(std::move(show)) : nullptr);
}

void setFakeVolumes(const QList<VolumeInfo>& volumes) {
    appContext().seams.volumes = [volumes] { return volumes; };
}

}  // namespace tamsel::test
