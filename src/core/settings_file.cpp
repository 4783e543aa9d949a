/*
 * Keeps the program's global settings in one JSON file. `saveSettings` starts from the entries
 * already on disk, and `enter` decides for each global whether its entry is written, removed or
 * left. `restoreSettings` checks the file and then turns its entries back into globals. Values
 * pass through `toJson` and `fromJson`, and secrets are sealed on the way out and opened on the
 * way in.
 */
#include "core/settings_file.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <set>

#include "core/globals.h"
#include "core/secrets.h"
#include "platform/values/files.h"

namespace qm {
namespace {

using Names = std::set<QStringView, NameOrder>;
using Entries = std::map<QString, QJsonValue, NameOrder>;

// Erased from the file on saving and passed over on restoring, so an entry with such a name has no
// effect.
const Names ofThisRunOnly{u"_xAlias",    u"_xBackmk", u"_xConnectionid", u"_xDtglist",  u"_xDtgmark",  u"_xLeft1",
                          u"_xLeft2",    u"_xLeft3",  u"_xLeft4",        u"_xLeft5",    u"_xlibverno", u"_xnowdtgno",
                          u"_xnowpwd",   u"_xPassok", u"_xsethelp",      u"_xSysrunid", u"_xToday",    u"_xTop1",
                          u"_xTop2",     u"_xTop3",   u"_xTop4",         u"_xTop5",     u"_xUr",       u"_xUrt",
                          u"_xusername", u"_xVerno"};
// Consulted only when saving. Reading goes by the form of the entry, an object with the key
// `sealed`, whatever its name.
const Names secrets{u"_xftppwd", u"_xcpyaeskey", u"_xcpyaespwd", u"_xSmtppwd"};

// JSON has no type for dates or secrets, so each is an object with one of these keys. Files
// already written depend on the spelling.
const QString dateKey = u"date"_s;
const QString momentKey = u"dateTime"_s;
const QString sealedKey = u"sealed"_s;

const Text missing{u"找不到系統參數檔。請執行 qmbrisk_setup \"%1\" 建立。",
                   u"the settings file is missing. Run qmbrisk_setup \"%1\" to make it."};
const Text unusable{u"系統參數檔%1。請由備份還原,或將它移開後執行 qmbrisk_setup \"%2\"。",
                    u"the settings file %1. Restore it from a backup, or move it away and run qmbrisk_setup \"%2\"."};
const Text damaged{u"已損壞", u"is damaged"};
const Text lacks{u"缺少 %1", u"lacks %1"};

QJsonValue toJson(const Value& value) {
    switch (value.type()) {
        case Value::Type::logical: return value.logical();
        case Value::Type::number: return value.number().toDouble();
        case Value::Type::text: return value.text();
        case Value::Type::date: return QJsonObject{{dateKey, value.date().toString(Qt::ISODate)}};
        case Value::Type::dateTime: return QJsonObject{{momentKey, value.dateTime().toString(Qt::ISODate)}};
        case Value::Type::list: {
            QJsonArray items;
            for (const Value& item : value.list()) items << toJson(item);
            return items;
        }
        // `enter` takes null as a value that cannot be stored, and leaves any entry of that name
        // as it is.
        default: return QJsonValue::Null;
    }
}

/// Null for what this version cannot read, such as a secret sealed with another key.
Value fromJson(const Paths& paths, const QJsonValue& json) {
    if (json.isBool()) return json.toBool();
    if (json.isDouble()) return Decimal::fromDouble(json.toDouble());
    if (json.isString()) return json.toString();
    // Looking up a key in something that is not an object gives an undefined value, so arrays pass
    // these three tests and reach the list below.
    if (json[dateKey].isString()) return QDate::fromString(json[dateKey].toString(), Qt::ISODate);
    if (json[momentKey].isString()) return QDateTime::fromString(json[momentKey].toString(), Qt::ISODate);
    if (json[sealedKey].isString()) return toValue(unsealSecret(paths, json[sealedKey].toString()));
    if (!json.isArray()) return {};
    Values items;
    for (const auto& item : json.toArray()) items.push_back(fromJson(paths, item));
    return Value(items);
}

/// Nothing when the file is not a JSON object.
std::optional<Entries> readEntries(const QString& path) {
    const QJsonDocument document = QJsonDocument::fromJson(readFile(path));
    if (!document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    Entries entries;
    for (auto entry = object.begin(); entry != object.end(); ++entry) entries[entry.key()] = entry.value();
    return entries;
}

void enterSecret(const Paths& paths, Entries& entries, const QString& name, const Value& value) {
    // Sealing draws a new nonce each time, so the stored text changes on every save even when the
    // secret does not.
    if (!value.isEmpty())
        entries[name] = QJsonObject{{sealedKey, sealSecret(paths, value.toString())}};
    else if (const auto stored = entries.find(name);
             stored != entries.end() && !fromJson(paths, stored->second).isNull())
        entries.erase(stored);  // one that could not be opened here was not cleared by the user, and stays
}

void enter(const Paths& paths, Entries& entries, const QString& name, const Value& value) {
    const bool isStored = entries.contains(name);
    // A name not yet in the file is added only if it begins with "_x" and its value is not false.
    // A stored one is updated whatever its value, so a setting that goes from true to false is
    // written as false.
    const bool isSetting = name.startsWith(u"_x", Qt::CaseInsensitive) && value != false;
    if (ofThisRunOnly.contains(name))
        entries.erase(name);
    else if (secrets.contains(name))
        enterSecret(paths, entries, name, value);
    else if (const QJsonValue json = toJson(value); !json.isNull() && (isStored || isSetting))
        entries[name] = json;
}

}  // namespace

void saveSettings(Context& context) {
    const QString path = context.paths().inProgramFolder(settingsFileName);
    // Starting from the stored entries keeps those that have no global in this run, and the
    // secrets that cannot be opened here.
    Entries entries = QFileInfo(path).isFile() ? readEntries(path).value_or(Entries()) : Entries();
    for (const auto& [name, value] : context.variables().globals()) enter(context.paths(), entries, name, value);

    QJsonObject object;
    for (const auto& [name, json] : entries) object[name] = json;
    replaceFile(path, QJsonDocument(object).toJson());
}

void restoreSettings(Context& context) {
    const QString path = context.paths().inProgramFolder(settingsFileName);
    const QString& folder = context.paths().programFolder();
    if (!QFileInfo::exists(path)) throw FileError(path, missing.arg(folder));
    std::optional<Entries> entries = readEntries(path);
    // The reason fills %1 and the folder %2, which gives "the settings file is damaged. Restore it
    // ...".
    if (!entries) throw FileError(path, unusable.arg(damaged, folder));
    // These three must be present as text. All checks come before the first global is set, so a
    // refused file changes no setting.
    for (const QString& name : {nameOf(MarkString::main), _xTemppath.name.toString(), _xTitle.name.toString()})
        if (!(*entries)[name].isString()) throw FileError(path, unusable.arg(lacks.arg(name), folder));

    for (const auto& [name, json] : *entries)
        if (Value value = fromJson(context.paths(), json); !value.isNull() && !ofThisRunOnly.contains(name))
            context.variables().globals()[name] = std::move(value);
}

}  // namespace qm
