#pragma once

#include <QString>

#include <utility>

namespace qm {

using namespace Qt::StringLiterals;

enum class Language { chinese, english };

/// Something said to the user, in Traditional Chinese with its English twin.
class Text {
public:
    Text() = default;
    Text(QStringView chinese, QStringView english) : chinese_(chinese.toString()), english_(english.toString()) {}

    /// A text that reads the same in both languages.
    Text(const char16_t* both) : Text(QStringView(both), QStringView(both)) {}
    Text(QString both) : chinese_(both), english_(std::move(both)) {}

    const QString& in(Language language) const { return language == Language::english ? english_ : chinese_; }

    /// Fills %1, %2 ... in one pass, so that a '%' in a file's or a product's name stays what it is.
    /// An argument is a Text, a QString or a whole number.
    template <class... Arguments>
    Text arg(const Arguments&... arguments) const {
        return {chinese_.arg(part(arguments, Language::chinese)...),
                english_.arg(part(arguments, Language::english)...)};
    }

    friend Text operator+(const Text& left, const Text& right) {
        return {left.chinese_ + right.chinese_, left.english_ + right.english_};
    }

private:
    static QString part(const Text& text, Language language) { return text.in(language); }
    static QString part(QStringView text, Language) { return text.toString(); }
    static QString part(const QString& text, Language) { return text; }
    static QString part(qint64 number, Language) { return QString::number(number); }

    QString chinese_;
    QString english_;
};

/// Names of fields, aliases, variables, procedures, forms and members match in any letter case.
inline bool sameName(QStringView left, QStringView right) {
    return left.size() == right.size() && left.compare(right, Qt::CaseInsensitive) == 0;
}

/// The order of a map whose keys are such names.
struct NameOrder {
    using is_transparent = void;
    bool operator()(QStringView left, QStringView right) const { return left.compare(right, Qt::CaseInsensitive) < 0; }
};

/// Whether `name` is an ASCII letter or '_', followed by letters, digits and '_'.
bool isIdentifier(QStringView name);

// Only the blank pads a field. Unlike QString::trimmed, these keep tabs, line breaks and the full-width space.
QString trimRight(QStringView text);
QString trim(QStringView text);
bool isBlank(QStringView text);

}  // namespace qm
