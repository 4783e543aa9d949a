/*
 * Finds objects under a form and reads or writes their properties by name, ignoring letter case. A
 * path is walked step by step in findMember. A property name goes first to a table of widget
 * properties and, when that declines, to the object's own properties under the spelling that Qt
 * needs. Values cross between the program's Value and Qt's QVariant in fromVariant and toVariant.
 * No lookup is cached, so it sees the object tree as it is at that moment.
 */
#include "platform/programs/members.h"

#include <QMetaProperty>
#include <QWidget>

#include <algorithm>
#include <array>

#include "platform/values/error.h"

namespace qm {
namespace {

// Goes breadth first: the list grows while the loop runs, so a child comes before a grandchild and
// siblings keep their order. The loop counts by index because appending may move the list's
// storage.
QObject* nearestNamed(const QObject& root, QStringView name) {
    QObjectList pending = root.children();
    for (qsizetype i = 0; i < pending.size(); ++i) {
        if (sameName(pending[i]->objectName(), name)) return pending[i];
        pending << pending[i]->children();
    }
    return nullptr;
}

bool namesTheFormItself(QStringView name) {
    return sameName(name, u"form1") || sameName(name, u"thisform") || sameName(name, u"thisformset");
}

/// The property's name as the object spells it; empty when it has none such.
QByteArray spelling(const QObject& object, QStringView name) {
    const QMetaObject* type = object.metaObject();
    // Counts down because Qt numbers inherited properties first, so of two names that differ in
    // case alone the more derived class's wins.
    for (int i = type->propertyCount() - 1; i >= 0; --i)
        if (name.compare(QLatin1StringView(type->property(i).name()), Qt::CaseInsensitive) == 0)
            return type->property(i).name();
    for (const QByteArray& dynamic : object.dynamicPropertyNames())
        if (sameName(name, QString::fromUtf8(dynamic))) return dynamic;
    return {};
}

// Asks for text before title; windowTitle is the last resort, since QWidget itself declares it.
const char* captionProperty(const QWidget& widget) {
    for (const char* name : {"text", "title"})
        if (widget.metaObject()->indexOfProperty(name) >= 0) return name;
    return "windowTitle";
}

template <class Setter, class T>
void changeFont(QWidget& widget, Setter set, const T& to) {
    QFont font = widget.font();
    (font.*set)(to);
    widget.setFont(font);
}

Value colourNumber(const QWidget& widget, QPalette::ColorRole role) {
    const QColor colour = widget.palette().color(role);
    // Red sits in the lowest byte: red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

/// Through the widget's own style sheet, since the application's would override a palette.
void setColour(QWidget& widget, const QString& attribute, const Value& value) {
    const int number = value.isText() ? 0 : value.integer();
    // Takes the bytes apart in the same order: 33023 gives 255, 128 and 0, which name() writes as
    // #ff8000.
    const QColor colour =
        value.isText() ? QColor(value.text()) : QColor(number & 255, number >> 8 & 255, number >> 16 & 255);
    // The rule is appended, because of two rules with the same selector and attribute the later
    // one wins.
    widget.setStyleSheet(widget.styleSheet() + u"#%1 { %2: %3; }"_s.arg(widget.objectName(), attribute, colour.name()));
}

/// A property that Qt keeps inside another one, or only lets be read.
struct WidgetProperty {
    QStringView name;
    Value (*read)(const QWidget&);
    void (*write)(QWidget&, const Value&);
};

using W = QWidget;
// Width and height are set as fixed, so that a layout does not resize the widget afterwards.
// fontSize is read from fontInfo, since font().pointSize() is -1 for a font sized in pixels.
const auto widgetProperties = std::to_array<WidgetProperty>({
    {u"caption", [](const W& w) { return fromVariant(w.property(captionProperty(w))); },
     [](W& w, const Value& v) { w.setProperty(captionProperty(w), v.toString()); }},
    {u"left", [](const W& w) { return Value(w.x()); }, [](W& w, const Value& v) { w.move(v.integer(), w.y()); }},
    {u"top", [](const W& w) { return Value(w.y()); }, [](W& w, const Value& v) { w.move(w.x(), v.integer()); }},
    {u"width", [](const W& w) { return Value(w.width()); }, [](W& w, const Value& v) { w.setFixedWidth(v.integer()); }},
    {u"height", [](const W& w) { return Value(w.height()); },
     [](W& w, const Value& v) { w.setFixedHeight(v.integer()); }},
    {u"fontName", [](const W& w) { return Value(w.font().family()); },
     [](W& w, const Value& v) { changeFont(w, &QFont::setFamily, v.text()); }},
    {u"fontSize", [](const W& w) { return Value(w.fontInfo().pointSize()); },
     [](W& w, const Value& v) { changeFont(w, &QFont::setPointSize, v.integer()); }},
    {u"fontBold", [](const W& w) { return Value(w.font().bold()); },
     [](W& w, const Value& v) { changeFont(w, &QFont::setBold, v.logical()); }},
    {u"fontItalic", [](const W& w) { return Value(w.font().italic()); },
     [](W& w, const Value& v) { changeFont(w, &QFont::setItalic, v.logical()); }},
    {u"fontUnderline", [](const W& w) { return Value(w.font().underline()); },
     [](W& w, const Value& v) { changeFont(w, &QFont::setUnderline, v.logical()); }},
    {u"foreColor", [](const W& w) { return colourNumber(w, w.foregroundRole()); },
     [](W& w, const Value& v) { setColour(w, u"color"_s, v); }},
    {u"backColor", [](const W& w) { return colourNumber(w, w.backgroundRole()); },
     [](W& w, const Value& v) { setColour(w, u"background"_s, v); }},
});

/// Null also when the object has a writable property of that name itself.
const WidgetProperty* widgetProperty(const QObject& object, QStringView name) {
    const auto* found = std::ranges::find_if(widgetProperties, [&](const auto& p) { return sameName(p.name, name); });
    // The widget test is what allows the static_cast to QWidget in readProperty and writeProperty.
    if (!object.isWidgetType() || found == widgetProperties.end()) return nullptr;
    const QMetaObject* type = object.metaObject();
    // A name that the type does not declare has the index -1, whose invalid property is not
    // writable, so the table answers. It also answers for QWidget's own width, which is read-only,
    // and ahead of a dynamic property of the same name.
    return type->property(type->indexOfProperty(spelling(object, name).constData())).isWritable() ? nullptr : found;
}

}  // namespace

QObject* findMember(QObject& root, QStringView path) {
    QObject* object = &root;
    for (const QStringView step : path.trimmed().split(u'.')) {
        // An empty step is turned away first, because objects without a name would match it.
        QObject* member = step.isEmpty() ? nullptr : nearestNamed(*object, step);
        // A descendant called form1 goes before the form itself. In "Form1.text1" without such a
        // descendant, the first step leaves object at root and the second searches from there.
        if (!member && !namesTheFormItself(step)) return nullptr;
        if (member) object = member;
    }
    return object;
}

std::optional<Value> readProperty(const QObject& object, QStringView name) {
    if (const auto* property = widgetProperty(object, name)) return property->read(static_cast<const QWidget&>(object));
    const QByteArray own = spelling(object, name);
    // Nothing means that the property is missing, which a null Value would not tell.
    if (own.isEmpty()) return std::nullopt;
    return fromVariant(object.property(own.constData()));
}

void writeProperty(QObject& object, QStringView name, const Value& value) {
    if (const auto* property = widgetProperty(object, name))
        return property->write(static_cast<QWidget&>(object), value);
    const QByteArray own = spelling(object, name);
    if (own.isEmpty()) throw Error(Text(u"%1 沒有屬性 %2", u"%1 has no property %2").arg(object.objectName(), name));

    // The type of the current value decides, which for a dynamic property is that of whatever it
    // holds now.
    const QMetaType type = object.property(own.constData()).metaType();
    const QVariant variant = type == QMetaType::fromType<Value>()     ? QVariant::fromValue(value)
                             : type == QMetaType::fromType<Decimal>() ? QVariant::fromValue(value.number())
                                                                      : toVariant(value);
    // setProperty returns false for a dynamic property even when it has stored the value, so false
    // counts as a refusal for declared ones alone.
    const bool isDynamic = object.metaObject()->indexOfProperty(own.constData()) < 0;
    if (!object.setProperty(own.constData(), variant) && !isDynamic)
        throw ValueError(Text(u"%1.%2 無法設為「%3」", u"%1.%2 cannot be set to \"%3\"")
                             .arg(object.objectName(), name, value.toString()));
}

Value fromVariant(const QVariant& variant) {
    const QMetaType type = variant.metaType();
    if (type == QMetaType::fromType<Value>()) return variant.value<Value>();
    if (type == QMetaType::fromType<Decimal>()) return variant.value<Decimal>();
    if (type.flags() & QMetaType::PointerToQObject) return variant.value<QObject*>();
    // An enumeration has a type id of its own and would miss the Int case below.
    if (type.flags() & QMetaType::IsEnumeration) return variant.toInt();
    switch (type.id()) {
        case QMetaType::Bool: return variant.toBool();
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong: return variant.toLongLong();
        case QMetaType::Double: return Decimal::fromDouble(variant.toDouble());
        case QMetaType::QDate: return variant.toDate();
        case QMetaType::QDateTime: return variant.toDateTime();
        case QMetaType::QByteArray: return variant.toByteArray();
        case QMetaType::QStringList:
        case QMetaType::QVariantList: {
            Values items;
            for (const QVariant& item : variant.toList()) items.push_back(fromVariant(item));
            return Value(items);
        }
        default: return variant.canConvert<QString>() ? Value(variant.toString()) : Value();
    }
}

QVariant toVariant(const Value& value) {
    switch (value.type()) {
        case Value::Type::logical: return value.logical();
        case Value::Type::number:
            // A whole number goes as an integer and any other as a double: 3.00 becomes 3, and 2.5
            // stays 2.5.
            if (const Decimal number = value.number(); number == number.truncated()) return number.toInt64();
            return value.number().toDouble();
        case Value::Type::text: return value.text();
        case Value::Type::date: return value.date();
        case Value::Type::dateTime: return value.dateTime();
        case Value::Type::bytes: return value.bytes();
        case Value::Type::object: return QVariant::fromValue(value.object());
        case Value::Type::null: return {};
        case Value::Type::list: break;
    }
    // Reached for lists alone; a list inside a list is converted by the same call.
    QVariantList items;
    for (const Value& item : value.list()) items << toVariant(item);
    return items;
}

}  // namespace qm
