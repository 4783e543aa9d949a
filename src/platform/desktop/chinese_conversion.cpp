/*
 * Converts text between Traditional and Simplified characters and between Unicode and GB bytes,
 * using ICU. Writing simplifies first, if asked to, and then encodes; reading decodes, turns the
 * text Traditional and checks it against Big5. Both directions change characters through `Script`,
 * which puts the original back wherever the target code lacks the new one. The converter and the
 * two scripts live in `Tools` and serve all calls on one object.
 */
#include "platform/desktop/chinese_conversion.h"

#include <unicode/translit.h>
#include <unicode/ucnv.h>

#include "platform/values/big5.h"
#include "platform/values/error.h"

namespace qm::desktop {
namespace {

void requireTables(UErrorCode status) {
    if (U_FAILURE(status))
        throw Error(Text(u"系統缺少中文轉碼表 (%1)", u"The system lacks the Chinese conversion tables (%1)")
                        .arg(QString::fromLatin1(u_errorName(status))));
}

/// Changes the script of a text. The rules are read at the first use, which takes a moment.
class Script {
public:
    explicit Script(const char* rules) : rules_(rules) {}

    /// A character stays as it is where `isUsable` rejects what it would become.
    QString apply(const QString& text, const std::function<bool(QChar)>& isUsable) {
        UErrorCode status = U_ZERO_ERROR;
        if (!engine_) engine_.reset(icu::Transliterator::createInstance(rules_, UTRANS_FORWARD, status));
        requireTables(status);
        icu::UnicodeString buffer(QStringView(text).utf16(), int(text.size()));
        engine_->transliterate(buffer);

        QString changed = QStringView(buffer.getBuffer(), buffer.length()).toString();
        if (changed.size() != text.size()) return characterByCharacter(text, isUsable);
        for (qsizetype i = 0; i < text.size(); ++i)
            if (changed[i] != text[i] && !isUsable(changed[i])) changed[i] = text[i];
        return changed;
    }

private:
    /// For a text in which some character would become a rare one that takes two code units.
    QString characterByCharacter(const QString& text, const std::function<bool(QChar)>& isUsable) {
        // Ends the recursion: a single character that would grow to two code units comes back here
        // and stays as it is, while the others of its text are still converted.
        if (text.size() == 1) return text;
        QString changed;
        for (const QChar character : text) changed += apply(character, isUsable);
        return changed;
    }

    const char* rules_;
    std::unique_ptr<icu::Transliterator> engine_;
};

}  // namespace

struct ChineseConversion::Tools {
    std::optional<QByteArray> encode(QStringView text) {
        UErrorCode status = U_ZERO_ERROR;
        // Two bytes for each UTF-16 unit are enough in this code page, and one more holds the
        // terminator, which the returned length does not count.
        QByteArray bytes(text.size() * 2 + 1, Qt::Uninitialized);
        bytes.truncate(
            ucnv_fromUChars(gb.getAlias(), bytes.data(), int(bytes.size()), text.utf16(), int(text.size()), &status));
        return U_SUCCESS(status) ? std::optional(bytes) : std::nullopt;
    }

    icu::LocalUConverterPointer gb;
    Script simplified{"Traditional-Simplified"};
    Script traditional{"Simplified-Traditional"};
};

ChineseConversion::ChineseConversion() : tools_(std::make_unique<Tools>()) {
    UErrorCode status = U_ZERO_ERROR;
    tools_->gb.adoptInstead(ucnv_open("windows-936", &status));
    // By default ICU puts a substitute for what it cannot convert and reports success. Stopping
    // instead makes `encode` return nothing and `fromGb` throw.
    ucnv_setFromUCallBack(tools_->gb.getAlias(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(tools_->gb.getAlias(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    requireTables(status);
}

// Defined here because the header knows `Tools` only by name, and unique_ptr needs the whole type
// to delete it.
ChineseConversion::~ChineseConversion() = default;

QByteArray ChineseConversion::toGb(const QString& text, bool simplify) {
    // A simplified character that GB lacks goes back to the original, which GB may have; the
    // encoding of the whole text then decides whether to throw.
    const auto isInGb = [this](QChar character) { return tools_->encode(QStringView(&character, 1)).has_value(); };
    if (const auto bytes = tools_->encode(simplify ? tools_->simplified.apply(text, isInGb) : text)) return *bytes;
    throw ValueError(Text(u"「%1」含有 GB 碼沒有的字", u"\"%1\" holds a character that GB lacks").arg(text));
}

QString ChineseConversion::fromGb(const QByteArray& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decoded(bytes.constData(), int(bytes.size()), tools_->gb.getAlias(), status);
    if (U_FAILURE(status)) throw ValueError({u"內容不是 GB 碼的文字", u"This is not a text in GB"});

    const auto isInBig5 = [](QChar character) { return !big5::firstMissing(QStringView(&character, 1)); };
    QString text = tools_->traditional.apply(QStringView(decoded.getBuffer(), decoded.length()).toString(), isInBig5);
    big5::encode(text);  // throws, naming a character that Big5 lacks
    return text;
}

}  // namespace qm::desktop
