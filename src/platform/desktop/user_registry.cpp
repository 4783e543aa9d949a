#include "platform/desktop/user_registry.h"

#include <QSettings>
#include <QStandardPaths>

#include <map>

#include "platform/values/error.h"

namespace qm::desktop {
namespace {

QSettings openStore() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/qmbrisk/registry.ini"_s,
            QSettings::IniFormat};
}

void save(QSettings& store) {
    store.sync();
    if (store.status() != QSettings::NoError) throw FileError(store.fileName(), {u"無法寫入", u"cannot be written"});
}

Error noSuchEntry(const QString& path) {
    return Error(Text(u"登錄中沒有 %1", u"The registry has no %1").arg(path));
}

/// The name under which QSettings keeps the path. A value's name gets a '=' before it, because a key and a value
/// may be called alike; what remains for a key's own value is that sign alone.
QString settingFor(const QString& path) {
    static const std::map<QString, QString> shortRoots{
        {u"hkcu"_s, u"hkey_current_user"_s}, {u"hklm"_s, u"hkey_local_machine"_s}, {u"hkcr"_s, u"hkey_classes_root"_s}};
    QStringList parts = path.toLower().replace(u'/', u"%2f"_s).split(u'\\');
    if (shortRoots.contains(parts.first())) parts.first() = shortRoots.at(parts.first());
    if (parts.size() < 2 || !parts.first().startsWith(u"hkey_")) throw noSuchEntry(path);
    parts.last().prepend(u'=');
    return parts.join(u'/');
}

}  // namespace

QString readRegistry(const QString& path) {
    const QVariant value = openStore().value(settingFor(path));
    if (!value.isValid()) throw noSuchEntry(path);
    return value.toString();
}

void writeRegistry(const QString& path, const QString& value) {
    QSettings store = openStore();
    store.setValue(settingFor(path), value);
    save(store);
}

void deleteFromRegistry(const QString& path) {
    QSettings store = openStore();
    const qsizetype before = store.allKeys().size();
    const QString setting = settingFor(path);
    store.remove(path.endsWith(u'\\') ? setting.section(u'/', 0, -2) : setting);
    if (store.allKeys().size() == before) throw noSuchEntry(path);
    save(store);
}

}  // namespace qm::desktop
