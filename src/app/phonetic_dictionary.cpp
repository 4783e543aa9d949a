#include "app/phonetic_dictionary.h"

#include <QRegularExpression>

#include "platform/values/big5.h"

namespace qm {
namespace {

// The input method spells a reading in the keys of the standard Zhuyin keyboard.
constexpr QStringView keys = u"1qaz2wsxedcrfv5tgbyhnujm8ik,9ol.0p;/-6347";
constexpr QStringView symbols = u"ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄧㄨㄩㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦˊˇˋ˙";
static_assert(keys.size() == symbols.size());

/// Nothing unless the strokes are a whole reading, which ends in a tone key or, for the first tone, a blank.
std::optional<Row> readingOf(const QString& strokes) {
    if (strokes.size() < 2 || !QStringView(u" 6347").contains(strokes.back())) return std::nullopt;
    Row reading;
    int number = 0;
    for (const QChar key : trimRight(strokes)) {
        const qsizetype place = keys.indexOf(key);
        if (place < 0 || number == 4) return std::nullopt;
        reading.add({u"s%1"_s.arg(++number), symbols.mid(place, 1).toString()});
    }
    return reading;
}

bool isCandidate(QChar character) {
    const bool isChinese = character.script() == QChar::Script_Han || character.script() == QChar::Script_Bopomofo;
    return isChinese && !big5::firstMissing(QStringView(&character, 1));
}

}  // namespace

Rows phoneticEntries(const QString& inputMethod) {
    // ("su3" ("你泥" "妳")) or ("19 " ?掰)
    static const QRegularExpression entry(uR"re(\("([^"]+)"\s+(\?.|\((?:\s*"[^"]*")+))re"_s);
    Rows rows;
    for (const QRegularExpressionMatch& match : entry.globalMatch(inputMethod)) {
        const std::optional<Row> reading = readingOf(match.captured(1));
        if (!reading) continue;
        QString taken;
        for (const QChar character : match.capturedView(2)) {
            if (!isCandidate(character) || taken.contains(character)) continue;
            taken += character;
            rows.emplace_back(*reading).add({u"wdname", QString(character)});
        }
    }
    return rows;
}

}  // namespace qm
