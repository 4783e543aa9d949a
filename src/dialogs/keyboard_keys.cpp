#include "dialogs/keyboard_keys.h"

#include <array>
#include <map>

#include "platform/values/text.h"

namespace qm::keyboard {
namespace {

using enum Action;

/// For each page, what the keys from 1 to 59 type. A blank stands for a key that does something else.
constexpr std::array<QStringView, 4> characters{
    u"~  1234567890-=@QWERTYUIOP[]\\ ASDFGHJKL;’  ZXCVBNM,./     。",
    u"~  1234567890-=@qwertyuiop[]\\ asdfghjkl;’  zxcvbnm,./     。",
    u"~  !@#$%^&*()-=◆※▲[]|\\_?+7890 【】◎☆★♀♂÷456  ,./<>。、123      ",
    u"~  ㄅㄉˇˋㄓˊ˙ㄚㄞㄢㄦ=@ㄆㄊㄍㄐㄔㄗㄧㄛㄟㄣ890 ㄇㄋㄎㄑㄕㄘㄨㄜㄠㄤ:  ㄈㄌㄏㄒㄖㄙㄩㄝㄡㄥ     。",
};

const std::map<int, Action> onEveryPage{{closeKey, close},   {3, backspace}, {30, clear}, {42, enter},
                                        {43, touchKeyboard}, {56, space},    {60, left},  {61, right}};

const std::map<int, std::array<Action, 4>> byPage{
    {54, {toSymbols, toSymbols, toUpper, toSymbols}},
    {55, {toPhonetic, toPhonetic, toPhonetic, toUpper}},
    {57, {toPhonetic, toPhonetic, none, toUpper}},
    {58, {toSymbols, toSymbols, toPhonetic, toSymbols}},
    {59, {type, type, toUpper, type}},
    {62, {swapCase, swapCase, type, clearPhonetic}},
};

constexpr int domainKey = 62;  // of the symbol page: the one key that types several characters

bool isPhonetic(QChar character) {
    return character.script() == QChar::Script_Bopomofo || QStringView(u"ˇˋˊ˙").contains(character);
}

std::vector<Place> rowOf(Place first, int from, int to, Place last) {
    std::vector<Place> row{first};
    for (int number = from; number <= to; ++number) row.push_back({number});
    row.push_back(last);
    return row;
}

}  // namespace

Key keyOf(Page page, int number) {
    const auto index = static_cast<size_t>(page);
    if (onEveryPage.contains(number)) return {onEveryPage.at(number)};
    if (byPage.contains(number) && byPage.at(number).at(index) != type) return {byPage.at(number).at(index)};
    if (number == domainKey) return {type, u".tw"_s};
    const QChar character = characters.at(index).at(number - 1);
    return {isPhonetic(character) ? symbol : type, character};
}

std::vector<std::vector<Place>> keyRows() {
    return {
        rowOf({1}, 4, 15, {3}),
        rowOf({16}, 17, 28, {29}),
        rowOf({30, 3}, 31, 41, {42, 3}),
        rowOf({43, 4}, 44, 53, {54, 4}),
        {{62, 3}, {55, 3}, {56, 10}, {57, 3}, {58, 3}, {59}, {60}, {61}},
    };
}

}  // namespace qm::keyboard
