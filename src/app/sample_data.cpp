/*
 * Reads the JSON samples that come with the program and shapes them into table rows. Products
 * start from the field list of the `goods` table and are then filled from their JSON object, where
 * nested lists are spread over numbered fields. Phrases give two sets of rows that must agree: the
 * phrases themselves and their groups with the highest number used.
 */
#include "app/sample_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/installer.h"
#include "platform/values/files.h"
#include "products/database.h"

namespace qm {
namespace {

QJsonDocument readSamples(const QString& name) {
    const QString path = builtInPath(u"samples/"_s + name);
    QJsonParseError problem;
    QJsonDocument document = QJsonDocument::fromJson(readFile(path), &problem);
    // Text that is not valid JSON gives a null document; the error then names the file.
    if (document.isNull()) throw FileError(path, problem.errorString());
    return document;
}

/// A column of numbered fields: line 1 goes into `stem` followed by `first`.
struct Column {
    QString stem;
    int first = 1;
};

// Each line is an array with one text per column. With a first number of 21, the second line's
// text goes into field 22.
void addLines(Row& product, const QJsonArray& lines, const std::vector<Column>& columns) {
    for (int line = 0; line < lines.size(); ++line)
        for (int i = 0; i < std::ssize(columns); ++i)
            product.set(columns[i].stem + QString::number(columns[i].first + line), lines[line][i].toString());
}

/// A number that a sample leaves out is 0, stored as such: other programs read a blank number as no value at all.
Row productOf(const QJsonObject& json) {
    Row product;
    // The zeros go in first, so that the sample's own numbers replace them. Text fields that a
    // sample leaves out stay out of the row.
    for (const Field& field : databaseTable(u"goods").fields)
        if (field.type == FieldType::numeric) product.set(field.name, Decimal());
    for (const QString& name : json.keys()) {
        const QJsonValue value = json[name];
        // The third column shares its stem with the second and starts at 21, so more than 20 lines
        // would make the two overlap.
        if (name == u"nutrition")
            addLines(product, value.toArray(), {{u"ftnote"_s}, {u"ftnqty"_s}, {u"ftnqty"_s, 21}});
        else if (name == u"userFields")
            addLines(product, value.toArray(), {{u"udnname"_s}, {u"udcname"_s}});
        else
            product.set(name, value.isDouble() ? Value(Decimal::fromDouble(value.toDouble())) : value.toString());
    }
    return product;
}

}  // namespace

Rows sampleProducts() {
    Rows products;
    for (const auto& product : readSamples(u"products.json"_s).array())
        products.push_back(productOf(product.toObject()));
    return products;
}

SamplePhrases samplePhrases(QDate today) {
    const QJsonObject groups = readSamples(u"phrases.json"_s).object();
    SamplePhrases samples;
    for (const QString& group : groups.keys()) {
        // Numbers start at 1 in each group, and the last one becomes `imaxno`: three phrases give
        // 1, 2, 3 and a maximum of 3, and an empty group gives 0.
        int number = 0;
        for (const auto& phrase : groups[group].toArray())
            samples.phrases.push_back({{u"phmstno", group}, {u"pkno", ++number}, {u"phrasename", phrase.toString()}});
        samples.groups.push_back({{u"phmstno", group}, {u"imaxno", number}, {u"datadate", today}});
    }
    return samples;
}

}  // namespace qm
