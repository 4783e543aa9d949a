#include "products/product_import.h"

#include <QSet>

#include <type_traits>

#include "platform/data/text_import.h"
#include "platform/values/big5.h"
#include "products/database.h"

namespace qm {
namespace {

constexpr int memoColumnWidth = 250;
constexpr int rowsBetweenReports = 64;

const Text badValue{u"第 %1 行,%2", u"Line %1: %2"};  // the value's own message names the field
const Text notANumber{u"欄位 %1: 「%2」不是數字", u"Field %1: \"%2\" is not a number"};
const Text blankFile{u"%1: 檔內無任何資料", u"%1: the file holds no data"};

/// What the file holds for the field. The table fits it to the field as it stores it, and refuses what does not fit.
Value valueFor(const Field& field, const QString& text, ProductImport::Format format) {
    if (field.valueType() != Value::Type::number)
        return format == ProductImport::Format::fixedWidth ? trimRight(text) : text;
    const std::optional<Decimal> number = isBlank(text) ? Decimal() : Decimal::parse(text);
    if (!number) throw ValueError(notANumber.arg(field.name, trim(text)));
    return *number;
}

/// The products of a file. Whatever goes wrong here is an ImportError, as opposed to a failure of the table.
class ProductFile {
public:
    explicit ProductFile(const ProductImport& job) : job_(job) {
        std::vector<int> widths;
        for (const Field& field : job.columns) widths.push_back(fixedWidthColumn(field).width);
        reading([&] { hasTitles() ? file_.emplace(job.path) : file_.emplace(job.path, widths); });
    }

    std::optional<Row> next() {
        std::optional<QStringList> texts;
        reading([&] {
            texts = file_->next();
            if (anyRowRead_) return;
            if (!texts) throw ImportError(blankFile.arg(job_.path));
            anyRowRead_ = true;
            // The titles stand on the first line that is not blank, whatever the columns hold.
            if (hasTitles()) texts = file_->next();
        });
        if (!texts) return std::nullopt;
        return namingTheLine([&] { return productOf(*texts); });
    }

    /// Runs `work` on the product given last. A value that it refuses becomes an ImportError that names the line.
    template <class Work>
    std::invoke_result_t<Work> namingTheLine(Work&& work) const {
        try {
            return work();
        } catch (const ValueError& error) {
            throw ImportError(badValue.arg(file_->line(), error.text()));
        }
    }

    int percent() const { return file_->percent(); }

private:
    bool hasTitles() const { return job_.format == ProductImport::Format::commaSeparated; }

    static void reading(const std::function<void()>& read) {
        try {
            read();
        } catch (const FileError& error) {
            throw ImportError(error.text());
        }
    }

    /// Only the code is fitted to its field here, to be looked up as it is stored.
    Row productOf(const QStringList& texts) const {
        Row product;
        for (int column = 0; const Field& field : job_.columns) {
            const Value value = valueFor(field, texts.value(column), job_.format);
            product.add({field.name, column++ == 0 ? field.fit(value) : value});
        }
        return product;
    }

    const ProductImport& job_;
    std::optional<TextImport> file_;
    bool anyRowRead_ = false;  ///< a title line counts
};

/// Spares the import a look into the table for each product when the table held none at the start, which is when
/// thousands are imported at once: then only a code that the file has given already can be stored.
class NewCodes {
public:
    explicit NewCodes(Cursor& products) : wasEmpty_(products.isEmpty()) {}

    /// Whether the code cannot be stored yet. Notes it, for it will be.
    bool isSurelyNew(const Value& code) {
        if (!wasEmpty_) return false;
        const std::optional<QByteArray> key = keyOf(code);
        if (!key || given_.contains(*key)) return false;
        given_.insert(*key);
        return true;
    }

private:
    /// The code as the index compares it: its Big5 bytes without trailing blanks. Nothing for a code that Big5 cannot
    /// hold, which the table refuses.
    static std::optional<QByteArray> keyOf(const Value& code) {
        try {
            QByteArray key = big5::encode(code.text());
            while (key.endsWith(' ')) key.chop(1);
            return key;
        } catch (const ValueError&) {
            return std::nullopt;
        }
    }

    bool wasEmpty_;
    QSet<QByteArray> given_;
};

}  // namespace

std::optional<Field> productField(QStringView name) {
    const Fields& fields = databaseTable(u"goods").fields;
    const std::optional<int> index = indexOf(fields, name);
    return index ? std::optional(fields[*index]) : std::nullopt;
}

Field fixedWidthColumn(const Field& field) {
    return field.type == FieldType::memo ? Field{field.name, FieldType::character, memoColumnWidth} : field;
}

void importProducts(Workspace& workspace, const ProductImport& job, const std::function<void(int)>& progress) {
    ProductFile file(job);
    Cursor& products = workspace.use(u"goods"_s);
    products.setBuffering(Buffering::none);
    products.setOrder(u"goodn"_s);

    Transaction transaction(workspace);
    NewCodes codes(products);
    for (int rows = 0; const std::optional<Row> product = file.next(); ++rows) {
        file.namingTheLine([&] {
            const Value& code = product->begin()->value;
            if (codes.isSurelyNew(code) || !products.seek(code))
                products.append(*product);
            else if (job.existing == ProductImport::Existing::overwrite)
                products.set(*product);
        });
        if (progress && rows % rowsBetweenReports == 0) progress(file.percent());
    }
    transaction.commit();
    products.top();
}

}  // namespace qm
